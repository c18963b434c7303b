/*
 * Checks that the gradient window shows the gradient of a selected square and passes changes of
 * type, levels, stops and named or burst choices back to it. Each test puts a prepared gradient on
 * the square, selects it, loads the window and calls syncPanel() before it reads a control.
 * Choices are made by emitting the widgets' signals or clicking their buttons, and the result is
 * read from square->gradientFill(). Fields and sliders are looked up by the member of
 * VLDGradientFillPanelState that they display.
 */
#include "panels/ui/VLDGradientFillPanelWindow.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "foundation/VLDLocalization.h"
#include "foundation/ui/QtApplicationEnvironment.h"
#include "panels/PanelFakes.h"
#include "panels/PanelGraphicFakes.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Color.h"
#include "platform/UndoManager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// Builds a gradient from red to blue with one green colour for each stop. Stops are fractions of
// the way: {0.2, 0.5, 0.8} gives three green colours at 20, 50 and 80 percent. With no stops the
// intermediate colours are not touched, so the gradient keeps those it starts with.
Ref<const VLDGradientFill> gradientOf(std::int32_t type, const std::vector<double>& stops = {}) {
    Ref<VLDMutableGradientFill> gradient = VLDMutableGradientFill::withGradientFill(VLDGradientFill(), type);
    gradient->setStartGradientColor(platform::Color::calibratedRGB(1, 0, 0, 1));
    gradient->setEndGradientColor(platform::Color::calibratedRGB(0, 0, 1, 1));
    if (!stops.empty())
        gradient->setIntermediateColorsAndTransitions(
            {VLDGradientFill::Colors(stops.size(), platform::Color::calibratedRGB(0, 1, 0, 1)), stops});
    return VLDGradientFill::withGradientFill(*gradient);
}

class GradientFillPanelWindowTest : public ::testing::Test {
protected:
    // The factory must be installed before window() loads the panel. Restoring the defaults here
    // and in TearDown() keeps the changes of one test out of the next.
    void SetUp() override {
        installPanelWindows();
        panel->restoreFactoryDefaults();
    }
    void TearDown() override { panel->restoreFactoryDefaults(); }

    // Loads the window on the way, so a test sets up its selection, calls this once and keeps the
    // reference. The checks are EXPECT because an ASSERT cannot be used in a function that returns
    // a value.
    VLDGradientFillPanelWindow& window() {
        EXPECT_TRUE(panel->loadWindow());
        auto* shown = dynamic_cast<VLDGradientFillPanelWindow*>(panel->window());
        EXPECT_NE(shown, nullptr);
        return *shown;
    }

    VLDToolPalettes palettes;
    FakeDocument doc;
    // Declared last, so the panel is destroyed before the document and the palettes it works with.
    Ref<FakeSelectionPanel<VLDGradientFillPanel>> panel =
        platform::make<FakeSelectionPanel<VLDGradientFillPanel>>();
};

} // namespace

TEST_F(GradientFillPanelWindowTest, TheControlsShowTheGradientAndPassEditsOn) {
    const Ref<VLDBezier> square = squareIn(doc);
    square->setGradientFill(gradientOf(kGradientBitmapVertical));
    panel->selection = {square};
    VLDGradientFillPanelWindow& shown = window();
    panel->syncPanel();

    QComboBox* types = shown.gradientPopupButton();
    EXPECT_EQ(types->currentText().toStdString(), *gradientTypeName(kGradientBitmapVertical, true));
    EXPECT_EQ(types->itemText(types->count() - 2).toStdString(), localizedAppString("To Bitmap"));
    using State = VLDGradientFillPanelState;
    // A bitmap gradient has no level count, so the field shows "NA" and is disabled. The
    // convergence and start controls are off for this type too, and the levels come back once the
    // type is Spot.
    EXPECT_EQ(shown.textFieldFor(&State::levels)->text().toStdString(), localizedAppString("NA"));
    EXPECT_FALSE(shown.textFieldFor(&State::levels)->isEnabled());
    EXPECT_FALSE(shown.convergencePopupButton()->isEnabled());
    EXPECT_FALSE(shown.textFieldFor(&State::start)->isEnabled());

    // Choosing Spot in the menu is the type change, one undo step.
    const int spot = types->findText(QString::fromStdString(*gradientTypeName(kGradientSpot, true)));
    // findText() returns -1 for a missing entry, which must not be passed on as an index.
    ASSERT_GE(spot, 0);
    doc.undo->beginUndoGrouping();
    // This emits the signal without moving the current index. Its handler runs before the call
    // returns, so the change falls inside the undo group opened above.
    types->activated(spot);
    doc.undo->endUndoGrouping();
    EXPECT_EQ(square->gradientFill()->gradientFillType(), kGradientSpot);
    panel->syncPanel();
    EXPECT_TRUE(shown.textFieldFor(&State::levels)->isEnabled());

    // A typed level count.
    QLineEdit* levels = shown.textFieldFor(&State::levels);
    levels->setText(QStringLiteral("40"));
    // Set after the text, because setText() clears the modified flag and the edit would then not
    // count as typed.
    levels->setModified(true);
    levels->editingFinished();
    EXPECT_EQ(square->gradientFill()->levelsOfGradient(), 40);
}

