#include "foundation/PathFill.h"

#include "attributes/VLDImageExt.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <cmath>
#include <optional>
#include <string_view>

using platform::BitmapImageRep;
using platform::Color;
using platform::Rect;
using platform::Ref;

namespace {

void plainFill(platform::GraphicsContext& context, const platform::BezierPath* path, const Color& color) {
    if (path)
        context.fillPath(*path, color);
}

// The space a pattern's bitmap is drawn in; nothing for spaces that cannot be tiled.
std::optional<std::string_view> tilingSpace(const BitmapImageRep& bitmap) {
    const std::string& name = bitmap.colorSpaceName();
    if (name == platform::kDeviceRGBColorSpace || name == platform::kCalibratedRGBColorSpace ||
        name == platform::kDeviceCMYKColorSpace || name == platform::kCalibratedWhiteColorSpace)
        return std::string_view(name);
    return std::nullopt;
}

void patternFill(platform::GraphicsContext& context, const platform::BezierPath* path, const Color& color) {
    const Ref<platform::Image>& image = color.patternImage();
    if (!image || !path)
        return;
    const Rect bounds = path->controlPointBounds();
    const Ref<BitmapImageRep> bitmap = bitmapImageRep(*image);
    const std::optional<std::string_view> space = bitmap ? tilingSpace(*bitmap) : std::nullopt;
    if (!space) {
        plainFill(context, path, *Color::lightGray());
        return;
    }
    // Only the part of the bounds that can show is covered, starting on a whole tile from the bounds'
    // corner, so a huge path does not ask for a huge image.
    const Rect visible = platform::intersectionRect(bounds, context.clipBoundingBox());
    if (platform::isEmptyRect(visible))
        return;
    const double tileWide = bitmap->pixelsWide(), tileHigh = bitmap->pixelsHigh();
    const double x0 =
        bounds.origin.x + std::floor((visible.origin.x - bounds.origin.x) / tileWide) * tileWide;
    const double y0 =
        bounds.origin.y + std::floor((visible.origin.y - bounds.origin.y) / tileHigh) * tileHigh;
    const Ref<BitmapImageRep> tiled = tiledCGImageFromBitmapRep(
        *bitmap, *space, bitmap->hasAlpha(), platform::maxX(visible) - x0, platform::maxY(visible) - y0);
    if (!tiled) {
        plainFill(context, path, *Color::lightGray());
        return;
    }
    context.saveGraphicsState();
    context.clipToPath(*path, path->windingRule());
    context.setImageInterpolation(platform::ImageInterpolation::high);
    context.setShouldAntialias(true);
    context.drawBitmapImageRep(*tiled, platform::makeRect(x0, y0, tiled->pixelsWide(), tiled->pixelsHigh()));
    context.restoreGraphicsState();
}

} // namespace

void fillPathWithColor(platform::GraphicsContext& context, const platform::BezierPath* path,
                       const Color& color) {
    if (color.colorSpaceName() == platform::kNamedColorSpace) {
        Ref<const Color> converted;
        for (const std::string_view space :
             {platform::kCalibratedRGBColorSpace, platform::kDeviceRGBColorSpace,
              platform::kPatternColorSpace, platform::kCalibratedWhiteColorSpace}) {
            converted = color.colorUsingColorSpaceName(space);
            if (converted)
                break;
        }
        if (!converted || converted->colorSpaceName() == platform::kNamedColorSpace) {
            plainFill(context, path, color);
            return;
        }
        fillPathWithColor(context, path, *converted);
        return;
    }
    if (color.colorSpaceName() == platform::kPatternColorSpace) {
        patternFill(context, path, color);
        return;
    }
    plainFill(context, path, color);
}
