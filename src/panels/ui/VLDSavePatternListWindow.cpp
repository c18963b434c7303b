#include "panels/ui/VLDSavePatternListWindow.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDPatternPanel.h"
#include "panels/VLDSavePatternList.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString saveSheetText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

} // namespace

VLDSavePatternListWindow::VLDSavePatternListWindow(VLDSavePatternList& owner)
    : VLDPatternListSheetWindow([&owner] { owner.windowDidResignKey(); }), sheet(owner),
      lists(new QComboBox(this)), patterns(new QComboBox(this)),
      cancel(new QPushButton(saveSheetText("Cancel"), this)), use(new QPushButton(saveSheetText("Save"), this)) {
    setObjectName(QStringLiteral("VLDSavePatternList"));
    setWindowTitle(saveSheetText("Save Pattern List"));
    patterns->setIconSize(QSize(static_cast<int>(VLDSavePatternList::kSwatchWidth),
                                static_cast<int>(VLDSavePatternList::kSwatchHeight)));
    auto* form = new QFormLayout;
    form->addRow(saveSheetText("List:"), lists);
    form->addRow(saveSheetText("Pattern:"), patterns);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(use);
    use->setDefault(true);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);
    connectMenu(lists, [this](std::size_t index) { sheet.chooseListItem(index); });
    connectMenu(patterns, [this](std::size_t index) { sheet.choosePatternItem(index); });
    connect(cancel, &QPushButton::clicked, this, [this] { sheet.cancelSavePatternAction(); });
    connect(use, &QPushButton::clicked, this, [this] { sheet.useSavePatternAction(); });
}

void VLDSavePatternListWindow::orderFront() {
    VLDPatternPanel* host = sheet.hostPatternPanel();
    runAsSheetOf(dynamic_cast<QWidget*>(host ? host->window() : nullptr));
}

void VLDSavePatternListWindow::controlsDidChange() {
    showMenu(lists, sheet.listMenu(), sheet.selectedListIndex(), true);
    showMenu(patterns, sheet.patternMenu(), sheet.selectedPatternIndex(), true);
    use->setEnabled(sheet.useEnabled());
}

void VLDSavePatternListWindow::reject() {
    if (sheet.isRunning())
        sheet.cancelSavePatternAction();
    else
        QDialog::reject();
}
