/*
 * Checks the menu of recently used palette layouts, whose entries are file paths kept in the
 * settings. A use, a freeze, a clear or a change of the shown count goes through the recent
 * object, and the tests then read the settings' list and the menu items found by tag. The list may
 * hold five paths more than the menu shows, which is why the two are checked apart. Loading is
 * replaced by a set of paths, so no layout file is needed.
 */
#include "app/VLDAppSettings.h"
#include "app/VLDRecentPaletteLayouts.h"

#include "platform/Menu.h"

#include <gtest/gtest.h>

#include <set>

using platform::Menu;
using platform::MenuItem;
using Recent = VLDRecentPaletteLayouts;

namespace {

struct RecentFixture : ::testing::Test {
    VLDAppSettings settings;
    // The load callback succeeds for exactly these paths; while the set is empty, choosing any
    // entry counts as a failed load.
    std::set<std::string> loadable;
    int changes = 0;
    Recent recent{settings, [this](const std::string& path) { return loadable.contains(path); },
                  [this] { ++changes; }};
    platform::Ref<Menu> menu = platform::make<Menu>("Recent Palette Layouts");

    RecentFixture() {
        settings.openPalettesDirectory = "/layouts";
        recent.setMenu(menu.get());
    }
    // This is the settings' own list, not a copy, so a test that compares before and after has to
    // copy it first.
    std::vector<std::string>& list() { return settings.recentPaletteLayouts; }
    static std::string file(int i) { return "/layouts/L" + std::to_string(i) + ".plist"; }
    // Files are used in rising order, so the last one ends up in front while the list is not
    // frozen.
    void use(int first, int last) {
        for (int i = first; i <= last; ++i)
            recent.updateWithFilename(file(i));
    }
    MenuItem* item(std::int64_t tag) const { return menu->itemWithTag(tag); }
};

} // namespace

TEST_F(RecentFixture, AnUnfrozenListPutsTheLatestFirstWithoutDuplicatesAndKeepsFiveMore) {
    use(1, 12);
    // Five shown plus five more gives ten: of L1 to L12, the two oldest are gone and L3 is last.
    ASSERT_EQ(list().size(), 10u);
    EXPECT_EQ(list().front(), file(12));
    EXPECT_EQ(list().back(), file(3));
    recent.updateWithFilename(file(7));
    EXPECT_EQ(list().front(), file(7));
    EXPECT_EQ(std::count(list().begin(), list().end(), file(7)), 1);
    EXPECT_EQ(list().size(), 10u);
    // Five are shown; Remember More shows the five kept beyond them.
    EXPECT_EQ(item(Recent::kFirstRecentItemTag + 4)->title(), "L9");
    // After L7 moved to the front the menu shows L7, L12, L11, L10 and L9, and the sixth entry,
    // L8, is kept without an item.
    EXPECT_EQ(item(Recent::kFirstRecentItemTag + 5), nullptr);
    recent.moreAction();
    EXPECT_NE(item(Recent::kFirstRecentItemTag + 9), nullptr);
    EXPECT_GT(changes, 0);
}

TEST_F(RecentFixture, TheShownCountNeverFallsBelowFive) {
    use(1, 1);
    EXPECT_FALSE(item(Recent::kFewerItemTag)->isEnabled());
    // Called directly although its item is disabled, so the lower bound must hold in the action as
    // well as in the menu.
    recent.fewerAction();
    EXPECT_EQ(settings.nRecentPaletteLayouts, 5);
    recent.moreAction();
    EXPECT_TRUE(item(Recent::kFewerItemTag)->isEnabled());
    recent.fewerAction();
    recent.fewerAction();
    EXPECT_EQ(settings.nRecentPaletteLayouts, 5);
}

