/*
 * Fills and edits the wall, window, bay window and door tabs for a graphic that is a VLDWallPath.
 * Values come from two places: the first two points of its path give start, length and direction,
 * and its wall spec gives the rest. Line edits go through centreLine and storeCentreLine, spec
 * edits through changeSpec. An edit finds the focus wall, checks the entry against the current
 * value, registers undo while the old value is known, changes the wall and ends with edits.finish.
 * Undo steps call the same action again with the old value, so they too act on the focus wall.
 */
#include "window/VLDGDetailsWallTabs.h"

#include "attributes/VLDWallSpec.h"
#include "document/VLDDisplayDetails.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicLayer.h"
#include "shapes/VLDWallLine.h"
#include "shapes/VLDWallOpenings.h"
#include "shapes/VLDWallPath.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsPathEdits.h"
#include "window/VLDGDetailsPathTab.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/Sound.h"

#include <cmath>
#include <numbers>

using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

namespace tab = gdetails_tab;

// The codes must run from 0 without gaps: they double as popup indexes and as indexes into the
// steps of changeWallDirectionWithNumber.
constexpr VLDCodeName kWallDirectionNames[] = {{0, "H+"}, {1, "H-"}, {2, "V+"}, {3, "V-"}};
constexpr VLDCodeNameTable kWallDirectionTable(kWallDirectionNames, VLDGDetailsWallTabs::kHorizontalPlus);

// The spec keeps door angles in degrees while the reporting and typing calls here use radians: 90
// divided by this is about 1.5708.
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

// The popup is emptied first, so repeated loads do not pile up items and an index in titles is
// also the index in the popup. A title that is not in the list makes no selection.
void fillAndSelectTitle(platform::PopUpButton& popup, const std::vector<std::string>& titles, const std::string& title) {
    popup.removeAllItems();
    for (const std::string& name : titles)
        popup.addItemWithTitle(name);
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == title)
            popup.selectItemAtIndex(i);
}

} // namespace

std::optional<std::string> VLDGDetailsWallTabs::wallDirectionName(std::int32_t code, bool localize) {
    return kWallDirectionTable.name(code, localize);
}

std::int32_t VLDGDetailsWallTabs::wallDirectionFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kWallDirectionTable.fromString(name, localize));
}

// Built on the first call and kept for the rest of the run, so the reference stays valid, and the
// names stay in the language in force at that first call.
const std::vector<std::string>& VLDGDetailsWallTabs::wallDirectionNames() {
    static const std::vector<std::string> names = kWallDirectionTable.localizedNames();
    return names;
}

// Gives the nearest axis, with V+ towards smaller y. Equal parts count as vertical: (3, -4) gives
// V+, (5, 5) gives V-, and a line of no length also gives V-.
std::int32_t VLDGDetailsWallTabs::wallDirectionOf(double dx, double dy) {
    if (std::fabs(dx) > std::fabs(dy))
        return dx > 0 ? kHorizontalPlus : kHorizontalMinus;
    return dy < 0 ? kVerticalPlus : kVerticalMinus;
}

VLDGDetailsWallTabs::VLDGDetailsWallTabs(VLDGDetailsDrawer& owner, VLDGDetailsPathEdits& shared)
    : drawer(owner), edits(shared) {}

VLDWallTabFields& VLDGDetailsWallTabs::fields(std::string_view identifier) {
    // The cast only takes off the const that as_const added to this non-const tab, so the choice
    // by identifier is written once, in the const overload.
    return const_cast<VLDWallTabFields&>(std::as_const(*this).fields(identifier));
}

const VLDWallTabFields& VLDGDetailsWallTabs::fields(std::string_view identifier) const {
    if (identifier == tab::kWindow)
        return window;
    if (identifier == tab::kBayWindow)
        return bayWindow;
    if (identifier == tab::kDoor)
        return door;
    // Any other identifier ends up with the wall's fields. loadTab therefore rejects unknown
    // identifiers before it asks for fields.
    return wall;
}

// ---- Loading

