// DXF drawings read as imports: text that is no DXF gives the parse error; what reads becomes layers
// whose graphics write their dictionaries.
#include "FuzzTarget.h"

#include "document/VLDLayer.h"
#include "exchange/DXFDrawing.h"

VELONMAR_FUZZ_TARGET(dxf_import) {
    platform::Ref<const platform::ErrorInfo> error;
    const platform::Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(
        platform::PlistData(data.begin(), data.end()), 0, &error, DXFDrawing::kExportRevision);
    fuzz::check(static_cast<bool>(drawing) != static_cast<bool>(error), "a drawing or an error, not both");
    if (!drawing)
        return;
    drawing->crosslinkDXFInformation();
    for (const platform::Ref<VLDLayer>& layer : drawing->vldLayers())
        fuzz::check(layer->propertyListRepresentation().isDictionary(), "every layer writes its dictionary");
}
