// How library elements draw: their icon fitted into a rectangle, the plate of elements that only hand
// attributes over, and the buttons of tool elements.
#include "library/VLDLibElement.h"

#include "attributes/VLDTransMorphMethod.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDColorModification.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDRadiusRectangle.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <cmath>

using platform::Rect;
using platform::Ref;

namespace {

// A bounds side this short or shorter is taken as no extent: the icon is not scaled along it.
constexpr double kIconFitMinimumSide = 0.1;
// Scales within this of 1 and moves of no more than half a point are left undone, so an icon drawn
// again into the same rectangle is not touched.
constexpr double kIconFitScaleTolerance = 0.01;
constexpr double kIconFitMoveTolerance = 0.5;
// The smallest picture worth making.
constexpr double kSmallestPictureSide = 2;
// The plate: inset from the picture's edge, corners as a share of the width, outline and dashes.
constexpr double kPlateInset = 1.5;
constexpr double kPlateCornerShare = 0.15;
constexpr double kPlateLineWidth = 1.5;
constexpr double kPlateDashOn = 5;
constexpr double kPlateDashOff = 4;
constexpr double kPlateIconInset = 3.5;
// The room a tool's picture has on its button, and what is added to reach the button's edge.
constexpr double kButtonImageSlack = 4;
constexpr double kButtonGrowth = 2;

const platform::Color& plateFillColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(224.0 / 255, 230.0 / 255, 177.0 / 255);
    return *color;
}

// 0.65 times the fill.
const platform::Color& plateOutlineColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(0.65 * 224 / 255, 0.65 * 230 / 255, 0.65 * 177 / 255);
    return *color;
}

const platform::Color& rgb255(int r, int g, int b, Ref<const platform::Color>* kept) {
    if (!*kept)
        *kept = platform::Color::calibratedRGB(r / 255.0, g / 255.0, b / 255.0);
    return **kept;
}

Rect insetRect(const Rect& rect, double by) {
    return platform::makeRect(rect.origin.x + by, rect.origin.y + by, rect.size.width - 2 * by,
                              rect.size.height - 2 * by);
}

// A picture of rect's size, one pixel a point, drawn top down by draw with rect's origin at its corner.
Ref<platform::Image> pictureOfRect(const Rect& rect,
                                   const std::function<void(platform::GraphicsContext&)>& draw) {
    const int wide = static_cast<int>(std::ceil(rect.size.width));
    const int high = static_cast<int>(std::ceil(rect.size.height));
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(wide, high, 8, 4, true, false, "NSDeviceRGBColorSpace");
    if (!bitmap)
        return nullptr;
    if (const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(bitmap)) {
        platform::AffineTransform toCorner;
        toCorner.translateBy(-rect.origin.x, -rect.origin.y);
        context->concatenate(toCorner);
        draw(*context);
        context->flushGraphics();
    }
    const Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(bitmap);
    image->setSize(rect.size);
    return image;
}

} // namespace

void VLDLibElement::drawIconInRect(platform::GraphicsContext& context, const Rect& rect) const {
    if (!icon) {
        drawInRect(context, rect);
        return;
    }
    Rect bounds = icon->visibleBounds();
    const double sx = bounds.size.width > kIconFitMinimumSide ? rect.size.width / bounds.size.width : 1;
    const double sy = bounds.size.height > kIconFitMinimumSide ? rect.size.height / bounds.size.height : 1;
    const double s = std::min(sx, sy);
    if (std::fabs(s - 1) > kIconFitScaleTolerance) {
        VLDTransMorphMethod method;
        method.setScaleMorphMethod(true);
        method.setUniformMorphMethod(true);
        method.setScaleLineWidthMorphMethod(true);
        method.setScaleDashesMorphMethod(true);
        method.setScaleArrowsMorphMethod(true);
        method.setScaleAnnotationMorphMethod(true);
        method.setScaleTextMorphMethod(true);
        method.setScaleFactorMorphMethod({s, s});
        VLDAffineTrans scaling;
        scaling.affineTransform().scaleBy(s);
        scaling.setPureScaling(true);
        icon->transformGraphic(scaling);
        icon->applyMorphMethod(method);
        icon->didChange();
    }
    bounds = icon->visibleBounds();
    const double dx = rect.origin.x + rect.size.width / 2 - (bounds.origin.x + bounds.size.width / 2);
    const double dy = rect.origin.y + rect.size.height / 2 - (bounds.origin.y + bounds.size.height / 2);
    if (std::hypot(dx, dy) > kIconFitMoveTolerance) {
        VLDAffineTrans moving;
        moving.affineTransform().translateBy(dx, dy);
        moving.setPureTranslation(true);
        icon->transformGraphic(moving);
        icon->didChange();
    }
    icon->drawWithRect(context, rect, VLDColorModification::noColorMod());
}

