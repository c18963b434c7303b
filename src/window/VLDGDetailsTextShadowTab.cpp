/*
 * Translates between a text's shadow, stored as an x and y offset, and controls that show it as a
 * direction and a length. Loading fills the control set of the tab now showing; a change is first
 * written into the controls, then read back from them as a whole shadow and applied to the focused
 * text. That makes the fields' text the source of the applied values, so an action must update its
 * field before calling updateShadow. The colour wells of both tabs are also addressed here through
 * one shared index order.
 */
#include "window/VLDGDetailsTextShadowTab.h"

#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDNumericEntry.h"
#include "text/VLDTextArea.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/ParagraphStyle.h"
#include "platform/Shadow.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::Ref;

namespace {

constexpr double kDegreesPerTurn = 360;

// The dial counts clockwise from the top; angles count counter-clockwise from the right.
double dialOfAngle(double radians) {
    // An angle of 0, pointing right, reads 90 on the dial, and a quarter turn, pointing up, reads
    // 0.
    return radiansToDegrees(normalizedAngleDifference(std::numbers::pi / 2, radians));
}

// The inverse of dialOfAngle, but in degrees. A dial of 270 gives 90 - 270 = -180; fmod keeps the
// sign of its first argument, so a turn is added to reach 180.
double angleOfDial(double dial) {
    const double degrees = std::fmod(90 - dial, kDegreesPerTurn);
    return degrees < 0 ? degrees + kDegreesPerTurn : degrees;
}

// The string is set last because numberOf reads the string back, not the double.
void showNumber(platform::TextField& field, double value) {
    field.setDoubleValue(value);
    field.setStringValue(fieldNumberText(value));
}

// Shows no decimals. As tabViewShadowState reads this text, the applied angle has none either,
// even if a fraction was typed.
void showDegrees(platform::TextField& field, double degrees) {
    field.setDoubleValue(degrees);
    field.setStringValue(fixedDecimalText(degrees, 0));
}

// A field's number as it shows it; 0 for text without one.
double numberOf(const platform::TextField& field) {
    const double value = numericValueOfFieldText(field.stringValue());
    return std::isfinite(value) ? value : 0;
}

} // namespace

VLDGDetailsTextShadowTab::VLDGDetailsTextShadowTab(VLDGDetailsDrawer& owner) : drawer(owner) {
    for (VLDTextShadowControls* controls : {&text, &labelText})
        for (platform::TextField* field : {controls->angle.get(), controls->offset.get(), controls->blur.get()})
            field->setAlignment(static_cast<std::uint64_t>(platform::TextAlignment::center));
}

// Asks the drawer anew on each call, so the answer follows a change of tab and should not be kept
// across one.
VLDTextShadowControls& VLDGDetailsTextShadowTab::shownControls() {
    return drawer.detailsTabIdentifier() == gdetails_tab::kLabelText ? labelText : text;
}

// The check box is left out on purpose: with the shadow off it is the way to turn it on again.
void VLDGDetailsTextShadowTab::enable(VLDTextShadowControls& controls, bool on) const {
    controls.dial.enabled = on;
    controls.well.enabled = on;
    controls.offsetSlider.enabled = on;
    controls.blurSlider.enabled = on;
    for (platform::TextField* field : {controls.angle.get(), controls.offset.get(), controls.blur.get()})
        field->setEnabled(on);
}

