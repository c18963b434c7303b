// Walls turned into plain graphics, cut by the knife, split at the middle and reversed: the wall itself
// untouched, the new graphics where the wall was.

#include "shapes/VLDWallOpenings.h"

#include "attributes/VLDGraphicStyle.h"
#include "model/GraphicKnife.h"
#include "shapes/PathElementText.h"
#include "shapes/VLDRotatedRect.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

using WallConversionsSettings = VLDWallSpec::Settings;

// Makes a straight wall 10 thick, so a wall along x has its edges at y = -5 and y = 5. One corner
// shape serves both sides of an end, and ends are open unless told otherwise. The settings are
// changed on a copy and put back through the wall spec, after which the bounds are invalidated so
// that none from before the new thickness stay in use.
template <typename WallConversionsWall = VLDWallLine>
Ref<WallConversionsWall> conversionWall(Point a, Point b, std::int32_t startCorners = kWallCornerOpen,
                         std::int32_t endCorners = kWallCornerOpen) {
    registerShapeGraphicClasses();
    const Ref<WallConversionsWall> w = platform::make<WallConversionsWall>();
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo(a);
    centre->lineTo(b);
    w->setBezPath(centre);
    WallConversionsSettings s = w->wallSpec()->settings();
    s.wallThickness = 10;
    s.startLeftWallCornerShape = s.startRightWallCornerShape = startCorners;
    s.endLeftWallCornerShape = s.endRightWallCornerShape = endCorners;
    w->wallSpec()->setSettings(s);
    w->invalidateBounds();
    return w;
}

// An empty list gives an empty string, which is how the tables below say that nothing was made.
std::string conversionTexts(const std::vector<Ref<VLDGraphic>>& graphics) {
    std::string out;
    for (const Ref<VLDGraphic>& g : graphics)
        out += (out.empty() ? "" : " | ") + std::string(g->className()) + ": " + elementText(*g->bezPath());
    return out;
}

// The rect spans the wall's extent along its longer axis and the thickness across it, starting
// from the wall's first point on the other axis. The free wall to (80, 60) runs further in x, so
// it gives 80 by 10 at angle 0, not its length of 100 at a slant. A reversed wall gives the same
// rect as a forward one.
TEST(WallConversions, TheConversionRectLiesAlongTheDominantAxis) {
    struct Case {
        const char* name;
        Ref<VLDWallLine> wall;
        const char* rect;
        Point centre;
        double width, height, angle;
    };
    const Case cases[] = {
        {"horizontal", conversionWall({0, 0}, {100, 0}), "0,-5 100,10", {50, 0}, 100, 10, 0},
        {"reversed", conversionWall({100, 0}, {0, 0}), "0,-5 100,10", {50, 0}, 100, 10, 0},
        {"vertical", conversionWall({0, 0}, {0, 50}), "-5,0 10,50", {0, 25}, 50, 10, std::numbers::pi / 2},
        {"free wall at an angle",
         conversionWall<VLDWallFreePath>({0, 0}, {80, 60}),
         "0,-5 80,10",
         {40, 0},
         80,
         10,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rectText(c.wall->rectForConversion()), c.rect);
        const std::vector<Ref<VLDGraphic>> made = c.wall->convertToClass("VLDRotatedRect");
        ASSERT_EQ(made.size(), 1u);
        const auto* rotated = dynamic_cast<const VLDRotatedRect*>(made[0].get());
        ASSERT_TRUE(rotated);
        EXPECT_EQ(rotated->centerRotatedRect(), c.centre);
        // Width is measured along the wall: the vertical wall's rect is 10 by 50, yet the rotated
        // rect is 50 wide, 10 high and turned by π/2.
        EXPECT_DOUBLE_EQ(rotated->widthRotatedRect(), c.width);
        EXPECT_DOUBLE_EQ(rotated->heightRotatedRect(), c.height);
        EXPECT_DOUBLE_EQ(rotated->angleRotatedRect(), c.angle);
    }
}

