#pragma once

#include "platform/Object.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A window's toolbar as a model: its identifier, whether it shows, how it shows its items, and the item
// shown as selected. The window layer shows it; its items come from the toolbar's delegate. Main thread
// only.
class VLDWindowToolbar : public platform::Object {
public:
    enum class DisplayMode { iconAndLabel, iconOnly, labelOnly };

    // What the window layer does when the model changes.
    struct Host {
        std::function<void()> changed;
        std::function<void()> runCustomizationPalette;
    };

    explicit VLDWindowToolbar(std::string identifier) : ident(std::move(identifier)) {}

    const std::string& identifier() const { return ident; }
    bool isVisible() const { return visible; }
    void setVisible(bool shown);
    bool allowsUserCustomization() const { return customizable; }
    void setAllowsUserCustomization(bool allows) { customizable = allows; }
    bool autosavesConfiguration() const { return autosaves; }
    void setAutosavesConfiguration(bool saves) { autosaves = saves; }
    DisplayMode displayMode() const { return mode; }
    void setDisplayMode(DisplayMode displayMode) { mode = displayMode; }
    // The identifiers of the items it shows, in order; the toolbar's delegate makes the items.
    const std::vector<std::string>& itemIdentifiers() const { return items; }
    void setItemIdentifiers(std::vector<std::string> identifiers);
    // Empty while no item shows as selected.
    const std::string& selectedItemIdentifier() const { return selected; }
    void setSelectedItemIdentifier(std::string identifier);
    // Nothing while the toolbar does not allow customisation or no window layer shows it.
    void runCustomizationPalette();

    void setHost(Host host) { toolbarHost = std::move(host); }

private:
    void notifyHost();

    std::string ident;
    bool visible = true;
    bool customizable = false;
    bool autosaves = false;
    DisplayMode mode = DisplayMode::iconAndLabel;
    std::vector<std::string> items;
    std::string selected;
    Host toolbarHost;
};
