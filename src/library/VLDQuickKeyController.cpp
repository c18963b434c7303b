/*
 * Runs a panel whose keyboard view holds the tools bound to letter keys, and carries those tools
 * between the view, quick-keys files and the application's list. Import, Factory and Clear follow
 * one path: get a list, record it as the application's, load it into the keyboard, then recompute
 * the button states with syncPanel. Export goes the other way, from the keyboard's dictionaries to
 * an XML property list. The keyboard watches tool changes only between showWindow and
 * windowWillClose. The window's loading attaches the controller to the view and builds the Add
 * menu, so it has to come before the keys are loaded.
 */
#include "library/VLDQuickKeyController.h"

#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"
#include "library/VLDQuickKeyStore.h"
#include "library/VLDQuickKeysView.h"
#include "library/VLDToolChoiceMenus.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolPanel.h"

#include "platform/Alert.h"
#include "platform/ErrorInfo.h"
#include "platform/PropertyListSerialization.h"
#include "platform/SavePanel.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

using platform::PlistValue;
using platform::Ref;

namespace {

const std::vector<std::string> kQuickKeysFileTypes = {"txt", "TXT"};
// The keyboard's size before the window gives it its own.
constexpr platform::Rect kInitialQuickKeyboardFrame{{0, 0}, {520, 170}};

// Returned by reference so that callers can fill or empty the one slot; asking for it creates no
// controller.
Ref<VLDQuickKeyController>& sharedQuickKeyController() {
    static Ref<VLDQuickKeyController> controller;
    return controller;
}

// The test ignores case: "Keys.TXT" gives ".TXT", loses the dot and becomes "txt", which passes. A
// name without an extension gives an empty string and fails.
bool hasQuickKeysImportExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    // The characters go in as unsigned char because tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "plist" || extension == "txt";
}

// The remembered folder and file name of the menu-keys and quick-keys files, offered by both panels.
void offerRememberedQuickKeysFile(platform::SavePanel& panel) {
    panel.setAllowedFileTypes(kQuickKeysFileTypes);
    const VLDAppHooks* app = appHooks();
    if (!app)
        return;
    if (const std::optional<std::string> folder = app->openMenuKeysDirectory())
        panel.setDirectory(*folder);
    if (const std::optional<std::string> name = app->openMenuKeysFile())
        panel.setNameFieldStringValue(*name);
}

// Folder and name are stored apart because offerRememberedQuickKeysFile sets them separately on
// the next panel.
void rememberQuickKeysFile(const std::filesystem::path& file) {
    if (VLDAppHooks* app = appHooks())
        app->setOpenMenuKeysFile(file.parent_path().string(), file.filename().string());
}

} // namespace

VLDQuickKeyController::VLDQuickKeyController()
    : keyboard(platform::make<VLDQuickKeysView>()), addMenu(platform::make<platform::Menu>()) {
    keyboard->setFrame(kInitialQuickKeyboardFrame);
    keyboard->setBounds(kInitialQuickKeyboardFrame);
}

// The view is reference-counted and may outlive the controller, so its back pointer is cleared and
// its observing ended here.
VLDQuickKeyController::~VLDQuickKeyController() {
    keyboard->setHostControllerRef(nullptr);
    keyboard->stopObservingToolChanges();
}

VLDQuickKeyController& VLDQuickKeyController::sharedPanelController() {
    Ref<VLDQuickKeyController>& controller = sharedQuickKeyController();
    // The constructor is private, so the object is made with new and its first reference adopted.
    // After releaseSharedPanelController the next call makes a new controller.
    if (!controller)
        controller = Ref<VLDQuickKeyController>::adopt(new VLDQuickKeyController());
    return *controller;
}

// Reads the slot directly instead of calling sharedPanelController, so that asking about
// visibility never creates the panel.
bool VLDQuickKeyController::sharedPanelVisible() {
    const Ref<VLDQuickKeyController>& controller = sharedQuickKeyController();
    return controller && controller->windowHasLoaded() && controller->isWindowVisible();
}

void VLDQuickKeyController::releaseSharedPanelController() {
    sharedQuickKeyController() = nullptr;
}

void VLDQuickKeyController::windowDidLoad() {
    VLDWindowController::windowDidLoad();
    // The host is set before the menu, the layout and syncPanel, so the keyboard already knows its
    // controller when they run.
    keyboard->setHostControllerRef(this);
    loadAddPopupMenu();
    keyboard->layoutQuickKeysView();
    syncPanel();
}

