// The straight wall: its outlines for each corner shape, its handles and what dragging them does, its
// stored form, and mating with other walls.

#include "shapes/VLDWallLine.h"

#include "attributes/PathCapturingContext.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDColorModification.h"
#include "geometry/VLDMouseTrail.h"
#include "model/GraphicFakes.h"
#include "model/VLDGroup.h"
#include "shapes/PathCreationScript.h"
#include "shapes/PathElementText.h"
#include "shapes/VLDWallMateBatch.h"
#include "shapes/VLDWallMateIndex.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

using WallLineSettings = VLDWallSpec::Settings;

// Walls of a document whose mate search walks the document's graphics, at a half handle width of 5.
class WallTest : public ::testing::Test {
protected:
    // Half a handle width is also how near two ends must be to mate, and the handle sizes and the
    // least thickness scale with it. At 5 the least thickness is 15.
    void SetUp() override {
        doc.controller.halfHandleWidth = 5;
        doc.controller.hitDistance = 3;
    }
    // Declared ahead of the document, so it is set up before it and torn down after it.
    FakeSelectableGraphicsScope selectableGraphics;

    // A wall of the document from a to b, every corner of the code, a style without a line.
    Ref<VLDWallLine> wall(Point a, Point b, double thickness, std::int32_t corners = kWallCornerOpen,
                          bool inDocument = true) {
        const Ref<VLDWallLine> w = platform::make<VLDWallLine>();
        const Ref<BezierPath> centre = BezierPath::path();
        centre->moveTo(a);
        centre->lineTo(b);
        w->setBezPath(centre);
        WallLineSettings s = w->wallSpec()->settings();
        s.wallThickness = thickness;
        s.startLeftWallCornerShape = s.endLeftWallCornerShape = s.endRightWallCornerShape =
            s.startRightWallCornerShape = corners;
        // Both ends start with a mitre join, so a bevel or round join seen later comes from the
        // step being tested and not from a default.
        s.startWallJoinStyle = s.endWallJoinStyle = kWallJoinMiter;
        w->wallSpec()->setSettings(s);
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*w->graphicStyle());
        style->setDrawsLine(false);
        style->setDrawsFill(true);
        w->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        // Walls put into the document stay in its list until the test ends or clears it. Tests
        // that build walls on the same spot in a loop clear the list after each pass, or the
        // leftovers would be candidates for mating in the next one.
        if (inDocument) {
            w->setGraphicDocument(&doc);
            doc.graphics.push_back(w);
        }
        w->invalidateBounds();
        return w;
    }

    // The codes are given in the order the outline runs: out along the left side, back along the
    // right. The wall is told of the change afterwards, since writing to the spec alone does not
    // go through the wall.
    static void setCorners(VLDWallPath& w, std::int32_t sl, std::int32_t el, std::int32_t er,
                           std::int32_t sr) {
        WallLineSettings s = w.wallSpec()->settings();
        s.startLeftWallCornerShape = sl;
        s.endLeftWallCornerShape = el;
        s.endRightWallCornerShape = er;
        s.startRightWallCornerShape = sr;
        w.wallSpec()->setSettings(s);
        w.didChange();
    }

    FakeDocument doc;
};

// The stroked outline may consist of two separate sides, left open where a corner shape draws no
// end line. The fill outline is one closed shape, so the two are compared as separate texts.
std::string strokeText(const VLDWallLine& w) {
    return elementText(*w.bezPathForDrawing());
}

std::string fillText(const VLDWallLine& w) {
    return elementText(*w.wallFillPath());
}

// Compares by distance, since match points come from line crossings and carry rounding. A NaN
// coordinate makes the comparison false, so it fails rather than passes.
bool near(Point a, Point b, double tolerance = 1e-4) {
    return distanceBetweenPoints(a, b) < tolerance;
}