bool VLDGDetailsWallTabs::centreLine(const VLDWallPath& graphic, Point& p0, Point& p1) const {
    // Accepts only a path that opens with a move and a straight line, which the editing methods
    // need before they rewrite its two points. The outputs count only when the result is true: p0
    // is already set when the second element turns out not to be a line.
    const Ref<platform::BezierPath> path = graphic.bezPath();
    if (!path || path->elementCount() < 2)
        return false;
    // A curve element has three points, so the buffer must hold three even though only the first
    // is wanted.
    Point points[3];
    if (path->elementAt(0, points) != PathElement::moveTo)
        return false;
    // Copied out now because the next elementAt call reuses the buffer.
    p0 = points[0];
    if (path->elementAt(1, points) != PathElement::lineTo)
        return false;
    p1 = points[0];
    return true;
}

// The caller must have checked the display details and the wall spec, as loadTab does; both are
// used here without a test.
void VLDGDetailsWallTabs::loadCentreLine(VLDWallTabFields& fields, VLDWallPath& graphic, bool withDirection) {
    VLDDisplayDetails& details = *drawer.displayDetails();
    const GraphicLayer* layer = graphic.graphicLayer();
    const Ref<platform::BezierPath> path = graphic.bezPath();
    if (!path || path->elementCount() < 2)
        return;
    const Ref<const platform::Color> color = pathTabValueColor(graphic.moveLock());
    for (platform::TextField* field : {fields.xStart.get(), fields.yStart.get(), fields.length.get()})
        field->setTextColor(color);
    const Point p0 = VLDGDetailsPathEdits::vertexOf(*path, 0).value_or(Point{});
    // Without a readable second vertex the end falls back to the start, and the length shown is 0.
    const Point p1 = VLDGDetailsPathEdits::vertexOf(*path, 1).value_or(p0);
    details.reportAcross(fields.xStart.get(), p0.x, layer);
    details.reportDown(fields.yStart.get(), p0.y, layer);
    details.reportLength(fields.length.get(), platform::length(p1 - p0), layer);
    // A slanted wall shows its nearest axis here, since the popup has no entry for other
    // directions.
    if (withDirection)
        fillAndSelectTitle(*fields.direction, wallDirectionNames(),
                    wallDirectionName(wallDirectionOf(p1.x - p0.x, p1.y - p0.y), true).value_or(""));
    const VLDWallSpec::Settings& spec = graphic.wallSpec()->settings();
    details.reportLength(fields.thickness.get(), spec.wallThickness, layer);
    fillAndSelectTitle(*fields.dimension, VLDWallSpec::wallDimensionNameStrings(),
                VLDWallSpec::wallDimensionName(spec.wallDimension, true).value_or(""));
}

bool VLDGDetailsWallTabs::loadTab(std::string_view identifier, VLDGraphic& graphic) {
    auto* walled = dynamic_cast<VLDWallPath*>(&graphic);
    VLDDisplayDetails* details = drawer.displayDetails();
    const bool known = identifier == tab::kWall || identifier == tab::kWindow || identifier == tab::kBayWindow ||
                       identifier == tab::kDoor;
    // The cast result is tested before wallSpec is asked for, so the order of these conditions
    // matters. A false result leaves the tab's fields untouched.
    if (!walled || !details || !known || !walled->wallSpec())
        return false;
    VLDWallTabFields& fields = this->fields(identifier);
    const VLDWallSpec::Settings& spec = walled->wallSpec()->settings();
    const GraphicLayer* layer = graphic.graphicLayer();
    fields.automate = spec.autoMate;
    if (identifier == tab::kWindow) {
        // The three opening tabs share one approach fraction, so an edit made in one of them shows
        // in the others at their next load.
        details->reportRatio(fields.approach.get(), spec.windowApproachFraction, layer);
        details->reportRatio(fields.extend.get(), spec.windowThicknessFraction, layer);
    } else if (identifier == tab::kBayWindow) {
        details->reportRatio(fields.approach.get(), spec.windowApproachFraction, layer);
        // The extend field stands for a different setting here: the bay's outward fraction, where
        // the window and door tabs show the window thickness fraction.
        details->reportRatio(fields.extend.get(), spec.bayWindowOutFraction, layer);
        details->reportRatio(fields.middle.get(), spec.bayWindowAlongFraction, layer);
    } else if (identifier == tab::kDoor) {
        details->reportRatio(fields.approach.get(), spec.windowApproachFraction, layer);
        details->reportRatio(fields.extend.get(), spec.windowThicknessFraction, layer);
        fields.hingeRight = spec.doorHingeRight;
        // A door stored at 90 degrees is handed over as about 1.5708 radians; doorAngleAction
        // converts the other way when it stores.
        details->reportAngle(fields.doorAngle.get(), spec.doorAngleDegrees / kDegreesPerRadian, layer);
        details->reportAngle(fields.doorSweep.get(), spec.doorArcDegrees / kDegreesPerRadian, layer);
    }
    loadCentreLine(fields, *walled, identifier == tab::kWall);
    return true;
}

