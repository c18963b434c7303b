#pragma once

#include "foundation/VLDRange.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <vector>

// A range marked in the text with highlight colours: find results, spelling marks and the user's own.
class VLDHighlightRange : public VLDRange {
public:
    VLDHighlightRange() = default;
    VLDHighlightRange(platform::Range range, std::int32_t type, platform::Ref<const platform::Color> color,
                      platform::Ref<const platform::Color> underlineColor);

    std::int32_t highlightType() const { return type; }
    const platform::Ref<const platform::Color>& highlightColor() const { return color; }
    const platform::Ref<const platform::Color>& highlightUnderlineColor() const { return underline; }
    platform::Ref<VLDRange> copy() const override;

private:
    std::int32_t type = 0;
    platform::Ref<const platform::Color> color;
    platform::Ref<const platform::Color> underline;
};

// An ordered list of ranges.
class VLDRangeArray : public platform::Object {
public:
    std::size_t count() const { return ranges.size(); }
    // Null past the end.
    VLDRange* vldRangeAtIndex(std::size_t index) const {
        return index < ranges.size() ? ranges[index].get() : nullptr;
    }
    void addVLDRange(platform::Ref<VLDRange> range) {
        if (range)
            ranges.push_back(std::move(range));
    }
    void addObjectsFromRangeArray(const VLDRangeArray& other) {
        ranges.insert(ranges.end(), other.ranges.begin(), other.ranges.end());
    }

    // {"RangesArray": the ranges' own property lists in order}; null for an empty list, which its owner
    // then does not write.
    platform::PlistValue propertyListRepresentation() const;
    // Replaces the ranges with those of a stored list; anything else leaves the list empty.
    void loadPropertyListRepresentation(const platform::PlistValue& list);

private:
    std::vector<platform::Ref<VLDRange>> ranges;
};
