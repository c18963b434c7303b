/*
 * Saves, loads and deletes the named preference sets, for the hosted panel or, with none hosted,
 * for the panels that take part in defaults. The sets live in the user defaults as one flat array
 * whose entries pair a name and a panel class with a dictionary of parameters, so a whole set is
 * several entries sharing one name. Changes read that array, filter or extend a copy and write the
 * copy back. The current name is held in nameText, and syncPreferences must follow a change of it,
 * because it decides whether saving, deleting and applying are enabled.
 */
#include "app/VLDPreferencesPanel.h"

#include "app/VLDPanelDefaultTargets.h"
#include "app/VLDPrefList.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDPanel.h"
#include "panels/VLDPanelStates.h"

#include "platform/Alert.h"
#include "platform/UserDefaults.h"

using platform::PlistArray;
using platform::PlistValue;

namespace {

PlistArray storedSetArray() {
    // A missing key or a value of another type gives an empty array, so callers can filter and
    // append without testing for either.
    const PlistValue stored =
        platform::UserDefaults::standardUserDefaults().objectForKey(VLDPrefList::kPreferencesArrayKey);
    return stored.isArray() ? *stored.asArray() : PlistArray();
}

// Every write replaces the whole array.
void writeSetArray(PlistArray array) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(VLDPrefList::kPreferencesArrayKey);
    defaults.setObject(PlistValue::array(std::move(array)), VLDPrefList::kPreferencesArrayKey);
}

std::vector<VLDPanel*> participatingPanels() {
    std::vector<VLDPanel*> panels;
    for (VLDPanel* panel : VLDPanelStates::allParameterPanels())
        if (panel->participatesInDefaults())
            panels.push_back(panel);
    return panels;
}

} // namespace

// Built on first use and told the hosted panel then, so that a list made late starts with the
// panel already in the window.
VLDPrefList& VLDPreferencesPanel::prefList() const {
    if (!namedSets) {
        namedSets = std::make_unique<VLDPrefList>();
        namedSets->setHijackedPanel(hosted);
    }
    return *namedSets;
}

void VLDPreferencesPanel::nameDefaultsAction(std::string_view text) {
    nameText = std::string(text);
    syncPreferences();
}

// An entry goes only when both its name and its class match; without a class the name alone
// decides. Removing "A" of class X drops {A, X} but keeps {A, Y} and {B, X}, while removing "A"
// with no class drops both A entries. Entries that are not dictionaries, or lack a string name,
// are kept.
PlistArray VLDPreferencesPanel::arrayFromArrayWithoutEntry(const PlistArray& array, std::string_view name,
                                                           const std::optional<std::string>& className) {
    PlistArray kept;
    for (const PlistValue& entry : array) {
        const bool named = entry.isDictionary() && entry[VLDPrefList::kNameKey].isString() &&
                           entry[VLDPrefList::kNameKey].stringValue() == name;
        const bool ofClass =
            !className || (entry.isDictionary() && entry[VLDPrefList::kClassKey].isString() &&
                           entry[VLDPrefList::kClassKey].stringValue() == *className);
        if (!(named && ofClass))
            kept.push_back(entry);
    }
    return kept;
}

void VLDPreferencesPanel::savePanel(VLDPanel& panel, std::string_view name) {
    const std::optional<VLDPanelDefaultTarget> target = panelDefaultTarget(panel);
    if (!target || !target->persistent)
        return;
    // Taking the old entry out first keeps one entry per name and class: saving again replaces the
    // values and moves the entry to the end.
    PlistArray array = arrayFromArrayWithoutEntry(storedSetArray(), name, target->className);
    PlistValue entry = PlistValue::dictionary();
    entry.set(std::string(VLDPrefList::kNameKey), PlistValue::string(name));
    entry.set(std::string(VLDPrefList::kClassKey), PlistValue::string(target->className));
    entry.set(std::string(VLDPrefList::kDictionaryKey), target->persistent->propertyList());
    array.push_back(std::move(entry));
    writeSetArray(std::move(array));
}

void VLDPreferencesPanel::saveAllWithName(std::string_view name) {
    for (VLDPanel* panel : participatingPanels())
        savePanel(*panel, name);
}

void VLDPreferencesPanel::saveToNamedAction() {
    if (!namedSetEnabled)
        return;
    // The suffix keeps a whole set's name apart from a single panel's set saved under the same
    // text.
    if (hosted)
        savePanel(*hosted, nameText);
    else
        saveAllWithName(nameText + std::string(VLDPrefList::kWholeSetSuffix));
    syncPreferences();
}

void VLDPreferencesPanel::setParametersForPanel(VLDPanel& panel, std::string_view name) {
    const std::optional<VLDPanelDefaultTarget> target = panelDefaultTarget(panel);
    if (!target || !target->persistent)
        return;
    // The factory name has no entry of its own in the array; it stands for the target's built-in
    // values, so it is tested before the lookup.
    const PlistValue list = name == VLDPrefList::factoryDefaultsName()
                                ? target->persistent->defaultDefaultPropertyList()
                                : VLDPrefList::prefDictForObject(target->className, name);
    target->persistent->load(list);
    panel.queueSyncPanel();
}

// Unlike saving and deleting, this doesn't test namedSetEnabled: the factory name turns that flag
// off but can still be loaded.
void VLDPreferencesPanel::setFromNamedAction() {
    if (hosted) {
        setParametersForPanel(*hosted, nameText);
    } else {
        for (VLDPanel* panel : participatingPanels())
            setParametersForPanel(*panel, nameText);
    }
    syncPreferences();
}

void VLDPreferencesPanel::clearNamedAction() {
    if (!namedSetEnabled)
        return;
    std::optional<std::string> className;
    if (hosted) {
        const std::optional<VLDPanelDefaultTarget> target = panelDefaultTarget(*hosted);
        // A panel without a default keeps no entries to delete.
        if (!target)
            return;
        className = target->className;
    }
    // With no hosted panel className is still empty here, so the entries of this name go for all
    // classes at once.
    writeSetArray(arrayFromArrayWithoutEntry(storedSetArray(), nameText, className));
    // The deleted name can't stay current; going back to the factory name also makes the sync
    // below turn the buttons off.
    nameText = VLDPrefList::factoryDefaultsName();
    syncPreferences();
}

void VLDPreferencesPanel::applyAsDefaultAction() {
    if (!namedSetEnabled)
        return;
    if (hosted) {
        hosted->useCurrentForNewItemsButtonAction(std::nullopt);
        return;
    }
    const platform::Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::warning);
    alert->setMessageText(localizedAppString("Apply All As Default"));
    alert->setInformativeText(
        localizedAppString("This may alter the operation of Velonmar.") + " " +
        localizedAppString("This action cannot be undone.") + " " +
        localizedAppString("Selecting Apply All As Default will set the default setings of all parameter "
                           "panels to the values from the saved preference set. These will be present when "
                           "you quit and relaunch Velonmar."));
    alert->addButtonWithTitle(localizedAppString("Cancel"));
    alert->addButtonWithTitle(localizedAppString("Apply All As Default"));
    // Cancel is added first, so the second button is the one that confirms; swapping the two calls
    // above would reverse this test.
    if (alert->runModal() != platform::kAlertSecondButtonReturn)
        return;
    // The set must be loaded before the loop, since each panel then makes its current values the
    // default for new items.
    setFromNamedAction();
    for (VLDPanel* panel : VLDPanelStates::allParameterPanels())
        panel->useCurrentForNewItemsButtonAction(std::nullopt);
}
