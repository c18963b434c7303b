#include "PaletteWindowFake.h"
#include "ToolsFixture.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDShellActionRouter.h"
#include "shapes/StellateSides.h"
#include "shapes/parametric/VLDDualRadiusEPoly.h"
#include "tools/VLDChartPanel.h"
#include "tools/VLDMathPanel.h"
#include "tools/VLDStellatePanel.h"
#include "tools/VLDTechPanel.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolPaletteCommands.h"
#include "tools/VLDToolPanel.h"

#include "foundation/VLDDeferredPanelSync.h"
#include "platform/Event.h"
#include "platform/Menu.h"
#include "platform/UndoManager.h"

#include <map>

using platform::Ref;

namespace {

// A graphic of a class the program does not build yet, answering its menu name.
class NamedGraphic : public VLDGraphic {
public:
    explicit NamedGraphic(std::string name) : name(std::move(name)) {}
    std::string graphicTypeNameForMenu() const override { return name; }

private:
    std::string name;
};

// Registers a stand-in under a class name for the life of the scope, restoring what was there.
class StandInClass {
public:
    StandInClass(std::string className, std::string menuName) : className(std::move(className)) {
        former = VLDArchiveClassRegistry::exchangeGraphicClass(
            this->className, [menuName] { return platform::make<NamedGraphic>(menuName); });
    }
    ~StandInClass() { VLDArchiveClassRegistry::exchangeGraphicClass(className, former); }

private:
    std::string className;
    VLDArchiveClassRegistry::GraphicFactory former;
};

// Takes a class name out of the registry for the life of the scope, as if the class were not built.
class WithdrawnClass {
public:
    explicit WithdrawnClass(std::string className) : className(std::move(className)) {
        former = VLDArchiveClassRegistry::exchangeGraphicClass(this->className, {});
    }
    ~WithdrawnClass() { VLDArchiveClassRegistry::exchangeGraphicClass(className, former); }

private:
    std::string className;
    VLDArchiveClassRegistry::GraphicFactory former;
};

// A star whose points step by its own step and which takes only counts that are multiples of it.
class TestStellate : public VLDGraphic, public StellateSides {
public:
    TestStellate(std::int64_t sides, std::int64_t step) : sides(sides), step(step) {}
    std::int64_t stellateSidesNumber() const override { return sides; }
    void setStellateSidesWithNumber(std::int64_t value) override { sides = value; }
    std::int64_t stepNSidesStellate(std::int64_t direction) const override {
        return sides + (direction > 0 ? step : -step);
    }
    std::int64_t allowedNSidesForRequestedNSides(std::int64_t requested) const override {
        return requested % step == 0 ? requested : requested + step - requested % step;
    }

private:
    std::int64_t sides;
    std::int64_t step;
};

class CreationPalettesTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // Each name's artwork is its own image, so a cell shows which one it was given.
        PaletteWindowFake::on(*palettes).artwork = [this](std::string_view name) {
            Ref<platform::Image>& image = artwork[std::string(name)];
            if (!image)
                image = platform::make<platform::Image>(platform::Size{16, 16});
            return image;
        };
    }

    template <typename Palette> Palette& loaded() {
        Palette& palette = sharedCreationPalette<Palette>();
        EXPECT_TRUE(palette.loadWindow());
        return palette;
    }

    bool cellSelected(const VLDCreationPalette& palette, std::int32_t number) const {
        const VLDToolMatrix* matrix = palette.toolMatrix();
        return matrix->selectedRow() == palette.rowOfTool(number) &&
               matrix->selectedColumn() == palette.columnOfTool(number);
    }

    void doubleClickCell(VLDCreationPalette& palette, std::int32_t number) {
        VLDToolMatrix& matrix = *palette.toolMatrix();
        matrix.performClick(palette.rowOfTool(number), palette.columnOfTool(number));
        matrix.mouseDown(platform::Event::mouseEvent(platform::EventType::leftMouseDown, {1, 1}, 0, 0, 2));
    }

    std::map<std::string, Ref<platform::Image>> artwork;
};

struct PositionCase {
    std::int32_t number;
    std::int64_t row;
    std::int64_t column;
};

void expectPositions(const VLDCreationPalette& palette, std::initializer_list<PositionCase> cases) {
    for (const PositionCase& c : cases) {
        EXPECT_EQ(palette.rowOfTool(c.number), c.row) << palette.panelName() << " tool " << c.number;
        EXPECT_EQ(palette.columnOfTool(c.number), c.column) << palette.panelName() << " tool " << c.number;
    }
}

struct ClassCase {
    std::int64_t row;
    std::int64_t column;
    std::string_view graphicClass;
};

