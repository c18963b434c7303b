// The drawing of thumbnails and previews: the stored preview image, upright, and beside it the
// information column with the file's icon and facts.
#include "plugins/preview/VLDQLDrawingRep.h"

#include "platform/AffineTransform.h"
#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/PdfImageRep.h"
#include "platform/TextContainer.h"

#include <algorithm>
#include <cmath>
#include <vector>

using platform::Color;
using platform::GraphicsContext;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// A preview image larger than this is drawn smaller: a hostile page size must not make the file manager
// hold a picture of gigabytes.
constexpr double kMaxPreviewImageSide = 2048;
constexpr double kIconSide = 128;
// 32 plus half of the icon's 128 is 96, the same as kColumnCentre, so icon and text share one
// axis. Change the three together.
constexpr double kIconLeft = 32;
// The icon's lower edge, and where the text column starts, below the canvas top.
constexpr double kIconBottom = 178;
constexpr double kIconOpacity = 0.8;
constexpr double kColumnCentre = 96;
constexpr double kFrameInset = 2;
// Room left under the last line when the canvas grows to hold the column.
constexpr double kColumnBottomMargin = 10;
constexpr double kHeadlineFontSize = 14;
constexpr double kLineFontSize = 12;
constexpr std::string_view kBoldFontName = "DejaVuSans-Bold";
constexpr std::string_view kPlainFontName = "DejaVuSans";

const Color& panelColor() {
    // Made at the first call and held by the static reference from then on, so the returned
    // reference stays valid.
    static const Ref<const Color> color = Color::calibratedRGB(229.0 / 255, 237.0 / 255, 242.0 / 255);
    return *color;
}

const Color& inkColor() {
    static const Ref<const Color> color = Color::calibratedRGB(25.0 / 255, 25.0 / 255, 25.0 / 255);
    return *color;
}

// One line of the information column. gapAbove is the space between the bottom of the line before
// and the top of this one; headline picks the larger font size.
struct InfoLine {
    std::string text;
    double gapAbove;
    bool headline;
};

// A line ready to draw, with its measured size. The container is kept beside the layout because
// drawLine needs it again to find the glyphs.
struct LaidOutLine {
    Ref<platform::LayoutManager> layout = platform::make<platform::LayoutManager>();
    Ref<platform::TextContainer> container = platform::make<platform::TextContainer>();
    Size size;
};

// Both the measuring and the drawing of the column go through here with the same default font, so
// the heights they add up agree. headline changes only the size, not the weight.
LaidOutLine layOut(const InfoLine& line, std::string_view fontName = kBoldFontName) {
    LaidOutLine laid;
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName,
                   platform::Font::withName(fontName, line.headline ? kHeadlineFontSize : kLineFontSize));
    attributes.set(platform::kForegroundColorAttributeName, Ref<const Color>::retaining(&inkColor()));
    // Padding would add a margin at the sides, and the callers centre the line by its measured
    // width.
    laid.container->setLineFragmentPadding(0);
    laid.layout->setAttributedString(
        platform::make<platform::AttributedString>(std::string_view(line.text), attributes));
    laid.layout->addTextContainer(laid.container);
    laid.size = laid.layout->usedRectForTextContainer(*laid.container).size;
    return laid;
}

void drawLine(GraphicsContext& context, const LaidOutLine& laid, Point origin) {
    laid.layout->drawGlyphsForGlyphRange(laid.layout->glyphRangeForTextContainer(*laid.container), origin,
                                         context);
}

void strokeFrame(GraphicsContext& context, const Rect& rect) {
    Ref<platform::BezierPath> frame =
        platform::BezierPath::pathWithRect(platform::insetRect(rect, kFrameInset, kFrameInset));
    frame->setLineWidth(1);
    context.strokePath(*frame, inkColor());
}

