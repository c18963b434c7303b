/*
 * Moves the ends of open paths onto crossings with other paths on screen, outward for extending
 * and inward for trimming, and checks the resulting elements, the beeps and the undo. showPaths
 * sets up the edited path and fills FixedTargets, which then answers the edit's queries; an
 * extension also needs the search area set beforehand. Each edit runs through asCommand, so one
 * undo takes it back. The last test asks for the angles of lines that meet at a vertex.
 */
#include "shapes/PathElementText.h"
#include "shapes/PathEndTargets.h"
#include "shapes/VLDBezier.h"

#include "geometry/VLDBezSegment.h"

#include "model/GraphicFakes.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// The graphics on screen: every query answers the same list, and extension searches the given area.
class FixedTargets : public PathEndTargets {
public:
    platform::Rect loadOnScreenTargetFromPoint(platform::Point, platform::Point,
                                               Graphics* graphics) const override {
        graphics->insert(graphics->end(), onScreen.begin(), onScreen.end());
        return area;
    }
    void loadOnScreenGraphics(Graphics* graphics, const platform::Rect&) const override {
        graphics->insert(graphics->end(), onScreen.begin(), onScreen.end());
    }

    // showPaths puts the edited path in this list along with the others, so the edit itself has to
    // avoid taking it for a target.
    Graphics onScreen;
    platform::Rect area;
};

class PathTrimTest : public ::testing::Test {
protected:
    // The beep count is shared by the whole process, so it is cleared before each test, and the
    // table tests clear it again for each case.
    void SetUp() override { platform::Sound::resetBeepCount(); }

    Ref<VLDBezier> pathGraphic(const std::string& text) {
        const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
        graphic->setBezPath(pathFromText(text));
        graphic->setGraphicDocument(&doc);
        return graphic;
    }

    // The path under edit, shown with the others on screen.
    Ref<VLDBezier> showPaths(const std::string& edited, const std::vector<std::string>& others) {
        const Ref<VLDBezier> graphic = pathGraphic(edited);
        // Assigning replaces the list left by the previous case, so targets do not pile up from
        // one case to the next.
        targets.onScreen = {graphic};
        for (const std::string& other : others)
            targets.onScreen.push_back(pathGraphic(other));
        return graphic;
    }

    // Runs one edit as the command does, in its own undo group.
    template <typename Edit> void asCommand(Edit edit) {
        // The group has to be closed before a test calls undo, which then takes back everything
        // the edit recorded.
        doc.undo->beginUndoGrouping();
        edit();
        doc.undo->endUndoGrouping();
    }

    FakeDocument doc;
    FixedTargets targets;
};

} // namespace

TEST_F(PathTrimTest, ExtendMovesTheEndOntoTheNearerCrossing) {
    struct Case {
        const char* name;
        std::vector<std::string> others;
        std::int32_t end;
        platform::Point point;
        std::string expected;
        int beeps;
    };
    // The path ends at 10,0 and heads right, so it meets x 30 before x 50. The click at 12,0 is 2
    // from the last end and 12 from the start. The line at y 5 runs parallel to the path and is
    // never met, which leaves the path unchanged and beeps once.
    const Case cases[] = {
        {"the last end onto the nearer of two verticals",
         {"M 50,-10 L 50,10", "M 30,-10 L 30,10"},
         kPathEndLast,
         {},
         "M 0,0 L 30,0",
         0},
        {"the nearer end to the click, here the last",
         {"M 30,-10 L 30,10"},
         kPathEndNearer,
         {12, 0},
         "M 0,0 L 30,0",
         0},
        {"nothing crosses the way ahead", {"M 30,5 L 60,5"}, kPathEndLast, {}, "M 0,0 L 10,0", 1},
        {"nothing on screen but the path", {}, kPathEndLast, {}, "M 0,0 L 10,0", 1},
    };
    for (const Case& test : cases) {
        platform::Sound::resetBeepCount();
        const Ref<VLDBezier> graphic = showPaths("M 0,0 L 10,0", test.others);
        // showPaths has listed the edited path by now; clearing leaves the queries with nothing at
        // all to return.
        if (test.others.empty())
            targets.onScreen.clear();
        // Spans x 10 to 100 and y -20 to 20: the way ahead of the end at 10,0, with both verticals
        // inside.
        targets.area = platform::makeRect(10, -20, 90, 40);
        asCommand([&] { graphic->extendKnobAtPoint(test.point, test.end, targets); });
        EXPECT_EQ(elementText(*graphic->bezPath()), test.expected) << test.name;
        EXPECT_EQ(platform::Sound::beepCount(), test.beeps) << test.name;
    }
}

TEST_F(PathTrimTest, ExtendTheStartAndUndoIt) {
    const Ref<VLDBezier> graphic = showPaths("M 20,0 L 40,0 L 40,30", {"M 5,-10 L 5,10"});
    // The start at 20,0 is extended away from 40,0, to the left, so the area reaches from x 20
    // back to -10 and holds the crossing at x 5. Only the first point may move.
    targets.area = platform::makeRect(-10, -20, 30, 40);
    asCommand([&] { graphic->extendKnobAtPoint({}, kPathEndStart, targets); });
    EXPECT_EQ(elementText(*graphic->bezPath()), "M 5,0 L 40,0 L 40,30");
    EXPECT_EQ(doc.undo->undoActionName(), "Extend");
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(elementText(*graphic->bezPath()), "M 20,0 L 40,0 L 40,30");
}

