#include "app/VLDMenuModes.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppMenus.h"
#include "app/VLDMenuView.h"
#include "app/VLDMenuWindow.h"
#include "attributes/VLDAttributePlists.h"
#include "document/VLDDocument.h"
#include "model/VLDGroupEdit.h"
#include "tools/VLDMenuHooks.h"

#include <string>

using platform::PlistValue;

namespace {

VLDDocument* mainDrawing(const VLDAppMenus& menus) {
    VLDMenuWindow* window = menus.mainWindowController();
    return window ? window->document() : nullptr;
}

} // namespace

// ---- Group editing

void VLDMenuModes::assignGroupEdit(std::int32_t mode) {
    if (VLDDocument* document = mainDrawing(menus)) {
        document->changeGroupEdit(mode);
        return;
    }
    menus.appDelegate().settings().groupEdit = mode;
    VLDAppDelegate::recordPanelState(PlistValue::string(groupEditName(mode, false).value_or(std::string())),
                                     "GroupEdit");
    menus.prepareFormatMenus();
}

std::int32_t VLDMenuModes::determineGroupEdit() const {
    if (const VLDDocument* document = mainDrawing(menus))
        return document->groupEdit();
    return menus.appDelegate().settings().groupEdit;
}

void VLDMenuModes::freeGroupAction() {
    assignGroupEdit(kGroupEditFree);
}
void VLDMenuModes::rigidGroupAction() {
    assignGroupEdit(kGroupEditRigid);
}
void VLDMenuModes::fixedGroupAction() {
    assignGroupEdit(kGroupEditFixed);
}
void VLDMenuModes::solidGroupAction() {
    assignGroupEdit(kGroupEditSolid);
}

// ---- Distribute along

void VLDMenuModes::setDistributeAlongOrder(std::int32_t order, std::int32_t fallback) {
    std::int32_t& current = menus.appDelegate().settings().distributeAlongOrder;
    current = current == order ? fallback : order;
    VLDAppDelegate::recordAppState(PlistValue::string(VLDAppSettings::nameFromDistributeAlongOrder(current)),
                                   "DistributeAlongOrder");
    menus.prepareDistributeAlongMenu();
}

void VLDMenuModes::setDistributeAlongOrient(std::int32_t orient) {
    std::int32_t& current = menus.appDelegate().settings().distributeAlongOrient;
    current = current == orient ? VLDAppSettings::kOrientNone : orient;
    VLDAppDelegate::recordAppState(PlistValue::string(VLDAppSettings::nameFromDistributeAlongOrient(current)),
                                   "DistributeAlongOrient");
    menus.prepareDistributeAlongMenu();
}

void VLDMenuModes::nearestDistributeAlongAction() {
    setDistributeAlongOrder(VLDAppSettings::kDistributeNearest, VLDAppSettings::kDistributeUpDown);
}
void VLDMenuModes::leftRightDistributeAlongAction() {
    setDistributeAlongOrder(VLDAppSettings::kDistributeLeftRight, VLDAppSettings::kDistributeNearest);
}
void VLDMenuModes::rightLeftDistributeAlongAction() {
    setDistributeAlongOrder(VLDAppSettings::kDistributeRightLeft, VLDAppSettings::kDistributeNearest);
}
void VLDMenuModes::upDownDistributeAlongAction() {
    setDistributeAlongOrder(VLDAppSettings::kDistributeUpDown, VLDAppSettings::kDistributeNearest);
}
void VLDMenuModes::downUpDistributeAlongAction() {
    setDistributeAlongOrder(VLDAppSettings::kDistributeDownUp, VLDAppSettings::kDistributeNearest);
}
void VLDMenuModes::parallelDistributeAlongAction() {
    setDistributeAlongOrient(VLDAppSettings::kOrientParallel);
}
void VLDMenuModes::antiParallelDistributeAlongAction() {
    setDistributeAlongOrient(VLDAppSettings::kOrientAntiParallel);
}
void VLDMenuModes::perpendicularCCWDistributeAlongAction() {
    setDistributeAlongOrient(VLDAppSettings::kOrientPerpendicularCCW);
}
void VLDMenuModes::perpendicularCWDistributeAlongAction() {
    setDistributeAlongOrient(VLDAppSettings::kOrientPerpendicularCW);
}

