/*
 * Lays out, connects and refreshes the parts of the hatch window that deal with one line family:
 * the Path and Line tabs, the family menu and the path's dash menu. The widgets already exist when
 * these methods run, since the constructor creates them first, then calls the two make methods and
 * afterwards connectFamilyTabs. From then on showPanelState calls showFamilyTabs at each refresh,
 * and the handlers for values ignore the signals this causes by testing writing().
 */
#include "panels/ui/VLDHatchPanelWindow.h"

#include "attributes/VLDGraphicStyle.h"
#include "panels/VLDHatchPanel.h"
#include "panels/ui/VLDHatchMenuPopup.h"

#include "platform/Color.h"
#include "platform/qt/ColorBridge.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

// A field that shows value, or the not-applicable text (its special value, at its minimum) when off.
void showFamilyField(QDoubleSpinBox& field, double value, bool enabled, const std::string& notApplicable) {
    // A spin box shows its special text in place of the number and suffix whenever its value
    // equals its minimum. Clearing that text for an enabled field lets a real value at the minimum
    // appear as a number.
    field.setEnabled(enabled);
    field.setSpecialValueText(enabled ? QString() : QString::fromStdString(notApplicable));
    field.setValue(enabled ? value : field.minimum());
}

} // namespace

// The fields were created as children of the window; adding them to the form moves them onto this
// page, which belongs to the tab view.
QWidget* VLDHatchPanelWindow::makePathTab() {
    auto* page = new QWidget(tabView);
    auto* form = new QFormLayout(page);
    form->addRow(localized("Seed X:"), seedXField);
    form->addRow(localized("Seed Y:"), seedYField);
    form->addRow(localized("Offset X:"), offsetXField);
    form->addRow(localized("Offset Y:"), offsetYField);
    form->addRow(localized("Angle:"), familyAngleField);
    form->addRow(localized("Dash:"), pathDashPopup);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(duplicateButton);
    buttons->addWidget(removeButton);
    form->addRow(buttons);
    return page;
}

// Also fills the scope and cap pop-ups. They are never cleared here, so a second call would list
// each name twice. Their handlers send back the chosen title, not an index, so the panel has to
// recognise the names listed here.
QWidget* VLDHatchPanelWindow::makeLineTab() {
    auto* page = new QWidget(tabView);
    auto* form = new QFormLayout(page);
    for (const std::int32_t scope : {VLDHatchPanel::kScopeLine, VLDHatchPanel::kScopeHatch})
        scopePopup->addItem(QString::fromStdString(VLDHatchPanel::applyHatchScopeName(scope, true)));
    for (const std::string& cap : VLDGraphicStyle::lineCapNameStrings())
        capPopup->addItem(QString::fromStdString(cap));
    form->addRow(localized("Apply To:"), scopePopup);
    form->addRow(localized("Color:"), colorWell);
    form->addRow(localized("Width:"), widthField);
    form->addRow(localized("Cap:"), capPopup);
    return page;
}

