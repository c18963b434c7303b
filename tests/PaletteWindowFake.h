#pragma once

#include "tools/VLDPaletteWindow.h"
#include "tools/VLDPaletteWindowHooks.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Image.h"

#include <functional>
#include <memory>
#include <string_view>

// Palette windows and artwork made by the functions a test sets (none while unset). on(palettes) puts the
// one shared fake on a palette set, fresh for each set, and answers it.
class PaletteWindowFake final : public VLDPaletteWindowHooks {
public:
    using Maker = std::function<std::unique_ptr<VLDPaletteWindow>(VLDWindowController&)>;
    using Artwork = std::function<platform::Ref<platform::Image>(std::string_view)>;

    static PaletteWindowFake& on(VLDToolPalettes& palettes) {
        static PaletteWindowFake fake;
        if (fake.installedOn != &palettes || !palettes.hasWindowHooks(&fake)) {
            fake.maker = nullptr;
            fake.artwork = nullptr;
            fake.installedOn = &palettes;
            palettes.addWindowHooks(&fake);
        }
        return fake;
    }

    std::unique_ptr<VLDPaletteWindow> makeWindow(VLDWindowController& controller) override {
        return maker ? maker(controller) : nullptr;
    }
    platform::Ref<platform::Image> imageNamed(std::string_view name) override {
        return artwork ? artwork(name) : nullptr;
    }

    Maker maker;
    Artwork artwork;

private:
    const VLDToolPalettes* installedOn = nullptr;
};
