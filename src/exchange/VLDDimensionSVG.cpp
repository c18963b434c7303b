/*
 * Turns measuring graphics into SVG groups of named elements, giving null for a graphic whose path
 * has fewer than two elements. measuringGroup builds the common part for auto lines, angles and
 * centre or diameter dimensions, and their functions then append their own lines to the group's
 * children; the full dimension puts its group together itself from the same helpers. A helper with
 * nothing to draw returns null and its caller pushes nothing. The order of pushing matters,
 * because SVG paints later siblings over earlier ones. Element ids are the paint's tag plus a
 * suffix, so a change to a suffix changes the ids in the written file.
 */
#include "exchange/VLDDimensionSVG.h"

#include "annotations/VLDAngleDimension.h"
#include "annotations/VLDDimension.h"
#include "annotations/VLDFullDimension.h"
#include "annotations/VLDReportDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/VLDGraphicSVG.h"
#include "exchange/VLDSVGStyles.h"
#include "exchange/VLDXMLElement.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDSVGPathData.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"

#include <utility>
#include <vector>

using platform::BezierPath;
using platform::Rect;
using platform::Ref;

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Declared ahead because textElement and measuringGroup call it before its body, which stands in
// the second unnamed namespace below; within one source file both blocks are the same namespace.
Ref<VLDXMLElement> textElementWithId(const VLDDimension& text, const std::string& id);

