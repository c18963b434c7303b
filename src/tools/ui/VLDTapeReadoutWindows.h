#pragma once

// Shows the tape's readout windows as small frameless, click-through windows above the drawings, and
// maps drawing-window points to the screen for them. Installed once at start-up.
void installTapeReadoutWindows();
// Closes the readout windows still shown and stops showing new ones; before the application object goes.
void uninstallTapeReadoutWindows();
