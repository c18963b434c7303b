#pragma once

#include <string>
#include <string_view>
#include <vector>

// Checks and numbering of names that users type (library elements, brushes, line types).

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
