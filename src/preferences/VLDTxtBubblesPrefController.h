#pragma once

#include "platform/PlistValue.h"

#include <string_view>

// The defaults of new text bubbles: the factory bubble, and the one the user keeps in the application
// states.
class VLDTxtBubblesPrefController {
public:
    // The application-state key of the user's default bubble.
    static constexpr std::string_view kDefaultsStateKey = "TxtBubblesDefaults.Tobrenn";

    // The property list of a factory bubble: "Enter Text" in the text style for new text, left aligned
    // with one left tab at 36; a light green fill, a black line 2 wide with round caps and joins drawn in
    // front; the tip on the bottom edge, 0.3 across, 25 degrees off the normal.
    static platform::PlistValue factoryTxtBubblesProperties();
};

// The property list new bubbles load: the user's default bubble from the application states, else the
// factory one. Read once and kept.
platform::PlistValue getDefaultTxtBubbleProperties();
// Forgets the kept list, so the next request reads the application states again.
void clearDefaultTxtBubbleProperties();
