#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/TextAttributes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class MutableAttributedString;

// UTF-8 to UTF-16; malformed sequences become U+FFFD.
std::u16string utf16FromUtf8(std::string_view text);
// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string utf8FromUtf16(std::u16string_view text);

// Text with runs of attributes. Indexes and ranges count UTF-16 code units, as stored ranges do.
// Immutable, shared as Ref<const AttributedString>; MutableAttributedString is the twin that changes.
class AttributedString : public Object {
public:
    struct Run {
        Range range;
        const TextAttributes* attributes;
    };

    AttributedString() = default;
    explicit AttributedString(std::u16string text, const TextAttributes& attributes = {});
    explicit AttributedString(std::string_view utf8, const TextAttributes& attributes = {});

    const std::u16string& string() const { return text; }
    std::string utf8String() const { return utf8FromUtf16(text); }
    std::size_t length() const { return text.size(); }

    // The attributes at index and, when asked, the whole run that shares them. An index at or past
    // the end answers empty attributes and the range {kNotFound, 0}.
    const TextAttributes& attributesAtIndex(std::size_t index, Range* effectiveRange = nullptr) const;
    // One attribute at index (null when absent) and the longest range around index where it is the same.
    const AttributeValue* attributeAtIndex(std::string_view name, std::size_t index,
                                           Range* effectiveRange = nullptr) const;
    // The runs meeting range, each cut to it; empty when the range is out of bounds.
    std::vector<Run> attributeRuns(Range range) const;
    // Calls body for each stretch of range over which the attribute stays the same (null when absent).
    void enumerateAttribute(std::string_view name, Range range,
                            const std::function<void(const AttributeValue*, Range)>& body) const;

    // Null when the range is out of bounds.
    Ref<AttributedString> attributedSubstringFromRange(Range range) const;
    Ref<MutableAttributedString> mutableCopy() const;
    bool isEqualToAttributedString(const AttributedString& other) const;

    // Bumped by every edit of a mutable string, so that layouts of it know to redo their lines.
    unsigned long changeCount() const { return changes; }

    // Whether range lies within the text (its end at most the length).
    bool isValidRange(Range range) const {
        return range.location <= text.size() && range.length <= text.size() - range.location;
    }

protected:
    struct StoredRun {
        std::size_t location;
        TextAttributes attributes;
    };

    std::size_t runEnd(std::size_t run) const {
        return run + 1 < runs.size() ? runs[run + 1].location : text.size();
    }
    std::size_t runIndexAt(std::size_t index) const;

    std::u16string text;
    // Sorted, the first at 0, none empty, neighbours differ; no runs for empty text.
    std::vector<StoredRun> runs;
    unsigned long changes = 0;
};

} // namespace platform
