#include "exchange/DXFDrawing.h"

#include "attributes/VLDArrowShape.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFBinaryText.h"
#include "exchange/dxf/model/DXFBlock.h"
#include "exchange/dxf/model/DXFBlocksSection.h"
#include "exchange/dxf/model/DXFClassesSection.h"
#include "exchange/dxf/model/DXFDimAssocObject.h"
#include "exchange/dxf/model/DXFDimStyleTable.h"
#include "exchange/dxf/model/DXFDimensionEntity.h"
#include "exchange/dxf/model/DXFEntities.h"
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFEntityHandleIndex.h"
#include "exchange/dxf/model/DXFEntityStream.h"
#include "exchange/dxf/model/DXFFontConversions.h"
#include "exchange/dxf/model/DXFGroupObject.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFHatchEntity.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFInsertEntity.h"
#include "exchange/dxf/model/DXFLType.h"
#include "exchange/dxf/model/DXFLTypeTable.h"
#include "exchange/dxf/model/DXFLayer.h"
#include "exchange/dxf/model/DXFLayerIndex.h"
#include "exchange/dxf/model/DXFLayerTable.h"
#include "exchange/dxf/model/DXFLinePairReader.h"
#include "exchange/dxf/model/DXFObjectSection.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"
#include "exchange/dxf/model/DXFStyleTable.h"
#include "exchange/dxf/model/DXFSymbolTable.h"
#include "exchange/dxf/model/DXFTablesSection.h"
#include "exchange/dxf/model/DXFTextDecoder.h"
#include "exchange/dxf/model/DXFTextEntity.h"
#include "exchange/dxf/model/DXFTextMeasures.h"
#include "exchange/dxf/model/VLDLayerDXF.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"

#include "platform/Operation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <strings.h>
#include <unordered_map>
#include <unordered_set>

using platform::Ref;

