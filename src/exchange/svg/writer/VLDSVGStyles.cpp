/*
 * Writes a graphic's fill, line and shadow as SVG style text and adds to the defs element the
 * gradients, patterns, clip paths and filters that such text refers to. On the main path
 * svgStyleStringForGraphicStyle sets a flag per declaration, svgStyleStringAgainstParent clears
 * the flags whose value the parent hands down, and svgStyleTextFromFlags writes the rest.
 * svgStyleStringRelativeToStyle makes its own comparison and ends in the same text writer. The
 * definitions gather in one defs element, which SVGWriteContext makes on first request. The
 * profile decides whether opacity, paint definitions and filters are used.
 */
#include "exchange/svg/writer/VLDSVGStyles.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGradientSVG.h"
#include "exchange/svg/writer/VLDPatternSVG.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDSVGPathData.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicGradient.h"

#include "platform/Color.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using platform::Ref;

namespace {

// Alphas this close to opaque are written as opaque: the eye cannot tell them apart.
constexpr double kOpacityTolerance = 0.08;
// The opacity is written with few digits: more would only lengthen the file.
constexpr std::int32_t kOpacityDigits = 5;

// A null colour, or one that hexColorString has no text for, is written as black.
std::string colorText(const platform::Color* color) {
    if (const std::optional<std::string> hex = hexColorString(color))
        return *hex;
    return "#000000";
}

// The text brings its own leading ";" so that it can be put straight behind a colour. An alpha of
// 0.95 is 0.05 from opaque and gives nothing, while 0.9 is written. This tolerance does not apply
// in svgStyleTextFromFlags, which writes whatever alpha its flag asks for.
std::string opacityText(const platform::Color& color, std::string_view name) {
    const double alpha = color.alphaComponent();
    if (std::fabs(alpha - 1) < kOpacityTolerance)
        return {};
    return ";" + std::string(name) + ":" + decimalStringWithPrecision(kOpacityDigits, alpha);
}

std::string_view capName(unsigned code) {
    // The remainder gives every code a name: 4 is written like 1, as "round". joinName does the
    // same, but there 2 stands for "bevel".
    switch (code % 3) {
    case 1:
        return "round";
    case 2:
        return "square";
    default:
        return "butt";
    }
}

// A bitmap shadow's blur radius as the standard deviation of the SVG blur that looks like it: the canvas
// blurs with a gaussian of half the radius.
constexpr double kShadowBlurToDeviation = 0.5;
// How far beyond the blur's standard deviation its region reaches: further, the blur is invisible.
constexpr double kShadowRegionDeviations = 6;
// The margin of a filter region on the side away from the shadow, as a share of the graphic.
constexpr double kShadowRegionMargin = 0.1;
// Points added on every side of a region in the page's coordinates, beyond the blur's reach.
constexpr double kShadowRegionPad = 2;

// Where a filter region starts and how long it is, as shares of a graphic side of length side, for a
// shadow that reaches extent beyond it (below zero: towards the start).
std::pair<double, double> shadowRegionSpan(double extent, double side) {
    // With a side of 100, an extent of 30 gives the start -0.1 and the length 0.3 + 1 + 0.1 = 1.4,
    // so the region ends at 1.3. An extent of -30 gives the start -0.3 and the same length, ending
    // at 1.1. The side is a divisor and must be above zero, which addShadowFilterRegion checks
    // before it calls.
    const double start = extent > 0 ? -kShadowRegionMargin : extent / side;
    return {start, std::fabs(extent) / side + 1 + kShadowRegionMargin};
}

Ref<VLDXMLElement> filterPart(const char* name, std::vector<std::string> names,
                              std::vector<std::string> values, bool newlines) {
    auto part = platform::make<VLDXMLElement>(name);
    // Names and values belong together by position, so both lists need the same length and order.
    part->setAttributeNames(std::move(names));
    part->setAttributeValues(std::move(values));
    part->setUseNewlines(newlines);
    return part;
}

std::string_view joinName(unsigned code) {
    switch (code % 3) {
    case 1:
        return "round";
    case 2:
        return "bevel";
    default:
        return "miter";
    }
}

} // namespace

