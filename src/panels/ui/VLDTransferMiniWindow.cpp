/*
 * Connects the rows of a compact form to the transfer palette's actions and state. Two tables tie
 * a row's tag to the action it triggers and the state member it shows; the constructor walks them
 * to wire the widgets, and showPanelState walks them again to refresh. The target pop-up is
 * handled apart because its items change with the state: showTargets rebuilds it and marks each
 * selectable item with a kind, which the constructor's handler reads to pick the action.
 */
#include "panels/ui/VLDTransferMiniWindow.h"

#include "attributes/VLDTransfer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStandardItemModel>

#include <functional>
#include <string_view>

namespace {

using TransferMiniForm = VLDTransferMini;
using TransferMiniState = VLDTransferPaletteState;

// Describes one placement pop-up through pointers: a static function giving the names, a palette
// method taking the chosen title, and a pointer to the state string to display. The last is
// applied to a state object as state.*row.shown.
struct TransferPlacementRow {
    std::int32_t tag;
    const std::vector<std::string>& (*names)();
    void (VLDTransferPalette::*action)(std::string_view);
    std::string TransferMiniState::*shown;
};

// A row added here is both wired and refreshed, with no further code. Its tag must belong to a
// pop-up among the rows the owner supplies.
const TransferPlacementRow kTransferPlacementRows[] = {
    {TransferMiniForm::kReferenceRow, &VLDTransfer::referenceTransfers,
     &VLDTransferPalette::referenceTransferAction, &TransferMiniState::reference},
    {TransferMiniForm::kPositionRow, &VLDTransfer::positionTransfers,
     &VLDTransferPalette::positionTransferAction, &TransferMiniState::position},
    {TransferMiniForm::kSizeRow, &VLDTransfer::sizeTransfers, &VLDTransferPalette::sizeTransferAction,
     &TransferMiniState::size},
    {TransferMiniForm::kFormatRow, &VLDTransfer::formatTransfers, &VLDTransferPalette::formatTransferAction,
     &TransferMiniState::format},
    {TransferMiniForm::kInteractionRow, &VLDTransfer::interactionTransfers,
     &VLDTransferPalette::interactionTransferAction, &TransferMiniState::interaction},
};

// The box counterpart: the action takes the new on value, and shown picks a Box that carries both
// the enabled and the checked state.
struct TransferBoxRow {
    std::int32_t tag;
    void (VLDTransferPalette::*action)(bool);
    TransferMiniState::Box TransferMiniState::*shown;
};

const TransferBoxRow kTransferBoxRows[] = {
    {TransferMiniForm::kUseInstructionsRow, &VLDTransferPalette::useInstructionsTransferAction,
     &TransferMiniState::useInstructions},
    {TransferMiniForm::kGraphicScopeRow, &VLDTransferPalette::graphicScopeTransferAction,
     &TransferMiniState::graphicScope},
    {TransferMiniForm::kColorAndStyleRow, &VLDTransferPalette::colorAndStyleScopeTransferAction,
     &TransferMiniState::colorAndStyle},
    {TransferMiniForm::kGradientRow, &VLDTransferPalette::gradientScopeTransferAction,
     &TransferMiniState::gradient},
    {TransferMiniForm::kPatternRow, &VLDTransferPalette::patternScopeTransferAction,
     &TransferMiniState::pattern},
    {TransferMiniForm::kDashesRow, &VLDTransferPalette::dashesScopeTransferAction,
     &TransferMiniState::dashes},
    {TransferMiniForm::kArrowsRow, &VLDTransferPalette::arrowsScopeTransferAction,
     &TransferMiniState::arrows},
    {TransferMiniForm::kShadowRow, &VLDTransferPalette::shadowScopeTransferAction,
     &TransferMiniState::shadow},
    {TransferMiniForm::kAnnotationRow, &VLDTransferPalette::annotationScopeTransferAction,
     &TransferMiniState::annotation},
    {TransferMiniForm::kDimensionRow, &VLDTransferPalette::dimensionScopeTransferAction,
     &TransferMiniState::dimension},
    {TransferMiniForm::kCrossOverRow, &VLDTransferPalette::crossOverScopeTransferAction,
     &TransferMiniState::crossOver},
};

// The kind of each target item, kept as the item's data.
constexpr int kTransferTargetKindRole = Qt::UserRole + 1;
// Stored in the same item data as the target kinds, so it has to differ from their integer values.
constexpr int kTransferInspectItem = -1;

} // namespace