// Splits the pairs into two parallel lists in which a name and its value share an index. The given
// order is kept and duplicate names are not looked for.
Ref<VLDXMLElement> element(const char* name, const Attributes& attributes) {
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

// Path data takes its precision from numberStringPrecision(), while single coordinates in the
// other elements go through svgNumber.
Ref<VLDXMLElement> pathElement(const std::string& id, const BezierPath& path) {
    return element("path", {{"id", id}, {"d", svgPathWithPrecision(path, numberStringPrecision())}});
}

// Changes the element it is given and returns that same one, not a copy. It does not look for a
// style already there, so call it once per element: XML allows an attribute name only once in a
// tag. Without a style the element stays as it was and inherits from its group.
Ref<VLDXMLElement> styled(const Ref<VLDXMLElement>& element, const std::optional<std::string>& style) {
    if (!style)
        return element;
    std::vector<std::string> names = element->attributeNames();
    std::vector<std::string> values = element->attributeValues();
    // One entry goes on each list, which keeps names and values at the same length and index.
    names.push_back("style");
    values.push_back(*style);
    element->setAttributeNames(std::move(names));
    element->setAttributeValues(std::move(values));
    return element;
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
    // The null test on the box style has to come before the drawsFill and drawsLine calls, and the
    // style is dereferenced again further down.
    const Ref<const VLDGraphicStyle>& box = text.dimensionBoxStyle();
    if (text.annotationFormat() != VLDAnnotation::kFormatDimension || !box ||
        (!box->drawsFill() && !box->drawsLine()))
        return nullptr;
    // Negative insets enlarge the rectangle by the void on each side: with a void of 3, a 40 by 10
    // text rectangle at (100, 50) gives a 46 by 16 box at (97, 47).
    const double grow = text.dimensionVoid();
    const Rect rect = platform::insetRect(text.exactEnclosingRect(), -grow, -grow);
    Attributes attributes{{"id", tag + "_dimension_box"}};
    SVGStyleSources sources;
    sources.graphicTag = tag + "_dimension_box";
    if (const std::optional<std::string> style = svgStyleStringForGraphicStyle(*box, context, sources))
        attributes.emplace_back("style", *style);
    for (auto& each : rectAttributes(rect))
        attributes.push_back(std::move(each));
    return element("rect", attributes);
}

// The arrowheads as the outlines they are drawn as, in their own style.
Ref<VLDXMLElement> arrowsElement(const VLDBezier& dimension, const BezierPath& line, const std::string& tag,
                                 const SVGWriteContext& context, Ref<const VLDArrow> heads = nullptr) {
    // Heads passed in take the place of the graphic's own; the diameter line uses this to get a
    // head at both ends.
    if (!heads)
        heads = dimension.arrow();
    const Ref<const VLDGraphicStyle> style = dimension.graphicStyle();
    if (!heads || !heads->arrowWillDraw() || !style)
        return nullptr;
    // The heads are worked out for the path handed in, which need not be the graphic's own path.
    const std::optional<VLDArrow::GraphicParts> parts = heads->arrowGraphicPartsForPath(line, *style);
    if (!parts || parts->outlines.empty())
        return nullptr;
    // All outlines go into one path, so the heads make a single element with one id and one style.
    const Ref<BezierPath> joined = BezierPath::path();
    for (const Ref<BezierPath>& outline : parts->outlines)
        joined->appendPath(*outline);
    const Ref<VLDXMLElement> arrows = pathElement(tag, *joined);
    // When the parts bring no style the element gets no style attribute, and what it inherits from
    // the group applies.
    return parts->style ? styled(arrows, svgStyleStringForGraphicStyle(*parts->style, context)) : arrows;
}

// The measured text centred in its rectangle, in the font and colour it is drawn in.
Ref<VLDXMLElement> textElement(const VLDDimension& text, const std::string& tag) {
    return textElementWithId(text, tag + "_dimension_text");
}

Ref<VLDXMLElement> lineElement(const std::string& id, platform::Point a, platform::Point b,
                               const std::optional<std::string>& style) {
    Attributes attributes{{"id", id}};
    if (style)
        attributes.emplace_back("style", *style);
    attributes.insert(
        attributes.end(),
        {{"x1", svgNumber(a.x)}, {"y1", svgNumber(a.y)}, {"x2", svgNumber(b.x)}, {"y2", svgNumber(b.y)}});
    return element("line", attributes);
}

// The group every measuring graphic writes: its drawn path under stem, the text box, the arrowheads and
// the measured text; callers add their own lines.
Ref<VLDXMLElement> measuringGroup(const VLDBezier& graphic, const VLDDimension* text, const BezierPath& drawn,
                                  const std::string& stem, const SVGGraphicPaint& paint,
                                  const SVGWriteContext& context, const std::string& pathId) {
    // The path id is separate from the stem because centre and diameter dimensions call their path
    // "_Pointer" where the others use "_path".
    Ref<VLDXMLElement> group = svgRepresentationRootCall(graphic, paint, stem, false, context);
    group->setName("g");
    group->setUseNewlines(true);
    // A reference to the group's own list, so each push lands in the group. The box goes in before
    // the path and the text last, which keeps a filled box from covering either.
    std::vector<Ref<VLDXMLElement>>& children = group->children();
    // The text pointer may be null, for a graphic without a measured text. The box and the text
    // are pushed under the same test, so a text not in use leaves neither behind.
    if (text && text->annotationInUse())
        if (Ref<VLDXMLElement> box = boxElement(*text, stem, context))
            children.push_back(box);
    children.push_back(styled(pathElement(pathId, drawn), svgStyle(graphic, paint, context)));
    if (Ref<VLDXMLElement> arrows = arrowsElement(graphic, drawn, stem + "_dimension_arrows", context))
        children.push_back(arrows);
    if (text && text->annotationInUse())
        if (Ref<VLDXMLElement> written = textElementWithId(*text, stem + "_dimension_text"))
            children.push_back(written);
    return group;
}

// The lines' own style: solid and without arrowheads.
std::optional<std::string> plainLineStyle(const VLDBezier& graphic, const SVGGraphicPaint& paint,
                                          const SVGWriteContext& context) {
    // Works on a copy, so the caller's paint keeps its dashes and arrowheads for the main path.
    SVGGraphicPaint plain = paint;
    plain.withoutDashes = true;
    plain.withoutArrows = true;
    return svgStyle(graphic, plain, context);
}

} // namespace