namespace {

// Of an import's progress, the share that reading the file's pairs takes.
constexpr double kPairsShareOfImport = 0.6;

Ref<const platform::ErrorInfo> readError(const DXFLinePairReader::Result& read) {
    std::string location = "line " + std::to_string(std::max<std::size_t>(read.line, 1));
    if (read.failure == DXFLinePairReader::Failure::tooLong)
        location += " too long";
    else if (read.failure == DXFLinePairReader::Failure::tooManyLines)
        location += ": too many lines";
    else if (read.failure == DXFLinePairReader::Failure::undecodable)
        location += ": text in no known encoding";
    return dxfParseError(location);
}

Ref<DXFSection> sectionForName(const std::string& name, const DXFLinePairList& pairs, std::size_t* mark) {
    if (strcasecmp(name.c_str(), "HEADER") == 0)
        return platform::make<DXFHeaderSection>(pairs, mark);
    if (strcasecmp(name.c_str(), "CLASSES") == 0)
        return platform::make<DXFClassesSection>(pairs, mark);
    if (strcasecmp(name.c_str(), "TABLES") == 0)
        return platform::make<DXFTablesSection>(pairs, mark);
    if (strcasecmp(name.c_str(), "OBJECTS") == 0)
        return platform::make<DXFObjectSection>(pairs, mark);
    if (strcasecmp(name.c_str(), "BLOCKS") == 0) {
        Ref<DXFSection> blocks = platform::make<DXFBlocksSection>(pairs, mark);
        blocks->setNameSection(name);
        return blocks;
    }
    if (strcasecmp(name.c_str(), "ENTITIES") == 0) {
        Ref<DXFSection> entities = platform::make<DXFEntities>(pairs, mark);
        entities->setNameSection(name);
        return entities;
    }
    Ref<DXFSection> section = platform::make<DXFSection>(pairs, mark);
    section->setNameSection(name);
    return section;
}

// The section the stream read takes the place of the first ENTITIES section, which kept only its end pair,
// and what it left out is noted where that section stands in the file.
bool takeStreamedSection(const DXFEntityStream& stream, std::vector<Ref<DXFSection>>* sections) {
    if (!stream.section() || !dynamic_cast<const DXFEntities*>(sections->back().get()))
        return false;
    sections->back() = stream.section();
    for (const VLDImportReport::Entry& entry : stream.leftOut().leftOut())
        VLDImportReport::leaveOutInCurrent(entry.kind, entry.count);
    return true;
}

// Cuts pairs into sections; the first ENTITIES section is the stream's when one read it.
std::vector<Ref<DXFSection>> cutIntoSections(const DXFLinePairList& pairs, const DXFEntityStream* stream) {
    std::vector<Ref<DXFSection>> sections;
    std::size_t mark = 0;
    // A section pair and its name are a section even with nothing after them, so that such a section,
    // written and read again, is still there.
    while (mark + 1 < pairs.size()) {
        while (mark + 1 < pairs.size() && !dynamic_cast<const DXFSectionLinePair*>(pairs[mark].get()))
            ++mark;
        if (mark + 1 >= pairs.size())
            break;
        sections.push_back(sectionForName(pairs[mark + 1]->stringLinePair(), pairs, &mark));
        if (stream && takeStreamedSection(*stream, &sections))
            stream = nullptr;
    }
    return sections;
}

Ref<const platform::ErrorInfo> truncatedError(const DXFLinePairReader::Result& read) {
    const std::size_t lastLine =
        std::max<std::size_t>(read.endedInsidePair ? read.line : 2 * read.pairsRead, 1);
    return dxfParseError("line " + std::to_string(lastLine) + ": the file ends before its EOF");
}

// A layer record of that name with the defaults of a record read without values.
Ref<DXFLayer> namedLayer(std::string name) {
    const DXFLinePairList record{platform::make<DXFFileSeparatorLinePair>(0, "LAYER")};
    std::size_t mark = 0;
    const Ref<DXFLayer> layer = platform::make<DXFLayer>(record, &mark);
    layer->setNameDXFLayer(std::move(name));
    return layer;
}

// The entities each layer converts, in file order, in one pass: those named by it exactly, and every
// insert whose block has entities there, which gives the layer its part.
std::unordered_map<std::string, std::vector<Ref<DXFEntity>>>
entitiesByLayer(const std::vector<Ref<DXFEntity>>& records, const std::vector<Ref<DXFLayer>>& layerList) {
    std::unordered_map<std::string, std::vector<Ref<DXFEntity>>> lists;
    for (const Ref<DXFLayer>& layer : layerList)
        if (layer->nameDXFLayer() && !layer->nameDXFLayer()->empty())
            lists[*layer->nameDXFLayer()];
    const auto file = [&lists](const std::string& name, const Ref<DXFEntity>& entity) {
        const auto found = lists.find(name);
        if (found != lists.end())
            found->second.push_back(entity);
    };
    for (const Ref<DXFEntity>& entity : records) {
        if (const auto* insert = entity->insertEntity()) {
            std::vector<std::string> used;
            insert->dxfLayers(&used);
            for (const std::string& name : used)
                file(name, entity);
            continue;
        }
        file(dxfEntityLayerName(*entity), entity);
    }
    return lists;
}

const DXFStyleTable* styleTableOf(const std::vector<Ref<DXFSection>>& sections) {
    for (const Ref<DXFSection>& section : sections)
        if (const auto* tables = dynamic_cast<const DXFTablesSection*>(section.get()))
            if (const DXFStyleTable* styles = tables->dxfStyleTable())
                return styles;
    return nullptr;
}

// The last association naming each dimension by its handle, as a dimension walking them all would take.
std::unordered_map<std::uint64_t, Ref<DXFDimAssocObject>>
lastAssociationNaming(const std::vector<Ref<DXFDimAssocObject>>& associations) {
    std::unordered_map<std::uint64_t, Ref<DXFDimAssocObject>> naming;
    for (const Ref<DXFDimAssocObject>& association : associations) {
        const DXFHandleLinePair* handle = association->handleForDXFObject();
        if (handle && handle->handleValid() && association->handleDim())
            naming[*association->handleDim()] = association;
    }
    return naming;
}

// The entities an association's targets name, the first target first; a dimension takes its second target
// only with a first.
std::vector<Ref<DXFEntity>> entitiesNamed(const DXFDimAssocObject& association,
                                          const DXFEntityHandleIndex& byHandle) {
    std::vector<Ref<DXFEntity>> named;
    if (!association.handleAssociatedTargetA())
        return named;
    for (const std::optional<std::uint64_t>& target :
         {association.handleAssociatedTargetA(), association.handleAssociatedTargetB()}) {
        if (!target || *target > UINT32_MAX)
            continue;
        if (DXFEntity* found = byHandle.entityWithHandle(static_cast<std::uint32_t>(*target)))
            named.push_back(Ref<DXFEntity>::retaining(found));
    }
    return named;
}

// Dimensions glue to what they measure and associative hatches hand their fills over through the records
// once every graphic is on its layer.
bool recordsLinkedAfterLayers(const std::vector<Ref<DXFEntity>>& records) {
    return std::any_of(records.begin(), records.end(), [](const Ref<DXFEntity>& entity) {
        return entity->dimensionEntity() || entity->hatchEntity();
    });
}

// Texts take their fonts from their styles once their colours and positions are known.
void crosslinkTexts(const std::vector<Ref<DXFEntity>>& entities, const DXFHeaderSection& header,
                    const DXFStyleTable* styles) {
    for (const Ref<DXFEntity>& entity : entities)
        if (auto* text = entity->textEntity())
            text->crosslinkTextAttributes(header, styles);
}

// The drawing's own texts on the layers the conversion builds take their text step as each is converted,
// so that a text is measured and laid out while the shaper still holds it. Not while font conversions are
// recorded, whose order is the order the texts are measured in; every other text takes it now.
void crosslinkOrDeferTexts(const std::vector<Ref<DXFEntity>>& records, const DXFHeaderSection& header,
                           const DXFStyleTable* styles, const std::vector<Ref<DXFLayer>>& layerList) {
    if (DXFFontConversions::current()) {
        crosslinkTexts(records, header, styles);
        return;
    }
    std::unordered_set<std::string> converted;
    for (const Ref<DXFLayer>& layer : layerList)
        if (layer->nameDXFLayer() && !layer->nameDXFLayer()->empty())
            converted.insert(*layer->nameDXFLayer());
    for (const Ref<DXFEntity>& entity : records)
        if (auto* text = entity->textEntity()) {
            if (converted.count(dxfEntityLayerName(*entity)) != 0)
                text->deferTextAttributes(header, styles);
            else
                text->crosslinkTextAttributes(header, styles);
        }
}

} // namespace

