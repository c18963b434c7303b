/*
 * Reads small SVG documents, written as strings, through readSVG and checks the graphics that come
 * back: their class, outline, colours, tags and shadow, and the errors and warnings of the read.
 * Many of the tests are tables whose rows hold a fragment of SVG and what it must give; one loop
 * wraps each fragment in a root element, reads it and compares. The shared helpers build the
 * document, pick the first graphic and take the corners out of an outline. No state passes from
 * one test to the next, except that a small fixture installs a counting source of tags for the
 * tests that need one. Later tests turn to references, where the number of passes, the order of
 * the paths and the place of a copy matter as much as its shape.
 */
#include "SVGReadFixture.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDShadow.h"
#include "exchange/svg/reader/VLDSVGGraphicStyle.h"
#include "model/GraphicTagFake.h"
#include "model/VLDCrop.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/VLDRoundedRectangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using svgread::readSVG;

namespace {

// The root is 400 by 400, so percentages and keywords such as center resolve against that size:
// center is 200, bottom is 400. It declares the xlink prefix because many bodies write xlink:href.
// The prolog goes in front of the root element, where a generator comment belongs; anything that
// has to be inside the drawing goes into the body.
std::string svgOf(const std::string& body, const std::string& prolog = "") {
    return prolog + "<svg xmlns:xlink='http://www.w3.org/1999/xlink' width='400' height='400'>" + body +
           "</svg>";
}

// The first graphic of the drawing, group members included.
const VLDBezier* firstShape(const svgread::Read& read) {
    // An empty drawing gives null, so callers assert on the result before they use it. The pointer
    // is a plain one taken from the read's own list, which is why the tests keep the Read in a
    // local for as long as they look at the shape.
    const auto found = read.paths();
    return found.empty() ? nullptr : found.front();
}

// Corners come back in path order, the start first. Curve elements add nothing, so the result
// describes straight outlines: a closed triangle stored as move, line, line, close, move gives
// three points.
std::vector<platform::Point> vertices(const platform::BezierPath& path) {
    std::vector<platform::Point> out;
    for (int i = 0; i < path.elementCount(); ++i) {
        // Room for three points, since a curve element has two control points and an end. A move
        // or a line fills just the first, which is the one kept below.
        platform::Point p[3];
        const platform::PathElement e = path.elementAt(i, p);
        // The move a close leaves behind it is no vertex.
        const bool trailing = i > 0 && path.elementAt(i - 1) == platform::PathElement::closePath;
        // The test on the element before matters because a closed outline would otherwise count
        // its start twice, and the checks for exactly three vertices further down would see four.
        if ((e == platform::PathElement::moveTo && !trailing) || e == platform::PathElement::lineTo)
            out.push_back(p[0]);
    }
    return out;
}

// Compares by distance and ignores order, so a check does not depend on the corner an outline
// starts from or the way it runs. The small tolerance takes up the rounding of the transform
// arithmetic.
bool hasPointNear(const std::vector<platform::Point>& points, platform::Point p) {
    return std::any_of(points.begin(), points.end(),
                       [&](platform::Point q) { return std::hypot(q.x - p.x, q.y - p.y) < 1e-6; });
}

} // namespace

// The class depends on the element and on what its transform leaves intact. A mirror keeps a
// rectangle upright, so it stays a VLDRectangle; a turn needs VLDRotatedRect; a skew leaves
// nothing but an outline. A circle survives a turn unchanged but becomes an oval when its axes are
// stretched apart.
TEST(SVGShapeImport, EachShapeBecomesTheRichestNativeClassItsTransformAllows) {
    struct Case {
        const char* name;
        const char* body;
        std::string_view className;
    };
    // Rows come in near pairs that differ in one property. An ellipse with equal radii is still a
    // VLDOval: the element decides, not the values. Two points make a VLDLine, three closed ones a
    // VLDPolygon, while the same three left open, or followed by a second subpath, make a VLDPath.
    // A rounded rectangle that is turned falls back to VLDBezier, although the same turn without a
    // radius has a class of its own.
    const Case cases[] = {
        {"plain rect", "<rect width='100' height='20'/>", "VLDRectangle"},
        {"one radius", "<rect width='100' height='20' rx='5'/>", "VLDRoundedRectangle"},
        {"elliptical corners", "<rect width='100' height='100' rx='10' ry='20'/>", "VLDBezier"},
        {"turned rect", "<rect width='100' height='20' transform='rotate(30)'/>", "VLDRotatedRect"},
        {"turned rounded rect", "<rect width='100' height='20' rx='5' transform='rotate(30)'/>", "VLDBezier"},
        {"skewed rect", "<rect width='100' height='20' transform='skewX(20)'/>", "VLDBezier"},
        {"mirrored rect", "<rect width='100' height='20' transform='scale(-1, 1)'/>", "VLDRectangle"},
        {"circle", "<circle cx='50' cy='50' r='10'/>", "VLDCircle"},
        {"turned circle", "<circle cx='50' cy='50' r='10' transform='rotate(45)'/>", "VLDCircle"},
        {"stretched circle", "<circle cx='50' cy='50' r='10' transform='scale(2, 1)'/>", "VLDOval"},
        {"turned stretched circle", "<circle r='10' transform='rotate(45) scale(2, 1)'/>", "VLDRotatedOval"},
        {"round ellipse", "<ellipse rx='10' ry='10'/>", "VLDOval"},
        {"turned ellipse", "<ellipse rx='10' ry='5' transform='rotate(10)'/>", "VLDRotatedOval"},
        {"skewed ellipse", "<ellipse rx='10' ry='5' transform='skewY(10)'/>", "VLDBezier"},
        {"line element", "<line x1='0' y1='0' x2='10' y2='10' stroke='black'/>", "VLDLine"},
        {"move and line", "<path d='M0 0 L10 10'/>", "VLDLine"},
        {"closed straight path", "<path d='M0 0 L10 0 L10 10 Z'/>", "VLDPolygon"},
        {"two subpaths", "<path d='M0 0 L10 0 L10 10 Z M20 20 L30 30'/>", "VLDPath"},
        {"open straight path", "<path d='M0 0 L10 0 L10 10'/>", "VLDPath"},
        {"curve", "<path d='M0 0 C10 0 10 10 0 10'/>", "VLDBezier"},
        {"arc", "<path d='M0 0 A5 5 0 0 1 10 0'/>", "VLDBezier"},
        {"polyline", "<polyline points='0 0 10 0 10 10'/>", "VLDPath"},
        {"polygon", "<polygon points='0 0 10 0 10 10'/>", "VLDPolygon"},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readSVG(svgOf(c.body), 1.0);
        // The assertions end the test at the first row that fails them, as the lines after them
        // would dereference a missing shape. The last check is an expectation, so a wrong class in
        // one row does not hide the rows after it.
        ASSERT_EQ(read.errorCode(), 0) << c.name;
        const VLDBezier* shape = firstShape(read);
        ASSERT_NE(shape, nullptr) << c.name;
        // The shapes are handed over as VLDBezier whatever they are, so the static type says
        // nothing. The name is compared in full: a more general class that happens to draw the
        // same outline fails.
        EXPECT_EQ(shape->className(), c.className) << c.name;
    }
}

