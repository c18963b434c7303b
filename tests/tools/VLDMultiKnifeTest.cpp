// The knife family's lines on a drawing view: the bounds pre-test, the crossing searches of the plain
// knife and the multi-knife, the cut marks' refinement, vertex test and merging, and the insert picker.

#include "document/LayerShape.h"
#include "tools/KnifeFixture.h"

#include "foundation/VLDColorModification.h"
#include "geometry/VLDIntersect.h"
#include "tools/VLDCutMark.h"
#include "tools/VLDInsertPicker.h"
#include "tools/VLDKnife.h"
#include "tools/VLDMultiKnife.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Point;
using platform::Ref;

namespace {

// The fake window's half handle is 2 units: the knife's snap distance is 5.
class KnifeLineTest : public KnifeFixture {
public:
    template <class Knife> Ref<Knife> knifeFrom(Point start, Point end, platform::ModifierFlags flags = 0) {
        Ref<Knife> knife = platform::make<Knife>(start, view.get());
        knife->movePointAtIndex(1, end);
        knife->runIntersectCheckWithFlags(flags);
        return knife;
    }
};

// A mark at parameter u of the first, straight segment of graphic.
Ref<VLDCutMark> markOnFirstSegment(const Ref<VLDBezier>& graphic, double u) {
    Ref<VLDCutMark> made = platform::make<VLDCutMark>();
    made->setGraphicToCut(graphic);
    made->setCutSegment(0);
    made->setUCut(u);
    const Ref<platform::BezierPath> path = graphic->bezPath();
    made->setCutPoint(path->elementEndPoint(0) + (path->elementEndPoint(1) - path->elementEndPoint(0)) * u);
    return made;
}

} // namespace

TEST_F(KnifeLineTest, TheBoundsPreTestSparesLinesThatPassTheGraphicBy) {
    const Ref<VLDBezier> square = addPath(kKnifeSquare, true);
    struct Case {
        const char* name;
        Point start, end;
        bool mayCross;
    };
    const Case cases[] = {
        {"wholly left", {0, 0}, {50, 300}, false},
        {"wholly above", {0, 20}, {300, 40}, false},
        {"straight across top to bottom", {150, 0}, {150, 300}, true},
        {"straight across left to right", {0, 150}, {300, 150}, true},
        {"one end inside", {150, 150}, {400, 400}, true},
        {"diagonal past the corner", {0, 150}, {150, 0}, false},
        {"diagonal through", {50, 100}, {250, 200}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VLDKnife knife(c.start, view.get());
        knife.movePointAtIndex(1, c.end);
        EXPECT_EQ(knife.intersectsBoundsOfGraphic(*square), c.mayCross);
    }
    EXPECT_EQ(VLDKnife::ticTacForPoint({150, 150}, platform::makeRect(100, 100, 100, 100)), 5);
    EXPECT_EQ(VLDKnife::ticTacForPoint({200, 200}, platform::makeRect(100, 100, 100, 100)), 5)
        << "edges are inside";
    EXPECT_EQ(VLDKnife::ticTacForPoint({50, 250}, platform::makeRect(100, 100, 100, 100)), 7);
}

TEST_F(KnifeLineTest, ThePlainKnifeCutsTheFirstTestedGraphicAtItsLowestCrossedSegment) {
    const Ref<VLDBezier> near = addPath({{0, 120}, {300, 120}});
    const Ref<VLDBezier> far = addPath({{0, 180}, {300, 180}, {300, 190}, {0, 190}});
    // The far path is selected first: it is tested first and wins though the line meets the other first.
    view->selectGraphic(far);
    view->selectGraphic(near);
    const Ref<VLDKnife> knife = knifeFrom<VLDKnife>({150, 100}, {150, 200});
    EXPECT_EQ(knife->graphicToCut(), far.get());
    EXPECT_EQ(knife->cutSegment(), 0) << "segments 0 and 2 are crossed";
    expectNear(knife->cutPoint(), {150, 180}, 1e-6, "cut point");

    // A check that finds nothing clears the graphic only.
    knife->movePointAtIndex(1, {150, 101});
    knife->runIntersectCheckWithFlags(0);
    EXPECT_FALSE(knife->haveCutPoint());
    expectNear(knife->cutPoint(), {150, 180}, 1e-6, "kept cut point");
}

TEST_F(KnifeLineTest, ShiftMovesTheCutToTheNearestEvenPlaceButKeepsTheParameter) {
    addPath({{0, 100}, {100, 100}});
    const Ref<VLDKnife> knife = knifeFrom<VLDKnife>({40, 50}, {40, 150}, platform::kShiftKeyFlag);
    ASSERT_TRUE(knife->haveCutPoint());
    expectNear(knife->cutPoint(), {100.0 / 3, 100}, 1e-6, "the 1/3 point");
    EXPECT_NEAR(knife->uCut(), 0.4, 1e-3);
}

TEST_F(KnifeLineTest, TheVertexTestTakesTheLowestVertexWithinReach) {
    // Vertex 1 lies 4 units from the crossing, vertex 2 two units: both within the reach of 5.
    addPath({{0, 100}, {96, 100}, {102, 100}, {102, 200}});
    const Ref<VLDKnife> knife = knifeFrom<VLDKnife>({100, 50}, {100, 150});
    ASSERT_TRUE(knife->haveCutPoint());
    knife->checkForCutVertex();
    EXPECT_EQ(knife->cutVertex(), 1);
    expectNear(knife->cutPoint(), {96, 100}, 1e-9, "moved onto the vertex");
    EXPECT_TRUE(knife->knifeCut().haveCutVertex);
}

TEST_F(KnifeLineTest, TheMultiKnifeMarksEveryCrossingInTestAndSegmentOrder) {
    const Ref<VLDBezier> square = addPath(kKnifeSquare, true);
    const Ref<VLDBezier> line = addPath({{0, 250}, {300, 250}});
    view->selectGraphic(line);
    const Ref<VLDMultiKnife> knife = knifeFrom<VLDMultiKnife>({150, 50}, {150, 300});
    const VLDMultiKnife::CutMarks& marks = knife->cutMarks();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0]->graphicToCut(), line.get()) << "the selected graphic is tested first";
    EXPECT_EQ(marks[1]->graphicToCut(), square.get());
    EXPECT_EQ(marks[2]->graphicToCut(), square.get());
    EXPECT_LT(marks[1]->cutSegment(), marks[2]->cutSegment());
    EXPECT_TRUE(knife->haveCutPoint());
    EXPECT_FALSE(knife->haveCutVertex());

    // Loading a mark; an index past the marks clears the focus and leaves the cut alone.
    knife->prepForCutMark(1);
    EXPECT_EQ(knife->graphicToCut(), square.get());
    EXPECT_EQ(knife->focusCutMark(), 1u);
    knife->prepForCutMark(3);
    EXPECT_EQ(knife->focusCutMark(), platform::kNotFound);
    EXPECT_EQ(knife->graphicToCut(), square.get());
    EXPECT_EQ(knife->cutSegment(), marks[1]->cutSegment());
}

