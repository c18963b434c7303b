/*
 * Keeps the style that new text starts with (font, colour, slant, line bits and favourite
 * families) and changes or inspects the same traits in a text's attributes. The setters write
 * under the style's lock, release it, and then report through didChangeByUser, which reaches the
 * hooks only for the one shared style. A style is stored as a property list and comes back by two
 * paths: loadKeptTextStyle checks the whole list first and resets the style if any part is
 * damaged, while loadPropertyListRepresentation takes what it can read and falls back value by
 * value. Font toggling on the style goes through the same functions that toggle a text's
 * attributes, so both follow one rule.
 */
#include "text/VLDTextStyle.h"

#include "foundation/VLDColorConversion.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDFontArchive.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDProgramFonts.h"
#include "text/TextCommandHooks.h"

#include "platform/ArchiveStream.h"
#include "platform/AttributedString.h"
#include "platform/FontManager.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

using platform::Font;
using platform::PlistValue;
using platform::Ref;
using platform::TextAttributes;

namespace {

// The slant a text gets when made oblique, and the least that counts as oblique in a text's attributes.
constexpr double kObliqueSlant = 0.2;
// A slant of 0.03 is thus not oblique in a text's attributes, yet it is set in the style for new
// text, whose limit is lower.
constexpr double kObliqueThreshold = 0.05;
// The least slant the style for new text counts as set: the stored slider steps are far coarser.
constexpr double kStyleObliqueThreshold = 5e-4;
// The weight of a face with no traits, on the font manager's 0 to 15 scale.
constexpr int kPlainWeight = 5;
constexpr double kStylePointSize = 12;
// Unreadable font data gives the small message font.
constexpr double kMessageFontSize = 9;

// Keys of the stored style, shared by the writer, the reader and the soundness check. A renamed
// key makes lists stored earlier look as if the value were missing.
constexpr std::string_view kUnderlineBitsKey = "UnderlineBits";
constexpr std::string_view kObliqueKey = "Oblique";
constexpr std::string_view kFontFavoritesKey = "FontFavorites";
constexpr std::string_view kFontForNewKey = "FontForNew";
constexpr std::string_view kDefaultTextColorKey = "DefaultTextColor";

// After the user font, the families the favourites start with, in this order.
constexpr std::string_view kDefaultFavoriteFamilies[] = {"Symbol", "Zapf Dingbats", "Times",
                                                         "Monaco", "Helvetica",     "Arial Black"};

// The attributes' own font wins; the result is null only when the fallback is null too, so callers
// check it.
Ref<const Font> fontOr(const TextAttributes& attributes, const Ref<const Font>& fallback) {
    Ref<const Font> font = attributes.font();
    return font ? font : fallback;
}

Ref<const Font> toggledTrait(const Ref<const Font>& font, platform::FontTraitMask trait) {
    // The trait is removed only when every bit of the mask is present; a font with just some of
    // them gets the rest added. The result may be null, which both callers test for.
    return (font->traits() & trait) == trait ? platform::FontManager::convertFontToNotHaveTrait(font, trait)
                                             : platform::FontManager::convertFontToHaveTrait(font, trait);
}

} // namespace

void toggleFontTraitOfAttributes(TextAttributes& attributes, platform::FontTraitMask trait,
                                 const Ref<const Font>& fallback) {
    // Attributes without a font are toggled from the fallback, and the changed font is then
    // written into them, so they have a font of their own afterwards.
    const Ref<const Font> font = fontOr(attributes, fallback);
    if (!font)
        return;
    // When no changed font comes back the attributes stay exactly as they were.
    if (Ref<const Font> changed = toggledTrait(font, trait))
        attributes.set(platform::kFontAttributeName, std::move(changed));
}

void toggleObliquenessOfAttributes(TextAttributes& attributes) {
    // Presence decides here, not the value: an entry of 0 or 0.03 is removed like one of 0.2, and
    // the next call sets 0.2.
    if (attributes.contains(platform::kObliquenessAttributeName))
        attributes.remove(platform::kObliquenessAttributeName);
    else
        attributes.set(platform::kObliquenessAttributeName, platform::AttributeValue(kObliqueSlant));
}

