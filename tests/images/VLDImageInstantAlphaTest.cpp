/*
 * Checks instant alpha, which makes an area of like colour in a picture clear. A pick starts with
 * beginInstantAlphaWithPoint, grows its mask by repeated iterateInstantAlpha calls at a tolerance
 * taken from a drag fraction, and is settled by endInstantAlphaSession, which turns the half-clear
 * pixels fully clear and adds the area to sumAlphaMask. The picture as it was stays in
 * maskBackingImage, and saving stores that unmasked picture together with the mask. The alpha of a
 * row is read as a short text, one letter per pixel.
 */
#include "images/VLDAlphaImgMask.h"
#include "images/VLDImage.h"
#include "images/VLDImageMask.h"

#include "model/GraphicFakes.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDColorModification.h"

#include "platform/BitmapImageRep.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/RunLoop.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::BitmapImageRep;
using platform::Image;
using platform::PlistData;
using platform::PlistValue;
using platform::Ref;

namespace {

// A gray picture whose columns hold the given values, rows alike; one pixel per point.
Ref<BitmapImageRep> columnsBitmap(const std::vector<unsigned>& columns, int rows, std::string_view space,
                                  int samples, bool alpha) {
    const Ref<BitmapImageRep> bitmap = BitmapImageRep::create(static_cast<int>(columns.size()), rows, 8,
                                                              samples, alpha, false, space, 0, false);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < static_cast<int>(columns.size()); ++x) {
            const unsigned v = columns[x];
            // The fourth value is the alpha of an RGB picture with four samples, but the black of
            // a CMYK one without alpha; at 255 it is alike in each column, so columns still differ
            // in the first three samples alone. With five samples it repeats v and the fifth value
            // is the alpha.
            const unsigned px[5] = {v, v, v, samples == 5 ? v : 255u, 255};
            bitmap->setPixel(px, x, y);
        }
    return bitmap;
}

Ref<VLDImage> imageOf(const Ref<BitmapImageRep>& bitmap) {
    const Ref<VLDImage> graphic = platform::make<VLDImage>();
    graphic->setImage(Image::imageWithBitmapImageRep(bitmap));
    return graphic;
}

// The alpha bytes of the picture's first row, as text: 'c' 0, 'p' 140, 'o' 255.
std::string alphaRow(const VLDImage& graphic, int row = 0) {
    const Ref<BitmapImageRep> bitmap = graphic.image()->representations().front();
    const int bytes = bitmap->samplesPerPixel();
    std::string text;
    for (int x = 0; x < bitmap->pixelsWide(); ++x) {
        // Alpha is taken as the last sample, one byte each: with 4 samples, column 2 is read at
        // byte 2 × 4 + 3 = 11 of its row. The picture must therefore have alpha.
        const unsigned a = bitmap->bitmapData()[row * bitmap->bytesPerRow() + x * bytes + bytes - 1];
        text += a == 0 ? 'c' : a == 140 ? 'p' : a == 255 ? 'o' : '?';
    }
    return text;
}

// The fraction that gives a tolerance.
double fractionFor(std::uint64_t tolerance) {
    // The added half aims at the middle of the step, so a rounding error in the division can't
    // drop the product below the whole number: 10 is sent as 10.5 steps.
    return (double(tolerance) + 0.5) / kInstantAlphaTolerancePerFraction;
}

void iterateUntilDone(VLDImage& graphic, std::uint64_t tolerance) {
    // The cap keeps a pick that never reports done from hanging the run; the caller's checks then
    // judge the mask as far as it got. A begin that took hold must come first, as
    // iterateInstantAlpha gives false when no pick runs.
    for (int calls = 0; calls < 1000 && !graphic.iterateInstantAlpha(fractionFor(tolerance)); ++calls) {
    }
}

// The run loop's clock held still for a test, so growth times are exact.
class StillClock {
public:
    // Growing on a still clock takes no time, so marks put on a mask with setExpandTime aren't
    // changed by later growth. The system clock comes back on destruction, even when an assertion
    // leaves the test early.
    StillClock() { platform::RunLoop::main().setClock(platform::make<platform::TestClock>()); }
    ~StillClock() { platform::RunLoop::main().setClock(platform::make<platform::SystemClock>()); }
};

} // namespace

