#pragma once

// Told whenever the user shows a panel or rolls one by hand, as the palette arrangement listens, so that a
// window-shade command chosen again does not restore heights from before; while none is installed nobody
// is told.
class PanelHandRollHooks {
public:
    virtual ~PanelHandRollHooks() = default;
    virtual void panelRolledByHand() = 0;
};

// Main thread only; null uninstalls.
void installPanelHandRollHooks(PanelHandRollHooks* hooks);