// The class test says nothing about place, so this one compares the bounds of the outline in the
// reader's output, after both the transform and the pixel scale.
TEST(SVGShapeImport, NativeShapesLandWhereTheSVGDrawsThem) {
    struct Case {
        const char* name;
        const char* body;
        double pixelScale;
        platform::Rect bounds;
    };
    // In the mirrored row x runs from 10 to 110 and lands on -110 to -10, so the origin is -110
    // and the width stays 100 rather than turning negative. A pixel scale of 0.8 takes 10 to 8,
    // 100 to 80 and 20 to 16. The stretched circle has its centre moved from 50 to 100 and its
    // horizontal radius doubled to 20, hence 80 to 120. In the percentage row the inner svg counts
    // as the viewport: against the 400 by 400 root the radius would be 40.
    const Case cases[] = {
        {"mirrored rect keeps a positive width left of the origin",
         "<rect x='10' width='100' height='20' transform='scale(-1, 1)'/>",
         1,
         {-110, 0, 100, 20}},
        {"pixel scale", "<rect x='10' y='10' width='100' height='20'/>", 0.8, {8, 8, 80, 16}},
        {"stretched circle", "<circle cx='50' cy='50' r='10' transform='scale(2, 1)'/>", 1, {80, 40, 40, 20}},
        // A turned circle keeps its diameter: the turn does not shrink it.
        {"turned circle", "<circle cx='0' cy='0' r='10' transform='rotate(45)'/>", 1, {-10, -10, 20, 20}},
        {"translated ellipse",
         "<ellipse cx='5' cy='5' rx='10' ry='5' transform='translate(10 0)'/>",
         1,
         {5, 0, 20, 10}},
        // Of a 300 by 100 viewport: 10 % of its diagonal over the square root of two, 22.36.
        {"circle radius in percent",
         "<svg width='300' height='100'><circle cx='150' cy='50' r='10%'/></svg>",
         1,
         {127.639, 27.639, 44.721, 44.721}},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readSVG(svgOf(c.body), c.pixelScale);
        const VLDBezier* shape = firstShape(read);
        ASSERT_NE(shape, nullptr) << c.name;
        const platform::Rect got = shape->bezPath()->bounds();
        // The tolerance is a thousandth because the table gives the percentage row rounded to
        // three decimals.
        EXPECT_NEAR(got.origin.x, c.bounds.origin.x, 1e-3) << c.name;
        EXPECT_NEAR(got.origin.y, c.bounds.origin.y, 1e-3) << c.name;
        EXPECT_NEAR(got.size.width, c.bounds.size.width, 1e-3) << c.name;
        EXPECT_NEAR(got.size.height, c.bounds.size.height, 1e-3) << c.name;
    }
}

// Scaling by 2 about an origin o takes a point p to o + 2(p - o). With the origin at 100, 80 goes
// to 60 and 120 to 140, which is an origin of 60 and a width of 80. The width is 80 in each scaled
// row, so it is the position that tells which origin was used.
TEST(SVGShapeImport, ATransformScalesAboutItsOriginWhereverItIsDeclared) {
    // The rectangle 80..120 doubled in a 400 by 400 drawing.
    struct Case {
        const char* name;
        const char* prolog;
        const char* attributes;
        platform::Rect bounds;
    };
    // A single keyword leaves the other axis at the centre: left means x 0 and y 200, so y becomes
    // 200 - 240 = -40, and bottom means y 400, so y becomes 400 - 640 = -240. In the mixed row 25%
    // of 400 is 100, giving x 60, while top gives y 160. The row with both attribute and style
    // would start at 240 if the attribute's factor of 3 won.
    const Case cases[] = {
        {"no origin", "", "transform='scale(2)'", {160, 160, 80, 80}},
        {"lengths", "", "transform='scale(2)' transform-origin='100px 100'", {60, 60, 80, 80}},
        {"center", "", "transform='scale(2)' transform-origin='center'", {-40, -40, 80, 80}},
        {"left alone centres y", "", "transform='scale(2)' transform-origin='left'", {160, -40, 80, 80}},
        {"bottom alone centres x", "", "transform='scale(2)' transform-origin='bottom'", {-40, -240, 80, 80}},
        {"percent then keyword", "", "transform='scale(2)' transform-origin='25% top'", {60, 160, 80, 80}},
        {"keywords either way round",
         "",
         "transform='scale(2)' transform-origin='top left'",
         {160, 160, 80, 80}},
        {"origin without transform", "", "transform-origin='center'", {80, 80, 40, 40}},
        {"unread origin is the default",
         "",
         "transform='scale(2)' transform-origin='middle'",
         {160, 160, 80, 80}},
        {"style declaration", "", "style='transform: scale(2)'", {160, 160, 80, 80}},
        {"style over attribute", "", "transform='scale(3)' style='transform: scale(2)'", {160, 160, 80, 80}},
        {"CSS rule",
         "<style>#r { transform: scale(2); transform-origin: 100px 100px }</style>",
         "",
         {60, 60, 80, 80}},
    };
    for (const Case& c : cases) {
        // The id is there for the CSS rule, which selects the rectangle by #r. The other rows do
        // not use it.
        const std::string rect =
            std::string("<rect id='r' x='80' y='80' width='40' height='40' ") + c.attributes + "/>";
        const svgread::Read read = readSVG(svgOf(std::string(c.prolog) + rect), 1.0);
        // An origin that cannot be read must not fail the file: that row too expects error code 0
        // and the scaling about 0, 0.
        ASSERT_EQ(read.errorCode(), 0) << c.name;
        const VLDBezier* shape = firstShape(read);
        ASSERT_NE(shape, nullptr) << c.name;
        const platform::Rect got = shape->bezPath()->bounds();
        EXPECT_NEAR(got.origin.x, c.bounds.origin.x, 1e-3) << c.name;
        EXPECT_NEAR(got.origin.y, c.bounds.origin.y, 1e-3) << c.name;
        EXPECT_NEAR(got.size.width, c.bounds.size.width, 1e-3) << c.name;
        EXPECT_NEAR(got.size.height, c.bounds.size.height, 1e-3) << c.name;
    }
}

// Bounds alone would not show which corner went where, so the four corners are compared one by
// one. The cast also checks the class: a shape of another class gives null, just as a missing one
// does.
TEST(SVGShapeImport, ATurnedRectangleHasTheTransformedCorners) {
    const svgread::Read read = readSVG(svgOf("<rect x='10' y='5' width='100' height='20' "
                                             "transform='translate(30 40) rotate(30) scale(2)'/>"),
                                       1.0);
    const auto* shape = dynamic_cast<const VLDRotatedRect*>(firstShape(read));
    ASSERT_NE(shape, nullptr);
    // SVG applies a transform list from the right: first the scale, then the turn, then the shift,
    // and the matrix is built up in that order. The corner 10, 5 becomes 20, 10, then about 12.32,
    // 18.66, and ends near 42.32, 58.66. Appending in the written order would shift before turning
    // and put the corners elsewhere.
    platform::AffineTransform t = platform::AffineTransform::scaling(2, 2);
    t.appendTransform(platform::AffineTransform::rotationByDegrees(30));
    t.appendTransform(platform::AffineTransform::translation(30, 40));
    const std::vector<platform::Point> got = vertices(*shape->bezPath());
    for (const platform::Point corner : {platform::Point{10, 5}, {110, 5}, {110, 25}, {10, 25}})
        EXPECT_TRUE(hasPointNear(got, t.transformPoint(corner))) << corner.x << "," << corner.y;
}

// These rows all stay VLDRoundedRectangle, which has a single radius. A lone rx or ry serves for
// both. Radii of 5 and 5.01 are close enough to count as one, and the larger is kept. The radius
// follows the size of the rectangle: 5 becomes 4 at a pixel scale of 0.8 and 10 under a scale of
// 2.
TEST(SVGShapeImport, CornerRadiiAreLimitedAndScaleWithTheRectangle) {
    struct Case {
        const char* body;
        double pixelScale;
        double radius;
    };
    const Case cases[] = {
        {"<rect width='100' height='20' rx='5'/>", 1, 5},
        {"<rect width='100' height='20' rx='9'/>", 1, 9},
        {"<rect width='100' height='20' ry='3'/>", 1, 3},
        {"<rect width='100' height='20' rx='5' ry='5.01'/>", 1, 5.01},
        {"<rect width='100' height='20' rx='5'/>", 0.8, 4},
        {"<rect width='100' height='20' rx='5' transform='scale(2)'/>", 1, 10},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readSVG(svgOf(c.body), c.pixelScale);
        // A cast to the expected class comes first because cornerRadius is asked of that class. A
        // rectangle that was turned into a general path fails here and not on a wrong number.
        const auto* shape = dynamic_cast<const VLDRoundedRectangle*>(firstShape(read));
        ASSERT_NE(shape, nullptr) << c.body;
        EXPECT_NEAR(shape->cornerRadius(), c.radius, 1e-6) << c.body;
    }
}

