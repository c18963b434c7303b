/*
 * Checks how menu key records are taken from a menu bar, stored, matched, changed and applied back
 * to its items. Three shared sets work together: the factory set recorded from the menus, the user
 * set with just the changed records, and the effective set, which is the factory state with the
 * user's changes laid over it. An edit comes in as a changed copy of a record, updates the user
 * and effective sets and from there reaches the item. The fixture installs the menu bar before
 * recording the factory set and clears the shared sets afterwards.
 */
#include "preferences/VLDMenuKeys.h"

#include "preferences/AppHooksFakes.h"
#include "preferences/MenuKeysWindowRefreshHooks.h"
#include "preferences/VLDLibMenuTarget.h"
#include "preferences/VLDMenuRecord.h"

#include "platform/Event.h"
#include "platform/Menu.h"

#include <gtest/gtest.h>

using platform::kCommandKeyFlag;
using platform::kControlKeyFlag;
using platform::kOptionKeyFlag;
using platform::kShiftKeyFlag;
using platform::Menu;
using platform::MenuItem;
using platform::PlistValue;
using platform::Ref;

namespace {

PlistValue menuKeysStr(std::string_view text) {
    return PlistValue::string(text);
}

// Has elements 0 and 1, but answers "Desk" for any index other than 0. A caller that did not
// compare the index with the count first would therefore name a missing element "Desk".
class FakeLibrary : public platform::Object, public VLDLibMenuTarget {
public:
    std::size_t libElementCount() const override { return 2; }
    std::string nameElementAtIndex(std::size_t index) const override { return index == 0 ? "Chair" : "Desk"; }
};

// The letter case of the key carries Shift: "S" with the Command mask is Shift-Command-S. Tag 0
// means that the item has no tag, so its record has to be found by its path.
Ref<MenuItem> item(std::string title, std::int64_t tag = 0, std::string key = {},
                   platform::ModifierFlags mask = kCommandKeyFlag) {
    Ref<MenuItem> made = platform::make<MenuItem>(std::move(title), MenuItem::Action(), std::move(key));
    made->setTag(tag);
    made->setKeyEquivalentModifierMask(mask);
    return made;
}

Ref<MenuItem> submenuItem(std::string title, std::int64_t tag, std::vector<Ref<MenuItem>> items) {
    Ref<MenuItem> made = item(std::move(title), tag);
    // The title has been moved into the item by now, so the submenu's title is read back from
    // there.
    Ref<Menu> menu = platform::make<Menu>(made->title());
    for (Ref<MenuItem>& sub : items)
        menu->addItem(std::move(sub));
    made->setSubmenu(std::move(menu));
    return made;
}

// With tag 0 a record is matched by its path of names alone, which makes this enough to look up a
// record in a set. A tag is needed when the names may have changed.
Ref<VLDMenuRecord> record(std::vector<std::string> path, std::int64_t tag = 0) {
    Ref<VLDMenuRecord> made = platform::make<VLDMenuRecord>();
    made->setMenuNames(std::move(path));
    made->setTagMenuRecord(tag);
    return made;
}

// Finds an item of the menu bar by its path of titles.
MenuItem* itemAt(const Menu& menu, std::initializer_list<std::size_t> indexes) {
    const Menu* current = &menu;
    MenuItem* found = nullptr;
    for (const std::size_t index : indexes) {
        found = current->itemAtIndex(index);
        // After an item without a submenu there is nothing to descend into, so a path may end at
        // such an item but not run through it. The index lists in the tests must fit the depth of
        // the fixture's menus.
        current = found && found->submenu() ? found->submenu().get() : nullptr;
    }
    return found;
}

// Builds the menu bar that the tests address by position: 0 the program menu, 1 File, 2 View, 3
// Window, 4 Library, 5 My Library. An item inserted ahead of others shifts the indexes given to
// itemAt and to the record vectors.
class VLDMenuKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        library = platform::make<FakeLibrary>();
        Ref<MenuItem> untitled = item("", 0);
        // For library items the tag is the index of an element in the target. Tags 0 and 1 have a
        // name there, while 5 lies past the two elements and so must leave its record unnamed.
        Ref<MenuItem> chair = item("", 0), desk = item("", 1), missing = item("", 5);
        for (MenuItem* element : {chair.get(), desk.get(), missing.get()})
            element->setTarget(library.get());
        Ref<Menu> bar = platform::make<Menu>();
        bar->addItem(submenuItem(
            "", 0, {item("About Velonmar", 100001), MenuItem::separatorItem(), item("Quit", 100009, "q")}));
        bar->addItem(submenuItem(
            "File", 200000,
            {item("Save", 200010, "s"), item("Save As", 200011, "S"), untitled, item("Print", 200020, "p")}));
        bar->addItem(submenuItem("View", 700000,
                                 {item("Show Toolbar", 700100, "t", kCommandKeyFlag | kOptionKeyFlag),
                                  submenuItem("Toolbar", 700200, {item("Customize", 0)})}));
        bar->addItem(submenuItem(
            "Window", 800000, {item("Minimize", 801000, "m"), item("Zoom", 800100), item("Drawing 1", 0)}));
        bar->addItem(submenuItem("Library", 9729000, {item("Chairs", 0)}));
        bar->addItem(submenuItem("My Library", 950000, {chair, desk, missing}));
        // The order matters: recording the factory keys takes no argument and works from the
        // installed main menu, and a user set left from before would mix into the state the test
        // starts with.
        Menu::setMainMenu(bar);
        VLDMenuKeys::setUserMenuKeys(nullptr);
        VLDMenuKeys::loadFactoryMenuKeys();
    }
    // These objects are shared by the whole process, so anything left here would reach the next
    // test. The refresh hooks may point at an object local to a test body, which is gone by now,
    // so they are dropped as well.
    void TearDown() override {
        Menu::setMainMenu(nullptr);
        VLDMenuKeys::setFactoryMenuKeys(nullptr);
        VLDMenuKeys::setUserMenuKeys(nullptr);
        VLDMenuKeys::setEffectiveMenuKeys(nullptr);
        installMenuKeysWindowRefreshHooks(nullptr);
    }

    // Its showNames flag decides whether library items may be given their records' titles.
    FakeAppHooks app;

    const Menu& bar() const { return *Menu::mainMenu(); }
    // Returns a pointer into the factory set itself, or null when nothing matches. Tests that edit
    // a key copy the record first, since a change through this pointer would alter the state that
    // edits are compared with.
    VLDMenuRecord* factoryRecord(std::vector<std::string> path) const {
        return VLDMenuKeys::factoryMenuKeys()->menuRecordMatchingMenuRecord(*record(std::move(path)));
    }

    Ref<FakeLibrary> library;
};

