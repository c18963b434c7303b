#include "exchange/svg/writer/VLDGraphicSVG.h"

#include "annotations/VLDAngleDimension.h"
#include "annotations/VLDAnnotation.h"
#include "annotations/VLDDimension.h"
#include "annotations/VLDFullDimension.h"
#include "annotations/VLDReportDimension.h"
#include "attributes/VLDAlongArrowShape.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "effects/VLDCrossOver.h"
#include "exchange/svg/VLDSVGImageData.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDArrowSVG.h"
#include "exchange/svg/writer/VLDDimensionSVG.h"
#include "exchange/svg/writer/VLDGradientSVG.h"
#include "exchange/svg/writer/VLDGroupSVG.h"
#include "exchange/svg/writer/VLDHatchSVG.h"
#include "exchange/svg/writer/VLDSVGLinkedImages.h"
#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "exchange/svg/writer/VLDTextSVG.h"
#include "exchange/svg/writer/VLDWallSVG.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDPathMeasuring.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDSVGPathData.h"
#include "images/VLDImage.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicGradient.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDBezierCrossOver.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDRotatedOval.h"
#include "shapes/VLDWallLine.h"
#include "shapes/chart/VLDGridRect.h"
#include "shapes/chart/VLDHexGrid.h"
#include "text/VLDCloudTextBubble.h"
#include "text/VLDLabelText.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextBubble.h"
#include "text/VLDTextLinkPath.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <algorithm>
#include <cmath>
#include <utility>

using platform::Ref;

namespace {

Ref<const VLDGraphicStyle> graphicSVGStyleOf(const VLDGraphic& graphic, const SVGGraphicPaint& paint) {
    if (paint.style)
        return paint.style;
    const Ref<const VLDGraphicStyle> own = graphic.graphicStyle();
    return own ? own : VLDGraphicStyle::sharedDefaultDefault();
}

bool graphicSVGGradientOn(const VLDGraphic& graphic, const SVGGraphicPaint& paint) {
    return !paint.withoutGradient && graphic.gradientFillIsOn() && graphic.gradientFill();
}

bool graphicSVGPatternOn(const VLDGraphic& graphic, const SVGGraphicPaint& paint) {
    return !paint.withoutPattern && graphic.patternIsOn() && graphic.graphicPattern();
}

Ref<const VLDShadow> shadowOf(const VLDGraphic& graphic, const SVGGraphicPaint& paint) {
    return !paint.withoutShadow && graphic.shadowIsOn() ? graphic.graphicShadow() : nullptr;
}

// A text area that writes its text (the bubbles write their outlines).
bool graphicSVGWritesText(const VLDGraphic& graphic) {
    return dynamic_cast<const VLDTextArea*>(&graphic) && !dynamic_cast<const VLDTextBubble*>(&graphic);
}

Ref<VLDMutableGraphicStyle> styleCopy(const VLDGraphic& graphic, const SVGGraphicPaint& paint) {
    return VLDMutableGraphicStyle::withGraphicStyle(*graphicSVGStyleOf(graphic, paint));
}

void graphicSVGAddAttribute(VLDXMLElement& element, const std::string& name, std::string value) {
    std::vector<std::string> names = element.attributeNames();
    std::vector<std::string> values = element.attributeValues();
    names.push_back(name);
    values.push_back(std::move(value));
    element.setAttributeNames(std::move(names));
    element.setAttributeValues(std::move(values));
}

void replaceAttribute(VLDXMLElement& element, const std::string& name, std::string value) {
    std::vector<std::string> values = element.attributeValues();
    const std::vector<std::string>& names = element.attributeNames();
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        if (names[i] == name) {
            values[i] = std::move(value);
            element.setAttributeValues(std::move(values));
            return;
        }
    graphicSVGAddAttribute(element, name, std::move(value));
}

Ref<VLDXMLElement> groupElement(const std::string& id) {
    auto group = platform::make<VLDXMLElement>("g");
    group->setAttributeNames({"id"});
    group->setAttributeValues({id});
    group->setUseNewlines(true);
    return group;
}

// The dashes a path's line, or the line of a text's box or a bubble's outline, is drawn with, as a style
// text; nothing for a solid or undrawn line.
std::optional<std::string> dashText(const VLDGraphic& graphic, const VLDGraphicStyle& style) {
    if (!(dynamic_cast<const VLDBezier*>(&graphic) || dynamic_cast<const VLDTextArea*>(&graphic)) ||
        !style.drawsLine())
        return std::nullopt;
    const Ref<const VLDDashPattern> dash = graphic.dashPattern();
    if (!dash || !dash->dash())
        return std::nullopt;
    return dash->svgDashes();
}

// The path graphic's arrow while it draws heads or shapes; null otherwise.
Ref<const VLDArrow> arrowOn(const VLDGraphic& graphic, const SVGGraphicPaint& paint) {
    if (paint.withoutArrows || !dynamic_cast<const VLDBezier*>(&graphic))
        return nullptr;
    const Ref<const VLDArrow> arrow = graphic.arrow();
    if (!arrow || !arrow->arrowIsOn())
        return nullptr;
    if (!paint.shadowColor || arrow->useCurveFillAndStrokeColor())
        return arrow;
    // A shadow's copy casts the heads in the shadow colour too.
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*arrow->arrowGraphicStyle());
    style->setFillColor(paint.shadowColor);
    style->setLineColor(paint.shadowColor);
    Ref<VLDMutableArrow> tinted = VLDMutableArrow::withArrow(*arrow);
    tinted->setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    return VLDArrow::withArrow(*tinted);
}

