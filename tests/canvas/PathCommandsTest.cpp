// Reverse Path, Double Vertices and Halve Vertices: the selected paths give way to their rebuilds in place.
// Extend and Trim move the ends of the selected open paths.

#include "canvas/CanvasFakes.h"
#include "canvas/CanvasRepeat.h"

#include "geometry/VLDBezClosure.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include "canvas/commands/PathCommands.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// The command as one undo step of its own, as a menu item runs it.
void pathCommandsRunAsOneStep(CanvasFixture& fixture, void (PathCommands::*command)()) {
    platform::UndoManager& undo = *fixture.document->undoManager();
    // Emptying the stack first means that undoActionName, canUndo and undo in the tests can only
    // meet the step opened here, not the building of the fixture.
    undo.removeAllActions();
    // The explicit group gathers everything the command registers, so that a single undo() takes
    // all of it back.
    undo.beginUndoGrouping();
    (PathCommands(*fixture.view).*command)();
    undo.endUndoGrouping();
}

// A layer of a plain shape "a" under an open zigzag path of five vertices and a plain shape "c" on top.
struct PathCommandFixture : CanvasFixture {
    Ref<VLDBezier> path = platform::make<VLDBezier>();
    static constexpr Point kZigzag[] = {{0, 0}, {40, 30}, {80, 0}, {120, 30}, {160, 0}};

    PathCommandFixture() : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "c"})}) {
        Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints(std::vector<Point>(std::begin(kZigzag), std::end(kZigzag)));
        path->setBezPath(outline);
        // Index 1 puts the path between "a" at 0 and "c", which moves up to 2. The tests rely on
        // this and look for the path or its rebuild at layerGraphics()[1].
        document->insertGraphic(path, 1);
        edit();
    }
    // This is a reference to the live list, so a test that compares with an earlier state has to
    // copy the list before it runs a command.
    const Graphics& layerGraphics() const { return document->activeLayer()->layerGraphics(); }
    void run(void (PathCommands::*command)()) { pathCommandsRunAsOneStep(*this, command); }
};

} // namespace

