/*
 * Shows and edits a label text: the values, precision and notation of its sequence, and the place,
 * length and angles of its line. An edit finds the focus label, compares the new value with the
 * old, registers an undo that calls the same method with the old value, invalidates the label,
 * changes it and finishes. Changes to the line or the spacing end in finish; changes to what the
 * labels say end in finishSequenceChange, which rebuilds the control string first. A refused
 * printf format is held only in the field and the refused flag, which loadSeries reads to keep the
 * text and show it in red.
 */
#include "window/VLDGDetailsLabelTextTab.h"

#include "document/VLDDisplayDetails.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "text/LabelPrintfFormat.h"
#include "text/VLDLabelSequence.h"
#include "text/VLDLabelText.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsPathEdits.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::Ref;

namespace {

using Sequence = VLDLabelSequence;

// Multiply to get radians, divide to get degrees. The label keeps its line angle in degrees but
// its slant in radians, so only the line angle is converted in this class.
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

std::string integerText(std::int64_t value) {
    return std::to_string(value);
}

} // namespace

VLDGDetailsLabelTextTab::VLDGDetailsLabelTextTab(VLDGDetailsDrawer& owner) : drawer(owner) {
    // loadSeries picks the item by comparing titles, so these names must match what
    // formLabelTextName gives there, or the popup keeps its former selection.
    for (const std::string& name : Sequence::formLabelTextNameStrings())
        notation->addItemWithTitle(name);
}

bool VLDGDetailsLabelTextTab::acceptsPrintfFormat(std::string_view text) {
    // The sequence's values are doubles, so an integer conversion such as %d would read an
    // argument of the wrong type. It is refused along with text that does not parse.
    const std::optional<LabelPrintfFormat> parsed = LabelPrintfFormat::parse(text);
    return parsed && !parsed->isIntegerConversion();
}

VLDLabelText* VLDGDetailsLabelTextTab::focusLabel() const {
    return drawer.focusGraphicWithClass<VLDLabelText>();
}

// ---- Loading

void VLDGDetailsLabelTextTab::loadDetailsWithLabelText(VLDLabelText& label) {
    loadSeries(label);
    if (VLDDisplayDetails* details = drawer.displayDetails())
        details->reportAngle(slant.get(), label.tickOrient(), label.graphicLayer());
    platform::Range range;
    // The range is read only once inspectingRange has returned a value, which the order of the &&
    // ensures. A range of one character or none leaves kernOn false.
    kernOn = label.inspectingRange(&range).has_value() && range.length > 1;
    loadPlacement(label);
}

void VLDGDetailsLabelTextTab::loadSeries(VLDLabelText& label) {
    Sequence& sequence = *label.labelSequence();
    if (VLDDisplayDetails* details = drawer.displayDetails())
        details->reportLength(interval.get(), label.intervalTicker(), label.graphicLayer());
    // Both values are written in the sequence's own format, which may show fewer digits than the
    // value has. That is why the undo in seriesValueAction keeps the number and not this text.
    first->setStringValue(sequence.formatedLabelStringWithValue(sequence.firstValueLabelSequence()));
    step->setStringValue(sequence.formatedLabelStringWithValue(sequence.deltaValueLabelSequence()));
    const std::int64_t digits = sequence.precisionLabelSequence();
    precision->setStringValue(integerText(digits));
    precisionStepper.value = static_cast<double>(digits);
    // The stepper can go one digit beyond the present precision: at 3 its maximum is 4, and the
    // next load raises it to 5. The upper bound itself is kept by lblTxtPrecisionTextFieldAction.
    precisionStepperMaximum = static_cast<double>(digits + 1);
    const std::string shown = Sequence::formLabelTextName(sequence.formLabelText(), true);
    for (std::size_t i = 0; i < notation->numberOfItems(); ++i)
        if (notation->itemAtIndex(i)->title() == shown)
            notation->selectItemAtIndex(i);
    // A printf sequence with no format yet gets one here, so loading can write to the sequence,
    // without an undo step. The dereference of formatStr below relies on this.
    if (sequence.formLabelText() == Sequence::kFormPrintf) {
        if (!sequence.formatStr()) {
            const std::string made = sequence.labelFormatStr();
            sequence.setFormatStr(made.empty() ? std::string("%f") : made);
        }
        // After a refusal the field still holds the refused text; writing the stored format over
        // it would lose what the user has to correct.
        if (!refused)
            format->setStringValue(*sequence.formatStr());
        formatEnabled = true;
        // The format and the precision stepper are enabled by turns, the format field only under
        // the printf notation.
        precisionStepper.enabled = false;
    } else {
        precisionStepper.enabled = true;
        formatEnabled = false;
        // A refusal ends with the printf notation; otherwise the "not in use" text would be shown
        // in red.
        refused = false;
        format->setStringValue(localizedAppString("not in use"));
    }
    format->setTextColor(refused ? platform::Color::calibratedRGB(0.8, 0, 0) : platform::Color::black());
}

