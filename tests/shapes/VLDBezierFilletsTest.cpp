/*
 * Builds path graphics from short text paths, runs the fillet, unjoin and shape operations on
 * them, and compares what comes back by class name, element kinds and end points. Results arrive
 * as graphics, so a test first checks that there is a result, then casts it to a path graphic and
 * reads its elements by index. Arc control points are mostly left out of the comparison, because
 * kinds and end points already fix where an arc starts and stops. A right-angle corner shows up as
 * two curves in a row, and a closed path ends in a close followed by one more move, which shifts
 * none of the earlier indices.
 */
#include "shapes/PathElementText.h"
#include "shapes/VLDBezier.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "shapes/PathClassNames.h"
#include "shapes/VLDDiamond.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDPolygon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

class PathFilletTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one, so the tests share the
    // registered classes but no graphics.
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }

    // Each call makes a new graphic, so a test can fillet one without touching another built from
    // the same text.
    static Ref<VLDBezier> pathGraphic(const std::string& text) {
        const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
        graphic->setBezPath(pathFromText(text));
        return graphic;
    }
    // The graphic is dereferenced before the cast, so a null result has to be ruled out by an
    // ASSERT first. A result of another class makes the reference cast throw std::bad_cast, which
    // fails the test.
    static const VLDBezier& asPath(const Ref<VLDGraphic>& graphic) {
        return dynamic_cast<const VLDBezier&>(*graphic);
    }
    // The element kinds as letters: M, L, C, Z.
    static std::string kinds(const BezierPath& path) {
        std::string text;
        // The element kind is used as an index into "MLCZ", so this depends on the enumeration
        // running move, line, curve, close from 0. A closed triangle with two drawn lines reads
        // "MLLZM", the last M being the move that follows a close.
        for (int i = 0; i < path.elementCount(); ++i)
            text += "MLCZ"[static_cast<int>(path.elementAt(i))];
        return text;
    }
};

} // namespace

TEST_F(PathFilletTest, TwoLinesMeetingAtACornerBecomeLineArcLine) {
    const Ref<VLDBezier> e = pathGraphic("M 0,0 L 100,0");
    const Ref<VLDBezier> f = pathGraphic("M 100,0 L 100,60");
    Point center;
    const Ref<VLDGraphic> joined = e->filletWithGraphic(*f, 10, 0, &center);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->className(), VLDBezier::kClassName);
    const BezierPath& path = *asPath(joined).bezPath();
    EXPECT_EQ(kinds(path), "MLCCL");
    EXPECT_EQ(pointText(path.elementEndPoint(1)), "90,0");
    EXPECT_EQ(pointText(path.elementEndPoint(3)), "100,10");
    EXPECT_EQ(pointText(path.elementEndPoint(4)), "100,60");
    EXPECT_EQ(pointText(center), "90,10");
    // A path without elements has no line to meet, and the answer is a null graphic. The centre
    // pointer may be null when the caller does not want the centre.
    EXPECT_FALSE(e->filletWithGraphic(*pathGraphic(""), 10, 0, nullptr));
}

// The corner is the same in all four cases and only the drawing directions differ. The result has
// to start at the far end of E and finish at the far end of F, so a path that runs the wrong way
// must come out reversed.
TEST_F(PathFilletTest, PathsOfSeveralSegmentsJoinHeadToTailThroughTheFillet) {
    struct Case {
        const char* name;
        const char* e;
        const char* f;
        const char* expected;
    };
    const Case cases[] = {
        {"end to end", "M 0,0 L 50,0 L 100,0", "M 100,60 L 100,30 L 100,0", "MLLCCLL"},
        {"start to start", "M 100,0 L 50,0 L 0,0", "M 100,0 L 100,30 L 100,60", "MLLCCLL"},
        {"end to start", "M 0,0 L 50,0 L 100,0", "M 100,0 L 100,30 L 100,60", "MLLCCLL"},
        {"start to end", "M 100,0 L 50,0 L 0,0", "M 100,60 L 100,30 L 100,0", "MLLCCLL"},
    };
    for (const Case& test : cases) {
        const Ref<VLDGraphic> joined =
            pathGraphic(test.e)->filletWithGraphic(*pathGraphic(test.f), 10, 0, nullptr);
        ASSERT_TRUE(joined) << test.name;
        const BezierPath& path = *asPath(joined).bezPath();
        EXPECT_EQ(kinds(path), test.expected) << test.name;
        // Through all of E, round the corner at (100, 0), through all of F.
        const std::string text = elementText(path);
        // Only the first 22 and last 25 characters are compared, which leaves out the control
        // points of the two arc curves between them.
        EXPECT_EQ(text.substr(0, 22), "M 0,0 L 50,0 L 90,0 C ") << test.name;
        EXPECT_EQ(text.substr(text.size() - 25), " 100,10 L 100,30 L 100,60") << test.name;
    }
}

