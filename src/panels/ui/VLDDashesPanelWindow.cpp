/*
 * Builds the full dashes form around the panel's dash view, sends edits to the panel and shows its
 * state again on refresh. The handlers ignore signals raised while the window itself is writing.
 * The two free functions at the end run the pattern pop-up for both this window and the compact
 * one. They depend on one item order: None, Custom, a separator, the names, a separator, Save and
 * Remove.
 */
#include "panels/ui/VLDDashesPanelWindow.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDDashesPanel.h"
#include "panels/ui/VLDDashViewWidget.h"

#include "platform/Color.h"
#include "platform/qt/ColorBridge.h"
#include "platform/qt/CursorTranslation.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>

namespace {

// More pairs than anyone draws.
constexpr int kMaxPairs = 99;

} // namespace

// The base class is complete before the members are initialised, so its helpers can already make
// fields and the colour button here.
VLDDashesPanelWindow::VLDDashesPanelWindow(VLDDashesPanel& owner)
    : VLDPanelWindow(owner), panel(owner), dashBox(new QCheckBox(localized("Dash"), this)),
      namePopup(new QComboBox(this)), pairsField(new QSpinBox(this)), sequenceField(new QSpinBox(this)),
      lengthField(numberField(0, kTypedLengthLimit, 1)), spaceField(numberField(0, kTypedLengthLimit, 1)),
      startField(numberField(0, 100, 0)), spaceColorBox(new QCheckBox(localized("Color Spaces"), this)),
      spaceColorWell(colorButton()), dashViewHost(new VLDDashViewWidget(owner.dashView(), this)) {
    // A new spin box holds 0, so this range moves it to 1 and emits valueChanged. Nothing is
    // connected yet, so the panel does not take that for an edit.
    pairsField->setRange(1, kMaxPairs);
    pairsField->setKeyboardTracking(false);
    sequenceField->setRange(0, kMaxPairs + 1);
    sequenceField->setKeyboardTracking(false);
    startField->setSuffix(QStringLiteral(" %"));

    auto* form = new QFormLayout(this);
    form->addRow(dashViewHost);
    form->addRow(dashBox);
    form->addRow(localized("Pattern:"), namePopup);
    form->addRow(localized("Dashes:"), pairsField);
    form->addRow(localized("Sequence:"), sequenceField);
    form->addRow(localized("Length:"), lengthField);
    form->addRow(localized("Space:"), spaceField);
    form->addRow(localized("Start:"), startField);
    form->addRow(spaceColorBox, spaceColorWell);
    // Connecting comes last so that setting up ranges and suffixes reaches no action.
    connectControls();
}

void VLDDashesPanelWindow::connectControls() {
    connect(dashBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.dashCheckboxAction(on);
    });
    connectDashNamePopup(*namePopup, panel, [this] { return writing(); });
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
            panel.dashLengthTextAction(value);
    });
    connect(spaceField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.dashSpaceTextAction(value);
    });
    connect(startField, &QDoubleSpinBox::valueChanged, this, [this](double percent) {
        if (!writing())
            panel.dashStartAction(percent);
    });
    connect(spaceColorBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.useSpaceColorAction(on);
    });
    // The dialog opens on gray each time, whatever colour the button shows. Cancelling returns an
    // invalid colour, and the panel is then left alone.
    connect(spaceColorWell, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(Qt::gray, this, {}, QColorDialog::ShowAlphaChannel);
        if (picked.isValid())
            panel.spaceColorAction(platform::qt::colorFromQColor(picked));
    });
}

void VLDDashesPanelWindow::showPanelState() {
    const VLDDashesPanelState& state = panel.panelState();
    // The dash view is marked as needing display and the widget hosting it is asked to repaint,
    // since the pattern it draws may have changed.
    panel.dashView().setNeedsDisplay(true);
    dashViewHost->update();
    dashBox->setChecked(state.dash);
    showDashNamePopup(*namePopup, panel, &builtMenuGeneration);
    pairsField->setValue(static_cast<int>(state.pairs));
    sequenceField->setValue(static_cast<int>(state.sequence));
    sequenceField->setEnabled(state.sequenceEnabled);
    const QString unit = QStringLiteral(" ") + QString::fromStdString(state.unitName);
    // Decimals are set before the values because the spin box rounds to them. With one decimal
    // 0.375 is stored as 0.4, and raising the precision to three afterwards would show 0.400.
    for (QDoubleSpinBox* field : {lengthField, spaceField}) {
        field->setDecimals(state.precision);
        field->setSuffix(unit);
    }
    lengthField->setValue(state.dashLength);
    spaceField->setValue(state.spaceLength);
    startField->setValue(state.startPercent);
    spaceColorBox->setChecked(state.useSpaceColor);
    showColor(spaceColorWell, state.spaceColor.get());
}