// In the expected texts the left side is drawn from start to end at y = -5 and the right side back
// from end to start at y = 5. An M in the middle of a stroke is the gap, or the meeting point,
// between the two sides.
TEST_F(WallTest, OutlinesFollowTheCornerShapes) {
    struct Case {
        const char* name;
        std::int32_t sl, el, er, sr;
        const char* stroke;
        const char* fill;
    };
    constexpr std::int32_t kOpen = kWallCornerOpen;
    constexpr std::int32_t kClosed = kWallCornerClosed;
    // A closed end is drawn in two halves that meet on the centre line, one for each corner, so a
    // wall can close half of an end. Half back pulls the edges in to x = 5, but the fill still
    // runs to the centre point (0, 0). Half forward pushes them out to 105, and folded slants from
    // 100 to a tip at (105, 0).
    const Case cases[] = {
        {"open", kOpen, kOpen, kOpen, kOpen, "M 0,-5 L 100,-5 M 100,5 L 0,5",
         "M 0,-5 L 100,-5 L 100,5 L 0,5 Z M 0,-5"},
        {"closed", kClosed, kClosed, kClosed, kClosed,
         "M 0,0 L 0,-5 L 100,-5 L 100,0 M 100,0 L 100,5 L 0,5 L 0,0",
         "M 0,0 L 0,-5 L 100,-5 L 100,0 L 100,0 L 100,5 L 0,5 L 0,0 Z M 0,0"},
        {"half back at the start", kWallCornerHalfBack, kOpen, kOpen, kWallCornerHalfBack,
         "M 5,-5 L 100,-5 M 100,5 L 5,5", "M 5,-5 L 100,-5 L 100,5 L 5,5 L 0,0 Z M 5,-5"},
        {"half forward at the end", kOpen, kWallCornerHalfForward, kWallCornerHalfForward, kOpen,
         "M 0,-5 L 105,-5 L 105,-5 M 105,5 L 0,5", "M 0,-5 L 105,-5 L 105,-5 L 105,5 L 0,5 Z M 0,-5"},
        {"folded at the end", kOpen, kWallCornerFolded, kWallCornerFolded, kOpen,
         "M 0,-5 L 100,-5 L 105,0 M 105,0 L 100,5 L 0,5",
         "M 0,-5 L 100,-5 L 105,0 L 105,0 L 100,5 L 0,5 Z M 0,-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDWallLine> w = wall({0, 0}, {100, 0}, 10, kOpen, false);
        // The wall starts open and gets its corners afterwards, so the outlines must follow a
        // change and not just the first build. It is outside the document, so no mating can alter
        // the codes.
        setCorners(*w, c.sl, c.el, c.er, c.sr);
        EXPECT_EQ(strokeText(*w), c.stroke);
        EXPECT_EQ(fillText(*w), c.fill);
    }
}

// With thickness 10 the radius is 5. The start cap begins at its outermost point (-5, 0) and its
// first curve is the quarter up to (0, -5).
TEST_F(WallTest, RoundEndsAreHalfCirclesTurningOverTheEnd) {
    const Ref<VLDWallLine> w = wall({0, 0}, {100, 0}, 10, kWallCornerRound, false);
    const Ref<BezierPath> stroke = w->bezPathForDrawing();
    Point points[3];
    ASSERT_EQ(stroke->elementAt(0, points), platform::PathElement::moveTo);
    EXPECT_TRUE(near(points[0], {-5, 0}));
    // The start arc rises from (−5, 0) to the left edge, not round through the right one.
    ASSERT_EQ(stroke->elementAt(1, points), platform::PathElement::curveTo);
    EXPECT_TRUE(near(points[2], {0, -5}));
    // For a curve the array holds two control points and then the end, so this reads the first
    // control point. A negative y means the curve sets off towards the left edge.
    EXPECT_LT(points[0].y, 0);
    // The bounds confirm the whole shape: 5 past both ends, and no higher than the wall's
    // thickness.
    const Rect bounds = stroke->bounds();
    EXPECT_NEAR(bounds.origin.x, -5, 1e-3);
    EXPECT_NEAR(bounds.origin.x + bounds.size.width, 105, 1e-3);
    EXPECT_NEAR(bounds.origin.y, -5, 1e-3);
    EXPECT_NEAR(bounds.size.height, 10, 1e-3);
}

// Arrow size 8 times a quarter of the thickness puts the tip 20 past the end, at x = 120. The
// barbs stand half a thickness before the end, at 95, so the head is 25 long. Pitch 160 leaves 20°
// to either side, and 25 × tan 20° gives 9.099256. The side lines stop at 95 and run on into the
// head without a second move.
TEST_F(WallTest, AnOpenArrowheadEndsTheWallInOneSubpath) {
    const Ref<VLDWallLine> w = wall({0, 0}, {100, 0}, 10, kWallCornerOpen, false);
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowForm(1);
    arrow->setArrowAtBackEnd(true);
    arrow->setArrowSize(8);
    arrow->setArrowPitchInDegrees(160);
    w->setArrow(VLDArrow::withArrow(*arrow));
    EXPECT_EQ(strokeText(*w), "M 0,-5 L 95,-5 L 95,-9.099256 L 120,0 L 95,9.099256 L 95,5 L 0,5");
    // The arrowhead closes the end, so the end counts as closed and its corners may no longer be
    // set automatically.
    EXPECT_TRUE(w->closedEndWallPath());
    EXPECT_FALSE(w->automateAllowedForEndWallPath());
}

// Half the thickness is 5 and a fifth of that is 1, so a length of 0.4 is too short for a proper
// outline. The stroke becomes a square reaching 1 to every side of the start point, while the fill
// keeps the real 0.4 by 10 band.
TEST_F(WallTest, AWallShorterThanAFifthOfItsHalfThicknessIsASmallSquare) {
    const Ref<VLDWallLine> w = wall({0, 0}, {0.4, 0}, 10, kWallCornerOpen, false);
    EXPECT_EQ(strokeText(*w), "M -1,-1 L 1,-1 L 1,1 L -1,1 Z M -1,-1");
    EXPECT_EQ(fillText(*w), "M 0,-5 L 0.4,-5 L 0.4,5 L 0,5 Z M 0,-5");
}

// The fill outline of a wall covers what a stroke of its centre line at its thickness paints, with the
// cap its end shape stands for.
TEST_F(WallTest, FillOutlinesMatchAStrokeOfTheCentreLine) {
    struct Case {
        const char* name;
        std::int32_t corners;
        platform::LineCapStyle cap;
        int tolerance; // the edge pixels where the curves' approximation of a circle differs from Cairo's
    };
    const Case cases[] = {{"open, butt", kWallCornerOpen, platform::LineCapStyle::butt, 4},
                          {"half forward, square", kWallCornerHalfForward, platform::LineCapStyle::square, 4},
                          {"round", kWallCornerRound, platform::LineCapStyle::round, 12}};
    constexpr int kSide = 200;
    // Each call draws on a bitmap of its own that starts white, so the two pictures share nothing
    // but the wall's geometry. The flush comes before the bitmap is handed back for reading.
    const auto render = [](const std::function<void(platform::GraphicsContext&)>& draw) {
        Ref<platform::BitmapImageRep> bitmap =
            platform::BitmapImageRep::create(kSide, kSide, 8, 4, true, false, platform::kDeviceRGBColorSpace);
        Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        context->fillRect(platform::makeRect(0, 0, kSide, kSide), *platform::Color::calibratedRGB(1, 1, 1));
        draw(*context);
        context->flushGraphics();
        return bitmap;
    };
    for (const Case& c : cases) {
        // A horizontal and a vertical wall are both tried, so a cap that was right along one axis
        // and turned wrongly along the other would be caught.
        for (const auto& ends : {std::pair<Point, Point>{{40, 100}, {160, 100}}, {{100, 30}, {100, 170}}}) {
            SCOPED_TRACE(c.name);
            const Ref<VLDWallLine> w = wall(ends.first, ends.second, 30, c.corners, false);
            const auto black = platform::Color::calibratedRGB(0, 0, 0);
            const Ref<platform::BitmapImageRep> filled = render(
                [&](platform::GraphicsContext& context) { context.fillPath(*w->wallFillPath(), *black); });
            const Ref<platform::BitmapImageRep> stroked = render([&](platform::GraphicsContext& context) {
                // The centre line is copied before the width and cap are set, so these do not end
                // up on the wall's own path.
                const Ref<BezierPath> centre = w->bezPath()->copy();
                centre->setLineWidth(30);
                centre->setLineCapStyle(c.cap);
                context.strokePath(*centre, *black);
            });
            int inked = 0;
            int differing = 0;
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    unsigned a[4] = {};
                    unsigned b[4] = {};
                    filled->getPixel(x, y, a);
                    stroked->getPixel(x, y, b);
                    // Pixels count as black below half intensity, which settles antialiased edges
                    // one way or the other. The stroke's black pixels are counted, and then those
                    // black in just one of the two pictures.
                    inked += b[0] < 128;
                    differing += (a[0] < 128) != (b[0] < 128);
                }
            }
            // Two blank pictures would agree perfectly, so a minimum of ink is required. The
            // shorter wall covers 120 × 30 = 3600 pixels before any cap is added.
            EXPECT_GT(inked, 3000);
            EXPECT_LE(differing, c.tolerance) << "pixels painted by one and not the other";
        }
    }
}

