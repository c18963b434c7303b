/*
 * Turns the href of an SVG image into a decoded picture, or into null when it may not be used.
 * imageForSVGLinkedFile drives the chain: svgLinkedImagePath settles the path, the file's type and
 * size are checked, its bytes are read, and svgImageFromBytes decodes them. Limits are tested
 * before the work they bound: the file size before the buffer is allocated, the pixels a header
 * announces before decoding. The functions share no state beyond constants, and failures come back
 * as empty results.
 */
#include "exchange/svg/reader/VLDSVGLinkedImage.h"

#include "foundation/VLDHexStrings.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using platform::Ref;

namespace svglinkedimagedetail {

// An href this short names no file.
constexpr std::size_t kShortestLinkedHref = 3;
// Picture files beyond this size are not read.
constexpr std::uintmax_t kLargestLinkedImageFile = std::uintmax_t{256} * 1024 * 1024;
constexpr int kPlaceholderSide = 32;


// The href with its %XX escapes decoded; nothing for a broken escape or a control character.
std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must lie within the text, so "%4" at the end is refused; "%41" gives 4 *
            // 16 + 1 = 65, the letter A.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexDigitValue(text[i + 1]), low = hexDigitValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        // Tested after decoding, so "%0A" is refused like a raw newline. The unsigned cast lets
        // UTF-8 bytes from 0x80 up pass where char is signed.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::nullopt;
        out.push_back(c);
    }
    return out;
}

// Compares whole components, so "/a/bc" is not inside "/a/b" though the text begins alike. A path
// equal to the folder counts as inside. Nothing is resolved here: callers pass normalised or
// canonical paths.
bool isInside(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        // A trailing slash leaves an empty last component, which has no counterpart in the path.
        if (f->empty())
            continue;
        if (p == path.end() || *p != *f)
            return false;
    }
    return true;
}

// The caller makes sure that at + 3 is within b.
std::uint32_t bigEndian32(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           b[at + 3];
}

