// The oval graphic: the ellipse of its defining rect, with the hit tests, snapping points, conversions
// and filled shapes that a curved outline calls for.

#include "shapes/VLDOval.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDPathMeasuring.h"
#include "geometry/SegmentList.h"
#include "geometry/VLDBezExtensions.h"
#include "platform/BezierPath.h"
#include "platform/CubicBezier.h"
#include "shapes/EllipsePath.h"
#include "shapes/PathClassNames.h"
#include "shapes/PathGuides.h"
#include "shapes/VLDRotatedOval.h"

#include <array>
#include <utility>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Connection points are spread over the four quarters of the outline.
constexpr std::int64_t kConnectionQuarters = 4;
// The tape's point snaps first to the axis ends and the centre; Command searches the outline first.
constexpr std::int32_t kTapeFoundBoundsPoint = 99322;

// Each side moves out by amount, so width and height grow by twice that: a 100 by 60 rect with
// amount 2 becomes 104 by 64 about the same centre. A negative amount shrinks the rect, which is
// how convertToFilledShapes gets the inner edge of the stroke.
Rect ovalOutset(const Rect& rect, double amount) {
    return platform::insetRect(rect, -amount, -amount);
}

// The style of a shape that paints another's stroke as its fill: filled in the line colour, no line.
Ref<const VLDGraphicStyle> strokeAsFillStyle(const VLDGraphicStyle& style, bool evenOdd) {
    // The changes go to a mutable copy, so the style passed in stays as it is for the graphic that
    // still uses it.
    const Ref<VLDMutableGraphicStyle> filled = VLDMutableGraphicStyle::withGraphicStyle(style);
    filled->setDrawsFill(true);
    filled->setFillColor(style.lineColor());
    filled->setDrawsLine(false);
    // Needed when the path holds two nested outlines: under the even-odd rule the inside of the
    // inner one counts as outside and stays unpainted.
    if (evenOdd)
        filled->setVLDWindingRule(static_cast<unsigned>(platform::WindingRule::evenOdd));
    return VLDGraphicStyle::withGraphicStyle(*filled);
}

} // namespace

VLDOval::VLDOval() {
    lockCenterOfNewShape(*this);
}

VLDOval::VLDOval(Ref<const VLDGraphicStyle> style, Ref<const VLDDashPattern> dashPattern,
                 Ref<const VLDArrow> arrow)
    : VLDRectangle(std::move(style), std::move(dashPattern), std::move(arrow)) {
    // Neither constructor delegates to the other, so each has to make this call itself.
    lockCenterOfNewShape(*this);
}

Ref<VLDGraphic> VLDOval::makeGraphicOfSameClass() const {
    return platform::make<VLDOval>();
}

std::string VLDOval::typeNameForMenu() {
    return localizedAppString("Oval");
}

void VLDOval::bezCreateWithRect(const Rect& rect) {
    // The outline is written into the path object the graphic already holds. The builder takes the
    // centre, not the corner, hence the midpoints. The defining rect is recorded from the same
    // rect, so the two describe one ellipse.
    buildEllipsePath(*bezPath(), reversedPath(), rect.size.width, rect.size.height,
                     {platform::midX(rect), platform::midY(rect)}, 0);
    setValidDefiningRect(rect);
}

// Hit testing, snapping and the tape

bool VLDOval::graphicHitPoint(Point point, double tolerance) const {
    // A brush paints other artwork along the outline: the path graphic's test knows it.
    return outlineHitPoint(point, tolerance) || (brushIsOn() && VLDBezier::graphicHitPoint(point, tolerance));
}

void VLDOval::loadPathsForTangentCheck(std::vector<Ref<BezierPath>>* paths) const {
    // Appends to whatever the list already holds, and leaves it alone when there is no path to
    // draw, so callers never meet a null entry from here.
    if (Ref<BezierPath> drawn = bezPathForDrawing())
        paths->push_back(std::move(drawn));
}

Point VLDOval::snappingPointAtIndex(std::size_t index) const {
    // The rectangle's edge middles; its corners are off the outline, so any other index is the centre.
    return VLDRectangle::snappingPointAtIndex(index <= 4 ? index : 0);
}

double VLDOval::bestDistanceFromPoint(Point p, Point* found, const Rect& watchBox,
                                      const VLDGraphic* callingGraphic) const {
    return midPointBoundsBestDistanceFromPoint(p, found, watchBox, callingGraphic);
}

