/*
 * Edits equilateral polygons, stars, cross stars and stellated shapes through four tabs, each with
 * its own set of fields but with shared actions, as all four act on a VLDStellate. The drawer asks
 * for a tab's rows, which bind fields to actions, and a load fills those fields from the graphic.
 * Counts funnel into one method that registers undo, changes the shape and rebuilds its outline;
 * radii, side and centre go through the field edit step, which is given a reader and a writer.
 * Undo replays an action with the old value. The stellate popup's selection is state of the tab,
 * not of the shape, and survives reloads by title.
 */
#include "window/VLDGDetailsPolygonTabs.h"

#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDNumericEntry.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDStellate.h"
#include "shapes/parametric/VLDCrossStar.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace {

namespace tab = gdetails_tab;

// The smallest counts the steppers run from; no shape keeps more than it stores.
constexpr std::int64_t kFewestSides = 2;
// Used for the cross star and stellate tabs as well as the star tab; only the equilateral polygon
// goes down to two.
constexpr std::int64_t kFewestPoints = 3;
// A named parameter changes only by more than this.
constexpr double kParameterChangeLimit = 0.0005;

// Typed counts have no bound of their own, so this keeps them within what a shape can store before
// they reach it.
std::int64_t countWithin(std::int64_t count, std::int64_t fewest) {
    return std::clamp(count, fewest, VLDStellate::kMaxStoredSides);
}

// Builds one row whose single text callback serves both controls. The field and stepper are held
// by address, so they must outlive the row; here they are members of the tab.
VLDGDetailsRow countRow(std::string label, platform::TextField& field, VLDDetailsStepper& stepper,
                        std::function<void(std::int64_t)> typed, std::function<void(std::int64_t)> stepped) {
    VLDGDetailsRow row;
    row.kind = VLDGDetailsRow::Kind::stepper;
    row.label = std::move(label);
    row.field = &field;
    row.stepper = &stepper;
    // "step:7" calls the stepper action with 7. Other text is evaluated as arithmetic and rounded
    // to the nearest whole number, so a result of 5.6 gives 6. Text without a digit is dropped, so
    // clearing the field does not ask for a count of zero.
    row.action = [typed = std::move(typed), stepped = std::move(stepped)](const std::string& text) {
        // The stepper sends "step:<value>", the field its typed text.
        if (text.starts_with("step:"))
            stepped(std::atoll(text.c_str() + 5));
        else if (entryHasDigit(text))
            typed(std::llround(evaluateArithmeticEntry(text)));
    };
    return row;
}

} // namespace

// The cross star's methods are the same for each graphic, so its popup is filled once here, while
// the stellate popup is rebuilt on each load. The titles come from the same naming call that
// loading and the popup action use to match a method, so the three have to agree.
VLDGDetailsPolygonTabs::VLDGDetailsPolygonTabs(VLDGDetailsDrawer& owner) : VLDGDetailsShapeTab(owner) {
    for (std::int32_t code :
         {VLDCrossStar::kMethodAcross, VLDCrossStar::kMethodAlternate, VLDCrossStar::kMethodThirds})
        crossStar.popup->addItemWithTitle(VLDCrossStar::methodCrossStarName(code, true).value_or(""));
}

std::vector<std::string_view> VLDGDetailsPolygonTabs::identifiers() const {
    return {tab::kEqPly, tab::kStar, tab::kCrossStar, tab::kStellate};
}

// An identifier that is none of the other three gets the equilateral polygon's fields, so callers
// that need a strict match test the identifier themselves, as loading does.
VLDStellateTabFields& VLDGDetailsPolygonTabs::fields(std::string_view identifier) {
    if (identifier == tab::kStar)
        return star;
    if (identifier == tab::kCrossStar)
        return crossStar;
    if (identifier == tab::kStellate)
        return stellate;
    return polygon;
}

