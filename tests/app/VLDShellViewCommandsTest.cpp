// The Tools menu's path rebuilds reach the front drawing view through the shell's router.

#include "app/VLDShellActionRouter.h"
#include "app/VLDShellCommands.h"
#include "canvas/CanvasFakes.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Pasteboard.h"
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

TEST(VLDShellViewCommands, CutCopyAndPasteFollowTheSelectionAndThePasteboard) {
    const platform::Ref<platform::Pasteboard> pasteboard =
        platform::make<platform::MemoryPasteboard>(std::string(platform::kGeneralPasteboardName));
    platform::Pasteboard::setPasteboard(platform::kGeneralPasteboardName, pasteboard);
    LayerShape::registerClass();
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
    f.edit();
    VLDShellActionRouter router;
    installDrawingViewCommands(router, [&f] { return f.view.get(); });
    platform::MenuItem cut("Cut"), copy("Copy"), paste("Paste"), inPlace("Paste in Place");
    cut.setActionName("cut:");
    copy.setActionName("copy:");
    paste.setActionName("paste:");
    inPlace.setActionName("pasteSpecialInplace:");
    EXPECT_FALSE(router.validateAction(cut));
    EXPECT_FALSE(router.validateAction(copy));
    EXPECT_FALSE(router.validateAction(paste)) << "an empty pasteboard";
    EXPECT_FALSE(router.validateAction(inPlace));

    f.view->selectGraphics({f.ref("a")});
    ASSERT_TRUE(router.validateAction(copy));
    EXPECT_TRUE(router.validateAction(cut));
    router.performAction(copy);
    EXPECT_TRUE(router.validateAction(paste));
    EXPECT_TRUE(router.validateAction(inPlace));

    pasteboard->clearContents();
    pasteboard->setString("words", platform::kPasteboardTypeString);
    EXPECT_TRUE(router.validateAction(paste)) << "text is pasteable";
    EXPECT_FALSE(router.validateAction(inPlace)) << "in place takes only the program's graphics";
    platform::Pasteboard::setPasteboard(platform::kGeneralPasteboardName, nullptr);
}
