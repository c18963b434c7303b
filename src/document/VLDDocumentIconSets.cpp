/*
 * Adds the icon set layer of a template drawing to this drawing, unless it already has one. The
 * layer is read from the template, shifted onto the first page and put into the layer list; then
 * the select mode, exporter, zoom and layers drawer are brought in line.
 */
#include "document/VLDDocument.h"

#include "document/VLDDocumentZoomCommands.h"

#include "document/DocumentOutputHooks.h"
#include "document/LayerSelectModes.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"

using platform::Ref;

namespace {

constexpr std::string_view kIconSetTemplateName = "iconsetTemplate";

} // namespace

// Gives null when there are no hooks, no template or no icon set layer in it; of several such
// layers the first is taken.
Ref<VLDLayer> VLDDocument::loadTemplateIconSetLayer() {
    DocumentAppHooks* hooks = documentAppHooks();
    const std::optional<platform::PlistValue> drawing =
        hooks ? hooks->templateDrawing(kIconSetTemplateName) : std::nullopt;
    if (!drawing)
        return nullptr;
    for (const Ref<VLDLayer>& layer : pasteData().layersFromDocumentDictionary(*drawing)) {
        if (!layer->isAppIconsetLayer())
            continue;
        layer->setLayerState(VLDLayer::kLayerStateOn);
        layer->setLayerLoaded(true);
        return layer;
    }
    return nullptr;
}

void VLDDocument::loadTemplateIconSet() {
    for (const Ref<VLDLayer>& layer : layers())
        if (layer->isAppIconsetLayer())
            return;
    const Ref<VLDLayer> iconSet = loadTemplateIconSetLayer();
    if (!iconSet)
        return;
    // The template is laid out from the page's corner: it goes onto the first page wherever the canvas
    // margin puts that.
    const platform::Point page = boundsOfPage(0).origin;
    if (page.x != 0 || page.y != 0)
        for (const Ref<VLDGraphic>& graphic : iconSet->layerGraphics()) {
            // A move shifts the bounds it finds cached: they are made first, from where the graphic was.
            graphic->generateAllBounds();
            // With the page's corner at (36, 36), a graphic at (10, 20) goes to (46, 56).
            graphic->moveBy(page);
            graphic->didMoveWithVector(page);
        }
    // The end of the list is the bottom of the drawing, so the layer goes in beneath the others.
    rawInsertLayer(iconSet, layers().size());
    setLayerSelect(kLayerSelectShowOthers);
    DocumentWindow* window = documentWindow();
    if (DocumentExportController* exporter = window ? window->exportController() : nullptr)
        exporter->iconSetAction(iconSet->layerName(), std::nullopt);
    VLDDocumentZoomCommands(*this).zoomToFull();
    if (window) {
        const GraphicController* controller = window->graphicController();
        // A missing controller counts as a drawer that is not open.
        if (!controller || controller->layersDrawerState() != kDrawerStateOpen)
            window->openLayersDrawer();
    }
}
