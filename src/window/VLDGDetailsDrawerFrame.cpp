// The frame of the details drawer: where it sits, when it re-reads the model, and the count, index,
// stepper, layer popup, active-layer box, mark centre and cursor mode around the tabs.

#include "window/VLDGDetailsDrawer.h"

#include "canvas/VLDDocumentView.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumericEntry.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "preferences/VLDAppHooks.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDGDetailsBackgroundView.h"
#include "window/VLDGDetailsTextShadowTab.h"
#include "window/VLDScrollView.h"
#include "window/WindowAttributeBar.h"

#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

// The drawer's width from a drawing is held to what its resize strip allows.
constexpr double kMinimumDrawerWidth = 175;
constexpr double kMaximumDrawerWidth = 275;
// The background reaches this far past the drawer's width on the right edge, and one more on the left.
constexpr double kRightEdgeStrip = 3;
constexpr double kLeftEdgeBoundsStrip = 4;
// What the index field shows for a graphic outside any layer.
constexpr std::string_view kNoIndexText = "----";
// The sub-tabs of the text tab by their stored identifiers.
constexpr std::string_view kTextSubTabIdentifiers[] = {"sizeTextTab", "fontTextTab", "styleTextTab",
                                                       "charTextTab"};
// The text tab's sub-tab is stored under this key as one of the identifiers above. Their order
// must match the kSizeTextTab to kCharTextTab values, because subTab indexes the array directly.
constexpr std::string_view kTextSubTabStateKey = "TextInitialGDetailsTab";
constexpr std::string_view kDetailsCursorModeStateKey = "CursorMode";

// Gives null both for no graphic and for a graphic whose container is not a VLDLayer, so callers
// need one check for the two cases.
VLDLayer* layerOf(const VLDGraphic* graphic) {
    return graphic ? dynamic_cast<VLDLayer*>(graphic->graphicLayer()) : nullptr;
}

// Finds a layer by identity, not by name. A null or absent layer gives kNotFound, which callers
// must allow for before using the result as a position.
std::size_t indexIn(const std::vector<Ref<VLDLayer>>& layers, const VLDLayer* layer) {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].get() == layer)
            return i;
    return platform::kNotFound;
}

// A layer's popup title: its name (the paper and guides layers' localised) and its state.
std::string layerTitle(const VLDLayer& layer) {
    // A layer without a name gets an empty one, so its title is just the state in brackets. Only
    // the two built-in names are localised; a name the user typed is shown as it stands.
    std::string name = layer.layerName().value_or("");
    if (name == "Paper" || name == "Guides")
        name = localizedAppString(name);
    std::string_view state;
    switch (layer.layerState()) {
    case VLDLayer::kLayerStateOff:
        state = "Off";
        break;
    case VLDLayer::kLayerStateActive:
        state = "Active";
        break;
    // Any state other than off or active reads as "On".
    default:
        state = "On";
        break;
    }
    return name + " (" + localizedAppString(state) + ")";
}

} // namespace

// Null when the drawer has no controller, so callers test the result before use. The view and
// display details lookups below follow the same rule.
VLDDocument* VLDGDetailsDrawer::document() const {
    VLDDocumentWindowController* controller = graphicController();
    return controller ? controller->graphicDocument() : nullptr;
}

VLDDocumentView* VLDGDetailsDrawer::view() const {
    VLDDocumentWindowController* controller = graphicController();
    return controller ? controller->documentView() : nullptr;
}

VLDDisplayDetails* VLDGDetailsDrawer::displayDetails() const {
    VLDDocument* drawing = document();
    return drawing ? drawing->displayDetails().get() : nullptr;
}

// ---- Observing

void VLDGDetailsDrawer::observeForSync() {
    // Dropping earlier registrations first lets this be called again, say after the view has
    // changed, without a notification arriving twice. It also leaves the drawer unobserved when
    // there is no view.
    stopObservingForSync();
    VLDDocumentView* drawingView = view();
    if (!drawingView)
        return;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // The callback holds a bare pointer to the drawer, so the registrations must be removed before
    // the drawer goes away. Openness is tested when the notification arrives, and the sync is
    // queued instead of run inside the notification.
    const auto sync = [this](const platform::Notification&) {
        if (isOpen())
            enqueueDeferredPanelSync(this, kSyncGDetailsDrawer);
    };
    // The selection of this drawing's view, and any scale change: the active layer's own, and the one
    // posted without a layer when another layer becomes active.
    center.addObserver(this, kGraphicViewSelectionDidChangeNotification, drawingView, sync);
    center.addObserver(this, kVLDScaleChangedNotification, nullptr, sync);
    observing = true;
}

