#include "exchange/svg/reader/VLDSVGGradient.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDErrorCatalogue.h"

#include "platform/Color.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Ref;

namespace svggradientdetail {

// Stop opacities closer than this to the colour's alpha leave it.
constexpr double kStopAlphaSlack = 0.01;
// Points closer than this give no direction.
constexpr double kSamePointSlack = 5e-5;
// Horizontal when the ends' heights differ by less than this.
constexpr double kLevelSlack = 5e-4;
// A radius this small gives no radius percentage.
constexpr double kSmallestRadius = 0.002;
// Bounds this thin give the middle radius percentage.
constexpr double kThinnestBounds = 0.1;
constexpr double kMiddleRadiusPercent = 50;

double clamped01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

void loadColorStops(VLDMutableGradientFill& fill, const std::vector<VLDSVGGradientStop>& stops,
                    bool reversed) {
    const std::size_t n = stops.size();
    if (n < 2)
        return;
    fill.setStartGradientColor(reversed ? stops.back().color : stops.front().color);
    fill.setEndGradientColor(reversed ? stops.front().color : stops.back().color);
    if (n == 2) {
        fill.clearIntermediateColorsAndTransitions();
        return;
    }
    VLDGradientFill::Colors colors;
    std::vector<double> transitions;
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const VLDSVGGradientStop& stop = stops[reversed ? n - 1 - k : k];
        colors.push_back(stop.color);
        transitions.push_back(reversed ? 1 - clamped01(stop.offset) : clamped01(stop.offset));
    }
    fill.setIntermediateColorsAndTransitions({std::move(colors), std::move(transitions)});
}

} // namespace svggradientdetail

using namespace svggradientdetail;

bool VLDSVGGradientStop::loadFromAttributes(const SVGAttributes& given,
                                            Ref<const platform::ErrorInfo>* error) {
    SVGAttributes attributes = given;
    if (const std::string* style = svgAttribute(given, "style"))
        if (!parseSVGStyleText(*style, &attributes, error))
            return false;
    color = platform::Color::deviceRGB(0, 0, 0);
    bool percent = false;
    if (!parseSVGNumber(svgAttribute(attributes, "offset"), &offset, &percent, error))
        return false;
    if (percent)
        offset /= 100;
    if (const std::string* paint = svgAttribute(attributes, "stop-color")) {
        Ref<const platform::Color> read;
        std::string reference;
        if (!parseSVGPaint(*paint, &read, &reference, error, 1.0))
            return false;
        if (!read)
            return svgParseError(error);
        color = read;
    }
    if (const std::string* opacity = svgAttribute(attributes, "stop-opacity")) {
        double alpha = 1;
        if (!parseSVGPlainNumber(opacity, &alpha, error))
            return false;
        alpha = clamped01(alpha);
        if (std::fabs(alpha - color->alphaComponent()) > kStopAlphaSlack)
            color = color->colorWithAlphaComponent(alpha);
    }
    return true;
}

VLDSVGGradient::VLDSVGGradient(Kind kind) : gradientKind(kind) {
    mask = kind == Kind::linear ? (kGivenX1 | kGivenY1 | kGivenX2 | kGivenY2) << kFractionShift
                                : (kGivenCX | kGivenCY | kGivenFX | kGivenFY | kGivenR) << kFractionShift;
}

bool VLDSVGGradient::readCoordinate(const SVGAttributes& attributes, std::string_view name,
                                    std::uint32_t given, double* value,
                                    Ref<const platform::ErrorInfo>* error) {
    const std::string* text = svgAttribute(attributes, name);
    if (!text)
        return true;
    bool percent = false;
    if (!parseSVGNumber(text, value, &percent, error))
        return false;
    mask |= given;
    if (percent) {
        *value /= 100;
        mask |= given << kFractionShift;
    } else {
        mask &= ~(given << kFractionShift);
    }
    return true;
}

bool VLDSVGGradient::loadFromAttributes(const SVGAttributes& attributes, double pixelScale,
                                        Ref<const platform::ErrorInfo>* error) {
    this->pixelScale = pixelScale;
    if (const std::string* value = svgAttribute(attributes, "id"))
        id = *value;
    if (const std::string* value = svgAttribute(attributes, "gradientUnits")) {
        if (*value == "userSpaceOnUse")
            units = kUnitsUserSpace;
        else if (*value == "objectBoundingBox")
            units = kUnitsBoundingBox;
        else
            return svgParseError(error);
        mask |= kGivenUnits;
    }
    if (const std::string* value = svgAttribute(attributes, "gradientTransform")) {
        if (!parseSVGTransformAttribute(*value, &transform, error, pixelScale))
            return false;
        mask |= kGivenTransform;
    }
    if (const std::string* value = svgAttribute(attributes, "spreadMethod")) {
        if (*value == "pad")
            spread = kSpreadPad;
        else if (*value == "reflect")
            spread = kSpreadReflect;
        else if (*value == "repeat")
            spread = kSpreadRepeat;
        else
            return svgParseError(error);
        mask |= kGivenSpread;
    }
    if (const std::string* value = svgAttribute(attributes, "xlink:href"))
        link = *value;
    else if (const std::string* plain = svgAttribute(attributes, "href"))
        link = *plain;
    if (gradientKind == Kind::linear)
        return readCoordinate(attributes, "x1", kGivenX1, &v1.x, error) &&
               readCoordinate(attributes, "y1", kGivenY1, &v1.y, error) &&
               readCoordinate(attributes, "x2", kGivenX2, &v2.x, error) &&
               readCoordinate(attributes, "y2", kGivenY2, &v2.y, error);
    if (!readCoordinate(attributes, "cx", kGivenCX, &center.x, error) ||
        !readCoordinate(attributes, "cy", kGivenCY, &center.y, error) ||
        !readCoordinate(attributes, "fx", kGivenFX, &focus.x, error) ||
        !readCoordinate(attributes, "fy", kGivenFY, &focus.y, error) ||
        !readCoordinate(attributes, "r", kGivenR, &radius, error))
        return false;
    return radius >= 0 || svgParseError(error);
}

