#pragma once

// What a new text area takes from the application: its switches for tab markers, text links and flow
// around other graphics. The application installs its answer at start-up; without one all are off.
struct NewTextSwitches {
    bool tabsOnScreen = false;
    bool allowTextLink = false;
    bool flowAround = false;
};
class NewTextSwitchesHooks {
public:
    virtual ~NewTextSwitchesHooks() = default;
    virtual NewTextSwitches newTextSwitches() const = 0;
};

// Null uninstalls.
void installNewTextSwitchesHooks(NewTextSwitchesHooks* hooks);
