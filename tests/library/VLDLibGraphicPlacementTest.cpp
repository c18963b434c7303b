/*
 * Checks how a picked library graphic is put into a drawing by a click or a drag. The pick is held
 * as a property list shared by the whole class, and placeWithEvent builds a new graphic from it
 * inside the group it is given. The mouse is scripted: events wait in a queue, and the placement
 * reads them from the view until the release. Because the graphic is rebuilt from stored form, its
 * class has to be registered first, and the shared pick has to be cleared after each test.
 */
#include "library/VLDLibGraphicPlacement.h"
#include "library/VLDLibCreateGraphic.h"
#include "library/VLDLibCreateUniformGraphic.h"

#include "model/GraphicFakes.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDTransfer.h"
#include "canvas/VLDTransferApplication.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <thread>

using platform::Event;
using platform::EventType;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A drawing whose window shows 1000 by 800 of it, with rulers 30 wide and 20 high when they are on.
class PlacementDrawing : public TransferDrawing {
public:
    // Tests change zoom and rulers to move the visible area. It is much smaller than the 4000 by
    // 4000 view, so sizes taken from the whole view by mistake would show up in the checks.
    Rect visible = platform::makeRect(0, 0, 1000, 800);
    double zoom = 100;
    bool rulers = false;

    Rect viewBounds() const override { return platform::makeRect(0, 0, 4000, 4000); }
    Rect viewFrame() const override { return viewBounds(); }
    Rect visibleAreaBounds() const override { return visible; }
    double zoomPercent() const override { return zoom; }
    bool isRulerOn() const override { return rulers; }
    Rect horizontalRulerRect() const override { return platform::makeRect(0, 0, 1000, 20); }
    Rect verticalRulerRect() const override { return platform::makeRect(0, 0, 30, 800); }
    std::int64_t pagesAcross() const override { return 1; }
    std::int64_t pagesDown() const override { return 1; }
    std::int64_t pageNumberOfPoint(Point) const override { return 1; }
    Rect boundsOfPage(std::size_t) const override { return viewBounds(); }
    // With no scale on the active layer, lengths in the tests are plain drawing points.
    const VLDScale* activeLayerScale() const override { return nullptr; }
    platform::UndoManager* undoManager() const override { return nullptr; }
    GraphicDocument* graphicDocument() const override { return nullptr; }
    Graphics selectedGraphics() const override { return {}; }
    void deselectGraphics(const Graphics&) override {}
    void selectGraphic(const Ref<VLDGraphic>&) override {}
    void selectGraphics(const Graphics&) override {}
    Ref<VLDGraphic> orderedGraphicUnderPoint(Point) const override { return nullptr; }
    Ref<VLDGraphic> pdfImageGraphicForGraphic(const Ref<VLDGraphic>&, const Rect&) override {
        return nullptr;
    }
    Ref<VLDGraphic> tiffImageGraphicForGraphic(const Ref<VLDGraphic>&) override { return nullptr; }
};

// A path that refuses to be scaled, as some library graphics do.
class StiffPath : public VLDBezier {
public:
    // The stored list names its class by this string, and the registry finds the factory under it
    // when the graphic is rebuilt.
    static constexpr std::string_view kClassName = "TestStiffPath";
    std::string_view className() const override { return kClassName; }
    // Both kinds of scaling are refused, yet the uniform group still shrinks such a path, as the
    // stiff cases below show.
    bool acceptsScalingTransform() const override { return false; }
    bool acceptsUniformScalingTransform() const override { return false; }
};

// The default argument is evaluated at each call, so every call without a path gets a new one and
// no two graphics share an object.
Ref<VLDBezier> rectPath(const Rect& rect, Ref<VLDBezier> path = platform::make<VLDBezier>()) {
    path->setBezPath(platform::BezierPath::pathWithRect(rect));
    return path;
}

class LibraryPlacement : public ::testing::Test {
protected:
    // Picked graphics and stored groups are made again from the class name in their list, so the
    // classes must be registered before any test runs. Without the entry for StiffPath the stiff
    // cases could not get their own class back.
    static void SetUpTestSuite() {
        registerShapeGraphicClasses();
        registerInteractiveGraphicClasses();
        registerLibraryGraphicClasses();
        VLDArchiveClassRegistry::registerGraphicClass(StiffPath::kClassName,
                                                      [] { return platform::make<StiffPath>(); });
    }

    // The test clock keeps the run loop off real time, and the view hands out the scripted events.
    // The 10-point grid is turned on so that snapping shows in the results: a click at (123, 147)
    // counts as (120, 150).
    LibraryPlacement() {
        loop.setClock(clock);
        view.events = &source;
        doc.grid.grid = 10;
        doc.grid.gridOn = true;
    }
    // The waiting graphic is static and would otherwise still be there when the next test starts.
    ~LibraryPlacement() override { VLDLibGraphicPlacement::setCreatingLibGraphic({}); }

