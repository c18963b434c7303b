// The corner-variant rectangles: chamfers and notches from the radii fitted to the rect (the stored radii
// kept), square corners for radius 0 and no doubled vertex before the close, the inverted corners' cubics,
// the chamfer classes' snapping lines and orientation segments from the stored radii, and each class's stored
// form; the uniform notch's radius knob with and without its guideline snaps.

#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/PathElementText.h"
#include "shapes/VLDBiOctagonRect.h"
#include "shapes/chart/ChartShapeFixtures.h"
#include "shapes/chart/VLDCutCornerRect.h"
#include "shapes/chart/VLDInvRadiusRect.h"
#include "shapes/chart/VLDInvRoundedRect.h"
#include "shapes/chart/VLDKnotchRect.h"
#include "shapes/chart/VLDUniformKnotchRect.h"

#include "model/GraphicFakes.h"
#include "shapes/GuidelineSnapHooks.h"

#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

using platform::makeRect;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// Corners count clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3 bottom
// left. The radii are set before the rect so that the outline is built with them in place. For the
// classes with one uniform radius the callers pass four equal values.
template <typename Shape> Ref<Shape> cornerShape(const platform::Rect& rect, std::array<double, 4> radii) {
    registerShapeGraphicClasses();
    const Ref<Shape> shape = platform::make<Shape>();
    for (int c = 0; c < 4; ++c)
        shape->setRadius(radii[static_cast<std::size_t>(c)], c);
    shape->bezCreateWithRect(rect);
    return shape;
}

// Counts the opening move as well, and gives the full element count for a path that has no close.
int elementsBeforeClose(const platform::BezierPath& path) {
    int count = 0;
    while (count < path.elementCount() && path.elementAt(count) != PathElement::closePath)
        ++count;
    return count;
}

TEST(VLDCornerVariants, ChamfersAndNotchesCutOnlyTheCornersThatHaveARadius) {
    // A corner with a radius gives two vertices and one without gives a single vertex. Here that
    // is 2 + 1 + 2 + 1, plus the return to 10,0, which makes seven points.
    const Ref<VLDCutCornerRect> cut = cornerShape<VLDCutCornerRect>(makeRect(0, 0, 100, 60), {10, 0, 20, 0});
    EXPECT_EQ(vertexPointsText(*cut->bezPath()), "10,0 100,0 100,40 80,60 0,60 0,10 10,0");

    const Ref<VLDBiOctagonRect> square = cornerShape<VLDBiOctagonRect>(makeRect(0, 0, 100, 60), {0, 0, 0, 0});
    EXPECT_EQ(vertexPointsText(*square->bezPath()), "0,0 100,0 100,60 0,60 0,0");

    // Each notch adds three vertices, so four notches give twelve and the return to the start
    // makes thirteen.
    const Ref<VLDKnotchRect> notch = cornerShape<VLDKnotchRect>(makeRect(0, 0, 100, 60), {10, 10, 10, 10});
    // The outline comes back to its start before it closes.
    EXPECT_EQ(elementsBeforeClose(*notch->bezPath()), 13);
    EXPECT_EQ(vertexPointsText(*notch->bezPath()),
              "10,0 90,0 90,10 100,10 100,50 90,50 90,60 10,60 10,50 0,50 0,10 10,10 10,0");
    // Only the four sides are offered for snapping. The notches' edges run parallel to the sides,
    // and there is no slanted edge to give as an orientation segment.
    EXPECT_EQ(notch->nSnappingLines(), 4u);
    EXPECT_EQ(notch->orientSegments(), 0);
}

