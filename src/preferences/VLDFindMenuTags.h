/*
 * Numbers the find submenu 419000 and its eight items 419001 to 419008 without gaps, so an item's
 * tag less the submenu's gives its place, such as 4 for replace.
 */
#pragma once

#include <cstdint>

// The Text menu's find submenu and its items, in menu order.
inline constexpr std::int64_t kFindSubmenuTag = 419000;
inline constexpr std::int64_t kFindPanelItemTag = 419001;
inline constexpr std::int64_t kFindNextItemTag = 419002;
inline constexpr std::int64_t kFindPreviousItemTag = 419003;
inline constexpr std::int64_t kReplaceItemTag = 419004;
inline constexpr std::int64_t kReplaceAndFindNextItemTag = 419005;
inline constexpr std::int64_t kReplaceAndFindPreviousItemTag = 419006;
inline constexpr std::int64_t kReplaceAllItemTag = 419007;
inline constexpr std::int64_t kClearFindHighlightsItemTag = 419008;