    // Presses at press, drags through drags and releases at the last point; answers the placement.
    bool place(VLDGroup& group, Point press, const std::vector<Point>& drags = {},
               TransferDrawing* into = nullptr) {
        // All later events are queued before the press is passed in, since placeWithEvent returns
        // only when the mouse is up. Times rise by 0.1 to keep the events in order, and without
        // drags the release falls on the press itself.
        double at = 0;
        for (Point p : drags)
            source.post(Event::mouseEvent(EventType::leftMouseDragged, p, 0, at += 0.1));
        source.post(
            Event::mouseEvent(EventType::leftMouseUp, drags.empty() ? press : drags.back(), 0, at += 0.1));
        // A null into stands for the fixture's own drawing, so this helper cannot be used to test
        // placing without a drawing.
        return VLDLibGraphicPlacement::placeWithEvent(
            group, Event::mouseEvent(EventType::leftMouseDown, press, 0, 0), view, into ? into : &drawing);
    }

    platform::RunLoop loop;
    Ref<platform::TestClock> clock = platform::make<platform::TestClock>(0);
    platform::ScriptedEventSource source{&loop};
    FakeDocument doc;
    FakeView& view = doc.controller.view;
    PlacementDrawing drawing;
};

// Placed bounds come out of scaling in floating point, so they are compared to within a millionth
// and not exactly.
void expectRectNear(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-6) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-6) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-6) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-6) << what;
}

} // namespace

TEST_F(LibraryPlacement, AClickPlacesTheGraphicAtAShareOfTheVisibleDrawingOnTheSnappedPoint) {
    // The visible drawing is 1000 by 800: a wider graphic gets 50 wide, a taller one 40 high; one already
    // within 5 % of that keeps its size, and one that refuses scaling keeps it in a scale group only.
    struct Case {
        const char* what;
        Ref<VLDBezier> graphic;
        bool uniform;
        platform::Size placed;
    };
    // The share is 5 %: 1000 * 0.05 = 50 wide and 800 * 0.05 = 40 high. So 100 by 50 is halved to
    // 50 by 25, and 20 by 160 is quartered to 5 by 40. A width of 51 is only 2 % off 50 and is
    // left alone.
    const Case cases[] = {
        {"wider", rectPath(platform::makeRect(0, 0, 100, 50)), false, {50, 25}},
        {"taller", rectPath(platform::makeRect(0, 0, 20, 160)), false, {5, 40}},
        {"nearly there", rectPath(platform::makeRect(0, 0, 51, 20)), false, {51, 20}},
        {"stiff, scale group",
         rectPath(platform::makeRect(0, 0, 200, 100), platform::make<StiffPath>()),
         false,
         {200, 100}},
        {"stiff, uniform group",
         rectPath(platform::makeRect(0, 0, 200, 100), platform::make<StiffPath>()),
         true,
         {50, 25}},
    };
    for (const Case& c : cases) {
        // Only the list is handed over, so the graphic in the table is never placed itself and
        // keeps its size.
        VLDLibGraphicPlacement::setCreatingLibGraphic(c.graphic->propertyListRepresentation());
        // Both branches are converted to Ref<VLDGroup> because the conditional operator needs one
        // common type.
        const Ref<VLDGroup> group = c.uniform ? Ref<VLDGroup>(platform::make<VLDLibCreateUniformGraphic>())
                                              : Ref<VLDGroup>(platform::make<VLDLibCreateGraphic>());
        // The click at (123, 147) snaps to (120, 150), and the graphic reaches back from there: at
        // 50 by 25 its origin is (70, 125).
        EXPECT_TRUE(place(*group, {123, 147})) << c.what;
        ASSERT_EQ(group->groupArray().size(), 1u) << c.what;
        // The far corner lies on the click snapped to the 10-point grid.
        expectRectNear(
            group->hiddenBounds(),
            platform::makeRect(120 - c.placed.width, 150 - c.placed.height, c.placed.width, c.placed.height),
            c.what);
        // A stiff path has to stay a stiff path; a plain path of the right size would pass the
        // bounds check alone.
        EXPECT_EQ(group->groupArray()[0]->className(), c.graphic->className()) << c.what;
    }
}