VLDTransferMiniWindow::VLDTransferMiniWindow(VLDTransferMini& owner)
    : VLDMiniFormWindow(owner, kTallFormHeight), palette(owner) {
    // The row widgets have to exist before popUpRow and checkboxRow can find them by tag below.
    makeRowWidgets(owner.rows());
    // Binding a pointer matters: bind_front would store a copy of the palette if it were given the
    // object itself, and the actions would then change that copy.
    VLDTransferPalette* target = &palette;
    for (const TransferPlacementRow& row : kTransferPlacementRows) {
        fillNamePopUp(popUpRow(row.tag), row.names(), std::bind_front(row.action, target));
    }
    for (const TransferBoxRow& row : kTransferBoxRows) {
        const std::function<void(bool)> action = std::bind_front(row.action, target);
        // The writing test keeps a refresh of the box from being taken for a click.
        connect(checkboxRow(row.tag), &QCheckBox::clicked, this, [this, action](bool on) {
            if (!writing())
                action(on);
        });
    }
    QComboBox* targets = popUpRow(TransferMiniForm::kTargetRow);
    connect(targets, &QComboBox::activated, this, [this, targets](int index) {
        if (writing())
            return;
        // Title and kind are read out before an action runs, because a refresh set off by that
        // action would clear the items.
        const std::string title = targets->itemText(index).toStdString();
        const int kind = targets->itemData(index, kTransferTargetKindRole).toInt();
        if (kind == kTransferInspectItem)
            palette.inspectionSelectionPopupAction(title);
        else if (kind == static_cast<int>(TransferMiniState::TargetItem::Kind::library))
            palette.libraryTargetPopupAction(title);
        else if (kind == static_cast<int>(TransferMiniState::TargetItem::Kind::drawing))
            palette.drawingTargetPopupAction(title);
    });
}

// Clearing and refilling drops the old selection. Qt makes the first item added to an empty pop-up
// current, and that choice stands if the state names no selection or one that matches no item.
void VLDTransferMiniWindow::showTargets() {
    const TransferMiniState& state = palette.panelState();
    QComboBox* targets = popUpRow(TransferMiniForm::kTargetRow);
    targets->clear();
    auto* model = qobject_cast<QStandardItemModel*>(targets->model());
    for (const TransferMiniState::TargetItem& item : state.targetItems) {
        if (item.kind == TransferMiniState::TargetItem::Kind::separator) {
            targets->insertSeparator(targets->count());
            continue;
        }
        targets->addItem(QString::fromStdString(item.title));
        // count() - 1 is the index of the item just added. Separators take an index too: after a
        // target and a separator, the next target is item 2.
        targets->setItemData(targets->count() - 1, static_cast<int>(item.kind), kTransferTargetKindRole);
        // A disabled item stays in the list but cannot be chosen.
        if (model)
            model->item(targets->count() - 1)->setEnabled(item.enabled);
    }
    for (const std::string& name : state.inspectItems) {
        targets->addItem(QString::fromStdString(name));
        targets->setItemData(targets->count() - 1, kTransferInspectItem, kTransferTargetKindRole);
    }
    targets->setEnabled(state.targetPopupEnabled);
    if (!state.targetSelection.empty())
        targets->setCurrentText(QString::fromStdString(state.targetSelection));
}

void VLDTransferMiniWindow::showPanelState() {
    const TransferMiniState& state = palette.panelState();
    for (const TransferPlacementRow& row : kTransferPlacementRows) {
        QComboBox* popUp = popUpRow(row.tag);
        // While placement is disabled the pop-ups keep their last texts; they are written again
        // once it is enabled.
        popUp->setEnabled(state.placementEnabled);
        if (state.placementEnabled)
            popUp->setCurrentText(QString::fromStdString(state.*row.shown));
    }
    for (const TransferBoxRow& row : kTransferBoxRows) {
        QCheckBox* box = checkboxRow(row.tag);
        box->setEnabled((state.*row.shown).enabled);
        box->setChecked((state.*row.shown).on);
    }
    showTargets();
    // Rows are placed last, after their contents are up to date.
    placeRows();
}
