#pragma once

#include <string_view>

namespace platform {

// Whole-text equality with ASCII letters compared without regard to case, as names of file types, papers
// and classes are compared; other bytes must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace platform
