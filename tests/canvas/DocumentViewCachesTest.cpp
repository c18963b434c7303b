// The drawing view's lists of graphics on screen and selectable, their rebuild and patching, and the
// trim and extend neighbourhoods.

#include "canvas/CanvasFakes.h"
#include "document/LayerShape.h"

#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// The graphic must be a LayerShape, since the cast is unchecked. The shape field is written
// directly, so the bounds are invalidated by hand; otherwise bounds worked out from the old rect
// could still decide what is on screen.
void placeShape(VLDGraphic& graphic, const platform::Rect& rect) {
    static_cast<LayerShape&>(graphic).shape = rect;
    graphic.invalidateBounds();
}

// An open path of one straight segment. The tag is what graphicTags() reports, so it has to be
// unique within a test for the list comparisons to tell lines apart.
Ref<VLDBezier> documentViewCachesLine(platform::Point from, platform::Point to, const std::string& tag) {
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo(from);
    outline->lineTo(to);
    path->setBezPath(outline);
    path->setGraphicTagString(tag);
    return path;
}

} // namespace

TEST(DocumentViewCaches, OffScreenGraphicOfTheActiveLayerIsOnlySelectable) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"near", "far"})});
    placeShape(f.graphic("near"), platform::makeRect(10, 10, 20, 20));
    placeShape(f.graphic("far"), platform::makeRect(1000, 1000, 20, 20));
    // Both shapes were moved after the fixture was built, so the lists are rebuilt before they are
    // read. The far shape starts at (1000, 1000), well outside the visible 400 by 300.
    f.view->queueUpdateOnScreenGraphics();
    EXPECT_EQ(graphicTags(f.view->onScreen().selectableGraphics()),
              (std::vector<std::string>{"near", "far"}));
    for (const Graphics* list :
         {&f.view->onScreen().onScreenVisibleGraphics(), &f.view->onScreen().onScreenSelectableGraphics(),
          &f.view->onScreen().onScreenVertexGraphics(), &f.view->onScreen().onScreenGuidelineGraphics()})
        EXPECT_EQ(graphicTags(*list), (std::vector<std::string>{"near"}));
    // Without a window showing it, nothing is on screen.
    f.view->setViewPort(nullptr);
    // Losing the view port empties the on-screen lists, while the selectable list keeps both
    // graphics, because it depends on the layer and not on what is visible.
    f.view->queueUpdateOnScreenGraphics();
    EXPECT_TRUE(f.view->onScreen().onScreenVisibleGraphics().empty());
    EXPECT_EQ(f.view->onScreen().selectableGraphics().size(), 2u);
}

TEST(DocumentViewCaches, GuideLinesAreSelectableWhileSnappingToTheGuidesLayer) {
    for (bool snapping : {false, true}) {
        SCOPED_TRACE(snapping ? "snapping to the guides layer" : "not snapping");
        CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a1"}),
                         namedLayer("B", VLDLayer::kLayerStateOn, {"b1", "guide"})});
        // The guide sits on layer B, which is not the active one, so snapping is the one thing
        // that can make it selectable here.
        static_cast<LayerShape&>(f.graphic("guide")).guideLine = true;
        f.document->setLayerSelect(2); // "Show Others": B is drawn, not selectable
        ASSERT_TRUE(f.services.lastGridPair);
        // The flag is set before the rebuild, which is when it is taken into account.
        f.services.lastGridPair->snapsToGuidesLayer = snapping;
        f.view->queueUpdateOnScreenGraphics();
        // Painting order: the lower layer first.
        EXPECT_EQ(graphicTags(f.view->onScreen().onScreenVisibleGraphics()),
                  (std::vector<std::string>{"b1", "guide", "a1"}));
        // With snapping on, the guide joins a1 but b1 of the same layer stays out. The guide comes
        // first because the selectable list keeps the painting order too.
        EXPECT_EQ(graphicTags(f.view->onScreen().selectableGraphics()),
                  snapping ? (std::vector<std::string>{"guide", "a1"}) : (std::vector<std::string>{"a1"}));
    }
}

