/*
 * Keeps My Menu in step with a list of opened libraries. The sections are found by marker tags in
 * the main menu, and the lookup is repeated on each call, so a main menu without them makes the
 * menu updates do nothing. At launch, loadMyMenuConfig takes the stored flags, refreshes the
 * installed tool files, then reads the listed libraries and hands them to the section builders.
 * The vector of libraries is the shared state: new tags are checked against it and the recorded
 * paths come from it. setFolders has to run before loading, because both folders start empty.
 */
#include "app/VLDMyMenu.h"

#include "app/VLDAppDelegate.h"
#include "document/DocumentTypes.h"
#include "foundation/VLDLocalization.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibDocument.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibPalette.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDMenuKeys.h"

#include "platform/Alert.h"
#include "platform/ErrorInfo.h"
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

// Element item pictures.
constexpr double kElementIconSide = 24;
constexpr std::string_view kBinaryLibraryType = "vmdrawlibb";

std::string yesNo(bool on) {
    return on ? "YES" : "NO";
}

// Accepts a null menu so that lookups can be chained: myMenuMenu feeds manageMyMenuMenu, which
// feeds the three lookups below it, and a gap at either level comes out as null.
platform::Menu* submenuOfTag(platform::Menu* menu, std::int64_t tag) {
    MenuItem* item = menu ? menu->itemWithTag(tag) : nullptr;
    return item ? item->submenu().get() : nullptr;
}

// The library an item's submenu lists, from its first element item.
VLDLib* libraryOfSubmenu(const MenuItem& item) {
    const Menu* submenu = item.submenu().get();
    const MenuItem* first = submenu ? submenu->itemAtIndex(0) : nullptr;
    // actionSubmenuWithLibrary sets the library as the target of its element items, so the first
    // item identifies it. A marker, which has no submenu, gives null.
    return first ? dynamic_cast<VLDLib*>(first->target()) : nullptr;
}

} // namespace

// None and an empty list differ for the callers: buildAddToolsMyMenuLibraries installs the tool
// libraries on either, but afterwards reports only none as an error.
std::optional<std::vector<fs::path>> VLDMyMenu::listFolder(const fs::path& folder) {
    std::error_code failed;
    fs::directory_iterator entries(folder, failed);
    if (failed)
        return std::nullopt;
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : entries)
        found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// An empty name, as from a path that ends in a slash, counts as hidden too.
bool VLDMyMenu::isHiddenEntry(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.empty() || name.front() == '.';
}

// Setting the time is part of the job, so a false return can still leave a finished copy at the
// destination. error may be null and is written only on failure.
bool VLDMyMenu::copyFileKeepingTime(const fs::path& from, const fs::path& to, std::string* error) {
    std::error_code failed;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, failed);
    // The copy keeps the resource's time, so a later release's newer resource is still seen as newer.
    if (!failed)
        fs::last_write_time(to, fs::last_write_time(from, failed), failed);
    if (failed && error)
        *error = failed.message();
    return !failed;
}

// The pointers are gathered before the caller acts, so it can remove items while walking the
// result, where menu indices would shift. With the markers at indices 3 and 6 the result is items
// 4 and 5; markers in reverse order give an empty result.
std::vector<MenuItem*> VLDMyMenu::itemsBetween(const Menu& menu, std::int64_t first, std::int64_t last) {
    const std::optional<std::size_t> from = menu.indexOfItemWithTag(first);
    const std::optional<std::size_t> to = menu.indexOfItemWithTag(last);
    std::vector<MenuItem*> found;
    if (!from || !to)
        return found;
    for (std::size_t i = *from + 1; i < *to; ++i)
        found.push_back(menu.itemAtIndex(i));
    return found;
}

VLDMyMenu::VLDMyMenu() = default;

// Defined here because the header only declares VLDLib, and releasing the libraries vector needs
// the full type.
VLDMyMenu::~VLDMyMenu() = default;

// Either folder may be empty. Without a support folder there is no tool or user folder; without a
// resource folder the update check and the Add Tools and Remove Tools submenus are skipped.
void VLDMyMenu::setFolders(fs::path supportFolder, fs::path resourceFolder) {
    support = std::move(supportFolder);
    resources = std::move(resourceFolder);
}

Menu* VLDMyMenu::myMenuMenu() {
    return submenuOfTag(platform::Menu::mainMenu().get(), kMyMenuTag);
}

