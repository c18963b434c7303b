// The tape's search across the inspected graphics on a mouse move: the first two answers, a nearer later
// answer, and the crossing of two paths under the cursor.

#include "tools/VLDTapeView.h"

#include "model/GraphicFakes.h"
#include "shapes/TapeSearch.h"
#include "shapes/VLDBezier.h"

#include "foundation/VLDAffineTrans.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>

using platform::Point;
using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

Ref<platform::BezierPath> linePath(Point a, Point b) {
    Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->appendPoints({a, b});
    return outline;
}

Ref<VLDBezier> straightLine(Point a, Point b) {
    Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(linePath(a, b));
    return path;
}

// Points are compared within 1e-6 because feet and crossings come out of floating-point
// arithmetic, while the state must match exactly. The text in what is added to a failure, so one
// of several calls in a test can be told apart.
void expectTapeSnap(const TapeSnap& snap, Point point, std::int32_t state, const char* what) {
    EXPECT_NEAR(snap.point.x, point.x, 1e-6) << what;
    EXPECT_NEAR(snap.point.y, point.y, 1e-6) << what;
    EXPECT_EQ(snap.state, state) << what;
}

} // namespace

TEST(TapeSnappingTest, NoGraphicsLeaveThePointFree) {
    // With nothing to search, the mouse point comes back as given, together with a default mark
    // record.
    const TapeSnap snap = checkTapePoints({5, 7}, 8, 0, {});
    expectTapeSnap(snap, {5, 7}, VLTapeCursorFree, "nothing inspected");
    EXPECT_EQ(snap.markInfo, VLDGraphic::TapeMarkInfo{});
}

// The falling line is x = y and the rising one x + y = 100, so they meet at (50, 50). From p =
// (52, 51) the feet are (51.5, 51.5), about 0.7 away, and (50.5, 49.5), about 2.1 away; the
// crossing is about 2.2 away. The crossing is therefore expected although both feet are nearer, as
// long as it lies within the radius of 8.
TEST(TapeSnappingTest, TwoCrossingPathsSnapToTheirCrossing) {
    const Ref<VLDGraphic> rising = straightLine({0, 100}, {100, 0});
    const Ref<VLDGraphic> falling = straightLine({0, 0}, {100, 100});
    const Point p{52, 51};

    // The same p with a single graphic shows that the crossing needs two. Equal x and y prove that
    // the answer still lies on the diagonal.
    const TapeSnap alone = checkTapePoints(p, 8, 0, {falling});
    EXPECT_NE(alone.point, (Point{50, 50})) << "one graphic: no crossing, the foot on it";
    EXPECT_TRUE(onPathTapeCursorState(alone.state));
    EXPECT_NEAR(alone.point.x, alone.point.y, 1e-9);

    const TapeSnap both = checkTapePoints(p, 8, 0, {falling, rising});
    expectTapeSnap(both, {50, 50}, VLTapeCursorSnapPoint, "two crossing paths");
    EXPECT_EQ(both.markInfo, VLDGraphic::TapeMarkInfo{}) << "the crossing has a zero record";

    // From (30, 30.5) the crossing is about 27.9 away, well beyond 8, so the answer must be some
    // other point.
    const TapeSnap far = checkTapePoints({30, 30.5}, 8, 0, {falling, rising});
    EXPECT_NE(far.point, (Point{50, 50})) << "a crossing beyond the radius is not taken";
}

TEST(TapeSnappingTest, LaterGraphicsAreProbedAtTheMousePoint) {
    const Point p{0, 0};
    const Ref<VLDGraphic> first = straightLine({-50, 3}, {50, 3});        // (0, 3), 3 away: slot 0
    const Ref<VLDGraphic> second = straightLine({-50, -3.5}, {50, -3.5}); // (0, -3.5): slot 1
    const Ref<VLDGraphic> nearer = straightLine({1.5, -50}, {1.5, 50}); // (1.5, 0), 1.5 away: replaces slot 0
    // Probed at p it gives (0, -1), nearer still; probed at the previous answer (1.5, 0) it would give
    // (1.5, -1), which lies farther from p than (1.5, 0) and would be passed over.
    const Ref<VLDGraphic> nearest = straightLine({-50, -1}, {50, -1});

    // The distances are 3, 3.5 and 1.5, all within the radius of 4. The third graphic has to
    // displace an answer already held, so the search cannot stop once it has two.
    expectTapeSnap(checkTapePoints(p, 4, 0, {first, second, nearer}), {1.5, 0}, VLTapeCursorVerticalEdge,
                   "three graphics: the nearer third replaces the first answer");
    // The fourth line tells the two ways of probing apart: (0, -1) is 1 from p and wins, while
    // (1.5, -1) is about 1.8 from p and would lose to 1.5.
    expectTapeSnap(checkTapePoints(p, 4, 0, {first, second, nearer, nearest}), {0, -1},
                   VLTapeCursorHorizontalEdge, "each later graphic is asked at p");
    // These two lines are parallel, so no crossing can come into play and distance alone decides:
    // 3 against 3.5.
    expectTapeSnap(checkTapePoints(p, 4, 0, {first, second}), {0, 3}, VLTapeCursorHorizontalEdge,
                   "of the two answers the strictly nearer");
}

