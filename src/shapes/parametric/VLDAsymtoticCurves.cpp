/*
 * Draws 1/(1 - t^2), whose equal values at opposite arguments call for end values and a flip of
 * its own. Its end values come from the lowest point and the farther limit instead of the two
 * interval ends. Its flip builds a second graphic of the same class, sets limits and angle,
 * rebuilds the path and moves the result back in place.
 */
#include "shapes/parametric/VLDAsymtoticCurves.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDPattern.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"

#include "platform/AffineTransform.h"

#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::Point;
using platform::Ref;

VLDOneOverOneMinusXSquaredAsymtotic::VLDOneOverOneMinusXSquaredAsymtotic() {
    // The base defaults of -3 and 3 would span the poles at -1 and 1.
    setLeftLimitAsmytotic(-0.8);
    setRightLimitAsmytotic(0.8);
}

std::string VLDOneOverOneMinusXSquaredAsymtotic::typeNameForMenu() {
    return localizedAppString("One Over One Minus X Squared");
}

Ref<VLDGraphic> VLDOneOverOneMinusXSquaredAsymtotic::makeGraphicOfSameClass() const {
    return platform::make<VLDOneOverOneMinusXSquaredAsymtotic>();
}

void VLDOneOverOneMinusXSquaredAsymtotic::loadAsymtoticVars(AsymptoticVars* vars) const {
    VLDAsymtotic::loadAsymtoticVars(vars);
    // Limits of -0.8 and 0.8 give the same value, about 2.78, at both ends; the base's choice
    // would leave asymptoticValue() dividing by zero.
    const double farther = vars->xMax >= -vars->xMin ? vars->xMax : vars->xMin;
    vars->topValue = asymptoticFunction(farther);
    vars->bottomValue = 1;
}

Ref<VLDGraphic> VLDOneOverOneMinusXSquaredAsymtotic::flipWithFlipSpec(std::int32_t flipSpec) {
    if (flipSpec == kFlipBoth) {
        // Two mirrors in turn, each through the single-axis branch below.
        const Ref<VLDGraphic> mirrored = flipWithFlipSpec(kFlipHorizontal);
        return mirrored ? mirrored->flipWithFlipSpec(kFlipVertical) : mirrored;
    }
    if (flipSpec != kFlipHorizontal && flipSpec != kFlipVertical)
        return VLDAsymtotic::flipWithFlipSpec(flipSpec);
    const Point before = geometricCenterGraphic();
    const double theta = angleRotatedRect();
    const Ref<VLDOneOverOneMinusXSquaredAsymtotic> flipped =
        platform::make<VLDOneOverOneMinusXSquaredAsymtotic>();
    flipped->initWithMathGraphic(*this);
    flipped->setGraphicDocument(graphicDocument());
    // The mirrored angle reverses the height axis along which the argument runs, so -0.5 to 0.8
    // must become -0.8 to 0.5.
    flipped->setLeftLimitAsmytotic(-rightLimitAsmytotic());
    flipped->setRightLimitAsmytotic(-leftLimitAsmytotic());
    const bool horizontal = flipSpec == kFlipHorizontal;
    // An angle of 30 degrees becomes 150 or 330.
    flipped->setAngleRotatedRect(
        normalizedAngle(horizontal ? std::numbers::pi - theta : 2 * std::numbers::pi - theta));
    flipped->bezCreate();
    if (flipped->gradientFillIsOn())
        flipped->setGradientFill(flipped->gradientFill()->applyTransform(
            horizontal ? AffineTransform::scaling(-1, 1) : AffineTransform::scaling(1, -1)));
    if (patternIsOn())
        flipped->setGraphicPattern(graphicPattern()->flipWithFlipSpec(flipSpec));
    const VLDArrow& heads = *arrow();
    // The curve now runs the other way, so unequal heads trade ends to stay where they were drawn.
    if (heads.arrowAtFrontEnd() != heads.arrowAtBackEnd()) {
        const Ref<VLDMutableArrow> swapped = VLDMutableArrow::withArrow(heads);
        swapped->setArrowAtFrontEnd(heads.arrowAtBackEnd());
        swapped->setArrowAtBackEnd(heads.arrowAtFrontEnd());
        flipped->setArrow(VLDArrow::withArrow(*swapped));
    }
    flipped->generateAllBounds();
    const Point shift = before - flipped->geometricCenterGraphic();
    flipped->moveBy(shift);
    flipped->didMoveWithVector(shift);
    return flipped;
}

Point VLDOneOverOneMinusXSquaredAsymtotic::snappingPointAtIndex(std::size_t index) const {
    const double w = widthRotatedRect() / 2, h = heightRotatedRect() / 2;
    // Index 0 and any index past 2 take the default, the middle of the edge.
    switch (index) {
    case 1:
        return asymptoticPlacedPoint({-w, -h});
    case 2:
        return asymptoticPlacedPoint({-w, h});
    default:
        return asymptoticPlacedPoint({w, 0});
    }
}
