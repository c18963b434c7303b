// The details drawer's group, interactive and pivot tabs: what each shows of its group, and how typed
// sizes, member positions, restacking, removal, edit modes, pivot angles, fractions, positions and
// nesting change it with one undo step each, while entries that change nothing register nothing.

#include "window/GDetailsTabFixture.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDLock.h"
#include "document/VLDDisplayDetails.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDPercentFormat.h"
#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"
#include "model/VLDInteractive.h"
#include "model/VLDPivotInteractive.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDRectangle.h"
#include "window/VLDGDetailsGroupTab.h"
#include "window/VLDGDetailsInteractiveTab.h"
#include "window/VLDGDetailsPivotTab.h"
#include "window/VLDGDetailsShapeTabs.h"

#include "platform/AttributedString.h"
#include "platform/Menu.h"
#include "platform/Sound.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::Ref;
namespace tab = gdetails_tab;

// Runs the details drawer's group, interactive and pivot tabs against groups whose members are
// built from plain rectangles, so that expected sizes and positions can be worked out by hand. A
// test adds its group to the document, calls a tab action inside step(), and then checks the
// group, the text shown and the undo manager. Tables of cases build or add a group for each row
// where undo is checked, since a row relies on starting with nothing to undo. Changes made
// directly to a group that is already shown need a sync before the drawer is read.
Ref<VLDRectangle> box(double x, double y, double width, double height) {
    const Ref<VLDRectangle> rect = platform::make<VLDRectangle>();
    rect->bezCreateWithRect(platform::makeRect(x, y, width, height));
    return rect;
}

// Adds short ways to reach the tabs, to build the two kinds of group most tests use, and to format
// expected texts. The texts go through the document's display details and the active layer, as on
// the drawer, so the tests hold no fixed decimals or unit names.
class GDetailsGroupTabsTest : public GDetailsTabFixture {
protected:
    VLDGDetailsGroupTab& groupTab() { return drawer().shapeTabs().group(); }
    VLDGDetailsPivotTab& pivotTab() { return drawer().shapeTabs().pivot(); }
    // A plain group of count boxes 20 apart, each 10 wide and 40 tall, the picked one given.
    Ref<VLDGroup> group(std::size_t count, std::uint64_t picked = 0) {
        // With count boxes the group is 20 * (count - 1) + 10 wide, so three boxes run from 100 to
        // 150 and two from 100 to 130.
        const Ref<VLDGroup> made = platform::make<VLDGroup>();
        for (std::size_t i = 0; i < count; ++i)
            made->groupAddGraphic(box(100 + 20.0 * static_cast<double>(i), 100, 10, 40));
        // The pick is a zero-based index, while the drawer shows it counted from one. It is set
        // before add(), so that the drawer finds it when it first shows the group.
        made->setLastTickledMember(picked);
        return add(made);
    }
    // The box covers 100 to 180 across and 100 to 140 down, the oval 150 to 180 across and 120 to
    // 180 down, so together they fill a square of 80 from (100, 100). The oval gets its rectangle
    // after it has joined the group, and the cast relies on it being the second member.
    Ref<VLDPivotInteractive> pivot() {
        const Ref<VLDPivotInteractive> made = platform::make<VLDPivotInteractive>();
        made->groupAddGraphic(box(100, 100, 80, 40));
        made->groupAddGraphic(platform::make<VLDOval>());
        static_cast<VLDOval&>(*made->groupArray()[1]).bezCreateWithRect(platform::makeRect(150, 120, 30, 60));
        return add(made);
    }
    std::string length(double value) {
        return *document->displayDetails()->length(value, document->activeLayer());
    }
    std::string angle(double radians) {
        return *document->displayDetails()->angle(radians, document->activeLayer());
    }
    // Four half handle widths, so two whole handles. A typed size of 0 ends at this value, and a
    // group that is no wider than this refuses a new width.
    double minimum() { return 4 * controller->graphicHalfHandleWidth(); }
};

// ---- Group: what it shows

