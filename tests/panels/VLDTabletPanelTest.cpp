/*
 * Drives the tablet panel's actions directly and compares the default settings, the drawing's own
 * settings and what the panel shows. The fixture loads a known default and gives the panel a fake
 * window. While the drawing is null, actions change the default; after openDrawing they change
 * that drawing and can be undone through its undo manager. Tests that undo wrap each action in
 * act, which makes it one undo step, and flush the deferred sync before they read the panel's
 * state.
 */
#include "panels/VLDTabletPanel.h"
#include "PaletteWindowFake.h"
#include "model/VLDGraphicRef.h"

#include "PanelFrameworkFixtures.h"
#include "attributes/VLDTablet.h"
#include "document/VLDDocument.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDUnits.h"

#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using platform::Ref;

namespace {

// Edits the drawing the test names, in points, as the panel does with the drawing in front.
class TabletPanel : public VLDTabletPanel {
public:
    // Points as the unit let a typed 2 be stored as 2 with no conversion, so the tables below can
    // state plain numbers. The formatters are synced after the unit is set.
    TabletPanel() {
        fineScale()->setUnitsFineScale(VLDUnits::points());
        fineScale()->syncFormatters();
    }
    // Not owned: the fixture's Ref of the same name keeps the document alive. Null stands for no
    // drawing, and the undo manager below is then null too.
    VLDDocument* drawing = nullptr;
    VLDDocument* tabletDocument() const override { return drawing; }
    platform::UndoManager* undoManager() const override { return drawing ? drawing->undoManager() : nullptr; }
};

class VLDTabletPanelTest : public ::testing::Test {
protected:
    VLDTabletPanelTest() {
        // The window maker has to be in place before loadWindow at the end of this constructor,
        // which needs it to get a window.
        PaletteWindowFake::on(palettes).maker =
            [](VLDWindowController&) -> std::unique_ptr<VLDPaletteWindow> {
            return std::make_unique<FrameworkWindow>(platform::makeRect(100, 300, 250, 200));
        };
        savedDefault = VLDTablet::initDefaultDefault();
        VLDTabletPanel::loadDefaultPanelTarget(Ref<const VLDTablet>(savedDefault));
        panel->loadWindow();
    }
    ~VLDTabletPanelTest() override {
        // The default is set through a static function and outlives the panel, so it is put back
        // here; otherwise one test's changes would show in the next.
        VLDTabletPanel::loadDefaultPanelTarget(Ref<const VLDTablet>(savedDefault));
        panel->removeObservers();
    }
    void openDrawing() {
        drawing = platform::make<VLDDocument>();
        // Grouping by event is off because act opens and closes the groups itself, so two act
        // calls give two separate undo steps.
        drawing->undoManager()->setGroupsByEvent(false);
        panel->drawing = drawing.get();
        panel->syncPanel();
    }
    // One user action: one undo step.
    void act(const std::function<void()>& action) {
        // The manager is looked up once, before the action runs, so the group is closed on the
        // manager that opened it. Without a drawing the action runs ungrouped.
        platform::UndoManager* undo = drawing ? drawing->undoManager() : nullptr;
        if (undo)
            undo->beginUndoGrouping();
        action();
        if (undo)
            undo->endUndoGrouping();
    }
    const VLDTablet& shown() const { return *panel->tabletPanelTarget(); }

