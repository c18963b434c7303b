/*
 * Connects the open sheet's two pop-ups and three buttons to its sheet object and shows that
 * object's state. Choices go out by menu index, and controlsDidChange reads menus and selections
 * back.
 */
#include "panels/ui/VLDOpenPatternListWindow.h"

#include "panels/VLDOpenPatternList.h"

#include <QComboBox>
#include <QPushButton>

// The base class is built before the sheet member is set, so its callback refers to owner
// directly.
VLDOpenPatternListWindow::VLDOpenPatternListWindow(VLDOpenPatternList& owner)
    : VLDPatternListSheetWindow([&owner] { owner.windowDidResignKey(); }), sheet(owner),
      lists(new QComboBox(this)), patterns(new QComboBox(this)),
      browse(new QPushButton(sheetText("Browse"), this)), cancel(new QPushButton(sheetText("Cancel"), this)),
      use(new QPushButton(sheetText("Use"), this)) {
    setObjectName(QStringLiteral("VLDOpenPatternList"));
    setWindowTitle(sheetText("Open Pattern List"));
    layOutSheet(lists, patterns, {browse}, {cancel, use});
    connectMenu(lists, [this](std::size_t index) { sheet.chooseListItem(index); });
    connectMenu(patterns, [this](std::size_t index) { sheet.choosePatternItem(index); });
    connect(browse, &QPushButton::clicked, this, [this] { sheet.browseOpenPatternAction(); });
    connect(cancel, &QPushButton::clicked, this, [this] { sheet.cancelOpenPatternAction(); });
    connect(use, &QPushButton::clicked, this, [this] { sheet.useOpenPatternAction(); });
}

void VLDOpenPatternListWindow::orderFront() {
    runAsSheetOf(sheet.hostPatternPanel());
}

void VLDOpenPatternListWindow::controlsDidChange() {
    showMenu(lists, sheet.listMenu(), sheet.selectedListIndex(), true);
    showMenu(patterns, sheet.patternMenu(), sheet.selectedPatternIndex(), sheet.patternPopupEnabled());
}

// Qt sends Escape here. While the sheet runs, this takes the same path as the Cancel button, so
// the sheet object learns of it; otherwise QDialog closes the window itself.
void VLDOpenPatternListWindow::reject() {
    if (sheet.isRunning())
        sheet.cancelOpenPatternAction();
    else
        QDialog::reject();
}
