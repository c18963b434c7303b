// The named hatches' inputs: the seed drawing (after decompression), the list file "Hatches.plist" and a
// dash pattern dropped on the hatch panel. Whatever they hold, the seed gives at most a list's worth of
// entries, each a name with, when its path has one, a hatch's stored form; every entry of the file reads
// as a hatch that can be matched; a dropped pattern is always a pattern.
#include "FuzzTarget.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDHatch.h"
#include "document/GraphicClasses.h"
#include "panels/VLDHatchPanel.h"
#include "panels/VLDNamedListFiles.h"

#include "platform/PropertyListSerialization.h"

VELONMAR_FUZZ_TARGET(named_hatches) {
    static const bool registered = (registerGraphicClasses(), true);
    (void)registered;
    platform::PlistValue root;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &root, nullptr, nullptr))
        return;

    const platform::PlistArray seeded = VLDHatchPanel::namedHatchesWithDrawingDictionary(root);
    fuzz::check(seeded.size() <= kMaxNamedListEntries, "a seed gives at most a list's worth of entries");
    for (const platform::PlistValue& entry : seeded) {
        const platform::PlistValue& hatch = entry[VLDHatchPanel::kNamedHatchHatchKey];
        fuzz::check(entry[VLDHatchPanel::kNamedHatchNameKey].isString() &&
                        (hatch.isNull() || hatch.isDictionary()),
                    "a seeded entry is a name with a hatch");
    }

    const platform::Ref<const VLDHatch> shown = VLDHatch::sharedDefaultDefault();
    for (const platform::PlistValue& entry : namedListEntries(root)) {
        const platform::PlistValue& stored =
            entry.isDictionary() ? entry[VLDHatchPanel::kNamedHatchHatchKey] : platform::PlistValue();
        const platform::Ref<const VLDHatch> hatch = VLDHatch::withImmutablePropertyList(
            stored.isDictionary() ? stored : platform::PlistValue::dictionary());
        fuzz::check(hatch != nullptr, "a stored hatch always makes a hatch");
        fuzz::check(hatch->pathsHatch().size() <= VLDHatch::kMaxFamilies, "families are read up to the cap");
        shown->matchesHatch(*hatch);
        hatch->matchesHatch(*shown);
    }

    if (root.isDictionary()) {
        const platform::Ref<const VLDDashPattern> dropped = VLDDashPattern::withImmutablePropertyList(root);
        fuzz::check(dropped != nullptr, "a dropped dash list always makes a pattern");
        dropped->totalDashLength();
    }
}
