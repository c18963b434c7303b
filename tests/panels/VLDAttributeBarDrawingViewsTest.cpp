// The attribute bar's views for nothing selected, several graphics and one image or group: what they
// show of the drawing and the selection, and the commands their controls run.

#include "panels/AttributeBarFixture.h"
#include "panels/MainWindowDocumentFake.h"

#include "attributes/VLDLock.h"
#include "canvas/MainMenuItems.h"
#include "canvas/grids/VLDGrid.h"
#include "canvas/grids/VLDGridPair.h"
#include "document/VLDLayer.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "images/VLDImage.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDPivotInteractive.h"
#include "panels/VLDGridPanel.h"
#include "panels/VLDPanel.h"
#include "preferences/AppHooksFakes.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Menu.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using platform::Menu;
using platform::MenuItem;
using platform::Ref;
using namespace attribute_bar_test;

namespace {

// The bar with nothing selected, over a document that has a grid pair and that the main window
// hooks report as the front one.
class DrawingViewTest : public AttributeBarTest {
    MainWindowDocumentFake frontDocument{document};

protected:
    void SetUp() override {
        AttributeBarTest::SetUp();
        installMainWindowDocumentHooks(&frontDocument);
        giveGridPair();
        showBar(true);
        select({});
        // An empty selection has to bring up the drawing view. If it does not, the tests would be
        // reading controls that the bar is not showing.
        ASSERT_EQ(bar()->attributeView(), &drawingView());
    }
    void TearDown() override {
        // The hooks hold the address of a member of this fixture, so they are cleared before the
        // fixture goes away.
        installMainWindowDocumentHooks(nullptr);
        AttributeBarTest::TearDown();
    }
    VLDDrawingAttributeView& drawingView() const { return bar()->drawingAttributeView(); }
    // The cast is dereferenced without a check, so it relies on the pair that SetUp gives the
    // document.
    VLDGridPair& grids() const { return *dynamic_cast<VLDGridPair*>(document->gridPair()); }
    // Syncing can leave work in the deferred queue. Flushing it at once lets a test read the
    // controls on the next line.
    void resync() {
        bar()->syncAttributesBar();
        flushDeferredPanelSync();
    }

