/*
 * Fills the details drawer's tabs for the rectangle family from a graphic, and turns edits of the
 * tabs' own fields into changes of the focused shape. Loading picks one set of fields by
 * identifier and writes the shape's values into it; the actions fetch the shape afresh from the
 * drawer, so no graphic is kept between calls. Radius edits hand read and write functions to
 * VLDFieldEditStep::run, while corner, brace and bounded shape edits compare, register the undo,
 * invalidate, change, announce and reload themselves. Corners count from 1 on screen and from 0 in
 * the shape, and ratios pass through the percent format, so undo steps are recorded in the shown
 * form.
 */
#include "window/VLDGDetailsRectTabs.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDLock.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDDiamond.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDRadiusRectangle.h"
#include "shapes/VLDRoundedRectangle.h"
#include "shapes/VLDSquare.h"
#include "shapes/chart/VLDBrace.h"
#include "shapes/chart/VLDRectGraphic.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::Ref;
using platform::TextField;

namespace {

namespace tab = gdetails_tab;

// A radius rectangle has four corners, a brace three indexed parameters.
constexpr std::int64_t kCornerCount = 4;
// Also the wrap point of the stepper in braceParameterOfValue, whose results run from 0 to 2.
constexpr std::int32_t kBraceParameterCount = 3;

// Corner numbers wrap: one below the first picks the last, one past the last the first.
std::int64_t cornerOfNumber(std::int64_t number) {
    // Takes the shown number and returns the shape's index: 1 to 4 give 0 to 3, 0 gives 3 and 5
    // gives 0. This is no modulo: any number below 1 lands on the last corner and any above 4 on
    // the first, so 12 also gives 0.
    if (number < 1)
        return kCornerCount - 1;
    return number > kCornerCount ? 0 : number - 1;
}

// Unlike corners, brace parameters count from 0 in the stepper as well as in the shape, so 0 to 2
// pass unchanged, -1 gives 2 and 3 gives 0. The range test comes before the narrowing cast, which
// therefore cannot lose digits.
std::int32_t braceParameterOfValue(std::int64_t value) {
    if (value < 0)
        return kBraceParameterCount - 1;
    return value >= kBraceParameterCount ? 0 : static_cast<std::int32_t>(value);
}

} // namespace

VLDGDetailsRectTabs::VLDGDetailsRectTabs(VLDGDetailsDrawer& owner) : drawer(owner) {
    // The popups need their items before the first load, since loadPin selects by index and adds
    // nothing itself.
    buildPinPopups();
}

VLDRectTabFields& VLDGDetailsRectTabs::fields(std::string_view identifier) {
    // The choice by identifier is written once, in the const overload. Casting the const away
    // gives back only the write access this non-const call already had.
    return const_cast<VLDRectTabFields&>(std::as_const(*this).fields(identifier));
}

const VLDRectTabFields& VLDGDetailsRectTabs::fields(std::string_view identifier) const {
    if (identifier == tab::kDiamond)
        return diamond;
    if (identifier == tab::kSquare)
        return square;
    if (identifier == tab::kRoundRect)
        return rndRect;
    if (identifier == tab::kRadiusRectangle)
        return radiusRect;
    if (identifier == tab::kBoundedShape)
        return boundedShape;
    if (identifier == tab::kBrace)
        return brace;
    // The oval doubles as the fallback, so an unknown identifier still yields valid fields.
    // loadTab therefore tests the identifier again before it fills anything.
    return oval;
}

void VLDGDetailsRectTabs::buildPinPopups() {
    // The diamond is left out because its tab shows the centre and has no pin.
    for (VLDRectTabFields* tab : {&oval, &square, &rndRect, &radiusRect, &boundedShape, &brace}) {
        // Emptying first keeps a second call from doubling the names, which would break the match
        // between item index and pin.
        tab->pin->removeAllItems();
        for (const std::string& name : VLDGridRef::gridRefPositionsGeometric())
            tab->pin->addItemWithTitle(name);
    }
}

void VLDGDetailsRectTabs::colour(const Ref<const platform::Color>& color,
                                 std::initializer_list<TextField*> fields) {
    for (TextField* field : fields)
        field->setTextColor(color);
}

