/*
 * Lays out the full crossover form and links its controls to the panel's actions. User edits call
 * the panel directly, and showPanelState later copies the panel's state into the same widgets.
 * Since some setters emit the signals that edits do, handlers check writing() before acting. Two
 * static helpers that fill and show pop-ups also serve the compact window.
 */
#include "panels/ui/VLDCrossOverPanelWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// The returned layout has no parent yet, so the caller must add it to another layout, which then
// owns it. Capping the field's width leaves the rest of the row to the slider.
QHBoxLayout* crossOverFieldRow(QLineEdit* field, QSlider* slider) {
    auto* row = new QHBoxLayout();
    field->setMaximumWidth(70);
    row->addWidget(field);
    row->addWidget(slider);
    return row;
}

} // namespace

// Appends without clearing, so it should run once for a pop-up. The titles "A", "", "B" give A at
// index 0, a separator at 1 and B at 2; separators take up indexes, which is why choices are
// passed on by title.
void VLDCrossOverPanelWindow::fillStylePopUp(QComboBox* popUp) {
    for (const std::string& title : VLDCrossOverPanel::styleMenuTitles()) {
        if (title.empty())
            popUp->insertSeparator(popUp->count());
        else
            popUp->addItem(QString::fromStdString(title));
    }
}

// In a pop-up that isn't editable, a title missing from the list leaves the earlier choice
// showing.
void VLDCrossOverPanelWindow::showCrossOverChoice(QComboBox* popUp, const std::string& title, bool enabled) {
    popUp->setCurrentText(QString::fromStdString(title));
    popUp->setEnabled(enabled);
}

// The widgets are children of the window, so Qt deletes them with it. The position label starts
// empty because its wording comes from the panel's state.
VLDCrossOverPanelWindow::VLDCrossOverPanelWindow(VLDCrossOverPanel& owner)
    : VLDPanelWindow(owner), panel(owner), active(new QCheckBox(localized("Cross Over"), this)),
      style(new QComboBox(this)), direction(new QComboBox(this)),
      includeOthers(new QCheckBox(localized("Include Other Layers"), this)), position(new QComboBox(this)),
      acrossTitle(new QLabel(this)), acrossText(new QLineEdit(this)),
      acrossSlider(new QSlider(Qt::Horizontal, this)), lengthText(new QLineEdit(this)),
      lengthSlider(new QSlider(Qt::Horizontal, this)), heightText(new QLineEdit(this)),
      heightSlider(new QSlider(Qt::Horizontal, this)) {
    fillStylePopUp(style);
    connect(style, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.styleCrossOverPopupAction(title.toStdString());
    });
    fillNamePopUp(direction, VLDCrossOver::allNamesDirectionCrossOver(),
                  [this](const std::string& title) { panel.directionCrossOverPopupAction(title); });
    fillNamePopUp(position, VLDCrossOver::allNamesPositionCrossOver(),
                  [this](const std::string& title) { panel.positionCrossOverPopupAction(title); });

    // A form as the window's own layout: its rows keep their heights when the panel is rolled up, and the
    // option buttons join it.
    auto* form = new QFormLayout(this);
    form->addRow(active);
    form->addRow(localized("Style:"), style);
    form->addRow(localized("Direction:"), direction);
    form->addRow(localized("Position:"), position);
    form->addRow(includeOthers);
    // A label widget is used here instead of a fixed string so that showPanelState can change the
    // title.
    form->addRow(acrossTitle, crossOverFieldRow(acrossText, acrossSlider));
    form->addRow(localized("Length:"), crossOverFieldRow(lengthText, lengthSlider));
    form->addRow(localized("Height:"), crossOverFieldRow(heightText, heightSlider));
    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setFixedWidth(28);
    // The help action is static, so the handler captures nothing; a refresh never clicks the
    // button, so no writing() test is needed.
    connect(help, &QPushButton::clicked, this, [] { VLDCrossOverPanel::crossOverHelpAction(); });
    auto* helpRow = new QHBoxLayout();
    // The stretch takes the spare width and pushes the button to the end of the row.
    helpRow->addStretch();
    helpRow->addWidget(help);
    form->addRow(helpRow);

    connect(active, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.activeCrossOverCheckboxAction(on);
    });
    connect(includeOthers, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.includeOtherLayersCrossOverCheckboxAction(on);
    });
    connect(acrossText, &QLineEdit::editingFinished, this, [this] {
        // Only typed text counts: setText clears the modified flag. Clearing it before the action
        // also stops a second editingFinished, raised while the action runs, from sending the text
        // twice.
        if (!writing() && acrossText->isModified()) {
            acrossText->setModified(false);
            panel.acrossPositionCrossOverValueAction(acrossText->text().toStdString());
        }
    });
    // Both numeric fields share these two callbacks, which read the window's state when called,
    // not when connected.
    const auto refresh = [this] { panel.queueSyncPanel(); };
    const auto isWriting = [this] { return writing(); };
    connectNumericField(
        lengthText, this, isWriting, [this](double v) { panel.lengthSizeCrossOverValueAction(v); }, refresh);
    connectNumericField(
        heightText, this, isWriting, [this](double v) { panel.heightSizeCrossOverValueAction(v); }, refresh);
    // The sliders report when let go, so dragging across many steps causes a single change. The
    // whole-number position is divided by kPanelSliderSteps to get the panel's value.
    connect(acrossSlider, &QSlider::sliderReleased, this, [this] {
        if (!writing())
            panel.acrossPositionCrossOverSliderAction(acrossSlider->value() / kPanelSliderSteps);
    });
    connect(lengthSlider, &QSlider::sliderReleased, this, [this] {
        if (!writing())
            panel.lengthSizeCrossOverValueAction(lengthSlider->value() / kPanelSliderSteps);
    });
    connect(heightSlider, &QSlider::sliderReleased, this, [this] {
        if (!writing())
            panel.heightSizeCrossOverValueAction(heightSlider->value() / kPanelSliderSteps);
    });
}

// Relies on writing() being true while it runs, because setChecked emits toggled whenever the box
// changes and would otherwise call the panel's actions.
void VLDCrossOverPanelWindow::showPanelState() {
    const VLDCrossOverPanelState& state = panel.panelState();
    active->setChecked(state.active);
    active->setEnabled(state.activeEnabled);
    // Style stays usable whatever the state, while direction and position follow their own flags.
    showCrossOverChoice(style, state.style, true);
    showCrossOverChoice(direction, state.direction, state.directionEnabled);
    showCrossOverChoice(position, state.position, state.positionEnabled);
    includeOthers->setChecked(state.include);
    includeOthers->setEnabled(state.includeEnabled);
    acrossTitle->setText(QString::fromStdString(state.acrossTitle));
    showFieldWithSlider(acrossText, acrossSlider, state.across);
    showFieldWithSlider(lengthText, lengthSlider, state.length);
    showFieldWithSlider(heightText, heightSlider, state.height);
}
