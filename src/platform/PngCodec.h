#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class BitmapImageRep;
class ErrorInfo;

// PNG files through libpng: 8 and 16 bits, grey and RGB with or without alpha; resolution from pHYs.
class PngCodec {
public:
    static bool canRead(const unsigned char* data, std::size_t length);
    // One bitmap, alpha not premultiplied; empty with an error for malformed data.
    static std::vector<Ref<BitmapImageRep>> read(const unsigned char* data, std::size_t length,
                                                 Ref<const ErrorInfo>* error);
    // CMYK bitmaps are written as RGB; interlaced means Adam7, so viewers can show a coarse image early.
    // Empty with an error on failure.
    static std::vector<unsigned char> write(const BitmapImageRep& bitmap, Ref<const ErrorInfo>* error,
                                            bool interlaced = false);
};

// An 8-bit RGB PNG with alpha, not interlaced, written a band of rows at a time from the top, so that an
// image too large to hold twice need never be held whole. Each band is a bitmap of the image's width;
// its pixels come out as write would put them. Meant for renderings of drawings, whose rows it filters
// and compresses for speed.
class PngBandWriter {
public:
    PngBandWriter(int pixelsWide, int pixelsHigh, Size dotsPerInch);
    ~PngBandWriter();
    PngBandWriter(const PngBandWriter&) = delete;
    PngBandWriter& operator=(const PngBandWriter&) = delete;

    // False, and the writer failed, for a band of another width or layout, more rows than the image
    // has, or an encoder failure.
    // Bands are compressed on other threads while the caller draws the next; the writer keeps each
    // until it is in the file.
    bool writeBand(const Ref<const BitmapImageRep>& band);

    // A band compressed on the thread that drew it, so that bands drawn side by side free their pixels as
    // soon as each is compressed rather than all waiting for the writer's threads.
    struct CompressedBand {
        std::vector<unsigned char> bytes;
        // The Adler-32 (1, that of no bytes, to begin with) and length of the filtered rows it holds.
        unsigned long adler = 1;
        std::size_t length = 0;
        int wide = 0;
        int rows = 0;
        bool first = false;
        bool last = false;
        bool ok = false;
    };
    // first and last say whether the band holds the image's first and its last row; the band is let go
    // before this returns.
    static CompressedBand compressBand(Ref<const BitmapImageRep> band, bool first, bool last);
    // The same as writeBand for a band compressed ahead, which must follow the rows given so far.
    bool writeCompressedBand(CompressedBand band);
    // The file; empty with an error after a failure or before the last row.
    std::vector<unsigned char> finish(Ref<const ErrorInfo>* error);

private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder;
};

} // namespace platform