Ref<VLDXMLElement> svgRepresentationAutoline(const VLDBezier& graphic, const VLDDimension* text,
                                             const SVGGraphicPaint& paint, const SVGWriteContext& context) {
    const Ref<BezierPath> drawn = graphic.bezPathForDrawing();
    // A visible line takes two path elements, a start and one segment; a lone move would draw
    // nothing.
    if (!drawn || drawn->elementCount() < 2)
        return nullptr;
    return measuringGroup(graphic, text, *drawn, paint.tag, paint, context, paint.tag + "_path");
}

Ref<VLDXMLElement> svgRepresentationAngleDim(const VLDAngleDimension& dimension, const SVGGraphicPaint& paint,
                                             const SVGWriteContext& context) {
    if (dimension.bezPath()->elementCount() < 2)
        return nullptr;
    const Ref<BezierPath> arc = dimension.arcPath()->copy();
    Ref<VLDXMLElement> group =
        measuringGroup(dimension, dimension.dimension(), *dimension.bezPathForDrawing(), paint.tag, paint,
                       context, paint.tag + "_path");
    // One style serves both the arm and the reference line.
    const std::optional<std::string> plain = plainLineStyle(dimension, paint, context);
    // The arm is left out when both ends are attached to the same segment.
    if (!dimension.bothEndsAttachedToSameSegment())
        group->children().push_back(lineElement(paint.tag + "_AngleIndicator",
                                                dimension.centerAngleDimension(),
                                                dimension.tipAngleDimension(), plain));
    // The reference line is left out only when the start is attached to a graphic that is not
    // curved and, besides, either sits on a vertex or the end is attached too. For example, a
    // start attached to a straight graphic away from a vertex with a free end draws the line;
    // attaching the end removes it.
    if (!dimension.startAttachGraphic() ||
        (!dimension.startAttachedToVertex() && !dimension.endAttachGraphic()) ||
        dimension.startGraphicIsCurved())
        group->children().push_back(lineElement(paint.tag + "_AngleReferenceLine",
                                                dimension.angleReferenceStartPoint(),
                                                dimension.angleReferenceEndPoint(), plain));
    return group;
}

