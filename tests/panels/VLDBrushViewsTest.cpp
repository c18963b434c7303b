/*
 * Covers the way artwork becomes brushes and how the brush views react to drops and drags. The
 * helpers form a chain: points become a path, paths become copy data, and copy data becomes a
 * named set of brush paths that the later tests put into brushes, lists and views. Stored lists
 * are checked against a file in a fixture folder, and the mark calculations are tested as plain
 * functions before the view that uses them. In the view tests, handle positions are read after a
 * draw, because drawing follows any change to the marks.
 */
#include "NamedListFixtures.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/GraphicClasses.h"
#include "effects/VLDMutableBrush.h"
#include "panels/VLDBrushInspectionBezierView.h"
#include "panels/VLDBrushInspectionMarks.h"
#include "panels/VLDBrushLibrary.h"
#include "panels/VLDBrushPathsDrop.h"
#include "panels/VLDBrushPlaceholderBezierView.h"
#include "panels/VLDBrushesPanel.h"
#include "panels/VLDUseBrushView.h"
#include "shapes/VLDBezier.h"

#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"
#include "platform/Clock.h"
#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/Pasteboard.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/ViewPort.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace marks = VLDBrushInspectionMarks;
using platform::Event;
using platform::EventType;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// The drops read graphics through the class registry.
class BrushViewsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { registerGraphicClasses(); }
};
// The initialiser runs before main, so the registration is in place when the tests start. The
// framework takes ownership of the object and deletes it; the constant exists to make the call
// happen.
const auto* const kBrushViewsEnvironment = ::testing::AddGlobalTestEnvironment(new BrushViewsEnvironment);

// A path through the points; with one point, a lone move.
Ref<VLDBezier> pathThrough(std::vector<Point> points, std::optional<std::string> name = std::nullopt) {
    // The list must hold at least one point, because the first is read unchecked. Without a name
    // the path stays unnamed, which the naming tests rely on.
    Ref<platform::BezierPath> outline = platform::make<platform::BezierPath>();
    outline->moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        outline->lineTo(points[i]);
    Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(outline);
    path->setNameGraphic(std::move(name));
    return path;
}

// Packs the paths as a copy would: a dictionary with their property lists under "GraphicsList",
// archived to bytes. A failed archive is reported but does not stop the test.
platform::PlistData copyDataOf(const std::vector<Ref<VLDBezier>>& graphics) {
    platform::PlistArray list;
    for (const Ref<VLDBezier>& graphic : graphics)
        list.push_back(graphic->propertyListRepresentation());
    PlistValue dictionary = PlistValue::dictionary();
    dictionary.set("GraphicsList", PlistValue::array(std::move(list)));
    platform::PlistData data;
    EXPECT_TRUE(platform::archivedDataWithValue(dictionary, &data, nullptr));
    return data;
}

// The outline is the same for every name, so sets made here differ in nothing but their name.
Ref<const VLDBrushPaths> setNamed(const std::string& name) {
    return brushPathsFromCopyData(copyDataOf({pathThrough({{0, 0}, {20, 10}}, name)}));
}

TEST(BrushPathsDropTest, NamesComeFromTheFirstNamedOrTheLastKind) {
    const Ref<const VLDBrushPaths> named = brushPathsFromCopyData(copyDataOf(
        {pathThrough({{0, 0}, {10, 0}}), pathThrough({{0, 0}, {10, 5}}, "Second"),
         pathThrough({{0, 0}, {10, 9}}, "Third")}));
    ASSERT_TRUE(named);
    // The first path has no name, so the second one supplies it and the third is not consulted.
    // All three still go into the set.
    EXPECT_EQ(named->nameBrushPath(), "Second");
    EXPECT_EQ(named->nBrushPaths(), 3u);
    const Ref<const VLDBrushPaths> unnamed =
        brushPathsFromCopyData(copyDataOf({pathThrough({{0, 0}, {10, 0}}), pathThrough({{0, 0}, {5, 5}})}));
    ASSERT_TRUE(unnamed);
    // With no named path at all, the kind of the last graphic stands in, here the menu name of a
    // plain path.
    EXPECT_EQ(unnamed->nameBrushPath(), VLDBezier::typeNameForMenu());
}