TEST_F(GDetailsGroupTabsTest, AGroupShowsItsSizeMemberAndButtonsForThePickedMember) {
    // The picked member is a zero-based index, and the last three flags say which buttons are
    // expected to be enabled. Sending to the back shares the backward flag.
    struct Case {
        const char* name;
        std::size_t members;
        std::uint64_t picked;
        bool connected;
        bool remove, forward, backward;
    };
    // Forward is off for the last member and backward for the first. Removal is off with two
    // members, since a group keeps at least two, and also when a member has a connection, even
    // though the connected one is at index 1 and the picked one at index 0.
    const Case cases[] = {
        {"two members, first picked", 2, 0, false, false, true, false},
        {"three members, first picked", 3, 0, false, true, true, false},
        {"three members, middle picked", 3, 1, false, true, true, true},
        {"three members, last picked", 3, 2, false, true, false, true},
        {"three members, one connected", 3, 0, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDGroup> shown = group(c.members, c.picked);
        if (c.connected) {
            // The connector is a loose box that is not added to the document, because the member
            // needs no more than a registered connection. Registering it happens behind the
            // drawer's back, hence the sync.
            const Ref<VLDGraphic> connector = box(0, 0, 5, 5);
            connector->setGraphicTagString("01000000");
            shown->groupArray()[1]->registerConnectionFromGraphic(*connector);
            drawer().syncGDetailsDrawer();
        }
        EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kGroup);
        EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kShapeTab);
        VLDGDetailsGroupTab& t = groupTab();
        EXPECT_EQ(t.kindField().stringValue(), VLDGroup::typeNameForMenu());
        EXPECT_EQ(t.widthField().stringValue(), length(20.0 * static_cast<double>(c.members - 1) + 10));
        EXPECT_EQ(t.heightField().stringValue(), length(40));
        EXPECT_EQ(t.memberPositionField().stringValue(), std::to_string(c.picked + 1));
        EXPECT_EQ(t.memberClassNameField().stringValue(), VLDRectangle::typeNameForMenu());
        EXPECT_EQ(t.memberPositionStepper().minimum, 0);
        // The range runs from 0 to two past the member count, 0 to 5 for three members, so the
        // stepper can go beyond either end. Such values are then wrapped by the same rule as typed
        // ones.
        EXPECT_EQ(t.memberPositionStepper().maximum, static_cast<std::int64_t>(c.members) + 2);
        EXPECT_EQ(t.removeFromButton().enabled, c.remove);
        EXPECT_EQ(t.sendForwardButton().enabled, c.forward);
        EXPECT_EQ(t.sendBackwardButton().enabled, c.backward);
        EXPECT_EQ(t.sendToBackButton().enabled, c.backward);
        // Unlike the other three stacking buttons, this one stays enabled in every row, even with
        // the last member picked.
        EXPECT_TRUE(t.sendToFrontButton().enabled);
    }
}

TEST_F(GDetailsGroupTabsTest, AGroupThatMayNotMoveShowsItsPlaceAndSizeInTheLockColour) {
    const Ref<VLDGroup> shown = group(3);
    VLDGDetailsGroupTab& t = groupTab();
    // The colour is checked before the lock as well, so that the test cannot pass on fields that
    // have the lock colour from the start.
    for (platform::TextField* field : {&t.xField(), &t.widthField(), &t.memberPositionField()})
        EXPECT_TRUE(field->textColor()->isEqual(*platform::Color::black()));
    // The lock is a mutable one made from the shared default, so setting the move lock leaves the
    // default that others share as it was. The group is then handed an immutable lock built from
    // it.
    const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(*VLDLock::sharedDefaultDefault());
    lock->setMoveLock(true);
    shown->setVLDLock(VLDLock::withLock(*lock));
    drawer().syncGDetailsDrawer();
    for (platform::TextField* field :
         {&t.xField(), &t.yField(), &t.widthField(), &t.heightField(), &t.memberPositionField()})
        EXPECT_TRUE(field->textColor()->isEqual(*VLDGDetailsDrawer::lockColor()));
}

// ---- Group: the picked member

TEST_F(GDetailsGroupTabsTest, AMemberPositionWrapsAndOnlyAChangeIsUndone) {
    // The typed text counts from one and the expected pick from zero, so typing 3 gives index 2.
    // Rows with undone set to false leave the pick at index 1, where the group starts.
    struct Case {
        const char* typed;
        std::uint64_t picked;
        bool undone;
    };
    // Wrapping is not a remainder: whatever lies below the first position picks the last member,
    // and whatever lies above the last picks the first. By remainder -7 would give index 1, but
    // index 2 is expected. The entry 1e30 fits no 64-bit integer, so it cannot be settled by
    // converting it first. The sum 1+1 comes to 2, the position already shown.
    const Case cases[] = {
        {"3", 2, true},    {"0", 2, true},     {"-7", 2, true}, {"4", 0, true},
        {"1e30", 0, true}, {"-1e30", 2, true}, {"1", 0, true},  {"2", 1, false},
        {"1+1", 1, false}, {"abc", 1, false},  {"", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "'");
        const Ref<VLDGroup> shown = group(3, 1);
        step([&] { groupTab().groupMemberPositionTextFieldAction(typed(c.typed)); });
        EXPECT_EQ(shown->lastTickledMember(), c.picked);
        EXPECT_EQ(undo().canUndo(), c.undone);
        // The field has to show where the pick ended up, not what was typed: after 0 it reads 3,
        // and after abc it reads 2 again.
        EXPECT_EQ(groupTab().memberPositionField().stringValue(), std::to_string(c.picked + 1));
        if (!c.undone)
            continue;
        EXPECT_EQ(undo().undoActionName(), "Change Group Member");
        undo().undo();
        EXPECT_EQ(shown->lastTickledMember(), 1u);
    }
    // The stepper runs through the same rule: stepping below the first picks the last.
    const Ref<VLDGroup> stepped = group(3, 0);
    step([&] { groupTab().groupMemberPositionStepperAction(0); });
    EXPECT_EQ(stepped->lastTickledMember(), 2u);
    EXPECT_EQ(groupTab().memberPositionField().stringValue(), "3");
}

