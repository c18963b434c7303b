#include "preferences/VLDShellActionRouter.h"

void VLDShellActionRouter::setAction(const std::string& actionName, Perform perform, Enabled enabled) {
    ItemEnabled asked;
    if (enabled)
        asked = [enabled = std::move(enabled)](const platform::MenuItem&) { return enabled(); };
    handlers[actionName] = {std::move(perform), std::move(asked), {}};
}

void VLDShellActionRouter::setItemAction(const std::string& actionName, Perform perform,
                                         ItemEnabled enabled) {
    handlers[actionName] = {std::move(perform), std::move(enabled), {}};
}

void VLDShellActionRouter::setTargetedAction(const std::string& actionName, ItemPerform perform,
                                             ItemEnabled enabled) {
    handlers[actionName] = {{}, std::move(enabled), std::move(perform)};
}

bool VLDShellActionRouter::validateAction(const platform::MenuItem& item) {
    const auto found = handlers.find(item.actionName());
    return found != handlers.end() && (!found->second.enabled || found->second.enabled(item));
}

void VLDShellActionRouter::performAction(platform::MenuItem& item) {
    const auto found = handlers.find(item.actionName());
    if (found == handlers.end() || !validateAction(item))
        return;
    if (found->second.performItem)
        found->second.performItem(item);
    else if (found->second.perform)
        found->second.perform();
}

bool VLDShellActionRouter::respondsToAction(const std::string& actionName) const {
    return handlers.find(actionName) != handlers.end();
}
