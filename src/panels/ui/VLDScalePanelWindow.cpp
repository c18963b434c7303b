/*
 * Connects the controls of a scale panel to the actions of a VLDScalePanel and writes that panel's
 * state back into them. User choices leave as titles, numbers or switch values, and showPanelState
 * brings the resulting state in again. The writing() test in the handlers keeps values set by code
 * from returning to the panel as edits. The scale, unit and precision titles are filled once, in
 * the constructor, while the layer titles are rebuilt at each refresh.
 */
#include "panels/ui/VLDScalePanelWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString scaleTitleText(const std::string& value) {
    return QString::fromStdString(value);
}

} // namespace

VLDScalePanelWindow::VLDScalePanelWindow(VLDScalePanel& owner)
    : VLDPanelWindow(owner), panel(owner), scalePopup(new QComboBox(this)),
      scaleBeforeToTextField(new QLineEdit(this)), scaleAfterToTextField(new QLineEdit(this)),
      unitsPopup(new QComboBox(this)), originXTextField(new QLineEdit(this)),
      originYTextField(new QLineEdit(this)),
      plusToRightButton(new QCheckBox(localized("Plus to right"), this)),
      plusDownButton(new QCheckBox(localized("Plus down"), this)), archivePrecisonPopup(new QComboBox(this)),
      independantLayersButton(new QCheckBox(localized("Independent layer scales"), this)),
      targetLayerPopup(new QComboBox(this)) {
    setWindowTitle(scaleTitleText(panel.panelNameForMenu()));
    const VLDScalePanelState& state = panel.panelState();
    fillTitles(scalePopup, state.scaleTitles);
    fillTitles(unitsPopup, state.unitTitles);
    fillTitles(archivePrecisonPopup, state.precisionTitles);
    connectPopUp(scalePopup, [this](const std::string& title) { panel.scalePopUpAction(title); });
    connectPopUp(unitsPopup, [this](const std::string& title) { panel.unitsPopUpAction(title); });
    connectPopUp(archivePrecisonPopup,
                 [this](const std::string& title) { panel.archivePrecisionPopUpAction(title); });
    connectPopUp(targetLayerPopup, [this](const std::string& title) { panel.targetLayerAction(title); });

    // The inner callbacks copy action, because this helper and its arguments are gone when the
    // constructor returns, while the connections live on. The last callback reloads the fields
    // from the panel's state.
    const auto numeric = [this](QLineEdit* field, void (VLDScalePanel::*action)(double)) {
        connectNumericField(
            field, this, [this] { return writing(); },
            [this, action](double value) { (panel.*action)(value); }, [this] { controlsDidChange(); });
    };
    numeric(scaleBeforeToTextField, &VLDScalePanel::scaleBeforeToAction);
    numeric(scaleAfterToTextField, &VLDScalePanel::scaleAfterToAction);
    numeric(originXTextField, &VLDScalePanel::originXAction);
    numeric(originYTextField, &VLDScalePanel::originYAction);

    connect(plusToRightButton, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.plusToRightAction(on);
    });
    connect(plusDownButton, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.plusDownAction(on);
    });
    // clicked comes from the user alone, while toggled above also fires on setChecked. The action
    // takes no value, so the box's new state is not passed to the panel.
    connect(independantLayersButton, &QCheckBox::clicked, this, [this] {
        if (!writing())
            panel.independantLayersAction();
    });
    auto* help = new QPushButton(localized("Help"), this);
    connect(help, &QPushButton::clicked, this, [this] { panel.helpScaleAction(); });

    auto* ratio = new QHBoxLayout();
    ratio->addWidget(scaleBeforeToTextField);
    ratio->addWidget(new QLabel(QStringLiteral(":"), this));
    ratio->addWidget(scaleAfterToTextField);
    auto* origin = new QHBoxLayout();
    origin->addWidget(originXTextField);
    origin->addWidget(originYTextField);

    auto* form = new QFormLayout(this);
    form->addRow(localized("Scale:"), scalePopup);
    form->addRow(localized("Ratio:"), ratio);
    form->addRow(localized("Units:"), unitsPopup);
    form->addRow(localized("Origin:"), origin);
    form->addRow(plusToRightButton);
    form->addRow(plusDownButton);
    form->addRow(localized("Precision:"), archivePrecisonPopup);
    form->addRow(independantLayersButton);
    form->addRow(localized("Layer:"), targetLayerPopup);
    form->addRow(help);
}

// Clearing first makes repeated calls possible without doubling the titles. It also drops the
// selection, and the first title added to the empty box becomes current, so a caller that refills
// must select again afterwards.
void VLDScalePanelWindow::fillTitles(QComboBox* popUp, const std::vector<std::string>& titles) {
    popUp->clear();
    for (const std::string& title : titles) {
        if (title.empty())
            popUp->insertSeparator(popUp->count());
        else
            popUp->addItem(scaleTitleText(title));
    }
}

// chosen is copied into the connection. It gets the item's text, not its index, so separators do
// not shift what the panel receives.
void VLDScalePanelWindow::connectPopUp(QComboBox* popUp, std::function<void(const std::string&)> chosen) {
    connect(popUp, &QComboBox::activated, this, [this, popUp, chosen](int index) {
        if (!writing())
            chosen(popUp->itemText(index).toStdString());
    });
}

// Must run while writing() is true: setChecked emits toggled when a box changes, and the handlers
// would otherwise send the panel its own state as a user edit.
void VLDScalePanelWindow::showPanelState() {
    const VLDScalePanelState& state = panel.panelState();
    // If no item has this title, the box keeps its former choice.
    scalePopup->setCurrentText(scaleTitleText(state.scaleTitle));
    scaleBeforeToTextField->setText(scaleTitleText(state.beforeText));
    scaleAfterToTextField->setText(scaleTitleText(state.afterText));
    unitsPopup->setCurrentText(scaleTitleText(state.unitTitle));
    originXTextField->setText(scaleTitleText(state.originXText));
    originYTextField->setText(scaleTitleText(state.originYText));
    plusToRightButton->setChecked(state.plusToRight);
    plusDownButton->setChecked(state.plusDown);
    archivePrecisonPopup->setCurrentText(scaleTitleText(state.precisionTitle));
    independantLayersButton->setChecked(state.independentLayers);
    independantLayersButton->setEnabled(state.independentLayersEnabled);
    // The refill comes before the selection, which it would otherwise wipe out.
    fillTitles(targetLayerPopup, state.targetLayerTitles);
    targetLayerPopup->setCurrentText(scaleTitleText(state.targetLayerTitle));
    // A single layer title leaves nothing to choose: with 0 or 1 titles the pop-up is disabled,
    // with 2 it is enabled.
    targetLayerPopup->setEnabled(state.targetLayerTitles.size() > 1);
}
