/*
 * Turns a text's colours into lists of property lists, writes such lists back into a copy of the
 * text, and names the colour space the text uses. Both list builders run through colorList and
 * differ in how a colour is converted and in whether a missing foreground becomes black. The way
 * back, attributedStringWithMappedColors, finds each run again by the range stored in its entry,
 * so a list belongs with the text it was made from or one with the same runs.
 */
#include "text/TextColorSpace.h"

#include "foundation/VLDAttributeRuns.h"
#include "foundation/VLDColorConversion.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/MutableAttributedString.h"
#include "platform/Shadow.h"
#include "platform/TextAttributes.h"

#include <array>

using platform::AttributedString;
using platform::Color;
using platform::PlistValue;
using platform::Ref;
using platform::TextAttributes;

namespace {

// The colour keys a run may carry, in list order; the shadow's colour comes last.
constexpr std::array<std::string_view, 5> kColorKeys = {
    platform::kForegroundColorAttributeName, platform::kBackgroundColorAttributeName,
    platform::kStrikethroughColorAttributeName, platform::kStrokeColorAttributeName,
    platform::kUnderlineColorAttributeName};

// An empty string gives no runs, so no range of length 0 is asked for and the callers' loops do
// nothing.
std::vector<VLDAttributeRun> wholeRuns(const AttributedString& string) {
    if (string.length() == 0)
        return {};
    return attributeRunsInRange(string, platform::makeRange(0, string.length()));
}

// Null stands both for a run without a shadow and for a shadow without a colour.
Ref<const Color> shadowColor(const TextAttributes& attributes) {
    const Ref<const platform::Shadow> shadow = attributes.shadow();
    return shadow ? shadow->color() : nullptr;
}

template <typename Convert>
TextColorList colorList(const AttributedString& string, bool blackForeground, Convert convert) {
    // Each run gets an entry, even one with no colours, so the list matches the runs one to one.
    TextColorList list;
    for (const VLDAttributeRun& run : wholeRuns(string)) {
        TextColorRun entry{run.range, {}};
        for (const std::string_view key : kColorKeys) {
            Ref<const Color> color = run.attributes.color(key);
            // The substituted black goes through convert like a colour of the run's own, so it too
            // is stored in the requested model.
            if (!color && blackForeground && key == platform::kForegroundColorAttributeName)
                color = Color::black();
            if (color)
                entry.colors.emplace_back(std::string(key), convert(*color));
        }
        if (const Ref<const Color> shadow = shadowColor(run.attributes))
            entry.colors.emplace_back(std::string(platform::kShadowAttributeName), convert(*shadow));
        list.push_back(std::move(entry));
    }
    return list;
}

} // namespace

TextColorList mappedTextColorDictionaries(const AttributedString& string, std::string_view displayName) {
    return colorList(string, true, [displayName](const Color& color) {
        return colorPropertyListInColorSpace(color, displayName);
    });
}

TextColorList unmappedTextColorDictionaries(const AttributedString& string) {
    return colorList(string, false, [](const Color& color) { return colorToPropertyList(&color); });
}

Ref<const AttributedString> attributedStringWithMappedColors(const AttributedString& string,
                                                             const TextColorList& list) {
    const Ref<platform::MutableAttributedString> copy = string.mutableCopy();
    for (const TextColorRun& entry : list) {
        // A range may end exactly at the end of the text: with 10 characters, location 6 and
        // length 4 is used, while length 5 is skipped.
        if (entry.colors.empty() || entry.range.length == 0 ||
            platform::maxRange(entry.range) > string.length())
            continue;
        // The attributes come from the first character of the entry and are then set over its
        // whole range. An entry must therefore cover a single run; across several, the first one's
        // font and other attributes would replace the rest.
        TextAttributes attributes = string.attributesAtIndex(entry.range.location);
        for (const auto& [key, stored] : entry.colors) {
            const Ref<const Color> color = colorFromPropertyList(stored);
            // A stored colour that cannot be read leaves the run's present colour in place.
            if (!color)
                continue;
            if (key == platform::kShadowAttributeName) {
                // A colour for a shadow the run does not have is ignored.
                const Ref<const platform::Shadow> shadow = attributes.shadow();
                if (!shadow)
                    continue;
                // The shadow object belongs to the source text as well, so a copy is recoloured
                // and the source keeps its colour.
                const Ref<platform::Shadow> recoloured = shadow->copy();
                recoloured->setColor(color);
                attributes.set(key, Ref<const platform::Shadow>(recoloured));
            } else {
                attributes.set(key, color);
            }
        }
        copy->setAttributes(attributes, entry.range);
    }
    return copy->attributedSubstringFromRange(platform::makeRange(0, copy->length()));
}

std::string textColorSpaceName(const AttributedString& string) {
    const std::vector<VLDAttributeRun> runs = wholeRuns(string);
    // The first run's foreground sets the space that all other colours are compared with.
    const Ref<const Color> first =
        runs.empty() ? nullptr : runs.front().attributes.color(platform::kForegroundColorAttributeName);
    if (!first)
        return std::string(colorSpaceDisplayNameOfColor(Color::black().get()));
    const std::string_view space = first->colorSpaceName();
    // An absent colour does not count as a different one; the foreground, tested separately below,
    // is the one colour a run must have.
    const auto other = [&space](const Ref<const Color>& color) {
        return color && color->colorSpaceName() != space;
    };
    for (const VLDAttributeRun& run : runs) {
        const Ref<const Color> foreground = run.attributes.color(platform::kForegroundColorAttributeName);
        bool fails = !foreground || foreground->colorSpaceName() != space;
        for (const std::string_view key : kColorKeys)
            fails = fails || other(run.attributes.color(key));
        fails = fails || other(shadowColor(run.attributes));
        // One run that differs settles the answer, so the remaining runs are not examined.
        if (fails)
            return std::string(kVariousTitle);
    }
    return std::string(colorSpaceDisplayNameOfColor(first.get()));
}

// Written by hand rather than from a field table: the stored form is an array of runs, each a range and
// its colours' key and colour pairs, with no keyed fields to declare.
PlistValue VLDTextColorList::propertyListRepresentation() const {
    // Keys and colours alternate in one flat array, so a run with two colours gives four items
    // after its range. The leader lists are not part of this form.
    platform::PlistArray entries;
    for (const TextColorRun& entry : textList) {
        platform::PlistArray pairs;
        for (const auto& [key, color] : entry.colors) {
            pairs.push_back(PlistValue::string(key));
            pairs.push_back(color);
        }
        entries.push_back(PlistValue::array({PlistValue::string(platform::stringFromRange(entry.range)),
                                             PlistValue::array(std::move(pairs))}));
    }
    return PlistValue::array(std::move(entries));
}
