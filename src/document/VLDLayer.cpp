#include "document/VLDLayer.h"

#include "foundation/VLDColorModification.h"

#include <optional>

using platform::Color;
using platform::Ref;

namespace {

// Whether a page background counts as light; nothing for a colour of another model.
std::optional<bool> backgroundIsLight(const Color& background) {
    const std::string& name = background.colorSpaceName();
    if (platform::isRGBColorSpaceName(name))
        return background.redComponent() + background.greenComponent() + background.blueComponent() >
               VLDLayer::kLightRGBSum;
    if (platform::isWhiteColorSpaceName(name))
        return background.whiteComponent() > 0.5;
    if (name == platform::kDeviceCMYKColorSpace)
        return background.blackComponent() < 0.5 &&
               background.cyanComponent() + background.magentaComponent() + background.yellowComponent() <
                   1.5;
    return std::nullopt;
}

} // namespace

VLDLayer::VLDLayer() : colorMod(platform::make<VLDColorModification>()) {}

VLDLayer::~VLDLayer() = default;

VLDColorModification& VLDLayer::layerColorModForDrawing() {
    if (!documentDrawsOutlines() && !layerDrawsOutlines()) {
        colorMod->setOutlineColorMod(false);
        return *colorMod;
    }
    colorMod->setBackgroundColorColorMod(nullptr);
    colorMod->setContrastColorColorMod(nullptr);
    Ref<const Color> background = pageBackgroundColor();
    if (!background)
        background = Color::white();
    if (const std::optional<bool> light = backgroundIsLight(*background)) {
        colorMod->setBackgroundColorColorMod(background);
        colorMod->setContrastColorColorMod(Color::deviceWhite(*light ? 0 : 1, 1));
    }
    colorMod->setOutlineColorMod(true);
    colorMod->setOutlineLineWidth(halfHandleWidth() * documentOutlineLineWidthFraction() *
                                  kOutlineWidthScale);
    return *colorMod;
}
