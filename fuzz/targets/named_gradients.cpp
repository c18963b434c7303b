// The named gradients' inputs: the seed drawing (after decompression) and the list file "Gradients.plist".
// Whatever they hold, the seed gives at most a list's worth of entries, each a name with, when its path
// has one, a gradient's stored form; every entry of the file reads as a gradient that can be matched and
// drawn as a menu swatch.
#include "FuzzTarget.h"

#include "attributes/VLDGradientFill.h"
#include "document/GraphicClasses.h"
#include "panels/VLDGradientFillPanel.h"
#include "panels/VLDNamedListFiles.h"

#include "platform/PropertyListSerialization.h"

VELONMAR_FUZZ_TARGET(named_gradients) {
    static const bool registered = (registerGraphicClasses(), true);
    (void)registered;
    static const platform::Ref<VLDGradientFillPanel> panel = platform::make<VLDGradientFillPanel>();
    platform::PlistValue root;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &root, nullptr, nullptr))
        return;

    const platform::PlistArray seeded = VLDGradientFillPanel::namedGradientsWithDrawingDictionary(root);
    fuzz::check(seeded.size() <= kMaxNamedListEntries, "a seed gives at most a list's worth of entries");
    for (const platform::PlistValue& entry : seeded) {
        const platform::PlistValue& gradient = entry[VLDGradientFillPanel::kNamedGradientGradientKey];
        fuzz::check(entry[VLDGradientFillPanel::kNamedGradientNameKey].isString() &&
                        (gradient.isNull() || gradient.isDictionary()),
                    "a seeded entry is a name with a gradient");
    }

    const platform::Ref<const VLDGradientFill> shown = VLDGradientFill::sharedDefaultDefault();
    for (const platform::PlistValue& entry : namedListEntries(root)) {
        const platform::PlistValue& stored = entry.isDictionary()
                                                 ? entry[VLDGradientFillPanel::kNamedGradientGradientKey]
                                                 : platform::PlistValue();
        if (!stored.isDictionary())
            continue;
        const platform::Ref<const VLDGradientFill> gradient =
            VLDGradientFill::withImmutablePropertyList(stored);
        fuzz::check(gradient != nullptr, "a stored gradient always makes a gradient");
        shown->targetMatches(*gradient);
        gradient->targetMatches(*shown);
        panel->menuImageWithGradient(gradient);
    }
}