TEST_F(GDetailsGroupTabsTest, RestackingMovesThePickedMemberAndUndoesToItsOldPlace) {
    // The action is a pointer to a member function, which lets one loop press four different
    // buttons. Both indices count from zero, and the highest index is the front.
    struct Case {
        const char* name;
        void (VLDGDetailsGroupTab::*action)();
        std::uint64_t picked;
        std::uint64_t moved; // kNotFound: nothing moves
    };
    const std::uint64_t none = platform::kNotFound;
    const Case cases[] = {
        {"to front", &VLDGDetailsGroupTab::groupSendToFrontButtonAction, 0, 2},
        {"to back", &VLDGDetailsGroupTab::groupSendToBackButtonAction, 2, 0},
        {"forward", &VLDGDetailsGroupTab::groupSendForwardButtonAction, 1, 2},
        {"backward", &VLDGDetailsGroupTab::groupSendBackwardButtonAction, 1, 0},
        {"forward from the last", &VLDGDetailsGroupTab::groupSendForwardButtonAction, 2, none},
        {"backward from the first", &VLDGDetailsGroupTab::groupSendBackwardButtonAction, 0, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDGroup> shown = group(3, c.picked);
        // Copies the list of references, so the comparisons below test which member stands where
        // and not just what the members look like.
        const std::vector<Ref<VLDGraphic>> before = shown->groupArray();
        step([&] { (groupTab().*c.action)(); });
        if (c.moved == none) {
            EXPECT_EQ(shown->groupArray(), before);
            EXPECT_FALSE(undo().canUndo());
            continue;
        }
        EXPECT_EQ(shown->groupArray()[c.moved], before[c.picked]);
        EXPECT_EQ(shown->lastTickledMember(), c.moved);
        EXPECT_EQ(groupTab().memberPositionField().stringValue(), std::to_string(c.moved + 1))
            << "the drawer follows";
        EXPECT_EQ(undo().undoActionName(), "Change Group Member Position");
        undo().undo();
        EXPECT_EQ(shown->groupArray(), before);
        // The pick has to return along with the order. Were it left at the new index, the drawer
        // would show another member as the picked one after the undo.
        EXPECT_EQ(shown->lastTickledMember(), c.picked);
    }
}

TEST_F(GDetailsGroupTabsTest, RemovingTakesThePickedMemberOutBehindTheGroupAsOneStep) {
    // This graphic takes index 0 of the layer and pushes the group to index 1. Without it the
    // member would land at index 0, which could not be told from simply being sent to the back.
    const Ref<VLDRectangle> behind = add(box(0, 0, 5, 5));
    const Ref<VLDGroup> shown = group(3, 1);
    const Ref<VLDGraphic> member = shown->groupArray()[1];
    VLDLayer& layer = *document->activeLayer();
    // The counts are asserted and not just expected, because the lines below index into the lists
    // and would read past the end if they were too short.
    ASSERT_EQ(layer.layerGraphics().size(), 2u);
    step([&] { groupTab().groupRemoveFromButtonAction(); });
    ASSERT_EQ(shown->groupArray().size(), 2u);
    ASSERT_EQ(layer.layerGraphics().size(), 3u);
    EXPECT_EQ(layer.layerGraphics()[0].get(), behind.get());
    EXPECT_EQ(layer.layerGraphics()[1].get(), member.get()) << "at the group's own index";
    EXPECT_EQ(layer.layerGraphics()[2].get(), shown.get());
    const auto& selected = view().selectedGraphics();
    // This checks how many graphics are selected after the removal, not which ones.
    EXPECT_EQ(selected.size(), 2u);
    EXPECT_EQ(undo().undoActionName(), "Drop Group Member");
    undo().undo();
    // Taking the member out of the group and putting it into the layer belong to the same undo
    // group. If they were separate, one undo would leave something to take back, and the member
    // could be in both places or in neither.
    EXPECT_FALSE(undo().canUndo()) << "one step";
    ASSERT_EQ(shown->groupArray().size(), 3u);
    EXPECT_EQ(shown->groupArray()[1], member);
    EXPECT_EQ(layer.layerGraphics().size(), 2u);

    // A group of two keeps both.
    const Ref<VLDGroup> pair = group(2, 1);
    // Removal is refused at two members even when the action is called directly, so the rule does
    // not rest on the button being disabled.
    step([&] { groupTab().groupRemoveFromButtonAction(); });
    EXPECT_EQ(pair->groupArray().size(), 2u);
    EXPECT_FALSE(undo().canUndo());
}

// ---- Group: size

TEST_F(GDetailsGroupTabsTest, AWidthScalesAboutTheCentreAndAMirrorUndoesBack) {
    const Ref<VLDGroup> shown = group(3); // 100..150 across
    // The centre across is 125, so a width of 100 reaches from 75 to 175. The top and the height
    // stay as they were.
    step([&] { groupTab().groupWidthTextFieldAction(typed("100")); });
    expectRect(shown->hiddenBounds(), 75, 100, 100, 40);
    EXPECT_EQ(undo().undoActionName(), "Change Width of Group");
    EXPECT_EQ(groupTab().widthField().stringValue(), length(100));
    undo().undo();
    expectRect(shown->hiddenBounds(), 100, 100, 50, 40);

    // A height of 0 is raised to the minimum instead of being refused, and it is a change that can
    // be undone. The centre down is 120, so the new top lies half the minimum above it.
    step([&] { groupTab().groupHeightTextFieldAction(typed("0")); });
    expectRect(shown->hiddenBounds(), 100, 120 - minimum() / 2, 50, minimum());
    EXPECT_EQ(undo().undoActionName(), "Change Height of Group");
    undo().undo();
    expectRect(shown->hiddenBounds(), 100, 100, 50, 40);

    // Minus the width mirrors the group about its centre: the first member lands last.
    const Ref<VLDGraphic> first = shown->groupArray()[0];
    // The group's bounds are the same after a mirror, so they cannot prove that it happened. The
    // first box does: its span of 100 to 110 turns about 125 into 140 to 150.
    step([&] { groupTab().groupWidthTextFieldAction(typed("-50")); });
    expectRect(shown->hiddenBounds(), 100, 100, 50, 40);
    expectRect(first->hiddenBounds(), 140, 100, 10, 40);
    undo().undo();
    expectRect(first->hiddenBounds(), 100, 100, 10, 40);
    // Redo has to mirror again. If it merely set the width back to 50, the first box would stay at
    // 100.
    undo().redo();
    expectRect(first->hiddenBounds(), 140, 100, 10, 40);
}

TEST_F(GDetailsGroupTabsTest, AWidthThatChangesNothingOrIsNoNumberRegistersNothing) {
    // The second entry is off by a ten-millionth of a millionth, which is rounding noise and no
    // new width. The entry 1/0 is a valid expression without a finite result, so it is treated
    // like text that is no number.
    for (const std::string entry : {"50", "50.0000000000001", "abc", "", "1/0"}) {
        SCOPED_TRACE("typed '" + entry + "'");
        const Ref<VLDGroup> shown = group(3);
        step([&] { groupTab().groupWidthTextFieldAction(typed(entry)); });
        expectRect(shown->hiddenBounds(), 100, 100, 50, 40);
        EXPECT_FALSE(undo().canUndo());
        EXPECT_EQ(groupTab().widthField().stringValue(), length(50));
    }
    // A group two handles wide or less beeps and keeps its size.
    const Ref<VLDGroup> narrow = platform::make<VLDGroup>();
    // The box is exactly as wide as the minimum, which tests the limit itself: equality is already
    // too narrow to scale.
    narrow->groupAddGraphic(box(100, 100, minimum(), 10));
    add(narrow);
    // The count is not reset here, so the test remembers it and looks for one beep more.
    const int beeps = platform::Sound::beepCount();
    step([&] { groupTab().groupWidthTextFieldAction(typed("100")); });
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 1);
    EXPECT_NEAR(narrow->hiddenBounds().size.width, minimum(), 1e-9);
    EXPECT_FALSE(undo().canUndo());
}

