/*
 * Drives the font map panel: it keeps what the controls show (entered names, selected rows, button
 * states) as plain fields, and the view reads them back when it is refreshed. The data itself
 * lives in the active font map set, whose own file type and direction decide which map the panel
 * is focused on. User actions follow one path: change a row under the set's editing lock, write
 * the set to the folder, clear the selection where row numbers may have shifted, then sync the
 * panel. Set commands swap the active set instead, and have to save the old one before the swap
 * because saving writes whatever set is active. After an import the controller also collects the
 * document's font records and starts the analysis sheet.
 */
#include "panels/fontmaps/VLDFontMapController.h"

#include "panels/fontmaps/VLDFontAnalysis.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/fontmaps/VLDCharacterMapSet.h"
#include "exchange/fontmaps/VLDFontMapFiles.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/Alert.h"
#include "platform/FileLocations.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/TextCompare.h"
#include "platform/Trash.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using platform::PlistValue;
using platform::Ref;

namespace {

// This fixed spelling is what names the stored set and the remembered app state; the localized
// form is used for showing it in menus.
constexpr std::string_view kDefaultTitle = "Default";
constexpr std::string_view kFontMapTitle = "Font Map";
// The leading space belongs to the word, so a base name and this word can be joined as they are.
constexpr std::string_view kCopyWord = " Copy";
constexpr std::string_view kSetFileExtension = ".plist";
constexpr std::string_view kPreferEmbeddedGlyphsKey = "PreferEmbeddedGlyphs";
constexpr std::string_view kFontMapSetNameKey = "FontMapSetName";
// Numbered duplicates go up to this before the last candidate is taken as it is.
constexpr int kMaxDuplicateNumber = 99999;

void showError(const platform::ErrorInfo& error) {
    platform::Alert::alertWithError(error)->runModal();
}

void showMessage(const std::string& message, const std::string& reason) {
    showError(*platform::ErrorInfo::make("VLDFontMaps", 2, message, reason));
}

// The names of the sets in the folder (file names without the extension), sorted.
std::vector<std::string> storedSetNames(const std::filesystem::path& folder) {
    // A folder that cannot be opened gives an empty list, and an error halfway ends the loop with
    // the names found so far; neither is reported.
    std::vector<std::string> names;
    std::error_code code;
    for (std::filesystem::directory_iterator entry(folder, code), end; !code && entry != end;
         entry.increment(code)) {
        const std::string name = entry->path().filename().string();
        // The extension is compared letter for letter: "Web.plist" gives "Web", while
        // ".hidden.plist" and "Web.PLIST" are passed over.
        if (name.empty() || name.front() == '.' || entry->path().extension() != kSetFileExtension)
            continue;
        names.push_back(entry->path().stem().string());
    }
    // Directory order is unspecified, so sorting keeps the menu stable. The comparison is by byte,
    // which puts "Zebra" before "apple".
    std::sort(names.begin(), names.end());
    return names;
}

// Accepts the stored and the localized spelling. A missing name gives false, so a caller that
// wants to treat it as the default has to test for that itself.
bool isDefaultName(const std::optional<std::string>& name) {
    return name && (*name == kDefaultTitle || *name == localizedAppString(kDefaultTitle));
}

// Works byte by byte, so the result has the length of the input and a position found in it can be
// applied to the original text. The unsigned char parameter matters because std::tolower is
// undefined for negative values.
std::string lowercased(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Data that does not parse becomes nullopt without an alert; drop and paste then simply do
// nothing.
std::optional<PlistValue> plistFromData(const std::vector<std::uint8_t>& data) {
    PlistValue list;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &list, nullptr, nullptr))
        return std::nullopt;
    return list;
}

// Holds the pointer apart from the controller, so code can ask whether a shared panel exists
// without creating one. A plain pointer needs no destruction, so the controller's destructor can
// still reach it at program exit.
VLDFontMapController*& sharedController() {
    static VLDFontMapController* controller = nullptr;
    return controller;
}

} // namespace

// Builds the name in two steps: cut the base at its first copy word, then add the word and, if
// needed, a number. With the word " Copy", both "Web" and "Web Copy 002" lead to the candidate
// "Web Copy". A cut needs at least two bytes before the word, so "A Copy" stays whole and becomes
// "A Copy Copy".
std::string duplicateFontMapSetName(std::string_view base, const std::filesystem::path& folder) {
    const std::string word = localizedAppString(kCopyWord);
    std::string name(base);
    // A name that already ends in a copy's word keeps one, so copies of copies do not grow longer.
    if (const std::size_t at = lowercased(name).find(lowercased(word)); at != std::string::npos && at >= 2)
        name.resize(at);
    const std::string candidate = name + word;
    // The folder is read once, and all candidates are tested against that list.
    const std::vector<std::string> taken = storedSetNames(folder);
    const auto isTaken = [&taken](const std::string& text) {
        return std::find(taken.begin(), taken.end(), text) != taken.end();
    };
    if (!isTaken(candidate))
        return candidate;
    // Counting starts at 2 because the plain candidate stands for the first copy. If "Web Copy" is
    // taken, "Web Copy 002" is tried next, then "Web Copy 003".
    for (int number = 2; number <= kMaxDuplicateNumber; ++number) {
        // The longest suffix is a space, five digits and the terminator, 7 bytes in all. The width
        // of 3 is a minimum, so 1000 is written in full.
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, " %03d", number);
        if (!isTaken(candidate + suffix))
            return candidate + suffix;
    }
    return candidate;
}

