/*
 * Holds sets of menu records and shares three of them: the factory set read from the main menu,
 * the user's changes, and the effective set made by overloading the first with the second. An edit
 * goes into the effective set, is compared with the factory set, is then kept in or dropped from
 * the user set, and at last reaches the menu. Records pair with top-level menu items by position,
 * so a set to be applied must keep the menu's order. The factory set has to be read before user
 * changes reach the menu, or they would count as factory values.
 */
#include "preferences/VLDMenuKeys.h"

#include "foundation/VLDStoredFields.h"
#include "preferences/MenuKeysWindowRefreshHooks.h"

#include "platform/HookSlot.h"
#include "platform/Menu.h"

#include <algorithm>

using platform::Menu;
using platform::MenuItem;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kMenuRecordsKey = "MenuRecords";

// Each stays null until it is set or loaded; a null user set means no changes.
struct SharedSets {
    Ref<VLDMenuKeys> factory;
    Ref<VLDMenuKeys> user;
    Ref<VLDMenuKeys> effective;
};

SharedSets& sharedSets() {
    static SharedSets sets;
    return sets;
}

HookSlot<MenuKeysWindowRefreshHooks> menuKeysWindowRefreshHooksSlot;

VLDMenuRecord* firstMatch(const VLDMenuKeys* keys, const VLDMenuRecord& record) {
    return keys ? keys->menuRecordMatchingMenuRecord(record) : nullptr;
}

} // namespace

Ref<VLDMenuKeys> VLDMenuKeys::copy() const {
    Ref<VLDMenuKeys> keys = platform::make<VLDMenuKeys>();
    keys->records.reserve(records.size());
    for (const Ref<VLDMenuRecord>& record : records)
        keys->records.push_back(record->copy());
    return keys;
}

void VLDMenuKeys::addMenuRecord(Ref<VLDMenuRecord> record) {
    if (record)
        records.push_back(std::move(record));
}

void VLDMenuKeys::removeMenuRecord(const VLDMenuRecord* record) {
    // Compares addresses among the top-level records only, so an equal copy or a record held as a
    // child is not removed.
    const auto found = std::find_if(records.begin(), records.end(),
                                    [record](const Ref<VLDMenuRecord>& r) { return r.get() == record; });
    if (found != records.end())
        records.erase(found);
}

void VLDMenuKeys::addMenuKeysWithMenu(const Menu& menu) {
    // Appends, so a set filled twice from the same menu would hold each item twice.
    for (const Ref<MenuItem>& item : menu.items())
        addMenuRecord(VLDMenuRecord::menuRecordWithMenuItem(*item, nullptr));
}

bool VLDMenuKeys::setAndRecordMenuItem(const MenuItem& item, std::string_view newTitle,
                                       const MenuItem* parentItem) {
    for (const Ref<VLDMenuRecord>& record : records) {
        if (record->setAndRecordMenuItem(item, newTitle, parentItem))
            return true;
    }
    return false;
}

VLDMenuRecord* VLDMenuKeys::menuRecordMatchingMenuRecord(const VLDMenuRecord& record) const {
    // Each top-level record does its own search, and the first hit in list order wins; the pointer
    // returned carries no ownership.
    for (const Ref<VLDMenuRecord>& top : records) {
        if (VLDMenuRecord* found = top->menuRecordMatchingMenuRecord(record))
            return found;
    }
    return nullptr;
}

VLDMenuRecord* VLDMenuKeys::menuRecordMatchingCommandKeysWithMenuRecord(const VLDMenuRecord& record) const {
    for (const Ref<VLDMenuRecord>& top : records) {
        if (VLDMenuRecord* found = top->menuRecordMatchingCommandKeysWithMenuRecord(record))
            return found;
    }
    return nullptr;
}

Ref<VLDMenuKeys> VLDMenuKeys::overloadWithMenuKeys(const VLDMenuKeys* other) const {
    // Stands in for a null other, so the records go through the same call either way. The result
    // has one record for each of this set's, in the same order, and so still lines up with the
    // menu.
    static const VLDMenuRecords none;
    Ref<VLDMenuKeys> keys = platform::make<VLDMenuKeys>();
    for (const Ref<VLDMenuRecord>& record : records)
        keys->records.push_back(record->menuRecordOverloadedWithMenuRecords(other ? other->records : none));
    return keys;
}

void VLDMenuKeys::applyMenuKeys() const {
    if (const Ref<Menu>& menu = Menu::mainMenu())
        applyMenuKeysToMenu(*menu);
}

void VLDMenuKeys::applyMenuKeysToMenu(Menu& menu) const {
    // With 8 records and 7 items, the first 7 pairs are applied and the last record is passed
    // over.
    const std::size_t count = std::min(records.size(), menu.numberOfItems());
    for (std::size_t i = 0; i < count; ++i)
        records[i]->applyToMenuItem(*menu.itemAtIndex(i));
}

std::span<const VLDStoredField<VLDMenuKeys>> VLDMenuKeys::storedFields() {
    using Field = VLDStoredField<VLDMenuKeys>;
    static constexpr Field fields[] = {
        // The records as a list of their own lists; read ones are added to those held, entries that are no
        // dictionary left out.
        Field::custom(
            kMenuRecordsKey,
            [](const VLDMenuKeys& keys, platform::PlistDictionary& list, std::string_view name) {
                PlistValue records = PlistValue::array();
                for (const Ref<VLDMenuRecord>& record : keys.records)
                    records.append(record->propertyListRepresentation());
                list.set(std::string(name), std::move(records));
            },
            [](VLDMenuKeys& keys, const PlistValue& list, std::string_view name) {
                const platform::PlistArray* stored = list[name].asArray();
                if (!stored)
                    return;
                // Records held before stay, so loading a list twice into one set gives each record
                // twice.
                for (const PlistValue& element : *stored) {
                    if (!element.isDictionary())
                        continue;
                    Ref<VLDMenuRecord> record = platform::make<VLDMenuRecord>();
                    record->loadPropertyListRepresentation(element);
                    keys.records.push_back(std::move(record));
                }
            }),
    };
    return fields;
}

