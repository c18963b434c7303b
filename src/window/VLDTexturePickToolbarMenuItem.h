#pragma once

#include "window/VLDPatternPickToolbarMenuItem.h"

// The texture picker item: the pattern item with the texture button; its menu form is one flat list of
// the textures, the chosen one checked.
class VLDTexturePickToolbarMenuItem : public VLDPatternPickToolbarMenuItem {
public:
    VLDTexturePickToolbarMenuItem(std::string identifier, std::string label, std::string paletteLabel,
                                  std::string toolTip, VLDDocumentWindowController* controller);
    ~VLDTexturePickToolbarMenuItem() override;

    void updateMenuForm() override;

protected:
    void buildMenuFormMenu(platform::Menu& menu) override;
};
