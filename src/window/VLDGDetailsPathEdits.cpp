/*
 * Converts typed entries to path values and back, reads vertices and segments, and carries out
 * edits on the bezier in focus. An edit converts the entry, compares it with the present value,
 * and below the change limit leaves the path as it is. Otherwise it records the old value in shown
 * form, writes the new point into the path, sets the path on the bezier again and syncs the
 * drawer. Because undo replays that shown value as an entry, the typed and shown conversions must
 * stay inverses of each other. Moving the start of a closed subpath also moves the points lying on
 * it.
 */
#include "window/VLDGDetailsPathEdits.h"

#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "model/GraphicLayer.h"
#include "shapes/VLDBezier.h"
#include "window/VLDGDetailsDrawer.h"

#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;

namespace {

// The change limit of a graphic without a layer.
constexpr double kPathLayerlessChangeLimit = 5e-5;

// Null for a graphic without a layer; callers then fall back to unscaled values or the fixed
// limit.
const VLDScale* pathScaleOfLayer(const GraphicLayer* layer) {
    return layer ? layer->layerScale() : nullptr;
}

// Returns a reference, so the same call reads a coordinate and overwrites it in place.
double& pointAxis(Point& point, bool x) {
    return x ? point.x : point.y;
}

} // namespace

VLDGDetailsPathEdits::VLDGDetailsPathEdits(VLDGDetailsDrawer& owner) : drawer(owner) {}

// ---- Entries

const VLDUnits* VLDGDetailsPathEdits::activeUnits() const {
    // The units come from the drawing's active layer, not from the layer of the edited graphic,
    // and are null when there is no drawing or no active layer.
    const VLDDocument* drawing = drawer.document();
    const VLDLayer* active = drawing ? drawing->activeLayer() : nullptr;
    return active ? active->layerUnits() : nullptr;
}

// Converts in two steps: document length to native length, then native to screen position on the
// chosen axis. Without a layer the number is used as read. A layer result that is not finite
// counts as no entry, so it cannot reach the path.
std::optional<double> VLDGDetailsPathEdits::typedPosition(const VLDFieldEntry& entry, bool x,
                                                          const GraphicLayer* layer, const VLDUnits* units) {
    const std::optional<double> shown = VLDFieldEditStep::readLength(entry, units);
    if (!shown || !layer)
        return shown;
    const double native = layer->nativeLengthFromDocLength(*shown);
    const double position =
        x ? layer->xScreenPositionFromXNativePosition(native) : layer->yScreenPositionFromYNativePosition(native);
    return std::isfinite(position) ? std::optional<double>(position) : std::nullopt;
}

// Undoes the two steps of typedPosition in reverse order, so that a recorded value replayed as an
// entry lands on the old position.
double VLDGDetailsPathEdits::shownPosition(double position, bool x, const GraphicLayer* layer) {
    if (!layer)
        return position;
    return layer->docLengthFromNativeLength(x ? layer->xNativePositionFromXScreenPosition(position)
                                              : layer->yNativePositionFromYScreenPosition(position));
}

// A length has no origin, so the position step is left out: if the layer turns 2 into 144, this
// returns 144 and shownLength turns 144 back into 2. Negative lengths pass through, so callers set
// their own lower bound.
std::optional<double> VLDGDetailsPathEdits::typedLength(const VLDFieldEntry& entry, const GraphicLayer* layer,
                                                        const VLDUnits* units) {
    const std::optional<double> shown = VLDFieldEditStep::readLength(entry, units);
    if (!shown || !layer)
        return shown;
    const double native = layer->nativeLengthFromDocLength(*shown);
    return std::isfinite(native) ? std::optional<double>(native) : std::nullopt;
}

double VLDGDetailsPathEdits::shownLength(double length, const GraphicLayer* layer) {
    return layer ? layer->docLengthFromNativeLength(length) : length;
}

std::optional<double> VLDGDetailsPathEdits::typedAngle(const VLDFieldEntry& entry,
                                                       const VLDGraphic& graphic) const {
    // NaN stands for no value: an entry with neither a number nor readable text falls through to
    // the finite test and is refused. A number takes precedence over text.
    double value = NAN;
    if (entry.number)
        value = *entry.number;
    else if (entry.text && entryHasDigit(*entry.text) && !entryHasUnreadableNumber(*entry.text))
        value = evaluateArithmeticEntry(*entry.text);
    if (!std::isfinite(value))
        return std::nullopt;
    const VLDScale* scale = pathScaleOfLayer(graphic.graphicLayer());
    // Without a scale the value is taken as radians, matching shownAngle, which then returns
    // radians unconverted.
    const double angle = scale ? drawer.angleFormat().angleWithValue(value, *scale) : value;
    return std::isfinite(angle) ? std::optional<double>(angle) : std::nullopt;
}

