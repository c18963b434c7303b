#include "platform/PngCodec.h"

#include "platform/BitmapImageRep.h"
#include "platform/ImageError.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// libpng reports errors by longjmp. The functions that call setjmp hold only plain C data, so that no
// destructor is skipped; everything with a destructor lives in their callers.

constexpr double kMetersPerInch = 0.0254;

// The file counts pixels per metre in whole numbers, so 72 dots per inch are stored as 2835 and would read
// back as 72.009: a count that is the rounding of a whole number of dots per inch reads as that number.
double dotsPerInch(png_uint_32 pixelsPerMeter) {
    const double dpi = pixelsPerMeter * kMetersPerInch;
    const double whole = std::round(dpi);
    return std::lround(whole / kMetersPerInch) == static_cast<long>(pixelsPerMeter) ? whole : dpi;
}
// Deflate turns one byte into at most about 1032, so a file holds no more image data than this many
// times its size; a header that claims more is not believed.
constexpr std::uint64_t kMaxDeflateExpansion = 1032;

struct ReadSource {
    const unsigned char* data;
    std::size_t length;
    std::size_t position;
    char message[160];
};

struct Header {
    png_uint_32 width, height;
    // The image data as stored: each row with its filter byte, before any transform.
    std::uint64_t storedBytes;
    int bitDepth;
    int channels;
    bool color;
    bool hasAlpha;
    int passes;
    double xDpi, yDpi;
};

void readBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
    if (count > source->length - source->position)
        png_error(png, "The PNG data ends early.");
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
}

void recordError(png_structp png, png_const_charp message) {
    auto* source = static_cast<ReadSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Reads the header and sets up the transforms to 8 or 16-bit grey or RGB with optional alpha.
bool readHeader(png_structp png, png_infop info, Header* header) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_user_limits(png, BitmapImageRep::kMaxPixelsPerSide, BitmapImageRep::kMaxPixelsPerSide);
    png_read_info(png, info);
    header->storedBytes = std::uint64_t(png_get_image_height(png, info)) * (png_get_rowbytes(png, info) + 1);
    int colorType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth == 16 && std::endian::native == std::endian::little)
        png_set_swap(png);
    header->passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    header->bitDepth = png_get_bit_depth(png, info);
    header->channels = png_get_channels(png, info);
    int finalType = png_get_color_type(png, info);
    header->color = (finalType & PNG_COLOR_MASK_COLOR) != 0;
    header->hasAlpha = (finalType & PNG_COLOR_MASK_ALPHA) != 0;
    header->xDpi = header->yDpi = 72;
    png_uint_32 xPpm, yPpm;
    int unit;
    if (png_get_pHYs(png, info, &xPpm, &yPpm, &unit) && unit == PNG_RESOLUTION_METER && xPpm > 0 &&
        yPpm > 0) {
        header->xDpi = dotsPerInch(xPpm);
        header->yDpi = dotsPerInch(yPpm);
    }
    return true;
}

bool readRows(png_structp png, png_infop info, unsigned char* pixels, std::size_t rowBytes,
              png_uint_32 height, int passes) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, pixels + y * rowBytes, nullptr);
    png_read_end(png, info);
    return true;
}

struct WriteTarget {
    std::vector<unsigned char>* bytes;
    char message[160];
};

void writeBytes(png_structp png, png_bytep data, png_size_t count) {
    auto* target = static_cast<WriteTarget*>(png_get_io_ptr(png));
    target->bytes->insert(target->bytes->end(), data, data + count);
}

void flushNothing(png_structp) {}

void recordWriteError(png_structp png, png_const_charp message) {
    auto* target = static_cast<WriteTarget*>(png_get_error_ptr(png));
    std::snprintf(target->message, sizeof target->message, "%s", message);
    png_longjmp(png, 1);
}

png_uint_32 pixelsPerMeter(double dotsPerInch) {
    return static_cast<png_uint_32>(std::lround(std::clamp(dotsPerInch, 1.0, 1e6) / kMetersPerInch));
}

bool startBandedImage(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
                      png_uint_32 xPpm, png_uint_32 yPpm) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, xPpm, yPpm, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    return true;
}

