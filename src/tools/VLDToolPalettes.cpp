/*
 * Holds the set of palettes that the rest of the program shares and passes their questions on to
 * installed hooks. The accessors make a palette when it is first asked for, while the hook queries
 * give null or empty answers when nothing is installed. Window makers form a list with the newest
 * first, and the first one that gives a result wins. A change of main window reaches only palettes
 * that exist already, so it never makes one.
 */
#include "tools/VLDToolPalettes.h"

#include "preferences/VLDAppHooks.h"
#include "tools/VLDLibToolPalette.h"
#include "tools/VLDPaletteDrawing.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDPaletteWindowHooks.h"
#include "tools/VLDSelectMenuHooks.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDStellatePanel.h"
#include "tools/VLDToolController.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDToolsHooks.h"
#include "tools/VLDUserToolPalette.h"
#include "tools/VLDUserToolsHooks.h"
#include "tools/VLDZoomPanel.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/RunLoop.h"

#include <algorithm>
#include <memory>

namespace {

VLDToolPalettes* currentPalettes = nullptr;

} // namespace

// Sets nest: each remembers the one that was current before it and hides it until it goes.
VLDToolPalettes::VLDToolPalettes() : previous(currentPalettes) {
    currentPalettes = this;
}

// Only the current set hands its place back. The remembered set is a plain pointer, so nested sets
// must go in the reverse order of their making.
VLDToolPalettes::~VLDToolPalettes() {
    if (currentPalettes == this)
        currentPalettes = previous;
}

VLDToolPalettes& VLDToolPalettes::current() {
    // The constructor makes the new set current, which is why the result is not assigned here and
    // the return below can rely on the pointer.
    if (!currentPalettes) {
        // The program's own set, made on first use and never freed: its palette windows must not be torn
        // down by static destruction after the window system has gone.
        static auto* programPalettes = new VLDToolPalettes();
        (void)programPalettes;
    }
    return *currentPalettes;
}

double VLDToolPalettes::now() const {
    return clock ? clock->now() : platform::RunLoop::main().now();
}

void VLDToolPalettes::setClock(platform::Ref<platform::Clock> newClock) {
    clock = std::move(newClock);
}

VLDToolPanel& VLDToolPalettes::toolPanel() {
    if (!mainPalette)
        mainPalette = VLDToolPanel::make();
    return *mainPalette;
}

VLDZoomPanel& VLDToolPalettes::zoomPanel() {
    if (!zoom)
        zoom = VLDZoomPanel::make();
    return *zoom;
}

VLDSelectionTools& VLDToolPalettes::selectionTools() {
    if (!selection)
        selection = VLDSelectionTools::make();
    return *selection;
}

void VLDToolPalettes::adoptCreationPalette(CreationPalette which, platform::Ref<VLDToolController> palette) {
    // The plain pointer is taken before the move, which would leave the reference empty. Readers
    // use the plain pointer; the owned reference only keeps the palette alive.
    creation[which] = palette.get();
    ownedCreation[which] = std::move(palette);
}

VLDPaletteDrawing* VLDToolPalettes::mainDrawing() const {
    return tools ? tools->mainDrawing() : nullptr;
}

std::optional<platform::Rect> VLDToolPalettes::mainWindowFrame() const {
    return tools ? tools->mainWindowFrame() : std::nullopt;
}

void VLDToolPalettes::addWindowHooks(VLDPaletteWindowHooks* hooks) {
    // A maker that is already listed keeps its place; adding it again does not bring it to the
    // front.
    if (hooks && !hasWindowHooks(hooks))
        windowHooks.insert(windowHooks.begin(), hooks);
}

void VLDToolPalettes::removeWindowHooks(VLDPaletteWindowHooks* hooks) {
    std::erase(windowHooks, hooks);
}

bool VLDToolPalettes::hasWindowHooks(const VLDPaletteWindowHooks* hooks) const {
    return std::find(windowHooks.begin(), windowHooks.end(), hooks) != windowHooks.end();
}

std::unique_ptr<VLDPaletteWindow> VLDToolPalettes::makeWindow(VLDWindowController& controller) const {
    // A copy: a maker may add or remove makers while it makes a window.
    for (VLDPaletteWindowHooks* hooks : std::vector<VLDPaletteWindowHooks*>(windowHooks))
        if (std::unique_ptr<VLDPaletteWindow> window = hooks->makeWindow(controller))
            return window;
    return nullptr;
}

std::vector<VLDLibToolPalette*> VLDToolPalettes::libraryPalettes() const {
    return userTools ? userTools->libraryPalettes() : std::vector<VLDLibToolPalette*>{};
}

std::vector<VLDUserToolPalette*> VLDToolPalettes::userToolPalettes() const {
    return userTools ? userTools->userToolPalettes() : std::vector<VLDUserToolPalette*>{};
}

platform::Ref<platform::Image> VLDToolPalettes::imageNamed(std::string_view name) const {
    // This walks the list itself, not a copy as makeWindow does, so a maker must not add or remove
    // makers while it looks up an image.
    for (VLDPaletteWindowHooks* hooks : windowHooks)
        if (platform::Ref<platform::Image> image = hooks->imageNamed(name))
            return image;
    return nullptr;
}

void VLDToolPalettes::prepareSelectMenu() const {
    if (selectMenu)
        selectMenu->prepareSelectMenu();
}

platform::MenuItem* VLDToolPalettes::viewMenuItemWithTag(std::int32_t tag) {
    // The main menu, its View item, that item's submenu and the tagged item may each be absent;
    // any gap ends in null.
    const platform::Ref<platform::Menu>& main = platform::Menu::mainMenu();
    const platform::MenuItem* view = main ? main->itemWithTag(kViewMenuTag) : nullptr;
    return view && view->submenu() ? view->submenu()->itemWithTag(tag) : nullptr;
}

void VLDToolPalettes::setViewMenuItemState(std::int32_t tag, bool on) {
    if (platform::MenuItem* item = viewMenuItemWithTag(tag))
        item->setState(on ? platform::ControlState::on : platform::ControlState::off);
}

void VLDToolPalettes::mainWindowChanged(VLDPaletteDrawing* drawing) {
    if (selection)
        selection->mainWindowChanged(drawing);
    if (zoom && zoom->windowHasLoaded())
        zoom->setMainWindow(drawing);
    // The stellate palette shows the points of the new main drawing's lead stellate.
    auto* points = dynamic_cast<VLDStellatePanel*>(creation[stellate]);
    // The sync is queued, not run here, and only for a panel whose window has loaded.
    if (points && points->windowHasLoaded())
        enqueueDeferredPanelSync(points, kSyncPanel);
}

void VLDToolPalettes::recordPanelStates() {
    if (VLDAppHooks* app = appHooks())
        app->recordPanelStates();
}

platform::Ref<const platform::Cursor> namedCursor(platform::Ref<const platform::Cursor>& cache,
                                                  std::string_view imageName, platform::Point hotSpot) {
    // Only a found image fills the cache, so a failed lookup leaves it empty for the next call.
    if (!cache) {
        if (platform::Ref<platform::Image> image = VLDToolPalettes::current().imageNamed(imageName))
            cache = platform::make<platform::Cursor>(std::move(image), hotSpot);
    }
    return cache;
}