TEST_F(KnifeLineTest, MarksOfTwoGraphicsThatMeetMoveOntoTheirCrossing) {
    addPath({{0, 100}, {200, 100}});
    struct Case {
        const char* name;
        double otherX; // where the vertical path stands
        platform::ModifierFlags flags;
        bool refined;
    };
    const Case cases[] = {
        // The knife (slope 0.2) meets the horizontal path at x 105 and the vertical one 2 units away.
        {"within the snap distance", 103, 0, true},
        {"beyond it", 111, 0, false},
        {"with Command", 103, platform::kCommandKeyFlag, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDBezier> vertical = addPath({{c.otherX, 0}, {c.otherX, 200}});
        const Ref<VLDMultiKnife> knife = knifeFrom<VLDMultiKnife>({80, 95}, {130, 105}, c.flags);
        ASSERT_EQ(knife->cutMarks().size(), 2u);
        const Point before = knife->cutMarks()[0]->cutPoint();
        knife->checkForCutVertex();
        const VLDCutMark& first = *knife->cutMarks()[0];
        const VLDCutMark& second = *knife->cutMarks()[1];
        if (c.refined) {
            expectNear(first.cutPoint(), {c.otherX, 100}, 1e-3, "first mark");
            expectNear(second.cutPoint(), {c.otherX, 100}, 1e-3, "second mark");
            EXPECT_TRUE(first.intersectMark() || second.intersectMark());
        } else {
            EXPECT_EQ(first.cutPoint(), before);
            EXPECT_FALSE(first.intersectMark() || second.intersectMark());
        }
        document->removeGraphic(vertical);
    }
}

TEST_F(KnifeLineTest, CutMarksRefineVertexTestAndMergeOnTheirOwnTerms) {
    const Ref<VLDBezier> horizontal = addPath({{0, 100}, {200, 100}});
    const Ref<VLDBezier> vertical = addPath({{100, 0}, {100, 200}});
    const Ref<VLDBezier> parallel = addPath({{0, 110}, {200, 110}});
    // Crossing straight segments: both marks move onto the crossing; only the first is marked.
    Ref<VLDCutMark> a = markOnFirstSegment(horizontal, 0.45), b = markOnFirstSegment(vertical, 0.55);
    a->intersectWithCutMark(*b);
    expectNear(a->cutPoint(), {100, 100}, 1e-6, "first");
    expectNear(b->cutPoint(), {100, 100}, 1e-6, "second");
    EXPECT_TRUE(a->intersectMark());
    EXPECT_FALSE(b->intersectMark());
    // Parallel segments: nothing changes.
    Ref<VLDCutMark> c = markOnFirstSegment(horizontal, 0.3), d = markOnFirstSegment(parallel, 0.3);
    c->intersectWithCutMark(*d);
    EXPECT_EQ(c->uCut(), 0.3);
    EXPECT_FALSE(c->intersectMark());

    // The vertex test reaches 1.2 units at any zoom, to vertices the path may lose: a lone segment keeps
    // both its ends.
    const Ref<VLDBezier> corner = addPath({{0, 300}, {200, 300}, {200, 400}});
    struct VertexCase {
        const char* name;
        Ref<VLDBezier> graphic;
        double distance;
        std::int64_t vertex;
    };
    const VertexCase vertexCases[] = {
        {"within reach", corner, 1.1, 1},
        {"out of reach", corner, 1.3, -1},
        {"end of a lone segment", horizontal, 1.1, -1},
    };
    for (const VertexCase& v : vertexCases) {
        SCOPED_TRACE(v.name);
        Ref<VLDCutMark> near = markOnFirstSegment(v.graphic, 1 - v.distance / 200);
        near->checkForCutVertex();
        EXPECT_EQ(near->cutVertex(), v.vertex);
    }

    // Only a mark waiting for a recut takes another over; its copy waits no longer.
    Ref<VLDCutMark> waiting = markOnFirstSegment(horizontal, 0.5),
                    offered = markOnFirstSegment(vertical, 0.5);
    EXPECT_FALSE(waiting->mergeWithCutMark(*offered, 1000));
    waiting->setNeedsRecut(true);
    EXPECT_FALSE(waiting->copy()->needsRecut());
    EXPECT_TRUE(waiting->mergeWithCutMark(*offered, 1000));
    EXPECT_EQ(waiting->graphicToCut(), vertical.get());
    EXPECT_FALSE(waiting->needsRecut());

    VLDMultiKnife empty({0, 0}, view.get());
    EXPECT_FALSE(empty.mergeNewCutMarks({offered}, 1000)) << "a knife without marks merges nothing";
}

TEST_F(KnifeLineTest, TheInsertPickerReadsItsInsertionFromTheFocusMark) {
    addPath({{0, 100}, {200, 100}, {200, 300}});
    const Ref<VLDInsertPicker> picker = platform::make<VLDInsertPicker>(Point{150, 50}, view.get());
    EXPECT_EQ(picker->insertPoint(), Point{});
    EXPECT_EQ(picker->insertSegment(), 0);
    picker->movePointAtIndex(1, {250, 250});
    picker->runIntersectCheckWithFlags(0);
    ASSERT_EQ(picker->cutMarks().size(), 2u);
    picker->prepForCutMark(1);
    EXPECT_EQ(picker->insertSegment(), 1);
    expectNear(picker->insertPoint(), {200, 150}, 1e-6, "second crossing");
    // The picker's own mark is a square of 4 half handles.
    EXPECT_EQ(platform::width(picker->cutMarkRect()), 8);
    EXPECT_EQ(platform::height(picker->cutMarkRect()), 8);
}

namespace {

// A path graphic whose drawing bounds are what the test says, whatever its path.
class BoundedPath : public VLDBezier {
public:
    platform::Rect drawingBounds() const override { return bounds; }
    platform::Rect bounds;
};

// A graphic with an outline that is not a path graphic.
class OutlinedShape : public LayerShape {
public:
    Ref<platform::BezierPath> bezPath() const override {
        Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->appendPoints(points);
        return path;
    }
    std::vector<Point> points;
};

// The seven even-cut places of a straight segment.
std::vector<Point> evenCuts(Point from, Point to) {
    std::vector<Point> places;
    for (double u : {0.0, 1.0 / 4, 1.0 / 3, 1.0 / 2, 2.0 / 3, 3.0 / 4, 1.0})
        places.push_back(from + (to - from) * u);
    return places;
}

} // namespace

TEST_F(KnifeLineTest, ANewLineIsWideBelowSixHundredPerCentAndHalfAHandleOnceDrawn) {
    window().controller.halfHandleWidth = 3;
    struct Case {
        const char* name;
        bool picker;
        double zoom;
        double width;
    };
    const Case cases[] = {
        {"knife at 599", false, 599, 2.0},
        {"knife at 600", false, 600, 1.0},
        {"picker at 599", true, 599, 2.0},
        {"picker at 600", true, 600, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document->setZoomPercent(c.zoom);
        const Ref<VLDKnife> knife = c.picker
                                        ? Ref<VLDKnife>(platform::make<VLDInsertPicker>(Point{}, view.get()))
                                        : Ref<VLDKnife>(platform::make<VLDMultiKnife>(Point{}, view.get()));
        EXPECT_DOUBLE_EQ(knife->lineWidth(), c.width);
        const platform::Color& color = *knife->lineColor();
        EXPECT_DOUBLE_EQ(color.greenComponent(), c.picker ? 0.78125 : 0.1171875);
        EXPECT_DOUBLE_EQ(color.alphaComponent(), c.picker ? 0.8 : 0.9);
        KnifeCanvas canvas(20);
        knife->movePointAtIndex(1, {10, 10});
        knife->drawWithRect(*canvas.context, platform::makeRect(0, 0, 20, 20),
                            VLDColorModification::noColorMod());
        EXPECT_DOUBLE_EQ(knife->lineWidth(), 3) << "half a handle once drawn";
    }
}

TEST_F(KnifeLineTest, GraphicsWithoutExtentOrWithoutAPathGraphicAreNeverCutOrVertexCut) {
    // A path across the knife whose drawing bounds say it has no extent is never cut.
    struct Case {
        const char* name;
        platform::Size extent;
        std::size_t marks;
    };
    const Case cases[] = {
        {"no extent either way", {1e-6, 1e-6}, 0},
        {"a little height", {1e-6, 2e-6}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<BoundedPath> path = platform::make<BoundedPath>();
        Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints({{100, 150}, {200, 150}});
        path->setBezPath(outline);
        path->bounds = {{150, 150}, c.extent};
        VLDMultiKnife multi({150, 50}, view.get());
        multi.setGraphicsForKnife({path});
        multi.movePointAtIndex(1, {150, 250});
        multi.runIntersectCheckWithFlags(0);
        EXPECT_EQ(multi.cutMarks().size(), c.marks);
        VLDKnife plain({150, 50}, view.get());
        plain.setGraphicsForKnife({path});
        plain.movePointAtIndex(1, {150, 250});
        plain.runIntersectCheckWithFlags(0);
        EXPECT_EQ(plain.haveCutPoint(), c.marks == 1);
    }

    // A crossing 1 unit from a corner: a path graphic's cut moves onto it, another graphic's never.
    const Ref<OutlinedShape> shape = platform::make<OutlinedShape>();
    shape->points = {{0, 100}, {100, 100}, {100, 200}};
    shape->shape = platform::makeRect(0, 100, 100, 100);
    const Ref<VLDBezier> path = addPath({{0, 300}, {100, 300}, {100, 400}});
    for (const Ref<VLDGraphic>& graphic : {Ref<VLDGraphic>(shape), Ref<VLDGraphic>(path)}) {
        const bool isPath = graphic.get() == path.get();
        SCOPED_TRACE(isPath ? "path graphic" : "other graphic");
        const double y = platform::minY(graphic->bezPath()->bounds());
        VLDKnife plain({99, y - 50}, view.get());
        plain.setGraphicsForKnife({graphic});
        plain.movePointAtIndex(1, {99, y + 50});
        plain.runIntersectCheckWithFlags(0);
        ASSERT_TRUE(plain.haveCutPoint());
        plain.checkForCutVertex();
        EXPECT_EQ(plain.haveCutVertex(), isPath);
        VLDMultiKnife multi({99, y - 50}, view.get());
        multi.setGraphicsForKnife({graphic});
        multi.movePointAtIndex(1, {99, y + 50});
        multi.runIntersectCheckWithFlags(0);
        ASSERT_EQ(multi.cutMarks().size(), 1u);
        multi.cutMarks()[0]->checkForCutVertex();
        EXPECT_EQ(multi.cutMarks()[0]->cutVertex() != -1, isPath);
    }
}

TEST_F(KnifeLineTest, RefinementStopsAtMeetingMarksAtSegmentEndsAndWithinOneGraphic) {
    const Ref<VLDBezier> horizontal = addPath({{0, 100}, {200, 100}});
    // Already 0.0004 apart: the first becomes an intersection mark at once and neither moves.
    const Ref<VLDBezier> vertical = addPath({{100, 0}, {100, 200}});
    const Ref<VLDCutMark> a = markOnFirstSegment(horizontal, 0.5), b = markOnFirstSegment(vertical, 0.500002);
    const Point aBefore = a->cutPoint(), bBefore = b->cutPoint();
    a->intersectWithCutMark(*b);
    EXPECT_TRUE(a->intersectMark());
    EXPECT_FALSE(b->intersectMark());
    EXPECT_EQ(a->cutPoint(), aBefore);
    EXPECT_EQ(b->cutPoint(), bBefore);

    // A crossing of the two lines beyond the horizontal segment's end: the parameter stops there.
    struct Case {
        const char* name;
        double otherX, u, stop;
    };
    const Case cases[] = {{"past the end", 250, 0.9, 1}, {"before the start", -50, 0.1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDCutMark> first = markOnFirstSegment(horizontal, c.u);
        const Ref<VLDCutMark> second = markOnFirstSegment(addPath({{c.otherX, 0}, {c.otherX, 200}}), 0.5);
        first->intersectWithCutMark(*second);
        EXPECT_EQ(first->uCut(), c.stop);
        EXPECT_EQ(first->cutPoint(), (Point{200 * c.stop, 100}));
        EXPECT_FALSE(first->intersectMark());
    }

    // Two marks 3 units apart on the arms of one V, whose lines meet at its tip, and a mark of another
    // graphic far off: the V's marks stay where the knife crossed.
    addPath({{100, 200}, {103, 300}, {106, 200}});
    addPath({{300, 220}, {300, 290}});
    const Ref<VLDMultiKnife> knife = knifeFrom<VLDMultiKnife>({50, 250}, {350, 250});
    ASSERT_EQ(knife->cutMarks().size(), 3u);
    std::vector<Point> before;
    for (const Ref<VLDCutMark>& mark : knife->cutMarks())
        before.push_back(mark->cutPoint());
    knife->checkForCutVertex();
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(knife->cutMarks()[i]->cutPoint(), before[i]) << "mark " << i;
        EXPECT_FALSE(knife->cutMarks()[i]->intersectMark()) << "mark " << i;
    }
}

TEST_F(KnifeLineTest, OptionKeepsMarksOffVerticesAndShiftPutsEveryMarkOnAnEvenCut) {
    // Each path has a corner 1 unit from where the knife (x = 99) crosses it.
    addPath({{0, 100}, {100, 100}, {100, 150}});
    addPath({{0, 200}, {100, 200}, {100, 250}});
    for (const platform::ModifierFlags flags : {platform::ModifierFlags{0}, platform::kOptionKeyFlag}) {
        SCOPED_TRACE(flags ? "Option" : "no key");
        const Ref<VLDMultiKnife> knife = knifeFrom<VLDMultiKnife>({99, 50}, {99, 300}, flags);
        ASSERT_EQ(knife->cutMarks().size(), 2u);
        KnifeCanvas canvas(20);
        knife->drawWithRect(*canvas.context, platform::makeRect(0, 0, 20, 20),
                            VLDColorModification::noColorMod());
        for (const Ref<VLDCutMark>& mark : knife->cutMarks())
            EXPECT_EQ(mark->cutVertex() != -1, flags == 0);
        EXPECT_EQ(knife->haveCutVertex(), flags == 0);
    }

    // Shift: each mark on the nearest of its segment's seven even places.
    const Ref<VLDMultiKnife> even = knifeFrom<VLDMultiKnife>({40, 50}, {40, 300}, platform::kShiftKeyFlag);
    ASSERT_EQ(even->cutMarks().size(), 2u);
    const Point expected[] = {{100.0 / 3, 100}, {100.0 / 3, 200}};
    for (std::size_t i = 0; i < 2; ++i) {
        const VLDCutMark& mark = *even->cutMarks()[i];
        const Ref<platform::BezierPath> path = mark.graphicToCut()->bezPath();
        const std::vector<Point> places =
            evenCuts(path->elementEndPoint(mark.cutSegment()), path->elementEndPoint(mark.cutSegment() + 1));
        EXPECT_TRUE(
            std::any_of(places.begin(), places.end(),
                        [&mark](Point place) { return platform::length(place - mark.cutPoint()) < 1e-9; }))
            << "mark " << i;
        expectNear(mark.cutPoint(), expected[i], 1e-9, "nearest even place");
        EXPECT_NEAR(mark.uCut(), 0.4, 1e-9) << "the parameter stays the crossing's";
    }
}
