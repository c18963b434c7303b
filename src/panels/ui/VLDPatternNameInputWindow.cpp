/*
 * Tells the name sheet when its window loses key status, using the list sheets' own watch, then
 * hands every event on to the rename window.
 */
#include "panels/ui/VLDPatternNameInputWindow.h"

#include "panels/VLDPatternNameInput.h"
#include "panels/ui/VLDPatternListSheetWindow.h"

#include <QEvent>

VLDPatternNameInputWindow::VLDPatternNameInputWindow(VLDPatternNameInput& sheet)
    : VLDBurstNameInputWindow(sheet), nameSheet(sheet) {}

bool VLDPatternNameInputWindow::event(QEvent* event) {
    VLDPatternListSheetWindow::watchKeyStatus(*this, *event, wasKey,
                                              [this] { nameSheet.keyWindowChanged(); });
    return VLDBurstNameInputWindow::event(event);
}