void expectClasses(const VLDCreationPalette& palette, std::initializer_list<ClassCase> cases) {
    for (const ClassCase& c : cases)
        EXPECT_EQ(palette.graphicClassAtRow(c.row, c.column), c.graphicClass)
            << palette.panelName() << " row " << c.row << " column " << c.column;
}

TEST_F(CreationPalettesTest, ToolNumbersMapToCellsAndCellsToClasses) {
    const VLDTechPanel& tech = VLDTechPanel::sharedVLDTechPanel();
    expectPositions(tech, {{3012, -1, -1}, {3052, 9, 3}, {3053, 0, 0}, {3000, 0, 0}, {3037, 6, 0}});
    expectClasses(tech, {{-1, 2, ""}, {10, 0, ""}, {8, 3, "VLDDoubleFlatCircle"}, {6, 0, "VLDWallLine"}});

    const VLDMathPanel& math = VLDMathPanel::sharedVLDMathPanel();
    expectPositions(math, {{9201, -1, -1}, {9229, 6, 3}, {9242, 0, 0}});
    expectClasses(math, {{1, 0, "VLDMirrorXCubedsymtotic"}, {5, 1, "VLDTangentAsymtotic"}, {10, 0, ""}});

    const VLDChartPanel& chart = VLDChartPanel::sharedVLDChartPanel();
    expectPositions(chart,
                    {{975, 10, 3}, {980, 11, 0}, {955, 0, 0}, {934, -1, -1}, {995, 0, 0}, {933, 0, 0}});
    expectClasses(chart, {{10, 1, "VLDVParallelogram"}, {11, 0, "VLDParallelogram"}, {15, 0, ""}});

    const VLDStellatePanel& stellate = VLDStellatePanel::sharedVLDStellatePanel();
    expectPositions(stellate, {{2501, -1, -1}, {2525, 7, 2}, {2508, 2, 0}});
    expectClasses(stellate, {{0, 0, "VLDEquilateralPolygon"}, {2, 0, "VLDCrossStar"}});
}

TEST_F(CreationPalettesTest, TipsAreTheClassMenuNamesAndUnknownClassesStayDisabled) {
    const StandInClass flatCircle("VLDDoubleFlatCircle", "Double Flat Circle");
    const WithdrawnClass unbuilt("VLDParallelogram");
    VLDTechPanel& tech = loaded<VLDTechPanel>();
    const VLDToolMatrix& grid = *tech.toolMatrix();
    EXPECT_EQ(grid.toolTip(), "Select a tool, click and drag on the drawing.");
    EXPECT_EQ(grid.cellAtRow(8, 3)->toolTip(), "Double Flat Circle");
    EXPECT_EQ(grid.cellAtRow(6, 0)->toolTip(), "Straight Wall");
    EXPECT_TRUE(grid.cellAtRow(6, 0)->isEnabled());
    EXPECT_EQ(grid.cellAtRow(9, 3)->toolTip(), "Hex Grid");
    EXPECT_TRUE(grid.cellAtRow(9, 3)->isEnabled());
    EXPECT_EQ(grid.cellAtRow(9, 0)->toolTip(), "Tick Pattern");
    const VLDToolMatrix& charts = *loaded<VLDChartPanel>().toolMatrix();
    EXPECT_EQ(charts.cellAtRow(5, 3)->toolTip(), "Cloud");
    EXPECT_EQ(charts.cellAtRow(11, 0)->toolTip(), "") << "a class the program does not know";
    EXPECT_FALSE(charts.cellAtRow(11, 0)->isEnabled());
    EXPECT_EQ(grid.cellAtRow(6, 0)->image(), artwork["VLDWallTool"]);

    VLDMathPanel& math = loaded<VLDMathPanel>();
    EXPECT_EQ(math.toolMatrix()->cellAtRow(1, 0)->image(), artwork["VLDCubic"])
        << "the image and the class are paired as listed, though their names differ";
    const StandInClass cubic("VLDMirrorXCubedsymtotic", "Mirror X Cubed");
    math.loadToolTipsForMatrix(*math.toolMatrix());
    EXPECT_EQ(math.toolMatrix()->cellAtRow(1, 0)->toolTip(), "Mirror X Cubed");
}

TEST_F(CreationPalettesTest, SettingTheNoneToolStoresItAndKeepsTheGridsSelection) {
    VLDTechPanel& tech = loaded<VLDTechPanel>();
    tech.setTechPaletteTool(3037);
    EXPECT_TRUE(cellSelected(tech, 3037));
    tech.setTechPaletteTool(VLDTechPanel::kNoneTool);
    EXPECT_EQ(tech.techPaletteTool(), 3012);
    EXPECT_TRUE(cellSelected(tech, 3037));
}