void VLDGDetailsLabelTextTab::loadPlacement(VLDLabelText& label) {
    VLDDisplayDetails* details = drawer.displayDetails();
    if (!details)
        return;
    const GraphicLayer* layer = label.graphicLayer();
    details->reportAcross(x.get(), label.startLabelPoint().x, layer, false);
    details->reportDown(y.get(), label.startLabelPoint().y, layer, false);
    details->reportLength(length.get(), label.lengthLabelText(), layer);
    // reportAngle takes radians, as the slant is passed to it unconverted: a line at 90 degrees
    // goes in as about 1.571.
    details->reportAngle(angle.get(), label.labelLineAngleDegrees() * kRadiansPerDegree, layer);
    const Sequence& sequence = *label.labelSequence();
    // A sequence may have no prefix or suffix, which shows as empty text. Only the characters are
    // taken, not their attributes.
    prefix = sequence.prefixAttrStr() ? sequence.prefixAttrStr()->utf8String() : std::string();
    suffix = sequence.suffixAttrStr() ? sequence.suffixAttrStr()->utf8String() : std::string();
    // The move lock colours just the four fields that place the line; the series fields keep their
    // colour.
    const Ref<const platform::Color> shown =
        label.moveLock() ? VLDGDetailsDrawer::lockColor() : platform::Color::black();
    for (platform::TextField* field : {x.get(), y.get(), length.get(), angle.get()})
        field->setTextColor(shown);
}

// ---- Steps

void VLDGDetailsLabelTextTab::registerUndo(std::function<void()> undo, std::string_view name) const {
    drawer.pathEdits().registerUndo(std::move(undo), name);
}

void VLDGDetailsLabelTextTab::finish(VLDLabelText& label) {
    // The sequence is invalidated before the change is announced and the drawer synced, so that
    // neither works from labels laid out for the old values.
    label.invalidateLabelSequence();
    label.didChange();
    drawer.syncGDetailsDrawer();
}

void VLDGDetailsLabelTextTab::finishSequenceChange(VLDLabelText& label) {
    label.invalidateLabelSequence();
    // Rebuilt after the sequence is invalidated and before finish announces the change, so the new
    // text is in place when the drawer is filled again.
    label.buildControlString();
    finish(label);
}

