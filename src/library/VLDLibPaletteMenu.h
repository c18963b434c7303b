#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class VLDLibPalette;
namespace platform {
class Menu;
class Pasteboard;
} // namespace platform

// The copy, paste and paste-special items of a library palette, by their tags: their titles (the Edit
// menu's where it has the item), what the pasteboard must offer for each to be enabled, and what each
// does with the palette's current presentation. Main thread only.
class VLDLibPaletteMenu {
public:
    static constexpr std::int64_t kCopyTag = 216;
    static constexpr std::int64_t kPasteTag = 217;
    static constexpr std::int64_t kFillColorTag = 218;
    static constexpr std::int64_t kLineStyleTag = 219;
    static constexpr std::int64_t kFirstValueTag = 220;
    static constexpr std::int64_t kLastValueTag = 230;
    // The Edit menu and its items the titles come from.
    static constexpr std::int64_t kEditMenuTag = 300000;
    static constexpr std::int64_t kEditCopyTag = 7305000;
    static constexpr std::int64_t kEditPasteTag = 306000;
    static constexpr std::int64_t kEditPasteSpecialTag = 311000;

    // One paste-special item: its tag, the Edit menu's paste-special item it is titled like (0 for none),
    // its own title, and the types it reads, the first offered winning.
    struct PasteSpecialItem {
        std::int64_t tag;
        std::int64_t editTag;
        std::string_view title;
        std::vector<std::string_view> types;
    };
    // In menu order.
    static const std::vector<PasteSpecialItem>& pasteSpecialItems();

    // Whether the item with tag can act on what the pasteboard offers; items other than paste always can.
    static bool validateMenuItemTag(std::int64_t tag, platform::Pasteboard& pasteboard);
    // Copies the selection to, or pastes from, the pasteboard after the last element.
    static void performMenuItemTag(VLDLibPalette& palette, std::int64_t tag, platform::Pasteboard& pasteboard);
    // Appends Copy, Paste and the Paste Special submenu to menu, each working on the general pasteboard.
    static void addLibPaletteCopyPasteMenuItemsToMenu(VLDLibPalette& palette, platform::Menu& menu);
    // The title of the Edit menu's item with tag; fallback (localised) when the main menu has none.
    static std::string editMenuItemTitle(std::int64_t tag, std::string_view fallback);
};
