#include "window/VLDWindowToolbar.h"

void VLDWindowToolbar::setVisible(bool shown) {
    if (visible == shown)
        return;
    visible = shown;
    notifyHost();
}

void VLDWindowToolbar::setItemIdentifiers(std::vector<std::string> identifiers) {
    if (items == identifiers)
        return;
    items = std::move(identifiers);
    notifyHost();
}

void VLDWindowToolbar::setSelectedItemIdentifier(std::string identifier) {
    if (selected == identifier)
        return;
    selected = std::move(identifier);
    notifyHost();
}

void VLDWindowToolbar::runCustomizationPalette() {
    if (customizable && toolbarHost.runCustomizationPalette)
        toolbarHost.runCustomizationPalette();
}

void VLDWindowToolbar::notifyHost() {
    if (toolbarHost.changed)
        toolbarHost.changed();
}
