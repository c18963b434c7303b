#include "images/VLDJPGImage.h"

#include "foundation/VLDLocalization.h"

#include "platform/Image.h"

using platform::PlistValue;
using platform::Ref;

namespace {
constexpr std::string_view kModifiedColorSpaceKey = "ModifiedColorSpace";
} // namespace

Ref<VLDJPGImage> VLDJPGImage::imageWithData(std::shared_ptr<const platform::PlistData> data) {
    const Ref<VLDJPGImage> made = platform::make<VLDJPGImage>();
    if (data)
        made->setImage(platform::Image::imageWithData(data->data(), data->size()));
    made->checkCacheLock();
    made->setImageData(std::move(data));
    return made;
}

Ref<VLDGraphic> VLDJPGImage::makeGraphicOfSameClass() const {
    return platform::make<VLDJPGImage>();
}

std::string VLDJPGImage::typeNameForMenu() {
    return localizedAppString("JPEG Image");
}

Ref<VLDGraphic> VLDJPGImage::copy() const {
    const Ref<VLDGraphic> copied = VLDImage::copy();
    if (auto* jpeg = dynamic_cast<VLDJPGImage*>(copied.get()))
        jpeg->modifiedSpace = modifiedSpace;
    return copied;
}

PlistValue VLDJPGImage::propertyListRepresentation() const {
    PlistValue list = VLDImage::propertyListRepresentation();
    if (modifiedSpace)
        list.set(std::string(kModifiedColorSpaceKey), PlistValue::string(*modifiedSpace));
    return list;
}

void VLDJPGImage::loadPropertyListRepresentation(const PlistValue& list) {
    // Read first, so that a rebuild from the data during the image's reading knows the conversion.
    if (list[kModifiedColorSpaceKey].isString())
        modifiedSpace = std::string(list[kModifiedColorSpaceKey].stringValue());
    VLDImage::loadPropertyListRepresentation(list);
}