// The outline a path graphic strokes: as the canvas does, shortened under arrowheads that stand on its
// ends; the outline itself otherwise.
Ref<platform::BezierPath> strokedOutline(const VLDGraphic& graphic,
                                         const Ref<platform::BezierPath>& outline) {
    if (!outline || !dynamic_cast<const VLDBezier*>(&graphic))
        return outline;
    const Ref<const VLDArrow> heads = graphic.arrow();
    return heads && heads->arrowWillDraw() ? heads->adjustReliefWithPath(outline) : outline;
}

// How far the stroke of a path graphic stops short of its path's first and last points: the end markers
// stand on the ends of the path written, and must put their tips that far on.
std::pair<double, double> strokeSetBacks(const VLDGraphic& graphic) {
    const Ref<platform::BezierPath> outline = graphic.bezPathForDrawing();
    const Ref<platform::BezierPath> stroked = strokedOutline(graphic, outline);
    if (!outline || stroked == outline || outline->elementCount() < 2 || stroked->elementCount() < 2)
        return {0, 0};
    const auto gap = [&](int from, int to) {
        const platform::Point a = outline->elementEndPoint(from), b = stroked->elementEndPoint(to);
        return std::hypot(a.x - b.x, a.y - b.y);
    };
    return {gap(0, 0), gap(outline->elementCount() - 1, stroked->elementCount() - 1)};
}

// The marker references of an open path's end heads.
std::optional<std::string> markerText(const VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                      const VLDGraphicStyle& style, const SVGWriteContext& context) {
    const Ref<const VLDArrow> arrow = arrowOn(graphic, paint);
    if (!arrow || (!arrow->arrowAtFrontEnd() && !arrow->arrowAtBackEnd()))
        return std::nullopt;
    const Ref<platform::BezierPath> path = static_cast<const VLDBezier&>(graphic).bezPathForArrows();
    if (!path || path->isEmpty() || pathIsExplicitlyClosed(*path))
        return std::nullopt;
    const auto [startSetBack, endSetBack] = strokeSetBacks(graphic);
    return svgArrowStyleLoadDefs(*arrow, context.getSVGDefs(), paint.tag, style, context, startSetBack,
                                 endSetBack);
}

// The element with the heads that are no markers after it, in a group "_arrowsAlong": the vertex heads,
// the ends of a closed path, the shapes along the path. The element alone when there are none.
Ref<VLDXMLElement> svgRepresentationCheckArrowsWithBuiltElement(const VLDGraphic& graphic,
                                                                const Ref<VLDXMLElement>& built,
                                                                const SVGGraphicPaint& paint,
                                                                const SVGWriteContext& context) {
    const Ref<const VLDArrow> arrow = arrowOn(graphic, paint);
    if (!arrow)
        return built;
    const Ref<platform::BezierPath> path = static_cast<const VLDBezier&>(graphic).bezPathForArrows();
    if (!path || path->isEmpty())
        return built;
    const bool anyEnd = arrow->arrowAtFrontEnd() || arrow->arrowAtBackEnd();
    const VLDAlongArrowShape* along = arrow->alongArrowShape().get();
    const bool vertices = anyEnd && arrow->arrowForEachSegment();
    const bool alongShapes = along && along->onArrowShape() && along->repeatAlongArrowShape() > 0;
    const bool closedEnds = anyEnd && pathIsExplicitlyClosed(*path);
    if (!vertices && !alongShapes && !closedEnds)
        return built;
    Ref<VLDXMLElement> group = groupElement(paint.tag + "_arrowsAlong");
    group->children().push_back(built);
    svgAddAlongPaths(*arrow, group->children(), *graphicSVGStyleOf(graphic, paint),
                     shadowOf(graphic, paint).get(), *path, paint.tag, closedEnds, context);
    return group;
}

// An image graphic as an "image" element over its bounds with its picture inline, or referring to the file
// beside the export that holds it; inline, nothing when it has no picture to write. Its shadow's copy is
// its outline in the shadow colour, as the screen casts it.
Ref<VLDXMLElement> imageRepresentation(const VLDImage& image, const SVGGraphicPaint& paint,
                                       const SVGWriteContext& context) {
    const platform::Rect bounds = image.hiddenBounds();
    const std::vector<std::pair<std::string, std::string>> box = {{"x", svgNumber(bounds.origin.x)},
                                                                  {"y", svgNumber(bounds.origin.y)},
                                                                  {"width", svgNumber(bounds.size.width)},
                                                                  {"height", svgNumber(bounds.size.height)}};
    if (paint.shadowColor) {
        auto element = platform::make<VLDXMLElement>("rect");
        element->setAttributeNames({"id", "style"});
        element->setAttributeValues({paint.tag, svgFillStyleNoStrokeForColor(*paint.shadowColor)});
        for (const auto& [name, value] : box)
            graphicSVGAddAttribute(*element, name, value);
        return element;
    }
    std::optional<std::string> reference;
    if (context.linkedImages) {
        // A picture whose file could not be written keeps its element, without a reference.
        reference = context.linkedImages->urlForSavedImage(image, paint.tag);
    } else {
        reference = base64ImageDataURI(svgImageLinkedData(image), svgImageLinkedFileExtension(image));
        if (!reference)
            return nullptr;
    }
    Ref<VLDXMLElement> element = svgRepresentationRootCall(image, paint, paint.tag, true, context);
    element->setName("image");
    for (const auto& [name, value] : box)
        graphicSVGAddAttribute(*element, name, value);
    if (reference)
        graphicSVGAddAttribute(*element, "xlink:href", *reference);
    return element;
}

