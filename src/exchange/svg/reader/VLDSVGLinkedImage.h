#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class Image;
}

// Pictures an SVG image element names. A linked file is looked up beside the SVG file: its href is
// percent-decoded and read as a path inside the SVG file's folder ("./" and a leading "~" stand for that
// folder, a leading "/" too); "..", a file outside the folder's tree (through a link too), control
// characters and any scheme other than "file" are refused, so a drawing cannot make the program read
// files elsewhere. Every picture decodes under a cap on its pixels.

// Pictures beyond this many pixels are not decoded, whatever their file size.
inline constexpr std::size_t kSVGMostImagePixels = std::size_t{64} * 1024 * 1024;

// The path of the file href names, for an SVG file at svgFilePath; nothing when href names no file or is
// refused.
std::optional<std::string> svgLinkedImagePath(std::string_view href, std::string_view svgFilePath);
// The picture of the linked file: nothing when the href is refused or the file missing, is no picture or
// holds too many pixels; the placeholder when the file is there but cannot be read.
platform::Ref<platform::Image> imageForSVGLinkedFile(std::string_view href, std::string_view svgFilePath,
                                                     std::size_t maxPixels = kSVGMostImagePixels);
// The picture of file bytes; nothing when they are no picture or their header gives more pixels than
// maxPixels.
platform::Ref<platform::Image> svgImageFromBytes(std::span<const std::uint8_t> bytes,
                                                 std::size_t maxPixels = kSVGMostImagePixels);
// The pixels a PNG, GIF or JPEG header announces; nothing for other bytes.
std::optional<std::uint64_t> svgImageHeaderPixels(std::span<const std::uint8_t> bytes);
// The picture that stands where a linked file could not be read.
platform::Ref<platform::Image> svgBlockedImagePlaceholder();
