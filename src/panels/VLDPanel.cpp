#include "panels/VLDPanel.h"

namespace {

constexpr std::string_view kFullFormName = "Normal";
constexpr std::string_view kMiniFormName = "Mini";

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

std::optional<std::string> VLDPanel::nameWithPanelForm(std::int32_t form) {
    if (form == kPanelFormFull)
        return std::string(kFullFormName);
    if (form == kPanelFormMini)
        return std::string(kMiniFormName);
    return std::nullopt;
}

std::int32_t VLDPanel::panelFormWithName(std::string_view name) {
    return name == kMiniFormName ? kPanelFormMini : kPanelFormFull;
}