// Replaces only the bits under the mask and keeps the others. With an old word of 0x8001, a mask
// of 0xFF and bits of 0x02, the result is 0x8000 | 0x02 = 0x8002.
void applyLineBitsToAttributes(TextAttributes& attributes, std::int32_t bits, std::int32_t mask,
                               std::string_view key) {
    const platform::AttributeValue* old = attributes.find(key);
    const std::int64_t word = ((old ? old->integer() : 0) & ~std::int64_t{mask}) | (bits & mask);
    // A word with no bits left is stored as no attribute at all, the same form overrideAttributes
    // gives a style without lines.
    if (word == 0)
        attributes.remove(key);
    else
        attributes.set(key, platform::AttributeValue(word));
}

// With neither an own font nor a fallback the default traits come back, and the slant is not
// looked at either.
AttributeTraits traitsOfAttributes(const TextAttributes& attributes, const Ref<const Font>& fallback) {
    AttributeTraits traits;
    const Ref<const Font> font = fontOr(attributes, fallback);
    if (!font)
        return traits;
    // A trait is taken when the font manager finds a different face for the change.
    const auto differs = [&font](platform::FontTraitMask trait) {
        // The trial goes in the direction a toggle would take: for a bold font it looks for the
        // face that is not bold. An equal face means the command would change nothing, so the
        // trait is not accepted.
        const Ref<const Font> changed = toggledTrait(font, trait);
        return changed && !changed->isEqual(*font);
    };
    traits.acceptsBold = differs(platform::kBoldFontMask);
    traits.acceptsItalic = differs(platform::kItalicFontMask);
    traits.isBold = (font->traits() & platform::kBoldFontMask) != 0;
    traits.isItalic = (font->traits() & platform::kItalicFontMask) != 0;
    // The absolute value counts, so a slant to the left of -0.2 is oblique as well.
    traits.isOblique = std::fabs(attributes.number(platform::kObliquenessAttributeName)) > kObliqueThreshold;
    return traits;
}

