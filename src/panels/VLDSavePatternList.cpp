/*
 * Drives a sheet with two pop-up menus, one of colour lists and one of the patterns in the chosen
 * list, and saves the changes made through them to list files in the user's folder. Commands that
 * need a name go through runNameSheet to a response method, which saves the list file first, then
 * updates the remembered names and rebuilds both menus with syncSavePatternPanel. The remembered
 * list and pattern names live in VLDPatternListFiles, not in this object, and are what the
 * commands act on, so they must be set before a sync. The running, nameSheetUp and
 * observingResignKey flags decide whether losing key status cancels the sheet.
 */
#include "panels/VLDSavePatternList.h"

#include "attributes/VLDColorListExt.h"
#include "attributes/VLDPattern.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDPatternListFiles.h"
#include "panels/VLDPatternNameInput.h"
#include "panels/VLDPatternPanel.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/Alert.h"
#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/SavePanel.h"
#include "platform/Sound.h"

#include <fmt/format.h>

using platform::ColorList;
using platform::MenuItem;
using platform::Ref;

namespace {

using Names = VLDPatternListFiles;

constexpr std::int64_t kCommandTag = Names::kCommandTag;

// Matches the tag as well as the title, so a list or pattern that happens to be called "Remove" is
// not switched along with the command. Items carry localized titles, so callers must pass the
// localized text.
void setCommandEnabled(const platform::Menu& menu, std::string_view title, bool on) {
    for (const Ref<MenuItem>& item : menu.items())
        if (item->tag() == kCommandTag && item->title() == title)
            item->setEnabled(on);
}

} // namespace

VLDSavePatternList::VLDSavePatternList() {
    VLDColorListExt::installDefaultPatternColorList();
}

VLDSavePatternList::~VLDSavePatternList() = default;

// Made on first use and then kept, which is why other methods test nameInput for null before
// asking it anything.
VLDPatternNameInput& VLDSavePatternList::patternNameInput() {
    if (!nameInput)
        nameInput = platform::make<VLDPatternNameInput>();
    return *nameInput;
}

bool VLDSavePatternList::runSavePatternList() {
    if (!host || running)
        return false;
    // Held before anything in the sheet can change the host's pattern, since
    // cancelSavePatternAction applies this one again.
    holdForCancelPattern = host->patternTarget();
    // The menus are filled before the window loads. On a first run the sync finds no window to
    // notify, hence the separate controlsDidChange below.
    syncSavePatternPanel();
    if (!loadWindow())
        return false;
    running = true;
    observingResignKey = true;
    window()->controlsDidChange();
    window()->orderFront();
    return true;
}

// The action is a member pointer called on this object, so the menu must not outlive it. The tag
// set here is how the rest of the code tells commands from list and pattern names.
void VLDSavePatternList::addCommand(platform::Menu& menu, std::string_view title,
                                    void (VLDSavePatternList::*action)()) {
    const Ref<MenuItem> item =
        platform::make<MenuItem>(localizedAppString(title), [this, action](MenuItem&) { (this->*action)(); });
    item->setTag(kCommandTag);
    menu.addItem(item);
}

void VLDSavePatternList::buildListsPatternMenu() {
    lists->removeAllItems();
    for (const Ref<ColorList>& list : VLDColorListExt::availablePatternColorLists()) {
        // The name is copied into the closure because the item's action runs long after this
        // loop's list reference is gone.
        const std::string name = list->name();
        lists->addItem(
            platform::make<MenuItem>(name, [this, name](MenuItem&) { listSavePatternPopupAction(name); }));
    }
    lists->addItem(MenuItem::separatorItem());
    addCommand(*lists, "New...", &VLDSavePatternList::newListPatternMenuAction);
    addCommand(*lists, "Rename...", &VLDSavePatternList::renameListPatternMenuAction);
    addCommand(*lists, "Duplicate...", &VLDSavePatternList::duplicateListPatternMenuAction);
    addCommand(*lists, "Remove", &VLDSavePatternList::removeListPatternMenuAction);
    lists->addItem(MenuItem::separatorItem());
    addCommand(*lists, "Write...", &VLDSavePatternList::writeListPatternMenuAction);
}

