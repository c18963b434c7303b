// The frame of the details drawer and its frameRectangle tab: the count, index, stepper and layer popup over
// layers of rectangles, the active-layer box, mark centre, cursor mode, the drawer's frames beside the
// attribute bar, the syncs it makes, the tab and summary it shows, and typed sizes and positions through
// the field edit step with the numeric pin, the centre lock and undo.

#include "window/WindowFixture.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDLock.h"
#include "canvas/VLDDocumentView.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDLayer.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGroup.h"
#include "preferences/AppHooksFakes.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"
#include "window/VLDGDetailsDrawer.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <map>
#include <string>
#include <vector>

namespace {

using platform::Ref;
namespace tab = gdetails_tab;

// Makes a rectangle that belongs to no layer yet; the caller adds it to the document, a layer or a
// group, or hands it to the view as the one being drawn.
Ref<VLDRectangle> frameRectangle(double x, double y, double width, double height) {
    const Ref<VLDRectangle> rect = platform::make<VLDRectangle>();
    rect->bezCreateWithRect(platform::makeRect(x, y, width, height));
    return rect;
}

// A scale in points lets the tests compare typed and shown numbers directly with model
// coordinates. Each call makes a new object, so layers do not share one.
Ref<VLDScale> pointScale() {
    const Ref<VLDScale> scale = platform::make<VLDScale>();
    scale->setUnits(VLDUnits::unitsFromIndex(VLDUnits::kPoints));
    return scale;
}

// A drawing in its window, measured in points from the page's top left, with the details drawer open.
class GDetailsFrameTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        document->undoManager()->setGroupsByEvent(false);
        // The scale is set before the drawer opens, so the fields are in points from their first
        // sync.
        document->activeLayer()->setVLDScale(pointScale());
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
        // Counts the drawer's syncs. Other steps sync too, so a test that reads the count first
        // flushes what is pending and sets it back to zero.
        drawer().setFaceHandler([this] { ++syncs; });
    }

    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    VLDDocumentView& view() { return *controller->documentView(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    // Runs the action inside one undo group, which is needed because grouping by event is off. An
    // action that registers nothing leaves nothing to undo, and several tests rely on that.
    void step(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }
    // Replaces the selection and syncs the drawer at once, without waiting for the deferred sync,
    // so the fields can be read on return. A test that counts syncs selects through the view
    // instead.
    void select(const std::vector<Ref<VLDGraphic>>& graphics) {
        view().clearSelection();
        for (const Ref<VLDGraphic>& graphic : graphics)
            view().selectGraphic(graphic);
        drawer().syncGDetailsDrawer();
        // Selecting is not what the tests undo.
        undo().removeAllActions();
    }
    // Layers named in order before the paper layer; each gets as many rectangles as asked.
    void addLayers(const std::vector<std::pair<std::string, int>>& layers) {
        // This is a copy of the document's list, so the new layers take effect only through
        // setLayers at the end.
        std::vector<Ref<VLDLayer>> list = document->layers();
        std::size_t at = 0;
        // The insert position moves on with each layer, which keeps the given order: A, B and C
        // end up at 0, 1 and 2 and the layers already there follow.
        for (const auto& [name, count] : layers) {
            const Ref<VLDLayer> layer = platform::make<VLDLayer>();
            layer->setLayerName(name);
            layer->setLayerLoaded(true);
            layer->setVLDScale(pointScale());
            // The rectangles are 20 wide and start at 10, 40, 70 and so on, so they stand side by
            // side with a gap of 10 and never overlap.
            for (int i = 0; i < count; ++i)
                layer->addGraphic(frameRectangle(10 + 30 * i, 10, 20, 20));
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at++), layer);
        }
        document->setLayers(list);
    }
    VLDLayer& layer(std::size_t index) { return *document->layers()[index]; }
    // Each call begins from the shared default lock, so it replaces whatever lock the graphic had
    // and does not add to it. The graphic is given a lock made from the edited one.
    void setPin(VLDGraphic& graphic, std::int32_t pin, bool centerLock = false) {
        const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(*VLDLock::sharedDefaultDefault());
        lock->setNumericPin(pin);
        lock->setCenterLock(centerLock);
        graphic.setVLDLock(VLDLock::withLock(*lock));
    }

    int syncs = 0;
};

} // namespace

