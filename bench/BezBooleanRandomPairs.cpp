// The common region of many seeded random pairs of closed paths, each pair asked in both orders: polygons
// of random corners (some crossing themselves, some of up to 1600 corners), polygons and rectangles on a
// coarse grid (so that edges and corners of the two lie on each other), turned regular polygons, ovals and
// random curved paths. It times the whole set, against Clipper on the polygon pairs when it is installed, and
// prints a fingerprint of every result bit for bit: a change meant to leave the results alone must leave the
// fingerprint alone. With --results=FILE, each result is also written to FILE as exact text, one line per
// pair, to find the pairs that differ.

#include "ClipperPeer.h"
#include "RatioReporter.h"
#include "geometry/VLDBezBoolean.h"
#include "platform/BezierPath.h"

#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

constexpr int kPairs = 10000;

// Random numbers that are the same on every platform: the engine is fixed by the standard, the mapping to
// doubles here.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine(seed) {}
    double unit() { return static_cast<double>(engine() >> 11) * 0x1p-53; }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return static_cast<int>(engine() % static_cast<std::uint64_t>(n)); }

private:
    std::mt19937_64 engine;
};

Ref<BezierPath> polygon(const std::vector<Point>& points) {
    auto path = BezierPath::path();
    path->appendPoints(points);
    path->closePath();
    return path;
}

// Corners around a centre at random radii, in order of angle: a simple polygon. On a grid of the given
// step when step > 0.
std::vector<Point> starCorners(Dice& dice, Point centre, double radius, int n, double step) {
    std::vector<Point> points;
    const double turn = dice.unit() * 2 * std::numbers::pi;
    for (int k = 0; k < n; ++k) {
        const double a = turn + 2 * std::numbers::pi * (k + 0.8 * dice.unit()) / n;
        const double r = radius * dice.between(0.3, 1);
        Point p{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
        if (step > 0)
            p = {std::round(p.x / step) * step, std::round(p.y / step) * step};
        if (points.empty() || p != points.back())
            points.push_back(p);
    }
    return points;
}

Ref<BezierPath> randomShape(Dice& dice, bool& polygonal) {
    polygonal = true;
    const Point centre{dice.between(-40, 40), dice.between(-40, 40)};
    const double radius = dice.between(30, 120);
    if (dice.below(40) == 0) // a simple polygon of many corners
        return polygon(starCorners(dice, centre, radius, 100 + dice.below(1500), 0));
    switch (dice.below(7)) {
    case 0: // a simple polygon
        return polygon(starCorners(dice, centre, radius, 3 + dice.below(60), 0));
    case 1: { // random corners in a box, crossing itself
        std::vector<Point> points;
        const int n = 3 + dice.below(24);
        for (int k = 0; k < n; ++k)
            points.push_back({dice.between(-100, 100), dice.between(-100, 100)});
        return polygon(points);
    }
    case 2: // a simple polygon on a grid
        return polygon(starCorners(dice, {std::round(centre.x / 10) * 10, std::round(centre.y / 10) * 10},
                                   radius, 3 + dice.below(30), 10));
    case 3: { // rectangles on a grid, the second a hole or an island beside the first
        auto rect = [&](double grid) {
            const double x0 = grid * dice.below(10) - 50, y0 = grid * dice.below(10) - 50;
            return platform::makeRect(x0, y0, grid * (1 + dice.below(10)), grid * (1 + dice.below(10)));
        };
        auto path = BezierPath::pathWithRect(rect(10));
        if (dice.below(2))
            path->appendPath(*BezierPath::pathWithRect(rect(10))->reversedPath());
        return path;
    }
    case 4: { // a regular polygon about the origin, turned by a random multiple of a small angle
        const int n = 3 + dice.below(40);
        std::vector<Point> points;
        const double turn = dice.below(4) * std::numbers::pi / n / 2;
        for (int k = 0; k < n; ++k) {
            const double a = turn + 2 * std::numbers::pi * k / n;
            points.push_back({100 * std::cos(a), 100 * std::sin(a)});
        }
        return polygon(points);
    }
    case 5: // an oval
        polygonal = false;
        return BezierPath::pathWithOvalInRect(
            platform::makeRect(centre.x - radius, centre.y - radius / 2, 2 * radius, radius));
    default: { // curves through random corners around a centre
        polygonal = false;
        const std::vector<Point> corners = starCorners(dice, centre, radius, 3 + dice.below(12), 0);
        auto path = BezierPath::path();
        path->moveTo(corners[0]);
        for (std::size_t k = 1; k <= corners.size(); ++k) {
            const Point from = corners[k - 1], to = corners[k % corners.size()];
            const Point bulge{dice.between(-20, 20), dice.between(-20, 20)};
            path->curveTo(to, from + (to - from) / 3 + bulge, from + (to - from) * (2.0 / 3) - bulge);
        }
        path->closePath();
        return path;
    }
    }
}

struct Pair {
    Ref<BezierPath> a;
    Ref<BezierPath> b;
    bool polygons;
};

const std::vector<Pair>& pairs() {
    static const std::vector<Pair> all = [] {
        Dice dice(20261215);
        std::vector<Pair> list;
        for (int i = 0; i < kPairs; ++i) {
            bool first = false, second = false;
            Ref<BezierPath> a = randomShape(dice, first);
            Ref<BezierPath> b = randomShape(dice, second);
            list.push_back({a, b, first && second});
            list.push_back({b, a, first && second});
        }
        return list;
    }();
    return all;
}

void ours(benchmark::State& state, bool polygonsOnly) {
    for (auto _ : state) {
        for (const Pair& pair : pairs()) {
            if (!polygonsOnly || pair.polygons)
                benchmark::DoNotOptimize(intersectWithPath(*pair.a, pair.b.get()));
        }
    }
}

#ifdef VELONMAR_HAVE_CLIPPER

void clipper(benchmark::State& state) {
    std::vector<std::pair<ClipperLib::Paths, ClipperLib::Paths>> inputs;
    for (const Pair& pair : pairs()) {
        if (pair.polygons)
            inputs.emplace_back(clipperPaths(*pair.a), clipperPaths(*pair.b));
    }
    for (auto _ : state) {
        for (const auto& [a, b] : inputs) {
            ClipperLib::Clipper clipper;
            clipper.AddPaths(a, ClipperLib::ptSubject, true);
            clipper.AddPaths(b, ClipperLib::ptClip, true);
            ClipperLib::Paths result;
            clipper.Execute(ClipperLib::ctIntersection, result, ClipperLib::pftNonZero,
                            ClipperLib::pftNonZero);
            benchmark::DoNotOptimize(result);
        }
    }
}

#endif

// FNV-1a over the bytes given.
void mix(std::uint64_t& hash, const void* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= static_cast<const unsigned char*>(bytes)[i];
        hash *= 0x100000001b3ULL;
    }
}