// Closed ends join the two edges into one outline and open ends leave them apart. The right edge
// runs backwards, from (100, 5) to (0, 5), so a closed end can carry on from one edge to the other
// without a jump.
TEST(WallConversions, WallsBecomeLinesPathsAndPolygonsByTheirEnds) {
    struct Case {
        const char* name;
        Ref<VLDWallLine> wall;
        const char* target;
        const char* result;
    };
    // Kept outside the table because its pieces' styles are examined again after the loop.
    const Ref<VLDWallLine> filled = conversionWall({0, 0}, {100, 0});
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*filled->graphicStyle());
    style->setDrawsFill(true);
    style->setDrawsLine(true);
    style->setStrokePosition(kStrokePositionFront);
    filled->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    const Case cases[] = {
        {"closed wall to lines", conversionWall({0, 0}, {100, 0}, kWallCornerClosed, kWallCornerClosed),
         "VLDLine",
         "VLDLine: M 0,-5 L 100,-5 | VLDLine: M 100,-5 L 100,5 | VLDLine: M 100,5 L 0,5 | VLDLine: M 0,5 L "
         "0,-5"},
        {"closed wall to a path", conversionWall({0, 0}, {100, 0}, kWallCornerClosed, kWallCornerClosed),
         "VLDPath", "VLDPath: M 0,-5 L 100,-5 L 100,5 L 0,5 L 0,-5"},
        // The start closed: the line runs from an open corner round the closed start to the other.
        {"start-closed wall to a polygon",
         conversionWall({0, 0}, {100, 0}, kWallCornerClosed, kWallCornerOpen), "VLDPolygon",
         "VLDPolygon: M 100,5 L 0,5 L 0,-5 L 100,-5"},
        {"end-closed wall to a polygon", conversionWall({0, 0}, {100, 0}, kWallCornerOpen, kWallCornerClosed),
         "VLDPolygon", "VLDPolygon: M 0,-5 L 100,-5 L 100,5 L 0,5"},
        {"open wall to lines", conversionWall({0, 0}, {100, 0}), "VLDLine",
         "VLDLine: M 0,-5 L 100,-5 | VLDLine: M 100,5 L 0,5"},
        // Stroke in front: the fill piece first, then each edge.
        {"filled open wall to paths", filled, "VLDPath",
         "VLDPath: M 0,-5 L 100,-5 L 100,5 L 0,5 Z M 0,-5 | VLDPath: M 0,-5 L 100,-5 | VLDPath: M 100,5 L "
         "0,5"},
        {"a class outside the list", conversionWall({0, 0}, {100, 0}), "VLDOval", ""},
        {"its own class", conversionWall({0, 0}, {100, 0}), "VLDWallLine", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = elementText(*c.wall->bezPath());
        // An empty expected text also means that the class must be refused, so the answer and the
        // conversion are held to the same list.
        EXPECT_EQ(c.wall->acceptsConvertToClass(c.target), *c.result != 0);
        EXPECT_EQ(conversionTexts(c.wall->convertToClass(c.target)), c.result);
        EXPECT_EQ(elementText(*c.wall->bezPath()), before);
    }
    const std::vector<Ref<VLDGraphic>> paths = filled->convertToClass("VLDPath");
    ASSERT_EQ(paths.size(), 3u);
    // The fill piece must not draw a line and the edge must not fill, or the three pieces together
    // would paint something twice.
    EXPECT_TRUE(paths[0]->graphicStyle()->drawsFill());
    EXPECT_FALSE(paths[0]->graphicStyle()->drawsLine());
    EXPECT_FALSE(paths[1]->graphicStyle()->drawsFill());
    EXPECT_EQ(filled->conversionClassForRotation(), "VLDGroup");
}