void VLDGDetailsLabelTextTab::startAction(const VLDFieldEntry& entry, bool across) {
    VLDLabelText* label = focusLabel();
    if (!label)
        return;
    const GraphicLayer* layer = label->graphicLayer();
    const VLDGDetailsPathEdits& edits = drawer.pathEdits();
    const std::optional<double> typed =
        VLDGDetailsPathEdits::typedPosition(entry, across, layer, edits.activeUnits());
    const platform::Point start = label->startLabelPoint();
    const double old = across ? start.x : start.y;
    // An unreadable entry, a NaN or a change within the limit only reloads the tab, which puts the
    // present value back in the field and leaves no undo step.
    if (!typed || !(std::fabs(*typed - old) > VLDGDetailsPathEdits::changeLimit(*label))) {
        drawer.reloadTab();
        return;
    }
    // The replay goes through typedPosition like a typed entry, so the old position is recorded as
    // the field shows it: a start at 30 shown as 2.5 is recorded as 2.5, not 30.
    const double shownOld = VLDGDetailsPathEdits::shownPosition(old, across, layer);
    registerUndo([this, across, shownOld] { startAction(VLDFieldEntry::recorded(shownOld), across); },
                 across ? "Change X Start Labels" : "Change Y Start Labels");
    drawer.invalidateGraphic(*label);
    // The whole label graphic moves: the line keeps its length and direction.
    const double difference = *typed - old;
    // A start typed from 30 to 50 moves the graphic by 20, so the far end of the line moves by 20
    // as well.
    VLDFieldEditStep::moveGraphic(*label, across ? platform::makePoint(difference, 0)
                                                 : platform::makePoint(0, difference));
    finish(*label);
}

void VLDGDetailsLabelTextTab::lblTxtXTextFieldAction(const VLDFieldEntry& entry) {
    startAction(entry, true);
}

void VLDGDetailsLabelTextTab::lblTxtYTextFieldAction(const VLDFieldEntry& entry) {
    startAction(entry, false);
}

void VLDGDetailsLabelTextTab::lengthAction(const VLDFieldEntry& entry, bool isInterval) {
    VLDLabelText* label = focusLabel();
    if (!label)
        return;
    const GraphicLayer* layer = label->graphicLayer();
    const std::optional<double> typed =
        VLDGDetailsPathEdits::typedLength(entry, layer, drawer.pathEdits().activeUnits());
    const double old = isInterval ? label->intervalTicker() : label->lengthLabelText();
    // Zero and negative values are refused for the interval and the length alike, even though they
    // differ from the old value: from 10, an entry of 0 or −5 reloads the field.
    if (!typed || !(std::fabs(*typed - old) > kLengthChangeLimit) || !(*typed > 0)) {
        drawer.reloadTab();
        return;
    }
    const double shownOld = VLDGDetailsPathEdits::shownLength(old, layer);
    registerUndo(
        [this, isInterval, shownOld] { lengthAction(VLDFieldEntry::recorded(shownOld), isInterval); },
        isInterval ? "Change Label Text Interval" : "Change Axis Label Length");
    drawer.invalidateGraphic(*label);
    if (isInterval)
        label->setIntervalTicker(*typed);
    else
        label->setLengthLabelText(*typed);
    finish(*label);
}

void VLDGDetailsLabelTextTab::lblTxtLengthTextFieldAction(const VLDFieldEntry& entry) {
    lengthAction(entry, false);
}

void VLDGDetailsLabelTextTab::lblTxtIntervalTextFieldAction(const VLDFieldEntry& entry) {
    lengthAction(entry, true);
}

void VLDGDetailsLabelTextTab::angleAction(const VLDFieldEntry& entry, bool isSlant) {
    VLDLabelText* label = focusLabel();
    if (!label)
        return;
    const VLDGDetailsPathEdits& edits = drawer.pathEdits();
    const std::optional<double> typed = edits.typedAngle(entry, *label);
    // Both angles are compared in radians. A line at 90 degrees is compared as about 1.571, and a
    // new line angle is turned back into degrees when it is stored.
    const double old = isSlant ? label->tickOrient() : label->labelLineAngleDegrees() * kRadiansPerDegree;
    if (!typed || !(std::fabs(*typed - old) > VLDGDetailsPathEdits::angleChangeLimit(*label))) {
        drawer.reloadTab();
        return;
    }
    const double shownOld = edits.shownAngle(old, *label);
    registerUndo([this, isSlant, shownOld] { angleAction(VLDFieldEntry::recorded(shownOld), isSlant); },
                 isSlant ? "Change Label Text Angle" : "Change Label Line Angle");
    drawer.invalidateGraphic(*label);
    if (isSlant)
        label->setTickOrient(*typed);
    else
        label->setLabelLineAngleDegrees(*typed / kRadiansPerDegree);
    finish(*label);
}

