/*
 * Translates between segment type codes and names through a single table indexed by code, which
 * both lookups and the localised list read.
 */
#include "geometry/SegmentTypes.h"

#include "foundation/VLDLocalization.h"

#include <array>

namespace {

// A name's position is its code, so the order must follow SegmentType: Close sits at index 4
// because kSegmentTypeClose is 4.
constexpr std::array<std::string_view, 9> kSegmentTypeNames = {
    "Start", "Join", "Line", "Curve", "Close", "Linear", "Stutter", "Zero Line", "Zero Curve",
};

} // namespace

std::optional<std::string> segmentTypeName(int code, bool localize) {
    if (code < 0 || code >= static_cast<int>(kSegmentTypeNames.size()))
        return std::nullopt;
    const std::string_view name = kSegmentTypeNames[static_cast<std::size_t>(code)];
    return localize ? localizedAppString(name) : std::string(name);
}

int segmentTypeFromName(std::string_view name, bool localize) {
    for (int code = 0; code < static_cast<int>(kSegmentTypeNames.size()); ++code) {
        // The match is exact, including case. Every code tried lies inside the table, so an empty
        // optional never takes part.
        if (segmentTypeName(code, localize) == name)
            return code;
    }
    return kSegmentTypeJoin;
}

const std::vector<std::string>& localizedSegmentTypeNames() {
    // The interface language is fixed at launch, so the list never goes stale.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const std::string_view name : kSegmentTypeNames)
            list.push_back(localizedAppString(name));
        return list;
    }();
    return names;
}
