// The details drawer's image tabs: what a bitmap, a PDF, an EPS and an animated GIF show, and how typed
// sizes, scales, turns, places, opacities, colour spaces and frame settings change them with one undo
// step each, while entries of no size or no time change nothing.

#include "window/GDetailsTabFixture.h"

#include "attributes/VLDImageExt.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDLayer.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "images/VLDEPSImage.h"
#include "images/VLDImage.h"
#include "images/VLDPDFImage.h"
#include "model/VLDGraphicNotifications.h"
#include "preferences/AppHooksFakes.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsImageInfo.h"
#include "window/VLDGDetailsImageTab.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace {

using platform::Point;
using platform::Ref;
namespace tab = gdetails_tab;

// An image whose opacity and compositing are fixed.
class FixedCompositionImage : public VLDImage {
public:
    // Refusing composition makes the tab disable its opacity controls for this image and ignore a
    // typed percent, while the image's own fraction is still shown.
    bool acceptsComposition() const override { return false; }
};

// The tests place one picture through add(), which leaves it as the sole selection with an empty
// undo stack. They then call the tab's actions inside step() and read back the graphic, the fields
// and the undo manager. Because of that clean start, a test can undo its own steps and expect
// canUndo() to be false afterwards.
class GDetailsImageTabTest : public GDetailsTabFixture {
protected:
    void SetUp() override {
        GDetailsTabFixture::SetUp();
        // Entries and fields depend on this form. As percents, "50" means a half and a doubled
        // width reads "200.0%"; the ratio form would change both. The reload lets the drawer take
        // up the form before a test reads it.
        percentFormat().setPercentForm(VLDPercentFormat::kPercentFormPercent);
        drawer().reloadTab();
    }

    VLDGDetailsImageTab& tabs() { return drawer().imageTab(); }
    // Looked up again at each call, so a check made after a reload or a step reads the fields as
    // they are then.
    const VLDImageInfoFields& info() { return tabs().info().fields(); }
    VLDPercentFormat& percentFormat() { return document->displayDetails()->percentFormat(); }

    // A bitmap of wide × high pixels, its samples a pattern, drawn over drawn points at (10, 20).
    static Ref<platform::BitmapImageRep> bitmap(int wide, int high, std::string_view space, int colours,
                                                bool alpha) {
        // Eight bits a sample, with alpha counted as one more sample: RGB with alpha has 4 samples
        // and so 32 bits a pixel, CMYK with alpha has 5 and so 40.
        const Ref<platform::BitmapImageRep> rep =
            platform::BitmapImageRep::create(wide, high, 8, colours + (alpha ? 1 : 0), alpha, false, space);
        for (int y = 0; y < high; ++y)
            for (int x = 0; x < wide; ++x) {
                // Five values cover the widest pixel used here, CMYK with alpha; narrower formats
                // need only the leading ones. The first two vary with x and y, so a shifted or
                // mixed-up pixel shows in a byte comparison. At 100 × 50 they reach 198 and 245
                // and do not wrap.
                const unsigned samples[5] = {unsigned(x * 2) % 256, unsigned(y * 5) % 256, 200, 40, 255};
                rep->setPixel(samples, x, y);
            }
        return rep;
    }
    // T lets a test place a subclass such as FixedCompositionImage and get it back under its own
    // type. With a null rep the graphic is added with neither picture nor transform.
    template <typename T = VLDImage>
    Ref<T> place(const Ref<platform::BitmapImageRep>& rep, platform::Size drawn) {
        const Ref<T> graphic = platform::make<T>();
        if (rep) {
            const Ref<platform::Image> picture = platform::Image::imageWithBitmapImageRep(rep);
            // One unit of the picture is one pixel, so the scale set below is simply drawn size
            // over pixel size: 200 points over 100 pixels gives 2.
            picture->setSize({double(rep->pixelsWide()), double(rep->pixelsHigh())});
            graphic->setImage(picture);
            VLDAffineTrans transform;
            transform.affineTransform() = platform::AffineTransform::scaling(
                drawn.width / rep->pixelsWide(), drawn.height / rep->pixelsHigh());
            // Appended after the scaling, so the offset itself is not scaled. The origin lands at
            // (10, 20); in the other order a scale of 2 would put it at (20, 40).
            transform.affineTransform().appendTransform(platform::AffineTransform::translation(10, 20));
            graphic->setCombinedTransforms(transform);
        }
        return add(graphic);
    }
    template <typename T> Ref<T> add(const Ref<T>& graphic) {
        document->addGraphic(graphic);
        // Graphics placed earlier in the same test stay in the document, so the old selection is
        // dropped first and the drawer describes the new graphic alone.
        controller->documentView()->clearSelection();
        controller->documentView()->selectGraphic(graphic);
        drawer().reloadTab();
        // Comes last, so that nothing done while placing the graphic can be taken for a step of
        // the test.
        undo().removeAllActions();
        return graphic;
    }
    // Reads the fixture in binary mode, as text mode may alter bytes on some platforms, and hands
    // the graphic its source data before asking it to build the picture from that data.
    Ref<VLDImage> placeGif() {
        std::ifstream file(std::string(VELONMAR_FIXTURES_DIR) + "/window/three-frames-a-twentieth-each.gif",
                           std::ios::binary);
        const platform::PlistData bytes{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
        const Ref<VLDImage> graphic = platform::make<VLDImage>();
        graphic->setImageData(std::make_shared<const platform::PlistData>(bytes));
        graphic->buildImageFromImageData();
        return add(graphic);
    }
    // The graphic's image point in canvas coordinates. Taken before and after a resize, it tells
    // whether the picture stayed anchored there.
    static Point canvasImagePoint(const VLDImage& graphic) {
        return graphic.combinedTransforms().affineTransform().transformPoint(graphic.imagePoint());
    }
};

// The small tolerance absorbs rounding from chained transforms; the label names the stage that
// failed.
void expectPoint(Point actual, Point expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
}

} // namespace

