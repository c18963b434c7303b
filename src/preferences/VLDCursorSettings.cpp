#include "preferences/VLDCursorSettings.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDColorPlists.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kReadOutPositionKey = "ReadOutPosition";
constexpr std::string_view kExtendedCursorKey = "ExtendedCursorCursor";
constexpr std::string_view kPrimaryColorKey = "PrimaryExtendedCursorColor";
constexpr std::string_view kPrimaryDashedKey = "PrimaryDashed";
constexpr std::string_view kPrimaryWidthKey = "PrimaryWidth";
constexpr std::string_view kSecondaryColorKey = "SecondaryExtendedCursorColor";
constexpr std::string_view kSecondaryDashedKey = "SecondaryDashed";
constexpr std::string_view kSecondaryWidthKey = "SecondaryWidth";
constexpr std::string_view kReadOutsKey = "ReadOuts";
constexpr std::string_view kReadOutsOnlyWithRulerKey = "ReadOutsOnlyWithRuler";
constexpr std::string_view kDrawContrastKey = "DrawContrast";
constexpr std::string_view kContrastColorKey = "ContrastColor";
constexpr std::string_view kReadOutTextColorKey = "ReadOutTextColor";
constexpr std::string_view kReadOutBackgroundColorKey = "ReadOutBackgroundColor";

constexpr VLDCodeName kCursorNames[] = {
    {kExtendedCursorDefaultArrow, "Default Arrow"},
    {kExtendedCursorReticle, "Reticle"},
    {kExtendedCursorCircle, "Circle"},
    {kExtendedCursorSquare, "Square"},
    {kExtendedCursorCross, "Cross"},
};
constexpr VLDCodeNameTable kCursorTable(kCursorNames, kExtendedCursorDefaultArrow);

constexpr VLDCodeName kPositionNames[] = {
    {kReadOutAlongEdge, "Along Edge"},   {kReadOutTopLeft, "Top Left"},
    {kReadOutTopRight, "Top Right"},     {kReadOutBottomRight, "Bottom Right"},
    {kReadOutBottomLeft, "Bottom Left"},
};
constexpr VLDCodeNameTable kPositionTable(kPositionNames, kReadOutAlongEdge);

// A code outside the table is named by the table's first entry, unlocalised.
std::string nameOrFirst(const VLDCodeNameTable& table, const VLDCodeName (&names)[5], std::int32_t code,
                        bool localize) {
    return table.name(code, localize).value_or(std::string(names[0].name));
}

void setColor(PlistValue& list, std::string_view key, const Color* color) {
    if (PlistValue value = colorToPropertyList(color); !value.isNull())
        list.set(std::string(key), std::move(value));
}

void readWidth(const PlistValue& list, std::string_view key, double* factor) {
    double stored = NAN;
    readReal(list, key, &stored);
    if (!std::isnan(stored))
        *factor = std::clamp(stored, VLDCursorSettings::kMinWidthFactor, VLDCursorSettings::kMaxWidthFactor);
}

} // namespace

VLDCursorSettings::VLDCursorSettings()
    : primaryColor(Color::calibratedRGB(1, 0, 0)), secondaryColor(Color::calibratedRGB(0, 0, 1)),
      underlayColor(Color::calibratedRGB(1, 1, 1)), textColor(Color::calibratedRGB(0.15, 0.15, 0.15)),
      backgroundColor(Color::calibratedRGB(211.0 / 255, 215.0 / 255, 211.0 / 255)) {}

