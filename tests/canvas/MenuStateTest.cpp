// The drawing view's menu state: the flags recomputed once the selection settles, and the check marks,
// titles and submenus it sets in the main menu.

#include "MenuStateFixture.h"
#include "canvas/commands/MenuValidation.h"

#include "canvas/CanvasNewTextStyle.h"
#include "preferences/VLDMenuTags.h"
#include "text/VLDTextArea.h"

#include "platform/Clock.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

using platform::ControlState;
using platform::Ref;

namespace {

// A clock the test moves, for the main run loop's timers.
struct TestTime {
    // The clock starts at 1000 and goes to the main run loop at once, so a TestTime is declared
    // before the fixture whose timers it is to drive.
    TestTime() : clock(platform::make<platform::TestClock>(1000)) {
        platform::RunLoop::main().setClock(clock);
    }
    // Seconds count from the clock's start, not from the last call: advanceTo(1.3) after
    // advanceTo(1) runs the loop until 1001.3, a step of 0.3.
    void advanceTo(double seconds) { platform::RunLoop::main().runUntil(1000 + seconds); }
    Ref<platform::TestClock> clock;
};

// A text area whose text reports the traits it is told.
class TraitsText : public VLDTextArea {
public:
    // The last three outputs are not written, so the caller keeps whatever values it passed in for
    // them. Bold and italic are both reported as accepted; whether they are on comes from the two
    // fields.
    void checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold, bool* isItalic, bool*,
                                bool*, bool*) const override {
        *acceptsBold = *acceptsItalic = true;
        *isBold = bold;
        *isItalic = italic;
    }
    bool bold = false;
    bool italic = false;
};

// Writes just the two bold outputs. Italic and the rest stay untouched, so a caller has to set its
// defaults before asking.
class BoldNewTextStyle : public CanvasNewTextStyle {
public:
    void checkTraitsAcceptsBold(bool* acceptsBold, bool*, bool* isBold, bool*, bool*, bool*,
                                bool*) const override {
        *acceptsBold = *isBold = true;
    }
    void checkTraitsAcceptsUnderline(bool*, std::int32_t*, std::int32_t*) const override {}
};

// Creating one is enough to bring its style into force: the test below passes it to nothing, and
// the next preparation already sees bold.
class StyledCanvasApp : public FakeCanvasAppHooks {
public:
    // The pointer refers to a member, so it is good only while this object lives.
    const CanvasNewTextStyle* textStyleForNew() const override { return &style; }
    BoldNewTextStyle style;
};

// Filled by position, so the field order is tied to stackingFlags and to the rows of the case
// table. All eight are bool: a swapped pair would still compile and compare the wrong flags.
struct Flags {
    bool front, back, forward, backward, selectionFront, selectionBack, selectionForward, selectionBackward;
    friend bool operator==(const Flags&, const Flags&) = default;
};

// Narrows the menu flags to the stacking ones, so that others, such as acceptsFill, have no part
// in the comparison.
Flags stackingFlags(const ViewMenuState::MenuFlags& f) {
    return {f.canSendFront,
            f.canSendBack,
            f.canSendForward,
            f.canSendBackward,
            f.canSendSelectionFront,
            f.canSendSelectionBack,
            f.canSendSelectionForward,
            f.canSendSelectionBackward};
}

} // namespace