// The element under the bands of a gradient that SVG has no element for; as it was otherwise.
Ref<VLDXMLElement> withVectorGradient(const VLDGraphic& graphic, const Ref<VLDXMLElement>& element,
                                      const SVGGraphicPaint& paint, const SVGWriteContext& context) {
    if (!graphicSVGGradientOn(graphic, paint) ||
        gradientHasSVGRepresentationForGraphic(*graphic.gradientFill(), &graphic))
        return element;
    return svgRepresentationVectorGradientWithBuiltElement(*graphic.gradientFill(), element, graphic,
                                                           paint.tag, context);
}

// A thought bubble as one group carrying its style, holding the cloud and its trail circles as bare paths
// that take their paint from the group.
Ref<VLDXMLElement> cloudBubbleRepresentation(const VLDCloudTextBubble& cloud, const SVGGraphicPaint& paint,
                                             const SVGWriteContext& context) {
    Ref<VLDXMLElement> group = svgRepresentationRootCall(cloud, paint, paint.tag, true, context);
    group->setName("g");
    const std::vector<Ref<platform::BezierPath>> outlines = cloud.svgOutlinePaths();
    for (std::size_t i = 0; i < outlines.size() && i < VLDCloudTextBubble::kSVGIdSuffixes.size(); ++i) {
        auto path = platform::make<VLDXMLElement>("path");
        path->setAttributeNames({"id", "d"});
        path->setAttributeValues({paint.tag + std::string(VLDCloudTextBubble::kSVGIdSuffixes[i]),
                                  svgPathWithPrecision(*outlines[i], numberStringPrecision())});
        group->children().push_back(path);
    }
    return withVectorGradient(cloud, group, paint, context);
}

// A shape as its own element (a path, or the rect, circle, ellipse, polygon its class writes), wrapped
// in the bands that draw a gradient SVG has no element for.
Ref<VLDXMLElement> shapeRepresentation(VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                       const SVGWriteContext& context) {
    // A shape without an outline has nothing to write, whatever its class would make of its numbers.
    const Ref<platform::BezierPath> outline = graphic.bezPathForDrawing();
    if (!outline || outline->isEmpty())
        return nullptr;
    VLDSVGElementAttributes shape;
    const Ref<platform::BezierPath> stroked = strokedOutline(graphic, outline);
    if (const auto* path = dynamic_cast<const VLDPath*>(&graphic); path && stroked == outline) {
        shape = svgShapeElement(*path);
    } else {
        shape.name = "path";
        shape.attributes.emplace_back("d", svgPathWithPrecision(*stroked, numberStringPrecision()));
    }
    if (shape.name.empty() || shape.attributes.empty())
        return nullptr;
    Ref<VLDXMLElement> element = svgRepresentationRootCall(graphic, paint, paint.tag, true, context);
    element->setName(shape.name);
    for (const auto& [name, value] : shape.attributes)
        graphicSVGAddAttribute(*element, name, value);
    element = svgRepresentationCheckArrowsWithBuiltElement(graphic, element, paint, context);
    element = withVectorGradient(graphic, element, paint, context);
    // The text along a path goes with the path; a shadow's copy is the path's shape alone.
    if (auto* path = dynamic_cast<VLDBezier*>(&graphic); path && !paint.shadowColor)
        if (const auto* annotation = dynamic_cast<const VLDAnnotation*>(path->annotation().get());
            annotation && annotation->annotationInUse() && annotation->annotateText() &&
            annotation->annotateText()->length() > 0) {
            // A dimension carried by a plain path writes its text box too, as it draws it.
            if (const auto* dimension = dynamic_cast<const VLDDimension*>(annotation))
                if (Ref<VLDXMLElement> written =
                        svgRepresentationPathDimensionText(*path, *dimension, element, paint, context))
                    return written;
            // Laid out first when stale.
            annotation->annotationBoundsForPath(*path);
            element = svgRepresentationForPath(*annotation, paint.tag, element, context);
        }
    return element;
}

// A grid graphic: its lines as one path in the line style with no fill ("grid_" and the tag); when the
// rectangle draws anything itself, a group ("g_") holding the rectangle's own element ("fill_") first.
Ref<VLDXMLElement> svgGridRepresentation(VLDGraphic& graphic, const platform::BezierPath& lines,
                                         const SVGGraphicPaint& paint, const SVGWriteContext& context) {
    const Ref<const VLDGraphicStyle> style = graphicSVGStyleOf(graphic, paint);
    Ref<VLDXMLElement> grid;
    if (!lines.isEmpty()) {
        const Ref<VLDMutableGraphicStyle> lined = VLDMutableGraphicStyle::withGraphicStyle(*style);
        lined->setDrawsLine(true);
        lined->setDrawsFill(false);
        SVGGraphicPaint linePaint = paint;
        linePaint.style = VLDGraphicStyle::withGraphicStyle(*lined);
        linePaint.withoutGradient = true;
        linePaint.withoutPattern = true;
        grid = svgRepresentationRootCall(graphic, linePaint, "grid_" + paint.tag, true, context);
        grid->setName("path");
        graphicSVGAddAttribute(*grid, "d", svgPathWithPrecision(lines, numberStringPrecision()));
    }
    const bool drawsItself = style->drawsFill() || style->drawsLine() ||
                             graphicSVGGradientOn(graphic, paint) || graphicSVGPatternOn(graphic, paint);
    if (!drawsItself)
        return grid;
    SVGGraphicPaint own = paint;
    own.tag = "fill_" + paint.tag;
    const Ref<VLDXMLElement> rect = shapeRepresentation(graphic, own, context);
    if (!grid || !rect)
        return grid ? grid : rect;
    auto group = platform::make<VLDXMLElement>("g");
    group->setAttributeNames({"id"});
    group->setAttributeValues({"g_" + paint.tag});
    group->children().push_back(rect);
    group->children().push_back(grid);
    return group;
}

