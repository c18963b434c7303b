// The text commands a text area answers over its command range (VLDTextRunCommands.h says where that
// range lies): fonts and sizes, the fit of the text in its box and the box's growth after a font change,
// kerning, and the overlines kept in step with typing.

#include "text/VLDTextArea.h"
#include "text/VLDTextAreaBoxChanges.h"

#include "text/TextCommandHooks.h"
#include "text/TextEditingHooks.h"
#include "text/VLDAttributeRunFunctions.h"
#include "text/VLDEditTextView.h"
#include "text/VLDFontExt.h"
#include "text/VLDTextStyle.h"

#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicController.h"
#include "model/GraphicDocument.h"
#include "model/GraphicView.h"
#include "model/VLDHighlightRange.h"

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/Sound.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::Font;
using platform::MutableAttributedString;
using platform::Range;
using platform::Rect;
using platform::Ref;
using platform::Size;
using platform::TextAttributes;

namespace {

} // namespace

// Gives code outside the class the same step that the loosen and tighten commands below pass on,
// so that both move kerning by equal amounts.
double kerningStep() {
    return VLDTextRunCommands::kKernGrid;
}

// Quietly does nothing when the graphic has no document or the document has no undo manager, so
// commands can call it for a text area that stands alone.
void nameUndoAction(const VLDGraphic& graphic, std::string_view name) {
    if (GraphicDocument* document = graphic.graphicDocument())
        if (platform::UndoManager* undo = document->undoManager())
            undo->setActionName(localizedAppString(name));
}

// ---- The command range

bool VLDTextArea::commandOnRangeOrTyping(
    const std::function<bool(MutableAttributedString&, Range)>& onRange,
    const std::function<void(TextAttributes&)>& onTyping,
    const std::function<void(bool changed, bool selection)>& afterStore) {
    // The three callbacks split a command into its change on stored text, its change on typing
    // attributes, and what follows the store. The result tells whether contents were stored, not
    // whether they differ, and callers use it to decide on naming an undo action.
    VLDEditTextView* edit = editTextView();
    // A bare caret covers no characters, so the change goes into the typing attributes for what is
    // typed next. Contents stay untouched and afterStore is not run.
    if (edit && editorSelection().length == 0) {
        TextAttributes typing = edit->typingAttributes();
        onTyping(typing);
        edit->setTypingAttributes(std::move(typing));
        return false;
    }
    if (contents->length() == 0)
        return false;
    // The range is read before the store and put back after it, so onRange may change attributes
    // but must leave the length of the text alone.
    const Range range = analyzeRange();
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    const bool changed = onRange(*edited, range);
    // The copy is stored even when onRange reports no change; that answer only travels on to
    // afterStore.
    setTextContents(frozenRangeText(*edited));
    if (afterStore)
        afterStore(changed, edit != nullptr);
    // The view is asked for again because the store and afterStore run in between, and the pointer
    // taken at the start may no longer be current.
    if (VLDEditTextView* still = editTextView())
        still->callSetSelectedRange(range);
    return true;
}

// ---- Fonts and sizes

Ref<const Font> VLDTextArea::selectionFont() const {
    // While editing, a caret answers with the typing font, which can be null, and a selection
    // answers with the font of its first character, even if later characters differ.
    if (const VLDEditTextView* edit = editTextView()) {
        const Range selection = editorSelection();
        if (selection.length == 0)
            return edit->typingAttributes().font();
        return fontOrFallback(contents->attributesAtIndex(selection.location));
    }
    // Attributes cannot be read at index 0 of an empty text, so without an editor an empty text
    // has no font to report.
    if (contents->length() == 0)
        return nullptr;
    return fontOrFallback(contents->attributesAtIndex(0));
}

