/*
 * Keeps a pattern's values in one Fields record and converts that record to and from a property
 * list. A single table of stored fields drives reading, writing and comparing, so a change to what
 * is stored belongs there. Whether a list also carries the archived tile depends on the
 * stored-form setting when it is built, which is why kept lists are checked against that setting.
 * Operations that alter the tile copy the values into a mutable twin, change the twin and freeze
 * it into a new immutable pattern, leaving the receiver untouched.
 */
#include "attributes/VLDPattern.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDImageEdits.h"
#include "attributes/VLDImageExt.h"
#include "attributes/VLDImageTiles.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDStoredFields.h"

#include "platform/ArchiveStream.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

using platform::BitmapImageRep;
using platform::Color;
using platform::Image;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// These strings are the stored format: renaming one would make lists already written lose that
// value when read. The colour list and colour name keys sit inside the dictionary under
// "PatternDisplay", not at the top level.
constexpr std::string_view kPNGImageKey = "PNG_ImagePattern";
constexpr std::string_view kArchivedImageKey = "ImagePattern";
constexpr std::string_view kFillKey = "PatternFill";
constexpr std::string_view kOverlayKey = "PatternOverlay";
constexpr std::string_view kXPhaseKey = "XPhaseStart";
constexpr std::string_view kYPhaseKey = "YPhaseStart";
constexpr std::string_view kDisplayKey = "PatternDisplay";
constexpr std::string_view kColorListKey = "PatternColorList";
constexpr std::string_view kColorNameKey = "PatternColorName";

constexpr VLDCodeName kAccessTargetNames[] = {{kPatternTargetLists, "Lists"},
                                              {kPatternTargetImageFiles, "Image Files"}};
constexpr VLDCodeNameTable kAccessTargetTable(kAccessTargetNames, kPatternTargetLists);

// The default tile: black diagonal lines on white, 8 pixels apart.
constexpr int kDefaultTileSide = 8;

Ref<Image> makeDefaultTile() {
    const Ref<BitmapImageRep> tile = BitmapImageRep::create(kDefaultTileSide, kDefaultTileSide, 8, 3, false,
                                                            false, platform::kCalibratedRGBColorSpace);
    for (int y = 0; y < kDefaultTileSide; ++y) {
        for (int x = 0; x < kDefaultTileSide; ++x) {
            // The pixel is black where x + y leaves 7 when divided by 8: x = 7 in row 0, x = 6 in
            // row 1, down to x = 0 in row 7. Each row has one black pixel, so the line runs on
            // unbroken into the neighbouring tiles.
            const unsigned level = (x + y) % kDefaultTileSide == kDefaultTileSide - 1 ? 0 : 255;
            const unsigned samples[3] = {level, level, level};
            tile->setPixel(samples, x, y);
        }
    }
    return Image::imageWithBitmapImageRep(tile);
}

// A stored phase: its 32-bit value; a negative one, which the editor never makes, reads as 0.
std::uint64_t readPhase(const PlistValue& list, std::string_view key) {
    const PlistValue stored = list[key];
    if (stored.isNull())
        return 0;
    // The clamp is done on the signed value, before the cast; otherwise a stored -4 would turn
    // into an enormous unsigned phase. Anything above 2147483647 is held at that number.
    const std::int64_t value =
        std::clamp<std::int64_t>(stored.integerValue(), 0, std::numeric_limits<std::int32_t>::max());
    return static_cast<std::uint64_t>(value);
}

// A phase of 0 is left out, which readPhase turns back into 0. Any other phase is written as
// decimal text, so 12 is stored as the string "12".
void writePhase(PlistDictionary& list, std::string_view key, std::uint64_t phase) {
    if (phase != 0)
        list.set(std::string(key), PlistValue::string(fmt::format("{}", static_cast<std::int64_t>(phase))));
}

// The tile of the "PNG_ImagePattern" key: PNG for a calibrated RGB bitmap with alpha, TIFF for the rest.
std::vector<unsigned char> tileData(const Image& image) {
    // An image with no bitmap gives an empty result, which the tile's writer takes as a sign to
    // leave the encoded key out.
    const Ref<BitmapImageRep> best = bestBitmapImageRep(image);
    if (!best)
        return {};
    if (best->hasAlpha() && best->colorSpaceName() == platform::kCalibratedRGBColorSpace)
        return best->representationUsingType(platform::BitmapFileType::png);
    return best->TIFFRepresentation();
}

