/*
 * Builds the two sides of a wall along a centre line segment, measures how tightly they are
 * squeezed, and finds where the sides of a whole wall cross. fitWallSides lays the edges half a
 * thickness to either side: the left one runs with the centre line, the right one against it, and
 * the splitting, measuring and joining code relies on that. A pinch segment stands for a run of
 * pieces and replaces its edges with curves that join the neighbouring pieces.
 * wallEdgeIntersections reads the finished edges, so the pieces need their thickness loaded
 * beforehand.
 */
#include "shapes/VLDWallBezSegment.h"

#include "foundation/PlaneGeometry.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The angle is in radians. Callers scale the vector by half a thickness or by a control length.
Point wallBezSegmentUnitAt(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

// Two crossings nearer than this along both edges are one; the same limit the other walls use.
constexpr double kWallBezSegmentCrossingLimit = 0.05;
// However a wall winds over itself, its crossing test tries no more pairs of pieces than this, so that a
// scribbled wall read from a file still draws in reasonable time; crossings beyond it go unfound.
constexpr std::size_t kMostPiecePairs = 400000;
// Below this a piece has no length to measure its pinch by.
constexpr double kShortestMeasuredPiece = 0.0005;

} // namespace

// Either edge may be null when it is not wanted. A straight centre from (0, 0) to (10, 0) with
// thickness 2 has the normal (0, -1), so left runs from (0, -1) to (10, -1) and right from (10, 1)
// back to (0, 1).
void fitWallSides(const VLDBezSegment& centre, VLDBezSegment* left, VLDBezSegment* right, double thickness) {
    const double h = thickness / 2;
    if (centre.curved()) {
        Point l[4];
        Point r[4];
        for (int i = 0; i < 4; ++i) {
            // Samples the centre at 0, 1/3, 2/3 and 1; the offset points are what each curved edge
            // is loaded from.
            const double t = i / 3.0;
            const Point p = centre.evalAtPercentAlong(t);
            double theta = 0;
            centre.loadTangent(&theta, t);
            const Point n = wallBezSegmentUnitAt(normalizedAngle(theta - M_PI / 2));
            l[i] = p + h * n;
            // Filling from the back turns the right edge round: r[0] lies beside the end of the
            // centre line.
            r[3 - i] = p - h * n;
        }
        if (left) {
            left->loadBezSegmentForStart(l[0], l[1], l[2], l[3]);
            left->setCurved(true);
        }
        if (right) {
            right->loadBezSegmentForStart(r[0], r[1], r[2], r[3]);
            right->setCurved(true);
        }
    } else {
        // A straight piece has one direction, so a single normal serves both of its ends.
        const Point n =
            wallBezSegmentUnitAt(normalizedAngle(angleFromPointToPoint(centre.start(), centre.end()) - M_PI / 2));
        if (left) {
            left->setStart(centre.start() + h * n);
            left->setEnd(centre.end() + h * n);
            left->setLinearControls();
            left->setCurved(false);
        }
        if (right) {
            right->setStart(centre.end() - h * n);
            right->setEnd(centre.start() - h * n);
            right->setLinearControls();
            right->setCurved(false);
        }
    }
    // Both branches end here. An edge may hold flags from an earlier use, so each is marked as a
    // valid, drawn piece that neither moves nor closes.
    for (VLDBezSegment* edge : {left, right}) {
        if (!edge)
            continue;
        edge->clearSegment();
        edge->setSegValid(true);
        edge->setCloseSeg(false);
        edge->setMoveSeg(false);
    }
}

// Wall segment

VLDWallBezSegment::VLDWallBezSegment()
    : leftEdge(platform::make<VLDBezSegment>()), rightEdge(platform::make<VLDBezSegment>()) {}

VLDWallBezSegment::VLDWallBezSegment(const BezierPath* path, int index, double wallThickness)
    : VLDBezSegment(path, index), leftEdge(platform::make<VLDBezSegment>()),
      rightEdge(platform::make<VLDBezSegment>()) {
    // When the path gives no valid segment at this index, the new edges stay unfitted and the
    // master index keeps its default.
    if (segValid()) {
        loadWithWallThickness(wallThickness);
        masterIndex = static_cast<std::uint64_t>(index);
    }
}

