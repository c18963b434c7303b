/*
 * Runs the menu keys window and its change sheet, in which the user gives menu items other titles
 * and keys. The window lists the effective records, while the user's set holds the changes and the
 * factory set the originals. The sheet edits a copy of the selected record, and each input is read
 * into that copy and then shown again from it. An accepted change goes to the shared sets, the
 * outline and buttons are refreshed, and the user's set is written to the defaults. Reset, clear
 * and load follow the same path, and the views only display state kept here.
 */
#include "app/VLDMenuKeysPanel.h"

#include "app/VLDAppDelegate.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"
#include "preferences/MenuKeysWindowRefreshHooks.h"
#include "preferences/VLDMenuKeys.h"

#include "platform/Alert.h"
#include "platform/ErrorInfo.h"
#include "platform/PropertyListSerialization.h"
#include "platform/SavePanel.h"
#include "platform/Sound.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cctype>

using platform::PlistValue;
using platform::Ref;

namespace {

// Shown in the name column for a record whose displayed title is empty.
constexpr std::string_view kApplicationMenuTitle = "Velonmar 8";
// The function-key character before F1: a typed F and number n names this plus n.
constexpr char32_t kBeforeFirstFunctionKey = 0xF703;
const std::vector<std::string> kMenuKeysFileTypes = {"txt", "TXT"};

// The cast matters here and below: the character functions are undefined for negative values,
// which the bytes of non-ASCII text can be where char is signed.
bool hasLetter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

bool hasUpperLetter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string withCase(std::string text, bool upper) {
    for (char& c : text)
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The length in bytes of the UTF-8 character that text starts with.
std::size_t firstCharacterLength(std::string_view text) {
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text.front());
    // The high bits of the lead byte give the length: 0x41 gives 1, 0xC3 gives 2, 0xEF gives 3,
    // and the rest count as 4. The minimum below keeps a cut-off character inside the text.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    return std::min(length, text.size());
}

// Writes the three-byte form only, so code must lie between U+0800 and U+FFFF. F1 is U+F704 and
// becomes the bytes EF 9C 84.
std::string utf8(char32_t code) {
    std::string text;
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
    return text;
}

// Whether key is one of the function-key characters.
bool isFunctionKey(std::string_view key) {
    // The lookup gives a function key its name and returns other text unchanged, so a difference
    // means a function key.
    return VLDMenuRecord::checkForFunctionKeysWithString(key) != key;
}

void showSavingError(const Ref<const platform::ErrorInfo>& error) {
    // A failed write may leave no error object; the general save error is shown then.
    const Ref<const platform::ErrorInfo> shown = error ? error : fileSaveError();
    platform::Alert::alertWithError(*shown)->runModal();
}

// Folder and name are stored apart, because offerRememberedFile hands them to the file panel
// separately.
void rememberMenuKeysFile(const std::filesystem::path& file) {
    VLDAppDelegate* delegate = VLDAppDelegate::shared();
    if (!delegate)
        return;
    delegate->settings().openMenuKeysDirectory = file.parent_path().string();
    delegate->settings().openMenuKeysFile = file.filename().string();
    delegate->recordPersistentOpenDirectories();
}

// The "OK to Replace" alert about the item that uses a key already; true for "YES - Replace".
bool askToReplace(std::string_view format, const VLDMenuRecord& other) {
    const Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString("OK to Replace"));
    // The format takes two texts in this order: the path of the other item, then its key.
    alert->setInformativeText(formatWithObjects(localizedAppString(format),
                                                {other.fullPathDisplayString(), menuKeyDisplayText(other)}));
    // The button added first is the one the return value is compared with, so the order of these
    // two calls decides what counts as consent.
    alert->addButtonWithTitle(localizedAppString("YES - Replace"));
    alert->addButtonWithTitle(localizedAppString("Cancel"));
    return alert->runModal() == platform::kAlertFirstButtonReturn;
}

void offerRememberedFile(platform::SavePanel& panel) {
    panel.setAllowedFileTypes(kMenuKeysFileTypes);
    const VLDAppDelegate* delegate = VLDAppDelegate::shared();
    if (!delegate)
        return;
    // Either value may be unset, and the panel then keeps its own default for it.
    if (const auto& folder = delegate->settings().openMenuKeysDirectory)
        panel.setDirectory(*folder);
    if (const auto& name = delegate->settings().openMenuKeysFile)
        panel.setNameFieldStringValue(*name);
}

} // namespace

