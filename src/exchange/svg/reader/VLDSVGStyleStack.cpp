#include "exchange/svg/reader/VLDSVGStyleStack.h"

#include "attributes/VLDDashPattern.h"
#include "exchange/svg/reader/VLDSVGCompositedPicture.h"
#include "exchange/svg/reader/VLDSVGGraphicStyle.h"
#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDErrorCatalogue.h"

#include "platform/AffineTransform.h"
#include "platform/Color.h"
#include "platform/ErrorInfo.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

using platform::Color;
using platform::ErrorInfo;
using platform::Ref;

namespace {

// Opacities closer than this are the same.
constexpr double kOpacitySlack = 0.02;
// A dash scale this close to 1 keeps the pattern as it is.
constexpr double kDashScaleSlack = 0.003;
// A dash total below this cannot place an offset in it.
constexpr double kSmallestDashTotalForPhase = 0.01;
// A value quoted in a note of what was left out is cut after this many characters.
constexpr std::size_t kMostQuotedValue = 60;

bool isNone(std::string_view value) {
    if (value.size() < 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(value[i])) != "none"[i])
            return false;
    return true;
}

double alphaOf(const Ref<const Color>& color) {
    return color ? color->alphaComponent() : 1.0;
}

Ref<const Color> withAlpha(const Ref<const Color>& color, double alpha) {
    return color ? color->colorWithAlphaComponent(alpha) : color;
}

bool differs(double a, double b) {
    return std::fabs(a - b) > kOpacitySlack;
}

// An opacity as a number or a percentage, held between 0 and 1; anything else (a unit, stray text) is
// invalid, and an invalid value is ignored as if it were not written.
std::optional<double> opacityValue(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    const bool percent = !text.empty() && text.back() == '%';
    if (percent)
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return std::clamp(percent ? value / 100 : value, 0.0, 1.0);
}

std::string loweredValue(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

} // namespace

VLDSVGStyleStack::VLDSVGStyleStack(double scale) : pixelScale(scale) {
    Level base;
    base.style = platform::make<VLDSVGGraphicStyle>(pixelScale);
    base.dash = platform::make<VLDMutableDashPattern>();
    levels.push_back(std::move(base));
}

VLDSVGStyleStack::~VLDSVGStyleStack() = default;

bool VLDSVGStyleStack::skipsModernValue(std::string_view property, std::string_view value) {
    const std::string lower = loweredValue(value);
    bool modern = false;
    if (property == "clip-path") {
        modern = lower == "none";
    } else if (property == "font-weight") {
        modern = lower == "bolder";
    }
    if (modern)
        skipped.push_back(std::string(property) + ": " + std::string(value) + " is not read");
    return modern;
}

