/*
 * Checks what a change of canvas margin does to a drawing when its window enters or leaves full
 * screen. A mode change is reported to the window inside an undo group; the margin, the graphics
 * and the layer's origin should then move by the same amount and come back with one undo. The last
 * test skips the window and sets the margin on the delegate directly, to see that a connector
 * glued to two shapes moves once and not twice.
 */
#include "window/VLDWindowDelegate.h"

#include "WindowFixture.h"

#include "annotations/VLDConnector.h"
#include "attributes/VLDConnectorSpec.h"
#include "document/GraphicClasses.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDScale.h"
#include "shapes/VLDRectangle.h"
#include "window/VLDDocumentWindow.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

using platform::Point;
using platform::Ref;

namespace {

// A drawing whose layout keeps 100 pt in the window and 136 pt in full screen, with a rectangle on its
// paper layer and a layer origin at (10, 20).
class WindowDelegateTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        registerGraphicClasses();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        // The margin in use starts equal to the windowed one, so entering full screen makes a
        // difference of 136 - 100 = 36 points. The tests expect that shift in both x and y.
        pages().setCanvasMargin(100);
        pages().setNonFullScreenCanvasMargin(100);
        pages().setFullScreenCanvasMargin(136);
        layer().vldScale()->setOrigin({10, 20});
        box = rect(0, 0, 100, 50);
        // Read only after the rectangle has been inserted and its bounds made valid, since each
        // later shift is measured from here.
        start = boxOrigin();
        // Undo steps now have to be opened and closed by hand, as fullScreen() does. Clearing the
        // actions drops what the setup itself recorded, so canUndo speaks for the test's own
        // steps.
        document->undoManager()->setGroupsByEvent(false);
        document->undoManager()->removeAllActions();
    }

    VLDLayer& layer() { return *document->layers().front(); }
    Ref<VLDRectangle> rect(double x, double y, double w, double h) {
        Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
        shape->bezCreateWithRect(platform::makeRect(x, y, w, h));
        insert(shape);
        return shape;
    }
    void insert(const Ref<VLDGraphic>& graphic) {
        // The number of graphics already present is used as the index, which puts the new one at
        // the end of the layer.
        document->insertGraphicIntoLayer(graphic, layer().layerGraphics().size(), &layer());
        graphic->makeBoundsValid();
    }
    // Switches the window's mode as the window layer reports it, as one undo step.
    void fullScreen(bool on) {
        // Whatever the change registers falls into this one group. If it registers nothing,
        // canUndo stays false, which the test with nearly equal margins relies on.
        document->undoManager()->beginUndoGrouping();
        controller->window()->hostDidChangeFullScreen(on);
        document->undoManager()->endUndoGrouping();
    }
    Point boxOrigin() { return box->hiddenBounds().origin; }
    // Where the rectangle is against where it started.
    Point boxShift() { return boxOrigin() - start; }

    Ref<VLDRectangle> box;
    Point start;
};

// Compares by distance with a tiny tolerance, because the shifted coordinates are results of
// floating point arithmetic.
bool near(Point a, Point b) {
    return distanceBetweenPoints(a, b) < 1e-9;
}

} // namespace

TEST_F(WindowDelegateTest, ModesWithNearlyEqualMarginsOnlyMarkFullScreen) {
    // A difference of one point, 101 against 100, is too small to move the drawing for. The mode
    // is still noted, but the margin stays at 100.
    pages().setFullScreenCanvasMargin(101);
    fullScreen(true);
    EXPECT_TRUE(pages().fullScreen());
    EXPECT_DOUBLE_EQ(pages().canvasMargin(), 100);
    EXPECT_TRUE(near(boxShift(), {0, 0}));
    EXPECT_FALSE(document->undoManager()->canUndo()) << "no change, no undo step";
    fullScreen(false);
    EXPECT_FALSE(pages().fullScreen());
}

TEST_F(WindowDelegateTest, EnteringFullScreenShiftsTheDrawingAndUndoesAndRedoes) {
    fullScreen(true);
    EXPECT_TRUE(pages().fullScreen());
    EXPECT_DOUBLE_EQ(pages().canvasMargin(), 136);
    EXPECT_TRUE(near(boxShift(), {36, 36}));
    // The layer's origin moves with the graphics, from (10, 20) by 36 to (46, 56), so measurements
    // taken from it stay the same.
    EXPECT_TRUE(near(layer().vldScale()->origin(), {46, 56}));
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Canvas Margin");

    // One undo brings back margin, graphics and origin together, and one redo applies them again.
    document->undoManager()->undo();
    EXPECT_DOUBLE_EQ(pages().canvasMargin(), 100);
    EXPECT_TRUE(near(boxShift(), {0, 0}));
    EXPECT_TRUE(near(layer().vldScale()->origin(), {10, 20}));
    document->undoManager()->redo();
    EXPECT_DOUBLE_EQ(pages().canvasMargin(), 136);
    EXPECT_TRUE(near(boxShift(), {36, 36}));

    // Leaving full screen takes the windowed margin back.
    fullScreen(false);
    EXPECT_DOUBLE_EQ(pages().canvasMargin(), 100);
    EXPECT_TRUE(near(boxShift(), {0, 0}));
}

TEST_F(WindowDelegateTest, AGluedConnectorMovesWithEverythingElse) {
    // The second box begins at x 300, 200 points to the right of the first one's edge at x 100.
    // The connector will span this gap.
    const Ref<VLDRectangle> right = rect(300, 0, 100, 50);
    const Ref<VLDConnector> connector = platform::make<VLDConnector>();
    Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setConnectorResolution(kConnectorResolutionHalves);
    // The snap distance is the fixed 10 set below and connecting to centres is off, so the ends
    // attach where they are put, on the edges of the boxes.
    spec->setDynamicSnapDistance(false);
    spec->setSnapDistance(10);
    spec->setConnectCenter(false);
    connector->connectionTargetRecord().setConnectorSpec(spec);
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({100, 25});
    path->lineTo({200, 100});
    path->lineTo({300, 25});
    connector->setBezPath(path);
    insert(connector);
    // Moving an end onto a box is what connects it; setting the path alone does not show that. The
    // points are the middles of the two facing edges, at half the height of 50.
    connector->movePointAtIndex(0, Point{100, 25});
    connector->movePointAtIndex(2, Point{300, 25});
    // Spots number the two ends, 0 and 1, whereas the path has three points, so its last end is
    // index 2.
    ASSERT_TRUE(connector->connectionTargetRecord().spotConnected(0));
    ASSERT_TRUE(connector->connectionTargetRecord().spotConnected(1));

    VLDWindowDelegate::setNewMargin(*document, 136);
    // Each point moves by 36 once: (100, 25) becomes (136, 61). An end that moved with the drawing
    // and then again with its box would be at x 172.
    EXPECT_TRUE(near(connector->pointForPathIndex(0), {136, 61}));
    EXPECT_TRUE(near(connector->pointForPathIndex(1), {236, 136}));
    EXPECT_TRUE(near(connector->pointForPathIndex(2), {336, 61}));
    EXPECT_FALSE(connector->moveConnectionLockAppliesAtIndex(0)) << "the locks go after the shift";
    EXPECT_FALSE(connector->moveConnectionLockAppliesAtIndex(2));
}