TEST_F(PathTrimTest, TrimCutsBackToTheCrossingNearestTheEnd) {
    struct Case {
        const char* name;
        std::vector<std::string> others;
        std::int32_t end;
        platform::Point point;
        std::string expected;
        int beeps;
    };
    // The last segment runs from 50 to 100, so 1 % of it is 0.5 and a crossing at 99.8 is too
    // close to the end. A crossing passed over in this way does not end the search: with lines at
    // 100 and 80, the cut is made at 80. When no usable crossing remains, the path stays whole and
    // one beep sounds.
    const Case cases[] = {
        {"the last end to the nearer of two crossings",
         {"M 60,-10 L 60,10", "M 80,-10 L 80,10"},
         kPathEndLast,
         {},
         "M 0,0 L 50,0 L 80,0",
         0},
        {"the start to the crossing nearest it",
         {"M 40,-10 L 40,10", "M 20,-10 L 20,10"},
         kPathEndStart,
         {},
         "M 20,0 L 50,0 L 100,0",
         0},
        {"the nearer end to the click, here the start",
         {"M 30,-10 L 30,10"},
         kPathEndNearer,
         {1, 1},
         "M 30,0 L 50,0 L 100,0",
         0},
        {"a crossing within 1 % of the segment's end is not used",
         {"M 99.8,-10 L 99.8,10"},
         kPathEndLast,
         {},
         "M 0,0 L 50,0 L 100,0",
         1},
        {"a crossing at the end itself leaves the next one to be used",
         {"M 100,-10 L 100,10", "M 80,-10 L 80,10"},
         kPathEndLast,
         {},
         "M 0,0 L 50,0 L 80,0",
         0},
        {"nothing crosses", {"M 0,20 L 100,20"}, kPathEndLast, {}, "M 0,0 L 50,0 L 100,0", 1},
        {"only the path itself on screen", {}, kPathEndLast, {}, "M 0,0 L 50,0 L 100,0", 1},
    };
    for (const Case& test : cases) {
        platform::Sound::resetBeepCount();
        const Ref<VLDBezier> graphic = showPaths("M 0,0 L 50,0 L 100,0", test.others);
        // Trimming moves the end point of the segment that is cut and keeps the vertex at 50: a
        // cut at 80 gives 0, 50, 80, and a cut of the start at 20 gives 20, 50, 100.
        asCommand([&] { graphic->trimKnobAtPoint(test.point, test.end, targets); });
        EXPECT_EQ(elementText(*graphic->bezPath()), test.expected) << test.name;
        EXPECT_EQ(platform::Sound::beepCount(), test.beeps) << test.name;
    }
}

TEST_F(PathTrimTest, TrimOfACurvedEndIsUndone) {
    // The curve rises to y 30 at its middle and x grows all along it, so the vertical from -10 to
    // 50 cuts it just once.
    const Ref<VLDBezier> graphic = showPaths("M 0,0 C 0,40 100,40 100,0", {"M 75,-10 L 75,50"});
    asCommand([&] { graphic->trimKnobAtPoint({}, kPathEndLast, targets); });
    const platform::Point end = graphic->bezPath()->elementEndPoint(1);
    EXPECT_NEAR(end.x, 75, 1e-3);
    EXPECT_EQ(doc.undo->undoActionName(), "Trim");
    ASSERT_TRUE(doc.undo->undo());
    // Comparing the whole text shows that undo brings back the control points too, which trimming
    // a curve changes along with its end.
    EXPECT_EQ(elementText(*graphic->bezPath()), "M 0,0 C 0,40 100,40 100,0");
}

TEST_F(PathTrimTest, OnlyOpenPathsAreExtendedOrTrimmed) {
    EXPECT_TRUE(pathGraphic("M 0,0 L 10,0 L 10,10")->acceptsExtendOrTrim());
    EXPECT_FALSE(pathGraphic("M 0,0 L 10,0 L 10,10 Z")->acceptsExtendOrTrim());
}

TEST_F(PathTrimTest, TangentCheckFindsTheLinesAtTheReference) {
    const Ref<VLDBezier> graphic = pathGraphic("M 0,0 L 10,0 L 10,10");
    const platform::Point t{20, 20};
    double angle = 0;
    VLDBezSegment segment;
    // At the shared vertex: first the line ending there, seen from its start; then the line starting
    // there, seen from its end.
    // Asked as the snap engine asks any graphic.
    const VLDGraphic& asGraphic = *graphic;
    // The point asked about is about 0.54 from the vertex at 10,0, near enough to match it. Index
    // 0 picks the line ending there: from its start 0,0 to the reference 20,20 the angle is 45
    // degrees, in radians. Index 1 picks the line starting there, seen from 10,10, which also
    // gives 45 degrees. The result is 2 for the first index and 1 for the second.
    EXPECT_EQ(asGraphic.loadTangentCheckAngle(&angle, &segment, t, 0, {10.5, 0.2}), 2);
    EXPECT_NEAR(angle, std::atan2(20, 20), 1e-12);
    EXPECT_EQ(segment.start(), (platform::Point{0, 0}));
    // The returned segment runs from the line's far end to the reference point, not along the line
    // itself. A caller that wants only the angle passes null for it, as the calls below do.
    EXPECT_EQ(segment.end(), t);
    EXPECT_EQ(graphic->loadTangentCheckAngle(&angle, nullptr, t, 1, {10.5, 0.2}), 1);
    EXPECT_NEAR(angle, std::atan2(10, 10), 1e-12);
    // At the last vertex the last line answers alone; away from every vertex nothing does.
    EXPECT_EQ(graphic->loadTangentCheckAngle(&angle, nullptr, t, 0, {10, 10}), 1);
    EXPECT_EQ(graphic->loadTangentCheckAngle(&angle, nullptr, t, 0, {5, 5}), 0);
    // A lone move has a vertex at the point asked about but no line, so there is no angle to give.
    EXPECT_EQ(pathGraphic("M 0,0")->loadTangentCheckAngle(&angle, nullptr, t, 0, {0, 0}), 0);
}
