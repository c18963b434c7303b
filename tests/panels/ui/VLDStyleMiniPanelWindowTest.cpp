/*
 * Checks the mini style panel's window against the full style form, then the reordering of its
 * rows by drag data, then the clamping of a tablet panel field. The fixture loads the mini window
 * over a fake document and hands the panel that document's undo manager, so a widget's edit can be
 * followed to both the selected graphic and the undo name. The style defaults and the tablet
 * target are shared between tests, so they are put back afterwards.
 */
#include "panels/ui/VLDStyleMiniPanelWindow.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDTablet.h"
#include "foundation/ui/QtApplicationEnvironment.h"
#include "panels/PanelFakes.h"
#include "panels/PanelGraphicFakes.h"
#include "panels/VLDControlSet.h"
#include "panels/VLDTabletPanel.h"
#include "panels/ui/VLDTabletPanelWindow.h"
#include "tools/VLDToolPalettes.h"

#include "platform/UndoManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

#include <functional>

using platform::Ref;

namespace {

using Mini = VLDStyleMiniPanel;

class MiniPanel : public FakeSelectionPanel<VLDStyleMiniPanel> {
public:
    // Borrowed from the fixture's document and null until SetUp fills it in.
    platform::UndoManager* drawingUndo = nullptr;
    platform::UndoManager* undoManager() const override { return drawingUndo; }
};

class StyleMiniWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        installPanelWindows();
        // The shared controller outlives a single test, so its defaults are reset here before the
        // window loads and again in TearDown.
        VLDStylePanel::sharedPanelController().restoreFactoryDefaults();
        panel->drawingUndo = doc.undo.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use window
        // without checking it for null.
        ASSERT_TRUE(panel->loadWindow());
        window = dynamic_cast<VLDStyleMiniPanelWindow*>(panel->window());
        ASSERT_NE(window, nullptr);
        panel->repositionControlSet();
    }
    void TearDown() override {
        panel->removeObservers();
        VLDStylePanel::sharedPanelController().restoreFactoryDefaults();
    }
    QRect labelGeometry(int row) const { return window->rowLabelWidget(row)->geometry(); }

    VLDToolPalettes palettes;
    FakeDocument doc;
    Ref<MiniPanel> panel = platform::make<MiniPanel>();
    VLDStyleMiniPanelWindow* window = nullptr;
};

// Each row's widget, worked as the user does, changes the selected graphic as the full form's action does
// and names the same undo step.
TEST_F(StyleMiniWindowTest, EachRowsWidgetDoesTheFullFormsAction) {
    // One row of the mini panel: work operates its widget, and reference calls the full form's
    // action that must leave an equal style.
    struct Case {
        Mini::Control control;
        std::function<void(QWidget*)> work;
        std::function<void(VLDStylePanel&)> reference;
        const char* undoName;
    };
    // Qt emits textActivated only for a user's choice, not for setCurrentIndex, so the signal is
    // sent by hand. The index is captured by value because the returned function outlives this
    // call. Index 1 here pairs with entry [1] of the name list in the reference action.
    const auto popup = [](int index) {
        return [index](QWidget* widget) {
            auto* box = static_cast<QComboBox*>(widget);
            box->setCurrentIndex(index);
            Q_EMIT box->textActivated(box->itemText(index));
        };
    };
    const Case cases[] = {
        {Mini::kFillCheckbox, [](QWidget* w) { static_cast<QCheckBox*>(w)->setChecked(true); },
         [](VLDStylePanel& p) { p.setFill(true); }, "Change Draw Fill"},
        {Mini::kLineCheckbox, [](QWidget* w) { static_cast<QCheckBox*>(w)->setChecked(false); },
         [](VLDStylePanel& p) { p.setLine(false); }, "Change Draw Line"},
        {Mini::kLineWidthSlider,
         [](QWidget* w) {
             // The slider counts hundredths: 750 has to give the same width as 7.5 typed in the
             // full form. Setting the value from code is no drag, so the release is emitted
             // separately.
             static_cast<QSlider*>(w)->setValue(750);
             Q_EMIT static_cast<QSlider*>(w)->sliderReleased();
         },
         [](VLDStylePanel& p) { p.lineWidthTextFieldAction(7.5); }, "Change Line Width"},
        {Mini::kWindingRulePopUp, popup(1),
         [](VLDStylePanel& p) { p.windingRulePopupAction(VLDGraphicStyle::windingRuleNameStrings()[1]); },
         "Change Winding Rule"},
        {Mini::kJoinStylePopUp, popup(2),
         [](VLDStylePanel& p) { p.joinStylePopupAction(VLDGraphicStyle::lineJoinNameStrings()[2]); },
         "Change Join Style"},
        {Mini::kCapStylePopUp, popup(1),
         [](VLDStylePanel& p) { p.capStylePopupAction(VLDGraphicStyle::lineCapNameStrings()[1]); },
         "Change Cap Style"},
        {Mini::kStrokePositionPopUp, popup(1),
         [](VLDStylePanel& p) {
             p.strokePositionPopupAction(VLDGraphicStyle::strokePositionNameStrings()[1]);
         },
         "Change Stroke Position"},
        {Mini::kLineWidthTextField, [](QWidget* w) { static_cast<QDoubleSpinBox*>(w)->setValue(3.25); },
         [](VLDStylePanel& p) { p.lineWidthTextFieldAction(3.25); }, "Change Line Width"},
        {Mini::kMiterLimitSlider,
         [](QWidget* w) {
             // Unlike the width slider, this one carries the limit unscaled: 17 matches 17 in the
             // full form.
             static_cast<QSlider*>(w)->setValue(17);
             Q_EMIT static_cast<QSlider*>(w)->sliderReleased();
         },
         [](VLDStylePanel& p) { p.miterLimitTextFieldAction(17); }, "Change Miter Limit"},
        {Mini::kMiterLimitTextField, [](QWidget* w) { static_cast<QDoubleSpinBox*>(w)->setValue(45.9); },
         [](VLDStylePanel& p) { p.miterLimitTextFieldAction(45.9); }, "Change Miter Limit"},
    };
    // Has a selection of its own and no loaded window; its actions are called directly.
    Ref<FakeSelectionPanel<VLDStylePanel>> full = platform::make<FakeSelectionPanel<VLDStylePanel>>();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.control));
        // Both squares are new in each round, so the two styles start equal and no earlier case's
        // edit shows in the comparison.
        const Ref<VLDBezier> viaMini = squareIn(doc);
        const Ref<VLDBezier> viaFull = squareIn(doc);
        panel->selection = {viaMini};
        full->selection = {viaFull};
        // Brings the widgets to the new square's values first. Without it a widget could still
        // hold an earlier case's value, and setting an equal value sends no change signal.
        panel->syncPanel();
        doc.undo->beginUndoGrouping();
        c.work(window->controlWidget(c.control));
        doc.undo->endUndoGrouping();
        // Read before the reference action runs, so the name can only come from the mini panel's
        // edit.
        EXPECT_EQ(doc.undo->undoActionName(), c.undoName);
        c.reference(*full);
        // The comparison that follows would also hold if neither route had changed anything; this
        // rules that out.
        EXPECT_NE(viaMini->graphicStyle(), VLDGraphicStyle::sharedDefaultDefault());
        EXPECT_EQ(viaMini->graphicStyle()->propertyListRepresentation(),
                  viaFull->graphicStyle()->propertyListRepresentation());
    }
}

