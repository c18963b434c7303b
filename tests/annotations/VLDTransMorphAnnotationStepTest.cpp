/*
 * Scales an annotation by two along a 300 long path and checks which of its numbers double and
 * which stay. AnnotatedPath builds the path with its annotation and byTwo the settings; both go to
 * applyWithAnnotation, which changes the annotation in place, so each case starts from a new
 * AnnotatedPath. The answer tells whether the step applied, not whether a number changed: it is
 * true for the dimension row, whose numbers stay as they were.
 */
#include "annotations/VLDTransMorphAnnotationStep.h"

#include "annotations/AnnotationText.h"
#include "annotations/VLDAnnotation.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDTransMorphMethod.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// Width, shift, slide and spacing start at four different values, so a distance scaled in place of
// another shows up in the expectations.
struct AnnotatedPath {
    Ref<VLDBezier> path = platform::make<VLDBezier>(nullptr, nullptr, nullptr);
    Ref<VLDAnnotation> annotation = platform::make<VLDAnnotation>();

    AnnotatedPath(std::int32_t format, std::int32_t show) {
        const Ref<platform::BezierPath> line = platform::BezierPath::path();
        line->moveTo({0, 0});
        line->lineTo({300, 0});
        path->setBezPath(line);
        annotation->setAnnotateText(annotationText("Scaled", 10));
        annotation->setAnnotationFormat(format);
        annotation->setAnnotationShow(show);
        annotation->setAnnotateWidth(100);
        annotation->setAnnotateShift(4);
        annotation->setAnnotateSlide(6);
        annotation->setAnnotateSpacing(1);
    }
    // Reads the font at the first character, so the text must not be empty.
    double fontSize() const { return annotation->annotateText()->attributesAtIndex(0).font()->pointSize(); }
};

// Leaves the switch for scaling annotations at its default, which the first test relies on being
// on; the second turns it off itself.
VLDTransMorphMethod byTwo(std::int32_t method) {
    VLDTransMorphMethod settings;
    settings.setScaleFactorMorphMethod({2, 2});
    settings.setAnnotationMorphMethod(method);
    return settings;
}

} // namespace

TEST(VLDTransMorphAnnotationStep, TheMethodChoosesFontsMetricsOrBoth) {
    struct Case {
        const char* name;
        std::int32_t format;
        std::int32_t method;
        double width, shift, slide, spacing, fontSize;
    };
    // With metrics, a box doubles width, shift and slide (100, 4, 6 to 200, 8, 12) and keeps
    // spacing 1, while a contour doubles shift and spacing (4, 1 to 8, 2) and keeps width and
    // slide.
    const Case cases[] = {
        {"box fonts", VLDAnnotation::kFormatBox, VLDTransMorphMethod::kAnnotationFont, 100, 4, 6, 1, 20},
        {"box metrics", VLDAnnotation::kFormatBox, VLDTransMorphMethod::kAnnotationMetrics, 200, 8, 12, 1,
         10},
        {"contour both", VLDAnnotation::kFormatContour, VLDTransMorphMethod::kAnnotationBoth, 100, 8, 6, 2,
         20},
        // The dimension format keeps its own distances.
        {"dimension metrics", VLDAnnotation::kFormatDimension, VLDTransMorphMethod::kAnnotationMetrics, 100,
         4, 6, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnnotatedPath made(c.format, VLDAnnotation::kShowShow);
        EXPECT_TRUE(
            VLDTransMorphAnnotationStep::applyWithAnnotation(byTwo(c.method), *made.annotation, *made.path));
        EXPECT_DOUBLE_EQ(made.annotation->annotateWidth(), c.width);
        EXPECT_DOUBLE_EQ(made.annotation->annotateShift(), c.shift);
        EXPECT_DOUBLE_EQ(made.annotation->annotateSlide(), c.slide);
        EXPECT_DOUBLE_EQ(made.annotation->annotateSpacing(), c.spacing);
        EXPECT_EQ(made.fontSize(), c.fontSize);
    }
}

TEST(VLDTransMorphAnnotationStep, AHiddenAnnotationOrScalingOffLeavesItAlone) {
    AnnotatedPath hidden(VLDAnnotation::kFormatBox, VLDAnnotation::kShowHide);
    EXPECT_FALSE(VLDTransMorphAnnotationStep::applyWithAnnotation(byTwo(VLDTransMorphMethod::kAnnotationBoth),
                                                                  *hidden.annotation, *hidden.path));
    EXPECT_DOUBLE_EQ(hidden.annotation->annotateWidth(), 100);
    EXPECT_EQ(hidden.fontSize(), 10);

    // A shown annotation of its own, so that the switch alone accounts for the refusal.
    AnnotatedPath shown(VLDAnnotation::kFormatBox, VLDAnnotation::kShowShow);
    VLDTransMorphMethod off = byTwo(VLDTransMorphMethod::kAnnotationBoth);
    off.setScaleAnnotationMorphMethod(false);
    EXPECT_FALSE(VLDTransMorphAnnotationStep::applyWithAnnotation(off, *shown.annotation, *shown.path));
    EXPECT_EQ(shown.fontSize(), 10);
}
