/*
 * Checks edits that flip, recolour, clear, flatten, threshold and resize images by comparing
 * result bytes with values worked out by hand. Small fixture images go through an edit and are
 * read back without row padding; several sources are padded, so a wrong row stride would show as
 * shifted samples. Pointer comparisons carry a second meaning: the same pointer says the edit had
 * nothing to do and returned its input, a different one that a new image was made.
 */
#include "attributes/VLDImageEdits.h"

#include "attributes/VLDFlipSpec.h"
#include "foundation/VLDColorModification.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include "attributes/BitmapFixtures.h"

#include <gtest/gtest.h>

using platform::BitmapImageRep;
using platform::Color;
using platform::Image;
using platform::Ref;

namespace {

// The reference borrows a bitmap held by the image, so the image has to outlive it. The image
// needs at least one representation, because front() on an empty list is undefined.
const BitmapImageRep& onlyBitmap(const Image& image) {
    return *image.representations().front();
}

// Builds a modification that is switched on, from the three values the cases vary. The tint may be
// null, which one case of ColourModification relies on.
Ref<VLDColorModification> modification(double fraction, double opacity, Ref<const Color> tint) {
    Ref<VLDColorModification> made = platform::make<VLDColorModification>();
    made->setOnColorMod(true);
    made->setTintFractionColorMod(fraction);
    made->setOpacityColorMod(opacity);
    made->setTintColorColorMod(std::move(tint));
    return made;
}

} // namespace