bool VLDSVGStyleStack::processGraphicStyle(VLDSVGGraphicStyle& style, const SVGAttributes& attributes,
                                           Ref<const ErrorInfo>* error) {
    using S = VLDSVGGraphicStyle;
    // The "color" failure is reported after the opacities, as the order of reading has it.
    Ref<const ErrorInfo> colorError;
    if (const std::string* value = svgAttribute(attributes, "color")) {
        Ref<const Color> color;
        if (parseSVGPaint(*value, &color, nullptr, &colorError, 1)) {
            if (color) {
                style.setSVGCurrentColor(color);
                style.clearInheritance(S::kInheritCurrentColor);
                // A currentColor fill or stroke from further up takes this element's colour.
                if (style.svgFillIsCurrentColor())
                    style.setFillColor(withAlpha(color, alphaOf(style.fillColor())));
                if (style.svgStrokeIsCurrentColor())
                    style.setLineColor(withAlpha(color, alphaOf(style.lineColor())));
            }
        } else if (skipsModernValue("color", *value)) {
            colorError = nullptr;
        }
    }
    double f = alphaOf(style.fillColor());
    if (const std::string* value = svgAttribute(attributes, "fill-opacity");
        value && *value != "inherit" && opacityValue(*value)) {
        f = *opacityValue(*value);
        style.clearInheritance(S::kInheritFillOpacity);
        if (differs(f, alphaOf(style.fillColor())))
            style.setFillColor(withAlpha(style.fillColor(), f));
    }
    double s = alphaOf(style.lineColor());
    if (const std::string* value = svgAttribute(attributes, "stroke-opacity");
        value && *value != "inherit" && opacityValue(*value)) {
        s = *opacityValue(*value);
        style.clearInheritance(S::kInheritStrokeOpacity);
    }
    if (differs(s, alphaOf(style.lineColor())))
        style.setLineColor(withAlpha(style.lineColor(), s));
    if (colorError) {
        platform::storeFirstError(error, colorError);
        return false;
    }

    struct Paint {
        std::string_view property;
        std::uint32_t colorBit, drawsBit;
        bool fill;
    };
    for (const Paint& paint : {Paint{"fill", S::kInheritFillColor, S::kInheritDrawsFill, true},
                               Paint{"stroke", S::kInheritLineColor, S::kInheritDrawsLine, false}}) {
        const std::string* value = svgAttribute(attributes, paint.property);
        if (!value)
            continue;
        const Ref<const Color> current = paint.fill ? style.fillColor() : style.lineColor();
        const auto setDraws = [&](bool on) { paint.fill ? style.setDrawsFill(on) : style.setDrawsLine(on); };
        const auto setColor = [&](Ref<const Color> c) {
            paint.fill ? style.setFillColor(std::move(c)) : style.setLineColor(std::move(c));
        };
        const auto setReference = [&](std::string uri, bool fallback = false) {
            paint.fill ? style.setSVGFillFallback(fallback) : style.setSVGStrokeFallback(fallback);
            paint.fill ? style.setSVGStyleURI(std::move(uri)) : style.setSVGStrokeURI(std::move(uri));
        };
        if (*value != "inherit")
            paint.fill ? style.setSVGFillIsCurrentColor(*value == "currentColor")
                       : style.setSVGStrokeIsCurrentColor(*value == "currentColor");
        if (*value == "currentColor") {
            setDraws(true);
            setReference({});
            if (style.svgCurrentColor()) {
                setColor(withAlpha(style.svgCurrentColor(), alphaOf(current)));
                style.clearInheritance(paint.colorBit);
            }
            continue;
        }
        style.clearInheritance(paint.drawsBit);
        if (isNone(*value)) {
            setDraws(false);
            continue;
        }
        // The paint of the element a marker or a use draws for, known only where it is placed.
        if (*value == kSVGContextFill || *value == kSVGContextStroke) {
            setDraws(true);
            setReference(*value);
            style.clearInheritance(paint.colorBit);
            continue;
        }
        Ref<const Color> color;
        std::string reference;
        if (!parseSVGPaint(*value, &color, &reference, error, alphaOf(current))) {
            if (!skipsModernValue(paint.property, *value))
                return false;
            if (error && *error)
                *error = nullptr;
            continue;
        }
        setDraws(true);
        // The current colour may stand after a reference, to paint where it paints nothing.
        if (!reference.empty() && !color && value->ends_with("currentColor") && style.svgCurrentColor())
            color = withAlpha(style.svgCurrentColor(), alphaOf(current));
        if (color)
            setColor(color);
        // A plain colour ends the reference an ancestor gave.
        setReference(reference, color != nullptr);
        style.clearInheritance(paint.colorBit);
    }

    struct Keyword {
        std::string_view property;
        std::string_view names[3];
        std::uint32_t bit;
        void (VLDMutableGraphicStyle::*set)(unsigned);
    };
    const Keyword keywords[] = {
        {"stroke-linecap",
         {"butt", "round", "square"},
         S::kInheritLineCap,
         &VLDMutableGraphicStyle::setLineCapStyle},
        {"stroke-linejoin",
         {"miter", "round", "bevel"},
         S::kInheritLineJoin,
         &VLDMutableGraphicStyle::setLineJoinStyle},
        {"fill-rule",
         {"nonzero", "evenodd", ""},
         S::kInheritWindingRule,
         &VLDMutableGraphicStyle::setVLDWindingRule},
    };
    for (const Keyword& keyword : keywords) {
        const std::string* value = svgAttribute(attributes, keyword.property);
        if (!value || *value == "inherit")
            continue;
        const auto* found = std::find(std::begin(keyword.names), std::end(keyword.names), *value);
        if (value->empty() || found == std::end(keyword.names))
            return svgStyleStackError(error);
        (style.*keyword.set)(static_cast<unsigned>(found - std::begin(keyword.names)));
        style.clearInheritance(keyword.bit);
    }

    if (const std::string* value = svgAttribute(attributes, "stroke-miterlimit");
        value && *value != "inherit") {
        // A plain number of at least 1; anything else is an invalid value, left out.
        double limit = 0;
        Ref<const ErrorInfo> unread;
        if (!parseSVGPlainNumber(value, &limit, &unread) || !(limit >= 1))
            return svgStyleStackError(error);
        style.setMiterLimit(limit);
        style.clearInheritance(S::kInheritMiterLimit);
    }
    if (const std::string* value = svgAttribute(attributes, "stroke-width"); value && *value != "inherit") {
        double width = 0;
        if (!parseSVGLength(value, svgNormalizedDiagonal(), &width, error, pixelScale))
            return false;
        if (width < 0)
            return svgStyleStackError(error);
        if (width == 0)
            style.setDrawsLine(false);
        else
            style.setLineWidth(width);
        style.setSVGZeroLineWidth(width == 0);
        style.clearInheritance(S::kInheritLineWidth);
    }
    if (const std::string* value = svgAttribute(attributes, "clip-path"); value && *value != "inherit") {
        std::string reference;
        Ref<const ErrorInfo> clipError;
        if (parseSVGClipPathReference(*value, &reference, &clipError))
            style.setSVGStyleClipURI(reference);
        else if (!skipsModernValue("clip-path", *value))
            return platform::storeFirstError(error, clipError), false;
    }
    if (const std::string* value = svgAttribute(attributes, "display"); value && isNone(*value)) {
        style.setDrawsFill(false);
        style.setDrawsLine(false);
    }
    return true;
}