// The fingerprint of every pair's result, each result written to results when it is open.
std::uint64_t fingerprint(std::FILE* results) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const Pair& pair : pairs()) {
        const Ref<BezierPath> result = intersectWithPath(*pair.a, pair.b.get());
        const int count = result ? result->elementCount() : -1;
        mix(hash, &count, sizeof count);
        for (int i = 0; i < count; ++i) {
            Point pts[3];
            const platform::PathElement kind = result->elementAt(i, pts);
            const int n = kind == platform::PathElement::curveTo     ? 3
                          : kind == platform::PathElement::closePath ? 0
                                                                     : 1;
            const int k = static_cast<int>(kind);
            mix(hash, &k, sizeof k);
            if (results)
                std::fprintf(results, "%s%c", i ? " " : "", "MLCZ"[k]);
            for (int j = 0; j < n; ++j) {
                mix(hash, &pts[j].x, sizeof pts[j].x);
                mix(hash, &pts[j].y, sizeof pts[j].y);
                if (results)
                    std::fprintf(results, "%s%a,%a", j ? " " : "", pts[j].x, pts[j].y);
            }
        }
        if (results)
            std::fprintf(results, count < 0 ? "none\n" : "\n");
    }
    return hash;
}

} // namespace

int main(int argc, char** argv) {
    // Before the arguments are taken apart: tuning the heap may start the program again with them.
    platform::tuneHeapForDrawings();
    const char* resultsFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--results=", 10) == 0) {
            resultsFile = argv[i] + 10;
            std::memmove(argv + i, argv + i + 1, sizeof(char*) * (argc - i));
            --argc, --i;
        }
    }
    benchmark::RegisterBenchmark("random pairs/ours", [](benchmark::State& state) { ours(state, false); });
    benchmark::RegisterBenchmark("random polygons/ours", [](benchmark::State& state) { ours(state, true); });
#ifdef VELONMAR_HAVE_CLIPPER
    benchmark::RegisterBenchmark("random polygons/clipper", [](benchmark::State& state) { clipper(state); });
#endif
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("clipper", {"random polygons"});

    std::FILE* results = resultsFile ? std::fopen(resultsFile, "w") : nullptr;
    if (resultsFile && !results) {
        std::fprintf(stderr, "cannot write %s\n", resultsFile);
        return 1;
    }
    const std::uint64_t hash = fingerprint(results);
    if (results)
        std::fclose(results);
    std::printf("\nfingerprint of the %zu results: %016" PRIx64 "\n", pairs().size(), hash);
    return 0;
}
