#include "foundation/VLDRange.h"

#include "foundation/ReverseCompatibleSetting.h"

#include "platform/AttributedString.h"

#include <algorithm>

#include <charconv>
#include <string>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kLocationKey = "Location";
constexpr std::string_view kLengthKey = "Length";
// Stored locations and lengths are 32-bit integers.
constexpr std::size_t kLargestStored = 0x7fffffff;

std::size_t rangeStoredNumber(std::size_t value) {
    return std::min(value, kLargestStored);
}

// The leading decimal integer of text; none for text that does not start with one (after blanks) or
// that does not fit.
std::optional<long long> leadingInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

} // namespace

// Written and read by hand rather than from a field table: as the compatibility setting asks, a range is
// one range text rather than a dictionary, and either form reads, which a table of a dictionary's keys
// cannot say.
PlistValue VLDRange::propertyListRepresentation() const {
    if (reverseCompatible() != kReverseCompatibleDefault)
        return PlistValue::string(platform::stringFromRange(textRange));
    return PlistValue::dictionary(
        PlistDictionary{{std::string(kLocationKey), PlistValue::string(std::to_string(textRange.location))},
                        {std::string(kLengthKey), PlistValue::string(std::to_string(textRange.length))}});
}

void VLDRange::loadPropertyListRepresentation(const PlistValue& propertyList) {
    if (propertyList.isString()) {
        const platform::Range read = platform::rangeFromString(propertyList.stringValue());
        textRange = {rangeStoredNumber(read.location), rangeStoredNumber(read.length)};
        return;
    }
    const PlistDictionary* dictionary = propertyList.asDictionary();
    if (!dictionary)
        return;
    if (const PlistValue* location = dictionary->find(kLocationKey)) {
        const std::optional<long long> value = leadingInteger(location->stringValue());
        textRange.location =
            value && *value >= 0 ? rangeStoredNumber(static_cast<std::size_t>(*value)) : platform::kNotFound;
    }
    if (const PlistValue* length = dictionary->find(kLengthKey)) {
        const std::optional<long long> value = leadingInteger(length->stringValue());
        textRange.length = value && *value > 0 ? rangeStoredNumber(static_cast<std::size_t>(*value)) : 0;
    }
}

Ref<VLDRange> VLDRange::vldRangeWithRange(platform::Range range) {
    return platform::make<VLDRange>(range);
}

Ref<VLDRange> VLDRange::copy() const {
    return platform::make<VLDRange>(textRange);
}

std::vector<VLDAttributeRun>
VLDRange::rangesForAttributedString(const platform::AttributedString& text) const {
    std::vector<VLDAttributeRun> runs;
    const std::size_t length = text.length();
    if (textRange.location == platform::kNotFound || textRange.location >= length || textRange.length == 0)
        return runs;
    const std::size_t end = std::min(length, textRange.location + std::min(textRange.length, length));
    for (VLDAttributeRun& run :
         attributeRunsInRange(text, platform::makeRange(textRange.location, end - textRange.location))) {
        if (run.attributes.empty())
            break;
        runs.push_back(std::move(run));
    }
    return runs;
}
