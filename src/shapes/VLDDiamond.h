#pragma once

#include "shapes/VLDRectangle.h"

#include <string>
#include <string_view>

// The rhombus inscribed in its rect, through the midpoints of the four sides. It keeps every other
// rectangle behaviour; a new one resizes about its centre.
class VLDDiamond : public VLDRectangle {
public:
    static constexpr std::string_view kClassName = "VLDDiamond";

    VLDDiamond();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    void bezCreateWithRect(const platform::Rect& rect) override;
    // Its corners are filleted as a closed path's: the rectangle's rounded fillet would not follow its
    // sides.
    std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double radius, std::int32_t type,
                                                            bool addCircles) override {
        return closedPathFilletWithRadius(radius, type, addCircles);
    }
    // Hit on its outline within tolerance, or inside when opaque.
    bool graphicHitPoint(platform::Point point, double tolerance) const override;

    // Its sides snap and orient as a polygon's; vertices, side midpoints and the centre snap.
    std::int64_t orientSegments() const override { return VLDPolygon::orientSegments(); }
    std::size_t nSnappingLines() const override { return static_cast<std::size_t>(orientSegments()); }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        loadOrientWithIndex(index, a, b);
    }
    std::size_t nSnappingPoints() const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPoints();
    }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPointAtIndex(index);
    }
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override {
        return VLDBezierSnapPoints(*this).bestPathDistanceFromPoint(p, found, watchBox, callingGraphic, true);
    }
    // A polygon figure.
    VLDOutlineFigure outlineFigure() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