// The new path starts where segment 0 meets its first arc, at (90,0), and not at the old start
// (0,0). That way the corner at (0,0) is rounded like the others, as elements 10 and 11, and the
// close itself draws what is left of segment 0, from (10,0) to (90,0).
TEST_F(PathFilletTest, ClosedPathRoundsEveryCornerAndClosesAlongSegmentZero) {
    const Ref<VLDBezier> rectangle = pathGraphic("M 0,0 L 100,0 L 100,60 L 0,60 Z");
    const std::vector<Ref<VLDGraphic>> result = rectangle->closedPathFilletWithRadius(10, 0, false);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0]->className(), VLDPath::kClassName);
    const BezierPath& path = *asPath(result[0]).bezPath();
    EXPECT_EQ(kinds(path), "MCCLCCLCCLCCZM");
    EXPECT_EQ(pointText(path.elementEndPoint(0)), "90,0");
    EXPECT_EQ(pointText(path.elementEndPoint(2)), "100,10");
    EXPECT_EQ(pointText(path.elementEndPoint(3)), "100,50");
    EXPECT_EQ(pointText(path.elementEndPoint(6)), "10,60");
    EXPECT_EQ(pointText(path.elementEndPoint(9)), "0,10");
    // The closing line runs straight from the last arc back to the start along segment 0.
    EXPECT_EQ(pointText(path.elementEndPoint(11)), "10,0");
}

// The vertex (50,0) lies on a straight line between its neighbours, so there is no corner to
// round, but it must not vanish from the path either. In the closed case it becomes the start
// point, which adds one line before the first arc compared with the plain rectangle.
TEST_F(PathFilletTest, StraightThroughVerticesKeepTheirPoint) {
    const Ref<VLDBezier> polygon = pathGraphic("M 0,0 L 50,0 L 100,0 L 100,60 L 0,60 Z");
    const std::vector<Ref<VLDGraphic>> closed = polygon->closedPathFilletWithRadius(10, 0, false);
    ASSERT_EQ(closed.size(), 1u);
    const BezierPath& path = *asPath(closed[0]).bezPath();
    EXPECT_EQ(kinds(path), "MLCCLCCLCCLCCZM");
    EXPECT_EQ(pointText(path.elementEndPoint(0)), "50,0");
    EXPECT_EQ(pointText(path.elementEndPoint(12)), "10,0");

    const Ref<VLDBezier> open = pathGraphic("M 0,0 L 50,0 L 100,0 L 100,60");
    const std::vector<Ref<VLDGraphic>> rounded = open->pathFilletWithRadius(10, 0, false);
    ASSERT_EQ(rounded.size(), 1u);
    // The text is cut inside the first control point. Each of the two curves covers 45 degrees,
    // whose control arm is 4/3 * tan(11.25 degrees) * 10, about 2.65, which puts the control at
    // 92.65. A single 90 degree curve would have it near 95.5.
    EXPECT_EQ(elementText(*asPath(rounded[0]).bezPath()).substr(0, 26), "M 0,0 L 50,0 L 90,0 C 92.6");
    EXPECT_EQ(kinds(*asPath(rounded[0]).bezPath()), "MLLCCL");
}

TEST_F(PathFilletTest, StartToEndRoundsTheJointAndCloses) {
    const Ref<VLDBezier> graphic = pathGraphic("M 0,0 L 100,0 L 50,80 L 0,10");
    // This call changes the graphic itself, so the path is read back from the same object. The
    // ends (0,0) and (0,10) do not touch, yet the outcome keeps three lines, gains one arc between
    // the last and the first of them, and is closed.
    graphic->filletStartToEndWithRadius(5, 0, nullptr);
    EXPECT_EQ(kinds(*graphic->bezPath()), "MLCCLLZM");

    // With a single line the first and last segment are the same one, so there is no joint and the
    // path stays as it was.
    const Ref<VLDBezier> single = pathGraphic("M 0,0 L 100,0");
    single->filletStartToEndWithRadius(5, 0, nullptr);
    EXPECT_EQ(elementText(*single->bezPath()), "M 0,0 L 100,0");
}

// A move between two subpaths is not enough by these cases: where a subpath after the move has
// just one line the answer is no, and with two lines on both sides it is yes. The closed triangle
// also has a second move, but that one merely trails the close and starts nothing.
TEST_F(PathFilletTest, UnjoinNeedsAMoveInsideThePath) {
    struct Case {
        const char* path;
        bool can;
    };
    const Case cases[] = {
        {"M 0,0 L 10,0 M 20,0 L 30,0", false},
        {"M 0,0 L 10,0 L 10,10 M 20,0 L 30,0", false},
        {"M 0,0 L 10,0 L 10,10 M 20,0 L 30,0 L 30,10", true},
        {"M 0,0 L 10,0 L 10,10 Z", false},
        {"M 0,0 L 10,0 L 10,10 Z M 20,0 L 30,0 L 30,10 Z", true},
    };
    for (const Case& test : cases)
        EXPECT_EQ(pathGraphic(test.path)->canUnjoin(), test.can) << test.path;
}

