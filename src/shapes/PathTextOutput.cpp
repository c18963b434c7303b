#include "shapes/PathTextOutput.h"

#include "shapes/VLDBezier.h"

#include "foundation/VLDNumberStrings.h"
#include "geometry/SegmentShape.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDSVGPathData.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

const std::string kLineBreak = "\n";
// A move this close to the subpath start after a close only restarts the closed subpath.
constexpr double kRestartTolerance = 0.5;
// Points along a curve are kept evenly spaced by length only while their curve parameter stays this
// close to the length fraction; a curve that bends harder gets the finer pass.
constexpr double kEvenSpacingTolerance = 0.15;
constexpr int kCoarseSteps = 10;
constexpr int kFineSteps = 25;
// The length search stops at this fraction of the curve's larger bounding side.
constexpr double kLengthLimitFraction = 1.0 / 1000;

// The formatted coordinates of points, or nothing when any of them does not format.
std::optional<std::vector<std::string>> formatted(const PathTextCoordinates& coordinates,
                                                  std::initializer_list<Point> points) {
    std::vector<std::string> values;
    for (const Point& p : points) {
        std::optional<std::string> x = coordinates.across ? coordinates.across(p.x) : std::nullopt;
        std::optional<std::string> y = coordinates.down ? coordinates.down(p.y) : std::nullopt;
        if (!x || !y)
            return std::nullopt;
        values.push_back(std::move(*x));
        values.push_back(std::move(*y));
    }
    return values;
}

// The coordinates of element i: the vertex of a move or line, both controls and the end of a curve;
// nothing for a close or when a coordinate does not format.
std::optional<std::vector<std::string>> elementValues(const BezierPath& path, int i,
                                                      const PathTextCoordinates& coordinates) {
    Point points[3];
    switch (path.elementAt(i, points)) {
    case PathElement::moveTo:
    case PathElement::lineTo:
        return formatted(coordinates, {points[0]});
    case PathElement::curveTo:
        return formatted(coordinates, {points[0], points[1], points[2]});
    case PathElement::closePath:
        break;
    }
    return std::nullopt;
}

// The elements written: the move the path store adds after a closing element at the end draws nothing
// and is left out, so a closed triangle reads as move, two lines and close.
int writtenElementCount(const BezierPath& path) {
    const int n = path.elementCount();
    if (n >= 2 && path.elementAt(n - 1) == PathElement::moveTo &&
        path.elementAt(n - 2) == PathElement::closePath)
        return n - 1;
    return n;
}

std::string joinedWith(const std::vector<std::string>& values, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? separator : std::string()) + values[i];
    return text;
}

char elementCode(PathElement kind) {
    switch (kind) {
    case PathElement::moveTo:
        return 'M';
    case PathElement::lineTo:
        return 'L';
    case PathElement::curveTo:
        return 'C';
    case PathElement::closePath:
        break;
    }
    return 'X';
}

std::string pointLine(Point p, const PathTextCoordinates& coordinates) {
    const std::optional<std::vector<std::string>> values = formatted(coordinates, {p});
    return values ? joinedWith(*values, coordinates.separator) : std::string();
}

// The points inside a curved segment at steps fractions of its length; false, with nothing written,
// when check is set and a point's parameter strays from its length fraction.
bool appendEvenlySpaced(const VLDBezSegment& segment, int steps, double limit, bool check,
                        const PathTextCoordinates& coordinates, std::vector<std::string>* lines) {
    const std::size_t mark = lines->size();
    for (int k = 1; k < steps; ++k) {
        const double fraction = static_cast<double>(k) / steps;
        double t = 0;
        const Point p = segment.evalAtLengthFractionAlong(fraction, &t, limit);
        if (check && std::abs(t - fraction) > kEvenSpacingTolerance) {
            lines->resize(mark);
            return false;
        }
        lines->push_back(pointLine(p, coordinates));
        lines->push_back(kLineBreak);
    }
    return true;
}

} // namespace

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos)
        return text;
    // Within quotes a quote is doubled; commas and line breaks then stay inside the field.
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

