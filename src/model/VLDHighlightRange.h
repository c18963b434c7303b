#pragma once

#include "foundation/VLDAttributeRuns.h"
#include "foundation/VLDRange.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class AttributedString;
class GraphicsContext;
} // namespace platform
template <typename Owner> struct VLDStoredField;

// A range marked in the text with highlight colours: find results, spelling and grammar marks and the
// user's own. The in-place editor tells spelling from grammar by the type.
class VLDHighlightRange : public VLDRange {
public:
    // The type a highlight has when made without a range, and those of spelling and grammar marks;
    // ranges made from a bare range (find results, overlines) have type 0.
    static constexpr std::int32_t kDefaultHighlightType = 3321;
    static constexpr std::int32_t kSpellingHighlightType = 3322;
    static constexpr std::int32_t kGrammarHighlightType = 3323;

    // No colours, the default type.
    VLDHighlightRange() = default;
    // The range, no colours, type 0.
    explicit VLDHighlightRange(platform::Range range) : VLDRange(range), type(0) {}
    VLDHighlightRange(platform::Range range, std::int32_t type, platform::Ref<const platform::Color> color,
                      platform::Ref<const platform::Color> underlineColor);

    static platform::Ref<VLDHighlightRange> makeSpellingHighlightFromRange(platform::Range range);
    static platform::Ref<VLDHighlightRange> makeGrammarHighlightFromRange(platform::Range range);

    std::int32_t highlightType() const { return type; }
    void setHighlightType(std::int32_t value) { type = value; }
    const platform::Ref<const platform::Color>& highlightColor() const { return color; }
    void setHighlightColor(platform::Ref<const platform::Color> value) { color = std::move(value); }
    const platform::Ref<const platform::Color>& highlightUnderlineColor() const { return underline; }
    void setUnderlineColor(platform::Ref<const platform::Color> value) { underline = std::move(value); }
    // Independent copies of both colours.
    platform::Ref<VLDRange> copy() const override;

    // The highlight over one rectangle of its text: the rectangle filled with the highlight colour and a
    // line of width 1 along its bottom in the underline colour. A fraction more than 0.05 away from 1
    // scales both colours' alpha for this drawing.
    void highlightWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                           double colorFraction) const;

    // Setting 0: {"Location", "Length", colours as dictionaries, "HighlightType"}; otherwise
    // {"HighLightRange" as range text, compact colours, "HighlightType"}. Colours only when set.
    platform::PlistValue propertyListRepresentation() const override;
    // Either form; a value that is no dictionary is read as a bare range.
    void loadPropertyListRepresentation(const platform::PlistValue& propertyList) override;

private:
    static std::span<const VLDStoredField<VLDHighlightRange>> storedFields();

    std::int32_t type = kDefaultHighlightType;
    platform::Ref<const platform::Color> color;
    platform::Ref<const platform::Color> underline;
};

// An ordered list of ranges. Adding and removing keep it sorted by location with no two ranges
// overlapping or touching (one ending at n and one starting at n touch); addObjectsFromRangeArray alone
// appends as given.
class VLDRangeArray : public platform::Object {
public:
    std::size_t count() const { return ranges.size(); }
    void removeAllRanges() { ranges.clear(); }
    // Null past the end.
    VLDRange* vldRangeAtIndex(std::size_t index) const {
        return index < ranges.size() ? ranges[index].get() : nullptr;
    }
    // {0, 0} past the end.
    platform::Range rangeAtIndex(std::size_t index) const;
    // Null when the range there is no highlight or has no such colour.
    platform::Ref<const platform::Color> highlightColorAtIndex(std::size_t index) const;
    platform::Ref<const platform::Color> underlineColorAtIndex(std::size_t index) const;
    const std::vector<platform::Ref<VLDRange>>& rangeArray() const { return ranges; }
    // A list of copies of every range.
    platform::Ref<VLDRangeArray> copy() const;

    // Adds a copy of range, merged with every stored range it overlaps or touches: the first of those
    // takes the union and keeps its own kind, colours and type. A range without location adds nothing.
    void addVLDRange(const VLDRange& range);
    // A highlight of range with no colours and type 0.
    void addRange(platform::Range range);
    // Every stored range cut to its parts outside range; a range split in two keeps its kind, colours
    // and type in both parts.
    void removeRange(platform::Range range);
    // Appends the other list's range objects themselves, unmerged and unsorted.
    void addObjectsFromRangeArray(const VLDRangeArray& other) {
        ranges.insert(ranges.end(), other.ranges.begin(), other.ranges.end());
    }

    // The first stored range holding location; null, or {0, 0}, when none does.
    VLDRange* vldRangeContainingLocation(std::size_t location) const;
    platform::Range rangeContainingLocation(std::size_t location) const;
    // The first stored range sharing characters with range; null, or {kNotFound, 0}, when none does. The
    // range form answers the shared part.
    VLDRange* vldRangeIntersectingRange(platform::Range range) const;
    platform::Range rangeIntersectingRange(platform::Range range) const;

    // {"RangesArray": the ranges' own property lists in order}; null for an empty list, which its owner
    // then does not write.
    platform::PlistValue propertyListRepresentation() const;
    // Replaces the ranges with those of a stored list, each read as a highlight and added (so merged and
    // sorted); anything else leaves the list empty.
    void loadPropertyListRepresentation(const platform::PlistValue& list);

private:
    std::vector<platform::Ref<VLDRange>> ranges;
};

// The attribute runs of text within range (walked as VLDRange::rangesForAttributedString walks them),
// a run cut into up to three pieces at the bounds of the first stored range of list that covers only
// part of it; each piece keeps its run's attributes. Empty for empty text or a range without location.
std::vector<VLDAttributeRun> splitAttributeRunsByRanges(const VLDRange& range,
                                                        const platform::AttributedString& text,
                                                        const VLDRangeArray* list);
