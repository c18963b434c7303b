// The guide snaps of the snap list: moving lines onto parallel scene lines, moving points onto scene
// lines, moving lines through scene points, and moving points level or plumb with scene points.

#include "canvas/grids/VLDSnapList.h"
#include "foundation/PlaneGeometry.h"

#include <cmath>

using platform::Point;

namespace {

// Lines no longer than this are passed over while matches are gathered, so a direction is always
// taken from two distinct points and a division by the line's length never meets zero.
constexpr double kShortestGuideLine = 1e-4;
constexpr double kParallelSlopes = 0.001;

struct GuideDirection {
    bool horizontal = false;
    bool vertical = false;
    double slope = 0;
};

// The axis tests are exact, so a line from (0, 0) to (0.001, 10) is oblique with slope 10000, not
// vertical. Testing x first also keeps the division below away from a zero run.
GuideDirection guideDirectionOf(Point a, Point b) {
    if (a.x == b.x)
        return {false, true, kGuideVerticalSlope};
    if (a.y == b.y)
        return {true, false, 0};
    return {false, false, (b.y - a.y) / (b.x - a.x)};
}

bool guideOblique(const VLDGuideSnapStat& s) {
    return !s.horizontal && !s.vertical;
}

// Tells whether two guides differ enough in direction to fix a position together. The order of the
// arguments does not matter. An oblique guide must lean about 14 degrees or more away from an axis
// guide, which is what the limits 4 and 0.25 amount to.
bool guideCrosses(const VLDGuideSnapStat& r, const VLDGuideSnapStat& b) {
    if ((r.horizontal && b.vertical) || (r.vertical && b.horizontal))
        return true;
    if (guideOblique(b) && r.vertical && std::fabs(b.slope) < 4)
        return true;
    if (guideOblique(b) && r.horizontal && std::fabs(b.slope) > 0.25)
        return true;
    if (b.vertical && guideOblique(r) && std::fabs(r.slope) < 4)
        return true;
    if (b.horizontal && guideOblique(r) && std::fabs(r.slope) > 0.25)
        return true;
    // For two oblique guides the product of the slopes must be near 1 in size: 2 and -0.5 differ
    // by 1.5 in size and multiply to -1, so they cross. A horizontal guide reaching this test
    // fails it, since its product is 0.
    return std::fabs(std::fabs(r.slope) - std::fabs(b.slope)) > 0.2 &&
           std::fabs(std::fabs(r.slope * b.slope) - 1) < 0.5;
}

bool guidesParallel(const VLDGuideSnapStat& a, const VLDGuideSnapStat& b) {
    // An axis guide runs only with guides of the same axis flag; a slope of 0.0005 is still
    // oblique and does not run with a horizontal one.
    return (a.horizontal && b.horizontal) || (a.vertical && b.vertical) ||
           (guideOblique(a) && guideOblique(b) && std::fabs(a.slope - b.slope) < kParallelSlopes);
}

// A line of the record's direction through point, as two points.
std::pair<Point, Point> guideLineThrough(Point point, const VLDGuideSnapStat& s) {
    if (s.vertical)
        return {point, point + Point{0, 1}};
    return {point, point + Point{1, s.slope}};
}

// Only found decides; the outside flag is dropped, so a meeting point beyond the ends of the given
// points is accepted. Callers limit how far away it may be by comparing it with the snap radius.
bool guideLinesMeet(std::pair<Point, Point> a, std::pair<Point, Point> b, Point* at) {
    bool found = false, outside = false;
    lineIntersection(&found, &outside, at, a.first, a.second, b.first, b.second);
    return found;
}

// The foot starts as q itself, so if the helper writes none the caller's shift comes out as zero.
Point guideFoot(Point q, Point a, Point b) {
    Point f = q;
    bool outside = false;
    distanceToLineWithFoot(&f, &outside, q, a, b);
    return f;
}

// How far q lies from the line ab across the record's direction.
double guideOffLine(Point q, Point a, Point b, const VLDGuideSnapStat& s) {
    // On an axis only one coordinate counts and the length of the line is ignored: (500, 3) lies 3
    // off the line from (0, 0) to (10, 0).
    if (s.horizontal)
        return std::fabs(q.y - a.y);
    if (s.vertical)
        return std::fabs(q.x - a.x);
    return distanceFromPointToLine(q, a, b);
}

// The longest of the candidates; a later one replaces an earlier only when strictly longer.
std::pair<Point, Point> longestGuideOf(std::initializer_list<std::pair<Point, Point>> spans) {
    // The list must hold at least one candidate, since the first is read before the loop.
    std::pair<Point, Point> longest = *spans.begin();
    for (const auto& span : spans)
        if (distanceBetweenPoints(span.first, span.second) >
            distanceBetweenPoints(longest.first, longest.second))
            longest = span;
    return longest;
}

// A guide of the point q against the line ab: kept when it runs with the best guide and q lies on the line
// within matchRadius; drawn as the longest of its three segments, with the marker on q.
bool keepPointOnLineGuide(VLDGuideSnapStat& s, const VLDGuideSnapStat& best, Point q, Point a, Point b,
                          double matchRadius) {
    const bool keep =
        (guidesParallel(s, best) || guideCrosses(s, best)) && guideOffLine(q, a, b, s) < matchRadius;
    // Ends and marker are written even when the answer is no, because packGuideStats keeps a lone
    // record whatever the answer. With a at 0, b at 10 and q at 15 along the line the lengths are
    // 15, 5 and 10, so the guide runs from a to q and covers the line too.
    std::tie(s.guideStart, s.guideEnd) = longestGuideOf({{a, q}, {b, q}, {a, b}});
    s.marker = q;
    return keep;
}

} // namespace

