/*
 * Passes requests from the menus and the drawing windows on to the palettes and shared panels. The
 * palette set is looked up anew in each call and no palette is stored, so a changed set takes
 * effect at once. State queries and updates work on palettes that already exist and fall back to a
 * default or do nothing without one, while the named commands use accessors that return a
 * reference. The bridge registers itself with both callers on construction and must live as long
 * as they may call it.
 */
#include "tools/VLDPaletteBridge.h"

#include "canvas/CanvasApplication.h"
#include "canvas/CanvasToolState.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "panels/VLDFontPanelAccy.h"
#include "panels/VLDPagesPanel.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDUserToolPalette.h"
#include "tools/VLDUserToolsHooks.h"
#include "tools/VLDZoomPanel.h"

#include "platform/Cursor.h"

#include <utility>

namespace {

// A named command of a palette.
template <typename Palette> struct NamedCommand {
    std::string_view name;
    void (Palette::*command)();
};

// Runs the first command whose name matches exactly, trailing colon included: "zoomInAction:" is
// found, "zoomInAction" is not. An unknown name is ignored without any sign to the caller.
template <typename Palette, std::size_t count>
void performNamed(Palette& palette, const NamedCommand<Palette> (&commands)[count], std::string_view name) {
    for (const NamedCommand<Palette>& entry : commands)
        if (entry.name == name) {
            (palette.*entry.command)();
            return;
        }
}

// These strings are the contract with the callers of performSelectionToolsAction; renaming one
// here without changing the callers turns their command into a no-op.
constexpr NamedCommand<VLDSelectionTools> kSelectionCommands[] = {
    {"rectTouchLassoAction:", &VLDSelectionTools::rectTouchLassoAction},
    {"rectIncludeLassoAction:", &VLDSelectionTools::rectIncludeLassoAction},
    {"freeTouchLassoAction:", &VLDSelectionTools::freeTouchLassoAction},
    {"freeIncludeLassoAction:", &VLDSelectionTools::freeIncludeLassoAction},
    {"topPickAction:", &VLDSelectionTools::topPickAction},
    {"bottomPickAction:", &VLDSelectionTools::bottomPickAction},
    {"selectSelectAction:", &VLDSelectionTools::selectSelectAction},
    {"deselectSelectAction:", &VLDSelectionTools::deselectSelectAction},
    {"addSelectAction:", &VLDSelectionTools::addSelectAction},
};

constexpr NamedCommand<VLDZoomPanel> kZoomCommands[] = {
    {"zoomInAction:", &VLDZoomPanel::zoomInAction},
    {"zoomOutAction:", &VLDZoomPanel::zoomOutAction},
    {"zoomDragAction:", &VLDZoomPanel::zoomDragAction},
    {"zoomInteractiveAction:", &VLDZoomPanel::zoomInteractiveAction},
    {"zoomSelAction:", &VLDZoomPanel::zoomSelAction},
    {"zoomDocAction:", &VLDZoomPanel::zoomDocAction},
};

} // namespace

VLDPaletteBridge::VLDPaletteBridge(MenusInstaller installer) : installOnMenus(std::move(installer)) {
    // The installer may be empty, in which case the bridge serves the windows alone.
    if (installOnMenus)
        installOnMenus(this, true);
    installWindowToolPalettes(this);
}

VLDPaletteBridge::~VLDPaletteBridge() {
    // Another bridge may have been installed since; clearing only its own registration leaves that
    // one in place.
    if (windowToolPalettes() == this)
        installWindowToolPalettes(nullptr);
    // This runs in the destructor body, while the members are still intact, so the installer
    // receives a pointer to an object that still exists.
    if (installOnMenus)
        installOnMenus(this, false);
}

// The controller is not consulted, since the user tools belong to the current palette set and not
// to a window.
void VLDPaletteBridge::reloadUserToolEnables(VLDDocumentWindowController&) {
    if (VLDUserToolsHooks* userTools = VLDToolPalettes::current().userToolsHooks())
        userTools->reloadUserToolEnables();
}

