#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include "exchange/VLDImportReport.h"
#include "exchange/dxf/model/DXFInsertBudget.h"
#include "exchange/dxf/model/DXFLType.h"
#include "exchange/dxf/model/DXFLinePair.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DXFBlocksSection;
class DXFEntities;
class DXFEntity;
class DXFEntityStream;
class DXFHandleRegistry;
class DXFLTypeTable;
class DXFStyleTable;
class DXFTablesSection;
class VLDGraphic;
class DXFGroupObject;
class DXFHeaderSection;
class DXFLType;
class DXFLayer;
class DXFSection;
class VLDLayer;
class VLDScale;
class VLDArrowShape;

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
    // number, a line too long, a value no encoding reads, more lines than a drawing may have, or a file
    // that ends before its "EOF"; a binary DXF file reads as the text it stands for, or gives the error
    // naming the byte where it is cut short. Empty data is
    // an empty drawing. Entities whose coordinates are not numbers or lie beyond any drawing are left
    // out and noted in the import report.
    static platform::Ref<DXFDrawing> drawingWithData(const platform::PlistData& data, std::size_t offset,
                                                     platform::Ref<const platform::ErrorInfo>* error,
                                                     std::int32_t dxfExportRevision,
                                                     std::uint64_t stringEncoding = kDefaultStringEncoding,
                                                     DXFHandleRegistry* registry = nullptr);

    // As drawingWithData followed by releaseReadLinePairs, for a file converted once and never written
    // back (an open): the entity records are read while the file is, each piece of their pairs let go
    // once read, so that the pairs of the entities are never all held. The layers made are the same; the
    // entity records go as their graphics are made, unless dimensions or hatches link graphics through
    // them afterwards.
    static platform::Ref<DXFDrawing> drawingToConvert(const platform::PlistData& data,
                                                      platform::Ref<const platform::ErrorInfo>* error,
                                                      std::uint64_t stringEncoding = kDefaultStringEncoding);

    // Resolves the references of the records, then builds the program layers.
    void crosslinkDXFInformation();
    // For an open, which converts the drawing once and writes nothing back: lets go of the file's pairs
    // where nothing reads them again (the drawing's own list, the entity section's and those of every
    // entity that read all its values when made), so that they are not held beside the graphics the
    // conversion makes. The graphics made afterwards are the same.
    void releaseReadLinePairs();
    // What the import left out, reading and converting: entity kinds it does not read, entities it could
    // not place, inserts past the file's budget, texts cut short.
    const platform::Ref<VLDImportReport>& importReport() const { return report; }
    // The user's named arrow shapes, which dimension styles may name their arrowheads by; taken on the
    // main thread before the reading starts.
    void setNamedArrowShapes(std::vector<platform::Ref<const VLDArrowShape>> shapes);
    // The program layers: those of the DXF layers in reverse order, then "Paper" (a single DXF layer
    // becomes the active "Paper" layer itself). Empty before crosslinkDXFInformation.
    const std::vector<platform::Ref<VLDLayer>>& vldLayers() const { return layers; }
    // The drawing's units ("$INSUNITS") as a unit index of ours; points when the file names none of ours.
    std::int32_t vldUnits() const;
    // The drawing scale of every layer read: the file's units, origin and upward y.
    platform::Ref<VLDScale> vldScale() const;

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

    // Export. The drawing is a release template read for one export, every handle of it registered in
    // that export's registry; these fill it with the document and write it out.
    void setDXFExportRevision(std::int32_t revision) { exportRevision = revision; }
    // The first TABLES section; null when the template has none.
    DXFTablesSection* dxfTables() const;
    // The LAYER table takes the document's layers.
    void exportLayers(const std::vector<platform::Ref<VLDLayer>>& layers, DXFHandleRegistry& registry);
    // The template's entities are dropped.
    void clearEntities();

    // The graphics the text styles or the line types are made from, and the layer whose scale they are
    // measured in. With a master layer only layers of its scale count; without one the first layer (for
    // the line types the first holding a dashed stroke) becomes the master. The limit is tested before
    // each layer, so one layer is always taken whole.
    struct TableGraphics {
        std::vector<platform::Ref<VLDGraphic>> graphics;
        VLDLayer* masterLayer = nullptr;
    };
    static constexpr std::size_t kStyleGraphicsLimit = 10000;
    static constexpr std::size_t kLineTypeGraphicsLimit = 20000;
    static TableGraphics styleGraphics(const std::vector<platform::Ref<VLDLayer>>& layers, VLDLayer* master);
    static TableGraphics lineTypeGraphics(const std::vector<platform::Ref<VLDLayer>>& layers,
                                          VLDLayer* master);
    // The STYLE and LTYPE tables prepared for the layers: "Standard" and "Annotative" take the fonts
    // most used by the texts and annotations, the line types are made from the dash patterns. Null
    // without layers or without the table.
    DXFStyleTable* exportLoadStyleTable(const std::vector<platform::Ref<VLDLayer>>& layers,
                                        VLDLayer* master) const;
    DXFLTypeTable* exportLoadLineTypeTable(const std::vector<platform::Ref<VLDLayer>>& layers,
                                           VLDLayer* master, DXFHandleRegistry& registry) const;
    // Gives the entities the drawing's revision, has them build their pairs and appends them to the
    // ENTITIES section (nothing is written for a template without one).
    void exportEntities(std::vector<platform::Ref<DXFEntity>> entities);
    // The line types made for the export join the LTYPE table's pairs.
    void exportDXFLineTypes();
    // The STYLE table is rewritten from its records, the styles the text output added included.
    void exportDXFStyles();
    // The GROUP objects of the groups written replace the template's, registered in its group
    // dictionary (the first OBJECTS section's; R12 files have none).
    void exportGroups(std::vector<platform::Ref<DXFGroupObject>> groups);
    // The header of the copy states what the file holds: its release, the next free handle, the units of
    // the exported scale (a DXF $INSUNITS code) and the extent of the entities (none for no entity).
    void exportHeaderValues(const DXFHandleRegistry& registry, std::int64_t insunits,
                            const std::optional<platform::Rect>& extent);
    // Every section, then "EOF", as the pieces of the file in order: the records the export wrote stay
    // in the pieces they were written in, handed over rather than joined into a second copy of the file.
    std::vector<DXFBytes> takeExportPieces();

    DXFDrawing();
    ~DXFDrawing() override;

private:
    static platform::Ref<DXFDrawing> readDrawing(const platform::PlistData& data, std::size_t offset,
                                                 platform::Ref<const platform::ErrorInfo>* error,
                                                 std::int32_t dxfExportRevision, std::uint64_t stringEncoding,
                                                 DXFHandleRegistry* registry, DXFEntityStream* stream);
    void cutSections(const DXFEntityStream* stream);
    void buildLayers();
    void crosslinkDimensions(const std::vector<platform::Ref<DXFEntity>>& records);
    void attachDimensions(const std::vector<platform::Ref<DXFEntity>>& records);

    DXFLinePairList pairs;
    std::vector<platform::Ref<DXFSection>> sectionList;
    std::int32_t exportRevision = kExportRevision;
    // The header the conversions use: the file's, or an empty one kept for the drawing's life.
    platform::Ref<DXFHeaderSection> header;
    std::vector<platform::Ref<VLDLayer>> layers;
    std::vector<platform::Ref<const VLDArrowShape>> namedArrowShapes;
    platform::Ref<VLDImportReport> report;
    // What the inserts of the whole file may make; kept so that a second conversion spends no more.
    DXFInsertBudget insertBudget;
    // Read for one conversion: nothing reads the entity records once their graphics are made.
    bool convertedOnce = false;
};
