// Every cell of the Stellate palette draws: each names a class that creates with the mouse. New stellate
// shapes read the palette's count through the shapes' hook while the palettes are installed.

#include "ToolsFixture.h"

#include "shapes/StellateHooks.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDPaletteToolState.h"
#include "tools/VLDStellatePanel.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolMatrix.h"

namespace {

class StellateToolsTest : public ToolsFixture {};

TEST_F(StellateToolsTest, EveryStellateCellDraws) {
    registerShapeGraphicClasses();
    VLDStellatePanel& palette = VLDStellatePanel::sharedVLDStellatePanel();
    ASSERT_TRUE(palette.loadWindow());
    const VLDToolMatrix& grid = *palette.toolMatrix();
    for (std::int32_t number = 2502; number <= 2525; ++number) {
        const VLDToolButton* cell =
            grid.cellAtRow(palette.rowOfStellateTool(number), palette.columnOfStellateTool(number));
        ASSERT_TRUE(cell) << number;
        EXPECT_TRUE(cell->isEnabled()) << number;
    }
}

TEST_F(StellateToolsTest, NewShapesReadThePalettesCountWhileThePalettesAreInstalled) {
    EXPECT_EQ(stellatePaletteSides(), 0);
    VLDPaletteToolState::install();
    EXPECT_EQ(stellatePaletteSides(), VLDStellatePanel::kInitialSides);
    VLDStellatePanel::sharedVLDStellatePanel().setPanelStellateSides(12);
    EXPECT_EQ(stellatePaletteSides(), 12);
    VLDPaletteToolState::uninstall();
    EXPECT_EQ(stellatePaletteSides(), 0);
}

} // namespace
