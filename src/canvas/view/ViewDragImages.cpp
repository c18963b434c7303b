#include "canvas/view/ViewDragImages.h"

#include "canvas/VLDDocumentView.h"

#include "attributes/VLDShadow.h"
#include "canvas/CanvasApplication.h"
#include "document/VLDDocument.h"
#include "foundation/VLDColorModification.h"
#include "model/OffscreenPicture.h"
#include "model/VLDGraphic.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The picture reaches this share of the visible size beyond each side of it; beyond that it is cut.
constexpr double kDragImageReach = 0.35;
// The picture's rectangle is grown by this much beyond the graphics' bounds, and its clip and the
// outline stay this far inside.
constexpr double kDragImageInset = 2;
// Bounds thinner than this are widened; pictures thinner than kDragImageSliver show an outline.
constexpr double kDragImageThinnest = 2;
constexpr double kDragImageSliver = 2.5;
// Added to the picture's size so the last row and column of pixels are not lost.
constexpr double kAdjustToPixel = 1.5;
// Settings other than the full image composite at this opacity.
constexpr double kFaintOpacity = 0.55;
// The outline's line width is the half handle width divided by this; dashes are 6 and 2.4 widths.
constexpr double kOutlineWidthDivisor = 2.5;
constexpr double kDashLength = 6;
constexpr double kDashGap = 2.4;
// The pixel density of the picture is the zoom, kept within these bounds.
constexpr double kLeastDensity = 0.01;
constexpr double kMostDensity = 8;

const platform::Color& moveImageShadeColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(90.0 / 255, 40.0 / 255, 240.0 / 255, 0.16);
    return *color;
}

const platform::Color& choppedArrowColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(220.0 / 255, 45.0 / 255, 20.0 / 255, 0.9);
    return *color;
}

bool drawsGraphics(std::int32_t setting) {
    return setting == kMoveImageFull || setting == kMoveImageFaint || setting == kMoveImageBoth ||
           setting == kMoveImageAllEffects;
}

bool drawsOutline(std::int32_t setting) {
    return setting >= kMoveImageDashed && setting <= kMoveImageAllEffects;
}

bool drawsShade(std::int32_t setting) {
    return setting == kMoveImageShadedDashed || setting == kMoveImageAllEffects;
}

// Five triangles pointing out of one side of rect. Along a vertical side the apexes lie at tenths 1, 3, 5,
// 7 and 9 of the height on apexX and the bases at baseX, a tenth of the height long; along a horizontal
// side likewise with x and y swapped.
void addChoppedArrows(platform::BezierPath& path, const Rect& rect, bool vertical, double apex, double base) {
    const double along = vertical ? rect.size.height : rect.size.width;
    const double start = vertical ? rect.origin.y : rect.origin.x;
    for (const double tenth : {1.0, 3.0, 5.0, 7.0, 9.0}) {
        const double at = start + along * tenth / 10;
        const double half = along / 20;
        if (vertical) {
            path.moveTo({apex, at});
            path.lineTo({base, at - half});
            path.lineTo({base, at + half});
        } else {
            path.moveTo({at, apex});
            path.lineTo({at - half, base});
            path.lineTo({at + half, base});
        }
        path.closePath();
    }
}

void fillChoppedArrows(platform::GraphicsContext& context, platform::BezierPath& path, double lineWidth) {
    path.setLineWidth(lineWidth);
    context.fillPath(path, choppedArrowColor());
}

} // namespace

void ViewDragImages::drawLeftChoppedArrowsWithRect(platform::GraphicsContext& context,
                                                   platform::BezierPath& path, const Rect& rect,
                                                   double lineWidth) {
    path.removeAllPoints();
    addChoppedArrows(path, rect, true, rect.origin.x, rect.origin.x + rect.size.width / 16);
    fillChoppedArrows(context, path, lineWidth);
}

