#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <vector>

namespace platform {

class BitmapImageRep;
class ErrorInfo;

// One frame of an animated GIF: the whole screen as it shows while the frame is up, and for how long (a
// frame written without a delay shows a tenth of a second).
struct GifFrame {
    Ref<BitmapImageRep> bitmap;
    double duration = 0;
};

// GIF files through giflib, read only, as 8-bit RGBA with transparency kept.
class GifCodec {
public:
    static bool canRead(const unsigned char* data, std::size_t length);
    // The first frame on the logical screen.
    static std::vector<Ref<BitmapImageRep>> read(const unsigned char* data, std::size_t length,
                                                 Ref<const ErrorInfo>* error);
    // Every frame composed on the screen as the frames before it left it, each with its delay. The
    // frames' pixels are bounded by what the file could hold and by kMaxAnimationBytes in all: frames
    // past the bound are left out, and a file whose first frame cannot be read gives none.
    static std::vector<GifFrame> readFrames(const unsigned char* data, std::size_t length,
                                            Ref<const ErrorInfo>* error);
    // The most memory the composed frames of one file may take.
    static constexpr std::size_t kMaxAnimationBytes = std::size_t(256) << 20;
};

} // namespace platform
