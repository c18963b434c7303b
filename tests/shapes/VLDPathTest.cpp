/*
 * Drives the drawing of polylines with scripted mouse and key events, then checks finished paths:
 * their vertices, snapping, edits, separate lines and SVG output. The creation tests share the
 * graphic, event source and document of their PathCreationScript base: a test puts a path in
 * graphic, calls create with the point of the first press and the steps that follow, and reads the
 * result through elements(). A sequence may leave events queued, so tests that loop over cases
 * take a new path and empty the queue each time. The typed-input fixture also installs itself as
 * the hook that supplies a fake numeric input, whose record the test reads afterwards. The other
 * tests build their paths from text and mostly compare text again.
 */
#include "shapes/VLDPath.h"
#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/PathCreationScript.h"
#include "shapes/PathElementText.h"
#include "shapes/PathNumericInput.h"
#include "shapes/PathNumericInputHooks.h"
#include "shapes/VLDPolygon.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDMouseTrail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using platform::EventType;
using platform::Point;
using platform::Ref;

namespace {

// Records how many orientation segments the path offers each time the mouse reshapes it.
class ProbePath : public VLDPath {
public:
    void createWithPoint(Point point, VLDMouseTrail& trail) override {
        // The count is taken before the base class reshapes the path, so each entry describes the
        // path as the mouse event found it.
        seen.push_back(orientSegments());
        VLDPath::createWithPoint(point, trail);
    }
    std::vector<std::int64_t> seen;
};

class PolylineCreationTest : public PathCreationScript {
protected:
    PolylineCreationTest() { graphic = platform::make<VLDPath>(); }
};

// Builds a path straight from its element text, with no events involved.
Ref<VLDPath> pathOf(const char* text) {
    const Ref<VLDPath> path = platform::make<VLDPath>();
    path->setBezPath(pathFromText(text));
    return path;
}

} // namespace

TEST_F(PolylineCreationTest, ScriptedSequencesLeaveTheseElements) {
    const Point a{0, 0}, b{30, 60}, c{90, 60};
    // kept is what create returns, and leftQueued is the number of scripted events that creation
    // did not consume.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string expected;
        bool kept;
        std::size_t leftQueued = 0;
    };
    // The press at A is create's own start point, so a sequence that releases there begins with
    // up(a). In the double-click case the second press ends the path, and the release after it
    // stays queued, hence the 1. A path that is not kept still shows its elements, a line of no
    // length at A.
    const Case cases[] = {
        {"press and release at A, click B, click C, Return: the empty first segment takes B",
         joined({{up(a)}, click(b), click(c), {key("\r")}}), "M 0,0 L 30,60 L 90,60", true},
        {"press at A, drag to B, release, Return", {drag(b), up(b), key("\r")}, "M 0,0 L 30,60", true},
        {"click A, B, double-click C: the second press drops the vertex its first release added",
         joined({{up(a)}, click(b), {down(c), up(c), down(c, 2), up(c)}}), "M 0,0 L 30,60 L 90,60", true, 1},
        {"moving without a button leaves the trailing vertex",
         joined({{up(a)}, click(b), {{EventType::mouseMoved, c}, key("\r")}}), "M 0,0 L 30,60", true},
        {"Tab fixes a vertex while dragging; the release then ends the path",
         {drag(b), key("\t"), drag(c), up(c)},
         "M 0,0 L 30,60 L 90,60",
         true},
        {"a path of one point is not kept", {up(a), key("\r")}, "M 0,0 L 0,0", false},
        {"a double click counted as two clicks, then Return: the vertices drawn stay",
         joined({{up(a)}, click(b), click(c), click(c), {key("\r")}}), "M 0,0 L 30,60 L 90,60", true},
        {"Return after clicks repeated at one point keeps one vertex there",
         joined({{up(a)}, click(b), click(b), click(b), {key("\r")}}), "M 0,0 L 30,60", true},
    };
    for (const Case& test : cases) {
        graphic = platform::make<VLDPath>();
        // The double-click case leaves a release behind, which must not be waiting when the next
        // case starts.
        source.discardEvents(platform::kAnyEventMask);
        const bool kept = create(a, test.steps);
        EXPECT_EQ(elements(), test.expected) << test.name;
        EXPECT_EQ(kept, test.kept) << test.name;
        EXPECT_EQ(source.queuedEventCount(), test.leftQueued) << test.name;
    }
}

