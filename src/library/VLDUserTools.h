#pragma once

#include "library/VLDUserTool.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

// A named grid of user tools shown as one floating palette: columns, rows, a button size and where the
// palette's top-left corner was last left on the screen. Slots run row after row (index = across + down
// × columns); a null slot is empty, and slots past the end of the list are empty too. Copies share their
// tools. Stored as one property-list file per set.
class VLDUserTools : public platform::Object {
public:
    using Slot = platform::Ref<const VLDUserTool>;

    // Button size codes.
    enum : std::int32_t { kSizeNormal = 0, kSizeSmall = 1, kSizeMini = 2 };
    // The text stored for an empty slot, never localised.
    static constexpr std::string_view kEmptySlot = "None";
    // Columns and rows of a new set.
    static constexpr std::uint64_t kNewAcross = 2;
    static constexpr std::uint64_t kNewDown = 5;
    // Across and down must lie below this for a slot to be looked up.
    static constexpr std::int64_t kSlotCoordinateLimit = 5000;

    platform::Ref<VLDUserTools> copy() const;

    const std::optional<std::string>& nameUserTools() const { return name; }
    void setNameUserTools(std::optional<std::string> value) { name = std::move(value); }
    std::uint64_t nAcrossUserTools() const { return across; }
    void setNAcrossUserTools(std::uint64_t value) { across = value; }
    std::uint64_t nDownUserTools() const { return down; }
    void setNDownUserTools(std::uint64_t value) { down = value; }
    std::int32_t sizeUserTools() const { return size; }
    // A code of no size is refused.
    void setSizeUserTools(std::int32_t value);
    platform::Point topLeftCornerUserTools() const { return topLeft; }
    // A coordinate that is no number is refused, one past the largest a drawing stores takes the nearest.
    void setTopLeftCornerUserTools(platform::Point corner);
    const std::vector<Slot>& userTools() const { return slots; }

    // Equal names, grid, size and tools slot by slot; the palette's place is not compared, so moving it
    // is no edit.
    bool targetMatches(const platform::Object* other) const;
    platform::PlistValue propertyListRepresentation() const;
    void loadPropertyListRepresentation(const platform::PlistValue& list);

    // Puts the tool in the slot, adding empty slots up to it.
    void loadUserTool(const Slot& tool, std::uint64_t index);
    void loadUserTool(const Slot& tool, std::uint64_t across, std::uint64_t down);
    // Gives the slot's tool another tool tip; nothing for an empty slot or one past the end.
    void loadToolTip(std::optional<std::string> toolTip, std::uint64_t index);
    // The tool at across + down × columns; null outside the limits, past the end or for an empty slot.
    // Across is not held to the number of columns.
    const VLDUserTool* userToolAcross(std::int64_t across, std::int64_t down) const;
    void removeUserToolAtIndex(std::uint64_t index);

private:
    static std::span<const VLDStoredField<VLDUserTools>> storedFields();

    std::optional<std::string> name;
    std::uint64_t across = kNewAcross;
    std::uint64_t down = kNewDown;
    std::int32_t size = kSizeNormal;
    platform::Point topLeft;
    std::vector<Slot> slots;
};

// The stored word of a size code ("Normal", "Small", "Mini"), or with display its localised title with
// the cell size ("Normal 48 x 48"); nothing for another code.
std::optional<std::string> userToolSizeTitle(std::int32_t size, bool display);
// The code whose title (stored or display) is title; the normal size for any other text.
std::int32_t userToolSizeFromTitle(std::string_view title, bool display);
// The display titles of the three sizes in code order (the editor's size pop-up), made once a run.
const std::vector<std::string>& userToolSizeTitles();
// The palette's cell size of a size code; the zero size for another code.
platform::Size userToolCellSize(std::int32_t size);
// The slot the user tools editor shows as selected, remembered per set name for the run (the nine named
// last). A set not remembered answers the last answer given, 0 at first.
std::int64_t selectedUserToolSlot(const VLDUserTools& set);
void setSelectedUserToolSlot(std::int64_t slot, const VLDUserTools& set);
