/*
 * Measures, draws, edits and stores the angle at a centre C between a reference line and the arm
 * from C to the tip. The figures are worked out on demand from the connector's path, its glue and
 * four fields: the clockwise spinner in degrees, the attach angle in radians, and two radii kept
 * as fractions of the arm's length. The glue decides the reference line; its direction and the
 * arm's become the start and end angles, from which the arc and the reported value follow. arcPath
 * records both angles in lastStart and lastEnd, so it has to run before these are used for
 * drawing.
 */
#include "annotations/VLDAngleDimension.h"

#include "annotations/VLDDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDPathMeasuring.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezArcs.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "model/GraphicController.h"
#include "model/GraphicReports.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Shorter arms than this give the knob drags nothing to measure against.
constexpr double kShortestArm = 1e-4;
// Stored fractions beyond this are damage.
constexpr double kLargestFraction = 1000;

// These strings are the keys of the saved form. Renaming one makes the value in existing drawings
// go unread.
constexpr std::string_view kClockwiseSpinnerKey = "ClockwiseSpinnerAngle";
constexpr std::string_view kArcRadiusFractionKey = "ArcRadiusFraction";
constexpr std::string_view kAttachSpinnerAngleKey = "AttachSpinnerAngle";
constexpr std::string_view kAttachSpinnerRadiusKey = "AttachSpinnerRadiusFraction";
constexpr std::string_view kReferencePathKey = "ShouldDrawReferencePath";
constexpr std::string_view kAttachPathKey = "ShouldDrawAttachPath";
constexpr std::string_view kStartAngleKey = "StartAngle";
constexpr std::string_view kEndAngleKey = "EndAngle";

// The angle is in radians, measured from the positive x axis.
Point along(Point from, double angle, double distance) {
    return {from.x + distance * std::cos(angle), from.y + distance * std::sin(angle)};
}

Ref<BezierPath> lineFrom(Point from, Point to) {
    const Ref<BezierPath> line = BezierPath::path();
    line->moveTo(from);
    line->lineTo(to);
    return line;
}

// An angle in degrees brought into [0, 360).
double wrappedDegrees(double degrees) {
    // fmod keeps the sign of its first argument, so a negative remainder needs one more turn: 725
    // becomes 5, while -30 stays -30 and is then lifted to 330.
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

// Made at the first call and shared by later ones, as is the knob colour below.
const Ref<const platform::Color>& angleLineColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(0.7529411764705882, 0.4235294117647059, 0.1607843137254902);
    return color;
}

const Ref<const platform::Color>& angleKnobColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(1.0, 0.6588235294117647, 0.4549019607843137);
    return color;
}

} // namespace

VLDAngleDimension::VLDAngleDimension() = default;

Ref<VLDGraphic> VLDAngleDimension::makeGraphicOfSameClass() const {
    return platform::make<VLDAngleDimension>();
}

std::string VLDAngleDimension::typeNameForMenu() {
    return localizedAppString("Angle Dimension");
}

Ref<VLDGraphic> VLDAngleDimension::copy() const {
    // The base makes the copy; only the four fields the user sets are added here. The last drawn
    // angles and the two drawn flags are left out, since arcPath and drawWithRect set them anew.
    const Ref<VLDGraphic> copied = VLDAutoConnector::copy();
    if (auto* angle = dynamic_cast<VLDAngleDimension*>(copied.get())) {
        angle->clockwiseSpinner = clockwiseSpinner;
        angle->arcFraction = arcFraction;
        angle->attachAngle = attachAngle;
        angle->attachFraction = attachFraction;
    }
    return copied;
}

// Plain measures

bool VLDAngleDimension::clockwiseAngleDimension() const {
    // The spinner is an angle in degrees from the arm's direction, and the half turn it lies in
    // chooses the way round: 30 means clockwise, 330 the other way. Exactly 180 counts as the
    // other way.
    return clockwiseSpinner >= 0 && clockwiseSpinner < 180;
}

double VLDAngleDimension::referenceDistanceAngleDimension() const {
    return distanceBetweenPoints(centerAngleDimension(), tipAngleDimension());
}

double VLDAngleDimension::radiusAngleDimension() const {
    // Keeping a fraction lets the arc grow with the arm: at 0.5 an arm of 200 gives a radius of
    // 100, and pulling the tip out to 300 makes it 150.
    return arcFraction * referenceDistanceAngleDimension();
}

