/*
 * Runs the two settings sheets, each on a working copy that is separate from what the application
 * uses until the sheet is accepted. A run method makes the copy, fills the SheetState the controls
 * show and begins the sheet; each control action then changes the copy and rebuilds that state.
 * Accepting hands the result to VLDAppDelegate and records it as application state. The sheets
 * differ on cancelling: the cursor sheet writes back the dictionary it held at the start, while
 * the trackpad sheet stores nothing.
 */
#include "app/VLDSettingsSheets.h"

#include "app/VLDAppDelegate.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDLocalization.h"
#include "preferences/VLDCursorSettings.h"
#include "preferences/VLDStateValues.h"
#include "preferences/VLDTrackpadSettings.h"

#include <algorithm>
#include <limits>

using platform::PlistValue;
using platform::Ref;

namespace {

// Widths are kept as factors and shown as percentages, so a factor of 1.5 appears as 150.
constexpr double kPercent = 100;

void beginSheet(VLDSettingsSheetHooks* sheet) {
    if (sheet)
        sheet->beginSheet();
}

void endSheet(VLDSettingsSheetHooks* sheet) {
    if (sheet)
        sheet->endSheet();
}

// Divides first and then limits the factor: 150 gives 1.5, while 700 gives 7 and is cut to the
// largest factor, 5.
double widthFactorFromPercent(double percent) {
    return std::clamp(percent / kPercent, VLDCursorSettings::kMinWidthFactor,
                      VLDCursorSettings::kMaxWidthFactor);
}

} // namespace

// Defined here because the header only forward-declares VLDCursorSettings, while the member Ref
// may need the complete type when it is created or released.
VLDCursorSettingsController::VLDCursorSettingsController() = default;
VLDCursorSettingsController::~VLDCursorSettingsController() = default;

// Replaces the copy without touching the shown state; syncCursorSettingsSheet has to follow for
// the controls to show it.
void VLDCursorSettingsController::setCursorSettingsWithCurrentDefaults(Ref<VLDCursorSettings> settings) {
    working = std::move(settings);
}

void VLDCursorSettingsController::syncCursorSettingsSheet() {
    // Without a working copy the previous state stays as it was, unlike the trackpad sheet, which
    // falls back to its defaults.
    if (!working)
        return;
    // Built apart and moved into place at the end, so the lists start empty on each sync instead
    // of growing.
    SheetState shown;
    // The order matches the ColorWell values, so a well's value is also its index in colors and
    // colorToolTips. Taking the addresses avoids copying the references and relies on the getters
    // returning references to lasting members.
    for (const Ref<const platform::Color>* color :
         {&working->primaryExtendedCursorColor(), &working->secondaryExtendedCursorColor(),
          &working->contrastColor(), &working->readOutTextColor(), &working->readOutBackgroundColor()}) {
        shown.colors.push_back(copyOfColor(color->get()));
        shown.colorToolTips.push_back(colorDescription(color->get()));
    }
    shown.primaryDashed = working->primaryDashed();
    shown.secondaryDashed = working->secondaryDashed();
    shown.drawContrast = working->drawContrast();
    shown.readOuts = working->readOuts();
    shown.onlyWithRuler = working->readOutsOnlyWithRuler();
    shown.primaryPercent = working->primaryWidth() * kPercent;
    shown.secondaryPercent = working->secondaryWidth() * kPercent;
    // Named code by code in the interface's language, as the pop-ups show them.
    for (std::int32_t shape = kExtendedCursorDefaultArrow; shape <= kExtendedCursorCross; ++shape)
        shown.shapeTitles.push_back(VLDCursorSettings::nameFromExtendedCursorCursor(shape, true));
    // Named with the same arguments as the list above, so the title equals the list entry of the
    // current shape and the pop-up can select it by text.
    shown.shapeTitle = VLDCursorSettings::nameFromExtendedCursorCursor(working->extendedCursorCursor(), true);
    // Runs from the first to the last position code inclusive; a new code belongs between these
    // two, or the bounds must change with it.
    for (std::int32_t position = kReadOutAlongEdge; position <= kReadOutBottomLeft; ++position)
        shown.positionTitles.push_back(VLDCursorSettings::nameFromReadOutPosition(position, true));
    shown.positionTitle = VLDCursorSettings::nameFromReadOutPosition(working->readOutPosition(), true);
    state = std::move(shown);
}

