/*
 * Puts decoded bitmaps through a pixel check and then, when small enough, a round trip through the
 * TIFF and PNG codecs. A broken expectation ends in check, which aborts the process, so later
 * steps rely on earlier ones having held. TIFF must return the same samples, PNG only the same
 * size.
 */
#include "FuzzImages.h"

#include "FuzzTarget.h"

#include "platform/ErrorInfo.h"
#include "platform/PngCodec.h"
#include "platform/TiffCodec.h"

#include <cmath>

namespace fuzz {
namespace {

using platform::BitmapImageRep;
using platform::Ref;

// Writing back costs time in proportion to the pixels; larger bitmaps are only read.
constexpr long kMaxPixelsWrittenBack = 1 << 16;

bool sameSamples(const BitmapImageRep& a, const BitmapImageRep& b) {
    // Compared first because the loops take their bounds from a alone and use them to read b.
    if (a.pixelsWide() != b.pixelsWide() || a.pixelsHigh() != b.pixelsHigh() ||
        a.samplesPerPixel() != b.samplesPerPixel() || a.bitsPerSample() != b.bitsPerSample())
        return false;
    unsigned sa[5], sb[5];
    for (int y = 0; y < a.pixelsHigh(); ++y)
        for (int x = 0; x < a.pixelsWide(); ++x) {
            a.getPixel(x, y, sa);
            b.getPixel(x, y, sb);
            for (int s = 0; s < a.samplesPerPixel(); ++s)
                if (sa[s] != sb[s])
                    return false;
        }
    return true;
}

} // namespace

void checkBitmaps(const std::vector<Ref<BitmapImageRep>>& reps) {
    for (const Ref<BitmapImageRep>& rep : reps) {
        check(rep && rep->pixelsWide() > 0 && rep->pixelsHigh() > 0, "a bitmap read has pixels");
        // The corners and the middle are readable.
        double rgba[4];
        // A 5 by 4 bitmap is sampled at (0,0), (4,3) and (2,2); a 1 by 1 bitmap at (0,0) three
        // times.
        for (auto [x, y] : {std::pair{0, 0},
                            {rep->pixelsWide() - 1, rep->pixelsHigh() - 1},
                            {rep->pixelsWide() / 2, rep->pixelsHigh() / 2}}) {
            rep->getRGBA(x, y, rgba);
            for (double v : rgba)
                check(v >= 0 && v <= 1, "a pixel's components lie in 0…1");
        }
        // Widened to long before multiplying, so the product is not computed in int. 256 by 256
        // gives 65536 and is written back; 256 by 257 gives 65792 and is skipped.
        if (long(rep->pixelsWide()) * rep->pixelsHigh() > kMaxPixelsWrittenBack)
            continue;

        Ref<const platform::ErrorInfo> error;
        std::vector<unsigned char> tiff =
            platform::TiffCodec::write({rep.get()}, platform::TiffCompression::lzw, &error);
        check(!tiff.empty(), "a bitmap read writes as TIFF");
        auto back = platform::TiffCodec::read(tiff.data(), tiff.size(), &error);
        // The count is tested first, so back[0] is not touched when the read returned nothing.
        check(back.size() == 1 && sameSamples(*rep, *back[0]),
              "a bitmap written as TIFF reads back the same");

        std::vector<unsigned char> png = platform::PngCodec::write(*rep, &error);
        check(!png.empty(), "a bitmap read writes as PNG");
        back = platform::PngCodec::read(png.data(), png.size(), &error);
        check(back.size() == 1 && back[0]->pixelsWide() == rep->pixelsWide() &&
                  back[0]->pixelsHigh() == rep->pixelsHigh(),
              "a bitmap written as PNG reads back with its size");
    }
}

} // namespace fuzz
