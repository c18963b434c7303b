/*
 * Brings settings, panel states and folder choices back from user defaults at start and writes
 * them out again when they change. Two stored dictionaries are involved: the application states,
 * read as one merged copy and passed down through the restore methods, and the panel states, which
 * pass through a VLDPanelStates record or are rewritten entry by entry. Small readers convert
 * entries and mostly leave a field alone when its key is missing, so defaults set earlier remain.
 * Panel changes are gathered by a timer, and hooks that may be null connect menus, panels and font
 * maps.
 */
#include "app/VLDAppDelegate.h"
#include "app/VLDDefaultTextStyle.h"

#include "app/VLDMyMenu.h"
#include "app/VLDShellDocuments.h"
#include "app/VLDShellFiles.h"
#include "app/VLDShellFontMapHooks.h"
#include "app/VLDShellMenuHooks.h"
#include "app/VLDShellPanelHooks.h"
#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDGridRef.h"
#include "document/VLDDisplayDetails.h"
#include "exchange/export/VLDExport.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDTimeFormat.h"
#include "library/VLDQuickKeyStore.h"
#include "model/VLDGraphicRef.h"
#include "panels/VLDPanelStates.h"
#include "preferences/VLDCopyPastePref.h"
#include "preferences/VLDStateValues.h"
#include "preferences/VLDTrackpadSettings.h"
#include "text/VLDTextStyle.h"

#include "platform/Calendar.h"
#include "platform/FileLocations.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"
#include "platform/UserDefaults.h"
#include "platform/WindowNotifications.h"

#include <algorithm>
#include <fmt/format.h>

#include <cstdio>

using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kDisplayDetailsStateKey = "DefaultDisplayGraphicDetails.Tobrenn";
constexpr std::string_view kOpenPalettesInfoKey = "OpenPalettesInfo";
// The font-map set used when none was chosen, or when the stored name cannot be a file name.
constexpr std::string_view kDefaultFontMapSetName = "Default";

// The result points into the dictionary given, so it is valid while that dictionary lives
// unchanged; null means the key is missing.
const PlistValue* stateEntry(const PlistDictionary& states, std::string_view key) {
    return states.find(key);
}

// A missing key or a value of another kind leaves the field as it was. Callers that want a missing
// key to clear the field must reset it first.
void readStateString(const PlistDictionary& states, std::string_view key, std::optional<std::string>* field) {
    if (const PlistValue* value = stateEntry(states, key); value && value->isString())
        *field = std::string(value->stringValue());
}

// A missing key keeps the field, but a present entry always decides it: "YES" gives true, while
// "yes", "1" or a value that is not a string gives false.
void readStateFlag(const PlistDictionary& states, std::string_view key, bool* field) {
    if (const PlistValue* value = stateEntry(states, key))
        *field = value->isString() && value->stringValue() == "YES";
}

template <typename Number>
void readStateCount(const PlistDictionary& states, std::string_view key, Number* field) {
    // The value passes through 32 bits before the cast to the field's type, so a wider field still
    // receives a 32-bit number.
    if (const PlistValue* value = stateEntry(states, key))
        *field = static_cast<Number>(int32StateValue(*value));
}

// Replaces the list when an array is stored, even an empty one, and keeps it otherwise. Items that
// are not strings are skipped: ["a", 5, "b"] gives "a" and "b".
void readStateStrings(const PlistDictionary& states, std::string_view key, std::vector<std::string>* field) {
    const PlistValue* value = stateEntry(states, key);
    if (!value || !value->isArray())
        return;
    field->clear();
    for (const PlistValue& item : *value->asArray())
        if (item.isString())
            field->emplace_back(item.stringValue());
}

// Tolerates a null object, so optional settings objects can be passed without a test. The kind of
// the entry is not checked here; the object receives it as stored.
void loadStateObject(const PlistDictionary& states, std::string_view key, VLDPersistence* object) {
    if (const PlistValue* value = stateEntry(states, key); value && object)
        object->loadPropertyListRepresentation(*value);
}