// At thickness 4 the dimension line lies 2 from the centre line: y = -2 outside and y = 2 inside.
// The diagonal is treated as vertical, so its outside is 2 towards +x, which moves (0, 0) to (2,
// 0) and (5, 5) to (7, 5).
TEST_F(WallTest, DimensionPathsLieOnTheSideTheSpecNames) {
    struct Case {
        const char* name;
        Point a, b;
        std::int32_t dimension;
        const char* path;
    };
    const Case cases[] = {
        {"outside", {0, 0}, {10, 0}, kWallDimensionOutside, "M 0,-2 L 10,-2"},
        {"inside", {0, 0}, {10, 0}, kWallDimensionInside, "M 0,2 L 10,2"},
        {"center", {0, 0}, {10, 0}, kWallDimensionCenter, ""},
        {"a diagonal counts as vertical", {0, 0}, {5, 5}, kWallDimensionOutside, "M 2,0 L 7,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDWallLine> w = wall(c.a, c.b, 4, kWallCornerOpen, false);
        WallLineSettings s = w->wallSpec()->settings();
        s.wallDimension = c.dimension;
        w->wallSpec()->setSettings(s);
        EXPECT_EQ(elementText(*w->generateWallDimensionPath()), c.path);
        // For a centred dimension no path is generated, and the wall hands out its centre line
        // itself. The pointers are compared because it is the same object and not an equal copy.
        if (c.dimension == kWallDimensionCenter) {
            EXPECT_EQ(w->bezPathForDimensions().get(), w->bezPath().get());
        }
    }
    // The diagonal's snapping lines cross it as a horizontal wall's would: vertically.
    const Ref<VLDWallLine> diagonal = wall({0, 0}, {5, 5}, 4, kWallCornerOpen, false);
    Point a;
    Point b;
    // The line passes through the start point (0, 0) and reaches 4 to either side of it. For the
    // dimension path the same wall counts as vertical, so the two rules must be kept apart when
    // either is changed.
    diagonal->snappingLineAtIndex(1, &a, &b);
    EXPECT_EQ(a, (Point{0, -4}));
    EXPECT_EQ(b, (Point{0, 4}));
}

TEST_F(WallTest, TheSpecIsStoredAndReadBackWithTheWall) {
    const Ref<VLDWallLine> w = wall({0, 0}, {100, 0}, 12.5, kWallCornerJoinedMiter, false);
    // 12.5 and 6.25 have exact binary forms, so the settings read back can be compared with plain
    // equality and no tolerance.
    WallLineSettings s = w->wallSpec()->settings();
    s.startMated = true;
    s.startLeftWallMatchPoint = {-6.25, -6.25};
    s.startRightWallMatchPoint = {6.25, 6.25};
    s.wallDimension = kWallDimensionInside;
    w->wallSpec()->setSettings(s);
    const platform::PlistValue list = w->propertyListRepresentation();
    ASSERT_TRUE(list[kWallSpecificationKey].isDictionary());
    // The key's spelling is part of the stored form and has to match letter for letter. This check
    // fails if the writer starts using another key.
    EXPECT_FALSE(list[kWallSpecificationKey]["WallThickesss"].isNull());

    const Ref<VLDWallLine> read = platform::make<VLDWallLine>();
    // The wall read back starts as a new default wall, so whatever matches afterwards came out of
    // the list: the spec, the centre line and the outline built from both.
    read->loadPropertyListRepresentation(list);
    EXPECT_EQ(read->wallSpec()->settings(), s);
    EXPECT_EQ(elementText(*read->bezPath()), "M 0,0 L 100,0");
    EXPECT_EQ(strokeText(*read), strokeText(*w));
    EXPECT_NE(read->wallSpec().get(), w->wallSpec().get()) << "each wall owns its spec";

    // A centre line without two finite points reads as an empty wall, and draws nothing.
    const Ref<VLDWallLine> single = platform::make<VLDWallLine>();
    const Ref<BezierPath> point = BezierPath::path();
    // A lone move has a point but no segment. After a round trip it becomes an empty path, and
    // both outlines must cope with that without reading an end point.
    point->moveTo({0, 0});
    single->setBezPath(point);
    const Ref<VLDWallLine> back = platform::make<VLDWallLine>();
    back->loadPropertyListRepresentation(single->propertyListRepresentation());
    EXPECT_TRUE(back->bezPath()->isEmpty());
    EXPECT_TRUE(back->bezPathForDrawing()->isEmpty());
    EXPECT_TRUE(back->wallFillPath()->isEmpty());
    EXPECT_FALSE(back->verifyGraphic());
    // Here the bad point is set directly, not read from a list. The wall keeps it but fails
    // verification, and both outlines come out empty instead of carrying NaN to the drawing code.
    const Ref<VLDWallLine> infinite =
        wall({0, 0}, {std::numeric_limits<double>::quiet_NaN(), 3}, 10, kWallCornerOpen, false);
    EXPECT_FALSE(infinite->verifyGraphic());
    EXPECT_TRUE(infinite->bezPathForDrawing()->isEmpty());
    EXPECT_TRUE(infinite->wallFillPath()->isEmpty());
}

// The left handles end 5/3 outside the edge, a third of the half handle width: -17.1667 + 10.5 is
// -6.6667, and the edge is at -5. The right ones begin at 5 + 5/3. The thickness handle lies
// directly against the right edge, at y = 5 here and at y = 105 for the wall along y = 100.
TEST_F(WallTest, HandlesSitOutsideTheEdgesWithTheirTabAtTheCornerShape) {
    const Ref<VLDWallLine> w = wall({0, 0}, {100, 0}, 10);
    // The bounds are made valid first, and the handle rectangles are then generated from the wall
    // as it stands. They have to be generated again after each change of corner below.
    w->makeBoundsValid();
    w->generateWallEndHandleRects();
    EXPECT_EQ(rectText(w->wallEndHandleHitRect(kWallStartLeft)), "0,-17.166667 35,10.5");
    EXPECT_EQ(rectText(w->wallThicknessHandleRect()), "43.5,5 25,13");
    // The tab is read from two points of the handle's path, its elements 2 and 4. They lie 9 apart
    // in every case here, so the tab slides along the handle without changing width.
    const auto tab = [&](int corner) {
        const Ref<BezierPath>& path = w->wallEndHandlePath(corner);
        return std::pair<double, double>{path->elementEndPoint(2).x, path->elementEndPoint(4).x};
    };
    struct Case {
        std::int32_t code;
        double from, to;
    };
    // The further a shape pulls the corner into the wall, the further in the tab sits: closed at
    // 4.5, open at 18.1 and half back at 21.5. Just the start-left code changes, so the end-left
    // tab can be checked afterwards as the mirror of the open one: 100 - 18.1 = 81.9.
    for (const Case& c : {Case{kWallCornerOpen, 18.1, 27.1}, Case{kWallCornerClosed, 4.5, 13.5},
                          Case{kWallCornerHalfBack, 21.5, 30.5}}) {
        setCorners(*w, c.code, kWallCornerOpen, kWallCornerOpen, kWallCornerOpen);
        w->generateWallEndHandleRects();
        EXPECT_NEAR(tab(kWallStartLeft).first, c.from, 1e-9) << c.code;
        EXPECT_NEAR(tab(kWallStartLeft).second, c.to, 1e-9) << c.code;
    }
    // The end-left handle is the mirror image; the right ones lie on the other side.
    EXPECT_NEAR(tab(kWallEndLeft).first, 81.9, 1e-9);
    EXPECT_NEAR(tab(kWallEndLeft).second, 72.9, 1e-9);
    EXPECT_NEAR(w->wallEndHandleHitRect(kWallEndRight).origin.y, 5 + 5.0 / 3, 1e-9);

    const Ref<VLDWallLine> longer = wall({0, 100}, {400, 100}, 10);
    EXPECT_EQ(rectText(longer->wallThicknessHandleRect()), "110,105 25,13");
}

// A handle is 35 long here, so a tenth is 3.5 and a fifth is 7. A free end steps its corner once
// the drag exceeds a tenth. A mated end leaves the corner alone and steps its join past a fifth.
TEST_F(WallTest, EndHandleDragsStepTheCornerOrTheJoin) {
    struct Case {
        const char* name;
        int corner;
        Point drag;
        bool mated;
        std::int32_t corner0, corner1;
        std::int32_t join1;
        bool zeroVector;
    };
    // Exactly 3.5 does nothing, so the limit itself is not enough. The same drag towards +x goes
    // into the wall at the start, giving half back, and out of it at the end, giving half forward.
    const Case cases[] = {
        {"into the wall past a tenth",
         kWallStartLeft,
         {3.6, 0},
         false,
         kWallCornerOpen,
         kWallCornerHalfBack,
         kWallJoinMiter,
         false},
        {"a tenth is not enough",
         kWallStartLeft,
         {3.5, 0},
         false,
         kWallCornerOpen,
         kWallCornerOpen,
         kWallJoinMiter,
         true},
        {"the end handle runs the other way",
         kWallEndLeft,
         {3.6, 0},
         false,
         kWallCornerOpen,
         kWallCornerHalfForward,
         kWallJoinMiter,
         false},
        {"a mated end steps its join past a fifth",
         kWallStartLeft,
         {7.1, 0},
         true,
         kWallCornerOpen,
         kWallCornerOpen,
         kWallJoinRound,
         false},
        {"a mated end holds below a fifth",
         kWallStartLeft,
         {6.9, 0},
         true,
         kWallCornerOpen,
         kWallCornerOpen,
         kWallJoinMiter,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDWallLine> w = wall({0, 0}, {100, 0}, 10, c.corner0, false);
        // The wall knows its document but is not in the document's list, so the drag has its
        // handle widths and no other wall to mate with.
        w->setGraphicDocument(&doc);
        WallLineSettings s = w->wallSpec()->settings();
        s.startMated = c.mated;
        w->wallSpec()->setSettings(s);
        w->makeBoundsValid();
        Point vector = c.drag;
        // After the knob base comes the thickness knob at +1, then the four corners from +2 on.
        // The vector is also an output: it is set to zero when the drag was too small to change
        // anything, which tells the caller not to count the step as done.
        w->resizeByMovingKnob(w->knobBase() + 2 + c.corner, &vector, 0);
        const WallLineSettings& after = w->wallSpec()->settings();
        // The array has to follow the numbering of the corner constants, because the case's corner
        // is used as an index into it.
        const std::int32_t codes[] = {after.startLeftWallCornerShape, after.endLeftWallCornerShape,
                                      after.endRightWallCornerShape, after.startRightWallCornerShape};
        EXPECT_EQ(codes[c.corner], c.corner1);
        EXPECT_EQ(after.startWallJoinStyle, c.join1);
        EXPECT_EQ(vector == Point{}, c.zeroVector);
    }
}

// Both sides move, so a drag of 3 adds 6 and takes 10 to 16. Dragging inwards would give 4, which
// is raised to the floor of 3 × 5 = 15 even though the wall began thinner than that. A growth of
// 0.4 is dropped and the vector zeroed, while 0.5 is applied.
TEST_F(WallTest, ThicknessDragsGrowTheWallTwiceTheDragAboveAFloor) {
    struct Case {
        double thickness;
        Point drag;
        double expected;
        bool zeroVector;
    };
    const Case cases[] = {
        {10, {0, 3}, 16, false},
        {10, {0, -3}, 15, false}, // three half handles is the least
        {20, {0, 0.2}, 20, true},
        {20, {0, 0.25}, 20.5, false},
    };
    for (const Case& c : cases) {
        const Ref<VLDWallLine> w = wall({0, 0}, {100, 0}, c.thickness);
        Point vector = c.drag;
        w->resizeByMovingKnob(w->knobBase() + 1, &vector, 0);
        EXPECT_DOUBLE_EQ(w->wallThickness(), c.expected) << c.thickness << " by " << c.drag.y;
        EXPECT_EQ(vector == Point{}, c.zeroVector);
        // Removes this pass's wall before the next one is built on the same spot, where two
        // overlapping walls would affect each other.
        doc.graphics.clear();
    }
}

// Knob 10 is the end point and knob 9 the start. The longer extent from the other end picks the
// axis: dragged to (110, 20) the wall stays horizontal, and dragged to (-50, 140) it turns
// vertical.
TEST_F(WallTest, VertexDragsKeepTheWallHorizontalOrVertical) {
    constexpr std::uint64_t kShift = 0x20000;
    struct Case {
        const char* name;
        Point drag;
        std::uint64_t flags;
        const char* centre;
        Point applied;
    };
    // Without Shift the other end gives way, so the whole drag is applied. With Shift it stays at
    // (0, 0), so the end can move along the wall alone and the vector comes back as (10, 0), the
    // part that was used.
    const Case cases[] = {
        {"the other end follows across", {10, 20}, 0, "M 0,20 L 110,20", {10, 20}},
        {"Shift keeps the other end", {10, 20}, kShift, "M 0,0 L 110,0", {10, 0}},
        {"a steep drag turns it vertical", {-150, 140}, 0, "M -50,0 L -50,140", {-150, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDWallLine> w = wall({0, 0}, {100, 0}, 10);
        Point vector = c.drag;
        w->resizeByMovingKnob(10, &vector, c.flags);
        EXPECT_EQ(elementText(*w->bezPath()), c.centre);
        EXPECT_EQ(vector, c.applied);
        doc.graphics.clear();
    }
}

TEST_F(WallTest, OneUndoTakesBackAWholeCornerDrag) {
    const Ref<VLDWallLine> w = wall({0, 0}, {100, 0}, 10, kWallCornerClosed);
    w->makeBoundsValid();
    const std::int64_t knob = w->knobBase() + 2;
    platform::UndoManager& undo = *doc.undo;
    undo.beginUndoGrouping();
    // As the view drags: the knob is noted once a step applied.
    for (int step = 0; step < 3; ++step) {
        // The vector is made anew for each step, because the call may overwrite it. A step that
        // was ignored comes back as zero, and then the knob is not marked as being tracked.
        Point vector{3.6, 0};
        w->resizeByMovingKnob(knob, &vector, 0);
        if (vector != Point{})
            w->setNoteTrackingKnob(knob);
    }
    w->setNoteTrackingKnob(0);
    undo.endUndoGrouping();
    // Three steps have taken the corner from closed to half forward. A single undo must bring back
    // the shape from before the first step, not the one before the last.
    EXPECT_EQ(w->startLeftWallCornerShape(), kWallCornerHalfForward);
    undo.undo();
    EXPECT_EQ(w->startLeftWallCornerShape(), kWallCornerClosed);

    // Setting a corner to the shape it has leaves nothing to undo.
    platform::UndoManager& fresh = *doc.undo;
    // The earlier history is used up first, so that the final check speaks for the two setters
    // alone. It is the same undo manager under a second name.
    while (fresh.canUndo())
        fresh.undo();
    fresh.beginUndoGrouping();
    w->setEndRightWallCornerShape(w->endRightWallCornerShape());
    w->setStartRightWallCornerShape(w->startRightWallCornerShape());
    fresh.endUndoGrouping();
    EXPECT_FALSE(fresh.canUndo());
}

// Mates

struct MateCheck {
    std::int32_t startLeft, startRight;
    Point leftMatch, rightMatch;
};

// Checks just the start of a wall, so these tests place their joints at starts. Corner codes must
// match exactly and match points within the small tolerance; the points are printed when they
// differ.
void expectStart(const VLDWallPath& w, const MateCheck& m) {
    const WallLineSettings& s = w.wallSpec()->settings();
    EXPECT_TRUE(s.startMated);
    EXPECT_EQ(s.startLeftWallCornerShape, m.startLeft);
    EXPECT_EQ(s.startRightWallCornerShape, m.startRight);
    EXPECT_TRUE(near(s.startLeftWallMatchPoint, m.leftMatch)) << pointText(s.startLeftWallMatchPoint);
    EXPECT_TRUE(near(s.startRightWallMatchPoint, m.rightMatch)) << pointText(s.startRightWallMatchPoint);
}

// Wall a runs along +x and has its left side at y = -5; b runs along +y and has its left side at x
// = 5. The outer corner (-5, -5) is therefore a's left and b's right, and the inner corner (5, 5)
// is a's right and b's left, which is why the two expectations are crosswise.
TEST_F(WallTest, TwoStartsAtARightAngleMateMitredOrBevelledByTheMiterLimit) {
    const Ref<VLDWallLine> a = wall({0, 0}, {100, 0}, 10);
    const Ref<VLDWallLine> b = wall({0, 0}, {0, 100}, 10);
    a->checkMateWallEnds();
    // The outer corner at √2 half thicknesses from the joint, the inner one where the inner edges cross.
    expectStart(*a, {kWallCornerJoinedMiter, kWallCornerJoinedRelief, {-5, -5}, {5, 5}});
    expectStart(*b, {kWallCornerJoinedRelief, kWallCornerJoinedMiter, {5, 5}, {-5, -5}});
    EXPECT_NEAR(distanceBetweenPoints({0, 0}, a->wallSpec()->settings().startLeftWallMatchPoint),
                5 * std::sqrt(2), 1e-9);

    // The second pair stands 300 away, far beyond the mate distance of 5, so the first joint does
    // not take part.
    const Ref<VLDWallLine> c = wall({300, 0}, {400, 0}, 10);
    const Ref<VLDWallLine> d = wall({300, 0}, {300, 100}, 10);
    WallLineSettings s = c->wallSpec()->settings();
    // The mitre would be √2 ≈ 1.41 half thicknesses long, over this limit of 1.2, so the corner is
    // cut off. The match point is then the middle of the cut between (300, -5) and (295, 0), which
    // is (297.5, -2.5). The inner corner is not affected by the limit.
    s.miterLimit = 1.2;
    c->wallSpec()->setSettings(s);
    c->checkMateWallEnds();
    expectStart(*c, {kWallCornerJoinedBevel, kWallCornerJoinedRelief, {297.5, -2.5}, {305, 5}});
    EXPECT_EQ(d->wallSpec()->settings().startWallJoinStyle, kWallJoinMiter)
        << "the other wall keeps the style";
}

// The walls meet end to start and run the same way, so their edges continue each other and no
// corner is needed. Checking a alone also writes b's settings.
TEST_F(WallTest, AStraightContinuationOpensAllFourCorners) {
    const Ref<VLDWallLine> a = wall({0, 0}, {100, 0}, 10, kWallCornerHalfForward);
    const Ref<VLDWallLine> b = wall({100, 0}, {200, 0}, 10, kWallCornerHalfForward);
    a->checkMateWallEnds();
    const WallLineSettings& sa = a->wallSpec()->settings();
    const WallLineSettings& sb = b->wallSpec()->settings();
    EXPECT_TRUE(sa.endMated);
    EXPECT_TRUE(sb.startMated);
    for (std::int32_t code : {sa.endLeftWallCornerShape, sa.endRightWallCornerShape,
                              sb.startLeftWallCornerShape, sb.startRightWallCornerShape})
        EXPECT_EQ(code, kWallCornerOpen);
    EXPECT_EQ(sa.startLeftWallCornerShape, kWallCornerHalfForward) << "the far ends stay";
}

// Each part begins by mating walls that would join at (0, 0) if nothing stood in the way, as the
// right-angle test shows. A failed mate here is therefore due to the one thing that was changed.
TEST_F(WallTest, WhatKeepsWallsFromMating) {
    // A wall laid over another blocks every mate there.
    const Ref<VLDWallLine> a = wall({0, 0}, {100, 0}, 10);
    const Ref<VLDWallLine> duplicate = wall({0, 0}, {100, 0}, 10);
    const Ref<VLDWallLine> b = wall({0, 0}, {0, 100}, 10);
    a->checkMateWallEnds();
    EXPECT_FALSE(a->wallSpec()->settings().startMated);
    EXPECT_FALSE(b->wallSpec()->settings().startMated);
    doc.graphics.clear();

    // Walls of different layers never mate.
    FakeLayer one;
    FakeLayer two;
    const Ref<VLDWallLine> c = wall({0, 0}, {100, 0}, 10);
    const Ref<VLDWallLine> d = wall({0, 0}, {0, 100}, 10);
    c->setGraphicLayer(&one);
    d->setGraphicLayer(&two);
    c->checkMateWallEnds();
    EXPECT_FALSE(c->wallSpec()->settings().startMated);
    // The same two walls mate once they share a layer, which shows that the layer was the one
    // thing keeping them apart.
    d->setGraphicLayer(&one);
    c->checkMateWallEnds();
    EXPECT_TRUE(c->wallSpec()->settings().startMated);
    doc.graphics.clear();

    // Without a window walls mate within the fallback handle width; a width of 0 mates nothing.
    const Ref<VLDWallLine> e = wall({0, 0}, {100, 0}, 10, kWallCornerOpen, false);
    const Ref<VLDWallLine> f = wall({0, 0}, {0, 100}, 10, kWallCornerOpen, false);
    const Point at{0, 0};
    // These two have no document, so the key point and the candidate walls are passed in directly
    // and nothing is searched for.
    e->checkMateWallEndsWithKeyPoint(&at, {f});
    EXPECT_TRUE(e->wallSpec()->settings().startMated);
    // The width is changed for the rest of this test alone, since gtest builds a new fixture for
    // the next one.
    doc.controller.halfHandleWidth = 0;
    const Ref<VLDWallLine> g = wall({0, 0}, {100, 0}, 10);
    const Ref<VLDWallLine> h = wall({0, 0}, {0, 100}, 10);
    g->checkMateWallEnds();
    EXPECT_FALSE(g->wallSpec()->settings().startMated);
}

TEST_F(WallTest, TheMasterTakesTheOtherThicknessOnlyWhenItDiffers) {
    struct Case {
        double other;
        double master;
    };
    // The master is the wall that runs the check. A difference of 0.04 counts as the same
    // thickness and leaves it at 10, while a difference of 0.1 makes it take the other's 10.1.
    for (const Case& c : {Case{10.04, 10}, Case{10.1, 10.1}}) {
        const Ref<VLDWallLine> a = wall({0, 0}, {100, 0}, 10);
        const Ref<VLDWallLine> b = wall({0, 0}, {0, 100}, c.other);
        a->checkMateWallEnds();
        EXPECT_DOUBLE_EQ(a->wallThickness(), c.master) << c.other;
        doc.graphics.clear();
    }
}

TEST_F(WallTest, ThreeWallsJoinPairByPairAroundThePoint) {
    const Ref<VLDWallLine> a = wall({0, 0}, {100, 0}, 10);
    const Ref<VLDWallLine> b = wall({0, 0}, {0, 100}, 10);
    const Ref<VLDWallLine> c = wall({0, 0}, {-100, 0}, 10);
    // One check from a single wall settles the whole joint, including the sides between the two
    // walls that did not start it.
    a->checkMateWallEnds();
    for (const Ref<VLDWallLine>& w : {a, b, c}) {
        const WallLineSettings& s = w->wallSpec()->settings();
        EXPECT_TRUE(s.startMated);
        // A joint of three uses the code kWallCornerJointRelief, while a joint of two uses
        // kWallCornerJoinedRelief. The names differ by a few letters but are separate codes, so
        // take care when copying an expectation.
        EXPECT_TRUE(s.startLeftWallCornerShape == kWallCornerJointRelief ||
                    s.startRightWallCornerShape == kWallCornerJointRelief);
    }
    // The walls round the T: the two in line share the open side, the stem's sides meet theirs.
    EXPECT_TRUE(near(b->wallSpec()->settings().startLeftWallMatchPoint, {5, 5}));
    EXPECT_TRUE(near(b->wallSpec()->settings().startRightWallMatchPoint, {-5, 5}));
}

TEST_F(WallTest, MovingAWallOutOfAJointLeavesTheOthersJoinedAsAPair) {
    const Ref<VLDWallLine> a = wall({0, 0}, {100, 0}, 10);
    const Ref<VLDWallLine> b = wall({0, 0}, {0, 100}, 10);
    const Ref<VLDWallLine> c = wall({0, 0}, {-100, 0}, 10);
    a->checkMateWallEnds();
    ASSERT_TRUE(c->wallSpec()->settings().startMated);
    platform::UndoManager& undo = *doc.undo;
    undo.beginUndoGrouping();
    // The move goes through the fake view, not the wall's own moveBy, so that freeing the old
    // mates and checking for new ones are part of what is tested.
    doc.controller.view.moveGraphic(*c, {0, 0}, {-300, 0});
    undo.endUndoGrouping();
    // The moved wall is free and has open corners, since nothing stands at its new place. The two
    // left behind are joined again although neither of them was moved or checked by the test.
    EXPECT_FALSE(c->wallSpec()->settings().startMated);
    EXPECT_EQ(c->startLeftWallCornerShape(), kWallCornerOpen);
    // A joint found without a key point joins in bevels, and the pair left keeps that join.
    expectStart(*a, {kWallCornerJoinedBevel, kWallCornerJoinedRelief, {-2.5, -2.5}, {5, 5}});
    expectStart(*b, {kWallCornerJoinedRelief, kWallCornerJoinedBevel, {5, 5}, {-2.5, -2.5}});
}

TEST_F(WallTest, AnArrowheadOnAMatedEndFreesItAndUndoMatesItAgain) {
    const Ref<VLDWallLine> a = wall({0, 0}, {100, 0}, 10);
    const Ref<VLDWallLine> b = wall({0, 0}, {0, 100}, 10);
    a->checkMateWallEnds();
    platform::UndoManager& undo = *doc.undo;
    undo.beginUndoGrouping();
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowForm(1);
    // The front end is the wall's start, the end that is mated, so the head needs the corners the
    // joint was using.
    arrow->setArrowAtFrontEnd(true);
    a->setArrow(VLDArrow::withArrow(*arrow));
    undo.endUndoGrouping();
    EXPECT_FALSE(a->wallSpec()->settings().startMated);
    EXPECT_FALSE(b->wallSpec()->settings().startMated);
    // The undo must restore more than the arrow. Corner codes, match points and mated flags have
    // to come back on both walls, though the test changed just one of them.
    undo.undo();
    expectStart(*a, {kWallCornerJoinedMiter, kWallCornerJoinedRelief, {-5, -5}, {5, 5}});
    expectStart(*b, {kWallCornerJoinedRelief, kWallCornerJoinedMiter, {5, 5}, {-5, -5}});
}

TEST_F(WallTest, DraggingAMatedEndFreesBothWallsAndMatesThemAgainWhereTheyMeet) {
    const Ref<VLDWallLine> a = wall({0, 0}, {100, 0}, 10);
    const Ref<VLDWallLine> b = wall({0, 0}, {0, 100}, 10);
    a->checkMateWallEnds();
    ASSERT_TRUE(b->wallSpec()->settings().startMated);
    // A drag of 20 is well beyond the mate distance of 5, so the joint breaks. Both walls lose the
    // mated flag and their joined corner codes, because a code left behind would draw a cut for a
    // wall that is no longer there.
    Point away{20, 0};
    a->resizeByMovingKnob(9, &away, 0);
    for (const Ref<VLDWallLine>& w : {a, b}) {
        const WallLineSettings& s = w->wallSpec()->settings();
        EXPECT_FALSE(s.startMated);
        EXPECT_EQ(s.startLeftWallCornerShape, kWallCornerOpen);
        EXPECT_EQ(s.startRightWallCornerShape, kWallCornerOpen);
    }
    // Dragging back by the same amount puts the two starts on one point again. The result must
    // equal the first mating, which shows that nothing was left over from the separation.
    Point back{-20, 0};
    a->resizeByMovingKnob(9, &back, 0);
    expectStart(*a, {kWallCornerJoinedMiter, kWallCornerJoinedRelief, {-5, -5}, {5, 5}});
    expectStart(*b, {kWallCornerJoinedRelief, kWallCornerJoinedMiter, {5, 5}, {-5, -5}});
}

TEST_F(WallTest, ThickeningOneWallThickensTheChainMatedToIt) {
    const Ref<VLDWallLine> a = wall({0, 0}, {100, 0}, 10);
    const Ref<VLDWallLine> b = wall({0, 0}, {0, 100}, 10);
    const Ref<VLDWallLine> apart = wall({300, 0}, {400, 0}, 10);
    a->checkMateWallEnds();
    a->makeBoundsValid();
    Point vector{0, 3};
    // The drag goes to a alone: 10 + 2 × 3 = 16. The mated wall b takes the same thickness, and
    // the wall 300 away keeps its own. The match points move from 5 to 8, half the new thickness.
    a->resizeByMovingKnob(a->knobBase() + 1, &vector, 0);
    EXPECT_DOUBLE_EQ(a->wallThickness(), 16);
    EXPECT_DOUBLE_EQ(b->wallThickness(), 16);
    EXPECT_DOUBLE_EQ(apart->wallThickness(), 10);
    // Still mated, the corner moved out with the thickness.
    expectStart(*a, {kWallCornerJoinedMiter, kWallCornerJoinedRelief, {-8, -8}, {8, 8}});

    // A long chain carries it along without recursing once per wall.
    doc.graphics.clear();
    std::vector<Ref<VLDWallPath>> chain;
    for (int i = 0; i < 10000; ++i)
        chain.push_back(wall({10.0 * i, 0}, {10.0 * (i + 1), 0}, 4, kWallCornerOpen, false));
    // The list of handled walls starts with the first wall and is filled by the call. Its final
    // size equals the chain's, so each wall was reached and none was entered twice.
    std::vector<VLDWallPath*> handled{chain.front().get()};
    chain.front()->setAndCheckWallThickness(8, handled, chain);
    EXPECT_EQ(handled.size(), chain.size());
    EXPECT_DOUBLE_EQ(chain.back()->wallThickness(), 8);
}

TEST_F(WallTest, ADashedCentreLineDrawsWithNeitherFillNorLine) {
    const Ref<VLDWallLine> w = wall({0, 0}, {100, 0}, 10, kWallCornerOpen, false);
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*w->graphicStyle());
    style->setDrawsFill(false);
    style->setDrawsLine(false);
    w->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    const Ref<VLDMutableDashPattern> dashes = VLDMutableDashPattern::withDashPattern(*w->dashPattern());
    dashes->setDash(true);
    dashes->setPatternDash({4, 2});
    w->setDashPattern(VLDDashPattern::withDashPattern(*dashes));
    // This context records drawing calls instead of painting, so the test can count them and look
    // at their paths. A dashed wall with no fill and no line still has to give one stroke along
    // its centre line.
    const Ref<PathCapturingContext> context = PathCapturingContext::context();
    w->drawWithRect(*context, platform::makeRect(-50, -50, 200, 100), VLDColorModification::noColorMod());
    ASSERT_EQ(context->drawn().size(), 1u);
    EXPECT_EQ(context->drawn()[0].kind, PathCapturingContext::Kind::stroke);
    EXPECT_EQ(elementText(*context->drawn()[0].path), "M 0,0 L 100,0");
}

// The band casts the shadow and takes the fill, the dashes run along the centre line, the arrow draws no
// heads of its own (the outline's corner shapes are the heads), and the outline is stroked last.
TEST_F(WallTest, TheWallDrawsShadowFillDashesArrowsAndOutlineInOrder) {
    const Ref<VLDWallLine> w = wall({0, 0}, {100, 0}, 10, kWallCornerOpen, false);
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*w->graphicStyle());
    style->setDrawsLine(true);
    style->setDrawsFill(true);
    w->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*w->graphicShadow());
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodVector);
    shadow->setShadowAngleDegrees(315);
    shadow->setShadowDrop(6);
    w->setGraphicShadow(VLDShadow::withShadow(*shadow));
    const Ref<VLDMutableDashPattern> dashes = VLDMutableDashPattern::withDashPattern(*w->dashPattern());
    dashes->setDash(true);
    dashes->setPatternDash({4, 2});
    w->setDashPattern(VLDDashPattern::withDashPattern(*dashes));
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowForm(1);
    arrow->setArrowAtBackEnd(true);
    arrow->setArrowSize(8);
    w->setArrow(VLDArrow::withArrow(*arrow));

    const Ref<PathCapturingContext> context = PathCapturingContext::context();
    w->drawWithRect(*context, platform::makeRect(-50, -50, 200, 100), VLDColorModification::noColorMod());
    const std::vector<PathCapturingContext::Drawn>& drawn = context->drawn();
    // The vector shadow paints in layers, each the band moved down and to the right.
    std::size_t fillAt = 0;
    // The first path equal to the fill outline marks the band, and whatever was drawn before it is
    // taken to be shadow. If the band were never drawn, the index would run to the end of the list
    // and the count check below would fail.
    while (fillAt < drawn.size() && elementText(*drawn[fillAt].path) != fillText(*w))
        ++fillAt;
    ASSERT_GT(fillAt, 0u) << "the shadow comes first";
    ASSERT_EQ(drawn.size(), fillAt + 3) << "then the band, the dashes and the outline, and no arrowhead";
    const Rect band = w->wallFillPath()->bounds();
    for (std::size_t i = 0; i < fillAt; ++i) {
        const Rect cast = drawn[i].path->bounds();
        // A greater y is further down here, so each layer must begin below the top of the band.
        EXPECT_GT(platform::minY(cast), platform::minY(band)) << "shadow layer " << i;
        // A shadow cast by the centre line would be nearly flat. Asking for four fifths of the
        // band's height tells the two apart.
        EXPECT_GT(cast.size.height, 0.8 * band.size.height)
            << "the band's shadow, not the centre line's: layer " << i;
    }
    EXPECT_EQ(drawn[fillAt].kind, PathCapturingContext::Kind::fill);
    EXPECT_EQ(drawn[fillAt + 1].kind, PathCapturingContext::Kind::stroke);
    EXPECT_EQ(elementText(*drawn[fillAt + 1].path), "M 0,0 L 100,0") << "the dashed centre line";
    EXPECT_EQ(drawn[fillAt + 2].kind, PathCapturingContext::Kind::stroke);
    EXPECT_EQ(elementText(*drawn[fillAt + 2].path), strokeText(*w)) << "the outline, arrowhead included";
}

