/*
 * Puts four tabs of controls below the annotation panel's own rows and keeps them in step with a
 * VLDDimensionPanel. An edit travels from a widget's signal to an action on the panel; values come
 * back when showPanelState copies the panel's state into the widgets. Since setting a check box or
 * tab from code emits the same signal as a user's edit, those handlers ask writing() first and
 * stay quiet during a refresh. The page builders run in the constructor and assign the widget
 * pointers, which are null until then, so no refresh may come earlier.
 */
#include "panels/ui/VLDDimensionPanelWindow.h"

#include "annotations/VLDDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDGraphicStyle.h"

#include "platform/Color.h"
#include "platform/qt/ColorBridge.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>

#include <functional>
#include <string>
#include <vector>

namespace {

// Shows items in popUp (rebuilt when their titles changed) with their enabling, and selects current.
void showItems(QComboBox* popUp, const std::vector<VLDDimensionPanelState::Item>& items,
               const std::string& current, bool enabled) {
    // The counts are compared first so that the loop can index items with the pop-up's positions.
    // The loop stops at the first title that differs: with three titles on each side and a new
    // second one, it ends after i = 1 and the list is rebuilt.
    bool same = popUp->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < popUp->count(); ++i)
        same = popUp->itemText(i).toStdString() == items[static_cast<std::size_t>(i)].title;
    if (!same) {
        popUp->clear();
        for (const VLDDimensionPanelState::Item& item : items)
            popUp->addItem(QString::fromStdString(item.title));
    }
    // Enabling is refreshed even when the titles stayed the same, since an item can be switched on
    // or off without being renamed. The cast gives null for a pop-up with some other model, and
    // the items' enabling is then left alone.
    if (auto* model = qobject_cast<QStandardItemModel*>(popUp->model()))
        for (std::size_t i = 0; i < items.size(); ++i)
            if (QStandardItem* item = model->item(static_cast<int>(i)))
                item->setEnabled(items[i].enabled);
    // In a pop-up that can't be edited, a text matching no item changes nothing, so current has to
    // be one of the titles for the selection to move.
    popUp->setCurrentText(QString::fromStdString(current));
    popUp->setEnabled(enabled);
}

} // namespace

// The base class is constructed first, so form() already exists when the tab view is added as a
// further row. The window keeps a plain reference to owner, which must outlive it.
VLDDimensionPanelWindow::VLDDimensionPanelWindow(VLDDimensionPanel& owner)
    : VLDAnnotatePanelWindow(owner), panel(owner), tabView(new QTabWidget(this)) {
    // The show pop-up lists the reports; the format pop-up adds the dimension's own box.
    showPopup()->clear();
    for (const std::string& name : VLDDimension::dimensionReportNameStrings())
        showPopup()->addItem(QString::fromStdString(name));
    // The name is optional, and it is added only when the format pop-up doesn't list it yet, so
    // the box can't appear twice.
    if (const std::optional<std::string> box =
            VLDAnnotation::annotationFormatName(VLDAnnotation::kFormatDimension, true);
        box && formatPopup()->findText(QString::fromStdString(*box)) < 0)
        formatPopup()->addItem(QString::fromStdString(*box));
    tabView->addTab(measurePage(), localized("Measure"));
    tabView->addTab(boxPage(), localized("Box"));
    tabView->addTab(arrowsPage(), localized("Arrows"));
    tabView->addTab(witnessPage(), localized("Witness Lines"));
    form()->addRow(tabView);
    // Connected after the tabs are in, because adding the first tab already moves the current
    // index from -1 to 0 and would be reported as a choice. An index below 0 means no tab and
    // would turn into a huge unsigned number.
    connect(tabView, &QTabWidget::currentChanged, this, [this](int index) {
        if (!writing() && index >= 0)
            panel.setPanelTabSelection(static_cast<std::uint64_t>(index));
    });
}

