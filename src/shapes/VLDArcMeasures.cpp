// The measures of an arc: its length and chord, setting either by solving for the end angle, and its
// dimension reports.

#include "shapes/VLDArc.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <functional>

namespace {

// The solvers' march: the step and the most steps, by length and by chord.
constexpr double kLengthStep = kTwoPi / 100;
constexpr int kLengthSteps = 100;
constexpr double kChordStep = kPi / 180;
constexpr int kChordSteps = 180;
// The most evaluations of the false-position refinement and of the step back.
constexpr int kMostRefinements = 50;
constexpr int kMostStepsBack = 50;
constexpr double kStepBackDivisor = 25;
// The solvers' tolerance: a share of the half handle width, or a fixed one without a window.
constexpr double kFineToleranceShare = 1e-5;
constexpr double kFineToleranceFloor = 1e-5;
constexpr double kCoarseTolerance = 0.001;
// The length report counts an arc this close to circular as a circle.
constexpr double kReportCircularTolerance = 0.01;

bool sameSign(double a, double b) {
    return (a > 0) == (b > 0);
}

} // namespace

double VLDArc::solverTolerance() const {
    // The program always measures at its finer precision level.
    const double h = graphicHalfHandleWidth();
    return h > kFineToleranceFloor ? kFineToleranceShare * h : kCoarseTolerance;
}

double VLDArc::arcLength() {
    arcBezCreate();
    const double length = lengthBezier(*bezPath());
    bezCreate();
    return length;
}

double VLDArc::chord() {
    // Measured on the bare arc, so that a pie's closed outline (whose ends are both the centre) reads
    // the chord of its arc too and its knob points stay on the arc.
    arcBezCreate();
    const double length = distanceBetweenPoints(startPoint, endPoint);
    bezCreate();
    return length;
}

void VLDArc::setArcLength(double length) {
    solveEndAngle(length, true);
}

void VLDArc::setChord(double length) {
    solveEndAngle(length, false);
}

void VLDArc::solveEndAngle(double requested, bool byLength) {
    const double t = solverTolerance();
    const double target = std::max(t, requested);
    const double a0 = endAngle;
    const double d = byLength ? kLengthStep : kChordStep;
    const int most = byLength ? kLengthSteps : kChordSteps;
    const auto error = [&](double x) {
        setEndAngleArc(normalizedAngle(a0 + x));
        double measure = 0;
        if (byLength) {
            arcBezCreate();
            measure = lengthBezier(*bezPath());
        } else {
            arcBezCreate();
            const platform::BezierPath& path = *bezPath();
            measure = path.isEmpty()
                          ? 0
                          : distanceBetweenPoints(pointAtBezierIndex(path, 0),
                                                  pointAtBezierIndex(path, path.elementCount() - 1));
        }
        return target - measure;
    };
    const auto finish = [&](double x) {
        setEndAngleArc(normalizedAngle(a0 + x));
        bezCreate();
    };

    const double e0 = error(0);
    if (std::fabs(e0) <= t)
        return finish(0);
    double e1 = error(d);
    if (std::fabs(e1) <= t)
        return finish(d);

    double step = d;
    double xPrev = 0, ePrev = e0, xCur = d, eCur = e1;
    int steps = 1;
    if (sameSign(e0, e1)) {
        if (std::fabs(e1) > std::fabs(e0)) {
            step = -d;
            xCur = -d;
            eCur = error(-d);
        }
        while (sameSign(ePrev, eCur) && steps <= most && std::fabs(eCur) < std::fabs(ePrev) &&
               std::fabs(eCur) > t) {
            xPrev = xCur;
            ePrev = eCur;
            xCur += step;
            eCur = error(xCur);
            ++steps;
        }
    }
    if (steps >= most || std::fabs(eCur) <= t)
        return finish(xCur);

    if (!sameSign(ePrev, eCur)) {
        // False position within the bracket.
        double x = xCur;
        for (int evaluations = 0; evaluations < kMostRefinements; ++evaluations) {
            x = xCur - (xCur - xPrev) / (eCur - ePrev) * eCur;
            const double e = error(x);
            if (sameSign(e, eCur)) {
                xCur = x;
                eCur = e;
            } else {
                xPrev = xCur;
                ePrev = eCur;
                xCur = x;
                eCur = e;
            }
            if (std::fabs(e) <= t)
                break;
        }
        return finish(x);
    }
    if (eCur > 0) {
        // Still too short and stepping on no longer helps: step back towards the previous offset while
        // the error shrinks, and keep the best.
        // The best offset tried counts too: past the full circle the end angle wraps round, and the
        // offset before the wrap is the longest arc.
        double best = std::fabs(ePrev) < std::fabs(eCur) ? xPrev : xCur;
        double bestError = std::min(std::fabs(ePrev), std::fabs(eCur));
        double x = xCur;
        for (int back = 0; back < kMostStepsBack; ++back) {
            x -= step / kStepBackDivisor;
            const double e = std::fabs(error(x));
            if (e >= bestError)
                break;
            best = x;
            bestError = e;
        }
        return finish(best);
    }
    finish(xCur);
}

