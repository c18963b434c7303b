#include "preferences/VLDPathCommandTitles.h"

#include "foundation/VLDLocalization.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Menu.h"

#include <cstdint>
#include <string_view>

std::string pathCommandTitle(VLDPathCommand command) {
    std::int64_t tag = kSmoothPathItemTag;
    std::string_view fallback = "Smooth Path";
    if (command == VLDPathCommand::roundPath) {
        tag = kRoundPathItemTag;
        fallback = "Round Path";
    } else if (command == VLDPathCommand::shapePath) {
        tag = kShapePathItemTag;
        fallback = "Shape Path";
    }
    const platform::Ref<platform::Menu>& bar = platform::Menu::mainMenu();
    const platform::MenuItem* tools = bar ? bar->itemWithTag(kToolsMenuTag) : nullptr;
    const platform::Menu* toolItems = tools ? tools->submenu().get() : nullptr;
    const platform::MenuItem* transform = toolItems ? toolItems->itemWithTag(kTransformSubmenuTag) : nullptr;
    const platform::Menu* commands = transform ? transform->submenu().get() : nullptr;
    const platform::MenuItem* item = commands ? commands->itemWithTag(tag) : nullptr;
    return item && !item->title().empty() ? item->title() : localizedAppString(fallback);
}