void VLDGDetailsDrawer::stopObservingForSync() {
    if (!observing)
        return;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this, kGraphicViewSelectionDidChangeNotification, nullptr);
    center.removeObserver(this, kVLDScaleChangedNotification, nullptr);
    observing = false;
}

// ---- Sizing

VLDGDetailsDrawer::DrawerFrames VLDGDetailsDrawer::detailsDrawerFrames(std::uint64_t edge,
                                                                       platform::Size content,
                                                                       double scrollerHeight, double width,
                                                                       double barHeight, bool barShown) {
    // Of these two, one is always zero: a shown bar takes its height from the drawer, a hidden one
    // leaves that height as spare. Either way the tall scroll view below has its top one bar
    // height above the background's top.
    const double barRoom = barShown ? barHeight : 0;
    const double spare = barShown ? 0 : barHeight;
    DrawerFrames frames;
    const bool left = edge == kEdgeLeft;
    // Heights here are measured from the bottom. With content 800 by 600, width 200 and a shown
    // bar of 20, the right edge gives a background at x 597, y 0, sized 203 by 580. The left edge
    // with a scroller of 15 gives x 0, y 15, sized 200 by 565.
    const double base = left ? content.height - scrollerHeight : content.height;
    const double available = base - barRoom;
    frames.background = left ? platform::makeRect(0, scrollerHeight, width, available)
                             : platform::makeRect(content.width - width - kRightEdgeStrip, 0,
                                                  width + kRightEdgeStrip, available);
    // On the left the bounds are wider than the frame, 204 against 200 for a width of 200. On the
    // right both are 203.
    frames.backgroundBounds =
        platform::makeRect(0, 0, width + (left ? kLeftEdgeBoundsStrip : kRightEdgeStrip), available);
    const double x = left ? 0 : kRightEdgeStrip;
    // With enough height the scroll view keeps its full height and hangs from the top, so its
    // lower end may fall below the background. Otherwise it is fitted to the height available,
    // starting at the bottom.
    if (content.height > kDetailsScrollHeight - spare)
        frames.scrollView =
            platform::makeRect(x, base + spare - kDetailsScrollHeight, width, kDetailsScrollHeight);
    else
        frames.scrollView = platform::makeRect(x, 0, width, available);
    return frames;
}

void VLDGDetailsDrawer::resizeDrawer() {
    VLDDocumentWindowController* controller = graphicController();
    VLDDocument* drawing = document();
    if (!controller || !controller->window() || !drawing)
        return;
    const platform::Size content = controller->window()->contentView().bounds().size;
    const VLDPagesSpec* pages = drawing->pagesSpec().get();
    // A stored width of 120 becomes 175 and one of 400 becomes 275. The clamped value is used for
    // the layout only; drawerWidth() itself is not changed here.
    const double width = std::clamp(drawerWidth(), kMinimumDrawerWidth, kMaximumDrawerWidth);
    const WindowAttributeBar* bar = controller->attributeViewController();
    // A drawing without a pages spec is laid out as if the bar were hidden.
    const bool barShown = pages && pages->displayAttributesBar();
    // On the left the drawer leaves the bottom strip to the zoom and layer bar.
    const VLDScrollView* scroll = controller->graphicScrollView();
    // The scroller height matters on the left edge only; detailsDrawerFrames ignores it on the
    // right.
    const double scroller = scroll ? scroll->horizontalScrollerFrame().size.height : 0;
    frames = detailsDrawerFrames(vldDrawerEdge(), content, scroller, width,
                                 bar ? bar->heightAttributesBar() : 0, barShown);
    // The content area is flipped: the background's top sits below the attribute bar's room. The pane
    // keeps to the drawer's width, which is what the window leaves room for; the background's strip on
    // the right edge overlaps the drawing's edge.
    const platform::Rect& background = frames.background;
    const double x = vldDrawerEdge() == kEdgeLeft ? 0 : content.width - width;
    VLDDrawerPane& pane = vldDrawerScrollView();
    // Turns the bottom-based frame into a flipped one. With content 600 high and a background at y
    // 0, 580 high, the top lands at 600 - 0 - 580 = 20, just under a bar of 20.
    pane.setFrame(platform::makeRect(x, content.height - background.origin.y - background.size.height, width,
                                     background.size.height));
    pane.setBounds(platform::makeRect(0, 0, width, background.size.height));
    VLDGDetailsBackgroundView& backdrop = backgroundView();
    backdrop.setFrame(platform::makeRect(background.origin.x,
                                         content.height - background.origin.y - background.size.height,
                                         background.size.width, background.size.height));
    backdrop.setBounds(frames.backgroundBounds);
    // The cursor rectangles depend on the geometry just set, so they are renewed after the frame
    // and bounds, not before.
    backdrop.resetCursorRects();
    backdrop.setNeedsDisplay(true);
    syncGDetailsDrawer();
}

