/*
 * Shows the first segment of the focus path in a panel's text fields and turns typed values back
 * into changes of its ends. Loading fills the start and end fields, then a second pair of fields
 * whose meaning follows a line report form shared by every drawing: polar, centre or delta. Each
 * edit reads the current geometry, converts the typed value, drops it if it changes too little,
 * records an undo that replays the old value, and only then alters the path and finishes. Locks
 * decide whether one end moves, the whole line shifts, or the line is rebuilt about its centre.
 * Guides take a shorter route, with a single coordinate to show.
 */
#include "window/VLDGDetailsLineTab.h"

#include "attributes/VLDLock.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "model/GraphicLayer.h"
#include "preferences/VLDAppHooks.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDGuideLine.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsPathEdits.h"
#include "window/VLDGDetailsPathTab.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/PlistValue.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <typeinfo>

using platform::PathElement;
using platform::Point;
using platform::Ref;
using platform::TextField;

namespace {

constexpr std::string_view kLineReportStateKey = "LineReport";
constexpr std::string_view kLineUnavailable = "---";
// These unlocalized names are what the application state stores, so renaming one would stop it
// matching a value saved earlier.
constexpr VLDCodeName kLineReportNames[] = {{0, "Polar"}, {1, "Center"}, {2, "Delta"}};
constexpr VLDCodeNameTable kLineReportTable(kLineReportNames, VLDGDetailsLineTab::kPolar);

// The form every drawing shares; nothing until read from the application state.
std::optional<std::int32_t>& sharedLineReport() {
    static std::optional<std::int32_t> form;
    return form;
}

using gdetails_class::exactly;

// A plain copy of the three locks that steer this tab. The move lock is not among them; loading
// reads it from the graphic for the text colour.
struct Locks {
    bool centre = false;
    bool angle = false;
    bool length = false;
    bool any() const { return centre || angle || length; }
};

// A graphic without a lock object counts as having no lock set, so callers need no null test.
Locks locksOf(const VLDGraphic& graphic) {
    const Ref<const VLDLock>& lock = graphic.vldLock();
    if (!lock)
        return {};
    return {lock->centerLock(), lock->angleLock(), lock->lengthLock()};
}

// The same colour that loading gives the coordinates of a move-locked graphic.
Ref<const platform::Color> unavailableColor() {
    return pathTabValueColor(true);
}

// Clears the tooltip too, so that nothing from a previously shown graphic stays behind the dashes.
void showUnavailable(TextField& field) {
    field.setStringValue(std::string(kLineUnavailable));
    field.setToolTip({});
    field.setTextColor(unavailableColor());
}

// Null when the graphic is on no layer. The result goes to the conversions of typed text along
// with the layer itself.
const VLDUnits* ownUnits(const VLDGraphic& graphic) {
    const GraphicLayer* layer = graphic.graphicLayer();
    return layer ? layer->layerUnits() : nullptr;
}

// Whether a layer's axis runs the other way from the drawing's (x to the left, y upwards).
bool flipped(const VLDGraphic& graphic, bool x) {
    // Without a layer or a scale the axis counts as not flipped, so deltas keep the sign of the
    // path's own coordinates.
    const GraphicLayer* layer = graphic.graphicLayer();
    const VLDScale* scale = layer ? layer->layerScale() : nullptr;
    if (!scale)
        return false;
    return x ? !scale->plusToRight() : !scale->plusDown();
}

// Returns a reference, so one routine can both read and write either axis. The point passed in
// must outlive its use.
double& lineAxis(Point& point, bool x) {
    return x ? point.x : point.y;
}

} // namespace

// ---- The form

std::int32_t VLDGDetailsLineTab::lineReport() {
    std::optional<std::int32_t>& form = sharedLineReport();
    if (!form) {
        // The default is stored before the application state is consulted. With no hooks or no
        // stored string, Polar therefore stays cached, and the state is not asked again until
        // forgetLineReport.
        form = kPolar;
        if (const VLDAppHooks* app = appHooks())
            if (const platform::PlistValue stored = app->appStateObjectForKey(kLineReportStateKey);
                stored.isString())
                form = lineReportFromName(stored.stringValue(), false);
    }
    return *form;
}

