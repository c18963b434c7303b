#pragma once

#include "platform/PlistValue.h"

#include <memory>
#include <optional>
#include <string>

class VLDPanel;

// A panel's default that is a persistent value (it writes its property list and loads one in place): its
// property list, loading one into it and the built-in default's list. The panels' defaults are shared
// values that are replaced, never changed in place, so loading works on a copy that then becomes the
// panel's default for this run. Main thread only.
class VLDPanelDefaultHooks {
public:
    virtual ~VLDPanelDefaultHooks() = default;
    virtual platform::PlistValue propertyList() const = 0;
    // A null list reads as one whose every key is missing.
    virtual void load(const platform::PlistValue& list) = 0;
    virtual platform::PlistValue defaultDefaultPropertyList() const = 0;
};

// What the named preference sets reach of a parameter panel's default for new graphics: the class of the
// object that holds it and, for a persistent default, the default itself.
struct VLDPanelDefaultTarget {
    std::string className;
    // Null for a default that is not persistent.
    std::unique_ptr<VLDPanelDefaultHooks> persistent;
};

// Nothing for a panel without a default target.
std::optional<VLDPanelDefaultTarget> panelDefaultTarget(VLDPanel& panel);
