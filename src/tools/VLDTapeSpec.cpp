/*
 * Builds the text attributes that tape readouts are drawn with and converts attributes to and from
 * property lists. A new spec fills three sets: plain, snapped and the tape's own. Only the plain
 * set is archived, as a binary property list nested as data under one key. Reading is forgiving: a
 * part that is missing or unreadable is left out, and a plain set read without a font takes over
 * the font in use, which the constructor has already provided.
 */
#include "tools/VLDTapeSpec.h"

#include "foundation/VLDColorPlists.h"
#include "foundation/VLDFont.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/ArchiveStream.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Shadow.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

using platform::AttributeValue;
using platform::Color;
using platform::Font;
using platform::PlistValue;
using platform::Ref;
using platform::TextAttributes;

namespace {

constexpr std::string_view kTapeCursorAttributeKey = "TapeCursorAttribute";
constexpr std::string_view kShadowColorKey = "ShadowColor";
constexpr std::string_view kShadowBlurRadiusKey = "ShadowBlurRadius";
constexpr std::string_view kShadowOffsetKey = "ShadowOffset";
// Digits of the shadow's stored numbers.
constexpr std::int32_t kShadowPrecision = 6;
constexpr double kReadoutFontSize = 10;
// The tape's numbers fall back to the interface's mini size.
constexpr double kMiniFontSize = 9;
constexpr std::string_view kTapeFontName = "Arial Black";

// The colour keys read back, in order.
constexpr std::string_view kColorKeys[] = {
    platform::kForegroundColorAttributeName, platform::kBackgroundColorAttributeName,
    platform::kStrikethroughColorAttributeName, platform::kStrokeColorAttributeName,
    platform::kUnderlineColorAttributeName};

// The drawing files' stand-ins for a missing font or an unusable size would replace the readout's own
// font, so a described font counts only when it is installed at a real size.
bool describedFontInstalled(const VLDFont& described) {
    const double size = described.fontPointSize();
    // Infinity is greater than zero, so the size needs the finiteness test as well.
    if (!(std::isfinite(size) && size > 0))
        return false;
    const std::optional<std::string>& name = described.fontNameVLDFont();
    const std::optional<std::string>& family = described.fontFamilyNameVLDFont();
    // The name is tried first, and the family only when the name is absent or finds nothing.
    return (name && Font::withName(*name, size)) || (family && Font::withFamily(*family, size));
}

// Falls back to the default font at the same size, which need not be bold.
Ref<const Font> boldSystemFont(double size) {
    if (Ref<const Font> bold = Font::withFamilyAndFace(Font::kDefaultFamily, "Bold", size))
        return bold;
    return Font::defaultFont(size);
}

const Ref<const Color>& plainTextColor() {
    static const Ref<const Color> color = Color::calibratedRGB(0.141176, 0.138235, 0.075882);
    return color;
}

// Differs from the plain colour only in having no red.
const Ref<const Color>& snappedTextColor() {
    static const Ref<const Color> color = Color::calibratedRGB(0, 0.138235, 0.075882);
    return color;
}

PlistValue shadowToPropertyList(const platform::Shadow& shadow) {
    PlistValue list = PlistValue::dictionary();
    if (shadow.color())
        list.set(platform::PlistKey::constant(kShadowColorKey), colorToPropertyList(shadow.color().get()));
    // Blur and offset are written as strings; the reader accepts the blur as a number too.
    list.set(platform::PlistKey::constant(kShadowBlurRadiusKey),
             PlistValue::string(decimalStringWithPrecision(kShadowPrecision, shadow.blurRadius())));
    list.set(platform::PlistKey::constant(kShadowOffsetKey),
             PlistValue::string(sizeStringWithPrecision(kShadowPrecision, shadow.offset())));
    return list;
}

// Starts from a new shadow and overwrites only what the list holds in usable form, so a missing or
// non-finite blur or offset keeps the new shadow's own value.
Ref<const platform::Shadow> shadowFromPropertyList(const PlistValue& list) {
    Ref<platform::Shadow> shadow = platform::make<platform::Shadow>();
    const PlistValue& color = list[kShadowColorKey];
    if (!color.isNull())
        shadow->setColor(colorFromPropertyList(color));
    const PlistValue& blur = list[kShadowBlurRadiusKey];
    if (blur.isNumber() || blur.isString()) {
        const double radius = blur.doubleValue();
        if (std::isfinite(radius))
            shadow->setBlurRadius(radius);
    }
    if (const std::string* offset = list[kShadowOffsetKey].asString()) {
        const platform::Size size = platform::sizeFromString(*offset);
        // One bad part rejects the whole offset, so width and height stay a matching pair.
        if (std::isfinite(size.width) && std::isfinite(size.height))
            shadow->setOffset(size);
    }
    return shadow;
}

} // namespace

// The value's kind picks the stored form and the attribute name becomes the key; a shadow turns
// into a nested dictionary.
PlistValue propertyListFromTextAttributes(const TextAttributes& attributes) {
    PlistValue list = PlistValue::dictionary();
    for (const auto& [name, value] : attributes) {
        switch (value.kind()) {
        case AttributeValue::Kind::string:
            list.set(name, PlistValue::string(value.string()));
            break;
        case AttributeValue::Kind::number:
            list.set(name, PlistValue::real(value.number()));
            break;
        case AttributeValue::Kind::color:
            list.set(name, colorToPropertyList(value.color().get()));
            break;
        case AttributeValue::Kind::shadow:
            list.set(name, shadowToPropertyList(*value.shadow()));
            break;
        case AttributeValue::Kind::font:
            // Our font description, which reads back as the installed font or a fallback.
            list.set(name, makeArchiveTarget<VLDFont>(value.font().get())->propertyListRepresentation());
            break;
        // Paragraph styles are skipped, so the list has no entry for them.
        case AttributeValue::Kind::paragraphStyle:
            break;
        }
    }
    return list;
}

