#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whole-text equality with ASCII letters compared without regard to case, as names of file types, papers
// and classes are compared; other bytes must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The text with every code point case-folded on its own (upper case, then lower case, so that the forms
// of one letter meet), each keeping its place and width: a code point whose folded form would need a
// different number of UTF-16 units stays as it is. So positions in the folded text are those of the text.
std::u16string foldedCodePoints(std::u16string_view text);

// Whether text holds white space, a line break, a control character or a non-base (combining) character.
bool holdsSpaceOrNonBase(std::u16string_view text);

} // namespace platform
