/*
 * Checks how the application's menus are enabled, checked, titled and rebuilt. A test sets the
 * state of the palettes, window, view or settings, calls the matching prepare method and then
 * reads the items by tag. Validation goes by an item's tag, by whether a drawing is open and, for
 * palette items, by the frames noted at the last preparePalettesMenus. Checks and titles change
 * when a prepare method runs, so a test that alters the state prepares again before it looks.
 */
#include "MenuFixture.h"

#include "attributes/VLDFillet.h"
#include "preferences/VLDMenuTags.h"

using platform::make;
using platform::MenuItem;
using platform::Ref;

namespace {

class VLDAppMenusTest : public MenuFixture {};

// Radius is set on a mutable fillet, and withFillet then gives the constant one that the history
// takes. Tests compare history entries by address.
Ref<const VLDFillet> menuFillet(double radius) {
    auto value = make<VLDMutableFillet>();
    value->setRadiusFillet(radius);
    return VLDFillet::withFillet(*value);
}

} // namespace

TEST_F(VLDAppMenusTest, TagRulesDecideWithoutAnOpenDrawing) {
    struct Case {
        std::int64_t tag;
        bool enabled;
    };
    // The table holds for the state without a drawing. The four drawer, ruler and file items at
    // its head are tried again at the end of the test, where opening a drawing alone enables them.
    const Case cases[] = {
        {kLayersDrawerItemTag, false},
        {kGraphicDetailsDrawerItemTag, false},
        {kRulersItemTag, false},
        {kFileNeedsDrawingItemTag, false},
        {kToggleToolbarItemTag, true},
        {kOpaqueCopyItemTag, true},
        {kSelectFrontItemTag, true},
        {kFileDisabledItemTag, false},
        {kEditDisabledItemTag, false},
        // The Format validator answers the cloak item (menu digit 5) and lets it be.
        {kCloakFirstItemTag, true},
        // No drawing view: the select actions need a main drawing.
        {kSelectDeselectItemTag, false},
        {kSelectAddItemTag, false},
        {kRepeatItemTag, false},
    };
    // A library document alone is not a drawing.
    documents = {&libraryDocument};
    for (const Case& c : cases)
        EXPECT_EQ(enabled(c.tag), c.enabled) << c.tag;
    // Tags below 100,000 belong to no menu.
    const Ref<MenuItem> loose = make<MenuItem>("loose");
    loose->setTag(42);
    EXPECT_TRUE(menus->validateMenuItem(*loose));

    openDrawing();
    for (std::int64_t tag :
         {kLayersDrawerItemTag, kGraphicDetailsDrawerItemTag, kRulersItemTag, kFileNeedsDrawingItemTag})
        EXPECT_TRUE(enabled(tag)) << tag;
}

TEST_F(VLDAppMenusTest, FixedTextItemsAndMenuOfTag) {
    for (std::int64_t tag = kFirstFixedTextItemTag; tag <= kLastFixedTextItemTag; ++tag) {
        const bool open = tag == 418004 || tag == 418007 || tag == 418012;
        EXPECT_EQ(enabled(tag), open) << tag;
    }
    // In these samples the menu goes with the hundred-thousands digit, whatever stands before it:
    // 7516001 has a 5 there and belongs to Format, while 9721000 and 726009 both have a 7 and
    // belong to View. 99999 has no such digit and gives 0, no menu.
    EXPECT_EQ(menuOfTag(7516001), kFormatMenuTag);
    EXPECT_EQ(menuOfTag(9721000), kViewMenuTag);
    EXPECT_EQ(menuOfTag(726009), kViewMenuTag);
    EXPECT_EQ(menuOfTag(99999), 0);
}