TEST(VLDImageInstantAlpha, DragFractionsGiveTolerances) {
    struct Case {
        double fraction;
        std::uint64_t tolerance;
    };
    // At 540 steps for a full drag, 0.001 comes to 0.54 and is raised to the floor of 2, as are 0
    // and -3. A negative product must be caught before it becomes unsigned, or it would turn into
    // a huge tolerance.
    const Case cases[] = {{0.001, 2}, {0.5, 270}, {0, 2}, {-3, 2}, {1.0, 540}};
    for (const Case& c : cases)
        EXPECT_EQ(VLDImage::instantAlphaTolerance(c.fraction), c.tolerance) << c.fraction;
}

TEST(VLDImageInstantAlpha, ClearColorAndRestoreColorUndoAndRedo) {
    // Declared before the graphic, which is given its address, so that it is destroyed after this
    // test's reference to the graphic.
    FakeDocument document;
    const Ref<VLDImage> graphic =
        imageOf(columnsBitmap(std::vector<unsigned>(6, 90), 4, "NSDeviceRGBColorSpace", 3, false));
    graphic->setGraphicDocument(&document);
    EXPECT_FALSE(graphic->acceptsRemoveInstantAlpha());
    // x = 2.2 falls in column 2, and the seed takes one column on either side: 1 to 3 of 6.
    graphic->beginInstantAlphaWithPoint({2.2, 1.6});
    EXPECT_EQ(alphaRow(*graphic, 1), "occcoo") << "the seed is cleared at once";
    iterateUntilDone(*graphic, 2);
    EXPECT_EQ(alphaRow(*graphic, 3), "pppppp") << "a uniform picture is taken whole";
    graphic->endInstantAlphaSession();
    EXPECT_FALSE(graphic->instantAlphaImageMask());
    EXPECT_EQ(alphaRow(*graphic, 3), "cccccc");
    EXPECT_TRUE(graphic->acceptsRemoveInstantAlpha());
    platform::UndoManager& undo = *document.undoManager();
    EXPECT_EQ(undo.undoActionName(), "Clear Color");

    // Undo gives the pixels back but leaves sumAlphaMask in place, so a mask being there doesn't
    // mean that pixels are clear.
    undo.undo();
    EXPECT_EQ(alphaRow(*graphic, 3), "oooooo");
    ASSERT_TRUE(graphic->sumAlphaMask());
    EXPECT_EQ(graphic->sumAlphaMask()->activeRowIndices(), (platform::Range{0, 4}))
        << "the union keeps the area";
    // Saved now, the undone area does not come back when the drawing is read.
    const Ref<VLDImage> reread = platform::make<VLDImage>();
    reread->loadPropertyListRepresentation(graphic->propertyListRepresentation());
    EXPECT_EQ(alphaRow(*reread, 3), "oooooo");
    undo.redo();
    EXPECT_EQ(alphaRow(*graphic, 3), "cccccc");
    EXPECT_TRUE(graphic->acceptsRemoveInstantAlpha());

    graphic->removeInstantAlpha();
    EXPECT_EQ(alphaRow(*graphic, 0), "oooooo");
    EXPECT_FALSE(graphic->acceptsRemoveInstantAlpha());
    EXPECT_EQ(undo.undoActionName(), "Restore Color");
    undo.undo();
    EXPECT_EQ(alphaRow(*graphic, 0), "cccccc");
    EXPECT_TRUE(graphic->acceptsRemoveInstantAlpha()) << "Restore Color stays available";

    // A copy keeps its pixels when the original's undo changes the original's.
    const Ref<VLDImage> copied = platform::refCast<VLDImage>(graphic->copy());
    undo.redo();
    EXPECT_EQ(alphaRow(*graphic, 0), "oooooo");
    EXPECT_EQ(alphaRow(*copied, 0), "cccccc");
}