// ---- The centre line

VLDWallPath* VLDGDetailsWallTabs::focusWall() const {
    return drawer.focusGraphicWithClass<VLDWallPath>();
}

// Callers must have had true from centreLine: the path is used without a null test, and elements 0
// and 1 must take one point each. Later elements are left as they are.
void VLDGDetailsWallTabs::storeCentreLine(VLDWallPath& graphic, Point p0, Point p1) const {
    const Ref<platform::BezierPath> path = graphic.bezPath();
    const Point first[3] = {p0};
    const Point second[3] = {p1};
    path->setAssociatedPoints(0, first);
    path->setAssociatedPoints(1, second);
    // The points were changed on the path object alone; handing it back is what tells the graphic
    // about its new line.
    graphic.setBezPath(path);
}

// One method serves both coordinates, and the undo step keeps x so that the replay changes the
// same one.
void VLDGDetailsWallTabs::startAction(const VLDFieldEntry& entry, bool x) {
    VLDWallPath* graphic = focusWall();
    Point p0;
    Point p1;
    if (!graphic || !centreLine(*graphic, p0, p1))
        return;
    const GraphicLayer* layer = graphic->graphicLayer();
    const std::optional<double> typed = VLDGDetailsPathEdits::typedPosition(entry, x, layer, edits.activeUnits());
    const double old = x ? p0.x : p0.y;
    // The negated comparison also stops on a NaN difference, before anything is registered.
    if (!typed || !(std::fabs(*typed - old) > VLDGDetailsPathEdits::changeLimit(*graphic)))
        return;
    // Taken before the line is stored and in the field's own form, because the replay reads it
    // like a typed position.
    const double shownOld = VLDGDetailsPathEdits::shownPosition(old, x, layer);
    edits.registerUndo([this, x, shownOld] { startAction(VLDFieldEntry::recorded(shownOld), x); },
                       x ? "Change Wall Start X" : "Change Wall Start Y");
    drawer.invalidateGraphic(*graphic);
    // The whole wall moves: a level or upright wall as it would with one coordinate changed, a slanted one
    // keeping its length and direction.
    const Point shift = x ? platform::makePoint(*typed - old, 0) : platform::makePoint(0, *typed - old);
    // Both ends get the same shift: a wall from (0, 0) to (3, 4) whose start x moves to 2 ends up
    // from (2, 0) to (5, 4).
    storeCentreLine(*graphic, p0 + shift, p1 + shift);
    edits.finish(*graphic);
}

void VLDGDetailsWallTabs::wallSpecXStartTextFieldAction(const VLDFieldEntry& entry) {
    startAction(entry, true);
}

void VLDGDetailsWallTabs::wallSpecYStartTextFieldAction(const VLDFieldEntry& entry) {
    startAction(entry, false);
}

void VLDGDetailsWallTabs::wallSpecLengthTextFieldAction(const VLDFieldEntry& entry) {
    VLDWallPath* graphic = focusWall();
    Point p0;
    Point p1;
    if (!graphic || !centreLine(*graphic, p0, p1))
        return;
    const GraphicLayer* layer = graphic->graphicLayer();
    const std::optional<double> typed = VLDGDetailsPathEdits::typedLength(entry, layer, edits.activeUnits());
    if (!typed)
        return;
    // Raised to the minimum before the comparison, so typing a still smaller length on a wall
    // already at the minimum changes nothing.
    const double length = std::max(*typed, edits.minimumLength());
    const double old = platform::length(p1 - p0);
    if (!(std::fabs(length - old) > VLDGDetailsPathEdits::changeLimit(*graphic)))
        return;
    const double shownOld = VLDGDetailsPathEdits::shownLength(old, layer);
    edits.registerUndo(
        [this, shownOld] { wallSpecLengthTextFieldAction(VLDFieldEntry::recorded(shownOld)); },
        "Change Wall Length");
    drawer.invalidateGraphic(*graphic);
    // The end moves along the wall; a wall of no length grows to the right.
    const double angle = angleOfVector(p1.x - p0.x, p1.y - p0.y);
    // The start stays put. A wall from (0, 0) to (3, 4) given length 10 ends at (6, 8).
    storeCentreLine(*graphic, p0, p0 + length * platform::makePoint(std::cos(angle), std::sin(angle)));
    edits.finish(*graphic);
}