TEST(MenuState, QuickSelectionsPrepareOnceAfterTheLastAndAToolbarItemForcesAPendingRun) {
    TestTime time;
    TestMainMenu menu({{kStackingSubmenuTag, {kSendToBackItemTag}}});
    CanvasFixture f({taggedLayer("A", VLDLayer::kLayerStateActive, 4)});
    time.advanceTo(1);
    // The first second lets a preparation caused by building the fixture run out, so that what is
    // pending later stems from the selections below.
    ASSERT_FALSE(f.view->menuState().menuPreparationPending());
    selectTags(f, {"g3"});
    time.advanceTo(1.3);
    selectTags(f, {"g2"});
    time.advanceTo(1.6);
    // The wait restarts with this last change and ends at 1.6 + 0.5 = 2.1; the checks at 2.05 and
    // 2.11 lie just either side of that.
    selectTags(f, {"g1"});
    // Half a second after the first change nothing has been recomputed.
    time.advanceTo(2.05);
    // g3 and g2 also have graphics beneath them, so a run for either earlier selection would
    // already have set this flag.
    EXPECT_FALSE(f.view->menuState().menuFlags().canSendBack);
    EXPECT_TRUE(f.view->menuState().menuPreparationPending());
    time.advanceTo(2.11);
    EXPECT_TRUE(f.view->menuState().menuFlags().canSendBack);
    EXPECT_FALSE(f.view->menuState().menuPreparationPending());

    Ref<platform::View> window = platform::make<platform::View>(platform::makeRect(0, 0, 500, 400));
    window->addSubview(f.view);
    selectTags(f, {"g0"});
    ASSERT_TRUE(f.view->menuState().menuPreparationPending());
    // Time does not advance here, and canSendBack is still true from g1. A stale flag would enable
    // the item, so the refusal for g0, the bottom graphic, shows that validation ran the pending
    // preparation first.
    EXPECT_FALSE(MenuValidation(*f.view).validateToolbarItem(TestMainMenu::item(kSendToBackItemTag)));
    EXPECT_FALSE(f.view->menuState().menuPreparationPending());
}

