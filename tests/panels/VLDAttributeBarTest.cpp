// The attribute bar of a drawing window: which view shows for a selection, showing and hiding the bar,
// groups leaving a narrow bar, and the path view's controls acting on the selection with undo.

#include "panels/AttributeBarFixture.h"
#include "panels/MainWindowDocumentFake.h"

#include "annotations/VLDAngleDimension.h"
#include "annotations/VLDExternalDimension.h"
#include "annotations/VLDReportDimension.h"
#include "annotations/VLDSideDimensions.h"
#include "attributes/VLDGridRef.h"
#include "attributes/VLDLock.h"
#include "canvas/VLDDocumentView.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGraphicNotifications.h"
#include "model/VLDGroup.h"
#include "model/VLDInteractive.h"
#include "model/VLDPivotInteractive.h"
#include "panels/VLDAttributeViewController.h"
#include "panels/VLDBezierAttributeView.h"
#include "panels/VLDPanel.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDPolygon.h"
#include "shapes/VLDRectangle.h"
#include "shapes/chart/VLDTrapezoids.h"
#include "shapes/VLDRotatedRect.h"
#include "text/VLDTextArea.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDScrollView.h"

#include "platform/BezierPath.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

using platform::Rect;
using platform::Ref;
using namespace attribute_bar_test;

