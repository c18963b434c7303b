// Where an annotation's letters and boxes go along their host path, and how its knob slides it.
#include "annotations/VLDAnnotation.h"
#include "annotations/VLDDimension.h"

#include "annotations/AnnotationText.h"
#include "annotations/VLDAnnoContainer.h"
#include "attributes/PathCapturingContext.h"
#include "foundation/VLDColorModification.h"
#include "geometry/SegmentList.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/LayoutManager.h"
#include "platform/TextAttributes.h"
#include "platform/TextStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// An open path, so text placed near an end can run out of path to follow.
Ref<BezierPath> straight(Point from, Point to) {
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo(from);
    path->lineTo(to);
    return path;
}

// A closed path, on which positions wrap round instead of running off an end. The oval fills a
// square whose side is the diameter.
Ref<BezierPath> annotationLayoutCircle(Point centre, double radius) {
    return BezierPath::pathWithOvalInRect(
        platform::makeRect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius));
}

// A host path carrying a three-letter annotation in format at position.
struct Fixture {
    // Text, format and position are set before the build, which lays the text out from them. A
    // test that changes one of them afterwards must build or rebuild before it looks at the
    // layout.
    Fixture(Ref<BezierPath> path, std::int32_t format, double position, const std::string& text = "abc") {
        host->setBezPath(std::move(path));
        annotation->setAnnotateText(annotationText(text));
        annotation->setAnnotationShow(VLDAnnotation::kShowShow);
        annotation->setAnnotationFormat(format);
        annotation->setAnnotatePosition(position);
        host->setAnnotation(annotation);
        annotation->buildAnnotationForPath(*host, VLDColorModification::noColorMod());
    }
    // Gives one container for each text store, in the order of the stores: one for each letter in
    // the letter formats, a single one in the box formats. The pointers are borrowed and the
    // stores keep the containers alive, so fetch them again after a rebuild.
    std::vector<VLDAnnoContainer*> containers() const {
        std::vector<VLDAnnoContainer*> found;
        for (const Ref<platform::TextStorage>& store : annotation->textStores())
            found.push_back(dynamic_cast<VLDAnnoContainer*>(
                store->layoutManagers().front()->textContainers().front().get()));
        return found;
    }
    // These default member initializers run before the constructor's body, although they stand
    // below it, so both objects exist when the body configures them.
    Ref<VLDBezier> host = platform::make<VLDBezier>();
    Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
};

} // namespace

// Position is a percentage of the path's length, so 100 puts the first letter at x = 110 and
// leaves no path for the others. They carry on in the line's direction, at the same height and
// unturned.
TEST(AnnotationLayout, PastAnOpenEndTheLettersRunOnStraight) {
    Fixture f(straight({10, 50}, {110, 50}), VLDAnnotation::kFormatContour, 100);
    const std::vector<VLDAnnoContainer*> letters = f.containers();
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_NEAR(letters[0]->pathTagPoint().x, 110, 1e-9);
    double last = 110;
    for (const VLDAnnoContainer* letter : letters) {
        EXPECT_NEAR(letter->pathTagPoint().y, 50, 1e-9);
        EXPECT_GE(letter->pathTagPoint().x, last);
        last = letter->pathTagPoint().x;
        EXPECT_NEAR(letter->containerDegrees(), 0, 1e-9);
    }
    EXPECT_GT(letters[2]->pathTagPoint().x, 110);

    // A curved end is followed along its direction a little before its end.
    const Ref<BezierPath> curve = BezierPath::path();
    // The end point comes first and the two control points follow, so the curve ends at (100,
    // 100), the point subtracted further down.
    curve->moveTo({0, 100});
    curve->curveTo({100, 100}, {30, 0}, {70, 0});
    Fixture bent(curve, VLDAnnotation::kFormatContour, 100);
    const SegmentList segments = segmentsOfPath(curve.get());
    double expected = 0;
    // The direction is taken at 0.98 of the last segment, not at its very end, where the tangent
    // stands at about 73.3 degrees. The curve still bends there, and the tolerance of 1e-6 is
    // tight enough to tell the two directions apart.
    segments.back()->tangentAtFractionAlong(0.98, &expected);
    const VLDAnnoContainer& beyond = *bent.containers()[2];
    const Point step = beyond.pathTagPoint() - Point{100, 100};
    EXPECT_NEAR(std::atan2(step.y, step.x), expected, 1e-6);
}