// A date as the shared time-stamp formatter writes it: "yyyy-MM-dd HH:mm:ss +hhmm".
std::optional<platform::Date> dateFromTimestampString(std::string_view text) {
    // Turns the text into calendar fields, reads those as UTC and then takes the zone offset off.
    // Text of another form, or fields the calendar refuses, give no date.
    platform::DateComponents parts;
    char sign = 0;
    int offsetHours = 0;
    int offsetMinutes = 0;
    int consumed = 0;
    const std::string copy(text);
    long long fields[6] = {};
    // Nine conversions must succeed; %n is not counted among them. It stores how many characters
    // were read, and comparing that with the length rejects text that goes on after the offset.
    if (std::sscanf(copy.c_str(), "%4lld-%2lld-%2lld %2lld:%2lld:%2lld %c%2d%2d%n", &fields[0], &fields[1],
                    &fields[2], &fields[3], &fields[4], &fields[5], &sign, &offsetHours, &offsetMinutes,
                    &consumed) != 9 ||
        static_cast<std::size_t>(consumed) != copy.size() || (sign != '+' && sign != '-'))
        return std::nullopt;
    parts.year = fields[0];
    parts.month = fields[1];
    parts.day = fields[2];
    parts.hour = fields[3];
    parts.minute = fields[4];
    parts.second = fields[5];
    platform::Date date;
    if (!platform::Calendar::utc().dateFromComponents(parts, &date))
        return std::nullopt;
    // Hours and minutes share the one sign. For "10:00:00 +0230" the offset is 2 * 3600 + 30 * 60
    // = 9000 seconds, and subtracting it from 10:00 gives 07:30 UTC. For "-0130" it is -5400, so
    // the subtraction moves the time later.
    const double offset = (offsetHours * 3600.0 + offsetMinutes * 60.0) * (sign == '-' ? -1 : 1);
    date.secondsSince1970 -= offset;
    return date;
}

std::string homeFolderPath() {
    return platform::FileLocations::homeFolder().string();
}

// "Palettes_1" and the like: the name proposed for a new file.
std::string firstFileName(std::string_view word) {
    return fmt::format("{}_1", localizedAppString(word));
}

} // namespace

// Looks in the merged states, so a registered entry is found where none is stored. The merge is
// built anew on each call; code that needs many entries does better to hold one applicationStates
// result.
PlistValue VLDAppDelegate::appStateObjectForKey(std::string_view key) {
    return applicationStates().value(key);
}

// Reads the panel states, lets the caller change them and stores the whole dictionary. The change
// function runs before this returns, so it may capture the caller's locals by reference.
void VLDAppDelegate::rewritePanelStates(const std::function<void(PlistDictionary&)>& change) {
    platform::UserDefaults& defaults = stateDefaults();
    const PlistValue stored = defaults.objectForKey(kPanelStatesKey);
    // With nothing stored, the entries of a fresh record are the base, so that recording one entry
    // does not leave a dictionary with that entry alone. The copy is made while the temporary
    // record still exists.
    PlistDictionary states =
        stored.isDictionary()
            ? *stored.asDictionary()
            : *platform::make<VLDPanelStates>()->propertyListRepresentation().asDictionary();
    change(states);
    defaults.setObject(PlistValue::dictionary(std::move(states)), kPanelStatesKey);
    defaults.synchronize();
}

// Follows the convention of recordAppState: null removes the entry, another value replaces it.
void VLDAppDelegate::recordPanelState(const PlistValue& value, std::string_view key) {
    rewritePanelStates([&](PlistDictionary& states) {
        if (value.isNull())
            states.remove(key);
        else
            states.set(std::string(key), value);
    });
}

// Gathers a burst of panel changes into one recording. The delay counts from the first request,
// and requests made while the timer runs neither add a recording nor extend the wait. While
// holdOffPanelRecording is set, a request is dropped and not kept for later.
void VLDAppDelegate::recordPanelStates() {
    if (holdOffPanelRecording || panelStateRecordingPending())
        return;
    panelsOpenUpdateTimer = scheduleTimer(kPanelStateRecordDelay, [this] { callRecordPanelStates(); });
}

// A timer can be present but no longer valid, so both are tested.
bool VLDAppDelegate::panelStateRecordingPending() const {
    return panelsOpenUpdateTimer && panelsOpenUpdateTimer->isValid();
}

