#include "foundation/VLDColorBlending.h"

using platform::Color;
using platform::ColorSpace;
using platform::Ref;

Ref<const Color> blendColors(const Color& a, const Color& b, double f) {
    Ref<const Color> convertedA = Ref<const Color>::retaining(&a);
    Ref<const Color> convertedB = Ref<const Color>::retaining(&b);
    if (a.colorSpaceName() == platform::kDeviceCMYKColorSpace ||
        b.colorSpaceName() == platform::kDeviceCMYKColorSpace) {
        Ref<const Color> cmykA = a.colorUsingColorSpace(ColorSpace::deviceCMYK());
        Ref<const Color> cmykB = b.colorUsingColorSpace(ColorSpace::deviceCMYK());
        if (cmykA && cmykB) {
            auto mix = [f](double x, double y) { return x * (1 - f) + y * f; };
            return Color::deviceCMYK(mix(cmykA->cyanComponent(), cmykB->cyanComponent()),
                                     mix(cmykA->magentaComponent(), cmykB->magentaComponent()),
                                     mix(cmykA->yellowComponent(), cmykB->yellowComponent()),
                                     mix(cmykA->blackComponent(), cmykB->blackComponent()),
                                     mix(cmykA->alphaComponent(), cmykB->alphaComponent()));
        }
        if (cmykA)
            convertedA = cmykA;
        if (cmykB)
            convertedB = cmykB;
    }
    return convertedA->blendedColorWithFraction(f, *convertedB);
}
