/*
 * Runs the edits that change a path's vertices (halving, doubling, inserting, welding, reversing,
 * closing, slicing and dropping) and compares the results as element text. Most tests are tables:
 * a path is parsed from text, put into a graphic of the fixture's document, edited, and the
 * answered graphics are turned back into text. Several also check that the receiver keeps its own
 * path, since those edits answer new graphics. Welding differs, as it changes the array it is
 * given. The document matters where an edit measures closeness in handle widths.
 */
#include "shapes/PathElementText.h"
#include "shapes/PathPieceTagHooks.h"
#include "shapes/VLDBezier.h"

#include "attributes/VLDArrow.h"
#include "model/GraphicFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Ref;

namespace {

// Every test edits path graphics of a document whose window has handles 2 wide on each side.
class PathVertexEditsTest : public ::testing::Test {
protected:
    Ref<VLDBezier> pathGraphic(const std::string& text) {
        const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
        graphic->setBezPath(pathFromText(text));
        // The graphic gets the address of the fixture's document, so it must not be used after the
        // test that made it has ended.
        graphic->setGraphicDocument(&doc);
        return graphic;
    }

    // The element text of each graphic answered, and whether each is a path graphic.
    static std::vector<std::string> texts(const std::vector<Ref<VLDGraphic>>& graphics) {
        std::vector<std::string> found;
        for (const Ref<VLDGraphic>& graphic : graphics) {
            // A null entry also fails the cast and is reported as text, so an unexpected result
            // shows up as a mismatch instead of a crash.
            const auto* bezier = dynamic_cast<const VLDBezier*>(graphic.get());
            found.push_back(bezier ? elementText(*bezier->bezPath()) : "not a path graphic");
        }
        return found;
    }

    FakeDocument doc;
};

struct EditCase {
    const char* name;
    std::string path;
    std::vector<std::string> expected;
};

} // namespace

TEST_F(PathVertexEditsTest, HalvingJoinsSegmentsTwoByTwo) {
    // Each cubic passes through the points one third and two thirds along the stretch it replaces.
    // For 0,0 30,30 60,0 these are (20,20) and (40,20), which give control y (18 * 20 - 9 * 20) /
    // 6 = 30. Three segments make two stretches of one and a half segments each, so the new middle
    // vertex is (45,15), half way along the second segment.
    const EditCase cases[] = {
        {"four straight segments: two cubics ending at vertices 2 and 4",
         "M 0,0 L 30,30 L 60,0 L 90,30 L 120,0",
         {"M 0,0 C 20,30 40,30 60,0 C 80,30 100,30 120,0"}},
        {"a closed square: open, its ends meeting",
         "M 0,0 L 10,0 L 10,10 L 0,10 Z",
         {"M 0,0 C 8.333333,-1.666667 11.666667,1.666667 10,10 C 1.666667,11.666667 -1.666667,8.333333 0,0"}},
        {"a single curved segment: a straight line", "M 0,0 C 0,10 10,10 10,0", {"M 0,0 L 10,0"}},
        {"three segments: two cubics through the mid-points",
         "M 0,0 L 30,30 L 60,0 L 90,30",
         {"M 0,0 C 15,5 30,55 45,15 C 60,-25 75,25 90,30"}},
    };
    for (const EditCase& test : cases) {
        const Ref<VLDBezier> graphic = pathGraphic(test.path);
        const Ref<VLDGraphic> halved = graphic->halveVertices();
        EXPECT_EQ(texts({halved}), test.expected) << test.name;
        EXPECT_EQ(halved->className(), VLDBezier::kClassName) << test.name;
        EXPECT_EQ(halved->graphicDocument(), &doc) << test.name;
        // Halving answers a new graphic and must leave the receiver's path as it was.
        EXPECT_EQ(elementText(*graphic->bezPath()), elementText(*pathFromText(test.path))) << test.name;
    }
    // Two elements make one segment, which has no neighbour to be joined with, so halving is
    // offered from three elements on.
    EXPECT_FALSE(pathGraphic("M 0,0 L 1,1")->acceptsHalveVertices());
    EXPECT_TRUE(pathGraphic("M 0,0 L 1,1 L 2,0")->acceptsHalveVertices());
}