// Chooses the rows by identifier alone, without looking at a graphic. Star and stellate share the
// count and inside radius actions, and all four share radius and centre.
std::vector<VLDGDetailsRow> VLDGDetailsPolygonTabs::rows(std::string_view identifier) {
    VLDStellateTabFields& t = fields(identifier);
    // Turns a member function into a row callback. The callbacks capture this, so the rows must
    // not be used after the tab is gone.
    const auto entry = [this](void (VLDGDetailsPolygonTabs::*action)(const VLDFieldEntry&)) {
        return [this, action](const VLDFieldEntry& e) { (this->*action)(e); };
    };
    const auto count = [this](void (VLDGDetailsPolygonTabs::*action)(std::int64_t)) {
        return [this, action](std::int64_t n) { (this->*action)(n); };
    };
    std::vector<VLDGDetailsRow> rows;
    if (identifier == tab::kEqPly || identifier == tab::kStellate)
        rows.push_back(titleRow(*t.title));
    if (identifier == tab::kEqPly)
        rows.push_back(countRow("Sides", *t.count, t.stepper, count(&VLDGDetailsPolygonTabs::epNSidesTextFieldAction),
                                count(&VLDGDetailsPolygonTabs::epNSidesStepperAction)));
    else if (identifier == tab::kCrossStar)
        rows.push_back(countRow("Points", *t.count, t.stepper,
                                count(&VLDGDetailsPolygonTabs::crossStarNPointsTextFieldAction),
                                count(&VLDGDetailsPolygonTabs::crossStarNPointsStepperAction)));
    else
        rows.push_back(countRow("Points", *t.count, t.stepper, count(&VLDGDetailsPolygonTabs::starNPointsTextFieldAction),
                                count(&VLDGDetailsPolygonTabs::starNPointsStepperAction)));
    rows.push_back(fieldRow("Radius", *t.radius, entry(&VLDGDetailsPolygonTabs::epRadiusTextFieldAction)));
    if (identifier == tab::kEqPly)
        rows.push_back(fieldRow("Side", *t.side, entry(&VLDGDetailsPolygonTabs::epSideTextFieldAction)));
    if (identifier == tab::kStar || identifier == tab::kStellate)
        rows.push_back(fieldRow("Inside Radius", *t.insideRadius,
                                entry(&VLDGDetailsPolygonTabs::starInsideRadiusTextFieldAction)));
    rows.push_back(fieldRow("X", *t.x, entry(&VLDGDetailsPolygonTabs::epXCenterTextFieldAction)));
    rows.push_back(fieldRow("Y", *t.y, entry(&VLDGDetailsPolygonTabs::epYCenterTextFieldAction)));
    if (identifier != tab::kStellate)
        rows.push_back(fieldRow("Start Angle", *t.startAngle, entry(&VLDGDetailsPolygonTabs::epStartAngleTextFieldAction)));
    if (identifier == tab::kCrossStar || identifier == tab::kStellate) {
        VLDGDetailsRow popup;
        popup.kind = VLDGDetailsRow::Kind::popup;
        popup.label = identifier == tab::kCrossStar ? "Method" : "Parameter";
        popup.popup = t.popup.get();
        // Passed by address, so that a later load which finds no usable parameter can disable the
        // popup of a row that already exists.
        popup.popupEnabled = &t.popupEnabled;
        if (identifier == tab::kCrossStar)
            popup.action = [this](const std::string& title) { setCrossStarMethodFromString(title); };
        else
            popup.action = [this](const std::string& title) { stellateParameterPopupAction(title); };
        rows.push_back(popup);
    }
    if (identifier == tab::kStellate)
        rows.push_back(fieldRow("Value", *t.parameterValue, entry(&VLDGDetailsPolygonTabs::stellateParameterTextAction)));
    return rows;
}