// ---- Sync

void VLDGDetailsDrawer::syncGDetailsDrawer() {
    VLDDocumentWindowController* controller = graphicController();
    // While the controller holds off syncing for a size change, nothing is re-read, even though
    // resizeDrawer ends by calling this.
    if (controller && controller->sizeHoldOffSync())
        return;
    if (!isOpen())
        return;
    loadTotalNumberOfGraphics();
    loadCurrentSelectionIndex();
    loadTabView();
    // A hold-off of any kind leaves the layer popup as it is while the other fields are still
    // refreshed. Having no controller counts as no hold-off.
    if (!controller || !controller->anyHoldOffSync())
        syncLayerGraphicPopup();
    syncActiveOnlyCheckBox();
    // Comes last so that the count, index, tab, popup and check box values are already in place
    // when the face is told.
    tellFace();
}

void VLDGDetailsDrawer::syncGDetailsDrawerWithUndo() {
    // Registers itself again on each run, so that replaying the step from the undo manager leaves
    // a matching step behind it.
    registerUndo([this] { syncGDetailsDrawerWithUndo(); });
    syncGDetailsDrawer();
}

// ---- Counting and stepping

std::size_t VLDGDetailsDrawer::returnNumberGraphics() const {
    const VLDDocument* drawing = document();
    if (!drawing)
        return 0;
    // The check box decides the scope: the active layer alone, or the visible layers without the
    // guides.
    const std::size_t count =
        activeOnly.on ? drawing->layerGraphics().graphicsForActiveLayer().size()
                      : drawing->layerGraphics().graphicsForVisibleLayersIncludeGuides(false).size();
    const VLDDocumentView* drawingView = view();
    // A graphic still being drawn is counted on top of those in the layers: five in the layers and
    // one under way show as 6.
    return count + (drawingView && drawingView->creatingGraphic() ? 1 : 0);
}

std::size_t VLDGDetailsDrawer::returnNumberSelectedGraphics() const {
    const VLDDocumentView* drawingView = view();
    return drawingView ? drawingView->orderedSelectedGraphics().size() : 0;
}

void VLDGDetailsDrawer::loadTotalNumberOfGraphics() {
    totalText = std::to_string(returnNumberGraphics());
}

void VLDGDetailsDrawer::loadCurrentSelectionIndex() {
    const std::size_t count = returnNumberGraphics();
    const VLDGraphic* focus = focusGraphic();
    // No focus graphic gives index 0, while a focus graphic outside any layer gives kNotFound and
    // takes the branch below.
    const std::size_t index = focus ? focus->graphicLayerIndex() : 0;
    stepper.enabled = count >= 1;
    indexField.enabled = count >= 2;
    // Indexes start at 0, so a maximum equal to the count lets the stepper go past the last
    // graphic. currentGraphicStepperAction reads such a value, or a negative one, as a request to
    // wrap or change layer.
    stepperMaximum = static_cast<double>(count);
    if (index == platform::kNotFound) {
        stepper.value = -1;
        indexField.text = std::string(kNoIndexText);
        // The value -1 goes with the dashes: indexCurrentGraphicAction tests for a negative value
        // when it rebuilds the text.
        indexField.value = -1;
        return;
    }
    stepper.value = static_cast<double>(index);
    indexField.value = static_cast<double>(index);
    indexField.text = std::to_string(index);
}

