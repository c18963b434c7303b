#pragma once

#include <string>

// The font maps: the stored set of font maps becomes the active one at launch.
class VLDShellFontMapHooks {
public:
    virtual void loadFontMapSetNamed(const std::string& name) = 0;

protected:
    ~VLDShellFontMapHooks() = default;
};
