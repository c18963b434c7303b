#include "exchange/export/VLDExportWriter.h"

#include "document/DocumentOutputHooks.h"
#include "document/DocumentTypes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportContent.h"
#include "exchange/export/VLDGifCoder.h"

#include "attributes/VLDTiffOutput.h"
#include "foundation/ByteHelpers.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDErrorCatalogue.h"
#include "model/GraphicView.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "shapes/PlainPaths.h"

#include "platform/AffineTransform.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/ErrorInfo.h"
#include "platform/GraphicsContext.h"
#include "platform/JpegCodec.h"
#include "platform/PngCodec.h"
#include "platform/Sound.h"
#include "platform/Stretches.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <typeinfo>

using platform::BitmapImageRep;
using platform::ErrorInfo;
using platform::PlistData;
using platform::Rect;
using platform::Ref;

namespace {

// Expand factors this close to 1 draw bitmap shadows as they are: the blur hardly differs.
constexpr double kShadowScaleTolerance = 0.3;
constexpr double kMinExpandFactor = 0.001;
// Where the platform's JPEG writer puts the JFIF density fields: units, then x and y, big-endian.
constexpr std::size_t kJfifUnitsOffset = 13;
constexpr std::size_t kJfifXDensityOffset = 14;
constexpr std::size_t kJfifYDensityOffset = 16;
constexpr std::uint8_t kJfifDotsPerInch = 1;
// A banded raster draws about this many bytes of pixels at a time: small beside a large rendering, yet
// enough rows that graphics crossing a band's edge are drawn again only now and then.
constexpr int kRasterBandBytes = 1 << 20;

// The TIFF colour-space codes of the settings.
enum TiffColorSpaceCode : std::int32_t {
    kRGBA = 0,
    kRGB = 1,
    kRGBAOther = 2,
    kCMYK = 3,
    kCMYKA = 4,
    kGray = 5,
    kGrayA = 6,
    kBlackMask = 7,
    kWhiteMask = 8,
    kAlphaMask = 9,
};

// Hides the drawing view's selection handles for the life of the scope, then gives them back whatever
// happened in between.
class HiddenKnobs {
public:
    explicit HiddenKnobs(const VLDDocument& document) : view(document.graphicView()) {
        if (view == nullptr)
            return;
        wasHidden = view->knobsHidden();
        view->setKnobsHidden(true);
    }
    ~HiddenKnobs() {
        if (view != nullptr)
            view->setKnobsHidden(wasHidden);
    }
    HiddenKnobs(const HiddenKnobs&) = delete;
    HiddenKnobs& operator=(const HiddenKnobs&) = delete;

private:
    GraphicView* view;
    bool wasHidden = false;
};

platform::ColorSpace writtenSpaceOf(platform::ColorSpaceModel model) {
    switch (model) {
    case platform::ColorSpaceModel::gray:
        return platform::ColorSpace::genericGray();
    case platform::ColorSpaceModel::cmyk:
        return platform::ColorSpace::genericCMYK();
    default:
        return platform::ColorSpace::genericRGB();
    }
}

// The RGBA rendering in the layout of a colour-space code. Cairo draws only RGB, so the CMYK and gray
// codes convert the one RGBA rendering rather than drawing a second time.
Ref<BitmapImageRep> bitmapInColorSpace(const Ref<BitmapImageRep>& rgba, std::int32_t code) {
    if (!rgba)
        return nullptr;
    switch (code) {
    case kRGB:
        return bitmapRepInTiffTarget(rgba, VLDTiffTarget::rgb);
    case kCMYK:
        return bitmapRepInTiffTarget(rgba, VLDTiffTarget::cmyk);
    case kCMYKA:
        return bitmapRepInTiffTarget(rgba, VLDTiffTarget::cmykAlpha);
    case kGray:
        return bitmapRepInTiffTarget(rgba, VLDTiffTarget::gray);
    case kGrayA:
        return bitmapRepInTiffTarget(rgba, VLDTiffTarget::grayAlpha);
    case kBlackMask:
        return transparencyMaskRepFromAlpha(*rgba, false);
    case kWhiteMask:
        return transparencyMaskRepFromAlpha(*rgba, true);
    case kAlphaMask:
        return blackMaskRepFromAlpha(*rgba);
    default:
        return rgba;
    }
}

} // namespace

VLDExportData::VLDExportData(VLDDocument& owner, VLDExport& settings) : document(owner), record(settings) {}

