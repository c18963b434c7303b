// The rotated oval: the ellipse construction placed by the rotated rectangle's centre and angle.

#include "shapes/VLDRotatedOval.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDBezExtensions.h"
#include "platform/BezierPath.h"
#include "shapes/EllipsePath.h"
#include "shapes/PathClassNames.h"
#include "shapes/VLDOval.h"

#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The ellipse's vertices at the ends of its long axis and at one end of its short axis.
constexpr std::int64_t kLongAxisStart = 0;
constexpr std::int64_t kShortAxisEnd = 10;
constexpr std::int64_t kLongAxisEnd = 20;

} // namespace

Ref<VLDGraphic> VLDRotatedOval::makeGraphicOfSameClass() const {
    return platform::make<VLDRotatedOval>();
}

std::string VLDRotatedOval::typeNameForMenu() {
    return localizedAppString("Rotated Oval");
}

// Built about the origin at angle 0 from the width and height alone; the centre and the angle have
// no part in it.
Ref<BezierPath> VLDRotatedOval::masterRotatedRectPath() const {
    const Ref<BezierPath> ellipse = BezierPath::path();
    buildEllipsePath(*ellipse, reversedPath(), widthRotatedRect(), heightRotatedRect(), {0, 0}, 0);
    return ellipse;
}

// Knobs and bounds

Rect VLDRotatedOval::generateSelectedBounds() const {
    // The corners of the rectangle lie outside the ellipse, so the visible bounds alone would miss
    // the knobs. The negative inset widens the handle path's bounds by k on each side: with k = 3,
    // a width of 100 becomes 106.
    const double k = graphicHalfHandleWidth();
    const Rect handles = platform::insetRect(handlePath()->bounds(), -k, -k);
    const Rect selected = adjustBoundsRect(platform::unionRect(visibleBounds(), handles));
    cacheSelectedBounds(selected);
    return selected;
}

Point VLDRotatedOval::snappingPointAtIndex(std::size_t index) const {
    const Point c = centerRotatedRect();
    const double a = angleRotatedRect(), w = widthRotatedRect(), h = heightRotatedRect();
    // Two unit vectors at right angles, along the width and along the height. With centre (0, 0),
    // angle 0, width 100 and height 40, indexes 1 to 4 give (50, 0), (-50, 0), (0, -20) and (0,
    // 20). Index 0 and anything past 4 give the centre.
    const Point along{std::cos(a), std::sin(a)}, across{std::sin(a), -std::cos(a)};
    switch (index) {
    case 1:
        return c + along * (w / 2);
    case 2:
        return c - along * (w / 2);
    case 3:
        return c + across * (h / 2);
    case 4:
        return c - across * (h / 2);
    default:
        return c;
    }
}

// Reports

std::vector<VLDPathReportValue> VLDRotatedOval::dimensionReportAtResolution(std::int32_t code,
                                                                            std::int64_t index,
                                                                            std::int32_t resolution) const {
    // These two go straight to VLDPolygon, past the rotated rectangle's own report: for 100 by 40
    // the rectangle's area is 4000, the ellipse's about 3142.
    if (code == kReportArea || code == kReportPerimeter)
        return VLDPolygon::dimensionReportAtResolution(code, index, resolution);
    return VLDRotatedRect::dimensionReportAtResolution(code, index, resolution);
}

// Conversions

bool VLDRotatedOval::acceptsConvertToClass(std::string_view target) const {
    if (target == kClassName)
        return false;
    // The rotated rectangle is named here because convertToClass handles that target itself; the
    // two methods must agree on it.
    return VLDRotatedRect::acceptsConvertToClass(target) || target == VLDRotatedRect::kClassName;
}

std::vector<Ref<VLDGraphic>> VLDRotatedOval::convertToClass(std::string_view target) const {
    if (target == VLDRotatedRect::kClassName) {
        const Ref<VLDRotatedRect> rect = platform::make<VLDRotatedRect>();
        rect->vldinitWithVLDBez(*this);
        // All four parameters are set before bezCreate, so that the outline is built from this
        // oval's values.
        rect->setCenterRotatedRect(centerRotatedRect());
        rect->setAngleRotatedRect(angleRotatedRect());
        rect->setWidthRotatedRect(widthRotatedRect());
        rect->setHeightRotatedRect(heightRotatedRect());
        rect->bezCreate();
        rect->setGraphicDocument(graphicDocument());
        return {rect};
    }
    return VLDRotatedRect::convertToClass(target);
}

// The centre and angle stay, so delta is shared between opposite sides: for a 100 by 40 oval and a
// line of 4, a delta of 4 gives 104 by 44, each axis end moving out by 2, and -4 gives 96 by 36.
// bezCreate is left to the caller, to be run before the outline is used.
Ref<VLDRotatedOval> VLDRotatedOval::resizedCopy(double delta) const {
    const Ref<VLDRotatedOval> copied = platform::refCast<VLDRotatedOval>(copy());
    copied->setWidthRotatedRect(widthRotatedRect() + delta);
    copied->setHeightRotatedRect(heightRotatedRect() + delta);
    copied->setGraphicDocument(graphicDocument());
    return copied;
}

