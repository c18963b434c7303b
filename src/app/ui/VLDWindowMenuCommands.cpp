/*
 * Registers one action whose two callbacks look up the active window afresh on each call, so no
 * window pointer can dangle.
 */
#include "app/ui/VLDWindowMenuCommands.h"

#include "preferences/VLDShellActionRouter.h"

#include <QApplication>
#include <QWidget>

void installMinimizeCommand(VLDShellActionRouter& router) {
    router.setAction(
        "performMiniaturize:",
        [] {
            // Null while another program has the focus; the command then does nothing.
            if (QWidget* window = QApplication::activeWindow())
                window->showMinimized();
        },
        [] { return QApplication::activeWindow() != nullptr; });
}