// Starts again from the application's properties in a fresh object, so edits not yet accepted are
// dropped.
void VLDCursorSettingsController::loadCursorSettings() {
    Ref<VLDCursorSettings> settings = platform::make<VLDCursorSettings>();
    settings->loadPropertyListRepresentation(VLDAppDelegate::getDefaultCursorSettingsProperties());
    working = std::move(settings);
    syncCursorSettingsSheet();
}

// The dictionary for Cancel is taken before the sheet begins, since cancelling stores it again.
// The changed flag is cleared so that OK without any edit stores nothing.
void VLDCursorSettingsController::runCursorSettingsSheet() {
    loadCursorSettings();
    changed = false;
    heldForCancel = VLDAppDelegate::cursorSettingsDefaultProperties();
    beginSheet(sheetHooks.get());
}

void VLDCursorSettingsController::helpCursorSettingsAction() {
    openHelpAnchor("cursorDefaultsVelonmarA");
}

void VLDCursorSettingsController::okCursorSettingsAction() {
    // With no change made, OK just ends the sheet: nothing is stored, and the working copy and the
    // held dictionary remain until the next run replaces them.
    if (changed && working) {
        const PlistValue list = working->propertyListRepresentation();
        // The properties are copied into a dictionary that can be altered. Should the
        // representation be something other than a dictionary, an empty one is used, and the
        // stored result then holds nothing but the mark set below.
        platform::PlistDictionary marked =
            list.isDictionary() ? *list.asDictionary() : platform::PlistDictionary();
        marked.set(platform::PlistKey::constant(kUseCursorSettingsKey), PlistValue::string("YES"));
        const PlistValue stored = PlistValue::dictionary(std::move(marked));
        VLDAppDelegate::setCursorSettingsDefaultProperties(stored);
        VLDAppDelegate::recordAppState(stored, kCursorSettingsStateKey);
        // Dropping the copy turns later control actions into no-ops until the sheet is loaded
        // again.
        working = nullptr;
        heldForCancel = PlistValue();
        changed = false;
        // Comes after the new dictionary has been handed over, so that the application loads its
        // cursor settings with that dictionary in place.
        VLDAppDelegate::loadCursorSettings();
    }
    endSheet(sheetHooks.get());
}

void VLDCursorSettingsController::cancelCursorSettingsAction() {
    // Stored and recorded even when no control was touched. The held value is cleared below, after
    // both calls have used it.
    VLDAppDelegate::setCursorSettingsDefaultProperties(heldForCancel);
    VLDAppDelegate::recordAppState(heldForCancel, kCursorSettingsStateKey);
    working = nullptr;
    heldForCancel = PlistValue();
    changed = false;
    endSheet(sheetHooks.get());
}

// Any control action counts as a change, even one that sets the value already there, so OK stores
// after it.
void VLDCursorSettingsController::controlChanged() {
    syncCursorSettingsSheet();
    changed = true;
}

void VLDCursorSettingsController::colorAction(ColorWell well, const platform::Color& color) {
    if (!working)
        return;
    // The working copy keeps a colour of its own, since the caller's reference need not outlive
    // this call.
    Ref<const platform::Color> copied = copyOfColor(&color);
    switch (well) {
    case kPrimaryColor:
        working->setPrimaryExtendedCursorColor(std::move(copied));
        break;
    case kSecondaryColor:
        working->setSecondaryExtendedCursorColor(std::move(copied));
        break;
    case kContrastColor:
        working->setContrastColor(std::move(copied));
        break;
    case kReadOutTextColor:
        working->setReadOutTextColor(std::move(copied));
        break;
    case kReadOutBackgroundColor:
        working->setReadOutBackgroundColor(std::move(copied));
        break;
    }
    controlChanged();
}

void VLDCursorSettingsController::primaryDashedCursorSettingsAction(bool on) {
    if (!working)
        return;
    working->setPrimaryDashed(on);
    controlChanged();
}

