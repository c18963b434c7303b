#pragma once

#include <memory>

namespace platform {

class ColorPanel;

// Makes the shared colour panel on first use: the application installs the Qt panel, tests fakes. While
// none is installed there is no shared panel.
class ColorPanelHooks {
public:
    virtual ~ColorPanelHooks() = default;
    virtual std::unique_ptr<ColorPanel> makeColorPanel() = 0;
};

// Drops the shared panel made before; null leaves none to be made. Main thread only.
void installColorPanelHooks(ColorPanelHooks* hooks);

} // namespace platform
