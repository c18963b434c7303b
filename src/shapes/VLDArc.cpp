// The arc graphic: its path built from the parameters, persistence, and the edits that transform, flip,
// reverse, cut and convert it.

#include "shapes/VLDArc.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/SegmentList.h"
#include "geometry/VLDBezArcs.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersect.h"
#include "shapes/PathClassNames.h"
#include "shapes/PathGuides.h"
#include "shapes/VLDPie.h"
#include "shapes/VLDSpiral.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <cstdio>
#include <optional>

using platform::AffineTransform;
using platform::BezierPath;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// These strings are the keys of the saved dictionary, so changing one would leave the value in
// existing drawings unread. The orientation and axes keys also serve the natural size properties.
constexpr std::string_view kArcCenterKey = "VlArcCenter";
constexpr std::string_view kRadiusKey = "VlArcRadius";
constexpr std::string_view kStartAngleKey = "VlArcStartAngle";
constexpr std::string_view kEndAngleKey = "VlArcEndAngle";
constexpr std::string_view kOrientationKey = "VlArcOrientation";
constexpr std::string_view kAxesKey = "VlArcAxes";
constexpr std::string_view kClockwiseKey = "VlArcClockwise";

// Stored numbers keep 12 digits.
constexpr std::int32_t kStoredDigits = 12;
// Axis factors this close to 1 leave the circle unstretched.
constexpr double kCircularTolerance = 1e-4;
// The flips treat an arc this close to circular and unturned as a circle.
constexpr double kFlipCircularTolerance = 0.01;
constexpr double kFlipOrientationTolerance = 0.002;
// The reference path's axis lines reach a little beyond the quarter arc.
constexpr double kRefAxisReach = 1.15;

// Gives the natural size writers a dictionary to add to when the base class answers something
// else.
PlistValue dictionaryOr(PlistValue given) {
    return given.isDictionary() ? given : PlistValue::dictionary();
}

} // namespace

Ref<VLDGraphic> VLDArc::makeGraphicOfSameClass() const {
    return platform::make<VLDArc>();
}

std::string VLDArc::typeNameForMenu() {
    return localizedAppString("Arc");
}

// Goes through the setters, so the other arc's cached orientation transform is marked stale along
// the way. Its path is not rebuilt here; the caller sends bezCreate once the parameters are in
// place.
void VLDArc::copyArcParametersTo(VLDArc& other) const {
    other.setStartAngleArc(startAngle);
    other.setEndAngleArc(endAngle);
    other.setOrientationArc(orientation);
    other.setCenterArc(center);
    other.setRadiusArc(radius);
    other.setAxesArc(axes);
    other.setClockwiseArc(clockwise);
}

Ref<VLDGraphic> VLDArc::copy() const {
    const Ref<VLDGraphic> copied = VLDBezier::copy();
    if (auto* arc = dynamic_cast<VLDArc*>(copied.get())) {
        copyArcParametersTo(*arc);
        // The virtual call builds the path by the rule of the copy's own class, from the
        // parameters just set.
        arc->bezCreate();
    }
    return copied;
}

template <typename Shape> Ref<VLDGraphic> VLDArc::sampleArc(const Rect& bounds) {
    const Ref<Shape> sample = platform::make<Shape>();
    const bool zero = bounds.size.width == 0;
    // The centre sits on the left side of the rect at half its height, and the arc opens towards
    // +x. A rect of 60 by 40 at the origin gives radius 60 and centre (0, 20).
    sample->setRadiusArc(zero ? 100 : bounds.size.width);
    const double offset = zero ? 12.5 : bounds.size.height / 2;
    // A new arc has clockwise false and so runs through decreasing angles: from 30 down to −30
    // degrees it sweeps 60 degrees through 0, not the 300 degrees the other way round.
    sample->setStartAngleArc(degreesToRadians(30));
    sample->setEndAngleArc(normalizedAngle(degreesToRadians(-30)));
    sample->setCenterArc({bounds.origin.x, bounds.origin.y + offset});
    sample->bezCreate();
    return sample;
}

Ref<VLDGraphic> VLDArc::defaultGraphicWithBounds(const Rect& bounds) {
    return sampleArc<VLDArc>(bounds);
}

Ref<VLDGraphic> VLDPie::defaultGraphicWithBounds(const Rect& bounds) {
    return sampleArc<VLDPie>(bounds);
}

