/*
 * Draws one graphic along two paths and measures how far the pictures differ. renderSVG writes the
 * SVG text to a folder and has the external program turn it into a PNG, which it reads back;
 * drawOurselves paints the graphic straight into a bitmap. Both pictures are kWide by kHigh pixels
 * on white, and compare relies on that shared size when it walks the two bitmaps sample by sample.
 */
#pragma once

// Written SVG drawn by an independent renderer (rsvg-convert) and compared with our own drawing of the
// same graphics.

#include "ExternalProgram.h"
#include "foundation/VLDColorModification.h"
#include "model/VLDGraphic.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace svgrender {

using platform::BitmapImageRep;
using platform::Color;
using platform::Ref;

// Both drawing paths and the divisors in compare use this size, so the two constants have to
// change for all of them together.
constexpr int kWide = 160;
constexpr int kHigh = 120;

// Empty when the program is not found, so a caller can leave the comparison out.
inline std::optional<std::filesystem::path> rendererPath() {
    return testprograms::programPath("rsvg-convert");
}

// Runs the renderer on svg without a shell; the picture, or null when it failed.
inline Ref<BitmapImageRep> renderSVG(const std::filesystem::path& renderer, const std::string& svg,
                                     const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path in = folder / (name + ".svg");
    const std::filesystem::path out = folder / (name + "-rsvg.png");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the renderer starts.
    std::ofstream(in) << svg;
    const std::string wide = std::to_string(kWide), high = std::to_string(kHigh);
    if (!testprograms::runProgram(renderer, {"-w", wide, "-h", high, "-b", "white", "-o", out.string(), in.string()}))
        return nullptr;
    std::ifstream file(out, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    return BitmapImageRep::imageRepWithData(bytes.data(), bytes.size());
}

inline Ref<BitmapImageRep> drawOurselves(VLDGraphic& graphic, const std::filesystem::path& folder,
                                         const std::string& name) {
    Ref<BitmapImageRep> bitmap = BitmapImageRep::create(kWide, kHigh, 8, 4, true, false,
                                                        platform::kCalibratedRGBColorSpace, 4 * kWide);
    {
        // The context lives in a block of its own and is flushed at its end, so drawing is
        // complete before the bitmap is encoded and returned.
        Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        // The same ground as the renderer's "-b white"; otherwise unpainted areas would count as
        // differences.
        context->fillRect({{0, 0}, {kWide, kHigh}}, *Color::calibratedWhite(1, 1));
        graphic.drawWithRect(*context, {{0, 0}, {kWide, kHigh}}, VLDColorModification::noColorMod(), true);
        context->flushGraphics();
    }
    const std::vector<unsigned char> png = bitmap->representationUsingType(platform::BitmapFileType::png);
    std::ofstream(folder / (name + "-ours.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return bitmap;
}

struct Difference {
    double mean = 0;        // mean difference of the colour samples, 0 to 255
    double farFraction = 0; // pixels with a sample more than 96 apart
    double rmse = 0;        // root mean square of the samples' differences, 0 to 1
};

// Both bitmaps must cover kWide by kHigh pixels. Alpha is ignored.
inline Difference compare(const BitmapImageRep& a, const BitmapImageRep& b) {
    Difference d;
    std::size_t far = 0;
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            // Five slots leave room for four colour samples and an alpha; the loop below compares
            // the first three.
            unsigned pa[5] = {}, pb[5] = {};
            a.getPixel(x, y, pa);
            b.getPixel(x, y, pb);
            unsigned worst = 0;
            for (int c = 0; c < 3; ++c) {
                // The smaller value is taken from the larger, because an unsigned difference would
                // wrap below zero.
                const unsigned delta = pa[c] > pb[c] ? pa[c] - pb[c] : pb[c] - pa[c];
                d.mean += delta;
                d.rmse += (delta / 255.0) * (delta / 255.0);
                worst = std::max(worst, delta);
            }
            far += worst > 96 ? 1 : 0;
        }
    // Samples are averaged over 57600 (3 × 160 × 120), far pixels over 19200. If 192 pixels are
    // off by 255 in one channel, mean is 0.85, rmse about 0.058 and farFraction 0.01.
    d.mean /= 3.0 * kWide * kHigh;
    d.rmse = std::sqrt(d.rmse / (3.0 * kWide * kHigh));
    d.farFraction = static_cast<double>(far) / (kWide * kHigh);
    return d;
}

} // namespace svgrender