TEST(PathCommands, EachRebuildReplacesThePathInPlaceSelectsItAndUndoes) {
    struct Case {
        const char* name;
        void (PathCommands::*command)();
        const char* undoName;
        // The count includes the starting move. The zigzag is one move and four segments, 5
        // elements; splitting each segment gives 1 + 8 = 9, joining them in pairs gives 1 + 2 = 3,
        // and reversing keeps 5.
        int elementsAfter;
        Point firstPointAfter;
    };
    const Case cases[] = {
        {"reverse", &PathCommands::reversePathMenuAction, "Reverse Path", 5, {160, 0}},
        // Every segment split at its middle.
        {"double", &PathCommands::doubleVerticesMenuAction, "Double Vertices", 9, {0, 0}},
        // Segments two by two become one curve.
        {"halve", &PathCommands::halveVerticesMenuAction, "Halve Vertices", 3, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own fixture, because the command replaces the path and the undo stack
        // is examined afterwards.
        PathCommandFixture f;
        const Graphics before = f.layerGraphics();
        // "c" is selected along with the path so that the selection check below can show it being
        // dropped, while the layer check shows it keeping its place.
        f.view->selectGraphics({f.ref("c"), f.path});
        f.run(c.command);

        ASSERT_EQ(f.layerGraphics().size(), 3u);
        EXPECT_EQ(f.layerGraphics()[0], before[0]);
        EXPECT_EQ(f.layerGraphics()[2], before[2]);
        // The cast gives null for a graphic of another class, and the assertion after it stops the
        // test before that null is used.
        auto* rebuilt = dynamic_cast<VLDBezier*>(f.layerGraphics()[1].get());
        ASSERT_NE(rebuilt, nullptr) << "the rebuild takes the path's place";
        // The rebuild has to be a new object: undo puts the old one back, which works only if its
        // outline was never touched.
        EXPECT_NE(rebuilt, f.path.get());
        EXPECT_EQ(rebuilt->bezPath()->elementCount(), c.elementsAfter);
        EXPECT_EQ(rebuilt->bezPath()->elementEndPoint(0), c.firstPointAfter);
        EXPECT_EQ(f.view->selectedGraphics(), (Graphics{f.layerGraphics()[1]}))
            << "the shape that takes no rebuild leaves the selection";
        EXPECT_EQ(f.path->bezPath()->elementCount(), 5) << "the old path is left as it was";
        EXPECT_EQ(f.document->undoManager()->undoActionName(), c.undoName);

        ASSERT_TRUE(f.document->undoManager()->undo());
        // The copy holds the original objects, so equality means that the very same three graphics
        // are back in the same order.
        EXPECT_EQ(f.layerGraphics(), before);
    }
}

TEST(PathCommands, ValidationFollowsTheSelection) {
    PathCommandFixture f;
    EXPECT_FALSE(PathCommands::anySelectedAcceptsReversePath(*f.view)) << "nothing selected";
    f.view->selectGraphics({f.ref("a")});
    EXPECT_FALSE(PathCommands::anySelectedAcceptsDoubleVertices(*f.view));
    std::vector<bool> answers;
    // The Enabled functions append their answer and leave earlier ones in the vector, which is why
    // it is cleared before being used again below.
    PathCommands::halveVerticesMenuActionEnabled(*f.view, &answers);
    EXPECT_EQ(answers, std::vector<bool>{false});

    f.view->selectGraphics({f.path});
    EXPECT_TRUE(PathCommands::anySelectedAcceptsReversePath(*f.view));
    EXPECT_TRUE(PathCommands::anySelectedAcceptsDoubleVertices(*f.view));
    EXPECT_TRUE(PathCommands::anySelectedAcceptsHalveVertices(*f.view));
    answers.clear();
    PathCommands::reversePathMenuActionEnabled(*f.view, &answers);
    PathCommands::doubleVerticesMenuActionEnabled(*f.view, &answers);
    // Two queries ran since the clearing, so there are two answers, in the order of the calls.
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST(PathCommands, AShortPathIsNotHalved) {
    PathCommandFixture f;
    // A move and one line make two elements but a single segment, so there is no second segment to
    // join it with.
    Ref<platform::BezierPath> line = platform::BezierPath::path();
    line->appendPoints({{0, 0}, {50, 50}});
    f.path->setBezPath(line);
    f.view->selectGraphics({f.path});
    EXPECT_FALSE(PathCommands::anySelectedAcceptsHalveVertices(*f.view));
    f.run(&PathCommands::halveVerticesMenuAction);
    EXPECT_EQ(f.layerGraphics()[1], Ref<VLDGraphic>(f.path)) << "two elements stay as they are";
    // A path that is refused still leaves the selection, as "c" does in the rebuild test. Convert
    // to Closed differs here and keeps what it cannot change selected.
    EXPECT_TRUE(f.view->selectedGraphics().empty());
}

TEST(PathCommands, ConvertToClosedClosesOpenPathsAndKeepsTheRestSelected) {
    PathCommandFixture f;
    const Graphics before = f.layerGraphics();
    // "c" is named first on purpose: the ordered selection checked below follows the stacking,
    // with the closed path at 1 before "c" at 2.
    f.view->selectGraphics({f.ref("c"), f.path});
    f.run(&PathCommands::convertToClosed);

    ASSERT_EQ(f.layerGraphics().size(), 3u);
    auto* closed = dynamic_cast<VLDBezier*>(f.layerGraphics()[1].get());
    ASSERT_NE(closed, nullptr);
    EXPECT_NE(closed, f.path.get());
    EXPECT_TRUE(pathIsClosed(*closed->bezPath()));
    EXPECT_EQ(f.view->orderedSelectedGraphics(), (Graphics{f.layerGraphics()[1], f.ref("c")}))
        << "the shape that cannot close stays selected";
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Convert");
    // Besides being checked, this undo brings the original path object back into the layer, and
    // the second half of the test works on it.
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(f.layerGraphics(), before);

    // A path that is closed already stays as it is, and selected.
    Ref<platform::BezierPath> square = platform::BezierPath::path();
    square->appendPoints({{0, 0}, {50, 0}, {50, 50}, {0, 50}});
    square->closePath();
    // Only the outline of the path changes, not the list of graphics, so the copy in "before" is
    // still valid for the comparison below.
    f.path->setBezPath(square);
    // Whatever the undo left selected is cleared, so that the exact comparison at the end concerns
    // the path alone.
    f.view->deselectGraphics(f.view->selectedGraphics());
    f.view->selectGraphics({f.path});
    f.run(&PathCommands::convertToClosed);
    EXPECT_EQ(f.layerGraphics(), before);
    EXPECT_EQ(f.view->selectedGraphics(), (Graphics{f.path}));
}

namespace {

// A level path from (0, 50) to (100, 50), plumb lines through x = 20 and x = 80 crossing it and another
// beyond its end at x = 150.
struct PathEndFixture : CanvasFixture {
    Ref<VLDBezier> level = linePath({0, 50}, {100, 50});
    Ref<VLDBezier> crossing = linePath({80, 0}, {80, 100});
    Ref<VLDBezier> nearStart = linePath({20, 0}, {20, 100});
    Ref<VLDBezier> beyond = linePath({150, 0}, {150, 100});

    PathEndFixture() : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {})}) {
        // Every insert goes to index 0 and pushes the earlier ones up, so from the bottom the
        // layer reads beyond, nearStart, crossing, level.
        for (const Ref<VLDBezier>& path : {level, crossing, nearStart, beyond})
            document->insertGraphic(path, 0);
        edit();
    }
    static Ref<VLDBezier> linePath(Point from, Point to) {
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints({from, to});
        path->setBezPath(outline);
        return path;
    }
    // The point is read from the same path object each time. Extend and Trim change the selected
    // path itself, unlike the rebuilds above, so the tests can follow it through "level".
    Point levelPoint(int index) const { return level->bezPath()->elementEndPoint(index); }
    void run(void (PathCommands::*command)()) { pathCommandsRunAsOneStep(*this, command); }
};

