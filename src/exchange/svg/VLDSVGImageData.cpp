/*
 * Turns picture bytes into base64 text and data URIs and back, and chooses the bytes and extension
 * for an image that is written as a linked file. The encoder breaks its text into lines, and the
 * decoder skips those line feeds, so the two fit together. Both the public decoder and the data
 * URI reader go through decodeBase64Into, which rejects foreign characters and text cut short. A
 * JPEG image that still has its own data is passed on as it is; other images are written as PNG.
 */
#include "exchange/svg/VLDSVGImageData.h"

#include "attributes/VLDImageExt.h"
#include "images/VLDImage.h"
#include "images/VLDJPGImage.h"

#include "platform/Base64.h"
#include "platform/BitmapImageRep.h"
#include "platform/Image.h"
#include "platform/PngCodec.h"

namespace {

// Lines of base64 text are kept to this length, as mail and other text tools expect.
constexpr std::size_t kBase64LineLength = 76;
// "data:image/" with a short type: anything shorter cannot hold a picture.
constexpr std::size_t kShortestImageDataURI = 16;

// Null for an image of another class and for a JPEG object without data, which is then handled as
// PNG.
const VLDJPGImage* jpegWithData(const VLDImage& image) {
    const auto* jpeg = dynamic_cast<const VLDJPGImage*>(&image);
    return jpeg && jpeg->imageData() && !jpeg->imageData()->empty() ? jpeg : nullptr;
}

} // namespace

std::string base64EncodeBytes(const std::vector<std::uint8_t>& bytes) {
    // Every started group of three bytes gives four characters: 57 bytes give 76, exactly one
    // line, and 58 give 80. A full last line also ends in a line feed, which the reserve below
    // counts.
    const std::size_t characters = (bytes.size() + 2) / 3 * 4;
    std::string text;
    // Sized once: the characters and one line feed for each full line of them.
    text.reserve(characters + characters / kBase64LineLength);
    std::size_t onLine = 0;
    auto put = [&](char c) {
        text.push_back(c);
        if (++onLine == kBase64LineLength) {
            text.push_back('\n');
            onLine = 0;
        }
    };
    std::size_t i = 0;
    // Three bytes form 24 bits, read out as four 6-bit digits from the top: 4D 61 6E gives 19, 22,
    // 5, 46, which is "TWFu".
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group =
            (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            put(platform::kBase64Alphabet[(group >> shift) & 0x3F]);
    }
    // One or two bytes are left over, with the missing ones taken as zero bits. A single 4D gives
    // the digits 19 and 16 and two pad characters, "TQ==".
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        const std::uint32_t group =
            (std::uint32_t(bytes[i]) << 16) | (rest == 2 ? std::uint32_t(bytes[i + 1]) << 8 : 0);
        put(platform::kBase64Alphabet[(group >> 18) & 0x3F]);
        put(platform::kBase64Alphabet[(group >> 12) & 0x3F]);
        put(rest == 2 ? platform::kBase64Alphabet[(group >> 6) & 0x3F] : '=');
        put('=');
    }
    return text;
}

namespace {

// On failure out keeps the bytes decoded so far, so callers must go by the result and not by the
// contents.
bool decodeBase64Into(std::string_view text, std::vector<std::uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int count = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\r' || c == '\n')
            continue;
        if (c == '=') {
            // Padding closes the last group: two characters give one byte, three give two.
            if (count < 2)
                return false;
            // With two digits the group holds 12 bits and is shifted by 4; with three it holds 18
            // and is shifted by 10. Either way the top 8 bits come out and the spare low bits are
            // dropped.
            out.push_back(std::uint8_t(group >> (6 * count - 8)));
            if (count == 3)
                out.push_back(std::uint8_t(group >> 2));
            // Decoding ends at the first pad character; whatever follows it is not looked at.
            return true;
        }
        const int value = platform::base64DigitValue(c);
        if (value < 0)
            return false;
        group = (group << 6) | std::uint32_t(value);
        if (++count == 4) {
            out.push_back(std::uint8_t(group >> 16));
            out.push_back(std::uint8_t(group >> 8));
            out.push_back(std::uint8_t(group));
            group = 0;
            count = 0;
        }
    }
    // Text that ends inside a group without its padding is cut short.
    return count == 0;
}

} // namespace

// Empty text is valid and gives an empty list, which differs from no value for damaged text.
std::optional<std::vector<std::uint8_t>> base64DecodeText(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    if (!decodeBase64Into(text, bytes))
        return std::nullopt;
    return bytes;
}

// The decoded bytes stay in the caller's buffer after the call. A URI refused for its length,
// prefix or missing marker leaves the buffer as it was; a failed decode does not.
platform::Ref<platform::Image> imageFromBase64DataURI(std::string_view uri,
                                                      std::vector<std::uint8_t>& buffer) {
    constexpr std::string_view kImagePrefix = "data:image/";
    constexpr std::string_view kBase64Marker = "base64,";
    if (uri.size() < kShortestImageDataURI || !uri.starts_with(kImagePrefix))
        return nullptr;
    const std::size_t marker = uri.find(kBase64Marker);
    if (marker == std::string_view::npos ||
        !decodeBase64Into(uri.substr(marker + kBase64Marker.size()), buffer) || buffer.empty())
        return nullptr;
    return platform::Image::imageWithData(buffer.data(), buffer.size());
}

// The extension goes into the media type unchanged, and the text after the comma contains the
// encoder's line feeds.
std::optional<std::string> base64ImageDataURI(const std::vector<std::uint8_t>& bytes,
                                              std::string_view extension) {
    if (bytes.empty())
        return std::nullopt;
    return "data:image/" + std::string(extension) + ";base64," + base64EncodeBytes(bytes);
}

// Uses the same test as svgImageLinkedData, so the extension agrees with the bytes. Change the two
// together.
std::string svgImageLinkedFileExtension(const VLDImage& image) {
    return jpegWithData(image) ? "jpg" : "png";
}

std::vector<std::uint8_t> svgImageLinkedData(const VLDImage& image, bool interlaced) {
    // The stored JPEG bytes are returned as a copy, which avoids a second lossy compression;
    // interlaced has no effect on them.
    if (const VLDJPGImage* jpeg = jpegWithData(image))
        return *jpeg->imageData();
    const platform::Ref<platform::BitmapImageRep> bitmap =
        image.image() ? bitmapImageRep(*image.image()) : nullptr;
    // An image without a bitmap gives an empty list, for which base64ImageDataURI answers no
    // value.
    if (!bitmap)
        return {};
    if (interlaced)
        return platform::PngCodec::write(*bitmap, nullptr, true);
    return bitmap->representationUsingType(platform::BitmapFileType::png);
}