PlistValue VLDCursorSettings::propertyListRepresentation() const {
    PlistValue list = PlistValue::dictionary();
    list.set(platform::PlistKey::constant(kReadOutPositionKey),
             PlistValue::string(nameFromReadOutPosition(position, false)));
    list.set(platform::PlistKey::constant(kExtendedCursorKey),
             PlistValue::string(nameFromExtendedCursorCursor(cursorShape, false)));
    setColor(list, kPrimaryColorKey, primaryColor.get());
    list.set(platform::PlistKey::constant(kPrimaryDashedKey), yesNoPropertyValue(primaryIsDashed));
    list.set(platform::PlistKey::constant(kPrimaryWidthKey), realPropertyValue(primaryWidthFactor));
    setColor(list, kSecondaryColorKey, secondaryColor.get());
    list.set(platform::PlistKey::constant(kSecondaryDashedKey), yesNoPropertyValue(secondaryIsDashed));
    list.set(platform::PlistKey::constant(kSecondaryWidthKey), realPropertyValue(secondaryWidthFactor));
    list.set(platform::PlistKey::constant(kReadOutsKey), yesNoPropertyValue(showsReadOuts));
    list.set(platform::PlistKey::constant(kReadOutsOnlyWithRulerKey), yesNoPropertyValue(readOutsNeedRuler));
    list.set(platform::PlistKey::constant(kDrawContrastKey), yesNoPropertyValue(drawsContrast));
    setColor(list, kContrastColorKey, underlayColor.get());
    setColor(list, kReadOutTextColorKey, textColor.get());
    setColor(list, kReadOutBackgroundColorKey, backgroundColor.get());
    return list;
}

void VLDCursorSettings::loadPropertyListRepresentation(const PlistValue& list) {
    if (const PlistValue stored = list[kReadOutPositionKey]; !stored.isNull())
        position = readOutPositionFromName(stored.stringValue(), false);
    if (const PlistValue stored = list[kExtendedCursorKey]; !stored.isNull())
        cursorShape = extendedCursorCursorFromName(stored.stringValue(), false);
    readColorInto(list, kPrimaryColorKey, &primaryColor);
    readYesNo(list, kPrimaryDashedKey, &primaryIsDashed);
    readWidth(list, kPrimaryWidthKey, &primaryWidthFactor);
    readColorInto(list, kSecondaryColorKey, &secondaryColor);
    readYesNo(list, kSecondaryDashedKey, &secondaryIsDashed);
    readWidth(list, kSecondaryWidthKey, &secondaryWidthFactor);
    readYesNo(list, kReadOutsKey, &showsReadOuts);
    readYesNo(list, kReadOutsOnlyWithRulerKey, &readOutsNeedRuler);
    readYesNo(list, kDrawContrastKey, &drawsContrast);
    readColorInto(list, kContrastColorKey, &underlayColor);
    readColorInto(list, kReadOutTextColorKey, &textColor);
    readColorInto(list, kReadOutBackgroundColorKey, &backgroundColor);
}

PlistValue VLDCursorSettings::factoryCursorSettingsProperties() {
    return platform::make<VLDCursorSettings>()->propertyListRepresentation();
}

bool VLDCursorSettings::userModifiedCursorSettingsProperties(const PlistValue& properties) {
    return !properties[kUseCursorSettingsKey].isNull();
}

std::string VLDCursorSettings::nameFromExtendedCursorCursor(std::int32_t shape, bool localize) {
    return nameOrFirst(kCursorTable, kCursorNames, shape, localize);
}

std::int32_t VLDCursorSettings::extendedCursorCursorFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kCursorTable.fromString(name, localize));
}

const std::vector<std::string>& VLDCursorSettings::allExtendedCursorCursorNames() {
    static const std::vector<std::string> names = kCursorTable.localizedNames();
    return names;
}

std::string VLDCursorSettings::nameFromReadOutPosition(std::int32_t readOutPosition, bool localize) {
    return nameOrFirst(kPositionTable, kPositionNames, readOutPosition, localize);
}

std::int32_t VLDCursorSettings::readOutPositionFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kPositionTable.fromString(name, localize));
}

const std::vector<std::string>& VLDCursorSettings::allReadOutPositionNames() {
    static const std::vector<std::string> names = kPositionTable.localizedNames();
    return names;
}
