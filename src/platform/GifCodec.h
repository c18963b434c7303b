#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <vector>

namespace platform {

class BitmapImageRep;
struct ImageError;

// GIF files through giflib, read only: the first frame as 8-bit RGBA, transparency kept.
class GifCodec {
public:
    static bool canRead(const unsigned char* data, std::size_t length);
    static std::vector<Ref<BitmapImageRep>> read(const unsigned char* data, std::size_t length, ImageError* error);
};

} // namespace platform