// An unknown list name gives a menu with the commands alone, and Rename and Remove are then
// disabled, as they are for an empty list.
void VLDSavePatternList::buildSavePatternsPatternMenu(std::string_view listName) {
    patterns->removeAllItems();
    const Ref<ColorList> list = Names::patternListNamed(listName);
    if (list) {
        for (const std::string& key : list->allKeys())
            patterns->addItem(platform::make<MenuItem>(
                key, [this, key](MenuItem&) { patternSavePatternPopupAction(key); }));
        // Runs while the menu holds nothing but pattern items, so item 0 is the list's first key
        // and the two orders line up.
        VLDColorListExt::addColorsToPopup(*list, *patterns, 0, {kSwatchWidth, kSwatchHeight});
    }
    patterns->addItem(MenuItem::separatorItem());
    addCommand(*patterns, "New...", &VLDSavePatternList::newPatternPatternMenuAction);
    addCommand(*patterns, "Rename...", &VLDSavePatternList::renamePatternPatternMenuAction);
    addCommand(*patterns, "Remove", &VLDSavePatternList::removePatternPatternMenuAction);
    const bool hasPatterns = list && list->count() > 0;
    setCommandEnabled(*patterns, localizedAppString("Rename..."), hasPatterns);
    setCommandEnabled(*patterns, localizedAppString("Remove"), hasPatterns);
}

// Rebuilds both menus and picks the selection again, so indexes from before a call no longer hold.
// The list comes first, because the pattern menu is built from it.
void VLDSavePatternList::syncSavePatternPanel() {
    buildListsPatternMenu();
    const Ref<const VLDPattern> target = host ? host->patternTarget() : nullptr;
    // indexOfTitle gives the item count for a title it cannot find, so an index below the count
    // means the name is in the menu.
    const auto listed = [this](const std::optional<std::string>& name) {
        return name && Names::indexOfTitle(*lists, *name) < lists->numberOfItems();
    };
    // The target's own list wins, then the remembered one, then the first in the menu. The default
    // name stays only when there are no lists, where item 0 is the separator.
    std::string listName = VLDColorListExt::defaultColorListName();
    if (target && listed(target->patternColorList()))
        listName = *target->patternColorList();
    else if (listed(Names::rememberedListName()))
        listName = *Names::rememberedListName();
    else if (!lists->itemAtIndex(0)->isSeparatorItem())
        listName = lists->itemAtIndex(0)->title();
    buildSavePatternsPatternMenu(listName);
    selectedList = Names::indexOfTitle(*lists, listName);
    Names::rememberedListName() = listName;

    const auto inList = [this](const std::optional<std::string>& name) {
        return name && Names::indexOfTitle(*patterns, *name) < patterns->numberOfItems();
    };
    // The item count stands for "nothing chosen". An empty list has a separator and three
    // commands, so the value is 4 and useOn below becomes false; with two patterns the menu has
    // six items and the choice is 0 or 1.
    selectedPattern = patterns->numberOfItems();
    if (target && inList(target->patternColorName()))
        selectedPattern = Names::indexOfTitle(*patterns, *target->patternColorName());
    else if (inList(Names::rememberedPatternName()))
        selectedPattern = Names::indexOfTitle(*patterns, *Names::rememberedPatternName());
    else if (!patterns->itemAtIndex(0)->isSeparatorItem())
        selectedPattern = 0;

    // For the read-only list the whole pattern menu is disabled, commands included, while New,
    // Duplicate and Write stay available in the list menu.
    const bool readOnly = chosenListIsReadOnly();
    if (readOnly)
        for (const Ref<MenuItem>& item : patterns->items())
            item->setEnabled(false);
    setCommandEnabled(*lists, localizedAppString("Rename..."), !readOnly);
    setCommandEnabled(*lists, localizedAppString("Remove"), !readOnly);
    if (MenuItem* own = lists->itemAtIndex(selectedList); own && readOnly)
        own->setEnabled(false);
    // Worked out before the read-only case moves the selection to item 0, which is for display and
    // does not mean a pattern can be stored there.
    useOn = !readOnly && selectedPattern < patterns->numberOfItems();
    if (readOnly)
        selectedPattern = 0;
    // Only a real pattern is remembered. When the selection falls on a separator, a command or
    // past the end, the earlier remembered name stays.
    if (const MenuItem* chosen = patterns->itemAtIndex(selectedPattern);
        chosen && chosen->tag() != kCommandTag && !chosen->isSeparatorItem())
        Names::rememberedPatternName() = chosen->title();
    if (window())
        window()->controlsDidChange();
}

