#include "exchange/svg/writer/VLDArrowSVG.h"

#include "attributes/VLDAlongArrowShape.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDSVGPathData.h"

#include "platform/BezierPath.h"

#include <fmt/format.h>

using platform::BezierPath;
using platform::PathElement;
using platform::Ref;

namespace {

// The length of the reference segment a marker's head is built on.
constexpr double kReferenceSegmentLength = 100;

// The width the heads are stroked at, as the screen strokes them.
double arrowLineWidth(const VLDArrow& arrow, const VLDGraphicStyle& hostStyle) {
    return arrow.useCurveFillAndStrokeColor() ? hostStyle.lineWidth() * arrow.arrowLineWidthFraction()
                                              : arrow.arrowGraphicStyle()->lineWidth();
}

Ref<const VLDGraphicStyle> arrowheadStyle(const VLDArrow& arrow, const VLDGraphicStyle& hostStyle) {
    Ref<VLDMutableGraphicStyle> style;
    if (arrow.useCurveFillAndStrokeColor()) {
        style = VLDMutableGraphicStyle::withGraphicStyle(hostStyle);
        style->setFillColor(hostStyle.lineColor());
        style->setLineWidth(arrowLineWidth(arrow, hostStyle));
        // Heads in the path's colours are stroked whether the path is or not.
        style->setDrawsLine(true);
        style->setDrawsFill(arrow.arrowHasFill());
    } else {
        style = VLDMutableGraphicStyle::withGraphicStyle(*arrow.arrowGraphicStyle());
        // Line figures are never filled, whatever the style says.
        style->setDrawsFill(style->drawsFill() && arrow.arrowHasFill());
    }
    style->setMiterLimit(arrow.arrowGraphicStyle()->miterLimit());
    return VLDGraphicStyle::withGraphicStyle(*style);
}

Ref<VLDXMLElement> element(const char* name, std::vector<std::string> names,
                           std::vector<std::string> values) {
    auto made = platform::make<VLDXMLElement>(name);
    made->setAttributeNames(std::move(names));
    made->setAttributeValues(std::move(values));
    made->setUseNewlines(true);
    return made;
}

// One head as a path element: id, style (when there is one), d.
void appendHead(const Ref<BezierPath>& outline, std::vector<Ref<VLDXMLElement>>& children,
                const std::optional<std::string>& style, const std::string& id) {
    if (!outline || outline->isEmpty())
        return;
    std::vector<std::string> names{"id"}, values{id};
    if (style) {
        names.push_back("style");
        values.push_back(*style);
    }
    names.push_back("d");
    values.push_back(svgPathWithPrecision(*outline, numberStringPrecision()));
    children.push_back(element("path", std::move(names), std::move(values)));
}

// The marker of one end: the head built on a reference segment that ends (start: begins) at the origin
// along the x axis, so that "orient" turns it with the path.
std::optional<std::string> markerReference(const VLDArrow& arrow, VLDXMLElement& defs, const std::string& tag,
                                           bool start, const std::optional<std::string>& style, double width,
                                           double setBack) {
    const std::string id = tag + (start ? "_start_arrow" : "_end_arrow");
    Ref<BezierPath> segment = BezierPath::path();
    segment->setLineWidth(width);
    if (start) {
        segment->moveTo({0, 0});
        segment->lineTo({kReferenceSegmentLength, 0});
    } else {
        segment->moveTo({-kReferenceSegmentLength, 0});
        segment->lineTo({0, 0});
    }
    const Ref<BezierPath> head = start ? arrow.arrowOnPath(*segment, 0, 1, kArrowPositionStart)
                                       : arrow.arrowOnPath(*segment, 1, 0, kArrowPositionEnd);
    // The path's end stands at refX: the tip lies setBack on along the path, before a start, beyond an end.
    const std::string refX = setBack > 0 ? svgNumber(start ? setBack : -setBack) : "0.0";
    Ref<VLDXMLElement> marker = element("marker", {"orient", "refX", "refY", "id", "style", "markerUnits"},
                                        {"auto", refX, "0.0", id, "overflow:visible", "userSpaceOnUse"});
    marker->setRequiredID(true);
    appendHead(head, marker->children(), style, id + "_path");
    const std::optional<std::string> reference = defs.hRefCheckForDuplicateAddChild(marker);
    if (!reference)
        return std::nullopt;
    return fmt::format("{}:url({})", start ? "marker-start" : "marker-end", *reference);
}

bool isClose(const BezierPath& path, int index) {
    return index >= 0 && index < path.elementCount() && path.elementAt(index) == PathElement::closePath;
}

// The heads at the inner vertices: the front family points back along the path, the back family
// forward; both skip the close of a subpath to the vertex after it.
void appendVertexHeads(const VLDArrow& arrow, std::vector<Ref<VLDXMLElement>>& children,
                       const std::optional<std::string>& style, const BezierPath& path,
                       const std::string& tag) {
    const int n = path.elementCount();
    if (n < 3)
        return;
    if (arrow.arrowAtFrontEnd())
        for (int i = 1; i < n - 1;) {
            const bool closes = isClose(path, i + 1);
            const int k = closes ? i + 1 : i;
            appendHead(arrow.arrowOnPath(path, i, closes ? i + 2 : i + 1, kArrowPositionVertex), children,
                       style, fmt::format("{}_startVertex_{}", tag, k));
            i = k + 1;
        }
    if (arrow.arrowAtBackEnd())
        for (int i = 0; i < n - 2;) {
            const bool closes = isClose(path, i + 1);
            const int k = closes ? i + 1 : i;
            appendHead(arrow.arrowOnPath(path, closes ? i + 2 : i + 1, i, kArrowPositionVertex), children,
                       style, fmt::format("{}_endVertex_{}", tag, k));
            i = k + 1;
        }
}

// The end heads of a closed path, where the screen draws them: the front at the first vertex, the back
// where the closing segment ends.
void appendClosedPathEndHeads(const VLDArrow& arrow, std::vector<Ref<VLDXMLElement>>& children,
                              const std::optional<std::string>& style, const BezierPath& path,
                              const std::string& tag) {
    const int n = path.elementCount();
    if (arrow.arrowAtFrontEnd() && n >= 2)
        appendHead(arrow.arrowOnPath(path, 0, 1, kArrowPositionStart), children, style, tag + "_startClosed");
    if (!arrow.arrowAtBackEnd() || n < 4)
        return;
    Ref<BezierPath> head;
    if (isClose(path, n - 1))
        head = arrow.arrowOnPath(path, n - 2, n - 3, kArrowPositionEnd);
    else if (isClose(path, n - 2))
        head = arrow.arrowOnPath(path, n - 1, n - 3, kArrowPositionEnd);
    appendHead(head, children, style, tag + "_endClosed");
}

// Restores the context's parent style when it goes.
class ParentStyleScope {
public:
    ParentStyleScope(const SVGWriteContext& context, const VLDGraphicStyle* style)
        : context(context), kept(context.svgParentStyle) {
        context.svgParentStyle = style;
    }
    ~ParentStyleScope() { context.svgParentStyle = kept; }
    ParentStyleScope(const ParentStyleScope&) = delete;
    ParentStyleScope& operator=(const ParentStyleScope&) = delete;

private:
    const SVGWriteContext& context;
    const VLDGraphicStyle* kept;
};

} // namespace

