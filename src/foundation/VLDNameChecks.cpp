#include "foundation/VLDNameChecks.h"

#include "foundation/VLDLocalization.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <unordered_set>

#include <fmt/format.h>

namespace {

// A trailing number of more digits than this is not counted on: it becomes part of the name instead,
// so numbering can always go on without overflowing.
constexpr std::size_t kMaxCountedDigits = 9;
// Trailing numbers begin at this character index or later; the first two characters never belong to one.
constexpr std::size_t kFirstNumberIndex = 2;

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isWhiteSpace(gunichar c) {
    return c == '\t' || g_unichar_type(c) == G_UNICODE_SPACE_SEPARATOR;
}

bool isIllegal(gunichar c) {
    return g_unichar_type(c) == G_UNICODE_UNASSIGNED;
}

bool isControl(gunichar c) {
    const GUnicodeType type = g_unichar_type(c);
    return type == G_UNICODE_CONTROL || type == G_UNICODE_FORMAT;
}

bool isValidUTF8(std::string_view text) {
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

// The first character; a value that is no character for malformed UTF-8 or an empty text.
gunichar firstCharacter(std::string_view text) {
    if (text.empty())
        return static_cast<gunichar>(-1);
    return g_utf8_get_char_validated(text.data(), static_cast<gssize>(text.size()));
}

// Over valid UTF-8 only.
template <typename Test> bool anyCharacter(std::string_view text, Test test) {
    for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p)) {
        if (test(g_utf8_get_char(p)))
            return true;
    }
    return false;
}

bool refuse(std::string* reason, std::string_view message) {
    if (reason)
        *reason = localizedAppString(message);
    return false;
}

// The next numbered candidate after a collision of name.
std::string numberedCandidate(std::string_view name) {
    const std::size_t characters =
        static_cast<std::size_t>(g_utf8_strlen(name.data(), static_cast<gssize>(name.size())));
    if (characters <= 1 || !isAsciiDigit(name.back()))
        return std::string(name) + "_01";

    // Digits are single bytes, so byte and character counts of the run agree.
    std::size_t run = 0;
    while (run < name.size() && isAsciiDigit(name[name.size() - 1 - run]))
        ++run;
    run = std::min(run, characters - std::min(characters, kFirstNumberIndex));
    if (run > kMaxCountedDigits)
        return std::string(name) + "_01";

    std::int64_t value = 0;
    const char* digits = name.data() + name.size() - run;
    std::from_chars(digits, digits + run, value);
    const std::int64_t next = value + 1;
    int width = 0; // one digit more than next needs, up to seven
    for (std::int64_t limit = 9, w = 2; w <= 7; limit = limit * 10 + 9, ++w) {
        if (next <= limit) {
            width = static_cast<int>(w);
            break;
        }
    }
    std::string prefix(name.substr(0, name.size() - run));
    if (prefix.empty() || prefix.back() != '_')
        prefix += '_';
    // Beyond seven digits the number is written as it stands.
    return prefix + (width > 0 ? fmt::format("{:0{}d}", next, width) : fmt::format("{}", next));
}

} // namespace

bool nameBeginsWithWhiteSpace(std::string_view name) {
    const gunichar first = firstCharacter(name);
    return g_unichar_validate(first) && isWhiteSpace(first);
}

bool nameBeginsWithDecimalDigit(std::string_view name) {
    const gunichar first = firstCharacter(name);
    return g_unichar_validate(first) && g_unichar_type(first) == G_UNICODE_DECIMAL_NUMBER;
}

bool nameHasIllegalCharacter(std::string_view name) {
    return !isValidUTF8(name) || anyCharacter(name, isIllegal);
}

bool nameHasControlCharacter(std::string_view name) {
    return isValidUTF8(name) && anyCharacter(name, isControl);
}

bool validateName(std::string_view name, std::string* reason) {
    if (name.empty())
        return refuse(reason, kNameRefusedEmpty);
    // Malformed text is refused before its first character is looked at.
    if (!isValidUTF8(name))
        return refuse(reason, kNameRefusedIllegalCharacter);
    if (nameBeginsWithWhiteSpace(name))
        return refuse(reason, kNameRefusedWhiteSpace);
    if (nameHasIllegalCharacter(name))
        return refuse(reason, kNameRefusedIllegalCharacter);
    if (nameHasControlCharacter(name))
        return refuse(reason, kNameRefusedControlCharacter);
    return true;
}

std::string uniqueNameWithNumericSuffix(std::string_view name, const std::vector<std::string>& existing,
                                        const std::string* alternative) {
    const std::unordered_set<std::string> taken(existing.begin(), existing.end());
    std::string candidate(name);
    bool firstCollision = true;
    // Each numbered candidate carries a larger number than the one before, so this ends within
    // existing.size() + 2 rounds.
    while (taken.count(candidate)) {
        if (firstCollision && alternative)
            candidate = *alternative;
        else
            candidate = numberedCandidate(candidate);
        firstCollision = false;
    }
    return candidate;
}

void removeRepeatedStrings(std::vector<std::string>& strings) {
    std::unordered_set<std::string> seen;
    std::erase_if(strings, [&](const std::string& s) { return !seen.insert(s).second; });
}
