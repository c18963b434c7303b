#pragma once

#include "text/VLDTextStyle.h"

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class VLDEditTextView;
class VLDGraphic;
namespace platform {
class AttributedString;
class Font;
class FontPanel;
class FontPanelAccessory;
class Responder;
} // namespace platform

// What the accessory's controls show: the font families of its pop-up and the one selected, the further
// families of the selection, and the text colour well.
struct VLDFontPanelAccyState {
    std::vector<std::string> families;
    std::string selectedFamily;
    // "plus: " and the selection's further families; empty for one family.
    std::string multipleFamilies;
    bool colorWellEnabled = false;
    platform::Ref<const platform::Color> wellColor;
    std::string wellToolTip;
    // Counts the pop-up's rebuilds, so that the window refills it only when the list changed.
    std::uint64_t generation = 0;
};

// The program's accessory below the shared font panel's own controls, and the font panel's change notice:
// both reach whatever takes fonts in the main window, its first responder. It shows and sets the text
// colour, takes the current font and style as the style for new text, restores the user's default style
// or makes the current one the default, offers the families with the favourites first, and follows the
// selection's families. One for the whole run. Main thread only.
class VLDFontPanelAccy {
public:
    // The one accessory; its controls for the font panel's window come from FontPanelAccessoryHooks.
    static VLDFontPanelAccy& sharedFontPanelAccyView();
    // Helvetica with no traits at weight 5 and 12 points, the program's default font where it is missing.
    static platform::Ref<const platform::Font> defaultDefaultFont();

    // Puts the accessory into the shared font panel and fills its pop-up, once; nothing while there is no
    // font panel.
    void setupFontPanel();
    // Closes the shared font panel when it is visible; else sets it up, brings it to the front with its
    // change notice going to the main window, and refreshes the accessory.
    void toggleFontPanel();

    // The style for new text, and the style the buttons and the well work on: the scratch style read
    // from the main window's selected (or edited) text, else the style for new text.
    VLDTextStyle& textStyleForNew() const { return VLDTextStyle::textStyleForNew(); }
    VLDTextStyle& targetTextStyle();

    // The colour well: the edited text and the style for new text, else the selected texts, else the style
    // for new text with undo ("Change Text Color").
    void fontTextColorAction(const platform::Ref<const platform::Color>& color);
    // The font panel's font becomes the target style's, which the style for new text then takes whole.
    void fontCurrentAction();
    // The style for new text takes the user's default style.
    void fontDefaultAction();
    // The font panel's font becomes the target style's, which becomes the user's default (the only action
    // that records it) and the style for new text.
    void setCurrentAsDefaultAction();

    // The pop-up's families: the installed ones with the favourites first, after font's family is made
    // the first favourite; font's family (or the new-text style's) selected.
    void buildRecentFontPopupWithFont(const platform::Ref<const platform::Font>& font);
    std::vector<std::string>
    alphabeticalFontFamiliesWithFont(const platform::Ref<const platform::Font>& font);
    // The most favourite families kept.
    static constexpr std::size_t kMaxFavorites = VLDTextStyle::kMaxFavoriteFonts;
    // Moves font's family to the front of the favourites of the style for new text (taking it out, or
    // dropping the last name when the list is full) and answers them; a font without a family changes
    // nothing.
    std::vector<std::string> favoritesWithFont(const platform::Font& font);
    std::vector<std::string> favoriteFamilies() const { return textStyleForNew().fontFavorites(); }
    void setFavoriteFamilies(std::vector<std::string> families) {
        textStyleForNew().setFontFavorites(std::move(families));
    }

    // The family of each run of string inside range, in order ("Helvetica" for a run without a font);
    // duplicates stay.
    static std::vector<std::string> fontFamiliesWithAttributedString(const platform::AttributedString& string,
                                                                     platform::Range range);
    // Selects the first family and lists the others beside it; nothing for none.
    void updateWithSelectedFontFamilies(const std::vector<std::string>& families);
    // The families of the graphics' texts (the edited text's selection), with the font panel told the font
    // while it is visible.
    void updateWithSelectedGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    // The families of an in-place editor's selection, or of its typing font.
    void selectionChangedTextView(const VLDEditTextView& editor);

    // The family chosen in the pop-up goes to the main window's first responder when that takes font
    // families: the rulers' font label.
    void recentFontButtonAction(std::string_view family);
    // The font panel's change notice: the main window's first responder takes the panel's font.
    static void changeFont(platform::FontPanel& sender);
    // The font panel's change of a text effect: the main window's drawing view takes it.
    static void changeAttributes(platform::FontPanel& sender);
    // While the font panel is visible: the well shows the target style's colour.
    void syncPanel();

    const VLDFontPanelAccyState& panelState() const { return state; }
    // Called after the state changed, for the accessory's controls to show it.
    void setStateObserver(std::function<void()> observer) { stateChanged = std::move(observer); }

    // The responder that keys go to in the main window; null without a drawing window.
    static platform::Responder* mainFirstResponder();

private:
    void tellObserver() const;
    // The font panel's font with the target style's look, which then goes where its caller says.
    VLDTextStyle& targetWithPanelFont();

    VLDFontPanelAccyState state;
    // The attributes read from the selected text.
    VLDTextStyle workTextStyle;
    std::function<void()> stateChanged;
};
