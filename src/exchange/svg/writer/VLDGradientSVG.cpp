/*
 * Writes gradient fills for SVG in two forms: definitions that a fill refers to, and a clipped
 * group of plainly coloured bands. A definition is two elements in defs, a stop list and a second
 * element that holds the geometry and takes its stops through xlink:href, so the stops must be
 * added first. For the bands, SVGBandSink turns strokes and fills into path elements, while their
 * common stroke width sits on the group around them. Both forms choose by fill type and use the
 * same angles for the straight types, so a change to one usually needs the same change in the
 * other.
 */
#include "exchange/svg/writer/VLDGradientSVG.h"

#include "attributes/VLDGradientDrawing.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDPathMeasuring.h"
#include "geometry/VLDSVGPathData.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicGradient.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <algorithm>
#include <cmath>
#include <vector>

using platform::AffineTransform;
using platform::BezierPath;
using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Stop opacities and the radial gradient's centre and radius need few digits.
constexpr std::int32_t kStopOpacityDigits = 5;
constexpr std::int32_t kRadialDigits = 2;
// The radius of the radial gradient in box units: the start colour reaches the box's corners.
constexpr double kRadialRadius = 0.7;
// Band strokes a little narrower than on screen: other renderers soften them less.
constexpr double kFileBandWidthFactor = 0.85;

// names and values are parallel lists: the n-th value belongs to the n-th name, so a new attribute
// has to be put at the same place in both.
Ref<VLDXMLElement> gradientElement(std::string name, std::vector<std::string> names,
                                   std::vector<std::string> values) {
    auto made = platform::make<VLDXMLElement>(std::move(name));
    made->setAttributeNames(std::move(names));
    made->setAttributeValues(std::move(values));
    return made;
}

std::string offsetText(double offset) {
    return svgNumber(offset);
}

// The written linear definition: the vector (0.5, 0) to (−0.5, 0) carried through transform and moved
// into the unit box.
std::optional<std::string> linearDefinition(const VLDGradientFill& gradient, VLDXMLElement& defs,
                                            std::string_view graphicTag, const AffineTransform& transform,
                                            std::string_view idPrefix) {
    // The stop list goes into defs before the element that refers to it. Without a reference to it
    // no linear definition is written.
    const std::optional<std::string> stops = svgLinearStopsLoadDefs(gradient, defs, graphicTag);
    if (!stops)
        return std::nullopt;
    // Untransformed, the vector runs from (1, 0.5) to (0, 0.5) in the unit box, from right to
    // left. The stop list starts with the end colour, so that colour lies at the right and the
    // start colour at the left.
    const Point p0 = transform.transformPoint({0.5, 0});
    const Point p1 = transform.transformPoint({-0.5, 0});
    // The stops value is written to xlink:href unchanged, so it must already be a complete
    // reference. With objectBoundingBox the coordinates are fractions of the filled shape's box,
    // which is why 0.5 is added to centre the vector.
    Ref<VLDXMLElement> linear = gradientElement(
        "linearGradient", {"id", "x1", "y1", "x2", "y2", "gradientUnits", "xlink:href"},
        {std::string(idPrefix) + std::string(graphicTag), svgNumber(p0.x + 0.5), svgNumber(p0.y + 0.5),
         svgNumber(p1.x + 0.5), svgNumber(p1.y + 0.5), "objectBoundingBox", *stops});
    // Callers get the reference defs hands back, not the id composed above, and should use that
    // one.
    return defs.hRefCheckForDuplicateAddChild(linear);
}

} // namespace

Ref<VLDXMLElement> stopElementWithColor(const Color* color, double offset, std::string_view graphicTag) {
    // A colour without a hex form gives no stop. This also has to cover a null colour, since color
    // is read through further down.
    const std::optional<std::string> hex = hexColorString(color);
    if (!hex)
        return nullptr;
    // One string serves as both the offset and the end of the id, so the two are rounded alike.
    // Tag a1 with the offset text 0.5 gives the id stop_a1_0.5.
    const std::string offsetString = offsetText(offset);
    return gradientElement("stop", {"id", "offset", "style"},
                           {"stop_" + std::string(graphicTag) + "_" + offsetString, offsetString,
                            "stop-color:" + *hex + ";stop-opacity:" +
                                decimalStringWithPrecision(kStopOpacityDigits, color->alphaComponent()) +
                                ";"});
}

