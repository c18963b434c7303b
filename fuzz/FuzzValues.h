#pragma once

#include "platform/PlistValue.h"

#include <cstdint>
#include <span>
#include <string_view>

// Helpers the targets share.
namespace fuzz {

inline std::string_view text(std::span<const std::uint8_t> data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

// Equal as stored values: numbers by their bits, so that a NaN read back equals itself. With
// wholeSeconds, dates need only agree to the second they lie in (the XML form keeps whole seconds).
bool sameValue(const platform::PlistValue& a, const platform::PlistValue& b, bool wholeSeconds = false);

} // namespace fuzz