TEST_F(GDetailsImageTabTest, TheInformationBlockShowsDepthSizeAndResolutionOfABitmap) {
    // Sizes follow from 100 × 50 = 5000 pixels and a kilobyte of 1000 bytes: 32 bits are 4 bytes,
    // so 20000 bytes read "20.0", and 8 bits give 5000 bytes, "5.0".
    const struct Case {
        std::string_view space;
        int colours;
        bool alpha;
        const char* bits;
        const char* kiloBytes;
        const char* popup;
    } cases[] = {
        {platform::kCalibratedRGBColorSpace, 3, true, "32", "20.0", "RGB"},
        {platform::kCalibratedRGBColorSpace, 3, false, "24", "15.0", "RGB"},
        {platform::kDeviceCMYKColorSpace, 4, true, "40", "25.0", "CMYK"},
        {platform::kDeviceCMYKColorSpace, 4, false, "32", "20.0", "CMYK"},
        // Grey has one colour sample.
        {platform::kCalibratedWhiteColorSpace, 1, true, "16", "10.0", "Gray"},
        {platform::kCalibratedWhiteColorSpace, 1, false, "8", "5.0", "Gray"},
    };
    for (const Case& c : cases) {
        place(bitmap(100, 50, c.space, c.colours, c.alpha), {200, 100});
        // Asserted rather than expected, since the remaining checks mean nothing unless the image
        // tab is the one showing.
        ASSERT_EQ(drawer().detailsTabIdentifier(), tab::kImage) << c.space;
        EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kImageTab);
        EXPECT_EQ(info().bitsPerPixel->stringValue(), c.bits) << c.space << c.alpha;
        EXPECT_EQ(info().kiloBytes->stringValue(), c.kiloBytes) << c.space << c.alpha;
        // 100 pixels spread over 200 points, at 72 points an inch, make 100 / 200 × 72 = 36. The
        // height gives the same with 50 pixels over 100 points.
        EXPECT_EQ(info().dotsPerInchX->stringValue(), "36.0") << c.space;
        EXPECT_EQ(info().dotsPerInchY->stringValue(), "36.0") << c.space;
        EXPECT_EQ(info().colorSpace->titleOfSelectedItem(), c.popup) << c.space;
        EXPECT_TRUE(info().colorSpaceEnabled);
        EXPECT_EQ(tabs().imageFields().width->stringValue(), "200.00") << "the size the canvas shows";
        EXPECT_EQ(info().widthPercent->stringValue(), "200.0%") << "the scale of the source width";
        EXPECT_EQ(info().originalWidth->stringValue(), "100.00");
    }
}

