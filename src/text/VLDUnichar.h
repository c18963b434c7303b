#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class VLDCharacterSet;
namespace platform {
class AttributedString;
class Font;
class MenuItem;
} // namespace platform

// Names of character codes and the character menus of the graphic details drawer: for a font family,
// one menu of its alphanumeric characters, one of its other visible characters and one of its control
// characters, each item titled with the code and the character. A family's menus are built once and
// kept until the program quits. Main thread only.
class VLDUnichar {
public:
    // Which characters a menu offers.
    enum CharSet : std::int32_t { kAlphanumeric = 1065, kExtended = 1066, kControl = 1067 };
    // The tag of the menus' first item, "None".
    static constexpr std::int64_t kNoneItemTag = 0x10000;

    // "0x0041: A" for a visible character the menu font shows; otherwise the code and its name, or four
    // dots for a code without one.
    static std::string unicharName(std::uint32_t code);
    // The title with the character itself in font (no font attribute without one); control characters,
    // the space and the tab get their plain names.
    static platform::Ref<const platform::AttributedString>
    attributedNameStringWithCode(std::uint32_t code, const platform::Font* font);
    // "None", then one item per code of set below 0xFFFF, tagged with the code.
    static std::vector<platform::Ref<platform::MenuItem>>
    codeMenuItemsWithCharacterSet(const VLDCharacterSet& set, const platform::Font* font);
    // The family's menu of that kind, from the cache or built and cached; empty for a family with no
    // font.
    static const std::vector<platform::Ref<platform::MenuItem>>&
    menuItemArrayWithFontFamily(std::string_view family, CharSet charSet);
    static const std::vector<platform::Ref<platform::MenuItem>>*
    cachedMenuItemArrayWithFontFamily(std::string_view family, CharSet charSet);
    static const std::vector<platform::Ref<platform::MenuItem>>&
    cacheMenuItemArray(std::vector<platform::Ref<platform::MenuItem>> items, std::string_view family,
                       CharSet charSet);
    static const std::vector<platform::Ref<platform::MenuItem>>&
    alphanumericCodesMenuItemArrayWithFontFamily(std::string_view family) {
        return menuItemArrayWithFontFamily(family, kAlphanumeric);
    }
    static const std::vector<platform::Ref<platform::MenuItem>>&
    extendedCodesMenuItemArrayWithFontFamily(std::string_view family) {
        return menuItemArrayWithFontFamily(family, kExtended);
    }
    static const std::vector<platform::Ref<platform::MenuItem>>&
    controlCodesMenuItemArrayWithFontFamily(std::string_view family) {
        return menuItemArrayWithFontFamily(family, kControl);
    }
};
