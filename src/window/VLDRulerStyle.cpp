/*
 * Builds, compares, copies and stores ruler styles. A new style is a copy of the shared default,
 * which is the factory style with the user defaults loaded over it. One table of fields serves
 * both writing and reading, so the two directions use the same keys and limits. Copies rebuild
 * their colours through the stored form, so a copied style holds colours as a save and a load
 * would leave them.
 */
#include "window/VLDRulerStyle.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDDefaultValueSlot.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/StoredFieldForms.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorConversion.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDFont.h"

#include "platform/ArchiveStream.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::Font;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kTickPatternKey = "RulerTickPattern";
constexpr std::string_view kFontKey = "RulerFontIOS";
// Read when kFontKey holds no dictionary, and written beside kFontKey under the default
// reverse-compatible setting.
constexpr std::string_view kArchivedFontKey = "RulerFont";
constexpr std::string_view kBackgroundKey = "RulerBackgroundRGB";
constexpr std::string_view kArchivedBorderKey = "RulerBorderColor";
constexpr std::string_view kBorderKey = "RulerBorderRGB";
constexpr std::string_view kArchivedTextKey = "RulerTextColor";
constexpr std::string_view kTextKey = "RulerTextRGB";
constexpr std::string_view kHasBorderKey = "RulerHasBorder";
constexpr std::string_view kHasBackgroundKey = "RulerHasBackgroundColor";
constexpr std::string_view kWeightKey = "RulerBorderLineWidth";
constexpr std::string_view kHeightKey = "RulerHeightHorizontalRuler";
constexpr std::string_view kWidthKey = "RulerWidthVerticalRuler";
constexpr std::string_view kNameKey = "NameRulerStyle";

constexpr double kFactoryFontSize = 10;
constexpr double kFactoryVerticalWidth = 18;
constexpr double kFactoryHorizontalHeight = 20;
constexpr double kFactoryWeight = 1;
constexpr double kFactoryBackgroundGray = 190.0 / 255;

// What the panel treats as the same named style.
constexpr double kThicknessTolerance = 1.5;
// The tolerances are inclusive and apply to differences: weights of 1 and 1.1 count as the same, 1
// and 1.2 do not.
constexpr double kWeightTolerance = 0.15;
constexpr double kColorTolerance = 0.005;
constexpr double kFontSizeTolerance = 0.2;

// Returns the slot itself by reference, so that reloadSharedDefaultRulerStyle can put a new style
// in it. The slot is null until the first load.
Ref<VLDRulerStyle>& sharedDefaultSlot() {
    static Ref<VLDRulerStyle> style;
    return style;
}

// Turns a colour into its property list and back, giving a new colour as a file would give it.
// Null stays null.
Ref<const Color> colorThroughStoredForm(const Color* color) {
    return color ? colorFromPropertyList(colorToPropertyList(color)) : nullptr;
}

// The same object, or two nulls, count as alike; one null does not. Sizes of 10 and 10.1 points
// match, but names and traits must be equal.
bool fontsAlike(const Font* a, const Font* b) {
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return std::fabs(a->pointSize() - b->pointSize()) <= kFontSizeTolerance && a->traits() == b->traits() &&
           a->fontName() == b->fontName();
}

// A stored thickness, rounded to whole points as the rulers lay themselves out.
void readThickness(const PlistValue& list, std::string_view key, double* value) {
    // NaN stands for "nothing read": if it is still there after the read, or was itself the stored
    // number, the caller's value stays as it was.
    double stored = NAN;
    readReal(list, key, &stored);
    // Halves round up and the limits apply after rounding: 17.5 becomes 18, 17.4 becomes 17, 82
    // becomes 70 and -3 becomes 0.
    if (!std::isnan(stored))
        *value = std::clamp(std::floor(stored + 0.5), 0.0, VLDRulerStyle::kMaxRulerThickness);
}

// The dictionary form decides as soon as it is present, even if it yields no font; the archived
// font is tried only without it. Null tells the caller to keep the font it has.
Ref<const Font> readFont(const PlistValue& list) {
    const PlistValue stored = list[kFontKey];
    if (stored.isDictionary()) {
        const Ref<VLDFont> font = makeArchiveTarget<VLDFont>();
        font->loadPropertyListRepresentation(stored);
        return font->nsFont();
    }
    const platform::PlistData* archived = list[kArchivedFontKey].asData();
    Ref<platform::Object> object;
    if (!archived || !platform::unarchiveObject(*archived, &object, nullptr))
        return nullptr;
    return platform::refCast<const Font>(object);
}

// Keeps the colour in the slot when the new one could not be read, so a damaged entry does not
// clear it.
void setIfRead(Ref<const Color>* slot, Ref<const Color> color) {
    if (color)
        *slot = std::move(color);
}

} // namespace