// The fill under the hatch and the stroke over it, each written without the hatch.
struct HatchParts {
    Ref<VLDXMLElement> baseFill;
    Ref<VLDXMLElement> stroke;
};

HatchParts hatchParts(VLDGraphic& graphic, const SVGGraphicPaint& paint, const SVGWriteContext& context) {
    SVGGraphicPaint unhatched = paint;
    unhatched.withoutHatch = true;
    const Ref<const VLDGraphicStyle> kept = graphicSVGStyleOf(graphic, paint);
    // A pattern fills whether the style does or not, as a gradient does.
    if (!kept->drawsFill() && !graphicSVGGradientOn(graphic, paint) && !graphicSVGPatternOn(graphic, paint))
        return {nullptr, svgRepresentation(graphic, unhatched, context)};
    HatchParts parts;
    SVGGraphicPaint fillOnly = svgPaintWithoutLine(*kept, unhatched);
    // The heads go with the stroke, painted once over the hatch.
    fillOnly.withoutArrows = true;
    parts.baseFill = svgRepresentation(graphic, fillOnly, context);
    // The stroke over the hatch takes nothing of the fill: a pattern there would cover the hatch lines.
    parts.stroke = svgRepresentation(graphic, svgPaintWithoutFill(*kept, unhatched, true), context);
    return parts;
}

// Painting order: base fill, hatch lines, stroke.
Ref<VLDXMLElement> hatchedRepresentation(VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                         const SVGWriteContext& context) {
    const HatchParts parts = hatchParts(graphic, paint, context);
    const Ref<platform::BezierPath> outline = graphic.bezPathForGradientFill();
    const Ref<VLDXMLElement> hatch =
        outline ? svgHatchElement(*graphic.graphicHatch(), *outline, graphic, paint.tag + "_hatch", context)
                : nullptr;
    Ref<VLDXMLElement> result =
        hatch ? insertAndGroup(hatch, parts.stroke, paint.tag, "_hatchGroup") : parts.stroke;
    if (parts.baseFill)
        result = insertAndGroup(parts.baseFill, result, paint.tag, "_baseFill");
    return result;
}

// Where a vector shadow puts the copy of graphic: bloomed about its centre, moved, and turned by the
// shadow's matrix about its pivot.
platform::AffineTransformStruct transformForVectorShadow(const VLDGraphic& graphic, const VLDShadow& shadow) {
    if (graphicSVGWritesText(graphic))
        return shadow.transformForVectorShadowForText(static_cast<const VLDTextArea&>(graphic));
    if (const auto* group = dynamic_cast<const VLDGroup*>(&graphic))
        return VLDGroupShadow(*group).loadCattedTransformForVectorShadow(shadow);
    const platform::Point center = graphic.nativeCenterGraphic();
    double radius = 0;
    if (shadow.shadowAffineMatrixActive())
        if (const Ref<platform::BezierPath> outline = graphic.bezPathForDistribute())
            radius = farthestPathDistanceFromPoint(*outline, center);
    return shadow.transformForVectorShadowWithGraphicCenter(center, radius, true);
}

// The width a soft edge fades over as the standard deviation of the SVG blur that looks like it: the blur
// rises from a tenth to nine tenths over about 2.5 deviations.
constexpr double kSoftEdgeToDeviation = 0.5;

// The blur that stands for the soft edge of graphic's vector shadow; 0 for a hard edge or a graphic that
// is no path.
double softEdgeDeviation(const VLDGraphic& graphic, const VLDShadow& shadow) {
    const auto* bezier = dynamic_cast<const VLDBezier*>(&graphic);
    const Ref<const platform::BezierPath> path = bezier ? bezier->bezPath() : nullptr;
    if (!path || !shadow.vectorShadowSoftEdged())
        return 0;
    return shadow.softEdgeFadeDistance(bezier->shadowHost(*path, *bezier->graphicStyle())) *
           kSoftEdgeToDeviation;
}

