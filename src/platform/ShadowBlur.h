#pragma once

namespace platform {

// The blur of drawn shadows: three box blurs in a row, which come close to a gaussian whose standard
// deviation is half the blur radius.
class ShadowBlur {
public:
    // How far, in pixels, the blur of radius spreads coverage beyond the drawn edge.
    static int extent(double radius);
    // Blurs an 8-bit alpha image in place; pixels outside count as transparent.
    static void blurAlpha(unsigned char* data, int width, int height, int stride, double radius);
};

} // namespace platform
