// Mates and joints of walls: two wall ends that meet are cut against each other, the inner corner
// relieved and the outer one finished in the master wall's join; three or more make a joint, joined pair
// by pair around the point. Every wall kind ends its edges with these results, so they work on any wall.

#include "shapes/VLDWallLine.h"

#include "foundation/PlaneGeometry.h"
#include "model/GraphicView.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

using platform::Point;
using platform::Ref;

namespace {

// Point pairs whose directions agree this closely continue each other or lie on top of each other.
constexpr double kStraightMateTolerance = 0.02;

int cornerOf(bool start, bool left) {
    return start ? (left ? kWallStartLeft : kWallStartRight) : (left ? kWallEndLeft : kWallEndRight);
}

// One wall at a mate: its point pair in its own start-to-end sense, which end is at the joint, and its
// half thickness once the thicknesses are matched.
struct MateSide {
    VLDWallPath* wall;
    Point from;
    Point to;
    bool start;

    double direction() const { return angleFromPointToPoint(from, to); }
    Point joint() const { return start ? from : to; }
    Point far() const { return start ? to : from; }
    double away() const { return angleFromPointToPoint(joint(), far()); }
    double half() const { return wall->wallThickness() * 0.5; }
    // The edge of a side as the segment from its point at the joint to its point at the far end.
    Point edgeAt(Point p, bool left) const {
        return p + (left ? half() : -half()) * wallLeftNormalAt(direction());
    }
    Point edgeJoint(bool left) const { return edgeAt(joint(), left); }
    Point edgeFar(bool left) const { return edgeAt(far(), left); }
};

// Writes of one corner and one end of a wall, straight onto its spec (the caller registered undo).
void setWallCorner(VLDWallPath& wall, int corner, std::int32_t code, const Point* match) {
    VLDWallSpec::Settings s = wall.wallSpec()->settings();
    std::int32_t* codes[] = {&s.startLeftWallCornerShape, &s.endLeftWallCornerShape,
                             &s.endRightWallCornerShape, &s.startRightWallCornerShape};
    Point* matches[] = {&s.startLeftWallMatchPoint, &s.endLeftWallMatchPoint, &s.endRightWallMatchPoint,
                        &s.startRightWallMatchPoint};
    *codes[corner] = code;
    if (match)
        *matches[corner] = *match;
    wall.wallSpec()->setSettings(s);
}

void setWallEndMated(VLDWallPath& wall, bool start) {
    VLDWallSpec::Settings s = wall.wallSpec()->settings();
    (start ? s.startMated : s.endMated) = true;
    wall.wallSpec()->setSettings(s);
}

std::int32_t wallJoinStyleOf(const VLDWallPath& wall, bool start) {
    const VLDWallSpec::Settings& s = wall.wallSpec()->settings();
    return start ? s.startWallJoinStyle : s.endWallJoinStyle;
}

void setWallJoinStyle(VLDWallPath& wall, bool start, std::int32_t style) {
    VLDWallSpec::Settings s = wall.wallSpec()->settings();
    (start ? s.startWallJoinStyle : s.endWallJoinStyle) = style;
    wall.wallSpec()->setSettings(s);
}

bool wallEndMates(const VLDWallPath& wall, bool start) {
    return start ? wall.automateAllowedForStartWallPath() : wall.automateAllowedForEndWallPath();
}

void registerWallSpecsUndo(VLDWallPath& a, VLDWallPath& b) {
    a.registerSpecUndo();
    if (&b != &a)
        b.registerSpecUndo();
}

// The crossing of a's edge on one side with b's edge on another, and whether it lies off each segment.
struct WallCrossing {
    bool found = false;
    Point point;
    bool outsideA = false;
    bool outsideB = false;
};

WallCrossing crossWallEdges(const MateSide& a, bool aLeft, const MateSide& b, bool bLeft) {
    WallCrossing c;
    bool foundB = false;
    Point other;
    lineIntersection(&c.found, &c.outsideA, &c.point, a.edgeJoint(aLeft), a.edgeFar(aLeft),
                     b.edgeJoint(bLeft), b.edgeFar(bLeft));
    lineIntersection(&foundB, &c.outsideB, &other, b.edgeJoint(bLeft), b.edgeFar(bLeft), a.edgeJoint(aLeft),
                     a.edgeFar(aLeft));
    c.found = c.found && foundB;
    return c;
}

// Which mate: the side of b crossed with a's left edge, the outer pair by sector, the inner fall-back rule.
enum class MateKind { startToStart, startToEnd, endToEnd };

bool mateWallEnds(MateSide a, MateSide b, MateKind kind, bool aIsMaster) {
    if (!wallEndMates(*a.wall, a.start) || !wallEndMates(*b.wall, b.start))
        return false;
    registerWallSpecsUndo(*a.wall, *b.wall);
    if (aIsMaster)
        a.wall->mateWallSpecWithWall(*b.wall);
    else
        b.wall->mateWallSpecWithWall(*a.wall);

    if (anglesAreClose(a.direction(), b.direction(), kStraightMateTolerance)) {
        for (const MateSide* side : {&a, &b}) {
            setWallCorner(*side->wall, cornerOf(side->start, true), kWallCornerOpen, nullptr);
            setWallCorner(*side->wall, cornerOf(side->start, false), kWallCornerOpen, nullptr);
        }
        setWallEndMated(*a.wall, a.start);
        setWallEndMated(*b.wall, b.start);
        return true;
    }
    // P is a's left edge with b's edge on bSideOfP; Q is a's right edge with b's other edge.
    const bool bSideOfP = kind == MateKind::startToEnd;
    const WallCrossing p = crossWallEdges(a, true, b, bSideOfP);
    const WallCrossing q = crossWallEdges(a, false, b, !bSideOfP);
    if (!p.found || !q.found) {
        setWallEndMated(*a.wall, a.start);
        setWallEndMated(*b.wall, b.start);
        return true;
    }
    const VLDWallPath& master = aIsMaster ? *a.wall : *b.wall;
    const std::int32_t masterStyle = wallJoinStyleOf(master, aIsMaster ? a.start : b.start);
    setWallJoinStyle(aIsMaster ? *b.wall : *a.wall, aIsMaster ? b.start : a.start, masterStyle);
    std::int32_t style = masterStyle;
    const Point j = a.joint();
    if (style == kWallJoinMiter &&
        distanceBetweenPoints(j, p.point) / a.half() > master.wallSpec()->settings().miterLimit)
        style = kWallJoinBevel;

    const double delta = normalizedAngleDifference(b.away(), a.away());
    const bool wide = delta > kPi;
    const bool outerIsP = kind == MateKind::endToEnd ? wide : !wide;
    const WallCrossing& outer = outerIsP ? p : q;
    const WallCrossing& inner = outerIsP ? q : p;
    const bool aOuterLeft = outerIsP;
    const bool bOuterLeft = outerIsP ? bSideOfP : !bSideOfP;

    if (style == kWallJoinBevel || style == kWallJoinMiter || style == kWallJoinRound) {
        Point point;
        std::int32_t code;
        if (style == kWallJoinBevel) {
            point = midPointBetweenPoints(a.edgeJoint(aOuterLeft), b.edgeJoint(bOuterLeft));
            code = kWallCornerJoinedBevel;
        } else if (style == kWallJoinMiter) {
            point = outer.point;
            code = kWallCornerJoinedMiter;
        } else {
            const double m = meanAngle(b.away(), a.away());
            point = j - a.half() * Point{std::cos(m), std::sin(m)};
            code = kWallCornerJoinedRound;
        }
        setWallCorner(*a.wall, cornerOf(a.start, aOuterLeft), code, &point);
        setWallCorner(*b.wall, cornerOf(b.start, bOuterLeft), code, &point);

        // The inner edges stop where they crossWallEdges, or at their far end when they do not reach it.
        bool aFallBack = inner.outsideA;
        bool bFallBack = inner.outsideB;
        if (kind == MateKind::endToEnd) {
            if (wide) {
                aFallBack = false;
                bFallBack = bFallBack && delta > 3 * kHalfPi;
            } else {
                bFallBack = false;
                aFallBack = aFallBack && delta < kHalfPi;
            }
        }
        const Point aInner = aFallBack ? a.edgeFar(!aOuterLeft) : inner.point;
        const Point bInner = bFallBack ? b.edgeFar(!bOuterLeft) : inner.point;
        setWallCorner(*a.wall, cornerOf(a.start, !aOuterLeft), kWallCornerJoinedRelief, &aInner);
        setWallCorner(*b.wall, cornerOf(b.start, !bOuterLeft), kWallCornerJoinedRelief, &bInner);

        // A curved wall's true edges meet elsewhere than its end lines do.
        const std::int32_t aFocus = kWallFocusStartLeft + cornerOf(a.start, !aOuterLeft);
        const std::int32_t bFocus = kWallFocusStartLeft + cornerOf(b.start, !bOuterLeft);
        if (!a.wall->refineReliefMateWithWall(*b.wall, j, aFocus, bFocus))
            b.wall->refineReliefMateWithWall(*a.wall, j, bFocus, aFocus);
    }
    setWallEndMated(*a.wall, a.start);
    setWallEndMated(*b.wall, b.start);
    return true;
}

// A pair of neighbours around a joint: a's side facing b and b's side facing a meet.
void jointWallPair(MateSide a, bool aLeft, MateSide b, bool bLeft, std::int32_t masterStyle) {
    if (!wallEndMates(*a.wall, a.start) || !wallEndMates(*b.wall, b.start))
        return;
    registerWallSpecsUndo(*a.wall, *b.wall);
    a.wall->mateWallSpecWithWall(*b.wall);
    WallCrossing i;
    if (!anglesAreClose(a.direction(), b.direction(), kStraightMateTolerance))
        i = crossWallEdges(a, aLeft, b, bLeft);
    setWallJoinStyle(*a.wall, a.start, masterStyle);
    setWallJoinStyle(*b.wall, b.start, masterStyle);
    const int aCorner = cornerOf(a.start, aLeft);
    const int bCorner = cornerOf(b.start, bLeft);
    if (!i.found) {
        const Point aPoint = a.edgeJoint(aLeft);
        const Point bPoint = b.edgeJoint(bLeft);
        setWallCorner(*a.wall, aCorner, kWallCornerJointRelief, &aPoint);
        setWallCorner(*b.wall, bCorner, kWallCornerJointRelief, &bPoint);
    } else {
        const Point j = a.joint();
        const double delta = normalizedAngle(normalizedAngleDifference(b.away(), a.away()));
        if (delta > kPi) {
            // The outside of the joint takes the master join.
            std::int32_t style = masterStyle;
            if (style == kWallJoinMiter &&
                distanceBetweenPoints(j, i.point) / a.half() > a.wall->wallSpec()->settings().miterLimit)
                style = kWallJoinBevel;
            Point point = i.point;
            std::int32_t code = kWallCornerJointRelief;
            if (style == kWallJoinBevel) {
                point = midPointBetweenPoints(a.edgeJoint(aLeft), b.edgeJoint(bLeft));
                code = kWallCornerJoinedBevel;
            } else if (style == kWallJoinRound) {
                const double m = meanAngle(normalizedAngle(b.away() + kPi), normalizedAngle(a.away() + kPi));
                point = j + a.half() * Point{std::cos(m), std::sin(m)};
                code = kWallCornerJoinedRound;
            } else if (style == kWallJoinMiter) {
                code = kWallCornerJoinedMiter;
            }
            setWallCorner(*a.wall, aCorner, code, &point);
            setWallCorner(*b.wall, bCorner, code, &point);
        } else {
            const bool narrow = delta < kHalfPi;
            const Point aPoint = narrow && i.outsideA ? a.edgeFar(aLeft) : i.point;
            const Point bPoint = narrow && i.outsideB ? b.edgeFar(bLeft) : i.point;
            setWallCorner(*a.wall, aCorner, kWallCornerJointRelief, &aPoint);
            setWallCorner(*b.wall, bCorner, kWallCornerJointRelief, &bPoint);
        }
    }
    setWallEndMated(*a.wall, a.start);
    setWallEndMated(*b.wall, b.start);
}

// A wall's end at k: the start when the end lies farther from k.
bool wallStartNearer(const VLDWallPath& wall, Point k) {
    return distanceBetweenPoints(k, wall.endWallPoint()) > distanceBetweenPoints(k, wall.startWallPoint());
}

// The side of a wall at a joint, its far point the next point along it.
MateSide wallJointSide(VLDWallPath& wall, bool start, Point joint) {
    return start ? MateSide{&wall, joint, wall.startWallAngleReferencePoint(), true}
                 : MateSide{&wall, wall.endWallAngleReferencePoint(), joint, false};
}

void jointWallWithWall(VLDWallPath& a, VLDWallPath& b, Point k, std::int32_t masterStyle) {
    const bool aStart = wallStartNearer(a, k);
    const bool bStart = wallStartNearer(b, k);
    const Point j = aStart ? a.startWallPoint() : a.endWallPoint();
    // The sides facing each other around the point, turning from a to b.
    const bool aLeft = !aStart;
    const bool bLeft = bStart;
    jointWallPair(wallJointSide(a, aStart, j), aLeft, wallJointSide(b, bStart, j), bLeft, masterStyle);
}

} // namespace

