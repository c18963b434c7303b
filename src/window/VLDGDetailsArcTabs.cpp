/*
 * Shows the values of arcs, pies and spirals in the details drawer and carries edits back into the
 * shape. The rows tie each control to an action, and loading writes the shape's current values
 * into the same controls. An action looks up the focus graphic again, converts the entry, changes
 * the shape, and has the drawer reload. For undo, the arc actions register themselves with the old
 * value as a recorded entry, so that value must be in the form the field shows. The arc and pie
 * tabs share one report choice held by the application hooks, while the spiral's parameter is
 * simply the item selected in its popup.
 */
#include "window/VLDGDetailsArcTabs.h"

#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDArcReport.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDPie.h"
#include "shapes/VLDSpiral.h"
#include "shapes/VLDSpiralControl.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/PlistValue.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace {

namespace tab = gdetails_tab;

// An arc counts as elliptical when either ratio leaves 1 by more than this; a typed ratio changes only
// by more than the second.
constexpr double kCircularTolerance = 0.0001;
constexpr double kRatioChangeLimit = 0.001;

// The cast is unchecked, so a caller must already know that the graphic is an arc. Loading makes
// sure with a dynamic_cast, and the actions ask the drawer for a focus graphic of that class.
VLDArc& arcOf(VLDGraphic& graphic) {
    return static_cast<VLDArc&>(graphic);
}

const VLDArc& arcOf(const VLDGraphic& graphic) {
    return static_cast<const VLDArc&>(graphic);
}

// Half the included angle, measured from the end of a clockwise arc and from the start otherwise.
double halfIncludedAngle(const VLDArc& arc) {
    return normalizedAngleDifference(arc.middleAngleArc(), arc.clockwiseArc() ? arc.endAngleArc() : arc.startAngleArc());
}

// One ratio away from 1 is enough. A ratio of 1.00005 still counts as circular, and 1.0002 does
// not.
bool isElliptical(const VLDArc& arc) {
    const platform::Point axes = arc.axesArc();
    return std::fabs(axes.x - 1) > kCircularTolerance || std::fabs(axes.y - 1) > kCircularTolerance;
}

// fmt writes a full stop whatever the locale, so the separator is replaced afterwards. The value
// 2.5 becomes 2.500, or the same with the local separator.
std::string plainNumber(double value) {
    return localizeDecimalSeparator(fmt::format("{:.3f}", value));
}

} // namespace

// The popups are filled only here. Loading selects an arc report by comparing titles, so the names
// added must be equal to those VLDArcReport::name gives for a code with true.
VLDGDetailsArcTabs::VLDGDetailsArcTabs(VLDGDetailsDrawer& owner) : VLDGDetailsShapeTab(owner) {
    for (VLDArcTabFields* tab : {&arc, &pie})
        for (const std::string& name : VLDArcReport::names())
            tab->popup->addItemWithTitle(name);
    for (const std::string& name : VLDSpiralControl::spiralControlNameStrings())
        spiral.popup->addItemWithTitle(name);
}

// Without application hooks the report falls back to the radius. Since the choice is not kept per
// tab or per graphic, changing it changes what both the arc and the pie tab show.
std::int32_t VLDGDetailsArcTabs::arcReport() {
    const VLDAppHooks* app = appHooks();
    return app ? app->arcReport() : VLDArcReport::kRadius;
}

std::vector<std::string_view> VLDGDetailsArcTabs::identifiers() const {
    return {tab::kArc, tab::kPie, tab::kSpiral};
}

// Any identifier other than pie and spiral gets the arc fields, so callers have to rule out
// foreign identifiers first, as rows and loadTab do.
VLDArcTabFields& VLDGDetailsArcTabs::fields(std::string_view identifier) {
    if (identifier == tab::kPie)
        return pie;
    return identifier == tab::kSpiral ? spiral : arc;
}

// ---- Rows