// Puts the modifiers before the key, naming Command as Ctrl, Option as Alt and Control as Meta.
// With the Command flag, "s" gives "Ctrl+S" and "S" gives "Ctrl+Shift+S". A record without a key
// gives empty text.
std::string menuKeyDisplayText(const VLDMenuRecord& record) {
    const std::optional<std::string>& key = record.commandChar();
    if (!key || key->empty())
        return std::string();
    const std::uint64_t mask = record.commandKeyMask();
    std::string text;
    const auto add = [&text](std::string_view name) {
        text += name;
        text += '+';
    };
    if (mask & VLDChangeMenuKeys::kCommandFlag)
        add("Ctrl");
    if (mask & VLDChangeMenuKeys::kOptionFlag)
        add("Alt");
    // An uppercase letter is typed with Shift.
    if ((mask & VLDChangeMenuKeys::kShiftFlag) || hasUpperLetter(*key))
        add("Shift");
    if (mask & VLDChangeMenuKeys::kControlFlag)
        add("Meta");
    // A function key shows its name as it stands, since its character has no readable form.
    if (isFunctionKey(*key))
        return text + VLDMenuRecord::checkForFunctionKeysWithString(*key);
    return text + withCase(*key, true);
}

// ---- The change sheet

void VLDChangeMenuKeys::runChangeMenuKeysWithParentWindow(VLDMenuRecord& record) {
    // The target stays untouched as the measure for changes, and the edits go to a copy.
    // Cancelling therefore only has to drop the copy.
    target = Ref<VLDMenuRecord>::retaining(&record);
    edited = record.copy();
    syncChangeMenuKeysPanel();
    if (VLDMenuKeysWindowView* view = host.windowView())
        view->showChangeSheet();
}

void VLDChangeMenuKeys::syncFullMenuPath() {
    state.fullPath = edited->fullPathDisplayString();
}

void VLDChangeMenuKeys::syncKeyModifier() {
    const std::uint64_t mask = edited->commandKeyMask();
    // A record with children is a submenu and takes no key, so the key controls are cleared and
    // disabled.
    if (!edited->childrenMenuRecords().empty()) {
        state.command = state.shift = state.control = state.option = false;
        state.key.clear();
        state.keysEnabled = state.shiftEnabled = false;
        return;
    }
    state.keysEnabled = state.shiftEnabled = true;
    const std::string key = edited->commandChar().value_or(std::string());
    if (key.empty()) {
        // Without a key the Shift box keeps its value, so it can be ticked first and still apply
        // to a letter typed afterwards.
        state.key.clear();
    } else if (!hasLetter(key)) {
        // Shift is kept in the case of the letter. A digit, sign or function key has no case to
        // hold it, so the box is cleared and disabled.
        state.key = VLDMenuRecord::checkForFunctionKeysWithString(key);
        state.shift = false;
        state.shiftEnabled = false;
    } else {
        state.key = withCase(key, true);
        // The box follows the case of the stored key, not the Shift bit of the mask: "K" ticks it
        // and "k" does not.
        state.shift = hasUpperLetter(key);
    }
    state.control = (mask & kControlFlag) != 0;
    state.option = (mask & kOptionFlag) != 0;
    state.command = (mask & kCommandFlag) != 0;
}

void VLDChangeMenuKeys::syncTitle() {
    const std::optional<std::string>& title = edited->menuName();
    // The user's title comes first, then the last of the item's own names, which is the item
    // itself rather than its menus.
    if (title && !title->empty())
        state.title = *title;
    else
        state.title = edited->menuNames().empty() ? std::string() : edited->menuNames().back();
}

void VLDChangeMenuKeys::syncChangeButtonEnable() {
    // The button stays off until the copy differs from the target, so opening the sheet and
    // changing nothing offers nothing to apply.
    state.changeEnabled = target && target->anyDifferenceWithRecord(*edited);
}