// Serves as the timer's action and can also be called directly to record at once. The stored
// entries are loaded first and the panels' current state is laid over them, so the order of these
// two steps decides which value wins.
void VLDAppDelegate::callRecordPanelStates() {
    Ref<VLDPanelStates> record = platform::make<VLDPanelStates>();
    platform::UserDefaults& defaults = stateDefaults();
    // Entries the capture does not touch (recorded one at a time elsewhere) survive it.
    if (const PlistValue stored = defaults.objectForKey(kPanelStatesKey); stored.isDictionary())
        record->loadPropertyListRepresentation(stored);
    // Without panel hooks the stored entries are written back as the record holds them.
    if (shellHooks.panels)
        shellHooks.panels->grabPanelStates(*record);
    defaults.setObject(record->propertyListRepresentation(), kPanelStatesKey);
    defaults.synchronize();
    // After a direct call this cancels the recording still waiting. Clearing the pointer lets
    // recordPanelStates schedule the next one.
    if (panelsOpenUpdateTimer)
        panelsOpenUpdateTimer->invalidate();
    panelsOpenUpdateTimer = nullptr;
}

// Restores just the display details and the initial tabs of the details panels; the other
// application states wait for restoreAppStates.
void VLDAppDelegate::restoreAppStatesAtInit() {
    const PlistDictionary states = applicationStates();
    loadStateObject(states, kDisplayDetailsStateKey, appSettings.vldDisplayDetails.get());
    readStateString(states, "LblTextInitialGDetailsTab", &appSettings.lblTextInitialGDetailsTab);
    readStateString(states, "TextInitialGDetailsTab", &appSettings.textInitialGDetailsTab);
    readStateString(states, "ImageInitialGDetailsTab", &appSettings.imageInitialGDetailsTab);
}

// Restores the panel settings, the graphic tag counter, the launch count and the user's menu keys.
// With nothing stored, the values of a fresh record are applied instead.
void VLDAppDelegate::restorePanelStates() {
    Ref<VLDPanelStates> record = platform::make<VLDPanelStates>();
    if (const PlistValue stored = stateDefaults().objectForKey(kPanelStatesKey); stored.isDictionary())
        record->loadPropertyListRepresentation(stored);
    restoreSettingsFromPanelStates(*record);

    // Tags continue where the stored record stopped, so a new run does not begin again at the
    // first number. Zero means that no tag was stored, and counting then starts at
    // kFirstGraphicTag.
    const auto storedTag = static_cast<std::uint32_t>(record->nextGraphicTag());
    graphicTagCounter = storedTag != 0 ? storedTag : kFirstGraphicTag;
    // Counts the present run as well: a stored 4 becomes 5, and a fresh record holding 0 gives 1.
    launchCount = record->nLaunches() + 1;
    // The new launch count is stored even when no graphic is made in this run.
    if (!tagRecordPending())
        scheduleTagRecord(kLaunchTagRecordDelay);

    restoreUserMenuKeys();
}

// Assigns every field listed from the record, with no test for missing entries, because the record
// supplies a value for each of them.
void VLDAppDelegate::restoreSettingsFromPanelStates(const VLDPanelStates& record) {
    appSettings.referenceGraphics = record.referenceGraphics();
    appSettings.performAtDoubleClick = record.performAtDoubleClick();
    appSettings.newDrawings = record.newDrawings();
    appSettings.positionNewDrawings = record.positionNewDrawings();
    appSettings.moveImage = record.moveImage();
    appSettings.groupEdit = record.groupEdit();
    appSettings.snapVertices = record.snapVertices();
    appSettings.snapGuidelines = record.snapGuidelines();
    appSettings.softSnap = record.softSnap();
    appSettings.snapDrawing = record.snapDrawing();
    appSettings.opaqueCopy = record.opaqueCopy();
    // The hook gets no argument, so the opaque copy setting is put in place before the menu is
    // prepared.
    if (shellHooks.menus)
        shellHooks.menus->prepareOpaqueCopyMenu();
    appSettings.colorListPath = record.colorListPath();
    appSettings.preferCenteredText = record.preferCenteredText();
}