bool writeBandRows(png_structp png, const unsigned char* rows, int count, std::size_t rowBytes) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    for (int y = 0; y < count; ++y)
        png_write_row(png, rows + y * rowBytes);
    return true;
}

bool endBandedImage(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_end(png, info);
    return true;
}

bool writeImage(png_structp png, png_infop info, const unsigned char* pixels, png_uint_32 width,
                png_uint_32 height, int depth, int colorType, std::size_t rowBytes, png_uint_32 xPpm,
                png_uint_32 yPpm, bool interlaced) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, width, height, depth, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, xPpm, yPpm, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    if (depth == 16 && std::endian::native == std::endian::little)
        png_set_swap(png);
    // Adam7 takes the whole image once per pass; libpng picks each pass's pixels from the full rows.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_write_row(png, pixels + y * rowBytes);
    png_write_end(png, info);
    return true;
}

} // namespace

bool PngCodec::canRead(const unsigned char* data, std::size_t length) {
    return length >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

std::vector<Ref<BitmapImageRep>> PngCodec::read(const unsigned char* data, std::size_t length,
                                                Ref<const ErrorInfo>* error) {
    if (!canRead(data, length)) {
        setImageError(error, PlatformErrorCode::fileRead, "The image cannot be read.",
                      "The data is not a PNG image.");
        return {};
    }
    ReadSource source{data, length, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, recordError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        setImageError(error, PlatformErrorCode::fileRead, "The image cannot be read.",
                      "Out of memory while reading a PNG image.");
        return {};
    }
    png_set_read_fn(png, &source, readBytes);
    // libpng allocates the buffer of a text, profile or palette-suggestion chunk from the length the
    // chunk claims before reading it, and only warns when that is too large. None of them is used here,
    // so they are skipped unread, as unknown chunks are.
    static const png_byte kUnusedChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0"
                                            "sCAL\0sBIT\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnusedChunks, sizeof kUnusedChunks / 5);
    Header header{};
    Ref<BitmapImageRep> rep;
    bool ok = readHeader(png, info, &header);
    Ref<const ErrorInfo> layoutError;
    if (ok && header.storedBytes > kMaxDeflateExpansion * length) {
        std::snprintf(source.message, sizeof source.message, "%s",
                      "The file is too short for the image size it claims.");
        ok = false;
    }
    if (ok) {
        int colors = header.color ? 3 : 1;
        rep = BitmapImageRep::create(static_cast<int>(header.width), static_cast<int>(header.height),
                                     header.bitDepth, colors + (header.hasAlpha ? 1 : 0), header.hasAlpha,
                                     false, header.color ? kDeviceRGBColorSpace : kDeviceWhiteColorSpace, 0,
                                     false, &layoutError);
        ok = rep && header.channels == rep->samplesPerPixel() &&
             png_get_rowbytes(png, info) <= std::size_t(rep->bytesPerRow());
        if (ok)
            ok = readRows(png, info, rep->bitmapData(), rep->bytesPerRow(), header.height, header.passes);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        std::string reason = source.message[0] ? source.message : imageErrorReason(layoutError);
        setImageError(error, PlatformErrorCode::fileRead, "The PNG image cannot be read.",
                      (reason.empty() ? "unsupported layout." : reason));
        return {};
    }
    rep->setSize({header.width * 72.0 / header.xDpi, header.height * 72.0 / header.yDpi});
    return {rep};
}

std::vector<unsigned char> PngCodec::write(const BitmapImageRep& bitmap, Ref<const ErrorInfo>* error,
                                           bool interlaced) {
    bool gray = bitmap.colorSpaceModel() == ColorSpaceModel::gray;
    int depth = bitmap.bitsPerSample();
    std::vector<unsigned char> pixels = bitmap.packedSamples(
        gray ? ColorSpaceModel::gray : ColorSpaceModel::rgb, depth, bitmap.hasAlpha(), false);
    int samples = (gray ? 1 : 3) + (bitmap.hasAlpha() ? 1 : 0);
    int colorType = gray ? (bitmap.hasAlpha() ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_GRAY)
                         : (bitmap.hasAlpha() ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB);
    Size dpi = bitmap.resolution();

    std::vector<unsigned char> bytes;
    WriteTarget target{&bytes, {}};
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, recordWriteError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        setImageError(error, PlatformErrorCode::fileWrite, "The image cannot be written.",
                      "Out of memory while writing a PNG image.");
        return {};
    }
    png_set_write_fn(png, &target, writeBytes, flushNothing);
    bool ok = writeImage(png, info, pixels.data(), static_cast<png_uint_32>(bitmap.pixelsWide()),
                         static_cast<png_uint_32>(bitmap.pixelsHigh()), depth, colorType,
                         std::size_t(bitmap.pixelsWide()) * samples * (depth / 8), pixelsPerMeter(dpi.width),
                         pixelsPerMeter(dpi.height), interlaced);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        setImageError(error, PlatformErrorCode::fileWrite, "The PNG image cannot be written.",
                      target.message);
        return {};
    }
    return bytes;
}