TEST_F(PathVertexEditsTest, DoublingSplitsEverySegmentAtItsMiddle) {
    // In the closed polygon the close itself counts as a segment: it is written out as lines to
    // (0,5) and (0,0), and the close then follows with no length left. The curve's middle comes
    // from repeated halving: (0,5), (5,10), (10,5), then (2.5,7.5), (7.5,7.5), then (5,7.5).
    const EditCase cases[] = {
        {"a closed polygon stays closed",
         "M 0,0 L 10,0 L 10,10 L 0,10 Z",
         {"M 0,0 L 5,0 L 10,0 L 10,5 L 10,10 L 5,10 L 0,10 L 0,5 L 0,0 Z M 0,0"}},
        {"a curve splits by de Casteljau",
         "M 0,0 C 0,10 10,10 10,0",
         {"M 0,0 C 0,5 2.5,7.5 5,7.5 C 7.5,7.5 10,5 10,0"}},
        {"an open polyline", "M 0,0 L 10,0 L 10,10", {"M 0,0 L 5,0 L 10,0 L 10,5 L 10,10"}},
    };
    for (const EditCase& test : cases)
        EXPECT_EQ(texts(pathGraphic(test.path)->doubleVertices()), test.expected) << test.name;
}

TEST_F(PathVertexEditsTest, InsertingAVertexSplitsTheSegmentAtThePicker) {
    struct Case {
        const char* name;
        std::string path;
        PathInsertion picker;
        std::string expected;
    };
    // Segments count from 0, so segment 1 of the triangle runs from (10,0) to (10,10), and 0.4 of
    // the way along it is (10,4). The picker carries both the point and the parameter, and they
    // have to agree.
    const Case cases[] = {
        {"segment 0 of a curve: both halves on the curve",
         "M 0,0 C 0,10 10,10 10,0",
         {0, {5, 7.5}, 0.5},
         "M 0,0 C 0,5 2.5,7.5 5,7.5 C 7.5,7.5 10,5 10,0"},
        {"a line of a closed path",
         "M 0,0 L 10,0 L 10,10 Z",
         {1, {10, 4}, 0.4},
         "M 0,0 L 10,0 L 10,4 L 10,10 Z M 0,0"},
        {"a path of one element is kept", "M 3,3", {0, {5, 5}, 0.5}, "M 3,3"},
    };
    for (const Case& test : cases) {
        const Ref<VLDBezier> graphic = pathGraphic(test.path);
        graphic->addHighlighter({1, true, false, false});
        const std::vector<Ref<VLDGraphic>> inserted = graphic->addVertexWithInsertPicker(test.picker);
        EXPECT_EQ(texts(inserted), std::vector<std::string>{test.expected}) << test.name;
        ASSERT_EQ(inserted.size(), 1u) << test.name;
        // The segment's number is remembered even for the path of one element, where nothing was
        // inserted.
        EXPECT_EQ(static_cast<VLDBezier&>(*inserted[0]).lastTickledVertex(), test.picker.insertSegment)
            << test.name;
    }
}

TEST_F(PathVertexEditsTest, WeldingContinuesTheSecondPathWithTheFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        std::vector<std::string> expected;
    };
    // The first graphic in the array is A and the second B. B's elements come first, A's opening
    // move is left out because B already ends at (100,0), and A's second subpath at (200,0) does
    // not reach the result.
    const Case cases[] = {
        {"A's first subpath goes on from B's end",
         {"M 100,0 L 110,0 C 115,5 120,5 120,0 M 200,0 L 210,0", "M 0,0 L 100,0"},
         {"M 0,0 L 100,0 L 110,0 C 115,5 120,5 120,0"}},
        {"an A of one element gives a copy of B", {"M 5,5", "M 0,0 L 100,0"}, {"M 0,0 L 100,0"}},
        {"three graphics stay as they are",
         {"M 0,0 L 1,0", "M 2,0 L 3,0", "M 4,0 L 5,0"},
         {"M 0,0 L 1,0", "M 2,0 L 3,0", "M 4,0 L 5,0"}},
    };
    for (const Case& test : cases) {
        std::vector<Ref<VLDGraphic>> graphics;
        for (const std::string& path : test.paths)
            graphics.push_back(pathGraphic(path));
        const VLDGraphic* first = graphics.front().get();
        // The array is edited in place: two entries become one, while three are left untouched.
        VLDBezier::weldVLDBeziersInArray(&graphics);
        EXPECT_EQ(texts(graphics), test.expected) << test.name;
        if (test.paths.size() == 2) {
            // Even when A adds no segment, the remaining entry is a different object from A.
            EXPECT_NE(graphics.front().get(), first) << test.name;
        }
    }
}

TEST_F(PathVertexEditsTest, ReversingSwapsASingleArrowAndLeavesTheReceiver) {
    const Ref<VLDBezier> graphic = pathGraphic("M 0,0 L 10,0 L 10,10");
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowAtFrontEnd(false);
    arrow->setArrowAtBackEnd(true);
    graphic->setArrow(VLDArrow::withArrow(*arrow));
    const Ref<VLDGraphic> reversed = graphic->reversePath();
    EXPECT_EQ(texts({reversed}), std::vector<std::string>{"M 10,10 L 10,0 L 0,0"});
    // The head was at the back end, at one end of the drawn path. Reversing exchanges the ends, so
    // the flag has to change sides for the head to stay where it was.
    const VLDArrow& heads = *static_cast<VLDBezier&>(*reversed).arrow();
    EXPECT_TRUE(heads.arrowAtFrontEnd());
    EXPECT_FALSE(heads.arrowAtBackEnd());
    EXPECT_EQ(elementText(*graphic->bezPath()), "M 0,0 L 10,0 L 10,10");
    EXPECT_FALSE(graphic->arrow()->arrowAtFrontEnd());
    EXPECT_TRUE(graphic->arrow()->arrowAtBackEnd());
}

