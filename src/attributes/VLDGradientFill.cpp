#include "attributes/VLDGradientFill.h"

using platform::Color;
using platform::Ref;

VLDGradientFill::VLDGradientFill() {
    values.startColor = Color::black();
    values.endColor = Color::white();
}

const Ref<const VLDGradientFill>& VLDGradientFill::sharedDefaultDefault() {
    static const Ref<const VLDGradientFill> shared = platform::make<VLDGradientFill>();
    return shared;
}

Ref<const VLDGradientFill> VLDGradientFill::withGradientFill(const VLDGradientFill& gradient) {
    return Ref<const VLDGradientFill>::adopt(new VLDGradientFill(gradient.values));
}

Ref<VLDMutableGradientFill> VLDMutableGradientFill::withGradientFill(const VLDGradientFill& gradient) {
    return Ref<VLDMutableGradientFill>::adopt(new VLDMutableGradientFill(gradient.values));
}
