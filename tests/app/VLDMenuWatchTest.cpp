/*
 * Checks how one object, the menus' delegate, serves the application's menus during and after
 * launch. The fixture supplies that object as menus, together with a hand-driven loop for the
 * timer and a view whose calls list records the refreshes asked of it. Calling update() on a
 * submenu plays the part of the user opening it, and advancing the loop plays the passing of time.
 * The launch tests run setupMenuWatch() and let a menu or the timer end the hold-off, while
 * several later ones call launchCleanup() to get past it first. The key tests put events either to
 * a submenu's delegate directly or through the main menu, where the chosen item also performs.
 */
#include "MenuFixture.h"

#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDFindMenuTags.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Event.h"

using platform::Event;
using platform::Menu;
using platform::MenuItem;

namespace {

class VLDMenuWatchTest : public MenuFixture {
protected:
    // The one string serves as both character arguments of the event, so Shift does not change the
    // letter by itself: a test passes "I" with the Shift flag, or "i" without it.
    static Event keyDown(const char* plain, platform::ModifierFlags flags) {
        return Event::keyEvent(platform::EventType::keyDown, {}, flags, 0, plain, plain, false, 0);
    }
    // Asks the interactive submenu's delegate; the chosen item's tag, or 0 for no.
    std::int64_t interactiveAnswer(const Event& event) {
        // Three results are kept apart: 0 when there is no delegate or it refuses, the tag when it
        // names an item, and -1 when it says yes without naming one. No test expects -1, so such
        // an answer fails whichever result was wanted.
        Menu& interactive = submenu(kInteractiveSubmenuTag);
        MenuItem* chosen = nullptr;
        if (!interactive.delegate() ||
            !interactive.delegate()->menuHasKeyEquivalent(interactive, event, &chosen))
            return 0;
        return chosen ? chosen->tag() : -1;
    }
};

// These menus have the delegate only while the launch lasts. The Text and Edit menus are left out
// because they keep it afterwards for their own refresh.
constexpr std::int64_t kWatchedMenus[] = {kVelonmarMenuTag, kFileMenuTag, kFormatMenuTag, kToolsMenuTag,
                                          kViewMenuTag};

} // namespace

TEST_F(VLDMenuWatchTest, OpeningAWatchedMenuEndsTheLaunchAtOnceAndOnce) {
    menus->setupMenuWatch();
    for (std::int64_t tag : kWatchedMenus)
        EXPECT_EQ(submenu(tag).delegate(), menus) << tag;
    EXPECT_TRUE(delegate->launchHoldOff());

    // Half a second is well before the timer is due, between 1.0 and 1.2 seconds, so it must be
    // the opened File menu that ends the hold-off.
    loop.advance(0.5);
    submenu(kFileMenuTag).update();
    EXPECT_FALSE(delegate->launchHoldOff());
    EXPECT_FALSE(menus->menuWatchActive());
    EXPECT_EQ(services.fontPanelSetups, 1);

    // This passes the moment at which the timer would have fired and then opens the menu again. A
    // count still at 1 shows that neither of them ends the launch a second time.
    loop.advance(2);
    submenu(kFileMenuTag).update();
    EXPECT_EQ(services.fontPanelSetups, 1);
    // After the launch only the Text and Edit menus (of the top-level ones) keep the delegate.
    for (std::int64_t tag : kWatchedMenus)
        EXPECT_EQ(submenu(tag).delegate(), nullptr) << tag;
    EXPECT_EQ(submenu(kTextMenuTag).delegate(), menus);
    EXPECT_EQ(submenu(kEditMenuTag).delegate(), menus);
}

TEST_F(VLDMenuWatchTest, TheTimerEndsTheLaunchWithoutTheUser) {
    menus->setupMenuWatch();
    // The two steps bracket the timer: the hold-off still stands at 1.0 seconds and is gone at
    // 1.2. A changed delay has to stay in that range or these numbers must move with it.
    loop.advance(1.0);
    EXPECT_TRUE(delegate->launchHoldOff());
    loop.advance(0.2);
    EXPECT_FALSE(delegate->launchHoldOff());
    EXPECT_EQ(services.fontPanelSetups, 1);
}