// The vector shadow's copy placed by the shadow's transform, painted before result.
Ref<VLDXMLElement> withVectorShadow(VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                    const VLDShadow& shadow, const Ref<VLDXMLElement>& result,
                                    const SVGWriteContext& context) {
    const Ref<const platform::Color> color =
        shadow.shadowColor() ? shadow.shadowColor() : VLDShadow::defaultShadowColor();
    Ref<VLDXMLElement> copy = svgRepresentationShadowColor(graphic, paint, color, context);
    if (copy && !copy->attributeValueWithName("filter"))
        if (const double deviation = softEdgeDeviation(graphic, shadow); deviation > 0) {
            // A soft edge fades the copy out as the canvas does, blurred where it would be one solid shape.
            const platform::Rect bounds = graphic.hiddenBounds();
            const bool withoutArea = !(bounds.size.width > 0 && bounds.size.height > 0);
            if (const std::optional<std::string> blur = addSVGBlurFilter(
                    context.getSVGDefs(), "filter_" + paint.tag + "_softEdge", deviation, bounds,
                    withoutArea ? std::optional(graphic.visibleBounds()) : std::nullopt))
                graphicSVGAddAttribute(*copy, "filter", "url(" + *blur + ")");
        }
    if (copy) {
        const platform::AffineTransformStruct moved = transformForVectorShadow(graphic, shadow);
        const std::string t = svgMatrixTransformString(&moved, numberStringPrecision());
        if (const std::optional<std::string> own = copy->attributeValueWithName("transform")) {
            // The shadow moves the graphic where it stands on the page: it goes inside the element's own
            // transform, which the wrapper takes over.
            Ref<VLDXMLElement> wrapper = groupElement(paint.tag + "_shadowTransform");
            replaceAttribute(*copy, "transform", t);
            graphicSVGAddAttribute(*wrapper, "transform", *own);
            wrapper->children().push_back(copy);
            copy = wrapper;
        } else {
            graphicSVGAddAttribute(*copy, "transform", t);
        }
    }
    return insertAndGroup(copy, result, paint.tag, "_shadowGroup");
}

// A soft-edged vector shadow that only moves its path graphic, written as the canvas draws it: a blurred
// drop-shadow filter on the graphic's element, its blur the soft edge's. Null for any other shadow, which
// the copy in the shadow colour stands for.
Ref<VLDXMLElement> withSoftVectorShadow(VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                        const VLDShadow& shadow, const Ref<VLDXMLElement>& result,
                                        const SVGWriteContext& context) {
    const double deviation = softEdgeDeviation(graphic, shadow);
    if (!(deviation > 0) || result->attributeValueWithName("filter"))
        return nullptr;
    const platform::AffineTransformStruct moved = transformForVectorShadow(graphic, shadow);
    if (moved.m11 != 1 || moved.m12 != 0 || moved.m21 != 0 || moved.m22 != 1)
        return nullptr;
    const Ref<const platform::Color> color =
        shadow.shadowColor() ? shadow.shadowColor() : VLDShadow::defaultShadowColor();
    const platform::Rect bounds = graphic.hiddenBounds();
    const bool withoutArea = !(bounds.size.width > 0 && bounds.size.height > 0);
    const std::optional<std::string> filter =
        addSVGDropShadowFilter(context.getSVGDefs(), paint.tag, *color, {moved.tX, moved.tY}, deviation,
                               bounds, withoutArea ? std::optional(graphic.visibleBounds()) : std::nullopt);
    if (!filter)
        return nullptr;
    graphicSVGAddAttribute(*result, "filter", "url(" + *filter + ")");
    return result;
}

// The graphics that an overlay pattern needs a backing for, each written with its fill under the
// pattern, then the graphic itself.
Ref<VLDXMLElement> backedRepresentation(VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                        const SVGWriteContext& context) {
    std::vector<Ref<VLDGraphic>> backed;
    graphic.svgFlatLoadGraphicsThatNeedBacking(&backed);
    if (backed.empty())
        return svgRepresentation(graphic, paint, context);
    Ref<VLDXMLElement> group = platform::make<VLDXMLElement>("g");
    group->setUseNewlines(true);
    std::size_t index = 0;
    for (const Ref<VLDGraphic>& member : backed) {
        // The model's hooks swap the member's pattern and style for the call and put them back.
        std::vector<Ref<const VLDAttributeValue>> saved;
        member->prepareForSVGBackingCall(&saved);
        SVGGraphicPaint own;
        own.tag = member.get() == &graphic ? paint.tag : svgGraphicTag(*member, context);
        // The backing is the fill the overlay pattern lies on: written with the pattern, it would hide it.
        own.withoutPattern = true;
        // The graphic itself, written over its backing, carries the heads.
        own.withoutArrows = true;
        if (Ref<VLDXMLElement> backing = svgRepresentation(*member, own, context)) {
            const std::string suffix = backed.size() > 1 ? "_backing_" + std::to_string(index) : "_backing";
            replaceAttribute(*backing, "id",
                             backing->attributeValueWithName("id").value_or(own.tag) + suffix);
            group->children().push_back(backing);
        }
        member->restoreFromSVGBackingCall(saved);
        ++index;
    }
    if (Ref<VLDXMLElement> own = svgRepresentation(graphic, paint, context))
        group->children().push_back(own);
    return group;
}

} // namespace

std::string svgGraphicTag(const VLDGraphic& graphic, const SVGWriteContext& context) {
    if (!graphic.graphicTagString().empty())
        return graphic.graphicTagString();
    return "untagged_" + std::to_string(++context.untaggedCount);
}

namespace {

// Paths and the shapes made of them write their elements in the page's coordinates; a turned oval's
// ellipse element carries a turn of its own.
bool writesPageSpaceElements(const VLDGraphic& graphic) {
    if (const auto* oval = dynamic_cast<const VLDRotatedOval*>(&graphic))
        return oval->figureIsPath();
    return dynamic_cast<const VLDBezier*>(&graphic) != nullptr;
}

} // namespace