// The character map dialogs start in the Documents folder until the user picks a file; from then
// on they start in that file's folder.
VLDFontMapController::VLDFontMapController()
    : addTitle(localizedAppString("Add")), glyphsTitle(localizedAppString("Prefer Embedded Glyphs")),
      characterMapFolder(platform::FileLocations::homeFolder() / "Documents") {}

VLDFontMapController::~VLDFontMapController() {
    // The sheet is reference counted and may outlive this object, so its pointer back to the host
    // has to be cleared here.
    if (renameSheetController)
        renameSheetController->setHostDashesPanel(nullptr);
    // Cleared only if it names this object, so destroying another controller leaves the shared one
    // registered.
    if (sharedController() == this)
        sharedController() = nullptr;
}

VLDFontMapController& VLDFontMapController::sharedPanelController() {
    // Built on the first call and kept until the program ends.
    static VLDFontMapController controller;
    sharedController() = &controller;
    return controller;
}

// Asks through the registered pointer, so a panel that was never opened is reported as hidden
// without being built.
bool VLDFontMapController::sharedPanelVisible() {
    const VLDFontMapController* controller = sharedController();
    return controller && controller->view && controller->view->windowShown();
}

// Connects the panel's window, or disconnects it when given null. Disconnecting also drops both
// sheets, and a later window gets new ones on demand.
void VLDFontMapController::setView(VLDFontMapPanelView* window) {
    view = window;
    if (!view) {
        // The sheets' windows hang from the panel's window, so they go with it, while the windowing
        // layer still runs.
        if (renameSheetController)
            renameSheetController->setHostDashesPanel(nullptr);
        renameSheetController.reset();
        analysis.reset();
        return;
    }
    installFactoryFontMapSets();
    syncFontMapPanel();
}

void VLDFontMapController::showVLDFontMapPaletteAction() {
    if (view && view->windowShown())
        closeWindow();
    else
        showWindow();
}

void VLDFontMapController::showWindow() {
    // The window is made on first use. The view is tested again afterwards, as the maker may be
    // unset or may leave no view behind.
    if (!view && windowMaker)
        windowMaker();
    if (!view)
        return;
    // Synced before it is shown, so the window appears with the current state.
    syncFontMapPanel();
    view->setWindowShown(true);
    if (visibilityObserver)
        visibilityObserver(true);
}

void VLDFontMapController::closeWindow() {
    if (!view)
        return;
    view->setWindowShown(false);
    if (visibilityObserver)
        visibilityObserver(false);
}

// Tells the observer only: the window is already closing, so it is not asked to hide again as
// closeWindow does.
void VLDFontMapController::windowWillClose() {
    if (visibilityObserver)
        visibilityObserver(false);
}

// Never returns null: without an active set it makes one under the default name and activates it.
// Callers rely on this and use the result untested. Although the method is const, it can therefore
// change the shared active set.
Ref<VLDFontMapSet> VLDFontMapController::panelTarget() const {
    if (Ref<VLDFontMapSet> set = activeFontMapSet())
        return set;
    Ref<VLDFontMapSet> set = platform::make<VLDFontMapSet>();
    set->setNameFontMapSet(std::string(kDefaultFontMapSetName));
    setActiveFontMapSet(set);
    return set;
}

// The set's own file type and direction are the panel's focus. The result is null while the set
// has no map for that pair, so callers have to test it.
Ref<VLDFontMap> VLDFontMapController::findFocusMap() const {
    const Ref<VLDFontMapSet> set = panelTarget();
    return set->fontMapWithFileType(set->fileTypeFontMapSet(), set->directionFontMapSet());
}

// With force, a missing map is added to the set, which actions that are about to add rows need.
// Without it, a mere look leaves the set as it was.
Ref<VLDFontMap> VLDFontMapController::targetFontMapForce(bool force) {
    const Ref<VLDFontMapSet> set = panelTarget();
    if (!force)
        return findFocusMap();
    return set->fontMapAddingFileType(set->fileTypeFontMapSet(), set->directionFontMapSet());
}

bool VLDFontMapController::isImportFocus() const {
    return panelTarget()->directionFontMapSet() == kFontMapDirectionImport;
}

// Import looks rows up by the name found in the file, export by the system font, so the key field
// changes with the direction.
std::string VLDFontMapController::enteredKey() const {
    return isImportFocus() ? mappedText : osxFont;
}

// Finds the row by the entered name, not by the table selection. Typing a known name is therefore
// enough to edit, replace or remove its row.
Ref<VLDFontMapRecord> VLDFontMapController::focusFontMapRecord() const {
    const Ref<VLDFontMap> map = findFocusMap();
    if (!map)
        return nullptr;
    const auto editing = panelTarget()->lockForEditing();
    VLDFontMapRecord* row = isImportFocus() ? map->fontMapRecordWithMappedName(mappedText)
                                            : map->fontMapRecordWithOSXName(osxFont);
    // The reference is taken while the lock is still held. It keeps the row alive for the caller
    // even if the row is later erased from the map.
    return Ref<VLDFontMapRecord>::retaining(row);
}

// ---- Syncing

void VLDFontMapController::syncFontMapPanel() {
    syncAddButton();
    syncEmbeddedGlyphsCheckbox();
    // Comes last, because the view shows the state that the two calls above work out.
    refreshView();
}