bool svgProfileAllowsGradientElements(std::int32_t profile) {
    // Basic 1.1 is accepted here but not by svgProfileAllowsFilters: it has gradients and no
    // filters. A profile that is not listed gets false.
    return profile == kSVGProfile10 || profile == kSVGProfile11 || profile == kSVGProfileBasic11;
}

bool svgProfileAllowsFilters(std::int32_t profile) {
    return profile == kSVGProfile10 || profile == kSVGProfile11;
}

std::string svgNumber(double value) {
    return decimalStringWithPrecision(numberStringPrecision(), value);
}

std::string svgMatrixTransformString(const platform::AffineTransformStruct* transform, std::int32_t digits) {
    // A null transform is written as six zeros and not as the identity; under such a matrix SVG
    // draws nothing.
    const platform::AffineTransformStruct m =
        transform ? *transform : platform::AffineTransformStruct{0, 0, 0, 0, 0, 0};
    std::string text = "matrix(";
    for (const double value : {m.m11, m.m12, m.m21, m.m22, m.tX, m.tY}) {
        if (text.back() != '(')
            text += ',';
        text += decimalStringWithPrecision(digits, value);
    }
    return text + ")";
}

std::string svgFillStyleForColor(const platform::Color& color) {
    return "stroke:none;fill:" + colorText(&color) + opacityText(color, "fill-opacity");
}

std::string svgFillStyleNoStrokeForColor(const platform::Color& color) {
    // The declarations are those of svgFillStyleForColor in another order, which changes the text
    // but not the painting.
    return "fill:" + colorText(&color) + ";stroke:none" + opacityText(color, "fill-opacity");
}

std::string svgStrokeStyleForColor(const platform::Color& color) {
    return "stroke:" + colorText(&color) + opacityText(color, "stroke-opacity");
}

std::string svgStrokeStyleWithWidth(double width) {
    // No colour is given here, and SVG strokes nothing by default, so the stroke colour has to
    // come from another declaration or from a parent.
    return "fill:none;stroke-width:" + svgNumber(width) + ";stroke-linecap:round;stroke-linejoin:bevel";
}

std::string addSVGClipPathDefinition(VLDXMLElement& defs, const platform::BezierPath& path,
                                     std::string_view name, unsigned windingRule) {
    // The id is returned bare, without "#" or "url()", so the caller has to add them. No check for
    // an equal id is made here: calling twice with one name adds two elements with the same id.
    const std::string id = std::string(name) + "_clip";
    auto clip = platform::make<VLDXMLElement>("clipPath");
    clip->setAttributeNames({"id"});
    clip->setAttributeValues({id});
    clip->setRequiredID(true);
    clip->setUseNewlines(true);
    auto shape = platform::make<VLDXMLElement>("path");
    // Inside a clipPath it is "clip-rule" that counts, not "fill-rule". Winding rule 0 is nonzero
    // and any other value is evenodd.
    shape->setAttributeNames({"d", "clip-rule"});
    shape->setAttributeValues(
        {svgPathWithPrecision(path, numberStringPrecision()), windingRule == 0 ? "nonzero" : "evenodd"});
    clip->children().push_back(shape);
    defs.children().push_back(clip);
    return id;
}

VLDXMLElement& SVGWriteContext::getSVGDefs() const {
    // A defs element that is already set is used as it is. Otherwise the first request makes one,
    // so asking for it without need would leave an empty element behind.
    if (defs)
        return *defs;
    Ref<VLDXMLDefElement> made = platform::make<VLDXMLDefElement>("defs");
    made->setAttributeNames({"id"});
    made->setAttributeValues({"defs_" + defsTag});
    made->setUseNewlines(true);
    // defs is a plain pointer and ownDefs is the reference that keeps the new element alive, so
    // the two have to be set together.
    defs = made.get();
    ownDefs = made;
    return *defs;
}

