/*
 * Turns a function and two limits into a curve stretched to fill a rotated rectangle, and lets
 * those limits be typed, dragged or loaded. A path build first gathers the limits, the size and
 * the end values into an AsymptoticVars, then maps height to argument and function value to width
 * through it. Typed and dragged limits are clamped to the member's bounds and kept from closing
 * the interval; the plain setters and the loader bypass that. Handle positions are computed from
 * the limits and dragging inverts the same formula, so the two must change together.
 */
#include "shapes/parametric/VLDAsymtotic.h"

#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "model/GraphicController.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cmath>

using platform::AffineTransform;
using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Both strings are keys of the stored property list, so a changed spelling would leave the limits
// of documents already saved unread.
constexpr std::string_view kAsymptoticLeftLimitKey = "LeftLimitAsymtotic";
constexpr std::string_view kAsymptoticRightLimitKey = "RightLimitAsymtotic";
constexpr std::uint64_t kAsymptoticShiftFlag = 0x20000;
constexpr std::uint64_t kAsymptoticCurveFirstFlag = 0x100000;
// Both limits within this of 0 would shrink the interval to nothing: the limit being set is held there.
constexpr double kLeastAsymptoticLimit = 0.1;
// Stored limits are read as they stand, only kept to numbers whose functions stay finite enough to draw.
constexpr double kLargestStoredAsymptoticLimit = 1e6;

} // namespace

VLDAsymtotic::VLDAsymtotic() = default;

std::string VLDAsymtotic::localizedAsymptoticName(std::string_view name) {
    return localizedAppString(name);
}

Ref<VLDGraphic> VLDAsymtotic::copy() const {
    const Ref<VLDGraphic> copied = VLDMathRotRect::copy();
    // The limits are private to this class, so the base copy cannot carry them over.
    if (auto* curve = dynamic_cast<VLDAsymtotic*>(copied.get())) {
        curve->leftLimit = leftLimit;
        curve->rightLimit = rightLimit;
    }
    return copied;
}

// The source may be another kind of VLDMathRotRect; the limits then stay as they are. The flips
// use this to hand the limits to the new graphic.
void VLDAsymtotic::initWithMathGraphic(const VLDMathRotRect& other) {
    VLDMathRotRect::initWithMathGraphic(other);
    if (const auto* curve = dynamic_cast<const VLDAsymtotic*>(&other)) {
        leftLimit = curve->leftLimit;
        rightLimit = curve->rightLimit;
    }
}

// Curve

double VLDAsymtotic::limitControlRangeAsymtoticMath() const {
    // The floor of 0.1 keeps the range above zero even for a member whose bounds coincide.
    return std::max(std::abs(maxAsymtoticLimit() - minAsymtoticLimit()), 0.1);
}

void VLDAsymtotic::loadAsymtoticVars(AsymptoticVars* vars) const {
    vars->xMax = rightLimit;
    vars->xMin = leftLimit;
    vars->width = widthRotatedRect();
    vars->height = heightRotatedRect();
    // Swapping the two end values is all that mirroring takes: asymptoticValue() then measures
    // from the other end. With f = t^3, limits -2 and 2 and width 80, f(1) = 1 lands at (1 + 8) /
    // 16 * 80 - 40 = 5, and in the twin at (1 - 8) / -16 * 80 - 40 = -5.
    const double atMax = asymptoticFunction(rightLimit), atMin = asymptoticFunction(leftLimit);
    vars->topValue = mirroredAsymptotic() ? atMin : atMax;
    vars->bottomValue = mirroredAsymptotic() ? atMax : atMin;
}

double VLDAsymtotic::asymptoticArgument(const AsymptoticVars& vars, double x) {
    // Linear from -H/2, giving xMin, to H/2, giving xMax. With limits -3 and 3 and H = 100, x = 25
    // gives -3 + 6 * 75 / 100 = 1.5. The height must not be 0.
    return vars.xMin + (vars.xMax - vars.xMin) * (x + vars.height / 2) / vars.height;
}

double VLDAsymtotic::asymptoticValue(const AsymptoticVars& vars, double f) {
    // The bottom value maps to -W/2 and the top value to W/2; values outside that pair land
    // outside the rectangle. The two must differ, which masterRotatedRectPath() checks before it
    // calls this.
    return (f - vars.bottomValue) / (vars.topValue - vars.bottomValue) * vars.width - vars.width / 2;
}

