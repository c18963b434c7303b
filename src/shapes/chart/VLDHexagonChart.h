/*
 * Defines a hexagonal graphic that supplies its own outline and orientation segments and passes
 * filleting and snapping on to shared helpers. Side lines come from the path-side helper, while
 * snapping points and the nearest distance come from a VLDBezierSnapPoints made on this graphic
 * for the length of one call, so nothing is kept between calls.
 */
#pragma once

#include "shapes/chart/VLDRectGraphic.h"

#include <string>
#include <string_view>
#include <vector>

// A hexagon with its corners at the quarter points of the width and the middle of the height, closed.
class VLDHexagonChart : public VLDRectGraphic {
public:
    static constexpr std::string_view kClassName = "VLDHexagonChart";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    bool acceptsFillet() const override { return true; }
    std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double radius, std::int32_t type,
                                                            bool addCircles) override {
        return closedPathFilletWithRadius(radius, type, addCircles);
    }
    void bezCreateWithRect(const platform::Rect& rect) override;

    // The six sides; the four slanted ones are the orientation segments.
    std::size_t nSnappingLines() const override { return 6; }
    // The 6 passed on is the side count and has to agree with nSnappingLines().
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        pathSideSnappingLineAtIndex(index, 6, a, b);
    }
    // Matches loadOrientWithIndex, which accepts indexes 0 to 3 and returns false beyond them.
    std::int64_t orientSegments() const override { return 4; }
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override {
        return VLDBezierSnapPoints(*this).bestPathDistanceFromPoint(p, found, watchBox, callingGraphic, true);
    }
    // The count and the lookup below both use the midpoint variant of the helper, so that indexes
    // under this count fit the points returned; change the two together.
    std::size_t nSnappingPoints() const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPoints();
    }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPointAtIndex(index);
    }
    VLDOutlineFigure outlineFigure() const override { return polygonFigure(); }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