void VLDOval::tapePoint(TapeQuery& query) const {
    const Rect r = hiddenBounds();
    // Quick rejection: a point outside the bounds grown by the search radius cannot be within
    // reach of the outline, the axis ends or the centre, and the query is left untouched.
    if (!platform::pointInRect(query.point, ovalOutset(r, query.radius)))
        return;
    if (query.modifierFlags & platform::kCommandKeyFlag) {
        // Only a tangent or radial find ends the search here; with any other outcome the axis ends
        // and the centre still get their turn.
        ovalBezPathTapePoint(query);
        if (query.found == kTapeFoundOvalTangent || query.found == kTapeFoundOvalRadial)
            return;
    }
    // The axis ends in order round the bounds, then the centre.
    for (std::size_t index : {1u, 2u, 3u, 4u, 0u}) {
        // The first candidate within the radius wins, not the nearest. On a 10 by 10 oval with
        // radius 8, a query right at the centre lies 5 from every axis end, so it snaps to index 1
        // and the centre is never tried.
        const Point candidate = snappingPointAtIndex(index);
        if (platform::length(candidate - query.point) < query.radius) {
            query.point = candidate;
            query.found = kTapeFoundBoundsPoint;
            return;
        }
    }
    ovalBezPathTapePoint(query);
}

// Dimension reports

bool VLDOval::supportsDimensionReport(std::int32_t code) const {
    return code == kReportAuto || code == kReportRadius || code == kReportArea || code == kReportPerimeter ||
           VLDRectangle::supportsDimensionReport(code);
}

std::vector<VLDPathReportValue> VLDOval::dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                     std::int32_t resolution) const {
    using Kind = VLDPathReportValue::Kind;
    const Rect r = hiddenBounds();
    const double w = r.size.width, h = r.size.height;
    // Equal axes report the width as the minor one.
    const bool widthIsMajor = w > h;
    switch (code) {
    case kReportAuto:
    case kReportDiameter:
        // The width always comes first and the height second; only the labels change places. A 30
        // by 20 oval gives diameter 30 and minor diameter 20, a 20 by 30 one gives minor diameter
        // 20 and diameter 30.
        return {{widthIsMajor ? Kind::diameter : Kind::minorDiameter, w},
                {widthIsMajor ? Kind::minorDiameter : Kind::diameter, h}};
    case kReportRadius:
        return {{widthIsMajor ? Kind::radius : Kind::minorRadius, w / 2},
                {widthIsMajor ? Kind::minorRadius : Kind::radius, h / 2}};
    case kReportArea:
        // Area and perimeter are measured on the path as drawn, not computed from the axes.
        return {{Kind::area, flattenedPathArea(*bezPathForDrawing())}};
    case kReportPerimeter:
        return {{Kind::perimeter, lengthBezier(*bezPathForDrawing())}};
    default:
        return VLDRectangle::dimensionReportAtResolution(code, index, resolution);
    }
}

// Connection points

std::int64_t VLDOval::maxConnections(std::int32_t resolution, bool connectCenter) const {
    if (resolution == kConnectionResolutionCloaked || resolution == kConnectionResolutionTextLink)
        return 0;
    if (resolution == kConnectionResolutionCenter)
        return 1;
    // The points divide the outline into 4 * resolution equal steps. A closed outline ends where
    // it starts and needs no extra point; an open one gets one more for its far end. Resolution 2
    // with the centre on a closed oval gives 8 + 1 + 0 = 9. The cast makes the product 64 bits
    // wide.
    return kConnectionQuarters * std::int64_t(resolution) + (connectCenter ? 1 : 0) +
           (isGraphicClosedBezier() ? 0 : 1);
}

Point VLDOval::pointForConnectionIndex(std::int64_t index, std::int32_t resolution,
                                       bool connectCenter) const {
    // The centre takes the last index, so this test must use the same count as maxConnections: in
    // the case of 9 points, index 8 is the centre and 0 to 7 lie on the outline.
    if (resolution <= kConnectionResolutionCenter ||
        (connectCenter && index == maxConnections(resolution, connectCenter) - 1))
        return nativeCenterGraphic();
    // Keeps a zero or negative resolution out of the division below.
    if (resolution < 1)
        return {};
    const SegmentList segments = segmentsOfPath(bezPath().get());
    // A fraction of the outline's length, not of its angle: index 3 at resolution 2 is 3/8 of the
    // way along. On an open outline index 8 gives 1, the end point.
    const double along = static_cast<double>(index) / static_cast<double>(kConnectionQuarters * resolution);
    return pointAtLengthAlongSegments(segments, nullptr, along * totalLengthOfSegments(segments));
}

// Vertex edits and cuts

