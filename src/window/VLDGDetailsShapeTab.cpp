/*
 * Builds the rows a tab lays out and carries out the load and edit steps that the tabs share. A
 * row pairs a control with an action: text typed in a field row becomes a VLDFieldEntry, while an
 * undo hands the tab's action a recorded number instead. Angle edits run through angleStep, which
 * reads the entry, drops changes too small to count, registers the undo, applies the change and
 * syncs the drawer. Document, formats and display details are fetched from the drawer at each
 * call, so nothing here caches them.
 */
#include "window/VLDGDetailsShapeTab.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDLock.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"
#include "window/VLDGDetailsDrawer.h"

#include "platform/UndoManager.h"

#include <cmath>

namespace {

// The fallback is static, so the returned reference stays valid after the call; it serves a
// graphic without a layer as well as a layer without a scale.
const VLDScale& shapeTabScaleOf(const VLDGraphic& graphic) {
    static const platform::Ref<VLDScale> fallback = platform::make<VLDScale>();
    const GraphicLayer* layer = graphic.graphicLayer();
    const VLDScale* scale = layer ? layer->layerScale() : nullptr;
    return scale ? *scale : *fallback;
}

} // namespace

VLDGDetailsRow VLDGDetailsShapeTab::fieldRow(std::string label, platform::TextField& field,
                                             std::function<void(const VLDFieldEntry&)> action) {
    VLDGDetailsRow row;
    row.label = std::move(label);
    row.field = &field;
    // The row keeps a bare pointer to the field, so the tab that owns the field must outlive the
    // row.
    row.action = [action = std::move(action)](const std::string& text) { action(VLDFieldEntry::typed(text)); };
    return row;
}

VLDGDetailsRow VLDGDetailsShapeTab::titleRow(platform::TextField& field) {
    VLDGDetailsRow row;
    row.kind = VLDGDetailsRow::Kind::title;
    row.field = &field;
    return row;
}

VLDGDetailsRow VLDGDetailsShapeTab::buttonRow(std::string label, VLDDrawerControl& state,
                                              std::function<void()> action) {
    VLDGDetailsRow row;
    row.kind = VLDGDetailsRow::Kind::button;
    row.label = std::move(label);
    row.check = &state;
    // The action's text argument is dropped, because a click carries no value.
    row.action = [action = std::move(action)](const std::string&) { action(); };
    return row;
}

void VLDGDetailsShapeTab::fillPinPopup(platform::PopUpButton& popup) {
    // The order of these names matters: showPin selects an item by its position, not by its title.
    for (const std::string& name : VLDGridRef::gridRefPositionsGeometric())
        popup.addItemWithTitle(name);
}

VLDGDetailsRow VLDGDetailsShapeTab::pinRow(platform::PopUpButton& popup) const {
    // Capturing this local reference binds the action to the drawer itself rather than to this tab
    // through its member.
    VLDGDetailsDrawer& d = drawer;
    VLDGDetailsRow row;
    row.kind = VLDGDetailsRow::Kind::popup;
    row.label = "Pin";
    row.popup = &popup;
    row.action = [&d](const std::string& title) { d.rectPinPopupAction(title); };
    return row;
}

NumericPinDisplay VLDGDetailsShapeTab::showPin(const VLDGraphic& graphic, const platform::Rect& bounds,
                                               platform::PopUpButton& popup, platform::TextField& x,
                                               platform::TextField& y) const {
    const NumericPinDisplay shown = loadNumericPinControls(VLDFieldEditStep::graphicPin(graphic), bounds);
    // Turns a pin into a popup index: kGridRefTopLeft gives 0 and the pin numbered one higher
    // gives 1. A pin below kGridRefTopLeft would wrap to a huge index in the unsigned cast.
    popup.selectItemAtIndex(static_cast<std::size_t>(shown.pin - kGridRefTopLeft));
    // Without display details x and y keep their earlier text, yet the popup is set and the pin is
    // still returned.
    if (VLDDisplayDetails* details = drawer.displayDetails()) {
        details->reportAcross(&x, shown.pinPoint.x, graphic.graphicLayer());
        details->reportDown(&y, shown.pinPoint.y, graphic.graphicLayer());
    }
    return shown;
}