// Edits of the details drawer's arc tab

namespace {

// Names the undo action of a drawer edit on the graphic's document.
void nameArcUndo(VLDGraphic& graphic, std::string_view name) {
    GraphicDocument* document = graphic.graphicDocument();
    if (platform::UndoManager* undo = document ? document->undoManager() : nullptr)
        undo->setActionName(std::string(name));
}

} // namespace

void VLDArc::swapArcEndAngle(double angle) {
    const double old = endAngle;
    registerUndo([old](VLDGraphic& graphic) { static_cast<VLDArc&>(graphic).swapArcEndAngle(old); });
    setEndAngleArc(angle);
    bezCreate();
    didChange();
}

void VLDArc::changeArcLength(double length, double inputChangeLimit) {
    if (std::fabs(length - arcLength()) <= inputChangeLimit)
        return;
    setEndAngleSolvedBy([length](VLDArc& arc) { arc.setArcLength(length); });
    nameArcUndo(*this, "Change arc length");
}

void VLDArc::changeArcChord(double length, double inputChangeLimit) {
    if (std::fabs(length - chord()) <= inputChangeLimit)
        return;
    setEndAngleSolvedBy([length](VLDArc& arc) { arc.setChord(length); });
    nameArcUndo(*this, "Change arc chord");
}

// Undo puts back the end angle itself: solving for the old measure again could land elsewhere.
void VLDArc::setEndAngleSolvedBy(const std::function<void(VLDArc&)>& solve) {
    const double old = endAngle;
    solve(*this);
    const double solved = endAngle;
    setEndAngleArc(old);
    swapArcEndAngle(solved);
}

void VLDArc::changeArcAxisFactor(bool xAxis, double factor) {
    factor = std::max(factor, kMinAxesArcLimit);
    const platform::Point old = axes;
    if ((xAxis ? old.x : old.y) == factor)
        return;
    swapAxesArc(xAxis ? platform::Point{factor, old.y} : platform::Point{old.x, factor});
    nameArcUndo(*this, xAxis ? "Change Arc Major Eliptical" : "Change Arc Minor Eliptical");
}

void VLDArc::swapAxesArc(platform::Point value) {
    const platform::Point old = axes;
    registerUndo([old](VLDGraphic& graphic) { static_cast<VLDArc&>(graphic).swapAxesArc(old); });
    setAxesArc(value);
    bezCreate();
    didChange();
}

// Dimension reports

bool VLDArc::supportsDimensionReport(std::int32_t code) const {
    return code == kReportRadius || code == kReportCenter || code == kReportPair ||
           VLDBezier::supportsDimensionReport(code);
}

std::vector<VLDPathReportValue> VLDArc::dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                    std::int32_t resolution) const {
    using Kind = VLDPathReportValue::Kind;
    switch (code) {
    case kReportLength:
        if (std::fabs(axes.x - 1) < kReportCircularTolerance &&
            std::fabs(axes.y - 1) < kReportCircularTolerance) {
            double angle = normalizedAngleDifference(reflectedAngle(endAngle), reflectedAngle(startAngle));
            if (clockwise)
                angle = kTwoPi - angle;
            return {{Kind::length, radius * std::fabs(angle)}};
        }
        break;
    case kReportRadius:
        return {{Kind::radius, radius}};
    case kReportCenter:
        return {{Kind::centerX, center.x}, {Kind::centerY, center.y}};
    case kReportPair:
        return {{Kind::pairX, center.x}, {Kind::pairY, center.y}};
    default:
        break;
    }
    return VLDBezier::dimensionReportAtResolution(code, index, resolution);
}