PlistValue VLDMenuKeys::propertyListRepresentation() const {
    platform::PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDMenuKeys::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}

const Ref<VLDMenuKeys>& VLDMenuKeys::factoryMenuKeys() {
    return sharedSets().factory;
}

void VLDMenuKeys::setFactoryMenuKeys(Ref<VLDMenuKeys> keys) {
    sharedSets().factory = std::move(keys);
}

const Ref<VLDMenuKeys>& VLDMenuKeys::userMenuKeys() {
    return sharedSets().user;
}

// The effective set does not follow by itself; rebuildAndApplyMenuKeys makes it anew from the
// factory and user sets.
void VLDMenuKeys::setUserMenuKeys(Ref<VLDMenuKeys> keys) {
    sharedSets().user = std::move(keys);
}

const Ref<VLDMenuKeys>& VLDMenuKeys::effectiveMenuKeys() {
    return sharedSets().effective;
}

void VLDMenuKeys::setEffectiveMenuKeys(Ref<VLDMenuKeys> keys) {
    sharedSets().effective = std::move(keys);
}

Ref<VLDMenuKeys> VLDMenuKeys::currentMenuKeys() {
    Ref<VLDMenuKeys> keys = platform::make<VLDMenuKeys>();
    if (const Ref<Menu>& menu = Menu::mainMenu())
        keys->addMenuKeysWithMenu(*menu);
    return keys;
}

void VLDMenuKeys::loadFactoryMenuKeys() {
    SharedSets& sets = sharedSets();
    // Reads the menu as it stands, so this belongs before any user change is applied to it. The
    // effective set is made here but not applied.
    sets.factory = currentMenuKeys();
    sets.effective = sets.factory->overloadWithMenuKeys(sets.user.get());
}

void VLDMenuKeys::applyMenuChangesWithMenuRecord(const VLDMenuRecord& edited) {
    SharedSets& sets = sharedSets();
    VLDMenuRecord* effective = firstMatch(sets.effective.get(), edited);
    // An item without a record in the effective set is not one the menus know.
    if (!effective)
        return;
    const VLDMenuRecord* factory = firstMatch(sets.factory.get(), edited);
    VLDMenuRecord* user = firstMatch(sets.user.get(), edited);
    // The edit goes in before the comparison, which then judges the new state. An edit that brings
    // the record back to its factory state takes the last branch and leaves no record of it in the
    // user set.
    effective->applyChangesFromRecord(edited);
    // A record the factory set lacks is the user's change by definition.
    if (!factory || effective->anyDifferenceWithRecord(*factory)) {
        if (user) {
            user->applyChangesFromRecord(edited);
        } else {
            // The user set stays flat, in memory as in its stored form.
            Ref<VLDMenuRecord> added = edited.copy();
            added->setChildrenMenuRecords({});
            if (!sets.user)
                sets.user = platform::make<VLDMenuKeys>();
            sets.user->addMenuRecord(std::move(added));
        }
    } else if (user) {
        // A match was found in the user set, so that set is not null here; the pointer must not be
        // used after the removal.
        sets.user->removeMenuRecord(user);
    }
    sets.effective->applyMenuKeys();
}

void installMenuKeysWindowRefreshHooks(MenuKeysWindowRefreshHooks* hooks) {
    menuKeysWindowRefreshHooksSlot.install(hooks);
}

void setAndRecordMenuItemTitle(MenuItem& item, std::string_view newTitle, const MenuItem* parentItem) {
    const SharedSets& sets = sharedSets();
    // The sets are told while the item still bears its old title, with the new one passed beside
    // it. The title changes even when no set holds the item.
    for (const Ref<VLDMenuKeys>& keys : {sets.factory, sets.user, sets.effective}) {
        if (keys)
            keys->setAndRecordMenuItem(item, newTitle, parentItem);
    }
    item.setTitle(std::string(newTitle));
}

void rebuildAndApplyMenuKeys() {
    SharedSets& sets = sharedSets();
    if (!sets.factory)
        return;
    sets.effective = sets.factory->overloadWithMenuKeys(sets.user.get());
    reloadEffectiveMenuKeys();
    // Runs once the new effective set is shared, so a window that asks for effectiveMenuKeys here
    // gets the new records and not the replaced ones.
    if (MenuKeysWindowRefreshHooks* hooks = menuKeysWindowRefreshHooksSlot.installed())
        hooks->refreshMenuKeysWindow();
    sets.effective->applyMenuKeys();
}

void reloadEffectiveMenuKeys() {
    const SharedSets& sets = sharedSets();
    if (!sets.effective || !sets.factory)
        return;
    // The factory records serve as the master; a missing user set is passed as null, not as an
    // empty list.
    for (const Ref<VLDMenuRecord>& record : sets.effective->menuRecords())
        record->reloadWithMaster(sets.factory->menuRecords(),
                                 sets.user ? &sets.user->menuRecords() : nullptr);
}