TEST(VLDMenuRecord, KeysAsShown) {
    struct Case {
        const char* key;
        std::uint64_t mask;
        const char* shown;
    };
    // Signs come in the order Shift, Command, Option, Control, and the letter after them is shown
    // in upper case; without any modifier "a" stays as it is. Function keys count up from U+F704
    // for F1, so U+F705 is F2 and U+F726, 34 further on, is F35.
    const Case cases[] = {
        {"s", kCommandKeyFlag, "\u2318 S"},
        {"S", kCommandKeyFlag, "\u21E7 \u2318 S"},
        {"\uF705", 0, "F2"},
        {"\uF704", kCommandKeyFlag, "\u2318 F1"},
        {"\uF726", kOptionKeyFlag, "\u2325 F35"},
        {"x", kCommandKeyFlag | kOptionKeyFlag | kControlKeyFlag, "\u2318 \u2325 \u2303 X"},
        {"1", kCommandKeyFlag, "\u2318 1"},
        {"a", 0, "a"},
        {"", kCommandKeyFlag, ""},
        // Shift in the mask shows nothing: the letter's case says it.
        {"k", kCommandKeyFlag | kShiftKeyFlag, "\u2318 K"},
    };
    for (const Case& c : cases) {
        const Ref<VLDMenuRecord> made = record({"Edit", "Item"});
        made->setCommandChar(std::string(c.key));
        made->setCommandKeyMask(c.mask);
        EXPECT_EQ(made->commandKeyDisplayString(), c.shown) << c.key << " " << c.mask;
    }
    EXPECT_EQ(record({})->commandKeyDisplayString(), "");
    // U+F727 comes right after F35, so it is no longer translated and comes back unchanged.
    EXPECT_EQ(VLDMenuRecord::checkForFunctionKeysWithString("\uF727"), "\uF727");
    EXPECT_EQ(record({"File", "Save"})->fullPathDisplayString(), ":File:Save:");
    EXPECT_EQ(record({})->fullPathDisplayString(), ":");
}