bool VLDSVGStyleStack::processDashPattern(VLDMutableDashPattern& dash, const SVGAttributes& attributes,
                                          Ref<const ErrorInfo>* error) {
    double total = 0;
    if (const std::string* value = svgAttribute(attributes, "stroke-dasharray");
        value && *value != "inherit") {
        if (isNone(*value)) {
            dash.setDash(false);
        } else {
            std::vector<double> lengths;
            if (!parseSVGDashArray(*value, &lengths, &total, error, pixelScale))
                return false;
            dash.setDash(!lengths.empty());
            if (!lengths.empty())
                dash.setPatternDash(std::move(lengths));
        }
    }
    const std::string* offset = svgAttribute(attributes, "stroke-dashoffset");
    if (!offset || *offset == "inherit")
        return true;
    // A length like the dashes it shifts, in points as their total is.
    double number = 0;
    if (!parseSVGLength(offset, svgNormalizedDiagonal(), &number, error, pixelScale))
        return false;
    // An offset given alone shifts the dashes the element takes from its parent.
    if (std::fabs(total) <= kSmallestDashTotalForPhase && dash.dash())
        total = dash.totalDashLength();
    if (std::fabs(total) > kSmallestDashTotalForPhase) {
        const double p = number / total;
        dash.setPhaseDash(p >= 0 ? std::fmod(p, 1.0) : 1 - std::fmod(-p, 1.0));
    }
    return true;
}