void ViewDragImages::drawRightChoppedArrowsWithRect(platform::GraphicsContext& context,
                                                    platform::BezierPath& path, const Rect& rect,
                                                    double lineWidth) {
    path.removeAllPoints();
    addChoppedArrows(path, rect, true, platform::maxX(rect), platform::maxX(rect) - rect.size.width / 16);
    fillChoppedArrows(context, path, lineWidth);
}

void ViewDragImages::drawTopChoppedArrowsWithRect(platform::GraphicsContext& context,
                                                  platform::BezierPath& path, const Rect& rect,
                                                  double lineWidth) {
    path.removeAllPoints();
    addChoppedArrows(path, rect, false, rect.origin.y, rect.origin.y + rect.size.height / 16);
    fillChoppedArrows(context, path, lineWidth);
}

void ViewDragImages::drawBottomChoppedArrowsWithRect(platform::GraphicsContext& context,
                                                     platform::BezierPath& path, const Rect& rect,
                                                     double lineWidth) {
    path.removeAllPoints();
    addChoppedArrows(path, rect, false, platform::maxY(rect), platform::maxY(rect) - rect.size.height / 16);
    fillChoppedArrows(context, path, lineWidth);
}

void ViewDragImages::drawMoveImageEffectsWithRect(platform::GraphicsContext& context,
                                                  platform::BezierPath& path, const Rect& imageRect,
                                                  const Rect& fullRect, std::int32_t setting,
                                                  double clipInset) const {
    const double width = view_.halfHandleWidth() / kOutlineWidthDivisor;
    const double tolerance = 2 * width;

    Rect effect = imageRect;
    const double shrink = clipInset + width;
    if (imageRect.size.width > width && imageRect.size.height > width) {
        effect = platform::insetRect(imageRect, shrink, shrink);
    } else {
        if (effect.size.width > shrink) {
            effect.size.width -= shrink;
            effect.origin.x += shrink / 2;
        }
        if (effect.size.height > shrink) {
            effect.size.height -= shrink;
            effect.origin.y += shrink / 2;
        }
    }

    bool left = false, right = false, top = false, bottom = false;
    if (std::fabs(fullRect.size.width - imageRect.size.width) > tolerance) {
        right = std::fabs(platform::maxX(fullRect) - platform::maxX(imageRect)) > tolerance;
        left = std::fabs(fullRect.origin.x - imageRect.origin.x) > tolerance;
    }
    if (std::fabs(fullRect.size.height - imageRect.size.height) > tolerance) {
        bottom = std::fabs(platform::maxY(fullRect) - platform::maxY(imageRect)) > tolerance;
        top = std::fabs(fullRect.origin.y - imageRect.origin.y) > tolerance;
    }

    path.removeAllPoints();
    path.setLineWidth(width);
    path.setLineDash({kDashLength * width, kDashGap * width}, 0);
    if (drawsOutline(setting)) {
        const Point corners[] = {{effect.origin.x, effect.origin.y},
                                 {platform::maxX(effect), effect.origin.y},
                                 {platform::maxX(effect), platform::maxY(effect)},
                                 {effect.origin.x, platform::maxY(effect)}};
        if (!left && !right && !top && !bottom) {
            path.appendRect(effect);
        } else {
            // Top, right, bottom and left side in turn; a cut side is left open.
            const bool cut[] = {top, right, bottom, left};
            path.moveTo(corners[0]);
            for (int side = 0; side < 4; ++side) {
                if (cut[side])
                    path.moveTo(corners[(side + 1) % 4]);
                else
                    path.lineTo(corners[(side + 1) % 4]);
            }
        }
        context.strokePath(path, *platform::Color::calibratedWhite(0));
        path.setLineDash({kDashLength * width, kDashGap * width}, kDashLength * width);
        context.strokePath(path, *platform::Color::calibratedWhite(1));
        if (drawsShade(setting))
            context.fillPath(path, moveImageShadeColor());
    }
    if (left)
        drawLeftChoppedArrowsWithRect(context, path, effect, width);
    if (right)
        drawRightChoppedArrowsWithRect(context, path, effect, width);
    if (top)
        drawTopChoppedArrowsWithRect(context, path, effect, width);
    if (bottom)
        drawBottomChoppedArrowsWithRect(context, path, effect, width);
}