std::optional<std::string> svgArrowStyleText(const VLDArrow& arrow, const VLDGraphicStyle& hostStyle,
                                             const VLDShadow* shadow, std::string_view tag,
                                             const SVGWriteContext& context) {
    SVGStyleSources sources;
    sources.shadow = shadow;
    sources.graphicTag = std::string(tag);
    sources.withDefs = shadow != nullptr;
    return svgStyleStringForGraphicStyle(*arrowheadStyle(arrow, hostStyle), context, sources);
}

std::optional<std::string> svgArrowStyleLoadDefs(const VLDArrow& arrow, VLDXMLElement& defs,
                                                 std::string_view tag, const VLDGraphicStyle& hostStyle,
                                                 const SVGWriteContext& context, double startSetBack,
                                                 double endSetBack) {
    if (!arrow.arrowAtFrontEnd() && !arrow.arrowAtBackEnd())
        return std::nullopt;
    // A definition inherits nothing of the layer's style: the marker's style is written in full. The
    // path's own filter already covers its markers, so they carry none.
    const ParentStyleScope full(context, nullptr);
    const std::optional<std::string> style = svgArrowStyleText(arrow, hostStyle, nullptr, tag, context);
    const double width = arrowLineWidth(arrow, hostStyle);
    const std::string stem(tag);
    std::optional<std::string> start, end;
    if (arrow.arrowAtFrontEnd())
        start = markerReference(arrow, defs, stem, true, style, width, startSetBack);
    if (arrow.arrowAtBackEnd())
        end = markerReference(arrow, defs, stem, false, style, width, endSetBack);
    if (start && end)
        return *start + ";" + *end;
    return start ? start : end;
}

void svgAddAlongPaths(const VLDArrow& arrow, std::vector<Ref<VLDXMLElement>>& children,
                      const VLDGraphicStyle& hostStyle, const VLDShadow* shadow, const BezierPath& path,
                      std::string_view tag, bool closedPathMustDoEnds, const SVGWriteContext& context) {
    const std::optional<std::string> style = svgArrowStyleText(arrow, hostStyle, shadow, tag, context);
    // The heads are measured with the width they are stroked at, as on screen.
    const Ref<BezierPath> measured = path.copy();
    measured->setLineWidth(arrowLineWidth(arrow, hostStyle));
    const std::string stem(tag);
    const bool anyEnd = arrow.arrowAtFrontEnd() || arrow.arrowAtBackEnd();
    if (anyEnd && arrow.arrowForEachSegment())
        appendVertexHeads(arrow, children, style, *measured, stem);
    if (closedPathMustDoEnds)
        appendClosedPathEndHeads(arrow, children, style, *measured, stem);
    const VLDAlongArrowShape* along = arrow.alongArrowShape().get();
    if (along && along->onArrowShape() && along->repeatAlongArrowShape() > 0)
        appendHead(along->drawShapesAlongPath(*measured, arrow.arrowSize()), children, style,
                   stem + "_customVertex");
}
