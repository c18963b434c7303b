/*
 * Converts between UTF-8 and UTF-16 and answers questions about text whose attributes are stored
 * as runs. Each run keeps only its start; its end is the next run's start or the end of the text.
 * Lookups at an index check the bounds, then find the run by binary search. Range queries go
 * through attributeRuns, which cuts the stored runs to the range, and both enumeration and
 * substrings build on its pieces. Those pieces point into the string's own runs, so they hold only
 * while the runs stay unchanged.
 */
#include "platform/AttributedString.h"

#include "platform/MutableAttributedString.h"
#include "platform/Utf8Check.h"

#include <algorithm>

namespace platform {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// An absent attribute (null) equals only another absent one, so stretches without the attribute
// join up too.
bool sameValue(const AttributeValue* a, const AttributeValue* b) {
    return a == b || (a && b && *a == *b);
}

} // namespace

std::u16string utf16FromUtf8(std::string_view s) {
    std::u16string out;
    // Enough for the whole result: no UTF-8 byte yields more than one UTF-16 unit.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t c = kReplacementCharacter;
        std::size_t extra = 0;
        char32_t minimum = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F, extra = 1, minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F, extra = 2, minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07, extra = 3, minimum = 0x10000;
        } else {
            extra = 0, c = kReplacementCharacter;
        }
        // Counts the lead byte and the continuation bytes accepted, so a byte that breaks a
        // sequence is decoded afresh: E2 82 41 gives one U+FFFD, then "A".
        std::size_t used = 1;
        if (extra > 0) {
            bool ok = true;
            for (std::size_t k = 1; ok && k <= extra; ++k) {
                if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                    ok = false;
                else
                    c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F), ++used;
            }
            // Overlong forms, surrogates and values past U+10FFFF are malformed.
            if (!ok || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                c = kReplacementCharacter;
        }
        i += used;
        // Past U+FFFF a surrogate pair is needed: U+1F600 leaves 0xF600, whose upper bits 0x3D and
        // lower ten 0x200 give D83D DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view s) {
    std::string out;
    // Only a starting size, as one unit can take up to three bytes.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacementCharacter;
        }
        appendUtf8(out, c);
    }
    return out;
}

AttributedString::AttributedString(std::u16string s, const TextAttributes& attributes) : text(std::move(s)) {
    // Empty text gets no run, so the attributes passed with it are dropped.
    if (!text.empty())
        runs.push_back({0, attributes});
}

AttributedString::AttributedString(std::string_view utf8, const TextAttributes& attributes)
    : AttributedString(utf16FromUtf8(utf8), attributes) {}

// Finds the first run starting after index and steps back one: with starts 0, 5 and 9, index 5
// lands on run 1. With no runs the subtraction would wrap round, so callers rule out empty text
// first.
std::size_t AttributedString::runIndexAt(std::size_t index) const {
    auto it = std::upper_bound(runs.begin(), runs.end(), index,
                               [](std::size_t i, const StoredRun& r) { return i < r.location; });
    return static_cast<std::size_t>(it - runs.begin()) - 1;
}

const TextAttributes& AttributedString::attributesAtIndex(std::size_t index, Range* effectiveRange) const {
    // Static, so that the reference returned outlives the call.
    static const TextAttributes none;
    if (index >= text.size()) {
        if (effectiveRange)
            *effectiveRange = {kNotFound, 0};
        return none;
    }
    const std::size_t run = runIndexAt(index);
    if (effectiveRange)
        *effectiveRange = {runs[run].location, runEnd(run) - runs[run].location};
    return runs[run].attributes;
}

const AttributeValue* AttributedString::attributeAtIndex(std::string_view name, std::size_t index,
                                                         Range* effectiveRange) const {
    if (index >= text.size()) {
        if (effectiveRange)
            *effectiveRange = {kNotFound, 0};
        return nullptr;
    }
    const std::size_t run = runIndexAt(index);
    const AttributeValue* value = runs[run].attributes.find(name);
    // Neighbouring runs may differ only in other attributes, so the range is widened both ways
    // while this one stays equal.
    if (effectiveRange) {
        std::size_t first = run, last = run;
        while (first > 0 && sameValue(runs[first - 1].attributes.find(name), value))
            --first;
        while (last + 1 < runs.size() && sameValue(runs[last + 1].attributes.find(name), value))
            ++last;
        *effectiveRange = {runs[first].location, runEnd(last) - runs[first].location};
    }
    return value;
}

std::vector<AttributedString::Run> AttributedString::attributeRuns(Range range) const {
    std::vector<Run> result;
    // Refusing an empty range also keeps runIndexAt from being called on text without runs.
    if (!isValidRange(range) || range.length == 0)
        return result;
    const std::size_t end = maxRange(range);
    // With runs at 0 and 5 in nine units of text, the range {3, 4} gives {3, 2} and {5, 2}.
    for (std::size_t run = runIndexAt(range.location); run < runs.size() && runs[run].location < end; ++run) {
        const std::size_t start = std::max(runs[run].location, range.location);
        result.push_back({{start, std::min(runEnd(run), end) - start}, &runs[run].attributes});
    }
    return result;
}

void AttributedString::enumerateAttribute(
    std::string_view name, Range range, const std::function<void(const AttributeValue*, Range)>& body) const {
    // The pieces and the values handed to body point into runs, so body must not edit this string.
    const std::vector<Run> pieces = attributeRuns(range);
    std::size_t i = 0;
    while (i < pieces.size()) {
        const AttributeValue* value = pieces[i].attributes->find(name);
        Range stretch = pieces[i].range;
        for (++i; i < pieces.size() && sameValue(pieces[i].attributes->find(name), value); ++i)
            stretch.length += pieces[i].range.length;
        body(value, stretch);
    }
}

Ref<AttributedString> AttributedString::attributedSubstringFromRange(Range range) const {
    if (!isValidRange(range))
        return nullptr;
    Ref<AttributedString> result = make<AttributedString>();
    result->text = text.substr(range.location, range.length);
    // Locations are shifted so that the first run starts at 0; the pieces keep their order and
    // differing neighbours, so nothing needs merging. An empty range gives an empty string, not
    // null.
    for (const Run& run : attributeRuns(range))
        result->runs.push_back({run.range.location - range.location, *run.attributes});
    return result;
}

Ref<MutableAttributedString> AttributedString::mutableCopy() const {
    Ref<MutableAttributedString> copy = make<MutableAttributedString>();
    copy->setAttributedString(*this);
    return copy;
}

// Comparing run by run is enough: as neighbours differ, equal attributes over equal text have the
// same run boundaries. The change count plays no part.
bool AttributedString::isEqualToAttributedString(const AttributedString& other) const {
    if (text != other.text || runs.size() != other.runs.size())
        return false;
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i].location != other.runs[i].location || !(runs[i].attributes == other.runs[i].attributes))
            return false;
    return true;
}

} // namespace platform
