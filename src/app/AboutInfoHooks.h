#pragma once

#include "platform/PlistValue.h"

// The information dictionary the About panel shows; while none is installed it is the running program's
// own (velonmarInfoDictionary). Tests install one of their own.
class AboutInfoHooks {
public:
    virtual ~AboutInfoHooks() = default;
    virtual platform::PlistDictionary aboutInfo() const = 0;
};

// Main thread only; null uninstalls.
void installAboutInfoHooks(AboutInfoHooks* hooks);