TEST_F(WallTest, SamplesSnappingPointsAndDescription) {
    const Ref<VLDWallLine> sample =
        platform::refCast<VLDWallLine>(VLDWallLine::defaultGraphicWithBounds({{10, 20}, {0, 0}}));
    EXPECT_EQ(elementText(*sample->bezPath()), "M 10,57.5 L 150,57.5");
    const Ref<VLDWallLine> w = wall({0, 0}, {100, 0}, 10, kWallCornerOpen, false);
    EXPECT_EQ(w->snappingPointAtIndex(1), (Point{50, 0}));
    EXPECT_EQ(w->snappingPointAtIndex(2), (Point{100, 0}));
    // Index 1 is the middle and 2 the end. A number beyond the wall's own points answers with the
    // start and does not fail.
    EXPECT_EQ(w->snappingPointAtIndex(7), (Point{0, 0}));
    // Searching backwards from position 0 can match at the very beginning alone, so this asks
    // whether the description starts with the text and ignores what follows it.
    EXPECT_EQ(
        w->description().rfind("wall line with start: 0.000000  0.000000     end: 100.000000  0.000000", 0),
        0u);
    EXPECT_EQ(w->pathConstraint(), kVLDPathConstraintHorizontalVertical);
    // The classes are registered before one is looked up by name, so the test does not depend on
    // another test having done it.
    registerShapeGraphicClasses();
    EXPECT_TRUE(
        dynamic_cast<VLDWallLine*>(VLDArchiveClassRegistry::newObjectOfGraphicClass("VLDWallLine").get()));
}