// Hands the two new widgets back through field and slider, so the caller's members are set by the
// time the row is added. The returned layout gets its parent when the form takes it, and its
// widgets then move to the page. An action is a member function of the panel, called with the
// panel and the number.
QLayout* VLDDimensionPanelWindow::numberRow(QLineEdit** field, QSlider** slider,
                                            std::function<void(VLDDimensionPanel&, double)> action) {
    *field = new QLineEdit(this);
    *slider = new QSlider(Qt::Horizontal, this);
    auto* line = new QHBoxLayout();
    line->addWidget(*slider);
    line->addWidget(*field);
    // The test for writing is passed as a function, so it is answered at the moment of an edit and
    // not once while the row is built.
    connectNumericField(
        *field, this, [this] { return writing(); }, [this, action](double value) { action(panel, value); },
        [this] { controlsDidChange(); });
    // The slider itself is captured below, not the address of the caller's pointer, so the
    // connection doesn't depend on that variable later.
    QSlider* bar = *slider;
    // sliderReleased comes once, when the user lets go of the handle, so a drag makes one change
    // to the panel and not one for each step. Moving the slider from code doesn't emit it.
    connect(bar, &QSlider::sliderReleased, this, [this, bar, action] {
        if (!writing())
            action(panel, bar->value() / kPanelSliderSteps);
    });
    return line;
}

// Units, form and area form get their names here, while precision stays empty until showPanelState
// brings the state's items. That is why precision is connected by hand and the others through
// fillNamePopUp.
QWidget* VLDDimensionPanelWindow::measurePage() {
    auto* page = new QWidget(tabView);
    auto* layout = new QFormLayout(page);
    precisionPopUp = new QComboBox(page);
    unitsPopUp = new QComboBox(page);
    formPopUp = new QComboBox(page);
    areaFormPopUp = new QComboBox(page);
    leadingZeroBox = new QCheckBox(localized("Leading Zero"), page);
    // The choice goes to the panel by its title, not its index, so the titles shown must be ones
    // the panel can look up.
    connect(precisionPopUp, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.dimPrecisionPopupAction(title.toStdString());
    });
    fillNamePopUp(unitsPopUp, VLDDimension::dimensionUnitsNameStrings(),
                  [this](const std::string& title) { panel.dimUnitsPopupAction(title); });
    fillNamePopUp(formPopUp, VLDDimension::dimensionFormNameStrings(),
                  [this](const std::string& title) { panel.dimFormPopupAction(title); });
    fillNamePopUp(areaFormPopUp, VLDDimension::dimensionAreaFormNameStrings(),
                  [this](const std::string& title) { panel.dimensionAreaFormAction(title); });
    // toggled is also emitted when setChecked changes the box from code. Without the test, showing
    // a state with the leading zero on in a box that was off would send that value back to the
    // panel as an edit.
    connect(leadingZeroBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.dimLeadingZeroCheckboxAction(on);
    });
    layout->addRow(localized("Units:"), unitsPopUp);
    layout->addRow(localized("Form:"), formPopUp);
    layout->addRow(QString::fromStdString(VLDDimensionPanel::areaFormSubmenuTitle()) + QStringLiteral(":"),
                   areaFormPopUp);
    layout->addRow(localized("Precision:"), precisionPopUp);
    layout->addRow(leadingZeroBox);
    return page;
}