TEST_F(StyleMiniWindowTest, ARowDroppedOnTheFirstRowMovesThereAndItsWidgetsFollow) {
    // These numbers name rows, not places: after the drop, row 4 is still the join row although it
    // stands first.
    constexpr int kJoin = 4;
    constexpr int kFill = 0;
    ASSERT_GT(labelGeometry(kJoin).y(), labelGeometry(kFill).y());
    // A reference to the panel's own control set, not a copy, so the slot read after the drop is
    // the updated one.
    const auto& join = *panel->rowLabel(kJoin)->representedControlSet();
    const std::optional<std::vector<std::uint8_t>> data = VLDPanel::controlSetDragData(join);
    ASSERT_TRUE(data);
    const QByteArray bytes(reinterpret_cast<const char*>(data->data()), static_cast<qsizetype>(data->size()));

    // Bytes that do not describe a row are refused with false, even at a valid position.
    EXPECT_FALSE(window->dropRow(QByteArray(), labelGeometry(kFill).center().y()));
    EXPECT_FALSE(window->dropRow(QByteArray("not a row"), labelGeometry(kFill).center().y()));
    // Dropping at the middle of the first row puts the dragged row in slot 0 and pushes the fill
    // row below it.
    ASSERT_TRUE(window->dropRow(bytes, labelGeometry(kFill).center().y()));
    EXPECT_EQ(join.panelSlotControlSet(), 0);
    EXPECT_LT(labelGeometry(kJoin).y(), labelGeometry(kFill).y());
    EXPECT_LT(window->controlWidget(Mini::kJoinStylePopUp)->geometry().y(),
              window->controlWidget(Mini::kFillCheckbox)->geometry().y());
}

// Types a pen minimum that is too large and expects the limit both in the stored tablet and back
// in the field.
TEST_F(StyleMiniWindowTest, TheTabletsFieldsShowTheClampedValue) {
    Ref<VLDTabletPanel> tablet = platform::make<VLDTabletPanel>();
    // Kept so that the default tablet, which other tests share, can be put back at the end.
    const Ref<const VLDTablet> saved = defaultTablet();
    VLDTabletPanel::loadDefaultPanelTarget(VLDTablet::initDefaultDefault());
    ASSERT_TRUE(tablet->loadWindow());
    auto* tabletWindow = dynamic_cast<VLDTabletPanelWindow*>(tablet->window());
    ASSERT_NE(tabletWindow, nullptr);
    tablet->syncPanel();
    // In points, whatever the locale, so that the typed value is the stored one.
    const double typed = tablet->scaleToTargetUnits(30);
    tabletWindow->penMinTextField()->setValue(typed);
    // The 30 points typed exceed what is accepted here, so 24.9 is stored.
    EXPECT_NEAR(defaultTablet()->penMin(), 24.9, 1e-6);
    // The tolerance is wider than for the stored value because a spin box rounds to the decimals
    // it shows.
    EXPECT_NEAR(tabletWindow->penMinTextField()->value(), tablet->scaleToTargetUnits(24.9), 0.06);
    EXPECT_EQ(tabletWindow->penActionPopup()->count(), 3);
    VLDTabletPanel::loadDefaultPanelTarget(saved);
    tablet->removeObservers();
}

} // namespace