DXFDrawing::DXFDrawing()
    : header(platform::make<DXFHeaderSection>()), report(platform::make<VLDImportReport>()) {}
DXFDrawing::~DXFDrawing() = default;

std::vector<Ref<DXFSection>> DXFDrawing::sectionsWithLinePairs(const DXFLinePairList& pairs) {
    return cutIntoSections(pairs, nullptr);
}

Ref<DXFHeaderSection> DXFDrawing::dxfHeader() const {
    return header;
}

std::int32_t DXFDrawing::vldUnits() const {
    const Ref<VLDUnits> units = header->vldUnits();
    // A file without units measures in drawing units, which the reader takes one point each.
    return units ? units->units() : VLDUnits::kPoints;
}

Ref<VLDScale> DXFDrawing::vldScale() const {
    const Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    scale->setUnits(platform::make<VLDUnits>(vldUnits()));
    scale->setScaleScale(1);
    // The file's own origin and upward y: the rulers read the file's coordinates and the export writes
    // them back where they were.
    scale->setOrigin(header->vldPointWithDXFX(0, 0));
    scale->setPlusToRight(true);
    scale->setPlusDown(false);
    return scale;
}

void DXFDrawing::cutSections(const DXFEntityStream* stream) {
    // The records are made here: those the reader leaves out go into the drawing's report.
    const VLDImportReport::Scope reporting(*report);
    sectionList = cutIntoSections(pairs, stream);
    for (const Ref<DXFSection>& section : sectionList)
        if (auto* fileHeader = dynamic_cast<DXFHeaderSection*>(section.get())) {
            header = Ref<DXFHeaderSection>::retaining(fileHeader);
            exportRevision = fileHeader->dxfRevision();
            break;
        }
}

Ref<DXFDrawing> DXFDrawing::drawingWithData(const platform::PlistData& data, std::size_t offset,
                                            Ref<const platform::ErrorInfo>* error,
                                            std::int32_t dxfExportRevision, std::uint64_t stringEncoding,
                                            DXFHandleRegistry* registry) {
    return readDrawing(data, offset, error, dxfExportRevision, stringEncoding, registry, nullptr);
}

