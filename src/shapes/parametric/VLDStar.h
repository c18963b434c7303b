#pragma once

#include "shapes/VLDEquilateralPolygon.h"

#include <string>
#include <string_view>

// The straight-edged star of n tips (at least 4): a closed outline through 2n points alternating between
// the outer radius (tips, even points) and the inside radius (notches, odd points). Every point is a knob
// (star point j is knob 9 + j); Command scales both radii together. Its natural size has the inside radius
// half the outer one.
class VLDStar : public VLDEquilateralPolygon {
public:
    static constexpr std::string_view kClassName = "VLDStar";
    static constexpr std::int64_t kFewestTips = 4;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }

    // Counts below 4 become 4.
    void setSidesStellate(std::int64_t value) override;
    // Star point i: every service that walks the apexes walks all 2n points.
    platform::Point apexEPoly(std::int64_t i) const override { return apexStar(i); }
    void bezCreate() override;

    std::int64_t nKnobs() const override { return 2 * sidesStellate(); }
    // The dragged point follows the pointer: its radius (both, scaled alike, with Command) and, unless
    // Control is held, the start angle. Shift does nothing here.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // The centre and the first two points transformed give the new centre, angle and both radii.
    void transformGraphic(const VLDAffineTrans& transform) override;
    // The regular polygon through the tips.
    platform::Ref<VLDGraphic> halveVertices() const override;

    // Natural size: the inside radius half the outer radius, under "StellateInsideRadius".
    platform::PlistValue naturalProperties() const override;
    platform::PlistValue currentNaturalProperties() const override;
    void overlayProperties(const platform::PlistValue& properties) override;

    // One snapping line and orientation segment per edge.
    std::size_t nSnappingLines() const override { return static_cast<std::size_t>(2 * sidesStellate()); }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        outlineEdgeAtIndex(index, nSnappingLines(), a, b);
    }
    std::int64_t orientSegments() const override { return 2 * sidesStellate(); }
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        return outlineEdgeAtIndex(index, nSnappingLines(), a, b);
    }
    // The points and side mid-points, then the centre.
    std::size_t nSnappingPoints() const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPoints();
    }
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override {
        return VLDBezierSnapPoints(*this).bestPathDistanceFromPoint(p, found, watchBox, callingGraphic, true);
    }

    bool acceptsInsideRadius() const override { return true; }
    bool acceptsSmoothPath() const override { return true; }
    bool acceptsHalveVertices() const override { return true; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // A star stored without its keys: the mean of its points is the centre, points 0 and 1 give the
    // radii and the start angle.
    bool loadParametersFromPath(const platform::BezierPath& path) override;
};