void VLDGDetailsLabelTextTab::lblTxtAngleTextFieldAction(const VLDFieldEntry& entry) {
    angleAction(entry, false);
}

void VLDGDetailsLabelTextTab::lblTxtSlantTextFieldAction(const VLDFieldEntry& entry) {
    angleAction(entry, true);
}

void VLDGDetailsLabelTextTab::lblTxtFirstTextFieldAction(const std::string& entry) {
    // The series holds plain numbers, not lengths, so no units or layer scale come in. Where the
    // decimal separator is a comma, "2,5" is read as 2.5.
    seriesValueAction(numericValueOfFieldText(delocalizeDecimalSeparator(entry)), false);
}

void VLDGDetailsLabelTextTab::lblTxtStepTextFieldAction(const std::string& entry) {
    seriesValueAction(numericValueOfFieldText(delocalizeDecimalSeparator(entry)), true);
}

void VLDGDetailsLabelTextTab::seriesValueAction(double value, bool isStep) {
    VLDLabelText* label = focusLabel();
    if (!label)
        return;
    Sequence& sequence = *label->labelSequence();
    const double old = isStep ? sequence.deltaValueLabelSequence() : sequence.firstValueLabelSequence();
    // The step counts as unchanged only when it is exactly the same.
    const bool unchanged = isStep ? value == old : std::fabs(value - old) <= kFirstValueChangeLimit;
    // The finite test is needed beside the comparison: a NaN equals nothing, so it would pass as a
    // change and be stored in the sequence.
    if (!std::isfinite(value) || unchanged) {
        drawer.reloadTab();
        return;
    }
    // Undo takes the old value itself, not as the field wrote it.
    registerUndo([this, old, isStep] { seriesValueAction(old, isStep); },
                 isStep ? "Change Label Step" : "Change First Label");
    drawer.invalidateGraphic(*label);
    if (isStep)
        sequence.setDeltaValueLabelSequence(value);
    else
        sequence.setFirstValueLabelSequence(value);
    finishSequenceChange(*label);
}

void VLDGDetailsLabelTextTab::lblTxtPrecisionTextFieldAction(std::int64_t value) {
    VLDLabelText* label = focusLabel();
    if (!label)
        return;
    // Stepping down from 0 sends −1, which is held to 0 and then equals the old value, so the
    // reload sets the stepper back and no undo step is made.
    const std::int64_t digits = std::clamp<std::int64_t>(value, 0, kLargestPrecision);
    Sequence& sequence = *label->labelSequence();
    const std::int64_t old = sequence.precisionLabelSequence();
    if (digits == old) {
        drawer.reloadTab();
        return;
    }
    registerUndo([this, old] { lblTxtPrecisionTextFieldAction(old); }, "Change Labels Precision");
    drawer.invalidateGraphic(*label);
    sequence.setPrecisionLabelSequence(digits);
    finishSequenceChange(*label);
}

void VLDGDetailsLabelTextTab::lblTxtPrefixTextFieldAction(const std::string& text) {
    const VLDLabelText* label = focusLabel();
    if (!label)
        return;
    // The typed text takes the sequence's attributes as a whole, so styling that differed within
    // the old prefix is not carried over.
    setLblTxtPrefixWithAttributedString(platform::make<platform::AttributedString>(
        std::string_view(text), label->labelSequence()->attributesLabelSequence()));
}