struct PngBandWriter::Encoder {
    std::vector<unsigned char> bytes;
    WriteTarget target{&bytes, {}};
    png_structp png = nullptr;
    png_infop info = nullptr;
    int wide = 0;
    int high = 0;
    int written = 0;
    bool failed = false;

    ~Encoder() { png_destroy_write_struct(&png, &info); }
    bool fail(const char* message) {
        if (!failed && target.message[0] == 0)
            std::snprintf(target.message, sizeof target.message, "%s", message);
        failed = true;
        return false;
    }
};

PngBandWriter::PngBandWriter(int pixelsWide, int pixelsHigh, Size dotsPerInch)
    : encoder(std::make_unique<Encoder>()) {
    Encoder& e = *encoder;
    e.wide = pixelsWide;
    e.high = pixelsHigh;
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > BitmapImageRep::kMaxPixelsPerSide ||
        pixelsHigh > BitmapImageRep::kMaxPixelsPerSide) {
        e.fail("The image size is empty or too large.");
        return;
    }
    e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e.target, recordWriteError, ignoreWarning);
    e.info = e.png ? png_create_info_struct(e.png) : nullptr;
    if (!e.info) {
        e.fail("Out of memory while writing a PNG image.");
        return;
    }
    png_set_write_fn(e.png, &e.target, writeBytes, flushNothing);
    // Renderings of drawings are flat colour and line art, which the filter by the row above packs within
    // a tenth of what trying every filter on every row gives, in half the time.
    png_set_filter(e.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    if (!startBandedImage(e.png, e.info, static_cast<png_uint_32>(pixelsWide),
                          static_cast<png_uint_32>(pixelsHigh), pixelsPerMeter(dotsPerInch.width),
                          pixelsPerMeter(dotsPerInch.height)))
        e.fail("The PNG header cannot be written.");
}

PngBandWriter::~PngBandWriter() = default;

bool PngBandWriter::writeBand(const BitmapImageRep& band) {
    Encoder& e = *encoder;
    if (e.failed)
        return false;
    if (band.pixelsWide() != e.wide || band.pixelsHigh() > e.high - e.written)
        return e.fail("A band does not fit the image.");
    const std::vector<unsigned char> rows = band.packedSamples(ColorSpaceModel::rgb, 8, true, false);
    if (!writeBandRows(e.png, rows.data(), band.pixelsHigh(), std::size_t(e.wide) * 4))
        return e.fail("The PNG rows cannot be written.");
    e.written += band.pixelsHigh();
    return true;
}

std::vector<unsigned char> PngBandWriter::finish(Ref<const ErrorInfo>* error) {
    Encoder& e = *encoder;
    if (!e.failed && e.written != e.high)
        e.fail("The image ends before its last row.");
    if (!e.failed && !endBandedImage(e.png, e.info))
        e.fail("The PNG image cannot be ended.");
    if (e.failed) {
        setImageError(error, PlatformErrorCode::fileWrite, "The PNG image cannot be written.",
                      e.target.message);
        return {};
    }
    e.failed = true;
    return std::move(e.bytes);
}

} // namespace platform
