#include "platform/qt/MainWindowState.h"

#include <QApplication>
#include <QWidget>

namespace platform::qt {

bool holdsMainState(const QWidget& window, bool heldBefore) {
    if (window.isActiveWindow())
        return true;
    const QWidget* active = QApplication::activeWindow();
    return heldBefore && active && active->windowType() == Qt::Tool;
}

} // namespace platform::qt
