#include "platform/FastStreamCompression.h"

#include <zlib.h>

namespace platform {

namespace {

// Level 2 matches as quickly as level 1 on a drawing's streams and keeps them a little smaller.
constexpr int kFastLevel = 2;
// zlib's own memory level for a stream opened with deflateInit.
constexpr int kZlibDefaultMemoryLevel = 8;

thread_local int defaultDeflateLevel = Z_DEFAULT_COMPRESSION;

} // namespace

FastStreamCompression::FastStreamCompression() : previousLevel(defaultDeflateLevel) {
    defaultDeflateLevel = kFastLevel;
}

FastStreamCompression::~FastStreamCompression() {
    defaultDeflateLevel = previousLevel;
}

} // namespace platform

// Cairo opens its streams with deflateInit, which zlib defines as this call; the program's definition
// comes first in the lookup of every library it loads, so Cairo's streams open here. It does what zlib's
// own does, with the level above in place of the default one.
extern "C" __attribute__((visibility("default"))) int deflateInit_(z_streamp stream, int level,
                                                                   const char* version, int streamSize) {
    if (level == Z_DEFAULT_COMPRESSION)
        level = platform::defaultDeflateLevel;
    return deflateInit2_(stream, level, Z_DEFLATED, MAX_WBITS, platform::kZlibDefaultMemoryLevel,
                         Z_DEFAULT_STRATEGY, version, streamSize);
}