TEST(VLDMenuRecord, Identity) {
    struct Case {
        std::vector<std::string> a;
        std::int64_t tagA;
        std::vector<std::string> b;
        std::int64_t tagB;
        bool match;
    };
    // Equal tags match even when the names differ, but only for paths of the same length: tag 5
    // joins File/Save with Edit/Keep, not with the single name Save. When one side has tag 0 the
    // paths decide. Two empty paths without tags match.
    const Case cases[] = {
        {{"File", "Save"}, 0, {"File", "Save As"}, 0, false},
        {{"File", "Save"}, 5, {"Edit", "Keep"}, 5, true},
        {{"File", "Save"}, 5, {"Save"}, 5, false},
        {{"File", "Save"}, 0, {"File", "Save"}, 7, true},
        {{}, 0, {}, 0, true},
        {{"View", "Show Ruler"}, 3, {"View", "Hide Ruler"}, 4, false},
    };
    for (const Case& c : cases) {
        const std::string where =
            record(c.a)->fullPathDisplayString() + " / " + record(c.b)->fullPathDisplayString();
        EXPECT_EQ(record(c.a, c.tagA)->menuRecordMatchesMenuRecord(*record(c.b, c.tagB)), c.match) << where;
        // Asked the other way round as well, because the answer must not depend on which record
        // comes from the set and which is being looked up.
        EXPECT_EQ(record(c.b, c.tagB)->menuRecordMatchesMenuRecord(*record(c.a, c.tagA)), c.match) << where;
    }
}

TEST_F(VLDMenuKeysTest, RecordsTakenFromTheMenus) {
    const VLDMenuRecords& top = VLDMenuKeys::factoryMenuKeys()->menuRecords();
    ASSERT_EQ(top.size(), 6u);
    // The first menu has an empty title in the bar, yet its record is named, and the paths of its
    // children start with that name. Looking up Quit thus takes {"Velonmar 8", "Quit"}, not an
    // empty first name.
    EXPECT_EQ(top[0]->menuNames(), std::vector<std::string>{"Velonmar 8"});
    const VLDMenuRecord& separator = *top[0]->childrenMenuRecords()[1];
    // A separator gets a record with a name of its own and is locked, so it takes up a place among
    // the children: Quit comes after it, at index 2.
    EXPECT_EQ(separator.menuNames(), (std::vector<std::string>{"Velonmar 8", "------"}));
    EXPECT_FALSE(separator.changeAllowed());

    const VLDMenuRecord& saveAs = *top[1]->childrenMenuRecords()[1];
    EXPECT_EQ(saveAs.commandChar(), "S");
    // Shift is not added to the mask for a capital letter; "S" alone tells this key from the "s"
    // of Save.
    EXPECT_EQ(saveAs.commandKeyMask(), kCommandKeyFlag);
    EXPECT_EQ(saveAs.tagMenuRecord(), 200011);
    // An untitled item below the menu bar keeps its empty name.
    EXPECT_EQ(top[1]->childrenMenuRecords()[2]->menuNames().back(), "");

    // The windows menu: the locked item stays, the open windows get no record.
    const VLDMenuRecords& window = top[3]->childrenMenuRecords();
    ASSERT_EQ(window.size(), 2u);
    EXPECT_FALSE(window[0]->changeAllowed());
    EXPECT_TRUE(window[1]->changeAllowed());
    // A menu the program rebuilds itself: locked, its items unrecorded.
    EXPECT_FALSE(top[4]->changeAllowed());
    EXPECT_TRUE(top[4]->childrenMenuRecords().empty());
    // Untitled library items take the names of their elements, while the element exists.
    const VLDMenuRecords& elements = top[5]->childrenMenuRecords();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0]->menuNames().back(), "Chair");
    EXPECT_EQ(elements[1]->menuNames().back(), "Desk");
    EXPECT_EQ(elements[2]->menuNames().back(), "");
}