TEST_F(GDetailsImageTabTest, PdfAndEpsPicturesShowNoResolutionAndNoColourSpace) {
    for (const Ref<VLDImage>& graphic :
         std::vector<Ref<VLDImage>>{platform::make<VLDPDFImage>(), platform::make<VLDEPSImage>()}) {
        // 2500 zero bytes are no real PDF or EPS. They serve only for their count, which the size
        // field shows as "2.5".
        graphic->setImageData(std::make_shared<const platform::PlistData>(2500, 0));
        add(graphic);
        ASSERT_EQ(drawer().detailsTabIdentifier(), tab::kImage) << graphic->className();
        EXPECT_EQ(info().dotsPerInchX->stringValue(), notAvailableString());
        EXPECT_FALSE(info().dotsPerInchX->isEnabled());
        EXPECT_FALSE(info().dotsPerInchY->isEnabled());
        EXPECT_FALSE(info().colorSpaceEnabled);
        EXPECT_EQ(info().colorSpace->titleOfSelectedItem(), "--" + notAvailableString() + "--");
        EXPECT_EQ(info().kiloBytes->stringValue(), "2.5");
        EXPECT_EQ(info().imageRep->stringValue(),
                  graphic->className() == VLDPDFImage::kClassName ? "PDF" : "EPS");
    }
    // A bitmap placed after it has its resolutions back.
    place(bitmap(10, 10, platform::kCalibratedRGBColorSpace, 3, true), {10, 10});
    // The previous selection had these fields disabled, so this catches a state left over from it.
    // Ten pixels over ten points give 72.
    EXPECT_TRUE(info().dotsPerInchX->isEnabled());
    EXPECT_EQ(info().dotsPerInchX->stringValue(), "72.0");
}

TEST_F(GDetailsImageTabTest, CompositionControlsFollowThePictureAndTheRatioForm) {
    const auto fixed =
        place<FixedCompositionImage>(bitmap(20, 20, platform::kCalibratedRGBColorSpace, 3, true), {20, 20});
    // Set on the graphic directly, past the tab, so the drawer has to be reloaded to show it.
    fixed->setImageFraction(0.25);
    drawer().reloadTab();
    EXPECT_FALSE(tabs().imageFields().compositionEnabled);
    EXPECT_EQ(tabs().imageFields().compositionPercent->stringValue(), "25.0%") << "shown all the same";
    EXPECT_EQ(tabs().imageFields().compositionOperation->titleOfSelectedItem(),
              VLDImage::compositeOperationName(kCompositeSourceOver, true));
    // Calls the action itself, so the refusal must come from the action and not just from a
    // disabled control. Neither the fraction nor the undo stack may change.
    step([&] { tabs().imageCompositionPercentAction(typed("50")); });
    EXPECT_EQ(fixed->imageFraction(), 0.25);
    EXPECT_FALSE(undo().canUndo());

    place(bitmap(20, 20, platform::kCalibratedRGBColorSpace, 3, true), {20, 20});
    EXPECT_TRUE(tabs().imageFields().compositionEnabled);
    EXPECT_EQ(tabs().imageFields().sliderMaximum, 100.0);
    // The slider follows the form in use: full opacity is 100 as a percent and 1 as a ratio, and
    // the reload picks up the change.
    percentFormat().setPercentForm(VLDPercentFormat::kPercentFormRatio);
    drawer().reloadTab();
    EXPECT_EQ(tabs().imageFields().sliderMaximum, 1.0);
}

TEST_F(GDetailsImageTabTest, OpacityIsHeldToNoneAndFullAndCompositingIsUndone) {
    const auto graphic = place(bitmap(20, 20, platform::kCalibratedRGBColorSpace, 3, true), {20, 20});
    // The starting value differs from the three results below, so each entry makes a real change
    // and leaves a step of its own.
    graphic->setImageFraction(0.5);
    const struct Case {
        const char* entry;
        // 150 % would be 1.5 and is held to 1; -20 % is held to 0; 30 % lies in range and passes
        // through as 0.3.
        double fraction;
    } cases[] = {{"150", 1}, {"-20", 0}, {"30", 0.3}};
    for (const Case& c : cases) {
        step([&] { tabs().imageCompositionPercentAction(typed(c.entry)); });
        EXPECT_DOUBLE_EQ(graphic->imageFraction(), c.fraction) << c.entry;
    }
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Image Composition Percent"));
    // Three entries need three undos, running back from 0.3 to 0, to 1 and then to the initial
    // 0.5.
    undo().undo();
    undo().undo();
    undo().undo();
    EXPECT_DOUBLE_EQ(graphic->imageFraction(), 0.5);

    // The action takes the displayed name, the same string the popup then shows as selected, and
    // not the operation's constant.
    const std::string plusLighter = VLDImage::compositeOperationName(kCompositePlusLighter, true);
    step([&] { tabs().setCompOpFromString(plusLighter); });
    EXPECT_EQ(graphic->compositeOperation(), kCompositePlusLighter);
    EXPECT_EQ(tabs().imageFields().compositionOperation->titleOfSelectedItem(), plusLighter);
    undo().undo();
    EXPECT_EQ(graphic->compositeOperation(), kCompositeSourceOver);
}

