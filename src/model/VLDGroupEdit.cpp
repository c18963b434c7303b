/*
 * Translates group edit modes between code and name through one constant table, so both directions
 * stay in step when an entry of that table is added or renamed.
 */
#include "model/VLDGroupEdit.h"

#include "foundation/VLDCodeNameTable.h"

namespace {

constexpr VLDCodeName kGroupEditNames[] = {
    {kGroupEditFree, "Free"},
    {kGroupEditRigid, "Rigid"},
    {kGroupEditFixed, "Fixed"},
    {kGroupEditSolid, "Solid"},
};
constexpr VLDCodeNameTable kGroupEditTable(kGroupEditNames, kGroupEditUnknown);

} // namespace

std::optional<std::string> groupEditName(std::int32_t code, bool localize) {
    return kGroupEditTable.name(code, localize);
}

std::int32_t groupEditFromString(std::string_view text, bool localize) {
    return static_cast<std::int32_t>(kGroupEditTable.fromString(text, localize));
}
