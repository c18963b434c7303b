#include "canvas/VLDDocumentView.h"
#include "tools/TapeFixture.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "shapes/VLDLine.h"

#include <cmath>
#include <numbers>

using platform::Point;

namespace {

class DropLineTest : public TapeFixture {
protected:
    // The tape resting on a path at (200, 150) whose tangent there runs at 30 degrees.
    void restOnPath(std::int32_t state = kTapeCursorStateOnPath) {
        tape().setCursorTapePoint({200, 150});
        tape().setCursorTapeAngle(std::numbers::pi / 6);
        tape().setTapeCursorState(state);
    }
    VLDLine* topLine() const {
        const auto& graphics = document->activeLayer()->layerGraphics();
        return graphics.empty() ? nullptr : dynamic_cast<VLDLine*>(graphics.back().get());
    }
};

} // namespace

TEST_F(DropLineTest, TangentAndNormalLinesAreShortLockedAndHalfAsWide) {
    const double h = controller().graphicHalfHandleWidth();
    const double defaultWidth = VLDLine::defaultLine({0, 0}, {1, 0})->graphicStyle()->lineWidth();
    struct Case {
        bool tangent;
        double angle;
    };
    for (const Case c :
         {Case{true, std::numbers::pi / 6}, Case{false, std::numbers::pi / 6 + std::numbers::pi / 2}}) {
        restOnPath();
        ASSERT_TRUE(c.tangent ? view()->crossHairs().checkDropTangent()
                              : view()->crossHairs().checkDropNormal());
        const VLDLine* line = topLine();
        ASSERT_NE(line, nullptr);
        Point start;
        Point end;
        ASSERT_TRUE(line->lineEnds(&start, &end));
        EXPECT_NEAR(std::hypot(end.x - start.x, end.y - start.y), 20 * h, 1e-9);
        EXPECT_NEAR((start.x + end.x) / 2, 200, 1e-9);
        EXPECT_NEAR((start.y + end.y) / 2, 150, 1e-9);
        EXPECT_NEAR(std::atan2(end.y - start.y, end.x - start.x), c.angle, 1e-9);
        EXPECT_DOUBLE_EQ(line->graphicStyle()->lineWidth(), defaultWidth / 2);
        EXPECT_TRUE(line->vldLock()->angleLock());
        EXPECT_TRUE(line->vldLock()->centerLock());
        EXPECT_FALSE(line->vldLock()->lengthLock());
    }
}

TEST_F(DropLineTest, NothingDropsOffAPath) {
    restOnPath(kTapeCursorStatePlain);
    const std::size_t before = document->activeLayer()->layerGraphics().size();
    EXPECT_FALSE(view()->crossHairs().checkDropTangent());
    EXPECT_FALSE(view()->crossHairs().checkDropNormal());
    EXPECT_EQ(document->activeLayer()->layerGraphics().size(), before);
}
