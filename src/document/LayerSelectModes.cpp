/*
 * Translates layer-select modes to and from their names through one constant table, which all
 * three functions read.
 */
#include "document/LayerSelectModes.h"

#include "foundation/VLDCodeNameTable.h"

namespace {

// The rows run in code order, 1 to 13. The unlocalised names are what documents store, so a
// changed string would leave modes already stored under the old one unmatched.
constexpr VLDCodeName kLayerSelectNames[] = {
    {kLayerSelectActiveOnly, "Active Only"},
    {kLayerSelectShowOthers, "Show Others"},
    {kLayerSelectShowAll, "Show All"},
    {kLayerSelectSelectOthers, "Select Others"},
    {kLayerSelectSelectAll, "Select All"},
    {kLayerSelectShowAbove, "Show Above"},
    {kLayerSelectSelectAbove, "Select Above"},
    {kLayerSelectShowBelow, "Show Below"},
    {kLayerSelectSelectBelow, "Select Below"},
    {kLayerSelectShowAllAbove, "Show All Above"},
    {kLayerSelectSelectAllAbove, "Select All Above"},
    {kLayerSelectShowAllBelow, "Show All Below"},
    {kLayerSelectSelectAllBelow, "Select All Below"},
};
// The second argument is the code a name without a match reads as.
constexpr VLDCodeNameTable kLayerSelectTable(kLayerSelectNames, kLayerSelectUnknown);

} // namespace

std::optional<std::string> nameForLayerSelect(std::int32_t mode, bool localize) {
    return kLayerSelectTable.name(mode, localize);
}

std::int32_t layerSelectForName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kLayerSelectTable.fromString(name, localize));
}

std::vector<std::string> allLayerSelectNames() {
    return kLayerSelectTable.localizedNames();
}
