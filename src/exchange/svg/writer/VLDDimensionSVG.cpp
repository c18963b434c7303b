/*
 * Writes measuring graphics as SVG elements: a drawn path or line, the measured text along it, a
 * box behind the text, and helper lines or arrowhead outlines. The small helpers build single
 * elements, and null from the optional ones means there is nothing to write. withDimensionText
 * joins a host path, the text and the box; the auto line, angle and centre writers build on it and
 * turn to a plainer form when it gives null. The full dimension assembles its own group and
 * borrows only the text. SVG paints in document order, so the order in which children are added
 * decides what covers what.
 */
#include "exchange/svg/writer/VLDDimensionSVG.h"

#include "annotations/VLDAngleDimension.h"
#include "annotations/VLDDimension.h"
#include "annotations/VLDFullDimension.h"
#include "annotations/VLDReportDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "exchange/svg/writer/VLDTextSVG.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDSVGPathData.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"

#include <algorithm>
#include <utility>
#include <vector>

using platform::BezierPath;
using platform::Rect;
using platform::Ref;

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Splits the pairs into the two parallel lists the element keeps, so a name and its value stay at
// the same index. Attributes are written in the order given.
Ref<VLDXMLElement> dimensionElement(const char* name, const Attributes& attributes) {
    auto made = platform::make<VLDXMLElement>(name);
    std::vector<std::string> names;
    std::vector<std::string> values;
    for (const auto& [key, value] : attributes) {
        names.push_back(key);
        values.push_back(value);
    }
    made->setAttributeNames(std::move(names));
    made->setAttributeValues(std::move(values));
    made->setUseNewlines(true);
    return made;
}

// The path data takes the digits numberStringPrecision() gives at the time of the call, not a
// fixed number.
Ref<VLDXMLElement> pathElement(const std::string& id, const BezierPath& path) {
    return dimensionElement("path", {{"id", id}, {"d", svgPathWithPrecision(path, numberStringPrecision())}});
}

// Changes the element passed in and returns that same reference, so the caller must not count on
// an unstyled original remaining. Use it once per element: a second call with a style would append
// a second style attribute, which XML does not allow. The parameter hides the function
// dimensionElement inside this body.
Ref<VLDXMLElement> styled(const Ref<VLDXMLElement>& dimensionElement,
                          const std::optional<std::string>& style) {
    // No style leaves the attribute out altogether, so the element takes what its parents give it.
    if (!style)
        return dimensionElement;
    std::vector<std::string> names = dimensionElement->attributeNames();
    std::vector<std::string> values = dimensionElement->attributeValues();
    names.push_back("style");
    values.push_back(*style);
    dimensionElement->setAttributeNames(std::move(names));
    dimensionElement->setAttributeValues(std::move(values));
    return dimensionElement;
}

Attributes rectAttributes(const Rect& rect) {
    return {{"x", svgNumber(rect.origin.x)},
            {"y", svgNumber(rect.origin.y)},
            {"width", svgNumber(rect.size.width)},
            {"height", svgNumber(rect.size.height)}};
}

// The text box: only for text set into the line in a box that draws its fill or line.
Ref<VLDXMLElement> boxElement(const VLDDimension& text, const std::string& tag,
                              const SVGWriteContext& context) {
    const Ref<const VLDGraphicStyle>& box = text.dimensionBoxStyle();
    if (text.annotationFormat() != VLDAnnotation::kFormatDimension || !box ||
        (!box->drawsFill() && !box->drawsLine()))
        return nullptr;
    // A negative inset enlarges the rectangle. With a void of 4, a 40 by 10 text rectangle at
    // (100, 50) becomes 48 by 18 at (96, 46).
    const double grow = text.dimensionVoid();
    const Rect rect = platform::insetRect(text.exactEnclosingRect(), -grow, -grow);
    Attributes attributes{{"id", tag + "_dimension_box"}};
    SVGStyleSources sources;
    // The box's own id is passed on rather than the line's tag, so whatever is named from it
    // differs from what the line's style names.
    sources.graphicTag = tag + "_dimension_box";
    if (const std::optional<std::string> style = svgStyleStringForGraphicStyle(*box, context, sources))
        attributes.emplace_back("style", *style);
    for (auto& each : rectAttributes(rect))
        attributes.push_back(std::move(each));
    return dimensionElement("rect", attributes);
}

