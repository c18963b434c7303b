#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDLib;
class VLDLibPalette;
namespace platform {
class Menu;
class MenuItem;
} // namespace platform

// My Menu: libraries used without opening them. It lists the built-in tool libraries the user shows, the
// libraries the user added (copies kept in a folder of their own) and the library palettes that are
// open, each library with a submenu of its elements whose items put the element into the front drawing.
// The built-in libraries are installed from the program's resources into the Application Support folder
// and refreshed when the program ships newer ones. Which libraries are listed and whether the element
// items show names, icons or both is recorded in the application states. The menu is found in the main
// menu by its tags. Main thread only.
class VLDMyMenu {
public:
    static constexpr std::int64_t kMyMenuTag = 10100000;
    static constexpr std::int64_t kManageMyMenuTag = 9905000;
    static constexpr std::int64_t kAddLibraryTag = 9905001;
    static constexpr std::int64_t kRemoveLibrariesTag = 9905002;
    static constexpr std::int64_t kAddToolsTag = 9905003;
    static constexpr std::int64_t kRemoveToolsTag = 9905009;
    static constexpr std::int64_t kShowNamesTag = 9905015;
    static constexpr std::int64_t kShowIconsTag = 9905016;
    // Markers: the tool libraries follow the first, the user libraries the second, the open libraries
    // the third, up to the fourth.
    static constexpr std::int64_t kToolLibsMarkerTag = 9906000;
    static constexpr std::int64_t kUserLibsMarkerTag = 9907000;
    static constexpr std::int64_t kOpenLibsMarkerTag = 9908000;
    static constexpr std::int64_t kOpenLibsEndTag = 9909000;
    // Tries beyond this many are taken unchecked.
    static constexpr int kMaxTagTries = 99;

    static constexpr std::string_view kConfigKey = "MyMenuConfig.Tobrenn";
    static constexpr std::string_view kPathsKey = "MenuLibsPaths";
    static constexpr std::string_view kShowNamesKey = "ShowNamesMyMenu";
    static constexpr std::string_view kShowIconsKey = "ShowIconsMyMenu";
    static constexpr std::string_view kForceToolLibsKey = "ForceShwoToolLibs";
    static constexpr std::string_view kToolLibsFolder = "MyMenuToolLibs";
    static constexpr std::string_view kUserLibsFolder = "MyMenuUserLibs";
    static constexpr std::string_view kToolLibraryType = "vmdrawlib";
    static constexpr std::string_view kCharacterBuilderLibrary = "CharacterBuilderLibrary";
    static constexpr std::array<std::string_view, 6> kToolLibraryNames = {
        "Charting", "Math", "Stellate", "Technical", "Tools", "CharacterBuilderLibrary"};

    VLDMyMenu();
    ~VLDMyMenu();

    // The program's Application Support folder ("Velonmar 8") and the folder holding the tool library
    // resources; the tool and user folders lie in the first.
    void setFolders(std::filesystem::path supportFolder, std::filesystem::path resourceFolder);
    // Where Add Library… starts; updated to the folder of the file chosen.
    void setOpenLibraryDirectory(std::optional<std::string>* folder) { openLibraryFolder = folder; }

    bool showNamesMyMenu() const { return showNames; }
    bool showIconsMyMenu() const { return showIcons; }
    const std::vector<platform::Ref<VLDLib>>& libMenus() const { return libraries; }

    // My Menu and its submenus in the main menu; null while the main menu lacks them.
    static platform::Menu* myMenuMenu();
    static platform::Menu* manageMyMenuMenu();
    static platform::Menu* removeToolsMyMenuMenu();
    static platform::Menu* removeLibrariesMyMenuMenu();
    static platform::Menu* addToolsMyMenuMenu();
    // Appends My Menu's items (management submenu and markers) to an empty menu; the main menu calls it.
    void buildMyMenuItems(platform::Menu& menu);

    std::optional<std::filesystem::path> myMenuToolLibsDirectory() const;
    // Created (without missing parents) when it does not exist; none unless it then exists.
    std::optional<std::filesystem::path> myMenuUserLibsDirectory() const;

    // The title of an element's item: its name localised, else its graphic's kind, else "??".
    static std::string libMenuTitleForElement(const VLDLib& library, std::size_t index);
    void syncMyMenuNamesAndIcons();
    platform::Ref<platform::Menu> actionSubmenuWithLibrary(VLDLib& library);
    std::int64_t newMenuTagLibPaletteTryTag(int tryTag, std::int64_t baseTag) const;

    void checkForUpdatedToolLibs();
    void installMyMenuToolLibs();
    void buildAddToolsMyMenuLibraries();
    void syncMyMenuMenuLibraries();
    void removeFromOpenLibariesMenu(const VLDLibPalette& palette);
    void syncOpenLibariesMenu();
    void rebuildActionMenusMyMenu();

    void showNamesMyMenuAction();
    void showIconsMyMenuAction();
    void addToolsLibraryAction(const std::string& title);
    void removeToolsLibraryAction(const std::string& title);
    void removeMenuLibraryAction(std::int64_t tag);
    // The first file the user chose of library files, none when cancelled.
    std::optional<std::vector<std::filesystem::path>> userSelectLibs();
    void menuAddVMLibAction();
    static std::string resolveLibraryNameWithLocalizedName(const std::string& title,
                                                           const std::filesystem::path& folder);

    // Opens the listed library files (all of the tool folder when none is named and that was never done).
    void restoreLibraryMenus(const platform::PlistValue& paths);
    platform::PlistArray libMenuPathsDicts() const;
    // At launch, from the application states.
    void loadMyMenuConfig(const platform::PlistDictionary& states);
    void recordLibraryMenuConfig() const;

    // A library file read whole; null when it cannot be read.
    static platform::Ref<VLDLib> libraryAtPath(const std::filesystem::path& path);
    static bool hasLibraryExtension(const std::filesystem::path& path);

    // A folder's entries sorted by name, so every run lists alike; none when it cannot be listed.
    static std::optional<std::vector<std::filesystem::path>> listFolder(const std::filesystem::path& folder);
    static bool isHiddenEntry(const std::filesystem::path& path);
    // The copy keeps the source's modification time.
    static bool copyFileKeepingTime(const std::filesystem::path& from, const std::filesystem::path& to,
                                    std::string* error);
    // The items strictly between two markers of menu; empty when a marker is missing.
    static std::vector<platform::MenuItem*> itemsBetween(const platform::Menu& menu, std::int64_t first,
                                                         std::int64_t last);

private:
    void setShowNames(bool on);
    void addLibraryItem(VLDLib& library, const std::string& title, std::int64_t tag, std::int64_t beforeTag);
    void applyElementItem(platform::MenuItem& item, VLDLib& library, std::size_t index) const;
    static void setItemEnabledWithTitle(platform::Menu* menu, const std::string& title, bool enabled);
    static void showError(const std::string& message);
    static void reapplyMenuKeys();

    bool showNames = true;
    bool showIcons = true;
    // The whole tool folder was once listed because no stored path named a library.
    bool forcedToolLibs = false;
    std::vector<platform::Ref<VLDLib>> libraries;
    std::filesystem::path support;
    std::filesystem::path resources;
    std::optional<std::string>* openLibraryFolder = nullptr;
};