void VLDCursorSettingsController::secondaryDashedCursorSettingsAction(bool on) {
    if (!working)
        return;
    working->setSecondaryDashed(on);
    controlChanged();
}

void VLDCursorSettingsController::primaryWidthCursorSettingsAction(double percent) {
    if (!working)
        return;
    working->setPrimaryWidth(widthFactorFromPercent(percent));
    controlChanged();
}

void VLDCursorSettingsController::secondaryWidthCursorSettingsAction(double percent) {
    if (!working)
        return;
    working->setSecondaryWidth(widthFactorFromPercent(percent));
    controlChanged();
}

void VLDCursorSettingsController::readOutsAction(bool on) {
    if (!working)
        return;
    working->setReadOuts(on);
    controlChanged();
}

void VLDCursorSettingsController::onlyWithRulerAction(bool on) {
    if (!working)
        return;
    working->setReadOutsOnlyWithRuler(on);
    controlChanged();
}

void VLDCursorSettingsController::drawContrastAction(bool on) {
    if (!working)
        return;
    working->setDrawContrast(on);
    controlChanged();
}

// The title is looked up with the same true flag that produced the pop-up's titles in
// syncCursorSettingsSheet; with a different flag the localised titles might not be found.
void VLDCursorSettingsController::extendedCursorCursorAction(std::string_view title) {
    if (!working)
        return;
    working->setExtendedCursorCursor(VLDCursorSettings::extendedCursorCursorFromName(title, true));
    controlChanged();
}

void VLDCursorSettingsController::readOutPositionAction(std::string_view title) {
    if (!working)
        return;
    working->setReadOutPosition(VLDCursorSettings::readOutPositionFromName(title, true));
    controlChanged();
}

// ---- Trackpad

VLDTrackpadSettingsCtrlr::VLDTrackpadSettingsCtrlr() {
    // There is no working copy yet, so this fills the state with the SheetState defaults.
    syncTrackpadSettingsSheet();
}

VLDTrackpadSettingsCtrlr::~VLDTrackpadSettingsCtrlr() = default;

double VLDTrackpadSettingsCtrlr::allowedSpeed(double speed) {
    // A field that holds no number reads as 0 and so as the slowest speed.
    if (!(speed == speed))
        return VLDTrackpadSettings::kMinSpeed;
    // For example 0.1 becomes 0.2 and 12 becomes 10. The test above is needed because a NaN fails
    // both comparisons of clamp and would pass through unchanged.
    return std::clamp(speed, VLDTrackpadSettings::kMinSpeed, VLDTrackpadSettings::kMaxSpeed);
}

std::uint64_t VLDTrackpadSettingsCtrlr::countFromEntry(std::int64_t entry) {
    // Limited to 32 bits first, then widened: 5,000,000,000 is read as 2,147,483,647, and -1
    // becomes 18,446,744,073,709,551,615. Both end at the upper limit of 10, whereas an entry of 0
    // ends at 2.
    const std::int64_t reading = std::clamp<std::int64_t>(entry, std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max());
    // Widened with its sign: a negative entry is a huge count.
    return VLDTrackpadSettings::allowedThresholdCount(static_cast<std::uint64_t>(reading));
}

void VLDTrackpadSettingsCtrlr::syncTrackpadSettingsSheet() {
    SheetState shown;
    if (working) {
        // The limited counts are written back into the working copy, so what the sheet shows is
        // also what would be stored.
        working->setRotateThresholdTrackpad(
            VLDTrackpadSettings::allowedThresholdCount(working->rotateThresholdTrackpad()));
        working->setMagnifyThresholdTrackpad(
            VLDTrackpadSettings::allowedThresholdCount(working->magnifyThresholdTrackpad()));
        shown.gestures = working->gesturesOnTrackpad();
        shown.othersEnabled = shown.gestures;
        shown.rotate = working->rotateOnTrackpad();
        shown.zoom = working->zoomOnTrackpad();
        shown.expand = working->expandOnTrackpad();
        shown.rotateSpeed = working->rotateSpeedTrackpad();
        shown.zoomSpeed = working->zoomSpeedTrackpad();
        shown.expandSpeed = working->expandSpeedTrackpad();
        shown.rotateThreshold = working->rotateThresholdTrackpad();
        shown.magnifyThreshold = working->magnifyThresholdTrackpad();
    }
    state = shown;
}

