/*
 * Carries a hatch boundary's spline edge between its pairs and a drawable curve. Reading collects
 * the edge's pairs and pulls the value lists out of them in DXF units; the cross-link then makes
 * either a nurb or a curve through the fit points, and appendEdgeToBezier joins that to the
 * boundary path. An edge made from a bezier segment fills the same lists so that loadEdgeLinePairs
 * can write them. Mirroring changes the DXF values alone, so it has to come before the cross-link
 * to show in the curve.
 */
#include "exchange/dxf/model/DXFSplineEdge.h"

#include "exchange/dxf/model/DXFFitPointCurve.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "exchange/dxf/model/VLDNURB.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDBezSegment.h"

#include "platform/BezierPath.h"

#include <algorithm>

using platform::Point;
using platform::Ref;

namespace {

// Codes that end a spline edge's pairs: the next edge, the fit-data or source-object count, the next
// boundary path and the hatch's own fields after its boundaries.
bool endsSplineEdge(std::int64_t code) {
    return code == 72 || code == 97 || code == 92 || code == 75 || code == 76;
}

// The fit data's codes: its count, the fit points and the two end tangents.
constexpr std::int64_t kFitDataCountCode = 97;
bool isFitDataCode(std::int64_t code) {
    return code == 11 || code == 21 || code == 12 || code == 22 || code == 13 || code == 23;
}

// A joint closer than this to the path's end needs no line to it.
constexpr double kJoined = 1e-9;

} // namespace

// Mark must already be past the edge's own 72, because a 72 stops the reading at once and leaves
// the edge without pairs. Afterwards mark is on the first pair that is not the edge's.
DXFSplineEdge::DXFSplineEdge(const DXFLinePairList& pairs, std::size_t* mark) {
    // The counts and knots, then the control points with any weights after them.
    while (*mark < pairs.size() && pairs[*mark]->codeLinePair() != 10 && pairs[*mark]->codeLinePair() != 20 &&
           !endsSplineEdge(pairs[*mark]->codeLinePair()))
        linePairsBase().push_back(pairs[(*mark)++]);
    while (*mark < pairs.size() && !endsSplineEdge(pairs[*mark]->codeLinePair()))
        linePairsBase().push_back(pairs[(*mark)++]);
    // The fit data, when fit points follow its count: a 97 followed by anything else is the path's count
    // of source objects.
    if (*mark + 1 < pairs.size() && pairs[*mark]->codeLinePair() == kFitDataCountCode &&
        isFitDataCode(pairs[*mark + 1]->codeLinePair())) {
        // The count is passed over and not kept; fit data is taken for as long as its codes
        // follow. So 97, 11, 21, 11, 21, 97 gives two fit points and stops at the second 97.
        ++*mark;
        while (*mark < pairs.size() && isFitDataCode(pairs[*mark]->codeLinePair()))
            linePairsBase().push_back(pairs[(*mark)++]);
    }
    loadInteger(&degree, 94, true);
    loadInteger(&rationalSpline, 73, true);
    loadInteger(&periodicSpline, 74, true);
    loadInteger(&nKnots, 95, true);
    loadInteger(&nControlPoints, 96, true);
    // The value loaded here is dropped: the calls are made for their required flag, and the full
    // lists come from numbersWithCode below.
    double first = 0;
    for (const std::int64_t code : {40, 10, 20})
        loadValue(&first, code, true);
    knotValues = numbersWithCode(40);
    weights = numbersWithCode(42);
    xs = numbersWithCode(10);
    ys = numbersWithCode(20);
    xFits = numbersWithCode(11);
    yFits = numbersWithCode(21);
    startTangent = loadPoint(12, 22);
    endTangent = loadPoint(13, 23);
}

// A cubic with four control points needs 4 + 3 + 1 = 8 knots, which the two runs of four below
// supply.
DXFSplineEdge::DXFSplineEdge(const VLDBezSegment& segment) : degree(3), nKnots(8), nControlPoints(4) {
    const double length = segment.segmentLength();
    // Repeating each end knot four times makes the curve begin and end on the outer control
    // points, so it is the segment itself. A segment of length 3 gets the knots 1, 1, 1, 1, 2, 2,
    // 2, 2.
    knotValues.assign(4, length / 3);
    knotValues.insert(knotValues.end(), 4, 2 * length / 3);
    for (const Point p : {segment.start(), segment.control1(), segment.control2(), segment.end()}) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
}