Ref<platform::Image> ViewDragImages::buildDragImageWithGraphics(const Graphics& graphics,
                                                                const Rect& visibleBounds, const Rect&,
                                                                Point* clippedOffset) {
    const CanvasApplication* application = canvasApplication();
    return buildDragImageWithSetting(graphics, visibleBounds,
                                     application ? application->moveImage() : kMoveImageFull, clippedOffset);
}

Ref<platform::Image> ViewDragImages::buildDragImageWithSetting(const Graphics& graphics,
                                                               const Rect& visibleBounds,
                                                               std::int32_t setting, Point* clippedOffset) {
    const Graphics drawn = view_.pasteboardPromises().expandToIncludeContainedText(graphics);

    Rect full = view_.centerScanRect(visibleBounds);
    if (full.size.height < kDragImageThinnest) {
        full.size.height = kDragImageThinnest;
        full.origin.y -= 1;
    }
    if (full.size.width < kDragImageThinnest) {
        full.size.width = kDragImageThinnest;
        full.origin.x -= 1;
    }
    // Graphics far beyond what shows are cut off, so a huge selection still gives a small picture.
    const Rect shown = view_.visibleRect();
    const Rect reach =
        platform::insetRect(shown, -kDragImageReach * shown.size.width, -kDragImageReach * shown.size.height);
    const Rect image =
        platform::insetRect(platform::intersectionRect(full, reach), -kDragImageInset, -kDragImageInset);
    if (image.size.width < kDragImageSliver || image.size.height < kDragImageSliver)
        setting = kMoveImageBoth;
    if (clippedOffset)
        *clippedOffset = {image.origin.x - full.origin.x, platform::maxY(image) - platform::maxY(full)};

    // The picture is in the view's units, its pixels as dense as the zoom shows them; its size is rounded
    // up to whole pixels so that they fall on the view's.
    const double zoom =
        view_.document_ && view_.document_->zoomPercent() > 0 ? view_.document_->zoomPercent() / 100 : 1;
    const double density = std::clamp(zoom, kLeastDensity, kMostDensity);
    const int wide =
        std::max(1, static_cast<int>(std::ceil(
                        (std::max(kDragImageSliver, image.size.width) + kAdjustToPixel) * density)));
    const int high =
        std::max(1, static_cast<int>(std::ceil(
                        (std::max(kDragImageSliver, image.size.height) + kAdjustToPixel) * density)));
    const platform::Size size{wide / density, high / density};
    return offscreenBitmapPicture(wide, high, size, density, [&](platform::GraphicsContext& context) {
        const Ref<platform::BezierPath> path = platform::BezierPath::pathWithRect(
            platform::makeRect(kDragImageInset, kDragImageInset, size.width - 2 * kDragImageInset,
                               size.height - 2 * kDragImageInset));
        context.clipToPath(*path);
        // The view shows the picture with its bottom left corner at the image rectangle's.
        context.concatenate(
            platform::AffineTransform::translation(-image.origin.x, size.height - platform::maxY(image)));
        const bool faint = setting != kMoveImageFull;
        if (faint)
            context.beginTransparencyLayer(kFaintOpacity);
        if (drawsGraphics(setting)) {
            for (const Ref<VLDGraphic>& graphic : drawn) {
                // A bitmap shadow is drawn as the plain default one, which costs less to move.
                const Ref<const VLDShadow> own = graphic->graphicShadow();
                const bool swap = graphic->shadowIsOn() && own && own->shadowMethod() == kShadowMethodBitmap;
                if (swap)
                    graphic->setGraphicShadow(VLDShadow::sharedDefaultDefault());
                graphic->drawWithRect(context, image, VLDColorModification::noColorMod(), true);
                if (swap)
                    graphic->setGraphicShadow(own);
            }
        }
        drawMoveImageEffectsWithRect(context, *path, image, full, setting, kDragImageInset);
        if (faint)
            context.endTransparencyLayer();
    });
}
