#include "exchange/svg/reader/VLDSVGMarker.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDErrorCatalogue.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDPolygon.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::AffineTransform;
using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace svgmarkerdetail {

// A viewBox side this small cannot be scaled from.
constexpr double kSmallestMarkerViewBox = 0.05;
// The arrow size end shapes are measured against.
constexpr double kMarkerArrowSize = 10;
// End styles closer than these are one style.
constexpr double kLineWidthSlack = 0.1;
constexpr double kColorSlack = 0.005;

struct EndShape {
    Ref<const VLDArrowShape> shape;
    Ref<const VLDGraphicStyle> style;
    std::int32_t units = VLDSVGMarker::kUnitsStrokeWidth;
};

// The content's style, its line scaled with the viewBox.
Ref<const VLDGraphicStyle> markerStyle(const VLDSVGMarker& marker) {
    const VLDGraphic* graphic = marker.markerGraphic();
    Ref<const VLDGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
    if (!style)
        style = VLDArrow::defaultArrowGraphicStyle();
    if (!style->drawsLine())
        return style;
    const platform::Size scale = marker.viewBoxScale();
    const Ref<VLDMutableGraphicStyle> scaled = VLDMutableGraphicStyle::withGraphicStyle(*style);
    scaled->setLineWidth(style->lineWidth() * (scale.width + scale.height) / 2);
    return scaled;
}

Ref<const VLDGraphicStyle> widened(const VLDGraphicStyle& style, double factor) {
    const Ref<VLDMutableGraphicStyle> copy = VLDMutableGraphicStyle::withGraphicStyle(style);
    copy->setLineWidth(style.lineWidth() * factor);
    return copy;
}

std::optional<EndShape> loadEnd(const VLDSVGMarker& marker, bool front) {
    const Ref<BezierPath> path = marker.markerBezier();
    if (!path)
        return std::nullopt;
    Point p0;
    path->elementAt(0, &p0);
    const Point ref = marker.refMarker();
    const platform::Size scale = marker.viewBoxScale();
    const platform::Rect bounds = path->bounds();
    const double b = std::max(bounds.size.width, bounds.size.height);
    const Ref<VLDMutableArrowShape> shape =
        VLDMutableArrowShape::withArrowShape(*VLDArrowShape::withBezierPath(*path, marker.markerID(), front));
    shape->setOnArrowShape(true);
    shape->setReferenceVector(front ? Point{p0.x - ref.x, p0.y - ref.y} : Point{ref.x - p0.x, ref.y - p0.y});
    shape->setArrowShapeTransform(
        AffineTransform::scaling(b / kMarkerArrowSize * scale.width, b / kMarkerArrowSize * scale.height)
            .transformStruct());
    return EndShape{VLDArrowShape::withArrowShape(*shape), markerStyle(marker), marker.unitsMarker()};
}

Ref<const VLDArrowShape> scaledShape(const VLDArrowShape& shape, double s) {
    const Ref<VLDMutableArrowShape> copy = VLDMutableArrowShape::withArrowShape(shape);
    AffineTransform scaling = AffineTransform::scaling(s, s);
    if (shape.arrowShapeTransform()) {
        AffineTransform combined(*shape.arrowShapeTransform());
        combined.prependTransform(scaling);
        scaling = combined;
    }
    copy->setArrowShapeTransform(scaling.transformStruct());
    return VLDArrowShape::withArrowShape(*copy);
}

double unitsScale(std::int32_t units, const AffineTransform& transform, double lineWidth, double pixelScale) {
    if (units == VLDSVGMarker::kUnitsUserSpace) {
        double xScale = 1;
        VLDAffineTrans(transform).effectOfTransformXScale(&xScale, nullptr, nullptr, nullptr, nullptr,
                                                          {0, 0});
        return xScale;
    }
    return lineWidth / pixelScale;
}

bool sameEndStyles(const VLDGraphicStyle& a, const VLDGraphicStyle& b) {
    if (a.drawsFill() != b.drawsFill() || a.drawsLine() != b.drawsLine())
        return false;
    if (a.drawsLine() && (std::fabs(a.lineWidth() - b.lineWidth()) > kLineWidthSlack ||
                          a.lineJoinStyle() != b.lineJoinStyle() ||
                          !colorsMatchWithinTolerance(a.lineColor().get(), b.lineColor().get(), kColorSlack)))
        return false;
    return !a.drawsFill() ||
           colorsMatchWithinTolerance(a.fillColor().get(), b.fillColor().get(), kColorSlack);
}

Ref<VLDMutableArrow> baseArrow() {
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowSize(kMarkerArrowSize);
    arrow->setUseCurveFillAndStrokeColor(false);
    return arrow;
}

// An arrow of one end, sized for the path. Its outline's line grows with its shape: a marker in user
// space keeps the line its content gives, whatever the path's width.
Ref<const VLDArrow> oneEndArrow(const EndShape& end, bool front, double scale) {
    const Ref<VLDMutableArrow> arrow = baseArrow();
    arrow->setArrowGraphicStyle(widened(*end.style, scale));
    if (front) {
        arrow->setStartArrowShape(scaledShape(*end.shape, scale));
        arrow->setArrowAtFrontEnd(true);
    } else {
        arrow->setEndArrowShape(scaledShape(*end.shape, scale));
        arrow->setArrowAtBackEnd(true);
    }
    return VLDArrow::withArrow(*arrow);
}

void endArrows(const VLDSVGMarkerSet& markers, const AffineTransform& transform, double lineWidth,
               double pixelScale, VLDSVGMarkerArrows* result) {
    const auto turns = [](const Ref<VLDSVGMarker>& marker) { return marker && !marker->fixedOrientation(); };
    const std::optional<EndShape> front = turns(markers.start) ? loadEnd(*markers.start, true) : std::nullopt;
    const std::optional<EndShape> back = turns(markers.end) ? loadEnd(*markers.end, false) : std::nullopt;
    const auto scaleOf = [&](const EndShape& end) {
        return unitsScale(end.units, transform, lineWidth, pixelScale);
    };
    if (front && back && !sameEndStyles(*front->style, *back->style)) {
        result->arrow = oneEndArrow(*front, true, scaleOf(*front));
        result->backEndArrow = oneEndArrow(*back, false, scaleOf(*back));
        return;
    }
    if (front && !back)
        result->arrow = oneEndArrow(*front, true, scaleOf(*front));
    else if (back && !front)
        result->arrow = oneEndArrow(*back, false, scaleOf(*back));
    else if (front && back) {
        const Ref<VLDMutableArrow> arrow = baseArrow();
        arrow->setArrowGraphicStyle(widened(*front->style, scaleOf(*front)));
        arrow->setStartArrowShape(scaledShape(*front->shape, scaleOf(*front)));
        arrow->setEndArrowShape(scaledShape(*back->shape, scaleOf(*back)));
        arrow->setArrowAtFrontEnd(true);
        arrow->setArrowAtBackEnd(true);
        result->arrow = VLDArrow::withArrow(*arrow);
    }
}

Ref<VLDGraphic> midGraphic(const BezierPath& outline, const Ref<const VLDGraphicStyle>& style) {
    Ref<VLDBezier> graphic;
    if (pathIsCurved(outline))
        graphic = platform::make<VLDBezier>(style, nullptr, nullptr);
    else if (pathIsClosed(outline))
        graphic = platform::make<VLDPolygon>(style, nullptr, nullptr);
    else
        graphic = platform::make<VLDPath>(style, nullptr, nullptr);
    graphic->setBezPath(outline.copy());
    return graphic;
}

// Where a marker's content goes: a vertex of the path and the angle the path runs at there.
struct MarkerPlace {
    Point vertex;
    double angle = 0;
};

// The inner vertices of host, each with the mean of the angles it is reached and left at.
std::vector<MarkerPlace> innerVertices(const BezierPath& host) {
    std::vector<MarkerPlace> places;
    const int n = host.elementCount();
    if (n <= 2 || host.elementAt(0) != platform::PathElement::moveTo)
        return places;
    for (int i = 1; i + 1 < n; ++i) {
        Point points[3];
        const platform::PathElement kind = host.elementAt(i, points);
        Point vertex, incoming;
        if (kind == platform::PathElement::lineTo) {
            vertex = points[0];
            incoming = host.elementEndPoint(i - 1);
        } else if (kind == platform::PathElement::curveTo) {
            vertex = points[2];
            incoming = points[1];
        } else {
            continue;
        }
        Point next[3];
        if (host.elementAt(i + 1, next) == platform::PathElement::closePath)
            continue;
        places.push_back({vertex, meanAngle(angleFromPointToPoint(incoming, vertex),
                                            angleFromPointToPoint(vertex, next[0]))});
    }
    return places;
}

// The marker's content as path graphics at each place, turned by the marker's fixed angle where it has
// one. False when that would make more than maxGraphics graphics in all.
bool placedGraphics(const VLDSVGMarker& marker, const std::vector<MarkerPlace>& places, double lineWidth,
                    double pixelScale, std::size_t maxGraphics, std::vector<Ref<VLDGraphic>>* out) {
    const Ref<BezierPath> path = marker.markerBezier();
    if (!path)
        return true;
    const platform::Size scale = marker.viewBoxScale();
    path->transformUsing(AffineTransform::scaling(scale.width, scale.height));
    const Point ref{marker.refMarker().x * scale.width, marker.refMarker().y * scale.height};
    const double s = lineWidth / pixelScale;
    const Ref<const VLDGraphicStyle> style = widened(*markerStyle(marker), s);
    for (const MarkerPlace& place : places) {
        if (out->size() >= maxGraphics)
            return false;
        AffineTransform at = AffineTransform::translation(-ref.x, -ref.y);
        at.appendTransform(
            AffineTransform::rotationByRadians(marker.fixedOrientation().value_or(place.angle)));
        at.appendTransform(AffineTransform::scaling(s, s));
        at.appendTransform(AffineTransform::translation(place.vertex.x, place.vertex.y));
        const Ref<BezierPath> placed = path->copy();
        placed->transformUsing(at);
        out->push_back(midGraphic(*placed, style));
    }
    return true;
}

// The first and last points of host, for end markers of a fixed angle.
std::vector<MarkerPlace> endPlace(const BezierPath& host, bool front) {
    const int n = host.elementCount();
    if (n < 1)
        return {};
    if (front) {
        Point p[3];
        host.elementAt(0, p);
        return {{p[0], 0}};
    }
    int last = n - 1;
    while (last > 0 && host.elementAt(last) == platform::PathElement::closePath)
        --last;
    return {{host.elementEndPoint(last), 0}};
}

} // namespace svgmarkerdetail

