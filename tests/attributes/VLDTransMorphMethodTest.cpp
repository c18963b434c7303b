#include "attributes/VLDTransMorphMethod.h"

#include "platform/Font.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

platform::TextAttributes fontOf(double size) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", size));
    return attributes;
}

double sizeAt(const platform::AttributedString& text, std::size_t index) {
    return text.attributesAtIndex(index).font()->pointSize();
}

} // namespace

TEST(VLDTransMorphMethod, StartsScalingEveryAttributeWithNothingAppliedAndAllSectionsClosed) {
    const VLDTransMorphMethod fresh;
    EXPECT_EQ(fresh.scaleFactorMorphMethod(), (platform::Size{1, 1}));
    EXPECT_TRUE(fresh.uniformMorphMethod());
    EXPECT_EQ(fresh.textMorphMethod(), VLDTransMorphMethod::kTextStretch);
    EXPECT_EQ(fresh.annotationMorphMethod(), VLDTransMorphMethod::kAnnotationBoth);
    EXPECT_TRUE(fresh.scaleLineWidthMorphMethod() && fresh.scaleDashesMorphMethod() &&
                fresh.scaleArrowsMorphMethod() && fresh.scaleTextMorphMethod() &&
                fresh.scaleAnnotationMorphMethod());
    EXPECT_FALSE(fresh.scaleMorphMethod() || fresh.rotateMorphMethod() || fresh.translateMorphMethod());
    EXPECT_FALSE(fresh.scaleDisclosed() || fresh.augmentationDisclosed() || fresh.rotateDisclosed() ||
                 fresh.translateDisclosed() || fresh.textScalingDisclosed());
    EXPECT_TRUE(fresh.scalingRequired());
}

TEST(VLDTransMorphMethod, TheInverseTakesTheScaleTurnAndTranslationBack) {
    struct Case {
        const char* name;
        platform::Size factor;
        double degrees;
        platform::Point vector;
        platform::Size inverseFactor;
        double inverseDegrees;
    };
    const Case cases[] = {
        {"a factor too small to invert counts as 1", {2, 0.00005}, 0, {10, -4}, {0.5, 1}, 0},
        {"a quarter turn", {1, 1}, 90, {0, 0}, {1, 1}, 270},
        {"thirty degrees", {1, 1}, 30, {0, 0}, {1, 1}, 330},
        // A mirror inverts to itself, so attribute scaling by its size is taken back exactly.
        {"a mirror", {-2, 4}, 0, {0, 0}, {-0.5, 0.25}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VLDTransMorphMethod settings;
        settings.setScaleFactorMorphMethod(c.factor);
        settings.setRotateDegreesMorphMethod(c.degrees);
        settings.setTranslateVectorMorphMethod(c.vector);
        const VLDTransMorphMethod inverse = settings.inverseMorphMethod();
        EXPECT_DOUBLE_EQ(inverse.scaleFactorMorphMethod().width, c.inverseFactor.width);
        EXPECT_DOUBLE_EQ(inverse.scaleFactorMorphMethod().height, c.inverseFactor.height);
        EXPECT_NEAR(inverse.rotateDegreesMorphMethod(), c.inverseDegrees, 1e-9);
        EXPECT_EQ(inverse.translateVectorMorphMethod(), (platform::Point{-c.vector.x, -c.vector.y}));
        EXPECT_EQ(settings.scaleFactorMorphMethod(), c.factor) << "the receiver keeps its values";
        // Scaling a width and then its inverse gives the width back.
        EXPECT_NEAR(inverse.scaledAttributeLength(settings.scaledAttributeLength(3)), 3, 1e-12);
    }
}

TEST(VLDTransMorphMethod, WorkingFactorFollowsTheLockAndNamesFallBack) {
    VLDTransMorphMethod settings;
    settings.setScaleFactorMorphMethod({2, 3});
    EXPECT_EQ(settings.workingFactor(), (platform::Size{2, 2}));
    settings.setUniformMorphMethod(false);
    EXPECT_EQ(settings.workingFactor(), (platform::Size{2, 3}));

    EXPECT_EQ(VLDTransMorphMethod::textMorphMethodWithName("Width", false), VLDTransMorphMethod::kTextWidth);
    EXPECT_EQ(VLDTransMorphMethod::textMorphMethodWithName("nothing", false),
              VLDTransMorphMethod::kTextStretch);
    EXPECT_EQ(VLDTransMorphMethod::annotationMorphMethodWithName("Metrics", true),
              VLDTransMorphMethod::kAnnotationMetrics);
    EXPECT_EQ(VLDTransMorphMethod::annotationMorphMethodWithName("nothing", false),
              VLDTransMorphMethod::kAnnotationBoth);
    EXPECT_EQ(VLDTransMorphMethod::nameWithTextMorphMethod(0, false), "Box");
    EXPECT_FALSE(VLDTransMorphMethod::nameWithTextMorphMethod(4, false));
    EXPECT_FALSE(VLDTransMorphMethod::nameWithAnnotationMorphMethod(-1, false));
    EXPECT_EQ(VLDTransMorphMethod::namesTextMorphMethod().size(), 4U);
    EXPECT_EQ(VLDTransMorphMethod::namesAnnotationMorphMethod().size(), 3U);
}

TEST(VLDTransMorphMethod, FontSizesScaleToWholePointsAndUnchangedRunsKeepTheirAttributes) {
    VLDTransMorphMethod settings;
    settings.setScaleFactorMorphMethod({1.5, 4});
    platform::MutableAttributedString text(std::string_view("ab"), fontOf(10.7));
    text.setAttributes(fontOf(2), {1, 1});
    ASSERT_TRUE(settings.scaleTextFontSizeWithString(text));
    // The size is cut to a whole number, then scaled by the horizontal factor and rounded.
    EXPECT_EQ(sizeAt(text, 0), 15);
    EXPECT_EQ(sizeAt(text, 1), 3);

    settings.setScaleFactorMorphMethod({1, 1});
    const platform::TextAttributes* before = &text.attributesAtIndex(0);
    EXPECT_TRUE(settings.scaleTextFontSizeWithString(text));
    EXPECT_EQ(&text.attributesAtIndex(0), before);

    platform::MutableAttributedString empty;
    EXPECT_FALSE(settings.scaleTextFontSizeWithString(empty));
    // A run without a font is taken as 12 points.
    settings.setScaleFactorMorphMethod({2, 2});
    platform::MutableAttributedString plain(std::string_view("x"));
    EXPECT_TRUE(settings.scaleTextFontSizeWithString(plain));
    EXPECT_EQ(sizeAt(plain, 0), 24);
}