namespace {

bool obliqueIsSet(double value) {
    // NaN fails the comparison and so counts as not set.
    return std::fabs(value) > kStyleObliqueThreshold;
}

Ref<const platform::Color> black() {
    return copyOfColor(platform::Color::calibratedWhite(0).get());
}

// A family exactly as the system names it; null where it is missing.
Ref<const Font> plainFontOfFamily(std::string_view family) {
    return platform::FontManager::fontWithFamily(family, 0, kPlainWeight, kStylePointSize);
}

// The bits of a stored decimal string (or a number); 0 for anything else.
std::uint64_t storedBits(const platform::PlistValue& value) {
    if (const std::string* text = value.asString()) {
        std::uint64_t bits = 0;
        const char* end = text->data() + text->size();
        // The whole string has to be digits: "12" gives 12, while "12x", " 12", "-3" and a number
        // too large for 64 bits all give 0.
        const auto [stop, failure] = std::from_chars(text->data(), end, bits);
        return failure == std::errc() && stop == end ? bits : 0;
    }
    if (const std::optional<std::int64_t> number = value.asInteger(); number && *number > 0)
        return static_cast<std::uint64_t>(*number);
    return 0;
}

// A kept number of line bits: a decimal string or a number that fits in the 32 bits the lines use.
bool soundStoredBits(const PlistValue& value) {
    // A missing entry is sound, because the writer leaves out bits that are 0.
    if (value.isNull())
        return true;
    if (const std::string* text = value.asString()) {
        std::uint64_t bits = 0;
        const char* end = text->data() + text->size();
        const auto [stop, failure] = std::from_chars(text->data(), end, bits);
        // Stricter than storedBits, which turns a bad string into 0: here a bad string makes the
        // whole list count as damaged. 4294967295 passes and 4294967296 does not.
        return failure == std::errc() && stop == end && bits <= UINT32_MAX;
    }
    const std::optional<std::int64_t> number = value.asInteger();
    return number && *number >= 0 && *number <= INT64_C(0xFFFFFFFF);
}

// Accepts a missing entry, a number, or a string that is a number to its last character, within
// kMaxStoredSlant either way.
bool soundStoredSlant(const PlistValue& value) {
    if (value.isNull())
        return true;
    double slant = 0;
    if (const std::string* text = value.asString()) {
        const char* end = text->data() + text->size();
        const auto [stop, failure] = std::from_chars(text->data(), end, slant);
        if (failure != std::errc() || stop != end)
            return false;
    } else if (value.isNumber()) {
        slant = value.doubleValue();
    } else {
        return false;
    }
    // The finite test is needed for strings too, since from_chars reads "inf" and "nan" as valid
    // doubles.
    return std::isfinite(slant) && std::fabs(slant) <= VLDTextStyle::kMaxStoredSlant;
}

bool soundStoredFont(const PlistValue& value) {
    if (value.isNull())
        return true;
    // The coder is registered before every archive or unarchive call in this code; calling it here
    // keeps the check independent of what ran earlier.
    registerFontArchiveCoder();
    const platform::PlistData* data = value.asData();
    Ref<platform::Object> object;
    if (!data || !platform::unarchiveObject(*data, &object, nullptr))
        return false;
    const Ref<const Font> font = platform::refCast<const Font>(object);
    // An archive of some other class fails the cast and is rejected. The upper and lower size
    // limits together also reject a NaN size, as both comparisons are false for it.
    return font && font->pointSize() > 0 && font->pointSize() <= VLDTextStyle::kMaxStoredFontSize;
}

// The favourite names of a kept list, those the system has, in order; false for a list that is damaged.
bool soundStoredFavorites(const PlistValue& value, std::vector<std::string>* families) {
    if (value.isNull())
        return true;
    const platform::PlistArray* names = value.asArray();
    if (!names || names->size() > VLDTextStyle::kMaxStoredFavorites)
        return false;
    // Names are added while the check is still running, so after a false result the vector may
    // hold part of the list and must not be used.
    for (const PlistValue& name : *names) {
        const std::string* text = name.asString();
        if (!text || text->empty() || text->size() > VLDTextStyle::kMaxStoredFamilyName)
            return false;
        // A family uninstalled since is no damage: it just is no favourite any more.
        if (plainFontOfFamily(*text) &&
            std::find(families->begin(), families->end(), *text) == families->end())
            families->push_back(*text);
    }
    return true;
}

// The lenient reader for the slant: a missing entry, another type or a value that is not finite
// gives 0 rather than an error.
double storedSlant(const platform::PlistValue& value) {
    if (!value.isString() && !value.isNumber())
        return 0;
    const double slant = value.doubleValue();
    return std::isfinite(slant) ? slant : 0;
}

Ref<const Font> unarchivedFont(const platform::PlistValue& value) {
    registerFontArchiveCoder();
    const platform::PlistData* data = value.asData();
    Ref<platform::Object> object;
    // Missing data, a failed unarchive and an object that is no font all fall through to the
    // default font below, so one damaged entry does not stop the load.
    if (data && platform::unarchiveObject(*data, &object, nullptr))
        if (Ref<const Font> font = platform::refCast<const Font>(object))
            return font;
    return Font::defaultFont(kMessageFontSize);
}

// The list is sound only when each entry is missing or readable; one bad entry rejects them all.
// The favourites come last because they alone fill an output.
bool keptStyleIsSound(const PlistValue& list, std::vector<std::string>* families) {
    if (!list.isDictionary())
        return false;
    const PlistValue& colour = list[kDefaultTextColorKey];
    return soundStoredBits(list[kUnderlineBitsKey]) &&
           soundStoredBits(list[VLDTextStyle::kStrikeThroughBitsKey]) &&
           soundStoredSlant(list[kObliqueKey]) && soundStoredFont(list[kFontForNewKey]) &&
           (colour.isNull() || bool(colorFromPropertyList(colour))) &&
           soundStoredFavorites(list[kFontFavoritesKey], families);
}

std::int64_t attributeBits(const TextAttributes& attributes, std::string_view key) {
    const platform::AttributeValue* value = attributes.find(key);
    return value ? value->integer() : 0;
}

} // namespace

VLDTextStyle::VLDTextStyle() {
    reset();
}

// Built on the first call and shared from then on. The constructor runs reset, which must not call
// didChangeByUser: that would call this function again while the static is still being
// initialised.
VLDTextStyle& VLDTextStyle::textStyleForNew() {
    static VLDTextStyle style;
    return style;
}

Ref<const Font> VLDTextStyle::defaultDefaultFont() {
    // Looks Helvetica up at 12 points and uses defaultFont only where the system lacks that
    // family.
    if (Ref<const Font> font = plainFontOfFamily("Helvetica"))
        return font;
    return defaultFont();
}

