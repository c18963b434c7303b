/*
 * Routes a group's text operations to its members. Most changes go through eachText and reach all
 * members carrying text, while queries go through anyText or take the answer of the first suitable
 * member. A nested group answers through a text target of its own, so calls can recurse.
 * textTarget, graphicWithRange and highlightRanges share one numbering, in which empty texts take
 * no room, and must change together.
 */
#include "model/VLDGroupText.h"

#include "model/VLDGroup.h"
#include "model/VLDHighlightRange.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/UndoManager.h"

using platform::Range;
using platform::Ref;

namespace {

using Members = std::vector<Ref<VLDGraphic>>;

// A member that the text operations reach: one carrying text now.
VLDTextTarget* textMember(const Ref<VLDGraphic>& member) {
    // Null either when the member carries no text now or when it offers no interface, so callers
    // must check the result.
    return member->hasTextTarget() ? member->textTargetInterface() : nullptr;
}

// Visits the members in order with no early stop, which is why queries wanting the first answer
// have loops of their own.
template <typename Body> void eachText(const Members& members, Body body) {
    for (const Ref<VLDGraphic>& member : members)
        if (VLDTextTarget* target = textMember(member))
            body(*target);
}

// Stops at the first text member that passes the test; false for a group without text members.
template <typename Test> bool anyText(const Members& members, Test test) {
    for (const Ref<VLDGraphic>& member : members)
        if (const VLDTextTarget* target = textMember(member); target && test(*target))
            return true;
    return false;
}

// Counts UTF-16 units, so a character outside the basic plane counts as 2; range locations are
// compared in this unit. A missing text counts as empty.
std::size_t textLength(const VLDTextTarget& target) {
    const std::optional<std::u16string> text = target.textTarget();
    return text ? text->size() : 0;
}

// The text as it is now, kept apart from a text area that may edit its own string in place.
Ref<const platform::AttributedString> frozenText(const VLDGraphic& member) {
    const Ref<const platform::AttributedString> contents = member.vldContents();
    if (!contents)
        return nullptr;
    return contents->attributedSubstringFromRange({0, contents->length()});
}

// Puts contents back into a text area and registers the way back, so that undo and redo alternate.
void swapTextWithUndo(const Ref<VLDGraphic>& member, const Ref<const platform::AttributedString>& contents,
                      platform::UndoManager* undo) {
    VLDTextTarget* target = member->textTargetInterface();
    if (!target)
        return;
    // Read before the old text goes in, or redo would have nothing to return to. With A changed to
    // B, undo saves B, sets A and registers the step back to B; redo then saves A and sets B.
    const Ref<const platform::AttributedString> current = frozenText(*member);
    target->setTextContents(contents);
    if (undo)
        undo->registerUndo(member.get(),
                           [member, current, undo] { swapTextWithUndo(member, current, undo); });
}

} // namespace

const std::u16string& VLDGroupText::groupStringSeparator() {
    static const std::u16string separator = u" ";
    return separator;
}

// With members "ab", an empty one and "cde", the joined text is "ab cde ": start goes from 0 to 3,
// and location 4 becomes 1 in the third member. Location 2 is the separator and belongs to no
// member. The location alone decides and is rewritten; the length stays as it came.
VLDGraphic* VLDGroupText::graphicWithRange(Range* range) const {
    std::size_t start = 0;
    for (const Ref<VLDGraphic>& member : group.groupArray()) {
        const VLDTextTarget* target = textMember(member);
        const std::size_t length = target ? textLength(*target) : 0;
        if (length == 0)
            continue;
        // The order of the tests matters: start is unsigned, so for a location before it the
        // subtraction would wrap to a huge number.
        if (range->location >= start && range->location - start < length) {
            range->location -= start;
            return member.get();
        }
        start += length + groupStringSeparator().size();
    }
    return nullptr;
}

bool VLDGroupText::hasText() const {
    for (const Ref<VLDGraphic>& member : group.groupArray())
        if (member->hasTextTarget())
            return true;
    return false;
}

// The separator follows the last text as well, so a group with any non-empty text gives a string
// ending in the separator.
std::optional<std::u16string> VLDGroupText::textTarget() const {
    std::u16string joined;
    eachText(group.groupArray(), [&joined](const VLDTextTarget& target) {
        const std::optional<std::u16string> text = target.textTarget();
        if (!text || text->empty())
            return;
        joined += *text;
        joined += groupStringSeparator();
    });
    return joined;
}

