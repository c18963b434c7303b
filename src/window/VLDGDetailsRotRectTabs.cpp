/*
 * Shows and edits rotated rectangles and the mathematical curves built on them, in two tabs that
 * share one set of rectangle rows and actions. Loading writes the size, centre and angle of the
 * shape, and for a curve also its two variables and its segment count. Size and centre edits go
 * through VLDFieldEditStep::run with functions that read and change the shape; angle edits go to
 * the drawer. The curve's own fields run their sequence here: read the entry, compare, register
 * the undo, change, rebuild the path, announce and sync the drawer. Actions work on the drawer's
 * focused graphic rather than on the tab, which is why both tabs can use the same ones.
 */
#include "window/VLDGDetailsRotRectTabs.h"

#include "attributes/VLDLock.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/parametric/VLDMathRotRect.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/NumberFormatter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

namespace tab = gdetails_tab;

namespace {

// The knob a typed size keeps in place on the canvas while the centre lock is off.
constexpr std::int64_t kKeptSizeKnob = 1;

// A graphic that carries no lock object counts as unlocked.
bool centerLocked(const VLDGraphic& graphic) {
    return graphic.vldLock() && graphic.vldLock()->centerLock();
}

} // namespace

VLDGDetailsRotRectTabs::VLDGDetailsRotRectTabs(VLDGDetailsDrawer& owner) : VLDGDetailsShapeTab(owner) {}

// The same two identifiers are the ones rows and loadTab accept; a new tab has to be added in all
// three.
std::vector<std::string_view> VLDGDetailsRotRectTabs::identifiers() const {
    return {tab::kRotRect, tab::kMath};
}

// Builds the rows both tabs begin with, bound to whichever set of fields is passed. The callbacks
// capture this object, so the rows must not be used after it is gone.
std::vector<VLDGDetailsRow> VLDGDetailsRotRectTabs::rectangleRows(VLDRotRectFields& fields) {
    return {
        titleRow(*fields.title),
        fieldRow("Width", *fields.width, [this](const VLDFieldEntry& e) { rotRectWidthTextFieldAction(e); }),
        fieldRow("Height", *fields.height,
                 [this](const VLDFieldEntry& e) { rotRectHeightTextFieldAction(e); }),
        fieldRow("X", *fields.x, [this](const VLDFieldEntry& e) { rotRectXTextFieldAction(e); }),
        fieldRow("Y", *fields.y, [this](const VLDFieldEntry& e) { rotRectYTextFieldAction(e); }),
        fieldRow("Angle", *fields.angle, [this](const VLDFieldEntry& e) { rotRectAngleTextFieldAction(e); }),
    };
}

std::vector<VLDGDetailsRow> VLDGDetailsRotRectTabs::rows(std::string_view identifier) {
    if (identifier == tab::kRotRect)
        return rectangleRows(rotRect);
    if (identifier != tab::kMath)
        return {};
    // The curve's rows are added after the rectangle's, so the common part keeps the same order in
    // both tabs.
    std::vector<VLDGDetailsRow> all = rectangleRows(math);
    VLDGDetailsRow first = fieldRow(
        "Variable 1", *variable1, [this](const VLDFieldEntry& e) { mathRotRectVariable1TextFieldAction(e); });
    // The variable's name depends on the curve, so the row also points to a title field, which
    // loadVariable fills on each load. The pointer does not own the field; the member does.
    first.labelField = variable1Title.get();
    VLDGDetailsRow second = fieldRow(
        "Variable 2", *variable2, [this](const VLDFieldEntry& e) { mathRotRectVariable2TextFieldAction(e); });
    second.labelField = variable2Title.get();
    all.push_back(first);
    all.push_back(second);
    all.push_back(fieldRow("Cubic Segments", *cubicSegments,
                           [this](const VLDFieldEntry& e) { mathCubicSegmentsTextFieldAction(e); }));
    return all;
}