void VLDTextStyle::loadTextStyle(VLDTextStyle& style, const VLDTextStyle& from) {
    // Loading a style from itself would only send it through the stored form and back, so it is
    // skipped.
    if (&style == &from)
        return;
    // Copies through the stored form, so the two styles' locks are never held together. It also
    // means that a slant too small to be written arrives as 0, and that a source without a font
    // leaves the target's font alone.
    style.loadPropertyListRepresentation(from.propertyListRepresentation());
    style.didChangeByUser();
}

void VLDTextStyle::didChangeByUser() const {
    // Identity is tested by address: changes to any other style, such as a temporary copy, stay
    // silent. The setters here call this after their lock is released, so the hooks do not run
    // under it.
    if (this != &textStyleForNew())
        return;
    if (TextCommandHooks* hooks = textCommandHooks())
        hooks->textStyleForNewDidChange(*this);
}

bool VLDTextStyle::loadKeptTextStyle(VLDTextStyle& style, const PlistValue& list) {
    std::vector<std::string> families;
    // The check runs before anything in the style is touched, so a damaged list leaves a style
    // with default values, never a mix of old and stored ones.
    if (!keptStyleIsSound(list, &families)) {
        style.reset();
        return false;
    }
    style.loadPropertyListRepresentation(list);
    // The load above took every stored string; the checked names replace them, without duplicates
    // or families the system lacks. Without a stored array the load has put the defaults in, and
    // replacing those would empty the list.
    if (list[kFontFavoritesKey].isArray()) {
        std::lock_guard lock(style.mutex);
        style.favorites = std::move(families);
    }
    return true;
}

void VLDTextStyle::reset() {
    const Ref<const Font> font = defaultDefaultFont();
    {
        std::lock_guard lock(mutex);
        fontForNewText = font;
        colorForNewText = black();
        obliqueness = 0;
        underline = strikeThrough = 0;
        // Cleared first because loadDefaultFontFavorites only appends what is missing; old
        // favourites would otherwise stay in front. That call takes the lock itself, so it comes
        // after this block.
        favorites.clear();
    }
    loadDefaultFontFavorites();
}

// Adds the defaults behind whatever favourites there are and does not report a change. Font
// lookups are done before the lock is taken.
void VLDTextStyle::loadDefaultFontFavorites() {
    std::vector<std::string> families;
    if (const Ref<const Font> user = Font::defaultFont(kStylePointSize); user && !user->familyName().empty())
        families.push_back(user->familyName());
    for (std::string_view family : kDefaultFavoriteFamilies)
        if (const Ref<const Font> font = plainFontOfFamily(family); font && !font->familyName().empty())
            families.push_back(font->familyName());
    std::lock_guard lock(mutex);
    // A family already listed is not added twice. With Times as the user font, an empty list and
    // all families installed, the order is Times, Symbol, Zapf Dingbats, Monaco, Helvetica, Arial
    // Black.
    for (std::string& family : families)
        if (std::find(favorites.begin(), favorites.end(), family) == favorites.end())
            favorites.push_back(std::move(family));
}

TextAttributes VLDTextStyle::textStyleAttributes() const {
    TextAttributes attributes;
    overrideAttributes(&attributes);
    return attributes;
}

// Makes the five attributes match the style exactly and leaves other attributes alone. What the
// style lacks is removed, not skipped, so underlined text becomes plain under a style with no
// underline.
void VLDTextStyle::overrideAttributes(TextAttributes* attributes) const {
    if (!attributes)
        return;
    std::lock_guard lock(mutex);
    const auto put = [attributes](std::string_view key, bool has, platform::AttributeValue value) {
        if (has)
            attributes->set(key, std::move(value));
        else
            attributes->remove(key);
    };
    put(platform::kFontAttributeName, bool(fontForNewText), fontForNewText);
    put(platform::kForegroundColorAttributeName, bool(colorForNewText), colorForNewText);
    put(platform::kObliquenessAttributeName, obliqueIsSet(obliqueness), obliqueness);
    put(platform::kUnderlineStyleAttributeName, underline != 0, static_cast<std::int64_t>(underline));
    put(platform::kStrikethroughStyleAttributeName, strikeThrough != 0,
        static_cast<std::int64_t>(strikeThrough));
}

// Works on a copy, so the caller's attributes do not change; null gives the style's attributes
// alone.
TextAttributes VLDTextStyle::updateAttributesDictionary(const TextAttributes* attributes) const {
    TextAttributes updated = attributes ? *attributes : TextAttributes();
    overrideAttributes(&updated);
    return updated;
}