bool VLDWallLine::freeMateStartToStart(VLDWallPath& other, Point ourStart, Point ourEnd, Point otherStart,
                                       Point otherEnd) {
    return mateWallEnds({this, ourStart, ourEnd, true}, {&other, otherStart, otherEnd, true},
                        MateKind::startToStart, true);
}

bool VLDWallLine::freeMateStartToEnd(VLDWallPath& other, Point ourStart, Point ourEnd, Point otherStart,
                                     Point otherEnd, bool selfMaster) {
    return mateWallEnds({this, ourStart, ourEnd, true}, {&other, otherStart, otherEnd, false},
                        MateKind::startToEnd, selfMaster);
}

bool VLDWallLine::freeMateEndToEnd(VLDWallPath& other, Point ourStart, Point ourEnd, Point otherStart,
                                   Point otherEnd) {
    return mateWallEnds({this, ourStart, ourEnd, false}, {&other, otherStart, otherEnd, false},
                        MateKind::endToEnd, true);
}

bool VLDWallLine::freeMateWallEnds(VLDWallPath& other, const Point* keyPoint) {
    const double m = wallMatchDistance();
    const auto meets = [m](Point a, Point b) { return distanceBetweenPoints(a, b) < m; };
    const Point as = startWallPoint();
    const Point ae = endWallPoint();
    const Point bs = other.startWallPoint();
    const Point be = other.endWallPoint();
    const Point ar = startWallAngleReferencePoint();
    const Point ae2 = endWallAngleReferencePoint();
    const Point br = other.startWallAngleReferencePoint();
    const Point be2 = other.endWallAngleReferencePoint();
    // The other wall's start joined to this wall's end is its start-to-end mate, the other wall leading.
    const auto otherStartToOurEnd = [&](Point j, Point ours) {
        return mateWallEnds({&other, j, br, true}, {this, ae2, ours, false}, MateKind::startToEnd, false);
    };
    if (keyPoint) {
        const Point p = *keyPoint;
        if (meets(as, p)) {
            if (meets(bs, p))
                return freeMateStartToStart(other, p, ar, p, br);
            if (meets(be, p))
                return freeMateStartToEnd(other, p, ar, be2, p, true);
            return false;
        }
        if (meets(ae, p)) {
            if (meets(bs, p))
                return otherStartToOurEnd(p, p);
            if (meets(be, p))
                return freeMateEndToEnd(other, ae2, p, be2, p);
        }
        return false;
    }
    bool answer = false;
    if (meets(as, bs))
        answer = freeMateStartToStart(other, as, ar, as, br);
    if (meets(as, be))
        answer = freeMateStartToEnd(other, as, ar, be2, as, true);
    if (meets(ae, bs))
        answer = otherStartToOurEnd(bs, ae);
    if (meets(ae, be))
        answer = freeMateEndToEnd(other, ae2, ae, be2, ae);
    return answer;
}

