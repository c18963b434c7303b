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
    return member->hasTextTarget() ? member->textTargetInterface() : nullptr;
}

template <typename Body> void eachText(const Members& members, Body body) {
    for (const Ref<VLDGraphic>& member : members)
        if (VLDTextTarget* target = textMember(member))
            body(*target);
}

template <typename Test> bool anyText(const Members& members, Test test) {
    for (const Ref<VLDGraphic>& member : members)
        if (const VLDTextTarget* target = textMember(member); target && test(*target))
            return true;
    return false;
}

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
    const Ref<const platform::AttributedString> current = frozenText(*member);
    target->setTextContents(contents);
    if (undo)
        undo->registerUndo(member.get(),
                           [member, current, undo] { swapTextWithUndo(member, current, undo); });
}

} // namespace

const std::u16string& VLDGroup::groupStringSeparator() {
    static const std::u16string separator = u" ";
    return separator;
}

VLDGraphic* VLDGroup::graphicWithRange(Range* range) const {
    std::size_t start = 0;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        const VLDTextTarget* target = textMember(member);
        const std::size_t length = target ? textLength(*target) : 0;
        if (length == 0)
            continue;
        if (range->location >= start && range->location - start < length) {
            range->location -= start;
            return member.get();
        }
        start += length + groupStringSeparator().size();
    }
    return nullptr;
}

bool VLDGroup::hasTextTarget() const {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (member->hasTextTarget())
            return true;
    return false;
}

std::optional<std::u16string> VLDGroup::textTarget() const {
    std::u16string joined;
    eachText(groupArray(), [&joined](const VLDTextTarget& target) {
        const std::optional<std::u16string> text = target.textTarget();
        if (!text || text->empty())
            return;
        joined += *text;
        joined += groupStringSeparator();
    });
    return joined;
}

Ref<const platform::AttributedString> VLDGroup::textContents() const {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (const VLDTextTarget* target = member->textTargetInterface())
            if (Ref<const platform::AttributedString> contents = target->textContents())
                return contents;
    return nullptr;
}

void VLDGroup::loadAttributedStrings(std::vector<Ref<const platform::AttributedString>>* texts) {
    eachText(groupArray(), [texts](VLDTextTarget& target) { target.loadAttributedStrings(texts); });
}

void VLDGroup::setTextContents(const Ref<const platform::AttributedString>& contents) {
    eachText(groupArray(), [&contents](VLDTextTarget& target) { target.setTextContents(contents); });
}

Ref<const platform::Font> VLDGroup::selectionFont() const {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (textMember(member))
            if (Ref<const platform::Font> font = member->selectionFont())
                return font;
    return nullptr;
}

void VLDGroup::setSelectionFont(const Ref<const platform::Font>& font) {
    eachText(groupArray(), [&font](VLDTextTarget& target) { target.setSelectionFont(font); });
}

void VLDGroup::setSelectionFontFamily(const std::string& family) {
    eachText(groupArray(), [&family](VLDTextTarget& target) { target.setSelectionFontFamily(family); });
}

void VLDGroup::changeFontFamily(const std::string& family) {
    platform::UndoManager* undo = graphicDocument() ? graphicDocument()->undoManager() : nullptr;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        VLDTextTarget* target = member->textTargetInterface();
        if (VLDGroup* nested = member->asGroup()) {
            if (nested->hasTextTarget())
                nested->changeFontFamily(family);
        } else if (member->isTextArea() && target) {
            const Ref<const platform::AttributedString> saved = frozenText(*member);
            target->changeFontFamily(family);
            if (undo)
                undo->registerUndo(member.get(),
                                   [member, saved, undo] { swapTextWithUndo(member, saved, undo); });
        } else if (member->isBezierGraphic() && (member->acceptsAnnotation() || member->acceptsDimension()) &&
                   member->hasTextTarget() && target) {
            // An annotation in use: the path redraws, and the annotation registers no undo here.
            if (graphicView())
                graphicView()->invalidateGraphic(*member);
            target->changeFontFamily(family);
        }
    }
}

