/*
 * Connects the palette parts held by the shell to the application delegate, the main menu and the
 * activation of the program. The layout commands call back through the private hook methods, which
 * mostly pass the request on to the delegate. Panel states are captured only after restorePanels
 * has run, and the recent submenus are filled only when the main menu holds them.
 */
#include "app/ui/VLDPaletteArrangementShell.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppMenus.h"
#include "app/VLDPaletteCommands.h"
#include "preferences/VLDMenuTags.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/Alert.h"
#include "platform/Menu.h"

#include <QGuiApplication>

#include <chrono>

namespace {

// Gives null when there is no main menu, no item with the tag or no submenu on it. The pointer is
// borrowed; no reference is kept for the caller.
platform::Menu* submenuWithTag(std::int64_t tag) {
    const platform::Ref<platform::Menu>& bar = platform::Menu::mainMenu();
    platform::MenuItem* item = bar ? bar->itemWithTagInTree(tag) : nullptr;
    return item ? item->submenu().get() : nullptr;
}

} // namespace

VLDPaletteArrangementShell::VLDPaletteArrangementShell(VLDAppDelegate& delegate)
    : delegate(delegate), commands(order, arrangement, delegate.settings(), *this),
      toolbars(delegate.settings(), *this) {
    installPanelHandRollHooks(this);
    delegate.hooks().panels = this;
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this,
                     [this](Qt::ApplicationState state) {
                         // Inactive, hidden and suspended all land in the second branch, so the
                         // order's own flag is asked first to avoid resigning twice in a row.
                         if (state == Qt::ApplicationActive)
                             order.applicationDidBecomeActive();
                         else if (!order.applicationInactive())
                             order.applicationWillResignActive();
                     });
}

VLDPaletteArrangementShell::~VLDPaletteArrangementShell() {
    installPanelHandRollHooks(nullptr);
    // Another shell may have taken the slot since, and its registration must stay.
    if (delegate.hooks().panels == this)
        delegate.hooks().panels = nullptr;
}

void VLDPaletteArrangementShell::panelRolledByHand() {
    shade.clearPendingWindowShade();
}

// Before the restore the record is left untouched, so the stored arrangement is not replaced by a
// half-built one.
void VLDPaletteArrangementShell::grabPanelStates(VLDPanelStates& record) {
    if (panelsRestored)
        arrangement.grabPanelStatesWithPanelOrderArray(record, order.panelOrderArray());
}

void VLDPaletteArrangementShell::prepareRecentLayoutsMenu() {
    if (platform::Menu* menu = submenuWithTag(kRecentPaletteLayoutsSubmenuTag)) {
        commands.recentLayouts().setMenu(menu);
        commands.recentLayouts().prepareMenu(*menu);
    }
}

void VLDPaletteArrangementShell::prepareRecentToolbarsMenu() {
    if (platform::Menu* menu = submenuWithTag(kRecentToolbarsSubmenuTag)) {
        toolbars.recentToolbars().setMenu(menu);
        toolbars.recentToolbars().prepareMenu(*menu);
    }
}

void VLDPaletteArrangementShell::recordPersistentOpenDirectories() {
    delegate.recordPersistentOpenDirectories();
}

platform::PlistValue VLDPaletteArrangementShell::openLibsArray() const {
    return delegate.openLibsArray();
}

void VLDPaletteArrangementShell::alert(const platform::ErrorInfo& error) {
    platform::Alert::alertWithError(error)->runModal();
}

// Nothing is queued here: prepareMenus is called within the caller's command.
void VLDPaletteArrangementShell::enqueuePrepareMenus() {
    delegate.menus().prepareMenus();
}

void VLDPaletteArrangementShell::panelsRearranged() {
    delegate.recordPanelStates();
}

// Whole seconds of the system clock, cut and not rounded: 1.9 seconds after the epoch gives 1.
std::int64_t VLDPaletteArrangementShell::now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Null when the main window is not a drawing's or there is none.
VLDWindowToolbar* VLDPaletteArrangementShell::mainDrawingToolbar() const {
    auto* drawing =
        dynamic_cast<VLDDocumentWindowController*>(VLDAppDelegate::mainWindowDocumentController());
    return drawing ? drawing->toolbar() : nullptr;
}

void VLDPaletteArrangementShell::restorePanels() {
    const platform::Ref<VLDPanelStates> record = VLDPanelStates::storedRecord();
    order.orderPanelsWithWindowArray(arrangement.setPanelStates(*record, record->nLaunches()));
    // Recorded from now on, so that nothing is captured before the panels stand where they were.
    panelsRestored = true;
}

// The main menu must already hold the recent submenus, or the last two calls do nothing.
void VLDPaletteArrangementShell::installCommands(VLDShellActionRouter& router) {
    installPaletteCommands(router, order, commands, shade, [this] {
        delegate.menus().preparePalettesMenus();
        delegate.recordPanelStates();
    });
    installToolbarLayoutCommands(router, toolbars);
    prepareRecentLayoutsMenu();
    prepareRecentToolbarsMenu();
}
