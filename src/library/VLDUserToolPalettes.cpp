#include "library/VLDUserToolPalettes.h"

#include "foundation/SystemHelpers.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"
#include "library/VLDLibIconView.h"
#include "library/VLDLibPalette.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"

#include "platform/ErrorInfo.h"
#include "platform/FileLocations.h"
#include "platform/FileWrapper.h"
#include "platform/Menu.h"
#include "platform/PropertyListSerialization.h"

#include <algorithm>
#include <system_error>

using platform::Menu;
using platform::MenuItem;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kUserToolsFolderName = "UserTools";
// The user tools menu's commands on the sets.
constexpr std::int64_t kNewUserToolsItemTag = 9729010;
constexpr std::int64_t kRemoveUserToolsItemTag = 9729020;
constexpr std::int64_t kEditUserToolsItemTag = 9729030;

// A set's name becomes its file's name: it must stay a plain name inside the folder.
bool isPlainFileName(std::string_view name) {
    return platform::FileWrapper::validMemberName(std::string(name)) && name.front() != '.';
}

std::vector<std::string> openPaletteNames() {
    std::vector<std::string> names;
    const VLDAppHooks* app = appHooks();
    const PlistValue stored =
        app ? app->appStateObjectForKey(VLDUserToolPalettes::kOpenUserToolPalettesKey) : PlistValue();
    if (const platform::PlistArray* list = stored.asArray())
        for (const PlistValue& name : *list)
            if (name.isString())
                names.emplace_back(name.stringValue());
    return names;
}

void recordOpenPaletteNames(const std::vector<std::string>& names) {
    VLDAppHooks* app = appHooks();
    if (!app)
        return;
    if (names.empty()) {
        app->recordAppState(PlistValue(), VLDUserToolPalettes::kOpenUserToolPalettesKey);
        return;
    }
    platform::PlistArray list;
    for (const std::string& name : names)
        list.push_back(PlistValue::string(name));
    app->recordAppState(PlistValue::array(std::move(list)), VLDUserToolPalettes::kOpenUserToolPalettesKey);
}

} // namespace

VLDUserToolPalettes::VLDUserToolPalettes(std::filesystem::path setFolder,
                                         std::function<void(const platform::ErrorInfo&)> report)
    : folder(std::move(setFolder)), reportError(std::move(report)) {}

VLDUserToolPalettes::~VLDUserToolPalettes() {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    for (const Ref<VLDUserToolsPanelWindowController>& palette : controllers)
        if (palettes.arrowOrTapeHolder() == palette.get())
            palettes.setArrowOrTapeHolder(nullptr);
}

std::filesystem::path VLDUserToolPalettes::userToolsFolderPath() {
    return platform::FileLocations::applicationSupportFolder() / kUserToolsFolderName;
}

std::optional<std::vector<std::string>> VLDUserToolPalettes::userToolSetFileNames() const {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return std::nullopt;
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        if (isVisiblePlistFileName(file))
            names.push_back(file.substr(0, file.size() - kSetFileExtension.size()));
    }
    if (error || names.empty())
        return std::nullopt;
    return names;
}

void VLDUserToolPalettes::loadUserTools() {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        sets.clear();
        for (const std::filesystem::directory_entry& entry :
             std::filesystem::directory_iterator(folder, error)) {
            if (!isVisiblePlistFileName(entry.path().filename().string()))
                continue;
            PlistValue list;
            if (std::filesystem::file_size(entry.path(), error) == 0 || error)
                continue;
            // A file that does not parse ends the reading: the files listed after it stay unread this run.
            if (!platform::PropertyListSerialization::readFile(entry.path().string(), &list, nullptr,
                                                               nullptr))
                break;
            Ref<VLDUserTools> set = platform::make<VLDUserTools>();
            set->loadPropertyListRepresentation(list);
            sets.push_back(std::move(set));
        }
    }
    for (const std::string& name : openPaletteNames()) {
        VLDUserTools* set = setWithName(name);
        if (!set || paletteWithName(name))
            continue;
        Ref<VLDUserToolsPanelWindowController> palette = makePalette(Ref<VLDUserTools>::retaining(set));
        showPalette(*palette);
    }
}

VLDUserTools* VLDUserToolPalettes::setWithName(std::string_view name) const {
    for (const Ref<VLDUserTools>& set : sets)
        if (set->nameUserTools() == name)
            return set.get();
    return nullptr;
}

VLDUserToolsPanelWindowController* VLDUserToolPalettes::paletteWithName(std::string_view name) const {
    for (const Ref<VLDUserToolsPanelWindowController>& palette : controllers)
        if (palette->userTools() && palette->userTools()->nameUserTools() == name)
            return palette.get();
    return nullptr;
}

Ref<VLDUserToolsPanelWindowController> VLDUserToolPalettes::makePalette(const Ref<VLDUserTools>& set) {
    VLDUserToolsPanelWindowController::Host host;
    host.saveUserToolSet = [this](const VLDUserTools& saved) { saveUserToolSet(saved); };
    host.userToolPaletteDidClose = [this](VLDUserToolsPanelWindowController& closed) {
        userToolPaletteDidClose(closed);
    };
    Ref<VLDUserToolsPanelWindowController> palette =
        VLDUserToolsPanelWindowController::make(set, std::move(host));
    controllers.push_back(palette);
    return palette;
}