template <typename Keep> std::size_t VLDSnapList::packGuideStats(Keep keep) {
    // A lone record is the best one, so it stays without a test; keep is still called because it
    // fills in the guide's ends.
    if (nGuideSnapStats_ == 1) {
        keep(guideSnapStats_[0]);
        return 1;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < nGuideSnapStats_; ++i) {
        // keep works on a copy and the result goes to a slot at or before the one just read, so no
        // unread record is overwritten. Slots before i may change, though, which is why callers
        // must not hold pointers into the array here.
        VLDGuideSnapStat stat = guideSnapStats_[i];
        if (keep(stat))
            guideSnapStats_[kept++] = stat;
    }
    nGuideSnapStats_ = kept;
    return kept;
}

// Records are appended, so the caller resets the count first. measure gets a record with its
// indices, direction and kind already set; it must set the distance, and a record it refuses is
// dropped. When the array is full the search ends, so the matches come from the first pairs in
// list order, not from the nearest.
template <typename Measure>
void VLDSnapList::collectAlongLines(bool movingLines, Point vector, std::size_t innerCount,
                                    VLDGuideSnapKind kind, Measure measure) {
    const VLDSnapListData& lines = movingLines ? movingSnapList_ : sceneSnapList_;
    // Scene lines stay where they are, so only moving lines are displaced.
    const Point offset = movingLines ? vector : Point{};
    for (std::size_t l = 0; l < lines.nLines && nGuideSnapStats_ < kGuideStatCapacity; ++l) {
        const Point a = lines.lines[l][0] + offset, b = lines.lines[l][1] + offset;
        if (distanceBetweenPoints(a, b) <= kShortestGuideLine)
            continue;
        const GuideDirection direction = guideDirectionOf(a, b);
        for (std::size_t i = 0; i < innerCount && nGuideSnapStats_ < kGuideStatCapacity; ++i) {
            VLDGuideSnapStat stat;
            // l counts lines and i counts the other list's items, so which of them is the moving
            // index depends on the side the lines came from.
            stat.movingIndex = movingLines ? l : i;
            stat.sceneIndex = movingLines ? i : l;
            stat.horizontal = direction.horizontal;
            stat.vertical = direction.vertical;
            stat.slope = direction.slope;
            stat.kind = kind;
            if (measure(stat, a, b, i))
                guideSnapStats_[nGuideSnapStats_++] = stat;
        }
    }
}

namespace {

// The nearest record, earliest on ties; and the nearest that crosses it, or none.
struct BestAndPartnerGuides {
    // Both point into the records that were searched, so they hold only until those are packed or
    // gathered again.
    const VLDGuideSnapStat* best = nullptr;
    const VLDGuideSnapStat* partner = nullptr;
};

// Two passes, since the partner can be chosen only once the best is settled. With a horizontal
// record at distance 3 and vertical ones at 1 and 2, the best is the vertical at 1 and the partner
// the horizontal at 3; the vertical at 2 does not cross the best. Without records both stay null,
// so callers return before reading best.
BestAndPartnerGuides bestAndPartnerGuides(std::span<const VLDGuideSnapStat> stats) {
    BestAndPartnerGuides found;
    for (const VLDGuideSnapStat& s : stats)
        if (!found.best || s.distance < found.best->distance)
            found.best = &s;
    for (const VLDGuideSnapStat& s : stats)
        if (&s != found.best && guideCrosses(s, *found.best) &&
            (!found.partner || s.distance < found.partner->distance))
            found.partner = &s;
    return found;
}

} // namespace

