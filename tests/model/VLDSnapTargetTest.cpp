/*
 * Checks what a graphic offers others to snap to, and how the searches choose among the offers:
 * guide points compared along one axis, and edges that a dragged line can be turned parallel or
 * perpendicular to. A search object goes in with a limit, a delta and perhaps a snap already held,
 * and is changed only when a better candidate turns up, so the tests look at it after misses as
 * well as hits. SnapGraphic supplies the candidates. The last tests put a graphic into a fake
 * document and follow a change of its grid reference through to the move and its undo.
 */
#include "model/GraphicFakes.h"
#include "model/VLDGraphic.h"

#include "attributes/VLDGridRef.h"
#include "foundation/PlaneGeometry.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A graphic with given hidden bounds; it may offer its own guide points and straight edges, and records which
// intra tests it ran.
class SnapGraphic : public VLDGraphic {
public:
    // The rect is given first and then flagged valid, so the tests work from exactly these bounds
    // without a shape behind them.
    explicit SnapGraphic(const Rect& bounds) {
        setHiddenBounds(bounds);
        setHiddenBoundsValid(true);
    }
    // Left unset, guidePoints gives the base behaviour; once set, even to an empty list, it
    // replaces the base points altogether.
    std::int64_t guidelinePoints() const override {
        return guidePoints ? static_cast<std::int64_t>(guidePoints->size()) : VLDGraphic::guidelinePoints();
    }
    // With points of its own the index is used unchecked, so it must lie from 0 up to
    // guidelinePoints() - 1. The base, by contrast, copes with indexes out of range.
    Point guideLinePointWithIndex(std::int64_t index) const override {
        return guidePoints ? (*guidePoints)[static_cast<std::size_t>(index)]
                           : VLDGraphic::guideLinePointWithIndex(index);
    }
    std::int64_t orientSegments() const override { return static_cast<std::int64_t>(edges.size()); }
    // Reports success for each edge it is asked for; the index must be below orientSegments().
    bool loadOrientWithIndex(std::size_t index, Point* a, Point* b) const override {
        *a = edges[index][0];
        *b = edges[index][1];
        return true;
    }
    // The three intra tests note their call and leave the search untouched. So when a search ends
    // without a snap, it is plain that the ordinary candidates were passed over.
    void hGuideIntraTest(GuideSearch&) const override { intra.push_back("h"); }
    void vGuideIntraTest(GuideSearch&) const override { intra.push_back("v"); }
    void oGuideIntraTest(OrientSearch&) const override { intra.push_back("o"); }

    std::optional<std::vector<Point>> guidePoints;
    std::vector<std::array<Point, 2>> edges;
    // Mutable because the intra tests that write to it are const.
    mutable std::vector<std::string> intra;
};

Ref<SnapGraphic> snapGraphicWithBounds(const Rect& bounds) {
    return platform::make<SnapGraphic>(bounds);
}

void expectSnapPointNear(Point actual, Point expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// Reaches from -1000 to 1000 on both axes, well beyond the points used with it, so the limit plays
// no part in those tests.
const Rect kSnapEverywhere{{-1000, -1000}, {2000, 2000}};

} // namespace

TEST(VLDSnapTarget, GuidePointsAreTheHiddenCornersAndCentreWithTheirKinds) {
    const Ref<SnapGraphic> graphic = snapGraphicWithBounds({{10, 20}, {30, 40}});
    // Indexes 0 to 3 go round the corners from the top left, with kinds 4 to 7, and 4 is the
    // centre (10 + 30 / 2, 20 + 40 / 2) = (25, 40). An index outside the range, 5 or -1, falls
    // back to the first corner.
    const struct {
        std::int64_t index;
        Point point;
        std::int32_t kind;
    } cases[] = {{0, {10, 20}, 4}, {1, {40, 20}, 5}, {2, {40, 60}, 6}, {3, {10, 60}, 7},
                 {4, {25, 40}, 2}, {5, {10, 20}, 4}, {-1, {10, 20}, 4}};
    EXPECT_EQ(graphic->guidelinePoints(), 5);
    for (const auto& c : cases) {
        expectSnapPointNear(graphic->guideLinePointWithIndex(c.index), c.point, 0,
                            "index " + std::to_string(c.index));
        EXPECT_EQ(graphic->snapFoundWithIndex(c.index), c.kind) << "index " << c.index;
    }
}