// The arrowheads as the outlines they are drawn as, in their own style.
Ref<VLDXMLElement> arrowsElement(const VLDBezier& dimension, const BezierPath& line, const std::string& tag,
                                 const SVGWriteContext& context, Ref<const VLDArrow> heads = nullptr) {
    if (!heads)
        heads = dimension.arrow();
    const Ref<const VLDGraphicStyle> style = dimension.graphicStyle();
    if (!heads || !heads->arrowWillDraw() || !style)
        return nullptr;
    const std::optional<VLDArrow::GraphicParts> parts = heads->arrowGraphicPartsForPath(line, *style);
    if (!parts || parts->outlines.empty())
        return nullptr;
    // The outlines are joined into one path, so a single element with a single id holds the heads
    // of both ends.
    const Ref<BezierPath> joined = BezierPath::path();
    for (const Ref<BezierPath>& outline : parts->outlines)
        joined->appendPath(*outline);
    const Ref<VLDXMLElement> arrows = pathElement(tag, *joined);
    return parts->style ? styled(arrows, svgStyleStringForGraphicStyle(*parts->style, context)) : arrows;
}

Ref<VLDXMLElement> lineElement(const std::string& id, platform::Point a, platform::Point b,
                               const std::optional<std::string>& style) {
    Attributes attributes{{"id", id}};
    if (style)
        attributes.emplace_back("style", *style);
    attributes.insert(
        attributes.end(),
        {{"x1", svgNumber(a.x)}, {"y1", svgNumber(a.y)}, {"x2", svgNumber(b.x)}, {"y2", svgNumber(b.y)}});
    return dimensionElement("line", attributes);
}

// The text box goes just before the text, so the text is drawn over it; at the front when there is no
// text element.
void addBoxElement(const Ref<VLDXMLElement>& box, std::vector<Ref<VLDXMLElement>>& children) {
    // Only direct children are looked at, and the first text element wins. Children of path and
    // text become path, box, text, so the box also covers the path where they overlap.
    const auto text = std::find_if(children.begin(), children.end(),
                                   [](const Ref<VLDXMLElement>& child) { return child->name() == "text"; });
    children.insert(text == children.end() ? children.begin() : text, box);
}

// A result that is no group (the text writer hands the bare path back for profiles without text along
// paths) is put into one, so the lines and box added after it stay out of the path element.
Ref<VLDXMLElement> asGroup(const Ref<VLDXMLElement>& result, const std::string& id) {
    // An existing group comes back as it is, so a second call on a result that is already grouped
    // adds no further level and ignores id.
    if (result->name() == "g")
        return result;
    Ref<VLDXMLElement> group = dimensionElement("g", {{"id", id}});
    group->children().push_back(result);
    return group;
}

// The checks run from left to right, so a null text or a null annotateText() ends the test before
// anything is read through it.
bool writesText(const VLDDimension* text, const SVGGraphicPaint& paint) {
    // A shadow's copy is the line's shape alone, as for any path with text.
    return text && text->annotationInUse() && text->annotateText() && text->annotateText()->length() > 0 &&
           !paint.shadowColor;
}

// The dimension text around host, as the text along any path is written, with the box before it; null
// when there is no text to write.
Ref<VLDXMLElement> withDimensionText(VLDBezier& graphic, const VLDDimension* text,
                                     const Ref<VLDXMLElement>& host, const std::string& boxStem,
                                     bool boxAtFront, const SVGGraphicPaint& paint,
                                     const SVGWriteContext& context) {
    // Null tells the caller to fall back: the auto line then writes the plain path, the centre
    // dimension writes itself as an auto line.
    if (!host || !writesText(text, paint))
        return nullptr;
    // Laid out first when stale.
    text->annotationBoundsForPath(graphic);
    Ref<VLDXMLElement> result = svgRepresentationForPath(*text, paint.tag, host, context);
    if (!result)
        return nullptr;
    // The group has to exist before the box is added. With a bare path, children() would be the
    // path's own list and the box would end up inside the path element.
    result = asGroup(result, paint.tag + "_dimension");
    // The box is named from boxStem and the rest from paint.tag. For a centre dimension tagged g7
    // the box id is g7_CenterDimGroup_dimension_box.
    if (Ref<VLDXMLElement> box = boxElement(*text, boxStem, context)) {
        std::vector<Ref<VLDXMLElement>>& children = result->children();
        // At the front the box lies under the host path as well; otherwise it lies over the path
        // and under the text only.
        if (boxAtFront)
            children.insert(children.begin(), box);
        else
            addBoxElement(box, children);
    }
    return result;
}