std::optional<double> VLDGDetailsShapeTab::ratioOfEntry(const VLDFieldEntry& entry) const {
    return VLDFieldEditStep::readRatio(entry, drawer.displayDetails());
}

double VLDGDetailsShapeTab::shownAngle(double radians, const VLDGraphic& graphic) const {
    return drawer.angleFormat().valueWithAngle(radians, shapeTabScaleOf(graphic));
}

void VLDGDetailsShapeTab::angleStep(VLDGraphic* graphic, const VLDFieldEntry& entry,
                                    const std::function<double(const VLDGraphic&)>& current,
                                    const std::function<void(VLDGraphic&, double)>& apply,
                                    std::string_view undoName,
                                    const std::function<void(const VLDFieldEntry&)>& replay) {
    VLDDocument* drawing = drawer.document();
    if (!graphic || !drawing)
        return;
    // NAN stands for "nothing usable". A recorded number wins over text, and text without a digit
    // or with an unreadable number leaves NAN in place.
    double value = NAN;
    if (entry.number)
        value = *entry.number;
    else if (entry.text && entryHasDigit(*entry.text) && !entryHasUnreadableNumber(*entry.text))
        value = evaluateArithmeticEntry(*entry.text);
    const VLDScale& scale = shapeTabScaleOf(*graphic);
    const double radians = std::isfinite(value) ? drawer.angleFormat().angleWithValue(value, scale) : NAN;
    const double old = current(*graphic);
    // Writing the test as a negated "greater than" also sends a NaN old angle or limit this way.
    // With a limit of 0.001, going from 0.5 to 0.5005 changes nothing; the sync then replaces the
    // typed text with the model's angle.
    if (!std::isfinite(radians) || !(std::fabs(radians - old) > scale.inputChangeLimitRadians())) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // The undo records the angle in shown form because a replayed number is converted by
    // angleWithValue again. In a format that shows degrees, an old angle of π/2 is recorded as 90,
    // not 1.57.
    const double shownOld = shownAngle(old, *graphic);
    drawing->undoManager()->registerUndo(&drawer, [replay, shownOld] { replay(VLDFieldEntry::recorded(shownOld)); });
    nameUndo(undoName);
    // Must come before apply, while the graphic still has its old angle and so its old outline.
    drawer.invalidateGraphic(*graphic);
    apply(*graphic, radians);
    graphic->didChange();
    drawer.syncGDetailsDrawer();
}

void VLDGDetailsShapeTab::colour(const platform::Ref<const platform::Color>& color,
                                 std::initializer_list<platform::TextField*> fields) {
    for (platform::TextField* field : fields)
        field->setTextColor(color);
}

void VLDGDetailsShapeTab::loadCount(platform::TextField& field, VLDDetailsStepper& stepper, std::int64_t count,
                                    std::int64_t minimum) {
    field.setStringValue(std::to_string(count));
    field.setDoubleValue(static_cast<double>(count));
    // The maximum sits one above the count, so there is always room for one step up: count 5 with
    // minimum 3 gives a range of 3 to 6. Reloading after a step moves the limit along.
    stepper = {count, minimum, count + 1, true};
}

void VLDGDetailsShapeTab::nameUndo(std::string_view name) const {
    VLDDocument* drawing = drawer.document();
    // The name passed in is a lookup key; the user sees its localized string.
    if (drawing && drawing->undoManager())
        drawing->undoManager()->setActionName(localizedAppString(name));
}

double VLDGDetailsShapeTab::lengthChangeLimit(const VLDGraphic& graphic) {
    return shapeTabScaleOf(graphic).inputChangeLimit();
}

double VLDGDetailsShapeTab::shownRatio(double ratio) const {
    const VLDDisplayDetails* details = drawer.displayDetails();
    // Without display details the ratio is returned unconverted.
    return details ? details->percentFormat().valueWithRatio(ratio) : ratio;
}