Menu* VLDMyMenu::manageMyMenuMenu() {
    return submenuOfTag(myMenuMenu(), kManageMyMenuTag);
}

Menu* VLDMyMenu::removeToolsMyMenuMenu() {
    return submenuOfTag(manageMyMenuMenu(), kRemoveToolsTag);
}

Menu* VLDMyMenu::removeLibrariesMyMenuMenu() {
    return submenuOfTag(manageMyMenuMenu(), kRemoveLibrariesTag);
}

Menu* VLDMyMenu::addToolsMyMenuMenu() {
    return submenuOfTag(manageMyMenuMenu(), kAddToolsTag);
}

void VLDMyMenu::buildMyMenuItems(Menu& menu) {
    // An empty run leaves the item without an action, which suits the items that only hold a
    // submenu.
    const auto item = [](const char* title, std::int64_t tag, std::function<void()> run) {
        Ref<MenuItem> made = platform::make<MenuItem>(localizedAppString(title));
        made->setTag(tag);
        if (run)
            made->setAction([run = std::move(run)](MenuItem&) { run(); });
        return made;
    };
    const auto marker = [](std::int64_t tag) {
        Ref<MenuItem> made = MenuItem::separatorItem();
        made->setTag(tag);
        return made;
    };
    const Ref<Menu> manage = platform::make<Menu>(localizedAppString("Manage My Menu"));
    manage->addItem(item("Add Library…", kAddLibraryTag, [this] { menuAddVMLibAction(); }));
    for (const auto& [title, tag] :
         {std::pair{"Remove Libraries", kRemoveLibrariesTag}, std::pair{"Add Tools", kAddToolsTag},
          std::pair{"Remove Tools", kRemoveToolsTag}}) {
        Ref<MenuItem> holder = item(title, tag, {});
        // These submenus start empty. buildAddToolsMyMenuLibraries and syncMyMenuMenuLibraries
        // fill them once libraries have been read.
        holder->setSubmenu(platform::make<Menu>(holder->title()));
        manage->addItem(std::move(holder));
    }
    manage->addItem(MenuItem::separatorItem());
    manage->addItem(item("Show Names", kShowNamesTag, [this] { showNamesMyMenuAction(); }));
    manage->addItem(item("Show Icons", kShowIconsTag, [this] { showIconsMyMenuAction(); }));
    Ref<MenuItem> manageItem = item("Manage My Menu", kManageMyMenuTag, {});
    manageItem->setSubmenu(manage);
    menu.addItem(std::move(manageItem));
    // The markers must stand in this order: itemsBetween yields nothing when the second tag comes
    // before the first, and each section ends where the next begins.
    menu.addItem(marker(kToolLibsMarkerTag));
    menu.addItem(marker(kUserLibsMarkerTag));
    menu.addItem(marker(kOpenLibsMarkerTag));
    menu.addItem(marker(kOpenLibsEndTag));
    // Reaches the items through the main menu, so it takes effect only if this menu already hangs
    // there. loadMyMenuConfig sets the check marks again later.
    syncMyMenuNamesAndIcons();
}

// Only composes the path. The folder may not exist yet; installMyMenuToolLibs creates it.
std::optional<fs::path> VLDMyMenu::myMenuToolLibsDirectory() const {
    if (support.empty())
        return std::nullopt;
    return support / std::string(kToolLibsFolder);
}

std::optional<fs::path> VLDMyMenu::myMenuUserLibsDirectory() const {
    if (support.empty())
        return std::nullopt;
    const fs::path folder = support / std::string(kUserLibsFolder);
    std::error_code failed;
    if (!fs::is_directory(folder, failed))
        fs::create_directory(folder, failed);
    // The answer rests on a second look at the folder rather than on the result of
    // create_directory, so a folder that something else made in the meantime counts as well.
    return fs::is_directory(folder, failed) ? std::optional(folder) : std::nullopt;
}

std::string VLDMyMenu::libMenuTitleForElement(const VLDLib& library, std::size_t index) {
    const VLDLibElement* element = library.libCollectionElement().libElementAtIndex(index);
    if (!element)
        return "??";
    // An empty name falls through to the graphic's type name, just like a missing one.
    if (const std::optional<std::string>& name = element->nameElement(); name && !name->empty())
        return localizedAppString(*name);
    if (const auto* graphic = dynamic_cast<const VLDLibGraphicElement*>(element);
        graphic && graphic->graphicElement())
        return graphic->graphicElement()->graphicTypeNameForMenu();
    return "??";
}