void VLDChangeMenuKeys::syncChangeMenuKeysPanel() {
    if (!edited)
        return;
    syncFullMenuPath();
    syncKeyModifier();
    syncTitle();
    syncChangeButtonEnable();
    // Told last, when the whole state is up to date, because the view reads it from here.
    if (VLDMenuKeysWindowView* view = host.windowView())
        view->changeSheetChanged();
}

// Takes the sheet's fields into the edited record. Only the first character counts unless the text
// names a function key: "F5" gives U+F708, "f12" gives F12, "Fx" gives F, and "F0" is out of range
// and also gives F. An empty field leaves the record's key as it was.
void VLDChangeMenuKeys::readTextStrings() {
    if (!edited)
        return;
    const std::string& typed = state.key;
    std::optional<std::string> key = edited->commandChar();
    if (!typed.empty()) {
        const std::size_t first = firstCharacterLength(typed);
        key = typed.substr(0, first);
        // The first test also proves that a second character exists, since an F is one byte long.
        if (first < typed.size() && (typed[0] == 'F' || typed[0] == 'f') &&
            std::isdigit(static_cast<unsigned char>(typed[1]))) {
            // One digit, or two when more than two characters were typed.
            const std::size_t digits =
                typed.size() > 2 && std::isdigit(static_cast<unsigned char>(typed[2])) ? 2 : 1;
            // At most two digits are passed on, so the conversion can neither overflow nor fail.
            const int number = std::stoi(typed.substr(1, digits));
            if (number >= 1 && number <= kLastTypedFunctionKey)
                key = utf8(kBeforeFirstFunctionKey + static_cast<char32_t>(number));
        }
    }
    // The Shift box decides the case here: "k" with the box ticked is stored as "K". Function keys
    // pass unchanged.
    if (key && hasLetter(*key) && !isFunctionKey(*key))
        key = withCase(*key, state.shift);
    // A plain key without modifiers gets Command, as it would otherwise fire during ordinary
    // typing. A function key may stand alone.
    if (key && !key->empty() && !isFunctionKey(*key) && edited->commandKeyMask() == 0)
        edited->setCommandKeyMask(kCommandFlag);
    edited->setCommandChar(std::move(key));
    // The item's own title is no title of the user's.
    const bool ownTitle =
        state.title.empty() || (!edited->menuNames().empty() && state.title == edited->menuNames().back());
    // No value means that the item keeps its own title, so typing that title back in undoes a
    // renaming.
    edited->setMenuName(ownTitle ? std::nullopt : std::optional<std::string>(state.title));
}

// Reading and then showing again normalises the field: a typed "ab" becomes the key "a" and is
// displayed as "A".
void VLDChangeMenuKeys::controlTextDidChange() {
    readTextStrings();
    syncChangeMenuKeysPanel();
}

void VLDChangeMenuKeys::titleChangeMenuKeysTextAction() {
    if (!edited)
        return;
    const bool ownTitle =
        state.title.empty() || (!edited->menuNames().empty() && state.title == edited->menuNames().back());
    edited->setMenuName(ownTitle ? std::nullopt : std::optional<std::string>(state.title));
    syncChangeMenuKeysPanel();
}

void VLDChangeMenuKeys::keyEquivalentChangeMenuKeysTextAction() {
    controlTextDidChange();
}

// Shift has no call to modifierBox, because it is stored through the letter's case when the field
// is read again.
void VLDChangeMenuKeys::shiftChangeMenuKeysButton(bool on) {
    state.shift = on;
    controlTextDidChange();
}

void VLDChangeMenuKeys::modifierBox(std::uint64_t flag, bool on) {
    if (!edited)
        return;
    // The mask is taken before the fields are read, since that read may add Command to an empty
    // mask. With a mask of 0, ticking Option thus gives Option alone, not Command+Option.
    const std::uint64_t before = edited->commandKeyMask();
    readTextStrings();
    edited->setCommandKeyMask(on ? (before | flag) : (before & ~flag));
    syncChangeMenuKeysPanel();
}

void VLDChangeMenuKeys::commandChangeMenuKeysButton(bool on) {
    modifierBox(kCommandFlag, on);
}

void VLDChangeMenuKeys::controlChangeMenuKeysButton(bool on) {
    modifierBox(kControlFlag, on);
}

