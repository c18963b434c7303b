#include "foundation/VLDMainWindowFullScreen.h"

#include "app/VLDAppDelegate.h"
#include "document/VLDDocumentController.h"

bool mainWindowIsFullScreen() {
    const VLDDocumentController* controller = VLDAppDelegate::mainWindowDocumentController();
    return controller && controller->areWeInFullScreenMode();
}