Ref<DXFDrawing> DXFDrawing::drawingToConvert(const platform::PlistData& data,
                                             Ref<const platform::ErrorInfo>* error,
                                             std::uint64_t stringEncoding) {
    DXFEntityStream stream;
    const Ref<DXFDrawing> drawing =
        readDrawing(data, 0, error, kExportRevision, stringEncoding, nullptr, &stream);
    if (drawing) {
        drawing->releaseReadLinePairs();
        drawing->convertedOnce = true;
    }
    return drawing;
}

Ref<DXFDrawing> DXFDrawing::readDrawing(const platform::PlistData& data, std::size_t offset,
                                        Ref<const platform::ErrorInfo>* error, std::int32_t dxfExportRevision,
                                        std::uint64_t stringEncoding, DXFHandleRegistry* registry,
                                        DXFEntityStream* stream) {
    std::span<const std::uint8_t> bytes = std::span(data).subspan(std::min(offset, data.size()));
    // A binary file is read as the text it stands for.
    std::string binaryText;
    if (DXFBinaryText::isBinary(bytes)) {
        std::size_t failedAt = 0;
        std::optional<std::string> text = DXFBinaryText::textOf(bytes, &failedAt);
        if (!text) {
            if (error)
                *error = dxfBinaryCutError(failedAt);
            return nullptr;
        }
        binaryText = std::move(*text);
        bytes = std::span(reinterpret_cast<const std::uint8_t*>(binaryText.data()), binaryText.size());
    }
    DXFTextDecoder decoder(stringEncoding);
    DXFLinePairReader::PairSink sink;
    std::size_t bytesRead = 0;
    std::size_t pairsRead = 0;
    if (stream)
        sink = [stream, &bytesRead, &pairsRead, total = bytes.size()](Ref<DXFLinePair>& pair) {
            // The pairs come in file order: an import tells how far its read is (its records' conversion
            // afterwards takes the rest of its share).
            bytesRead += pair->lengthLinePair();
            if (++pairsRead % platform::Operation::kItemsPerProgressReport == 0)
                platform::Operation::reportProgress(
                    static_cast<std::size_t>(static_cast<double>(bytesRead) * kPairsShareOfImport), total);
            return stream->takePair(pair);
        };
    DXFLinePairReader::Result read = DXFLinePairReader::read(bytes, registry, &decoder, sink);
    const auto refuse = [error](Ref<const platform::ErrorInfo> failure) -> Ref<DXFDrawing> {
        if (error)
            *error = std::move(failure);
        return nullptr;
    };
    if (read.failure != DXFLinePairReader::Failure::none)
        return refuse(readError(read));
    const Ref<DXFDrawing> drawing = platform::make<DXFDrawing>();
    drawing->exportRevision = dxfExportRevision;
    if (bytes.empty())
        return drawing;
    // A file cut short would otherwise read as a drawing with its end silently missing.
    if (!read.sawEndOfFile)
        return refuse(truncatedError(read));
    drawing->pairs = std::move(read.pairs);
    drawing->insertBudget = DXFInsertBudget(bytes.size());
    // The list grew by doubling; it is kept for the drawing's life, beside everything made from it.
    drawing->pairs.shrink_to_fit();
    drawing->cutSections(stream);
    return drawing;
}

void DXFDrawing::releaseReadLinePairs() {
    DXFLinePairList().swap(pairs);
    DXFEntities* entities = dxfEntities();
    if (!entities)
        return;
    entities->releaseLinePairsSection();
    for (const Ref<DXFEntity>& entity : entities->dxfEntities())
        if (entity->readsAllPairsWhenMade())
            entity->releaseLinePairs();
}

DXFEntities* DXFDrawing::dxfEntities() const {
    for (const Ref<DXFSection>& section : sectionList)
        if (auto* entities = dynamic_cast<DXFEntities*>(section.get()))
            return entities;
    return nullptr;
}

std::vector<Ref<DXFLType>> DXFDrawing::dxfLineTypes() const {
    for (const Ref<DXFSection>& section : sectionList)
        if (const auto* tables = dynamic_cast<const DXFTablesSection*>(section.get()))
            if (const DXFLTypeTable* lineTypes = tables->dxfLineTypeTable())
                return lineTypes->dxfLineTypes();
    return {};
}