// Changes only the value in memory. Recording it in the application state and refreshing the
// drawer are left to swapNewLineReport.
void VLDGDetailsLineTab::setLineReport(std::int32_t form) {
    sharedLineReport() = form;
}

// Empties the cache, so the next lineReport call reads the application state again.
void VLDGDetailsLineTab::forgetLineReport() {
    sharedLineReport().reset();
}

std::optional<std::string> VLDGDetailsLineTab::nameFromLineReport(std::int32_t form, bool localize) {
    return kLineReportTable.name(form, localize);
}

std::int32_t VLDGDetailsLineTab::lineReportFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kLineReportTable.fromString(name, localize));
}

std::vector<std::string> VLDGDetailsLineTab::lineReportNames() {
    return kLineReportTable.localizedNames();
}

// Marks values in the second pair of fields that a lock holds fixed. The colour is built on the
// first call and shared afterwards.
Ref<const platform::Color> VLDGDetailsLineTab::lockHeldColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(0.17254901960784313, 0.6392156862745098, 0.7450980392156863, 1.0);
    return color;
}

VLDGDetailsLineTab::VLDGDetailsLineTab(VLDGDetailsDrawer& owner, VLDGDetailsPathEdits& shared)
    : drawer(owner), edits(shared) {
    // The titles are localized, and loading later finds the current form by comparing titles. Both
    // sides must therefore come from the same table in the same language.
    for (const std::string& name : lineReportNames())
        tab.report->addItemWithTitle(name);
}

// ---- Loading

void VLDGDetailsLineTab::loadGuide(VLDGraphic& graphic) {
    // Relies on the caller having checked that the display details and the path exist.
    VLDDisplayDetails& details = *drawer.displayDetails();
    const Ref<platform::BezierPath> path = graphic.bezPath();
    // A path with no first vertex is shown as lying at the origin.
    const Point p0 = VLDGDetailsPathEdits::vertexOf(*path, 0).value_or(Point{});
    showUnavailable(*tab.angle);
    showUnavailable(*tab.length);
    showUnavailable(*tab.xEnd);
    showUnavailable(*tab.yEnd);
    tab.startLabel = localizedAppString("Start");
    // A horizontal guide has only a height, any other guide only an across.
    const bool horizontal = exactly<VLDHorizontalGuide>(graphic);
    TextField& shown = horizontal ? *tab.yStart : *tab.xStart;
    if (horizontal)
        details.reportDown(&shown, p0.y, graphic.graphicLayer());
    else
        details.reportAcross(&shown, p0.x, graphic.graphicLayer());
    // The colour is set back explicitly because an earlier load may have left this field in the
    // unavailable colour.
    shown.setTextColor(platform::Color::black());
    showUnavailable(horizontal ? *tab.xStart : *tab.yStart);
}