// Takes the centre line and the measures, but not the edges: the copy gets new, unfitted ones. Fit
// them with loadWithWallThickness or replace them, as withMaster does.
VLDWallBezSegment::VLDWallBezSegment(const VLDWallBezSegment& source)
    : VLDBezSegment(), thickness(source.thickness), leftEdge(platform::make<VLDBezSegment>()),
      rightEdge(platform::make<VLDBezSegment>()), pinch(source.pinch), maxPinch(source.maxPinch),
      variation(source.variation), masterIndex(source.masterIndex) {
    loadFromSegment(source);
}

// Copying the master passes on its thickness, master index and measures; then the centre and the
// edges are exchanged for the piece's own. Until examineWallWithDivisions runs on the piece, its
// pinch and variation are those of the master.
Ref<VLDWallBezSegment> VLDWallBezSegment::withMaster(const VLDWallBezSegment& master,
                                                     const VLDBezSegment& centre, Ref<VLDBezSegment> left,
                                                     Ref<VLDBezSegment> right) {
    const Ref<VLDWallBezSegment> piece = platform::make<VLDWallBezSegment>(master);
    piece->loadFromSegment(centre);
    piece->leftEdge = std::move(left);
    piece->rightEdge = std::move(right);
    return piece;
}

VLDWallBezSegment::~VLDWallBezSegment() = default;

// The edges are not fitted here; that waits for loadWithWallThickness.
void VLDWallBezSegment::loadFromPath(const BezierPath* path, int index) {
    VLDBezSegment::loadFromPath(path, index);
    masterIndex = static_cast<std::uint64_t>(index);
}

void VLDWallBezSegment::loadWithWallThickness(double wallThickness) {
    thickness = wallThickness;
    // The existing edge objects are refitted in place, so whoever holds one of them sees the new
    // shape.
    fitWallSides(*this, leftEdge.get(), rightEdge.get(), wallThickness);
}

// Compares the piece with an average one and checks how well its edges keep their distance. The
// edges must already be fitted to the current thickness.
void VLDWallBezSegment::examineWallWithDivisions(int divisions, double masterLength, int intervals) {
    const double average = intervals > 0 ? masterLength / intervals : 0;
    const double length = computeSegmentLength();
    // A master 120 long in 12 intervals averages 10, so a piece 2.5 long has a pinch of 4. Above 1
    // means shorter than average. A piece too short to measure keeps its earlier pinch.
    if (length > kShortestMeasuredPiece)
        pinch = average / length;
    // The whole piece's pinch is the starting value; the loop can only raise it.
    maxPinch = pinch;
    double worst = 0;
    if (divisions >= 3) {
        Point previous = start();
        // Five divisions look at the fractions 0.2, 0.4 and 0.6. Fewer than three give no point to
        // look at, and the variation is then 0.
        for (int i = 1; i <= divisions - 2; ++i) {
            const double s = static_cast<double>(i) / divisions;
            const Point p = evalAtPercentAlong(s);
            if (thickness > 0) {
                // The error is a share of the thickness: with thickness 8, an edge point 4.4 from
                // the centre line is off by 0.4, which gives 0.05.
                const double dl =
                    std::abs(distanceBetweenPoints(leftEdge->evalAtPercentAlong(s), p) - thickness / 2) /
                    thickness;
                const double dr =
                    std::abs(distanceBetweenPoints(rightEdge->evalAtPercentAlong(1 - s), p) - thickness / 2) /
                    thickness;
                worst = std::max({worst, dl, dr});
            }
            const double chord = distanceBetweenPoints(previous, p);
            // An average of 10 over 5 divisions expects chords of 2, so a chord of 0.25 gives a
            // pinch of 8. Coincident points are passed over, since their chord would be a zero
            // divisor.
            if (chord > 0 && average / (divisions * chord) > maxPinch)
                maxPinch = average / (divisions * chord);
            previous = p;
        }
    }
    variation = worst;
}

// Splits the centre line and hands on the master index. The thickness and edges of a and b are not
// set here, so they need loadWithWallThickness before their sides are used.
void VLDWallBezSegment::splitWallSegToLeft(VLDWallBezSegment& a, VLDWallBezSegment& b) const {
    splitToLeft(a, b);
    a.masterIndex = masterIndex;
    b.masterIndex = masterIndex;
}

