// The paragraph and tab values of a text area as the paragraph and tab panels edit them: the paragraph
// read from and put over the text, the tab set of the edited text (kept in the text's list of tab sets,
// each bound to a character range), and the padding of the text from its frame.

#include "text/VLDTextArea.h"

#include "attributes/VLDParagraph.h"
#include "attributes/VLDTabs.h"
#include "text/TextRunEditing.h"
#include "text/VLDEditTextView.h"
#include "text/VLDTextAreaTabSets.h"

#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextAttributes.h"

#include <algorithm>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;
using platform::Ref;

namespace {

// The paragraph style in force at index, or null where the text has none there. The platform call
// fills effective with the range around index that it reports for this value, which graphicTabs
// uses as the extent of a new tab set. Callers keep index below the text's length.
Ref<const ParagraphStyle> paragraphStyleAt(const AttributedString& text, std::size_t index,
                                           Range* effective) {
    const platform::AttributeValue* value =
        text.attributeAtIndex(platform::kParagraphStyleAttributeName, index, effective);
    return value ? value->paragraphStyle() : nullptr;
}

} // namespace

// Puts only the tab stops of tabs into the range. Each attribute run is changed by itself, so runs
// with different alignment or spacing keep those settings and end up sharing just the stops. An
// empty range changes nothing.
void applyTabSetToTextRange(const VLDTabs& tabs, Range range, MutableAttributedString& text,
                            const ParagraphStyle& fallback) {
    if (range.length == 0)
        return;
    editAttributeRuns(text, range, [&](platform::TextAttributes& attributes) {
        const platform::AttributeValue* value = attributes.find(platform::kParagraphStyleAttributeName);
        const Ref<const ParagraphStyle> style = value ? value->paragraphStyle() : nullptr;
        // The style is copied before loading because other runs may hold the same style object. A
        // run without one starts from fallback, so it still receives the stops.
        const Ref<platform::MutableParagraphStyle> loaded = (style ? *style : fallback).mutableCopy();
        tabs.loadToParagraphStyle(*loaded);
        attributes.set(platform::kParagraphStyleAttributeName, Ref<const ParagraphStyle>(loaded));
    });
}

// The whole text, whatever is selected. Paragraph values are read at its start and written over
// all of it, unlike tab stops, which follow analyzeRange.
Range VLDTextArea::editedRange() const {
    return platform::makeRange(0, contents->length());
}

VLDGraphic* VLDTextArea::tabTarget() const {
    return acceptsParagraph() ? const_cast<VLDTextArea*>(this) : nullptr;
}

// The first character's style stands for the whole text. Empty text has no character to ask, so
// the paragraph is then made from a null style. The padding is the text area's own field and is
// added separately.
Ref<VLDParagraph> VLDTextArea::graphicParagraph() {
    const Range range = editedRange();
    const Ref<const ParagraphStyle> style =
        range.location < contents->length() ? paragraphStyleAt(*contents, range.location, nullptr) : nullptr;
    Ref<VLDParagraph> paragraph = VLDParagraph::initWithParagraphStyle(style.get());
    paragraph->setLineFragmentPadding(padding);
    return paragraph;
}

// Replaces the paragraph style of every run, tab stops included. A caller that wants to keep the
// stops loads them into style first, as setRespectingTabsGraphicParagraph does.
void VLDTextArea::setGraphicParagraphStyle(const ParagraphStyle& style) {
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    // The text keeps its own reference to the style, so it outlives the caller's local one.
    edited->addAttribute(platform::kParagraphStyleAttributeName, Ref<const ParagraphStyle>::retaining(&style),
                         editedRange());
    setVLDContentsWithMutableAttributedString(*edited);
    invalidateBounds();
}

void VLDTextArea::setGraphicParagraph(const Ref<const VLDParagraph>& paragraph) {
    if (paragraph)
        setGraphicParagraphStyle(*paragraph->paragraphStyle());
}

void VLDTextArea::setRespectingTabsGraphicParagraph(const Ref<const VLDParagraph>& paragraph) {
    if (!paragraph)
        return;
    // The stops have to be fetched before the new style is written, because graphicTabs reads them
    // from the styles still in the text.
    const Ref<platform::MutableParagraphStyle> style = paragraph->paragraphStyle();
    // The paragraph carries no stops: the text's own go back in.
    if (const Ref<VLDTabs> tabs = graphicTabs())
        tabs->loadToParagraphStyle(*style);
    setGraphicParagraphStyle(*style);
}

