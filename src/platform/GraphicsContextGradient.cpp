// The gradient drawer of the graphics context: Cairo linear and radial patterns filled into a path.

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GradientPaint.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextInternal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Replays the elements of path into cr, starting from an empty path so that nothing left over
// there is filled too. fillWithPattern calls this inside its draw callback, because a path built
// on one Cairo context does not exist on the other.
void addGradientPath(cairo_t* cr, const BezierPath& path) {
    cairo_new_path(cr);
    for (int i = 0; i < path.elementCount(); ++i) {
        // A curve fills in all three points, two controls and then the end; a move or a line uses
        // p[0], and a close uses none.
        Point p[3];
        switch (path.elementAt(i, p)) {
        case PathElement::moveTo:
            cairo_move_to(cr, p[0].x, p[0].y);
            break;
        case PathElement::lineTo:
            cairo_line_to(cr, p[0].x, p[0].y);
            break;
        case PathElement::curveTo:
            cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            break;
        case PathElement::closePath:
            cairo_close_path(cr);
            break;
        }
    }
    // The fill rule belongs to the Cairo context and not to its path, so it has to be set again on
    // whichever context is being drawn to.
    cairo_set_fill_rule(cr, path.windingRule() == WindingRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                       : CAIRO_FILL_RULE_WINDING);
}

// Equal counts let addStops use one index for both lists. With no stops the callers draw nothing
// at all.
bool usableStops(const std::vector<Ref<const Color>>& colors, const std::vector<double>& locations) {
    return !colors.empty() && colors.size() == locations.size();
}

// Adds the stops; notes on context whether any of them is translucent.
void addStops(GraphicsContext& context, cairo_pattern_t* pattern, const std::vector<Ref<const Color>>& colors,
              const std::vector<double>& locations) {
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // A null colour keeps these values and becomes an opaque black stop, so the remaining
        // colours stay paired with their locations.
        double rgba[4] = {0, 0, 0, 1};
        if (colors[i])
            colors[i]->getRGBA(rgba);
        if (rgba[3] < 1)
            noteTranslucentDrawing(context);
        // Locations outside the gradient move to its nearest end: -0.2 becomes 0 and 1.3 becomes
        // 1.
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(locations[i], 0.0, 1.0), rgba[0], rgba[1],
                                          rgba[2], rgba[3]);
    }
}

// Takes over the caller's reference to pattern, which must not be used after this call.
void fillWithPattern(GraphicsContext& context, const BezierPath& path, cairo_pattern_t* pattern) {
    // With a shadow the callback runs twice, so the pattern is shared by both runs and released
    // after them, not inside.
    drawWithContextEffects(context, [&](cairo_t* cr) {
        addGradientPath(cr, path);
        cairo_set_source(cr, pattern);
        cairo_fill(cr);
    });
    cairo_pattern_destroy(pattern);
}

// Padding is also the answer for a value outside the enumeration, since it falls through to the
// last return.
cairo_extend_t cairoExtend(GradientSpread spread) {
    switch (spread) {
    case GradientSpread::reflect:
        return CAIRO_EXTEND_REFLECT;
    case GradientSpread::repeat:
        return CAIRO_EXTEND_REPEAT;
    case GradientSpread::pad:
        break;
    }
    return CAIRO_EXTEND_PAD;
}

// The pattern of paint, or null when its placement cannot be inverted (a gradient squeezed flat).
cairo_pattern_t* createPattern(const GradientPaint& paint) {
    // A Cairo pattern matrix leads from user space to pattern space, the reverse of the paint's
    // placement. With a placement that scales by 2, the inverse scales by 0.5, so the user point x
    // = 100 takes the colour at gradient x = 50.
    AffineTransform toGradient = paint.transform;
    if (!toGradient.invert())
        return nullptr;
    // In the radial case location 0 lies on the focus circle and location 1 on the centre circle.
    // Negative radii count as 0.
    cairo_pattern_t* pattern =
        paint.kind == GradientPaint::Kind::linear
            ? cairo_pattern_create_linear(paint.start.x, paint.start.y, paint.end.x, paint.end.y)
            : cairo_pattern_create_radial(paint.focus.x, paint.focus.y, std::max(paint.focusRadius, 0.0),
                                          paint.center.x, paint.center.y, std::max(paint.radius, 0.0));
    const AffineTransformStruct& m = toGradient.transformStruct();
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m.m11, m.m12, m.m21, m.m22, m.tX, m.tY);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_extend(pattern, cairoExtend(paint.spread));
    return pattern;
}

} // namespace

