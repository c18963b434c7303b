/*
 * Paints pictures into bitmaps of four 8-bit samples per pixel and works out how much of a graphic
 * a cached picture covers. cachePictureArea and cachePictureSize give an area and size of the kind
 * offscreenPicture takes; that shifts the area's origin to the picture's and leaves bitmap,
 * context and image to offscreenBitmapPicture. When the bitmap or context cannot be made, null
 * comes back before draw is called.
 */
#include "model/OffscreenPicture.h"

#include "model/GraphicView.h"

#include "platform/AffineTransform.h"
#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

using platform::Rect;
using platform::Ref;

namespace {

// A cached picture reaches this fraction of the visible rect beyond each of its sides.
constexpr double kCacheScreenMargin = 0.35;
// A cached picture is at least this large along each side.
constexpr double kCacheMinimumSide = 2.5;

} // namespace

Rect cachePictureArea(const Rect& bounds, const GraphicView* view) {
    if (view == nullptr)
        return bounds;
    const Rect area = view->centerScanRect(bounds);
    const Rect screen = view->graphicVisibleRect();
    if (platform::isEmptyRect(screen))
        return area;
    // A negative inset grows the rect: a visible width of 1000 gains 350 on each side, 1700 in
    // all.
    return platform::intersectionRect(area,
                                      platform::insetRect(screen, -kCacheScreenMargin * screen.size.width,
                                                          -kCacheScreenMargin * screen.size.height));
}

platform::Size cachePictureSize(const Rect& area) {
    return {std::max(area.size.width, kCacheMinimumSide), std::max(area.size.height, kCacheMinimumSide)};
}

Ref<platform::Image> offscreenBitmapPicture(int wide, int high, platform::Size size, double density,
                                            const std::function<void(platform::GraphicsContext&)>& draw) {
    const Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        wide, high, 8, 4, true, false, platform::kCalibratedRGBColorSpace, 4 * wide);
    if (!bitmap)
        return nullptr;
    {
        const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        if (!context)
            return nullptr;
        context->setTarget(platform::DrawingTarget::offscreen);
        if (density != 1)
            context->concatenate(platform::AffineTransform::scaling(density, density));
        draw(*context);
        // Flushed while the context still exists; it goes out of scope before the image takes the
        // bitmap.
        context->flushGraphics();
    }
    const Ref<platform::Image> image = platform::make<platform::Image>(size);
    image->addRepresentation(bitmap);
    return image;
}

Ref<platform::Image> offscreenPicture(const platform::Rect& area, platform::Size size,
                                      const std::function<void(platform::GraphicsContext&)>& draw) {
    // Pixels are rounded up while the picture keeps its exact size: 10.2 points across give 11
    // pixels.
    return offscreenBitmapPicture(
        static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height)), size, 1,
        [&](platform::GraphicsContext& context) {
            // The clip comes before the shift, so it is measured in the picture's own coordinates;
            // after it, the clip would move with the area.
            context.clipToRect({{0, 0}, size});
            context.concatenate(platform::AffineTransform::translation(-area.origin.x, -area.origin.y));
            draw(context);
        });
}
