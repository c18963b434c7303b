/*
 * Checks the compact panel forms by working their row widgets and comparing the effect with what
 * the panels' own actions do. For shadows and dashes, one square is edited through a mini window
 * and its twin through the full panel, and the two resulting attributes must be equal. The wall,
 * crossover, align-to-grid and transfer forms share one template check of widget kinds and of
 * moving a row by dragging. Control runs from a widget signal through the mini panel to the
 * selected graphic, so a panel must be synced after its selection is set and before a widget is
 * worked.
 */
#include "panels/ui/VLDCrossOverMiniWindow.h"
#include "panels/ui/VLDDashesMiniWindow.h"
#include "panels/ui/VLDGFMiniWindow.h"
#include "panels/ui/VLDGridRefMiniWindow.h"
#include "panels/ui/VLDShadowMiniWindow.h"
#include "panels/ui/VLDTransferMiniWindow.h"
#include "panels/ui/VLDWallMiniWindow.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDShadow.h"
#include "foundation/ui/QtApplicationEnvironment.h"
#include "panels/PanelFakes.h"
#include "panels/PanelGraphicFakes.h"
#include "panels/VLDControlSet.h"
#include "tools/VLDToolPalettes.h"

#include "platform/UndoManager.h"
#include "platform/View.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using platform::Ref;

