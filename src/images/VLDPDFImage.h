#pragma once

#include "images/VLDImage.h"
#include "images/VLDVectorPageBitmap.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class LatexitEquation;
namespace platform {
class PdfImageRep;
}

// An image graphic showing one page of a PDF document, which it keeps whole as its source data. The page
// is drawn as vectors at every zoom; only a tint or an opacity sends it through a bitmap of the page.
// Page coordinates grow upward, so a page placed upright carries a vertical mirror in its transform.
class VLDPDFImage : public VLDImage {
public:
    static constexpr std::string_view kClassName = "VLDPDFImage";

    VLDPDFImage();
    ~VLDPDFImage() override;
    // A graphic showing page 0 of data.
    static platform::Ref<VLDPDFImage> imageWithPDFData(std::shared_ptr<const platform::PlistData> data);

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;

    // Sets the source data and reads the document from it; no representation for data that is no PDF.
    // Null data takes the bytes the drawing shares under the graphic's shared-data tag, when it has both.
    void buildImageRepWithData(std::shared_ptr<const platform::PlistData> data);
    // Without image data the drawing's shared bytes become the image data; nothing without either.
    void buildImageFromImageData() override;
    // Adds the graphic to images, a PDFImageList.
    void loadPDFImages(platform::Object* images) override;
    const platform::Ref<platform::PdfImageRep>& pdfImageRep() const { return rep; }
    // The page's rectangle at the origin; zero without a readable page.
    platform::Rect pdfBounds() const;
    platform::Size sourceImageSize() const override { return pdfBounds().size; }
    std::int64_t pageNumber() const { return page; }
    void setPageNumber(std::int64_t value);
    const std::optional<std::string>& sharedDataTag() const { return sharedTag; }
    void setSharedDataTag(std::optional<std::string> tag) { sharedTag = std::move(tag); }
    // The typeset equation the page shows, when it came from an equation editor; null otherwise.
    const platform::Ref<LatexitEquation>& latexitEquation() const { return equation; }
    void setLatexitEquation(platform::Ref<LatexitEquation> value);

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
    std::optional<std::string> vldColorSpaceName() const override { return std::string("Various"); }

    // The image graphic's entries, "PageNumber" and the equation without its PDF (the image data holds it).
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    // The shared-data tag is read and never written back: a graphic saved again holds its bytes.
    bool readsStoredKey(std::string_view key) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    static std::span<const VLDStoredField<VLDPDFImage>> storedFields();
    // The drawing's shared bytes for the tag; null without a drawing, a tag or a match.
    std::shared_ptr<const platform::PlistData> sharedBytes() const;

    platform::Ref<platform::PdfImageRep> rep;
    std::int64_t page = 0;
    std::optional<std::string> sharedTag;
    platform::Ref<LatexitEquation> equation;
    mutable VLDVectorPageBitmap pageBitmap;
};

// The PDF image graphics found in a drawing's layers and groups.
class PDFImageList : public platform::Object {
public:
    std::vector<platform::Ref<VLDPDFImage>> images;
};

// A PDF image graphic's dictionary for the graphic factory: "Class", "PageNumber" and the image graphic's
// entries for the data placed at (x, y) through transform (none when null). data is a data value, shared
// by the dictionaries of every page rather than copied.
void fillPDFImagePropertyList(platform::PlistDictionary* list, std::int64_t pageNumber,
                              const platform::PlistValue& data, const VLDAffineTrans* transform, double x,
                              double y);