// False means there was nothing to load: no path, fewer than two elements, or no display details.
// True covers guides and also paths whose first segment is not a straight line, for which the end
// fields and the second pair are not filled.
bool VLDGDetailsLineTab::lineLoadTabViewForGraphic(VLDGraphic& graphic) {
    const Ref<platform::BezierPath> path = graphic.bezPath();
    if (!path || path->elementCount() < 2 || !drawer.displayDetails())
        return false;
    // Guides leave here, before the popup and the line report are looked at, since neither affects
    // what they show.
    if (dynamic_cast<const VLDGuideLine*>(&graphic)) {
        loadGuide(graphic);
        return true;
    }
    VLDDisplayDetails& details = *drawer.displayDetails();
    const GraphicLayer* layer = graphic.graphicLayer();
    const Ref<const platform::Color> color = pathTabValueColor(graphic.moveLock());
    const std::string current = nameFromLineReport(lineReport(), true).value_or("");
    for (std::size_t i = 0; i < tab.report->numberOfItems(); ++i)
        if (tab.report->itemAtIndex(i)->title() == current)
            tab.report->selectItemAtIndex(i);
    for (TextField* field : {tab.xStart.get(), tab.yStart.get(), tab.xEnd.get(), tab.yEnd.get()})
        field->setTextColor(color);
    Point points[3];
    if (path->elementAt(0, points) != PathElement::moveTo)
        return true;
    // Copied out at once, because reading the next element writes into the same buffer.
    const Point p0 = points[0];
    const bool line = path->elementAt(1, points) == PathElement::lineTo;
    const Point p1 = points[0];
    // With a centre lock the start fields show the midpoint: ends (0, 0) and (10, 4) give 5 and 2.
    // startAction picks its reference point by the same rule, and the two must agree or a typed
    // value would be measured from a point other than the one shown.
    const Point start = line && locksOf(graphic).centre ? (p0 + p1) / 2 : p0;
    tab.startLabel = localizedAppString(locksOf(graphic).centre ? "Center" : "Start");
    details.reportAcross(tab.xStart.get(), start.x, layer);
    details.reportDown(tab.yStart.get(), start.y, layer);
    if (!line)
        return true;
    details.reportAcross(tab.xEnd.get(), p1.x, layer);
    details.reportDown(tab.yEnd.get(), p1.y, layer);
    loadSecondPair(graphic, p0, p1, color);
    return true;
}

// The two fields named length and angle are reused by all three forms, so the labels change with
// the values. lineLengthTextFieldAction and lineAngleTextFieldAction must branch on the form in
// the same way, or an entry would be taken for a different quantity than its label says.
void VLDGDetailsLineTab::loadSecondPair(const VLDGraphic& graphic, Point p0, Point p1,
                                        const Ref<const platform::Color>& color) {
    VLDDisplayDetails& details = *drawer.displayDetails();
    const GraphicLayer* layer = graphic.graphicLayer();
    const Locks locks = locksOf(graphic);
    // A value held by a lock takes the lock colour, and any other keeps the colour the caller
    // chose from the move lock.
    const auto held = [&](bool lock) { return lock ? lockHeldColor() : color; };
    switch (lineReport()) {
    case kPolar:
        tab.lengthLabel = localizedAppString("Length");
        tab.angleLabel = localizedAppString("Angle");
        details.reportLength(tab.length.get(), platform::length(p1 - p0), layer);
        tab.length->setTextColor(held(locks.length));
        details.reportAngle(tab.angle.get(), angleOfVector(p1.x - p0.x, p1.y - p0.y), layer);
        tab.angle->setTextColor(held(locks.angle));
        break;
    case kCenter:
        tab.lengthLabel = localizedAppString("Across");
        tab.angleLabel = localizedAppString("Down");
        details.reportAcross(tab.length.get(), (p0.x + p1.x) / 2, layer);
        details.reportDown(tab.angle.get(), (p0.y + p1.y) / 2, layer);
        tab.length->setTextColor(held(locks.centre));
        tab.angle->setTextColor(held(locks.centre));
        break;
    case kDelta: {
        tab.lengthLabel = localizedAppString("Delta X");
        tab.angleLabel = localizedAppString("Delta Y");
        const double dx = p1.x - p0.x;
        const double dy = p1.y - p0.y;
        // Deltas are signed and follow the layer's axes. With y running upwards, ends at y 10 and
        // 4 differ by -6 in the path and are shown as 6. deltaAction applies the same sign when
        // reading the field.
        details.reportLength(tab.length.get(), flipped(graphic, true) ? -dx : dx, layer);
        details.reportLength(tab.angle.get(), flipped(graphic, false) ? -dy : dy, layer);
        tab.length->setTextColor(held(locks.length));
        tab.angle->setTextColor(held(locks.length));
        break;
    }
    default:
        break;
    }
}

// ---- Editing