std::optional<PlistData> VLDExportData::exportDataWithType(std::int32_t type, Ref<const ErrorInfo>* error) {
    const HiddenKnobs hidden(document);
    std::optional<PlistData> data;
    const auto bytes = [&](std::vector<unsigned char> written) {
        if (!written.empty())
            data = PlistData(std::move(written));
    };
    if (!rasterFits(type, error)) {
        platform::Sound::beep();
        return std::nullopt;
    }
    switch (type) {
    case kDocumentTypePDF:
        data = pdfData(error);
        break;
    case kDocumentTypeEPS:
        data = epsData();
        break;
    case kDocumentTypeTIFF:
        bytes(tiffDataWithTiffColorSpace(record.tiffColorSpace()));
        break;
    case kDocumentTypeJPEG:
        bytes(buildJPEGData());
        break;
    case kDocumentTypePNG:
        bytes(pngDataWithTiffColorSpace(record.pngColorSpace()));
        break;
    case kDocumentTypeGIF:
        bytes(gifExportData(error));
        break;
    case kDocumentTypeBMP:
        bytes(bmpExportData(error));
        break;
    case kDocumentTypeICO:
        bytes(icoExportData(error));
        break;
    case kDocumentTypeCSV:
        bytes(csvExportData(error));
        break;
    case kDocumentTypeDXF:
        data = dxfExportData(error);
        break;
    default:
        break;
    }
    if (!data || data->empty()) {
        platform::Sound::beep();
        return std::nullopt;
    }
    return data;
}

std::optional<std::vector<PlistData>> VLDExportData::exportPiecesWithType(std::int32_t type,
                                                                          Ref<const ErrorInfo>* error) {
    std::vector<PlistData> pieces;
    if (type != kDocumentTypeDXF) {
        std::optional<PlistData> data = exportDataWithType(type, error);
        if (!data)
            return std::nullopt;
        pieces.push_back(std::move(*data));
        return pieces;
    }
    const HiddenKnobs hidden(document);
    std::optional<std::vector<PlistData>> written = dxfExportPieces(error);
    if (!written ||
        std::all_of(written->begin(), written->end(), [](const PlistData& piece) { return piece.empty(); })) {
        platform::Sound::beep();
        return std::nullopt;
    }
    return written;
}

Rect VLDExportData::expFullDrawingBounds() const {
    // The canvas stands for the view's bounds: a drawing without a window exports the same area.
    return document.boundsOfDrawing();
}

Rect VLDExportData::visibleBoundsForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) const {
    Rect bounds = rectWithMinimumThickness(document.graphicBounds().visibleBoundsForGraphics(graphics));
    if (record.exportContents() != VLDExport::kExportSelectedGraphics)
        bounds = platform::intersectionRect(bounds, expFullDrawingBounds());
    return bounds;
}

VLDExportData::RasterContent VLDExportData::rasterContent() const {
    RasterContent content;
    if (record.graphicIconSet() && record.typeSupportsIconSet()) {
        // The first layer of the name, top down, defines the set.
        const VLDLayer* iconLayer = nullptr;
        for (const Ref<VLDLayer>& layer : document.layers())
            if (!iconLayer && layer->layerName() == record.layerIconSet())
                iconLayer = layer.get();
        const VLDGraphic* iconSet =
            iconLayer ? iconLayer->iconsetWithName(*record.graphicIconSet()) : nullptr;
        const VLDGraphic* boundsGraphic = iconSet ? iconSet->boundsIconSet() : nullptr;
        if (boundsGraphic == nullptr)
            return content;
        content.area = boundsGraphic->hiddenBounds();
        std::vector<Ref<VLDLayer>> visible;
        document.loadVisibleLayers(&visible);
        // The list runs topmost first; graphics are drawn bottom-up.
        for (auto layer = visible.rbegin(); layer != visible.rend(); ++layer)
            if (layer->get() != iconLayer)
                (*layer)->loadVisibleGraphics(&content.graphics, content.area);
        return content;
    }
    const std::int32_t code = record.exportContents();
    content.graphics = graphicsForExportContent(code, document).value_or(std::vector<Ref<VLDGraphic>>{});
    content.area = code == VLDExport::kExportFullDrawingArea ? expFullDrawingBounds()
                                                             : visibleBoundsForGraphics(content.graphics);
    return content;
}

bool VLDExportData::scalesBitmapShadows(double e, const std::vector<Ref<VLDGraphic>>& graphics) {
    if (!(e > kMinExpandFactor) || std::fabs(e - 1) <= kShadowScaleTolerance)
        return false;
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (graphic->anyBitmapShadows())
            return true;
    return false;
}