TEST_F(CreationPalettesTest, NoClassIsCurrentBeforeTheWindowLoadsNorForAnUnknownClass) {
    windowsCanLoad = false;
    VLDTechPanel& tech = VLDTechPanel::sharedVLDTechPanel();
    EXPECT_FALSE(tech.loadWindow());
    tech.setTechPaletteTool(3037);
    EXPECT_EQ(tech.currentGraphicClass(), "");
    EXPECT_FALSE(VLDTechPanel::sharedPanelVisible());

    windowsCanLoad = true;
    ASSERT_TRUE(tech.loadWindow());
    tech.toolMatrix()->performClick(6, 0);
    EXPECT_EQ(palettes->toolPanel().currentGraphicClass(), "VLDWallLine") << "the main palette asks it";
    tech.toolMatrix()->selectCellAtRow(9, 3);
    EXPECT_EQ(tech.currentGraphicClass(), "VLDHexGrid");
    VLDChartPanel& chart = loaded<VLDChartPanel>();
    chart.toolMatrix()->selectCellAtRow(11, 0);
    EXPECT_EQ(chart.currentGraphicClass(), "VLDParallelogram");
    const WithdrawnClass unbuilt("VLDParallelogram");
    EXPECT_EQ(chart.currentGraphicClass(), "") << "a class the program does not know creates nothing";
}

TEST_F(CreationPalettesTest, HeldToolSurvivesClearingAndUse) {
    VLDToolPanel& main = palettes->toolPanel();
    ASSERT_TRUE(main.loadWindow());
    VLDChartPanel& chart = loaded<VLDChartPanel>();
    chart.toolMatrix()->performClick(11, 2);
    chart.setHoldButtonOnUse(true);
    main.toolMatrix()->selectCellAtRow(0, 0);
    chart.clearToolSelection();
    EXPECT_TRUE(cellSelected(chart, 981)) << "the held diamond stays";
    EXPECT_EQ(main.toolMatrix()->selectedRow(), -1) << "the main palette's cells go instead";

    chart.setHoldButtonOnUse(false);
    chart.clearToolSelection();
    EXPECT_EQ(chart.toolMatrix()->selectedRow(), -1);
    EXPECT_EQ(chart.chartPaletteTool(), VLDChartPanel::kNoneTool);
}

TEST_F(CreationPalettesTest, TwoToolbarPicksWithinASecondHoldTheTool) {
    const StandInClass cog("VLDCogCircle", "Cog");
    VLDToolPanel& main = palettes->toolPanel();
    ASSERT_TRUE(main.loadWindow());
    VLDTechPanel& tech = VLDTechPanel::sharedVLDTechPanel();
    tech.trapCogToolbarItem();
    clock->setNow(100.5);
    tech.trapCogToolbarItem();
    EXPECT_TRUE(tech.holdButtonOnUse());
    // Drawing a graphic resets the main palette to the arrow, which a held tool survives.
    main.resetToolSelectionWithTool(VLDToolPanel::kArrowTool);
    EXPECT_EQ(main.currentGraphicClass(), "VLDCogCircle");

    VLDChartPanel& chart = VLDChartPanel::sharedVLDChartPanel();
    clock->setNow(200);
    chart.trapDiamondToolbarItem();
    clock->setNow(201.5);
    chart.trapDiamondToolbarItem();
    EXPECT_FALSE(chart.holdButtonOnUse()) << "more than a second apart";
    clock->setNow(202);
    chart.trapDiamondToolbarItem();
    clock->setNow(202.9);
    chart.trapDiamondToolbarItem();
    EXPECT_TRUE(chart.holdButtonOnUse());
    main.resetToolSelectionWithTool(VLDToolPanel::kArrowTool);
    EXPECT_EQ(main.currentGraphicClass(), "VLDDiamond");
}

TEST_F(CreationPalettesTest, AChartToolbarPickLoadsTheNeverShownPaletteAndSelectsTheTool) {
    VLDChartPanel& chart = VLDChartPanel::sharedVLDChartPanel();
    ASSERT_FALSE(chart.windowHasLoaded());
    chart.trapDiamondToolbarItem();
    ASSERT_TRUE(chart.windowHasLoaded());
    EXPECT_TRUE(cellSelected(chart, 981));
    EXPECT_EQ(palettes->toolPanel().currentGraphicClass(), "VLDDiamond");
    EXPECT_TRUE(chart.toolbarButtonCall());
}

