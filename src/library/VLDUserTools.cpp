/*
 * Keeps the slots of a tool palette as one flat list and converts the whole set to and from a
 * property list. Saving and loading both run off a single table of fields, so each key has its
 * writer and reader side by side. Size codes are positions in a constant table that gives the
 * stored words, the titles and the cell sizes. The slot last selected is kept apart from the sets,
 * in memory shared by the whole process and looked up by set name, so it is not written with a
 * set.
 */
#include "library/VLDUserTools.h"

#include "foundation/StoredRepairs.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"

#include <array>
#include <string>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

struct SizeEntry {
    std::string_view word;
    std::string_view cells;
    double side;
};

// The position of an entry is its size code, so the order must stay that of kSizeNormal,
// kSizeSmall and kSizeMini. The cell texts begin with a space because they are appended directly
// to the localised word.
constexpr std::array<SizeEntry, 3> kSizes = {{
    {"Normal", " 48 x 48", 48},
    {"Small", " 34 x 34", 34},
    {"Mini", " 24 x 24", 24},
}};

// The test for negative codes comes before the cast, which would turn -1 into a huge index.
// Callers take null to mean a code of no size.
const SizeEntry* sizeEntry(std::int32_t size) {
    return size >= 0 && size < static_cast<std::int32_t>(kSizes.size())
               ? &kSizes[static_cast<std::size_t>(size)]
               : nullptr;
}

// The range is tested at 64 bits, before narrowing: 4294967296 cut to 32 bits would be 0 and pass
// for the normal size.
std::optional<std::string> storedSizeWord(std::int64_t size) {
    return size >= 0 && size < static_cast<std::int64_t>(kSizes.size())
               ? userToolSizeTitle(static_cast<std::int32_t>(size), false)
               : std::nullopt;
}

std::int64_t sizeOfStoredWord(std::string_view word) {
    return userToolSizeFromTitle(word, false);
}

// The palette's corner as the setter keeps it: a coordinate that is no number stays, one past the largest a
// drawing stores takes the nearest.
platform::Point heldCorner(platform::Point corner, platform::Point current) {
    return {vld_stored::heldReal(corner.x, current.x), vld_stored::heldReal(corner.y, current.y)};
}

} // namespace

void VLDUserTools::setSizeUserTools(std::int32_t value) {
    if (sizeEntry(value))
        size = value;
}

void VLDUserTools::setTopLeftCornerUserTools(platform::Point corner) {
    topLeft = heldCorner(corner, topLeft);
}

std::optional<std::string> userToolSizeTitle(std::int32_t size, bool display) {
    const SizeEntry* entry = sizeEntry(size);
    if (!entry)
        return std::nullopt;
    if (!display)
        return std::string(entry->word);
    return localizedAppString(entry->word) + std::string(entry->cells);
}

// Builds each title and compares it exactly, so "small" is not "Small" and gives the normal size.
// With display, the text must be in the language the titles are localised to at the time of the
// call.
std::int32_t userToolSizeFromTitle(std::string_view title, bool display) {
    for (std::int32_t size = 0; size < static_cast<std::int32_t>(kSizes.size()); ++size)
        if (userToolSizeTitle(size, display) == title)
            return size;
    return VLDUserTools::kSizeNormal;
}

const std::vector<std::string>& userToolSizeTitles() {
    static const std::vector<std::string> titles = [] {
        std::vector<std::string> made;
        for (std::int32_t size = 0; size < static_cast<std::int32_t>(kSizes.size()); ++size)
            made.push_back(*userToolSizeTitle(size, true));
        return made;
    }();
    return titles;
}

platform::Size userToolCellSize(std::int32_t size) {
    const SizeEntry* entry = sizeEntry(size);
    return entry ? platform::Size{entry->side, entry->side} : platform::Size{};
}

// The slots are copied as references, not as new tools. That works because a set holds its tools
// as const and changes one by putting another in the slot, so a change to either set does not show
// in the other.
Ref<VLDUserTools> VLDUserTools::copy() const {
    Ref<VLDUserTools> made = platform::make<VLDUserTools>();
    made->name = name;
    made->across = across;
    made->down = down;
    made->size = size;
    made->topLeft = topLeft;
    made->slots = slots;
    return made;
}