double VLDAngleDimension::attachSpinnerRadius() const {
    return attachFraction * referenceDistanceAngleDimension();
}

Point VLDAngleDimension::attachSpinnerKnobPoint() const {
    // attachAngle is a direction in the drawing, not relative to the arm, so this knob does not
    // swing round when the tip moves. Its distance from the centre still scales with the arm.
    return along(centerAngleDimension(), attachAngle, attachSpinnerRadius());
}

// Glue

VLDAngleDimension::Attachment VLDAngleDimension::attachment(int spot) const {
    // Spot 0 is the connector's start and spot 1 its end. An end that is not glued has a null
    // graphic, which callers test before they use the index.
    const VLDConnectionTarget& ends = connectionTargetRecord();
    return {ends.targetGraphicOForSpot(spot), ends.targetIndexForSpot(spot)};
}

std::int64_t VLDAngleDimension::divisor() const {
    // The number of connection indexes in each path segment: index / divisor is the segment and
    // index % divisor the step along it. With a divisor of 4, index 6 is halfway along segment 1.
    // Callers check for zero before dividing.
    return connectorSpec().segmentDivisor();
}

VLDGraphic* VLDAngleDimension::startAttachGraphic() const {
    return attachment(0).graphic;
}

VLDGraphic* VLDAngleDimension::endAttachGraphic() const {
    return attachment(1).graphic;
}

bool VLDAngleDimension::startAttachedToVertex() const {
    const Attachment start = attachment(0);
    const std::int64_t d = divisor();
    // A vertex is where a segment begins, so its index is a multiple of the divisor: 0, 4, 8 for a
    // divisor of 4. The zero test has to stand before the remainder.
    return start.graphic && start.index >= 0 && d != 0 && start.index % d == 0;
}

// Tells whether the arm runs along a single segment of one path, in which case drawWithRect does
// not draw the arm over it.
bool VLDAngleDimension::bothEndsAttachedToSameSegment() const {
    const Attachment start = attachment(0);
    const Attachment end = attachment(1);
    const std::int64_t d = divisor();
    if (!start.graphic || start.graphic != end.graphic || !dynamic_cast<const VLDBezier*>(start.graphic) ||
        d == 0 || start.index < 0 || end.index < 0)
        return false;
    // With a divisor of 4, indexes 5 and 7 both fall in segment 1.
    if (start.index / d == end.index / d)
        return true;
    // A vertex is counted with the segment that starts there, so the two ends of one segment have
    // different quotients: vertices 4 and 8 give 1 and 2. Neighbouring vertices are therefore
    // accepted separately.
    const bool vertices = start.index % d == 0 && end.index % d == 0;
    return vertices && std::llabs(start.index / d - end.index / d) == 1;
}

bool VLDAngleDimension::choicePossibleForReferenceEndPoint() const {
    const Attachment start = attachment(0);
    if (!start.graphic)
        return false;
    const std::int64_t m = start.graphic->maxConnectionsForConnectorSpec(connectorSpec());
    // Only an index with a neighbour on both sides leaves a choice, for example 1 to 7 when there
    // are 9 connections. With the end glued to the same graphic, angleReferenceEndPoint decides
    // without choosing by the knob's nearness.
    return start.index > 0 && start.index < m - 1 && endAttachGraphic() != start.graphic;
}

bool VLDAngleDimension::startGraphicIsCurved() const {
    const VLDGraphic* start = startAttachGraphic();
    const Ref<BezierPath> drawn = start ? start->bezPathForDrawing() : nullptr;
    return drawn && pathIsCurved(*drawn);
}

// The reference line

Point VLDAngleDimension::angleReferenceEndPointCurvedTarget() const {
    const Attachment start = attachment(0);
    const Ref<BezierPath> drawn = start.graphic ? start.graphic->bezPathForDrawing() : nullptr;
    if (!drawn || drawn->elementCount() == 0)
        return {};
    const std::int64_t d = divisor();
    if (d == 0 || start.index < 0)
        return pointAtBezierIndex(*drawn, 0);
    VLDBezSegment segment;
    // Segment i joins elements i and i + 1, so the last segment of n elements is n - 2; the limit
    // keeps the load inside the path.
    const int last = std::max(0, drawn->elementCount() - 2);
    segment.loadFromPath(drawn.get(), static_cast<int>(std::min<std::int64_t>(start.index / d, last)));
    double theta = 0;
    // The remainder is the fraction along the segment: index 6 with a divisor of 4 gives 2 / 4,
    // the middle. Only the tangent's direction is used; the line itself is laid through C.
    segment.tangentAtFractionAlong(static_cast<double>(start.index % d) / static_cast<double>(d), &theta);
    const Point c = centerAngleDimension();
    const double r = attachSpinnerRadius();
    // A tangent points two ways, so both ends are tried and the one nearer the attach knob wins.
    // Dragging the knob across to the other side thus flips the reference line; a tie goes to the
    // forward end.
    const Point forward = along(c, theta, r);
    const Point back = along(c, theta + kPi, r);
    const Point knob = attachSpinnerKnobPoint();
    return distanceBetweenPoints(back, knob) < distanceBetweenPoints(forward, knob) ? back : forward;
}

