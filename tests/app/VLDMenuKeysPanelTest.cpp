/*
 * Drives the menu keys panel and its change sheet against a small menu bar and a defaults file of
 * its own. A key typed in the sheet edits a separate record, and confirming it updates the user's
 * set, the effective set, the live menu items and the stored defaults together. Clear and Reset
 * take such changes back, and Save and Load carry them through a file. Menus, key sets, alert
 * answers and the beep count are shared by the whole program, so the fixture sets them before each
 * test.
 */
#include "app/VLDMenuKeysPanel.h"

#include "TestTempPath.h"
#include "app/VLDAppDelegate.h"
#include "preferences/VLDMenuKeys.h"

#include "platform/Alert.h"
#include "platform/Event.h"
#include "platform/Menu.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/PropertyListSerialization.h"
#include "platform/SavePanel.h"
#include "platform/Sound.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

using platform::kCommandKeyFlag;
using platform::kShiftKeyFlag;
using platform::Menu;
using platform::MenuItem;
using platform::PlistValue;
using platform::Ref;

namespace {

// Makes an item without an action, as these tests look at its key and never perform it. The
// Command modifier is set even when the key is empty.
Ref<MenuItem> menuKeysPanelItem(std::string title, std::int64_t tag, std::string key = {},
                                platform::ModifierFlags mask = kCommandKeyFlag) {
    Ref<MenuItem> made = platform::make<MenuItem>(std::move(title), MenuItem::Action(), std::move(key));
    made->setTag(tag);
    made->setKeyEquivalentModifierMask(mask);
    return made;
}

// Wraps the items in a menu that has the same title as the item opening it.
Ref<MenuItem> submenuItem(std::string title, std::int64_t tag, std::vector<Ref<MenuItem>> items) {
    Ref<MenuItem> made = menuKeysPanelItem(std::move(title), tag);
    Ref<Menu> menu = platform::make<Menu>(made->title());
    for (Ref<MenuItem>& sub : items)
        menu->addItem(std::move(sub));
    made->setSubmenu(std::move(menu));
    return made;
}

// Gives each test a bar of two menus. The application menu holds About and a separator; File holds
// Save on s, Print on p, and Close without a key. The tests address the items by these positions.
class VLDMenuKeysPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = uniqueTempPath("menu-keys-defaults.plist");
        std::filesystem::remove(path);
        defaults = std::make_unique<platform::UserDefaults>(path);
        VLDAppDelegate::setStateDefaults(defaults.get());
        Ref<Menu> bar = platform::make<Menu>();
        // The application menu has no title of its own here; the panel's rows show it as "Velonmar
        // 8".
        bar->addItem(submenuItem("", 100000,
                                 {menuKeysPanelItem("About Velonmar", 100001), MenuItem::separatorItem()}));
        bar->addItem(
            submenuItem("File", 200000,
                        {menuKeysPanelItem("Save", 200010, "s"), menuKeysPanelItem("Print", 200020, "p"),
                         menuKeysPanelItem("Close", 200030)}));
        Menu::setMainMenu(bar);
        // The main menu is already in place, because the factory set is read from it. The user's
        // set is emptied first, so no change from another test remains.
        VLDMenuKeys::setUserMenuKeys(nullptr);
        VLDMenuKeys::loadFactoryMenuKeys();
        // Records each alert's texts and replies with the answer held at that moment, so a test
        // can choose its reply just before the action that asks.
        answerAlertsWith([this](const platform::Alert& alert) {
            alerts.push_back(alert.messageText() + "|" + alert.informativeText());
            return answer;
        });
        platform::Sound::resetBeepCount();
    }
    // Takes everything shared back out, since it would outlive this fixture. The alert handler
    // refers to the fixture, and the delegate holds a pointer to the defaults, so both are
    // detached before the defaults are destroyed. The files go last, once nothing has them open.
    void TearDown() override {
        answerAlertsWith(nullptr);
        answerSavePanelsWith(nullptr);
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

    // Finds a row of the effective set by its top menu's title and its position below it. An
    // unknown title gives null, while the index is not checked. The tests ask again after each
    // change instead of keeping the pointer.
    VLDMenuRecord* effective(std::string_view top, std::size_t index) const {
        for (const Ref<VLDMenuRecord>& record : VLDMenuKeys::effectiveMenuKeys()->menuRecords())
            if (record->displayedTitle() == top)
                return record->childrenMenuRecords()[index].get();
        return nullptr;
    }
    MenuItem& menuItem(std::size_t top, std::size_t index) const {
        return *Menu::mainMenu()->itemAtIndex(top)->submenu()->itemAtIndex(index);
    }
    // Selects the row and opens the change sheet on it.
    VLDChangeMenuKeys& change(VLDMenuRecord* record) {
        panel.outlineViewSelectionDidChange(record);
        panel.changeMenuKeysAction();
        return panel.changeSheet();
    }
    // Setting the text alone is not enough: the field's action is what carries it into the edited
    // record.
    void type(VLDChangeMenuKeys& sheet, std::string key) {
        sheet.setKeyText(std::move(key));
        sheet.keyEquivalentChangeMenuKeysTextAction();
    }

    std::string path;
    std::unique_ptr<platform::UserDefaults> defaults;
    // Constructed before SetUp runs, so the panel exists before the menus and defaults do and
    // meets them only when it is used.
    VLDMenuKeysPanel panel;
    std::vector<std::string> alerts;
    // What the first button does depends on the alert: it takes the key in the conflict question
    // but cancels in the Reset question.
    int answer = platform::kAlertFirstButtonReturn;
};

