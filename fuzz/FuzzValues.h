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

// Equal as stored values: numbers by their bits, so that a NaN read back equals itself. With asXml, as
// the XML form keeps them: dates to the second, numbers by value (it keeps neither the sign of zero nor
// the payload of a NaN).
bool sameValue(const platform::PlistValue& a, const platform::PlistValue& b, bool asXml = false);

} // namespace fuzz