namespace {

// Below this difference two alphas, widths or miter limits are written as the same.
constexpr double kAlphaSameAsParent = 0.01;
constexpr double kAlphaUnchanged = 0.005;
constexpr double kWidthUnchanged = 0.08;
constexpr double kMiterLimitUnchanged = 0.5;
// A line thinner than this is drawn a hairline wide on screen; SVG has no hairline, so it gets a width.
constexpr double kThinnestWrittenWidth = 0.001;
constexpr double kHairlineWidth = 0.4;

bool profileHasOpacity(std::int32_t profile) {
    return profile == kSVGProfile10 || profile == kSVGProfile11 || profile == kSVGProfileBasic11;
}

bool isTinyProfile(std::int32_t profile) {
    return profile == kSVGProfileTiny11 || profile == kSVGProfileTiny11Plus || profile == kSVGProfileTiny12;
}

double alphaOf(const Ref<const platform::Color>& color) {
    // A missing colour counts as opaque, which fits the solid colour that hexOr puts in its place.
    return color ? color->alphaComponent() : 1.0;
}

// Missing fills are passed white and missing lines black. The comparison with the parent has to
// use the same fallback as the text writer, or it would compare colours that are not the ones
// written.
std::string hexOr(const Ref<const platform::Color>& color, const char* fallback) {
    return hexColorString(color.get()).value_or(fallback);
}

void appendDeclaration(std::string& text, const std::string& declaration) {
    // The separator goes between declarations and not after the last one. A prefix already in the
    // text counts as the first declaration.
    if (!text.empty())
        text += ';';
    text += declaration;
}

void clearFill(VLDSVGStyleFlags& f) {
    f.writeFillColor = f.writeFillRule = f.writeFillOpacity = false;
    // The "none" has to be written out, because SVG fills with black where no fill is given.
    f.writeFillNone = true;
}

// The fill of a graphic that paints with a gradient or a pattern, where the profile has definitions.
void fillFromDefinitions(const SVGStyleSources& sources, const SVGWriteContext& context,
                         VLDSVGStyleFlags& flags, std::optional<std::string>& prefix) {
    // Definitions need both the permission to add them and a tag, which is handed on to the
    // functions that make them.
    const bool canDefine = sources.withDefs && sources.graphicTag;
    if (sources.gradient) {
        flags.writeFillColor = flags.writeFillOpacity = false;
        if (canDefine && gradientHasSVGRepresentationForGraphic(*sources.gradient, sources.graphic))
            if (const std::optional<std::string> r =
                    svgGradientStyleLoadDefs(*sources.gradient, context.getSVGDefs(), *sources.graphicTag,
                                             sources.gradientTransform)) {
                // The gradient's result goes into url() as it comes, so it has to bring its own
                // "#". The pattern's result below is a bare id and gets the "#" here.
                prefix = "fill:url(" + *r + ")";
                return;
            }
        // A gradient that cannot be defined becomes "none"; the style's plain fill colour does not
        // take its place. The return also means that a gradient wins when a pattern is given too.
        flags.writeFillNone = true;
        return;
    }
    // This point is reached without a gradient, so the caller must have given a pattern: it is
    // dereferenced below without a check.
    flags.writeFillColor = flags.writeFillOpacity = false;
    if (canDefine)
        if (const std::optional<std::string> r =
                svgPatternStyleLoadDefs(*sources.pattern, context.getSVGDefs(), *sources.graphicTag)) {
            prefix = "fill:url(#" + *r + ")";
            return;
        }
    flags.writeFillNone = true;
}

void lineFlags(const VLDGraphicStyle& style, VLDSVGStyleFlags& f) {
    const bool line = style.drawsLine();
    f.writeStrokeColor = f.writeStrokeWidth = f.writeLineCap = f.writeLineJoin = f.writeStrokeOpacity = line;
    // The miter limit has an effect with miter joins alone, so it is left out for round and bevel
    // ones.
    f.writeMiterLimit = line && style.lineJoinStyle() == kLineJoinMiter;
    f.writeStrokeNone = !line;
}

} // namespace