// The popup index is taken as the code itself, so the popup must list the directions in code
// order.
void VLDGDetailsWallTabs::wallSpecDirectionPopupAction(std::size_t index) {
    changeWallDirectionWithNumber(static_cast<std::int32_t>(index));
}

void VLDGDetailsWallTabs::changeWallDirectionWithNumber(std::int32_t code) {
    VLDWallPath* graphic = focusWall();
    Point p0;
    Point p1;
    // The range test is what keeps steps[code] below inside its four entries; a popup index
    // outside the list ends here.
    if (!graphic || !centreLine(*graphic, p0, p1) || code < kHorizontalPlus || code > kVerticalMinus)
        return;
    // The comparison uses the nearest axis, so choosing the direction already shown leaves a
    // slanted wall slanted.
    const std::int32_t current = wallDirectionOf(p1.x - p0.x, p1.y - p0.y);
    if (code == current)
        return;
    edits.registerUndo([this, current] { changeWallDirectionWithNumber(current); }, "Change Wall Direction");
    drawer.invalidateGraphic(*graphic);
    const double length = platform::length(p1 - p0);
    // One step per code, in the order H+, H-, V+, V-: with length 5, code 2 ends at the start plus
    // (0, -5). The signs must agree with wallDirectionOf, or the popup would show another
    // direction than the one chosen.
    const Point steps[] = {{length, 0}, {-length, 0}, {0, -length}, {0, length}};
    storeCentreLine(*graphic, p0, p0 + steps[code]);
    edits.finish(*graphic);
}

// ---- The spec

void VLDGDetailsWallTabs::changeSpec(VLDWallPath& graphic, const std::function<void(VLDWallSpec&)>& change) const {
    // The order matters: the wall is invalidated while it still has its old outline, then changed.
    // Callers must register undo before calling, and the wall must have a spec.
    drawer.invalidateGraphic(graphic);
    change(*graphic.wallSpec());
    // A new spec alters what is drawn around the line without touching the path, so the bounds are
    // marked out of date by hand before finish runs.
    graphic.setHiddenBoundsValid(false);
    edits.finish(graphic);
}

void VLDGDetailsWallTabs::wallSpecThicknessTextFieldAction(const VLDFieldEntry& entry) {
    VLDWallPath* graphic = focusWall();
    if (!graphic || !graphic->wallSpec())
        return;
    const GraphicLayer* layer = graphic->graphicLayer();
    const std::optional<double> thickness = VLDGDetailsPathEdits::typedLength(entry, layer, edits.activeUnits());
    if (!thickness)
        return;
    // The negated test refuses zero, negative values and NaN; the maximum itself is accepted. A
    // refused value never reaches the undo registration.
    if (!(*thickness > 0) || *thickness > VLDWallSpec::kMaxWallThickness) {
        // A wall has a thickness; the field shows the one it has.
        platform::Sound::beep();
        drawer.syncGDetailsDrawer();
        return;
    }
    const double old = graphic->wallSpec()->settings().wallThickness;
    if (!(std::fabs(*thickness - old) > VLDGDetailsPathEdits::changeLimit(*graphic)))
        return;
    const double shownOld = VLDGDetailsPathEdits::shownLength(old, layer);
    edits.registerUndo(
        [this, shownOld] { wallSpecThicknessTextFieldAction(VLDFieldEntry::recorded(shownOld)); },
        "Change Wall Thickness");
    // As in the other spec edits, the settings are copied, one member is changed and the whole set
    // is stored, so the remaining settings keep their values.
    changeSpec(*graphic, [value = *thickness](VLDWallSpec& spec) {
        VLDWallSpec::Settings settings = spec.settings();
        settings.wallThickness = value;
        spec.setSettings(settings);
    });
}

void VLDGDetailsWallTabs::wallSpecWallDimensionPopupAction(const std::string& title) {
    setWallSpecWallDimensionWithString(title);
}