TEST_F(VLDMenuKeysPanelTest, TypedKeys) {
    struct Case {
        const char* name;
        std::uint64_t startMask;
        const char* typed;
        bool shift;
        const char* key;
        std::uint64_t mask;
        const char* shown;
    };
    // A letter brings the Command modifier with it, even from a mask of 0, while a function key
    // keeps the mask it finds. Shift is expressed by the letter's case and not by a mask bit.
    // Function keys are consecutive private characters: F2 is F705, so F12, ten further on, is
    // F70F. F40 names no such key and is cut to its first letter.
    const Case cases[] = {
        {"function key by name", 0, "f12", false, "\uF70F", 0, "F12"},
        {"beyond the function keys: F itself", 0, "F40", true, "F", kCommandKeyFlag, "Ctrl+Shift+F"},
        {"beyond the function keys, shift off", 0, "F40", false, "f", kCommandKeyFlag, "Ctrl+F"},
        {"letter with shift off", 0, "k", false, "k", kCommandKeyFlag, "Ctrl+K"},
        {"letter with shift on", 0, "k", true, "K", kCommandKeyFlag, "Ctrl+Shift+K"},
        {"longer text cut to its first letter", 0, "xyz", false, "x", kCommandKeyFlag, "Ctrl+X"},
        {"function key keeps the modifiers it had", kCommandKeyFlag, "F2", false, "\uF705", kCommandKeyFlag,
         "Ctrl+F2"},
    };
    for (const Case& c : cases) {
        VLDMenuRecord* close = effective("File", 2);
        // Set on the effective record before the sheet opens, because the sheet starts its edited
        // copy from it.
        close->setCommandKeyMask(c.startMask);
        VLDChangeMenuKeys& sheet = change(close);
        ASSERT_TRUE(sheet.running()) << c.name;
        // Shift is set before the key is typed, so that the typed letter takes its case from it.
        sheet.shiftChangeMenuKeysButton(c.shift);
        type(sheet, c.typed);
        EXPECT_EQ(sheet.editedRecord()->commandChar(), c.key) << c.name;
        EXPECT_EQ(sheet.editedRecord()->commandKeyMask(), c.mask) << c.name;
        EXPECT_EQ(menuKeyDisplayText(*sheet.editedRecord()), c.shown) << c.name;
        sheet.cancelChangeMenuKeysButton();
        // Cancel drops the edited copy but not the mask written directly above, so that is put
        // back by hand.
        close->setCommandKeyMask(0);
    }
}

