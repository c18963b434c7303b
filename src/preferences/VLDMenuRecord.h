#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

namespace platform {
class MenuItem;
}
class VLDMenuRecord;
using VLDMenuRecords = std::vector<platform::Ref<VLDMenuRecord>>;

// The title a separator's record carries.
inline constexpr std::string_view kMenuSeparatorTitle = "------";

// The user's title and key equivalent of one menu item, and the records of its submenu. A record finds
// its item by the path of titles from the menu bar down and by the item's tag, which keeps identifying an
// item after its title changed. Main thread only.
class VLDMenuRecord : public platform::Object, public VLDPersistence {
public:
    // No path, key, title or children; change allowed; tag 0.
    VLDMenuRecord() = default;
    // A deep copy: children copied, every field kept.
    platform::Ref<VLDMenuRecord> copy() const;

    // The record of a menu item and, for a submenu, of its items; null for an item that gets none (an
    // untagged item of the windows menu). parent is the record of the item's menu, null at the menu bar.
    static platform::Ref<VLDMenuRecord> menuRecordWithMenuItem(const platform::MenuItem& item,
                                                               const VLDMenuRecord* parent);
    // "F1" to "F35" for a function-key character, else the text itself.
    static std::string checkForFunctionKeysWithString(std::string_view text);

    // Same path length, and the other's non-zero tag equal to this tag, or both paths empty, or every
    // name equal.
    bool menuRecordMatchesMenuRecord(const VLDMenuRecord& other) const;
    // The first of records (one level) that matches this one.
    VLDMenuRecord* matchingMenuRecordWithMenuRecords(const VLDMenuRecords& records) const;
    // This record when it matches, else the first match depth-first among the children.
    VLDMenuRecord* menuRecordMatchingMenuRecord(const VLDMenuRecord& record);
    // Takes over the other record's key, mask and title (a title equal to the path's last name is none).
    void applyChangesFromRecord(const VLDMenuRecord& other);
    // A copy that has taken over the changes of the matching records of list, at every depth; locked
    // records are copied unchanged.
    platform::Ref<VLDMenuRecord> menuRecordOverloadedWithMenuRecords(const VLDMenuRecords& list) const;
    // Brings the record back to its master's state, then lays the overload's changes over it, at every
    // depth where the master has as many children.
    void reloadWithMaster(const VLDMenuRecords& master, const VLDMenuRecords* overload);
    // Keys, titles or masks differ.
    bool anyDifferenceWithRecord(const VLDMenuRecord& other) const;
    // The copy of this record as it was, after this record took key, mask and title of record.
    platform::Ref<VLDMenuRecord> overlayMenuRecord(const VLDMenuRecord* record);

    // ":File:Save:"; ":" for no path.
    std::string fullPathDisplayString() const;
    // The key with its modifier glyphs, each followed by a blank: "⇧ ⌘ S".
    std::string commandKeyDisplayString() const;
    bool commandKeyPresent() const;
    // Another item's record that uses the same key and mask as record: the first found depth-first.
    VLDMenuRecord* menuRecordMatchingCommandKeysWithMenuRecord(const VLDMenuRecord& record);

    // Records a new title of item (found by its title under parentItem, or by its tag) in this record or
    // its children: the tag and the user's title, else the path's last name, take it. False when no
    // record here is the item's.
    bool setAndRecordMenuItem(const platform::MenuItem& item, std::string_view newTitle,
                              const platform::MenuItem* parentItem);
    // Gives item this record's title and key, and its submenu items their records' (by position and tag
    // or path, else by tag). Separators and locked records are left alone.
    void applyToMenuItem(platform::MenuItem& item) const;

    // The title shown: the user's, else the path's last name.
    std::string displayedTitle() const;

    const std::vector<std::string>& menuNames() const { return names; }
    void setMenuNames(std::vector<std::string> path) { names = std::move(path); }
    const std::optional<std::string>& commandChar() const { return key; }
    void setCommandChar(std::optional<std::string> character) { key = std::move(character); }
    std::uint64_t commandKeyMask() const { return mask; }
    void setCommandKeyMask(std::uint64_t flags) { mask = flags; }
    const std::optional<std::string>& menuName() const { return userTitle; }
    void setMenuName(std::optional<std::string> title) { userTitle = std::move(title); }
    const VLDMenuRecords& childrenMenuRecords() const { return children; }
    void setChildrenMenuRecords(VLDMenuRecords records) { children = std::move(records); }
    bool changeAllowed() const { return allowed; }
    void setChangeAllowed(bool on) { allowed = on; }
    std::int64_t tagMenuRecord() const { return tag; }
    void setTagMenuRecord(std::int64_t itemTag) { tag = itemTag; }

    // Path, key, modifier flags, user's title and tag; not the children or the lock.
    platform::PlistValue propertyListRepresentation() const override;
    // Sets what the keys present say; a modifier counts only when it is "YES", a key only when it is one
    // character, a tag only when it is a whole number.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    static std::span<const VLDStoredField<VLDMenuRecord>> storedFields();
    bool hasKey() const { return key && !key->empty(); }

    std::vector<std::string> names;
    std::optional<std::string> key;
    std::uint64_t mask = 0;
    std::optional<std::string> userTitle;
    VLDMenuRecords children;
    bool allowed = true;
    std::int64_t tag = 0;
};