WallSegmentPair VLDWallBezSegment::divideWallAtFraction(double t) const {
    // The base version is named outright: an unqualified call would reach the override below,
    // which calls this method again without end.
    const SegmentPair centre = VLDBezSegment::divideAtFraction(t);
    const SegmentPair left = leftEdge->divideAtFraction(t);
    // At t = 0.25 the right edge is cut at 0.75, and its second part is the one beside the first
    // quarter of the centre. That is why right[1] goes with the first piece and right[0] with the
    // second. The edges are cut, not refitted, so together they keep the shape of the whole.
    const SegmentPair right = rightEdge->divideAtFraction(1 - t);
    return {withMaster(*this, *centre[0], left[0], right[1]),
            withMaster(*this, *centre[1], left[1], right[0])};
}

// Code that knows only the base class still gets wall pieces with their edges from this override.
SegmentPair VLDWallBezSegment::divideAtFraction(double t) const {
    const WallSegmentPair pair = divideWallAtFraction(t);
    return {pair[0], pair[1]};
}

void VLDWallBezSegment::translateSegmentByVector(Point v) {
    // Centre and edges move by the same vector, so the fit holds without being computed again.
    VLDBezSegment::translateSegmentByVector(v);
    leftEdge->translateSegmentByVector(v);
    rightEdge->translateSegmentByVector(v);
}

void VLDWallBezSegment::cleanSegment() {
    // The edges are cleaned along with the centre line, so that no sides of the former piece stay
    // behind.
    leftEdge->cleanSegment();
    rightEdge->cleanSegment();
    VLDBezSegment::cleanSegment();
    thickness = 0;
    masterIndex = kNoMasterIndex;
}

// Left edges follow the wall and right edges run against it. Appending the left ones from first to
// last and then the right ones from last to first therefore goes round the wall in one direction.
void VLDWallBezSegment::appendLeftWallSegmentToPath(BezierPath& path, WallInteriorAppending* spec) const {
    if (spec)
        leftEdge->appendToPath(path, *spec);
    else
        leftEdge->appendToPath(path);
}

void VLDWallBezSegment::appendRightWallSegmentToPath(BezierPath& path, WallInteriorAppending* spec) const {
    if (spec)
        rightEdge->appendToPath(path, *spec);
    else
        rightEdge->appendToPath(path);
}

std::string VLDWallBezSegment::description() const {
    char text[256];
    // The variation is printed as a percentage, so 0.05 shows as 5.00000. The ratio after "pr" is
    // given as 0 when there is no pinch to divide by, and text beyond the buffer is cut off.
    std::snprintf(text, sizeof text,
                  "bezWallSeg - start: %4.1f %4.1f maxVar %8.5f pinch: %5.2f maxPinch: %6.2f pr %6.2f length "
                  "%4.3f forMasterSegment: %ld",
                  start().x, start().y, 100 * variation, pinch, maxPinch, pinch != 0 ? maxPinch / pinch : 0.0,
                  computeSegmentLength(), static_cast<long>(masterIndex));
    return text;
}

// Pinch segment

VLDWallPinchSegment::VLDWallPinchSegment() = default;

// The first piece supplies the centre line and measures, with new edges. It is not entered in
// pinched here.
VLDWallPinchSegment::VLDWallPinchSegment(const VLDWallBezSegment& first) : VLDWallBezSegment(first) {}

// For a run that reaches the end of the wall: its last pinched piece becomes the departing one, so
// that loadWithWallThickness has edges to join to. With nothing pinched there is no such piece,
// and the segment is then fitted as an ordinary one.
void VLDWallPinchSegment::closeNoDepartSegment() {
    if (pinched.empty())
        return;
    depart = pinched.back();
    pinched.pop_back();
}

// Averages the joints of the run into the point that the replacing edges turn about. Joints at (0,
// 0), (3, 0) and (3, 3) give (2, 1).
void VLDWallPinchSegment::computePinchPoint() {
    Point sum{};
    int count = 0;
    if (!pinched.empty()) {
        if (arrive) {
            sum = sum + arrive->end();
            ++count;
        }
        // Starts at the second piece: the first begins where the arriving piece ends, and counting
        // that joint twice would pull the average toward it.
        for (std::size_t i = 1; i < pinched.size(); ++i) {
            sum = sum + pinched[i]->start();
            ++count;
        }
    } else {
        // With nothing pinched between them, the two neighbours alone give the point, halfway
        // between their facing ends.
        if (arrive) {
            sum = sum + arrive->end();
            ++count;
        }
        if (depart) {
            sum = sum + depart->start();
            ++count;
        }
    }
    pinchCentre = count > 0 ? Point{sum.x / count, sum.y / count} : Point{};
}