TEST_F(VLDAppMenusTest, OverlappingPalettesAndShadeItems) {
    // Before the first snapshot the palettes count as overlapping.
    EXPECT_TRUE(enabled(kOverlapItemTag));
    struct Case {
        const char* name;
        std::vector<platform::Rect> frames;
        bool overlap;
        bool oneShade;
        bool twoShade;
    };
    // In the third case the second palette spans x 300 to 400 and the third x 350 to 450, so they
    // share 350 to 400 across and 50 to 100 in height, while the first stands apart: a pair that
    // leaves out the first palette has to be found as well. In the last case the frames meet at x
    // = 100 and share no area, which does not count as overlapping.
    const Case cases[] = {
        {"none", {}, false, false, false},
        {"one", {platform::makeRect(0, 0, 100, 100)}, false, true, false},
        {"second and third overlap",
         {platform::makeRect(0, 0, 100, 100), platform::makeRect(300, 0, 100, 100),
          platform::makeRect(350, 50, 100, 100)},
         true,
         true,
         true},
        {"touching edges",
         {platform::makeRect(0, 0, 100, 100), platform::makeRect(100, 0, 100, 100)},
         false,
         true,
         true},
    };
    for (const Case& c : cases) {
        services.frames = c.frames;
        menus->preparePalettesMenus();
        EXPECT_EQ(enabled(kOverlapItemTag), c.overlap) << c.name;
        EXPECT_EQ(enabled(kOverlapOtherItemTag), c.overlap) << c.name;
        // These two shade items need at least one palette, while 714006 below needs two. Overlap
        // plays no part in it, as the case with touching edges shows.
        EXPECT_EQ(enabled(714001), c.oneShade) << c.name;
        EXPECT_EQ(enabled(714012), c.oneShade) << c.name;
        EXPECT_EQ(enabled(714006), c.twoShade) << c.name;
    }
}

TEST_F(VLDAppMenusTest, PalettesMenuTitlesAndPendingShade) {
    openDrawing();
    window.toolbarVisible = false;
    services.hidden = true;
    services.shadePending = 888;
    menus->preparePalettesMenus();
    EXPECT_EQ(item(kToggleToolbarItemTag).title(), "Show Toolbar");
    EXPECT_EQ(item(kToggleAttributesItemTag).title(), "Show Attributes");
    EXPECT_EQ(item(kHidePalettesItemTag).title(), "Show Palettes");
    EXPECT_TRUE(checked(714006));
    services.shadePending = 883;
    // Preparing again has to take away the check that 714006 got from the value 888. The value 883
    // sets none on the tags looked at here; 714005 and 714008 are passed over.
    menus->preparePalettesMenus();
    for (std::int64_t tag = 714001; tag <= 714012; ++tag)
        if (tag != 714005 && tag != 714008) {
            EXPECT_FALSE(checked(tag)) << tag;
        }
}

