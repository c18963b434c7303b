/*
 * Keeps the size, colour depth and palette name of a Windows image consistent and stores them in a
 * property list. make gives a new image its best-colours name; setColorDepthWIS changes the depth
 * alone, so syncColorList has to follow it. Before an export, validateImageSpecWithDocument
 * replaces a palette name that cannot be used. Saving and loading walk the same table from
 * storedFields, and loading neither syncs nor validates.
 */
#include "exchange/export/VLDWinImageSpec.h"

#include "attributes/VLDColorList.h"
#include "attributes/VLDColorListExt.h"
#include "exchange/export/ExportSettingsPlists.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDLocalization.h"

#include "platform/ColorList.h"

#include <limits>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr VLDCodeName kDepthNames[] = {
    {VLDWinImageSpec::kColorDepthBlackWhite, "Black & White"},
    {VLDWinImageSpec::kColorDepth16Colors, "16 Colors"},
    {VLDWinImageSpec::kColorDepth256Colors, "256 Colors"},
    {VLDWinImageSpec::kColorDepth16Million, "16.7 Million"},
    {VLDWinImageSpec::kColorDepthXPAlpha, "XP Millions With Alpha"},
};
constexpr VLDCodeNameTable kDepthTable(kDepthNames, VLDWinImageSpec::kColorDepth256Colors);

// The names of the best-colour tables of the export settings, which palettes of 256 and 16 colours
// start from.
constexpr std::string_view k256BestName = "256 Best";
// Both names are keys for localizedAppString: specs hold the localised text, so a comparison has
// to localise the key first.
constexpr std::string_view k16BestName = "16 Best";

// A user list names a palette only when it has more than one colour.
constexpr std::size_t kMinimumPaletteColors = 2;

// Sizes are stored as whole numbers; a stored size outside 1 … maximum is refused.
void readSide(std::uint64_t maximum, const PlistValue& list, std::string_view key, std::uint64_t* side) {
    // Only text is accepted, the form writeSide produces; a number stored as such leaves the side
    // unchanged.
    const PlistValue& stored = list[key];
    if (!stored.isString())
        return;
    const std::int64_t value = platform::stringIntegerValue(stored.stringValue());
    // The test for 1 comes before the cast, which would turn a negative value into a huge unsigned
    // one. With a maximum of 256, a stored "300" keeps the earlier side.
    if (value >= 1 && static_cast<std::uint64_t>(value) <= maximum)
        *side = static_cast<std::uint64_t>(value);
}

void writeSide(PlistDictionary& list, std::string_view key, std::uint64_t side) {
    list.set(std::string(key), PlistValue::string(std::to_string(side)));
}

} // namespace

Ref<VLDWinImageSpec> VLDWinImageSpec::make() {
    Ref<VLDWinImageSpec> made = platform::make<VLDWinImageSpec>();
    // The constructor leaves the palette name empty, so it is filled in here to suit the default
    // depth.
    made->syncColorList();
    return made;
}

Ref<VLDWinImageSpec> VLDWinImageSpec::copy() const {
    Ref<VLDWinImageSpec> made = platform::make<VLDWinImageSpec>();
    // No syncColorList here: it would overwrite a user list's name with the best-colours name.
    copyImageFieldsTo(*made);
    return made;
}

// A field added to the class has to be added here too, or copies keep its default. Taking the
// target as a parameter lets a subclass fill an object of its own type.
void VLDWinImageSpec::copyImageFieldsTo(VLDWinImageSpec& made) const {
    copyAttributeUsedFlag(made, *this);
    made.colorListName = colorListName;
    made.width = width;
    made.height = height;
    made.colorDepth = colorDepth;
}

// Replaces a user list's name as well, so going from 256 colours to 24 bits and back ends with the
// best-colours name.
void VLDWinImageSpec::syncColorList() {
    if (colorDepth == kColorDepth256Colors)
        colorListName = localizedAppString(k256BestName);
    else if (colorDepth == kColorDepth16Colors)
        colorListName = localizedAppString(k16BestName);
}