bool VLDUserTools::targetMatches(const platform::Object* other) const {
    const auto* set = dynamic_cast<const VLDUserTools*>(other);
    if (!set)
        return false;
    if (set == this)
        return true;
    // The lengths of the slot lists must agree too, which also keeps the index into the other list
    // in range below. A trailing empty slot therefore counts: a list of three tools differs from
    // the same three followed by an empty slot.
    if (across != set->across || down != set->down || size != set->size || name != set->name ||
        slots.size() != set->slots.size())
        return false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const VLDUserTool* mine = slots[i].get();
        const VLDUserTool* theirs = set->slots[i].get();
        if (mine ? !mine->targetMatches(theirs) : theirs != nullptr)
            return false;
    }
    return true;
}

namespace {

// Whole counts in full: through a double, counts past 2^53 would come back as others.
void writeCount(PlistDictionary& list, std::string_view key, std::uint64_t count) {
    list.set(std::string(key), PlistValue::string(std::to_string(count)));
}

// Negative counts would wrap to huge grids: they read as none.
void readCount(const PlistValue& list, std::string_view key, std::uint64_t* count) {
    const PlistValue stored = list[key];
    // A missing key leaves the count as it was, which in a newly made set is the default grid of 2
    // by 5.
    if (stored.isNull())
        return;
    const std::int64_t number = stored.integerValue();
    *count = number > 0 ? static_cast<std::uint64_t>(number) : 0;
}

} // namespace

std::span<const VLDStoredField<VLDUserTools>> VLDUserTools::storedFields() {
    using S = VLDUserTools;
    using Field = VLDStoredField<S>;
    // Static because the returned span points into it. The texts are the keys in the set files:
    // changing one makes existing files read as if that field were missing.
    static constexpr Field fields[] = {
        Field::optionalText<&S::name>("NameUserTools"),
        Field::custom(
            "NAcrossUserTools",
            [](const S& set, PlistDictionary& list, std::string_view key) {
                writeCount(list, key, set.across);
            },
            [](S& set, const PlistValue& list, std::string_view key) { readCount(list, key, &set.across); }),
        Field::custom(
            "NDownUserTools",
            [](const S& set, PlistDictionary& list, std::string_view key) {
                writeCount(list, key, set.down);
            },
            [](S& set, const PlistValue& list, std::string_view key) { readCount(list, key, &set.down); }),
        // Read whole: a corner that is missing or no text is the zero point, and a coordinate past the
        // largest a drawing stores is the nearest.
        Field::custom(
            "TopLeftCorner",
            [](const S& set, PlistDictionary& list, std::string_view name) {
                list.set(std::string(name), PlistValue::string(pointStringWithPrecision(2, set.topLeft)));
            },
            [](S& set, const PlistValue& list, std::string_view name) {
                const PlistValue stored = list[name];
                // The zero point is passed as the current corner, so a coordinate that is no
                // number becomes 0 here instead of keeping the set's earlier value.
                set.topLeft = stored.isString()
                                  ? heldCorner(platform::pointFromString(stored.stringValue()), {})
                                  : platform::Point{};
            }),
        // Empty slots are written as a word; any entry but a tool dictionary reads as one.
        Field::custom(
            "UserToolsArray",
            [](const S& set, PlistDictionary& list, std::string_view name) {
                // A set without slots writes no key at all, and the reader leaves the slots alone
                // when the key is missing. Loading into a newly made set thus gives an empty list
                // again.
                if (set.slots.empty())
                    return;
                platform::PlistArray tools;
                for (const Slot& slot : set.slots)
                    tools.push_back(slot ? PlistValue::dictionary(slot->propertyListRepresentation())
                                         : PlistValue::string(kEmptySlot));
                list.set(std::string(name), PlistValue::array(std::move(tools)));
            },
            [](S& set, const PlistValue& list, std::string_view name) {
                const platform::PlistArray* stored = list[name].asArray();
                if (!stored)
                    return;
                set.slots.clear();
                // An entry that is no dictionary still adds a slot. Skipping it would move every
                // later tool one place forward in the grid.
                for (const PlistValue& element : *stored)
                    set.slots.push_back(element.isDictionary()
                                            ? VLDUserTool::withImmutablePropertyList(*element.asDictionary())
                                            : Slot());
            }),
        // Any word but the three sizes' reads as the normal size.
        Field::namedCode<&S::size>("SizeUserTools", storedSizeWord, sizeOfStoredWord),
    };
    return fields;
}