void VLDChangeMenuKeys::alternateChangeMenuKeysButton(bool on) {
    modifierBox(kOptionFlag, on);
}

void VLDChangeMenuKeys::cancelChangeMenuKeysButton() {
    endSheet();
}

void VLDChangeMenuKeys::changeChangeMenuKeysButton() {
    if (!edited)
        return;
    // The last typed text must be in the record before the search for a conflict, which compares
    // keys.
    readTextStrings();
    const Ref<VLDMenuKeys>& effective = VLDMenuKeys::effectiveMenuKeys();
    VLDMenuRecord* replacing =
        effective ? effective->menuRecordMatchingCommandKeysWithMenuRecord(*edited) : nullptr;
    if (!replacing) {
        applyChangesAndExit();
        return;
    }
    // A refusal closes the sheet and drops the edits; it does not return to editing.
    if (!askToReplace("Another Menu ( %@  ) is using this command key combination: %@ .", *replacing)) {
        endSheet();
        host.showWindow();
        return;
    }
    // The other item loses its key through a copy that is applied like a change of the user's.
    // This comes first, so that the two items do not hold the same key when the edited one is
    // applied.
    const Ref<VLDMenuRecord> stripped = replacing->copy();
    stripped->setCommandChar(std::nullopt);
    stripped->setCommandKeyMask(0);
    VLDMenuKeys::applyMenuChangesWithMenuRecord(*stripped);
    applyChangesAndExit();
}

// The sheet ends after the record has been applied, because ending it releases the edited record.
void VLDChangeMenuKeys::applyChangesAndExit() {
    VLDMenuKeys::applyMenuChangesWithMenuRecord(*edited);
    host.refreshOutlineView();
    host.syncMenuKeysPanel();
    VLDMenuKeysPanel::storeUserMenuKeys(true);
    endSheet();
    host.showWindow();
}

void VLDChangeMenuKeys::endSheet() {
    // With both records released, a late call from a control finds no edited record and does
    // nothing.
    edited = nullptr;
    target = nullptr;
    if (VLDMenuKeysWindowView* view = host.windowView())
        view->endChangeSheet();
}

// ---- The window

VLDMenuKeysPanel& VLDMenuKeysPanel::sharedVLDMenuKeysPanel() {
    static VLDMenuKeysPanel* const shared = [] {
        // The panel lives as long as the program, and so do its hooks.
        struct PanelRefresh : MenuKeysWindowRefreshHooks {
            explicit PanelRefresh(VLDMenuKeysPanel* panel) : panel(panel) {}
            void refreshMenuKeysWindow() override {
                // Before the window is first shown there is no outline to renew; showWindow does
                // the first refresh itself.
                if (panel->loaded)
                    panel->refreshOutlineView();
            }
            VLDMenuKeysPanel* panel;
        };
        auto* made = new VLDMenuKeysPanel;
        installMenuKeysWindowRefreshHooks(new PanelRefresh(made));
        return made;
    }();
    return *shared;
}

bool VLDMenuKeysPanel::sharedPanelVisible() {
    const VLDMenuKeysPanel& panel = sharedVLDMenuKeysPanel();
    // Asking creates the panel if needed but does not load it, so the answer is false before the
    // first showing.
    return panel.loaded && panel.view && panel.view->isWindowVisible();
}

void VLDMenuKeysPanel::loadFactoryMenuKeys() {
    VLDMenuKeys::loadFactoryMenuKeys();
}

VLDMenuKeysPanel::VLDMenuKeysPanel() = default;
VLDMenuKeysPanel::~VLDMenuKeysPanel() = default;

void VLDMenuKeysPanel::setWindowView(VLDMenuKeysWindowView* windowView) {
    view = windowView;
}

VLDChangeMenuKeys& VLDMenuKeysPanel::changeSheet() {
    // The sheet is made on first use and kept for later changes; it holds a reference to this
    // panel.
    if (!change)
        change = std::make_unique<VLDChangeMenuKeys>(*this);
    return *change;
}

void VLDMenuKeysPanel::menuKeysAction() {
    // The same command opens the window and closes it when it is already visible.
    if (loaded && view && view->isWindowVisible())
        cancelMenuKeysAction();
    else
        showWindow();
}

