#pragma once

#include "shapes/chart/VLDTriangles.h"

#include <string>
#include <string_view>

// The four box arrows: a box with a point at one end, as deep as half the box's cross dimension, its tip
// sliding along the end side as a triangle's does. A rect too short for a box (its length along the arrow
// not more than the point's depth) draws the plain triangle of the parent class. Each snapping line joins
// two consecutive vertices of the outline; the triangle's three sides leave the last two lines without a
// side, and those answer no line (both ends at the first vertex), which the snap engine skips.

class VLDDownBoxArrow : public VLDTriangleDown {
public:
    static constexpr std::string_view kClassName = "VLDDownBoxArrow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    // Whether rect is long enough along the arrow for the box.
    static bool drawsBox(const platform::Rect& rect);
    std::vector<platform::Point> triangleOutline(const platform::Rect& rect) const override;
    std::size_t nSnappingLines() const override { return 5; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDUpBoxArrow : public VLDTriangleUp {
public:
    static constexpr std::string_view kClassName = "VLDUpBoxArrow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    // Whether rect is long enough along the arrow for the box.
    static bool drawsBox(const platform::Rect& rect);
    std::vector<platform::Point> triangleOutline(const platform::Rect& rect) const override;
    std::size_t nSnappingLines() const override { return 5; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDLeftBoxArrow : public VLDTriangleLeft {
public:
    static constexpr std::string_view kClassName = "VLDLeftBoxArrow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    // Whether rect is long enough along the arrow for the box.
    static bool drawsBox(const platform::Rect& rect);
    std::vector<platform::Point> triangleOutline(const platform::Rect& rect) const override;
    std::size_t nSnappingLines() const override { return 5; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDRightBoxArrow : public VLDTriangleRight {
public:
    static constexpr std::string_view kClassName = "VLDRightBoxArrow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    // Whether rect is long enough along the arrow for the box.
    static bool drawsBox(const platform::Rect& rect);
    std::vector<platform::Point> triangleOutline(const platform::Rect& rect) const override;
    std::size_t nSnappingLines() const override { return 5; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