TEST(BrushPathsDropTest, LinesAreTakenLoneMovesSkipped) {
    // One lone move and one line: the move draws nothing and is left out, so the set below has one
    // path.
    const platform::PlistData mixed = copyDataOf({pathThrough({{3, 3}}), pathThrough({{0, 0}, {10, 0}})});
    EXPECT_TRUE(copyDataHoldsBrushOutline(mixed));
    ASSERT_TRUE(brushPathsFromCopyData(mixed));
    EXPECT_EQ(brushPathsFromCopyData(mixed)->nBrushPaths(), 1u);
    const platform::PlistData lone = copyDataOf({pathThrough({{3, 3}}), pathThrough({{5, 5}})});
    // The quick test used during a drag and the full reading must agree, or a drop would be
    // offered that then gives nothing.
    EXPECT_FALSE(copyDataHoldsBrushOutline(lone));
    EXPECT_FALSE(brushPathsFromCopyData(lone));
    // Besides plain text this tries a bare binary property list header with nothing behind it.
    for (const std::string bad : {"", "junk", "bplist00"}) {
        const platform::PlistData data(bad.begin(), bad.end());
        EXPECT_FALSE(copyDataHoldsBrushOutline(data)) << bad;
        EXPECT_FALSE(brushPathsFromCopyData(data)) << bad;
    }
}

TEST(BrushPathsDropTest, ArtworkEndsAtTheOriginAroundTheMiddle) {
    const Ref<const VLDBrushPaths> set =
        brushPathsFromCopyData(copyDataOf({pathThrough({{100, 50}, {300, 150}}), pathThrough({{150, 100}, {200, 60}})}));
    ASSERT_TRUE(set);
    // Together the paths cover x 100 to 300 and y 50 to 150. Shifting by -300 and -100 puts the
    // right edge at x 0 and the middle of the height at y 0, so the box runs from -200 to 0 and
    // from -50 to 50.
    const platform::Rect r = set->boundsBrushPaths();
    EXPECT_DOUBLE_EQ(r.origin.x, -200);
    EXPECT_DOUBLE_EQ(platform::maxX(r), 0);
    EXPECT_DOUBLE_EQ(r.origin.y, -50);
    EXPECT_DOUBLE_EQ(platform::maxY(r), 50);
}

TEST(BrushPathsDropTest, DraggedOutSetsArePlainNamedPaths) {
    const Ref<const VLDBrushPaths> set = setNamed("Fern");
    const std::optional<platform::PlistData> data = copyDataForBrushPaths(set.get());
    ASSERT_TRUE(data);
    // Goes out as copy data and comes back through the same reader as a drop, so both name and
    // artwork have to survive the trip.
    const Ref<const VLDBrushPaths> back = brushPathsFromCopyData(*data);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->nameBrushPath(), "Fern");
    EXPECT_TRUE(back->targetMatches(*set, false, true));
    EXPECT_FALSE(copyDataForBrushPaths(nullptr));
    EXPECT_FALSE(brushViewDragStarted({10, 10}, {15, 10})) << "exactly 5 points is still a press";
    EXPECT_TRUE(brushViewDragStarted({10, 10}, {15.01, 10}));
}

// A stretch brush whose artwork is the set named.
Ref<const VLDBrush> brushWithArtwork(const std::string& name) {
    // Type and outline are fixed, so two brushes from here differ just in the name they take from
    // their set.
    return VLDBrush::withBrush(
        *VLDMutableBrush::withBrushTypeAndPaths(*VLDBrush::sharedDefaultDefault(), kBrushTypeStretch, setNamed(name)));
}

