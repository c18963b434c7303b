/*
 * Shows and edits one point of a Bezier path: its position, the two control points around it, the
 * angle of those controls and how far the point lies off the line through them. Loading reads the
 * path's last picked element into the shared fields, and the edit actions find their point again
 * from the number field, so that field must be current before an edit runs. armsOf works out which
 * path elements hold the point's controls, also across the joint of a closed subpath, and both
 * loading and the control edits rely on it. An edit that goes ahead changes the focus curve and
 * ends in the shared finish step, while a refused entry makes the drawer show the stored values
 * again.
 */
#include "window/VLDGDetailsContinuousBezierTab.h"

#include "document/VLDDisplayDetails.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "shapes/VLDContinuousBezier.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsPathEdits.h"
#include "window/VLDGDetailsPathTab.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// A control point of the path: the element holding it and which one (0: control 1, 1: control 2).
struct ControlPlace {
    // -1 marks a place that has not been set; controlAt and setControl need a real index of a
    // curve element.
    int element = -1;
    int slot = 0;
};

// What point i of a smooth curve has: its position (none for a close) and its two controls.
struct PointArms {
    std::optional<Point> point;
    // The trailing control is control 2 of the curve arriving at the point, the leading one
    // control 1 of the curve leaving it. They usually sit in two different elements, which is why
    // each carries its own element index.
    std::optional<ControlPlace> trailing;
    std::optional<ControlPlace> leading;
    // Set when the following element is a close. A point with only a trailing control then gets no
    // angle, neither shown nor edited.
    bool nextIsClose = false;
    bool bothArms() const { return point && trailing && leading; }
};

// place must name a curve element, because only a curve fills slots 0 and 1 with control points.
Point controlAt(const BezierPath& path, ControlPlace place) {
    Point points[3];
    path.elementAt(place.element, points);
    return points[place.slot];
}

// Reads all three points back before writing, so the other control and the end point keep their
// values. Two controls of the same curve can therefore be set one after the other.
void setControl(BezierPath& path, ControlPlace place, Point value) {
    Point points[3];
    path.elementAt(place.element, points);
    points[place.slot] = value;
    path.setAssociatedPoints(place.element, points);
}

// A curve stores its end after its two controls, in slot 2; a move or line has just slot 0. A
// close has no point of its own, and armsOf returns before asking for one.
Point endOf(const BezierPath& path, int index) {
    Point points[3];
    return path.elementAt(index, points) == PathElement::curveTo ? points[2] : points[0];
}

// Compares with a tolerance, since the end of a closing curve may differ from the start by
// rounding; a distance of exactly kCoincident is not near.
bool near(Point a, Point b) {
    return platform::length(a - b) < VLDGDetailsPathEdits::kCoincident;
}

// The curve that closes the subpath opened by the move-to at index onto its start; -1 when it is open.
int closingCurveOf(const BezierPath& path, int move) {
    // Scans from the move-to to the first close. With move 0, curves 1 to 3 and close 4, the
    // answer is 3 if curve 3 ends on the start. Reaching another move-to or the end of the path
    // first means the subpath is open.
    const int count = path.elementCount();
    const Point start = endOf(path, move);
    for (int j = move + 1; j < count; ++j) {
        const PathElement kind = path.elementAt(j);
        if (kind == PathElement::moveTo)
            return -1;
        if (kind != PathElement::closePath)
            continue;
        // The last drawn element has to be a curve that returns to the start. If the close itself
        // draws a straight side, or a line arrives at the start, there is no control to pair with
        // the start point.
        if (j >= move + 2 && path.elementAt(j - 1) == PathElement::curveTo && near(endOf(path, j - 1), start))
            return j - 1;
        return -1;
    }
    return -1;
}