bool VLDSVGStyleStack::pushWithAttributes(const SVGAttributes* attributes,
                                          const std::vector<Ref<VLDGraphic>>&,
                                          const VLDSVGStyleSubstitutions* substitutions,
                                          std::string_view elementName, Ref<const ErrorInfo>* error) {
    Level level = childLevel(levels.back());
    // What the element sets is set at its level, which a use of it tells from what its parents set.
    level.style->setSVGSettingDepth(levels.size());
    // A clip path applies to its own element only.
    level.style->setSVGStyleClipURI({});
    // Opacity is not inherited: it composes through the groups down to the element that paints.
    level.opacity = levels.back().opacity;

    // font-kerning is a property of style sheets and "style" alone, no presentation attribute.
    SVGAttributes presented;
    if (attributes && svgAttribute(*attributes, "font-kerning")) {
        presented = *attributes;
        std::erase_if(presented, [](const auto& attribute) { return attribute.first == "font-kerning"; });
        attributes = &presented;
    }
    SVGAttributes merged;
    const SVGAttributes* own = attributes;
    if (attributes && substitutions && !substitutions->empty()) {
        merged = *attributes;
        const std::string* cssStyle = nullptr;
        if (!level.context.empty()) {
            const std::string& declarations = level.context.back();
            if (std::find(level.context.begin(), level.context.end() - 1, elementName) !=
                    level.context.end() - 1 &&
                declarations.size() >= 2)
                cssStyle = &declarations;
        }
        if (const std::string* id = svgAttribute(*attributes, "id")) {
            const auto found = substitutions->idSubstitution.find(*id);
            if (found != substitutions->idSubstitution.end())
                cssStyle = &found->second;
        }
        if (const std::string* classes = svgAttribute(*attributes, "class")) {
            if (const auto name =
                    firstSubstitutedClassName(*classes, substitutions->qualifiedClassSubstitution))
                level.context = substitutions->qualifiedClassSubstitution.find(*name)->second;
            if (level.context.empty())
                if (const auto name = firstSubstitutedClassName(*classes, substitutions->classSubstitution))
                    cssStyle = &substitutions->classSubstitution.find(*name)->second;
        }
        // Rules by element name come first, the more specific rule after them, the element's own
        // "style" last, so that each overrides what came before.
        std::string declarations;
        for (const std::string_view name : {std::string_view("*"), elementName})
            if (const auto found = substitutions->typeSubstitution.find(name);
                found != substitutions->typeSubstitution.end())
                declarations += found->second + ";";
        if (cssStyle)
            declarations += *cssStyle + ";";
        if (const std::string* inlineStyle = svgAttribute(*attributes, "style"))
            declarations += *inlineStyle;
        if (!declarations.empty())
            setSVGAttribute(merged, "style", std::move(declarations));
        own = &merged;
    }
    if (own) {
        readMarkers(level, attributes, *own);
        if (const std::string* style = svgAttribute(*own, "style")) {
            // Rules merged in above are taken over rather than copied; their style text is then read from a
            // copy, as the list that held it takes the declarations.
            std::string mergedStyle;
            if (own == &merged)
                style = &(mergedStyle = *style);
            SVGAttributes declared = own == &merged ? std::move(merged) : *own;
            readCompositing(level, *style);
            Ref<const ErrorInfo> styleError;
            // A style that does not read is left out, as an invalid value is; the attributes still hold.
            if (!parseSVGStyleText(*style, &declared, &styleError))
                skipped.push_back("style: \"" + style->substr(0, kMostQuotedValue) + "\" is not read whole");
            merged = trimSVGAttributeWhitespace(std::move(declared));
            own = &merged;
        }
        if (const std::string* weight = svgAttribute(*own, "font-weight");
            weight && skipsModernValue("font-weight", *weight)) {
            if (own != &merged)
                merged = *own;
            std::erase_if(merged, [](const auto& attribute) { return attribute.first == "font-weight"; });
            own = &merged;
        }
        if (!processLevel(level, *own, error))
            return false;
        noteUndrawnEffects(*own);
        // What paints inside an element with its own opacity, blend, mask or filter is composed apart
        // from what lies below the element.
        const auto given = [&](std::string_view name) {
            const std::string* value = svgAttribute(*own, name);
            return value && *value != "none";
        };
        if (!level.blendMode.empty() || level.opacity < levels.back().opacity || given("mask") ||
            given("filter"))
            level.isolates = true;
        if (const std::string* filter = svgAttribute(*own, "filter"); filter && *filter != "none")
            level.filter = *filter;
        if (const std::string* transform = svgAttribute(*own, "transform"))
            level.transform = *transform;
        if (const std::string* origin = svgAttribute(*own, "transform-origin"))
            level.transformOrigin = *origin;
    }
    levels.push_back(std::move(level));
    return true;
}