Ref<VLDGraphic> VLDSpiral::defaultGraphicWithBounds(const Rect& bounds) {
    return sampleArc<VLDSpiral>(bounds);
}

bool VLDArc::isCircularArc() const {
    // The orientation is not consulted. A factor of 1.00005 still counts as circular while 1.0002
    // does not, and for a circular arc the transform stays the identity whatever orientation is
    // stored.
    return std::fabs(axes.x - 1) <= kCircularTolerance && std::fabs(axes.y - 1) <= kCircularTolerance;
}

// Path and geometry

void VLDArc::appendArcToPath(BezierPath& path) const {
    vldAppendBezierPathWithArcWithCenter(path, center, radius, radiansToDegrees(startAngle),
                                         radiansToDegrees(endAngle), privateClockwise());
}

void VLDArc::arcBezCreate() {
    const Ref<BezierPath> path = bezPath();
    const double minLineWidth = drawingMinLineWidth();
    // The existing path object is emptied and refilled rather than replaced.
    path->removeAllPoints();
    if (firstCreateStep()) {
        // The preview: both radii with the arc between them, unstretched; the cached points stay.
        path->moveTo(center);
        path->lineTo(pointAtAngle(center, startAngle, radius));
        appendArcToPath(*path);
        path->moveTo(pointAtAngle(center, endAngle, radius));
        path->lineTo(center);
    } else {
        appendArcToPath(*path);
        // Regenerated without asking orientationValid, because the centre and radius setters do
        // not clear that flag although the matrix and the reference path depend on them. The
        // handle points come last, since they are read from the transformed path.
        generateOrientationTransform();
        path->transformUsing(orientationMatrix);
        generateHandlePoints();
    }
    graphicStyle()->applyStyleToBezier(*path, minLineWidth);
    // The base version is called by name, because this class's own would clear orientationValid
    // and discard the transform just made.
    VLDBezier::invalidateBounds();
}

void VLDArc::didChange() {
    VLDBezier::didChange();
    bezCreate();
}

void VLDArc::generateOrientationTransform() const {
    orientationMatrix = AffineTransform::identity();
    if (!isCircularArc()) {
        // Applied to a point: to the centre's frame, stretched, turned, and back.
        orientationMatrix.translateBy(center.x, center.y);
        // Each call acts on a point before the calls already made, so these lines read in the
        // reverse of the applied order. With centre (10, 10), factors (2, 1) and a turn of 90
        // degrees, the point (13, 10) has the offset (3, 0), which stretches to (6, 0), turns to
        // (0, 6) and lands on (10, 16).
        orientationMatrix.rotateByRadians(orientation);
        orientationMatrix.scaleBy(axes.x, axes.y);
        orientationMatrix.translateBy(-center.x, -center.y);
    }
    generateRefPath();
    orientationValid = true;
}

const AffineTransform& VLDArc::orientationTransform() const {
    if (!orientationValid)
        generateOrientationTransform();
    return orientationMatrix;
}

const Ref<BezierPath>& VLDArc::referencePath() const {
    // The reference path is made together with the matrix, so one flag covers both. After a plain
    // change of centre or radius the flag may still be set; bezCreate has to run before this
    // answer is current.
    if (!orientationValid)
        generateOrientationTransform();
    return refPath;
}

void VLDArc::generateRefPath() const {
    if (!refPath)
        refPath = BezierPath::path();
    // Half the radius: an arc of radius 100 gets a quarter arc of 50 and axis lines of 57.5.
    const double base = axisBaseLength();
    // A quarter circle from +x to −y shows the orientation.
    const Ref<BezierPath> quarter = BezierPath::path();
    quarter->appendArc(center, base, 0, -90, true);
    // The matrix is read directly. Asking orientationTransform() while the flag is still false
    // would call generateOrientationTransform() again, and the two would recurse without end.
    quarter->transformUsing(orientationMatrix);
    const SegmentList segments = segmentsOfPath(quarter.get());
    refPoint = segments.empty() ? center : segments.front()->evalAtPercentAlong(0.5);

    refPath->removeAllPoints();
    refPath->moveTo({center.x + kRefAxisReach * base, center.y});
    refPath->lineTo(center);
    refPath->lineTo({center.x, center.y - kRefAxisReach * base});
    refPath->moveTo(center);
    refPath->appendArc(center, base, 0, -90, true);
    refPath->transformUsing(orientationMatrix);
}