// Position 0 puts the first letter on the path's start at x = 10. As this format advances against
// the path's direction, the others leave it at once and go on to smaller x.
TEST(AnnotationLayout, MirrorAtTheStartRunsBackwards) {
    Fixture f(straight({10, 50}, {110, 50}), VLDAnnotation::kFormatMirror, 0);
    const std::vector<VLDAnnoContainer*> letters = f.containers();
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_NEAR(letters[0]->pathTagPoint().x, 10, 1e-9);
    EXPECT_LT(letters[1]->pathTagPoint().x, 10);
    EXPECT_LT(letters[2]->pathTagPoint().x, letters[1]->pathTagPoint().x);
}

// The circle is about 63 long, too short for the text, so the letters go round again instead of
// leaving it on a straight line. The 32 containers include those of the six spaces.
TEST(AnnotationLayout, AClosedPathWrapsALongTextAndOneWithoutLengthLaysOutNothing) {
    const Point centre{100, 100};
    Fixture f(annotationLayoutCircle(centre, 10), VLDAnnotation::kFormatContour, 0, "a long text round a small circle");
    const std::vector<VLDAnnoContainer*> letters = f.containers();
    ASSERT_EQ(letters.size(), 32u);
    // The tolerance allows for a circle that is made of Bezier curves and so only approximates the
    // radius.
    for (const VLDAnnoContainer* letter : letters)
        EXPECT_NEAR(platform::length(letter->pathTagPoint() - centre), 10, 0.05);

    // Both points are the same, so the closed path has length zero and a position along it has no
    // meaning. No store is made, and the bounds must still come out finite, which a division by
    // that length would spoil.
    const Ref<BezierPath> point = BezierPath::path();
    point->moveTo({5, 5});
    point->lineTo({5, 5});
    point->closePath();
    Fixture none(point, VLDAnnotation::kFormatContour, 50);
    EXPECT_TRUE(none.annotation->textStores().empty());
    const Rect bounds = none.annotation->annotationBoundsForPath(*none.host);
    EXPECT_TRUE(std::isfinite(bounds.origin.x) && std::isfinite(bounds.size.width));
}

// One annotation is taken through several texts and formats, so the number of stores has to grow,
// shrink to one and grow again. In the box format the single store holds all four letters, which
// its length shows.
TEST(AnnotationLayout, OneStorePerLetterAndTheBoxFormatsShareOne) {
    Fixture f(straight({0, 0}, {200, 0}), VLDAnnotation::kFormatContour, 10, "x");
    EXPECT_EQ(f.annotation->textStores().size(), 1u);
    f.annotation->setAnnotateText(annotationText("four"));
    f.annotation->rebuildAnnotationForPath(*f.host, VLDColorModification::noColorMod());
    EXPECT_EQ(f.annotation->textStores().size(), 4u);
    f.annotation->setAnnotationFormat(VLDAnnotation::kFormatAlong);
    f.annotation->rebuildAnnotationForPath(*f.host, VLDColorModification::noColorMod());
    ASSERT_EQ(f.annotation->textStores().size(), 1u);
    EXPECT_EQ(f.annotation->textStores().front()->length(), 4u);
    f.annotation->setAnnotationFormat(VLDAnnotation::kFormatReverse);
    f.annotation->rebuildAnnotationForPath(*f.host, VLDColorModification::noColorMod());
    EXPECT_EQ(f.annotation->textStores().size(), 4u);
}

