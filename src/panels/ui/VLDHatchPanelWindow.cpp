/*
 * Builds the hatch window, connects its controls to the panel and refreshes them from the panel's
 * state. The constructor creates the widgets, places them in a shared family row and four tabs,
 * and connects them last. An edit then calls a panel action, and showPanelState later copies the
 * resulting state back into the controls. Since that copying raises the same signals as an edit,
 * handlers for values and choices stop when writing() is true.
 */
#include "panels/ui/VLDHatchPanelWindow.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDGridRef.h"
#include "attributes/VLDHatch.h"
#include "panels/VLDHatchPanel.h"
#include "panels/ui/VLDDashViewWidget.h"
#include "panels/ui/VLDHatchMenuPopup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Room for typed scales and angles beyond the slider; the panel's rules bound them.
constexpr double kHatchEntryLimit = 1000000;
// The pair and family fields wrap one step past either end.
constexpr int kHatchStepperLimit = 1000;

// Appends without clearing, so it is meant for a pop-up that is still empty. The order of names
// becomes the order of rows.
void fillPopup(QComboBox* popup, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        popup->addItem(QString::fromStdString(name));
}

} // namespace

// Members are initialised in the order the header declares them, whatever the order here, so a new
// widget should be added at the same place in both. They start as children of the window, and the
// make methods move most of them onto the tab pages.
VLDHatchPanelWindow::VLDHatchPanelWindow(VLDHatchPanel& owner)
    : VLDPanelWindow(owner), panel(owner), tabView(new QTabWidget(this)),
      onBox(new QCheckBox(localized("On"), this)), doubleBox(new QCheckBox(localized("Double"), this)),
      seedPopup(new QComboBox(this)), refPopup(new QComboBox(this)), windingPopup(new QComboBox(this)),
      scaleField(numberField(0, kHatchEntryLimit, 0)), scaleBar(new QSlider(Qt::Horizontal, this)),
      angleField(numberField(-kHatchEntryLimit, kHatchEntryLimit, 1)), snapField(new QSpinBox(this)),
      normalizeButton(new QPushButton(localized("Normalize"), this)), familyField(new QSpinBox(this)),
      familyPopup(new QComboBox(this)), namedPopup(new QComboBox(this)),
      seedXField(numberField(-kTypedLengthLimit, kTypedLengthLimit, 2)),
      seedYField(numberField(-kTypedLengthLimit, kTypedLengthLimit, 2)),
      offsetXField(numberField(-kTypedLengthLimit, kTypedLengthLimit, 2)),
      offsetYField(numberField(-kTypedLengthLimit, kTypedLengthLimit, 2)),
      familyAngleField(numberField(-kHatchEntryLimit, kHatchEntryLimit, 1)),
      pathDashPopup(new QComboBox(this)), addButton(new QPushButton(localized("Add"), this)),
      duplicateButton(new QPushButton(localized("Duplicate"), this)),
      removeButton(new QPushButton(localized("Remove"), this)), scopePopup(new QComboBox(this)),
      colorWell(colorButton()), widthField(numberField(-kTypedLengthLimit, kTypedLengthLimit, 2)),
      capPopup(new QComboBox(this)), dashNamePopup(new QComboBox(this)),
      dashViewHost(new VLDDashViewWidget(owner.dashView(), this)),
      dashBox(new QCheckBox(localized("Dash"), this)), pairsField(new QSpinBox(this)),
      sequenceField(new QSpinBox(this)), lengthField(numberField(0, kTypedLengthLimit, 2)),
      spaceField(numberField(0, kTypedLengthLimit, 2)), startField(numberField(0, 100, 0)),
      saveDashButton(new QPushButton(localized("Save Dash…"), this)) {
    auto* layout = new QVBoxLayout(this);
    // The family every tab inspects.
    auto* familyRow = new QFormLayout;
    // A provisional range; showPanelState narrows it to the number of families.
    familyField->setRange(0, kHatchStepperLimit);
    // Without this the field would report each keystroke: typing 12 would first select family 1
    // and then family 12. Now it reports once, when the entry is finished.
    familyField->setKeyboardTracking(false);
    familyRow->addRow(localized("Line Family:"), familyPopup);
    familyRow->addRow(QString(), familyField);
    layout->addLayout(familyRow);
    layout->addWidget(tabView);
    // The order matters. A tab's position is the number given to setPanelTabSelection, and
    // showPanelState uses the panel's number as a position again, so it must agree with the
    // panel's tab constants.
    tabView->addTab(makeHatchTab(), localized("Hatch"));
    tabView->addTab(makePathTab(), localized("Path"));
    tabView->addTab(makeDashTab(), localized("Dash"));
    tabView->addTab(makeLineTab(), localized("Line"));
    // Connected after the tabs are filled because setting up a control can change its value. For
    // example, the pairs field starts at 0, and its range from 1 moves it to 1, which would
    // otherwise reach the panel as an edit.
    connectHatchTab();
    connectDashTab();
    connectFamilyTabs();
    // Comes after the addTab calls, since adding the first tab already raises currentChanged with
    // 0 and would overwrite the panel's selection. An index of -1 means no tab is current; cast to
    // an unsigned number it would become a huge one, so it is dropped.
    connect(tabView, &QTabWidget::currentChanged, this, [this](int index) {
        if (!writing() && index >= 0) {
            panel.setPanelTabSelection(static_cast<std::uint64_t>(index));
            panel.queueSyncPanel();
        }
    });
}