TEST_F(LibraryPlacement, DraggingSizesTheFarCornerEvenBackPastTheOppositeOne) {
    VLDLibGraphicPlacement::setCreatingLibGraphic(
        rectPath(platform::makeRect(0, 0, 100, 50))->propertyListRepresentation());
    const Ref<VLDLibCreateGraphic> group = platform::make<VLDLibCreateGraphic>();
    // The press puts the far corner on (100, 100), and the two drags then move that corner while
    // (50, 75) is the one opposite.
    ASSERT_TRUE(place(*group, {100, 100}, {{200, 150}, {20, 20}}));
    // Placed at (50, 75)-(100, 100), dragged out to (200, 150), then back over (50, 75) to (20, 20): the
    // group goes on resizing, turned over, with the knob it answers.
    const Rect bounds = group->hiddenBounds();
    // The second drag ends left of 50 and above 75, so the origin has to have passed the corner
    // that was opposite. Width and height stay positive even though the group is turned over.
    EXPECT_LT(bounds.origin.x, 50);
    EXPECT_LT(bounds.origin.y, 75);
    EXPECT_GT(bounds.size.width, 0);
    EXPECT_GT(bounds.size.height, 0);
    // Each drag shows both corners in the readouts; the last readout is the mouse.
    ASSERT_GE(view.cursorUpdates.size(), 5u);
    // Two drags with two corners each and one mouse position make the five readouts asked for
    // above.
    EXPECT_EQ(view.cursorUpdates.back().point, (Point{20, 20}));
    // The release has to be taken from the queue by the placement, or it would be left for
    // whatever reads events next.
    EXPECT_EQ(source.queuedEventCount(), 0u);
}

TEST_F(LibraryPlacement, TheVisibleDrawingStartsBehindTheRulersAtTheZoom) {
    drawing.zoom = 200;
    // At 200 % the window of 1000 by 800 shows half as much of the drawing each way, 500 by 400.
    // Sizes of placed graphics are taken as a share of this area, so it has to follow the zoom.
    expectRectNear(VLDLibGraphicPlacement::screenReferenceTransferWithDrawing(drawing),
                   platform::makeRect(0, 0, 500, 400), "without rulers");
    drawing.rulers = true;
    // Ruler sizes are divided by the zoom too: 30 / 2 = 15 and 20 / 2 = 10. The area starts that
    // far before the drawing's origin and keeps its size.
    expectRectNear(VLDLibGraphicPlacement::screenReferenceTransferWithDrawing(drawing),
                   platform::makeRect(-15, -10, 500, 400), "with rulers");
}

TEST_F(LibraryPlacement, TheLastPickedGraphicIsPlacedAtEveryClickUntilAnotherIsPicked) {
    VLDLibGraphicPlacement::setCreatingLibGraphic(
        rectPath(platform::makeRect(0, 0, 100, 50))->propertyListRepresentation());
    // The second pick replaces the first; there is no queue of picks.
    VLDLibGraphicPlacement::setCreatingLibGraphic(
        rectPath(platform::makeRect(0, 0, 20, 160))->propertyListRepresentation());
    for (Point click : {Point{100, 100}, Point{200, 100}, Point{300, 100}}) {
        // Each click gets a group of its own, while the pick stays and is built anew each time.
        // The second pick, 160 high, comes out at 40, whereas the first would be 25 high, so the
        // height tells which one was used.
        const Ref<VLDLibCreateGraphic> group = platform::make<VLDLibCreateGraphic>();
        EXPECT_TRUE(place(*group, click));
        EXPECT_NEAR(group->hiddenBounds().size.height, 40, 1e-6) << "the second pick is placed";
    }
    // Nothing waiting, or no drawing to place into: nothing is placed.
    VLDLibGraphicPlacement::setCreatingLibGraphic({});
    const Ref<VLDLibCreateGraphic> empty = platform::make<VLDLibCreateGraphic>();
    EXPECT_FALSE(place(*empty, {100, 100}));
    EXPECT_TRUE(empty->groupArray().empty());
    VLDLibGraphicPlacement::setCreatingLibGraphic(
        rectPath(platform::makeRect(0, 0, 100, 50))->propertyListRepresentation());
    const Ref<VLDLibCreateGraphic> nowhere = platform::make<VLDLibCreateGraphic>();
    // Called directly because place would put the fixture's drawing where null is wanted. A
    // graphic is waiting now, so the missing drawing is the only reason to refuse.
    EXPECT_FALSE(VLDLibGraphicPlacement::placeWithEvent(
        *nowhere, Event::mouseEvent(EventType::leftMouseDown, {10, 10}, 0, 0), view, nullptr));
    EXPECT_TRUE(nowhere->groupArray().empty());
}