std::optional<std::string> svgLinearStopsLoadDefs(const VLDGradientFill& gradient, VLDXMLElement& defs,
                                                  std::string_view graphicTag) {
    Ref<VLDXMLElement> list =
        gradientElement("linearGradient", {"id"}, {"linearStops_" + std::string(graphicTag)});
    // A colour that gives no stop is skipped, and the list is still written with those that
    // remain.
    const auto add = [&](const Color* color, double offset) {
        if (Ref<VLDXMLElement> stop = stopElementWithColor(color, offset, graphicTag))
            list->children().push_back(stop);
    };
    // The list runs backwards, from the end colour at 0 to the start colour at 1, to match the
    // reversed vector and to put the end colour at a radial gradient's focus.
    add(gradient.endGradientColor().get(), 0);
    const VLDGradientFill::Colors& colors = gradient.intermediateColors();
    const std::vector<double>& positions = gradient.intermediateTransitions();
    // Going from last to first makes the offsets rise, as SVG expects, provided the stored
    // positions rise too: 0.25 and 0.6 are written as 0.4 and then 0.75. The test lowers the
    // unsigned index after comparing it, so the loop ends cleanly at zero and does not run for an
    // empty list.
    for (std::size_t i = colors.size(); i-- > 0;) {
        // Colours without a stored position are spread evenly between the ends.
        const double position = i < positions.size()
                                    ? positions[i]
                                    : static_cast<double>(i + 1) / static_cast<double>(colors.size() + 1);
        add(colors[i].get(), 1 - position);
    }
    add(gradient.startGradientColor().get(), 1);
    return defs.hRefCheckForDuplicateAddChild(list);
}

// angle is in radians and turns the vector about the centre of the unit box. At 3π/2 the point
// (0.5, 0) goes to (0, -0.5), so the vector starts at (0.5, 0) in the box and the end colour lies
// at the top.
std::optional<std::string> svgGradientStyleLoadDefs_Shade(const VLDGradientFill& gradient,
                                                          VLDXMLElement& defs, std::string_view graphicTag,
                                                          const AffineTransform* transform, double angle) {
    AffineTransform turned = transform ? *transform : AffineTransform();
    // The rotation is appended, so it acts after the caller's transform; the shift into the unit
    // box comes last, in linearDefinition.
    turned.appendTransform(AffineTransform::rotationByRadians(angle));
    return linearDefinition(gradient, defs, graphicTag, turned, "linearGradient_");
}

// The same definition without a rotation of its own; a null transform counts as identity. Its id
// prefix differs from that of the shade form, so both can stand in one defs for the same tag.
std::optional<std::string> svgLinearGradientStyleLoadDefs(const VLDGradientFill& gradient,
                                                          VLDXMLElement& defs, std::string_view graphicTag,
                                                          const AffineTransform* transform) {
    return linearDefinition(gradient, defs, graphicTag, transform ? *transform : AffineTransform(),
                            "horizontalGradient_");
}

std::optional<std::string> svgGradientStyleLoadDefs_Radial(const VLDGradientFill& gradient,
                                                           VLDXMLElement& defs, std::string_view graphicTag) {
    // Uses the same stop list as the linear forms: offset 0, the end colour, falls on the focus
    // and offset 1, the start colour, on the rim.
    const std::optional<std::string> stops = svgLinearStopsLoadDefs(gradient, defs, graphicTag);
    if (!stops)
        return std::nullopt;
    const std::string half = decimalStringWithPrecision(kRadialDigits, 0.5);
    // The focus is kept in fractions of the rim, whose radius the element gives in the box's fractions.
    const platform::Point focus = gradient.gradientFocus();
    // A focus of 0 gives the centre, 0.5. A focus x of 0.5 lies halfway to the rim: 0.5 + 0.5 *
    // 0.7 = 0.85.
    const std::string fx = decimalStringWithPrecision(kRadialDigits, 0.5 + focus.x * kRadialRadius);
    const std::string fy = decimalStringWithPrecision(kRadialDigits, 0.5 + focus.y * kRadialRadius);
    Ref<VLDXMLElement> radial = gradientElement(
        "radialGradient", {"id", "cx", "cy", "fx", "fy", "r", "gradientUnits", "xlink:href"},
        {"radialGradient_" + std::string(graphicTag), half, half, fx, fy,
         decimalStringWithPrecision(kRadialDigits, kRadialRadius), "objectBoundingBox", *stops});
    return defs.hRefCheckForDuplicateAddChild(radial);
}