std::vector<VLDGDetailsRow> VLDGDetailsArcTabs::arcRows(VLDArcTabFields& t) {
    using Self = VLDGDetailsArcTabs;
    // Turns a member function into a row's callback. The callback keeps this, and the rows keep
    // pointers to the controls in t, so the rows must not outlive this object.
    const auto entry = [this](void (Self::*action)(const VLDFieldEntry&)) {
        return [this, action](const VLDFieldEntry& e) { (this->*action)(e); };
    };
    // The spiral tab is recognised by the address of its fields, so t must be the member itself
    // and never a copy.
    const bool isSpiral = &t == &spiral;
    std::vector<VLDGDetailsRow> rows;
    VLDGDetailsRow check;
    check.kind = VLDGDetailsRow::Kind::checkbox;
    check.label = "Clockwise";
    check.check = &t.clockwise;
    // The checkbox reports its state as text, and only '1' means on.
    check.action = [this](const std::string& on) { arcClockwiseCheckboxAction(on == "1"); };
    rows.push_back(check);
    VLDGDetailsRow popup;
    popup.kind = VLDGDetailsRow::Kind::popup;
    popup.label = isSpiral ? "Parameter" : "Report";
    popup.popup = t.popup.get();
    if (isSpiral)
        popup.action = [this](const std::string& title) { spiralParameterPopupAction(title); };
    else
        popup.action = [this](const std::string& title) { arcReportPopupAction(title); };
    rows.push_back(popup);
    // The same control shows the chosen report or the chosen spiral parameter, and the action
    // attached here decides how an entry is read.
    rows.push_back(isSpiral ? fieldRow("Value", *t.report, entry(&Self::spiralParameterTextAction))
                            : fieldRow("Value", *t.report, entry(&Self::arcRadiusTextFieldAction)));
    rows.push_back(fieldRow("X", *t.x, entry(&Self::arcXCenterTextFieldAction)));
    rows.push_back(fieldRow("Y", *t.y, entry(&Self::arcYCenterTextFieldAction)));
    rows.push_back(fieldRow("Start Angle", *t.startAngle, entry(&Self::arcStartAngleTextFieldAction)));
    // A spiral has turns where an arc has an end angle, and it shows no orientation or axis
    // ratios, so its rows stop here.
    if (isSpiral) {
        rows.push_back(fieldRow("Turns", *t.turns, entry(&Self::spiralTurnsTextFieldAction)));
        rows.push_back(fieldRow("Stop Turn", *t.endTurn, entry(&Self::spiralStopTurnTextFieldAction)));
        return rows;
    }
    rows.push_back(fieldRow("End Angle", *t.endAngle, entry(&Self::arcEndAngleTextFieldAction)));
    rows.push_back(fieldRow("Axes", *t.axes, entry(&Self::arcAxesTextFieldAction)));
    rows.push_back(fieldRow("X Ratio", *t.xEliptical, entry(&Self::arcXElipticalTextFieldAction)));
    rows.push_back(fieldRow("Y Ratio", *t.yEliptical, entry(&Self::arcYElipticalTextFieldAction)));
    return rows;
}

std::vector<VLDGDetailsRow> VLDGDetailsArcTabs::rows(std::string_view identifier) {
    // Tested here because fields() would answer an unknown identifier with the arc tab.
    if (identifier != tab::kArc && identifier != tab::kPie && identifier != tab::kSpiral)
        return {};
    return arcRows(fields(identifier));
}

// ---- Loading

bool VLDGDetailsArcTabs::loadTab(std::string_view identifier, VLDGraphic& graphic,
                                 const platform::Ref<const platform::Color>& lockColor) {
    // The values are formatted by the display details, and both loaders dereference them without
    // another test.
    if (!drawer.displayDetails() || !dynamic_cast<VLDArc*>(&graphic))
        return false;
    // An arc that is no spiral falls through to the next test, which refuses the spiral tab, so
    // loadSpiral can cast without checking.
    if (identifier == tab::kSpiral && dynamic_cast<VLDSpiral*>(&graphic)) {
        loadSpiral(graphic, lockColor);
        return true;
    }
    if (identifier != tab::kArc && identifier != tab::kPie)
        return false;
    loadArc(fields(identifier), graphic, lockColor);
    return true;
}

