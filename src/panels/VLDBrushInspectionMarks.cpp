/*
 * Turns mark values into coordinates, filters or snaps dragged values, and finds the cycle's
 * points on a path, all without kept state. The scale has a mapping each way, with scale 1 in the
 * middle. For the cycle, the path is flattened into straight pieces, searched forwards for the
 * start and backwards for the end.
 */
#include "panels/VLDBrushInspectionMarks.h"

#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VLDBrushInspectionMarks {

namespace {
// The scale's range covers this part of half the frame's height on either side of the middle.
constexpr double kScaleHalfSpan = 0.9;
// The same span as a part of the whole height, 0.9 / 2, so positions run from 0.05 to 0.95.
constexpr double kPositionHalfSpan = 0.45;
constexpr double kCycleEighths = 8;
} // namespace

bool betweenGuidesShown(double start, double end) {
    return start > 0.01 && start < end && end < 0.99;
}

// Both limits are strict: with end at 0.5, values between 0.05 and 0.45 pass; with end at 0.1 or
// less, none does.
bool startGuideValueSent(double value, double end) {
    return value > kGuideMargin && value < end - kGuideMargin;
}

bool endGuideValueSent(double value, double start) {
    return value < 1 - kGuideMargin && value > start + kGuideMargin;
}

// Limits the top alone: a cleared phase stays negative, so hiding it is left to the caller.
double clampedPhase(double phase) {
    return std::min(phase, 1.0);
}

double phaseMarkX(const platform::Rect& frame, double phase) {
    return frame.origin.x + kPhaseSpan * frame.size.width * clampedPhase(phase);
}

double clampedScale(double scale) {
    return std::clamp(scale, kMinScale, kMaxScale);
}

double scaleMarkY(const platform::Rect& frame, double scale) {
    const double m = clampedScale(scale);
    const double middle = frame.origin.y + frame.size.height / 2;
    const double half = kScaleHalfSpan * frame.size.height / 2;
    // Two linear branches meet at scale 1. In a frame 200 high from y 0, half is 90: scale 3 gives
    // 100 + 0.5 * 90 = 145, scale 0.6 gives 100 - 0.5 * 90 = 55.
    if (m > 1)
        return middle + (m - 1) * 0.25 * half;
    return middle - (1 - m) / 0.8 * half;
}

double scalePosition(double scale) {
    const double m = clampedScale(scale);
    if (m > 1)
        return 0.5 + (m - 1) * 0.25 * kPositionHalfSpan;
    return 0.5 - (1 - m) / 0.8 * kPositionHalfSpan;
}

// Inverts scalePosition but does not clamp: 0.95 gives 5, while 1 gives about 5.44.
double scaleAtPosition(double position) {
    if (position > 0.5)
        return 1 + (position - 0.5) * 4 / kPositionHalfSpan;
    return 1 - (0.5 - position) / kPositionHalfSpan * 0.8;
}

double snappedScale(double scale) {
    constexpr struct {
        double above, value;
    } kSteps[] = {{4.5, 5}, {3.5, 4}, {2.5, 3}, {1.5, 2}, {0.85, 1}, {0.65, 0.75}, {0.35, 0.5}, {0.23, 0.25}};
    // The limits must stay in falling order, since the first one passed decides; 1.5 itself gives
    // 1.
    for (const auto& step : kSteps)
        if (scale > step.above)
            return step.value;
    return kMinScale;
}

// For example, 0.37 * 8 = 2.96 is cut to 2 and gives 0.25.
double snappedStartCycle(double fraction) {
    return std::max(0.0, std::floor(fraction * kCycleEighths) / kCycleEighths);
}

bool cycleMarksWarn(double startX, double endX) {
    return std::fabs(startX - endX) < kCycleWarningDistance;
}

} // namespace VLDBrushInspectionMarks

namespace VLDBrushInspectionMarks {

namespace {

constexpr double kEndTolerance = 2e-4;

struct Piece {
    platform::Point from, to;
};

// The lines of the flattened path in order, closes included.
std::vector<Piece> piecesOfPath(const platform::BezierPath& path) {
    const platform::Ref<platform::BezierPath> flat = path.flattenedPath();
    std::vector<Piece> pieces;
    platform::Point current{}, subpathStart{};
    for (int i = 0; i < flat->elementCount(); ++i) {
        platform::Point points[3];
        const platform::PathElement kind = flat->elementAt(i, points);
        if (kind == platform::PathElement::moveTo) {
            current = subpathStart = points[0];
            continue;
        }
        // A close leads back to the subpath's first point, where a following line then starts.
        const platform::Point end = kind == platform::PathElement::closePath ? subpathStart
                                    : kind == platform::PathElement::curveTo ? points[2]
                                                                             : points[0];
        pieces.push_back({current, end});
        current = end;
    }
    return pieces;
}

} // namespace

std::optional<PathPoint> cycleStartPointAtX(const platform::BezierPath& path, double x) {
    std::optional<PathPoint> found;
    for (const Piece& piece : piecesOfPath(path)) {
        const double angle = angleFromPointToPoint(piece.from, piece.to);
        if (std::fabs(piece.from.x - x) < kEndTolerance)
            found = PathPoint{piece.from, angle};
        else if (std::fabs(piece.to.x - x) < kEndTolerance)
            found = PathPoint{piece.to, angle};
        else if (piece.from.x < x && x < piece.to.x) {
            // The strict test above keeps the divisor positive; pieces running right to left match
            // at their ends alone.
            const double t = (x - piece.from.x) / (piece.to.x - piece.from.x);
            found = PathPoint{{x, piece.from.y + t * (piece.to.y - piece.from.y)}, angle};
        }
    }
    return found;
}

std::optional<PathPoint> cycleEndPointAtHeight(const platform::BezierPath& path, double x, double y0) {
    const std::vector<Piece> pieces = piecesOfPath(path);
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        if (it->from.x >= x)
            continue;
        const double dy = it->to.y - it->from.y;
        // A product above 0 puts both ends on one side of y0; nearly level pieces would make dy
        // useless as a divisor.
        if ((y0 - it->from.y) * (y0 - it->to.y) > 0 || std::fabs(dy) < 1e-12)
            continue;
        const double t = (y0 - it->from.y) / dy;
        const double crossing = it->from.x + t * (it->to.x - it->from.x);
        // A piece from (0, 0) to (10, 10) crosses y0 = 4 at 4: taken for x = 6, passed over for x
        // = 3.
        if (crossing < it->from.x - kEndTolerance || crossing > x + kEndTolerance)
            continue;
        return PathPoint{{crossing, y0}, angleFromPointToPoint(it->from, it->to)};
    }
    return std::nullopt;
}

} // namespace VLDBrushInspectionMarks
