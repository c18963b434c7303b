// Crossings of curves with curves and of lines with curves, side by side with the same work done by
// lib2geom when it is available. After the runs, the time ratios (ours / lib2geom) are printed, and the
// crossings both found are compared.

#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersect.h"
#include "geometry/VLDIntersectionSpec.h"
#include "platform/BezierPath.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#ifdef VELONMAR_HAVE_LIB2GEOM
#include <2geom/bezier-curve.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using platform::Point;

namespace {

// A fixed table of curve and line pairs is run through our intersection finder and, when lib2geom
// is compiled in, through its intersect call. The entries are converted to each library's own
// segment types before the timed loops, which then do little besides the intersections. Once the
// runs are over, main finds the crossings of each pair again, outside the timing, and prints how
// many each side found and how far apart they lie. The straight flag of a pair decides which
// benchmarks take it, how its second segment is converted and which segment is the receiver.
struct Controls {
    Point p[4];
};

// a is a curve in each entry. When straight is true, b uses just p[0] and p[3], and the table
// leaves its inner points empty.
struct Pair {
    const char* name;
    Controls a;
    Controls b; // a line when straight
    bool straight;
};

// Curves against curves and lines against curves, with one to several crossings each.
const std::vector<Pair>& pairs() {
    static const std::vector<Pair> all = {
        {"arches",
         {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}},
         {{{-20, 60}, {40, -30}, {60, -30}, {120, 60}}},
         false},
        {"loop and S",
         {{{0, 0}, {200, 100}, {-100, 100}, {100, 0}}},
         {{{0, 60}, {150, 0}, {-50, 0}, {100, 50}}},
         false},
        {"S and S",
         {{{0, 0}, {150, 50}, {-50, 150}, {100, 200}}},
         {{{100, 0}, {-50, 50}, {150, 150}, {0, 200}}},
         false},
        {"long flat",
         {{{-1000, 20}, {-300, 25}, {400, 15}, {1200, 22}}},
         {{{-900, 0}, {-200, 40}, {300, 0}, {1100, 40}}},
         false},
        {"arch and line", {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}}, {{{-10, 40}, {}, {}, {110, 40}}}, true},
        {"S and line",
         {{{0, 0}, {150, 50}, {-50, 150}, {100, 200}}},
         {{{-20, 20}, {}, {}, {120, 180}}},
         true},
        {"loop and line",
         {{{0, 0}, {200, 100}, {-100, 100}, {100, 0}}},
         {{{0, 10}, {}, {}, {100, 60}}},
         true},
        {"flat and line",
         {{{-1000, 20}, {-300, 25}, {400, 15}, {1200, 22}}},
         {{{-500, -10}, {}, {}, {600, 60}}},
         true},
    };
    return all;
}

// Our finders halve curves until flat within this; lib2geom is asked for the same precision.
constexpr double kPrecision = 0.001;

platform::Ref<VLDBezSegment> segmentOf(const Controls& c, bool straight) {
    auto s = platform::make<VLDBezSegment>();
    s->setStart(c.p[0]), s->setEnd(c.p[3]);
    if (straight) {
        // This takes no arguments, so the end points must already be set.
        s->setLinearControls();
    } else {
        s->setControl1(c.p[1]), s->setControl2(c.p[2]);
        s->setCurved(true);
    }
    s->setSegValid(true);
    return s;
}

// The table's control points lie between -1000 and 1200, and a Bézier curve stays within the hull
// of its control points, so no segment reaches the edge of this box.
const platform::Rect kWatchBox = platform::makeRect(-2000, -2000, 4000, 4000);

