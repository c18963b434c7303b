#include "exchange/svg/reader/VLDSVGMarker.h"

#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/VLDErrorCatalogue.h"
#include "model/VLDGraphicRef.h"

#include "platform/BezierPath.h"
#include "platform/ErrorInfo.h"

#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace svgmarkerdetail {

// A direction shorter than this has no angle of its own.
constexpr double kShortestDirection = 1e-9;

// A vertex of the path as markers see it: its point and the directions the path arrives and leaves in.
struct MarkerVertex {
    Point point;
    std::optional<Point> in;
    std::optional<Point> out;
};

std::optional<Point> direction(Point from, Point to) {
    const Point d{to.x - from.x, to.y - from.y};
    if (std::hypot(d.x, d.y) <= kShortestDirection)
        return std::nullopt;
    return d;
}

// The first direction of a segment that is no point: toward its first control, its second, its end.
std::optional<Point> firstDirection(Point from, std::initializer_list<Point> toward) {
    for (const Point p : toward)
        if (const std::optional<Point> d = direction(from, p))
            return d;
    return std::nullopt;
}

// One drawn segment of the path: where it runs from and to, and its directions at both ends.
struct Segment {
    Point end;
    std::optional<Point> startDirection;
    std::optional<Point> endDirection;
};

// The vertices of every command: a move's point, a segment's end, a close's return to its subpath's
// start. A closed subpath's first and closing vertices take the directions across the close.
std::vector<MarkerVertex> markerVertices(const BezierPath& path) {
    std::vector<MarkerVertex> vertices;
    Point current, subpathStart;
    std::size_t subpathFirst = 0;
    bool afterClose = false;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        const platform::PathElement kind = path.elementAt(i, p);
        if (kind == platform::PathElement::moveTo) {
            // The move a close leaves at its subpath's start is no command of the file's.
            const bool implicit = afterClose && !direction(p[0], subpathStart);
            afterClose = false;
            if (implicit)
                continue;
            current = subpathStart = p[0];
            subpathFirst = vertices.size();
            vertices.push_back({p[0], std::nullopt, std::nullopt});
            continue;
        }
        Segment segment;
        if (kind == platform::PathElement::lineTo) {
            segment = {p[0], direction(current, p[0]), direction(current, p[0])};
        } else if (kind == platform::PathElement::curveTo) {
            segment = {p[2], firstDirection(current, {p[0], p[1], p[2]}),
                       firstDirection(p[2], {p[1], p[0], current})};
            if (segment.endDirection)
                segment.endDirection = Point{-segment.endDirection->x, -segment.endDirection->y};
        } else {
            segment = {subpathStart, direction(current, subpathStart), direction(current, subpathStart)};
        }
        if (vertices.empty())
            vertices.push_back({current, std::nullopt, std::nullopt});
        vertices.back().out = segment.startDirection;
        vertices.push_back({segment.end, segment.endDirection, std::nullopt});
        current = segment.end;
        if (kind == platform::PathElement::closePath) {
            afterClose = true;
            // A closed subpath turns through its start: the close arrives there as the first segment leaves.
            if (subpathFirst + 1 < vertices.size()) {
                vertices[subpathFirst].in = vertices.back().in;
                vertices.back().out = vertices[subpathFirst].out;
            }
        }
    }
    return vertices;
}

double angleOf(Point d) {
    return std::atan2(d.y, d.x);
}

// The angle a marker turns to at a vertex: halfway between the directions it arrives and leaves in.
double vertexAngle(const MarkerVertex& vertex) {
    if (vertex.in && vertex.out) {
        const double a = angleOf(*vertex.in);
        double turn = angleOf(*vertex.out) - a;
        while (turn > std::numbers::pi)
            turn -= 2 * std::numbers::pi;
        while (turn <= -std::numbers::pi)
            turn += 2 * std::numbers::pi;
        return a + turn / 2;
    }
    if (vertex.in)
        return angleOf(*vertex.in);
    return vertex.out ? angleOf(*vertex.out) : 0;
}

