/*
 * Lets the fixture's document go while the test still holds its controller, view and window, then
 * checks that they no longer report the document or each other. Timers and direct calls on the
 * survivors follow, and last the controller goes before the window gets one more host callback.
 */
#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDDrawer.h"
#include "window/VLDScrollView.h"

namespace {

class WindowTeardown : public WindowFixture {};

TEST_F(WindowTeardown, TheDocumentGoingLeavesNoPartPointingAtIt) {
    pages().setDisplayRulers(true);
    controller->windowDidLoad(platform::makeRect(100, 100, 800, 600));
    controller->openLayersDrawer();
    controller->docWindowDidScroll();
    controller->pushWithUndoHoldOffSync(kHoldOffBoth);
    // These three references keep the objects alive past the document, so the getters below run on
    // live objects. The fixture's controller pointer is raw and would not do that.
    platform::Ref<SizedWindowController> kept = services.lastController;
    platform::Ref<VLDDocumentView> view =
        platform::Ref<VLDDocumentView>::retaining(controller->documentView());
    platform::Ref<VLDDocumentWindow> window =
        platform::Ref<VLDDocumentWindow>::retaining(controller->window());

    document = nullptr;
    EXPECT_EQ(kept->graphicDocument(), nullptr);
    EXPECT_EQ(kept->document(), nullptr);
    EXPECT_EQ(kept->graphicView(), nullptr);
    EXPECT_EQ(view->document(), nullptr);
    EXPECT_EQ(view->graphicController(), nullptr);
    EXPECT_EQ(view->superview(), nullptr) << "the view left the window";
    EXPECT_EQ(kept->layersDrawer()->graphicController(), nullptr);
    EXPECT_FALSE(kept->isRulerOn());

    // What still reaches the controller after its document went does nothing.
    platform::RunLoop::main().advance(1);
    window->hostDidChangeMain(true);
    window->setFrame(platform::makeRect(0, 0, 500, 500), true);
    kept->setViews();
    kept->popWithUndoHoldOffSync();
    kept->iKeyZoomIn({0, 0}, {10, 10});
    services.hungControllers.clear();
    services.lastController = nullptr;
    kept = nullptr;
    window->hostDidChangeMain(false);
}

} // namespace
