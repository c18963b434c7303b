#pragma once

#include "platform/PlistValue.h"

#include <functional>
#include <optional>
#include <string>

class VLDPanel;

// What the named preference sets reach of a parameter panel's default for new graphics: the class of the
// object that holds it and, for a default that is a persistent value (it writes its property list and
// loads one in place), its property list, loading one into it and the built-in default's list. The
// panels' defaults are shared values that are replaced, never changed in place, so loading works on a
// copy that then becomes the panel's default for this run. Main thread only.
struct VLDPanelDefaultTarget {
    std::string className;
    bool persistent = false;
    // Only for a persistent default.
    std::function<platform::PlistValue()> propertyList;
    // A null list reads as one whose every key is missing.
    std::function<void(const platform::PlistValue&)> load;
    std::function<platform::PlistValue()> defaultDefaultPropertyList;
};

// Nothing for a panel without a default target.
std::optional<VLDPanelDefaultTarget> panelDefaultTarget(VLDPanel& panel);
