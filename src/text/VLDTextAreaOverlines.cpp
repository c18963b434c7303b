/*
 * Keeps a text area's overlines in step with edits to its characters. Inserting and deleting each
 * compute a new list of ranges and hand it to swapWithUndoOverlines, which replaces the old list
 * and records the way back.
 */
#include "text/VLDTextAreaOverlines.h"

#include "model/GraphicHooks.h"
#include "model/VLDHighlightRange.h"
#include "text/VLDTextArea.h"

#include <algorithm>
#include <vector>

using platform::Range;
using platform::Ref;

namespace {

// Overlines as given, one entry each: ranges that only touch stay apart.
Ref<VLDRangeArray> rangeArrayOf(const std::vector<Range>& ranges) {
    const Ref<VLDRangeArray> list = platform::make<VLDRangeArray>();
    for (const Range r : ranges) {
        VLDRangeArray one;
        one.addVLDRange(VLDRange(r));
        list->addObjectsFromRangeArray(one);
    }
    return list;
}

} // namespace

void VLDTextAreaOverlines::swapWithUndoOverlines(Ref<VLDRangeArray> newOverlines,
                                                 Ref<VLDRangeArray> oldOverlines) {
    // The step builds a new helper on the graphic it is given, so it does not depend on this one
    // still existing. The lists are passed exchanged, which makes undo and redo the same call.
    area.registerUndo([newOverlines, oldOverlines](VLDGraphic& graphic) {
        VLDTextAreaOverlines(static_cast<VLDTextArea&>(graphic))
            .swapWithUndoOverlines(oldOverlines, newOverlines);
    });
    if (GraphicView* view = area.graphicView())
        view->invalidateGraphic(area);
    area.overlineList = std::move(newOverlines);
}

void VLDTextAreaOverlines::checkOverlineInsertingRange(std::size_t location, std::size_t length) {
    if (!area.overlineList || area.overlineList->count() == 0 || length == 0)
        return;
    std::vector<Range> moved;
    for (std::size_t i = 0; i < area.overlineList->count(); ++i) {
        Range r = area.overlineList->rangeAtIndex(i);
        const std::size_t end = platform::maxRange(r);
        // For an overline at 5 of length 4, inserting 3 characters at 5 moves it to 8, at 7
        // stretches it to 7, and at 9, its end, changes nothing.
        if (r.location >= location)
            r.location += length;
        else if (end > location)
            r.length += length;
        moved.push_back(r);
    }
    swapWithUndoOverlines(rangeArrayOf(moved), area.overlineList);
}

void VLDTextAreaOverlines::checkOverlineDeletingRange(std::size_t location, std::size_t length) {
    if (!area.overlineList || area.overlineList->count() == 0)
        return;
    // An empty span stands for the one character before location; at the start of the text there
    // is none.
    if (length == 0) {
        if (location == 0)
            return;
        --location;
        length = 1;
    }
    const std::size_t spanEnd = location + length;
    std::vector<Range> kept;
    for (std::size_t i = 0; i < area.overlineList->count(); ++i) {
        const Range r = area.overlineList->rangeAtIndex(i);
        const std::size_t end = platform::maxRange(r);
        std::size_t start = r.location;
        std::size_t stop = end;
        if (end <= location) {
            // Before the span: unchanged.
        } else if (start >= spanEnd) {
            start -= length;
            stop -= length;
        } else {
            // Overlapping: the characters inside the span go.
            const std::size_t head = start < location ? location - start : 0;
            const std::size_t tail = stop > spanEnd ? stop - spanEnd : 0;
            start = std::min(start, location);
            stop = start + head + tail;
        }
        // An overline wholly inside the span has neither head nor tail and is dropped.
        if (stop <= start)
            continue;
        // Ranges that now touch or overlap become one.
        if (!kept.empty() && platform::maxRange(kept.back()) >= start) {
            // Only the last kept range is looked at, which relies on the list being in ascending
            // order. Ranges 0 to 3 and 5 to 9 become 0 to 7 when 3 to 5 is deleted.
            kept.back().length = std::max(platform::maxRange(kept.back()), stop) - kept.back().location;
            continue;
        }
        kept.push_back(platform::makeRange(start, stop - start));
    }
    swapWithUndoOverlines(rangeArrayOf(kept), area.overlineList);
}