// Fills the whole field set, including fields the tab has no row for, such as the side length on a
// star. Returns false, with nothing changed, for a foreign identifier, a graphic that is no
// VLDStellate or a drawer without display details.
bool VLDGDetailsPolygonTabs::loadTab(std::string_view identifier, VLDGraphic& graphic,
                                     const platform::Ref<const platform::Color>& lockColor) {
    VLDDisplayDetails* details = drawer.displayDetails();
    auto* shape = dynamic_cast<VLDStellate*>(&graphic);
    const bool ours = identifier == tab::kEqPly || identifier == tab::kStar || identifier == tab::kCrossStar ||
                      identifier == tab::kStellate;
    if (!ours || !shape || !details)
        return false;
    VLDStellateTabFields& t = fields(identifier);
    const GraphicLayer* layer = graphic.graphicLayer();
    // The lower bound given to the stepper matches the one its count action clamps to: 2 for the
    // equilateral polygon, 3 for the others.
    loadCount(*t.count, t.stepper, shape->sidesStellate(), identifier == tab::kEqPly ? kFewestSides : kFewestPoints);
    details->reportLength(t.radius.get(), shape->radiusStellate(), layer);
    details->reportLength(t.insideRadius.get(), shape->insideRadiusStellate(), layer);
    details->reportLength(t.side.get(), shape->sideLengthEPoly(), layer);
    details->reportAcross(t.x.get(), shape->centerStellate().x, layer);
    details->reportDown(t.y.get(), shape->centerStellate().y, layer);
    details->reportAngle(t.startAngle.get(), shape->startAngleStellate(), layer);
    VLDDisplayDetails::setStringShrinkingToFit(*t.title, graphic.graphicTypeNameForMenu());
    colour(lockColor, {t.count.get(), t.radius.get(), t.side.get(), t.insideRadius.get(), t.x.get(), t.y.get(),
                       t.startAngle.get(), t.parameterValue.get()});
    // The method is selected by comparing titles, so the order of the popup's items does not
    // matter. A shape that is no cross star leaves the selection as it was.
    if (auto* cross = dynamic_cast<VLDCrossStar*>(shape); cross && identifier == tab::kCrossStar) {
        const std::string name = VLDCrossStar::methodCrossStarName(cross->methodCrossStar(), true).value_or("");
        for (std::size_t i = 0; i < t.popup->numberOfItems(); ++i)
            if (t.popup->itemAtIndex(i)->title() == name)
                t.popup->selectItemAtIndex(i);
    }
    if (identifier == tab::kStellate)
        loadStellateParameter(t, graphic);
    return true;
}

// Rebuilds the popup from the names the shape offers and shows the value of the selected one. The
// caller has already checked the graphic's type, which the static cast relies on.
void VLDGDetailsPolygonTabs::loadStellateParameter(VLDStellateTabFields& t, VLDGraphic& graphic) {
    auto& shape = static_cast<VLDStellate&>(graphic);
    // This start angle is what the value field shows if no parameter turns out to be usable;
    // otherwise it is overwritten below.
    drawer.displayDetails()->reportAngle(t.parameterValue.get(), shape.startAngleStellate(), graphic.graphicLayer());
    // Must be read before the items are removed, as the selection goes with them.
    const std::string remembered = t.popup->numberOfItems() ? t.popup->titleOfSelectedItem() : std::string();
    t.popupEnabled = true;
    t.popup->removeAllItems();
    const std::vector<std::string> names = shape.stellateParameterNameStrings();
    for (const std::string& name : names)
        t.popup->addItemWithTitle(name);
    // The earlier choice is kept if this shape both lists and accepts it, so moving between
    // similar shapes stays on the same parameter. Otherwise the first name is selected.
    const auto kept = std::find(names.begin(), names.end(), remembered);
    t.popup->selectItemAtIndex(kept != names.end() && shape.acceptsParameter(remembered)
                                   ? static_cast<std::size_t>(kept - names.begin())
                                   : 0);
    const std::string selected = names.empty() ? std::string() : t.popup->titleOfSelectedItem();
    if (!selected.empty() && shape.acceptsParameter(selected)) {
        // The double value keeps full precision while the text is cut to two decimals: 0.375 stays
        // 0.375 in the field's number although fewer digits are shown.
        t.parameterValue->setDoubleValue(shape.valueWithParameter(selected));
        t.parameterValue->setStringValue(
            localizeDecimalSeparator(fmt::format("{:.2f}", shape.valueWithParameter(selected))));
        return;
    }
    // Reached when the shape has no names or does not accept the selected one. It also makes the
    // value field's action do nothing, since that action tests this flag.
    t.popupEnabled = false;
}

// ---- Counts

