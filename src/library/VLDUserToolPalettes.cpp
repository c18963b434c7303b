/*
 * Keeps the user's tool sets and the palettes that show them. Sets are read from property-list
 * files in one folder; palettes are made from a set on demand and owned by controllers, while
 * openPalettes points at those shown and not yet closed. The names of open palettes go into the
 * application's state, from which loadUserTools reopens them. One set at a time is edited, and
 * edit holds it until endUserToolsEdit settles what stays in the list. Set, palette and file are
 * matched by the set's name.
 */
#include "library/VLDUserToolPalettes.h"

#include "library/VLDUserToolDrawingCommands.h"
#include "library/VLDUserToolsWindowController.h"

#include "foundation/SystemHelpers.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"
#include "library/VLDLibIconView.h"
#include "library/VLDLibPalette.h"
#include "library/VLDQuickKeyController.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"

#include "platform/ErrorInfo.h"
#include "platform/FileLocations.h"
#include "platform/FileWrapper.h"
#include "platform/Menu.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"
#include "platform/Trash.h"

#include <algorithm>
#include <cstdio>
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
    // The test for an empty name comes first because front() needs at least one character. A
    // leading dot is refused even where the name is otherwise valid: "Tools" can pass, ".Tools"
    // cannot.
    return !name.empty() && platform::FileWrapper::validMemberName(std::string(name)) && name.front() != '.';
}

// Without application hooks, or when the stored value is not an array, there are no names; entries
// that are not strings are dropped.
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
        // No open palettes are recorded as an empty value, not as an empty array; openPaletteNames
        // reads either as no names.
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

// A palette of this object that is the arrow-or-tape holder is withdrawn first, so that the shared
// tool palettes do not go on pointing at it once controllers lets go.
VLDUserToolPalettes::~VLDUserToolPalettes() {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    for (const Ref<VLDUserToolsPanelWindowController>& palette : controllers)
        if (palettes.arrowOrTapeHolder() == palette.get())
            palettes.setArrowOrTapeHolder(nullptr);
}

std::filesystem::path VLDUserToolPalettes::userToolsFolderPath() {
    return platform::FileLocations::applicationSupportFolder() / kUserToolsFolderName;
}

// Answers nothing, not an empty list, when the folder is missing, cannot be opened or holds no
// set. prepareUserToolsMenu relies on this to leave out its separator and submenus.
std::optional<std::vector<std::string>> VLDUserToolPalettes::userToolSetFileNames() const {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return std::nullopt;
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        // The extension is cut off by length alone, which relies on the test above letting through
        // only names that end in it.
        if (isVisiblePlistFileName(file))
            names.push_back(file.substr(0, file.size() - kSetFileExtension.size()));
    }
    if (error || names.empty())
        return std::nullopt;
    return names;
}

// Replaces the sets with those found in the folder, then shows the palettes recorded as open.
// Without a folder the sets in memory stay as they are.
void VLDUserToolPalettes::loadUserTools() {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        sets.clear();
        for (const std::filesystem::directory_entry& entry :
             std::filesystem::directory_iterator(folder, error)) {
            if (!isVisiblePlistFileName(entry.path().filename().string()))
                continue;
            PlistValue list;
            // An empty file, or one whose size cannot be read, is passed over before any parsing.
            if (std::filesystem::file_size(entry.path(), error) == 0 || error)
                continue;
            // A file that does not parse is skipped; the sets in the files after it still load.
            if (!platform::PropertyListSerialization::readFile(entry.path().string(), &list, nullptr,
                                                               nullptr))
                continue;
            Ref<VLDUserTools> set = platform::make<VLDUserTools>();
            set->loadPropertyListRepresentation(list);
            sets.push_back(std::move(set));
        }
    }
    for (const std::string& name : openPaletteNames()) {
        VLDUserTools* set = setWithName(name);
        // A recorded name may have no set any more, and a name recorded twice finds its palette
        // already made the second time; both are skipped.
        if (!set || paletteWithName(name))
            continue;
        Ref<VLDUserToolsPanelWindowController> palette = makePalette(Ref<VLDUserTools>::retaining(set));
        // Shown directly and not through openUserToolsPanelWithName, which would append the name
        // to the record it was just read from.
        showPalette(*palette);
    }
}

