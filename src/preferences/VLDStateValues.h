#pragma once

#include "platform/PlistValue.h"

#include <cstdint>

// The value forms of the stored application and panel states besides "YES"/"NO": counts are decimal
// strings, read back as 32-bit numbers the way stored texts always were.

platform::PlistValue decimalStateValue(std::int64_t number);
// The leading number of a string (or a number), limited to the 32-bit range; 0 when there is none.
std::int32_t int32StateValue(const platform::PlistValue& value);