std::int32_t VLDGroup::paragraphAlignment() const {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (const VLDTextTarget* target = textMember(member))
            return target->paragraphAlignment();
    return 0;
}

void VLDGroup::setParagraphAlignment(std::int32_t alignment) {
    eachText(groupArray(), [alignment](VLDTextTarget& target) { target.setParagraphAlignment(alignment); });
}

bool VLDGroup::acceptsParagraphAlignment() const {
    return anyText(groupArray(),
                   [](const VLDTextTarget& target) { return target.acceptsParagraphAlignment(); });
}

void VLDGroup::checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                           std::int32_t* strikeBits) const {
    *acceptsUnderline = false;
    *underlineBits = 0;
    *strikeBits = 0;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        if (const VLDTextTarget* target = textMember(member)) {
            target->checkTraitsAcceptsUnderline(acceptsUnderline, underlineBits, strikeBits);
            return;
        }
    }
}

void VLDGroup::checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold, bool* isItalic,
                                      bool* isOblique, bool* isOverline, bool* acceptsOverline) const {
    for (bool* flag : {acceptsBold, acceptsItalic, isBold, isItalic, isOblique, isOverline, acceptsOverline})
        *flag = false;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        if (const VLDTextTarget* target = textMember(member)) {
            target->checkTraitsAcceptsBold(acceptsBold, acceptsItalic, isBold, isItalic, isOblique,
                                           isOverline, acceptsOverline);
            return;
        }
    }
}

void VLDGroup::applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const std::string& key) {
    eachText(groupArray(), [&](VLDTextTarget& target) { target.applyUnderlineOrStrike(style, mask, key); });
}

void VLDGroup::applyOverline(bool overline) {
    eachText(groupArray(), [overline](VLDTextTarget& target) { target.applyOverline(overline); });
}

void VLDGroup::boldTextFont() {
    eachText(groupArray(), [](VLDTextTarget& target) { target.boldTextFont(); });
}

void VLDGroup::italicTextFont() {
    eachText(groupArray(), [](VLDTextTarget& target) { target.italicTextFont(); });
}

void VLDGroup::obliqueTextFont() {
    eachText(groupArray(), [](VLDTextTarget& target) { target.obliqueTextFont(); });
}

void VLDGroup::changeTextWeight(std::int64_t senderTag) {
    eachText(groupArray(), [senderTag](VLDTextTarget& target) { target.changeTextWeight(senderTag); });
}

bool VLDGroup::canAnyTextChangeWeight(bool heavier) const {
    return anyText(groupArray(),
                   [heavier](const VLDTextTarget& target) { return target.canAnyTextChangeWeight(heavier); });
}

void VLDGroup::changeTextSize(double step) {
    eachText(groupArray(), [step](VLDTextTarget& target) { target.changeTextSize(step); });
}

void VLDGroup::changeTextToSize(double pointSize) {
    eachText(groupArray(), [pointSize](VLDTextTarget& target) { target.changeTextToSize(pointSize); });
}

void VLDGroup::scriptText(std::int64_t level) {
    eachText(groupArray(), [level](VLDTextTarget& target) { target.scriptText(level); });
}

void VLDGroup::unscriptText() {
    eachText(groupArray(), [](VLDTextTarget& target) { target.unscriptText(); });
}

void VLDGroup::changeTextColorWithUndo(const Ref<const platform::Color>& color) {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->changeTextColorWithUndo(color);
}

void VLDGroup::changeTextAttributes(const platform::FontPanel& sender) {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->changeTextAttributes(sender);
}

void VLDGroup::touchBarSetTextColor(const Ref<const platform::Color>& color, bool withUndo) {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (VLDTextTarget* target = member->isTextArea() ? member->textTargetInterface() : nullptr)
            target->touchBarSetTextColor(color, withUndo);
}

void VLDGroup::kernOffTextFontAction() {
    eachText(groupArray(), [](VLDTextTarget& target) { target.kernOffTextFontAction(); });
}