TEST(VLDCornerVariants, RadiiTooLargeAreFittedForTheOutlineButStoredAndSnappedAsSet) {
    const Ref<VLDCutCornerRect> cut = cornerShape<VLDCutCornerRect>(makeRect(0, 0, 100, 200), {40, 80, 0, 0});
    // The top side needs 40 + 80 = 120 but is 100 long, so the radii shrink by 100/120 to 33.33
    // and 66.67. The two cuts then meet at x 33.33 and the top edge has no length left. The
    // expected path is built from the fractions so that both sides are rounded by the same text
    // function.
    EXPECT_EQ(vertexPointsText(*cut->bezPath()), vertexPointsText(*[] {
                  const Ref<platform::BezierPath> fitted = platform::BezierPath::path();
                  fitted->moveTo({100.0 / 3, 0});
                  fitted->lineTo({100 - 200.0 / 3, 0});
                  fitted->lineTo({100, 200.0 / 3});
                  fitted->lineTo({100, 200});
                  fitted->lineTo({0, 200});
                  fitted->lineTo({0, 100.0 / 3});
                  fitted->lineTo({100.0 / 3, 0});
                  return fitted;
              }()));
    EXPECT_EQ(cut->radiusForCorner(0), 40);
    EXPECT_EQ(cut->radiusForCorner(1), 80);
    Point a, b;
    cut->snappingLineAtIndex(0, &a, &b);
    EXPECT_EQ(pointText(a), "40,0");
    EXPECT_EQ(pointText(b), "20,0");
    cut->snappingLineAtIndex(4, &a, &b);
    EXPECT_EQ(pointText(a), "20,0");
    EXPECT_EQ(pointText(b), "100,80");
}

TEST(VLDCornerVariants, ChamferClassesSnapToSidesAndChamfersAndWritePolygons) {
    const std::array<double, 4> radii = {10, 12, 14, 16};
    const std::vector<Ref<VLDRadiusRectangle>> chamfered = {
        cornerShape<VLDCutCornerRect>(makeRect(0, 0, 100, 60), radii),
        cornerShape<VLDBiOctagonRect>(makeRect(0, 0, 100, 60), {10, 10, 10, 10})};
    for (const Ref<VLDRadiusRectangle>& shape : chamfered) {
        SCOPED_TRACE(std::string(shape->className()));
        EXPECT_EQ(shape->nSnappingLines(), 8u);
        EXPECT_EQ(shape->orientSegments(), 4);
        Point a, b, c, d;
        ASSERT_TRUE(shape->loadOrientWithIndex(3, &a, &b));
        shape->snappingLineAtIndex(7, &c, &d);
        EXPECT_EQ(pointText(a), pointText(c));
        EXPECT_EQ(pointText(b), pointText(d));
        EXPECT_EQ(pointText(a), pointText({shape->radiusForCorner(0), 0}));
        EXPECT_FALSE(shape->loadOrientWithIndex(4, &a, &b));
        EXPECT_TRUE(shape->acceptsFillet());
        // The outline has straight edges only, so it can be written as a polygon.
        EXPECT_EQ(svgShapeElement(*shape).name, "polygon");
    }
    // The two classes differ here although their outlines are alike: the first can be smoothed and
    // the second cannot.
    EXPECT_TRUE(chamfered[0]->acceptsSmoothPath());
    EXPECT_FALSE(chamfered[1]->acceptsSmoothPath());
}