// The missing or negative radius is filled in from the other one first, and the limit comes after.
// With rx 50 on a 100 by 20 rectangle, ry starts as 50 too; half the sides are 50 and 10, so the
// result is 50 by 10. Limiting first and copying afterwards would leave ry at 50, beyond half the
// height.
TEST(SVGShapeImport, ARadiusLeftOutOrNegativeTakesTheOtherAndEachIsHeldToHalfItsSide) {
    // The first corner's curve runs from (x + rx, y) to (x, y + ry) backwards: its bounds are the radii.
    struct Case {
        const char* body;
        // The radii expected after filling in and limiting. For an ellipse they are half the width
        // and half the height of its bounds.
        double rx, ry;
    };
    const Case cases[] = {
        {"<rect width='100' height='20' rx='50'/>", 50, 10},
        {"<rect width='100' height='20' rx='-1' ry='5'/>", 5, 5},
        {"<rect width='160' height='160' rx='200' ry='80'/>", 80, 80},
        {"<rect width='160' height='80' rx='80' ry='40'/>", 80, 40},
        {"<ellipse cx='100' cy='100' ry='60'/>", 60, 60},
        {"<ellipse cx='100' cy='100' rx='-80' ry='30'/>", 30, 30},
        {"<ellipse cx='100' cy='100' rx='30' ry='-3'/>", 30, 30},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readSVG(svgOf(c.body), 1.0);
        const VLDBezier* shape = firstShape(read);
        ASSERT_TRUE(shape && shape->bezPath()) << c.body;
        const platform::BezierPath& path = *shape->bezPath();
        // The three kinds of outline show their radii in different ways, so each row is sent to
        // its own check: bounds for an ellipse, the stored radius for a rounded rectangle, the
        // first corner curve for a general path.
        const bool ellipse = std::string_view(c.body).find("ellipse") != std::string_view::npos;
        if (ellipse) {
            EXPECT_NEAR(path.bounds().size.width, 2 * c.rx, 1e-4) << c.body;
            EXPECT_NEAR(path.bounds().size.height, 2 * c.ry, 1e-4) << c.body;
            continue;
        }
        if (const auto* rounded = dynamic_cast<const VLDRoundedRectangle*>(shape)) {
            // A VLDRoundedRectangle has one radius, so a row that expects two different ones must
            // not arrive as this class. Without this line the row with 80 and 40 could pass on its
            // first number alone.
            EXPECT_EQ(c.rx, c.ry) << c.body;
            EXPECT_NEAR(rounded->cornerRadius(), c.rx, 1e-6) << c.body;
            continue;
        }
        // Looks for the first corner curve. Straight pieces may come before it, so its index is
        // not fixed; the assertion after the loop covers an outline without curves, such as square
        // corners.
        int curve = 0;
        while (curve < path.elementCount() && path.elementAt(curve) != platform::PathElement::curveTo)
            ++curve;
        ASSERT_LT(curve, path.elementCount()) << c.body;
        platform::Point end[3];
        path.elementAt(curve, end);
        // A curve element stores its two control points and its end but not its start, which is
        // the end of the element before. The move at the head of an outline guarantees that there
        // is such an element.
        const platform::Point start = path.elementEndPoint(curve - 1);
        // Index 2 is the end of the curve. The absolute value makes the check independent of the
        // corner met first and of the direction of the outline.
        EXPECT_NEAR(std::fabs(end[2].x - start.x), c.rx, 1e-6) << c.body;
        EXPECT_NEAR(std::fabs(end[2].y - start.y), c.ry, 1e-6) << c.body;
    }
}

// Dashes are laid from the start of a path along its direction, so the starting point is visible
// in the drawing. With the centre at 100 and a horizontal radius of 70, it has to be 170, 100 for
// both elements.
TEST(SVGShapeImport, DashedCirclesAndEllipsesStartTheirDashesAtTheRightmostPointGoingDown) {
    for (const char* body : {"<circle cx='100' cy='100' r='70' stroke='green' stroke-dasharray='10 20'/>",
                             "<ellipse cx='100' cy='100' rx='70' ry='40' stroke='green' "
                             "stroke-dasharray='10 20'/>"}) {
        const svgread::Read read = readSVG(svgOf(body), 1.0);
        const VLDBezier* shape = firstShape(read);
        ASSERT_TRUE(shape && shape->bezPath()) << body;
        platform::Point p[3];
        ASSERT_EQ(shape->bezPath()->elementAt(0, p), platform::PathElement::moveTo) << body;
        EXPECT_NEAR(p[0].x, 170, 1e-6) << body;
        EXPECT_NEAR(p[0].y, 100, 1e-6) << body;
        ASSERT_EQ(shape->bezPath()->elementAt(1, p), platform::PathElement::curveTo) << body;
        // SVG's y axis points down, so an end with y above 100 lies below the start: the outline
        // runs clockwise on the screen. The opposite direction would keep the starting point but
        // mirror the dashes.
        EXPECT_GT(p[2].y, 100) << body;
    }
}

// Two kinds of omission are kept apart. A shape too small to draw disappears without a word, while
// a value that is wrong or cannot be read leaves a warning. Neither fails the read.
TEST(SVGShapeImport, DegenerateAndInvalidShapesAreSkippedAndTheRestIsDrawn) {
    struct Case {
        const char* body;
        bool noted;
    };
    // Rows with a faulty shape carry a second, good rectangle, so that one path is expected
    // throughout. Two rows have just one rectangle: the one with rx -2 and the one with x='bad'.
    // There the expected path is that rectangle itself, drawn in spite of the attribute; the
    // unreadable x is noted and the negative radius is not.
    const Case cases[] = {
        {"<rect width='100' height='0.0005'/><rect width='5' height='5'/>", false},
        {"<circle r='0.04'/><rect width='5' height='5'/>", false},
        {"<line x1='1' y1='1' x2='1' y2='1.0001'/><rect width='5' height='5'/>", false},
        // A single negative radius draws square corners.
        {"<rect width='5' height='5' rx='-2'/>", false},
        // A shape in error is not drawn; the file still is, and says what it left out.
        {"<circle r='-1'/><rect width='5' height='5'/>", true},
        {"<circle r='1qq'/><rect width='5' height='5'/>", true},
        {"<rect x='bad' width='5' height='5'/>", true},
        {"<polyline points='1'/><rect width='5' height='5'/>", true},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readSVG(svgOf(c.body), 1.0);
        EXPECT_EQ(read.errorCode(), 0) << c.body;
        ASSERT_EQ(read.paths().size(), 1u) << c.body;
        EXPECT_EQ(read.paths()[0]->className(), "VLDRectangle") << c.body;
        // Compares for equality, so a warning on a harmless row fails just as a missing one does
        // on a faulty row.
        EXPECT_EQ(!read.delegate->importWarnings().empty(), c.noted) << c.body;
    }
}

// Data up to the last complete command or point is kept, and the rest is dropped with one warning.
// In the first path the move and two lines remain, three elements; the line with the unreadable
// second coordinate is left out whole. In the polyline the seventh number has no partner, so three
// points remain.
TEST(SVGShapeImport, PathAndPointDataAreDrawnUpToTheirFirstError) {
    struct Case {
        const char* body;
        // The least number of elements the outline has to contain. The polygon's four are a move,
        // two lines and the close.
        int elements;
    };
    const Case cases[] = {
        {"<path d='M 10 10 L 20 10 L 20 20 L 30 x 40'/>", 3},
        {"<path d='M 10 10 L 20 10 L 5 #'/>", 2},
        {"<polyline points='10 10 20 10 20 20 30'/>", 3},
        {"<polygon points='10 10 20 10 20 20 # 5 5'/>", 4},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readSVG(svgOf(c.body), 1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.body;
        ASSERT_EQ(read.paths().size(), 1u) << c.body;
        // A lower bound and not an exact count, because a closed outline can carry a further move
        // after its close.
        EXPECT_GE(read.paths()[0]->bezPath()->elementCount(), c.elements) << c.body;
        EXPECT_EQ(read.delegate->importWarnings().size(), 1u) << c.body;
    }
}

// The fourth point equals the first, and the close already leads back there. Keeping it would
// leave a side of no length and a fourth vertex.
TEST(SVGShapeImport, APolygonRepeatingItsFirstPointKeepsOneCopy) {
    const svgread::Read read = readSVG(svgOf("<polygon points='0 0 10 0 10 10 0 0'/>"), 1.0);
    const VLDBezier* shape = firstShape(read);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(vertices(*shape->bezPath()).size(), 3u);
}

// A straight line encloses nothing, so a fill on it shows nothing by SVG's rules. When the comment
// before the root names a producer that writes its lines this way, the fill colour is taken as the
// stroke instead. The same body is read with and without that comment, so the comment alone
// accounts for the difference.
TEST(SVGShapeImport, AFillOnlyLineIsStrokedInTheFillColourWhenTheProducerWritesLinesSo) {
    const std::string body = "<line x1='0' y1='0' x2='10' y2='0' fill='#ff0000' stroke='none'/>";
    const svgread::Read marked = readSVG(svgOf(body, "<!-- Generator: Adobe Illustrator 24 -->"), 1.0);
    const VLDBezier* line = firstShape(marked);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->graphicStyle()->drawsLine());
    EXPECT_FALSE(line->graphicStyle()->drawsFill());
    EXPECT_EQ(svgread::rgba(line->graphicStyle()->lineColor()), (std::vector<double>{1, 0, 0, 1}));

    // Without the comment the line is still imported as a graphic, but stroke='none' holds and it
    // draws no line.
    const svgread::Read plain = readSVG(svgOf(body), 1.0);
    ASSERT_NE(firstShape(plain), nullptr);
    EXPECT_FALSE(firstShape(plain)->graphicStyle()->drawsLine());
}

