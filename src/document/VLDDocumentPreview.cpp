/*
 * Makes the preview and thumbnail images of a drawing as PDF, PNG, JPEG or TIFF data. The
 * document's properties choose the area and the format; the PDF comes from the document's own
 * output, while the bitmap formats share one drawing routine. That routine needs the exact bounds
 * of the visible graphics, which are slow to measure, so an open batch keeps them for several
 * previews in a row. The batch must be closed afterwards, because while it is open its
 * measurements are reused without looking at the drawing again. A preview that cannot be made is
 * reported as no data.
 */
#include "document/VLDDocumentPreview.h"

#include "document/VLDDocument.h"

#include "document/DocumentOutputSettings.h"
#include "document/DocumentTypes.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDProperties.h"

#include "attributes/VLDTiffOutput.h"
#include "foundation/VLDColorModification.h"
#include "model/VLDGraphic.h"

#include "platform/AffineTransform.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/JpegCodec.h"
#include "platform/PngCodec.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::PlistData;
using platform::Rect;
using platform::Ref;

namespace {

// Of a preview's progress while a save shows it: measuring the graphics exactly, then drawing them.
constexpr double kMeasuringShareOfPreview = 0.7;

// Preview contents of the document properties.
constexpr std::int32_t kQuickLookNone = 0;
constexpr std::int32_t kQuickLookFirstPage = 1;
constexpr std::int32_t kQuickLookFullDrawing = 2;
constexpr std::int32_t kQuickLookSpecificPage = 4;

constexpr std::string_view kPdfPreviewKey = "AAA_VLDQuicklookData";
constexpr std::string_view kBitmapPreviewKey = "BBB_VLDQuicklookData";
// A PDF this long or longer is compared with the JPEG of the same area.
constexpr std::size_t kPdfSizeWorthJpeg = 32768;
// The JPEG quality of previews: small files matter more than detail.
constexpr double kPreviewJpegQuality = 0.1;
// The longer side of a thumbnail in pixels.
constexpr double kThumbnailSide = 512;
// A page background this close to full red with full blue is the white of the page, and gets the tint.
constexpr double kWhiteRedTolerance = 0.05;
// Background alphas outside this range are barely visible or fully opaque; previews use 0.9 instead.
constexpr double kMinPreviewAlpha = 0.25;
constexpr double kMaxPreviewAlpha = 0.95;
constexpr double kPreviewAlpha = 0.9;

// Built on first use and then shared: a light warm tint, about 1.0, 0.96 and 0.88 in red, green
// and blue, with alpha 0.9.
const Ref<const Color>& quickLookDefaultBackground() {
    static const Ref<const Color> tint = Color::calibratedRGB(1.0, 245.0 / 255, 225.0 / 255, kPreviewAlpha);
    return tint;
}

// These defaults apply as they stand to a document without properties: the first page, as PDF or
// as JPEG if that turns out smaller.
struct PreviewSettings {
    std::int32_t content = kQuickLookFirstPage;
    std::uint64_t pageNumber = 0;
    std::int32_t format = kDocumentTypePDF;
    bool smallerOfJpgPdf = true;
};

PreviewSettings previewSettings(const VLDDocument& document) {
    PreviewSettings settings;
    if (const Ref<VLDProperties>& properties = document.docProperties()) {
        settings.content = properties->quickLookContent();
        settings.pageNumber = properties->quickLookPageNumber();
        settings.format = properties->quickLookFormat();
        settings.smallerOfJpgPdf = properties->quickLookUseSmallerOf_JPG_PDF();
    }
    return settings;
}

// The stored page number is used unchanged as a page index, where 0 is the first page. Any other
// content value gives an empty rectangle, from which no bitmap can be made.
Rect previewRect(const VLDDocument& document, const PreviewSettings& settings) {
    switch (settings.content) {
    case kQuickLookFirstPage:
        return document.boundsOfPage(0);
    case kQuickLookSpecificPage:
        return document.boundsOfPage(static_cast<std::size_t>(settings.pageNumber));
    case kQuickLookFullDrawing:
        return document.boundsOfDrawing();
    default:
        return Rect{};
    }
}

// The picture drawn for a bitmap preview: pixels per unit at scale, the rect filling the bitmap.
Ref<platform::BitmapImageRep> previewBitmap(VLDDocument& document, const Rect& bounds, double scale) {
    // Rounds to the nearest pixel. A page 612 by 792 at scale 512/792 gives 395.6 by 512, so the
    // bitmap is 396 by 512. An extent that rounds to 0 gives no bitmap at all.
    const auto pixels = [&](double extent) { return static_cast<int>(std::floor(extent * scale + 0.5)); };
    const int wide = pixels(bounds.size.width);
    const int high = pixels(bounds.size.height);
    if (wide <= 0 || high <= 0)
        return nullptr;
    // Four samples of 8 bits take 4 bytes a pixel, hence rows of 4 * wide bytes: 1584 for a width
    // of 396.
    Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        wide, high, 8, 4, true, false, platform::kCalibratedRGBColorSpace, 4 * wide);
    if (!bitmap)
        return nullptr;
    {
        Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        if (!context)
            return nullptr;
        // Not the screen: on-screen-only decorations stay out of the picture.
        context->setTarget(platform::DrawingTarget::offscreen);
        context->setShouldAntialias(true);
        context->setImageInterpolation(platform::ImageInterpolation::none);
        // The context's unit is the bitmap's pixel at its own scale; undo that, then map bounds onto it.
        const double device = context->deviceScale();
        // Moving comes before scaling, so the origin is subtracted in drawing units. With origin x
        // 100, scale 0.5 and device scale 2, a point at x 300 becomes 200, then 50 in context
        // units, which is pixel 100, or 200 * 0.5 as wanted.
        platform::AffineTransform place =
            platform::AffineTransform::translation(-bounds.origin.x, -bounds.origin.y);
        place.appendTransform(platform::AffineTransform::scaling(scale / device, scale / device));
        context->concatenate(place);
        // The background is painted first, since the graphics are drawn over it.
        context->fillRect(bounds, *document.quicklookBackground());
        const VLDDocumentPreview::PreviewGraphics graphics = document.previewGraphics();
        // Drawn after the measuring, which takes most of the preview's time.
        const platform::WorkProgress::Portion drawing(kMeasuringShareOfPreview, 1);
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            platform::WorkProgress::reportShare(platform::WorkProgress::shareOf(i, graphics.size()));
            const auto& [graphic, exact] = graphics[i];
            // What lies wholly outside the picture leaves no mark on it.
            if (platform::intersectsRect(graphic->drawingBounds(), bounds))
                graphic->drawWithRect(*context, exact, VLDColorModification::noColorMod(), true);
        }
        context->flushGraphics();
    }
    return bitmap;
}

