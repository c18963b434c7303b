#include "platform/qt/MainWindowState.h"

#include <QApplication>
#include <QWidget>

namespace platform::qt {

bool holdsMainState(const QWidget& window, bool heldBefore) {
    if (window.isActiveWindow())
        return true;
    const QWidget* active = QApplication::activeWindow();
    if (!heldBefore || !active)
        return false;
    // Palettes, panels, sheets and dialogs take the keyboard only; a window proper takes the main state.
    const Qt::WindowType type = active->windowType();
    return type == Qt::Tool || type == Qt::Dialog || type == Qt::Sheet;
}

} // namespace platform::qt
