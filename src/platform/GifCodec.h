#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <vector>

namespace platform {

class BitmapImageRep;
class ErrorInfo;

// GIF files through giflib, read only: the first frame as 8-bit RGBA, transparency kept.
class GifCodec {
public:
    static bool canRead(const unsigned char* data, std::size_t length);
    static std::vector<Ref<BitmapImageRep>> read(const unsigned char* data, std::size_t length,
                                                 Ref<const ErrorInfo>* error);
};

} // namespace platform