double VLDGDetailsPathEdits::shownAngle(double radians, const VLDGraphic& graphic) const {
    const VLDScale* scale = pathScaleOfLayer(graphic.graphicLayer());
    return scale ? drawer.angleFormat().valueWithAngle(radians, *scale) : radians;
}

std::optional<double> VLDGDetailsPathEdits::typedRatio(const VLDFieldEntry& entry) const {
    return VLDFieldEditStep::readRatio(entry, drawer.displayDetails());
}

double VLDGDetailsPathEdits::shownRatio(double ratio) const {
    const VLDDisplayDetails* details = drawer.displayDetails();
    return details ? details->percentFormat().valueWithRatio(ratio) : ratio;
}

double VLDGDetailsPathEdits::changeLimit(const VLDGraphic& graphic) {
    const VLDScale* scale = pathScaleOfLayer(graphic.graphicLayer());
    return scale ? scale->inputChangeLimit() : kPathLayerlessChangeLimit;
}

double VLDGDetailsPathEdits::angleChangeLimit(const VLDGraphic& graphic) {
    const VLDScale* scale = pathScaleOfLayer(graphic.graphicLayer());
    // The fallback is the same number used for lengths, here in radians: 5e-5 is about 0.003
    // degrees.
    return scale ? scale->inputChangeLimitRadians() : kPathLayerlessChangeLimit;
}

// Half of the half handle width, so a half width of 4 gives 2. No graphic is passed because only
// the handle size is needed.
double VLDGDetailsPathEdits::minimumLength() const {
    return drawer.fieldContext(nullptr).graphicHalfHandleWidth / 2;
}

void VLDGDetailsPathEdits::registerUndo(std::function<void()> undo, std::string_view name) const {
    VLDDocument* drawing = drawer.document();
    platform::UndoManager* manager = drawing ? drawing->undoManager() : nullptr;
    // Without a drawing or an undo manager nothing is recorded, yet the caller's edit still goes
    // ahead. An empty name leaves the action name as it is.
    if (!manager)
        return;
    manager->registerUndo(&drawer, std::move(undo));
    if (!name.empty())
        manager->setActionName(localizedAppString(name));
}

void VLDGDetailsPathEdits::finish(VLDGraphic& graphic) const {
    // Told first, so that the drawer reads the graphic after it has dealt with its change.
    graphic.didChange();
    drawer.syncGDetailsDrawer();
}

// ---- Path reading

int VLDGDetailsPathEdits::subpathStartIndex(const BezierPath& path, int index) {
    // Searches backwards and starts no later than the last element. For move, line, close, move,
    // line, index 2 gives 0 and index 4 gives 3; a negative index gives -1.
    for (int i = std::min(index, path.elementCount() - 1); i >= 0; --i)
        if (path.elementAt(i) == PathElement::moveTo)
            return i;
    return -1;
}

// A curve's vertex is its third point, after the two control points. A close has no point of its
// own and stands for the start of its subpath: for a move to (0, 0), a line to (10, 0) and a
// close, index 2 gives (0, 0).
std::optional<Point> VLDGDetailsPathEdits::vertexOf(const BezierPath& path, int index) {
    Point points[3];
    if (index < 0 || index >= path.elementCount())
        return std::nullopt;
    switch (path.elementAt(index, points)) {
    case PathElement::curveTo:
        return points[2];
    case PathElement::closePath: {
        const int start = subpathStartIndex(path, index - 1);
        if (start < 0)
            return std::nullopt;
        path.elementAt(start, points);
        return points[0];
    }
    default:
        return points[0];
    }
}

bool VLDGDetailsPathEdits::straightSegment(const BezierPath& path, int element, Point& start, Point& end) {
    if (element < 0 || element + 1 >= path.elementCount())
        return false;
    Point points[3];
    const PathElement first = path.elementAt(element, points);
    if (first != PathElement::moveTo && first != PathElement::lineTo)
        return false;
    // Written before the next element is tested, so start may have changed even when the result is
    // false; callers may use the points only on true.
    start = points[0];
    if (path.elementAt(element + 1, points) != PathElement::lineTo)
        return false;
    end = points[0];
    return true;
}