std::size_t VLDSnapList::snapPointsHorizontalVerticalWithVector(Point* vector, double snapRadius,
                                                                double matchRadius) {
    // Cleared before the early return, so a snap with nothing to compare leaves no matches from an
    // earlier one behind.
    nGuideSnapStats_ = 0;
    guidesPathValid = false;
    const VLDSnapListData& moving = movingSnapList_;
    const VLDSnapListData& scene = sceneSnapList_;
    if (moving.nPoints == 0 || scene.nPoints == 0)
        return 0;
    const Point v = *vector;
    for (std::size_t m = 0; m < moving.nPoints && nGuideSnapStats_ < kGuideStatCapacity; ++m) {
        const Point p = moving.points[m] + v;
        for (std::size_t s = 0; s < scene.nPoints && nGuideSnapStats_ < kGuideStatCapacity; ++s) {
            const Point q = scene.points[s];
            VLDGuideSnapStat stat;
            stat.movingIndex = m;
            stat.sceneIndex = s;
            stat.kind = VLDGuideSnapKind::levelOrPlumb;
            // A pair close on both axes is a plumb match only.
            if (const double dx = std::fabs(q.x - p.x); dx < snapRadius) {
                stat.vertical = true;
                stat.slope = kGuideVerticalSlope;
                stat.distance = dx;
            } else if (const double dy = std::fabs(q.y - p.y); dy < snapRadius) {
                stat.horizontal = true;
                stat.distance = dy;
            } else {
                continue;
            }
            guideSnapStats_[nGuideSnapStats_++] = stat;
        }
    }
    if (nGuideSnapStats_ == 0)
        return 0;
    const BestAndPartnerGuides found = bestAndPartnerGuides(guideSnapStats());
    // Copied by value, because packing rewrites the array while the filter below still compares
    // against best and partner.
    const VLDGuideSnapStat best = *found.best;
    const bool hasPartner = found.partner != nullptr;
    const VLDGuideSnapStat partner = hasPartner ? *found.partner : VLDGuideSnapStat{};
    // Sets one component of the vector outright from the undisplaced point and leaves the other
    // alone. With a moving point at (10, 20), a scene point at (52, 90) and the vector (40, 5), a
    // plumb match makes the vector (42, 5).
    const auto align = [&](const VLDGuideSnapStat& s) {
        const Point p = moving.points[s.movingIndex];
        const Point q = scene.points[s.sceneIndex];
        if (s.horizontal)
            vector->y = q.y - p.y;
        else
            vector->x = q.x - p.x;
    };
    // Every record here is horizontal or vertical, so a partner is on the other axis from the best
    // and the two settings do not undo each other.
    if (hasPartner)
        align(partner);
    align(best);
    const auto axis = [&](const VLDGuideSnapStat& s, Point q) { return s.horizontal ? q.y : q.x; };
    return packGuideStats([&](VLDGuideSnapStat& s) {
        const Point q = scene.points[s.sceneIndex];
        bool keep = false;
        // Keeps the records whose scene point shares the snapped level or plumb line, judged by
        // the scene coordinate on that axis: against the best on its axis, against the partner on
        // the other.
        if (s.horizontal == best.horizontal)
            keep = std::fabs(axis(s, q) - axis(best, scene.points[best.sceneIndex])) < matchRadius;
        else if (hasPartner)
            keep = std::fabs(axis(s, q) - axis(partner, scene.points[partner.sceneIndex])) < matchRadius;
        // Read after the vector was adjusted, so the guide starts at the snapped position.
        s.guideStart = moving.points[s.movingIndex] + *vector;
        s.guideEnd = q;
        s.marker = q;
        return keep;
    });
}