void VLDArc::generateHandlePoints() const {
    const Ref<BezierPath> path = bezPath();
    if (path->isEmpty()) {
        // With no path there are no ends to read, so all three points fall back to the centre. The
        // return also keeps elementCount() − 1 below from being taken on an empty path.
        startPoint = midPoint = endPoint = center;
        return;
    }
    const double mean = meanAngle(startAngle, endAngle);
    // The bisector is laid out in the unstretched frame and then transformed like the arc, so its
    // ends stay well outside the curve. At radius 10 with factors of 1 it reaches 40 to each side.
    const double reach = 4 * radius * (axes.x > 1 ? axes.x : 1);
    const Point along{std::cos(mean) * reach, std::sin(mean) * reach};
    // The line through the centre runs both ways, so it meets the arc at its middle whichever way the
    // short-way mean points.
    const Ref<BezierPath> bisector = BezierPath::path();
    // For an arc from 30 to 330 degrees through 180, the short-way mean is 0 and points into the
    // gap; it is the backward half of the line that meets the arc, at 180.
    bisector->moveTo(center - along);
    bisector->lineTo(center + along);
    bisector->transformUsing(orientationTransform());
    const Ref<VLDIntersect> intersect = platform::make<VLDIntersect>();
    intersect->setIntersectLine(*bisector);
    if (intersect->segmentIntersectWithPath(*path) != platform::kNotFound) {
        midPoint = intersect->intersection();
    } else {
        // When no crossing is found, the point at half the path's length stands for the middle.
        const SegmentList segments = segmentsOfPath(path.get());
        midPoint = pointAtLengthAlongSegments(segments, nullptr, totalLengthOfSegments(segments) / 2);
    }
    // The ends are read from the finished path instead of being worked out from the angles, so
    // they already include the stretch and the turn.
    startPoint = pointAtBezierIndex(*path, 0);
    endPoint = pointAtBezierIndex(*path, path->elementCount() - 1);
}

void VLDArc::invalidateBounds() {
    orientationValid = false;
    VLDBezier::invalidateBounds();
}

Rect VLDArc::generateHiddenBounds() const {
    // Done whether or not the flag is set, so that the reference path and point follow the current
    // centre and radius before the base works out the bounds.
    generateOrientationTransform();
    return VLDBezier::generateHiddenBounds();
}

void VLDArc::moveBy(Point vector) {
    // The centre is the only parameter that depends on position; radius, angles, factors and
    // orientation are unchanged by a move.
    center = center + vector;
    VLDBezier::moveBy(vector);
}

void VLDArc::moveBoundsWithVector(Point vector) {
    if (!orientationValid)
        generateOrientationTransform();
    orientationMatrix.appendTransform(AffineTransform::translation(vector.x, vector.y));
    // orientationValid becomes true only after generateRefPath has run, so refPath cannot be null
    // here.
    movePathWithVector(*refPath, vector);
    refPoint = refPoint + vector;
    startPoint = startPoint + vector;
    midPoint = midPoint + vector;
    endPoint = endPoint + vector;
    VLDBezier::moveBoundsWithVector(vector);
}

double VLDArc::middleAngleArc() const {
    // Measured on the drawn arc, stretch and turn included, and therefore only as current as the
    // last generateHandlePoints.
    return angleFromPointToPoint(center, midPoint);
}

double VLDArc::unmappedMiddleAngleArc() const {
    // The plain average is the middle only when the arc runs straight from the smaller angle to
    // the larger or back; an arc that passes through 0 has its middle half a turn away. With
    // clockwise false, 30 to 330 degrees averages 180, and the added 180 gives 360, the direction
    // of 0. The result is not normalised.
    double middle = (startAngle + endAngle) / 2;
    if ((privateClockwise() && startAngle < endAngle) || (!privateClockwise() && startAngle > endAngle))
        middle += kPi;
    return middle;
}

double VLDArc::orientationGraphic() const {
    return meanAngle(startAngle, endAngle);
}

Point VLDArc::geometricCenterGraphic() const {
    const Ref<BezierPath> drawn = bezPathForDrawing();
    if (!drawn || drawn->isEmpty())
        return {};
    // This is the middle of the drawn bounds, which for most arcs differs from the centre the arc
    // is struck from. An undrawn arc answers the origin.
    const Rect r = drawn->bounds();
    return {platform::midX(r), platform::midY(r)};
}