// Draws a curve from a to b round the pinch centre, which computePinchPoint must have set. Each
// control lies half the chord away, at right angles to the line from the centre. For a centre at
// (0, 0), a = (4, 0) and b = (0, 4), half the chord is about 2.83 and the controls are (4, 2.83)
// and (2.83, 4).
void VLDWallPinchSegment::loadReplacingEdge(VLDBezSegment& edge, Point a, Point b) const {
    const double f = distanceBetweenPoints(a, b) / 2;
    edge.setStart(a);
    edge.setControl1(a + f * wallBezSegmentUnitAt(normalizedAngle(angleFromPointToPoint(pinchCentre, a) + M_PI / 2)));
    edge.setControl2(b + f * wallBezSegmentUnitAt(normalizedAngle(angleFromPointToPoint(pinchCentre, b) - M_PI / 2)));
    edge.setEnd(b);
    edge.clearSegment();
    edge.setCurved(true);
    edge.setSegValid(true);
    edge.setMoveSeg(false);
    edge.setCloseSeg(false);
}

void VLDWallPinchSegment::loadWithWallThickness(double wallThickness) {
    // Without a departing piece there is nothing to join to, so the segment gets the plain
    // parallel edges.
    if (!depart) {
        VLDWallBezSegment::loadWithWallThickness(wallThickness);
        return;
    }
    thickness = wallThickness;
    // The pinch centre must be known before loadReplacingEdge runs, and the neighbours below must
    // be fitted before their edge ends are read.
    computePinchPoint();
    if (arrive)
        arrive->loadWithWallThickness(wallThickness);
    depart->loadWithWallThickness(wallThickness);
    // Without an arriving piece the run starts the wall: the edges start where the first pinched piece's
    // own edges would.
    Ref<VLDBezSegment> arriveLeft = arrive ? arrive->leftWallBezSeg() : nullptr;
    Ref<VLDBezSegment> arriveRight = arrive ? arrive->rightWallBezSeg() : nullptr;
    if (!arrive) {
        arriveLeft = platform::make<VLDBezSegment>();
        arriveRight = platform::make<VLDBezSegment>();
        fitWallSides(pinched.empty() ? *depart : *pinched.front(), arriveLeft.get(), arriveRight.get(),
                     wallThickness);
        // The temporary edges shrink to their points beside the start of the run. The joins below
        // read the left edge's end and the right edge's start, so those two are moved there.
        arriveLeft->setEnd(arriveLeft->start());
        arriveRight->setStart(arriveRight->end());
    }
    // The right side runs backward, so its replacement leads from the departing piece to the
    // arriving one, while the left leads from arriving to departing.
    loadReplacingEdge(*rightWallBezSeg(), depart->rightWallBezSeg()->end(), arriveRight->start());
    loadReplacingEdge(*leftWallBezSeg(), arriveLeft->end(), depart->leftWallBezSeg()->start());
}

// Crossing test