std::size_t VLDSnapList::snapMovingLinesAgainstScenePointsWithVector(Point* vector, double snapRadius,
                                                                     double matchRadius) {
    nGuideSnapStats_ = 0;
    guidesPathValid = false;
    const VLDSnapListData& moving = movingSnapList_;
    const VLDSnapListData& scene = sceneSnapList_;
    if (moving.nLines == 0 || scene.nPoints == 0)
        return 0;
    const Point v = *vector;
    // Distances are measured across each displaced line, at the vector as it came in.
    collectAlongLines(true, v, scene.nPoints, VLDGuideSnapKind::lineThroughPoint,
                      [&](VLDGuideSnapStat& stat, Point a, Point b, std::size_t i) {
                          stat.distance = guideOffLine(scene.points[i], a, b, stat);
                          return stat.distance < snapRadius;
                      });
    if (nGuideSnapStats_ == 0)
        return 0;
    const BestAndPartnerGuides found = bestAndPartnerGuides(guideSnapStats());
    const VLDGuideSnapStat best = *found.best;
    // Reads the vector at each call: before the shift it gives the lines as they were matched, in
    // the filter below it gives them as snapped.
    const auto movedLine = [&](const VLDGuideSnapStat& s) {
        return std::pair{moving.lines[s.movingIndex][0] + *vector, moving.lines[s.movingIndex][1] + *vector};
    };
    bool shifted = false;
    if (found.partner) {
        const VLDGuideSnapStat& partner = *found.partner;
        Point x, y;
        // x is where the two moving lines meet, y where lines of the same directions through their
        // scene points meet, so moving x onto y puts both lines through their points. Lines y = 10
        // and x = 20 with points (5, 12) and (23, 40) give x (20, 10), y (23, 12) and a shift of
        // (3, 2), used only if its length, about 3.6, is under the snap radius.
        if (guideLinesMeet(movedLine(best), movedLine(partner), &x) &&
            guideLinesMeet(guideLineThrough(scene.points[best.sceneIndex], best),
                           guideLineThrough(scene.points[partner.sceneIndex], partner), &y) &&
            distanceBetweenPoints(x, y) < snapRadius) {
            *vector += y - x;
            shifted = true;
        }
    }
    // Without a usable partner the best line alone is moved, straight across itself, until it
    // passes through its point.
    if (!shifted) {
        const Point q = scene.points[best.sceneIndex];
        const auto [a, b] = movedLine(best);
        *vector += q - guideFoot(q, a, b);
    }
    return packGuideStats([&](VLDGuideSnapStat& s) {
        const auto [a, b] = movedLine(s);
        return keepPointOnLineGuide(s, best, scene.points[s.sceneIndex], a, b, matchRadius);
    });
}

std::size_t VLDSnapList::snapMovingPointsAgainstSceneGuidesWithVector(Point* vector, double snapRadius,
                                                                      double matchRadius) {
    nGuideSnapStats_ = 0;
    guidesPathValid = false;
    const VLDSnapListData& moving = movingSnapList_;
    const VLDSnapListData& scene = sceneSnapList_;
    if (moving.nPoints == 0 || scene.nLines == 0)
        return 0;
    const Point v = *vector;
    // The scene's lines are the outer list here, so i counts moving points and the vector is added
    // to them instead of to the lines.
    collectAlongLines(false, v, moving.nPoints, VLDGuideSnapKind::pointOnLine,
                      [&](VLDGuideSnapStat& stat, Point a, Point b, std::size_t i) {
                          stat.distance = guideOffLine(moving.points[i] + v, a, b, stat);
                          return stat.distance < snapRadius;
                      });
    if (nGuideSnapStats_ == 0)
        return 0;
    const BestAndPartnerGuides found = bestAndPartnerGuides(guideSnapStats());
    const VLDGuideSnapStat best = *found.best;
    const auto sceneLine = [&](const VLDGuideSnapStat& s) {
        return std::pair{scene.lines[s.sceneIndex][0], scene.lines[s.sceneIndex][1]};
    };
    const Point p = moving.points[best.movingIndex] + *vector;
    Point y;
    // The corner must lie within the snap radius of the best record's point. For a point at (48,
    // 31) and scene lines x = 50 and y = 30 the shift is (2, -1), about 2.2 long; with a smaller
    // radius only the nearer line y = 30 is used and the shift is (0, -1).
    if (found.partner && guideLinesMeet(sceneLine(best), sceneLine(*found.partner), &y) &&
        distanceBetweenPoints(y, p) < snapRadius) {
        // The point goes to the corner of the two lines.
        *vector += y - p;
    } else {
        const auto [a, b] = sceneLine(best);
        *vector += guideFoot(p, a, b) - p;
    }
    // Distances are taken again at the snapped position, so a record that was within the snap
    // radius before the shift may now fail the tighter match test.
    return packGuideStats([&](VLDGuideSnapStat& s) {
        const auto [a, b] = sceneLine(s);
        return keepPointOnLineGuide(s, best, moving.points[s.movingIndex] + *vector, a, b, matchRadius);
    });
}