// Void and line width are field and slider rows; fill and line each pair a check box, standing
// where the label would be, with the button that picks the colour.
QWidget* VLDDimensionPanelWindow::boxPage() {
    auto* page = new QWidget(tabView);
    auto* layout = new QFormLayout(page);
    lineBox = new QCheckBox(localized("Line"), page);
    fillBox = new QCheckBox(localized("Fill"), page);
    fillWell = colorButton();
    lineWell = colorButton();
    joinPopUp = new QComboBox(page);
    // numberRow sets voidEntry and voidSlider before addRow receives the layout. The member
    // function pointer becomes a function taking the panel and the value, which is how numberRow
    // calls it.
    layout->addRow(localized("Void:"), numberRow(&voidEntry, &voidSlider, &VLDDimensionPanel::dimVoidAction));
    layout->addRow(fillBox, fillWell);
    layout->addRow(lineBox, lineWell);
    layout->addRow(localized("Line Width:"),
                   numberRow(&lineWidthEntry, &lineWidthSlider, &VLDDimensionPanel::dimLineWidthAction));
    fillNamePopUp(joinPopUp, VLDGraphicStyle::lineJoinNameStrings(),
                  [this](const std::string& title) { panel.dimJoinPopupAction(title); });
    layout->addRow(localized("Join:"), joinPopUp);
    connect(lineBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.dimLineCheckboxAction(on);
    });
    connect(fillBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.dimFillCheckboxAction(on);
    });
    // getColor waits for the dialog to close and returns an invalid colour when the user cancels,
    // so the panel is left untouched then. No test for writing is needed, as enabling the button
    // from code doesn't emit clicked.
    connect(fillWell, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(Qt::white, this, {}, QColorDialog::ShowAlphaChannel);
        if (picked.isValid())
            panel.dimFillColorAction(platform::qt::colorFromQColor(picked));
    });
    connect(lineWell, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(Qt::black, this, {}, QColorDialog::ShowAlphaChannel);
        if (picked.isValid())
            panel.dimLineColorAction(platform::qt::colorFromQColor(picked));
    });
    return page;
}

QWidget* VLDDimensionPanelWindow::arrowsPage() {
    auto* page = new QWidget(tabView);
    auto* layout = new QFormLayout(page);
    arrowStartBox = new QCheckBox(localized("Start"), page);
    arrowEndBox = new QCheckBox(localized("End"), page);
    arrowFormPopUp = new QComboBox(page);
    fillNamePopUp(arrowFormPopUp, VLDArrow::arrowFormNameStrings(),
                  [this](const std::string& title) { panel.arrowFormPopupAction(title); });
    // The start box takes the label's place, which puts both ends on one row.
    layout->addRow(arrowStartBox, arrowEndBox);
    layout->addRow(localized("Form:"), arrowFormPopUp);
    layout->addRow(localized("Offset:"),
                   numberRow(&arrowOffsetEntry, &arrowOffsetSlider, &VLDDimensionPanel::arrowOffsetAction));
    connect(arrowStartBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.arrowAtStartCheckboxAction(on);
    });
    connect(arrowEndBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.arrowAtEndCheckboxAction(on);
    });
    return page;
}

QWidget* VLDDimensionPanelWindow::witnessPage() {
    auto* page = new QWidget(tabView);
    auto* layout = new QFormLayout(page);
    witnessLabelPopUp = new QComboBox(page);
    // The variables come with the state, so this pop-up is empty until the first showPanelState
    // and is connected here directly.
    connect(witnessLabelPopUp, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.labelWitnessLinePopupAction(title.toStdString());
    });
    layout->addRow(localized("Variable:"), witnessLabelPopUp);
    layout->addRow(localized("Value:"),
                   numberRow(&witnessField, &witnessSlider, &VLDDimensionPanel::valueWitnessLineAction));
    dynamicTargetBox = new QCheckBox(localized("Dynamic Target"), page);
    connectorResolutionPopUp = new QComboBox(page);
    fillNamePopUp(connectorResolutionPopUp, VLDConnectorSpec::allNamesForConnectionResolution(),
                  [this](const std::string& title) { panel.connectorResolutionPopupAction(title); });
    layout->addRow(localized("Connector Range:"), numberRow(&connectorRangeEntry, &connectorRangeSlider,
                                                            &VLDDimensionPanel::connectorRangeAction));
    layout->addRow(dynamicTargetBox);
    layout->addRow(localized("Resolution:"), connectorResolutionPopUp);
    connect(dynamicTargetBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.dynamicTargetAction(on);
    });
    return page;
}