TEST_F(GDetailsImageTabTest, SizesAndScalesKeepTheImagePointAndUndoThroughTheWidth) {
    const auto graphic = place(bitmap(100, 50, platform::kCalibratedRGBColorSpace, 3, true), {200, 100});
    // Taken before any edit. The later comparisons use this one value, so drift adding up over
    // several resizes would show.
    const Point fixed = canvasImagePoint(*graphic);
    // 0.1 % is no width, 0 % neither.
    for (const char* tiny : {"0.1", "0", "x"}) {
        step([&] { tabs().imageWidthPercentAction(typed(tiny)); });
        EXPECT_NEAR(graphic->reportingSize().width, 200, 1e-9) << tiny;
    }
    EXPECT_FALSE(undo().canUndo());
    // The percent is of the source width of 100, not of the 200 now drawn, so 50 % gives 50
    // points. The height stays at 100, as the two directions scale apart.
    step([&] { tabs().imageWidthPercentAction(typed("50")); });
    EXPECT_NEAR(graphic->reportingSize().width, 50, 1e-9);
    EXPECT_NEAR(graphic->reportingSize().height, 100, 1e-9);
    expectPoint(canvasImagePoint(*graphic), fixed, "a percent width");
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Image Width"));
    undo().undo();
    EXPECT_NEAR(graphic->reportingSize().width, 200, 1e-9);
    expectPoint(canvasImagePoint(*graphic), fixed, "undone");

    step([&] { tabs().imageHeightAction(typed("40")); });
    EXPECT_NEAR(graphic->reportingSize().height, 40, 1e-9);
    expectPoint(canvasImagePoint(*graphic), fixed, "a typed height");
    // 100 % of the source height is 50 points, whatever height was typed before.
    step([&] { tabs().imageHeightPercentAction(typed("100")); });
    EXPECT_NEAR(graphic->reportingSize().height, 50, 1e-9);
    // Too small to see: nothing happens.
    step([&] { tabs().imageWidthAction(typed("0")); });
    EXPECT_NEAR(graphic->reportingSize().width, 200, 1e-9);
    // The two height steps come off, from 50 to 40 to 100. An empty stack after that proves the
    // refused width of 0 left no step.
    undo().undo();
    undo().undo();
    EXPECT_NEAR(graphic->reportingSize().height, 100, 1e-9);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(GDetailsImageTabTest, ARotationTypedTwiceTurnsOnceAndUndoTurnsBackAboutTheCentre) {
    const auto graphic = place(bitmap(100, 50, platform::kCalibratedRGBColorSpace, 3, true), {200, 100});
    // The transform's values as they stood before the turn, so that the undone transform can be
    // compared in full and not only by its bounds.
    const platform::AffineTransformStruct before =
        graphic->combinedTransforms().affineTransform().transformStruct();
    const platform::Rect bounds = graphic->hiddenBounds();
    step([&] { tabs().imageRotationAction(typed("30")); });
    // The entry is an angle to reach, not an amount to add: the picture stays at 30° instead of
    // going to 60°.
    step([&] { tabs().imageRotationAction(typed("30")); });
    EXPECT_EQ(tabs().info().fields().rotation->stringValue(), "30.00 °");
    const platform::Rect turned = graphic->hiddenBounds();
    // Turning enlarges the bounds and moves their origin, so centres are compared. The centre
    // begins at 10 + 200 / 2 = 110 across and 20 + 100 / 2 = 70 up or down, and must stay there.
    EXPECT_NEAR(turned.origin.x + turned.size.width / 2, bounds.origin.x + bounds.size.width / 2, 1e-6);
    EXPECT_NEAR(turned.origin.y + turned.size.height / 2, bounds.origin.y + bounds.size.height / 2, 1e-6);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Image Rotation"));
    undo().undo();
    EXPECT_FALSE(undo().canUndo()) << "the second entry changed nothing";
    EXPECT_TRUE(
        transformsAreEqual(graphic->combinedTransforms().affineTransform().transformStruct(), before));
}

TEST_F(GDetailsImageTabTest, PositionsMoveTheBoundsOrigin) {
    const auto graphic = place(bitmap(100, 50, platform::kCalibratedRGBColorSpace, 3, true), {200, 100});
    step([&] { tabs().imageXPositionAction(typed("50")); });
    step([&] { tabs().imageYPositionAction(typed("70")); });
    EXPECT_NEAR(graphic->hiddenBounds().origin.x, 50, 1e-9);
    EXPECT_NEAR(graphic->hiddenBounds().origin.y, 70, 1e-9);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Image Y Position"));
    // Each coordinate was its own step, so the first undo takes back y and the second x.
    undo().undo();
    undo().undo();
    expectPoint(graphic->hiddenBounds().origin, {10, 20}, "undone");
}

TEST_F(GDetailsImageTabTest, AColourSpaceChangeSwapsBackToTheVeryPixelsAndSourceData) {
    const auto graphic = place(bitmap(30, 20, platform::kCalibratedRGBColorSpace, 3, true), {30, 20});
    // Four arbitrary bytes that do not describe the picture. They are there to be recognised when
    // undo hands the source data back.
    const auto source = std::make_shared<const platform::PlistData>(platform::PlistData{1, 2, 3, 4});
    graphic->setImageData(source);
    const Ref<platform::BitmapImageRep> original = graphic->image()->representations().front();
    // A copy of the bytes, all 20 rows with any row padding, so that a conversion writing into the
    // old buffer could not go unnoticed.
    const std::vector<unsigned char> pixels(original->bitmapData(),
                                            original->bitmapData() + original->bytesPerRow() * 20);
    std::vector<std::string> posted;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // One observer for each name, both filling the same list, so the list records the order in
    // which the notifications arrive.
    for (std::string_view name : {kColorSpaceChangeNotification, kGraphicDidChangeNotification})
        center.addObserver(this, name, document->documentObject(),
                           [&posted, name](const platform::Notification&) { posted.emplace_back(name); });
    // Looks at the graphic's current image at each call, so the same check serves after a change,
    // an undo and a redo.
    const auto space = [&] {
        return std::string(colorSpaceDisplayName(bestBitmapImageRep(*graphic->image())->colorSpaceName()));
    };
    const std::vector<std::string> announced = {std::string(kColorSpaceChangeNotification),
                                                std::string(kGraphicDidChangeNotification)};

    step([&] { tabs().info().imageColorSpacePopupAction("Gray"); });
    EXPECT_EQ(space(), kGrayScaleTitle);
    EXPECT_EQ(graphic->imageData(), nullptr) << "the source data no longer matches the pixels";
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Image Color Space"));
    // Guards the range of two entries built next. Only the first two are compared, so further
    // notifications may follow them.
    ASSERT_GE(posted.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(posted.begin(), posted.begin() + 2), announced);
    // Kept so that redo can be checked for bringing back this same converted picture, not a newly
    // converted one.
    const Ref<platform::BitmapImageRep> grey = graphic->image()->representations().front();
    // The second round starts from what the first redo left, and so shows that swapping back and
    // forth loses nothing.
    for (int round = 0; round < 2; ++round) {
        posted.clear();
        undo().undo();
        EXPECT_EQ(space(), kRGBTitle) << round;
        EXPECT_EQ(graphic->imageData(), source) << round;
        const Ref<platform::BitmapImageRep>& back = graphic->image()->representations().front();
        // Must hold before the comparison below, which reads as many bytes from the restored
        // buffer as were copied from the original.
        ASSERT_EQ(back->bytesPerRow(), original->bytesPerRow());
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), back->bitmapData()))
            << "byte for byte, " << round;
        EXPECT_EQ(std::vector<std::string>(posted.begin(), posted.begin() + 2), announced);
        posted.clear();
        undo().redo();
        EXPECT_EQ(space(), kGrayScaleTitle) << round;
        EXPECT_EQ(graphic->image()->representations().front(), grey) << round;
        EXPECT_EQ(std::vector<std::string>(posted.begin(), posted.begin() + 2), announced);
    }
    // The space it is in already, and a title that names none, change nothing.
    undo().removeAllActions();
    for (const char* title : {"Gray", "--NA--", "Lab"}) {
        step([&] { tabs().info().imageColorSpacePopupAction(title); });
        EXPECT_FALSE(undo().canUndo()) << title;
    }
    // The observers hold a reference to the local list, so they have to go before the test
    // returns.
    center.removeObserver(this, kColorSpaceChangeNotification, nullptr);
    center.removeObserver(this, kGraphicDidChangeNotification, nullptr);
}

