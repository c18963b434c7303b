#include "panels/ui/VLDOpenPatternListWindow.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDOpenPatternList.h"
#include "panels/VLDPatternPanel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString openSheetText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

} // namespace

VLDOpenPatternListWindow::VLDOpenPatternListWindow(VLDOpenPatternList& owner)
    : VLDPatternListSheetWindow([&owner] { owner.windowDidResignKey(); }), sheet(owner),
      lists(new QComboBox(this)), patterns(new QComboBox(this)),
      browse(new QPushButton(openSheetText("Browse"), this)), cancel(new QPushButton(openSheetText("Cancel"), this)),
      use(new QPushButton(openSheetText("Use"), this)) {
    setObjectName(QStringLiteral("VLDOpenPatternList"));
    setWindowTitle(openSheetText("Open Pattern List"));
    patterns->setIconSize(QSize(static_cast<int>(VLDOpenPatternList::kSwatchWidth),
                                static_cast<int>(VLDOpenPatternList::kSwatchHeight)));
    auto* form = new QFormLayout;
    form->addRow(openSheetText("List:"), lists);
    form->addRow(openSheetText("Pattern:"), patterns);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(browse);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(use);
    use->setDefault(true);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);
    connectMenu(lists, [this](std::size_t index) { sheet.chooseListItem(index); });
    connectMenu(patterns, [this](std::size_t index) { sheet.choosePatternItem(index); });
    connect(browse, &QPushButton::clicked, this, [this] { sheet.browseOpenPatternAction(); });
    connect(cancel, &QPushButton::clicked, this, [this] { sheet.cancelOpenPatternAction(); });
    connect(use, &QPushButton::clicked, this, [this] { sheet.useOpenPatternAction(); });
}

void VLDOpenPatternListWindow::orderFront() {
    VLDPatternPanel* host = sheet.hostPatternPanel();
    runAsSheetOf(dynamic_cast<QWidget*>(host ? host->window() : nullptr));
}

void VLDOpenPatternListWindow::controlsDidChange() {
    showMenu(lists, sheet.listMenu(), sheet.selectedListIndex(), true);
    showMenu(patterns, sheet.patternMenu(), sheet.selectedPatternIndex(), sheet.patternPopupEnabled());
}

void VLDOpenPatternListWindow::reject() {
    if (sheet.isRunning())
        sheet.cancelOpenPatternAction();
    else
        QDialog::reject();
}
