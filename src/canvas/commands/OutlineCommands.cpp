/*
 * Keeps outline drawing in two places, a switch on the document and a flag on each layer, and
 * toggles or reads them together. The toggle picks between them by the layers chosen in the
 * window, while the width steps scale a fraction the document holds. Each action does nothing
 * without a document, and otherwise changes the state first and then asks for a redraw and fresh
 * menus. The toolbar image is worked out from that state whenever it is needed, so it has to be
 * synced after the change.
 */
#include "canvas/commands/OutlineCommands.h"

#include "canvas/VLDDocumentView.h"

#include "canvas/CanvasWindow.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"

#include <algorithm>

using platform::Ref;

namespace {

constexpr std::string_view kOutlineToolbarIdentifier = "OutlineToolbarIdentifier";
constexpr std::string_view kOutlineOffImage = "VLDOutlineButton";
constexpr std::string_view kOutlineOnImage = "VLDOutlineButton_1";
// One Fatter or Thinner step.
constexpr double kOutlineWidthStep = 1.4;

bool anyLayerOutlined(const std::vector<VLDLayer*>& layers) {
    return std::any_of(layers.begin(), layers.end(),
                       [](const VLDLayer* layer) { return layer->outlineLayer(); });
}

// The references gathered here are released on return, so the pointers own nothing: use them at
// once, while the document still keeps its layers.
std::vector<VLDLayer*> visibleLayersOf(const VLDDocument& document) {
    std::vector<Ref<VLDLayer>> visible;
    document.loadVisibleLayers(&visible);
    std::vector<VLDLayer*> layers;
    for (const Ref<VLDLayer>& layer : visible)
        layers.push_back(layer.get());
    return layers;
}

void setOutlineOnLayers(const std::vector<VLDLayer*>& layers, bool on) {
    for (VLDLayer* layer : layers)
        layer->setOutlineLayer(on);
}

} // namespace

void OutlineCommands::outlineDrawingAction() {
    if (view.document() == nullptr)
        return;
    const CanvasWindow* window = view.canvasWindow();
    const std::optional<std::vector<VLDLayer*>> focused =
        window ? window->focusedLayersSelection() : std::nullopt;
    const std::vector<VLDLayer*> visible = visibleLayersOf(*view.document());
    if (!view.document()->outlineDrawing() && focused && !focused->empty()) {
        // Layers only: any outlined layer among the chosen turns every visible one back.
        if (anyLayerOutlined(*focused))
            setOutlineOnLayers(visible, false);
        else
            setOutlineOnLayers(*focused, true);
    } else if (view.document()->outlineDrawing() || anyLayerOutlined(visible)) {
        // Both go off together: a layer flag left set would keep counting as outlined, and the
        // next toggle would turn off again instead of on.
        view.document()->setOutlineDrawing(false);
        setOutlineOnLayers(visible, false);
    } else {
        view.document()->setOutlineDrawing(true);
    }
    view.setNeedsDisplay(true);
    view.prepareMenus();
    syncOutlineToolbarButton();
}

void OutlineCommands::fatterOutlineAction() {
    if (view.document() == nullptr)
        return;
    // A factor, not an amount, so Thinner takes back one Fatter up to rounding: 1.0 goes to 1.4,
    // then 1.96, and back to 1.4.
    view.document()->setOutlineLinewidthFraction(view.document()->outlineLinewidthFraction() *
                                                 kOutlineWidthStep);
    view.setNeedsDisplay(true);
    view.prepareMenus();
}

void OutlineCommands::thinnerOutlineAction() {
    if (view.document() == nullptr)
        return;
    view.document()->setOutlineLinewidthFraction(view.document()->outlineLinewidthFraction() /
                                                 kOutlineWidthStep);
    view.setNeedsDisplay(true);
    view.prepareMenus();
}

std::string_view OutlineCommands::outlineToolbarImageName(const VLDDocumentView& view) {
    if (view.document() == nullptr)
        return kOutlineOffImage;
    // The document's switch decides alone; layer flags matter only while it is off.
    if (view.document()->outlineDrawing())
        return kOutlineOnImage;
    const CanvasWindow* window = view.canvasWindow();
    std::optional<std::vector<VLDLayer*>> examined = window ? window->focusedLayersSelection() : std::nullopt;
    if (!examined)
        examined = visibleLayersOf(*view.document());
    return anyLayerOutlined(*examined) ? kOutlineOnImage : kOutlineOffImage;
}

void OutlineCommands::syncOutlineToolbarButton() {
    if (CanvasWindow* window = view.canvasWindow())
        window->setVisibleToolbarItemImage(kOutlineToolbarIdentifier, outlineToolbarImageName(view));
}
