#pragma once

#include "window/VLDPickToolbarMenuItem.h"

class VLDPatternPickToolbarView;

// The pattern picker item: its button's specifier is sent to the drawing, recorded and remembered; its
// menu form offers the black and white colours, the patterns in groups of 8 and "None".
class VLDPatternPickToolbarMenuItem : public VLDPickToolbarMenuItem {
public:
    // Menu tags: black colour entries 4000 + index, white 5000 + index; pattern entries the index.
    static constexpr std::int64_t kBlackColorTagMarker = 4000;
    static constexpr std::int64_t kWhiteColorTagMarker = 5000;
    static constexpr std::string_view kBlackColorTitle = "Black Color";
    static constexpr std::string_view kWhiteColorTitle = "White Color";

    VLDPatternPickToolbarMenuItem(std::string identifier, std::string label, std::string paletteLabel,
                                  std::string toolTip, VLDDocumentWindowController* controller);
    ~VLDPatternPickToolbarMenuItem() override;

    VLDPatternPickToolbarView* patternButton() const;
    // Sends the drawing the specifier's value.
    void patternPickViewSelectedPattern(const std::vector<std::string>& specifier);

    void trapPatternColorAction(std::int64_t tag);
    void trapNothingPatternAction();
    void updateMenuForm() override;

protected:
    struct Deferred {};
    VLDPatternPickToolbarMenuItem(Deferred, std::string identifier, std::string label,
                                  std::string paletteLabel, std::string toolTip,
                                  VLDDocumentWindowController* controller);
    void buildMenuFormMenu(platform::Menu& menu) override;
};