// An unnamed set matches no name, not even the empty one, since an empty optional differs from
// every string.
VLDUserTools* VLDUserToolPalettes::setWithName(std::string_view name) const {
    for (const Ref<VLDUserTools>& set : sets)
        if (set->nameUserTools() == name)
            return set.get();
    return nullptr;
}

// Searches closed palettes too, so one made earlier is found again and not built a second time.
VLDUserToolsPanelWindowController* VLDUserToolPalettes::paletteWithName(std::string_view name) const {
    for (const Ref<VLDUserToolsPanelWindowController>& palette : controllers)
        if (palette->userTools() && palette->userTools()->nameUserTools() == name)
            return palette.get();
    return nullptr;
}

namespace {

// A palette of the running program saves and closes through the sets and sends its commands to the
// drawing windows.
class PaletteSetHooks final : public VLDUserToolPaletteHooks {
public:
    // Keeps a plain reference, so the hooks may be used only while the VLDUserToolPalettes that
    // made them exists.
    explicit PaletteSetHooks(VLDUserToolPalettes& palettes) : palettes(palettes) {}
    void saveUserToolSet(const VLDUserTools& set) override { palettes.saveUserToolSet(set); }
    void userToolPaletteDidClose(VLDUserToolsPanelWindowController& palette) override {
        palettes.userToolPaletteDidClose(palette);
    }
    bool drawingExists(VLDUserToolCommandTarget target) const override {
        return userToolDrawingExists(target);
    }
    void performDrawingCommand(VLDUserToolCommandTarget target, std::string_view action) override {
        performUserToolDrawingCommand(target, action);
    }

private:
    VLDUserToolPalettes& palettes;
};

} // namespace

Ref<VLDUserToolsPanelWindowController> VLDUserToolPalettes::makePalette(const Ref<VLDUserTools>& set) {
    Ref<VLDUserToolsPanelWindowController> palette =
        VLDUserToolsPanelWindowController::make(set, std::make_unique<PaletteSetHooks>(*this));
    // This reference keeps the palette alive; openPalettes holds bare pointers.
    controllers.push_back(palette);
    return palette;
}

void VLDUserToolPalettes::showPalette(VLDUserToolsPanelWindowController& palette) {
    // The palette places its own window as it builds it.
    palette.showWindow(&palette);
    // A palette whose window did not load is not listed as open, and its tools are left untouched.
    if (!palette.windowHasLoaded())
        return;
    palette.clearAllTools();
    palette.addObservers();
    palette.loadEnablesUserTools();
    // Showing a palette that is already listed must not list it twice, or the passes over
    // openPalettes would visit it twice.
    if (std::find(openPalettes.begin(), openPalettes.end(), &palette) == openPalettes.end())
        openPalettes.push_back(&palette);
}

// Works as a toggle: a visible palette is closed, a hidden or unbuilt one is shown and recorded. A
// name with neither palette nor set does nothing. sender is null when no menu item asked for it.
void VLDUserToolPalettes::openUserToolsPanelWithName(std::string_view name, MenuItem* sender) {
    VLDUserToolsPanelWindowController* palette = paletteWithName(name);
    if (!palette)
        if (VLDUserTools* set = setWithName(name))
            palette = makePalette(Ref<VLDUserTools>::retaining(set)).get();
    if (!palette)
        return;
    if (palette->isWindowVisible()) {
        closePalette(*palette);
        return;
    }
    showPalette(*palette);
    if (sender)
        sender->setState(platform::ControlState::on);
    // The record is read again and extended, so names already in it are kept.
    std::vector<std::string> names = openPaletteNames();
    names.emplace_back(name);
    recordOpenPaletteNames(names);
}