std::optional<std::string> svgStyleTextFromFlags(const VLDGraphicStyle& s, const VLDSVGStyleFlags& f,
                                                 const std::optional<std::string>& prefix,
                                                 std::int32_t profile) {
    std::string text = prefix.value_or("");
    // For a profile without opacity the colours are still written, but their alpha is dropped.
    const bool opacity = profileHasOpacity(profile);
    // Flags are not checked against each other: with both "none" and a colour set, two fill
    // declarations would be written. The callers keep them apart.
    if (f.writeFillNone)
        appendDeclaration(text, "fill:none");
    if (f.writeFillColor)
        appendDeclaration(text, "fill:" + hexOr(s.fillColor(), "#ffffff"));
    if (f.writeFillOpacity && opacity)
        appendDeclaration(text, "fill-opacity:" +
                                    decimalStringWithPrecision(kOpacityDigits, alphaOf(s.fillColor())));
    if (f.writeStrokeNone)
        appendDeclaration(text, "stroke:none");
    if (f.writeStrokeColor)
        appendDeclaration(text, "stroke:" + hexOr(s.lineColor(), "#000000"));
    if (f.writeStrokeOpacity && opacity)
        appendDeclaration(text, "stroke-opacity:" +
                                    decimalStringWithPrecision(kOpacityDigits, alphaOf(s.lineColor())));
    if (f.writeFillRule)
        appendDeclaration(text,
                          std::string("fill-rule:") + (s.vldWindingRule() == 0 ? "nonzero" : "evenodd"));
    if (f.writeLineCap)
        appendDeclaration(text, "stroke-linecap:" + std::string(capName(s.lineCapStyle())));
    if (f.writeLineJoin)
        appendDeclaration(text, "stroke-linejoin:" + std::string(joinName(s.lineJoinStyle())));
    // A width of 0 is written as 0.4, since SVG draws no line at width 0. A width of exactly 0.001
    // is not below the limit and is written as it is.
    if (f.writeStrokeWidth)
        appendDeclaration(text,
                          "stroke-width:" + svgNumber(s.lineWidth() < kThinnestWrittenWidth ? kHairlineWidth
                                                                                            : s.lineWidth()));
    // SVG does not allow a miter limit below 1, so 0.5 is raised to 1.
    if (f.writeMiterLimit)
        appendDeclaration(text, "stroke-miterlimit:" + svgNumber(std::max(1.0, s.miterLimit())));
    // With every flag cleared and no prefix the result is nothing rather than an empty text, so a
    // caller can tell that no style is needed.
    if (text.empty())
        return std::nullopt;
    return text;
}