// The dimension is left at its default position, the middle of a path 200 long, so its box is
// centred on (100, 40). Another annotation's box has its origin on the anchor instead.
TEST(AnnotationLayout, TheDimensionBoxIsCentredOnItsAnchorOtherBoxesStartThere) {
    const Ref<VLDBezier> host = platform::make<VLDBezier>();
    host->setBezPath(straight({0, 40}, {200, 40}));
    const Ref<VLDDimension> dimension = VLDDimension::initDefaultDefault();
    dimension->setAnnotateText(annotationText("12.5"));
    dimension->setDimensionForm(VLDDimension::kFormNothing);
    host->setAnnotation(dimension);
    // The layout made for export is checked here, while the second half of the test uses the
    // ordinary rebuild.
    dimension->rebuildForExportAnnotationForPath(*host, VLDColorModification::noColorMod());
    ASSERT_EQ(dimension->textStores().size(), 1u);
    const auto* box = dynamic_cast<VLDAnnoContainer*>(
        dimension->textStores().front()->layoutManagers().front()->textContainers().front().get());
    const Rect rect = box->containerRect();
    EXPECT_NEAR(rect.origin.x + rect.size.width / 2, 100, 1e-6);
    EXPECT_NEAR(rect.origin.y + rect.size.height / 2, 40, 1e-6);

    Fixture along(straight({0, 40}, {200, 40}), VLDAnnotation::kFormatAlong, 25);
    // The slide is a length added to the position: 25 percent of 200 is 50, and 5 more puts the
    // box's origin at x = 55.
    along.annotation->setAnnotateSlide(5);
    along.annotation->rebuildAnnotationForPath(*along.host, VLDColorModification::noColorMod());
    EXPECT_NEAR(along.containers()[0]->containerRect().origin.x, 55, 1e-6);
    EXPECT_NEAR(along.containers()[0]->containerRect().origin.y, 40, 1e-6);
}

// A shift of -60 takes the text from the path at y = 100 up to y = 40. With the host selected the
// bounds must also reach back to the anchor on the path, so their lower edge moves down by more
// than 30. Without a shift, selection adds no such stretch.
TEST(AnnotationLayout, HookupSquaresWidenTheBoundsOnlyOfASelectedHostWithAShift) {
    Fixture f(straight({0, 100}, {200, 100}), VLDAnnotation::kFormatAlong, 50);
    f.annotation->setAnnotateShift(-60);
    f.annotation->buildAnnotationForPath(*f.host, VLDColorModification::noColorMod());
    const Rect plain = f.annotation->enclosingRect();
    f.host->setSelected(true);
    // The selection is taken into account when the annotation is built, so each change here is
    // followed by a new build before the bounds are read.
    f.annotation->buildAnnotationForPath(*f.host, VLDColorModification::noColorMod());
    const Rect selected = f.annotation->enclosingRect();
    EXPECT_GT(platform::maxY(selected), platform::maxY(plain) + 30);
    f.annotation->setAnnotateShift(0);
    f.annotation->buildAnnotationForPath(*f.host, VLDColorModification::noColorMod());
    EXPECT_LT(platform::maxY(f.annotation->enclosingRect()), 100 + 30);
}