std::optional<std::string> svgStyle(const VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                    const SVGWriteContext& context) {
    // Every written graphic asks for the definitions element, so a drawing with graphics has one.
    context.getSVGDefs();
    const Ref<const VLDGraphicStyle> style = graphicSVGStyleOf(graphic, paint);
    const Ref<const VLDShadow> shadow = shadowOf(graphic, paint);
    SVGStyleSources sources;
    sources.shadow = shadow.get();
    sources.graphicTag = paint.tag;
    sources.withDefs = true;
    sources.graphic = &graphic;
    sources.pageSpaceElements = writesPageSpaceElements(graphic);
    // A pattern is asked first, then a gradient, then the plain fill; each gives way when it writes nothing.
    const Ref<const VLDPattern> pattern =
        graphicSVGPatternOn(graphic, paint) ? graphic.graphicPattern() : nullptr;
    const Ref<const VLDGradientFill> gradient =
        graphicSVGGradientOn(graphic, paint) ? graphic.gradientFill() : nullptr;
    SVGStyleSources filled = sources;
    filled.gradientTransform = graphic.svgStyleTransform();
    std::optional<std::string> text;
    if (pattern) {
        filled.pattern = pattern.get();
        text = svgStyleStringForGraphicStyle(*style, context, filled);
    }
    if (!text && gradient) {
        filled.pattern = nullptr;
        filled.gradient = gradient.get();
        text = svgStyleStringForGraphicStyle(*style, context, filled);
    }
    if (!text)
        text = svgStyleStringForGraphicStyle(*style, context, sources);
    // A dashed line whose other declarations all repeat the layer's still writes its dashes.
    if (const std::optional<std::string> dashes =
            paint.withoutDashes ? std::nullopt : dashText(graphic, *style))
        text = (text ? *text + ";" : std::string()) + *dashes;
    // The heads at the ends of an open path are markers; with a style that says nothing else they are
    // the whole text.
    if (const std::optional<std::string> markers =
            paint.withoutArrows ? std::nullopt : markerText(graphic, paint, *style, context))
        text = (text ? *text + ";" : std::string()) + *markers;
    return text;
}

Ref<VLDXMLElement> svgRepresentationRootCall(const VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                             const std::optional<std::string>& id, bool includeStyle,
                                             const SVGWriteContext& context) {
    auto element = platform::make<VLDXMLElement>();
    element->setUseNewlines(true);
    std::vector<std::string> names, values;
    if (includeStyle)
        if (std::optional<std::string> style = svgStyle(graphic, paint, context)) {
            names.push_back("style");
            values.push_back(std::move(*style));
        }
    std::optional<std::string> written = id;
    const std::optional<std::string>& name = graphic.nameGraphic();
    if (!context.svgDOMIds && name && !name->empty()) {
        // Ids are unique in a file: a second graphic of the same name gets the lowest free number, counted on
        // from the last one the name took rather than from 2 again.
        std::string unique = *name;
        if (context.namedIDs.count(unique) != 0) {
            int& n = context.nextNameNumber.try_emplace(*name, 2).first->second;
            do
                unique = *name + "_" + std::to_string(n++);
            while (context.namedIDs.count(unique) != 0);
        }
        context.namedIDs.insert(unique);
        written = unique;
        element->setRequiredID(true);
    }
    if (written) {
        names.push_back("id");
        values.push_back(*written);
    }
    element->setAttributeNames(std::move(names));
    element->setAttributeValues(std::move(values));
    return element;
}

Ref<VLDXMLElement> svgRepresentationBezier(VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                           const SVGWriteContext& context) {
    return shapeRepresentation(graphic, paint, context);
}

namespace {

// The angle dimension draws its arc and lines and never fills them, whatever its style says.
bool strokesOnly(const VLDGraphic& graphic) {
    return dynamic_cast<const VLDAngleDimension*>(&graphic) != nullptr;
}

bool paintsFill(const VLDGraphic& graphic, const SVGGraphicPaint& paint) {
    return graphicSVGStyleOf(graphic, paint)->drawsFill() || graphicSVGGradientOn(graphic, paint) ||
           graphicSVGPatternOn(graphic, paint);
}

// The jumps of a path that strokes with its crossover on, as the canvas draws them; nothing when it
// draws none.
std::optional<CrossOverPaths> drawnCrossOvers(VLDGraphic& graphic, const SVGGraphicPaint& paint) {
    auto* path = dynamic_cast<VLDBezier*>(&graphic);
    if (!path || paint.withoutCrossOver || !path->acceptsCrossOver() || !path->crossOver() ||
        !path->crossOver()->activeCrossOver() || !graphicSVGStyleOf(graphic, paint)->drawsLine())
        return std::nullopt;
    const Ref<platform::BezierPath> outline = path->bezPathForDrawing();
    if (!outline || outline->isEmpty())
        return std::nullopt;
    std::optional<CrossOverPaths> jumps = crossOverPathsWithPath(*path, *outline);
    if (jumps && !jumps->stroke && !jumps->marks)
        return std::nullopt;
    return jumps;
}

// A path whose crossover jumps where it crosses, as the canvas paints it, in a group "_crossOver": the
// fill (when it has one) under the line stroked along the jumps ("_crossOverStroke"), then the jump marks
// filled in the line colour ("_crossOverMarks").
Ref<VLDXMLElement> crossOverRepresentation(VLDGraphic& graphic, const CrossOverPaths& jumps,
                                           const SVGGraphicPaint& paint, const SVGWriteContext& context) {
    SVGGraphicPaint plain = paint;
    plain.withoutCrossOver = true;
    const Ref<const VLDGraphicStyle> style = graphicSVGStyleOf(graphic, paint);
    Ref<VLDXMLElement> fill;
    if (paintsFill(graphic, plain)) {
        SVGGraphicPaint fillOnly = svgPaintWithoutLine(*style, plain);
        fillOnly.withoutArrows = true;
        fill = shapeRepresentation(graphic, fillOnly, context);
    }
    const SVGGraphicPaint strokeOnly = svgPaintWithoutFill(*style, plain, true);
    Ref<VLDXMLElement> stroke;
    if (jumps.stroke) {
        stroke =
            svgRepresentationRootCall(graphic, strokeOnly, paint.tag + "_crossOverStroke", true, context);
        stroke->setName("path");
        graphicSVGAddAttribute(*stroke, "d", svgPathWithPrecision(*jumps.stroke, numberStringPrecision()));
        stroke = svgRepresentationCheckArrowsWithBuiltElement(graphic, stroke, strokeOnly, context);
    } else {
        stroke = shapeRepresentation(graphic, strokeOnly, context);
    }
    Ref<VLDXMLElement> group = insertAndGroup(fill, stroke, paint.tag, "_crossOver");
    if (jumps.marks) {
        auto marks = platform::make<VLDXMLElement>();
        marks->setName("path");
        marks->setUseNewlines(true);
        graphicSVGAddAttribute(*marks, "id", paint.tag + "_crossOverMarks");
        graphicSVGAddAttribute(*marks, "d", svgPathWithPrecision(*jumps.marks, numberStringPrecision()));
        graphicSVGAddAttribute(*marks, "style", svgFillStyleNoStrokeForColor(*style->applyLineColor()));
        group->children().push_back(marks);
    }
    return group;
}

} // namespace

