#include "document/VLDDocument.h"

#include "document/DocumentFakes.h"
#include "geometry/VLDBezSegment.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

struct EditedDrawing {
    FakeDocumentServices services;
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
    EXPECT_GT(bezier->hiddenBounds().size.width, 120);
    ASSERT_TRUE(drawing.undo.undo());
    EXPECT_EQ(bezier->hiddenBounds(), platform::makeRect(0, 0, 100, 50));
    ASSERT_TRUE(drawing.undo.redo());
    EXPECT_GT(bezier->hiddenBounds().size.width, 120);
}