    VLDToolPalettes palettes;
    Ref<VLDTablet> savedDefault;
    Ref<VLDDocument> drawing;
    Ref<TabletPanel> panel = platform::make<TabletPanel>();
};

using Action = void (VLDTabletPanel::*)(double);
// These readers share one signature, so a table row can name the setting it checks by a plain
// function pointer.
double penMinOf(const VLDTablet& t) {
    return t.penMin();
}
double penMaxOf(const VLDTablet& t) {
    return t.penMax();
}
double factorOf(const VLDTablet& t) {
    return t.penPressureFactor();
}
double pencilFitOf(const VLDTablet& t) {
    return t.pencilFit();
}
double brushFitOf(const VLDTablet& t) {
    return t.brushFit();
}

// Typed values against the settings before the change (minimum 0.5, maximum 25, factor 0.5, fits 7
// and 6): clamped as the panel's rules say; a value that is no number is refused and nothing changes.
TEST_F(VLDTabletPanelTest, TypedValuesAreClampedOrRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Action action;
        double typed;
        double (*read)(const VLDTablet&);
        double stored;
    };
    // The two pen limits stay 0.1 apart: a minimum of 30 becomes 25 - 0.1 = 24.9, and a maximum of
    // 0.2 becomes 0.5 + 0.1 = 0.6. A huge finite value such as 1e308 is clamped, while an infinite
    // one is refused and leaves the old value.
    const Case cases[] = {
        {"min above max", &VLDTabletPanel::penMinAction, 30, penMinOf, 24.9},
        {"min 0", &VLDTabletPanel::penMinAction, 0, penMinOf, 0.001},
        {"min negative", &VLDTabletPanel::penMinAction, -4, penMinOf, 0.001},
        {"min huge", &VLDTabletPanel::penMinAction, 1e308, penMinOf, 24.9},
        {"min in range", &VLDTabletPanel::penMinAction, 2, penMinOf, 2},
        {"min NaN", &VLDTabletPanel::penMinAction, nan, penMinOf, 0.5},
        {"min infinite", &VLDTabletPanel::penMinAction, -inf, penMinOf, 0.5},
        {"max below min", &VLDTabletPanel::penMaxAction, 0.2, penMaxOf, 0.6},
        {"max 500", &VLDTabletPanel::penMaxAction, 500, penMaxOf, 100},
        {"max huge", &VLDTabletPanel::penMaxAction, 1e308, penMaxOf, 100},
        {"max NaN", &VLDTabletPanel::penMaxAction, nan, penMaxOf, 25},
        {"factor 0", &VLDTabletPanel::penPressureAction, 0, factorOf, 0.1},
        {"factor 2", &VLDTabletPanel::penPressureAction, 2, factorOf, 1},
        {"factor NaN", &VLDTabletPanel::penPressureAction, nan, factorOf, 0.5},
        {"pencil fit 0.01", &VLDTabletPanel::pencilFitAction, 0.01, pencilFitOf, 1},
        {"pencil fit huge", &VLDTabletPanel::pencilFitAction, 1e308, pencilFitOf, VLDTablet::kMaxFit},
        {"pencil fit NaN", &VLDTabletPanel::pencilFitAction, nan, pencilFitOf, 7},
        {"brush fit 0.01", &VLDTabletPanel::brushFitAction, 0.01, brushFitOf, 1},
        {"brush fit 3", &VLDTabletPanel::brushFitAction, 3, brushFitOf, 3},
        {"brush fit infinite", &VLDTabletPanel::brushFitAction, inf, brushFitOf, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts again from the saved default; without this the 24.9 left by the first
        // row would be the old minimum for the next. The sync then brings the panel to that
        // default before the action.
        VLDTabletPanel::loadDefaultPanelTarget(Ref<const VLDTablet>(savedDefault));
        panel->syncPanel();
        (panel.get()->*c.action)(c.typed);
        EXPECT_NEAR(c.read(*defaultTablet()), c.stored, 1e-6);
        EXPECT_NEAR(c.read(shown()), c.stored, 1e-6);
        EXPECT_TRUE(std::isfinite(c.read(*defaultTablet())));
    }
}

TEST_F(VLDTabletPanelTest, UndoGivesTheDrawingItsSettingsBackAndThePanelShowsThem) {
    openDrawing();
    act([&] { panel->penMaxAction(40); });
    // The pop-up action takes the displayed name, not the constant, so the name is looked up
    // first.
    act([&] { panel->penActionPopUpAction(*VLDTablet::penActionName(kPenActionMaxPressure, true)); });
    EXPECT_EQ(drawing->vldTabletSettings()->penMax(), 40);
    EXPECT_EQ(drawing->vldTabletSettings()->penAction(), kPenActionMaxPressure);
    EXPECT_EQ(drawing->undoManager()->undoActionName(), "Change Pen Action");
    // The default for new drawings is not touched by a drawing's change.
    EXPECT_EQ(defaultTablet()->penMax(), 25);

    drawing->undoManager()->undo();
    drawing->undoManager()->undo();
    // The panel refreshes later than the undo itself, so its state is read only after the pending
    // sync has been run.
    flushDeferredPanelSync();
    EXPECT_EQ(drawing->vldTabletSettings()->penMax(), 25);
    EXPECT_EQ(drawing->vldTabletSettings()->penAction(), kPenActionOff);
    EXPECT_EQ(panel->panelState().penMax, 25);
    EXPECT_EQ(panel->panelState().penAction, *VLDTablet::penActionName(kPenActionOff, true));

    // Redo replays the step undone last, which is the change of the maximum to 40; the pen action
    // stays off.
    drawing->undoManager()->redo();
    flushDeferredPanelSync();
    EXPECT_EQ(panel->panelState().penMax, 40);
}

TEST_F(VLDTabletPanelTest, UndoAfterTheUserTurnedToAnotherDrawingRestoresTheFirst) {
    openDrawing();
    // This second Ref keeps the first drawing alive when openDrawing replaces the fixture's own.
    Ref<VLDDocument> first = drawing;
    act([&] { panel->brushFitAction(3); });
    openDrawing();
    // The panel now points at the second drawing, so the undo has to reach the document it was
    // recorded for and must leave nothing on the other's undo manager.
    first->undoManager()->undo();
    EXPECT_EQ(first->vldTabletSettings()->brushFit(), 6);
    EXPECT_EQ(drawing->vldTabletSettings()->brushFit(), 6);
    EXPECT_FALSE(drawing->undoManager()->canUndo());
}

TEST_F(VLDTabletPanelTest, WithoutADrawingOnlyTheDefaultChangesAndNothingIsUndoable) {
    panel->syncPanel();
    panel->pencilDynamicAction(true);
    panel->penPressureAction(0.8);
    EXPECT_TRUE(defaultTablet()->pencilDynamic());
    EXPECT_FLOAT_EQ(defaultTablet()->penPressureFactor(), 0.8f);
    EXPECT_EQ(panel->undoManager(), nullptr);
    // The stored default is untouched until a Command-click.
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().objectForKey(kTabletDefaultsKey).isNull());
}

TEST_F(VLDTabletPanelTest, ActionsWaitForTheWindowAndIgnoreTheirOwnRefresh) {
    Ref<TabletPanel> unloaded = platform::make<TabletPanel>();
    unloaded->syncPanel();
    // 3 lies between 0.5 and 25 and would be accepted, so an unchanged 0.5 shows that the action
    // was ignored because no window is loaded.
    unloaded->penMinAction(3);
    EXPECT_EQ(defaultTablet()->penMin(), 0.5);
    panel->syncPanel();
    // With the hold-off set, the loaded panel ignores the same entry, as it must when its own
    // refresh writes to the fields.
    panel->setHoldoffSync(true);
    panel->penMinAction(3);
    panel->setHoldoffSync(false);
    EXPECT_EQ(defaultTablet()->penMin(), 0.5);
}

} // namespace