Ref<VLDXMLElement> svgRepresentationCenterDim(const VLDCenterDimension& dimension,
                                              const SVGGraphicPaint& paint, const SVGWriteContext& context) {
    if (dimension.bezPath()->elementCount() < 2)
        return nullptr;
    const VLDCenterDimension::Outline found = dimension.outline();
    // With no graphic found there is no centre to mark, so the whole dimension is written as a
    // measuring line, whose ids start from the bare tag without a group suffix.
    if (!found.graphic)
        return svgRepresentationAutoline(dimension, dimension.dimension(), paint, context);
    // Null for a plain centre dimension. The result picks the id stem here and the branch further
    // down.
    const auto* diameter = dynamic_cast<const VLDDiameterDimension*>(&dimension);
    const std::string stem = paint.tag + (diameter ? "_DiameterDimGroup" : "_CenterDimGroup");
    // In the outline case the pointer is a leader computed from the outline found; otherwise it is
    // the path as drawn.
    const Ref<BezierPath> pointer =
        found.outlineCase ? dimension.outlineLeaderPath(found) : dimension.bezPathForDrawing();
    Ref<VLDXMLElement> group =
        measuringGroup(dimension, dimension.dimension(), *pointer, stem, paint, context, stem + "_Pointer");
    const std::optional<std::string> plain = plainLineStyle(dimension, paint, context);
    std::vector<Ref<VLDXMLElement>>& children = group->children();
    // Starts at the centre and is replaced only in the outline case, through the last argument of
    // the call below; that call's return value is not needed.
    platform::Point crossing = found.center;
    if (found.outlineCase)
        dimension.tipPointForGraphicCenter(found.center, found.hinge, found.path.get(), &crossing);
    if (diameter) {
        // Outside the outline case a diameter is complete with pointer, box and text, as there is
        // no crossing to draw a line from.
        if (!found.outlineCase)
            return group;
        const platform::Point opposite =
            diameter->oppositePointForGraphicCenter(found.center, found.hinge, found.path.get());
        children.push_back(lineElement(stem + "_DiameterLine", crossing, opposite, plain));
        const Ref<const VLDArrow> heads = dimension.arrow();
        if (heads) {
            // The arrow held by the graphic is const, so both ends are switched on in a mutable
            // one made from it, whichever ends the graphic itself shows.
            const Ref<VLDMutableArrow> both = VLDMutableArrow::withArrow(*heads);
            both->setArrowAtFrontEnd(true);
            both->setArrowAtBackEnd(true);
            // A path of just the two end points, because the heads belong on the diameter line and
            // not on the pointer.
            const Ref<BezierPath> across = BezierPath::path();
            across->moveTo(crossing);
            across->lineTo(opposite);
            if (Ref<VLDXMLElement> arrows = arrowsElement(dimension, *across, stem + "_DiameterLine_arrows",
                                                          context, VLDArrow::withArrow(*both)))
                children.push_back(arrows);
        }
        // Returning here keeps the centre mark and the faint line to plain centre dimensions.
        return group;
    }
    // The mark is drawn whether or not the outline case holds.
    children.push_back(
        styled(pathElement(stem + "_CenterMark", *dimension.centerMarkAtPoint(found.center)), plain));
    // The faint line runs inwards from the crossing to the standoff point, so it needs the
    // crossing to lie farther out. With the crossing 50 from the centre and the standoff 8, the
    // line covers 50 to 8; with the crossing at 5, or exactly at 8, none is written.
    const platform::Point faint = dimension.faintLineStandoffPoint();
    if (found.outlineCase &&
        distanceBetweenPoints(crossing, found.center) > distanceBetweenPoints(faint, found.center)) {
        const Ref<const VLDGraphicStyle> style = dimension.graphicStyle();
        // Stays the plain style when there is no graphic style or no line colour to fade.
        std::optional<std::string> faintStyle = plain;
        if (style && style->lineColor()) {
            const Ref<VLDMutableGraphicStyle> faded = VLDMutableGraphicStyle::withGraphicStyle(*style);
            faded->setLineColor(style->lineColor()->colorWithAlphaComponent(0.25));
            // The faded style travels in a copy of the paint, with the same two flags
            // plainLineStyle sets, so the faint line is solid and without heads too.
            SVGGraphicPaint fadedPaint = paint;
            fadedPaint.style = VLDGraphicStyle::withGraphicStyle(*faded);
            fadedPaint.withoutDashes = true;
            fadedPaint.withoutArrows = true;
            faintStyle = svgStyle(dimension, fadedPaint, context);
        }
        children.push_back(lineElement(stem + "_InsideLine", crossing, faint, faintStyle));
    }
    return group;
}