std::optional<VLDGDetailsLineTab::Ends> VLDGDetailsLineTab::focusEnds() const {
    // Gives a result only when the path begins with a move followed by a straight line. Later
    // elements are allowed and ignored, so callers work on the first segment alone. The line
    // pointer is borrowed from the drawer's focus.
    auto* line = drawer.focusGraphicWithClass<VLDBezier>();
    const Ref<platform::BezierPath> path = line ? line->bezPath() : nullptr;
    if (!path || path->elementCount() < 2)
        return std::nullopt;
    Point points[3];
    Ends ends{line, {}, {}};
    if (path->elementAt(0, points) != PathElement::moveTo)
        return std::nullopt;
    ends.p0 = points[0];
    if (path->elementAt(1, points) != PathElement::lineTo)
        return std::nullopt;
    ends.p1 = points[0];
    return ends;
}

void VLDGDetailsLineTab::storeEnds(VLDBezier& line, Point p0, Point p1) const {
    const Ref<platform::BezierPath> path = line.bezPath();
    // The arrays have room for three points, as a curve element would need; here just the first
    // entry carries a value. Elements after the second keep their points.
    const Point first[3] = {p0};
    const Point second[3] = {p1};
    path->setAssociatedPoints(0, first);
    path->setAssociatedPoints(1, second);
    line.setBezPath(path);
}

void VLDGDetailsLineTab::startAction(const VLDFieldEntry& entry, bool x) {
    auto* graphic = drawer.focusGraphicWithClass<VLDBezier>();
    if (!graphic)
        return;
    // A horizontal guide has no across to type, a vertical one no height.
    if (x ? exactly<VLDHorizontalGuide>(*graphic) : exactly<VLDVerticalGuide>(*graphic))
        return;
    // Undo runs the same action with the old value, and that run registers its own undo in turn,
    // which is how redo comes about. The closure keeps the axis but looks the focus graphic up
    // afresh.
    const auto replay = [this, x](const VLDFieldEntry& again) { startAction(again, x); };
    // A guide is moved as a whole along its one free axis even without locks, so it skips the
    // single-vertex edit below.
    const bool axisGuide = x ? exactly<VLDVerticalGuide>(*graphic) : exactly<VLDHorizontalGuide>(*graphic);
    if (!locksOf(*graphic).any() && !axisGuide) {
        edits.pathSetCoordinate(x, 0, 0, entry, replay);
        return;
    }
    // The whole line moves, so that its start (or its centre) takes the typed coordinate.
    const Ref<platform::BezierPath> path = graphic->bezPath();
    if (!path || path->elementCount() < 1)
        return;
    Point p0 = VLDGDetailsPathEdits::vertexOf(*path, 0).value_or(Point{});
    // A path with one vertex uses it for both ends, so the midpoint is that vertex as well.
    Point p1 = VLDGDetailsPathEdits::vertexOf(*path, 1).value_or(p0);
    const Point reference = locksOf(*graphic).centre ? (p0 + p1) / 2 : p0;
    const GraphicLayer* layer = graphic->graphicLayer();
    const std::optional<double> typed = VLDGDetailsPathEdits::typedPosition(entry, x, layer, ownUnits(*graphic));
    const double old = x ? reference.x : reference.y;
    // Written as a negated "greater than" so that a NaN is refused too, along with unreadable
    // entries and changes within the limit. Leaving here, before the undo is registered, keeps
    // empty steps off the undo stack.
    if (!typed || !(std::fabs(*typed - old) > VLDGDetailsPathEdits::changeLimit(*graphic)))
        return;
    // The old value is recorded as the field shows it, because the replay goes through the same
    // conversion as typed text.
    const double shownOld = VLDGDetailsPathEdits::shownPosition(old, x, layer);
    edits.registerUndo([replay, shownOld] { replay(VLDFieldEntry::recorded(shownOld)); }, {});
    drawer.invalidateGraphic(*graphic);
    // Moves by the difference along one axis. With the reference at x 10 and 25 typed, the graphic
    // shifts by 15, and the undo, replaying 10, shifts it by -15.
    VLDFieldEditStep::moveGraphic(*graphic, x ? platform::makePoint(*typed - old, 0)
                                              : platform::makePoint(0, *typed - old));
    edits.finish(*graphic);
}

