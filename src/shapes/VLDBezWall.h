#pragma once

// The bezier wall: a wall along a free chain of curves that may meet at sharp nodes. Its edges are the
// smooth wall's pieces taken leg by leg (the pieces of one curve); at each node the inner edges end at
// their crossing and the outer edges are joined in the node join style.

#include "shapes/VLDSmoothWall.h"

class VLDBezWall : public VLDSmoothWall {
public:
    static constexpr std::string_view kClassName = "VLDBezWall";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // A pointed arch: two curves meeting at a corner at the top middle (140 by 75 for a zero width).
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    int pathConstraint() const override;
    bool acceptsNodesWallJoinStyle() const override;
    bool acceptsFillet() const override { return false; }

    // A control point moves alone; with Command a second control carries its node along. The other knobs
    // move as on the multi-segment wall (the node handle steps the node join).
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    std::string_view classWithInsert() const override { return kClassName; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The node handle stands by the end of element 1, turned by the controls either side of it.
    bool firstInnerNode(platform::Point* before, platform::Point* node,
                        platform::Point* after) const override;
    // Every leg that ends at a node is handed to the leg joins; the last leg is taken piece by piece.
    void leftWallConnectingPath(platform::BezierPath& path, const WallSegmentList& segments,
                                WallInteriorAppending* spec, std::size_t a, std::size_t b) const override;
    // The right edge is the left edge of the wall walked backwards: the same legs on the reversed
    // centre line, with each piece's edges exchanged.
    void rightWallConnectingPath(platform::BezierPath& path, const WallSegmentList& segments,
                                 WallInteriorAppending* spec, std::int64_t a, std::int64_t b) const override;
    void gradientConnectingPaths(platform::BezierPath& left, platform::BezierPath& right,
                                 const WallSegmentList& segments, std::size_t a,
                                 std::size_t b) const override;
};
