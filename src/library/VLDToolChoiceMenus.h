#pragma once

#include "platform/Menu.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>

class VLDToolController;

// Menus of the program's tools, offered where a tool is picked from a menu instead of being dragged off
// a palette (the quick-keys panel's Add pop-up): one submenu of rows per tool palette, and the thirteen
// command tools that no palette row offers. Each tool item's tag names its tool, and toolForMenuTag turns
// it back into the tool's property-list data.

// A tool item's tag is palette × kToolMenuPaletteTagStep + row × kToolMenuRowTagStep + column; a row's item
// carries palette × kToolMenuPaletteTagStep alone.
inline constexpr std::int64_t kToolMenuPaletteTagStep = 65536;
inline constexpr std::int64_t kToolMenuRowTagStep = 256;
// The tags of the thirteen other tools, and the reserved tags after them that name no tool (they overlap
// row 14 of palette 0, which therefore cannot be offered).
inline constexpr std::int64_t kFirstOtherToolMenuTag = 3584;
inline constexpr std::int64_t kLastOtherToolMenuTag = 3596;
inline constexpr std::int64_t kLastReservedToolMenuTag = 3839;
// The palette numbers the menus offer (those of VLDToolPanel::toolPaletteControllerForIndex).
inline constexpr std::int32_t kToolMenuPaletteCount = 7;

// Appends one row item per row of the palette's tool matrix, each with a submenu of the row's tools; a
// palette without a matrix or rows appends nothing. Every item performs action and is enabled.
void appendPaletteToolMenuItems(platform::Menu& menu, const VLDToolController* palette,
                                std::int32_t paletteIndex, const platform::MenuItem::Action& action);
// Appends the thirteen other tools, Unjoin before Join.
void appendOtherToolMenuItems(platform::Menu& menu, const platform::MenuItem::Action& action);
// The property-list data of the tool a tag stands for; none for a reserved tag, a palette not built, or a
// row or column outside its matrix.
std::optional<platform::PlistData> toolForMenuTag(std::int64_t tag);
