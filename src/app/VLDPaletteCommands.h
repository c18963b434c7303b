#pragma once

#include <functional>

class VLDPaletteLayoutCommands;
class VLDPaletteOrder;
class VLDPendingWindowShade;
class VLDShellActionRouter;

// Performs the View menu's palette commands: saving, loading and hiding the palette layout, cycling the
// palettes and the ten window shades. changed runs after each of them, so that the panel states are
// recorded and the menus prepared.
void installPaletteCommands(VLDShellActionRouter& router, VLDPaletteOrder& order,
                            VLDPaletteLayoutCommands& commands, VLDPendingWindowShade& shade,
                            std::function<void()> changed);