VLDLayer* VLDGDetailsDrawer::currentLayerForGDetails() const {
    VLDDocument* drawing = document();
    if (!drawing)
        return nullptr;
    // Popup items stand in the order of the document's layers, so the position picks the layer
    // directly. The extra "None" item sits at layers().size(), fails this test and leads to the
    // active layer.
    const std::size_t picked = layerPopup->indexOfSelectedItem();
    if (picked < drawing->layers().size())
        return drawing->layers()[picked].get();
    return drawing->activeLayer();
}

// Selects the graphic at this position in the popup's layer and returns the index the field should
// show. When it cannot, it returns the focus graphic's present index, or -1 if that lies outside
// any layer.
std::int64_t VLDGDetailsDrawer::switchSelectedGraphic(std::int64_t index) {
    VLDDocumentView* drawingView = view();
    VLDLayer* layer = currentLayerForGDetails();
    const VLDGraphic* focus = focusGraphic();
    // The focus graphic was fetched before any change of selection, and this is called only on the
    // paths that leave the selection alone.
    const auto shown = [focus] {
        const std::size_t at = focus ? focus->graphicLayerIndex() : 0;
        return at == platform::kNotFound ? std::int64_t(-1) : static_cast<std::int64_t>(at);
    };
    if (!drawingView || !layer)
        return shown();
    // A copy: the selection changes below.
    const std::vector<Ref<VLDGraphic>> graphics = layer->layerGraphics();
    // The old selection is redrawn before it is cleared, since afterwards the list no longer names
    // these graphics. This also happens when the index turns out to be out of range.
    for (const Ref<VLDGraphic>& selected :
         std::vector<Ref<VLDGraphic>>(drawingView->orderedSelectedGraphics())) {
        drawingView->invalidateGraphic(*selected);
        // A graphic inside another has its container redrawn too.
        if (VLDGraphic* container = selected->containingGraphic())
            drawingView->invalidateGraphic(*container);
    }
    // An empty layer refuses every index here, including the 0 that the stepper passes for it.
    if (index < 0 || index >= static_cast<std::int64_t>(graphics.size()))
        return shown();
    drawingView->clearSelection();
    drawingView->selectGraphicAction(graphics[static_cast<std::size_t>(index)]);
    drawingView->invalidateGraphic(*graphics[static_cast<std::size_t>(index)]);
    return index;
}

void VLDGDetailsDrawer::indexCurrentGraphicAction(std::string_view entry) {
    // An entry without a digit is never evaluated; it becomes NaN and fails the finite test below.
    const bool number = std::any_of(entry.begin(), entry.end(), [](char c) { return c >= '0' && c <= '9'; });
    const double value = number ? evaluateArithmeticEntry(entry) : NAN;
    // The bound keeps the conversion to a 64-bit integer within range, as converting a larger
    // double would be undefined. The fraction is dropped, so 2.7 selects index 2.
    if (std::isfinite(value) && std::fabs(value) < 1e15)
        indexField.value =
            static_cast<double>(switchSelectedGraphic(static_cast<std::int64_t>(std::trunc(value))));
    // The text is rebuilt from the stored value, so a rejected entry gives way to the previous
    // index or the dashes.
    indexField.text = indexField.value < 0 ? std::string(kNoIndexText)
                                           : std::to_string(static_cast<std::int64_t>(indexField.value));
    syncGDetailsDrawer();
}