DXFSplineEdge::~DXFSplineEdge() = default;

void DXFSplineEdge::loadEdgeLinePairs(DXFLinePairList& pairs) const {
    const auto integer = [&pairs](std::int64_t code, std::uint64_t value) {
        pairs.push_back(platform::make<DXFIntegerLinePair>(code, static_cast<std::int64_t>(value)));
    };
    const auto text = [&pairs](std::int64_t code, double value) {
        pairs.push_back(platform::make<DXFStringLinePair>(
            code, decimalStringWithPrecision(numberStringPrecision(), value)));
    };
    integer(72, kSplineEdge);
    integer(94, degree);
    integer(73, rationalSpline);
    integer(74, periodicSpline);
    // Both counts come from the lists, not from nKnots and nControlPoints, so they agree with what
    // the loops write: 5 xs and 4 ys give a 96 of 4 and four coordinate pairs.
    integer(95, knotValues.size());
    integer(96, std::min(xs.size(), ys.size()));
    for (double knot : knotValues)
        text(40, knot);
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
        text(10, xs[i]);
        text(20, ys[i]);
    }
    integer(97, 0);
}

void DXFSplineEdge::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>&, const DXFHeaderSection& header,
                                           const std::vector<Ref<DXFLayer>>&) {
    // Unpaired control points are treated like missing ones, and the curve is then made from the
    // fit points.
    if (xs.empty() || xs.size() != ys.size()) {
        fitCurve = dxfCurveThroughDXFFitPoints(header, xFits, yFits, startTangent, endTangent);
        return;
    }
    nurb =
        VLDNURB::nurbWithDXFValues(degree, nControlPoints, knotValues, weights, xs, ys,
                                   [&header](double x, double y) { return header.vldPointWithDXFX(x, y); });
}

void DXFSplineEdge::appendEdgeToBezier(platform::BezierPath& path) const {
    if (fitCurve && !fitCurve->isEmpty()) {
        Point points[3] = {};
        for (int i = 0; i < fitCurve->elementCount(); ++i) {
            const platform::PathElement kind = fitCurve->elementAt(i, points);
            // The curve's opening move must not start a new subpath inside a boundary, so it
            // becomes a line to the curve's start, or nothing when the path already ends there.
            if (i == 0 && kind == platform::PathElement::moveTo) {
                if (path.isEmpty())
                    path.moveTo(points[0]);
                else if (distanceBetweenPoints(path.currentPoint(), points[0]) > kJoined)
                    path.lineTo(points[0]);
            } else if (kind != platform::PathElement::closePath) {
                // Close elements are left out, since closing here would cut the boundary off
                // before its later edges.
                path.appendElement(kind, points);
            }
        }
        return;
    }
    if (!nurb || !nurb->loadBezSegments() || nurb->exportBSegs().empty())
        return;
    // Joined like every other edge, so that a boundary never opens between two edges.
    const Point start = nurb->exportBSegs().front()->start();
    if (!path.isEmpty() && distanceBetweenPoints(path.currentPoint(), start) > kJoined)
        path.lineTo(start);
    nurb->appendSegmentsToPath(path);
}

platform::Rect DXFSplineEdge::dxfBounds() const {
    if (xs.empty() && !xFits.empty())
        return VLDNURB::controlBounds(xFits, yFits);
    return VLDNURB::controlBounds(xs, ys);
}

void DXFSplineEdge::mirrorAcrossYAxis() {
    for (double& x : xs)
        x = -x;
    for (double& x : xFits)
        x = -x;
    // The tangents are directions, but negating x mirrors them just as it does points: (1, 2)
    // becomes (-1, 2).
    for (std::optional<platform::Point>* tangent : {&startTangent, &endTangent})
        if (*tangent)
            (*tangent)->x = -(*tangent)->x;
}