// During a knob drag the end is checked against the walls filed for the drag: a wall that moved since it
// was filed is found where it is now, and a wall added before the next drag is found by that drag.
TEST_F(WallTest, AKnobDragMatesWithTheWallsWhereTheyAreNow) {
    // These walls stand far from the action, twenty to a row. Each is 30 long in steps of 40,
    // which leaves gaps of 10, more than the mate distance of 5, so they do not join one another.
    for (int i = 0; i < 200; ++i)
        wall({1000.0 + 40 * (i % 20), 1000.0 + 40 * (i / 20)},
             {1030.0 + 40 * (i % 20), 1000.0 + 40 * (i / 20)}, 4);
    const Ref<VLDWallLine> a = wall({0, 0}, {100, 0}, 10);
    const Ref<VLDWallLine> b = wall({200, 0}, {200, 100}, 10);
    // The view marks the knob after the first step of a drag, and clears the mark when the drag ends.
    Point step{-10, 0};
    a->resizeByMovingKnob(9, &step, 0);
    // The first step ran without the mark, the next ones run with it. The order matters, because
    // the mark is what tells the wall that a drag is already under way and that the walls filed
    // for it can be used again.
    a->setNoteTrackingKnob(9);
    step = {-5, 0};
    a->resizeByMovingKnob(9, &step, 0);
    // Moved as the view moves graphics: the geometry, then the caches, which checks b's own mates.
    b->moveBy({-225, 0});
    // Wall b now starts at (-25, 0), and a's start is at -10 - 5 = -15. The gap of 10 is beyond
    // reach, so neither wall may be mated yet.
    b->didMoveWithVector({-225, 0});
    ASSERT_TRUE(near(b->startWallPoint(), {-25, 0}));
    ASSERT_FALSE(b->wallSpec()->settings().startMated) << "still 10 away from a";
    step = {-10, 0};
    // Another 10 takes a's start to -25, exactly onto b. Looking where b stood when it was filed,
    // at (200, 0), would find nothing here.
    a->resizeByMovingKnob(9, &step, 0);
    EXPECT_TRUE(a->wallSpec()->settings().startMated) << "b was found where it moved to during the drag";
    EXPECT_TRUE(b->wallSpec()->settings().startMated);
    // Clearing the mark ends the drag, so that the next one files the walls again and finds the
    // new wall c.
    a->setNoteTrackingKnob(kNoKnob);

    const Ref<VLDWallLine> c = wall({100, 0}, {100, 100}, 10);
    // A zero step moves nothing but still runs the check, so it can open a new drag. Once the knob
    // is marked, the end at (100, 0) is checked against c, which starts at that point.
    step = {0, 0};
    a->resizeByMovingKnob(9, &step, 0);
    a->setNoteTrackingKnob(9);
    Point end{0, 0};
    a->resizeByMovingKnob(10, &end, 0);
    EXPECT_TRUE(a->wallSpec()->settings().endMated) << "the wall added before this drag";
    EXPECT_TRUE(c->wallSpec()->settings().startMated);
}

