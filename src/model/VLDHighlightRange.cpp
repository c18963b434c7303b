/*
 * Coloured text ranges are held here in a list that stays sorted and merged, and are drawn, stored
 * and used to cut attribute runs. Adding a range joins it with those it overlaps or touches, and
 * removing one trims, splits or drops what it covers, so neighbours always keep a gap between
 * them. Lookups return the first match in that order. Loading a stored list passes each entry
 * through the same adding step, which restores the order whatever the list contained.
 */
#include "model/VLDHighlightRange.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDStoredFields.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <string>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Range;
using platform::Ref;

namespace {

constexpr std::string_view kLocationKey = "Location";
constexpr std::string_view kLengthKey = "Length";
constexpr std::string_view kRangeTextKey = "HighLightRange";
constexpr std::string_view kHighlightColorKey = "HighlightColor";
constexpr std::string_view kUnderlineColorKey = "UnderlineColor";
constexpr std::string_view kHighlightTypeKey = "HighlightType";
constexpr std::string_view kRangesArrayKey = "RangesArray";
// A drawing fraction this close to 1 leaves the colours as they are.
constexpr double kUnscaledFraction = 0.05;

// The colour is built on first use and then shared by every highlight made from it. The three
// colour functions below work the same way.
const Ref<const platform::Color>& spellingHighlightColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(250.0 / 255, 175.0 / 255, 175.0 / 255, 0.8);
    return color;
}

const Ref<const platform::Color>& spellingUnderlineColor() {
    static const Ref<const platform::Color> color = platform::Color::calibratedRGB(250.0 / 255, 0, 0, 0.9);
    return color;
}

const Ref<const platform::Color>& grammarHighlightColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(125.0 / 255, 200.0 / 255, 125.0 / 255, 0.65);
    return color;
}

const Ref<const platform::Color>& grammarUnderlineColor() {
    static const Ref<const platform::Color> color = platform::Color::calibratedRGB(0, 230.0 / 255, 0, 0.85);
    return color;
}

// One past the last position, so {3, 4} ends at 7.
std::size_t endOf(Range r) {
    return r.location + r.length;
}

// Overlapping, or one ending where the other starts.
bool touches(Range a, Range b) {
    // The comparisons include equality, so {0, 3} and {3, 2} touch, while {0, 3} and {4, 1} do not
    // because position 3 lies between them.
    return a.location <= endOf(b) && b.location <= endOf(a);
}

} // namespace

// ---- VLDHighlightRange

VLDHighlightRange::VLDHighlightRange(Range range, std::int32_t type, Ref<const platform::Color> color,
                                     Ref<const platform::Color> underlineColor)
    : VLDRange(range), type(type), color(std::move(color)), underline(std::move(underlineColor)) {}

Ref<VLDHighlightRange> VLDHighlightRange::makeSpellingHighlightFromRange(Range range) {
    return platform::make<VLDHighlightRange>(range, kSpellingHighlightType, spellingHighlightColor(),
                                             spellingUnderlineColor());
}

Ref<VLDHighlightRange> VLDHighlightRange::makeGrammarHighlightFromRange(Range range) {
    return platform::make<VLDHighlightRange>(range, kGrammarHighlightType, grammarHighlightColor(),
                                             grammarUnderlineColor());
}

// The result is a full highlight although the return type is the base. Range lists rely on this to
// keep type and colours when they copy an entry or split off a tail.
Ref<VLDRange> VLDHighlightRange::copy() const {
    return platform::make<VLDHighlightRange>(range(), type, copyOfColor(color.get()),
                                             copyOfColor(underline.get()));
}