void VLDGDetailsPolygonTabs::setCount(std::int64_t count, std::string_view undoName,
                                      const std::function<void(std::int64_t)>& replay) {
    // The shape is looked up again on each call, so a replayed undo acts on the graphic that has
    // the focus at that time. An unchanged count returns before anything is registered, which
    // avoids empty undo steps.
    auto* shape = drawer.focusGraphicWithClass<VLDStellate>();
    VLDDocument* drawing = drawer.document();
    const std::int64_t old = shape ? shape->sidesStellate() : 0;
    if (!shape || !drawing || count == old)
        return;
    // The replay is the caller's own action, so an undone count passes through the same limits as
    // a typed one and registers the opposite step in turn.
    drawing->undoManager()->registerUndo(&drawer, [replay, old] { replay(old); });
    nameUndo(undoName);
    // Invalidated while the shape still has its old outline. The outline is then rebuilt after the
    // count is stored, and the drawer is synced last so that it reads the finished shape.
    drawer.invalidateGraphic(*shape);
    shape->setSidesStellate(count);
    shape->bezCreate();
    shape->didChange();
    drawer.syncGDetailsDrawer();
}

// A request one away from the present count is treated as a step, whose result the shape decides;
// other requests are clamped and the shape is asked for a count it allows. At 5 sides, 6 asks for
// a step of 1 and 9 asks what is allowed for 9. The answer is clamped again, as the step itself
// was not bounded beforehand.
void VLDGDetailsPolygonTabs::epNSidesTextFieldAction(std::int64_t requested) {
    auto* shape = drawer.focusGraphicWithClass<VLDStellate>();
    if (!shape)
        return;
    const std::int64_t n = shape->sidesStellate();
    std::int64_t count = 0;
    if (requested == n + 1)
        count = shape->stepNSidesStellate(1);
    else if (requested == n - 1)
        count = shape->stepNSidesStellate(-1);
    else
        count = shape->allowedNSidesForRequestedNSides(countWithin(requested, kFewestSides));
    setCount(countWithin(count, kFewestSides), "Change Number of Sides",
             [this](std::int64_t old) { epNSidesTextFieldAction(old); });
}

// The stepper sends its new value, not a direction; one click differs by 1 from the present count
// and so takes the step branch.
void VLDGDetailsPolygonTabs::epNSidesStepperAction(std::int64_t value) {
    epNSidesTextFieldAction(value);
}

// Takes each count from 3 up to the storage limit as it is, without asking the shape, unlike the
// polygon and cross star actions.
void VLDGDetailsPolygonTabs::starNPointsTextFieldAction(std::int64_t requested) {
    if (!drawer.focusGraphicWithClass<VLDStellate>())
        return;
    setCount(countWithin(requested, kFewestPoints), "Change Number of Star Points",
             [this](std::int64_t old) { starNPointsTextFieldAction(old); });
}

void VLDGDetailsPolygonTabs::starNPointsStepperAction(std::int64_t value) {
    starNPointsTextFieldAction(value);
}

// Clamps first and then lets the cross star choose, since the counts it allows can be narrower
// than the range.
void VLDGDetailsPolygonTabs::crossStarNPointsTextFieldAction(std::int64_t requested) {
    auto* cross = drawer.focusGraphicWithClass<VLDCrossStar>();
    if (!cross)
        return;
    setCount(cross->allowedNSidesForRequestedNSides(countWithin(requested, kFewestPoints)),
             "Change Number of Star Points", [this](std::int64_t old) { crossStarNPointsTextFieldAction(old); });
}

// Converts the stepper's value to a difference: at 8 points, a value of 9 asks for a step of 1.
// The early return keeps a step of zero from being sent.
void VLDGDetailsPolygonTabs::crossStarNPointsStepperAction(std::int64_t value) {
    auto* cross = drawer.focusGraphicWithClass<VLDCrossStar>();
    if (!cross || value == cross->sidesStellate())
        return;
    crossStarNPointsTextFieldAction(cross->stepNSidesStellate(value - cross->sidesStellate()));
}