// Writes the pin, position and size fields that all tabs but the diamond's share. It uses the
// display details without a test, so the caller must have checked them, as loadTab does.
void VLDGDetailsRectTabs::loadPin(VLDRectTabFields& tab, VLDGraphic& graphic, bool opposite) {
    VLDDisplayDetails* details = drawer.displayDetails();
    const GraphicLayer* layer = graphic.graphicLayer();
    const platform::Rect bounds = graphic.hiddenBounds();
    const NumericPinDisplay shown = loadNumericPinControls(VLDFieldEditStep::graphicPin(graphic), bounds);
    // Popup items start at 0 with the top left point, so the pin is shifted by the value of
    // kGridRefTopLeft. The names must stay in the order of the pin values for this to select the
    // right one.
    tab.pin->selectItemAtIndex(static_cast<std::size_t>(shown.pin - kGridRefTopLeft));
    // Cleared rather than left alone when the tab shows no opposite point, so that no earlier
    // label stays behind.
    tab.oppositeLabel = opposite ? shown.oppositeName : std::string();
    details->reportAcross(tab.x.get(), shown.pinPoint.x, layer);
    details->reportDown(tab.y.get(), shown.pinPoint.y, layer);
    if (opposite) {
        details->reportAcross(tab.xOpposite.get(), shown.oppositePoint.x, layer);
        details->reportDown(tab.yOpposite.get(), shown.oppositePoint.y, layer);
    }
    details->reportLength(tab.width.get(), bounds.size.width, layer);
    details->reportLength(tab.height.get(), bounds.size.height, layer);
}