Ref<platform::Image> VLDLibElement::graphicIconImageWithRect(const Rect& rect) const {
    if (rect.size.width <= kSmallestPictureSide || rect.size.height <= kSmallestPictureSide)
        return nullptr;
    return pictureOfRect(rect, [&](platform::GraphicsContext& context) { drawIconInRect(context, rect); });
}

void VLDLibElement::drawTransferIconInRect(platform::GraphicsContext& context, const Rect& rect) const {
    const double radius = kPlateCornerShare * rect.size.width;
    loadRoundedRectPath(*button, insetRect(rect, kPlateInset), radius, radius, radius, radius);
    context.fillPath(*button, plateFillColor());
    button->setLineWidth(kPlateLineWidth);
    button->setLineDash({kPlateDashOn, kPlateDashOff}, 0);
    context.strokePath(*button, plateOutlineColor());
    // The width stays for the tool buttons drawn later; the dashes do not.
    button->setLineDash({}, 0);
    drawIconInRect(context, insetRect(rect, kPlateIconInset));
}

Ref<platform::Image> VLDLibElement::transferIconImageWithRect(const Rect& rect) const {
    return pictureOfRect(rect,
                         [&](platform::GraphicsContext& context) { drawTransferIconInRect(context, rect); });
}

Ref<platform::Image> VLDLibElement::iconImageWithRect(const Rect& rect) const {
    return propertiesOnlyTransfer() ? transferIconImageWithRect(rect) : graphicIconImageWithRect(rect);
}

void VLDLibElement::drawToolButtonInRect(platform::GraphicsContext& context, const Rect& rect,
                                         const platform::Color& fill, const platform::Color& outline) const {
    const Ref<platform::Image> image = icon && icon->isImage() ? icon->graphicImage() : nullptr;
    if (!image) {
        // Without an icon, fitting one would come back here: a tool without a picture draws nothing.
        if (icon)
            drawIconInRect(context, rect);
        return;
    }
    const platform::Size size = image->size();
    if (size.width < rect.size.width + kButtonImageSlack &&
        size.height < rect.size.height + kButtonImageSlack) {
        const Rect centred =
            platform::makeRect(rect.origin.x + (rect.size.width - size.width) / 2,
                               rect.origin.y + (rect.size.height - size.height) / 2, size.width, size.height);
        const double radius = kPlateCornerShare * size.width;
        loadRoundedRectPath(*button, insetRect(centred, -kButtonGrowth), radius, radius, radius, radius);
        context.fillPath(*button, fill);
        context.strokePath(*button, outline);
        drawIconInRect(context, insetRect(centred, kButtonGrowth));
        return;
    }
    const double radius = kPlateCornerShare * rect.size.width;
    loadRoundedRectPath(*button, rect, radius, radius, radius, radius);
    context.fillPath(*button, fill);
    context.strokePath(*button, outline);
    drawIconInRect(context, rect);
}

void VLDLibCreateToolElement::drawInRect(platform::GraphicsContext& context, const Rect& rect) const {
    static Ref<const platform::Color> fill;
    static Ref<const platform::Color> outline;
    drawToolButtonInRect(context, rect, rgb255(224, 205, 200, &fill), rgb255(224, 89, 51, &outline));
}

void VLDLibArrangeToolElement::drawInRect(platform::GraphicsContext& context, const Rect& rect) const {
    static Ref<const platform::Color> fill;
    static Ref<const platform::Color> outline;
    drawToolButtonInRect(context, rect, rgb255(205, 224, 200, &fill), rgb255(89, 224, 51, &outline));
}
