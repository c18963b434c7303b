#include "platform/PngCodec.h"

#include "platform/BitmapImageRep.h"
#include "platform/ImageError.h"
#include "platform/Operation.h"
#include "platform/Stretches.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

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

void pngCodecReadBytes(png_structp png, png_bytep out, png_size_t count) {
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
    const std::size_t rows = std::size_t(passes) * height;
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) {
            // A large picture read for a drawing tells how far it is.
            Operation::reportProgress(std::size_t(pass) * height + y, rows);
            png_read_row(png, pixels + y * rowBytes, nullptr);
        }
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

// Bands compress as pieces of the image's one zlib stream, each on a thread of its own: a raw deflate
// stream per band that ends on a byte boundary, not final unless the band is the last, so that the
// pieces joined after the stream's header make one valid stream. Pieces in flight at once are bounded,
// since each holds its band; a few keep pace with the drawing.
constexpr std::size_t kMaxPiecesInFlight = 4;
constexpr int kWindowBits = 15;
constexpr int kPngCodecMemoryLevel = 8;
// The default level: with the bands compressed side by side it costs little time, and the fast levels
// made the files of mostly empty pages up to three times larger.
constexpr int kBandCompressionLevel = 6;
constexpr std::size_t kDeflateOutputStep = 1 << 16;
constexpr png_byte kFilterNone = 0;
constexpr png_byte kFilterUp = 2;
constexpr png_byte kImageDataChunk[] = "IDAT";
constexpr png_byte kImageEndChunk[] = "IEND";

using DeflatedPiece = PngBandWriter::CompressedBand;

void pngCodecAppendBigEndian(std::uint32_t value, std::vector<unsigned char>* bytes) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes->push_back(static_cast<unsigned char>(value >> shift));
}

// The zlib header of a stream with a 32 KB window, its check bits making it a multiple of 31.
void appendZlibHeader(int level, std::vector<unsigned char>* bytes) {
    constexpr unsigned kMethodAndWindow = Z_DEFLATED | (kWindowBits - 8) << 4;
    const unsigned levelBits = level <= 1 ? 0 : level <= 5 ? 1 : level == 6 ? 2 : 3;
    unsigned flags = levelBits << 6;
    flags += 31 - (kMethodAndWindow << 8 | flags) % 31;
    bytes->push_back(static_cast<unsigned char>(kMethodAndWindow));
    bytes->push_back(static_cast<unsigned char>(flags));
}

// Deflates what the stream holds, growing the output as needed.
bool deflateInto(z_stream& stream, int flush, std::vector<unsigned char>* out) {
    do {
        if (stream.avail_out == 0) {
            const std::size_t used = out->size();
            out->resize(used + kDeflateOutputStep);
            stream.next_out = out->data() + used;
            stream.avail_out = static_cast<uInt>(kDeflateOutputStep);
        }
        if (deflate(&stream, flush) == Z_STREAM_ERROR)
            return false;
    } while (stream.avail_out == 0);
    return true;
}

// Rows packed from a band a stretch at a time: the band's owner holds it until its piece is written, so a
// packed copy of the whole band would hold its pixels twice over, for every band in flight.
constexpr int kPackedRowsAtOnce = 32;

// Count of the band's rows from first on, as straight RGBA samples, read through a bitmap over those rows
// that packs them as the band itself would; empty when no such bitmap can be made.
std::vector<unsigned char> packedBandRows(const BitmapImageRep& band, int first, int count) {
    if (first == 0 && count == band.pixelsHigh())
        return band.packedSamples(ColorSpaceModel::rgb, 8, true, false);
    // Only read: the bitmap over the rows is dropped before this returns.
    unsigned char* const start =
        const_cast<unsigned char*>(band.bitmapData()) + std::size_t(first) * std::size_t(band.bytesPerRow());
    const Ref<BitmapImageRep> rows = BitmapImageRep::createOverBuffer(
        &start, band.pixelsWide(), count, band.bitsPerSample(), band.samplesPerPixel(), band.hasAlpha(),
        false, band.colorSpaceName(), band.bytesPerRow(), band.isAlphaPremultiplied());
    return rows ? rows->packedSamples(ColorSpaceModel::rgb, 8, true, false) : std::vector<unsigned char>{};
}