TEST_F(VLDMenuWatchTest, SubmenusAskTheDrawingViewForTheirRefresh) {
    menus->setupMenuWatch();
    // Ending the launch by hand keeps its one-time work out of what follows, so the recorded calls
    // come from the submenu refresh.
    menus->launchCleanup();
    // No drawing: opening the Text menu changes nothing.
    submenu(kTextMenuTag).update();
    EXPECT_TRUE(view.calls.empty());

    openDrawing();
    struct Case {
        std::int64_t tag;
        std::vector<std::string> calls;
    };
    // Vectors compare by order as well as content, so the Text menu must ask for its three
    // refreshes in this sequence, and a submenu with one entry must ask for nothing more.
    const Case cases[] = {
        {kTextMenuTag,
         {"prepareValidateText", "prepareParagraphAlignCheckMarks", "prepareBoldAndItalicCheckMarks"}},
        {kFindSubmenuTag, {"prepareValidateText"}},
        {kSpellingSubmenuTag, {"prepareValidateText"}},
        {kEditMenuTag, {"prepareSelectAllMenu"}},
        {kLockSubmenuTag, {"prepareLockCheckMarks"}},
        {kDrawersSubmenuTag, {"prepareDrawersMenus"}},
        {kInteractiveSubmenuTag, {"prepareInteractiveCheckMarks"}},
        {kCloakLayerGuidelinesSubmenuTag, {"prepareCloakLayerGuidelinesSubmenu"}},
        {kOutlineLayersSubmenuTag, {"prepareOutlineLayersSubmenu"}},
    };
    for (const Case& c : cases) {
        // Opening the drawing and the previous case may have left calls behind; without clearing,
        // the comparison would see them too.
        view.calls.clear();
        submenu(c.tag).update();
        EXPECT_EQ(view.calls, c.calls) << c.tag;
    }
}

TEST_F(VLDMenuWatchTest, OutlineSubmenuFollowsTheDrawing) {
    menus->setupMenuWatch();
    menus->launchCleanup();
    Menu& outline = submenu(kOutlineSubmenuTag);
    // With no drawing open the refresh has nothing to read its state from, and it disables all
    // four items.
    outline.update();
    for (std::int64_t tag :
         {kOutlineDrawingItemTag, kOutlineLayersSubmenuTag, kOutlineThickerItemTag, kOutlineThinnerItemTag})
        EXPECT_FALSE(outline.itemWithTag(tag)->isEnabled()) << tag;

    openDrawing();
    struct Case {
        double fraction;
        bool thicker;
        bool thinner;
    };
    // Values close to 1 check neither item: 1.1 and 0.9 leave both off, while 1.2 checks thicker
    // and 0.5 checks thinner. The limits therefore lie above 1.1 and up to 1.2, and from 0.5 to
    // below 0.9.
    const Case cases[] = {{1.1, false, false}, {0.9, false, false}, {1.2, true, false}, {0.5, false, true}};
    for (const Case& c : cases) {
        window.drawing->setOutlineLinewidthFraction(c.fraction);
        // The check marks are worked out when the submenu is updated, so the new fraction shows
        // only after this call.
        outline.update();
        EXPECT_EQ(checked(kOutlineThickerItemTag), c.thicker) << c.fraction;
        EXPECT_EQ(checked(kOutlineThinnerItemTag), c.thinner) << c.fraction;
        EXPECT_TRUE(outline.itemWithTag(kOutlineThickerItemTag)->isEnabled());
    }
    // One layer and outline drawing off: the layers item waits for a second layer.
    ASSERT_EQ(window.drawing->layers().size(), 1u);
    EXPECT_FALSE(outline.itemWithTag(kOutlineLayersSubmenuTag)->isEnabled());
    // Outline drawing being on is enough to enable the layers item, even though the drawing still
    // has a single layer.
    window.drawing->setOutlineDrawing(true);
    outline.update();
    EXPECT_TRUE(outline.itemWithTag(kOutlineLayersSubmenuTag)->isEnabled());
    EXPECT_TRUE(checked(kOutlineDrawingItemTag));
}