// The tile under the archived key, read through our own archive stream; null for a blob it cannot read
// (another program's archive).
Ref<Image> archivedTile(const PlistValue& stored) {
    // asData gives no pointer for a value that is not data, so it must be tested before it is
    // dereferenced for the unarchiver.
    const platform::PlistData* data = stored.asData();
    Ref<platform::Object> object;
    if (!data || !platform::unarchiveObject(*data, &object, nullptr))
        return nullptr;
    return platform::refCast<Image>(object);
}

// Serves both the encoded tile of a stored list and the converted tile that mapToColorSpace
// receives. A value that is not data gives null.
Ref<Image> tileFromData(const PlistValue& stored) {
    const platform::PlistData* data = stored.asData();
    return data ? Image::imageWithData(data->data(), data->size()) : nullptr;
}

// A missing key and a value of another type both read as nothing, so callers need no check of
// their own.
std::optional<std::string> optionalString(const PlistValue& value) {
    if (!value.isString())
        return std::nullopt;
    return std::string(value.stringValue());
}

// A phase, written when not 0.
template <typename Fields, std::uint64_t Fields::*Member>
constexpr VLDStoredField<Fields> phaseField(std::string_view key) {
    // The member is a template argument rather than a captured value, so the lambdas capture
    // nothing and the row can stand in a constexpr table.
    return VLDStoredField<Fields>::custom(
        key,
        [](const Fields& f, PlistDictionary& list, std::string_view name) {
            writePhase(list, name, f.*Member);
        },
        [](Fields& f, const PlistValue& list, std::string_view name) { f.*Member = readPhase(list, name); },
        [](const Fields& a, const Fields& b) { return a.*Member == b.*Member; });
}

} // namespace

// VLDPattern

VLDPattern::VLDPattern() {
    // Every new pattern refers to the same image object, so a tile must be changed by putting
    // another image in its place; painting into this one would alter every pattern that still
    // holds it.
    fields.image = defaultPatternImage();
}

VLDPattern::~VLDPattern() = default;

const Ref<Image>& VLDPattern::defaultPatternImage() {
    static const Ref<Image> tile = makeDefaultTile();
    return tile;
}

const Ref<const VLDPattern>& VLDPattern::sharedDefaultDefault() {
    // Made from the factory values, not read back from their stored form as other values are: that form
    // encodes the tile, which a run that never stores the default (an open drawn to a PNG) need not pay for.
    static const Ref<const VLDPattern> shared = [] {
        const Ref<VLDPattern> made = platform::make<VLDPattern>();
        // The list is built later, perhaps under another setting, so the present one is noted here
        // for immutablePropertyList to go by.
        made->madeInForm = reverseCompatible();
        made->keepForProgramLife();
        return Ref<const VLDPattern>(made);
    }();
    return shared;
}

PlistValue VLDPattern::immutablePropertyList() const {
    // The list is built when first asked, in the form it would have been kept in had it been built when
    // the value was made: a list in the default form, or in any but the compact one, is kept whatever the
    // setting becomes, until the default form finds it lacking the archived tile.
    std::optional<ThreadWritingForm> form;
    // Example: made under the default form and first asked under the compact one, the list is
    // still built with the archived tile. If the setting is the default now, no override is
    // needed, and patterns without madeInForm follow the current setting. The override is held at
    // function scope so that it is still in force during the base call below.
    if (madeInForm && *madeInForm != kReverseCompatibleMobileFriendly &&
        reverseCompatible() != kReverseCompatibleDefault)
        form.emplace(*madeInForm);
    return VLDAttributeValue::immutablePropertyList();
}