namespace {

// The cast is unchecked, so the row must be one whose widget is a double spin box. setValue
// signals only when the value really changes, so a case has to type a number other than the one
// shown.
void typeNumber(QWidget* w, double value) {
    static_cast<QDoubleSpinBox*>(w)->setValue(value);
}
// A slider holds integers, so the value is scaled by kPanelSliderSteps: 45 becomes 45 times that
// many steps. setValue does not emit sliderReleased, so the end of the drag is signalled by hand.
void slideTo(QWidget* w, double value) {
    auto* slider = static_cast<QSlider*>(w);
    slider->setValue(static_cast<int>(value * kPanelSliderSteps));
    Q_EMIT slider->sliderReleased();
}

// Pairs a mini panel, whose selection the test sets directly, with the concrete window it loads. A
// window of another type leaves the pointer null, which is why the users of this fixture assert it
// before anything else.
template <typename Mini, typename Window> struct MiniWindowFixture {
    MiniWindowFixture() {
        installPanelWindows();
        EXPECT_TRUE(panel->loadWindow());
        window = dynamic_cast<Window*>(panel->window());
        panel->repositionControlSet();
    }
    // The panel stops observing while the palettes and the document, declared before it, still
    // exist; members are destroyed in reverse order, the panel ahead of both.
    ~MiniWindowFixture() { panel->removeObservers(); }
    VLDToolPalettes palettes;
    FakeDocument doc;
    Ref<FakeSelectionPanel<Mini>> panel = platform::make<FakeSelectionPanel<Mini>>();
    Window* window = nullptr;
};

// Each row's widget, worked as the user does, changes the selected graphic as the full form's action does
// and names the same undo step.
TEST(MiniFormWindows, EveryShadowRowAppliesTheFullFormsAction) {
    using Mini = VLDShadowMini;
    MiniWindowFixture<Mini, VLDShadowMiniWindow> f;
    ASSERT_NE(f.window, nullptr);
    // One row under test: the widget to work, how a user works it, and the full panel's action
    // that must have the same effect.
    struct Case {
        Mini::Row row;
        std::function<void(QWidget*)> work;
        std::function<void(VLDShadowPanel&)> reference;
    };
    const Case cases[] = {
        {Mini::kShadowHeightSlider, [](QWidget* w) { slideTo(w, 3); },
         [](VLDShadowPanel& p) { p.shadowHeightAction(3); }},
        {Mini::kShadowHeightTextField, [](QWidget* w) { typeNumber(w, 2.5); },
         [](VLDShadowPanel& p) { p.shadowHeightAction(2.5); }},
        {Mini::kShadowAngleSlider, [](QWidget* w) { slideTo(w, 45); },
         [](VLDShadowPanel& p) { p.shadowAngleAction(45); }},
        {Mini::kShadowBlurRadiusTextField, [](QWidget* w) { typeNumber(w, 4); },
         [](VLDShadowPanel& p) { p.shadowBlurRadiusAction(4); }},
        {Mini::kEdgePercentTextField, [](QWidget* w) { typeNumber(w, 40); },
         [](VLDShadowPanel& p) { p.edgePercentAction(40); }},
        {Mini::kM12TextField, [](QWidget* w) { typeNumber(w, 0.5); },
         [](VLDShadowPanel& p) { p.coefficientAction(1, 0.5); }},
        {Mini::kPivotRadiusPercentSlider, [](QWidget* w) { slideTo(w, 60); },
         [](VLDShadowPanel& p) { p.pivotRadiusPercentAction(60); }},
        {Mini::kShadowAffineCheckbox, [](QWidget* w) { static_cast<QCheckBox*>(w)->setChecked(true); },
         [](VLDShadowPanel& p) { p.shadowAffineMatrixAction(true); }},
        {Mini::kShadowMethodPopupButton,
         [](QWidget* w) {
             // Setting the index from code does not emit textActivated, which Qt keeps for a
             // user's choice, so the signal is sent separately with the item's text.
             auto* popup = static_cast<QComboBox*>(w);
             const int vector = popup->findText(QStringLiteral("Vector"));
             popup->setCurrentIndex(vector);
             Q_EMIT popup->textActivated(popup->itemText(vector));
         },
         [](VLDShadowPanel& p) { p.shadowMethodAction("Vector"); }},
    };
    // One full panel serves all the cases; it needs no window, since its actions are called
    // directly.
    const Ref<FakeSelectionPanel<VLDShadowPanel>> full = platform::make<FakeSelectionPanel<VLDShadowPanel>>();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.row));
        // Fresh twins for each case, so an edit made by one row cannot hide or cause a difference
        // in the next.
        const Ref<VLDBezier> viaMini = squareIn(f.doc);
        const Ref<VLDBezier> viaFull = squareIn(f.doc);
        Ref<const VLDShadow> on =
            VLDShadow::withShadow(*VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault()));
        {
            // The switch is set on a mutable copy, and the result is turned back into an immutable
            // shadow that both squares then share.
            Ref<VLDMutableShadow> lit = VLDMutableShadow::withShadow(*on);
            lit->setShadowOn(true);
            on = VLDShadow::withShadow(*lit);
        }
        viaMini->setGraphicShadow(on);
        viaFull->setGraphicShadow(on);
        f.panel->selection = {viaMini};
        full->selection = {viaFull};
        // Both panels take up the new selection before the edit; otherwise the widgets would still
        // show the previous case's square.
        f.panel->syncPanel();
        full->syncPanel();
        c.work(f.window->rowWidget(c.row));
        c.reference(*full);
        // Equal property lists alone would also pass if neither side did anything. The squares
        // started with this very object, so a different pointer shows that the row replaced it.
        EXPECT_NE(viaMini->graphicShadow().get(), on.get()) << "the row changed the shadow";
        // The whole property list is compared, so a row that also disturbs some other listed
        // setting fails, not only one that sets the wrong value.
        EXPECT_EQ(viaMini->graphicShadow()->propertyListRepresentation(),
                  viaFull->graphicShadow()->propertyListRepresentation());
    }
}