void VLDSVGStyleStack::readCompositing(Level& level, const std::string& style) {
    // Only style declarations set these: they are no presentation attributes.
    if (style.find("mix-blend-mode") == std::string::npos && style.find("isolation") == std::string::npos)
        return;
    SVGAttributes declared;
    Ref<const ErrorInfo> ignored;
    parseSVGStyleText(style, &declared, &ignored);
    declared = trimSVGAttributeWhitespace(std::move(declared));
    if (const std::string* mode = svgAttribute(declared, "mix-blend-mode")) {
        if (isSVGBlendMode(*mode))
            level.blendMode = *mode == "normal" ? std::string() : *mode;
        else
            skipped.push_back("mix-blend-mode: \"" + mode->substr(0, kMostQuotedValue) + "\" is not read");
    }
    if (const std::string* isolation = svgAttribute(declared, "isolation"))
        level.isolates = *isolation == "isolate";
}

void VLDSVGStyleStack::noteUndrawnEffects(const SVGAttributes& attributes) {
    // The graphic is drawn as if the effect were not there, never filled black; one note each per import.
    const std::string* mask = svgAttribute(attributes, "mask");
    if (mask && *mask != "none" && !notedMask) {
        skipped.emplace_back("mask: not drawn; what it masks is drawn whole");
        notedMask = true;
    }
    const std::string* filter = svgAttribute(attributes, "filter");
    if (filter && *filter != "none" && !notedFilter && !(filterReadable && filterReadable(*filter))) {
        skipped.emplace_back("filter: not drawn; what it applies to is drawn without it");
        notedFilter = true;
    }
}

const std::string* VLDSVGStyleStack::elementTransform() const {
    return levels.back().transform ? &*levels.back().transform : nullptr;
}

double VLDSVGStyleStack::elementOwnOpacity() const {
    if (levels.size() < 2)
        return 1;
    const double parent = levels[levels.size() - 2].opacity;
    return parent > 0 ? levels.back().opacity / parent : 1;
}

const std::string* VLDSVGStyleStack::elementTransformOrigin() const {
    return levels.back().transformOrigin ? &*levels.back().transformOrigin : nullptr;
}

VLDSVGStyleStack::Level VLDSVGStyleStack::childLevel(const Level& parent) {
    // Built whole from the parent's values: a level made first and then filled would make a default font
    // for every element only to replace it. The dash pattern is shared until the element gives its own
    // (processAttributes copies it then). The transform and its origin, the blend, isolation and filter are
    // not inherited.
    return Level{.style = parent.style->copy(),
                 .dash = parent.dash,
                 .arrow = parent.arrow,
                 .font = parent.font,
                 .context = parent.context,
                 .opacity = parent.opacity,
                 .hidden = parent.hidden,
                 .clipRule = parent.clipRule,
                 .transform = std::nullopt,
                 .transformOrigin = std::nullopt,
                 .blendMode = {},
                 .isolates = false,
                 .filter = std::nullopt,
                 .markers = parent.markers};
}