void VLDQuickKeyController::setHoldButtonOnUse(bool hold) {
    keyboard->setHoldButtonOnUse(hold);
}

// Tests run from cheap to costly: status, extension, size, and only then the whole content. The
// error_code overloads turn file system failures into a refusal instead of an exception.
bool VLDQuickKeyController::panelShouldEnableURL(const std::filesystem::path& path) {
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(path, failure);
    if (failure || !std::filesystem::exists(status))
        return false;
    // Folders pass before the extension test, so the user can still browse into them.
    if (std::filesystem::is_directory(status))
        return true;
    if (!hasQuickKeysImportExtension(path))
        return false;
    // The bound is exclusive: a file of 50 bytes is refused unopened, one of 51 is read and
    // parsed.
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    if (failure || size <= kMinImportFileSize)
        return false;
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    return quickKeysDataEnabled(data);
}

// No error is asked for, so unparsable data is refused silently while the panel is open. Only the
// first entry is examined; a file that passes can still hold entries that
// quickKeyToolsFromPropertyLists skips.
bool VLDQuickKeyController::quickKeysDataEnabled(std::string_view data) {
    PlistValue root;
    if (data.size() <= kMinImportFileSize ||
        !platform::PropertyListSerialization::propertyListFromData(data, &root, nullptr, nullptr))
        return false;
    const platform::PlistArray* entries = root.asArray();
    if (!entries || entries->empty())
        return false;
    const platform::PlistDictionary* first = entries->front().asDictionary();
    return first && first->find("QuickKey");
}

void VLDQuickKeyController::importQuickKeysAction() {
    const Ref<platform::OpenPanel> panel = platform::make<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(false);
    offerRememberedQuickKeysFile(*panel);
    panel->setShouldEnableURL(&VLDQuickKeyController::panelShouldEnableURL);
    if (panel->runModal() != platform::kModalResponseOK || panel->url().empty())
        return;
    const std::filesystem::path file = panel->url();
    // Remembered before reading, so the next panel starts at this file even when it yields no
    // tools.
    rememberQuickKeysFile(file);
    const VLDQuickKeyList tools = readQuickKeysFile(file);
    // An import without usable tools leaves both the recorded keys and the keyboard as they were.
    if (tools.empty())
        return;
    recordQuickKeys(tools);
    keyboard->loadQuickKeys(tools);
    syncPanel();
}

// What is written is what the keyboard shows, not the recorded list.
void VLDQuickKeyController::exportQuickKeysAction() {
    platform::PlistArray dicts = keyboard->quickKeysDicts();
    if (dicts.empty())
        return;
    const PlistValue list = PlistValue::array(std::move(dicts));
    platform::PlistData data;
    // This first serialization only tests that the list can be written and is long enough, so a
    // failure ends the action before a panel appears. writeFile below serializes the list again.
    if (!platform::PropertyListSerialization::dataFromPropertyList(list, platform::PropertyListFormat::xml,
                                                                   &data, nullptr) ||
        data.size() < kMinExportDataSize)
        return;
    const Ref<platform::SavePanel> panel = platform::make<platform::SavePanel>();
    offerRememberedQuickKeysFile(*panel);
    if (panel->runModal() != platform::kModalResponseOK || panel->url().empty())
        return;
    const std::filesystem::path file = panel->url();
    Ref<const platform::ErrorInfo> error;
    if (!platform::PropertyListSerialization::writeFile(file.string(), list,
                                                        platform::PropertyListFormat::xml, &error)) {
        // The alert needs an error object, so a general save error stands in when the writer gives
        // none.
        const Ref<const platform::ErrorInfo> shown = error ? error : fileSaveError();
        platform::Alert::alertWithError(*shown)->runModal();
        return;
    }
    // Reached only after a successful write; a failed export leaves the remembered file alone.
    rememberQuickKeysFile(file);
}

void VLDQuickKeyController::factoryQuickKeysAction() {
    // Read once and used for both calls, so the recorded list and the keyboard agree. An empty
    // factory list leaves no quick keys, as Clear does.
    const VLDQuickKeyList factory = loadFactoryQuickKeys();
    recordQuickKeys(factory);
    keyboard->loadQuickKeys(factory);
    syncPanel();
}