void VLDPaletteBridge::setupFontPanel() {
    VLDFontPanelAccy::sharedFontPanelAccyView().setupFontPanel();
}

void VLDPaletteBridge::enqueuePagePanelSync(bool) {
    enqueueDeferredPanelSync(VLDPagesPanel::sharedPanelController(), kSyncPanel);
}

std::vector<platform::Rect> VLDPaletteBridge::paletteFrames() const {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    // The first three entries may be null. The loop below sorts those out together with palettes
    // that have no window or a hidden one, so three palettes with one hidden give two frames.
    std::vector<const VLDWindowController*> shown = {
        palettes.existingToolPanel(), palettes.existingSelectionTools(), palettes.existingZoomPanel()};
    for (const VLDUserToolPalette* user : palettes.userToolPalettes())
        shown.push_back(user);
    std::vector<platform::Rect> frames;
    for (const VLDWindowController* palette : shown)
        if (palette && palette->window() && palette->window()->isVisible())
            frames.push_back(palette->window()->frame());
    return frames;
}

// Reads the state of an existing palette only, so a menu that merely asks gets kSelectionToolNone
// when there is none.
std::int32_t VLDPaletteBridge::selectionTool() const {
    const VLDSelectionTools* tools = VLDToolPalettes::current().existingSelectionTools();
    return tools ? tools->selectionTool() : kSelectionToolNone;
}

std::int32_t VLDPaletteBridge::selectAction() const {
    const VLDSelectionTools* tools = VLDToolPalettes::current().existingSelectionTools();
    return tools ? tools->selectAction() : kSelectActionSelect;
}

// The accessor is called before the name is looked up, so the palette is requested even for a name
// that matches nothing.
void VLDPaletteBridge::performSelectionToolsAction(std::string_view action) {
    performNamed(VLDToolPalettes::current().selectionTools(), kSelectionCommands, action);
}

void VLDPaletteBridge::performZoomAction(std::string_view action) {
    performNamed(VLDToolPalettes::current().zoomPanel(), kZoomCommands, action);
}

void VLDPaletteBridge::updateDragSelectButtonIcon(std::int32_t dragSelect) {
    // The panel takes a yes or no: kDragSelectEnclosing gives true and every other mode false.
    if (VLDToolPanel* panel = VLDToolPalettes::current().existingToolPanel())
        panel->updateDragSelectButtonIcon(dragSelect == kDragSelectEnclosing);
}

void VLDPaletteBridge::setToolPaletteToolToArrowSelectTool() {
    if (VLDToolPanel* panel = VLDToolPalettes::current().existingToolPanel())
        panel->setToolPaletteToolToArrowSelectTool();
}

// Without a tool panel the answer is the plain select tool, so callers need no case of their own
// for a missing panel.
int VLDPaletteBridge::checkForArrowAndTape() const {
    const VLDToolPanel* panel = VLDToolPalettes::current().existingToolPanel();
    return panel ? panel->checkForArrowAndTape() : kActionToolSelect;
}

// Returns null when there is no selection-tools palette, so the caller must be ready to use a
// cursor of its own. The lookup of the main drawing also points the palettes at the window that is
// main now.
platform::Ref<const platform::Cursor> VLDPaletteBridge::selectionToolCursor() {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    VLDSelectionTools* tools = palettes.existingSelectionTools();
    return tools ? tools->selectionToolCursorForDocument(palettes.mainDrawing()) : nullptr;
}

int VLDPaletteBridge::toolPalletTool() const {
    const VLDToolPanel* panel = VLDToolPalettes::current().existingToolPanel();
    return panel ? panel->toolPalletTool() : 0;
}

// Without a zoom palette there is no display to update, so the notice is dropped.
void VLDPaletteBridge::zoomPercentChanged() {
    if (VLDZoomPanel* zoom = VLDToolPalettes::current().existingZoomPanel())
        zoom->zoomPercentChanged();
}