// Persistence

std::span<const VLDStoredField<VLDArc>> VLDArc::storedFields() {
    using Field = VLDStoredField<VLDArc>;
    // Angles in radians: any finite value turns the same, but past this many turns the sine loses the
    // digits a drawing shows.
    constexpr double kAngleRange = vld_stored::kMaxStoredCoordinate;
    // A radius that is no number or below zero is one that shows and can be picked up again; the largest
    // is the one whose circle's bounds a drawing still stores, so a repaired arc saves and reads again as it
    // is.
    constexpr double kRepairedRadius = vld_stored::kRepairedSide / 2;
    constexpr double kLargestRadius = vld_stored::kMaxStoredCoordinate / 2;
    // Saving and loading both walk this table, so a field added here is written and read without
    // further code. Its static storage keeps the returned span valid after the call.
    static constexpr Field table[] = {
        Field::point(kArcCenterKey, &VLDArc::center).withPrecision(kStoredDigits),
        Field::real(kRadiusKey, &VLDArc::radius)
            .withPrecision(kStoredDigits)
            .inRange(0, kLargestRadius, VLDOutOfRange::repaired)
            .repairedTo(kRepairedRadius),
        Field::real(kStartAngleKey, &VLDArc::startAngle)
            .withPrecision(kStoredDigits)
            .inRange(-kAngleRange, kAngleRange, VLDOutOfRange::repaired),
        Field::real(kEndAngleKey, &VLDArc::endAngle)
            .withPrecision(kStoredDigits)
            .inRange(-kAngleRange, kAngleRange, VLDOutOfRange::repaired),
        Field::real(kOrientationKey, &VLDArc::orientation)
            .withPrecision(kStoredDigits)
            .inRange(-kAngleRange, kAngleRange, VLDOutOfRange::repaired),
        // Axis factors stretch the circle; a negative one mirrors it.
        Field::point(kAxesKey, &VLDArc::axes).withPrecision(kStoredDigits),
        Field::flag(kClockwiseKey, &VLDArc::clockwise),
    };
    return table;
}

PlistValue VLDArc::propertyListRepresentation() const {
    PlistValue written = VLDBezier::propertyListRepresentation();
    writeStoredFields(storedFields(), *this, *written.mutableDictionary());
    return written;
}

void VLDArc::loadPropertyListRepresentation(const PlistValue& list) {
    VLDBezier::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
    // The fields are filled through member pointers, not through the setters, so the flag has to
    // be cleared by hand.
    orientationValid = false;
}

PlistValue VLDArc::naturalProperties() const {
    PlistValue properties = dictionaryOr(VLDBezier::naturalProperties());
    properties.mutableDictionary()->set(platform::PlistKey::constant(kOrientationKey),
                                        PlistValue::string(sixDecimalString(0)));
    properties.mutableDictionary()->set(platform::PlistKey::constant(kAxesKey),
                                        PlistValue::string(pointStringWithPrecision(kStoredDigits, {1, 1})));
    return properties;
}

PlistValue VLDArc::currentNaturalProperties() const {
    PlistValue properties = dictionaryOr(VLDBezier::currentNaturalProperties());
    // Both values are written as text, the form overlayProperties() looks for when it reads them
    // back.
    properties.mutableDictionary()->set(platform::PlistKey::constant(kOrientationKey),
                                        PlistValue::string(sixDecimalString(orientation)));
    properties.mutableDictionary()->set(platform::PlistKey::constant(kAxesKey),
                                        PlistValue::string(pointStringWithPrecision(kStoredDigits, axes)));
    return properties;
}

void VLDArc::overlayProperties(const PlistValue& properties) {
    VLDBezier::overlayProperties(properties);
    // A key that is absent or does not hold a string leaves the present value alone.
    if (const std::string* text = properties[kOrientationKey].asString())
        orientation = platform::stringDoubleValue(*text);
    if (const std::string* text = properties[kAxesKey].asString())
        axes = platform::pointFromString(*text);
    orientationValid = false;
    bezCreate();
}

// Editing

