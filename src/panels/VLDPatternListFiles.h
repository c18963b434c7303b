#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class VLDPattern;
class VLDWindowController;
namespace platform {
class Color;
class ColorList;
class Menu;
} // namespace platform

// What the pattern panel's list sheets and image files share: the list and pattern last chosen, the
// folder they start in, and the rules by which a list name reaches its file. Main thread only.
class VLDPatternListFiles {
public:
    // The list and the pattern last chosen in either list sheet; none at start.
    static std::optional<std::string>& rememberedListName();
    static std::optional<std::string>& rememberedPatternName();
    // Forgets both, as a new run would.
    static void forgetRememberedNames();

    // The list of that name: the user's list when it has colours, else an available pattern list of that
    // name even without colours (a list just made is empty); null when there is none.
    static platform::Ref<platform::ColorList> patternListNamed(std::string_view name);
    // The name a new list takes: the typed text without surrounding blanks, as its file names it (the
    // last extension dropped, "/", control characters and a leading "." made "_"). None for a name that
    // is blank, or whose file is that of a list already available other than keep: writing it would
    // replace that list.
    static std::optional<std::string> newListName(std::string_view typed, std::string_view keep = {});
    // A pattern colour tiled with the pattern's image; null without an image.
    static platform::Ref<const platform::Color> patternColorOfPattern(const VLDPattern& pattern);

    // The sheets' pop-up menus: command items carry kCommandTag, so that a list or pattern named like a
    // command is still told apart. The position of the list or pattern item of that title, else the
    // menu's item count.
    static constexpr std::int64_t kCommandTag = 1;
    static std::size_t indexOfTitle(const platform::Menu& menu, std::string_view title);
    // Runs the action of the item at index when it is enabled, keeping the item alive while its action
    // rebuilds the menu.
    static void performItem(const platform::Menu& menu, std::size_t index);

    // Where the list sheets' file sheets start: the remembered colour-list folder, else the folder of the
    // inspected drawing's file, else the home folder.
    static std::filesystem::path listFileStartFolder(const VLDWindowController& panel);
    // Makes folder the remembered colour-list folder, recorded in the panel states.
    static void recordColorListFolder(const std::filesystem::path& folder);
    static std::optional<std::filesystem::path> colorListFolder();
    // The folder of the inspected drawing's file; none for a drawing never saved or no drawing.
    static std::optional<std::filesystem::path> inspectedDocumentFolder(const VLDWindowController& panel);
};