// With fewer than two names recorded the whole record is cleared. With more, every occurrence of
// the panel's name goes: A, B, A without A leaves B. A panel without a name leaves a longer record
// alone.
void VLDUserToolPalettes::userToolPaletteDidClose(VLDUserToolsPanelWindowController& palette) {
    std::vector<std::string> names = openPaletteNames();
    if (names.size() < 2) {
        recordOpenPaletteNames({});
    } else if (const std::string name = palette.panelName(); !name.empty()) {
        std::erase(names, name);
        recordOpenPaletteNames(names);
    }
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    // Only a closing palette that is the holder sends the tool panel back to its arrow-select
    // tool; closing another one leaves the current tool as it is.
    if (palettes.arrowOrTapeHolder() == &palette) {
        palettes.setArrowOrTapeHolder(nullptr);
        palettes.toolPanel().setToolPaletteToolToArrowSelectTool();
    }
    // Only the pointer goes. controllers still owns the palette, so it can be shown again without
    // being rebuilt.
    std::erase(openPalettes, &palette);
}

// A null error means that the caller has no details to give, and the catalogue's general error is
// tried in its place. Without a report function all failures are silent.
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

// A failure is reported here with the reason createFolder gave, so callers just return.
bool VLDUserToolPalettes::makeFolder() {
    std::string reason;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error) &&
        !platform::FileLocations::createFolder(folder, &reason)) {
        fail(platform::ErrorInfo::make("Velonmar_Error", 0, reason).get());
        return false;
    }
    return true;
}