TEST(VLDSnapTarget, TheBaseSnapsToTheFourEdgesOfItsBoundsAndNothingPastThem) {
    const Ref<SnapGraphic> graphic = snapGraphicWithBounds({{10, 20}, {30, 40}});
    ASSERT_EQ(graphic->nSnappingLines(), 4u);
    // The edges run round the rect, each starting where the one before ended and the last closing
    // at (10, 20).
    const std::array<Point, 2> edges[] = {
        {{{10, 20}, {40, 20}}}, {{{40, 20}, {40, 60}}}, {{{40, 60}, {10, 60}}}, {{{10, 60}, {10, 20}}}};
    for (std::size_t i = 0; i < 4; ++i) {
        Point a, b;
        graphic->snappingLineAtIndex(i, &a, &b);
        expectSnapPointNear(a, edges[i][0], 0, "edge " + std::to_string(i) + " start");
        expectSnapPointNear(b, edges[i][1], 0, "edge " + std::to_string(i) + " end");
    }
    for (std::size_t index : {4u, 5u}) {
        // The odd starting values make any write visible: past the fourth edge both points must be
        // left as the caller set them, so a caller has to check the count first.
        Point a{-7, -7}, b{-8, -8};
        graphic->boundsSnappingLineAtIndex(index, &a, &b);
        expectSnapPointNear(a, {-7, -7}, 0, "index past the edges leaves the first point");
        expectSnapPointNear(b, {-8, -8}, 0, "index past the edges leaves the second point");
    }
}

// The horizontal test compares x offsets, the vertical one y offsets; both from the reference (0, 0).
TEST(VLDSnapTarget, AxisGuideTestsTakeTheSmallestOffsetAndBreakTiesByDistance) {
    struct Case {
        const char* name;
        bool horizontal;
        std::vector<Point> points;
        double delta;
        std::optional<double> heldDistance;
        std::optional<Point> expected;
        std::int32_t expectedKind;
    };
    // The delta has a little slack for rounding: 0.0004 past it is still weighed, 0.0006 is not.
    // Inside the slack an offset counts as a tie, settled by full distance. The point (5.0004, 1)
    // is about 5.1 away and beats a held 10, while (5.0004, 30) is about 30.4 away and loses. The
    // kind shows which point won: 4 for the first, 5 for the second.
    const Case cases[] = {
        {"the smaller x offset wins", true, {{8, 1}, {3, 30}}, 10, {}, Point{3, 30}, 5},
        {"equal offsets: the nearer point wins, a later farther one is ignored",
         true,
         {{5, 10}, {5, 3}, {5, 20}},
         10,
         {},
         Point{5, 3},
         5},
        {"the vertical test compares y", false, {{1, 8}, {30, 3}}, 10, {}, Point{30, 3}, 5},
        {"nothing within the delta", true, {{12, 0}, {-11, 0}}, 10, {}, {}, 0},
        {"0.0004 past the delta, no snap held: taken", true, {{5.0004, 1}}, 5, {}, Point{5.0004, 1}, 4},
        {"0.0004 past the delta, nearer than the held snap: wins the tie",
         true,
         {{5.0004, 1}},
         5,
         10.0,
         Point{5.0004, 1},
         4},
        {"0.0004 past the delta, farther than the held snap: the held one stays",
         true,
         {{5.0004, 30}},
         5,
         10.0,
         {},
         0},
        {"0.0006 past the delta: not weighed", true, {{5.0006, 1}}, 5, {}, {}, 0},
        {"outside the limit", true, {{0.5, 600}}, 10, {}, {}, 0},
    };
    for (const Case& c : cases) {
        const Ref<SnapGraphic> graphic = snapGraphicWithBounds({{0, 0}, {1, 1}});
        graphic->guidePoints = c.points;
        GuideSearch guide;
        // Reaches from -100 to 100 on both axes. The point (0.5, 600) has the smallest offset in
        // x, but its y alone rules it out.
        guide.limit = {{-100, -100}, {200, 200}};
        guide.delta = c.delta;
        // An empty value means that no snap is held yet, in which case any offset within the slack
        // is taken.
        guide.callDistance = c.heldDistance;
        if (c.horizontal)
            graphic->hGuideTest(guide);
        else
            graphic->vGuideTest(guide);
        if (c.expected) {
            expectSnapPointNear(guide.snapPoint, *c.expected, 0, c.name);
            EXPECT_EQ(guide.snapKind, c.expectedKind) << c.name;
            // The distance kept is the straight one to the point and not the offset along the
            // axis, because ties are decided by it. For (3, 30) that is about 30.1, not 3.
            EXPECT_DOUBLE_EQ(*guide.callDistance, distanceBetweenPoints({0, 0}, *c.expected)) << c.name;
        } else {
            EXPECT_EQ(guide.snapKind, 0) << c.name;
            // A miss must leave the delta as it was, since the next graphic searched is measured
            // against it.
            EXPECT_EQ(guide.delta, c.delta) << c.name;
        }
    }
}

