#pragma once

class VLDToolbarPaletteHooks;

// The palettes whose tools the toolbar's tool menus offer.
class VLDToolbarHooks {
public:
    enum class ToolMenu { tools, chart, stellate, math, tech };
    virtual ~VLDToolbarHooks() = default;
    // Null while the palette is not built.
    virtual VLDToolbarPaletteHooks* toolMenuPalette(ToolMenu which) = 0;
};

// Null uninstalls; the hooks stay the caller's. Null while none is installed: tool menus then have no
// button.
void installToolbarHooks(VLDToolbarHooks* hooks);
VLDToolbarHooks* toolbarHooks();
