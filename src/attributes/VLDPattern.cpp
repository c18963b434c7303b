#include "attributes/VLDPattern.h"

#include "attributes/VLDAttributePlists.h"

#include <string>

const platform::Ref<const VLDPattern>& VLDPattern::sharedDefaultDefault() {
    static const platform::Ref<const VLDPattern> shared = platform::make<VLDPattern>();
    return shared;
}

void VLDPattern::fillNullPatternPropertyList(platform::PlistDictionary* list) {
    if (!list)
        return;
    list->set("PatternFill", yesNoPropertyValue(false));
    list->set("PatternOverlay", yesNoPropertyValue(false));
}
