/*
 * Holds the installed attribute bar maker in one file-local slot, written by the installer and
 * read by the getter.
 */
#include "window/WindowAttributeBarMaker.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<WindowAttributeBarMaker> windowAttributeBarMakerSlot;

} // namespace

void installWindowAttributeBarMaker(WindowAttributeBarMaker* maker) {
    windowAttributeBarMakerSlot.install(maker);
}

WindowAttributeBarMaker* windowAttributeBarMaker() {
    return windowAttributeBarMakerSlot.installed();
}