void VLDQuickKeyController::clearQuickKeysAction() {
    recordQuickKeys({});
    keyboard->loadQuickKeys({});
    syncPanel();
}

void VLDQuickKeyController::deleteQuickKeysAction() {
    keyboard->deleteSelected();
    keyboard->setNeedsDisplay(true);
    // Posted after the deletion, so that the keyboard posts the keys that remain.
    keyboard->postQuickKeys();
}

// The item carries only a tag; toolForMenuTag turns it into property-list data, which must parse
// to a dictionary. Otherwise nothing is added.
void VLDQuickKeyController::addUserToolAction(const platform::MenuItem& sender) {
    const std::optional<platform::PlistData> data = toolForMenuTag(sender.tag());
    PlistValue tool;
    if (!data || !platform::PropertyListSerialization::propertyListFromData(*data, &tool, nullptr, nullptr) ||
        !tool.asDictionary())
        return;
    keyboard->loadNewUserTool(*tool.asDictionary());
}

// Builds Add > one submenu per palette, then Other. The old items are removed first, so a second
// call does not double the menu.
void VLDQuickKeyController::loadAddPopupMenu() {
    addMenu->removeAllItems();
    addMenu->setAutoenablesItems(false);
    // The action holds a plain pointer to this controller, so the menu items must not be used
    // after it is gone.
    const platform::MenuItem::Action action = [this](platform::MenuItem& item) { addUserToolAction(item); };
    const Ref<platform::Menu> tools = platform::make<platform::Menu>();
    tools->setAutoenablesItems(false);
    for (std::int32_t index = 0; index < kToolMenuPaletteCount; ++index) {
        VLDToolController* palette = VLDToolPanel::toolPaletteControllerForIndex(index);
        // The tools are the cells of the palette's window.
        if (palette && !palette->windowHasLoaded())
            (void)palette->loadWindow();
        const Ref<platform::MenuItem> item =
            platform::make<platform::MenuItem>(VLDToolPanel::toolPaletteMenuTitle(index));
        const Ref<platform::Menu> rows = platform::make<platform::Menu>();
        rows->setAutoenablesItems(false);
        appendPaletteToolMenuItems(*rows, palette, index, action);
        item->setSubmenu(rows);
        tools->addItem(item);
    }
    const Ref<platform::MenuItem> other = platform::make<platform::MenuItem>(localizedAppString("Other"));
    const Ref<platform::Menu> others = platform::make<platform::Menu>();
    others->setAutoenablesItems(false);
    appendOtherToolMenuItems(*others, action);
    other->setSubmenu(others);
    tools->addItem(other);
    const Ref<platform::MenuItem> add = platform::make<platform::MenuItem>(localizedAppString("Add"));
    add->setSubmenu(tools);
    addMenu->addItem(add);
}

// If the window cannot be loaded, nothing changes and observing does not start.
void VLDQuickKeyController::showWindow(const void* sender) {
    if (!loadWindow())
        return;
    VLDWindowController::showWindow(sender);
    keyboard->loadQuickKeys(applicationQuickKeys());
    keyboard->startObservingToolChanges();
    // Observing reports only later changes, so the tool selected at this moment is fetched once by
    // hand.
    keyboard->selectedToolDidChange();
    syncPanel();
}

// The window is only taken off the screen, so showWindow can bring it back; windowWillClose is
// called directly to end the observing.
void VLDQuickKeyController::closeWindow() {
    if (VLDPaletteWindow* shown = window())
        shown->orderOut();
    windowWillClose();
}

void VLDQuickKeyController::windowWillClose() {
    keyboard->stopObservingToolChanges();
}

void VLDQuickKeyController::syncPanel() {
    // Factory is offered only while the keyboard differs from the factory list, which is read from
    // disk at each call.
    states.factory = !keyboard->quickKeysMatch(loadFactoryQuickKeys());
    states.add = keyboard->anyQuickKeysSelected();
    states.remove = keyboard->anyQuickKeysPresentAndSelected();
    // Clear and Delete are never enabled together. With three keys filled and one of them
    // selected, remove is true and clear false; with none selected, it is the reverse.
    states.clear = keyboard->anyQuickKeysPresent() && !states.remove;
    states.exportKeys = keyboard->anyQuickKeysPresent();
    keyboard->setNeedsDisplay(true);
    if (VLDPaletteWindow* shown = window())
        shown->controlsDidChange();
}