// Finds the arms by looking at the element itself and its neighbour, then across the joint of a
// closed curve. With move 0, curves 1 to 3 ending on the start, and close 4, point 0 and point 3
// are the same joint: both get control 2 of element 3 as trailing and control 1 of element 1 as
// leading. An index out of range gives no arms and no point, so callers can pass shownPoint()
// unchecked.
PointArms armsOf(const BezierPath& path, int i) {
    PointArms arms;
    const int count = path.elementCount();
    if (i < 0 || i >= count)
        return arms;
    const PathElement kind = path.elementAt(i);
    // Past the end the next element counts as a move-to, which gives the last point of an open
    // path no leading control.
    const PathElement next = i + 1 < count ? path.elementAt(i + 1) : PathElement::moveTo;
    arms.nextIsClose = i + 1 < count && next == PathElement::closePath;
    if (kind == PathElement::closePath)
        return arms;
    arms.point = endOf(path, i);
    if (kind == PathElement::curveTo) {
        arms.trailing = ControlPlace{i, 1};
    } else if (kind == PathElement::moveTo) {
        // A move-to has no curve arriving in its own element; its trailing control can come only
        // from the curve that closes the subpath.
        if (const int closing = closingCurveOf(path, i); closing >= 0)
            arms.trailing = ControlPlace{closing, 1};
    }
    if (i + 1 < count && next == PathElement::curveTo) {
        arms.leading = ControlPlace{i + 1, 0};
    } else if (arms.nextIsClose && kind == PathElement::curveTo && i > 0) {
        // The last point of a closed curve leads into the subpath's first curve.
        const int start = VLDGDetailsPathEdits::subpathStartIndex(path, i - 1);
        // The subpath must really come back to its start and begin with a curve; otherwise the
        // last point has no leading control.
        if (start >= 0 && start + 1 <= i && near(endOf(path, start), *arms.point) &&
            path.elementAt(start + 1) == PathElement::curveTo)
            arms.leading = ControlPlace{start + 1, 0};
    }
    return arms;
}

// The distance of the point from the line through its controls, + on the counter-clockwise side of the
// line from the trailing to the leading control. The side comes from the cross product, so it holds
// wherever the foot of the perpendicular falls.
double signedError(Point point, Point trailing, Point leading) {
    // With trailing (0,0), leading (10,0) and the point at (5,2), the cross product is 10 * 2 - 0
    // * 5 = 20, so the result is +2; a point at (5,-2) gives -2.
    const double distance = distanceFromPointToLine(point, trailing, leading);
    const Point line = leading - trailing;
    const Point off = point - trailing;
    return line.x * off.y - line.y * off.x > 0 ? distance : -distance;
}

// A unit vector for an angle in radians; callers scale it by a length.
Point direction(double angle) {
    return platform::makePoint(std::cos(angle), std::sin(angle));
}

// Also disables the field, so a value reported into it later has to enable it again.
void showNotAvailable(platform::TextField& field) {
    field.setStringValue(notAvailableString());
    field.setToolTip({});
    field.setEnabled(false);
}

} // namespace

// The registered undo steps capture this tab by pointer, so the tab must outlive them.
VLDGDetailsContinuousBezierTab::VLDGDetailsContinuousBezierTab(VLDGDetailsDrawer& owner,
                                                               VLDGDetailsPathEdits& shared)
    : drawer(owner), edits(shared) {}

// The field counts from 1 and the path's elements from 0: a shown 3 is element 2. A shown 0 gives
// -1, which pointAction and armsOf both reject.
int VLDGDetailsContinuousBezierTab::shownPoint() const {
    return static_cast<int>(tab.number->doubleValue()) - 1;
}