void VLDSVGStyleStack::restoreProcessedValues(Level& level) const {
    const Level& parent = levels.back();
    level.style = parent.style->copy();
    level.style->setSVGStyleClipURI({});
    level.dash = parent.dash;
    level.font = parent.font;
    level.opacity = parent.opacity;
    level.hidden = parent.hidden;
    level.clipRule = parent.clipRule;
}

namespace {
constexpr std::array<std::string_view, 3> kMarkerProperties{"marker-start", "marker-mid", "marker-end"};
} // namespace

void VLDSVGStyleStack::readMarkers(Level& level, const SVGAttributes* attributes,
                                   const SVGAttributes& declared) {
    const auto take = [&](std::size_t i, const std::string* value) {
        if (value && *value != "inherit")
            level.markers[i] = *value;
    };
    if (attributes)
        for (std::size_t i = 0; i < kMarkerProperties.size(); ++i)
            take(i, svgAttribute(*attributes, kMarkerProperties[i]));
    // "marker" is a shorthand of style rules only; as an attribute it is nothing.
    const std::string* style = attributes ? svgAttribute(declared, "style") : nullptr;
    if (!style || style->find("marker") == std::string::npos)
        return;
    SVGAttributes rules;
    Ref<const ErrorInfo> ignored;
    parseSVGStyleText(*style, &rules, &ignored);
    rules = trimSVGAttributeWhitespace(std::move(rules));
    for (std::size_t i = 0; i < kMarkerProperties.size(); ++i)
        take(i, svgAttribute(rules, "marker"));
    for (std::size_t i = 0; i < kMarkerProperties.size(); ++i)
        take(i, svgAttribute(rules, kMarkerProperties[i]));
}

bool VLDSVGStyleStack::zeroLineWidth() const {
    return levels.back().style->svgZeroLineWidth();
}

const std::string* VLDSVGStyleStack::markerProperty(std::string_view name) const {
    for (std::size_t i = 0; i < kMarkerProperties.size(); ++i)
        if (kMarkerProperties[i] == name)
            return levels.back().markers[i] ? &*levels.back().markers[i] : nullptr;
    return nullptr;
}

bool VLDSVGStyleStack::processAttributes(Level& level, const SVGAttributes& attributes,
                                         Ref<const ErrorInfo>* error) {
    static const std::vector<Ref<VLDSVGEmbeddedFont>> kNoFonts;
    if (const std::string* value = svgAttribute(attributes, "opacity"); value && *value != "inherit")
        level.opacity *= opacityValue(*value).value_or(1.0);
    if (const std::string* value = svgAttribute(attributes, "visibility"); value && *value != "inherit") {
        if (*value == "visible")
            level.hidden = false;
        else if (*value == "hidden" || *value == "collapse")
            level.hidden = true;
        else
            return svgStyleStackError(error);
    }
    if (const std::string* value = svgAttribute(attributes, "clip-rule"); value && *value != "inherit") {
        if (*value != "nonzero" && *value != "evenodd")
            return svgStyleStackError(error);
        level.clipRule = *value == "evenodd" ? kWindingRuleEvenOdd : kWindingRuleNonZero;
    }
    if (!level.font.processWithAttributes(attributes, embeddedFonts ? *embeddedFonts : kNoFonts, fontSource,
                                          pixelScale, error))
        return false;
    // The element's own font size is what its "em" widths and dashes measure.
    SVGLengthContext lengths = svgLengthContext();
    lengths.fontSize = level.font.pointSize();
    const SVGLengthContextScope scope(lengths);
    if (!processGraphicStyle(*level.style, attributes, error))
        return false;
    // The parent's pattern, shared until here, is copied before the element's values change it.
    if (svgAttribute(attributes, "stroke-dasharray") || svgAttribute(attributes, "stroke-dashoffset"))
        level.dash = VLDMutableDashPattern::withDashPattern(*level.dash);
    return processDashPattern(*level.dash, attributes, error);
}