// Takes the popup's title, and undo replays it with the old method's title, so names must convert
// to codes and back without loss. Choosing the present method registers nothing.
void VLDGDetailsPolygonTabs::setCrossStarMethodFromString(const std::string& name) {
    auto* cross = drawer.focusGraphicWithClass<VLDCrossStar>();
    VLDDocument* drawing = drawer.document();
    if (!cross || !drawing)
        return;
    const std::int32_t method = VLDCrossStar::methodCrossStarFromString(name, true);
    const std::int32_t old = cross->methodCrossStar();
    if (method == old)
        return;
    const std::string oldName = VLDCrossStar::methodCrossStarName(old, true).value_or("");
    drawing->undoManager()->registerUndo(&drawer, [this, oldName] { setCrossStarMethodFromString(oldName); });
    nameUndo("Change Cross Star Method");
    drawer.invalidateGraphic(*cross);
    cross->setMethodCrossStar(method);
    // Asked only after the new method is set, so that the allowed count is the one for that
    // method. The outline is built after both, never from a new method with a count it may not
    // allow.
    cross->setSidesStellate(cross->allowedNSidesForRequestedNSides(cross->sidesStellate()));
    cross->bezCreate();
    cross->didChange();
    drawer.syncGDetailsDrawer();
}

// ---- Lengths, centre and angle

void VLDGDetailsPolygonTabs::epRadiusTextFieldAction(const VLDFieldEntry& entry) {
    VLDFieldEditStep::Field field;
    field.isSize = true;
    field.undoName = "Change Radial Size";
    field.current = [](const VLDGraphic& g) { return static_cast<const VLDStellate&>(g).radiusStellate(); };
    field.apply = [](VLDGraphic& g, double radius) {
        auto& shape = static_cast<VLDStellate&>(g);
        shape.setRadiusStellate(radius);
        shape.bezCreate();
    };
    VLDFieldEditStep::run(drawer.fieldContext(drawer.focusGraphicWithClass<VLDStellate>()), field, entry,
                          [this](const VLDFieldEntry& again) { epRadiusTextFieldAction(again); });
}

// The side is edited through the radius: the writer has the shape derive its radius from the side
// length, so the Radius field changes along with this one.
void VLDGDetailsPolygonTabs::epSideTextFieldAction(const VLDFieldEntry& entry) {
    VLDFieldEditStep::Field field;
    field.isSize = true;
    field.undoName = "Change Side Length";
    field.current = [](const VLDGraphic& g) { return static_cast<const VLDStellate&>(g).sideLengthEPoly(); };
    field.apply = [](VLDGraphic& g, double side) { static_cast<VLDStellate&>(g).setRadiusFromSideLength(side); };
    VLDFieldEditStep::run(drawer.fieldContext(drawer.focusGraphicWithClass<VLDStellate>()), field, entry,
                          [this](const VLDFieldEntry& again) { epSideTextFieldAction(again); });
}

void VLDGDetailsPolygonTabs::starInsideRadiusTextFieldAction(const VLDFieldEntry& entry) {
    auto* shape = drawer.focusGraphicWithClass<VLDStellate>();
    // Only the shapes whose outline has inner apexes take an inside radius.
    if (!shape || !shape->acceptsInsideRadius())
        return;
    VLDFieldEditStep::Field field;
    field.isSize = true;
    field.undoName = "Change Star Inner Radius";
    field.current = [](const VLDGraphic& g) { return static_cast<const VLDStellate&>(g).insideRadiusStellate(); };
    field.apply = [](VLDGraphic& g, double radius) {
        auto& star = static_cast<VLDStellate&>(g);
        star.setInsideRadiusStellate(radius);
        star.bezCreate();
    };
    VLDFieldEditStep::run(drawer.fieldContext(shape), field, entry,
                          [this](const VLDFieldEntry& again) { starInsideRadiusTextFieldAction(again); });
}