TEST(VLDCornerVariants, InvertedCornersAreConcaveCubicsAndTheRoundedOneWritesAPath) {
    const Ref<VLDInvRadiusRect> inverted =
        cornerShape<VLDInvRadiusRect>(makeRect(0, 0, 100, 60), {10, 12, 14, 16});
    const platform::BezierPath& path = *inverted->bezPath();
    // Set when the top right corner turns up during the walk. Without it the checks inside the
    // condition could be skipped and the test would still pass.
    bool topRight = false;
    Point current;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        const PathElement kind = path.elementAt(i, p);
        // After the opening move the sides are cubics too, not just the corners.
        if (i > 0 && kind != PathElement::closePath && kind != PathElement::moveTo) {
            EXPECT_EQ(kind, PathElement::curveTo) << i;
        }
        // The corner of radius 12 runs from 88,0 to 100,12. Its controls lie halfway towards
        // 88,12, the point inside the rect, which gives 88,6 and 94,12 and makes the corner bend
        // inwards; controls near 100,0 would round it outwards.
        if (kind == PathElement::curveTo && pointText(current) == "88,0" && pointText(p[2]) == "100,12") {
            topRight = true;
            EXPECT_EQ(pointText(p[0]), "88,6");
            EXPECT_EQ(pointText(p[1]), "94,12");
        }
        // A close carries no point of its own, so the current point stays as it was. A curve ends
        // at its third point, other elements at their first.
        if (kind != PathElement::closePath)
            current = kind == PathElement::curveTo ? p[2] : p[0];
    }
    EXPECT_TRUE(topRight);
    EXPECT_EQ(inverted->nSnappingPoints(), 5u);

    const Ref<VLDInvRoundedRect> rounded =
        cornerShape<VLDInvRoundedRect>(makeRect(0, 0, 100, 60), {10, 10, 10, 10});
    // The concave corners are curves, which a polygon cannot hold, hence a path element.
    EXPECT_EQ(svgShapeElement(*rounded).name, "path");
    EXPECT_TRUE(rounded->acceptsSmoothPath());
}

// Four different radii for the classes that keep one per corner, so that mixed-up corners would
// show, and equal ones for the uniform classes.
TEST(VLDCornerVariants, EachClassKeepsItsRadiiAndClassThroughItsStoredForm) {
    const std::vector<Ref<VLDRadiusRectangle>> shapes = {
        cornerShape<VLDCutCornerRect>(makeRect(5, 5, 100, 60), {10, 12, 14, 16}),
        cornerShape<VLDKnotchRect>(makeRect(5, 5, 100, 60), {10, 12, 14, 16}),
        cornerShape<VLDInvRadiusRect>(makeRect(5, 5, 100, 60), {10, 12, 14, 16}),
        cornerShape<VLDInvRoundedRect>(makeRect(5, 5, 100, 60), {9, 9, 9, 9}),
        cornerShape<VLDUniformKnotchRect>(makeRect(5, 5, 100, 60), {9, 9, 9, 9}),
    };
    for (const Ref<VLDRadiusRectangle>& shape : shapes) {
        SCOPED_TRACE(std::string(shape->className()));
        const Ref<VLDGraphic> read =
            VLDGraphic::graphicWithPropertyListRepresentation(shape->propertyListRepresentation(), nullptr);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->className(), shape->className());
        const auto& back = static_cast<const VLDRadiusRectangle&>(*read);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(back.radiusForCorner(c), shape->radiusForCorner(c)) << c;
        EXPECT_EQ(elementText(*back.bezPath()), elementText(*shape->bezPath()));

        // Unusable radii still load to a finite outline.
        platform::PlistValue list = shape->propertyListRepresentation();
        // One unusable value per corner: not a number, negative, too large for a double, and
        // negative with a huge size that still fits a double. The test asks that loading succeeds
        // and the outline stays finite, not which radii replace them.
        const char* bad[] = {"nan", "-40", "1e400", "-1e300"};
        for (int c = 0; c < 4; ++c)
            list.mutableDictionary()->set("VLDRectRadius" + std::to_string(c),
                                          platform::PlistValue::string(bad[c]));
        const Ref<VLDGraphic> repaired = VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
        ASSERT_TRUE(repaired);
        auto& outline = static_cast<VLDRadiusRectangle&>(*repaired);
        // Built anew from the loaded rect, so the bounds below come from the radii as they were
        // read.
        outline.bezCreateWithRect(outline.hiddenBounds());
        const platform::Rect box = outline.bezierPreciseBounds();
        EXPECT_TRUE(std::isfinite(box.origin.x) && std::isfinite(box.size.width) &&
                    std::isfinite(box.size.height));
    }
}

