#pragma once

#include "platform/AttributedString.h"

namespace platform {

// An attributed string that changes in place. Every edit with a range outside the text changes nothing
// and answers false.
class MutableAttributedString : public AttributedString {
public:
    MutableAttributedString() = default;
    explicit MutableAttributedString(std::u16string text, const TextAttributes& attributes = {})
        : AttributedString(std::move(text), attributes) {}
    explicit MutableAttributedString(std::string_view utf8, const TextAttributes& attributes = {})
        : AttributedString(utf8, attributes) {}

    // New characters take the attributes of the first replaced character, or when inserting, of the
    // character before (the first character when inserting at the start).
    bool replaceCharactersInRange(Range range, std::u16string_view replacement);
    bool replaceCharactersInRange(Range range, std::string_view utf8) {
        return replaceCharactersInRange(range, utf16FromUtf8(utf8));
    }
    bool replaceCharactersInRange(Range range, const AttributedString& replacement);
    bool deleteCharactersInRange(Range range) {
        return replaceCharactersInRange(range, std::u16string_view());
    }
    bool insertAttributedString(const AttributedString& string, std::size_t location) {
        return replaceCharactersInRange(makeRange(location, 0), string);
    }
    void appendAttributedString(const AttributedString& string) {
        replaceCharactersInRange(makeRange(length(), 0), string);
    }
    void setAttributedString(const AttributedString& string);

    bool setAttributes(const TextAttributes& attributes, Range range);
    bool addAttribute(std::string_view name, const AttributeValue& value, Range range);
    bool addAttributes(const TextAttributes& attributes, Range range);
    bool removeAttribute(std::string_view name, Range range);

private:
    // Makes a run start at index (0 < index < length) and answers its run index.
    std::size_t splitAt(std::size_t index);
    void coalesce();
    bool editRuns(Range range, const std::function<void(TextAttributes&)>& edit);
};

} // namespace platform