// Leaves the fields untouched when there are no display details or the graphic is no rotated
// rectangle. The position shown is the centre, which is also what centerAction reads and moves.
void VLDGDetailsRotRectTabs::loadRectangleFields(const VLDRotRectFields& fields, const VLDGraphic& graphic) {
    VLDDisplayDetails* details = drawer.displayDetails();
    const auto* rect = dynamic_cast<const VLDRotatedRect*>(&graphic);
    if (!details || !rect)
        return;
    const GraphicLayer* layer = graphic.graphicLayer();
    details->reportLength(fields.width.get(), rect->widthRotatedRect(), layer);
    details->reportLength(fields.height.get(), rect->heightRotatedRect(), layer);
    details->reportAcross(fields.x.get(), rect->centerRotatedRect().x, layer);
    details->reportDown(fields.y.get(), rect->centerRotatedRect().y, layer);
    details->reportAngle(fields.angle.get(), rect->angleRotatedRect(), layer);
}

bool VLDGDetailsRotRectTabs::loadTab(std::string_view identifier, VLDGraphic& graphic,
                                     const platform::Ref<const platform::Color>& lockColor) {
    const bool isMath = identifier == tab::kMath;
    if ((identifier != tab::kRotRect && !isMath) || !dynamic_cast<VLDRotatedRect*>(&graphic))
        return false;
    // May be null for the plain tab, where it is not used; the curve tab is refused without it, so
    // the uses under isMath need no further test.
    const auto* curve = dynamic_cast<const VLDMathRotRect*>(&graphic);
    if (isMath && !curve)
        return false;
    // Each tab has its own fields, so loading one leaves the values of the other as they were.
    VLDRotRectFields& fields = isMath ? math : rotRect;
    loadRectangleFields(fields, graphic);
    colour(lockColor,
           {fields.width.get(), fields.height.get(), fields.x.get(), fields.y.get(), fields.angle.get()});
    if (isMath) {
        colour(lockColor, {variable1.get(), variable2.get(), cubicSegments.get()});
        // Text and number are set together, so the field's numeric value agrees with what it
        // displays.
        cubicSegments->setStringValue(std::to_string(curve->cubicSegments()));
        cubicSegments->setDoubleValue(static_cast<double>(curve->cubicSegments()));
        // The curve itself decides whether a segment count can be entered; the count is shown
        // either way.
        cubicSegments->setEnabled(curve->acceptsCubicSegmentsInput());
        cubicSegments->setAlignment(platform::TextField::kAlignRight);
        loadVariable(*curve, true);
        loadVariable(*curve, false);
    }
    // The title last: it is fitted to the width the fields left.
    VLDDisplayDetails::setStringShrinkingToFit(*fields.title, graphic.graphicTypeNameForMenu());
    return true;
}

// Loads one variable's title and value; the flag picks title, formatter and value from the same
// side of the curve. The optional title tells whether the curve has the variable at all.
void VLDGDetailsRotRectTabs::loadVariable(const VLDMathRotRect& curve, bool first) {
    platform::TextField& value = first ? *variable1 : *variable2;
    platform::TextField& title = first ? *variable1Title : *variable2Title;
    const std::optional<std::string> name = first ? curve.titleVariable1() : curve.titleVariable2();
    const platform::NumberFormatter& format = first ? curve.variable1Formatter() : curve.variable2Formatter();
    // A curve without the variable shows 0 in its format, disabled.
    const double shown = name ? (first ? curve.mathVariable1() : curve.mathVariable2()) : 0;
    value.setDoubleValue(shown);
    value.setStringValue(format.stringFromNumber(shown));
    // Set on each load in both directions, so a field disabled for one curve becomes usable again
    // for the next.
    value.setEnabled(name.has_value());
    value.setAlignment(platform::TextField::kAlignRight);
    title.setStringValue(name ? *name : localizedAppString("NA"));
}

// ---- The rectangle's fields

