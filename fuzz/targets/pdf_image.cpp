// PDF data shown as PDF image graphics: every readable page has a size and draws; a graphic made from the
// data reads back from its stored form with the same page. EPS data is only looked at for its bounding
// box here: its conversion runs another program, too slow to fuzz.
#include "FuzzTarget.h"

#include "foundation/VLDColorModification.h"
#include "images/VLDPDFImage.h"

#include "platform/BitmapImageRep.h"
#include "platform/EpsImageRep.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/PdfImageRep.h"

#include <algorithm>

namespace {

// Pages drawn per input: enough to reach every kind of page a small input can hold.
constexpr std::size_t kPagesDrawn = 4;

} // namespace

VELONMAR_FUZZ_TARGET(pdf_image) {
    platform::EpsImageRep::boundingBoxOfData(data.data(), data.size());
    const platform::Ref<platform::PdfImageRep> pdf =
        platform::PdfImageRep::imageRepWithData(data.data(), data.size());
    if (!pdf)
        return;
    const platform::Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(16, 16, 8, 4, true, false, "NSDeviceRGBColorSpace");
    const platform::Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    for (std::size_t page = 0; page < std::min(pdf->pageCount(), kPagesDrawn); ++page) {
        const platform::Rect bounds = pdf->pageBounds(page);
        fuzz::check(bounds.size.width >= 0 && bounds.size.height >= 0, "page sizes are never negative");
        pdf->drawPage(*context, page, {});
    }
    const platform::Ref<VLDPDFImage> image =
        VLDPDFImage::imageWithPDFData(std::make_shared<const platform::PlistData>(data.begin(), data.end()));
    image->setPageNumber(static_cast<std::int64_t>(pdf->pageCount() - 1));
    const platform::Ref<VLDPDFImage> read = platform::make<VLDPDFImage>();
    read->loadPropertyListRepresentation(image->propertyListRepresentation());
    fuzz::check(read->pageNumber() == image->pageNumber(), "the page number reads back");
    read->drawWithRect(*context, platform::makeRect(0, 0, 16, 16), VLDColorModification::noColorMod());
}
