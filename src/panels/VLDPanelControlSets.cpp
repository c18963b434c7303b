// The column of control-set rows of a compact panel form: layout, rearranging by drag and drop, and the
// stored arrangement.
#include "panels/VLDPanel.h"

#include "panels/VLDControlSet.h"
#include "panels/VLDPanelStates.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/ArchiveStream.h"

#include <algorithm>
#include <charconv>
#include <limits>

using platform::PlistValue;
using platform::Point;

namespace {

// These strings are the stored format: dividerSlotsDictionary writes with them and the loading
// methods read with them. Changing the spelling of one makes the values already stored under it
// unreadable.
constexpr std::string_view kPaletteIdentifierKey = "PaletteIndentifier";
constexpr std::string_view kCurrentDividerKey = "CurrentDividerSlot";
constexpr std::string_view kFurlDividerKey = "FurlDividerSlot";
constexpr std::string_view kRollupDividerKey = "RollupDividerSlot";
constexpr std::string_view kShortenDividerKey = "ShortenDividerSlot";
// Excluded rows are laid out this far beyond the content, where nothing shows them.
constexpr double kHiddenRowOffsetX = 200;
constexpr double kHiddenRowOffsetY = 60;

// Null for a row of another VLDShadeControlSet type, or for a null reference; the callers test the
// result and skip such rows.
VLDControlSet* asControlSet(const platform::Ref<VLDShadeControlSet>& set) {
    return dynamic_cast<VLDControlSet*>(set.get());
}

// A stored divider slot: a whole decimal number. Beyond the 32-bit range it saturates (the stored
// "not found" comes back as the largest slot, below every row); a negative number or other text is no
// slot.
std::uint64_t storedDividerSlot(const PlistValue& value) {
    // Examples: "3" gives 3; "", "3a" and "-1" give kNotFound; "5000000000" fits 64 bits and is
    // cut to 2147483647 at the end; "99999999999999999999" does not fit and takes the out-of-range
    // branch to the same 2147483647.
    const std::string_view text = value.stringValue();
    std::int64_t number = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    const bool whole = end == text.data() + text.size() && !text.empty();
    // On overflow from_chars still moves past all the digits, so whole tells a long number from a
    // long number followed by other text. The sign has to be looked at in the text because number
    // was not set.
    if (failure == std::errc::result_out_of_range && whole && text.front() != '-')
        return std::numeric_limits<std::int32_t>::max();
    if (failure != std::errc() || !whole || number < 0)
        return VLDWindowController::kNotFound;
    return static_cast<std::uint64_t>(
        std::min<std::int64_t>(number, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// Walks the rows in slot order and stacks the included ones downwards: each row places itself at
// point and returns the point where the next row starts. A row's place therefore depends on all
// included rows before it, and after a change of slots or include flags the whole column has to be
// laid out again.
void VLDPanel::restorePositionControlSet() {
    const ControlSets sorted = controlSetsInSlotOrder();
    if (sorted.empty())
        return;
    // The layout uses the full size, not the current window height. A rolled-up window shows the
    // same layout shifted by boundsY, so the rows need no new places when the window is cut.
    const platform::Size full = fullSize;
    Point point{kColumnPositionX, full.height - kTopMarginControlSet};
    for (const platform::Ref<VLDShadeControlSet>& set : sorted) {
        VLDControlSet* row = asControlSet(set);
        if (!row)
            continue;
        // The point returned for an excluded row is dropped on purpose: the row takes no room and
        // the next included row closes the gap.
        if (row->includeControlSet())
            point = row->positionWithLableTopRight(point);
        else
            row->positionWithLableTopRight({full.width + kHiddenRowOffsetX, full.height + kHiddenRowOffsetY});
    }
}

// Lays out the rows and then fits the window to them. With a current divider the window is cut
// there; without one it gets the height of all included rows.
void VLDPanel::repositionControlSet() {
    if (!controlSetArray() || controlSetArray()->empty())
        return;
    restorePositionControlSet();
    // heightWithDividerSlot counts the rows before the divider and does not go below
    // rollupMinHeight(). A divider slot beyond the last row shows all the included rows.
    if (currentDividerSlot() != kNotFound) {
        rollupWithHeight(heightWithDividerSlot(currentDividerSlot()));
        return;
    }
    // The full height cancels out of the result. Two included rows 40 and 60 high give
    // kTopMarginControlSet + 100 + 2 * kYMargins, whatever fullSize.height is.
    double y = fullSize.height - kTopMarginControlSet;
    for (const platform::Ref<VLDShadeControlSet>& set : controlSetsInSlotOrder())
        if (set->includeControlSet())
            y -= set->heightControlSet() + VLDShadeControlSet::kYMargins;
    rollupWithHeight(fullSize.height - y);
}

// Finds the slot under y0, a height above the window's bottom edge. It measures from the current
// window height rather than the full one, because a cut window keeps the top of its content. Above
// the first row the answer is slot 0, below the last row it is kNotFound.
std::uint64_t VLDPanel::dragSlotWithHeight(double y0) const {
    const double height = windowHeight();
    if (y0 > height - kTopMarginControlSet)
        return 0;
    const ControlSets sorted = controlSetsInSlotOrder();
    double y = height - kTopMarginControlSet;
    // The index in slot order is returned as the slot, which relies on the rows being numbered 0,
    // 1, 2 and so on without gaps. installControlSets numbers them so and moveControlSetFromSlot
    // keeps it.
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const VLDShadeControlSet& set = *sorted[i];
        const double bottom =
            set.includeControlSet() ? y - set.heightControlSet() - VLDShadeControlSet::kYMargins : y;
        // At the start of each round y0 is at most y. An excluded row has its bottom at y, so this
        // test cannot hold for it and a drop never lands on a hidden row.
        if (y0 > bottom)
            return i;
        y = bottom;
    }
    return kNotFound;
}

// Renumbers the rows as if one were pulled out and put back at to, moving those in between by one.
// From 1 to 3: row 1 becomes 3, 2 becomes 1, 3 becomes 2, while 0 and 4 stay. From 3 to 1: 3
// becomes 1, 1 becomes 2, 2 becomes 3. It changes slots only; the rows move on screen with the
// next repositionControlSet.
void VLDPanel::moveControlSetFromSlot(std::int64_t from, std::int64_t to) {
    if (!controlSetArray() || from < 0 || to < 0)
        return;
    for (const platform::Ref<VLDShadeControlSet>& set : *controlSetArray()) {
        // The slot is read once per row before any change to it, so a row that has just been
        // renumbered is not shifted a second time. Rows with a negative slot have no place in the
        // order and are left alone.
        const std::int64_t slot = set->panelSlotControlSet();
        if (slot < 0)
            continue;
        if (slot == from)
            set->setPanelSlotControlSet(to);
        else if (from < to && from < slot && slot <= to)
            set->setPanelSlotControlSet(slot - 1);
        else if (from >= to && to <= slot && slot < from)
            set->setPanelSlotControlSet(slot + 1);
    }
}

// Drag data is the archive of the same dictionary that the stored arrangement uses, so a drop and
// a stored row are read by the same code. Empty when the archiving fails.
std::optional<std::vector<std::uint8_t>> VLDPanel::controlSetDragData(const VLDControlSet& controlSet) {
    platform::PlistData data;
    if (!platform::archivedDataWithValue(controlSet.propertyListRepresentation(), &data, nullptr))
        return std::nullopt;
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

// The reverse of controlSetDragData, with limits. The byte size is tested before anything is
// unarchived and the entry count before the entries are walked, so the work stays bounded for any
// input.
std::optional<PlistValue> VLDPanel::controlSetDragDictionary(std::span<const std::uint8_t> data) {
    if (data.empty() || data.size() > kMaxControlSetDragBytes)
        return std::nullopt;
    PlistValue value;
    if (!platform::unarchiveValue(data, &value, nullptr) || !value.isDictionary() ||
        value.count() > kMaxControlSetDragEntries)
        return std::nullopt;
    // Anything but short strings is not what a row writes: the whole drop is refused.
    for (const auto& [key, entry] : *value.asDictionary())
        if (!entry.isString() || entry.stringValue().size() > kMaxControlSetDragText)
            return std::nullopt;
    return value;
}

namespace {

// The row a drop would move and the slot it would take; nothing when the drop is refused.
struct AcceptedDrop {
    std::int64_t from;
    std::uint64_t to;
};

// The shared decision behind acceptDragWithInfo and acceptedDragWithInfo, so that the question and
// the drop itself cannot disagree for the same data and height. It changes nothing in the panel.
std::optional<AcceptedDrop>
acceptedDrop(const VLDPanel& panel, const std::optional<std::vector<std::uint8_t>>& localData, double y) {
    if (!localData)
        return std::nullopt;
    const std::optional<PlistValue> stored = VLDPanel::controlSetDragDictionary(*localData);
    if (!stored)
        return std::nullopt;
    // A temporary row decodes the dictionary. Its palette tag and slot are then read as from a
    // real row, and no row of the panel is touched.
    VLDControlSet dropped;
    dropped.loadPropertyListRepresentation(*stored);
    // Rows do not move between panels.
    if (dropped.paletteTag() == VLDControlSet::kNoPaletteTag ||
        dropped.paletteTag() != panel.panelPaletteTag())
        return std::nullopt;
    const std::uint64_t slot = panel.dragSlotWithHeight(y);
    const std::int64_t from = dropped.panelSlotControlSet();
    // The order matters: from is known to be non-negative before it is cast to unsigned for the
    // comparison. Dropping a row on its own slot counts as refused, since nothing would move.
    if (slot == VLDWindowController::kNotFound || from < 0 || slot == static_cast<std::uint64_t>(from))
        return std::nullopt;
    return AcceptedDrop{from, slot};
}

} // namespace

bool VLDPanel::acceptDragWithInfo(const std::optional<std::vector<std::uint8_t>>& localData, double y) const {
    return acceptedDrop(*this, localData, y).has_value();
}

// Decides again from the data rather than relying on an earlier acceptDragWithInfo, then renumbers
// the rows. False means that no slot has changed.
bool VLDPanel::acceptedDragWithInfo(const std::optional<std::vector<std::uint8_t>>& localData, double y) {
    const std::optional<AcceptedDrop> drop = acceptedDrop(*this, localData, y);
    if (!drop)
        return false;
    // The cast back to signed loses nothing: kNotFound has been refused, so the slot is an index
    // into the rows.
    moveControlSetFromSlot(drop->from, static_cast<std::int64_t>(drop->to));
    return true;
}

// A row let go outside the window's frame leaves the panel; endPoint must be in the same
// coordinates as that frame. Only the include flag is changed here, not the slot, and the window
// is then fitted to the remaining rows.
void VLDPanel::controlSetDragEndedUnaccepted(VLDControlSet& controlSet, Point endPoint) {
    if (!window() || platform::pointInRect(endPoint, window()->frame()))
        return;
    controlSet.setIncludeControlSet(false);
    repositionControlSet();
}

// Writes the rows in array order, not slot order; each dictionary is matched by its tags when it
// is read back, so the order in the list carries no meaning. No rows at all gives no value rather
// than an empty array.
std::optional<PlistValue> VLDPanel::panelControlSetDictionaries() const {
    if (!controlSetArray() || controlSetArray()->empty())
        return std::nullopt;
    PlistValue dictionaries = PlistValue::array();
    for (const platform::Ref<VLDShadeControlSet>& set : *controlSetArray())
        if (const VLDControlSet* row = asControlSet(set))
            dictionaries.append(row->propertyListRepresentation());
    return dictionaries;
}

// Applies one stored dictionary to the row with the same palette tag and control-set tag. The rows
// must have been installed before: nothing is created here, and a dictionary that matches no row
// is ignored.
void VLDPanel::loadControlSetWithDictionary(const PlistValue& dictionary) {
    if (!controlSetArray() || controlSetArray()->empty() || !dictionary.isDictionary())
        return;
    // The dictionary is read into a temporary row first, because its tags decide which real row
    // may take it. A dictionary lacking either tag is dropped, so it cannot match a row by the "no
    // tag" value.
    VLDControlSet stored;
    stored.loadPropertyListRepresentation(dictionary);
    if (stored.paletteTag() == VLDControlSet::kNoPaletteTag ||
        stored.controlSetTag() == VLDControlSet::kNoControlSetTag)
        return;
    for (const platform::Ref<VLDShadeControlSet>& set : *controlSetArray()) {
        VLDControlSet* row = asControlSet(set);
        if (row && row->paletteTag() == stored.paletteTag() &&
            row->controlSetTag() == stored.controlSetTag()) {
            row->loadPropertyListRepresentation(dictionary);
            // The first match ends the search, so one dictionary changes at most one row.
            return;
        }
    }
}

// The list may mix the rows of several panels, since an entry with foreign tags changes nothing.
// When two entries name the same row, the later one wins.
void VLDPanel::loadControlSetArrayWithDictionaries(const PlistValue& dictionaries) {
    for (std::size_t i = 0; i < dictionaries.count() && dictionaries.isArray(); ++i)
        loadControlSetWithDictionary(dictionaries.at(i));
}

// Empty for a panel without a palette tag or whose tag has no name, because the entry could not be
// assigned to its panel when read back.
std::optional<PlistValue> VLDPanel::dividerSlotsDictionary() const {
    const std::optional<std::string> name = VLDControlSet::nameWithPaletteTag(panelPaletteTag());
    if (panelPaletteTag() == kNoPanelPaletteTag || !name)
        return std::nullopt;
    PlistValue stored = PlistValue::dictionary();
    stored.set(platform::PlistKey::constant(kPaletteIdentifierKey), PlistValue::string(*name));
    // Slots are stored as decimal text, kNotFound included; storedDividerSlot is the matching
    // reader.
    const auto slotText = [](std::uint64_t slot) { return PlistValue::string(std::to_string(slot)); };
    stored.set(platform::PlistKey::constant(kCurrentDividerKey), slotText(currentDividerSlot()));
    stored.set(platform::PlistKey::constant(kFurlDividerKey), slotText(furlDividerSlot()));
    stored.set(platform::PlistKey::constant(kRollupDividerKey), slotText(rollupDividerSlot()));
    stored.set(platform::PlistKey::constant(kShortenDividerKey), slotText(shortenDividerSlot()));
    return stored;
}

// Lets a caller find the panel a stored row belongs to without having that panel. The "no tag"
// value of VLDControlSet is translated into the one of VLDPanel, as the two are separate
// constants.
std::int32_t VLDPanel::paletteTagOfControlSetDictionary(const PlistValue& dictionary) {
    if (!dictionary.isDictionary())
        return kNoPanelPaletteTag;
    VLDControlSet stored;
    stored.loadPropertyListRepresentation(dictionary);
    return stored.paletteTag() == VLDControlSet::kNoPaletteTag ? kNoPanelPaletteTag : stored.paletteTag();
}

std::int32_t VLDPanel::paletteTagOfDividerSlotsDictionary(const PlistValue& dictionary) {
    const std::int32_t tag =
        VLDControlSet::paletteTagWithName(dictionary[kPaletteIdentifierKey].stringValue());
    return tag == VLDControlSet::kNoPaletteTag ? kNoPanelPaletteTag : tag;
}

// Takes the first entry with this panel's palette name and ignores later ones, unlike the row
// list, where the last entry wins.
void VLDPanel::loadDividerSlotsWithArray(const PlistValue& dictionaries) {
    for (std::size_t i = 0; i < dictionaries.count() && dictionaries.isArray(); ++i) {
        const PlistValue& dictionary = dictionaries.at(i);
        if (VLDControlSet::paletteTagWithName(dictionary[kPaletteIdentifierKey].stringValue()) ==
            panelPaletteTag()) {
            loadDividerSlotsWithDictionary(dictionary);
            return;
        }
    }
}

void VLDPanel::loadDividerSlotsWithDictionary(const PlistValue& dictionary) {
    const std::int32_t tag =
        VLDControlSet::paletteTagWithName(dictionary[kPaletteIdentifierKey].stringValue());
    // Tested here as well, since this method can be called with a dictionary that did not come
    // through loadDividerSlotsWithArray. Slots of another panel must not be taken over.
    if (tag == kNoPanelPaletteTag || tag != panelPaletteTag())
        return;
    using Setter = void (VLDWindowController::*)(std::uint64_t);
    // Pairs each key with its setter, so the four dividers share one loop. A new divider needs a
    // row here and a line in dividerSlotsDictionary.
    const std::pair<std::string_view, Setter> keys[] = {
        {kCurrentDividerKey, &VLDWindowController::setCurrentDividerSlot},
        {kFurlDividerKey, &VLDWindowController::setFurlDividerSlot},
        {kRollupDividerKey, &VLDWindowController::setRollupDividerSlot},
        {kShortenDividerKey, &VLDWindowController::setShortenDividerSlot},
    };
    // A missing key keeps the slot the panel has, whereas a value that is present but not a slot
    // sets kNotFound.
    for (const auto& [key, set] : keys)
        if (const PlistValue& value = dictionary[key]; !value.isNull())
            (this->*set)(storedDividerSlot(value));
}

// Gives the panel its rows and factory arrangement: the position in sets becomes the slot, and the
// first shownAtFirst rows are included. With five rows and shownAtFirst 3, slots 0 to 2 show and 3
// and 4 are hidden. Nothing is laid out yet; loadStoredControlSetArrangement has to follow, as it
// needs the rows to be in place.
void VLDPanel::installControlSets(ControlSets sets, std::size_t shownAtFirst, std::uint64_t furlSlot,
                                  std::uint64_t rollupSlot, std::uint64_t shortenSlot) {
    for (std::size_t slot = 0; slot < sets.size(); ++slot) {
        VLDControlSet* set = asControlSet(sets[slot]);
        if (!set)
            continue;
        set->setPanelSlotControlSet(static_cast<std::int64_t>(slot));
        set->setIncludeControlSet(slot < shownAtFirst);
        if (VLDLabelControlSet* label = set->labelControlSet())
            label->initRepresentedControlSet(set);
    }
    // The rows are set up before this line because the move gives the vector away.
    setControlSetArray(std::move(sets));
    setFurlDividerSlot(furlSlot);
    setRollupDividerSlot(rollupSlot);
    setShortenDividerSlot(shortenSlot);
}

// Lays the stored arrangement over the installed one and then fits the window. Rows and dividers
// are both read before the layout, which depends on slots, include flags and the current divider.
// Without application hooks the installed arrangement is laid out as it is.
void VLDPanel::loadStoredControlSetArrangement() {
    if (appHooks()) {
        const platform::Ref<VLDPanelStates> record = VLDPanelStates::storedRecord();
        loadControlSetArrayWithDictionaries(PlistValue::array(record->allPanelControlSets()));
        loadDividerSlotsWithArray(PlistValue::array(record->panelDividerSlotDicts()));
    }
    // The window fits the rows shown, also when it opens from the menu rather than from the form switch.
    repositionControlSet();
}