std::int32_t VLDExportData::backgroundCode() const {
    return record.exportBackgroundWithType(record.exportFileType());
}

void VLDExportData::drawBackgroundInRect(platform::GraphicsContext& context, const Rect& rect) const {
    const VLDPagesSpec* pages = document.pagesSpec().get();
    const Ref<const platform::Color> page = pages ? pages->backgroundColor() : nullptr;
    switch (backgroundCode()) {
    case VLDExport::kBackgroundWhite:
        context.fillRect(rect, *platform::Color::white());
        break;
    case VLDExport::kBackgroundBlack:
        context.fillRect(rect, *platform::Color::black());
        break;
    case VLDExport::kBackgroundColor:
    case VLDExport::kBackgroundColorAndGrid:
        if (page)
            context.fillRect(rect, *page);
        if (backgroundCode() == VLDExport::kBackgroundColorAndGrid) {
            DocumentGridPair* pair = document.gridPair();
            DocumentGrids* grids = pair ? pair->grids() : nullptr;
            if (grids != nullptr && !grids->gridAboveGraphics())
                grids->drawGridPairInRect(context, rect, false);
        }
        break;
    default:
        break;
    }
}

void VLDExportData::checkGridOverInRect(platform::GraphicsContext& context, const Rect& rect) const {
    if (backgroundCode() != VLDExport::kBackgroundColorAndGrid)
        return;
    DocumentGridPair* pair = document.gridPair();
    DocumentGrids* grids = pair ? pair->grids() : nullptr;
    if (grids != nullptr && grids->gridAboveGraphics())
        grids->drawGridPairInRect(context, rect, false);
}

std::optional<VLDExportData::RasterLayout> VLDExportData::rasterLayout(double e) const {
    RasterLayout layout;
    layout.content = rasterContent();
    Rect area = layout.content.area;
    const bool iconSet = record.graphicIconSet() && record.typeSupportsIconSet();
    if (!iconSet && record.exportContents() != VLDExport::kExportFullDrawingArea && record.antialias())
        area = platform::insetRect(area, -2 * e, -2 * e);
    if (!(area.size.width > 0) || !(area.size.height > 0) || !(e > 0))
        return std::nullopt;
    layout.area = area;
    layout.scaleShadows = scalesBitmapShadows(e, layout.content.graphics);
    layout.exactBounds.resize(layout.content.graphics.size());
    layout.wide = static_cast<int>(std::floor(area.size.width * e + 0.5));
    layout.high = static_cast<int>(std::floor(area.size.height * e + 0.5));
    if (layout.wide <= 0 || layout.high <= 0)
        return std::nullopt;
    return layout;
}

namespace {

// A context drawing straight into the pixels of a bitmap of 8-bit RGBA rows, in Cairo's own layout
// (premultiplied ARGB words, the same four bytes a pixel), so that a raster export holds no second picture
// of each band while it draws; toBitmapLayout turns the pixels into the bitmap's layout once the context is
// gone. The bitmap is new from rasterBitmap, and so clear, as Cairo's layout starts: reading it to make
// sure would touch each of its fresh pages twice, once to read and once to draw. Null for any other
// bitmap, or one whose points map to pixels by two factors (the bitmap's own context takes those).
Ref<platform::GraphicsContext> contextInBitmapPixels(BitmapImageRep& bitmap) {
    const platform::Size size = bitmap.size();
    if (bitmap.bitsPerSample() != 8 || bitmap.samplesPerPixel() != 4 || !bitmap.hasAlpha() ||
        bitmap.isPlanar() || bitmap.colorSpaceModel() != platform::ColorSpaceModel::rgb ||
        !(size.width > 0) || !(size.height > 0))
        return nullptr;
    // The factors the bitmap's own context would take.
    const double scale = bitmap.pixelsWide() / size.width;
    if (bitmap.pixelsHigh() / size.height != scale)
        return nullptr;
    return platform::GraphicsContext::contextForImageBuffer(bitmap.bitmapData(), bitmap.pixelsWide(),
                                                            bitmap.pixelsHigh(), bitmap.bytesPerRow(), scale);
}

// Each pixel is read whole before its bytes are written, so the conversion runs over its own source.
void toBitmapLayout(BitmapImageRep& bitmap) {
    bitmap.setFromPremultipliedARGB32(bitmap.bitmapData(), bitmap.bytesPerRow());
}

// A graphic's exact bounds, taken from what it keeps where they are the same: a plain path paints exactly its
// exact bounds, which it keeps as its painted bounds (see measureSideBySide), and a plain group's exact
// bounds are its members' (a group of paths and markers would otherwise measure every stroke again).
// *painted tells whether they are also the graphic's drawing bounds: then a group of such members keeps
// them as its painted bounds, which its drawing asks for and would otherwise measure every member again for.
Rect keptExactBounds(const VLDGraphic& graphic, bool* painted) {
    *painted = drawnFromOwnGeometry(graphic);
    if (*painted)
        return graphic.drawingBounds();
    if (typeid(graphic) != typeid(VLDGroup))
        return graphic.exactBounds();
    const VLDGroup& group = *graphic.asGroup();
    Rect rect;
    bool membersPainted = true;
    for (const Ref<VLDGraphic>& member : group.groupArray()) {
        bool memberPainted = false;
        rect = unionRectAllowingEmpty(rect, keptExactBounds(*member, &memberPainted));
        membersPainted = membersPainted && memberPainted;
    }
    if (membersPainted && !group.shadowIsOn() && !group.selected()) {
        group.keepVisibleBoundsFromMembers(rect);
        *painted = true;
    }
    return rect;
}

} // namespace