// Directions measured in the drawing, taken back to the path's own user space.
MarkerVertex inUserSpace(MarkerVertex vertex, const AffineTransform& linearInverse) {
    const auto back = [&](std::optional<Point>& d) {
        if (d)
            d = linearInverse.transformPoint(*d);
    };
    back(vertex.in);
    back(vertex.out);
    return vertex;
}

AffineTransform linearPart(const AffineTransform& t) {
    platform::AffineTransformStruct m = t.transformStruct();
    m.tX = 0;
    m.tY = 0;
    return AffineTransform(m);
}

VLDSVGMarkerPlacement place(const VLDSVGMarker& marker, const MarkerVertex& vertex, double angle,
                            const AffineTransform& linear, double strokeWidth, double pixelScale) {
    AffineTransform boxToDrawing = AffineTransform::rotationByRadians(angle);
    boxToDrawing.appendTransform(linear);
    boxToDrawing.appendTransform(AffineTransform::translation(vertex.point.x, vertex.point.y));
    VLDSVGMarkerPlacement placement;
    placement.marker = &marker;
    placement.content = marker.contentToBox(strokeWidth, pixelScale);
    placement.content.appendTransform(boxToDrawing);
    placement.clip = marker.clipBox(strokeWidth, pixelScale);
    placement.clipTransform = boxToDrawing;
    return placement;
}

} // namespace svgmarkerdetail

using namespace svgmarkerdetail;

void VLDSVGMarker::loadFromAttributes(const SVGAttributes& given, platform::Size reference, double pixelScale,
                                      std::vector<std::string>* leftOut) {
    SVGAttributes attributes = given;
    if (const std::string* style = svgAttribute(given, "style")) {
        Ref<const platform::ErrorInfo> ignored;
        parseSVGStyleText(*style, &attributes, &ignored);
        attributes = trimSVGAttributeWhitespace(std::move(attributes));
    }
    const auto read = [&](std::string_view name, const auto& reader) {
        const std::string* text = svgAttribute(attributes, name);
        if (text && !reader(*text))
            leftOut->push_back(std::string(name));
    };
    Ref<const platform::ErrorInfo> error;
    // The box is in the units markerUnits names, measured as a user length is (read in points, then
    // taken back to user units, so that an absolute unit keeps its size); a percentage is of the
    // viewport's side.
    const double userScale = pixelScale > 0 ? pixelScale : 1.0;
    const auto boxSide = [&](double* out, double viewportSide) {
        return [&, out, viewportSide](const std::string& text) {
            double side = 0;
            if (!parseSVGLength(&text, viewportSide, &side, &error, userScale) || !(side >= 0))
                return false;
            *out = side / userScale;
            return true;
        };
    };
    read("markerWidth", boxSide(&size.width, reference.width));
    read("markerHeight", boxSide(&size.height, reference.height));
    read("refX", [&](const std::string& text) {
        return parseSVGLength(&text, reference.width, &ref.x, &error, pixelScale);
    });
    read("refY", [&](const std::string& text) {
        return parseSVGLength(&text, reference.height, &ref.y, &error, pixelScale);
    });
    read("orient", [&](const std::string& text) {
        if (text == "auto" || text == "auto-start-reverse") {
            startReversed = text == "auto-start-reverse";
            orientation.reset();
            return true;
        }
        double angle = 0;
        if (text.empty() || !parseSVGAngle(text, &angle, &error))
            return false;
        orientation = angle;
        return true;
    });
    read("markerUnits", [&](const std::string& text) {
        if (text != "strokeWidth" && text != "userSpaceOnUse")
            return false;
        units = text == "strokeWidth" ? kUnitsStrokeWidth : kUnitsUserSpace;
        return true;
    });
    read("overflow", [&](const std::string& text) {
        // What a marker inherits is its container's, whose own box does not clip by default.
        clips = text != "visible" && text != "auto" && text != "inherit";
        return true;
    });
    read("id", [&](const std::string& text) {
        id = text;
        return !text.empty();
    });
    read("viewBox", [&](const std::string& text) {
        platform::Rect box;
        if (text.empty() || !parseSVGViewBox(&text, &box, &error, 1.0))
            return false;
        viewBox = box;
        viewBoxGiven = box.size.width > 0 && box.size.height > 0;
        return true;
    });
    read("preserveAspectRatio", [&](const std::string& text) {
        std::uint32_t flags = 0;
        if (!parseSVGPreserveAspectRatio(&text, &flags, &error))
            return false;
        aspect = flags;
        return true;
    });
}

