#include "attributes/VLDNewGraphicDefaults.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"

using platform::Ref;

VLDDefaultValueSlot<VLDGraphicStyle>& defaultGraphicStyleSlot() {
    static VLDDefaultValueSlot<VLDGraphicStyle> slot(kGraphicStyleDefaultsKey);
    return slot;
}

Ref<const VLDGraphicStyle> defaultGraphicStyle() {
    return defaultGraphicStyleSlot().value();
}

VLDDefaultValueSlot<VLDShadow>& defaultShadowSlot() {
    static VLDDefaultValueSlot<VLDShadow> slot(kShadowDefaultsKey);
    return slot;
}

Ref<const VLDShadow> defaultShadow() {
    return defaultShadowSlot().value();
}

Ref<const VLDPattern> defaultPattern() {
    return VLDPattern::sharedDefaultDefault();
}
