#include "panels/ui/VLDPatternNameInputWindow.h"

#include "panels/VLDPatternNameInput.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

VLDPatternNameInputWindow::VLDPatternNameInputWindow(VLDPatternNameInput& sheet)
    : VLDBurstNameInputWindow(sheet), nameSheet(sheet) {}

bool VLDPatternNameInputWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        // Only a loss of key status that lasts counts, not a pop-up's moment.
        QPointer<VLDPatternNameInputWindow> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->QDialog::isVisible() && !self->isActiveWindow() && !QApplication::activePopupWidget())
                self->nameSheet.keyWindowChanged();
        });
    }
    return VLDBurstNameInputWindow::event(event);
}
