// Encoding a 4000 × 3000 index image as GIF with our coder and, on the same image, with giflib's encoder
// (which is only here to compare against). Two images: a drawing (flat areas crossed by thin lines of a
// few colours) and a dithered photo (256 colours, little repetition), the hard case for LZW.

#include "RatioReporter.h"

#include "exchange/export/VLDGifCoder.h"

#include <gif_lib.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Two index images are built once and shared, and each benchmark turns one of them into a complete
// GIF in memory, through VLDGifCoder or through giflib. main registers the four pairings of image
// and coder; encode times the chosen one and reports its file size beside the time. Both paths
// write a colour table of 256 entries, so it adds the same 768 bytes to either file.
constexpr int kWide = 4000;
constexpr int kHigh = 3000;
constexpr int kBits = 8;

// The flat blocks take indices 0 to 5 and the lines take 7, so a line pixel never equals its
// background. At x = 1000, y = 800 no line passes and the index is (2 + 2) % 6 = 4.
std::vector<std::uint8_t> drawingImage() {
    std::vector<std::uint8_t> indices(std::size_t(kWide) * kHigh, 0);
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            std::uint8_t index = static_cast<std::uint8_t>((x / 500 + y / 400) % 6);
            if (x % 97 < 2 || y % 61 < 2 || (x + y) % 211 == 0)
                index = 7;
            indices[std::size_t(y) * kWide + std::size_t(x)] = index;
        }
    return indices;
}

std::vector<std::uint8_t> photoImage() {
    std::vector<std::uint8_t> indices(std::size_t(kWide) * kHigh, 0);
    std::mt19937 random(5);
    std::uniform_int_distribution<int> noise(-20, 20);
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            // The gradient stays within 0 to 254, and noise of up to 20 either way can take it to
            // -20 or 274; without the clamp below, the cast to a byte would wrap such values
            // round.
            const int value = (x * 255 / kWide + y * 255 / kHigh) / 2 + noise(random);
            indices[std::size_t(y) * kWide + std::size_t(x)] =
                static_cast<std::uint8_t>(value < 0     ? 0
                                          : value > 255 ? 255
                                                        : value);
        }
    return indices;
}

const std::vector<std::uint8_t>& image(bool photo) {
    // The first call builds both images, whichever is asked for; encode calls this ahead of its
    // timed loop, so the cost stays out of the measurement.
    static const std::vector<std::uint8_t> drawing = drawingImage();
    static const std::vector<std::uint8_t> dithered = photoImage();
    return photo ? dithered : drawing;
}

std::vector<std::uint8_t> ourGif(const std::vector<std::uint8_t>& indices) {
    std::vector<std::uint8_t> file = VLDGifCoder::gifHeader(kWide, kHigh, kBits);
    file.resize(file.size() + 3 * 256, 0);
    const std::vector<std::uint8_t> control =
        VLDGifCoder::graphicsControlExtension(VLDGifCoder::kNoTransparency, 0);
    file.insert(file.end(), control.begin(), control.end());
    const std::optional<std::vector<std::uint8_t>> frame =
        VLDGifCoder::gifFrame(indices, kWide, kHigh, kBits);
    file.insert(file.end(), frame->begin(), frame->end());
    file.push_back(VLDGifCoder::kTrailer);
    return file;
}

int writeMemory(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    // giflib takes a count other than the one it passed in as a failed write.
    return count;
}

std::vector<std::uint8_t> giflibGif(const std::vector<std::uint8_t>& indices) {
    std::vector<std::uint8_t> file;
    int status = 0;
    // file goes in as the user data that writeMemory appends to, so it must outlive gif.
    GifFileType* gif = EGifOpen(&file, writeMemory, &status);
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    EGifPutScreenDesc(gif, kWide, kHigh, kBits, 0, map);
    EGifPutImageDesc(gif, 0, 0, kWide, kHigh, false, nullptr);
    for (int y = 0; y < kHigh; ++y)
        EGifPutLine(gif, const_cast<GifPixelType*>(indices.data() + std::size_t(y) * kWide), kWide);
    // Closing writes the trailer and frees gif, so file is complete only from here on; map is
    // still ours to free because giflib keeps its own copy.
    EGifCloseFile(gif, &status);
    GifFreeMapObject(map);
    return file;
}

void encode(benchmark::State& state, bool photo, bool ours) {
    const std::vector<std::uint8_t>& indices = image(photo);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> file = ours ? ourGif(indices) : giflibGif(indices);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file KB"] = double(bytes) / 1024;
    state.SetItemsProcessed(state.iterations() * kWide * kHigh);
}

} // namespace

int main(int argc, char** argv) {
    for (const bool photo : {false, true})
        for (const bool ours : {true, false}) {
            const std::string name = std::string(photo ? "photo/" : "drawing/") + (ours ? "ours" : "giflib");
            // Both flags are captured by value because the loops have ended by the time the
            // benchmark runs.
            benchmark::RegisterBenchmark(name.c_str(), [photo, ours](benchmark::State& state) {
                encode(state, photo, ours);
            })->Unit(benchmark::kMillisecond);
        }
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("giflib", {"drawing", "photo"});
    return 0;
}
