/*
 * Builds the application-wide settings record and translates its integer codes to names and back.
 * The constructor takes its settings objects from makeObject, which asks the maker installed for
 * the kind and otherwise falls back to builtSettingsObject. The objectMakers array links that path
 * to installAppSettingsObjectHooks, so makers have to be installed before a record is built. Name
 * lookups use constant tables here or pass to VLDArcReport and the drawer-edge functions.
 */
#include "app/VLDAppSettings.h"
#include "app/AppSettingsObjectHooks.h"
#include "app/VLDDefaultTextStyle.h"
#include "app/VLDNumeratePanel.h"

#include "document/VLDDisplayDetails.h"
#include "document/VLDWindowConfiguration.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDTimeFormat.h"
#include "model/VLDGraphicRef.h"
#include "preferences/VLDArcReport.h"

#include "platform/HookSlot.h"

#include <fmt/format.h>

#include <array>

using platform::Ref;

namespace {

using AppSettings = VLDAppSettings;

// textStyle is the last enumerator, value 2, which gives 3 slots. A kind added after it must take
// its place here, or indexing objectMakers with that kind would run past the array.
constexpr std::size_t kSettingsObjectKinds =
    static_cast<std::size_t>(VLDAppSettingsObjectKind::textStyle) + 1;

std::array<HookSlot<AppSettingsObjectHooks>, kSettingsObjectKinds> objectMakers;

// The numbering settings and the default text style are the application's own; the other subsystems
// install theirs.
Ref<VLDAppSettingsObject> builtSettingsObject(VLDAppSettingsObjectKind kind) {
    switch (kind) {
    case VLDAppSettingsObjectKind::numerate:
        return platform::make<VLDAppNumerateSettings>();
    case VLDAppSettingsObjectKind::textStyle:
        return platform::make<VLDDefaultTextStyle>();
    case VLDAppSettingsObjectKind::exportParameters:
        break;
    }
    return nullptr;
}

constexpr std::string_view kReverseCompatibleUnknown = "?V?";
constexpr VLDCodeName kReverseCompatibleNames[] = {
    {AppSettings::kReverseCompatible2001, "2001 v0"},
    {AppSettings::kReverseCompatibleMobileFriendly, "Mobile Friendly"},
};
// Only the second name is compared: any other text reads as the first code.
constexpr VLDCodeNameTable kReverseCompatibleTable(kReverseCompatibleNames,
                                                   AppSettings::kReverseCompatible2001);
constexpr VLDCodeNameTable
    kReverseCompatibleReading(std::span<const VLDCodeName>(kReverseCompatibleNames).subspan(1),
                              AppSettings::kReverseCompatible2001);

constexpr VLDCodeName kLineReportNames[] = {{0, "Polar"}, {1, "Center"}, {2, "Delta"}};
constexpr VLDCodeNameTable kLineReportTable(kLineReportNames, AppSettings::kLineReportPolar);

constexpr std::string_view kPixelsPerInch = "Pixels Per Inch";
struct PixelSize {
    std::int32_t code;
    int pixels;
};
constexpr PixelSize kPixelSizes[] = {{AppSettings::kSVGPixelSize72, 72}, {AppSettings::kSVGPixelSize90, 90}};

constexpr VLDCodeName kCircleAndSquareNames[] = {
    {AppSettings::kBoxCreate, "Box Create"},
    {AppSettings::kCenterOutCreate, "Center Out Create"},
};
// A name outside the table reads as 0, a code with no name.
constexpr VLDCodeNameTable kCircleAndSquareTable(kCircleAndSquareNames, 0);

// In the order names are compared, which is not the order of the codes.
constexpr VLDCodeName kDistributeOrderNames[] = {
    {AppSettings::kDistributeNearest, "Nearest"},     {AppSettings::kDistributeUpDown, "UpDown"},
    {AppSettings::kDistributeDownUp, "DownUp"},       {AppSettings::kDistributeLeftRight, "LeftRight"},
    {AppSettings::kDistributeRightLeft, "RightLeft"},
};
constexpr VLDCodeNameTable kDistributeOrderTable(kDistributeOrderNames, AppSettings::kDistributeNearest);

// "None" is looked up localised, the rest never.
constexpr std::string_view kOrientNoneName = "None";
// kOrientNone has no row, so looking up its name misses and nameFromDistributeAlongOrient supplies
// the localised "None" instead.
constexpr VLDCodeName kDistributeOrientNames[] = {
    {AppSettings::kOrientParallel, "Parallel"},
    {AppSettings::kOrientAntiParallel, "AntiParallel"},
    {AppSettings::kOrientPerpendicularCCW, "PerpendicularCCW"},
    {AppSettings::kOrientPerpendicularCW, "PerpendicularCW"},
};
constexpr VLDCodeNameTable kDistributeOrientTable(kDistributeOrientNames, AppSettings::kOrientNone);

// Compared right first, then left; anything else is the automatic edge.
std::int32_t settingCode(std::int64_t code) {
    return static_cast<std::int32_t>(code);
}

// Names are both made and compared through this function, so a text reads back to its code when
// the same localize flag is used.
std::string pixelSizeName(int pixels, bool localize) {
    const std::string words = localize ? localizedAppString(kPixelsPerInch) : std::string(kPixelsPerInch);
    return fmt::format("{} {}", pixels, words);
}

} // namespace