Ref<const Font> VLDTextStyle::fontForNew() const {
    std::lock_guard lock(mutex);
    return fontForNewText ? fontForNewText : defaultFont();
}

// A null font is ignored without a report, unlike setTextColor, which stores null as "no colour".
void VLDTextStyle::setFontForNew(const Ref<const Font>& font) {
    if (!font)
        return;
    {
        std::lock_guard lock(mutex);
        fontForNewText = font;
    }
    didChangeByUser();
}

// May be null, which means no colour was set or stored; color() gives black in that case, for
// callers that need one to work with.
Ref<const platform::Color> VLDTextStyle::textColor() const {
    std::lock_guard lock(mutex);
    return colorForNewText;
}

void VLDTextStyle::setTextColor(const Ref<const platform::Color>& color) {
    {
        std::lock_guard lock(mutex);
        colorForNewText = color;
    }
    didChangeByUser();
}

Ref<const platform::Color> VLDTextStyle::color() const {
    Ref<const platform::Color> kept = textColor();
    return kept ? kept : black();
}

double VLDTextStyle::oblique() const {
    std::lock_guard lock(mutex);
    return obliqueness;
}

void VLDTextStyle::setOblique(double value) {
    {
        std::lock_guard lock(mutex);
        // Keeps NaN and infinity out of the style, so the slant can be compared and written as a
        // decimal string.
        obliqueness = std::isfinite(value) ? value : 0;
    }
    didChangeByUser();
}

std::uint64_t VLDTextStyle::underlineBits() const {
    std::lock_guard lock(mutex);
    return underline;
}

std::uint64_t VLDTextStyle::strikeThroughBits() const {
    std::lock_guard lock(mutex);
    return strikeThrough;
}

std::vector<std::string> VLDTextStyle::fontFavorites() const {
    std::lock_guard lock(mutex);
    return favorites;
}

void VLDTextStyle::setFontFavorites(std::vector<std::string> families) {
    {
        std::lock_guard lock(mutex);
        favorites = std::move(families);
    }
    didChangeByUser();
}

// Moves the font's family to the front and returns the new list. With A, B, C kept, a font of C
// gives C, A, B; a new family D gives D, A, B, C, or pushes out the last entry when the list is at
// kMaxFavoriteFonts.
std::vector<std::string> VLDTextStyle::favoritesWithFont(const Font& font) {
    const std::string& family = font.familyName();
    std::vector<std::string> list;
    {
        std::lock_guard lock(mutex);
        // Asked on every pop-up: a family that leads already changes nothing to keep.
        if (family.empty() || (!favorites.empty() && favorites.front() == family))
            return favorites;
        if (const auto found = std::find(favorites.begin(), favorites.end(), family);
            found != favorites.end())
            favorites.erase(found);
        else if (favorites.size() >= kMaxFavoriteFonts)
            favorites.pop_back();
        favorites.insert(favorites.begin(), family);
        // Copied while the lock is held, because after its release, or in the hooks, the
        // favourites may change before the return.
        list = favorites;
    }
    didChangeByUser();
    return list;
}

void VLDTextStyle::toggleTrait(platform::FontTraitMask trait) {
    {
        std::lock_guard lock(mutex);
        // The font is put into temporary attributes so that toggleFontTraitOfAttributes does the
        // work; if no changed face is found, the same font comes back out.
        TextAttributes font;
        font.set(platform::kFontAttributeName, fontForNewText);
        toggleFontTraitOfAttributes(font, trait, defaultFont());
        fontForNewText = font.font();
    }
    didChangeByUser();
}

void VLDTextStyle::boldTextFont() {
    toggleTrait(platform::kBoldFontMask);
}

void VLDTextStyle::italicTextFont() {
    toggleTrait(platform::kItalicFontMask);
}

void VLDTextStyle::obliqueTextFont() {
    {
        std::lock_guard lock(mutex);
        // Any set slant goes back to 0, whatever its size or sign: 0.03 and -0.1 both become 0,
        // and 0 becomes 0.2.
        obliqueness = obliqueIsSet(obliqueness) ? 0 : kObliqueSlant;
    }
    didChangeByUser();
}