using namespace svgmarkerdetail;

bool VLDSVGMarker::loadFromAttributes(const SVGAttributes& attributes, platform::Size reference,
                                      double pixelScale, Ref<const platform::ErrorInfo>* error) {
    const auto plainNumber = [&](std::string_view name, double* out) {
        const std::string* text = svgAttribute(attributes, name);
        if (!text)
            return true;
        if (text->empty() || text->find_first_not_of("0123456789+-.") != std::string::npos)
            return svgGeometryError(error);
        return parseSVGPlainNumber(text, out, error);
    };
    if (!plainNumber("markerWidth", &size.width) || !plainNumber("markerHeight", &size.height))
        return false;
    if (!parseSVGLength(svgAttribute(attributes, "refX"), reference.width, &ref.x, error, pixelScale) ||
        !parseSVGLength(svgAttribute(attributes, "refY"), reference.height, &ref.y, error, pixelScale))
        return false;
    // Arrows turn their shapes along the path themselves; only a fixed angle is kept.
    if (const std::string* orient = svgAttribute(attributes, "orient");
        orient && *orient != "auto" && *orient != "auto-start-reverse") {
        double angle = 0;
        if (orient->empty() || !parseSVGAngle(*orient, &angle, error))
            return error && *error ? false : svgParseError(error);
        orientation = angle;
    }
    if (const std::string* text = svgAttribute(attributes, "markerUnits")) {
        if (*text == "strokeWidth")
            units = kUnitsStrokeWidth;
        else if (*text == "userSpaceOnUse")
            units = kUnitsUserSpace;
        else
            return svgParseError(error);
    }
    if (const std::string* text = svgAttribute(attributes, "id")) {
        if (text->empty())
            return svgParseError(error);
        id = *text;
    }
    if (const std::string* text = svgAttribute(attributes, "viewBox")) {
        if (text->empty())
            return svgParseError(error);
        viewBoxGiven = true;
        return parseSVGViewBox(text, &viewBox, error, 1.0);
    }
    return true;
}