// The counterpart of the test before: a polyline can enclose an area, so its fill is meant as one.
// The producer's comment must not turn it into a stroke.
TEST(SVGShapeImport, AFilledPolylineKeepsItsFillFromEveryProducer) {
    const std::string body = "<polyline points='0 0 10 0 10 10' fill='#ff0000' stroke='none'/>";
    for (const std::string prolog : {"", "<!-- Generator: Adobe Illustrator 24 -->"}) {
        // Adds the prolog to failure messages, since the two rounds run the same checks on the
        // same body.
        SCOPED_TRACE(prolog);
        const svgread::Read read = readSVG(svgOf(body, prolog), 1.0);
        const VLDBezier* polyline = firstShape(read);
        ASSERT_NE(polyline, nullptr);
        EXPECT_TRUE(polyline->graphicStyle()->drawsFill());
        EXPECT_FALSE(polyline->graphicStyle()->drawsLine());
        EXPECT_EQ(svgread::rgba(polyline->graphicStyle()->fillColor()), (std::vector<double>{1, 0, 0, 1}));
    }
}

namespace {

// Tags for a reader on its own, as the application makes them.
class CountingTags : public ::testing::Test {
protected:
    void SetUp() override {
        // Hands out tags in a known sequence: the first call gives the string 00001001 and the
        // number 0x101. The strings have eight characters, the length of a tag, as long as the
        // count stays below 9000. The caller may pass no pointer when it does not want the number.
        tags.emplace([this](std::uint32_t* tag) {
            ++made;
            if (tag)
                *tag = 0x100 + made;
            return std::string("0000") + std::to_string(1000 + made);
        });
    }
    // Ends the fake while the fixture is still whole, because the function given to it refers to
    // the fixture's counter.
    void TearDown() override { tags.reset(); }
    // The framework builds a new fixture for each test, so the count starts from zero each time.
    int made = 0;
    std::optional<GraphicTagFake> tags;
};

} // namespace

// Eight hexadecimal digits are read back as the tag of a graphic; the id with seven digits falls
// short and becomes the graphic's name. The third rectangle has no id and just has to arrive.
TEST_F(CountingTags, AnIdOfEightHexadecimalDigitsRestoresTheTagAndAnyOtherIsAName) {
    const svgread::Read read =
        readSVG(svgOf("<rect id='0A1b2C3d' width='5' height='5'/><rect id='0A1b2C3' width='5' height='5'/>"
                      "<rect width='5' height='5'/>"),
                1.0);
    const auto shapes = read.paths();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0]->graphicTagString(), "0A1b2C3d");
    // The characters are hexadecimal digits with the lowest first: 0 A 1 b 2 C 3 d read backwards
    // gives D3C2B1A0. The string keeps its mixed case, while the number has none.
    EXPECT_EQ(shapes[0]->graphicTag(), 0xD3C2B1A0u);
    EXPECT_FALSE(shapes[0]->nameGraphic());
    EXPECT_EQ(shapes[1]->nameGraphic().value_or(""), "0A1b2C3");
    // Its tag is the loading document's to give, so that it cannot pass for an id of the file.
    EXPECT_NE(shapes[1]->graphicTagString(), "0A1b2C3");
}

// Placing a definition twice must not duplicate its identity. The clipped rectangle sits inside
// the group, so each use yields a crop as well as members, and the copies must differ in their
// tags from each other.
TEST_F(CountingTags, ACropAndTheMembersOfPlacedCopiesGetTagsOfTheirOwn) {
    const svgread::Read read =
        readSVG(svgOf("<clipPath id='c'><circle cx='10' cy='10' r='20'/></clipPath>"
                      "<defs><g id='g'><rect width='50' height='50' clip-path='url(#c)'/></g></defs>"
                      "<use xlink:href='#g'/><use xlink:href='#g' x='100'/>"),
                1.0);
    ASSERT_EQ(read.errorCode(), 0);
    // This local list hides the fixture's member of the same name; the counting function installed
    // in SetUp stays in force.
    std::vector<std::string> tags;
    std::size_t crops = 0;
    // The lambda receives itself as an argument in order to recurse. The return type has to be
    // written out: it cannot be deduced while the body calls itself, and the assertion inside
    // needs a function returning void. A failed assertion leaves just this call, not the whole
    // test.
    const auto walk = [&](const auto& self, const VLDGraphic& graphic) -> void {
        if (const auto* crop = dynamic_cast<const VLDCrop*>(&graphic)) {
            ++crops;
            ASSERT_NE(crop->cropPath(), nullptr);
        }
        // Not an else: a graphic may match both casts, and then it is counted as a crop and its
        // members are visited as well.
        if (const auto* group = dynamic_cast<const VLDGroup*>(&graphic))
            for (const auto& member : group->groupArray()) {
                tags.push_back(member->graphicTagString());
                self(self, *member);
            }
    };
    for (const auto& layer : read.layers)
        for (const auto& graphic : layer->layerGraphics())
            walk(walk, *graphic);
    EXPECT_EQ(crops, 2u);
    // Sorting brings equal tags next to each other, so one pass over neighbours finds a repeat at
    // any depth.
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(std::adjacent_find(tags.begin(), tags.end()), tags.end()) << "no tag twice";
}

// One chain of primitives is taken as a shadow: the source's alpha blurred, then shifted, then
// merged beneath the graphic itself. The other rows each change one link of it and must end with
// no shadow and a warning about the filter.
TEST(SVGFilterImport, ADropShadowFilterIsTheGraphicsShadowAndNoOtherFilterIs) {
    // Builds that chain with the two parts the rows vary, the blur's deviation and the merge
    // nodes. The shift stays 3, 4, and the result names b and o link the steps.
    const auto filter = [](const std::string& blur, const std::string& merge) {
        return "<filter id='f'><feGaussianBlur in='SourceAlpha' stdDeviation='" + blur +
               "' result='b'/><feOffset in='b' dx='3' dy='4' result='o'/><feMerge>" + merge +
               "</feMerge></filter>";
    };
    // Merge nodes are painted in order, later ones on top, so the shadow has to come first. The
    // row with the two swapped paints the shadow over the graphic, which a shadow attribute cannot
    // express.
    const std::string merged = "<feMergeNode in='o'/><feMergeNode in='SourceGraphic'/>";
    struct Case {
        const char* name;
        std::string defs;
        const char* transform;
        // The shadow's shift and blur radius, or none.
        std::optional<std::array<double, 3>> shadow;
    };
    // The blur radius is twice the deviation: 2 gives 4. Under scale(2) shift and blur double with
    // the element, so 3, 4 and 4 become 6, 8 and 8. Two deviations, 2 and 5, would need a
    // different blur along each axis, and the shadow has one radius.
    const Case cases[] = {
        {"a black drop shadow", filter("2", merged), "", std::array<double, 3>{3, 4, 4}},
        {"scaled with its element", filter("2", merged), "scale(2)", std::array<double, 3>{6, 8, 8}},
        {"a blur of two deviations", filter("2 5", merged), "", std::nullopt},
        {"the graphic under its shadow",
         filter("2", "<feMergeNode in='SourceGraphic'/><feMergeNode in='o'/>"), "", std::nullopt},
        {"a blur alone", "<filter id='f'><feGaussianBlur stdDeviation='2'/></filter>", "", std::nullopt},
        {"a deviation that does not read", filter("wide", merged), "", std::nullopt},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readSVG(svgOf("<defs>" + c.defs +
                                                 "</defs><rect width='10' height='10' "
                                                 "filter='url(#f)' transform='" +
                                                 c.transform + "'/>"),
                                           1);
        ASSERT_EQ(read.errorCode(), 0) << c.name;
        ASSERT_EQ(read.paths().size(), 1u) << c.name;
        const platform::Ref<const VLDShadow> shadow = read.paths().front()->graphicShadow();
        const std::vector<std::string> warnings = read.delegate->importWarnings();
        const bool told = std::any_of(warnings.begin(), warnings.end(),
                                      [](const std::string& w) { return w.starts_with("filter"); });
        // The warning and the shadow exclude each other: a filter taken over is not reported, and
        // one left out has to be.
        EXPECT_EQ(told, !c.shadow) << c.name;
        if (!c.shadow) {
            // No shadow object and one that is switched off both count as none.
            EXPECT_FALSE(shadow && shadow->shadowOn()) << c.name;
            continue;
        }
        ASSERT_TRUE(shadow && shadow->shadowOn()) << c.name;
        EXPECT_EQ(shadow->shadowMethod(), kShadowMethodBitmap) << c.name;
        EXPECT_NEAR(shadow->shadowShift().x, (*c.shadow)[0], 1e-6) << c.name;
        EXPECT_NEAR(shadow->shadowShift().y, (*c.shadow)[1], 1e-6) << c.name;
        EXPECT_NEAR(shadow->shadowBlurRadius(), (*c.shadow)[2], 1e-6) << c.name;
        // The chain names no colour. SourceAlpha is the graphic's coverage in black, so the shadow
        // is opaque black whatever the rectangle's own fill.
        EXPECT_EQ(svgread::rgba(shadow->shadowColor()), (std::vector<double>{0, 0, 0, 1})) << c.name;
    }
}

