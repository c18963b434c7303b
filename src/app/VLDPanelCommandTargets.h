#pragma once

#include "app/VLDPanelCommandTable.h"

#include <string_view>

// The program's panels as the panel commands reach them: the attribute panels (the form chosen, for
// those with two), the grid, ruler, tablet and align-to-grid panels, and the About panel. Null for the
// panels whose commands are installed by their own subsystems or not built yet.
VLDPanelCommandTarget* programPanelCommandTarget(std::string_view panel);
