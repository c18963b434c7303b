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
        {"ruler first, then the select tool",
         [](MouseFixture&) {},
         1,
         {"clearRulerStyleEditing", "clearSnaps"}},
        {"bucket fill takes the press",
         [](MouseFixture& t) {
             t.peers.bucketFill = true;
             t.tools.tool = kActionToolRotate;
         },
         1,
         {"clearRulerStyleEditing", "bucketFill", "clearSnaps"}},
        {"instant alpha takes the press",
         [](MouseFixture& t) {
             t.peers.instantAlpha = true;
             t.tools.selection = kSelectionToolTopPick;
         },
         1,
         {"clearRulerStyleEditing", "instantAlpha", "clearSnaps"}},
        {"a double click after the bucket fill decides on its own",
         [](MouseFixture& t) {
             t.peers.bucketFill = true;
             t.application.doubleClick = kDoubleClickNothing;
         },
         2,
         {"clearRulerStyleEditing", "bucketFill", "clearSnaps"}},
        {"the zoom palette before any tool",
         [](MouseFixture& t) {
             t.tools.dragZoom = true;
             t.tools.graphicClass = {"NoSuchClass", ""};
         },
         1,
         {"clearRulerStyleEditing", "rubberbandZoom", "resetToolSelection 0", "clearSnaps"}},
        {"a creation tool before the selection tools",
         [](MouseFixture& t) {
             t.tools.graphicClass = {"NoSuchClass", ""};
             t.tools.selection = kSelectionToolTopPick;
         },
         1,
         {"clearRulerStyleEditing", "push3", "pop", "resetToolSelection 0", "clearSnaps"}},
        {"a selection tool before the action tool, back to the tape",
         [](MouseFixture& t) {
             t.tools.selection = kSelectionToolTopPick;
             t.tools.tool = kActionToolKnife;
             t.peers.tapeCursor = true;
         },
         1,
         {"clearRulerStyleEditing", "selectionToolWasUsed 3", "clearSnaps"}},
        {"rotate",
         [](MouseFixture& t) { t.tools.tool = kActionToolRotate; },
         1,
         {"clearRulerStyleEditing", "rotate", "clearSnaps"}},
        {"tape",
         [](MouseFixture& t) { t.tools.tool = kActionToolTape; },
         1,
         {"clearRulerStyleEditing", "tape", "clearSnaps"}},
        {"knife",
         [](MouseFixture& t) { t.tools.tool = kActionToolKnife; },
         1,
         {"clearRulerStyleEditing", "knife", "clearSnaps"}},
        {"insert vertex",
         [](MouseFixture& t) { t.tools.tool = kActionToolInsertVertex; },
         1,
         {"clearRulerStyleEditing", "insertVertex", "clearSnaps"}},
        {"node edit, rulers off",
         [](MouseFixture& t) {
             t.tools.tool = kActionToolNodeEdit;
             t.window().window.rulerOn = false;
         },
         1,
         {"nodeEdit", "clearSnaps"}},
        {"hand tool returns to the arrow",
         [](MouseFixture& t) { t.tools.tool = kActionToolHand; },
         1,
         {"clearRulerStyleEditing", "clearHandToolMove", "clearSnaps"}},
    };
    for (const Case& c : cases) {
        resetFakes();
        c.setUp(*this);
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
        view->selectWithEvent(mouse(platform::EventType::leftMouseDown, {50, 50}, 0), tool);
        EXPECT_TRUE(view->selectedGraphics().empty()) << tool;
    }
}
