/*
 * Picks the bytes and extension for a picture and encodes bytes as base64 text. Both
 * svgImageLinked functions decide through jpegWithData, so extension and data name the same form
 * for an unchanged image.
 */
#include "exchange/VLDSVGImageData.h"

#include "attributes/VLDImageExt.h"
#include "images/VLDImage.h"
#include "images/VLDJPGImage.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

namespace {

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A JPEG image whose data is missing or empty gives null and so takes the PNG way.
const VLDJPGImage* jpegWithData(const VLDImage& image) {
    const auto* jpeg = dynamic_cast<const VLDJPGImage*>(&image);
    return jpeg && jpeg->imageData() && !jpeg->imageData()->empty() ? jpeg : nullptr;
}

} // namespace

std::string base64EncodeBytes(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Every started group of three bytes makes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group =
            (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        // Takes six bits at a time from the top: bytes 77, 97, 110 give indexes 19, 22, 5, 46,
        // "TWFu".
        for (int shift = 18; shift >= 0; shift -= 6)
            text.push_back(kBase64Alphabet[(group >> shift) & 0x3F]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The second byte is read only when there is one. A single 77 gives "TQ==".
        const std::uint32_t group =
            (std::uint32_t(bytes[i]) << 16) | (rest == 2 ? std::uint32_t(bytes[i + 1]) << 8 : 0);
        text.push_back(kBase64Alphabet[(group >> 18) & 0x3F]);
        text.push_back(kBase64Alphabet[(group >> 12) & 0x3F]);
        text.push_back(rest == 2 ? kBase64Alphabet[(group >> 6) & 0x3F] : '=');
        text.push_back('=');
    }
    return text;
}

std::optional<std::string> base64ImageDataURI(const std::vector<std::uint8_t>& bytes,
                                              std::string_view extension) {
    if (bytes.empty())
        return std::nullopt;
    return "data:image/" + std::string(extension) + ";base64," + base64EncodeBytes(bytes);
}

std::string svgImageLinkedFileExtension(const VLDImage& image) {
    return jpegWithData(image) ? "jpg" : "png";
}

std::vector<std::uint8_t> svgImageLinkedData(const VLDImage& image) {
    if (const VLDJPGImage* jpeg = jpegWithData(image))
        return *jpeg->imageData();
    const platform::Ref<platform::BitmapImageRep> bitmap =
        image.image() ? bitmapImageRep(*image.image()) : nullptr;
    // The extension is still "png" here, so the empty bytes alone tell that there is no picture.
    if (!bitmap)
        return {};
    return bitmap->representationUsingType(platform::BitmapFileType::png);
}
