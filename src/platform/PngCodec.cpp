#include "platform/PngCodec.h"

#include "platform/BitmapImageRep.h"
#include "platform/ImageError.h"

namespace platform {

bool PngCodec::canRead(const unsigned char*, std::size_t) { return false; }

std::vector<Ref<BitmapImageRep>> PngCodec::read(const unsigned char*, std::size_t, ImageError* error) {
    setImageError(error, "Reading is not available yet.");
    return {};
}

} // namespace platform
namespace platform {
std::vector<unsigned char> PngCodec::write(const BitmapImageRep&, ImageError* error) {
    setImageError(error, "Writing is not available yet.");
    return {};
}
} // namespace platform