TEST(VLDSnapTarget, TheGraphicBeingEditedRunsItsOwnIntraTests) {
    const Ref<SnapGraphic> graphic = snapGraphicWithBounds({{0, 0}, {10, 10}});
    // Gives the orientation test an edge it could use, so finding nothing is due to the graphic
    // being the caller and not to a lack of edges.
    graphic->edges = {{{{0, 0}, {20, 20}}}};
    GuideSearch guide;
    guide.limit = kSnapEverywhere;
    guide.callingGraphic = graphic.get();
    graphic->hGuideTest(guide);
    graphic->vGuideTest(guide);
    OrientSearch orient;
    orient.limit = kSnapEverywhere;
    orient.callingGraphic = graphic.get();
    graphic->oGuideTest(orient);
    EXPECT_EQ(graphic->intra, (std::vector<std::string>{"h", "v", "o"}));
    EXPECT_EQ(guide.snapKind, 0);
    EXPECT_EQ(orient.snapKind, 0);
}

// The fixed point (0, 0) and the dragged point (35.4, 35.0), 49.78 apart: turned onto 45° it lies at
// (35.20, 35.20), 0.28 away.
TEST(VLDSnapTarget, TheOrientationTestTurnsTheDraggedPointParallelOrPerpendicularToAnEdge) {
    // The length from the fixed point is kept and shared equally between x and y, which is what
    // 45° means: 49.78 * 0.7071 is about 35.20.
    const Point parallelPoint{49.78 * std::sqrt(0.5), 49.78 * std::sqrt(0.5)};
    struct Case {
        const char* name;
        Point dragged;
        std::array<Point, 2> edge;
        double delta;
        std::optional<std::int32_t> kind;
        bool inDocument = false;
    };
    // The first three edges all lead to the same snapped point; only the kind tells whether the
    // line ended up parallel or perpendicular. The level and plumb cases use a delta of 100, so
    // they are turned down for their direction and not for being too far. The short edge is about
    // 0.071 long and the short drag about 0.064, both below 0.08.
    const Case cases[] = {
        {"a 45° edge: parallel", {35.4, 35}, {{{100, 100}, {110, 110}}}, 5, kSnapKindOrientParallel},
        {"a 135° edge: three quarter turns, perpendicular",
         {35.4, 35},
         {{{110, 100}, {100, 110}}},
         5,
         kSnapKindOrientPerpendicular},
        {"a 225° edge: half a turn, parallel",
         {35.4, 35},
         {{{110, 110}, {100, 100}}},
         5,
         kSnapKindOrientParallel},
        {"farther than the delta", {35.4, 35}, {{{100, 100}, {110, 110}}}, 0.2, {}},
        {"dragged point level with the fixed one", {49.78, 0}, {{{100, 100}, {110, 110}}}, 100, {}},
        {"dragged point plumb below the fixed one", {0, 49.78}, {{{100, 100}, {110, 110}}}, 100, {}},
        {"closer than the minimum length 0.08", {0.05, 0.04}, {{{100, 100}, {110, 110}}}, 5, {}},
        {"closer than 6.5 half handles", {8, 7}, {{{100, 100}, {110, 110}}}, 5, {}, true},
        {"an edge no longer than the minimum", {35.4, 35}, {{{100, 100}, {100.05, 100.05}}}, 5, {}},
        {"an axis-aligned edge", {35.4, 35}, {{{100, 100}, {110, 100}}}, 5, {}},
        {"an edge leaving the limit", {35.4, 35}, {{{100, 100}, {600, 600}}}, 5, {}},
    };
    for (const Case& c : cases) {
        FakeDocument doc;
        const Ref<SnapGraphic> calling = snapGraphicWithBounds({{0, 0}, {1, 1}});
        if (c.inDocument)
            calling->setGraphicDocument(&doc);
        // The fixed end belongs to the graphic being edited, while the dragged end travels in the
        // search as its reference.
        calling->setReferenceOrientSnap({0, 0});
        const Ref<SnapGraphic> other = snapGraphicWithBounds({{100, 100}, {10, 10}});
        other->edges = {c.edge};
        OrientSearch orient;
        orient.reference = c.dragged;
        // Reaches from -200 to 300, so the edge that ends at (600, 600) leaves it.
        orient.limit = {{-200, -200}, {500, 500}};
        orient.delta = c.delta;
        orient.callingGraphic = calling.get();
        other->oGuideTest(orient);
        if (!c.kind) {
            EXPECT_EQ(orient.snapKind, 0) << c.name;
            EXPECT_EQ(orient.delta, c.delta) << c.name;
            // Without a snap the point, distance and segment fields hold no result worth checking.
            continue;
        }
        EXPECT_EQ(orient.snapKind, *c.kind) << c.name;
        expectSnapPointNear(orient.snapPoint, parallelPoint, 0.01, c.name);
        EXPECT_NEAR(orient.delta, 0.28, 0.005) << c.name;
        // This is how far the dragged point lies from the edge's endless line, not how far it has
        // to move; it serves to choose between edges that need the same turn.
        EXPECT_NEAR(*orient.callDistance, distanceFromPointToLine(c.dragged, c.edge[0], c.edge[1]), 1e-9)
            << c.name;
        // The search also returns the two lines that were matched: the graphic's own, from the
        // snapped point to the fixed one, and the edge with its ends in the order given.
        expectSnapPointNear(orient.aGraphicOrientPoint, orient.snapPoint, 0, c.name);
        expectSnapPointNear(orient.bGraphicOrientPoint, {0, 0}, 0, c.name);
        expectSnapPointNear(orient.aReferenceOrientPoint, c.edge[0], 0, c.name);
        expectSnapPointNear(orient.bReferenceOrientPoint, c.edge[1], 0, c.name);
    }
}

