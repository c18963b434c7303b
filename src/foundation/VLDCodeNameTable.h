#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One code of a class's code table and its English name.
struct VLDCodeName {
    std::int64_t code;
    std::string_view name;
    // A shorter name for summaries, where a class has one.
    std::string_view shortForm = {};
};

// A class's code table, listed in menu order, with the code a name that matches nothing reads as.
class VLDCodeNameTable {
public:
    constexpr VLDCodeNameTable(std::span<const VLDCodeName> names, std::int64_t fallback)
        : names(names), fallbackCode(fallback) {}

    // The English name, localised when asked; nothing for a code outside the table.
    std::optional<std::string> name(std::int64_t code, bool localize) const;
    // The code whose name (localised or not, as asked) equals text; the fallback otherwise.
    std::int64_t fromString(std::string_view text, bool localize) const;
    // The localised names in menu order.
    std::vector<std::string> localizedNames() const;
    std::int64_t fallback() const { return fallbackCode; }
    // The row of code; null for a code outside the table.
    const VLDCodeName* entry(std::int64_t code) const;

private:
    std::span<const VLDCodeName> names;
    std::int64_t fallbackCode;
};