TEST_F(VLDAppMenusTest, PrepareMenusWaitsForTheLaunchCleanup) {
    openDrawing();
    // The hold-off is still on, so the call must return before it reaches the view. The same call
    // gets through once the hold-off is lifted.
    menus->prepareMenus();
    EXPECT_TRUE(view.calls.empty());
    delegate->setLaunchHoldOff(false);
    menus->prepareMenus();
    // Asserted, not just expected, because front() on an empty vector is undefined.
    ASSERT_FALSE(view.calls.empty());
    EXPECT_EQ(view.calls.front(), "prepareMenus");
    // A subclass of the drawing window controller is not the main drawing of the application's menus.
    window.plain = false;
    view.calls.clear();
    menus->prepareMenus();
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(VLDAppMenusTest, SelectSubmenuFollowsThePalette) {
    struct Case {
        std::int32_t tool;
        std::int64_t checkedTag;
    };
    const Case cases[] = {{1, kSelectTouchItemTag}, {4, kSelectFreeEncloseItemTag},
                          {6, kSelectBackItemTag},  {0, kSelectFrontItemTag},
                          {5, kSelectFrontItemTag}, {7, kSelectFrontItemTag},
                          {8, kSelectFrontItemTag}, {9, 0}};
    // One row of checks is rebuilt for each tool, so the check of the previous case must go too.
    // Tools 0, 5, 7 and 8 share the front item. Tool 9 expects tag 0, which none of the items has,
    // so the whole range must be unchecked.
    for (const Case& c : cases) {
        services.tool = c.tool;
        menus->prepareSelectMenu();
        for (std::int64_t tag = kSelectTouchItemTag; tag <= kSelectFrontItemTag; ++tag)
            EXPECT_EQ(checked(tag), tag == c.checkedTag) << "tool " << c.tool << " item " << tag;
    }
    // The menu shows the stored drag setting, so 1 checks Enclose even though the alternate mode
    // is on. The palette icon shows the setting after the swap, so 1 becomes 0.
    services.action = 2;
    delegate->settings().dragSelect = 1;
    delegate->settings().alternateDragSelect = true;
    menus->prepareSelectMenu();
    EXPECT_TRUE(checked(kSelectAddItemTag));
    EXPECT_FALSE(checked(kSelectSelectItemTag));
    EXPECT_TRUE(checked(kEncloseDragSelectItemTag));
    EXPECT_FALSE(checked(kTouchDragSelectItemTag));
    // The palette shows the mode in effect: the alternate mode swaps it.
    EXPECT_EQ(services.dragSelectIcon, 0);
}

TEST_F(VLDAppMenusTest, DistributeAlongChecks) {
    VLDAppSettings& s = delegate->settings();
    s.distributeAlongOrder = VLDAppSettings::kDistributeUpDown;
    s.distributeAlongOrient = VLDAppSettings::kOrientPerpendicularCW;
    menus->prepareDistributeAlongMenu();
    EXPECT_TRUE(checked(kOrderUpDownItemTag));
    EXPECT_FALSE(checked(kOrderNearestItemTag));
    EXPECT_TRUE(checked(kOrientPerpendicularCWItemTag));
    // No orientation unchecks all four; an unknown order leaves the order items as they were.
    s.distributeAlongOrient = VLDAppSettings::kOrientNone;
    s.distributeAlongOrder = 1234;
    menus->prepareDistributeAlongMenu();
    for (std::int64_t tag = kOrientParallelItemTag; tag <= kOrientPerpendicularCWItemTag; ++tag)
        EXPECT_FALSE(checked(tag)) << tag;
    // The check is left from the first prepare. Orientation and order are handled apart: the first
    // has a value for none, which clears its group, while an order that is not known touches
    // nothing.
    EXPECT_TRUE(checked(kOrderUpDownItemTag));
}

TEST_F(VLDAppMenusTest, FormatSpellingAndOpaqueCopyChecks) {
    delegate->settings().autoCombineText = true;
    delegate->settings().groupEdit = kGroupEditRigid;
    menus->prepareFormatMenus();
    EXPECT_TRUE(checked(kAutoCombineTextItemTag));
    EXPECT_TRUE(checked(kGroupEditRigidItemTag));
    EXPECT_FALSE(checked(kGroupEditFixedItemTag));
    // With a drawing main, its own mode shows.
    openDrawing();
    window.drawing->setGroupEdit(kGroupEditSolid);
    // The settings still say rigid and the drawing says solid. With a drawing open its mode wins,
    // and the check set from the settings has to go.
    menus->prepareFormatMenus();
    EXPECT_TRUE(checked(kGroupEditSolidItemTag));
    EXPECT_FALSE(checked(kGroupEditRigidItemTag));

    delegate->settings().checkGrammar = true;
    menus->setShowingSpellingPanel(true);
    menus->prepareTextSpellingMenus();
    // The three spelling items are independent: grammar checking and the visible panel are on, and
    // neither may check this one.
    EXPECT_FALSE(checked(kCheckSpellingWhileTypingItemTag));
    EXPECT_TRUE(checked(kCheckGrammarItemTag));
    EXPECT_TRUE(checked(kShowSpellingPanelItemTag));
    delegate->settings().opaqueCopy = true;
    menus->prepareOpaqueCopyMenu();
    EXPECT_TRUE(checked(kOpaqueCopyItemTag));
}

TEST_F(VLDAppMenusTest, FileMenusChangeOnlyWithBothItemsAndOnlyOnce) {
    platform::Menu& file = submenu(kFileMenuTag);
    MenuItem* duplicate = nullptr;
    for (const Ref<MenuItem>& entry : file.items())
        if (entry->title() == "Duplicate")
            duplicate = entry.get();
    ASSERT_NE(duplicate, nullptr);
    // Save As but no Duplicate: nothing changes, and the routine is spent.
    duplicate->setTitle("Copy of");
    // Duplicate can no longer be found by its title, so its shortcut stays. The flag is set all
    // the same, which is why the next call changes nothing even though the title is back.
    menus->prepareFileMenus();
    EXPECT_EQ(duplicate->keyEquivalent(), "s");
    EXPECT_TRUE(VLDAppMenus::fileMenusPrepared());
    duplicate->setTitle("Duplicate");
    menus->prepareFileMenus();
    EXPECT_EQ(duplicate->keyEquivalent(), "s");

    // The flag is static and outlives the menus object, so it is cleared by hand to allow another
    // run. With both items found, the key s moves from Duplicate to Save As and is used there with
    // Shift and Command.
    VLDAppMenus::setFileMenusPrepared(false);
    menus->prepareFileMenus();
    EXPECT_EQ(duplicate->keyEquivalent(), "");
    const MenuItem* saveAs = file.itemWithTag(207000);
    ASSERT_NE(saveAs, nullptr);
    EXPECT_EQ(saveAs->keyEquivalent(), "s");
    EXPECT_EQ(saveAs->keyEquivalentModifierMask(), platform::kShiftKeyFlag | platform::kCommandKeyFlag);
}

TEST_F(VLDAppMenusTest, RecentFilletsSubmenu) {
    platform::Menu& recent = submenu(kRecentFilletsSubmenuTag);
    menus->setFilletHistory({menuFillet(1), menuFillet(2), menuFillet(3)});
    // Without a drawing: one disabled item.
    menus->prepareRecentFilletsMenu();
    ASSERT_EQ(recent.numberOfItems(), 1u);
    EXPECT_FALSE(recent.itemAtIndex(0)->isEnabled());

    openDrawing();
    // The view now refuses fillets, which disables the history items but not the fixed ones:
    // freezing stays possible because the history has entries.
    view.fillets = false;
    menus->prepareRecentFilletsMenu();
    // Three history items, one separator and four fixed items make 8.
    ASSERT_EQ(recent.numberOfItems(), 8u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(recent.itemAtIndex(i)->tag(), static_cast<std::int64_t>(10000000 + i));
        EXPECT_FALSE(recent.itemAtIndex(i)->isEnabled()) << i;
    }
    EXPECT_TRUE(recent.itemAtIndex(3)->isSeparatorItem());
    EXPECT_EQ(recent.itemAtIndex(4)->tag(), kFreezeRecentFilletsItemTag);
    EXPECT_EQ(recent.itemAtIndex(5)->tag(), kClearRecentFilletsItemTag);
    EXPECT_EQ(recent.itemAtIndex(6)->title(), "Remember More");
    EXPECT_EQ(recent.itemAtIndex(7)->title(), "Remember Fewer");
    EXPECT_TRUE(recent.itemAtIndex(4)->isEnabled());

    // Choosing a history item fillets the selection with that setting; a tag past the history does nothing.
    recent.itemAtIndex(1)->performAction();
    ASSERT_EQ(view.performed.size(), 1u);
    // The item at index 1 has the tag 10000001; taking off the base of 10000000 gives the history
    // index 1. Addresses are compared, so the view must receive the history's own object.
    EXPECT_EQ(view.performed.front(), menus->filletHistory()[1].get());
    const Ref<MenuItem> beyond = make<MenuItem>("beyond");
    // This tag stands for index 3, one past the last of the three entries.
    beyond->setTag(10000003);
    menus->recentFilletAction(*beyond);
    EXPECT_EQ(view.performed.size(), 1u);

    // An empty history leaves Freeze and Clear disabled, although the fixed items are there.
    menus->setFilletHistory({});
    menus->prepareRecentFilletsMenu();
    // The items are looked up again by tag, since preparing rebuilds the submenu and their
    // positions depend on the length of the history.
    EXPECT_FALSE(recent.itemWithTag(kFreezeRecentFilletsItemTag)->isEnabled());
    EXPECT_FALSE(recent.itemWithTag(kClearRecentFilletsItemTag)->isEnabled());
}

TEST_F(VLDAppMenusTest, PathRebuildItemsSitInTheToolsMenuAndNameTheirCommands) {
    struct Case {
        std::int64_t tag;
        const char* action;
    };
    const Case cases[] = {{kDoubleVerticesItemTag, "doubleVerticesMenuAction:"},
                          {kHalveVerticesItemTag, "halveVerticesMenuAction:"},
                          {kReversePathItemTag, "reversePathMenuAction:"},
                          {kSmoothPathItemTag, "smoothPathMenuAction:"},
                          {kRoundPathItemTag, "roundPathMenuAction:"},
                          {kShapePathItemTag, "shapePathMenuAction:"},
                          {kFilletItemTag, "combineFillet:"},
                          {kChamferItemTag, "combineChamfer:"},
                          {kUnjoinItemTag, "convertToUnjoined:"},
                          {kFilledShapeItemTag, "convertToFilledShape:"},
                          {kExtendStartItemTag, "extendStart:"},
                          {kExtendEndItemTag, "extendEnd:"},
                          {kTrimStartItemTag, "trimStart:"},
                          {kTrimEndItemTag, "trimEnd:"}};
    for (const Case& c : cases) {
        EXPECT_EQ(item(c.tag).actionName(), c.action) << c.tag;
        EXPECT_EQ(menuOfTag(c.tag), kToolsMenuTag) << c.tag;
    }
    // Repeat names the end commands "Trim -> End" and so on from these titles.
    EXPECT_EQ(item(kTrimSubmenuTag).title(), "Trim");
    EXPECT_EQ(item(kExtendSubmenuTag).title(), "Extend");
    // The item titles alone do not name a command, since Trim and Extend each have a start and an
    // end item. The title of the submenu has to go in front, which is why both levels are checked.
    EXPECT_EQ(item(kTrimEndItemTag).title(), "End");
    EXPECT_EQ(item(kExtendStartItemTag).title(), "Start");
}