TEST(UseBrushRowDropTest, BrushesOfDroppedPathsAndForeignBrushesAreTakenByTheHalfHit) {
    // The row is 50 points high, so the drops below at y 10 hit its upper half and those at y 40
    // its lower half.
    const Ref<VLDUseBrushView> row = platform::make<VLDUseBrushView>(platform::makeRect(0, 0, 200, 50), brushWithArtwork("Row"));
    struct Drop {
        std::vector<std::string> names;
        bool fromRow;
        bool upper;
    };
    std::vector<Drop> drops;
    // Records what the row hands over instead of changing a list, so a refused drop shows up as an
    // empty record.
    row->setDropHandler([&drops](const VLDUseBrushView::Brushes& brushes, bool fromRow, bool upper) {
        Drop drop{{}, fromRow, upper};
        for (const Ref<const VLDBrush>& brush : brushes)
            drop.names.push_back(brush->nameBrush().value_or("?"));
        drops.push_back(drop);
    });
    const Ref<VLDBezier> brushed = pathThrough({{0, 0}, {20, 10}});
    brushed->setBrush(brushWithArtwork("Leaf"));
    // The first path has no brush, so the row has to look past it to find "Leaf" on the second.
    const platform::PlistData withBrush = copyDataOf({pathThrough({{0, 0}, {5, 5}}), brushed});
    const platform::PlistData plain = copyDataOf({pathThrough({{0, 0}, {5, 5}})});
    const auto exported = [](const char* name) { return *VLDBrushLibrary::exportData({brushWithArtwork(name)}); };
    struct Case {
        const char* what;
        std::string type;
        platform::PlistData data;
        double y;
        bool taken;
        const char* name;
        bool upper;
    };
    const std::string copyType(kCopyPasteboardType);
    const std::string brushType(kBrushPasteboardType);
    // "Fern" and "Row" have the same type and artwork, yet one is taken and the other refused as
    // the row's own, so the name counts in that comparison. In the refused cases the last two
    // columns are not read.
    const Case cases[] = {
        {"a path with a brush, upper half", copyType, withBrush, 10, true, "Leaf", true},
        {"a path with a brush, lower half", copyType, withBrush, 40, true, "Leaf", false},
        {"a brush from another list", brushType, exported("Fern"), 40, true, "Fern", false},
        {"the row's own brush", brushType, exported("Row"), 10, false, "", false},
        {"paths without brushes", copyType, plain, 10, false, "", false},
        {"data that is no brush list", brushType, platform::PlistData{'n', 'o', 'p', 'e'}, 10, false, "", false},
    };
    for (const Case& c : cases) {
        drops.clear();
        const Ref<platform::MemoryPasteboard> pasteboard = platform::make<platform::MemoryPasteboard>("drag");
        pasteboard->setData(c.data, c.type);
        platform::DraggingInfo info;
        info.pasteboard = pasteboard;
        info.locationInWindow = {100, c.y};
        EXPECT_EQ(row->draggingUpdated(info) == platform::DragOperation::copy, c.taken) << c.what;
        // Called for refused drags as well: the row must keep quiet on its own even if the drop is
        // concluded.
        row->concludeDragOperation(info);
        // Stops the test on a mismatch, since the checks below read the first record.
        ASSERT_EQ(drops.size(), c.taken ? 1u : 0u) << c.what;
        if (!c.taken)
            continue;
        EXPECT_EQ(drops[0].names, std::vector<std::string>{c.name}) << c.what;
        EXPECT_FALSE(drops[0].fromRow) << c.what;
        EXPECT_EQ(drops[0].upper, c.upper) << c.what;
    }
}

class BrushPlaceholderFileTest : public ::testing::Test {
protected:
    // Turning storage on reads the file at once, so a test that prepares a file has to write it
    // before calling this.
    VLDBrushPlaceholderList& stored() {
        list.setStoredInFile(true);
        return list;
    }
    // Declared before the list, so the folder is still there when the list is destroyed.
    NamedListFolder folder;
    VLDBrushPlaceholderList list;
};