void VLDGDetailsRotRectTabs::sizeAction(const VLDFieldEntry& entry, bool width) {
    // Width and height share this edit; the flag is captured by value in each function, as they
    // may be called after this method's arguments are gone.
    VLDFieldEditStep::Field field;
    field.isSize = true;
    field.undoName = width ? "Change Width" : "Change Height";
    field.current = [width](const VLDGraphic& g) {
        // The static casts here and in the change below rely on the graphic having been fetched as
        // a VLDRotatedRect at the end of this method.
        const auto& rect = static_cast<const VLDRotatedRect&>(g);
        return width ? rect.widthRotatedRect() : rect.heightRotatedRect();
    };
    field.apply = [width](VLDGraphic& g, double size) {
        auto& rect = static_cast<VLDRotatedRect&>(g);
        const auto set = [&rect, width](double value) {
            if (width)
                rect.setWidthRotatedRect(value);
            else
                rect.setHeightRotatedRect(value);
        };
        // With the centre locked the new size is simply set, and the rectangle grows evenly about
        // its centre.
        if (centerLocked(rect)) {
            set(size);
        } else {
            // The rect grows away from knob 1, which stays where it was on the canvas.
            const platform::Point kept = rect.pointForKnob(kKeptSizeKnob);
            set(size);
            // The path is rebuilt before the knob is read a second time, so that its position
            // reflects the new size.
            rect.bezCreate();
            const platform::Point moved = rect.pointForKnob(kKeptSizeKnob);
            const platform::Point center = rect.centerRotatedRect();
            // Shifts the centre by as much as the knob drifted: if the knob stood at x 150 and the
            // new size put it at 130, a centre at 200 goes to 220 and the knob is back at 150.
            // Both axes are corrected, since on a turned rectangle one size moves the knob in
            // both.
            rect.setCenterRotatedRect({center.x + kept.x - moved.x, center.y + kept.y - moved.y});
        }
        // Needed in both cases: it is the only rebuild when the centre is locked, and otherwise it
        // follows the corrected centre.
        rect.bezCreate();
    };
    VLDFieldEditStep::run(drawer.fieldContext(drawer.focusGraphicWithClass<VLDRotatedRect>()), field, entry,
                          [this, width](const VLDFieldEntry& again) { sizeAction(again, width); });
}

void VLDGDetailsRotRectTabs::centerAction(const VLDFieldEntry& entry, bool across) {
    VLDFieldEditStep::Field field;
    // The kind tells the edit step which axis the entry is a position on; sizeAction marks its
    // entry as a size instead.
    field.kind = across ? VLDFieldEditStep::Kind::xPosition : VLDFieldEditStep::Kind::yPosition;
    field.undoName = across ? "Change X Center Rotated Rectangle" : "Change Y Center Rotated Rectangle";
    field.current = [across](const VLDGraphic& g) {
        const platform::Point center = static_cast<const VLDRotatedRect&>(g).centerRotatedRect();
        return across ? center.x : center.y;
    };
    field.apply = [across](VLDGraphic& g, double value) {
        const platform::Point center = static_cast<const VLDRotatedRect&>(g).centerRotatedRect();
        // The typed value is a place, but the graphic is moved by a distance: from a centre at 30,
        // an entry of 50 moves it by 20. The other axis gets 0 and stays put.
        const double by = value - (across ? center.x : center.y);
        VLDFieldEditStep::moveGraphic(g, across ? platform::Point{by, 0} : platform::Point{0, by});
    };
    VLDGraphic* rect = drawer.focusGraphicWithClass<VLDRotatedRect>();
    // A rectangle that may not move keeps its place.
    VLDFieldEditStep::run(drawer.fieldContext(rect && !rect->moveLock() ? rect : nullptr), field, entry,
                          [this, across](const VLDFieldEntry& again) { centerAction(again, across); });
}

void VLDGDetailsRotRectTabs::rotRectWidthTextFieldAction(const VLDFieldEntry& entry) {
    sizeAction(entry, true);
}

void VLDGDetailsRotRectTabs::rotRectHeightTextFieldAction(const VLDFieldEntry& entry) {
    sizeAction(entry, false);
}

void VLDGDetailsRotRectTabs::rotRectXTextFieldAction(const VLDFieldEntry& entry) {
    centerAction(entry, true);
}

void VLDGDetailsRotRectTabs::rotRectYTextFieldAction(const VLDFieldEntry& entry) {
    centerAction(entry, false);
}

