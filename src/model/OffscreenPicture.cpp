#include "model/OffscreenPicture.h"

#include "platform/AffineTransform.h"
#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <cmath>

using platform::Ref;

Ref<platform::Image> offscreenPicture(const platform::Rect& area, platform::Size size,
                                      const std::function<void(platform::GraphicsContext&)>& draw) {
    const int wide = static_cast<int>(std::ceil(size.width));
    const int high = static_cast<int>(std::ceil(size.height));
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
        context->clipToRect({{0, 0}, size});
        context->concatenate(platform::AffineTransform::translation(-area.origin.x, -area.origin.y));
        draw(*context);
        context->flushGraphics();
    }
    const Ref<platform::Image> image = platform::make<platform::Image>(size);
    image->addRepresentation(bitmap);
    return image;
}