std::string VLDSavePatternList::chosenListName() const {
    return Names::rememberedListName().value_or(std::string());
}

// Compares file paths instead of names, so a name that leads to the default list's file counts as
// read-only too.
bool VLDSavePatternList::chosenListIsReadOnly() const {
    return userColorListFilePath(chosenListName()) ==
           userColorListFilePath(VLDColorListExt::defaultColorListName());
}

Ref<ColorList> VLDSavePatternList::chosenList() const {
    return Names::patternListNamed(chosenListName());
}

// Changes the names on a copy of the host's pattern and applies that; an argument of nullopt
// leaves its part as it was. The undo name is given after the pattern is applied, so that it goes
// to that step. Without a host or target nothing happens.
void VLDSavePatternList::applyNamed(const std::optional<std::string>& list,
                                    const std::optional<std::string>& pattern, std::string_view undoName) {
    const Ref<const VLDPattern> target = host ? host->patternTarget() : nullptr;
    if (!target)
        return;
    const Ref<VLDMutablePattern> copy = VLDMutablePattern::withPattern(*target);
    if (list)
        copy->setPatternColorList(list);
    if (pattern)
        copy->setPatternColorName(pattern);
    host->applyPattern(VLDPattern::withPattern(*copy));
    host->nameUndoStep(undoName);
}

// The title may view text owned by the menu item whose action is running. The sync discards that
// item, so the title must not be read after it.
void VLDSavePatternList::listSavePatternPopupAction(std::string_view title) {
    applyNamed(std::string(title), std::nullopt, "Pattern List ");
    Names::rememberedListName() = std::string(title);
    syncSavePatternPanel();
}

// Chooses only the name to store under. The host's pattern is untouched until
// useSavePatternAction.
void VLDSavePatternList::patternSavePatternPopupAction(std::string_view title) {
    Names::rememberedPatternName() = std::string(title);
    selectedPattern = Names::indexOfTitle(*patterns, title);
}

void VLDSavePatternList::chooseListItem(std::size_t index) {
    Names::performItem(*lists, index);
}

void VLDSavePatternList::choosePatternItem(std::size_t index) {
    Names::performItem(*patterns, index);
}

// Puts back the host's pattern but not the list files: lists and patterns already saved, renamed
// or removed while the sheet was up stay that way.
void VLDSavePatternList::cancelSavePatternAction() {
    if (!running)
        return;
    if (host)
        host->applyPattern(holdForCancelPattern);
    endSheet();
}

void VLDSavePatternList::useSavePatternAction() {
    if (!running)
        return;
    const std::string listName = chosenListName();
    const std::string patternName = Names::rememberedPatternName().value_or(std::string());
    const Ref<ColorList> list = chosenList();
    const Ref<const VLDPattern> target = host ? host->patternTarget() : nullptr;
    // Replaces the colour of an existing key; new keys come from newPatternResponseAction. The
    // host's pattern takes the list and pattern names only once the file is saved, and the sheet
    // closes whatever the outcome.
    if (useOn && list && target && list->hasKey(patternName))
        if (const Ref<const platform::Color> color = Names::patternColorOfPattern(*target)) {
            list->setColorForKey(color, patternName);
            if (saveColorListToUserFolder(*list))
                applyNamed(listName, patternName, "Save Pattern");
        }
    endSheet();
}

void VLDSavePatternList::runNameSheet(void (VLDSavePatternList::*response)(const std::string&),
                                      std::string_view prompt, const std::string& initial) {
    if (!running)
        return;
    // Turned off before the name sheet opens, because that sheet takes key status and
    // windowDidResignKey would cancel this one. If the name sheet does not show, observing resumes
    // at once.
    observingResignKey = false;
    nameSheetUp = patternNameInput().runPatternNameInputForController(
        this, [this, response](const std::string& name) { (this->*response)(name); }, std::string(prompt),
        initial);
    observingResignKey = !nameSheetUp;
}

