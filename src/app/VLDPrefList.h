#pragma once

#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDPanel;

// The named preference sets as the preferences window's combo box lists them. The sets live in the
// standard user defaults under kPreferencesArrayKey: an array of entries in the order they were saved,
// each a dictionary of a name, the class name of the object that holds one panel's default and that
// object's property list. A whole-window set is the group of entries whose name ends in kWholeSetSuffix.
// Entries of the wrong form are passed over, never read. Main thread only.
class VLDPrefList {
public:
    static constexpr std::string_view kPreferencesArrayKey = "Com_Tobrenn_Preferences_Array";
    static constexpr std::string_view kNameKey = "Com_Tobrenn_Preferences_Name";
    static constexpr std::string_view kClassKey = "Com_Tobrenn_Preferences_Class";
    static constexpr std::string_view kDictionaryKey = "Com_Tobrenn_Preferences_Dictionary";
    static constexpr std::string_view kWholeSetSuffix = "_set";
    static constexpr std::int64_t kNotFound = -1;

    // Registers the stored array (an empty one when there is none) as the key's registered default, once
    // per run.
    VLDPrefList();

    // The panel hosted in the preferences window, or none; not owned.
    VLDPanel* hijackedPanel() const { return hosted; }
    void setHijackedPanel(VLDPanel* panel) { hosted = panel; }
    // The class name of the hosted panel's default target; nothing without one.
    std::optional<std::string> hijackedPanelObjectClassName() const;

    // The localised "Factory Defaults": the combo box's first item, never stored.
    static std::string factoryDefaultsName();

    // The combo box's data source.
    std::int64_t numberOfItemsInComboBox() const;
    std::string comboBoxObjectValueForItemAtIndex(std::int64_t index) const;
    std::int64_t comboBoxIndexOfItemWithStringValue(std::string_view value) const;

    // The stored entries that are well formed, in stored order.
    static std::vector<platform::PlistValue> storedEntries();
    // The well-formed entries of a stored array (none for anything but an array).
    static std::vector<platform::PlistValue> wellFormedEntries(const platform::PlistValue& stored);
    // The entries of that class, in stored order.
    static std::vector<platform::PlistValue> prefForClass(std::string_view className);
    // Their names, duplicates kept; with no class, namesOfPreferenceSets.
    static std::vector<std::string> prefNamesForClass(const std::optional<std::string>& className);
    // The names of all entries that end with kWholeSetSuffix, each once, in the order first met.
    static std::vector<std::string> namesOfPreferenceSets();
    static void addNameNoDupsToArray(const std::string& name, std::vector<std::string>& names);
    // The dictionary of the first entry of that class and name; null when there is none.
    static platform::PlistValue prefDictForObject(std::string_view className, std::string_view name);

private:
    std::vector<std::string> shownNames() const;

    VLDPanel* hosted = nullptr;
};
