/*
 * Stores and restores the cursor settings through one table of fields, and translates pointer
 * shapes and read-out places between codes and names. The two code tables serve both jobs: the
 * stored fields use them, and so do the static name functions. Factory settings are had by writing
 * out a newly made object, so the constructor and the member initialisers are their only source.
 * Writing and reading share the field table, so a setting added there is covered in both
 * directions.
 */
#include "preferences/VLDCursorSettings.h"

#include "foundation/StoredFieldForms.h"
#include "foundation/VLDCodeNameTable.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::PlistValue;
using platform::Ref;

namespace {

// The keys are the stored form: after renaming one, a value saved under the former key is no
// longer read and the setting keeps what it holds.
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

// The first entry doubles as the name given for an unknown code, so the default arrow must stay at
// the head.
constexpr VLDCodeName kCursorNames[] = {
    {kExtendedCursorDefaultArrow, "Default Arrow"},
    {kExtendedCursorReticle, "Reticle"},
    {kExtendedCursorCircle, "Circle"},
    {kExtendedCursorSquare, "Square"},
    {kExtendedCursorCross, "Cross"},
};
constexpr VLDCodeNameTable kCursorTable(kCursorNames, kExtendedCursorDefaultArrow);

// The corners run clockwise from the top left as codes 1 to 4; the edge entry stays first because
// it is the fallback.
constexpr VLDCodeName kPositionNames[] = {
    {kReadOutAlongEdge, "Along Edge"},   {kReadOutTopLeft, "Top Left"},
    {kReadOutTopRight, "Top Right"},     {kReadOutBottomRight, "Bottom Right"},
    {kReadOutBottomLeft, "Bottom Left"},
};
constexpr VLDCodeNameTable kPositionTable(kPositionNames, kReadOutAlongEdge);

// A code outside the table is named by the table's first entry, unlocalised.
std::string nameOrFirst(const VLDCodeNameTable& table, const VLDCodeName (&names)[5], std::int32_t code,
                        bool localize) {
    // The array parameter fixes the length at five, so a list with another number of entries does
    // not compile here. Shape 9 has no name in the table and gives "Default Arrow".
    return table.name(code, localize).value_or(std::string(names[0].name));
}

} // namespace

// Only the colours are set here; the other defaults are member initialisers. Components run from 0
// to 1, so 211.0 / 255 is about 0.83; with whole numbers on both sides the division would give 0.
VLDCursorSettings::VLDCursorSettings()
    : primaryColor(Color::calibratedRGB(1, 0, 0)), secondaryColor(Color::calibratedRGB(0, 0, 1)),
      underlayColor(Color::calibratedRGB(1, 1, 1)), textColor(Color::calibratedRGB(0.15, 0.15, 0.15)),
      backgroundColor(Color::calibratedRGB(211.0 / 255, 215.0 / 255, 211.0 / 255)) {}

std::span<const VLDStoredField<VLDCursorSettings>> VLDCursorSettings::storedFields() {
    using V = VLDCursorSettings;
    using Field = VLDStoredField<V>;
    // Constexpr so that the table below, itself a constant, can call it. A stored width of 7 is
    // read as 5, one of 0.02 as 0.1.
    static constexpr auto width = [](std::string_view key, double V::*member) {
        return Field::real(key, member).inRange(kMinWidthFactor, kMaxWidthFactor, VLDOutOfRange::clamped);
    };
    // The settings sheet's readers know only the colour dictionary.
    static constexpr Field fields[] = {
        Field::code<&V::position>(kReadOutPositionKey, kPositionTable),
        Field::code<&V::cursorShape>(kExtendedCursorKey, kCursorTable),
        vld_stored::dictionaryColor<V, &V::primaryColor>(kPrimaryColorKey),
        Field::flag(kPrimaryDashedKey, &V::primaryIsDashed),
        width(kPrimaryWidthKey, &V::primaryWidthFactor),
        vld_stored::dictionaryColor<V, &V::secondaryColor>(kSecondaryColorKey),
        Field::flag(kSecondaryDashedKey, &V::secondaryIsDashed),
        width(kSecondaryWidthKey, &V::secondaryWidthFactor),
        Field::flag(kReadOutsKey, &V::showsReadOuts),
        Field::flag(kReadOutsOnlyWithRulerKey, &V::readOutsNeedRuler),
        Field::flag(kDrawContrastKey, &V::drawsContrast),
        vld_stored::dictionaryColor<V, &V::underlayColor>(kContrastColorKey),
        vld_stored::dictionaryColor<V, &V::textColor>(kReadOutTextColorKey),
        vld_stored::dictionaryColor<V, &V::backgroundColor>(kReadOutBackgroundColorKey),
    };
    return fields;
}

PlistValue VLDCursorSettings::propertyListRepresentation() const {
    platform::PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDCursorSettings::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}

PlistValue VLDCursorSettings::factoryCursorSettingsProperties() {
    return platform::make<VLDCursorSettings>()->propertyListRepresentation();
}

bool VLDCursorSettings::userModifiedCursorSettingsProperties(const PlistValue& properties) {
    // A marker stored as "NO" counts too; only a missing or null one means unmodified.
    return !properties[kUseCursorSettingsKey].isNull();
}

std::string VLDCursorSettings::nameFromExtendedCursorCursor(std::int32_t shape, bool localize) {
    return nameOrFirst(kCursorTable, kCursorNames, shape, localize);
}

std::int32_t VLDCursorSettings::extendedCursorCursorFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kCursorTable.fromString(name, localize));
}

const std::vector<std::string>& VLDCursorSettings::allExtendedCursorCursorNames() {
    // Built at the first call and kept, so the reference stays valid and the names keep the
    // localisation they had then.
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