void VLDGDetailsLineTab::endAction(const VLDFieldEntry& entry, bool x) {
    auto* graphic = drawer.focusGraphicWithClass<VLDBezier>();
    if (!graphic || exactly<VLDGuideLine>(*graphic))
        return;
    const auto replay = [this, x](const VLDFieldEntry& again) { endAction(again, x); };
    // With no lock set, just the second vertex moves, so the length and direction may change.
    if (!locksOf(*graphic).any()) {
        edits.pathSetCoordinate(x, 1, 0, entry, replay);
        return;
    }
    // Under a lock both ends shift, keeping the length and the direction.
    std::optional<Ends> ends = focusEnds();
    if (!ends)
        return;
    const GraphicLayer* layer = graphic->graphicLayer();
    const std::optional<double> typed = VLDGDetailsPathEdits::typedPosition(entry, x, layer, ownUnits(*graphic));
    const double old = lineAxis(ends->p1, x);
    if (!typed || !(std::fabs(*typed - old) > VLDGDetailsPathEdits::changeLimit(*graphic)))
        return;
    const double shownOld = VLDGDetailsPathEdits::shownPosition(old, x, layer);
    edits.registerUndo([replay, shownOld] { replay(VLDFieldEntry::recorded(shownOld)); }, {});
    drawer.invalidateGraphic(*graphic);
    // Both ends get the same shift. For x values 2 and 10 with 13 typed, the start becomes 5 and
    // the end 13, so the difference stays 8.
    lineAxis(ends->p0, x) += *typed - old;
    lineAxis(ends->p1, x) = *typed;
    storeEnds(*graphic, ends->p0, ends->p1);
    edits.finish(*graphic);
}

void VLDGDetailsLineTab::lineXStartTextFieldAction(const VLDFieldEntry& entry) {
    startAction(entry, true);
}

void VLDGDetailsLineTab::lineYStartTextFieldAction(const VLDFieldEntry& entry) {
    startAction(entry, false);
}

void VLDGDetailsLineTab::lineXEndTextFieldAction(const VLDFieldEntry& entry) {
    endAction(entry, true);
}

void VLDGDetailsLineTab::lineYEndTextFieldAction(const VLDFieldEntry& entry) {
    endAction(entry, false);
}

// Serves both fields of the Center form: the length field edits x, the angle field y. Locks are
// not consulted, as shifting both ends equally changes neither length nor direction.
void VLDGDetailsLineTab::centreAction(const VLDFieldEntry& entry, bool x) {
    std::optional<Ends> ends = focusEnds();
    if (!ends)
        return;
    VLDBezier& line = *ends->line;
    const GraphicLayer* layer = line.graphicLayer();
    const std::optional<double> typed = VLDGDetailsPathEdits::typedPosition(entry, x, layer, ownUnits(line));
    // The midpoint along one axis. Ends at 2 and 10 give 6; typing 8 moves them to 4 and 12.
    const double old = (lineAxis(ends->p0, x) + lineAxis(ends->p1, x)) / 2;
    if (!typed || !(std::fabs(*typed - old) > VLDGDetailsPathEdits::changeLimit(line)))
        return;
    const double shownOld = VLDGDetailsPathEdits::shownPosition(old, x, layer);
    // Replays this function directly rather than the field's action, so the undo does not depend
    // on the report form chosen by then.
    edits.registerUndo([this, x, shownOld] { centreAction(VLDFieldEntry::recorded(shownOld), x); }, {});
    drawer.invalidateGraphic(line);
    lineAxis(ends->p0, x) += *typed - old;
    lineAxis(ends->p1, x) += *typed - old;
    storeEnds(line, ends->p0, ends->p1);
    edits.finish(line);
}