TEST(VLDCornerVariants, TheUniformNotchCutsOneSquareNotchAndWritesAPolygon) {
    const Ref<VLDUniformKnotchRect> notch =
        cornerShape<VLDUniformKnotchRect>(makeRect(0, 0, 100, 60), {10, 10, 10, 10});
    // With four equal radii the uniform class has to draw the same outline as the class with a
    // radius per corner.
    EXPECT_EQ(
        vertexPointsText(*notch->bezPath()),
        vertexPointsText(*cornerShape<VLDKnotchRect>(makeRect(0, 0, 100, 60), {10, 10, 10, 10})->bezPath()));
    EXPECT_EQ(notch->nSnappingLines(), 4u);
    EXPECT_EQ(notch->orientSegments(), 0);
    EXPECT_TRUE(notch->acceptsFillet());
    EXPECT_TRUE(notch->acceptsSmoothPath());
    EXPECT_EQ(svgShapeElement(*notch).name, "polygon");
    // A quarter turn cannot stay in this class, so the shape names the general path class to
    // convert to.
    EXPECT_EQ(notch->conversionClassForRotation(), kVLDBezierClassName);
    EXPECT_FALSE(notch->filletWithRadius(3, 0, false).empty());
}

// A grid pair whose guideline snap lands where the test says, found by the guides it says, and that
// records what the knob asks of the guides afterwards.
class ScriptedGuidelines : public FakeGridPair, public GuidelineSnapHooks {
public:
    // With no landing it clears the result and returns the pointer's place, leaving the vector
    // alone. With one it rewrites the vector so that fromPoint plus vector is the landing, which
    // keeps the vector and the returned point in agreement.
    Point snapGuidelinesWithVector(Point* vector, Point fromPoint, VLDGraphic&,
                                   GuidelineSnapFound* found) override {
        ++snaps;
        if (!landing) {
            *found = {};
            return fromPoint + *vector;
        }
        *found = find;
        *vector = *landing - fromPoint;
        return *landing;
    }
    // Records which guide the knob lets go: true for the horizontal one, false for the vertical.
    void clearGuidelineGuide(bool horizontal) override { cleared.push_back(horizontal); }
    void setGuidelineGuideReference(bool horizontal, Point reference) override {
        references.emplace_back(horizontal, reference);
    }

    // Where the snap lands; while it is empty the script behaves as if no guide was near.
    std::optional<Point> landing;
    // Handed back as it is when a landing is set. The second flag marks the horizontal guide as
    // found, the third the vertical.
    GuidelineSnapFound find;
    int snaps = 0;
    std::vector<bool> cleared;
    std::vector<std::pair<bool, Point>> references;
};

class GuidelineDocument : public FakeDocument {
public:
    // The accessor is const but the pair has to count and record calls, so the constness is cast
    // away. That is valid because the test creates its documents as non-const objects.
    GraphicGridPair* gridPair() const override { return const_cast<ScriptedGuidelines*>(&guidelines); }
    ScriptedGuidelines guidelines;
};