void VLDTextStyle::applyUnderlineOrStrike(std::int32_t bits, std::int32_t mask, std::string_view key) {
    // The step through 32 unsigned bits stops the sign from spreading: with the top bit set the
    // word is 0x80000000, not 0xFFFFFFFF80000000, which soundStoredBits would reject when the
    // style is loaded again. A key other than the two line attributes changes and reports nothing.
    const auto word = static_cast<std::uint64_t>(static_cast<std::uint32_t>(bits & mask));
    {
        std::lock_guard lock(mutex);
        if (key == platform::kUnderlineStyleAttributeName)
            underline = word;
        else if (key == platform::kStrikethroughStyleAttributeName)
            strikeThrough = word;
        else
            return;
    }
    didChangeByUser();
}

// Adds to the caller's flags and never clears one, so several sources can be gathered into the
// same flags. The caller must set them to false beforehand; null flags are skipped.
void VLDTextStyle::checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold,
                                          bool* isItalic, bool* isOblique, bool* isOverline,
                                          bool* acceptsOverline) const {
    const Ref<const Font> fallback = defaultFont();
    AttributeTraits traits;
    bool slanted = false;
    {
        std::lock_guard lock(mutex);
        TextAttributes font;
        font.set(platform::kFontAttributeName, fontForNewText);
        traits = traitsOfAttributes(font, fallback);
        // The slant is judged by the style's own limit. The temporary attributes hold just the
        // font, so the slant found by traitsOfAttributes says nothing about the style.
        slanted = obliqueIsSet(obliqueness);
    }
    const auto add = [](bool* flag, bool value) {
        if (flag)
            *flag = *flag || value;
    };
    add(acceptsBold, traits.acceptsBold);
    add(acceptsItalic, traits.acceptsItalic);
    add(isBold, traits.isBold);
    add(isItalic, traits.isItalic);
    add(isOblique, slanted);
    // New text has no overline ranges, and the overline command never changes this style.
    add(isOverline, false);
    add(acceptsOverline, false);
}

void VLDTextStyle::checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                               std::int32_t* strikeBits) const {
    std::lock_guard lock(mutex);
    if (acceptsUnderline)
        *acceptsUnderline = true;
    // The bits are merged into what the caller passes, which must therefore hold a value already,
    // such as 0.
    if (underlineBits)
        *underlineBits |= static_cast<std::int32_t>(underline);
    if (strikeBits)
        *strikeBits |= static_cast<std::int32_t>(strikeThrough);
}

void VLDTextStyle::swapWithUndoManager(platform::UndoManager& undoManager,
                                       const Ref<const platform::Color>& newColor,
                                       const Ref<const platform::Color>& oldColor) {
    // Each run registers its own reverse before it sets the colour. Going from red to blue
    // registers a swap back to red; when that runs, it registers the swap to blue again, which
    // serves as the redo. The action holds this style and the undo manager by address, so both
    // must still exist when it runs.
    undoManager.registerUndo(this, [this, &undoManager, newColor, oldColor] {
        swapWithUndoManager(undoManager, oldColor, newColor);
    });
    setTextColor(newColor);
}

// Takes slant, line bits and colour; the font and the favourites stay as they are, and no change
// is reported. Missing attributes reset their values: no lines, no slant, black.
void VLDTextStyle::loadWithAttributes(const TextAttributes& attributes) {
    const platform::AttributeValue* colour = attributes.find(platform::kForegroundColorAttributeName);
    Ref<const platform::Color> taken = colour ? colour->color() : nullptr;
    std::lock_guard lock(mutex);
    underline = static_cast<std::uint64_t>(attributeBits(attributes, platform::kUnderlineStyleAttributeName));
    strikeThrough =
        static_cast<std::uint64_t>(attributeBits(attributes, platform::kStrikethroughStyleAttributeName));
    const double slant = attributes.number(platform::kObliquenessAttributeName);
    obliqueness = std::isfinite(slant) ? slant : 0;
    colorForNewText = taken ? taken : black();
}

void VLDTextStyle::loadWithAttributedString(const platform::AttributedString& string,
                                            const platform::Range* range) {
    // Must come first: with a length of 0 there is no character to read, and length() - 1 would
    // not be a valid index.
    if (string.length() == 0)
        return;
    // A location at or past the end uses the last character: in a string of length 5, location 5
    // reads index 4. Without a range the first character counts.
    const std::size_t at = range ? std::min(range->location, string.length() - 1) : 0;
    loadWithAttributes(string.attributesAtIndex(at));
}

