/*
 * Shows a text's box and stretch in fields and sliders, and applies typed entries to the focused
 * text. Width, height and position go through the shared field-edit step, which receives functions
 * to read and write the value; stretch has its own path because it changes the box and the ratio
 * together. A text inside a shape is shown but not edited: loading disables its controls, and
 * editableText keeps the actions away from it. Positions are the centre of the box, while the
 * stored box keeps its origin.
 */
#include "window/VLDGDetailsTextSizeTab.h"

#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDPercentFormat.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaStretch.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"

#include "platform/UndoManager.h"

#include <cmath>

using platform::Ref;

namespace {

// The text takes stretches whose size lies strictly between these.
constexpr double kSmallestStretch = 0.00005;
constexpr double kLargestStretch = 500;

} // namespace

VLDGDetailsTextSizeTab::VLDGDetailsTextSizeTab(VLDGDetailsDrawer& owner) : drawer(owner) {}

// Does nothing without display details, which do the formatting. The colour is chosen along the
// way and set at the end: lockColor for a locked or contained text, black otherwise.
void VLDGDetailsTextSizeTab::loadSizeDetailsWithText(VLDTextArea& text, const Ref<const platform::Color>& lockColor) {
    VLDDisplayDetails* details = drawer.displayDetails();
    if (!details)
        return;
    const GraphicLayer* layer = text.graphicLayer();
    const platform::Rect bounds = text.hiddenBounds();
    const VLDPercentFormat& percent = details->percentFormat();
    // The slider limits are converted from ratios by the same format as the values further down,
    // so both are in one unit.
    const double sliderMinimum = percent.valueWithRatio(kStretchSliderMinimum);
    const double sliderMaximum = percent.valueWithRatio(kStretchSliderMaximum);
    Ref<const platform::Color> color = text.moveLock() ? lockColor : platform::Color::black();
    // A box starting at x 10 with width 40 is reported at 30, its centre; positionAction converts
    // the other way.
    details->reportAcross(x.get(), bounds.origin.x + bounds.size.width / 2, layer, false);
    details->reportDown(y.get(), bounds.origin.y + bounds.size.height / 2, layer, false);
    details->reportLength(width.get(), bounds.size.width, layer);
    details->reportLength(height.get(), bounds.size.height, layer);
    // Inside a shape the shape sets the box: nothing of it can be typed.
    const bool contained = !text.containingGraphicTagString().empty();
    // Set both ways on each load, so that controls disabled for a contained text come back for the
    // next free one.
    for (platform::TextField* field : {x.get(), y.get(), width.get(), height.get(), stretchWidth.get(),
                                       stretchHeight.get()})
        field->setEnabled(!contained);
    stretchWidthSlider.enabled = stretchHeightSlider.enabled = !contained;
    // A contained text shows a stretch of 1 in both fields; the sliders keep their last values and
    // are merely disabled.
    if (contained) {
        details->reportRatio(stretchWidth.get(), 1, layer, false);
        details->reportRatio(stretchHeight.get(), 1, layer, false);
        color = lockColor;
    } else {
        details->reportRatio(stretchWidth.get(), VLDTextAreaStretch(text).xStretch(), layer, false);
        details->reportRatio(stretchHeight.get(), VLDTextAreaStretch(text).yStretch(), layer, false);
        for (VLDDetailsSlider* slider : {&stretchWidthSlider, &stretchHeightSlider}) {
            slider->minimum = sliderMinimum;
            slider->maximum = sliderMaximum;
        }
        stretchWidthSlider.value = percent.valueWithRatio(VLDTextAreaStretch(text).xStretch());
        stretchHeightSlider.value = percent.valueWithRatio(VLDTextAreaStretch(text).yStretch());
    }
    for (platform::TextField* field : {stretchWidth.get(), stretchHeight.get(), width.get(), height.get(),
                                       x.get(), y.get()})
        field->setTextColor(color);
}

// Null for no focused text as well as for one inside a shape, so the actions treat both alike.
VLDTextArea* VLDGDetailsTextSizeTab::editableText() const {
    VLDTextArea* text = drawer.focusText();
    return text && text->containingGraphicTagString().empty() ? text : nullptr;
}

// The casts to VLDTextArea in the two edit actions hold because the context is made from a
// VLDTextArea. The last argument lets the step run this action again with another entry, on the
// same side.
void VLDGDetailsTextSizeTab::sizeAction(const VLDFieldEntry& entry, bool horizontal) {
    VLDFieldEditStep::Field field;
    field.isSize = true;
    field.undoName = horizontal ? "Change Text Width" : "Change Text Height";
    field.current = [horizontal](const VLDGraphic& g) {
        const platform::Size size = g.hiddenBounds().size;
        return horizontal ? size.width : size.height;
    };
    field.apply = [horizontal](VLDGraphic& g, double value) {
        // Works on a copy of the box: one side is replaced, while the origin and the other side go
        // back unchanged.
        platform::Rect bounds = g.hiddenBounds();
        (horizontal ? bounds.size.width : bounds.size.height) = value;
        // The text's own setter: it keeps the box the layout reads.
        static_cast<VLDTextArea&>(g).setHiddenBounds(bounds);
    };
    VLDFieldEditStep::run(drawer.fieldContext(editableText()), field, entry,
                          [this, horizontal](const VLDFieldEntry& again) { sizeAction(again, horizontal); });
}

