#pragma once

#include <memory>

namespace platform {
class FontPanelAccessory;
} // namespace platform

class VLDFontPanelAccy;

// Makes the font panel accessory's controls for the font panel's window; the windowing layer answers.
// While none is installed the panel shows no accessory.
class FontPanelAccessoryHooks {
public:
    virtual ~FontPanelAccessoryHooks() = default;
    virtual std::unique_ptr<platform::FontPanelAccessory>
    makeFontPanelAccessory(VLDFontPanelAccy& accessory) = 0;
};

// Main thread only; null uninstalls.
void installFontPanelAccessoryHooks(FontPanelAccessoryHooks* hooks);