// Changes to showNames go through here so that VLDAppDelegate hears of each one. showIcons has no
// such counterpart and is assigned directly.
void VLDMyMenu::setShowNames(bool on) {
    showNames = on;
    VLDAppDelegate::setShowNamesMyMenu(on);
}

void VLDMyMenu::syncMyMenuNamesAndIcons() {
    Menu* manage = manageMyMenuMenu();
    if (MenuItem* names = manage ? manage->itemWithTag(kShowNamesTag) : nullptr)
        names->setState(showNames ? platform::ControlState::on : platform::ControlState::off);
    if (MenuItem* icons = manage ? manage->itemWithTag(kShowIconsTag) : nullptr)
        icons->setState(showIcons ? platform::ControlState::on : platform::ControlState::off);
}

void VLDMyMenu::applyElementItem(MenuItem& item, VLDLib& library, std::size_t index) const {
    item.setTitle(showNames ? libMenuTitleForElement(library, index) : std::string());
    const VLDLibElement* element = library.libCollectionElement().libElementAtIndex(index);
    item.setImage(showIcons && element ? element->iconImageWithRect(
                                             platform::makeRect(0, 0, kElementIconSide, kElementIconSide))
                                       : nullptr);
}

Ref<Menu> VLDMyMenu::actionSubmenuWithLibrary(VLDLib& library) {
    // With both flags off the items would have neither title nor picture, so names are switched on
    // first.
    if (!showNames && !showIcons) {
        setShowNames(true);
        syncMyMenuNamesAndIcons();
    }
    const Ref<Menu> submenu = platform::make<Menu>(library.titleLib().value_or(std::string()));
    // The closures of the items share this reference. The library therefore stays alive while one
    // of its items does, even after it has left the libraries vector.
    const Ref<VLDLib> held = Ref<VLDLib>::retaining(&library);
    for (std::size_t index = 0; index < library.libCollectionElement().count(); ++index) {
        const Ref<MenuItem> item = platform::make<MenuItem>(
            std::string(), [held, index](MenuItem&) { held->libMenuMainHit(index); });
        item->setTarget(&library);
        // Position in the submenu, tag and element index are the same number;
        // rebuildActionMenusMyMenu relies on the position.
        item->setTag(static_cast<std::int64_t>(index));
        item->setValidator([held, index](const MenuItem&) { return held->validateLibMenuItem(index); });
        applyElementItem(*item, library, index);
        submenu->addItem(item);
    }
    return submenu;
}

// Returns the first free number from baseTag + tryTag upwards. With base 9906000 and tryTag 1, and
// 9906001 in use, the result is 9906002. The callers start at 1, so the highest possible result is
// base + 100, well below the next marker 1000 further on.
std::int64_t VLDMyMenu::newMenuTagLibPaletteTryTag(int tryTag, std::int64_t baseTag) const {
    // Iterative form of trying the next number while the candidate is taken.
    for (int t = tryTag;; ++t) {
        const std::int64_t candidate = baseTag + t;
        if (t > kMaxTagTries)
            return candidate;
        bool taken = false;
        // Tags are compared with those stored on libraries, not with those of menu items. A number
        // counts as taken only once setMenuTagLibrary has put it on a library that is listed or
        // open in a palette.
        for (const VLDLibPalette* palette : VLDLibPalette::openLibraryPalettes())
            taken = taken || palette->vldLib().menuTagLibrary() == candidate;
        for (const Ref<VLDLib>& library : libraries)
            taken = taken || library->menuTagLibrary() == candidate;
        if (!taken)
            return candidate;
    }
}

// The match is case-sensitive and looks at the last extension only: "Math.vmdrawlib" passes,
// "Math.vmdrawlib.gz" does not, nor does a file named just ".vmdrawlib", which has no extension.
bool VLDMyMenu::hasLibraryExtension(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == "." + std::string(kToolLibraryType) ||
           extension == "." + std::string(kBinaryLibraryType);
}

// The path must have an extension: substr(1) drops the dot and throws std::out_of_range on an
// empty string. Callers test hasLibraryExtension first or build the file name with an extension.
Ref<VLDLib> VLDMyMenu::libraryAtPath(const fs::path& path) {
    const std::optional<std::string> typeName =
        typeNameForDocumentType(documentTypeFromExtension(path.extension().string().substr(1)));
    if (!typeName)
        return nullptr;
    const Ref<VLDLibDocument> document = platform::make<VLDLibDocument>();
    if (!document->readFromURL(path.string(), *typeName, nullptr) || document->documentReadError())
        return nullptr;
    // The library is retained on its own because the document reference ends with this function.
    return Ref<VLDLib>::retaining(&document->vldLib());
}

