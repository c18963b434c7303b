#include "exchange/svg/reader/VLDSVGPaintServers.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientDrawing.h"
#include "attributes/VLDPattern.h"
#include "exchange/svg/reader/VLDSVGGraphicStyle.h"
#include "exchange/svg/reader/VLDSVGPattern.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicGradient.h"
#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/PathStroker.h"

using platform::Color;
using platform::Ref;

namespace {

// What one reference paints: a gradient, an image pattern, a plain colour, or nothing (all null).
struct ServedPaint {
    Ref<const VLDGradientFill> gradient;
    Ref<const VLDPattern> pattern;
    Ref<const Color> color;
};

double svgPaintServersAlphaOf(const Ref<const Color>& color) {
    return color ? color->alphaComponent() : 1.0;
}

// The paint reference names; false with an error for a chain too long. *found is false for a reference
// that names nothing.
bool servedPaint(const std::string& reference, VLDGraphic& graphic, const VLDSVGPaintServers& servers,
                 const platform::AffineTransform& placement, platform::Size size, double opacity, bool* found,
                 ServedPaint* paint, Ref<const platform::ErrorInfo>* error) {
    *found = true;
    if (VLDSVGGradient* gradient = servers.gradients(reference)) {
        VLDSVGGradientPaint served;
        if (!gradient->paintForTarget(servers.gradients, gradientDrawTargetOfGraphic(&graphic), placement,
                                      size, opacity, &served, error, servers.box.get()))
            return false;
        paint->gradient = served.gradient;
        paint->color = served.color;
        return true;
    }
    if (const VLDSVGPattern* pattern = servers.patterns ? servers.patterns(reference) : nullptr) {
        paint->pattern = pattern->vldPatternForGraphic(graphic, placement, size, opacity, servers.box.get());
        return true;
    }
    *found = false;
    return true;
}

bool isContextPaint(const std::string& reference) {
    return reference == kSVGContextFill || reference == kSVGContextStroke;
}

// The colour the context paints with for a reference to its fill or its stroke; null for none.
Ref<const Color> contextColor(const std::string& reference, const VLDGraphicStyle* context) {
    if (!context)
        return nullptr;
    if (reference == kSVGContextFill)
        return context->drawsFill() ? context->fillColor() : nullptr;
    return context->drawsLine() ? context->lineColor() : nullptr;
}

// What the gradient or pattern a context's fill or stroke names paints copy with, laid as over the context;
// all null when the context names none or servers are not given.
ServedPaint contextServedPaint(const std::string& reference, const VLDSVGGraphicStyle* context,
                               VLDGraphic& copy, const VLDSVGContextPaintServers* servers, double opacity) {
    ServedPaint paint;
    if (!context || !servers)
        return paint;
    const bool fill = reference == kSVGContextFill;
    const std::string& named = fill ? context->svgStyleURI() : context->svgStrokeURI();
    if (named.empty() || isContextPaint(named) || !(fill ? context->drawsFill() : context->drawsLine()))
        return paint;
    if (VLDSVGGradient* gradient = servers->servers.gradients(named)) {
        VLDSVGGradientPaint served;
        Ref<const platform::ErrorInfo> ignored;
        // A chain of links too long was refused where the context itself was painted.
        if (gradient->paintForTarget(servers->servers.gradients, gradientDrawTargetOfGraphic(&copy),
                                     servers->placement, servers->reference, opacity, &served, &ignored,
                                     servers->box.get())) {
            paint.gradient = served.gradient;
            paint.color = served.color;
        }
    } else if (const VLDSVGPattern* pattern =
                   servers->servers.patterns ? servers->servers.patterns(named) : nullptr) {
        paint.pattern = pattern->vldPatternForGraphic(copy, servers->placement, servers->reference, opacity,
                                                      servers->box.get());
    }
    return paint;
}

Ref<platform::BezierPath> strokeOutline(const VLDGraphic& graphic, const VLDGraphicStyle& style);

// A graphic that fills the outline of copy's stroke (drawn with style) with the gradient or pattern its
// context's fill or stroke names; null when that paints nothing there.
Ref<VLDGraphic> contextStrokePainter(VLDGraphic& copy, const VLDGraphicStyle& style,
                                     const std::string& reference, const VLDSVGGraphicStyle* context,
                                     const VLDSVGContextPaintServers* servers, double opacity) {
    const Ref<platform::BezierPath> outline = strokeOutline(copy, style);
    if (!outline)
        return nullptr;
    const Ref<VLDMutableGraphicStyle> fill = VLDMutableGraphicStyle::withGraphicStyle(style);
    fill->setDrawsLine(false);
    fill->setDrawsFill(true);
    fill->setVLDWindingRule(kWindingRuleNonZero);
    fill->setFillColor(style.lineColor());
    const Ref<VLDBezier> painter = platform::make<VLDBezier>(fill, nullptr, nullptr);
    painter->setBezPath(outline);
    const ServedPaint served = contextServedPaint(reference, context, *painter, servers, opacity);
    if (served.gradient)
        painter->setGradientFill(served.gradient);
    else if (served.pattern)
        painter->setGraphicPattern(served.pattern);
    else
        return nullptr;
    return painter;
}

// The outline graphic's path: what the graphic's stroke covers.
Ref<platform::BezierPath> strokeOutline(const VLDGraphic& graphic, const VLDGraphicStyle& style) {
    const Ref<platform::BezierPath> drawn = graphic.bezPathForDrawing();
    if (!drawn || drawn->isEmpty())
        return nullptr;
    const Ref<platform::BezierPath> path = drawn->copy();
    style.applyStyleToBezier(*path, 0);
    if (const auto dash = graphic.dashPattern())
        dash->setDashPatternInBezier(*path);
    const Ref<platform::BezierPath> outline = platform::strokedOutline(*path);
    return outline && !outline->isEmpty() ? outline : nullptr;
}

// A graphic that fills the outline of graphic's stroke with the stroke's paint; null when it strokes
// nothing.
Ref<VLDGraphic> strokePainterOf(const VLDGraphic& graphic, const VLDSVGGraphicStyle& style,
                                const VLDSVGPaintServers& servers, const platform::AffineTransform& placement,
                                platform::Size reference, bool* missing,
                                Ref<const platform::ErrorInfo>* error) {
    const Ref<platform::BezierPath> outline = strokeOutline(graphic, style);
    if (!outline)
        return nullptr;
    const Ref<VLDSVGGraphicStyle> fill = style.copy();
    fill->setDrawsLine(false);
    fill->setDrawsFill(true);
    fill->setVLDWindingRule(kWindingRuleNonZero);
    fill->setFillColor(style.lineColor());
    fill->setSVGStyleURI(style.svgStrokeURI());
    fill->setSVGStrokeURI({});
    const Ref<VLDBezier> painter = platform::make<VLDBezier>(fill, nullptr, nullptr);
    painter->setBezPath(outline);
    if (!applySVGPaintServers(*painter, *fill, servers, placement, reference, missing, error))
        return nullptr;
    return painter;
}

// applySVGContextPaint for a copy that is no group: its stroke painter, if any.
Ref<VLDGraphic> contextPaintOfMember(VLDGraphic& copy, const VLDGraphic& definition,
                                     const VLDGraphicStyle* context,
                                     const VLDSVGContextPaintServers* servers) {
    const auto* given = dynamic_cast<const VLDSVGGraphicStyle*>(definition.graphicStyle().get());
    if (!given || !copy.graphicStyle() ||
        (!isContextPaint(given->svgStyleURI()) && !isContextPaint(given->svgStrokeURI())))
        return nullptr;
    // The copy stays an SVG style, so that a use placing it again sees which of its paints are still the
    // context's (a use of a use) and which are settled.
    const auto* own = dynamic_cast<const VLDSVGGraphicStyle*>(copy.graphicStyle().get());
    Ref<VLDSVGGraphicStyle> svgStyle = own ? own->copy() : nullptr;
    const Ref<VLDMutableGraphicStyle> style =
        svgStyle ? Ref<VLDMutableGraphicStyle>(svgStyle)
                 : VLDMutableGraphicStyle::withGraphicStyle(*copy.graphicStyle());
    const auto* svgContext = dynamic_cast<const VLDSVGGraphicStyle*>(context);
    // The element's own opacity for the paint stays on top of the context's colour.
    const auto painted = [&](const std::string& reference, const Ref<const Color>& own) {
        const Ref<const Color> color = contextColor(reference, context);
        return color ? color->colorWithAlphaComponent(color->alphaComponent() * svgPaintServersAlphaOf(own))
                     : color;
    };
    // A context that paints with its own context's paint passes the reference on to whatever places it
    // next; until then the copy paints nothing there.
    const auto passedOn = [&](const std::string& reference) -> std::string {
        if (!svgContext)
            return {};
        const std::string& onward =
            reference == kSVGContextFill ? svgContext->svgStyleURI() : svgContext->svgStrokeURI();
        return isContextPaint(onward) ? onward : std::string();
    };
    Ref<VLDGraphic> strokePainter;
    if (isContextPaint(given->svgStyleURI())) {
        const std::string onward = passedOn(given->svgStyleURI());
        const ServedPaint served = onward.empty()
                                       ? contextServedPaint(given->svgStyleURI(), svgContext, copy, servers,
                                                            svgPaintServersAlphaOf(given->fillColor()))
                                       : ServedPaint{};
        if (served.gradient)
            copy.setGradientFill(served.gradient);
        else if (served.pattern)
            copy.setGraphicPattern(served.pattern);
        const Ref<const Color> color = !onward.empty()                     ? nullptr
                                       : served.gradient || served.pattern ? given->fillColor()
                                       : served.color                      ? served.color
                                                      : painted(given->svgStyleURI(), given->fillColor());
        style->setDrawsFill(color != nullptr);
        if (color)
            style->setFillColor(color);
        if (svgStyle)
            svgStyle->setSVGStyleURI(onward);
    }
    if (isContextPaint(given->svgStrokeURI())) {
        const std::string onward = passedOn(given->svgStrokeURI());
        const ServedPaint served = onward.empty()
                                       ? contextServedPaint(given->svgStrokeURI(), svgContext, copy, servers,
                                                            svgPaintServersAlphaOf(given->lineColor()))
                                       : ServedPaint{};
        Ref<const Color> color = !onward.empty()   ? nullptr
                                 : served.gradient ? svgGradientAverageColor(*served.gradient)
                                 : served.pattern  ? svgPatternAverageColor(*served.pattern, 1.0)
                                 : served.color    ? served.color
                                                   : painted(given->svgStrokeURI(), given->lineColor());
        if (served.gradient || served.pattern) {
            style->setLineColor(color ? color : given->lineColor());
            style->setDrawsLine(true);
            strokePainter = contextStrokePainter(copy, *style, given->svgStrokeURI(), svgContext, servers,
                                                 svgPaintServersAlphaOf(given->lineColor()));
            if (strokePainter)
                color = nullptr;
        }
        style->setDrawsLine(color != nullptr);
        if (color)
            style->setLineColor(color);
        if (svgStyle)
            svgStyle->setSVGStrokeURI(onward);
    }
    copy.setGraphicStyle(style);
    return strokePainter;
}

} // namespace

