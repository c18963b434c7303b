#pragma once

#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class AttributedString;
class Menu;
class MenuItem;

// Asked by a menu just before it opens, and for key equivalents of its items. Not owned by the menu.
class MenuDelegate {
public:
    virtual ~MenuDelegate() = default;
    // The menu is about to open: bring its items up to date.
    virtual void menuNeedsUpdate(Menu& menu);
    // Whether menuHasKeyEquivalent answers for the menu; when it does, its answer alone decides and the
    // menu's items are not searched.
    virtual bool answersKeyEquivalents() const { return false; }
    // True, with the item to perform in *item, when an item of menu should perform the key-down event.
    virtual bool menuHasKeyEquivalent(Menu& menu, const Event& event, MenuItem** item);
};

// Validates and performs the items that name their action instead of carrying it, by passing the name
// along the responder chain. The application installs one; without it such items are disabled.
class MenuActionRouter {
public:
    virtual ~MenuActionRouter() = default;
    // Whether a responder handles the action now (its validation of the item).
    virtual bool validateAction(const MenuItem& item) = 0;
    virtual void performAction(MenuItem& item) = 0;
    // Whether any responder handles the named action at all, whatever its validation says now.
    virtual bool respondsToAction(const std::string& actionName) const = 0;
};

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
    // The title with a look of its own (an oblique font, a size); null while the plain title shows.
    const Ref<const AttributedString>& attributedTitle() const { return styledTitle; }
    void setAttributedTitle(Ref<const AttributedString> title);
    const Ref<Image>& image() const { return itemImage; }
    void setImage(Ref<Image> image) { itemImage = std::move(image); }
    // Shown while the pointer rests on the item; empty for none.
    const std::string& toolTip() const { return itemToolTip; }
    void setToolTip(std::string toolTip) { itemToolTip = std::move(toolTip); }
    const Action& action() const { return itemAction; }
    void setAction(Action action) { itemAction = std::move(action); }
    // What choosing the item does: its action, else the named action through the router; nothing
    // without either.
    void performAction();
    // The name of the action ("sendForward:") for the router when the item carries no action itself.
    const std::string& actionName() const { return nameOfAction; }
    void setActionName(std::string name) { nameOfAction = std::move(name); }
    // Whether the item could be chosen now, asked when its menu enables its items: an item with a
    // submenu can; an item that can be performed (an action, or an action name with a router installed)
    // asks its validator, else the router for a named action, else yes; anything else cannot.
    using Validator = std::function<bool(const MenuItem&)>;
    void setValidator(Validator validator) { itemValidator = std::move(validator); }
    bool validate() const;
    // Whether choosing the item would reach anything: its own action, a submenu to open, or a responder
    // that handles its named action. Says nothing of whether it can be chosen now.
    bool isAnswered() const;
    bool isEnabled() const { return enabled; }
    void setEnabled(bool on) { enabled = on; }
    // The menu that holds the item; null while none does.
    Menu* menu() const { return parentMenu; }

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
    Ref<const AttributedString> styledTitle;
    Ref<Image> itemImage;
    std::string itemToolTip;
    Action itemAction;
    std::int64_t itemTag = 0;
    std::string key;
    ModifierFlags keyMask = kCommandKeyFlag;
    ControlState itemState = ControlState::off;
    Ref<Menu> itemSubmenu;
    Object* itemTarget = nullptr;
    std::string nameOfAction;
    Validator itemValidator;
    Menu* parentMenu = nullptr;
    bool enabled = true;
    bool separator = false;

    friend class Menu;
};

// A menu model: an ordered list of items.
class Menu : public Object {
public:
    explicit Menu(std::string title = {}) : menuTitle(std::move(title)) {}
    ~Menu() override;

    const std::string& title() const { return menuTitle; }
    const std::vector<Ref<MenuItem>>& items() const { return menuItems; }
    std::size_t numberOfItems() const { return menuItems.size(); }
    // Null for an index out of range.
    MenuItem* itemAtIndex(std::size_t index) const {
        return index < menuItems.size() ? menuItems[index].get() : nullptr;
    }
    // An item belongs to one menu at a time: adding it here takes it out of the menu it was in.
    void addItem(Ref<MenuItem> item);
    // The same at index (the end when past it).
    void insertItem(Ref<MenuItem> item, std::size_t index);
    void removeItem(MenuItem* item);
    void removeAllItems();
    // The first item of this menu (not of its submenus) with the tag; null when none has it.
    MenuItem* itemWithTag(std::int64_t tag) const;
    // The index of that item; none when no item has the tag.
    std::optional<std::size_t> indexOfItemWithTag(std::int64_t tag) const;
    // Depth first through the submenus too.
    MenuItem* itemWithTagInTree(std::int64_t tag) const;

    // The menu holding the item whose submenu this is; null for the menu bar and a menu not attached.
    Menu* supermenu() const;
    // The item whose submenu this is; null when none.
    MenuItem* parentItem() const { return superItem; }

    MenuDelegate* delegate() const { return menuDelegate; }
    void setDelegate(MenuDelegate* delegate) { menuDelegate = delegate; }
    // Whether update() sets every item's enabling from its validation (the default); when off, items
    // keep the enabling set by hand.
    bool autoenablesItems() const { return autoenables; }
    void setAutoenablesItems(bool on) { autoenables = on; }

    // Just before the menu shows: the delegate's menuNeedsUpdate, then the items' enabling.
    void update();
    // Searches the items, and the submenus through their delegates or items, for one whose key
    // equivalent the key-down event matches; performs it when it can be chosen. True when an item took
    // the event (a matching item that cannot be chosen ends the search with false).
    bool performKeyEquivalent(const Event& event);
    // Whether the event's key and Shift, Control, Option and Command flags are the item's key
    // equivalent (an uppercase letter implying Shift); letters compare in either case.
    static bool keyEquivalentMatches(const MenuItem& item, const Event& event);

    // Where items without an action of their own are validated and performed; null removes it.
    static MenuActionRouter* actionRouter();
    static void setActionRouter(MenuActionRouter* router);

    // The application's menu bar, set by the application shell; null until then. Main thread only.
    static const Ref<Menu>& mainMenu();
    static void setMainMenu(Ref<Menu> menu);

private:
    friend class MenuItem;
    void detach(MenuItem& item);

    std::string menuTitle;
    std::vector<Ref<MenuItem>> menuItems;
    MenuItem* superItem = nullptr;
    MenuDelegate* menuDelegate = nullptr;
    bool autoenables = true;
};

} // namespace platform
