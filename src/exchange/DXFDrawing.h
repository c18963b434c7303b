#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include "exchange/dxf/model/DXFLType.h"
#include "exchange/dxf/model/DXFLinePair.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DXFBlocksSection;
class DXFEntities;
class DXFGroupObject;
class DXFHeaderSection;
class DXFLType;
class DXFLayer;
class DXFSection;
class VLDLayer;

// A drawing read from DXF text: its line pairs, cut into sections of records (header, tables, blocks,
// entities, objects). Cross-linking resolves the records' references and converts the entities into
// program graphics, one program layer per DXF layer, with the DXF groups rebuilt as program groups.
// DXF's y grows upward; the graphics stand upright with the drawing's top-left corner at the origin.
class DXFDrawing : public platform::Object {
public:
    // The export revision the import asks for.
    static constexpr std::int32_t kExportRevision = 98371;
    // The text encoding values are read in when the caller names none: ASCII.
    static constexpr std::uint64_t kDefaultStringEncoding = 1;

    // Null with the parse error (naming the line) for text that is no DXF: a group code that is no whole
    // number, a line too long, a value no encoding reads, more lines than a drawing may have, a file
    // that ends before its "EOF", or coordinates that are not finite or lie beyond any drawing. Empty
    // data is an empty drawing.
    static platform::Ref<DXFDrawing> drawingWithData(const platform::PlistData& data, std::size_t offset,
                                                     platform::Ref<const platform::ErrorInfo>* error,
                                                     std::int32_t dxfExportRevision,
                                                     std::uint64_t stringEncoding = kDefaultStringEncoding);

    // Resolves the references of the records, then builds the program layers.
    void crosslinkDXFInformation();
    // The program layers: those of the DXF layers in reverse order, then "Paper" (a single DXF layer
    // becomes the active "Paper" layer itself). Empty before crosslinkDXFInformation.
    const std::vector<platform::Ref<VLDLayer>>& vldLayers() const { return layers; }
    // The drawing's units ("$INSUNITS") as a unit index of ours; inches when unknown.
    std::int32_t vldUnits() const;

    // Every pair of the file in order, and the sections cut out of them.
    const DXFLinePairList& linePairs() const { return pairs; }
    const std::vector<platform::Ref<DXFSection>>& sections() const { return sectionList; }
    // The HEADER section; an empty header (no release, no units) when the file has none.
    platform::Ref<DXFHeaderSection> dxfHeader() const;
    // The revision asked for, or the one of the file's release when it has a HEADER section.
    std::int32_t dxfExportRevision() const { return exportRevision; }

    // The records of the sections: the entity list, the LAYER and LTYPE tables' records and the GROUP
    // objects (empty when the file has none).
    DXFEntities* dxfEntities() const;
    DXFBlocksSection* dxfBlocks() const;
    std::vector<platform::Ref<DXFLType>> dxfLineTypes() const;
    std::vector<platform::Ref<DXFGroupObject>> dxfGroups() const;
    // The table's layers, then one for each layer name (case counting) that only entities use.
    std::vector<platform::Ref<DXFLayer>> dxfLayers() const;

    // The sections of a file's pairs, each of the class its name picks (any case); a section without
    // "ENDSEC" takes the remaining pairs.
    static std::vector<platform::Ref<DXFSection>> sectionsWithLinePairs(const DXFLinePairList& pairs);

    DXFDrawing();
    ~DXFDrawing() override;

private:
    void cutSections();
    // The first entity coordinate that is not finite or lies beyond any drawing: its line, or 0.
    std::size_t lineOfUnusableCoordinate() const;
    void buildLayers();

    DXFLinePairList pairs;
    std::vector<platform::Ref<DXFSection>> sectionList;
    // Where each section's own pairs start in pairs, for the line numbers of errors.
    std::vector<std::size_t> sectionStarts;
    std::int32_t exportRevision = kExportRevision;
    // The header the conversions use: the file's, or an empty one kept for the drawing's life.
    platform::Ref<DXFHeaderSection> header;
    std::vector<platform::Ref<VLDLayer>> layers;
};