TEST(DocumentViewCaches, CloakedVerticesLeaveOnlyTheVertexList) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a1", "a2"})});
    // Cloaking hides the vertices of a2 and not a2 itself, so it must drop out of one list and
    // stay in the other two.
    f.graphic("a2").setCloakVertices(true);
    f.view->queueUpdateOnScreenGraphics();
    EXPECT_EQ(graphicTags(f.view->onScreen().onScreenVertexGraphics()), (std::vector<std::string>{"a1"}));
    EXPECT_EQ(graphicTags(f.view->onScreen().onScreenSelectableGraphics()),
              (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(graphicTags(f.view->onScreen().onScreenGuidelineGraphics()),
              (std::vector<std::string>{"a1", "a2"}));
}

TEST(DocumentViewCaches, AddingAGraphicIsIdempotentAndListsItUntilTheNextRebuild) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a1"})});
    // This shape belongs to no layer and lies outside the visible rect, so a rebuild would not
    // find it. Its presence in the lists below can come only from addOnScreenGraphic().
    const Ref<LayerShape> added = layerShape(platform::makeRect(5000, 5000, 10, 10), "added");
    EXPECT_EQ(f.view->onScreen().onScreenVisibleGraphics().size(), 1u);
    f.view->onScreen().addOnScreenGraphic(added);
    // The second call passes the same object and must change nothing; a duplicate would show as a
    // third entry in the lists below.
    f.view->onScreen().addOnScreenGraphic(added);
    EXPECT_EQ(graphicTags(f.view->onScreen().onScreenVisibleGraphics()),
              (std::vector<std::string>{"a1", "added"}));
    EXPECT_EQ(graphicTags(f.view->onScreen().onScreenSelectableGraphics()),
              (std::vector<std::string>{"a1", "added"}));
    EXPECT_EQ(graphicTags(f.view->onScreen().selectableGraphics()),
              (std::vector<std::string>{"a1", "added"}));
    // The next rebuild takes only what the layers hold.
    f.view->queueUpdateOnScreenGraphics();
    EXPECT_EQ(graphicTags(f.view->onScreen().onScreenVisibleGraphics()), (std::vector<std::string>{"a1"}));
}

TEST(DocumentViewCaches, ExtendTargetAheadOfAPathEnd) {
    // The path runs from "from" to "to" and is extended past "to". The target is the area between
    // that end and the point where the continued line leaves the visible rect.
    struct Case {
        const char* name;
        platform::Point from, to;
        platform::Rect target;
    };
    // The visible rect is (0, 0, 400, 300); c = 2.
    const Case cases[] = {
        {"level, to the right", {0, 50}, {10, 50}, platform::makeRect(10, 48, 390, 4)},
        {"level, to the left", {100, 50}, {90, 50}, platform::makeRect(0, 48, 90, 4)},
        {"vertical, down", {50, 0}, {50, 10}, platform::makeRect(48, 10, 4, 290)},
        {"vertical, up", {50, 100}, {50, 90}, platform::makeRect(48, 0, 4, 90)},
        {"diagonal, leaving by the right edge", {0, 0}, {100, 50}, platform::makeRect(100, 50, 300, 150)},
        {"diagonal, leaving by the bottom edge", {0, 0}, {100, 200}, platform::makeRect(100, 200, 50, 100)},
        {"end off screen", {0, 0}, {500, 50}, platform::Rect{}},
    };
    // Level case: from x = 10 to the edge at 400 is 390 wide, and 2 either side of y = 50 gives 48
    // to 52. Diagonal (0, 0) to (100, 50): 300 more across brings 150 more down, to y = 200, still
    // above 300, so it leaves by the right edge. With (100, 200) the bottom comes first: 100 more
    // down, 50 more across. An end at x = 500 is already outside and gives an empty rect.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive);
        layer->addGraphic(documentViewCachesLine({0, 50}, {10, 50}, "moving"));
        layer->addGraphic(documentViewCachesLine({300, 0}, {300, 300}, "wall"));
        layer->addGraphic(layerShape(platform::makeRect(300, 40, 10, 20), "not a path"));
        CanvasFixture f({layer});
        // This is the c of the cases: half the thickness of the band around a level or vertical
        // line.
        f.window->halfHandleBoundsWidth = 2;
        Graphics found;
        const platform::Rect target = f.view->loadOnScreenTargetFromPoint(c.from, c.to, &found);
        EXPECT_NEAR(target.origin.x, c.target.origin.x, 1e-9);
        EXPECT_NEAR(target.origin.y, c.target.origin.y, 1e-9);
        EXPECT_NEAR(target.size.width, c.target.size.width, 1e-9);
        EXPECT_NEAR(target.size.height, c.target.size.height, 1e-9);
        // The wall at x = 300 crosses the band. The moving line is left out though its end touches
        // the target, and the layer shape is left out though it overlaps the band, because it is
        // not a path. The name is compared as a string, since two char pointers would compare by
        // address.
        if (std::string(c.name) == "level, to the right") {
            EXPECT_EQ(graphicTags(found), (std::vector<std::string>{"wall"}));
        }
    }
}