// One band's rows, filtered by the row above (the band's first row unfiltered, so that a piece needs
// nothing of the band before it), as a piece of the stream.
DeflatedPiece deflatedBand(Ref<const BitmapImageRep> band, bool first, bool last) {
    DeflatedPiece piece;
    piece.wide = band->pixelsWide();
    piece.rows = band->pixelsHigh();
    piece.first = first;
    piece.last = last;
    const std::size_t rowBytes = std::size_t(band->pixelsWide()) * 4;
    // A planar band has no rows to read in place.
    const int stretch = band->isPlanar() ? piece.rows : kPackedRowsAtOnce;
    z_stream stream{};
    if (deflateInit2(&stream, kBandCompressionLevel, Z_DEFLATED, -kWindowBits, kPngCodecMemoryLevel,
                     Z_FILTERED) != Z_OK)
        return piece;
    if (first)
        appendZlibHeader(kBandCompressionLevel, &piece.bytes);
    const std::size_t headerBytes = piece.bytes.size();
    std::vector<unsigned char> filtered(rowBytes + 1);
    std::vector<unsigned char> pixels;
    std::vector<unsigned char> lastOfStretch;
    bool ok = true;
    for (int y = 0; ok && y < piece.rows; ++y) {
        const int inStretch = y % stretch;
        if (inStretch == 0) {
            if (y > 0)
                lastOfStretch.assign(pixels.end() - std::ptrdiff_t(rowBytes), pixels.end());
            pixels = packedBandRows(*band, y, std::min(stretch, piece.rows - y));
            if (pixels.empty()) {
                ok = false;
                break;
            }
        }
        const unsigned char* row = pixels.data() + std::size_t(inStretch) * rowBytes;
        filtered[0] = y == 0 ? kFilterNone : kFilterUp;
        if (y == 0) {
            std::memcpy(filtered.data() + 1, row, rowBytes);
        } else {
            const unsigned char* above = inStretch == 0 ? lastOfStretch.data() : row - rowBytes;
            for (std::size_t i = 0; i < rowBytes; ++i)
                filtered[i + 1] = static_cast<unsigned char>(row[i] - above[i]);
        }
        piece.adler = adler32(piece.adler, filtered.data(), static_cast<uInt>(filtered.size()));
        stream.next_in = filtered.data();
        stream.avail_in = static_cast<uInt>(filtered.size());
        ok = deflateInto(stream,
                         y + 1 < piece.rows ? Z_NO_FLUSH
                         : last             ? Z_FINISH
                                            : Z_SYNC_FLUSH,
                         &piece.bytes);
    }
    band.reset();
    // Drops the tail deflate left unwritten.
    piece.bytes.erase(piece.bytes.end() - stream.avail_out, piece.bytes.end());
    deflateEnd(&stream);
    piece.length = std::size_t(piece.rows) * (rowBytes + 1);
    piece.ok = ok && piece.bytes.size() > headerBytes;
    return piece;
}

