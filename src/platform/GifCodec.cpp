#include "platform/GifCodec.h"

#include "platform/BitmapImageRep.h"
#include "platform/ImageError.h"

namespace platform {

bool GifCodec::canRead(const unsigned char*, std::size_t) { return false; }

std::vector<Ref<BitmapImageRep>> GifCodec::read(const unsigned char*, std::size_t, ImageError* error) {
    setImageError(error, "Reading is not available yet.");
    return {};
}

} // namespace platform
