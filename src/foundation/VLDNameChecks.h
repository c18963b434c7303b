#pragma once

#include <string>
#include <string_view>
#include <vector>

// Checks and numbering of names that users type (library elements, brushes, line types, layers).

// Why a name is refused, in English (callers localise them).
inline constexpr std::string_view kNameRefusedEmpty = "no name was entered.";
inline constexpr std::string_view kNameRefusedWhiteSpace = " names cannot begin with white space.";
inline constexpr std::string_view kNameRefusedIllegalCharacter = "an illegal character was used in the name.";
inline constexpr std::string_view kNameRefusedControlCharacter = "a control character was used in the name.";

// The character tests of the checks. White space is the space separators and the tab, not line breaks;
// illegal characters are unassigned code points and malformed UTF-8; control characters are the control
// and format characters.
bool nameBeginsWithWhiteSpace(std::string_view name);
bool nameBeginsWithDecimalDigit(std::string_view name);
bool nameHasIllegalCharacter(std::string_view name);
bool nameHasControlCharacter(std::string_view name);

// Whether name is acceptable: not empty, not beginning with white space, free of unassigned, non-character
// and control characters (malformed UTF-8 counts as illegal). On refusal writes the localised reason
// when reason is given; on acceptance leaves it untouched.
bool validateName(std::string_view name, std::string* reason);

// A name equal to no string of existing: name itself when free, else alternative (when given and this is
// the first collision), else name numbered with a zero-padded suffix ("Layer" → "Layer_01",
// "Layer_09" → "Layer_010", "Layer 12" → "Layer _013"), counting up until free.
std::string uniqueNameWithNumericSuffix(std::string_view name, const std::vector<std::string>& existing,
                                        const std::string* alternative = nullptr);

// Removes every string equal to an earlier one; first occurrences keep their order.
void removeRepeatedStrings(std::vector<std::string>& strings);