void VLDSVGMarker::markerAddGraphics(const std::vector<Ref<VLDGraphic>>& added) {
    graphics.insert(graphics.end(), added.begin(), added.end());
}

VLDGraphic* VLDSVGMarker::markerGraphic() const {
    return graphics.empty() ? nullptr : graphics.front().get();
}

Ref<BezierPath> VLDSVGMarker::markerBezier() const {
    const VLDGraphic* graphic = markerGraphic();
    const Ref<BezierPath> path = graphic ? graphic->bezPath() : nullptr;
    if (!path || path->elementCount() < 2)
        return nullptr;
    return path->copy();
}

platform::Size VLDSVGMarker::viewBoxScale() const {
    // Without a viewBox the content is drawn in the marker's own units, whatever its size.
    if (!viewBoxGiven)
        return {1, 1};
    if (viewBox.size.width > kSmallestMarkerViewBox && viewBox.size.height > kSmallestMarkerViewBox)
        return {size.width / viewBox.size.width, size.height / viewBox.size.height};
    return size;
}

bool svgMarkerArrows(const VLDSVGMarkerSet& markers, const AffineTransform& transform, double lineWidth,
                     double pixelScale, const BezierPath& hostingPath, std::size_t maxMidGraphics,
                     VLDSVGMarkerArrows* result) {
    endArrows(markers, transform, lineWidth, pixelScale, result);
    std::vector<Ref<VLDGraphic>>* out = &result->markerGraphics;
    if (markers.start && markers.start->fixedOrientation() &&
        !placedGraphics(*markers.start, endPlace(hostingPath, true), lineWidth, pixelScale, maxMidGraphics,
                        out))
        return false;
    if (markers.mid &&
        !placedGraphics(*markers.mid, innerVertices(hostingPath), lineWidth, pixelScale, maxMidGraphics, out))
        return false;
    return !markers.end || !markers.end->fixedOrientation() ||
           placedGraphics(*markers.end, endPlace(hostingPath, false), lineWidth, pixelScale, maxMidGraphics,
                          out);
}
