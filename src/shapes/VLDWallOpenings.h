#pragma once

// Openings: straight wall pieces that draw a window, a bay window or a door between two jambs set in
// from either end. Each changes only the two faces of the wall's outline (the door also its outline and
// fill); the proportions come from the wall spec. The free forms run in any direction, the plain forms
// stay horizontal or vertical as the straight wall does. A wall too short for its opening draws as a
// plain wall.

#include "geometry/VLDMouseTrail.h"
#include "shapes/VLDWallFreePath.h"

#include <cstdint>
#include <string_view>

// The jambs of an opening on the centre line from a to b with half thickness h.
struct VLDOpeningFrame {
    platform::Point u; // along the wall
    platform::Point n; // towards its left side
    double theta = 0;  // the wall's direction, radians
    double width = 0;  // between the jambs
    platform::Point jl1, jr1, jl2, jr2;
};

// What every opening refuses: it takes no fillet, arrowheads, halved vertices or further segments.
class VLDWallOpening : public VLDWallFreePath {
public:
    bool acceptsFilletWeld() const override { return false; }
    bool acceptsArrow() const override { return false; }
    bool acceptsArrowForm(std::int32_t) const override { return false; }
    bool acceptsHalveVertices() const override { return false; }
    bool acceptsMultiSegmentCreate() const override { return false; }
};

// The plain form of a free opening: it stays horizontal or vertical and its ends move as the straight
// wall's do.
template <typename FreeOpening> class VLDAxisOpening : public FreeOpening {
public:
    int pathConstraint() const override { return kVLDPathConstraintHorizontalVertical; }
    void movePointAtIndex(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags) override {
        this->oMovePointAtIndex(index, vector, modifierFlags);
    }
    using FreeOpening::movePointAtIndex;
};

class VLDFreeWindow : public VLDWallOpening {
public:
    static constexpr std::string_view kClassName = "VLDFreeWindow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // Both faces set back between the jambs, leaving the window's share of the thickness.
    void leftWallPath(platform::BezierPath& path, platform::Point a, platform::Point b,
                      double h) const override;
    void rightWallPath(platform::BezierPath& path, platform::Point a, platform::Point b,
                       double h) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDWindow : public VLDAxisOpening<VLDFreeWindow> {
public:
    static constexpr std::string_view kClassName = "VLDWindow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDFreeBayWindow : public VLDWallOpening {
public:
    static constexpr std::string_view kClassName = "VLDFreeBayWindow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // The length of the bay's front for an opening of width across.
    double bayLengthWithAcrossLength(double across, double h) const;
    // Both faces moved out to the left between the jambs, over a trapezoid.
    void leftWallPath(platform::BezierPath& path, platform::Point a, platform::Point b,
                      double h) const override;
    void rightWallPath(platform::BezierPath& path, platform::Point a, platform::Point b,
                       double h) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDBayWindow : public VLDAxisOpening<VLDFreeBayWindow> {
public:
    static constexpr std::string_view kClassName = "VLDBayWindow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDFreeDoor : public VLDWallOpening {
public:
    static constexpr std::string_view kClassName = "VLDFreeDoor";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // The leaf and its swing arc on the hinge side, the jambs across the wall.
    void leftWallPath(platform::BezierPath& path, platform::Point a, platform::Point b,
                      double h) const override;
    void rightWallPath(platform::BezierPath& path, platform::Point a, platform::Point b,
                       double h) const override;
    // Built anew on every request: the hinge side may change without the wall changing.
    platform::Ref<platform::BezierPath> bezPathForDrawing() const override;
    // The two wall pieces and the leaf; the gap between the jambs stays empty.
    platform::Ref<platform::BezierPath> wallFillPath() const override;
    void hingeLeftDoorFillPath(platform::BezierPath& path, platform::Point a, platform::Point b,
                               double h) const;
    void hingeRightDoorFillPath(platform::BezierPath& path, platform::Point a, platform::Point b,
                                double h) const;
    // A horizontal, vertical or mirror flip moves the hinge to the other face and keeps the geometry.
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDDoor : public VLDAxisOpening<VLDFreeDoor> {
public:
    static constexpr std::string_view kClassName = "VLDDoor";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
