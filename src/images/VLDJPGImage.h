#pragma once

#include "images/VLDImage.h"

#include <optional>
#include <span>
#include <string>

// An image graphic made from a JPEG file, which it keeps as its source data; it remembers the colour
// space its pixels were converted to, so that a rebuild from the data can convert them again.
class VLDJPGImage : public VLDImage {
public:
    static constexpr std::string_view kClassName = "VLDJPGImage";

    VLDJPGImage() = default;
    // The picture decoded from data, which the graphic keeps; no picture when data is not readable.
    static platform::Ref<VLDJPGImage> imageWithData(std::shared_ptr<const platform::PlistData> data);

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;

    bool acceptsAnimate() const override { return false; }
    bool property2ChangeAllowed() const override { return false; }

    const std::optional<std::string>& modifiedColorSpace() const { return modifiedSpace; }
    void setModifiedColorSpaceStr(std::optional<std::string> name) { modifiedSpace = std::move(name); }

    // A picture mapped to another space records that space and loses its source data; a pair whose
    // title is the picture's own space changes nothing.
    void mapWithColorDictionaries(const std::vector<platform::Ref<const VLDAttributeValue>>& values) override;
    // Decodes the data, then converts the pixels again to the recorded space, keeping the data.
    void buildImageFromImageData() override;

    // "ModifiedColorSpace" when set, beside the image graphic's entries.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    bool readsStoredKey(std::string_view key) const override;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    static std::span<const VLDStoredField<VLDJPGImage>> storedFields();
    // The recorded conversion applied to a freshly decoded picture.
    void reapplyModifiedColorSpace();

    std::optional<std::string> modifiedSpace;
};

void fillJPEGImagePropertyList(platform::PlistDictionary* list, const platform::PlistData& data,
                               const platform::Rect& rect);