void VLDGDetailsDrawer::currentGraphicStepperAction(std::int64_t value) {
    VLDDocument* drawing = document();
    if (!drawing)
        return;
    // The walk starts at the focus graphic's own layer, or at the active layer when there is no
    // such layer.
    VLDLayer* own = layerOf(focusGraphic());
    if (!own)
        own = drawing->activeLayer();
    std::int64_t index = value;
    if (activeOnly.on) {
        VLDLayer* active = drawing->activeLayer();
        const auto count = static_cast<std::int64_t>(active ? active->layerGraphics().size() : 0);
        // Wraps inside the active layer: with four graphics, -1 becomes 3 and 4 becomes 0. An
        // empty layer gives 0, which switchSelectedGraphic then refuses.
        index = value < 0 ? std::max<std::int64_t>(count - 1, 0) : value >= count ? 0 : value;
        // The popup must be set before the switch, because switchSelectedGraphic finds its layer
        // through the popup's selected item.
        if (active)
            layerPopup->selectItemAtIndex(indexIn(drawing->layers(), active));
        switchSelectedGraphic(index);
        syncGDetailsDrawer();
        return;
    }
    std::vector<Ref<VLDLayer>> visible;
    drawing->loadVisibleLayers(&visible);
    const VLDLayer* current = currentLayerForGDetails();
    // The limit comes from the popup's layer, while the walk below starts from the focus graphic's
    // layer.
    const auto inCurrent = static_cast<std::int64_t>(current ? current->layerGraphics().size() : 0);
    const std::size_t count = visible.size();
    std::size_t from = indexIn(visible, own);
    // A layer that is not visible has no place in the list, so the walk then starts from the first
    // visible layer.
    if (from == platform::kNotFound)
        from = 0;
    VLDLayer* target = own;
    // A value within the current layer skips the walk and is used as it is.
    if (count > 0 && (value < 0 || value >= inCurrent)) {
        const bool backwards = value < 0;
        // Walk round the visible layers, passing over empty ones, until one has graphics or the walk is
        // back where it started.
        for (std::size_t step = 1; step < count; ++step) {
            // Adding count before subtracting keeps the unsigned sum from going below zero. With
            // three visible layers and from 0, the first step is 2 backwards and 1 forwards.
            const std::size_t at = backwards ? (from + count - step) % count : (from + step) % count;
            if (!visible[at]->layerGraphics().empty()) {
                target = visible[at].get();
                break;
            }
        }
        // Going back lands on the target's last graphic, going forward on its first. If no other
        // visible layer has graphics, target is still the own layer and the step wraps inside it.
        const auto inTarget = static_cast<std::int64_t>(target ? target->layerGraphics().size() : 0);
        index = backwards ? inTarget - 1 : 0;
    }
    if (target) {
        // The position is looked up in the document's full layer list, not among the visible ones,
        // because the popup lists hidden layers as well. As above, this has to precede the switch.
        layerPopup->selectItemAtIndex(indexIn(drawing->layers(), target));
        // An open layers drawer follows along only when the step really crossed into another
        // layer.
        if (target != own) {
            VLDDocumentWindowController* controller = graphicController();
            VLDLayersDrawer* layers = controller ? controller->vldLayersDrawer() : nullptr;
            if (layers && layers->isOpen())
                layers->selectLayer(target);
        }
    }
    switchSelectedGraphic(index);
    syncGDetailsDrawer();
}

// ---- Layer popup and check box

void VLDGDetailsDrawer::loadLayerGraphicPopup() {
    const VLDDocument* drawing = document();
    if (!drawing)
        return;
    const auto& layers = drawing->layers();
    // The popup is rebuilt only when the number of items or a title differs. Titles carry the
    // state, so turning a layer off counts as a change. A "None" item left by an earlier sync
    // makes the count one too high, which forces a rebuild and so removes it.
    bool same = layerPopup->numberOfItems() == layers.size();
    for (std::size_t i = 0; same && i < layers.size(); ++i)
        same = layerPopup->itemAtIndex(i)->title() == layerTitle(*layers[i]);
    if (same)
        return;
    layerPopup->removeAllItems();
    for (const Ref<VLDLayer>& layer : layers)
        layerPopup->addItemWithTitle(layerTitle(*layer));
}

void VLDGDetailsDrawer::syncLayerGraphicPopup() {
    const VLDDocument* drawing = document();
    if (!drawing)
        return;
    loadLayerGraphicPopup();
    layerPopupEnabled = true;
    if (const VLDGraphic* focus = focusGraphic()) {
        const VLDLayer* layer = layerOf(focus);
        // A focus graphic outside any VLDLayer is shown under the active layer.
        std::size_t at = indexIn(drawing->layers(), layer ? layer : drawing->activeLayer());
        layerPopup->selectItemAtIndex(at);
        return;
    }
    // Without a focus graphic a disabled "None" is added after the layers. It must stay last,
    // because the other items' positions double as layer indexes.
    layerPopup->addItemWithTitle(localizedAppString("None"));
    layerPopup->selectItemAtIndex(layerPopup->numberOfItems() - 1);
    layerPopupEnabled = false;
}

