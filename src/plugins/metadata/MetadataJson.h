#pragma once

#include "platform/PlistValue.h"

#include <string>

// A property-list value as JSON text: dictionaries as objects in their key order, arrays, strings with
// every control character, quote and backslash escaped (invalid UTF-8 replaced, so the text always parses),
// integers, finite reals (others as null), booleans; data and dates as null.
std::string jsonFromPlistValue(const platform::PlistValue& value);
