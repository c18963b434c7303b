// What the text commands do to a text area's own text: fonts, sizes, traits, weight, alignment, underline,
// strike, overline, kerning and colour, over the whole text, each change one undoable change of contents.

#include "text/VLDTextArea.h"

#include "text/TextRunEditing.h"
#include "text/VLDAttributeRunFunctions.h"

#include "model/VLDHighlightRange.h"

#include "attributes/VLDParagraph.h"
#include "attributes/VLDTabs.h"
#include "model/VLDGraphic.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RichText.h"
#include "platform/TextAttributes.h"

#include <algorithm>
#include <cmath>

using platform::AttributedString;
using platform::Font;
using platform::MutableAttributedString;
using platform::Range;
using platform::Ref;

namespace {

// The kern step of loosening and tightening.
constexpr double kKernStep = 0.125;
// Sizes a text may take.
constexpr double kSmallestFontSize = 1;
constexpr double kLargestFontSize = 1000;
// The slant of oblique text.
constexpr double kObliqueness = 0.2;

Range wholeText(const AttributedString& text) {
    return platform::makeRange(0, text.length());
}

Ref<const Font> runFont(const platform::TextAttributes& attributes) {
    const platform::AttributeValue* value = attributes.find(platform::kFontAttributeName);
    Ref<const Font> font = value ? value->font() : nullptr;
    return font ? font : Font::defaultFont();
}

std::optional<platform::PlistData> binaryData(const platform::PlistValue& list) {
    platform::PlistData data;
    if (list.isNull() || !platform::PropertyListSerialization::dataFromPropertyList(
                             list, platform::PropertyListFormat::binary, &data, nullptr))
        return std::nullopt;
    return data;
}

} // namespace

void VLDTextArea::fontsEdited(const std::function<Ref<const Font>(const Ref<const Font>&)>& change) {
    if (contents->length() == 0)
        return;
    editContents([&change](MutableAttributedString& text) {
        editAttributeRuns(text, wholeText(text), [&change](platform::TextAttributes& attributes) {
            if (Ref<const Font> changed = change(runFont(attributes)))
                attributes.set(platform::kFontAttributeName, std::move(changed));
        });
    });
}

Ref<const Font> VLDTextArea::selectionFont() const {
    if (contents->length() == 0)
        return nullptr;
    return runFont(contents->attributesAtIndex(0));
}

void VLDTextArea::setSelectionFontFamily(const std::string& family) {
    fontsEdited([&family](const Ref<const Font>& font) {
        return platform::FontManager::convertFontToFamily(font, family);
    });
}

void VLDTextArea::changeFontFamily(const std::string& family) {
    if (contents->length() == 0)
        return;
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    editAttributeRuns(*edited, wholeText(*edited), [&family](platform::TextAttributes& attributes) {
        if (Ref<const Font> changed = platform::FontManager::convertFontToFamily(runFont(attributes), family))
            attributes.set(platform::kFontAttributeName, std::move(changed));
    });
    setVLDContentsWithMutableAttributedString(*edited);
    invalidateBounds();
}

std::int32_t VLDTextArea::paragraphAlignment() const {
    if (contents->length() == 0)
        return kNoParagraphAlignment;
    const platform::AttributeValue* value =
        contents->attributeAtIndex(platform::kParagraphStyleAttributeName, 0);
    const Ref<const platform::ParagraphStyle> style = value ? value->paragraphStyle() : nullptr;
    return static_cast<std::int32_t>(style ? style->alignment() : platform::TextAlignment::left);
}

void VLDTextArea::setParagraphAlignment(std::int32_t alignment) {
    if (alignment < 0 || alignment > static_cast<std::int32_t>(VLDParagraph::kAlignNatural))
        return;
    editContents([alignment](MutableAttributedString& text) {
        editAttributeRuns(text, wholeText(text), [alignment](platform::TextAttributes& attributes) {
            const platform::AttributeValue* value = attributes.find(platform::kParagraphStyleAttributeName);
            const Ref<const platform::ParagraphStyle> style = value ? value->paragraphStyle() : nullptr;
            const Ref<platform::MutableParagraphStyle> changed =
                (style ? style : platform::ParagraphStyle::defaultParagraphStyle())->mutableCopy();
            changed->setAlignment(static_cast<platform::TextAlignment>(alignment));
            attributes.set(platform::kParagraphStyleAttributeName,
                           Ref<const platform::ParagraphStyle>(changed));
        });
    });
}