// ---- Switches

void VLDMenuModes::opaqueCopyAction() {
    bool& opaque = menus.appDelegate().settings().opaqueCopy;
    opaque = !opaque;
    VLDAppDelegate::recordPanelState(yesNoPropertyValue(opaque), "OpaqueCopy");
    menus.prepareOpaqueCopyMenu();
}

void VLDMenuModes::autoCombineTextAction() {
    bool& combine = menus.appDelegate().settings().autoCombineText;
    combine = !combine;
    menus.prepareFormatMenus();
    VLDAppDelegate::recordAppState(yesNoPropertyValue(combine), "AutoCombineText.Tobrenn");
}

void VLDMenuModes::setDragSelect(std::int32_t mode) {
    menus.appDelegate().settings().dragSelect = mode;
    menus.prepareSelectMenu();
    VLDAppDelegate::recordAppState(PlistValue::string(std::to_string(mode)), "DragSelect");
}

void VLDMenuModes::touchDragSelectAction() {
    setDragSelect(0);
}
void VLDMenuModes::encloseDragSelectAction() {
    setDragSelect(1);
}

// ---- Selection and zoom commands

void VLDMenuModes::forwardToSelectionTools(std::string_view action) {
    if (VLDMenuHooks* services = menus.services())
        services->performSelectionToolsAction(action);
}

void VLDMenuModes::forwardToZoom(std::string_view action) {
    if (VLDMenuHooks* services = menus.services())
        services->performZoomAction(action);
}

void VLDMenuModes::selectTouchAction() {
    forwardToSelectionTools("rectTouchLassoAction:");
    menus.prepareSelectMenu();
}
void VLDMenuModes::selectEncloseAction() {
    forwardToSelectionTools("rectIncludeLassoAction:");
    menus.prepareSelectMenu();
}
void VLDMenuModes::selectFreeTouchAction() {
    forwardToSelectionTools("freeTouchLassoAction:");
    menus.prepareSelectMenu();
}
void VLDMenuModes::selectFreeEncloseAction() {
    forwardToSelectionTools("freeIncludeLassoAction:");
    menus.prepareSelectMenu();
}
void VLDMenuModes::selectBackAction() {
    forwardToSelectionTools("bottomPickAction:");
    menus.prepareSelectMenu();
}

void VLDMenuModes::selectFrontAction() {
    VLDMenuHooks* services = menus.services();
    VLDMenuView* view = menus.mainDrawingView();
    if (services && services->selectAction() == 0 && view)
        view->resetToolSelection();
    else
        forwardToSelectionTools("topPickAction:");
    menus.prepareSelectMenu();
}

void VLDMenuModes::selectSelectAction() {
    VLDMenuHooks* services = menus.services();
    VLDMenuView* view = menus.mainDrawingView();
    if (services && services->selectionTool() == 5 && view)
        view->resetToolSelection();
    else
        forwardToSelectionTools("selectSelectAction:");
    menus.prepareSelectMenu();
}

void VLDMenuModes::selectDeselectAction() {
    if (VLDMenuHooks* services = menus.services(); services && services->selectionTool() == 0)
        forwardToSelectionTools("topPickAction:");
    forwardToSelectionTools("deselectSelectAction:");
    menus.prepareSelectMenu();
}

void VLDMenuModes::selectAddAction() {
    if (VLDMenuHooks* services = menus.services(); services && services->selectionTool() == 0)
        forwardToSelectionTools("topPickAction:");
    forwardToSelectionTools("addSelectAction:");
    menus.prepareSelectMenu();
}

void VLDMenuModes::zoomInAction() {
    forwardToZoom("zoomInAction:");
}
void VLDMenuModes::zoomOutAction() {
    forwardToZoom("zoomOutAction:");
}
void VLDMenuModes::zoomDragAction() {
    forwardToZoom("zoomDragAction:");
}
void VLDMenuModes::zoomInteractiveAction() {
    forwardToZoom("zoomInteractiveAction:");
}
void VLDMenuModes::zoomGraphicAction() {
    forwardToZoom("zoomSelAction:");
}
void VLDMenuModes::zoomDrawingAction() {
    forwardToZoom("zoomDocAction:");
}
