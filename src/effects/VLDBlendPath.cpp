/*
 * Keeps one step's path, colours and bounds together, so that painting can reject a step by a
 * rectangle test before it touches the path. Setting the path derives the bounds, moving shifts
 * both, and filling and stroking read them. The line width must therefore be set on the path
 * before it is handed over.
 */
#include "effects/VLDBlendPath.h"

#include "foundation/VLDColorPlists.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

using platform::Ref;

VLDBlendPath::VLDBlendPath() = default;

VLDBlendPath::~VLDBlendPath() = default;

Ref<VLDBlendPath> VLDBlendPath::copy() const {
    const Ref<VLDBlendPath> copied = platform::make<VLDBlendPath>();
    copied->path = path ? path->copy() : nullptr;
    copied->lineColor = lineColor ? colorFromPropertyList(colorToPropertyList(lineColor.get())) : nullptr;
    copied->fillColor = fillColor ? colorFromPropertyList(colorToPropertyList(fillColor.get())) : nullptr;
    copied->bounds = bounds;
    return copied;
}

void VLDBlendPath::setBlendPath(Ref<platform::BezierPath> value) {
    path = std::move(value);
    if (!path || path->isEmpty())
        return;
    // A stroke straddles its path, so a line width of 4 outsets the bounds by 2 on each side.
    const double half = path->lineWidth() / 2;
    bounds = platform::insetRect(path->bounds(), -half, -half);
}

void VLDBlendPath::movePathWithVector(platform::Point vector) {
    if (path)
        ::movePathWithVector(*path, vector);
    // Shifted even without a path, so bounds set directly move too.
    bounds.origin = bounds.origin + vector;
}

void VLDBlendPath::fillInRect(platform::GraphicsContext& context, const platform::Rect& rect) const {
    if (path && fillColor && platform::intersectsRect(bounds, rect))
        context.fillPath(*path, *fillColor);
}

void VLDBlendPath::strokeInRect(platform::GraphicsContext& context, const platform::Rect& rect) const {
    if (path && lineColor && platform::intersectsRect(bounds, rect))
        context.strokePath(*path, *lineColor);
}