void VLDHighlightRange::highlightWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                          double colorFraction) const {
    // A fraction of 0.97 is within 0.05 of 1 and leaves the alpha alone, while 0.5 turns an alpha
    // of 0.8 into 0.4. Fractions well above 1 scale it too.
    const bool scaled = std::fabs(colorFraction - 1) > kUnscaledFraction;
    const auto shown = [&](const Ref<const platform::Color>& c) {
        return scaled ? c->colorWithAlphaComponent(c->alphaComponent() * colorFraction) : c;
    };
    // Either colour may be null, and then that part is not drawn. The fill goes first so that the
    // underline lies on top of it.
    if (color)
        context.fillRect(rect, *shown(color));
    if (underline) {
        const Ref<platform::BezierPath> line = platform::BezierPath::path();
        // The line sits one unit inside the rectangle's far edge: an origin of 10 and a height of
        // 14 put it at 23.
        const double y = rect.origin.y + rect.size.height - 1;
        line->moveTo({rect.origin.x, y});
        line->lineTo({rect.origin.x + rect.size.width, y});
        line->setLineWidth(1);
        context.strokePath(*line, *shown(underline));
    }
}

std::span<const VLDStoredField<VLDHighlightRange>> VLDHighlightRange::storedFields() {
    using V = VLDHighlightRange;
    using Field = VLDStoredField<V>;
    // The table is static, so the span returned from here stays valid after the call.
    static constexpr Field fields[] = {
        // The range is one text in the compact form and two whole numbers in the full one, which the
        // range itself reads from the list: one hook for the three keys.
        Field::custom(
            kRangeTextKey,
            [](const V& highlight, PlistDictionary& list, std::string_view key) {
                const Range range = highlight.range();
                // Only one form is written, depending on the compatibility setting. The reader
                // does not consult that setting: it takes the text if there is one and otherwise
                // hands the whole list to the range.
                if (reverseCompatible() != kReverseCompatibleDefault) {
                    list.set(std::string(key), PlistValue::string(platform::stringFromRange(range)));
                    return;
                }
                list.set(std::string(kLocationKey), PlistValue::string(std::to_string(range.location)));
                list.set(std::string(kLengthKey), PlistValue::string(std::to_string(range.length)));
            },
            [](V& highlight, const PlistValue& list, std::string_view key) {
                if (const PlistValue text = list[key]; text.isString())
                    highlight.VLDRange::loadPropertyListRepresentation(text);
                else
                    highlight.VLDRange::loadPropertyListRepresentation(list);
            }),
        Field::custom(kLocationKey, nullptr, nullptr),
        Field::custom(kLengthKey, nullptr, nullptr),
        Field::color(kHighlightColorKey, &V::color),
        Field::color(kUnderlineColorKey, &V::underline),
        // A whole number, held within what the type holds.
        Field::custom(
            kHighlightTypeKey,
            [](const V& highlight, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), PlistValue::string(std::to_string(highlight.type)));
            },
            [](V& highlight, const PlistValue& list, std::string_view key) {
                // A missing key leaves the type unchanged. The value is clamped before narrowing,
                // so 3000000000 becomes 2147483647 rather than wrapping to a negative type.
                if (const PlistValue value = list[key]; !value.isNull())
                    highlight.type = static_cast<std::int32_t>(
                        std::clamp<long long>(value.integerValue(), INT32_MIN, INT32_MAX));
            }),
    };
    return fields;
}

PlistValue VLDHighlightRange::propertyListRepresentation() const {
    PlistDictionary stored;
    writeStoredFields(storedFields(), *this, stored);
    return PlistValue::dictionary(std::move(stored));
}

void VLDHighlightRange::loadPropertyListRepresentation(const PlistValue& propertyList) {
    // Anything other than a dictionary can describe only the range, so the base class reads it,
    // and the type and colours keep their values.
    if (!propertyList.isDictionary()) {
        VLDRange::loadPropertyListRepresentation(propertyList);
        return;
    }
    readStoredFields(storedFields(), propertyList, *this);
}

// ---- VLDRangeArray

Range VLDRangeArray::rangeAtIndex(std::size_t index) const {
    // An index past the end gives a default range instead of failing.
    return index < ranges.size() ? ranges[index]->range() : Range{};
}

Ref<const platform::Color> VLDRangeArray::highlightColorAtIndex(std::size_t index) const {
    // The list can hold plain ranges as well, which have no colours. The cast yields null for
    // those, and the caller gets a null colour.
    const auto* highlight = dynamic_cast<const VLDHighlightRange*>(vldRangeAtIndex(index));
    return highlight ? highlight->highlightColor() : nullptr;
}

