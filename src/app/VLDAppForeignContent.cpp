#include "app/VLDAppForeignContent.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDImageExt.h"
#include "images/LatexitEquation.h"
#include "images/VLDEPSImage.h"
#include "images/VLDImage.h"
#include "images/VLDJPGImage.h"
#include "images/VLDPDFImage.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"
#include "platform/PdfImageRep.h"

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

bool VLDAppForeignContent::pdfPageCount(const std::vector<std::uint8_t>& data, std::size_t* pages,
                                        platform::Size* pageSize) {
    const Ref<platform::PdfImageRep> pdf = platform::PdfImageRep::imageRepWithData(data.data(), data.size());
    if (!pdf)
        return false;
    if (pages)
        *pages = pdf->pageCount();
    if (pageSize)
        *pageSize = pdf->pageBounds(0).size;
    return true;
}

namespace {

// Pages of vector data grow upward: placed in frame and mirrored there, they stand upright on the canvas.
Ref<VLDGraphic> placedUpright(VLDImage& image, const platform::Rect& frame) {
    image.setImagePoint(frame.origin);
    image.setHiddenBounds(frame);
    image.setHiddenBoundsValid(true);
    return image.flipWithFlipSpec(kFlipVertical);
}

} // namespace

Ref<VLDGraphic> VLDAppForeignContent::makePDFImage(const std::vector<std::uint8_t>& data, std::size_t page,
                                                   const platform::Rect& frame) {
    const Ref<VLDPDFImage> made =
        VLDPDFImage::imageWithPDFData(std::make_shared<const platform::PlistData>(data));
    if (!made->pdfImageRep() || page >= made->pdfImageRep()->pageCount())
        return nullptr;
    made->setPageNumber(static_cast<std::int64_t>(page));
    made->setCurrentFrame(static_cast<std::int64_t>(page));
    // A typeset equation keeps its source with the graphic.
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    if (Ref<LatexitEquation> equation = LatexitEquation::equationWithAnnotatedPDFData(bytes)) {
        equation->setPDFData(made->imageData());
        made->setLatexitEquation(std::move(equation));
    }
    return placedUpright(*made, frame);
}

Ref<VLDGraphic> VLDAppForeignContent::makeEPSImage(const std::vector<std::uint8_t>& data,
                                                   platform::Point topLeft) {
    const Ref<VLDEPSImage> made =
        VLDEPSImage::imageWithEPSData(std::make_shared<const platform::PlistData>(data));
    if (!made->epsImageRep())
        return nullptr;
    return placedUpright(*made, {topLeft, made->epsBoundingBox().size});
}
