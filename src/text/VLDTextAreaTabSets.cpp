/*
 * Keeps the ranges of a text area's tab sets in line with its characters and lays new sets over
 * parts of the text. Each edit builds a new list, in which sets with a changed range are copies
 * and untouched ones are shared with the old list, and passes it to swapWithUndoTabsArray(), which
 * registers the reverse and stores it. Because undo steps hold earlier lists, a set in a list must
 * not be altered in place. The static functions only read, and turn a set or a paragraph style
 * into property list data.
 */
#include "text/VLDTextAreaTabSets.h"

#include "text/VLDTextArea.h"

#include "attributes/VLDParagraph.h"
#include "attributes/VLDTabs.h"

#include "platform/AttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/PropertyListSerialization.h"
#include "platform/TextAttributes.h"

#include <algorithm>

using platform::Range;
using platform::Ref;

namespace {

using TabSetList = std::vector<Ref<VLDTabs>>;

// A copy of set over range.
Ref<VLDTabs> tabSetOver(const VLDTabs& set, Range range) {
    // Copied first because set may also belong to a list that an undo step holds.
    Ref<VLDTabs> copy = set.copy();
    copy->setRangeTab(range);
    return copy;
}

// None for a null value as well as for a failed conversion; the reason for a failure is not asked
// for.
std::optional<platform::PlistData> binaryPlist(const platform::PlistValue& value) {
    platform::PlistData data;
    if (value.isNull() || !platform::PropertyListSerialization::dataFromPropertyList(
                              value, platform::PropertyListFormat::binary, &data, nullptr))
        return std::nullopt;
    return data;
}

} // namespace

// Rebuilds the list for a deletion and records an undo step only if some set changed, so deleting
// text behind the last set leaves the list alone.
void VLDTextAreaTabSets::checkTabsDeletingRange(Range deleted) {
    if (area.tabSets.empty() || deleted.length == 0)
        return;
    const std::size_t loc = deleted.location;
    const std::size_t d = platform::maxRange(deleted);
    TabSetList kept;
    bool changed = false;
    for (const Ref<VLDTabs>& set : area.tabSets) {
        const Range r = set->rangeTab();
        const std::size_t c = r.location;
        const std::size_t e = platform::maxRange(r);
        // The cases, for a deletion of 5 to 9 (end excluded): 0 to 5 stays; 12 to 20 moves to 8 to
        // 16; 7 to 12 loses its head and becomes 5 to 8; 6 to 8 vanishes; 2 to 20 shrinks to 2 to
        // 16; 3 to 7 loses its tail and becomes 3 to 5. A set from 5 to 8 ends up with length 0
        // and is dropped below.
        std::optional<Range> now;
        if (e <= loc)
            now = r;
        else if (c >= d)
            now = platform::makeRange(c - deleted.length, r.length);
        else if (loc < c)
            now = d >= e ? std::nullopt : std::optional<Range>(platform::makeRange(loc, e - d));
        else
            now = d < e ? platform::makeRange(c, r.length - deleted.length) : platform::makeRange(c, loc - c);
        if (now && *now == r) {
            kept.push_back(set);
            continue;
        }
        changed = true;
        // The old list keeps its sets untouched, so that undo brings them back as they were.
        if (now && now->length > 0)
            kept.push_back(tabSetOver(*set, *now));
    }
    if (changed)
        swapWithUndoTabsArray(std::move(kept), area.tabSets);
}

// Inserting 3 characters at 5 turns a set over 0 to 5 into 0 to 8 and moves one over 9 to 12 to 12
// to 15.
void VLDTextAreaTabSets::checkTabsInsertingRange(Range inserted) {
    if (area.tabSets.empty() || inserted.length == 0)
        return;
    const std::size_t loc = inserted.location;
    TabSetList moved;
    bool grown = false;
    bool changed = false;
    for (const Ref<VLDTabs>& set : area.tabSets) {
        const Range r = set->rangeTab();
        // A set's end counts as touching, so text typed right after a set's last character joins
        // it.
        const bool touches =
            platform::locationInRange(loc, r) || r.location == loc || platform::maxRange(r) == loc;
        if (!grown && touches) {
            grown = true;
            moved.push_back(tabSetOver(*set, platform::makeRange(r.location, r.length + inserted.length)));
            changed = true;
        } else if (r.location > loc) {
            moved.push_back(tabSetOver(*set, platform::makeRange(r.location + inserted.length, r.length)));
            changed = true;
        } else {
            moved.push_back(set);
        }
    }
    if (changed)
        swapWithUndoTabsArray(std::move(moved), area.tabSets);
}

