#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDImage;

// Pictures inside SVG files travel as base64 data URIs.

// Standard base64 with "=" padding, no line breaks.
std::string base64EncodeBytes(const std::vector<std::uint8_t>& bytes);
// "data:image/<extension>;base64," and the bytes' base64 text; nothing for no bytes.
std::optional<std::string> base64ImageDataURI(const std::vector<std::uint8_t>& bytes,
                                              std::string_view extension);

// The file form an image graphic's picture is written in: a JPEG image's own JPEG bytes ("jpg"), else
// the PNG of its bitmap ("png"). Empty bytes when there is no picture to write.
std::string svgImageLinkedFileExtension(const VLDImage& image);
std::vector<std::uint8_t> svgImageLinkedData(const VLDImage& image);
