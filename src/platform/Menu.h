#pragma once

#include "platform/Image.h"
#include "platform/Object.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One item of a menu model: a title, an optional image and the action it performs when chosen. The
// action carries its own target.
class MenuItem : public Object {
public:
    using Action = std::function<void(MenuItem&)>;

    explicit MenuItem(std::string title, Action action = {})
        : itemTitle(std::move(title)), itemAction(std::move(action)) {}

    const std::string& title() const { return itemTitle; }
    void setTitle(std::string title) { itemTitle = std::move(title); }
    const Ref<Image>& image() const { return itemImage; }
    void setImage(Ref<Image> image) { itemImage = std::move(image); }
    const Action& action() const { return itemAction; }
    void setAction(Action action) { itemAction = std::move(action); }
    // What choosing the item does; nothing without an action.
    void performAction() {
        if (itemAction)
            itemAction(*this);
    }

private:
    std::string itemTitle;
    Ref<Image> itemImage;
    Action itemAction;
};

// A menu model: an ordered list of items.
class Menu : public Object {
public:
    explicit Menu(std::string title = {}) : menuTitle(std::move(title)) {}

    const std::string& title() const { return menuTitle; }
    const std::vector<Ref<MenuItem>>& items() const { return menuItems; }
    std::size_t numberOfItems() const { return menuItems.size(); }
    void addItem(Ref<MenuItem> item) {
        if (item)
            menuItems.push_back(std::move(item));
    }

private:
    std::string menuTitle;
    std::vector<Ref<MenuItem>> menuItems;
};

} // namespace platform