bool VLDWallLine::jointWallEnds(const std::vector<Ref<VLDWallPath>>& walls, const Point* keyPoint) {
    const double m = wallMatchDistance();
    const auto meets = [m](Point a, Point b) { return distanceBetweenPoints(a, b) < m; };
    bool start = false;
    std::int32_t masterStyle = kWallJoinBevel;
    if (keyPoint) {
        start = distanceBetweenPoints(endWallPoint(), *keyPoint) >
                distanceBetweenPoints(startWallPoint(), *keyPoint);
        masterStyle = wallJoinStyleOf(*this, start);
    } else {
        bool fixed = false;
        for (const Ref<VLDWallPath>& wall : walls) {
            for (const bool ours : {true, false}) {
                const Point p = ours ? startWallPoint() : endWallPoint();
                if (meets(wall->startWallPoint(), p) || meets(wall->endWallPoint(), p)) {
                    start = ours;
                    fixed = true;
                    break;
                }
            }
            if (fixed)
                break;
        }
    }
    const Point k = start ? startWallPoint() : endWallPoint();
    std::vector<Ref<VLDWallPath>> kept;
    for (const Ref<VLDWallPath>& wall : walls) {
        if (meets(wall->startWallPoint(), k) || meets(wall->endWallPoint(), k))
            kept.push_back(wall);
    }
    if (kept.empty())
        return true;
    if (kept.size() == 1)
        return freeMateWallEnds(*kept.front(), keyPoint);
    const double base =
        angleFromPointToPoint(k, start ? startWallAngleReferencePoint() : endWallAngleReferencePoint());
    const auto key = [k, base](const VLDWallPath& wall) {
        const bool s = wallStartNearer(wall, k);
        const Point p = s ? wall.startWallPoint() : wall.endWallPoint();
        const Point r = s ? wall.startWallAngleReferencePoint() : wall.endWallAngleReferencePoint();
        return normalizedAngleDifference(angleFromPointToPoint(p, r), base);
    };
    std::stable_sort(kept.begin(), kept.end(), [&key](const Ref<VLDWallPath>& a, const Ref<VLDWallPath>& b) {
        return key(*a) < key(*b);
    });
    jointWallWithWall(*this, *kept.front(), k, masterStyle);
    for (std::size_t i = 0; i + 1 < kept.size(); ++i)
        jointWallWithWall(*kept[i], *kept[i + 1], k, masterStyle);
    jointWallWithWall(*kept.back(), *this, k, masterStyle);
    return true;
}

