#include "shapes/parametric/VLDGearStellate.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "effects/VLDCrossOver.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezArcs.h"
#include "model/GraphicController.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Stored fractions stay within the largest number a drawing stores; one that is no number or infinite
// keeps the gear's (no outline is built from it).
constexpr double kLargestStored = vld_stored::kMaxStoredCoordinate;
// Valleys closer to the centre than this leave the outline inside the square of the outer radius.
constexpr double kSquareBoundsInsideRadius = 1;
// A knob drag keeps the rise below the end of the period by this much.
constexpr double kLargestRise = 0.99;

// The vector of length radius in direction angle.
Point along(Point origin, double radius, double angle) {
    return pointAtAngle(origin, angle, radius);
}

} // namespace

Ref<VLDGraphic> VLDGearStellate::makeGraphicOfSameClass() const {
    return platform::make<VLDGearStellate>();
}

std::string VLDGearStellate::typeNameForMenu() {
    return localizedAppString("Gear");
}

void VLDGearStellate::takeStellateParametersFrom(const VLDStellate& other) {
    VLDEquilateralPolygon::takeStellateParametersFrom(other);
    if (const auto* gear = dynamic_cast<const VLDGearStellate*>(&other)) {
        rise = gear->rise;
        fall = gear->fall;
    }
}

double VLDGearStellate::gearPeriod() const {
    return 2 * kPi / static_cast<double>(sidesStellate());
}

double VLDGearStellate::fallAngle() const {
    return normalizedAngle(startAngleStellate() + fall * gearPeriod());
}

double VLDGearStellate::riseAngle() const {
    return normalizedAngle(startAngleStellate() + rise * gearPeriod());
}

double VLDGearStellate::angleFromStart(Point origin, Point p) const {
    double a = normalizedAngleDifference(angleFromPointToPoint(origin, p), startAngleStellate());
    if (a > kPi)
        a -= 2 * kPi;
    return a;
}

// Outline

void VLDGearStellate::appendArcOutline(BezierPath& outline) const {
    const Point c = centerStellate();
    const Point v = valleyCenter();
    const double big = radiusStellate();
    const double small = insideRadiusStellate();
    const double period = gearPeriod();
    double theta = startAngleStellate();
    double fallAt = fallAngle();
    double riseAt = riseAngle();
    outline.moveTo(along(c, big, theta));
    for (std::int64_t tooth = 0; tooth < sidesStellate(); ++tooth) {
        // The second half of a top, the fall flank, the valley, the rise flank, the first half of the
        // next top; the arcs' own joining lines are the flanks.
        vldAppendBezierPathWithArcWithCenter(outline, c, big, radiansToDegrees(theta),
                                             radiansToDegrees(fallAt), false);
        outline.lineTo(along(v, small, fallAt));
        vldAppendBezierPathWithArcWithCenter(outline, v, small, radiansToDegrees(fallAt),
                                             radiansToDegrees(riseAt), false);
        outline.lineTo(along(c, big, riseAt));
        theta = normalizedAngle(theta + period);
        vldAppendBezierPathWithArcWithCenter(outline, c, big, radiansToDegrees(riseAt),
                                             radiansToDegrees(theta), false);
        fallAt = normalizedAngle(fallAt + period);
        riseAt = normalizedAngle(riseAt + period);
    }
}

void VLDGearStellate::appendStraightOutline(BezierPath& outline) const {
    const Point c = centerStellate();
    const Point v = valleyCenter();
    const double big = radiusStellate();
    const double small = insideRadiusStellate();
    const double period = gearPeriod();
    double fallAt = fallAngle();
    double riseAt = riseAngle();
    outline.moveTo(along(c, big, normalizedAngle(riseAt - period)));
    for (std::int64_t tooth = 0; tooth < sidesStellate(); ++tooth) {
        outline.lineTo(along(c, big, fallAt));
        outline.lineTo(along(v, small, fallAt));
        outline.lineTo(along(v, small, riseAt));
        outline.lineTo(along(c, big, riseAt));
        fallAt = normalizedAngle(fallAt + period);
        riseAt = normalizedAngle(riseAt + period);
    }
}

void VLDGearStellate::bezCreate() {
    const Ref<BezierPath> outline = BezierPath::path();
    if (sidesStellate() > 2) {
        if (straightGear())
            appendStraightOutline(*outline);
        else
            appendArcOutline(*outline);
    }
    finishClosedOutline(outline);
}

// Knobs

Point VLDGearStellate::control1GearPoint() const {
    return along(centerStellate(), radiusStellate(), straightGear() ? fallAngle() : startAngleStellate());
}

Point VLDGearStellate::control2GearPoint() const {
    return along(valleyCenter(), insideRadiusStellate(), fallAngle());
}

Point VLDGearStellate::control3GearPoint() const {
    return along(centerStellate(), radiusStellate(), riseAngle());
}

