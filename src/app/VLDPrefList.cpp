/*
 * Reads the named preference sets from the user defaults and presents their names as combo box
 * rows. Lookups go through storedEntries, which reads the defaults anew on each call, so a changed
 * array shows at the next question. The hosted panel decides the rows: its default target's class
 * selects that class's entries, and without a class the whole-window names are listed. Row 0 is
 * the factory item and stored names start at row 1.
 */
#include "app/VLDPrefList.h"

#include "app/VLDPanelDefaultTargets.h"
#include "foundation/VLDLocalization.h"

#include "platform/UserDefaults.h"

#include <algorithm>

using platform::PlistValue;

namespace {

bool endsWithSuffix(std::string_view name) {
    const std::string_view suffix = VLDPrefList::kWholeSetSuffix;
    // The size test comes first because the subtraction would wrap round for a shorter name.
    // "Draft_set" passes and so does "_set" alone, but "Draft_Set" does not.
    return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

// An entry is read only when its name and class are strings and its dictionary is a dictionary.
bool wellFormedEntry(const PlistValue& entry) {
    // Being a dictionary is tested before the keys are read. Code that gets its entries from
    // storedEntries relies on these checks and reads names and classes without testing their type.
    return entry.isDictionary() && entry[VLDPrefList::kNameKey].isString() &&
           entry[VLDPrefList::kClassKey].isString() && entry[VLDPrefList::kDictionaryKey].isDictionary();
}

} // namespace

VLDPrefList::VLDPrefList() {
    // The static initialiser runs on the first construction; later instances skip it.
    static const bool registered = [] {
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        PlistValue stored = defaults.objectForKey(kPreferencesArrayKey);
        // A value of another type is treated like a missing one, so what gets registered is an
        // array in either case.
        if (!stored.isArray())
            stored = PlistValue::array();
        platform::PlistDictionary registration;
        registration.set(platform::PlistKey::constant(kPreferencesArrayKey), stored);
        defaults.registerDefaults(registration);
        return true;
    }();
    (void)registered;
}

std::optional<std::string> VLDPrefList::hijackedPanelObjectClassName() const {
    if (!hosted)
        return std::nullopt;
    const std::optional<VLDPanelDefaultTarget> target = panelDefaultTarget(*hosted);
    if (!target)
        return std::nullopt;
    return target->className;
}

std::string VLDPrefList::factoryDefaultsName() {
    return localizedAppString("Factory Defaults");
}

std::vector<std::string> VLDPrefList::shownNames() const {
    // A hosted panel without a default target lists the whole-window sets, as no panel does.
    return prefNamesForClass(hijackedPanelObjectClassName());
}

std::int64_t VLDPrefList::numberOfItemsInComboBox() const {
    return 1 + static_cast<std::int64_t>(shownNames().size());
}

std::string VLDPrefList::comboBoxObjectValueForItemAtIndex(std::int64_t index) const {
    // A negative index also answers the factory item. With two stored names there are three rows:
    // index 2 reads position 1, while index 3 is past the end and gives an empty string.
    if (index <= 0)
        return factoryDefaultsName();
    const std::vector<std::string> names = shownNames();
    const auto position = static_cast<std::size_t>(index - 1);
    return position < names.size() ? names[position] : std::string();
}

std::int64_t VLDPrefList::comboBoxIndexOfItemWithStringValue(std::string_view value) const {
    // Tested first, so a stored set with the same name as the factory item is not found by its
    // text. Among duplicates in a class the first wins: for A, B, A the value A gives 1.
    if (value == factoryDefaultsName())
        return 0;
    const std::vector<std::string> names = shownNames();
    const auto found = std::find(names.begin(), names.end(), value);
    return found == names.end() ? kNotFound : 1 + static_cast<std::int64_t>(found - names.begin());
}

std::vector<PlistValue> VLDPrefList::storedEntries() {
    return wellFormedEntries(
        platform::UserDefaults::standardUserDefaults().objectForKey(kPreferencesArrayKey));
}

std::vector<PlistValue> VLDPrefList::wellFormedEntries(const PlistValue& stored) {
    std::vector<PlistValue> entries;
    if (!stored.isArray())
        return entries;
    for (const PlistValue& entry : *stored.asArray())
        if (wellFormedEntry(entry))
            entries.push_back(entry);
    return entries;
}

std::vector<PlistValue> VLDPrefList::prefForClass(std::string_view className) {
    std::vector<PlistValue> entries;
    // storedEntries returns a fresh vector, so its entries can be moved out without touching the
    // stored array.
    for (PlistValue& entry : storedEntries())
        if (entry[kClassKey].stringValue() == className)
            entries.push_back(std::move(entry));
    return entries;
}

std::vector<std::string> VLDPrefList::prefNamesForClass(const std::optional<std::string>& className) {
    // A missing class and an empty one differ: an empty string still filters, for entries whose
    // class is empty.
    if (!className)
        return namesOfPreferenceSets();
    std::vector<std::string> names;
    for (const PlistValue& entry : prefForClass(*className))
        names.emplace_back(entry[kNameKey].stringValue());
    return names;
}

std::vector<std::string> VLDPrefList::namesOfPreferenceSets() {
    std::vector<std::string> names;
    for (const PlistValue& entry : storedEntries()) {
        const std::string name(entry[kNameKey].stringValue());
        // A whole-window set can have an entry for each of several classes, all under one name, so
        // repeats are dropped here.
        if (endsWithSuffix(name))
            addNameNoDupsToArray(name, names);
    }
    return names;
}

void VLDPrefList::addNameNoDupsToArray(const std::string& name, std::vector<std::string>& names) {
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

PlistValue VLDPrefList::prefDictForObject(std::string_view className, std::string_view name) {
    for (const PlistValue& entry : storedEntries())
        if (entry[kClassKey].stringValue() == className && entry[kNameKey].stringValue() == name)
            return entry[kDictionaryKey];
    // Null means no such entry; an entry saved with an empty dictionary returns that dictionary
    // instead.
    return {};
}