// Also serves the pie tab, with the pie's own fields passed as t. Only the value field depends on
// the chosen report; the others show the same properties each time.
void VLDGDetailsArcTabs::loadArc(VLDArcTabFields& t, VLDGraphic& graphic,
                                 const platform::Ref<const platform::Color>& lockColor) {
    VLDDisplayDetails& details = *drawer.displayDetails();
    VLDArc& shape = arcOf(graphic);
    const GraphicLayer* layer = graphic.graphicLayer();
    t.clockwise.on = shape.clockwiseArc();
    const std::int32_t code = arcReport();
    const std::string name = VLDArcReport::name(code, true).value_or("");
    // Selects by title and not by code, so the popup's order need not follow the report codes.
    // Without a matching title the selection stays as it was.
    for (std::size_t i = 0; i < t.popup->numberOfItems(); ++i)
        if (t.popup->itemAtIndex(i)->title() == name)
            t.popup->selectItemAtIndex(i);
    switch (code) {
    case VLDArcReport::kRadius:
        details.reportLength(t.report.get(), shape.radiusArc(), layer);
        break;
    case VLDArcReport::kLength:
        details.reportLength(t.report.get(), shape.arcLength(), layer);
        break;
    case VLDArcReport::kAngle:
        // The included angle is twice the half angle: an arc from 0 to 90 degrees with its middle
        // at 45 gives 2 · 45 = 90.
        details.reportAngle(t.report.get(), normalizedAngle(2 * halfIncludedAngle(shape)), layer);
        break;
    case VLDArcReport::kMedian:
        details.reportAngle(t.report.get(), shape.middleAngleArc(), layer);
        break;
    case VLDArcReport::kChord:
        details.reportLength(t.report.get(), shape.chord(), layer);
        break;
    default:
        break;
    }
    details.reportAcross(t.x.get(), shape.centerArc().x, layer);
    details.reportDown(t.y.get(), shape.centerArc().y, layer);
    details.reportAngle(t.startAngle.get(), shape.startAngleArc(), layer);
    details.reportAngle(t.endAngle.get(), shape.endAngleArc(), layer);
    const bool elliptical = isElliptical(shape);
    // Turning the axes of a circle changes nothing visible, so the field is disabled and shows 0
    // until one of the ratios leaves 1.
    t.axes->setEnabled(elliptical);
    details.reportAngle(t.axes.get(), elliptical ? shape.orientationArc() : 0.0, layer);
    details.reportRatio(t.xEliptical.get(), shape.axesArc().x, layer);
    details.reportRatio(t.yEliptical.get(), shape.axesArc().y, layer);
    // The orientation and the two ratios are not in this list, so they do not take the lock
    // colour.
    colour(lockColor, {t.report.get(), t.x.get(), t.y.get(), t.startAngle.get(), t.endAngle.get()});
}

void VLDGDetailsArcTabs::loadSpiral(VLDGraphic& graphic, const platform::Ref<const platform::Color>& lockColor) {
    VLDDisplayDetails& details = *drawer.displayDetails();
    auto& shape = static_cast<VLDSpiral&>(graphic);
    const GraphicLayer* layer = graphic.graphicLayer();
    VLDArcTabFields& t = spiral;
    t.clockwise.on = shape.clockwiseArc();
    details.reportAcross(t.x.get(), shape.centerArc().x, layer);
    details.reportDown(t.y.get(), shape.centerArc().y, layer);
    details.reportAngle(t.startAngle.get(), shape.startAngleArc(), layer);
    // Turns are plain numbers, neither lengths nor angles, so they bypass the unit formats. The
    // text has three decimals while the number keeps full precision.
    t.turns->setStringValue(plainNumber(shape.turns()));
    t.turns->setDoubleValue(shape.turns());
    t.endTurn->setStringValue(plainNumber(shape.stopTurn()));
    t.endTurn->setDoubleValue(shape.stopTurn());
    // The selected title is the only record of which parameter is shown, and both the value lookup
    // and the format below depend on it.
    const std::string name = t.popup->titleOfSelectedItem();
    const double value = shape.valueWithParameter(name);
    switch (VLDSpiralControl::spiralControlSelectionFromString(name, true)) {
    case VLDSpiralControl::kMasterRadius:
        details.reportLength(t.report.get(), value, layer);
        break;
    case VLDSpiralControl::kInsideRadius:
    case VLDSpiralControl::kOutsideRadius:
    case VLDSpiralControl::kFlattenFactor:
        details.reportRatio(t.report.get(), value, layer);
        break;
    case VLDSpiralControl::kInsideTurns:
    case VLDSpiralControl::kOutsideTurns:
    case VLDSpiralControl::kTurnSegments:
        t.report->setStringValue(plainNumber(value));
        t.report->setDoubleValue(value);
        // The field is shared by all the parameters, so any tool tip set for another one has to be
        // removed here.
        t.report->setToolTip({});
        break;
    case VLDSpiralControl::kFlattenAxis:
        // This parameter is held in degrees while reportAngle takes radians. changeSpiralParameter
        // makes the opposite conversion when a value is entered.
        details.reportAngle(t.report.get(), degreesToRadians(value), layer);
        break;
    default:
        break;
    }
    colour(lockColor, {t.x.get(), t.y.get(), t.startAngle.get(), t.report.get()});
}

