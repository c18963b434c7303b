#include "foundation/VLDRange.h"

#include "foundation/ReverseCompatibleSetting.h"

#include <charconv>
#include <string>

using platform::PlistDictionary;
using platform::Ref;
using platform::PlistValue;

namespace {

constexpr std::string_view kLocationKey = "Location";
constexpr std::string_view kLengthKey = "Length";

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

PlistValue VLDRange::propertyListRepresentation() const {
    if (reverseCompatible() != kReverseCompatibleDefault)
        return PlistValue::string(platform::stringFromRange(textRange));
    return PlistValue::dictionary(
        PlistDictionary{{std::string(kLocationKey), PlistValue::string(std::to_string(textRange.location))},
                        {std::string(kLengthKey), PlistValue::string(std::to_string(textRange.length))}});
}

void VLDRange::loadPropertyListRepresentation(const PlistValue& propertyList) {
    if (propertyList.isString()) {
        textRange = platform::rangeFromString(propertyList.stringValue());
        return;
    }
    const PlistDictionary* dictionary = propertyList.asDictionary();
    if (!dictionary)
        return;
    if (const PlistValue* location = dictionary->find(kLocationKey)) {
        const std::optional<long long> value = leadingInteger(location->stringValue());
        textRange.location = value && *value >= 0 ? static_cast<std::size_t>(*value) : platform::kNotFound;
    }
    if (const PlistValue* length = dictionary->find(kLengthKey)) {
        const std::optional<long long> value = leadingInteger(length->stringValue());
        textRange.length = value && *value > 0 ? static_cast<std::size_t>(*value) : 0;
    }
}

Ref<VLDRange> VLDRange::vldRangeWithRange(platform::Range range) {
    return platform::make<VLDRange>(range);
}

Ref<VLDRange> VLDRange::copy() const {
    return platform::make<VLDRange>(textRange);
}
