/*
 * Checks which point a grid reference yields: one from the rect handed in, else one of the
 * graphic, else the mouse point, else the origin.
 */
#include "model/VLDGridRefPoint.h"

#include "attributes/VLDGridRef.h"
#include "platform/BezierPath.h"
#include "shapes/VLDBezier.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Ref;

namespace {

// The position can be set only on the mutable kind, so the constant reference is made from one.
Ref<const VLDGridRef> referenceAt(std::int32_t position) {
    const Ref<VLDMutableGridRef> made = platform::make<VLDMutableGridRef>();
    made->setGridRefPosition(position);
    return VLDGridRef::withGridRef(*made);
}

TEST(VLDGridRefPoint, PointsOfAGraphic) {
    Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->loadNullProperties();
    Ref<platform::BezierPath> drawn = platform::make<platform::BezierPath>();
    drawn->moveTo({10, 20});
    drawn->lineTo({50, 20});
    drawn->lineTo({50, 80});
    path->setBezPath(drawn);
    const platform::Rect given = platform::makeRect(0, 0, 8, 8);
    // The path's ends, its bounds, or the rect handed in.
    EXPECT_EQ(gridRefPointWithRect(*referenceAt(kGridRefFirstPoint), nullptr, path.get(), nullptr),
              (Point{10, 20}));
    EXPECT_EQ(gridRefPointWithRect(*referenceAt(kGridRefLastPoint), nullptr, path.get(), nullptr),
              (Point{50, 80}));
    // The bounds run from {10, 20} to {50, 80}, and the bottom right is the corner with the larger
    // x and y. This is also the path's last point.
    EXPECT_EQ(gridRefPointWithRect(*referenceAt(kGridRefBottomRight), nullptr, path.get(), nullptr),
              (Point{50, 80}));
    // A rect takes precedence over the graphic, so the corner is {8, 8} although the path is
    // passed too.
    EXPECT_EQ(gridRefPointWithRect(*referenceAt(kGridRefBottomRight), &given, path.get(), nullptr),
              (Point{8, 8}));
    // Neither rect nor graphic: the mouse point, or the origin.
    const Point mouse{3, 4};
    // The position plays no part here: the mouse point comes back as it is.
    EXPECT_EQ(gridRefPointWithRect(*referenceAt(kGridRefCenter), nullptr, nullptr, &mouse), mouse);
    EXPECT_EQ(gridRefPointWithRect(*referenceAt(kGridRefLastPoint), nullptr, nullptr, nullptr),
              (Point{0, 0}));
}

} // namespace
