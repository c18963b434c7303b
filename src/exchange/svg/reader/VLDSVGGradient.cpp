#include "exchange/svg/reader/VLDSVGGradient.h"

#include "attributes/VLDGradientDrawing.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "exchange/svg/reader/VLDSVGGradientRun.h"
#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDPathMeasuring.h"
#include "images/VLDImage.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GradientPaint.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

using platform::AffineTransform;
using platform::Point;
using platform::Ref;

namespace svggradientdetail {

// Stop opacities closer than this to the colour's alpha leave it.
constexpr double kStopAlphaSlack = 0.01;
// Gradient vectors and radii shorter than this, in points, paint their last stop's colour everywhere.
constexpr double kShortestVector = 1e-9;
// Placements whose axes differ in length, or lean from square, by less than this keep circles round.
constexpr double kRoundSlack = 0.01;
// The stops a laid-out run may hold: what a gradient value keeps, and the two ends.
constexpr std::size_t kMostRunStops = VLDGradientFill::kMaxIntermediateStops + 2;
// Levels of an oval gradient: steps too fine to see, few enough to draw and write quickly.
constexpr std::int64_t kOvalLevels = 256;
// A focal radius this close to the radius (in fractions of it) is held this far from it: the stops then
// change at that circle, as a focal circle the size of the gradient's own shows.
constexpr double kLeastRadiusGap = 1e-3;

// Pixels to a drawing point of the picture that stands in for a stretched focused gradient: sharp enough
// where the drawing is seen at twice its size; and the most pixels along one side of it.
constexpr double kPicturePixelsPerPoint = 2;
constexpr int kLargestPictureSide = 8192;
// A focus closer than this to the centre (in radii) is the centre.
constexpr double kFocusAtCentre = 1e-6;
// A focus at or beyond the rim is moved just inside it, where the circles still nest.
constexpr double kFocusInsideRim = 0.999;

// Whether gradient space goes into the drawing without stretching: its circles stay circles.
bool placesRound(const AffineTransform& toDrawing) {
    const platform::AffineTransformStruct& m = toDrawing.transformStruct();
    const Point xAxis{m.m11, m.m12}, yAxis{m.m21, m.m22};
    const double xLength = platform::length(xAxis), yLength = platform::length(yAxis);
    return std::fabs(xLength - yLength) <= kRoundSlack * std::max(xLength, yLength) &&
           std::fabs(xAxis.x * yAxis.x + xAxis.y * yAxis.y) <= kRoundSlack * xLength * yLength;
}

double clamped01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

VLDSVGSpread spreadOf(std::int32_t spread) {
    if (spread == VLDSVGGradient::kSpreadReflect)
        return VLDSVGSpread::reflect;
    if (spread == VLDSVGGradient::kSpreadRepeat)
        return VLDSVGSpread::repeat;
    return VLDSVGSpread::pad;
}

Ref<const platform::Color> withOpacity(const Ref<const platform::Color>& color, double opacity) {
    if (!color || opacity >= 1)
        return color;
    return color->colorWithAlphaComponent(color->alphaComponent() * opacity);
}

// Gives fill the run: its first colour as the start colour, its last as the end colour and the rest
// between at their locations; mirrored (the start colour at location 1) for the radial types, whose start
// colour is the rim.
void loadRun(VLDMutableGradientFill& fill, std::vector<VLDSVGRunStop> run, bool mirrored, double opacity) {
    if (run.empty())
        return;
    for (VLDSVGRunStop& stop : run)
        stop.color = withOpacity(stop.color, opacity);
    fill.setStartGradientColor(mirrored ? run.back().color : run.front().color);
    fill.setEndGradientColor(mirrored ? run.front().color : run.back().color);
    VLDGradientFill::Colors colors;
    std::vector<double> transitions;
    const std::size_t n = run.size();
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const VLDSVGRunStop& stop = run[mirrored ? n - 1 - k : k];
        colors.push_back(stop.color);
        transitions.push_back(clamped01(mirrored ? 1 - stop.location : stop.location));
    }
    if (colors.empty())
        fill.clearIntermediateColorsAndTransitions();
    else
        fill.setIntermediateColorsAndTransitions({std::move(colors), std::move(transitions)});
}

// The program's circle through the farthest corner of a focused radial gradient: its centre, the file's
// location at that rim, and the focus in fractions of its radius.
struct FocusedRim {
    Point center;
    double reach = 0;
    Point focus;
};