PlistValue VLDUserTools::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDUserTools::loadPropertyListRepresentation(const PlistValue& list) {
    // Anything but a dictionary leaves the set unchanged.
    if (list.isDictionary())
        readStoredFields(storedFields(), list, *this);
}

// Filling slot 4 of an empty list makes it five long, with slots 0 to 3 empty. A null tool
// lengthens the list in the same way.
void VLDUserTools::loadUserTool(const Slot& tool, std::uint64_t index) {
    if (slots.size() <= index)
        slots.resize(index + 1);
    slots[index] = tool;
}

// With 2 columns, across 1 and down 2 is index 1 + 2 × 2 = 5. Setting another column count does
// not rearrange the list: with 3 columns the same tool is found at across 2, down 1.
void VLDUserTools::loadUserTool(const Slot& tool, std::uint64_t toolAcross, std::uint64_t toolDown) {
    loadUserTool(tool, toolAcross + toolDown * across);
}

void VLDUserTools::loadToolTip(std::optional<std::string> toolTip, std::uint64_t index) {
    if (index >= slots.size() || !slots[index])
        return;
    // The slot gets another tool instead of the old one being altered, since copies of the set may
    // share it.
    slots[index] = VLDUserTool::withToolTip(*slots[index], std::move(toolTip));
}

const VLDUserTool* VLDUserTools::userToolAcross(std::int64_t toolAcross, std::int64_t toolDown) const {
    if (toolAcross < 0 || toolAcross >= kSlotCoordinateLimit || toolDown < 0 ||
        toolDown >= kSlotCoordinateLimit)
        return nullptr;
    // The casts are sound only after the test for negative coordinates above. With 2 columns,
    // across 3 and down 0 gives index 3, the same slot as across 1 and down 1.
    const std::uint64_t index =
        static_cast<std::uint64_t>(toolAcross) + static_cast<std::uint64_t>(toolDown) * across;
    return index < slots.size() ? slots[index].get() : nullptr;
}

// Empties the slot without erasing it, so the tools after it keep their places and the list keeps
// its length.
void VLDUserTools::removeUserToolAtIndex(std::uint64_t index) {
    if (index < slots.size())
        slots[index] = nullptr;
}

namespace {

// The remembered slots, the most recently added set first; a tenth set pushes the oldest out.
constexpr std::size_t kRememberedSlotSets = 9;

struct RememberedSlots {
    std::vector<std::pair<std::string, std::int64_t>> slots;
    // The slot returned by the last lookup that found its set; storing a selection does not change
    // it.
    std::int64_t lastAnswer = 0;
};

// One memory for all sets, made on first use and not locked, so its users must stay on one thread.
RememberedSlots& rememberedSlots() {
    static RememberedSlots remembered;
    return remembered;
}

} // namespace

// Sets are told apart by name alone: those without a name share the entry of the empty name, and a
// renamed set is not found under its new one. If A was looked up and gave 3, a set not remembered
// then gives 3 as well. The answer is not checked against the set's slots.
std::int64_t selectedUserToolSlot(const VLDUserTools& set) {
    RememberedSlots& remembered = rememberedSlots();
    const std::string name = set.nameUserTools().value_or(std::string());
    for (const auto& [setName, slot] : remembered.slots)
        if (setName == name) {
            remembered.lastAnswer = slot;
            break;
        }
    return remembered.lastAnswer;
}

void setSelectedUserToolSlot(std::int64_t slot, const VLDUserTools& set) {
    RememberedSlots& remembered = rememberedSlots();
    const std::string name = set.nameUserTools().value_or(std::string());
    for (auto& [setName, rememberedSlot] : remembered.slots)
        if (setName == name) {
            // A known set is updated where it stands and does not move to the front. What drops
            // out is therefore the set added longest ago, even if its selection has just changed.
            rememberedSlot = slot;
            return;
        }
    remembered.slots.insert(remembered.slots.begin(), {name, slot});
    // Each call adds at most one entry, so removing one is enough to keep the limit.
    if (remembered.slots.size() > kRememberedSlotSets)
        remembered.slots.pop_back();
}