TEST(VLDImageInstantAlpha, DraggingBackRestartsFromTheWidestHeldMaskWithinTheTolerance) {
    StillClock still;
    // Three columns of gray rows whose sums of channel differences from 100 are 3, 9, 30 and 300.
    const std::vector<unsigned> rows = {100, 100, 100, 101, 103, 110, 200, 200};
    const Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(3, 8, 8, 4, true, false, "NSDeviceRGBColorSpace", 0, false);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 3; ++x) {
            const unsigned px[4] = {rows[y], rows[y], rows[y], 255};
            bitmap->setPixel(px, x, y);
        }
    const Ref<VLDImage> graphic = imageOf(bitmap);
    // The alpha of the first column, row by row.
    const auto column = [&] {
        std::string text;
        for (int y = 0; y < 8; ++y)
            text += alphaRow(*graphic, y)[0];
        return text;
    };
    graphic->beginInstantAlphaWithPoint({1, 1});
    struct Step {
        std::uint64_t tolerance;
        const char* alpha;
        std::size_t held;
    };
    const Step steps[] = {
        {4, "ppppoooo", 0},  {31, "ppppppoo", 0},
        {10, "pppppooo", 1}, // the rows past the new tolerance are opaque again
        {4, "ppppoooo", 2},  {31, "ppppppoo", 2},
    };
    // A wider tolerance lets the running mask grow on and holds nothing. A narrower one sets the
    // running mask aside first: 31 to 10 holds the 31, 10 to 4 holds the 10, and going back to 31
    // adds none, hence 0, 0, 1, 2, 2.
    for (const Step& step : steps) {
        iterateUntilDone(*graphic, step.tolerance);
        EXPECT_EQ(column(), step.alpha) << step.tolerance;
        EXPECT_EQ(graphic->heldAlphaImageMasks().size(), step.held) << step.tolerance;
        EXPECT_EQ(graphic->instantAlphaImageMask()->matchLimit(), step.tolerance);
    }
    // Held: 31, 10. The widest within 12 is the 10, marked here to be told apart.
    graphic->heldAlphaImageMasks()[1]->setExpandTime(7);
    // Narrowing from 31 to 12 holds the running mask as a third. Of the held 31, 10 and 31 only
    // the 10 fits within 12, and growing on from it adds no row, as the next one lies at 30.
    iterateUntilDone(*graphic, 12);
    EXPECT_EQ(column(), "pppppooo");
    EXPECT_EQ(graphic->instantAlphaImageMask()->expandTime(), 7) << "started from the held 10";
    EXPECT_NE(graphic->instantAlphaImageMask(), graphic->heldAlphaImageMasks()[1]) << "a copy";

    // Held: 31, 10, 31. Of two held masks of tolerance 31, the earlier one is used.
    iterateUntilDone(*graphic, 40);
    graphic->heldAlphaImageMasks()[0]->setExpandTime(5);
    graphic->heldAlphaImageMasks()[2]->setExpandTime(6);
    // Both held 31s fit within 35, and the mask of 40 left behind doesn't. The marks 5 and 6 tell
    // which of the two was copied.
    iterateUntilDone(*graphic, 35);
    EXPECT_EQ(graphic->instantAlphaImageMask()->expandTime(), 5);
    EXPECT_EQ(column(), "ppppppoo");
}

TEST(VLDImageInstantAlpha, AWiderToleranceGrowsADoneMaskSideways) {
    const Ref<VLDImage> graphic =
        imageOf(columnsBitmap({0, 0, 0, 30, 60, 90, 250}, 3, "NSDeviceRGBColorSpace", 3, false));
    graphic->beginInstantAlphaWithPoint({0.5, 1.5});
    iterateUntilDone(*graphic, 2);
    EXPECT_EQ(alphaRow(*graphic, 1), "pppoooo");
    // The sum of differences for gray 30 is 3 × 30 = 90, within 100, while 60 gives 180, so one
    // more column is taken. The mask had already been grown to its end at tolerance 2, so its edge
    // must be opened again for the wider one.
    iterateUntilDone(*graphic, 100);
    EXPECT_EQ(alphaRow(*graphic, 0), "ppppooo");
    EXPECT_EQ(alphaRow(*graphic, 2), "ppppooo");
}