TEST(MenuState, StackingFlagsFollowWhereTheSelectionLies) {
    struct Case {
        const char* name;
        // An initializer_list only refers to its strings. Brace-initialising the array of
        // aggregates keeps them alive as long as the array; a Case constructor taking the list
        // would leave it dangling.
        std::initializer_list<std::string> selection;
        Flags expected;
    };
    // The pair g0, g1 cannot go further back, but g0, g2 can, since g1 lies between them. The five
    // graphics g0 to g4 get all flags even though they fill the bottom without a gap, so the
    // limits on the smaller block do not apply to them.
    const Case cases[] = {
        {"topmost single graphic", {"g5"}, {false, true, false, true, false, false, false, false}},
        {"bottom single graphic", {"g0"}, {true, false, true, false, false, false, false, false}},
        {"block at the bottom", {"g0", "g1"}, {true, false, true, false, true, false, true, false}},
        {"block at the top", {"g4", "g5"}, {false, true, false, true, false, true, false, true}},
        {"gap in the block", {"g0", "g2"}, {true, true, true, true, true, true, true, true}},
        {"five graphics", {"g0", "g1", "g2", "g3", "g4"}, {true, true, true, true, true, true, true, true}},
    };
    CanvasFixture f({taggedLayer("A", VLDLayer::kLayerStateActive, 6)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectTags(f, c.selection);
        // Called directly, this fills the flags without waiting for the run loop.
        f.view->menuState().prepareBezierCheck();
        EXPECT_EQ(stackingFlags(f.view->menuState().menuFlags()), c.expected);
    }
}

TEST(MenuState, AttributeFlagsDescribeTheFirstGraphicThatTakesAny) {
    CanvasFixture f({taggedLayer("A", VLDLayer::kLayerStateActive, 3)});
    // The cast holds because taggedLayer fills its layer with AttributeShape objects.
    static_cast<AttributeShape&>(f.graphic("g1")).style = true;
    auto& arrowed = static_cast<AttributeShape&>(f.graphic("g2"));
    // Both g1 and g2 take a style but only g2 takes arrows, so acceptsArrows tells which one was
    // described: choosing g2, which is selected first, would turn it on.
    arrowed.style = arrowed.arrows = true;
    // Painting order decides, not the order of selecting.
    selectTags(f, {"g2", "g1"});
    f.view->menuState().prepareBezierCheck();
    EXPECT_TRUE(f.view->menuState().menuFlags().acceptsFill);
    EXPECT_FALSE(f.view->menuState().menuFlags().acceptsArrows);
}

TEST(MenuState, TextTraitsFollowTheSelectionAndTheNewTextStyleWithout) {
    TestMainMenu menu({{kTextMenuTag, {kItalicItemTag, kBoldItemTag}}});
    CanvasFixture f({taggedLayer("A", VLDLayer::kLayerStateActive, 1)});
    Ref<TraitsText> text = platform::make<TraitsText>();
    text->italic = true;
    f.document->addGraphic(text);
    f.view->selectGraphic(text);
    // The text is validated before the marks are set, and the pair is repeated in this order after
    // each change of selection or new-text style.
    f.view->menuState().prepareValidateText();
    f.view->menuState().prepareBoldAndItalicCheckMarks();
    ASSERT_EQ(TestMainMenu::state(kItalicItemTag), ControlState::on);
    selectTags(f, {"g0"});
    f.view->menuState().prepareValidateText();
    f.view->menuState().prepareBoldAndItalicCheckMarks();
    // A selection without text has to clear the mark that the italic text left on.
    EXPECT_EQ(TestMainMenu::state(kItalicItemTag), ControlState::off);

    f.view->clearSelection();
    f.view->menuState().prepareValidateText();
    f.view->menuState().prepareBoldAndItalicCheckMarks();
    EXPECT_EQ(TestMainMenu::state(kBoldItemTag), ControlState::off);
    // The selection stays empty from here on, so the mark can go from off to on only through the
    // style for new text.
    StyledCanvasApp styled;
    f.view->menuState().prepareValidateText();
    f.view->menuState().prepareBoldAndItalicCheckMarks();
    EXPECT_EQ(TestMainMenu::state(kBoldItemTag), ControlState::on);
}

TEST(MenuState, OneLayerGivesTheLayerSubmenusOneDisabledItem) {
    TestMainMenu menu({{kOutlineSubmenuTag, {kOutlineLayersSubmenuTag}},
                       {kCloakSubmenuTag, {kCloakLayerVerticesSubmenuTag, kCloakLayerGuidelinesSubmenuTag}}});
    // TestMainMenu builds a single level of submenus, so the nested ones that the preparations
    // fill are attached by hand.
    for (const std::int64_t tag :
         {kOutlineLayersSubmenuTag, kCloakLayerVerticesSubmenuTag, kCloakLayerGuidelinesSubmenuTag})
        TestMainMenu::item(tag).setSubmenu(platform::make<platform::Menu>("Layers"));
    CanvasFixture f({taggedLayer("Only", VLDLayer::kLayerStateActive, 1)});
    f.view->menuState().prepareOutlineLayersSubmenu();
    f.view->menuState().prepareCloakLayerVerticesSubmenu();
    f.view->menuState().prepareCloakLayerGuidelinesSubmenu();
    for (const std::int64_t tag :
         {kOutlineLayersSubmenuTag, kCloakLayerVerticesSubmenuTag, kCloakLayerGuidelinesSubmenuTag}) {
        SCOPED_TRACE(tag);
        const platform::Menu& submenu = TestMainMenu::submenu(tag);
        ASSERT_EQ(submenu.items().size(), 1u);
        EXPECT_EQ(submenu.items().front()->title(), "Only");
        EXPECT_FALSE(submenu.items().front()->isEnabled());
        // Automatic enabling has to be off too, or menu validation could override the disabled
        // state set on the item.
        EXPECT_FALSE(submenu.autoenablesItems());
    }
}

TEST(MenuState, CloakMarksShowTheMixedStateWhenTheSelectionDisagrees) {
    TestMainMenu menu({{kCloakSubmenuTag, {kCloakFirstItemTag, kCloakGuidelinesItemTag}}});
    CanvasFixture f({taggedLayer("A", VLDLayer::kLayerStateActive, 3)});
    f.graphic("g0").performCloakVertices();
    f.graphic("g2").performCloakVertices();
    selectTags(f, {"g0", "g1", "g2"});
    f.view->menuState().prepareCloakCheckmarks();
    // Vertices are cloaked on two of the three graphics, which gives mixed; guidelines are cloaked
    // on none, which gives off. Leaving out g1 makes the selection agree.
    EXPECT_EQ(TestMainMenu::state(kCloakFirstItemTag), ControlState::mixed);
    EXPECT_EQ(TestMainMenu::state(kCloakGuidelinesItemTag), ControlState::off);
    selectTags(f, {"g0", "g2"});
    f.view->menuState().prepareCloakCheckmarks();
    EXPECT_EQ(TestMainMenu::state(kCloakFirstItemTag), ControlState::on);
}
