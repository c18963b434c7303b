#pragma once

#include "app/VLDShellWindows.h"

#include <memory>
#include <vector>

class VLDToolPalettes;

// The tool palettes made so far, as the shell's window-wide operations see them: a theme applied from
// Preferences recolours and repads them as it does the drawings. Main thread only.
class VLDPaletteShellWindows {
public:
    VLDPaletteShellWindows();
    ~VLDPaletteShellWindows();

    // One entry per palette that exists; the entries hold until the next call.
    std::vector<VLDShellWindow*> shellWindows(const VLDToolPalettes& palettes);

private:
    std::vector<std::unique_ptr<VLDShellWindow>> entries;
};
