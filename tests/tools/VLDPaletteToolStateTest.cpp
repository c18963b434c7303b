#include "ToolsFixture.h"

#include "tools/VLDPaletteToolState.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"

namespace {

class PaletteToolStateTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        VLDPaletteToolState::install();
    }
    void TearDown() override {
        VLDPaletteToolState::uninstall();
        EXPECT_EQ(canvasToolState(), nullptr);
        ToolsFixture::TearDown();
    }
};

TEST_F(PaletteToolStateTest, TheDrawingViewReadsThePalettesThroughIt) {
    CanvasToolState* state = canvasToolState();
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->hasZoomPalette());
    EXPECT_FALSE(state->zoomDrag()) << "no zoom palette made yet";

    VLDToolPanel& panel = palettes->toolPanel();
    ASSERT_TRUE(panel.loadWindow());
    EXPECT_EQ(state->currentGraphicClass(), nullptr);
    EXPECT_EQ(state->toolPalletTool(), kActionToolSelect);

    panel.trapOvalToolbarItem();
    const CanvasGraphicClass* oval = state->currentGraphicClass();
    ASSERT_NE(oval, nullptr);
    EXPECT_EQ(oval->className, "VLDOval");
    state->resetToolSelectionWithTool(kActionToolTape);
    EXPECT_EQ(state->currentGraphicClass(), nullptr);
    EXPECT_EQ(state->toolPalletTool(), kActionToolTape);

    palettes->selectionTools().rectIncludeLassoAction();
    EXPECT_EQ(state->selectionTool(), kSelectionToolRectEnclosing);
    state->selectionToolWasUsedResetTool(kActionToolSelect);
    EXPECT_EQ(state->selectionTool(), kSelectionToolNone);

    palettes->zoomPanel().zoomDragAction();
    EXPECT_TRUE(state->hasZoomPalette());
    EXPECT_TRUE(state->zoomDrag());
    EXPECT_DOUBLE_EQ(state->zoomPercent(), 100) << "no drawing";
    EXPECT_DOUBLE_EQ(state->maxZoom(), 48000);
}

} // namespace