struct RepeatRecorder : CanvasRepeat {
    void logRepeatWithViewAction(std::string_view action, std::string_view enableQuery,
                                 std::string_view menuName) override {
        // The three names are joined with single spaces, so one string comparison covers the
        // action, its enabling query and the menu title.
        logged.push_back(std::string(action) + " " + std::string(enableQuery) + " " + std::string(menuName));
    }
    std::vector<std::string> logged;
};

} // namespace

TEST(PathCommands, EndCommandsTrimAndExtendTheSelectedPathsWithUndoAndRepeat) {
    PathEndFixture f;
    RepeatRecorder repeat;
    installCanvasRepeat(&repeat);
    // Two graphics are selected because the menu query answers true only for a pair; a single open
    // path gets false from it, as the next test shows.
    f.view->selectGraphics({f.level, f.crossing});
    EXPECT_TRUE(PathCommands::canExtendOrTrim(*f.view));
    std::vector<bool> answers;
    PathCommands::extendMenuActionEnabled(*f.view, &answers);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // With the plumb line out of the selection, the steps below move only the ends of the level
    // path; the line still serves as something to trim against.
    f.view->deselectGraphics({f.crossing});

    struct Step {
        void (PathCommands::*command)();
        const char* undoName;
        Point start;
        Point end;
        const char* logged;
    };
    // The steps build on one another. The end goes from x = 100 out to the line at 150, is then
    // trimmed back to the crossing at 80, and last the start is trimmed from 0 to the crossing at
    // 20.
    const Step steps[] = {
        {&PathCommands::extendEnd,
         "Extend",
         {0, 50},
         {150, 50},
         "extendEnd: extendMenuActionEnabled: Extend -> End"},
        {&PathCommands::trimEnd, "Trim", {0, 50}, {80, 50}, "trimEnd: extendMenuActionEnabled: Trim -> End"},
        {&PathCommands::trimStart,
         "Trim",
         {20, 50},
         {80, 50},
         "trimStart: extendMenuActionEnabled: Trim -> Start"},
    };
    for (const Step& step : steps) {
        // Both ends are noted before the command, since the starting position differs from step to
        // step and undo has to return to exactly this one.
        const Point oldStart = f.levelPoint(0), oldEnd = f.levelPoint(1);
        f.run(step.command);
        EXPECT_EQ(f.levelPoint(0), step.start) << step.logged;
        EXPECT_EQ(f.levelPoint(1), step.end) << step.logged;
        EXPECT_EQ(f.document->undoManager()->undoActionName(), step.undoName) << step.logged;
        EXPECT_EQ(repeat.logged.back(), step.logged);
        ASSERT_TRUE(f.document->undoManager()->undo());
        EXPECT_EQ(f.levelPoint(0), oldStart) << step.logged;
        EXPECT_EQ(f.levelPoint(1), oldEnd) << step.logged;
        // Redo is more than a check: it restores the result that the next step starts from.
        ASSERT_TRUE(f.document->undoManager()->redo());
    }

    // The plumb line's end at (80, 100) extended downwards meets nothing: a beep, no change, and Repeat
    // still logged.
    f.view->deselectGraphics(f.view->selectedGraphics());
    f.view->selectGraphics({f.crossing});
    // The beep counter is shared by the whole process, so it is set to zero right before the
    // command whose beep is counted.
    platform::Sound::resetBeepCount();
    f.run(&PathCommands::extendEnd);
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_EQ(f.crossing->bezPath()->elementEndPoint(1), (Point{80, 100}));
    // The stack was emptied before the command ran, and a command that changes nothing must leave
    // no step behind.
    EXPECT_FALSE(f.document->undoManager()->canUndo());
    // The start at (80, 0) has nothing above it either; this run is there for the logged names of
    // the fourth command.
    f.run(&PathCommands::extendStart);
    EXPECT_EQ(repeat.logged.back(), "extendStart: extendMenuActionEnabled: Extend -> Start");
    // The recorder is a local of this test, so the installed pointer to it is cleared before it
    // goes.
    installCanvasRepeat(nullptr);
}

