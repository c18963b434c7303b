/*
 * Reduces the change between two texts to one replaced span and carries a text's marks across it.
 * The span is a location in the old text with counts of units removed and added. Marks are tested
 * against it in old positions first; those that remain are then shifted, and spelling marks
 * touching the edit are finally judged against the new text.
 */
#include "text/VLDTextEdit.h"

#include "model/VLDHighlightRange.h"

#include <vector>

std::optional<VLDTextEdit> textEditBetween(std::u16string_view before, std::u16string_view after) {
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    if (head == before.size() && head == after.size())
        return std::nullopt;
    std::size_t tail = 0;
    // The tail may not reach back into the head, or shared units would count twice and the
    // unsigned counts would wrap. "aa" to "aaa" gives head 2 and tail 0: nothing removed, one unit
    // added at 2.
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return VLDTextEdit{head, before.size() - head - tail, after.size() - head - tail};
}

bool isSpellingWordCharacter(char16_t c) {
    if (c == u'\'' || c == u'\u2019')
        return true;
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    // Beyond ASCII, the general punctuation, spaces and symbols end words; the rest are taken as letters.
    return !(c >= 0x2000 && c <= 0x2BFF) && c != 0xA0 && !(c >= 0xA1 && c <= 0xBF) && c != 0xD7 &&
           c != 0xF7 && !(c >= 0x3000 && c <= 0x303F);
}

namespace {

// Whether the spelling mark over range, beside the edit, now runs on into letters on either side.
bool joinedToLetters(platform::Range range, std::u16string_view text) {
    const std::size_t end = range.location + range.length;
    return (range.location > 0 && range.location <= text.size() &&
            isSpellingWordCharacter(text[range.location - 1])) ||
           (end < text.size() && isSpellingWordCharacter(text[end]));
}

} // namespace

void marksFollowTextEdit(VLDRangeArray& marks, const VLDTextEdit& edit, std::u16string_view after) {
    const std::size_t editEnd = edit.location + edit.removed;
    // First the marks the edit reaches into, while every range still counts in the old text.
    std::vector<platform::Range> gone;
    for (const platform::Ref<VLDRange>& mark : marks.rangeArray()) {
        const platform::Range range = mark->range();
        // Both tests are strict, so a pure insertion, where editEnd equals the location, only
        // catches marks it falls inside.
        if (range.location + range.length > edit.location && range.location < editEnd)
            gone.push_back(range);
    }
    for (const platform::Range range : gone)
        marks.removeRange(range);
    gone.clear();
    for (const platform::Ref<VLDRange>& mark : marks.rangeArray()) {
        platform::Range range = mark->range();
        // Taken in old positions, before the shift below. With one letter inserted at 5, a mark
        // {5, 3} is beside the edit and becomes {6, 3}, which is the range the new text is then
        // checked around.
        bool beside = range.location + range.length == edit.location;
        if (range.location >= editEnd) {
            beside = range.location == editEnd;
            range.location = range.location - edit.removed + edit.added;
            mark->setRange(range);
        }
        const auto* highlight = dynamic_cast<const VLDHighlightRange*>(mark.get());
        if (beside && highlight && highlight->highlightType() == VLDHighlightRange::kSpellingHighlightType &&
            joinedToLetters(range, after))
            gone.push_back(range);
    }
    for (const platform::Range range : gone)
        marks.removeRange(range);
}