// Gives the tab set for the caret or for the analyzed range, or null when there is no text or no
// paragraph style to read. The call is not a pure read: it refreshes the set it finds from the
// text's style, or adds a new one to tabSets. The result is the stored object, not a copy, so
// changes to it reach the list.
Ref<VLDTabs> VLDTextArea::graphicTabs() {
    if (const VLDEditTextView* edit = editTextView()) {
        const Range selection = editorSelection();
        if (selection.length == 0) {
            // At a caret the stops are those the next typed character takes; the list is not consulted.
            if (!typingTabSet)
                typingTabSet = VLDTabs::initDefaultDefault();
            if (const Ref<const ParagraphStyle> style = edit->typingAttributes().paragraphStyle())
                typingTabSet->loadFromNSParagraphStyle(*style);
            typingTabSet->setRangeTab(selection);
            return typingTabSet;
        }
    }
    const std::size_t length = contents->length();
    if (length == 0)
        return nullptr;
    const Range range = analyzeRange();
    // An empty range takes the character before it. With 10 characters and the caret at 10, at
    // becomes 9, the last valid index; at the start it stays 0. The later min with length - 1
    // keeps the lookup inside the text for any other location.
    const std::size_t at = range.length == 0 && range.location > 0 ? range.location - 1 : range.location;
    Range paragraph;
    const Ref<const ParagraphStyle> style = paragraphStyleAt(*contents, std::min(at, length - 1), &paragraph);
    if (!style)
        return nullptr;
    const std::size_t loc = range.location;
    for (const Ref<VLDTabs>& tabs : tabSets) {
        if (platform::locationInRange(loc, tabs->rangeTab())) {
            tabs->loadFromNSParagraphStyle(*style);
            return tabs;
        }
    }
    // A new set for the paragraph, fitted into the gap it lies in so that the list stays in order.
    Ref<VLDTabs> made = VLDTabs::initWithParagraphStyle(style.get());
    const std::size_t start = paragraph.location;
    const std::size_t end = platform::maxRange(paragraph);
    if (tabSets.empty()) {
        made->setRangeTab(paragraph);
        tabSets.push_back(made);
        return made;
    }
    const Range first = tabSets.front()->rangeTab();
    const Range last = tabSets.back()->rangeTab();
    if (loc < first.location) {
        // The new set stops where the first one begins. With the first at {10, 5}, a paragraph of
        // {2, 20} and loc 4, it gets {2, 8}. The subtraction cannot wrap, since start is at most
        // loc, which is below first.location.
        made->setRangeTab(platform::makeRange(start, std::min(paragraph.length, first.location - start)));
        tabSets.insert(tabSets.begin(), made);
    } else if (loc >= last.location) {
        // The new set begins after the last one ends. With the last at {0, 10}, a paragraph of {5,
        // 20} and loc 12, it gets {10, 15}. When nothing is left past the last set the length is 0
        // rather than a wrapped unsigned value.
        const std::size_t from = std::max(start, platform::maxRange(last));
        made->setRangeTab(platform::makeRange(from, end > from ? end - from : 0));
        tabSets.push_back(made);
    } else {
        // Finds the first set that starts after loc. The search can begin at 1 because loc is not
        // before the first set, and it ends inside the list because loc is before the last.
        // Between sets {0, 5} and {20, 5}, a paragraph of {3, 22} with loc 10 gives {5, 15}.
        std::size_t i = 1;
        while (i < tabSets.size() && tabSets[i]->rangeTab().location <= loc)
            ++i;
        const std::size_t from = std::max(start, platform::maxRange(tabSets[i - 1]->rangeTab()));
        const std::size_t to = std::min(end, tabSets[i]->rangeTab().location);
        made->setRangeTab(platform::makeRange(from, to > from ? to - from : 0));
        tabSets.insert(tabSets.begin() + static_cast<std::ptrdiff_t>(i), made);
    }
    return made;
}

// Puts the stops into the typing attributes at a caret, and otherwise into both the text's
// paragraph styles and the tab set list. Those two have to change together, because graphicTabs
// finds a set by its range and then loads it from the style.
void VLDTextArea::setGraphicTabs(const Ref<const VLDTabs>& value) {
    if (!value)
        return;
    VLDEditTextView* edit = editTextView();
    if (edit && editorSelection().length == 0) {
        // At a caret only what is typed next takes the stops.
        platform::TextAttributes typing = edit->typingAttributes();
        const Ref<const ParagraphStyle> style = typing.paragraphStyle();
        const Ref<platform::MutableParagraphStyle> loaded =
            (style ? *style : *ParagraphStyle::defaultParagraphStyle()).mutableCopy();
        value->loadToParagraphStyle(*loaded);
        typing.set(platform::kParagraphStyleAttributeName, Ref<const ParagraphStyle>(loaded));
        edit->setTypingAttributes(std::move(typing));
        return;
    }
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    const Range range = analyzeRange();
    applyTabSetToTextRange(*value, range, *edited, *ParagraphStyle::defaultParagraphStyle());
    if (range == platform::makeRange(0, edited->length())) {
        // The whole text: its one set replaces the list.
        Ref<VLDTabs> tabs = value->copy();
        // The copy is bound to the full range, so the caller's set keeps its own range.
        tabs->setRangeTab(range);
        VLDTextAreaTabSets(*this).fullRangeSetGraphicTabs(tabs);
    } else {
        VLDTextAreaTabSets(*this).setGraphicTabsWithRange(*value, range);
    }
    // The selection is noted before the contents are swapped and put back afterwards. The edit
    // view is asked for again rather than reusing edit, so nothing depends on the earlier pointer.
    const Range selection = editorSelection();
    swapWithUndoVLDContents(edited->attributedSubstringFromRange(platform::makeRange(0, edited->length())),
                            contents);
    if (VLDEditTextView* still = editTextView()) {
        still->callSetSelectedRange(selection);
        still->invalidateLayout();
    }
}

std::optional<double> VLDTextArea::lineFragmentPaddingNumber() const {
    return padding;
}

void VLDTextArea::setLineFragmentPaddingWithNumber(double value) {
    setAndAdjustLineFragmentPadding(value);
}

// A value that is not finite is ignored, as it would spread into the bounds. Going from padding 5
// to 8 moves x from 100 to 97 and widens 200 to 206: the text still starts at 105 and is still 190
// wide.
void VLDTextArea::setAndAdjustLineFragmentPadding(double value) {
    if (!std::isfinite(value))
        return;
    // The text stays in place: the box grows by the change on both sides.
    const double change = value - padding;
    platform::Rect bounds = hiddenBounds();
    bounds.origin.x -= change;
    bounds.size.width += 2 * change;
    invalidateBounds();
    setHiddenBounds(bounds);
    padding = value;
}
