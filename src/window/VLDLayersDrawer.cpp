/*
 * Runs the panel with the layers table and the controls for the selected layers: state, display
 * mode, colour changes, colour space and saved configurations. An action changes the document and
 * then queues a sync, which comes back through performDeferredSync and sets the controls from the
 * document again. Two hold-off flags keep the sync and the refresh from entering themselves. Undo
 * of layer attributes works with snapshots of all layers before and after, while flattening uses
 * two functions that register each other. The table supplies both the document and the selection,
 * so setupDrawer has to connect it before the controls can show anything.
 */
#include "window/VLDLayersDrawer.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/PasteCommands.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDLayersConfiguration.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaceNaming.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "model/VLDGraphic.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDLayersDataSource.h"
#include "window/VLDLayersTableView.h"
#include "window/VLDScrollView.h"
#include "window/VLDZoomMenuController.h"

#include "platform/UndoManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using platform::PlistArray;
using platform::Ref;

namespace {

using Layers = std::vector<Ref<VLDLayer>>;

bool isPaperLayer(const VLDLayer& layer) {
    return layer.layerName() == VLDLayer::kPaperLayerName;
}

// A graphic's colour-space title as the pop-ups combine them.
struct GraphicColorSpace : VLDColorSpaceNaming {
    explicit GraphicColorSpace(const VLDGraphic& graphic) : graphic(&graphic) {}
    std::optional<std::string> vldColorSpaceName() const override { return graphic->vldColorSpaceName(); }
    // Not owned: the graphic must outlive this wrapper.
    const VLDGraphic* graphic;
};

// Two decimals with the local separator, so 0.5 shows as 0.50, or as 0,50 where a comma is used.
std::string valueText(double value) {
    return localizeDecimalSeparator(fmt::format("{:.2f}", value));
}

// Infinity and NaN both give 0, so an infinite value does not count as 1. Finite values are
// clamped: 1.7 gives 1 and -0.2 gives 0.
double unitInterval(double value) {
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

// The marker the colour-space pop-up shows when the selected layers hold no colours.
std::string notAvailableMarker() {
    return fmt::format("--{}--", localizedAppString("NA"));
}

// The casts are needed because std::tolower is undefined for negative values other than EOF, and
// bytes outside ASCII are negative where char is signed.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

// Enables every item again and drops entries added since. The selected title is not touched, so
// callers set it afterwards.
void VLDDrawerPopup::setTitles(const std::vector<std::string>& titles) {
    items.clear();
    for (const std::string& title : titles)
        items.push_back({title, true});
}

// Empty titles serve as separators and never match. The pointer leads into items and is invalid
// once the list grows or is rebuilt.
VLDDrawerPopup::Item* VLDDrawerPopup::itemWithTitle(std::string_view title) {
    for (Item& item : items)
        if (!item.title.empty() && item.title == title)
            return &item;
    return nullptr;
}

// The cast only lets both versions share one search; the item is handed back as const.
const VLDDrawerPopup::Item* VLDDrawerPopup::itemWithTitle(std::string_view title) const {
    return const_cast<VLDDrawerPopup*>(this)->itemWithTitle(title);
}

bool VLDDrawerPopup::itemEnabled(std::string_view title) const {
    const Item* item = itemWithTitle(title);
    return item && item->enabled;
}

VLDLayersDrawer::VLDLayersDrawer()
    : VLDDrawer(Kind::layers), table(platform::make<VLDLayersTableView>()),
      dataSource(platform::make<VLDLayersDataSource>()) {}

// Undo steps capture this drawer as a bare pointer, so they have to be removed before it is gone.
VLDLayersDrawer::~VLDLayersDrawer() {
    clearLayersDrawer();
}

// The table gets its document before the pop-ups are built, because the configuration list and the
// refresh both read it from there. Without a controller the fixed titles are still set, but the
// refresh returns at once.
void VLDLayersDrawer::setupDrawer(VLDDocumentWindowController* controller) {
    VLDDrawer::setupDrawer(controller);
    dataSource->setDocumentController(controller);
    table->setLayersDoc(controller ? controller->graphicDocument() : nullptr);
    table->setDelegate(this);
    table->setForOpeningDrawer();
    statePopup.setTitles(VLDLayer::allLayerStateNames());
    selectPopup.setTitles(allLayerSelectNames());
    std::vector<std::string> spaces;
    for (const std::string& title : colorSpacePopupTitles())
        spaces.push_back(localizedAppString(title));
    // The empty title separates the real colour spaces from two entries that layerColorSpaceAction
    // does not apply to any layer.
    spaces.push_back({});
    spaces.push_back(localizedAppString("Check"));
    spaces.push_back(notAvailableMarker());
    colorSpacePopup.setTitles(spaces);
    buildLayerConfigurationPopup();
    refreshLayersDrawer();
}

// The undo steps are removed first, while the table can still name the document. Resetting both
// flags keeps an interrupted sync from blocking later ones. This runs from cleanControllerTriad
// and again from the destructor, so it must bear being called twice.
void VLDLayersDrawer::clearLayersDrawer() {
    if (VLDDocument* doc = table->layersDoc(); doc && doc->undoManager())
        doc->undoManager()->removeAllActionsWithTarget(this);
    table->cleanControllerTriad();
    dataSource->setDocumentController(nullptr);
    refreshHoldOff = false;
    syncHoldOff = false;
}

void VLDLayersDrawer::cleanControllerTriad() {
    clearLayersDrawer();
    VLDDrawer::cleanControllerTriad();
}

void VLDLayersDrawer::vldOpenDrawerOnEdge(std::uint64_t edge) {
    VLDDrawer::vldOpenDrawerOnEdge(edge);
    table->setForOpeningDrawer();
    refreshLayersDrawer();
}

void VLDLayersDrawer::vldCloseDrawer() {
    VLDDrawer::vldCloseDrawer();
    if (VLDDocumentView* view = graphicController() ? graphicController()->documentView() : nullptr) {
        view->queueUpdateOnScreenGraphics();
        view->setLastFocusClickValid(false);
    }
    tellFace();
}

void VLDLayersDrawer::resizeDrawer() {
    VLDDrawer::resizeDrawer();
    VLDDocumentWindowController* controller = graphicController();
    if (!controller || !controller->window())
        return;
    // On the left the drawer leaves the bottom strip to the zoom and layer bar.
    if (vldDrawerEdge() == kEdgeLeft) {
        platform::Rect frame = vldDrawerScrollView().frame();
        const double bar = controller->graphicScrollView()->horizontalScrollerFrame().size.height;
        // The strip is as high as the horizontal scroller: a frame of 400 with a scroller of 16
        // leaves 384. A frame lower than the scroller gives 0 and not a negative height.
        frame.size.height = std::max(0.0, frame.size.height - bar);
        vldDrawerScrollView().setFrame(frame);
        vldDrawerScrollView().setBounds(platform::makeRect(0, 0, frame.size.width, frame.size.height));
    }
    tellFace();
}

// Only the travel is rounded down, so the width changes in whole points from where the drag began:
// inside the limits, 200.5 with a travel of 10.7 gives 210.5, and with -3.2 it gives 196.5.
double VLDLayersDrawer::clampedDrawerWidth(double startWidth, double travel) {
    return std::clamp(std::floor(travel) + startWidth, kMinimumWidth, kMaximumWidth);
}

// Clamping comes before the comparison, so dragging on past a limit causes no further layouts. The
// width is stored in the document's pages spec before the layout steps, which are meant to work
// with the new value.
void VLDLayersDrawer::resizeToWidth(double width) {
    VLDDocumentWindowController* controller = graphicController();
    VLDDocument* doc = controller ? controller->graphicDocument() : nullptr;
    if (!doc || !doc->pagesSpec())
        return;
    width = std::clamp(width, kMinimumWidth, kMaximumWidth);
    // Sub-point moves of the strip leave the layout alone.
    if (std::abs(width - drawerWidth()) <= 1)
        return;
    doc->pagesSpec()->setLayersDrawerWidth(width);
    resizeDrawer();
    controller->setViews();
    controller->docWindowDidResize();
}

void VLDLayersDrawer::tellFace() const {
    if (faceChanged)
        faceChanged();
}

void VLDLayersDrawer::queueSync() {
    enqueueDeferredPanelSync(this, kSyncLayersDrawerRequest);
    flushDeferredPanelSync();
}

// A sync includes a refresh and also brings the zoom bar's layers menu, the view and the
// configuration pop-up up to date. Other request names are ignored.
void VLDLayersDrawer::performDeferredSync(std::string_view selector) {
    if (selector == kSyncLayersDrawerRequest)
        syncLayersDrawer();
    else if (selector == kRefreshLayersDrawerRequest)
        refreshLayersDrawer();
}

// The flag turns away a sync that is set off by this one. Past the point where it is set there
// must be no early return, or the drawer would stay blocked.
void VLDLayersDrawer::syncLayersDrawer() {
    VLDDocumentWindowController* controller = graphicController();
    VLDDocumentView* view = controller ? controller->documentView() : nullptr;
    if (syncHoldOff || !view || controller->anyHoldOffSync())
        return;
    syncHoldOff = true;
    const std::vector<Ref<VLDGraphic>> selection = view->selectedGraphics();
    view->setNeedsDisplay(true);
    refreshLayersDrawer();
    syncLayerDeleteButton();
    if (VLDZoomMenuController* bar = controller->zoomMenuController())
        bar->syncLayersMenu();
    // Re-reading the drawer must not change the drawing's selection.
    if (view->selectedGraphics() != selection) {
        view->clearSelection();
        view->selectGraphics(selection);
    }
    // Asks for a refresh and not for another sync, so the request does not keep queuing itself.
    // None is queued if a refresh is already under way further up.
    if (!refreshHoldOff)
        enqueueDeferredPanelSync(this, kRefreshLayersDrawerRequest);
    syncLayersConfigPopup();
    syncHoldOff = false;
    tellFace();
}

void VLDLayersDrawer::refreshLayersDrawer() {
    if (refreshHoldOff || !table->layersDoc())
        return;
    refreshHoldOff = true;
    // The selection follows rows that went away.
    table->setSelectionsFromNumbers(table->selectedRows());
    // The table comes before the controls, since they are all filled from its selected layers and
    // would otherwise show rows that are out of date.
    table->reloadData();
    syncLayerStatePopupForSelectedLayers();
    syncLayerSelectPopup();
    syncLayerColorSpacePopup();
    syncLayerColorModForSelectedLayers();
    syncLayerDeleteButton();
    const Layers selected = table->selectedLayers();
    // One selected layer decides for itself. With several, the document's active layer decides,
    // even if it is not among them; with none, the box is clear and disabled.
    const VLDLayer* deciding = selected.size() == 1 ? selected.front().get()
                               : selected.empty()   ? nullptr
                                                    : table->layersDoc()->activeLayer();
    hideDimensions.on = deciding && deciding->hideDimensions();
    hideDimensions.enabled = !selected.empty();
    refreshHoldOff = false;
    tellFace();
}

// Setting the titles anew also removes the entry for mixed states that an earlier selection may
// have added.
void VLDLayersDrawer::syncLayerStatePopupForSelectedLayers() {
    const VLDDocument* doc = table->layersDoc();
    statePopup.setTitles(VLDLayer::allLayerStateNames());
    statePopup.enabled = true;
    if (!doc)
        return;
    const Layers selected = table->selectedLayers();
    const std::string off = *VLDLayer::nameForLayerState(VLDLayer::kLayerStateOff, true);
    const std::string active = *VLDLayer::nameForLayerState(VLDLayer::kLayerStateActive, true);
    if (selected.empty()) {
        statePopup.selectedTitle = off;
        statePopup.enabled = false;
        return;
    }
    statePopup.selectedTitle = selected.front()->layerStateNameLocalize(true).value_or(std::string());
    if (selected.size() == 1) {
        // A document's only layer has no other to hand the active state to, so its state cannot be
        // changed here.
        statePopup.enabled = doc->layers().size() > 1;
        return;
    }
    // Off is offered only if some layer is left unselected: with three layers, two selected may go
    // off but all three may not. Active fits one layer only. Both lookups are used untested, so
    // the titles set above must include these names.
    statePopup.itemWithTitle(off)->enabled = selected.size() < doc->layers().size();
    statePopup.itemWithTitle(active)->enabled = false;
    const bool mixed = std::any_of(selected.begin(), selected.end(), [&selected](const Ref<VLDLayer>& layer) {
        return layer->layerState() != selected.front()->layerState();
    });
    if (mixed) {
        // Added for display only: it is disabled, and layerStatePopupButtonAction ignores its
        // title.
        statePopup.items.push_back({multipleSelectionLayersPopupStateName(), false});
        statePopup.selectedTitle = multipleSelectionLayersPopupStateName();
    }
}

void VLDLayersDrawer::syncLayerSelectPopup() {
    const VLDDocument* doc = table->layersDoc();
    const std::optional<std::string> showOthers = nameForLayerSelect(kLayerSelectShowOthers, true);
    const std::optional<std::string> selectOthers = nameForLayerSelect(kLayerSelectSelectOthers, true);
    VLDDrawerPopup::Item* showItem = showOthers ? selectPopup.itemWithTitle(*showOthers) : nullptr;
    VLDDrawerPopup::Item* selectItem = selectOthers ? selectPopup.itemWithTitle(*selectOthers) : nullptr;
    if (!doc || !showItem || !selectItem)
        return;
    // Showing or selecting other layers needs a second layer. With just one, the pop-up reads as
    // active only, whatever mode the document holds, and that mode is not changed.
    if (doc->layers().size() > 1) {
        showItem->enabled = true;
        selectItem->enabled = true;
        selectPopup.selectedTitle = nameForLayerSelect(doc->layerSelect(), true).value_or(std::string());
        Layers visible;
        doc->loadVisibleLayers(&visible);
        activeAbove.enabled = visible.size() >= 2;
        // Tied to enabled, so that a disabled box shows clear even while the document's setting is
        // on.
        activeAbove.on = activeAbove.enabled && doc->layerShowActiveAbove();
    } else {
        showItem->enabled = false;
        selectItem->enabled = false;
        selectPopup.selectedTitle = *nameForLayerSelect(kLayerSelectActiveOnly, true);
        activeAbove.enabled = false;
        activeAbove.on = false;
    }
}

void VLDLayersDrawer::syncLayerColorSpacePopup() {
    VLDDocumentWindowController* controller = graphicController();
    VLDDocument* doc = table->layersDoc();
    if (!doc || (controller && controller->attributesHoldOffSync()))
        return;
    // Each graphic lists its targets apart, so that no list is searched for what it holds already; a target
    // listed twice changes nothing in the name they share. The layers hold every target meanwhile.
    std::vector<GraphicColorSpace> namings;
    std::vector<Ref<VLDGraphic>> found;
    for (const Ref<VLDLayer>& layer : table->selectedLayers())
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics()) {
            found.clear();
            graphic->loadActiveColorSpaceTargets(&found);
            for (const Ref<VLDGraphic>& target : found)
                namings.emplace_back(*target);
        }
    // Pointers are collected only after namings is complete, because emplace_back may move its
    // elements and would leave earlier pointers dangling.
    std::vector<const VLDColorSpaceNaming*> targets;
    for (const GraphicColorSpace& naming : namings)
        targets.push_back(&naming);
    const std::optional<std::string> common = targets.empty() ? std::nullopt : commonColorSpaceName(targets);
    colorSpacePopup.selectedTitle = common ? localizedAppString(*common) : notAvailableMarker();
    // Depends on the selected rows and not on colours found, so the pop-up stays enabled for an
    // empty layer while it shows the marker.
    colorSpacePopup.enabled = !table->selectedRows().empty();
}

// The first selected layer supplies the values, even when several differ. With no selection they
// come from a fresh modification, which must live to the end of the function because mod may refer
// to it.
void VLDLayersDrawer::syncLayerColorModForSelectedLayers() {
    const Layers selected = table->selectedLayers();
    const Ref<VLDColorModification> fresh = platform::make<VLDColorModification>();
    const VLDColorModification& mod = selected.empty() ? *fresh : selected.front()->layerColorMod();
    const bool enabled = !selected.empty();
    for (VLDDrawerControl* control : {&colorModOn, &opacity, &tintFraction, &tintWell})
        control->enabled = enabled;
    colorModOn.on = mod.onColorMod();
    opacity.value = mod.opacityColorMod();
    opacity.text = valueText(opacity.value);
    tintFraction.value = mod.tintFractionColorMod();
    tintFraction.text = valueText(tintFraction.value);
    // The well gets a copy, apart from the layer's own colour, and shows white when the layer has
    // no tint colour.
    tintColor = mod.tintColorColorMod() ? copyOfColorOrGray(mod.tintColorColorMod().get())
                                        : platform::Color::calibratedWhite(1);
}

// The paper layer on its own cannot be deleted, nor can the last layer. A larger selection enables
// the button even with the paper layer in it.
void VLDLayersDrawer::syncLayerDeleteButton() {
    const VLDDocument* doc = table->layersDoc();
    const Layers selected = table->selectedLayers();
    deleteButton.enabled =
        doc && doc->layers().size() > 1 &&
        (selected.size() > 1 || (selected.size() == 1 && !isPaperLayer(*selected.front())));
}

// Undoable changes of the selected layers

void VLDLayersDrawer::restoreValuesForLayersWithNewRecordArray(const PlistArray& newRecord,
                                                               const PlistArray& oldRecord) {
    VLDDocument* doc = table->layersDoc();
    if (!doc)
        return;
    platform::UndoManager& undo = *doc->undoManager();
    // Registers itself with the two records swapped, so undo and redo can alternate: undo applies
    // the old values and leaves the new ones for redo. It has to come before registration is
    // disabled, or the inverse would be lost.
    undo.registerUndo(this, [this, newRecord, oldRecord] {
        restoreValuesForLayersWithNewRecordArray(oldRecord, newRecord);
    });
    // The document's restore would register its own inverse; this step is the only one.
    undo.disableUndoRegistration();
    doc->setValuesForLayersWithRecordArray(newRecord);
    // Has to match the disabling above, so nothing in between may return early.
    undo.enableUndoRegistration();
    if (VLDDocumentView* view = graphicController() ? graphicController()->documentView() : nullptr) {
        view->queueUpdateOnScreenGraphics();
        view->setNeedsDisplay(true);
    }
    queueSync();
}

// Common path for attribute edits. All layers are recorded before and after, although only the
// selected ones change, so one undo step covers the whole selection and can be restored without
// knowing which rows were selected.
void VLDLayersDrawer::changeSelectedLayers(std::string_view actionName,
                                           const std::function<void(VLDLayer&)>& apply) {
    VLDDocument* doc = table->layersDoc();
    if (!doc)
        return;
    const PlistArray before = VLDDocument::recordLayerStates(doc->layers());
    for (const Ref<VLDLayer>& layer : table->selectedLayers())
        apply(*layer);
    const PlistArray after = VLDDocument::recordLayerStates(doc->layers());
    // Both records are captured by value, so later edits do not alter what this step restores.
    doc->undoManager()->registerUndo(
        this, [this, before, after] { restoreValuesForLayersWithNewRecordArray(before, after); });
    doc->undoManager()->setActionName(localizedAppString(actionName));
    applyColorMod();
}

// Serves as the common ending of many actions, not only colour changes: the view redraws and the
// drawer syncs.
void VLDLayersDrawer::applyColorMod() {
    if (VLDDocumentView* view = graphicController() ? graphicController()->documentView() : nullptr) {
        view->queueUpdateOnScreenGraphics();
        view->setNeedsDisplay(true);
    }
    queueSync();
}

void VLDLayersDrawer::layerStatePopupButtonAction(const std::string& title) {
    VLDDocument* doc = table->layersDoc();
    if (!doc || title == multipleSelectionLayersPopupStateName())
        return;
    const PlistArray before = VLDDocument::recordLayerStates(doc->layers());
    VLDLayer* formerActive = doc->activeLayer();
    const Layers selected = table->selectedLayers();
    if (title == *VLDLayer::nameForLayerState(VLDLayer::kLayerStateActive, true)) {
        // Only one layer can be active, so the first of the selection gets it.
        if (!selected.empty())
            doc->setActiveLayer(selected.front().get());
    } else {
        // With A on, B active and C on, choosing off for B and C first makes A active, then turns
        // B off and C off. If A is active and selected as well, it keeps its state.
        for (const Ref<VLDLayer>& layer : selected) {
            if (layer.get() == doc->activeLayer()) {
                // The active layer hands over to the first layer; the first layer itself stays as it is.
                VLDLayer* first = doc->layers().front().get();
                if (first == layer.get())
                    continue;
                doc->setActiveLayer(first);
            }
            layer->setLayerStateByName(title, true);
        }
    }
    const PlistArray after = VLDDocument::recordLayerStates(doc->layers());
    // A choice that changed nothing leaves no undo step behind.
    if (before == after)
        return;
    doc->undoManager()->registerUndo(
        this, [this, before, after] { restoreValuesForLayersWithNewRecordArray(before, after); });
    // The step is named by its effect: handing over the active layer counts as a change of active
    // layer, even if the user picked another state.
    doc->undoManager()->setActionName(localizedAppString(
        doc->activeLayer() == formerActive ? "Change Layer State" : "Change Active Layer"));
    applyColorMod();
}

// The localized title is mapped back to a mode, and an unknown title changes nothing. This action
// registers no undo step of its own.
void VLDLayersDrawer::layerSelectPopupButtonAction(const std::string& title) {
    VLDDocument* doc = table->layersDoc();
    const std::int32_t mode = layerSelectForName(title, true);
    if (!doc || mode == kLayerSelectUnknown)
        return;
    doc->setLayerSelect(mode);
    applyColorMod();
}

// Turns the document's own flag around instead of taking the box's state, so the two cannot drift
// apart.
void VLDLayersDrawer::layerActiveAboveAction() {
    VLDDocument* doc = table->layersDoc();
    if (!doc)
        return;
    doc->setLayerShowActiveAbove(!doc->layerShowActiveAbove());
    applyColorMod();
}

void VLDLayersDrawer::layerHideDimensionsAction(bool on) {
    changeSelectedLayers("Change Layer Hide Dimensions",
                         [on](VLDLayer& layer) { layer.setHideDimensions(on); });
}

void VLDLayersDrawer::layerColorModOnAction(bool on) {
    changeSelectedLayers("Change Layer Color Modification",
                         [on](VLDLayer& layer) { layer.layerColorMod().setOnColorMod(on); });
}

// The value is limited once, before the edit, so every selected layer gets the same number.
void VLDLayersDrawer::layerOpacityAction(double value) {
    const double opacityValue = unitInterval(value);
    changeSelectedLayers("Change Layer Opacity", [opacityValue](VLDLayer& layer) {
        layer.layerColorMod().setOpacityColorMod(opacityValue);
    });
}

void VLDLayersDrawer::layerTintFractionAction(double value) {
    const double fraction = unitInterval(value);
    changeSelectedLayers("Change Layer Tint Amount", [fraction](VLDLayer& layer) {
        layer.layerColorMod().setTintFractionColorMod(fraction);
    });
}

// Each layer builds its own colour object from the property list, so none is shared. Capturing the
// list by reference works because changeSelectedLayers calls the function before it returns and
// keeps only snapshots for undo.
void VLDLayersDrawer::layerTintColorWellAction(const platform::Color& color) {
    const platform::PlistValue stored = colorToPropertyList(&color);
    changeSelectedLayers("Change Layer Tint Color", [&stored](VLDLayer& layer) {
        layer.layerColorMod().setTintColorColorMod(colorFromPropertyList(stored));
    });
}

void VLDLayersDrawer::layerColorSpaceAction(const std::string& title) {
    VLDDocument* doc = table->layersDoc();
    if (!doc || title == localizedAppString(kVariousTitle))
        return;
    // Neither title is a colour space, so picking one only puts the pop-up back to what the layers
    // really hold.
    if (title == localizedAppString("Check") || title == notAvailableMarker()) {
        syncLayerColorSpacePopup();
        tellFace();
        return;
    }
    for (const std::string& popupTitle : colorSpacePopupTitles()) {
        // Titles are compared in their localized form, while the lookup below needs the
        // unlocalized one.
        if (localizedAppString(popupTitle) != title)
            continue;
        if (const std::optional<std::string_view> name = colorSpaceNameFromDisplayName(popupTitle))
            for (const Ref<VLDLayer>& layer : table->selectedLayers())
                doc->mapLayerToColorSpace(*layer, *name);
    }
    if (VLDDocumentWindowController* controller = graphicController())
        controller->refreshViewMenuAction();
    queueSync();
}

void VLDLayersDrawer::layerAddButton() {
    dataSource->addLayerAction();
    // The new layer at index 0 has shifted the other rows, so the table is set up again before the
    // sync reads its selection.
    table->setForOpeningDrawer();
    queueSync();
}

void VLDLayersDrawer::layerDeleteButtonAction() {
    table->deleteLayers();
    queueSync();
}

void VLDLayersDrawer::selectLayer(const VLDLayer* layer) {
    table->selectLayer(layer);
    queueSync();
}

// Flattening

void VLDLayersDrawer::layerFlattenButton() {
    VLDDocumentWindowController* controller = graphicController();
    VLDDocument* doc = table->layersDoc();
    VLDDocumentView* view = controller ? controller->documentView() : nullptr;
    if (!doc || !view)
        return;
    // Read before addLayerAction, which may itself change the mode when there is only one layer;
    // undo needs the mode from before.
    const std::int32_t mode = doc->layerSelect();
    view->clearSelection();
    // Gathered before the new layer exists. The originals stay in their layers and are only hidden
    // by the change of mode, so undo has just to remove the new layer and bring the mode back.
    const std::vector<Ref<VLDGraphic>> graphics =
        doc->layerGraphics().graphicsForVisibleLayersIncludeGuides(false);
    // The copies travel through the program's own data, as a copy and paste in place would, but not
    // through the user's clipboard.
    const std::optional<platform::PlistData> data =
        doc->pasteData().documentCopeePasteDataForGraphics(graphics);
    dataSource->addLayerAction();
    // The new layer is the active one after addLayerAction. The reference is kept by the undo step
    // and holds the layer alive while it is out of the document.
    const Ref<VLDLayer> flattened = platform::Ref<VLDLayer>::retaining(doc->activeLayer());
    doc->undoManager()->registerUndo(this, [this, mode, flattened] { unflattenLayers(mode, flattened); });
    doc->setLayerSelect(kLayerSelectActiveOnly);
    // Without data the new layer stays empty, and the undo step registered above still applies.
    if (data) {
        const platform::PlistValue dictionary = doc->pasteData().copeePasteDictionaryFromData(&*data);
        const std::vector<Ref<VLDGraphic>> copies =
            doc->pasteData().graphicsFromDocumentDictionary(dictionary);
        // The whole batch gets its new IDs before the first copy joins the layer.
        PasteCommands(*view).newPasteIDsWithArray(copies);
        for (const Ref<VLDGraphic>& copy : copies) {
            copy->unlockForDuplicate();
            flattened->addGraphic(copy);
            copy->generateAllBounds();
        }
    }
    table->setForOpeningDrawer();
    doc->undoManager()->setActionName(localizedAppString("Flatten Layers"));
    applyColorMod();
}

void VLDLayersDrawer::unflattenLayers(std::int32_t mode, const Ref<VLDLayer>& layer) {
    VLDDocument* doc = table->layersDoc();
    if (!doc)
        return;
    // The flattened layer goes, whichever layer is active by now.
    const std::int32_t current = doc->layerSelect();
    // Redo gets the mode in force now. If flattening went from showing others to active only, undo
    // brings back showing others and passes active only on to redo.
    doc->undoManager()->registerUndo(this, [this, current, layer] { reflattenLayers(current, layer); });
    doc->removeLayer(layer.get());
    doc->setLayerSelect(mode);
    table->setForOpeningDrawer();
    applyColorMod();
}

void VLDLayersDrawer::reflattenLayers(std::int32_t mode, const Ref<VLDLayer>& layer) {
    VLDDocument* doc = table->layersDoc();
    if (!doc)
        return;
    // Works with the layer object the undo step has kept instead of copying the graphics again.
    // The inverse is unflattenLayers, so the pair can go back and forth as often as needed.
    const std::int32_t current = doc->layerSelect();
    doc->undoManager()->registerUndo(this, [this, current, layer] { unflattenLayers(current, layer); });
    doc->setLayerSelect(mode);
    doc->setActiveLayer(layer.get());
    table->setForOpeningDrawer();
    applyColorMod();
}

// Layer configurations

void VLDLayersDrawer::buildLayerConfigurationPopup() {
    const VLDDocument* doc = table->layersDoc();
    // The first title is the pop-up's heading, and an empty one separates it from the names.
    // Configurations without a name are left out of both lists, which is why later code may use
    // the names in currentLayersConfigs untested.
    std::vector<std::string> titles = {localizedAppString("Layers Configuration")};
    currentLayersConfigs.clear();
    if (doc && !doc->layersConfigurations().empty()) {
        titles.emplace_back();
        for (const Ref<VLDLayersConfiguration>& configuration : doc->layersConfigurations())
            if (configuration->nameLayersConfiguration()) {
                currentLayersConfigs.push_back(configuration);
                titles.push_back(*configuration->nameLayersConfiguration());
            }
    }
    configPopup.setTitles(titles);
    syncLayersConfigPopup();
}

// Add and delete exclude each other: a drawing that matches a listed configuration can delete it,
// and one that matches none can be added. A document with one layer can do neither.
void VLDLayersDrawer::syncLayersConfigPopup() {
    const VLDDocument* doc = table->layersDoc();
    configPopup.selectedTitle = configPopup.items.empty() ? std::string() : configPopup.items.front().title;
    if (!doc || doc->layers().size() == 1) {
        configPopup.enabled = configAdd.enabled = configDelete.enabled = false;
        return;
    }
    configPopup.enabled = configAdd.enabled = true;
    configDelete.enabled = false;
    if (currentLayersConfigs.empty())
        return;
    // Captures the drawing as it is now, without a name, just to compare it with the stored
    // configurations. The first match wins.
    const VLDLayersConfiguration current(std::nullopt, *doc);
    for (const Ref<VLDLayersConfiguration>& configuration : currentLayersConfigs)
        if (configuration->targetMatches(current)) {
            configPopup.selectedTitle = *configuration->nameLayersConfiguration();
            configDelete.enabled = true;
            configAdd.enabled = false;
            break;
        }
}

// The document must exist; the callers check it. Sorting comes before storing because the pop-up
// lists configurations in the document's order. The stable sort keeps names that differ only in
// case, such as plan and Plan, in the order they came in.
void VLDLayersDrawer::storeConfigurations(std::vector<Ref<VLDLayersConfiguration>> configurations) {
    VLDDocument* doc = table->layersDoc();
    std::stable_sort(configurations.begin(), configurations.end(), [](const auto& a, const auto& b) {
        return lessIgnoringCase(a->nameLayersConfiguration().value_or(std::string()),
                                b->nameLayersConfiguration().value_or(std::string()));
    });
    doc->setLayersConfigurations(std::move(configurations));
    doc->updateChangeCount(platform::DocumentChange::done);
    buildLayerConfigurationPopup();
    tellFace();
}

std::vector<std::string> VLDLayersDrawer::currentDashNames() const {
    std::vector<std::string> names;
    if (const VLDDocument* doc = table->layersDoc())
        for (const Ref<VLDLayersConfiguration>& configuration : doc->layersConfigurations())
            if (configuration->nameLayersConfiguration())
                names.push_back(*configuration->nameLayersConfiguration());
    return names;
}

// Stores the present state of the layers under the name and refuses an empty one. Names already in
// use are not looked for here; currentDashNames lists them.
void VLDLayersDrawer::addCurrentDashWithName(const std::string& name) {
    VLDDocument* doc = table->layersDoc();
    if (!doc || name.empty())
        return;
    std::vector<Ref<VLDLayersConfiguration>> configurations = doc->layersConfigurations();
    configurations.push_back(platform::make<VLDLayersConfiguration>(name, *doc));
    storeConfigurations(std::move(configurations));
}

void VLDLayersDrawer::loadLayerConfig(const std::string& name) {
    VLDDocument* doc = table->layersDoc();
    if (!doc)
        return;
    // A copy, since the document's list is replaced as a whole when storing. The first
    // configuration with the name is applied, and an unknown name changes nothing.
    std::vector<Ref<VLDLayersConfiguration>> configurations = doc->layersConfigurations();
    for (Ref<VLDLayersConfiguration>& configuration : configurations)
        if (configuration->nameLayersConfiguration() == name) {
            configuration->applyToDocument(*doc);
            // The stored configuration takes what applying made of the drawing.
            configuration = platform::make<VLDLayersConfiguration>(name, *doc);
            // The list is moved away here while the loop still refers into it, so the function has
            // to return without another round.
            storeConfigurations(std::move(configurations));
            applyColorMod();
            return;
        }
}

void VLDLayersDrawer::layerConfigDeleteAction() {
    VLDDocument* doc = table->layersDoc();
    if (!doc)
        return;
    std::vector<Ref<VLDLayersConfiguration>> kept;
    // Keeps everything but the name shown in the pop-up; entries sharing that name go together. A
    // configuration without a name compares as different and is kept.
    for (const Ref<VLDLayersConfiguration>& configuration : doc->layersConfigurations())
        if (configuration->nameLayersConfiguration() != configPopup.selectedTitle)
            kept.push_back(configuration);
    storeConfigurations(std::move(kept));
}
