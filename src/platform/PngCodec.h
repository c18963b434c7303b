#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <vector>

namespace platform {

class BitmapImageRep;
class ErrorInfo;

// PNG files through libpng: 8 and 16 bits, grey and RGB with or without alpha; resolution from pHYs.
class PngCodec {
public:
    static bool canRead(const unsigned char* data, std::size_t length);
    // One bitmap, alpha not premultiplied; empty with an error for malformed data.
    static std::vector<Ref<BitmapImageRep>> read(const unsigned char* data, std::size_t length,
                                                 Ref<const ErrorInfo>* error);
    // CMYK bitmaps are written as RGB; interlaced means Adam7, so viewers can show a coarse image early.
    // Empty with an error on failure.
    static std::vector<unsigned char> write(const BitmapImageRep& bitmap, Ref<const ErrorInfo>* error,
                                            bool interlaced = false);
};

} // namespace platform