// The gap of 0.001 between (10,0) and (10.001,0) counts as touching. The second move is dropped,
// the point of the first subpath is kept, and one continuous path comes back. Subpaths that lie
// apart come back one graphic each, in path order, with curves kept as curves.
TEST_F(PathFilletTest, UnjoinSplitsSubpathsButJoinsTouchingOnes) {
    const std::vector<Ref<VLDGraphic>> touching =
        pathGraphic("M 0,0 L 10,0 M 10.001,0 L 20,5")->unjoinGraphicPath();
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(elementText(*asPath(touching[0]).bezPath()), "M 0,0 L 10,0 L 20,5");

    const std::vector<Ref<VLDGraphic>> apart =
        pathGraphic("M 0,0 L 10,0 L 10,10 M 50,50 C 60,50 70,60 70,70")->unjoinGraphicPath();
    ASSERT_EQ(apart.size(), 2u);
    EXPECT_EQ(elementText(*asPath(apart[0]).bezPath()), "M 0,0 L 10,0 L 10,10");
    EXPECT_EQ(apart[1]->className(), VLDBezier::kClassName);
    EXPECT_EQ(elementText(*asPath(apart[1]).bezPath()), "M 50,50 C 60,50 70,60 70,70");
}

// The curve runs from mid point to mid point, here (50,0) and (100,50), with the corner (100,0)
// pulling on it. The outer half of the first and last line stays straight but is written as a
// curve with its controls at the thirds, 16.67 and 33.33.
TEST_F(PathFilletTest, ShapingAnOpenPolylineCurvesThroughTheMidPoints) {
    const std::vector<Ref<VLDGraphic>> corner =
        pathGraphic("M 0,0 L 100,0 L 100,100")->shapePathWithFactor(0);
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_EQ(corner[0]->className(), VLDBezier::kClassName);
    EXPECT_EQ(elementText(*asPath(corner[0]).bezPath()),
              "M 0,0 C 16.67,0 33.33,0 50,0 C 100,0 100,0 100,50 C 100,66.67 100,83.33 100,100");

    // The factor moves both controls from the corner along their lines by that share of the whole
    // line: 100 - 0.5 * 100 = 50. At 0.5 they reach the mid points, so the corner is cut by a
    // straight chord. The substring skips the 29 characters up to the first mid point.
    const std::vector<Ref<VLDGraphic>> cut = pathGraphic("M 0,0 L 100,0 L 100,100")->shapePathWithFactor(0.5);
    EXPECT_EQ(elementText(*asPath(cut[0]).bezPath()).substr(29, 27), "C 50,0 100,50 100,50 C 100,");
}

// A closed path has no loose ends, so it starts at the mid point of its first line and has one
// curve per corner. With factor 0.25 the first control sits at 100 - 0.25 * 100 = 75.
TEST_F(PathFilletTest, ShapingAClosedPathGivesAClosedCurve) {
    const std::vector<Ref<VLDGraphic>> shaped =
        pathGraphic("M 0,0 L 100,0 L 100,100 L 0,100 Z")->shapePathWithFactor(0.25);
    ASSERT_EQ(shaped.size(), 1u);
    EXPECT_EQ(
        elementText(*asPath(shaped[0]).bezPath()),
        "M 50,0 C 75,0 100,25 100,50 C 100,75 75,100 50,100 C 25,100 0,75 0,50 C 0,25 25,0 50,0 Z M 50,0");
    const Ref<VLDBezier> oneSegment = pathGraphic("M 0,0 L 100,0");
    // A single segment cannot be shaped into a closed curve. The same object comes back, not a
    // copy, which is why the pointers are compared.
    EXPECT_EQ(oneSegment->shapeClosedPath(*oneSegment->bezPath(), 0.25).get(), oneSegment.get());
}

