// The user's menu keys as the settings keep them ({"MenuRecords": [...]}): what reads writes a list that
// reads back to the same list, and lays over a copy of itself.
#include "FuzzTarget.h"

#include "preferences/VLDMenuKeys.h"

#include "platform/PropertyListSerialization.h"

VELONMAR_FUZZ_TARGET(menu_keys) {
    platform::PlistValue stored;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &stored, nullptr, nullptr) ||
        !stored.isDictionary())
        return;
    const platform::Ref<VLDMenuKeys> keys = platform::make<VLDMenuKeys>();
    keys->loadPropertyListRepresentation(stored);
    // Whatever the file held, a record's key is at most one character.
    for (const platform::Ref<VLDMenuRecord>& record : keys->menuRecords())
        fuzz::check(!record->commandChar() || record->commandChar()->size() <= 4,
                    "menu keys hold one character");
    const platform::PlistValue written = keys->propertyListRepresentation();
    const platform::Ref<VLDMenuKeys> back = platform::make<VLDMenuKeys>();
    back->loadPropertyListRepresentation(written);
    fuzz::check(back->propertyListRepresentation() == written, "menu keys read back write the same list");
    const platform::Ref<VLDMenuKeys> laid = keys->overloadWithMenuKeys(back.get());
    fuzz::check(laid->menuRecords().size() == keys->menuRecords().size(),
                "menu keys laid over others keep their top records");
}