namespace {

bool wallBezSegmentBoxesMeet(const Rect& a, const Rect& b) {
    // Boxes that merely touch count as meeting, so edges that share just an end point are not
    // ruled out.
    return a.origin.x <= b.origin.x + b.size.width && b.origin.x <= a.origin.x + a.size.width &&
           a.origin.y <= b.origin.y + b.size.height && b.origin.y <= a.origin.y + a.size.height;
}

// The edges' boxes filed in square cells, so that each edge meets only the edges near it. A box spread over
// too many cells goes to a coarser filing, each kLevelRatio times the cells of the one before, so that a
// long edge among many short ones is met only by the edges near it too, not by every edge.
class EdgeGrid {
public:
    // Boxes marked unusable stay out of both the measuring and the filing; one that is not finite
    // would spoil the average and the whole.
    EdgeGrid(const std::vector<Rect>& boxes, const std::vector<bool>& usable) : boxes(boxes) {
        double extent = 0;
        int counted = 0;
        Rect all{};
        bool first = true;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (!usable[i])
                continue;
            extent += std::max(boxes[i].size.width, boxes[i].size.height);
            ++counted;
            all = first ? boxes[i] : unionRectAllowingEmpty(all, boxes[i]);
            first = false;
        }
        const double whole = std::max(all.size.width, all.size.height);
        origin = all.origin;
        // The finest cell is twice the average longer side, so boxes averaging 10 give cells of
        // 20. It is never below 1/4096 of the whole, and the last limit keeps it above zero when
        // all boxes are points at one place.
        levels.push_back({std::max({counted > 0 ? 2 * extent / counted : 1.0, whole / 4096, 1e-6}), {}});
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (!usable[i])
                continue;
            std::size_t level = 0;
            // A level whose cell is as wide as the whole takes any box in at most two cells a side.
            while (cellCount(cellsOf(boxes[i], levels[level].cell)) > kMostCellsPerBox &&
                   levels[level].cell < whole) {
                // A coarser level is made when a box first needs it. With cells of 10, a box 200
                // by 200 spans about 21 by 21 cells, over the limit, and moves to the level with
                // cells of 80. Each box is filed at one level, so near has to search them all.
                if (++level == levels.size())
                    levels.push_back({levels.back().cell * kLevelRatio, {}});
            }
            const auto [x0, y0, x1, y1] = cellsOf(boxes[i], levels[level].cell);
            for (std::int64_t x = x0; x <= x1; ++x)
                for (std::int64_t y = y0; y <= y1; ++y)
                    levels[level].cells[key(x, y)].push_back(static_cast<int>(i));
        }
    }

    // The edges whose boxes meet the box, each once, ascending: those filed in the cells its cells share.
    std::vector<int> near(const Rect& box) const {
        std::vector<int> found;
        // Sharing a cell only means being close, so the boxes themselves are compared before an
        // edge is taken.
        const auto take = [&](const std::vector<int>& filed) {
            for (const int e : filed)
                if (wallBezSegmentBoxesMeet(box, boxes[static_cast<std::size_t>(e)]))
                    found.push_back(e);
        };
        for (const Level& level : levels) {
            const auto [x0, y0, x1, y1] = cellsOf(box, level.cell);
            if (cellCount({x0, y0, x1, y1}) > static_cast<std::int64_t>(level.cells.size())) {
                // Fewer cells are filed than the box spans: each is looked at.
                for (const auto& [cellKey, filed] : level.cells)
                    take(filed);
                continue;
            }
            for (std::int64_t x = x0; x <= x1; ++x)
                for (std::int64_t y = y0; y <= y1; ++y)
                    if (const auto it = level.cells.find(key(x, y)); it != level.cells.end())
                        take(it->second);
        }
        // A box filed in several cells turns up once for each shared cell. Sorting brings the
        // repeats together, as unique drops only neighbouring equals.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

private:
    static constexpr std::int64_t kMostCellsPerBox = 64;
    static constexpr double kLevelRatio = 8;

    struct Level {
        // The width of a square cell. The map holds just the cells that have edges in them.
        double cell;
        std::unordered_map<std::uint64_t, std::vector<int>> cells;
    };

    std::array<std::int64_t, 4> cellsOf(const Rect& r, double cell) const {
        const auto index = [&](double v, double o) {
            // The clamp keeps the cast in range for far-off coordinates and also keeps the product
            // in cellCount within 64 bits. With cells of 20 from origin 0, a box from 30 to 50
            // covers indices 1 to 2.
            return static_cast<std::int64_t>(std::floor(std::clamp((v - o) / cell, -1e9, 1e9)));
        };
        return {index(r.origin.x, origin.x), index(r.origin.y, origin.y),
                index(r.origin.x + r.size.width, origin.x), index(r.origin.y + r.size.height, origin.y)};
    }
    static std::int64_t cellCount(const std::array<std::int64_t, 4>& c) {
        // Both ends of a range belong to it, hence the + 1 on each side.
        return (c[2] - c[0] + 1) * (c[3] - c[1] + 1);
    }
    static std::uint64_t key(std::int64_t x, std::int64_t y) {
        // The x index fills the upper 32 bits and the y index the lower. Indices stay within a
        // thousand million either way, so different cells, negative ones included, get different
        // keys.
        return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint64_t>(y & 0xffffffff);
    }

    // Held by reference, so the caller's boxes must outlive the grid and stay unchanged.
    const std::vector<Rect>& boxes;
    Point origin{};
    std::vector<Level> levels;
};

} // namespace