// The set's name becomes the file's name, so a set that is unnamed or whose name is not plain is
// refused before anything is written. Each failure has already been reported when false comes
// back.
bool VLDUserToolPalettes::saveUserToolSet(const VLDUserTools& set) {
    if (!makeFolder())
        return false;
    std::error_code error;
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

// The trash is tried first, which leaves the user a way to get the file back; it is deleted
// outright only when the trash does not take it. When both fail, reason tells why the deletion
// failed.
bool VLDUserToolPalettes::discardFile(const std::filesystem::path& file, std::string* reason) {
    if (platform::Trash::moveToTrash(file, reason))
        return true;
    std::error_code error;
    if (std::filesystem::remove(file, error) && !error)
        return true;
    if (reason)
        *reason = error.message();
    return false;
}

// A name is usable when it is plain, no set file has it and the file system accepts it in a trial.
// The trial needs the folder, so asking may create it.
bool VLDUserToolPalettes::isUsableUserToolSetName(const std::string& name) {
    if (name.empty() || !isPlainFileName(name))
        return false;
    const std::vector<std::string> files = userToolSetFileNames().value_or(std::vector<std::string>{});
    if (std::find(files.begin(), files.end(), name) != files.end())
        return false;
    std::error_code error;
    if (!makeFolder() || !std::filesystem::is_directory(folder, error))
        return false;
    // A small probe file shows that the file system takes the name. It is made only where no file is,
    // so that the probe never replaces one.
    const std::filesystem::path probe = folder / (name + std::string(kSetFileExtension));
    // With x, fopen fails when the file exists. This also catches a name that the list above does
    // not show as taken but the file system treats as the same, such as "tools" beside "Tools"
    // where case is ignored.
    std::FILE* out = std::fopen(probe.c_str(), "wbx");
    if (!out)
        return false;
    const bool written = std::fwrite("test", 1, 4, out) == 4;
    const bool closed = std::fclose(out) == 0;
    // Removal is the first operand, so the probe goes even when writing or closing it failed.
    return std::filesystem::remove(probe, error) && !error && written && closed;
}

// Acts only on the set being edited, and expects a name already checked by the caller for being
// free: saveUserToolSet tests its form but writes over a file that has it.
bool VLDUserToolPalettes::renameUserTools(const std::string& name) {
    if (!edit.edited || !makeFolder())
        return false;
    // The set is written under its new name before its old file goes: a write that fails loses nothing,
    // and the set keeps its old name and file.
    const Ref<VLDUserTools> renamed = edit.edited->copy();
    renamed->setNameUserTools(name);
    if (!saveUserToolSet(*renamed))
        return false;
    // Copied before the set takes its new name, because the old file is found by it below.
    const std::optional<std::string> old = edit.edited->nameUserTools();
    edit.edited->setNameUserTools(name);
    // The file now exists, so endUserToolsEdit must not drop a new set as one that was never
    // written.
    edit.saved = true;
    // Under an unchanged name the file just written is the only one, and discarding the "old" file
    // would delete it.
    if (!old || *old == name || !isPlainFileName(*old))
        return true;
    std::error_code error;
    const std::filesystem::path oldFile = folder / (*old + std::string(kSetFileExtension));
    const std::filesystem::path newFile = folder / (name + std::string(kSetFileExtension));
    // Where the file system does not tell the two names apart, the old file is the new one.
    if (!std::filesystem::exists(oldFile, error) || std::filesystem::equivalent(oldFile, newFile, error))
        return true;
    std::string reason;
    // The new file is already in place, so an old file that cannot be discarded is reported but
    // does not undo the rename.
    if (!discardFile(oldFile, &reason))
        fail(platform::ErrorInfo::make("Velonmar_Error", 0, reason).get());
    return true;
}

// The file goes first. If it cannot be discarded, the set and its palette stay, so memory and
// folder still agree.
void VLDUserToolPalettes::removeUserToolAction(std::string_view name) {
    std::error_code error;
    if (name.empty() || !isPlainFileName(name) || !std::filesystem::is_directory(folder, error)) {
        fail(nullptr);
        return;
    }
    std::string reason;
    const std::filesystem::path file = folder / (std::string(name) + std::string(kSetFileExtension));
    if (!discardFile(file, &reason)) {
        fail(platform::ErrorInfo::make("Velonmar_Error", 0, reason).get());
        return;
    }
    const auto set = std::find_if(sets.begin(), sets.end(), [name](const Ref<VLDUserTools>& candidate) {
        return candidate->nameUserTools() == name;
    });
    if (set == sets.end()) {
        fail(nullptr);
        return;
    }
    sets.erase(set);
    // name is still needed after the set has been erased, so it must not be a view of that set's
    // own name.
    forgetPalette(name);
}

// Closes and drops the palette, and tells whether it was on screen, which editUserToolAction
// remembers in order to open it again. The next showing builds a new palette from the set.
bool VLDUserToolPalettes::forgetPalette(std::string_view name) {
    VLDUserToolsPanelWindowController* palette = paletteWithName(name);
    if (!palette)
        return false;
    const bool wasOpen = palette->isWindowVisible();
    if (wasOpen)
        closePalette(*palette);
    // The bare pointer leaves openPalettes before controllers gives up its reference, which may be
    // the last one.
    std::erase(openPalettes, palette);
    std::erase_if(controllers, [palette](const Ref<VLDUserToolsPanelWindowController>& candidate) {
        return candidate.get() == palette;
    });
    return wasOpen;
}

void VLDUserToolPalettes::closePalette(VLDUserToolsPanelWindowController& palette) {
    palette.windowWillClose();
    palette.window()->orderOut();
}

// Rebuilds the whole menu at each call. The rows come from the files in the folder, not from the
// sets in memory, so a new set appears only once it has been saved.
void VLDUserToolPalettes::prepareUserToolsMenu(Menu& menu) {
    menu.removeAllItems();
    // Enabled states are set by hand below; automatic enabling could override them.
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
    const auto command = [&menu](const char* title, std::int64_t tag, MenuItem::Action action) {
        Ref<MenuItem> item = platform::make<MenuItem>(localizedAppString(title), std::move(action));
        item->setTag(tag);
        menu.addItem(item);
        return item;
    };
    // Without set files there are no rows to separate from the commands, and nothing to remove or
    // edit: the menu is then just New.
    if (files)
        menu.addItem(MenuItem::separatorItem());
    command("New...", kNewUserToolsItemTag, [this](MenuItem&) { newUserToolsAction(); });
    if (files) {
        // Builds both submenus alike; a chosen row hands its title, the set's name, to the given
        // method. The rows capture this and action by value because they are used long after files
        // and command are gone.
        const auto setsMenu = [this, &files,
                               &command](const char* title, std::int64_t tag,
                                         void (VLDUserToolPalettes::*action)(std::string_view)) {
            Ref<Menu> submenu = platform::make<Menu>(localizedAppString(title));
            for (const std::string& name : *files)
                submenu->addItem(platform::make<MenuItem>(
                    name, [this, action](MenuItem& chosen) { (this->*action)(chosen.title()); }));
            command(title, tag, {})->setSubmenu(std::move(submenu));
        };
        setsMenu("Remove", kRemoveUserToolsItemTag, &VLDUserToolPalettes::removeUserToolAction);
        setsMenu("Edit", kEditUserToolsItemTag, &VLDUserToolPalettes::editUserToolAction);
    }
    // Comes last because it walks the finished items.
    if (edit.edited)
        disableMenusForUserToolsEdit(menu);
}

// During an edit the three commands and the row of the edited set are disabled; the rows of other
// sets still open and close their palettes. With Remove out of reach, no set is erased from this
// menu while edit.index points into the list.
void VLDUserToolPalettes::disableMenusForUserToolsEdit(Menu& menu) const {
    const std::optional<std::string> edited = edit.edited ? edit.edited->nameUserTools() : std::nullopt;
    for (const Ref<MenuItem>& item : menu.items()) {
        const std::int64_t tag = item->tag();
        if (tag == kNewUserToolsItemTag || tag == kRemoveUserToolsItemTag || tag == kEditUserToolsItemTag ||
            (edited && !item->submenu() && item->title() == *edited))
            item->setEnabled(false);
    }
}

// Takes the lowest free number: with "User Tools 1" and "User Tools 3" on file it gives "User
// Tools 2". The limit itself is not tried, and nothing comes back when all numbers below it are
// taken.
std::optional<std::string> VLDUserToolPalettes::nextDefaultUserToolSetName() const {
    const std::vector<std::string> files = userToolSetFileNames().value_or(std::vector<std::string>{});
    const std::string stem = localizedAppString("User Tools");
    for (int n = 1; n < kDefaultSetNameLimit; ++n) {
        std::string name = stem + " " + std::to_string(n);
        if (std::find(files.begin(), files.end(), name) == files.end())
            return name;
    }
    return std::nullopt;
}

// The editor is made at the first request and kept for later edits.
VLDUserToolsWindowController& VLDUserToolPalettes::userToolsEditor() {
    if (!editor)
        editor = VLDUserToolsWindowController::make(*this);
    return *editor;
}

// Asks without creating: before the first edit there is no editor, and the answer is no.
bool VLDUserToolPalettes::userToolsWindowOpen() const {
    return editor && editor->isWindowVisible();
}

bool VLDUserToolPalettes::quickKeysWindowOpen() const {
    return VLDQuickKeyController::sharedPanelVisible();
}

bool VLDUserToolPalettes::quickKeysPanelVisible() const {
    return VLDQuickKeyController::sharedPanelVisible();
}

void VLDUserToolPalettes::setQuickKeysHoldButtonOnUse(bool hold) {
    // The shared controller is fetched only while its panel is visible; with the panel hidden the
    // setting is not passed on.
    if (VLDQuickKeyController::sharedPanelVisible())
        VLDQuickKeyController::sharedPanelController().setHoldButtonOnUse(hold);
}

void VLDUserToolPalettes::newUserToolsAction() {
    const std::optional<std::string> name = nextDefaultUserToolSetName();
    VLDUserToolsWindowController& shown = userToolsEditor();
    // All obstacles are tested before the new set joins the list, so a refused command leaves sets
    // and edit unchanged.
    if (edit.edited || !name || !shown.loadWindow()) {
        platform::Sound::beep();
        return;
    }
    Ref<VLDUserTools> set = platform::make<VLDUserTools>();
    set->setNameUserTools(*name);
    sets.push_back(set);
    // Index −1 and the missing backup mark a set with no earlier state to return to: unless it is
    // saved, endUserToolsEdit takes it out again.
    edit = UserToolsEdit{set, nullptr, -1, false, false};
    beginEdit(shown, set);
}

// An empty name, or an edit already under way, makes this do nothing, so a running edit is never
// replaced by another.
void VLDUserToolPalettes::editUserToolAction(std::string_view name) {
    if (name.empty() || edit.edited)
        return;
    // The palette is built again from the edited set when it next opens.
    const bool reopen = forgetPalette(name);
    const auto set = std::find_if(sets.begin(), sets.end(), [name](const Ref<VLDUserTools>& candidate) {
        return candidate->nameUserTools() == name;
    });
    VLDUserToolsWindowController& shown = userToolsEditor();
    if (set == sets.end() || !shown.loadWindow())
        return;
    // The listed set itself is edited and the copy is the backup. The index remembers its place, 2
    // for the third set, so the backup can go back there without a search by name, which the edit
    // may change.
    edit = UserToolsEdit{*set, (*set)->copy(), set - sets.begin(), reopen, false};
    beginEdit(shown, *set);
}

void VLDUserToolPalettes::beginEdit(VLDUserToolsWindowController& shown, const Ref<VLDUserTools>& set) {
    // The editor is placed where it can be seen the first time; later edits find it where it was left.
    if (!shown.isWindowVisible())
        shown.showWindow(editorPlaced ? &shown : nullptr);
    editorPlaced = true;
    // The set is handed over before the window is synchronised, so the sync works on the new set
    // and not on the one edited before.
    shown.setTargetUserTools(set);
    shown.syncUserToolsWindow();
}

// Marks the edit as saved only after the file was written; a failed write leaves the mark as it
// was.
bool VLDUserToolPalettes::saveUserTools() {
    if (!edit.edited || !saveUserToolSet(*edit.edited))
        return false;
    edit.saved = true;
    return true;
}

// Settles the list, clears edit and may show a palette. Without an edit it does nothing, so a
// second call is harmless.
void VLDUserToolPalettes::endUserToolsEdit() {
    if (!edit.edited)
        return;
    // Guards the access below: −1 for a new set, or an index past the end of the list, leaves the
    // list entries untouched.
    const bool inList = edit.index >= 0 && static_cast<std::size_t>(edit.index) < sets.size();
    // A backup still held at this point takes the edited set's place in the list.
    if (edit.backup && inList)
        sets[static_cast<std::size_t>(edit.index)] = edit.backup;
    // A new set that was never written is dropped: it has no file, so nothing could find it again.
    if (edit.index < 0 && !edit.saved)
        std::erase(sets, edit.edited);
    // Read after the backup may have gone back, so the palette is looked up by the name the listed
    // set has now.
    const std::optional<std::string> name =
        inList ? sets[static_cast<std::size_t>(edit.index)]->nameUserTools() : edit.edited->nameUserTools();
    // A palette closed for the edit opens again; a new set just saved opens its palette for the first
    // time, so that the user sees what was made without looking for it in the menu.
    const bool reopen = edit.reopenPaletteAfterEdit || (edit.index < 0 && edit.saved);
    // Cleared before the palette opens, so that whatever runs from there finds no edit in
    // progress. This is why name and reopen were worked out first.
    edit = UserToolsEdit{};
    if (reopen && name)
        openUserToolsPanelWithName(*name, nullptr);
}

// The palettes are told first, closed ones included. The window test also protects editor, which
// is null until an edit was first asked for.
void VLDUserToolPalettes::userToolsSignalTerminate() {
    for (const Ref<VLDUserToolsPanelWindowController>& palette : controllers)
        palette->userToolsSignalTerminate();
    // Quitting in the middle of an edit keeps the set as it was.
    if (userToolsWindowOpen())
        editor->cancelUserToolsAction();
}

void VLDUserToolPalettes::clearToolsOfAllUserToolPalettes() {
    for (VLDUserToolsPanelWindowController* palette : openPalettes)
        palette->clearAllTools();
}

// Closed palettes are passed over; showPalette loads their states afresh when they are shown
// again.
void VLDUserToolPalettes::reloadUserToolEnables() {
    for (VLDUserToolsPanelWindowController* palette : openPalettes)
        palette->loadEnablesUserTools();
}

// Collected anew at each call from the library palettes now open, leaving out those that do not
// show buttons. The pointers lead into palettes owned elsewhere and should not be kept.
std::vector<VLDLibToolPalette*> VLDUserToolPalettes::libraryPalettes() const {
    std::vector<VLDLibToolPalette*> palettes;
    for (VLDLibPalette* palette : VLDLibPalette::openLibraryPalettes())
        if (palette->showsButtons())
            palettes.push_back(&palette->libIconView());
    return palettes;
}

// Returns a copy of the list, its pointers converted to the base class, so a palette that closes
// while the caller walks the result does not disturb the walk. The pointers own nothing.
std::vector<VLDUserToolPalette*> VLDUserToolPalettes::userToolPalettes() const {
    return {openPalettes.begin(), openPalettes.end()};
}
