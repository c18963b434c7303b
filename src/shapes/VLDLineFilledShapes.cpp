#include "shapes/VLDLine.h"

#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/VLDRoundedRectangle.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A stroke whose ends differ by less than this across is level (or plumb) and becomes an upright shape.
constexpr double kLevelTolerance = 0.1;
// More dash pieces than this convert as one solid piece: a file's coordinates must not make one
// conversion make an unbounded number of graphics.
constexpr double kMostDashPieces = 10000;

Ref<VLDBezier> rectShape(const Rect& rect) {
    const Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
    shape->bezCreateWithRect(rect);
    return shape;
}

// rect with all four corners rounded by radius.
Ref<VLDBezier> roundedRectShape(const Rect& rect, double radius) {
    const Ref<VLDRoundedRectangle> shape = platform::make<VLDRoundedRectangle>();
    shape->setCornerRadius(radius);
    shape->bezCreateWithRect(rect);
    return shape;
}

// The rounded outline of rect as a plain path graphic, to be turned with a stroke.
Ref<VLDBezier> roundedOutlineShape(const Rect& rect, double radius) {
    const Ref<VLDBezier> shape = platform::make<VLDBezier>();
    const Ref<BezierPath> outline = BezierPath::path();
    loadRoundedRectPath(*outline, rect, radius, radius, radius, radius);
    shape->setBezPath(outline);
    return shape;
}

// A rounded outline drawn about the origin, turned by angle and moved to center.
Ref<VLDBezier> placedShape(Ref<VLDBezier> shape, Point center, double angle) {
    platform::AffineTransform placement = platform::AffineTransform::translation(center.x, center.y);
    placement.rotateByRadians(angle);
    const Ref<BezierPath> outline = shape->bezPath()->copy();
    outline->transformUsing(placement);
    shape->setBezPath(outline);
    return shape;
}

// A rectangle width long and height across, centred on center and turned by angle.
Ref<VLDBezier> rotatedRectShape(Point center, double width, double height, double angle) {
    const Ref<VLDRotatedRect> shape = platform::make<VLDRotatedRect>();
    shape->setCenterRotatedRect(center);
    shape->setWidthRotatedRect(width);
    shape->setHeightRotatedRect(height);
    shape->setAngleRotatedRect(angle);
    shape->bezCreate();
    return shape;
}

// The shape of one straight stroke piece before it gets its fill.
Ref<VLDBezier> segmentStrokeOutline(unsigned cap, Point a, Point b, double width) {
    const double hw = width / 2;
    if (std::fabs(a.y - b.y) < kLevelTolerance) {
        const Point left = b.x > a.x ? a : b;
        const double length = std::fabs(b.x - a.x);
        if (cap == kLineCapRound)
            return roundedRectShape({{left.x - hw, left.y - hw}, {length + width, width}}, hw);
        if (cap == kLineCapButt)
            return rectShape({{left.x, left.y - hw}, {length, width}});
        return rectShape({{left.x - hw, left.y - hw}, {length + width, width}});
    }
    if (std::fabs(a.x - b.x) < kLevelTolerance) {
        const Point top = b.y > a.y ? a : b;
        const double length = std::fabs(b.y - a.y);
        if (cap == kLineCapRound)
            return roundedRectShape({{top.x - hw, top.y - hw}, {width, length + width}}, hw);
        if (cap == kLineCapButt)
            return rectShape({{top.x - hw, top.y}, {width, length}});
        return rectShape({{top.x - hw, top.y - hw}, {width, length + width}});
    }
    const double d = distanceBetweenPoints(a, b);
    const Point center = (a + b) * 0.5;
    const double angle = angleFromPointToPoint(a, b);
    if (cap == kLineCapRound)
        return placedShape(roundedOutlineShape({{-(d + width) / 2, -hw}, {d + width, width}}, hw), center,
                           angle);
    if (cap == kLineCapButt)
        return rotatedRectShape(center, d, width, angle);
    return rotatedRectShape(center, d + width, width, angle);
}

} // namespace

void appendSegmentStrokeShape(unsigned cap, const Ref<const platform::Color>& color,
                              std::vector<Ref<VLDGraphic>>* shapes, Point a, Point b, double width) {
    if (!shapes)
        return;
    const Ref<VLDBezier> shape = segmentStrokeOutline(cap, a, b, width);
    shape->loadNullProperties();
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*shape->graphicStyle());
    style->setDrawsFill(true);
    style->setDrawsLine(false);
    style->setFillColor(color);
    shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    shape->invalidateBounds();
    shapes->push_back(shape);
}

void VLDLine::convertToFilledShapes(std::vector<Ref<VLDGraphic>>* shapes) {
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    Point p0, p1;
    if (!shapes || !style->drawsLine() || !lineEnds(&p0, &p1) || (arrow() && arrow()->arrowIsOn()))
        return;
    const unsigned cap = style->lineCapStyle();
    const double width = style->lineWidth();
    const Ref<const platform::Color>& color = style->lineColor();
    const Ref<const VLDDashPattern>& dash = dashPattern();
    const double total = dash ? dash->totalDashLength() : 0;
    const std::vector<double> lengths = dash ? dash->patternDash() : std::vector<double>{};
    // Only a pattern of whole (on, off) pairs with a positive total can be walked; any other dashing
    // pattern converts as a solid line, so that the walk always ends.
    const double length = distanceBetweenPoints(p0, p1);
    const double phase = dash ? dash->phaseDash() * total : 0;
    const bool walkable = dash && dash->dash() && !lengths.empty() && lengths.size() % 2 == 0 && total > 0 &&
                          std::isfinite(total) && std::isfinite(phase) &&
                          length / total * static_cast<double>(lengths.size() / 2) <= kMostDashPieces;
    if (!walkable) {
        appendSegmentStrokeShape(cap, color, shapes, p0, p1, width);
        return;
    }
    const Point u = Point{std::cos(angleFromPointToPoint(p0, p1)), std::sin(angleFromPointToPoint(p0, p1))};
    const auto along = [&](double t) { return p0 + u * t; };
    double s = -phase;
    // Whole patterns that end before the start make no pieces.
    if (s < -total)
        s += std::floor(-s / total) * total;
    while (s <= length) {
        for (std::size_t i = 0; i + 1 < lengths.size() && s <= length; i += 2) {
            const double e = s + lengths[i];
            if (e > 0) {
                const Point from = s < 0 ? p0 : along(s);
                const Point to = e > length ? p1 : along(e);
                appendSegmentStrokeShape(cap, color, shapes, from, to, width);
            }
            s = e + lengths[i + 1];
        }
    }
}