TEST_F(GDetailsFrameTest, NothingSelectedShowsNoneAndTheFieldsDoNothing) {
    // The rectangle is in the drawing but not selected, so a width typed below must not reach it.
    const Ref<VLDRectangle> rect = frameRectangle(10, 10, 100, 50);
    document->addGraphic(rect);
    select({});
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kNone);
    EXPECT_EQ(drawer().layerGraphicPopup().titleOfSelectedItem(), "None");
    EXPECT_FALSE(drawer().layerGraphicPopupEnabled());
    // The index is 0 although the drawing holds a graphic: it counts from the focus graphic, and
    // there is none.
    EXPECT_EQ(drawer().indexCurrentGraphic().text, "0");
    drawer().rectWidthTextFieldAction(VLDFieldEntry::typed("60"));
    EXPECT_EQ(rect->hiddenBounds().size.width, 100);
    EXPECT_FALSE(undo().canUndo());

    // A focus graphic of another class: the frameRectangle fields change nothing either.
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 40, 40)));
    document->addGraphic(path);
    select({path});
    EXPECT_EQ(drawer().detailsTabIdentifier(), "Bez");
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kCurveTab);
    // Here there is a focus graphic, but it is not one the rectangle fields serve. The entry must
    // leave its width at 40 and register no undo.
    drawer().rectWidthTextFieldAction(VLDFieldEntry::typed("60"));
    EXPECT_EQ(path->hiddenBounds().size.width, 40);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(GDetailsFrameTest, AGraphicBeingDrawnIsTheFocusAndCountsOneMore) {
    document->addGraphic(frameRectangle(10, 10, 20, 20));
    document->addGraphic(frameRectangle(40, 10, 20, 20));
    select({});
    EXPECT_EQ(drawer().totalNumberOfGraphics(), "2");
    // The new rectangle is given to the view only and never added to the document, so the total of
    // 3 is the 2 stored graphics plus the one being drawn.
    const Ref<VLDRectangle> drawn = frameRectangle(100, 100, 5, 5);
    view().setCreatingGraphic(drawn);
    drawer().syncGDetailsDrawer();
    // Nothing is selected, so the focus can only come from the graphic being created.
    EXPECT_EQ(drawer().focusGraphic(), drawn.get());
    EXPECT_EQ(drawer().totalNumberOfGraphics(), "3");
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kRect);
    // Ends the creation, so the view is not left in the middle of drawing when the fixture is
    // taken down.
    view().setCreatingGraphic(nullptr);
}

