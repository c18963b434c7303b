#include "attributes/VLDStoredSettings.h"

using platform::PlistValue;

PlistValue VLDStoredSettings::propertyListRepresentation() const {
    PlistValue match = archiveMatchIndex();
    if (!match.isNull())
        return match;
    return storePropertyList(sharedPropertyList());
}

void VLDStoredSettings::loadPropertyListRepresentation(const PlistValue& reference) {
    const PlistValue list = resolveDictionary(reference);
    if (!list.isDictionary())
        return;
    readPropertyList(list);
    readPerUseProperties(reference);
}