std::optional<std::string> svgStyleStringAgainstParent(const VLDGraphicStyle& s, VLDSVGStyleFlags f,
                                                       const std::optional<std::string>& prefix,
                                                       const VLDGraphicStyle* p, std::int32_t profile) {
    // The flags are a copy of the caller's, and this block takes declarations away without adding
    // one. Without a parent the given flags are written unchanged.
    if (p) {
        const auto near = [](double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; };
        // A parent that paints no fill (or no line) hands down "none": a child that paints one writes
        // its colour whole, and its line's shape too.
        const bool fillShared = p->drawsFill();
        const bool lineShared = p->drawsLine();
        if (f.writeFillColor && fillShared) {
            // Colours are compared as the text that would be written, so two colours that round to
            // the same hex digits count as equal.
            f.writeFillColor = hexOr(s.fillColor(), "#ffffff") != hexOr(p->fillColor(), "#ffffff");
            if (near(alphaOf(s.fillColor()), alphaOf(p->fillColor()), kAlphaSameAsParent))
                f.writeFillOpacity = false;
        }
        f.writeFillRule = f.writeFillRule && s.vldWindingRule() != p->vldWindingRule();
        if (f.writeFillOpacity && near(alphaOf(s.fillColor()), alphaOf(p->fillColor()), kAlphaUnchanged))
            f.writeFillOpacity = false;
        // A width of 1.05 under a parent of 1 differs by 0.05 and is left out, so the child is
        // drawn with the parent's width of 1. At 1.1 the difference is 0.1 and the width is
        // written.
        if (f.writeStrokeWidth && lineShared && near(s.lineWidth(), p->lineWidth(), kWidthUnchanged))
            f.writeStrokeWidth = false;
        f.writeLineCap = f.writeLineCap && (!lineShared || s.lineCapStyle() != p->lineCapStyle());
        f.writeLineJoin = f.writeLineJoin && (!lineShared || s.lineJoinStyle() != p->lineJoinStyle());
        if (f.writeMiterLimit && lineShared && near(s.miterLimit(), p->miterLimit(), kMiterLimitUnchanged))
            f.writeMiterLimit = false;
        if (f.writeStrokeColor && lineShared) {
            f.writeStrokeColor = hexOr(s.lineColor(), "#000000") != hexOr(p->lineColor(), "#000000");
            if (near(alphaOf(s.lineColor()), alphaOf(p->lineColor()), kAlphaSameAsParent))
                f.writeStrokeOpacity = false;
        }
        if (f.writeStrokeOpacity && near(alphaOf(s.lineColor()), alphaOf(p->lineColor()), kAlphaUnchanged))
            f.writeStrokeOpacity = false;
        // A "none" is needed just where the parent paints something. Under a parent that draws no
        // line or no fill the child inherits "none" and writes nothing.
        f.writeStrokeNone = f.writeStrokeNone && p->drawsLine();
        f.writeFillNone = f.writeFillNone && p->drawsFill();
    }
    // The prefix is not compared with the parent, so a reference to a gradient or pattern is
    // written even when the parent uses the same one.
    return svgStyleTextFromFlags(s, f, prefix, profile);
}

std::optional<std::string> svgStyleStringRelativeToStyle(const VLDGraphicStyle& s, const VLDGraphicStyle* r,
                                                         const SVGWriteContext& context) {
    if (!r)
        return svgStyleStringForGraphicStyle(s, context);
    // All eleven flags start as set and the branches below take them back. The values go by
    // position, so a reordered or longer flags struct has to be matched here.
    VLDSVGStyleFlags f{true, true, true, true, true, true, true, true, true, true, true};
    if (s.drawsFill()) {
        f.writeFillNone = false;
        f.writeFillRule = s.vldWindingRule() != r->vldWindingRule();
        if (colorsAreEqual(s.fillColor().get(), r->fillColor().get()))
            f.writeFillColor = f.writeFillOpacity = false;
        else if (std::fabs(alphaOf(s.fillColor()) - alphaOf(r->fillColor())) < kAlphaUnchanged)
            f.writeFillOpacity = false;
    } else {
        f.writeFillColor = f.writeFillRule = f.writeFillOpacity = false;
        // With no fill in this style the "none" is written only when the reference style has a
        // fill to switch off. The line branch below does the same.
        f.writeFillNone = r->drawsFill();
    }
    if (s.drawsLine()) {
        f.writeStrokeNone = false;
        if (colorsAreEqual(s.lineColor().get(), r->lineColor().get()))
            f.writeStrokeColor = f.writeStrokeOpacity = false;
        else if (std::fabs(alphaOf(s.lineColor()) - alphaOf(r->lineColor())) < kAlphaUnchanged)
            f.writeStrokeOpacity = false;
        // The test is the reverse of the parent comparison: here the flag is kept when the
        // difference reaches the tolerance.
        f.writeStrokeWidth = std::fabs(s.lineWidth() - r->lineWidth()) >= kWidthUnchanged;
        f.writeMiterLimit = s.lineJoinStyle() == kLineJoinMiter &&
                            std::fabs(s.miterLimit() - r->miterLimit()) >= kMiterLimitUnchanged;
        f.writeLineJoin = s.lineJoinStyle() != r->lineJoinStyle();
        f.writeLineCap = s.lineCapStyle() != r->lineCapStyle();
    } else {
        f.writeStrokeColor = f.writeStrokeWidth = f.writeLineCap = f.writeLineJoin = false;
        f.writeMiterLimit = f.writeStrokeOpacity = false;
        f.writeStrokeNone = r->drawsLine();
    }
    // No prefix is passed, because only the two plain styles are compared: gradients, patterns and
    // shadows have no part in this text.
    return svgStyleTextFromFlags(s, f, std::nullopt, context.profile);
}