TEST_F(GDetailsFrameTest, TheStepperWalksTheLayersItMayStepThrough) {
    // Layers A (2), B (empty), C (3), then the paper layer (empty); C is active.
    addLayers({{"A", 2}, {"B", 0}, {"C", 3}});
    document->setActiveLayer(&layer(2));
    // Stepping into other layers needs a mode in which their graphics can be selected, and it is
    // also what enables the active-layer box.
    document->setLayerSelect(kLayerSelectSelectAll);
    select({layer(2).layerGraphics()[0]});
    drawer().syncActiveOnlyCheckBox();
    // If the box were disabled, the cases that turn it on and off would prove nothing, so the test
    // stops here.
    ASSERT_TRUE(drawer().activeLayerOnlyCheckBox().enabled);

    struct Case {
        const char* name;
        bool activeOnly;
        std::size_t startLayer;
        std::size_t startIndex;
        // The index the stepper asks for, not a difference: from C's first graphic, 1 means its
        // second, -1 lies before the start and 3 is one past the last of its three.
        std::int64_t value;
        std::size_t layer;
        std::size_t index;
    };
    // With the box off, -1 from C skips the empty B and lands on A's last graphic, index 1. Going
    // past C's end skips the empty paper layer and wraps round to A's first. With the box on, the
    // same two values stay in C and give 2 and 0.
    const Case cases[] = {
        {"below 0 goes to the last of the nearest earlier layer with graphics", false, 2, 0, -1, 0, 1},
        {"on, below 0 wraps in the active layer", true, 2, 0, -1, 2, 2},
        {"on, past the end wraps to the first", true, 2, 2, 3, 2, 0},
        {"a step within the layer", false, 2, 0, 1, 2, 1},
        {"past the end goes to the first of the next layer with graphics", false, 2, 2, 3, 0, 0},
    };
    for (const Case& c : cases) {
        drawer().activeLayerOnlyCheckboxAction(c.activeOnly);
        select({layer(c.startLayer).layerGraphics()[c.startIndex]});
        drawer().currentGraphicStepperAction(c.value);
        // Asserted and not just expected, because the next check reads the first element of the
        // selection.
        ASSERT_EQ(view().orderedSelectedGraphics().size(), 1u) << c.name;
        EXPECT_EQ(view().orderedSelectedGraphics()[0].get(), layer(c.layer).layerGraphics()[c.index].get())
            << c.name;
        // The popup must follow the step and name the layer that was reached, which in two of the
        // cases is not the one it started from.
        EXPECT_EQ(drawer().layerGraphicPopup().indexOfSelectedItem(), c.layer) << c.name;
    }
}

// From B's last graphic the search goes through the paper layer and A, both empty, and has to
// arrive at B again. It must therefore consider the starting layer last, and it must end.
TEST_F(GDetailsFrameTest, PastTheEndOfTheOnlyLayerWithGraphicsComesBackToItsFirst) {
    addLayers({{"A", 0}, {"B", 3}});
    document->setActiveLayer(&layer(1));
    document->setLayerSelect(kLayerSelectSelectAll);
    select({layer(1).layerGraphics()[2]});
    // With the box off the wrap comes from the search over the layers, not from the rule that
    // keeps the stepper inside the active layer.
    drawer().activeLayerOnlyCheckboxAction(false);
    drawer().currentGraphicStepperAction(3);
    ASSERT_EQ(view().orderedSelectedGraphics().size(), 1u);
    EXPECT_EQ(view().orderedSelectedGraphics()[0].get(), layer(1).layerGraphics()[0].get());
}

TEST_F(GDetailsFrameTest, TheActiveLayerBoxFollowsTheVisibleLayersAndTheSelectMode) {
    select({});
    // With a single visible layer the choice is meaningless, so the box is shown on and cannot be
    // changed.
    EXPECT_TRUE(drawer().activeLayerOnlyCheckBox().on) << "one visible layer";
    EXPECT_FALSE(drawer().activeLayerOnlyCheckBox().enabled);

    addLayers({{"A", 1}, {"B", 1}});
    document->setLayerSelect(kLayerSelectShowAll);
    drawer().syncActiveOnlyCheckBox();
    EXPECT_FALSE(drawer().activeLayerOnlyCheckBox().enabled) << "other layers shown, not selectable";
    document->setLayerSelect(kLayerSelectSelectAll);
    drawer().syncActiveOnlyCheckBox();
    ASSERT_TRUE(drawer().activeLayerOnlyCheckBox().enabled);
    // The box is switched off while it can be, and then the mode disables it. It must stay off,
    // unlike the single-layer case above, where it is shown on.
    drawer().activeLayerOnlyCheckboxAction(false);
    document->setLayerSelect(kLayerSelectShowAll);
    drawer().syncActiveOnlyCheckBox();
    EXPECT_FALSE(drawer().activeLayerOnlyCheckBox().enabled);
    EXPECT_FALSE(drawer().activeLayerOnlyCheckBox().on) << "disabled, it keeps its state";
}

