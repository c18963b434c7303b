/*
 * Loads one side of a polygon path into the tab's fields and writes typed values back into the
 * path. A load takes the side from the graphic's last tickled vertex and puts its number in the
 * number field; the coordinate, length and angle actions read that number back, so they act on the
 * side shown. The end, length and angle actions share one course: read the entry, resync the
 * drawer if it can't be used, register an undo that replays the same action with the old value,
 * invalidate, store the point, hand the path back and finish. The start coordinates go through the
 * shared path edits instead.
 */
#include "window/VLDGDetailsPolygonSideTab.h"

#include "document/VLDDisplayDetails.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezClosure.h"
#include "shapes/VLDPolygon.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsPathEdits.h"
#include "window/VLDGDetailsPathTab.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

using Edits = VLDGDetailsPathEdits;

// Reads the element's points first, so that a curve keeps its two control points when its end
// moves. A curve's end is the third point; other elements carry theirs in the first.
void storePoint(BezierPath& path, int index, Point point) {
    Point points[3];
    if (path.elementAt(index, points) == PathElement::curveTo)
        points[2] = point;
    else
        points[0] = point;
    path.setAssociatedPoints(index, points);
}

// Returns a reference, so that the end action can both read and assign the chosen coordinate
// through it.
double& axis(Point& point, bool x) {
    return x ? point.x : point.y;
}

} // namespace

VLDGDetailsPolygonSideTab::VLDGDetailsPolygonSideTab(VLDGDetailsDrawer& owner, VLDGDetailsPathEdits& shared)
    : drawer(owner), edits(shared) {}

// The number field is the only record of the shown side, which makes its double value, not just
// its text, something each load has to set. The value is 1-based and is not clamped here, so
// callers check it against the path.
int VLDGDetailsPolygonSideTab::shownSide() const {
    return static_cast<int>(tab.number->doubleValue());
}

// Refuses a graphic that is no bezier, a path of fewer than two elements or one without segments,
// leaving the fields as they were. Old highlighters are cleared before the two ends of the side
// are marked, and only a closed path gets new ones.
bool VLDGDetailsPolygonSideTab::polygonLoadTabViewForGraphic(VLDGraphic& graphic) {
    auto* polygon = dynamic_cast<VLDBezier*>(&graphic);
    VLDDisplayDetails* details = drawer.displayDetails();
    const Ref<BezierPath> path = polygon ? polygon->bezPath() : nullptr;
    const int count = path ? path->elementCount() : 0;
    const std::int64_t sides = polygon ? polygon->numSegments() : 0;
    if (!details || count < 2 || sides <= 0) {
        drawer.invalidateGraphic(graphic);
        return false;
    }
    const GraphicLayer* layer = graphic.graphicLayer();
    Point start;
    Point end;
    std::int64_t shownSides = sides;
    std::int64_t number = 0;
    polygon->clearAllHighlighters();
    if (pathIsExplicitlyClosed(*path)) {
        // The tickled vertex may be negative, or lie past the last side after the path has lost
        // vertices. Both are pulled into 0 to sides - 1 before it is used as an index.
        std::int64_t a = std::max<std::int64_t>(polygon->lastTickledVertex(), 0);
        if (a + 1 > sides)
            a = sides - 1;
        // In a closed path the close sits at index count - 2, where no vertex can be read. A
        // square has six elements: move-to, three line-tos, close, move-to. From vertex 3, a + 1
        // is 4, which equals 6 - 2, so the side ends at vertex 0.
        const std::int64_t b = a + 1 == count - 2 ? 0 : a + 1;
        start = Edits::vertexOf(*path, static_cast<int>(a)).value_or(Point{});
        end = Edits::vertexOf(*path, static_cast<int>(b)).value_or(Point{});
        number = a + 1;
        polygon->addHighlighter({a, true, false, false});
        polygon->addHighlighter({b, true, false, false});
    } else {
        // An open path shows its last side, whichever vertex was tickled.
        start = Edits::vertexOf(*path, count - 2).value_or(Point{});
        end = Edits::vertexOf(*path, count - 1).value_or(Point{});
        // Two last vertices on one spot don't count as a side yet: an open path of four elements
        // has three sides, but shows two while its last pair coincides.
        shownSides = platform::length(end - start) < Edits::kCoincident ? count - 2 : count - 1;
        number = shownSides;
    }
    tab.stepperMaximum = std::max(count - 2, 1);
    tab.stepper = number;
    tab.number->setDoubleValue(static_cast<double>(number));
    tab.number->setStringValue(std::to_string(number));
    tab.count->setDoubleValue(static_cast<double>(shownSides));
    tab.count->setStringValue(std::to_string(shownSides));
    details->reportAcross(tab.xStart.get(), start.x, layer);
    details->reportDown(tab.yStart.get(), start.y, layer);
    details->reportAcross(tab.xEnd.get(), end.x, layer);
    details->reportDown(tab.yEnd.get(), end.y, layer);
    // A side without extent has no direction to report, so an open path with a coincident last
    // pair shows the "not available" text in both fields.
    if (!pathIsExplicitlyClosed(*path) && platform::length(end - start) < Edits::kCoincident) {
        for (platform::TextField* field : {tab.length.get(), tab.angle.get()}) {
            field->setStringValue(notAvailableString());
            field->setToolTip({});
        }
    } else {
        details->reportLength(tab.length.get(), platform::length(end - start), layer);
        details->reportAngle(tab.angle.get(), angleOfVector(end.x - start.x, end.y - start.y), layer);
    }
    const Ref<const platform::Color> color = pathTabValueColor(graphic.moveLock());
    for (platform::TextField* field : {tab.xStart.get(), tab.yStart.get(), tab.xEnd.get(), tab.yEnd.get(),
                                       tab.length.get(), tab.angle.get()})
        field->setTextColor(color);
    drawer.invalidateGraphic(graphic);
    return true;
}