TEST(TapeSnappingTest, APathEditedAfterASearchIsFoundAtItsNewPlace) {
    // The line lies along y = 0 until the edit brings it through p; the first search, before the edit,
    // leaves whatever the search keeps of the line as it was.
    const Point p{50, 40};
    const auto translated = [](double dx, double dy) {
        return VLDAffineTrans(platform::AffineTransform::translation(dx, dy));
    };
    const struct {
        const char* edit;
        std::function<void(VLDBezier&)> apply;
    } cases[] = {
        {"a vertex moved",
         [](VLDBezier& line) {
             // The line now runs from (0, 0) to (100, 80), a slope of 0.8, and so passes through
             // (50, 40).
             line.movePointAtIndex(1, Point{100, 80});
         }},
        {"moved as the view moves a selection",
         [](VLDBezier& line) {
             line.makeBoundsValid();
             line.moveBy({0, 40});
             line.didMoveWithVector({0, 40});
         }},
        {"transformed", [&](VLDBezier& line) { line.transformGraphic(translated(0, 40)); }},
        {"path replaced",
         [](VLDBezier& line) {
             line.setBezPath(linePath({0, 40}, {100, 40}));
         }},
        {"path changed in place, then told",
         [](VLDBezier& line) {
             // The transform acts on the outline itself and not through the line, so didChange is
             // what tells the line that its shape is different.
             line.bezPath()->transformUsing(platform::AffineTransform::translation(0, 40));
             line.didChange();
         }},
    };
    // A new document and line for each case keep one edit from affecting the next. The line is
    // given the document's address, so doc is declared first and is destroyed last.
    for (const auto& test : cases) {
        FakeDocument doc;
        const Ref<VLDBezier> line = straightLine({0, 0}, {100, 0});
        line->setGraphicDocument(&doc);
        const Graphics inspected{line};
        // Before the edit p is 40 from the line and finds nothing, while (50, 3) is 3 away and
        // snaps. Both searches must run before the edit, or nothing would have been kept that
        // could go stale.
        ASSERT_EQ(checkTapePoints(p, 8, 0, inspected).state, VLTapeCursorFree) << test.edit;
        ASSERT_NE(checkTapePoints({50, 3}, 8, 0, inspected).state, VLTapeCursorFree) << test.edit;

        test.apply(*line);
        const TapeSnap moved = checkTapePoints(p, 8, 0, inspected);
        // The exact state is left open because the edits end in different lines, one sloping and
        // the others level. The last check rules out an answer from the old place, which is now
        // more than 28 from any of the edited lines.
        EXPECT_NE(moved.state, VLTapeCursorFree) << test.edit;
        EXPECT_LT(platform::length(moved.point - p), 1e-6) << test.edit;
        EXPECT_EQ(checkTapePoints({50, 3}, 8, 0, inspected).state, VLTapeCursorFree) << test.edit;
    }
}

TEST(TapeSnappingTest, UndoingAnEditTakesTheSearchBackToTheOldPlace) {
    FakeDocument doc;
    const Ref<VLDBezier> line = straightLine({0, 0}, {100, 0});
    line->setGraphicDocument(&doc);
    const Graphics inspected{line};
    ASSERT_EQ(checkTapePoints({50, 40}, 8, 0, inspected).state, VLTapeCursorFree);
    // The arguments are the new place, the vertex index and the place it leaves. The result is the
    // sloping line through (50, 40), and the edit is recorded with the document's undo manager,
    // which the undo below relies on.
    line->swapPoint({100, 80}, 1, {100, 0});
    ASSERT_NE(checkTapePoints({50, 40}, 8, 0, inspected).state, VLTapeCursorFree);

    // The searches above have already seen the edited line, so undo has to renew what the search
    // keeps just as an edit does. Both places are checked: the new one must be free again and the
    // old one must snap.
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(checkTapePoints({50, 40}, 8, 0, inspected).state, VLTapeCursorFree);
    EXPECT_NE(checkTapePoints({50, 3}, 8, 0, inspected).state, VLTapeCursorFree);

    // Redo is the same test in the other direction, after searches that saw the restored line.
    ASSERT_TRUE(doc.undo->redo());
    EXPECT_NE(checkTapePoints({50, 40}, 8, 0, inspected).state, VLTapeCursorFree);
}
