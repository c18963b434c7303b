/*
 * Checks which mode or tool takes a press on the drawing view, and what the picking tools select.
 * The first test runs a table of set-ups through press() and compares the whole shared log, so a
 * wrong order, a missing call or an extra one fails. The other two look at the selection instead,
 * one through repeated presses and one by calling selectWithEvent directly.
 */
#include "canvas/MouseFixture.h"

#include "foundation/VLDDeferredPanelSync.h"

#include <functional>

using platform::Point;
using platform::Ref;

namespace {

class MouseTest : public MouseFixture {};

} // namespace

TEST_F(MouseTest, APressIsOfferedToModesAndToolsInOrder) {
    struct Case {
        const char* name;
        std::function<void(MouseFixture&)> setUp;
        int clicks;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"ruler first, then the select tool", [](MouseFixture&) {}, 1, {"clearRulerStyleEditing"}},
        {"bucket fill takes the press",
         [](MouseFixture& t) {
             t.view->setAbstractFillActive(true);
             // The rotate tool is chosen as well, yet only the fill may log: the mode goes before
             // the action tool.
             t.tools.tool = kActionToolRotate;
         },
         1,
         {"clearRulerStyleEditing", "bucketFill"}},
        {"instant alpha takes the press",
         [](MouseFixture& t) {
             // This shape stays in the document for the later cases. They press at (200, 150),
             // well outside its 10 by 10 square.
             t.view->setInstantAlphaImage(t.addShape(platform::makeRect(0, 0, 10, 10), "IMAGE"));
             t.tools.selection = kSelectionToolTopPick;
         },
         1,
         {"clearRulerStyleEditing", "instantAlpha"}},
        {"a double click after the bucket fill decides on its own",
         [](MouseFixture& t) {
             t.view->setAbstractFillActive(true);
             t.application.doubleClick = kDoubleClickNothing;
         },
         2,
         {"clearRulerStyleEditing", "bucketFill"}},
        {"the zoom palette before any tool",
         [](MouseFixture& t) {
             t.tools.dragZoom = true;
             t.tools.graphicClass = {"NoSuchClass", ""};
         },
         1,
         {"clearRulerStyleEditing", "rubberbandZoom", "resetToolSelection 0"}},
        {"a creation tool before the selection tools",
         [](MouseFixture& t) {
             t.tools.graphicClass = {"NoSuchClass", ""};
             t.tools.selection = kSelectionToolTopPick;
         },
         1,
         {"clearRulerStyleEditing", "push3", "pop", "resetToolSelection 0"}},
        {"a selection tool before the action tool, back to the tape",
         [](MouseFixture& t) {
             t.tools.selection = kSelectionToolTopPick;
             // "knife" must not turn up in the log, since the selection tool has used up the
             // press.
             t.tools.tool = kActionToolKnife;
             t.view->crossHairs().setTapeCursorActive(true);
         },
         1,
         {"clearRulerStyleEditing", "selectionToolWasUsed 3"}},
        {"rotate",
         [](MouseFixture& t) { t.tools.tool = kActionToolRotate; },
         1,
         {"clearRulerStyleEditing", "rotate"}},
        {"tape",
         [](MouseFixture& t) { t.tools.tool = kActionToolTape; },
         1,
         {"clearRulerStyleEditing", "tape"}},
        {"knife",
         [](MouseFixture& t) { t.tools.tool = kActionToolKnife; },
         1,
         {"clearRulerStyleEditing", "knife"}},
        {"insert vertex",
         [](MouseFixture& t) { t.tools.tool = kActionToolInsertVertex; },
         1,
         {"clearRulerStyleEditing", "insertVertex"}},
        {"node edit, rulers off",
         [](MouseFixture& t) {
             t.tools.tool = kActionToolNodeEdit;
             // With the ruler off there is no ruler editing to clear, and node editing logs
             // nothing here, so the expected log is empty.
             t.window().window.rulerOn = false;
         },
         1,
         {}},
        {"hand tool returns to the arrow",
         [](MouseFixture& t) { t.tools.tool = kActionToolHand; },
         1,
         {"clearRulerStyleEditing", "clearHandToolMove"}},
    };
    for (const Case& c : cases) {
        // Comes before setUp, as it would otherwise wipe the case's own settings.
        resetFakes();
        c.setUp(*this);
        // Lives for one pass of the loop, so its queued sync has to run within the press, before
        // it goes out of scope.
        FakeSyncTarget panel;
        enqueueDeferredPanelSync(&panel, "syncPanel");
        press({200, 150}, {}, 0, c.clicks);
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_EQ(panel.syncs.size(), 1u) << c.name << ": the deferred syncs run at the end of every press";
    }
}

TEST_F(MouseTest, PicksStepThroughAStackOnePressAtATime) {
    addShape(platform::makeRect(0, 0, 100, 100), "BOTTOM");
    addShape(platform::makeRect(10, 10, 100, 100), "MIDDLE");
    addShape(platform::makeRect(20, 20, 100, 100), "TOP");
    tools.selection = kSelectionToolTopPick;
    // The point (50, 50) lies inside all three squares. Each press adds the next shape down, and
    // the fourth finds none left and changes nothing. Names are listed bottom first, in document
    // order.
    const std::vector<std::string> expected[] = {
        {"TOP"}, {"MIDDLE", "TOP"}, {"BOTTOM", "MIDDLE", "TOP"}, {"BOTTOM", "MIDDLE", "TOP"}};
    for (const std::vector<std::string>& selection : expected) {
        press({50, 50}, {}, platform::kShiftKeyFlag);
        EXPECT_EQ(selectedTags(), selection);
    }
}

TEST_F(MouseTest, SelectionToolsSevenAndEightSelectNothing) {
    addShape(platform::makeRect(0, 0, 100, 100), "SHAPE");
    for (int tool : {kSelectionToolInstantAlpha, kSelectionToolBucketFill}) {
        // Calls the selection step itself, so no release needs to be queued. The point is inside
        // the shape, so an empty selection does not come from a miss.
        view->selectWithEvent(mouse(platform::EventType::leftMouseDown, {50, 50}, 0), tool);
        EXPECT_TRUE(view->selectedGraphics().empty()) << tool;
    }
}