// ---- Arc actions

void VLDGDetailsArcTabs::arcClockwiseCheckboxAction(bool on) {
    auto* shape = drawer.focusGraphicWithClass<VLDArc>();
    VLDDocument* drawing = drawer.document();
    // A state that is already set ends here, so no empty step lands on the undo stack.
    if (!shape || !drawing || shape->clockwiseArc() == on)
        return;
    const bool old = shape->clockwiseArc();
    // Undo runs this action with the old state. That run registers its own opposite, which serves
    // as the redo.
    drawing->undoManager()->registerUndo(&drawer, [this, old] { arcClockwiseCheckboxAction(old); });
    nameUndo("Change Clockwise");
    // Invalidated before the change, while the graphic still has its old outline, so that the area
    // it leaves is redrawn too. The path is then rebuilt before didChange announces the new state.
    drawer.invalidateGraphic(*shape);
    shape->setClockwiseArc(on);
    shape->bezCreate();
    shape->didChange();
    drawer.syncGDetailsDrawer();
}

// The value field has five meanings, and the current report decides which property an entry
// changes. The radius is handled here as a size with a minimum; the other reports go to the two
// helpers for measures and angles.
void VLDGDetailsArcTabs::arcRadiusTextFieldAction(const VLDFieldEntry& entry) {
    switch (arcReport()) {
    case VLDArcReport::kRadius: {
        VLDFieldEditStep::Field field;
        field.isSize = true;
        field.undoName = "Change arc radius";
        field.current = [](const VLDGraphic& g) { return arcOf(g).radiusArc(); };
        field.apply = [](VLDGraphic& g, double radius) {
            arcOf(g).setRadiusArc(radius);
            g.bezCreate();
        };
        VLDFieldEditStep::run(drawer.fieldContext(drawer.focusGraphicWithClass<VLDArc>()), field, entry,
                              [this](const VLDFieldEntry& again) { arcRadiusTextFieldAction(again); });
        break;
    }
    case VLDArcReport::kLength:
        measureAction(entry, false);
        break;
    case VLDArcReport::kAngle:
        reportAngleAction(entry, false);
        break;
    case VLDArcReport::kMedian:
        reportAngleAction(entry, true);
        break;
    case VLDArcReport::kChord:
        measureAction(entry, true);
        break;
    default:
        break;
    }
}

