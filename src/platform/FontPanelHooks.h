#pragma once

#include <memory>

namespace platform {

class FontPanel;

// Makes the shared font panel on first use: the application installs the Qt panel, tests fakes. While
// none is installed there is no shared panel.
class FontPanelHooks {
public:
    virtual ~FontPanelHooks() = default;
    virtual std::unique_ptr<FontPanel> makeFontPanel() = 0;
};

// Drops the shared panel made before; null leaves none to be made. Main thread only.
void installFontPanelHooks(FontPanelHooks* hooks);

} // namespace platform
