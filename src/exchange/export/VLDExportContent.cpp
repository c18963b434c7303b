#include "exchange/export/VLDExportContent.h"

#include "document/DocumentViewHooks.h"
#include "document/VLDDocument.h"
#include "exchange/export/VLDExport.h"

std::optional<std::vector<platform::Ref<VLDGraphic>>> graphicsForExportContent(std::int32_t code,
                                                                               const VLDDocument& document) {
    switch (code) {
    case VLDExport::kExportSelectedGraphics:
        if (const auto* view = dynamic_cast<const DocumentViewHooks*>(document.graphicView()))
            if (!view->orderedSelectedGraphics().empty())
                return view->orderedSelectedGraphics();
        return document.graphicsForVisibleLayersRespectingHideDimensions();
    case VLDExport::kExportJustGraphics:
    case VLDExport::kExportFullDrawingArea:
        return document.graphicsForVisibleLayersRespectingHideDimensions();
    default:
        return std::nullopt;
    }
}