// Accepts any Bezier graphic whose path has at least two elements and whose last picked vertex
// lies inside it; otherwise it returns false before touching a field or highlighter.
bool VLDGDetailsContinuousBezierTab::continousBezierLoadTabViewForGraphic(VLDGraphic& graphic) {
    auto* bezier = dynamic_cast<VLDBezier*>(&graphic);
    VLDDisplayDetails* details = drawer.displayDetails();
    const Ref<BezierPath> path = bezier ? bezier->bezPath() : nullptr;
    const int count = path ? path->elementCount() : 0;
    const std::int64_t v = bezier ? bezier->lastTickledVertex() : 0;
    if (!details || count < 2 || v < 0 || v >= count)
        return false;
    const int i = static_cast<int>(v);
    const GraphicLayer* layer = graphic.graphicLayer();
    const Ref<const platform::Color> color = pathTabValueColor(graphic.moveLock());
    bezier->clearAllHighlighters();
    std::map<int, VLDHighlighter> marks;
    // Marks are gathered per element and merged, because one element can be marked more than once.
    // In a closed path of a single curve, both controls of the joint belong to that curve and must
    // end up in one highlighter.
    const auto mark = [&marks](int index, bool vertex, bool control1, bool control2) {
        VLDHighlighter& h = marks[index];
        h.hIndex = index;
        h.hVertex = h.hVertex || vertex;
        h.hControl1 = h.hControl1 || control1;
        h.hControl2 = h.hControl2 || control2;
    };
    tab.angle->setEnabled(true);
    tab.stepperMaximum = count;
    tab.stepper = v + 1;
    tab.count->setDoubleValue(count);
    tab.count->setStringValue(std::to_string(count));
    tab.number->setDoubleValue(static_cast<double>(v + 1));
    tab.number->setStringValue(std::to_string(v + 1));
    // Stays this way unless both arms are found further down; the error has no meaning without a
    // line through two controls.
    showNotAvailable(*tab.error);
    const PointArms arms = armsOf(*path, i);
    // A close has no position, so the neighbouring points are marked in its place: the move-to
    // that opens the next subpath, and the element before the close.
    if (!arms.point) {
        for (platform::TextField* field : {tab.x.get(), tab.y.get(), tab.angle.get()})
            showNotAvailable(*field);
        if (i + 1 < count && path->elementAt(i + 1) == PathElement::moveTo)
            mark(i + 1, true, false, false);
        if (i > 1 && path->elementAt(i - 1) != PathElement::closePath)
            mark(i - 1, true, false, false);
    } else {
        details->reportAcross(tab.x.get(), arms.point->x, layer);
        details->reportDown(tab.y.get(), arms.point->y, layer);
        tab.x->setEnabled(true);
        tab.y->setEnabled(true);
        mark(i, true, false, arms.trailing && arms.trailing->element == i);
    }
    const std::optional<Point> trailing =
        arms.trailing ? std::optional<Point>(controlAt(*path, *arms.trailing)) : std::nullopt;
    const std::optional<Point> leading =
        arms.leading ? std::optional<Point>(controlAt(*path, *arms.leading)) : std::nullopt;
    if (arms.point && trailing) {
        details->reportLength(tab.trailing.get(), platform::length(*arms.point - *trailing), layer);
        tab.trailing->setEnabled(true);
        // True for the start of a closed curve, whose trailing control lies in the closing curve.
        // That curve's end is marked too, as it coincides with the start.
        if (arms.trailing->element != i)
            mark(arms.trailing->element, true, false, true);
    } else {
        showNotAvailable(*tab.trailing);
    }
    if (arms.point && leading) {
        details->reportLength(tab.leading.get(), platform::length(*leading - *arms.point), layer);
        tab.leading->setEnabled(true);
        mark(arms.leading->element, false, true, false);
    } else {
        showNotAvailable(*tab.leading);
    }
    // With both controls the angle runs from trailing to leading, with one it runs along that arm
    // in the direction of travel. These cases have to match the ones in
    // cbControlAngleTextFieldAction, or an entry would be measured against an angle other than the
    // one shown.
    if (arms.point && trailing && leading)
        details->reportAngle(tab.angle.get(), angleFromPointToPoint(*trailing, *leading), layer);
    else if (arms.point && leading)
        details->reportAngle(tab.angle.get(), angleFromPointToPoint(*arms.point, *leading), layer);
    else if (arms.point && trailing && !arms.nextIsClose)
        details->reportAngle(tab.angle.get(), angleFromPointToPoint(*trailing, *arms.point), layer);
    else if (arms.point)
        showNotAvailable(*tab.angle);
    if (arms.bothArms()) {
        details->reportLength(tab.error.get(), signedError(*arms.point, *trailing, *leading), layer);
        tab.error->setEnabled(true);
    }
    for (const auto& [index, highlighter] : marks)
        bezier->addHighlighter(highlighter);
    for (platform::TextField* field :
         {tab.trailing.get(), tab.leading.get(), tab.angle.get(), tab.x.get(), tab.y.get(), tab.error.get()})
        field->setTextColor(color);
    // A smooth wall's points are shown, not edited here: its own tab sets its geometry.
    if (!dynamic_cast<VLDContinuousBezier*>(&graphic))
        for (platform::TextField* field : {tab.trailing.get(), tab.leading.get(), tab.angle.get(),
                                           tab.x.get(), tab.y.get(), tab.error.get()})
            field->setEnabled(false);
    drawer.invalidateGraphic(graphic);
    return true;
}

