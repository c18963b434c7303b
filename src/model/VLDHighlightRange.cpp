#include "model/VLDHighlightRange.h"

using platform::Ref;

VLDHighlightRange::VLDHighlightRange(platform::Range range, std::int32_t type,
                                     Ref<const platform::Color> color,
                                     Ref<const platform::Color> underlineColor)
    : VLDRange(range), type(type), color(std::move(color)), underline(std::move(underlineColor)) {}

Ref<VLDRange> VLDHighlightRange::copy() const {
    return platform::make<VLDHighlightRange>(range(), type, color, underline);
}

namespace {

constexpr std::string_view kRangesArrayKey = "RangesArray";

} // namespace

platform::PlistValue VLDRangeArray::propertyListRepresentation() const {
    if (ranges.empty())
        return {};
    platform::PlistArray stored;
    for (const Ref<VLDRange>& range : ranges)
        stored.push_back(range->propertyListRepresentation());
    platform::PlistDictionary list;
    list.set(std::string(kRangesArrayKey), platform::PlistValue::array(std::move(stored)));
    return platform::PlistValue::dictionary(std::move(list));
}

void VLDRangeArray::loadPropertyListRepresentation(const platform::PlistValue& list) {
    ranges.clear();
    const platform::PlistValue stored = list.isDictionary() ? list[kRangesArrayKey] : platform::PlistValue();
    if (!stored.isArray())
        return;
    for (std::size_t i = 0; i < stored.count(); ++i) {
        const Ref<VLDHighlightRange> range = platform::make<VLDHighlightRange>();
        range->loadPropertyListRepresentation(stored.at(i));
        ranges.push_back(range);
    }
}