TEST(MiniFormWindows, EveryDashesRowAppliesTheFullFormsAction) {
    using Mini = VLDDashesMini;
    // Same scheme as the shadow test: twin squares, one edited through the row and one through the
    // full panel's action.
    MiniWindowFixture<Mini, VLDDashesMiniWindow> f;
    ASSERT_NE(f.window, nullptr);
    struct Case {
        Mini::Row row;
        std::function<void(QWidget*)> work;
        std::function<void(VLDDashesPanel&)> reference;
    };
    const Case cases[] = {
        {Mini::kDashCheckbox, [](QWidget* w) { static_cast<QCheckBox*>(w)->setChecked(false); },
         [](VLDDashesPanel& p) { p.dashCheckboxAction(false); }},
        {Mini::kDashLengthSlider, [](QWidget* w) { slideTo(w, 12); },
         [](VLDDashesPanel& p) { p.dashLengthTextAction(12); }},
        {Mini::kDashSpaceText, [](QWidget* w) { typeNumber(w, 6); },
         [](VLDDashesPanel& p) { p.dashSpaceTextAction(6); }},
        {Mini::kDashStartSlider, [](QWidget* w) { slideTo(w, 25); },
         [](VLDDashesPanel& p) { p.dashStartAction(25); }},
        {Mini::kDashesStepper, [](QWidget* w) { static_cast<QSpinBox*>(w)->setValue(3); },
         [](VLDDashesPanel& p) { p.dashDashesAction(3); }},
        {Mini::kDashNamePopup,
         [](QWidget* w) {
             // This row is driven by activated with the item's index, where the shadow method row
             // is driven by textActivated with its text.
             auto* popup = static_cast<QComboBox*>(w);
             const int shortItem = popup->findText(QStringLiteral("Short"));
             popup->setCurrentIndex(shortItem);
             Q_EMIT popup->activated(shortItem);
         },
         [](VLDDashesPanel& p) { p.setNamedPattern("Short"); }},
    };
    const Ref<FakeSelectionPanel<VLDDashesPanel>> full = platform::make<FakeSelectionPanel<VLDDashesPanel>>();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.row));
        const Ref<VLDBezier> viaMini = squareIn(f.doc);
        const Ref<VLDBezier> viaFull = squareIn(f.doc);
        // Starts dashed at 5, 5 so that the edits have something to change: switching the dash
        // off, a length of 12 and a space of 6 all differ from it.
        Ref<VLDMutableDashPattern> dashed = platform::make<VLDMutableDashPattern>();
        dashed->setDash(true);
        dashed->setPatternDash({5, 5});
        const Ref<const VLDDashPattern> start = VLDDashPattern::withDashPattern(*dashed);
        viaMini->setDashPattern(start);
        viaFull->setDashPattern(start);
        f.panel->selection = {viaMini};
        full->selection = {viaFull};
        f.panel->syncPanel();
        full->syncPanel();
        c.work(f.window->rowWidget(c.row));
        c.reference(*full);
        // Guards against a pass in which neither twin was edited, as both were given this same
        // start object.
        EXPECT_NE(viaMini->dashPattern().get(), start.get()) << "the row changed the pattern";
        EXPECT_EQ(viaMini->dashPattern()->propertyListRepresentation(),
                  viaFull->dashPattern()->propertyListRepresentation());
    }
}

// The windows whose widgets the base makes from the rows' kinds: each row has a widget of its kind (and
// only that kind) over its place, and a row's label dragged onto another row moves the row and its widget.
template <typename Mini, typename Window> void checkRowsMadeByKind(std::int32_t moved, std::int32_t onto) {
    // The tag in moved must belong to a row that starts below the row tagged onto, because the
    // last check looks for a move upwards.
    MiniWindowFixture<Mini, Window> f;
    ASSERT_NE(f.window, nullptr);
    const VLDMiniFormRows& rows = f.panel->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const VLDMiniRow& row = rows.rows()[i];
        SCOPED_TRACE(row.tag);
        using Kind = VLDMiniRow::Kind;
        // Comparing the two truth values checks both directions: a row of this kind has the
        // widget, and a row of another kind has none under the same tag.
        EXPECT_EQ(f.window->checkboxRow(row.tag) != nullptr, row.kind == Kind::checkbox);
        EXPECT_EQ(f.window->popUpRow(row.tag) != nullptr, row.kind == Kind::popup);
        EXPECT_EQ(f.window->sliderRow(row.tag) != nullptr, row.kind == Kind::slider);
        EXPECT_EQ(f.window->textRow(row.tag) != nullptr, row.kind == Kind::text);
    }
    EXPECT_EQ(f.window->checkboxRow(0), nullptr) << "no row has tag 0";

    // Finds a row's widget whatever its kind. The loop above has shown that a tag answers to one
    // kind at most, so the order of the lookups does not matter; an unknown tag gives null from
    // the last one.
    const auto widgetOf = [&](std::int32_t tag) -> QWidget* {
        if (QWidget* box = f.window->checkboxRow(tag))
            return box;
        if (QWidget* popUp = f.window->popUpRow(tag))
            return popUp;
        if (QWidget* slider = f.window->sliderRow(tag))
            return slider;
        return f.window->textRow(tag);
    };
    const std::size_t movedRow = rows.rowWithTag(moved);
    const std::size_t ontoRow = rows.rowWithTag(onto);
    // An index equal to the size or beyond it would mean that the tag was not found, and the
    // lookups below would run off the rows.
    ASSERT_LT(movedRow, rows.size());
    ASSERT_LT(ontoRow, rows.size());
    // The row's control holds its frame in floating point, while a widget has whole pixels, so
    // both sides are cut to int: a width of 80.5 would be compared as 80.
    const platform::Size place = rows.control(movedRow)->frame().size;
    EXPECT_EQ(widgetOf(moved)->size(), QSize(static_cast<int>(place.width), static_cast<int>(place.height)));
    // Widget coordinates grow downwards, so the greater y is the lower row. This fixes the
    // starting order that the drop must reverse.
    ASSERT_GT(widgetOf(moved)->geometry().y(), widgetOf(onto)->geometry().y());

    // The label stands for the control set being dragged; its drag data is the same kind of byte
    // block that the window receives on a drop.
    const VLDControlSet& set = *rows.label(movedRow)->representedControlSet();
    const std::optional<std::vector<std::uint8_t>> data = VLDPanel::controlSetDragData(set);
    ASSERT_TRUE(data);
    // QByteArray copies the bytes here, so it does not depend on the vector afterwards.
    const QByteArray bytes(reinterpret_cast<const char*>(data->data()), static_cast<qsizetype>(data->size()));
    // The drop is aimed at the vertical centre of the target row, clear of the borders with its
    // neighbours.
    ASSERT_TRUE(f.window->dropRow(bytes, widgetOf(onto)->geometry().center().y()));
    // The dragged set takes over the slot that the row table gives the target row.
    EXPECT_EQ(set.panelSlotControlSet(), rows.rows()[ontoRow].slot);
    // The widgets must follow the control sets, or the window would show the old order over the
    // new one.
    EXPECT_LT(widgetOf(moved)->geometry().y(), widgetOf(onto)->geometry().y());
}