// Takes a number counting from 1 and clamps it without wrapping: in a path of 5 elements, 0
// selects the first and 9 the fifth.
void VLDGDetailsContinuousBezierTab::cbPointNumberTextFieldAction(std::int64_t number) {
    // Any path the tab shows may step through its points.
    auto* curve = drawer.focusGraphicWithClass<VLDBezier>();
    if (!curve || !curve->bezPath())
        return;
    const std::int64_t count = curve->bezPath()->elementCount();
    // The inner max keeps the upper bound at 0 for an empty path, since clamp requires its bounds
    // to be in order.
    const std::int64_t index = std::clamp<std::int64_t>(number - 1, 0, std::max<std::int64_t>(count - 1, 0));
    const std::int64_t old = curve->lastTickledVertex();
    // The undo steps for values record no point index and act on the point shown when they run, so
    // a change of point is a step of its own. It passes old + 1 because this method expects a
    // number counting from 1.
    if (index != old)
        edits.registerUndo([this, old] { cbPointNumberTextFieldAction(old + 1); },
                           "Change Smooth Bezier Segment");
    tab.number->setDoubleValue(static_cast<double>(index + 1));
    tab.number->setStringValue(std::to_string(index + 1));
    curve->setLastTickledVertex(index);
    edits.finish(*curve);
}

void VLDGDetailsContinuousBezierTab::cbPointNumberStepperAction(std::int64_t value) {
    cbPointNumberTextFieldAction(value);
}

// Shared by the X and Y fields: x picks the coordinate to replace, and the other keeps its old
// value. Undo replays the old coordinate through the same action, which then registers the reverse
// step itself.
void VLDGDetailsContinuousBezierTab::pointAction(bool x, const VLDFieldEntry& entry) {
    auto* curve = drawer.focusGraphicWithClass<VLDContinuousBezier>();
    if (!curve || !curve->bezPath())
        return;
    const int i = shownPoint();
    const std::optional<double> typed = VLDFieldEditStep::readLength(entry, edits.activeUnits());
    if (i < 0 || i >= curve->bezPath()->elementCount() || !typed || !std::isfinite(*typed)) {
        drawer.syncGDetailsDrawer();
        return;
    }
    const Point old = curve->docPointAtIndex(i);
    const double shown = x ? old.x : old.y;
    // The value shown already moves nothing; a typed point is placed exactly, not snapped.
    if (!(std::fabs(*typed - shown) > VLDGDetailsPathEdits::changeLimit(*curve))) {
        drawer.syncGDetailsDrawer();
        return;
    }
    edits.registerUndo(
        [this, x, shown] {
            if (x)
                cbXPointTextFieldAction(VLDFieldEntry::recorded(shown));
            else
                cbYPointTextFieldAction(VLDFieldEntry::recorded(shown));
        },
        x ? "Change X of Curve" : "Change Y of Curve");
    // Runs before the point moves, so it is the old shape that is invalidated.
    drawer.invalidateGraphic(*curve);
    curve->movePointAtIndexToDocPoint(i, x ? Point{*typed, old.y} : Point{old.x, *typed});
    edits.finish(*curve);
}

void VLDGDetailsContinuousBezierTab::cbXPointTextFieldAction(const VLDFieldEntry& entry) {
    pointAction(true, entry);
}

void VLDGDetailsContinuousBezierTab::cbYPointTextFieldAction(const VLDFieldEntry& entry) {
    pointAction(false, entry);
}

