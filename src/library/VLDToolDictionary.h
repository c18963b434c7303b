#pragma once

#include "platform/Object.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Image;
class PlistDictionary;
} // namespace platform

// Reading the dictionaries with which tool palettes describe a dragged tool ("ToolClass", "ToolIcon",
// "ToolTag"), shared by user tools and library tool elements.

// The image archived under key; null when it is missing, too short or not an image.
platform::Ref<platform::Image> toolDictionaryImage(const platform::PlistDictionary& tool,
                                                   std::string_view key);
// The menu name of a graphic class the program knows; nothing for another name.
std::optional<std::string> typeNameOfGraphicClass(std::string_view className);