void VLDArc::transformGraphic(const VLDAffineTrans& transform) {
    const Point a = transform.transformPoint(center);
    // The new radius is the distance between the images of the centre and of a point on the rim,
    // so one sample is enough when the scaling is uniform. Doubling about the origin takes centre
    // (10, 10) and radius 5 to (20, 20) and (30, 20), hence radius 10. The angles are left alone,
    // so a turn or a mirror would not show in the result.
    const Point b = transform.transformPoint({center.x + radius, center.y});
    center = a;
    radius = distanceBetweenPoints(a, b);
    bezCreate();
}

Ref<VLDGraphic> VLDArc::reversePath() {
    const Ref<VLDArc> reversed = platform::refCast<VLDArc>(copy());
    // Swapping the ends without changing the direction would give the complementary arc. With both
    // changed, 0 to 90 degrees clockwise becomes 90 to 0 the other way and covers the same points.
    reversed->setStartAngleArc(endAngle);
    reversed->setEndAngleArc(startAngle);
    reversed->setClockwiseArc(!clockwise);
    reversed->bezCreate();
    return reversed;
}

std::vector<Ref<VLDGraphic>> VLDArc::arcCutWithKnife(const PathKnifeCut& knife) const {
    const double cut = angleFromPointToPoint(center, knife.cutPoint);
    // Both pieces start as full copies and keep the direction, factors and orientation; each then
    // gives up one end. An arc from 0 to 90 degrees cut at 30 yields a tail from 30 to 90 and a
    // head from 0 to 30.
    const Ref<VLDArc> head = platform::refCast<VLDArc>(copy());
    const Ref<VLDArc> tail = platform::refCast<VLDArc>(copy());
    head->setEndAngleArc(cut);
    head->bezCreate();
    tail->setStartAngleArc(cut);
    tail->bezCreate();
    return {tail, head};
}

std::vector<Ref<VLDGraphic>> VLDArc::cutWithKnife(const PathKnifeCut& knife) const {
    return arcCutWithKnife(knife);
}

bool VLDArc::acceptsConvertToClass(std::string_view target) const {
    // className() is virtual, so each class refuses its own name, and a subclass can still ask to
    // become a plain arc.
    if (target == className() || target == pathclass::kContinuousBezier)
        return false;
    return VLDBezier::acceptsConvertToClass(target) || target == pathclass::kPie;
}

std::vector<Ref<VLDGraphic>> VLDArc::convertToClass(std::string_view target) const {
    if (target == className())
        return {};
    if (target == pathclass::kArc || target == pathclass::kPie) {
        const Ref<VLDArc> made =
            target == pathclass::kArc ? platform::make<VLDArc>() : Ref<VLDArc>(platform::make<VLDPie>());
        // The path graphic's state is taken over first and the arc's parameters after it.
        // bezCreate must follow both, as a newly made arc has radius 0 until they are copied.
        made->vldinitWithVLDBez(*this);
        copyArcParametersTo(*made);
        made->bezCreate();
        made->setGraphicDocument(graphicDocument());
        return {made};
    }
    return VLDBezier::convertToClass(target);
}

void VLDArc::mirrorStretchedArc(bool leftRight) {
    // A mirror M through the centre turns c + R(o)·S·(cos t, sin t) into c + R(−o)·S·M(cos t, sin t):
    // the same factors at the negated orientation, with t mirrored like a point of the circle.
    orientation = normalizedAngle(-orientation);
    // Left to right, an angle t becomes 180 − t; top to bottom it becomes 360 − t, so 30 degrees
    // turns into 150 or 330. A mirror also reverses the sense of travel, which is why the
    // direction is toggled.
    const double mirror = leftRight ? kPi : kTwoPi;
    startAngle = normalizedAngle(mirror - startAngle);
    endAngle = normalizedAngle(mirror - endAngle);
    clockwise = !clockwise;
    orientationValid = false;
}