void VLDFontMapController::refreshView() {
    if (view)
        view->showPanelState();
}

// Decides between adding, replacing and nothing to do. Take an import map with the row "ArialMT"
// to "Arial": entering "ArialMT" with "Helvetica" offers Replace, entering "Foo" offers Add, and
// "ArialMT" with "Arial" turns the button off because the row already says so.
void VLDFontMapController::syncAddButton() {
    if (mappedText.empty()) {
        shownMap.reset();
        addEnabled = false;
        return;
    }
    addEnabled = true;
    const Ref<VLDFontMapRecord> row = focusFontMapRecord();
    if (!row) {
        addTitle = localizedAppString("Add");
        shownMap.reset();
        return;
    }
    addTitle = localizedAppString("Replace");
    // An unset name differs from any text, so a row without a system font keeps the button
    // enabled.
    if (row->osxNameFontMap() == osxFont && row->mappedNameFontMap() == mappedText) {
        addEnabled = false;
        shownMap = row->characterMapName();
    }
}

// The checkbox has two meanings. With exactly one usable row selected it shows that row's setting,
// otherwise the general preference. It is enabled for SVG import alone, and the title tells which
// meaning applies.
void VLDFontMapController::syncEmbeddedGlyphsCheckbox() {
    glyphsTitle = localizedAppString("Prefer Embedded Glyphs");
    glyphsEnabled = false;
    glyphsOn = false;
    const Ref<VLDFontMapSet> set = panelTarget();
    if (set->fileTypeFontMapSet() != kDocumentTypeSVG ||
        set->directionFontMapSet() != kFontMapDirectionImport)
        return;
    glyphsEnabled = true;
    const Ref<VLDFontMap> map = findFocusMap();
    if (selection.size() == 1 && map) {
        // The row number leads to a name, and the name to the record. useEmbeddedGlyphsAction
        // takes the same way, so the box shows the record that a click would change, even if two
        // rows share a name.
        const auto editing = set->lockForEditing();
        const std::size_t row = *selection.begin();
        const VLDFontMapRecords& rows = map->fontMapRecords();
        const VLDFontMapRecord* shown =
            row < rows.size() && rows[row]->mappedNameFontMap()
                ? map->fontMapRecordWithMappedName(*rows[row]->mappedNameFontMap())
                : nullptr;
        if (shown) {
            glyphsOn = shown->useEmbeddedGlyphs();
            glyphsTitle = localizedAppString("Use Embedded Glyphs");
            return;
        }
    }
    const VLDAppHooks* hooks = appHooks();
    // Without app hooks there is no preference to read, and the box stays off.
    glyphsOn = hooks && hooks->appStateObjectForKey(kPreferEmbeddedGlyphsKey).boolValue();
}

void VLDFontMapController::saveFontMapSet() {
    writeFontMapSetToFolder(*panelTarget(), std::nullopt);
}

void VLDFontMapController::markAsEditedAndSyncFontMapPanel() {
    saveFontMapSet();
    syncFontMapPanel();
}

// Moves the panel's focus to the pair just used. The pair is stored in the set, so later lookups
// of the focus map follow it.
void VLDFontMapController::updateAfterUse(std::int32_t fileType, std::int32_t direction) {
    const Ref<VLDFontMapSet> set = panelTarget();
    set->setFileTypeFontMapSet(fileType);
    set->setDirectionFontMapSet(direction);
    syncFontMapPanel();
}

void VLDFontMapController::syncFontMapPanelWithFileType(std::int32_t fileType, std::int32_t direction,
                                                        const VLDDocument* document) {
    // Has to come before the map is fetched below, since targetFontMapForce takes file type and
    // direction from the set.
    updateAfterUse(fileType, direction);
    if (!document)
        return;
    // All layers append to one list, so the sheet covers the whole document. If nothing was
    // recorded, no sheet opens.
    VLDFontAnalysis::Records records;
    for (const Ref<VLDLayer>& layer : document->layers())
        layer->loadFontConversionInfo(&records);
    if (records.empty())
        return;
    // Forced, so the analysis has a map to add rows to even when this pair had none. Its isRunning
    // also depends on a map being there.
    const Ref<VLDFontMap> map = targetFontMapForce(true);
    // Made on first need and reused for later imports, until the view goes away.
    if (!analysis)
        analysis = std::make_unique<VLDFontAnalysis>();
    analysis->runPropertiesPanel(std::move(records), document->displayName().value_or(""),
                                 extensionForDocumentType(fileType).value_or(""), direction, map, this);
    if (view)
        view->runFontAnalysisSheet(*analysis);
}

// ---- What the controls show

std::string VLDFontMapController::fileTypeTitle() const {
    return extensionForDocumentType(panelTarget()->fileTypeFontMapSet()).value_or("");
}

std::string VLDFontMapController::directionTitle() const {
    return VLDFontMap::directionFontMapName(panelTarget()->directionFontMapSet(), true).value_or("");
}

const std::vector<std::string>& VLDFontMapController::fileTypeTitles() const {
    return VLDFontMapSet::fontMapFileTypeNames();
}

const std::vector<std::string>& VLDFontMapController::directionTitles() const {
    return VLDFontMap::directionFontMapNameStrings();
}