TEST_F(GDetailsImageTabTest, AnAnimatedGifShowsItsFramesAndStepsThroughThem) {
    const Ref<VLDImage> graphic = placeGif();
    ASSERT_EQ(drawer().detailsTabIdentifier(), tab::kGIF);
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kImageTab);
    // Held by reference and read again after later steps, which update these same fields.
    const VLDGifFields& frames = tabs().frameFields();
    EXPECT_EQ(frames.numberOfFrames, "(3)");
    // Three frames are numbered 0 to 2, and the stepper reaches beyond both ends, so a step past
    // either end can be made and then wrapped by the action.
    EXPECT_EQ(frames.stepperMinimum, -1);
    EXPECT_EQ(frames.stepperMaximum, 4);
    EXPECT_TRUE(frames.stepperEnabled);
    EXPECT_TRUE(frames.frameNumber->isEnabled());
    EXPECT_EQ(frames.frameDuration->stringValue(), "0.050");
    EXPECT_FALSE(frames.frameDuration->isEnabled());

    const struct Case {
        const char* entry;
        std::int64_t frame;
    } cases[] = {{"1", 1}, {"3", 0}, {"-1", 2}, {"2.7", 2}};
    for (const Case& c : cases) {
        step([&] { tabs().gifImageFrameAction(typed(c.entry)); });
        EXPECT_EQ(graphic->currentFrame(), c.frame) << c.entry;
        EXPECT_EQ(frames.frameNumber->stringValue(), std::to_string(c.frame)) << c.entry;
    }
    // The last entry was the frame shown: three steps.
    undo().undo();
    undo().undo();
    EXPECT_EQ(graphic->currentFrame(), 1);
    undo().undo();
    EXPECT_EQ(graphic->currentFrame(), 0);
    EXPECT_FALSE(undo().canUndo());

    step([&] { tabs().gifImageAnimateAction(true); });
    EXPECT_TRUE(graphic->animateImage());
    EXPECT_FALSE(frames.stepperEnabled) << "the timer shows the frames now";
    EXPECT_FALSE(frames.frameNumber->isEnabled());
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Animate Image"));
    // Undo has to bring back the controls too, not just the graphic's flag, since running the
    // animation had disabled them.
    undo().undo();
    EXPECT_FALSE(graphic->animateImage());
    EXPECT_TRUE(frames.stepperEnabled);
}