SVGGraphicPaint svgPaintWithoutLine(const VLDGraphicStyle& style, SVGGraphicPaint paint) {
    const Ref<VLDMutableGraphicStyle> bare = VLDMutableGraphicStyle::withGraphicStyle(style);
    bare->setDrawsLine(false);
    paint.style = VLDGraphicStyle::withGraphicStyle(*bare);
    return paint;
}

SVGGraphicPaint svgPaintWithoutFill(const VLDGraphicStyle& style, SVGGraphicPaint paint, bool keepLine) {
    const Ref<VLDMutableGraphicStyle> bare = VLDMutableGraphicStyle::withGraphicStyle(style);
    bare->setDrawsFill(false);
    if (!keepLine)
        bare->setDrawsLine(false);
    paint.style = VLDGraphicStyle::withGraphicStyle(*bare);
    paint.withoutGradient = true;
    paint.withoutPattern = true;
    return paint;
}

Ref<VLDXMLElement> svgRepresentation(VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                     const SVGWriteContext& context) {
    if (strokesOnly(graphic) && paintsFill(graphic, paint))
        return svgRepresentation(
            graphic, svgPaintWithoutFill(*graphicSVGStyleOf(graphic, paint), paint, true), context);
    if (auto* group = dynamic_cast<VLDGroup*>(&graphic))
        return svgGroupRepresentation(*group, paint, context);
    if (const auto* image = dynamic_cast<const VLDImage*>(&graphic))
        return imageRepresentation(*image, paint, context);
    if (const auto* cloud = dynamic_cast<const VLDCloudTextBubble*>(&graphic))
        return cloudBubbleRepresentation(*cloud, paint, context);
    if (const auto* grid = dynamic_cast<const VLDGridRect*>(&graphic))
        return svgGridRepresentation(graphic, *grid->gridLinesPath(), paint, context);
    if (const auto* hexGrid = dynamic_cast<const VLDHexGrid*>(&graphic))
        return svgGridRepresentation(graphic, *hexGrid->gridLinesPath(), paint, context);
    if (const auto* dimension = dynamic_cast<const VLDFullDimension*>(&graphic))
        return svgRepresentationFullDimension(*dimension, paint, context);
    if (auto* angle = dynamic_cast<VLDAngleDimension*>(&graphic))
        return svgRepresentationAngleDim(*angle, paint, context);
    if (auto* centre = dynamic_cast<VLDCenterDimension*>(&graphic))
        return svgRepresentationCenterDim(*centre, paint, context);
    if (auto* measuring = dynamic_cast<VLDAutoConnector*>(&graphic))
        return svgRepresentationAutoline(*measuring, measuring->dimension(), paint, context);
    if (auto* measuring = dynamic_cast<VLDAutoLine*>(&graphic))
        return svgRepresentationAutoline(*measuring, measuring->dimension(), paint, context);
    if (auto* labels = dynamic_cast<VLDLabelText*>(&graphic))
        return svgRepresentationLabels(*labels, paint, context);
    if (graphicSVGWritesText(graphic))
        return svgRepresentationText(static_cast<VLDTextArea&>(graphic), paint, context);
    // Every wall kind writes its outlines the one way.
    if (const auto* wall = dynamic_cast<const VLDWallLine*>(&graphic))
        return svgRepresentationWall(*wall, paint, context);
    if (const std::optional<CrossOverPaths> jumps = drawnCrossOvers(graphic, paint))
        return crossOverRepresentation(graphic, *jumps, paint, context);
    return shapeRepresentation(graphic, paint, context);
}

// A bubble's outline is written as a shape; its text goes over it, in a group with it.
Ref<VLDXMLElement> withBubbleText(VLDTextBubble& bubble, const Ref<VLDXMLElement>& outline,
                                  const SVGGraphicPaint& paint, const SVGWriteContext& context) {
    SVGGraphicPaint textPaint = paint;
    textPaint.tag = paint.tag + "_text";
    const Ref<VLDXMLElement> text = svgRepresentationTextWithoutBox(bubble, textPaint, context);
    if (!text || !outline)
        return text ? text : outline;
    Ref<VLDXMLElement> group = groupElement(paint.tag + "_textGroup");
    group->children() = {outline, text};
    return group;
}

