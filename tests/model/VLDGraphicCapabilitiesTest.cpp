#include "model/ShapeGraphic.h"
#include "model/VLDGraphic.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTransMorphMethod.h"
#include "foundation/VLDAffineTrans.h"
#include "model/ImageConversionHooks.h"

#include "platform/BezierPath.h"

#include "GraphicFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::Ref;

namespace {

constexpr double kPiRadians = std::numbers::pi;

Ref<const VLDGradientFill> linearGradient(double angle, double radius) {
    const Ref<VLDMutableGradientFill> made =
        VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), kGradientVertical);
    made->setGradientAngle(angle);
    made->setGradientRadius(radius);
    return VLDGradientFill::withGradientFill(*made);
}

Ref<const VLDShadow> shadow(bool on, double angleDegrees, double drop) {
    return VLDShadow::withImmutablePropertyList(platform::PlistValue::dictionary({
        {"ShadowOn", platform::PlistValue::string(on ? "YES" : "NO")},
        {"ShadowAngle", platform::PlistValue::string(std::to_string(angleDegrees))},
        {"ShadowHeight", platform::PlistValue::string(std::to_string(drop))},
    }));
}

VLDAffineTrans transformOf(const platform::AffineTransform& matrix) {
    VLDAffineTrans transform;
    transform.setTransformStruct(matrix.transformStruct());
    return transform;
}

double normalised(double radians) {
    const double turn = 2 * kPiRadians;
    return std::fmod(std::fmod(radians, turn) + turn, turn);
}

TEST(VLDGraphicCapabilities, QueriesFollowThePathsAndConversionsAGraphicHas) {
    const Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    EXPECT_FALSE(graphic->acceptsKnife());
    graphic->path = platform::BezierPath::path();
    EXPECT_TRUE(graphic->acceptsKnife());

    EXPECT_FALSE(graphic->canRotate());
    graphic->rotationConversion = kVLDBezierClassName;
    EXPECT_TRUE(graphic->canRotate());
    graphic->rotationConversion = {};
    graphic->rotationTransform = true;
    EXPECT_TRUE(graphic->canRotate());

    const Ref<VLDGraphic> base = platform::make<VLDGraphic>();
    EXPECT_TRUE(base->acceptsSelectAllSelect() && base->acceptsMoveLock() && base->acceptsTransfer() &&
                base->acceptsGridRef() && base->isMasterGraphic());
    EXPECT_FALSE(base->acceptsStyle() || base->acceptsScalingTransform() ||
                 base->acceptsUniformScalingTransform() ||
                 base->acceptsGradient(*VLDGradientFill::sharedDefaultDefault()));
    EXPECT_EQ(base->referencePointGraphic(), base->nativeCenterGraphic());
    EXPECT_EQ(base->reversePath().get(), base.get());
    bool filled = true;
    EXPECT_FALSE(base->flowAroundPathFilled(&filled));
    EXPECT_FALSE(filled);
}

TEST(VLDGraphicCapabilities, ConversionToAnImageGoesThroughTheImagesConversion) {
    const Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    EXPECT_TRUE(graphic->acceptsConvertToClass(kVLDImageClassName));
    EXPECT_FALSE(graphic->acceptsConvertToClass(kVLDBezierClassName));
    // Without the images' conversion installed nothing converts; the free transform asks for a path.
    EXPECT_TRUE(graphic->convertToClass(kVLDImageClassName).empty());
    EXPECT_TRUE(graphic->convertForFreeTransform().empty());
    EXPECT_TRUE(graphic->convertForScaling().empty());

    struct Pictures : ImageConversionHooks {
        const VLDGraphic* source = nullptr;
        Ref<VLDGraphic> imageOfGraphic(const VLDGraphic& from) override {
            source = &from;
            const Ref<ShapeGraphic> made = shapeGraphic(from.hiddenBounds());
            made->image = true;
            return made;
        }
    } pictures;
    const VLDGraphic* const& source = pictures.source;
    installImageConversionHooks(&pictures);
    const std::vector<Ref<VLDGraphic>> converted = graphic->convertToClass(kVLDImageClassName);
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(source, graphic.get());
    EXPECT_TRUE(converted[0]->isImage());
    // An image is not converted to an image again.
    EXPECT_FALSE(converted[0]->acceptsConvertToClass(kVLDImageClassName));
    EXPECT_TRUE(converted[0]->convertToClass(kVLDImageClassName).empty());
    // The free transform's path class is not the image, so that conversion still gives nothing.
    EXPECT_TRUE(graphic->convertForFreeTransform().empty());
    installImageConversionHooks(nullptr);
}

TEST(VLDGraphicCapabilities, FlowAroundCollectsGraphicsInFrontOfTheText) {
    const Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    std::vector<Ref<VLDGraphic>> graphics;
    graphic->flowAroundGraphics(&graphics, platform::makeRect(5, 5, 10, 10), 0x1234);
    EXPECT_TRUE(graphics.empty());
    graphic->flowAroundGraphics(&graphics, platform::makeRect(50, 50, 10, 10), 0);
    EXPECT_TRUE(graphics.empty());
    graphic->flowAroundGraphics(&graphics, platform::makeRect(5, 5, 10, 10), 0);
    ASSERT_EQ(graphics.size(), 1u);
    EXPECT_EQ(graphics[0].get(), graphic.get());
}