void VLDGDetailsContinuousBezierTab::cbTrailingControlLengthTextFieldAction(const VLDFieldEntry& entry) {
    auto* curve = drawer.focusGraphicWithClass<VLDContinuousBezier>();
    if (!curve || !curve->bezPath())
        return;
    BezierPath& path = *curve->bezPath();
    const PointArms arms = armsOf(path, shownPoint());
    const std::optional<double> typed =
        VLDGDetailsPathEdits::typedLength(entry, curve->graphicLayer(), edits.activeUnits());
    if (!arms.point || !arms.trailing || !typed) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // The sign of the entry is dropped: -3 sets the same length as 3, so a control cannot be
    // flipped to the other side of the point.
    const double length = std::fabs(*typed);
    const Point end = *arms.point;
    const Point control = controlAt(path, *arms.trailing);
    // Measured from the control to the point, so the new control lies backwards from the point.
    // For a point at (10,0) and a control at (4,0), an entry of 3 in path units keeps angle 0 and
    // puts the control at (7,0).
    const double angle = angleOfVector(end.x - control.x, end.y - control.y);
    const double old = platform::length(end - control);
    if (std::fabs(length - old) > VLDGDetailsPathEdits::changeLimit(*curve)) {
        // The old length is recorded as the field shows it, because replaying it passes through
        // typedLength like a typed entry.
        const double shownOld = VLDGDetailsPathEdits::shownLength(old, curve->graphicLayer());
        edits.registerUndo(
            [this, shownOld] { cbTrailingControlLengthTextFieldAction(VLDFieldEntry::recorded(shownOld)); },
            "Change Trailing Control Length");
    }
    drawer.invalidateGraphic(*curve);
    setControl(path, *arms.trailing, end - length * direction(angle));
    // The path was edited in place; passing the same object back sends the change through the
    // curve's own setter.
    curve->setBezPath(curve->bezPath());
    edits.finish(*curve);
}

void VLDGDetailsContinuousBezierTab::cbLeadingControlLengthTextFieldAction(const VLDFieldEntry& entry) {
    auto* curve = drawer.focusGraphicWithClass<VLDContinuousBezier>();
    const std::optional<double> typed =
        curve ? VLDGDetailsPathEdits::typedLength(entry, curve->graphicLayer(), edits.activeUnits())
              : std::nullopt;
    // Without a curve or path the arms are empty, so the test below refuses the entry and the path
    // is dereferenced only when it exists.
    const PointArms arms = curve && curve->bezPath() ? armsOf(*curve->bezPath(), shownPoint()) : PointArms{};
    if (!curve || !arms.point || !arms.leading || !typed) {
        drawer.syncGDetailsDrawer();
        return;
    }
    BezierPath& path = *curve->bezPath();
    const double length = std::fabs(*typed);
    const Point base = *arms.point;
    const Point control = controlAt(path, *arms.leading);
    // Measured from the point to the control, the reverse of the trailing case, so the length is
    // added to the point instead of subtracted.
    const double angle = angleOfVector(control.x - base.x, control.y - base.y);
    const double old = platform::length(control - base);
    // Written as a negated comparison so that a difference that is not a number also ends here,
    // leaving the path alone.
    if (!(std::fabs(length - old) > VLDGDetailsPathEdits::changeLimit(*curve))) {
        drawer.syncGDetailsDrawer();
        return;
    }
    const double shownOld = VLDGDetailsPathEdits::shownLength(old, curve->graphicLayer());
    edits.registerUndo(
        [this, shownOld] { cbLeadingControlLengthTextFieldAction(VLDFieldEntry::recorded(shownOld)); },
        "Change Lead Control Length");
    drawer.invalidateGraphic(*curve);
    setControl(path, *arms.leading, base + length * direction(angle));
    curve->setBezPath(curve->bezPath());
    edits.finish(*curve);
}

// Sets the signed distance between the point and its control line. Unlike the lengths, the sign of
// the entry counts, as it selects the side of the line.
void VLDGDetailsContinuousBezierTab::cbErrorTextFieldAction(const VLDFieldEntry& entry) {
    auto* curve = drawer.focusGraphicWithClass<VLDContinuousBezier>();
    const std::optional<double> typed =
        curve ? VLDGDetailsPathEdits::typedLength(entry, curve->graphicLayer(), edits.activeUnits())
              : std::nullopt;
    const PointArms arms = curve && curve->bezPath() ? armsOf(*curve->bezPath(), shownPoint()) : PointArms{};
    if (!curve || !arms.bothArms() || !typed) {
        drawer.syncGDetailsDrawer();
        return;
    }
    BezierPath& path = *curve->bezPath();
    const Point trailing = controlAt(path, *arms.trailing);
    const Point leading = controlAt(path, *arms.leading);
    const double old = signedError(*arms.point, trailing, leading);
    const double delta = *typed - old;
    if (!(std::fabs(delta) > VLDGDetailsPathEdits::changeLimit(*curve))) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // The control line shifts sideways, keeping its direction; the point stays.
    const double across =
        normalizedAngle(angleFromPointToPoint(trailing, leading) + (delta > 0 ? M_PI_2 : -M_PI_2));
    // The controls move opposite to the wanted change, since the point stays put. With trailing
    // (0,0), leading (10,0) and the point at (5,2), going from 2 to 3 gives delta 1 and a shift of
    // (0,-1); the line drops to y = -1 and the point is 3 away from it.
    const Point shift = -std::fabs(delta) * direction(across);
    const double shownOld = VLDGDetailsPathEdits::shownLength(old, curve->graphicLayer());
    edits.registerUndo([this, shownOld] { cbErrorTextFieldAction(VLDFieldEntry::recorded(shownOld)); },
                       "Change Smooth Bezier Segment");
    drawer.invalidateGraphic(*curve);
    setControl(path, *arms.trailing, trailing + shift);
    setControl(path, *arms.leading, leading + shift);
    curve->setBezPath(curve->bezPath());
    edits.finish(*curve);
}

