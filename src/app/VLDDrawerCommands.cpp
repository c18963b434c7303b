/*
 * Carries out the drawer and window-part commands on the main window, which is looked up afresh
 * for each command. An edge choice is written to the application settings first, then to the main
 * drawing if there is one, then the drawer is opened, closed or moved, and last the preferences
 * are recorded. Preferences and drawer edges use separate constants, and chooseEdge translates
 * between them. Panel syncs wait in a queue, which is flushed once the state has changed.
 */
#include "app/VLDDrawerCommands.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppMenus.h"
#include "app/VLDMenuWindow.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "tools/VLDMenuHooks.h"

using platform::PlistValue;

namespace {

// Returns a reference so that callers can assign straight to the setting. True selects the layers
// drawer, false the graphic details drawer.
std::int32_t& appPreference(VLDAppSettings& settings, bool layers) {
    return layers ? settings.layersDrawerEdgePreference : settings.gDetailsDrawerEdgePreference;
}

void setDocumentPreference(VLDDocument& document, bool layers, std::int32_t preference) {
    if (layers)
        document.setLayersDrawerEdgePreference(preference);
    else
        document.setGDetailsDrawerEdgePreference(preference);
}

void openDrawer(VLDMenuWindow& window, bool layers) {
    if (layers)
        window.openLayersDrawer();
    else
        window.openGDetailsDrawer();
}

} // namespace

// Records both drawers' preferences by name, whichever one changed. It reads them from the
// settings, so it must run after the new value has been assigned.
void VLDDrawerCommands::recordPreferences() {
    const VLDAppSettings& s = menus.appDelegate().settings();
    VLDAppDelegate::recordAppState(
        PlistValue::string(VLDAppSettings::nameWithDrawerEdgePreference(s.layersDrawerEdgePreference, false)),
        "LayersDrawerEdgePreference.Tobrenn");
    VLDAppDelegate::recordAppState(PlistValue::string(VLDAppSettings::nameWithDrawerEdgePreference(
                                       s.gDetailsDrawerEdgePreference, false)),
                                   "GraphicDetailsDrawerEdgePreference.Tobrenn");
}

// Any preference other than kDrawerEdgeLeft is taken as right, so automatic placement has to go
// through chooseAuto. For example, the layers drawer stands open on the left and right is chosen:
// edge is right, opposite and standing are both left, so the drawer is closed and reopened on the
// right, and a graphic details drawer open on the right is closed.
void VLDDrawerCommands::chooseEdge(Drawer drawer, std::int32_t preference) {
    const bool layers = drawer == Drawer::layers;
    const std::int32_t edge =
        preference == VLDAppSettings::kDrawerEdgeLeft ? kVLDDrawerEdgeLeft : kVLDDrawerEdgeRight;
    const std::int32_t opposite = edge == kVLDDrawerEdgeLeft ? kVLDDrawerEdgeRight : kVLDDrawerEdgeLeft;
    appPreference(menus.appDelegate().settings(), layers) = preference;
    VLDMenuWindow* window = menus.mainAppMainWindowController();
    VLDDocument* document = window ? window->document() : nullptr;
    VLDMenuDrawer* chosen =
        window ? (layers ? window->layersDrawer() : window->graphicDetailsDrawer()) : nullptr;
    // Without a drawing or a drawer, only the application's own setting changes and is recorded.
    if (document && chosen) {
        if (chosen->vldDrawerState() == kVLDDrawerOpen) {
            // Read before openDrawer closes the drawer, because the test below needs the edge it
            // stood on.
            const std::int32_t standing = chosen->vldDrawerEdge();
            setDocumentPreference(*document, layers, preference);
            // Open, the controller's command closes it: on its own edge that is all, from the other
            // edge it moves across, pushing away the other drawer standing there.
            openDrawer(*window, layers);
            if (standing == opposite) {
                chosen->vldOpenDrawerOnEdge(edge);
                VLDMenuDrawer* other = layers ? window->graphicDetailsDrawer() : window->layersDrawer();
                // Only a drawer that is open on the target edge is in the way; one on the other
                // edge stays open.
                if (other && other->vldDrawerState() == kVLDDrawerOpen && other->vldDrawerEdge() == edge)
                    other->vldCloseDrawer();
            }
        } else {
            // The open command is given no edge, so the drawing's preference is in place before it
            // is sent.
            setDocumentPreference(*document, layers, preference);
            openDrawer(*window, layers);
        }
    }
    recordPreferences();
    // A layers command flushes even without a main window, a graphic details command only with
    // one.
    if (layers || window)
        flushDeferredPanelSync();
}