Point VLDGearStellate::pointForKnob(std::int64_t knob) const {
    switch (knob) {
    case gearControl1Knob:
        return control1GearPoint();
    case gearControl2Knob:
        return control2GearPoint();
    case gearControl3Knob:
        return control3GearPoint();
    default:
        return {};
    }
}

std::int64_t VLDGearStellate::checkKnob(std::int64_t knob, Point point) const {
    return platform::pointInRect(point, handleHitRectAtPoint(pointForKnob(knob))) ? knob : 0;
}

std::int64_t VLDGearStellate::knobUnderPoint(Point point) const {
    for (const std::int64_t knob : {gearControl1Knob, gearControl2Knob, gearControl3Knob})
        if (checkKnob(knob, point))
            return knob;
    return 0;
}

void VLDGearStellate::resizeGearControl1KnobWithVector(Point* vector) {
    const Point c = centerStellate();
    const Point p = control1GearPoint() + *vector;
    setRadiusStellate(distanceBetweenPoints(c, p));
    const double angle = angleFromPointToPoint(c, p);
    // A straight gear's knob sits at the fall angle; the start angle follows so that it stays there.
    setStartAngleStellate(straightGear() ? normalizedAngle(angle - fall * gearPeriod()) : angle);
}

void VLDGearStellate::resizeGearControl2KnobWithVector(Point* vector) {
    const Point v = valleyCenter();
    const Point p = control2GearPoint() + *vector;
    setInsideRadiusStellate(distanceBetweenPoints(v, p));
    double f = angleFromStart(v, p) / gearPeriod();
    if (f < kFractionGap)
        f = kFractionGap;
    else if (f > rise - kFractionGap)
        f = rise - kFractionGap;
    fall = f;
}

void VLDGearStellate::resizeGearControl3KnobWithVector(Point* vector) {
    const Point p = control3GearPoint() + *vector;
    double h = angleFromStart(centerStellate(), p) / gearPeriod();
    if (h > kLargestRise)
        h = kLargestRise;
    else if (h < fall + kFractionGap)
        h = fall + kFractionGap;
    rise = h;
}

std::int64_t VLDGearStellate::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t) {
    if (knob < gearControl1Knob || knob > maxKnobIndex()) {
        *vector = {};
        return knob;
    }
    const Point old = pointForKnob(knob);
    switch (knob) {
    case gearControl1Knob:
        resizeGearControl1KnobWithVector(vector);
        break;
    case gearControl2Knob:
        resizeGearControl2KnobWithVector(vector);
        break;
    case gearControl3Knob:
        resizeGearControl3KnobWithVector(vector);
        break;
    default:
        resizeGearFocusKnobWithVector(vector);
        break;
    }
    bezCreate();
    *vector = pointForKnob(knob) - old;
    return knob;
}

void VLDGearStellate::drawGearControlAtPoint(platform::GraphicsContext& context, Point point) const {
    if (const Ref<const platform::Color> color = graphicHandleColor())
        drawHandleAtPoint(context, point, *color);
    else
        drawHandleAtPoint(context, point);
}

void VLDGearStellate::drawHandlesInView(platform::GraphicsContext& context) const {
    for (std::int64_t knob = gearControl1Knob; knob <= maxKnobIndex(); ++knob)
        drawGearControlAtPoint(context, pointForKnob(knob));
}

// Bounds

bool VLDGearStellate::gearExactBoundsRequired() const {
    return exactBoundsRequired() || focusGear() || insideRadiusStellate() > kSquareBoundsInsideRadius;
}

Rect VLDGearStellate::generateHiddenBounds() const {
    const double big = radiusStellate();
    const Point c = centerStellate();
    const Rect square = platform::makeRect(c.x - big, c.y - big, 2 * big, 2 * big);
    cacheHiddenBounds(square);
    return square;
}

Rect VLDGearStellate::generateVisibleBounds() const {
    if (gearExactBoundsRequired())
        return VLDEquilateralPolygon::generateVisibleBounds();
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const double line = style && style->drawsLine() ? style->lineWidth() : 0;
    const double big = radiusStellate();
    const Point c = centerStellate();
    Rect rect =
        platform::makeRect(c.x - big - line / 2, c.y - big - line / 2, 2 * big + line, 2 * big + line);
    const Ref<VLDCrossOver>& jumps = crossOver();
    if (jumps && jumps->crossOverHasExtendedBounds() && !jumps->crossOverBoundsClear())
        rect = unionRectAllowingEmpty(rect, jumps->crossOverVisibleBounds());
    cacheVisibleBounds(rect);
    invalidateBezPathForRubberbandSelect();
    return rect;
}