// The makers installed at this moment decide what the record holds. With none for
// exportParameters, vldExport starts as null, and installing a maker afterwards does not fill it
// in.
VLDAppSettings::VLDAppSettings()
    : vldExport(makeObject(VLDAppSettingsObjectKind::exportParameters)),
      vldNumerate(makeObject(VLDAppSettingsObjectKind::numerate)),
      vldDisplayDetails(platform::make<VLDDisplayDetails>()),
      defaultTextStyle(makeObject(VLDAppSettingsObjectKind::textStyle)),
      vldTimeFormat(platform::make<VLDTimeFormat>()) {}

// Defaulted here because the header only forward-declares types such as VLDDisplayDetails and
// VLDTimeFormat. Declaring the move operations also leaves the record without copy operations, so
// it can be moved but not copied.
VLDAppSettings::~VLDAppSettings() = default;
VLDAppSettings::VLDAppSettings(VLDAppSettings&&) noexcept = default;
VLDAppSettings& VLDAppSettings::operator=(VLDAppSettings&&) noexcept = default;

// In the alternate mode any non-zero value becomes 0, so a stored 2 also gives 0. The stored mode
// is left alone and applies again once alternateDragSelect is cleared.
std::int32_t VLDAppSettings::returnDragSelect() const {
    if (alternateDragSelect)
        return dragSelect == 0 ? 1 : 0;
    return dragSelect;
}

std::string VLDAppSettings::textTableSeparatorString() const {
    switch (textTableSeparator) {
    case kSeparatorComma:
        return ",";
    case kSeparatorTab:
        return "\t";
    case kSeparatorSpace:
        return " ";
    default:
        break;
    }
    // Single bits have returned by now. 5 (comma and space) gives a comma then a space; 6 (tab and
    // space) gives a tab then a space, and so does 7, because the tab is preferred to the comma.
    // Without the space bit, 3 and also 0 give a comma then a tab.
    if (textTableSeparator & kSeparatorSpace)
        return (textTableSeparator & kSeparatorTab) ? "\t " : ", ";
    return ",\t";
}

void installAppSettingsObjectHooks(VLDAppSettingsObjectKind kind, AppSettingsObjectHooks* hooks) {
    // Only later makeObject calls see these hooks; objects a record already holds stay as they
    // are.
    objectMakers[static_cast<std::size_t>(kind)].install(hooks);
}

// An installed maker takes precedence even for numerate and textStyle, which have built-in
// objects. Its answer is passed on unchanged, so a null from it is not replaced by the built-in
// object.
Ref<VLDAppSettingsObject> VLDAppSettings::makeObject(VLDAppSettingsObjectKind kind) {
    AppSettingsObjectHooks* hooks = objectMakers[static_cast<std::size_t>(kind)].installed();
    return hooks ? hooks->makeSettingsObject() : builtSettingsObject(kind);
}

// An unknown code gives "?V?" whether or not localize is set. Reading that text back gives
// kReverseCompatible2001, so the unknown code does not survive the round trip.
std::string VLDAppSettings::nameFromReverseCompatible(std::int32_t code, bool localize) {
    return kReverseCompatibleTable.name(code, localize).value_or(std::string(kReverseCompatibleUnknown));
}

