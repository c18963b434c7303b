/*
 * Builds a gradient fill from the values of a HATCH gradient and maps shape codes to DXF names and
 * back. The constructor first settles both colours, then exchanges them for the inverted shapes,
 * and then calls the one method that serves the shape. Each of those methods fills in a mutable
 * gradient begun by startFill and stores the finished one in fill, which stays null if no method
 * ran.
 */
#include "exchange/dxf/model/DXFGradient.h"

#include "attributes/VLDGradientFill.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorPlists.h"

#include "platform/Color.h"

#include <cmath>
#include <strings.h>

using platform::Color;
using platform::Ref;

namespace {

// The order must follow DXFGradientShape, because a name's index is its code minus 280: index 6,
// INVSPHERICAL, is code 286. Reordering either list alone would mix up the shapes in both
// directions.
constexpr const char* kShapeNames[] = {"LINEAR",       "CYLINDER",         "INVCYLINDER",
                                       "SPHERICAL",    "HEMISPHERICAL",    "CURVED",
                                       "INVSPHERICAL", "INVHEMISPHERICAL", "INVCURVED"};
constexpr std::int32_t kShadeType = 3;
constexpr std::int32_t kSpotType = 4;
constexpr std::int32_t kLinearConvergence = 0;
constexpr std::int32_t kExponentialConvergence = 4;
// Shifts below this count as centred.
constexpr double kCentred = 0.05;

// Begins from the default fill, so a setting that a shape method leaves alone, such as the radius
// in linear(), is not taken from the HATCH.
Ref<VLDMutableGradientFill> startFill(std::int32_t type) {
    return VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), type);
}

// A fresh colour through the stored form, so that the fill owns colours of its own.
Ref<const Color> copied(const Color& color) {
    const Ref<const Color> made = colorFromPropertyList(colorToPropertyList(&color));
    // If the colour does not survive the round trip through its stored form, the given object
    // itself is shared instead.
    return made ? made : Ref<const Color>::retaining(&color);
}

Ref<const Color> blendColors(const Color& left, const Color& right, double fraction) {
    return left.blendedColorWithFraction(fraction, right);
}

Ref<const Color> black() {
    return Color::calibratedRGB(0, 0, 0, 1);
}

} // namespace

std::string dxfGradientNameForShape(std::int32_t shape) {
    // Code 280 fails this test too, but the fallback below gives the same name. Code 283 gives
    // index 3, SPHERICAL.
    if (shape > kDXFGradientLinear && shape <= kDXFGradientInvCurved)
        return kShapeNames[shape - kDXFGradientLinear];
    return kShapeNames[0];
}

std::int32_t dxfGradientShapeForName(const std::string& name) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(kShapeNames)); ++i)
        if (strcasecmp(name.c_str(), kShapeNames[i]) == 0)
            return kDXFGradientLinear + i;
    return kDXFGradientLinear;
}

Ref<const Color> DXFGradient::tintedColor(const Color& a, double t) {
    if (std::fabs(t) < 0.05)
        return black();
    if (t > 0 && t < 1 && t <= 0.95) {
        double hue = 0, saturation = 0, brightness = 0, alpha = 1;
        a.getHSB(&hue, &saturation, &brightness, &alpha);
        return Color::deviceHSB(hue, t > 0.5 ? 2 * (1 - t) : 1, t > 0.5 ? 1 : 2 * t, 1);
    }
    return Color::calibratedRGB(1, 1, 1, 1);
}

DXFGradient::DXFGradient(std::int32_t colorCount, std::int32_t shape, Ref<const Color> a, Ref<const Color> b,
                         double angle, double centered, double tintFraction) {
    // A colour that is missing or has no RGB form would leave blends and stops out; black stands in.
    if (!a || !a->blendedColorWithFraction(0, *a))
        a = black();
    // Comes after the check of a, which is dereferenced here. For a one-colour gradient the b that
    // was passed in is discarded.
    if (colorCount == kDXFGradientOneColor)
        b = tintedColor(*a, tintFraction);
    if (!b || !b->blendedColorWithFraction(0, *b))
        b = black();
    // An inverted shape is its plain shape with the colours swapped, so one method can serve both.
    // The references point into a and b, which must therefore not be reassigned from here on.
    const bool exchanged = shape == kDXFGradientInvCylinder || shape == kDXFGradientInvSpherical ||
                           shape == kDXFGradientInvHemispherical || shape == kDXFGradientInvCurved;
    const Color& left = exchanged ? *b : *a;
    const Color& right = exchanged ? *a : *b;
    switch (shape) {
    case kDXFGradientLinear:
        linear(left, right, angle, centered);
        break;
    case kDXFGradientCylinder:
    case kDXFGradientInvCylinder:
        cylinder(left, right, angle, centered);
        break;
    case kDXFGradientSpherical:
    case kDXFGradientInvSpherical:
        spherical(left, right, angle, centered);
        break;
    case kDXFGradientHemispherical:
    case kDXFGradientInvHemispherical:
        hemispherical(left, right, angle, centered);
        break;
    case kDXFGradientCurved:
    case kDXFGradientInvCurved:
        curved(left, right, angle, centered);
        break;
    default:
        break;
    }
}