bool VLDGDetailsRectTabs::loadTab(std::string_view identifier, VLDGraphic& graphic,
                                  const Ref<const platform::Color>& lockColor) {
    // Without display details no value can be formatted, so the load is refused before any field
    // is touched; loadPin counts on this test.
    VLDDisplayDetails* details = drawer.displayDetails();
    if (!details)
        return false;
    const GraphicLayer* layer = graphic.graphicLayer();
    const platform::Rect bounds = graphic.hiddenBounds();
    // This local hides the namespace alias of the same name, yet tab::kOval below still works: a
    // name before :: is looked up among namespaces and types only, never variables.
    VLDRectTabFields& tab = fields(identifier);
    if (identifier == tab::kOval || identifier == tab::kSquare) {
        loadPin(tab, graphic, true);
        if (identifier == tab::kSquare) {
            // A square has one side; its opposite point keeps its colour.
            details->reportLength(tab.width.get(), bounds.size.width, layer);
            colour(lockColor, {tab.width.get(), tab.x.get(), tab.y.get()});
        } else {
            colour(lockColor, {tab.x.get(), tab.y.get(), tab.xOpposite.get(), tab.yOpposite.get(),
                               tab.width.get(), tab.height.get()});
        }
        return true;
    }
    if (identifier == tab::kDiamond) {
        details->reportLength(tab.width.get(), bounds.size.width, layer);
        details->reportLength(tab.height.get(), bounds.size.height, layer);
        // The diamond's position is the middle of its bounds, not a pin point: an origin at 10
        // with a width of 40 shows 30.
        details->reportAcross(tab.x.get(), bounds.origin.x + 0.5 * bounds.size.width, layer);
        details->reportDown(tab.y.get(), bounds.origin.y + 0.5 * bounds.size.height, layer);
        colour(lockColor, {tab.x.get(), tab.y.get(), tab.width.get(), tab.height.get()});
        return true;
    }
    if (identifier == tab::kRoundRect) {
        // The identifier alone does not prove the class, so the cast is tested before any field of
        // the tab is written. The radius, brace and bounded shape branches do the same.
        auto* rounded = dynamic_cast<VLDRoundedRectangle*>(&graphic);
        if (!rounded)
            return false;
        loadPin(tab, graphic, false);
        details->reportLength(tab.radius.get(), rounded->cornerRadius(), layer);
        colour(lockColor, {tab.x.get(), tab.y.get(), tab.width.get(), tab.height.get(), tab.radius.get()});
        return true;
    }
    if (identifier == tab::kRadiusRectangle) {
        auto* radii = dynamic_cast<VLDRadiusRectangle*>(&graphic);
        if (!radii)
            return false;
        // A corner past the four falls back to the first; a negative one is left as it is.
        if (radii->lastTickledVertex() >= kCornerCount)
            radii->setLastTickledVertex(0);
        // From here on the picked corner is read back from the shape, so the radius and the corner
        // number shown belong together.
        loadPin(tab, graphic, false);
        const std::int64_t corner = radii->lastTickledVertex();
        details->reportLength(tab.radius.get(), radii->radiusForCorner(corner), layer);
        tab.number->setStringValue(std::to_string(corner + 1));
        // The number is stored as text and as a double, because radiusRectRadiusTextFieldAction
        // later reads the double to learn which corner a typed radius is for.
        tab.number->setDoubleValue(static_cast<double>(corner + 1));
        tab.stepper = corner + 1;
        colour(lockColor, {tab.x.get(), tab.y.get(), tab.width.get(), tab.height.get(), tab.radius.get()});
        drawer.invalidateGraphic(graphic);
        return true;
    }
    if (identifier == tab::kBrace) {
        auto* shape = dynamic_cast<VLDBrace*>(&graphic);
        if (!shape)
            return false;
        VLDDisplayDetails::setStringShrinkingToFit(*tab.title, graphic.graphicTypeNameForMenu());
        loadPin(tab, graphic, false);
        // One index serves the stepper, the value and the name, so the three describe the same
        // parameter.
        const std::int32_t index = shape->currentBraceParameter();
        tab.stepper = index;
        details->reportRatio(tab.aValue.get(), shape->parameterValueWithIndex(index), layer);
        // A parameter without a name gets an empty label, which also replaces the name left by the
        // parameter shown before.
        tab.aName->setStringValue(shape->parameterNameWithIndex(index).value_or(""));
        colour(lockColor, {tab.x.get(), tab.y.get(), tab.width.get(), tab.height.get(), tab.aValue.get()});
        return true;
    }
    if (identifier == tab::kBoundedShape) {
        auto* shape = dynamic_cast<VLDRectGraphic*>(&graphic);
        if (!shape)
            return false;
        loadPin(tab, graphic, false);
        // A and B are handled alike: the optional name decides whether the shape has the
        // parameter. It sets both the enabled state and what is shown, and parameterAction uses
        // the same test before it accepts an edit.
        const auto parameter = [&](const std::optional<std::string>& name, double value, TextField& nameField,
                                   TextField& valueField) {
            valueField.setEnabled(name.has_value());
            if (name) {
                nameField.setStringValue(*name);
                details->reportRatio(&valueField, value, layer);
                return;
            }
            // A shape without the parameter shows a plain 0.
            valueField.setStringValue("0");
            // The field is reused from shape to shape, so a tooltip set for an earlier value has
            // to be removed along with that value.
            valueField.setToolTip({});
            nameField.setStringValue(localizedAppString("NA"));
        };
        parameter(shape->aParameterName(), shape->aParameterValue(), *tab.aName, *tab.aValue);
        parameter(shape->bParameterName(), shape->bParameterValue(), *tab.bName, *tab.bValue);
        VLDDisplayDetails::setStringShrinkingToFit(*tab.title, graphic.graphicTypeNameForMenu());
        return true;
    }
    return false;
}

// ---- Actions

void VLDGDetailsRectTabs::nameUndo(std::string_view name) const {
    // Does nothing without a document or undo manager. The actions call it straight after
    // registering their step, with the untranslated name as the key to localise.
    VLDDocument* drawing = drawer.document();
    if (drawing && drawing->undoManager())
        drawing->undoManager()->setActionName(localizedAppString(name));
}

void VLDGDetailsRectTabs::radiusRectRadiusTextFieldAction(const VLDFieldEntry& entry) {
    auto* graphic = drawer.focusGraphicWithClass<VLDRadiusRectangle>();
    // The corner the field names: the picked one as the tab shows it.
    const std::int64_t corner = cornerOfNumber(static_cast<std::int64_t>(radiusRect.number->doubleValue()));
    VLDFieldEditStep::Field field;
    field.undoName = "Change Corner Radius";
    field.current = [corner](const VLDGraphic& g) {
        return static_cast<const VLDRadiusRectangle&>(g).radiusForCorner(corner);
    };
    // The bounds are taken before anything changes and used for all three steps. A negative radius
    // becomes 0, the result passes the check against the bounds, and only after the radii are
    // adjusted for the rectangle is the outline built from them.
    field.apply = [corner](VLDGraphic& g, double radius) {
        auto& shape = static_cast<VLDRadiusRectangle&>(g);
        const platform::Rect bounds = shape.hiddenBounds();
        shape.setRadius(VLDRadiusRectangle::checkForMaxCornerRadius(std::max(radius, 0.0), bounds), corner);
        shape.adjustRadiForRectangle(bounds);
        shape.bezCreateWithRect(bounds);
    };
    VLDFieldEditStep::run(drawer.fieldContext(graphic), field, entry,
                          [this](const VLDFieldEntry& again) { radiusRectRadiusTextFieldAction(again); });
}

