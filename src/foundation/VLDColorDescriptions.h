#pragma once

#include <optional>
#include <string>

namespace platform {
class Color;
}

// The texts that show a colour: hexadecimal web text and tool tips.

// "#RRGGBB" (UTF-8); nothing for a colour without an RGB form.
std::optional<std::string> hexColorString(const platform::Color* color);
// The localised tool-tip text of a colour.
std::string colorDescription(const platform::Color* color);