QWidget* VLDHatchPanelWindow::makeHatchTab() {
    auto* page = new QWidget(tabView);
    auto* form = new QFormLayout(page);
    fillPopup(seedPopup, VLDHatch::seedHatchNameStrings());
    fillPopup(refPopup, VLDGridRef::gridRefPositionsGeometric());
    fillPopup(windingPopup, VLDGraphicStyle::windingRuleNameStrings());
    scaleField->setSuffix(QStringLiteral(" %"));
    // The slider covers just the panel's slider range, while the field beside it accepts much
    // larger scales.
    scaleBar->setRange(static_cast<int>(VLDHatchPanel::kScaleSliderMin),
                       static_cast<int>(VLDHatchPanel::kScaleSliderMax));
    snapField->setRange(VLDHatchPanel::kFirstSnapAngle, VLDHatchPanel::kLastSnapAngle);
    form->addRow(localized("Named:"), namedPopup);
    // The first check box takes the place of the row's label, which puts the two side by side.
    form->addRow(onBox, doubleBox);
    form->addRow(localized("Seed:"), seedPopup);
    form->addRow(localized("Reference:"), refPopup);
    form->addRow(localized("Winding:"), windingPopup);
    form->addRow(localized("Scale:"), scaleField);
    form->addRow(scaleBar);
    form->addRow(localized("Angle:"), angleField);
    form->addRow(localized("Snap Angle:"), snapField);
    form->addRow(normalizeButton);
    return page;
}

QWidget* VLDHatchPanelWindow::makeDashTab() {
    auto* page = new QWidget(tabView);
    auto* form = new QFormLayout(page);
    // There is at least one pair, but the field for the pair shown can go down to 0, which is the
    // step past its lower end.
    pairsField->setRange(1, kHatchStepperLimit);
    pairsField->setKeyboardTracking(false);
    sequenceField->setRange(0, kHatchStepperLimit);
    sequenceField->setKeyboardTracking(false);
    startField->setSuffix(QStringLiteral(" %"));
    form->addRow(dashViewHost);
    form->addRow(localized("Named:"), dashNamePopup);
    form->addRow(dashBox, saveDashButton);
    form->addRow(localized("Dashes:"), pairsField);
    form->addRow(localized("Sequence:"), sequenceField);
    form->addRow(localized("Length:"), lengthField);
    form->addRow(localized("Space:"), spaceField);
    form->addRow(localized("Start:"), startField);
    return page;
}

void VLDHatchPanelWindow::connectHatchTab() {
    connect(onBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.onHatchCheckboxAction(on);
    });
    connect(doubleBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.doubleHatchCheckboxAction(on);
    });
    // Connects a pop-up whose choice is sent as text. The action receives a view of a temporary
    // string that ends with the call, so a panel method used here must copy the title if it wants
    // to keep it.
    const auto popupAction = [this](QComboBox* popup, void (VLDHatchPanel::*action)(std::string_view)) {
        connect(popup, &QComboBox::textActivated, this, [this, action](const QString& title) {
            if (!writing())
                (panel.*action)(title.toStdString());
        });
    };
    popupAction(seedPopup, &VLDHatchPanel::seedHatchPopupAction);
    popupAction(refPopup, &VLDHatchPanel::refHatchPopupAction);
    popupAction(windingPopup, &VLDHatchPanel::windingHatchPopupAction);
    connect(scaleField, &QDoubleSpinBox::valueChanged, this, [this](double percent) {
        if (!writing())
            panel.scaleHatchAction(percent);
    });
    // A drag changes the scale once, on release, through the same action as the typed field.
    // Moving the slider from a refresh does not raise this signal.
    connect(scaleBar, &QSlider::sliderReleased, this, [this] {
        if (!writing())
            panel.scaleHatchAction(scaleBar->value());
    });
    connect(angleField, &QDoubleSpinBox::valueChanged, this, [this](double angle) {
        if (!writing())
            panel.angleHatchAction(angle);
    });
    connect(snapField, &QSpinBox::valueChanged, this, [this](int code) {
        if (!writing())
            panel.snapAngleHatchAction(code);
    });
    connect(normalizeButton, &QPushButton::clicked, this, [this] { panel.normalizeHatchAction(); });
    // The field counts families from 1 and the panel from 0, so 1 sends 0. The end steps are sent
    // as they are: with three families, 0 sends -1 and 4 sends 3.
    connect(familyField, &QSpinBox::valueChanged, this, [this](int family) {
        if (!writing())
            panel.pathStepperHatchAction(family - 1);
    });
    // Separators have rows too, so the row index is the item's index in the named hatch menu.
    connectHatchMenuPopup(
        *namedPopup, [this] { return writing(); },
        [this](int index) { panel.hatchMenuAction(panel.panelState().namedHatchMenu, index); });
}