Ref<const platform::Color> VLDRangeArray::underlineColorAtIndex(std::size_t index) const {
    const auto* highlight = dynamic_cast<const VLDHighlightRange*>(vldRangeAtIndex(index));
    return highlight ? highlight->highlightUnderlineColor() : nullptr;
}

// Entries are copied one by one, so changing a range in either list leaves the other alone.
Ref<VLDRangeArray> VLDRangeArray::copy() const {
    const Ref<VLDRangeArray> copied = platform::make<VLDRangeArray>();
    for (const Ref<VLDRange>& range : ranges)
        copied->ranges.push_back(range->copy());
    return copied;
}

// The stored ranges are sorted by location and never touch each other, and each branch here has to
// preserve that. The range is copied when inserted, so the caller keeps its own. When it merges
// instead, only its extent is used: the stored range it joins keeps its own type and colours.
void VLDRangeArray::addVLDRange(const VLDRange& range) {
    const Range added = range.range();
    if (!range.hasLocation())
        return;
    // The comparison is strict, so a range starting exactly where the last one ends goes on to be
    // merged: {0, 3} followed by {3, 2} becomes {0, 5}.
    if (ranges.empty() || added.location > endOf(ranges.back()->range())) {
        ranges.push_back(range.copy());
        return;
    }
    if (endOf(added) < ranges.front()->range().location) {
        ranges.insert(ranges.begin(), range.copy());
        return;
    }
    // The first range it meets takes in every other one it meets.
    auto first = std::find_if(ranges.begin(), ranges.end(),
                              [&](const Ref<VLDRange>& r) { return touches(r->range(), added); });
    // The range falls into a gap between two stored ones. A later one must exist, because a range
    // beyond the last was appended above.
    if (first == ranges.end()) {
        const auto after = std::find_if(ranges.begin(), ranges.end(), [&](const Ref<VLDRange>& r) {
            return r->range().location > added.location;
        });
        ranges.insert(after, range.copy());
        return;
    }
    // With {0, 3}, {5, 2} and {10, 4} stored, adding {3, 7} meets all three. The end grows from 10
    // to 14, the second and third are erased, and the first becomes {0, 14}.
    std::size_t start = std::min((*first)->range().location, added.location);
    std::size_t end = std::max(endOf((*first)->range()), endOf(added));
    auto next = first + 1;
    // Testing against the added range is enough, since stored ranges do not touch one another, and
    // their order lets the loop stop at the first miss. Erasing behind first leaves that iterator
    // valid.
    while (next != ranges.end() && touches((*next)->range(), added)) {
        end = std::max(end, endOf((*next)->range()));
        next = ranges.erase(next);
    }
    (*first)->setRange(platform::makeRange(start, end - start));
}

void VLDRangeArray::addRange(Range range) {
    addVLDRange(VLDHighlightRange(range));
}

// An empty range, or one without a location, removes nothing.
void VLDRangeArray::removeRange(Range removed) {
    if (ranges.empty() || removed.length == 0 || removed.location == platform::kNotFound)
        return;
    const std::size_t removedEnd = endOf(removed);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const Range stored = ranges[i]->range();
        const std::size_t storedEnd = endOf(stored);
        // Ends are exclusive here: a stored range that merely touches the removed one is left
        // whole, unlike when adding.
        if (storedEnd <= removed.location || stored.location >= removedEnd)
            continue;
        // What sticks out on either side decides the case. Removing {3, 4} from {0, 10} leaves a
        // head {0, 3} and a tail {7, 3}.
        const bool keepsHead = stored.location < removed.location;
        const bool keepsTail = storedEnd > removedEnd;
        if (!keepsHead && !keepsTail) {
            ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(i));
            // The next entry has moved into this slot, so the index steps back. At 0 the unsigned
            // value wraps round, and the loop's increment brings it back to 0.
            --i;
        } else if (keepsHead && keepsTail) {
            // The tail is a range of its own, drawn like the head.
            const Ref<VLDRange> tail = ranges[i]->copy();
            tail->setRange(platform::makeRange(removedEnd, storedEnd - removedEnd));
            ranges[i]->setRange(platform::makeRange(stored.location, removed.location - stored.location));
            ranges.insert(ranges.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
            // The tail just inserted starts where the removed range ends, so there is nothing more
            // to cut from it.
            ++i;
        } else if (keepsHead) {
            ranges[i]->setRange(platform::makeRange(stored.location, removed.location - stored.location));
        } else {
            ranges[i]->setRange(platform::makeRange(removedEnd, storedEnd - removedEnd));
        }
    }
}

