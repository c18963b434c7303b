#pragma once

#include "platform/Event.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>

// The current-for-new-items and default-for-new-items buttons of a panel: a button that remembers the
// modifier keys of its last click, so that a Command-click can make the choice permanent, and shows its
// option title while the pointer rests on it with Command held. Main thread only.
class VLDOptionButton : public platform::Object {
public:
    explicit VLDOptionButton(std::string title = {}) : shownTitle(std::move(title)) {}

    const std::string& title() const { return shownTitle; }
    void setTitle(std::string title) { shownTitle = std::move(title); }
    const std::string& toolTip() const { return tip; }
    void setToolTip(std::string text) { tip = std::move(text); }
    void setOptionTitle(std::string title) { optionTitle = std::move(title); }
    void setNormalTitle(std::optional<std::string> title) { normalTitle = std::move(title); }

    // A mouse-down keeps its flags before the click is tracked and the action sent.
    void mouseDown(platform::ModifierFlags flags) { lastFlags = flags; }
    platform::ModifierFlags lastModifierFlags() const { return lastFlags; }
    std::int64_t trackingRectTag() const { return trackingTag; }
    void setTrackingRectTag(std::int64_t tag) { trackingTag = tag; }

    // With Command held the option title shows; leaving brings the title back.
    void mouseEntered(platform::ModifierFlags flags) {
        if ((flags & platform::kCommandKeyFlag) != 0 && !optionTitle.empty()) {
            if (!normalTitle)
                normalTitle = shownTitle;
            shownTitle = optionTitle;
        } else {
            normalTitle.reset();
        }
    }
    void mouseExited() {
        if (normalTitle) {
            shownTitle = *normalTitle;
            normalTitle.reset();
        }
    }

private:
    std::string shownTitle;
    std::string tip;
    std::string optionTitle;
    std::optional<std::string> normalTitle;
    platform::ModifierFlags lastFlags = 0;
    std::int64_t trackingTag = 0;
};
