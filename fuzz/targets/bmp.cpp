// BMP images: every header version, bit depth and coding the reader takes.
#include "FuzzImages.h"
#include "FuzzTarget.h"

#include "platform/BitmapImageRep.h"
#include "platform/BmpCodec.h"

VELONMAR_FUZZ_TARGET(bmp) {
    fuzz::checkBitmaps(platform::BmpCodec::read(data.data(), data.size(), nullptr));
}
