/*
 * Blurs an alpha image by averaging over a sliding box, three times along the rows and columns.
 * The box width comes from the radius in one place, so the extent a caller pads by matches how far
 * the blur really spreads.
 */
#include "platform/ShadowBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// The odd box width whose three passes match a gaussian of sigma (the usual 3·√(2π)/4 factor).
int boxWidth(double radius) {
    if (!(radius > 0) || !std::isfinite(radius))
        return 1;
    double sigma = std::min(radius, 4096.0) / 2;
    int d = static_cast<int>(std::floor(sigma * 3 * std::sqrt(2 * M_PI) / 4 + 0.5));
    // An odd width keeps the box centred on its sample: radius 4 gives sigma 2 and a width of 4,
    // raised to 5, so the extent is 3 * 2 = 6.
    return d % 2 == 0 ? d + 1 : std::max(d, 1);
}

// One box pass over count samples spaced step apart, through scratch.
void boxPass(unsigned char* line, int count, int step, int half, std::vector<int>& scratch) {
    // The pass writes over the line while older samples must still be subtracted from the sum, so
    // it reads from a copy.
    scratch.resize(count);
    for (int i = 0; i < count; ++i)
        scratch[i] = line[i * step];
    const int width = 2 * half + 1;
    int sum = 0;
    for (int i = 0; i <= std::min(half, count - 1); ++i)
        sum += scratch[i];
    for (int i = 0; i < count; ++i) {
        // Dividing by the full width even near the ends makes samples beyond them count as zero;
        // adding half the width rounds to nearest.
        line[i * step] = static_cast<unsigned char>((sum + width / 2) / width);
        int incoming = i + half + 1, outgoing = i - half;
        if (incoming < count)
            sum += scratch[incoming];
        if (outgoing >= 0)
            sum -= scratch[outgoing];
    }
}

} // namespace

int ShadowBlur::extent(double radius) {
    return 3 * (boxWidth(radius) / 2);
}

void ShadowBlur::blurAlpha(unsigned char* data, int width, int height, int stride, double radius) {
    int half = boxWidth(radius) / 2;
    if (half == 0 || width <= 0 || height <= 0)
        return;
    std::vector<int> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            boxPass(data + static_cast<std::ptrdiff_t>(y) * stride, width, 1, half, scratch);
        for (int x = 0; x < width; ++x)
            boxPass(data + x, height, stride, half, scratch);
    }
}

} // namespace platform