bool VLDExportData::drawRasterRows(RasterLayout& layout, double e, int firstRow,
                                   const Ref<BitmapImageRep>& bitmap) const {
    // The bitmap states e × 72 dots per inch.
    bitmap->setSize({layout.wide / e, bitmap->pixelsHigh() / e});
    Ref<platform::GraphicsContext> context = contextInBitmapPixels(*bitmap);
    const bool inBitmapPixels = context != nullptr;
    if (!context)
        context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    if (!context)
        return false;
    const Rect& area = layout.area;
    const double top = firstRow / e;
    // Not the screen: on-screen-only decorations (hook-up lines, checkerboards) stay out.
    context->setTarget(platform::DrawingTarget::offscreen);
    context->saveGraphicsState();
    // The context's unit is already the bitmap's point; place the band's top-left at the first pixel.
    const double device = context->deviceScale();
    platform::AffineTransform place =
        platform::AffineTransform::translation(-area.origin.x, -(area.origin.y + top));
    place.appendTransform(platform::AffineTransform::scaling(e / device, e / device));
    context->concatenate(place);
    context->setShouldAntialias(record.antialias());
    context->setImageInterpolation(static_cast<platform::ImageInterpolation>(record.imageInterpolation()));
    drawBackgroundInRect(*context, platform::insetRect(area, -2 * e, -2 * e));
    // A band leaves out what cannot reach it, with a pixel to spare for antialiasing. Scaled shadows may
    // spread past the bounds the graphics know, and a centre mark past a thin graphic's, so those stay.
    const bool wholeRendering = firstRow == 0 && bitmap->pixelsHigh() >= layout.high;
    const Rect band = platform::insetRect(
        platform::makeRect(area.origin.x, area.origin.y + top, area.size.width, bitmap->pixelsHigh() / e),
        -1 / e, -1 / e);
    const std::size_t count = layout.content.graphics.size();
    for (std::size_t index = 0; index < count; ++index) {
        // An export shown as long work tells how far it is: the rows above this band, then this band's
        // share of its graphics.
        if (layout.high > 0)
            platform::WorkProgress::reportShare(
                (static_cast<double>(firstRow) +
                 static_cast<double>(bitmap->pixelsHigh()) * platform::WorkProgress::shareOf(index, count)) /
                static_cast<double>(layout.high));
        const Ref<VLDGraphic>& graphic = layout.content.graphics[index];
        if (!wholeRendering && !layout.scaleShadows && !graphic->markCenter() &&
            !platform::intersectsRect(graphic->drawingBounds(), band))
            continue;
        if (layout.scaleShadows)
            graphic->scaleBitmapShadow(e);
        std::optional<Rect>& exact = layout.exactBounds[index];
        if (!exact) {
            bool painted = false;
            exact = keptExactBounds(*graphic, &painted);
        }
        const auto* layer = dynamic_cast<const VLDLayer*>(graphic->graphicLayer());
        graphic->drawWithRect(*context, *exact,
                              layer ? layer->layerColorMod() : VLDColorModification::noColorMod(), true);
        if (graphic->markCenter() && (layer == nullptr || !layer->hideDimensions()))
            graphic->drawMarkCenter(*context);
        if (layout.scaleShadows)
            graphic->restoreBitmapShadow(e);
    }
    checkGridOverInRect(*context, area);
    context->restoreGraphicsState();
    // The context hands its pixels back to the bitmap as it goes, so the empty pixels are whitened after.
    context.reset();
    if (inBitmapPixels)
        toBitmapLayout(*bitmap);
    loadNoneBackground(*bitmap, backgroundCode());
    return true;
}