std::optional<std::string> svgStyleStringForGraphicStyle(const VLDGraphicStyle& s,
                                                         const SVGWriteContext& context,
                                                         const SVGStyleSources& sources) {
    VLDSVGStyleFlags flags;
    flags.writeFillColor = flags.writeFillRule = flags.writeFillOpacity = true;
    std::optional<std::string> prefix;
    // Tiny profiles have neither filters nor paint servers; Basic has no filters.
    const bool tiny = isTinyProfile(context.profile);
    const bool shadowIgnored = tiny || context.profile == kSVGProfileBasic11;
    // In a Tiny profile a gradient or pattern is passed over, and the style's plain fill is
    // written if it draws one.
    if (!tiny && (sources.gradient || sources.pattern))
        fillFromDefinitions(sources, context, flags, prefix);
    else if (!s.drawsFill())
        clearFill(flags);
    // The line flags have to be set before the comparison with the parent, which can only clear
    // them. The filter is added after it, so a shadow is not lost when everything else is
    // inherited.
    lineFlags(s, flags);
    std::optional<std::string> text =
        svgStyleStringAgainstParent(s, flags, prefix, context.svgParentStyle, context.profile);
    const VLDShadow* shadow = sources.shadow;
    if (shadowIgnored || !shadow || !shadow->shadowOn() || shadow->shadowMethod() != kShadowMethodBitmap ||
        !sources.graphicTag || !sources.withDefs)
        return text;
    // Without a graphic the rectangle is empty and no page rectangle is made either. The filter
    // then names no region, and SVG applies its own default.
    const platform::Rect bounds = sources.graphic ? sources.graphic->hiddenBounds() : platform::Rect{};
    // A level or upright straight line can have bounds without height or width. A region in shares
    // of such a box would be empty, so the painted bounds are used when the elements are in page
    // coordinates.
    const bool withoutArea = !(bounds.size.width > 0 && bounds.size.height > 0);
    const std::optional<platform::Rect> pagePainted =
        sources.graphic && sources.pageSpaceElements && withoutArea
            ? std::optional(sources.graphic->visibleBounds())
            : std::nullopt;
    // The defs element is requested only after the checks above, so a graphic without a usable
    // shadow does not cause one to be made.
    const std::optional<std::string> filter =
        svgShadowStyleLoadDefs(*shadow, context.getSVGDefs(), *sources.graphicTag, bounds, pagePainted);
    // A filter needs a text to stand in: a style equal to the layer's still carries its shadow.
    if (filter)
        text = (text ? *text + ";" : std::string()) + "filter:url(" + *filter + ")";
    return text;
}

std::optional<std::string> svgStyleStringWithShadow(const VLDGraphicStyle& style, const VLDShadow& shadow,
                                                    const SVGWriteContext& context) {
    SVGStyleSources sources;
    sources.shadow = &shadow;
    return svgStyleStringForGraphicStyle(style, context, sources);
}