// Treats empty encoder output as a failure, so callers need to test only whether there is data and
// never store a preview of zero bytes.
std::optional<PlistData> nonEmpty(std::vector<unsigned char> bytes) {
    if (bytes.empty())
        return std::nullopt;
    return PlistData(std::move(bytes));
}

} // namespace

VLDDocumentPreview::VLDDocumentPreview() = default;
VLDDocumentPreview::~VLDDocumentPreview() = default;

// VLDDocument is the one class built on this.
VLDDocument& VLDDocumentPreview::ownerDocument() {
    // The cast is unchecked, so it holds only while the object really is a VLDDocument. It must
    // not be used from this class's constructor or destructor, when the derived part does not
    // exist.
    return static_cast<VLDDocument&>(*this);
}

const VLDDocument& VLDDocumentPreview::ownerDocument() const {
    return static_cast<const VLDDocument&>(*this);
}

// Pairs each visible graphic with its exact bounds, in the order the layers give them. Inside a
// batch the first call measures and stores the list and later calls return a copy of it; outside a
// batch every call measures afresh.
VLDDocumentPreview::PreviewGraphics VLDDocumentPreview::previewGraphics() {
    // Both conditions count: the batch may be open with nothing measured yet. An empty drawing
    // still counts as measured once its empty list is stored.
    if (previewBatchOpen && previewBatch)
        return *previewBatch;
    PreviewGraphics measured;
    const std::vector<Ref<VLDGraphic>> graphics =
        ownerDocument().layerGraphics().graphicsForVisibleLayersRespectingHideDimensions();
    const platform::WorkProgress::Portion measuring(0, kMeasuringShareOfPreview);
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        platform::WorkProgress::reportShare(platform::WorkProgress::shareOf(i, graphics.size()));
        measured.emplace_back(graphics[i], graphics[i]->exactBounds());
    }
    if (previewBatchOpen)
        previewBatch = measured;
    return measured;
}

