#include "foundation/VLDCodeNameTable.h"

#include "foundation/VLDLocalization.h"

const VLDCodeName* VLDCodeNameTable::entry(std::int64_t code) const {
    for (const VLDCodeName& row : names) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

std::optional<std::string> VLDCodeNameTable::name(std::int64_t code, bool localize) const {
    for (const VLDCodeName& entry : names) {
        if (entry.code == code)
            return localize ? localizedAppString(entry.name) : std::string(entry.name);
    }
    return std::nullopt;
}

std::int64_t VLDCodeNameTable::fromString(std::string_view text, bool localize) const {
    for (const VLDCodeName& entry : names) {
        if (localize ? localizedAppString(entry.name) == text : entry.name == text)
            return entry.code;
    }
    return fallbackCode;
}

std::vector<std::string> VLDCodeNameTable::localizedNames() const {
    std::vector<std::string> result;
    result.reserve(names.size());
    for (const VLDCodeName& entry : names)
        result.push_back(localizedAppString(entry.name));
    return result;
}