DXFGradient::~DXFGradient() = default;

void DXFGradient::linear(const Color& left, const Color& right, double angle, double centered) {
    const Ref<VLDMutableGradientFill> made = startFill(kShadeType);
    made->setGradientConvergence(kLinearConvergence);
    made->setGradientAngle(angle);
    made->setStartGradientColor(Ref<const Color>::retaining(&left));
    made->setEndGradientColor(Ref<const Color>::retaining(&right));
    // A centred gradient stays a plain run from left to right. A shifted one gets the half blend
    // at 0.25, and if no blend can be made the stop is simply left out.
    if (centered >= kCentred)
        if (const Ref<const Color> middle = blendColors(left, right, 0.5))
            made->setIntermediateColorsAndTransitions({{middle}, {0.25}});
    fill = VLDGradientFill::withGradientFill(*made);
}

void DXFGradient::cylinder(const Color& left, const Color& right, double angle, double centered) {
    const Ref<VLDMutableGradientFill> made = startFill(kShadeType);
    made->setGradientConvergence(kLinearConvergence);
    made->setGradientAngle(angle);
    made->setStartGradientColor(copied(left));
    made->setEndGradientColor(copied(left));
    // The left colour stands at both ends and the right one at u. Centred, u is 0.5 and the stops
    // are 0.25, 0.5 and 0.75; shifted, u is 0.25 and they are 0.125, 0.25 and 0.625. The half
    // blends thus lie midway between u and either end.
    const double u = centered < kCentred ? 0.5 : 0.25;
    const Ref<const Color> half = blendColors(left, right, 0.5);
    made->setIntermediateColorsAndTransitions({{half, copied(right), half}, {u / 2, u, u + (1 - u) / 2}});
    fill = VLDGradientFill::withGradientFill(*made);
}

void DXFGradient::spherical(const Color& left, const Color& right, double angle, double centered) {
    const Ref<VLDMutableGradientFill> made = startFill(kSpotType);
    made->setStartGradientColor(copied(left));
    made->setEndGradientColor(copied(right));
    // Only the shifted form sets angle, radius and convergence; an angle of 0 becomes 3π/4. The
    // centred form ignores the angle and places a half blend at 0.4 instead.
    if (centered > kCentred) {
        made->setGradientAngle(normalizedAngle(angle + kPi / 2 + kPi / 4));
        made->setGradientRadius(50);
        made->setGradientConvergence(kExponentialConvergence);
    } else if (const Ref<const Color> middle = blendColors(left, right, 0.5)) {
        made->setIntermediateColorsAndTransitions({{middle}, {0.4}});
    }
    fill = VLDGradientFill::withGradientFill(*made);
}

void DXFGradient::hemispherical(const Color& left, const Color& right, double angle, double centered) {
    const Ref<VLDMutableGradientFill> made = startFill(kSpotType);
    made->setGradientConvergence(kLinearConvergence);
    made->setStartGradientColor(copied(left));
    made->setEndGradientColor(copied(right));
    // For an angle of 0 the value passed to normalizedAngle is -3π/4 when shifted and -π/2 when
    // centred. curved() uses the same offsets, so a change to one probably concerns the other.
    made->setGradientAngle(normalizedAngle(centered > kCentred ? angle - 3 * kPi / 4 : angle - kPi / 2));
    made->setGradientRadius(75);
    fill = VLDGradientFill::withGradientFill(*made);
}

void DXFGradient::curved(const Color& left, const Color& right, double angle, double centered) {
    const Ref<VLDMutableGradientFill> made = startFill(kSpotType);
    made->setGradientConvergence(kLinearConvergence);
    made->setStartGradientColor(copied(left));
    made->setEndGradientColor(copied(right));
    made->setGradientRadius(160);
    made->setGradientAngle(normalizedAngle(centered > kCentred ? angle - 3 * kPi / 4 : angle - kPi / 2));
    // These two extra stops and the larger radius are what set this shape apart from
    // hemispherical(). The blends go in without a null check, relying on the constructor having
    // replaced colours that cannot be blended.
    made->setIntermediateColorsAndTransitions(
        {{blendColors(left, right, 0.7), blendColors(left, right, 0.95)}, {0.2, 0.5}});
    fill = VLDGradientFill::withGradientFill(*made);
}