    // Keeps the snap settings that clicks store as defaults for new documents, under names such as
    // "SnapVertices".
    FakeAppHooks app;
};

TEST_F(DrawingViewTest, SoftSnapShowsOnlyWhileAGridSnaps) {
    struct Case {
        bool majorSnaps;
        bool minorSnaps;
        bool softSnap;
        bool enabled;
        bool shown;
    };
    // The segment is enabled when either grid snaps, and shown on only if soft snap is set as
    // well. In the first case soft snap is set but no grid snaps, so the segment is off and
    // disabled while the stored setting stays true.
    const Case cases[] = {{false, false, true, false, false},
                          {false, false, false, false, false},
                          {true, false, true, true, true},
                          {false, true, false, true, false},
                          {false, true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.majorSnaps << c.minorSnaps << c.softSnap);
        grids().majorGrid()->setSnapsToGrid(c.majorSnaps);
        grids().minorGrid()->setSnapsToGrid(c.minorSnaps);
        grids().setSoftSnap(c.softSnap);
        resync();
        const VLDAttributedSegControl& snap = *drawingView().snapAVButton();
        EXPECT_EQ(snap.isEnabledForSegment(VLDDrawingAttributeView::snapSoft), c.enabled);
        EXPECT_EQ(snap.isSelectedForSegment(VLDDrawingAttributeView::snapSoft), c.shown);
        EXPECT_EQ(grids().softSnap(), c.softSnap) << "showing it changes nothing";
    }
}

TEST_F(DrawingViewTest, VertexAndGuidelineSnappingTakeOverFromTheGrids) {
    VLDAttributedSegControl& snap = *drawingView().snapAVButton();
    // Both grids are made to snap before a click, so that the click has something to switch off.
    const auto gridsSnapping = [this] {
        grids().majorGrid()->setSnapsToGrid(true);
        grids().minorGrid()->setSnapsToGrid(true);
    };
    gridsSnapping();
    snap.performClickOnSegment(VLDDrawingAttributeView::snapVertices);
    EXPECT_TRUE(grids().snapEnds());
    EXPECT_FALSE(grids().majorGrid()->snapsToGrid());
    EXPECT_FALSE(grids().minorGrid()->snapsToGrid());
    // Looking the key up with at throws when it is absent, so a default that was never stored
    // fails the test instead of reading as false.
    EXPECT_TRUE(app.newDocumentSnaps.at("SnapVertices"));

    gridsSnapping();
    // The guides layer is set by hand to show that turning guideline snapping on leaves it alone,
    // while turning it off clears it.
    grids().setGuidesLayer(true);
    snap.performClickOnSegment(VLDDrawingAttributeView::snapGuidelines);
    EXPECT_TRUE(grids().snapGuidelines());
    EXPECT_FALSE(grids().majorGrid()->snapsToGrid());
    EXPECT_FALSE(grids().minorGrid()->snapsToGrid());
    EXPECT_TRUE(app.newDocumentSnaps.at("SnapGuidelines"));
    EXPECT_TRUE(grids().guidesLayer());
    // Off again: the guides layer goes with it, and the default follows.
    snap.performClickOnSegment(VLDDrawingAttributeView::snapGuidelines);
    EXPECT_FALSE(grids().snapGuidelines());
    EXPECT_FALSE(grids().guidesLayer());
    EXPECT_FALSE(app.newDocumentSnaps.at("SnapGuidelines"));

    // A grid's own snapping turns vertices and guidelines off.
    grids().setSnapGuidelines(true);
    // The guideline click above switched the major grid's snapping off, so this click turns it on.
    // Guideline snapping is set again just before, to give the click something to clear.
    snap.performClickOnSegment(VLDDrawingAttributeView::snapMajor);
    EXPECT_TRUE(grids().majorGrid()->snapsToGrid());
    EXPECT_FALSE(grids().snapEnds());
    EXPECT_FALSE(grids().snapGuidelines());

    // The starting value is read rather than assumed, and the click is expected to turn it into
    // its opposite, in the drawing and in the default for new documents.
    const bool soft = grids().softSnap();
    snap.performClickOnSegment(VLDDrawingAttributeView::snapSoft);
    EXPECT_EQ(grids().softSnap(), !soft);
    EXPECT_EQ(app.newDocumentSnaps.at("SoftSnap"), !soft);
    snap.performClickOnSegment(VLDDrawingAttributeView::snapDrawing);
    EXPECT_TRUE(grids().snapDrawing());
    EXPECT_TRUE(app.newDocumentSnaps.at("SnapDrawing"));
    resync();
    // One digit for each segment, the fifth being soft snap. The variable soft holds the value
    // from before the click: if it was true, soft snap is now off and the string is 100001. The
    // other two ones are the major grid and drawing snapping.
    EXPECT_EQ(shownOn(snap), soft ? "100001" : "100011");
}

TEST_F(DrawingViewTest, GridAboveAndLinkToggleBothGridsAndTellEveryWindow) {
    int notices = 0;
    // Only notices sent for this document are counted. The three clicks below must give exactly
    // three, one for each click although each changes both grids.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, VLDGridPanel::kGridDidChangeNotification, document.get(),
        [&notices](const platform::Notification&) { ++notices; });
    drawingView().gridAboveAVButton()->performClickOnSegment(0);
    EXPECT_TRUE(grids().majorGrid()->gridAboveGraphics());
    EXPECT_TRUE(grids().minorGrid()->gridAboveGraphics());
    drawingView().linkRulersAVButton()->performClickOnSegment(0);
    EXPECT_TRUE(grids().majorGrid()->linkGridToRulers());
    EXPECT_TRUE(grids().minorGrid()->linkGridToRulers());
    drawingView().gridAboveAVButton()->performClickOnSegment(0);
    EXPECT_FALSE(grids().majorGrid()->gridAboveGraphics());
    EXPECT_FALSE(grids().minorGrid()->gridAboveGraphics());
    EXPECT_EQ(notices, 3);
    EXPECT_EQ(shownOn(*drawingView().gridAboveAVButton()), "0");
    EXPECT_EQ(shownOn(*drawingView().linkRulersAVButton()), "1");
    // The observer's block refers to a local counter, so it has to be removed before the test
    // returns.
    platform::NotificationCenter::defaultCenter().removeObserver(this);

    // Another drawing's grid change re-reads this drawing's settings, at the next flush.
    grids().majorGrid()->setShowsGrid(true);
    platform::NotificationCenter::defaultCenter().postNotificationName(
        VLDGridPanel::kGridDidChangeNotification, nullptr);
    // The notice alone changes nothing on screen: the control still shows the old state although
    // the grid is already set to show. The re-reading waits in the queue until the flush.
    EXPECT_EQ(shownOn(*drawingView().gridsShowAVSegControl()), "00");
    flushDeferredPanelSync();
    EXPECT_EQ(shownOn(*drawingView().gridsShowAVSegControl()), "10");

    // Major shows the major grid through the drawing view's command.
    drawingView().gridsShowAVSegControl()->performClickOnSegment(0);
    // The major grid was set to show above, so one click hides it.
    EXPECT_FALSE(grids().majorGrid()->showsGrid());
}