Ref<BitmapImageRep> VLDExportData::rasterBitmap(int wide, int high) const {
    // "No (White) Background" keeps white in the empty pixels, which only unpremultiplied storage can hold.
    return BitmapImageRep::create(wide, high, 8, 4, true, false, platform::kCalibratedRGBColorSpace,
                                  bytesPerRowForPixels(wide, 32),
                                  backgroundCode() != VLDExport::kBackgroundNoneWhite);
}

Ref<BitmapImageRep> VLDExportData::bitmapImageRep(double e) const {
    std::optional<RasterLayout> layout = rasterLayout(e);
    if (!layout)
        return nullptr;
    Ref<BitmapImageRep> bitmap = rasterBitmap(layout->wide, layout->high);
    if (!bitmap || !drawRasterRows(*layout, e, 0, bitmap))
        return nullptr;
    return bitmap;
}

bool VLDExportData::bandsDrawSideBySide(const RasterLayout& layout) const {
    // The grid caches what it draws; scaled shadows change the graphics while they draw.
    if (layout.scaleShadows || backgroundCode() == VLDExport::kBackgroundColorAndGrid)
        return false;
    const std::vector<Ref<VLDGraphic>>& graphics = layout.content.graphics;
    return std::all_of(graphics.begin(), graphics.end(),
                       [](const Ref<VLDGraphic>& graphic) { return drawnFromOwnGeometry(*graphic); });
}

void VLDExportData::measureSideBySide(RasterLayout& layout) {
    const std::vector<Ref<VLDGraphic>>& graphics = layout.content.graphics;
    // Each graphic keeps its painted bounds and the layout its exact ones, so that the bands drawn at
    // once only read them. A plain path paints exactly its exact bounds, so its stroke is measured once.
    platform::runOnStretchesOfItems(graphics.size(), platform::stretchesForItems(graphics.size()),
                                    [&](std::size_t, std::size_t first, std::size_t last) {
                                        for (std::size_t i = first; i < last; ++i)
                                            layout.exactBounds[i] = graphics[i]->drawingBounds();
                                    });
}

std::vector<unsigned char> VLDExportData::bandedPngData(double e) const {
    std::optional<RasterLayout> layout = rasterLayout(e);
    if (!layout)
        return {};
    // The same resolution the whole bitmap would state.
    const platform::Size dpi{layout->wide * platform::kPointsPerInch / (layout->wide / e),
                             layout->high * platform::kPointsPerInch / (layout->high / e)};
    platform::PngBandWriter writer(layout->wide, layout->high, dpi);
    const int rowBytes = bytesPerRowForPixels(layout->wide, 32);
    const int bandRows = std::max(1, static_cast<int>(kRasterBandBytes / rowBytes));
    const int bandCount = (layout->high + bandRows - 1) / bandRows;
    // Plain paths are drawn a few bands at once, each thread taking the next band not yet drawn (twice as
    // many bands as threads, as bands differ in how much they hold); the writer takes the bands in order
    // and compresses each on threads of its own while the next are drawn.
    std::size_t together = 1;
    if (bandCount > 1 && bandsDrawSideBySide(*layout)) {
        together = std::min(2 * platform::stretchesForThisMachine(), static_cast<std::size_t>(bandCount));
        measureSideBySide(*layout);
    }
    std::vector<Ref<BitmapImageRep>> bands(together);
    // Bands drawn side by side are compressed where they were drawn, each freed as soon as it is; so is the
    // last band, whose compression no drawing follows for a thread of the writer's own to overlap (a
    // picture of one band then starts no thread for it).
    std::vector<platform::PngBandWriter::CompressedBand> compressed(together);
    std::vector<char> drawn(together);
    std::vector<char> compressedHere(together);
    for (int firstBand = 0; firstBand < bandCount; firstBand += static_cast<int>(together)) {
        const std::size_t count = std::min(together, static_cast<std::size_t>(bandCount - firstBand));
        const auto drawBand = [&](std::size_t k) {
            const int band = firstBand + static_cast<int>(k);
            const int firstRow = band * bandRows;
            const bool last = band + 1 == bandCount;
            bands[k] = rasterBitmap(layout->wide, std::min(bandRows, layout->high - firstRow));
            drawn[k] = bands[k] && drawRasterRows(*layout, e, firstRow, bands[k]);
            compressedHere[k] = drawn[k] && (together > 1 || last);
            if (compressedHere[k])
                compressed[k] = platform::PngBandWriter::compressBand(std::move(bands[k]), band == 0, last);
        };
        if (count == 1)
            drawBand(0);
        else
            platform::runOnThreads(count, drawBand);
        for (std::size_t k = 0; k < count; ++k) {
            if (!drawn[k] || !(compressedHere[k] ? writer.writeCompressedBand(std::move(compressed[k]))
                                                 : writer.writeBand(bands[k])))
                return {};
            bands[k] = nullptr;
        }
    }
    return writer.finish(nullptr);
}

