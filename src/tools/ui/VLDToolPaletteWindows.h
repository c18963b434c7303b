#pragma once

// Gives the tool palettes their Qt windows and artwork, and shows the main tool palette at its remembered
// or default place. Called once, after the application's launch.
void showMainToolPalette();
// The same without showing the main palette: the panel states' restore shows it when they say it showed.
void installToolPaletteWindows();