// Extends the tangent through C to the side away from its end, by the distance between that end
// and the attach knob. As the point lies on the line through C, starting the reference line here
// instead of at C leaves its direction, and so the start angle, unchanged.
Point VLDAngleDimension::tangentIndicatorEndPoint() const {
    const Point end = angleReferenceEndPointCurvedTarget();
    const Point c = centerAngleDimension();
    return along(c, angleFromPointToPoint(end, c), distanceBetweenPoints(end, attachSpinnerKnobPoint()));
}

Point VLDAngleDimension::angleReferenceStartPoint() const {
    if (startAttachGraphic() && startGraphicIsCurved())
        return tangentIndicatorEndPoint();
    return centerAngleDimension();
}

// Picks what the arm is measured against: the attach knob for a free start, the tangent on a
// curved graphic, otherwise a neighbouring connection point along the graphic's edge. The curved
// case has to come before the neighbours, since the line to a neighbour on a curve is a chord and
// not the tangent.
Point VLDAngleDimension::angleReferenceEndPoint() const {
    const Attachment start = attachment(0);
    if (!start.graphic)
        return attachSpinnerKnobPoint();
    if (startGraphicIsCurved())
        return angleReferenceEndPointCurvedTarget();
    const VLDConnectorSpec& spec = connectorSpec();
    const std::int64_t m = start.graphic->maxConnectionsForConnectorSpec(spec);
    const std::int64_t a = start.index;
    // At the first or last connection there is a neighbour on one side only, so the knob has no
    // say.
    if (a <= 0)
        return start.graphic->pointForConnectionIndex(1, spec);
    if (a >= m - 1)
        return start.graphic->pointForConnectionIndex(m - 2, spec);
    const Point before = start.graphic->pointForConnectionIndex(a - 1, spec);
    const Point after = start.graphic->pointForConnectionIndex(a + 1, spec);
    const Point c = centerAngleDimension();
    if (endAttachGraphic() == start.graphic) {
        // Between vertices both neighbours lie on the segment the start is glued to, so the free
        // direction of the knob serves instead.
        if (!startAttachedToVertex())
            return attachSpinnerKnobPoint();
        // The other edge at the vertex: the neighbour whose direction differs more from the arm.
        const double e = endAngleDimension();
        const double toBefore = std::fabs(angleFromPointToPoint(c, before) - e);
        const double toAfter = std::fabs(angleFromPointToPoint(c, after) - e);
        return toBefore < toAfter ? after : before;
    }
    const Point knob = attachSpinnerKnobPoint();
    // The knob's position chooses between the two directions along the edge; a tie goes to the
    // lower index.
    return distanceBetweenPoints(after, knob) < distanceBetweenPoints(before, knob) ? after : before;
}

Ref<BezierPath> VLDAngleDimension::angleReferencePath() const {
    return lineFrom(angleReferenceStartPoint(), angleReferenceEndPoint());
}

// Directions and the measure

double VLDAngleDimension::endAngleDimension() const {
    return normalizedAngle(angleFromPointToPoint(centerAngleDimension(), tipAngleDimension()));
}

double VLDAngleDimension::startAngleDimension() const {
    // Taken from the reference line's own start, which for a curved graphic lies beyond C on the
    // same line.
    return normalizedAngle(angleFromPointToPoint(angleReferenceStartPoint(), angleReferenceEndPoint()));
}

double VLDAngleDimension::angleAngleDimension() const {
    return normalizedAngle(endAngleDimension() - startAngleDimension());
}

double VLDAngleDimension::measuredDegrees() const {
    // The two ways round always add up to 360, so flipping the clockwise spinner turns a reading
    // of 90 into 270 while both lines stay where they are.
    const double sweep = radiansToDegrees(reflectedAngle(angleAngleDimension()));
    return clockwiseAngleDimension() ? sweep : 360 - sweep;
}

