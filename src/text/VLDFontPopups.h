#pragma once

#include "platform/Object.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Menu;
class MenuItem;
class PopUpButton;
class TextAttributes;
} // namespace platform

// The popups that show a text's font in the panels: point sizes, the kerning items of the font action
// menu, the style summary with its bold, italic and underline items, and the marks of the underline and
// strikethrough popups.

// Tags of the font action menu's items.
inline constexpr std::int64_t kKernStateItemTag = 6742;
inline constexpr std::int64_t kKernOffItemTag = 6743;
inline constexpr std::int64_t kKernDefaultItemTag = 6744;
inline constexpr std::int64_t kStyleBoldItemTag = 6745;
inline constexpr std::int64_t kStyleItalicItemTag = 6746;
inline constexpr std::int64_t kStyleUnderlineItemTag = 6747;
inline constexpr std::int64_t kStyleBiggerItemTag = 6748;
inline constexpr std::int64_t kStyleSmallerItemTag = 6749;
inline constexpr std::int64_t kStyleSummaryItemTag = 6750;
inline constexpr std::int64_t kKernLoosenItemTag = 6751;
inline constexpr std::int64_t kKernTightenItemTag = 6752;
// Indices of the style items in the font action menu.
inline constexpr std::size_t kStyleSummaryMenuIndex = 0;
inline constexpr std::size_t kBoldMenuIndex = 2;
inline constexpr std::size_t kItalicMenuIndex = 3;
inline constexpr std::size_t kUnderlineMenuIndex = 4;

// The point sizes the size menus offer, smallest first.
const std::array<int, 15>& standardFontSizes();

// Fills the font action menu: the style summary ("Regular" until updated), bold, italic, underline,
// bigger, smaller, the kerning item with its submenu (default, tighten, loosen, none) and copy and paste
// font, with separators between the groups and automatic enabling off. Only copy and paste act; the owner
// gives the tagged items their actions.
void buildTextFontActionMenu(platform::PopUpButton& popup, std::function<void(platform::MenuItem&)> copyFont,
                             std::function<void(platform::MenuItem&)> pasteFont);

// The standard sizes, with the font's whole size put in order among them when it is not one, selected.
void buildTextFontSizeMenu(platform::PopUpButton& popup, const platform::TextAttributes& attributes);
// The title of the kerning item: "Default Kerning", "Kerning None" or "Kern: -0.250".
std::string kernStateWithDict(const platform::TextAttributes& attributes);
// Titles and marks the kerning items (in submenus too) by the attributes' kerning.
void updateKerningMenuItems(platform::Menu& menu, const platform::TextAttributes& attributes);
// The style summary at index 0 (selected) and the bold, italic and underline items, each disabled when
// the family has no face to turn to.
void updateFontStylePopup(platform::PopUpButton& popup, const platform::TextAttributes& attributes);
// Marks the items of an underline or strikethrough popup (ten items, off first) for style and selects the
// off, single, thick or double item.
void setUnderlinePopup(platform::PopUpButton& popup, std::int64_t style);

// ---- The one menu of installed font families that every family popup shows: items without action, so
// choosing one sends the popup's own action.

// Puts the family menu (made now when there is none) into the popup, selecting the family the popup had
// selected, or the default font's family when it had none.
void installFontFamilyMenuInPopup(platform::PopUpButton& popup);
// Makes a new family menu from the installed families, in the font manager's order.
void buildFontFamilyMenu();
// Lets the family menu go; the next popup to open makes it again.
void releaseFontFamilyMenu();
// The family menu as it is now; null while none is made.
platform::Ref<platform::Menu> fontFamilyMenu();
// The family popup with only the font's family (or "- - - - - -" without a font), the size popup and the
// action popup's kerning and style items, for the attributes shown.
void buildTextFontFamilyMenu(platform::PopUpButton& family, platform::PopUpButton& size,
                             platform::PopUpButton& action, const platform::TextAttributes& attributes);