TEST_F(BrushPlaceholderFileTest, TheStockKeepsFortyAndTheCurrentOneClamps) {
    VLDBrushPlaceholderList& sets = stored();
    // One more than the stock holds. Set0, the oldest, drops out, and the newest becomes the
    // current one at index 39.
    for (int i = 0; i < 41; ++i)
        sets.addBrushPlaceholderPath(setNamed("Set" + std::to_string(i)));
    EXPECT_EQ(sets.nIndexBrushPaths(), 40u);
    EXPECT_EQ(sets.indexBrushPath(), 39u);
    EXPECT_EQ(sets.brushPathSets().front()->nameBrushPath(), "Set1");
    EXPECT_EQ(sets.returnBrushPlaceholderPath()->nameBrushPath(), "Set40");

    // Not stored in a file, so it starts empty and leaves the fixture's folder alone.
    VLDBrushPlaceholderList three;
    for (const char* name : {"A", "B", "C"})
        three.addBrushPlaceholderPath(setNamed(name));
    // C is current at index 2. Removing it leaves A and B, and the index falls back to 1, the new
    // last one.
    three.removeBrushPath();
    EXPECT_EQ(three.indexBrushPath(), 1u);
    // Now A goes, and the index stays at 0, where B has moved up.
    three.setIndexBrushPath(0);
    three.removeBrushPath();
    EXPECT_EQ(three.returnBrushPlaceholderPath()->nameBrushPath(), "B") << "the next set becomes current";
}

TEST_F(BrushPlaceholderFileTest, TheFileFollowsEveryChangeAndGoesWithTheLastSet) {
    VLDBrushPlaceholderList& sets = stored();
    const std::filesystem::path file = folder.support / "BrushPaths.plist";
    sets.addBrushPlaceholderPath(setNamed("Only"));
    ASSERT_TRUE(std::filesystem::exists(file));
    // A second list that reads the same file shows that the add wrote it without a separate save.
    VLDBrushPlaceholderList reread;
    reread.setStoredInFile(true);
    ASSERT_EQ(reread.nIndexBrushPaths(), 1u);
    EXPECT_EQ(reread.returnBrushPlaceholderPath()->nameBrushPath(), "Only");
    sets.removeBrushPath();
    // Removing the last set deletes the file instead of leaving an empty list behind, and the
    // current set is then null.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(sets.returnBrushPlaceholderPath(), nullptr);
    EXPECT_TRUE(folder.alerts.empty());
}

TEST_F(BrushPlaceholderFileTest, EqualNamesReadWithSuffixesAndBadFilesReadEmpty) {
    const PlistValue entry = setNamed("Leaf")->propertyListRepresentation();
    // The same entry twice with something unreadable between them. The stray one is skipped
    // without losing its neighbours, and the second "Leaf" gets the suffix.
    folder.writeSupportList("BrushPaths.plist", PlistValue::array({entry, PlistValue::string("junk"), entry}));
    VLDBrushPlaceholderList& sets = stored();
    ASSERT_EQ(sets.nIndexBrushPaths(), 2u);
    EXPECT_EQ(sets.brushPathSets()[0]->nameBrushPath(), "Leaf");
    EXPECT_EQ(sets.brushPathSets()[1]->nameBrushPath(), "Leaf_01");
    for (const char* damaged : {"", "<?xml version=\"1.0\"?><plist><array><dict>", "<plist><dict/></plist>"}) {
        folder.writeSupportFile("BrushPaths.plist", damaged);
        // Reading replaces what the list held. In the first round that clears the two sets read
        // above.
        sets.readPlaceholderPaths();
        EXPECT_EQ(sets.nIndexBrushPaths(), 0u) << damaged;
    }
}