TEST(DocumentViewCaches, TrimAndExtendNeedAnotherGraphicOnScreen) {
    Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive);
    layer->addGraphic(documentViewCachesLine({0, 50}, {100, 50}, "alone"));
    CanvasFixture f({layer});
    Graphics found;
    // The rect covers the line at y = 50, yet nothing is found: a lone graphic has nothing to be
    // trimmed or extended against.
    f.view->loadOnScreenGraphics(&found, platform::makeRect(0, 40, 200, 20));
    EXPECT_TRUE(found.empty());
    f.view->loadOnScreenTargetFromPoint({0, 50}, {100, 50}, &found);
    EXPECT_TRUE(found.empty());
    // A flat rect still meets what it crosses.
    layer->addGraphic(documentViewCachesLine({50, 0}, {50, 100}, "cross"));
    // The second line was added to the layer after the lists were built, so without this rebuild
    // it would not be found.
    f.view->queueUpdateOnScreenGraphics();
    // The rect has no height. One line runs along y = 50 and the other crosses it at (50, 50), so
    // an intersection test that rejects empty rects would miss both.
    f.view->loadOnScreenGraphics(&found, platform::makeRect(0, 50, 200, 0));
    EXPECT_EQ(graphicTags(found), (std::vector<std::string>{"alone", "cross"}));
}

TEST(DocumentViewCaches, SnapIndicatorsAreMadeOnceAndCleared) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive)});
    f.canvas.showSnaps = true;
    CanvasSnapIndicator* vertex = f.view->snapIndicators().snapVertex();
    ASSERT_NE(vertex, nullptr);
    // The second request returns the same indicator, and the log of made kinds still holds one
    // entry, so callers may keep the pointer between calls.
    EXPECT_EQ(f.view->snapIndicators().snapVertex(), vertex);
    EXPECT_EQ(f.canvas.madeKinds, (std::vector<CanvasSnapKind>{CanvasSnapKind::vertex}));
    f.view->snapIndicators().clearSnaps();
    EXPECT_FALSE(vertex->showSnap());
    // Clearing makes none of those not yet asked for.
    EXPECT_EQ(f.canvas.madeKinds.size(), 1u);
}

TEST(DocumentViewCaches, EdgeCheckScrollsOnlyDrags) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive)});
    // The window reports the same edge code for both events, so the event type alone decides
    // whether it scrolls.
    f.window->edgeCode = 7;
    platform::Event move = platform::Event::mouseEvent(platform::EventType::mouseMoved, {30, 40}, 0, 0);
    platform::Event drag = platform::Event::mouseEvent(platform::EventType::leftMouseDragged, {30, 40}, 0, 0);
    EXPECT_EQ(f.view->checkEdgesAndGetPointFromEvent(move), platform::makePoint(30, 40));
    EXPECT_TRUE(f.window->edgeScrolls.empty());
    f.view->checkEdgesAndGetPointFromEvent(drag);
    // Stops the test before the first entry is read if the drag scrolled nothing.
    ASSERT_EQ(f.window->edgeScrolls.size(), 1u);
    EXPECT_EQ(f.window->edgeScrolls[0].code, 7);
    EXPECT_DOUBLE_EQ(f.window->edgeScrolls[0].fraction, 0.05);
}
