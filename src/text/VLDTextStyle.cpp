#include "text/VLDTextStyle.h"

#include "foundation/VLDProgramFonts.h"

#include "platform/FontManager.h"

#include <cmath>

using platform::Font;
using platform::Ref;
using platform::TextAttributes;

namespace {

// The slant a text gets when made oblique, and the least that counts as oblique.
constexpr double kObliqueSlant = 0.2;
constexpr double kObliqueThreshold = 0.05;

Ref<const Font> fontOr(const TextAttributes& attributes, const Ref<const Font>& fallback) {
    Ref<const Font> font = attributes.font();
    return font ? font : fallback;
}

Ref<const Font> toggledTrait(const Ref<const Font>& font, platform::FontTraitMask trait) {
    return (font->traits() & trait) == trait ? platform::FontManager::convertFontToNotHaveTrait(font, trait)
                                             : platform::FontManager::convertFontToHaveTrait(font, trait);
}

} // namespace

void toggleFontTraitOfAttributes(TextAttributes& attributes, platform::FontTraitMask trait,
                                 const Ref<const Font>& fallback) {
    const Ref<const Font> font = fontOr(attributes, fallback);
    if (!font)
        return;
    if (Ref<const Font> changed = toggledTrait(font, trait))
        attributes.set(platform::kFontAttributeName, std::move(changed));
}

void toggleObliquenessOfAttributes(TextAttributes& attributes) {
    if (attributes.contains(platform::kObliquenessAttributeName))
        attributes.remove(platform::kObliquenessAttributeName);
    else
        attributes.set(platform::kObliquenessAttributeName, platform::AttributeValue(kObliqueSlant));
}

void applyLineBitsToAttributes(TextAttributes& attributes, std::int32_t bits, std::int32_t mask,
                               std::string_view key) {
    const platform::AttributeValue* old = attributes.find(key);
    const std::int64_t word = ((old ? old->integer() : 0) & ~std::int64_t{mask}) | (bits & mask);
    if (word == 0)
        attributes.remove(key);
    else
        attributes.set(key, platform::AttributeValue(word));
}

AttributeTraits traitsOfAttributes(const TextAttributes& attributes, const Ref<const Font>& fallback) {
    AttributeTraits traits;
    const Ref<const Font> font = fontOr(attributes, fallback);
    if (!font)
        return traits;
    // A trait is taken when the font manager finds a different face for the change.
    const auto differs = [&font](platform::FontTraitMask trait) {
        const Ref<const Font> changed = toggledTrait(font, trait);
        return changed && !changed->isEqual(*font);
    };
    traits.acceptsBold = differs(platform::kBoldFontMask);
    traits.acceptsItalic = differs(platform::kItalicFontMask);
    traits.isBold = (font->traits() & platform::kBoldFontMask) != 0;
    traits.isItalic = (font->traits() & platform::kItalicFontMask) != 0;
    traits.isOblique = std::fabs(attributes.number(platform::kObliquenessAttributeName)) > kObliqueThreshold;
    return traits;
}

VLDTextStyle& VLDTextStyle::textStyleForNew() {
    static VLDTextStyle style;
    return style;
}

TextAttributes VLDTextStyle::textStyleAttributes() const {
    std::lock_guard lock(mutex);
    TextAttributes attributes = kept;
    if (!attributes.font())
        if (Ref<const Font> font = defaultFont())
            attributes.set(platform::kFontAttributeName, std::move(font));
    return attributes;
}

Ref<const Font> VLDTextStyle::fontForNew() const {
    std::lock_guard lock(mutex);
    Ref<const Font> font = kept.font();
    return font ? font : defaultFont();
}

void VLDTextStyle::setFontForNew(const Ref<const Font>& font) {
    if (!font)
        return;
    std::lock_guard lock(mutex);
    kept.set(platform::kFontAttributeName, font);
}

void VLDTextStyle::boldTextFont() {
    const Ref<const Font> fallback = defaultFont();
    std::lock_guard lock(mutex);
    toggleFontTraitOfAttributes(kept, platform::kBoldFontMask, fallback);
}

void VLDTextStyle::italicTextFont() {
    const Ref<const Font> fallback = defaultFont();
    std::lock_guard lock(mutex);
    toggleFontTraitOfAttributes(kept, platform::kItalicFontMask, fallback);
}

void VLDTextStyle::obliqueTextFont() {
    std::lock_guard lock(mutex);
    toggleObliquenessOfAttributes(kept);
}

void VLDTextStyle::applyUnderlineOrStrike(std::int32_t bits, std::int32_t mask, std::string_view key) {
    std::lock_guard lock(mutex);
    applyLineBitsToAttributes(kept, bits, mask, key);
}

void VLDTextStyle::checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold,
                                          bool* isItalic, bool* isOblique, bool* isOverline,
                                          bool* acceptsOverline) const {
    const Ref<const Font> fallback = defaultFont();
    AttributeTraits traits;
    {
        std::lock_guard lock(mutex);
        traits = traitsOfAttributes(kept, fallback);
    }
    const auto add = [](bool* flag, bool value) {
        if (flag)
            *flag = *flag || value;
    };
    add(acceptsBold, traits.acceptsBold);
    add(acceptsItalic, traits.acceptsItalic);
    add(isBold, traits.isBold);
    add(isItalic, traits.isItalic);
    add(isOblique, traits.isOblique);
    // New text has no overline ranges, and the overline command never changes this style.
    add(isOverline, false);
    add(acceptsOverline, false);
}

void VLDTextStyle::checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                               std::int32_t* strikeBits) const {
    std::lock_guard lock(mutex);
    if (acceptsUnderline)
        *acceptsUnderline = true;
    if (underlineBits)
        *underlineBits |= static_cast<std::int32_t>(kept.number(platform::kUnderlineStyleAttributeName));
    if (strikeBits)
        *strikeBits |= static_cast<std::int32_t>(kept.number(platform::kStrikethroughStyleAttributeName));
}

void VLDTextStyle::reset() {
    std::lock_guard lock(mutex);
    kept = TextAttributes();
}
