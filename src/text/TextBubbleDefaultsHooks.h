#pragma once

#include "platform/PlistValue.h"

// The application's default text-bubble properties, which new bubbles load. The application installs its
// preferences at start-up; while none is installed new bubbles load nothing.
class TextBubbleDefaultsHooks {
public:
    virtual ~TextBubbleDefaultsHooks() = default;
    virtual platform::PlistValue defaultTxtBubbleProperties() const = 0;
};

void installTextBubbleDefaultsHooks(TextBubbleDefaultsHooks* hooks);
TextBubbleDefaultsHooks* textBubbleDefaultsHooks();
