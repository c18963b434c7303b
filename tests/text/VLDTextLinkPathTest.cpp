/*
 * Checks the geometry of a text link: which way it leaves its host, how its route bends round the
 * host, how it approaches its destination, and which area must be redrawn on selection. The
 * routing tests set a host, prepare the first point at the host's out-link knob, then build or
 * supply a path and compare its vertices exactly. The last test links two areas and watches the
 * link's selected bounds as their selection changes.
 */
#include "text/VLDTextLinkPath.h"

#include "platform/BezierPath.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaHandles.h"

#include "model/GraphicFakes.h"
#include "model/GraphicTagFake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using platform::makeRect;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Passed to the links and reused in the expected values, so the tolerances and margins below scale
// with it.
constexpr double kHalfHandle = 2;
constexpr double pi = std::numbers::pi;

// Flattens a path to its elements' end points, in order. Control points of curves would be
// dropped, so this describes straight-line routes fully.
std::vector<Point> pointsOf(const platform::BezierPath& path) {
    std::vector<Point> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.push_back(path.elementEndPoint(i));
    return points;
}

} // namespace

// The angle snaps to a quarter turn, with 45 degrees still in the sector of 0. An inward link gets
// the opposite direction, wrapped into one turn: 300 snaps to 270, and adding 180 gives 450, which
// is 90.
TEST(TextLinkPath, TheExitDirectionIsTheQuarterTurnOfTheHostsSector) {
    struct Case {
        double degrees;
        bool out;
        double expected;
    };
    const Case cases[] = {
        {0, true, 0},         {44, true, 0},   {45, true, 0},
        {100, true, pi / 2},  {180, true, pi}, {300, true, 3 * pi / 2},
        {350, true, 0},       {0, false, pi},  {100, false, 3 * pi / 2},
        {300, false, pi / 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VLDTextLinkPath::exitDirection(c.degrees * pi / 180, c.out), c.expected, 1e-12)
            << c.degrees << (c.out ? " out" : " in");
}

TEST(TextLinkPath, TheRouteGoesRoundTheHostsGrownBoxAlongItsNearerSide) {
    const Ref<VLDTextArea> host = platform::make<VLDTextArea>();
    host->setHiddenBounds(makeRect(100, 100, 120, 30));
    const Ref<VLDTextLinkPath> link = platform::make<VLDTextLinkPath>();
    link->setHostTextArea(host.get(), kHalfHandle);
    const Point out = host->rotatedPointForKnob(VLDTextAreaHandles::kKnobOutLink);
    link->prepareFirstPoint(out);
    // The expected routes below hold only for an outgoing link, so the test stops here otherwise.
    ASSERT_TRUE(link->linkingOut());
    // A negative inset grows the box, here by 4 * 2 = 8 on each side.
    const Rect r = platform::insetRect(host->selectedBounds(), -4 * kHalfHandle, -4 * kHalfHandle);
    const double rx = r.origin.x, ry = r.origin.y, maxX = rx + r.size.width, maxY = ry + r.size.height;
    const Point f = link->firstPoint();
    // Leaves to the right, level with the press, onto the grown box's right edge.
    EXPECT_EQ(f, (Point{maxX, out.y}));

    struct Case {
        const char* what;
        Point end;
        // Corners between the first point and the end; an empty list means a straight run between
        // them.
        std::vector<Point> bends;
    };
    const Case cases[] = {
        {"beyond the right side", {maxX + 50, 300}, {{f.x, 300}}},
        {"below", {150, maxY + 40}, {{f.x, maxY}, {150, maxY}}},
        {"above", {150, ry - 40}, {{f.x, ry}, {150, ry}}},
        {"beside the box, within its span", {150, ry + 5}, {}},
        {"beyond the left side, upper half", {rx - 30, ry + 2}, {{f.x, ry}, {rx, ry}, {rx, ry + 2}}},
    };
    // Wide enough that no end point in the table is clamped.
    const Rect allowed = makeRect(-1000, -1000, 3000, 3000);
    for (const Case& c : cases) {
        // The same link serves each case, so every call has to rebuild the route and not extend
        // the last one.
        link->createWithPoint(c.end, allowed);
        std::vector<Point> expected{out, f};
        expected.insert(expected.end(), c.bends.begin(), c.bends.end());
        expected.push_back(c.end);
        EXPECT_EQ(pointsOf(*link->bezPath()), expected) << c.what;
    }

    // A drag point outside the allowed bounds is clamped to them, coordinate by coordinate.
    link->createWithPoint({-500, 9000}, VLDTextLinkPath::allowedDropBounds(makeRect(0, 0, 400, 300)));
    // The x of -500 rises to the lower limit 12 and the y of 9000 drops to the upper limit 263,
    // each independently of the other.
    EXPECT_EQ(link->endPoint(), (Point{12, 263}));
}

// With a half handle of 2, a last point at y 202 after a corner at y 200 still counts as level and
// the path stays as it was. At y 260 the corner at x 250 is replaced by two at x 292, 8 left of
// the destination's left edge, so the final leg enters level.
TEST(TextLinkPath, TheApproachBendsOnlyALastLegThatIsNotLevel) {
    const Ref<VLDTextArea> host = platform::make<VLDTextArea>();
    host->setHiddenBounds(makeRect(100, 100, 120, 30));
    const Rect destination = makeRect(300, 200, 100, 40);
    struct Case {
        const char* what;
        Point last;
        std::vector<Point> expected; // after the two points the route starts with
    };
    const Case cases[] = {
        {"within hw of level", {330, 200 + kHalfHandle}, {{330, 200 + kHalfHandle}}},
        {"level", {330, 200}, {{330, 200}}},
        {"below the leg before", {330, 260}, {{292, 200}, {292, 260}, {330, 260}}},
    };
    for (const Case& c : cases) {
        const Ref<VLDTextLinkPath> link = platform::make<VLDTextLinkPath>();
        link->setHostTextArea(host.get(), kHalfHandle);
        link->prepareFirstPoint(host->rotatedPointForKnob(VLDTextAreaHandles::kKnobOutLink));
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->appendPoints({{230, 120}, {250, 120}, {250, 200}, c.last});
        // A hand-made route replaces the computed one, so the result depends on the approach step
        // alone.
        link->setBezPath(path);
        link->makeApproachPoint(destination);
        std::vector<Point> expected{{230, 120}, {250, 120}};
        // A single expected point marks an unbent path, which keeps its corner at (250, 200); the
        // bent case lists its own replacement corners.
        if (c.expected.size() == 1)
            expected.push_back({250, 200});
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(pointsOf(*link->bezPath()), expected) << c.what;
    }
}

TEST(TextLinkPath, TheSelectedBoundsCoverEachUnselectedEndsBoxAfterTheSelectionChanges) {
    // The counter lives in the mutable lambda, so each call yields a new tag and name. The tag
    // pointer may be null.
    const GraphicTagFake tags([issued = std::uint32_t{0}](std::uint32_t* tag) mutable {
        ++issued;
        if (tag)
            *tag = 0x7100 + issued;
        return "BOUNDS" + std::to_string(issued);
    });
    // Declared before the areas and the link that are given its address, so it is destroyed after
    // them.
    FakeDocument doc;
    doc.controller.halfHandleWidth = 4;
    std::vector<Ref<VLDTextArea>> areas;
    // The boxes span y 100 to 160 and 400 to 460, so covering one does not imply covering the
    // other.
    for (const Rect& box : {makeRect(100, 100, 160, 60), makeRect(100, 400, 160, 60)}) {
        areas.push_back(platform::make<VLDTextArea>());
        areas.back()->setGraphicDocument(&doc);
        areas.back()->setHiddenBounds(box);
        areas.back()->textChain().setAllowTextLink(true);
    }
    const Ref<VLDTextLinkPath> link = VLDTextLinkPath::linkTextAreas(*areas[0], *areas[1]);
    ASSERT_TRUE(link);
    link->setGraphicDocument(&doc);
    const auto covers = [](const Rect& outer, const Rect& inner) {
        // The union equals the outer box exactly when the inner one adds nothing to it.
        return platform::unionRect(outer, inner) == outer;
    };
    // Worked out while both ends are selected: their boxes are drawn with them, not with the link.
    areas[0]->setSelected(true);
    areas[1]->setSelected(true);
    // The only explicit invalidation in this test: the later checks need the bounds to follow each
    // end's selection without another call.
    link->invalidateBounds();
    EXPECT_FALSE(covers(link->selectedBounds(), areas[0]->hiddenBounds()));
    // Once an end is deselected, selecting the link must redraw that end's whole box.
    areas[0]->setSelected(false);
    EXPECT_TRUE(covers(link->selectedBounds(), areas[0]->hiddenBounds()));
    EXPECT_FALSE(covers(link->selectedBounds(), areas[1]->hiddenBounds()));
    areas[1]->setSelected(false);
    EXPECT_TRUE(covers(link->selectedBounds(), areas[1]->hiddenBounds()));
    link->removeConnections();
}