std::span<const VLDStoredField<VLDPattern::Fields>> VLDPattern::storedFields() {
    using Field = VLDStoredField<Fields>;
    // Patterns that do not fill are the same whatever else they hold.
    static constexpr auto fills = [](const Fields& f) { return f.fill; };
    // One row per stored value, used by readPropertyList, propertyListRepresentation and
    // targetMatches alike. The fill flag is compared without a condition, so a pattern that is on
    // never matches one that is off; the rows marked with fills count only for patterns that are
    // on. The display row is given no comparison, so the colour list and name do not affect a
    // match.
    static constexpr Field fields[] = {
        // The tile, encoded, and in the full form also archived under a key of its own.
        Field::custom(
            kPNGImageKey,
            [](const Fields& f, PlistDictionary& list, std::string_view key) {
                if (!f.image) {
                    // A tile that could not be read is written as no data, which reads back as no tile
                    // again rather than as the default tile that a list without the key stands for.
                    list.set(std::string(key), PlistValue::data(platform::PlistData{}));
                    return;
                }
                std::vector<unsigned char> encoded = tileData(*f.image);
                // With no encoded bytes the key is left out, and only the archived copy of the
                // full form can then carry the image.
                if (!encoded.empty())
                    list.set(std::string(key), PlistValue::data(std::move(encoded)));
                platform::PlistData archived;
                // Only the default setting adds the archived copy. If archiving fails the key is
                // simply absent, and a reader goes on to the encoded tile.
                if (reverseCompatible() == kReverseCompatibleDefault &&
                    platform::archivedDataWithObject(f.image.get(), &archived, nullptr))
                    list.set(platform::PlistKey::constant(kArchivedImageKey),
                             PlistValue::data(std::move(archived)));
            },
            [](Fields& f, const PlistValue& list, std::string_view key) {
                // A row carries one key, so the archived one is looked up by name. Presence is
                // tested apart from readability: a key that is there but unreadable leaves no
                // tile, while the default tile is used only when both keys are absent.
                const PlistValue archived = list[kArchivedImageKey];
                const PlistValue encoded = list[key];
                if (!archived.isNull()) {
                    // An archive another program wrote cannot be read here; the encoded tile beside it
                    // stands in, so that its drawings keep their tiles.
                    f.image = archivedTile(archived);
                    if (!f.image && !encoded.isNull())
                        f.image = tileFromData(encoded);
                } else if (!encoded.isNull()) {
                    f.image = tileFromData(encoded);
                } else {
                    f.image = defaultPatternImage();
                }
            },
            [](const Fields& a, const Fields& b) {
                // Two patterns without a tile match here, one with and one without do not, and the
                // comparison below never dereferences a null image.
                if (!a.image || !b.image)
                    return !a.image && !b.image;
                // Pixels are compared rather than references, so a tile decoded from a stored list
                // can match the image it was encoded from.
                return imagesHaveEqualPixels(*a.image, *b.image);
            })
            .comparedWhen(fills),
        Field::flag(kFillKey, &Fields::fill),
        Field::flag(kOverlayKey, &Fields::overlay).comparedWhen(fills),
        phaseField<Fields, &Fields::xPhase>(kXPhaseKey).comparedWhen(fills),
        phaseField<Fields, &Fields::yPhase>(kYPhaseKey).comparedWhen(fills),
        Field::custom(
            kDisplayKey,
            [](const Fields& f, PlistDictionary& list, std::string_view key) {
                // The dictionary is written even when it holds neither name, so the display key is
                // present in each list written through this table.
                PlistDictionary display;
                if (f.colorList)
                    display.set(platform::PlistKey::constant(kColorListKey),
                                PlistValue::string(*f.colorList));
                if (f.colorName)
                    display.set(platform::PlistKey::constant(kColorNameKey),
                                PlistValue::string(*f.colorName));
                list.set(std::string(key), PlistValue::dictionary(std::move(display)));
            },
            [](Fields& f, const PlistValue& list, std::string_view key) {
                const PlistValue display = list[key];
                // Without a dictionary both names stay as they were. With one, both are replaced,
                // and a name it lacks becomes nothing.
                if (display.isDictionary()) {
                    f.colorList = optionalString(display[kColorListKey]);
                    f.colorName = optionalString(display[kColorNameKey]);
                }
            }),
    };
    return fields;
}

void VLDPattern::readPropertyList(const PlistValue& list) {
    readStoredFields(storedFields(), list, fields);
}