TEST_F(RecentFixture, AFrozenFullListTakesANewFileSixthOnlyWhenMoreThanFiveAreShown) {
    // Ten shown plus five more makes room for fifteen, so the files used next fill the list
    // exactly.
    settings.nRecentPaletteLayouts = 10;
    use(1, 15);
    recent.freezeAction();
    EXPECT_EQ(item(Recent::kFreezeItemTag)->state(), platform::ControlState::on);
    EXPECT_FALSE(item(Recent::kClearItemTag)->isEnabled());
    const std::vector<std::string> before = list();
    // The size stays at fifteen, so one earlier entry makes way. The first five keep their places,
    // and with them their command keys.
    recent.updateWithFilename("/layouts/new.plist");
    ASSERT_EQ(list().size(), 15u);
    EXPECT_EQ(list()[5], "/layouts/new.plist");
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 5, list().begin()));
    // The first five items get the keys 3 to 7 in list order; the sixth gets none.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(item(Recent::kFirstRecentItemTag + i)->keyEquivalent(), std::to_string(3 + i)) << i;
    EXPECT_EQ(item(Recent::kFirstRecentItemTag + 5)->keyEquivalent(), "");
    EXPECT_EQ(item(Recent::kFirstRecentItemTag)->keyEquivalentModifierMask(),
              platform::kCommandKeyFlag | platform::kOptionKeyFlag);
    // An entry already listed changes nothing while frozen.
    recent.updateWithFilename(file(3));
    EXPECT_EQ(list()[5], "/layouts/new.plist");

    // With five shown, the sixth place would lie outside the menu, and a frozen full list then
    // refuses the file altogether.
    settings.nRecentPaletteLayouts = 5;
    const std::vector<std::string> frozen = list();
    recent.updateWithFilename("/layouts/other.plist");
    EXPECT_EQ(list(), frozen);
}

TEST_F(RecentFixture, AFrozenListWithRoomAppends) {
    use(1, 2);
    recent.freezeAction();
    recent.updateWithFilename(file(3));
    // Files 2 and 1 hold their places and the new one goes to the end, where an unfrozen list
    // would put it in front.
    EXPECT_EQ(list(), (std::vector<std::string>{file(2), file(1), file(3)}));
}

TEST_F(RecentFixture, AnEntryThatNoLongerLoadsDropsOutAndALoadableOneStaysInPlace) {
    use(1, 3);
    loadable = {file(2)};
    // The argument is a position in the list: 1 is L2, which loads and is not moved to the front.
    // Position 0 is L3, which fails to load and is removed.
    recent.recentAction(1);
    EXPECT_EQ(list(), (std::vector<std::string>{file(3), file(2), file(1)}));
    recent.recentAction(0);
    EXPECT_EQ(list(), (std::vector<std::string>{file(2), file(1)}));
    EXPECT_EQ(item(Recent::kFirstRecentItemTag + 2), nullptr);
    // A position past the end is ignored.
    recent.recentAction(7);
    EXPECT_EQ(list().size(), 2u);
}

TEST_F(RecentFixture, ClearEmptiesAndUnfreezes) {
    use(1, 3);
    recent.freezeAction();
    recent.clearAction();
    EXPECT_TRUE(list().empty());
    EXPECT_FALSE(settings.freezePaletteLayoutsMenu);
    EXPECT_FALSE(item(Recent::kClearItemTag)->isEnabled());
    EXPECT_FALSE(item(Recent::kFreezeItemTag)->isEnabled());
}

TEST_F(RecentFixture, TitlesDropTheExtensionAndShowFoldersElsewhere) {
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // The folder is left out of the title because it is the open palettes directory set by the
    // fixture; other folders stay, with the home folder shortened to a tilde.
    EXPECT_EQ(recent.titleForEntry("/layouts/Wide.plist"), "Wide");
    EXPECT_EQ(recent.titleForEntry("/elsewhere/Wide.txt"), "/elsewhere/Wide");
    if (!home.empty()) {
        EXPECT_EQ(recent.titleForEntry(home + "/set/Wide.plist"), "~/set/Wide");
    }
    EXPECT_EQ(Recent::recentLayoutCommandKeyForIndex(5), std::nullopt);
}
