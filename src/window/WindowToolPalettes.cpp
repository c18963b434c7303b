/*
 * Keeps the installed tool palettes interface in one file-local slot, written by the installer and
 * read by the getter.
 */
#include "window/WindowToolPalettes.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<WindowToolPalettes> windowToolPalettesSlot;

} // namespace

void installWindowToolPalettes(WindowToolPalettes* palettes) {
    windowToolPalettesSlot.install(palettes);
}

WindowToolPalettes* windowToolPalettes() {
    return windowToolPalettesSlot.installed();
}