// The file's circles of a focused gradient are its rim circle scaled about the focus; so are the program's,
// whose rim passes through the box's farthest corner. That rim is the file's circle of some location k:
// about f + k (c - f), radius k r. k is found by halving, the corner's distance growing more slowly than
// k r once the focus lies inside the file's circle, which a focus outside is first moved to (just within).
// Nothing when the circle has no size.
std::optional<FocusedRim> svgFocusedRim(Point c, Point f, double r, const platform::Rect& box) {
    constexpr double kInsideRim = 0.999;
    constexpr int kHalvings = 60;
    constexpr int kMostDoublings = 64;
    if (!(r > 0) || !std::isfinite(r))
        return std::nullopt;
    Point offset{f.x - c.x, f.y - c.y};
    const double apart = platform::length(offset);
    if (apart > kInsideRim * r) {
        offset = {offset.x * kInsideRim * r / apart, offset.y * kInsideRim * r / apart};
        f = {c.x + offset.x, c.y + offset.y};
    }
    const auto centerAt = [&](double k) { return Point{f.x - k * offset.x, f.y - k * offset.y}; };
    const auto beyond = [&](double k) { return k * r >= farthestCornerDistance(centerAt(k), box); };
    double low = 0, high = 1;
    for (int i = 0; i < kMostDoublings && !beyond(high); ++i)
        high *= 2;
    if (!beyond(high))
        return std::nullopt;
    for (int i = 0; i < kHalvings; ++i) {
        const double middle = (low + high) / 2;
        (beyond(middle) ? high : low) = middle;
    }
    FocusedRim rim;
    rim.reach = high;
    rim.center = centerAt(high);
    const double radius = high * r;
    rim.focus = {(f.x - rim.center.x) / radius, (f.y - rim.center.y) / radius};
    return rim;
}

} // namespace svggradientdetail

using namespace svggradientdetail;

bool VLDSVGGradientStop::loadFromAttributes(const SVGAttributes& given,
                                            const VLDSVGStopSurroundings& surroundings,
                                            std::vector<std::string>* leftOut,
                                            Ref<const platform::ErrorInfo>* error) {
    SVGAttributes attributes = given;
    if (const std::string* style = svgAttribute(given, "style"))
        if (!parseSVGStyleText(*style, &attributes, error))
            return false;
    const auto black = [] { return platform::Color::deviceRGB(0, 0, 0); };
    color = black();
    bool percent = false;
    Ref<const platform::ErrorInfo> unread;
    if (parseSVGNumber(svgAttribute(attributes, "offset"), &offset, &percent, &unread)) {
        if (percent)
            offset /= 100;
    } else {
        offset = 0;
        leftOut->push_back("offset");
    }
    // The stop's own colour, over the one around it, is what its currentColor stands for.
    Ref<const platform::Color> current = surroundings.currentColor;
    if (const std::string* own = svgAttribute(attributes, "color")) {
        Ref<const platform::Color> read;
        std::string reference;
        if (*own != "inherit" && *own != "currentColor" &&
            parseSVGPaint(*own, &read, &reference, &unread, 1.0) && read)
            current = read;
    }
    if (const std::string* paint = svgAttribute(attributes, "stop-color")) {
        Ref<const platform::Color> read;
        std::string reference;
        if (*paint == "currentColor")
            read = current ? current : black();
        else if (*paint == "inherit")
            read = surroundings.stopColor ? surroundings.stopColor : black();
        else if (!parseSVGPaint(*paint, &read, &reference, &unread, 1.0))
            read = nullptr;
        if (read)
            color = read;
        else
            leftOut->push_back("stop-color");
    }
    if (const std::string* opacity = svgAttribute(attributes, "stop-opacity")) {
        double alpha = 1;
        bool percentage = false;
        if (parseSVGNumber(opacity, &alpha, &percentage, &unread)) {
            alpha = clamped01(percentage ? alpha / 100 : alpha);
            if (std::fabs(alpha - color->alphaComponent()) > kStopAlphaSlack)
                color = color->colorWithAlphaComponent(alpha);
        } else {
            leftOut->push_back("stop-opacity");
        }
    }
    return true;
}

VLDSVGGradient::VLDSVGGradient(Kind kind) : gradientKind(kind) {
    mask = kind == Kind::linear
               ? (kGivenX1 | kGivenY1 | kGivenX2 | kGivenY2) << kFractionShift
               : (kGivenCX | kGivenCY | kGivenFX | kGivenFY | kGivenR | kGivenFR) << kFractionShift;
}

