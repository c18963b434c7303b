#pragma once

#include "attributes/VLDAttributeValue.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class AttributedString;
} // namespace platform

// The colours of an attributed string run by run, for converting them to one colour model and back: each
// entry holds a run's range and, key then colour property list, the colours the run carries in the order
// foreground, background, strikethrough, stroke, underline and the shadow's colour under the shadow key.
// Text areas and annotations answer their text's colour space through these. Main thread only.
struct TextColorRun {
    platform::Range range;
    std::vector<std::pair<std::string, platform::PlistValue>> colors;
};
using TextColorList = std::vector<TextColorRun>;

// Every colour converted to the model of displayName; a run without a foreground colour gets black in it.
TextColorList mappedTextColorDictionaries(const platform::AttributedString& string,
                                          std::string_view displayName);
// The colours as they are; a run without a foreground colour has no foreground entry.
TextColorList unmappedTextColorDictionaries(const platform::AttributedString& string);
// A copy with each entry's colours set over its range; entries reaching past the string, and a shadow
// colour where the run has no shadow, are left out.
platform::Ref<const platform::AttributedString>
attributedStringWithMappedColors(const platform::AttributedString& string, const TextColorList& list);
// The display name of the space all the text's colours share; "Various" when they differ, black's space
// when the text has no runs or its first run no foreground colour.
std::string textColorSpaceName(const platform::AttributedString& string);

// A text's colour lists handed through the graphics' colour-space calls: the text's list and one list
// per tab leader with colours of its own, in the order the text's tab sets give them.
class VLDTextColorList : public VLDAttributeValue {
public:
    static constexpr std::string_view kClassName = "VLDTextColorList";

    VLDTextColorList(TextColorList text, std::vector<std::vector<platform::PlistValue>> leaders)
        : textList(std::move(text)), leaderLists(std::move(leaders)) {}

    const TextColorList& text() const { return textList; }
    const std::vector<std::vector<platform::PlistValue>>& leaders() const { return leaderLists; }

    std::string_view className() const override { return kClassName; }
    bool targetMatches(const VLDArchiveHash& other) const override { return &other == this; }
    unsigned hashIndex() const override { return 0; }
    // The text's list as an array of [range, [key, colour, …]] entries.
    platform::PlistValue propertyListRepresentation() const override;

private:
    TextColorList textList;
    std::vector<std::vector<platform::PlistValue>> leaderLists;
};
