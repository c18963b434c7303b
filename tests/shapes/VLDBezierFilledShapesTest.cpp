/*
 * Checks how a stroked path is turned into filled outlines: when the conversion is offered, what
 * shapes it yields directly or through a wall, and which corner points the closed-outline builders
 * produce. Graphics come from path text and a line width through one helper, and most results are
 * turned back into path text, so an expected outline can be read as coordinates. Curved corners
 * are instead checked by distance and angle. The builders take half the line width and a side
 * angle, so a 2 wide square is paired with an offset of 1.
 */
#include "shapes/PathElementText.h"
#include "shapes/VLDBezier.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "model/GraphicFakes.h"
#include "shapes/PathBrush.h"
#include "shapes/VLDBezierFilledShapes.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDWallPath.h"

#include "platform/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// The side is an angle added to the direction of travel. The square's first edge runs along +x, so
// -pi/2 offsets it towards (0,-1), to y = -1, outside the square. On a path that ran round the
// other way, the same angle would point inwards.
constexpr double kOutward = -std::numbers::pi / 2;
constexpr double kInward = std::numbers::pi / 2;

// A brush that is on and draws nothing; only its being on matters here.
class OnBrush : public PathBrush {
public:
    // This answer alone makes the curve path refuse conversion, while the polyline with the same
    // brush still accepts.
    bool brushIsOn() const override { return true; }
    void applyBrushWithBezier(platform::GraphicsContext&, const BezierPath&,
                              const VLDGraphicStyle&) const override {}
    platform::Rect brushBoundsWithBezier(const BezierPath&) const override { return {}; }
    bool pathContainsPoint(const BezierPath&, Point) const override { return false; }
    bool pathPointIsClose(const BezierPath&, Point, double) const override { return false; }
    std::string_view className() const override { return "OnBrush"; }
    bool targetMatches(const VLDArchiveHash&) const override { return false; }
    unsigned hashIndex() const override { return 0; }
    platform::PlistValue immutablePropertyList() const override { return {}; }
};

// A wall whose band is the square about its centre line's bounds grown by half its thickness.
class BandWall : public VLDWallPath {
public:
    // Joints, free mates and thickness changes are no part of what this wall is used for.
    bool jointWallEnds(const std::vector<platform::Ref<VLDWallPath>>&, const platform::Point*) override {
        return false;
    }
    bool freeMateWallEnds(VLDWallPath&, const platform::Point*) override { return false; }
    void setAndCheckWallThickness(double, std::vector<VLDWallPath*>&,
                                  const std::vector<platform::Ref<VLDWallPath>>&) override {}
    Point startWallAngleReferencePoint() const override { return {}; }
    Point endWallAngleReferencePoint() const override { return {}; }
    Ref<BezierPath> wallFillPath() const override {
        // A negative inset grows the rectangle. With a thickness of 4, h is 2, and bounds of 0 to
        // 10 become -2 to 12. The thickness is read at the time of the call, so the band shows
        // what the spec held when it was asked for.
        const double h = wallSpec()->settings().wallThickness / 2;
        return BezierPath::pathWithRect(platform::insetRect(bezPath()->bounds(), -h, -h));
    }
    bool freeMateStartToEnd(VLDWallPath&, Point, Point, Point, Point, bool) override { return false; }
    void checkMateWallEndsWithKeyPoint(Point) override {}
};

// Builds a graphic with its whole line style fixed, so no test leans on default widths, joins or
// caps. Line and fill get different greys, which lets a test tell which of the two a resulting
// shape was filled with. The type parameter allows the same set-up for VLDBezier and VLDPath.
template <typename Graphic = VLDBezier>
Ref<Graphic> strokedPath(const std::string& text, double width, unsigned join = kLineJoinMiter,
                         unsigned cap = kLineCapButt, bool fills = false) {
    const Ref<Graphic> graphic = platform::make<Graphic>();
    graphic->setBezPath(pathFromText(text));
    // Style changes go through a mutable style made from the graphic's present one, which is then
    // turned back into an immutable style and set on the graphic.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
    style->setLineWidth(width);
    style->setDrawsLine(true);
    style->setDrawsFill(fills);
    style->setLineJoinStyle(join);
    style->setLineCapStyle(cap);
    style->setMiterLimit(10);
    style->setLineColor(platform::Color::darkGray());
    style->setFillColor(platform::Color::lightGray());
    graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    graphic->invalidateBounds();
    return graphic;
}

