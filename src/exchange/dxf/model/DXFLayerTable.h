#pragma once

#include "exchange/dxf/model/DXFTable.h"

#include <vector>

class DXFHandleRegistry;
class DXFLayer;
class VLDLayer;

// The table of layers (LAYER), read into its records. The first record holds the table's own header
// pairs and has no name; every "LAYER" record follows it.
class DXFLayerTable : public DXFTable {
public:
    DXFLayerTable(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFLayerTable() override;

    const std::vector<platform::Ref<DXFLayer>>& dxfLayers() const { return layers; }
    // The record named exactly "0", else the last record; null without records.
    DXFLayer* masterLayer() const;
    // Appends one record per program layer, in order, after the template's own records; each shares the
    // master record's further pairs.
    void exportLayers(const std::vector<platform::Ref<VLDLayer>>& programLayers, DXFHandleRegistry& registry);

private:
    std::vector<platform::Ref<DXFLayer>> layers;
};
