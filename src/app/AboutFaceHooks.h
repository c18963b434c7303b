#pragma once

#include "app/VLDAbout.h"

#include <memory>

// Makes the About panel's window, as the window layer and the program's entry make it; while none is
// installed the panel has no window and the About command shows nothing.
class AboutFaceHooks {
public:
    virtual ~AboutFaceHooks() = default;
    virtual std::unique_ptr<VLDAbout::Face> makeAboutFace() = 0;
};

// Main thread only; null uninstalls. The window the hooks replaced made goes with them: the next showing
// makes one of the new kind.
void installAboutFaceHooks(AboutFaceHooks* hooks);
