/*
 * Turns an outline figure into the name of an SVG element and its attributes as text.
 * svgShapeElement takes the figure from a path graphic and hands it to svgElementForFigure, which
 * reads the number precision once and picks a builder by the figure's kind. pointsElement falls
 * back on pathElement, so a polygon or polyline can come out as a "path".
 */
#include "exchange/svg/writer/VLDSVGShapeElement.h"

#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDSVGPathData.h"
#include "shapes/VLDOutlineFigure.h"
#include "shapes/VLDPath.h"

#include <optional>

namespace {

using Kind = VLDOutlineFigure::Kind;

VLDSVGElementAttributes pathElement(const VLDOutlineFigure& figure, std::int32_t digits) {
    // A figure without an outline still gives an element: its "d" is empty, which SVG draws as
    // nothing.
    return {"path",
            {{"d", figure.outline ? svgPathWithPrecision(*figure.outline, digits) : std::string{}}}};
}

// The vertices as "points", or the path where they hold a curve or there are none.
VLDSVGElementAttributes pointsElement(const VLDOutlineFigure& figure, std::int32_t digits) {
    const bool closed = figure.kind == Kind::polygon;
    std::optional<std::string> points;
    if (figure.vertices)
        points = closed ? svgPolygonWithPrecision(*figure.vertices, digits)
                        : svgPointsWithPrecision(*figure.vertices, digits);
    // Empty points mean either that the figure has no vertices or that the point writer returned
    // nothing for them.
    if (!points)
        return pathElement(figure, digits);
    return {closed ? "polygon" : "polyline", {{"points", *points}}};
}

VLDSVGElementAttributes numberElement(const VLDOutlineFigure& figure, std::int32_t digits) {
    const auto number = [digits](double value) { return decimalStringWithPrecision(digits, value); };
    VLDSVGElementAttributes element;
    switch (figure.kind) {
    case Kind::rect:
        element = {"rect",
                   {{"x", number(figure.origin.x)},
                    {"y", number(figure.origin.y)},
                    {"width", number(figure.size.width)},
                    {"height", number(figure.size.height)}}};
        if (figure.cornerRadius) {
            element.attributes.emplace_back("rx", number(*figure.cornerRadius));
            element.attributes.emplace_back("ry", number(*figure.cornerRadius));
        }
        break;
    case Kind::ellipse:
        // For an ellipse the origin holds the centre and the size holds the two radii, not a box.
        // A circle takes its radius from the width alone.
        element = {"ellipse",
                   {{"cx", number(figure.origin.x)},
                    {"cy", number(figure.origin.y)},
                    {"rx", number(figure.size.width)},
                    {"ry", number(figure.size.height)}}};
        break;
    case Kind::circle:
        element = {"circle",
                   {{"cx", number(figure.origin.x)},
                    {"cy", number(figure.origin.y)},
                    {"r", number(figure.size.width)}}};
        break;
    // Paths, polylines and polygons do not get here, because svgElementForFigure sends them to the
    // other builders.
    default: // a line
        element = {"line",
                   {{"x1", number(figure.origin.x)},
                    {"y1", number(figure.origin.y)},
                    {"x2", number(figure.end.x)},
                    {"y2", number(figure.end.y)}}};
        break;
    }
    // The matrix turns about the origin of the coordinates, so the numbers above are those of the
    // figure before the turn. A quarter turn has cosine 0 and sine 1 and gives 0 1 -1 0 0 0, which
    // takes the point (1, 0) to (0, 1).
    if (const std::optional<VLDOutlineFigure::Turn>& turn = figure.turn) {
        const double c = turn->cosine, s = turn->sine;
        element.attributes.emplace_back("transform", "matrix(" + number(c) + ' ' + number(s) + ' ' +
                                                         number(-s) + ' ' + number(c) + " 0 0)");
    }
    return element;
}

} // namespace

std::string VLDSVGElementAttributes::valueForAttribute(std::string_view attribute) const {
    for (const auto& [name, value] : attributes)
        if (name == attribute)
            return value;
    // An attribute that is present but empty gives the same answer as a missing one.
    return {};
}

VLDSVGElementAttributes svgElementForFigure(const VLDOutlineFigure& figure) {
    const std::int32_t digits = numberStringPrecision();
    switch (figure.kind) {
    case Kind::path:
        return pathElement(figure, digits);
    case Kind::polyline:
    case Kind::polygon:
        return pointsElement(figure, digits);
    default:
        return numberElement(figure, digits);
    }
}

VLDSVGElementAttributes svgShapeElement(const VLDPath& graphic) {
    return svgElementForFigure(graphic.outlineFigure());
}