// Changes only the line flag; the width, colours and fill set earlier carry over from the present
// style.
void setLineDrawn(VLDBezier& graphic, bool draws) {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*graphic.graphicStyle());
    style->setDrawsLine(draws);
    graphic.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
}

const char* const kSquare = "M 0,0 L 10,0 L 10,10 L 0,10 Z";

// Runs one builder at a half width of 1 and returns its outline as text. The member pointer lets
// bevel and round share this helper; the miter builder takes an extra limit, so its signature does
// not fit.
std::string outlineText(void (VLDBezierFilledShapes::*builder)(BezierPath&, double, double) const,
                        const VLDBezier& square, double side) {
    const Ref<BezierPath> outline = BezierPath::path();
    (VLDBezierFilledShapes(square).*builder)(*outline, 1, side);
    return elementText(*outline);
}

} // namespace

TEST(PathFilledShapes, OfferedOnlyForAPlainDrawnLine) {
    struct Case {
        const char* name;
        void (*change)(VLDBezier&);
        bool path;
        bool polyline;
    };
    // The two flags are the expected answers for a curve path and for a polyline. They differ only
    // for the brush, which is why both kinds of graphic are tried.
    const Case cases[] = {
        {"a plain line", [](VLDBezier&) {}, true, true},
        {"an arrowhead",
         [](VLDBezier& g) {
             // One end with an arrowhead is enough to withdraw the offer.
             const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
             arrow->setArrowAtBackEnd(true);
             g.setArrow(VLDArrow::withArrow(*arrow));
         },
         false, false},
        {"a dash",
         [](VLDBezier& g) {
             const Ref<VLDMutableDashPattern> dash = VLDMutableDashPattern::withDashPattern(*g.dashPattern());
             dash->setDash(true);
             g.setDashPattern(VLDDashPattern::withDashPattern(*dash));
         },
         false, false},
        {"no line drawn", [](VLDBezier& g) { setLineDrawn(g, false); }, false, false},
        {"a brush", [](VLDBezier& g) { g.setBrush(platform::make<OnBrush>()); }, false, true},
    };
    // Both graphics are built anew for each case because the change alters them, and a dash or
    // brush left over would decide the next case.
    for (const Case& test : cases) {
        const Ref<VLDBezier> path = strokedPath("M 0,0 C 0,10 10,10 10,0", 2);
        const Ref<VLDPath> polyline = strokedPath<VLDPath>("M 0,0 L 10,0 L 10,10", 2);
        test.change(*path);
        test.change(*polyline);
        EXPECT_EQ(path->acceptsConvertToFilledShape(), test.path) << test.name;
        EXPECT_EQ(polyline->acceptsConvertToFilledShape(), test.polyline) << test.name;
    }
}

TEST(PathFilledShapes, StrokeOutlineFilledInTheLineColour) {
    struct Case {
        const char* name;
        double width;
        double across;
    };
    // The second number is the height expected of the outline. A width of 4 gives a band from y =
    // -2 to y = 2. A width of 0.0005 is not used as it stands: the band is 1 high, from -0.5 to
    // 0.5.
    const Case cases[] = {{"a 4 wide line", 4, 4}, {"a hairline outlines 1 wide", 0.0005, 1}};
    for (const Case& test : cases) {
        // Declared before the line and the shapes, which are given its address, so it is destroyed
        // after these local references to them.
        FakeDocument doc;
        const Ref<VLDBezier> line = strokedPath("M 0,0 L 100,0", test.width);
        line->setGraphicDocument(&doc);
        std::vector<Ref<VLDGraphic>> shapes;
        line->convertToFilledShapes(&shapes);
        // Stops the test here on a wrong count, since the next line indexes the first shape.
        ASSERT_EQ(shapes.size(), 1u) << test.name;
        const auto& shape = dynamic_cast<const VLDBezier&>(*shapes[0]);
        const platform::Rect bounds = shape.bezPath()->bounds();
        EXPECT_NEAR(bounds.size.width, 100, 1e-6) << test.name << ": butt caps add no length";
        EXPECT_NEAR(bounds.size.height, test.across, 1e-6) << test.name;
        EXPECT_NEAR(bounds.origin.y, -test.across / 2, 1e-6) << test.name;
        const Ref<const VLDGraphicStyle> style = shape.graphicStyle();
        EXPECT_TRUE(style->drawsFill()) << test.name;
        EXPECT_FALSE(style->drawsLine()) << test.name;
        // The source's line colour has become the fill colour; the helper's own fill colour is
        // light grey, so a mix-up would show.
        EXPECT_TRUE(style->fillColor()->isEqual(*platform::Color::darkGray())) << test.name;
        EXPECT_EQ(shape.graphicDocument(), &doc) << test.name;
        EXPECT_EQ(elementText(*line->bezPath()), "M 0,0 L 100,0") << test.name << ": the source is unchanged";
    }
    // A single point strokes to nothing under butt caps: no shape.
    std::vector<Ref<VLDGraphic>> none;
    strokedPath("M 5,5", 4)->convertToFilledShapes(&none);
    EXPECT_TRUE(none.empty());
}

