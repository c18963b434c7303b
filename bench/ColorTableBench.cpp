// Reducing a large bitmap to a colour table, and turning it into an index bitmap over that table. The
// image is photo-like: smooth gradients with noise, so the sampling table fills and merging has work.

#include "attributes/VLDColorList.h"
#include "attributes/VLDColorListExt.h"
#include "platform/BitmapImageRep.h"

#include <benchmark/benchmark.h>

#include <random>

using platform::BitmapImageRep;
using platform::Ref;

namespace {

// Makes a square image of side by side pixels. The code writes three colour bytes per pixel, so
// samples must be at least 3; with 4 the last is alpha.
Ref<BitmapImageRep> photoLikeBitmap(int side, int samples) {
    Ref<BitmapImageRep> bitmap = BitmapImageRep::create(side, side, 8, samples, samples == 4, false,
                                                        platform::kCalibratedRGBColorSpace, 0, false);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> noise(-12, 12);
    unsigned char* data = bitmap->bitmapData();
    for (int y = 0; y < side; ++y) {
        // Rows are stepped by bytesPerRow, since a row may be longer than its pixels.
        unsigned char* row = data + static_cast<std::size_t>(y) * bitmap->bytesPerRow();
        for (int x = 0; x < side; ++x) {
            unsigned char* p = row + static_cast<std::size_t>(x) * samples;
            // Noise can push a value past either end: 0 - 12 would wrap to 244 as a byte, a bright
            // speck in a dark corner, so it is held at 0.
            const auto clampByte = [](int v) {
                return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
            };
            // Red grows to the right, green with y and blue along the diagonal. At side 512, x =
            // 256 gives 256 * 255 / 512 = 127 before the noise.
            p[0] = clampByte(x * 255 / side + noise(random));
            p[1] = clampByte(y * 255 / side + noise(random));
            p[2] = clampByte((x + y) * 127 / side + noise(random));
            if (samples == 4)
                p[3] = 255;
        }
    }
    return bitmap;
}

void BM_BitmapToColorTable(benchmark::State& state) {
    const Ref<BitmapImageRep> bitmap = photoLikeBitmap(static_cast<int>(state.range(0)), 4);
    for (auto _ : state) {
        Ref<VLDColorList> list = VLDColorList::withBitmapImageRep(bitmap.get(), 256);
        benchmark::DoNotOptimize(list.get());
    }
    // Items are pixels, so the rates at 512 and 2048 compare directly although the larger image
    // has 16 times as many.
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_BitmapToColorTable)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_IndexBitmap(benchmark::State& state) {
    const Ref<BitmapImageRep> bitmap = photoLikeBitmap(static_cast<int>(state.range(0)), 4);
    // The table is built once, ahead of the loop, so only the mapping of pixels to indices is
    // timed.
    const Ref<VLDColorList> list = VLDColorList::withBitmapImageRep(bitmap.get(), 256);
    for (auto _ : state) {
        auto indices = VLDColorListExt::indexBitmapFromBitmapRep(*list, *bitmap, 256);
        benchmark::DoNotOptimize(indices->data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_IndexBitmap)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
