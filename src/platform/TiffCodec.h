#pragma once

#include "platform/BitmapImageRep.h"
#include "platform/Object.h"

#include <cstddef>
#include <vector>

namespace platform {

class ErrorInfo;

// TIFF files through libtiff on memory buffers: one bitmap per directory, 8 and 16 bits, grey, RGB and
// CMYK with or without alpha, planar or meshed, resolution, compression.
class TiffCodec {
public:
    static bool canRead(const unsigned char* data, std::size_t length);
    static std::vector<Ref<BitmapImageRep>> read(const unsigned char* data, std::size_t length,
                                                 Ref<const ErrorInfo>* error);
    // One directory per bitmap.
    static std::vector<unsigned char> write(const std::vector<const BitmapImageRep*>& bitmaps,
                                            TiffCompression compression, Ref<const ErrorInfo>* error);
};

} // namespace platform