// The stops and the path are checked before the pattern exists, so the early returns have nothing
// to release.
void GraphicsContext::fillPathWithGradient(const BezierPath& path, const GradientPaint& paint) {
    if (!usableStops(paint.colors, paint.locations) || path.isEmpty())
        return;
    cairo_pattern_t* pattern = createPattern(paint);
    if (!pattern)
        return;
    addStops(*this, pattern, paint.colors, paint.locations);
    fillWithPattern(*this, path, pattern);
}

void GraphicsContext::drawLinearGradient(const BezierPath& path, const std::vector<Ref<const Color>>& colors,
                                         const std::vector<double>& locations, double angleDegrees) {
    if (!usableStops(colors, locations) || path.isEmpty())
        return;
    // For bounds 100 by 50 at the origin and angle 0, half is 50 and the line runs from (0, 25) to
    // (100, 25). At 45 degrees half is about 53, and the line runs from (12.5, -12.5) to (87.5,
    // 62.5).
    const Rect bounds = path.bounds();
    const double a = angleDegrees * std::numbers::pi / 180;
    const double dx = std::cos(a);
    const double dy = std::sin(a);
    // Half the bounds' extent along the direction, so that 0 and 1 touch opposite sides.
    const double half = (std::fabs(bounds.size.width * dx) + std::fabs(bounds.size.height * dy)) / 2;
    const double cx = bounds.origin.x + bounds.size.width / 2;
    const double cy = bounds.origin.y + bounds.size.height / 2;
    cairo_pattern_t* pattern =
        cairo_pattern_create_linear(cx - half * dx, cy - half * dy, cx + half * dx, cy + half * dy);
    addStops(*this, pattern, colors, locations);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    fillWithPattern(*this, path, pattern);
}

void GraphicsContext::drawRadialGradient(const BezierPath& path, const std::vector<Ref<const Color>>& colors,
                                         const std::vector<double>& locations, Point relativeCenter,
                                         Point focus) {
    if (!usableStops(colors, locations) || path.isEmpty())
        return;
    const Rect bounds = path.bounds();
    // relativeCenter counts from the middle in half extents: for bounds from 0 to 100, -1 gives 0,
    // 0 gives 50 and 0.5 gives 75.
    const double cx = bounds.origin.x + bounds.size.width / 2 * (1 + relativeCenter.x);
    const double cy = bounds.origin.y + bounds.size.height / 2 * (1 + relativeCenter.y);
    // The distance to the farthest corner, so that the last stop is reached there: bounds of 60 by
    // 80 with a centred gradient give 50.
    double radius = 0;
    for (Point corner : {bounds.origin, Point{bounds.origin.x + bounds.size.width, bounds.origin.y},
                         Point{bounds.origin.x, bounds.origin.y + bounds.size.height},
                         Point{bounds.origin.x + bounds.size.width, bounds.origin.y + bounds.size.height}})
        radius = std::max(radius, std::hypot(corner.x - cx, corner.y - cy));
    // Bounds without any extent would give 0 and make both circles the same point.
    radius = std::max(radius, 1e-9);
    // focus is measured in radii: with a radius of 50, a focus x of 0.5 starts the gradient 25 to
    // the right of the centre.
    cairo_pattern_t* pattern =
        cairo_pattern_create_radial(cx + focus.x * radius, cy + focus.y * radius, 0, cx, cy, radius);
    addStops(*this, pattern, colors, locations);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    fillWithPattern(*this, path, pattern);
}

} // namespace platform
