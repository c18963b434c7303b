// What the text commands do to a text area's own text: fonts, sizes, traits, weight, alignment, underline,
// strike, overline, kerning and colour, over the whole text, each change one undoable change of contents.

#include "text/VLDTextArea.h"
#include "text/VLDTextAreaBoxChanges.h"
#include "text/VLDTextAreaOverlines.h"
#include "text/VLDTextAreaTabSets.h"

#include "text/TextRunEditing.h"
#include "text/VLDAttributeRunFunctions.h"
#include "text/VLDEditTextView.h"
#include "text/VLDTextStyle.h"

#include "model/VLDHighlightRange.h"

#include "attributes/VLDParagraph.h"
#include "attributes/VLDTabs.h"
#include "model/GraphicView.h"
#include "model/VLDGraphic.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/FontPanel.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RichText.h"
#include "platform/TextAttributes.h"

#include <algorithm>
#include <cmath>

using platform::AttributedString;
using platform::Font;
using platform::MutableAttributedString;
using platform::Range;
using platform::Ref;

namespace {

Range wholeText(const AttributedString& text) {
    return platform::makeRange(0, text.length());
}

// A run without a font, or with a null one, counts as set in the default font, so callers have a
// font to convert.
Ref<const Font> runFont(const platform::TextAttributes& attributes) {
    const platform::AttributeValue* value = attributes.find(platform::kFontAttributeName);
    Ref<const Font> font = value ? value->font() : nullptr;
    return font ? font : Font::defaultFont();
}

} // namespace

// Calls change once for each attribute run and not once for the text, so differing fonts are
// converted separately. A null result leaves that run as it is. An empty text has no runs and is
// not edited at all.
void VLDTextArea::fontsEdited(const std::function<Ref<const Font>(const Ref<const Font>&)>& change) {
    if (contents->length() == 0)
        return;
    editContents([&change](MutableAttributedString& text) {
        editAttributeRuns(text, wholeText(text), [&change](platform::TextAttributes& attributes) {
            if (Ref<const Font> changed = change(runFont(attributes)))
                attributes.set(platform::kFontAttributeName, std::move(changed));
        });
    });
}

// Judges by the first character alone: a text whose first paragraph is centred and whose second is
// right-aligned reports centred. Without a paragraph style the answer is left.
std::int32_t VLDTextArea::paragraphAlignment() const {
    if (contents->length() == 0)
        return kNoParagraphAlignment;
    const platform::AttributeValue* value =
        contents->attributeAtIndex(platform::kParagraphStyleAttributeName, 0);
    const Ref<const platform::ParagraphStyle> style = value ? value->paragraphStyle() : nullptr;
    return static_cast<std::int32_t>(style ? style->alignment() : platform::TextAlignment::left);
}

void VLDTextArea::setParagraphAlignment(std::int32_t alignment) {
    // The number is cast to the enumeration below, so values outside it are turned away first.
    if (alignment < 0 || alignment > static_cast<std::int32_t>(VLDParagraph::kAlignNatural))
        return;
    editContents([alignment](MutableAttributedString& text) {
        editAttributeRuns(text, wholeText(text), [alignment](platform::TextAttributes& attributes) {
            const platform::AttributeValue* value = attributes.find(platform::kParagraphStyleAttributeName);
            const Ref<const platform::ParagraphStyle> style = value ? value->paragraphStyle() : nullptr;
            // Each run starts from its own style, so its other paragraph settings survive; a run
            // without one starts from the default style. The copy is needed because the style
            // found in the text is const and may be shared.
            const Ref<platform::MutableParagraphStyle> changed =
                (style ? style : platform::ParagraphStyle::defaultParagraphStyle())->mutableCopy();
            changed->setAlignment(static_cast<platform::TextAlignment>(alignment));
            attributes.set(platform::kParagraphStyleAttributeName,
                           Ref<const platform::ParagraphStyle>(changed));
        });
    });
}

// The answers add to what the flags hold already, so a group asks each of its texts in turn.
void VLDTextArea::checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                              std::int32_t* strikeBits) const {
    std::int64_t underline = 0;
    std::int64_t strike = 0;
    bool accepts = false;
    // With a caret there are no selected characters to look at, so the typing attributes answer
    // for the text to come; accepts stays false in that case.
    if (const VLDEditTextView* edit = editTextView(); edit && editorSelection().length == 0) {
        const platform::TextAttributes& typing = edit->typingAttributes();
        underline = static_cast<std::int64_t>(typing.number(platform::kUnderlineStyleAttributeName));
        strike = static_cast<std::int64_t>(typing.number(platform::kStrikethroughStyleAttributeName));
    } else {
        const Range range = analyzeRange();
        underlineAndStrikeStylesInRange(contents.get(), range.location, range.length, &accepts, &underline,
                                        &strike);
    }
    if (acceptsUnderline)
        *acceptsUnderline = *acceptsUnderline || accepts;
    // Bits are joined, not replaced: a text with style 1 and another with style 2 leave 3 in the
    // flags. Each pointer may be null when the caller does not want that answer.
    if (underlineBits)
        *underlineBits |= static_cast<std::int32_t>(underline);
    if (strikeBits)
        *strikeBits |= static_cast<std::int32_t>(strike);
}