TEST_F(LibraryPlacement, AWholeGraphicTransferLeavesWhatItDoesNotCarryAtTheDefaults) {
    const Ref<VLDBezier> graphic = rectPath(platform::makeRect(0, 0, 100, 50));
    // The graphic's style is shared as a constant, so a mutable copy is changed and a new style is
    // set from it.
    const Ref<VLDMutableGraphicStyle> red =
        VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
    red->setFillColor(platform::Color::calibratedRGB(1, 0, 0));
    red->setDrawsFill(true);
    graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*red));
    for (const bool carriesStyle : {false, true}) {
        const Ref<VLDTransfer> transfer = VLDTransfer::defaultGraphicTransfer();
        // settings is changed as a copy and has to be set back to take effect.
        VLDTransfer::Settings settings = transfer->settings();
        settings.colorAndStyleScopeTransfer = carriesStyle;
        transfer->setSettings(settings);
        // The transfer must be on the graphic before its list is taken, because the placement
        // learns from that list what to carry over.
        graphic->setVLDTransfer(transfer);
        VLDLibGraphicPlacement::setCreatingLibGraphic(graphic->propertyListRepresentation());
        const Ref<VLDLibCreateGraphic> group = platform::make<VLDLibCreateGraphic>();
        ASSERT_TRUE(place(*group, {100, 100}));
        const Ref<const VLDGraphicStyle> placed = group->groupArray()[0]->graphicStyle();
        // Red has to arrive when the style is carried and must not when it is not, so one
        // comparison serves both passes.
        EXPECT_EQ(placed->fillColor()->isEqual(*red->fillColor()), carriesStyle) << carriesStyle;
        if (!carriesStyle) {
            // Pointers are compared: a style that is not carried is the shared default object
            // itself, not a style that happens to look like it.
            EXPECT_EQ(placed.get(), VLDGraphicStyle::sharedDefaultDefault().get());
        }
    }
}

TEST_F(LibraryPlacement, PlacedGroupsAreStoredAndReadAsTheirOwnClassesWithoutTakingTheWaitingGraphic) {
    // Kept aside so that the last check on the pick can compare it with what was there before any
    // placing or reading.
    const PlistValue waiting = rectPath(platform::makeRect(0, 0, 100, 50))->propertyListRepresentation();
    VLDLibGraphicPlacement::setCreatingLibGraphic(waiting);
    const Ref<VLDLibCreateGraphic> scale = platform::make<VLDLibCreateGraphic>();
    ASSERT_TRUE(place(*scale, {100, 100}));
    const Ref<VLDLibCreateUniformGraphic> uniform = platform::make<VLDLibCreateUniformGraphic>();
    ASSERT_TRUE(place(*uniform, {300, 100}));
    EXPECT_EQ(scale->graphicTypeNameForMenu(), "Scale Graphic");
    EXPECT_EQ(uniform->graphicTypeNameForMenu(), "Uniform Scale Graphic");
    EXPECT_FALSE(scale->acceptsCombine());

    // A drawing is read on its reading queue: the groups come back with exactly their stored member.
    const std::vector<PlistValue> stored = {scale->propertyListRepresentation(),
                                            uniform->propertyListRepresentation()};
    // Filled by the reader thread without a lock, which holds because this thread does not touch
    // it until join has returned.
    std::vector<Ref<VLDGraphic>> read;
    std::thread reader([&] {
        for (const PlistValue& list : stored)
            read.push_back(VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr));
    });
    reader.join();
    const std::string_view classes[] = {VLDLibCreateGraphic::kClassName,
                                        VLDLibCreateUniformGraphic::kClassName};
    const Rect bounds[] = {scale->hiddenBounds(), uniform->hiddenBounds()};
    // The lists of stored values, classes and bounds run in the same order: the scale group first,
    // then the uniform one. A failed read still adds a null entry, which the check on read[i]
    // catches.
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(stored[i]["Class"].stringValue(), classes[i]);
        ASSERT_TRUE(read[i]);
        EXPECT_EQ(read[i]->className(), classes[i]);
        const auto* group = dynamic_cast<const VLDGroup*>(read[i].get());
        ASSERT_TRUE(group);
        // A graphic is still waiting during the read, so a count of one shows that a group read
        // from storage does not pick it up as a second member.
        EXPECT_EQ(group->groupArray().size(), 1u);
        expectRectNear(group->hiddenBounds(), bounds[i], "read back");
        // A copy made by the base class alone would turn into a plain group and lose how it
        // answers to scaling.
        EXPECT_EQ(read[i]->copy()->className(), classes[i]) << "copies keep the class";
    }
    EXPECT_EQ(VLDLibGraphicPlacement::creatingLibGraphic(), waiting);

    // A stored placement without members reads as an empty group.
    const Ref<VLDGraphic> empty = VLDGraphic::graphicWithPropertyListRepresentation(
        PlistValue::dictionary({{"Class", PlistValue::string(VLDLibCreateUniformGraphic::kClassName)}}),
        nullptr);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->className(), VLDLibCreateUniformGraphic::kClassName);
    // The cast to a reference throws if the object read is not a group, so the test fails instead
    // of reading through a null pointer.
    EXPECT_TRUE(dynamic_cast<const VLDGroup&>(*empty).groupArray().empty());
}