void VLDGDetailsTextSizeTab::positionAction(const VLDFieldEntry& entry, bool horizontal) {
    VLDTextArea* text = editableText();
    VLDFieldEditStep::Field field;
    field.kind = horizontal ? VLDFieldEditStep::Kind::xPosition : VLDFieldEditStep::Kind::yPosition;
    field.undoName = horizontal ? "Change Text X" : "Change Text Y";
    field.current = [horizontal](const VLDGraphic& g) {
        const platform::Rect bounds = g.hiddenBounds();
        return horizontal ? bounds.origin.x + bounds.size.width / 2 : bounds.origin.y + bounds.size.height / 2;
    };
    // Moves the origin so that the typed value becomes the centre: with width 40, a centre of 50
    // puts the origin at 30. The size is untouched.
    field.apply = [horizontal](VLDGraphic& g, double centre) {
        platform::Rect bounds = g.hiddenBounds();
        if (horizontal)
            bounds.origin.x = centre - bounds.size.width / 2;
        else
            bounds.origin.y = centre - bounds.size.height / 2;
        // The text's own setter: it keeps the box the layout reads.
        static_cast<VLDTextArea&>(g).setHiddenBounds(bounds);
    };
    // A text that may not move keeps its place, as every graphic does.
    VLDFieldEditStep::run(drawer.fieldContext(text && !text->moveLock() ? text : nullptr), field, entry,
                          [this, horizontal](const VLDFieldEntry& again) { positionAction(again, horizontal); });
}

// Empty when the entry cannot be read as a ratio, which stretchAction handles like one out of
// range.
std::optional<double> VLDGDetailsTextSizeTab::ratioOfEntry(const VLDFieldEntry& entry) const {
    return VLDFieldEditStep::readRatio(entry, drawer.displayDetails());
}

// Also serves undo: the recorded old stretch comes back in as an entry and, passing the same
// checks, registers the reverse for redo.
void VLDGDetailsTextSizeTab::stretchAction(const VLDFieldEntry& entry, bool horizontal) {
    VLDTextArea* text = editableText();
    VLDDocument* drawing = drawer.document();
    VLDDisplayDetails* details = drawer.displayDetails();
    if (!text || !drawing || !details)
        return;
    const std::optional<double> ratio = ratioOfEntry(entry);
    const double old =
        horizontal ? VLDTextAreaStretch(*text).xStretch() : VLDTextAreaStretch(*text).yStretch();
    // The size is tested without its sign, so -1 is accepted, while 0 and 500 are refused. Keeping
    // 0 out matters because the current stretch is a divisor below.
    const bool accepted = ratio && std::fabs(*ratio) > kSmallestStretch && std::fabs(*ratio) < kLargestStretch;
    // The ratio is dereferenced only after accepted has shown that it exists. Written as a negated
    // comparison, the test also refuses a difference that is NaN.
    if (!accepted || !(std::fabs(*ratio - old) > kStretchChangeLimit)) {
        // The fields show the text's stretch again.
        drawer.reloadTab();
        return;
    }
    // Converted to the unit of the percent format, the form in which the recorded entry is handed
    // back to this action.
    const double shownOld = details->percentFormat().valueWithRatio(old);
    drawing->undoManager()->registerUndo(&drawer, [this, shownOld, horizontal] {
        stretchAction(VLDFieldEntry::recorded(shownOld), horizontal);
    });
    drawing->undoManager()->setActionName(
        localizedAppString(horizontal ? "Change Text Stretch Width" : "Change Text Stretch Height"));
    // Called while the text still has its old box, before the new one is set.
    drawer.invalidateGraphic(*text);
    // The unstretched box times the new stretch; the origin stays.
    platform::Rect bounds = text->hiddenBounds();
    // A reference into the local copy; the text sees the new side once setHiddenBounds is called.
    double& side = horizontal ? bounds.size.width : bounds.size.height;
    // A width of 200 at stretch 2 is 100 unstretched, so a new stretch of 3 makes it 300.
    side = *ratio * (side / old);
    text->setHiddenBounds(bounds);
    if (horizontal)
        text->setXStretch(*ratio);
    else
        text->setYStretch(*ratio);
    text->didChange();
    drawer.reloadTab();
}

void VLDGDetailsTextSizeTab::textWidthTextFieldAction(const VLDFieldEntry& entry) {
    sizeAction(entry, true);
}

void VLDGDetailsTextSizeTab::textHeightTextFieldAction(const VLDFieldEntry& entry) {
    sizeAction(entry, false);
}

// The entry is the middle of the box, not its left edge.
void VLDGDetailsTextSizeTab::textXTextFieldAction(const VLDFieldEntry& entry) {
    positionAction(entry, true);
}

void VLDGDetailsTextSizeTab::textYTextFieldAction(const VLDFieldEntry& entry) {
    positionAction(entry, false);
}

// True selects the width and xStretch together; the height action passes false for the height and
// yStretch.
void VLDGDetailsTextSizeTab::textStretchWidthAction(const VLDFieldEntry& entry) {
    stretchAction(entry, true);
}

void VLDGDetailsTextSizeTab::textStretchHeightAction(const VLDFieldEntry& entry) {
    stretchAction(entry, false);
}