// The answers come from one of three places: the typing attributes at a caret, the characters of
// the analysed range, or the starting values when the text is empty.
void VLDTextArea::checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold, bool* isItalic,
                                         bool* isOblique, bool* isOverline, bool* acceptsOverline) const {
    bool canBold = false, canItalic = false, bold = false, italic = false, oblique = false, over = false;
    bool canOver = true;
    if (const VLDEditTextView* edit = editTextView(); edit && editorSelection().length == 0) {
        const AttributeTraits traits = traitsOfAttributes(edit->typingAttributes(), Font::defaultFont());
        canBold = traits.acceptsBold;
        canItalic = traits.acceptsItalic;
        bold = traits.isBold;
        italic = traits.isItalic;
        oblique = traits.isOblique;
        // An overline belongs to a range of characters, and applyOverline() ignores an empty one,
        // so a caret cannot take it.
        canOver = false;
    } else if (contents->length() > 0) {
        const Range range = analyzeRange();
        fontTraitStatesInRange(contents.get(), range.location, range.length, &canBold, &canItalic, &bold,
                               &italic, &oblique);
        // Overlines are kept in a list of their own beside the attributed string, which is why the
        // trait scan cannot report them.
        over = overlineList && overlineList->rangeIntersectingRange(range).location != platform::kNotFound;
    }
    // A flag that is already true stays true, and a null flag is skipped.
    const auto add = [](bool* flag, bool value) {
        if (flag)
            *flag = *flag || value;
    };
    add(acceptsBold, canBold);
    add(acceptsItalic, canItalic);
    add(isBold, bold);
    add(isItalic, italic);
    add(isOblique, oblique);
    add(isOverline, over);
    add(acceptsOverline, canOver);
}

// The change is made on a copy of the list, because the present list is handed over as the old
// state and has to stay as it was for undo.
void VLDTextArea::applyOverline(bool overline) {
    const Range range = analyzeRange();
    if (range.location == platform::kNotFound || range.length == 0)
        return;
    if (overline) {
        const Ref<VLDRangeArray> changed =
            overlineList ? overlineList->copy() : platform::make<VLDRangeArray>();
        changed->addRange(range);
        VLDTextAreaOverlines(*this).swapWithUndoOverlines(changed, overlineList);
        nameUndoAction(*this, "Add Overline");
    } else {
        if (overlineList) {
            const Ref<VLDRangeArray> changed = overlineList->copy();
            changed->removeRange(range);
            VLDTextAreaOverlines(*this).swapWithUndoOverlines(changed, overlineList);
        }
        nameUndoAction(*this, "Remove Overline");
    }
}

// A tag of 1 means heavier and any other value lighter. While the text is edited only the
// selection changes, otherwise all of it.
void VLDTextArea::changeTextWeight(std::int64_t senderTag) {
    if (contents->length() == 0)
        return;
    const bool heavier = senderTag == 1;
    // Called before the change, while the text still has its old look and size.
    if (graphicDocument())
        if (GraphicView* view = graphicView())
            view->invalidateGraphic(*this);
    const Range range = isBeingEdited() ? editorSelection() : wholeText(*contents);
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    editAttributeRuns(*edited, range, [heavier](platform::TextAttributes& attributes) {
        // A null result means that run keeps its font, while the others may still change.
        if (Ref<const Font> changed = platform::FontManager::convertWeight(heavier, runFont(attributes)))
            attributes.set(platform::kFontAttributeName, std::move(changed));
    });
    setTextContents(edited->attributedSubstringFromRange(wholeText(*edited)));
    // Only a heavier face can need more room; a lighter one never shrinks the box.
    if (heavier && !doesTextFit()) {
        const platform::Rect box = hiddenBounds();
        // The present width is given and the box keeps its origin, so the extra room is added away
        // from that corner. It is measured after the new contents are set, as the old ones would
        // give the old size.
        const platform::Size required = requiredSize(box.size.width);
        // The undoable form is used only for a text that belongs to a document.
        if (graphicDocument())
            VLDTextAreaBoxChanges(*this).undoSetBoundsTextArea({box.origin, required});
        else
            VLDTextAreaBoxChanges(*this).setBoundsTextArea({box.origin, required});
        didChange();
    }
}

// True as soon as one run would come out with another weight. Comparing weights matters because
// the conversion can hand back a font of the same weight, which is no change. Uses the same range
// as changeTextWeight(), so the two agree on which text is meant.
bool VLDTextArea::canAnyTextChangeWeight(bool heavier) const {
    bool can = false;
    const Range range = isBeingEdited() ? editorSelection() : wholeText(*contents);
    for (const VLDAttributeRun& run : attributeRangesCoveringRange(range)) {
        const Ref<const Font> font = runFont(run.attributes);
        const Ref<const Font> changed = platform::FontManager::convertWeight(heavier, font);
        can = can || (changed && changed->weight() != font->weight());
    }
    return can;
}

