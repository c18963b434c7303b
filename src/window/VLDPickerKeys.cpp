/*
 * Adds, strips and detects the marker that switches a picker's value off without forgetting it,
 * and assembles specifiers from optional parts.
 */
#include "window/VLDPickerKeys.h"

#include "window/VLDPickMenuView.h"

#include <algorithm>

std::optional<std::string> appendNothingMarker(std::string_view key) {
    if (key.empty())
        return std::nullopt;
    return std::string(key) + std::string(kNothingPickMarker);
}

// The marker is expected at the end: of the 14 characters in Red__nothing__ the last 11 are
// dropped, leaving Red.
std::optional<std::string> removeNothingMarker(std::string_view key) {
    if (key.size() <= kNothingPickMarker.size() || key.find(kNothingPickMarker) == std::string_view::npos)
        return std::nullopt;
    return std::string(key.substr(0, key.size() - kNothingPickMarker.size()));
}

std::vector<std::string> specifierUpToFirstMissing(std::initializer_list<std::optional<std::string>> parts) {
    std::vector<std::string> built;
    // Stopping at a gap keeps positions meaningful: a, none, b gives just a.
    for (const std::optional<std::string>& part : parts) {
        if (!part)
            break;
        built.push_back(*part);
    }
    return built;
}

bool specifierIsNothingPick(const std::vector<std::string>& specifier) {
    // Whole elements are compared, so a key with the marker appended does not count.
    return std::find(specifier.begin(), specifier.end(), kNothingPickMarker) != specifier.end();
}
