#pragma once

#include "platform/BitmapImageRep.h"
#include "platform/Object.h"

#include <cstddef>
#include <vector>

namespace platform {

class ErrorInfo;

// One image of a TIFF file being written and the resolution recorded for it in dots per inch; the
// bitmap's own resolution when either side is not positive.
struct TiffImage {
    const BitmapImageRep* bitmap = nullptr;
    Size resolution;
};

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
    static std::vector<unsigned char> write(const std::vector<TiffImage>& images, TiffCompression compression,
                                            Ref<const ErrorInfo>* error);
};

} // namespace platform
