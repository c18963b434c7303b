// The named shadows' inputs: the seed drawing (after decompression) and the list file "Shadows.plist".
// Whatever they hold, the seed gives at most a list's worth of entries, each a name with a shadow's
// stored form, and every entry of the file can be matched and applied without a crash.
#include "FuzzTarget.h"

#include "attributes/VLDShadow.h"
#include "document/GraphicClasses.h"
#include "panels/VLDNamedListFiles.h"
#include "panels/VLDShadowPanel.h"

#include "platform/PropertyListSerialization.h"

VELONMAR_FUZZ_TARGET(named_shadows) {
    static const bool registered = (registerGraphicClasses(), true);
    (void)registered;
    platform::PlistValue root;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &root, nullptr, nullptr))
        return;

    const platform::PlistArray seeded = VLDShadowPanel::namedShadowsWithDrawingDictionary(root);
    fuzz::check(seeded.size() <= kMaxNamedListEntries, "a seed gives at most a list's worth of entries");
    for (const platform::PlistValue& entry : seeded)
        fuzz::check(entry[VLDShadowPanel::kNamedShadowNameKey].isString() &&
                        entry[VLDShadowPanel::kNamedShadowShadowKey].isDictionary(),
                    "a seeded entry is a name with a shadow");

    const platform::Ref<const VLDShadow> shown = VLDShadow::sharedDefaultDefault();
    for (const platform::PlistValue& entry : VLDShadowPanel::namedShadowEntries(root)) {
        fuzz::check(entry.isDictionary(), "only dictionaries are entries");
        const platform::PlistValue& stored = entry[VLDShadowPanel::kNamedShadowShadowKey];
        if (!stored.isDictionary())
            continue;
        shown->shadowMatches(stored);
        const platform::Ref<const VLDShadow> shadow = VLDShadow::withImmutablePropertyList(stored);
        fuzz::check(shadow != nullptr, "a stored shadow always makes a shadow");
        shadow->shadowMatches(stored);
    }
}