TEST_F(PathVertexEditsTest, ClosingAsPolygonOrBezier) {
    struct Case {
        const char* name;
        std::string path;
        bool polygon;
        std::vector<std::string> expected;
    };
    // A polygon needs three elements before its near last point is dropped: the first case ends
    // with two vertices and is still closed, while a path of two elements gives an empty list. The
    // straight closing cubic has its controls at thirds of the way, so from (30,0) to (0,0) they
    // are (20,0) and (10,0).
    const Case cases[] = {
        {"polygon: a last point within a handle width of the first is dropped",
         "M 0,0 L 100,0 L 1,1",
         true,
         {"M 0,0 L 100,0 Z M 0,0"}},
        {"polygon: a far last point stays",
         "M 0,0 L 100,0 L 100,100",
         true,
         {"M 0,0 L 100,0 L 100,100 Z M 0,0"}},
        {"polygon: each element gives its first stored point, a curve its first control",
         "M 0,0 C 5,5 10,5 10,0 L 20,20",
         true,
         {"M 0,0 L 5,5 L 20,20 Z M 0,0"}},
        {"polygon: too few elements", "M 0,0 L 10,0", true, {}},
        {"bezier: a curve ending within half a handle moves onto the start",
         "M 0,0 C 10,10 20,10 1,1",
         false,
         {"M 0,0 C 10,10 20,10 0,0 Z M 0,0"}},
        {"bezier: a far curve gets a straight closing cubic",
         "M 0,0 C 0,10 30,10 30,0",
         false,
         {"M 0,0 C 0,10 30,10 30,0 C 20,0 10,0 0,0 Z M 0,0"}},
        {"bezier: a near line end moves onto the start",
         "M 0,0 L 50,0 L 1,0",
         false,
         {"M 0,0 L 50,0 L 0,0 Z M 0,0"}},
        {"bezier: a far line end gets a closing line",
         "M 0,0 L 50,0 L 50,50",
         false,
         {"M 0,0 L 50,0 L 50,50 L 0,0 Z M 0,0"}},
    };
    for (const Case& test : cases) {
        const Ref<VLDBezier> graphic = pathGraphic(test.path);
        EXPECT_EQ(texts(test.polygon ? graphic->closedPolygon() : graphic->closedBezier()), test.expected)
            << test.name;
    }
    // A path of one element answers itself; convertToClosed picks by curvature.
    const Ref<VLDBezier> single = pathGraphic("M 0,0");
    ASSERT_EQ(single->closedBezier().size(), 1u);
    // The very same object comes back here, not a copy, so a caller must not take the result for a
    // new graphic.
    EXPECT_EQ(single->closedBezier().front().get(), single.get());
    EXPECT_EQ(texts({pathGraphic("M 0,0 C 0,10 30,10 30,0")->convertToClosed()}),
              std::vector<std::string>{"M 0,0 C 0,10 30,10 30,0 C 20,0 10,0 0,0 Z M 0,0"});
    // The path tells the two ways apart: closing as a bezier would move the last point onto the
    // start and keep a line to 0,0, while the polygon drops that point.
    EXPECT_EQ(texts({pathGraphic("M 0,0 L 100,0 L 1,1")->convertToClosed()}),
              std::vector<std::string>{"M 0,0 L 100,0 Z M 0,0"});
}