bool VLDSVGStyleStack::processLevel(Level& level, const SVGAttributes& attributes,
                                    Ref<const ErrorInfo>* error) {
    Ref<const ErrorInfo> failure;
    if (processAttributes(level, attributes, &failure))
        return true;
    // An invalid value is ignored as if it were not written: each value is tried alone, those that fail
    // are left out with a note, and the others are read together. The level is put back first (rarely
    // needed, so no copy of it is kept beforehand for every element).
    restoreProcessedValues(level);
    SVGAttributes valid;
    for (const auto& attribute : attributes) {
        Level trial = childLevel(level);
        Ref<const ErrorInfo> ignored;
        if (processAttributes(trial, SVGAttributes{attribute}, &ignored))
            valid.push_back(attribute);
        else
            skipped.push_back(attribute.first + ": \"" + attribute.second.substr(0, kMostQuotedValue) +
                              "\" is not read");
    }
    return processAttributes(level, valid, error);
}

bool VLDSVGStyleStack::popWithError(Ref<const ErrorInfo>* error) {
    if (levels.size() < 2)
        return svgStyleStackError(error);
    levels.pop_back();
    return true;
}

Ref<VLDSVGGraphicStyle>
VLDSVGStyleStack::svgGraphicStyleWithTransform(const platform::AffineTransform& transform) const {
    const Level& top = levels.back();
    Ref<VLDSVGGraphicStyle> style = top.style->copy();
    style->setLineWidth(VLDAffineTrans(transform).transformScalar(style->lineWidth()));
    if (top.opacity < 1) {
        style->setFillColor(withAlpha(style->fillColor(), alphaOf(style->fillColor()) * top.opacity));
        style->setLineColor(withAlpha(style->lineColor(), alphaOf(style->lineColor()) * top.opacity));
        // The opacities of the groups around it are its own now: a use placing a copy keeps them.
        style->clearInheritance(VLDSVGGraphicStyle::kInheritFillOpacity |
                                VLDSVGGraphicStyle::kInheritStrokeOpacity);
    }
    if (top.hidden) {
        style->setDrawsFill(false);
        style->setDrawsLine(false);
    }
    // A stroke of zero width draws nothing, whatever paint a descendant gives it.
    if (style->svgZeroLineWidth())
        style->setDrawsLine(false);
    if (readingClipPath)
        style->setVLDWindingRule(top.clipRule);
    return style;
}

Ref<VLDSVGGraphicStyle> VLDSVGStyleStack::parentSvgGraphicStyle() const {
    return levels.size() < 2 ? nullptr : levels[levels.size() - 2].style->copy();
}

Ref<const VLDDashPattern>
VLDSVGStyleStack::svgDashPatternWithTransform(const platform::AffineTransform& transform) const {
    const VLDMutableDashPattern& top = *levels.back().dash;
    const double scale = std::sqrt(std::fabs(transform.determinant()));
    if (std::fabs(scale - 1) <= kDashScaleSlack) {
        if (lastDashSource.get() != &top) {
            lastDash = VLDDashPattern::withDashPattern(top);
            lastDashSource = levels.back().dash;
        }
        return lastDash;
    }
    Ref<VLDMutableDashPattern> scaled = VLDMutableDashPattern::withDashPattern(top);
    scaled->applyScale(scale);
    return VLDDashPattern::withDashPattern(*scaled);
}

VLDSVGMarkerArrow VLDSVGStyleStack::svgArrow() const {
    return levels.back().arrow;
}

VLDSVGFont VLDSVGStyleStack::svgFont() const {
    return levels.back().font;
}

double VLDSVGStyleStack::fontPointSize() const {
    return levels.back().font.pointSize();
}

VLDSVGFont VLDSVGStyleStack::parentSvgFont() const {
    return levels.size() < 2 ? levels.back().font : levels[levels.size() - 2].font;
}

void VLDSVGStyleStack::setFontContext(const std::vector<Ref<VLDSVGEmbeddedFont>>* fonts,
                                      VLDSVGFontSource source) {
    embeddedFonts = fonts;
    fontSource = std::move(source);
}
