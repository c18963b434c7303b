/*
 * Checks how menus match keys, validate items and carry out their actions. A key given to the bar
 * is passed down to the submenus; the menu that has the key is updated through its delegate, its
 * items are validated, and the matching item then runs its own action or hands its action name to
 * the router. The router is static state shared by all menus, so a test that installs a local one
 * takes it out again before it ends.
 */
#include "platform/Menu.h"

#include "platform/Event.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

Event menuKeyDown(const char* plain, ModifierFlags flags) {
    return Event::keyEvent(EventType::keyDown, {}, flags, 0, plain, plain, false, 0);
}

// Steers the tests by action name: "refused:" is handled but fails validation, "unknown:" is not
// handled, and other names are handled and valid. Names performed are kept in order.
class CountingRouter : public MenuActionRouter {
public:
    bool validateAction(const MenuItem& item) override { return item.actionName() != "refused:"; }
    void performAction(MenuItem& item) override { performed.push_back(item.actionName()); }
    bool respondsToAction(const std::string& actionName) const override { return actionName != "unknown:"; }
    std::vector<std::string> performed;
};

class RecordingDelegate : public MenuDelegate {
public:
    void menuNeedsUpdate(Menu&) override { ++updates; }
    int updates = 0;
};

} // namespace

TEST(Menu, KeyEquivalentsMatchKeyAndModifiersExactly) {
    const Ref<MenuItem> save = make<MenuItem>("Save As", MenuItem::Action(), "S");
    struct Case {
        const char* plain;
        ModifierFlags flags;
        bool matches;
    };
    // An uppercase key implies Shift; caps lock does not count.
    const Case cases[] = {{"S", kCommandKeyFlag | kShiftKeyFlag, true},
                          {"s", kCommandKeyFlag | kShiftKeyFlag | kCapsLockKeyFlag, true},
                          {"S", kCommandKeyFlag, false},
                          {"S", kCommandKeyFlag | kShiftKeyFlag | kOptionKeyFlag, false},
                          {"d", kCommandKeyFlag | kShiftKeyFlag, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Menu::keyEquivalentMatches(*save, menuKeyDown(c.plain, c.flags)), c.matches)
            << c.plain << " " << c.flags;
}

TEST(Menu, UpdateValidatesItemsAndKeyEquivalentsPerformOnlyChoosableItems) {
    CountingRouter router;
    // The menu keeps a pointer to a local object, so the router must be cleared before this
    // function returns.
    Menu::setActionRouter(&router);
    RecordingDelegate delegate;
    const Ref<Menu> bar = make<Menu>("bar");
    const Ref<MenuItem> top = make<MenuItem>("Edit");
    const Ref<Menu> edit = make<Menu>("Edit");
    top->setSubmenu(edit);
    bar->addItem(top);
    const Ref<MenuItem> copy = make<MenuItem>("Copy", MenuItem::Action(), "c");
    copy->setActionName("copy:");
    const Ref<MenuItem> refused = make<MenuItem>("Refused", MenuItem::Action(), "r");
    refused->setActionName("refused:");
    const Ref<MenuItem> bare = make<MenuItem>("Bare");
    edit->addItem(copy);
    edit->addItem(refused);
    edit->addItem(bare);
    edit->setDelegate(&delegate);
    // The submenu was attached before its item joined the bar, and it still finds the bar as its
    // parent.
    EXPECT_EQ(edit->supermenu(), bar.get());
    // No tag was set on these items, so 0 finds one with the default tag, here the item of the bar
    // itself.
    EXPECT_EQ(bar->itemWithTagInTree(0), top.get());

    // One update asks the delegate once and then judges each item: the router accepts copy, turns
    // down refused, and bare has neither action nor name to carry out.
    edit->update();
    EXPECT_EQ(delegate.updates, 1);
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_FALSE(refused->isEnabled());
    EXPECT_FALSE(bare->isEnabled());

    EXPECT_TRUE(bar->performKeyEquivalent(menuKeyDown("c", kCommandKeyFlag)));
    // The key matches the refused item, but a disabled item does not take it: the call answers
    // false and the router's list stays at one entry.
    EXPECT_FALSE(bar->performKeyEquivalent(menuKeyDown("r", kCommandKeyFlag)));
    EXPECT_EQ(router.performed, std::vector<std::string>{"copy:"});

    // An item moved to another menu leaves the first.
    const Ref<Menu> other = make<Menu>("other");
    other->addItem(copy);
    EXPECT_EQ(edit->numberOfItems(), 2u);
    EXPECT_EQ(copy->menu(), other.get());
    edit->removeAllItems();
    // The test's own reference keeps the item alive, so its cleared link to the menu can be read.
    EXPECT_EQ(refused->menu(), nullptr);
    Menu::setActionRouter(nullptr);
}

namespace {

// The delegate reads the state of the moment into the menu as it opens: which item takes the key and
// whether it may be chosen.
class StateReadingDelegate : public MenuDelegate {
public:
    void menuNeedsUpdate(Menu& menu) override {
        ++updates;
        // Copies the live state at the moment of the update. The validators read this copy, so
        // their answer is only as fresh as the last update.
        readState = state;
        menu.itemAtIndex(0)->setKeyEquivalent(state.italicFace ? "i" : "");
        menu.itemAtIndex(1)->setKeyEquivalent(state.italicFace ? "" : "i");
    }
    struct State {
        bool textSelected = false;
        bool italicFace = true;
    };
    State state;
    State readState;
    int updates = 0;
};

} // namespace

TEST(Menu, AKeyIsJudgedOnTheMenuBroughtUpToDateAsItIsPressed) {
    StateReadingDelegate delegate;
    const Ref<Menu> bar = make<Menu>("bar");
    const auto submenu = [&bar](const char* title) {
        const Ref<MenuItem> top = make<MenuItem>(title);
        top->setSubmenu(make<Menu>(title));
        bar->addItem(top);
        // The menu stays reachable after the lambda returns, as the bar holds the item and the
        // item its submenu.
        return top->submenu();
    };
    const Ref<Menu> text = submenu("Text");
    const Ref<Menu> other = submenu("Other");
    std::vector<std::string> performed;
    for (const char* title : {"Italic", "Oblique"}) {
        // The title is captured by value because the loop variable ends with each pass; performed
        // outlives the menu's use and is captured by reference.
        const Ref<MenuItem> item =
            make<MenuItem>(title, [&performed, title](MenuItem&) { performed.push_back(title); });
        item->setValidator([&delegate](const MenuItem&) { return delegate.readState.textSelected; });
        text->addItem(item);
    }
    // Set once both items are in, as the delegate reaches for the items at index 0 and 1.
    text->setDelegate(&delegate);
    StateReadingDelegate untouched;
    other->addItem(make<MenuItem>("Plain", MenuItem::Action(), "p"));
    other->setDelegate(&untouched);
    // Leaves a stale picture on purpose: Italic has the key, but no text was selected, so both
    // items are disabled.
    text->update();
    const Event commandI = menuKeyDown("i", kCommandKeyFlag);
    // Selected since the menu last opened: the key acts at once.
    delegate.state.textSelected = true;
    // Succeeds only if the menu is updated before the key is judged; the picture left by the last
    // update would refuse it.
    EXPECT_TRUE(bar->performKeyEquivalent(commandI));
    // A text without an italic face: the delegate moves the key to the other item.
    delegate.state.italicFace = false;
    // Before the update Italic still has the key, afterwards Oblique does. The match has to be
    // made after the update, or Italic would be performed twice.
    EXPECT_TRUE(bar->performKeyEquivalent(commandI));
    delegate.state.textSelected = false;
    // Oblique still matches, but the fresh copy says nothing is selected, so the key is not taken.
    EXPECT_FALSE(bar->performKeyEquivalent(commandI));
    EXPECT_EQ(performed, (std::vector<std::string>{"Italic", "Oblique"}));
    EXPECT_EQ(untouched.updates, 0) << "a menu without the key is not brought up to date";
}

TEST(Menu, AnItemIsAnsweredByItsActionItsSubmenuOrARouterThatHandlesItsName) {
    const Ref<MenuItem> own = make<MenuItem>("Own", [](MenuItem&) {});
    const Ref<MenuItem> opens = make<MenuItem>("Opens");
    opens->setSubmenu(make<Menu>("Sub"));
    const Ref<MenuItem> handled = make<MenuItem>("Handled");
    handled->setActionName("refused:");
    const Ref<MenuItem> unknown = make<MenuItem>("Unknown");
    unknown->setActionName("unknown:");
    const Ref<MenuItem> bare = make<MenuItem>("Bare");
    const Ref<MenuItem> separator = MenuItem::separatorItem();
    // A name alone is no answer: it takes a router that responds to it.
    EXPECT_FALSE(handled->isAnswered()) << "no router installed";

    CountingRouter router;
    Menu::setActionRouter(&router);
    struct Case {
        const MenuItem* item;
        bool answered;
    };
    // A handled action counts even while its validation refuses it.
    const Case cases[] = {{own.get(), true},      {opens.get(), true}, {handled.get(), true},
                          {unknown.get(), false}, {bare.get(), false}, {separator.get(), false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.item->isAnswered(), c.answered) << c.item->title();
    // Being answered and being valid are separate: the router responds to "refused:" and yet turns
    // the item down.
    EXPECT_FALSE(handled->validate());
    // An item's own rule cannot turn on what nothing answers.
    unknown->setValidator([](const MenuItem&) { return true; });
    EXPECT_FALSE(unknown->validate());
    Menu::setActionRouter(nullptr);
}
