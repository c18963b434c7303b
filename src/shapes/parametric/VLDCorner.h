#pragma once

#include "shapes/parametric/VLDExponentMath.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class GraphicView;

// A rounded corner: one cubic from one corner of its rect to the opposite one, bulging towards a third,
// like a quarter ellipse. The knee is the smoothness, from a sharp bend (0.5) to the quarter ellipse (1);
// framed, two straight edges close it into a quarter disc. Drawn by dragging from one end to the other.
class VLDCorner : public VLDExponentMath {
public:
    static constexpr std::string_view kClassName = "VLDCorner";

    VLDCorner();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    void initWithMathGraphic(const VLDMathRotRect& other) override;
    std::string_view mirrorClassMathRotRect() const override { return kClassName; }

    bool frameCorner() const { return framed; }
    void setFrameCorner(bool value) { framed = value; }
    // One cubic, whatever is asked.
    std::uint64_t cubicSegments() const override { return 1; }
    void setCubicSegments(std::uint64_t) override { VLDExponentMath::setCubicSegments(1); }
    double minYShift() const override { return 0.5; }
    double maxYShift() const override { return 1; }
    std::optional<std::string> titleVariable1() const override;

    // The curve's ends, knobs 1 and 8; setting one moves the whole corner there (bezCreate afterwards).
    platform::Point startCornerArc() const { return pointForKnob(1); }
    platform::Point endCornerArc() const { return pointForKnob(8); }
    void setStartCornerArc(platform::Point point);
    void setEndCornerArc(platform::Point point);
    // The centre of the quarter ellipse, knob 3.
    bool acceptsMarkCenter() const override { return true; }
    platform::Point markCenterPoint() const override { return pointForKnob(3); }

    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;
    // The smoothness handle runs linearly from the centre (0.5) to knob 2's edge (1); Shift lands it on
    // 0.5, 0.75 or 1.
    platform::Point yShiftHandlePoint() const override;
    platform::Point yShiftCurveIntersectPoint() const override;
    void dragKneeHandleTo(platform::Point point, std::uint64_t modifierFlags) override;

    // Sets the corner from the first point to point: the quadrant gives the angle, Shift makes it square,
    // Control turns it half round, Command (0.75) or Option (0.5) sets the smoothness.
    using VLDExponentMath::createWithPoint;
    void createWithPoint(platform::Point point, platform::Point firstPoint, std::uint64_t modifierFlags);
    // A drag from one end to the other; a click without a drag makes no corner.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;

    // The corner's own mirror is itself, flipped in place.
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override {
        return mathFlipWithFlipSpec(flipSpec);
    }
    // Besides the path conversions, to an arc or a pie about knob 3.
    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;

    // "FrameCorner" besides the curve's keys.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDCorner>> storedFields();

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    bool framed = false;
};