Ref<BezierPath> VLDAsymtotic::masterRotatedRectPath() const {
    AsymptoticVars vars;
    loadAsymtoticVars(&vars);
    // Equal end values leave the value map without a denominator: only the start is drawn.
    if (!(vars.topValue != vars.bottomValue) || !(vars.height > 0)) {
        // The path holds one moveTo and no segment, so callers still get a path object to work
        // with.
        const Ref<BezierPath> point = BezierPath::path();
        point->moveTo({0, 0});
        point->transformUsing(AffineTransform::rotationByDegrees(90));
        return point;
    }
    // The lambda holds its own copy of vars, so the end values are worked out once and not again
    // for each sample.
    const auto value = [this, vars](double x) {
        return asymptoticValue(vars, asymptoticFunction(asymptoticArgument(vars, x)));
    };
    // The slope is a central difference, so a slope taken at an end of the curve samples the
    // function slightly past the limit, by 1/500 of the interval. A member's function must still
    // be finite there: its largest limit has to stay that far from a pole.
    const double step = vars.height / 500;
    const auto slope = [value, step](double x) { return (value(x + step) - value(x - step)) / (2 * step); };
    return curvePath(value, slope);
}

// Parameters

void VLDAsymtotic::setMathVariable1(double value) {
    // std::clamp() hands a NaN back, and it would then spread through the whole path, so the old
    // limit is kept.
    if (std::isnan(value))
        return;
    const double bound = maxAsymtoticLimit();
    // The drawer shows X Min with its sign, while the clamp works on its magnitude. Typing -2
    // gives g = 2 and stores -2; typing a positive 2 gives -2, which is clamped to 0.
    const double g = std::clamp(-value, minAsymtoticLimit(), bound);
    leftLimit = g < kLeastAsymptoticLimit && rightLimit < kLeastAsymptoticLimit ? -kLeastAsymptoticLimit : -g;
}

void VLDAsymtotic::setMathVariable2(double value) {
    if (std::isnan(value))
        return;
    const double g = std::clamp(value, minAsymtoticLimit(), maxAsymtoticLimit());
    // The limit being set yields to the one already there, so order matters. Setting X Min to 0
    // while X Max is 3 is accepted; setting X Max to 0 after that stores 0.1. Only the field
    // changes here, the outline is not rebuilt.
    rightLimit = g < kLeastAsymptoticLimit && leftLimit > -kLeastAsymptoticLimit ? kLeastAsymptoticLimit : g;
}

std::optional<std::string> VLDAsymtotic::titleVariable1() const {
    return localizedAppString("X Min:");
}

std::optional<std::string> VLDAsymtotic::titleVariable2() const {
    return localizedAppString("X Max:");
}

// Knobs

Point VLDAsymtotic::asymptoticPlacedPoint(Point local) const {
    // The rotation is about the origin, so it must come before the shift to the center. At 90
    // degrees the local point (0, 50) ends up 50 to the left of the center.
    return AffineTransform::rotationByRadians(angleRotatedRect()).transformPoint(local) + centerRotatedRect();
}

Point VLDAsymtotic::rightLimitRefPoint() const {
    return asymptoticPlacedPoint({0, heightRotatedRect() / 2});
}

Point VLDAsymtotic::rightLimitHandlePoint() const {
    const double m = maxAsymtoticLimit(), span = m - minAsymtoticLimit();
    // With H = 100, a largest limit of 3 and rightLimit = 1, the handle sits at 50 - 45 * 2 / 3 =
    // 20 on the height axis.
    return asymptoticPlacedPoint(
        {0, heightRotatedRect() / 2 - refDistanceAsymtotic() * (m - rightLimit) / span});
}

Point VLDAsymtotic::leftLimitRefPoint() const {
    return asymptoticPlacedPoint({0, -heightRotatedRect() / 2});
}

Point VLDAsymtotic::leftLimitHandlePoint() const {
    const double m = maxAsymtoticLimit(), span = m - minAsymtoticLimit();
    // The mirror image of the right handle: leftLimit is negative, so adding m gives its distance
    // from the largest magnitude. A limit of -1 with m = 3 and H = 100 gives -50 + 45 * 2 / 3 =
    // -20.
    return asymptoticPlacedPoint(
        {0, -heightRotatedRect() / 2 + refDistanceAsymtotic() * (leftLimit + m) / span});
}

Point VLDAsymtotic::pointForKnob(std::int64_t knob) const {
    if (knob == kLeftLimitKnob)
        return leftLimitHandlePoint();
    if (knob == kRightLimitKnob)
        return rightLimitHandlePoint();
    return VLDMathRotRect::pointForKnob(knob);
}

