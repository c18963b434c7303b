/*
 * Checks that a platform menu model installed in a main window's menu bar appears there as Qt
 * actions, and that triggered actions and key presses run the model's closures. Each test creates
 * the application first, as Qt widgets need one, then builds a model and installs it. The tests
 * emit aboutToShow by hand in place of opening a menu, since the bridge fills a menu from the
 * model at that moment. What ran is read from counters kept beside the model.
 */
#include "QtTestApplication.h"

#include "platform/qt/MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A menu model with one menu of three items: a checked one, a refused one and one with Command-K.
struct MenuBarModel {
    MenuBarModel() {
        bar = make<Menu>("bar");
        Ref<MenuItem> top = make<MenuItem>("Format");
        top->setTag(500000);
        Ref<Menu> format = make<Menu>("Format");
        // The closures hold this, so the struct must stay at one address: a copy's menu items
        // would still count into the original.
        Ref<MenuItem> checkedItem = make<MenuItem>("Solid & Rigid", [this](MenuItem&) { ++solid; });
        checkedItem->setState(ControlState::on);
        format->addItem(checkedItem);
        Ref<MenuItem> refused = make<MenuItem>("Refused", [this](MenuItem&) { ++refusedRuns; });
        refused->setValidator([](const MenuItem&) { return false; });
        format->addItem(refused);
        // The separator takes a position of its own, so the items after it are actions 3, 4 and 5.
        format->addItem(MenuItem::separatorItem());
        // No modifier mask is set here, yet the test expects Ctrl+K: the command modifier is the
        // default, and it becomes Qt's Control.
        Ref<MenuItem> keyed = make<MenuItem>(
            "Keyed", [this](MenuItem&) { ++keyedRuns; }, "k");
        format->addItem(keyed);
        // F12 alone, and Ctrl-F2.
        Ref<MenuItem> function = make<MenuItem>("Function", MenuItem::Action(), "\uF70F");
        function->setKeyEquivalentModifierMask(0);
        format->addItem(function);
        Ref<MenuItem> chord = make<MenuItem>("Chord", MenuItem::Action(), "\uF705");
        chord->setKeyEquivalentModifierMask(kCommandKeyFlag);
        format->addItem(chord);
        top->setSubmenu(format);
        bar->addItem(top);
    }
    Ref<Menu> bar;
    int solid = 0;
    int refusedRuns = 0;
    int keyedRuns = 0;
};

} // namespace

TEST(MenuBar, MenusAreFilledFromTheValidatedModelWhenTheyShow) {
    testApplication();
    MenuBarModel model;
    QMainWindow window;
    platform::qt::MenuBarBridge* bridge = platform::qt::installMenuBar(window, model.bar);
    ASSERT_NE(bridge, nullptr);
    const QList<QAction*> tops = window.menuBar()->actions();
    ASSERT_EQ(tops.size(), 1);
    EXPECT_EQ(tops[0]->text(), QStringLiteral("Format"));
    QMenu* format = tops[0]->menu();
    ASSERT_NE(format, nullptr);
    Q_EMIT format->aboutToShow();
    const QList<QAction*> actions = format->actions();
    ASSERT_EQ(actions.size(), 6);
    // Qt takes a single ampersand as the mark of a mnemonic and hides it, so a literal one has to
    // be doubled.
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Solid && Rigid"));
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_TRUE(actions[2]->isSeparator());
    // Qt shows what follows the tab in the shortcut column. The expected text comes from
    // QKeySequence because the native spelling differs between platforms.
    EXPECT_EQ(actions[3]->text(), QStringLiteral("Keyed\t") +
                                      QKeySequence(Qt::CTRL | Qt::Key_K).toString(QKeySequence::NativeText));
    EXPECT_EQ(actions[4]->text(),
              QStringLiteral("Function\t") + QKeySequence(Qt::Key_F12).toString(QKeySequence::NativeText));
    EXPECT_EQ(actions[5]->text(), QStringLiteral("Chord\t") +
                                      QKeySequence(Qt::CTRL | Qt::Key_F2).toString(QKeySequence::NativeText));
    actions[0]->trigger();
    EXPECT_EQ(model.solid, 1);
}

TEST(MenuBar, KeyEquivalentsReachTheModelFromAnyWidget) {
    testApplication();
    MenuBarModel model;
    QMainWindow window;
    auto* field = new QLineEdit(&window);
    window.setCentralWidget(field);
    platform::qt::installMenuBar(window, model.bar);
    window.show();
    field->setFocus();
    QApplication::setActiveWindow(&window);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, QStringLiteral("k"));
    // Whether the window becomes active is up to the window system, so focusWidget() may be null;
    // the field then gets the key directly. sendEvent delivers before it returns, so the count can
    // be checked at once.
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : field, &press);
    EXPECT_EQ(model.keyedRuns, 1);
    // Plain typing stays with the field.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : field, &typed);
    EXPECT_EQ(model.keyedRuns, 1);
}

namespace {

// Fills its menu with one item per name each time the menu is about to open, as the per-layer submenus do.
class NamesDelegate : public MenuDelegate {
public:
    void menuNeedsUpdate(Menu& menu) override {
        // The update runs more than once for the same menu. Without clearing, the two names of the
        // first filling and the three of the second would add up to five items.
        menu.removeAllItems();
        for (const char* name : names)
            menu.addItem(make<MenuItem>(name, [](MenuItem&) {}));
    }
    std::vector<const char*> names;
};

} // namespace

// A submenu that is empty until it opens would never open, as Qt does not show an empty menu: it is filled
// with its parent, and again whenever it shows.
TEST(MenuBar, SubmenusFilledOnlyAsTheyOpenHaveTheirItemsWhenTheyAreReached) {
    testApplication();
    NamesDelegate layers;
    layers.names = {"Walls", "Paper"};
    Ref<Menu> bar = make<Menu>("bar");
    Ref<MenuItem> top = make<MenuItem>("Format");
    Ref<Menu> format = make<Menu>("Format");
    Ref<MenuItem> holder = make<MenuItem>("Outline Layers");
    Ref<Menu> perLayer = make<Menu>("Outline Layers");
    // The menu is given a plain pointer. The delegate is declared before the menus and the window,
    // so it is destroyed after them.
    perLayer->setDelegate(&layers);
    holder->setSubmenu(perLayer);
    format->addItem(holder);
    top->setSubmenu(format);
    bar->addItem(top);
    QMainWindow window;
    platform::qt::installMenuBar(window, bar);

    QMenu* formatMenu = window.menuBar()->actions().front()->menu();
    Q_EMIT formatMenu->aboutToShow();
    QMenu* sub = formatMenu->actions().front()->menu();
    ASSERT_NE(sub, nullptr);
    // Only the parent has been told to show so far, so these two items came with the parent's
    // filling.
    ASSERT_EQ(sub->actions().size(), 2);
    EXPECT_EQ(sub->actions().front()->text(), QStringLiteral("Walls"));

    layers.names = {"Doors", "Walls", "Paper"};
    Q_EMIT sub->aboutToShow();
    ASSERT_EQ(sub->actions().size(), 3);
    EXPECT_EQ(sub->actions().front()->text(), QStringLiteral("Doors"));
}