void VLDGDetailsLabelTextTab::lblTxtsuffixTextFieldAction(const std::string& text) {
    const VLDLabelText* label = focusLabel();
    if (!label)
        return;
    setLblTxtSuffixWithAttributedString(platform::make<platform::AttributedString>(
        std::string_view(text), label->labelSequence()->attributesLabelSequence()));
}

void VLDGDetailsLabelTextTab::setLblTxtPrefixWithAttributedString(
    const Ref<const platform::AttributedString>& value) {
    VLDLabelText* label = focusLabel();
    if (!label || value == label->labelSequence()->prefixAttrStr())
        return;
    // The old value may be null when there was no prefix. Undo hands that null back to this
    // method, which takes the prefix away again.
    const Ref<const platform::AttributedString> old = label->labelSequence()->prefixAttrStr();
    registerUndo([this, old] { setLblTxtPrefixWithAttributedString(old); }, "Change Label Prefix");
    drawer.invalidateGraphic(*label);
    label->labelSequence()->setPrefixAttrStr(value);
    finishSequenceChange(*label);
}

void VLDGDetailsLabelTextTab::setLblTxtSuffixWithAttributedString(
    const Ref<const platform::AttributedString>& value) {
    VLDLabelText* label = focusLabel();
    if (!label || value == label->labelSequence()->suffixAttrStr())
        return;
    // The undo holds the attributed string itself, not its text, so the old suffix comes back with
    // its attributes.
    const Ref<const platform::AttributedString> old = label->labelSequence()->suffixAttrStr();
    registerUndo([this, old] { setLblTxtSuffixWithAttributedString(old); }, "Change Label Suffix");
    drawer.invalidateGraphic(*label);
    label->labelSequence()->setSuffixAttrStr(value);
    finishSequenceChange(*label);
}

void VLDGDetailsLabelTextTab::notationActionWithString(const std::string& name) {
    VLDLabelText* label = focusLabel();
    if (!label)
        return;
    Sequence& sequence = *label->labelSequence();
    const std::int32_t code = Sequence::formLabelTextFromString(name, true);
    const std::int32_t old = sequence.formLabelText();
    if (code == old)
        return;
    // Must be read before setFormLabelText, since the format string follows the notation in force.
    // The undo goes by name, so formLabelTextName and formLabelTextFromString must agree, both
    // being given true.
    const std::string shown = sequence.labelFormatStr();
    const std::string oldName = Sequence::formLabelTextName(old, true);
    registerUndo([this, oldName] { notationActionWithString(oldName); }, "Change Label Format");
    sequence.setFormLabelText(code);
    // The printf field starts from the number format shown before.
    if (code == Sequence::kFormPrintf)
        sequence.setFormatStr(shown);
    refused = false;
    drawer.invalidateGraphic(*label);
    finishSequenceChange(*label);
}

void VLDGDetailsLabelTextTab::printfActionWithString(const std::string& text) {
    VLDLabelText* label = focusLabel();
    if (!label)
        return;
    Sequence& sequence = *label->labelSequence();
    if (sequence.formatStr() && *sequence.formatStr() == text) {
        refused = false;
        return;
    }
    // A format that could read an argument that is not there, or write through one, is never stored.
    if (!acceptsPrintfFormat(text)) {
        // The flag and the field are set before the reload, because loadSeries tests the flag to
        // keep this text. The sequence still has its former format and no undo step is registered.
        refused = true;
        format->setStringValue(text);
        drawer.reloadTab();
        return;
    }
    refused = false;
    const std::optional<std::string> old = sequence.formatStr();
    // If no format was stored, undo falls back to "%f". The replay passes through
    // acceptsPrintfFormat like typed text, so the old format has to be one it accepts.
    registerUndo([this, old] { printfActionWithString(old.value_or("%f")); }, "Change Label Printf");
    drawer.invalidateGraphic(*label);
    sequence.setFormatStr(text);
    finishSequenceChange(*label);
}