// The column whose name identifies a row, following the same rule as enteredKey.
VLDFontMapColumn VLDFontMapController::keyColumn() const {
    return isImportFocus() ? VLDFontMapColumn::mappedFontName : VLDFontMapColumn::osxFontName;
}

// A set without a name is shown as the default one. With "Web" active and files for "Print" and
// "Web", the title is "Web" and the choices are "Print" and the localized default.
VLDFontMapSetMenu VLDFontMapController::setMenu() const {
    const Ref<VLDFontMapSet> set = panelTarget();
    const std::optional<std::string> name = set->nameFontMapSet();
    const bool isDefault = !name || isDefaultName(name);
    VLDFontMapSetMenu menu;
    menu.nameTitle = isDefault ? localizedAppString(kDefaultTitle) : *name;
    bool defaultListed = false;
    for (const std::string& stored : storedSetNames(fontMapsFolderPath())) {
        // The active set is already the title, so it is not offered again. With no name set,
        // nothing is skipped.
        if (stored == name)
            continue;
        defaultListed = defaultListed || stored == kDefaultTitle;
        menu.chooseTitles.push_back(stored);
    }
    // The default set can be chosen even if it has no file yet, but it is listed only once.
    if (!isDefault && !defaultListed)
        menu.chooseTitles.push_back(localizedAppString(kDefaultTitle));
    const bool empty = set->isEmptyFontMapSet();
    menu.duplicateEnabled = name.has_value() && !empty;
    menu.renameEnabled = !isDefault && !empty;
    // The default set cannot go away, only lose its content, hence the other word.
    menu.removeTitle = localizedAppString(isDefault ? "Clear" : "Remove");
    menu.removeEnabled = !empty;
    return menu;
}

// Looks only at the type on offer; the data is read and parsed when the user pastes.
bool VLDFontMapController::pasteEnabled() const {
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    return pasteboard && pasteboard->availableTypeFromArray({std::string(kRowFontMapPasteboardType)});
}

std::vector<std::string> VLDFontMapController::characterMapTitles() const {
    std::vector<std::string> names;
    if (const Ref<const VLDCharacterMapSet> maps = loadedSharedCharacterMapSet())
        maps->loadAllCharacterMapNames(names);
    return names;
}

// ---- The rows table

std::size_t VLDFontMapController::numberOfRows() const {
    const Ref<VLDFontMap> map = findFocusMap();
    if (!map)
        return 0;
    const auto editing = panelTarget()->lockForEditing();
    return map->fontMapRecords().size();
}

// A missing map, a row out of range and an unset name all show the same placeholder, so the view
// needs no tests of its own.
std::string VLDFontMapController::cellText(VLDFontMapColumn column, std::size_t row) const {
    const Ref<VLDFontMap> map = findFocusMap();
    if (!map)
        return std::string(kEmptyFontMapCell);
    const auto editing = panelTarget()->lockForEditing();
    // Checked under the lock, because the number of rows may have changed since the table asked
    // for it.
    if (row >= map->fontMapRecords().size())
        return std::string(kEmptyFontMapCell);
    const VLDFontMapRecord& record = *map->fontMapRecords()[row];
    // In an import map this text takes the place of the system font. The selection handler
    // compares against the same localized text, so the two have to stay alike.
    if (column == VLDFontMapColumn::osxFontName && map->directionFontMap() == kFontMapDirectionImport &&
        record.useEmbeddedGlyphs())
        return localizedAppString("Embedded Glyph");
    const std::optional<std::string>& text =
        column == VLDFontMapColumn::osxFontName ? record.osxNameFontMap() : record.mappedNameFontMap();
    return text ? *text : std::string(kEmptyFontMapCell);
}

// Changes the row in memory only: the set is neither written nor is the panel synced here. A
// missing map or row is ignored.
void VLDFontMapController::setCellText(VLDFontMapColumn column, std::size_t row, const std::string& text) {
    const Ref<VLDFontMap> map = findFocusMap();
    if (!map)
        return;
    const auto editing = panelTarget()->lockForEditing();
    if (row >= map->fontMapRecords().size())
        return;
    VLDFontMapRecord& record = *map->fontMapRecords()[row];
    if (column == VLDFontMapColumn::osxFontName)
        record.setOSXNameFontMap(text);
    else
        record.setMappedNameFontMap(text);
}

void VLDFontMapController::tableViewSelectionDidChange(const std::set<std::size_t>& rows) {
    selection.clear();
    const std::size_t count = numberOfRows();
    // Rows past the end are dropped: with 3 rows, a selection of 1 and 5 becomes 1. The actions
    // therefore start from numbers that were valid at this moment.
    for (std::size_t row : rows)
        if (row < count)
            selection.insert(row);
    if (!selection.empty()) {
        // The set is ordered, so its first element is the topmost selected row.
        const std::size_t first = *selection.begin();
        const std::string system = cellText(VLDFontMapColumn::osxFontName, first);
        const std::string mapped = cellText(VLDFontMapColumn::mappedFontName, first);
        // A row without a system font, or one using embedded glyphs, still offers its mapped name to edit.
        if (isImportFocus() &&
            (system == kEmptyFontMapCell || system == localizedAppString("Embedded Glyph")) &&
            mapped != kEmptyFontMapCell)
            mappedText = mapped;
        // Both fields are filled only from a single, complete row whose system font is in the font
        // list. The sync that follows then finds that exact row and shows its character map.
        if (selection.size() == 1 && system != kEmptyFontMapCell && mapped != kEmptyFontMapCell &&
            std::find(fontNames.begin(), fontNames.end(), system) != fontNames.end()) {
            osxFont = system;
            mappedText = mapped;
        }
    }
    syncFontMapPanel();
}