std::string_view VLDOval::classWithDoubleVertices() const {
    return pathclass::kContinuousBezier;
}

std::vector<Ref<VLDGraphic>> VLDOval::doubleVertices() {
    // Makes the graphic that will carry the new path; without it nothing is returned. Each segment
    // of the outline is then replaced by two curves, so four curves become eight.
    const Ref<VLDBezier> doubled = convertedGraphicOfClass(classWithDoubleVertices());
    if (!doubled)
        return {};
    const Ref<BezierPath> outline = bezPath();
    const Ref<BezierPath> path = BezierPath::path();
    Point last;
    for (int i = 0; i < outline->elementCount(); ++i) {
        Point points[3];
        const PathElement kind = outline->elementAt(i, points);
        // The close is not copied, so the new path stays open.
        if (kind == PathElement::closePath)
            break;
        if (kind == PathElement::moveTo) {
            if (i == 0)
                path->moveTo(points[0]);
            last = points[0];
            continue;
        }
        // A straight segment is written as a cubic too, so that both kinds go through the same
        // split.
        const platform::CubicBezier curve = kind == PathElement::curveTo
                                                ? platform::CubicBezier{last, points[0], points[1], points[2]}
                                                : platform::CubicBezier::line(last, points[0]);
        std::array<Point, 7> sixths;
        // Seven points at parameters 0, 1/6, up to 1. The divisor is a double because k / 6 in
        // integers would give 0 for all but the last.
        for (int k = 0; k <= 6; ++k)
            sixths[k] = curve.pointAt(k / 6.0);
        for (int half = 0; half < 2; ++half) {
            // The first half runs through points 0 to 3, the second through 3 to 6. Sharing point
            // 3 is what keeps the two curves joined.
            const platform::CubicBezier fit = platform::CubicBezier::through(
                sixths[3 * half], sixths[3 * half + 1], sixths[3 * half + 2], sixths[3 * half + 3]);
            // curveTo takes the end point first and then the two control points, unlike elementAt,
            // which delivers the controls before the end.
            path->curveTo(fit.p3, fit.p1, fit.p2);
        }
        // The next element starts where this one ends; elements store no start point of their own.
        last = curve.p3;
    }
    doubled->setBezPath(path);
    doubled->invalidateBounds();
    return {doubled};
}

std::vector<Ref<VLDGraphic>> VLDOval::cutWithKnife(const PathKnifeCut& knife) const {
    return cutToHeadClass(VLDBezier::kClassName, VLDBezier::kClassName, knife);
}

// Conversions

std::string_view VLDOval::conversionClassForRotation() const {
    return VLDRotatedOval::kClassName;
}

Ref<VLDBezier> VLDOval::convertedGraphicOfClass(std::string_view name) const {
    // A trial object, dropped at once, shows whether the name stands for a path graphic at all;
    // callers take the null as "no conversion" and return an empty list.
    if (!platform::refCast<VLDBezier>(VLDArchiveClassRegistry::newObjectOfGraphicClass(name)))
        return nullptr;
    const Ref<VLDBezier> graphic = copyAsClass(name);
    graphic->setGraphicDocument(graphicDocument());
    return graphic;
}

bool VLDOval::acceptsConvertToClass(std::string_view target) const {
    if (VLDRectangle::acceptsConvertToClass(target))
        return true;
    // Adds the targets that convertToClass builds itself. The polygon is not among them, so
    // whether it is offered rests on the rectangle's answer above.
    return target != className() &&
           (target == pathclass::kContinuousBezier || target == VLDBezier::kClassName ||
            target == pathclass::kCircle || target == VLDRotatedOval::kClassName);
}

std::vector<Ref<VLDGraphic>> VLDOval::convertToOvalClass(std::string_view target) const {
    const Ref<VLDBezier> made = convertedGraphicOfClass(target);
    if (!made)
        return {};
    // The bounds are passed on as they are: a 30 by 20 oval hands over a 30 by 20 rect, with no
    // squaring here.
    made->bezCreateWithRect(hiddenBounds());
    return {made};
}