bool VLDSVGGradient::readCoordinate(const SVGAttributes& attributes, std::string_view name,
                                    std::uint32_t given, double* value) {
    const std::string* text = svgAttribute(attributes, name);
    if (!text)
        return true;
    bool percent = false;
    double read = 0;
    Ref<const platform::ErrorInfo> unread;
    if (!parseSVGNumber(text, &read, &percent, &unread))
        return false;
    *value = read;
    mask |= given;
    if (percent) {
        *value /= 100;
        mask |= given << kFractionShift;
    } else {
        mask &= ~(given << kFractionShift);
    }
    return true;
}

void VLDSVGGradient::setTransformOrigin(platform::Point origin) {
    if ((mask & kGivenTransform) != 0)
        transform = AffineTransform::about(origin, transform);
}

void VLDSVGGradient::loadFromAttributes(const SVGAttributes& attributes, double pixelScale,
                                        std::vector<std::string>* leftOut) {
    this->pixelScale = pixelScale;
    if (const std::string* value = svgAttribute(attributes, "id"))
        id = *value;
    if (const std::string* value = svgAttribute(attributes, "gradientUnits")) {
        if (*value == "userSpaceOnUse" || *value == "objectBoundingBox") {
            units = *value == "userSpaceOnUse" ? kUnitsUserSpace : kUnitsBoundingBox;
            mask |= kGivenUnits;
        } else {
            leftOut->push_back("gradientUnits");
        }
    }
    if (const std::string* value = svgAttribute(attributes, "gradientTransform")) {
        // Kept in the gradient's own units: fractions of the box, or user units.
        Ref<const platform::ErrorInfo> unread;
        if (!parseSVGTransformAttribute(*value, &transform, &unread, 1.0)) {
            transform = AffineTransform();
            leftOut->push_back("gradientTransform");
        } else if (transform.isInvertible()) {
            mask |= kGivenTransform;
        } else {
            // A transform that flattens the gradient cannot place it: the gradient is drawn as if it had
            // none (and a gradient that links here does not take it).
            transform = AffineTransform();
        }
    }
    if (const std::string* value = svgAttribute(attributes, "spreadMethod")) {
        if (*value == "pad" || *value == "reflect" || *value == "repeat") {
            spread = *value == "pad" ? kSpreadPad : *value == "reflect" ? kSpreadReflect : kSpreadRepeat;
            mask |= kGivenSpread;
        } else {
            leftOut->push_back("spreadMethod");
        }
    }
    if (const std::string* value = svgLinkAttribute(attributes))
        link = *value;
    const auto read = [&](std::string_view name, std::uint32_t given, double* value) {
        if (!readCoordinate(attributes, name, given, value))
            leftOut->push_back(std::string(name));
    };
    if (gradientKind == Kind::linear) {
        read("x1", kGivenX1, &v1.x);
        read("y1", kGivenY1, &v1.y);
        read("x2", kGivenX2, &v2.x);
        read("y2", kGivenY2, &v2.y);
        return;
    }
    read("cx", kGivenCX, &center.x);
    read("cy", kGivenCY, &center.y);
    read("fx", kGivenFX, &focus.x);
    read("fy", kGivenFY, &focus.y);
    const double givenRadius = radius;
    const std::uint32_t givenMask = mask;
    read("r", kGivenR, &radius);
    // A negative radius is no circle: the default one stands.
    if (radius < 0) {
        radius = givenRadius;
        mask = givenMask;
        leftOut->push_back("r");
    }
    const std::uint32_t maskBeforeFocal = mask;
    read("fr", kGivenFR, &focalRadius);
    if (focalRadius < 0) {
        focalRadius = 0;
        mask = maskBeforeFocal;
        leftOut->push_back("fr");
    }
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
    if (lacks(kGivenFR)) {
        focalRadius = h.focalRadius;
        takeFraction(kGivenFR);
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

VLDSVGGradient::Geometry VLDSVGGradient::geometry(platform::Size reference) const {
    Geometry g{v1, v2, center, radius, focalRadius, center, 1};
    g.focus = {mask & kGivenFX ? focus.x : center.x, mask & kGivenFY ? focus.y : center.y};
    if (units == kUnitsBoundingBox)
        return g;
    // Percentages of user-space coordinates are of the viewport, in user units.
    const double w = reference.width / pixelScale, h = reference.height / pixelScale;
    const auto resolve = [&](std::uint32_t bit, double size, double* value) {
        if (mask & (bit << kFractionShift))
            *value *= size;
    };
    resolve(kGivenX1, w, &g.v1.x);
    resolve(kGivenY1, h, &g.v1.y);
    resolve(kGivenX2, w, &g.v2.x);
    resolve(kGivenY2, h, &g.v2.y);
    resolve(kGivenCX, w, &g.center.x);
    resolve(kGivenCY, h, &g.center.y);
    resolve(mask & kGivenFX ? kGivenFX : kGivenCX, w, &g.focus.x);
    resolve(mask & kGivenFY ? kGivenFY : kGivenCY, h, &g.focus.y);
    resolve(kGivenR, std::hypot(w, h) / M_SQRT2, &g.radius);
    resolve(kGivenFR, std::hypot(w, h) / M_SQRT2, &g.focalRadius);
    return g;
}

std::optional<AffineTransform> VLDSVGGradient::gradientToDrawing(const platform::BezierPath& boxPath,
                                                                 const AffineTransform& placement) const {
    AffineTransform toDrawing = transform;
    if (units == kUnitsBoundingBox) {
        // The box is the graphic's in its element's own user space.
        AffineTransform back = placement;
        if (!back.invert())
            return std::nullopt;
        Ref<platform::BezierPath> own = boxPath.copy();
        own->transformUsing(back);
        const platform::Rect box = own->bounds();
        if (!(box.size.width > 0) || !(box.size.height > 0))
            return std::nullopt;
        toDrawing.appendTransform(AffineTransform::scaling(box.size.width, box.size.height));
        toDrawing.appendTransform(AffineTransform::translation(box.origin.x, box.origin.y));
    } else {
        toDrawing.appendTransform(AffineTransform::scaling(pixelScale, pixelScale));
    }
    toDrawing.appendTransform(placement);
    if (!toDrawing.isInvertible())
        return std::nullopt;
    return toDrawing;
}

Ref<const VLDGradientFill> VLDSVGGradient::linearFill(const GradientDrawTarget& target,
                                                      const AffineTransform& toDrawing,
                                                      const Geometry& g) const {
    const Point v1 = g.v1, v2 = g.v2;
    AffineTransform toGradient = toDrawing;
    toGradient.invert();
    // t(p) = (toGradient(p) − v1)·v / |v|², whose gradient in the drawing is toGradient's transpose of v.
    const Point v{v2.x - v1.x, v2.y - v1.y};
    const double vv = v.x * v.x + v.y * v.y;
    const platform::AffineTransformStruct& m = toGradient.transformStruct();
    const Point slope{(m.m11 * v.x + m.m12 * v.y) / vv, (m.m21 * v.x + m.m22 * v.y) / vv};
    const auto parameterAt = [&](Point p) {
        const Point q = toGradient.transformPoint(p);
        return ((q.x - v1.x) * v.x + (q.y - v1.y) * v.y) / vv;
    };
    // The native linear gradient runs across the fill path's bounds along its angle.
    const platform::Rect r = target.fillPath->bounds();
    const double angle = std::atan2(slope.y, slope.x);
    const double half = rectExtentAlongAngle(angle, r) / 2;
    const double middle = parameterAt({platform::midX(r), platform::midY(r)});
    const double reach = platform::length(slope) * half;
    Ref<VLDMutableGradientFill> fill = VLDMutableGradientFill::withGradientFill(
        *VLDGradientFill::sharedDefaultDefault(), kGradientBitmapLinear);
    fill->setGradientAngle(normalizedAngle(angle));
    loadRun(*fill, svgGradientRun(stops, spreadOf(spread), middle - reach, middle + reach, kMostRunStops),
            false, g.opacity);
    return VLDGradientFill::withGradientFill(*fill);
}

Ref<const VLDGradientFill> VLDSVGGradient::radialFill(const GradientDrawTarget& target,
                                                      const AffineTransform& toDrawing,
                                                      const Geometry& g) const {
    const Point center = g.center;
    const double radius = g.radius;
    const platform::AffineTransformStruct& m = toDrawing.transformStruct();
    const Point xAxis{m.m11, m.m12}, yAxis{m.m21, m.m22};
    const double xLength = platform::length(xAxis);
    const Point c = toDrawing.transformPoint(center);
    const platform::Rect r = target.fillPath->bounds();
    const Point middle{platform::midX(r), platform::midY(r)};
    const bool round = placesRound(toDrawing);
    Ref<VLDMutableGradientFill> fill;
    double reach = 0;
    if (round) {
        // A circle: the bitmap radial type, its centre placed in fractions of the half bounds and its
        // rim through the farthest corner.
        fill = VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(),
                                                        kGradientBitmapRadial);
        reach = farthestCornerDistance(c, r) / (radius * xLength);
        // A focus apart from the centre: the drawn circles run from it to a rim about a moved centre,
        // each the file's circle of the same location (see svgFocusedRim).
        Point rimCenter = c;
        const Point f = toDrawing.transformPoint(g.focus);
        if (platform::length({f.x - c.x, f.y - c.y}) > kShortestVector * xLength) {
            const std::optional<FocusedRim> rim = svgFocusedRim(c, f, radius * xLength, r);
            if (rim) {
                rimCenter = rim->center;
                reach = rim->reach;
                fill->setGradientFocus(rim->focus);
            }
        }
        const Point relative{r.size.width > 0 ? (rimCenter.x - middle.x) / (r.size.width / 2) : 0,
                             r.size.height > 0 ? (rimCenter.y - middle.y) / (r.size.height / 2) : 0};
        fill->setGradientRadius(platform::length(relative) * 100);
        fill->setGradientAngle(
            platform::length(relative) > 0 ? normalizedAngle(std::atan2(relative.y, relative.x)) : 0);
    } else {
        // Stretched: an egg, the oval of the graphic's proportions about the centre as near as the egg
        // places it, and the oval's horizontal radius matched to the file's.
        fill =
            VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), kGradientEgg);
        fill->setLevelsOfGradient(kOvalLevels);
        const Point offset{c.x - target.center.x, c.y - target.center.y};
        const double corner = farthestCornerDistance(target.center, target.bounds);
        fill->setGradientRadius(corner > 0 ? platform::length(offset) / corner * 100 : 0);
        fill->setGradientAngle(platform::length(offset) > 0 ? normalizedAngle(std::atan2(offset.y, offset.x))
                                                            : 0);
        const Point placed = gradientFillCenterForGraphic(*fill, target);
        double d = farthestPathDistanceFromPoint(*target.fillPath, placed);
        const Ref<platform::BezierPath> oval = gradientWorkPath(*fill, target, placed, d, &d);
        if (!oval)
            return nullptr;
        reach = oval->bounds().size.width / 2 / (radius * platform::length({xAxis.x, yAxis.x}));
    }
    // The stops start at the focal circle: the file's location at a distance k (in radii) is
    // (k - q) / (1 - q), q the focal radius in radii (exact about the centre, near it about a focus).
    double q = g.focalRadius / radius;
    if (std::fabs(1 - q) < kLeastRadiusGap)
        q = 1 - kLeastRadiusGap;
    loadRun(*fill,
            svgGradientRun(stops, spreadOf(spread), -q / (1 - q), (reach - q) / (1 - q), kMostRunStops), true,
            g.opacity);
    return VLDGradientFill::withGradientFill(*fill);
}

