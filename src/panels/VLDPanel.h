#pragma once

// Base of the shared panel window controllers.
class VLDPanel {
public:
    virtual ~VLDPanel() = default;

    // Whether the panel's shared window is showing. This base answers yes; a panel class that tracks a
    // shared window of its own hides this with its own answer.
    static bool sharedPanelVisible() { return true; }
};