TEST_F(PathFilletTest, FilletedRectangleComesWithRedMarkerCircles) {
    const Ref<VLDBezier> rectangle = pathGraphic("M 0,0 L 100,0 L 100,60 L 0,60 Z");
    const std::vector<Ref<VLDGraphic>> result = rectangle->closedPathFilletWithRadius(10, 0, true);
    ASSERT_EQ(result.size(), 5u);
    // The circles follow the order in which corners are rounded, starting with the one at the end
    // of segment 0, so the corner at the path's start (0,0) comes last. Each centre is the corner
    // moved inwards by the radius along both sides, and the width is twice the radius.
    const char* centres[] = {"90,10", "90,50", "10,50", "10,10"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(result[i]->className(), pathclass::kCircle) << i;
        const platform::Rect r = result[i]->hiddenBounds();
        EXPECT_EQ(pointText({platform::midX(r), platform::midY(r)}), centres[i]) << i;
        EXPECT_NEAR(r.size.width, 20, 1e-9) << i;
        const VLDGraphicStyle& style = *result[i]->graphicStyle();
        EXPECT_TRUE(style.lineColor()->isEqual(*platform::Color::calibratedRGB(1, 0, 0))) << i;
        EXPECT_EQ(style.lineWidth(), 0.5) << i;
        EXPECT_FALSE(style.drawsFill()) << i;
        EXPECT_TRUE(style.drawsLine()) << i;
    }
    EXPECT_EQ(result[4]->className(), VLDPath::kClassName);
    // Without circles only the path comes back.
    EXPECT_EQ(rectangle->closedPathFilletWithRadius(10, 0, false).size(), 1u);
}

// The class depends on the proportions of each closed subpath: equal sides give a square or a
// circle, unequal ones a rectangle or an oval. The move left after the last close gives no piece
// of its own.
TEST_F(PathFilletTest, UnjoinRecognisesRectanglesSquaresAndOvals) {
    const Ref<VLDBezier> squares =
        pathGraphic("M 0,0 L 10,0 L 10,10 L 0,10 Z M 50,50 L 70,50 L 70,70 L 50,70 Z");
    ASSERT_TRUE(squares->canUnjoin());
    const std::vector<Ref<VLDGraphic>> two = squares->unjoinGraphicPath();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->className(), pathclass::kSquare);
    EXPECT_EQ(two[1]->className(), pathclass::kSquare);
    EXPECT_EQ(two[1]->hiddenBounds(), platform::makeRect(50, 50, 20, 20));

    const Ref<BezierPath> mixed = pathFromText("M 0,0 L 40,0 L 40,10 L 0,10 Z");
    mixed->appendOvalInRect(platform::makeRect(100, 100, 60, 30));
    mixed->appendOvalInRect(platform::makeRect(200, 200, 30, 30));
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(mixed);
    const std::vector<Ref<VLDGraphic>> pieces = graphic->unjoinGraphicPath();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->className(), pathclass::kRectangle);
    EXPECT_EQ(pieces[0]->hiddenBounds(), platform::makeRect(0, 0, 40, 10));
    EXPECT_EQ(pieces[1]->className(), pathclass::kOval);
    EXPECT_EQ(pieces[1]->hiddenBounds(), platform::makeRect(100, 100, 60, 30));
    EXPECT_EQ(pieces[2]->className(), pathclass::kCircle);
}

TEST_F(PathFilletTest, EachShapeFilletsItsCornersThroughTheOneEntry) {
    // The fillet command asks every shape the same way; open paths round the corners between their ends,
    // polygons and diamonds every corner, each with one marker circle per rounded corner in front.
    const auto shaped = [](Ref<VLDBezier> graphic, const std::string& text) {
        graphic->setBezPath(pathFromText(text));
        return graphic;
    };
    struct Case {
        const char* name;
        Ref<VLDBezier> graphic;
        // Counts the rounded corners. The filleted path follows the circles, so the result holds
        // one graphic more than this.
        std::size_t circles;
        const char* kinds;
    };
    const Ref<VLDDiamond> diamond = platform::make<VLDDiamond>();
    diamond->bezCreateWithRect({{0, 0}, {100, 60}});
    const Case cases[] = {
        {"open path", shaped(platform::make<VLDPath>(), "M 0,0 L 100,0 L 100,60 L 0,60"), 2, "MLCCLCCL"},
        {"triangle", shaped(platform::make<VLDPolygon>(), "M 0,0 L 100,0 L 50,80 Z"), 3, "MCCLCCLCCZM"},
        {"diamond", diamond, 4, "MCCLCCLCCLCCZM"},
    };
    for (const Case& test : cases) {
        const std::vector<Ref<VLDGraphic>> result = test.graphic->filletWithRadius(5, 0, true);
        ASSERT_EQ(result.size(), test.circles + 1) << test.name;
        for (std::size_t i = 0; i < test.circles; ++i)
            EXPECT_EQ(result[i]->className(), pathclass::kCircle) << test.name << " " << i;
        EXPECT_EQ(result.back()->className(), VLDPath::kClassName) << test.name;
        EXPECT_EQ(kinds(*asPath(result.back()).bezPath()), test.kinds) << test.name;
        // The same graphic is filleted a second time, so the first call must have left its path as
        // it was.
        EXPECT_EQ(test.graphic->filletWithRadius(5, 0, false).size(), 1u) << test.name;
    }
    EXPECT_TRUE(diamond->acceptsFillet());
}
