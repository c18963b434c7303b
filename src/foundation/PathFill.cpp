/*
 * Chooses how to paint a path from the colour's space. A named colour is first converted to a
 * colour of another space and handed back to the same function; a pattern colour goes to the
 * tiling code, and the rest are filled directly. Tiling falls back to a plain light gray fill.
 */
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

// A missing pattern image draws nothing at all; light gray is kept for an image that is there but
// cannot be tiled.
void patternFill(platform::GraphicsContext& context, const platform::BezierPath* path, const Color& color) {
    const Ref<platform::Image>& image = color.patternImage();
    if (!image || !path)
        return;
    const Ref<BitmapImageRep> bitmap = bitmapImageRep(*image);
    const std::optional<std::string_view> space = bitmap ? patternTilingSpace(*bitmap) : std::nullopt;
    // Dereferences bitmap and space, so it may run only once space is known to hold a value, which
    // the short circuit below ensures.
    const auto tiled = [&](double width, double height) {
        return tiledCGImageFromBitmapRep(*bitmap, *space, bitmap->hasAlpha(), width, height);
    };
    if (!space || !drawTiledBitmapInPath(context, *path, *bitmap, path->controlPointBounds().origin, tiled))
        plainFill(context, path, *Color::lightGray());
}

} // namespace

void fillPathWithColor(platform::GraphicsContext& context, const platform::BezierPath* path,
                       const Color& color) {
    if (color.colorSpaceName() == platform::kNamedColorSpace) {
        Ref<const Color> converted;
        // The order matters: the first space that yields a colour wins.
        for (const std::string_view space :
             {platform::kCalibratedRGBColorSpace, platform::kDeviceRGBColorSpace,
              platform::kPatternColorSpace, platform::kCalibratedWhiteColorSpace}) {
            converted = color.colorUsingColorSpaceName(space);
            if (converted)
                break;
        }
        // Rejecting a result that is still named keeps the call below from recursing more than
        // once.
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