TEST_F(DrawingViewTest, ASnapSoundNoLongerOfferedShowsNoneAndIsKept) {
    VLDPopupSegButton& sounds = *drawingView().snapSoundAVButton();
    // The test uses the items at index 0 and index 2, so the list must hold at least three.
    ASSERT_GE(sounds.popUp().numberOfItems(), 3u);
    EXPECT_EQ(sounds.popUp().itemAtIndex(0)->title(), localizedNoneString());
    // A name that the menu does not offer. The menu falls back to its None item for display, and
    // the stored name must survive that.
    grids().setSnapSound("A Sound Taken Away");
    resync();
    EXPECT_EQ(sounds.popUp().titleOfSelectedItem(), localizedNoneString());
    EXPECT_EQ(grids().snapSound(), "A Sound Taken Away") << "the drawing is not changed by showing it";
    EXPECT_FALSE(document->isDocumentEdited());

    // Choosing a sound stores it.
    const std::string offered = sounds.popUp().itemAtIndex(2)->title();
    // The item at index 2 lies past None, so storing its title has to replace the unknown name set
    // above.
    chooseItem(sounds, offered);
    EXPECT_EQ(grids().snapSound(), offered);
}

TEST_F(DrawingViewTest, TheScaleAndUnitsAreTheActiveLayersAndChangeThroughTheScalePanel) {
    VLDLayer& layer = *document->activeLayer();
    // The layer's scale is copied, changed and set back as a whole. The copy starts at the sixth
    // named scale and in millimetres, so the choices made below, the eighth scale and inches, are
    // real changes.
    const Ref<VLDScale> quarter = layer.vldScale()->copy();
    quarter->setScaleScale(VLDScale::namedScales().at(5));
    quarter->setUnits(VLDUnits::mm());
    layer.setVLDScale(quarter);
    resync();
    EXPECT_EQ(drawingView().scaleAVButton()->popUp().titleOfSelectedItem(),
              VLDScale::nameFromScale(VLDScale::namedScales().at(5)));
    EXPECT_EQ(drawingView().unitsAVButton()->popUp().titleOfSelectedItem(),
              *VLDUnits::unitNameFromIndex(VLDUnits::kMillimeters, true));

    const std::string other = VLDScale::nameFromScale(VLDScale::namedScales().at(7));
    step([&] { chooseItem(*drawingView().scaleAVButton(), other); });
    EXPECT_DOUBLE_EQ(document->activeLayer()->vldScale()->scaleScale(), VLDScale::namedScales().at(7));
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Scale");
    // The popup takes the new scale from the layer in the deferred sync, so the queue is emptied
    // before its title is read.
    flushDeferredPanelSync();
    EXPECT_EQ(drawingView().scaleAVButton()->popUp().titleOfSelectedItem(), other);

    const std::string inches = *VLDUnits::unitNameFromIndex(VLDUnits::kInches, true);
    step([&] { chooseItem(*drawingView().unitsAVButton(), inches); });
    EXPECT_EQ(document->activeLayer()->vldScale()->units()->units(), VLDUnits::kInches);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Units");
}

// ---- Several graphics

// The Format, Tools and distribute-along items the align view copies, each recording that it ran.
class AlignViewTest : public AttributeBarTest {
protected:
    void SetUp() override {
        // The window's bar copies the main menu's items when it is made.
        Menu::setMainMenu(mainMenu());
        AttributeBarTest::SetUp();
        showBar(true);
    }
    void TearDown() override {
        // The main menu is shared by the whole process and its items' actions capture this
        // fixture, so it must not outlive the test.
        Menu::setMainMenu(nullptr);
        AttributeBarTest::TearDown();
    }