Ref<VLDGraphic> VLDArc::flipWithFlipSpec(std::int32_t flipSpec) {
    // The flip changes this graphic in place and returns it. Flipping both ways is the two mirrors
    // in turn, each rebuilding the path and restoring the position by itself.
    if (flipSpec == kFlipBoth) {
        flipWithFlipSpec(kFlipHorizontal);
        flipWithFlipSpec(kFlipVertical);
        return Ref<VLDGraphic>::retaining(this);
    }
    // Taken before any parameter changes, as the place the flipped arc is moved back to.
    const Point before = geometricCenterGraphic();
    const bool circular = orientation < kFlipOrientationTolerance &&
                          std::fabs(axes.x - 1) < kFlipCircularTolerance &&
                          std::fabs(axes.y - 1) < kFlipCircularTolerance;
    std::optional<AffineTransform> gradientTurn;
    switch (flipSpec) {
    case kFlipHorizontal:
        if (circular) {
            startAngle = normalizedAngle(kPi - startAngle);
            endAngle = normalizedAngle(kPi - endAngle);
            clockwise = !clockwise;
        } else {
            mirrorStretchedArc(true);
        }
        gradientTurn = AffineTransform::scaling(-1, 1);
        break;
    case kFlipVertical:
        if (circular) {
            startAngle = normalizedAngle(kTwoPi - startAngle);
            endAngle = normalizedAngle(kTwoPi - endAngle);
            clockwise = !clockwise;
        } else {
            mirrorStretchedArc(false);
        }
        gradientTurn = AffineTransform::scaling(1, -1);
        break;
    case kFlipPlus90:
    case kFlipMinus90: {
        const double turn = flipSpec == kFlipPlus90 ? kHalfPi : -kHalfPi;
        // A circle takes the turn in its two angles. A stretched arc takes it in its orientation,
        // and its angles stay, being measured in the frame that turns. The direction is kept in
        // both cases, since a rotation does not reverse it.
        if (circular) {
            startAngle = normalizedAngle(startAngle + turn);
            endAngle = normalizedAngle(endAngle + turn);
        } else {
            orientation = normalizedAngle(orientation + turn);
        }
        gradientTurn = AffineTransform::rotationByRadians(turn);
        break;
    }
    default:
        // Leaving here for an unknown flip means gradientTurn is set wherever it is dereferenced
        // below.
        return Ref<VLDGraphic>::retaining(this);
    }
    orientationValid = false;
    // The path must be rebuilt before the centre is measured again, because
    // geometricCenterGraphic() reads the drawn path.
    bezCreate();
    if (gradientFillIsOn())
        setGradientFill(gradientFill()->applyTransform(*gradientTurn));
    if (patternIsOn())
        setGraphicPattern(graphicPattern()->flipWithFlipSpec(flipSpec));
    // The parameters were changed about the arc's own centre, which shifts the drawn bounds. If
    // their middle went from (50, 20) to (30, 20), the shift is (20, 0) and the arc stays where it
    // was seen.
    const Point shift = before - geometricCenterGraphic();
    moveBy(shift);
    didMoveWithVector(shift);
    return Ref<VLDGraphic>::retaining(this);
}

void VLDArc::loadPathsForTangentCheck(std::vector<Ref<BezierPath>>* paths) const {
    // A separate path is built because the one from bezPath() has had the style applied and, in
    // the first creation step, also contains the two radii.
    const Ref<BezierPath> bare = BezierPath::path();
    appendArcToPath(*bare);
    bare->transformUsing(orientationTransform());
    paths->push_back(bare);
}

// Snapping and guides

// The base graphic's corners, the bounds' centre, then the two ends.
Point VLDArc::guideLinePointWithIndex(std::int64_t index) const {
    switch (index) {
    case 4: {
        // The middle of the bounds, not the arc's own centre.
        const Rect r = hiddenBounds();
        return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    }
    case 5:
        return startPoint;
    case 6:
        return endPoint;
    default:
        return VLDSnapTarget::guideLinePointWithIndex(index);
    }
}

std::int32_t VLDArc::snapFoundWithIndex(std::int64_t index) const {
    // Indexes 5 and 6 must stay the ones for which guideLinePointWithIndex() answers the two ends.
    return index == 5 || index == 6 ? kSnapKindPathEnd : VLDSnapTarget::snapFoundWithIndex(index);
}

Point VLDArc::snappingPointAtIndex(std::size_t index) const {
    // These numbers are separate from the guide line indexes: 0, like any index other than 1 and
    // 2, is the arc's centre.
    switch (index) {
    case 1:
        return startPoint;
    case 2:
        return endPoint;
    default:
        return center;
    }
}

void VLDArc::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    // Each snapping line is a radius from the centre, index 0 to the start and any other to the
    // end. Either output may be null and is then skipped.
    if (a)
        *a = center;
    if (b)
        *b = index != 0 ? endPoint : startPoint;
}