// The lines' own style: without arrowheads.
std::optional<std::string> headlessStyle(const VLDBezier& graphic, SVGGraphicPaint paint,
                                         const SVGWriteContext& context) {
    // paint was taken by value, so the flag does not reach the caller's copy.
    paint.withoutArrows = true;
    return svgStyle(graphic, paint, context);
}

} // namespace

Ref<VLDXMLElement> svgRepresentationAutoline(VLDBezier& graphic, const VLDDimension* text,
                                             const SVGGraphicPaint& paint, const SVGWriteContext& context) {
    // The path is styled with paint unchanged, so arrowheads stay in its style as markers. A null
    // or empty drawn path skips the text and goes straight to the plain writer at the end.
    const Ref<BezierPath> drawn = graphic.bezPathForDrawing();
    if (drawn && !drawn->isEmpty()) {
        const Ref<VLDXMLElement> path =
            styled(pathElement(paint.tag + "_path", *drawn), svgStyle(graphic, paint, context));
        if (Ref<VLDXMLElement> result =
                withDimensionText(graphic, text, path, paint.tag, false, paint, context))
            return result;
    }
    return svgRepresentationBezier(graphic, paint, context);
}

// There is no fallback here, unlike in svgRepresentationAutoline: a null host, empty text or a
// shadow's copy gives null, and the caller has to write the path itself.
Ref<VLDXMLElement> svgRepresentationPathDimensionText(VLDBezier& graphic, const VLDDimension& text,
                                                      const Ref<VLDXMLElement>& host,
                                                      const SVGGraphicPaint& paint,
                                                      const SVGWriteContext& context) {
    return withDimensionText(graphic, &text, host, paint.tag, false, paint, context);
}

Ref<VLDXMLElement> svgRepresentationAngleDim(VLDAngleDimension& dimension, const SVGGraphicPaint& paint,
                                             const SVGWriteContext& context) {
    Ref<VLDXMLElement> result = svgRepresentationAutoline(dimension, dimension.dimension(), paint, context);
    if (!result)
        return nullptr;
    // The arm and the reference line take the style without arrowheads, since the markers belong
    // to the measuring line alone.
    const std::optional<std::string> plain = headlessStyle(dimension, paint, context);
    std::vector<Ref<VLDXMLElement>> lines;
    if (!dimension.bothEndsAttachedToSameSegment())
        lines.push_back(lineElement(paint.tag + "_AngleIndicator", dimension.centerAngleDimension(),
                                    dimension.tipAngleDimension(), plain));
    // The reference line stands in where no straight side is given to measure from. A start glued
    // to a vertex of a straight graphic needs none, even with a free end; a start glued elsewhere
    // on it needs one when the end is free.
    if (!dimension.startAttachGraphic() ||
        (!dimension.startAttachedToVertex() && !dimension.endAttachGraphic()) ||
        dimension.startGraphicIsCurved()) {
        const Ref<BezierPath> reference = dimension.angleReferencePath();
        // Points 0 and 1 are read below, so a shorter path is left out.
        if (reference && reference->elementCount() >= 2)
            lines.push_back(lineElement(paint.tag + "_AngleReferenceLine", pointAtBezierIndex(*reference, 0),
                                        pointAtBezierIndex(*reference, 1), plain));
    }
    // Leaving here keeps a result without extra lines as it came, possibly a bare path with no
    // group around it.
    if (lines.empty())
        return result;
    // Without text the result may be a single path. It is wrapped so that the lines become its
    // siblings, drawn after it.
    result = asGroup(result, paint.tag + "_dimension");
    for (Ref<VLDXMLElement>& line : lines)
        result->children().push_back(std::move(line));
    return result;
}

