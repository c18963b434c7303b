#include "tools/VLDToolArtwork.h"

#include "document/GraphicClasses.h"
#include "shapes/parametric/MathCurveClasses.h"
#include "tools/VLDChartPanel.h"
#include "tools/VLDCreationPalette.h"
#include "tools/VLDMathPanel.h"
#include "tools/VLDStellatePanel.h"
#include "tools/VLDTechPanel.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <span>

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
            bitmap.getRGBA(static_cast<int>(x * kPixelsPerPoint) + dx,
                           static_cast<int>(y * kPixelsPerPoint) + dy, rgba);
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

// The library palette's return button has its own drawing in both sizes: an arrow (ink down its left
// side) bending into a list (ink at the bullets on the right), the small one at the cursors' 16 points.
TEST(VLDToolArtwork, TheReturnButtonShowsAnArrowIntoAList) {
    const platform::Ref<platform::Image> large = toolArtworkNamed("VLDReturnToLibModeButton");
    const platform::Ref<platform::Image> small = toolArtworkNamed("VLDSmallReturnToLibModeButton");
    ASSERT_TRUE(large && small);
    EXPECT_FALSE(samePixels(pixelsOf(large), pixelsOf(toolArtworkNamed("NoSuchTool"))));
    EXPECT_EQ(large->size().width, 24);
    EXPECT_EQ(small->size().width, 16);
    struct Ink {
        double x, y;
        bool expected;
    };
    const Ink marks[] = {{4, 8, true}, {16.5, 5, true}, {16.5, 17, true}, {12, 17, true}, {12, 4, false}};
    for (const Ink& mark : marks) {
        EXPECT_EQ(inkNear(pixelsOf(large), mark.x, mark.y), mark.expected) << mark.x << ", " << mark.y;
        EXPECT_EQ(inkNear(pixelsOf(small), mark.x * 2 / 3, mark.y * 2 / 3), mark.expected)
            << "small " << mark.x << ", " << mark.y;
    }
}

// A Mathematical palette cell without a drawing of its own shows the curve its class builds, across the
// cell rather than the plain mark in its middle; a wave shows a cycle, not a solid block.
TEST(VLDToolArtwork, FunctionCurveCellsShowTheirCurves) {
    registerMathCurveGraphicClasses();
    const platform::Ref<platform::Image> mark = toolArtworkNamed("NoSuchTool");
    const platform::BitmapImageRep& plain = pixelsOf(mark);
    for (const char* cell : {"VLDParabolic", "VLDGaussian", "VLDSquareWave"}) {
        const platform::Ref<platform::Image> art = toolArtworkNamed(cell);
        ASSERT_TRUE(art) << cell;
        EXPECT_FALSE(samePixels(pixelsOf(art), plain)) << cell;
        EXPECT_TRUE(inkNear(pixelsOf(art), 3.5, 12) || inkNear(pixelsOf(art), 3.5, 7) ||
                    inkNear(pixelsOf(art), 3.5, 17))
            << cell << " reaches the left of the cell";
        EXPECT_FALSE(inkNear(pixelsOf(art), 12, 1)) << cell << " keeps within the cell's middle 18 points";
    }
}

// Every cell of the creation palettes shows a picture of the shape its tool makes, never the plain mark
// of a name without one.
TEST(VLDToolArtwork, EveryCreationCellShowsAPictureOfItsShape) {
    registerGraphicClasses();
    const platform::Ref<platform::Image> mark = toolArtworkNamed("NoSuchTool");
    const platform::BitmapImageRep& plain = pixelsOf(mark);
    const struct {
        const char* palette;
        std::span<const VLDCreationTool> tools;
    } palettes[] = {{"Technical", VLDTechPanel::creationTools()},
                    {"Charting", VLDChartPanel::creationTools()},
                    {"Stellate", VLDStellatePanel::creationTools()},
                    {"Mathematical", VLDMathPanel::creationTools()}};
    for (const auto& palette : palettes)
        for (const VLDCreationTool& tool : palette.tools) {
            const platform::Ref<platform::Image> art = toolArtworkNamed(tool.image);
            ASSERT_TRUE(art) << tool.image;
            EXPECT_FALSE(samePixels(pixelsOf(art), plain)) << palette.palette << ": " << tool.image;
        }
}