bool writeChunk(png_structp png, const png_byte* type, const unsigned char* data, std::size_t length) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_chunk(png, type, data, length);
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
    png_set_read_fn(png, &source, pngCodecReadBytes);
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
    // Rows handed to compression, and rows whose piece is in the file.
    int queued = 0;
    int written = 0;
    bool failed = false;
    // The Adler-32 of the filtered rows in the file so far, which the stream's trailer states.
    uLong adler = adler32(0, nullptr, 0);
    std::size_t piecesInFlight = 1;
    std::deque<std::future<DeflatedPiece>> pending;

    ~Encoder() {
        // A piece still compressing reads only its own band; it is waited for before the writer goes.
        for (std::future<DeflatedPiece>& piece : pending)
            piece.wait();
        png_destroy_write_struct(&png, &info);
    }
    bool fail(const char* message) {
        if (!failed && target.message[0] == 0)
            std::snprintf(target.message, sizeof target.message, "%s", message);
        failed = true;
        return false;
    }
    // Puts the oldest piece into the file, the stream's trailer after the last one.
    bool writeOldestPiece() {
        DeflatedPiece piece;
        try {
            piece = pending.front().get();
        } catch (const std::bad_alloc&) {
            // Left with ok false: the writer fails below.
        }
        pending.pop_front();
        if (failed)
            return false;
        if (!piece.ok)
            return fail("The PNG rows cannot be compressed.");
        adler = adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.length));
        written += piece.rows;
        if (written == high)
            pngCodecAppendBigEndian(adler, &piece.bytes);
        if (!writeChunk(png, kImageDataChunk, piece.bytes.data(), piece.bytes.size()))
            return fail("The PNG rows cannot be written.");
        return true;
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
    e.piecesInFlight = std::min<std::size_t>(processorCount(), kMaxPiecesInFlight);
    e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e.target, recordWriteError, ignoreWarning);
    e.info = e.png ? png_create_info_struct(e.png) : nullptr;
    if (!e.info) {
        e.fail("Out of memory while writing a PNG image.");
        return;
    }
    png_set_write_fn(e.png, &e.target, writeBytes, flushNothing);
    if (!startBandedImage(e.png, e.info, static_cast<png_uint_32>(pixelsWide),
                          static_cast<png_uint_32>(pixelsHigh), pixelsPerMeter(dotsPerInch.width),
                          pixelsPerMeter(dotsPerInch.height)))
        e.fail("The PNG header cannot be written.");
}

PngBandWriter::~PngBandWriter() = default;

bool PngBandWriter::writeBand(const Ref<const BitmapImageRep>& band) {
    Encoder& e = *encoder;
    if (e.failed)
        return false;
    if (!band || band->pixelsWide() != e.wide || band->pixelsHigh() > e.high - e.queued)
        return e.fail("A band does not fit the image.");
    const bool first = e.queued == 0;
    e.queued += band->pixelsHigh();
    const bool last = e.queued == e.high;
    // Pieces compress on threads of their own, several at once, and go into the file in order.
    try {
        e.pending.push_back(std::async(std::launch::async, [band, first, last]() mutable {
            return deflatedBand(std::move(band), first, last);
        }));
    } catch (const std::system_error&) {
        // No thread to be had: compressed here.
        std::promise<DeflatedPiece> here;
        here.set_value(deflatedBand(band, first, last));
        e.pending.push_back(here.get_future());
    }
    while (e.pending.size() >= e.piecesInFlight)
        if (!e.writeOldestPiece())
            return false;
    return true;
}

PngBandWriter::CompressedBand PngBandWriter::compressBand(Ref<const BitmapImageRep> band, bool first,
                                                          bool last) {
    if (!band)
        return {};
    return deflatedBand(std::move(band), first, last);
}

bool PngBandWriter::writeCompressedBand(CompressedBand band) {
    Encoder& e = *encoder;
    if (e.failed)
        return false;
    if (band.wide != e.wide || band.rows <= 0 || band.rows > e.high - e.queued ||
        band.first != (e.queued == 0) || band.last != (e.queued + band.rows == e.high))
        return e.fail("A band does not fit the image.");
    e.queued += band.rows;
    std::promise<DeflatedPiece> ready;
    ready.set_value(std::move(band));
    e.pending.push_back(ready.get_future());
    // In order after any band still compressing on the writer's threads.
    while (!e.pending.empty())
        if (!e.writeOldestPiece())
            return false;
    return true;
}

std::vector<unsigned char> PngBandWriter::finish(Ref<const ErrorInfo>* error) {
    Encoder& e = *encoder;
    while (!e.pending.empty())
        e.writeOldestPiece();
    if (!e.failed && e.written != e.high)
        e.fail("The image ends before its last row.");
    if (!e.failed && !writeChunk(e.png, kImageEndChunk, nullptr, 0))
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
