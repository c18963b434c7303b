// My Menu's sections: the built-in tool libraries, the user's libraries and the open library palettes,
// and the configuration recorded in the application states.
#include "app/VLDMyMenu.h"

#include "app/VLDAppDelegate.h"
#include "foundation/VLDLocalization.h"
#include "library/VLDLib.h"
#include "library/VLDLibPalette.h"

#include "platform/Menu.h"
#include "platform/SavePanel.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using platform::Menu;
using platform::MenuItem;
using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

// equivalent recognises one folder under two spellings, such as through a symbolic link, but it
// fails when a path does not exist. The plain comparison then still matches identical paths. A
// missing value on either side is never a match.
bool sameFolder(const std::optional<std::string>& folder, const std::optional<fs::path>& expected) {
    if (!folder || !expected)
        return false;
    std::error_code failed;
    return fs::equivalent(fs::path(*folder), *expected, failed) || fs::path(*folder) == *expected;
}

Ref<MenuItem> libraryHolderItem(const std::string& title, std::int64_t tag, Ref<Menu> submenu) {
    // The holder does nothing itself: its submenu's items act.
    const Ref<MenuItem> item = platform::make<MenuItem>(title, [](MenuItem&) {});
    item->setTag(tag);
    item->setSubmenu(std::move(submenu));
    return item;
}

// Without the marker the item goes to the end of the menu. Items inserted one after another before
// the same marker keep their order.
void insertBefore(Menu& menu, Ref<MenuItem> item, std::int64_t markerTag) {
    menu.insertItem(std::move(item), menu.indexOfItemWithTag(markerTag).value_or(menu.numberOfItems()));
}

} // namespace

// Brings installed tool files up to date with the resources. It leaves a missing folder alone,
// since creating it is the job of installMyMenuToolLibs, and it ignores copy errors without
// telling the user.
void VLDMyMenu::checkForUpdatedToolLibs() {
    const std::optional<fs::path> folder = myMenuToolLibsDirectory();
    if (!folder || resources.empty())
        return;
    std::optional<std::vector<fs::path>> entries = listFolder(*folder);
    if (!entries)
        return;
    const auto libraryCount = std::count_if(entries->begin(), entries->end(), [](const fs::path& entry) {
        return !isHiddenEntry(entry) && hasLibraryExtension(entry);
    });
    const bool builderThere = std::any_of(entries->begin(), entries->end(), [](const fs::path& entry) {
        return entry.stem() == kCharacterBuilderLibrary;
    });
    const std::string builderFile =
        std::string(kCharacterBuilderLibrary) + "." + std::string(kToolLibraryType);
    // The builder library is added only to a folder that already holds at least two libraries:
    // with Math and Tools present it is copied in, with Math alone it is not.
    if (libraryCount >= 2 && !builderThere)
        copyFileKeepingTime(resources / builderFile, *folder / builderFile, nullptr);
    // Listed again so that a builder library copied just now is part of the comparison below.
    entries = listFolder(*folder);
    if (!entries)
        return;
    for (const fs::path& installed : *entries) {
        if (!hasLibraryExtension(installed))
            continue;
        const fs::path shipped =
            resources / (installed.stem().string() + "." + std::string(kToolLibraryType));
        std::error_code failed;
        // An installed library without a counterpart of the same stem in the resources is left
        // untouched.
        if (!fs::is_regular_file(shipped, failed))
            continue;
        const fs::file_time_type installedTime = fs::last_write_time(installed, failed);
        if (failed)
            continue;
        const fs::file_time_type shippedTime = fs::last_write_time(shipped, failed);
        // Equal times mean the installed file is current, which is the normal state because copies
        // keep the time of their source. An unreadable time also leaves the file as it is.
        if (failed || installedTime >= shippedTime)
            continue;
        fs::remove(installed, failed);
        copyFileKeepingTime(shipped, installed, nullptr);
    }
}

// Each step runs only while error is empty, so the first failure stops the rest and is the one
// message shown at the end.
void VLDMyMenu::installMyMenuToolLibs() {
    std::string error;
    std::error_code failed;
    if (support.empty())
        error = localizedAppString("The Application Support folder cannot be found.");
    if (error.empty() && !fs::is_directory(support, failed) && !fs::create_directories(support, failed))
        error = failed.message();
    const std::optional<fs::path> folder = myMenuToolLibsDirectory();
    if (error.empty() && folder && !fs::is_directory(*folder, failed) &&
        !fs::create_directory(*folder, failed))
        error = failed.message();
    if (error.empty() && folder && fs::is_directory(*folder, failed)) {
        const std::optional<std::vector<fs::path>> shipped = listFolder(resources);
        if (!shipped)
            error = localizedAppString("The program's resources cannot be listed.");
        else if (!shipped->empty())
            for (const std::string_view name : kToolLibraryNames) {
                const std::string file = std::string(name) + "." + std::string(kToolLibraryType);
                // Files already present are not overwritten; replacing outdated ones is left to
                // checkForUpdatedToolLibs. The first copy that fails ends the loop with its
                // message in error.
                if (!fs::exists(*folder / file, failed) &&
                    !copyFileKeepingTime(resources / file, *folder / file, &error))
                    break;
            }
    }
    if (!error.empty())
        showError(error);
}