bool VLDSVGGradient::paintForTarget(const Lookup& lookup, const GradientDrawTarget& target,
                                    const AffineTransform& placement, platform::Size reference,
                                    double opacity, VLDSVGGradientPaint* paint,
                                    Ref<const platform::ErrorInfo>* error,
                                    const platform::BezierPath* boxPath) {
    *paint = {};
    if (!overloadLinks(lookup, error))
        return false;
    // No stops paint nothing; one stop paints its colour.
    if (stops.empty())
        return true;
    const auto lastColor = [&] { return withOpacity(stops.back().color, opacity); };
    if (stops.size() == 1 || !target.fillPath || target.fillPath->isEmpty()) {
        paint->color = lastColor();
        return true;
    }
    const std::optional<AffineTransform> toDrawing =
        gradientToDrawing(boxPath ? *boxPath : *target.fillPath, placement);
    if (!toDrawing)
        return true;
    Geometry g = geometry(reference);
    g.opacity = opacity;
    const bool collapsed = gradientKind == Kind::linear
                               ? platform::length({g.v2.x - g.v1.x, g.v2.y - g.v1.y}) < kShortestVector
                               : g.radius < kShortestVector;
    if (collapsed) {
        paint->color = lastColor();
        return true;
    }
    paint->gradient =
        gradientKind == Kind::linear ? linearFill(target, *toDrawing, g) : radialFill(target, *toDrawing, g);
    if (!paint->gradient)
        paint->color = lastColor();
    return true;
}

