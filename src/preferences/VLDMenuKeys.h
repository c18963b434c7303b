#pragma once

#include "foundation/VLDPersistence.h"
#include "preferences/VLDMenuRecord.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <functional>
#include <span>
#include <string_view>

template <typename Owner> struct VLDStoredField;
namespace platform {
class Menu;
class MenuItem;
} // namespace platform

// The user-defaults key of the user's menu keys.
inline constexpr std::string_view kMenuKeysDefaultsKey = "MenuKeys.Tobrenn";

// A set of menu records. The program keeps three shared sets: the factory set, taken from the menu bar
// once the menus are complete; the user set, a flat list of the records the user changed, which is what
// is stored; and the effective set, the factory set with the user's changes laid over it, which is applied
// to the menus. Main thread only.
class VLDMenuKeys : public platform::Object, public VLDPersistence {
public:
    VLDMenuKeys() = default;
    // Copies every record.
    platform::Ref<VLDMenuKeys> copy() const;

    const VLDMenuRecords& menuRecords() const { return records; }
    void addMenuRecord(platform::Ref<VLDMenuRecord> record);
    // Removes that very record object.
    void removeMenuRecord(const VLDMenuRecord* record);
    // Appends the records of the menu's items.
    void addMenuKeysWithMenu(const platform::Menu& menu);

    // Asks each top record in turn until one recorded the new title.
    bool setAndRecordMenuItem(const platform::MenuItem& item, std::string_view newTitle,
                              const platform::MenuItem* parentItem);
    // The first record, depth-first, of the same item; of another item using the same key and mask.
    VLDMenuRecord* menuRecordMatchingMenuRecord(const VLDMenuRecord& record) const;
    VLDMenuRecord* menuRecordMatchingCommandKeysWithMenuRecord(const VLDMenuRecord& record) const;
    // A new set of each top record overloaded with other's records (null: with none).
    platform::Ref<VLDMenuKeys> overloadWithMenuKeys(const VLDMenuKeys* other) const;

    // Record i to top-level item i of the menu bar; items beyond the records are left alone.
    void applyMenuKeys() const;
    void applyMenuKeysToMenu(platform::Menu& menu) const;

    // {"MenuRecords": [record, …]}.
    platform::PlistValue propertyListRepresentation() const override;
    // Appends one record per dictionary of "MenuRecords"; anything else there is passed over.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // The shared sets; null while not made.
    static const platform::Ref<VLDMenuKeys>& factoryMenuKeys();
    static void setFactoryMenuKeys(platform::Ref<VLDMenuKeys> keys);
    static const platform::Ref<VLDMenuKeys>& userMenuKeys();
    static void setUserMenuKeys(platform::Ref<VLDMenuKeys> keys);
    static const platform::Ref<VLDMenuKeys>& effectiveMenuKeys();
    static void setEffectiveMenuKeys(platform::Ref<VLDMenuKeys> keys);

    // A new set of the menu bar's items as they are now.
    static platform::Ref<VLDMenuKeys> currentMenuKeys();
    // Takes the factory set from the menu bar and makes the effective set from it and the user set.
    static void loadFactoryMenuKeys();
    // Records an edited record in the shared sets: the effective record takes its changes; the user set
    // keeps it while it differs from the factory record and drops it once it no longer does. Then the
    // effective set is applied to the menus.
    static void applyMenuChangesWithMenuRecord(const VLDMenuRecord& edited);

private:
    static std::span<const VLDStoredField<VLDMenuKeys>> storedFields();

    VLDMenuRecords records;
};

// Retitles a menu item at run time and records the new title (and the item's tag) in the shared sets.
// Call it only when the title really changes; parentItem is the item whose submenu holds item.
void setAndRecordMenuItemTitle(platform::MenuItem& item, std::string_view newTitle,
                               const platform::MenuItem* parentItem);
// After a menu was rebuilt at run time: the effective set is made again from the factory and user sets,
// reloaded, shown in the menu keys window and applied to the menus.
void rebuildAndApplyMenuKeys();
// Each top record of the effective set goes back to its factory state with the user's changes over it.
void reloadEffectiveMenuKeys();