bool VLDAngleDimension::connectionAllowedToGraphic(const VLDGraphic& graphic) const {
    // Other angle dimensions and text areas are refused here whatever the base would say; for the
    // rest the base decides.
    if (dynamic_cast<const VLDAngleDimension*>(&graphic) || graphic.className() == "VLDTextArea")
        return false;
    return VLDAutoConnector::connectionAllowedToGraphic(graphic);
}

bool VLDAngleDimension::supportsDimensionReport(std::int32_t code) const {
    return code == kReportAuto || code == kReportDegrees || code == kReportRadians;
}

std::vector<VLDReportInfo> VLDAngleDimension::dimensionReportInfos(std::int32_t) const {
    // The unit comes from the dimension's own report setting, not from the argument, which is
    // unused. Anything but radians, and a missing dimension too, reports degrees.
    const VLDDimension* own = dimension();
    const double degrees = measuredDegrees();
    if (own && own->dimensionReport() == kReportRadians)
        return {VLDReportInfo::reportWithAngleRadians(degreesToRadians(degrees))};
    return {VLDReportInfo::reportWithAngleDegrees(degrees)};
}

// Knobs

double VLDAngleDimension::spinnerLength() const {
    const GraphicController* controller = graphicController();
    // Sized by the handles and not by the arm, so the spinner stays usable on a small angle.
    // Without a controller the length is 0 and the clockwise knob falls on the arc radius knob.
    return 6 * (controller ? controller->graphicHalfHandleWidth() : 0);
}

Point VLDAngleDimension::arcRadiusKnobPoint() const {
    return along(centerAngleDimension(), endAngleDimension(), radiusAngleDimension());
}

Point VLDAngleDimension::clockwiseSpinnerKnobPoint() const {
    // The spinner's degrees are added to the arm's direction, so the knob turns with the arm: at 0
    // it points straight on towards the tip's side.
    const double phi = normalizedAngle(degreesToRadians(clockwiseSpinner) + endAngleDimension());
    return along(arcRadiusKnobPoint(), phi, spinnerLength());
}

Point VLDAngleDimension::pointForAngleDimensionKnob(std::int64_t knob) const {
    switch (knob) {
    case kClockwiseKnob:
        return clockwiseSpinnerKnobPoint();
    case kArcRadiusKnob:
        return arcRadiusKnobPoint();
    case kAttachKnob:
        return attachSpinnerKnobPoint();
    default:
        return {};
    }
}

Ref<BezierPath> VLDAngleDimension::clockwiseControlPath() const {
    // Shows the track of the clockwise knob: an arc about the arc radius knob, reaching the
    // spinner's span to either side of the arm's direction. These are the limits
    // setClockwiseSpinnerAngleFromKnobPoint enforces, so both must use the same span.
    const Ref<BezierPath> control = BezierPath::path();
    const double e = radiansToDegrees(endAngleDimension());
    vldAppendBezierPathWithArcWithCenter(*control, arcRadiusKnobPoint(), spinnerLength(),
                                         e + kClockwiseSpinnerSpanDegrees, e - kClockwiseSpinnerSpanDegrees,
                                         true);
    return control;
}

void VLDAngleDimension::setArcRadiusFractionFromKnobPoint(Point point) {
    const double arm = referenceDistanceAngleDimension();
    // On a nearly zero arm the division would give a huge or undefined fraction, so the old one is
    // kept. Otherwise a knob 50 from the centre on an arm of 200 gives 0.25.
    if (arm > kShortestArm)
        arcFraction = distanceBetweenPoints(point, centerAngleDimension()) / arm;
}

void VLDAngleDimension::setClockwiseSpinnerAngleFromKnobPoint(Point point) {
    const double beta =
        normalizedAngle(angleFromPointToPoint(arcRadiusKnobPoint(), point) - endAngleDimension());
    const double f = radiansToDegrees(beta);
    // A point behind the allowed span goes to the limit on its own side of the half turn. With a
    // span of 60, 100 becomes 60 and 200 becomes 300, so the drag still chooses the way round.
    if (f > kClockwiseSpinnerSpanDegrees && f < 360 - kClockwiseSpinnerSpanDegrees)
        clockwiseSpinner = beta < kPi ? kClockwiseSpinnerSpanDegrees : 360 - kClockwiseSpinnerSpanDegrees;
    else
        clockwiseSpinner = f;
}