// Asking for the shared default builds it on first use, and that build goes through
// initDefaultDefault. The factory style must therefore not be made with this method, or the two
// would call each other without end.
Ref<VLDRulerStyle> VLDRulerStyle::newRulerStyle() {
    Ref<VLDRulerStyle> style = Ref<VLDRulerStyle>::adopt(new VLDRulerStyle());
    copyRulerStyleSettings(*style, *sharedDefaultRulerStyle());
    return style;
}

Ref<VLDRulerStyle> VLDRulerStyle::initDefaultDefault() {
    Ref<VLDRulerStyle> style = Ref<VLDRulerStyle>::adopt(new VLDRulerStyle());
    // Set directly here, since the member starts out null and a style must have a pattern before
    // anyone reads it.
    style->pattern = platform::make<VLDTickPattern>();
    style->font = Font::defaultFont(kFactoryFontSize);
    style->verticalWidth = kFactoryVerticalWidth;
    style->horizontalHeight = kFactoryHorizontalHeight;
    style->hasBorder = true;
    style->weight = kFactoryWeight;
    // Black in the space stored greys read back in, so that copies (made through the stored form) match.
    style->borderColor = Color::deviceWhite(0);
    style->textColor = Color::calibratedRGB(1, 1, 1);
    style->hasBackground = true;
    style->backgroundColor =
        Color::calibratedRGB(kFactoryBackgroundGray, kFactoryBackgroundGray, kFactoryBackgroundGray);
    return style;
}

Ref<VLDRulerStyle> VLDRulerStyle::copy() const {
    Ref<VLDRulerStyle> style = Ref<VLDRulerStyle>::adopt(new VLDRulerStyle());
    copyRulerStyleSettings(*style, *this);
    return style;
}

// The tests have the form !(difference <= tolerance), so a NaN counts as a mismatch. Matching does
// not carry over from pair to pair: widths 18 and 19.5 match, 19.5 and 21 match, but 18 and 21 do
// not.
bool VLDRulerStyle::rulerStyleMatchesRulerStyle(const VLDRulerStyle& other) const {
    if (!(std::fabs(verticalWidth - other.verticalWidth) <= kThicknessTolerance) ||
        !(std::fabs(horizontalHeight - other.horizontalHeight) <= kThicknessTolerance))
        return false;
    if (hasBorder != other.hasBorder || hasBackground != other.hasBackground)
        return false;
    if (!(std::fabs(weight - other.weight) <= kWeightTolerance))
        return false;
    // The background colour is compared even when both styles have their background switched off.
    if (!colorsMatchWithinTolerance(backgroundColor.get(), other.backgroundColor.get(), kColorTolerance) ||
        !colorsMatchWithinTolerance(textColor.get(), other.textColor.get(), kColorTolerance) ||
        !colorsMatchWithinTolerance(borderColor.get(), other.borderColor.get(), kColorTolerance))
        return false;
    return fontsAlike(font.get(), other.font.get());
}

void VLDRulerStyle::setTickPattern(Ref<VLDTickPattern> tickPattern) {
    // Every style has a pattern: the rulers and the grids read it without checking.
    if (tickPattern)
        pattern = std::move(tickPattern);
}

namespace {

using RulerField = VLDStoredField<VLDRulerStyle>;

// Ruler thicknesses, rounded to whole points as the rulers lay themselves out.
template <auto Member> constexpr RulerField thickness(std::string_view key) {
    // The member is a template argument, so the reader needs no capture and can sit in the
    // constexpr table. It replaces plain reading because a thickness must be rounded before it is
    // limited.
    return RulerField::real(key, Member)
        .inRange(0, VLDRulerStyle::kMaxRulerThickness, VLDOutOfRange::clamped)
        .readWith([](VLDRulerStyle& style, const PlistValue& list, std::string_view name) {
            readThickness(list, name, &(style.*Member));
        });
}

} // namespace

