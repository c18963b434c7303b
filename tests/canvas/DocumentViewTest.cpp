/*
 * Runs the drawing view against fake windows, documents and services, checking pixel alignment,
 * which areas get marked for redrawing, replacing a graphic, refreshing, and teardown. The redraw
 * tests place graphics at known rectangles, wipe the marks left by setting up, trigger one change
 * and look for given bounds among the marked rectangles. The replacing tests compare layer
 * contents, selection and active layer before and after. The last tests take the view apart, first
 * by a direct call and then by releasing the document under it, and expect it to answer with null
 * and empty results.
 */
#include "canvas/VLDDocumentView.h"
#include "document/LayerShape.h"

#include "canvas/CanvasFakes.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "model/VLDGroup.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Ref;

TEST(DocumentView, PixelAlignsRectsAtTheCurrentZoom) {
    auto view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, 300, 300));
    // A frame of 300 showing bounds of 200 gives 1.5 device pixels to a point, so whole points and
    // whole pixels no longer coincide.
    view->setBounds(platform::makeRect(0, 0, 200, 200)); // 150 %
    const platform::Rect aligned = view->centerScanRect(platform::makeRect(0.5, 0.5, 1, 1));
    EXPECT_NEAR(aligned.origin.x, 0, 1e-9);
    // Device pixels 0.75 to 2.25 widen to 0 to 3, which is 2 points.
    EXPECT_NEAR(aligned.size.width, 2, 1e-9);
}

namespace {

// True when a single marked rectangle covers the whole of rect. Two rectangles that cover it just
// between them do not count, nor does a partial overlap.
bool anyRectContains(const std::vector<platform::Rect>& rects, const platform::Rect& rect) {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const platform::Rect& r) { return platform::containsRect(r, rect); });
}

// Works on LayerShape graphics alone, as the cast is unchecked. The shape field is written
// directly, so invalidateBounds has to follow, or bounds worked out from the old rectangle could
// still be used.
void placeAt(VLDGraphic& graphic, const platform::Rect& rect) {
    static_cast<LayerShape&>(graphic).shape = rect;
    graphic.invalidateBounds();
}

} // namespace

// The first graphic of a multiple selection carries the mark. Here a1 comes first both in the
// selecting and in the drawing, so the test does not tell which of the two orders decides.
TEST(DocumentView, RedrawingTheFirstOfAMultipleSelectionRedrawsItsReferenceMark) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a1", "a2"})});
    // The widths differ so that redrawing a graphic's own area does not already take in its centre
    // mark; the check that a2's mark stays unmarked depends on this.
    f.window->halfHandleWidth = 10;
    f.window->halfHandleBoundsWidth = 0;
    placeAt(f.graphic("a1"), platform::makeRect(100, 100, 10, 10));
    placeAt(f.graphic("a2"), platform::makeRect(200, 100, 10, 10));
    f.view->selectGraphics({f.ref("a1"), f.ref("a2")});
    // Selecting may mark areas too, so those are dropped before the redraws under test.
    f.view->clearNeedsDisplay();
    f.view->invalidateGraphic(f.graphic("a2"));
    EXPECT_FALSE(anyRectContains(f.view->invalidRects(), f.graphic("a2").centerMarkBounds()));
    f.view->invalidateGraphic(f.graphic("a1"));
    EXPECT_TRUE(anyRectContains(f.view->invalidRects(), f.graphic("a1").centerMarkBounds()));
}

TEST(DocumentView, RedrawingAGraphicRedrawsTheDimensionsThatFollowIt) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a1", "dim", "other"})});
    placeAt(f.graphic("dim"), platform::makeRect(300, 200, 10, 10));
    placeAt(f.graphic("other"), platform::makeRect(300, 100, 10, 10));
    // Both graphics are connected to a1 in the same way; this flag makes a1 take dim along and
    // leave other alone. They lie 100 points apart, so marking one does not cover the other.
    static_cast<LayerShape&>(f.graphic("dim")).dimension = true;
    f.graphic("a1").registerConnectionFromGraphic(f.graphic("dim"));
    f.graphic("a1").registerConnectionFromGraphic(f.graphic("other"));
    f.view->clearNeedsDisplay();
    f.view->invalidateGraphic(f.graphic("a1"));
    EXPECT_TRUE(anyRectContains(f.view->invalidRects(), f.graphic("dim").drawingBounds()));
    EXPECT_FALSE(anyRectContains(f.view->invalidRects(), f.graphic("other").drawingBounds()));
}