// ---- Group: edit mode

TEST_F(GDetailsGroupTabsTest, ChoosingAnEditModeIsOneStepAndTheCurrentOneNone) {
    const Ref<VLDGroup> shown = group(3);
    shown->assignGroupEdit(kGroupEditFree);
    drawer().syncGDetailsDrawer();
    // The mode is set directly and the drawer synced before the history is emptied, so whatever
    // these steps may have registered cannot be mistaken for a result of the popup action.
    undo().removeAllActions();
    EXPECT_EQ(groupTab().editPopupButton().titleOfSelectedItem(), "Free");
    // Free is the mode already in force and Nonsense matches no title in the popup. Both have to
    // leave the mode alone and register nothing.
    for (const char* same : {"Free", "Nonsense"}) {
        step([&] { groupTab().groupEditPopupAction(same); });
        EXPECT_EQ(shown->groupEdit(), kGroupEditFree) << same;
        EXPECT_FALSE(undo().canUndo()) << same;
    }
    step([&] { groupTab().groupEditPopupAction("Solid"); });
    EXPECT_EQ(shown->groupEdit(), kGroupEditSolid);
    EXPECT_EQ(undo().undoActionName(), "Change Group Edit Detail");
    EXPECT_EQ(groupTab().editPopupButton().titleOfSelectedItem(), "Solid");
    undo().undo();
    EXPECT_EQ(shown->groupEdit(), kGroupEditFree);
    // The stored mode and the one in effect are asked for separately, because a drawing's own
    // level can override what a group stores.
    EXPECT_EQ(shown->groupEditInEffect(), kGroupEditFree);
}

