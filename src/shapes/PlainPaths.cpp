/*
 * Decides from a graphic's exact type and its switched-on features whether its own path and style
 * settle its bounds or drawing. The drawing test builds on the measuring test, while the test for
 * keeping bounds applies its own, partly stricter conditions.
 */
#include "shapes/PlainPaths.h"

#include "attributes/VLDGraphicStyle.h"
#include "shapes/PathAnnotation.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDPolygon.h"
#include "shapes/VLDRectangle.h"

#include "platform/Color.h"

#include <typeinfo>

namespace {

// These classes leave the path's measuring and drawing as VLDBezier does them.
bool isPlainPathClass(const VLDGraphic& graphic) {
    // typeid gives the dynamic type, so a subclass of VLDPolygon fails here, and callers may cast
    // to VLDBezier once this passes.
    const std::type_info& type = typeid(graphic);
    return type == typeid(VLDBezier) || type == typeid(VLDPath) || type == typeid(VLDLine) ||
           type == typeid(VLDPolygon);
}

// A colour that paints an image reads the image's pixels, which are made when first asked for.
bool paintsImage(const platform::Ref<const platform::Color>& color) {
    return color && color->colorSpaceName() == platform::kPatternColorSpace;
}

} // namespace

bool measuredFromOwnGeometry(const VLDGraphic& graphic) {
    if (!isPlainPathClass(graphic))
        return false;
    const auto& path = static_cast<const VLDBezier&>(graphic);
    return !(path.annotation() && path.annotation()->annotationInUse()) && !path.brushIsOn() &&
           !path.exactBoundsRequired();
}

bool drawnFromOwnGeometry(const VLDGraphic& graphic) {
    if (!measuredFromOwnGeometry(graphic))
        return false;
    const auto& path = static_cast<const VLDBezier&>(graphic);
    const platform::Ref<const VLDGraphicStyle> style = path.graphicStyle();
    // The null check on style comes before its colours are read.
    return !path.crossOver() && !path.gradientFillIsOn() && !path.patternIsOn() && !path.hatchIsOn() &&
           !path.markCenter() && !path.selected() && style && !paintsImage(style->lineColor()) &&
           !paintsImage(style->fillColor());
}

bool boundsKeptWhileUntouched(const VLDGraphic& graphic) {
    if (typeid(graphic) != typeid(VLDRectangle) && !isPlainPathClass(graphic))
        return false;
    const auto& path = static_cast<const VLDBezier&>(graphic);
    // An annotation rules the graphic out even when not in use, unlike in measuredFromOwnGeometry;
    // the centre mark counts only where the graphic accepts one.
    return !path.annotation() && !path.crossOver() && !path.brushIsOn() &&
           !(path.acceptsMarkCenter() && path.markCenter()) && !path.exactBoundsRequired();
}