TEST(VLDImageInstantAlpha, ASecondPickReusesTheWorkingImage) {
    struct Case {
        const char* what;
        const char* space;
        int samples;
        bool alpha;
        bool cmyk;
    };
    const Case cases[] = {
        {"8-bit gray", "NSDeviceWhiteColorSpace", 1, false, false},
        {"32-bit CMYK", "NSDeviceCMYKColorSpace", 4, false, true},
    };
    for (const Case& c : cases) {
        const Ref<VLDImage> graphic =
            imageOf(columnsBitmap({50, 50, 50, 50, 200}, 3, c.space, c.samples, c.alpha));
        const Ref<Image> original = graphic->image();
        graphic->beginInstantAlphaWithPoint({1, 1});
        iterateUntilDone(*graphic, 2);
        graphic->endInstantAlphaSession();
        const Ref<Image> working = graphic->image();
        // Neither picture has an alpha channel, so the pick puts a working image with one in its
        // place and keeps the first picture as the backing.
        EXPECT_NE(working, original) << c.what;
        EXPECT_EQ(graphic->maskBackingImage(), original) << c.what;
        EXPECT_EQ(alphaRow(*graphic), "cccco") << c.what;

        graphic->beginInstantAlphaWithPoint({4, 1});
        // A second working image made from this one would make the already cleared picture the
        // backing, and the first area could no longer be restored.
        EXPECT_EQ(graphic->image(), working) << c.what;
        EXPECT_EQ(graphic->maskBackingImage(), original) << c.what;
        ASSERT_TRUE(graphic->instantAlphaImageMask()) << c.what;
        EXPECT_EQ(graphic->instantAlphaImageMask()->isCMYK(), c.cmyk) << c.what;
        iterateUntilDone(*graphic, 2);
        graphic->endInstantAlphaSession();
        EXPECT_EQ(alphaRow(*graphic), "ccccc") << c.what;
        EXPECT_EQ(graphic->sumAlphaMask()->activeRowIndices(), (platform::Range{0, 3})) << c.what;
    }

    // A picture without a working layout starts no pick, and what follows does nothing.
    const Ref<VLDImage> deep =
        imageOf(BitmapImageRep::create(4, 4, 16, 1, false, false, "NSDeviceWhiteColorSpace"));
    const Ref<Image> before = deep->image();
    deep->beginInstantAlphaWithPoint({1, 1});
    EXPECT_FALSE(deep->iterateInstantAlpha(0.5));
    deep->endInstantAlphaSession();
    EXPECT_EQ(deep->image(), before);
    EXPECT_FALSE(deep->maskBackingImage());
}

TEST(VLDImageInstantAlpha, AMaskedImageSavesTheUnmaskedPictureAndReadsBackMasked) {
    struct Case {
        const char* what;
        bool sourceData;
        std::int32_t setting;
        const char* imageKey;
    };
    const Case cases[] = {
        {"pixels, plain form", false, 0, "Image"},
        {"pixels, compatible form", false, 1, "Image"},
        {"file data, plain form", true, 0, "DataImage"},
        {"file data, compatible form", true, 1, "ImageDataDataArchive"},
    };
    for (const Case& c : cases) {
        // The setting isn't tied to a graphic, so it is put back after the loop. It picks the key
        // for file data; pixels go under "Image" in either form.
        setReverseCompatible(c.setting);
        const Ref<BitmapImageRep> bitmap =
            columnsBitmap({30, 30, 30, 30, 220, 220}, 4, "NSDeviceRGBColorSpace", 4, true);
        const Ref<VLDImage> graphic = imageOf(bitmap);
        if (c.sourceData)
            graphic->setImageData(std::make_shared<const PlistData>(
                bitmap->representationUsingType(platform::BitmapFileType::png)));
        graphic->beginInstantAlphaWithPoint({1, 2});
        iterateUntilDone(*graphic, 2);
        graphic->endInstantAlphaSession();
        const PlistValue stored = graphic->propertyListRepresentation();
        EXPECT_FALSE(stored[c.imageKey].isNull()) << c.what;
        EXPECT_FALSE(stored["AlphaMask"].isNull()) << c.what;

        const Ref<VLDImage> read = platform::make<VLDImage>();
        read->loadPropertyListRepresentation(stored);
        ASSERT_TRUE(read->image()) << c.what;
        ASSERT_TRUE(read->sumAlphaMask()) << c.what;
        EXPECT_TRUE(read->acceptsRemoveInstantAlpha()) << c.what;
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(alphaRow(*read, row), "ccccoo") << c.what << " row " << row;
        // (0, 3) lies in the cleared area, so an alpha of 255 can only come from a picture the
        // mask wasn't applied to.
        const Ref<BitmapImageRep> unmasked = read->maskBackingImage()->representations().front();
        unsigned px[4];
        unmasked->getPixel(0, 3, px);
        EXPECT_EQ(px[3], 255u) << c.what << ": the unmasked picture is kept opaque";
        // Restored, the picture is saved plainly again, with no mask.
        read->removeInstantAlpha();
        EXPECT_TRUE(read->propertyListRepresentation()["AlphaMask"].isNull()) << c.what;
    }
    setReverseCompatible(kReverseCompatibleDefault);

    // A mask stored over a picture that has no working layout is not applied.
    const Ref<VLDImage> deep =
        imageOf(BitmapImageRep::create(4, 4, 16, 1, false, false, "NSDeviceWhiteColorSpace"));
    platform::PlistDictionary stored = *deep->propertyListRepresentation().asDictionary();
    // The mask has the size of the picture, so size is no reason to refuse it; what stands against
    // it is the 16-bit layout, which must also come through unconverted.
    VLDImageMask mask(4, 4);
    mask.imageRowMaskForRow(1, true)->setMask(true, 1);
    stored.set("AlphaMask", mask.propertyListRepresentation());
    const Ref<VLDImage> read = platform::make<VLDImage>();
    read->loadPropertyListRepresentation(PlistValue::dictionary(std::move(stored)));
    ASSERT_TRUE(read->image());
    EXPECT_EQ(read->image()->representations().front()->bitsPerSample(), 16);
    EXPECT_FALSE(read->sumAlphaMask());
    EXPECT_FALSE(read->maskBackingImage());
}

