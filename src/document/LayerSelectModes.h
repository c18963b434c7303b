#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A document's layer-select modes: which layers are shown and which are selectable besides the active
// layer. Stored by their unlocalised names, never by number.
inline constexpr std::int32_t kLayerSelectActiveOnly = 1;
inline constexpr std::int32_t kLayerSelectShowOthers = 2;
inline constexpr std::int32_t kLayerSelectShowAll = 3;
inline constexpr std::int32_t kLayerSelectSelectOthers = 4;
inline constexpr std::int32_t kLayerSelectSelectAll = 5;
inline constexpr std::int32_t kLayerSelectShowAbove = 6;
inline constexpr std::int32_t kLayerSelectSelectAbove = 7;
inline constexpr std::int32_t kLayerSelectShowBelow = 8;
inline constexpr std::int32_t kLayerSelectSelectBelow = 9;
inline constexpr std::int32_t kLayerSelectShowAllAbove = 10;
inline constexpr std::int32_t kLayerSelectSelectAllAbove = 11;
inline constexpr std::int32_t kLayerSelectShowAllBelow = 12;
inline constexpr std::int32_t kLayerSelectSelectAllBelow = 13;
// What a name that matches no mode reads as.
inline constexpr std::int32_t kLayerSelectUnknown = 0;

// The mode's name, localised when asked; nothing for a code that is no mode.
std::optional<std::string> nameForLayerSelect(std::int32_t mode, bool localize);
// The mode of that name (localised or not, as asked); kLayerSelectUnknown when none matches.
std::int32_t layerSelectForName(std::string_view name, bool localize);
// The 13 localised names in mode order.
std::vector<std::string> allLayerSelectNames();