void VLDTrackpadSettingsCtrlr::runTrackpadSettings() {
    // A copy, so that edits leave the application's own settings object alone until Apply.
    working = VLDAppDelegate::getTrackpadSettings()->copy();
    syncTrackpadSettingsSheet();
    beginSheet(sheetHooks.get());
}

// As in the other trackpad actions, the sync runs even without a working copy and then shows the
// defaults.
void VLDTrackpadSettingsCtrlr::acceptGesturesAction(bool on) {
    if (working)
        working->setGesturesOnTrackpad(on);
    syncTrackpadSettingsSheet();
}

void VLDTrackpadSettingsCtrlr::rotateGesturesAction(bool on) {
    if (working)
        working->setRotateOnTrackpad(on);
    syncTrackpadSettingsSheet();
}

void VLDTrackpadSettingsCtrlr::zoomGesturesAction(bool on) {
    if (working)
        working->setZoomOnTrackpad(on);
    syncTrackpadSettingsSheet();
}

void VLDTrackpadSettingsCtrlr::expandGesturesAction(bool on) {
    if (working)
        working->setExpandOnTrackpad(on);
    syncTrackpadSettingsSheet();
}

void VLDTrackpadSettingsCtrlr::rSpeedGesturesAction(double speed) {
    if (working)
        working->setRotateSpeedTrackpad(allowedSpeed(speed));
    syncTrackpadSettingsSheet();
}

void VLDTrackpadSettingsCtrlr::zSpeedAction(double speed) {
    if (working)
        working->setZoomSpeedTrackpad(allowedSpeed(speed));
    syncTrackpadSettingsSheet();
}

void VLDTrackpadSettingsCtrlr::eSpeedction(double speed) {
    if (working)
        working->setExpandSpeedTrackpad(allowedSpeed(speed));
    syncTrackpadSettingsSheet();
}

void VLDTrackpadSettingsCtrlr::rThresholdGesturesAction(std::int64_t entry) {
    if (working)
        working->setRotateThresholdTrackpad(countFromEntry(entry));
    syncTrackpadSettingsSheet();
}

void VLDTrackpadSettingsCtrlr::magnifyThresholdction(std::int64_t entry) {
    if (working)
        working->setMagnifyThresholdTrackpad(countFromEntry(entry));
    syncTrackpadSettingsSheet();
}

void VLDTrackpadSettingsCtrlr::cancelTrapadSettings() {
    // The edited copy is not handed on; it stays here until the next runTrackpadSettings replaces
    // it.
    endSheet(sheetHooks.get());
}

// Only the typed fields are passed in, because the switches have already reached the working copy
// through their actions. The magnify entry comes before the rotate entry; both have the same type,
// so a swapped call would still compile.
void VLDTrackpadSettingsCtrlr::applyTrapadSettings(double rotateSpeed, double zoomSpeed, double expandSpeed,
                                                   std::int64_t magnifyEntry, std::int64_t rotateEntry) {
    if (working) {
        working->setRotateSpeedTrackpad(allowedSpeed(rotateSpeed));
        working->setZoomSpeedTrackpad(allowedSpeed(zoomSpeed));
        working->setExpandSpeedTrackpad(allowedSpeed(expandSpeed));
        working->setMagnifyThresholdTrackpad(countFromEntry(magnifyEntry));
        working->setRotateThresholdTrackpad(countFromEntry(rotateEntry));
        // The application receives this very object, not a copy of it. Releasing it below keeps
        // later actions of this sheet from altering settings already in use.
        VLDAppDelegate::setTrackpadSettings(working);
        VLDAppDelegate::recordAppState(working->propertyListRepresentation(), kTrackpadSettingsStateKey);
        working = nullptr;
    }
    endSheet(sheetHooks.get());
}