// Runs the restore steps in a fixed order: named values, state objects, palette folders, library
// menus, then defaults for what is still unset. It works from one merged copy of the states taken
// at the top, so entries recorded during the restore do not show in it.
void VLDAppDelegate::restoreAppStates() {
    const PlistDictionary states = applicationStates();
    // Asks for a stored dictionary, since the merged states can hold registered entries on a first
    // start. It is asked before the named states are restored because that step may record quick
    // keys, which would make the dictionary exist.
    const bool statesExist = stateDefaults().objectForKey(kApplicationStatesKey).isDictionary();
    restoreNamedAppStates(states);
    if (statesExist)
        restoreAppStateObjects(states);
    // Has to come before the fallbacks below: it clears folder and file fields whose keys are
    // missing, and would undo them if it ran later.
    restoreOpenPalettesInfo(states);
    // After the quick keys, which the named states restored.
    libraryMenus->loadMyMenuConfig(states);
    if (statesExist) {
        VLDAppSettings& s = appSettings;
        // Fallbacks fill empty fields and leave restored ones. An unset toolbars file, for
        // example, becomes the localized word for "Toolbars" followed by "_1".
        if (!s.openToolbarsDirectory)
            s.openToolbarsDirectory = homeFolderPath();
        if (!s.openToolbarsFile)
            s.openToolbarsFile = firstFileName("Toolbars");
        if (!s.openPalettesFile)
            s.openPalettesFile = firstFileName("Palettes");
        if (!s.openMenuKeysFile)
            s.openMenuKeysFile = firstFileName("MenuKeys");
        // The recent menus are prepared after the lists, limits and freeze flags have been read.
        if (shellHooks.panels) {
            shellHooks.panels->prepareRecentLayoutsMenu();
            shellHooks.panels->prepareRecentToolbarsMenu();
        }
    }
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Removing the observer first keeps a second restore from registering it twice, which would
    // check each closing window two times. The null object means that windows are not told apart
    // here.
    center.removeObserver(this, platform::kWindowWillCloseNotification, nullptr);
    center.addObserver(this, platform::kWindowWillCloseNotification, nullptr,
                       [this](const platform::Notification&) { checkClosingWindow(); });
}

// The settings stored by name or as a plain value, each kept when its key is missing.
void VLDAppDelegate::restoreNamedAppStates(const PlistDictionary& states) {
    VLDAppSettings& s = appSettings;
    if (const PlistValue* name = stateEntry(states, "ReverseCompatible"))
        setReverseCompatible(VLDAppSettings::reverseCompatibleFromName(name->stringValue(), false));
    if (const PlistValue* name = stateEntry(states, "ArcReport"))
        s.arcReport = VLDAppSettings::arcReportFromName(name->stringValue(), false);
    if (const PlistValue* name = stateEntry(states, "LineReport"))
        s.lineReport = VLDAppSettings::lineReportFromName(name->stringValue(), false);
    if (const PlistValue* name = stateEntry(states, "SVGPixelSize"))
        s.svgPixelSize = VLDAppSettings::svgPixelSizeFromName(name->stringValue(), false);
    if (const PlistValue* name = stateEntry(states, "PinPosition"))
        s.pinGridRefPosition = VLDGridRef::gridRefPositionFromName(name->stringValue(), false);

    // Nothing stored yet (the first start) records the factory quick keys.
    restoreQuickKeysFromAppStates(states.value(kQuickKeysStateKey));
    // Stored by name, as the DXF analysis sheet records the user's pick; a name of no encoding keeps the
    // default.
    if (const PlistValue* name = stateEntry(states, "DXFImportTextEncoding"); name && name->isString()) {
        // An unknown name is detected by a round trip: the name is turned into an encoding and
        // back, and the encoding is taken only if the same name returns. Otherwise
        // dxfImportStringEncoding keeps its value.
        const std::uint64_t encoding = VLDExport::csvStringEncodingFromName(name->stringValue(), false);
        if (VLDExport::nameFromCSVStringEncoding(encoding, false) == name->stringValue())
            s.dxfImportStringEncoding = encoding;
    }

    // The name becomes a file of the support folder, so only a plain file name is taken.
    std::optional<std::string> mapSet;
    readStateString(states, "FontMapSetName", &mapSet);
    // Unlike most settings here, this one is assigned even when its key is missing, so the field
    // holds a name when it is dereferenced for the font-map hook.
    s.fontMapSetName = mapSet && isPlainFileName(*mapSet) ? *mapSet : std::string(kDefaultFontMapSetName);
    if (shellHooks.fontMaps)
        shellHooks.fontMaps->loadFontMapSetNamed(*s.fontMapSetName);

    readStateFlag(states, "PreferEmbeddedGlyphs", &s.preferEmbeddedGlyphs);
    if (const PlistValue* name = stateEntry(states, "CircleAndSquareCreate"))
        s.circleAndSquareCreate = VLDAppSettings::circleAndSquareCreateFromName(name->stringValue(), false);
    // Restores the number alone; updateTextTableSeparatorMenu is what brings the menu's check
    // marks in line with it.
    readStateCount(states, "TextTableSeparator", &s.textTableSeparator);
    readStateCount(states, "DragSelect", &s.dragSelect);
}