// Checks the limits that the shared step does not know, then hands the same entry to it. The
// replay keeps the chord flag, so undo changes the right property even after another report has
// been chosen.
void VLDGDetailsArcTabs::measureAction(const VLDFieldEntry& entry, bool chord) {
    auto* shape = drawer.focusGraphicWithClass<VLDArc>();
    VLDFieldEditStep::Context context = drawer.fieldContext(shape);
    if (!shape)
        return;
    // A length needs an arc larger than the smallest size; a chord must be one the arc can span.
    const std::optional<double> typed = VLDFieldEditStep::readLength(entry, context.entryUnits);
    const GraphicLayer* layer = shape->graphicLayer();
    // Unreadable text becomes NAN. Comparisons with NAN are false, which is why the tests below
    // are written as negations: !(native > 0) refuses it along with zero and negative values.
    const double native = typed ? (layer ? layer->nativeLengthFromDocLength(*typed) : *typed) : NAN;
    // No chord can be longer than the diameter along the longer axis. With radius 10 and ratios 1
    // and 2 the limit is 2 · 10 · 2 = 40, so 41 is refused.
    const double span = 2 * shape->radiusArc() * std::max(shape->axesArc().x, shape->axesArc().y);
    const bool refused = chord ? !(native > 0 && native <= span)
                               : !(shape->radiusArc() > context.graphicHalfHandleWidth / 2) || !(native > 0);
    if (refused) {
        // Reloading puts the shape's real value back in place of the refused entry.
        drawer.syncGDetailsDrawer();
        return;
    }
    // isSize stays false, so the step's minimum for sizes does not apply; the limits are those
    // tested above.
    VLDFieldEditStep::Field field;
    field.undoName = chord ? "Change arc chord" : "Change arc length";
    field.current = [chord](const VLDGraphic& g) {
        VLDArc& a = const_cast<VLDArc&>(arcOf(g));
        return chord ? a.chord() : a.arcLength();
    };
    field.apply = [chord](VLDGraphic& g, double value) {
        if (chord)
            arcOf(g).setChord(value);
        else
            arcOf(g).setArcLength(value);
        g.bezCreate();
    };
    VLDFieldEditStep::run(context, field, entry,
                          [this, chord](const VLDFieldEntry& again) { measureAction(again, chord); });
}

// Changes the arc by the difference between the entered and the current angle. For the median both
// ends turn together and the sweep is kept: from 0 to 90 degrees, a median of 60 in place of 45
// gives 15 to 105.
void VLDGDetailsArcTabs::reportAngleAction(const VLDFieldEntry& entry, bool median) {
    const auto current = [median](const VLDGraphic& g) {
        const VLDArc& a = arcOf(g);
        return median ? a.middleAngleArc() : 2 * halfIncludedAngle(a);
    };
    const auto apply = [median, current](VLDGraphic& g, double angle) {
        VLDArc& a = arcOf(g);
        // The difference has to be taken before any setter runs, because current reads the same
        // start and end angles that are about to change.
        const double delta = angle - current(g);
        if (median) {
            a.setStartAngleArc(normalizedAngle(a.startAngleArc() + delta));
            a.setEndAngleArc(normalizedAngle(a.endAngleArc() + delta));
        } else {
            // Only the end moves; a clockwise arc grows the other way round.
            a.setEndAngleArc(normalizedAngle(a.endAngleArc() + (a.clockwiseArc() ? -delta : delta)));
        }
        g.bezCreate();
    };
    // The replay carries the median flag, so it does not depend on the report shown at the time of
    // the undo.
    angleStep(drawer.focusGraphicWithClass<VLDArc>(), entry, current, apply,
              median ? "Change arc median angle" : "Change arc included angle",
              [this, median](const VLDFieldEntry& again) { reportAngleAction(again, median); });
}

// The position kinds make the step read the entry as a canvas coordinate instead of a length. Both
// centre fields share this code and differ only in the across flag.
void VLDGDetailsArcTabs::centreAction(const VLDFieldEntry& entry, bool across) {
    VLDFieldEditStep::Field field;
    field.kind = across ? VLDFieldEditStep::Kind::xPosition : VLDFieldEditStep::Kind::yPosition;
    field.undoName = across ? "Change X Center Arc" : "Change Y Center Arc";
    field.current = [across](const VLDGraphic& g) { return across ? arcOf(g).centerArc().x : arcOf(g).centerArc().y; };
    field.apply = [across](VLDGraphic& g, double value) {
        // The centre is not set directly. The whole graphic is moved by the difference, so that
        // its dependants are told. From a centre at x 100, an entry that converts to 130 gives the
        // vector (30, 0), and y stays as it is.
        const platform::Point c = arcOf(g).centerArc();
        VLDFieldEditStep::moveGraphic(g, across ? platform::Point{value - c.x, 0} : platform::Point{0, value - c.y});
    };
    VLDFieldEditStep::run(drawer.fieldContext(drawer.focusGraphicWithClass<VLDArc>()), field, entry,
                          [this, across](const VLDFieldEntry& again) { centreAction(again, across); });
}

