#pragma once

// The window's sheet that spaces the selection edge to edge with the user's gaps and order; it calls the
// view's distributeRightToLeft when the user confirms.
class CanvasDistributeHooks {
public:
    virtual ~CanvasDistributeHooks() = default;
    virtual void spaceEdgesDistribute() = 0;
};
