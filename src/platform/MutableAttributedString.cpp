/*
 * Edits attributed text held as a string plus a list of runs, where a run stores only its start
 * and reaches to the start of the next one. Text edits build a new run list around the replaced
 * range, while attribute edits split runs at the range's ends and change those between. Both
 * finish by coalescing the list and raising the change count.
 */
#include "platform/MutableAttributedString.h"

#include <algorithm>

namespace platform {

bool MutableAttributedString::replaceCharactersInRange(Range range, std::u16string_view replacement) {
    if (!isValidRange(range))
        return false;
    TextAttributes attributes;
    if (range.length > 0)
        attributes = attributesAtIndex(range.location);
    else if (range.location > 0)
        attributes = attributesAtIndex(range.location - 1);
    else if (!text.empty())
        attributes = attributesAtIndex(0);
    // With empty text no branch above applies, and the new characters get default attributes.
    return replaceCharactersInRange(range, AttributedString(std::u16string(replacement), attributes));
}

bool MutableAttributedString::replaceCharactersInRange(Range range, const AttributedString& replacement) {
    if (!isValidRange(range))
        return false;
    // Copied first: the replacement may be this string itself.
    const std::u16string newText = replacement.string();
    std::vector<StoredRun> newRuns;
    for (const Run& run : replacement.attributeRuns(makeRange(0, replacement.length())))
        newRuns.push_back({run.range.location, *run.attributes});

    const std::size_t location = range.location, end = maxRange(range);
    std::vector<StoredRun> result;
    // A run that starts before the range is kept even if it reaches into it, as the next run's
    // start cuts it short.
    for (const StoredRun& run : runs)
        if (run.location < location)
            result.push_back(run);
    for (StoredRun& run : newRuns)
        result.push_back({location + run.location, std::move(run.attributes)});
    // The run covering the first character after the range is restarted behind the new text. With
    // runs at 0, 6 and 8, replacing 4 to 7 by two characters puts the run from 6 at 6 and the one
    // from 8 at 8 - 7 + 4 + 2 = 7. This must read the old runs and text, so both are replaced
    // afterwards.
    if (end < text.size()) {
        const std::size_t first = runIndexAt(end);
        result.push_back({location + newText.size(), runs[first].attributes});
        for (std::size_t i = first + 1; i < runs.size(); ++i)
            result.push_back({runs[i].location - end + location + newText.size(), runs[i].attributes});
    }
    text.replace(location, range.length, newText);
    runs = std::move(result);
    coalesce();
    ++changes;
    return true;
}

void MutableAttributedString::setAttributedString(const AttributedString& string) {
    replaceCharactersInRange(makeRange(0, length()), string);
}

std::size_t MutableAttributedString::splitAt(std::size_t index) {
    if (index == 0)
        return 0;
    // One past the last run, which lets editRuns use the result as an exclusive limit.
    if (index >= text.size())
        return runs.size();
    const std::size_t run = runIndexAt(index);
    if (runs[run].location == index)
        return run;
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(run) + 1, StoredRun{index, runs[run].attributes});
    return run + 1;
}

void MutableAttributedString::coalesce() {
    if (text.empty()) {
        runs.clear();
        return;
    }
    std::vector<StoredRun> merged;
    for (StoredRun& run : runs) {
        if (run.location >= text.size())
            break;
        // Of two runs with the same start the earlier covers nothing, so the later wins. Dropping
        // it before the comparison lets A at 0, B at 3, A at 3 shrink to a single A.
        if (!merged.empty() && merged.back().location == run.location)
            merged.pop_back();
        if (!merged.empty() && merged.back().attributes == run.attributes)
            continue;
        merged.push_back(std::move(run));
    }
    runs = std::move(merged);
}

bool MutableAttributedString::editRuns(Range range, const std::function<void(TextAttributes&)>& edit) {
    if (!isValidRange(range))
        return false;
    // An empty range succeeds without raising the change count.
    if (range.length == 0)
        return true;
    // The start is split first: splitting at the end then inserts behind it, so first stays a
    // valid index. In the other order a split at the start would shift last.
    const std::size_t first = splitAt(range.location);
    const std::size_t last = splitAt(maxRange(range));
    for (std::size_t i = first; i < last; ++i)
        edit(runs[i].attributes);
    coalesce();
    ++changes;
    return true;
}

bool MutableAttributedString::setAttributes(const TextAttributes& attributes, Range range) {
    return editRuns(range, [&](TextAttributes& a) { a = attributes; });
}

bool MutableAttributedString::addAttribute(std::string_view name, const AttributeValue& value, Range range) {
    return editRuns(range, [&](TextAttributes& a) { a.set(name, value); });
}

bool MutableAttributedString::addAttributes(const TextAttributes& attributes, Range range) {
    return editRuns(range, [&](TextAttributes& a) { a.merge(attributes); });
}

bool MutableAttributedString::removeAttribute(std::string_view name, Range range) {
    return editRuns(range, [&](TextAttributes& a) { a.remove(name); });
}

} // namespace platform