TEST(VLDMenuRecord, StoredForm) {
    const Ref<VLDMenuRecord> made = record({"File", "Save"}, 200010);
    made->setCommandChar("s");
    // Shift is set here on purpose. It has no entry in the written list, so the mask reads back as
    // Command and Option alone. Control is not set and has no entry either.
    made->setCommandKeyMask(kCommandKeyFlag | kShiftKeyFlag | kOptionKeyFlag);
    made->setMenuName("Keep");
    const PlistValue list = made->propertyListRepresentation();
    EXPECT_EQ(list, PlistValue::dictionary(
                        {{"MenuNames", PlistValue::array({menuKeysStr("File"), menuKeysStr("Save")})},
                         {"CommandKey", menuKeysStr("s")},
                         {"Alternate", menuKeysStr("YES")},
                         {"Command", menuKeysStr("YES")},
                         {"UserMenuString", menuKeysStr("Keep")},
                         {"TagMenuRecord", menuKeysStr("200010")}}));
    const Ref<VLDMenuRecord> back = platform::make<VLDMenuRecord>();
    back->loadPropertyListRepresentation(list);
    EXPECT_EQ(back->menuNames(), made->menuNames());
    EXPECT_EQ(back->commandKeyMask(), kCommandKeyFlag | kOptionKeyFlag);
    EXPECT_EQ(back->menuName(), "Keep");
    EXPECT_EQ(back->tagMenuRecord(), 200010);

    // A title equal to the path's last name is not written.
    made->setMenuName("Save");
    EXPECT_TRUE(made->propertyListRepresentation()["UserMenuString"].isNull());
    // Only "YES" sets a modifier; a path with other than strings is passed over.
    back->loadPropertyListRepresentation(PlistValue::dictionary(
        {{"Command", menuKeysStr("NO")},
         {"MenuNames", PlistValue::array({menuKeysStr("File"), PlistValue::integer(3)})}}));
    // A load rebuilds the whole mask: Option was set before and has no key in this list, yet it is
    // gone. The path is treated differently and survives a value that cannot be read.
    EXPECT_EQ(back->commandKeyMask(), 0u);
    EXPECT_EQ(back->menuNames(), made->menuNames());

    // A set reads one record per dictionary; anything else under "MenuRecords" adds nothing.
    const Ref<VLDMenuKeys> keys = platform::make<VLDMenuKeys>();
    keys->loadPropertyListRepresentation(PlistValue::dictionary(
        {{"MenuRecords", PlistValue::array({list, menuKeysStr("junk"), PlistValue::dictionary()})}}));
    // Of the three entries the text is dropped, while the empty dictionary still makes a record,
    // which leaves two.
    EXPECT_EQ(keys->menuRecords().size(), 2u);
    keys->loadPropertyListRepresentation(PlistValue::dictionary({{"MenuRecords", menuKeysStr("junk")}}));
    // A list without a usable array leaves the existing records alone instead of clearing them.
    EXPECT_EQ(keys->menuRecords().size(), 2u);
    EXPECT_EQ(keys->propertyListRepresentation()["MenuRecords"].count(), 2u);
}

TEST(VLDMenuRecord, HostileStoredFieldsAreSkipped) {
    struct Case {
        const char* name;
        PlistValue stored;
        // Tells a record that has no key from one whose key is the empty string. A new record
        // starts without a key, with mask 0 and tag 0, so a skipped field shows up as those
        // values.
        std::optional<std::string> key;
        std::uint64_t mask;
        std::int64_t tag;
    };
    // Neither true nor 1 is accepted in place of "YES", nor is "yes" in small letters. A tag is
    // read whole or not at all, so "200010x" does not become 200010. Negative tags are allowed, as
    // -12 shows.
    const Case cases[] = {
        {"modifier other than YES",
         PlistValue::dictionary({{"Command", PlistValue::boolean(true)},
                                 {"Shift", menuKeysStr("yes")},
                                 {"Control", PlistValue::integer(1)}}),
         std::nullopt, 0, 0},
        {"over-long key", PlistValue::dictionary({{"CommandKey", menuKeysStr(std::string(5000, 'k'))}}),
         std::nullopt, 0, 0},
        {"key of wrong type", PlistValue::dictionary({{"CommandKey", PlistValue::integer(7)}}), std::nullopt,
         0, 0},
        {"tag that is no number", PlistValue::dictionary({{"TagMenuRecord", menuKeysStr("200010x")}}),
         std::nullopt, 0, 0},
        {"tag out of any range",
         PlistValue::dictionary({{"TagMenuRecord", menuKeysStr("99999999999999999999999")}}), std::nullopt, 0,
         0},
        {"good fields",
         PlistValue::dictionary({{"CommandKey", menuKeysStr("\uF70F")},
                                 {"Command", menuKeysStr("YES")},
                                 {"TagMenuRecord", menuKeysStr("-12")}}),
         std::string("\uF70F"), kCommandKeyFlag, -12},
    };
    for (const Case& c : cases) {
        const Ref<VLDMenuRecord> back = platform::make<VLDMenuRecord>();
        back->loadPropertyListRepresentation(c.stored);
        EXPECT_EQ(back->commandChar(), c.key) << c.name;
        EXPECT_EQ(back->commandKeyMask(), c.mask) << c.name;
        EXPECT_EQ(back->tagMenuRecord(), c.tag) << c.name;
    }
}

