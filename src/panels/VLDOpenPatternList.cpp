/*
 * Drives the pattern panel's open sheet: two menus are built from the pattern colour lists, and a
 * pick in them changes the host's pattern or the list shown. The remembered list and pattern
 * names, kept in VLDPatternListFiles, are the state behind the menus; syncOpenPatternPanel
 * rebuilds both menus and the selected indexes from them. Picks go out as edited copies through
 * applyPattern. runOpenPatternList holds the pattern in force before the first pick, and endSheet
 * lets it go, so a cancel has to apply it before ending the sheet.
 */
#include "panels/VLDOpenPatternList.h"

#include "attributes/VLDColorListExt.h"
#include "attributes/VLDImagePixels.h"
#include "attributes/VLDPattern.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDPatternListFiles.h"
#include "panels/VLDPatternPanel.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/Alert.h"
#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/Image.h"
#include "platform/SavePanel.h"

#include <fmt/format.h>

using platform::ColorList;
using platform::MenuItem;
using platform::Ref;

namespace {

using Names = VLDPatternListFiles;

// An index at or past numberOfItems is how indexOfTitle's answer is read as "not found".
bool hasTitle(const platform::Menu& menu, std::string_view title) {
    return Names::indexOfTitle(menu, title) < menu.numberOfItems();
}

// The image of a list entry that is a pattern colour with a usable tile; null otherwise.
Ref<platform::Image> patternImageOf(const platform::Color* color) {
    if (!color || color->colorSpaceModel() != platform::ColorSpaceModel::pattern)
        return nullptr;
    const Ref<platform::Image>& image = color->patternImage();
    return image && image->isValid() ? image : nullptr;
}

} // namespace

VLDOpenPatternList::VLDOpenPatternList() {
    VLDColorListExt::installDefaultPatternColorList();
}

// A second call while the sheet is up is refused before anything is touched; otherwise the held
// pattern would be replaced by one already picked in this sheet, and Cancel would go back to that.
bool VLDOpenPatternList::runOpenPatternList() {
    if (!host || running)
        return false;
    holdForCancelPattern = host->patternTarget();
    syncOpenPatternPanel();
    if (!loadWindow())
        return false;
    running = true;
    observingResignKey = true;
    // The sync above ran before loadWindow, when there may have been no window to tell, so the
    // controls are told here.
    window()->controlsDidChange();
    window()->orderFront();
    return true;
}

void VLDOpenPatternList::buildListsPatternMenu() {
    lists->removeAllItems();
    for (const Ref<ColorList>& list : VLDColorListExt::availablePatternColorLists()) {
        // Captured by value: the item's action runs long after this loop's list reference is gone.
        const std::string name = list->name();
        lists->addItem(
            platform::make<MenuItem>(name, [this, name](MenuItem&) { listOpenPatternPopupAction(name); }));
    }
    // The separator and "Read..." are added even when there are no lists, so the menu has at least
    // two items; syncOpenPatternPanel counts on that.
    lists->addItem(MenuItem::separatorItem());
    const Ref<MenuItem> read = platform::make<MenuItem>(localizedAppString("Read..."),
                                                        [this](MenuItem&) { readListPatternMenuAction(); });
    read->setTag(Names::kCommandTag);
    lists->addItem(read);
}

// The menu is not left empty: a missing or empty list gives one disabled item, which lets
// syncOpenPatternPanel read the title at index 0 without a check.
void VLDOpenPatternList::buildOpenPatternsPatternMenu(std::string_view listName) {
    patterns->removeAllItems();
    const Ref<ColorList> list = Names::patternListNamed(listName);
    if (!list || list->count() == 0) {
        const Ref<MenuItem> none = platform::make<MenuItem>(std::string(kNonePresentTitle));
        none->setEnabled(false);
        patterns->addItem(none);
        patternsEnabled = false;
        return;
    }
    patternsEnabled = true;
    for (const std::string& key : list->allKeys()) {
        const Ref<MenuItem> item =
            platform::make<MenuItem>(key, [this, key](MenuItem&) { patternOpenPatternPopupAction(key); });
        // An entry without a usable tile keeps its place in the menu, but disabled.
        item->setEnabled(patternImageOf(list->colorWithKey(key).get()) != nullptr);
        patterns->addItem(item);
    }
    VLDColorListExt::addColorsToPopup(*list, *patterns, 0, {kSwatchWidth, kSwatchHeight});
}