// Asks for the interface without the hasTextTarget test and passes over null contents. The first
// contents found stand for the group; unlike in textTarget, nothing is joined.
Ref<const platform::AttributedString> VLDGroupText::textContents() const {
    for (const Ref<VLDGraphic>& member : group.groupArray())
        if (const VLDTextTarget* target = member->textTargetInterface())
            if (Ref<const platform::AttributedString> contents = target->textContents())
                return contents;
    return nullptr;
}

void VLDGroupText::loadAttributedStrings(std::vector<Ref<const platform::AttributedString>>* texts) {
    eachText(group.groupArray(), [texts](VLDTextTarget& target) { target.loadAttributedStrings(texts); });
}

// Each text member receives the same whole contents; they are not divided along the joined
// positions.
void VLDGroupText::setTextContents(const Ref<const platform::AttributedString>& contents) {
    eachText(group.groupArray(), [&contents](VLDTextTarget& target) { target.setTextContents(contents); });
}

Ref<const platform::Font> VLDGroupText::selectionFont() const {
    for (const Ref<VLDGraphic>& member : group.groupArray())
        if (textMember(member))
            if (Ref<const platform::Font> font = member->selectionFont())
                return font;
    return nullptr;
}

void VLDGroupText::setSelectionFont(const Ref<const platform::Font>& font) {
    eachText(group.groupArray(), [&font](VLDTextTarget& target) { target.setSelectionFont(font); });
}

void VLDGroupText::setSelectionFontFamily(const std::string& family) {
    eachText(group.groupArray(), [&family](VLDTextTarget& target) { target.setSelectionFontFamily(family); });
}

// The branches are tried in this order: a nested group hands the family to its own text target, a
// text area changes with undo registered here, and a path with an annotation or dimension in use
// changes without it. Other members are left alone.
void VLDGroupText::changeFontFamily(const std::string& family) {
    platform::UndoManager* undo = group.graphicDocument() ? group.graphicDocument()->undoManager() : nullptr;
    for (const Ref<VLDGraphic>& member : group.groupArray()) {
        VLDTextTarget* target = member->textTargetInterface();
        if (VLDGroup* nested = member->asGroup()) {
            if (nested->hasTextTarget())
                nested->textTargetInterface()->changeFontFamily(family);
        } else if (member->isTextArea() && target) {
            // Has to be taken before the change; taken after it, undo would put back the text
            // already changed.
            const Ref<const platform::AttributedString> saved = frozenText(*member);
            target->changeFontFamily(family);
            if (undo)
                undo->registerUndo(member.get(),
                                   [member, saved, undo] { swapTextWithUndo(member, saved, undo); });
        } else if (member->isBezierGraphic() && (member->acceptsAnnotation() || member->acceptsDimension()) &&
                   member->hasTextTarget() && target) {
            // An annotation in use: the path redraws, and the annotation registers no undo here.
            if (group.graphicView())
                group.graphicView()->invalidateGraphic(*member);
            target->changeFontFamily(family);
        }
    }
}

// The first text member speaks for the group even when later ones differ; 0 when there is none.
std::int32_t VLDGroupText::paragraphAlignment() const {
    for (const Ref<VLDGraphic>& member : group.groupArray())
        if (const VLDTextTarget* target = textMember(member))
            return target->paragraphAlignment();
    return 0;
}

void VLDGroupText::setParagraphAlignment(std::int32_t alignment) {
    eachText(group.groupArray(),
             [alignment](VLDTextTarget& target) { target.setParagraphAlignment(alignment); });
}

bool VLDGroupText::acceptsParagraphAlignment() const {
    return anyText(group.groupArray(),
                   [](const VLDTextTarget& target) { return target.acceptsParagraphAlignment(); });
}

// The outputs are cleared first, so the caller reads false and 0 when no member carries text. Then
// the first text member alone fills them in, and later ones are not merged. The pointers are
// written without a test, so none may be null.
void VLDGroupText::checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                               std::int32_t* strikeBits) const {
    *acceptsUnderline = false;
    *underlineBits = 0;
    *strikeBits = 0;
    for (const Ref<VLDGraphic>& member : group.groupArray()) {
        if (const VLDTextTarget* target = textMember(member)) {
            target->checkTraitsAcceptsUnderline(acceptsUnderline, underlineBits, strikeBits);
            return;
        }
    }
}

