// DXF drawings read as imports: text that is no DXF gives the parse error; what reads becomes layers
// whose graphics write their dictionaries, and sections that write no more than they tell in advance
// and write the same bytes again once read back. The records read from the same pairs are cross-linked
// and converted: line types into dash patterns, entities (texts in their styles) into graphics, groups
// nested and gathered. Inserts of the whole file share one budget, whatever the nesting.
#include "FuzzTarget.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDLayer.h"
#include "exchange/DXFDrawing.h"
#include "exchange/VLDImportReport.h"
#include "exchange/dxf/model/DXFEntities.h"
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFGroupObject.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFInsertBudget.h"
#include "exchange/dxf/model/DXFLType.h"
#include "exchange/dxf/model/DXFLTypeTable.h"
#include "exchange/dxf/model/DXFLayer.h"
#include "exchange/dxf/model/DXFLayerTable.h"
#include "exchange/dxf/model/DXFLinePairReader.h"
#include "exchange/dxf/model/DXFObjectSection.h"
#include "exchange/dxf/model/DXFSection.h"
#include "exchange/dxf/model/DXFStyleTable.h"
#include "exchange/dxf/model/DXFTablesSection.h"
#include "exchange/dxf/model/DXFTextEntity.h"
#include "model/VLDGraphic.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <strings.h>
#include <vector>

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

// Groups nested into one another at most this many at a time: each pair of groups is tried.
constexpr std::size_t kNestedGroupsTried = 64;

struct Records {
    std::vector<platform::Ref<DXFLayer>> layers;
    std::vector<platform::Ref<DXFLType>> lineTypes;
    std::vector<platform::Ref<DXFEntity>> entities;
    std::vector<platform::Ref<DXFGroupObject>> groups;
    platform::Ref<DXFStyleTable> styles;
};

Records recordsOf(const DXFDrawing& drawing) {
    Records records;
    for (const platform::Ref<DXFSection>& section : drawing.sections()) {
        if (const auto* tables = dynamic_cast<const DXFTablesSection*>(section.get())) {
            for (const platform::Ref<DXFTable>& table : tables->tables()) {
                if (const auto* layers = dynamic_cast<const DXFLayerTable*>(table.get()))
                    records.layers.insert(records.layers.end(), layers->dxfLayers().begin(),
                                          layers->dxfLayers().end());
                if (auto* styles = dynamic_cast<DXFStyleTable*>(table.get()); styles && !records.styles)
                    records.styles = platform::Ref<DXFStyleTable>::retaining(styles);
                if (const auto* types = dynamic_cast<const DXFLTypeTable*>(table.get()))
                    records.lineTypes.insert(records.lineTypes.end(), types->dxfLineTypes().begin(),
                                             types->dxfLineTypes().end());
            }
        } else if (const auto* objects = dynamic_cast<const DXFObjectSection*>(section.get())) {
            records.groups.insert(records.groups.end(), objects->dxfGroups().begin(),
                                  objects->dxfGroups().end());
        } else if (strcasecmp(section->nameSection().c_str(), "ENTITIES") == 0) {
            const platform::Ref<DXFEntities> list = platform::make<DXFEntities>(section->linePairsSection());
            records.entities = list->dxfEntities();
        }
    }
    return records;
}

void convertRecords(const DXFDrawing& drawing) {
    // The records converted one by one share one budget for their inserts, as an import's do.
    DXFInsertBudget budget;
    const DXFInsertBudget::Scope spending(budget);
    Records records = recordsOf(drawing);
    const platform::Ref<DXFHeaderSection> header = drawing.dxfHeader();
    for (const platform::Ref<DXFLType>& lineType : records.lineTypes) {
        lineType->crosslinkLineTypeWithHeader(*header);
        const platform::Ref<const VLDDashPattern> pattern = lineType->rtnDashPatternLType();
        fuzz::check(pattern->patternDash().size() <= VLDDashPattern::kMaxDashLengths,
                    "dash lists stay bounded");
    }
    for (const platform::Ref<DXFEntity>& entity : records.entities) {
        entity->crosslinkWithLineTypes(records.lineTypes, *header, records.layers);
        if (auto* text = dynamic_cast<DXFTextEntity*>(entity.get()))
            text->crosslinkTextAttributes(*header, records.styles.get());
        if (const platform::Ref<VLDGraphic> graphic = entity->vldGraphicWithZone())
            fuzz::check(graphic->propertyListRepresentation().isDictionary(),
                        "every entity's graphic writes");
    }
    const std::size_t tried = std::min(records.groups.size(), kNestedGroupsTried);
    for (std::size_t i = 0; i < tried; ++i)
        for (std::size_t j = 0; j < tried; ++j)
            records.groups[j]->nestInPotentialParentDXFGroup(*records.groups[i]);
    for (std::size_t i = 0; i < records.entities.size(); ++i) {
        const std::optional<std::uint64_t> handle = records.entities[i]->entityHandle();
        if (!handle)
            continue;
        for (std::size_t g = 0; g < tried; ++g) {
            std::vector<DXFGatheredGraphic> items;
            const std::size_t gathered =
                records.groups[g]->loadNestedGraphics(&items, records.entities, i, *handle, 0);
            fuzz::check(gathered <= records.groups[g]->nGraphicsInDXFGroup(),
                        "a group gathers its members once");
        }
    }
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
    convertRecords(*drawing);
    drawing->crosslinkDXFInformation();
    for (const platform::Ref<VLDLayer>& layer : drawing->vldLayers())
        fuzz::check(layer->propertyListRepresentation().isDictionary(), "every layer writes its dictionary");
    // An open reads the entities while the file is read and lets the pairs go before converting: the
    // layers and what was left out must come out as a drawing keeping them makes them.
    const auto layersOf = [&data](bool streamed) {
        platform::Ref<const platform::ErrorInfo> failure;
        const platform::PlistData text(data.begin(), data.end());
        const platform::Ref<DXFDrawing> read =
            streamed ? DXFDrawing::drawingToConvert(text, &failure)
                     : DXFDrawing::drawingWithData(text, 0, &failure, DXFDrawing::kExportRevision);
        read->crosslinkDXFInformation();
        std::vector<platform::PlistValue> layers;
        for (const platform::Ref<VLDLayer>& layer : read->vldLayers())
            layers.push_back(layer->propertyListRepresentation());
        layers.push_back(platform::PlistValue::string(read->importReport()->summaryText()));
        return layers;
    };
    fuzz::check(layersOf(true) == layersOf(false), "the same layers and report without the pairs");
    const VLDImportReport& report = *drawing->importReport();
    fuzz::check(report.empty() == report.summaryText().empty(), "the report tells what it holds");
}
