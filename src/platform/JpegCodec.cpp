#include "platform/JpegCodec.h"

#include "platform/BitmapImageRep.h"
#include "platform/ImageError.h"

namespace platform {

bool JpegCodec::canRead(const unsigned char*, std::size_t) { return false; }

std::vector<Ref<BitmapImageRep>> JpegCodec::read(const unsigned char*, std::size_t, ImageError* error) {
    setImageError(error, "Reading is not available yet.");
    return {};
}

} // namespace platform
namespace platform {
std::vector<unsigned char> JpegCodec::write(const BitmapImageRep&, double, ImageError* error) {
    setImageError(error, "Writing is not available yet.");
    return {};
}
} // namespace platform
