#include "panels/ui/VLDPatternListSheetWindow.h"

#include "tools/ui/VLDPaletteWindowWidget.h"

#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/qt/CursorTranslation.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QPointer>
#include <QStandardItemModel>
#include <QTimer>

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

void VLDPatternListSheetWindow::runAsSheetOf(QWidget* host) {
    QWidget* parent = host ? host : QApplication::activeWindow();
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
    popup->setCurrentIndex(selected < menu.numberOfItems() ? static_cast<int>(selected) : -1);
    popup->setEnabled(enabled);
    showing = false;
}

void VLDPatternListSheetWindow::connectMenu(QComboBox* popup, std::function<void(std::size_t)> chosen) {
    connect(popup, &QComboBox::activated, this, [this, chosen = std::move(chosen)](int index) {
        // Deferred: the item's action may rebuild the pop-up that is still delivering the pick.
        if (!showing && index >= 0)
            QTimer::singleShot(0, this, [chosen, index] { chosen(static_cast<std::size_t>(index)); });
    });
}

bool VLDPatternListSheetWindow::event(QEvent* event) {
    // Only a window that was key can resign it: showing the sheet may report a deactivation first.
    if (event->type() == QEvent::WindowActivate)
        wasKey = true;
    else if (event->type() == QEvent::Hide)
        wasKey = false;
    if (event->type() == QEvent::WindowDeactivate && resigned && wasKey) {
        // Only a loss of key status that lasts counts: a pop-up's list or a sheet of the window's own
        // takes it for a moment, and the sheet suspends the report while its own sheets run.
        QPointer<VLDPatternListSheetWindow> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self || !self->QDialog::isVisible() || self->isActiveWindow() || QApplication::activePopupWidget())
                return;
            // The panel under the sheet takes no clicks while it is up: its activation is the window
            // system's own (after another sheet closed), and the sheet takes key status back.
            if (QApplication::activeWindow() == self->parentWidget()) {
                self->activateWindow();
                return;
            }
            const QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == self.data())
                self->resigned();
        });
    }
    return QDialog::event(event);
}
