/*
 * Writes a wall as SVG paths, styling each outline through a copy of the style that either only
 * fills or only strokes. The result then passes through two optional steps in a fixed order: the
 * gradient is built around the outlines, and after that the dashed centre line is added. Each step
 * takes what the one before left, which may be a group, a single path or null.
 */
#include "exchange/svg/writer/VLDWallSVG.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGradientSVG.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDSVGPathData.h"
#include "shapes/VLDWallLine.h"

#include "platform/BezierPath.h"

#include <optional>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// Names and values are parallel lists matched by position, so whatever is pushed to one needs its
// partner in the other. An absent style leaves the attribute out instead of writing it empty.
Ref<VLDXMLElement> wallPathElement(const std::optional<std::string>& style, const std::string& id,
                                   const platform::BezierPath& path, bool newlines) {
    auto element = platform::make<VLDXMLElement>("path");
    std::vector<std::string> names;
    std::vector<std::string> values;
    if (style) {
        names.push_back("style");
        values.push_back(*style);
    }
    names.push_back("id");
    values.push_back(id);
    names.push_back("d");
    values.push_back(svgPathWithPrecision(path, numberStringPrecision()));
    element->setAttributeNames(std::move(names));
    element->setAttributeValues(std::move(values));
    element->setUseNewlines(newlines);
    return element;
}

Ref<VLDXMLElement> wallGroup(const std::string& tag, bool newlines) {
    auto group = platform::make<VLDXMLElement>("g");
    group->setAttributeNames({"id"});
    group->setAttributeValues({tag + "_g"});
    group->setUseNewlines(newlines);
    return group;
}

// The style of the wall's own with fill and line drawing as asked.
Ref<const VLDGraphicStyle> wallStyleWith(const VLDGraphicStyle& style, bool fill, bool line) {
    // The setters work on a mutable copy because the style passed in may be the wall's own or the
    // shared default, which other shapes can use too.
    Ref<VLDMutableGraphicStyle> copy = VLDMutableGraphicStyle::withGraphicStyle(style);
    copy->setDrawsFill(fill);
    copy->setDrawsLine(line);
    return VLDGraphicStyle::withGraphicStyle(*copy);
}

} // namespace

Ref<VLDXMLElement> svgRepresentationWall(const VLDWallLine& wall, const SVGGraphicPaint& paint,
                                         const SVGWriteContext& context) {
    // The paint's style goes before the wall's own, and the shared default stands in when there is
    // neither, since s is dereferenced below without a check.
    const Ref<const VLDGraphicStyle> s =
        paint.style ? paint.style
                    : (wall.graphicStyle() ? wall.graphicStyle() : VLDGraphicStyle::sharedDefaultDefault());
    const std::string& tag = paint.tag;
    // The outlines carry the arrowheads and the centre line the dashes: neither goes into the outlines'
    // style texts.
    SVGGraphicPaint outlines = paint;
    outlines.withoutArrows = true;
    outlines.withoutDashes = true;

    Ref<VLDXMLElement> fill;
    if (s->drawsFill()) {
        outlines.style = wallStyleWith(*s, true, false);
        fill = wallPathElement(svgStyle(wall, outlines, context), tag + "_f", *wall.wallFillPath(), true);
    }
    Ref<VLDXMLElement> stroke;
    if (s->drawsLine()) {
        outlines.style = wallStyleWith(*s, false, true);
        stroke =
            wallPathElement(svgStyle(wall, outlines, context), tag + "_s", *wall.bezPathForDrawing(), true);
    }

    Ref<VLDXMLElement> result;
    if (fill && stroke) {
        result = wallGroup(tag, true);
        // SVG paints later siblings over earlier ones, so a stroke at the back has to be the first
        // child.
        if (s->strokePosition() == kStrokePositionBack)
            result->children() = {stroke, fill};
        else
            result->children() = {fill, stroke};
    } else {
        result = fill ? fill : stroke;
    }
    // The gradient is drawn in the fill outline whether the wall fills or only strokes; the outlines' style
    // texts leave it out, so its bands go under them.
    if (result && !paint.withoutGradient && wall.gradientFillIsOn() && wall.gradientFill())
        result =
            svgRepresentationVectorGradientWithBuiltElement(*wall.gradientFill(), result, wall, tag, context);

    const Ref<const VLDDashPattern> dash = wall.dashPattern();
    if (paint.withoutDashes || !dash || !dash->dash())
        return result;
    // Starts again from paint, because outlines has its dashes switched off. Line drawing is
    // forced on, so the centre line is stroked even when s draws no line.
    SVGGraphicPaint centrePaint = paint;
    centrePaint.withoutArrows = true;
    centrePaint.style = wallStyleWith(*s, false, true);
    const Ref<platform::BezierPath> centre = wall.bezPath();
    if (!centre)
        return result;
    const Ref<VLDXMLElement> centreLine =
        wallPathElement(svgStyle(wall, centrePaint, context), tag + "_dashCenterLine", *centre, false);
    // Only a group can take the centre line as a further child; it goes last and so is painted on
    // top. With tag "w" and both outlines, "w_g" holds "w_f", "w_s" and "w_dashCenterLine". With
    // the fill alone, result is the path "w_f" and a new "w_g" is made below for the two.
    if (result && result->name() == "g") {
        result->children().push_back(centreLine);
        return result;
    }
    // A wall drawing neither fill nor line still shows its dashed centre line.
    Ref<VLDXMLElement> group = wallGroup(tag, false);
    if (result)
        group->children().push_back(result);
    group->children().push_back(centreLine);
    return group;
}