// Each member of a nest of groups tells of its change, and the nest's outer group marks the area of them
// all, and what hangs on any of them, once: each level marking its own went over everything below it.
TEST(DocumentView, AChangeOfNestedGroupsMarksWhatFollowsTheirMembersOnce) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"dim"})});
    VLDGraphic& dim = f.graphic("dim");
    placeAt(dim, platform::makeRect(300, 200, 10, 10));
    static_cast<LayerShape&>(dim).dimension = true;
    const Ref<LayerShape> inner = layerShape(platform::makeRect(10, 10, 10, 10), "inner");
    // The dimension hangs on the innermost shape alone, so a change told by the outermost group
    // has to find it through four levels of groups.
    inner->registerConnectionFromGraphic(dim);
    std::vector<Ref<VLDGraphic>> members{inner};
    Ref<VLDGraphic> nest = inner;
    // Each round wraps the nest so far together with a new shape, at x 40, 70, 100 and 130. The
    // nest thus ends at x 140, well short of the dimension at 300, which can't be marked merely by
    // lying inside the nest's area.
    for (int level = 0; level < 4; ++level) {
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        const Ref<LayerShape> beside = layerShape(platform::makeRect(40.0 + 30 * level, 10, 10, 10));
        group->groupAddGraphics({nest, beside});
        members.push_back(beside);
        nest = group;
    }
    f.document->insertGraphic(nest, 0);
    f.view->clearNeedsDisplay();
    // The port keeps its own record of marked rectangles, apart from the view's, and inserting the
    // nest may have added to it.
    f.port.marked.clear();

    nest->didChange();
    // Counts rectangles equal to the dimension's bounds, so a second marking of it fails the test,
    // where looking for a containing rectangle would let it pass.
    EXPECT_EQ(std::count(f.port.marked.begin(), f.port.marked.end(), dim.drawingBounds()), 1);
    for (const Ref<VLDGraphic>& member : members)
        EXPECT_TRUE(anyRectContains(f.view->invalidRects(), member->drawingBounds()))
            << member->graphicTagString();
    // Marked on its own, a member marks what follows it.
    f.port.marked.clear();
    f.view->invalidateGraphic(*inner);
    EXPECT_EQ(std::count(f.port.marked.begin(), f.port.marked.end(), dim.drawingBounds()), 1);
}

TEST(DocumentView, OverlappingGraphicsOnScreenAreRedrawn) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a1", "near", "far"})});
    // a1 spans 10 to 30 both ways and near starts at 25, so they share a 5 point square; far
    // starts at 200 and shares nothing.
    placeAt(f.graphic("a1"), platform::makeRect(10, 10, 20, 20));
    placeAt(f.graphic("near"), platform::makeRect(25, 25, 10, 10));
    placeAt(f.graphic("far"), platform::makeRect(200, 200, 10, 10));
    f.view->clearNeedsDisplay();
    f.view->invalidateOnScreenOverlappingGraphics(&f.graphic("a1"));
    EXPECT_TRUE(anyRectContains(f.view->invalidRects(), f.graphic("near").selectedBounds()));
    EXPECT_FALSE(anyRectContains(f.view->invalidRects(), f.graphic("far").selectedBounds()));
}

// The graphic replaced lies in layer B while A is active, so a replacement that went to the active
// layer, or made B active, would show.
TEST(DocumentView, ReplacingKeepsTheSelectionAndTheActiveLayer) {
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a1"}),
                         namedLayer("B", VLDLayer::kLayerStateOn, {"b1", "b2"})});
        VLDLayer* layerA = f.document->activeLayer();
        VLDLayer* layerB = f.document->layers()[1].get();
        const Ref<VLDGraphic> old = f.ref("b1");
        if (selected)
            f.view->selectGraphic(old);
        const Ref<LayerShape> replacement = layerShape(platform::makeRect(0, 0, 5, 5), "new");
        // Grouped so that the one undo below takes back everything the replacement registers.
        f.document->undoManager()->beginUndoGrouping();
        f.view->replaceGraphic(old, replacement);
        f.document->undoManager()->endUndoGrouping();
        ASSERT_EQ(layerB->layerGraphics().size(), 2u);
        EXPECT_EQ(layerB->layerGraphics()[0].get(), replacement.get());
        EXPECT_EQ(f.document->activeLayer(), layerA);
        EXPECT_FALSE(old->selected());
        EXPECT_EQ(replacement->selected(), selected);
        EXPECT_EQ(f.view->selectedGraphics(),
                  selected ? std::vector<Ref<VLDGraphic>>{replacement} : std::vector<Ref<VLDGraphic>>{});
        ASSERT_TRUE(f.document->undoManager()->undo());
        // After the undo the layer's contents and the active layer are checked, but not the
        // selection.
        EXPECT_EQ(layerB->layerGraphics()[0].get(), old.get());
        EXPECT_EQ(f.document->activeLayer(), layerA);
    }
}