// Carrying a thickness

namespace {

// The walls of a candidate list by the cells their ends fall in, so that a wall finds the walls touching
// its ends among their neighbours instead of the whole list.
class WallEndIndex {
public:
    WallEndIndex(const std::vector<Ref<VLDWallPath>>& walls, double cell) : cellSize(std::max(cell, 1e-6)) {
        for (std::size_t i = 0; i < walls.size(); ++i) {
            add(walls[i]->startWallPoint(), i);
            add(walls[i]->endWallPoint(), i);
        }
    }
    // Candidates with an end within one cell of p, in list order.
    void near(Point p, std::vector<std::size_t>* found) const {
        const std::int64_t cx = cellOf(p.x);
        const std::int64_t cy = cellOf(p.y);
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto it = cells.find(keyOf(cx + dx, cy + dy));
                if (it != cells.end())
                    found->insert(found->end(), it->second.begin(), it->second.end());
            }
        }
    }

private:
    std::int64_t cellOf(double v) const {
        const double c = std::floor(v / cellSize);
        return std::isfinite(c) ? static_cast<std::int64_t>(std::clamp(c, -1e15, 1e15)) : 0;
    }
    static std::uint64_t keyOf(std::int64_t x, std::int64_t y) {
        return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y);
    }
    void add(Point p, std::size_t index) { cells[keyOf(cellOf(p.x), cellOf(p.y))].push_back(index); }

    double cellSize;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells;
};