TEST_F(VLDMenuKeysPanelTest, SheetFieldsAndRows) {
    VLDChangeMenuKeys& sheet = change(effective("File", 0));
    // The field shows the capital letter although the record holds a small s, so the shift box is
    // what tells the two apart.
    EXPECT_EQ(sheet.sheetState().key, "S");
    EXPECT_FALSE(sheet.sheetState().shift);
    EXPECT_TRUE(sheet.sheetState().command);
    EXPECT_EQ(sheet.sheetState().fullPath, ":File:Save:");
    // Change stays disabled until the edited record differs from the one the sheet opened on.
    EXPECT_FALSE(sheet.sheetState().changeEnabled);
    // An empty key field keeps the key.
    type(sheet, "");
    EXPECT_EQ(sheet.editedRecord()->commandChar(), "s");
    EXPECT_FALSE(sheet.sheetState().changeEnabled);
    // A function key shows by name with shift off and disabled.
    type(sheet, "F5");
    EXPECT_EQ(sheet.sheetState().key, "F5");
    EXPECT_FALSE(sheet.sheetState().shiftEnabled);
    EXPECT_TRUE(sheet.sheetState().changeEnabled);
    sheet.cancelChangeMenuKeysButton();
    EXPECT_EQ(effective("File", 0)->commandChar(), "s");

    // A separator row cannot be selected, and Change on nothing selected does nothing.
    VLDMenuRecord* separator = effective("Velonmar 8", 1);
    EXPECT_FALSE(panel.shouldSelectItem(separator));
    // Even when a selection of the separator is reported anyway, the panel treats it as no
    // selection.
    panel.outlineViewSelectionDidChange(separator);
    EXPECT_EQ(panel.selectedRecord(), nullptr);
    EXPECT_FALSE(panel.changeEnabled());
    // An item without a key has an empty Command cell; the outline runs over the effective set.
    EXPECT_EQ(VLDMenuKeysPanel::commandColumnValue(*effective("File", 2)), "");
    EXPECT_EQ(VLDMenuKeysPanel::commandColumnValue(*effective("File", 0)), "Ctrl+S");
    // A null item stands for the root, whose children are the two top menus.
    EXPECT_EQ(VLDMenuKeysPanel::numberOfChildrenOfItem(nullptr), 2u);
    EXPECT_EQ(VLDMenuKeysPanel::nameColumnValue(*VLDMenuKeysPanel::childOfItem(0, nullptr)), "Velonmar 8");
    // An index past the end gives an empty record and not a null one, so the caller can read it
    // without a check.
    EXPECT_TRUE(VLDMenuKeysPanel::childOfItem(9, nullptr)->menuNames().empty());
    EXPECT_EQ(VLDMenuKeysPanel::textStyle(*separator), VLDMenuKeysPanel::TextStyle::locked);
}

TEST_F(VLDMenuKeysPanelTest, TakingAnotherItemsKeyAsksAndRecordsBoth) {
    VLDChangeMenuKeys& sheet = change(effective("File", 2));
    type(sheet, "s");
    // The second button declines: the sheet closes, and neither item is changed.
    answer = platform::kAlertSecondButtonReturn;
    sheet.changeChangeMenuKeysButton();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("Another Menu ( :File:Save:  ) is using this command key combination: Ctrl+S ."),
              std::string::npos)
        << alerts[0];
    EXPECT_FALSE(sheet.running());
    EXPECT_FALSE(VLDMenuKeys::userMenuKeys());

    // The panel reopens the same sheet object, so the reference taken at the start of the test is
    // still used below.
    change(effective("File", 2));
    type(sheet, "s");
    answer = platform::kAlertFirstButtonReturn;
    sheet.changeChangeMenuKeysButton();
    // Save loses its key outright. This is recorded as a change of its own, which is why two
    // records are counted below, one for each item, both in memory and in the defaults.
    EXPECT_EQ(effective("File", 0)->commandChar(), std::nullopt);
    EXPECT_EQ(effective("File", 2)->commandChar(), "s");
    EXPECT_EQ(menuItem(1, 0).keyEquivalent(), "");
    EXPECT_EQ(menuItem(1, 2).keyEquivalent(), "s");
    ASSERT_TRUE(VLDMenuKeys::userMenuKeys());
    EXPECT_EQ(VLDMenuKeys::userMenuKeys()->menuRecords().size(), 2u);
    EXPECT_EQ(defaults->objectForKey(kMenuKeysDefaultsKey)["MenuRecords"].count(), 2u);
    EXPECT_EQ(VLDMenuKeysPanel::textStyle(*effective("File", 2)), VLDMenuKeysPanel::TextStyle::changed);
}

