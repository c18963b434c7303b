#include "tools/VLDToolPalettes.h"

#include "preferences/VLDAppHooks.h"
#include "tools/ToolPaletteHooks.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDStellatePanel.h"
#include "tools/VLDToolController.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDUserToolPalette.h"
#include "tools/VLDZoomPanel.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/RunLoop.h"

#include <memory>

namespace {

VLDToolPalettes* currentPalettes = nullptr;

} // namespace

VLDToolPalettes::VLDToolPalettes() : previous(currentPalettes) {
    currentPalettes = this;
}

VLDToolPalettes::~VLDToolPalettes() {
    if (currentPalettes == this)
        currentPalettes = previous;
}

VLDToolPalettes& VLDToolPalettes::current() {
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
    creation[which] = palette.get();
    ownedCreation[which] = std::move(palette);
}

VLDPaletteDrawing* VLDToolPalettes::mainDrawing() const {
    return toolHooks.mainDrawing ? toolHooks.mainDrawing() : nullptr;
}

void VLDToolPalettes::installUserTools(VLDUserToolsHooks* link) {
    if (!link) {
        toolHooks.libraryPalettes = nullptr;
        toolHooks.userToolPalettes = nullptr;
        toolHooks.userToolsWindowOpen = nullptr;
        toolHooks.quickKeysWindowOpen = nullptr;
        toolHooks.quickKeysPanelVisible = nullptr;
        toolHooks.setQuickKeysHoldButtonOnUse = nullptr;
        return;
    }
    toolHooks.libraryPalettes = [link] { return link->libraryPalettes(); };
    toolHooks.userToolPalettes = [link] { return link->userToolPalettes(); };
    toolHooks.userToolsWindowOpen = [link] { return link->userToolsWindowOpen(); };
    toolHooks.quickKeysWindowOpen = [link] { return link->quickKeysWindowOpen(); };
    toolHooks.quickKeysPanelVisible = [link] { return link->quickKeysPanelVisible(); };
    toolHooks.setQuickKeysHoldButtonOnUse = [link](bool hold) { link->setQuickKeysHoldButtonOnUse(hold); };
}

std::vector<VLDLibToolPalette*> VLDToolPalettes::libraryPalettes() const {
    return toolHooks.libraryPalettes ? toolHooks.libraryPalettes() : std::vector<VLDLibToolPalette*>{};
}

std::vector<VLDUserToolPalette*> VLDToolPalettes::userToolPalettes() const {
    return toolHooks.userToolPalettes ? toolHooks.userToolPalettes() : std::vector<VLDUserToolPalette*>{};
}

platform::Ref<platform::Image> VLDToolPalettes::imageNamed(std::string_view name) const {
    return toolHooks.imageNamed ? toolHooks.imageNamed(name) : nullptr;
}

void VLDToolPalettes::prepareSelectMenu() const {
    if (toolHooks.prepareSelectMenu)
        toolHooks.prepareSelectMenu();
}

platform::MenuItem* VLDToolPalettes::viewMenuItemWithTag(std::int32_t tag) {
    const platform::Ref<platform::Menu>& main = platform::Menu::mainMenu();
    const platform::MenuItem* view = main ? main->itemWithTag(kViewMenuTag) : nullptr;
    return view && view->submenu() ? view->submenu()->itemWithTag(tag) : nullptr;
}

void VLDToolPalettes::setViewMenuItemState(std::int32_t tag, bool on) {
    if (platform::MenuItem* item = viewMenuItemWithTag(tag))
        item->setState(on ? platform::ControlState::on : platform::ControlState::off);
}

void VLDToolPalettes::giveKeyBackToDrawing(const VLDWindowController& palette) const {
    if (!mainDrawing() || !toolHooks.makeMainWindowKey)
        return;
    const bool paletteIsKey = palette.window() && palette.window()->isKeyWindow();
    const bool keyIsDrawing = toolHooks.keyWindowIsDrawing && toolHooks.keyWindowIsDrawing();
    if (paletteIsKey || !keyIsDrawing)
        toolHooks.makeMainWindowKey();
}

void VLDToolPalettes::mainWindowChanged(VLDPaletteDrawing* drawing) {
    if (selection)
        selection->mainWindowChanged(drawing);
    if (zoom && zoom->windowHasLoaded())
        zoom->setMainWindow(drawing);
    // The stellate palette shows the points of the new main drawing's lead stellate.
    auto* points = dynamic_cast<VLDStellatePanel*>(creation[stellate]);
    if (points && points->windowHasLoaded())
        enqueueDeferredPanelSync(points, kSyncPanel);
}

void VLDToolPalettes::recordPanelStates() {
    if (VLDAppHooks* app = appHooks())
        app->recordPanelStates();
}

platform::Ref<const platform::Cursor> namedCursor(platform::Ref<const platform::Cursor>& cache,
                                                  std::string_view imageName, platform::Point hotSpot) {
    if (!cache) {
        if (platform::Ref<platform::Image> image = VLDToolPalettes::current().imageNamed(imageName))
            cache = platform::make<platform::Cursor>(std::move(image), hotSpot);
    }
    return cache;
}