TEST_F(GDetailsFrameTest, PickingTheLayerThatHoldsTheSelectionMovesNothingAndNamesNoUndo) {
    addLayers({{"A", 1}, {"B", 1}});
    document->setLayerSelect(kLayerSelectSelectAll);
    // Held by its own reference because the move takes it out of layer B; looking it up again at
    // the same index would no longer find it.
    const Ref<VLDGraphic> moved = layer(1).layerGraphics()[0];
    select({moved});
    // Index 1 is B, which already holds the graphic. The step closes an empty group, and that must
    // not count as something to undo.
    step([&] { drawer().layerGraphicPopupAction(1); });
    EXPECT_FALSE(undo().canUndo());
    // Index 0 is A, so this time the graphic does move. Its own layer pointer is compared, before
    // and after the undo, to show that ownership followed.
    step([&] { drawer().layerGraphicPopupAction(0); });
    EXPECT_EQ(moved->graphicLayer(), &layer(0));
    EXPECT_EQ(undo().undoActionName(), "Move Graphic to New Layer");
    undo().undo();
    EXPECT_EQ(moved->graphicLayer(), &layer(1));
}

TEST_F(GDetailsFrameTest, MarkCentreUndoRestoresEachGraphicsOwnSetting) {
    const Ref<VLDRectangle> marked = frameRectangle(10, 10, 20, 20);
    const Ref<VLDRectangle> plain = frameRectangle(40, 10, 20, 20);
    document->addGraphic(marked);
    document->addGraphic(plain);
    marked->setMarkCenter(true);
    select({marked, plain});
    // One of the two graphics has its centre marked and the other has not, and for this selection
    // the button shows on.
    EXPECT_TRUE(drawer().markCenterButton().on);
    // Both are set to unmarked, but only one of them changes. The undo has to bring back each
    // graphic's former value; writing a single value to both would leave the plain one marked.
    step([&] { drawer().markCenterAction(false); });
    EXPECT_FALSE(marked->markCenter());
    undo().undo();
    EXPECT_TRUE(marked->markCenter());
    EXPECT_FALSE(plain->markCenter());
}

TEST_F(GDetailsFrameTest, TheCursorModeGoesToTheDrawingAndIsRecordedByName) {
    FakeAppHooks app;
    select({});
    drawer().cursorModeAction(VLDDocument::nameFromCursorMode(kCursorModeRulerEdge, true));
    EXPECT_EQ(document->cursorMode(), kCursorModeRulerEdge);
    // What is stored is the mode's name, not its number.
    EXPECT_EQ(app.appStateObjectForKey("CursorMode").stringValue(), "Ruler Edge");
    drawer().cursorModeAction("no such mode");
    // A name that matches no mode is not ignored: the drawing falls back to the mode
    // kCursorModeNothing.
    EXPECT_EQ(document->cursorMode(), kCursorModeNothing);
}

TEST_F(GDetailsFrameTest, ClosedAndReopenedTheDrawerSyncsOncePerChange) {
    const Ref<VLDRectangle> rect = frameRectangle(10, 10, 20, 20);
    document->addGraphic(rect);
    // Opening the drawer a second time must not leave it listening twice; if it did, the one
    // selection below would be counted as two syncs.
    drawer().vldCloseDrawer();
    drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    // Syncs left waiting by the close and reopen are run now and then dropped from the count, so
    // what follows is due to the selection alone.
    flushDeferredPanelSync();
    syncs = 0;
    // Selected through the view, because the select() helper syncs the drawer itself and would add
    // to the count.
    view().selectGraphic(rect);
    flushDeferredPanelSync();
    EXPECT_EQ(syncs, 1);
    drawer().vldCloseDrawer();
    syncs = 0;
    view().clearSelection();
    // Flushing runs anything the change might have queued, so a count of zero means that no sync
    // was waiting, not merely that it had yet to run.
    flushDeferredPanelSync();
    EXPECT_EQ(syncs, 0) << "a closed drawer reads nothing";
}

