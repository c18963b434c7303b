#pragma once

// The multi-segment wall: a wall along an open polyline, its ends those of a straight wall and its two
// edges joined at each inner node by the spec's node join (miter within the miter limit, round or
// bevel). A node handle at the first inner node steps the join.

#include "shapes/VLDWallFreePath.h"

#include <cstdint>
#include <string_view>
#include <vector>

class VLDPathPath : public VLDWallFreePath {
public:
    static constexpr std::string_view kClassName = "VLDPathPath";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // A caret across bounds (140 by 75 for a zero width).
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    bool acceptsMultiSegmentCreate() const override { return true; }
    bool acceptsNodesWallJoinStyle() const override;
    // Its inner nodes are rounded or cut by the fillet command (filletWithRadius).
    bool acceptsFillet() const override { return true; }
    std::string_view classWithInsert() const override { return kClassName; }

    // A new wall with every inner node cut off (chamfer, type 1) or rounded (fillet, type 0: a bezier
    // wall, while that kind is built); the wall itself is unchanged. Nothing for a type the segments do
    // not know.
    std::vector<platform::Ref<VLDGraphic>> chamferWithRadius(double radius, std::int32_t type) const;
    std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double radius, std::int32_t type,
                                                            bool addCircles) override;

    // The inner nodes of the left edge, walked from the start, and of the right edge, walked from the
    // end, in the join's form; they add lines and arcs only.
    void miterLeftWallPath(platform::BezierPath& path, double h) const;
    void roundLeftWallPath(platform::BezierPath& path, double h) const;
    void bevelLeftWallPath(platform::BezierPath& path, double h) const;
    void miterRightWallPath(platform::BezierPath& path, double h) const;
    void roundRightWallPath(platform::BezierPath& path, double h) const;
    void bevelRightWallPath(platform::BezierPath& path, double h) const;
    // The left edge through the inner nodes to the end-left corner (the points passed are used only for
    // a wall of one element); the right edge back through them to the start-right corner.
    void leftWallPath(platform::BezierPath& path, platform::Point a, platform::Point b,
                      double h) const override;
    void rightWallPath(platform::BezierPath& path, platform::Point a, platform::Point b,
                       double h) const override;
    // The guide paths' inner nodes: on each side the crossing of the offset segments before and after
    // the node, whatever the join style (a wall of one segment takes the straight wall's middle).
    void gradientWallPath(platform::BezierPath& left, platform::BezierPath& right, platform::Point a,
                          platform::Point b, double m) const override;
    platform::Ref<platform::BezierPath> bezPathForDrawing() const override;
    platform::Ref<platform::BezierPath> wallFillPath() const override;
    // The edge line of the end segment at the focus code's corner, for a mate to cross: from the end
    // along that segment, on the code's side. A wall of one segment takes the straight wall's edge.
    void loadLeftMateIntersectPath(platform::BezierPath& path, std::int32_t focus) const override;
    void loadRightMateIntersectPath(platform::BezierPath& path, std::int32_t focus) const override;

    // The corner shape the node handle shows for a join style.
    static std::int32_t nodeHandleWallCornerShapeWithWallJoinStyle(std::int32_t style);

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    void generateEndLeftWallEndHandleRect(platform::Rect* rect, platform::BezierPath& path,
                                          double angle) const override;
    void generateEndRightWallEndHandleRect(platform::Rect* rect, platform::BezierPath& path,
                                           double angle) const override;
    void generateNodeWallHandleRect(platform::Rect* rect, platform::BezierPath& path) const override;
    void resizeNodeKnobByVector(platform::Point* vector) override;
    // The first inner node and the points that give the directions into and out of it, for the node
    // handle; false when the wall has no node handle.
    virtual bool firstInnerNode(platform::Point* before, platform::Point* node, platform::Point* after) const;

private:
    // The centre line's points (a curve by its end), empty when any is not finite.
    std::vector<platform::Point> centrePoints() const;
    // The node points of one edge in the given join style.
    void nodeWallPath(platform::BezierPath& path, double h, std::int32_t style, bool left) const;
    // The guide path's node points on the side of the signed half height s (positive: left).
    static void nodeGradientPath(platform::BezierPath& path, const std::vector<platform::Point>& pts,
                                 double s);
    platform::Ref<platform::BezierPath> buildOutline(bool fill) const;
};
