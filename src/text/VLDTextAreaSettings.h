#pragma once

#include "platform/TextAttributes.h"

#include <functional>

// What a new text area takes from the application: its switches for tab markers, text links and flow
// around other graphics. The application installs the source at start-up; without one all are off.
struct NewTextSwitches {
    bool tabsOnScreen = false;
    bool allowTextLink = false;
    bool flowAround = false;
};
using NewTextSwitchesSource = std::function<NewTextSwitches()>;
void setNewTextSwitchesSource(NewTextSwitchesSource source);
NewTextSwitches newTextSwitches();

// The attributes of the style for new text (VLDTextStyle).
platform::TextAttributes newTextStyleAttributes();