namespace {

// Each row builds a selection, hands it to the fixture and compares the view the bar chose by
// address. The rows share one bar and run in order, so each one also checks the switch away from
// the view of the row before.
TEST_F(AttributeBarTest, TheViewShownFollowsTheKindOfSelection) {
    showBar(true);
    // The table takes the addresses of the bar's own views, so the bar has to be up before the
    // table is built.
    VLDAttributeViewController& b = *bar();
    struct Case {
        const char* what;
        // A function rather than a ready list, so the graphics of a row are made when that row
        // runs and no two rows share a graphic.
        std::function<std::vector<Ref<VLDGraphic>>()> selection;
        VLDAttributeView* expected;
    };
    const Case cases[] = {
        {"nothing", [] { return std::vector<Ref<VLDGraphic>>{}; }, &b.drawingAttributeView()},
        {"two rectangles",
         [] {
             return std::vector<Ref<VLDGraphic>>{rectangle(platform::makeRect(0, 0, 10, 10)),
                                                 rectangle(platform::makeRect(20, 0, 10, 10))};
         },
         &b.alignAttributeView()},
        {"a text", [] { return std::vector<Ref<VLDGraphic>>{text()}; }, &b.textAttributeView()},
        {"a one-segment plain path",
         [] {
             // Two points make one segment, which gets the line view. The next row adds a third
             // point, hence a second segment, and expects the path view instead.
             return std::vector<Ref<VLDGraphic>>{polyline({{0, 0}, {50, 5}})};
         },
         &b.lineAttributeView()},
        {"a two-segment plain path",
         [] {
             return std::vector<Ref<VLDGraphic>>{polyline({{0, 0}, {50, 5}, {60, 40}})};
         },
         &b.bezierAttributeView()},
        {"a line", [] { return std::vector<Ref<VLDGraphic>>{line()}; }, &b.lineAttributeView()},
        {"a rectangle",
         [] { return std::vector<Ref<VLDGraphic>>{rectangle(platform::makeRect(0, 0, 40, 20))}; },
         &b.rectAttributeView()},
        {"a chart shape",
         [] {
             return std::vector<Ref<VLDGraphic>>{platform::make<VLDDownTrapezoid>()};
         },
         &b.rectShapeAttributeView()},
        {"a rotated rectangle", [] { return std::vector<Ref<VLDGraphic>>{platform::make<VLDRotatedRect>()}; },
         &b.bezierAttributeView()},
        {"a one-segment path of another kind than a line",
         [] {
             // The same two points as the one-segment plain path above, but held by a polygon. The
             // differing result shows that the segment count alone does not choose the line view;
             // the kind of graphic counts too.
             const Ref<VLDPolygon> made = platform::make<VLDPolygon>();
             const Ref<platform::BezierPath> path = platform::BezierPath::path();
             path->moveTo({0, 0});
             path->lineTo({50, 5});
             made->setBezPath(path);
             made->invalidateBounds();
             return std::vector<Ref<VLDGraphic>>{made};
         },
         &b.bezierAttributeView()},
        {"a dimension that is also a path",
         [] { return std::vector<Ref<VLDGraphic>>{platform::make<VLDAngleDimension>()}; },
         &b.dimensionAttributeView()},
        // Linear dimensions are connectors, hence paths, yet show the label's font and arrows.
        {"a top dimension", [] { return std::vector<Ref<VLDGraphic>>{platform::make<VLDTopDimension>()}; },
         &b.dimensionAttributeView()},
        {"an external dimension",
         [] { return std::vector<Ref<VLDGraphic>>{platform::make<VLDLeftExternalDim>()}; },
         &b.dimensionAttributeView()},
        {"a centre dimension",
         [] { return std::vector<Ref<VLDGraphic>>{platform::make<VLDCenterDimension>()}; },
         &b.dimensionAttributeView()},
        {"a group of one text", [] { return std::vector<Ref<VLDGraphic>>{group({text()})}; },
         &b.textAttributeView()},
        {"a group of two",
         [] {
             // Compare with the group of one text above: a group with a single member is looked
             // through and shows its member's view, while a group of two is treated as a unit and
             // gets the image view.
             return std::vector<Ref<VLDGraphic>>{
                 group({rectangle(platform::makeRect(0, 0, 10, 10)), line()})};
         },
         &b.imageAttributeView()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.selection());
        EXPECT_EQ(b.attributeView(), c.expected);
        // The check above does not stop the test, so this one does before the pointer is followed.
        // A null view ends the whole test, not just the current row.
        ASSERT_NE(b.attributeView(), nullptr);
        // Only the chosen view sits in the window, across its top, 26 points high.
        EXPECT_EQ(b.attributeView()->superview(), &content());
        EXPECT_EQ(b.attributeView()->frame(), platform::makeRect(0, 0, content().bounds().size.width, 26));
        // Counts the attribute views among the direct children of the content view. If switching
        // left the previous row's view in place, the count would be 2 even though the chosen view
        // is correct.
        int barsShown = 0;
        for (const Ref<platform::View>& child : content().subviews())
            barsShown += dynamic_cast<VLDAttributeView*>(child.get()) != nullptr;
        EXPECT_EQ(barsShown, 1);
    }
}

// While the bar is hidden, the test sends it everything that would normally refresh it: a new
// selection, a direct sync, an attribute notification and a sync through the window controller.
// None of them may bring a view back.
TEST_F(AttributeBarTest, HidingTheBarTakesItsViewAwayUntilItIsShownAgain) {
    const Ref<VLDRectangle> square = rectangle(platform::makeRect(0, 0, 40, 40));
    showBar(true);
    // The drawing area begins where the bar ends, so its top equals the bar's height of 26 while
    // the bar shows and returns to 0 once it is hidden.
    const double scrollTop = controller->graphicScrollView()->frame().origin.y;
    EXPECT_EQ(scrollTop, 26);

    showBar(false);
    EXPECT_FALSE(bar()->attributesBarVisible());
    EXPECT_EQ(controller->graphicScrollView()->frame().origin.y, 0);
    // The square is selected while the bar is hidden. The check after the bar is shown again
    // relies on this, because the rectangle view can then come only from reading the selection
    // anew.
    select({square});
    bar()->syncAttributesBar();
    platform::NotificationCenter::defaultCenter().postNotificationName(kGraphicAttributeDidChangeNotification,
                                                                       document.get());
    // As a text command asks when it is done.
    controller->syncAttributesBar();
    for (const Ref<platform::View>& child : content().subviews())
        EXPECT_EQ(dynamic_cast<VLDAttributeView*>(child.get()), nullptr);
    // Neither the bar nor any of its views still listens.
    EXPECT_FALSE(platform::NotificationCenter::defaultCenter().hasObserver(bar()));

    showBar(true);
    // Showing the bar must read the current selection, not restore the view that was up when it
    // was hidden.
    EXPECT_EQ(bar()->attributeView(), &bar()->rectAttributeView());
    EXPECT_EQ(bar()->attributeView()->superview(), &content());
}

TEST_F(AttributeBarTest, ANarrowBarDropsWholeGroupsFromTheRightAndGetsThemBack) {
    select({rectangle(platform::makeRect(0, 0, 40, 40))});
    showBar(true);
    VLDBezierAttributeView& rect = bar()->rectAttributeView();
    ASSERT_EQ(bar()->attributeView(), &rect);
    // Judges a control by its vertical position: it counts as shown when its top lies strictly
    // between 0 and 26, the height of the bar. A dropped control is therefore expected to be moved
    // out of that band, not merely flagged.
    const auto shown = [&](platform::View* control) {
        const double y = control->frame().origin.y;
        return y > 0 && y < 26;
    };
    // Every control of every group is on the bar, each once.
    std::vector<const platform::View*> seen;
    for (VLDBezierAttributeView* view :
         {&bar()->bezierAttributeView(), &bar()->lineAttributeView(), &bar()->rectAttributeView()}) {
        const std::optional<std::vector<VLDAttributeView::Group>> groups = view->buildAttributeGroupViews();
        ASSERT_TRUE(groups.has_value());
        for (const VLDAttributeView::Group& group : *groups)
            for (const platform::View* control : group) {
                EXPECT_EQ(control->superview(), view);
                // The list outlives all three loops, so a control fails here if it appears twice
                // in a group, in two groups of one view, or in two of the views. The count is
                // taken before the control is added, so it must be 0.
                EXPECT_EQ(std::count(seen.begin(), seen.end(), control), 0);
                seen.push_back(control);
            }
    }
    // Both edges are measured before any resizing, as the widths below are derived from them. The
    // orient button's edge serves for the flip and orient controls together, and the send control
    // lies further left.
    const double flipRight = platform::maxX(rect.orientBezAVButton()->frame());
    const double sendRight = platform::maxX(rect.sendAVSegControl()->frame());

    struct Case {
        double width;
        bool sendShown;
        bool flipShown;
    };
    // A group stays while the bar is at least 5 wider than the group's right edge. With an edge at
    // 400, a width of 405 keeps it and 404.5 drops it. The widths shrink row by row until the
    // last, 2000, which must bring back both groups dropped before it.
    const Case cases[] = {
        {flipRight + 5, true, true},  {flipRight + 4.5, true, false},
        {sendRight + 5, true, false}, {sendRight + 2, false, false},
        {2000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The view is resized directly and the clipping pass is then run by hand, so the result
        // depends on the width of the row and not on the size of the window.
        rect.setFrame(platform::makeRect(0, 0, c.width, 26));
        rect.setBounds(platform::makeRect(0, 0, c.width, 26));
        rect.adjustContentClip();
        EXPECT_EQ(shown(rect.sendAVSegControl()), c.sendShown);
        EXPECT_EQ(shown(rect.flipAVSegControl()), c.flipShown);
        // Flip and orient share one expected value: they leave and return together, even at a
        // width where one of them alone might still fit.
        EXPECT_EQ(shown(rect.orientBezAVButton()), c.flipShown);
        // The x of a control never changes.
        EXPECT_EQ(platform::maxX(rect.orientBezAVButton()->frame()), flipRight);
    }
}

TEST_F(AttributeBarTest, TheFlipAndOrientControlsTurnTheSelectionAsOneUndoStep) {
    const Ref<VLDRectangle> wide = rectangle(platform::makeRect(100, 100, 80, 20));
    select({wide});
    showBar(true);
    VLDBezierAttributeView& rect = bar()->rectAttributeView();
    ASSERT_EQ(bar()->attributeView(), &rect);
    // Reads the first selected graphic, so something must be selected when it is called.
    const auto selectedBounds = [&] { return view().orderedSelectedGraphics().front()->hiddenBounds(); };
    // What the drawing holds: a turn may put a graphic of another class in the rectangle's place.
    const auto drawnBounds = [&] {
        // The count guards against a turn that adds its result beside the old graphic instead of
        // replacing it, and against an undo that leaves both in the layer.
        EXPECT_EQ(document->layerGraphics().graphicsForActiveLayer().size(), 1u);
        return document->layerGraphics().graphicsForActiveLayer().front()->hiddenBounds();
    };
    const Rect before = selectedBounds();

    // A quarter turn stands the wide rectangle up about its centre.
    step([&] { rect.flipAVSegControl()->performClickOnSegment(0); });
    EXPECT_NEAR(selectedBounds().size.width, 20, 1e-6);
    EXPECT_NEAR(selectedBounds().size.height, 80, 1e-6);
    // The segments are commands, not states: after a click none stays selected.
    EXPECT_EQ(rect.flipAVSegControl()->selectedSegment(), -1);
    ASSERT_TRUE(document->undoManager()->undo());
    // Read from the drawing and not from the selection, since the undo has to restore what the
    // layer holds.
    EXPECT_NEAR(drawnBounds().size.width, before.size.width, 1e-6);

    // Horizontal Right is where it already points; 30° turns it.
    platform::Menu& orient = rect.orientBezAVButton()->menu();
    // No menu is really opened here, so the call that precedes opening is made by hand. The
    // enabled states checked next are read after it.
    rect.orientBezAVButton()->menuWillPopUp();
    EXPECT_FALSE(orient.itemWithTag(507005)->isEnabled());
    // The search goes through submenus as well, unlike the plain lookup by tag used for the other
    // items.
    platform::MenuItem* absolute30 = orient.itemWithTagInTree(507023);
    ASSERT_NE(absolute30, nullptr);
    ASSERT_TRUE(absolute30->isEnabled());
    step([&] { absolute30->performAction(); });
    const Ref<VLDGraphic> turned = view().orderedSelectedGraphics().front();
    // The width of the box around a turned rectangle is w cos a + h sin a. Here that is 80 × 0.866
    // + 20 × 0.5, about 79.28. This is close to the unturned 80, so the comparison needs its tight
    // tolerance to tell a turn from no turn.
    const double expectedWidth = 80 * std::cos(std::numbers::pi / 6) + 20 * std::sin(std::numbers::pi / 6);
    EXPECT_NEAR(turned->hiddenBounds().size.width, expectedWidth, 1e-3);
    ASSERT_TRUE(document->undoManager()->undo());
    EXPECT_NEAR(drawnBounds().size.width, before.size.width, 1e-6);

    // The header and the submenu item do nothing.
    step([&] { orient.itemWithTag(507000)->performAction(); });
    EXPECT_NEAR(drawnBounds().size.width, before.size.width, 1e-6);
}

TEST_F(AttributeBarTest, TheSendControlIsEnabledByWhereTheGraphicCanGo) {
    const Ref<VLDRectangle> bottom = rectangle(platform::makeRect(0, 0, 40, 40));
    const Ref<VLDRectangle> top = rectangle(platform::makeRect(10, 10, 40, 40));
    // The order of adding sets the stacking: the graphic added last lies in front. The test needs
    // two graphics, since one alone would have nowhere to go.
    document->addGraphic(bottom);
    document->addGraphic(top);
    select({top});
    showBar(true);
    VLDBezierAttributeView& rect = bar()->rectAttributeView();
    ASSERT_EQ(bar()->attributeView(), &rect);
    VLDAttributedSegControl& send = *rect.sendAVSegControl();
    // The layer lists its graphics back to front. Segments: to front, forward, backward, to back.
    ASSERT_EQ(document->layerGraphics().graphicsForActiveLayer().back().get(), top.get());
    // The graphic is already frontmost, so sending it to the front is off while sending it to the
    // back is available. After the click below the two answers must have swapped.
    EXPECT_FALSE(send.isEnabledForSegment(0));
    EXPECT_TRUE(send.isEnabledForSegment(3));

    step([&] { send.performClickOnSegment(3); });
    EXPECT_EQ(document->layerGraphics().graphicsForActiveLayer().front().get(), top.get());
    // The painting order changed, so the bar re-read where the graphic can go.
    EXPECT_TRUE(send.isEnabledForSegment(0));
    EXPECT_FALSE(send.isEnabledForSegment(3));
}

TEST_F(AttributeBarTest, TheRectangleViewShowsTheInteractiveGroupAroundItAndItsCentreLock) {
    struct Case {
        const char* what;
        // An empty function means the rectangle is selected bare, with no group around it.
        std::function<Ref<VLDInteractive>()> wrapper;
        bool centreLocked;
        bool centreEnabled;
        // One digit per segment, 1 for on. Segment 0 is the centre lock and varies independently;
        // segments 1 to 5 stand for no group, uniform scale, frozen, free transform and pivot,
        // with at most one on. The plain scale group has no segment, hence all zeros.
        const char* states;
    };
    // The centre lock can be changed without a group or inside a uniform scale group, and is
    // disabled for the other kinds. The frozen row shows that a disabled segment still displays a
    // lock that is set.
    const Case cases[] = {
        {"no group", nullptr, false, true, "010000"},
        {"no group, centre locked", nullptr, true, true, "110000"},
        {"uniform scale", [] { return Ref<VLDInteractive>(platform::make<VLDUniformScaleInteractive>()); },
         false, true, "001000"},
        {"frozen, centre locked", [] { return Ref<VLDInteractive>(platform::make<VLDFreezeInteractive>()); },
         true, false, "100100"},
        {"free transform", [] { return Ref<VLDInteractive>(platform::make<VLDFreeTransformInteractive>()); },
         false, false, "000010"},
        {"pivot", [] { return Ref<VLDInteractive>(platform::make<VLDPivotInteractive>()); }, false, false,
         "000001"},
        {"scale", [] { return Ref<VLDInteractive>(platform::make<VLDScaleInteractive>()); }, false, false,
         "000000"},
    };
    showBar(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<VLDGraphic> selected = rectangle(platform::makeRect(0, 0, 40, 20));
        if (c.wrapper) {
            const Ref<VLDInteractive> wrapper = c.wrapper();
            wrapper->setGroupArray({selected});
            wrapper->invalidateBounds();
            // From here on the name refers to the group, so the lock below is set on the group and
            // not on the rectangle inside, and the group is what gets selected.
            selected = wrapper;
        }
        if (c.centreLocked) {
            // The lock is replaced as a whole: a mutable lock made from the current one takes the
            // centre flag, and a plain lock made from that is set on the graphic. This happens
            // before the selection, so the bar reads the finished state.
            const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(*selected->vldLock());
            lock->setCenterLock(true);
            selected->setVLDLock(VLDLock::withLock(*lock));
        }
        select({selected});
        // The rectangle inside decides the view; the group around it decides what it shows.
        ASSERT_EQ(bar()->attributeView(), &bar()->rectAttributeView());
        const VLDAttributedSegControl& interaction = *bar()->rectAttributeView().interactionAVSegControl();
        EXPECT_EQ(shownOn(interaction), c.states);
        EXPECT_EQ(interaction.isEnabledForSegment(0), c.centreEnabled);
    }
}

TEST_F(AttributeBarTest, TheLockControlsToggleTheLocksOfTheSelection) {
    showBar(true);
    const Ref<VLDLine> drawn = line();
    select({drawn});
    VLDBezierAttributeView& lineView = bar()->lineAttributeView();
    ASSERT_EQ(bar()->attributeView(), &lineView);
    VLDAttributedSegControl& locks = *lineView.interactionAVSegControl();
    EXPECT_EQ(shownOn(locks), "000");

    // Length, then angle: both show, and each is its own undo step.
    step([&] { locks.performClickOnSegment(0); });
    // A separate step from the length click, so the single undo below takes back the angle lock
    // alone and the display goes from 101 to 100. The middle segment is never clicked and stays 0.
    step([&] { locks.performClickOnSegment(2); });
    bar()->syncAttributesBar();
    EXPECT_TRUE(drawn->vldLock()->lengthLock());
    EXPECT_TRUE(drawn->vldLock()->angleLock());
    EXPECT_EQ(shownOn(locks), "101");
    ASSERT_TRUE(document->undoManager()->undo());
    bar()->syncAttributesBar();
    EXPECT_EQ(shownOn(locks), "100");

    // The move lock goes on and comes off again through the same control, which follows it at once.
    VLDAttributedSegControl& move = *lineView.lockAVButton();
    // The same click turns the lock on and then off, so its effect depends on the current state.
    // Unlike the checks above, no sync is called before the control is read.
    step([&] { move.performClickOnSegment(0); });
    EXPECT_TRUE(drawn->vldLock()->moveLock());
    EXPECT_EQ(shownOn(move), "1");
    step([&] { move.performClickOnSegment(0); });
    EXPECT_FALSE(drawn->vldLock()->moveLock());
    EXPECT_EQ(shownOn(move), "0");
}

TEST_F(AttributeBarTest, TheSnapMenusShowAndSetTheGridReferenceOfTheSelection) {
    // The align-to-grid panel acts on the main window's drawing.
    MainWindowDocumentFake frontDocument(document);
    installMainWindowDocumentHooks(&frontDocument);
    showBar(true);
    const Ref<VLDLine> drawn = line();
    select({drawn});
    VLDBezierAttributeView& lineView = bar()->lineAttributeView();
    ASSERT_EQ(bar()->attributeView(), &lineView);
    VLDPopupSegButton& snap = *lineView.snapBezAVPopup();
    // The first item carries the title of the button, which leaves four items after it.
    ASSERT_EQ(snap.menu().numberOfItems(), 5u);
    EXPECT_EQ(snap.menu().itemAtIndex(0)->title(), "Snap");

    struct Case {
        std::int32_t position;
        const char* checked;
    };
    // Each row starts with the check mark of the row before, so a mark that is added but not
    // cleared would show up as a second title. The last two positions must leave no item checked
    // at all.
    for (const Case& c : {Case{kGridRefCenter, "Center"}, Case{kGridRefFirstPoint, "Start"},
                          Case{kGridRefLastPoint, "End"}, Case{78002, ""}, Case{78004, ""}}) {
        SCOPED_TRACE(c.position);
        giveGridRefPosition(*drawn, c.position);
        // The marks are read after the call that precedes opening the menu, so a changed position
        // is picked up without selecting the line again.
        snap.menuWillPopUp();
        EXPECT_EQ(checkedTitles(snap), c.checked);
    }

    giveGridRefPosition(*drawn, kGridRefFirstPoint);
    // Cleared after the starting position is set, so the action name and the undo below can refer
    // only to the choice made from the menu.
    document->undoManager()->removeAllActions();
    step([&] { chooseItem(snap, "End"); });
    EXPECT_EQ(drawn->gridRef()->gridRefPosition(), kGridRefLastPoint);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Grid Reference");
    ASSERT_TRUE(document->undoManager()->undo());
    EXPECT_EQ(drawn->gridRef()->gridRefPosition(), kGridRefFirstPoint);

    // A path's menu names the grid reference positions themselves.
    const Ref<VLDPath> path = polyline({{0, 0}, {50, 5}, {60, 40}});
    // Three points make two segments, so this selection brings up the path view, whose snap menu
    // is a different one from the line's.
    select({path});
    VLDPopupSegButton& pathSnap = *bar()->bezierAttributeView().snapBezAVPopup();
    step([&] { chooseItem(pathSnap, "Right Center"); });
    // The expected position is looked up from the same title that was chosen, which ties the
    // menu's wording to the names the grid reference understands.
    EXPECT_EQ(path->gridRef()->gridRefPosition(), VLDGridRef::gridRefPositionFromName("Right Center", false));
    pathSnap.menuWillPopUp();
    EXPECT_EQ(checkedTitles(pathSnap), "Right Center");
    // The hooks were given the address of a local object, so they are reset before it goes out of
    // scope at the end of the test.
    installMainWindowDocumentHooks(nullptr);
}

} // namespace