// The line runs from the anchor on the path to the shifted anchor and, but for a dimension (whose box is
// centred there), on to the box's corner; only on screen, while the host is selected and the text shifted.
TEST(AnnotationLayout, TheHookupLineJoinsPathAndShiftedTextOfASelectedHostOnScreen) {
    struct Case {
        const char* name;
        std::int32_t format;
        double shift;
        bool selected;
        platform::DrawingTarget target;
        int points; // of the line drawn; 0 for none
    };
    const Case cases[] = {
        {"shifted box", VLDAnnotation::kFormatAlong, -30, true, platform::DrawingTarget::screen, 3},
        {"shifted dimension", VLDAnnotation::kFormatDimension, -30, true, platform::DrawingTarget::screen, 2},
        {"not shifted", VLDAnnotation::kFormatAlong, 0, true, platform::DrawingTarget::screen, 0},
        {"host not selected", VLDAnnotation::kFormatAlong, -30, false, platform::DrawingTarget::screen, 0},
        {"exported", VLDAnnotation::kFormatAlong, -30, true, platform::DrawingTarget::exportFile, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Position 50 on a path 200 long puts the anchor at (100, 100), and a shift of -30 puts
        // the shifted anchor at (100, 70).
        Fixture f(straight({0, 100}, {200, 100}), c.format, 50);
        f.annotation->setAnnotateShift(c.shift);
        f.host->setSelected(c.selected);
        f.annotation->buildAnnotationForPath(*f.host, VLDColorModification::noColorMod());
        const Ref<PathCapturingContext> context = PathCapturingContext::context();
        context->setTarget(c.target);
        f.annotation->displayTextStores(*context, VLDColorModification::noColorMod(), false);
        // Only strokes are asked for, so the letters drawn by the same call do not count as lines.
        const std::vector<PathCapturingContext::Drawn> lines = context->drawn(PathCapturingContext::Kind::stroke);
        ASSERT_EQ(lines.size(), c.points ? 1u : 0u);
        // A case without a line has nothing at lines[0], so it must leave before the geometry is
        // looked at.
        if (!c.points)
            continue;
        const platform::BezierPath& line = *lines[0].path;
        ASSERT_EQ(line.elementCount(), c.points);
        // The vector returned by containers() is gone after this statement, but the container it
        // pointed to belongs to a text store and stays valid.
        const VLDAnnoContainer& first = *f.containers()[0];
        EXPECT_EQ(line.elementEndPoint(0), (Point{100, 100}));
        EXPECT_EQ(line.elementEndPoint(1), first.containerTagPoint());
        EXPECT_NEAR(first.containerTagPoint().y, 70, 1e-9);
        // Only the three-point line goes on to the box's corner. For a dimension it ends at the
        // shifted anchor, which is already the middle of its box.
        if (c.points == 3) {
            EXPECT_EQ(line.elementEndPoint(2), first.containerRect().origin);
        }
        EXPECT_EQ(line.lineCapStyle(), platform::LineCapStyle::butt);
    }
}

// The drag's part along the path, divided by the path's length, changes the position: 20 on 200 is
// 10 percent, from 50 to 60. On an open path the position stops at 0 or 100, so from 90 a drag of
// 100 covers only the remaining 20. A path of length 0.5 is too short to slide on, and there both
// the position and the vector are left alone.
TEST(AnnotationKnob, TheDragFollowsThePathAlone) {
    struct Case {
        const char* name;
        bool closed;
        double length;
        double position;
        Point drag;
        double expectedPosition;
        Point expectedMove;
    };
    const Case cases[] = {
        {"along the path", false, 200, 50, {20, 0}, 60, {20, 0}},
        {"across the path", false, 200, 50, {0, 30}, 50, {0, 0}},
        {"past the open end", false, 200, 90, {100, 0}, 100, {20, 0}},
        {"before the open start", false, 200, 10, {-100, 0}, 0, {-20, 0}},
        {"a path too short", false, 0.5, 50, {20, 0}, 50, {20, 0}},
    };
    for (const Case& c : cases) {
        Fixture f(straight({0, 0}, {c.length, 0}), VLDAnnotation::kFormatAlong, c.position);
        // The vector is both input and output: it brings the drag and comes back as the movement
        // really made, so each case works on its own copy.
        Point vector = c.drag;
        EXPECT_EQ(f.host->resizeAnnotationByMovingKnob(VLDAnnotation::kAnnotationKnob, &vector, 0),
                  VLDAnnotation::kAnnotationKnob)
            << c.name;
        EXPECT_NEAR(f.annotation->annotatePosition(), c.expectedPosition, 1e-9) << c.name;
        EXPECT_NEAR(vector.x, c.expectedMove.x, 1e-9) << c.name;
        EXPECT_NEAR(vector.y, c.expectedMove.y, 1e-9) << c.name;
    }

    // Round a closed path, past the end comes back in at the start, once.
    Fixture round(annotationLayoutCircle({0, 0}, 50), VLDAnnotation::kFormatAlong, 95);
    const double total = totalLengthOfSegments(segmentsOfPath(round.host->bezPathForAnnotation().get()));
    double theta = 0;
    // Only the direction at 95 percent of the length is wanted here, and theta receives it. A drag
    // along that tangent counts in full, so a tenth of the length adds 10 percent: 95 becomes 105,
    // which wraps to 5.
    pointAtLengthAlongSegments(segmentsOfPath(round.host->bezPathForAnnotation().get()), &theta, 0.95 * total);
    Point vector = Point{std::cos(theta), std::sin(theta)} * (0.1 * total);
    round.host->resizeAnnotationByMovingKnob(VLDAnnotation::kAnnotationKnob, &vector, 0);
    EXPECT_NEAR(round.annotation->annotatePosition(), 5, 1e-6);

    // Without any laid-out text nothing moves.
    Fixture empty(straight({0, 0}, {200, 0}), VLDAnnotation::kFormatAlong, 50, "");
    // The annotation is called directly, with the host's segments and their length of 200. There
    // is no text to hold a knob, so vector and position must be exactly what they were, hence the
    // comparisons without a tolerance.
    Point untouched{20, 0};
    empty.annotation->resizeByMovingKnob(VLDAnnotation::kAnnotationKnob, &untouched, 0,
                                         segmentsOfPath(empty.host->bezPathForAnnotation().get()), 200, false);
    EXPECT_EQ(untouched, (Point{20, 0}));
    EXPECT_EQ(empty.annotation->annotatePosition(), 50);
}
