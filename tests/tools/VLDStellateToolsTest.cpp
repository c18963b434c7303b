// Which cells of the Stellate palette draw: the regular polygon, the star, the cross star and the four
// gears, whose classes create with the mouse; the kinds not built yet stay greyed. New stellate shapes read
// the palette's count through the shapes' hook while the palettes are installed.

#include "ToolsFixture.h"

#include "shapes/StellateHooks.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDPaletteToolState.h"
#include "tools/VLDStellatePanel.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolMatrix.h"

namespace {

class StellateToolsTest : public ToolsFixture {};

TEST_F(StellateToolsTest, ThePolygonStarCrossStarGearAndFreeStarCellsDrawAndTheOthersStayGreyed) {
    registerShapeGraphicClasses();
    VLDStellatePanel& palette = VLDStellatePanel::sharedVLDStellatePanel();
    ASSERT_TRUE(palette.loadWindow());
    const VLDToolMatrix& grid = *palette.toolMatrix();
    struct Case {
        std::int32_t number;
        bool offered;
    };
    const Case cases[] = {
        {2502, true}, {2508, true}, {2511, true},  {2513, true},  {2516, true},  {2519, true}, {2522, true},
        {2505, true}, {2509, true}, {2512, true},  {2514, true},  {2515, true},  {2517, true}, {2518, true},
        {2520, true}, {2521, true}, {2503, false}, {2523, false}, {2525, false},
    };
    for (const Case& c : cases) {
        const VLDToolButton* cell =
            grid.cellAtRow(palette.rowOfStellateTool(c.number), palette.columnOfStellateTool(c.number));
        ASSERT_TRUE(cell) << c.number;
        EXPECT_EQ(cell->isEnabled(), c.offered) << c.number;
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
