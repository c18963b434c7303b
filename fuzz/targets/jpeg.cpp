// JPEG images.
#include "FuzzImages.h"
#include "FuzzTarget.h"

#include "platform/JpegCodec.h"

// Decodes the input as a JPEG and checks the resulting bitmaps.
VELONMAR_FUZZ_TARGET(jpeg) {
    fuzz::checkBitmaps(platform::JpegCodec::read(data.data(), data.size(), nullptr));
}