void VLDTextArea::setSelectionFont(const Ref<const Font>& font) {
    if (!font)
        return;
    // While the window holds attribute syncing off, the font panel is not told of the font.
    const GraphicController* controller = graphicController();
    const bool holdOff = controller && controller->attributesHoldOffSync();
    commandOnRangeOrTyping(
        [&font, holdOff](MutableAttributedString& text, Range range) {
            applyFontInRange(font, range.location, range.length, &text, holdOff);
            return true;
        },
        [&font](TextAttributes& typing) { typing.set(platform::kFontAttributeName, font); },
        [this](bool, bool selection) {
            // With an editor open the box can only grow around the text; without one, fitTextBox
            // sets the box instead.
            if (selection)
                adjustBoundsAfterFontChange();
            else
                fitTextBox();
        });
}

void VLDTextArea::setSelectionFontFamily(const std::string& family) {
    commandOnRangeOrTyping(
        [&family](MutableAttributedString& text, Range range) {
            applyFontFamilyInRange(family, range.location, range.length, &text);
            return true;
        },
        [&family](TextAttributes& typing) {
            // The conversion may yield no font, and then the typing attributes keep the one they
            // had.
            if (Ref<const Font> converted =
                    platform::FontManager::convertFontToFamily(fontOrFallback(typing), family))
                typing.set(platform::kFontAttributeName, std::move(converted));
        },
        [this](bool, bool selection) {
            if (selection)
                adjustBoundsAfterFontChange();
        });
}

void VLDTextArea::changeTextToSize(double pointSize) {
    // Written as a negated range test so that NaN is turned away too: every comparison with NaN is
    // false, so testing for too small or too large would let it through.
    if (!(pointSize >= kSmallestSize && pointSize <= kLargestSize))
        return;
    commandOnRangeOrTyping(
        [pointSize](MutableAttributedString& text, Range range) {
            return setFontSizeInRange(range.location, range.length, &text, pointSize);
        },
        [pointSize](TextAttributes& typing) {
            if (Ref<const Font> sized =
                    platform::FontManager::convertFontToSize(fontOrFallback(typing), pointSize))
                typing.set(platform::kFontAttributeName, std::move(sized));
        },
        [this](bool changed, bool) {
            // Growth is tried only when some size changed and the text has outgrown its box, so a
            // command that makes text smaller leaves a box that fits as it is.
            if (changed && !doesTextFit())
                adjustBoundsAfterFontChange();
        });
}

void VLDTextArea::changeTextSize(double step) {
    // Infinity and NaN have no integer value, so they must be stopped before the cast below.
    if (!std::isfinite(step))
        return;
    // The cast drops the fraction toward zero: a step of 1.9 counts as 1, and -0.5 as 0.
    const auto whole = static_cast<std::int64_t>(step);
    commandOnRangeOrTyping(
        [whole](MutableAttributedString& text, Range range) {
            return stepFontSizeInRange(whole, range.location, range.length, &text);
        },
        [whole](TextAttributes& typing) {
            const Ref<const Font> font = fontOrFallback(typing);
            // The old size is cut to whole points before the step is added, then held within the
            // limits. A 12.5 point font stepped by 1 becomes 13, not 13.5.
            const double size = std::clamp(std::trunc(font->pointSize()) + static_cast<double>(whole),
                                           kSmallestSize, kLargestSize);
            if (Ref<const Font> sized = platform::FontManager::convertFontToSize(font, size))
                typing.set(platform::kFontAttributeName, std::move(sized));
        },
        [this](bool grew, bool) {
            if (grew && !doesTextFit())
                adjustBoundsAfterFontChange();
        });
}

void VLDTextArea::textFontWithTrait(std::uint64_t trait) {
    // Bold and italic both come through here with their mask. No afterStore is given, so this
    // command does not itself check the fit of the text.
    commandOnRangeOrTyping(
        [trait](MutableAttributedString& text, Range range) {
            toggleFontTraitInRange(trait, range.location, range.length, &text);
            return true;
        },
        [trait](TextAttributes& typing) {
            toggleFontTraitOfAttributes(typing, static_cast<platform::FontTraitMask>(trait),
                                        fallbackRunFont());
        },
        nullptr);
}

void VLDTextArea::boldTextFont() {
    textFontWithTrait(platform::kBoldFontMask);
}

void VLDTextArea::italicTextFont() {
    textFontWithTrait(platform::kItalicFontMask);
}

