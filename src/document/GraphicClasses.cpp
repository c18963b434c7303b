/*
 * Registers the graphic classes and shading functions that reading a drawing builds, and installs
 * the hooks through which model, annotation, text and image code reaches the drawing document. The
 * three hook types defined here work alike: each is handed a GraphicDocument, casts it to
 * VLDDocument and answers from that drawing's layers or shared data. A document that is no drawing
 * gets an empty list or null instead. The hook objects hold no state, so one of each serves every
 * drawing.
 */
#include "document/GraphicClasses.h"

#include "annotations/ShownGraphicsHooks.h"
#include "annotations/VLDAutoConnector.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentLoadedTextHooks.h"
#include "effects/VLDBlend.h"
#include "effects/VLDBrush.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "images/SharedPDFDataHooks.h"
#include "images/VLDImage.h"
#include "images/VLDPDFFunction.h"
#include "images/VLDPDFImage.h"
#include "images/pdf/VLDPDFSampledFunction.h"
#include "model/SelectableGraphicsHooks.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"

namespace {

// Walls mate with, and connector ends glue to, the selectable graphics of their drawing, guides left out.
struct DrawingSelectableGraphics : SelectableGraphicsHooks {
    std::vector<platform::Ref<VLDGraphic>> selectableGraphics(const GraphicDocument& document) override {
        const auto* drawing = dynamic_cast<const VLDDocument*>(&document);
        return drawing ? drawing->layerGraphics().graphicsForSelectionCheckIncludeGuides(false)
                       : std::vector<platform::Ref<VLDGraphic>>{};
    }
};

// Only graphics on shown layers write their measures again when a scale changes.
struct DrawingShownGraphics : ShownGraphicsHooks {
    std::vector<platform::Ref<VLDGraphic>> shownGraphics(const GraphicDocument& document) override {
        const auto* drawing = dynamic_cast<const VLDDocument*>(&document);
        return drawing ? drawing->layerGraphics().graphicsForVisibleLayersIncludeGuides(false)
                       : std::vector<platform::Ref<VLDGraphic>>{};
    }
};

// Answers with a pointer to the bytes rather than a copy of them.
struct DrawingSharedPDFData : SharedPDFDataHooks {
    const std::vector<std::uint8_t>* sharedPDFData(const GraphicDocument& document,
                                                   const std::string& tag) override {
        const auto* drawing = dynamic_cast<const VLDDocument*>(&document);
        return drawing ? drawing->sharedData().sharedDataDataWithTag(tag) : nullptr;
    }
};

} // namespace

void registerGraphicClasses() {
    VLDPDFFunction::registerFunctionClasses();
    VLDPDFSampledFunction::registerFunctionClass();
    registerShapeGraphicClasses();
    installPathBrushes();
    VLDArchiveClassRegistry::registerGraphicClassOf<VLDBlend>();
    registerAnnotationGraphicClasses();
    // The hook objects are function statics because installing takes their address: they must
    // outlive this call. A second call installs the same three objects again.
    static DrawingSelectableGraphics selectableGraphics;
    installSelectableGraphicsHooks(&selectableGraphics);
    static DrawingShownGraphics shownGraphics;
    installShownGraphicsHooks(&shownGraphics);
    registerTextGraphicClasses();
    installDocumentLoadedTextHooks();
    registerImageGraphicClasses();
    static DrawingSharedPDFData sharedPDFData;
    installSharedPDFDataHooks(&sharedPDFData);
}