void VLDSVGGradient::inheritFrom(const VLDSVGGradient& h) {
    const auto lacks = [&](std::uint32_t bit) { return !(mask & bit) && (h.mask & bit); };
    const auto takeFraction = [&](std::uint32_t bit) {
        const std::uint32_t fraction = bit << kFractionShift;
        mask = (mask & ~fraction) | (h.mask & fraction) | bit;
    };
    if (lacks(kGivenUnits)) {
        units = h.units;
        mask |= kGivenUnits;
    }
    if (lacks(kGivenTransform)) {
        transform = h.transform;
        mask |= kGivenTransform;
    }
    if (lacks(kGivenSpread)) {
        spread = h.spread;
        mask |= kGivenSpread;
    }
    if (stops.empty())
        stops = h.stops;
    if (gradientKind != h.gradientKind)
        return;
    // A coordinate not given takes the linked gradient's whole point.
    const auto takePoint = [&](std::uint32_t xBit, std::uint32_t yBit, Point* mine, Point theirs) {
        for (const std::uint32_t bit : {xBit, yBit})
            if (lacks(bit)) {
                *mine = theirs;
                takeFraction(bit);
            }
    };
    if (gradientKind == Kind::linear) {
        takePoint(kGivenX1, kGivenY1, &v1, h.v1);
        takePoint(kGivenX2, kGivenY2, &v2, h.v2);
        return;
    }
    takePoint(kGivenCX, kGivenCY, &center, h.center);
    takePoint(kGivenFX, kGivenFY, &focus, h.focus);
    if (lacks(kGivenR)) {
        radius = h.radius;
        takeFraction(kGivenR);
    }
}

bool VLDSVGGradient::overloadLinks(const Lookup& lookup, Ref<const platform::ErrorInfo>* error) {
    // The chain is walked forwards, each link cleared as it is followed so that a loop ends, then
    // inherited backwards: the far end first, as if every gradient had followed its own link first.
    std::vector<VLDSVGGradient*> chain{this};
    while (!chain.back()->link.empty()) {
        const std::string reference = std::move(chain.back()->link);
        chain.back()->link.clear();
        VLDSVGGradient* next = lookup(reference);
        if (!next)
            break;
        if (chain.size() > kMostLinks)
            return svgDefsError(error);
        chain.push_back(next);
    }
    for (std::size_t i = chain.size() - 1; i-- > 0;)
        if (chain[i] != chain[i + 1])
            chain[i]->inheritFrom(*chain[i + 1]);
    return true;
}

Ref<const VLDGradientFill> VLDSVGGradient::vldGradientFill(const Lookup& lookup, const platform::Rect& bounds,
                                                           Ref<const platform::ErrorInfo>* error) {
    if (!overloadLinks(lookup, error))
        return nullptr;
    const VLDGradientFill& base = *VLDGradientFill::sharedDefaultDefault();
    Ref<VLDMutableGradientFill> fill;
    if (gradientKind == Kind::linear) {
        const double alpha = std::hypot(v2.x - v1.x, v2.y - v1.y) < kSamePointSlack
                                 ? 0
                                 : normalizedAngle(angleFromPointToPoint(v1, v2));
        if (angleIsAxisAligned(alpha)) {
            const bool horizontal = std::fabs(v1.y - v2.y) < kLevelSlack;
            fill = VLDMutableGradientFill::withGradientFill(base, horizontal ? kGradientHorizontal
                                                                             : kGradientVertical);
            loadColorStops(*fill, stops, horizontal ? !(v1.x < v2.x) : v1.y < v2.y);
        } else {
            fill = VLDMutableGradientFill::withGradientFill(base, kGradientShade);
            fill->setGradientAngle(normalizedAngle(alpha + M_PI));
            loadColorStops(*fill, stops, true);
        }
    } else if (units == kUnitsUserSpace) {
        fill = VLDMutableGradientFill::withGradientFill(base, kGradientSpot);
        if (std::fabs(radius) > kSmallestRadius) {
            const Point p = transform.transformPoint(focus);
            const double alpha = angleFromPointToPoint(p, {platform::midX(bounds), platform::midY(bounds)});
            const double w = bounds.size.width, h = bounds.size.height;
            const double percent = w > kThinnestBounds && h > kThinnestBounds
                                       ? std::fmod(radius * pixelScale / std::max(w, h), 1.0) * 100
                                       : kMiddleRadiusPercent;
            fill->setGradientRadius(percent);
            fill->setGradientAngle(reflectedAngle(alpha));
        }
        loadColorStops(*fill, stops, true);
    } else {
        // The focus's offset from the centre, in fractions of the box, sets the egg's radius and angle.
        fill = VLDMutableGradientFill::withGradientFill(base, kGradientEgg);
        const double offset = std::hypot(focus.x - center.x, focus.y - center.y);
        fill->setGradientRadius(std::min(offset, 1.0) * 100);
        fill->setGradientAngle(
            offset < kSamePointSlack ? 0 : reflectedAngle(angleFromPointToPoint(center, focus)));
        loadColorStops(*fill, stops, true);
    }
    return VLDGradientFill::withGradientFill(*fill);
}