void VLDMenuKeysPanel::showWindow() {
    if (!loaded) {
        // The outline is filled on the first showing only. Later showings rely on the refreshes
        // made after each change, while the buttons are synced every time.
        loaded = true;
        refreshOutlineView();
    }
    if (view)
        view->showWindow();
    syncMenuKeysPanel();
}

void VLDMenuKeysPanel::cancelMenuKeysAction() {
    if (view)
        view->closeWindow();
}

// ---- Outline data

std::size_t VLDMenuKeysPanel::numberOfChildrenOfItem(const VLDMenuRecord* item) {
    // A null item means the root, whose children are the top-level records of the effective set.
    if (item)
        return item->childrenMenuRecords().size();
    const Ref<VLDMenuKeys>& effective = VLDMenuKeys::effectiveMenuKeys();
    return effective ? effective->menuRecords().size() : 0;
}

bool VLDMenuKeysPanel::isItemExpandable(const VLDMenuRecord* item) {
    return !item || !item->childrenMenuRecords().empty();
}

VLDMenuRecord* VLDMenuKeysPanel::childOfItem(std::size_t index, const VLDMenuRecord* item) {
    // An index out of range, or a missing set, gives this shared blank record instead of null, so
    // the outline can ask it for its texts.
    static const Ref<VLDMenuRecord> none = platform::make<VLDMenuRecord>();
    if (item) {
        const VLDMenuRecords& children = item->childrenMenuRecords();
        return index < children.size() ? children[index].get() : none.get();
    }
    const Ref<VLDMenuKeys>& effective = VLDMenuKeys::effectiveMenuKeys();
    if (!effective || index >= effective->menuRecords().size())
        return none.get();
    return effective->menuRecords()[index].get();
}

std::string VLDMenuKeysPanel::nameColumnValue(const VLDMenuRecord& record) {
    std::string title = record.displayedTitle();
    return title.empty() ? std::string(kApplicationMenuTitle) : title;
}

std::string VLDMenuKeysPanel::commandColumnValue(const VLDMenuRecord& record) {
    return menuKeyDisplayText(record);
}

VLDMenuKeysPanel::TextStyle VLDMenuKeysPanel::textStyle(const VLDMenuRecord& record) {
    // Locked is tested first, so a record that may not be changed never shows as changed.
    if (!record.changeAllowed())
        return TextStyle::locked;
    const Ref<VLDMenuKeys>& user = VLDMenuKeys::userMenuKeys();
    if (user && user->menuRecordMatchingMenuRecord(record))
        return TextStyle::changed;
    return TextStyle::plain;
}

void VLDMenuKeysPanel::outlineViewSelectionDidChange(VLDMenuRecord* record) {
    // The selection is retained here, and a record that may not be selected clears it.
    selected = shouldSelectItem(record) ? Ref<VLDMenuRecord>::retaining(record) : nullptr;
    syncMenuKeysPanel();
}

// ---- Buttons and actions

void VLDMenuKeysPanel::syncMenuKeysPanel() {
    const Ref<VLDMenuKeys>& user = VLDMenuKeys::userMenuKeys();
    // Saving and resetting concern the whole set and need any user record; clearing also needs one
    // that matches the selection.
    const bool userRecords = user && !user->menuRecords().empty();
    clearOn = changeOn = false;
    if (selected) {
        changeOn = selected->changeAllowed();
        clearOn = userRecords && selected->matchingMenuRecordWithMenuRecords(user->menuRecords());
    }
    saveOn = resetOn = userRecords;
    if (view)
        view->buttonsChanged();
}

void VLDMenuKeysPanel::refreshOutlineView() {
    if (selected) {
        // The row keeps its item when the set was made anew.
        const Ref<VLDMenuKeys>& effective = VLDMenuKeys::effectiveMenuKeys();
        // The old selection may belong to a replaced set, so its counterpart is looked up in the
        // current one. If there is none, the selection is dropped. The buttons are left to
        // syncMenuKeysPanel.
        VLDMenuRecord* same = effective ? effective->menuRecordMatchingMenuRecord(*selected) : nullptr;
        selected = same ? Ref<VLDMenuRecord>::retaining(same) : nullptr;
    }
    if (view)
        view->reloadOutline();
}