int VLDExportData::bytesPerRowForPixels(int wide, int bitsPerPixel) {
    const int bytes = wide * bitsPerPixel / 8;
    return (bytes + 3) / 4 * 4;
}

std::vector<unsigned char> VLDExportData::tiffDataWithTiffColorSpace(std::int32_t code) const {
    const double e = record.expandFactor();
    const Ref<BitmapImageRep> bitmap = bitmapInColorSpace(bitmapImageRep(e), code);
    if (!bitmap)
        return {};
    std::vector<unsigned char> tiff =
        tiffDataFromBitmapReps(bitmap.get(), nullptr, writtenSpaceOf(bitmap->colorSpaceModel()),
                               record.imageInterpolation() != 1, bitmap->hasAlpha(), e, 1);
    stripIccProfileFromTiff(tiff);
    return tiff;
}

bool VLDExportData::pngIsBanded(std::int32_t code) const {
    // RGBA needs no conversion of the whole rendering, and rows without interlacing go out in order.
    return (code == kRGBA || code == kRGBAOther) && !record.pngInterlace();
}

bool VLDExportData::rasterFits(std::int32_t type, Ref<const ErrorInfo>* error) const {
    double e = record.expandFactor();
    switch (type) {
    case kDocumentTypeBMP:
        e = 1;
        break;
    case kDocumentTypeTIFF:
    case kDocumentTypeJPEG:
    case kDocumentTypePNG:
    case kDocumentTypeGIF:
        break;
    default:
        return true;
    }
    const std::optional<RasterLayout> layout = rasterLayout(e);
    if (!layout)
        return true;
    // A band is as wide as the whole picture; only a banded PNG may be taller than one bitmap.
    const int limit = BitmapImageRep::kMaxPixelsPerSide;
    const bool tallAllowed = type == kDocumentTypePNG && pngIsBanded(record.pngColorSpace());
    if (layout->wide <= limit && (tallAllowed || layout->high <= limit))
        return true;
    // Beyond the format's own limit the GIF writer says so itself.
    if (type == kDocumentTypeGIF && (static_cast<std::uint32_t>(layout->wide) > VLDGifCoder::kMaxSide ||
                                     static_cast<std::uint32_t>(layout->high) > VLDGifCoder::kMaxSide))
        return true;
    return platform::setError(error, bitmapTooLargeError(layout->wide, layout->high, limit));
}

std::vector<unsigned char> VLDExportData::pngDataWithTiffColorSpace(std::int32_t code) const {
    if (pngIsBanded(code))
        return bandedPngData(record.expandFactor());
    const Ref<BitmapImageRep> bitmap = bitmapInColorSpace(bitmapImageRep(record.expandFactor()), code);
    if (!bitmap)
        return {};
    return platform::PngCodec::write(*bitmap, nullptr, record.pngInterlace());
}

std::vector<unsigned char> VLDExportData::buildJPEGData() const {
    const double e = record.expandFactor();
    const Ref<BitmapImageRep> bitmap = bitmapInColorSpace(bitmapImageRep(e), kRGB);
    if (!bitmap)
        return {};
    std::vector<unsigned char> jpeg =
        platform::JpegCodec::write(*bitmap, record.compressionFactor(), nullptr);
    if (jpeg.size() <= kJfifYDensityOffset + 1)
        return jpeg;
    // Viewers read the resolution from the JFIF header, which the codec writes right after the start.
    const auto dpi = static_cast<std::uint16_t>(e * platform::kPointsPerInch);
    jpeg[kJfifUnitsOffset] = kJfifDotsPerInch;
    writeBigEndianUInt16(dpi, jpeg, kJfifXDensityOffset);
    writeBigEndianUInt16(dpi, jpeg, kJfifYDensityOffset);
    return jpeg;
}
