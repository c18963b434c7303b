#include "document/GraphicClasses.h"

#include "document/VLDDocument.h"
#include "images/VLDImage.h"
#include "images/VLDPDFFunction.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDWallPath.h"
#include "text/VLDTextArea.h"

void registerGraphicClasses() {
    VLDPDFFunction::registerFunctionClasses();
    registerShapeGraphicClasses();
    // Walls mate with the selectable graphics of their drawing, guides left out.
    VLDWallPath::installDocumentGraphics([](const GraphicDocument& document) {
        const auto* drawing = dynamic_cast<const VLDDocument*>(&document);
        return drawing ? drawing->graphicsForSelectionCheckIncludeGuides(false)
                       : std::vector<platform::Ref<VLDGraphic>>{};
    });
    registerTextGraphicClasses();
    registerImageGraphicClasses();
}