// Builds the list as the old sets up to q, the new set over q to b, then what is left of the old
// ones from b on. With sets over 0 to 10 and 10 to 20, a new one over 5 to 12 gives 0 to 5, 5 to
// 12 and 12 to 20. The walk relies on the list being in text order.
void VLDTextAreaTabSets::setGraphicTabsWithRange(const VLDTabs& value, Range range) {
    const std::size_t q = range.location;
    const std::size_t b = platform::maxRange(range);
    TabSetList merged;
    if (area.tabSets.empty()) {
        merged.push_back(tabSetOver(value, range));
    } else if (area.tabSets.size() == 1 && area.tabSets.front()->rangeTab() == range) {
        // Setting what is already there must not leave an empty undo step.
        if (area.tabSets.front()->isEqualToTabs(value))
            return;
        merged.push_back(tabSetOver(value, range));
    } else {
        bool placed = false;
        for (const Ref<VLDTabs>& set : area.tabSets) {
            const Range r = set->rangeTab();
            const std::size_t start = r.location;
            const std::size_t end = platform::maxRange(r);
            if (end <= q || placed) {
                if (placed && start < b) {
                    // Starts inside the new range: only its part from b on stays.
                    if (end > b)
                        merged.push_back(tabSetOver(*set, platform::makeRange(b, end - b)));
                    continue;
                }
                merged.push_back(set);
                continue;
            }
            // Leaving here drops the half-built list; nothing has been stored or registered yet.
            if (r == range && set->isEqualToTabs(value))
                return;
            if (start < q)
                merged.push_back(tabSetOver(*set, platform::makeRange(start, q - start)));
            merged.push_back(tabSetOver(value, range));
            placed = true;
            if (end > b) {
                // A set wholly to the right of the new range starts after b and keeps its own
                // start, while one that is cut resumes at b.
                const std::size_t from = std::max(b, start);
                merged.push_back(tabSetOver(*set, platform::makeRange(from, end - from)));
            }
        }
        // Reached when each old set ends at or before q, so the new one goes last.
        if (!placed)
            merged.push_back(tabSetOver(value, range));
    }
    // Done before the swap, so that the list held for redo is the normalized one too.
    normalizeTabRanges(merged, area.contents->length());
    swapWithUndoTabsArray(std::move(merged), area.tabSets);
}

// Stores value itself with the range it carries, not a copy. It must not be null, as the other
// methods dereference each set in the list.
void VLDTextAreaTabSets::fullRangeSetGraphicTabs(const Ref<VLDTabs>& value) {
    swapWithUndoTabsArray({value}, area.tabSets);
}

// Undoing calls this again with the lists exchanged, which registers the redo in turn. Both lists
// are taken by value because callers pass area.tabSets as the old one, and that field is
// overwritten here.
void VLDTextAreaTabSets::swapWithUndoTabsArray(std::vector<Ref<VLDTabs>> newTabs,
                                               std::vector<Ref<VLDTabs>> oldTabs) {
    // Registered before the move below, since the closure has to copy newTabs while it still holds
    // the sets.
    area.registerUndo([newTabs, oldTabs](VLDGraphic& graphic) {
        VLDTextAreaTabSets(static_cast<VLDTextArea&>(graphic)).swapWithUndoTabsArray(oldTabs, newTabs);
    });
    area.tabSets = std::move(newTabs);
}

std::optional<platform::PlistData> VLDTextAreaTabSets::tabsDataOfSet(const VLDTabs& set) {
    // The range is the source text's own: it is left out of the copied data.
    const Ref<VLDTabs> written = tabSetOver(set, platform::makeRange(0, 0));
    return binaryPlist(written->propertyListRepresentation());
}

std::optional<platform::PlistData> VLDTextAreaTabSets::tabsDataForRange(const VLDTextArea& text,
                                                                        Range range) {
    // Only a real overlap counts: an empty range, such as a caret, meets no set.
    for (const Ref<VLDTabs>& set : text.tabSets)
        if (platform::intersectionRange(set->rangeTab(), range).length > 0)
            return tabsDataOfSet(*set);
    return std::nullopt;
}

std::optional<platform::PlistData> VLDTextAreaTabSets::paragraphDataForRange(const VLDTextArea& text,
                                                                             Range range) {
    // The style is read at a character, so a caret behind the last one yields nothing, and neither
    // does an empty text.
    if (range.location >= text.contents->length())
        return std::nullopt;
    const platform::AttributeValue* value =
        text.contents->attributeAtIndex(platform::kParagraphStyleAttributeName, range.location);
    if (!value)
        return std::nullopt;
    const Ref<VLDParagraph> paragraph = VLDParagraph::initWithParagraphStyle(value->paragraphStyle().get());
    // The padding is the text area's own value and not part of the paragraph style, so it is added
    // by hand.
    paragraph->setLineFragmentPadding(text.padding);
    return binaryPlist(paragraph->propertyListRepresentation());
}