void VLDAngleDimension::setAttachSpinnerFromKnobPoint(Point point, std::uint64_t modifierFlags) {
    const Point c = centerAngleDimension();
    const double arm = referenceDistanceAngleDimension();
    // The distance is taken from the point as dragged, before any snapping, so Shift changes only
    // the direction.
    if (arm > kShortestArm)
        attachFraction = distanceBetweenPoints(point, c) / arm;
    double angle = angleFromPointToPoint(c, point);
    // Snapping to steps of 15 degrees applies only while the start is not glued, where the knob
    // itself is the end of the reference line.
    if ((modifierFlags & kShiftKeyMask) != 0 && !startAttachGraphic())
        angle = snapAngleToStep(angle + degreesToRadians(7.5), 15);
    attachAngle = angle;
}

std::int64_t VLDAngleDimension::nKnobs() const {
    // The three added are the clockwise, arc radius and attach knobs. pointForKnob and
    // resizeByMovingKnob test for them as one range, so their numbers have to stay consecutive.
    return VLDAutoConnector::nKnobs() + 3;
}

Point VLDAngleDimension::pointForKnob(std::int64_t knob) const {
    // The connector's own knobs (ends and controls) keep their points.
    if (knob >= kClockwiseKnob && knob <= kAttachKnob)
        return pointForAngleDimensionKnob(knob);
    return VLDAutoConnector::pointForKnob(knob);
}

std::int64_t VLDAngleDimension::knobUnderPoint(Point point) const {
    // Where knobs overlap the first one tested wins: clockwise, arc radius, attach, and then the
    // connector's own.
    for (const std::int64_t knob : {kClockwiseKnob, kArcRadiusKnob})
        if (platform::pointInRect(point, handleHitRectAtPoint(pointForAngleDimensionKnob(knob))))
            return knob;
    // The same condition under which drawHandlesInView draws the attach knob; the two must change
    // together, or a knob that is not drawn could be grabbed.
    const bool attachShown =
        choicePossibleForReferenceEndPoint() || !startAttachGraphic() || !startAttachedToVertex();
    if (attachShown && platform::pointInRect(point, handleHitRectAtPoint(attachSpinnerKnobPoint())))
        return kAttachKnob;
    return VLDAutoConnector::knobUnderPoint(point);
}

// On return the vector holds the move the knob really made, since each knob is bound to its track.
// With C at the origin, the arm along x and the arc knob at (50, 0), a pull of (0, 50) sets a
// radius of about 70.7, so the vector becomes about (20.7, 0).
std::int64_t VLDAngleDimension::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                   std::uint64_t modifierFlags) {
    if (knob < kClockwiseKnob || knob > kAttachKnob)
        return VLDAutoConnector::resizeByMovingKnob(knob, vector, modifierFlags);
    // Must be read before the setters run, as the knob's point is derived from the fields they
    // change.
    const Point old = pointForAngleDimensionKnob(knob);
    const Point target = old + *vector;
    willChange();
    if (knob == kArcRadiusKnob)
        setArcRadiusFractionFromKnobPoint(target);
    else if (knob == kClockwiseKnob)
        setClockwiseSpinnerAngleFromKnobPoint(target);
    else
        setAttachSpinnerFromKnobPoint(target, modifierFlags);
    *vector = pointForAngleDimensionKnob(knob) - old;
    didChange();
    return knob;
}

void VLDAngleDimension::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDAutoConnector::drawHandlesInView(context);
    const GraphicController* controller = graphicController();
    const double width = 0.4 * (controller ? controller->graphicHalfHandleWidth() : 0);
    // With a choice of neighbours, a line ties the knob to the point it has chosen. With a free
    // start or one glued between vertices the knob stands alone, and at a vertex that leaves no
    // choice it is not drawn.
    if (choicePossibleForReferenceEndPoint()) {
        const Ref<BezierPath> link = lineFrom(attachSpinnerKnobPoint(), angleReferenceEndPoint());
        link->setLineWidth(width);
        context.strokePath(*link, *angleLineColor());
        drawHandleAtPoint(context, attachSpinnerKnobPoint(), *angleKnobColor());
    } else if (!(startAttachGraphic() && startAttachedToVertex())) {
        drawHandleAtPoint(context, attachSpinnerKnobPoint(), *angleKnobColor());
    }
    drawHandleAtPoint(context, clockwiseSpinnerKnobPoint(), *angleKnobColor());
    const Ref<BezierPath> control = clockwiseControlPath();
    control->setLineWidth(width);
    context.strokePath(*control, *angleLineColor());
    drawHandleAtPoint(context, arcRadiusKnobPoint(), *angleKnobColor());
}