void VLDOpenPatternList::syncOpenPatternPanel() {
    buildListsPatternMenu();
    std::string listName;
    // The remembered list wins while it is still in the menu. Otherwise the first list is taken:
    // one list makes three items with the separator and "Read...", so more than two means there is
    // a list at index 0. With two items the default name is used.
    if (Names::rememberedListName() && hasTitle(*lists, *Names::rememberedListName()))
        listName = *Names::rememberedListName();
    else if (lists->numberOfItems() > 2)
        listName = lists->itemAtIndex(0)->title();
    else
        listName = VLDColorListExt::defaultColorListName();
    Names::rememberedListName() = listName;
    selectedList = Names::indexOfTitle(*lists, listName);
    buildOpenPatternsPatternMenu(listName);

    // The first item stands in unless the remembered pattern is also in the new list's menu, so
    // changing lists keeps a pattern name that both share.
    std::string patternName = patterns->itemAtIndex(0)->title();
    if (Names::rememberedPatternName() && hasTitle(*patterns, *Names::rememberedPatternName()))
        patternName = *Names::rememberedPatternName();
    Names::rememberedPatternName() = patternName;
    const Ref<ColorList> list = Names::patternListNamed(listName);
    if (list && list->hasKey(patternName)) {
        selectedPattern = Names::indexOfTitle(*patterns, patternName);
    } else {
        // With a missing or empty list the name is the "None Present" title, which is no key; it
        // is cleared so that it is not remembered as a pattern.
        Names::rememberedPatternName().reset();
        selectedPattern = 0;
        if (list && list->count() > 0)
            Names::rememberedPatternName() = list->allKeys().front();
    }
    if (window())
        window()->controlsDidChange();
}

void VLDOpenPatternList::applyPattern(const Ref<const VLDPattern>& pattern) {
    if (!host || !pattern)
        return;
    Ref<const VLDPattern> applied = pattern;
    const Ref<platform::Image>& image = pattern->imagePattern();
    if (image && !imageSupportsTransparency(*image) && pattern->patternOverlay()) {
        // The change is made on a copy, since the pattern passed in may be the one held for
        // Cancel.
        const Ref<VLDMutablePattern> fill = VLDMutablePattern::withPattern(*pattern);
        fill->setPatternOverlay(false);
        fill->setPatternFill(true);
        applied = VLDPattern::withPattern(*fill);
    }
    host->applyPattern(applied);
    // The panel shows each pick while the sheet is still up.
    flushDeferredPanelSync();
}

// The title is stored before the sync, because it may view the string captured in a menu item and
// the sync empties the menus.
void VLDOpenPatternList::listOpenPatternPopupAction(std::string_view title) {
    Names::rememberedListName() = std::string(title);
    syncOpenPatternPanel();
}

// Looks the title up in the remembered list and edits a copy of the host's pattern. Without a
// host, a usable tile or a target nothing is applied and the remembered name stays, so the closing
// sync sets the pop-up back to it.
void VLDOpenPatternList::patternOpenPatternPopupAction(std::string_view title) {
    const std::string listName = Names::rememberedListName().value_or(std::string());
    const Ref<ColorList> list = Names::patternListNamed(listName);
    const Ref<platform::Image> image = list ? patternImageOf(list->colorWithKey(title).get()) : nullptr;
    if (host && image) {
        if (const Ref<const VLDPattern> target = host->patternTarget()) {
            const Ref<VLDMutablePattern> copy = VLDMutablePattern::withPattern(*target);
            copy->setImagePattern(image);
            copy->setPatternColorName(std::string(title));
            copy->setPatternColorList(listName);
            copy->setPatternFill(true);
            copy->setPatternOverlay(false);
            applyPattern(VLDPattern::withPattern(*copy));
            host->nameUndoStep("Pattern Name ");
            Names::rememberedPatternName() = std::string(title);
        }
    }
    syncOpenPatternPanel();
}

void VLDOpenPatternList::chooseListItem(std::size_t index) {
    Names::performItem(*lists, index);
}

