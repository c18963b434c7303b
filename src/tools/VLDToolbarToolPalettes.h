#pragma once

#include "window/VLDToolbarHooks.h"
#include "window/VLDToolbarPaletteHooks.h"

#include <array>
#include <memory>

class VLDShellActionRouter;

// The tool palettes as the drawing windows' toolbars reach them: the palettes of the tool menus, and the
// toolbar's tool, selection and zoom actions by name. Main thread only.
class VLDToolbarToolPalettes : public VLDToolbarHooks {
public:
    VLDToolbarToolPalettes();
    ~VLDToolbarToolPalettes() override;

    VLDToolbarPaletteHooks* toolMenuPalette(ToolMenu which) override;

    // The toolbar's actions on the palettes; a tool whose palette is not built stays unanswered.
    static void installToolbarActions(VLDShellActionRouter& router);

private:
    std::array<std::unique_ptr<VLDToolbarPaletteHooks>, 5> palettes;
};
