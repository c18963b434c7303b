#pragma once

#include "platform/Object.h"

#include <cstddef>

class VLDRangeArray;
class VLDTextArea;

// A text area's overline ranges kept in step with typing: ranges after an insertion move, a range it
// falls into grows; a deletion shrinks, moves or removes them and joins ranges that come to touch. Each
// change is an undo step, so that undoing the edit brings the overlines back with the text. Made for one
// call; the ranges are the text area's stored field. Main thread only.
class VLDTextAreaOverlines {
public:
    explicit VLDTextAreaOverlines(VLDTextArea& area) : area(area) {}

    void swapWithUndoOverlines(platform::Ref<VLDRangeArray> newOverlines,
                               platform::Ref<VLDRangeArray> oldOverlines);
    void checkOverlineInsertingRange(std::size_t location, std::size_t length);
    // Length 0 deletes the one character before location.
    void checkOverlineDeletingRange(std::size_t location, std::size_t length);

private:
    VLDTextArea& area;
};
