#include "document/GraphicClasses.h"

#include "images/VLDImage.h"
#include "images/VLDPDFFunction.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"

void registerGraphicClasses() {
    VLDPDFFunction::registerFunctionClasses();
    registerShapeGraphicClasses();
    registerTextGraphicClasses();
    registerImageGraphicClasses();
}