// Does nothing for a null colour or an empty text. Only the colour attribute is replaced; fonts
// and the other attributes stay.
void VLDTextArea::touchBarSetTextColor(const Ref<const platform::Color>& color, bool withUndo) {
    if (!color || contents->length() == 0)
        return;
    if (withUndo) {
        changeTextColorWithUndo(color);
        return;
    }
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    edited->addAttribute(platform::kForegroundColorAttributeName, color, wholeText(*edited));
    // This path registers no undo step itself, so it announces the change around the new contents
    // on its own.
    willChange();
    setVLDContentsWithMutableAttributedString(*edited);
    didChange();
}

void VLDTextArea::copyFontTextFontAction() {
    // Without a font for the selection the pasteboard keeps what it holds.
    if (const Ref<const Font> font = selectionFont())
        platform::copyFontToPasteboard(*font);
}

// Only the family is taken: sizes and traits of the text stay.
void VLDTextArea::pasteFontTextFontAction() {
    const Ref<const Font> font = platform::fontFromPasteboard();
    if (!font || contents->length() == 0)
        return;
    const Range range = analyzeRange();
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    applyFontFamilyInRange(font->familyName(), range.location, range.length, edited.get());
    // The family was applied to a copy, so contents is still the old text when both are passed to
    // the swap.
    swapOldTextContents(contents, edited->attributedSubstringFromRange(wholeText(*edited)));
}

// While the text is edited only a set that overlaps the selection is offered, so a caret gives
// none.
std::optional<platform::PlistData> VLDTextArea::tabsData() const {
    if (isBeingEdited())
        return VLDTextAreaTabSets::tabsDataForRange(*this, editorSelection());
    // The whole text offers its first set, even one stored without a range of its own.
    if (tabSets.empty())
        return std::nullopt;
    if (std::optional<platform::PlistData> met =
            VLDTextAreaTabSets::tabsDataForRange(*this, platform::makeRange(0, contents->length())))
        return met;
    // Reached when no set overlaps the text, as with a set of length 0 or an empty text.
    return VLDTextAreaTabSets::tabsDataOfSet(*tabSets.front());
}

// Looks at the first character only. The length is tested first because an empty text has no index
// 0.
bool VLDTextArea::anyParagraph() const {
    return contents->length() > 0 && contents->attributeAtIndex(platform::kParagraphStyleAttributeName, 0);
}

// Only the start of the range matters, so unlike tabsData() a caret inside the text gives an
// answer: in a text of 10 characters a caret at 4 gives the paragraph there, and one at 10 gives
// none.
std::optional<platform::PlistData> VLDTextArea::paragraphData() const {
    return VLDTextAreaTabSets::paragraphDataForRange(
        *this, isBeingEdited() ? editorSelection() : platform::makeRange(0, contents->length()));
}

// ---- Colours, the font panel's attributes and shadows over the whole text

void VLDTextArea::changeTextColorWithUndo(const Ref<const platform::Color>& color) {
    setColorWithUndo(color, platform::kForegroundColorAttributeName, "Change Text Color");
}

void VLDTextArea::changeTextAttributes(const platform::FontPanel& sender) {
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    // The panel converts each run's own attributes, not one set for the whole text, so runs can
    // keep their differences. The sender is captured by reference and is used only during this
    // call.
    convertTextAttributesInRange(
        [&sender](const platform::TextAttributes& run) { return sender.convertAttributes(run); }, 0,
        edited->length(), edited.get());
    setTextContents(edited->attributedSubstringFromRange(platform::makeRange(0, edited->length())));
    nameUndoAction(*this, "Change Text");
}

bool VLDTextArea::anyBitmapShadows() const {
    return VLDGraphic::anyBitmapShadows() || attributedStringHasShadow(*contents);
}

// Pairs with restoreBitmapShadow(). Scaling twice without a restore between would hold the text
// already scaled once, and the first one would be lost.
void VLDTextArea::scaleBitmapShadow(double factor) {
    VLDGraphic::scaleBitmapShadow(factor);
    if (!attributedStringHasShadow(*contents))
        return;
    if (const Ref<const platform::AttributedString> scaled =
            attributedStringWithScaledShadows(*contents, factor)) {
        // Held before the new contents go in, as afterwards the unscaled text could no longer be
        // reached through contents.
        setHoldRestoreContents(contents);
        setVLDContents(scaled);
    }
}

// Puts the held text back as it was instead of dividing the shadows by the factor, so no rounding
// creeps in; the factor serves only the base class. When scaleBitmapShadow() found no shadow in
// the text, nothing was held and the text is left alone.
void VLDTextArea::restoreBitmapShadow(double factor) {
    VLDGraphic::restoreBitmapShadow(factor);
    if (!holdRestoreContents())
        return;
    // Taken out first: setting the contents may read what is held.
    const Ref<const platform::AttributedString> restored = holdRestoreContents();
    setVLDContents(restored);
    aside->contents = nullptr;
}
