// GIF images.
#include "FuzzImages.h"
#include "FuzzTarget.h"

#include "platform/GifCodec.h"

VELONMAR_FUZZ_TARGET(gif) {
    fuzz::checkBitmaps(platform::GifCodec::read(data.data(), data.size(), nullptr));
}