    // The action does nothing but note the tag, so performed tells which main menu items ran and
    // in what order.
    Ref<MenuItem> recorded(const std::string& title, std::int64_t tag) {
        Ref<MenuItem> item =
            platform::make<MenuItem>(title, [this, tag](MenuItem&) { performed.push_back(tag); });
        item->setTag(tag);
        return item;
    }
    // The tag is put on the item that holds the submenu, not on the menu itself, and that is how
    // the tests and the view find a submenu. An empty list gives an empty submenu.
    Ref<MenuItem> submenuItem(const std::string& title, std::int64_t tag,
                              const std::vector<Ref<MenuItem>>& items) {
        Ref<Menu> menu = platform::make<Menu>(title);
        for (const Ref<MenuItem>& item : items)
            menu->addItem(item);
        Ref<MenuItem> holder = platform::make<MenuItem>(title);
        holder->setTag(tag);
        holder->setSubmenu(menu);
        return holder;
    }
    Ref<Menu> mainMenu() {
        // Twelve items with consecutive tags, from kOrientFirstRelativeItemTag up to that tag plus
        // 11.
        std::vector<Ref<MenuItem>> relative;
        for (std::int64_t tag = kOrientFirstRelativeItemTag; tag < kOrientFirstRelativeItemTag + 12; ++tag)
            relative.push_back(recorded("R" + std::to_string(tag), tag));
        // The nesting and the tags matter here, since the align view picks its items from this
        // tree by tag. The two separators under Distribute Along are needed as well, because they
        // are expected again in the copy.
        const Ref<MenuItem> format = submenuItem(
            "Format", kFormatMenuTag,
            {submenuItem("Arrange", kArrangeSubmenuTag,
                         {submenuItem("Distribute", kDistributeSubmenuTag, {}),
                          submenuItem("Distribute Along", kDistributeAlongSubmenuTag,
                                      {recorded("Centers", 521001), MenuItem::separatorItem(),
                                       recorded("Parallel", kOrientParallelItemTag),
                                       recorded("Anti-Parallel", kOrientAntiParallelItemTag),
                                       recorded("Perpendicular CCW", kOrientPerpendicularCCWItemTag),
                                       recorded("Perpendicular CW", kOrientPerpendicularCWItemTag),
                                       MenuItem::separatorItem(), recorded("Nearest", kOrderNearestItemTag),
                                       recorded("Up Down", kOrderUpDownItemTag),
                                       recorded("Down Up", kOrderDownUpItemTag),
                                       recorded("Left Right", kOrderLeftRightItemTag),
                                       recorded("Right Left", kOrderRightLeftItemTag)})}),
             submenuItem("Orient", kOrientSubmenuTag,
                         {recorded("Parallel", 507001), recorded("Anti-Parallel", 507002),
                          recorded("Perpendicular CCW", 507003), recorded("Perpendicular CW", 507004),
                          submenuItem("Relative", kOrientRelativeSubmenuTag, relative)}),
             submenuItem("Group", kGroupSubmenuTag,
                         {recorded("Group", kGroupItemTag), recorded("Join", kJoinItemTag),
                          recorded("Weld", kWeldItemTag)}),
             recorded("Blend", 510000),
             submenuItem("Images", kImagesSubmenuTag,
                         {recorded("Crop", kCropItemTag), recorded("Frame", kFrameItemTag)})});
        // A second top-level menu: the grouping popup gathers its items from here as well as from
        // Format.
        const Ref<MenuItem> tools =
            submenuItem("Tools", 600000,
                        {submenuItem("Convert", kConvertSubmenuTag,
                                     {recorded("Welded Bezier", kWeldedBezierItemTag),
                                      recorded("Joined Bezier", kJoinedBezierItemTag)})});
        Ref<Menu> bar = platform::make<Menu>("Main");
        bar->addItem(format);
        bar->addItem(tools);
        return bar;
    }
    VLDAlignAttributeView& alignView() const { return bar()->alignAttributeView(); }
    // Separators are written as -1, so that a separator cannot be mistaken for an item whose tag
    // is 0.
    static std::vector<std::int64_t> tags(const Menu& menu) {
        std::vector<std::int64_t> found;
        for (const Ref<MenuItem>& item : menu.items())
            found.push_back(item->isSeparatorItem() ? -1 : item->tag());
        return found;
    }

    std::vector<std::int64_t> performed;
};