// Clamps to 1 up to count - 2, which is 1 to 4 for a closed square of six elements, and to 1 for
// very short paths. The choice is kept on the polygon as a 0-based vertex, so side 3 is stored as
// vertex 2.
void VLDGDetailsPolygonSideTab::polygonSideNumTextFieldAction(std::int64_t number) {
    auto* polygon = drawer.focusGraphicWithClass<VLDPath>();
    if (!polygon || !polygon->bezPath())
        return;
    const std::int64_t count = polygon->bezPath()->elementCount();
    const std::int64_t side = std::clamp<std::int64_t>(number, 1, std::max<std::int64_t>(count - 2, 1));
    const std::int64_t old = polygon->lastTickledVertex() + 1;
    if (side != old)
        edits.registerUndo([this, old] { polygonSideNumTextFieldAction(old); }, "Change Selected Side");
    drawer.invalidateGraphic(*polygon);
    polygon->setLastTickledVertex(side - 1);
    edits.finish(*polygon);
}

void VLDGDetailsPolygonSideTab::polygonSideStepperAction(std::int64_t value) {
    polygonSideNumTextFieldAction(value);
}

// The start of side k is vertex k - 1, hence the shift from the 1-based number to a path index.
// Undo comes back through this same action.
void VLDGDetailsPolygonSideTab::polygonSideXStartTextFieldAction(const VLDFieldEntry& entry) {
    edits.pathSetCoordinate(true, shownSide() - 1, 0, entry,
                            [this](const VLDFieldEntry& again) { polygonSideXStartTextFieldAction(again); });
}

void VLDGDetailsPolygonSideTab::polygonSideYStartTextFieldAction(const VLDFieldEntry& entry) {
    edits.pathSetCoordinate(false, shownSide() - 1, 0, entry,
                            [this](const VLDFieldEntry& again) { polygonSideYStartTextFieldAction(again); });
}

// Moves one coordinate of the side's end and leaves the other alone. Unlike the length and angle
// actions it looks at the kind of the element it lands on, so it finds the closing side by the
// close itself.
void VLDGDetailsPolygonSideTab::endAction(bool x, const VLDFieldEntry& entry) {
    auto* polygon = drawer.focusGraphicWithClass<VLDPolygon>();
    if (!polygon || !polygon->bezPath())
        return;
    BezierPath& path = *polygon->bezPath();
    const int count = path.elementCount();
    const int n = shownSide();
    const std::optional<double> typed =
        Edits::typedPosition(entry, x, polygon->graphicLayer(), edits.activeUnits());
    if (count < 2 || n < 0 || n >= count || !typed) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // The end of the closing side is the move-to after the close.
    int e = n;
    if (path.elementAt(n) == PathElement::closePath)
        e = n + 1;
    Point points[3];
    // On the closing side e is one past the close, which can be past the end of the path; it then
    // counts as a close and is turned down by the next test. A curve's end is turned down too, as
    // only points[0] is edited below.
    const PathElement kind = e < count ? path.elementAt(e, points) : PathElement::closePath;
    if (kind != PathElement::moveTo && kind != PathElement::lineTo) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // The untouched position is kept because the vertices that must follow are recognised by lying
    // on it, after points[0] has already changed.
    const Point old = points[0];
    if (std::fabs(axis(points[0], x) - *typed) > Edits::changeLimit(*polygon)) {
        // The replay runs through the same entry reading as typed text, so the old value is
        // recorded as the field shows it, not as the path stores it.
        const double shownOld = Edits::shownPosition(axis(points[0], x), x, polygon->graphicLayer());
        edits.registerUndo(
            [this, x, shownOld] {
                if (x)
                    polygonSideXEndTextFieldAction(VLDFieldEntry::recorded(shownOld));
                else
                    polygonSideYEndTextFieldAction(VLDFieldEntry::recorded(shownOld));
            },
            x ? "Change Side X End" : "Change Side Y End");
    }
    drawer.invalidateGraphic(*polygon);
    axis(points[0], x) = *typed;
    path.setAssociatedPoints(e, points);
    // Vertex 0, reached through the closing side: the closing vertex and the subpath's start follow.
    if (kind == PathElement::moveTo && e >= 3 && path.elementAt(e - 1) == PathElement::closePath) {
        // For a closed triangle, e is 4, the close is 3 and e - 2 is vertex 2, the last one before
        // the close. It follows only if it lay on the old start; otherwise it is a corner of its
        // own and stays.
        if (const std::optional<Point> before = Edits::vertexOf(path, e - 2);
            before && platform::length(*before - old) < Edits::kCoincident)
            storePoint(path, e - 2, points[0]);
        // The search for the subpath's start begins before the closing vertex, and the start moves
        // only if it lay on the old position.
        const int start = Edits::subpathStartIndex(path, e - 3);
        if (start >= 0 && Edits::vertexOf(path, start) &&
            platform::length(*Edits::vertexOf(path, start) - old) < Edits::kCoincident)
            storePoint(path, start, points[0]);
    }
    polygon->setBezPath(polygon->bezPath());
    edits.finish(*polygon);
}