void VLDTextArea::obliqueTextFont() {
    // Slant is toggled as an attribute of its own, apart from the italic trait, so it does not go
    // through textFontWithTrait.
    commandOnRangeOrTyping(
        [](MutableAttributedString& text, Range range) {
            toggleObliquenessInRange(range.location, range.length, &text);
            return true;
        },
        [](TextAttributes& typing) { toggleObliquenessOfAttributes(typing); }, nullptr);
}

void VLDTextArea::applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const std::string& key) {
    // The key picks which line attribute the style and mask bits act on, so one body serves
    // underline and strikethrough. It is captured by reference, which holds because the callbacks
    // run before this call returns.
    commandOnRangeOrTyping(
        [style, mask, &key](MutableAttributedString& text, Range range) {
            applyUnderlineOrStrikeInRange(style, mask, range.location, range.length, &text, key);
            return true;
        },
        [style, mask, &key](TextAttributes& typing) { applyLineBitsToAttributes(typing, style, mask, key); },
        nullptr);
}

void VLDTextArea::scriptText(std::int64_t level) {
    const bool stored = commandOnRangeOrTyping(
        [level](MutableAttributedString& text, Range range) {
            scriptInRange(level, range.location, range.length, &text);
            return true;
        },
        [level](TextAttributes& typing) { typing.set(platform::kSuperscriptAttributeName, level); }, nullptr);
    // Changing only the typing attributes stores no text, so there is no action to name.
    if (stored)
        nameUndoAction(*this, level > 0 ? "Superscript" : "Subscript");
}

void VLDTextArea::unscriptText() {
    const bool stored = commandOnRangeOrTyping(
        [](MutableAttributedString& text, Range range) {
            unscriptInRange(range.location, range.length, &text);
            return true;
        },
        [](TextAttributes& typing) {
            // Raised or lowered text can come from either attribute, so both are removed to bring
            // typing back to the baseline.
            typing.remove(platform::kSuperscriptAttributeName);
            typing.remove(platform::kBaselineOffsetAttributeName);
        },
        // The points given back may no longer fit the box.
        [this](bool, bool) {
            if (!doesTextFit())
                adjustBoundsAfterFontChange();
        });
    if (stored)
        nameUndoAction(*this, "Unscript");
}

// ---- Fit and growth

bool VLDTextArea::doesTextFit() const {
    // Empty text fits a box of any size, which also spares the layout.
    if (contents->length() == 0)
        return true;
    // A text area linked onward counts as fitting whatever its height, so the size commands do not
    // grow it.
    if (allowTextLink() && postLinkTextConnector())
        return true;
    const Rect layout = layoutBounds();
    // Half a point of slack: a box sized to its text exactly fits it.
    return requiredSize(layout.size.width).height <= layout.size.height + 0.5;
}

// The view is invalidated before the box changes, so that the area covered by the old drawing is
// repainted as well.
void VLDTextArea::adjustBoundsAfterFontChange() {
    if (graphicDocument())
        if (GraphicView* view = graphicView())
            view->invalidateGraphic(*this);
    if (VLDEditTextView* edit = editTextView())
        edit->invalidateLayout();
    const Rect box = hiddenBounds();
    const Size required = requiredSize(box.size.width);
    Rect grown = box;
    // Each side takes the larger value, so the box never shrinks here. A box of 100 by 40 whose
    // text needs 90 by 55 becomes 100 by 55.
    grown.size.width = std::max(box.size.width, required.width);
    grown.size.height = std::max(box.size.height, required.height);
    if (grown.size.width != box.size.width || grown.size.height != box.size.height) {
        // Undoing the font change takes the box back with it.
        if (graphicDocument())
            VLDTextAreaBoxChanges(*this).undoSetBoundsTextArea(grown);
        else
            VLDTextAreaBoxChanges(*this).setBoundsTextArea(grown);
    }
    // Runs even when the box kept its size, since the text itself has changed by then.
    didChange();
}

// ---- The inspected run and character