// A numeric input that reads "l<length>a<degrees>": Tab completes the pair, Return ends, every other
// character is only taken.
struct TypedInputRecord {
    std::string text;
    Point openedAt;
    int opened = 0;
    int closed = 0;
};

class FakeNumericInput : public PathNumericInput {
public:
    explicit FakeNumericInput(std::shared_ptr<TypedInputRecord> record) : record(std::move(record)) {}
    // The return code tells creation what the key meant. Only characters other than Tab and Return
    // are added to the text, so it stays in a form that constrainWithPoint can parse.
    std::int32_t processInputString(const std::string& characters, Point, Point) override {
        if (characters == "\t")
            return kNumericInputPair;
        if (characters == "\r")
            return kNumericInputReturn;
        record->text += characters;
        return kNumericInputTook;
    }
    // Places the vertex from the segment's start and the typed text alone, ignoring the pointer.
    // It both moves the point in the graphic and returns it. From (30,60), "l50a90" gives
    // (30,110).
    Point constrainWithPoint(Point start, Point, VLDBezier& graphic, std::int64_t index) override {
        // Text that is only partly typed is normal here. sscanf leaves unmatched values alone, so
        // "l50" means an angle of 0, and "l" alone keeps the vertex on the segment's start.
        double length = 0, degrees = 0;
        std::sscanf(record->text.c_str(), "l%lfa%lf", &length, &degrees);
        const double radians = degrees * M_PI / 180;
        const Point fixed{start.x + length * std::cos(radians), start.y + length * std::sin(radians)};
        graphic.movePointAtIndex(index, fixed);
        return fixed;
    }
    void flashCursor() override {}
    void close() override { ++record->closed; }

private:
    std::shared_ptr<TypedInputRecord> record;
};

class TypedPolylineTest : public PolylineCreationTest, PathNumericInputHooks {
protected:
    // The hook is installed for the whole program, so the destructor has to clear it. Otherwise it
    // would point at a destroyed fixture when later tests draw a path.
    TypedPolylineTest() { installPathNumericInputHooks(this); }
    ~TypedPolylineTest() override { installPathNumericInputHooks(nullptr); }
    // Counts the openings and notes the position, then hands ownership of a new input to the
    // caller. The input shares the fixture's record.
    std::unique_ptr<PathNumericInput> openPathNumericInput(Point at, GraphicView&) override {
        ++record->opened;
        record->openedAt = at;
        return std::make_unique<FakeNumericInput>(record);
    }
    std::shared_ptr<TypedInputRecord> record = std::make_shared<TypedInputRecord>();
};

TEST_F(TypedPolylineTest, TypedLengthAndAngleFixTheVertexFromTheSegmentStart) {
    const Point a{0, 0}, b{30, 60}, c{90, 100};
    // Spells l50a90, a length of 50 at 90 degrees, one key event per character.
    const std::vector<Step> typed = {key("l"), key("5"), key("0"), key("a"), key("9"), key("0")};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string expected;
        int closed;
    };
    // After the click at B, the typed vertex is measured from (30,60) and lands on (30,110). Tab
    // keeps it and goes on, so the click at C draws from there; Return keeps it and stops. A press
    // while typing drops the typed vertex and adds none at C either.
    const Case cases[] = {
        {"Tab adds the typed vertex; the next click shapes the following segment",
         joined({{up(a)}, click(b), typed, {key("\t")}, click(c), {key("\r")}}),
         "M 0,0 L 30,60 L 30,110 L 90,100", 1},
        {"Return fixes the typed vertex and ends", joined({{up(a)}, click(b), typed, {key("\r")}}),
         "M 0,0 L 30,60 L 30,110", 1},
        {"a click while typing ends and removes the input", joined({{up(a)}, click(b), typed, {down(c)}}),
         "M 0,0 L 30,60", 1},
    };
    for (const Case& test : cases) {
        graphic = platform::make<VLDPath>();
        *record = {};
        source.discardEvents(platform::kAnyEventMask);
        EXPECT_TRUE(create(a, test.steps)) << test.name;
        EXPECT_EQ(elements(), test.expected) << test.name;
        // Six typed characters share one input: it opens at the first and is not opened again for
        // the others.
        EXPECT_EQ(record->opened, 1) << test.name;
        EXPECT_EQ(record->openedAt, b) << test.name << ": the input opens at the pointer's last position";
        EXPECT_EQ(record->closed, test.closed) << test.name;
    }
}