void VLDGDetailsTextShadowTab::loadTextShadowWithTextArea(VLDTextArea& area) {
    VLDTextShadowControls& controls = shownControls();
    const std::optional<platform::AttributeValue> value = area.analyzeAttribute(platform::kShadowAttributeName);
    Ref<const platform::Shadow> shadow = value ? value->shadow() : nullptr;
    controls.stylePopup.enabled = true;
    controls.strike.enabled = true;
    controls.checkBox.enabled = true;
    controls.checkBox.on = shadow != nullptr;
    // Must be decided before the default shadow is filled in below, since from then on shadow no
    // longer tells whether the range has one.
    enable(controls, shadow != nullptr);
    controls.angle->setTextColor(shadow ? platform::Color::black() : platform::Color::gray());
    // The default's values also matter to the check box: ticking it reads them back from the
    // fields as the new shadow.
    if (!shadow)
        shadow = VLDGDetailsDrawer::defaultTextShadow();
    const platform::Size offset = shadow->offset();
    // An offset of (3, 4) gives a length of 5 and an angle of about 53.13 degrees: the field shows
    // 53, the dial takes about 36.87.
    const double angle = angleOfVector(offset.width, offset.height);
    const double length = std::hypot(offset.width, offset.height);
    showDegrees(*controls.angle, radiansToDegrees(angle));
    controls.dial.value = dialOfAngle(angle);
    controls.well.color = shadow->color();
    showNumber(*controls.offset, length);
    controls.offsetSlider.value = length;
    showNumber(*controls.blur, shadow->blurRadius());
    controls.blurSlider.value = shadow->blurRadius();
}

void VLDGDetailsTextShadowTab::disableForEmptyText() {
    VLDTextShadowControls& controls = shownControls();
    enable(controls, false);
    controls.stylePopup.enabled = false;
    controls.strike.enabled = false;
    controls.border.enabled = false;
    controls.checkBox.enabled = true;
}

// The tool tip is text made from the colour at this moment, so it has to be made again after a
// colour changes.
void VLDGDetailsTextShadowTab::describeWells(VLDTextShadowControls& controls) const {
    for (VLDDetailsColorWell* well :
         {&controls.border, &controls.well, &controls.strike, &controls.body, &controls.underline})
        well->toolTip = colorDescription(well->color.get());
}

// The index must be below kColorWellCount. Index 7 falls in the second half, so it picks the
// label-text set, and 7 % 5 = 2 picks its underline well.
VLDDetailsColorWell& VLDGDetailsTextShadowTab::colorWellAtIndex(std::size_t index) {
    VLDTextShadowControls& controls = index < kColorWellCount / 2 ? text : labelText;
    // This order has to agree with the ColorWell values and with the list in activeColorWellIndex.
    VLDDetailsColorWell* wells[] = {&controls.body, &controls.border, &controls.underline, &controls.strike,
                                    &controls.well};
    return *wells[index % (kColorWellCount / 2)];
}

std::optional<std::size_t> VLDGDetailsTextShadowTab::activeColorWellIndex() const {
    std::size_t index = 0;
    for (const VLDTextShadowControls* controls : {&text, &labelText})
        for (const VLDDetailsColorWell* well :
             {&controls->body, &controls->border, &controls->underline, &controls->strike, &controls->well}) {
            if (well->active)
                return index;
            ++index;
        }
    return std::nullopt;
}

// With the label-text tab showing, the strike well 3 becomes 3 + 5 = 8; otherwise it stays 3.
std::size_t VLDGDetailsTextShadowTab::shownColorWell(ColorWell textWell) {
    const std::size_t index = textWell % (kColorWellCount / 2);
    return &shownControls() == &labelText ? index + kColorWellCount / 2 : index;
}

// One pass switches the chosen well on and the rest off, so at most one is active afterwards.
void VLDGDetailsTextShadowTab::activateColorWell(std::size_t index) {
    for (std::size_t i = 0; i < kColorWellCount; ++i)
        colorWellAtIndex(i).active = i == index;
}

void VLDGDetailsTextShadowTab::deactivate(VLDTextShadowControls& controls) {
    for (VLDDetailsColorWell* well :
         {&controls.body, &controls.border, &controls.underline, &controls.strike, &controls.well})
        if (well->active)
            well->active = false;
}

// Turns length and angle back into an offset: 5 at 53 degrees gives about (3.01, 3.99). Text
// without a number counts as 0, and a well without a colour lends the default shadow's. The well's
// tool tip is renewed on the way.
Ref<const platform::Shadow> VLDGDetailsTextShadowTab::tabViewShadowState() {
    VLDTextShadowControls& controls = shownControls();
    const double length = numberOf(*controls.offset);
    const double angle = degreesToRadians(numberOf(*controls.angle));
    const Ref<const platform::Color> color =
        controls.well.color ? controls.well.color : VLDGDetailsDrawer::defaultTextShadow()->color();
    controls.well.toolTip = colorDescription(color.get());
    return platform::Shadow::shadow({length * std::cos(angle), length * std::sin(angle)},
                                    numberOf(*controls.blur), color);
}