// ---- The shared edits

void VLDGDetailsPathEdits::pathSetCoordinate(bool x, int element, int pointIndex, const VLDFieldEntry& entry,
                                             const Replay& replay, std::string_view undoName) {
    auto* bezier = drawer.focusGraphicWithClass<VLDBezier>();
    if (!bezier || !bezier->bezPath())
        return;
    const platform::Ref<BezierPath> path = bezier->bezPath();
    const GraphicLayer* layer = bezier->graphicLayer();
    const std::optional<double> position = typedPosition(entry, x, layer, activeUnits());
    if (!position) {
        drawer.syncGDetailsDrawer();
        return;
    }
    if (element < 0 || element >= path->elementCount()) {
        drawer.syncGDetailsDrawer();
        return;
    }
    Point points[3];
    const PathElement kind = path->elementAt(element, points);
    // The close stores no point to edit, so the edit goes to the start of its subpath instead.
    if (kind == PathElement::closePath) {
        setClosingCoordinate(*bezier, x, element, *position, replay, undoName);
        return;
    }
    // A move-to or a line-to has one point, whichever point the field names.
    const int p = kind == PathElement::curveTo ? std::clamp(pointIndex, 0, 2) : 0;
    const double old = pointAxis(points[p], x);
    // Written as a negated comparison so that a NaN difference also counts as no change.
    if (!(std::fabs(old - *position) > changeLimit(*bezier))) {
        drawer.reloadTab();
        return;
    }
    drawer.invalidateGraphic(*bezier);
    const double shownOld = shownPosition(old, x, layer);
    // The replay is copied into the closure, since the reference is only good for this call.
    registerUndo([replay, shownOld] { replay(VLDFieldEntry::recorded(shownOld)); }, undoName);
    const Point oldPoint = points[p];
    // Old point and stamp are both taken before the path is written, because the steps below need
    // the state from before the edit.
    const std::uint64_t stampBefore = path->contentStamp();
    pointAxis(points[p], x) = *position;
    path->setAssociatedPoints(element, points);
    // Only a move-to can be the start that a later close returns to; without this step a closed
    // outline would come apart there.
    if (kind == PathElement::moveTo)
        keepClosingInStep(*path, element, oldPoint, points[p]);
    bezier->setBezPath(path);
    if (kind == PathElement::lineTo)
        bezier->didChangeByMovingVertex(element, oldPoint, stampBefore);
    else
        bezier->didChange();
    drawer.syncGDetailsDrawer();
}

void VLDGDetailsPathEdits::setClosingCoordinate(VLDBezier& bezier, bool x, int element, double position,
                                                const Replay& replay, std::string_view undoName) {
    const platform::Ref<BezierPath> path = bezier.bezPath();
    const int start = subpathStartIndex(*path, element - 1);
    // A close at the very end has no move-to after it to keep on the start, which still moves.
    if (start < 0) {
        finish(bezier);
        return;
    }
    Point points[3];
    path->elementAt(start, points);
    const Point oldStart = points[0];
    if (std::fabs(pointAxis(points[0], x) - position) > changeLimit(bezier)) {
        drawer.invalidateGraphic(bezier);
        const double shownOld = shownPosition(pointAxis(points[0], x), x, bezier.graphicLayer());
        registerUndo([replay, shownOld] { replay(VLDFieldEntry::recorded(shownOld)); }, undoName);
        pointAxis(points[0], x) = position;
        path->setAssociatedPoints(start, points);
        // The move-to after the close stays on the start.
        Point next[3];
        if (path->elementAt(element + 1, next) == PathElement::moveTo &&
            platform::length(next[0] - oldStart) < kCoincident) {
            // Both coordinates are set, so a gap smaller than kCoincident is closed rather than
            // carried along.
            next[0] = oldStart;
            pointAxis(next[0], x) = position;
            path->setAssociatedPoints(element + 1, next);
        }
        bezier.setBezPath(path);
    }
    finish(bezier);
}

