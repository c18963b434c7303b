/*
 * Builds the root dictionary of a toolbar-layout file and lists the items a configuration asks
 * for. On saving, the result of configurationWithItems goes into fileDictionary; on loading,
 * requestedIdentifiers lets the caller compare what was asked for with what the toolbar shows. The
 * functions share no state and leave their arguments unchanged.
 */
#include "app/VLDToolbarLayoutFile.h"

#include "window/VLDWindowToolbar.h"

using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;

namespace VLDToolbarLayoutFile {

PlistValue configurationWithItems(const PlistValue& configuration,
                                  const std::vector<std::string>& itemIdentifiers) {
    const PlistDictionary* record = configuration.asDictionary();
    const PlistValue* listed = record ? record->find(VLDWindowToolbar::kConfigItemIdentifiersKey) : nullptr;
    // Only the counts are compared, not the entries: 5 listed for 5 shown is returned as it is, 6
    // listed for 5 shown is rebuilt.
    if (listed && listed->isArray() && listed->asArray()->size() == itemIdentifiers.size())
        return configuration;
    // The other keys of the configuration survive in the copy. A configuration that is no
    // dictionary yields one holding the identifiers alone.
    PlistDictionary copy = record ? *record : PlistDictionary();
    PlistArray identifiers;
    for (const std::string& identifier : itemIdentifiers)
        identifiers.push_back(PlistValue::string(identifier));
    copy.set(std::string(VLDWindowToolbar::kConfigItemIdentifiersKey),
             PlistValue::array(std::move(identifiers)));
    return PlistValue::dictionary(std::move(copy));
}

PlistValue fileDictionary(const PlistValue& configuration, std::string_view version,
                          std::string_view saveDate) {
    PlistDictionary file;
    file.set(platform::PlistKey::constant(kVersionKey), PlistValue::string(version));
    file.set(platform::PlistKey::constant(kSaveDateKey), PlistValue::string(saveDate));
    file.set(platform::PlistKey::constant(kConfigKey), configuration);
    return PlistValue::dictionary(std::move(file));
}

std::vector<std::string> requestedIdentifiers(const PlistValue& configuration) {
    const PlistDictionary* record = configuration.asDictionary();
    const PlistValue* listed = record ? record->find(VLDWindowToolbar::kConfigItemIdentifiersKey) : nullptr;
    return listed ? VLDWindowToolbar::identifiersFromConfiguration(*listed) : std::vector<std::string>();
}

} // namespace VLDToolbarLayoutFile
