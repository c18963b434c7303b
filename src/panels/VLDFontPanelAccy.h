#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Font;
class FontPanel;
class FontPanelAccessory;
class Responder;
} // namespace platform

// What the accessory's controls show: the font families of its pop-up and the one selected.
struct VLDFontPanelAccyState {
    std::vector<std::string> families;
    std::string selectedFamily;
    // Counts the pop-up's rebuilds, so that the window refills it only when the list changed.
    std::uint64_t generation = 0;
};

// The program's accessory below the shared font panel's own controls, and the font panel's change notice:
// both reach whatever takes fonts in the main window, its first responder. So far it holds the pop-up of
// font families; the text colour well, the current and default buttons and the style for new text come
// with the text style. One for the whole run. Main thread only.
class VLDFontPanelAccy {
public:
    // Makes the accessory's controls for the font panel's window; installed by the windowing layer.
    using AccessoryMaker = std::function<std::unique_ptr<platform::FontPanelAccessory>(VLDFontPanelAccy&)>;

    static VLDFontPanelAccy& sharedFontPanelAccyView();
    static void setAccessoryMaker(AccessoryMaker maker);

    // Puts the accessory into the shared font panel and fills its pop-up, once; nothing while there is no
    // font panel.
    void setupFontPanel();
    // Closes the shared font panel when it is visible; else sets it up, brings it to the front with its
    // change notice going to the main window, and refreshes the accessory.
    void toggleFontPanel();

    // The pop-up's families, each installed family once in alphabetical order, with font's family (or,
    // without one, the font panel's) selected.
    void buildRecentFontPopupWithFont(const platform::Ref<const platform::Font>& font);
    // The most favourite families kept.
    static constexpr std::size_t kMaxFavorites = 12;
    // Moves font's family to the front of the favourites (taking it out, or dropping the last name when
    // the list is full) and answers them; a font without a family changes nothing.
    std::vector<std::string> favoritesWithFont(const platform::Font& font);
    const std::vector<std::string>& favoriteFamilies() const { return favorites; }
    // Every installed family once: the favourites first, font's family leading them, then the others in
    // alphabetical order. The favourites kept do not change.
    std::vector<std::string>
    alphabeticalFontFamiliesWithFont(const platform::Ref<const platform::Font>& font) const;
    void setFavoriteFamilies(std::vector<std::string> families) { favorites = std::move(families); }

    // The family chosen in the pop-up goes to the main window's first responder when that takes font
    // families: the rulers' font label.
    void recentFontButtonAction(std::string_view family);
    // The font panel's change notice: the main window's first responder takes the panel's font.
    static void changeFont(platform::FontPanel& sender);
    void syncPanel();

    const VLDFontPanelAccyState& panelState() const { return state; }
    // Called after the state changed, for the accessory's controls to show it.
    void setStateObserver(std::function<void()> observer) { stateChanged = std::move(observer); }

    // The responder that keys go to in the main window; null without a drawing window.
    static platform::Responder* mainFirstResponder();

private:
    VLDFontPanelAccyState state;
    // Kept for the run only: they are saved with the style for new text, which is not kept yet.
    std::vector<std::string> favorites;
    std::function<void()> stateChanged;
};