TEST_F(VLDMenuWatchTest, InteractiveKeyEquivalents) {
    menus->setupMenuWatch();
    Menu& interactive = submenu(kInteractiveSubmenuTag);
    // Shift-I on the first item, with Command in its mask; a later item with the same key never decides.
    MenuItem& first = *interactive.itemWithTag(515001);
    first.setKeyEquivalent("I");
    first.setKeyEquivalentModifierMask(platform::kShiftKeyFlag | platform::kCommandKeyFlag);
    interactive.itemWithTag(515006)->setKeyEquivalent("I");
    interactive.itemWithTag(515006)->setKeyEquivalentModifierMask(platform::kShiftKeyFlag |
                                                                  platform::kOptionKeyFlag);

    // The event carries Shift without Command although the item's mask has both. It still matches,
    // as does Shift with Command further down, so Command is not demanded of the event.
    const Event shiftI = keyDown("I", platform::kShiftKeyFlag);
    EXPECT_EQ(interactiveAnswer(shiftI), 0) << "nothing selected";
    // An open drawing alone is not enough: the same key is refused before it and after it, until
    // the view has a selected graphic.
    openDrawing();
    EXPECT_EQ(interactiveAnswer(shiftI), 0) << "nothing selected";
    view.selection = {platform::make<VLDGraphic>()};
    EXPECT_EQ(interactiveAnswer(shiftI), 515001);
    EXPECT_EQ(interactiveAnswer(keyDown("I", platform::kShiftKeyFlag | platform::kCommandKeyFlag)), 515001);
    // The event fits the mask of item 515006 exactly, yet the answer is no. The first item with
    // the key "I" is 515001, and its mask has no Option, so the search ends there. The next line
    // fails for lack of Shift.
    EXPECT_EQ(interactiveAnswer(keyDown("I", platform::kShiftKeyFlag | platform::kOptionKeyFlag)), 0);
    EXPECT_EQ(interactiveAnswer(keyDown("i", platform::kCommandKeyFlag)), 0);

    // The scale item refuses an image even when it can go interactive.
    MenuItem& scale = *interactive.itemWithTag(515002);
    scale.setKeyEquivalent("K");
    scale.setKeyEquivalentModifierMask(platform::kCommandKeyFlag);
    // The selection stays the same and just the image fact changes, so the two answers for "K"
    // differ for that reason alone.
    view.facts.image = true;
    EXPECT_EQ(interactiveAnswer(keyDown("K", platform::kCommandKeyFlag)), 0);
    view.facts.image = false;
    EXPECT_EQ(interactiveAnswer(keyDown("K", platform::kCommandKeyFlag)), 515002);

    // Through the menu bar the chosen item performs; the cloak and outline submenus never answer.
    EXPECT_TRUE(Menu::mainMenu()->performKeyEquivalent(keyDown("K", platform::kCommandKeyFlag)));
    MenuItem& cloak = *submenu(kCloakSubmenuTag).itemWithTag(kCloakFirstItemTag);
    // The item does hold the key, so a false result from the menu bar shows that its submenu's
    // delegate declined and that no other menu took the event.
    cloak.setKeyEquivalent("j");
    EXPECT_FALSE(Menu::mainMenu()->performKeyEquivalent(keyDown("j", platform::kCommandKeyFlag)));
}

TEST_F(VLDMenuWatchTest, SpellingKeyEquivalentsAllowMoreModifiers) {
    menus->setupMenuWatch();
    openDrawing();
    Menu& spelling = submenu(kSpellingSubmenuTag);
    MenuItem* chosen = nullptr;
    // Shift is held in addition to Command, and the spelling submenu still finds item 420002 for
    // the semicolon.
    const Event commandShift =
        Event::keyEvent(platform::EventType::keyDown, {}, platform::kCommandKeyFlag | platform::kShiftKeyFlag,
                        0, ";", ";", false, 0);
    EXPECT_TRUE(spelling.delegate()->menuHasKeyEquivalent(spelling, commandShift, &chosen));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->tag(), 420002);
    view.textValid = false;
    // Only the return value counts here, since chosen still holds the item from the successful
    // call above.
    EXPECT_FALSE(spelling.delegate()->menuHasKeyEquivalent(spelling, commandShift, &chosen));
}

TEST_F(VLDMenuWatchTest, AFindKeyIsJudgedOnTextFlagsTakenAsItIsPressed) {
    menus->setupMenuWatch();
    menus->launchCleanup();
    openDrawing();
    MenuItem& find = *submenu(kFindSubmenuTag).itemWithTag(kFindPanelItemTag);
    int performed = 0;
    find.setAction([&performed](MenuItem&) { ++performed; });
    // The validator writes into the same list as the view's refreshes, which makes their relative
    // order visible.
    find.setValidator([this](const MenuItem&) {
        view.calls.push_back("validate");
        return true;
    });
    view.calls.clear();
    EXPECT_TRUE(platform::Menu::mainMenu()->performKeyEquivalent(keyDown("f", platform::kCommandKeyFlag)));
    // The text flags must be refreshed before the item is validated. In the opposite order the key
    // press would be judged on flags left from an earlier moment.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"prepareValidateText", "validate"}));
    EXPECT_EQ(performed, 1);
}
