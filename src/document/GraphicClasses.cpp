#include "document/GraphicClasses.h"

#include "annotations/VLDAutoConnector.h"
#include "annotations/VLDConnector.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentLoadedTextHooks.h"
#include "effects/VLDBlend.h"
#include "effects/VLDBrush.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "images/VLDImage.h"
#include "images/VLDPDFFunction.h"
#include "images/VLDPDFImage.h"
#include "images/pdf/VLDPDFSampledFunction.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDWallPath.h"
#include "text/VLDTextArea.h"

namespace {

std::vector<platform::Ref<VLDGraphic>> selectableGraphics(const GraphicDocument& document) {
    const auto* drawing = dynamic_cast<const VLDDocument*>(&document);
    return drawing ? drawing->layerGraphics().graphicsForSelectionCheckIncludeGuides(false)
                   : std::vector<platform::Ref<VLDGraphic>>{};
}

std::vector<platform::Ref<VLDGraphic>> shownGraphics(const GraphicDocument& document) {
    const auto* drawing = dynamic_cast<const VLDDocument*>(&document);
    return drawing ? drawing->layerGraphics().graphicsForVisibleLayersIncludeGuides(false)
                   : std::vector<platform::Ref<VLDGraphic>>{};
}

const std::vector<std::uint8_t>* sharedPDFDataOfDrawing(const GraphicDocument& document,
                                                        const std::string& tag) {
    const auto* drawing = dynamic_cast<const VLDDocument*>(&document);
    return drawing ? drawing->sharedData().sharedDataDataWithTag(tag) : nullptr;
}

} // namespace

void registerGraphicClasses() {
    VLDPDFFunction::registerFunctionClasses();
    VLDPDFSampledFunction::registerFunctionClass();
    registerShapeGraphicClasses();
    installPathBrushes();
    VLDArchiveClassRegistry::registerGraphicClassOf<VLDBlend>();
    registerAnnotationGraphicClasses();
    // Walls mate with, and connector ends glue to, the selectable graphics of their drawing, guides
    // left out.
    VLDWallPath::installDocumentGraphics(selectableGraphics);
    VLDConnector::installDocumentGraphics(selectableGraphics);
    // Only graphics on shown layers write their measures again when a scale changes.
    installAutoDimensionVisibleGraphics(shownGraphics);
    registerTextGraphicClasses();
    installDocumentLoadedTextHooks();
    registerImageGraphicClasses();
    installSharedPDFDataLookup(sharedPDFDataOfDrawing);
}