// Follows the same pattern as the underline check: clear all the flags, then let the first text
// member answer for the group.
void VLDGroupText::checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold,
                                          bool* isItalic, bool* isOblique, bool* isOverline,
                                          bool* acceptsOverline) const {
    for (bool* flag : {acceptsBold, acceptsItalic, isBold, isItalic, isOblique, isOverline, acceptsOverline})
        *flag = false;
    for (const Ref<VLDGraphic>& member : group.groupArray()) {
        if (const VLDTextTarget* target = textMember(member)) {
            target->checkTraitsAcceptsBold(acceptsBold, acceptsItalic, isBold, isItalic, isOblique,
                                           isOverline, acceptsOverline);
            return;
        }
    }
}

void VLDGroupText::applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const std::string& key) {
    eachText(group.groupArray(),
             [&](VLDTextTarget& target) { target.applyUnderlineOrStrike(style, mask, key); });
}

void VLDGroupText::applyOverline(bool overline) {
    eachText(group.groupArray(), [overline](VLDTextTarget& target) { target.applyOverline(overline); });
}

void VLDGroupText::boldTextFont() {
    eachText(group.groupArray(), [](VLDTextTarget& target) { target.boldTextFont(); });
}

void VLDGroupText::italicTextFont() {
    eachText(group.groupArray(), [](VLDTextTarget& target) { target.italicTextFont(); });
}

void VLDGroupText::obliqueTextFont() {
    eachText(group.groupArray(), [](VLDTextTarget& target) { target.obliqueTextFont(); });
}

void VLDGroupText::changeTextWeight(std::int64_t senderTag) {
    eachText(group.groupArray(), [senderTag](VLDTextTarget& target) { target.changeTextWeight(senderTag); });
}

// One member able to change in the asked direction is enough, while changeTextWeight sends the
// change to all text members.
bool VLDGroupText::canAnyTextChangeWeight(bool heavier) const {
    return anyText(group.groupArray(),
                   [heavier](const VLDTextTarget& target) { return target.canAnyTextChangeWeight(heavier); });
}

void VLDGroupText::changeTextSize(double step) {
    eachText(group.groupArray(), [step](VLDTextTarget& target) { target.changeTextSize(step); });
}

void VLDGroupText::changeTextToSize(double pointSize) {
    eachText(group.groupArray(), [pointSize](VLDTextTarget& target) { target.changeTextToSize(pointSize); });
}

void VLDGroupText::scriptText(std::int64_t level) {
    eachText(group.groupArray(), [level](VLDTextTarget& target) { target.scriptText(level); });
}

void VLDGroupText::unscriptText() {
    eachText(group.groupArray(), [](VLDTextTarget& target) { target.unscriptText(); });
}

// Goes to the member itself and not to its text target, so the textMember test does not apply
// here.
void VLDGroupText::changeTextColorWithUndo(const Ref<const platform::Color>& color) {
    for (const Ref<VLDGraphic>& member : group.groupArray())
        member->changeTextColorWithUndo(color);
}

void VLDGroupText::changeTextAttributes(const platform::FontPanel& sender) {
    for (const Ref<VLDGraphic>& member : group.groupArray())
        member->changeTextAttributes(sender);
}

void VLDGroupText::touchBarSetTextColor(const Ref<const platform::Color>& color, bool withUndo) {
    for (const Ref<VLDGraphic>& member : group.groupArray())
        if (VLDTextTarget* target = member->isTextArea() ? member->textTargetInterface() : nullptr)
            target->touchBarSetTextColor(color, withUndo);
}

void VLDGroupText::kernOffTextFontAction() {
    eachText(group.groupArray(), [](VLDTextTarget& target) { target.kernOffTextFontAction(); });
}

void VLDGroupText::kernDefaultTextFontAction() {
    eachText(group.groupArray(), [](VLDTextTarget& target) { target.kernDefaultTextFontAction(); });
}

void VLDGroupText::loosenKerningWithUndo() {
    eachText(group.groupArray(), [](VLDTextTarget& target) { target.loosenKerningWithUndo(); });
}

void VLDGroupText::tightenKerningWithUndo() {
    eachText(group.groupArray(), [](VLDTextTarget& target) { target.tightenKerningWithUndo(); });
}

bool VLDGroupText::anyTextWithKerningOn() const {
    return anyText(group.groupArray(),
                   [](const VLDTextTarget& target) { return target.anyTextWithKerningOn(); });
}

bool VLDGroupText::anyTextWithKerningNotDefault() const {
    return anyText(group.groupArray(),
                   [](const VLDTextTarget& target) { return target.anyTextWithKerningNotDefault(); });
}