Ref<VLDXMLElement> svgRepresentationCenterDim(VLDCenterDimension& dimension, const SVGGraphicPaint& paint,
                                              const SVGWriteContext& context) {
    const VLDCenterDimension::Outline found = dimension.outline();
    if (!found.graphic)
        return svgRepresentationAutoline(dimension, dimension.dimension(), paint, context);
    const auto* diameter = dynamic_cast<const VLDDiameterDimension*>(&dimension);
    const std::string stem = paint.tag + (diameter ? "_DiameterDimGroup" : "_CenterDimGroup");
    const std::optional<std::string> style = svgStyle(dimension, paint, context);
    const std::optional<std::string> plain = headlessStyle(dimension, paint, context);
    // The pointer is the host the text is written around. The other parts wait in after, because
    // the group they go into does not exist until withDimensionText has made it.
    Ref<VLDXMLElement> pointer;
    std::vector<Ref<VLDXMLElement>> after;
    if (!diameter)
        after.push_back(
            styled(pathElement(stem + "_CenterMark", *dimension.centerMarkAtPoint(found.center)), plain));
    if (!found.outlineCase) {
        // The hinge inside the outline (or an outline without the centre): the pointer as drawn, alone.
        const Ref<BezierPath> drawn = dimension.bezPathForDrawing();
        // With fewer than two elements pointer stays null, withDimensionText then gives null, and
        // the auto line form at the end is written instead.
        if (drawn && drawn->elementCount() >= 2)
            pointer = styled(pathElement(stem + "_Pointer", *drawn), style);
    } else {
        // crossing starts at the centre and is filled through the last argument. That point is
        // what is wanted here, so the return value is ignored.
        platform::Point crossing = found.center;
        dimension.tipPointForGraphicCenter(found.center, found.hinge, found.path.get(), &crossing);
        pointer = styled(pathElement(stem + "_Pointer", *dimension.outlineLeaderPath(found)), style);
        if (diameter) {
            const platform::Point opposite =
                diameter->oppositePointForGraphicCenter(found.center, found.hinge, found.path.get());
            after.push_back(lineElement(stem + "_DiameterLine", crossing, opposite, plain));
            // The line is drawn with a head at each end whatever ends the pointer's arrow has; as
            // outlines, since the line element carries no markers.
            if (const Ref<const VLDArrow> heads = dimension.arrow()) {
                const Ref<VLDMutableArrow> both = VLDMutableArrow::withArrow(*heads);
                both->setArrowAtFrontEnd(true);
                both->setArrowAtBackEnd(true);
                // The path runs between the same two points as the line element, so the heads sit
                // exactly on its ends.
                const Ref<BezierPath> across = BezierPath::path();
                across->moveTo(crossing);
                across->lineTo(opposite);
                if (Ref<VLDXMLElement> arrows =
                        arrowsElement(dimension, *across, stem + "_DiameterLine_arrows", context,
                                      VLDArrow::withArrow(*both)))
                    after.push_back(arrows);
            }
        } else {
            // Both distances are measured from the centre: a crossing 30 away with the stand-off
            // at 12 gives a line, equal distances give none.
            const platform::Point faint = dimension.faintLineStandoffPoint();
            // Only where the pointer stops farther out than the stand-off is there a line to draw.
            if (distanceBetweenPoints(crossing, found.center) > distanceBetweenPoints(faint, found.center)) {
                // Without a style or a line colour there is nothing to fade, and the line keeps
                // the plain style.
                std::optional<std::string> faintStyle = plain;
                const Ref<const VLDGraphicStyle> own = dimension.graphicStyle();
                if (own && own->lineColor()) {
                    const Ref<VLDMutableGraphicStyle> faded = VLDMutableGraphicStyle::withGraphicStyle(*own);
                    faded->setLineColor(own->lineColor()->colorWithAlphaComponent(0.25));
                    // The faded style goes into a copy, since paint itself is still needed for the
                    // text and the fallback below.
                    SVGGraphicPaint fadedPaint = paint;
                    fadedPaint.style = VLDGraphicStyle::withGraphicStyle(*faded);
                    faintStyle = headlessStyle(dimension, fadedPaint, context);
                }
                after.push_back(lineElement(stem + "_InsideLine", crossing, faint, faintStyle));
            }
        }
    }
    // A centre dimension puts its box under the pointer; a diameter dimension puts it between
    // pointer and text.
    Ref<VLDXMLElement> result =
        withDimensionText(dimension, dimension.dimension(), pointer, stem, !diameter, paint, context);
    // The parts collected in after are dropped here: without text neither the centre mark nor the
    // diameter line is written.
    if (!result)
        return svgRepresentationAutoline(dimension, dimension.dimension(), paint, context);
    // Appended in the order collected, after the text: the centre mark and then the inside line,
    // or the diameter line and then its heads.
    for (Ref<VLDXMLElement>& each : after)
        result->children().push_back(std::move(each));
    return result;
}

