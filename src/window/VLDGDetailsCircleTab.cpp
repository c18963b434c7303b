/*
 * Fills the circle rows from the width of the graphic's bounds and turns a typed measure back into
 * a new bounding square. Each size action describes its field to VLDFieldEditStep with a reader
 * for the present value, a function that applies a new one and an undo name, then leaves the run
 * to that helper. The closure passed along calls the same action again with another entry. Pin and
 * position are shared with other tabs, through the base class and the drawer's rectangle actions.
 * The side of a square is edited here as well, although it has no row in this tab.
 */
#include "window/VLDGDetailsCircleTab.h"

#include "attributes/VLDLock.h"
#include "document/VLDDisplayDetails.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDSquare.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"

#include <numbers>

namespace tab = gdetails_tab;

VLDGDetailsCircleTab::VLDGDetailsCircleTab(VLDGDetailsDrawer& owner) : VLDGDetailsShapeTab(owner) {
    fillPinPopup(*pin);
}

std::vector<std::string_view> VLDGDetailsCircleTab::identifiers() const {
    return {tab::kCircle};
}

std::vector<VLDGDetailsRow> VLDGDetailsCircleTab::rows(std::string_view identifier) {
    if (identifier != tab::kCircle)
        return {};
    // Capturing this reference by reference is sound after the function returns, because the
    // closures then refer to the drawer itself and not to the local name.
    VLDGDetailsDrawer& d = drawer;
    return {
        fieldRow("Circumference", *circumference, [this](const VLDFieldEntry& e) { circleCircumferenceTextFieldAction(e); }),
        fieldRow("Diameter", *diameter, [this](const VLDFieldEntry& e) { circleDiameterTextFieldAction(e); }),
        fieldRow("Radius", *radius, [this](const VLDFieldEntry& e) { circleRadiusTextFieldAction(e); }),
        pinRow(*pin),
        fieldRow("X", *x, [&d](const VLDFieldEntry& e) { d.rectXTextFieldAction(e); }),
        fieldRow("Y", *y, [&d](const VLDFieldEntry& e) { d.rectYTextFieldAction(e); }),
    };
}

bool VLDGDetailsCircleTab::loadTab(std::string_view identifier, VLDGraphic& graphic,
                                   const platform::Ref<const platform::Color>& lockColor) {
    VLDDisplayDetails* details = drawer.displayDetails();
    if (identifier != tab::kCircle || !details)
        return false;
    const GraphicLayer* layer = graphic.graphicLayer();
    const platform::Rect bounds = graphic.hiddenBounds();
    // Width alone stands for the diameter; the height is not consulted. A width of 10 shows
    // circumference 31.4, diameter 10 and radius 5.
    const double w = bounds.size.width;
    details->reportLength(circumference.get(), std::numbers::pi * w, layer);
    details->reportLength(diameter.get(), w, layer);
    details->reportLength(radius.get(), 0.5 * w, layer);
    showPin(graphic, bounds, *pin, *x, *y);
    colour(lockColor, {radius.get(), x.get(), y.get()});
    return true;
}

// Serves both fields with one factor: pi for the circumference, 1 for the diameter. The flag
// travels into the repeat closure, so a recorded circumference is not read back as a diameter.
void VLDGDetailsCircleTab::diameterAction(const VLDFieldEntry& entry, bool byCircumference) {
    VLDFieldEditStep::Field field;
    field.isSize = true;
    field.undoName = byCircumference ? "Change Circle Circumference" : "Change Circle Diameter";
    const double factor = byCircumference ? std::numbers::pi : 1.0;
    field.current = [factor](const VLDGraphic& g) { return factor * g.hiddenBounds().size.width; };
    field.apply = [factor](VLDGraphic& g, double value) {
        // A typed circumference of 31.4 gives d = 10; about the centre (20,20) the new bounds
        // start at (15,15) and measure 10 by 10.
        const double d = value / factor;
        // The centre has to be read before the shape is rebuilt from the new rectangle.
        const platform::Point c = g.nativeCenterGraphic();
        static_cast<VLDCircle&>(g).bezCreateWithRect(platform::makeRect(c.x - d / 2, c.y - d / 2, d, d));
    };
    // Asking the drawer for a focus graphic of class VLDCircle is what makes the static_cast in
    // apply valid.
    VLDFieldEditStep::run(drawer.fieldContext(drawer.focusGraphicWithClass<VLDCircle>()), field, entry,
                          [this, byCircumference](const VLDFieldEntry& again) { diameterAction(again, byCircumference); });
}

void VLDGDetailsCircleTab::circleCircumferenceTextFieldAction(const VLDFieldEntry& entry) {
    diameterAction(entry, true);
}

void VLDGDetailsCircleTab::circleDiameterTextFieldAction(const VLDFieldEntry& entry) {
    diameterAction(entry, false);
}

// Differs from diameterAction in the point that stays put: bounds and pin are read from the
// graphic when the value is applied, and the new square is built around them.
void VLDGDetailsCircleTab::circleRadiusTextFieldAction(const VLDFieldEntry& entry) {
    VLDFieldEditStep::Field field;
    field.isSize = true;
    field.undoName = "Change Circle Radius";
    field.current = [](const VLDGraphic& g) { return 0.5 * g.hiddenBounds().size.width; };
    field.apply = [](VLDGraphic& g, double r) {
        static_cast<VLDCircle&>(g).bezCreateWithRect(
            VLDFieldEditStep::squareWithRadius(g.hiddenBounds(), r, VLDFieldEditStep::graphicPin(g)));
    };
    VLDFieldEditStep::run(drawer.fieldContext(drawer.focusGraphicWithClass<VLDCircle>()), field, entry,
                          [this](const VLDFieldEntry& again) { circleRadiusTextFieldAction(again); });
}

void VLDGDetailsCircleTab::squareSideTextFieldAction(const VLDFieldEntry& entry) {
    VLDFieldEditStep::Field field;
    field.isSize = true;
    field.undoName = "Change Square Size";
    field.current = [](const VLDGraphic& g) { return g.hiddenBounds().size.width; };
    field.apply = [](VLDGraphic& g, double side) {
        static_cast<VLDSquare&>(g).bezCreateWithRect(
            VLDFieldEditStep::squareWithRadius(g.hiddenBounds(), side / 2, VLDFieldEditStep::graphicPin(g)));
    };
    VLDFieldEditStep::run(drawer.fieldContext(drawer.focusGraphicWithClass<VLDSquare>()), field, entry,
                          [this](const VLDFieldEntry& again) { squareSideTextFieldAction(again); });
}