Ref<const VLDPattern> VLDPattern::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDPattern> pattern = platform::make<VLDPattern>();
    pattern->readPropertyList(list);
    // The list is kept only when it is in the form the stored-form setting asks for; otherwise the cache
    // is built from the values when first asked.
    const std::int32_t setting = reverseCompatible();
    // Under the default setting a list is kept only if it has the archived tile; under the compact
    // setting only if it lacks it. Under the mobile-friendly setting no list is kept. The values
    // have been read in either case, so a list not kept costs only a later encoding.
    const bool archived = !list[kArchivedImageKey].isNull();
    if ((archived && setting == kReverseCompatibleDefault) ||
        (!archived && setting != kReverseCompatibleDefault && setting != kReverseCompatibleMobileFriendly))
        pattern->keepPropertyList(list);
    return pattern;
}

// The tile is shared by reference, not copied. Asking the source for its list may encode the tile
// now, but the new pattern then holds a finished list. The source may be a mutable twin, which is
// how edited values are frozen.
Ref<const VLDPattern> VLDPattern::withPattern(const VLDPattern& source) {
    Ref<VLDPattern> pattern = platform::make<VLDPattern>();
    pattern->fields = source.fields;
    pattern->keepPropertyList(source.immutablePropertyList());
    return pattern;
}

bool VLDPattern::cachedPropertyListIsStale(const PlistValue& cached) const {
    // A kept list is out of date only when the setting now asks for the full form and the list has
    // an encoded tile without the archived one. A list with neither tile key is left as it is.
    return reverseCompatible() == kReverseCompatibleDefault && cached[kArchivedImageKey].isNull() &&
           !cached[kPNGImageKey].isNull();
}

platform::Size VLDPattern::imageSizePattern() const {
    return fields.image ? fields.image->size() : platform::Size{};
}

std::string VLDPattern::vldColorSpaceName() const {
    // The leading :: reaches the free function that takes an image; without it the name would find
    // this member instead. The calls further down do the same.
    return fields.image ? ::vldColorSpaceName(*fields.image) : std::string(kVariousTitle);
}

PlistValue VLDPattern::mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const {
    return fields.image ? ::mappedColorDictionariesWithColorSpaceName(*fields.image, colorSpaceName)
                        : PlistValue();
}

PlistValue VLDPattern::unmappedColorDictionaries() const {
    return fields.image ? ::unmappedColorDictionaries(*fields.image) : PlistValue();
}

Ref<const VLDPattern> VLDPattern::mapToColorSpace(std::string_view colorSpaceName) const {
    const Ref<const VLDPattern> self = Ref<const VLDPattern>::retaining(this);
    const PlistValue pair = mappedColorDictionariesWithColorSpaceName(colorSpaceName);
    // Without a tile the pair is a null value, which is not an array, so that case ends here too.
    // Every failure returns the receiver itself, so the result may be the same object and not a
    // new one.
    if (!pair.isArray() || pair.count() != 2)
        return self;
    const Ref<Image> mapped = tileFromData(pair.at(1));
    if (!mapped)
        return self;
    // Only the twin has setters. It carries over the flags, phases and names, and withPattern then
    // builds the stored list from the new tile, so the old cached list is not reused.
    const Ref<VLDMutablePattern> twin = VLDMutablePattern::withPattern(*this);
    twin->setImagePattern(mapped);
    return withPattern(*twin);
}

Ref<const VLDPattern> VLDPattern::flipWithFlipSpec(std::int32_t flipSpec) const {
    // There is nothing to flip without a tile, so the receiver itself is returned. Otherwise only
    // the tile changes; the phases stay as they were.
    if (!fields.image)
        return Ref<const VLDPattern>::retaining(this);
    const Ref<VLDMutablePattern> twin = VLDMutablePattern::withPattern(*this);
    twin->setImagePattern(::flipWithFlipSpec(fields.image, flipSpec));
    return withPattern(*twin);
}