Rect VLDGearStellate::generateSelectedBounds() const {
    if (gearExactBoundsRequired())
        return VLDEquilateralPolygon::generateSelectedBounds();
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const double line = style && style->drawsLine() ? style->lineWidth() : 0;
    const GraphicController* controller = graphicController();
    const double handles = controller ? 2 * controller->graphicHalfHandleBoundsWidth() : 0;
    const double grow = std::max(handles, line);
    const double big = radiusStellate();
    const Point c = centerStellate();
    Rect rect =
        platform::makeRect(c.x - big - grow / 2, c.y - big - grow / 2, 2 * big + grow, 2 * big + grow);
    const Ref<VLDCrossOver>& jumps = crossOver();
    if (jumps && jumps->crossOverHasExtendedBounds() && !jumps->crossOverBoundsClear())
        rect = unionRectAllowingEmpty(rect, jumps->crossOverVisibleBounds());
    rect = adjustBoundsRect(rect);
    cacheSelectedBounds(rect);
    return rect;
}

// Named parameters

std::vector<std::string> VLDGearStellate::stellateParameterNameStrings() const {
    std::vector<std::string> names = VLDEquilateralPolygon::stellateParameterNameStrings();
    names.push_back(riseParameterName());
    names.push_back(fallParameterName());
    return names;
}

bool VLDGearStellate::acceptsParameter(std::string_view name) const {
    return name == riseParameterName() || name == fallParameterName() ||
           VLDEquilateralPolygon::acceptsParameter(name);
}

double VLDGearStellate::valueWithParameter(std::string_view name) const {
    if (name == riseParameterName())
        return rise;
    if (name == fallParameterName())
        return fall;
    return VLDEquilateralPolygon::valueWithParameter(name);
}

void VLDGearStellate::setValueForParameter(double value, std::string_view name) {
    if (name == riseParameterName())
        rise = value;
    else if (name == fallParameterName())
        fall = value;
    else
        VLDEquilateralPolygon::setValueForParameter(value, name);
}

double VLDGearStellate::verifyValueForParameter(double value, std::string_view name) const {
    if (name == riseParameterName())
        return std::max(std::clamp(value, 0.0, 1.0), fall + kFractionGap);
    if (name == fallParameterName())
        return std::min(std::clamp(value, 0.0, 1.0), rise - kFractionGap);
    return VLDEquilateralPolygon::verifyValueForParameter(value, name);
}

// Snapping and output

bool VLDGearStellate::flankAtIndex(std::size_t index, Point* a, Point* b) const {
    const std::size_t tooth = index / 2;
    if (index >= nSnappingLines())
        return false;
    const double step = static_cast<double>(tooth) * gearPeriod();
    const Point c = centerStellate();
    const Point v = valleyCenter();
    if (index % 2 == 0) {
        const double at = normalizedAngle(fallAngle() + step);
        *a = along(c, radiusStellate(), at);
        *b = along(v, insideRadiusStellate(), at);
    } else {
        const double at = normalizedAngle(riseAngle() + step);
        *a = along(v, insideRadiusStellate(), at);
        *b = along(c, radiusStellate(), at);
    }
    return true;
}

std::size_t VLDGearStellate::nSnappingLines() const {
    return static_cast<std::size_t>((straightGear() ? 4 : 2) * sidesStellate());
}

void VLDGearStellate::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    if (straightGear())
        outlineEdgeAtIndex(index, nSnappingLines(), a, b);
    else
        flankAtIndex(index, a, b);
}

std::int64_t VLDGearStellate::orientSegments() const {
    return focusGear() && !straightGear() ? 0 : static_cast<std::int64_t>(nSnappingLines());
}

bool VLDGearStellate::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    if (index >= static_cast<std::size_t>(orientSegments()))
        return false;
    return straightGear() ? outlineEdgeAtIndex(index, nSnappingLines(), a, b) : flankAtIndex(index, a, b);
}

std::size_t VLDGearStellate::nSnappingPoints() const {
    if (focusGear())
        return straightGear() ? VLDBezierSnapPoints(*this).midPointSnappingPoints() - 1
                              : VLDBezierSnapPoints(*this).vertexOnlyNSnappingPoints();
    return VLDBezierSnapPoints(*this).midPointSnappingPoints();
}

Point VLDGearStellate::snappingPointAtIndex(std::size_t index) const {
    if (focusGear())
        return straightGear() ? VLDBezierSnapPoints(*this).midPointSnappingPointAtIndex(index, false)
                              : VLDBezierSnapPoints(*this).vertexOnlySnappingPointAtIndex(index);
    return VLDBezierSnapPoints(*this).midPointSnappingPointAtIndex(index, true);
}

VLDOutlineFigure VLDGearStellate::outlineFigure() const {
    if (straightGear() && !focusGear())
        return VLDEquilateralPolygon::outlineFigure();
    return pathFigure();
}

// Property list

std::span<const VLDStoredField<VLDGearStellate>> VLDGearStellate::storedFields() {
    using Field = VLDStoredField<VLDGearStellate>;
    static constexpr Field table[] = {
        Field::real("GearRiseFraction", &VLDGearStellate::rise)
            .inRange(-kLargestStored, kLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real("GearFallFraction", &VLDGearStellate::fall)
            .inRange(-kLargestStored, kLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
    };
    return table;
}

PlistValue VLDGearStellate::propertyListRepresentation() const {
    PlistValue written = VLDEquilateralPolygon::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDGearStellate::loadStellateKindProperties(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}