TEST_F(PathVertexEditsTest, SlicingCutsAtTheKnifesPoint) {
    struct Case {
        const char* name;
        std::string path;
        PathKnifeCut knife;
        std::vector<std::string> expected;
    };
    // The knife gives a segment, a point on it and the parameter of that point. On the middle
    // segment from (30,0) to (30,30) a third of the way is (30,10). An open path falls into two
    // pieces, while a closed one stays in one piece that starts and ends at the cut.
    const Case cases[] = {
        {"an open polyline on its middle segment: head and tail share the cut point",
         "M 0,0 L 30,0 L 30,30 L 60,30",
         {false, 0, 1, {30, 10}, 1.0 / 3},
         {"M 0,0 L 30,0 L 30,10", "M 30,10 L 30,30 L 60,30"}},
        {"a closed square on its closing segment: one open path through its first vertex",
         "M 0,0 L 10,0 L 10,10 L 0,10 Z",
         {false, 0, 3, {0, 4}, 0.6},
         {"M 0,4 L 0,0 L 10,0 L 10,10 L 0,10 L 0,4"}},
        {"a closed square on another segment",
         "M 0,0 L 10,0 L 10,10 L 0,10 Z",
         {false, 0, 1, {10, 5}, 0.5},
         {"M 10,5 L 10,10 L 0,10 L 0,0 L 10,0 L 10,5"}},
        {"a curve at its middle: two curves tracing it",
         "M 0,0 C 0,10 10,10 10,0",
         {false, 0, 0, {5, 7.5}, 0.5},
         {"M 0,0 C 0,5 2.5,7.5 5,7.5", "M 5,7.5 C 7.5,7.5 10,5 10,0"}},
    };
    // Gives the pieces tags 101, 102 and so on, none of which equals the receiver's tag 7, so the
    // checks below can tell pieces and receiver apart.
    struct CountingTags : PathPieceTagHooks {
        std::uint32_t nextTag = 100;
        void tagPathPiece(VLDGraphic& piece) override { piece.setGraphicTag(++nextTag); }
    } tags;
    installPathPieceTagHooks(&tags);
    for (const Case& test : cases) {
        const Ref<VLDBezier> graphic = pathGraphic(test.path);
        graphic->setGraphicTag(7);
        const std::vector<Ref<VLDGraphic>> pieces = graphic->cutWithKnife(test.knife);
        EXPECT_EQ(texts(pieces), test.expected) << test.name;
        EXPECT_EQ(elementText(*graphic->bezPath()), elementText(*pathFromText(test.path))) << test.name;
        if (pieces.size() == 2) {
            EXPECT_NE(pieces[0]->graphicTag(), pieces[1]->graphicTag()) << test.name;
            EXPECT_NE(pieces[0]->graphicTag(), graphic->graphicTag()) << test.name;
        }
    }
    // The hooks stay installed beyond this scope and point to the local tags object, so they must
    // be removed before it is destroyed. The loop uses only non-fatal expectations and so always
    // reaches this line.
    installPathPieceTagHooks(nullptr);
}

TEST_F(PathVertexEditsTest, DroppingAVertexMergesItsSegments) {
    struct Case {
        const char* name;
        std::string path;
        std::int64_t vertex;
        std::string expected;
    };
    // Two straight segments merge into a line, while curves give a cubic through sampled points:
    // here y is 6.667 at two thirds of the first and -6.667 at one third of the second, so the
    // first control's y is (18 * 6.667 + 9 * 6.667) / 6 = 30. Dropping vertex 0 of a closed path
    // starts it at the next vertex, and its last line has to end there too.
    const Case cases[] = {
        {"the middle of three straight vertices", "M 0,0 L 10,0 L 20,0", 1, "M 0,0 L 20,0"},
        {"the last vertex goes with its segment", "M 0,0 L 10,0 L 20,0", 2, "M 0,0 L 10,0"},
        {"between two curves: one curve through their points at 2/3 and 1/3",
         "M 0,0 C 0,10 10,10 10,0 C 10,-10 20,-10 20,0", 1, "M 0,0 C 10,30 10,-30 20,0"},
        {"the first vertex of an open path", "M 0,0 L 10,0 L 20,0", 0, "M 10,0 L 20,0"},
        {"the first vertex of a triangle closed by a line to its start", "M 0,0 L 10,0 L 10,10 L 0,0 Z", 0,
         "M 10,0 L 10,10 L 10,0 Z M 10,0"},
        {"the first vertex of a square closed by its close alone", "M 0,0 L 10,0 L 10,10 L 0,10 Z", 0,
         "M 10,0 L 10,10 L 0,10 L 10,0 Z M 10,0"},
    };
    for (const Case& test : cases) {
        const std::vector<Ref<VLDGraphic>> dropped =
            pathGraphic(test.path)->cutWithKnife({true, test.vertex, 0, {}, 0});
        EXPECT_EQ(texts(dropped), std::vector<std::string>{test.expected}) << test.name;
    }
    const Ref<VLDBezier> two = pathGraphic("M 0,0 L 10,0");
    // These arguments are knob numbers, where 9 is the first vertex. A path of two vertices gives
    // up neither 9 nor 10, since one vertex makes no segment.
    EXPECT_FALSE(two->acceptsDropVertex(9));
    EXPECT_FALSE(two->acceptsDropVertex(10));
    // Knob 11 lies past the two vertices, and the refusal covers only vertex knobs.
    EXPECT_TRUE(two->acceptsDropVertex(11));
    EXPECT_TRUE(pathGraphic("M 0,0 L 10,0 L 20,0")->acceptsDropVertex(9));
}
