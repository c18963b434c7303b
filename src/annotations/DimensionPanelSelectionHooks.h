#pragma once

#include "platform/Geometry.h"

#include <optional>

class VLDDimension;

// The dimension panel's selection in its text view while it is visible and shows a dimension, so that the
// text commands on that dimension change the part selected there. While none is installed, and for any
// other dimension, nothing.
class DimensionPanelSelectionHooks {
public:
    virtual ~DimensionPanelSelectionHooks() = default;
    virtual std::optional<platform::Range> panelSelection(const VLDDimension& dimension) = 0;
};

// Main thread only; null uninstalls.
void installDimensionPanelSelectionHooks(DimensionPanelSelectionHooks* hooks);