std::vector<Ref<DXFGroupObject>> DXFDrawing::dxfGroups() const {
    for (const Ref<DXFSection>& section : sectionList)
        if (const auto* objects = dynamic_cast<const DXFObjectSection*>(section.get()))
            return objects->dxfGroups();
    return {};
}

std::vector<Ref<DXFLayer>> DXFDrawing::dxfLayers() const {
    std::vector<Ref<DXFLayer>> list;
    for (const Ref<DXFSection>& section : sectionList) {
        const auto* tables = dynamic_cast<const DXFTablesSection*>(section.get());
        if (!tables)
            continue;
        for (const Ref<DXFTable>& table : tables->tables())
            if (const auto* layerTable = dynamic_cast<const DXFLayerTable*>(table.get()))
                for (const Ref<DXFLayer>& layer : layerTable->dxfLayers())
                    if (layer->nameDXFLayer())
                        list.push_back(layer);
        if (!list.empty())
            break;
    }
    // A name the table repeats is one layer: two program layers of it would each show its entities.
    std::unordered_set<std::string> names;
    std::erase_if(list,
                  [&](const Ref<DXFLayer>& layer) { return !names.insert(*layer->nameDXFLayer()).second; });
    const auto add = [&](std::string name) {
        if (names.insert(name).second)
            list.push_back(namedLayer(std::move(name)));
    };
    if (const DXFEntities* entities = dxfEntities()) {
        for (const Ref<DXFEntity>& entity : entities->dxfEntities()) {
            if (const auto* insert = entity->insertEntity()) {
                std::vector<std::string> used;
                insert->dxfLayers(&used);
                for (std::string& name : used)
                    add(std::move(name));
                continue;
            }
            if (!entity->entityType() && !entity->entityLayerName())
                continue;
            add(dxfEntityLayerName(*entity));
        }
    }
    return list;
}

DXFBlocksSection* DXFDrawing::dxfBlocks() const {
    for (const Ref<DXFSection>& section : sectionList)
        if (auto* blocks = dynamic_cast<DXFBlocksSection*>(section.get()))
            return blocks;
    return nullptr;
}

void DXFDrawing::crosslinkDXFInformation() {
    // What the conversion leaves out goes into the drawing's report; its inserts spend the file's budget.
    const VLDImportReport::Scope reporting(*report);
    const DXFInsertBudget::Scope spending(insertBudget);
    // The texts the drawing repeats are measured once for the whole conversion.
    const DXFTextMeasures measuring;
    const DXFEntities* entities = dxfEntities();
    const std::vector<Ref<DXFEntity>> none;
    const std::vector<Ref<DXFEntity>>& records = entities ? entities->dxfEntities() : none;
    // Every insert, at the top or in a block, finds its block first: extents measure through them.
    const DXFBlocksSection* blocks = dxfBlocks();
    const auto link = [blocks](const std::vector<Ref<DXFEntity>>& list) {
        for (const Ref<DXFEntity>& entity : list)
            if (auto* insert = entity->insertEntity())
                insert->crosslinkInsertWithBlocks(blocks);
            else if (auto* dimension = entity->dimensionEntity())
                dimension->crosslinkInsertWithBlocks(blocks);
    };
    link(records);
    if (blocks)
        for (const Ref<DXFBlock>& block : blocks->blocksBlockSection())
            link(block->blockEntities());
    std::vector<platform::Rect> bounds;
    bounds.reserve(records.size());
    for (const Ref<DXFEntity>& entity : records)
        bounds.push_back(entity->extentSeenFromAbove());
    header->crosslinkHeaderWithEntityBounds(bounds);
    const std::vector<Ref<DXFLType>> lineTypes = dxfLineTypes();
    for (const Ref<DXFLType>& lineType : lineTypes)
        lineType->crosslinkLineTypeWithHeader(*header);
    const std::vector<Ref<DXFLayer>> layerList = dxfLayers();
    const DXFStyleTable* styles = styleTableOf(sectionList);
    if (blocks)
        for (const Ref<DXFBlock>& block : blocks->blocksBlockSection()) {
            block->crosslinkWithLineTypes(lineTypes, *header, layerList);
            crosslinkTexts(block->blockEntities(), *header, styles);
        }
    const DXFLayerIndex index(layerList);
    for (const Ref<DXFEntity>& entity : records)
        entity->crosslinkWithLineTypes(lineTypes, *header, index.layersFor(*entity));
    crosslinkOrDeferTexts(records, *header, styles, layerList);
    crosslinkDimensions(records);
    // Every deferred text takes its step here, as its layer converts it.
    buildLayers();
    attachDimensions(records);
    // Associative hatches hand their fills to their outlines once every graphic is on its layer.
    DXFHatchEntity::establishAssociationsOfEntities(records);
}

