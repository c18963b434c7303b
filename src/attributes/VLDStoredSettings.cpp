#include "attributes/VLDStoredSettings.h"

using platform::PlistValue;

// The settings' own fields are the subclass's (sharedPropertyList, readPropertyList); here the list is only
// written into the store once and referred to after, and resolved through the store before it is read.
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