// Picks the definition by fill type, the bitmap types going with their plain counterparts.
// transform has no effect on the radial types. Types not listed give nullopt, which tells the
// caller that no definition stands for them.
std::optional<std::string> svgGradientStyleLoadDefs(const VLDGradientFill& gradient, VLDXMLElement& defs,
                                                    std::string_view graphicTag,
                                                    const AffineTransform* transform) {
    switch (gradient.gradientFillType()) {
    case kGradientVertical:
    case kGradientBitmapVertical:
        return svgGradientStyleLoadDefs_Shade(gradient, defs, graphicTag, transform, 3 * M_PI / 2);
    case kGradientHorizontal:
    case kGradientBitmapHorizontal:
        return svgGradientStyleLoadDefs_Shade(gradient, defs, graphicTag, transform, 0);
    case kGradientShade:
    case kGradientBitmapLinear:
        return svgGradientStyleLoadDefs_Shade(gradient, defs, graphicTag, transform,
                                              gradient.gradientAngle());
    case kGradientSpot:
    case kGradientEgg:
    case kGradientBitmapRadial:
        return svgGradientStyleLoadDefs_Radial(gradient, defs, graphicTag);
    default:
        return std::nullopt;
    }
}

namespace {

// Collects the bands as "path" elements with ids "gv_<tag>_…".
class SVGBandSink : public GradientBandSink {
public:
    // Keeps a reference to out, so the list must outlive the sink; bands land in it as they are
    // drawn.
    SVGBandSink(std::vector<Ref<VLDXMLElement>>& out, std::string tag)
        : bands(out), prefix("gv_" + tag + "_") {}
    bool forFile() const override { return true; }
    // Only the colour is passed on here. The width is the same for the bands of one gradient and
    // is set once, on the group around them.
    void strokeBand(const BezierPath& path, const Color& color, const GradientBandId& id) override {
        add(path, svgStrokeStyleForColor(color), id);
    }
    void fillBand(const BezierPath& path, const Color& color, const GradientBandId& id) override {
        add(path,
            id.kind == GradientBandId::Kind::exterior || id.kind == GradientBandId::Kind::interior
                ? svgFillStyleForColor(color)
                : svgFillStyleNoStrokeForColor(color),
            id);
    }

private:
    // Ids for tag a1: gv_a1_exterior for the outer area, gv_a1_3_2 for strip 2 of band 3, gv_a1_3
    // for level 3, and gv_a1_3a when that level carries the half mark a.
    std::string idText(const GradientBandId& id) const {
        switch (id.kind) {
        case GradientBandId::Kind::exterior:
            return prefix + "exterior";
        case GradientBandId::Kind::interior:
            return prefix + "interior";
        case GradientBandId::Kind::strip:
            return prefix + std::to_string(id.index) + "_" + std::to_string(id.strip);
        case GradientBandId::Kind::level:
            // Levels leave the switch and are named below, where the half mark may follow the
            // index.
            break;
        }
        std::string text = prefix + std::to_string(id.index);
        if (id.half)
            text += id.half;
        return text;
    }
    // The path is turned into text at once, so a caller may empty and reuse it for its next band.
    void add(const BezierPath& path, std::string style, const GradientBandId& id) {
        bands.push_back(gradientElement(
            "path", {"id", "d", "style"},
            {idText(id), svgPathWithPrecision(path, numberStringPrecision()), std::move(style)}));
    }