namespace {

// The font and colour of the first character stand for the whole text, so a text of mixed
// attributes is written in one look.
Ref<VLDXMLElement> textElementWithId(const VLDDimension& text, const std::string& id) {
    const Ref<const platform::AttributedString> contents = text.annotateText();
    const Rect rect = text.exactEnclosingRect();
    // The length test must precede the reads at index 0, since an empty text has no such index.
    if (!contents || contents->length() == 0 || rect.size.width <= 0)
        return nullptr;
    // x and y name the middle of the text because of the middle anchor and central baseline below:
    // a 40 by 12 rectangle at (10, 20) gives (30, 26).
    const platform::Point centre{rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2};
    // Written out so that the letters do not inherit an outline from the group.
    std::string style = "stroke:none";
    const platform::AttributeValue* font = contents->attributeAtIndex(platform::kFontAttributeName, 0);
    const Ref<const platform::Font> face = font ? font->font() : nullptr;
    // Covers both a text without a font attribute and an attribute that holds no font.
    const Ref<const platform::Font> used = face ? face : platform::Font::defaultFont();
    style += ";font-family:'" + used->familyName() + "';font-size:" + svgNumber(used->pointSize());
    const platform::AttributeValue* colour =
        contents->attributeAtIndex(platform::kForegroundColorAttributeName, 0);
    const Ref<const platform::Color> ink = colour ? colour->color() : nullptr;
    style += ";" + svgFillStyleNoStrokeForColor(ink ? *ink : *platform::Color::black());
    Attributes attributes{{"id", id},
                          {"x", svgNumber(centre.x)},
                          {"y", svgNumber(centre.y)},
                          {"text-anchor", "middle"},
                          {"dominant-baseline", "central"},
                          {"style", style}};
    // The angle changes sign because a positive SVG rotation turns clockwise on screen. An angle
    // of 30 about the centre (30, 26) becomes "rotate(-30 30 26)", and an angle of 0 writes no
    // transform.
    if (text.annotateAngle() != 0)
        attributes.emplace_back("transform", "rotate(" + svgNumber(-text.annotateAngle()) + " " +
                                                 svgNumber(centre.x) + " " + svgNumber(centre.y) + ")");
    auto written = platform::make<VLDXMLTextElement>("text");
    // A carrier only: element() makes a plain element, so its attribute lists are copied to the
    // text element and it is dropped. Its newline setting is not carried over.
    const Ref<VLDXMLElement> shaped = element("text", attributes);
    written->setAttributeNames(shaped->attributeNames());
    written->setAttributeValues(shaped->attributeValues());
    written->setText(contents->utf8String());
    return written;
}

} // namespace

Ref<VLDXMLElement> svgRepresentationFullDimension(const VLDFullDimension& dimension,
                                                  const SVGGraphicPaint& paint,
                                                  const SVGWriteContext& context) {
    if (dimension.bezPath()->elementCount() < 2)
        return nullptr;
    // The lines carry the line style themselves: the arrowheads and the text paint otherwise and would
    // inherit it from the group.
    Ref<VLDXMLElement> group = svgRepresentationRootCall(dimension, paint, paint.tag, false, context);
    group->setName("g");
    group->setUseNewlines(true);
    // Only the dashes are dropped for the witness lines; the arrowhead flag stays as the paint has
    // it, unlike in plainLineStyle.
    SVGGraphicPaint solid = paint;
    solid.withoutDashes = true;
    const std::optional<std::string> witnessStyle = svgStyle(dimension, solid, context);
    const std::optional<std::string> lineStyle = svgStyle(dimension, paint, context);
    std::vector<Ref<VLDXMLElement>>& children = group->children();
    // The witness lines go in first, so the text box and the dimension line paint over them.
    children.push_back(styled(pathElement(paint.tag + "_dimension_a", *dimension.aRefPath()), witnessStyle));
    children.push_back(styled(pathElement(paint.tag + "_dimension_b", *dimension.bRefPath()), witnessStyle));
    const VLDDimension* text = dimension.dimension();
    if (text && text->annotationInUse())
        if (Ref<VLDXMLElement> box = boxElement(*text, paint.tag, context))
            children.push_back(box);
    // The same path serves the dimension line and its heads, which keeps the two aligned.
    const Ref<BezierPath> line = dimension.dimensionPathForDrawing();
    children.push_back(styled(pathElement(paint.tag + "_dimension", *line), lineStyle));
    if (Ref<VLDXMLElement> arrows = arrowsElement(dimension, *line, paint.tag + "_dimension_arrows", context))
        children.push_back(arrows);
    if (text && text->annotationInUse())
        if (Ref<VLDXMLElement> written = textElement(*text, paint.tag))
            children.push_back(written);
    return group;
}
