#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class VLDLayer;

// A drawing read from DXF text: its layer table and the LINE, LWPOLYLINE, POLYLINE (with its VERTEX
// entities), CIRCLE and ARC entities of its ENTITIES section, each on its layer with its colour and line
// weight. DXF's y grows upward; the graphics stand upright on the canvas with the drawing's top-left
// corner at the origin, one drawing unit to a point. Blocks, inserts, text and hatches are passed over.
class DXFDrawing : public platform::Object {
public:
    // The export revision the import asks for.
    static constexpr std::int32_t kExportRevision = 98371;
    // Group codes and values past this many lines are not read: a drawing that large is refused.
    static constexpr std::size_t kMaxLines = std::size_t(64) << 20;

    // Null with the parse error (naming the line) for text that is no DXF.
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

    struct Entity;
    struct LayerEntry {
        std::string name;
        std::int32_t color = 7;
        bool off = false;
    };
    DXFDrawing();
    ~DXFDrawing() override;

private:
    friend struct DXFReader;
    std::vector<LayerEntry> table;
    std::vector<Entity> entities;
    std::vector<platform::Ref<VLDLayer>> layers;
    std::int32_t units;
};
