#include "app/VLDAppDelegate.h"

#include "document/VLDPInfoPanel.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"

#include <mutex>

namespace {

std::function<VLDDocumentController*()>& mainWindowSource() {
    static std::function<VLDDocumentController*()> source;
    return source;
}

} // namespace

void VLDAppDelegate::initialize() {
    static std::once_flag once;
    std::call_once(once, [] {
        cacheLocalizedWords();
        setUpDeferredPanelSync([] {
            if (VLDPInfoPanel::sharedPanelVisible())
                VLDPInfoPanel::sharedPanelController()->checkDrawPageView();
        });
    });
}

void VLDAppDelegate::backstopSyncManager() {
    flushDeferredPanelSync();
}

VLDDocumentController* VLDAppDelegate::mainWindowDocumentController() {
    const std::function<VLDDocumentController*()>& source = mainWindowSource();
    return source ? source() : nullptr;
}

void VLDAppDelegate::setMainWindowDocumentControllerSource(std::function<VLDDocumentController*()> source) {
    mainWindowSource() = std::move(source);
}