Ref<VLDGraphic> svgWithStrokePainter(const Ref<VLDGraphic>& graphic, const Ref<VLDGraphic>& strokePainter) {
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->setGroupEdit(kGroupEditFixed);
    group->setGroupArray({graphic, strokePainter});
    return group;
}

Ref<VLDGraphic> applySVGContextPaint(VLDGraphic& copy, const VLDGraphic& definition,
                                     const VLDGraphicStyle* context,
                                     const VLDSVGContextPaintServers* servers) {
    auto* copyGroup = copy.asGroup();
    const auto* definitionGroup = definition.asGroup();
    if (copyGroup && definitionGroup) {
        std::vector<Ref<VLDGraphic>> copies = copyGroup->groupArray();
        const auto& definitions = definitionGroup->groupArray();
        bool painted = false;
        for (std::size_t i = 0; i < copies.size() && i < definitions.size(); ++i)
            if (const Ref<VLDGraphic> painter =
                    applySVGContextPaint(*copies[i], *definitions[i], context, servers)) {
                copies[i] = svgWithStrokePainter(copies[i], painter);
                painted = true;
            }
        if (painted)
            copyGroup->setGroupArray(std::move(copies));
        return nullptr;
    }
    return contextPaintOfMember(copy, definition, context, servers);
}