// Read at a pixel scale of 0.8, so the 100 by 100 square measures 80 and the offset 10, 20 becomes
// 8, 16. In the viewBox row 100 units are first fitted into 50, then scaled to 40.
TEST(SVGUseImport, AUsePlacesASymbolInAViewportOfItsOwn) {
    struct Case {
        // Just the opening tag: the loop adds the square and the closing tag, so the rows differ
        // in the symbol's attributes alone.
        const char* symbol;
        const char* use;
        // A crop adds its outline to the paths, so 2 means one copy that is cut. In that row the
        // width of 50 does the cutting; the height of 300 is larger than the square.
        std::size_t paths;
        platform::Rect bounds;
    };
    const Case cases[] = {
        // Without a size the viewport is the drawing's: the copy keeps its size at the use's offset.
        {"<symbol id='s'>", "<use xlink:href='#s' x='10' y='20'/>", 1, {8, 16, 80, 80}},
        // A smaller viewport cuts the copy off at its edge: the copy and the crop outline.
        {"<symbol id='s'>",
         "<use xlink:href='#s' x='10' y='20' width='50' height='300'/>",
         2,
         {8, 16, 80, 80}},
        // Unless the symbol lets what overflows show, by attribute or by style.
        {"<symbol id='s' overflow='visible'>",
         "<use xlink:href='#s' x='10' y='20' width='50' height='300'/>",
         1,
         {8, 16, 80, 80}},
        {"<symbol id='s' style='overflow: auto'>",
         "<use xlink:href='#s' x='10' y='20' width='50' height='300'/>",
         1,
         {8, 16, 80, 80}},
        // The symbol's viewBox is fitted into the viewport.
        {"<symbol id='s' viewBox='0 0 100 100'>",
         "<use xlink:href='#s' x='10' y='20' width='50' height='50'/>",
         1,
         {8, 16, 40, 40}},
        // A symbol's own transform is not read; its use's is.
        {"<symbol id='s' transform='translate(100 0)'>",
         "<use xlink:href='#s' x='10' y='20'/>",
         1,
         {8, 16, 80, 80}},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readSVG(svgOf(std::string("<defs>") + c.symbol +
                                                 "<rect width='100' height='100'/></symbol></defs>" + c.use),
                                           0.8);
        ASSERT_EQ(read.errorCode(), 0) << c.use;
        ASSERT_EQ(read.paths().size(), c.paths) << c.use;
        // The first path is the content and the crop outline follows it. The bounds are those of
        // the uncut square even in the row with a crop, since cropping leaves the outline beneath
        // unchanged.
        const platform::Rect r = read.paths()[0]->bezPath()->bounds();
        EXPECT_NEAR(r.origin.x, c.bounds.origin.x, 1e-6) << c.use;
        EXPECT_NEAR(r.origin.y, c.bounds.origin.y, 1e-6) << c.use;
        EXPECT_NEAR(r.size.width, c.bounds.size.width, 1e-6) << c.use;
        EXPECT_NEAR(r.size.height, c.bounds.size.height, 1e-6) << c.use;
    }
}

// The visible area follows from three sources: the svg's own size, the size on the use that names
// it, and the use's offset. A width or height left out on the use falls back to the svg's own.
TEST(SVGUseImport, AUseOfANestedSVGIsCutToTheUsesWidthAndHeight) {
    // The content overflows the nested svg on every side, so that only the viewport shows it.
    const std::string nested = "<svg id='n' x='40' y='40' width='80' height='80'%>"
                               "<rect x='-100' y='-100' width='400' height='400'/></svg>";
    struct Case {
        const char* name;
        const char* svgAttributes;
        const char* uses;
        std::optional<platform::Rect> cut;
    };
    // The svg's viewport is 80 by 80 at 40, 40. A height of 100 on the use replaces one side and
    // leaves the width at 80. An offset of 10, 5 moves the corner to 50, 45. In the row with two
    // uses the outer width of 200 has no effect, as that use names a use and not the svg.
    const Case cases[] = {
        {"the svg's own size", "", "<use xlink:href='#n'/>", platform::Rect{{40, 40}, {80, 80}}},
        {"the use's height stands in", "", "<use xlink:href='#n' height='100'/>",
         platform::Rect{{40, 40}, {80, 100}}},
        {"the use's x and y move the viewport", "", "<use xlink:href='#n' x='10' y='5' width='20'/>",
         platform::Rect{{50, 45}, {20, 80}}},
        // Only the use that names the svg sizes it: a use of that use is cut as the first use is.
        {"a use of a use", "",
         "<defs><use id='u' xlink:href='#n' height='100'/></defs>"
         "<use xlink:href='#u' width='200'/>",
         platform::Rect{{40, 40}, {80, 100}}},
        {"overflow shows everything", " overflow='visible'", "<use xlink:href='#n' height='100'/>",
         std::nullopt},
    };
    for (const Case& c : cases) {
        std::string defined = nested;
        // The percent sign in the nested element marks the place for further attributes. The first
        // one found is replaced, so no other may come before it in the string.
        defined.replace(defined.find('%'), 1, c.svgAttributes);
        const svgread::Read read = readSVG(svgOf("<defs>" + defined + "</defs>" + c.uses), 1);
        ASSERT_EQ(read.errorCode(), 0) << c.name;
        const auto paths = read.paths();
        // With a cut there are two paths, the content first and the crop outline last; without one
        // the content stands alone. The content keeps its width of 400 either way, so the cut has
        // to be read from the last path.
        ASSERT_EQ(paths.size(), c.cut ? 2u : 1u) << c.name;
        const platform::Rect content = paths.front()->bezPath()->bounds();
        EXPECT_NEAR(content.size.width, 400, 1e-6) << c.name;
        if (!c.cut)
            continue;
        const platform::Rect r = paths.back()->bezPath()->bounds();
        EXPECT_NEAR(r.origin.x, c.cut->origin.x, 1e-6) << c.name;
        EXPECT_NEAR(r.origin.y, c.cut->origin.y, 1e-6) << c.name;
        EXPECT_NEAR(r.size.width, c.cut->size.width, 1e-6) << c.name;
        EXPECT_NEAR(r.size.height, c.cut->size.height, 1e-6) << c.name;
    }
}