// tag goes on the menu item only; a caller that wants the library to carry it too must call
// setMenuTagLibrary itself.
void VLDMyMenu::addLibraryItem(VLDLib& library, const std::string& title, std::int64_t tag,
                               std::int64_t beforeTag) {
    if (Menu* menu = myMenuMenu())
        insertBefore(*menu, libraryHolderItem(title, tag, actionSubmenuWithLibrary(library)), beforeTag);
}

// Fills Add Tools and Remove Tools with one item per library file and puts the libraries already
// opened into the tool section. Items are appended without clearing, so both submenus must be
// empty on entry.
void VLDMyMenu::buildAddToolsMyMenuLibraries() {
    Menu* addTools = addToolsMyMenuMenu();
    Menu* removeTools = removeToolsMyMenuMenu();
    if (!addTools || !removeTools)
        return;
    // The enabled states are set by hand below and by setItemEnabledWithTitle; automatic enabling
    // would override them.
    addTools->setAutoenablesItems(false);
    removeTools->setAutoenablesItems(false);
    const std::optional<fs::path> folder = myMenuToolLibsDirectory();
    std::optional<std::vector<fs::path>> entries = folder ? listFolder(*folder) : std::nullopt;
    // A program run without its resources (a test, a build tree without them) has no tool section.
    if (resources.empty())
        return;
    // A missing and an empty folder both trigger an installation, after which the folder has to be
    // listed afresh.
    if (!entries || entries->empty()) {
        installMyMenuToolLibs();
        entries = folder ? listFolder(*folder) : std::nullopt;
    }
    if (!entries) {
        showError(localizedAppString("The folder of the tool libraries cannot be listed."));
        return;
    }
    for (const fs::path& entry : *entries) {
        if (!hasLibraryExtension(entry))
            continue;
        const std::string name = entry.stem().string();
        const std::string title = localizedAppString(name);
        bool shown = false;
        // Both folder and title must match, so a user library that shares a tool library's name is
        // not taken for it.
        for (const Ref<VLDLib>& library : libraries)
            if (sameFolder(library->pathLib(), folder) && library->titleLib() == name) {
                const std::int64_t tag = newMenuTagLibPaletteTryTag(1, kToolLibsMarkerTag);
                // Stored before the next round, so that the next search sees the number as taken:
                // two tool libraries get 9906001 and 9906002 when nothing else holds those.
                library->setMenuTagLibrary(tag);
                addLibraryItem(*library, title, tag, kUserLibsMarkerTag);
                shown = true;
                break;
            }
        const Ref<MenuItem> add =
            platform::make<MenuItem>(title, [this, title](MenuItem&) { addToolsLibraryAction(title); });
        // Later changes find the items of Add Tools and Remove Tools by title, not by this tag.
        add->setTag(newMenuTagLibPaletteTryTag(1, kToolLibsMarkerTag));
        add->setEnabled(!shown);
        addTools->addItem(add);
        const Ref<MenuItem> remove =
            platform::make<MenuItem>(title, [this, title](MenuItem&) { removeToolsLibraryAction(title); });
        // For each title exactly one of the two items starts enabled: Remove when the library is
        // shown, Add when it is not.
        remove->setEnabled(shown);
        removeTools->addItem(remove);
    }
}

