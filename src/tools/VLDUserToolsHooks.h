#pragma once

#include <vector>

class VLDLibToolPalette;
class VLDUserToolPalette;

// The library and user tools, as the tool palettes ask them: the open library palettes and user tool
// palettes, the user-tools and quick-keys windows, and the quick-keys view's hold of its picked tool. The
// library and user tools' part implements it and installs it with VLDToolPalettes::installUserTools.
class VLDUserToolsHooks {
public:
    virtual ~VLDUserToolsHooks() = default;
    virtual std::vector<VLDLibToolPalette*> libraryPalettes() const = 0;
    // In opening order.
    virtual std::vector<VLDUserToolPalette*> userToolPalettes() const = 0;
    // Whether the window exists and is visible.
    virtual bool userToolsWindowOpen() const = 0;
    virtual bool quickKeysWindowOpen() const = 0;
    virtual bool quickKeysPanelVisible() const = 0;
    virtual void setQuickKeysHoldButtonOnUse(bool hold) = 0;
    // Every open user tool palette enables the tools the main drawing can take.
    virtual void reloadUserToolEnables() = 0;
};