void VLDGDetailsRectTabs::rndRectRadiusTextFieldAction(const VLDFieldEntry& entry) {
    // Fetching by class is what allows the static casts in the two functions below; they make no
    // test of their own.
    auto* graphic = drawer.focusGraphicWithClass<VLDRoundedRectangle>();
    VLDFieldEditStep::Field field;
    field.undoName = "Change Corner Radius";
    field.current = [](const VLDGraphic& g) {
        return static_cast<const VLDRoundedRectangle&>(g).cornerRadius();
    };
    field.apply = [](VLDGraphic& g, double radius) {
        auto& shape = static_cast<VLDRoundedRectangle&>(g);
        const platform::Rect bounds = shape.hiddenBounds();
        // Shares the corner check of the radius rectangle, with one radius for the whole shape, so
        // no corner index and no adjustment of the other radii is needed.
        shape.setCornerRadius(VLDRadiusRectangle::checkForMaxCornerRadius(std::max(radius, 0.0), bounds));
        shape.bezCreateWithRect(bounds);
    };
    VLDFieldEditStep::run(drawer.fieldContext(graphic), field, entry,
                          [this](const VLDFieldEntry& again) { rndRectRadiusTextFieldAction(again); });
}

void VLDGDetailsRectTabs::radiusRectCornerTextFieldAction(std::int64_t number) {
    auto* graphic = drawer.focusGraphicWithClass<VLDRadiusRectangle>();
    VLDDocument* drawing = drawer.document();
    if (!graphic || !drawing)
        return;
    // The number may come from typing, from the stepper or from an undo, so wrapping is done here,
    // the one place all three pass through.
    const std::int64_t corner = cornerOfNumber(number);
    const std::int64_t old = graphic->lastTickledVertex();
    // Nothing to undo, but the typed text may still differ from the picked corner: typing 5 while
    // the first is picked gives index 0 again, and the reload restores the 1.
    if (corner == old) {
        drawer.reloadTab();
        return;
    }
    // This action takes shown numbers, so the old index is raised by one: index 2 is replayed as
    // 3, which maps back to 2. The replay runs the whole action and so registers the opposite
    // change in turn.
    drawing->undoManager()->registerUndo(&drawer, [this, old] { radiusRectCornerTextFieldAction(old + 1); });
    nameUndo("Change Selected Corner");
    // Invalidated before the change and announced after it; the tab is reloaded last so that it
    // shows the new corner and its radius.
    drawer.invalidateGraphic(*graphic);
    graphic->setLastTickledVertex(corner);
    graphic->didChange();
    drawer.reloadTab();
}

void VLDGDetailsRectTabs::radiusRectCornerStepperAction(std::int64_t value) {
    // The raw stepper value goes into the field first, in both forms, as loading does. A value
    // such as 0 or 5 is wrapped by the action that follows.
    radiusRect.number->setDoubleValue(static_cast<double>(value));
    radiusRect.number->setStringValue(std::to_string(value));
    radiusRectCornerTextFieldAction(value);
}

std::optional<double> VLDGDetailsRectTabs::ratioOfEntry(const VLDFieldEntry& entry) const {
    return VLDFieldEditStep::readRatio(entry, drawer.displayDetails());
}

// The inverse of reading an entry: a replayed value goes through ratioOfEntry again, so it must be
// recorded as the field would show it. Without display details the ratio is passed on unchanged.
double VLDGDetailsRectTabs::shownRatio(double ratio) const {
    const VLDDisplayDetails* details = drawer.displayDetails();
    return details ? details->percentFormat().valueWithRatio(ratio) : ratio;
}

// The change limit of a ratio: that of the graphic's layer's scale.
namespace {
double ratioChangeLimit(const VLDGraphic& graphic) {
    const GraphicLayer* layer = graphic.graphicLayer();
    const VLDScale* scale = layer ? layer->layerScale() : nullptr;
    // With no layer or scale the limit is 0, so any real difference counts as a change while an
    // equal value still does not.
    return scale ? scale->inputChangeLimit() : 0;
}
} // namespace

