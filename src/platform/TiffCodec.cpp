#include "platform/TiffCodec.h"

#include "platform/ImageError.h"

namespace platform {

bool TiffCodec::canRead(const unsigned char*, std::size_t) { return false; }

std::vector<Ref<BitmapImageRep>> TiffCodec::read(const unsigned char*, std::size_t, ImageError* error) {
    setImageError(error, "Reading is not available yet.");
    return {};
}

std::vector<unsigned char> TiffCodec::write(const std::vector<const BitmapImageRep*>&, TiffCompression,
                                            ImageError* error) {
    setImageError(error, "Writing is not available yet.");
    return {};
}

} // namespace platform
