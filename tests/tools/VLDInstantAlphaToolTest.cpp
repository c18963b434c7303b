#include "canvas/MouseFixture.h"

#include "canvas/CanvasHudMessage.h"
#include "canvas/CanvasRepeat.h"
#include "canvas/commands/InstantAlphaCommands.h"
#include "images/VLDImage.h"
#include "tools/VLDInstantAlphaTool.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"
#include "platform/Sound.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Ref;

namespace {

class HudRecord : public CanvasHudMessage {
public:
    HudRecord() { installCanvasHudMessage(this); }
    ~HudRecord() override { installCanvasHudMessage(nullptr); }
    void postHudMessage(std::string_view message, std::string_view) override {
        shown = true;
        text = std::string(message);
    }
    void closeHudMessage() override { shown = false; }
    bool shown = false;
    std::string text;
};

class RepeatRecord : public CanvasRepeat {
public:
    RepeatRecord() { installCanvasRepeat(this); }
    ~RepeatRecord() override { installCanvasRepeat(nullptr); }
    void logRepeatWithViewAction(std::string_view action, std::string_view enableQuery,
                                 std::string_view menuName) override {
        entries.push_back(std::string(action) + " " + std::string(enableQuery) + " " + std::string(menuName));
    }
    std::vector<std::string> entries;
};

// A picture of 200 × 10 pixels, one per drawing unit, at the drawing's origin, whose column k is the gray
// k: a pick on column 0 clears the columns whose gray sum over the three channels stays below the
// tolerance, so the cleared width tells the tolerance. The window's half handle is 2, so the smallest
// radius is 4 and the picture's mean side 105.
class InstantAlphaToolTest : public MouseFixture {
public:
    static constexpr double kMeanSide = 105;
    static constexpr double kSmallestRadius = 4;

    // A grey ramp across; bits 16 stores each sample 257 times larger, as pictures from many tools do.
    static Ref<VLDImage> makeImage(int width = 200, int height = 10, int bits = 8) {
        const Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
            width, height, bits, 3, false, false, "NSDeviceRGBColorSpace", 0, false);
        const unsigned scale = bits == 16 ? 257 : 1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned gray = static_cast<unsigned>(std::min(x, 255)) * scale;
                const unsigned px[3] = {gray, gray, gray};
                bitmap->setPixel(px, x, y);
            }
        const Ref<VLDImage> image = platform::make<VLDImage>();
        image->setImage(platform::Image::imageWithBitmapImageRep(bitmap));
        return image;
    }
    Ref<VLDImage> addImage(int width = 200, int height = 10, int bits = 8) {
        const Ref<VLDImage> image = makeImage(width, height, bits);
        document->addGraphic(image);
        view->queueUpdateOnScreenGraphics();
        return image;
    }

    // Cleared columns of the picture's first row.
    static int clearedColumns(const VLDImage& image) {
        const Ref<platform::BitmapImageRep> bitmap = image.image()->representations().front();
        if (!bitmap->hasAlpha())
            return 0;
        const int bytes = bitmap->samplesPerPixel();
        int cleared = 0;
        for (int x = 0; x < bitmap->pixelsWide(); ++x)
            cleared += bitmap->bitmapData()[x * bytes + bytes - 1] == 0;
        return cleared;
    }
    // The columns a pick on column 0 clears at the tolerance of a drag radius, picked straight on a
    // picture of its own outside the drawing.
    static int columnsForRadius(double radius) {
        const Ref<VLDImage> reference = makeImage();
        reference->beginInstantAlphaWithPoint({0.5, 5});
        for (int calls = 0; calls < 100 && !reference->iterateInstantAlpha(radius / kMeanSide); ++calls) {
        }
        reference->endInstantAlphaSession();
        return clearedColumns(*reference);
    }

    // Presses at from, drags through drags and releases, through the instant-alpha tracking; the circle
    // widths shown on the way are kept.
    void pick(Point from, const std::vector<Point>& drags = {}) {
        double at = clock->now();
        for (const Point p : drags)
            events.post(mouse(platform::EventType::leftMouseDragged, p, at += 0.1));
        events.post(mouse(platform::EventType::leftMouseUp, drags.empty() ? from : drags.back(), at += 0.1));
        port.onRedraw = [this] {
            const Ref<platform::BezierPath>& circle = view->instantAlphaPath();
            if (circle && !circle->isEmpty()) {
                const double width = circle->bounds().size.width;
                if (circleWidths.empty() || std::fabs(circleWidths.back() - width) > 1e-9)
                    circleWidths.push_back(width);
            }
        };
        undo().beginUndoGrouping();
        instantAlphaTrackWithEvent(*view, mouse(platform::EventType::leftMouseDown, from, clock->now()));
        undo().endUndoGrouping();
        port.onRedraw = nullptr;
        events.discardEvents(platform::kAnyEventMask);
    }
    void arm(const Ref<VLDImage>& image) {
        view->selectGraphic(image);
        InstantAlphaCommands(*view).instantAlphaMenuAction();
        ASSERT_EQ(view->instantAlphaImage(), image.get());
    }

    HudRecord hud;
    RepeatRecord repeats;
    std::vector<double> circleWidths;
};

TEST_F(InstantAlphaToolTest, TheMenuCommandArmsShowsTheMessageAndThePickToolAndRegistersRepeat) {
    const Ref<VLDImage> image = addImage();
    arm(image);
    EXPECT_TRUE(hud.shown);
    EXPECT_NE(hud.text.find("the color to clear"), std::string::npos);
    EXPECT_EQ(tools.selection, kSelectionToolInstantAlpha);
    EXPECT_NE(std::find(log.begin(), log.end(), "clearAllToolSelections"), log.end());
    ASSERT_EQ(repeats.entries.size(), 1u);
    EXPECT_EQ(repeats.entries.front(), "instantAlphaMenuAction: instantAlphaMenuActionEnabled: Clear Color");
    // Armed, it is not offered again.
    EXPECT_FALSE(InstantAlphaCommands::instantAlphaMenuActionEnabled(*view));
}

