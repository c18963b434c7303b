// PNG images.
#include "FuzzImages.h"
#include "FuzzTarget.h"

#include "platform/PngCodec.h"

VELONMAR_FUZZ_TARGET(png) {
    // Whatever the read returns, even nothing, goes straight to the shared checks.
    fuzz::checkBitmaps(platform::PngCodec::read(data.data(), data.size(), nullptr));
}