void VLDSavePatternList::nameSheetDidEnd() {
    nameSheetUp = false;
    // The flag asks for this sheet to end as well. It is cleared first, so the reused name sheet
    // does not carry the request into its next run.
    if (nameInput && nameInput->endHostToo()) {
        nameInput->setEndHostToo(false);
        observingResignKey = true;
        cancelSavePatternAction();
        return;
    }
    observingResignKey = true;
    if (running && window())
        window()->orderFront();
}

void VLDSavePatternList::windowDidResignKey() {
    if (running && observingResignKey && !nameSheetUp)
        cancelSavePatternAction();
}

void VLDSavePatternList::endSheet() {
    if (!running)
        return;
    // Cleared before the name sheet is cancelled, so that a call back into nameSheetDidEnd or
    // cancelSavePatternAction finds the sheet already ended and neither reapplies the held pattern
    // nor brings the window forward.
    running = false;
    if (nameInput && nameInput->isRunning()) {
        nameInput->setEndHostToo(false);
        nameInput->cancelBurstRenameAction();
    }
    nameSheetUp = false;
    observingResignKey = true;
    holdForCancelPattern = nullptr;
    if (window())
        window()->orderOut();
}

// ---- Lists

void VLDSavePatternList::newListPatternMenuAction() {
    runNameSheet(&VLDSavePatternList::newListResponseAction, "Enter new list name.", {});
}

void VLDSavePatternList::newListResponseAction(const std::string& typed) {
    const std::optional<std::string> name = Names::newListName(typed);
    if (!name) {
        platform::Sound::beep();
        return;
    }
    if (!saveColorListToUserFolder(*emptyColorListNamed(*name)))
        return;
    // The order matters: newPatternResponseAction adds to the list named by the host's pattern, so
    // that must already be the new list. Typing "Tiles" saves an empty list "Tiles", points the
    // pattern at it, then stores the current tile as "Tiles_1".
    applyNamed(*name, std::nullopt, "New Pattern List ");
    Names::rememberedListName() = *name;
    newPatternResponseAction(*name + "_1");
    // Needed even though the call above can sync, since it returns early when the host's pattern
    // has no colour to store.
    syncSavePatternPanel();
}

void VLDSavePatternList::renameListPatternMenuAction() {
    runNameSheet(&VLDSavePatternList::renameListResponseAction, "Enter new list name.", chosenListName());
}

void VLDSavePatternList::duplicateListPatternMenuAction() {
    runNameSheet(&VLDSavePatternList::duplicateListResponseAction, "Enter list name for duplicate.",
                 chosenListName());
}

// Serves both rename and duplicate: with remove false the old file stays, which also lets the
// read-only list be duplicated.
void VLDSavePatternList::renameListResponseAction(const std::string& typed, bool remove) {
    const std::string old = chosenListName();
    const Ref<ColorList> list = chosenList();
    if (!list || (remove && chosenListIsReadOnly()))
        return;
    // Renaming a list onto its own file keeps it as it is.
    const std::optional<std::string> name = Names::newListName(typed, remove ? old : std::string_view());
    if (!name || (remove && userColorListFilePath(*name) == userColorListFilePath(old))) {
        if (!name)
            platform::Sound::beep();
        syncSavePatternPanel();
        return;
    }
    // The copy is saved before the old file is removed, so a failed save leaves the original list.
    // Renaming "Brick" to "Stone" writes Stone, moves the pattern's list name over, then deletes
    // Brick.
    if (!saveColorListToUserFolder(*VLDColorListExt::duplicateWithNewName(*list, *name)))
        return;
    applyNamed(*name, std::nullopt, "New Pattern List ");
    if (remove)
        removeUserColorListFile(old);
    Names::rememberedListName() = *name;
    syncSavePatternPanel();
}

void VLDSavePatternList::removeListPatternMenuAction() {
    if (chosenListIsReadOnly())
        return;
    const std::string name = chosenListName();
    const Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString("Remove Color List"));
    alert->setInformativeText(fmt::format(
        "Really remove color list {} and all of its colors?  This action cannot be undone.", name));
    alert->addButtonWithTitle(localizedAppString("Remove"));
    alert->addButtonWithTitle(localizedAppString("Cancel"));
    // The alert takes key status from the sheet, which would otherwise count as a cancel.
    observingResignKey = false;
    const bool removing = alert->runModal() == platform::kAlertFirstButtonReturn;
    observingResignKey = true;
    // The list is looked up again, as it may have gone while the alert was up. After the removal
    // its name is no longer in the menu, so the sync falls back to another list.
    if (removing && chosenList()) {
        removeUserColorListFile(name);
        syncSavePatternPanel();
    }
    if (running && window())
        window()->orderFront();
}