TEST_F(VLDMenuKeysTest, ChangingAKeyAndSettingItBack) {
    // The edit is made on a copy because the factory record must keep "s": it is what the change
    // is compared with, and being equal to it again is what later removes the user record.
    Ref<VLDMenuRecord> edited = factoryRecord({"File", "Save"})->copy();
    edited->setCommandChar("k");
    VLDMenuKeys::applyMenuChangesWithMenuRecord(*edited);
    ASSERT_TRUE(VLDMenuKeys::userMenuKeys());
    // There was no user set before, so the first change has to create one. It holds the one
    // changed record directly, without the File record above it.
    ASSERT_EQ(VLDMenuKeys::userMenuKeys()->menuRecords().size(), 1u);
    EXPECT_EQ(VLDMenuKeys::userMenuKeys()->menuRecords()[0]->commandChar(), "k");
    EXPECT_EQ(itemAt(bar(), {1, 0})->keyEquivalent(), "k");
    EXPECT_EQ(factoryRecord({"File", "Save"})->commandChar(), "s");

    // A new title for the same item changes the user record in place.
    edited->setMenuName("Store");
    VLDMenuKeys::applyMenuChangesWithMenuRecord(*edited);
    ASSERT_EQ(VLDMenuKeys::userMenuKeys()->menuRecords().size(), 1u);
    EXPECT_EQ(itemAt(bar(), {1, 0})->title(), "Store");

    // Back to the factory state: the user record goes, the set stays.
    edited->setCommandChar("s");
    // Without a title of its own the record falls back to the last name of its path, so the item
    // is called "Save" again.
    edited->setMenuName(std::nullopt);
    VLDMenuKeys::applyMenuChangesWithMenuRecord(*edited);
    ASSERT_TRUE(VLDMenuKeys::userMenuKeys());
    EXPECT_TRUE(VLDMenuKeys::userMenuKeys()->menuRecords().empty());
    EXPECT_EQ(itemAt(bar(), {1, 0})->title(), "Save");
    EXPECT_EQ(itemAt(bar(), {1, 0})->keyEquivalent(), "s");

    // A record no item has changes nothing.
    VLDMenuKeys::applyMenuChangesWithMenuRecord(*record({"Nowhere", "Nothing"}));
    EXPECT_TRUE(VLDMenuKeys::userMenuKeys()->menuRecords().empty());
}

TEST_F(VLDMenuKeysTest, LockedItemsAndKeyConflicts) {
    Ref<VLDMenuRecord> minimize = factoryRecord({"Window", "Minimize"})->copy();
    minimize->setCommandChar("z");
    minimize->setMenuName("Shrink");
    VLDMenuKeys::applyMenuChangesWithMenuRecord(*minimize);
    // The locked record took the change but is never applied to its item.
    EXPECT_EQ(itemAt(bar(), {3, 0})->title(), "Minimize");
    EXPECT_EQ(itemAt(bar(), {3, 0})->keyEquivalent(), "m");

    const Ref<VLDMenuKeys>& effective = VLDMenuKeys::effectiveMenuKeys();
    Ref<VLDMenuRecord> print = factoryRecord({"File", "Print"})->copy();
    // Print still has its own key here, and the record asked about is not reported as a conflict
    // with itself.
    EXPECT_EQ(effective->menuRecordMatchingCommandKeysWithMenuRecord(*print), nullptr);
    print->setCommandChar("s");
    const VLDMenuRecord* conflict = effective->menuRecordMatchingCommandKeysWithMenuRecord(*print);
    // Has to stop the test on null, since the next line dereferences the result.
    ASSERT_NE(conflict, nullptr);
    EXPECT_EQ(conflict->menuNames().back(), "Save");
    // The letter case and the mask count.
    print->setCommandChar("S");
    EXPECT_EQ(effective->menuRecordMatchingCommandKeysWithMenuRecord(*print)->menuNames().back(), "Save As");
    print->setCommandKeyMask(kCommandKeyFlag | kOptionKeyFlag);
    EXPECT_EQ(effective->menuRecordMatchingCommandKeysWithMenuRecord(*print), nullptr);
}

