#pragma once

#include "platform/PlistValue.h"

// The menus' launch and state steps.
class VLDShellMenuHooks {
public:
    virtual void setupMenuWatch() = 0;
    virtual void prepareFileMenus() = 0;
    virtual void prepareTextSpellingMenus() = 0;
    virtual void prepareOpaqueCopyMenu() = 0;
    // The Recent Fillets menu from the stored radii.
    virtual void loadFilletHistory(const platform::PlistArray& radii) = 0;
    // The shared menu of font families: dropped when the installed fonts change, built again later.
    virtual void releaseFontFamilyMenu() = 0;
    virtual void buildFontFamilyMenu() = 0;

protected:
    ~VLDShellMenuHooks() = default;
};
