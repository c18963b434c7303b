#pragma once

#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Menu;

// The check mark an item shows.
enum class ControlState { off = 0, on = 1, mixed = -1 };

// One item of a menu model: a title, an optional image, the action it performs when chosen (the action
// carries its own target), a tag, a key equivalent with its modifier flags, and an optional submenu.
class MenuItem : public Object {
public:
    using Action = std::function<void(MenuItem&)>;

    explicit MenuItem(std::string title, Action action = {}, std::string keyEquivalent = {});
    ~MenuItem() override;
    // A separator line: no title, no action; it cannot be chosen.
    static Ref<MenuItem> separatorItem();

    bool isSeparatorItem() const { return separator; }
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

    std::int64_t tag() const { return itemTag; }
    void setTag(std::int64_t tag) { itemTag = tag; }
    // One character as UTF-8 (function keys are U+F704 to U+F726); an uppercase letter implies Shift.
    // Empty for none.
    const std::string& keyEquivalent() const { return key; }
    void setKeyEquivalent(std::string keyEquivalent) { key = std::move(keyEquivalent); }
    // Modifier flags of Event.h; Command unless set otherwise.
    ModifierFlags keyEquivalentModifierMask() const { return keyMask; }
    void setKeyEquivalentModifierMask(ModifierFlags mask) { keyMask = mask; }

    ControlState state() const { return itemState; }
    void setState(ControlState state) { itemState = state; }

    const Ref<Menu>& submenu() const { return itemSubmenu; }
    void setSubmenu(Ref<Menu> submenu);
    bool hasSubmenu() const { return static_cast<bool>(itemSubmenu); }

    // The object the item's action works on, where others need to know it (a library document for its
    // element items); not owned: the target outlives its items or clears them.
    Object* target() const { return itemTarget; }
    void setTarget(Object* target) { itemTarget = target; }

private:
    std::string itemTitle;
    Ref<Image> itemImage;
    Action itemAction;
    std::int64_t itemTag = 0;
    std::string key;
    ModifierFlags keyMask = kCommandKeyFlag;
    ControlState itemState = ControlState::off;
    Ref<Menu> itemSubmenu;
    Object* itemTarget = nullptr;
    bool separator = false;
};

// A menu model: an ordered list of items.
class Menu : public Object {
public:
    explicit Menu(std::string title = {}) : menuTitle(std::move(title)) {}

    const std::string& title() const { return menuTitle; }
    const std::vector<Ref<MenuItem>>& items() const { return menuItems; }
    std::size_t numberOfItems() const { return menuItems.size(); }
    // Null for an index out of range.
    MenuItem* itemAtIndex(std::size_t index) const {
        return index < menuItems.size() ? menuItems[index].get() : nullptr;
    }
    void addItem(Ref<MenuItem> item) {
        if (item)
            menuItems.push_back(std::move(item));
    }
    // The first item of this menu (not of its submenus) with the tag; null when none has it.
    MenuItem* itemWithTag(std::int64_t tag) const;

    // The application's menu bar, set by the application shell; null until then. Main thread only.
    static const Ref<Menu>& mainMenu();
    static void setMainMenu(Ref<Menu> menu);

private:
    std::string menuTitle;
    std::vector<Ref<MenuItem>> menuItems;
};

} // namespace platform