// Tests each piece against itself, the caps and the later pieces near it, and collects all
// crossings in one spec. The result is null when there are none; pairsTried is filled in either
// way if given.
Ref<VLDWallIntersectionSpec> wallEdgeIntersections(const WallSegmentList& segments, const Rect* watchBox,
                                                   VLDBezSegment* startCap, VLDBezSegment* endCap,
                                                   std::size_t* pairsTried) {
    std::size_t tried = 0;
    const Ref<VLDWallIntersectionSpec> spec = platform::make<VLDWallIntersectionSpec>();
    const std::size_t n = segments.size();
    // Edge 2i is the left edge of piece i, 2i + 1 its right edge.
    std::vector<VLDBezSegment*> edges(2 * n);
    std::vector<Rect> boxes(2 * n);
    std::vector<bool> usable(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        edges[2 * i] = segments[i]->leftWallBezSeg().get();
        edges[2 * i + 1] = segments[i]->rightWallBezSeg().get();
    }
    for (std::size_t e = 0; e < 2 * n; ++e) {
        boxes[e] = edges[e]->quickSegBounds();
        // An edge whose box is not finite takes no part in any test below.
        usable[e] = platform::isFinite(boxes[e]);
    }
    const Rect startBox = startCap ? startCap->quickSegBounds() : Rect{};
    const Rect endBox = endCap ? endCap->quickSegBounds() : Rect{};
    const bool startUsable = startCap && platform::isFinite(startBox);
    const bool endUsable = endCap && platform::isFinite(endBox);

    const auto cross = [&](VLDBezSegment& a, const Rect& boxA, VLDBezSegment& b, const Rect& boxB,
                           bool block) {
        // The cheap box test comes first, so findIntersections runs just for edges that could
        // cross. The block flag is true below for two edges of the same side and false otherwise.
        if (wallBezSegmentBoxesMeet(boxA, boxB))
            a.findIntersections(b, kWallBezSegmentCrossingLimit, watchBox, *spec, block, true);
    };
    const EdgeGrid grid(boxes, usable);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t li = 2 * i;
        const std::size_t ri = 2 * i + 1;
        if (usable[li] && usable[ri])
            cross(*edges[li], boxes[li], *edges[ri], boxes[ri], false);
        for (const std::size_t e : {li, ri}) {
            if (!usable[e])
                continue;
            // The first piece is not tested against the start cap, nor the last against the end
            // cap, since their edges meet the caps there anyway.
            if (i > 0 && startUsable)
                cross(*edges[e], boxes[e], *startCap, startBox, false);
            if (i + 1 < n && endUsable)
                cross(*edges[e], boxes[e], *endCap, endBox, false);
        }
        std::vector<int> later;
        for (const std::size_t e : {li, ri}) {
            if (!usable[e])
                continue;
            // Halving an edge number gives its piece: edges 6 and 7 both belong to piece 3. Taking
            // only pieces after i tests each pair once and leaves out the piece itself.
            for (const int other : grid.near(boxes[e]))
                if (static_cast<std::size_t>(other / 2) > i)
                    later.push_back(other / 2);
        }
        std::sort(later.begin(), later.end());
        // A piece found through several of its edges is listed once, so tried counts pairs of
        // pieces, not of edges.
        later.erase(std::unique(later.begin(), later.end()), later.end());
        // Cuts the list to what the limit still allows: after 399990 pairs, 25 further candidates
        // are reduced to the 10 with the lowest numbers.
        if (tried + later.size() > kMostPiecePairs)
            later.resize(kMostPiecePairs - std::min(tried, kMostPiecePairs));
        tried += later.size();
        for (const int j : later) {
            const std::size_t lj = 2 * static_cast<std::size_t>(j);
            const std::size_t rj = lj + 1;
            if (usable[li] && usable[lj])
                cross(*edges[li], boxes[li], *edges[lj], boxes[lj], true);
            if (usable[li] && usable[rj])
                cross(*edges[li], boxes[li], *edges[rj], boxes[rj], false);
            if (usable[ri] && usable[lj])
                cross(*edges[ri], boxes[ri], *edges[lj], boxes[lj], false);
            // The later piece's edge is passed first here: the right side runs from the wall's end
            // to its start, so that edge comes earlier along it.
            if (usable[rj] && usable[ri])
                cross(*edges[rj], boxes[rj], *edges[ri], boxes[ri], true);
        }
    }
    if (pairsTried)
        *pairsTried = tried;
    if (spec->intersectionCount() > 0)
        return spec;
    return nullptr;
}
