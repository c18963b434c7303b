/*
 * Changes the look of a text area's text between plain, outlined and stroked, and builds a copy
 * with text and box colours exchanged. The three looks are made of text attributes: each command
 * passes a per-run change to one shared helper, which edits a copy of the text and hands the whole
 * result back to the area. The plain look also alters the box style, which has an undo step of its
 * own. Building the reversed copy leaves the area itself as it was.
 */
#include "text/VLDTextAreaStylize.h"

#include "text/VLDTextArea.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDColorComparison.h"
#include "text/TextRunEditing.h"

#include "platform/Color.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"

using platform::Range;
using platform::Ref;

namespace {

// Stroke widths in percent of the font size: positive strokes the glyphs only, negative fills them too.
constexpr double kOutlineStrokeWidth = 3.0;
constexpr double kStrokeStrokeWidth = -3.0;

// Dividing by 255.0 keeps the fractions, about 0.43, 0.43 and 0.78; whole-number division would
// give 0 for each.
Ref<const platform::Color> strokeModeStrokeColor() {
    return platform::Color::calibratedRGB(110 / 255.0, 110 / 255.0, 200 / 255.0);
}

Ref<const platform::Color> strokeModeBodyColor() {
    return platform::Color::calibratedRGB(212 / 255.0, 212 / 255.0, 212 / 255.0);
}

} // namespace

// The selection while the text is being edited, otherwise the whole text. At a caret the range is
// empty, and stylizeRuns then leaves the text alone.
Range VLDTextAreaStylize::stylizeRange() const {
    return area.isBeingEdited() ? area.editorSelection() : platform::makeRange(0, area.contents->length());
}

void VLDTextAreaStylize::stylizeRuns(const std::function<void(platform::TextAttributes&)>& change) {
    const Range range = stylizeRange();
    if (range.length == 0 || platform::maxRange(range) > area.contents->length())
        return;
    const Ref<platform::MutableAttributedString> edited = area.contents->mutableCopy();
    editAttributeRuns(*edited, range, change);
    area.setTextContents(edited->attributedSubstringFromRange(platform::makeRange(0, edited->length())));
}

// The old style is captured before the change. Undoing calls this method again, which registers
// the opposite step and so gives redo. The step builds a new helper on the graphic it is handed
// and holds no pointer to this one.
void VLDTextAreaStylize::swapWithUndoGraphicStyle(const Ref<const VLDGraphicStyle>& style) {
    area.registerUndo([old = area.graphicStyle()](VLDGraphic& graphic) {
        VLDTextAreaStylize(static_cast<VLDTextArea&>(graphic)).swapWithUndoGraphicStyle(old);
    });
    area.willChange();
    area.setGraphicStyle(style);
    area.didChange();
}

// The box style belongs to the whole text area, so its fill and line go off even when only a
// selection is stylized.
void VLDTextAreaStylize::normalStylizeTextWithUndo() {
    if (const Ref<const VLDGraphicStyle> style = area.graphicStyle()) {
        const Ref<VLDMutableGraphicStyle> plain = VLDMutableGraphicStyle::withGraphicStyle(*style);
        plain->setDrawsFill(false);
        plain->setDrawsLine(false);
        swapWithUndoGraphicStyle(VLDGraphicStyle::withGraphicStyle(*plain));
    }
    stylizeRuns([](platform::TextAttributes& attributes) {
        attributes.remove(platform::kStrokeWidthAttributeName);
        attributes.remove(platform::kForegroundColorAttributeName);
    });
    nameUndoAction(area, "Stylize Text: Normal");
}

void VLDTextAreaStylize::outlineStylizeTextWithUndo() {
    stylizeRuns([](platform::TextAttributes& attributes) {
        attributes.set(platform::kStrokeWidthAttributeName, kOutlineStrokeWidth);
    });
    nameUndoAction(area, "Stylize Text: Outline");
}

void VLDTextAreaStylize::strokeStylizeTextWithUndo() {
    stylizeRuns([](platform::TextAttributes& attributes) {
        attributes.set(platform::kStrokeWidthAttributeName, kStrokeStrokeWidth);
        // A stroke colour chosen before stays, with its body colour.
        if (!attributes.contains(platform::kStrokeColorAttributeName)) {
            // The two colours are set as a pair, and the test is made for each run: in a mixed
            // selection, runs with a stroke colour keep theirs while the others get these.
            attributes.set(platform::kStrokeColorAttributeName, strokeModeStrokeColor());
            attributes.set(platform::kForegroundColorAttributeName, strokeModeBodyColor());
        }
    });
    nameUndoAction(area, "Stylize Text: Stroke");
}

// Judges by the box fill and the first character of the range only, so a selection that starts
// plain and goes on outlined still counts as normal. An empty range is normal unless the box is
// filled, and a missing text colour counts as black.
bool VLDTextAreaStylize::textStyleNormal() const {
    const Ref<const VLDGraphicStyle> style = area.graphicStyle();
    if (style && style->drawsFill())
        return false;
    const Range range = stylizeRange();
    if (range.length == 0 || range.location >= area.contents->length())
        return true;
    const platform::TextAttributes first = area.contents->attributesAtIndex(range.location);
    if (first.contains(platform::kStrokeWidthAttributeName))
        return false;
    const Ref<const platform::Color> color = first.color(platform::kForegroundColorAttributeName);
    return !color || colorIsOpaqueBlack(color.get());
}

// Red text on a yellow box becomes yellow text on a red box. Black text without a box becomes
// white on black, and reversing that gives black text without a box again. Empty text gives an
// unchanged copy.
Ref<VLDTextArea> VLDTextAreaStylize::reverseText() const {
    const Ref<VLDTextArea> reversed = platform::refCast<VLDTextArea>(area.copy());
    if (area.contents->length() == 0)
        return reversed;
    const Ref<const VLDGraphicStyle> style = area.graphicStyle();
    const bool filled = style && style->drawsFill() && style->fillColor();
    const Ref<const platform::Color> textColor = filled ? style->fillColor() : platform::Color::white();
    Ref<const platform::Color> boxColor;
    // The assignment in the condition is intended: the loop stops at the first run that has a
    // colour, and that one colour fills the box. Text with no colour at all counts as black.
    for (const platform::AttributedString::Run& run :
         area.contents->attributeRuns(platform::makeRange(0, area.contents->length())))
        if ((boxColor = run.attributes->color(platform::kForegroundColorAttributeName)))
            break;
    if (!boxColor)
        boxColor = platform::Color::black();
    const Ref<platform::MutableAttributedString> text = area.contents->mutableCopy();
    // One colour goes over the whole text, so differences in colour between runs are not kept in
    // the copy.
    text->addAttribute(platform::kForegroundColorAttributeName, textColor,
                       platform::makeRange(0, text->length()));
    reversed->setVLDContents(text->attributedSubstringFromRange(platform::makeRange(0, text->length())));
    const Ref<VLDMutableGraphicStyle> boxStyle =
        VLDMutableGraphicStyle::withGraphicStyle(style ? *style : *VLDGraphicStyle::sharedDefaultDefault());
    // A black box turns into no box: the black text on the page is the reverse.
    if (filled && colorIsOpaqueBlack(style->fillColor().get())) {
        boxStyle->setDrawsFill(false);
    } else {
        boxStyle->setDrawsFill(true);
        boxStyle->setFillColor(boxColor);
    }
    reversed->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*boxStyle));
    return reversed;
}