void VLDGroup::kernDefaultTextFontAction() {
    eachText(groupArray(), [](VLDTextTarget& target) { target.kernDefaultTextFontAction(); });
}

void VLDGroup::loosenKerningWithUndo() {
    eachText(groupArray(), [](VLDTextTarget& target) { target.loosenKerningWithUndo(); });
}

void VLDGroup::tightenKerningWithUndo() {
    eachText(groupArray(), [](VLDTextTarget& target) { target.tightenKerningWithUndo(); });
}

bool VLDGroup::anyTextWithKerningOn() const {
    return anyText(groupArray(), [](const VLDTextTarget& target) { return target.anyTextWithKerningOn(); });
}

bool VLDGroup::anyTextWithKerningNotDefault() const {
    return anyText(groupArray(),
                   [](const VLDTextTarget& target) { return target.anyTextWithKerningNotDefault(); });
}

void VLDGroup::copyFontTextFontAction() {
    eachText(groupArray(), [](VLDTextTarget& target) { target.copyFontTextFontAction(); });
}

void VLDGroup::pasteFontTextFontAction() {
    eachText(groupArray(), [](VLDTextTarget& target) { target.pasteFontTextFontAction(); });
}

bool VLDGroup::anyTabs() const {
    return anyText(groupArray(), [](const VLDTextTarget& target) { return target.anyTabs(); });
}

std::optional<platform::PlistData> VLDGroup::tabsData() const {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (const VLDTextTarget* target = textMember(member))
            if (std::optional<platform::PlistData> data = target->tabsData())
                return data;
    return std::nullopt;
}

bool VLDGroup::anyParagraph() const {
    return anyText(groupArray(), [](const VLDTextTarget& target) { return target.anyParagraph(); });
}

std::optional<platform::PlistData> VLDGroup::paragraphData() const {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (const VLDTextTarget* target = textMember(member))
            if (std::optional<platform::PlistData> data = target->paragraphData())
                return data;
    return std::nullopt;
}

void VLDGroup::clearAllHighlights() {
    eachText(groupArray(), [](VLDTextTarget& target) { target.clearAllHighlights(); });
}

bool VLDGroup::anyHighlights() const {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (textMember(member) && member->anyHighlights())
            return true;
    return false;
}

bool VLDGroup::anySpellingHighlights() const {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (textMember(member) && member->anySpellingHighlights())
            return true;
    return false;
}

void VLDGroup::addHighlightRange(const VLDHighlightRange& range) {
    Range local = range.range();
    VLDGraphic* holder = graphicWithRange(&local);
    VLDTextTarget* target = holder ? holder->textTargetInterface() : nullptr;
    if (!target)
        return;
    const Ref<VLDRange> moved = range.copy();
    moved->setRange(local);
    target->addHighlightRange(static_cast<const VLDHighlightRange&>(*moved));
}

void VLDGroup::clearSpellSelectedRange(Range range) {
    VLDGraphic* holder = graphicWithRange(&range);
    if (VLDTextTarget* target = holder ? holder->textTargetInterface() : nullptr)
        target->clearSpellSelectedRange(range);
}

void VLDGroup::replaceWithString(const std::u16string& string, const VLDRange& range) {
    Range local = range.range();
    VLDGraphic* holder = graphicWithRange(&local);
    if (VLDTextTarget* target = holder ? holder->textTargetInterface() : nullptr)
        target->replaceWithString(string, *VLDRange::vldRangeWithRange(local));
}

Ref<VLDRangeArray> VLDGroup::highlightRanges() const {
    const Ref<VLDRangeArray> joined = platform::make<VLDRangeArray>();
    std::size_t start = 0;
    eachText(groupArray(), [&](const VLDTextTarget& target) {
        const std::size_t length = textLength(target);
        const Ref<VLDRangeArray> ranges = target.highlightRanges();
        for (std::size_t i = 0; ranges && i < ranges->count(); ++i) {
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
