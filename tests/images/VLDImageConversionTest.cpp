/*
 * Checks what a picture made from a shape can be turned back into. VLDImage::imageWithGraphic
 * keeps the shape as the image's source graphic; moves and transforms are then applied to the
 * image, and convertToClass carries them over to a new graphic while the source stays as it was.
 * When the shape's class can't hold the transform, the result comes in the class the shape names
 * for rotation or scaling. Converted graphics are compared by the bounds of their paths.
 */
#include "images/VLDImage.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDSquare.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::Rect;
using platform::Ref;

namespace {

// The style is edited through a mutable one and set back as a plain style. The fill colour differs
// from the shadow colour used below, so the two can't be confused.
template <typename Shape> Ref<Shape> filledShape(const Rect& rect) {
    // Conversions make graphics of other classes by name.
    registerShapeGraphicClasses();
    const Ref<Shape> shape = platform::make<Shape>();
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*shape->graphicStyle());
    style->setDrawsFill(true);
    style->setDrawsLine(false);
    style->setFillColor(platform::Color::calibratedRGB(0.2, 0.4, 0.9));
    shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    shape->bezCreateWithRect(rect);
    return shape;
}

// A graphic without a path gives an empty rectangle, so a lost path shows up as a failed
// comparison instead of a crash.
Rect pathBounds(const VLDGraphic& graphic) {
    return graphic.bezPath() ? graphic.bezPath()->bounds() : Rect{};
}

void expectRectNear(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-6) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-6) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-6) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-6) << what;
}

// The six numbers are a, b, c, d and two offsets, with x' = a·x + c·y plus the offset: {2, 0, 0,
// 1, 0, 0} doubles x and leaves y alone.
VLDAffineTrans transformWith(const platform::AffineTransformStruct& coefficients) {
    VLDAffineTrans transform;
    transform.setTransformStruct(coefficients);
    return transform;
}

} // namespace

TEST(VLDImageConversion, ConvertsBackCarryingWhatWasDoneToTheImage) {
    const Rect original = platform::makeRect(0, 0, 40, 20);
    const Ref<VLDRectangle> rectangle = filledShape<VLDRectangle>(original);
    const Ref<VLDImage> image = VLDImage::imageWithGraphic(*rectangle);
    ASSERT_TRUE(image->sourceGraphic());
    EXPECT_TRUE(image->acceptsConvertToClass(VLDRectangle::kClassName));
    EXPECT_FALSE(image->acceptsConvertToClass(VLDImage::kClassName)) << "never into its own class";

    image->moveBy({10, 20});
    const std::vector<Ref<VLDGraphic>> moved = image->convertToClass(VLDRectangle::kClassName);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0]->className(), VLDRectangle::kClassName);
    expectRectNear(pathBounds(*moved[0]), platform::makeRect(10, 20, 40, 20), "moved");

    // Converting again, as after an undo, starts from the source as it was.
    const std::vector<Ref<VLDGraphic>> again = image->convertToClass(VLDRectangle::kClassName);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0].get(), moved[0].get());
    // Had the first conversion moved the source itself, this one would move it again, to (20, 40).
    expectRectNear(pathBounds(*again[0]), platform::makeRect(10, 20, 40, 20), "converted twice");
    expectRectNear(pathBounds(*image->sourceGraphic()), original, "the source stays");
}

TEST(VLDImageConversion, RotatedImagesConvertThroughTheRotationClass) {
    const Ref<VLDRectangle> rectangle = filledShape<VLDRectangle>(platform::makeRect(0, 0, 40, 20));
    const Ref<VLDImage> image = VLDImage::imageWithGraphic(*rectangle);
    const double angle = 30 * std::numbers::pi / 180;
    image->transformGraphic(
        transformWith({std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0}));
    const std::vector<Ref<VLDGraphic>> rotated = image->convertToClass(VLDRectangle::kClassName);
    ASSERT_EQ(rotated.size(), 1u);
    EXPECT_EQ(rotated[0]->className(), rectangle->conversionClassForRotation());
    // The corner (40, 20) turned by 30 degrees.
    const Rect bounds = pathBounds(*rotated[0]);
    // With sin 30° = 0.5, the corner (0, 20) sets the left edge at -10, (40, 0) the right edge at
    // 34.64 and (40, 20) the far edge in y at 20 + 17.32 = 37.32.
    EXPECT_NEAR(bounds.origin.x, -20 * std::sin(angle), 1e-6);
    EXPECT_NEAR(bounds.origin.x + bounds.size.width, 40 * std::cos(angle), 1e-6);
    EXPECT_NEAR(bounds.origin.y + bounds.size.height, 40 * std::sin(angle) + 20 * std::cos(angle), 1e-6);
}