// Gives the rows as an XML property list. It returns nullopt when there is no focus map, or after
// an alert when the list cannot be written.
std::optional<std::vector<std::uint8_t>>
VLDFontMapController::rowsData(const std::set<std::size_t>& rows) const {
    const Ref<VLDFontMap> map = findFocusMap();
    if (!map)
        return std::nullopt;
    PlistValue dictionary;
    {
        // The lock covers only the building of the dictionary, so it is not held while an alert
        // may be waiting for the user.
        const auto editing = panelTarget()->lockForEditing();
        dictionary = map->pboardDictionaryWithRows(rows);
    }
    platform::PlistData data;
    Ref<const platform::ErrorInfo> error;
    if (!platform::PropertyListSerialization::dataFromPropertyList(
            dictionary, platform::PropertyListFormat::xml, &data, &error)) {
        showError(error ? *error : *pasteboardCopyError());
        return std::nullopt;
    }
    return data;
}

bool VLDFontMapController::writeRowsToPasteboard(const std::set<std::size_t>& rows,
                                                 platform::Pasteboard& pasteboard) const {
    const std::optional<std::vector<std::uint8_t>> data = rowsData(rows);
    if (!data)
        return false;
    // Cleared only once the data is ready, so rows that fail to serialize leave the old pasteboard
    // content in place.
    pasteboard.clearContents();
    if (pasteboard.setData(*data, kRowFontMapPasteboardType))
        return true;
    showError(*pasteboardCopyError());
    return false;
}

// Rows can be dropped between rows but not onto one, and only if the focus map exists already.
bool VLDFontMapController::validateDrop(bool onRow) const {
    return !onRow && findFocusMap();
}

bool VLDFontMapController::acceptDrop(const std::vector<std::uint8_t>& data, std::size_t row, bool onRow) {
    const Ref<VLDFontMap> map = findFocusMap();
    const std::optional<PlistValue> dictionary = plistFromData(data);
    if (onRow || !map || !dictionary)
        return false;
    bool moved = false;
    {
        const auto editing = panelTarget()->lockForEditing();
        // The dictionary carries the file type and direction of the map the rows came from, so the
        // map's own pair is noted here and put back after the paste.
        const std::int32_t fileType = map->fileTypeFontMap();
        const std::int32_t direction = map->directionFontMap();
        moved = map->pasteRow(row, *dictionary, VLDRowPaste::move);
        map->setFileTypeFontMap(fileType);
        map->setDirectionFontMap(direction);
    }
    if (!moved)
        return false;
    // The move has shifted rows, so the selected numbers would now point at others.
    clearSelectionFontMap();
    markAsEditedAndSyncFontMapPanel();
    return true;
}

// ---- Row actions

void VLDFontMapController::osxFontPopupAction(const std::string& title) {
    osxFont = title;
    // In export the system font is the key, so a new one no longer belongs to the selected row. In
    // import it is the new value for that row, and the selection stays.
    if (!isImportFocus())
        clearSelectionFontMap();
    syncFontMapPanel();
}

void VLDFontMapController::mappedFontTextAction(const std::string& text) {
    mappedText = text;
    // The mirror case: in import the mapped name is the key, so editing it ends the selection.
    if (isImportFocus())
        clearSelectionFontMap();
    syncFontMapPanel();
}

void VLDFontMapController::fileTypeFontMapPopupAction(const std::string& title) {
    const std::int32_t fileType = documentTypeFromExtension(title);
    // Titles that lead to no font map file type are ignored, and focus and selection stay as they
    // were.
    if (!VLDFontMapSet::isFontMapFileType(fileType))
        return;
    panelTarget()->setFileTypeFontMapSet(fileType);
    // The selection holds row numbers of the map shown before, which mean nothing in the next one.
    clearSelectionFontMap();
    syncFontMapPanel();
}

void VLDFontMapController::directionFontMapPopupAction(const std::string& title) {
    panelTarget()->setDirectionFontMapSet(VLDFontMap::directionFontMapFromString(title, true));
    clearSelectionFontMap();
    syncFontMapPanel();
}

void VLDFontMapController::fontMapHelpAction() {
    openHelpAnchor("fontMapVelonmarA");
}

// Replaces the row with the entered key, or appends a new one. Both names are needed. In a map
// that already holds kMaxRecords rows, replacing still works, but a new row is not added.
void VLDFontMapController::addRecordFontMapAction() {
    if (mappedText.empty() || osxFont.empty())
        return;
    const Ref<VLDFontMapSet> set = panelTarget();
    {
        const auto editing = set->lockForEditing();
        const Ref<VLDFontMap> map = targetFontMapForce(true);
        // This is a bare pointer into the map, so it is used only inside the block that holds the
        // lock.
        VLDFontMapRecord* row = isImportFocus() ? map->fontMapRecordWithMappedName(mappedText)
                                                : map->fontMapRecordWithOSXName(osxFont);
        if (row) {
            row->setOSXNameFontMap(osxFont);
            row->setMappedNameFontMap(mappedText);
        } else if (map->fontMapRecords().size() < VLDFontMap::kMaxRecords) {
            Ref<VLDFontMapRecord> added = platform::make<VLDFontMapRecord>();
            added->setOSXNameFontMap(osxFont);
            added->setMappedNameFontMap(mappedText);
            added->setUseEmbeddedGlyphs(false);
            map->fontMapRecords().push_back(std::move(added));
        }
    }
    saveFontMapSet();
    clearSelectionFontMap();
    syncFontMapPanel();
}

