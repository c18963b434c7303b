/*
 * Flattens a list of graphics and its nested groups into one map from tag string to graphic, and
 * ends the batches during which such a map is kept. The map holds plain pointers, so the graphics
 * must outlive it.
 */
#include "model/TagStringIndex.h"

#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"

TagStringIndex::TagStringIndex(const std::vector<platform::Ref<VLDGraphic>>& graphics) {
    byTag.reserve(graphics.size());
    add(graphics);
}

void TagStringIndex::add(const std::vector<platform::Ref<VLDGraphic>>& graphics) {
    for (const platform::Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic)
            continue;
        // The first bearer keeps the tag, as the search along the list stops at it.
        if (const std::string& tag = graphic->graphicTagString(); !tag.empty())
            byTag.insert(tag, graphic.get());
        // Members follow their group, so a group wins over a member with the same tag.
        if (VLDGroup* group = graphic->asGroup())
            add(group->groupArray());
    }
}

VLDGraphic* TagStringIndex::graphicWithTagString(const std::string& tagString) const {
    VLDGraphic* const* found = byTag.find(tagString);
    return found ? *found : nullptr;
}

TagLookups::Batch::~Batch() {
    // Batches may overlap: with two open, the first to end leaves the count at 1 and the index in
    // place.
    if (--lookups.batches == 0)
        lookups.index.reset();
}
