#pragma once

#include "window/VLDPickToolbarMenuItem.h"

class VLDGradientPickToolbarView;

// The gradient picker item: its button's specifier goes to the drawing, is recorded and remembered; its
// menu form offers the start and end colours, the toolbar gradients and "None".
class VLDGradientPickToolbarMenuItem : public VLDPickToolbarMenuItem {
public:
    // Menu tags: start colour entries 6000 + index, end colour entries 7000 + index; gradients the index.
    static constexpr std::int64_t kStartColorTagMarker = 6000;
    static constexpr std::int64_t kEndColorTagMarker = 7000;

    VLDGradientPickToolbarMenuItem(std::string identifier, std::string label, std::string paletteLabel,
                                   std::string toolTip, VLDDocumentWindowController* controller);
    ~VLDGradientPickToolbarMenuItem() override;

    VLDGradientPickToolbarView* gradientButton() const;
    void gradientPickViewSelectedGradient(const std::vector<std::string>& specifier);

    void trapGradientColorAction(std::int64_t tag);
    // Toggles the no-gradient choice.
    void trapNothingGradientAction();
    void updateMenuForm() override;

protected:
    void buildMenuFormMenu(platform::Menu& menu) override;
};