TEST_F(GDetailsGroupTabsTest, EditModeTitlesAreColouredByTheDrawingsLevel) {
    // Per level, which of Free, Rigid, Fixed and Solid are overridden (orange-red) rather than blue.
    struct Case {
        std::int32_t level;
        std::array<bool, 4> overridden;
    };
    // A mode counts as overridden when it comes before the drawing's level in the order Free,
    // Rigid, Fixed, Solid. At Fixed, for example, Free and Rigid are overridden. The unknown level
    // behaves like Solid. The last row goes back to Free, which proves that titles coloured
    // earlier turn blue again.
    const Case cases[] = {
        {kGroupEditFree, {false, false, false, false}}, {kGroupEditRigid, {true, false, false, false}},
        {kGroupEditFixed, {true, true, false, false}},  {kGroupEditSolid, {true, true, true, false}},
        {kGroupEditUnknown, {true, true, true, false}}, {kGroupEditFree, {false, false, false, false}},
    };
    // One group serves the whole table, since the level belongs to the document. The return value
    // can be dropped because the group has been added to the document.
    group(3);
    for (const Case& c : cases) {
        document->setGroupEdit(c.level);
        drawer().syncGDetailsDrawer();
        const platform::PopUpButton& popup = groupTab().editPopupButton();
        // Asserted, as the loop below asks for four items by index.
        ASSERT_EQ(popup.numberOfItems(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " item " + popup.itemAtIndex(i)->title());
            const platform::AttributedString* title = popup.itemAtIndex(i)->attributedTitle().get();
            ASSERT_TRUE(title);
            const Ref<const platform::Color> color =
                title->attributesAtIndex(0).color(platform::kForegroundColorAttributeName);
            ASSERT_TRUE(color);
            const Ref<const platform::Color> expected = c.overridden[i]
                                                            ? VLDGDetailsGroupTab::overriddenModeColor()
                                                            : VLDGDetailsGroupTab::ownModeColor();
            EXPECT_TRUE(color->isEqual(*expected));
        }
    }
}

// ---- Interactive

TEST_F(GDetailsGroupTabsTest, AnInteractiveGroupShowsItsNameAndAFrozenOneItsSizeInRed) {
    // The groups are made along with the table but stay empty until their turn in the loop, where
    // each gets its box just before it is added.
    struct Case {
        Ref<VLDInteractive> group;
        bool frozen;
    };
    const Case cases[] = {
        {platform::make<VLDInteractive>(), false},
        {platform::make<VLDUniformScaleInteractive>(), false},
        {platform::make<VLDFreezeInteractive>(), true},
    };
    // The same tab shows all three groups one after the other, so a frozen look or an enabled
    // field left over from another row would be caught.
    VLDGDetailsInteractiveTab& t = drawer().shapeTabs().interactive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group->graphicDetailsName());
        c.group->groupAddGraphic(box(100, 100, 80, 40));
        add(c.group);
        EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kInteractive);
        EXPECT_EQ(t.titleField().stringValue(), c.group->graphicDetailsName());
        const platform::Rect bounds = c.group->hiddenBounds();
        EXPECT_EQ(t.xField().stringValue(), length(bounds.origin.x));
        EXPECT_EQ(t.xLowerRightField().stringValue(), length(platform::maxX(bounds)));
        EXPECT_EQ(t.yLowerRightField().stringValue(), length(platform::maxY(bounds)));
        // The label names the corner whose position the lower right fields show, so it is compared
        // with the grid reference's own name for the bottom right.
        EXPECT_EQ(t.oppositeLabel().stringValue(),
                  *VLDGridRef::nameFromGridRefPosition(kGridRefBottomRight, true));
        // A frozen group cannot be resized, so its size fields are both disabled and coloured. For
        // the others the same fields have to be enabled and black.
        EXPECT_EQ(t.widthField().isEnabled(), !c.frozen);
        EXPECT_EQ(t.heightField().isEnabled(), !c.frozen);
        const Ref<const platform::Color> expected =
            c.frozen ? VLDGDetailsInteractiveTab::frozenSizeColor() : platform::Color::black();
        EXPECT_TRUE(t.widthField().textColor()->isEqual(*expected));
        EXPECT_TRUE(t.heightField().textColor()->isEqual(*expected));
    }
}