void VLDGroupText::copyFontTextFontAction() {
    eachText(group.groupArray(), [](VLDTextTarget& target) { target.copyFontTextFontAction(); });
}

void VLDGroupText::pasteFontTextFontAction() {
    eachText(group.groupArray(), [](VLDTextTarget& target) { target.pasteFontTextFontAction(); });
}

bool VLDGroupText::anyTabs() const {
    return anyText(group.groupArray(), [](const VLDTextTarget& target) { return target.anyTabs(); });
}

// Goes on past text members without tab data until one has some, unlike paragraphAlignment, which
// stops at the first text member.
std::optional<platform::PlistData> VLDGroupText::tabsData() const {
    for (const Ref<VLDGraphic>& member : group.groupArray())
        if (const VLDTextTarget* target = textMember(member))
            if (std::optional<platform::PlistData> data = target->tabsData())
                return data;
    return std::nullopt;
}

bool VLDGroupText::anyParagraph() const {
    return anyText(group.groupArray(), [](const VLDTextTarget& target) { return target.anyParagraph(); });
}

std::optional<platform::PlistData> VLDGroupText::paragraphData() const {
    for (const Ref<VLDGraphic>& member : group.groupArray())
        if (const VLDTextTarget* target = textMember(member))
            if (std::optional<platform::PlistData> data = target->paragraphData())
                return data;
    return std::nullopt;
}

void VLDGroupText::clearAllHighlights() {
    eachText(group.groupArray(), [](VLDTextTarget& target) { target.clearAllHighlights(); });
}

// The question goes to the graphic and not to its text target, so anyText, whose test sees only
// the target, does not serve here.
bool VLDGroupText::anyHighlights() const {
    for (const Ref<VLDGraphic>& member : group.groupArray())
        if (textMember(member) && member->anyHighlights())
            return true;
    return false;
}

bool VLDGroupText::anySpellingHighlights() const {
    for (const Ref<VLDGraphic>& member : group.groupArray())
        if (textMember(member) && member->anySpellingHighlights())
            return true;
    return false;
}

// The caller's range stays as it was, since only a copy is moved. A location on a separator or
// past the end finds no holder, and the highlight is then not added.
void VLDGroupText::addHighlightRange(const VLDHighlightRange& range) {
    Range local = range.range();
    VLDGraphic* holder = graphicWithRange(&local);
    VLDTextTarget* target = holder ? holder->textTargetInterface() : nullptr;
    if (!target)
        return;
    const Ref<VLDRange> moved = range.copy();
    moved->setRange(local);
    // The cast relies on the copy of a highlight range being a highlight range again.
    target->addHighlightRange(static_cast<const VLDHighlightRange&>(*moved));
}

void VLDGroupText::clearSpellSelectedRange(Range range) {
    VLDGraphic* holder = graphicWithRange(&range);
    if (VLDTextTarget* target = holder ? holder->textTargetInterface() : nullptr)
        target->clearSpellSelectedRange(range);
}

// The replacement reaches one member at most. With "ab" and "cde", a range at 3 of length 3
// arrives at the second member as location 0, length 3, which covers its whole text.
void VLDGroupText::replaceWithString(const std::u16string& string, const VLDRange& range) {
    Range local = range.range();
    VLDGraphic* holder = graphicWithRange(&local);
    if (VLDTextTarget* target = holder ? holder->textTargetInterface() : nullptr)
        target->replaceWithString(string, *VLDRange::vldRangeWithRange(local));
}

// The reverse of graphicWithRange: a range at 1 in "cde" after "ab" is reported at 3 + 1 = 4, and
// that location given back to the group finds the same member and 1 again.
Ref<VLDRangeArray> VLDGroupText::highlightRanges() const {
    const Ref<VLDRangeArray> joined = platform::make<VLDRangeArray>();
    std::size_t start = 0;
    eachText(group.groupArray(), [&](const VLDTextTarget& target) {
        const std::size_t length = textLength(target);
        const Ref<VLDRangeArray> ranges = target.highlightRanges();
        // A null array only skips this loop; start must still advance past the member's text, or
        // the ranges of later members would be placed too early.
        for (std::size_t i = 0; ranges && i < ranges->count(); ++i) {
            // Copied before it is moved, so the member's own range keeps its local position.
            const Ref<VLDRange> moved = ranges->vldRangeAtIndex(i)->copy();
            moved->setLocation(moved->range().location + start);
            joined->addVLDRange(*moved);
        }
        // A member without text takes no room in the joined text.
        if (length > 0)
            start += length + groupStringSeparator().size();
    });
    return joined;
}