void VLDGDetailsPolygonSideTab::polygonSideXEndTextFieldAction(const VLDFieldEntry& entry) {
    endAction(true, entry);
}

void VLDGDetailsPolygonSideTab::polygonSideYEndTextFieldAction(const VLDFieldEntry& entry) {
    endAction(false, entry);
}

// Edits the path in place and then hands it back to the polygon. The caller must have checked that
// side lies in 1 to count - 2, since no index is tested here.
void VLDGDetailsPolygonSideTab::placeSideEnd(VLDPolygon& polygon, int side, Point end) const {
    BezierPath& path = *polygon.bezPath();
    const int count = path.elementCount();
    if (side == count - 2) {
        storePoint(path, 0, end);
        storePoint(path, count - 1, end);
    } else {
        storePoint(path, side, end);
    }
    polygon.setBezPath(polygon.bezPath());
}

// Keeps the side's start and direction and moves its end along that direction. The start is vertex
// n - 1; for n equal to count - 2 the end is read from vertex 0.
void VLDGDetailsPolygonSideTab::polygonSideLengthTextFieldAction(const VLDFieldEntry& entry) {
    auto* polygon = drawer.focusGraphicWithClass<VLDPolygon>();
    if (!polygon || !polygon->bezPath())
        return;
    const BezierPath& path = *polygon->bezPath();
    const int count = path.elementCount();
    const int n = shownSide();
    const std::optional<double> typed =
        Edits::typedLength(entry, polygon->graphicLayer(), edits.activeUnits());
    if (n < 1 || n > count - 2 || !typed) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // The minimum keeps the two ends apart, so the side still has a direction for a later length
    // edit to follow.
    const double length = std::max(*typed, edits.minimumLength());
    const Point start = Edits::vertexOf(path, n - 1).value_or(Point{});
    const Point end = Edits::vertexOf(path, n == count - 2 ? 0 : n).value_or(Point{});
    const double old = platform::length(end - start);
    if (std::fabs(old - length) > Edits::changeLimit(*polygon)) {
        const double shownOld = Edits::shownLength(old, polygon->graphicLayer());
        edits.registerUndo(
            [this, shownOld] { polygonSideLengthTextFieldAction(VLDFieldEntry::recorded(shownOld)); },
            "Change Side Length");
    }
    const double angle = angleOfVector(end.x - start.x, end.y - start.y);
    drawer.invalidateGraphic(*polygon);
    placeSideEnd(*polygon, n, start + length * platform::makePoint(std::cos(angle), std::sin(angle)));
    edits.finish(*polygon);
}

// Turns the side about its start: the old length is measured before the end is moved and laid off
// along the typed direction.
void VLDGDetailsPolygonSideTab::polygonSideAngleTextFieldAction(const VLDFieldEntry& entry) {
    auto* polygon = drawer.focusGraphicWithClass<VLDPolygon>();
    if (!polygon || !polygon->bezPath())
        return;
    const BezierPath& path = *polygon->bezPath();
    const int count = path.elementCount();
    const int n = shownSide();
    const std::optional<double> angle = edits.typedAngle(entry, *polygon);
    if (n < 1 || n > count - 2 || !angle) {
        drawer.syncGDetailsDrawer();
        return;
    }
    const Point start = Edits::vertexOf(path, n - 1).value_or(Point{});
    const Point end = Edits::vertexOf(path, n == count - 2 ? 0 : n).value_or(Point{});
    const double old = angleOfVector(end.x - start.x, end.y - start.y);
    if (std::fabs(*angle - old) > Edits::angleChangeLimit(*polygon)) {
        const double shownOld = edits.shownAngle(old, *polygon);
        edits.registerUndo(
            [this, shownOld] { polygonSideAngleTextFieldAction(VLDFieldEntry::recorded(shownOld)); },
            "Change Side Angle");
    }
    drawer.invalidateGraphic(*polygon);
    const double length = platform::length(end - start);
    placeSideEnd(*polygon, n, start + length * platform::makePoint(std::cos(*angle), std::sin(*angle)));
    edits.finish(*polygon);
}