TEST(VLDImageEdits, FlipsAndTurns) {
    // A 3 × 2 RGB image whose red sample names the pixel: 1 2 3 over 4 5 6, rows padded.
    const Ref<Image> source = rgbImage(3, 2, {1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0, 6, 0, 0}, 5);
    // Picks bytes 0, 3, 6 and so on, which are the red samples only while the result has three
    // samples per pixel and no alpha.
    const auto reds = [](const Image& image) {
        PixelBytes red;
        const PixelBytes bytes = imageBytes(image);
        for (std::size_t i = 0; i < bytes.size(); i += 3)
            red.push_back(bytes[i]);
        return red;
    };
    struct Case {
        std::int32_t code;
        int wide, high;
        PixelBytes red;
    };
    // A quarter turn swaps the sides, so 3 × 2 becomes 2 × 3. For kFlipMinus90 the first row 1 2 3
    // becomes the left-hand column read upwards, giving rows 3 6, 2 5 and 1 4. Code 7 yields an
    // image of the source's size with zero samples, not a null result.
    const Case cases[] = {
        {kFlipHorizontal, 3, 2, {3, 2, 1, 6, 5, 4}},
        {kFlipVertical, 3, 2, {4, 5, 6, 1, 2, 3}},
        // The first stored row becomes the right-hand column, read downwards.
        {kFlipPlus90, 2, 3, {4, 1, 5, 2, 6, 3}},
        {kFlipMinus90, 2, 3, {3, 6, 2, 5, 1, 4}},
        {kFlipBoth, 3, 2, {6, 5, 4, 3, 2, 1}},
        {7, 3, 2, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Ref<Image> flipped = flipWithFlipSpec(source, c.code);
        ASSERT_TRUE(flipped) << c.code;
        EXPECT_EQ(onlyBitmap(*flipped).pixelsWide(), c.wide) << c.code;
        EXPECT_EQ(onlyBitmap(*flipped).pixelsHigh(), c.high) << c.code;
        EXPECT_EQ(reds(*flipped), c.red) << c.code;
    }
    EXPECT_EQ(imageBytes(*flipWithFlipSpec(flipWithFlipSpec(source, kFlipPlus90), kFlipMinus90)),
              packedBytes(onlyBitmap(*source)));
    EXPECT_EQ(imageBytes(*flipWithFlipSpec(flipWithFlipSpec(source, kFlipHorizontal), kFlipVertical)),
              imageBytes(*flipWithFlipSpec(source, kFlipBoth)));
    // Gray tiles are turned like any other.
    EXPECT_EQ(imageBytes(*flipWithFlipSpec(imageOf(2, 1, 1, false, kCalibratedGray, {10, 20}), kFlipPlus90)),
              (PixelBytes{10, 20}));
}

TEST(VLDImageEdits, ColourModification) {
    const Ref<Image> source = rgbImage(1, 1, {200, 100, 50});
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    // Fraction 0.05 with opacity 0.99 still counts as no change and gives back the very image
    // passed in. Raising only the fraction to 0.06 is enough to get a new one.
    EXPECT_EQ(applyColorModification(source, *modification(0.05, 0.99, red)).get(), source.get());
    EXPECT_EQ(applyColorModification(source, VLDColorModification::noColorMod()).get(), source.get());
    EXPECT_NE(applyColorModification(source, *modification(0.06, 0.99, red)).get(), source.get());

    struct Case {
        const char* name;
        Ref<Image> image;
        double fraction, opacity;
        Ref<const Color> tint;
        PixelBytes expected;
    };
    // Half tinting moves 200 halfway to 255, which is 227.5, cut to 227. In the premultiplied case
    // 100 at alpha 128 is first restored to 199, the alpha becomes 64, and 199 × 64 / 255 gives
    // 49; without the first step it would be 25.
    const Case cases[] = {
        // Alpha 0.5 × 255 truncated; samples × 127 / 255 truncated.
        {"faded RGB", source, 0, 0.5, red, {99, 49, 24, 127}},
        {"fully tinted", source, 1, 1, red, {255, 0, 0, 255}},
        {"half tinted", source, 0.5, 1, red, {227, 50, 25, 255}},
        {"RGBA keeps its alpha times the opacity",
         imageOf(1, 1, 4, true, kCalibratedRGB, {200, 100, 50, 200}),
         0,
         0.5,
         red,
         {78, 39, 19, 100}},
        {"a premultiplied source is unpremultiplied first",
         imageOf(1, 1, 4, true, kCalibratedRGB, {100, 50, 25, 128}, 0, true),
         0,
         0.5,
         red,
         {49, 24, 12, 64}},
        {"CMYK gains alpha",
         imageOf(1, 1, 4, false, kDeviceCMYK, {0, 100, 200, 50}),
         0,
         0.5,
         red,
         {0, 49, 99, 24, 127}},
        {"a tint without a colour writes nothing", source, 0.5, 0.5, nullptr, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Ref<Image> modified =
            applyColorModification(c.image, *modification(c.fraction, c.opacity, c.tint));
        ASSERT_TRUE(modified) << c.name;
        ASSERT_NE(modified.get(), c.image.get()) << c.name;
        EXPECT_EQ(imageBytes(*modified), c.expected) << c.name;
        // The result has alpha even where the source had none, since the opacity is stored there.
        EXPECT_TRUE(onlyBitmap(*modified).hasAlpha()) << c.name;
    }
    const Ref<Image> gray = imageOf(1, 1, 1, false, kCalibratedGray, {9});
    EXPECT_EQ(applyColorModification(gray, *modification(1, 1, red)).get(), gray.get())
        << "other models are kept";
}

TEST(VLDImageEdits, TransparencyAtAColour) {
    const Ref<Image> source = rgbImage(2, 1, {253, 255, 252, 251, 255, 255}, 1);
    // The limit is exclusive: blue 252 is 3 below white and passes, while red 251 is 4 below and
    // keeps the second pixel opaque.
    const Ref<Image> clear = transparentImageWithTransparentColor(source, nullptr);
    ASSERT_NE(clear.get(), source.get());
    // Within 4 of white in every sample becomes white and transparent.
    EXPECT_EQ(imageBytes(*clear), (PixelBytes{255, 255, 255, 0, 251, 255, 255, 255}));
    // A blue of 0.99 is 252.45, stored as 252. The first pixel takes on the given colour exactly,
    // so its red changes from 253 to 255.
    EXPECT_EQ(
        imageBytes(*transparentImageWithTransparentColor(source, Color::calibratedRGB(1, 1, 0.99).get())),
        (PixelBytes{255, 255, 252, 0, 251, 255, 255, 255}));
    // Without a colour a CMYK bitmap is cleared where it holds no ink, the white of paper.
    EXPECT_EQ(imageBytes(*transparentImageWithTransparentColor(
                  imageOf(2, 1, 4, false, kDeviceCMYK, {0, 0, 3, 0, 0, 0, 0, 9}), nullptr)),
              (PixelBytes{0, 0, 0, 0, 0, 0, 0, 0, 9, 255}));
    EXPECT_EQ(imageBytes(*transparentImageWithTransparentColor(
                  imageOf(2, 1, 1, false, kCalibratedGray, {0, 254}), nullptr)),
              (PixelBytes{0, 255, 255, 0}));
    // This pixel is white and would match, but an image that already has alpha comes back
    // untouched.
    const Ref<Image> withAlpha = imageOf(1, 1, 4, true, kCalibratedRGB, {255, 255, 255, 255});
    EXPECT_EQ(transparentImageWithTransparentColor(withAlpha, nullptr).get(), withAlpha.get());

    // Laid over white, half-transparent black becomes mid grey; over red, the red shows through.
    const Ref<Image> halfBlack = imageOf(1, 1, 4, true, kCalibratedRGB, {0, 0, 0, 128});
    // Alpha 128 leaves 127 parts of 255 to the background, so black over white gives 127.
    const Ref<Image> opaque = opaqueImageWithTransparentColor(halfBlack, nullptr);
    EXPECT_EQ(imageBytes(*opaque), (PixelBytes{127, 127, 127}));
    EXPECT_FALSE(onlyBitmap(*opaque).hasAlpha());
    EXPECT_EQ(imageBytes(*opaqueImageWithTransparentColor(halfBlack, Color::calibratedRGB(1, 0, 0).get())),
              (PixelBytes{127, 0, 0}));
    // The stored 100 already includes the alpha and is added to the background's 127 as it is.
    // Scaling it by 128 / 255 once more would give 177 in place of 227.
    EXPECT_EQ(imageBytes(*opaqueImageWithTransparentColor(
                  imageOf(1, 1, 4, true, kCalibratedRGB, {100, 0, 0, 128}, 0, true), nullptr)),
              (PixelBytes{227, 127, 127}))
        << "premultiplied samples are not multiplied again";
    EXPECT_EQ(imageBytes(*opaqueImageWithTransparentColor(
                  imageOf(1, 1, 2, true, platform::kDeviceWhiteColorSpace, {0, 0}), nullptr)),
              (PixelBytes{255}))
        << "device white is laid over its background too";
    EXPECT_EQ(opaqueImageWithTransparentColor(source, nullptr).get(), source.get());
}

TEST(VLDImageEdits, TwoColours) {
    const Ref<const Color> blue = Color::calibratedRGB(0, 0, 1);
    const Ref<const Color> yellow = Color::calibratedRGB(1, 1, 0);
    // Sum 382 is dark, 383 is not.
    const Ref<Image> rgb = rgbImage(2, 1, {127, 127, 128, 128, 127, 128});
    // The threshold is half of 3 × 255, or 382.5. Dark pixels take the first colour and the others
    // the second, and the result is plain RGB without alpha.
    const Ref<Image> two = coloredImageReplacingBlackWithColor(*rgb, blue.get(), yellow.get());
    ASSERT_TRUE(two);
    EXPECT_EQ(imageBytes(*two), (PixelBytes{0, 0, 255, 255, 255, 0}));
    EXPECT_EQ(imageBytes(*coloredImageReplacingBlackWithColor(*rgb, nullptr, nullptr)),
              (PixelBytes{0, 0, 0, 255, 255, 255}));
    // A dark pixel with alpha 127 takes the white replacement.
    const Ref<Image> rgba = imageOf(2, 1, 4, true, kCalibratedRGB, {0, 0, 0, 127, 0, 0, 0, 128}, 3);
    EXPECT_EQ(imageBytes(*coloredImageReplacingBlackWithColor(*rgba, blue.get(), yellow.get())),
              (PixelBytes{255, 255, 0, 0, 0, 255}));
    // A CMYK source is refused with a null result, so a caller has to check before using it.
    EXPECT_FALSE(coloredImageReplacingBlackWithColor(*imageOf(1, 1, 4, false, kDeviceCMYK, {0, 0, 0, 0}),
                                                     nullptr, nullptr));
}

TEST(VLDImageEdits, Resizing) {
    // 1 2 over 3 4, red samples, rows padded.
    const Ref<Image> source = rgbImage(2, 2, {1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0}, 2);
    // 3.9 is cut to 3, so the result is 3 × 3 with the rows 1 2 2, 3 4 4 and 3 4 4.
    const Ref<Image> larger = resizeImage(source, {3.9, 3});
    EXPECT_EQ(imageBytes(*larger),
              (PixelBytes{1, 0, 0, 2, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 4, 0, 0, 3, 0, 0, 4, 0, 0, 4, 0, 0}))
        << "the right column and bottom row repeat";
    EXPECT_EQ(imageBytes(*resizeImage(source, {1, 1})), (PixelBytes{1, 0, 0}));
    EXPECT_EQ(imageBytes(*resizeImage(imageOf(1, 1, 5, true, kDeviceCMYK, {1, 2, 3, 4, 5}), {2, 1})),
              (PixelBytes{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
    // 2.5 × 2.7 is cut to the present 2 × 2, and a zero, negative or NaN side gives no usable
    // size. Both kinds return the source pointer, not null.
    for (const platform::Size same : {platform::Size{2, 2}, platform::Size{2.5, 2.7}, platform::Size{0, 4},
                                      platform::Size{-3, 2}, platform::Size{NAN, 2}})
        EXPECT_EQ(resizeImage(source, same).get(), source.get()) << same.width << " x " << same.height;

    const Ref<BitmapImageRep> rows = bitmapOf(1, 3, 3, false, kCalibratedRGB, {1, 0, 0, 2, 0, 0, 3, 0, 0}, 1);
    // The second argument is a height. The present height returns the same bitmap, and a smaller
    // one keeps the rows from the top.
    EXPECT_EQ(resizeBitmap(rows, 3).get(), rows.get());
    const Ref<BitmapImageRep> top = resizeBitmap(rows, 2);
    ASSERT_TRUE(top);
    EXPECT_EQ(packedBytes(*top), (PixelBytes{1, 0, 0, 2, 0, 0}));
    // A height of zero gives null, whereas resizeImage answers a size with a zero side by
    // returning its source.
    EXPECT_FALSE(resizeBitmap(rows, 0));
}
