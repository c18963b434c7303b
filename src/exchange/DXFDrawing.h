#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include "exchange/dxf/model/DXFLinePair.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DXFHeaderSection;
class DXFSection;
class VLDLayer;

// A drawing read from DXF text: its line pairs, cut into sections, and from them its layer table and the
// LINE, LWPOLYLINE, POLYLINE (with its VERTEX entities), CIRCLE and ARC entities of its ENTITIES section,
// each on its layer with its colour (number or true colour), line type and line weight. DXF's y grows upward; the graphics stand upright on the
// canvas with the drawing's top-left corner at the origin, one drawing unit to a point. Blocks, inserts, text
// and hatches are passed over.
class DXFDrawing : public platform::Object {
public:
    // The export revision the import asks for.
    static constexpr std::int32_t kExportRevision = 98371;
    // Null with the parse error (naming the line) for text that is no DXF: a group code that is no whole
    // number, a line too long, more lines than a drawing may have, or a code line without its value.
    static platform::Ref<DXFDrawing> drawingWithData(const platform::PlistData& data, std::size_t offset,
                                                     platform::Ref<const platform::ErrorInfo>* error,
                                                     std::int32_t dxfExportRevision);

    // Builds each layer's graphics from the entities read.
    void crosslinkDXFInformation();
    // Layers in the order of the layer table, then layers only entities named; empty before
    // crosslinkDXFInformation or when the drawing has none.
    const std::vector<platform::Ref<VLDLayer>>& vldLayers() const { return layers; }
    // The drawing's units ("$INSUNITS") as a unit index of ours; inches when unknown.
    std::int32_t vldUnits() const { return units; }

    // Every pair of the file in order, and the sections cut out of them.
    const DXFLinePairList& linePairs() const { return pairs; }
    const std::vector<platform::Ref<DXFSection>>& sections() const { return sectionList; }
    // The HEADER section; an empty header (no release, no units) when the file has none.
    platform::Ref<DXFHeaderSection> dxfHeader() const;
    // The revision asked for, or the one of the file's release when it has a HEADER section.
    std::int32_t dxfExportRevision() const { return exportRevision; }

    // The sections of a file's pairs, each of the class its name picks (any case); a section without
    // "ENDSEC" takes the remaining pairs.
    static std::vector<platform::Ref<DXFSection>> sectionsWithLinePairs(const DXFLinePairList& pairs);

    struct Entity;
    struct LayerEntry {
        std::string name;
        std::int32_t color = 7;
        bool off = false;
        std::string lineType = "CONTINUOUS";
    };
    DXFDrawing();
    ~DXFDrawing() override;

private:
    friend struct DXFReader;
    void cutSections();

    DXFLinePairList pairs;
    std::vector<platform::Ref<DXFSection>> sectionList;
    // Where each section's own pairs start in pairs, for the line numbers of errors.
    std::vector<std::size_t> sectionStarts;
    std::int32_t exportRevision = kExportRevision;
    std::vector<LayerEntry> table;
    std::vector<Entity> entities;
    std::vector<platform::Ref<VLDLayer>> layers;
    std::int32_t units;
};
