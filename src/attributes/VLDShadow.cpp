#include "attributes/VLDShadow.h"

using platform::Color;
using platform::Ref;

VLDShadow::VLDShadow() {
    values.shadowColor = Color::calibratedRGB(0.4, 0.4, 0.4, 1);
}

const Ref<const VLDShadow>& VLDShadow::sharedDefaultDefault() {
    static const Ref<const VLDShadow> shared = platform::make<VLDShadow>();
    return shared;
}

Ref<const VLDShadow> VLDShadow::withShadow(const VLDShadow& shadow) {
    return Ref<const VLDShadow>::adopt(new VLDShadow(shadow.values));
}

Ref<VLDMutableShadow> VLDMutableShadow::withShadow(const VLDShadow& shadow) {
    return Ref<VLDMutableShadow>::adopt(new VLDMutableShadow(shadow.values));
}