void DXFDrawing::buildLayers() {
    layers.clear();
    DXFEntities* entities = dxfEntities();
    const std::vector<Ref<DXFEntity>> none;
    const std::vector<Ref<DXFEntity>>& records = entities ? entities->dxfEntities() : none;
    std::vector<Ref<DXFGroupObject>> groups = dxfGroups();
    const std::vector<Ref<DXFLayer>> layerList = dxfLayers();
    auto lists = entitiesByLayer(records, layerList);
    // A drawing converted once needs its records no longer than their graphics take to make, unless a
    // step after the layers links graphics through them; the layers' lists then hold them alone.
    if (entities && convertedOnce && !recordsLinkedAfterLayers(records))
        entities->clearEntities();
    bool paperNamed = false;
    for (const Ref<DXFLayer>& dxfLayer : layerList) {
        const std::string name = dxfLayer->nameDXFLayer().value_or(std::string());
        if (name.empty())
            continue;
        paperNamed = paperNamed || name == VLDLayer::kPaperLayerName;
        layers.insert(layers.begin(), layerWithDXFLayer(*dxfLayer, std::move(lists.at(name)), &groups));
    }
    if (layerList.size() == 1 && layers.size() == 1) {
        layers.front()->setLayerState(VLDLayer::kLayerStateActive);
        layers.front()->setLayerName(std::string(VLDLayer::kPaperLayerName));
    } else if (!paperNamed) {
        layers.push_back(VLDLayer::paperLayer());
    }
    for (const Ref<VLDLayer>& layer : layers)
        layer->setVLDScale(vldScale());
}

void DXFDrawing::setNamedArrowShapes(std::vector<Ref<const VLDArrowShape>> shapes) {
    namedArrowShapes = std::move(shapes);
}

void DXFDrawing::crosslinkDimensions(const std::vector<Ref<DXFEntity>>& records) {
    const DXFTablesSection* tables = dxfTables();
    const DXFDimStyleTable* dimStyles = tables ? tables->dxfDimStyleTable() : nullptr;
    const DXFSymbolTable* symbols = tables ? tables->dxfSymbolTable() : nullptr;
    const DXFStyleTable* styles = styleTableOf(sectionList);
    for (const Ref<DXFEntity>& entity : records)
        if (auto* dimension = entity->dimensionEntity())
            dimension->crosslinkDimension(*header, dimStyles, symbols, styles, namedArrowShapes);
}

// Dimensions glue to what they measure once every graphic is on its layer. Each finds the association
// naming it and the entities it names through indexes made once, rather than each walking every
// association and every entity, which costs dimensions × entities.
void DXFDrawing::attachDimensions(const std::vector<Ref<DXFEntity>>& records) {
    const DXFObjectSection* objects = nullptr;
    for (const Ref<DXFSection>& section : sectionList)
        if ((objects = dynamic_cast<const DXFObjectSection*>(section.get())))
            break;
    if (!objects)
        return;
    const auto naming = lastAssociationNaming(objects->dimensionAssociations());
    std::optional<DXFEntityHandleIndex> byHandle;
    for (const Ref<DXFEntity>& entity : records) {
        auto* dimension = entity->dimensionEntity();
        const std::optional<std::uint64_t> own = dimension ? dimension->entityHandle() : std::nullopt;
        const auto found = own ? naming.find(*own) : naming.end();
        if (found == naming.end() || !dimension->hasAssociation({found->second}))
            continue;
        if (!byHandle)
            byHandle.emplace(records);
        dimension->establishAssociationsWithEntities(entitiesNamed(*found->second, *byHandle));
    }
}