// Removes the row that the entered name finds, not the selected table rows; cutting is what works
// on the selection. The set is written only if a row was found, while the selection is cleared
// either way.
void VLDFontMapController::removeRecordFontMapAction() {
    if (mappedText.empty())
        return;
    if (const Ref<VLDFontMap> map = findFocusMap()) {
        const Ref<VLDFontMapRecord> row = focusFontMapRecord();
        if (row) {
            {
                const auto editing = panelTarget()->lockForEditing();
                VLDFontMapRecords& rows = map->fontMapRecords();
                rows.erase(std::remove(rows.begin(), rows.end(), row), rows.end());
            }
            saveFontMapSet();
        }
    }
    clearSelectionFontMap();
    syncFontMapPanel();
}

// ---- Set commands

void VLDFontMapController::activateSet(Ref<VLDFontMapSet> set) {
    // Row numbers belong to the set they were picked in, so activating another one always clears
    // the selection.
    setActiveFontMapSet(std::move(set));
    clearSelectionFontMap();
}

void VLDFontMapController::chooseFontMapAction(const std::string& title) {
    // The menu shows the localized default title, but the set is stored under the fixed one.
    const std::string name = title == localizedAppString(kDefaultTitle) ? std::string(kDefaultTitle) : title;
    // Loaded before anything else changes, so a set that cannot be read leaves the active one in
    // place.
    Ref<VLDFontMapSet> chosen = loadFontMapSetNamed(name);
    if (!chosen)
        return;
    // Has to come before the switch: afterwards it would write the newly chosen set and not the
    // one being left.
    saveFontMapSet();
    activateSet(std::move(chosen));
    // Remembers the choice under the stored name, not the localized title, for the next start.
    if (VLDAppHooks* hooks = appHooks())
        hooks->recordAppState(PlistValue::string(name), kFontMapSetNameKey);
    syncFontMapPanel();
}

void VLDFontMapController::duplicateFontMapAction() {
    const Ref<VLDFontMapSet> target = panelTarget();
    const std::optional<std::string> name = target->nameFontMapSet();
    if (!name)
        return;
    // Copies of the default set are named after the panel, so in English the first is "Font Map
    // Copy" and not "Default Copy".
    const std::string base = isDefaultName(name) ? localizedAppString(kFontMapTitle) : *name;
    Ref<VLDFontMapSet> copy = target->copy();
    // Writes the original while it is still active. Its file then exists when the copy's name is
    // chosen, so that name counts as taken.
    saveFontMapSet();
    copy->setNameFontMapSet(duplicateFontMapSetName(base, fontMapsFolderPath()));
    activateSet(copy);
    writeFontMapSetToFolder(*copy, std::nullopt);
    syncFontMapPanel();
}

// The sheet is kept between uses, and the host is set again each time. It works through the host
// methods below: the names in use, the window to hang from and the final rename.
void VLDFontMapController::renameFontMapAction() {
    if (!renameSheetController)
        renameSheetController = platform::make<VLDDashSaveNamed>();
    renameSheetController->setHostDashesPanel(this);
    renameSheetController->runSaveNamedDashWithTitle(localizedAppString(kFontMapTitle));
}

std::vector<std::string> VLDFontMapController::currentDashNames() const {
    // The sheet refuses the names of stored sets, so a rename never replaces another set's file.
    return storedSetNames(fontMapsFolderPath());
}

VLDPaletteWindow* VLDFontMapController::namedDashSheetWindow() const {
    return view ? view->paletteWindow() : nullptr;
}

// Receives the name from the sheet and renames the active set together with its file. An empty or
// unchanged name, or a set that has none, ends it quietly.
void VLDFontMapController::addCurrentDashWithName(const std::string& name) {
    const Ref<VLDFontMapSet> target = panelTarget();
    const std::optional<std::string> current = target->nameFontMapSet();
    if (name.empty() || !current || *current == name)
        return;
    // Both names are turned into file names before the disk is touched, so an unusable one stops
    // the rename with nothing changed.
    const std::optional<std::string> from = fontMapSetFileName(current);
    const std::optional<std::string> to = fontMapSetFileName(name);
    if (!from || !to) {
        showError(*fileNameError());
        return;
    }
    // Brings the old file up to date and creates it if the set was never written; the link below
    // needs a source.
    saveFontMapSet();
    const std::filesystem::path folder = fontMapsFolderPath();
    const std::filesystem::path source = folder / *from;
    const std::filesystem::path destination = folder / *to;
    // A hard link fails when the name is taken, so no other set's file is ever replaced.
    if (::link(source.c_str(), destination.c_str()) != 0) {
        // Copied at once, since the calls that build the message may change errno.
        const int error = errno;
        showMessage(localizedAppString("The font map could not be renamed."),
                    error == EEXIST ? localizedAppString("A font map of that name exists already.")
                                    : std::string(std::strerror(error)));
        return;
    }
    ::unlink(source.c_str());
    // The set takes its new name only after the link has worked, so a failed rename leaves set and
    // file matching. The save that follows then writes to the new file.
    target->setNameFontMapSet(name);
    saveFontMapSet();
    syncFontMapPanel();
}