void VLDGDetailsArcTabs::arcXCenterTextFieldAction(const VLDFieldEntry& entry) {
    centreAction(entry, true);
}

void VLDGDetailsArcTabs::arcYCenterTextFieldAction(const VLDFieldEntry& entry) {
    centreAction(entry, false);
}

// which: 0 the start angle, 1 the end angle, 2 the orientation of the axes.
void VLDGDetailsArcTabs::angleAction(const VLDFieldEntry& entry, int which) {
    // Indexed by which, so a further angle needs its name here as well as a branch in both lambdas
    // below.
    static constexpr std::string_view kNames[] = {"Change Start Angle", "Change End Angle", "Change Arc Orientation"};
    angleStep(
        drawer.focusGraphicWithClass<VLDArc>(), entry,
        [which](const VLDGraphic& g) {
            const VLDArc& a = arcOf(g);
            return which == 0 ? a.startAngleArc() : which == 1 ? a.endAngleArc() : a.orientationArc();
        },
        [which](VLDGraphic& g, double angle) {
            VLDArc& a = arcOf(g);
            if (which == 0)
                a.setStartAngleArc(angle);
            else if (which == 1)
                a.setEndAngleArc(angle);
            else
                a.setOrientationArc(angle);
            // The setters are followed by a rebuild of the path, which would otherwise still show
            // the old angle.
            g.bezCreate();
        },
        kNames[which], [this, which](const VLDFieldEntry& again) { angleAction(again, which); });
}

void VLDGDetailsArcTabs::arcStartAngleTextFieldAction(const VLDFieldEntry& entry) {
    angleAction(entry, 0);
}

void VLDGDetailsArcTabs::arcEndAngleTextFieldAction(const VLDFieldEntry& entry) {
    angleAction(entry, 1);
}

void VLDGDetailsArcTabs::arcAxesTextFieldAction(const VLDFieldEntry& entry) {
    angleAction(entry, 2);
}

// Does its own checking, undo and reload instead of using the shared step, because a ratio that
// makes the arc circular again also has to change three angles.
void VLDGDetailsArcTabs::ellipticalAction(const VLDFieldEntry& entry, bool xAxis) {
    auto* shape = drawer.focusGraphicWithClass<VLDArc>();
    VLDDocument* drawing = drawer.document();
    if (!shape || !drawing)
        return;
    const std::optional<double> typed = ratioOfEntry(entry);
    const platform::Point axes = shape->axesArc();
    const double old = xAxis ? axes.x : axes.y;
    // A ratio below the smallest allowed is raised to that limit and not refused. Unreadable text
    // gives NAN, which the next test turns away.
    const double ratio = typed ? std::max(*typed, VLDArc::kMinAxesArcLimit) : NAN;
    // Going from 1 to 1.0005 differs by less than the limit of 0.001, so it counts as no change
    // and only reloads the field.
    if (!std::isfinite(ratio) || !(std::fabs(ratio - old) > kRatioChangeLimit)) {
        drawer.syncGDetailsDrawer();
        return;
    }
    drawer.invalidateGraphic(*shape);
    // The circular case needs both ratios close to 1, so the one not being edited has to be looked
    // at too.
    const double other = xAxis ? axes.y : axes.x;
    if (std::fabs(ratio - 1) <= kCircularTolerance && std::fabs(other - 1) <= kCircularTolerance) {
        // Circular again: the start and end take up the orientation, which goes back to 0.
        const double o = reflectedAngle(shape->orientationArc());
        // Both angles are worked out before the first action runs, because that action resets the
        // orientation they are derived from. They are converted to the shown form, since a
        // recorded entry is read as the field would show it.
        const double start = shownAngle(normalizedAngleDifference(shape->startAngleArc(), o), *shape);
        const double end = shownAngle(normalizedAngleDifference(shape->endAngleArc(), o), *shape);
        arcAxesTextFieldAction(VLDFieldEntry::recorded(0));
        arcStartAngleTextFieldAction(VLDFieldEntry::recorded(start));
        arcEndAngleTextFieldAction(VLDFieldEntry::recorded(end));
    }
    // The old ratio is stored in the percent format's form, because the replay passes through
    // ratioOfEntry again and would misread a bare ratio.
    const double shownOld = drawer.displayDetails()->percentFormat().valueWithRatio(old);
    // Registered after the undo steps of the three angles, so it is undone before them: the arc is
    // elliptical again by the time its angles and orientation go back.
    drawing->undoManager()->registerUndo(
        &drawer, [this, shownOld, xAxis] { ellipticalAction(VLDFieldEntry::recorded(shownOld), xAxis); });
    // setAxesArc takes both ratios at once, so the other one is passed along unchanged.
    shape->setAxesArc(xAxis ? platform::Point{ratio, axes.y} : platform::Point{axes.x, ratio});
    shape->bezCreate();
    shape->didChange();
    nameUndo(xAxis ? "Change Arc Major Eliptical" : "Change Arc Minor Eliptical");
    drawer.syncGDetailsDrawer();
}

