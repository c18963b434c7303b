#pragma once

#include "platform/Object.h"

#include <string>
#include <vector>

class VLDDeferredSyncTarget;
class VLDTextStyle;
namespace platform {
class Font;
} // namespace platform

// What the text commands ask of the application: a warning shown once a command is done, and the font a
// command set, for the recent fonts. The application installs it at start-up; until then neither is
// passed on.
class TextCommandHooks {
public:
    virtual ~TextCommandHooks() = default;
    virtual void simpleWarningWithTitle(const std::string& title, const std::string& message) = 0;
    virtual void notifyChangeFont(const platform::Ref<const platform::Font>& font) = 0;
    // The tab panel of the form in use while it shows, to re-read the text being edited; null otherwise.
    virtual VLDDeferredSyncTarget* visibleTabPanel() const { return nullptr; }
    // Whether a colour well of a panel or window takes the colour panel's picks; the editor then leaves
    // them alone.
    virtual bool activeColorWell() const { return false; }
    // A dragged tab marker's distance from the text's left edge with Shift held, snapped to the tab
    // panel's units; unchanged without a tab panel.
    virtual double snapTabPosition(double position) const { return position; }
    // The favourite font families, font's family first (put there when it was not yet one); none while
    // the font panel's accessory keeps no favourites.
    virtual std::vector<std::string> favoritesWithFont(const platform::Font&) { return {}; }
    // The user changed the style for new text (a trait, a line, the slant, the colour, the font or the
    // favourites); the application keeps it for the next launch.
    virtual void textStyleForNewDidChange(const VLDTextStyle&) {}
};

// Not owned; null removes it.
void installTextCommandHooks(TextCommandHooks* hooks);
TextCommandHooks* textCommandHooks();
