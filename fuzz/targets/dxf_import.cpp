// DXF drawings read as imports: text that is no DXF gives the parse error; what reads becomes layers
// whose graphics write their dictionaries, and sections that write no more than they tell in advance
// and write the same bytes again once read back.
#include "FuzzTarget.h"

#include "document/VLDLayer.h"
#include "exchange/DXFDrawing.h"
#include "exchange/dxf/model/DXFLinePairReader.h"
#include "exchange/dxf/model/DXFSection.h"

namespace {

DXFBytes writtenSections(const std::vector<platform::Ref<DXFSection>>& sections) {
    DXFBytes bytes;
    std::size_t offset = 0;
    for (const platform::Ref<DXFSection>& section : sections) {
        const std::size_t start = offset;
        const std::uint64_t length = section->exportLength();
        bytes.resize(offset + length);
        section->exportAtOffset(bytes, &offset);
        fuzz::check(offset - start <= length, "a section writes no more than its length tells");
        fuzz::check(bytes.size() == start + length, "a buffer sized from the lengths never grows");
    }
    bytes.resize(offset);
    return bytes;
}

} // namespace

VELONMAR_FUZZ_TARGET(dxf_import) {
    platform::Ref<const platform::ErrorInfo> error;
    const platform::Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(
        platform::PlistData(data.begin(), data.end()), 0, &error, DXFDrawing::kExportRevision);
    fuzz::check(static_cast<bool>(drawing) != static_cast<bool>(error), "a drawing or an error, not both");
    if (!drawing)
        return;
    const DXFBytes written = writtenSections(drawing->sections());
    const DXFLinePairReader::Result reread = DXFLinePairReader::read(written, nullptr);
    fuzz::check(reread.failure == DXFLinePairReader::Failure::none, "written sections read back");
    fuzz::check(writtenSections(DXFDrawing::sectionsWithLinePairs(reread.pairs)) == written,
                "sections read back write the same bytes");
    drawing->crosslinkDXFInformation();
    for (const platform::Ref<VLDLayer>& layer : drawing->vldLayers())
        fuzz::check(layer->propertyListRepresentation().isDictionary(), "every layer writes its dictionary");
}
