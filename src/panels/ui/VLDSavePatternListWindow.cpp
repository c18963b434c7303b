/*
 * Passes pop-up choices and button clicks to a VLDSavePatternList and shows that object's menus,
 * selections and enabled state, which controlsDidChange reads afresh on each call, so the window
 * keeps no choice of its own.
 */
#include "panels/ui/VLDSavePatternListWindow.h"

#include "panels/VLDSavePatternList.h"

#include <QComboBox>
#include <QPushButton>

// The callback captures owner and not the sheet member, because the base class is built before the
// members. It holds a reference, so owner must outlive the window.
VLDSavePatternListWindow::VLDSavePatternListWindow(VLDSavePatternList& owner)
    : VLDPatternListSheetWindow([&owner] { owner.windowDidResignKey(); }), sheet(owner),
      lists(new QComboBox(this)), patterns(new QComboBox(this)),
      cancel(new QPushButton(sheetText("Cancel"), this)), use(new QPushButton(sheetText("Save"), this)) {
    setObjectName(QStringLiteral("VLDSavePatternList"));
    setWindowTitle(sheetText("Save Pattern List"));
    layOutSheet(lists, patterns, {}, {cancel, use});
    connectMenu(lists, [this](std::size_t index) { sheet.chooseListItem(index); });
    connectMenu(patterns, [this](std::size_t index) { sheet.choosePatternItem(index); });
    connect(cancel, &QPushButton::clicked, this, [this] { sheet.cancelSavePatternAction(); });
    connect(use, &QPushButton::clicked, this, [this] { sheet.useSavePatternAction(); });
}

void VLDSavePatternListWindow::orderFront() {
    runAsSheetOf(sheet.hostPatternPanel());
}

void VLDSavePatternListWindow::controlsDidChange() {
    showMenu(lists, sheet.listMenu(), sheet.selectedListIndex(), true);
    showMenu(patterns, sheet.patternMenu(), sheet.selectedPatternIndex(), true);
    use->setEnabled(sheet.useEnabled());
}

// A running sheet gets the same call as from the Cancel button.
void VLDSavePatternListWindow::reject() {
    if (sheet.isRunning())
        sheet.cancelSavePatternAction();
    else
        QDialog::reject();
}
