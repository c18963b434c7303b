#pragma once

#include <functional>

// Base of the shared panel window controllers.
class VLDPanel {
public:
    virtual ~VLDPanel() = default;

    // Whether the panel's shared window is showing, as the panel framework answers it; no while the
    // framework has installed no answer, since no panel window can show without it. A panel class that
    // tracks a shared window of its own hides this with its own answer. Main thread only.
    static bool sharedPanelVisible();
    static void setSharedPanelVisibleSource(std::function<bool()> source);
};