Ref<VLDXMLElement> svgRepresentationFullDimension(const VLDFullDimension& dimension,
                                                  const SVGGraphicPaint& paint,
                                                  const SVGWriteContext& context) {
    // Fewer than two elements leave no length to measure, so the caller gets null and no empty
    // group.
    if (dimension.bezPath()->elementCount() < 2)
        return nullptr;
    // The lines carry the line style themselves: the arrowheads and the text paint otherwise and would
    // inherit it from the group.
    Ref<VLDXMLElement> group = svgRepresentationRootCall(dimension, paint, paint.tag, false, context);
    // The element made for the graphic is turned into the group by renaming, so it needs no second
    // wrapper.
    group->setName("g");
    group->setUseNewlines(true);
    // The heads are written as outlines of their own: no line carries them as markers too (the witness
    // lines have none at all).
    SVGGraphicPaint headless = paint;
    headless.withoutArrows = true;
    // Copied after withoutArrows is set, so it carries both flags. For a dashed dimension the
    // witness lines come out solid while the dimension line keeps its dashes.
    SVGGraphicPaint solid = headless;
    solid.withoutDashes = true;
    const std::optional<std::string> witnessStyle = svgStyle(dimension, solid, context);
    const std::optional<std::string> lineStyle = svgStyle(dimension, headless, context);
    std::vector<Ref<VLDXMLElement>>& children = group->children();
    children.push_back(styled(pathElement(paint.tag + "_dimension_a", *dimension.aRefPath()), witnessStyle));
    children.push_back(styled(pathElement(paint.tag + "_dimension_b", *dimension.bRefPath()), witnessStyle));
    const VLDDimension* text = dimension.dimension();
    // Added before the dimension line, so the line and the text are drawn over the box.
    if (text && text->annotationInUse())
        if (Ref<VLDXMLElement> box = boxElement(*text, paint.tag, context))
            children.push_back(box);
    const Ref<BezierPath> line = dimension.dimensionPathForDrawing();
    const Ref<VLDXMLElement> drawn = styled(pathElement(paint.tag + "_dimension", *line), lineStyle);
    // drawn is already a child of the group when it is handed to the text writer below, so the
    // same element can turn up again in that writer's result.
    children.push_back(drawn);
    if (Ref<VLDXMLElement> arrows = arrowsElement(dimension, *line, paint.tag + "_dimension_arrows", context))
        children.push_back(arrows);
    // The text as any text along a path is written; what that writer wraps around the line goes into this
    // group instead, since its wrapper would take the line's id.
    if (writesText(text, paint)) {
        text->annotationBoundsForPath(dimension);
        const Ref<VLDXMLElement> wrapped = svgRepresentationForPath(*text, paint.tag, drawn, context);
        // When the writer hands drawn itself back there is nothing to take over. Otherwise its
        // children are moved across except drawn: from a wrapper with line and text only the text
        // is added, and the line is not written twice.
        if (wrapped && wrapped != drawn)
            for (const Ref<VLDXMLElement>& each : wrapped->children())
                if (each != drawn)
                    children.push_back(each);
    }
    return group;
}