// A plan of walls moved together, each wall freed from its mates and looking for mates again where it
// stands, as the view moves a selection: two rooms sharing a wall (its T joints), a lone wall that the
// moved rooms come to meet, and a group of two walls meeting at a corner moved as one graphic. Moved in a
// batch, which files the drawing's graphics once, the walls mate exactly as each walking the whole
// drawing does, and so they do scaled; so does freeing the shared wall's mates before it is deleted.
TEST_F(WallTest, WallsMovedTogetherInABatchMateAsWhenEachWalksTheWholeDrawing) {
    // Further than the drawing's graphics are wide: the graphics moved are found only where they went.
    static constexpr Point kMove{-260, 3};
    // One plan at origin: the graphics the view moves, then the graphic freed from its mates.
    struct Plan {
        // The moved graphics and the walls are separate lists, because the group moves as one
        // graphic while its two walls are compared one by one, and the lone wall is compared but
        // does not move.
        std::vector<Ref<VLDGraphic>> moved;
        Ref<VLDWallLine> shared;
        std::vector<Ref<VLDWallLine>> walls;
    };
    const auto plan = [this](Point origin) {
        Plan made;
        const auto at = [&](double x, double y) { return Point{origin.x + x, origin.y + y}; };
        const auto add = [&](Point a, Point b, bool moves = true) {
            const Ref<VLDWallLine> w = wall(a, b, 6);
            made.walls.push_back(w);
            if (moves)
                made.moved.push_back(w);
            return w;
        };
        add(at(0, 0), at(100, 0));
        add(at(100, 0), at(200, 0));
        add(at(200, 0), at(200, 80));
        add(at(200, 80), at(0, 80));
        add(at(0, 80), at(0, 0));
        // The shared wall ends at (100, 0), where two walls in line meet, and at (100, 80), in the
        // middle of one long wall. It is kept apart from the others because its mates are freed in
        // the last step.
        made.shared = add(at(100, 0), at(100, 80));
        // Where the first room's corner lands after the move.
        add(at(kMove.x, 80 + kMove.y), at(kMove.x + 40, 80 + kMove.y), false);
        // The group's walls are left out of the document's list and the group is added in their
        // place, so the mate search has to look inside a group to find them.
        const Ref<VLDWallLine> left = wall(at(300, 0), at(300, 50), 6, kWallCornerHalfForward, false);
        const Ref<VLDWallLine> top = wall(at(300, 50), at(350, 50), 6, kWallCornerHalfForward, false);
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        group->groupAddGraphics({left, top});
        group->setGraphicDocument(&doc);
        doc.graphics.push_back(group);
        made.walls.push_back(left);
        made.walls.push_back(top);
        made.moved.push_back(group);
        // Mates are looked for once all the walls of the plan exist, so the order in which they
        // were built does not decide what they can find.
        for (const Ref<VLDWallLine>& w : made.walls)
            w->establishConnections();
        return made;
    };
    const Point apart{8192, 0};
    // The plans lie 8192 apart and are a few hundred units wide, so walls of one cannot mate with
    // walls of the other, even after the move and the scaling.
    const Plan walked = plan({0, 0});
    const Plan batched = plan(apart);
    const auto move = [](const Plan& moving) {
        for (const Ref<VLDGraphic>& graphic : moving.moved) {
            // Bounds are made valid before the move, so that the old position is known when the
            // graphic leaves it.
            graphic->makeBoundsValid();
            VLDWallMateBatch::moveBy(*graphic, kMove);
        }
    };
    const auto expectSameMates = [&](const std::string& step) {
        ASSERT_EQ(walked.walls.size(), batched.walls.size());
        for (std::size_t i = 0; i < walked.walls.size(); ++i) {
            SCOPED_TRACE(step + ", wall " + std::to_string(i));
            WallLineSettings a = walked.walls[i]->wallSpec()->settings();
            WallLineSettings b = batched.walls[i]->wallSpec()->settings();
            // The four match points are positions in the plan, so the batched ones are shifted
            // back before they are compared, with a tolerance. They are then cleared in both
            // copies, which lets plain equality compare the remaining settings exactly.
            for (Point WallLineSettings::*point :
                 {&WallLineSettings::startLeftWallMatchPoint, &WallLineSettings::endLeftWallMatchPoint,
                  &WallLineSettings::endRightWallMatchPoint, &WallLineSettings::startRightWallMatchPoint}) {
                // A point that is zero in both plans is passed over. Shifting the batched zero
                // back would turn it into (-8192, 0) and report a difference between two points
                // that were not set.
                if (a.*point != Point{} || b.*point != Point{})
                    EXPECT_TRUE(near(a.*point, b.*point - apart))
                        << (a.*point).x << "," << (a.*point).y << " against " << (b.*point - apart).x << ","
                        << (b.*point - apart).y;
                a.*point = b.*point = {};
            }
            EXPECT_TRUE(a == b);
        }
    };
    expectSameMates("mated");
    // Two plans without any mates would also agree, so a real joint is required before the
    // comparison is trusted.
    ASSERT_TRUE(walked.shared->wallSpec()->settings().startMated) << "the T joints are mated";
    move(walked);
    {
        // The batch lasts as long as this object, so the braces end it before the plans are
        // compared. The other plan is moved ahead of it, with no batch in force.
        const VLDWallMateBatch batch;
        move(batched);
    }
    expectSameMates("moved");
    ASSERT_TRUE(walked.walls.front()->wallSpec()->settings().startMated);
    // Scaled about each plan's own origin, as the transform panel scales a selection.
    const auto scale = [](const Plan& scaling, Point about) {
        VLDAffineTrans transform;
        // Each plan is scaled about its own origin, which keeps them exactly 8192 apart and the
        // comparison valid. The lone wall is not scaled, so the room corner that met it at (-260,
        // 83) goes to (-390, 124.5) and that joint has to come apart as well.
        transform.affineTransform() =
            platform::AffineTransform::about(about, platform::AffineTransform::scaling(1.5, 1.5));
        for (const Ref<VLDGraphic>& graphic : scaling.moved)
            VLDWallMateBatch::moving(*graphic, [&graphic, &transform] {
                graphic->transformGraphicAndGradientFill(transform);
                graphic->invalidateBounds();
                graphic->didChange();
            });
    };
    scale(walked, {0, 0});
    {
        const VLDWallMateBatch batch;
        scale(batched, apart);
    }
    expectSameMates("scaled");
    // Freeing the shared wall also changes the walls it met, so the comparison afterwards covers
    // all the walls and not just this one.
    walked.shared->removeConnections();
    {
        const VLDWallMateBatch batch;
        batched.shared->removeConnections();
    }
    expectSameMates("freed");
}

