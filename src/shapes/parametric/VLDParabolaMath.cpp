/*
 * Draws a parabola in a rotated rectangle from one number, xShift, and derives two half parabolas
 * that fix that number at either end of the height. The coefficients are worked out from the
 * rect's size at each path build, so xShift is the one value here to copy, flip and store. A
 * mirror flip normally hands back a new graphic, so callers must go on with the returned one.
 */
#include "shapes/parametric/VLDParabolaMath.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDPattern.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::string_view kXShiftKey = "xShiftParabolaMath";
// A parabola is drawn well by few pieces.
constexpr std::uint64_t kParabolaCubicSegments = 2;
// The guide point a whole curve adds, and the snap kind it is found as.
constexpr std::int64_t kVertexGuidePoint = 6;
constexpr std::int32_t kVertexGuideFound = 1;
// Past this share of the height the vertex lies far outside the rect; the coefficients still stay finite.
constexpr double kLargestXShift = 1e6;

} // namespace

VLDParabolaMath::VLDParabolaMath() {
    setCubicSegments(kParabolaCubicSegments);
}

Ref<VLDGraphic> VLDParabolaMath::makeGraphicOfSameClass() const {
    return platform::make<VLDParabolaMath>();
}

std::string VLDParabolaMath::typeNameForMenu() {
    return localizedAppString("Parabolic");
}

Ref<VLDGraphic> VLDParabolaMath::copy() const {
    const Ref<VLDGraphic> copied = VLDMathRotRect::copy();
    // A graphic of a derived class passes this cast too, so the halves keep their shift without a
    // copy of their own.
    if (auto* parabola = dynamic_cast<VLDParabolaMath*>(copied.get()))
        parabola->xShift = xShift;
    return copied;
}

void VLDParabolaMath::initWithMathGraphic(const VLDMathRotRect& other) {
    VLDMathRotRect::initWithMathGraphic(other);
    // A source outside this family has no shift to give, so the curve keeps its own, such as the
    // 0.5 a plus half is built with.
    if (const auto* parabola = dynamic_cast<const VLDParabolaMath*>(&other))
        xShift = parabola->xShift;
}

// Curve

void VLDParabolaMath::loadParabolaVars(ParabolaVars* vars, double w, double h) const {
    // The vertex's distance to the farther end of the height, as a share of it; the value reaches
    // w / 2 there. With w = 100, h = 200 and xShift = 0.25, reach is 0.75, s is 50 and a is 100 /
    // 22500, so x = -100 gives 100 - 50 = 50. The height must not be zero.
    const double reach = std::abs(xShift) + 0.5;
    vars->a = w / (h * h * reach * reach);
    vars->s = xShift * h;
    vars->k = -w / 2;
}

Ref<BezierPath> VLDParabolaMath::powerPath(int power) const {
    ParabolaVars vars;
    loadParabolaVars(&vars, widthRotatedRect(), heightRotatedRect());
    const auto function = [vars, power](double x) { return vars.a * std::pow(x - vars.s, power) + vars.k; };
    const auto slope = [vars, power](double x) { return power * vars.a * std::pow(x - vars.s, power - 1); };
    return curvePath(function, slope);
}

Ref<BezierPath> VLDParabolaMath::masterRotatedRectPath() const {
    return powerPath(2);
}

// The base coefficients divide by the reach squared, which fits power 2. A class drawing with
// power 4 needs its own loadParabolaVars, dividing by the fourth power, for the curve to end on
// the edge.
Ref<BezierPath> VLDParabolaMath::quarticMasterRotatedRectPath() const {
    return powerPath(4);
}

// Flips

Ref<VLDGraphic> VLDParabolaMath::flipWithFlipSpec(std::int32_t flipSpec) {
    if (flipSpec != kFlipHorizontal && flipSpec != kFlipVertical)
        return VLDMathRotRect::flipWithFlipSpec(flipSpec);
    const Point before = geometricCenterGraphic();
    const double theta = angleRotatedRect();
    const Ref<VLDParabolaMath> twin =
        platform::refCast<VLDParabolaMath>(mathTwinOfClass(mirrorClassMathRotRect()));
    if (!twin)
        return Ref<VLDGraphic>::retaining(this);
    // Negating the shift mirrors the curve along the height. A vertical flip then needs just the
    // angle negated, a horizontal one a further half turn: 30 degrees becomes 330 or 150.
    twin->xShift = -xShift;
    const bool horizontal = flipSpec == kFlipHorizontal;
    twin->setAngleRotatedRect(
        normalizedAngle(horizontal ? std::numbers::pi - theta : 2 * std::numbers::pi - theta));
    twin->bezCreate();
    if (twin->gradientFillIsOn())
        twin->setGradientFill(twin->gradientFill()->applyTransform(
            horizontal ? AffineTransform::scaling(-1, 1) : AffineTransform::scaling(1, -1)));
    if (patternIsOn())
        twin->setGraphicPattern(graphicPattern()->flipWithFlipSpec(flipSpec));
    const VLDArrow& heads = *arrow();
    if (heads.arrowAtFrontEnd() || heads.arrowAtBackEnd()) {
        // The twin's curve starts at the mirror image of the old end, so the heads change ends.
        // Both flags are read from the untouched original, or the second would see the first one's
        // change.
        const Ref<VLDMutableArrow> swapped = VLDMutableArrow::withArrow(heads);
        swapped->setArrowAtFrontEnd(heads.arrowAtBackEnd());
        swapped->setArrowAtBackEnd(heads.arrowAtFrontEnd());
        twin->setArrow(VLDArrow::withArrow(*swapped));
    }
    // The bounds must be fresh before the new centre is read. A centre that was at (10, 5) and
    // came out at (12, 5) is moved back by (-2, 0).
    twin->generateAllBounds();
    const Point shift = before - twin->geometricCenterGraphic();
    twin->moveBy(shift);
    twin->didMoveWithVector(shift);
    return twin;
}