// Changes one component of the segment by moving its second end. The first end and the other axis
// stay put.
void VLDGDetailsLineTab::deltaAction(const VLDFieldEntry& entry, bool x) {
    std::optional<Ends> ends = focusEnds();
    if (!ends)
        return;
    VLDBezier& line = *ends->line;
    const GraphicLayer* layer = line.graphicLayer();
    const std::optional<double> typed = VLDGDetailsPathEdits::typedLength(entry, layer, ownUnits(line));
    // Converts between the sign shown in the field and the sign in path coordinates. It is its own
    // inverse, so the same factor serves for reading the entry and for recording the undo.
    const double sign = flipped(line, x) ? -1 : 1;
    const double old = lineAxis(ends->p1, x) - lineAxis(ends->p0, x);
    if (!typed || !(std::fabs(old - sign * *typed) > VLDGDetailsPathEdits::changeLimit(line)))
        return;
    // The undo replays the difference as the field showed it.
    const double shownOld = sign * VLDGDetailsPathEdits::shownLength(old, layer);
    edits.registerUndo([this, x, shownOld] { deltaAction(VLDFieldEntry::recorded(shownOld), x); }, {});
    drawer.invalidateGraphic(line);
    // With a flipped y axis, a start at 10 and 9 typed, the end goes to 10 - 9 = 1, and loading
    // then shows 9 again.
    lineAxis(ends->p1, x) = lineAxis(ends->p0, x) + sign * *typed;
    storeEnds(line, ends->p0, ends->p1);
    edits.finish(line);
}

// Used for the Polar form under a centre lock, where both ends must move by equal and opposite
// amounts to keep the midpoint in place.
void VLDGDetailsLineTab::polarLengthAboutCentre(const VLDFieldEntry& entry) {
    std::optional<Ends> ends = focusEnds();
    if (!ends)
        return;
    VLDBezier& line = *ends->line;
    const GraphicLayer* layer = line.graphicLayer();
    // No minimum: a length of 0 collapses the line onto its centre.
    const std::optional<double> length = VLDGDetailsPathEdits::typedLength(entry, layer, ownUnits(line));
    const double old = platform::length(ends->p1 - ends->p0);
    if (!length || !(std::fabs(old - *length) > VLDGDetailsPathEdits::changeLimit(line)))
        return;
    const double shownOld = VLDGDetailsPathEdits::shownLength(old, layer);
    edits.registerUndo([this, shownOld] { lineLengthTextFieldAction(VLDFieldEntry::recorded(shownOld)); }, {});
    drawer.invalidateGraphic(line);
    // Direction and midpoint are taken from the old ends before anything is stored. Ends (0, 0)
    // and (10, 0) with length 4 typed give middle (5, 0) and half (2, 0), so the new ends are (3,
    // 0) and (7, 0).
    const double a = angleFromPointToPoint(ends->p0, ends->p1);
    const Point middle = (ends->p0 + ends->p1) / 2;
    const Point half = (*length / 2) * platform::makePoint(std::cos(a), std::sin(a));
    storeEnds(line, middle - half, middle + half);
    edits.finish(line);
}

// Turns the segment about its midpoint and keeps its length. It is reached under any of the three
// locks, not just the centre lock.
void VLDGDetailsLineTab::polarAngleAboutCentre(const VLDFieldEntry& entry) {
    std::optional<Ends> ends = focusEnds();
    if (!ends)
        return;
    VLDBezier& line = *ends->line;
    // The angle is in radians from here on, as the sine and cosine below require; shownAngle
    // converts the old one back for the field.
    const std::optional<double> angle = edits.typedAngle(entry, line);
    const double old = angleOfVector(ends->p1.x - ends->p0.x, ends->p1.y - ends->p0.y);
    if (!angle || !(std::fabs(*angle - old) > VLDGDetailsPathEdits::angleChangeLimit(line)))
        return;
    const double shownOld = edits.shownAngle(old, line);
    edits.registerUndo([this, shownOld] { lineAngleTextFieldAction(VLDFieldEntry::recorded(shownOld)); },
                       "Change Segment Angle");
    drawer.invalidateGraphic(line);
    const Point middle = (ends->p0 + ends->p1) / 2;
    // Half the old length laid along the new direction. A segment from (0, 0) to (10, 0) turned to
    // a quarter circle has half (0, 5), so it runs from (5, -5) to (5, 5), up to rounding.
    const Point half =
        (platform::length(ends->p1 - ends->p0) / 2) * platform::makePoint(std::cos(*angle), std::sin(*angle));
    storeEnds(line, middle - half, middle + half);
    edits.finish(line);
}