TEST_F(GDetailsImageTabTest, FrameDurationsOfNoTimeAreRefused) {
    const Ref<VLDImage> graphic = placeGif();
    // Zero, a negative time, a division by zero and a word give no usable duration. 0.0505 is a
    // valid time but only 0.0005 seconds away from the present 0.05, and it changes nothing
    // either.
    for (const char* refused : {"0", "-1", "1/0", "0.0505", "none"}) {
        step([&] { tabs().gifFrameDurationAction(typed(refused)); });
        EXPECT_DOUBLE_EQ(graphic->frameDuration(), 0.05) << refused;
    }
    EXPECT_FALSE(undo().canUndo());
    // Follows the refused entries on an empty undo stack, so the single undo below returns
    // straight to the 0.05 read from the file.
    step([&] { tabs().gifFrameDurationAction(typed("0.2")); });
    EXPECT_DOUBLE_EQ(graphic->frameDuration(), 0.2);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Frame Duration"));
    undo().undo();
    EXPECT_DOUBLE_EQ(graphic->frameDuration(), 0.05);
}

TEST_F(GDetailsImageTabTest, TheSubTabShownIsRememberedForTheNextLaunch) {
    // Created before the sub tab is chosen, so the application state written by the drawer can be
    // read back from it.
    FakeAppHooks app;
    place(bitmap(10, 10, platform::kCalibratedRGBColorSpace, 3, true), {10, 10});
    tabs().selectImageSubTab(VLDGDetailsImageTab::kImageInfoSubTab);
    // The choice is looked for in the application state only after this sync.
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(app.appStateObjectForKey("ImageInitialGDetailsTab").stringValue(), "infoImageTab");
    // A second tab object stands for the next launch. It opens on the size sub tab, and the stored
    // choice takes effect only when restoreImageSubTab() is called.
    VLDGDetailsImageTab fresh(drawer());
    EXPECT_EQ(fresh.imageSubTab(), VLDGDetailsImageTab::kImageSizeSubTab);
    fresh.restoreImageSubTab();
    EXPECT_EQ(fresh.imageSubTab(), VLDGDetailsImageTab::kImageInfoSubTab);
}