// Moves the points that lay on the old start. For move (0, 0), line (10, 0), line (0, 0), close,
// move (0, 0), shifting the start to (2, 0) also sets the last line's end and the second move-to
// to (2, 0). An open subpath is left alone, as the next move-to or the end of the path stops the
// search.
void VLDGDetailsPathEdits::keepClosingInStep(BezierPath& path, int start, Point old, Point now) {
    const int count = path.elementCount();
    Point points[3];
    for (int j = start + 1; j < count; ++j) {
        const PathElement kind = path.elementAt(j);
        if (kind == PathElement::moveTo)
            return;
        if (kind != PathElement::closePath)
            continue;
        // When the close directly follows the start, the element before it is the move-to that was
        // already moved.
        if (j > start + 1) {
            const PathElement before = path.elementAt(j - 1, points);
            Point& end = before == PathElement::curveTo ? points[2] : points[0];
            if ((before == PathElement::lineTo || before == PathElement::curveTo) &&
                platform::length(end - old) < kCoincident) {
                end = now;
                path.setAssociatedPoints(j - 1, points);
            }
        }
        // The count is tested first, since a close may be the last element.
        if (j + 1 < count && path.elementAt(j + 1, points) == PathElement::moveTo &&
            platform::length(points[0] - old) < kCoincident) {
            points[0] = now;
            path.setAssociatedPoints(j + 1, points);
        }
        return;
    }
}

// The start stays and the end moves along the present direction: from (0, 0) to (3, 4) the length
// is 5, and typing 10 puts the end at (6, 8). The segment after it starts at that end and so
// changes too.
void VLDGDetailsPathEdits::setLengthOfSegment(int element, const VLDFieldEntry& entry, const Replay& replay) {
    auto* bezier = drawer.focusGraphicWithClass<VLDBezier>();
    Point start;
    Point end;
    if (!bezier || !bezier->bezPath() || !straightSegment(*bezier->bezPath(), element, start, end))
        return;
    const GraphicLayer* layer = bezier->graphicLayer();
    const std::optional<double> typed = typedLength(entry, layer, activeUnits());
    if (!typed) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // A zero or negative entry becomes the minimum, because a segment of no length would lose its
    // direction for the next edit.
    const double length = std::max(*typed, minimumLength());
    const double angle = angleOfVector(end.x - start.x, end.y - start.y);
    const double old = platform::length(start - end);
    if (!(std::fabs(old - length) > changeLimit(*bezier))) {
        drawer.syncGDetailsDrawer();
        return;
    }
    const double shownOld = shownLength(old, layer);
    registerUndo([replay, shownOld] { replay(VLDFieldEntry::recorded(shownOld)); }, "Change Segment Length");
    drawer.invalidateGraphic(*bezier);
    const platform::Ref<BezierPath> path = bezier->bezPath();
    // A line-to uses just the first point; the other two fill the array and stay zero.
    const Point moved[3] = {start + length * platform::makePoint(std::cos(angle), std::sin(angle))};
    path->setAssociatedPoints(element + 1, moved);
    bezier->setBezPath(path);
    finish(*bezier);
}

// Turns the end about the start and keeps the length: a segment from (0, 0) to (5, 0) with a
// quarter turn typed ends at (0, 5).
void VLDGDetailsPathEdits::setAngleOfSegment(int element, const VLDFieldEntry& entry, const Replay& replay) {
    auto* bezier = drawer.focusGraphicWithClass<VLDBezier>();
    Point start;
    Point end;
    if (!bezier || !bezier->bezPath() || !straightSegment(*bezier->bezPath(), element, start, end))
        return;
    const std::optional<double> angle = typedAngle(entry, *bezier);
    const double old = angleOfVector(end.x - start.x, end.y - start.y);
    // No wrapping: a typed angle a full turn away counts as a change.
    if (!angle || !(std::fabs(*angle - old) > angleChangeLimit(*bezier))) {
        drawer.syncGDetailsDrawer();
        return;
    }
    const double shownOld = shownAngle(old, *bezier);
    registerUndo([replay, shownOld] { replay(VLDFieldEntry::recorded(shownOld)); }, "Change Segment Angle");
    drawer.invalidateGraphic(*bezier);
    // Measured from the points read at the top, before the end is overwritten.
    const double length = platform::length(start - end);
    const platform::Ref<BezierPath> path = bezier->bezPath();
    const Point moved[3] = {start + length * platform::makePoint(std::cos(*angle), std::sin(*angle))};
    path->setAssociatedPoints(element + 1, moved);
    bezier->setBezPath(path);
    finish(*bezier);
}