// Of two edges at the same offset the one whose line passes nearer the dragged point wins.
TEST(VLDSnapTarget, OrientationTiesGoToTheNearerEdge) {
    const Ref<SnapGraphic> calling = snapGraphicWithBounds({{0, 0}, {1, 1}});
    const Ref<SnapGraphic> other = snapGraphicWithBounds({{0, 0}, {100, 100}});
    // All three edges run at 45°, so each needs the same turn of 0.28. Their lines pass the
    // dragged point at about 13.9, 7.4 and 28.0, and the nearest stands in the middle of the list,
    // so taking simply the first or the last would fail.
    other->edges = {{{{80, 60}, {90, 70}}}, {{{30, 40}, {40, 50}}}, {{{60, 20}, {70, 30}}}};
    OrientSearch orient;
    orient.reference = {35.4, 35};
    orient.limit = kSnapEverywhere;
    orient.delta = 5;
    orient.callingGraphic = calling.get();
    other->oGuideTest(orient);
    expectSnapPointNear(orient.aReferenceOrientPoint, {30, 40}, 0,
                        "the edge through the dragged point's neighbourhood");
}

namespace {

// Each call makes a new object, so a test can tell by its address whether a graphic kept the very
// reference it was given. The point is (0, 0) unless a user defined position needs one.
Ref<const VLDGridRef> referenceAt(std::int32_t position, Point point = {}) {
    const Ref<VLDMutableGridRef> ref = platform::make<VLDMutableGridRef>();
    ref->setGridRefPosition(position);
    ref->setGridRefPoint(point);
    return ref;
}

} // namespace