// Connects the dash controls. Numbers go to the panel just as the fields show them: the start as a
// percentage, 25 for "25 %", and the sequence without the shift by one that the family field
// needs.
void VLDHatchPanelWindow::connectDashTab() {
    connect(dashBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.dashCheckboxAction(on);
    });
    connect(pairsField, &QSpinBox::valueChanged, this, [this](int pairs) {
        if (!writing())
            panel.dashDashesAction(pairs);
    });
    connect(sequenceField, &QSpinBox::valueChanged, this, [this](int sequence) {
        if (!writing())
            panel.dashSequenceAction(sequence);
    });
    connect(lengthField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.dashLengthAction(value);
    });
    connect(spaceField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.dashSpaceAction(value);
    });
    connect(startField, &QDoubleSpinBox::valueChanged, this, [this](double percent) {
        if (!writing())
            panel.dashStartAction(percent);
    });
    connect(saveDashButton, &QPushButton::clicked, this, [this] { panel.saveDashHatchAction(); });
    connectHatchMenuPopup(
        *dashNamePopup, [this] { return writing(); },
        [this](int index) { panel.hatchMenuAction(panel.panelState().dashMenu, index); });
}

// Copies the whole state into the controls. It relies on writing() being true while it runs:
// setters such as setChecked and setValue raise their signals at once, and unguarded handlers
// would send half-refreshed values back to the panel.
void VLDHatchPanelWindow::showPanelState() {
    const VLDHatchPanelState& state = panel.panelState();
    // A selection beyond the last tab leaves the current tab as it is.
    if (panel.panelTabSelection() <= VLDHatchPanel::kLineTab)
        tabView->setCurrentIndex(static_cast<int>(panel.panelTabSelection()));
    onBox->setChecked(state.on);
    doubleBox->setEnabled(state.doubleEnabled);
    doubleBox->setChecked(state.doubled);
    // The page seed is greyed through the pop-up's item model, as a combo box cannot disable a
    // single row itself. If its name is not listed, findText gives -1, item returns null and
    // nothing is greyed.
    const int page =
        seedPopup->findText(QString::fromStdString(*VLDHatch::seedHatchName(kHatchSeedPage, true)));
    if (auto* items = qobject_cast<QStandardItemModel*>(seedPopup->model()))
        if (QStandardItem* item = items->item(page))
            item->setEnabled(state.pageSeedEnabled);
    seedPopup->setCurrentText(QString::fromStdString(state.seedName));
    refPopup->setCurrentText(QString::fromStdString(state.refName));
    windingPopup->setCurrentText(QString::fromStdString(state.windingName));
    windingPopup->setEnabled(state.windingEnabled);
    scaleField->setValue(state.scalePercent);
    // The slider's position is a state value of its own, not the percentage, and is rounded
    // because a slider holds whole numbers.
    scaleBar->setValue(static_cast<int>(std::lround(state.scaleSlider)));
    angleField->setValue(state.angle);
    snapField->setValue(state.snapAngle);
    // The range leaves one step free at either end. With three families it is 0 to 4, and the
    // families are shown as 1 to 3. It is set before the value, since setValue would cut the value
    // to the old range: after growing from two families to five, the fifth would show as 3.
    familyField->setRange(0, static_cast<int>(state.families) + 1);
    familyField->setValue(static_cast<int>(state.inspectedFamily) + 1);
    familyField->setEnabled(state.familyStepperEnabled);
    showHatchMenuPopup(*namedPopup, state.namedHatchMenu);
    // Fills the family menu above the tabs as well as the Path and Line tabs.
    showFamilyTabs();
    showHatchMenuPopup(*dashNamePopup, state.dashMenu);

    // The dash view keeps its own display mark apart from Qt's repaint request, so the view is
    // marked first and then its host widget is asked to repaint.
    panel.dashView().setNeedsDisplay(true);
    dashViewHost->update();
    // The sequence field is left out because it has its own flag below, and the named dash menu
    // takes its enabled state from the menu itself.
    for (QWidget* control : std::initializer_list<QWidget*>{dashBox, pairsField, lengthField, spaceField,
                                                            startField, saveDashButton})
        control->setEnabled(state.dashEnabled);
    dashBox->setChecked(state.dash);
    pairsField->setValue(static_cast<int>(state.pairs));
    sequenceField->setValue(static_cast<int>(state.sequence));
    sequenceField->setEnabled(state.sequenceEnabled);
    // Set at each refresh, so a change of unit shows in the suffixes along with the lengths
    // written below.
    const QString unit = QStringLiteral(" ") + QString::fromStdString(state.unitName);
    lengthField->setSuffix(unit);
    spaceField->setSuffix(unit);
    lengthField->setValue(state.dashLength);
    spaceField->setValue(state.spaceLength);
    startField->setValue(state.startPercent);
}