std::optional<std::string> svgShadowColorMatrixText(const platform::Color& color) {
    double rgba[4];
    // A colour that cannot be given as red, green, blue and alpha yields nothing, and the filter
    // then goes without its "values".
    if (!color.getRGBA(rgba))
        return std::nullopt;
    std::string text;
    // The colour rows give the shadow colour itself and the alpha row the blurred alpha times the
    // colour's: the filter's colours are not premultiplied, so colour rows scaled by the alpha would
    // darken the blur's fringe towards black.
    for (int row = 0; row < 4; ++row) {
        if (row > 0)
            text += "      ";
        const std::string component = decimalStringWithPrecision(kOpacityDigits, rgba[row]);
        // Each row has five numbers: the factors of red, green, blue and alpha, then a constant.
        // Pure red with alpha 0.5 gives the rows 0 0 0 0 1, then 0 0 0 0 0 twice, then 0 0 0 0.5
        // 0.
        text += row < 3 ? "0 0 0 0 " + component : "0 0 0 " + component + " 0";
    }
    return text;
}

namespace {

// The region of a filter that blurs by blur and moves by shift, added to names and values.
void addShadowFilterRegion(platform::Point shift, double blur, const platform::Rect& bounds,
                           const std::optional<platform::Rect>& pagePainted, std::vector<std::string>& names,
                           std::vector<std::string>& values) {
    const double reach = kShadowRegionDeviations * blur;
    if (bounds.size.width > 0 && bounds.size.height > 0) {
        // The blur's reach is added in the direction of the shift, so that both push the region
        // the same way. With a width of 100, a shift of 4 and a blur of 3, the reach is 18 and the
        // extent 22, which gives x = -0.1 and width = 0.22 + 1 + 0.1 = 1.32.
        const auto [x, width] =
            shadowRegionSpan(shift.x >= 0 ? shift.x + reach : shift.x - reach, bounds.size.width);
        const auto [y, height] =
            shadowRegionSpan(shift.y >= 0 ? shift.y + reach : shift.y - reach, bounds.size.height);
        names.insert(names.end(), {"width", "height", "x", "y"});
        values.insert(values.end(), {svgNumber(width), svgNumber(height), svgNumber(x), svgNumber(y)});
    } else if (pagePainted) {
        // A region in shares of a box without area holds nothing: the line would draw nothing.
        const platform::Rect shifted = platform::offsetRect(*pagePainted, shift.x, shift.y);
        // A negative inset makes the rectangle larger. With a blur of 1 each side moves out by 6 +
        // 2 = 8, around the graphic and its shifted shadow together.
        const platform::Rect region = platform::insetRect(
            platform::unionRect(*pagePainted, shifted), -reach - kShadowRegionPad, -reach - kShadowRegionPad);
        // "userSpaceOnUse" makes the four numbers coordinates; without it SVG would read them as
        // shares of the graphic's box.
        names.insert(names.end(), {"filterUnits", "x", "y", "width", "height"});
        values.insert(values.end(), {"userSpaceOnUse", svgNumber(region.origin.x), svgNumber(region.origin.y),
                                     svgNumber(region.size.width), svgNumber(region.size.height)});
    }
}

} // namespace

std::optional<std::string> addSVGBlurFilter(VLDXMLElement& defs, std::string_view filterID, double blur,
                                            const platform::Rect& bounds,
                                            const std::optional<platform::Rect>& pagePainted) {
    const std::string id(filterID);
    std::vector<std::string> names{"id"}, values{id};
    addShadowFilterRegion({0, 0}, blur, bounds, pagePainted, names, values);
    Ref<VLDXMLElement> filter = filterPart("filter", std::move(names), std::move(values), true);
    // The input is the graphic itself and nothing is merged over it, so the blurred picture takes
    // the graphic's place. The blur is already a standard deviation and is written without
    // halving.
    filter->children().push_back(filterPart("feGaussianBlur", {"id", "in", "stdDeviation"},
                                            {id + "_blur", "SourceGraphic", svgNumber(blur)}, true));
    // The reference to use is the one the defs element returns, not an id built again by the
    // caller.
    return defs.hRefCheckForDuplicateAddChild(filter);
}

