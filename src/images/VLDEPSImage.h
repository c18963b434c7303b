#pragma once

#include "images/VLDImage.h"
#include "images/VLDVectorPageBitmap.h"

namespace platform {
class EpsImageRep;
}

// An image graphic made from Encapsulated PostScript, which it keeps as its source data and draws as
// vectors while it is opaque. Like a PDF page, its drawing grows upward: placed upright it carries a
// vertical mirror in its transform.
class VLDEPSImage : public VLDImage {
public:
    static constexpr std::string_view kClassName = "VLDEPSImage";

    VLDEPSImage();
    ~VLDEPSImage() override;
    static platform::Ref<VLDEPSImage> imageWithEPSData(std::shared_ptr<const platform::PlistData> data);

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;

    // Sets the source data and converts it; no representation for data that is no EPS.
    void buildImageRepWithData(std::shared_ptr<const platform::PlistData> data);
    void buildImageFromImageData() override;
    const platform::Ref<platform::EpsImageRep>& epsImageRep() const { return rep; }
    // The bounding box; zero without a representation. Only its size places the drawing.
    platform::Rect epsBoundingBox() const;
    platform::Size sourceImageSize() const override { return epsBoundingBox().size; }

    platform::Rect generateHiddenBounds() const override;
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;

    // Besides the image graphic's own conversions, the group of the native graphics its PDF draws (every
    // page), placed where the image draws; nothing when nothing could be captured.
    bool acceptsConvertToClass(std::string_view targetClass) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view targetClass) const override;

    bool acceptsAnimate() const override { return false; }
    bool acceptsInstantAlpha() const override { return false; }
    bool property2ChangeAllowed() const override { return false; }

    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    platform::Ref<platform::EpsImageRep> rep;
    mutable VLDVectorPageBitmap pageBitmap;
};

// An EPS image graphic's dictionary for the graphic factory: "Class" and the image graphic's entries.
void fillEPSImagePropertyList(platform::PlistDictionary* list, const platform::PlistData& data,
                              const VLDAffineTrans* transform, double x, double y);
