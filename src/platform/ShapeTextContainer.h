#pragma once

#include "platform/BezierPath.h"
#include "platform/TextContainer.h"

#include <vector>

namespace platform {

// A container whose lines stay inside a shape and clear of exclusion areas, both given as paths in
// container coordinates and filled under their own winding rules. A line gets the stretches that are
// free along its whole height, its top and bottom edges included; a line crossing a hole or an
// exclusion gives several fragments, filled left to right. A line with no usable stretch moves down.
class ShapeTextContainer : public TextContainer {
public:
    explicit ShapeTextContainer(Size size = {kUnlimited, kUnlimited}) : TextContainer(size) {}

    // Null lets text use the whole container. The path is copied.
    void setShapePath(const BezierPath* path);
    const Ref<BezierPath>& shapePath() const { return shape; }
    void setExclusionPaths(const std::vector<Ref<BezierPath>>& paths);
    const std::vector<Ref<BezierPath>>& exclusionPaths() const { return exclusions; }

    bool isSimpleRectangularTextContainer() const override { return !shape && exclusions.empty(); }
    Rect lineFragmentRectForProposedRect(const Rect& proposed, LineSweepDirection sweep,
                                         LineMovementDirection movement, Rect* remaining) const override;

    // The stretches [start, end) of the horizontal line at y inside the shape and outside every
    // exclusion, left to right.
    std::vector<std::pair<double, double>> freeSpansAt(double y) const;

private:
    struct Edge {
        Point a, b;
    };
    struct Outline {
        std::vector<Edge> edges;
        WindingRule rule = WindingRule::nonZero;
    };
    static Outline outlineOf(const BezierPath& path);
    std::vector<std::pair<double, double>> freeSpansInBand(double top, double bottom) const;

    Ref<BezierPath> shape;
    std::vector<Ref<BezierPath>> exclusions;
    Outline shapeOutline;
    std::vector<Outline> exclusionOutlines;
};

} // namespace platform