void VLDHatchPanelWindow::connectFamilyTabs() {
    // Connects a number field to a panel action. The inner handler copies the member pointer,
    // because the parameter is gone once this helper returns.
    const auto fieldAction = [this](QDoubleSpinBox* field, void (VLDHatchPanel::*action)(double)) {
        connect(field, &QDoubleSpinBox::valueChanged, this, [this, action](double value) {
            if (!writing())
                (panel.*action)(value);
        });
    };
    fieldAction(seedXField, &VLDHatchPanel::xSeedPathAction);
    fieldAction(seedYField, &VLDHatchPanel::ySeedPathAction);
    fieldAction(offsetXField, &VLDHatchPanel::xOffsetPathAction);
    fieldAction(offsetYField, &VLDHatchPanel::yOffsetPathAction);
    fieldAction(familyAngleField, &VLDHatchPanel::anglePathHatchAction);
    fieldAction(widthField, &VLDHatchPanel::lineWidthHatchAction);
    // Buttons need no writing() test: a refresh enables or disables them, which does not raise
    // clicked.
    connect(addButton, &QPushButton::clicked, this, [this] { panel.addPathHatchAction(); });
    connect(duplicateButton, &QPushButton::clicked, this, [this] { panel.duplicatePathHatchAction(); });
    connect(removeButton, &QPushButton::clicked, this, [this] { panel.removePathHatchAction(); });
    connect(scopePopup, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.applyHatchScopePopupAction(title.toStdString());
    });
    connect(capPopup, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.lineCapHatchPopupAction(title.toStdString());
    });
    connect(colorWell, &QPushButton::clicked, this, [this] {
        const VLDHatchPanelState& state = panel.panelState();
        // The starting colour, black when the state has none, is copied before the dialog opens.
        // The dialog runs its own event loop, in which the panel's state may change.
        const QColor start = state.lineColor ? platform::qt::qColor(*state.lineColor) : QColor(Qt::black);
        const QColor picked = QColorDialog::getColor(start, this, {}, QColorDialog::ShowAlphaChannel);
        // Cancelling the dialog returns an invalid colour, and then the line keeps the one it has.
        if (picked.isValid())
            panel.lineHatchColorWellAction(platform::qt::colorFromQColor(picked));
    });
    const auto writingNow = [this] { return writing(); };
    // The index is looked up in the menu the panel holds at the time of the choice, so the rows on
    // show must come from that same menu. A change to the menu therefore has to be followed by a
    // refresh before the user picks again.
    connectHatchMenuPopup(*familyPopup, writingNow,
                          [this](int index) { panel.hatchMenuAction(panel.panelState().familyMenu, index); });
    connectHatchMenuPopup(*pathDashPopup, writingNow, [this](int index) {
        panel.hatchMenuAction(panel.panelState().pathDashMenu, index);
    });
}

// Has to run while writing() is true, as part of showPanelState. Otherwise the minimum that
// showFamilyField puts into a disabled field would reach the panel as a typed value.
void VLDHatchPanelWindow::showFamilyTabs() {
    const VLDHatchPanelState& state = panel.panelState();
    showHatchMenuPopup(*familyPopup, state.familyMenu);
    const bool on = state.familyFieldsEnabled;
    showFamilyField(*seedXField, state.seedX, on, state.notApplicable);
    showFamilyField(*seedYField, state.seedY, on, state.notApplicable);
    showFamilyField(*offsetXField, state.offsetX, on, state.notApplicable);
    showFamilyField(*offsetYField, state.offsetY, on, state.notApplicable);
    showFamilyField(*familyAngleField, state.familyAngle, on, state.notApplicable);
    // A family whose lines failed to walk shows its offset and angle in red.
    const QString text = state.walkFailed ? QStringLiteral("QDoubleSpinBox { color: red; }") : QString();
    // Set on each refresh, so the red from an earlier failure goes away once walkFailed is false.
    // The seed fields keep their normal colour.
    for (QDoubleSpinBox* field : {offsetXField, offsetYField, familyAngleField})
        field->setStyleSheet(text);
    // The space keeps the number and unit apart: a unit named "cm" gives the suffix " cm".
    const QString unit = QStringLiteral(" ") + QString::fromStdString(state.unitName);
    for (QDoubleSpinBox* field : {seedXField, seedYField, offsetXField, offsetYField, widthField})
        field->setSuffix(unit);
    showHatchMenuPopup(*pathDashPopup, state.pathDashMenu);
    addButton->setEnabled(state.addFamilyEnabled);
    duplicateButton->setEnabled(state.addFamilyEnabled);
    removeButton->setEnabled(state.removeFamilyEnabled);

    scopePopup->setCurrentText(QString::fromStdString(state.scopeName));
    scopePopup->setEnabled(state.scopeEnabled);
    colorWell->setEnabled(state.lineEnabled);
    colorWell->setToolTip(QString::fromStdString(state.lineColorTooltip));
    // The state keeps ownership of the colour; the pointer passed on is null when there is none.
    showColor(colorWell, state.lineColor.get());
    // The width follows lineEnabled, not the flag that governs the five path fields above.
    showFamilyField(*widthField, state.lineWidth, state.lineEnabled, state.notApplicable);
    capPopup->setCurrentText(QString::fromStdString(state.capName));
    capPopup->setEnabled(state.capEnabled);
}
