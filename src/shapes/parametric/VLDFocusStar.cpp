/*
 * Draws a star as straight lines through the points freeStarPoint() gives, and narrows the free
 * star's named parameters to the two focus fractions. The parameter methods answer without asking
 * the base, so its other names are neither listed nor accepted here.
 */
#include "shapes/parametric/VLDFocusStar.h"

#include "foundation/VLDLocalization.h"

#include "platform/BezierPath.h"

using platform::BezierPath;
using platform::Ref;

VLDFocusStar::VLDFocusStar() {
    setFocusFractions(0.5, 0.25);
}

Ref<VLDGraphic> VLDFocusStar::makeGraphicOfSameClass() const {
    return platform::make<VLDFocusStar>();
}

std::string VLDFocusStar::typeNameForMenu() {
    return localizedAppString("Focus Star");
}

void VLDFocusStar::bezCreate() {
    const Ref<BezierPath> outline = BezierPath::path();
    const std::int64_t points = 2 * sidesStellate();
    // Six points mean three sides, the fewest drawn; with less, the empty outline is still
    // finished. Five sides give points 0 to 9, and the loop adds no line back to 0.
    if (points >= 6) {
        outline->moveTo(freeStarPoint(0));
        for (std::int64_t j = 1; j < points; ++j)
            outline->lineTo(freeStarPoint(j));
    }
    finishClosedOutline(outline);
}

std::vector<std::string> VLDFocusStar::stellateParameterNameStrings() const {
    return {focusAngleParameterName(), focusRadiusParameterName()};
}

bool VLDFocusStar::acceptsParameter(std::string_view name) const {
    return name == focusAngleParameterName() || name == focusRadiusParameterName();
}

double VLDFocusStar::valueWithParameter(std::string_view name) const {
    if (name == focusAngleParameterName())
        return focusAngleFraction();
    if (name == focusRadiusParameterName())
        return focusRadiusFraction();
    return 0;
}

void VLDFocusStar::setValueForParameter(double value, std::string_view name) {
    if (name == focusAngleParameterName())
        setFocusAngleFraction(value);
    else if (name == focusRadiusParameterName())
        setFocusRadiusFraction(value);
}
