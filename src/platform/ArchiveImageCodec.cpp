/*
 * Stores an image as two size doubles followed by counted TIFF bytes, and rebuilds it from the
 * same items in the same order. Bytes that cannot be read as an image are recorded as a failure on
 * the reader and give null.
 */
#include "platform/ArchiveCodecs.h"

#include "platform/ArchiveStream.h"
#include "platform/ErrorInfo.h"
#include "platform/Image.h"

#include <string>
#include <vector>

namespace platform::archive {

void encodeImage(const Image& image, ArchiveWriter& writer) {
    const Size size = image.size();
    writer.writeDouble(size.width);
    writer.writeDouble(size.height);
    std::vector<unsigned char> tiff;
    // An image that is not valid leaves an empty run, which decodeImageBody turns back into an
    // image with a size alone.
    if (image.isValid())
        tiff = image.TIFFRepresentation();
    writer.writeData(tiff);
}

Ref<Image> decodeImageBody(ArchiveReader& reader) {
    Size size;
    PlistData tiff;
    if (!reader.readFiniteDouble(&size.width) || !reader.readFiniteDouble(&size.height) ||
        !reader.readData(&tiff))
        return nullptr;
    if (tiff.empty())
        return make<Image>(size);
    Ref<const ErrorInfo> imageError;
    Ref<Image> image = Image::imageWithData(tiff.data(), tiff.size(), &imageError);
    if (!image) {
        reader.fail("The image cannot be read: " +
                    (imageError ? imageError->failureReason() : std::string("unknown format")));
        return nullptr;
    }
    // The stored size replaces the one taken from the TIFF, unless a side is zero or negative.
    if (size.width > 0 && size.height > 0)
        image->setSize(size);
    return image;
}

Ref<Object> decodeImage(ArchiveReader& reader) {
    return decodeImageBody(reader);
}

} // namespace platform::archive