void VLDGDetailsRotRectTabs::rotRectAngleTextFieldAction(const VLDFieldEntry& entry) {
    // Only an entry with text is passed on; one without it changes nothing. This method registers
    // no undo itself.
    if (entry.text)
        drawer.rotRectAngleTextFieldAction(*entry.text);
}

// ---- The curve's own fields

void VLDGDetailsRotRectTabs::variableAction(const VLDFieldEntry& entry, bool first) {
    auto* curve = drawer.focusGraphicWithClass<VLDMathRotRect>();
    VLDDocument* drawing = drawer.document();
    if (!curve || !drawing)
        return;
    // The context supplies the units in which the entry is read, so variables are typed in the
    // same units as lengths.
    const VLDFieldEditStep::Context context = drawer.fieldContext(curve);
    const std::optional<double> value = VLDFieldEditStep::readLength(entry, context.entryUnits);
    // Read before any change, as it serves both the comparison and the undo.
    const double old = first ? curve->mathVariable1() : curve->mathVariable2();
    // Text without a finite number shows the value again; an unchanged value simply stops.
    if (!value) {
        // Syncing puts the stored value back in place of the unreadable text.
        drawer.syncGDetailsDrawer();
        return;
    }
    // The negated comparison also stops on NaN. Stopping before the undo is registered keeps an
    // unchanged value from leaving an empty step.
    if (!(std::fabs(*value - old) > kMathVariableChangeLimit))
        return;
    // The flag goes with the old value, so the replay reaches the same variable. It runs this
    // method again and thereby registers the opposite change.
    drawing->undoManager()->registerUndo(
        &drawer, [this, first, old] { variableAction(VLDFieldEntry::recorded(old), first); });
    nameUndo(first ? "Change Math Variable 1" : "Change Math Variable 2");
    // Invalidated while the old path still stands; the path is rebuilt after the value is set, and
    // the drawer is synced last so that it shows the result.
    drawer.invalidateGraphic(*curve);
    if (first)
        curve->setMathVariable1(*value);
    else
        curve->setMathVariable2(*value);
    curve->bezCreate();
    curve->didChange();
    drawer.syncGDetailsDrawer();
}

void VLDGDetailsRotRectTabs::mathRotRectVariable1TextFieldAction(const VLDFieldEntry& entry) {
    variableAction(entry, true);
}

void VLDGDetailsRotRectTabs::mathRotRectVariable2TextFieldAction(const VLDFieldEntry& entry) {
    variableAction(entry, false);
}

void VLDGDetailsRotRectTabs::mathCubicSegmentsTextFieldAction(const VLDFieldEntry& entry) {
    auto* curve = drawer.focusGraphicWithClass<VLDMathRotRect>();
    VLDDocument* drawing = drawer.document();
    if (!curve || !drawing)
        return;
    const VLDFieldEditStep::Context context = drawer.fieldContext(curve);
    // The count is read like a length, so it may arrive with a fraction, which the truncation
    // below drops: 12.7 becomes 12 where the range allows it.
    const std::optional<double> value = VLDFieldEditStep::readLength(entry, context.entryUnits);
    if (!value) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // Held to the range before truncating, so that huge entries do not overflow.
    const auto count = static_cast<std::uint64_t>(std::trunc(std::clamp(
        *value, static_cast<double>(kLeastCubicSegments), static_cast<double>(kMostCubicSegments))));
    const std::uint64_t old = curve->cubicSegments();
    // Compared after clamping and truncating, so an entry that comes down to the current count
    // registers no undo step.
    if (count == old)
        return;
    // Entries carry doubles, hence the cast; a double holds whole numbers exactly up to 2 to the
    // power 53. The replayed count passes the same clamping as a typed one.
    drawing->undoManager()->registerUndo(&drawer, [this, old] {
        mathCubicSegmentsTextFieldAction(VLDFieldEntry::recorded(static_cast<double>(old)));
    });
    nameUndo("Change Math Cubic Segments");
    drawer.invalidateGraphic(*curve);
    curve->setCubicSegments(count);
    // The path depends on the segment count, so it is rebuilt before the change is announced.
    curve->bezCreate();
    curve->didChange();
    drawer.syncGDetailsDrawer();
}