TEST_F(VLDMenuKeysPanelTest, ClearingTheOnlyChangeAndReset) {
    VLDChangeMenuKeys& sheet = change(effective("File", 1));
    type(sheet, "j");
    sheet.changeChangeMenuKeysButton();
    EXPECT_EQ(menuItem(1, 1).keyEquivalent(), "j");
    // Clear works on the selected row, so Print is selected again after the change.
    panel.outlineViewSelectionDidChange(effective("File", 1));
    EXPECT_TRUE(panel.clearEnabled());
    EXPECT_TRUE(panel.saveEnabled());
    EXPECT_TRUE(panel.resetEnabled());
    ASSERT_TRUE(defaults->objectForKey(kMenuKeysDefaultsKey).isDictionary());

    panel.clearMenuKeysAction();
    // Once the only change is gone, the set itself is dropped and its entry removed from the
    // defaults, instead of an empty set being left behind. Print goes back to its factory key p.
    EXPECT_FALSE(VLDMenuKeys::userMenuKeys());
    EXPECT_TRUE(defaults->objectForKey(kMenuKeysDefaultsKey).isNull());
    EXPECT_EQ(menuItem(1, 1).keyEquivalent(), "p");
    EXPECT_FALSE(panel.saveEnabled());
    EXPECT_FALSE(panel.resetEnabled());
    EXPECT_FALSE(panel.clearEnabled());

    // Reset asks first, and Cancel keeps every change.
    change(effective("File", 1));
    type(sheet, "j");
    sheet.changeChangeMenuKeysButton();
    alerts.clear();
    // In this alert the first button is Cancel and the second one resets.
    answer = platform::kAlertFirstButtonReturn;
    panel.resetAllMenuKeysAction();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(VLDMenuKeys::userMenuKeys());
    answer = platform::kAlertSecondButtonReturn;
    panel.resetAllMenuKeysAction();
    EXPECT_FALSE(VLDMenuKeys::userMenuKeys());
    EXPECT_EQ(menuItem(1, 1).keyEquivalent(), "p");
    EXPECT_TRUE(defaults->objectForKey(kMenuKeysDefaultsKey).isNull());
    EXPECT_FALSE(panel.resetEnabled());
}

TEST_F(VLDMenuKeysPanelTest, SavingAndLoadingFiles) {
    const std::string file = uniqueTempPath("menu-keys.txt");
    std::filesystem::remove(file);
    // Serves both saving and loading: the load further down asks for a file through the same
    // handler and gets the same path.
    answerSavePanelsWith([&file](platform::SavePanel& panel) {
        EXPECT_EQ(panel.allowedFileTypes(), (std::vector<std::string>{"txt", "TXT"}));
        return std::optional<std::vector<std::filesystem::path>>({file});
    });
    VLDChangeMenuKeys& sheet = change(effective("File", 2));
    // A function key keeps the modifiers already chosen, so Command is switched off first to get
    // plain F12 with a mask of 0.
    sheet.commandChangeMenuKeysButton(false);
    type(sheet, "f12");
    sheet.changeChangeMenuKeysButton();
    panel.saveMenuKeysAction();
    // A standard reader reads the file.
    PlistValue written;
    ASSERT_TRUE(platform::PropertyListSerialization::readFile(file, &written, nullptr, nullptr));
    EXPECT_EQ(written, VLDMenuKeys::userMenuKeys()->propertyListRepresentation());

    // Everything is reset before loading, so the key found afterwards can have come only from the
    // file.
    answer = platform::kAlertSecondButtonReturn;
    panel.resetAllMenuKeysAction();
    EXPECT_EQ(menuItem(1, 2).keyEquivalent(), "");
    panel.loadMenuKeysAction();
    EXPECT_EQ(platform::Sound::beepCount(), 0);
    EXPECT_EQ(menuItem(1, 2).keyEquivalent(), "\uF70F");
    EXPECT_EQ(menuItem(1, 2).keyEquivalentModifierMask(), 0u);
    EXPECT_EQ(VLDMenuKeysPanel::commandColumnValue(*effective("File", 2)), "F12");

    // A file whose root is an array, or no property list at all, beeps and changes nothing.
    for (const char* bad :
         {"<?xml version=\"1.0\"?><plist version=\"1.0\"><array><dict/></array></plist>", "not a list"}) {
        // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
        // the file closed before it is loaded.
        std::ofstream(file, std::ios::trunc) << bad;
        const PlistValue before = defaults->objectForKey(kMenuKeysDefaultsKey);
        const int beeps = platform::Sound::beepCount();
        panel.loadMenuKeysAction();
        // The beep count keeps growing over the loop, so each pass compares it with the value
        // taken just before the load.
        EXPECT_EQ(platform::Sound::beepCount(), beeps + 1) << bad;
        EXPECT_EQ(defaults->objectForKey(kMenuKeysDefaultsKey), before) << bad;
        EXPECT_EQ(menuItem(1, 2).keyEquivalent(), "\uF70F") << bad;
    }
    std::filesystem::remove(file);
}

} // namespace