void VLDGDetailsWallTabs::setWallSpecWallDimensionWithString(const std::string& name) {
    VLDWallPath* graphic = focusWall();
    if (!graphic || !graphic->wallSpec())
        return;
    const std::string current =
        VLDWallSpec::wallDimensionName(graphic->wallSpec()->settings().wallDimension, true).value_or("");
    // Names are compared rather than codes, because both the popup and the undo step deal in
    // localised names.
    if (name == current)
        return;
    edits.registerUndo([this, current] { setWallSpecWallDimensionWithString(current); },
                       "Change Wall Dimension");
    // The name is turned into its code once, while the lambda is built, before changeSpec starts.
    changeSpec(*graphic, [code = VLDWallSpec::wallDimensionFromString(name, true)](VLDWallSpec& spec) {
        VLDWallSpec::Settings settings = spec.settings();
        settings.wallDimension = code;
        spec.setSettings(settings);
    });
}

void VLDGDetailsWallTabs::wallSpecAutomateButtonAction(bool on) {
    VLDWallPath* graphic = focusWall();
    if (!graphic || !graphic->wallSpec())
        return;
    const bool old = graphic->wallSpec()->settings().autoMate;
    // Setting the button to the state it already has adds no undo step.
    if (on == old)
        return;
    edits.registerUndo([this, old] { wallSpecAutomateButtonAction(old); }, "Change Automate for walls");
    changeSpec(*graphic, [on](VLDWallSpec& spec) {
        VLDWallSpec::Settings settings = spec.settings();
        settings.autoMate = on;
        spec.setSettings(settings);
    });
}

bool VLDGDetailsWallTabs::shareFits(const VLDWallPath& graphic, Share share, double value) {
    const VLDWallSpec::Settings& spec = graphic.wallSpec()->settings();
    const Ref<platform::BezierPath> path = graphic.bezPath();
    // A missing or too short path counts as length 0, and then no approach fits a wall with a
    // positive thickness.
    const double full = path && path->elementCount() >= 2
                            ? platform::length(VLDGDetailsPathEdits::vertexOf(*path, 1).value_or(Point{}) -
                                               VLDGDetailsPathEdits::vertexOf(*path, 0).value_or(Point{}))
                            : 0;
    switch (share) {
    // With a length of 100 and a thickness of 10, an approach of 0.25 leaves 50 - 10 = 40 and
    // fits; 0.475 leaves 5 - 10 = -5 and is refused.
    case Share::approach:
        // The clear width: the full length less the thickness and the approach at either end.
        return value >= 0 && full * (1 - 2 * value) - spec.wallThickness >= 0;
    // The share is taken off at both ends, so 0.5 leaves a middle of exactly nothing and still
    // passes, while 0.6 leaves -0.2 and is refused.
    case Share::bayAlong:
        return 1 - 2 * value >= 0;
    case Share::thickness:
    case Share::bayOut:
        return value >= 0;
    }
    return true;
}

void VLDGDetailsWallTabs::shareAction(const VLDFieldEntry& entry, Share share) {
    VLDWallPath* graphic = focusWall();
    if (!graphic || !graphic->wallSpec())
        return;
    const std::optional<double> ratio = edits.typedRatio(entry);
    if (!ratio)
        return;
    // The starting values are those of Share::thickness, which is why its case below only breaks.
    // The member pointer lets one body read, compare and store whichever fraction was chosen.
    double VLDWallSpec::Settings::* member = &VLDWallSpec::Settings::windowThicknessFraction;
    std::string_view undoName = "Change Thickness Fraction";
    switch (share) {
    case Share::approach:
        member = &VLDWallSpec::Settings::windowApproachFraction;
        undoName = "Change Wall Approach";
        break;
    case Share::bayOut:
        member = &VLDWallSpec::Settings::bayWindowOutFraction;
        undoName = "Change Baywindow Extend";
        break;
    case Share::bayAlong:
        member = &VLDWallSpec::Settings::bayWindowAlongFraction;
        undoName = "Change Baywindow Middle";
        break;
    case Share::thickness:
        break;
    }
    const double old = graphic->wallSpec()->settings().*member;
    // Tested before shareFits, so entering the current share again stops without a beep, even if
    // the wall has since become too short for it.
    if (!(std::fabs(*ratio - old) > VLDGDetailsPathEdits::changeLimit(*graphic)))
        return;
    if (!shareFits(*graphic, share, *ratio)) {
        // Such a share would draw the opening's outline crossed.
        platform::Sound::beep();
        drawer.syncGDetailsDrawer();
        return;
    }
    const double shownOld = edits.shownRatio(old);
    // The share is captured with the old value so that the replay edits the same member. The
    // replay passes shareFits too, against the wall as it is then.
    edits.registerUndo([this, share, shownOld] { shareAction(VLDFieldEntry::recorded(shownOld), share); },
                       undoName);
    changeSpec(*graphic, [member, value = *ratio](VLDWallSpec& spec) {
        VLDWallSpec::Settings settings = spec.settings();
        settings.*member = value;
        spec.setSettings(settings);
    });
}

