/*
 * Names 16-bit character codes and builds the menus that list a font family's characters by group.
 * menuItemArrayWithFontFamily looks in the cache first; on a miss it picks the family's covered
 * codes that belong to the group, has codeMenuItemsWithCharacterSet turn them into items, and
 * stores the result. Item titles come from attributedNameStringWithCode, which falls back on
 * unicharName for codes that have no visible character. The cache lives as long as the program, so
 * a menu is built once for each family and group.
 */
#include "text/VLDUnichar.h"

#include "text/VLDFontExt.h"

#include "foundation/VLDLocalization.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/Menu.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"

#include <fmt/format.h>
#include <glib.h>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>

using platform::Ref;

namespace {

// The menus' titles are set at this size.
constexpr double kMenuFontSize = 9;
// The weight of the family's font the menus show.
constexpr int kMenuFontWeight = 5;
// Menus list codes below this one.
constexpr std::uint32_t kMenuCodesEnd = 0xFFFF;

// A code and its English name, which is also the key for its translation.
struct CodeName {
    std::uint32_t code;
    std::string_view name;
};

// The search is linear, so the order is free. Codes left out, such as 11 and 153, are shown with
// dots.
constexpr std::array<CodeName, 61> kCodeNames{{
    {0, "NULL"},
    {1, "Start of Heading"},
    {2, "Start of Text"},
    {3, "End of Text"},
    {4, "End of Transmission"},
    {5, "Enquiry"},
    {6, "Acknowledge"},
    {7, "Bell"},
    {8, "Backspace"},
    {9, "Tab"},
    {10, "Return"},
    {12, "Form Feed (FF)"},
    {13, "Carriage Return (CR)"},
    {14, "Shift Out"},
    {15, "Shift In"},
    {16, "Data Link Escape"},
    {17, "Device Control One"},
    {18, "Device Control Two"},
    {19, "Device Control Three"},
    {20, "Device Control Four"},
    {21, "Character Negative Acknowledge"},
    {22, "Synchronous Idle"},
    {23, "End of Transmission Block"},
    {24, "Cancel"},
    {25, "End of Medium"},
    {26, "Substitute"},
    {27, "Escape"},
    {28, "Information Separator Four"},
    {29, "Information Separator Three"},
    {30, "Information Separator Two"},
    {31, "Information Separator One"},
    {32, "Space"},
    {127, "Delete"},
    {130, "Break Permitted Here"},
    {131, "No Break Here"},
    {133, "Next Line (NEL)"},
    {134, "Start Of Selected Area"},
    {135, "End of Selected Area"},
    {136, "Character Tabulation Set"},
    {137, "Char Tab Justified"},
    {138, "Line Tabulation Set"},
    {139, "Partial Line Forward"},
    {140, "Partial Line Backward"},
    {141, "Reverse Line Feed"},
    {142, "Single Shift Two"},
    {143, "Single Shift Three"},
    {144, "Device Control String"},
    {145, "Private Use One"},
    {146, "Private Use Two"},
    {147, "Set Transmit State"},
    {148, "Cancel Character"},
    {149, "Message Waiting"},
    {150, "Start of Guarded Area"},
    {151, "End of Guarded Area"},
    {152, "Start of String"},
    {154, "Single Character Introducer"},
    {155, "Control Sequence Introducer"},
    {156, "String Terminator"},
    {157, "Operating System Command"},
    {158, "Privacy Message"},
    {159, "Application Program Command"},
}};

// True for 0 to 31 and 127 to 159, the control characters of Unicode.
bool isControlCode(std::uint32_t code) {
    return g_unichar_iscntrl(code);
}

Ref<const platform::Font> menuFont() {
    return platform::Font::defaultFont(kMenuFontSize);
}

const VLDCharacterSet& menuFontCharacterSet() {
    static const VLDCharacterSet& set = VLDFontExt::coveredCharacterSet(*menuFont());
    return set;
}

// Makes a single UTF-16 unit, so the code must fit in 16 bits: 0x10041 would be cut to 0x0041.
std::string utf8OfCode(std::uint32_t code) {
    return platform::utf8FromUtf16(std::u16string(1, static_cast<char16_t>(code)));
}

// "0x0041: " with the character to follow.
std::string codePrefix(std::uint32_t code) {
    // The digits are lower case and padded to four: 10 gives "0x000a: ".
    return fmt::format("0x{:04x}: ", code);
}

// Space is no control code but would show as a blank, so it is excluded by hand and gets its name
// instead.
bool showsAsItself(std::uint32_t code) {
    return code != 32 && code != 9 && !isControlCode(code);
}

struct CachedMenu {
    std::string family;
    VLDUnichar::CharSet charSet;
    std::vector<Ref<platform::MenuItem>> items;
};

// A deque, because adding at its end leaves references to the older entries valid. Callers hold
// references to the item lists inside, which a growing vector would move.
std::deque<CachedMenu>& menuCache() {
    static std::deque<CachedMenu> cache;
    return cache;
}

} // namespace

