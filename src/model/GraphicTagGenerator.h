#pragma once

#include <cstdint>
#include <string>

// A new tag string from the installed GraphicTagHooks, the tag written through tag (when not null);
// empty while none is installed.
std::string buildGraphicTagStringSettingTag(std::uint32_t* tag);
