#include "document/VLDDocument.h"

#include "document/DocumentOutputHooks.h"
#include "document/LayerSelectModes.h"
#include "document/VLDLayer.h"

using platform::Ref;

namespace {

constexpr std::string_view kIconSetTemplateName = "iconsetTemplate";

} // namespace

Ref<VLDLayer> VLDDocument::loadTemplateIconSetLayer() {
    DocumentAppHooks* hooks = documentAppHooks();
    const std::optional<platform::PlistValue> drawing =
        hooks ? hooks->templateDrawing(kIconSetTemplateName) : std::nullopt;
    if (!drawing)
        return nullptr;
    for (const Ref<VLDLayer>& layer : layersFromDocumentDictionary(*drawing)) {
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
    rawInsertLayer(iconSet, layers().size());
    setLayerSelect(kLayerSelectShowOthers);
    DocumentWindow* window = documentWindow();
    if (DocumentExportController* exporter = window ? window->exportController() : nullptr)
        exporter->iconSetAction(iconSet->layerName(), std::nullopt);
    zoomToFull();
    if (window) {
        const GraphicController* controller = window->graphicController();
        if (!controller || controller->layersDrawerState() != kDrawerStateOpen)
            window->openLayersDrawer();
    }
}
