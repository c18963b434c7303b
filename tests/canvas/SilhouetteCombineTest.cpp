// Freehand strokes combining with the last stroke of their class, and the segment chaining beneath.

#include "canvas/SilhouetteCombine.h"
#include "canvas/CanvasFakes.h"
#include "canvas/SegmentChaining.h"

#include "geometry/VLDBezExtensions.h"
#include "shapes/VLDPencilBez.h"
#include "shapes/VLDSilhouette.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <string>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

Ref<VLDBezSegment> straight(Point a, Point b) {
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo(a);
    path->lineTo(b);
    return VLDBezSegment::segmentsWithControlsForPath(path.get()).front();
}

Ref<BezierPath> square(double x, double y, double side) {
    const Ref<BezierPath> path = BezierPath::path();
    path->appendPoints({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
    path->closePath();
    return path;
}

// Which of the probe points a path holds, as a string of 0 and 1.
std::string holds(const BezierPath& path, std::initializer_list<Point> probes) {
    std::string text;
    for (Point p : probes)
        text += vldPathContainsPoint(path, p) ? '1' : '0';
    return text;
}

} // namespace

TEST(SegmentChaining, PiecesChainEndToEndNearestFirst) {
    struct Case {
        const char* name;
        SegmentList segments;
        int elements;
        bool straightChain;
        bool closed;
    };
    const Case cases[] = {
        // Out of order and one reversed: the chain still runs round and closes on its start; the
        // straight closing side is left to the close (the store adds a move after it).
        {"square",
         {straight({0, 0}, {10, 0}), straight({0, 10}, {10, 10}), straight({10, 0}, {10, 10}),
          straight({0, 10}, {0, 0})},
         6,
         true,
         true},
        // A gap wider than the tolerance starts a subpath and the chain can no longer close.
        {"gap", {straight({0, 0}, {10, 0}), straight({20, 0}, {30, 0})}, 4, false, false},
        {"one", {straight({0, 0}, {10, 0})}, 2, true, false},
    };
    for (Case test : cases) {
        bool straightChain = false, closed = true;
        const Ref<BezierPath> path = chainSegmentsIntoPath(test.segments, &straightChain, &closed, 1);
        ASSERT_TRUE(path) << test.name;
        EXPECT_TRUE(test.segments.empty()) << test.name;
        EXPECT_EQ(path->elementCount(), test.elements) << test.name;
        EXPECT_EQ(straightChain, test.straightChain) << test.name;
        EXPECT_EQ(closed, test.closed) << test.name;
    }
    SegmentList none;
    EXPECT_FALSE(chainSegmentsIntoPath(none, nullptr, nullptr, 1));
}

TEST(SegmentChaining, TiesGoToTheEarlierSegmentAndItsStart) {
    // From (10, 0) two starts lie at distance 0: the earlier segment follows. Then from (20, 0) the last
    // segment's start and end lie 5 away each: its start wins, so it is not reversed.
    SegmentList segments{straight({0, 0}, {10, 0}), straight({10, 0}, {20, 0}), straight({10, 0}, {10, -10}),
                         straight({20, 5}, {20, -5})};
    const Ref<BezierPath> path = chainSegmentsIntoPath(segments, nullptr, nullptr, 100);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->elementEndPoint(2), (Point{20, 0})) << "the earlier of two tied segments";
    EXPECT_EQ(path->elementEndPoint(3), (Point{20, -5})) << "a segment's start before its end";
}

TEST(SegmentChaining, SplitSegmentsKeepOnlyThePiecesOnTheKeptSide) {
    const Ref<VLDBezSegment> across = straight({-10, 5}, {20, 5});
    across->setSplitFractionsAlong({1.0 / 3, 2.0 / 3});
    const Ref<BezierPath> box = square(0, 0, 10);
    SegmentList inside, outside;
    selectSegmentPiecesByContainment({across}, inside, *box, true);
    selectSegmentPiecesByContainment({across, straight({30, 0}, {40, 0})}, outside, *box, false);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_NEAR(inside[0]->start().x, 0, 1e-9);
    EXPECT_NEAR(inside[0]->end().x, 10, 1e-9);
    EXPECT_EQ(outside.size(), 3u) << "two outer pieces and the whole segment outside";
}