TEST(VLDImageInstantAlpha, ARunningPickTintsInsideTheLineAndAHatchNeedsABorder) {
    const Ref<VLDImage> graphic =
        imageOf(columnsBitmap(std::vector<unsigned>(40, 90), 40, "NSDeviceRGBColorSpace", 4, true));
    // The 40 × 40 picture covers 12 to 52 of a 64-pixel canvas. The margins are equal, so the
    // checks hold whichever way up the rows are stored.
    graphic->setImagePoint({12, 12});
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
    style->setDrawsLine(false);
    style->setDrawsFill(false);
    // The width is set although no line is drawn: the running pick's tint is still kept inside it.
    style->setLineWidth(4);
    graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    const Ref<VLDMutableHatch> hatch = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
    hatch->setOnHatch(true);
    graphic->setGraphicHatch(VLDHatch::withHatch(*hatch));

    constexpr int kSide = 64;
    const auto render = [&] {
        std::vector<unsigned char> pixels(kSide * kSide * 4, 0);
        const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextForImageBuffer(pixels.data(), kSide, kSide, kSide * 4, 1);
        graphic->drawWithRect(*context, platform::makeRect(0, 0, kSide, kSide),
                              VLDColorModification::noColorMod());
        context->flushGraphics();
        return pixels;
    };
    const auto alphaAt = [&](const std::vector<unsigned char>& pixels, int x, int y) {
        return pixels[(y * kSide + x) * 4 + 3];
    };
    // A picture with a hatch but neither fill nor line shows only itself: fully covered, opaque.
    graphic->beginInstantAlphaWithPoint({32, 32});
    // Begin, end and remove take the graphic through a whole pick and back, so the comparison also
    // shows that a removed pick leaves no trace in the drawing.
    graphic->endInstantAlphaSession();
    graphic->removeInstantAlpha();
    const std::vector<unsigned char> plain = render();
    const std::vector<unsigned char> bare = [&] {
        const Ref<VLDImage> unhatched =
            imageOf(columnsBitmap(std::vector<unsigned>(40, 90), 40, "NSDeviceRGBColorSpace", 4, true));
        unhatched->setImagePoint({12, 12});
        std::vector<unsigned char> pixels(kSide * kSide * 4, 0);
        const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextForImageBuffer(pixels.data(), kSide, kSide, kSide * 4, 1);
        unhatched->drawWithRect(*context, platform::makeRect(0, 0, kSide, kSide),
                                VLDColorModification::noColorMod());
        context->flushGraphics();
        return pixels;
    }();
    EXPECT_EQ(plain, bare) << "no hatch is drawn without a border";

    // While a pick runs over the whole picture, its pixels are half clear over the tint, which fills
    // inside the line width only.
    graphic->beginInstantAlphaWithPoint({32, 32});
    iterateUntilDone(*graphic, 2);
    const std::vector<unsigned char> picking = render();
    // x = 14 is 2 points inside the edge at 12, less than the width of 4, so no tint lies under
    // it. At 30 the tint of alpha 0.6, or 153, shows through: 140 + 153 × 115 / 255 = 209. x = 8
    // is left of the picture.
    EXPECT_EQ(alphaAt(picking, 14, 30), 140) << "within the line width: the picture alone";
    EXPECT_GT(alphaAt(picking, 30, 30), 140) << "inside: the picture over the tint";
    EXPECT_EQ(alphaAt(picking, 8, 30), 0) << "outside";
    const Ref<const platform::Color> tint = graphic->instantAlphaImageMask()->matchContrastColor();
    ASSERT_TRUE(tint);
    EXPECT_NEAR(tint->alphaComponent(), 0.6, 1e-9);
}
