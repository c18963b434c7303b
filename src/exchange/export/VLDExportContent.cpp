#include "exchange/export/VLDExportContent.h"

#include "document/DocumentViewHooks.h"
#include "document/VLDDocument.h"
#include "exchange/export/VLDExport.h"
#include "text/VLDLoadedText.h"

namespace {

std::optional<std::vector<platform::Ref<VLDGraphic>>> chosenGraphics(std::int32_t code,
                                                                     const VLDDocument& document) {
    switch (code) {
    case VLDExport::kExportSelectedGraphics:
        if (const auto* view = dynamic_cast<const DocumentViewHooks*>(document.graphicView()))
            if (!view->orderedSelectedGraphics().empty())
                return view->orderedSelectedGraphics();
        return document.layerGraphics().graphicsForVisibleLayersRespectingHideDimensions();
    case VLDExport::kExportJustGraphics:
    case VLDExport::kExportFullDrawingArea:
        return document.layerGraphics().graphicsForVisibleLayersRespectingHideDimensions();
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<std::vector<platform::Ref<VLDGraphic>>> graphicsForExportContent(std::int32_t code,
                                                                               const VLDDocument& document) {
    std::optional<std::vector<platform::Ref<VLDGraphic>>> graphics = chosenGraphics(code, document);
    // An export shows the stamps' text as the drawing view does.
    if (graphics)
        VLDLoadedText::reloadLoadedTexts(*graphics);
    return graphics;
}