// Walks the segments after the two-byte start marker until a frame header gives the height and
// width.
std::optional<std::uint64_t> jpegPixels(std::span<const std::uint8_t> b) {
    std::size_t at = 2;
    // The reads below reach at + 8, so this bound keeps them inside the data.
    while (at + 9 < b.size()) {
        if (b[at] != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        // Extra 0xFF bytes may pad the space before a marker; step over one at a time.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::size_t length = (std::size_t(b[at + 2]) << 8) | b[at + 3];
        // C4, C8 and CC lie in the range of the frame markers but carry no picture size.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            const std::uint64_t high = (std::uint64_t(b[at + 5]) << 8) | b[at + 6];
            const std::uint64_t wide = (std::uint64_t(b[at + 7]) << 8) | b[at + 8];
            return high * wide;
        }
        if (length < 2)
            return std::nullopt;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace svglinkedimagedetail

using namespace svglinkedimagedetail;

std::optional<std::string> svgLinkedImagePath(std::string_view href, std::string_view svgFilePath) {
    if (href.size() < kShortestLinkedHref || svgFilePath.empty() || href.starts_with("data:"))
        return std::nullopt;
    // Decoding comes before the path checks, so "%2e%2e" is caught as ".." below.
    std::optional<std::string> decoded = percentDecoded(href);
    if (!decoded)
        return std::nullopt;
    std::string_view rest = *decoded;
    const fs::path folder = fs::path(svgFilePath).parent_path();
    // Any scheme but file is refused; a file URL must name a file inside the folder's tree.
    const std::size_t colon = rest.find(':');
    if (colon != std::string_view::npos && rest.find('/') > colon) {
        if (!rest.starts_with("file:"))
            return std::nullopt;
        rest.remove_prefix(5);
        if (rest.starts_with("//localhost/"))
            rest.remove_prefix(11);
        else if (rest.starts_with("//"))
            rest.remove_prefix(2);
        const fs::path absolute = fs::path(rest).lexically_normal();
        if (!fs::path(rest).is_absolute() || !isInside(absolute, folder.lexically_normal()))
            return std::nullopt;
        decoded = absolute.lexically_relative(folder.lexically_normal()).string();
        // The assignment replaced the string rest was viewing, so the view must be taken again.
        rest = *decoded;
    } else if (rest.starts_with("./")) {
        rest.remove_prefix(2);
    } else if (rest.starts_with("~")) {
        rest.remove_prefix(1);
    }
    fs::path relative;
    for (std::size_t start = 0; start <= rest.size();) {
        std::size_t end = rest.find('/', start);
        if (end == std::string_view::npos)
            end = rest.size();
        const std::string_view part = rest.substr(start, end - start);
        if (part == "..")
            return std::nullopt;
        // Skipping empty parts drops a leading slash, which would otherwise make the path absolute
        // and replace the folder when joined.
        if (!part.empty() && part != ".")
            relative /= std::string(part);
        start = end + 1;
    }
    if (relative.empty())
        return std::nullopt;
    const fs::path joined = folder / relative;
    // Links may not lead out of the folder's tree either.
    std::error_code error;
    const fs::path realFolder = fs::weakly_canonical(folder.empty() ? fs::path(".") : folder, error);
    if (error)
        return std::nullopt;
    // A file that does not exist is no error here; imageForSVGLinkedFile finds that out later.
    const fs::path realFile = fs::weakly_canonical(joined, error);
    if (error || !isInside(realFile, realFolder))
        return std::nullopt;
    return joined.string();
}

std::optional<std::uint64_t> svgImageHeaderPixels(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The width and height are 32-bit numbers at 16 and 20, so their product always fits 64 bits.
    if (b.size() >= 24 && std::equal(std::begin(kPng), std::end(kPng), b.begin()))
        return std::uint64_t(bigEndian32(b, 16)) * bigEndian32(b, 20);
    // GIF stores its sizes low byte first: 0x80 0x02 is 640.
    if (b.size() >= 10 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F')
        return std::uint64_t((b[7] << 8) | b[6]) * std::uint64_t((b[9] << 8) | b[8]);
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8)
        return jpegPixels(b);
    return std::nullopt;
}

Ref<platform::Image> svgImageFromBytes(std::span<const std::uint8_t> bytes, std::size_t maxPixels) {
    if (bytes.empty())
        return nullptr;
    // An unknown header gives no count and goes on to the decoder.
    if (const std::optional<std::uint64_t> pixels = svgImageHeaderPixels(bytes);
        pixels && *pixels > maxPixels)
        return nullptr;
    Ref<platform::Image> image = platform::Image::imageWithData(bytes.data(), bytes.size());
    if (!image)
        return nullptr;
    // Kinds of file whose header is not read are held to the cap once decoded.
    for (const Ref<platform::BitmapImageRep>& rep : image->representations())
        if (std::uint64_t(rep->pixelsWide()) * std::uint64_t(rep->pixelsHigh()) > maxPixels)
            return nullptr;
    return image;
}

Ref<platform::Image> svgBlockedImagePlaceholder() {
    // A grey square crossed out in red.
    const Ref<platform::BitmapImageRep> rep = platform::BitmapImageRep::create(
        kPlaceholderSide, kPlaceholderSide, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    if (!rep)
        return nullptr;
    const unsigned grey[4] = {200, 200, 200, 255}, red[4] = {200, 0, 0, 255};
    for (int y = 0; y < kPlaceholderSide; ++y)
        for (int x = 0; x < kPlaceholderSide; ++x) {
            // The two diagonals: row 0 is red at x = 0 and x = 31, row 15 at 15 and 16.
            const bool cross = x == y || x == kPlaceholderSide - 1 - y;
            rep->setPixel(cross ? red : grey, x, y);
        }
    return platform::Image::imageWithBitmapImageRep(rep);
}

Ref<platform::Image> imageForSVGLinkedFile(std::string_view href, std::string_view svgFilePath,
                                           std::size_t maxPixels) {
    const std::optional<std::string> path = svgLinkedImagePath(href, svgFilePath);
    if (!path)
        return nullptr;
    std::error_code error;
    // A folder or a missing file ends here with null, so the placeholder is kept for files that
    // exist but fail to open or read.
    if (!fs::is_regular_file(*path, error))
        return nullptr;
    const std::uintmax_t size = fs::file_size(*path, error);
    if (error || size > kLargestLinkedImageFile)
        return nullptr;
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return svgBlockedImagePlaceholder();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that shrank since it was measured gives a short read, which also fails. An empty file
    // reads successfully and svgImageFromBytes returns null for it.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return svgBlockedImagePlaceholder();
    return svgImageFromBytes(bytes, maxPixels);
}