// The arc

Ref<BezierPath> VLDAngleDimension::arcPath() const {
    // The cached path is emptied and refilled on each call. A caller that wants to alter the
    // result has to copy it first, as drawWithRect does.
    const Ref<BezierPath>& arc = cachedBezPathForDrawing();
    arc->removeAllPoints();
    lastStart = startAngleDimension();
    lastEnd = endAngleDimension();
    // Without two path elements there is no centre and tip to measure from, so the arc stays
    // empty; callers test its element count.
    if (bezPath()->elementCount() >= 2)
        vldAppendBezierPathWithArcWithCenter(*arc, centerAngleDimension(), radiusAngleDimension(),
                                             radiansToDegrees(lastStart), radiansToDegrees(lastEnd),
                                             clockwiseAngleDimension());
    const_cast<VLDAngleDimension&>(*this).setBezPathForDrawingValid(true);
    return arc;
}

Ref<BezierPath> VLDAngleDimension::bezPathForDrawing() const {
    // Has to come first: arcPath sets the lastStart and lastEnd read below.
    const Ref<BezierPath> arc = arcPath();
    const VLDDimension* own = dimension();
    const Rect text = own ? own->exactEnclosingRect() : Rect{};
    const double s = radiansToDegrees(lastStart);
    const double e = radiansToDegrees(lastEnd);
    // The arc is left whole unless there is dimension text with a real size and a positive gap to
    // leave round it. Angles no more than 2 degrees apart are not broken either.
    if (arc->elementCount() < 2 || !own || text.size.width <= 0 || text.size.height <= 0 ||
        own->annotationFormat() != VLDAnnotation::kFormatDimension || own->dimensionVoid() <= 0 ||
        std::fabs(s - e) <= 2)
        return arc;
    // The gap is widened to twice the void where the text has a drawn box round it.
    double pad = own->dimensionVoid();
    if (own->dimensionBoxStyle() && own->dimensionBoxStyle()->drawsLine())
        pad *= 2;
    Point first;
    Point second;
    // Only an arc that crosses the padded text rectangle exactly twice can be split into two
    // pieces; with one crossing or none it stays whole.
    if (pathRectIntersections(*arc, &first, &second, platform::insetRect(text, -pad, -pad)) != 2)
        return arc;
    const Point c = centerAngleDimension();
    const double r = radiusAngleDimension();
    const bool clockwise = clockwiseAngleDimension();
    const Ref<BezierPath> broken = BezierPath::path();
    // The crossing points are turned back into angles about C, so both pieces lie on the original
    // circle: from the start angle to the first crossing, then from the second to the end angle.
    vldAppendBezierPathWithArcWithCenter(*broken, c, r, s, radiansToDegrees(angleFromPointToPoint(c, first)),
                                         clockwise);
    // Starts a separate piece, so that no line bridges the gap left for the text.
    broken->moveTo(second);
    vldAppendBezierPathWithArcWithCenter(*broken, c, r, radiansToDegrees(angleFromPointToPoint(c, second)), e,
                                         clockwise);
    return broken;
}

// Drawing

