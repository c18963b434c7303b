/*
 * Runs edits through a VLDDocument and checks what its undo manager holds afterwards: a change of
 * group edit mode, path and segment swaps on a VLDBezier, and fitting the page to its content. The
 * first two are undone and redone, with the state checked after each step, while the fit must
 * leave nothing to undo. Every drawing starts with a single active layer and its own document, so
 * no undo step carries over between tests.
 */
#include "document/VLDDocument.h"

#include "document/DocumentFakes.h"
#include "document/LayerShape.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "geometry/VLDBezSegment.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

struct EditedDrawing {
    // Members are built in this order: the fake hooks are there before the document is made, and
    // undo refers to the manager of a document that already exists.
    FakeDocumentAppHooks services;
    Ref<VLDDocument> document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
    platform::UndoManager& undo = *document->undoManager();
};

Ref<platform::BezierPath> polyline(std::initializer_list<platform::Point> points) {
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    bool first = true;
    for (platform::Point p : points) {
        if (first)
            path->moveTo(p);
        else
            path->lineTo(p);
        first = false;
    }
    return path;
}

} // namespace

TEST(VLDDocumentEdits, GroupEditChangesWithUndoAndTheSameModeRegistersNothing) {
    EditedDrawing drawing;
    drawing.document->changeGroupEdit(drawing.document->groupEdit());
    EXPECT_FALSE(drawing.undo.canUndo());

    drawing.document->changeGroupEdit(kGroupEditFree);
    EXPECT_EQ(drawing.document->groupEdit(), kGroupEditFree);
    EXPECT_EQ(drawing.undo.undoActionName(), "Change Group Edit");
    ASSERT_TRUE(drawing.undo.undo());
    // Nothing sets the starting mode in this test, so this also pins kGroupEditFixed as a new
    // document's default.
    EXPECT_EQ(drawing.document->groupEdit(), kGroupEditFixed);
    ASSERT_TRUE(drawing.undo.redo());
    EXPECT_EQ(drawing.document->groupEdit(), kGroupEditFree);
}

TEST(VLDDocumentEdits, PathAndSegmentSwapsUndoAndRedoWithTheirBounds) {
    EditedDrawing drawing;
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    const Ref<platform::BezierPath> small = polyline({{0, 0}, {10, 0}, {10, 10}});
    bezier->setBezPath(small);
    const platform::Rect smallBounds = bezier->hiddenBounds();
    const Ref<platform::BezierPath> large = polyline({{0, 0}, {100, 0}, {100, 50}});

    drawing.document->swapWithUndoVLDBezier(*bezier, large, small);
    // Pointers are compared, not points: the swap has to install this very path object, and undo
    // has to bring back the earlier one.
    EXPECT_EQ(bezier->bezPath().get(), large.get());
    EXPECT_EQ(bezier->hiddenBounds(), platform::makeRect(0, 0, 100, 50));
    ASSERT_TRUE(drawing.undo.undo());
    EXPECT_EQ(bezier->bezPath().get(), small.get());
    EXPECT_EQ(bezier->hiddenBounds(), smallBounds);
    ASSERT_TRUE(drawing.undo.redo());
    EXPECT_EQ(bezier->bezPath().get(), large.get());

    // The second segment, (100,0)-(100,50), becomes a curve bulging to x 130.
    const Ref<VLDBezSegment> oldSegment = platform::make<VLDBezSegment>(large.get(), 1);
    const Ref<VLDBezSegment> curve = VLDBezSegment::segmentWithBezSegment(*oldSegment);
    curve->setControl1({140, 0});
    curve->setControl2({140, 50});
    curve->setCurved(true);
    drawing.document->swapWithUndoVLDBezier(*bezier, curve, oldSegment, 1);
    // At its middle the curve reaches 0.25 * 100 + 0.75 * 140 = 130, so 120 tells it apart from
    // the straight segment's width of 100 without asking for an exact extent.
    EXPECT_GT(bezier->hiddenBounds().size.width, 120);
    ASSERT_TRUE(drawing.undo.undo());
    EXPECT_EQ(bezier->hiddenBounds(), platform::makeRect(0, 0, 100, 50));
    ASSERT_TRUE(drawing.undo.redo());
    EXPECT_GT(bezier->hiddenBounds().size.width, 120);
}

TEST(VLDDocumentEdits, FittingThePageToTheContentMovesTheContentToTheCorner) {
    struct Case {
        const char* name;
        platform::Rect second;
        std::int64_t orientation;
    };
    // Joined with the first shape's rectangle, the wide case spans x 100 to 400 and y 50 to 250,
    // which is 300 by 200; the tall one spans x 100 to 200 and y 50 to 400, which is 100 by 350.
    const Case cases[] = {{"wide", platform::makeRect(300, 150, 100, 100), VLDPrintInfo::kLandscape},
                          {"tall", platform::makeRect(100, 300, 50, 100), VLDPrintInfo::kPortrait}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditedDrawing d;
        d.document->setPagesSpec(platform::make<VLDPagesSpec>());
        // Starting from three pages across makes the documentSize check below meaningful: it holds
        // only if the fit goes back to one page.
        d.document->pagesSpec()->setPagesAcross(3);
        VLDLayer& layer = *d.document->activeLayer();
        const Ref<LayerShape> first = layerShape(platform::makeRect(100, 50, 100, 100));
        const Ref<LayerShape> second = layerShape(c.second);
        layer.addGraphic(first);
        layer.addGraphic(second);
        const platform::Rect content = platform::unionRect(first->visibleBounds(), second->visibleBounds());
        // Read before the fit, which moves the shapes; afterwards the old origin could not be
        // recovered for the comparison.
        const platform::Point secondOrigin = second->visibleBounds().origin;
        d.document->sizeToFitContent();
        EXPECT_EQ(d.document->pageSize(), content.size);
        EXPECT_EQ(d.document->documentSize(), content.size) << "one page across and down";
        EXPECT_EQ(d.document->vldPrintInfo()->orientation(), c.orientation);
        EXPECT_EQ(d.document->vldPrintInfo()->printerName(), "Web Publish");
        EXPECT_EQ(first->visibleBounds().origin, (platform::Point{0, 0}));
        EXPECT_EQ(second->visibleBounds().origin,
                  (platform::Point{secondOrigin.x - content.origin.x, secondOrigin.y - content.origin.y}));
        EXPECT_FALSE(d.undo.canUndo()) << "a new drawing keeps no undo of its fitting";
    }
    // A drawing without content keeps its page.
    EditedDrawing empty;
    const platform::Size before = empty.document->pageSize();
    empty.document->sizeToFitContent();
    EXPECT_EQ(empty.document->pageSize(), before);
}
