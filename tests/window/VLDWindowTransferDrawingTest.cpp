/*
 * Checks that the reference rectangles a transfer application gets from a window follow that
 * window: the screen reference matches the visible part of the document at two zooms, and the
 * document reference matches the view's bounds.
 */
#include "window/WindowFixture.h"

#include "attributes/VLDTransfer.h"
#include "canvas/VLDDocumentView.h"
#include "window/VLDScrollView.h"
#include "window/VLDWindowTransferDrawing.h"

namespace {

using platform::makeRect;
using platform::Rect;

class WindowTransferDrawing : public WindowFixture {
protected:
    void load() {
        controller->windowDidLoad(makeRect(100, 100, 800, 600));
        controller->graphicScrollView()->setScrollerStyle(VLDScrollerStyle::overlay);
        controller->setViews();
    }
};

TEST_F(WindowTransferDrawing, TheScreenReferenceIsWhatTheWindowShowsOfTheDrawing) {
    load();
    VLDWindowTransferDrawing drawing(*controller);
    platform::Ref<VLDTransfer> transfer = VLDTransfer::initDefaultDefault();
    VLDTransferApplication application(*transfer, drawing);
    for (const double zoom : {100.0, 200.0}) {
        // The zoom is applied before the centre, so that the scroll is worked out in the frame the
        // new zoom gives. The second pass repeats this at 200 percent, which shows that the
        // rectangle is taken anew and not kept from the first pass.
        document->setStoredZoomPercent(zoom);
        document->setZoomCenter({300, 400});
        controller->setDocumentViewZoom();
        controller->setDocumentViewCenter();
        const Rect shown = controller->graphicScrollView()->documentVisibleRect();
        const Rect screen = application.screenReferenceTransfer();
        EXPECT_NEAR(screen.origin.x, shown.origin.x, 1e-6) << zoom;
        EXPECT_NEAR(screen.origin.y, shown.origin.y, 1e-6) << zoom;
        EXPECT_NEAR(screen.size.width, shown.size.width, 1e-6) << zoom;
        EXPECT_NEAR(screen.size.height, shown.size.height, 1e-6) << zoom;
    }
    EXPECT_EQ(application.docReferenceTransfer(), controller->documentView()->bounds());
}

} // namespace