TEST(BrushInspectionMarksTest, MarksKeepTheirRangesAndSnap) {
    // The cleared values are markers for "no guide", so nothing is shown for them, while two real
    // guides only 0.02 apart still are.
    EXPECT_FALSE(marks::betweenGuidesShown(marks::kClearedStartBetween, marks::kClearedEndBetween));
    EXPECT_TRUE(marks::betweenGuidesShown(0.3, 0.32));
    // Dragging the start guide of 0.3 / 0.32: nothing from 0.27 on is sent.
    for (const double value : {0.27, 0.28, 0.3, 0.31})
        EXPECT_FALSE(marks::startGuideValueSent(value, 0.32)) << value;
    EXPECT_TRUE(marks::startGuideValueSent(0.2, 0.32));
    EXPECT_DOUBLE_EQ(marks::clampedPhase(1.4), 1);
    // The mark uses the part beyond 1, 0.4 of the width of 200, although the phase value itself is
    // held at 1.
    EXPECT_DOUBLE_EQ(marks::phaseMarkX(platform::makeRect(8, 8, 200, 50), 1.4), 8 + 80);
    EXPECT_DOUBLE_EQ(marks::clampedScale(7), 5);
    // Scale 1 sits in the middle of the track, with smaller scales on one side and larger ones on
    // the other.
    EXPECT_DOUBLE_EQ(marks::scalePosition(1), 0.5);
    // The upper part runs from 1 at position 0.5 to 5 at 0.95. Position 0.6 is 0.1 of those 0.45,
    // so the scale is 1 + 4 × 0.1 / 0.45, about 1.889, which then snaps to 2.
    EXPECT_NEAR(marks::scaleAtPosition(0.6), 1.889, 1e-3);
    EXPECT_DOUBLE_EQ(marks::snappedScale(marks::scaleAtPosition(0.6)), 2);
    // The two conversions undo each other below the middle as well.
    EXPECT_NEAR(marks::scaleAtPosition(marks::scalePosition(0.3)), 0.3, 1e-12);
    const platform::Rect frame = platform::makeRect(0, 0, 100, 100);
    // A margin of 5 percent is left at both ends, so in a frame 100 high the largest scale is at
    // 95 and the smallest at 5.
    EXPECT_DOUBLE_EQ(marks::scaleMarkY(frame, 5), 95);
    EXPECT_DOUBLE_EQ(marks::scaleMarkY(frame, 0.2), 5);
    EXPECT_DOUBLE_EQ(marks::snappedStartCycle(0.3), 0.25);
    EXPECT_DOUBLE_EQ(marks::snappedStartCycle(-0.2), 0);
    // The warning starts when the marks are less than 4 apart: 3.9 warns, exactly 4 does not.
    EXPECT_TRUE(marks::cycleMarksWarn(50, 53.9));
    EXPECT_FALSE(marks::cycleMarksWarn(50, 54));
}

TEST(BrushInspectionMarksTest, CyclePointsAreFoundOnTheOutline) {
    Ref<platform::BezierPath> wave = platform::make<platform::BezierPath>();
    wave->moveTo({0, 0});
    wave->lineTo({10, 10});
    wave->lineTo({20, 0});
    wave->lineTo({30, 10});
    // The first piece rises from (0, 0) to (10, 10), so at x 5 the height is 5.
    const auto start = marks::cycleStartPointAtX(*wave, 5);
    ASSERT_TRUE(start);
    EXPECT_DOUBLE_EQ(start->point.y, 5);
    // The outline crosses height 5 at x 5, 15 and 25. Starting from x 28, on the last piece, the
    // crossing at 25 is the one wanted.
    const auto end = marks::cycleEndPointAtHeight(*wave, 28, 5);
    ASSERT_TRUE(end) << "the last piece crosses 5 at x 25";
    EXPECT_DOUBLE_EQ(end->point.x, 25);
    // The outline ends at x 30, so nothing is found beyond it.
    EXPECT_FALSE(marks::cycleStartPointAtX(*wave, 40));
}

// The least a view needs to run here: a visible area and a source of events. Scrolling, redraw
// requests and cursor changes are ignored.
class InspectionPort : public platform::ViewPort {
public:
    platform::Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 400, 200); }
    void scrollRootTo(Point) override {}
    void setNeedsDisplayInWindowRect(const platform::Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return source; }
    // Not owned. The fixture points it at its own scripted events.
    platform::EventSource* source = nullptr;
};

class BrushInspectionViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop.setClock(clock);
        port.source = &events;
        view->setViewPort(&port);
        view->addBrushPlaceholderPath(setNamed("Wave"));
    }
    // Draws into a recording context. Tests call this after changing marks and before asking for
    // handle rectangles.
    void draw() {
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        view->drawRect(*context, view->bounds());
    }
    // The order of these members matters: the events refer to the loop, and the view, declared
    // last, is destroyed before the port it was given.
    platform::RunLoop loop;
    Ref<platform::TestClock> clock = platform::make<platform::TestClock>(0);
    platform::ScriptedEventSource events{&loop};
    InspectionPort port;
    // With a border of 8 on each side, the artwork area is 200 wide, the number behind the
    // expected handle position below.
    Ref<VLDBrushInspectionBezierView> view =
        platform::make<VLDBrushInspectionBezierView>(platform::makeRect(0, 0, 216, 116));
};