TEST(DocumentView, ReplacingAGraphicWithTextTiesACopyOfTheTextToTheNewGraphic) {
    const Ref<LayerShape> shape = layerShape(platform::makeRect(0, 0, 20, 20), "SHAPE");
    const Ref<FakeTextArea> words = fakeTextArea("TEXT", "words");
    // The tie has two ends, the text's container and the shape's connection, and both are set by
    // hand here.
    words->container = shape.get();
    shape->registerConnectionFromGraphic(*words);
    const ShapeWithText pair{shape, words};
    Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive, {"a1"});
    layer->addGraphic(pair.shape);
    CanvasFixture f({layer});
    // The key index is not the position in the layer: the replacement below sits at position 1 and
    // has key index 2 as well, while a1 has 0.
    EXPECT_EQ(f.view->keyIndexWithGraphic(*pair.shape), 2u);
    const Ref<LayerShape> replacement = layerShape(platform::makeRect(0, 0, 30, 30), "NEW");
    f.view->replaceGraphic(pair.shape, replacement);
    ASSERT_EQ(layer->layerGraphics().size(), 3u);
    EXPECT_EQ(layer->layerGraphics()[1].get(), replacement.get());
    VLDGraphic* text = replacement->textContained();
    ASSERT_NE(text, nullptr);
    // The new graphic gets a text object of its own, placed right after it in the layer and
    // pointing back to it as its container.
    EXPECT_NE(text, pair.text.get());
    EXPECT_EQ(layer->layerGraphics()[2].get(), text);
    EXPECT_EQ(text->containingGraphic(), replacement.get());
    EXPECT_EQ(f.view->keyIndexWithGraphic(*replacement), 2u);
    EXPECT_EQ(f.view->keyIndexWithGraphic(f.graphic("a1")), 0u);
    EXPECT_EQ(f.view->keyIndexWithGraphic(*pair.shape), platform::kNotFound);
}

TEST(DocumentView, RefreshClearsTheSelectionAndPostsInOrder) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a1", "a2"})});
    f.view->selectGraphics({f.ref("a1"), f.ref("a2")});
    // While both kinds of sync are held off, a refresh does nothing: it posts no notification and
    // leaves the two graphics selected.
    f.window->pushHoldOffSync(kHoldOffBoth);
    {
        NotificationLog log(f.view.get());
        f.view->refreshViewMenuAction();
        EXPECT_TRUE(log.names.empty());
        EXPECT_EQ(f.view->selectedGraphics().size(), 2u);
    }
    f.window->popHoldOffSync();
    NotificationLog log(f.view.get());
    f.view->refreshViewMenuAction();
    EXPECT_TRUE(f.view->selectedGraphics().empty());
    EXPECT_FALSE(f.graphic("a1").selected());
    // Guards the step back of four from the end below. Other notifications may come before those
    // four, so just the tail is compared.
    ASSERT_GE(log.names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(log.names.end() - 4, log.names.end()),
              (std::vector<std::string>{"GraphicViewSelectionDidChange", "GraphicDidChange",
                                        "GraphicAttributeDidChange", "GraphicPaintingOrderDidChange"}));
    EXPECT_EQ(f.window->ruler.calls.back(), "resize");
    // One redraw after two refreshes, so the one held off did not count.
    EXPECT_EQ(f.window->scrollRedraws, 1);
    // The layers drawer is synced later rather than during the refresh, so its list is read after
    // the flush.
    flushDeferredPanelSync();
    EXPECT_EQ(f.window->drawer.syncs, (std::vector<std::string>{"refreshLayersDrawer"}));
}

TEST(DocumentView, DeactivationTearsDownOnce) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a1"})});
    // Selecting registers undo steps on edited documents alone. Without this the undo stack would
    // be empty, and the failing undo further down would prove nothing.
    f.edit();
    f.view->selectGraphic(f.ref("a1"));
    ASSERT_GT(f.document->undoManager()->undoCount(), 0u);
    f.view->deactivateDocumentView();
    EXPECT_EQ(f.view->graphicController(), nullptr);
    EXPECT_TRUE(f.view->selectedGraphics().empty());
    // No undo step may reach the torn-down view, and no list is rebuilt.
    EXPECT_FALSE(f.document->undoManager()->undo());
    EXPECT_TRUE(f.view->onScreen().onScreenVisibleGraphics().empty());
    // Tearing down again, by either call, must be harmless, with the controller already gone.
    f.view->deactivateDocumentView();
    f.view->cleanControllerTriad();
}

// Built without the fixture, since the test itself has to let go of the document and the window
// while the view lives on.
TEST(DocumentView, DocumentGoingAwayTearsDownTheView) {
    FakeCanvasAppHooks canvas;
    FakeCanvasDocumentServices services;
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    // Has to come before setController, which takes the window that this leaves in the services.
    document->makeWindowControllers();
    const Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, 100, 100));
    view->setController(services.lastCanvasWindow.get(), document.get());
    document->setLayers({namedLayer("A", VLDLayer::kLayerStateActive, {"a1"})});
    view->selectGraphic(Ref<VLDGraphic>::retaining(document->graphicWithTagString("a1")));
    // The view is not told to deactivate. If it kept the document alive itself, document() would
    // still answer with it below.
    document = nullptr;
    services.lastCanvasWindow = nullptr;
    EXPECT_EQ(view->document(), nullptr);
    EXPECT_EQ(view->graphicController(), nullptr);
    EXPECT_TRUE(view->selectedGraphics().empty());
}