void VLDGDetailsLineTab::lineLengthTextFieldAction(const VLDFieldEntry& entry) {
    auto* graphic = drawer.focusGraphicWithClass<VLDBezier>();
    if (!graphic || exactly<VLDGuideLine>(*graphic))
        return;
    switch (lineReport()) {
    case kPolar:
        // Only the centre lock matters here. Otherwise the shared segment edit does the work and
        // is handed this action for its replay.
        if (locksOf(*graphic).centre)
            polarLengthAboutCentre(entry);
        else
            edits.setLengthOfSegment(
                0, entry, [this](const VLDFieldEntry& again) { lineLengthTextFieldAction(again); });
        break;
    case kCenter:
        centreAction(entry, true);
        break;
    case kDelta:
        deltaAction(entry, true);
        break;
    default:
        break;
    }
}

void VLDGDetailsLineTab::lineAngleTextFieldAction(const VLDFieldEntry& entry) {
    auto* graphic = drawer.focusGraphicWithClass<VLDBezier>();
    if (!graphic || exactly<VLDGuideLine>(*graphic))
        return;
    switch (lineReport()) {
    case kPolar:
        // Any lock sends the edit to the turn about the centre, a wider test than the one for the
        // length.
        if (locksOf(*graphic).any())
            polarAngleAboutCentre(entry);
        else
            edits.setAngleOfSegment(0, entry,
                                    [this](const VLDFieldEntry& again) { lineAngleTextFieldAction(again); });
        break;
    case kCenter:
        centreAction(entry, false);
        break;
    case kDelta:
        deltaAction(entry, false);
        break;
    default:
        break;
    }
}

void VLDGDetailsLineTab::lineSwapEndsButtonAction() {
    std::optional<Ends> ends = focusEnds();
    if (!ends)
        return;
    // Swapping is its own inverse, so the undo simply calls the action again.
    edits.registerUndo([this] { lineSwapEndsButtonAction(); }, "Swap Ends");
    drawer.invalidateGraphic(*ends->line);
    // The points are exchanged in the first two elements, so the line looks the same but its
    // start, angle and delta signs change.
    storeEnds(*ends->line, ends->p1, ends->p0);
    edits.finish(*ends->line);
}

void VLDGDetailsLineTab::lineReportPopupAction(const std::string& title) {
    // The old name is read before the call changes the form. Both names are localized, since the
    // popup's title is.
    swapNewLineReport(title, nameFromLineReport(lineReport(), true).value_or(""));
    // The action name is set after swapNewLineReport has registered its undo step, so that it
    // labels that step.
    if (VLDDocument* drawing = drawer.document(); drawing && drawing->undoManager())
        drawing->undoManager()->setActionName(localizedAppString("Change Line Report"));
}

void VLDGDetailsLineTab::swapNewLineReport(const std::string& newName, const std::string& oldName) {
    const std::int32_t form = lineReportFromName(newName, true);
    // The form must be set before the drawer syncs, because loading reads it to choose labels and
    // values.
    setLineReport(form);
    // The undo passes the names in reverse order, and running it registers the opposite swap for
    // redo. No graphic is touched.
    edits.registerUndo([this, newName, oldName] { swapNewLineReport(oldName, newName); }, {});
    drawer.syncGDetailsDrawer();
    // The unlocalized name is recorded, so the setting can be read back under another interface
    // language; lineReport looks it up the same way.
    if (VLDAppHooks* app = appHooks())
        app->recordAppState(platform::PlistValue::string(nameFromLineReport(form, false).value_or("Polar")),
                            kLineReportStateKey);
}
