// A path handed over through the pasteboard by another window or the brushes panel (a record of the
// archived path, its line colour and a graphic style): what reads becomes a path graphic that measures and
// stores itself, and its stored form reads back as a graphic of the same class.
#include "FuzzDrawing.h"

#include "canvas/pasteboard/CanvasPasteboardHooks.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"

VELONMAR_FUZZ_TARGET(bezier_path_pasteboard) {
    fuzz::prepareGraphicReads();
    const platform::Ref<VLDBezier> graphic =
        bezierFromPathPasteboardData(std::vector<std::uint8_t>(data.begin(), data.end()));
    if (!graphic)
        return;
    graphic->generateAllBounds();
    const platform::PlistValue stored = graphic->propertyListRepresentation();
    const platform::Ref<VLDGraphic> back = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
    fuzz::check(back && back->className() == graphic->className(), "a pasted path stores and reads back");
}