TEST(VLDImageConversion, OnlyGraphicsThatRefuseATransformAreConvertedForIt) {
    const Ref<VLDRectangle> rectangle = filledShape<VLDRectangle>(platform::makeRect(0, 0, 40, 20));
    const Ref<VLDSquare> square = filledShape<VLDSquare>(platform::makeRect(50, 0, 20, 20));
    const Ref<VLDImage> image = VLDImage::imageWithGraphic(*rectangle);
    const std::vector<Ref<VLDGraphic>> both{rectangle, square};

    EXPECT_EQ(image->prepareArrayForTransform(both), both) << "no transform needs nothing";

    // Scaling x alone turns the 20 × 20 square into 40 × 20, which a square can't hold, while a
    // rectangle still can; that is why one is converted and the other passed through.
    image->transformGraphic(transformWith({2, 0, 0, 1, 0, 0}));
    const std::vector<Ref<VLDGraphic>> prepared = image->prepareArrayForTransform(both);
    ASSERT_EQ(prepared.size(), 2u);
    EXPECT_EQ(prepared[0].get(), rectangle.get()) << "a graphic that scales goes in unchanged";
    EXPECT_EQ(prepared[1]->className(), square->conversionClassForScaling());

    const std::vector<Ref<VLDGraphic>> scaled = image->convertToClass(VLDRectangle::kClassName);
    ASSERT_EQ(scaled.size(), 1u);
    EXPECT_EQ(scaled[0]->className(), VLDRectangle::kClassName);
    expectRectNear(pathBounds(*scaled[0]), platform::makeRect(0, 0, 80, 20), "scaled in x");
}

TEST(VLDImageConversion, WithoutASourceThereIsNothingToConvertTo) {
    const Ref<VLDImage> bare = platform::make<VLDImage>();
    // An image that wasn't made from a graphic has no source, and asking it to convert anyway
    // gives an empty list rather than a failure.
    EXPECT_FALSE(bare->acceptsConvertToClass(VLDRectangle::kClassName));
    EXPECT_TRUE(bare->convertToClass(VLDRectangle::kClassName).empty());
}

TEST(VLDImageConversion, SeparatedShadowIsOneFilledPathInTheShadowColour) {
    const Ref<VLDRectangle> rectangle = filledShape<VLDRectangle>(platform::makeRect(0, 0, 40, 20));
    const Ref<VLDImage> image = VLDImage::imageWithGraphic(*rectangle);
    EXPECT_TRUE(image->separateShadow().empty()) << "shadow off";

    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(true);
    // The 0.8 alpha must reach the fill of the separated path as well, as the last check expects
    // this same colour.
    shadow->setShadowColor(platform::Color::calibratedRGB(0.5, 0, 0.25, 0.8));
    image->setGraphicShadow(VLDShadow::withShadow(*shadow));
    const std::vector<Ref<VLDGraphic>> separated = image->separateShadow();
    ASSERT_EQ(separated.size(), 1u);
    ASSERT_TRUE(separated[0]->bezPath());
    EXPECT_GT(separated[0]->bezPath()->elementCount(), 0u);
    const Ref<const VLDGraphicStyle> style = separated[0]->graphicStyle();
    EXPECT_FALSE(style->drawsLine());
    EXPECT_TRUE(style->drawsFill());
    EXPECT_TRUE(style->fillColor()->isEqual(*platform::Color::calibratedRGB(0.5, 0, 0.25, 0.8)));
}