namespace {

// A silhouette over the square (0, 0, 100) on the active layer; the stroke is the square (50, 50, 100).
struct SilhouetteFixture : CanvasFixture {
    Ref<VLDSilhouette> previous = platform::make<VLDSilhouette>();
    Ref<BezierPath> previousPath = square(0, 0, 100);

    SilhouetteFixture() : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive)}) {
        previous->setBezPath(previousPath);
        document->insertGraphic(previous, 0);
        document->undoManager()->removeAllActions();
    }
    template <class Stroke> Ref<Stroke> stroke(double x, double y) {
        const Ref<Stroke> made = platform::make<Stroke>();
        made->setGraphicDocument(document.get());
        made->setBezPath(square(x, y, 100));
        return made;
    }
    bool combine(VLDBezier& stroke, std::uint64_t flags) {
        platform::UndoManager& undo = *document->undoManager();
        undo.beginUndoGrouping();
        const bool combined = combineFreehandStroke(stroke, *document, flags);
        undo.endUndoGrouping();
        return combined;
    }
};

} // namespace

TEST(SilhouetteCombine, ModifierKeysChooseUnionIntersectionOrEitherDifference) {
    struct Case {
        const char* name;
        std::uint64_t flags;
        // Whether the result holds a point only in the previous square, in both, only in the stroke.
        const char* holds;
    };
    const Case cases[] = {
        {"union", 0, "111"},
        {"intersection", platform::kOptionKeyFlag, "010"},
        {"previous minus stroke", platform::kShiftKeyFlag, "100"},
        {"Shift wins", platform::kShiftKeyFlag | platform::kOptionKeyFlag, "100"},
        {"stroke minus previous", platform::kControlKeyFlag, "001"},
    };
    for (const Case& test : cases) {
        SilhouetteFixture f;
        const Ref<VLDSilhouette> stroke = f.stroke<VLDSilhouette>(50, 50);
        ASSERT_TRUE(f.combine(*stroke, test.flags)) << test.name;
        EXPECT_EQ(holds(*f.previous->bezPath(), {{25, 25}, {75, 75}, {125, 125}}), test.holds) << test.name;
        EXPECT_EQ(f.document->activeLayer()->layerGraphics().size(), 1u) << "the stroke is not inserted";
        EXPECT_EQ(f.previous->hiddenBounds(), platform::makeRect(0, 0, 150, 150)) << test.name;

        platform::UndoManager& undo = *f.document->undoManager();
        EXPECT_EQ(undo.undoActionName(), "Silhouette Draw") << test.name;
        ASSERT_TRUE(undo.undo()) << test.name;
        EXPECT_EQ(f.previous->bezPath(), f.previousPath) << "undo restores the previous path: " << test.name;
    }
}

TEST(SilhouetteCombine, OnlyAnOverlappingLastGraphicOfTheSameClassCombines) {
    {
        SilhouetteFixture f;
        EXPECT_FALSE(f.combine(*f.stroke<VLDSilhouette>(300, 300), 0)) << "bounds apart";
        EXPECT_FALSE(f.combine(*f.stroke<VLDPencilBez>(50, 50), 0)) << "another class";
        EXPECT_EQ(f.previous->bezPath(), f.previousPath);
        EXPECT_FALSE(f.document->undoManager()->canUndo());
    }
    {
        // Crossing fewer than twice: both outlines are chained whole into one path of two subpaths.
        SilhouetteFixture f;
        const Ref<VLDSilhouette> inner = f.stroke<VLDSilhouette>(0, 0);
        inner->setBezPath(square(20, 20, 30));
        ASSERT_TRUE(f.combine(*inner, platform::kOptionKeyFlag));
        EXPECT_EQ(f.previous->bezPath()->elementCount(), 10);
    }
}