TEST_F(CreationPalettesTest, ADoubleClickHoldsACellExceptInTheTechnicalPalette) {
    const StandInClass parabola("VLDParabolaMath", "Parabolic");
    const StandInClass star("VLDStar", "Star");
    struct Case {
        VLDCreationPalette* palette;
        std::int32_t number;
        bool holds;
    };
    const Case cases[] = {{&loaded<VLDMathPanel>(), 9202, true},
                          {&loaded<VLDStellatePanel>(), 2511, true},
                          {&loaded<VLDChartPanel>(), 939, true},
                          {&loaded<VLDTechPanel>(), 3037, false}};
    for (const Case& c : cases) {
        doubleClickCell(*c.palette, c.number);
        EXPECT_EQ(c.palette->holdButtonOnUse(), c.holds) << c.palette->panelName();
        c.palette->clearToolSelection();
        EXPECT_EQ(cellSelected(*c.palette, c.number), c.holds) << c.palette->panelName();
        c.palette->forceClearSelection();
    }
}

TEST_F(CreationPalettesTest, OnlyClosingTheChartPaletteRecordsThePanelStates) {
    VLDChartPanel& chart = VLDChartPanel::sharedVLDChartPanel();
    chart.showWindow(nullptr);
    EXPECT_EQ(app.panelStateRecords, 0);
    chart.windowWillClose();
    EXPECT_EQ(app.panelStateRecords, 1);
    VLDTechPanel::sharedVLDTechPanel().showWindow(nullptr);
    EXPECT_EQ(app.panelStateRecords, 2);
}

TEST_F(CreationPalettesTest, TheViewMenuOpensAndClosesEachPaletteWithItsCheckMark) {
    struct Case {
        std::int32_t tag;
        const char* action;
        VLDToolPalettes::CreationPalette slot;
    };
    const Case cases[] = {{9703000, "showVLDTechnicalAction:", VLDToolPalettes::technical},
                          {9704000, "showVLDStellateAction:", VLDToolPalettes::stellate},
                          {9705000, "showVLDMathematicalAction:", VLDToolPalettes::mathematical},
                          {9702000, "showVLDChartingAction:", VLDToolPalettes::chart}};
    auto viewMenu = platform::make<platform::Menu>("View");
    for (const Case& c : cases) {
        auto item = platform::make<platform::MenuItem>(c.action);
        item->setTag(c.tag);
        item->setActionName(c.action);
        viewMenu->addItem(item);
    }
    installViewMenu(viewMenu);
    VLDShellActionRouter router;
    installToolPaletteCommands(router);

    for (const Case& c : cases) {
        platform::MenuItem& item = *viewMenu->itemWithTag(c.tag);
        ASSERT_TRUE(router.validateAction(item)) << c.action;
        router.performAction(item);
        const VLDToolController* palette = palettes->creationPalette(c.slot);
        ASSERT_NE(palette, nullptr) << c.action;
        EXPECT_TRUE(palette->isWindowVisible()) << c.action;
        EXPECT_EQ(item.state(), platform::ControlState::on) << c.action;
        router.performAction(item);
        EXPECT_FALSE(palette->isWindowVisible()) << c.action;
        EXPECT_EQ(item.state(), platform::ControlState::off) << c.action;
    }
    platform::Menu::setMainMenu(nullptr);
}

class StellatePaletteTest : public CreationPalettesTest {
protected:
    void SetUp() override {
        CreationPalettesTest::SetUp();
        hasDrawing = true;
        undo = platform::make<platform::UndoManager>();
        undo->setGroupsByEvent(false);
        drawing.undo = undo.get();
    }
    void TearDown() override {
        CreationPalettesTest::TearDown();
        drawing.undo = nullptr;
    }
    VLDStellatePanel& stellates() {
        VLDStellatePanel& palette = loaded<VLDStellatePanel>();
        flushDeferredPanelSync();
        return palette;
    }
    void enter(VLDStellatePanel& palette, std::int64_t count) {
        palette.nStellatePointsAction(count);
        flushDeferredPanelSync();
    }

    Ref<platform::UndoManager> undo;
};

TEST_F(StellatePaletteTest, WithNothingSelectedTheCountIsThePalettesOwnHeldToItsRange) {
    VLDStellatePanel& palette = stellates();
    EXPECT_EQ(palette.panelStellateSides(), 5);
    EXPECT_EQ(palette.nStellatePointsValue(), 5);
    enter(palette, 12);
    EXPECT_EQ(palette.panelStellateSides(), 12);
    EXPECT_EQ(palette.nStellatePointsValue(), 12);

    const std::pair<std::int64_t, std::int64_t> clamps[] = {
        {0, 3}, {-7, 3}, {2, 3}, {500, 500}, {501, 500}, {std::int64_t{1} << 40, 500}};
    for (const auto& [asked, kept] : clamps) {
        enter(palette, asked);
        EXPECT_EQ(palette.panelStellateSides(), kept) << "asked " << asked;
    }
}