std::span<const VLDStoredField<VLDRulerStyle>> VLDRulerStyle::storedFields() {
    using V = VLDRulerStyle;
    // Static storage is needed because the returned span points into this array after the function
    // has ended.
    static constexpr RulerField fields[] = {
        RulerField::held<&V::pattern, true>(kTickPatternKey),
        // One font under two keys: our own form, and for the older form's readers the archived font
        // beside it; a reader takes our form first.
        RulerField::custom(
            kFontKey,
            [](const V& style, PlistDictionary& list, std::string_view key) {
                // A style without a font writes neither font key.
                if (!style.font)
                    return;
                list.set(std::string(key),
                         makeArchiveTarget<VLDFont>(style.font.get())->propertyListRepresentation());
                platform::PlistData archived;
                // The setting is tested first, so the font is archived only when the result may be
                // written. If archiving fails, the dictionary form already in the list stands
                // alone.
                if (reverseCompatible() == kReverseCompatibleDefault &&
                    platform::archivedDataWithObject(style.font.get(), &archived, nullptr))
                    list.set(std::string(kArchivedFontKey), PlistValue::data(std::move(archived)));
            },
            [](V& style, const PlistValue& list, std::string_view) {
                // A list with no readable font leaves the style's present font in place.
                if (Ref<const Font> stored = readFont(list))
                    style.font = std::move(stored);
            }),
        // Older readers of the rulers know only the colour dictionary.
        vld_stored::dictionaryColor<V, &V::backgroundColor>(kBackgroundKey),
        vld_stored::dictionaryColor<V, &V::borderColor, &kArchivedBorderKey>(kBorderKey),
        vld_stored::dictionaryColor<V, &V::textColor, &kArchivedTextKey>(kTextKey),
        RulerField::flag(kHasBorderKey, &V::hasBorder),
        RulerField::flag(kHasBackgroundKey, &V::hasBackground),
        RulerField::real(kWeightKey, &V::weight).inRange(0, kMaxRulerWeight, VLDOutOfRange::clamped),
        thickness<&V::horizontalHeight>(kHeightKey),
        thickness<&V::verticalWidth>(kWidthKey),
        RulerField::optionalText<&V::name>(kNameKey).writtenWhen(
            [](const V& style) { return style.name && !style.name->empty(); }),
    };
    return fields;
}

PlistValue VLDRulerStyle::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDRulerStyle::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}

// The order background, border, text is a contract with mapWithColorDictionaries, which picks the
// entries by position.
PlistValue VLDRulerStyle::unmappedColorDictionaries() const {
    return PlistValue::array({colorToPropertyList(backgroundColor.get()),
                              colorToPropertyList(borderColor.get()), colorToPropertyList(textColor.get())});
}

PlistValue VLDRulerStyle::mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const {
    PlistValue list = PlistValue::array();
    // A missing colour still takes up a null entry. Leaving it out would move the text colour to
    // index 1, where the border colour is expected.
    for (const Color* color : {backgroundColor.get(), borderColor.get(), textColor.get()})
        list.append(color ? colorPropertyListInColorSpace(*color, colorSpaceName) : PlistValue());
    return list;
}

void VLDRulerStyle::mapWithColorDictionaries(const PlistValue& dictionaries) {
    setIfRead(&backgroundColor, colorFromPropertyList(dictionaries.at(0)));
    setIfRead(&borderColor, colorFromPropertyList(dictionaries.at(1)));
    setIfRead(&textColor, colorFromPropertyList(dictionaries.at(2)));
}

// Comparing the other two names with the background's is enough to show that all three agree. A
// background whose own name is already "Various" ends the test at once.
std::optional<std::string> VLDRulerStyle::vldColorSpaceName() const {
    const std::string_view background = colorSpaceDisplayNameOfColor(backgroundColor.get());
    if (background == kVariousTitle || colorSpaceDisplayNameOfColor(borderColor.get()) != background ||
        colorSpaceDisplayNameOfColor(textColor.get()) != background)
        return std::string(kVariousTitle);
    return std::string(background);
}

void copyRulerStyleSettings(VLDRulerStyle& destination, const VLDRulerStyle& source) {
    copyAttributeUsedFlag(destination, source);
    // The font is shared, which is sound because styles hold it as const. The pattern can be
    // changed, so it is copied below.
    destination.font = source.font;
    // A source without a pattern gives the destination a new one, keeping the rule that a style
    // which has been set up has a pattern.
    destination.pattern = source.pattern ? source.pattern->copy() : platform::make<VLDTickPattern>();
    destination.horizontalHeight = source.horizontalHeight;
    destination.verticalWidth = source.verticalWidth;
    destination.hasBorder = source.hasBorder;
    destination.hasBackground = source.hasBackground;
    destination.weight = source.weight;
    destination.backgroundColor = colorThroughStoredForm(source.backgroundColor.get());
    destination.borderColor = colorThroughStoredForm(source.borderColor.get());
    destination.textColor = colorThroughStoredForm(source.textColor.get());
    destination.name = source.name;
}

// The caller receives its own reference, so a style obtained here stays alive after a reload has
// replaced it in the slot.
Ref<VLDRulerStyle> sharedDefaultRulerStyle() {
    Ref<VLDRulerStyle>& style = sharedDefaultSlot();
    if (!style)
        reloadSharedDefaultRulerStyle();
    return style;
}

// The new style is complete before it enters the slot. Styles handed out or copied earlier keep
// their old values.
void reloadSharedDefaultRulerStyle() {
    Ref<VLDRulerStyle> style = VLDRulerStyle::initDefaultDefault();
    // Without a stored dictionary the factory style stands as it is.
    if (const PlistValue stored = storedDefaultsDictionary(kRulerStyleDefaultsKey); !stored.isNull())
        style->loadPropertyListRepresentation(stored);
    sharedDefaultSlot() = std::move(style);
}