TEST_F(GDetailsFrameTest, TheDrawerSitsBelowTheAttributeBarWithItsTabsAtMost460High) {
    struct Case {
        const char* name;
        double height;
        bool barShown;
        double backgroundHeight;
        double scrollHeight;
        double scrollY;
    };
    // A window 300 high gives the tabs all of its height, while one of 600 stops them at 460.
    // Showing the bar takes its 30 off the background, 600 - 30 = 570, and lowers the tabs' y by
    // the same 30, from 170 to 140.
    const Case cases[] = {
        {"low window", 300, false, 300, 300, 0},
        {"tall window", 600, false, 600, 460, 170},
        {"tall window with the bar", 600, true, 570, 460, 140},
    };
    for (const Case& c : cases) {
        // The frames are worked out by a static function from the numbers passed in, so the sizes
        // of the open window play no part.
        const VLDGDetailsDrawer::DrawerFrames frames = VLDGDetailsDrawer::detailsDrawerFrames(
            VLDDrawer::kEdgeRight, {800, c.height}, 15, 250, 30, c.barShown);
        EXPECT_EQ(frames.background.size.height, c.backgroundHeight) << c.name;
        EXPECT_EQ(frames.background.origin.y, 0) << c.name;
        // On the right edge the drawer is placed from the far side: 800 - 250 - 3 = 547.
        EXPECT_EQ(frames.background.origin.x, 800 - 250 - 3) << c.name;
        EXPECT_EQ(frames.scrollView.size.height, c.scrollHeight) << c.name;
        EXPECT_EQ(frames.scrollView.origin.y, c.scrollY) << c.name;
        EXPECT_EQ(frames.scrollView.size.width, 250) << c.name;
    }
    const VLDGDetailsDrawer::DrawerFrames left =
        VLDGDetailsDrawer::detailsDrawerFrames(VLDDrawer::kEdgeLeft, {800, 300}, 15, 250, 30, false);
    // On the left edge the background starts 15 up, the scroller's height, and is that much
    // shorter: 300 - 15 = 285.
    EXPECT_EQ(left.background, platform::makeRect(0, 15, 250, 285)) << "above the scroller";
    EXPECT_EQ(left.backgroundBounds.size.width, 254);
}

TEST_F(GDetailsFrameTest, ARectangleShowsItsTabInTheDrawingsUnitsAndSeveralTheirSummary) {
    const Ref<VLDRectangle> rect = frameRectangle(10, 20, 100, 50);
    document->addGraphic(rect);
    select({rect});
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kRect);
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kRectTab);
    EXPECT_EQ(drawer().rectWidthTextField().stringValue(), "100.00");
    EXPECT_EQ(drawer().rectXTextField().stringValue(), "10.00");
    // The lower right y is the top plus the height, 20 + 50 = 70.
    EXPECT_EQ(drawer().rectYLowerRightTextField().stringValue(), "70.00");
    // A new rectangle pins at its top left, so the second pair of fields describes the corner
    // across from it.
    EXPECT_EQ(drawer().rectPinPopUpButton().titleOfSelectedItem(), "Top Left");
    EXPECT_EQ(drawer().rectOppositeLabel(), "Bottom Right");

    rect->setVLDLock([] {
        const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(*VLDLock::sharedDefaultDefault());
        lock->setMoveLock(true);
        return VLDLock::withLock(*lock);
    }());
    // The lock was set on the graphic directly, so the drawer is synced by hand before the colour
    // is read.
    drawer().syncGDetailsDrawer();
    EXPECT_FALSE(drawer().rectXTextField().textColor()->isEqual(*platform::Color::black())) << "lock colour";

    const Ref<VLDCircle> circle = platform::make<VLDCircle>();
    // The circle spans x from 200 to 230 and the third rectangle begins at 0, so the union checked
    // below is 230 wide; the first rectangle lies inside that span.
    circle->bezCreateWithRect(platform::makeRect(200, 20, 30, 30));
    const Ref<VLDRectangle> third = frameRectangle(0, 0, 5, 5);
    document->addGraphic(circle);
    document->addGraphic(third);
    select({rect, circle, third});
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kRect);
    EXPECT_EQ(drawer().rectTitleTextField().stringValue(), "3 Graphics");
    EXPECT_EQ(drawer().rectWidthTextField().stringValue(), "230.00") << "the union of the three";
    EXPECT_FALSE(drawer().rectWidthTextField().isEnabled()) << "a circle refuses scaling";
    EXPECT_FALSE(drawer().rectHeightTextField().isEnabled());
    // Taking the circle out of the selection enables the width again, so it was the circle alone
    // that blocked it.
    select({rect, third});
    EXPECT_TRUE(drawer().rectWidthTextField().isEnabled());
    EXPECT_EQ(drawer().rectTitleTextField().stringValue(), "2 Graphics");
}