std::vector<Ref<VLDGraphic>> VLDOval::convertToClass(std::string_view target) const {
    if (target == className())
        return {};
    if (target == VLDRotatedOval::kClassName) {
        const Ref<VLDBezier> made = convertedGraphicOfClass(target);
        // The setters below belong to the rotated oval, so a graphic of any other type ends the
        // conversion with an empty result.
        auto* rotated = dynamic_cast<VLDRotatedOval*>(made.get());
        if (!rotated)
            return {};
        const Rect r = hiddenBounds();
        rotated->setWidthRotatedRect(r.size.width);
        rotated->setHeightRotatedRect(r.size.height);
        rotated->setCenterRotatedRect(nativeCenterGraphic());
        rotated->setAngleRotatedRect(0);
        // Comes after the size, centre and angle, since the path is built from them.
        rotated->bezCreate();
        return {made};
    }
    if (target == pathclass::kCircle)
        return convertToOvalClass(target);
    if (target == VLDBezier::kClassName || target == pathclass::kContinuousBezier) {
        const Ref<VLDBezier> made = convertedGraphicOfClass(target);
        if (!made)
            return {};
        // The outline up to its close, which is left out: the path ends on its start point, open.
        const Ref<BezierPath> outline = bezPath();
        const Ref<BezierPath> open = BezierPath::path();
        for (int i = 0; i < outline->elementCount(); ++i) {
            Point points[3];
            const PathElement kind = outline->elementAt(i, points);
            if (kind == PathElement::closePath)
                break;
            // Elements are copied unchanged, so the vertex count stays the same, unlike in
            // doubleVertices.
            open->appendElement(kind, points);
        }
        made->setBezPath(open);
        made->invalidateBounds();
        return {made};
    }
    if (target == pathclass::kPolygon) {
        const Ref<VLDBezier> made = convertedGraphicOfClass(target);
        if (!made)
            return {};
        made->invalidateBounds();
        return {made};
    }
    return VLDRectangle::convertToClass(target);
}

void VLDOval::convertToFilledShapes(std::vector<Ref<VLDGraphic>>* shapes) {
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const double h = style->lineWidth() / 2;
    const Rect r = hiddenBounds();
    // The stroke straddles the outline, half its width to each side. Bounds of 100 by 60 with a
    // line width of 4 give an outer oval of 104 by 64 and an inner one of 96 by 56.
    const Rect outer = ovalOutset(r, h), inner = ovalOutset(r, -h);
    const bool filled = gradientFillIsOn() || patternIsOn() || style->drawsFill();
    // With any kind of fill the result is two shapes: a full oval in the line colour and, over it,
    // the inner oval with the original fill. The order in the list matters, as the first would
    // otherwise cover the second.
    if (filled) {
        const Ref<VLDBezier> stroke = copyAsClass(className());
        stroke->loadNullProperties();
        stroke->bezCreateWithRect(outer);
        stroke->setGraphicStyle(strokeAsFillStyle(*style, false));
        stroke->setGraphicDocument(graphicDocument());
        shapes->push_back(stroke);

        const Ref<VLDBezier> fill = copyAsClass(className());
        // This copy does not go through loadNullProperties as the stroke shape does, and its style
        // only loses the line, so the fill settings carry over.
        fill->bezCreateWithRect(inner);
        const Ref<VLDMutableGraphicStyle> lineOff = VLDMutableGraphicStyle::withGraphicStyle(*style);
        lineOff->setDrawsLine(false);
        fill->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*lineOff));
        fill->setGraphicDocument(graphicDocument());
        shapes->push_back(fill);
        return;
    }
    // Without a fill the middle has to stay open, so the stroke becomes a single path of two
    // nested ovals.
    const Ref<VLDBezier> ring = copyAsClass(VLDBezier::kClassName);
    ring->loadNullProperties();
    const Ref<BezierPath> path = BezierPath::path();
    path->appendOvalInRect(outer);
    path->appendOvalInRect(inner);
    ring->setBezPath(path);
    // The even-odd rule leaves the inner oval unpainted whichever way the two outlines run.
    ring->setGraphicStyle(strokeAsFillStyle(*style, true));
    ring->invalidateBounds();
    ring->setGraphicDocument(graphicDocument());
    shapes->push_back(ring);
}

// Outline figure

VLDOutlineFigure VLDOval::outlineFigure() const {
    // An ellipse figure holds only a centre and radii, with no place for arrows or dashes, so
    // those cases are handed over as a path.
    return arrow()->arrowIsOn() || strokedWithDashes() ? pathFigure() : ovalFigure();
}

VLDOutlineFigure VLDOval::ovalFigure() const {
    const Rect r = hiddenBounds();
    VLDOutlineFigure figure;
    figure.kind = VLDOutlineFigure::Kind::ellipse;
    // For an ellipse, origin means the centre and size the two radii: bounds at (10, 20) of 40 by
    // 30 give centre (30, 35) and radii 20 and 15. The turn stays unset, as the axes are level and
    // plumb.
    figure.origin = {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    figure.size = {r.size.width / 2, r.size.height / 2};
    return figure;
}
