#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The nothing marker on colour keys and specifiers of the toolbar pickers.

// The key with the marker appended; none for an empty key.
std::optional<std::string> appendNothingMarker(std::string_view key);
// The key without its marker: when the key is longer than the marker and holds it anywhere, the key less
// its last 11 characters; none otherwise (so also for a key without the marker, and the marker alone).
std::optional<std::string> removeNothingMarker(std::string_view key);
// Whether any element is the marker.
bool specifierIsNothingPick(const std::vector<std::string>& specifier);
// A specifier of the parts in order, ending at the first missing one.
std::vector<std::string> specifierUpToFirstMissing(std::initializer_list<std::optional<std::string>> parts);