TEST_F(GDetailsFrameTest, ATypedWidthKeepsTheNumericPin) {
    struct Case {
        const char* name;
        std::int32_t pin;
        bool centerLock;
        double left;
    };
    // The rectangle spans x from 10 to 110 and is narrowed to 60. Holding the right edge gives 110
    // - 60 = 50, holding the centre at 60 gives 60 - 30 = 30, and holding the left edge leaves 10.
    // In the last case the pin alone would give 50, but the centre lock wins with 30.
    const Case cases[] = {
        {"Right Center keeps the right edge", kGridRefRightCenter, false, 50},
        {"Top Center keeps the centre", kGridRefTopCenter, false, 30},
        {"Bottom Left keeps the left edge", kGridRefBottomLeft, false, 10},
        {"First Point counts as top left", kGridRefFirstPoint, false, 10},
        {"the centre lock keeps the centre whatever the pin", kGridRefRightCenter, true, 30},
    };
    for (const Case& c : cases) {
        // Every case has a new rectangle with its own lock. Those of earlier cases stay in the
        // drawing but are not selected, so the entry does not touch them.
        const Ref<VLDRectangle> rect = frameRectangle(10, 20, 100, 50);
        document->addGraphic(rect);
        setPin(*rect, c.pin, c.centerLock);
        select({rect});
        step([&] { drawer().rectWidthTextFieldAction(VLDFieldEntry::typed("60")); });
        EXPECT_DOUBLE_EQ(rect->hiddenBounds().size.width, 60) << c.name;
        EXPECT_DOUBLE_EQ(rect->hiddenBounds().origin.x, c.left) << c.name;
        EXPECT_EQ(undo().undoActionName(), "Change Rectangle Width") << c.name;
        EXPECT_EQ(drawer().rectWidthTextField().stringValue(), "60.00") << c.name;
        // The width and the shifted origin belong to one step, so a single undo restores both and
        // a single redo applies both again.
        undo().undo();
        EXPECT_DOUBLE_EQ(rect->hiddenBounds().size.width, 100) << c.name << ": undone";
        EXPECT_DOUBLE_EQ(rect->hiddenBounds().origin.x, 10) << c.name << ": undone";
        undo().redo();
        EXPECT_DOUBLE_EQ(rect->hiddenBounds().size.width, 60) << c.name << ": redone";
        EXPECT_DOUBLE_EQ(rect->hiddenBounds().origin.x, c.left) << c.name << ": redone";
        undo().removeAllActions();
    }
}

