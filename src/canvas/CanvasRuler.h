#pragma once

#include "platform/Object.h"

#include <vector>

class VLDGraphic;

// The rulers of a drawing window, which mark the extent of the selection.
class CanvasRuler {
public:
    virtual ~CanvasRuler() = default;
    virtual void loadMarkersForGraphic(VLDGraphic& graphic) = 0;
    virtual void clearMarkersForGraphic(VLDGraphic& graphic) = 0;
    virtual void clearMarkersForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) = 0;
    virtual void updateMarkersForGraphic(VLDGraphic& graphic) = 0;
    virtual void updateMarkersForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) = 0;
    // The window changed size: the rulers lay themselves out again.
    virtual void hostWindowDidResize() = 0;
    // The rulers' major step in drawing points (0: none to step by), and the fraction of it that one
    // minor step stands for; a moved guide line snaps to them.
    virtual double majorSpacingForGrid() const { return 0; }
    virtual double minorGridSpacing() const { return 1; }
};
