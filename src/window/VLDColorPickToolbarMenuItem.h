#pragma once

#include "window/VLDPickToolbarMenuItem.h"

namespace platform {
class Color;
}
class VLDColorPickToolbarView;

// A colour picker item of the toolbar: fill, stroke or text colour. Its choice is a key of the toolbar
// colour list; a new item starts with the remembered key, else its default (light grey for fill, dark grey
// for stroke and text). Its menu form offers the colours in groups of 16 and "None".
class VLDColorPickToolbarMenuItem : public VLDPickToolbarMenuItem {
public:
    enum class Kind { fill, stroke, text };
    static constexpr std::string_view kLightGrayKey = "HSB_0000D0";
    static constexpr std::string_view kDarkGrayKey = "HSB_000020";

    VLDColorPickToolbarMenuItem(std::string identifier, Kind kind, std::string imageName, std::string label,
                                std::string paletteLabel, std::string toolTip,
                                VLDDocumentWindowController* controller);
    ~VLDColorPickToolbarMenuItem() override;

    Kind kind() const { return pickKind; }
    VLDColorPickToolbarView* colorButton() const;
    // Sends the drawing the colour; null for no colour.
    void colorPickViewSelectedColor(const platform::Color* color);

    // Menu form: entries tagged marker + index carry a colour; a group's entry chooses the colour it shows.
    void trapColorAction(std::int64_t tag);
    void trapNothingColorAction();
    void selectMenuFormSubmenuItemWithColorKey(const std::string& key);
    void updateMenuForm() override;

protected:
    void buildMenuFormMenu(platform::Menu& menu) override;

private:
    Kind pickKind;
};