void VLDGDetailsRectTabs::braceParameterTextFieldAction(const VLDFieldEntry& entry) {
    auto* shape = drawer.focusGraphicWithClass<VLDBrace>();
    VLDDocument* drawing = drawer.document();
    if (!shape || !drawing)
        return;
    const std::optional<double> ratio = ratioOfEntry(entry);
    const std::int32_t index = shape->currentBraceParameter();
    const double old = shape->parameterValueWithIndex(index);
    // Written as a negated "greater than" so that a comparison with NaN also counts as no change.
    // Unreadable text and changes within the limit both end in a reload, which replaces the typed
    // text.
    if (!ratio || !(std::fabs(*ratio - old) > ratioChangeLimit(*shape))) {
        drawer.reloadTab();
        return;
    }
    // Converted now, while the old value is at hand, and captured by value; the shape itself is
    // not captured, since the replay looks it up again.
    const double shownOld = shownRatio(old);
    drawing->undoManager()->registerUndo(
        &drawer, [this, shownOld] { braceParameterTextFieldAction(VLDFieldEntry::recorded(shownOld)); });
    nameUndo("Change Brace Parameter");
    drawer.invalidateGraphic(*shape);
    shape->setParameterValue(*ratio, index);
    // The bounds stay as they are; the outline is rebuilt inside them because the parameter alters
    // its form.
    shape->bezCreateWithRect(shape->hiddenBounds());
    shape->didChange();
    drawer.reloadTab();
}

void VLDGDetailsRectTabs::braceParameterStepperAction(std::int64_t value) {
    auto* shape = drawer.focusGraphicWithClass<VLDBrace>();
    VLDDocument* drawing = drawer.document();
    if (!shape || !drawing)
        return;
    const std::int32_t index = braceParameterOfValue(value);
    const std::int32_t old = shape->currentBraceParameter();
    if (index == old) {
        drawer.reloadTab();
        return;
    }
    // No shift by one here, unlike the corner action, since the stepper value and the stored index
    // are the same number.
    drawing->undoManager()->registerUndo(&drawer, [this, old] { braceParameterStepperAction(old); });
    nameUndo("Change Brace Parameter");
    drawer.invalidateGraphic(*shape);
    // Only the choice of the shown parameter changes, so the outline is not rebuilt.
    shape->setCurrentBraceParameter(index);
    shape->didChange();
    drawer.reloadTab();
}

void VLDGDetailsRectTabs::parameterAction(const VLDFieldEntry& entry, bool a) {
    auto* shape = drawer.focusGraphicWithClass<VLDRectGraphic>();
    VLDDocument* drawing = drawer.document();
    // A shape without the named parameter is left alone; its field is disabled by loadTab as well.
    if (!shape || !drawing || !(a ? shape->aParameterName() : shape->bParameterName()))
        return;
    const std::optional<double> ratio = ratioOfEntry(entry);
    const double old = a ? shape->aParameterValue() : shape->bParameterValue();
    if (!ratio || !(std::fabs(*ratio - old) > ratioChangeLimit(*shape))) {
        drawer.reloadTab();
        return;
    }
    const double shownOld = shownRatio(old);
    // The flag is captured with the value, so the undo goes to the same one of the two parameters.
    drawing->undoManager()->registerUndo(
        &drawer, [this, shownOld, a] { parameterAction(VLDFieldEntry::recorded(shownOld), a); });
    nameUndo("Change Shape");
    drawer.invalidateGraphic(*shape);
    if (a)
        shape->setAParameterValue(*ratio);
    else
        shape->setBParameterValue(*ratio);
    // Rebuilt after the new value is stored and before the change is announced, so that whatever
    // reacts to the announcement finds the new outline.
    shape->bezCreateWithRect(shape->hiddenBounds());
    shape->didChange();
    drawer.reloadTab();
}

void VLDGDetailsRectTabs::boundedShapeATextFieldAction(const VLDFieldEntry& entry) {
    parameterAction(entry, true);
}

void VLDGDetailsRectTabs::boundedShapeBTextFieldAction(const VLDFieldEntry& entry) {
    parameterAction(entry, false);
}