// ---- Pivot

TEST_F(GDetailsGroupTabsTest, APivotGroupShowsItsAngleFractionsAndNesting) {
    const Ref<VLDPivotInteractive> shown = pivot();
    // The setter takes radians while rotationDegrees() answers in degrees, so 30 has to be
    // converted on the way in but not on the way out.
    shown->setPivotAngle(degreesToRadians(30));
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kPivot);
    VLDGDetailsPivotTab& t = pivotTab();
    EXPECT_NEAR(shown->rotationDegrees(), 30, 1e-9);
    EXPECT_EQ(t.angleField().stringValue(), angle(degreesToRadians(30)));
    EXPECT_EQ(t.pivotXField().stringValue(), length(shown->pivotPoint().x));
    EXPECT_EQ(t.pivotYField().stringValue(), length(shown->pivotPoint().y));
    // A new pivot group has the Fixed mode, which the box shows as on. Switching the group to
    // Solid below turns it off after a sync.
    EXPECT_TRUE(t.nestingButton().on) << "Fixed nests";
    shown->setGroupEdit(kGroupEditSolid);
    drawer().syncGDetailsDrawer();
    EXPECT_FALSE(t.nestingButton().on);
}

TEST_F(GDetailsGroupTabsTest, ATypedPivotAngleTurnsTheGroupAsOneStep) {
    const Ref<VLDPivotInteractive> shown = pivot();
    const std::string shownZero = pivotTab().angleField().stringValue();
    // The expected angle is worked out by the document's own angle format and the layer's scale,
    // since a typed 30 need not mean 30 degrees in the stored sense. The result is in radians.
    const double thirty =
        document->displayDetails()->angleFormat().angleWithValue(30, *document->activeLayer()->layerScale());
    step([&] { pivotTab().pivotAngleTextFieldAction(typed("20+10")); });
    // The typed sum 20+10 is evaluated to 30 before it is used. The group's rotation is normalized
    // first, so that an angle a full turn away, such as -330 for 30, would still compare as equal.
    EXPECT_NEAR(normalizedAngle(degreesToRadians(shown->rotationDegrees())), thirty, 1e-9);
    EXPECT_EQ(pivotTab().angleField().stringValue(), angle(thirty));
    EXPECT_EQ(undo().undoActionName(), "Change Pivot Angle");
    undo().undo();
    EXPECT_NEAR(shown->rotationDegrees(), 0, 1e-9);
    EXPECT_EQ(pivotTab().angleField().stringValue(), shownZero);
    undo().redo();
    EXPECT_NEAR(normalizedAngle(degreesToRadians(shown->rotationDegrees())), thirty, 1e-9);
}

