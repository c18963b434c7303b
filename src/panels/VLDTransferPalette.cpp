#include "panels/VLDTransferPalette.h"

#include "foundation/VLDCodeNameTable.h"

namespace {

constexpr VLDCodeName kInspectingNames[] = {
    {VLDTransferPalette::kInspectingLibraries, "Libraries"},
    {VLDTransferPalette::kInspectingDrawings, "Drawings"},
    {VLDTransferPalette::kInspectingAutomatic, "Automatic"},
};
constexpr VLDCodeNameTable kInspectingTable(kInspectingNames, VLDTransferPalette::kInspectingAutomatic);

} // namespace

std::optional<std::string> VLDTransferPalette::nameFromInspectingTransfer(std::int32_t code, bool localize) {
    return kInspectingTable.name(code, localize);
}

std::int32_t VLDTransferPalette::inspectingTransferFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kInspectingTable.fromString(name, localize));
}