TEST_F(VLDMenuKeysTest, RetitledItemsAreRecordedInEverySet) {
    VLDMenuKeys::setUserMenuKeys(platform::make<VLDMenuKeys>());
    // The key is changed before the title, so the user record is stored under the old name and the
    // tag is its only link to the retitled item.
    Ref<VLDMenuRecord> show = factoryRecord({"View", "Show Toolbar"})->copy();
    show->setCommandChar("b");
    VLDMenuKeys::applyMenuChangesWithMenuRecord(*show);

    MenuItem& toolbarItem = *itemAt(bar(), {2, 0});
    // The last argument is the item that holds the submenu; the record is searched for below that
    // item's record. Item and records change together, so a later lookup by the new path finds
    // them.
    setAndRecordMenuItemTitle(toolbarItem, "Hide Toolbar", itemAt(bar(), {2}));
    EXPECT_EQ(toolbarItem.title(), "Hide Toolbar");
    const Ref<VLDMenuRecord> hide = record({"View", "Hide Toolbar"});
    // The record looked up has no tag, so both sets are searched by the new path. A set that still
    // had "Show Toolbar" would give null here.
    for (const Ref<VLDMenuKeys>& keys : {VLDMenuKeys::factoryMenuKeys(), VLDMenuKeys::effectiveMenuKeys()}) {
        const VLDMenuRecord* found = keys->menuRecordMatchingMenuRecord(*hide);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->menuNames().back(), "Hide Toolbar");
        EXPECT_EQ(found->tagMenuRecord(), 700100);
    }
    // The flat user set is only searched at the menu bar's level; its record keeps the item by the tag.
    const VLDMenuRecord* user =
        VLDMenuKeys::userMenuKeys()->menuRecordMatchingMenuRecord(*record({"View", "Hide Toolbar"}, 700100));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->menuNames().back(), "Show Toolbar");
    // Deeper down: the item is found below its parent item's record.
    MenuItem& customize = *itemAt(bar(), {2, 1, 0});
    // Customize has tag 0, so its path is the one way to find its record. If the title changed in
    // the menu alone, the item would lose its record.
    setAndRecordMenuItemTitle(customize, "Arrange", itemAt(bar(), {2, 1}));
    EXPECT_NE(factoryRecord({"View", "Toolbar", "Arrange"}), nullptr);
    // The user's key survives the new title.
    VLDMenuKeys::effectiveMenuKeys()->applyMenuKeys();
    EXPECT_EQ(toolbarItem.keyEquivalent(), "b");
}

TEST_F(VLDMenuKeysTest, RebuiltMenusKeepTheUsersKeys) {
    VLDMenuKeys::setUserMenuKeys(platform::make<VLDMenuKeys>());
    Ref<VLDMenuRecord> print = factoryRecord({"File", "Print"})->copy();
    print->setCommandChar("P");
    print->setCommandKeyMask(kCommandKeyFlag | kOptionKeyFlag);
    VLDMenuKeys::applyMenuChangesWithMenuRecord(*print);

    // The File menu is rebuilt with one more item ahead of Print: the tag still finds its record.
    Menu& file = *itemAt(bar(), {1})->submenu();
    // This copy of the list holds its own references, which keep the items alive when the old
    // submenu is replaced below.
    std::vector<Ref<MenuItem>> items = file.items();
    Ref<Menu> rebuilt = platform::make<Menu>("File");
    rebuilt->addItem(item("Export", 200030, "e"));
    for (Ref<MenuItem>& old : items) {
        // Emptied so that the keys checked below must come from the records and cannot be left
        // over from the old menu.
        old->setKeyEquivalent("");
        rebuilt->addItem(old);
    }
    itemAt(bar(), {1})->setSubmenu(rebuilt);
    struct CountingRefresh : MenuKeysWindowRefreshHooks {
        int refreshed = 0;
        void refreshMenuKeysWindow() override { ++refreshed; }
    } window;
    installMenuKeysWindowRefreshHooks(&window);
    // The new submenu has to be in place before this call, which goes through the installed menu
    // bar, applies the effective keys and asks for one refresh of the window.
    rebuildAndApplyMenuKeys();
    EXPECT_EQ(window.refreshed, 1);
    // Export now comes first, so the items are Export 0, Save 1, Save As 2, the untitled one 3 and
    // Print 4.
    EXPECT_EQ(itemAt(bar(), {1, 4})->keyEquivalent(), "P");
    EXPECT_EQ(itemAt(bar(), {1, 4})->keyEquivalentModifierMask(), kCommandKeyFlag | kOptionKeyFlag);
    EXPECT_EQ(itemAt(bar(), {1, 1})->keyEquivalent(), "s");
    // An item without a record is left as it is.
    EXPECT_EQ(itemAt(bar(), {1, 0})->keyEquivalent(), "e");
}