// Matches the user section to libraries by tag: items whose library has gone are removed, and user
// libraries without an item get one there and one in Remove Libraries.
void VLDMyMenu::syncMyMenuMenuLibraries() {
    // Starts as all libraries and shrinks as items are matched; what remains has no item in the
    // user section yet.
    std::vector<Ref<VLDLib>> left = libraries;
    const auto tagged = [&left](std::int64_t tag) {
        return std::find_if(left.begin(), left.end(),
                            [tag](const Ref<VLDLib>& library) { return library->menuTagLibrary() == tag; });
    };
    // Must run before the user section is matched. That step strikes libraries off the list, and
    // their Remove Libraries items would then look orphaned and be deleted.
    if (Menu* remove = removeLibrariesMyMenuMenu()) {
        // A copy of the list, because removing items changes the menu's own.
        const std::vector<Ref<MenuItem>> items = remove->items();
        for (const Ref<MenuItem>& item : items)
            if (tagged(item->tag()) == left.end())
                remove->removeItem(item.get());
    }
    Menu* menu = myMenuMenu();
    if (!menu)
        return;
    for (MenuItem* item : itemsBetween(*menu, kUserLibsMarkerTag, kOpenLibsMarkerTag)) {
        if (const auto found = tagged(item->tag()); found != left.end())
            left.erase(found);
        else
            menu->removeItem(item);
    }
    // Only looked for, not made: the folder is made when the user first adds a library.
    std::optional<fs::path> folder =
        support.empty() ? std::nullopt : std::optional(support / std::string(kUserLibsFolder));
    std::error_code failed;
    if (!folder || !fs::is_directory(*folder, failed))
        return;
    for (const Ref<VLDLib>& library : left) {
        // Tool libraries are still in the list at this point, as only the user section was
        // matched; the folder test keeps them out.
        if (!sameFolder(library->pathLib(), folder))
            continue;
        // User libraries draw their numbers from the same range as tool libraries, so the tag
        // alone does not tell the section.
        const std::int64_t tag = newMenuTagLibPaletteTryTag(1, kToolLibsMarkerTag);
        library->setMenuTagLibrary(tag);
        const std::string title = library->titleLib().value_or(std::string());
        addLibraryItem(*library, title, tag, kOpenLibsMarkerTag);
        if (Menu* remove = removeLibrariesMyMenuMenu()) {
            const Ref<MenuItem> item =
                platform::make<MenuItem>(title, [this, tag](MenuItem&) { removeMenuLibraryAction(tag); });
            item->setTag(tag);
            remove->addItem(item);
        }
    }
}

// Changes only the first item with that title and ignores a null menu.
void VLDMyMenu::setItemEnabledWithTitle(Menu* menu, const std::string& title, bool enabled) {
    if (!menu)
        return;
    for (const Ref<MenuItem>& item : menu->items())
        if (item->title() == title) {
            item->setEnabled(enabled);
            return;
        }
}

// Reverses the localisation by translating each file's stem and comparing. If the stem "Tools" is
// shown as "Werkzeuge", that title leads back to "Tools". Without a match, or when the folder
// cannot be listed, the title itself serves as the name.
std::string VLDMyMenu::resolveLibraryNameWithLocalizedName(const std::string& title, const fs::path& folder) {
    for (const fs::path& entry : listFolder(folder).value_or(std::vector<fs::path>{}))
        if (hasLibraryExtension(entry) && localizedAppString(entry.stem().string()) == title)
            return entry.stem().string();
    return title;
}

void VLDMyMenu::addToolsLibraryAction(const std::string& title) {
    const std::optional<fs::path> folder = myMenuToolLibsDirectory();
    if (!folder)
        return;
    const std::string name = resolveLibraryNameWithLocalizedName(title, *folder);
    std::error_code failed;
    fs::path file = *folder / (name + "." + std::string(kToolLibraryType));
    // The plain library file is preferred; the binary one is tried only when the plain one is
    // absent.
    if (!fs::is_regular_file(file, failed))
        file = *folder / (name + ".vmdrawlibb");
    if (!fs::is_regular_file(file, failed))
        return;
    if (const Ref<VLDLib> library = libraryAtPath(file)) {
        // The enabled states flip only after the file has been read, so an unreadable library can
        // still be chosen in Add Tools.
        setItemEnabledWithTitle(addToolsMyMenuMenu(), title, false);
        setItemEnabledWithTitle(removeToolsMyMenuMenu(), title, true);
        libraries.push_back(library);
        // The library keeps its own tag; the item's is new.
        addLibraryItem(*library, title, newMenuTagLibPaletteTryTag(1, kToolLibsMarkerTag),
                       kUserLibsMarkerTag);
    }
    reapplyMenuKeys();
    recordLibraryMenuConfig();
}

// Takes the library out of the menu and the list but leaves its file in the tool folder, so that
// Add Tools can bring it back.
void VLDMyMenu::removeToolsLibraryAction(const std::string& title) {
    if (Menu* menu = myMenuMenu())
        for (MenuItem* item : itemsBetween(*menu, kToolLibsMarkerTag, kUserLibsMarkerTag))
            if (item->title() == title) {
                menu->removeItem(item);
                break;
            }
    const auto listed =
        std::find_if(libraries.begin(), libraries.end(), [&title](const Ref<VLDLib>& library) {
            return localizedAppString(library->titleLib().value_or(std::string())) == title;
        });
    if (listed != libraries.end())
        libraries.erase(listed);
    setItemEnabledWithTitle(addToolsMyMenuMenu(), title, true);
    setItemEnabledWithTitle(removeToolsMyMenuMenu(), title, false);
    reapplyMenuKeys();
    recordLibraryMenuConfig();
}