bool applySVGPaintServers(VLDGraphic& graphic, const VLDSVGGraphicStyle& style,
                          const VLDSVGPaintServers& servers, const platform::AffineTransform& placement,
                          platform::Size reference, bool* missing, Ref<const platform::ErrorInfo>* error,
                          Ref<VLDGraphic>* strokePainter, VLDSVGFillPicture* fillPicture) {
    // A group (a path with its markers, a placed symbol) has no one fill to lay a paint over.
    if (graphic.asGroup())
        return true;
    Ref<VLDSVGGraphicStyle> changed;
    const auto changedStyle = [&]() -> VLDSVGGraphicStyle& {
        if (!changed)
            changed = style.copy();
        return *changed;
    };
    // A pattern that fills a shape, which a picture can stand in for where its tiles lean.
    const VLDSVGPattern* fillPattern = fillPicture && dynamic_cast<const VLDBezier*>(&graphic) &&
                                               servers.patterns && !style.svgStyleURI().empty() &&
                                               style.drawsFill() && !servers.gradients(style.svgStyleURI())
                                           ? servers.patterns(style.svgStyleURI())
                                           : nullptr;
    // So can a picture for a stretched radial gradient with a focus of its own.
    VLDSVGGradient* fillGradient = fillPicture && dynamic_cast<const VLDBezier*>(&graphic) &&
                                           !style.svgStyleURI().empty() && style.drawsFill()
                                       ? servers.gradients(style.svgStyleURI())
                                       : nullptr;
    // A context's paint is given where the content is placed: the definition itself paints none of it.
    if (isContextPaint(style.svgStyleURI()) && style.drawsFill())
        changedStyle().setDrawsFill(false);
    else if (fillPattern && fillPattern->tilesTurnUnder(placement) &&
             (fillPicture->picture = fillPattern->turnedPictureForGraphic(
                  graphic, placement, reference, svgPaintServersAlphaOf(style.fillColor()),
                  fillPicture->pixelBudget)))
        changedStyle().setDrawsFill(false);
    else if (fillGradient &&
             (fillPicture->picture = fillGradient->focusedPicture(
                  servers.gradients, gradientDrawTargetOfGraphic(&graphic), placement, reference,
                  svgPaintServersAlphaOf(style.fillColor()), fillPicture->pixelBudget, servers.box.get())))
        changedStyle().setDrawsFill(false);
    else if (!style.svgStyleURI().empty() && style.drawsFill()) {
        ServedPaint paint;
        bool found = false;
        if (!servedPaint(style.svgStyleURI(), graphic, servers, placement, reference,
                         svgPaintServersAlphaOf(style.fillColor()), &found, &paint, error))
            return false;
        // A reference that names no paint server, or one that paints nothing, paints its fallback colour
        // (the style's) or none.
        *missing = *missing || !found;
        if (paint.gradient)
            graphic.setGradientFill(paint.gradient);
        else if (paint.pattern)
            graphic.setGraphicPattern(paint.pattern);
        else if (paint.color)
            changedStyle().setFillColor(paint.color);
        else if (!style.svgFillFallback())
            changedStyle().setDrawsFill(false);
    }
    if (isContextPaint(style.svgStrokeURI()) && style.drawsLine())
        changedStyle().setDrawsLine(false);
    else if (!style.svgStrokeURI().empty() && style.drawsLine()) {
        ServedPaint paint;
        bool found = false;
        if (!servedPaint(style.svgStrokeURI(), graphic, servers, placement, reference,
                         svgPaintServersAlphaOf(style.lineColor()), &found, &paint, error))
            return false;
        if ((paint.gradient || paint.pattern) && strokePainter) {
            *strokePainter = strokePainterOf(graphic, style, servers, placement, reference, missing, error);
            if (error && *error)
                return false;
            if (*strokePainter) {
                changedStyle().setDrawsLine(false);
                paint = {};
            }
        }
        Ref<const Color> line = paint.color;
        if (paint.gradient)
            line = svgGradientAverageColor(*paint.gradient);
        else if (paint.pattern)
            line = svgPatternAverageColor(*paint.pattern, 1.0);
        *missing = *missing || !found;
        const bool painted = strokePainter && *strokePainter;
        if (line && !painted)
            changedStyle().setLineColor(line);
        else if (!painted && !style.svgStrokeFallback())
            changedStyle().setDrawsLine(false);
    }
    if (changed)
        graphic.setGraphicStyle(changed);
    return true;
}