// The plain fixture installs no hook, so "l" has nothing to open. It must be passed over without
// ending the path or moving a vertex, and Return still finishes.
TEST_F(PolylineCreationTest, TypedKeysAreIgnoredWithoutANumericInput) {
    EXPECT_TRUE(create({0, 0}, joined({{up({0, 0})}, click({30, 60}), {key("l"), key("\r")}})));
    EXPECT_EQ(elements(), "M 0,0 L 30,60");
}

TEST_F(PolylineCreationTest, ShiftSuspendsGridSnapping) {
    doc.grid.gridOn = true;
    doc.grid.grid = 10;
    // With a grid of 10 the start (1,2) goes to (0,0) and the end (28,61) to (30,60).
    EXPECT_TRUE(create({1, 2}, {drag({28, 61}), up({28, 61}), key("\r")}));
    EXPECT_EQ(elements(), "M 0,0 L 30,60");

    graphic = platform::make<VLDPath>();
    const platform::ModifierFlags shift = platform::kShiftKeyFlag;
    // Only the drag holds Shift. The release at the same point comes without it and must not pull
    // the vertex back to the grid.
    EXPECT_TRUE(create({1, 2}, {drag({28, 61}, shift), up({28, 61}), key("\r")}));
    // The start is snapped; the end only turned to a 15-degree step, off the grid.
    EXPECT_EQ(elements(), "M 0,0 L " + pointText(snapPointToFifteenDegrees({28, 61}, {0, 0})));
}

TEST_F(PolylineCreationTest, OrientationSnapIsAskedForAwayFromTheSegmentStart) {
    doc.grid.guidelines = true; // snap radius 5: the reach is 17.5
    // The pointer ends 10 from the segment's start, within the reach of 17.5, so both kinds of
    // snapping are requested.
    create({0, 0}, {drag({10, 0}), up({10, 0}), key("\r")});
    EXPECT_EQ(graphic->snapRequest(), kSnapRequestBoth);

    graphic = platform::make<VLDPath>();
    // The second segment starts at (10,0) and the pointer ends 30 away from it, beyond the reach.
    // Only orientation is then requested, with that segment's start as the reference, not the
    // start of the path.
    create({0, 0}, {drag({10, 0}), up({10, 0}), drag({40, 0}), up({40, 0}), key("\r")});
    EXPECT_EQ(graphic->snapRequest(), kSnapRequestOrient);
    EXPECT_EQ(pointText(graphic->referenceOrientSnap()), "10,0");
}

TEST_F(PolylineCreationTest, TheSegmentBeingDrawnIsNoOrientationSegment) {
    // Kept under its own type because the recorded counts are not reachable through graphic.
    const Ref<ProbePath> probe = platform::make<ProbePath>();
    graphic = probe;
    EXPECT_TRUE(create({0, 0}, joined({click({50, 0}), click({50, 50}), click({0, 50}), {key("\r")}})));
    // While the path is move, line, line, line it offers 2; once finished its 3 segments all count.
    ASSERT_FALSE(probe->seen.empty());
    EXPECT_EQ(probe->seen.back(), 2);
    EXPECT_EQ(elements(), "M 0,0 L 50,0 L 50,50 L 0,50");
    EXPECT_EQ(probe->orientSegments(), 3);
}