Ref<const Color> VLDPattern::copyColorMatchedToImageWithColor(const Color& color) const {
    const Ref<BitmapImageRep> best = fields.image ? bestBitmapImageRep(*fields.image) : nullptr;
    if (!best)
        return copyOfColor(&color);
    const std::string_view colorTitle = colorSpaceDisplayNameOfColor(&color);
    Ref<const Color> matched;
    // Spaces are compared by display title, not by exact name. A colour already in the tile's
    // model is therefore kept in its own space: an RGB colour for a tile that is not CMYK is not
    // converted to calibrated RGB.
    if (colorSpaceDisplayName(best->colorSpaceName()) == kDeviceCMYKTitle) {
        matched = colorTitle == kDeviceCMYKTitle
                      ? Ref<const Color>::retaining(&color)
                      : color.colorUsingColorSpaceName(platform::kDeviceCMYKColorSpace);
    } else if (colorTitle == kRGBTitle) {
        matched = Ref<const Color>::retaining(&color);
    } else {
        matched = color.colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace);
        if (!matched)
            matched = color.colorUsingColorSpaceName(platform::kDeviceRGBColorSpace);
    }
    // When no conversion succeeds, the caller gets a copy of the colour as given rather than null.
    return copyOfColor(matched ? matched.get() : &color);
}

// The result lies between 0 and 15. An overlay whose tile is 20 by 10, in points and in pixels,
// gives 1 + 2 + 4 + 8 = 15. The 8 by 8 default tile adds nothing, since both width limits must be
// exceeded and not just reached.
unsigned VLDPattern::hashIndex() const {
    unsigned bin = 0;
    if (fields.image) {
        const platform::Size size = fields.image->size();
        if (size.width > size.height)
            bin += 1;
        if (const Ref<BitmapImageRep> bitmap = bitmapImageRep(*fields.image)) {
            if (bitmap->pixelsWide() > 8)
                bin += 2;
            if (bitmap->pixelsWide() > 16)
                bin += 4;
        }
    }
    if (fields.overlay)
        bin += 8;
    return bin;
}

bool VLDPattern::targetMatches(const VLDArchiveHash& target) const {
    if (&target == this)
        return true;
    const auto* other = dynamic_cast<const VLDPattern*>(&target);
    // A mutable twin matches only another twin, while an immutable pattern also accepts a twin, so
    // the outcome can depend on which of the two is asked.
    if (!other || (isMutableTwin() && !other->isMutableTwin()))
        return false;
    return storedFieldsMatch(storedFields(), fields, other->fields);
}

PlistValue VLDPattern::propertyListRepresentation() const {
    // Each call encodes the tile afresh, in the form the setting asks for at that moment.
    PlistDictionary list;
    writeStoredFields(storedFields(), fields, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDPattern::fillNullPatternPropertyList(PlistDictionary* list) {
    if (!list)
        return;
    // Only the two flags are set; the tile and phase keys are not touched. Read back from an
    // otherwise empty list, this gives a pattern that is off, with the default tile and phases of
    // 0.
    list->set(platform::PlistKey::constant(kFillKey), yesNoPropertyValue(false));
    list->set(platform::PlistKey::constant(kOverlayKey), yesNoPropertyValue(false));
}

std::optional<std::string> VLDPattern::accessPatternTargetName(std::int32_t code, bool localize) {
    return kAccessTargetTable.name(code, localize);
}

std::int32_t VLDPattern::accessPatternTargetFromString(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kAccessTargetTable.fromString(name, localize));
}

const std::vector<std::string>& VLDPattern::accessPatternTargetNameStrings() {
    // The names are localised once, on the first call, and stay the same for the rest of the run.
    static const std::vector<std::string> names = kAccessTargetTable.localizedNames();
    return names;
}

// VLDMutablePattern

Ref<VLDMutablePattern> VLDMutablePattern::withPattern(const VLDPattern& source) {
    Ref<VLDMutablePattern> pattern = platform::make<VLDMutablePattern>();
    // The tile is shared with the source until setImagePattern replaces it. The source's stored
    // list is not taken over, because later setter calls would leave it out of step with the
    // values.
    pattern->fields = source.fields;
    return pattern;
}

void VLDMutablePattern::setImagePattern(Ref<Image> image) {
    // Only this pattern's reference changes; others holding the previous tile keep it. A null
    // image is accepted and leaves the pattern without a tile.
    fields.image = std::move(image);
}

Ref<VLDMutablePattern> VLDMutablePattern::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDMutablePattern> pattern = platform::make<VLDMutablePattern>();
    // Keys missing from the list take their values from the factory pattern or the row's own
    // reading. Unlike the immutable version, this never keeps the list, whatever the setting.
    pattern->readPropertyList(list);
    return pattern;
}