void VLDGDetailsWallTabs::windowThicknessFractionTextFieldAction(const VLDFieldEntry& entry) {
    shareAction(entry, Share::thickness);
}

void VLDGDetailsWallTabs::windowApproachFractionTextFieldAction(const VLDFieldEntry& entry) {
    shareAction(entry, Share::approach);
}

void VLDGDetailsWallTabs::bayWindowExtendTextFieldAction(const VLDFieldEntry& entry) {
    shareAction(entry, Share::bayOut);
}

void VLDGDetailsWallTabs::bayWindowMiddleTextFieldAction(const VLDFieldEntry& entry) {
    shareAction(entry, Share::bayAlong);
}

void VLDGDetailsWallTabs::doorAngleAction(const VLDFieldEntry& entry, DoorAngle which) {
    VLDWallPath* graphic = focusWall();
    if (!graphic || !graphic->wallSpec())
        return;
    const std::optional<double> angle = edits.typedAngle(entry, *graphic);
    if (!angle)
        return;
    double VLDWallSpec::Settings::* member =
        which == DoorAngle::opening ? &VLDWallSpec::Settings::doorAngleDegrees : &VLDWallSpec::Settings::doorArcDegrees;
    // Brought to radians so that it can be compared with the typed angle; the change limit is
    // applied in radians too.
    const double old = graphic->wallSpec()->settings().*member / kDegreesPerRadian;
    if (!(std::fabs(*angle - old) > VLDGDetailsPathEdits::angleChangeLimit(*graphic)))
        return;
    const double shownOld = edits.shownAngle(old, *graphic);
    edits.registerUndo([this, which, shownOld] { doorAngleAction(VLDFieldEntry::recorded(shownOld), which); },
                       which == DoorAngle::opening ? "Change Door Angle" : "Change Door Sweep");
    // Converted back to degrees for the spec: a typed angle of 1.5708 radians is stored as about
    // 90.
    changeSpec(*graphic, [member, degrees = *angle * kDegreesPerRadian](VLDWallSpec& spec) {
        VLDWallSpec::Settings settings = spec.settings();
        settings.*member = degrees;
        spec.setSettings(settings);
    });
}

void VLDGDetailsWallTabs::doorAngleTextFieldAction(const VLDFieldEntry& entry) {
    doorAngleAction(entry, DoorAngle::opening);
}

void VLDGDetailsWallTabs::doorSweepTextFieldAction(const VLDFieldEntry& entry) {
    doorAngleAction(entry, DoorAngle::sweep);
}

void VLDGDetailsWallTabs::setHinge(bool right) {
    VLDWallPath* graphic = focusWall();
    // Past this guard the old side can only be the opposite of right, so the undo step calls
    // setHinge(!right) and needs no saved value.
    if (!graphic || !graphic->wallSpec() || graphic->wallSpec()->settings().doorHingeRight == right)
        return;
    edits.registerUndo([this, right] { setHinge(!right); }, right ? "Set Door Hinge Right" : "Set Door Hinge Left");
    changeSpec(*graphic, [right](VLDWallSpec& spec) {
        VLDWallSpec::Settings settings = spec.settings();
        settings.doorHingeRight = right;
        spec.setSettings(settings);
    });
}

void VLDGDetailsWallTabs::doorHingeRightButtonAction() {
    setHinge(true);
}

void VLDGDetailsWallTabs::doorHingeLeftButtonAction() {
    setHinge(false);
}