TEST(VLDPath, VerticesSegmentsAndOrientation) {
    const Ref<VLDPath> path = pathOf("M 0,0 L 10,0 C 10,5 5,10 0,10 Z");
    struct Case {
        std::int64_t index;
        Point vertex;
    };
    // A curve counts by its end point, so index 2 is (0,10) and not a control point. The close at
    // index 3 and indexes outside the path, negative ones included, give the zero point.
    const Case cases[] = {{0, {0, 0}}, {1, {10, 0}}, {2, {0, 10}}, {3, {}}, {4, {}}, {9, {}}, {-1, {}}};
    for (const Case& test : cases)
        EXPECT_EQ(pointText(path->pointForPathIndex(test.index)), pointText(test.vertex)) << test.index;

    // Snapping lines run between the vertices of the snapping path; a close stands for its start.
    EXPECT_EQ(path->nSnappingLines(), 4u);
    Point a, b;
    // The third line is the one that closes the shape, from the curve's end (0,10) back to the
    // start.
    ASSERT_TRUE(path->loadOrientWithIndex(2, &a, &b));
    EXPECT_EQ(pointText(a) + " " + pointText(b), "0,10 0,0");
    EXPECT_FALSE(path->loadOrientWithIndex(4, &a, &b));
    EXPECT_EQ(path->orientSegments(), 4);
    // Angles are counted from 0 up to a full turn: a segment pointing towards negative y gives
    // 3π/2 rather than -π/2.
    EXPECT_DOUBLE_EQ(pathOf("M 0,0 L 0,-10")->orientationGraphic(), 3 * M_PI / 2);
    // A lone move has a vertex but no segment, so there is nothing to orient by or snap to.
    EXPECT_FALSE(pathOf("M 0,0")->acceptsOrientation());
    EXPECT_EQ(pathOf("M 0,0")->orientSegments(), 0);
    EXPECT_EQ(pathOf("M 0,0")->nSnappingLines(), 0u);
}

TEST(VLDPath, SampleCaretAndMenuName) {
    const Ref<VLDGraphic> sample = VLDPath::defaultGraphicWithBounds({});
    // The caret is inset by half the line width, which keeps the stroke inside its 140 by 75 box.
    // A line width of 2 would give (1,74), (70,1) and (139,74). A style that draws no line needs
    // no inset.
    const double g = sample->graphicStyle()->drawsLine() ? sample->graphicStyle()->lineWidth() / 2 : 0;
    EXPECT_EQ(sample->className(), VLDPath::kClassName);
    EXPECT_EQ(elementText(*sample->bezPath()), "M " + pointText({g, 75 - g}) + " L " + pointText({70, g}) +
                                                   " L " + pointText({140 - g, 75 - g}));
    EXPECT_EQ(VLDPath::typeNameForMenu(), "Path");
}

TEST(VLDPath, EditsKeepThePolyline) {
    registerShapeGraphicClasses();
    const Ref<VLDPath> path = pathOf("M 0,0 L 10,0 L 10,10 L 0,10");
    // Each segment gains its midpoint, so four vertices become seven. The result is a new graphic,
    // and path itself serves again for the knife and the closing below.
    const std::vector<Ref<VLDGraphic>> doubled = path->doubleVertices();
    ASSERT_EQ(doubled.size(), 1u);
    EXPECT_EQ(doubled[0]->className(), VLDPath::kClassName);
    EXPECT_EQ(elementText(*doubled[0]->bezPath()), "M 0,0 L 5,0 L 10,0 L 10,5 L 10,10 L 5,10 L 0,10");

    struct Case {
        const char* path;
        const char* halved;
    };
    // Both end points survive halving. Five vertices keep the first, third and fifth. With four,
    // the two middle ones, (10,0) and (10,10), merge into their midpoint (10,5). A single segment
    // has nothing to give up.
    const Case cases[] = {
        {"M 0,0 L 10,0", "M 0,0 L 10,0"},
        {"M 0,0 L 10,0 L 10,10 L 0,10 L 0,20", "M 0,0 L 10,10 L 0,20"},
        {"M 0,0 L 10,0 L 10,10 L 0,10", "M 0,0 L 10,5 L 0,10"},
    };
    for (const Case& test : cases) {
        const Ref<VLDGraphic> halved = pathOf(test.path)->halveVertices();
        EXPECT_EQ(halved->className(), VLDPath::kClassName) << test.path;
        EXPECT_EQ(elementText(*halved->bezPath()), test.halved) << test.path;
    }

    PathKnifeCut knife;
    // The three fields describe one place and have to agree: (10,5) is halfway, u = 0.5, along the
    // segment from (10,0) to (10,10).
    knife.cutSegment = 1;
    knife.cutPoint = {10, 5};
    knife.uCut = 0.5;
    for (const Ref<VLDGraphic>& piece : path->cutWithKnife(knife))
        EXPECT_EQ(piece->className(), VLDPath::kClassName);

    // Closing changes the class as well as the outline: the result is a polygon, no longer an open
    // path.
    const Ref<VLDGraphic> closed = path->convertToClosed();
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->className(), VLDPolygon::kClassName);
}