void VLDSavePatternList::writeListPatternMenuAction() {
    const Ref<platform::SavePanel> panel = platform::make<platform::SavePanel>();
    panel->setAllowedFileTypes({"clr"});
    panel->setNameFieldStringValue(chosenListName());
    if (host)
        panel->setDirectory(Names::listFileStartFolder(*host));
    observingResignKey = false;
    if (panel->runModal() == platform::kModalResponseOK && !panel->url().empty()) {
        if (const Ref<ColorList> list = chosenList()) {
            // The user folder's copy is saved as well as the file picked in the panel.
            saveColorListToUserFolder(*list);
            Ref<const platform::ErrorInfo> error;
            if (!list->writeToFile(panel->url(), &error) && error)
                platform::Alert::alertWithError(*error)->runModal();
        }
        Names::recordColorListFolder(panel->url().parent_path());
    }
    observingResignKey = true;
    if (running) {
        syncSavePatternPanel();
        if (window())
            window()->orderFront();
    }
}

// ---- Patterns

void VLDSavePatternList::newPatternPatternMenuAction() {
    runNameSheet(&VLDSavePatternList::newPatternResponseAction, "Enter new pattern name.", {});
}

// Works on the list named by the host's pattern, not on the remembered one. The default list is
// refused, and a blank or taken name beeps.
void VLDSavePatternList::newPatternResponseAction(const std::string& name) {
    const Ref<const VLDPattern> target = host ? host->patternTarget() : nullptr;
    if (!target || !target->patternColorList())
        return;
    const Ref<ColorList> list = Names::patternListNamed(*target->patternColorList());
    const Ref<const platform::Color> color = Names::patternColorOfPattern(*target);
    if (!list || !color ||
        userColorListFilePath(list->name()) == userColorListFilePath(VLDColorListExt::defaultColorListName()))
        return;
    if (name.empty() || list->hasKey(name)) {
        platform::Sound::beep();
        return;
    }
    // Index 0 puts the newest pattern at the top of the menu.
    list->insertColorKeyAtIndex(color, name, 0);
    if (!saveColorListToUserFolder(*list))
        return;
    applyNamed(std::nullopt, name, "New Pattern ");
    Names::rememberedPatternName() = name;
    syncSavePatternPanel();
}

void VLDSavePatternList::renamePatternPatternMenuAction() {
    runNameSheet(&VLDSavePatternList::renamePatternResponseAction, "Enter new pattern name.",
                 Names::rememberedPatternName().value_or(std::string()));
}

void VLDSavePatternList::renamePatternResponseAction(const std::string& name, bool) {
    const Ref<ColorList> list = chosenList();
    const std::string old = Names::rememberedPatternName().value_or(std::string());
    if (!list || chosenListIsReadOnly() || !list->hasKey(old) || name == old)
        return;
    // Another pattern of that name would be lost under the renamed one.
    if (name.empty() || list->hasKey(name)) {
        platform::Sound::beep();
        return;
    }
    // Inserting at the old key's index pushes the old key down one, and removing it by name closes
    // the gap. A pattern at index 2 is joined by the new name at 2, moves to 3 and is removed, so
    // the order is kept.
    const std::size_t at = VLDColorListExt::indexForKey(*list, old);
    const Ref<const platform::Color> color = list->colorWithKey(old);
    list->insertColorKeyAtIndex(color, name, at);
    list->removeColorWithKey(old);
    if (!saveColorListToUserFolder(*list))
        return;
    Names::rememberedPatternName() = name;
    syncSavePatternPanel();
}

// There is no confirmation here, unlike for a whole list. The menus are rebuilt only if the
// shortened list was saved.
void VLDSavePatternList::removePatternPatternMenuAction() {
    const Ref<ColorList> list = chosenList();
    const std::string name = Names::rememberedPatternName().value_or(std::string());
    if (!list || chosenListIsReadOnly() || !list->hasKey(name))
        return;
    list->removeColorWithKey(name);
    if (saveColorListToUserFolder(*list))
        syncSavePatternPanel();
}