std::int32_t VLDAppSettings::reverseCompatibleFromName(std::string_view name, bool localize) {
    return settingCode(kReverseCompatibleReading.fromString(name, localize));
}

std::vector<std::string> VLDAppSettings::reverseCompatibleNames() {
    return kReverseCompatibleTable.localizedNames();
}

std::optional<std::string> VLDAppSettings::nameFromArcReport(std::int32_t code, bool localize) {
    return VLDArcReport::name(code, localize);
}

std::int32_t VLDAppSettings::arcReportFromName(std::string_view name, bool localize) {
    return VLDArcReport::fromName(name, localize);
}

std::vector<std::string> VLDAppSettings::arcReportNames() {
    return VLDArcReport::names();
}

std::optional<std::string> VLDAppSettings::nameFromLineReport(std::int32_t code, bool localize) {
    return kLineReportTable.name(code, localize);
}

std::int32_t VLDAppSettings::lineReportFromName(std::string_view name, bool localize) {
    return settingCode(kLineReportTable.fromString(name, localize));
}

std::vector<std::string> VLDAppSettings::lineReportNames() {
    return kLineReportTable.localizedNames();
}

std::string VLDAppSettings::nameFromSVGPixelSize(std::int32_t code, bool localize) {
    for (const PixelSize& size : kPixelSizes)
        if (size.code == code)
            return pixelSizeName(size.pixels, localize);
    // Reached for a code outside kPixelSizes, such as 5. The bare words equal no full name, so
    // svgPixelSizeFromName reads them back as kSVGPixelSize72.
    return localize ? localizedAppString(kPixelsPerInch) : std::string(kPixelsPerInch);
}

std::int32_t VLDAppSettings::svgPixelSizeFromName(std::string_view name, bool localize) {
    for (const PixelSize& size : kPixelSizes)
        if (pixelSizeName(size.pixels, localize) == name)
            return size.code;
    return kSVGPixelSize72;
}

std::vector<std::string> VLDAppSettings::allSVGPixelSizeNames() {
    std::vector<std::string> names;
    for (const PixelSize& size : kPixelSizes)
        names.push_back(pixelSizeName(size.pixels, true));
    return names;
}

std::optional<std::string> VLDAppSettings::nameFromCircleAndSquareCreate(std::int32_t code, bool localize) {
    return kCircleAndSquareTable.name(code, localize);
}

std::int32_t VLDAppSettings::circleAndSquareCreateFromName(std::string_view name, bool localize) {
    return settingCode(kCircleAndSquareTable.fromString(name, localize));
}

std::vector<std::string> VLDAppSettings::allNamesCircleAndSquareCreate() {
    return kCircleAndSquareTable.localizedNames();
}

std::string VLDAppSettings::nameFromDistributeAlongOrder(std::int32_t code) {
    // Row 0 is "Nearest", the name of the code the reading direction falls back to. With another
    // row in front, an unknown code would show that row's name.
    return kDistributeOrderTable.name(code, false).value_or(std::string(kDistributeOrderNames[0].name));
}

std::int32_t VLDAppSettings::distributeAlongOrderFromName(std::string_view name) {
    return settingCode(kDistributeOrderTable.fromString(name, false));
}

std::string VLDAppSettings::nameFromDistributeAlongOrient(std::int32_t code) {
    return kDistributeOrientTable.name(code, false).value_or(localizedAppString(kOrientNoneName));
}

std::int32_t VLDAppSettings::distributeAlongOrientFromName(std::string_view name) {
    // Tested apart because the table has no "None" row. Where the localised word differs, plain
    // "None" misses here and in the table, yet still gives kOrientNone through the fallback.
    if (name == localizedAppString(kOrientNoneName))
        return kOrientNone;
    return settingCode(kDistributeOrientTable.fromString(name, false));
}

std::string VLDAppSettings::nameWithDrawerEdgePreference(std::int32_t code, bool localize) {
    // The leading :: picks the namespace-scope function; without it the name would find this
    // member and the call would recurse without end.
    return ::nameWithDrawerEdgePreference(code, localize);
}

std::int32_t VLDAppSettings::drawerEdgePreferenceWithName(std::string_view name, bool localize) {
    return ::drawerEdgePreferenceWithName(name, localize);
}