TEST_F(GDetailsGroupTabsTest, PivotFractionsMoveThePivotAndTinyChangesAreNone) {
    const Ref<VLDPivotInteractive> shown = pivot();
    // Asks the format what number it shows for a ratio of 1, so the test can type fractions in the
    // form the field expects. If that number is 100, a ratio of 0.25 is typed as 25.
    const double shownRatio = document->displayDetails()->percentFormat().valueWithRatio(1);
    const auto ratioText = [&](double ratio) { return std::to_string(ratio * shownRatio); };
    // A ratio of 0.00005 is too small to count as a change. It still survives std::to_string,
    // which writes six decimals, so the action does get a number other than zero.
    step([&] { pivotTab().pivotPctAcrossTextFieldAction(typed(ratioText(0.00005))); });
    EXPECT_NEAR(shown->pivotRefAcrossFract(), 0, 1e-12);
    EXPECT_FALSE(undo().canUndo());
    const platform::Point before = shown->pivotPoint();
    step([&] { pivotTab().pivotPctAcrossTextFieldAction(typed(ratioText(0.25))); });
    EXPECT_NEAR(shown->pivotRefAcrossFract(), 0.25, 1e-9);
    EXPECT_EQ(undo().undoActionName(), "Change Pivot Across");
    // The fraction is measured against the width of the master rectangle. With a width of 80,
    // going from 0 to 0.25 moves the pivot 20 to the right.
    EXPECT_NEAR(shown->pivotPoint().x, before.x + 0.25 * shown->masterHiddenRect().size.width, 1e-6);
    // Negative fractions are accepted as they are and not raised to 0, so the pivot can lie on
    // either side of its starting place.
    step([&] { pivotTab().pivotPctDownTextFieldAction(typed(ratioText(-0.5))); });
    EXPECT_NEAR(shown->pivotRefDownFract(), -0.5, 1e-9);
    EXPECT_EQ(undo().undoActionName(), "Change Pivot Down");
    undo().undo();
    undo().undo();
    EXPECT_NEAR(shown->pivotRefAcrossFract(), 0, 1e-9);
    EXPECT_NEAR(shown->pivotRefDownFract(), 0, 1e-9);
}

TEST_F(GDetailsGroupTabsTest, APivotPositionMovesTheWholeGroupAndTheShownOneNothing) {
    const Ref<VLDPivotInteractive> shown = pivot();
    const platform::Point pivotBefore = shown->pivotPoint();
    const platform::Rect boundsBefore = shown->hiddenBounds();
    // Typing back the text already shown must not nudge the group, even where that text is a
    // rounded form of the stored position.
    step([&] { pivotTab().pivotXTextFieldAction(typed(pivotTab().pivotXField().stringValue())); });
    EXPECT_FALSE(undo().canUndo()) << "the pivot x shown";
    step([&] { pivotTab().pivotXTextFieldAction(typed(std::to_string(pivotBefore.x + 25))); });
    EXPECT_EQ(undo().undoActionName(), "Change X Pivot");
    EXPECT_NEAR(shown->pivotPoint().x, pivotBefore.x + 25, 1e-6);
    // The position fields shift the whole group along with its pivot, so the fraction within the
    // group stays 0. That sets them apart from the fraction fields, which move the pivot inside
    // the group.
    EXPECT_NEAR(shown->pivotRefAcrossFract(), 0, 1e-9) << "the pivot keeps its place in the group";
    expectRect(shown->hiddenBounds(), boundsBefore.origin.x + 25, boundsBefore.origin.y,
               boundsBefore.size.width, boundsBefore.size.height);
    step([&] { pivotTab().pivotYTextFieldAction(typed(std::to_string(pivotBefore.y - 10))); });
    EXPECT_EQ(undo().undoActionName(), "Change Y Pivot");
    EXPECT_NEAR(shown->pivotPoint().y, pivotBefore.y - 10, 1e-6);
    // The vertical step is undone first and the horizontal one second, after which the group has
    // to be back in its old bounds.
    undo().undo();
    undo().undo();
    expectRect(shown->hiddenBounds(), boundsBefore.origin.x, boundsBefore.origin.y, boundsBefore.size.width,
               boundsBefore.size.height);
}

TEST_F(GDetailsGroupTabsTest, TheCentreFieldsRunTheRectangleActionsUnderTheirOwnNames) {
    const Ref<VLDPivotInteractive> shown = pivot();
    const platform::Rect before = shown->hiddenBounds();
    // The typed number becomes the left edge of the bounds here, not their middle: with the left
    // edge at 100, typing 130 moves the group 30 to the right.
    step([&] { pivotTab().pivotCenterXTextFieldAction(typed(std::to_string(before.origin.x + 30))); });
    EXPECT_NEAR(shown->hiddenBounds().origin.x, before.origin.x + 30, 1e-6);
    EXPECT_EQ(undo().undoActionName(), "Change Pivot Center Across");
    step([&] { pivotTab().pivotCenterYTextFieldAction(typed(std::to_string(before.origin.y + 5))); });
    EXPECT_NEAR(shown->hiddenBounds().origin.y, before.origin.y + 5, 1e-6);
    EXPECT_EQ(undo().undoActionName(), "Change Pivot Center Down");
    // The position shown again moves nothing and renames no earlier step.
    step([&] { pivotTab().pivotCenterXTextFieldAction(typed(pivotTab().centerXField().stringValue())); });
    // Two steps are already on the stack, so canUndo() would be true either way. The name is what
    // shows that nothing was added: a new or renamed step would read as a change across and not
    // down.
    EXPECT_EQ(undo().undoActionName(), "Change Pivot Center Down");
    undo().undo();
    undo().undo();
    expectRect(shown->hiddenBounds(), before.origin.x, before.origin.y, before.size.width,
               before.size.height);
}