// The knob sits as far from the rect's top left corner as the radius, on both axes: 10 + 5 and 20
// + 5. A free pointer has two different offsets, so the radius is their mean, while a guide that
// was found decides which single offset counts.
TEST(VLDCornerVariants, TheUniformNotchRadiusKnobTakesTheSnappedGuidesAxis) {
    // The rect (10, 20, 100, 60), its radius 5: the knob at (15, 25).
    const Point knob{15, 25};
    struct Case {
        const char* name;
        Point pointer;
        bool guidelinesOn;
        std::optional<Point> landing;
        GuidelineSnapFound find;
        double radius;
        std::vector<bool> cleared;
        int references;
    };
    // Pointer 20,50 is offset by 10 and 30, so the mean is 20. Landing 21,45 is offset by 11 and
    // 25: a vertical guide takes the 25, a horizontal one the 11, and with both the smaller wins.
    // Landing 40,26 gives 30 and 6, so y wins with 6. Pointer 5,40 lies left of the rect and gives
    // 0, not the mean of 7.5. Pointer 90,70 has a mean of 65 and is held to 60 / 2 = 30.
    const Case cases[] = {
        {"outside the rect", {5, 40}, false, std::nullopt, {}, 0, {}, 0},
        {"unsnapped: the mean of the offsets", {20, 50}, false, std::nullopt, {}, 20, {}, 0},
        {"guidelines on, nothing found", {20, 50}, true, std::nullopt, {}, 20, {}, 0},
        {"only the vertical guide: the y offset",
         {20, 50},
         true,
         Point{21, 45},
         {true, false, true},
         25,
         {},
         1},
        {"only the horizontal guide: the x offset",
         {20, 50},
         true,
         Point{21, 45},
         {true, true, false},
         11,
         {},
         1},
        {"both: the smaller offset, the other guide let go",
         {20, 50},
         true,
         Point{21, 45},
         {true, true, true},
         11,
         {false},
         1},
        {"both, y nearer: the horizontal guide let go",
         {40, 25},
         true,
         Point{40, 26},
         {true, true, true},
         6,
         {true},
         1},
        {"the largest radius is half the shorter side", {90, 70}, false, std::nullopt, {}, 30, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case, so the counts and records start empty.
        GuidelineDocument doc;
        doc.guidelines.guidelines = c.guidelinesOn;
        doc.guidelines.landing = c.landing;
        doc.guidelines.find = c.find;
        const Ref<VLDUniformKnotchRect> notch =
            cornerShape<VLDUniformKnotchRect>(makeRect(10, 20, 100, 60), {5, 5, 5, 5});
        notch->setGraphicDocument(&doc);
        ASSERT_EQ(pointText(notch->pointForKnob(9)), pointText(knob));
        Point vector = c.pointer - knob;
        // The vector comes back as the move the knob made. For radius 20 the knob goes from 15,25
        // to 30,40, so the vector is 15,15 whatever the pointer asked for.
        EXPECT_EQ(notch->resizeByMovingKnob(9, &vector, 0), 9);
        EXPECT_DOUBLE_EQ(notch->cornerRadius(), c.radius);
        EXPECT_EQ(pointText(knob + vector), pointText(notch->pointForKnob(9)));
        // The guides are asked once per move when guidelines are on, and not at all when they are
        // off.
        EXPECT_EQ(doc.guidelines.snaps, c.guidelinesOn ? 1 : 0);
        EXPECT_EQ(doc.guidelines.cleared, c.cleared);
        // Checked with an assertion because the first entry is read below.
        ASSERT_EQ(doc.guidelines.references.size(), static_cast<std::size_t>(c.references));
        if (c.references == 1) {
            // The guide is drawn from where the knob ended, not from the landing: with radius 11
            // the knob is at 21,31 although the snap landed on 21,45.
            EXPECT_EQ(pointText(doc.guidelines.references[0].second), pointText(notch->pointForKnob(9)));
        }
        notch->setGraphicDocument(nullptr);
    }
}

// Shrinking the rect lowers the radius itself, unlike the cut corners, which keep too large a
// radius and fit only the outline. A height of 60 allows 30, so 25 stands at first; a height of 40
// allows 20, and 25 becomes 20.
TEST(VLDCornerVariants, ResizingTheUniformNotchKeepsItsRadiusWithinHalfTheSmallerSide) {
    const Ref<VLDUniformKnotchRect> notch =
        cornerShape<VLDUniformKnotchRect>(makeRect(0, 0, 100, 60), {25, 25, 25, 25});
    // The bottom-right knob pulled up to a rect 40 high.
    Point vector{0, -20};
    notch->resizeByMovingKnob(kKnobBottomRight, &vector, 0);
    EXPECT_DOUBLE_EQ(notch->cornerRadius(), 20);
    // The outline has to follow to the new height, not just the stored radius.
    EXPECT_DOUBLE_EQ(notch->bezPath()->bounds().size.height, 40);
}

} // namespace