void VLDDocumentPreview::openPreviewBatch() {
    // Clearing here as well means a new batch starts by measuring, even if the last one was never
    // closed.
    previewBatchOpen = true;
    previewBatch.reset();
}

void VLDDocumentPreview::closePreviewBatch() {
    previewBatchOpen = false;
    // Also lets go of the references to the graphics that the stored list holds.
    previewBatch.reset();
}

Ref<const Color> VLDDocumentPreview::quicklookBackground() const {
    const Ref<VLDPagesSpec>& pages = ownerDocument().pagesSpec();
    const Ref<const Color> page = pages ? pages->backgroundColor() : nullptr;
    // The colour model is checked before any component is read, because red and blue have meaning
    // only for an RGB colour. Other models, like a missing page background, get the default tint.
    if (!page || page->colorSpaceModel() != platform::ColorSpaceModel::rgb)
        return quickLookDefaultBackground();
    // Red 0.96 with blue 1 is within the tolerance and gets the tint; red 0.9 with blue 1 keeps
    // its own colour.
    if (std::fabs(page->redComponent() - 1) <= kWhiteRedTolerance && page->blueComponent() == 1)
        return quickLookDefaultBackground();
    double alpha = page->alphaComponent();
    // The limits themselves are kept: alpha 0.5 or 0.95 stays as it is, while 0.1 and 1.0 both
    // become 0.9.
    if (alpha < kMinPreviewAlpha || alpha > kMaxPreviewAlpha)
        alpha = kPreviewAlpha;
    return Color::calibratedRGB(page->redComponent(), page->greenComponent(), page->blueComponent(), alpha);
}

std::optional<PlistData> VLDDocumentPreview::pdfQuicklookDataWithBounds(const Rect& bounds) {
    // The settings are made before the PDF is asked for, and this object lives until the data has
    // been built, so it must stay a local variable of this method.
    DocumentOutputSettings scope(ownerDocument());
    scope.setPrintBackground(true);
    scope.setBackgroundColor(quicklookBackground());
    scope.hideGrids();
    VLDDocument& document = ownerDocument();
    return document.PDFRepresentationForGraphics(
        document.layerGraphics().graphicsForVisibleLayersRespectingHideDimensions(), bounds);
}

std::optional<PlistData> VLDDocumentPreview::tiffQuicklookDataWithBounds(const Rect& bounds, double scale) {
    Ref<platform::BitmapImageRep> bitmap = previewBitmap(ownerDocument(), bounds, scale);
    if (!bitmap)
        return std::nullopt;
    std::vector<unsigned char> tiff =
        tiffDataFromBitmapReps(bitmap.get(), nullptr, platform::ColorSpace::genericRGB(), false, true, 1, 1);
    // Done on the finished bytes, before the check for emptiness, so that check sees what is
    // really handed out.
    stripIccProfileFromTiff(tiff);
    return nonEmpty(std::move(tiff));
}