std::vector<Point> ourCrossings(const Pair& pair) {
    auto a = segmentOf(pair.a, false), b = segmentOf(pair.b, pair.straight);
    VLDIntersectionSpec spec;
    // The line is the receiver so that both peers measure one crossing per true crossing.
    if (pair.straight)
        b->findCombineIntersections(*a, kPrecision, kWatchBox, spec, false, false);
    else
        a->findCombineIntersections(*b, kPrecision, kWatchBox, spec, false, false);
    // Duplicates must go before the points are read, since main compares their count with that of
    // geomCrossings, which drops near-coincident answers as well.
    spec.cleanDuplicates();
    std::vector<Point> points;
    for (std::int64_t i = 0; i < spec.intersectionCount(); ++i)
        points.push_back(spec.intersectionWithIndex(i));
    return points;
}

// The table has four pairs of either kind, so one iteration, and the time reported for it, covers
// four intersections. The receiver is chosen as in ourCrossings, but duplicates are left in, so
// removing them is not timed.
void oursOf(benchmark::State& state, bool straight) {
    std::vector<std::pair<platform::Ref<VLDBezSegment>, platform::Ref<VLDBezSegment>>> segments;
    for (const Pair& pair : pairs()) {
        if (pair.straight == straight)
            segments.emplace_back(segmentOf(pair.a, false), segmentOf(pair.b, pair.straight));
    }
    VLDIntersectionSpec spec;
    for (auto _ : state) {
        for (const auto& [a, b] : segments) {
            // spec is shared by the pairs; without this, crossings would pile up from pair to pair
            // and from one iteration to the next.
            spec.clearIntersections();
            if (straight)
                b->findCombineIntersections(*a, kPrecision, kWatchBox, spec, false, false);
            else
                a->findCombineIntersections(*b, kPrecision, kWatchBox, spec, false, false);
            benchmark::DoNotOptimize(spec.intersectionCount());
        }
    }
}

void oursCurveCurve(benchmark::State& state) {
    oursOf(state, false);
}
void oursLineCurve(benchmark::State& state) {
    oursOf(state, true);
}

// The cutting line answers only one crossing per segment; timed for scale, not compared.
void oursKnife(benchmark::State& state) {
    // Knives and targets are built up front so that the loop times the cuts alone.
    std::vector<std::pair<platform::Ref<VLDIntersect>, platform::Ref<platform::BezierPath>>> knives;
    for (const Pair& pair : pairs()) {
        if (!pair.straight)
            continue;
        auto knife = platform::make<VLDIntersect>();
        auto line = platform::BezierPath::path();
        line->moveTo(pair.b.p[0]), line->lineTo(pair.b.p[3]);
        knife->setIntersectLine(*line);
        auto target = platform::BezierPath::path();
        // curveTo takes the end point first and then the two controls, hence p[3] ahead of p[1]
        // and p[2].
        target->moveTo(pair.a.p[0]), target->curveTo(pair.a.p[3], pair.a.p[1], pair.a.p[2]);
        knives.emplace_back(knife, target);
    }
    for (auto _ : state) {
        for (const auto& [knife, target] : knives)
            benchmark::DoNotOptimize(knife->intersectsWithPath(*target, 0));
    }
}

BENCHMARK(oursCurveCurve)->Name("curve-curve/ours");
BENCHMARK(oursLineCurve)->Name("line-curve/ours");
BENCHMARK(oursKnife)->Name("knife-curve/ours");

#ifdef VELONMAR_HAVE_LIB2GEOM

Geom::Point geomPoint(Point p) {
    return Geom::Point(p.x, p.y);
}

Geom::CubicBezier geomCubic(const Controls& c) {
    return Geom::CubicBezier(geomPoint(c.p[0]), geomPoint(c.p[1]), geomPoint(c.p[2]), geomPoint(c.p[3]));
}

Geom::LineSegment geomLine(const Controls& c) {
    return Geom::LineSegment(geomPoint(c.p[0]), geomPoint(c.p[3]));
}

