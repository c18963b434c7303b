/*
 * Keeps a set of graphic addresses in an open-addressed hash table with linear probing. Marking,
 * testing and unmarking all find their slot through the same probe. Unmarking only clears a flag,
 * so entries further along a probe run stay reachable, and growing the table drops those dead
 * entries.
 */
#include "canvas/view/ViewGraphicMarks.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

std::size_t tableSizeFor(std::size_t count) {
    // At most half full, so probe runs stay short.
    return std::bit_ceil(std::max<std::size_t>(16, count * 2));
}

} // namespace

ViewGraphicMarks::ViewGraphicMarks(std::size_t count) : slots(tableSizeFor(count)) {}

std::size_t ViewGraphicMarks::slotOf(const VLDGraphic* graphic) const {
    // Fibonacci hashing of the address, its top bits taken: the low bits are alignment and carry little.
    const auto address = reinterpret_cast<std::uintptr_t>(graphic);
    const std::size_t mask = slots.size() - 1;
    const int bits = std::countr_zero(slots.size());
    std::size_t at = static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> (64 - bits));
    // Ends because at most half the slots are taken, so an empty one always exists.
    while (slots[at].graphic != nullptr && slots[at].graphic != graphic)
        at = (at + 1) & mask;
    return at;
}

void ViewGraphicMarks::grow() {
    std::vector<Slot> old(slots.size() * 2);
    old.swap(slots);
    // Recounted from the live entries carried over; live itself does not change.
    taken = 0;
    for (const Slot& slot : old) {
        if (slot.graphic == nullptr || !slot.live)
            continue;
        slots[slotOf(slot.graphic)] = slot;
        ++taken;
    }
}

bool ViewGraphicMarks::mark(const VLDGraphic* graphic) {
    // Dead entries count too: with 16 slots and 8 taken, one more gives 18, so the table grows to
    // 32 first. Growing moves entries, so it must precede taking the reference below.
    if ((taken + 1) * 2 > slots.size())
        grow();
    Slot& slot = slots[slotOf(graphic)];
    if (slot.graphic == nullptr) {
        slot.graphic = graphic;
        ++taken;
    } else if (slot.live) {
        return false;
    }
    slot.live = true;
    ++live;
    return true;
}

bool ViewGraphicMarks::marked(const VLDGraphic* graphic) const {
    const Slot& slot = slots[slotOf(graphic)];
    return slot.graphic != nullptr && slot.live;
}

bool ViewGraphicMarks::unmark(const VLDGraphic* graphic) {
    Slot& slot = slots[slotOf(graphic)];
    if (slot.graphic == nullptr || !slot.live)
        return false;
    slot.live = false;
    --live;
    return true;
}