void VLDUserToolPalettes::showPalette(VLDUserToolsPanelWindowController& palette) {
    // The palette places its own window as it builds it.
    palette.showWindow(&palette);
    if (!palette.windowHasLoaded())
        return;
    palette.clearAllTools();
    palette.addObservers();
    palette.loadEnablesUserTools();
    if (std::find(openPalettes.begin(), openPalettes.end(), &palette) == openPalettes.end())
        openPalettes.push_back(&palette);
}

void VLDUserToolPalettes::openUserToolsPanelWithName(std::string_view name, MenuItem* sender) {
    VLDUserToolsPanelWindowController* palette = paletteWithName(name);
    if (!palette)
        if (VLDUserTools* set = setWithName(name))
            palette = makePalette(Ref<VLDUserTools>::retaining(set)).get();
    if (!palette)
        return;
    if (palette->isWindowVisible()) {
        palette->windowWillClose();
        palette->window()->orderOut();
        return;
    }
    showPalette(*palette);
    if (sender)
        sender->setState(platform::ControlState::on);
    std::vector<std::string> names = openPaletteNames();
    names.emplace_back(name);
    recordOpenPaletteNames(names);
}

void VLDUserToolPalettes::userToolPaletteDidClose(VLDUserToolsPanelWindowController& palette) {
    std::vector<std::string> names = openPaletteNames();
    if (names.size() < 2) {
        recordOpenPaletteNames({});
    } else if (const std::string name = palette.panelName(); !name.empty()) {
        std::erase(names, name);
        recordOpenPaletteNames(names);
    }
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    if (palettes.arrowOrTapeHolder() == &palette) {
        palettes.setArrowOrTapeHolder(nullptr);
        palettes.toolPanel().setToolPaletteToolToArrowSelectTool();
    }
    std::erase(openPalettes, &palette);
}

void VLDUserToolPalettes::fail(const platform::ErrorInfo* error) const {
    if (!reportError)
        return;
    if (error) {
        reportError(*error);
        return;
    }
    // The catalogue's error shows once a run; later such failures stay silent.
    bool first = false;
    const Ref<const platform::ErrorInfo> fallback = applicationSupportFileCreateError(&first);
    if (first && fallback)
        reportError(*fallback);
}

bool VLDUserToolPalettes::saveUserToolSet(const VLDUserTools& set) {
    std::string reason;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error) &&
        !platform::FileLocations::createFolder(folder, &reason)) {
        fail(platform::ErrorInfo::make("Velonmar_Error", 0, reason).get());
        return false;
    }
    const std::optional<std::string>& name = set.nameUserTools();
    if (!std::filesystem::is_directory(folder, error) || !name || !isPlainFileName(*name)) {
        fail(nullptr);
        return false;
    }
    Ref<const platform::ErrorInfo> writeError;
    const std::filesystem::path file = folder / (*name + std::string(kSetFileExtension));
    if (!platform::PropertyListSerialization::writeFile(file.string(), set.propertyListRepresentation(),
                                                        platform::PropertyListFormat::xml, &writeError)) {
        fail(writeError.get());
        return false;
    }
    return true;
}

void VLDUserToolPalettes::prepareUserToolsMenu(Menu& menu) {
    menu.removeAllItems();
    menu.setAutoenablesItems(false);
    const std::optional<std::vector<std::string>> files = userToolSetFileNames();
    for (const std::string& name : files.value_or(std::vector<std::string>{})) {
        Ref<MenuItem> item = platform::make<MenuItem>(
            name, [this](MenuItem& chosen) { openUserToolsPanelWithName(chosen.title(), &chosen); });
        const VLDUserToolsPanelWindowController* palette = paletteWithName(name);
        item->setState(palette && palette->isWindowVisible() ? platform::ControlState::on
                                                             : platform::ControlState::off);
        menu.addItem(std::move(item));
    }
    // The sets are made and changed in the user tools editor, which does not exist yet.
    const auto command = [&menu](const char* title, std::int64_t tag) {
        Ref<MenuItem> item = platform::make<MenuItem>(localizedAppString(title));
        item->setTag(tag);
        item->setEnabled(false);
        menu.addItem(std::move(item));
    };
    if (files)
        menu.addItem(MenuItem::separatorItem());
    command("New...", kNewUserToolsItemTag);
    if (files) {
        command("Remove", kRemoveUserToolsItemTag);
        command("Edit", kEditUserToolsItemTag);
    }
}

void VLDUserToolPalettes::userToolsSignalTerminate() {
    for (const Ref<VLDUserToolsPanelWindowController>& palette : controllers)
        palette->userToolsSignalTerminate();
}

void VLDUserToolPalettes::clearToolsOfAllUserToolPalettes() {
    for (VLDUserToolsPanelWindowController* palette : openPalettes)
        palette->clearAllTools();
}

void VLDUserToolPalettes::reloadUserToolEnables() {
    for (VLDUserToolsPanelWindowController* palette : openPalettes)
        palette->loadEnablesUserTools();
}

std::vector<VLDLibToolPalette*> VLDUserToolPalettes::libraryPalettes() const {
    std::vector<VLDLibToolPalette*> palettes;
    for (VLDLibPalette* palette : VLDLibPalette::openLibraryPalettes())
        if (palette->showsButtons())
            palettes.push_back(&palette->libIconView());
    return palettes;
}

std::vector<VLDUserToolPalette*> VLDUserToolPalettes::userToolPalettes() const {
    return {openPalettes.begin(), openPalettes.end()};
}