// The file's icon: a page with a folded corner, the binary form's with a band across it.
void drawFileIcon(GraphicsContext& context, const Rect& square, bool binary) {
    // The layer fades the finished icon as a whole. Fading each shape by itself would let the
    // page's fill show through the outline. It must be closed by the matching end call below.
    context.beginTransparencyLayer(kIconOpacity);
    // The offsets below are written for a square of side 128 and only its origin is used, so
    // another kIconSide would move the icon but not scale it. The page spans 20 to 108, which
    // centres it on 64.
    const double x = square.origin.x, y = square.origin.y, fold = 28;
    Ref<platform::BezierPath> page = platform::BezierPath::path();
    page->moveTo({x + 20, y + 4});
    page->lineTo({x + 108 - fold, y + 4});
    page->lineTo({x + 108, y + 4 + fold});
    page->lineTo({x + 108, y + 124});
    page->lineTo({x + 20, y + 124});
    page->closePath();
    page->setLineWidth(2);
    context.fillPath(*page, *Color::white());
    context.strokePath(*page, inkColor());
    Ref<platform::BezierPath> corner = platform::BezierPath::path();
    corner->moveTo({x + 108 - fold, y + 4});
    corner->lineTo({x + 108 - fold, y + 4 + fold});
    corner->lineTo({x + 108, y + 4 + fold});
    corner->setLineWidth(2);
    context.strokePath(*corner, inkColor());
    // The band runs from 30 to 98, leaving 10 on either side within the page.
    if (binary)
        context.fillRect({{x + 30, y + 84}, {68, 14}}, inkColor());
    context.endTransparencyLayer();
}

void drawPlaceholder(GraphicsContext& context, const Rect& rect) {
    context.fillRect(rect, *Color::calibratedWhite(0.9));
    // The inset of 8 adds to the frame's own 2, so this line runs 10 inside the placeholder's
    // edge.
    strokeFrame(context, platform::insetRect(rect, 8, 8));
    const LaidOutLine laid = layOut({"No Preview", 0, true}, kPlainFontName);
    drawLine(context, laid,
             {rect.origin.x + (rect.size.width - laid.size.width) / 2,
              rect.origin.y + (rect.size.height - laid.size.height) / 2});
}

Ref<platform::BitmapImageRep> canvasBitmap(int wide, int high) {
    // Callers test for null and return it in turn, so an empty size ends as no bitmap.
    if (wide <= 0 || high <= 0)
        return nullptr;
    return platform::BitmapImageRep::create(wide, high, 8, 4, true, false,
                                            platform::kCalibratedRGBColorSpace);
}

} // namespace

void VLDQLDrawingRep::drawPreviewImage(GraphicsContext& context, const Rect& rect) const {
    // Keeps the clip, transform and interpolation set below from reaching whatever the caller
    // draws next.
    context.saveGraphicsState();
    if (pdfImage) {
        // Neither side can be zero here: the reading code drops a PDF whose first page has no
        // area.
        const Size page = pdfImage->pageBounds(0).size;
        // The page is drawn in its own space, y growing upward: mirrored into the rectangle it stands
        // upright.
        platform::AffineTransform place =
            platform::AffineTransform::scaling(rect.size.width / page.width, -rect.size.height / page.height);
        // Appended, so the shift applies after the scaling and is in canvas units. A page 800 high
        // in a rectangle 400 high at the origin scales by -0.5 and shifts by 400: page y 0 lands
        // at 400, the bottom, and y 800 at 0, the top.
        place.appendTransform(
            platform::AffineTransform::translation(rect.origin.x, rect.origin.y + rect.size.height));
        // Clipped before the page transform is added, because the rectangle is in canvas
        // coordinates.
        context.clipToRect(rect);
        context.concatenate(place);
        pdfImage->drawPage(context, 0, {0, 0});
    } else if (bitmapImage) {
        context.setImageInterpolation(platform::ImageInterpolation::high);
        context.drawBitmapImageRep(*bitmapImage, rect);
    } else {
        drawPlaceholder(context, rect);
    }
    context.restoreGraphicsState();
}

Ref<platform::BitmapImageRep> VLDQLDrawingRep::thumbnailBitmap(int maxSide) const {
    const Size size = thumbnailSize();
    if (!hasPreviewImage() || maxSide <= 0 || size.width <= 0 || size.height <= 0)
        return nullptr;
    // Small images are enlarged as well. For a maxSide of 256, 100 by 50 scales by 2.56 to 256 by
    // 128, and 1024 by 512 scales by 0.25 to the same size.
    const double scale = maxSide / std::max(size.width, size.height);
    // A very thin image could round to nothing: 2000 by 1 at 256 gives a height of 0.128, which
    // rounds to 0 and would yield no canvas. One pixel is the least.
    const int wide = std::max(1, static_cast<int>(std::lround(size.width * scale)));
    const int high = std::max(1, static_cast<int>(std::lround(size.height * scale)));
    Ref<platform::BitmapImageRep> bitmap = canvasBitmap(wide, high);
    Ref<GraphicsContext> context = bitmap ? GraphicsContext::contextWithBitmapImageRep(bitmap) : nullptr;
    if (!context)
        return nullptr;
    context->setTarget(platform::DrawingTarget::offscreen);
    drawPreviewImage(*context, {{0, 0}, {double(wide), double(high)}});
    context->flushGraphics();
    return bitmap;
}