TEST_F(BrushInspectionViewTest, ClearedMarksLeaveNoHandles) {
    draw();
    EXPECT_TRUE(platform::isEmptyRect(view->startBetweenHandleRect()));
    EXPECT_TRUE(platform::isEmptyRect(view->phaseMarkHandleRect()));
    view->setStartBetweenMark(0.3);
    view->setEndBetweenMark(0.32);
    view->setPhaseMark(1.4);
    draw();
    EXPECT_FALSE(platform::isEmptyRect(view->startBetweenHandleRect()));
    // The value reported is held at 1 while the handle stands at 8 + 80, the place of the 1.4 that
    // was set.
    EXPECT_DOUBLE_EQ(view->phaseMark(), 1);
    EXPECT_DOUBLE_EQ(platform::midX(view->phaseMarkHandleRect()), 8 + 0.4 * 200);
}

TEST_F(BrushInspectionViewTest, TheScaleMarkIsKeptInRange) {
    // Both ends of the cycle are set along with the scale, and the handle must still appear when
    // the scale is held at its limit.
    view->setStartCycleMark(0);
    view->setEndCycleMark(1);
    view->setYScaleCycleMark(7);
    draw();
    EXPECT_DOUBLE_EQ(view->yScaleCycleMark(), 5);
    EXPECT_FALSE(platform::isEmptyRect(view->yScaleCycleHandleRect()));
}

TEST_F(BrushInspectionViewTest, GuideDragsGoToThePanelWithinTheirLimits) {
    Ref<VLDMutableBrush> brush = VLDMutableBrush::withBrushTypeAndPaths(
        *VLDBrush::sharedDefaultDefault(), kBrushTypeStretchBetween, setNamed("Wave"));
    brush->setStartGuideFraction(0.2);
    brush->setEndGuideFraction(0.8);
    // Loaded before the panel is created, so that the panel starts with this brush. It is shared
    // by later panels too, so the plain default is put back at the end.
    VLDBrushesPanel::loadDefaultPanelTarget(VLDBrush::withBrush(*brush));
    VLDBrushesPanel panel;
    view->setHostPanel(&panel);
    view->showBrush(panel.brushPanelTarget().get());
    // Handle rectangle and path bounds are read next, and the drag distances are worked out from
    // them.
    draw();
    const double width = view->workPathBounds().size.width;
    const Point handle{platform::midX(view->startBetweenHandleRect()), platform::midY(view->startBetweenHandleRect())};
    // Events carry window positions, while the handle is known in the view's own coordinates.
    const auto inWindow = [this](Point p) { return view->convertPointToView(p, nullptr); };
    // The drags and the release are queued before the press, because mouseDown follows the drag
    // itself by taking events from the source. The guide starts at 0.2, and a tenth of the width
    // brings it to 0.3.
    events.post(Event::mouseEvent(EventType::leftMouseDragged, inWindow(handle + Point{width * 0.1, 0}), 0, 0.01));
    // This one would put the start guide at 0.9, past the end guide at 0.8. It is not sent, and
    // neither is the release at the same place, so the panel keeps 0.3.
    events.post(Event::mouseEvent(EventType::leftMouseDragged, inWindow(handle + Point{width * 0.7, 0}), 0, 0.02));
    events.post(Event::mouseEvent(EventType::leftMouseUp, inWindow(handle + Point{width * 0.7, 0}), 0, 0.03));
    view->mouseDown(Event::mouseEvent(EventType::leftMouseDown, inWindow(handle), 0, 0));
    EXPECT_NEAR(panel.brushPanelTarget()->startGuideFraction(), 0.3, 1e-9)
        << "the drag past the end guide was not sent";
    VLDBrushesPanel::loadDefaultPanelTarget(VLDBrush::sharedDefaultDefault());
}

} // namespace