// A grid of 10 snapping; the graphic's bounds (13, 17, 20, 20) with its top left corner as reference.
TEST(VLDSnapTarget, ApplyingAGridRefMovesTheGraphicOntoTheGridOnlyWhenTheReferenceChanges) {
    struct Case {
        const char* name;
        Ref<const VLDGridRef> applied;
        bool gridSnaps;
        std::optional<Point> move;
        Rect bounds = {{13, 17}, {20, 20}};
    };
    // The bottom right corner of (13, 17, 20, 20) is (33, 37); its nearest grid point is (30, 40),
    // hence the move (-3, 3). The centre of (10, 20, 20, 20) is (20, 30), which is on the grid
    // already, so the reference changes but nothing moves.
    const Case cases[] = {
        {"the same position", referenceAt(kGridRefTopLeft), true, {}},
        {"grid not snapping", referenceAt(kGridRefBottomRight), false, {}},
        {"the bottom right corner", referenceAt(kGridRefBottomRight), true, Point{-3, 3}},
        {"the mouse-down point", referenceAt(kGridRefMouseDown), true, {}},
        {"the centre, already on the grid", referenceAt(kGridRefCenter), true, {}, {{10, 20}, {20, 20}}},
    };
    for (const Case& c : cases) {
        FakeDocument doc;
        doc.grid.gridOn = c.gridSnaps;
        doc.grid.grid = 10;
        const Ref<SnapGraphic> graphic = snapGraphicWithBounds(c.bounds);
        graphic->setGraphicDocument(&doc);
        // setGridRef installs the starting reference without moving anything; applyGridRef, called
        // next, is the one that may move the graphic.
        graphic->setGridRef(referenceAt(kGridRefTopLeft));
        const Rect before = graphic->hiddenBounds();
        graphic->applyGridRef(c.applied);
        EXPECT_EQ(graphic->gridRef().get(), c.applied.get()) << c.name << ": the reference is kept";
        if (!c.move) {
            EXPECT_TRUE(doc.controller.view.moves.empty()) << c.name;
            EXPECT_EQ(graphic->hiddenBounds(), before) << c.name;
            // Where nothing moved there must be no undo step either, or the user would meet one
            // that does nothing.
            EXPECT_FALSE(doc.undo->canUndo()) << c.name;
            continue;
        }
        ASSERT_EQ(doc.controller.view.moves.size(), 1u) << c.name;
        // The move is recorded by the fake view, which shows that it went through the controller's
        // view and not straight into the bounds.
        expectSnapPointNear(doc.controller.view.moves[0], *c.move, 1e-9, c.name);
        expectSnapPointNear(graphic->hiddenBounds().origin, before.origin + *c.move, 1e-9, c.name);
        EXPECT_EQ(doc.undo->undoCount(), 1u) << c.name;
        // A single undo has to bring back the old bounds, which is why exactly one step is
        // expected above.
        doc.undo->undo();
        EXPECT_EQ(graphic->hiddenBounds(), before) << c.name << ": undone";
    }
}

TEST(VLDSnapTarget, AUserDefinedReferenceCountsAsChangedOnlyBeyondHalfAThousandth) {
    // The position is user defined on both sides, so only the point decides. A difference of
    // 0.0004 on either axis counts as none; 0.001 in x or 0.01 in y is a change.
    const struct {
        Point point;
        bool moves;
    } cases[] = {{{0.5004, 0.5}, false}, {{0.5, 0.4996}, false}, {{0.501, 0.5}, true}, {{0.5, 0.49}, true}};
    for (const auto& c : cases) {
        FakeDocument doc;
        doc.grid.gridOn = true;
        doc.grid.grid = 10;
        // The centre of these bounds is (23, 27), off the grid on both axes, so a reference that
        // counts as changed is sure to cause a move.
        const Ref<SnapGraphic> graphic = snapGraphicWithBounds({{13, 17}, {20, 20}});
        graphic->setGraphicDocument(&doc);
        graphic->setGridRef(referenceAt(kGridRefUserDefined, {0.5, 0.5}));
        graphic->applyGridRef(referenceAt(kGridRefUserDefined, c.point));
        EXPECT_EQ(doc.controller.view.moves.size(), c.moves ? 1u : 0u)
            << "(" << c.point.x << ", " << c.point.y << ")";
    }
}
