/*
 * Keeps a colour space conversion alive across rebuilds of a JPEG picture from its source data.
 * Mapping the picture records the name of the target space, and a rebuild decodes through the base
 * class and then replays the conversion from that name. The name also travels with copies and with
 * the stored property list.
 */
#include "images/VLDJPGImage.h"

#include "attributes/VLDImageExt.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"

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
    // The pointer is moved away here, so the decoding above has to come first.
    made->setImageData(std::move(data));
    made->reapplyModifiedColorSpace();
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
    // The base copy is returned as a plain graphic, so a cast is needed to reach the recorded name
    // and carry it over.
    if (auto* jpeg = dynamic_cast<VLDJPGImage*>(copied.get()))
        jpeg->modifiedSpace = modifiedSpace;
    return copied;
}

void VLDJPGImage::mapWithColorDictionaries(const std::vector<Ref<const VLDAttributeValue>>& values) {
    const Ref<platform::Image> picture = graphicImage();
    if (!picture)
        return;
    for (const Ref<const VLDAttributeValue>& value : values) {
        const auto* pair = dynamic_cast<const VLDImageColorPair*>(value.get());
        if (!pair || !pair->pair().isArray() || pair->pair().count() < 2)
            continue;
        const std::string title = pair->title();
        // Skipped before anything is recorded, so a mapping to the space already in use leaves no
        // conversion to replay.
        if (title == ::vldColorSpaceName(*picture))
            continue;
        // The title is a display name, while the record holds the name it resolves to. With
        // several values, the last one resolved wins.
        if (const std::optional<std::string_view> name = colorSpaceNameFromDisplayName(title))
            modifiedSpace = std::string(*name);
        // Values are passed on one at a time, so those skipped above never reach the base class.
        VLDImage::mapWithColorDictionaries({value});
    }
}

void VLDJPGImage::buildImageFromImageData() {
    // The base class has to run first, because the replay works on the picture it leaves in place.
    VLDImage::buildImageFromImageData();
    reapplyModifiedColorSpace();
}

void VLDJPGImage::reapplyModifiedColorSpace() {
    const Ref<platform::Image> picture = graphicImage();
    if (!modifiedSpace || !picture)
        return;
    // Without a pair of at least two entries the picture stays as decoded. The mapping that
    // follows calls the free function, not the member of the same name, which would record the
    // space again and go through the base class mapping.
    const PlistValue pair = ::mappedColorDictionariesWithColorSpaceName(*picture, *modifiedSpace);
    if (!pair.isArray() || pair.count() < 2)
        return;
    ::mapWithColorDictionaries(*picture, pair);
    setImageNeverCached();
}

std::span<const VLDStoredField<VLDJPGImage>> VLDJPGImage::storedFields() {
    using Field = VLDStoredField<VLDJPGImage>;
    static constexpr Field table[] = {
        Field::optionalText<&VLDJPGImage::modifiedSpace>(kModifiedColorSpaceKey),
    };
    return table;
}

bool VLDJPGImage::readsStoredKey(std::string_view key) const {
    // A key counts as known if either this class's table or the base class claims it.
    return storedFieldsHoldKey<VLDJPGImage>(storedFields(), key) || VLDImage::readsStoredKey(key);
}

PlistValue VLDJPGImage::propertyListRepresentation() const {
    PlistValue list = VLDImage::propertyListRepresentation();
    // This class's entries are added to the base class's dictionary; if there is none, the base
    // result is returned unchanged.
    if (platform::PlistDictionary* entries = list.mutableDictionary())
        writeStoredFields(storedFields(), *this, *entries);
    return list;
}

void VLDJPGImage::loadPropertyListRepresentation(const PlistValue& list) {
    // Read first, so that a rebuild from the data during the image's reading knows the conversion.
    readStoredFields(storedFields(), list, *this);
    VLDImage::loadPropertyListRepresentation(list);
}