void VLDTextArea::checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                              std::int32_t* strikeBits) const {
    if (acceptsUnderline)
        *acceptsUnderline = true;
    if (contents->length() == 0)
        return;
    const auto bits = [this](std::string_view key) {
        const platform::AttributeValue* value = contents->attributeAtIndex(key, 0);
        return value ? static_cast<std::int32_t>(value->integer()) : 0;
    };
    if (underlineBits)
        *underlineBits |= bits(platform::kUnderlineStyleAttributeName);
    if (strikeBits)
        *strikeBits |= bits(platform::kStrikethroughStyleAttributeName);
}

void VLDTextArea::checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold, bool* isItalic,
                                         bool* isOblique, bool* isOverline, bool* acceptsOverline) const {
    if (acceptsBold)
        *acceptsBold = true;
    if (acceptsItalic)
        *acceptsItalic = true;
    if (acceptsOverline)
        *acceptsOverline = true;
    if (contents->length() == 0)
        return;
    const platform::TextAttributes& first = contents->attributesAtIndex(0);
    const platform::FontTraitMask traits = runFont(first)->traits();
    if (isBold)
        *isBold = *isBold || (traits & platform::kBoldFontMask);
    if (isItalic)
        *isItalic = *isItalic || (traits & platform::kItalicFontMask);
    if (isOblique) {
        const platform::AttributeValue* slant = first.find(platform::kObliquenessAttributeName);
        *isOblique = *isOblique || (slant && slant->number() != 0);
    }
    if (isOverline)
        *isOverline = *isOverline || (overlineList && overlineList->count() > 0);
}

void VLDTextArea::applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const std::string& key) {
    editContents([style, mask, &key](MutableAttributedString& text) {
        applyUnderlineOrStrikeInRange(style, mask, 0, text.length(), &text, key);
    });
}

void VLDTextArea::applyOverline(bool overline) {
    const Ref<VLDRangeArray> old = overlineList;
    Ref<VLDRangeArray> changed;
    if (overline && contents->length() > 0) {
        changed = platform::make<VLDRangeArray>();
        changed->addVLDRange(VLDRange(wholeText(*contents)));
    }
    registerUndo([old](VLDGraphic& graphic) {
        auto& area = static_cast<VLDTextArea&>(graphic);
        area.applyOverline(old && old->count() > 0);
    });
    willChange();
    overlineList = changed;
    didChange();
}

void VLDTextArea::boldTextFont() {
    if (contents->length() == 0)
        return;
    editContents([](MutableAttributedString& text) {
        toggleFontTraitInRange(platform::kBoldFontMask, 0, text.length(), &text);
    });
}

void VLDTextArea::italicTextFont() {
    if (contents->length() == 0)
        return;
    editContents([](MutableAttributedString& text) {
        toggleFontTraitInRange(platform::kItalicFontMask, 0, text.length(), &text);
    });
}

void VLDTextArea::obliqueTextFont() {
    if (contents->length() == 0)
        return;
    const platform::AttributeValue* slant =
        contents->attributeAtIndex(platform::kObliquenessAttributeName, 0);
    const bool oblique = slant && slant->number() != 0;
    editContents([oblique](MutableAttributedString& text) {
        if (oblique)
            text.removeAttribute(platform::kObliquenessAttributeName, wholeText(text));
        else
            text.addAttribute(platform::kObliquenessAttributeName, platform::AttributeValue(kObliqueness),
                              wholeText(text));
    });
}

void VLDTextArea::changeTextWeight(std::int64_t senderTag) {
    const bool heavier = senderTag == 1;
    fontsEdited([heavier](const Ref<const Font>& font) {
        return platform::FontManager::convertWeight(heavier, font);
    });
}

bool VLDTextArea::canAnyTextChangeWeight(bool heavier) const {
    bool can = false;
    for (const platform::AttributedString::Run& run : contents->attributeRuns(wholeText(*contents))) {
        const Ref<const Font> font = runFont(*run.attributes);
        const Ref<const Font> changed = platform::FontManager::convertWeight(heavier, font);
        can = can || (changed && changed->fontName() != font->fontName());
    }
    return can;
}