void VLDTextArea::changeFontFamily(const std::string& family) {
    // The runs are collected once, before the loop, and each is converted from its own attributes,
    // so differences in size or trait between runs are not flattened by a shared font.
    for (const VLDAttributeRun& run : attributeRangesCoveringRange(analyzeRange()))
        changeFontFamilyWithDictionary(family, &run.attributes, run.range);
    invalidateBounds();
}

// ---- Style actions on the inspected run

void VLDTextArea::kernDefaultTextFontAction() {
    Range range;
    std::optional<TextAttributes> attributes = inspectingRange(&range);
    if (!attributes)
        return;
    // A missing kern attribute already means the font's own kerning, so there is nothing to remove
    // and the command beeps.
    if (!attributes->contains(platform::kKernAttributeName)) {
        platform::Sound::beep();
        return;
    }
    attributes->remove(platform::kKernAttributeName);
    if (setInspectedAttributes(*attributes, range))
        nameUndoAction(*this, "Default Kerning");
}

void VLDTextArea::kernOffTextFontAction() {
    Range range;
    std::optional<TextAttributes> attributes = inspectingRange(&range);
    if (!attributes)
        return;
    // Zero is stored rather than the attribute removed: zero turns kerning off, while no attribute
    // brings back the font's own kerning.
    attributes->set(platform::kKernAttributeName, platform::AttributeValue(0.0));
    if (setInspectedAttributes(*attributes, range))
        nameUndoAction(*this, "Kerning None");
}

// ---- Kerning on the command range

void VLDTextArea::kernRunsOfCommandRange(const std::function<void(TextAttributes&)>& change) {
    // Unlike commandOnRangeOrTyping, this has no path for typing attributes; it works on stored
    // runs only.
    if (contents->length() == 0)
        return;
    if (graphicDocument())
        if (GraphicView* view = graphicView())
            view->invalidateGraphic(*this);
    const Range range = isBeingEdited() ? editorSelection() : platform::makeRange(0, contents->length());
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    // Runs are read from contents while the changes go into the copy, so the walk is not disturbed
    // by its own edits.
    for (const VLDAttributeRun& run : attributeRangesCoveringRange(range)) {
        // setAttributes replaces the whole set for the run, so change must start from the run's
        // full attributes or font and colour would be lost.
        TextAttributes attributes = run.attributes;
        change(attributes);
        edited->setAttributes(attributes, run.range);
    }
    setTextContents(frozenRangeText(*edited));
    if (VLDEditTextView* edit = editTextView()) {
        edit->callSetSelectedRange(range);
        edit->invalidateLayout();
    }
}

void VLDTextArea::loosenKerningWithUndo() {
    allRangesDeltaKern(kKernGrid);
    nameUndoAction(*this, "Loosen Kerning");
}

void VLDTextArea::tightenKerningWithUndo() {
    allRangesDeltaKern(-kKernGrid);
    nameUndoAction(*this, "Tighten Kerning");
}

bool VLDTextArea::anyTextWithKerningOn() const {
    // Kerning adjusts the space between neighbours, so fewer than two characters have none to
    // report.
    if (contents->length() < 2)
        return false;
    const Range range = isBeingEdited() ? editorSelection() : platform::makeRange(0, contents->length());
    for (const VLDAttributeRun& run : attributeRangesCoveringRange(range)) {
        const platform::AttributeValue* kern = run.attributes.find(platform::kKernAttributeName);
        // A run without the attribute counts as kerned, because the font's own kerning applies to
        // it. Only an explicit value close to zero counts as off.
        if (!kern || std::fabs(kern->number()) > kTextAreaCommandRangeNoKern)
            return true;
    }
    return false;
}

bool VLDTextArea::anyTextWithKerningNotDefault() const {
    if (contents->length() < 2)
        return false;
    const Range range = isBeingEdited() ? editorSelection() : platform::makeRange(0, contents->length());
    // Here the mere presence of the attribute decides, so an explicit zero counts as not default
    // although anyTextWithKerningOn treats it as off.
    for (const VLDAttributeRun& run : attributeRangesCoveringRange(range))
        if (run.attributes.contains(platform::kKernAttributeName))
            return true;
    return false;
}