void VLDOpenPatternList::choosePatternItem(std::size_t index) {
    Names::performItem(*patterns, index);
}

std::string VLDOpenPatternList::chosenPatternTitle() const {
    const MenuItem* item = patterns->itemAtIndex(selectedPattern);
    return item ? item->title() : std::string();
}

void VLDOpenPatternList::browseOpenPatternAction() {
    endSheet();
}

// The held pattern is applied first because endSheet clears it. If the host had no pattern when
// the sheet began, applyPattern gets null and changes nothing.
void VLDOpenPatternList::cancelOpenPatternAction() {
    if (!running)
        return;
    applyPattern(holdForCancelPattern);
    endSheet();
}

void VLDOpenPatternList::useOpenPatternAction() {
    if (!running)
        return;
    // Applies the selected item even if no pick was made, so opening the sheet and using it at
    // once takes the remembered pattern. With "None Present" selected no tile is found and the
    // sheet just closes.
    patternOpenPatternPopupAction(chosenPatternTitle());
    endSheet();
}

void VLDOpenPatternList::windowDidResignKey() {
    if (running && observingResignKey)
        cancelOpenPatternAction();
}

void VLDOpenPatternList::warnNotAPatternColorList(std::string_view listName) {
    const Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::warning);
    alert->setMessageText("No Pattern Colors");
    alert->setInformativeText(fmt::format(
        "The Color List ({}) does not contain at least one Pattern Color, action ignored.", listName));
    alert->addButtonWithTitle(localizedAppString("OK"));
    alert->runModal();
}

void VLDOpenPatternList::readListPatternMenuAction() {
    const Ref<platform::OpenPanel> panel = platform::make<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(false);
    panel->setAllowedFileTypes({"clr"});
    if (host)
        panel->setDirectory(Names::listFileStartFolder(*host));
    // Stays off through the alerts below as well as the file panel, since each can take key status
    // and windowDidResignKey would then cancel the sheet.
    observingResignKey = false;
    const bool chosen = panel->runModal() == platform::kModalResponseOK && !panel->url().empty();
    if (chosen) {
        const std::filesystem::path file = panel->url();
        // Named as its copy among the user's lists will be.
        const std::optional<std::filesystem::path> copyFile = userColorListFilePath(file.stem().string());
        const std::string name = copyFile ? copyFile->stem().string() : file.stem().string();
        Ref<const platform::ErrorInfo> error;
        const Ref<ColorList> list = ColorList::colorListWithContentsOfFile(file, name, &error);
        // Done before the test for patterns, so that the list is judged by the colours left in it.
        if (list)
            VLDColorListExt::removeColorsNotOffered(*list);
        if (!list) {
            // A damaged file is told, and nothing else changes.
            if (error)
                platform::Alert::alertWithError(*error)->runModal();
        } else if (VLDColorListExt::potentialPatternList(*list)) {
            // The pattern is given the list's name only once the copy is saved, so a failed save
            // leaves it unchanged.
            if (host && saveColorListToUserFolder(*list))
                if (const Ref<const VLDPattern> target = host->patternTarget()) {
                    const Ref<VLDMutablePattern> copy = VLDMutablePattern::withPattern(*target);
                    copy->setPatternColorList(name);
                    applyPattern(VLDPattern::withPattern(*copy));
                    host->nameUndoStep("Read Pattern List ");
                }
            // The folder is recorded even when the save failed, and also for a list without
            // patterns, but not for a file that could not be read.
            Names::recordColorListFolder(file.parent_path());
        } else {
            warnNotAPatternColorList(name);
            Names::recordColorListFolder(file.parent_path());
        }
    }
    observingResignKey = true;
    if (running) {
        // Rebuilds the list menu so that a list just copied in appears.
        syncOpenPatternPanel();
        if (window())
            window()->orderFront();
    }
}

void VLDOpenPatternList::endSheet() {
    if (!running)
        return;
    // Cleared before the window is ordered out: if that makes it resign key, windowDidResignKey
    // finds the sheet ended and does not cancel what was applied.
    running = false;
    observingResignKey = true;
    holdForCancelPattern = nullptr;
    if (window())
        window()->orderOut();
}