TEST(WallConversions, CutsLeaveOpenEndsAndReversingDrawsTheSame) {
    // Shared by both ways of splitting. The two ends made by the cut must be open on both sides,
    // while the outer ends keep the wall's round start and closed end.
    const auto openAtCut = [](const std::vector<Ref<VLDGraphic>>& pieces, const char* expected) {
        EXPECT_EQ(conversionTexts(pieces), expected);
        // Stops only this lambda, before the second piece is indexed; the text comparison above
        // has by then reported what was made.
        ASSERT_EQ(pieces.size(), 2u);
        const WallConversionsSettings& head = dynamic_cast<VLDWallPath&>(*pieces[0]).wallSpec()->settings();
        const WallConversionsSettings& tail = dynamic_cast<VLDWallPath&>(*pieces[1]).wallSpec()->settings();
        EXPECT_EQ(head.endLeftWallCornerShape, kWallCornerOpen);
        EXPECT_EQ(head.endRightWallCornerShape, kWallCornerOpen);
        EXPECT_EQ(head.startLeftWallCornerShape, kWallCornerRound);
        EXPECT_EQ(tail.startLeftWallCornerShape, kWallCornerOpen);
        EXPECT_EQ(tail.startRightWallCornerShape, kWallCornerOpen);
        EXPECT_EQ(tail.endRightWallCornerShape, kWallCornerClosed);
    };
    const Ref<VLDWallLine> wall = conversionWall({0, 0}, {100, 0}, kWallCornerRound, kWallCornerClosed);
    {
        SCOPED_TRACE("knife");
        PathKnifeCut knife;
        // The three values describe one place: fraction 0.5 of segment 0, which is 100 long, is
        // the point (50, 0).
        knife.cutSegment = 0;
        knife.cutPoint = {50, 0};
        knife.uCut = 0.5;
        openAtCut(wall->cutWithKnife(knife), "VLDWallLine: M 0,0 L 50,0 | VLDWallLine: M 50,0 L 100,0");
    }
    {
        SCOPED_TRACE("double vertices");
        // Splitting at the middle must give the same pieces as the knife at 0.5, so the expected
        // text is the same.
        openAtCut(wall->doubleVertices(), "VLDWallLine: M 0,0 L 50,0 | VLDWallLine: M 50,0 L 100,0");
    }

    // Reversed: the same drawing, each corner at the end it stood at.
    WallConversionsSettings s = wall->wallSpec()->settings();
    s.startLeftWallCornerShape = kWallCornerRound;
    s.startRightWallCornerShape = kWallCornerRound;
    // Left and right now differ at the end, where the right corner is still closed from
    // construction. That shows whether reversing swaps sides as well as ends.
    s.endLeftWallCornerShape = kWallCornerHalfForward;
    wall->wallSpec()->setSettings(s);
    wall->didChange();
    const Ref<VLDGraphic> reversed = wall->reversePath();
    EXPECT_EQ(elementText(*reversed->bezPath()), "M 100,0 L 0,0");
    const WallConversionsSettings& r = dynamic_cast<VLDWallPath&>(*reversed).wallSpec()->settings();
    // Going the other way, left becomes right: the old start left corner is now end right, the old
    // end left is start right, and the old end right is start left.
    EXPECT_EQ(r.endRightWallCornerShape, kWallCornerRound);
    EXPECT_EQ(r.startRightWallCornerShape, kWallCornerHalfForward);
    EXPECT_EQ(r.startLeftWallCornerShape, kWallCornerClosed);
    const Ref<BezierPath> fill = wall->wallFillPath();
    const Ref<BezierPath> reversedFill = dynamic_cast<VLDWallLine&>(*reversed).wallFillPath();
    // The paths run in opposite directions, so the fills are compared point by point. The grid
    // reaches 8 beyond the ends and 8 either side of the centre line, past the half thickness of
    // 5, so it tests points outside the wall too.
    for (double x = -8; x <= 108; x += 2.5)
        for (double y = -8; y <= 8; y += 1.5)
            EXPECT_EQ(fill->containsPoint({x, y}), reversedFill->containsPoint({x, y})) << x << "," << y;

    // Mates, their meeting points and the end joins go with their ends too.
    s.startMated = true;
    s.startWallJoinStyle = kWallJoinRound;
    // The point keeps its coordinates when reversed and changes only its slot, from start left to
    // end right.
    s.startLeftWallMatchPoint = {-1, -6};
    wall->wallSpec()->setSettings(s);
    const Ref<VLDGraphic> mated = wall->reversePath();
    const WallConversionsSettings& m = dynamic_cast<VLDWallPath&>(*mated).wallSpec()->settings();
    EXPECT_TRUE(m.endMated);
    EXPECT_FALSE(m.startMated);
    EXPECT_EQ(m.endWallJoinStyle, kWallJoinRound);
    EXPECT_EQ(m.endRightWallMatchPoint, (Point{-1, -6}));
    // Two reversals have been made by now, and the wall's own path still runs from (0, 0) to (100,
    // 0).
    EXPECT_EQ(elementText(*wall->bezPath()), "M 0,0 L 100,0");
}

} // namespace
