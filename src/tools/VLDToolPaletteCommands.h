#pragma once

class VLDShellActionRouter;

// The View menu's commands that show and hide the tool palettes: each closes its palette when it shows
// and shows it otherwise.
void installToolPaletteCommands(VLDShellActionRouter& router);