// Writes the user's set when there is one. Otherwise emptyWhenNone chooses between storing an
// empty dictionary and removing the stored value.
void VLDMenuKeysPanel::storeUserMenuKeys(bool emptyWhenNone) {
    platform::UserDefaults& defaults = VLDAppDelegate::stateDefaults();
    if (const Ref<VLDMenuKeys>& user = VLDMenuKeys::userMenuKeys())
        defaults.setObject(user->propertyListRepresentation(), kMenuKeysDefaultsKey);
    else if (emptyWhenNone)
        defaults.setObject(PlistValue::dictionary(), kMenuKeysDefaultsKey);
    else
        defaults.removeObjectForKey(kMenuKeysDefaultsKey);
    defaults.synchronize();
}

void VLDMenuKeysPanel::resetAllMenuKeysAction() {
    // Every change the user made goes at once, and there is no undo: ask first.
    const Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::warning);
    alert->setMessageText(localizedAppString("Reset all menu keys?"));
    alert->setInformativeText(
        localizedAppString("Every menu item gets back its original title and key. This cannot be undone."));
    // Cancel is added first, so Reset is the second button and any other answer leaves everything
    // unchanged.
    alert->addButtonWithTitle(localizedAppString("Cancel"));
    alert->addButtonWithTitle(localizedAppString("Reset"));
    if (alert->runModal() != platform::kAlertSecondButtonReturn)
        return;
    // The order matters: the user's set goes first, the effective set is rebuilt without it and
    // applied to the menus, and only then can the outline find its selection in the new records.
    VLDMenuKeys::setUserMenuKeys(nullptr);
    reloadEffectiveMenuKeys();
    if (const Ref<VLDMenuKeys>& effective = VLDMenuKeys::effectiveMenuKeys())
        effective->applyMenuKeys();
    refreshOutlineView();
    syncMenuKeysPanel();
    storeUserMenuKeys(false);
}

void VLDMenuKeysPanel::clearMenuKeysAction() {
    const Ref<VLDMenuKeys>& user = VLDMenuKeys::userMenuKeys();
    const Ref<VLDMenuKeys>& factory = VLDMenuKeys::factoryMenuKeys();
    const Ref<VLDMenuKeys>& effective = VLDMenuKeys::effectiveMenuKeys();
    if (!selected || !user || user->menuRecords().empty() || !factory || !effective)
        return;
    // Three records describe the same item: the user's change, the factory original and the one in
    // effect. Clearing needs all three.
    const VLDMenuRecord* userRecord = selected->matchingMenuRecordWithMenuRecords(user->menuRecords());
    const VLDMenuRecord* factoryRecord = factory->menuRecordMatchingMenuRecord(*selected);
    VLDMenuRecord* running = effective->menuRecordMatchingMenuRecord(*selected);
    if (!userRecord || !factoryRecord || !running)
        return;
    const Ref<VLDMenuRecord> held = Ref<VLDMenuRecord>::retaining(running);
    // Another item may have taken the factory key meanwhile. If A moved away from Command+K and B
    // was given it, clearing A finds B here.
    VLDMenuRecord* replacing = effective->menuRecordMatchingCommandKeysWithMenuRecord(*factoryRecord);
    if (!replacing) {
        executeClearWithRecord(*held);
        return;
    }
    if (!askToReplace("Another Menu ( %@  ) is using the Factory command key combination: %@ .", *replacing))
        return;
    // Both records are held, since clearing alters the sets. The other item goes back first and so
    // frees the key before the selected item takes it again.
    const Ref<VLDMenuRecord> heldReplacing = Ref<VLDMenuRecord>::retaining(replacing);
    executeClearWithRecord(*heldReplacing);
    executeClearWithRecord(*held);
}