TEST_F(WallTest, TheMateIndexAnswersNearGraphicsInListOrder) {
    const Ref<VLDWallLine> far = wall({500, 500}, {530, 500}, 4);
    const Ref<VLDWallLine> second = wall({10, 0}, {40, 0}, 4);
    const Ref<VLDWallLine> first = wall({0, 0}, {30, 0}, 4);
    const Ref<VLDWallLine> huge = wall({-5000, 0}, {5000, 0}, 4);
    // The list order differs from the order in which the walls were made. The answer has to follow
    // the list, which puts the first wall ahead of the second and the huge one last.
    VLDWallMateIndex index({first, far, second, huge});
    // The point (20, 0) lies on the wall from 0 to 30, on the one from 10 to 40 and on the huge
    // one, but is far from the wall at 500.
    const std::vector<Ref<VLDGraphic>> near = index.graphicsNear({20, 0}, 0.5);
    ASSERT_EQ(near.size(), 3u);
    EXPECT_EQ(near[0].get(), first.get());
    EXPECT_EQ(near[1].get(), second.get());
    EXPECT_EQ(near[2].get(), huge.get()) << "a graphic too large for the grid is filed on a coarser one";
    EXPECT_EQ(index.graphicsNear({-3000, 0}, 0.5).size(), 1u) << "along it";
    EXPECT_EQ(index.graphicsNear({-3000, 900}, 0.5).size(), 0u) << "but not far from it";
    // An infinite width cannot be turned into a finite range of grid cells, so such a question is
    // answered with the whole list instead.
    EXPECT_EQ(
        index.graphicsMeeting(platform::makeRect(0, 0, std::numeric_limits<double>::infinity(), 1)).size(),
        4u)
        << "an unbounded question answers every graphic";
}

