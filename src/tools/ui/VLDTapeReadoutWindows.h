#pragma once

// Shows the tape's readout windows as small frameless, click-through windows above the drawings, and
// maps drawing-window points to the screen for them. Installed once at start-up.
void installTapeReadoutWindows();