TEST_F(GDetailsGroupTabsTest, NestingSwitchesBetweenFixedAndSolid) {
    // The columns are the mode the group starts in, the state passed to the box, the mode expected
    // afterwards, and whether that counts as a change.
    struct Case {
        const char* name;
        std::int32_t from;
        bool on;
        std::int32_t to;
        bool changes;
    };
    // Switching off leads to Solid from both Free and Fixed, and switching on leads from Solid to
    // Fixed. A row whose starting mode is already the target registers nothing.
    const Case cases[] = {
        {"on for Solid", kGroupEditSolid, true, kGroupEditFixed, true},
        {"off for Free", kGroupEditFree, false, kGroupEditSolid, true},
        {"off for Fixed", kGroupEditFixed, false, kGroupEditSolid, true},
        {"on for Fixed", kGroupEditFixed, true, kGroupEditFixed, false},
        {"off for Solid", kGroupEditSolid, false, kGroupEditSolid, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDPivotInteractive> shown = pivot();
        // Past the pivot group's own rule, as a stored drawing may leave it.
        shown->VLDGroup::setGroupEdit(c.from);
        step([&] { pivotTab().pivotNestingAction(c.on); });
        EXPECT_EQ(shown->groupEdit(), c.to);
        EXPECT_EQ(undo().canUndo(), c.changes);
        if (!c.changes)
            continue;
        EXPECT_EQ(undo().undoActionName(), "Change Pivot Nesting");
        EXPECT_EQ(pivotTab().nestingButton().on, c.on);
        // Undo is followed back for the row that starts in Solid. The rows that start in Free or
        // Fixed end their checks with the action name and the button.
        if (c.from == kGroupEditSolid) {
            undo().undo();
            EXPECT_EQ(shown->groupEdit(), kGroupEditSolid);
        }
    }
}

// ---- Bad input

TEST_F(GDetailsGroupTabsTest, EntriesWithoutANumberChangeNothing) {
    const Ref<VLDPivotInteractive> shown = pivot();
    VLDGDetailsPivotTab& t = pivotTab();
    // Wraps seven actions in one function type so that the loops below can treat them alike. The
    // lambdas hold the tab by reference, which is valid because both end with this test.
    const std::vector<std::pair<const char*, std::function<void(const VLDFieldEntry&)>>> fields = {
        {"angle", [&](const VLDFieldEntry& e) { t.pivotAngleTextFieldAction(e); }},
        {"across", [&](const VLDFieldEntry& e) { t.pivotPctAcrossTextFieldAction(e); }},
        {"down", [&](const VLDFieldEntry& e) { t.pivotPctDownTextFieldAction(e); }},
        {"pivot x", [&](const VLDFieldEntry& e) { t.pivotXTextFieldAction(e); }},
        {"pivot y", [&](const VLDFieldEntry& e) { t.pivotYTextFieldAction(e); }},
        {"centre x", [&](const VLDFieldEntry& e) { t.pivotCenterXTextFieldAction(e); }},
        {"centre y", [&](const VLDFieldEntry& e) { t.pivotCenterYTextFieldAction(e); }},
    };
    const platform::Rect bounds = shown->hiddenBounds();
    for (const auto& field : fields) {
        const char* name = field.first;
        const auto& action = field.second;
        // The entries cover an empty text, a word, a number too large for a double and a division
        // by zero. None of them yields a finite number.
        for (const std::string entry : {"", "abc", "1e999", "1/0"}) {
            SCOPED_TRACE(std::string(name) + " typed '" + entry + "'");
            step([&] { action(typed(entry)); });
            EXPECT_FALSE(undo().canUndo());
            // The bounds are compared exactly and not within a tolerance, so even a move by a
            // rounding error would fail. One pivot group serves the whole loop, so a change made
            // by an earlier field would show up here as well.
            EXPECT_TRUE(shown->hiddenBounds() == bounds);
            EXPECT_NEAR(shown->rotationDegrees(), 0, 1e-12);
            EXPECT_NEAR(shown->pivotRefAcrossFract(), 0, 1e-12);
        }
        // A recorded entry carries a number instead of text, so NaN gets in without being parsed.
        // The actions therefore have to refuse it themselves and cannot leave that to the text
        // parser.
        step([&] { action(VLDFieldEntry::recorded(NAN)); });
        EXPECT_FALSE(undo().canUndo()) << name << " given no number";
    }
}

} // namespace