TEST_F(GDetailsFrameTest, EntriesThatChangeNothingRegisterNothing) {
    const Ref<VLDRectangle> rect = frameRectangle(10, 20, 100, 50);
    document->addGraphic(rect);
    select({rect});
    // The entries are the present width, a text that is no number, nothing at all, and a width
    // that differs by far less than the change worth recording.
    const char* entries[] = {"100", "abc", "", "100.00000000001"};
    for (const char* entry : entries) {
        // Puts a marker in the field, so the 100.00 read afterwards must have been written by the
        // action and cannot be left over from the last sync.
        drawer().rectWidthTextField().setStringValue("typed");
        step([&] { drawer().rectWidthTextFieldAction(VLDFieldEntry::typed(entry)); });
        EXPECT_FALSE(undo().canUndo()) << entry;
        EXPECT_EQ(rect->hiddenBounds().size.width, 100) << entry;
        EXPECT_EQ(drawer().rectWidthTextField().stringValue(), "100.00")
            << entry << ": the field shows it again";
    }
    // Zero is a valid number, so it is not refused like the entries above; it is raised to the
    // smallest size allowed.
    step([&] { drawer().rectWidthTextFieldAction(VLDFieldEntry::typed("0")); });
    EXPECT_DOUBLE_EQ(rect->hiddenBounds().size.width, controller->graphicHalfHandleWidth() / 2)
        << "a size is held to half the half-handle width";
}

TEST_F(GDetailsFrameTest, TypedPositionsMoveThePinsPointOrTheOppositeOne) {
    const Ref<VLDRectangle> rect = frameRectangle(10, 20, 100, 50);
    document->addGraphic(rect);
    setPin(*rect, kGridRefCenter);
    select({rect});
    // With the pin at the centre the field shows the middle of the rectangle: 10 + 100 / 2 = 60.
    EXPECT_EQ(drawer().rectXTextField().stringValue(), "60.00") << "the centre";
    step([&] { drawer().rectXTextFieldAction(VLDFieldEntry::typed("100")); });
    // Typing 100 places the centre there, so the left edge goes to 100 - 50 = 50 while the width
    // stays.
    EXPECT_DOUBLE_EQ(rect->hiddenBounds().origin.x, 50);
    step([&] { drawer().rectYLowerRightTextFieldAction(VLDFieldEntry::typed("200")); });
    EXPECT_DOUBLE_EQ(rect->hiddenBounds().origin.y, 200) << "the opposite of the centre is the top left";
    // Each typed position is a step of its own, so two undos are needed to get back to the first
    // origin.
    undo().undo();
    undo().undo();
    EXPECT_EQ(rect->hiddenBounds().origin, (platform::Point{10, 20}));
}

TEST_F(GDetailsFrameTest, SeveralGraphicsIgnoreTheirLocksAndKeepTheDrawingsPin) {
    const Ref<VLDRectangle> first = frameRectangle(0, 0, 50, 50);
    const Ref<VLDRectangle> second = frameRectangle(50, 0, 50, 50);
    document->addGraphic(first);
    document->addGraphic(second);
    // The first graphic asks for a kept centre and a top left pin. With several graphics selected
    // neither may count; only the drawing's own pin does.
    setPin(*first, kGridRefTopLeft, true);
    document->setPinGridRefPosition(kGridRefRightCenter);
    select({first, second});
    // The width field works on a selection only if every graphic in it accepts scaling, so the
    // rest of the test depends on this.
    ASSERT_TRUE(drawer().allAcceptScalingTransform());
    step([&] { drawer().rectWidthTextFieldAction(VLDFieldEntry::typed("50")); });
    EXPECT_EQ(undo().undoActionName(), "Change Selections Width");
    // The selection spans 0 to 100 and is halved about its right edge, so the first graphic goes
    // to 50 with a width of 25 and the second still ends at 100. Keeping the centre instead would
    // have put the left edge at 25.
    EXPECT_NEAR(first->hiddenBounds().origin.x, 50, 1e-9) << "the right edge stays";
    EXPECT_NEAR(second->hiddenBounds().origin.x + second->hiddenBounds().size.width, 100, 1e-9);
    EXPECT_NEAR(first->hiddenBounds().size.width, 25, 1e-9);
    // Both graphics were scaled in one step, so one undo has to restore them together.
    undo().undo();
    EXPECT_NEAR(first->hiddenBounds().size.width, 50, 1e-9);
    EXPECT_NEAR(first->hiddenBounds().origin.x, 0, 1e-9);
}