std::size_t VLDSnapList::guideSnapWithVector(Point* vector, double snapRadius, double matchRadius) {
    nGuideSnapStats_ = 0;
    guidesPathValid = false;
    const VLDSnapListData& moving = movingSnapList_;
    const VLDSnapListData& scene = sceneSnapList_;
    if (moving.nLines == 0 || scene.nLines == 0)
        return 0;
    const Point v = *vector;
    collectAlongLines(true, v, scene.nLines, VLDGuideSnapKind::lineOnLine,
                      [&](VLDGuideSnapStat& stat, Point a, Point b, std::size_t i) {
                          const Point c = scene.lines[i][0], d = scene.lines[i][1];
                          const GuideDirection direction{stat.horizontal, stat.vertical, stat.slope};
                          bool match = false;
                          if (direction.vertical) {
                              stat.distance = std::fabs(c.x - a.x);
                              // The distance is taken from one scene end only, so the other must
                              // agree with it within the match radius, or the scene line leans too
                              // much to count as vertical.
                              match = stat.distance < snapRadius && std::fabs(c.x - d.x) < matchRadius;
                          } else if (direction.horizontal) {
                              stat.distance = std::fabs(c.y - a.y);
                              match = stat.distance < snapRadius && std::fabs(c.y - d.y) < matchRadius;
                          } else {
                              // Signed distances of both scene ends from the moving line: equal only when
                              // parallel.
                              const double length = distanceBetweenPoints(a, b);
                              // The sign tells the side of the moving line. Ends at 4 and -4 are
                              // equally far but 8 apart, so that scene line cuts across and is
                              // refused; ends at 4 and 4.5 pass with a match radius of 1 and give
                              // the distance 4.
                              const auto signedOff = [&](Point q) {
                                  return ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) / length;
                              };
                              const double t = signedOff(c), u = signedOff(d);
                              stat.distance = std::min(std::fabs(t), std::fabs(u));
                              match = std::fabs(t) < snapRadius && std::fabs(u) < snapRadius &&
                                      std::fabs(t - u) < matchRadius;
                          }
                          return match;
                      });
    if (nGuideSnapStats_ == 0)
        return 0;
    const BestAndPartnerGuides found = bestAndPartnerGuides(guideSnapStats());
    const VLDGuideSnapStat best = *found.best;
    const auto sceneLine = [&](const VLDGuideSnapStat& s) {
        return std::pair{scene.lines[s.sceneIndex][0], scene.lines[s.sceneIndex][1]};
    };
    // The first end of the best moving line stands for the whole line: it goes to the corner of
    // the two scene lines, or else to its foot on the best one.
    const Point p = moving.lines[best.movingIndex][0] + *vector;
    Point y;
    if (found.partner && guideLinesMeet(sceneLine(*found.partner), sceneLine(best), &y) &&
        distanceBetweenPoints(y, p) < snapRadius) {
        *vector += y - p;
    } else {
        const auto [c, d] = sceneLine(best);
        const Point f = guideFoot(p, c, d);
        if (distanceBetweenPoints(f, p) >= snapRadius) {
            nGuideSnapStats_ = 0;
            return 0;
        }
        *vector += f - p;
    }
    return packGuideStats([&](VLDGuideSnapStat& s) {
        const auto [c, d] = sceneLine(s);
        const Point a = moving.lines[s.movingIndex][0] + *vector,
                    b = moving.lines[s.movingIndex][1] + *vector;
        bool near = false;
        if (s.horizontal)
            near = std::fabs(c.y - a.y) < matchRadius;
        else if (s.vertical)
            near = std::fabs(c.x - a.x) < matchRadius;
        else
            near = distanceFromPointToLine(c, a, b) < matchRadius &&
                   distanceFromPointToLine(d, a, b) < matchRadius;
        // Joins an end of one line to an end of the other, so a scene line from 0 to 10 and a
        // moving line from 30 to 40 give a guide from 0 to 40. The marker is not set for this
        // kind.
        std::tie(s.guideStart, s.guideEnd) = longestGuideOf({{c, b}, {c, a}, {d, a}, {d, b}});
        return (guidesParallel(s, best) || guideCrosses(s, best)) && near;
    });
}
