#pragma once

#include "platform/PlistValue.h"

#include <string_view>

// A string value, as the stored states hold most of their entries.
inline platform::PlistValue str(std::string_view text) {
    return platform::PlistValue::string(text);
}
