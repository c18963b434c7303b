#pragma once

#include "platform/Calendar.h"

#include <optional>
#include <string>
#include <string_view>

// The one text form of the time stamps stored in drawings and libraries: "yyyy-MM-dd HH:mm:ss ZZZ",
// written in GMT. Any thread may call these.
std::string storedTimeStampString(platform::Date date);
// Reads the form back, honouring its zone offset; nothing for text that does not parse.
std::optional<platform::Date> storedTimeStampFromString(std::string_view stamp);