// The base class shows its own controls first; the rest is then written tab by tab. A control that
// is disabled still gets its value, so it shows what the state holds even when it can't be edited.
void VLDDimensionPanelWindow::showPanelState() {
    VLDAnnotatePanelWindow::showPanelState();
    const VLDDimensionPanelState& state = panel.dimensionPanelState();
    // A selection outside the known tabs leaves the current tab as it is. Setting the index can
    // emit currentChanged, which the constructor's handler ignores while writing() holds.
    if (panel.panelTabSelection() < VLDDimensionPanel::kTabCount)
        tabView->setCurrentIndex(static_cast<int>(panel.panelTabSelection()));
    // Comes after the base class's call, so the reports are what finally stands in the show
    // pop-up. It is disabled when there are none.
    showItems(showPopup(), state.reportItems, state.report, !state.reportItems.empty());
    showItems(precisionPopUp, state.precisionItems, state.precision, state.precisionEnabled);
    unitsPopUp->setCurrentText(QString::fromStdString(state.units));
    unitsPopUp->setEnabled(state.unitsEnabled);
    showItems(formPopUp, state.formItems, state.form, state.formEnabled);
    // The area forms carry a mark on each item instead of one current title, so the marked one is
    // searched for. If several were marked, the last would be shown.
    std::string area;
    for (const VLDDimensionPanelState::Item& item : state.areaFormItems)
        if (item.on)
            area = item.title;
    areaFormPopUp->setCurrentText(QString::fromStdString(area));
    // The area form and the leading zero have no flags of their own here and follow the form's.
    areaFormPopUp->setEnabled(state.formEnabled);
    leadingZeroBox->setChecked(state.leadingZero);
    leadingZeroBox->setEnabled(state.formEnabled);

    showFieldWithSlider(voidEntry, voidSlider, state.voidSpace);
    showFieldWithSlider(lineWidthEntry, lineWidthSlider, state.lineWidth);
    fillBox->setChecked(state.drawsFill);
    fillBox->setEnabled(state.fillCheckEnabled);
    lineBox->setChecked(state.drawsLine);
    lineBox->setEnabled(state.lineCheckEnabled);
    fillWell->setEnabled(state.fillWellEnabled);
    lineWell->setEnabled(state.lineWellEnabled);
    // The state keeps ownership of the colours; showColor only borrows the pointers, which are
    // null where the state holds no colour.
    showColor(fillWell, state.fillColor.get());
    showColor(lineWell, state.lineColor.get());
    joinPopUp->setCurrentText(QString::fromStdString(state.join));
    joinPopUp->setEnabled(state.joinEnabled);

    arrowStartBox->setChecked(state.arrowAtStart);
    arrowStartBox->setEnabled(state.arrowStartEnabled);
    arrowEndBox->setChecked(state.arrowAtEnd);
    arrowEndBox->setEnabled(state.arrowEndEnabled);
    arrowFormPopUp->setCurrentText(QString::fromStdString(state.arrowForm));
    arrowFormPopUp->setEnabled(state.arrowFormEnabled);
    showFieldWithSlider(arrowOffsetEntry, arrowOffsetSlider, state.arrowOffset);

    // The state's variable is turned into its text first, since showItems selects by title. The
    // text must equal one of the items for the selection to follow.
    showItems(witnessLabelPopUp, state.witnessLabelItems,
              VLDDimensionPanel::witnessLineVariableText(state.witnessVariable), state.witnessLabelEnabled);
    showFieldWithSlider(witnessField, witnessSlider, state.witnessValue);
    showFieldWithSlider(connectorRangeEntry, connectorRangeSlider, state.connectorRange);
    dynamicTargetBox->setChecked(state.dynamicTarget);
    // One flag governs both the dynamic target and the resolution.
    dynamicTargetBox->setEnabled(state.connectorEnabled);
    connectorResolutionPopUp->setCurrentText(QString::fromStdString(state.connectorResolution));
    connectorResolutionPopUp->setEnabled(state.connectorEnabled);
}