// What is read only when application states exist at all.
void VLDAppDelegate::restoreAppStateObjects(const PlistDictionary& states) {
    VLDAppSettings& s = appSettings;
    // A damaged kept style (wrong kinds, huge lists, fonts nobody has) gives the factory style.
    if (const PlistValue* stored = stateEntry(states, "DefaultTextStyle.Tobrenn");
        stored && s.defaultTextStyle) {
        // The application's own style class exposes its text style, which loadKeptTextStyle can
        // load with its checks. Another class takes the stored entry through its general loading.
        auto* kept = dynamic_cast<VLDDefaultTextStyle*>(s.defaultTextStyle.get());
        if (kept)
            VLDTextStyle::loadKeptTextStyle(kept->textStyle(), *stored);
        else
            s.defaultTextStyle->loadPropertyListRepresentation(*stored);
        // The style for new text starts from the default style, and the user's later choices are
        // laid over it by the next step. In the opposite order the default style would overwrite
        // those choices.
        VLDTextStyle::textStyleForNew().loadPropertyListRepresentation(
            s.defaultTextStyle->propertyListRepresentation());
    }
    // The style for new text as the user left it: the traits, lines and favourites chosen since.
    if (const PlistValue* stored = stateEntry(states, kTextStyleForNewStateKey))
        VLDTextStyle::loadKeptTextStyle(VLDTextStyle::textStyleForNew(), *stored);
    if (const PlistValue* name = stateEntry(states, "DistributeAlongOrder"))
        s.distributeAlongOrder = VLDAppSettings::distributeAlongOrderFromName(name->stringValue());
    if (const PlistValue* name = stateEntry(states, "DistributeAlongOrient"))
        s.distributeAlongOrient = VLDAppSettings::distributeAlongOrientFromName(name->stringValue());
    if (const PlistValue* name = stateEntry(states, "ToolbarColorList.Tobrenn"); name && name->isString())
        s.toolbarColorList = std::string(name->stringValue());
    if (const PlistValue* name = stateEntry(states, "LayersDrawerEdgePreference.Tobrenn"))
        s.layersDrawerEdgePreference =
            VLDAppSettings::drawerEdgePreferenceWithName(name->stringValue(), false);
    if (const PlistValue* name = stateEntry(states, "GraphicDetailsDrawerEdgePreference.Tobrenn"))
        s.gDetailsDrawerEdgePreference =
            VLDAppSettings::drawerEdgePreferenceWithName(name->stringValue(), false);
    // The history is handed to the menus and not kept in the settings, so without menu hooks it is
    // passed over.
    if (const PlistValue* radii = stateEntry(states, "FilletRadii"); radii && radii->isArray())
        if (shellHooks.menus)
            shellHooks.menus->loadFilletHistory(*radii->asArray());
    readStateFlag(states, "FreezeRecentFilletsMenu", &s.freezeRecentFilletsMenu);
    readStateCount(states, "RecentFilletMenuLimitCount", &s.recentFilletMenuLimitCount);
    readStateFlag(states, "AutoCombineText.Tobrenn", &s.autoCombineText);
    readStateFlag(states, "CheckSpellingWhileTyping.Tobrenn", &s.checkSpellingAsYouType);
    readStateFlag(states, "CheckGrammar.Tobrenn", &s.checkGrammar);
    loadStateObject(states, "ExportParameters.Tobrenn", s.vldExport.get());
    loadStateObject(states, "DefaultNumerate.Tobrenn", s.vldNumerate.get());
    // A missing key keeps the date already set, while an entry that does not parse as a time stamp
    // clears it.
    if (const PlistValue* date = stateEntry(states, "NextWarnLibNoUndoDeleteDate"))
        s.nextWarnLibNoUndoDeleteDate = dateFromTimestampString(date->stringValue());
    readStateFlag(states, "AppTabsOnScreen", &s.tabsOnScreen);
    readStateFlag(states, "AppAllowTextLink", &s.allowTextLink);
    readStateFlag(states, "AppFlowAround", &s.flowAround);
    // A negative delay would read back as a huge one: it turns the option off instead.
    if (const PlistValue* delay = stateEntry(states, "ToolTipDelay"))
        s.toolTipDelay = static_cast<std::uint64_t>(std::max<std::int32_t>(0, int32StateValue(*delay)));
    // An existing trackpad object is reused, so code that holds it sees the restored values.
    // trackpadSettings is asked because getTrackpadSettings would load the stored entry while
    // creating the object, and it would then be loaded a second time.
    if (stateEntry(states, kTrackpadSettingsStateKey)) {
        Ref<VLDTrackpadSettings> trackpad = trackpadSettings();
        if (!trackpad)
            trackpad = platform::make<VLDTrackpadSettings>();
        loadStateObject(states, kTrackpadSettingsStateKey, trackpad.get());
        setTrackpadSettings(std::move(trackpad));
    }
    if (const PlistValue* format = stateEntry(states, "DefaultTimeFormat.Tobrenn"); format && s.vldTimeFormat)
        s.vldTimeFormat->loadPropertyListRepresentation(*format);
    // Loads into the shared preference in place, so references obtained from vldCopeePastePref
    // stay valid.
    loadStateObject(states, kCopyPastePrefStateKey, &vldCopeePastePref());
}