void VLDWinImageSpec::validateImageSpecWithDocument(const VLDDocument&) {
    // Black and white has no palette list either, so its name is left alone like those of the
    // deeper images.
    if (colorDepth != kColorDepth256Colors && colorDepth != kColorDepth16Colors)
        return;
    const bool full = colorDepth == kColorDepth256Colors;
    const std::string_view fixedList =
        full ? VLDColorList::kWebSafeListName : VLDColorList::kWindows16ListName;
    if (colorListName) {
        // Built-in names are settled before the user lists are searched, so a user list of the
        // same name is not looked up.
        if (*colorListName == localizedAppString(full ? k256BestName : k16BestName) ||
            *colorListName == fixedList)
            return;
        // Only a lower limit applies: a user list of 40 colours passes for 16 colours, while one
        // with a single colour gives way to the fixed list.
        if (const Ref<platform::ColorList> list = userColorListNamed(*colorListName);
            list && list->count() >= kMinimumPaletteColors)
            return;
    }
    colorListName = std::string(fixedList);
}

std::optional<std::string> VLDWinImageSpec::nameFromColorDepthWIS(std::int32_t code, bool localize) {
    return kDepthTable.name(code, localize);
}

std::int32_t VLDWinImageSpec::colorDepthWISFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kDepthTable.fromString(name, localize));
}

std::vector<std::string> VLDWinImageSpec::colorDepthWISNames() {
    return kDepthTable.localizedNames();
}

int VLDWinImageSpec::bitsPerPixelForColorDepth(std::int32_t code) {
    switch (code) {
    case kColorDepthBlackWhite:
        return 1;
    case kColorDepth16Colors:
        return 4;
    case kColorDepth256Colors:
        return 8;
    case kColorDepth16Million:
        return 24;
    case kColorDepthXPAlpha:
        return 32;
    default:
        // Callers have to handle 0 themselves; as a pixel size it would give rows of 0 bytes.
        return 0;
    }
}

// Virtual because the reading functions below ask the spec itself: one table then holds an icon
// image to 256 and a plain image to 2147483647.
std::uint64_t VLDWinImageSpec::maximumSideWIS() const {
    return static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
}

std::span<const VLDStoredField<VLDWinImageSpec>> VLDWinImageSpec::storedFields() {
    using Field = VLDStoredField<VLDWinImageSpec>;
    // Static, so the returned span stays valid after the call. The key texts are the stored
    // format; changing one leaves values saved under the old key unread.
    static constexpr Field fields[] = {
        Field::custom(
            "WidthWIS",
            [](const VLDWinImageSpec& spec, PlistDictionary& list, std::string_view key) {
                writeSide(list, key, spec.width);
            },
            [](VLDWinImageSpec& spec, const PlistValue& list, std::string_view key) {
                readSide(spec.maximumSideWIS(), list, key, &spec.width);
            }),
        Field::custom(
            "HeightWIS",
            [](const VLDWinImageSpec& spec, PlistDictionary& list, std::string_view key) {
                writeSide(list, key, spec.height);
            },
            [](VLDWinImageSpec& spec, const PlistValue& list, std::string_view key) {
                readSide(spec.maximumSideWIS(), list, key, &spec.height);
            }),
        Field::code<&VLDWinImageSpec::colorDepth>("ColorDepthWIS", kDepthTable),
        Field::optionalText<&VLDWinImageSpec::colorListName>("ColorListNameWIS"),
    };
    return fields;
}

// Not virtual: called through a VLDWinImageSpec reference, it writes the four entries above even
// for an icon image.
PlistDictionary VLDWinImageSpec::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return list;
}

void VLDWinImageSpec::loadPropertyListRepresentation(const PlistValue& list) {
    // The palette name is taken as stored and may not suit the depth until
    // validateImageSpecWithDocument has run.
    readStoredFields(storedFields(), exportSettingsEntries(list), *this);
}
