#include "document/TagCounts.h"

namespace {

// Tables stay at most half full, so that a probe ends after a slot or two.
constexpr std::size_t kSmallestTagTable = 16;

std::size_t tagTableSizeFor(std::size_t entries) {
    std::size_t size = kSmallestTagTable;
    while (size < entries * 2)
        size *= 2;
    return size;
}

// Graphics lie at multiples of their alignment and tags are often handed out in sequence: the
// multiplication spreads both over the whole table.
std::size_t tagTableHome(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
}

std::uint64_t tagTableKey(const VLDGraphic* graphic) {
    return reinterpret_cast<std::uintptr_t>(graphic);
}

// The table made at least twice as large as wanted, its entries placed anew; taken and key read a slot.
template <typename Slot, typename Taken, typename Key>
void growTagTable(std::vector<Slot>& slots, std::size_t wanted, Taken taken, Key key) {
    if (slots.size() >= wanted * 2 && !slots.empty())
        return;
    std::vector<Slot> old(tagTableSizeFor(wanted));
    old.swap(slots);
    const std::size_t mask = slots.size() - 1;
    for (const Slot& slot : old) {
        if (!taken(slot))
            continue;
        std::size_t at = tagTableHome(key(slot), mask);
        while (taken(slots[at]))
            at = (at + 1) & mask;
        slots[at] = slot;
    }
}

} // namespace

void TagCounts::makeRoomFor(std::size_t more) {
    growGraphics(graphics.used + more);
    growTags(tags.used + more);
}

void TagCounts::count(const VLDGraphic& graphic, std::uint32_t tag) {
    growGraphics(graphics.used + 1);
    GraphicSlot& slot = graphics.slots[slotOfGraphic(graphic)];
    if (slot.graphic) {
        dropHolder(slot.tag);
    } else {
        slot.graphic = &graphic;
        ++graphics.used;
    }
    slot.tag = tag;
    addHolder(tag);
}

void TagCounts::uncount(const VLDGraphic& graphic) {
    if (graphics.used == 0)
        return;
    std::size_t hole = slotOfGraphic(graphic);
    if (!graphics.slots[hole].graphic)
        return;
    dropHolder(graphics.slots[hole].tag);
    --graphics.used;
    // Entries probed past the hole move back into it, so that every lookup still ends at a free slot.
    std::vector<GraphicSlot>& slots = graphics.slots;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t next = (hole + 1) & mask; slots[next].graphic; next = (next + 1) & mask) {
        const std::size_t distance = (next - tagTableHome(tagTableKey(slots[next].graphic), mask)) & mask;
        if (distance >= ((next - hole) & mask)) {
            slots[hole] = slots[next];
            hole = next;
        }
    }
    slots[hole] = GraphicSlot();
}

void TagCounts::retag(const VLDGraphic& graphic, std::uint32_t tag) {
    if (graphics.used == 0)
        return;
    GraphicSlot& slot = graphics.slots[slotOfGraphic(graphic)];
    if (!slot.graphic)
        return;
    dropHolder(slot.tag);
    addHolder(tag);
    slot.tag = tag;
}

bool TagCounts::held(std::uint32_t tag) const {
    if (tags.used == 0)
        return false;
    const std::size_t mask = tags.slots.size() - 1;
    for (std::size_t at = tagTableHome(tag, mask); tags.slots[at].taken; at = (at + 1) & mask)
        if (tags.slots[at].tag == tag)
            return tags.slots[at].holders != 0;
    return false;
}

void TagCounts::addHolder(std::uint32_t tag) {
    growTags(tags.used + 1);
    const std::size_t mask = tags.slots.size() - 1;
    std::size_t at = tagTableHome(tag, mask);
    while (tags.slots[at].taken && tags.slots[at].tag != tag)
        at = (at + 1) & mask;
    TagSlot& slot = tags.slots[at];
    if (!slot.taken) {
        slot.taken = true;
        slot.tag = tag;
        ++tags.used;
    }
    ++slot.holders;
}

void TagCounts::dropHolder(std::uint32_t tag) {
    const std::size_t mask = tags.slots.size() - 1;
    for (std::size_t at = tagTableHome(tag, mask); tags.slots[at].taken; at = (at + 1) & mask)
        if (tags.slots[at].tag == tag) {
            --tags.slots[at].holders;
            return;
        }
}

std::size_t TagCounts::slotOfGraphic(const VLDGraphic& graphic) const {
    const std::size_t mask = graphics.slots.size() - 1;
    std::size_t at = tagTableHome(tagTableKey(&graphic), mask);
    while (graphics.slots[at].graphic && graphics.slots[at].graphic != &graphic)
        at = (at + 1) & mask;
    return at;
}

void TagCounts::growGraphics(std::size_t wanted) {
    growTagTable(
        graphics.slots, wanted, [](const GraphicSlot& slot) { return slot.graphic != nullptr; },
        [](const GraphicSlot& slot) { return tagTableKey(slot.graphic); });
}

void TagCounts::growTags(std::size_t wanted) {
    growTagTable(
        tags.slots, wanted, [](const TagSlot& slot) { return slot.taken; },
        [](const TagSlot& slot) { return std::uint64_t{slot.tag}; });
}
