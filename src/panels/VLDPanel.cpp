#include "panels/VLDPanel.h"

namespace {

std::function<bool()>& visibleSource() {
    static std::function<bool()> source;
    return source;
}

} // namespace

bool VLDPanel::sharedPanelVisible() {
    const std::function<bool()>& source = visibleSource();
    return source && source();
}

void VLDPanel::setSharedPanelVisibleSource(std::function<bool()> source) {
    visibleSource() = std::move(source);
}