// The start belongs to the range and the end does not: {3, 4} contains 3 to 6. The list keeps its
// own reference, and the caller gets a bare pointer.
VLDRange* VLDRangeArray::vldRangeContainingLocation(std::size_t location) const {
    for (const Ref<VLDRange>& range : ranges) {
        const Range r = range->range();
        if (location >= r.location && location < endOf(r))
            return range.get();
    }
    return nullptr;
}

Range VLDRangeArray::rangeContainingLocation(std::size_t location) const {
    const VLDRange* found = vldRangeContainingLocation(location);
    // A miss gives a default range here, whereas rangeIntersectingRange marks one with kNotFound,
    // so the two results need different checks.
    return found ? found->range() : Range{};
}

VLDRange* VLDRangeArray::vldRangeIntersectingRange(Range range) const {
    // At least one position has to be shared. Ranges that only touch have an intersection of
    // length 0 and do not count.
    for (const Ref<VLDRange>& stored : ranges)
        if (platform::intersectionRange(stored->range(), range).length > 0)
            return stored.get();
    return nullptr;
}

Range VLDRangeArray::rangeIntersectingRange(Range range) const {
    const VLDRange* found = vldRangeIntersectingRange(range);
    return found ? platform::intersectionRange(found->range(), range) : Range{platform::kNotFound, 0};
}

PlistValue VLDRangeArray::propertyListRepresentation() const {
    // An empty list is stored as a null value, and loading that value gives an empty list again.
    if (ranges.empty())
        return {};
    platform::PlistArray stored;
    for (const Ref<VLDRange>& range : ranges)
        stored.push_back(range->propertyListRepresentation());
    PlistDictionary list;
    list.set(platform::PlistKey::constant(kRangesArrayKey), PlistValue::array(std::move(stored)));
    return PlistValue::dictionary(std::move(list));
}

void VLDRangeArray::loadPropertyListRepresentation(const PlistValue& list) {
    // The old ranges go first, so a value in an unexpected form leaves the list empty rather than
    // partly loaded.
    ranges.clear();
    const PlistValue stored = list.isDictionary() ? list[kRangesArrayKey] : PlistValue();
    if (!stored.isArray())
        return;
    for (std::size_t i = 0; i < stored.count(); ++i) {
        VLDHighlightRange range;
        range.loadPropertyListRepresentation(stored.at(i));
        // Adding sorts and merges the entries, and skips those without a location.
        addVLDRange(range);
    }
}

// The pieces of a run cover it without gaps and carry its attributes. A run {0, 10} with a stored
// range {3, 4} yields {0, 3}, {3, 4} and {7, 3}; a cut that reaches either edge leaves out the
// empty piece there.
std::vector<VLDAttributeRun> splitAttributeRunsByRanges(const VLDRange& range,
                                                        const platform::AttributedString& text,
                                                        const VLDRangeArray* list) {
    std::vector<VLDAttributeRun> pieces;
    for (VLDAttributeRun& run : range.rangesForAttributedString(text)) {
        const Range cut = list && list->count() > 0 ? list->rangeIntersectingRange(run.range)
                                                    : Range{platform::kNotFound, 0};
        // A run that meets no stored range, or lies wholly within one, stays in one piece. A null
        // or empty list leads here for every run.
        if (cut.location == platform::kNotFound || cut == run.range) {
            pieces.push_back(std::move(run));
            continue;
        }
        if (cut.location > run.range.location)
            pieces.push_back(
                {platform::makeRange(run.range.location, cut.location - run.range.location), run.attributes});
        pieces.push_back({cut, run.attributes});
        if (endOf(cut) < endOf(run.range))
            pieces.push_back(
                {platform::makeRange(endOf(cut), endOf(run.range) - endOf(cut)), run.attributes});
    }
    return pieces;
}