TEST_F(InstantAlphaToolTest, TheUserPaletteToolArmsWithoutRepeatOrGoesBackToTheArrow) {
    const Ref<VLDImage> image = addImage();
    InstantAlphaCommands(*view).instantAlphaUserToolPalette();
    EXPECT_FALSE(view->instantAlphaImage());
    EXPECT_NE(std::find(log.begin(), log.end(), "returnToArrowSelectTool"), log.end());

    log.clear();
    view->selectGraphic(image);
    InstantAlphaCommands(*view).instantAlphaUserToolPalette();
    EXPECT_EQ(view->instantAlphaImage(), image.get());
    EXPECT_EQ(tools.selection, kSelectionToolInstantAlpha);
    // The user palette keeps its tool shown and nothing repeats.
    EXPECT_EQ(std::find(log.begin(), log.end(), "clearAllToolSelections"), log.end());
    EXPECT_TRUE(repeats.entries.empty());
}

TEST_F(InstantAlphaToolTest, APressOffThePictureOrOnATinyOneBeepsOrWaitsAndStaysArmed) {
    const struct {
        const char* what;
        int width, height;
        Point press;
        int beeps;
    } cases[] = {{"outside the picture", 200, 10, {300, 200}, 1}, {"a picture of 3 + 2", 3, 2, {1, 1}, 0}};
    for (const auto& c : cases) {
        const Ref<VLDImage> image = addImage(c.width, c.height);
        view->clearSelection();
        arm(image);
        platform::Sound::resetBeepCount();
        pick(c.press);
        EXPECT_EQ(platform::Sound::beepCount(), c.beeps) << c.what;
        EXPECT_EQ(view->instantAlphaImage(), image.get()) << c.what;
        EXPECT_EQ(clearedColumns(*image), 0) << c.what;
        view->setInstantAlphaImage(nullptr);
    }
}

TEST_F(InstantAlphaToolTest, AClickClearsAtTheSmallestToleranceEndsTheModeAndUndoesAsOneStep) {
    const Ref<VLDImage> image = addImage();
    arm(image);
    log.clear();
    pick({0.5, 5});
    EXPECT_EQ(clearedColumns(*image), columnsForRadius(kSmallestRadius));
    EXPECT_FALSE(view->instantAlphaImage());
    EXPECT_FALSE(hud.shown);
    EXPECT_NE(std::find(log.begin(), log.end(), "selectionToolWasUsed 0"), log.end());
    EXPECT_TRUE(circleWidths.empty());
    EXPECT_EQ(undo().undoActionName(), "Clear Color");
    undo().undo();
    EXPECT_EQ(clearedColumns(*image), 0);
}

TEST_F(InstantAlphaToolTest, RemoveRestoresTheClearedColourOfTheSelectedPicture) {
    const Ref<VLDImage> image = addImage();
    EXPECT_FALSE(image->acceptsRemoveInstantAlpha());
    arm(image);
    pick({0.5, 5});
    ASSERT_GT(clearedColumns(*image), 0);
    view->selectGraphic(image);
    EXPECT_TRUE(InstantAlphaCommands::canRemoveCropFrameClearColor(*view));
    InstantAlphaCommands(*view).removeCropFrameClearColorMenuAction();
    EXPECT_EQ(clearedColumns(*image), 0);
    EXPECT_FALSE(image->acceptsRemoveInstantAlpha());
}

// Sixteen-bit pictures have no working layout: the pick used to end having cleared nothing, without a word.
TEST_F(InstantAlphaToolTest, APictureWithoutAWorkingLayoutBeepsEndsTheModeAndChangesNothing) {
    const Ref<VLDImage> image = addImage(200, 10, 16);
    const Ref<platform::Image> before = image->image();
    arm(image);
    platform::Sound::resetBeepCount();
    pick({0.5, 5});
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_FALSE(view->instantAlphaImage());
    EXPECT_EQ(image->image(), before);
}

TEST_F(InstantAlphaToolTest, TheRadiusSetsTheToleranceBeyondTheSmallestRadiusAndIgnoresJitter) {
    const Ref<VLDImage> image = addImage();
    arm(image);
    // Within the smallest radius nothing changes; beyond it the circle follows, but not by 2 % of the
    // smallest radius or less.
    pick({0.5, 5}, {{2.5, 5}, {30.5, 5}, {30.55, 5}, {30.6, 5}});
    ASSERT_EQ(circleWidths.size(), 2u);
    EXPECT_NEAR(circleWidths[0], 60, 1e-9);
    EXPECT_NEAR(circleWidths[1], 60.2, 1e-9);
    EXPECT_EQ(clearedColumns(*image), columnsForRadius(30.1));

    const Ref<VLDImage> second = addImage();
    view->clearSelection();
    arm(second);
    circleWidths.clear();
    pick({0.5, 5}, {{2.5, 5}, {3.5, 5}});
    EXPECT_TRUE(circleWidths.empty());
    EXPECT_EQ(clearedColumns(*second), columnsForRadius(kSmallestRadius));
}

TEST_F(InstantAlphaToolTest, WithTwoImagesSelectedTheFirstInSelectionOrderIsUsed) {
    const Ref<VLDImage> lower = addImage();
    const Ref<VLDImage> upper = addImage();
    view->selectGraphic(upper);
    view->selectGraphic(lower);
    InstantAlphaCommands(*view).instantAlphaMenuAction();
    EXPECT_EQ(view->instantAlphaImage(), upper.get());
}

} // namespace
