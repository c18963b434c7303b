#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <vector>

namespace platform {

class BitmapImageRep;
class ErrorInfo;

// Windows and OS/2 bitmap files, read only: 1, 4 and 8 bits with a colour table (also run-length
// coded), 16, 24 and 32 bits with or without bit masks, rows bottom-up or top-down. Read as 8-bit RGB, or
// RGBA when the file has an alpha mask that covers some pixel.
class BmpCodec {
public:
    static bool canRead(const unsigned char* data, std::size_t length);
    static std::vector<Ref<BitmapImageRep>> read(const unsigned char* data, std::size_t length,
                                                 Ref<const ErrorInfo>* error);
};

} // namespace platform