// Removes the set's file first and replaces the active set after that. If the file can be neither
// trashed nor deleted, the set stays active.
void VLDFontMapController::removeFontMapAction() {
    const Ref<VLDFontMapSet> target = panelTarget();
    const std::optional<std::string> name = target->nameFontMapSet();
    const std::optional<std::string> fileName = fontMapSetFileName(name);
    if (!name || !fileName) {
        syncFontMapPanel();
        return;
    }
    const std::filesystem::path file = fontMapsFolderPath() / *fileName;
    std::error_code code;
    // A set that was never written has no file, and only the active set is replaced.
    if (std::filesystem::exists(file, code)) {
        std::string reason;
        // The file is deleted outright only when the trash refuses it, so it can normally be
        // brought back.
        if (!platform::Trash::moveToTrash(file, &reason) && !std::filesystem::remove(file, code)) {
            showError(*fileDeleteError());
            syncFontMapPanel();
            return;
        }
    }
    // Looks for the stored default set and falls back to a new one, so there is an active set in
    // either case.
    Ref<VLDFontMapSet> defaults = loadFontMapSetNamed(std::string(kDefaultTitle));
    activateSet(defaults ? defaults : platform::make<VLDFontMapSet>());
    // The next start would otherwise bring the removed set back under its name.
    if (VLDAppHooks* hooks = appHooks(); hooks && !isDefaultName(name))
        hooks->recordAppState(PlistValue::string(std::string(kDefaultTitle)), kFontMapSetNameKey);
    syncFontMapPanel();
}

void VLDFontMapController::copyFontMapAction() {
    if (selection.empty())
        return;
    if (const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard())
        writeRowsToPasteboard(selection, *pasteboard);
}

void VLDFontMapController::cutFontMapAction() {
    const Ref<VLDFontMap> map = findFocusMap();
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    // Writing to the pasteboard is the last condition, so the rows are erased only after it has
    // taken them.
    if (selection.empty() || !map || !pasteboard || !writeRowsToPasteboard(selection, *pasteboard))
        return;
    {
        const auto editing = panelTarget()->lockForEditing();
        VLDFontMapRecords& rows = map->fontMapRecords();
        // Goes from the highest number down, because each erase moves the rows behind it. For rows
        // 1 and 3, erasing 1 first would turn row 3 into row 2, and the wrong row would go.
        for (auto row = selection.rbegin(); row != selection.rend(); ++row)
            if (*row < rows.size())
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*row));
    }
    clearSelectionFontMap();
    markAsEditedAndSyncFontMapPanel();
}

void VLDFontMapController::pasteFontMapAction() {
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    if (!pasteboard)
        return;
    const std::optional<platform::Pasteboard::Data> data = pasteboard->dataForType(kRowFontMapPasteboardType);
    const std::optional<PlistValue> dictionary = data ? plistFromData(*data) : std::nullopt;
    if (!dictionary)
        return;
    bool pasted = false;
    {
        const auto editing = panelTarget()->lockForEditing();
        // Forced, so rows can be pasted for a file type and direction that had no map yet.
        const Ref<VLDFontMap> map = targetFontMapForce(true);
        // The paste position is the last selected row, or the end without a selection: with 5
        // rows, an empty selection gives 5, and rows 1 and 3 give 3.
        const std::size_t row = selection.empty() ? map->fontMapRecords().size() : *selection.rbegin();
        // Pasted rows keep the map they land in: the dictionary names the map they came from.
        const std::int32_t fileType = map->fileTypeFontMap();
        const std::int32_t direction = map->directionFontMap();
        pasted = map->pasteRow(row, *dictionary, VLDRowPaste::insert);
        map->setFileTypeFontMap(fileType);
        map->setDirectionFontMap(direction);
    }
    if (pasted)
        markAsEditedAndSyncFontMapPanel();
}

// ---- Character maps and embedded glyphs

void VLDFontMapController::setCharacterMapWithName(const std::optional<std::string>& name) {
    // Works on the row that the entered names find. Without such a row nothing is written, but the
    // selection is still cleared.
    if (!mappedText.empty() && findFocusMap()) {
        if (const Ref<VLDFontMapRecord> row = focusFontMapRecord()) {
            {
                const auto editing = panelTarget()->lockForEditing();
                row->setCharacterMapName(name);
                // A character map and embedded glyphs exclude each other, so choosing a map turns
                // the glyphs off. Taking the map away leaves that setting alone.
                if (name)
                    row->setUseEmbeddedGlyphs(false);
            }
            saveFontMapSet();
        }
    }
    clearSelectionFontMap();
    syncFontMapPanel();
}