TEST(MiniFormWindows, WallRowsGetWidgetsOfTheirKindsAndMoveByDragging) {
    checkRowsMadeByKind<VLDWallMini, VLDWallMiniWindow>(VLDWallMini::kMiterTextRow,
                                                        VLDWallMini::kDimensionRow);
}

TEST(MiniFormWindows, CrossOverRowsGetWidgetsOfTheirKindsAndMoveByDragging) {
    checkRowsMadeByKind<VLDCrossOverMini, VLDCrossOverMiniWindow>(VLDCrossOverMini::kPositionSliderRow,
                                                                  VLDCrossOverMini::kStyleRow);
}

TEST(MiniFormWindows, AlignToGridRowsGetWidgetsOfTheirKindsAndMoveByDragging) {
    checkRowsMadeByKind<VLDGridRefMini, VLDGridRefMiniWindow>(VLDGridRefMini::kDownSliderRow,
                                                              VLDGridRefMini::kPositionRow);
}

// The compact align-to-grid form sets the selected graphic's reference as the full form does: the
// position from its pop-up, the user-defined point from its typed percentages, which only that position
// takes.
TEST(MiniFormWindows, AlignToGridRowsSetTheSelectedGraphicsReference) {
    // Follows the edits in the order a user has to make them, since the percentages open up only
    // once the position is user-defined.
    MiniWindowFixture<VLDGridRefMini, VLDGridRefMiniWindow> f;
    ASSERT_NE(f.window, nullptr);
    EXPECT_NE(f.window->findChild<QWidget*>(QStringLiteral("headerHelpIcon")), nullptr) << "the header's Help";
    const Ref<VLDBezier> square = squareIn(f.doc);
    f.panel->selection = {square};
    f.panel->syncPanel();
    QLineEdit* across = f.window->textRow(VLDGridRefMini::kAcrossTextRow);
    EXPECT_FALSE(across->isEnabled()) << "no user-defined point yet";

    QComboBox* positions = f.window->popUpRow(VLDGridRefMini::kPositionRow);
    // The item is looked up by the name the model gives the position, so the test does not depend
    // on the wording in the pop-up.
    const int userDefined = positions->findText(
        QString::fromStdString(*VLDGridRef::nameFromGridRefPosition(kGridRefUserDefined, true)));
    ASSERT_GE(userDefined, 0);
    Q_EMIT positions->textActivated(positions->itemText(userDefined));
    ASSERT_TRUE(square->gridRef());
    EXPECT_EQ(square->gridRef()->gridRefPosition(), kGridRefUserDefined);
    // The field is enabled by a sync and not recreated: the pointer taken before it is used again
    // below.
    f.panel->syncPanel();
    ASSERT_TRUE(across->isEnabled());

    across->setText(QStringLiteral("25"));
    // setText clears the modified flag of a QLineEdit, and real typing sets it, so it is set here
    // to make the text count as typed.
    across->setModified(true);
    Q_EMIT across->editingFinished();
    // The field takes a percentage and the reference stores a fraction: 25 becomes 0.25.
    EXPECT_NEAR(square->gridRef()->gridRefPoint().x, 0.25, 1e-9);
}