// Names no edge, so unlike chooseEdge it neither inspects the drawer nor moves it across: it
// stores the automatic preference and sends the window's open command once.
void VLDDrawerCommands::chooseAuto(Drawer drawer) {
    const bool layers = drawer == Drawer::layers;
    appPreference(menus.appDelegate().settings(), layers) = VLDAppSettings::kDrawerEdgeAuto;
    VLDMenuWindow* window = menus.mainAppMainWindowController();
    if (VLDDocument* document = window ? window->document() : nullptr) {
        setDocumentPreference(*document, layers, VLDAppSettings::kDrawerEdgeAuto);
        openDrawer(*window, layers);
    }
    recordPreferences();
    if (layers || window)
        flushDeferredPanelSync();
}

void VLDDrawerCommands::drawersLeftLayers() {
    chooseEdge(Drawer::layers, VLDAppSettings::kDrawerEdgeLeft);
}
void VLDDrawerCommands::drawersRightLayers() {
    chooseEdge(Drawer::layers, VLDAppSettings::kDrawerEdgeRight);
}
void VLDDrawerCommands::drawersAutoLayers() {
    chooseAuto(Drawer::layers);
}
void VLDDrawerCommands::drawersLeftGDetails() {
    chooseEdge(Drawer::gDetails, VLDAppSettings::kDrawerEdgeLeft);
}
void VLDDrawerCommands::drawersRightGDetails() {
    chooseEdge(Drawer::gDetails, VLDAppSettings::kDrawerEdgeRight);
}
void VLDDrawerCommands::drawersAutoGDetails() {
    chooseAuto(Drawer::gDetails);
}

void VLDDrawerCommands::openLayers() {
    if (VLDMenuWindow* window = menus.mainAppMainWindowController())
        window->openLayersDrawer();
    flushDeferredPanelSync();
}

void VLDDrawerCommands::openGDetails() {
    if (VLDMenuWindow* window = menus.mainAppMainWindowController())
        window->openGDetailsDrawer();
    flushDeferredPanelSync();
}

void VLDDrawerCommands::openLayersDrawerMenuAction() {
    openLayers();
    flushDeferredPanelSync();
}

void VLDDrawerCommands::openGraphicDetailsDrawerMenuAction() {
    openGDetails();
    flushDeferredPanelSync();
}

// ---- Window parts

void VLDDrawerCommands::toggleDocToolbar() {
    VLDMenuWindow* window = menus.mainAppMainWindowController();
    if (!window)
        return;
    // The new state is the opposite of what the window reports now. The menu is fixed afterwards
    // because the item's title depends on that state.
    window->setToolbarVisible(!window->isToolbarVisible());
    window->fixMainMenu();
}

void VLDDrawerCommands::toggleDocAttributeBar() {
    VLDMenuWindow* window = menus.mainAppMainWindowController();
    VLDDocument* document = window ? window->document() : nullptr;
    // The flag lives in the page settings, so a drawing without them has nothing to toggle.
    if (!document || !document->pagesSpec())
        return;
    VLDPagesSpec& pages = *document->pagesSpec();
    pages.setDisplayAttributesBar(!pages.displayAttributesBar());
    // This call carries no value, so the page setting is flipped before it.
    window->setAttributesBarOn();
    // Queued here so that the flush at the end carries it out; without services this step is
    // skipped.
    if (VLDMenuHooks* services = menus.services())
        services->enqueuePagePanelSync(false);
    document->updateChangeCount(platform::DocumentChange::done);
    flushDeferredPanelSync();
}

void VLDDrawerCommands::toggleRuler() {
    VLDMenuWindow* window = menus.mainAppMainWindowController();
    VLDDocument* document = window ? window->document() : nullptr;
    if (!document || !document->pagesSpec())
        return;
    VLDPagesSpec& pages = *document->pagesSpec();
    pages.setDisplayRulers(!pages.displayRulers());
    window->setRulerOn();
    if (VLDMenuHooks* services = menus.services())
        services->enqueuePagePanelSync(true);
    document->updateChangeCount(platform::DocumentChange::done);
    flushDeferredPanelSync();
    // The attributes bar is brought up to date last, and only if it has been created and is
    // showing.
    if (window->hasAttributeViewController() && window->attributesBarVisible())
        window->syncAttributesBar();
}

void VLDDrawerCommands::customizeToolbar() {
    if (VLDMenuWindow* window = menus.mainAppMainWindowController())
        window->runToolbarCustomizationPalette();
}