TEST(FieldEditStepPin, ACircleKeepsThePinsPointWhenItsRadiusChanges) {
    struct Case {
        std::int32_t pin;
        platform::Point origin;
    };
    const platform::Rect bounds = platform::makeRect(0, 0, 20, 20);
    // A radius of 15 makes a square with sides of 30. Keeping the bottom right at 20 puts the
    // origin at 20 - 30 = -10, keeping the top left leaves it at 0, and keeping the centre at 10
    // gives 10 - 15 = -5.
    const Case cases[] = {
        {kGridRefBottomRight, {-10, -10}}, {kGridRefTopLeft, {0, 0}}, {kGridRefCenter, {-5, -5}}};
    for (const Case& c : cases) {
        const platform::Rect square = VLDFieldEditStep::squareWithRadius(bounds, 15, c.pin);
        EXPECT_EQ(square.origin, c.origin) << c.pin;
        EXPECT_EQ(square.size.width, 30);
    }
}

namespace {

// Counts the application-state writes.
class CountingAppHooks : public FakeAppHooks {
public:
    // Counts the write under its key and then passes it on, so the recorded value can still be
    // read back through the base class.
    void recordAppState(const platform::PlistValue& value, std::string_view key) override {
        ++writes[std::string(key)];
        FakeAppHooks::recordAppState(value, key);
    }
    std::map<std::string, int> writes;
};

} // namespace

TEST_F(GDetailsFrameTest, TheTextSubTabIsRecordedOnlyWhenItChanges) {
    // Created before the text is selected, so the write made when its tab is first shown is
    // counted.
    CountingAppHooks app;
    const Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("remember me", 200);
    document->addGraphic(text);
    select({text});
    // Together with the sync inside select() the drawer loads the text six times or more, yet the
    // unchanged sub-tab may be written only once.
    for (int i = 0; i < 5; ++i)
        drawer().syncGDetailsDrawer();
    EXPECT_EQ(app.writes["TextInitialGDetailsTab"], 1) << "every load, one write";
    EXPECT_EQ(app.appStateObjectForKey("TextInitialGDetailsTab").stringValue(), "sizeTextTab");
    drawer().selectTextSubTab(VLDGDetailsDrawer::kStyleTextTab);
    // The switch accounts for the second write; the sync after it must not add a third.
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(app.writes["TextInitialGDetailsTab"], 2);
    EXPECT_EQ(app.appStateObjectForKey("TextInitialGDetailsTab").stringValue(), "styleTextTab");
}

TEST_F(GDetailsFrameTest, AGroupWhoseTouchedMemberIsGoneKeepsTheTabShown) {
    const Ref<VLDRectangle> rect = frameRectangle(10, 10, 20, 20);
    document->addGraphic(rect);
    select({rect});
    // The later check expects this same tab to be kept, which means something only if it was
    // showing beforehand.
    ASSERT_EQ(drawer().detailsTabIdentifier(), tab::kRect);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphic(frameRectangle(100, 100, 10, 10));
    // The group has one member, so index 3 points at none. The drawer then has no member to go by
    // and leaves the tab as it was.
    group->setLastTickledMember(3);
    document->addGraphic(group);
    select({group});
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kRect);
    // Index 0 is the group's only member, so the next sync can resolve it and moves on to the
    // group's tab.
    group->setLastTickledMember(0);
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kGroup);
}
