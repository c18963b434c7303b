#pragma once

#include "platform/AddressMap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VLDGraphic;

// The tags of counted graphics: for each graphic the tag it was counted under, and for each tag how many
// counted graphics hold it. Both tables are flat, probed in place, so that counting a whole drawing
// allocates a few arrays rather than a node per graphic and per tag, and a large drawing's count stays
// about as compact as the drawing's own list.
class TagCounts {
public:
    // How the count keeps its graphics. A count made for one pass over graphics that are all counted
    // before it may leave out which graphic was counted under which tag: a graphic then leaves under the
    // tag it bears, and one whose tag changes keeps its old tag held as well. Such a count errs only by
    // holding tags no graphic holds, which costs a full check, and spares a large drawing's pass the table
    // of graphics, half of what the count reads and writes.
    enum class Graphics { recorded, unrecorded };
    explicit TagCounts(Graphics kept = Graphics::recorded) : recordsGraphics(kept == Graphics::recorded) {}
    // Room for more graphics, each with a tag of its own, to be counted without growing.
    void makeRoomFor(std::size_t more) { makeRoomFor({more, more}); }
    // Room for more graphics counted at once and more tags, not necessarily as many: graphics replaced
    // leave the count as their replacements come, while the tags of those that left keep their slots.
    struct Room {
        std::size_t graphics = 0;
        std::size_t tags = 0;
    };
    void makeRoomFor(Room more);
    // Counted under tag; a graphic counted already moves from the tag it was counted under.
    void count(const VLDGraphic& graphic, std::uint32_t tag);
    // No longer counted (nothing when it was not).
    void uncount(const VLDGraphic& graphic);
    // A counted graphic moves to tag; one not counted stays out.
    void retag(const VLDGraphic& graphic, std::uint32_t tag);
    // Whether some counted graphic holds tag.
    bool held(std::uint32_t tag) const;
    // Whether graphic, counted under tag, is the only counted graphic holding it; false when the count
    // does not record its graphics. A count never leaves out a graphic that holds a tag, so then no other
    // graphic of the drawing holds it.
    bool heldOnlyBy(const VLDGraphic& graphic, std::uint32_t tag) const;
    // Starts loading the slots a count, uncount or check of graphic under tag will probe: a pass over a
    // large drawing's graphics calls it a few graphics ahead, as each probe lands anywhere in the tables.
    void prefetch(const VLDGraphic& graphic, std::uint32_t tag) const;

private:
    // Eight bytes: a large drawing's table stays small next to the caches it passes through.
    struct TagSlot {
        std::uint32_t tag = 0;
        std::uint32_t holders : 31 = 0;
        std::uint32_t taken : 1 = 0;
    };
    bool recordsGraphics;
    // The tag each counted graphic was counted under, when recorded.
    platform::AddressMap<VLDGraphic, std::uint32_t> graphics;
    // A tag whose holders all left keeps its slot: tags come back (undo, redo) far more often than new
    // ones arrive.
    struct {
        std::vector<TagSlot> slots;
        std::size_t used = 0;
    } tags;

    // The slot of tag; null when it has none.
    const TagSlot* slotOf(std::uint32_t tag) const;
    void addHolder(std::uint32_t tag);
    void dropHolder(std::uint32_t tag);
    void growTags(std::size_t wanted);
};