std::optional<std::string> addSVGDropShadowFilter(VLDXMLElement& defs, std::string_view graphicTag,
                                                  const platform::Color& color, platform::Point shift,
                                                  double blur, const platform::Rect& bounds,
                                                  const std::optional<platform::Rect>& pagePainted) {
    const std::string id = "filter_" + std::string(graphicTag);
    std::vector<std::string> names{"id"}, values{id};
    addShadowFilterRegion(shift, blur, bounds, pagePainted, names, values);
    // The shadow colour is mixed in the colours it is given, as the canvas mixes it: in the default
    // linear-light space a grey of 0.4 would come out as light as 0.67.
    names.push_back("color-interpolation-filters");
    values.push_back("sRGB");
    Ref<VLDXMLElement> filter = filterPart("filter", std::move(names), std::move(values), true);
    // The steps form a chain: the graphic's alpha is blurred, coloured, moved and then merged
    // under the graphic. The colour matrix names no input and so takes the result of the step
    // before it. A step put between the blur and the matrix would change what gets coloured.
    filter->children().push_back(filterPart("feGaussianBlur", {"id", "in", "stdDeviation", "result"},
                                            {id + "_blur", "SourceAlpha", svgNumber(blur), "blur"}, true));
    std::vector<std::string> matrixNames{"id", "result", "type"};
    std::vector<std::string> matrixValues{id + "_ColorMatrix", "bluralpha", "matrix"};
    // Without "values" SVG uses the identity matrix. The blurred alpha then passes unchanged, and
    // the shadow comes out black, since "SourceAlpha" has black colours.
    if (const std::optional<std::string> matrix = svgShadowColorMatrixText(color)) {
        matrixNames.push_back("values");
        matrixValues.push_back(*matrix);
    }
    filter->children().push_back(
        filterPart("feColorMatrix", std::move(matrixNames), std::move(matrixValues), true));
    filter->children().push_back(filterPart(
        "feOffset", {"id", "in", "dx", "dy", "result"},
        {id + "_Offset", "bluralpha", svgNumber(shift.x), svgNumber(shift.y), "offsetBlur"}, true));
    Ref<VLDXMLElement> merge = filterPart("feMerge", {"id"}, {id + "_Merge"}, true);
    // The shadow first, the graphic itself on top.
    merge->children().push_back(
        filterPart("feMergeNode", {"id", "in"}, {id + "_MergeNode_a", "offsetBlur"}, false));
    merge->children().push_back(
        filterPart("feMergeNode", {"id", "in"}, {id + "_MergeNode_b", "SourceGraphic"}, false));
    // The merge has to come last, because a filter shows the result of its last step.
    filter->children().push_back(merge);
    return defs.hRefCheckForDuplicateAddChild(filter);
}

std::optional<std::string> svgShadowStyleLoadDefs(const VLDShadow& shadow, VLDXMLElement& defs,
                                                  std::string_view graphicTag, const platform::Rect& bounds,
                                                  const std::optional<platform::Rect>& pagePainted) {
    // A shadow without a colour uses the default one, which must not be null because it is
    // dereferenced below.
    const Ref<const platform::Color>& color =
        shadow.shadowColor() ? shadow.shadowColor() : VLDShadow::defaultShadowColor();
    // Whether the shadow is on is not asked here; svgStyleStringForGraphicStyle has done so. A
    // blur radius of 10 is passed as a deviation of 5, for which the region reaches 6 * 5 = 30
    // beyond the shift.
    return addSVGDropShadowFilter(defs, graphicTag, *color, shadow.shadowShift(),
                                  shadow.shadowBlurRadius() * kShadowBlurToDeviation, bounds, pagePainted);
}
