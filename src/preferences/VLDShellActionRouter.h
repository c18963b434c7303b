#pragma once

#include "platform/Menu.h"

#include <functional>
#include <map>
#include <string>

// Menu items that name their action are performed by the handler the shell registered under that name;
// an item whose action has no handler stays disabled.
class VLDShellActionRouter : public platform::MenuActionRouter {
public:
    using Enabled = std::function<bool()>;
    using ItemEnabled = std::function<bool(const platform::MenuItem& item)>;
    using Perform = std::function<void()>;
    using ItemPerform = std::function<void(platform::MenuItem& item)>;

    // Handles the action name; enabled answers whether it can run now (always when empty).
    void setAction(const std::string& actionName, Perform perform, Enabled enabled = {});
    // The same, for handlers whose answer depends on the item asking (its tag).
    void setItemAction(const std::string& actionName, Perform perform, ItemEnabled enabled);
    // The same, for handlers that act on the item chosen (its target, as the per-layer items have).
    void setTargetedAction(const std::string& actionName, ItemPerform perform, ItemEnabled enabled);

    bool validateAction(const platform::MenuItem& item) override;
    void performAction(platform::MenuItem& item) override;
    bool respondsToAction(const std::string& actionName) const override;

private:
    struct Handler {
        Perform perform;
        ItemEnabled enabled;
        ItemPerform performItem;
    };
    std::map<std::string, Handler, std::less<>> handlers;
};