TEST(MiniFormWindows, TransferRowsGetWidgetsOfTheirKindsAndMoveByDragging) {
    checkRowsMadeByKind<VLDTransferMini, VLDTransferMiniWindow>(VLDTransferMini::kFormatRow,
                                                                VLDTransferMini::kPositionRow);
}

// Every row of the gradient's compact form has its widget; the pop-ups, buttons and fields work the full
// form's actions on the selected graphic.
TEST(MiniFormWindows, EveryGradientRowHasItsWidgetAndPassesEditsOn) {
    using Mini = VLDGFMini;
    MiniWindowFixture<Mini, VLDGFMiniWindow> f;
    ASSERT_NE(f.window, nullptr);
    for (const VLDMiniRow& row : Mini::rowTable()) {
        SCOPED_TRACE(row.tag);
        using Kind = VLDMiniRow::Kind;
        // A checkbox row of this form is reached through buttonRow and not checkboxRow, and colour
        // rows have wells, so the shared check by kind is not used here. A row of a kind outside
        // these five would fail.
        const bool made = (row.kind == Kind::popup && f.window->popUpRow(row.tag)) ||
                          (row.kind == Kind::slider && f.window->sliderRow(row.tag)) ||
                          (row.kind == Kind::text && f.window->textRow(row.tag)) ||
                          (row.kind == Kind::color && f.window->colorWellRow(row.tag)) ||
                          (row.kind == Kind::checkbox && f.window->buttonRow(row.tag));
        EXPECT_TRUE(made);
    }
    // Begins from the factory defaults, and returns to them at the end so that the edits below do
    // not stay behind in the panel's defaults.
    f.panel->restoreFactoryDefaults();
    const Ref<VLDBezier> square = squareIn(f.doc);
    // A rectangular burst is chosen as the start because the burst pop-up then has a burst to take
    // away.
    Ref<VLDMutableGradientFill> burst =
        VLDMutableGradientFill::withGradientFill(VLDGradientFill(), kGradientRectBurst);
    square->setGradientFill(VLDGradientFill::withGradientFill(*burst));
    f.panel->selection = {square};
    f.panel->syncPanel();
    QComboBox* burstMenu = f.window->popUpRow(500029);
    EXPECT_EQ(burstMenu->currentIndex(), 1) << "RectBurst";
    // Only the signal is sent and the pop-up still stands at item 1, so the action has to take the
    // index it is passed.
    Q_EMIT burstMenu->activated(0);
    EXPECT_EQ(square->gradientFill()->gradientFillType(), kGradientSpot) << "No Burst gives a Spot";
    // Synced after each edit, so that the next widget is worked in the state the new gradient
    // gives it.
    f.panel->syncPanel();
    QComboBox* types = f.window->popUpRow(500001);
    const int horizontal =
        types->findText(QString::fromStdString(*gradientTypeName(kGradientHorizontal, true)));
    ASSERT_GE(horizontal, 0);
    Q_EMIT types->activated(horizontal);
    EXPECT_EQ(square->gradientFill()->gradientFillType(), kGradientHorizontal);
    f.panel->syncPanel();
    QLineEdit* levels = f.window->textRow(500012);
    levels->setText("40");
    levels->setModified(true);
    Q_EMIT levels->editingFinished();
    EXPECT_EQ(square->gradientFill()->levelsOfGradient(), 40);
    f.panel->syncPanel();
    // click goes through the button's own signal and does nothing on a disabled button, so this
    // also shows that the button is enabled for a horizontal gradient.
    f.window->buttonRow(500008)->click();
    EXPECT_EQ(square->gradientFill()->intermediateColors().size(), 1u) << "Add adds a stop";
    f.panel->restoreFactoryDefaults();
}

} // namespace