namespace {

// The single list that informationColumnHeight measures and drawInformationColumn draws, so a line
// added here is allowed for in the canvas height.
std::vector<InfoLine> informationLines(const VLDQLDrawingRep& rep) {
    std::vector<InfoLine> lines{{"Velonmar Drawing", 5, true}};
    // The type is empty when the file could not be read or its extension is unknown; the line is
    // then left out along with its gap.
    if (!rep.fileTypeString().empty())
        lines.push_back({rep.fileTypeString(), 5, false});
    lines.insert(lines.end(), {{"File Name:", 15, false},
                               {rep.fileNameString(), 2, false},
                               {rep.sizeTextString(), 15, false},
                               {"Created:", 15, false},
                               {rep.createTextString(), 5, false},
                               {"Last Modified:", 15, false},
                               {rep.lastModifiedTextString(), 5, false},
                               {rep.numberLayersTextString(), 25, false},
                               {rep.numberGraphicsTextString(), 5, false},
                               {rep.pagesTextString(), 5, false},
                               {"Title:", 15, false},
                               {rep.titleTextString(), 5, false}});
    return lines;
}

} // namespace

// Adds up gaps and heights just as drawInformationColumn moves down the column. The two loops must
// stay in step, or the last lines run off a canvas sized by this result.
double VLDQLDrawingRep::informationColumnHeight() const {
    double bottom = kIconBottom;
    for (const InfoLine& line : informationLines(*this))
        bottom += line.gapAbove + layOut(line).size.height;
    return bottom + kColumnBottomMargin;
}

void VLDQLDrawingRep::drawInformationColumn(GraphicsContext& context, double left,
                                            double canvasHeight) const {
    // previewBitmap passes the height of the whole canvas, so the panel reaches the bottom even
    // beside a shorter image.
    const Rect panel{{left, 0}, {kPreviewInfoWidth, canvasHeight}};
    context.fillRect(panel, panelColor());
    strokeFrame(context, panel);
    // The icon's top is at 178 - 128 = 50, and the text starts from its lower edge.
    drawFileIcon(context, {{left + kIconLeft, kIconBottom - kIconSide}, {kIconSide, kIconSide}},
                 fileIconName() == "VLDrawDataQL");
    double y = kIconBottom;
    for (const InfoLine& line : informationLines(*this)) {
        const LaidOutLine laid = layOut(line);
        y += line.gapAbove;
        // The origin is the line's top left corner, so half the measured width is taken off the
        // centre.
        drawLine(context, laid, {left + kColumnCentre - laid.size.width / 2, y});
        y += laid.size.height;
    }
}

Ref<platform::BitmapImageRep> VLDQLDrawingRep::previewBitmap() const {
    // previewSize gives the placeholder's size when there is no image, so a canvas is still made.
    // The column's width is taken off again so that only the image is scaled down and the column
    // keeps its 200.
    Size image = previewSize();
    image.width -= kPreviewInfoWidth;
    if (const double longSide = std::max(image.width, image.height); longSide > kMaxPreviewImageSide) {
        // Both sides shrink by one factor, which keeps the proportions: 4096 by 1024 becomes 2048
        // by 512. longSide was taken before either changes.
        image.width *= kMaxPreviewImageSide / longSide;
        image.height *= kMaxPreviewImageSide / longSide;
    }
    // Rounded up so the column starts on a whole pixel to the right of the image: a width of 595.3
    // puts it at 596 and makes the canvas 796 wide.
    const double wide = std::ceil(image.width);
    // A short image gets a taller canvas, so the icon and the last lines stay on it.
    const double high = std::ceil(std::max(image.height, informationColumnHeight()));
    Ref<platform::BitmapImageRep> bitmap =
        canvasBitmap(static_cast<int>(wide + kPreviewInfoWidth), static_cast<int>(high));
    Ref<GraphicsContext> context = bitmap ? GraphicsContext::contextWithBitmapImageRep(bitmap) : nullptr;
    if (!context)
        return nullptr;
    context->setTarget(platform::DrawingTarget::offscreen);
    drawInformationColumn(*context, wide, high);
    const Rect imageRect{{0, 0}, {image.width, image.height}};
    // The frame goes down before the image, so an opaque image covers it, while a page with a
    // clear background lets it show.
    strokeFrame(*context, imageRect);
    drawPreviewImage(*context, imageRect);
    context->flushGraphics();
    return bitmap;
}
