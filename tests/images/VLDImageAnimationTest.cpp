/*
 * Checks how a picture read from GIF bytes keeps its frame number, its pixels and its animation
 * timer in step. The GIFs are built byte by byte, so a test knows the colour and delay of each
 * frame. A typical test decodes one, switches animation on with setAnimateImage, calls syncFrame
 * and advances the main run loop, whose clock the fixture replaces. That loop is shared by the
 * process, so tests switch their animation off before they end.
 */
#include "images/VLDImage.h"

#include "platform/BitmapImageRep.h"
#include "platform/Clock.h"
#include "platform/GifCodec.h"
#include "platform/Image.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <thread>
#include <vector>

using platform::PlistData;
using platform::Ref;

namespace {

// The four colours of the test animations; frame i shows colour i % 4.
constexpr std::uint8_t kFramePalette[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};

// GIF stores 16-bit numbers low byte first: 1024 is 0x0400 and goes in as 00 04. The value must
// lie in 0 to 65535, since anything above the second byte is cut off.
void appendShort(PlistData& data, int value) {
    data.push_back(static_cast<std::uint8_t>(value & 0xFF));
    data.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A GIF of frames 1 × 1 frames on a screen of the given size, frame i painting its top-left pixel in
// colour i % 4 and shown delayCs hundredths of a second.
PlistData animatedGif(int frames, int delayCs, int screenSide = 1) {
    PlistData data{'G', 'I', 'F', '8', '9', 'a'};
    appendShort(data, screenSide);
    appendShort(data, screenSide);
    data.insert(data.end(), {0x81, 0, 0}); // a global table of 4 colours
    for (const auto& colour : kFramePalette)
        data.insert(data.end(), colour, colour + 3);
    for (int frame = 0; frame < frames; ++frame) {
        // The control block comes before its image because it sets the delay of the image that
        // follows. Its flags are 0, so the transparent index written after the delay has no
        // effect.
        data.insert(data.end(), {0x21, 0xF9, 4, 0});
        appendShort(data, delayCs);
        data.insert(data.end(), {0, 0, 0x2C});
        appendShort(data, 0);
        appendShort(data, 0);
        appendShort(data, 1);
        appendShort(data, 1);
        data.push_back(0);
        // Clear, the colour index, end of information: three codes of 3 bits.
        const int codes = 4 | ((frame % 4) << 3) | (5 << 6);
        // For frame 1 the codes are 4 + 8 + 320 = 332, or 0x14C, written as 4C 01. Nine bits don't
        // fit one byte, hence the block length of 2; the 0 after them ends the image data.
        data.insert(data.end(), {2, 2, static_cast<std::uint8_t>(codes & 0xFF),
                                 static_cast<std::uint8_t>(codes >> 8), 0});
    }
    data.push_back(0x3B);
    return data;
}

Ref<VLDImage> imageOfData(const PlistData& bytes) {
    const Ref<VLDImage> image = platform::make<VLDImage>();
    image->setImageData(std::make_shared<const PlistData>(bytes));
    image->buildImageFromImageData();
    return image;
}

// The red, green and blue of the picture's top-left pixel.
std::array<int, 3> shownColour(const VLDImage& image) {
    const Ref<platform::BitmapImageRep>& rep = image.image()->representations().front();
    const unsigned char* p = rep->bitmapData();
    return {p[0], p[1], p[2]};
}

std::array<int, 3> paletteColour(std::int64_t frame) {
    const auto& c = kFramePalette[frame % 4];
    return {c[0], c[1], c[2]};
}

// The main run loop on a clock moved by hand.
class VLDImageAnimationTest : public ::testing::Test {
protected:
    // The clock member is declared below but already made here, because member initialisers run
    // before the constructor's body.
    VLDImageAnimationTest() { platform::RunLoop::main().setClock(clock); }
    ~VLDImageAnimationTest() override {
        // Without this, tests that run later in the same process would find the main loop on a
        // clock that stands still.
        platform::RunLoop::main().setClock(platform::make<platform::SystemClock>());
    }

    Ref<platform::TestClock> clock = platform::make<platform::TestClock>(1000);
};

} // namespace

// Wrapping isn't a modulo: with five frames, 7 goes to frame 0 and not to 7 % 5 = 2, while -1 goes
// to the last frame. Clamped, the same two numbers stop at 4 and 0.
TEST_F(VLDImageAnimationTest, FrameNumbersWrapOrClamp) {
    const Ref<VLDImage> image = imageOfData(animatedGif(5, 10));
    EXPECT_EQ(image->numberOfFrames(), 5u);
    EXPECT_TRUE(image->acceptsAnimate());
    struct Case {
        std::int64_t asked;
        bool wrap;
        std::int64_t frame;
    } const cases[] = {{7, true, 0},   {-1, true, 4}, {7, false, 4},
                       {-1, false, 0}, {3, true, 3},  {3, false, 3}};
    for (const Case& c : cases) {
        image->checkAndSetCurrentFrame(c.asked, c.wrap);
        EXPECT_EQ(image->currentFrame(), c.frame) << c.asked << (c.wrap ? " wrapping" : " clamped");
        EXPECT_EQ(shownColour(*image), paletteColour(c.frame)) << c.asked;
    }
}

TEST_F(VLDImageAnimationTest, OneFrameOrNoFramesNeverAnimate) {
    for (const Ref<VLDImage>& image : {imageOfData(animatedGif(1, 10)), platform::make<VLDImage>()}) {
        EXPECT_FALSE(image->acceptsAnimate());
        for (std::int64_t asked : {-1, 0, 1, 7}) {
            image->checkAndSetCurrentFrame(asked, true);
            EXPECT_EQ(image->currentFrame(), 0);
        }
        image->setAnimateImage(true);
        image->syncFrame();
        EXPECT_FALSE(image->animateTimerPending());
        image->setFrameDuration(0.5);
        // A picture with a frame count keeps the duration; one without has none to keep.
        EXPECT_EQ(image->frameDuration(), image->numberOfFrames() == 0 ? 0 : 0.5);
        image->setAnimateImage(false);
        image->syncFrame();
        EXPECT_FALSE(image->animateTimerPending());
    }
}

TEST_F(VLDImageAnimationTest, TheTimerStepsThroughTheFramesAndBackToTheFirst) {
    const Ref<VLDImage> image = imageOfData(animatedGif(5, 20));
    EXPECT_DOUBLE_EQ(image->frameDuration(), 0.2);
    image->checkAndSetCurrentFrame(3, false);
    image->setAnimateImage(true);
    image->syncFrame();
    ASSERT_TRUE(image->animateTimerPending());
    platform::RunLoop::main().advance(0.19);
    EXPECT_EQ(image->currentFrame(), 3) << "not before the frame's time";
    platform::RunLoop::main().advance(0.02);
    EXPECT_EQ(image->currentFrame(), 4);
    // 0.41 s have passed after this, so the second step is due whether it is spaced from 0.2, when
    // the first was due, or from 0.21, when the loop got to it.
    platform::RunLoop::main().advance(0.2);
    EXPECT_EQ(image->currentFrame(), 0) << "after the last frame comes the first";
    EXPECT_EQ(shownColour(*image), paletteColour(0));

    image->setFrameDuration(0.5);
    platform::RunLoop::main().advance(0.2);
    EXPECT_EQ(image->currentFrame(), 1) << "the step already waiting keeps its time";
    // The next step goes on from the frame set by hand: counted from frame 1, where the timer had
    // left it, it would show 2.
    image->checkAndSetCurrentFrame(0, false);
    platform::RunLoop::main().advance(0.2);
    EXPECT_EQ(image->currentFrame(), 1);
    image->setAnimateImage(false);
    image->syncFrame();
}

TEST_F(VLDImageAnimationTest, ADurationSetSpacesTheNextSteps) {
    const Ref<VLDImage> image = imageOfData(animatedGif(3, 10));
    image->setFrameDuration(0.5);
    image->setAnimateImage(true);
    image->syncFrame();
    platform::RunLoop::main().advance(0.45);
    EXPECT_EQ(image->currentFrame(), 0);
    platform::RunLoop::main().advance(0.1);
    EXPECT_EQ(image->currentFrame(), 1);
    image->setAnimateImage(false);
    image->syncFrame();
}

TEST_F(VLDImageAnimationTest, SwitchingOffWhileATimerWaitsAllowsAtMostOneMoreStep) {
    const Ref<VLDImage> image = imageOfData(animatedGif(5, 10));
    image->setAnimateImage(true);
    image->syncFrame();
    ASSERT_TRUE(image->animateTimerPending());
    // No syncFrame follows here, so a step already scheduled may still run. Ten steps of 0.1 s
    // would bring five frames back to 0 and pass the frame check, which is why the pending timer
    // is checked as well.
    image->setAnimateImage(false);
    platform::RunLoop::main().advance(1.0);
    EXPECT_LE(image->currentFrame(), 1);
    EXPECT_FALSE(image->animateTimerPending());
    const std::int64_t after = image->currentFrame();
    platform::RunLoop::main().advance(1.0);
    EXPECT_EQ(image->currentFrame(), after);
}

TEST_F(VLDImageAnimationTest, ATimerAskedForOnABackgroundReadStartsOnTheMainLoop) {
    const Ref<VLDImage> image = platform::make<VLDImage>();
    image->setAnimateImage(true);
    image->setImageData(std::make_shared<const PlistData>(animatedGif(4, 10)));
    std::thread reader([&] { image->buildImageFromImageData(); });
    reader.join();
    EXPECT_FALSE(image->animateTimerPending()) << "no timer on the reading thread";
    // Advancing by 0 runs what was posted to the main loop without using up frame time, so the
    // full 0.1 s still lies ahead.
    platform::RunLoop::main().advance(0);
    EXPECT_TRUE(image->animateTimerPending());
    platform::RunLoop::main().advance(0.1);
    EXPECT_EQ(image->currentFrame(), 1);
    image->setAnimateImage(false);
    image->syncFrame();
}

TEST(GifFrames, ComposedFramesStayWithinTheMemoryBound) {
    // 1024 × 1024 screens take 4 MiB each: more frames than the bound holds are left out.
    const PlistData many = animatedGif(70, 1, 1024);
    const std::vector<platform::GifFrame> frames =
        platform::GifCodec::readFrames(many.data(), many.size(), nullptr);
    // Row bytes times height is what a bitmap really holds, padding included. Seventy full screens
    // would need 280 MiB, though each frame paints just one pixel.
    std::size_t bytes = 0;
    for (const platform::GifFrame& frame : frames)
        bytes += std::size_t(frame.bitmap->bytesPerRow()) * std::size_t(frame.bitmap->pixelsHigh());
    EXPECT_LE(bytes, platform::GifCodec::kMaxAnimationBytes);
    // Both limits matter: fewer than 70 proves that the bound cut in, more than 1 that the rest is
    // still an animation.
    EXPECT_GT(frames.size(), 1u);
    EXPECT_LT(frames.size(), 70u);

    // The small animation keeps every frame, each with its delay.
    const PlistData few = animatedGif(6, 7);
    const std::vector<platform::GifFrame> all =
        platform::GifCodec::readFrames(few.data(), few.size(), nullptr);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_DOUBLE_EQ(all[5].duration, 0.07);
    EXPECT_EQ(all[5].bitmap->bitmapData()[1], 255) << "frame 5 shows colour 1, green";
}

TEST_F(VLDImageAnimationTest, DurationsOfNoTimeAreRefusedAndZeroDelaysReadAsATenth) {
    // A frame written without a delay would step the animation on every pass of the run loop.
    EXPECT_DOUBLE_EQ(imageOfData(animatedGif(3, 0))->frameDuration(), 0.1);
    EXPECT_DOUBLE_EQ(imageOfData(animatedGif(3, 0xFFFF))->frameDuration(), 655.35);
    const Ref<VLDImage> image = imageOfData(animatedGif(3, 20));
    // NaN fails every ordered comparison, so a test for values at or below 0 wouldn't catch it.
    // After each refusal the file's 0.2 s must still stand.
    for (double refused :
         {0.0, -0.5, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        image->setFrameDuration(refused);
        EXPECT_DOUBLE_EQ(image->frameDuration(), 0.2) << refused;
    }
    image->setAnimateImage(true);
    image->syncFrame();
    platform::RunLoop::main().advance(0.05);
    EXPECT_EQ(image->currentFrame(), 0);
    image->setAnimateImage(false);
    image->syncFrame();
}