// Returns a bare "Preview" title with no map unless the direction is import and the entered row
// names a character map that is loaded. The caller can tell by the null map.
VLDFontMapController::CharMapPreview VLDFontMapController::charMapPreviewMenu() const {
    CharMapPreview preview{localizedAppString("Preview"), nullptr, {}};
    const Ref<const VLDCharacterMapSet> maps = loadedSharedCharacterMapSet();
    if (!isImportFocus() || mappedText.empty() || !maps)
        return preview;
    const Ref<VLDFontMapRecord> row = focusFontMapRecord();
    std::optional<std::string> mapName;
    std::string systemName;
    if (row) {
        // The names are copied under the lock, so the rest can run without it.
        const auto editing = panelTarget()->lockForEditing();
        mapName = row->characterMapName();
        systemName = row->osxNameFontMap().value_or(std::string());
    }
    Ref<const VLDCharacterMap> map = mapName ? maps->characterMapWithName(*mapName) : nullptr;
    if (!map)
        return preview;
    // For a row with the system font Arial the English title becomes "Preview -> Arial". It is
    // built before systemName is moved away below.
    preview.title += " -> " + systemName;
    preview.map = std::move(map);
    preview.fontName = std::move(systemName);
    return preview;
}

void VLDFontMapController::saveCharacterMapAction() {
    const Ref<VLDFontMapRecord> row = focusFontMapRecord();
    const Ref<const VLDCharacterMapSet> maps = loadedSharedCharacterMapSet();
    if (!row || !row->characterMapName() || !maps || !view)
        return;
    const Ref<const VLDCharacterMap> map = maps->characterMapWithName(*row->characterMapName());
    if (!map)
        return;
    const std::optional<std::filesystem::path> file =
        view->chooseCharacterMapToSave(*row->characterMapName(), characterMapFolder);
    if (!file)
        return;
    // The folder is remembered for the next dialog, whether that one opens or saves.
    characterMapFolder = file->parent_path();
    platform::PropertyListSerialization::writeFile(file->string(), map->propertyListRepresentation(),
                                                   platform::PropertyListFormat::xml, nullptr);
}

void VLDFontMapController::removeCharacterMapAction() {
    const Ref<VLDFontMapRecord> row = focusFontMapRecord();
    const Ref<const VLDCharacterMapSet> maps = loadedSharedCharacterMapSet();
    if (!row || !row->characterMapName() || !maps)
        return;
    // The shared set is read-only to its users, so the change is made on a copy that then replaces
    // it as a whole.
    Ref<VLDCharacterMapSet> changed = maps->copy();
    changed->removeCharacterMapWithName(*row->characterMapName());
    replaceSharedCharacterMapSet(changed);
    // Reading the file again brings a removed factory map back, with the factory table.
    loadSharedCharacterMapSet();
    {
        const auto editing = panelTarget()->lockForEditing();
        row->setCharacterMapName(std::nullopt);
    }
    saveFontMapSet();
    syncFontMapPanel();
}

void VLDFontMapController::openCharacterMapAction() {
    if (!view)
        return;
    const std::optional<std::filesystem::path> file = view->chooseCharacterMapToOpen(characterMapFolder);
    if (!file)
        return;
    characterMapFolder = file->parent_path();
    PlistValue stored;
    Ref<const platform::ErrorInfo> error;
    // A file that parses but does not hold a dictionary at its top is refused too. There is no
    // error text in that case, so the message gives the file name.
    if (!platform::PropertyListSerialization::readFile(file->string(), &stored, nullptr, &error) ||
        !stored.isDictionary()) {
        showMessage(localizedAppString("The file is not a character map."),
                    error ? error->localizedDescription() : file->filename().string());
        return;
    }
    Ref<VLDCharacterMap> map = platform::make<VLDCharacterMap>();
    map->loadPropertyListRepresentation(stored);
    const Ref<const VLDCharacterMapSet> maps = loadedSharedCharacterMapSet();
    // With no shared set loaded, the opened map starts a new one.
    Ref<VLDCharacterMapSet> changed = maps ? maps->copy() : platform::make<VLDCharacterMapSet>();
    // At kMaxMaps the map is not added, and the shared set stays as it is.
    if (changed->characterMaps().size() >= VLDCharacterMapSet::kMaxMaps)
        return;
    changed->addCharMap(map);
    replaceSharedCharacterMapSet(changed);
    syncFontMapPanel();
}

// Sets the flag on the single selected row in SVG import, and otherwise changes the general
// preference. One click changes one of the two, matching what the checkbox showed.
void VLDFontMapController::useEmbeddedGlyphsAction(bool on) {
    const Ref<VLDFontMapSet> set = panelTarget();
    const Ref<VLDFontMap> map = set->fontMapWithFileType(kDocumentTypeSVG, kFontMapDirectionImport);
    bool rowSet = false;
    if (set->fileTypeFontMapSet() == kDocumentTypeSVG &&
        set->directionFontMapSet() == kFontMapDirectionImport && map && selection.size() == 1) {
        const auto editing = set->lockForEditing();
        const std::size_t index = *selection.begin();
        const VLDFontMapRecords& rows = map->fontMapRecords();
        if (index < rows.size() && rows[index]->mappedNameFontMap())
            if (VLDFontMapRecord* row = map->fontMapRecordWithMappedName(*rows[index]->mappedNameFontMap())) {
                row->setUseEmbeddedGlyphs(on);
                rowSet = true;
            }
    }
    // A row's setting is kept in the set's file, the general one in the app state, so each is
    // written to its own place.
    if (rowSet) {
        saveFontMapSet();
    } else if (VLDAppHooks* hooks = appHooks()) {
        // Turning it off records an empty value, not a "NO".
        hooks->recordAppState(on ? PlistValue::string("YES") : PlistValue(), kPreferEmbeddedGlyphsKey);
    }
    syncFontMapPanel();
}