TEST(PathFilledShapes, ThroughAWallAFillCopyThenTheBandInTheLineColour) {
    const Ref<VLDBezier> square = strokedPath(kSquare, 4, kLineJoinRound, kLineCapRound, true);
    const Ref<BandWall> wall = platform::make<BandWall>();
    wall->setBezPath(square->bezPath()->copy());
    std::vector<Ref<VLDGraphic>> shapes;
    // The wall is both a tool and a result: the call writes the square's line style into its spec,
    // and the checks further down read it back.
    VLDBezierFilledShapes(*square).convertToFilledWallShapes(&shapes, *wall);
    ASSERT_EQ(shapes.size(), 2u);
    const Ref<const VLDGraphicStyle> fill = shapes[0]->graphicStyle();
    EXPECT_TRUE(fill->drawsFill());
    EXPECT_FALSE(fill->drawsLine());
    EXPECT_TRUE(fill->fillColor()->isEqual(*platform::Color::lightGray()));
    // The fill copy keeps the path itself, not an outline of it.
    EXPECT_EQ(elementText(*dynamic_cast<const VLDBezier&>(*shapes[0]).bezPath()),
              elementText(*square->bezPath()));
    const Ref<const VLDGraphicStyle> band = shapes[1]->graphicStyle();
    EXPECT_FALSE(band->drawsLine());
    EXPECT_TRUE(band->fillColor()->isEqual(*platform::Color::darkGray()));
    // The 2 unit margin is half the line width of 4, so the thickness must have reached the wall
    // before its band was taken.
    EXPECT_EQ(elementText(*dynamic_cast<const VLDBezier&>(*shapes[1]).bezPath()),
              "M -2,-2 L 12,-2 L 12,12 L -2,12 Z M -2,-2");
    const VLDWallSpec::Settings& spec = wall->wallSpec()->settings();
    // Width becomes thickness, the round join becomes the wall's join style, and the round cap
    // becomes the shape of all four end corners.
    EXPECT_EQ(spec.wallThickness, 4);
    EXPECT_EQ(spec.nodesWallJoinStyle, kWallJoinRound);
    EXPECT_FALSE(spec.autoMate);
    for (std::int32_t corner : {spec.startLeftWallCornerShape, spec.endLeftWallCornerShape,
                                spec.startRightWallCornerShape, spec.endRightWallCornerShape})
        EXPECT_EQ(corner, kWallCornerRound);

    // Without a fill only the band is made.
    const Ref<VLDBezier> lineOnly = strokedPath(kSquare, 4);
    // Emptied so that the count below covers the second call alone.
    shapes.clear();
    VLDBezierFilledShapes(*lineOnly).convertToFilledWallShapes(&shapes, *wall);
    ASSERT_EQ(shapes.size(), 1u);
    // The same wall held round settings from the first call, so these values show that the spec is
    // rewritten for each source: a butt cap gives closed corners and a miter join gives miter
    // joins.
    EXPECT_EQ(wall->wallSpec()->settings().startLeftWallCornerShape, kWallCornerClosed);
    EXPECT_EQ(wall->wallSpec()->settings().nodesWallJoinStyle, kWallJoinMiter);
}

