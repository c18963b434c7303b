#include "document/TagCounts.h"

#include "model/VLDGraphic.h"

namespace {

// Tables stay at most half full, so that a probe ends after a slot or two.
constexpr std::size_t kSmallestTagTable = 16;

std::size_t tagTableSizeFor(std::size_t entries) {
    std::size_t size = kSmallestTagTable;
    while (size < entries * 2)
        size *= 2;
    return size;
}

// Tags are often handed out in sequence: the multiplication spreads them over the whole table.
std::size_t tagTableHome(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
}

} // namespace

void TagCounts::makeRoomFor(Room more) {
    if (recordsGraphics)
        graphics.reserve(more.graphics);
    growTags(tags.used + more.tags);
}

void TagCounts::count(const VLDGraphic& graphic, std::uint32_t tag) {
    if (!recordsGraphics) {
        addHolder(tag);
        return;
    }
    const auto [counted, made] = graphics.insert(&graphic, tag);
    if (!made) {
        dropHolder(*counted);
        *counted = tag;
    }
    addHolder(tag);
}

void TagCounts::uncount(const VLDGraphic& graphic) {
    if (!recordsGraphics) {
        dropHolder(graphic.graphicTag());
        return;
    }
    if (const std::uint32_t* counted = graphics.find(&graphic)) {
        dropHolder(*counted);
        graphics.erase(&graphic);
    }
}

void TagCounts::retag(const VLDGraphic& graphic, std::uint32_t tag) {
    // Unrecorded, the graphic may or may not have been counted: its new tag is held either way.
    if (!recordsGraphics) {
        if (tag != graphic.graphicTag())
            addHolder(tag);
        return;
    }
    std::uint32_t* counted = graphics.find(&graphic);
    if (!counted)
        return;
    dropHolder(*counted);
    addHolder(tag);
    *counted = tag;
}

const TagCounts::TagSlot* TagCounts::slotOf(std::uint32_t tag) const {
    if (tags.used == 0)
        return nullptr;
    const std::size_t mask = tags.slots.size() - 1;
    for (std::size_t at = tagTableHome(tag, mask); tags.slots[at].taken; at = (at + 1) & mask)
        if (tags.slots[at].tag == tag)
            return &tags.slots[at];
    return nullptr;
}

bool TagCounts::held(std::uint32_t tag) const {
    const TagSlot* slot = slotOf(tag);
    return slot && slot->holders != 0;
}

bool TagCounts::heldOnlyBy(const VLDGraphic& graphic, std::uint32_t tag) const {
    if (!recordsGraphics)
        return false;
    const std::uint32_t* counted = graphics.find(&graphic);
    const TagSlot* slot = counted && *counted == tag ? slotOf(tag) : nullptr;
    return slot && slot->holders == 1;
}

void TagCounts::prefetch(const VLDGraphic& graphic, std::uint32_t tag) const {
    if (recordsGraphics)
        graphics.prefetch(&graphic);
    if (!tags.slots.empty())
        __builtin_prefetch(&tags.slots[tagTableHome(tag, tags.slots.size() - 1)]);
}

void TagCounts::addHolder(std::uint32_t tag) {
    growTags(tags.used + 1);
    const std::size_t mask = tags.slots.size() - 1;
    std::size_t at = tagTableHome(tag, mask);
    while (tags.slots[at].taken && tags.slots[at].tag != tag)
        at = (at + 1) & mask;
    TagSlot& slot = tags.slots[at];
    if (!slot.taken) {
        slot.taken = 1;
        slot.tag = tag;
        ++tags.used;
    }
    ++slot.holders;
}

void TagCounts::dropHolder(std::uint32_t tag) {
    const std::size_t mask = tags.slots.size() - 1;
    for (std::size_t at = tagTableHome(tag, mask); tags.slots[at].taken; at = (at + 1) & mask)
        if (tags.slots[at].tag == tag) {
            // Unrecorded, a graphic never counted is not told from one counted: none stays none.
            if (tags.slots[at].holders != 0)
                --tags.slots[at].holders;
            return;
        }
}

// The table made at least twice as large as wanted, its tags placed anew.
void TagCounts::growTags(std::size_t wanted) {
    if (tags.slots.size() >= wanted * 2 && !tags.slots.empty())
        return;
    std::vector<TagSlot> old(tagTableSizeFor(wanted));
    old.swap(tags.slots);
    const std::size_t mask = tags.slots.size() - 1;
    for (const TagSlot& slot : old) {
        if (!slot.taken)
            continue;
        std::size_t at = tagTableHome(slot.tag, mask);
        while (tags.slots[at].taken)
            at = (at + 1) & mask;
        tags.slots[at] = slot;
    }
}