// Tape and snapping

double VLDParabolaMath::referenceBaseWidth() const {
    return halfCurveSide() == 0 ? heightRotatedRect() / 2 : heightRotatedRect();
}

Point VLDParabolaMath::tapeMarkCenterLineStart() const {
    return placedLocalPoint({-widthRotatedRect() / 2, xShift * heightRotatedRect()});
}

Point VLDParabolaMath::tapeMarkCenterLineEnd() const {
    return placedLocalPoint({widthRotatedRect() / 2, xShift * heightRotatedRect()});
}

Point VLDParabolaMath::placedLocalPoint(Point local) const {
    // Local points are measured from the rect's centre, so the rotation comes before the centre is
    // added.
    return AffineTransform::rotationByRadians(angleRotatedRect()).transformPoint(local) + centerRotatedRect();
}

Point VLDParabolaMath::guideLinePointWithIndex(std::int64_t index) const {
    if (index == kVertexGuidePoint && halfCurveSide() == 0)
        return pointForKnob(5);
    return VLDMathRotRect::guideLinePointWithIndex(index);
}

std::int32_t VLDParabolaMath::snapFoundWithIndex(std::int64_t index) const {
    if (index >= kVertexGuidePoint)
        return kVertexGuideFound;
    return VLDMathRotRect::snapFoundWithIndex(index);
}

// Indexes start at 1. For a half, index 1 is the far corner on the left edge and any other the
// vertex corner: (-w, -h) and (w, h) for side 1.
Point VLDParabolaMath::snappingPointAtIndex(std::size_t index) const {
    const double w = widthRotatedRect() / 2, h = heightRotatedRect() / 2;
    const int side = halfCurveSide();
    if (side == 0) {
        switch (index) {
        case 1:
            return placedLocalPoint({-w, -h});
        case 2:
            return placedLocalPoint({-w, h});
        default:
            return placedLocalPoint({w, 0});
        }
    }
    // The vertex corner first, then the far end across the rect.
    return index == 1 ? placedLocalPoint({-w, -side * h}) : placedLocalPoint({w, side * h});
}

// Property list

std::span<const VLDStoredField<VLDParabolaMath>> VLDParabolaMath::storedFields() {
    using Field = VLDStoredField<VLDParabolaMath>;
    static constexpr Field table[] = {
        Field::real(kXShiftKey, &VLDParabolaMath::xShift)
            .inRange(-kLargestXShift, kLargestXShift, VLDOutOfRange::repaired)
            .readWith([](VLDParabolaMath& curve, const PlistValue& list, std::string_view key) {
                vld_stored::readRepairedFiniteReal(list, key, -kLargestXShift, kLargestXShift, curve.xShift,
                                                   &curve.xShift);
            }),
    };
    // The span points into a static table, so it stays valid after the return.
    return table;
}

PlistValue VLDParabolaMath::propertyListRepresentation() const {
    PlistValue written = VLDMathRotRect::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDParabolaMath::loadPropertyListRepresentation(const PlistValue& list) {
    VLDMathRotRect::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}

// The half parabolas

VLDPlusParabolaMath::VLDPlusParabolaMath() {
    // Puts the vertex at the end of the height, so the reach is 1 and the rect holds one branch.
    // It must agree with halfCurveSide(), which picks the snapping corners.
    setXShiftParabola(0.5);
}

Ref<VLDGraphic> VLDPlusParabolaMath::makeGraphicOfSameClass() const {
    return platform::make<VLDPlusParabolaMath>();
}

std::string VLDPlusParabolaMath::typeNameForMenu() {
    return localizedAppString("Plus Parabolic");
}

std::string_view VLDPlusParabolaMath::mirrorClassMathRotRect() const {
    return VLDMirrorPlusParabolaMath::kClassName;
}

VLDMirrorPlusParabolaMath::VLDMirrorPlusParabolaMath() {
    setXShiftParabola(-0.5);
}

Ref<VLDGraphic> VLDMirrorPlusParabolaMath::makeGraphicOfSameClass() const {
    return platform::make<VLDMirrorPlusParabolaMath>();
}

std::string VLDMirrorPlusParabolaMath::typeNameForMenu() {
    return localizedAppString("Mirror Parabolic");
}

std::string_view VLDMirrorPlusParabolaMath::mirrorClassMathRotRect() const {
    // The two halves name each other, so a second mirror flip comes back to the first class.
    return VLDPlusParabolaMath::kClassName;
}
