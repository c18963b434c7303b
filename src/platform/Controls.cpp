/*
 * Keeps a pop-up button's selected index in step with its menu: the first item added to an empty
 * menu becomes selected, and emptying or replacing the menu clears the selection.
 */
#include "platform/Controls.h"

namespace platform {

void PopUpButton::addItemWithTitle(std::string title) {
    items->addItem(make<MenuItem>(std::move(title)));
    if (selected == kNotFound)
        selected = 0;
}

void PopUpButton::removeAllItems() {
    items->removeAllItems();
    selected = kNotFound;
}

void PopUpButton::setMenu(Ref<Menu> menu) {
    // A null menu becomes an empty one, so the other methods use items unchecked.
    items = menu ? std::move(menu) : make<Menu>();
    selected = kNotFound;
}

void PopUpButton::selectItemAtIndex(std::size_t index) {
    selected = index < items->numberOfItems() ? index : kNotFound;
}

std::string PopUpButton::titleOfSelectedItem() const {
    const MenuItem* item = selectedItem();
    return item ? item->title() : std::string();
}

} // namespace platform
