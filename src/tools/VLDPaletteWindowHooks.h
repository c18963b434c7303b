#pragma once

#include "tools/VLDPaletteWindow.h"

#include "platform/Object.h"

#include <memory>
#include <string_view>

class VLDWindowController;
namespace platform {
class Image;
} // namespace platform

// A maker of palette windows and of the artwork they show: the tool palettes', the panels' and the
// preferences' window layers each add one with VLDToolPalettes::addWindowHooks. Each answers null for a
// controller or a name that is not its own; the one added last is asked first.
class VLDPaletteWindowHooks {
public:
    virtual std::unique_ptr<VLDPaletteWindow> makeWindow(VLDWindowController& controller) = 0;
    virtual platform::Ref<platform::Image> imageNamed(std::string_view name) = 0;

protected:
    ~VLDPaletteWindowHooks() = default;
};