void VLDGDetailsTextShadowTab::updateShadow(std::string_view undoName) {
    VLDTextArea* area = drawer.focusText();
    VLDDocument* drawing = drawer.document();
    if (!area || !drawing)
        return;
    // Holds the text through the edit and the reload, in case either lets go of it.
    const Ref<VLDTextArea> kept = Ref<VLDTextArea>::retaining(area);
    area->updateTextWithShadow(tabViewShadowState());
    drawing->undoManager()->setActionName(localizedAppString(undoName));
    // Cleared before the reload, so that the tab reads the range afresh.
    area->setRangeInspected(false);
    drawer.reloadTab();
}

void VLDGDetailsTextShadowTab::textShadowAngleAction(std::string_view entry) {
    VLDTextShadowControls& controls = shownControls();
    // An entry without a digit is not evaluated at all; NaN sends it down the same path as an
    // expression with no finite result.
    const double degrees = entryHasDigit(entry) ? evaluateArithmeticEntry(entry) : NAN;
    if (!std::isfinite(degrees)) {
        // The field shows the range's angle again.
        if (VLDTextArea* area = drawer.focusText())
            area->setRangeInspected(false);
        drawer.reloadTab();
        return;
    }
    showDegrees(*controls.angle, degrees);
    updateShadow("Change Text Shadow Angle");
}

void VLDGDetailsTextShadowTab::textShadowAngleDialAction(double dial) {
    if (!std::isfinite(dial))
        return;
    const double degrees = angleOfDial(dial);
    // Both sets are written, whichever tab shows, so the twin's dial and angle agree with this
    // one. The dial keeps its raw value while the field gets the converted angle.
    for (VLDTextShadowControls* controls : {&text, &labelText}) {
        showDegrees(*controls->angle, degrees);
        controls->dial.value = dial;
    }
    updateShadow("Change Text Shadow Angle");
}

// Unlike the dial, offset and blur, the colour goes to the shown set alone.
void VLDGDetailsTextShadowTab::textShadowColorAction(const Ref<const platform::Color>& color) {
    if (!color)
        return;
    shownControls().well.color = color;
    updateShadow("Change Text Shadow Color");
}

// NaN is turned away first because clamp would let it through. A length of 30 is held to 25 and -2
// to 0, for field and slider alike.
void VLDGDetailsTextShadowTab::textShadowOffsetAction(double length) {
    if (!std::isfinite(length))
        return;
    const double held = std::clamp(length, 0.0, kOffsetMaximum);
    for (VLDTextShadowControls* controls : {&text, &labelText}) {
        showNumber(*controls->offset, held);
        controls->offsetSlider.value = held;
    }
    updateShadow("Change Text Shadow Offset");
}

void VLDGDetailsTextShadowTab::textShadowBlurAction(double radius) {
    if (!std::isfinite(radius))
        return;
    const double held = std::clamp(radius, 0.0, kBlurMaximum);
    for (VLDTextShadowControls* controls : {&text, &labelText}) {
        showNumber(*controls->blur, held);
        controls->blurSlider.value = held;
    }
    updateShadow("Change Text Shadow Blur");
}

// Hands over the shadow built from the fields and leaves it to the text to give or remove it; the
// box's own on value is not changed here.
void VLDGDetailsTextShadowTab::textShadowCheckBoxAction() {
    VLDTextArea* area = drawer.focusText();
    if (!area)
        return;
    const Ref<VLDTextArea> kept = Ref<VLDTextArea>::retaining(area);
    area->textShadowCheckBoxAction(tabViewShadowState());
    area->setRangeInspected(false);
    drawer.reloadTab();
}