class WallCreationTest : public PathCreationScript {
protected:
    // The base script works on whatever graphic it is given, so providing a wall here is what
    // makes its drags create walls.
    WallCreationTest() { graphic = platform::make<VLDWallLine>(); }
    FakeSelectableGraphicsScope selectableGraphics;
};

// A drag draws one straight wall, horizontal or vertical, mated with the wall its end lands on.
TEST_F(WallCreationTest, ADragDrawsAnAxisWallThatMatesWhereItLands) {
    const Ref<VLDWallLine> other = platform::make<VLDWallLine>();
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo({40, 40});
    centre->lineTo({40, 160});
    other->setBezPath(centre);
    other->setGraphicDocument(&doc);
    doc.graphics.push_back(other);
    graphic->setGraphicDocument(&doc);
    doc.graphics.push_back(graphic);
    // The drag ends at (150, 43), which is 110 along and 3 across from the start, so the wall
    // settles as horizontal and its end is put at y = 40. Its start at (40, 40) is the start of
    // the other wall too, and that is the joint checked below.
    EXPECT_TRUE(create({40, 40}, {drag({90, 45}), drag({150, 43}), up({150, 43})}));
    EXPECT_EQ(elements(), "M 40,40 L 150,40");
    auto* wall = dynamic_cast<VLDWallLine*>(graphic.get());
    ASSERT_TRUE(wall);
    EXPECT_TRUE(wall->wallSpec()->settings().startMated);
    EXPECT_TRUE(other->wallSpec()->settings().startMated);
}

} // namespace