Ref<VLDGraphic> VLDSVGGradient::focusedPicture(const Lookup& lookup, const GradientDrawTarget& target,
                                               const AffineTransform& placement, platform::Size reference,
                                               double opacity, double* pixelBudget,
                                               const platform::BezierPath* boxPath) {
    if (gradientKind != Kind::radial || !pixelBudget || !target.fillPath || target.fillPath->isEmpty())
        return nullptr;
    // A chain too long is refused where the gradient itself is painted.
    Ref<const platform::ErrorInfo> unread;
    if (!overloadLinks(lookup, &unread) || stops.size() < 2)
        return nullptr;
    const std::optional<AffineTransform> toDrawing =
        gradientToDrawing(boxPath ? *boxPath : *target.fillPath, placement);
    if (!toDrawing || placesRound(*toDrawing))
        return nullptr;
    const Geometry g = geometry(reference);
    Point offset{g.focus.x - g.center.x, g.focus.y - g.center.y};
    const double apart = platform::length(offset);
    if (!(g.radius >= kShortestVector) || apart <= kFocusAtCentre * g.radius)
        return nullptr;
    if (apart > kFocusInsideRim * g.radius)
        offset = {offset.x * kFocusInsideRim * g.radius / apart,
                  offset.y * kFocusInsideRim * g.radius / apart};
    const platform::Rect area = target.fillPath->bounds();
    if (!(area.size.width > 0) || !(area.size.height > 0) ||
        !std::isfinite(area.size.width * area.size.height))
        return nullptr;
    const auto pixelsFor = [](double points) {
        return std::clamp(static_cast<int>(std::lround(points * kPicturePixelsPerPoint)), 1,
                          kLargestPictureSide);
    };
    const int wide = pixelsFor(area.size.width), high = pixelsFor(area.size.height);
    const double pixels = static_cast<double>(wide) * high;
    if (pixels > *pixelBudget)
        return nullptr;
    *pixelBudget -= pixels;
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(wide, high, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    const Ref<platform::GraphicsContext> context =
        bitmap ? platform::GraphicsContext::contextWithBitmapImageRep(bitmap) : nullptr;
    if (!context)
        return nullptr;
    platform::GradientPaint paint;
    paint.kind = platform::GradientPaint::Kind::radial;
    paint.center = g.center;
    paint.radius = g.radius;
    paint.focus = {g.center.x + offset.x, g.center.y + offset.y};
    paint.focusRadius = std::min(g.focalRadius, g.radius);
    paint.spread = spread == kSpreadReflect  ? platform::GradientSpread::reflect
                   : spread == kSpreadRepeat ? platform::GradientSpread::repeat
                                             : platform::GradientSpread::pad;
    for (const VLDSVGRunStop& stop : svgGradientRun(stops, VLDSVGSpread::pad, 0, 1, kMostRunStops)) {
        paint.colors.push_back(withOpacity(stop.color, opacity));
        paint.locations.push_back(stop.location);
    }
    // Gradient space to the picture's pixels, whose corner is the box's.
    paint.transform = *toDrawing;
    paint.transform.appendTransform(AffineTransform::translation(-area.origin.x, -area.origin.y));
    paint.transform.appendTransform(
        AffineTransform::scaling(wide / area.size.width, high / area.size.height));
    context->fillPathWithGradient(
        *platform::BezierPath::pathWithRect({{0, 0}, {static_cast<double>(wide), static_cast<double>(high)}}),
        paint);
    context->flushGraphics();
    return VLDImage::imageShowingImage(*platform::Image::imageWithBitmapImageRep(bitmap), area);
}

Ref<const platform::Color> svgGradientAverageColor(const VLDGradientFill& gradient) {
    std::vector<VLDSVGRunStop> run{{0, gradient.startGradientColor()}};
    const VLDGradientFill::Colors& colors = gradient.intermediateColors();
    const std::vector<double>& positions = gradient.intermediateTransitions();
    for (std::size_t i = 0; i < colors.size() && i < positions.size(); ++i)
        run.push_back({positions[i], colors[i]});
    run.push_back({1, gradient.endGradientColor()});
    return svgRunAverageColor(run);
}