void VLDGDetailsArcTabs::arcXElipticalTextFieldAction(const VLDFieldEntry& entry) {
    ellipticalAction(entry, true);
}

void VLDGDetailsArcTabs::arcYElipticalTextFieldAction(const VLDFieldEntry& entry) {
    ellipticalAction(entry, false);
}

void VLDGDetailsArcTabs::arcReportPopupAction(const std::string& title) {
    // Choosing the report already shown is no change to undo.
    if (VLDArcReport::fromName(title, true) == arcReport()) {
        drawer.syncGDetailsDrawer();
        return;
    }
    swapNewArcReport(title, VLDArcReport::name(arcReport(), true).value_or(""));
    nameUndo("Change Arc Report");
}

// The undo calls this method with the two names exchanged, so each run registers its own reverse
// and redo needs no extra code. The change belongs to the application, yet it is undone through
// the current drawing.
void VLDGDetailsArcTabs::swapNewArcReport(const std::string& newName, const std::string& oldName) {
    VLDAppHooks* app = appHooks();
    const std::int32_t code = VLDArcReport::fromName(newName, true);
    if (app)
        app->setArcReport(code);
    if (VLDDocument* drawing = drawer.document())
        drawing->undoManager()->registerUndo(&drawer,
                                             [this, newName, oldName] { swapNewArcReport(oldName, newName); });
    drawer.syncGDetailsDrawer();
    // The recorded state uses the name given with false, while popup titles are matched with true.
    // The two forms must not be mixed up when the state is read back.
    if (app)
        app->recordAppState(platform::PlistValue::string(VLDArcReport::name(code, false).value_or("")),
                            kArcReportStateKey);
}

// ---- Spiral actions

void VLDGDetailsArcTabs::spiralTurnsTextFieldAction(const VLDFieldEntry& entry) {
    auto* shape = drawer.focusGraphicWithClass<VLDSpiral>();
    if (!shape)
        return;
    // Without units the entry is read as a plain number. Text that cannot be read skips the
    // change, and the reload below restores the old value.
    if (const std::optional<double> turns = VLDFieldEditStep::readLength(entry, nullptr)) {
        const GraphicLayer* layer = shape->graphicLayer();
        const VLDScale* scale = layer ? layer->layerScale() : nullptr;
        drawer.invalidateGraphic(*shape);
        // The scale gives its smallest accepted change in degrees, and dividing by 360 turns it
        // into turns: 3.6 degrees would be 0.01 of a turn. Without a scale the limit is 0.
        shape->changeSpiralTurns(*turns, scale ? scale->inputChangeLimitDegrees() / 360 : 0);
    }
    drawer.syncGDetailsDrawer();
}

