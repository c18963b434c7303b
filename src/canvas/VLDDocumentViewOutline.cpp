/*
 * Switches outline display on and off, for the whole document or for single layers, and scales the
 * outline line width. The document flag and the per-layer flags are separate state, and the toggle
 * picks between them by the focused layers. Each action changes the document first and then asks
 * for a redraw and fresh menus; the toggle also updates the toolbar image, which is worked out
 * from the flags each time instead of being stored.
 */
#include "canvas/VLDDocumentView.h"

#include "canvas/CanvasHooks.h"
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

// The references in visible end with this call, so the returned raw pointers keep no layer alive.
// Use them at once and don't store them.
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

void VLDDocumentView::outlineDrawingAction() {
    if (document_ == nullptr)
        return;
    const CanvasWindow* window = canvasWindow();
    const std::optional<std::vector<VLDLayer*>> focused =
        window ? window->focusedLayersSelection() : std::nullopt;
    const std::vector<VLDLayer*> visible = visibleLayersOf(*document_);
    if (!document_->outlineDrawing() && focused && !focused->empty()) {
        // Layers only: any outlined layer among the chosen turns every visible one back.
        if (anyLayerOutlined(*focused))
            setOutlineOnLayers(visible, false);
        else
            setOutlineOnLayers(*focused, true);
    } else if (document_->outlineDrawing() || anyLayerOutlined(visible)) {
        // Both kinds of flag are cleared together, so one press leaves no visible layer outlined,
        // whichever kind was on.
        document_->setOutlineDrawing(false);
        setOutlineOnLayers(visible, false);
    } else {
        document_->setOutlineDrawing(true);
    }
    setNeedsDisplay(true);
    prepareMenus();
    syncOutlineToolbarButton();
}

void VLDDocumentView::fatterOutlineAction() {
    if (document_ == nullptr)
        return;
    // Steps multiply, so from 1.0 two Fatter commands ask for 1.4 and then 1.96, and Thinner
    // divides by the same step to lead back, up to rounding.
    document_->setOutlineLinewidthFraction(document_->outlineLinewidthFraction() * kOutlineWidthStep);
    setNeedsDisplay(true);
    prepareMenus();
}

void VLDDocumentView::thinnerOutlineAction() {
    if (document_ == nullptr)
        return;
    document_->setOutlineLinewidthFraction(document_->outlineLinewidthFraction() / kOutlineWidthStep);
    setNeedsDisplay(true);
    prepareMenus();
}

std::string_view VLDDocumentView::outlineToolbarImageName() const {
    if (document_ == nullptr)
        return kOutlineOffImage;
    if (document_->outlineDrawing())
        return kOutlineOnImage;
    const CanvasWindow* window = canvasWindow();
    std::optional<std::vector<VLDLayer*>> examined = window ? window->focusedLayersSelection() : std::nullopt;
    // Without a focused selection the visible layers decide, as in the toggle.
    if (!examined)
        examined = visibleLayersOf(*document_);
    return anyLayerOutlined(*examined) ? kOutlineOnImage : kOutlineOffImage;
}

void VLDDocumentView::syncOutlineToolbarButton() {
    if (CanvasWindow* window = canvasWindow())
        window->setVisibleToolbarItemImage(kOutlineToolbarIdentifier, outlineToolbarImageName());
}
