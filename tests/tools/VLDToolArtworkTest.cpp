#include "tools/VLDToolArtwork.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPixelsPerPoint = 2;

const platform::BitmapImageRep& pixelsOf(const platform::Ref<platform::Image>& image) {
    return *image->representations().front();
}

// Whether any pixel within a point of (x, y), in points from the top left, carries ink.
bool inkNear(const platform::BitmapImageRep& bitmap, double x, double y) {
    for (int dy = -kPixelsPerPoint; dy <= kPixelsPerPoint; ++dy)
        for (int dx = -kPixelsPerPoint; dx <= kPixelsPerPoint; ++dx) {
            double rgba[4] = {};
            bitmap.getRGBA(static_cast<int>(x * kPixelsPerPoint) + dx, static_cast<int>(y * kPixelsPerPoint) + dy,
                           rgba);
            if (rgba[3] > 0.5)
                return true;
        }
    return false;
}

bool samePixels(const platform::BitmapImageRep& a, const platform::BitmapImageRep& b) {
    if (a.pixelsWide() != b.pixelsWide() || a.pixelsHigh() != b.pixelsHigh())
        return false;
    for (int y = 0; y < a.pixelsHigh(); ++y)
        for (int x = 0; x < a.pixelsWide(); ++x) {
            double p[4] = {}, q[4] = {};
            a.getRGBA(x, y, p);
            b.getRGBA(x, y, q);
            if (p[3] != q[3])
                return false;
        }
    return true;
}

} // namespace

// The connector's palette cell and creation cursor have drawings of their own, not the plain mark of
// names without one, and the cursor's ink reaches its hot spot (0 across, 2 down) so the pointer shows
// where the end goes.
TEST(VLDToolArtwork, TheConnectorCellAndCursorHaveTheirOwnDrawings) {
    const platform::Ref<platform::Image> cell = toolArtworkNamed("VLDConnector");
    const platform::Ref<platform::Image> cursor = toolArtworkNamed("VLDConnectorCursor");
    ASSERT_TRUE(cell && cursor);
    EXPECT_FALSE(samePixels(pixelsOf(cell), pixelsOf(toolArtworkNamed("NoSuchTool"))));
    EXPECT_FALSE(samePixels(pixelsOf(cursor), pixelsOf(toolArtworkNamed("NoSuchCursor"))));
    EXPECT_EQ(cursor->size().width, 16);
    EXPECT_TRUE(inkNear(pixelsOf(cursor), 0.5, 2));
    EXPECT_FALSE(inkNear(pixelsOf(cursor), 15, 1)) << "the top right stays clear";
}