std::int64_t VLDAsymtotic::knobUnderPoint(Point point) const {
    // The limit knobs are tested before the inherited ones, so they win where handles overlap, as
    // they can when a limit at its largest puts its handle on the edge. Of the two, the left one
    // wins.
    for (const std::int64_t knob : {kLeftLimitKnob, kRightLimitKnob})
        if (checkKnob(knob, point))
            return knob;
    return VLDMathRotRect::knobUnderPoint(point);
}

void VLDAsymtotic::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDMathRotRect::drawHandlesInView(context);
    const GraphicController* controller = graphicController();
    // A graphic without a controller is drawn in the colors of a main window.
    const Ref<const platform::Color> color =
        handleThemeColor(kUIColorVirtualHandles, !controller || controller->windowIsMain());
    drawControlLineFromPoint(context, leftLimitHandlePoint(), leftLimitRefPoint(), *color);
    drawHandleAtPoint(context, leftLimitHandlePoint(), *color);
    drawControlLineFromPoint(context, rightLimitHandlePoint(), rightLimitRefPoint(), *color);
    drawHandleAtPoint(context, rightLimitHandlePoint(), *color);
}

std::int64_t VLDAsymtotic::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    if (knob != kLeftLimitKnob && knob != kRightLimitKnob)
        return VLDMathRotRect::resizeByMovingKnob(knob, vector, modifierFlags);
    resizeWithLimitKnobByVector(knob, vector, modifierFlags);
    return knob;
}

// Reads the new limit from where the drag puts the handle, and writes back through vector the
// movement the handle really made, which differs from the one asked for after clamping or
// stepping.
void VLDAsymtotic::resizeWithLimitKnobByVector(std::int64_t knob, Point* vector,
                                               std::uint64_t modifierFlags) {
    const bool right = knob == kRightLimitKnob;
    const Point handle = pointForKnob(knob);
    const Point reference = right ? rightLimitRefPoint() : leftLimitRefPoint();
    const double d = refDistanceAsymtotic();
    // The fraction uses the full distance to the reference point, so movement across the axis
    // counts too. Dragging the handle from 20 to 35 with H = 100 leaves 15 of 45, so e = 1/3 and a
    // largest limit of 3 becomes 2. Without height, e is 0 and the limit goes to its largest.
    const double e = d > 0 ? std::clamp(platform::length(handle + *vector - reference) / d, 0.0, 1.0) : 0.0;
    double g = maxAsymtoticLimit() - limitControlRangeAsymtoticMath() * e;
    if (modifierFlags & kAsymptoticShiftFlag) {
        const double k = quantUnitAsymtotic();
        // Steps of 1/k, rounded down so the result cannot pass the largest limit: with k = 4, 1.9
        // becomes 1.75.
        g = std::floor(k * g) / k;
    }
    if (right)
        rightLimit =
            g < kLeastAsymptoticLimit && leftLimit > -kLeastAsymptoticLimit ? kLeastAsymptoticLimit : g;
    else
        leftLimit =
            g < kLeastAsymptoticLimit && rightLimit < kLeastAsymptoticLimit ? -kLeastAsymptoticLimit : -g;
    // The outline is rebuilt from the new limit before the change is announced.
    bezCreate();
    didChange();
    *vector = pointForKnob(knob) - handle;
}

// Flips

Ref<VLDGraphic> VLDAsymtotic::centeredAsymptoticFlip(std::int32_t flipSpec) {
    // The center is taken before the flip, as the place the flipped curve has to return to.
    const Point before = geometricCenterGraphic();
    const Ref<VLDGraphic> flipped = VLDMathRotRect::flipWithFlipSpec(flipSpec);
    auto* curve = dynamic_cast<VLDMathRotRect*>(flipped.get());
    // With no result of the expected type, or with this graphic itself returned, there is nothing
    // separate to move back.
    if (!curve || curve == this)
        return flipped;
    // The bounds must be fresh before the center is read from the flipped curve.
    curve->generateAllBounds();
    const Point shift = before - curve->geometricCenterGraphic();
    curve->moveBy(shift);
    curve->didMoveWithVector(shift);
    return flipped;
}

// Tape