// Changes the given record in place back to its factory key and own title, then removes the user's
// record for it, applies the menus and stores the result.
void VLDMenuKeysPanel::executeClearWithRecord(VLDMenuRecord& record) {
    const Ref<VLDMenuKeys>& factory = VLDMenuKeys::factoryMenuKeys();
    const VLDMenuRecord* factoryRecord = factory ? factory->menuRecordMatchingMenuRecord(record) : nullptr;
    record.setMenuName(std::nullopt);
    if (factoryRecord) {
        record.setCommandChar(factoryRecord->commandChar());
        record.setCommandKeyMask(factoryRecord->commandKeyMask());
    }
    // Held by value and not by reference, so the set stays alive while the shared one is set to
    // null below.
    if (const Ref<VLDMenuKeys> user = VLDMenuKeys::userMenuKeys()) {
        const VLDMenuRecord* userRecord = record.matchingMenuRecordWithMenuRecords(user->menuRecords());
        if (user->menuRecords().size() == 1)
            VLDMenuKeys::setUserMenuKeys(nullptr);
        else
            user->removeMenuRecord(userRecord);
    }
    if (const Ref<VLDMenuKeys>& effective = VLDMenuKeys::effectiveMenuKeys())
        effective->applyMenuKeys();
    // The record is still the same object, so reloading its row is enough and the rest of the
    // outline stays as it is.
    if (view)
        view->reloadRecord(record);
    // With false, a set that was dropped above also disappears from the defaults instead of
    // staying as an empty dictionary.
    storeUserMenuKeys(false);
    syncMenuKeysPanel();
}

void VLDMenuKeysPanel::saveMenuKeysAction() {
    const Ref<VLDMenuKeys>& user = VLDMenuKeys::userMenuKeys();
    // There is nothing to write without user records, and the beep comes before any panel opens.
    if (!user || user->menuRecords().empty()) {
        platform::Sound::beep();
        return;
    }
    const Ref<platform::SavePanel> panel = platform::make<platform::SavePanel>();
    offerRememberedFile(*panel);
    if (panel->runModal() != platform::kModalResponseOK || panel->url().empty())
        return;
    Ref<const platform::ErrorInfo> error;
    if (!platform::PropertyListSerialization::writeFile(panel->url().string(),
                                                        user->propertyListRepresentation(),
                                                        platform::PropertyListFormat::xml, &error)) {
        showSavingError(error);
        return;
    }
    // Remembered only after a successful write, so a failed save does not change the offered
    // folder and name.
    rememberMenuKeysFile(panel->url());
}

void VLDMenuKeysPanel::loadMenuKeysAction() {
    const Ref<platform::OpenPanel> panel = platform::make<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(false);
    offerRememberedFile(*panel);
    if (panel->runModal() != platform::kModalResponseOK || panel->url().empty()) {
        platform::Sound::beep();
        return;
    }
    // Remembered before reading, so the next panel offers this file even when its content is
    // refused.
    rememberMenuKeysFile(panel->url());
    // The checked reader: it keeps to the stored-file limit and refuses what is not a property list.
    PlistValue list;
    // The list is loaded only if the file could be read; either failure ends in the same beep.
    if (!platform::PropertyListSerialization::readFile(panel->url().string(), &list, nullptr, nullptr) ||
        !loadMenuKeysList(list))
        platform::Sound::beep();
}

bool VLDMenuKeysPanel::loadMenuKeysList(const PlistValue& list) {
    // Refused before anything is touched, so a wrong list leaves the present keys in force.
    if (!list.isDictionary())
        return false;
    Ref<VLDMenuKeys> keys = platform::make<VLDMenuKeys>();
    keys->loadPropertyListRepresentation(list);
    // The loaded set replaces the user's earlier changes as a whole and is not merged with them.
    // The effective set must then be rebuilt before it is applied to the menus.
    VLDMenuKeys::setUserMenuKeys(std::move(keys));
    reloadEffectiveMenuKeys();
    if (const Ref<VLDMenuKeys>& effective = VLDMenuKeys::effectiveMenuKeys())
        effective->applyMenuKeys();
    refreshOutlineView();
    syncMenuKeysPanel();
    storeUserMenuKeys(true);
    return true;
}

void VLDMenuKeysPanel::changeMenuKeysAction() {
    if (!selected)
        return;
    // A locked record can be selected but not changed, so the command answers with a beep.
    if (!selected->changeAllowed()) {
        platform::Sound::beep();
        return;
    }
    // Keeps the record alive through the call, independent of the selection, which a refresh may
    // replace.
    const Ref<VLDMenuRecord> record = selected;
    changeSheet().runChangeMenuKeysWithParentWindow(*record);
}
