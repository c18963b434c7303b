// TIFF images, as they come and with their colour profiles stripped.
#include "FuzzImages.h"
#include "FuzzTarget.h"

#include "attributes/VLDTiffOutput.h"
#include "platform/TiffCodec.h"

VELONMAR_FUZZ_TARGET(tiff) {
    fuzz::checkBitmaps(platform::TiffCodec::read(data.data(), data.size(), nullptr));
    std::vector<unsigned char> stripped(data.begin(), data.end());
    stripIccProfileFromTiff(stripped);
    fuzz::check(stripped.size() == data.size(), "stripping a profile keeps the data's size");
    fuzz::checkBitmaps(platform::TiffCodec::read(stripped.data(), stripped.size(), nullptr));
}
