/*
 * Opens the menu keys window through its command and checks that a key changed in its sheet
 * reaches the main menu, the outline and the stored defaults. The fixture puts up a one-menu bar,
 * loads the factory keys and installs the window on a router; the test then performs the command,
 * edits the Save row and performs the command again. The menu bar, the key sets and the panel are
 * shared by the whole process, so the fixture clears the bar and the key sets after the test.
 */
#include "platform/UndoManager.h"
#include "platform/qt/QtTestApplication.h"

#include "TestTempPath.h"
#include "app/VLDAppDelegate.h"
#include "app/ui/VLDMenuKeysWindow.h"
#include "preferences/VLDMenuKeys.h"
#include "preferences/VLDShellActionRouter.h"

#include "platform/Event.h"
#include "platform/Menu.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using platform::Menu;
using platform::MenuItem;
using platform::Ref;

namespace {

// The shared menu keys window over a small menu bar and settings in a temporary file.
class MenuKeysWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        testApplication();
        std::filesystem::remove(path);
        defaults = std::make_unique<platform::UserDefaults>(path);
        // The delegate is handed a raw pointer while the fixture keeps ownership, so TearDown
        // clears it before the defaults are destroyed.
        VLDAppDelegate::setStateDefaults(defaults.get());
        Ref<Menu> bar = platform::make<Menu>();
        Ref<MenuItem> file = platform::make<MenuItem>("File");
        file->setTag(200000);
        Ref<Menu> menu = platform::make<Menu>("File");
        Ref<MenuItem> save = platform::make<MenuItem>("Save", MenuItem::Action(), "s");
        save->setTag(200010);
        save->setKeyEquivalentModifierMask(platform::kCommandKeyFlag);
        menu->addItem(save);
        menu->addItem(MenuItem::separatorItem());
        file->setSubmenu(menu);
        bar->addItem(file);
        Menu::setMainMenu(bar);
        // A user set left by an earlier test would otherwise still be in place when the factory
        // keys are loaded.
        VLDMenuKeys::setUserMenuKeys(nullptr);
        VLDMenuKeys::loadFactoryMenuKeys();
        installMenuKeysWindow(router);
        // The cast gives null if the panel's view is of another class, so the test asserts the
        // pointer first and TearDown checks it.
        window = dynamic_cast<VLDMenuKeysWindow*>(panel().windowView());
    }
    void TearDown() override {
        if (window)
            window->hide();
        // Events queued by hiding are delivered while the menu, the key sets and the defaults
        // still exist.
        QApplication::processEvents();
        Menu::setMainMenu(nullptr);
        VLDMenuKeys::setFactoryMenuKeys(nullptr);
        VLDMenuKeys::setUserMenuKeys(nullptr);
        VLDMenuKeys::setEffectiveMenuKeys(nullptr);
        VLDAppDelegate::setStateDefaults(nullptr);
        defaults.reset();
        std::filesystem::remove(path);
        // The defaults leave their lock file beside the list.
        std::filesystem::remove(path + ".lock");
    }
    static VLDMenuKeysPanel& panel() { return VLDMenuKeysPanel::sharedVLDMenuKeysPanel(); }

    std::string path = uniqueTempPath("menu-keys-window.plist");
    std::unique_ptr<platform::UserDefaults> defaults;
    VLDShellActionRouter router;
    VLDMenuKeysWindow* window = nullptr;
};

} // namespace

TEST_F(MenuKeysWindowTest, TheCommandOpensTheOutlineAndTheSheetChangesAKey) {
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(router.respondsToAction("showMenuKeysAction:"));
    Ref<MenuItem> command = platform::make<MenuItem>("Menu Keys…");
    command->setActionName("showMenuKeysAction:");
    router.performAction(*command);
    EXPECT_TRUE(window->isVisible());
    QTreeWidget* tree = window->outline();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* file = tree->topLevelItem(0);
    // The separator has a row of its own, so Save and the separator make two.
    ASSERT_EQ(file->childCount(), 2);
    EXPECT_EQ(file->child(0)->text(1), "Ctrl+S");
    // The separator's row cannot be selected.
    EXPECT_FALSE(file->child(1)->flags() & Qt::ItemIsSelectable);
    tree->setCurrentItem(file->child(0));
    EXPECT_EQ(panel().selectedRecord()->displayedTitle(), "Save");
    window->findChild<QPushButton*>("changeMenuKeysButton")->click();
    VLDChangeMenuKeysSheet* sheet = window->changeSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    // Save starts with the command modifier, so this click switches it off; otherwise the new key
    // would include Ctrl.
    sheet->commandBox()->click();
    sheet->keyField()->setText("f12");
    // QLineEdit emits textEdited for typing but not for setText, so the signal is sent by hand.
    Q_EMIT sheet->keyField()->textEdited("f12");
    ASSERT_TRUE(sheet->changeButton()->isEnabled());
    sheet->changeButton()->click();
    EXPECT_FALSE(sheet->isVisible());
    // The typed name f12 ends up in the menu item as the single character U+F70F.
    EXPECT_EQ(Menu::mainMenu()->itemAtIndex(0)->submenu()->itemAtIndex(0)->keyEquivalent(), "\uF70F");
    // The row is fetched from the tree again, since a rebuilt outline would leave the earlier item
    // pointer dangling.
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(1), "F12");
    EXPECT_TRUE(tree->topLevelItem(0)->child(0)->font(0).bold());
    EXPECT_TRUE(defaults->objectForKey(kMenuKeysDefaultsKey).isDictionary());
    // The same command works as a toggle: performed while the window is showing, it hides it.
    router.performAction(*command);
    EXPECT_FALSE(window->isVisible());
}