// Looks up a fixed set of keys instead of walking the list: five colours, the shadow and the font.
// Other entries are ignored, and a value that is not a dictionary gives an empty set.
TextAttributes textAttributesFromPropertyList(const PlistValue& list) {
    TextAttributes attributes;
    if (!list.isDictionary())
        return attributes;
    for (const std::string_view key : kColorKeys) {
        const PlistValue& stored = list[key];
        if (stored.isNull())
            continue;
        // A colour that cannot be read leaves its key unset rather than storing a null reference.
        if (Ref<const Color> color = colorFromPropertyList(stored))
            attributes.set(key, color);
    }
    if (const PlistValue& shadow = list[platform::kShadowAttributeName]; shadow.isDictionary())
        attributes.set(platform::kShadowAttributeName, shadowFromPropertyList(shadow));
    const PlistValue& font = list[platform::kFontAttributeName];
    // A font comes in one of two forms: a dictionary that VLDFont reads, or data holding an
    // archived font object. If neither yields a font the attribute stays unset, and
    // loadPropertyListRepresentation makes up for that.
    if (font.isDictionary()) {
        const Ref<VLDFont> described = makeArchiveTarget<VLDFont>();
        described->loadPropertyListRepresentation(font);
        if (Ref<const Font> installed = describedFontInstalled(*described) ? described->nsFont() : nullptr;
            installed && std::isfinite(installed->pointSize()))
            attributes.set(platform::kFontAttributeName, installed);
    } else if (const platform::PlistData* archived = font.asData()) {
        Ref<platform::Object> object;
        if (platform::unarchiveObject(*archived, &object, nullptr)) {
            // The archive may hold another kind of object, so it is taken only if it is a font.
            if (Ref<const Font> unarchived = platform::refCast<const Font>(object))
                attributes.set(platform::kFontAttributeName, unarchived);
        }
    }
    return attributes;
}

VLDTapeSpec::VLDTapeSpec() {
    buildTapeCursorStringAttributes();
    buildTapeStringAttributes();
}

void VLDTapeSpec::buildTapeCursorStringAttributes() {
    // As built here, plain and snapped share font and size, so switching between them changes the
    // colour and not the text's width.
    plain = TextAttributes{{std::string(platform::kForegroundColorAttributeName), plainTextColor()},
                           {std::string(platform::kFontAttributeName), boldSystemFont(kReadoutFontSize)}};
    snapped = TextAttributes{{std::string(platform::kForegroundColorAttributeName), snappedTextColor()},
                             {std::string(platform::kFontAttributeName), boldSystemFont(kReadoutFontSize)}};
}

void VLDTapeSpec::buildTapeStringAttributes() {
    // The fallback changes the size too: 10 with the named font, 9 with the default one.
    Ref<const Font> font = Font::withName(kTapeFontName, kReadoutFontSize);
    if (!font)
        font = Font::defaultFont(kMiniFontSize);
    tape = TextAttributes{{std::string(platform::kForegroundColorAttributeName), Color::white()},
                          {std::string(platform::kFontAttributeName), font}};
}

void VLDTapeSpec::loadFromTapeSpec(const VLDTapeSpec& other) {
    plain = other.plain;
    tape = other.tape;
}

Ref<VLDTapeSpec> VLDTapeSpec::copy() const {
    Ref<VLDTapeSpec> spec = platform::make<VLDTapeSpec>();
    spec->loadFromTapeSpec(*this);
    return spec;
}

// Written by hand rather than from a field table: the one key holds a binary property list of text
// attributes, whose keys are the attribute names the spec happens to hold (an open set, each kind read back
// by its own rule) rather than fields of the spec.
PlistValue VLDTapeSpec::propertyListRepresentation() const {
    PlistValue list = PlistValue::dictionary();
    // An empty plain set writes no key, which the loader treats as nothing to load.
    if (plain.empty())
        return list;
    platform::PlistData data;
    // If serialising fails the key is left out and the caller gets an empty dictionary.
    if (platform::PropertyListSerialization::dataFromPropertyList(
            propertyListFromTextAttributes(plain), platform::PropertyListFormat::binary, &data, nullptr))
        list.set(platform::PlistKey::constant(kTapeCursorAttributeKey), PlistValue::data(std::move(data)));
    return list;
}

// Replaces the plain set only once the nested data has been decoded to a dictionary; an earlier
// exit leaves the spec as it was.
void VLDTapeSpec::loadPropertyListRepresentation(const PlistValue& list) {
    const platform::PlistData* data = list.isDictionary() ? list[kTapeCursorAttributeKey].asData() : nullptr;
    if (!data)
        return;
    PlistValue stored;
    if (!platform::PropertyListSerialization::propertyListFromData(*data, &stored, nullptr, nullptr) ||
        !stored.isDictionary())
        return;
    TextAttributes read = textAttributesFromPropertyList(stored);
    // A font that could not be read back keeps the one in use, so the readout never draws without one.
    if (!read.font() && plain.font())
        read.set(platform::kFontAttributeName, plain.font());
    // The set is replaced, not merged: stored data with just a foreground colour leaves that
    // colour and the previous font, and a shadow held before is gone.
    plain = std::move(read);
}
