/*
 * Runs a dialog as a sheet, mirrors menus into its pop-ups and notices when it loses key status to
 * another window. showMenu keeps pop-up rows in step with menu items, so the index that
 * connectMenu hands on is valid in the menu as well. event() shows what it receives to
 * watchKeyStatus, which puts off its verdict to a later turn of the event loop and then runs the
 * callback given at construction.
 */
#include "panels/ui/VLDPatternListSheetWindow.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDOpenPatternList.h"
#include "panels/VLDPatternPanel.h"
#include "tools/ui/VLDPaletteWindowWidget.h"

#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/qt/CursorTranslation.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

// An empty callback is allowed: watchKeyStatus then returns before starting a timer.
VLDPatternListSheetWindow::VLDPatternListSheetWindow(std::function<void()> resignedKey)
    : resigned(std::move(resignedKey)) {}

platform::Rect VLDPatternListSheetWindow::frame() const {
    return VLDPaletteWindowWidget::frameOfWindow(*this);
}

void VLDPatternListSheetWindow::setFrame(const platform::Rect& frame, bool display) {
    VLDPaletteWindowWidget::setFrameOfWindow(*this, frame);
    if (display)
        repaint();
}

QString VLDPatternListSheetWindow::sheetText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

void VLDPatternListSheetWindow::layOutSheet(QComboBox* lists, QComboBox* patterns,
                                            const std::vector<QPushButton*>& leading,
                                            const std::vector<QPushButton*>& trailing) {
    patterns->setIconSize(QSize(static_cast<int>(VLDOpenPatternList::kSwatchWidth),
                                static_cast<int>(VLDOpenPatternList::kSwatchHeight)));
    auto* form = new QFormLayout;
    form->addRow(sheetText("List:"), lists);
    form->addRow(sheetText("Pattern:"), patterns);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : leading)
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton* button : trailing)
        buttons->addWidget(button);
    // Without trailing buttons there is no default, and back() on an empty vector would be
    // undefined.
    if (!trailing.empty())
        trailing.back()->setDefault(true);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);
}

void VLDPatternListSheetWindow::runAsSheetOf(const VLDPatternPanel* panel) {
    // Null when there is no panel or its window is not a widget; the active window then serves as
    // parent.
    QWidget* host = dynamic_cast<QWidget*>(panel ? panel->window() : nullptr);
    QWidget* parent = host ? host : QApplication::activeWindow();
    // setParent hides the window and resets its flags, so it is skipped when the parent is already
    // right; otherwise open() below shows the window again.
    if (parent != parentWidget())
        setParent(parent, Qt::Dialog | Qt::Sheet);
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (!QDialog::isVisible())
        open();
    raise();
    activateWindow();
}

void VLDPatternListSheetWindow::showMenu(QComboBox* popup, const platform::Menu& menu, std::size_t selected,
                                         bool enabled) {
    showing = true;
    popup->clear();
    for (const platform::Ref<platform::MenuItem>& item : menu.items()) {
        // Separators take a row too, which keeps the indexes equal: two lists, a separator and a
        // command are 0 to 3 in both menu and pop-up.
        if (item->isSeparatorItem()) {
            popup->insertSeparator(popup->count());
            continue;
        }
        const QString title = QString::fromStdString(item->title());
        if (item->image())
            popup->addItem(QIcon(platform::qt::pixmapForImage(*item->image())), title);
        else
            popup->addItem(title);
        if (!item->isEnabled())
            if (auto* items = qobject_cast<QStandardItemModel*>(popup->model()))
                if (QStandardItem* shown = items->item(popup->count() - 1))
                    shown->setEnabled(false);
    }
    // An index past the end of the menu means no selection.
    popup->setCurrentIndex(selected < menu.numberOfItems() ? static_cast<int>(selected) : -1);
    popup->setEnabled(enabled);
    showing = false;
}

// The sheet is the context of both the connection and the timer, so a pick still waiting is
// dropped if the sheet is destroyed first.
void VLDPatternListSheetWindow::connectMenu(QComboBox* popup, std::function<void(std::size_t)> chosen) {
    connect(popup, &QComboBox::activated, this, [this, chosen = std::move(chosen)](int index) {
        // Deferred: the item's action may rebuild the pop-up that is still delivering the pick.
        if (!showing && index >= 0)
            QTimer::singleShot(0, this, [chosen, index] { chosen(static_cast<std::size_t>(index)); });
    });
}

void VLDPatternListSheetWindow::watchKeyStatus(QDialog& window, const QEvent& event, bool& wasKey,
                                               std::function<void()> report) {
    // Deactivation itself leaves wasKey set. Hiding clears it, so a deactivation that follows the
    // hide is not reported.
    if (event.type() == QEvent::WindowActivate)
        wasKey = true;
    else if (event.type() == QEvent::Hide)
        wasKey = false;
    if (event.type() != QEvent::WindowDeactivate || !wasKey || !report)
        return;
    // By the time the timer fires the window may be deleted, hidden or active again, or a pop-up
    // may be open; none of these counts as losing key status.
    QPointer<QDialog> self(&window);
    QTimer::singleShot(0, &window, [self, report = std::move(report)] {
        if (!self || !self->isVisible() || self->isActiveWindow() || QApplication::activePopupWidget())
            return;
        if (QApplication::activeWindow() == self->parentWidget()) {
            self->activateWindow();
            return;
        }
        // A sheet or alert of the window's own counts for nothing: the sheet suspends the report then.
        const QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == self.data())
            report();
    });
}

bool VLDPatternListSheetWindow::event(QEvent* event) {
    watchKeyStatus(*this, *event, wasKey, resigned);
    return QDialog::event(event);
}
