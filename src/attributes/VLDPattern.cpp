#include "attributes/VLDPattern.h"

const platform::Ref<const VLDPattern>& VLDPattern::sharedDefaultDefault() {
    static const platform::Ref<const VLDPattern> shared = platform::make<VLDPattern>();
    return shared;
}