std::optional<PlistData> VLDDocumentPreview::pngQuicklookDataWithBounds(const Rect& bounds, double scale) {
    Ref<platform::BitmapImageRep> bitmap = previewBitmap(ownerDocument(), bounds, scale);
    if (!bitmap)
        return std::nullopt;
    return nonEmpty(platform::PngCodec::write(*bitmap, nullptr));
}

std::optional<PlistData> VLDDocumentPreview::jpgQuicklookDataWithBounds(const Rect& bounds) {
    // Drawn at one pixel per unit, so the JPEG's size depends on the area and its contents alone.
    Ref<platform::BitmapImageRep> bitmap = previewBitmap(ownerDocument(), bounds, 1);
    if (!bitmap)
        return std::nullopt;
    return nonEmpty(platform::JpegCodec::write(*bitmap, kPreviewJpegQuality, nullptr));
}

std::optional<PlistData> VLDDocumentPreview::quicklookImageDataLoadExtension(std::string* extension) {
    const PreviewSettings settings = previewSettings(ownerDocument());
    if (settings.content == kQuickLookNone)
        return std::nullopt;
    const Rect bounds = previewRect(ownerDocument(), settings);
    std::optional<PlistData> data;
    std::string kind = "pdf";
    // This choice overrides the stored format. A PDF of 20000 bytes is used at once; one of 40000
    // is replaced by a JPEG of 30000 but kept against one of 50000. If the PDF fails, no JPEG is
    // tried.
    if (settings.smallerOfJpgPdf) {
        data = pdfQuicklookDataWithBounds(bounds);
        if (data && data->size() >= kPdfSizeWorthJpeg) {
            std::optional<PlistData> jpeg = jpgQuicklookDataWithBounds(bounds);
            if (jpeg && jpeg->size() < data->size()) {
                data = std::move(jpeg);
                kind = "jpg";
            }
        }
    } else if (settings.format == kDocumentTypePNG) {
        data = pngQuicklookDataWithBounds(bounds);
        kind = "png";
    } else if (settings.format == kDocumentTypeJPEG) {
        data = jpgQuicklookDataWithBounds(bounds);
        kind = "jpg";
    } else if (settings.format == kDocumentTypeTIFF) {
        data = tiffQuicklookDataWithBounds(bounds);
        kind = "tiff";
    } else {
        // PDF is also the answer for a format not listed above, which is why kind starts out as
        // "pdf".
        data = pdfQuicklookDataWithBounds(bounds);
    }
    if (data && extension != nullptr)
        *extension = kind;
    return data;
}

std::optional<PlistData> VLDDocumentPreview::quicklookDataLoadKey(std::string* key) {
    std::string extension;
    std::optional<PlistData> data = quicklookImageDataLoadExtension(&extension);
    // The key tells a reader whether the bytes are a PDF or one of the bitmap formats, without
    // saying which bitmap format. It is left untouched when there is no data.
    if (data && key != nullptr)
        *key = std::string(extension == "pdf" ? kPdfPreviewKey : kBitmapPreviewKey);
    return data;
}

std::optional<PlistData> VLDDocumentPreview::quicklookThumbnailDataLoadExtension(std::string* extension) {
    const PreviewSettings settings = previewSettings(ownerDocument());
    if (settings.content != kQuickLookFirstPage && settings.content != kQuickLookFullDrawing &&
        settings.content != kQuickLookSpecificPage)
        return std::nullopt;
    const Rect bounds = previewRect(ownerDocument(), settings);
    const double longer = std::max(bounds.size.width, bounds.size.height);
    // Areas are shrunk but never enlarged: a longer side of 792 gives scale 0.646, one of 300
    // stays at 1. An empty area also takes scale 1, which avoids dividing by zero, and then yields
    // no bitmap.
    std::optional<PlistData> data =
        pngQuicklookDataWithBounds(bounds, longer <= kThumbnailSide ? 1 : kThumbnailSide / longer);
    if (data && extension != nullptr)
        *extension = "png";
    return data;
}