// What turns depends on the arms found: both controls about the point when it lies on their line,
// the leading control about the trailing one when it does not, or a single arm about the point.
void VLDGDetailsContinuousBezierTab::cbControlAngleTextFieldAction(const VLDFieldEntry& entry) {
    auto* curve = drawer.focusGraphicWithClass<VLDContinuousBezier>();
    const std::optional<double> typed = curve ? edits.typedAngle(entry, *curve) : std::nullopt;
    const PointArms arms = curve && curve->bezPath() ? armsOf(*curve->bezPath(), shownPoint()) : PointArms{};
    if (!curve || !arms.point || !typed || curve->bezPath()->elementCount() < 2) {
        drawer.syncGDetailsDrawer();
        return;
    }
    BezierPath& path = *curve->bezPath();
    const Point point = *arms.point;
    const Point turned = direction(*typed);
    double old = 0;
    drawer.invalidateGraphic(*curve);
    if (arms.trailing && arms.leading) {
        const Point trailing = controlAt(path, *arms.trailing);
        const Point leading = controlAt(path, *arms.leading);
        if (distanceFromPointToLine(point, trailing, leading) <= kSmoothTolerance) {
            // Both arms turn together and stay exactly opposite, each keeping its length.
            old = angleFromPointToPoint(trailing, point);
            // With the point at (0,0), trailing (-2,0) and leading (3,0), a quarter turn gives
            // leading (0,3) and trailing (0,-2). Both lengths come from copies taken before the
            // first write, so the order of the two writes does not matter.
            setControl(path, *arms.leading, point + platform::length(leading - point) * turned);
            setControl(path, *arms.trailing, point - platform::length(trailing - point) * turned);
        } else {
            old = angleFromPointToPoint(trailing, leading);
            // Off the line, only the leading control moves, at its old distance from the trailing
            // one. The control line gets the typed angle, but the length of the leading arm and
            // the error may change.
            setControl(path, *arms.leading, trailing + platform::length(leading - trailing) * turned);
        }
    } else if (arms.leading) {
        const Point leading = controlAt(path, *arms.leading);
        old = angleFromPointToPoint(point, leading);
        setControl(path, *arms.leading, point + platform::length(leading - point) * turned);
    } else if (arms.trailing && !arms.nextIsClose) {
        const Point trailing = controlAt(path, *arms.trailing);
        old = angleFromPointToPoint(trailing, point);
        // The angle points from the control to the point, so the control is placed behind the
        // point.
        setControl(path, *arms.trailing, point - platform::length(trailing - point) * turned);
    } else {
        drawer.syncGDetailsDrawer();
        return;
    }
    curve->setBezPath(curve->bezPath());
    // old was measured before the controls moved, so it is still the earlier angle here. A
    // difference within the limit registers no undo step.
    if (std::fabs(*typed - old) > VLDGDetailsPathEdits::angleChangeLimit(*curve)) {
        const double shownOld = edits.shownAngle(old, *curve);
        edits.registerUndo(
            [this, shownOld] { cbControlAngleTextFieldAction(VLDFieldEntry::recorded(shownOld)); },
            "Change Control Angle");
    }
    edits.finish(*curve);
}
