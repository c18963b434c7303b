#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDImage;
namespace platform {
class Image;
}

// Pictures inside SVG files travel as base64 data URIs.

// Standard base64 with "=" padding, a line feed after every 76 characters.
std::string base64EncodeBytes(const std::vector<std::uint8_t>& bytes);
// "data:image/<extension>;base64," and the bytes' base64 text; nothing for no bytes.
std::optional<std::string> base64ImageDataURI(const std::vector<std::uint8_t>& bytes,
                                              std::string_view extension);
// The bytes of base64 text: blanks and line breaks skipped, "=" in the third or fourth place of a group
// ending the data; nothing when another character stands in it.
std::optional<std::vector<std::uint8_t>> base64DecodeText(std::string_view text);
// The picture of a "data:image/…" URI whose data is base64; nothing when the URI is of another kind, its
// text is not base64 or the bytes are no picture. buffer is reused from call to call.
platform::Ref<platform::Image> imageFromBase64DataURI(std::string_view uri,
                                                      std::vector<std::uint8_t>& buffer);

// The file form an image graphic's picture is written in: a JPEG image's own JPEG bytes ("jpg"), else
// the PNG of its bitmap ("png", Adam7-interlaced when asked). Empty bytes when there is no picture to write.
std::string svgImageLinkedFileExtension(const VLDImage& image);
std::vector<std::uint8_t> svgImageLinkedData(const VLDImage& image, bool interlaced = false);
