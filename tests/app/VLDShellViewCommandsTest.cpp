// The Tools menu's path rebuilds, conversions and fillets reach the front drawing view through the shell's
// router.

#include "app/VLDShellActionRouter.h"
#include "app/VLDShellCommands.h"
#include "attributes/VLDFillet.h"
#include "canvas/CanvasFakes.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

TEST(VLDShellViewCommands, ReversePathRunsOnTheFrontViewWhileAPathIsSelected) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
    platform::Ref<VLDBezier> path = platform::make<VLDBezier>();
    platform::Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->appendPoints({{0, 0}, {30, 40}, {60, 0}});
    path->setBezPath(outline);
    f.document->addGraphic(path);
    f.edit();

    VLDShellActionRouter router;
    VLDDocumentView* front = nullptr;
    installDrawingViewCommands(router, [&front] { return front; });
    platform::MenuItem reverse("Reverse Path");
    reverse.setActionName("reversePathMenuAction:");
    EXPECT_FALSE(router.validateAction(reverse)) << "no drawing";
    front = f.view.get();
    f.view->selectGraphics({f.ref("a")});
    EXPECT_FALSE(router.validateAction(reverse)) << "a shape has no direction";
    f.view->selectGraphics({path});
    ASSERT_TRUE(router.validateAction(reverse));

    platform::UndoManager& undo = *f.document->undoManager();
    undo.beginUndoGrouping();
    router.performAction(reverse);
    undo.endUndoGrouping();
    ASSERT_EQ(f.view->selectedGraphics().size(), 1u);
    auto* reversed = dynamic_cast<VLDBezier*>(f.view->selectedGraphics().front().get());
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->bezPath()->elementEndPoint(0), (platform::Point{60, 0}));
    EXPECT_EQ(undo.undoActionName(), "Reverse Path");
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(f.document->activeLayer()->layerGraphics().back(), platform::Ref<VLDGraphic>(path));
}

TEST(VLDShellViewCommands, UnjoinAndFilletRunOnTheFrontViewWhenTheSelectionTakesThem) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
    registerShapeGraphicClasses();
    const auto openPath = [](std::vector<platform::Point> points) {
        platform::Ref<VLDBezier> path = platform::make<VLDBezier>();
        platform::Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints(points);
        path->setBezPath(outline);
        return path;
    };
    const platform::Ref<VLDBezier> across = openPath({{0, 0}, {100, 0}});
    const platform::Ref<VLDBezier> down = openPath({{100, 0}, {100, 100}});
    f.document->addGraphic(across);
    f.document->addGraphic(down);
    f.edit();

    VLDShellActionRouter router;
    VLDDocumentView* front = f.view.get();
    // The remembered 12-point fillet is where Fillet starts while none was performed in this run.
    const platform::Ref<VLDMutableFillet> remembered = platform::make<VLDMutableFillet>();
    remembered->setRadiusFillet(12);
    installDrawingViewCommands(
        router, [&front] { return front; },
        [&remembered] { return std::vector<platform::Ref<const VLDFillet>>{remembered}; });
    platform::MenuItem unjoin("Unjoin");
    unjoin.setActionName("convertToUnjoined:");
    platform::MenuItem fillet("Fillet…");
    fillet.setActionName("filletAction:");
    f.view->selectGraphics({f.ref("a")});
    EXPECT_FALSE(router.validateAction(unjoin));
    EXPECT_FALSE(router.validateAction(fillet)) << "a plain shape takes no fillet";
    f.view->deselectAll();
    f.view->selectGraphics({across, down});
    EXPECT_FALSE(router.validateAction(unjoin)) << "single pieces";
    ASSERT_TRUE(router.validateAction(fillet));

    platform::UndoManager& undo = *f.document->undoManager();
    undo.beginUndoGrouping();
    router.performAction(fillet);
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoActionName(), "Fillet");
    ASSERT_EQ(f.document->activeLayer()->layerGraphics().size(), 2u) << "the two paths became one";
    ASSERT_EQ(f.view->selectedGraphics().size(), 1u);
    EXPECT_EQ(f.view->filletDisplayString(*remembered), "Fillet 12 pt");
}
