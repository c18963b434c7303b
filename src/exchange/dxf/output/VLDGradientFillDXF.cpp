#include "exchange/dxf/output/VLDGradientFillDXF.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFGradient.h"
#include "exchange/dxf/model/DXFHatchEntity.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDScale.h"

#include "platform/Color.h"

#include <algorithm>
#include <cmath>

namespace {

// The pattern name a gradient HATCH is written with.
constexpr const char* kGradientPatternName = "SOLID,_O";
// Round gradients of a radius below this are centred with no turn.
constexpr double kSmallestTurnedRadius = 4;
// The radius (percent) at which a round gradient is centred in full.
constexpr double kFullCentringRadius = 100;

platform::Ref<DXFColor> gradientColor(const platform::Ref<const platform::Color>& color) {
    // A missing colour reads back as black, as the reader takes one.
    return DXFColor::withNSColor(color ? *color : *platform::Color::black());
}

// The program's gradient angle g mirrored into the turning sense DXF measures in.
double mirroredAngle(double g) {
    const double m = kPi - g;
    return m < 0 ? m + 2 * kPi : m;
}

} // namespace

void loadDXFHatch(const VLDGradientFill& fill, DXFHatchEntity& hatch, const VLDLayer& layer) {
    hatch.setDXFGradientFillHatch(true);
    hatch.setHatchPatternName(kGradientPatternName);
    hatch.setaHatchGradientDXFColor(gradientColor(fill.startGradientColor()));
    hatch.setbHatchGradientDXFColor(gradientColor(fill.endGradientColor()));
    hatch.setCenteredValueHatchGradient(0);
    const VLDScale& scale = *layer.vldScale();
    const double g = fill.gradientAngle();
    switch (fill.gradientFillType()) {
    case kGradientHorizontal:
        hatch.setRadiansHatchGradient(scale.plusToRight() ? 0 : kPi);
        hatch.setShapeHatchGradient(kDXFGradientLinear);
        break;
    case kGradientVertical:
        hatch.setRadiansHatchGradient(scale.plusDown() ? 3 * kPi / 2 : kPi / 2);
        hatch.setShapeHatchGradient(kDXFGradientLinear);
        break;
    case kGradientShade:
        hatch.setRadiansHatchGradient(layer.docAngleFromNativeAngle(normalizedAngle(mirroredAngle(g) + kPi)));
        hatch.setShapeHatchGradient(kDXFGradientLinear);
        break;
    case kGradientSpot:
    case kGradientConical: {
        const double r = fill.gradientRadius();
        if (std::fabs(r) < kSmallestTurnedRadius) {
            hatch.setRadiansHatchGradient(0);
        } else {
            const double turn = scale.plusDown() ? -kPi / 4 : kPi / 4;
            hatch.setRadiansHatchGradient(
                layer.docAngleFromNativeAngle(normalizedAngle(mirroredAngle(g) + turn)));
            hatch.setCenteredValueHatchGradient(std::clamp(r / kFullCentringRadius, 0.0, 1.0));
        }
        // A spot spreads round its centre as a sphere does; the reader makes the same spot of it again.
        hatch.setShapeHatchGradient(fill.gradientFillType() == kGradientSpot ? kDXFGradientSpherical
                                                                             : kDXFGradientHemispherical);
        break;
    }
    default:
        break;
    }
}