// Reads back the entry that recordPersistentOpenDirectories writes. Its keys must match those in
// palettesLayoutDict.
void VLDAppDelegate::restoreOpenPalettesInfo(const PlistDictionary& states) {
    VLDAppSettings& s = appSettings;
    const PlistValue* stored = stateEntry(states, kOpenPalettesInfoKey);
    if (!stored || !stored->isDictionary()) {
        // Without a stored dictionary these four folders start at the home folder. File names,
        // recent lists and freeze flags keep their values; restoreAppStates fills some of the
        // names later.
        const std::string home = homeFolderPath();
        s.openLibraryDirectory = home;
        s.openMenuKeysDirectory = home;
        s.openPalettesDirectory = home;
        s.exportUserToolsDirectory = home;
        return;
    }
    const PlistDictionary& info = *stored->asDictionary();
    // Folders and files are taken as they are; absent keys clear them.
    auto take = [&info](std::string_view key, std::optional<std::string>* field) {
        // The reset is needed because readStateString does nothing when the key is missing;
        // without it the earlier path would remain.
        field->reset();
        readStateString(info, key, field);
    };
    s.defaultLibraryConfigDict = info.value("DefaultLibraryConfig");
    take("OpenLibraryDirectory", &s.openLibraryDirectory);
    take("OpenMenuKeysDirectory", &s.openMenuKeysDirectory);
    take("OpenMenuKeysFile", &s.openMenuKeysFile);
    take("OpenPalettesDirectory", &s.openPalettesDirectory);
    take("OpenPalettesFile", &s.openPalettesFile);
    take("ExportUserToolsDirectory", &s.exportUserToolsDirectory);
    take("ExportUserToolsFile", &s.exportUserToolsFile);
    readStateCount(info, "NRecentPaletteLayouts", &s.nRecentPaletteLayouts);
    readStateStrings(info, "RecentPaletteLayouts", &s.recentPaletteLayouts);
    // Cleared first because readStateFlag keeps the field when the key is missing. An entry
    // without this key therefore means that the menu is not frozen.
    s.freezePaletteLayoutsMenu = false;
    readStateFlag(info, "FreezePaletteLayoutsMenu", &s.freezePaletteLayoutsMenu);
    // Called after the layout count, list and freeze flag have been read, so the menu can be built
    // from the restored values.
    if (shellHooks.panels)
        shellHooks.panels->prepareRecentLayoutsMenu();
    // Read without the reset used for the other folders, so a missing key keeps the present
    // toolbars folder.
    readStateString(info, "OpenToolbarsDirectory", &s.openToolbarsDirectory);
    take("OpenToolbarsFile", &s.openToolbarsFile);
    take("DupArrayDir", &s.dupArrayFileDir);
    readStateCount(info, "NRecentToolbars", &s.nRecentToolbars);
    readStateStrings(info, "RecentToolbars", &s.recentToolbars);
    s.freezeToolbarsMenu = false;
    readStateFlag(info, "FreezeToolbarsMenu", &s.freezeToolbarsMenu);
}

