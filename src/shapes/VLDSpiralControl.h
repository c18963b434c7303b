#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDBezSegment;
template <typename Owner> struct VLDStoredField;

// The control curve of a spiral: a cubic in the unit square from (0, 0) to (1, 1) whose two control
// points (radius fraction, turns fraction) shape how the distance from the centre grows with the turns.
// The defaults make the curve the diagonal: an even spiral.
class VLDSpiralControl : public platform::Object {
public:
    // Codes of the spiral's named parameters, as the details drawer's parameter menu offers them.
    static constexpr std::int32_t kMasterRadius = 173;
    static constexpr std::int32_t kInsideRadius = 174;
    static constexpr std::int32_t kInsideTurns = 175;
    static constexpr std::int32_t kOutsideRadius = 176;
    static constexpr std::int32_t kOutsideTurns = 177;
    static constexpr std::int32_t kFlattenFactor = 178;
    static constexpr std::int32_t kFlattenAxis = 179;
    static constexpr std::int32_t kTurnSegments = 180;

    VLDSpiralControl();
    ~VLDSpiralControl() override;
    // The four values; the curve is primed afresh.
    platform::Ref<VLDSpiralControl> copy() const;

    double innerControlRadius() const { return innerRadius; }
    void setInnerControlRadius(double value);
    double innerControlTurns() const { return innerTurns; }
    void setInnerControlTurns(double value);
    double outerControlRadius() const { return outerRadius; }
    void setOuterControlRadius(double value);
    double outerControlTurns() const { return outerTurns; }
    void setOuterControlTurns(double value);

    // Rebuilds the curve from the four values. mapTurn primes it when the values changed since.
    void primeSolution() const;
    // The curve's point at turn / turns scales radius (by its x) and turns (by its y).
    void mapTurn(double turn, double* radius, double* turns) const;

    platform::PlistValue propertyListRepresentation() const;
    // Sets each value whose key is present; a damaged one keeps the value or takes the nearest legal one.
    void loadPropertyListRepresentation(const platform::PlistValue& list);
    static std::span<const VLDStoredField<VLDSpiralControl>> storedFields();

    // Knob placement: c + |(x, y)|·R in the direction startAngle' + π/4 − angle(x, y) measured the other
    // way round, startAngle' being the reflected start angle the spiral passes.
    static platform::Point controlForCenter(platform::Point center, double radius, double startAngle,
                                            double radiusFraction, double turnsFraction);
    platform::Point innerControlForCenter(platform::Point center, double radius, double startAngle) const;
    platform::Point outerControlForCenter(platform::Point center, double radius, double startAngle) const;
    // A knob drag: the pair placed where the knob is dragged, the vector rewritten to the knob's real
    // movement; nothing moves for a radius of 1e-4 or less.
    void repositionInnerControlByVector(platform::Point* vector, platform::Point center, double radius,
                                        double startAngle);
    void repositionOuterControlByVector(platform::Point* vector, platform::Point center, double radius,
                                        double startAngle);

    // Parameter names: the name of a code (localised when asked), the code of a name (0 for none), and
    // the localised names in the order of the drawer's menu.
    static std::string spiralControlSelectionName(std::int32_t code, bool localize);
    static std::int32_t spiralControlSelectionFromString(std::string_view name, bool localize);
    static std::vector<std::string> spiralControlNameStrings();

private:
    // The pair after a drag of the knob at point by vector.
    static platform::Point repositionedPair(platform::Point* vector, platform::Point knob,
                                            platform::Point center, double radius, double startAngle);

    double innerRadius = 0.33;
    double innerTurns = 0.33;
    double outerRadius = 0.66;
    double outerTurns = 0.66;
    mutable platform::Ref<VLDBezSegment> solution;
    mutable bool primed = false;
};