TEST_F(VLDMenuKeysTest, ReloadingAndLibraryTitles) {
    // A stray change in the effective set goes when it is reloaded; the user's change stays.
    VLDMenuKeys::setUserMenuKeys(platform::make<VLDMenuKeys>());
    Ref<VLDMenuRecord> save = factoryRecord({"File", "Save"})->copy();
    save->setCommandChar("w");
    VLDMenuKeys::applyMenuChangesWithMenuRecord(*save);
    VLDMenuRecord* quit =
        VLDMenuKeys::effectiveMenuKeys()->menuRecordMatchingMenuRecord(*record({"Velonmar 8", "Quit"}));
    // Changed directly in the effective set, past applyMenuChangesWithMenuRecord, so the user set
    // knows nothing of it. The pointer is read again after the reload, which relies on the reload
    // resetting the existing record instead of replacing it.
    quit->setCommandChar("x");
    reloadEffectiveMenuKeys();
    EXPECT_EQ(quit->commandChar(), "q");
    EXPECT_EQ(VLDMenuKeys::effectiveMenuKeys()->menuRecordMatchingMenuRecord(*save)->commandChar(), "w");

    // Library items take their records' titles only while the library menus show names; untitled ones
    // are passed over.
    MenuItem& chair = *itemAt(bar(), {5, 0});
    VLDMenuKeys::effectiveMenuKeys()->applyMenuKeys();
    EXPECT_EQ(chair.title(), "");
    chair.setTitle("Chair");
    Ref<VLDMenuRecord> seat = factoryRecord({"My Library", "Chair"})->copy();
    seat->setMenuName("Seat");
    // Must be switched off before the change is applied. The effective record still takes the
    // title "Seat", but the item keeps "Chair".
    app.showNames = false;
    VLDMenuKeys::applyMenuChangesWithMenuRecord(*seat);
    EXPECT_EQ(chair.title(), "Chair");
    // Without an application to ask, the library menus are not taken to show names either.
    installAppHooks(nullptr);
    VLDMenuKeys::applyMenuChangesWithMenuRecord(*seat);
    EXPECT_EQ(chair.title(), "Chair");
    installAppHooks(&app);
    app.showNames = true;
    // No new edit is needed: the effective set already holds "Seat" from the calls above, and
    // applying it now reaches the item because names are shown.
    VLDMenuKeys::effectiveMenuKeys()->applyMenuKeys();
    EXPECT_EQ(chair.title(), "Seat");
}

TEST_F(VLDMenuKeysTest, OverlayAndCopies) {
    // Refers to the factory record itself, not to a copy, so the overlay below changes the factory
    // set and has to be undone before the set is copied.
    VLDMenuRecord& save = *factoryRecord({"File", "Save"});
    Ref<VLDMenuRecord> other = record({"File", "Save"});
    other->setCommandChar("d");
    other->setCommandKeyMask(kControlKeyFlag);
    // Returns the state from before the overlay. Laying that over the record again, as done below,
    // restores both key and mask, so the result serves as an undo.
    const Ref<VLDMenuRecord> before = save.overlayMenuRecord(other.get());
    EXPECT_EQ(before->commandChar(), "s");
    EXPECT_EQ(save.commandChar(), "d");
    EXPECT_TRUE(save.anyDifferenceWithRecord(*before));
    save.overlayMenuRecord(before.get());
    EXPECT_FALSE(save.anyDifferenceWithRecord(*before));

    const Ref<VLDMenuKeys> copy = VLDMenuKeys::factoryMenuKeys()->copy();
    // Index 1 is File and its child 0 is Save, the same place that save refers to in the factory
    // set. If the copy shared its child records, the "z" would show up there.
    copy->menuRecords()[1]->childrenMenuRecords()[0]->setCommandChar("z");
    EXPECT_EQ(save.commandChar(), "s");
}

} // namespace
