#include "exchange/dxf/model/DXFLayerTable.h"

#include "exchange/dxf/model/DXFLayer.h"
#include "exchange/dxf/model/DXFStringLinePair.h"

#include <strings.h>

using platform::Ref;

namespace {

// The table's opening and name pairs and its header need more than this to hold any record.
constexpr std::size_t kPairsOfEmptyLayerTable = 3;
// Records are read from the table's name pair on, so its header pairs form the first, nameless record.
constexpr std::size_t kFirstRecordIndex = 1;
// The export needs a table of at least its opening, name and one header pair.
constexpr std::size_t kPairsOfExportableTable = 3;

bool opensLayer(const DXFLinePair& pair) {
    return dynamic_cast<const DXFStringLinePair*>(&pair) &&
           strcasecmp(pair.stringLinePair().c_str(), "LAYER") == 0;
}

} // namespace

DXFLayerTable::DXFLayerTable(const DXFLinePairList& pairs, std::size_t* mark) : DXFTable(pairs, mark) {
    const DXFLinePairList& own = linePairsTable();
    if (own.size() <= kPairsOfEmptyLayerTable)
        return;
    std::size_t at = kFirstRecordIndex;
    while (at + 2 < own.size() && opensLayer(*own[at]))
        layers.push_back(platform::make<DXFLayer>(own, &at));
}

DXFLayerTable::~DXFLayerTable() = default;

DXFLayer* DXFLayerTable::masterLayer() const {
    for (const Ref<DXFLayer>& layer : layers)
        if (layer->nameDXFLayer() == "0")
            return layer.get();
    return layers.empty() ? nullptr : layers.back().get();
}

void DXFLayerTable::exportLayers(const std::vector<Ref<VLDLayer>>& programLayers,
                                 DXFHandleRegistry& registry) {
    if (linePairsTable().size() < kPairsOfExportableTable || programLayers.empty())
        return;
    const Ref<DXFLayer> master = Ref<DXFLayer>::retaining(masterLayer());
    for (const Ref<VLDLayer>& programLayer : programLayers) {
        Ref<DXFLayer> record = platform::make<DXFLayer>(*programLayer, registry);
        record->loadLayerLinePairs(linePairsTable(), master.get());
        layers.push_back(std::move(record));
    }
}
