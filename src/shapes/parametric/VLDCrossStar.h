#pragma once

#include "shapes/VLDEquilateralPolygon.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A star polygon drawn with straight chords between the apexes of a regular polygon of n points (n odd),
// as a pentagram is drawn without lifting the pen: one closed outline that crosses itself, filled with the
// even-odd rule so the region where the chords cross stays empty. The method decides which apex each chord
// runs to; it is stored by its English name.
class VLDCrossStar : public VLDEquilateralPolygon {
public:
    static constexpr std::string_view kClassName = "VLDCrossStar";
    // Chords to the most nearly opposite apex, (n - 1) / 2 places on.
    static constexpr std::int32_t kMethodAcross = 987;
    // Chords to the apex two places on.
    static constexpr std::int32_t kMethodAlternate = 988;
    // Chords to the apex three places on.
    static constexpr std::int32_t kMethodThirds = 989;
    static constexpr std::int64_t kInitialPoints = 7;

    VLDCrossStar();

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    void takeStellateParametersFrom(const VLDStellate& other) override;

    // The setter stores the code only.
    std::int32_t methodCrossStar() const { return method; }
    void setMethodCrossStar(std::int32_t code) { method = code; }
    // The name of code, localised when asked; nothing for a code that is no method.
    static std::optional<std::string> methodCrossStarName(std::int32_t code, bool localize);
    // The code whose name (localised or not, as asked) is text; 0 for none. Where localised names
    // coincide, the later method wins.
    static std::int32_t methodCrossStarFromString(std::string_view text, bool localize);
    // The localised names in code order, for the method menu.
    static std::vector<std::string> methodCrossStarNameStrings();

    // Counts below 3 are ignored; an even count is raised by one (lowered, past the largest count a
    // drawing stores), so the count is always odd.
    void setSidesStellate(std::int64_t value) override;
    std::int64_t allowedNSidesForRequestedNSides(std::int64_t requested) const override;
    std::int64_t stepNSidesStellate(std::int64_t step) const override;

    // The outline of the current method; an empty one for a code that is no method.
    void bezCreate() override;
    void acrossBezCreate();
    void alternateBezCreate();
    void thirdsBezCreate();

    // One snapping line and orientation segment per chord: chord i joins drawn vertices i and i + 1, the
    // last one vertex 0 and vertex n - 1.
    std::size_t nSnappingLines() const override { return static_cast<std::size_t>(sidesStellate()); }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        chordAtIndex(index, a, b);
    }
    std::int64_t orientSegments() const override { return sidesStellate(); }
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        return chordAtIndex(index, a, b);
    }
    // The vertices and chord mid-points, then the centre.
    std::size_t nSnappingPoints() const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPoints();
    }
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override {
        return VLDBezierSnapPoints(*this).bestPathDistanceFromPoint(p, found, watchBox, callingGraphic, true);
    }
    // Always the polygon figure.
    VLDOutlineFigure outlineFigure() const override { return equilateralPolygonFigure(); }

    bool acceptsFillet() const override { return true; }
    bool acceptsTextInsert() const override { return false; }
    bool acceptsCombine() const override { return false; }

    // The method under "CrossStarMethod" besides the base's keys.
    platform::PlistValue propertyListRepresentation() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The vertices of a stored outline do not tell the method: without the keys the outline stays as
    // stored.
    bool loadParametersFromPath(const platform::BezierPath&) override { return false; }
    void loadStellateKindProperties(const platform::PlistValue& list) override;

private:
    static std::span<const VLDStoredField<VLDCrossStar>> storedFields();
    // Moves to apex 0, then lines to the apexes that next gives until it answers nothing, and installs
    // the closed outline.
    template <typename Next> void buildChordOutline(Next next);
    bool chordAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const;

    std::int32_t method = kMethodAcross;
};