std::vector<PlistValue>
VLDTextStyle::mappedColorDictionariesWithColorSpaceName(std::string_view title) const {
    // One entry, since a style has one colour; mapWithColorDictionaries reads back just the first
    // entry to match.
    return {colorPropertyListInColorSpace(*color(), title)};
}

void VLDTextStyle::mapWithColorDictionaries(const std::vector<PlistValue>& dictionaries) {
    if (dictionaries.empty())
        return;
    // An entry that cannot be read as a colour leaves the present one in place. The setter reports
    // the change.
    if (Ref<const platform::Color> mapped = colorFromPropertyList(dictionaries.front()))
        setTextColor(mapped);
}

std::vector<PlistValue> VLDTextStyle::unmappedColorDictionaries() const {
    // The temporary reference returned by color() lives until the whole expression ends, so the
    // raw pointer stays valid during the call.
    return {colorToPropertyList(color().get())};
}

std::optional<std::string> VLDTextStyle::vldColorSpaceName() const {
    return std::string(colorSpaceDisplayName(color()->colorSpaceName()));
}

// Written and read by hand rather than from a field table: a stored style is the whole of the style, so a
// missing key resets its member (no bits, no slant, no colour, the default favourites) where a table leaves
// it as it is, and the members are read under the style's lock, the favourites through their setter before.
PlistValue VLDTextStyle::propertyListRepresentation() const {
    std::lock_guard lock(mutex);
    PlistValue list = PlistValue::dictionary();
    // Zero bits are left out, as storedBits reads a missing entry as 0 again.
    if (underline != 0)
        list.set(std::string(kUnderlineBitsKey), PlistValue::string(std::to_string(underline)));
    if (strikeThrough != 0)
        list.set(std::string(kStrikeThroughBitsKey), PlistValue::string(std::to_string(strikeThrough)));
    if (obliqueIsSet(obliqueness))
        list.set(std::string(kObliqueKey),
                 PlistValue::string(decimalStringWithPrecision(numberStringPrecision(), obliqueness)));
    platform::PlistArray families;
    for (const std::string& family : favorites)
        families.push_back(PlistValue::string(family));
    // Written even when empty: a missing array would make the next load bring the default
    // favourites back.
    list.set(std::string(kFontFavoritesKey), PlistValue::array(std::move(families)));
    registerFontArchiveCoder();
    platform::PlistData archived;
    // A font that is missing or cannot be archived writes no entry, and a load of this list then
    // keeps the font the style already has.
    if (fontForNewText && platform::archivedDataWithObject(fontForNewText.get(), &archived, nullptr))
        list.set(std::string(kFontForNewKey), PlistValue::data(std::move(archived)));
    if (colorForNewText)
        list.set(std::string(kDefaultTextColorKey), colorToPropertyList(colorForNewText.get()));
    return list;
}

void VLDTextStyle::loadPropertyListRepresentation(const PlistValue& list) {
    const PlistValue& families = list[kFontFavoritesKey];
    if (!families.isArray()) {
        // The old favourites go first, since loadDefaultFontFavorites only appends. Both calls
        // take the lock themselves, which is why it is taken here only further down.
        setFontFavorites({});
        loadDefaultFontFavorites();
    } else {
        std::vector<std::string> names;
        // Entries that are not strings are skipped; installed families and duplicates are not
        // checked on this path.
        for (const PlistValue& name : *families.asArray())
            if (const std::string* text = name.asString())
                names.push_back(*text);
        setFontFavorites(std::move(names));
    }
    Ref<const platform::Color> colour = colorFromPropertyList(list[kDefaultTextColorKey]);
    const PlistValue& font = list[kFontForNewKey];
    // A missing font and an unreadable one differ: missing gives null and keeps the present font,
    // unreadable gives the default font at 9 points.
    Ref<const Font> stored = font.isNull() ? nullptr : unarchivedFont(font);
    std::lock_guard lock(mutex);
    underline = storedBits(list[kUnderlineBitsKey]);
    strikeThrough = storedBits(list[kStrikeThroughBitsKey]);
    obliqueness = storedSlant(list[kObliqueKey]);
    // A missing or unreadable colour is stored as null here, so color() answers black.
    colorForNewText = std::move(colour);
    if (stored)
        fontForNewText = std::move(stored);
}