// The handler lives as long as the pop-up and holds the panel by reference, so the panel must
// outlive the pop-up.
void connectDashNamePopup(QComboBox& popup, VLDDashesPanel& panel, std::function<bool()> writing) {
    // activated comes from the user's choice, even of the item already showing, and not from clear
    // or setCurrentIndex. The index goes on unshifted, counting None, Custom and the separators.
    QObject::connect(&popup, &QComboBox::activated, &popup, [&panel, writing](int index) {
        if (writing())
            return;
        // None and Custom act themselves; every other item goes to the pop-up's action.
        if (index == VLDDashesPanelWindow::kNoneItem)
            panel.turnOffDashAction();
        else if (index == VLDDashesPanelWindow::kCustomItem)
            panel.turnOnDashAction();
        else
            panel.dashNamePopupAction(index);
    });
}

// Rebuilds the items only when the menu generation differs from the caller's count, then updates
// enabling and choice on each call. The compact window's count starts at 0, so its list is first
// built for a generation other than 0.
void showDashNamePopup(QComboBox& popup, const VLDDashesPanel& panel, std::uint64_t* builtGeneration) {
    const VLDDashesPanelState& state = panel.panelState();
    if (*builtGeneration != state.menuGeneration) {
        *builtGeneration = state.menuGeneration;
        popup.clear();
        popup.addItem(QString::fromStdString(localizedAppString("None")));
        popup.addItem(QString::fromStdString(localizedAppString("Custom")));
        // None and Custom take 0 and 1 and this separator takes 2, so names begin at 3 and
        // kFirstNameItem has to agree.
        popup.insertSeparator(VLDDashesPanelWindow::kFirstNameItem - 1);
        popup.setIconSize(QSize(static_cast<int>(VLDDashesPanel::kMenuPictureWidth),
                                static_cast<int>(VLDDashesPanel::kMenuPictureHeight)));
        for (std::size_t i = 0; i < state.names.size(); ++i) {
            // The picture list may be shorter than the names or hold nulls; such names get an
            // empty icon.
            const platform::Image* picture = i < state.pictures.size() ? state.pictures[i].get() : nullptr;
            const QPixmap pixmap = picture ? platform::qt::pixmapForImage(*picture) : QPixmap();
            popup.addItem(QIcon(pixmap), QString::fromStdString(state.names[i]));
        }
        popup.insertSeparator(popup.count());
        popup.addItem(QString::fromStdString(localizedAppString("Save")));
        popup.addItem(QString::fromStdString(localizedAppString("Remove")));
    }
    // Single items can be disabled only through the standard item model, which a QComboBox uses by
    // default.
    if (auto* items = qobject_cast<QStandardItemModel*>(popup.model())) {
        // With two names at 3 and 4 and a separator at 5, Save is 6 and Remove 7.
        // saveNameMenuIndex must follow this order, as Remove is taken to be the item right after
        // Save.
        const int save = static_cast<int>(panel.saveNameMenuIndex());
        if (QStandardItem* item = items->item(save))
            item->setEnabled(state.saveEnabled);
        if (QStandardItem* item = items->item(save + 1))
            item->setEnabled(state.removeEnabled);
    }
    // The choice is set after any rebuild, since clear drops the current item. With names starting
    // at 3, a namedIndex of 1 selects item 4.
    switch (state.nameChoice) {
    case VLDDashesPanelState::NameChoice::none:
        popup.setCurrentIndex(VLDDashesPanelWindow::kNoneItem);
        break;
    case VLDDashesPanelState::NameChoice::custom:
        popup.setCurrentIndex(VLDDashesPanelWindow::kCustomItem);
        break;
    case VLDDashesPanelState::NameChoice::named:
        popup.setCurrentIndex(VLDDashesPanelWindow::kFirstNameItem + static_cast<int>(state.namedIndex));
        break;
    }
}
