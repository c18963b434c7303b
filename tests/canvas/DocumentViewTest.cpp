#include "canvas/VLDDocumentView.h"

#include <gtest/gtest.h>

TEST(DocumentView, PixelAlignsRectsAtTheCurrentZoom) {
    auto view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, 300, 300));
    view->setBounds(platform::makeRect(0, 0, 200, 200)); // 150 %
    const platform::Rect aligned = view->centerScanRect(platform::makeRect(0.5, 0.5, 1, 1));
    EXPECT_NEAR(aligned.origin.x, 0, 1e-9);
    // Device pixels 0.75 to 2.25 widen to 0 to 3, which is 2 points.
    EXPECT_NEAR(aligned.size.width, 2, 1e-9);
}