void VLDTextArea::changeTextSize(double step) {
    fontsEdited([step](const Ref<const Font>& font) {
        const double size = std::clamp(font->pointSize() + step, kSmallestFontSize, kLargestFontSize);
        return platform::FontManager::convertFontToSize(font, size);
    });
}

void VLDTextArea::changeTextToSize(double pointSize) {
    if (!(pointSize >= kSmallestFontSize && pointSize <= kLargestFontSize))
        return;
    fontsEdited([pointSize](const Ref<const Font>& font) {
        return platform::FontManager::convertFontToSize(font, pointSize);
    });
}

void VLDTextArea::touchBarSetTextColor(const Ref<const platform::Color>& color, bool withUndo) {
    if (!color || contents->length() == 0)
        return;
    if (withUndo) {
        changeTextColorWithUndo(color);
        return;
    }
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    edited->addAttribute(platform::kForegroundColorAttributeName, color, wholeText(*edited));
    willChange();
    setVLDContentsWithMutableAttributedString(*edited);
    didChange();
}

void VLDTextArea::changeTextColorWithUndo(const Ref<const platform::Color>& color) {
    if (!color)
        return;
    editContents(
        [&color](MutableAttributedString& text) { setTextColorInRange(color, 0, text.length(), &text); });
}

void VLDTextArea::kernOffTextFontAction() {
    editContents([](MutableAttributedString& text) {
        text.addAttribute(platform::kKernAttributeName, platform::AttributeValue(0.0), wholeText(text));
    });
}

void VLDTextArea::kernDefaultTextFontAction() {
    editContents([](MutableAttributedString& text) {
        text.removeAttribute(platform::kKernAttributeName, wholeText(text));
    });
}

namespace {

void stepKern(MutableAttributedString& text, double step) {
    editAttributeRuns(text, wholeText(text), [step](platform::TextAttributes& attributes) {
        const platform::AttributeValue* value = attributes.find(platform::kKernAttributeName);
        const double kern = (value ? value->number() : 0) + step;
        if (std::fabs(kern) < kKernStep / 2)
            attributes.remove(platform::kKernAttributeName);
        else
            attributes.set(platform::kKernAttributeName, platform::AttributeValue(kern));
    });
}

} // namespace

void VLDTextArea::loosenKerningWithUndo() {
    editContents([](MutableAttributedString& text) { stepKern(text, kKernStep); });
}

void VLDTextArea::tightenKerningWithUndo() {
    editContents([](MutableAttributedString& text) { stepKern(text, -kKernStep); });
}

bool VLDTextArea::anyTextWithKerningOn() const {
    for (const platform::AttributedString::Run& run : contents->attributeRuns(wholeText(*contents))) {
        const platform::AttributeValue* value = run.attributes->find(platform::kKernAttributeName);
        if (!value || value->number() != 0)
            return true;
    }
    return false;
}

bool VLDTextArea::anyTextWithKerningNotDefault() const {
    for (const platform::AttributedString::Run& run : contents->attributeRuns(wholeText(*contents)))
        if (run.attributes->contains(platform::kKernAttributeName))
            return true;
    return false;
}

void VLDTextArea::copyFontTextFontAction() {
    if (const Ref<const Font> font = selectionFont())
        platform::copyFontToPasteboard(*font);
}

// Only the family is taken: sizes and traits of the text stay.
void VLDTextArea::pasteFontTextFontAction() {
    if (const Ref<const Font> font = platform::fontFromPasteboard())
        setSelectionFontFamily(font->familyName());
}

std::optional<platform::PlistData> VLDTextArea::tabsData() const {
    if (tabSets.empty())
        return std::nullopt;
    return binaryData(tabSets.front()->propertyListRepresentation());
}

bool VLDTextArea::anyParagraph() const {
    return contents->length() > 0 && contents->attributeAtIndex(platform::kParagraphStyleAttributeName, 0);
}

std::optional<platform::PlistData> VLDTextArea::paragraphData() const {
    if (!anyParagraph())
        return std::nullopt;
    const platform::AttributeValue* value =
        contents->attributeAtIndex(platform::kParagraphStyleAttributeName, 0);
    const Ref<VLDParagraph> paragraph = VLDParagraph::initWithParagraphStyle(value->paragraphStyle().get());
    paragraph->setLineFragmentPadding(padding);
    return binaryData(paragraph->propertyListRepresentation());
}
