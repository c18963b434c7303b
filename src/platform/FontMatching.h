#pragma once

#include "platform/Font.h"

#include <string_view>

namespace platform {

// The face the system's font configuration picks for a name or generic family ("serif", "monospace"), as
// other programs on the system would draw it; null when it picks none.
Ref<const Font> fontMatchingName(std::string_view name, double size);

} // namespace platform