Ref<VLDXMLElement> svgRepresentationCallTop0(VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                             const SVGWriteContext& context) {
    // A link between text areas shows on the screen only, as no picture or print draws it.
    if (dynamic_cast<const VLDTextLinkPath*>(&graphic))
        return nullptr;
    Ref<VLDXMLElement> result;
    // The backing's own copies carry the pattern over the fill; no hatch or shadow goes with them.
    // Text writes its box's fill, pattern and hatch itself.
    const bool text = graphicSVGWritesText(graphic);
    const bool backed = !text && !paint.withoutPattern && graphic.svgNeedsBacking();
    if (backed)
        result = backedRepresentation(graphic, paint, context);
    else if (!text && !paint.withoutHatch && graphic.hatchIsOn() && graphic.graphicHatch())
        result = hatchedRepresentation(graphic, paint, context);
    else
        result = svgRepresentation(graphic, paint, context);
    if (auto* bubble = dynamic_cast<VLDTextBubble*>(&graphic); bubble && !paint.shadowColor)
        result = withBubbleText(*bubble, result, paint, context);
    if (!result)
        return nullptr;
    if (!backed)
        if (const Ref<const VLDShadow> shadow = shadowOf(graphic, paint))
            if (shadow->shadowMethod() == kShadowMethodVector) {
                const Ref<VLDXMLElement> blurred =
                    !paint.shadowColor ? withSoftVectorShadow(graphic, paint, *shadow, result, context)
                                       : nullptr;
                result = blurred ? blurred : withVectorShadow(graphic, paint, *shadow, result, context);
            }
    if (graphic.acceptsMarkCenter() && graphic.markCenter())
        if (const Ref<VLDXMLElement> mark = svgDrawMarkCenter(graphic, paint, context)) {
            Ref<VLDXMLElement> group = groupElement(paint.tag + "_groupWithCenterMark");
            group->children() = {result, mark};
            result = group;
        }
    return result;
}

Ref<VLDXMLElement> svgRepresentationCallTop0(VLDGraphic& graphic, const SVGWriteContext& context) {
    SVGGraphicPaint paint;
    paint.tag = svgGraphicTag(graphic, context);
    return svgRepresentationCallTop0(graphic, paint, context);
}

Ref<VLDXMLElement> svgRepresentationShadowColor(VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                                const Ref<const platform::Color>& color,
                                                const SVGWriteContext& context) {
    SVGGraphicPaint copy = paint;
    copy.tag = paint.tag + "_shadow";
    copy.shadowColor = color;
    copy.withoutShadow = copy.withoutPattern = copy.withoutGradient = true;
    Ref<VLDMutableGraphicStyle> style = styleCopy(graphic, paint);
    style->setFillColor(color);
    style->setLineColor(color);
    // A pattern or a gradient covers the area even where the style itself does not fill.
    const Ref<const VLDPattern> pattern = graphic.graphicPattern();
    if ((!paint.withoutPattern && pattern && (pattern->patternFill() || pattern->patternOverlay())) ||
        graphicSVGGradientOn(graphic, paint))
        style->setDrawsFill(true);
    copy.style = VLDGraphicStyle::withGraphicStyle(*style);
    return svgRepresentationCallTop0(graphic, copy, context);
}

Ref<VLDXMLElement> svgDrawMarkCenter(VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                     const SVGWriteContext& context) {
    // Three dashes on each axis make six moves and six lines; fewer elements is a path not built yet.
    constexpr int kBuiltMarkElements = 3;
    const Ref<platform::BezierPath>& cached = graphic.markCenterPath();
    if (!cached || cached->elementCount() <= kBuiltMarkElements)
        graphic.drawMarkCenterDoStroke(nullptr);
    const Ref<platform::BezierPath>& path = graphic.markCenterPath();
    if (!path || path->isEmpty())
        return nullptr;
    Ref<VLDMutableGraphicStyle> style = styleCopy(graphic, paint);
    style->setDrawsFill(false);
    style->setDrawsLine(true);
    // The mark is stroked as the canvas strokes it: with the thinner width and the butt ends its path was
    // built for, so its dashes stay apart instead of closing up under a wide square-capped line.
    style->setLineWidth(path->lineWidth());
    style->setLineCapStyle(static_cast<unsigned>(path->lineCapStyle()));
    SVGGraphicPaint mark = paint;
    mark.style = VLDGraphicStyle::withGraphicStyle(*style);
    mark.withoutShadow = mark.withoutPattern = mark.withoutGradient = mark.withoutDashes =
        mark.withoutArrows = true;
    Ref<VLDXMLElement> element =
        svgRepresentationRootCall(graphic, mark, paint.tag + "_CenterMark", true, context);
    element->setName("path");
    graphicSVGAddAttribute(*element, "d", svgPathWithPrecision(*path, numberStringPrecision()));
    return element;
}

Ref<VLDXMLElement> insertAndGroup(const Ref<VLDXMLElement>& first, const Ref<VLDXMLElement>& second,
                                  const std::string& tag, const char* suffix) {
    Ref<VLDXMLElement> group = groupElement(tag + suffix);
    for (const Ref<VLDXMLElement>& part : {first, second})
        if (part)
            group->children().push_back(part);
    return group;
}