std::optional<std::string> exportCSVString(const VLDBezier& graphic, const PathTextCoordinates& coordinates) {
    const Ref<BezierPath> path = graphic.bezPathForDrawing();
    if (!path || path->isEmpty())
        return std::nullopt;
    std::string line = (coordinates.layerName ? csvField(*coordinates.layerName) : std::string(" ")) + "," +
                       std::to_string(coordinates.layerIndex.value_or(graphic.graphicLayerIndex())) + ",";
    const int n = writtenElementCount(*path);
    for (int i = 0; i < n; ++i) {
        const PathElement kind = path->elementAt(i);
        if (kind == PathElement::closePath) {
            line += "X,,,,,,";
            continue;
        }
        const std::optional<std::vector<std::string>> values = elementValues(*path, i, coordinates);
        line += elementCode(kind);
        line += ",";
        if (!values) {
            line += ",,,,,,";
            continue;
        }
        // Moves and lines leave the four control columns empty.
        if (values->size() == 2)
            line += ",,,,";
        for (const std::string& value : *values)
            line += csvField(value) + ",";
    }
    return line + "\n";
}

void textTextForGraphic(const VLDBezier& graphic, const PathTextCoordinates& coordinates,
                        std::vector<std::string>* lines) {
    const Ref<BezierPath> path = graphic.bezPathForDrawing();
    if (!path || !lines)
        return;
    const int n = writtenElementCount(*path);
    bool closed = false;
    Point lastMove;
    for (int i = 0; i < n; ++i) {
        Point points[3];
        const PathElement kind = path->elementAt(i, points);
        if (kind == PathElement::closePath) {
            closed = true;
            continue;
        }
        if (kind == PathElement::moveTo) {
            const bool restart = closed && platform::length(points[0] - lastMove) <= kRestartTolerance;
            lastMove = points[0];
            if (restart)
                continue;
        }
        const std::optional<std::vector<std::string>> values = elementValues(*path, i, coordinates);
        if (!values) {
            closed = false;
            continue;
        }
        lines->push_back(joinedWith(*values, coordinates.separator));
        if (i < n - 1)
            lines->push_back(kLineBreak);
    }
}

void tableTextForGraphic(const VLDBezier& graphic, const PathTextCoordinates& coordinates,
                         std::vector<std::string>* lines) {
    const Ref<BezierPath> path = graphic.bezPathForDrawing();
    if (!path || !lines)
        return;
    const int n = writtenElementCount(*path);
    bool curved = false;
    for (int i = 0; i < n && !curved; ++i)
        curved = path->elementAt(i) == PathElement::curveTo;
    const std::string& separator = coordinates.separator;
    for (int i = 0; i < n; ++i) {
        const PathElement kind = path->elementAt(i);
        std::string row(1, elementCode(kind));
        const std::optional<std::vector<std::string>> values = elementValues(*path, i, coordinates);
        if (values) {
            // With a curve in the path every row has the curve's seven columns.
            if (curved && values->size() == 2)
                row += separator + separator + separator + separator;
            row += separator + joinedWith(*values, separator);
        }
        lines->push_back(row);
        if (i < n - 1)
            lines->push_back(kLineBreak);
    }
}

void svgTextForGraphic(const VLDBezier& graphic, std::vector<std::string>* lines) {
    const Ref<BezierPath> path = graphic.bezPathForDrawing();
    if (!path || !lines)
        return;
    std::string data = svgPathWithPrecision(*path, numberStringPrecision());
    if (!data.empty())
        lines->push_back(std::move(data));
}

void interpolateTextForGraphic(const VLDBezier& graphic, const PathTextCoordinates& coordinates,
                               std::vector<std::string>* lines) {
    const Ref<BezierPath> path = graphic.bezPathForDrawing();
    if (!path || !lines)
        return;
    const int count = segmentCountOfPath(path.get());
    if (count < 1)
        return;
    const Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
    for (int i = 0; i < count; ++i) {
        segment->loadFromPath(path.get(), i);
        if (i == 0) {
            lines->push_back(pointLine(segment->start(), coordinates));
            lines->push_back(kLineBreak);
        }
        if (!segment->isLinear()) {
            segment->segmentLength();
            const platform::Rect bounds = segment->quickSegBounds();
            const double limit = std::max(bounds.size.width, bounds.size.height) * kLengthLimitFraction;
            if (!appendEvenlySpaced(*segment, kCoarseSteps, limit, true, coordinates, lines))
                appendEvenlySpaced(*segment, kFineSteps, limit / 2, false, coordinates, lines);
        }
        lines->push_back(pointLine(segment->end(), coordinates));
        if (i < count - 1)
            lines->push_back(kLineBreak);
    }
}
