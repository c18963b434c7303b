// A straight wall carrying an annotation: the text is drawn last, counts in the wall's bounds and makes
// the wall hit wherever its bounds are.
#include "annotations/VLDAnnotation.h"

#include "annotations/AnnotationText.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDColorModification.h"
#include "shapes/VLDWallLine.h"

#include "platform/BezierPath.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A 100 long, 10 thick wall along the x axis, filled and stroked, with "abc" set off the wall by shift.
struct AnnotatedWall {
    // The wall's bounds are invalidated last, once the text, format and shift are in place, so
    // that the next measurement takes the annotation in.
    explicit AnnotatedWall(std::int32_t format, double shift = 0) {
        const Ref<platform::BezierPath> centre = platform::BezierPath::path();
        centre->moveTo({0, 0});
        centre->lineTo({100, 0});
        wall->setBezPath(centre);
        // The outline has to be stroked, because drawnAfterOutline finds the start of the text by
        // the last stroke in the log.
        const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*wall->graphicStyle());
        style->setDrawsLine(true);
        style->setDrawsFill(true);
        wall->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        text->setAnnotateText(annotationText("abc"));
        text->setAnnotationShow(VLDAnnotation::kShowShow);
        text->setAnnotationFormat(format);
        text->setAnnotateShift(shift);
        wall->setAnnotation(text);
        wall->invalidateBounds();
    }
    // The log lines after the last stroke (the outline's).
    std::vector<std::string> drawnAfterOutline() const {
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        wall->drawWithRect(*context, platform::makeRect(-100, -100, 300, 200), VLDColorModification::noColorMod());
        const std::vector<std::string>& log = context->log();
        // The log's size stands for "no stroke found"; the return below tests for it, since
        // begin() + last + 1 would then lie past the end.
        std::size_t last = log.size();
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].starts_with("stroke"))
                last = i;
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a vector; the failure is recorded here and an empty list handed back.
        EXPECT_LT(last, log.size()) << "the outline is stroked";
        return last < log.size() ? std::vector<std::string>(log.begin() + last + 1, log.end())
                                 : std::vector<std::string>{};
    }
    Ref<VLDWallLine> wall = platform::make<VLDWallLine>();
    // The wall draws from this same object, so a test that changes it here changes what the wall
    // shows.
    Ref<VLDAnnotation> text = VLDAnnotation::initDefaultDefault();
};

// Counts the matrix changes in the log, one for each placed run of text: "abc" gives three along a
// contour, one in a box.
std::size_t placedRuns(const std::vector<std::string>& log) {
    std::size_t runs = 0;
    for (const std::string& line : log)
        runs += line.starts_with("concat") ? 1 : 0;
    return runs;
}

} // namespace

TEST(WallAnnotation, TheTextIsDrawnAfterTheOutlineOneRunPerLetterOnlyWhileInUse) {
    AnnotatedWall contour(VLDAnnotation::kFormatContour);
    EXPECT_EQ(placedRuns(contour.drawnAfterOutline()), 3u);

    AnnotatedWall box(VLDAnnotation::kFormatBox);
    EXPECT_EQ(placedRuns(box.drawnAfterOutline()), 1u);

    box.text->setAnnotationShow(VLDAnnotation::kShowHide);
    EXPECT_EQ(placedRuns(box.drawnAfterOutline()), 0u);
}

TEST(WallAnnotation, TextSetOffTheWallWidensItsBoundsAndIsHit) {
    AnnotatedWall wall(VLDAnnotation::kFormatBox, -40);
    const Rect text = wall.text->annotationBoundsForPath(*wall.wall);
    // A text rectangle without height would make the checks below say nothing about the text.
    ASSERT_GT(text.size.height, 0);
    const Rect visible = wall.wall->visibleBounds();
    EXPECT_TRUE(platform::containsRect(visible, text)) << "the text lies 40 off the wall's band";
    // The middle of the text's rectangle, which need not lie on a letter's ink.
    const Point onText{platform::midX(text), platform::midY(text)};
    EXPECT_TRUE(wall.wall->graphicIsUnderPoint(onText));

    // With the text hidden the same point misses, which shows that the text and not the wall's
    // band made the hit. The bounds were already measured with the text, so they are invalidated
    // before asking again.
    wall.text->setAnnotationShow(VLDAnnotation::kShowHide);
    wall.wall->invalidateBounds();
    EXPECT_FALSE(platform::containsRect(wall.wall->visibleBounds(), text));
    EXPECT_FALSE(wall.wall->graphicIsUnderPoint(onText));
}
