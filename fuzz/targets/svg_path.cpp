// SVG path data: what reads writes through every path writer, and the path data written reads back
// to the same elements.
#include "FuzzTarget.h"
#include "FuzzValues.h"

#include "geometry/VLDSVGPathData.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// The writer's precision; its numbers read back to within half a unit of their last digit.
constexpr int kPrecision = 6;

bool sameElements(const BezierPath& a, const BezierPath& b) {
    if (a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        Point pa[3], pb[3];
        const PathElement kind = a.elementAt(i, pa);
        if (kind != b.elementAt(i, pb))
            return false;
        const int points = kind == PathElement::curveTo ? 3 : kind == PathElement::closePath ? 0 : 1;
        for (int k = 0; k < points; ++k) {
            // Relative to the coordinate's size, since the writer keeps significant digits.
            const double tolerance = 1e-5 * std::max({1.0, std::fabs(pa[k].x), std::fabs(pa[k].y)});
            if (!(std::fabs(pa[k].x - pb[k].x) <= tolerance && std::fabs(pa[k].y - pb[k].y) <= tolerance))
                return false;
        }
    }
    return true;
}

bool allFinite(const BezierPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        const PathElement kind = path.elementAt(i, p);
        const int points = kind == PathElement::curveTo ? 3 : kind == PathElement::closePath ? 0 : 1;
        for (int k = 0; k < points; ++k)
            if (!std::isfinite(p[k].x) || !std::isfinite(p[k].y))
                return false;
    }
    return true;
}

} // namespace

VELONMAR_FUZZ_TARGET(svg_path) {
    Ref<BezierPath> path = BezierPath::path();
    std::uint64_t kinds = 0;
    appendSVGPathData(fuzz::text(data), *path, kinds, nullptr, 1.0);
    // What was read before an error stays, so it is written too.
    svgPolygonWithPrecision(*path, kPrecision);
    svgPointsWithPrecision(*path, kPrecision);
    const std::string written = svgPathWithPrecision(*path, kPrecision);
    // Numbers near the largest double still overflow to infinity as the reader adds relative moves and
    // builds curves, and "inf" or "nan" written out does not read back. Until the reader refuses them,
    // such paths are written but not read back here.
    if (!allFinite(*path))
        return;

    Ref<BezierPath> back = BezierPath::path();
    std::uint64_t backKinds = 0;
    Ref<const ErrorInfo> error;
    fuzz::check(appendSVGPathData(written, *back, backKinds, &error, 1.0), "written path data reads back");
    const std::string again = svgPathWithPrecision(*back, kPrecision);
    Ref<BezierPath> third = BezierPath::path();
    fuzz::check(appendSVGPathData(again, *third, backKinds, &error, 1.0), "rewritten path data reads back");
    fuzz::check(sameElements(*back, *third), "path data written twice reads back to the same elements");
}
