/*
 * Draws the mark of a snap to a guideline and reports the rectangle that mark covers. Both methods
 * work from the same snapped point s, reference point p and unit t, so a shape added to drawSnap
 * has to stay inside the rectangle that snapBounds returns. drawSnap puts the shapes of one colour
 * into snapPath, strokes them and moves on to the next colour, beginning with a circle on p. The
 * kind of snap then decides the line and the sign about s.
 */
#include "canvas/grids/VLDSnapGuide.h"

#include "platform/GraphicsContext.h"

#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// Sizes as shares of t, the mark unit (1.4 half handles).
constexpr double kUnitShare = 1.4;
constexpr double kIntraOffsetShare = 0.6;
constexpr double kSquareShare = 1.2;
constexpr double kCrossArmShare = 1.5;
// The marks drawn about the snapped point reach at most this many units from it.
constexpr double kReachAroundSnap = 3;

void addLine(platform::BezierPath& path, Point a, Point b) {
    path.moveTo(a);
    path.lineTo(b);
}

void addSquare(platform::BezierPath& path, Point centre, double half) {
    path.appendRect(rectAroundPoint(centre, half));
}

// A cross of dashes about s: each bar is a dash, a gap, a middle dash across s, a gap and a dash.
void addDashedCross(platform::BezierPath& path, Point s, double t) {
    // Here a is an outer dash, f a gap and g half the middle dash, so an arm ends a + f + g = 12/7
    // a from s. For t = 7 they are 10.5, 3 and 4.5: the arm ends 18 units out, within the 21 that
    // kReachAroundSnap allows.
    const double a = kCrossArmShare * t, f = a * 2 / 7, g = a * 3 / 7;
    for (bool horizontal : {true, false}) {
        const auto at = [&](double offset) {
            return horizontal ? Point{s.x + offset, s.y} : Point{s.x, s.y + offset};
        };
        addLine(path, at(-(a + f + g)), at(-(f + g)));
        addLine(path, at(-g), at(g));
        addLine(path, at(f + g), at(a + f + g));
    }
}

// The corner mark of a bounds corner: the corner c lies t outward from s in the direction (sx, sy).
void addCornerMark(platform::BezierPath& path, Point s, double t, double sx, double sy) {
    const Point c{s.x + sx * t, s.y + sy * t};
    path.moveTo({c.x, s.y - sy * 2 * t});
    path.lineTo(c);
    path.lineTo({s.x - sx * 2 * t, c.y});
    // The diagonal has s at its middle. With s (0, 0), t = 1 and both signs 1, c is (1, 1), the
    // arms end at (1, -2) and (-2, 1), and this line joins (-1, 1) to (1, -1).
    addLine(path, {s.x - sx * t, c.y}, {c.x, s.y - sy * t});
}

} // namespace

void VLDSnapGuide::drawSnap(platform::GraphicsContext& context) {
    const double t = kUnitShare * halfHandle();
    const double width = guideStrokeWidth();
    const Point s = snapPoint(), p = snapReference();
    const std::int32_t kind = snapFound();
    snapPath->removeAllPoints();
    snapPath->appendOvalInRect(rectAroundPoint(p, t));
    strokeSnapPath(context, *roleColor(kSnapRoleGuideReference), width);

    if (kind == kSnapKindIntraVertex) {
        const double offset = kIntraOffsetShare * t;
        // The pair of lines is set apart across the longer direction: a mostly horizontal run is
        // shifted in y, a mostly vertical one in x. A tie, s equal to p included, shifts in x.
        const Point across =
            std::fabs(s.x - p.x) > std::fabs(s.y - p.y) ? Point{0, offset} : Point{offset, 0};
        addLine(*snapPath, s + across, p + across);
        addLine(*snapPath, s - across, p - across);
        strokeSnapPath(context, *roleColor(kSnapRoleIntraVertex), width);
        addSquare(*snapPath, s, kSquareShare * t);
        strokeSnapPath(context, *roleColor(kSnapRoleGuideReference), width);
        return;
    }
    addLine(*snapPath, s, p);
    strokeSnapPath(context, *roleColor(kSnapRoleGuideline), width);
    switch (kind) {
    case kSnapKindNone:
    case 1:
    case kSnapKindExtension:
    case kSnapKindTangent:
    case kSnapKindNormal:
    case kSnapKindIntersection:
        snapPath->appendOvalInRect(rectAroundPoint(s, t));
        strokeSnapPath(context, *roleColor(kSnapRoleGuideReference), width);
        break;
    case kSnapKindCenter:
        addDashedCross(*snapPath, s, t);
        strokeSnapPath(context, *platform::Color::calibratedRGB(1, 0, 0), width);
        break;
    case kSnapKindVertex: {
        const double side = kSquareShare * t;
        snapPath->moveTo({s.x, s.y - side});
        snapPath->lineTo({s.x - side, s.y + side});
        snapPath->lineTo({s.x + side, s.y + side});
        snapPath->closePath();
        strokeSnapPath(context, *roleColor(kSnapRoleVertex), width);
        break;
    }
    case kSnapKindTopLeft:
    case kSnapKindTopRight:
    case kSnapKindBottomRight:
    case kSnapKindBottomLeft: {
        const bool right = kind == kSnapKindTopRight || kind == kSnapKindBottomRight;
        const bool bottom = kind == kSnapKindBottomRight || kind == kSnapKindBottomLeft;
        addCornerMark(*snapPath, s, t, right ? 1 : -1, bottom ? 1 : -1);
        strokeSnapPath(context, *roleColor(kSnapRoleBounds), width);
        break;
    }
    case kSnapKindSquare:
    case kSnapKindParallel:
    case kSnapKindPerpendicular:
        addSquare(*snapPath, s, kSquareShare * t);
        strokeSnapPath(context, *roleColor(kSnapRoleGuideReference), width);
        break;
    // Other kinds keep just the reference circle and the line to s.
    default:
        break;
    }
}

Rect VLDSnapGuide::snapBounds() const {
    // The line from s to p needs no term of its own, because a rectangle holding both ends holds
    // the line too.
    const double t = kUnitShare * halfHandle();
    return alignedBounds(platform::unionRect(rectAroundPoint(snapPoint(), kReachAroundSnap * t),
                                             rectAroundPoint(snapReference(), t + guideStrokeWidth() / 2)));
}
