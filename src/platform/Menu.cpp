/*
 * Keeps a tree of menus and items consistent and turns key presses and choices into actions. Menus
 * hold counted references to their items and items to their submenus, while the links back up are
 * plain pointers that each change to the tree must set or clear. A key event descends from a menu
 * through its submenus, with delegates given the chance to answer or refresh first, and a matching
 * item runs its own action or passes its action name to the shared router. Delegates and actions
 * may change the tree while it is being walked, so the walks that call them hold references and
 * work on copies of the item list.
 */
#include "platform/Menu.h"

#include "platform/AttributedString.h"
#include "platform/TextCompare.h"

#include <algorithm>

namespace platform {

namespace {

// A function-local static is built at first use, so code that runs during static initialization
// can already call this.
Ref<Menu>& mainMenuSlot() {
    static Ref<Menu> menu;
    return menu;
}

MenuActionRouter*& routerSlot() {
    static MenuActionRouter* router = nullptr;
    return router;
}

// The modifier keys a key equivalent names; caps lock, the numeric pad and function keys never count.
constexpr ModifierFlags kKeyEquivalentFlags =
    kShiftKeyFlag | kControlKeyFlag | kOptionKeyFlag | kCommandKeyFlag;

// Length is counted in bytes, so an uppercase letter outside ASCII, which takes several bytes in
// UTF-8, does not imply Shift.
bool isAsciiUpper(const std::string& key) {
    return key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z';
}

} // namespace

void MenuDelegate::menuNeedsUpdate(Menu&) {}

bool MenuDelegate::menuHasKeyEquivalent(Menu&, const Event&, MenuItem**) {
    return false;
}

MenuItem::MenuItem(std::string title, Action action, std::string keyEquivalent)
    : itemTitle(std::move(title)), itemAction(std::move(action)), key(std::move(keyEquivalent)) {}

void MenuItem::setAttributedTitle(Ref<const AttributedString> title) {
    styledTitle = std::move(title);
}

// The submenu can outlive this item through other references. The back pointer is cleared only if
// it still names this item, since a later setSubmenu on another item may have taken it over.
MenuItem::~MenuItem() {
    if (itemSubmenu && itemSubmenu->superItem == this)
        itemSubmenu->superItem = nullptr;
}

Ref<MenuItem> MenuItem::separatorItem() {
    Ref<MenuItem> item = make<MenuItem>(std::string());
    item->separator = true;
    // Stays false through Menu::update(), because validate() answers false for a separator.
    item->enabled = false;
    return item;
}

// The old submenu loses its back pointer before the reference to it is dropped. Setting the same
// submenu again works too: the pointer is cleared and then set anew.
void MenuItem::setSubmenu(Ref<Menu> submenu) {
    if (itemSubmenu && itemSubmenu->superItem == this)
        itemSubmenu->superItem = nullptr;
    itemSubmenu = std::move(submenu);
    if (itemSubmenu)
        itemSubmenu->superItem = this;
}

// Looks at neither enabled nor validate(); performKeyEquivalent checks its own matches before it
// calls this.
void MenuItem::performAction() {
    if (itemAction)
        itemAction(*this);
    else if (!nameOfAction.empty() && routerSlot())
        routerSlot()->performAction(*this);
}

bool MenuItem::validate() const {
    if (separator)
        return false;
    if (itemSubmenu)
        return true;
    if (!itemAction && (nameOfAction.empty() || !routerSlot()))
        return false;
    // Whatever its own rule says, an item that nothing answers stays off: choosing it would do nothing.
    if (!itemAction && !routerSlot()->respondsToAction(nameOfAction))
        return false;
    if (itemValidator)
        return itemValidator(*this);
    // The router is reached only when there is no own action, and the checks above have then
    // already established that it is installed.
    return itemAction || routerSlot()->validateAction(*this);
}

bool MenuItem::isAnswered() const {
    if (separator)
        return false;
    if (itemSubmenu || itemAction)
        return true;
    return !nameOfAction.empty() && routerSlot() && routerSlot()->respondsToAction(nameOfAction);
}

// Items held elsewhere outlive the menu, and menu() on them must not return a dangling pointer.
Menu::~Menu() {
    for (const Ref<MenuItem>& item : menuItems)
        item->parentMenu = nullptr;
}

void Menu::addItem(Ref<MenuItem> item) {
    if (!item)
        return;
    // An item already in this menu is detached as well, so adding it again moves it to the end
    // instead of listing it twice.
    if (item->parentMenu)
        item->parentMenu->detach(*item);
    item->parentMenu = this;
    menuItems.push_back(std::move(item));
}

void Menu::insertItem(Ref<MenuItem> item, std::size_t index) {
    if (!item)
        return;
    if (item->parentMenu)
        item->parentMenu->detach(*item);
    item->parentMenu = this;
    // The index is clamped after the detach, so it counts positions without the moved item. With
    // A, B, C, inserting A at 2 first leaves B, C and then gives B, C, A.
    menuItems.insert(menuItems.begin() + static_cast<std::ptrdiff_t>(std::min(index, menuItems.size())),
                     std::move(item));
}

std::optional<std::size_t> Menu::indexOfItemWithTag(std::int64_t tag) const {
    for (std::size_t i = 0; i < menuItems.size(); ++i)
        if (menuItems[i]->tag() == tag)
            return i;
    return std::nullopt;
}

void Menu::detach(MenuItem& item) {
    // The item may be the last reference's holder: keep it alive until it is out of the list.
    Ref<MenuItem> held = Ref<MenuItem>::retaining(&item);
    menuItems.erase(std::remove_if(menuItems.begin(), menuItems.end(),
                                   [&item](const Ref<MenuItem>& r) { return r.get() == &item; }),
                    menuItems.end());
    item.parentMenu = nullptr;
}

void Menu::removeItem(MenuItem* item) {
    if (item && item->parentMenu == this)
        detach(*item);
}

void Menu::removeAllItems() {
    std::vector<Ref<MenuItem>> removed;
    // The list is emptied before any item is released, so code run by an item's destruction sees a
    // menu without items.
    removed.swap(menuItems);
    for (const Ref<MenuItem>& item : removed)
        item->parentMenu = nullptr;
}

MenuItem* Menu::itemWithTag(std::int64_t tag) const {
    for (const Ref<MenuItem>& item : menuItems)
        if (item->tag() == tag)
            return item.get();
    return nullptr;
}

MenuItem* Menu::itemWithTagInTree(std::int64_t tag) const {
    for (const Ref<MenuItem>& item : menuItems) {
        if (item->tag() == tag)
            return item.get();
        // An item's own tag is tested before its submenu, and the whole submenu before the next
        // sibling, so the first match in display order wins.
        if (item->submenu())
            if (MenuItem* found = item->submenu()->itemWithTagInTree(tag))
                return found;
    }
    return nullptr;
}

Menu* Menu::supermenu() const {
    return superItem ? superItem->menu() : nullptr;
}

void Menu::update() {
    // Keeps the menu alive while its delegate rebuilds it or the menu bar around it.
    Ref<Menu> held = Ref<Menu>::retaining(this);
    if (menuDelegate)
        menuDelegate->menuNeedsUpdate(*this);
    if (!autoenables)
        return;
    // A copy, because a validator may add or remove items, which would invalidate iteration over
    // menuItems or free the item being asked.
    const std::vector<Ref<MenuItem>> items = menuItems;
    for (const Ref<MenuItem>& item : items)
        item->setEnabled(item->validate());
}

bool Menu::keyEquivalentMatches(const MenuItem& item, const Event& event) {
    const std::string& key = item.keyEquivalent();
    if (key.empty() || item.isSeparatorItem())
        return false;
    ModifierFlags mask = item.keyEquivalentModifierMask() & kKeyEquivalentFlags;
    // Key "S" with a Command mask thus needs Command and Shift, while "s" with the same mask does
    // not match when Shift is down.
    if (isAsciiUpper(key))
        mask |= kShiftKeyFlag;
    if ((event.modifierFlags() & kKeyEquivalentFlags) != mask)
        return false;
    return equalsIgnoringCase(key, event.charactersIgnoringModifiers());
}

namespace {

// Whether an item of menu, or of a submenu searched through its items, has the event's key.
bool holdsKeyEquivalent(const Menu& menu, const Event& event) {
    for (const Ref<MenuItem>& item : menu.items()) {
        if (const Ref<Menu> submenu = item->submenu()) {
            const MenuDelegate* delegate = submenu->delegate();
            // A submenu whose delegate answers for its keys is passed over, since
            // performKeyEquivalent does not search its items either.
            if (!(delegate && delegate->answersKeyEquivalents()) && holdsKeyEquivalent(*submenu, event))
                return true;
        } else if (Menu::keyEquivalentMatches(*item, event)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool Menu::performKeyEquivalent(const Event& event) {
    Ref<Menu> held = Ref<Menu>::retaining(this);
    const std::vector<Ref<MenuItem>> items = menuItems;
    for (const Ref<MenuItem>& item : items) {
        if (const Ref<Menu> submenu = item->submenu()) {
            MenuDelegate* delegate = submenu->delegate();
            if (delegate && delegate->answersKeyEquivalents()) {
                MenuItem* chosen = nullptr;
                if (delegate->menuHasKeyEquivalent(*submenu, event, &chosen) && chosen) {
                    // The action may rebuild the submenu and drop the chosen item, so a reference
                    // is held while it runs.
                    Ref<MenuItem> keep = Ref<MenuItem>::retaining(chosen);
                    keep->performAction();
                    return true;
                }
                // The delegate's refusal settles this submenu only; the search goes on with the
                // next item.
                continue;
            }
            // Brought up to date first, as when it opens: the item is judged on what is true as the key
            // is pressed, and the delegate may move the key to another item.
            if (delegate && holdsKeyEquivalent(*submenu, event))
                delegate->menuNeedsUpdate(*submenu);
            if (submenu->performKeyEquivalent(event))
                return true;
            continue;
        }
        if (!keyEquivalentMatches(*item, event))
            continue;
        // With automatic enabling the stored flag may be stale, as update() need not have run
        // since the state changed, so the item is validated afresh.
        const bool canChoose = autoenables ? item->validate() : item->isEnabled();
        // Ends the search of this menu's items. A call searching the parent menu sees plain false
        // and moves on to its next item.
        if (!canChoose)
            return false;
        item->performAction();
        return true;
    }
    return false;
}

MenuActionRouter* Menu::actionRouter() {
    return routerSlot();
}

void Menu::setActionRouter(MenuActionRouter* router) {
    // Only the pointer is stored, so the router must stay alive until it is replaced or set to
    // null.
    routerSlot() = router;
}

const Ref<Menu>& Menu::mainMenu() {
    return mainMenuSlot();
}

void Menu::setMainMenu(Ref<Menu> menu) {
    mainMenuSlot() = std::move(menu);
}

} // namespace platform