// Unlike removing a tool library, this deletes the library's file from disk.
void VLDMyMenu::removeMenuLibraryAction(std::int64_t tag) {
    bool lastDeleted = true;
    // Counts down so that erasing an entry does not disturb the indices still to come: with three
    // libraries it visits 2, 1 and 0.
    for (std::size_t i = libraries.size(); i-- > 0;) {
        if (libraries[i]->menuTagLibrary() != tag)
            continue;
        // Fetched before the erase, which may release the last reference to the library.
        const std::optional<std::string> path = libraries[i]->fullFilePathLib();
        libraries.erase(libraries.begin() + static_cast<std::ptrdiff_t>(i));
        std::error_code failed;
        // A file that is already gone does not count as a failed deletion, so the menu items are
        // still removed.
        if (!path || !fs::is_regular_file(*path, failed))
            continue;
        lastDeleted = fs::remove(*path, failed) && !failed;
        if (!lastDeleted)
            showError(failed.message());
    }
    if (!lastDeleted)
        return;
    if (Menu* menu = myMenuMenu()) {
        // Limited to the user section, so an item elsewhere with the same tag is not touched.
        const std::vector<MenuItem*> users = itemsBetween(*menu, kUserLibsMarkerTag, kOpenLibsMarkerTag);
        const auto last =
            std::find_if(users.rbegin(), users.rend(), [tag](MenuItem* item) { return item->tag() == tag; });
        if (last != users.rend())
            menu->removeItem(*last);
    }
    if (Menu* remove = removeLibrariesMyMenuMenu())
        if (MenuItem* item = remove->itemWithTag(tag))
            remove->removeItem(item);
    reapplyMenuKeys();
    recordLibraryMenuConfig();
}

std::optional<std::vector<fs::path>> VLDMyMenu::userSelectLibs() {
    const Ref<platform::OpenPanel> panel = platform::make<platform::OpenPanel>();
    // The remembered folder belongs to whoever called setOpenLibraryDirectory and must outlive
    // this object's use of it. Both the pointer and its value may be absent.
    if (openLibraryFolder && *openLibraryFolder)
        panel->setDirectory(**openLibraryFolder);
    panel->setAllowedFileTypes({std::string(kToolLibraryType), "vmdrawlibb", "gz"});
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(true);
    // Cancelling, or confirming without a file, leaves the remembered folder unchanged.
    if (panel->runModal() != platform::kModalResponseOK || panel->urls().empty())
        return std::nullopt;
    const fs::path first = panel->urls().front();
    if (openLibraryFolder)
        *openLibraryFolder = first.parent_path().string();
    return std::vector<fs::path>{first};
}

// Copies the chosen file into the user folder and opens the copy, then lets
// syncMyMenuMenuLibraries create the menu items. Without a user folder nothing is copied.
void VLDMyMenu::menuAddVMLibAction() {
    const std::optional<std::vector<fs::path>> chosen = userSelectLibs();
    if (!chosen)
        return;
    const std::optional<fs::path> folder = myMenuUserLibsDirectory();
    for (const fs::path& file : *chosen) {
        std::ifstream in(file, std::ios::binary);
        if (!in || !folder)
            continue;
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const fs::path destination = *folder / file.filename();
        // Lies in the destination folder so that the rename stays within one file system. The
        // added ending also keeps a leftover from passing hasLibraryExtension.
        const fs::path temporary = destination.string() + ".saving";
        std::error_code failed;
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // Closed before the check because the last buffered bytes are written only now, and a
            // full disk may show up no earlier.
            out.close();
            if (!out)
                failed = std::make_error_code(std::errc::io_error);
        }
        // Written beside, then moved over: the copy is whole or not there.
        if (!failed)
            fs::rename(temporary, destination, failed);
        if (failed) {
            // This overwrites the error code, which is no longer needed: the message below is a
            // fixed text.
            fs::remove(temporary, failed);
            showError(localizedAppString("The library could not be copied into My Menu's folder."));
            continue;
        }
        // The copy is opened, not the file the user picked, since syncMyMenuMenuLibraries accepts
        // only libraries that lie in the user folder.
        if (hasLibraryExtension(destination))
            if (const Ref<VLDLib> library = libraryAtPath(destination))
                libraries.push_back(library);
    }
    syncMyMenuMenuLibraries();
    reapplyMenuKeys();
    recordLibraryMenuConfig();
}