void VLDAngleDimension::drawWithRect(platform::GraphicsContext& context, const Rect& rect,
                                     const VLDColorModification& colorModification, bool toImage) const {
    // Cleared before the early return, so that the flags, which are also saved, describe this
    // drawing and not an earlier one.
    drewReference = false;
    drewAttach = false;
    if (bezPath()->elementCount() < 2)
        return;
    // Works on a copy because the style is applied to the path itself, and an unbroken arc is the
    // cached path.
    const Ref<BezierPath> arc = bezPathForDrawing()->copy();
    const Ref<const VLDGraphicStyle> style = colorModification.modifyGraphicStyle(graphicStyle());
    const GraphicController* controller = graphicController();
    const double minLineWidth = controller ? controller->minLineWidth() : 0.5;
    const bool strokes = style->drawsLine() && style->lineColor();
    if (arc->elementCount() > 0) {
        style->applyStyleToBezier(*arc, minLineWidth);
        if (strokes)
            strokePath(context, *arc, *style);
        if (!bothEndsAttachedToSameSegment()) {
            const Ref<BezierPath> arm = lineFrom(centerAngleDimension(), tipAngleDimension());
            style->applyStyleToBezier(*arm, minLineWidth);
            if (strokes)
                strokePath(context, *arm, *style);
            drewAttach = true;
        }
        // The reference line is drawn for a free start, for a start between vertices when the end
        // is glued as well, and on a curved graphic, where the tangent is not part of the outline.
        // In the other cases the graphic's own edge stands for it.
        if (!startAttachGraphic() || (!startAttachedToVertex() && endAttachGraphic()) ||
            startGraphicIsCurved()) {
            const Ref<BezierPath> reference = angleReferencePath();
            style->applyStyleToBezier(*reference, minLineWidth);
            if (strokes)
                strokePath(context, *reference, *style);
            drewReference = true;
        }
    }
    const Ref<const VLDArrow> heads = arrow();
    // The arrows get the whole arc and not the broken one, so the gap for the text does not affect
    // them.
    if (heads && heads->arrowWillDraw())
        heads->drawArrowsForPath(context, *arcPath(), *style, colorModification, minLineWidth);
    const Ref<PathAnnotation>& text = annotation();
    if (text && text->annotationInUse() &&
        platform::intersectsRect(text->annotationBoundsForPath(*this), rect))
        text->drawAnnotationForPath(const_cast<VLDAngleDimension&>(*this), context, colorModification,
                                    toImage);
}

Rect VLDAngleDimension::angleVisibleBounds() const {
    const Point c = centerAngleDimension();
    Rect rect;
    const Ref<PathAnnotation>& text = annotation();
    if (text && text->annotationInUse())
        rect = text->annotationBoundsForPath(*this);
    // Without text bounds the rect starts at C rather than at the origin.
    if (rect.size.width <= 0 && rect.size.height <= 0)
        rect = Rect{c, {0, 0}};
    // The centre and tip are included in any case, even when the arm itself is not drawn.
    rect = rectExpandedToPoint(rect, c);
    rect = rectExpandedToPoint(rect, tipAngleDimension());
    const Ref<BezierPath> arc = arcPath();
    if (arc->elementCount() > 0)
        rect = unionRectAllowingEmpty(rect, arc->bounds());
    if (!startAttachGraphic() || startGraphicIsCurved()) {
        rect = rectExpandedToPoint(rect, angleReferenceStartPoint());
        rect = rectExpandedToPoint(rect, angleReferenceEndPoint());
    }
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const Ref<const VLDArrow> heads = arrow();
    if (style && heads && (heads->arrowAtFrontEnd() || heads->arrowAtBackEnd()) && arc->elementCount() > 0)
        rect = unionRectAllowingEmpty(rect, heads->arrowBoundsForPath(*arc, *style));
    // A stroke lies half on each side of its path, so half the line width is added all round.
    if (style && style->drawsLine())
        rect = platform::insetRect(rect, -style->lineWidth() / 2, -style->lineWidth() / 2);
    return rect;
}

Rect VLDAngleDimension::exactBounds() const {
    return bezPath()->elementCount() < 2 ? VLDAutoConnector::exactBounds() : angleVisibleBounds();
}

Rect VLDAngleDimension::generateVisibleBounds() const {
    if (bezPath()->elementCount() < 2)
        return VLDAutoConnector::generateVisibleBounds();
    const Rect rect = angleVisibleBounds();
    cacheVisibleBounds(rect);
    invalidateBezPathForRubberbandSelect();
    return rect;
}

Rect VLDAngleDimension::generateSelectedBounds() const {
    if (bezPath()->elementCount() < 2)
        return VLDAutoConnector::generateSelectedBounds();
    Rect rect = visibleBounds();
    // All three knobs count here, even an attach knob that is not drawn at the moment.
    for (const std::int64_t knob : {kClockwiseKnob, kArcRadiusKnob, kAttachKnob})
        rect = rectExpandedToPoint(rect, pointForAngleDimensionKnob(knob));
    rect = rectExpandedToPoint(rect, angleReferenceEndPoint());
    rect = unionRectAllowingEmpty(rect, clockwiseControlPath()->bounds());
    const GraphicController* controller = graphicController();
    const double grow = controller ? controller->graphicHalfHandleBoundsWidth() : 0;
    // Knob points are the centres of their handles, so the rectangle grows by half a handle to
    // cover them whole.
    rect = adjustBoundsRect(platform::insetRect(rect, -grow, -grow));
    cacheSelectedBounds(rect);
    return rect;
}

// Snapping