TEST(PathFilledShapes, MiterCornersWithinTheLimitElseBevelled) {
    const Ref<VLDBezier> square = strokedPath(kSquare, 2);
    // Makes a new outline per call and varies only the miter limit, keeping the half width at 1
    // and the side outward.
    const auto miter = [&](double limit) {
        const Ref<BezierPath> outline = BezierPath::path();
        VLDBezierFilledShapes(*square).miterClosedWallPath(*outline, 1, kOutward, limit);
        return elementText(*outline);
    };
    // The outline starts at the middle of the first edge, not at a corner. At (10,0) the offset
    // edges y = -1 and x = 11 meet at (11,-1), about 1.41 from the corner, well within 10.
    EXPECT_EQ(miter(10), "M 5,-1 L 11,-1 L 11,11 L -1,11 L -1,-1 Z M 5,-1");
    // The miter reaches sqrt 2 half widths out: over a limit of 1.
    EXPECT_EQ(miter(1), "M 5,-1 L 10,-1 L 11,0 L 11,10 L 10,11 L 0,11 L -1,10 L -1,0 L 0,-1 Z M 5,-1");
    // Past the limit the result is exactly the bevel, where the corner (10,0) becomes the two
    // points (10,-1) and (11,0).
    EXPECT_EQ(miter(1), outlineText(&VLDBezierFilledShapes::bevelClosedWallPath, *square, kOutward));
    // Inward every corner is inner: the offset edges meet, whatever the join.
    const std::string inner = "M 5,1 L 9,1 L 9,9 L 1,9 L 1,1 Z M 5,1";
    EXPECT_EQ(outlineText(&VLDBezierFilledShapes::bevelClosedWallPath, *square, kInward), inner);
    EXPECT_EQ(outlineText(&VLDBezierFilledShapes::roundClosedWallPath, *square, kInward), inner);
    // A single open segment gives no outline: the path passed in stays empty.
    EXPECT_EQ(
        outlineText(&VLDBezierFilledShapes::bevelClosedWallPath, *strokedPath("M 0,0 L 10,0", 2), kOutward),
        "");
}

TEST(PathFilledShapes, RoundCornersAreQuarterArcsAboutTheCorners) {
    const Ref<VLDBezier> square = strokedPath(kSquare, 2);
    const Ref<BezierPath> outline = BezierPath::path();
    VLDBezierFilledShapes(*square).roundClosedWallPath(*outline, 1, kOutward);
    // Listed in the order the outline reaches them. It starts midway along the first edge, so
    // (10,0) comes first and the path's own starting point (0,0) last.
    const Point corners[] = {{10, 0}, {10, 10}, {0, 10}, {0, 0}};
    int arcs = 0;
    for (int i = 0; i < outline->elementCount(); ++i) {
        Point points[3];
        if (outline->elementAt(i, points) != platform::PathElement::curveTo)
            continue;
        const Point& corner = corners[arcs++];
        // A quarter is one curve; its ends and controls stay within the corner's quadrant band.
        EXPECT_NEAR(platform::length(points[2] - corner), 1, 1e-9) << i;
        // A curve element holds two controls and its end; its start is where the element before it
        // ended.
        const Point start = outline->elementEndPoint(i - 1);
        EXPECT_NEAR(platform::length(start - corner), 1, 1e-9) << i;
        // Perpendicular radii mean a quarter turn. At (10,0) the arc runs from (10,-1) to (11,0),
        // so the radii are (0,-1) and (1,0), with a dot product of 0.
        EXPECT_NEAR(platform::dot(start - corner, points[2] - corner), 0, 1e-9) << i << ": a quarter turn";
    }
    EXPECT_EQ(arcs, 4);

    // The style's join picks the builder: round out, corner points in.
    const Ref<VLDBezier> rounded = strokedPath(kSquare, 2, kLineJoinRound);
    // The inside path is the first argument and the outside path the second. No half width is
    // passed here, so the match with the outline built at 1 shows that it is taken from the line
    // width of 2.
    const Ref<BezierPath> inside = BezierPath::path(), outside = BezierPath::path();
    VLDBezierFilledShapes(*rounded).loadInsideShape(*inside, *outside);
    EXPECT_EQ(elementText(*outside), elementText(*outline));
    EXPECT_EQ(elementText(*inside), "M 5,1 L 9,1 L 9,9 L 1,9 L 1,1 Z M 5,1");
}