    std::vector<Ref<VLDXMLElement>>& bands;
    std::string prefix;
};

// The straight bands at angle a across the fill path's bounds, the end colour on the side a points to;
// a radius left from a radial type folds the colours about it.
void addLinearBands(const VLDGradientFill& gradient, const BezierPath* fillPath, double a,
                    SVGBandSink& sink) {
    if (!fillPath || fillPath->isEmpty())
        return;
    // A negative level count becomes 0 and writes nothing; a count above kMaxLevels is cut to it.
    const std::int64_t n =
        std::clamp<std::int64_t>(gradient.levelsOfGradient(), 0, VLDGradientFill::kMaxLevels);
    if (n < 1)
        return;
    const Rect r = fillPath->bounds();
    // The width of the bounds measured along the band direction, which the n bands share equally.
    const double extent = rectExtentAlongAngle(a, r);
    const double d = extent / static_cast<double>(n);
    // The larger side bounds the diagonal: it is at most about 1.42 times that side. Lines
    // reaching twice the side both ways from the middle therefore cross the shape at any angle,
    // and the clip path around the group cuts off the rest.
    const double reach = 2 * std::max(r.size.width, r.size.height);
    const Point c{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    // The radius is stored in percent, so 50 becomes 0.5.
    const double rho = gradient.gradientRadius() / 100;
    const double levels = static_cast<double>(gradient.levelsOfGradient());
    // The step in colour from band to band. Five levels give 0.25, so the first and last bands
    // take the pure end colours; a single level gives 0 and avoids dividing by zero.
    const double delta = levels > 1 ? 1 / (levels - 1) : 0;
    const double cs = std::cos(a), sn = std::sin(a);
    Ref<BezierPath> band = BezierPath::path();
    for (std::int64_t i = 0; i < n; ++i) {
        // The middle of band i along the direction, starting on the side a points to. An extent of
        // 100 in 4 bands gives 37.5, 12.5, -12.5 and -37.5.
        const double g = extent / 2 - d / 2 - static_cast<double>(i) * d;
        band->removeAllPoints();
        // The band's centre line runs at right angles to the direction, through the point g away
        // from the centre.
        band->moveTo({c.x + g * cs - reach * sn, c.y + g * sn + reach * cs});
        band->lineTo({c.x + g * cs + reach * sn, c.y + g * sn - reach * cs});
        // Distance from the fold, with 0 meaning the end colour. With radius 0 and five levels m
        // runs 0, 0.25, 0.5, 0.75, 1; with radius 50 it runs 0.5, 0.25, 0, 0.25, 0.5, which puts
        // the end colour in the middle.
        double m = std::fabs(rho - static_cast<double>(i) * delta);
        // Beyond 1 the value is mirrored back: 1.2 becomes 0.8.
        if (m > 1)
            m = 2 - m;
        // A level without a colour is left out, and the ids of the others keep their numbers.
        if (const Ref<const Color> color = gradient.colorForPercent(1 - m))
            sink.strokeBand(*band, *color, {GradientBandId::Kind::level, i, 0, 0});
    }
}

// The straight types are drawn here at the same angles as their definitions in
// svgGradientStyleLoadDefs; the rest go to writeGradientBands, which feeds the same sink.
void addGradientVectors(const VLDGradientFill& gradient, const GradientDrawTarget& target,
                        SVGBandSink& sink) {
    switch (gradient.gradientFillType()) {
    case kGradientVertical:
    case kGradientBitmapVertical:
        addLinearBands(gradient, target.fillPath.get(), 3 * M_PI / 2, sink);
        break;
    case kGradientHorizontal:
    case kGradientBitmapHorizontal:
        addLinearBands(gradient, target.fillPath.get(), 0, sink);
        break;
    case kGradientShade:
    case kGradientBitmapLinear:
        addLinearBands(gradient, target.fillPath.get(), gradient.gradientAngle(), sink);
        break;
    default:
        writeGradientBands(gradient, sink, target);
    }
}

// Without a fill path the rectangle is zero, so the widths below are computed for an extent of 0.
Rect fillBounds(const GradientDrawTarget& target) {
    return target.fillPath && !target.fillPath->isEmpty() ? target.fillPath->bounds() : Rect{};
}

// The burst rectangle is stored in fractions of the host rectangle. For a 200 by 100 host at (10,
// 20), a burst at (0.25, 0.5) sized 0.5 by 0.25 is placed at (60, 70) sized 100 by 25, with its
// centre at (110, 82.5).
Point placedBurstCenter(const VLDGradientFill& gradient, const Rect& host) {
    const Rect& br = gradient.burstRect();
    const Rect placed{
        {host.origin.x + br.origin.x * host.size.width, host.origin.y + br.origin.y * host.size.height},
        {br.size.width * host.size.width, br.size.height * host.size.height}};
    return {placed.origin.x + placed.size.width / 2, placed.origin.y + placed.size.height / 2};
}

// How far bands spreading from a point must reach to cover the fill; 0 without a fill path.
double farthestFillDistance(const GradientDrawTarget& target, Point from) {
    return target.fillPath ? farthestPathDistanceFromPoint(*target.fillPath, from) : 0;
}

} // namespace

// Gives the stroke width the bands inherit from their group. The width follows from the extent the
// colours run over: height, width, the extent along the angle, or the distance from the centre to
// the farthest point of the fill. Types not listed give nullopt, and the group then has no style.
std::optional<std::string> svgRepresentationGradientVectorStyleWithGraphic(const VLDGradientFill& gradient,
                                                                           const VLDGraphic& host) {
    const GradientDrawTarget target = gradientDrawTargetOfGraphic(&host);
    const Rect bounds = fillBounds(target);
    const auto width = [&](double dimension) {
        return kFileBandWidthFactor * gradient.gradientLineWidthForDimension(dimension);
    };
    switch (gradient.gradientFillType()) {
    case kGradientVertical:
    case kGradientBitmapVertical:
        // On a wall the colours run over the wall's gradientHeight, not over the height of the
        // fill's bounds.
        return svgStrokeStyleWithWidth(width(target.wall ? target.wall->gradientHeight : bounds.size.height));
    case kGradientHorizontal:
    case kGradientBitmapHorizontal:
        return svgStrokeStyleWithWidth(width(bounds.size.width));
    case kGradientShade:
    case kGradientBitmapLinear:
        return svgStrokeStyleWithWidth(gradient.gradientLineWidthForDimension(
            rectExtentAlongAngle(gradient.gradientAngle(), host.hiddenBounds())));
    case kGradientRadialBlend:
    case kGradientRectBurst:
    case kGradientOvalBurst:
    case kGradientRoundedRectBurst:
    case kGradientBurst:
        // The burst types spread from the middle of the placed burst rectangle, so the distance is
        // taken from there and not from the gradient's fill centre.
        return svgStrokeStyleWithWidth(
            width(farthestFillDistance(target, placedBurstCenter(gradient, target.bounds))));
    case kGradientSpot:
    case kGradientConical:
    case kGradientConicBlend:
    case kGradientRectangle:
    case kGradientEgg:
    case kGradientContour:
    case kGradientReverseContour:
    case kGradientBitmapRadial:
        return svgStrokeStyleWithWidth(
            width(farthestFillDistance(target, gradientFillCenterForBez(gradient, target))));
    default:
        return std::nullopt;
    }
}

// The result is a group even when nothing goes into it. When the profile does not allow gradient
// elements the bands are left out and only built remains.
Ref<VLDXMLElement> svgRepresentationVectorGradientWithBuiltElement(const VLDGradientFill& gradient,
                                                                   const Ref<VLDXMLElement>& built,
                                                                   const VLDGraphic& host,
                                                                   std::string_view hostTag,
                                                                   const SVGWriteContext& context) {
    const std::string tag(hostTag);
    Ref<VLDXMLElement> group = gradientElement("g", {"id"}, {"vectorGradient_" + tag});
    group->setUseNewlines(true);
    if (svgProfileAllowsGradientElements(context.profile)) {
        Ref<VLDXMLElement> withClip = gradientElement("g", {"id"}, {"gradientWithClip_" + tag});
        withClip->setUseNewlines(true);
        const GradientDrawTarget target = gradientDrawTargetOfGraphic(&host);
        const Ref<const VLDGraphicStyle> style = host.graphicStyle();
        // The clip definition goes into the group before the bands that refer to it by id. Without
        // a fill path the clip is an empty path, which in SVG hides everything it is applied to.
        // The winding rule must be the graphic's own, or holes in the fill would be covered.
        const std::string clipID =
            addSVGClipPathDefinition(*withClip, target.fillPath ? *target.fillPath : *BezierPath::path(),
                                     "gradientClip_" + tag, style ? style->vldWindingRule() : 0);
        // Name and value are added in pairs here and below, so the two lists stay equally long.
        std::vector<std::string> names{"id", "clip-path"};
        std::vector<std::string> values{"gradientVectors_" + tag, "url(#" + clipID + ")"};
        if (const std::optional<std::string> vectorStyle =
                svgRepresentationGradientVectorStyleWithGraphic(gradient, host)) {
            names.push_back("style");
            values.push_back(*vectorStyle);
        }
        Ref<VLDXMLElement> vectors = gradientElement("g", std::move(names), std::move(values));
        vectors->setUseNewlines(true);
        // The sink writes straight into the children of vectors, whose clip and stroke width then
        // apply to each band.
        SVGBandSink sink(vectors->children(), tag);
        addGradientVectors(gradient, target, sink);
        withClip->children().push_back(vectors);
        group->children().push_back(withClip);
    }
    // Added last, so the graphic's own element is drawn over the bands. It may be null, and then
    // only the bands are written.
    if (built)
        group->children().push_back(built);
    return group;
}
