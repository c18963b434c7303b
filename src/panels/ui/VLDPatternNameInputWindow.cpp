#include "panels/ui/VLDPatternNameInputWindow.h"

#include "panels/VLDPatternNameInput.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

VLDPatternNameInputWindow::VLDPatternNameInputWindow(VLDPatternNameInput& sheet)
    : VLDBurstNameInputWindow(sheet), nameSheet(sheet) {}

bool VLDPatternNameInputWindow::event(QEvent* event) {
    // Only a window that was key can resign it: showing the sheet may report a deactivation first.
    if (event->type() == QEvent::WindowActivate)
        wasKey = true;
    else if (event->type() == QEvent::Hide)
        wasKey = false;
    if (event->type() == QEvent::WindowDeactivate && wasKey) {
        // Only a loss of key status that lasts counts, not a pop-up's moment.
        QPointer<VLDPatternNameInputWindow> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self || !self->QDialog::isVisible() || self->isActiveWindow() || QApplication::activePopupWidget())
                return;
            // The save sheet under it takes no clicks meanwhile: its activation is the window system's own.
            if (QApplication::activeWindow() == self->parentWidget()) {
                self->activateWindow();
                return;
            }
            self->nameSheet.keyWindowChanged();
        });
    }
    return VLDBurstNameInputWindow::event(event);
}