void VLDGDetailsDrawer::layerGraphicPopupAction(std::size_t index) {
    VLDDocument* drawing = document();
    VLDDocumentView* drawingView = view();
    // The "None" item's position equals the number of layers and is turned away here.
    if (!drawing || !drawingView || index >= drawing->layers().size())
        return;
    VLDLayer* target = drawing->layers()[index].get();
    // A copy, since moving graphics and clearing the selection may change the view's own list.
    const std::vector<Ref<VLDGraphic>> selection = drawingView->orderedSelectedGraphics();
    const auto layerIndex = [drawing](const VLDGraphic& graphic) {
        return drawing->indexOfLayer(graphic.graphicLayer());
    };
    // Those above the target from the last selected to the first, then those below from the first.
    std::vector<Ref<VLDGraphic>> moving;
    // Graphics already on the target, or on no known layer, join neither pass. Take A on layer 3,
    // B on 0 and C on 2, selected in that order, with target 1: the first pass gives C, A and the
    // second adds B.
    for (auto it = selection.rbegin(); it != selection.rend(); ++it)
        if (const std::size_t at = layerIndex(**it); at != platform::kNotFound && at > index)
            moving.push_back(*it);
    for (const Ref<VLDGraphic>& graphic : selection)
        if (const std::size_t at = layerIndex(*graphic); at != platform::kNotFound && at < index)
            moving.push_back(graphic);
    // Nothing moved: no undo step is opened or named for it.
    if (moving.empty() || !drawing->moveGraphics(moving, target)) {
        // The popup already shows the picked layer, so the sync puts it back to the layer the
        // focus graphic is really on.
        syncGDetailsDrawer();
        return;
    }
    // Graphics that have landed on a layer that does not allow selection must not stay selected.
    if (!drawing->selectableLayer(target))
        drawingView->clearSelection();
    if (!drawing->selectableLayer(target) || !drawing->visibleLayer(target))
        drawingView->queueUpdateOnScreenGraphics();
    nameUndo("Move Graphic to New Layer");
    syncGDetailsDrawer();
}

void VLDGDetailsDrawer::syncActiveOnlyCheckBox() {
    const VLDDocument* drawing = document();
    activeOnly.enabled = false;
    if (!drawing)
        return;
    std::vector<Ref<VLDLayer>> visible;
    drawing->loadVisibleLayers(&visible);
    // The box has a choice to offer only with two or more visible layers and a mode that reaches
    // other layers. With fewer it is forced on and disabled; with more, its on state is left as it
    // was.
    if (visible.size() > 1) {
        const std::int32_t mode = drawing->layerSelect();
        activeOnly.enabled = mode == kLayerSelectSelectOthers || mode == kLayerSelectSelectAll;
    } else {
        activeOnly.on = true;
    }
}

void VLDGDetailsDrawer::activeLayerOnlyCheckboxAction(bool on) {
    // A disabled box keeps its state even if the action is called.
    if (!activeOnly.enabled)
        return;
    activeOnly.on = on;
    syncGDetailsDrawer();
}

// ---- Mark centre and cursor mode

void VLDGDetailsDrawer::markCenterAction(bool on) {
    VLDDocumentView* drawingView = view();
    if (!drawingView)
        return;
    std::vector<Ref<VLDGraphic>> graphics;
    // A graphic being drawn takes precedence, and the selection is then left untouched.
    if (VLDGraphic* creating = drawingView->creatingGraphic())
        graphics.push_back(Ref<VLDGraphic>::retaining(creating));
    else
        graphics = drawingView->orderedSelectedGraphics();
    // Graphics that do not accept a centre mark are passed over, so a mixed selection is changed
    // in part. Each one passes in its own present mark setting beside the new on state.
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (graphic->acceptsMarkCenter())
            graphic->swapMarkCenter(on, graphic->markCenter());
    syncGDetailsDrawer();
}