TEST_F(StellatePaletteTest, SelectedStellatesStepByTheirOwnRuleWithUndo) {
    VLDStellatePanel& palette = stellates();
    auto star = platform::make<TestStellate>(5, 1);
    drawing.selection = {star.get()};
    enter(palette, 6);
    EXPECT_EQ(star->stellateSidesNumber(), 6);
    enter(palette, 5);
    EXPECT_EQ(star->stellateSidesNumber(), 5);

    auto evenStar = platform::make<TestStellate>(5, 2);
    drawing.selection = {evenStar.get()};
    enter(palette, 6);
    EXPECT_EQ(evenStar->stellateSidesNumber(), 7) << "one step of its own";
    EXPECT_EQ(palette.nStellatePointsValue(), 7);
    EXPECT_EQ(palette.panelStellateSides(), 5) << "the palette's own number is left";

    auto first = platform::make<TestStellate>(5, 2);
    auto second = platform::make<TestStellate>(8, 4);
    drawing.selection = {first.get(), second.get()};
    drawing.undo->beginUndoGrouping();
    enter(palette, 6);
    drawing.undo->endUndoGrouping();
    EXPECT_EQ(first->stellateSidesNumber(), 7) << "6 is one up from 5: its next step";
    EXPECT_EQ(second->stellateSidesNumber(), 8) << "its allowed count for 6";
    EXPECT_EQ(palette.nStellatePointsValue(), 7) << "the lead is the first";
    drawing.undo->undo();
    EXPECT_EQ(first->stellateSidesNumber(), 5);
    EXPECT_EQ(second->stellateSidesNumber(), 8);
    drawing.undo->undo();
    EXPECT_EQ(evenStar->stellateSidesNumber(), 5);
}

TEST_F(StellatePaletteTest, ADualRadiusPolygonStepsThroughThreeAndTheEvenCounts) {
    VLDStellatePanel& palette = stellates();
    const auto dual = platform::make<VLDDualRadiusEPoly>();
    dual->setRadiusStellate(50);
    dual->setSidesStellate(8);
    dual->bezCreate();
    drawing.selection = {dual.get()};
    // Typed, then stepped up and down by one from what it shows.
    const std::pair<std::int64_t, std::int64_t> entries[] = {{3, 3}, {4, 4}, {5, 6}, {5, 4},
                                                             {3, 3}, {5, 3}, {2, 3}};
    for (const auto& [asked, taken] : entries) {
        enter(palette, asked);
        EXPECT_EQ(dual->sidesStellate(), taken) << "asked " << asked;
        EXPECT_EQ(palette.nStellatePointsValue(), taken);
    }
}

TEST_F(StellatePaletteTest, TheLeadIsLookedForAmongTheFirstTenSelected) {
    VLDStellatePanel& palette = stellates();
    std::vector<Ref<VLDGraphic>> others;
    for (int i = 0; i < 10; ++i)
        others.push_back(platform::make<NamedGraphic>("Other"));
    auto star = platform::make<TestStellate>(9, 1);
    for (const Ref<VLDGraphic>& other : others)
        drawing.selection.push_back(other.get());
    drawing.selection.push_back(star.get());
    palette.syncPanel();
    EXPECT_EQ(palette.leadStellate(), nullptr);
    EXPECT_EQ(palette.nStellatePointsValue(), 5) << "the palette's own number";
    EXPECT_EQ(palette.stellatesForProcessing().size(), 1u) << "changes still reach it";

    drawing.selection.erase(drawing.selection.begin());
    palette.syncPanel();
    EXPECT_EQ(palette.nStellatePointsValue(), 9);
}

TEST_F(StellatePaletteTest, TheCrossStarPickedTwiceFromTheToolbarIsHeld) {
    VLDStellatePanel& palette = VLDStellatePanel::sharedVLDStellatePanel();
    palette.trapCrossStarToolbarItem();
    EXPECT_TRUE(cellSelected(palette, VLDStellatePanel::kCrossStarTool));
    clock->setNow(100.4);
    palette.trapCrossStarToolbarItem();
    EXPECT_TRUE(palette.holdButtonOnUse());
    EXPECT_TRUE(palettes->toolPanel().holdButtonOnUse());
}

} // namespace