// Shows the character where the menu font has it, else its name, else dots. With a menu font that
// covers A, 65 gives "0x0041: A"; 9 gives "0x0009: " and the translated "Tab"; 11 gives "0x000b:
// ....". A printable character the menu font lacks also ends in dots, as the table does not hold
// it.
std::string VLDUnichar::unicharName(std::uint32_t code) {
    if (showsAsItself(code) && code < VLDCharacterSet::kSize &&
        menuFontCharacterSet().contains(static_cast<char16_t>(code)))
        return codePrefix(code) + utf8OfCode(code);
    // An array entry left unfilled would have code 0 and an empty name; the second test keeps it
    // from matching code 0.
    const auto found = std::find_if(kCodeNames.begin(), kCodeNames.end(), [code](const CodeName& entry) {
        return entry.code == code && !entry.name.empty();
    });
    // Codes without a name get four dots, not passed through the translations.
    return codePrefix(code) +
           (found == kCodeNames.end() ? std::string("....") : localizedAppString(found->name));
}

// The prefix is set in the menu font and only the character in font, so the code stays readable
// with a symbol font. Unlike unicharName, this does not ask whether the menu font has the
// character. A null font leaves the character without a font attribute.
Ref<const platform::AttributedString> VLDUnichar::attributedNameStringWithCode(std::uint32_t code,
                                                                               const platform::Font* font) {
    if (!showsAsItself(code))
        return platform::make<platform::AttributedString>(std::string_view(unicharName(code)));
    platform::TextAttributes prefixAttributes;
    prefixAttributes.set(platform::kFontAttributeName, menuFont());
    const Ref<platform::MutableAttributedString> title = platform::make<platform::MutableAttributedString>(
        std::string_view(codePrefix(code)), prefixAttributes);
    platform::TextAttributes characterAttributes;
    if (font)
        characterAttributes.set(platform::kFontAttributeName, Ref<const platform::Font>::retaining(font));
    title->appendAttributedString(
        platform::AttributedString(std::string_view(utf8OfCode(code)), characterAttributes));
    return title;
}

std::vector<Ref<platform::MenuItem>> VLDUnichar::codeMenuItemsWithCharacterSet(const VLDCharacterSet& set,
                                                                               const platform::Font* font) {
    std::vector<Ref<platform::MenuItem>> items;
    // The none item comes first even for an empty set, so the list is never empty.
    const Ref<platform::MenuItem> none = platform::make<platform::MenuItem>(localizedNoneString());
    none->setTag(kNoneItemTag);
    items.push_back(none);
    for (std::uint32_t code = 0; code < kMenuCodesEnd; ++code) {
        if (!set.contains(static_cast<char16_t>(code)))
            continue;
        const Ref<platform::MenuItem> item = platform::make<platform::MenuItem>(
            platform::utf8FromUtf16(attributedNameStringWithCode(code, font)->string()));
        // The tag carries the code, so a chosen item can be turned back into its character without
        // reading the title.
        item->setTag(code);
        items.push_back(item);
    }
    return items;
}

const std::vector<Ref<platform::MenuItem>>*
VLDUnichar::cachedMenuItemArrayWithFontFamily(std::string_view family, CharSet charSet) {
    for (const CachedMenu& menu : menuCache())
        if (menu.family == family && menu.charSet == charSet)
            return &menu.items;
    return nullptr;
}

// Keeps one entry for each family and group. If there is one already, the items passed in are
// dropped and the old list is answered, so references given out earlier still match the cache.
const std::vector<Ref<platform::MenuItem>>&
VLDUnichar::cacheMenuItemArray(std::vector<Ref<platform::MenuItem>> items, std::string_view family,
                               CharSet charSet) {
    if (const std::vector<Ref<platform::MenuItem>>* cached =
            cachedMenuItemArrayWithFontFamily(family, charSet))
        return *cached;
    menuCache().push_back(CachedMenu{std::string(family), charSet, std::move(items)});
    return menuCache().back().items;
}

// The answer refers to the cached list, so callers share the same item objects, and a change to
// one shows in later answers too.
const std::vector<Ref<platform::MenuItem>>& VLDUnichar::menuItemArrayWithFontFamily(std::string_view family,
                                                                                    CharSet charSet) {
    if (const std::vector<Ref<platform::MenuItem>>* cached =
            cachedMenuItemArrayWithFontFamily(family, charSet))
        return *cached;
    static const std::vector<Ref<platform::MenuItem>> noItems;
    const Ref<const platform::Font> font =
        platform::FontManager::fontWithFamily(family, 0, kMenuFontWeight, kMenuFontSize);
    // A missing family gets an empty list, without even the none item. It is not cached, so the
    // next call asks for the font again.
    if (!font)
        return noItems;
    const VLDCharacterSet& covered = VLDFontExt::coveredCharacterSet(*font);
    VLDCharacterSet chosen;
    for (std::uint32_t code = 0; code < kMenuCodesEnd; ++code) {
        if (!covered.contains(static_cast<char16_t>(code)))
            continue;
        // The groups do not overlap: of the covered codes, A is alphanumeric, tab is control, and
        // space and the plus sign are extended, the group for whatever is neither of the others.
        const bool control = isControlCode(code);
        const bool alphanumeric = g_unichar_isalnum(code);
        if ((charSet == kAlphanumeric && alphanumeric) || (charSet == kControl && control) ||
            (charSet == kExtended && !alphanumeric && !control))
            chosen.add(static_cast<char16_t>(code));
    }
    return cacheMenuItemArray(codeMenuItemsWithCharacterSet(chosen, font.get()), family, charSet);
}