void VLDSVGMarker::markerAddGraphics(const std::vector<Ref<VLDGraphic>>& added) {
    graphics.insert(graphics.end(), added.begin(), added.end());
}

double VLDSVGMarker::boxScale(double strokeWidth) const {
    return units == kUnitsStrokeWidth ? strokeWidth : 1;
}

AffineTransform VLDSVGMarker::viewBoxFit(double pixelScale) const {
    if (!viewBoxGiven)
        return {};
    const platform::Rect box =
        platform::makeRect(viewBox.origin.x * pixelScale, viewBox.origin.y * pixelScale,
                           viewBox.size.width * pixelScale, viewBox.size.height * pixelScale);
    return svgViewBoxTransform(box, aspect,
                               platform::makeRect(0, 0, size.width * pixelScale, size.height * pixelScale));
}

AffineTransform VLDSVGMarker::contentToBox(double strokeWidth, double pixelScale) const {
    AffineTransform t = viewBoxFit(pixelScale);
    // The reference point, where the fitted content puts it, comes to the vertex.
    const Point reference = t.transformPoint(ref);
    t.appendTransform(AffineTransform::translation(-reference.x, -reference.y));
    t.appendTransform(AffineTransform::scaling(boxScale(strokeWidth), boxScale(strokeWidth)));
    return t;
}

std::optional<platform::Rect> VLDSVGMarker::clipBox(double strokeWidth, double pixelScale) const {
    if (!clips)
        return std::nullopt;
    // The box moves with the reference point and scales as the content does.
    const Point reference = viewBoxFit(pixelScale).transformPoint(ref);
    const double s = boxScale(strokeWidth);
    return platform::makeRect(-reference.x * s, -reference.y * s, size.width * pixelScale * s,
                              size.height * pixelScale * s);
}

std::vector<VLDSVGMarkerPlacement> svgMarkerPlacements(const VLDSVGMarkerSet& markers,
                                                       const AffineTransform& transform, double strokeWidth,
                                                       double pixelScale, const BezierPath& hostingPath) {
    std::vector<VLDSVGMarkerPlacement> placements;
    const std::vector<MarkerVertex> vertices = markerVertices(hostingPath);
    if (vertices.empty())
        return placements;
    const AffineTransform linear = linearPart(transform);
    AffineTransform inverse = linear;
    if (!inverse.invert())
        return placements;
    const auto add = [&](const VLDSVGMarker& marker, const MarkerVertex& vertex, bool start) {
        double angle = vertexAngle(inUserSpace(vertex, inverse));
        if (start && marker.reversesAtStart())
            angle += std::numbers::pi;
        placements.push_back(place(marker, vertex, marker.fixedOrientation().value_or(angle), linear,
                                   strokeWidth, pixelScale));
    };
    if (markers.start)
        add(*markers.start, vertices.front(), true);
    if (markers.mid)
        for (std::size_t i = 1; i + 1 < vertices.size(); ++i)
            add(*markers.mid, vertices[i], false);
    if (markers.end)
        add(*markers.end, vertices.back(), false);
    return placements;
}
