#include "exchange/VLDDimensionSVG.h"

#include "annotations/VLDDimension.h"
#include "annotations/VLDFullDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/VLDGraphicSVG.h"
#include "exchange/VLDSVGStyles.h"
#include "exchange/VLDXMLElement.h"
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

Ref<VLDXMLElement> pathElement(const std::string& id, const BezierPath& path) {
    return element("path", {{"id", id}, {"d", svgPathWithPrecision(path, numberStringPrecision())}});
}

Ref<VLDXMLElement> styled(const Ref<VLDXMLElement>& element, const std::optional<std::string>& style) {
    if (!style)
        return element;
    std::vector<std::string> names = element->attributeNames();
    std::vector<std::string> values = element->attributeValues();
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
Ref<VLDXMLElement> boxElement(const VLDDimension& text, const std::string& tag, const SVGWriteContext& context) {
    const Ref<const VLDGraphicStyle>& box = text.dimensionBoxStyle();
    if (text.annotationFormat() != VLDAnnotation::kFormatDimension || !box || (!box->drawsFill() && !box->drawsLine()))
        return nullptr;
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
Ref<VLDXMLElement> arrowsElement(const VLDFullDimension& dimension, const BezierPath& line,
                                 const std::string& tag, const SVGWriteContext& context) {
    const Ref<const VLDArrow> heads = dimension.arrow();
    const Ref<const VLDGraphicStyle> style = dimension.graphicStyle();
    if (!heads || !heads->arrowWillDraw() || !style)
        return nullptr;
    const std::optional<VLDArrow::GraphicParts> parts = heads->arrowGraphicPartsForPath(line, *style);
    if (!parts || parts->outlines.empty())
        return nullptr;
    const Ref<BezierPath> joined = BezierPath::path();
    for (const Ref<BezierPath>& outline : parts->outlines)
        joined->appendPath(*outline);
    const Ref<VLDXMLElement> arrows = pathElement(tag + "_dimension_arrows", *joined);
    return parts->style ? styled(arrows, svgStyleStringForGraphicStyle(*parts->style, context)) : arrows;
}

// The measured text centred in its rectangle, in the font and colour it is drawn in.
Ref<VLDXMLElement> textElement(const VLDDimension& text, const std::string& tag) {
    const Ref<const platform::AttributedString> contents = text.annotateText();
    const Rect rect = text.exactEnclosingRect();
    if (!contents || contents->length() == 0 || rect.size.width <= 0)
        return nullptr;
    const platform::Point centre{rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2};
    std::string style = "stroke:none";
    const platform::AttributeValue* font = contents->attributeAtIndex(platform::kFontAttributeName, 0);
    const Ref<const platform::Font> face = font ? font->font() : nullptr;
    const Ref<const platform::Font> used = face ? face : platform::Font::defaultFont();
    style += ";font-family:'" + used->familyName() + "';font-size:" + svgNumber(used->pointSize());
    const platform::AttributeValue* colour = contents->attributeAtIndex(platform::kForegroundColorAttributeName, 0);
    const Ref<const platform::Color> ink = colour ? colour->color() : nullptr;
    style += ";" + svgFillStyleNoStrokeForColor(ink ? *ink : *platform::Color::black());
    Attributes attributes{{"id", tag + "_dimension_text"},
                          {"x", svgNumber(centre.x)},
                          {"y", svgNumber(centre.y)},
                          {"text-anchor", "middle"},
                          {"dominant-baseline", "central"},
                          {"style", style}};
    if (text.annotateAngle() != 0)
        attributes.emplace_back("transform", "rotate(" + svgNumber(-text.annotateAngle()) + " " +
                                                 svgNumber(centre.x) + " " + svgNumber(centre.y) + ")");
    auto written = platform::make<VLDXMLTextElement>("text");
    const Ref<VLDXMLElement> shaped = element("text", attributes);
    written->setAttributeNames(shaped->attributeNames());
    written->setAttributeValues(shaped->attributeValues());
    written->setText(contents->utf8String());
    return written;
}

} // namespace

Ref<VLDXMLElement> svgRepresentationFullDimension(const VLDFullDimension& dimension, const SVGGraphicPaint& paint,
                                                  const SVGWriteContext& context) {
    if (dimension.bezPath()->elementCount() < 2)
        return nullptr;
    // The lines carry the line style themselves: the arrowheads and the text paint otherwise and would
    // inherit it from the group.
    Ref<VLDXMLElement> group = svgRepresentationRootCall(dimension, paint, paint.tag, false, context);
    group->setName("g");
    group->setUseNewlines(true);
    SVGGraphicPaint solid = paint;
    solid.withoutDashes = true;
    const std::optional<std::string> witnessStyle = svgStyle(dimension, solid, context);
    const std::optional<std::string> lineStyle = svgStyle(dimension, paint, context);
    std::vector<Ref<VLDXMLElement>>& children = group->children();
    children.push_back(styled(pathElement(paint.tag + "_dimension_a", *dimension.aRefPath()), witnessStyle));
    children.push_back(styled(pathElement(paint.tag + "_dimension_b", *dimension.bRefPath()), witnessStyle));
    const VLDDimension* text = dimension.dimension();
    if (text && text->annotationInUse())
        if (Ref<VLDXMLElement> box = boxElement(*text, paint.tag, context))
            children.push_back(box);
    const Ref<BezierPath> line = dimension.dimensionPathForDrawing();
    children.push_back(styled(pathElement(paint.tag + "_dimension", *line), lineStyle));
    if (Ref<VLDXMLElement> arrows = arrowsElement(dimension, *line, paint.tag, context))
        children.push_back(arrows);
    if (text && text->annotationInUse())
        if (Ref<VLDXMLElement> written = textElement(*text, paint.tag))
            children.push_back(written);
    return group;
}
