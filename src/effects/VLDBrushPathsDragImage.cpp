/*
 * Draws a set of brush paths as a small translucent picture for dragging. The set's bounds are
 * fitted into an image whose long side is 90, and one transform carries the members' outlines
 * there. They are drawn into one bitmap, which is then laid into a second at reduced opacity, and
 * that second bitmap becomes the image's representation. Fading the finished picture once keeps
 * overlapping members from showing through each other.
 */
#include "effects/VLDBrushPaths.h"

#include "attributes/VLDGraphicStyle.h"

#include "platform/AffineTransform.h"
#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

constexpr double kDragImageLongSide = 90;
constexpr double kDragImageShortestSide = 10;
constexpr double kSmallestDraggedSide = 5;
constexpr double kDragImageOpacity = 0.55;

Ref<platform::BitmapImageRep> blankBitmap(platform::Size size) {
    return platform::BitmapImageRep::create(static_cast<int>(std::lround(size.width)),
                                            static_cast<int>(std::lround(size.height)), 8, 4, true, false,
                                            platform::kCalibratedRGBColorSpace);
}

} // namespace

Ref<platform::Image> brushPathsDragImage(const VLDBrushPaths* set) {
    if (!set || set->nBrushPaths() == 0)
        return nullptr;
    platform::Rect bounds = set->boundsBrushPaths();
    // A flat set has no width or no height, and the divisions below need both above zero.
    bounds.size.width = std::max(bounds.size.width, kSmallestDraggedSide);
    bounds.size.height = std::max(bounds.size.height, kSmallestDraggedSide);
    const double w = bounds.size.width, h = bounds.size.height;
    platform::Size size = w > h ? platform::Size{kDragImageLongSide, kDragImageLongSide * h / w}
                                : platform::Size{kDragImageLongSide * w / h, kDragImageLongSide};
    // A 200 by 4 set counts as 200 by 5, which gives 90 by 2.25 and is raised to 90 by 10. The
    // scale below is the smaller ratio, 0.45, so the added height stays empty and the set is not
    // stretched.
    size.width = std::max(size.width, kDragImageShortestSide);
    size.height = std::max(size.height, kDragImageShortestSide);
    const Ref<platform::Image> image = platform::make<platform::Image>(size);
    const Ref<platform::BitmapImageRep> work = blankBitmap(size);
    const Ref<platform::BitmapImageRep> result = blankBitmap(size);
    const Ref<platform::GraphicsContext> workContext =
        work ? platform::GraphicsContext::contextWithBitmapImageRep(work) : nullptr;
    const Ref<platform::GraphicsContext> resultContext =
        result ? platform::GraphicsContext::contextWithBitmapImageRep(result) : nullptr;
    // The caller still gets an image of the right size, but with no representation in it.
    if (!workContext || !resultContext)
        return image;
    // The set's centre on the image's, scaled to fit; our images grow downward as drawings do, so the
    // members keep their arrangement without a flip.
    const double s = std::min(size.width / w, size.height / h);
    // Order matters: centre to the origin, then scale, then out to the image's centre.
    platform::AffineTransform fit =
        platform::AffineTransform::translation(-(bounds.origin.x + w / 2), -(bounds.origin.y + h / 2));
    fit.appendTransform(platform::AffineTransform::scaling(s, s));
    fit.appendTransform(platform::AffineTransform::translation(size.width / 2, size.height / 2));
    for (const Ref<const VLDBrushPath>& member : set->brushPaths()) {
        if (!member->pathBrushPath() || member->pathBrushPath()->elementCount() < 2)
            continue;
        // The outline belongs to the shared set, so a copy is transformed.
        const Ref<platform::BezierPath> outline = member->pathBrushPath()->copy();
        outline->transformUsing(fit);
        drawBrushPath(*workContext, *outline, kBrushStyleFromBrush, member->gStyleBrushPath().get(),
                      VLDGraphicStyle::sharedDefaultDefault().get());
    }
    workContext->flushGraphics();
    resultContext->drawBitmapImageRep(*work, platform::makeRect(0, 0, size.width, size.height),
                                      kDragImageOpacity);
    resultContext->flushGraphics();
    image->addRepresentation(result);
    return image;
}
