#include "app/VLDAppForeignContent.h"

#include "attributes/VLDImageExt.h"
#include "images/VLDImage.h"
#include "images/VLDJPGImage.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include <memory>

using platform::Ref;

Ref<VLDGraphic> VLDAppForeignContent::makeImage(const platform::Image& image, const platform::Rect& frame) {
    if (!image.isValid())
        return nullptr;
    const Ref<platform::Image> shown = image.copy();
    shown->setSize(frame.size);
    const Ref<VLDImage> made = platform::make<VLDImage>();
    made->setImage(shown);
    made->setImagePoint(frame.origin);
    made->setHiddenBounds(frame);
    made->setHiddenBoundsValid(true);
    made->checkCacheLock();
    // Made again from its stored form: what is pasted is what a save writes and reads back.
    const Ref<VLDImage> stored = platform::make<VLDImage>();
    stored->loadPropertyListRepresentation(made->propertyListRepresentation());
    return stored;
}

Ref<VLDGraphic> VLDAppForeignContent::makeJPGImage(const std::vector<std::uint8_t>& data,
                                                   platform::Size* size) {
    const Ref<VLDJPGImage> made =
        VLDJPGImage::imageWithData(std::make_shared<const platform::PlistData>(data));
    const Ref<platform::BitmapImageRep> bitmap = made->image() ? bestBitmapImageRep(*made->image()) : nullptr;
    if (!bitmap)
        return nullptr;
    const platform::Size shown = bitmap->size();
    if (size)
        *size = shown;
    made->setImagePoint({});
    made->setHiddenBounds(platform::makeRect(0, 0, shown.width, shown.height));
    made->setHiddenBoundsValid(true);
    return made;
}

bool VLDAppForeignContent::pdfPageCount(const std::vector<std::uint8_t>&, std::size_t*, platform::Size*) {
    return false;
}

Ref<VLDGraphic> VLDAppForeignContent::makePDFImage(const std::vector<std::uint8_t>&, std::size_t,
                                                   const platform::Rect&) {
    return nullptr;
}