TEST_F(AlignViewTest, EachSegmentRunsItsArrangeCommandAsOneStep) {
    struct Case {
        // A pointer to the view's getter, not to a control, so the table can be written without a
        // view and the control is fetched when the case runs.
        VLDAttributedSegControl* (VLDAlignAttributeView::*control)() const;
        std::size_t segment;
        const char* undoName;
    };
    using V = VLDAlignAttributeView;
    const Case cases[] = {
        {&V::alignAlignAVButton, 0, "Align Left Edges"},
        {&V::alignAlignAVButton, 1, "Align Horizontal Centers"},
        {&V::alignAlignAVButton, 2, "Align Right Edges"},
        {&V::alignAlignAVButton, 3, "Align Top Edges"},
        {&V::alignAlignAVButton, 4, "Align Vertical Centers"},
        {&V::alignAlignAVButton, 5, "Align Bottom Edges"},
        {&V::alignAlignAVButton, 6, "Align Centers"},
        {&V::sameSizeAlignAVButton, 0, "Make Same Width"},
        {&V::sameSizeAlignAVButton, 1, "Make Same Height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undoName);
        // The two rectangles differ in each edge, in both centres and in both sizes, so each
        // command in the table has something to change. Their left edges are 0 and 100, their
        // right edges 40 and 110, their widths 40 and 10.
        const Ref<VLDRectangle> first = rectangle(platform::makeRect(0, 0, 40, 20));
        const Ref<VLDRectangle> second = rectangle(platform::makeRect(100, 60, 10, 50));
        select({first, second});
        ASSERT_EQ(bar()->attributeView(), &alignView());
        const Rect before = second->hiddenBounds();
        step([&] { (alignView().*c.control)()->performClickOnSegment(c.segment); });
        // Only the second rectangle is compared, since the first selected one is what the others
        // are matched to.
        EXPECT_NE(second->hiddenBounds(), before);
        EXPECT_EQ(document->undoManager()->undoActionName(), c.undoName);
        ASSERT_TRUE(document->undoManager()->undo());
        EXPECT_EQ(second->hiddenBounds(), before) << "one undo takes the whole command back";
    }
}

TEST_F(AlignViewTest, AlignLeftMovesTheOthersToTheFirstsLeftEdge) {
    const Ref<VLDRectangle> first = rectangle(platform::makeRect(10, 0, 40, 20));
    const Ref<VLDRectangle> second = rectangle(platform::makeRect(100, 60, 10, 50));
    select({first, second});
    step([&] { alignView().alignAlignAVButton()->performClickOnSegment(0); });
    // The graphic selected first is the reference: it stays at 10 while the second moves from 100
    // to 10.
    EXPECT_DOUBLE_EQ(second->hiddenBounds().origin.x, first->hiddenBounds().origin.x);
    EXPECT_DOUBLE_EQ(first->hiddenBounds().origin.x, 10);
}

TEST_F(AlignViewTest, DistributeSegmentsSpaceTheMiddleGraphic) {
    for (std::size_t segment = 0; segment < 6; ++segment) {
        SCOPED_TRACE(segment);
        const Ref<VLDRectangle> a = rectangle(platform::makeRect(0, 0, 10, 10));
        // The middle square is off centre both ways, at 20 across and 30 down between neighbours
        // at 0 and 100. Even spacing would put it at 50, so it moves whichever direction a segment
        // works in.
        const Ref<VLDRectangle> b = rectangle(platform::makeRect(20, 30, 10, 10));
        const Ref<VLDRectangle> c = rectangle(platform::makeRect(100, 100, 10, 10));
        select({a, b, c});
        const Rect before = b->hiddenBounds();
        step([&] { alignView().distributeAlignAVButton()->performClickOnSegment(segment); });
        EXPECT_NE(b->hiddenBounds(), before);
    }
}

TEST_F(AlignViewTest, SpacingAndOrientSegmentsMoveAndTurnTheSelection) {
    for (std::size_t segment = 0; segment < 2; ++segment) {
        SCOPED_TRACE(segment);
        const Ref<VLDRectangle> a = rectangle(platform::makeRect(0, 0, 10, 10));
        const Ref<VLDRectangle> b = rectangle(platform::makeRect(200, 200, 10, 10));
        select({a, b});
        const Rect before = b->hiddenBounds();
        step([&] { alignView().spaceEdgesAlignAVButton()->performClickOnSegment(segment); });
        EXPECT_NE(b->hiddenBounds(), before);
    }
    for (std::size_t segment = 0; segment < 2; ++segment) {
        SCOPED_TRACE(segment);
        const Ref<VLDLine> first = line();
        const Ref<VLDLine> second = line();
        // The second line is given its own slope, 60 down for 30 across, so that there is a
        // difference in direction to remove. Its bounds are invalidated afterwards, as they belong
        // to the path it had before.
        const Ref<platform::BezierPath> steep = platform::BezierPath::path();
        steep->moveTo({0, 0});
        steep->lineTo({30, 60});
        second->setBezPath(steep);
        second->invalidateBounds();
        select({first, second});
        step([&] { alignView().orientAlignAVButton()->performClickOnSegment(segment); });
        // A turned line is a turned copy in its place.
        const std::vector<Ref<VLDGraphic>>& graphics = document->activeLayer()->layerGraphics();
        // Graphics are compared by address. The reference in second keeps the old line alive, so
        // the turned copy cannot have been given the same address.
        EXPECT_TRUE(std::none_of(graphics.begin(), graphics.end(),
                                 [&second](const Ref<VLDGraphic>& g) { return g.get() == second.get(); }));
        EXPECT_TRUE(document->undoManager()->canUndo());
    }
}

TEST_F(AlignViewTest, TheDistributePopUpCopiesTheAlongChoicesAndMarksTheApplicationsSettings) {
    FakeAppHooks app;
    VLDPopupSegButton& distribute = *alignView().distributeAVButton();
    // The menu starts with a heading of tag 0 that is not in the main menu. After it come the
    // items of Distribute Along in their order, separators included.
    EXPECT_EQ(tags(distribute.menu()),
              (std::vector<std::int64_t>{0, 521001, -1, 9521011, 9521012, 9521013, 9521014, -1, 9521015,
                                         9521016, 9521017, 9521018, 9521019}));
    EXPECT_EQ(distribute.menu().itemAtIndex(0)->title(), "Distribute");
    struct Case {
        std::int32_t orient;
        std::int32_t order;
        const char* marked;
    };
    // Orientation and order are two separate groups, each with at most one mark. With no
    // orientation chosen only the order is marked, so the first case gives one title and the
    // others two, joined by a bar.
    const Case cases[] = {
        {kDistributeAlongOrientNone, kDistributeAlongLeftRight, "Left Right"},
        {kDistributeAlongAntiParallel, kDistributeAlongUpDown, "Anti-Parallel|Up Down"},
        {kDistributeAlongPerpendicularCW, kDistributeAlongNearest, "Perpendicular CW|Nearest"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        app.alongOrient = c.orient;
        app.alongOrder = c.order;
        // The marks are brought up to date when the menu is about to open, so a changed setting
        // shows only after this call.
        distribute.menuWillPopUp();
        EXPECT_EQ(checkedTitles(distribute), c.marked);
    }
    // An unknown code leaves the marks as they were.
    app.alongOrder = 12345;
    distribute.menuWillPopUp();
    EXPECT_EQ(checkedTitles(distribute), "Perpendicular CW|Nearest");

    select({rectangle(platform::makeRect(0, 0, 10, 10)), rectangle(platform::makeRect(50, 0, 10, 10))});
    chooseItem(distribute, "Up Down");
    // The copied item passes the choice on to the main menu's item of the same tag, whose action
    // leaves the tag in performed.
    EXPECT_EQ(performed, (std::vector<std::int64_t>{kOrderUpDownItemTag}));
    // The first item is no menu item: it spaces the edges.
    performed.clear();
    distribute.menu().itemAtIndex(0)->performAction();
    EXPECT_TRUE(performed.empty());
}

TEST_F(AlignViewTest, TheGroupingPopUpCopiesTheFormatItemsAndPerformsThem) {
    VLDPopupSegButton& grouping = *alignView().groupAVPopup();
    // The items come from the Group, Images and Convert submenus and from Format itself. None of
    // those has a separator in the test's menu, so the two separators are put in by the view.
    EXPECT_EQ(tags(grouping.menu()), (std::vector<std::int64_t>{509001, 509003, 509005, 523001, 523002, -1,
                                                                612008, 612078, -1, 510000}));
    EXPECT_EQ(grouping.menu().itemAtIndex(3)->title(), "Crop");
    const Ref<VLDRectangle> a = rectangle(platform::makeRect(0, 0, 10, 10));
    const Ref<VLDRectangle> b = rectangle(platform::makeRect(50, 0, 10, 10));
    select({a, b});
    grouping.menuWillPopUp();
    EXPECT_TRUE(grouping.menu().itemWithTag(kGroupItemTag)->isEnabled());
    EXPECT_FALSE(grouping.menu().itemWithTag(kCropItemTag)->isEnabled()) << "rectangles cannot be cropped";
    // Whether two rectangles can be joined is not what is tested, so the answer is only noted.
    // What counts is that the item with tag 510000 gives the same one.
    const bool joinable = grouping.menu().itemWithTag(kJoinItemTag)->isEnabled();
    EXPECT_EQ(grouping.menu().itemWithTag(510000)->isEnabled(), joinable) << "one check enables both";

    // The tags are taken across the different source menus to show that each copy runs its own
    // original. Crop was found disabled above and still runs, because performAction does not look
    // at the enabled state.
    for (const std::int64_t tag :
         std::vector<std::int64_t>{kCropItemTag, kFrameItemTag, kJoinItemTag, kWeldedBezierItemTag, 510000})
        grouping.menu().itemWithTag(tag)->performAction();
    EXPECT_EQ(performed, (std::vector<std::int64_t>{kCropItemTag, kFrameItemTag, kJoinItemTag,
                                                    kWeldedBezierItemTag, 510000}));
    // A copy of an item the main menu no longer has shows as not available.
    Menu& format = *mainSubmenuWithTag(kFormatMenuTag);
    // Only the original is removed. The copy stays in the popup, and the next menuWillPopUp finds
    // no original for it and disables it, while Join keeps the state it had.
    format.removeItem(format.itemWithTag(510000));
    grouping.menuWillPopUp();
    EXPECT_FALSE(grouping.menu().itemWithTag(510000)->isEnabled());
    EXPECT_EQ(grouping.menu().itemWithTag(kJoinItemTag)->isEnabled(), joinable);

    // The first item groups through the drawing view, not the menu.
    performed.clear();
    step([&] { grouping.menu().itemAtIndex(0)->performAction(); });
    // The main menu has an item with the group tag too, so an empty list proves that it was passed
    // over.
    EXPECT_TRUE(performed.empty());
    // The size is asserted first, because front on an empty list is undefined. One graphic is left
    // where there were two, as the group takes both of them in.
    ASSERT_EQ(document->activeLayer()->layerGraphics().size(), 1u);
    EXPECT_NE(dynamic_cast<VLDGroup*>(document->activeLayer()->layerGraphics().front().get()), nullptr);
}

TEST_F(AlignViewTest, TheOrientationPopUpCopiesTheOrientItemsEnabledByTheOrientChecks) {
    VLDPopupSegButton& orient = *alignView().orientAVPopup();
    // The heading here has the tag 507000 and a separator of its own after it. Relative comes
    // last, as a single item that carries its twelve choices in a submenu.
    EXPECT_EQ(tags(orient.menu()),
              (std::vector<std::int64_t>{507000, -1, 507001, 507002, 507003, 507004, -1, 507009}));
    // This pointer is used again after the menu has been told twice that it will open, so the test
    // relies on the items being updated in place and not replaced.
    const MenuItem* relative = orient.menu().itemWithTag(kOrientRelativeSubmenuTag);
    ASSERT_TRUE(relative && relative->submenu());
    EXPECT_EQ(relative->submenu()->numberOfItems(), 12u);
    // Two rectangles: nothing to orient by.
    select({rectangle(platform::makeRect(0, 0, 10, 10)), rectangle(platform::makeRect(50, 0, 10, 10))});
    orient.menuWillPopUp();
    EXPECT_FALSE(orient.menu().itemWithTag(507001)->isEnabled());
    // Two lines can be turned parallel.
    const Ref<VLDLine> first = line();
    const Ref<VLDLine> second = line();
    const Ref<platform::BezierPath> steep = platform::BezierPath::path();
    steep->moveTo({0, 0});
    steep->lineTo({30, 60});
    second->setBezPath(steep);
    second->invalidateBounds();
    select({first, second});
    orient.menuWillPopUp();
    EXPECT_TRUE(orient.menu().itemWithTag(507001)->isEnabled());
    EXPECT_TRUE(relative->submenu()->itemWithTag(507010)->isEnabled());
    // Three items are performed but only two tags are expected: an orient item and one from the
    // Relative submenu pass the choice on, while the heading runs nothing in the main menu.
    orient.menu().itemWithTag(507004)->performAction();
    relative->submenu()->itemWithTag(507015)->performAction();
    orient.menu().itemWithTag(507000)->performAction();
    EXPECT_EQ(performed, (std::vector<std::int64_t>{507004, 507015}));
}

TEST_F(AlignViewTest, EverySyncShowsTheHeadingsAndTheGroupButtonOff) {
    select({rectangle(platform::makeRect(0, 0, 10, 10)), rectangle(platform::makeRect(50, 0, 10, 10))});
    VLDAlignAttributeView& view = alignView();
    // Each popup is moved away from its heading and the group button is switched on, so that the
    // sync has something to put back.
    for (VLDPopupSegButton* popup : {view.orientAVPopup(), view.groupAVPopup(), view.distributeAVButton()})
        popup->popUp().selectItemAtIndex(3);
    view.groupAVButton()->setSelected(true, 0);
    // No flush follows, so the headings and the button have to be reset by the sync itself and not
    // by work left in the queue.
    bar()->syncAttributesBar();
    for (VLDPopupSegButton* popup : {view.orientAVPopup(), view.groupAVPopup(), view.distributeAVButton()})
        EXPECT_EQ(popup->popUp().indexOfSelectedItem(), 0u);
    EXPECT_EQ(shownOn(*view.groupAVButton()), "0");
}

// ---- Images and groups

class ImageViewTest : public AttributeBarTest {
    MainWindowDocumentFake frontDocument{document};

protected:
    void SetUp() override {
        AttributeBarTest::SetUp();
        installMainWindowDocumentHooks(&frontDocument);
        giveGridPair();
        showBar(true);
    }
    void TearDown() override {
        // The hooks point at this fixture's own fake, so they are cleared while it still exists.
        installMainWindowDocumentHooks(nullptr);
        AttributeBarTest::TearDown();
    }
    VLDImageAttributeView& imageView() const { return bar()->imageAttributeView(); }
};

TEST_F(ImageViewTest, TheInteractionSegmentFollowsTheKindOfGroup) {
    struct Case {
        const char* what;
        // A factory rather than a graphic, so each object is made only when its case runs.
        std::function<Ref<VLDGraphic>()> make;
        const char* shown;
    };
    // One digit for each of six segments, with just one of them on. A plain image and a plain
    // group share the first, a free transform group has the fifth and a pivot group the sixth.
    const Case cases[] = {
        {"a plain image", [] { return Ref<VLDGraphic>(platform::make<VLDImage>()); }, "100000"},
        {"a plain group",
         [] {
             return Ref<VLDGraphic>(group({line(), line()}));
         },
         "100000"},
        {"a pivot group",
         [] {
             const Ref<VLDPivotInteractive> made = platform::make<VLDPivotInteractive>();
             made->setGroupArray({line(), line()});
             return Ref<VLDGraphic>(made);
         },
         "000001"},
        {"a free transform group",
         [] {
             const Ref<VLDFreeTransformInteractive> made = platform::make<VLDFreeTransformInteractive>();
             made->setGroupArray({line(), line()});
             return Ref<VLDGraphic>(made);
         },
         "000010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select({c.make()});
        // Groups are shown by the same view as images, so all four kinds must lead to it.
        ASSERT_EQ(bar()->attributeView(), &imageView());
        EXPECT_EQ(shownOn(*imageView().interactionAVSegControl()), c.shown);
    }
}

TEST_F(ImageViewTest, ThePositionsAreItalicWhileNoGridSnapsAndSnapHeadsTheMenuAfterEverySync) {
    const Ref<VLDImage> image = platform::make<VLDImage>();
    // The position is set before the image is selected, and the menu has to mark it as "Center"
    // even while no grid snaps.
    giveGridRefPosition(*image, kGridRefCenter);
    select({image});
    VLDPopupSegButton& snap = *imageView().snapImgAVPopup();
    auto& pair = *dynamic_cast<VLDGridPair*>(document->gridPair());
    // Both grids have to be off for the italics. Further down, turning on the major grid alone is
    // enough to end them.
    pair.majorGrid()->setSnapsToGrid(false);
    pair.minorGrid()->setSnapsToGrid(false);
    snap.menuWillPopUp();
    EXPECT_TRUE(imageView().snapMenuIsInItalic());
    // The italics are carried by an attributed title. Returning to plain type means removing it,
    // which is why the later check expects null.
    EXPECT_NE(snap.menu().itemAtIndex(2)->attributedTitle(), nullptr);
    EXPECT_EQ(checkedTitles(snap), "Center");
    pair.majorGrid()->setSnapsToGrid(true);
    snap.menuWillPopUp();
    EXPECT_FALSE(imageView().snapMenuIsInItalic());
    EXPECT_EQ(snap.menu().itemAtIndex(2)->attributedTitle(), nullptr);

    step([&] { chooseItem(snap, "Top Left"); });
    EXPECT_EQ(image->gridRef()->gridRefPosition(), kGridRefTopLeft);
    // The choice leaves "Top Left" as the popup's selected item. The sync puts the heading back,
    // so the button reads "Snap" whatever was chosen last, and the position is kept in the image's
    // grid reference.
    bar()->syncAttributesBar();
    EXPECT_EQ(snap.popUp().titleOfSelectedItem(), "Snap");
}

TEST_F(ImageViewTest, LockAndUnlockActOnTheMoveLockAndShowThroughTheQueue) {
    const Ref<VLDImage> image = platform::make<VLDImage>();
    select({image});
    VLDAttributedSegControl& lock = *imageView().lockAVButton();
    // The same segment locks and unlocks: each click turns the move lock into its opposite. The
    // test asks for no sync of its own, so the new state has to reach the button as a result of
    // the click.
    step([&] { lock.performClickOnSegment(0); });
    EXPECT_TRUE(image->vldLock()->moveLock());
    EXPECT_EQ(shownOn(lock), "1");
    step([&] { lock.performClickOnSegment(0); });
    EXPECT_FALSE(image->vldLock()->moveLock());
    EXPECT_EQ(shownOn(lock), "0");
}

TEST_F(ImageViewTest, TheSendSegmentsAreEnabledByWhereTheGraphicCanGo) {
    const Ref<VLDImage> back = platform::make<VLDImage>();
    const Ref<VLDRectangle> front = rectangle(platform::makeRect(0, 0, 10, 10));
    // Graphics added later lie in front, so the order of these two calls puts the image at the
    // back.
    document->addGraphic(back);
    document->addGraphic(front);
    select({back});
    const VLDAttributedSegControl& send = *imageView().sendAVSegControl();
    // The image lies behind the rectangle: it can only come forward.
    EXPECT_TRUE(send.isEnabledForSegment(0) && send.isEnabledForSegment(1));
    // Segments 0 and 1 bring the graphic forward, 2 and 3 send it back. The negated "or" demands
    // that both of the latter are disabled, since nothing lies behind the image.
    EXPECT_FALSE(send.isEnabledForSegment(2) || send.isEnabledForSegment(3));
}

} // namespace