// Builds the dictionary that restoreOpenPalettesInfo reads. A path added on one side needs the
// same key on the other, or it is lost at the next start.
PlistDictionary VLDAppDelegate::palettesLayoutDict() const {
    const VLDAppSettings& s = appSettings;
    PlistDictionary info;
    if (!s.defaultLibraryConfigDict.isNull())
        info.set("DefaultLibraryConfig", s.defaultLibraryConfigDict);
    // An unset field is left out entirely. On reading, a missing key clears the fields that go
    // through take, so unset stays unset.
    auto put = [&info](std::string_view key, const std::optional<std::string>& field) {
        if (field)
            info.set(std::string(key), PlistValue::string(*field));
    };
    put("OpenLibraryDirectory", s.openLibraryDirectory);
    put("OpenMenuKeysDirectory", s.openMenuKeysDirectory);
    put("OpenMenuKeysFile", s.openMenuKeysFile);
    put("OpenPalettesDirectory", s.openPalettesDirectory);
    put("OpenPalettesFile", s.openPalettesFile);
    put("ExportUserToolsDirectory", s.exportUserToolsDirectory);
    put("ExportUserToolsFile", s.exportUserToolsFile);
    put("OpenToolbarsDirectory", s.openToolbarsDirectory);
    put("OpenToolbarsFile", s.openToolbarsFile);
    put("DupArrayDir", s.dupArrayFileDir);
    auto strings = [](const std::vector<std::string>& list) {
        PlistArray items;
        for (const std::string& item : list)
            items.push_back(PlistValue::string(item));
        return PlistValue::array(std::move(items));
    };
    // Counts are written as decimal state values, the form used for the separator setting too, and
    // readStateCount turns them back into numbers.
    info.set("NRecentPaletteLayouts", decimalStateValue(s.nRecentPaletteLayouts));
    info.set("NRecentToolbars", decimalStateValue(s.nRecentToolbars));
    // An empty list is not written. On reading, a missing key leaves the list in memory as it is.
    if (!s.recentPaletteLayouts.empty())
        info.set("RecentPaletteLayouts", strings(s.recentPaletteLayouts));
    if (!s.recentToolbars.empty())
        info.set("RecentToolbars", strings(s.recentToolbars));
    // The flags are written whether on or off, so a recorded entry states both explicitly.
    info.set("FreezePaletteLayoutsMenu", yesNoPropertyValue(s.freezePaletteLayoutsMenu));
    info.set("FreezeToolbarsMenu", yesNoPropertyValue(s.freezeToolbarsMenu));
    return info;
}

// Replaces the palettes entry as a whole; recordAppState carries the other application states
// over. Call it after changing one of these folders, files or lists, since the setters of plain
// fields store nothing.
void VLDAppDelegate::recordPersistentOpenDirectories() {
    recordAppState(PlistValue::dictionary(palettesLayoutDict()), kOpenPalettesInfoKey);
}

// Keeps the window configuration of the first document in the list of open drawings. With no
// drawing open it returns early, so the configuration stored before stays in place.
void VLDAppDelegate::grabCurrentNewDrawings() {
    const std::vector<VLDShellDocument*> drawings = openDrawingDocuments();
    if (drawings.empty())
        return;
    platform::UserDefaults& defaults = stateDefaults();
    defaults.setObject(drawings.front()->docWindowConfiguratonDictionary(), kNewDrawingsCurrentKey);
    defaults.synchronize();
}