// The curve is the receiver here and the line the argument, the reverse of ourCrossings.
std::vector<Point> geomCrossings(const Pair& pair) {
    const Geom::CubicBezier a = geomCubic(pair.a);
    std::vector<Geom::CurveIntersection> found;
    if (pair.straight)
        found = a.intersect(geomLine(pair.b), kPrecision);
    else
        found = a.intersect(geomCubic(pair.b), kPrecision);
    std::vector<Point> points;
    for (const Geom::CurveIntersection& x : found) {
        const Geom::Point p = x.point();
        // Near-coincident answers of one crossing count once, as ours are cleaned of duplicates.
        const bool known = std::any_of(points.begin(), points.end(), [&](Point q) {
            // Each answer is measured against the points kept so far, so the first of a close
            // group stays and the later ones drop out.
            return std::hypot(q.x - p[Geom::X], q.y - p[Geom::Y]) < VLDIntersectionSpec::kDuplicateDistance;
        });
        if (!known)
            points.push_back({p[Geom::X], p[Geom::Y]});
    }
    return points;
}

// curves runs in step with either lines or otherCurves: the flag decides which of the two is
// filled, and the other stays empty and is not indexed.
void geomOf(benchmark::State& state, bool straight) {
    std::vector<Geom::CubicBezier> curves;
    std::vector<Geom::CubicBezier> otherCurves;
    std::vector<Geom::LineSegment> lines;
    for (const Pair& pair : pairs()) {
        if (pair.straight != straight)
            continue;
        curves.push_back(geomCubic(pair.a));
        if (straight)
            lines.push_back(geomLine(pair.b));
        else
            otherCurves.push_back(geomCubic(pair.b));
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < curves.size(); ++i) {
            if (straight)
                benchmark::DoNotOptimize(curves[i].intersect(lines[i], kPrecision));
            else
                benchmark::DoNotOptimize(curves[i].intersect(otherCurves[i], kPrecision));
        }
    }
}

void geomCurveCurve(benchmark::State& state) {
    geomOf(state, false);
}
void geomLineCurve(benchmark::State& state) {
    geomOf(state, true);
}

// The part before the slash repeats the names of our own benchmarks, so one entry in main's list
// stands for both sides.
BENCHMARK(geomCurveCurve)->Name("curve-curve/lib2geom");
BENCHMARK(geomLineCurve)->Name("line-curve/lib2geom");

#endif

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    // A failed run ends the program here, so the crossings are not compared either.
    if (!reporter.runAll(&argc, argv))
        return 1;

#ifdef VELONMAR_HAVE_LIB2GEOM
    reporter.printRatios("lib2geom", {"curve-curve", "line-curve"});
    std::printf("\nCrossings found (ours after removing duplicates within %.2f; lib2geom at %.3g)\n",
                VLDIntersectionSpec::kDuplicateDistance, kPrecision);
    for (const Pair& pair : pairs()) {
        const std::vector<Point> mine = ourCrossings(pair);
        const std::vector<Point> theirs = geomCrossings(pair);
        // For each of their crossings, the distance to our nearest one.
        double worst = 0;
        // The matching goes one way and is not one to one. On a line, theirs at 10 and 20 against
        // ours at 10 and 23 give distances 0 and 3, so worst is 3. A crossing that only we found
        // shows in the counts, not here.
        for (const Point& t : theirs) {
            // If we found none, this infinity carries through to the printed distance; if they
            // found none, worst stays 0.
            double nearest = INFINITY;
            for (const Point& m : mine)
                nearest = std::min(nearest, std::hypot(m.x - t.x, m.y - t.y));
            worst = std::max(worst, nearest);
        }
        std::printf("  %-14s ours %zu  lib2geom %zu  %s  farthest match %.3g\n", pair.name, mine.size(),
                    theirs.size(), mine.size() == theirs.size() ? "same count" : "COUNTS DIFFER", worst);
    }
#else
    // Our own benchmarks have run by this point; only the ratios and the crossing table are left
    // out.
    std::printf("\nlib2geom was not found: no comparison.\n");
#endif
    return 0;
}
