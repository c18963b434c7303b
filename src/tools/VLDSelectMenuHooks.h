#pragma once

// The Select menu, whose marks follow the selection tools; the menus install it with
// VLDToolPalettes::installSelectMenuHooks.
class VLDSelectMenuHooks {
public:
    virtual void prepareSelectMenu() = 0;

protected:
    ~VLDSelectMenuHooks() = default;
};