void VLDAsymtotic::tapePoint(TapeQuery& query) const {
    // Kept aside because query.point is overwritten by whatever is found, and the amplitude test
    // needs the place first asked about.
    const Point tested = query.point;
    const double r = query.radius;
    if (!platform::pointInRect(tested, platform::insetRect(hiddenBounds(), -r, -r)))
        return;
    // With this flag the curve is tried ahead of the snap points and limit knobs; without it, it
    // comes last.
    if (query.modifierFlags & kAsymptoticCurveFirstFlag)
        curvePathTapePoint(query);
    if (query.found == VLTapeCursorFree) {
        const Point candidate = checkTapeSnapPoint(query.point, &query.markInfo, r, &query.found);
        if (query.found != VLTapeCursorFree) {
            query.point = candidate;
        } else {
            const Point left = leftLimitHandlePoint(), right = rightLimitHandlePoint();
            const bool nearLeft = platform::length(left - query.point) < r;
            if (nearLeft || platform::length(right - query.point) < r) {
                query.found = nearLeft ? VLTapeCursorXMin : VLTapeCursorXMax;
                // The width and height slots carry the two limits here, whichever knob was hit.
                query.markInfo[kTapeMarkWidth] = leftLimit;
                query.markInfo[kTapeMarkHeight] = rightLimit;
                query.point = nearLeft ? left : right;
            } else {
                curvePathTapePoint(query);
            }
        }
    }
    if (query.found != VLTapeCursorTangent)
        return;
    const Point p = query.point;
    const Point a = tapeMarkBaseLineStart(), b = tapeMarkBaseLineEnd();
    const double dq = distanceFromPointToLine(tested, a, b), dp = distanceFromPointToLine(p, a, b);
    // The reading becomes an amplitude only when the tested point is nearer the base line than the
    // curve point is. With the curve point 30 away, a tested point 20 away gives an amplitude, and
    // one 35 away stays a tangent.
    if (!(dp > dq))
        return;
    const double theta = angleRotatedRect();
    const Point step{dp * std::cos(theta), dp * std::sin(theta)};
    const Point plus = p + step, minus = p - step;
    // The base line may lie on either side along the width axis, so both directions are tried.
    // From a point 30 away, one candidate ends up 60 from the line and the other on it.
    const Point onBase =
        distanceFromPointToLine(plus, a, b) < distanceFromPointToLine(minus, a, b) ? plus : minus;
    query.markInfo[kTapeMarkHeight] = dp;
    query.markInfo[kTapeMarkXPoint] = onBase.x;
    query.markInfo[kTapeMarkYPoint] = onBase.y;
    query.markInfo[kTapeMarkXPercentBase] = 0;
    query.markInfo[kTapeMarkYPercentBase] =
        (query.modifierFlags & kAsymptoticShiftFlag) ? 0 : widthRotatedRect();
    query.found = VLTapeCursorAmplitude;
}

// Property list

std::span<const VLDStoredField<VLDAsymtotic>> VLDAsymtotic::storedFields() {
    using Field = VLDStoredField<VLDAsymtotic>;
    // Static storage keeps the returned span valid after the call. The range is the wide stored
    // one and not maxAsymtoticLimit(), so loaded limits can exceed what the drawer and knobs
    // allow.
    static constexpr Field table[] = {
        Field::real(kAsymptoticLeftLimitKey, &VLDAsymtotic::leftLimit)
            .inRange(-kLargestStoredAsymptoticLimit, kLargestStoredAsymptoticLimit, VLDOutOfRange::repaired)
            .readWith([](VLDAsymtotic& curve, const PlistValue& list, std::string_view key) {
                vld_stored::readRepairedFiniteReal(list, key, -kLargestStoredAsymptoticLimit,
                                                   kLargestStoredAsymptoticLimit, curve.leftLimit,
                                                   &curve.leftLimit);
            }),
        Field::real(kAsymptoticRightLimitKey, &VLDAsymtotic::rightLimit)
            .inRange(-kLargestStoredAsymptoticLimit, kLargestStoredAsymptoticLimit, VLDOutOfRange::repaired)
            .readWith([](VLDAsymtotic& curve, const PlistValue& list, std::string_view key) {
                vld_stored::readRepairedFiniteReal(list, key, -kLargestStoredAsymptoticLimit,
                                                   kLargestStoredAsymptoticLimit, curve.rightLimit,
                                                   &curve.rightLimit);
            }),
    };
    return table;
}

PlistValue VLDAsymtotic::propertyListRepresentation() const {
    PlistValue written = VLDMathRotRect::propertyListRepresentation();
    // Fields are added only when the base has produced a dictionary; anything else is returned
    // untouched.
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDAsymtotic::loadPropertyListRepresentation(const PlistValue& list) {
    VLDMathRotRect::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}