// The stroke straddles the outline, half a line to each side, so its edges are taken from one copy
// a line larger and one a line smaller. Results are appended to shapes, which must not be null;
// what it already holds stays.
void VLDRotatedOval::convertToFilledShapes(std::vector<Ref<VLDGraphic>>* shapes) {
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const double line = style->lineWidth();
    const Ref<VLDMutableGraphicStyle> strokeFill = VLDMutableGraphicStyle::withGraphicStyle(*style);
    strokeFill->setDrawsFill(true);
    strokeFill->setFillColor(style->lineColor());
    strokeFill->setDrawsLine(false);
    const Ref<VLDRotatedOval> outer = resizedCopy(line);
    const Ref<VLDRotatedOval> inner = resizedCopy(-line);
    // The outer oval is a whole ellipse in the line's colour, not a ring, and goes into the list
    // before the inner one, which takes up its middle. The inner keeps the original style with
    // only the line turned off.
    if (gradientFillIsOn() || patternIsOn() || style->drawsFill()) {
        outer->loadNullProperties();
        outer->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*strokeFill));
        outer->bezCreate();
        shapes->push_back(outer);
        const Ref<VLDMutableGraphicStyle> lineOff = VLDMutableGraphicStyle::withGraphicStyle(*style);
        lineOff->setDrawsLine(false);
        inner->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*lineOff));
        inner->bezCreate();
        shapes->push_back(inner);
        return;
    }
    outer->bezCreate();
    inner->bezCreate();
    const Ref<VLDBezier> ring = platform::make<VLDBezier>();
    ring->vldinitWithVLDBez(*this);
    ring->loadNullProperties();
    // Set before the style is copied into the ring. Under even-odd a point between the two
    // ellipses is inside one outline and is filled, while a point within the inner one is inside
    // two and stays empty, whichever way the outlines run.
    strokeFill->setVLDWindingRule(static_cast<unsigned>(platform::WindingRule::evenOdd));
    ring->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*strokeFill));
    // A copy, so that appending the inner ellipse leaves the outer oval's own path as it was.
    const Ref<BezierPath> path = outer->bezPath()->copy();
    path->appendPath(*inner->bezPath());
    ring->setBezPath(path);
    ring->invalidateBounds();
    ring->setGraphicDocument(graphicDocument());
    shapes->push_back(ring);
}

// Outline figure

bool VLDRotatedOval::figureIsPath() const {
    // A gradient is drawn along the page's axes; on the turned ellipse it would turn with it. Dashes
    // start and run as the path does.
    return arrow()->arrowIsOn() || patternIsOn() || gradientFillIsOn() || strokedWithDashes();
}

VLDOutlineFigure VLDRotatedOval::outlineFigure() const {
    if (figureIsPath()) {
        VLDOutlineFigure figure;
        figure.outline = bezPath();
        return figure;
    }
    return rotatedOvalFigure();
}

// Gives the ellipse without asking figureIsPath; outlineFigure makes that choice. For a centre of
// (10, 0) and a quarter turn, c = 0 and s = 1, the origin becomes (0, -10), which the turn carries
// back to (10, 0).
VLDOutlineFigure VLDRotatedOval::rotatedOvalFigure() const {
    const double a = angleRotatedRect();
    const double c = std::cos(a), s = std::sin(a);
    const Point center = centerRotatedRect();
    // The centre turned back by the angle; the figure's turn puts it in place again.
    const Point turned{c * center.x + s * center.y, -s * center.x + c * center.y};
    VLDOutlineFigure figure;
    figure.kind = VLDOutlineFigure::Kind::ellipse;
    figure.origin = turned;
    // Half axes, not the full width and height: 100 by 40 is passed as 50 and 20.
    figure.size = {widthRotatedRect() / 2, heightRotatedRect() / 2};
    figure.turn = VLDOutlineFigure::Turn{c, s};
    return figure;
}

// Property list

bool VLDRotatedOval::loadParametersFromPath(const BezierPath& ellipse) {
    // Index 20 is the highest one read, so at least 21 elements are needed. A shorter path is
    // refused before any setter runs, leaving the parameters unchanged.
    if (ellipse.elementCount() <= kLongAxisEnd)
        return false;
    const Point start = pointAtBezierIndex(ellipse, kLongAxisStart);
    const Point end = pointAtBezierIndex(ellipse, kLongAxisEnd);
    const Point center = (start + end) / 2;
    setCenterRotatedRect(center);
    // The angle is taken from the centre towards the starting vertex, so the choice of start
    // settles which way the width points.
    setAngleRotatedRect(normalizedAngle(angleFromPointToPoint(center, start)));
    setWidthRotatedRect(platform::length(start - end));
    // Only one end of the short axis is read, so its distance from the centre is doubled. With
    // vertices (50, 0), (0, 20) and (-50, 0) at 0, 10 and 20, the centre is (0, 0), the width 100
    // and the height 40.
    setHeightRotatedRect(2 * platform::length(pointAtBezierIndex(ellipse, kShortAxisEnd) - center));
    return true;
}