// Whether g touches wall at the wall's start (or end): within r of g's start or end, both ends mating.
bool wallTouchesAt(const VLDWallPath& wall, const VLDWallPath& g, bool ourStart, double r) {
    const Point p = ourStart ? wall.startWallPoint() : wall.endWallPoint();
    if (!platform::pointInRect(p, g.visibleBounds()))
        return false;
    const bool ours =
        ourStart ? wall.automateAllowedForStartWallPath() : wall.automateAllowedForEndWallPath();
    return ours &&
           ((distanceBetweenPoints(p, g.startWallPoint()) < r && g.automateAllowedForStartWallPath()) ||
            (distanceBetweenPoints(p, g.endWallPoint()) < r && g.automateAllowedForEndWallPath()));
}

bool wallThicknessChanges(double t0, double t) {
    const double mean = (t0 + t) / 2;
    return mean > 0.001 && std::abs(t - t0) / mean > 0.005;
}

} // namespace

void VLDWallLine::setAndCheckWallThickness(double thickness, std::vector<VLDWallPath*>& handled,
                                           const std::vector<Ref<VLDWallPath>>& candidates) {
    if (!wallThicknessChanges(wallThickness(), thickness))
        return;
    const double r = wallHalfHandleWidth() / 2;
    const WallEndIndex index(candidates, r);
    // Walked with a stack of its own, not by recursion: a chain of mated walls may be thousands long. Each
    // wall takes the thickness after the walls reached through it.
    struct ChainStep {
        VLDWallPath* wall;
        std::vector<std::size_t> near;
        std::size_t next = 0;
    };
    std::vector<ChainStep> stack;
    std::unordered_set<const VLDWallPath*> seen(handled.begin(), handled.end());
    const auto push = [&](VLDWallPath* wall) {
        ChainStep frame{wall, {}, 0};
        if (wall->wallSpec()->settings().autoMate) {
            index.near(wall->startWallPoint(), &frame.near);
            index.near(wall->endWallPoint(), &frame.near);
            std::sort(frame.near.begin(), frame.near.end());
            frame.near.erase(std::unique(frame.near.begin(), frame.near.end()), frame.near.end());
        }
        stack.push_back(std::move(frame));
    };
    push(this);
    while (!stack.empty()) {
        ChainStep& top = stack.back();
        if (top.next < top.near.size()) {
            VLDWallPath& g = *candidates[top.near[top.next++]];
            VLDWallPath* wall = top.wall;
            if (&g == wall || !dynamic_cast<VLDWallLine*>(&g) || !g.wallSpec()->settings().autoMate)
                continue;
            const bool touches = wallTouchesAt(*wall, g, true, r) || wallTouchesAt(*wall, g, false, r);
            if (!touches || !seen.insert(&g).second)
                continue;
            handled.push_back(&g);
            if (wallThicknessChanges(g.wallThickness(), thickness))
                push(&g);
            continue;
        }
        VLDWallPath* wall = top.wall;
        stack.pop_back();
        if (GraphicView* view = wall->graphicView())
            view->invalidateGraphic(*wall);
        wall->setWallThickness(thickness);
    }
}