void VLDMyMenu::showError(const std::string& message) {
    platform::Alert::alertWithError(
        *platform::ErrorInfo::platform(platform::PlatformErrorCode::fileWrite, message))
        ->runModal();
}

// Called after the commands that add or remove libraries, since those change which items the menu
// holds.
void VLDMyMenu::reapplyMenuKeys() {
    rebuildAndApplyMenuKeys();
}

// Updates the existing items in place, so their actions, tags and library references stay as they
// are.
void VLDMyMenu::rebuildActionMenusMyMenu() {
    Menu* menu = myMenuMenu();
    if (!menu)
        return;
    // The range spans the tool and user sections and includes the user marker between them, which
    // the null check below skips.
    for (MenuItem* holder : itemsBetween(*menu, kToolLibsMarkerTag, kOpenLibsMarkerTag)) {
        VLDLib* library = libraryOfSubmenu(*holder);
        if (!library)
            continue;
        const Menu& submenu = *holder->submenu();
        for (std::size_t j = 0; j < submenu.numberOfItems(); ++j)
            applyElementItem(*submenu.itemAtIndex(j), *library, j);
    }
}

// Keeps at least one of the two flags on. With names on and icons off, choosing Show Names turns
// names off and icons on; with names off it only turns names on.
void VLDMyMenu::showNamesMyMenuAction() {
    if (showNames) {
        setShowNames(false);
        showIcons = true;
    } else {
        setShowNames(true);
    }
    syncMyMenuNamesAndIcons();
    rebuildActionMenusMyMenu();
    recordLibraryMenuConfig();
}

// Mirror image of showNamesMyMenuAction: switching icons off forces names on.
void VLDMyMenu::showIconsMyMenuAction() {
    if (showIcons) {
        showIcons = false;
        setShowNames(true);
    } else {
        showIcons = true;
    }
    syncMyMenuNamesAndIcons();
    rebuildActionMenusMyMenu();
    recordLibraryMenuConfig();
}

void VLDMyMenu::removeFromOpenLibariesMenu(const VLDLibPalette& palette) {
    Menu* menu = myMenuMenu();
    if (!menu)
        return;
    // Matched by the palette's address, because its title or library tag may have changed since
    // the item was made.
    for (MenuItem* item : itemsBetween(*menu, kOpenLibsMarkerTag, kOpenLibsEndTag))
        if (item->target() == &palette) {
            menu->removeItem(item);
            return;
        }
}

// Works by difference: items that still fit an open palette stay, the others are removed, and
// palettes left without an item get a new one.
void VLDMyMenu::syncOpenLibariesMenu() {
    Menu* menu = myMenuMenu();
    if (!menu)
        return;
    // A copy, since matched palettes are struck off it below.
    std::vector<VLDLibPalette*> open = VLDLibPalette::openLibraryPalettes();
    for (MenuItem* item : itemsBetween(*menu, kOpenLibsMarkerTag, kOpenLibsEndTag)) {
        // Both tag and title must agree, so a palette that was renamed loses its old item here and
        // gets a fresh one in the second loop.
        const auto shown = std::find_if(open.begin(), open.end(), [item](const VLDLibPalette* palette) {
            return palette->vldLib().menuTagLibrary() == item->tag() &&
                   palette->titleOrDisplayNameLib().value_or(std::string()) == item->title();
        });
        if (shown != open.end())
            open.erase(shown);
        else
            menu->removeItem(item);
    }
    for (VLDLibPalette* palette : open) {
        const std::optional<std::string> title = palette->titleOrDisplayNameLib();
        if (!title || title->empty())
            continue;
        // The palette's present tag counts as taken too: a renamed palette that holds 9908001
        // moves on to 9908002 if that is free.
        const std::int64_t tag = newMenuTagLibPaletteTryTag(1, kOpenLibsMarkerTag);
        // The library and its item must carry the same tag, or the next sync would not recognise
        // the item and would replace it.
        palette->vldLib().setMenuTagLibrary(tag);
        const Ref<MenuItem> item = platform::make<MenuItem>(*title, [palette](MenuItem&) {
            // The palette may have closed since the menu was built.
            const std::vector<VLDLibPalette*>& live = VLDLibPalette::openLibraryPalettes();
            if (std::find(live.begin(), live.end(), palette) != live.end())
                palette->orderFrontPalette();
        });
        item->setTag(tag);
        item->setTarget(palette);
        menu->insertItem(item, menu->indexOfItemWithTag(kOpenLibsEndTag).value_or(menu->numberOfItems()));
    }
}