void VLDGDetailsArcTabs::spiralStopTurnTextFieldAction(const VLDFieldEntry& entry) {
    auto* shape = drawer.focusGraphicWithClass<VLDSpiral>();
    if (!shape)
        return;
    if (const std::optional<double> stop = VLDFieldEditStep::readLength(entry, nullptr)) {
        const GraphicLayer* layer = shape->graphicLayer();
        const VLDScale* scale = layer ? layer->layerScale() : nullptr;
        drawer.invalidateGraphic(*shape);
        // The stop is a number of turns as well, so the limit in degrees is converted in the same
        // way.
        shape->changeSpiralStop(*stop, scale ? scale->inputChangeLimitDegrees() / 360 : 0);
    }
    drawer.syncGDetailsDrawer();
}

// Only changes which parameter is shown. The spiral is untouched and no undo is registered, unlike
// the arc report, which is an application setting.
void VLDGDetailsArcTabs::spiralParameterPopupAction(const std::string& title) {
    for (std::size_t i = 0; i < spiral.popup->numberOfItems(); ++i)
        if (spiral.popup->itemAtIndex(i)->title() == title)
            spiral.popup->selectItemAtIndex(i);
    drawer.syncGDetailsDrawer();
}

void VLDGDetailsArcTabs::spiralParameterTextAction(const VLDFieldEntry& entry) {
    changeSpiralParameter(spiral.popup->titleOfSelectedItem(), entry);
}

// Converts the entry to the unit the chosen parameter is kept in and passes it to the shape. The
// cases must match those of loadSpiral, or a value would be shown in one unit and read in another.
void VLDGDetailsArcTabs::changeSpiralParameter(const std::string& name, const VLDFieldEntry& entry) {
    auto* shape = drawer.focusGraphicWithClass<VLDSpiral>();
    VLDDocument* drawing = drawer.document();
    if (!shape || !drawing)
        return;
    const GraphicLayer* layer = shape->graphicLayer();
    // NAN stands for no usable value. A case that cannot read its entry, or a name without a case,
    // leaves it so, and the shape is then not changed.
    double value = NAN;
    switch (VLDSpiralControl::spiralControlSelectionFromString(name, true)) {
    case VLDSpiralControl::kMasterRadius: {
        const VLDFieldEditStep::Context context = drawer.fieldContext(shape);
        // Typed lengths are in document units, while the shape works in native ones. Without a
        // layer the number is taken as it is.
        if (const std::optional<double> length = VLDFieldEditStep::readLength(entry, context.entryUnits))
            value = layer ? layer->nativeLengthFromDocLength(*length) : *length;
        break;
    }
    case VLDSpiralControl::kInsideRadius:
    case VLDSpiralControl::kOutsideRadius:
    case VLDSpiralControl::kFlattenFactor:
        value = ratioOfEntry(entry).value_or(NAN);
        break;
    case VLDSpiralControl::kFlattenAxis: {
        double shown = NAN;
        // A recorded number is already in the shown form. Typed text is evaluated as arithmetic
        // only if it has a digit and no unreadable number.
        if (entry.number)
            shown = *entry.number;
        else if (entry.text && entryHasDigit(*entry.text) && !entryHasUnreadableNumber(*entry.text))
            shown = evaluateArithmeticEntry(*entry.text);
        const VLDScale* scale = layer ? layer->layerScale() : nullptr;
        // The angle format needs the layer's scale to interpret a shown angle, so without a scale
        // the entry is dropped. The result is in radians and is converted to the degrees in which
        // this parameter is held.
        if (std::isfinite(shown) && scale)
            value = radiansToDegrees(drawer.angleFormat().angleWithValue(shown, *scale));
        break;
    }
    case VLDSpiralControl::kInsideTurns:
    case VLDSpiralControl::kOutsideTurns:
    case VLDSpiralControl::kTurnSegments:
        value = VLDFieldEditStep::readLength(entry, nullptr).value_or(NAN);
        break;
    default:
        break;
    }
    if (std::isfinite(value)) {
        drawer.invalidateGraphic(*shape);
        shape->changeSpiralParameter(name, value);
    }
    // Runs for refused entries too, so the field goes back to the spiral's actual value.
    drawer.syncGDetailsDrawer();
}
