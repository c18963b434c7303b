// Instant alpha's region growing over a generated 4000 × 3000 photo-like bitmap (soft gradients, a few
// blobs and sensor noise), grown from the middle to completion at tolerances 20 and 200; beside it, in the
// same run, a plain scanline flood fill over the same pixels with the same match rule and seed colour.
// Prints both times and their ratio.
#include "RatioReporter.h"

#include "images/VLDAlphaImgMask.h"
#include "images/VLDAlphaRegionGrowing.h"

#include "platform/BitmapImageRep.h"
#include "platform/Clock.h"
#include "platform/Color.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using platform::BitmapImageRep;
using platform::Ref;

namespace {

// Two fills start from the middle pixel of one generated bitmap and are timed at the same
// tolerances. growMask seeds a mask and calls the region grower until the mask reports completion;
// scanlineFill borrows the match colour of such a mask and floods with its own stack. Both report
// how many pixels they took, so a difference between the regions shows beside the times. The
// bitmap is built once and has to stay unchanged, as both sides read it.
constexpr int kWide = 4000;
constexpr int kHigh = 3000;

const Ref<BitmapImageRep>& photo() {
    static const Ref<BitmapImageRep> bitmap = [] {
        const Ref<BitmapImageRep> made = BitmapImageRep::create(kWide, kHigh, 8, 4, true, false,
                                                                platform::kCalibratedRGBColorSpace, 0, false);
        // The seed and the drawing order are fixed, row by row and red, green, blue, so each run
        // gets the same picture.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> noise(-2, 2);
        unsigned char* data = made->bitmapData();
        for (int y = 0; y < kHigh; ++y) {
            for (int x = 0; x < kWide; ++x) {
                // A sky-like gradient, two soft blobs and a dark horizon band.
                double r = 120 + 60 * std::sin(x * 0.0015) + 30 * std::cos(y * 0.002);
                double g = 140 + 40 * std::sin(y * 0.0012 + 1);
                double b = 200 - y * 0.03;
                const double d1 = std::hypot(x - 1200.0, y - 900.0), d2 = std::hypot(x - 3000.0, y - 2000.0);
                // The blob fades to nothing at its rim: 80 off red at the centre, 40 at distance
                // 250, 0 at 500.
                if (d1 < 500)
                    r -= 80 * (1 - d1 / 500);
                if (d2 < 700)
                    g += 60 * (1 - d2 / 700);
                // The commas make one statement of the three products, so the condition governs
                // them all.
                if (y > 2300 && y < 2400)
                    r *= 0.3, g *= 0.3, b *= 0.3;
                unsigned char* p = data + (std::size_t(y) * kWide + x) * 4;
                p[0] = static_cast<unsigned char>(std::clamp(r + noise(random), 0.0, 255.0));
                p[1] = static_cast<unsigned char>(std::clamp(g + noise(random), 0.0, 255.0));
                p[2] = static_cast<unsigned char>(std::clamp(b + noise(random), 0.0, 255.0));
                p[3] = 255;
            }
        }
        return made;
    }();
    return bitmap;
}

Ref<VLDAlphaRGBImageMask> seeded() {
    const Ref<VLDAlphaRGBImageMask> mask = VLDAlphaRGBImageMask::maskWithHeight(kHigh, kWide);
    // The focus pixel has to be set before seeding, and the mask seeded before its mean colour is
    // read.
    mask->setAcrossFocusPixel(kWide / 2);
    mask->setDownFocusPixel(kHigh / 2);
    mask->seedImageMask();
    mask->loadMatchColorRGB(meanSeedColorRGB(*photo(), *mask));
    return mask;
}

void growMask(benchmark::State& state, std::uint64_t tolerance) {
    platform::SystemClock clock;
    std::uint64_t pixels = 0;
    for (auto _ : state) {
        // Each pass needs a new mask, as a finished one has nothing left to grow; the seeding is
        // therefore part of the time.
        const Ref<VLDAlphaRGBImageMask> mask = seeded();
        // One call may stop with the region unfinished, so it is repeated on the same mask until
        // done.
        do
            growAlphaMaskRGB(*photo(), *mask, tolerance, clock);
        while (!mask->expandDone());
        pixels = 0;
        for (const Ref<VLDImageRowMask>& row : mask->rowMasks())
            for (const platform::Range& run : row->ranges())
                pixels += run.length;
        benchmark::DoNotOptimize(pixels);
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}

// The peer: a scanline flood fill with a stack of seed spans and a visited bitmap.
void scanlineFill(benchmark::State& state, std::uint64_t tolerance) {
    const VLDRGBPixel match = seeded()->matchColorRGB();
    const unsigned char* data = photo()->bitmapData();
    const auto matches = [&](int x, int y) {
        return rgbWithinLimit(data + (std::size_t(y) * kWide + x) * 4, match, tolerance);
    };
    std::uint64_t pixels = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> filled(std::size_t(kWide) * kHigh, 0);
        std::vector<std::pair<int, int>> stack = {{kWide / 2, kHigh / 2}};
        pixels = 0;
        while (!stack.empty()) {
            // x and y are copies, so they stay valid after the pop.
            auto [x, y] = stack.back();
            stack.pop_back();
            std::uint8_t* row = &filled[std::size_t(y) * kWide];
            // Another span may have filled this pixel after it was pushed as a seed; testing again
            // here keeps it from being counted twice.
            if (row[x] || !matches(x, y))
                continue;
            // The span may run past both ends of the one that pushed the seed, until an image
            // edge, a filled pixel or a mismatch.
            int left = x, right = x;
            while (left > 0 && !row[left - 1] && matches(left - 1, y))
                --left;
            while (right + 1 < kWide && !row[right + 1] && matches(right + 1, y))
                ++right;
            for (int i = left; i <= right; ++i)
                row[i] = 1;
            pixels += static_cast<std::uint64_t>(right - left + 1);
            for (int ny : {y - 1, y + 1}) {
                if (ny < 0 || ny >= kHigh)
                    continue;
                const std::uint8_t* next = &filled[std::size_t(ny) * kWide];
                // One seed per open run is enough, as popping it widens the run again. With left
                // 10, right 15 and open pixels 10, 11 and 13, seeds go in at 10 and 13.
                bool inSpan = false;
                for (int i = left; i <= right; ++i) {
                    const bool open = !next[i] && matches(i, ny);
                    if (open && !inSpan)
                        stack.push_back({i, ny});
                    inSpan = open;
                }
            }
        }
        benchmark::DoNotOptimize(pixels);
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}

} // namespace

int main(int argc, char** argv) {
    // Builds the bitmap now; otherwise the first pass of the first benchmark would include that
    // time, since growMask asks for it inside its loop.
    photo();
    for (std::uint64_t tolerance : {20u, 200u}) {
        const std::string work = "tol" + std::to_string(tolerance);
        benchmark::RegisterBenchmark((work + "/ours").c_str(), growMask, tolerance)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark((work + "/scanline").c_str(), scanlineFill, tolerance)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("scanline", {"tol20", "tol200"});
    return 0;
}