Point VLDAngleDimension::guideLinePointWithIndex(std::int64_t index) const {
    // Indexes 0 and 1 are the path's first two points, 2 and 3 the two ends of the drawn arc, and
    // the rest give the end of the reference line. Where there is no such point the origin is
    // returned.
    const Ref<BezierPath> path = bezPath();
    if (index == 0 || index == 1)
        return index < path->elementCount() ? pointAtBezierIndex(*path, index) : Point{};
    if (index == 2 || index == 3) {
        const Ref<BezierPath> arc = bezPathForDrawing();
        if (arc->elementCount() == 0)
            return {};
        return pointAtBezierIndex(*arc, index == 2 ? 0 : arc->elementCount() - 1);
    }
    return path->elementCount() >= 2 ? angleReferenceEndPoint() : Point{};
}

std::int32_t VLDAngleDimension::snapFoundWithIndex(std::int64_t index) const {
    // Uses the numbering of guideLinePointWithIndex, so the two must change together. The path's
    // second point and the reference end share a code, and the arc's ends have another.
    if (index == 0)
        return 2;
    if (index == 1 || index == 4)
        return 8;
    return 3;
}

// Stored form

std::span<const VLDStoredField<VLDAngleDimension>> VLDAngleDimension::storedFields() {
    using Field = VLDStoredField<VLDAngleDimension>;
    using Dimension = VLDAngleDimension;
    // Angles: any finite value is brought into one turn after reading, but past this many turns the
    // remainder loses the digits a drawing shows.
    constexpr double kAngleRange = vld_stored::kMaxStoredCoordinate;
    // An infinite number is read as none, keeping what the dimension had, as it always was.
    static constexpr Field table[] = {
        Field::real(kClockwiseSpinnerKey, &Dimension::clockwiseSpinner)
            .inRange(-kAngleRange, kAngleRange, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real(kArcRadiusFractionKey, &Dimension::arcFraction)
            .inRange(0, kLargestFraction, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real(kAttachSpinnerAngleKey, &Dimension::attachAngle)
            .inRange(-kAngleRange, kAngleRange, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real(kAttachSpinnerRadiusKey, &Dimension::attachFraction)
            .inRange(0, kLargestFraction, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::flag(kReferencePathKey, &Dimension::drewReference),
        Field::flag(kAttachPathKey, &Dimension::drewAttach),
        Field::real(kStartAngleKey, &Dimension::lastStart)
            .inRange(-kAngleRange, kAngleRange, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real(kEndAngleKey, &Dimension::lastEnd)
            .inRange(-kAngleRange, kAngleRange, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
    };
    // The table is static, so the span stays valid after the return.
    return table;
}

bool VLDAngleDimension::readsStoredKey(std::string_view key) const {
    return storedFieldsHoldKey<VLDAngleDimension>(storedFields(), key) ||
           VLDAutoConnector::readsStoredKey(key);
}

PlistValue VLDAngleDimension::propertyListRepresentation() const {
    // The base's entries come first and this class's fields are added to the same dictionary; a
    // list that is not a dictionary is returned as the base made it.
    PlistValue list = VLDAutoConnector::propertyListRepresentation();
    if (platform::PlistDictionary* entries = list.mutableDictionary())
        writeStoredFields(storedFields(), *this, *entries);
    return list;
}

void VLDAngleDimension::loadPropertyListRepresentation(const PlistValue& list) {
    VLDAutoConnector::loadPropertyListRepresentation(list);
    // A key missing from the list stands for its default, not for what the dimension held before; the
    // spinners keep theirs.
    drewReference = false;
    drewAttach = false;
    lastStart = 0;
    lastEnd = 0;
    readStoredFields(storedFields(), list, *this);
    // Needed because clockwiseAngleDimension compares the plain number: a stored 390 means the
    // same as 30, but unwrapped it would fail the test for below 180 and turn the arc the other
    // way.
    clockwiseSpinner = wrappedDegrees(clockwiseSpinner);
    // These three are in radians, unlike the spinner above. fmod leaves a value between minus and
    // plus one turn, and the added turn makes it positive before it is normalized.
    attachAngle = normalizedAngle(std::fmod(attachAngle, 2 * kPi) + 2 * kPi);
    lastStart = normalizedAngle(std::fmod(lastStart, 2 * kPi) + 2 * kPi);
    lastEnd = normalizedAngle(std::fmod(lastEnd, 2 * kPi) + 2 * kPi);
}
