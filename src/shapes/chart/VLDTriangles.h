/*
 * Declares four sibling triangles that differ in constants and corner geometry, while everything
 * else comes from VLDTriangle. Three things in each class have to agree: the orientation angle,
 * the axis reported by tipSideAlongWidth and the side on which triangleSides puts the tip. The
 * class names double as the values in the flip tables, which is how one triangle refers to another
 * without creating it.
 */
#pragma once

#include "shapes/chart/VLDTriangle.h"

#include <string>
#include <string_view>

// The four triangles, named by the side their tip lies on; the base is the opposite side.

class VLDTriangleDown : public VLDTriangle {
public:
    // A compile-time constant, so that the constexpr flip tables can use it. Renaming it changes
    // what className reports and what the siblings' tables return.
    static constexpr std::string_view kClassName = "VLDTriangleDown";
    std::string_view className() const override { return kClassName; }
    // Static, so the menu name can be had without a triangle; the virtual below forwards to it for
    // an existing one.
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kDownOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    // True because triangleSides multiplies the tip fraction by the width; the left and right
    // triangles multiply it by the height and answer false.
    bool tipSideAlongWidth() const override { return true; }
    TriangleSides triangleSides(const platform::Rect& rect) const override;
    std::vector<platform::Point> triangleOutline(const platform::Rect& rect) const override;

protected:
    // Each class needs its own override, or it would produce a graphic of another class.
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDTriangleUp : public VLDTriangle {
public:
    static constexpr std::string_view kClassName = "VLDTriangleUp";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kUpOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    bool tipSideAlongWidth() const override { return true; }
    TriangleSides triangleSides(const platform::Rect& rect) const override;
    std::vector<platform::Point> triangleOutline(const platform::Rect& rect) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDTriangleLeft : public VLDTriangle {
public:
    static constexpr std::string_view kClassName = "VLDTriangleLeft";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kLeftOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    // The tip moves up and down the left side, so the fraction is a share of the height.
    bool tipSideAlongWidth() const override { return false; }
    TriangleSides triangleSides(const platform::Rect& rect) const override;
    std::vector<platform::Point> triangleOutline(const platform::Rect& rect) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDTriangleRight : public VLDTriangle {
public:
    static constexpr std::string_view kClassName = "VLDTriangleRight";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double orientationGraphic() const override { return kRightOrientAngle; }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    bool tipSideAlongWidth() const override { return false; }
    // The tip lies on the right side at the tip fraction of the height, and both corner pairs run
    // down the left side.
    TriangleSides triangleSides(const platform::Rect& rect) const override;
    std::vector<platform::Point> triangleOutline(const platform::Rect& rect) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