TEST_F(GradientFillPanelWindowTest, TheStopControlsFollowTheStops) {
    const Ref<VLDBezier> square = squareIn(doc);
    square->setGradientFill(gradientOf(kGradientVertical, {0.2, 0.5, 0.8}));
    panel->selection = {square};
    VLDGradientFillPanelWindow& shown = window();
    panel->syncPanel();
    QComboBox* stops = shown.intermediatePopupButton();
    ASSERT_EQ(stops->count(), 3);
    EXPECT_TRUE(stops->itemText(0).startsWith(QStringLiteral(" 20.0% ")));
    EXPECT_FALSE(stops->itemIcon(0).isNull()) << "each stop shows its swatch";
    // Picks the middle stop, at 50 percent. Its slider may move between its neighbours, so the
    // limits checked below are the positions for 20 and 80 and not for 0 and 100.
    stops->activated(1);
    EXPECT_EQ(stops->currentIndex(), 1);
    QSlider* slider = shown.sliderFor(&VLDGradientFillPanelState::transition);
    EXPECT_EQ(slider->minimum(), panelSliderPosition(20));
    EXPECT_EQ(slider->maximum(), panelSliderPosition(80));

    // Three clicks remove three stops with no new choice or sync between them, so the panel has to
    // settle on a remaining stop and refresh its controls after each one.
    for (int i = 0; i < 3; ++i)
        shown.dropColorButton()->click();
    EXPECT_TRUE(square->gradientFill()->intermediateColors().empty());
    EXPECT_FALSE(shown.dropColorButton()->isEnabled());
    EXPECT_FALSE(stops->isEnabled());
    EXPECT_EQ(stops->currentText().toStdString(), localizedAppString("None"));
    // Adding must work from the empty state, where no stop is selected, and makes the drop button
    // usable again.
    shown.addColorButton()->click();
    EXPECT_EQ(square->gradientFill()->intermediateColors().size(), 1u);
    EXPECT_TRUE(shown.dropColorButton()->isEnabled());
}

TEST_F(GradientFillPanelWindowTest, TheNamedAndBurstPopUpsShowTheirMenusAndPassChoicesOn) {
    const Ref<VLDBezier> square = squareIn(doc);
    square->setGradientFill(gradientOf(kGradientRectBurst));
    panel->selection = {square};
    VLDGradientFillPanelWindow& shown = window();
    panel->syncPanel();
    // Without a support folder the named menu has only its commands, and with nothing to match it is left
    // as built.
    QComboBox* named = shown.namedGradientPopupButton();
    ASSERT_EQ(named->count(), 6);
    EXPECT_EQ(named->currentText().toStdString(), "None");
    QComboBox* burst = shown.burstNamePopupButton();
    // Burst shapes are matched by position in the menu: the rectangle is item 1 and the rounded
    // rectangle, chosen below, is item 3.
    EXPECT_EQ(burst->currentIndex(), 1);
    EXPECT_EQ(burst->itemText(burst->count() - 1).toStdString(), "drag/drop-add any path");
    Q_EMIT burst->activated(3);
    EXPECT_EQ(square->gradientFill()->gradientFillType(), kGradientRoundedRectBurst);
    panel->syncPanel();
    // Item 0 is "None", which removes the gradient. The name of the undo step is built from the
    // chosen item's name and the kind of attribute.
    Q_EMIT named->activated(0);
    EXPECT_EQ(square->gradientFill()->gradientFillType(), kGradientNone);
    EXPECT_EQ(doc.undo->undoActionName(), "None - Gradient Fill");
}