// Keeps the order of libraries, which is the order they are opened in at the next launch.
// Libraries without a file path are left out.
PlistArray VLDMyMenu::libMenuPathsDicts() const {
    PlistArray paths;
    for (const Ref<VLDLib>& library : libraries)
        if (const std::optional<std::string> path = library->fullFilePathLib())
            paths.push_back(PlistValue::string(*path));
    return paths;
}

void VLDMyMenu::recordLibraryMenuConfig() const {
    PlistValue config = PlistValue::dictionary();
    // With no paths the key is absent, which restoreLibraryMenus treats like an empty list.
    if (PlistArray paths = libMenuPathsDicts(); !paths.empty())
        config.set(std::string(kPathsKey), PlistValue::array(std::move(paths)));
    config.set(std::string(kShowNamesKey), PlistValue::string(yesNo(showNames)));
    config.set(std::string(kShowIconsKey), PlistValue::string(yesNo(showIcons)));
    // Kept once set, so that a configuration whose paths name no library later does not load the whole tool
    // folder again.
    if (forcedToolLibs)
        config.set(std::string(kForceToolLibsKey), PlistValue::string("YES"));
    VLDAppDelegate::recordAppState(config, kConfigKey);
}

// A flag that is missing or not a string keeps its present value; a string other than "YES"
// switches it off.
void VLDMyMenu::loadMyMenuConfig(const platform::PlistDictionary& states) {
    const PlistValue config = states.value(kConfigKey);
    if (const PlistValue names = config[kShowNamesKey]; names.isString())
        setShowNames(names.stringValue() == "YES");
    if (const PlistValue icons = config[kShowIconsKey]; icons.isString())
        showIcons = icons.stringValue() == "YES";
    if (!showNames && !showIcons)
        setShowNames(true);
    forcedToolLibs = config[kForceToolLibsKey].stringValue() == "YES";
    // Has to come before restoreLibraryMenus, which reads the files whole: a file refreshed later
    // would show its old content until the next launch.
    checkForUpdatedToolLibs();
    restoreLibraryMenus(config[kPathsKey]);
    syncMyMenuNamesAndIcons();
}

void VLDMyMenu::restoreLibraryMenus(const PlistValue& stored) {
    std::vector<fs::path> paths;
    if (const PlistArray* listed = stored.asArray())
        for (const PlistValue& path : *listed)
            if (path.isString())
                paths.emplace_back(std::string(path.stringValue()));
    // Judges by name only. A path with a library extension whose file has gone still counts, so it
    // prevents the fallback below and is then skipped when it cannot be opened.
    const auto named = std::count_if(paths.begin(), paths.end(), [](const fs::path& path) {
        return !isHiddenEntry(path) && hasLibraryExtension(path);
    });
    // Runs once at most across launches, as the flag is recorded. A user who later removes all
    // libraries therefore keeps an empty menu instead of getting the whole tool folder back.
    if (named == 0 && !forcedToolLibs && !resources.empty()) {
        installMyMenuToolLibs();
        const std::optional<fs::path> folder = myMenuToolLibsDirectory();
        paths = folder ? listFolder(*folder).value_or(std::vector<fs::path>{}) : std::vector<fs::path>{};
        forcedToolLibs = true;
    }
    // Libraries are refused while the program launches (the user may hold Shift to keep them closed);
    // these are the menu's own, so the refusal does not apply.
    const bool launching = VLDAppDelegate::launchLoadCheckActive();
    VLDAppDelegate::setLaunchLoadCheckActive(false);
    for (const fs::path& path : paths)
        if (hasLibraryExtension(path))
            if (const Ref<VLDLib> library = libraryAtPath(path))
                libraries.push_back(library);
    // Put back to the earlier value rather than to true, since the check may already have been
    // off.
    VLDAppDelegate::setLaunchLoadCheckActive(launching);
    syncMyMenuMenuLibraries();
    buildAddToolsMyMenuLibraries();
    // Records what was really opened: a stored path that could not be read drops out here, and
    // forcedToolLibs is saved.
    recordLibraryMenuConfig();
}