// Serves both axes, with the flag captured by the reader, the writer and the replay, so an undo
// returns to the axis it came from.
void VLDGDetailsPolygonTabs::centreAction(const VLDFieldEntry& entry, bool across) {
    VLDFieldEditStep::Field field;
    field.kind = across ? VLDFieldEditStep::Kind::xPosition : VLDFieldEditStep::Kind::yPosition;
    field.undoName = across ? "Change X Center Equilateral Polygon" : "Change Y Center Equilateral Polygon";
    field.current = [across](const VLDGraphic& g) {
        const platform::Point c = static_cast<const VLDStellate&>(g).centerStellate();
        return across ? c.x : c.y;
    };
    field.apply = [across](VLDGraphic& g, double value) {
        auto& shape = static_cast<VLDStellate&>(g);
        // The centre is read afresh when the value is applied, so that the other coordinate keeps
        // its present value.
        platform::Point c = shape.centerStellate();
        (across ? c.x : c.y) = value;
        shape.setCenterStellate(c);
        shape.bezCreate();
    };
    VLDFieldEditStep::run(drawer.fieldContext(drawer.focusGraphicWithClass<VLDStellate>()), field, entry,
                          [this, across](const VLDFieldEntry& again) { centreAction(again, across); });
}

void VLDGDetailsPolygonTabs::epXCenterTextFieldAction(const VLDFieldEntry& entry) {
    centreAction(entry, true);
}

void VLDGDetailsPolygonTabs::epYCenterTextFieldAction(const VLDFieldEntry& entry) {
    centreAction(entry, false);
}

// Goes through the shared angle step rather than the field edit step, with the same pairing of a
// reader and a writer that rebuilds the outline.
void VLDGDetailsPolygonTabs::epStartAngleTextFieldAction(const VLDFieldEntry& entry) {
    angleStep(
        drawer.focusGraphicWithClass<VLDStellate>(), entry,
        [](const VLDGraphic& g) { return static_cast<const VLDStellate&>(g).startAngleStellate(); },
        [](VLDGraphic& g, double angle) {
            auto& shape = static_cast<VLDStellate&>(g);
            shape.setStartAngleStellate(angle);
            shape.bezCreate();
        },
        "Change Reference Angle", [this](const VLDFieldEntry& again) { epStartAngleTextFieldAction(again); });
}

// ---- Named parameters

void VLDGDetailsPolygonTabs::stellateParameterPopupAction(const std::string& title) {
    for (std::size_t i = 0; i < stellate.popup->numberOfItems(); ++i)
        if (stellate.popup->itemAtIndex(i)->title() == title)
            stellate.popup->selectItemAtIndex(i);
    drawer.syncGDetailsDrawer();
}

void VLDGDetailsPolygonTabs::stellateParameterTextAction(const VLDFieldEntry& entry) {
    if (stellate.popup->numberOfItems() && stellate.popupEnabled)
        changeStellateParameter(stellate.popup->titleOfSelectedItem(), entry);
}

// Takes the parameter by name instead of reading the popup, so that undo reaches the right one
// even if another has been selected since. A name the focused shape does not accept is ignored.
void VLDGDetailsPolygonTabs::changeStellateParameter(const std::string& name, const VLDFieldEntry& entry) {
    auto* shape = drawer.focusGraphicWithClass<VLDStellate>();
    VLDDocument* drawing = drawer.document();
    if (!shape || !drawing || !shape->acceptsParameter(name))
        return;
    const double old = shape->valueWithParameter(name);
    const VLDLayer* active = drawing->activeLayer();
    // The value is taken in the active layer's units as typed, not converted to native units.
    const std::optional<double> typed = VLDFieldEditStep::readLength(entry, active ? active->layerUnits() : nullptr);
    // The shape may adjust the typed value, and the adjusted one is compared and stored. An
    // unreadable entry becomes NaN, which the finite test below catches.
    const double value = typed ? shape->verifyValueForParameter(*typed, name) : NAN;
    // With an old value of 0.5, typing 0.5004 is a change of 0.0004 and is dropped, while 0.51
    // goes through. The sync puts the old value back in the field.
    if (!std::isfinite(value) || !(std::fabs(value - old) > kParameterChangeLimit)) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // The old value is recorded unrounded, not as the two decimals shown, so undo does not lose
    // precision to the display.
    drawing->undoManager()->registerUndo(
        &drawer, [this, name, old] { changeStellateParameter(name, VLDFieldEntry::recorded(old)); });
    nameUndo("Change Star Parameter");
    drawer.invalidateGraphic(*shape);
    shape->setValueForParameter(value, name);
    shape->bezCreate();
    shape->didChange();
    drawer.syncGDetailsDrawer();
}
