#pragma once

// The program's window layer.
class VLDShellWindowHooks {
public:
    // The shared panels' submenu checks the colour and font panels while they show.
    virtual void setupSystemPanelCheckMarkChecking() = 0;
    // Quitting: asks about unsaved drawings and ends the event loop once they are dealt with.
    virtual void terminate() = 0;

protected:
    ~VLDShellWindowHooks() = default;
};
