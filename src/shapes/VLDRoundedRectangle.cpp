/*
 * Edits a rectangle whose four corners share one radius, through the bounds knobs and one extra
 * knob that sits a radius in from the top-left corner. A drag works out the new rect or radius,
 * limits the radius to what the rect allows, and only then rebuilds the path. The radius knob's
 * place is computed from the bounds and the radius rather than stored, so drawing, hit testing and
 * dragging agree. The rest turns the outline into a path with twice the segments or into an export
 * figure, and the cut-corner variant exports as a polygon.
 */
#include "shapes/VLDRoundedRectangle.h"

#include "shapes/VLDBiOctagonRect.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDFlipSpec.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDBezSegment.h"

#include "platform/BezierPath.h"

#include <array>
#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Numbered straight after the bounds knobs, so a test against kKnobBottomRight separates the two
// groups.
constexpr std::int64_t kRadiusKnob = kKnobBottomRight + 1;
// Elements after the segments of a closed outline: the close and the trailing move.
constexpr int kElementsPastSegments = 2;
// Each segment is split at its sixths into two cubics through four of those points each.
constexpr int kDoublingDivisions = 6;

} // namespace

// Rounded rectangle

Ref<VLDGraphic> VLDRoundedRectangle::makeGraphicOfSameClass() const {
    return platform::make<VLDRoundedRectangle>();
}

std::string VLDRoundedRectangle::typeNameForMenu() {
    return localizedAppString("Rounded Rectangle");
}

void VLDRoundedRectangle::setCornerRadius(double radius) {
    for (int c = 0; c < kCornerCount; ++c)
        setRadius(radius, c);
}

Point VLDRoundedRectangle::roundedRectPointForKnob(std::int64_t knob) const {
    const Rect r = hiddenBounds();
    if (knob != kRadiusKnob)
        return r.origin;
    return r.origin + Point{cornerRadius(), cornerRadius()};
}

Point VLDRoundedRectangle::pointForKnob(std::int64_t knob) const {
    return knob == kRadiusKnob ? roundedRectPointForKnob(knob) : VLDRadiusRectangle::pointForKnob(knob);
}

std::int64_t VLDRoundedRectangle::knobUnderPoint(Point point) const {
    // The radius knob is tested first and wins where handles overlap; at radius zero it lies
    // exactly on the corner.
    if (platform::pointInRect(point, handleHitRectAtPoint(roundedRectPointForKnob(kRadiusKnob))))
        return kRadiusKnob;
    return graphicKnobUnderPoint(point);
}

void VLDRoundedRectangle::drawHandlesInView(platform::GraphicsContext& context) const {
    graphicDrawHandlesInView(context, hiddenBounds());
    drawHandleAtPoint(context, roundedRectPointForKnob(kRadiusKnob), *controlHandleColor());
}

std::int64_t VLDRoundedRectangle::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                     std::uint64_t modifierFlags) {
    const Rect r = hiddenBounds();
    if (knob <= kKnobBottomRight) {
        Rect resized = r;
        const std::int64_t next = resizeBounds(&resized, knob, vector, modifierFlags);
        // The radius is limited against the new rect before the path is built, so shrinking the
        // rect cannot leave corners that overlap.
        setCornerRadius(checkForMaxCornerRadius(cornerRadius(), resized));
        bezCreateWithRect(resized);
        didChange();
        return next;
    }
    if (knob != kRadiusKnob)
        return knob;
    const Point old = roundedRectPointForKnob(kRadiusKnob);
    // A pointer outside the rect changes nothing. Inside, with the rect at the origin and radius
    // 20, a move of (6, 2) puts the pointer at (26, 22) and the radius becomes 24. The vector is
    // then rewritten to (4, 4), the distance the knob really moved.
    const Point pointer = old + *vector;
    if (pointer.x < r.origin.x || pointer.x > r.origin.x + r.size.width || pointer.y < r.origin.y ||
        pointer.y > r.origin.y + r.size.height)
        return knob;
    // All corners share the radius, so no modifier picks one.
    const double radius = (std::abs(pointer.x - r.origin.x) + std::abs(pointer.y - r.origin.y)) / 2;
    setCornerRadius(checkForMaxCornerRadius(radius, r));
    bezCreateWithRect(r);
    *vector = roundedRectPointForKnob(kRadiusKnob) - old;
    return knob;
}

bool VLDRoundedRectangle::acceptsFlipWithFlipSpec(std::int32_t flipSpec) const {
    return patternIsOn() || flipSpec == kFlipPlus90 || flipSpec == kFlipMinus90 || flipSpec == kFlipBoth;
}

std::vector<Ref<VLDGraphic>> VLDRoundedRectangle::doubleVertices() {
    const Ref<BezierPath> source = bezPath();
    const int segments = source->elementCount() - kElementsPastSegments;
    if (segments < 1)
        return {};
    const Ref<BezierPath> doubled = BezierPath::path();
    const Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
    const Ref<VLDBezSegment> fitted = platform::make<VLDBezSegment>();
    std::array<Point, kDoublingDivisions> q;
    for (int i = 0; i < segments; ++i) {
        segment->loadFromPath(source.get(), i);
        if (i == 0)
            doubled->moveTo(segment->start());
        // The first entry is the segment's start and the end is not included, so q[3] is the
        // midpoint where the two cubics meet. A line from 0 to 60 gives 0, 10, 20, 30, 40, 50, and
        // the cubics end at 30 and 60.
        segment->divideBy(q);
        fitted->loadBezSegmentForStart(q[0], q[1], q[2], q[3]);
        doubled->curveTo(q[3], fitted->control1(), fitted->control2());
        fitted->loadBezSegmentForStart(q[3], q[4], q[5], segment->end());
        doubled->curveTo(segment->end(), fitted->control1(), fitted->control2());
    }
    // The last cubic ends where the first began: closed, the outline fills and joins as it did.
    doubled->closePath();
    const Ref<VLDBezier> made = copyAsClass(kVLDBezierClassName);
    made->setBezPath(doubled);
    made->invalidateBounds();
    made->setGraphicDocument(graphicDocument());
    return {made};
}

VLDOutlineFigure VLDRoundedRectangle::outlineFigure() const {
    if (arrow()->arrowIsOn())
        return pathFigure();
    VLDOutlineFigure figure = rectFigure();
    figure.cornerRadius = cornerRadius();
    return figure;
}

// Cut-corner rectangle

Ref<VLDGraphic> VLDBiOctagonRect::makeGraphicOfSameClass() const {
    return platform::make<VLDBiOctagonRect>();
}

VLDOutlineFigure VLDBiOctagonRect::outlineFigure() const {
    // Cut corners are straight edges, which a corner radius could not describe.
    return polygonFigure();
}