TEST(VLDGraphicTransforms, GradientAndShadowFollowTheGeometry) {
    struct Case {
        const char* name;
        platform::AffineTransform transform;
        double gradientAngle; // radians, before
        double turnedGradientAngle;
        double shadowAngle; // degrees, before
        double turnedShadowAngle;
    };
    const Case cases[] = {
        {"mirrored across", platform::AffineTransform::scaling(-1, 1), 0, kPiRadians, 270, 270},
        {"mirrored down", platform::AffineTransform::scaling(1, -1), kPiRadians / 2, 3 * kPiRadians / 2, 270,
         90},
        // (x, y) to (-y, x): on the flipped page a quarter turn that takes down to left.
        {"quarter turn", platform::AffineTransform({0, 1, -1, 0, 0, 0}), 0, 3 * kPiRadians / 2, 270, 180},
    };
    for (const Case& c : cases) {
        const Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(0, 0, 10, 20));
        graphic->gradients = true;
        graphic->shadows = true;
        graphic->setGradientFill(linearGradient(c.gradientAngle, 5));
        graphic->setGraphicShadow(shadow(true, c.shadowAngle, 12));

        graphic->transformGraphicAndGradientFill(transformOf(c.transform));
        EXPECT_NEAR(normalised(graphic->gradientFill()->gradientAngle()), c.turnedGradientAngle, 1e-9)
            << c.name;
        EXPECT_NEAR(graphic->gradientFill()->gradientRadius(), 5, 1e-9) << c.name;
        EXPECT_NEAR(graphic->graphicShadow()->shadowAngleDegrees(), c.turnedShadowAngle, 1e-9) << c.name;
        EXPECT_NEAR(graphic->graphicShadow()->shadowDrop(), 12, 1e-9) << c.name;
        // The geometry is transformed first, while the gradient is still the old one.
        EXPECT_EQ(graphic->gradientAngleSeenByTransform, c.gradientAngle) << c.name;
    }
}

TEST(VLDGraphicTransforms, ValuesAreLeftWhereTheyDoNotApply) {
    const VLDAffineTrans turn = transformOf(platform::AffineTransform({0, 1, -1, 0, 0, 0}));
    const Ref<const VLDGradientFill> gradient = linearGradient(0, 5);
    const Ref<const VLDShadow> dropped = shadow(true, 270, 12);
    const Ref<const VLDShadow> off = shadow(false, 270, 12);

    // A class that refuses gradients and shadows keeps both.
    const Ref<ShapeGraphic> refusing = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    refusing->setGradientFill(gradient);
    refusing->setGraphicShadow(dropped);
    refusing->transformGraphicAndGradientFill(turn);
    EXPECT_EQ(refusing->gradientFill().get(), gradient.get());
    EXPECT_EQ(refusing->graphicShadow().get(), dropped.get());

    // Asked to leave the shadow, or with the shadow off, the shadow stays.
    const Ref<ShapeGraphic> accepting = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    accepting->shadows = true;
    accepting->setGraphicShadow(dropped);
    accepting->transformGraphicAndGradientFill(turn, false);
    EXPECT_EQ(accepting->graphicShadow().get(), dropped.get());
    accepting->setGraphicShadow(off);
    accepting->transformGraphicAndGradientFill(turn);
    EXPECT_EQ(accepting->graphicShadow().get(), off.get());

    // A shadow at angle 0 keeps it; a gradient without a radius keeps its angle.
    accepting->setGraphicShadow(shadow(true, 0, 12));
    accepting->gradients = true;
    const Ref<const VLDGradientFill> pointLike = linearGradient(1, 0);
    accepting->setGradientFill(pointLike);
    accepting->transformGraphicAndGradientFill(turn);
    EXPECT_EQ(accepting->graphicShadow()->shadowAngleDegrees(), 0);
    EXPECT_EQ(accepting->gradientFill().get(), pointLike.get());
}

TEST(VLDGraphicTransforms, MorphMethodScalesTheLineWidthWhenAsked) {
    const Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setLineWidth(2);
    graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));

    VLDTransMorphMethod method;
    method.setScaleFactorMorphMethod({3, 5});
    method.setScaleLineWidthMorphMethod(false);
    EXPECT_FALSE(graphic->applyMorphMethod(method));
    EXPECT_EQ(graphic->graphicStyle()->lineWidth(), 2);

    method.setScaleLineWidthMorphMethod(true);
    EXPECT_TRUE(graphic->applyMorphMethod(method));
    EXPECT_EQ(graphic->graphicStyle()->lineWidth(), 6);

    graphic->setGraphicStyle(nullptr);
    EXPECT_FALSE(graphic->applyMorphMethod(method));
}

} // namespace