// The factor must come from the use's size. The svg's own width of 20 would give a factor of 2 and
// a square of 20, which the checks would tell apart from 40.
TEST(SVGUseImport, AUsesSizeRefitsANestedSVGsViewBox) {
    // A view box of 10 by 10 in a viewport the use makes 40 by 40: the content four times as large.
    const svgread::Read read = readSVG(svgOf("<defs><svg id='n' width='20' height='20' viewBox='0 0 10 10'>"
                                             "<rect width='10' height='10'/></svg></defs>"
                                             "<use xlink:href='#n' x='5' y='5' width='40' height='40'/>"),
                                       1);
    ASSERT_EQ(read.errorCode(), 0);
    ASSERT_FALSE(read.paths().empty());
    const platform::Rect r = read.paths().front()->bezPath()->bounds();
    EXPECT_NEAR(r.origin.x, 5, 1e-6);
    EXPECT_NEAR(r.origin.y, 5, 1e-6);
    EXPECT_NEAR(r.size.width, 40, 1e-6);
    EXPECT_NEAR(r.size.height, 40, 1e-6);
}

// Checks the count of passes along with the result. A reference to an id that has not been met
// calls for a second pass; one to an earlier element does not. Reading twice must not draw twice:
// in the row with an unknown id the rectangle is counted once after two passes.
TEST(SVGUseImport, ReferencesResolveOnceWhereverTheDefinitionStands) {
    struct Case {
        const char* name;
        const char* body;
        // Drawn shapes at any depth, copies and originals together. An original within defs or a
        // symbol is not drawn and does not count.
        std::size_t shapes;
        int passes;
    };
    const Case cases[] = {
        {"symbol later in the file",
         "<use xlink:href='#s' x='10'/><symbol id='s'><rect width='10' height='10'/></symbol>", 1, 2},
        {"late defs", "<use href='#r'/><defs><rect id='r' width='10' height='10'/></defs>", 1, 2},
        {"a drawn graphic", "<rect id='r' width='10' height='10'/><use xlink:href='#r' x='20'/>", 2, 1},
        {"a group of two",
         "<defs><g id='g'><rect width='5' height='5'/><circle r='3'/></g></defs>"
         "<use xlink:href='#g'/><use xlink:href='#g' y='20'/>",
         4, 1},
        // An id not met yet may be further down: the second pass looks again.
        {"unknown id", "<use xlink:href='#nothing'/><rect width='10' height='10'/>", 1, 2},
        {"a graphic further down", "<use xlink:href='#r' x='20'/><rect id='r' width='10' height='10'/>", 2,
         2},
        {"not a reference", "<use xlink:href='s'/><rect width='10' height='10'/>", 1, 1},
        // A use inside the group it names would hold itself: it draws nothing, in neither pass.
        {"uses inside the group they name",
         "<g id='g'><use xlink:href='#g' x='20'/><use href='#g'/><rect width='10' height='10'/></g>", 1, 1},
        {"a group of only definitions is dropped",
         "<g><linearGradient id='a'/><marker id='m'/></g><rect width='10' height='10'/>", 1, 1},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readSVG(svgOf(c.body), 1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.name;
        EXPECT_EQ(read.paths().size(), c.shapes) << c.name;
        EXPECT_EQ(read.passes, c.passes) << c.name;
        // Counts the graphics that stand directly in a layer, to show that no empty group or spare
        // wrapper is left behind, for instance by the group that holds nothing but definitions.
        std::size_t top = 0;
        for (const auto& layer : read.layers)
            top += layer->layerGraphics().size();
        // In the row with four shapes each of the two uses places a group of two, so two graphics
        // stand at the top. The other rows have one shape for each top graphic. The number 4
        // serves here as the mark of that row, so another row with four shapes would need a look
        // at this line.
        EXPECT_EQ(top, c.shapes == 4 ? 2u : c.shapes) << c.name;
    }
}

// The copy must be made from the element before its parents' transforms and then take those
// transforms once. In the row scaled by 2, 10 + 50 = 60 becomes 120. Starting from the square as
// already drawn, at 20, would give 20 + 50 = 70 and then 140.
TEST(SVGUseImport, ACopyOfADrawnGraphicIsPlacedFromItsOwnSpaceNotTwiceThroughItsParents) {
    // The square stands at 10..20 in its own space; a use 50 to the right inside the same parents puts
    // the copy at 60..70 there, whatever the parents do to both.
    struct Case {
        const char* name;
        std::string body;
        platform::Rect copy;
        // The original and its copy. The last row sets 1, because its original stands among the
        // definitions.
        std::size_t shapes = 2;
    };
    const std::string square = "<path id='p' d='M10 10h10v10h-10z'/>";
    const std::string use = "<use xlink:href='#p' transform='translate(50 0)'/>";
    // For the nested parents the inner scale comes first: 60 and 10 become 30 and 5, then the
    // shift of 100 takes y to 105. In the last row the factor of 4 surrounds the definition but
    // not the use, so the copy stays at 60, 10 with a side of 10.
    const Case cases[] = {
        {"a moved parent", "<g transform='translate(5 0)'>" + square + use + "</g>",
         platform::makeRect(65, 10, 10, 10)},
        {"a scaled parent, the use first", "<g transform='scale(2)'>" + use + square + "</g>",
         platform::makeRect(120, 20, 20, 20)},
        {"nested parents",
         "<g transform='translate(0 100)'><g transform='scale(0.5)'>" + square + use + "</g></g>",
         platform::makeRect(30, 105, 5, 5)},
        // Definitions draw nothing themselves; the group around the square there does not place the copy.
        {"a scaled parent among the definitions",
         "<defs><g transform='scale(4)'>" + square + "</g></defs>" + use, platform::makeRect(60, 10, 10, 10),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const svgread::Read read = readSVG(svgOf(c.body), 1.0);
        ASSERT_EQ(read.errorCode(), 0);
        const auto shapes = read.paths();
        ASSERT_EQ(shapes.size(), c.shapes);
        // Searches the shapes instead of taking a fixed index, as the copy comes before the
        // original in the row where the use is written first.
        bool found = false;
        for (const VLDBezier* shape : shapes) {
            const platform::Rect box = shape->bezPath()->bounds();
            found = found || (std::fabs(box.origin.x - c.copy.origin.x) < 1e-6 &&
                              std::fabs(box.origin.y - c.copy.origin.y) < 1e-6 &&
                              std::fabs(box.size.width - c.copy.size.width) < 1e-6);
        }
        EXPECT_TRUE(found) << "no copy at " << c.copy.origin.x << ", " << c.copy.origin.y;
    }
}

// The first rectangle sets no fill and takes red from the use; the second sets blue and keeps it.
// The use's style therefore fills gaps and does not override.
TEST(SVGUseImport, ACopyTakesTheUsesStyleWhereItsOwnElementSetNone) {
    const svgread::Read read =
        readSVG(svgOf("<defs><symbol id='s'><rect width='10' height='10'/>"
                      "<rect x='20' width='10' height='10' fill='#0000ff'/></symbol></defs>"
                      "<use xlink:href='#s' fill='#ff0000' transform='translate(5 0)'/>"),
                1.0);
    const auto shapes = read.paths();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(svgread::rgba(shapes[0]->graphicStyle()->fillColor()), (std::vector<double>{1, 0, 0, 1}));
    EXPECT_EQ(svgread::rgba(shapes[1]->graphicStyle()->fillColor()), (std::vector<double>{0, 0, 1, 1}));
    EXPECT_NEAR(shapes[0]->bezPath()->bounds().origin.x, 5, 1e-6);
}

// Where the definition stands in the file must not colour the copy. Style inherited from around
// the placed element is replaced by what surrounds the use, while style set on the element or
// within it travels along.
TEST(SVGUseImport, ACopyTakesFromTheUseWhatThePlacedElementsParentsSet) {
    const std::vector<double> red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    const struct {
        const char* body;
        std::vector<double> fill;
    } cases[] = {
        // What the groups around the placed element set is the use's to give: a definition's and a drawn
        // graphic's alike (the drawn one keeps its own).
        {"<g fill='#ff0000'><defs><rect id='r' width='10' height='10'/></defs></g>"
         "<use xlink:href='#r' fill='#00ff00'/>",
         green},
        {"<g fill='#ff0000'><rect id='r' width='10' height='10'/></g><use xlink:href='#r' fill='#00ff00'/>",
         green},
        // What the placed element and the groups within it set stays.
        {"<g fill='#ff0000'><defs><g id='g' fill='#0000ff'><rect width='10' height='10'/></g></defs></g>"
         "<use xlink:href='#g' fill='#00ff00'/>",
         blue},
        // A use placed again: what its own parents gave it is the second use's, what it set stays.
        {"<defs><rect id='r' width='10' height='10'/>"
         "<g fill='#ff0000'><use id='u' xlink:href='#r'/></g></defs><use xlink:href='#u' fill='#00ff00'/>",
         green},
        {"<defs><rect id='r' width='10' height='10'/><g fill='#ff0000'>"
         "<use id='u' xlink:href='#r' fill='#0000ff'/></g></defs><use xlink:href='#u' fill='#00ff00'/>",
         blue},
    };
    for (const auto& c : cases) {
        const svgread::Read read = readSVG(svgOf(c.body), 1.0);
        const auto shapes = read.paths();
        ASSERT_FALSE(shapes.empty()) << c.body;
        // The last shape is the copy. In the row with a drawn rectangle the original comes first
        // and stays red, so looking at the first shape would miss the point.
        EXPECT_EQ(svgread::rgba(shapes.back()->graphicStyle()->fillColor()), c.fill) << c.body;
    }
    // A line width set around the definition does not reach the copy either.
    const svgread::Read read = readSVG(
        svgOf("<g stroke='#ff0000' stroke-width='5'><defs><rect id='r' width='10' height='10'/></defs>"
              "</g><use xlink:href='#r'/>"),
        1.0);
    const auto shapes = read.paths();
    ASSERT_EQ(shapes.size(), 1u);
    // The copy has neither the red stroke nor its width of 5: with nothing set on the use, the
    // width is SVG's initial value of 1.
    EXPECT_FALSE(shapes[0]->graphicStyle()->drawsLine());
    EXPECT_NEAR(shapes[0]->graphicStyle()->lineWidth(), 1, 1e-9);
}

// Opacity is not an inherited property: it fades the symbol's content as a whole, so it goes with
// the copy where a fill from outside would not. It ends up in the alpha of the fill colour, here
// 0.5.
TEST(SVGUseImport, ACopyKeepsTheOpacityOfTheGroupsAroundItsDefinition) {
    const svgread::Read read = readSVG(svgOf("<symbol id='s' opacity='0.5'><rect width='10' height='10' "
                                             "fill='#0000ff'/></symbol><use xlink:href='#s'/>"),
                                       1.0);
    const auto shapes = read.paths();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(svgread::rgba(shapes[0]->graphicStyle()->fillColor()), (std::vector<double>{0, 0, 1, 0.5}));
}

TEST(SVGUseImport, TheOpacityOfAUseAndItsGroupsFadesTheCopysOwnColoursOnce) {
    // The rect's own opacity, the use's and its group's: 0.5 × 0.5 × 0.8 on its own fill and on the stroke
    // it takes from the use alike.
    const svgread::Read read =
        readSVG(svgOf("<defs><rect id='r' width='10' height='10' fill='#0000ff' opacity='0.5'/></defs>"
                      "<g opacity='0.8'><use xlink:href='#r' opacity='0.5' stroke='#ff0000'/></g>"),
                1.0);
    const auto shapes = read.paths();
    ASSERT_EQ(shapes.size(), 1u);
    // Index 3 is the alpha. 0.5 × 0.5 × 0.8 = 0.2; counting the use's opacity a second time on the
    // stroke it supplies would give 0.1.
    EXPECT_NEAR(svgread::rgba(shapes[0]->graphicStyle()->fillColor())[3], 0.2, 1e-6);
    EXPECT_NEAR(svgread::rgba(shapes[0]->graphicStyle()->lineColor())[3], 0.2, 1e-6);
}

// The keyword itself is handed down and resolved at the element that paints, not where it is
// written. In the first row the outer group sets the fill before any colour is known, and the
// inner group's green decides.
TEST(SVGUseImport, CurrentColorTakesTheColourOfTheElementItReaches) {
    const std::vector<double> green{0, 1, 0, 1}, red{1, 0, 0, 1};
    const struct {
        const char* body;
        std::vector<double> fill;
    } cases[] = {
        {"<g fill='currentColor'><g color='#00ff00'><rect width='10' height='10'/></g></g>", green},
        {"<defs><rect id='r' width='10' height='10' fill='currentColor'/></defs>"
         "<use xlink:href='#r' color='#00ff00'/>",
         green},
        // A definition that sets its own colour keeps it.
        {"<defs><rect id='r' width='10' height='10' fill='currentColor' color='#ff0000'/></defs>"
         "<use xlink:href='#r' color='#00ff00'/>",
         red},
    };
    for (const auto& c : cases) {
        const svgread::Read read = readSVG(svgOf(c.body), 1.0);
        const auto shapes = read.paths();
        ASSERT_EQ(shapes.size(), 1u) << c.body;
        EXPECT_EQ(svgread::rgba(shapes[0]->graphicStyle()->fillColor()), c.fill) << c.body;
    }
}

// Level n holds ten to the power n rectangles: l5 equals the cap of 100000, l6 is ten times over
// and l9 is a billion. The read has to stop on the count rather than build the copies first.
TEST(SVGUseImport, UsesOfGroupsOfUsesStopAtTheGraphicsCap) {
    // Each level places ten copies of the one below: a billion rectangles from a few lines.
    std::string body = "<defs><rect id='l0' width='1' height='1'/>";
    for (int level = 1; level <= 9; ++level) {
        // Each group is written after the one its uses name, so the references can be resolved in
        // file order.
        body += "<g id='l" + std::to_string(level) + "'>";
        for (int i = 0; i < 10; ++i)
            body += "<use xlink:href='#l" + std::to_string(level - 1) + "'/>";
        body += "</g>";
    }
    body += "</defs><use xlink:href='#l9'/>";
    VLDSVGReadSettings settings;
    settings.maxGraphics = 100000;
    const svgread::Read read = readSVG(svgOf(body), 1.0, settings);
    // Exceeding the cap fails the read with an error code of its own, unlike faulty shapes, which
    // leave a warning and a code of 0.
    EXPECT_EQ(read.errorCode(), 25);
}

// The triangle's bounds are centred on the symbol's origin, so the centre of each copy is simply
// the use's x and y. The symbol needs overflow='visible': half of the triangle has negative
// coordinates, and a crop would add its outline to the three expected paths.
TEST(SVGUseImport, EveryUsePlacesItsOwnCopyUnderItsOwnTransform) {
    const svgread::Read read =
        readSVG(svgOf("<symbol id='s' overflow='visible'><polygon points='0,-10 10,10 -10,10'/></symbol>"
                      "<use xlink:href='#s' x='60' y='200'/><use xlink:href='#s' x='120' y='200'/>"
                      "<use xlink:href='#s' x='180' y='200' transform='rotate(90 180 200)'/>"),
                1.0);
    const auto shapes = read.paths();
    ASSERT_EQ(shapes.size(), 3u);
    const platform::Point centres[] = {{60, 200}, {120, 200}, {180, 200}};
    for (std::size_t i = 0; i < 3; ++i) {
        const platform::Rect r = shapes[i]->bezPath()->bounds();
        EXPECT_NEAR(platform::midX(r), centres[i].x, 1e-6) << i;
        EXPECT_NEAR(platform::midY(r), centres[i].y, 1e-6) << i;
    }
    // Turned a quarter about the placed origin, the tip points the other way.
    const std::vector<platform::Point> turned = vertices(*shapes[2]->bezPath());
    ASSERT_EQ(turned.size(), 3u);
    // The first vertex is the tip, 10 above the origin, placed at 180, 190. A turn of 90 degrees
    // about 180, 200 takes it to the right, to 190, 200. The turn is about the point in the use's
    // own transform, after its offset has been applied.
    EXPECT_NEAR(turned[0].x, 190, 1e-6);
    EXPECT_NEAR(turned[0].y, 200, 1e-6);
}

// A copy is made by transforming a finished graphic, a drawn shape by reading the element under
// its transform. Both ways have to lead to the same class and outline.
TEST(SVGUseImport, ACopyTurnedOrStretchedByItsUseTakesTheClassThatHoldsIt) {
    // Drawn directly under the same transform, each shape gives the class and outline the copy must match.
    struct Case {
        const char* transform;
        std::string_view rect;
        std::string_view circle;
    };
    const Case cases[] = {
        {"translate(5 7)", "VLDRectangle", "VLDCircle"},
        {"rotate(-10 200 165)", "VLDRotatedRect", "VLDCircle"},
        {"scale(2 1)", "VLDRectangle", "VLDOval"},
        {"rotate(30) scale(2 1)", "VLDRotatedRect", "VLDRotatedOval"},
        {"skewX(20)", "VLDBezier", "VLDBezier"},
    };
    const std::string shapes = "<rect x='10' y='20' width='40' height='30'/><circle cx='100' cy='40' r='15'/>"
                               "<rect x='150' y='20' width='40' height='30' rx='6'/>";
    for (const Case& c : cases) {
        const svgread::Read used = readSVG(svgOf("<defs><g id='pair'>" + shapes +
                                                 "</g></defs><use href='#pair' "
                                                 "transform='" +
                                                 c.transform + "'/>"),
                                           1.0);
        const svgread::Read drawn = readSVG(svgOf("<g transform='" + std::string(c.transform) + "'>" +
                                                  shapes + "</g><rect x='300' width='1' height='1'/>"),
                                            1.0);
        ASSERT_EQ(used.errorCode(), 0) << c.transform;
        const auto copies = used.paths();
        const auto originals = drawn.paths();
        ASSERT_EQ(copies.size(), 3u) << c.transform;
        // The fourth original is the small rectangle written after the group. The comparison below
        // runs over the first three, which match the copies in order.
        ASSERT_EQ(originals.size(), 4u) << c.transform;
        EXPECT_EQ(copies[0]->className(), c.rect) << c.transform;
        EXPECT_EQ(copies[1]->className(), c.circle) << c.transform;
        // Turned or stretched, rounded corners need a path (of either kind): its outline is what counts.
        EXPECT_EQ(copies[2]->className() == "VLDRoundedRectangle",
                  c.rect == "VLDRectangle" && c.circle == "VLDCircle")
            << c.transform;
        for (std::size_t i = 0; i < 3; ++i) {
            // The class of the third shape is left out of this comparison, since rounded corners
            // may be held by either kind of path.
            if (i < 2) {
                EXPECT_EQ(copies[i]->className(), originals[i]->className()) << c.transform << " " << i;
            }
            const platform::Rect got = copies[i]->bezPath()->bounds();
            const platform::Rect want = originals[i]->bezPath()->bounds();
            // The curves of an outline built whole and of one transformed differ by a little, round
            // corners drawn by another class by a little more.
            const double kSlack = i == 2 ? 0.5 : 0.01;
            EXPECT_NEAR(got.origin.x, want.origin.x, kSlack) << c.transform << " " << i;
            EXPECT_NEAR(got.origin.y, want.origin.y, kSlack) << c.transform << " " << i;
            EXPECT_NEAR(got.size.width, want.size.width, kSlack) << c.transform << " " << i;
            EXPECT_NEAR(got.size.height, want.size.height, kSlack) << c.transform << " " << i;
        }
        // The outline stays what it was once the graphic rebuilds it from its own values.
        auto* rebuilt = const_cast<VLDBezier*>(copies[0]);
        const platform::Rect before = rebuilt->bezPath()->bounds();
        rebuilt->invalidateBounds();
        EXPECT_NEAR(rebuilt->hiddenBounds().size.width, before.size.width, 1e-6) << c.transform;
    }
}

// The rule has to hold for each way an id is looked up: uses by name and by tag, gradients used
// directly or through a link, clip paths and markers, with the definitions before or after the
// reference.
TEST(SVGUseImport, AnIdHeldTwiceNamesItsFirstElement) {
    // Each file draws its probe last; red is what the first element of the id gives, blue the later one.
    const std::string redStops =
        "<stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#ff0000'/>";
    const std::string blueStops =
        "<stop offset='0' stop-color='#0000ff'/><stop offset='1' stop-color='#0000ff'/>";
    // Both stops of a gradient have the same colour, so its start colour alone tells which of the
    // two was taken.
    const std::string twoGradients = "<linearGradient id='g'>" + redStops +
                                     "</linearGradient><linearGradient id='g'>" + blueStops +
                                     "</linearGradient>";
    struct Case {
        const char* name;
        std::string body;
    };
    // In the clip row the first clip, 0 to 300, contains the whole rectangle, while the second
    // starts at 200 and misses it. The marker row relies on marker-mid: the polyline has a single
    // inner point, so one marker is placed, and it has to be the red one.
    const Case cases[] = {
        {"use of a name", "<defs><rect id='a' width='10' height='10' fill='#ff0000'/><rect id='a' width='10' "
                          "height='10' fill='#0000ff'/>"
                          "</defs><use href='#a'/>"},
        {"use of a tag",
         "<defs><rect id='0A1b2C3d' width='10' height='10' fill='#ff0000'/>"
         "<rect id='0A1b2C3d' width='10' height='10' fill='#0000ff'/></defs><use href='#0A1b2C3d'/>"},
        {"a definition before a drawn graphic",
         "<defs><rect id='a' width='10' height='10' fill='#ff0000'/></defs>"
         "<rect id='a' width='10' height='10' fill='#0000ff'/><use href='#a' x='20'/>"},
        {"a drawn graphic before a group member",
         "<rect id='a' width='10' height='10' fill='#ff0000'/><g><rect id='a' width='10' height='10' "
         "fill='#0000ff'/></g>"
         "<use href='#a' x='20'/>"},
        {"late definitions", "<use href='#a'/><defs><rect id='a' width='10' height='10' fill='#ff0000'/>"
                             "<rect id='a' width='10' height='10' fill='#0000ff'/></defs>"},
        {"gradient fill", "<defs>" + twoGradients + "</defs><rect width='10' height='10' fill='url(#g)'/>"},
        {"gradient fill, late",
         "<rect width='10' height='10' fill='url(#g)'/><defs>" + twoGradients + "</defs>"},
        {"gradient link", "<defs>" + twoGradients +
                              "<linearGradient id='h' xlink:href='#g'/></defs>"
                              "<rect width='10' height='10' fill='url(#h)'/>"},
        {"clip path", "<defs><clipPath id='c'><rect width='300' height='300'/></clipPath>"
                      "<clipPath id='c'><rect x='200' width='30' height='30'/></clipPath></defs>"
                      "<rect width='10' height='10' fill='#ff0000' clip-path='url(#c)'/>"},
        {"marker",
         "<defs><marker id='m' overflow='visible'><rect width='4' height='4' fill='#ff0000'/></marker>"
         "<marker id='m' overflow='visible'><rect width='4' height='4' fill='#0000ff'/></marker></defs>"
         "<polyline points='0,0 50,0 100,0' stroke='black' fill='none' marker-mid='url(#m)'/>"},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readSVG(svgOf(c.body), 1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.name;
        const auto shapes = read.paths();
        ASSERT_FALSE(shapes.empty()) << c.name;
        // The last shape is the one that depends on the id. In the rows with a drawn graphic and a
        // use, that is the copy and not the original.
        const VLDBezier& probe = *shapes.back();
        const auto gradient = probe.gradientFill();
        // A fill from a gradient is held apart from the plain fill colour, so the gradient is
        // asked first. One of type none counts as absent.
        const auto colour = gradient && gradient->gradientFillType() != kGradientNone
                                ? svgread::rgba(gradient->startGradientColor())
                                : svgread::rgba(probe.graphicStyle()->fillColor());
        EXPECT_EQ(colour, (std::vector<double>{1, 0, 0, 1})) << c.name;
    }
}

// The first holder keeps the id as its tag, and a second graphic with the same tag would make the
// two indistinguishable. The counting source is not installed here, so nothing is assumed about
// the new tag but that it differs and is not empty.
TEST(SVGUseImport, ALaterGraphicOfAnEightDigitIdGetsATagOfItsOwn) {
    const svgread::Read read = readSVG(
        svgOf("<rect id='0A1b2C3d' width='5' height='5'/><rect id='0A1b2C3d' x='10' width='5' height='5'/>"),
        1.0);
    const auto shapes = read.paths();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->graphicTagString(), "0A1b2C3d");
    EXPECT_NE(shapes[1]->graphicTagString(), "0A1b2C3d");
    EXPECT_FALSE(shapes[1]->graphicTagString().empty());
}
