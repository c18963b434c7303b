// The duplicate array sheet and the edge-spacing sheet as the program wires them: a duplication becomes
// Edit ▸ Repeat under the Duplicate submenu's title and the tab's label, and every drawing window has a
// spacing sheet for Space Edges.

#include "DrawingWindowFixture.h"

#include "app/DistributeSheetHooks.h"
#include "app/VLDDupArrayCommands.h"
#include "app/VLDRepeatCommand.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ArrangeCommands.h"
#include "document/VLDLayer.h"
#include "panels/VLDDupArray.h"
#include "preferences/VLDMenuTags.h"
#include "shapes/VLDRectangle.h"
#include "window/DistributePanelHooks.h"
#include "window/VLDCanvasWindowBridge.h"

#include "platform/BezierPath.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

namespace {

class DupArrayRepeatTest : public DrawingWindowFixture {
protected:
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        installDistributePanelHooks(nullptr);
    }
    void TearDown() override {
        installDistributePanelHooks(nullptr);
        DrawingWindowFixture::TearDown();
    }
    VLDDocumentView& view() { return *controller().documentView(); }
    void addSelectedRectangle(double x) {
        const platform::Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
        shape->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(x, 20, 40, 30)));
        shape->invalidateBounds();
        document->addGraphic(shape);
        view().selectGraphic(shape);
    }
    std::size_t graphicCount() { return document->activeLayer()->layerGraphics().size(); }
};

} // namespace

TEST_F(DupArrayRepeatTest, ADuplicationIsRepeatedOnTheMainDrawingsSelection) {
    openDrawing();
    addSelectedRectangle(10);
    std::unique_ptr<VLDDupArray> sheet = makeMainDrawingDupArray(*delegate);
    ASSERT_TRUE(sheet);
    sheet->dupArrayValues().setPolarCopies(3);
    sheet->runDupArray();
    sheet->selectTab(VLDDupArrayValues::kTabPolar);
    sheet->duplicateDuplicateAction();
    EXPECT_EQ(graphicCount(), 4u);

    VLDRepeatCommand& repeat = menus->repeat();
    EXPECT_EQ(repeat.repeatMenuName(), "Duplicate -> Polar");
    EXPECT_TRUE(repeat.repeatEnabled());
    // The sheet's own settings change afterwards; Repeat keeps what was performed.
    sheet->dupArrayValues().setPolarCopies(5);
    repeat.repeatAction();
    EXPECT_EQ(graphicCount(), 4u + 3 * 3) << "the three copies, each copied three times";

    // A press on the settings tab leaves nothing to repeat.
    platform::Sound::resetBeepCount();
    sheet->selectTab(VLDDupArrayValues::kTabManage);
    sheet->duplicateDuplicateAction();
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_FALSE(repeat.repeatEnabled());
}

TEST_F(DupArrayRepeatTest, SpaceEdgesReachesTheWindowsSpacingSheet) {
    openDrawing();
    addSelectedRectangle(10);
    addSelectedRectangle(200);
    EXPECT_FALSE(ArrangeCommands::canSpaceEdges(view())) << "no sheet installed";
    struct CountingSheets : DistributeSheetHooks {
        int shown = 0;
        void showDistributeSheet(VLDDistribute&) override { ++shown; }
    } sheets;
    installDistributeSheetHooks(&sheets);
    ASSERT_TRUE(ArrangeCommands::canSpaceEdges(view()));
    ArrangeCommands(view()).spaceEdges();
    EXPECT_EQ(sheets.shown, 1);
    installDistributeSheetHooks(nullptr);
}
