#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <vector>

namespace platform {

class BitmapImageRep;
class ErrorInfo;

// JPEG files through libjpeg: grey, RGB and CMYK at 8 bits; resolution from the JFIF density.
class JpegCodec {
public:
    static bool canRead(const unsigned char* data, std::size_t length);
    static std::vector<Ref<BitmapImageRep>> read(const unsigned char* data, std::size_t length,
                                                 Ref<const ErrorInfo>* error);
    // quality from 0 to 1. Alpha is dropped (JPEG has none) and 16-bit samples are narrowed.
    static std::vector<unsigned char> write(const BitmapImageRep& bitmap, double quality,
                                            Ref<const ErrorInfo>* error);
};

} // namespace platform