void VLDGDetailsDrawer::cursorModeAction(const std::string& title) {
    VLDDocument* drawing = document();
    if (!drawing)
        return;
    const std::int32_t mode = VLDDocument::cursorModeFromName(title, true);
    drawing->setCursorMode(mode);
    // The cross hairs reload after the document has its new mode, and only if there is a view.
    if (VLDDocumentView* drawingView = view())
        drawingView->crossHairs().loadCursorMode();
    // The name is stored with the opposite flag from the one used to read the title, so the stored
    // form is derived from the mode and not copied from the title.
    if (VLDAppHooks* app = appHooks())
        app->recordAppState(platform::PlistValue::string(VLDDocument::nameFromCursorMode(mode, false)),
                            kDetailsCursorModeStateKey);
    syncGDetailsDrawer();
}

// ---- Remembered sub-tab

void VLDGDetailsDrawer::recordTextSubTab() {
    // subTab must lie within the identifier array here; it is not checked.
    const std::string identifier(kTextSubTabIdentifiers[subTab]);
    // Loads come with every drag step: only a change is written.
    if (identifier == recordedTextSubTab)
        return;
    recordedTextSubTab = identifier;
    if (VLDAppHooks* app = appHooks())
        app->recordAppState(platform::PlistValue::string(identifier), kTextSubTabStateKey);
}

void VLDGDetailsDrawer::restoreTextSubTab() {
    // Without the app hooks the present sub-tab stays, as it does when the stored string matches
    // no identifier.
    const VLDAppHooks* app = appHooks();
    if (!app)
        return;
    const platform::PlistValue stored = app->appStateObjectForKey(kTextSubTabStateKey);
    for (std::int32_t i = kSizeTextTab; i <= kCharTextTab; ++i)
        if (stored.stringValue() == kTextSubTabIdentifiers[i]) {
            subTab = i;
            // Noting the restored identifier as already recorded keeps the next recordTextSubTab
            // from writing the same value back.
            recordedTextSubTab = std::string(kTextSubTabIdentifiers[i]);
        }
}

// ---- The colour wells linked to the colour panel

std::optional<std::size_t> VLDGDetailsDrawer::activeColorWell() const {
    // A closed drawer reports no active well, so takeColorForActiveWell then declines the colour.
    return isOpen() ? textShadow->activeColorWellIndex() : std::nullopt;
}

void VLDGDetailsDrawer::activateColorWell(std::size_t index) {
    textShadow->activateColorWell(index);
}

// Returns whether the colour was taken. False, for no active well or no colour, leaves the caller
// free to use it elsewhere.
bool VLDGDetailsDrawer::takeColorForActiveWell(const Ref<const platform::Color>& color) {
    const std::optional<std::size_t> well = activeColorWell();
    if (!well || !color)
        return false;
    // A label text's wells act on the label text as the text tab's act on a text: the focus graphic
    // is the label text while its tab shows.
    switch (*well) {
    case VLDGDetailsTextShadowTab::kTextBodyColorWell:
    case VLDGDetailsTextShadowTab::kLabelTextBodyColorWell:
        textBodyColorAction(color);
        break;
    case VLDGDetailsTextShadowTab::kTextBorderColorWell:
    case VLDGDetailsTextShadowTab::kLabelTextBorderColorWell:
        textBorderColorAction(color);
        break;
    case VLDGDetailsTextShadowTab::kTextUnderlineColorWell:
    case VLDGDetailsTextShadowTab::kLabelTextUnderlineColorWell:
        textUnderlineColorAction(color);
        break;
    case VLDGDetailsTextShadowTab::kTextStrikeColorWell:
    case VLDGDetailsTextShadowTab::kLabelTextStrikeColorWell:
        textStrikeColorAction(color);
        break;
    case VLDGDetailsTextShadowTab::kTextShadowColorWell:
    case VLDGDetailsTextShadowTab::kLabelTextShadowColorWell:
        // The shadow colour goes to the text shadow tab, while the other four kinds are handled by
        // the drawer's own actions.
        textShadow->textShadowColorAction(color);
        break;
    // An index outside the listed wells changes nothing, yet the colour still counts as taken.
    default:
        break;
    }
    return true;
}
