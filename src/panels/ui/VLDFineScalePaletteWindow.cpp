/*
 * Lays out the fine-scale palette's controls and ties them to a VLDFineScalePalette. Two small
 * factories, titlesPopUp and precisionField, take a pointer to one of the palette's actions and
 * return a widget that calls it, so each control is bound to its action where it is made. Values
 * return through showPanelState, which rewrites the widgets from the palette's state. The unit and
 * angle titles are filled once, in the constructor, while the target titles are filled again at
 * each refresh.
 */
#include "panels/ui/VLDFineScalePaletteWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

VLDFineScalePaletteWindow::VLDFineScalePaletteWindow(VLDFineScalePalette& owner)
    : VLDPanelWindow(owner), palette(owner) {
    setWindowTitle(QString::fromStdString(palette.panelNameForMenu()));
    targetFineScalePopup = titlesPopUp(&VLDFineScalePalette::targetPopupAction);
    lockFineScaleCheckbox = new QCheckBox(localized("Locked"), this);
    // The box's new value isn't passed on; the box is set from the state's locked flag at the next
    // refresh. clicked, unlike toggled, isn't emitted by setChecked.
    connect(lockFineScaleCheckbox, &QCheckBox::clicked, this, [this] {
        if (!writing())
            palette.lockFineScaleCheckboxAction();
    });
    unitsFineScalePopup = titlesPopUp(&VLDFineScalePalette::unitsFineScalePopupAction);
    // Read once during construction, so the palette must already have its titles by then.
    fillTitles(unitsFineScalePopup, palette.panelState().unitTitles);
    fineElementsPrecisionTextField = precisionField(&VLDFineScalePalette::fineElementsPrecisionTextAction);
    percentagesPrecisionTextField = precisionField(&VLDFineScalePalette::percentagePrecisionText);
    angleFormatPopup = titlesPopUp(&VLDFineScalePalette::angleFormatPopupAction);
    fillTitles(angleFormatPopup, palette.panelState().angleFormTitles);
    anglesPrecisionTextField = precisionField(&VLDFineScalePalette::anglesPrecisionTextAction);

    auto* buttons = new QGridLayout;
    // The action is captured by value in the inner connection, because clicks arrive long after
    // this helper and the constructor have returned.
    const auto button = [this, buttons](const char* title, void (VLDFineScalePalette::*action)(), int row,
                                        int column) {
        auto* made = new QPushButton(localized(title), this);
        connect(made, &QPushButton::clicked, this, [this, action] { (palette.*action)(); });
        buttons->addWidget(made, row, column);
    };
    button("Apply to All", &VLDFineScalePalette::allApplyButtonAction, 0, 0);
    button("Apply to Unlocked", &VLDFineScalePalette::unlockedApplyButtonAction, 0, 1);
    button("Apply to Visible", &VLDFineScalePalette::visibleApplyButtonAction, 1, 0);
    button("Apply to Visible Unlocked", &VLDFineScalePalette::visibleAndUnlockedApplyButtonAction, 1, 1);

    // No option buttons: the palette keeps no default for new items.
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    column->addLayout(form);
    form->addRow(localized("Panel:"), targetFineScalePopup);
    form->addRow(lockFineScaleCheckbox);
    form->addRow(localized("Units:"), unitsFineScalePopup);
    form->addRow(localized("Lengths:"), fineElementsPrecisionTextField);
    form->addRow(localized("Percentages:"), percentagesPrecisionTextField);
    form->addRow(localized("Angles:"), angleFormatPopup);
    form->addRow(localized("Angle precision:"), anglesPrecisionTextField);
    form->addRow(buttons);
}

QLineEdit* VLDFineScalePaletteWindow::precisionField(void (VLDFineScalePalette::*action)(std::int64_t)) {
    auto* field = new QLineEdit(this);
    connectNumericField(
        field, this, [this] { return writing(); },
        [this, action](double value) {
            // A fraction or a number beyond any precision is refused by the palette like a negative one.
            const std::int64_t digits = std::isfinite(value) && std::fabs(value) < 1e6
                                            ? static_cast<std::int64_t>(std::lround(value))
                                            : -1;
            (palette.*action)(digits);
        },
        [this] { controlsDidChange(); });
    return field;
}

// Passes the chosen item's title to the action. The string behind the view lives only for the
// length of that call, so an action that keeps the title has to copy it.
QComboBox* VLDFineScalePaletteWindow::titlesPopUp(void (VLDFineScalePalette::*action)(std::string_view)) {
    auto* popUp = new QComboBox(this);
    connect(popUp, &QComboBox::activated, this, [this, popUp, action](int index) {
        if (!writing())
            (palette.*action)(popUp->itemText(index).toStdString());
    });
    return popUp;
}

// An empty title becomes a separator. Separators take up a position too, so with the titles A,
// empty, B the item B stands at 2 in both the list and the pop-up. Clearing first lets the same
// pop-up be filled again without doubling its items.
void VLDFineScalePaletteWindow::fillTitles(QComboBox* popUp, const std::vector<std::string>& titles) {
    popUp->clear();
    for (const std::string& title : titles) {
        if (title.empty())
            popUp->insertSeparator(popUp->count());
        else
            popUp->addItem(QString::fromStdString(title));
    }
}

void VLDFineScalePaletteWindow::showPanelState() {
    const VLDFineScalePaletteState& state = palette.panelState();
    // Refilling loses the selection, so the current target is set again by its title straight
    // afterwards.
    fillTitles(targetFineScalePopup, state.targetTitles);
    targetFineScalePopup->setCurrentText(QString::fromStdString(state.targetTitle));
    lockFineScaleCheckbox->setChecked(state.locked);
    unitsFineScalePopup->setCurrentText(QString::fromStdString(state.unitTitle));
    fineElementsPrecisionTextField->setText(QString::fromStdString(state.lengthPrecisionText));
    percentagesPrecisionTextField->setText(QString::fromStdString(state.percentPrecisionText));
    angleFormatPopup->setCurrentText(QString::fromStdString(state.angleFormTitle));
    anglesPrecisionTextField->setText(QString::fromStdString(state.anglePrecisionText));
    // The target pop-up is left out on purpose of this list: it stays usable when the state is
    // disabled, so another panel can still be chosen. The element type is written out because the
    // pointers are of different classes.
    for (QWidget* control : std::initializer_list<QWidget*>{
             lockFineScaleCheckbox, unitsFineScalePopup, fineElementsPrecisionTextField,
             percentagesPrecisionTextField, angleFormatPopup, anglesPrecisionTextField})
        control->setEnabled(state.enabled);
}
