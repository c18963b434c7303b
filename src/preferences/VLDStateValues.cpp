/*
 * Writes counts as decimal-string property values and reads values back as 32-bit integers, held
 * at the ends of the range instead of wrapping: 3000000000 reads back as 2147483647.
 */
#include "preferences/VLDStateValues.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

platform::PlistValue decimalStateValue(std::int64_t number) {
    return platform::PlistValue::string(fmt::format("{}", number));
}

std::int32_t int32StateValue(const platform::PlistValue& value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value.integerValue(),
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