TEST(PathCommands, EndCommandsAreValidatedByTheFirstSelectedGraphic) {
    PathEndFixture f;
    std::vector<bool> answers;
    // This is the first of three answers gathered in one vector without clearing; they are
    // compared together at the end.
    PathCommands::extendMenuActionEnabled(*f.view, &answers);
    EXPECT_FALSE(PathCommands::canExtendOrTrim(*f.view));
    EXPECT_TRUE(PathCommands::canExtendOrTrimOrNoSelection(*f.view))
        << "the items stay enabled with nothing selected";

    // A closed path does not take extending or trimming.
    Ref<platform::BezierPath> square = platform::BezierPath::path();
    square->appendPoints({{0, 0}, {50, 0}, {50, 50}});
    square->closePath();
    f.crossing->setBezPath(square);
    // The open level path would be accepted by itself, but the closed one comes first and decides
    // for both.
    f.view->selectGraphics({f.crossing, f.level});
    EXPECT_FALSE(PathCommands::canExtendOrTrimOrNoSelection(*f.view));
    // Two graphics are selected here, so the false comes from the closed path and not from the
    // count.
    PathCommands::extendMenuActionEnabled(*f.view, &answers);

    // Repeat wants exactly two graphics.
    f.view->deselectGraphics(f.view->selectedGraphics());
    f.view->selectGraphics({f.level});
    EXPECT_TRUE(PathCommands::canExtendOrTrim(*f.view));
    PathCommands::extendMenuActionEnabled(*f.view, &answers);
    // In order, the answers are for no selection, for a closed path first, and for a single open
    // path, which canExtendOrTrim accepts but this query does not.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
}