TEST(VLDPath, GridsBreakIntoSeparateLinesWithTheAttributesOfThePath) {
    registerShapeGraphicClasses();
    const Ref<VLDPath> grid = pathOf("M 0,0 L 40,0 L 40,30");
    // These bounds are deliberately away from the path, which starts at (0,0). The border below
    // starts at (10,20), so it follows the hidden bounds and not the path's own.
    grid->setHiddenBounds({{10, 20}, {40, 30}});
    grid->setHiddenBoundsValid(true);
    std::string border;
    for (const Ref<VLDGraphic>& line : grid->linesForBorder()) {
        EXPECT_EQ(line->className(), "VLDLine");
        EXPECT_EQ(line->graphicStyle(), grid->graphicStyle());
        border += elementText(*line->bezPath()) + "; ";
    }
    EXPECT_EQ(border, "M 10,20 L 50,20; M 50,20 L 50,50; M 50,50 L 10,50; M 10,50 L 10,20; ");

    struct Case {
        const char* path;
        const char* lines;
    };
    // Only a move directly followed by a line yields a graphic. In the last case the first move is
    // followed by another move, and the curve is passed over, which leaves the one line from (1,1)
    // to (2,2).
    const Case cases[] = {
        {"", ""},
        {"M 5,5", ""},
        // The lone line after a line has no move of its own and is skipped.
        {"M 0,0 L 10,0 L 20,0 M 0,5 L 10,5", "M 0,0 L 10,0; M 0,5 L 10,5; "},
        {"M 0,0 M 1,1 L 2,2 C 3,3 4,4 5,5", "M 1,1 L 2,2; "},
    };
    for (const Case& test : cases) {
        std::string lines;
        const Ref<platform::BezierPath> path = pathFromText(test.path);
        // The segments come from the bezier passed in, not from the grid's own path, so one grid
        // can serve every case.
        for (const Ref<VLDGraphic>& line : grid->individualLinesWithBezier(path.get()))
            lines += elementText(*line->bezPath()) + "; ";
        EXPECT_EQ(lines, test.lines) << test.path;
    }
    EXPECT_TRUE(grid->individualLinesWithBezier(nullptr).empty());
}

TEST(VLDPathSvg, PolylinesAndPolygonsWriteTheirVerticesAsPoints) {
    struct Case {
        bool closed;
        const char* path;
        const char* name;
        const char* attribute;
        const char* text;
    };
    // A points list can only describe straight edges, so a single curve turns the element into a
    // path with a d attribute, for open and closed shapes alike. The polygon element closes
    // itself, while the path form has to write its z.
    const Case cases[] = {
        {false, "M 0,0 L 10.5,20 L -3,4.25", "polyline", "points", "0,0 10.5,20 -3,4.25"},
        // A polyline of several subpaths lists every vertex.
        {false, "M 0,0 L 1,1 M 5,5 L 6,6", "polyline", "points", "0,0 1,1 5,5 6,6"},
        {false, "M 0,0 C 1,1 2,2 3,3", "path", "d", "M0,0 C1,1 2,2 3,3"},
        // The close and the trailing move after it add no vertex.
        {true, "M 0,0 L 10,0 L 5,8 Z M 0,0", "polygon", "points", "0,0 10,0 5,8"},
        {true, "M 0,0 C 1,1 2,2 3,3 Z", "path", "d", "M0,0 C1,1 2,2 3,3 z"},
    };
    for (const Case& c : cases) {
        // Both branches are converted to the same reference type, which the conditional expression
        // needs. The open or closed form comes from the graphic's class.
        const Ref<VLDPath> graphic =
            c.closed ? Ref<VLDPath>(platform::make<VLDPolygon>()) : Ref<VLDPath>(platform::make<VLDPath>());
        graphic->setBezPath(pathFromText(c.path));
        const VLDSVGElementAttributes element = svgShapeElement(*graphic);
        EXPECT_EQ(element.name, c.name) << c.path;
        // The geometry is the only attribute expected here, so style settings must not appear in
        // this element's list.
        ASSERT_EQ(element.attributes.size(), 1u) << c.path;
        EXPECT_EQ(element.valueForAttribute(c.attribute), c.text) << c.path;
    }
}
