// The smooth wall: its pieces against the true offset of the centre curve, its outline against Cairo's
// stroke, the thickness repair of walls whose edges cross, gradient paths, long and bad centre lines,
// and its handle drags.

#include "shapes/VLDSmoothWall.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "model/GraphicFakes.h"
#include "shapes/HandleCatcher.h"
#include "shapes/PathCreationScript.h"
#include "shapes/VLDBezWall.h"
#include "shapes/VLDWallLine.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

using Settings = VLDWallSpec::Settings;

// The end comes first here, then the two controls, so a brace list reads {end, c1, c2}. elementAt
// gives the same points back in another order: q[0] and q[1] are the controls and q[2] is the end.
struct Curve {
    Point end, c1, c2;
};

// The style is changed on a mutable copy, which is then turned back into a plain style and set on
// the graphic. The width is set to 1 even when drawsLine is false, so the two kinds of wall differ
// in that one switch.
void setLine(VLDGraphic& graphic, bool drawsLine) {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*graphic.graphicStyle());
    style->setDrawsLine(drawsLine);
    style->setLineWidth(1);
    graphic.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
}

// Builds a wall of the given class from a start point and curves, with one corner code for all
// four corners. The centre path gets one move element plus one element per curve, so curve i is
// element i + 1. Whether the style draws a line matters beyond looks, because the search for
// crossing edges depends on it.
template <typename Wall = VLDSmoothWall>
Ref<Wall> smoothWall(Point start, const std::vector<Curve>& curves, double thickness, bool drawsLine = true,
                     std::int32_t corners = kWallCornerOpen) {
    const Ref<Wall> w = platform::make<Wall>();
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo(start);
    for (const Curve& c : curves)
        centre->curveTo(c.end, c.c1, c.c2);
    w->setBezPath(centre);
    // The settings are taken as a copy, edited, and handed back whole through setSettings;
    // changing s alone would leave the wall as it was.
    Settings s = w->wallSpec()->settings();
    s.wallThickness = thickness;
    s.startLeftWallCornerShape = s.endLeftWallCornerShape = s.endRightWallCornerShape =
        s.startRightWallCornerShape = corners;
    w->wallSpec()->setSettings(s);
    setLine(*w, drawsLine);
    // The thickness, corners and style were set after the path, so bounds worked out before them
    // must not be reused.
    w->invalidateBounds();
    return w;
}

// An S-curve of two smooth curves across 200 by 100.
const std::vector<Curve> kSCurve{{{100, 50}, {40, 0}, {70, 0}}, {{190, 60}, {130, 100}, {170, 100}}};
// A curve that loops over itself: its edges cross whatever the thickness.
const std::vector<Curve> kLoop{{{10, 0}, {40, 40}, {-30, 40}}};

// The distance from p to the centre line, by a dense polyline of it and the nearest point on each chord.
double distanceToCentre(const BezierPath& centre, Point p) {
    // Infinity lets the first chord win the comparison whatever its distance. A path without a
    // curve gives infinity back.
    double best = std::numeric_limits<double>::infinity();
    Point from{};
    // An element that is not a move is read as a cubic with three points, so the path passed in
    // must hold moves and curves and no straight line elements.
    for (int i = 0; i < centre.elementCount(); ++i) {
        Point q[3];
        const platform::PathElement kind = centre.elementAt(i, q);
        if (kind == platform::PathElement::moveTo) {
            from = q[0];
            continue;
        }
        // A chord strays from its curve by at most the second derivative times the step squared
        // over 8. For kSCurve, whose second derivative stays below about 307, that is 307 / 4000²
        // / 8, or about 2.4e-6, far below the tolerances used with this function.
        constexpr int kSteps = 4000;
        Point previous = from;
        for (int k = 1; k <= kSteps; ++k) {
            const double t = static_cast<double>(k) / kSteps;
            const double u = 1 - t;
            const Point b =
                from * (u * u * u) + q[0] * (3 * u * u * t) + q[1] * (3 * u * t * t) + q[2] * (t * t * t);
            const Point d = b - previous;
            const double len2 = d.x * d.x + d.y * d.y;
            // The position of p's foot along the chord, as a fraction. A chord of no length, as
            // coincident points give, takes 0 instead of dividing 0 by 0, which would spread NaN
            // into the distance.
            double s = len2 > 0 ? ((p.x - previous.x) * d.x + (p.y - previous.y) * d.y) / len2 : 0;
            // Without the clamp the foot could lie on the chord's extension, and the result would
            // be the distance to an endless line instead of to the curve.
            s = std::clamp(s, 0.0, 1.0);
            best = std::min(best, distanceBetweenPoints(p, previous + d * s));
            previous = b;
        }
        // The next curve starts where this one ended.
        from = q[2];
    }
    return best;
}

// The bounds passed in have no size, so the 140 by 75 comes from the wall's own default and the
// rectangle supplies just the position. Half a line width comes off each side, hence the 2 * inset
// in the width and height: with a line of width 1 the box is 139 by 74 and starts at x = 10.5.
TEST(SmoothWall, DefaultIsAnArchOfThreeElements) {
    const Ref<VLDGraphic> made = VLDSmoothWall::defaultGraphicWithBounds(platform::makeRect(10, 20, 0, 0));
    auto* wall = dynamic_cast<VLDSmoothWall*>(made.get());
    ASSERT_NE(wall, nullptr);
    const Ref<BezierPath> centre = wall->bezPath();
    ASSERT_EQ(centre->elementCount(), 3);
    // 140 by 75, inset by half the line width when the style draws a line.
    const bool lined = wall->graphicStyle() && wall->graphicStyle()->drawsLine();
    const double inset = lined ? wall->graphicStyle()->lineWidth() / 2 : 0;
    // The box is taken over the control points as well as the nodes, so the controls must lie
    // within the 140 by 75 too.
    const platform::Rect box = centre->controlPointBounds();
    EXPECT_NEAR(box.origin.x, 10 + inset, 1e-9);
    EXPECT_NEAR(box.size.width, 140 - 2 * inset, 1e-9);
    EXPECT_NEAR(box.size.height, 75 - 2 * inset, 1e-9);
    // The middle node is smooth: its two controls lie level with it.
    Point in[3];
    Point out[3];
    centre->elementAt(1, in);
    centre->elementAt(2, out);
    EXPECT_DOUBLE_EQ(in[1].y, in[2].y);
    EXPECT_DOUBLE_EQ(out[0].y, in[2].y);
}

TEST(SmoothWall, ShortCurvesGiveOnePieceOrNone) {
    struct Case {
        double length;
        std::size_t pieces;
    };
    for (const Case c : {Case{0.5, 1}, Case{0.005, 0}, Case{40, 8}}) {
        SCOPED_TRACE(c.length);
        const double l = c.length;
        // Controls at one and two thirds make the point move evenly, x = l * t, so the piece count
        // depends on the length alone and not on uneven speed or bending.
        const Ref<VLDSmoothWall> w = smoothWall({0, 0}, {{{l, 0}, {l / 3, 0}, {2 * l / 3, 0}}}, 4, false);
        w->rebuildWallSegments();
        EXPECT_EQ(w->smoothWallBezSegments().size(), c.pieces);
    }
}

// Compares points on both edges of each piece with the real distance to the centre, which should
// be half the thickness, 6 here. The worst error may be 0.0007 * 12 = 0.0084.
TEST(SmoothWall, EdgesFollowTheTrueOffsetOfTheCentre) {
    const double thickness = 12;
    const Ref<VLDSmoothWall> w = smoothWall({10, 50}, kSCurve, thickness, false);
    w->rebuildWallSegments();
    const WallSegmentList& pieces = w->smoothWallBezSegments();
    // An assertion, because with an empty list the loop below would check nothing and worst would
    // stay 0.
    ASSERT_GT(pieces.size(), 8u);
    double worst = 0;
    for (const auto& piece : pieces) {
        for (const VLDBezSegment* edge : {piece->leftWallBezSeg().get(), piece->rightWallBezSeg().get()}) {
            // Samples inside the piece, away from its ends, where neighbouring pieces meet.
            for (double t : {0.1, 0.3, 0.5, 0.7, 0.9})
                worst =
                    std::max(worst, std::abs(distanceToCentre(*w->bezPath(), edge->evalAtPercentAlong(t)) -
                                             thickness / 2));
        }
    }
    EXPECT_LT(worst, 0.0007 * thickness);
}

// Draws the wall's fill and a plain thick stroke of the same centre line into two bitmaps, then
// compares the painted pixels by their shared area over their joint area.
TEST(SmoothWall, FillCoversCairosStrokeOfTheCentre) {
    const double thickness = 16;
    const Ref<VLDSmoothWall> w = smoothWall({10, 50}, kSCurve, thickness, false);
    constexpr int kSide = 220;
    // Both images go through this one function, so they share size, format and white ground, and a
    // difference between them can come only from the path drawn. The flush comes before the bitmap
    // is returned and its pixels are read.
    const auto render = [](const std::function<void(platform::GraphicsContext&)>& draw) {
        Ref<platform::BitmapImageRep> bitmap =
            platform::BitmapImageRep::create(kSide, kSide, 8, 4, true, false, platform::kDeviceRGBColorSpace);
        Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        context->fillRect(platform::makeRect(0, 0, kSide, kSide), *platform::Color::calibratedRGB(1, 1, 1));
        draw(*context);
        context->flushGraphics();
        return bitmap;
    };
    const auto black = platform::Color::calibratedRGB(0, 0, 0);
    const Ref<platform::BitmapImageRep> filled =
        render([&](platform::GraphicsContext& context) { context.fillPath(*w->wallFillPath(), *black); });
    const Ref<platform::BitmapImageRep> stroked = render([&](platform::GraphicsContext& context) {
        // A copy, so that the line width and cap set for the stroke don't end up on the wall's own
        // centre path.
        const Ref<BezierPath> centre = w->bezPath()->copy();
        centre->setLineWidth(thickness);
        // A butt cap stops the stroke level with the ends of the centre line, as the wall's open
        // corners do; a round or square cap would add paint that the wall doesn't have.
        centre->setLineCapStyle(platform::LineCapStyle::butt);
        context.strokePath(*centre, *black);
    });
    int both = 0;
    int either = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            unsigned a[4] = {};
            unsigned b[4] = {};
            filled->getPixel(x, y, a);
            stroked->getPixel(x, y, b);
            // A pixel counts as painted when its first component is below 128, halfway between
            // black and white, so an antialiased edge pixel goes to the side it is nearer. Each
            // comparison adds 0 or 1.
            both += a[0] < 128 && b[0] < 128;
            either += a[0] < 128 || b[0] < 128;
        }
    }
    // Two blank images would agree perfectly and then divide 0 by 0. Asking for over 3000 painted
    // pixels rules that out before the ratio is taken.
    ASSERT_GT(either, 3000);
    EXPECT_GT(static_cast<double>(both) / either, 0.98);
}

TEST(SmoothWall, OnlyAWallDrawnWithALineLooksForCrossings) {
    for (const bool lined : {false, true}) {
        SCOPED_TRACE(lined);
        const Ref<VLDSmoothWall> w = smoothWall({0, 0}, kLoop, 2, lined);
        // The call is made for its effect: drawing is what runs the search, and the two results
        // below are read after it.
        w->bezPathForDrawing();
        EXPECT_EQ(w->anyIntersectionsFound(), lined);
        // The region may be null or merely empty for a wall without a line, and both count as
        // having none.
        EXPECT_EQ(w->fillRegionPath() && !w->fillRegionPath()->isEmpty(), lined);
    }
}

// The first three rows lose 0.75, 1.5 and 0.6, so the cut is not one fixed share of the thickness.
// The last row goes the other way: a wall of 0.5 gets a region of 0.6, thicker than itself, so
// callers can't assume that the region always lies inside the wall.
TEST(SmoothWall, FillRegionIsBuiltALittleThinner) {
    struct Case {
        double thickness, region;
    };
    for (const Case c : {Case{10, 9.25}, Case{30, 28.5}, Case{4, 3.4}, Case{0.5, 0.6}})
        EXPECT_DOUBLE_EQ(VLDSmoothWall::fillRegionThickness(c.thickness), c.region) << c.thickness;
}

// For piece 0 the boundary 0.02 itself still leaves the piece whole, and 0.021 already divides it.
// Piece 2 is divided even at 0.01, below that boundary, so the index matters as well as the
// fraction.
TEST(SmoothWall, StartFractionsTrimTheFirstPiece) {
    using Trim = VLDSmoothWall::StartTrim;
    struct Case {
        std::size_t index;
        double fraction;
        Trim trim;
    };
    const Case cases[] = {{0, 0.02, Trim::whole},
                          {0, 0.021, Trim::divide},
                          {0, 0.981, Trim::skip},
                          {2, 0.01, Trim::divide},
                          {2, 0.98, Trim::divide}};
    for (const Case& c : cases)
        EXPECT_EQ(VLDSmoothWall::startTrimFor(c.index, c.fraction), c.trim) << c.index << " " << c.fraction;
}

// A document that walls can join, for the tests that need undo or a second wall to mate with.
class SmoothWallInDocument : public ::testing::Test {
protected:
    void SetUp() override { doc.controller.halfHandleWidth = 5; }
    // Members are destroyed in reverse order, so this scope, declared before doc, outlives the
    // document and the graphics in it.
    FakeSelectableGraphicsScope selectableGraphics;
    // Links both ways: the graphic learns its document, through which it reaches the undo manager,
    // and the document lists the graphic.
    void adopt(const Ref<VLDGraphic>& graphic) {
        graphic->setGraphicDocument(&doc);
        doc.graphics.push_back(graphic);
    }
    FakeDocument doc;
};

TEST_F(SmoothWallInDocument, CrossingThinWallsThickenWhenReadOrEditedNeverWhenDrawn) {
    const Ref<VLDSmoothWall> w = smoothWall({0, 0}, kLoop, 0.5);
    // The wall joins the document after it has been built, so the setup leaves no undo steps that
    // would upset the canUndo checks below.
    adopt(w);
    platform::UndoManager& undo = *doc.undo;
    // Drawing and bounding it changes nothing and leaves nothing to undo.
    w->bezPathForDrawing();
    w->wallFillPath();
    w->visibleBounds();
    EXPECT_TRUE(w->anyIntersectionsFound());
    EXPECT_EQ(w->wallThickness(), 0.5);
    EXPECT_FALSE(undo.canUndo());

    // Read from a file: thickened, without an undo step.
    const Ref<VLDSmoothWall> read = platform::make<VLDSmoothWall>();
    read->loadPropertyListRepresentation(w->propertyListRepresentation());
    EXPECT_EQ(read->wallThickness(), VLDSmoothWall::kThinnestCrossingWall);
    EXPECT_FALSE(undo.canUndo());

    // Edited: thickened with undo.
    Point vector{0, 0.5};
    // Knobs from 9 on are the vertices, so 9 + 1 is the loop's end at (10, 0). Moving it by half a
    // unit leaves the loop crossing itself, which is what makes the edit thicken the wall.
    w->resizeByMovingKnob(9 + 1, &vector, 0);
    EXPECT_EQ(w->wallThickness(), VLDSmoothWall::kThinnestCrossingWall);
    ASSERT_TRUE(undo.canUndo());
    // The edit may leave more than one step, for the move and for the thickness, so the steps are
    // undone until none is left.
    while (undo.canUndo())
        undo.undo();
    EXPECT_EQ(w->wallThickness(), 0.5);

    // 0.8 is thick enough, crossings or not; a wall without crossings keeps its thickness.
    const Ref<VLDSmoothWall> thick = smoothWall({0, 0}, kLoop, 0.8);
    EXPECT_FALSE(thick->repairCrossingThickness(true));
    EXPECT_EQ(thick->wallThickness(), 0.8);
    const Ref<VLDSmoothWall> plain = smoothWall({10, 50}, kSCurve, 0.5);
    EXPECT_FALSE(plain->repairCrossingThickness(true));
    EXPECT_EQ(plain->wallThickness(), 0.5);
}

TEST_F(SmoothWallInDocument, ACurvedEndMeetingAStraightWallMates) {
    // The curve arrives heading along +x at (200, 0), where a straight wall carries on at a right angle.
    const Ref<VLDSmoothWall> curved =
        smoothWall({0, 100}, {{{200, 0}, {0, 0}, {150, 0}}}, 10, false, kWallCornerHalfForward);
    adopt(curved);
    const Ref<VLDWallLine> straight = platform::make<VLDWallLine>();
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo({200, 0});
    centre->lineTo({200, 150});
    straight->setBezPath(centre);
    Settings s = straight->wallSpec()->settings();
    s.wallThickness = 10;
    straight->wallSpec()->setSettings(s);
    adopt(straight);
    // Only the curved wall is asked, yet the mate is marked on both: on its own end and on the
    // start of the straight wall.
    curved->checkMateWallEnds();
    EXPECT_TRUE(curved->wallSpec()->settings().endMated);
    EXPECT_TRUE(straight->wallSpec()->settings().startMated);
    // The inner corners were refined against the curve's own edge; outside any view nothing is searched,
    // so both reliefs fall back to their raw corner points instead of the end lines' crossing (195, 5).
    EXPECT_EQ(curved->wallSpec()->settings().endRightWallMatchPoint, curved->rawEndRightWallPathPoint());
    // With half a thickness of 5, the straight wall heading along +y has its raw right corner at
    // (195, 0), and the curved wall heading along +x has its own at (200, 5).
    EXPECT_EQ(straight->wallSpec()->settings().startRightWallMatchPoint,
              straight->rawStartRightWallPathPoint());
    EXPECT_FALSE(curved->bezPathForDrawing()->isEmpty());
    EXPECT_TRUE(curved->bezPathForDrawing()->hasOnlyFinitePoints());
}

// For a run along +x the left edge lies at y = -5 and the right one at y = 5. At the start an open
// pair of corners reaches one half thickness, to x = -5, while a joined corner on the left reaches
// three, to x = -15, in step with the miter limit of 3. The end corners stay open in each row, so
// the far reach is 120 + 5 throughout.
TEST(SmoothWall, GradientPathsReachBeyondTheEnds) {
    struct Case {
        const char* name;
        std::int32_t startLeft, startRight;
        double startReach; // in half thicknesses
    };
    const Case cases[] = {
        {"open", kWallCornerOpen, kWallCornerOpen, 1},
        {"joined relief by a joined miter", kWallCornerJoinedRelief, kWallCornerJoinedMiter, 3},
        {"joined miter", kWallCornerJoinedMiter, kWallCornerOpen, 3}};
    const double h = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A straight run along +x drawn as curves, so the directions at the ends are plain.
        const Ref<VLDSmoothWall> w =
            smoothWall({0, 0}, {{{60, 0}, {20, 0}, {40, 0}}, {{120, 0}, {80, 0}, {100, 0}}}, 2 * h, false);
        Settings s = w->wallSpec()->settings();
        s.startLeftWallCornerShape = c.startLeft;
        s.startRightWallCornerShape = c.startRight;
        s.miterLimit = 3;
        w->wallSpec()->setSettings(s);
        // The corners and miter limit changed after smoothWall had already reset the bounds, so
        // they are reset again before the paths are built.
        w->invalidateBounds();
        const Ref<BezierPath> left = BezierPath::path();
        const Ref<BezierPath> right = BezierPath::path();
        w->constructGradientPaths(*left, *right);
        ASSERT_FALSE(left->isEmpty());
        // The two paths are meant to be walked as pairs, element by element, so equal counts are
        // part of the contract.
        EXPECT_EQ(left->elementCount(), right->elementCount());
        const Point l0 = left->elementEndPoint(0);
        const Point r0 = right->elementEndPoint(0);
        EXPECT_NEAR(l0.x, -c.startReach * h, 1e-9);
        EXPECT_NEAR(l0.y, -h, 1e-9);
        EXPECT_NEAR(r0.y, h, 1e-9);
        const Point le = left->currentPoint();
        EXPECT_NEAR(le.x, 120 + h, 1e-9);
        EXPECT_NEAR(le.y, -h, 1e-9);
    }
    // Arrowhead corners start both paths at the arrow's tip and end them at the far one, in step.
    for (const std::int32_t shape : {kWallCornerOpenArrow, kWallCornerSweptArrow, kWallCornerDotArrow}) {
        SCOPED_TRACE(shape);
        const Ref<VLDSmoothWall> w = smoothWall(
            {0, 0}, {{{60, 0}, {20, 0}, {40, 0}}, {{120, 0}, {80, 0}, {100, 0}}}, 2 * h, false, shape);
        const Ref<BezierPath> left = BezierPath::path();
        const Ref<BezierPath> right = BezierPath::path();
        w->constructGradientPaths(*left, *right);
        ASSERT_EQ(left->elementCount(), right->elementCount());
        // Equal counts are not enough to walk the paths together: the kinds of element must match
        // at each index too.
        for (int i = 0; i < left->elementCount(); ++i)
            EXPECT_EQ(left->elementAt(i), right->elementAt(i));
        EXPECT_EQ(left->elementEndPoint(0).x, right->elementEndPoint(0).x);
        EXPECT_LE(left->elementEndPoint(0).x, 0);
        EXPECT_GE(left->currentPoint().x, 120);
    }
}

// A wall of short curves each bent into a bump tighter than the wall is thick, read back as a file
// holds it.
Ref<VLDSmoothWall> tightWall(int count) {
    std::vector<Curve> curves;
    for (int i = 0; i < count; ++i) {
        // Each curve spans 2 along x with controls 3 above or below, so it bulges to 0.75 * 3 =
        // 2.25, in a wall whose half thickness is already 2. The sides alternate to keep the
        // joints smooth: at (2, 0) one curve arrives along (0.2, -3) and the next leaves along the
        // same direction.
        const double x = 2.0 * i;
        const double bump = i % 2 == 0 ? 3 : -3;
        curves.push_back({{x + 2, 0}, {x + 0.2, bump}, {x + 1.8, bump}});
    }
    const Ref<VLDSmoothWall> drawn = smoothWall({0, 0}, curves, 4, true);
    const Ref<VLDSmoothWall> read = platform::make<VLDSmoothWall>();
    read->loadPropertyListRepresentation(drawn->propertyListRepresentation());
    return read;
}

TEST(SmoothWall, ALongTightWallStaysWithinThePieceCap) {
    const Ref<VLDSmoothWall> w = tightWall(2000);
    EXPECT_FALSE(w->bezPathForDrawing()->isEmpty());
    const std::size_t n = w->smoothWallBezSegments().size();
    // The cap is not strict to the piece: one more piece per curve is allowed, hence the 2000
    // added for the 2000 curves.
    EXPECT_LE(n, VLDSmoothWall::kMostWallPieces + 2000);
    std::size_t tried = 0;
    // The wall is about 4000 long, so this rectangle takes in its whole length and no pair can be
    // passed over for being out of view.
    const platform::Rect watch = platform::makeRect(-1e4, -1e4, 2e4, 2e4);
    // Called for its count alone: tried receives the number of piece pairs examined. The bound
    // below is one percent of all pairs; for 2000 pieces that would be 19,990 of 1,999,000.
    wallEdgeIntersections(w->smoothWallBezSegments(), &watch, nullptr, nullptr, &tried);
    // Pieces pair only with their neighbours in space, not with every other piece.
    EXPECT_LT(tried, n * (n - 1) / 2 / 100);
}

// Whatever its centre line, a wall draws within the piece cap and its gradient paths stay in step.
void checkSafe(const Ref<VLDSmoothWall>& w, std::size_t curves) {
    const Ref<BezierPath> outline = w->bezPathForDrawing();
    EXPECT_LE(w->smoothWallBezSegments().size(), VLDSmoothWall::kMostWallPieces + curves);
    // Holds in three cases: the outline is empty, the outline is finite, or the centre line itself
    // has a point that isn't finite. A finite centre line must therefore never give a non-finite
    // outline, while a non-finite one just has to be drawn without failing.
    EXPECT_TRUE(outline->isEmpty() || outline->hasOnlyFinitePoints() || !w->bezPath()->hasOnlyFinitePoints());
    // The result is dropped; the call just has to get through a bad centre line.
    w->wallFillPath();
    const Ref<BezierPath> left = BezierPath::path();
    const Ref<BezierPath> right = BezierPath::path();
    w->constructGradientPaths(*left, *right);
    EXPECT_EQ(left->elementCount(), right->elementCount());
}

TEST(SmoothWall, BadCentreLinesDrawSafely) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<Curve> curves;
    };
    // These rows take away what an offset relies on. Coincident points have no length and no
    // direction. Controls on their ends make the first derivative zero there, so it gives no
    // direction at the nodes. The cusp row runs forward, back and forward again along the x axis,
    // with the speed passing through zero at each turn. The last two put NaN or infinity among the
    // points.
    const Case cases[] = {
        {"coincident points", {{{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}}},
        {"controls on their ends", {{{50, 0}, {0, 0}, {50, 0}}, {{50, 50}, {50, 0}, {50, 50}}}},
        {"a cusp", {{{50, 0}, {100, 0}, {-50, 0}}}},
        {"not a number", {{{50, 0}, {nan, 0}, {40, 0}}}},
        {"infinite", {{{inf, 0}, {10, 0}, {40, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checkSafe(smoothWall({0, 0}, c.curves, 4, true), c.curves.size());
        checkSafe(smoothWall<VLDBezWall>({0, 0}, c.curves, 4, true), c.curves.size());
    }
}

// Drags the handle that arrives at the joint of kSCurve, (-30, -50) from the node, by (-12, 17).
// Free of modifiers it would become (-42, -33). Control holds the old direction and lets the
// length change; command holds the old length, about 58.3, and lets the direction change.
TEST(SmoothWall, ControlHandlesKeepTheJointSmooth) {
    struct Case {
        const char* name;
        std::uint64_t flags;
        bool keepsDirection, keepsLength;
    };
    const Case cases[] = {{"control", platform::kControlKeyFlag, true, false},
                          {"command", platform::kCommandKeyFlag, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDSmoothWall> w = smoothWall({10, 50}, kSCurve, 4, false);
        const Point joint{100, 50};
        Point before[3];
        w->bezPath()->elementAt(1, before);
        const Point oldHandle = before[1] - joint;
        // The second control of element 1 (the handle arriving at the joint), knob 9 + 2n + 1.
        const std::int64_t n = w->bezPath()->elementCount();
        // The path has 3 elements, so the knob below is 9 + 6 + 1 = 16.
        Point vector{-12, 17};
        w->resizeByMovingKnob(9 + 2 * n + 1, &vector, c.flags);
        Point in[3];
        Point out[3];
        w->bezPath()->elementAt(1, in);
        w->bezPath()->elementAt(2, out);
        const Point handle = in[1] - joint;
        const Point opposite = out[0] - joint;
        const double angle = std::atan2(handle.y, handle.x);
        const double oldAngle = std::atan2(oldHandle.y, oldHandle.x);
        if (c.keepsDirection) {
            EXPECT_NEAR(angle, oldAngle, 1e-9);
        } else {
            // The free handle turns by about 0.36 radians, so 0.1 is enough to show that the
            // direction followed the drag.
            EXPECT_GT(std::abs(angle - oldAngle), 0.1);
        }
        if (c.keepsLength) {
            EXPECT_NEAR(platform::length(handle), platform::length(oldHandle), 1e-9);
        }
        // The opposite handle stays opposite.
        EXPECT_NEAR(handle.x * opposite.y - handle.y * opposite.x, 0, 1e-6);
        // The cross product near zero puts both handles on one line through the joint; the
        // negative dot product puts them on opposite sides of it. A folded joint would pass the
        // first check alone.
        EXPECT_LT(handle.x * opposite.x + handle.y * opposite.y, 0);
    }
    // A handle dragged back onto its node leaves the opposite handle where it was.
    const Ref<VLDSmoothWall> w = smoothWall({10, 50}, kSCurve, 4, false);
    Point in[3];
    Point out[3];
    w->bezPath()->elementAt(1, in);
    w->bezPath()->elementAt(2, out);
    // This vector, (30, 50), brings the control exactly onto its node. A handle of no length has
    // no direction for the opposite one to follow.
    Point vector = in[2] - in[1];
    w->resizeByMovingKnob(9 + 2 * 3 + 1, &vector, 0);
    Point after[3];
    w->bezPath()->elementAt(2, after);
    EXPECT_EQ(after[0], out[0]);
}

TEST(SmoothWall, AVertexDragCarriesItsControlsSoEveryJointStaysSmooth) {
    // Each row drags one vertex of the S-curve by (0, 20) as its knob, without modifiers; the control
    // points on either side of it move with it and no other point moves.
    struct Case {
        std::int64_t vertex;
        std::vector<std::pair<int, int>> moved; // (element, point) pairs that follow the vertex
    };
    const Case cases[] = {{0, {{0, 0}, {1, 0}}}, {1, {{1, 1}, {1, 2}, {2, 0}}}, {2, {{2, 1}, {2, 2}}}};
    // In the middle row the joint goes from (100, 50) to (100, 70), its arriving control from (70,
    // 0) to (70, 20) and its leaving one from (130, 100) to (130, 120). Moving all three by the
    // same amount is what keeps the joint smooth.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertex);
        const Ref<VLDSmoothWall> w = smoothWall({10, 50}, kSCurve, 4, false);
        // The drag changes the wall's own path, so the points to compare with are kept in a copy.
        const Ref<BezierPath> before = w->bezPath()->copy();
        Point vector{0, 20};
        w->resizeByMovingKnob(9 + c.vertex, &vector, 0);
        // The vector is passed by pointer and could be altered by the call; without modifiers it
        // must come back as it went in.
        EXPECT_EQ(vector, (Point{0, 20}));
        for (int e = 0; e < 3; ++e) {
            Point was[3];
            Point now[3];
            before->elementAt(e, was);
            w->bezPath()->elementAt(e, now);
            // Element 0 is the move and has one point; the curves after it have three.
            for (int k = 0; k < (e == 0 ? 1 : 3); ++k) {
                const bool follows =
                    std::find(c.moved.begin(), c.moved.end(), std::pair{e, k}) != c.moved.end();
                EXPECT_EQ(now[k], was[k] + (follows ? Point{0, 20} : Point{})) << e << " " << k;
            }
        }
        // The joint's two handles still lie on one line through it, on opposite sides.
        Point in[3];
        Point out[3];
        w->bezPath()->elementAt(1, in);
        w->bezPath()->elementAt(2, out);
        const Point arriving = in[1] - in[2];
        const Point leaving = out[0] - in[2];
        EXPECT_NEAR(arriving.x * leaving.y - arriving.y * leaving.x, 0, 1e-9);
        EXPECT_LT(arriving.x * leaving.x + arriving.y * leaving.y, 0);
    }
}

TEST(SmoothWall, AMatedEndDraggedComesFreeWithOneUndoForItsSpec) {
    FakeDocument doc;
    const Ref<VLDSmoothWall> w = smoothWall({10, 50}, kSCurve, 4, false, kWallCornerJoinedMiter);
    Settings s = w->wallSpec()->settings();
    s.startMated = true;
    w->wallSpec()->setSettings(s);
    // The document is attached after the mated flag is set, so the undo steps found later come
    // from the drag and not from the setup.
    w->setGraphicDocument(&doc);
    Point vector{0, 20};
    w->movePointAtIndex(0, &vector, 0);
    EXPECT_EQ(w->startWallPoint(), (Point{10, 70}));
    EXPECT_FALSE(w->wallSpec()->settings().startMated);
    EXPECT_EQ(w->wallSpec()->settings().startLeftWallCornerShape, kWallCornerOpen);
    EXPECT_EQ(w->wallSpec()->settings().startRightWallCornerShape, kWallCornerOpen);
    EXPECT_EQ(w->wallSpec()->settings().endLeftWallCornerShape, kWallCornerJoinedMiter) << "the end stays";
    ASSERT_TRUE(doc.undo->canUndo());
    // One step brings the spec back, the mated flag with it. The moved point is not part of that
    // step: the start is still expected at (10, 70) below.
    doc.undo->undo();
    EXPECT_TRUE(w->wallSpec()->settings().startMated);
    // A vertex outside the path, or a joint that is no curve, moves nothing.
    Point outside{5, 5};
    w->movePointAtIndex(7, &outside, 0);
    EXPECT_EQ(w->startWallPoint(), (Point{10, 70}));
    // doc is a local object, so the wall is detached from it before the test ends.
    w->setGraphicDocument(nullptr);
}

TEST(SmoothWall, HandlesShowOneControlLineThroughEachJointThenTheWallsOwn) {
    const Ref<VLDSmoothWall> w = smoothWall({10, 50}, kSCurve, 4, false);
    HandleCatcher context;
    w->drawHandlesInView(context);
    // The catcher keeps each drawing call as a line of text, and a step counts as found only when
    // the whole line matches, points in this order and colour included.
    const auto has = [&](const std::string& step) {
        return std::find(context.steps.begin(), context.steps.end(), step) != context.steps.end();
    };
    const std::string line = " " + std::to_string(kUIColorControlHandle);
    EXPECT_TRUE(has("l 40,0 10,50" + line)) << "the start's outgoing control";
    EXPECT_TRUE(has("l 70,0 130,100" + line)) << "one line through the joint's two controls";
    EXPECT_TRUE(has("l 170,100 190,60" + line)) << "the end's arriving control";
    EXPECT_FALSE(has("l 40,0 70,0" + line)) << "no line along a curve's own controls";
    // The centre line follows as the dashed guide.
    EXPECT_TRUE(has("link"));
}

// Records which end points a knob move mates again.
class MateRecordingWall : public VLDSmoothWall {
public:
    using VLDSmoothWall::checkCheckmateWithKnob;
    using VLDWallPath::checkMateWallEndsWithKeyPoint;
    // Stands in for the mating itself: it notes the key point and looks for no other wall. The
    // points are kept in call order, so the test can also see that the start is handled before the
    // end.
    void checkMateWallEndsWithKeyPoint(Point keyPoint) override { keys.push_back(keyPoint); }
    std::vector<Point> keys;
};

// A vertex affects an end when it is that end or the other node of the curve beside it. With four
// nodes, 0 and 1 go with the start, and 2 and 3 with the end. With three nodes, node 1 belongs to
// both end curves, so both ends are mated again.
TEST(SmoothWall, VertexMovesMateTheEndsTheyCanChange) {
    struct Case {
        std::vector<Curve> curves;
        std::int64_t vertex;
        bool start, end;
    };
    const std::vector<Curve> four{kSCurve[0], kSCurve[1], {{250, 60}, {210, 20}, {230, 20}}};
    const Case cases[] = {{four, 0, true, false},
                          {four, 1, true, false},
                          {four, 2, false, true},
                          {four, 3, false, true},
                          {kSCurve, 1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertex);
        const Ref<MateRecordingWall> w = smoothWall<MateRecordingWall>({10, 50}, c.curves, 4, false);
        w->checkCheckmateWithKnob(9 + c.vertex);
        std::vector<Point> expected;
        if (c.start)
            expected.push_back(w->startWallPoint());
        if (c.end)
            expected.push_back(w->endWallPoint());
        EXPECT_EQ(w->keys, expected);
    }
}

// A controller whose drawing view is a platform view of bounds (0, 0, 400, 400).
class ShownController : public FakeController {
public:
    // The member initialiser of shown has run by the time this body does, so the view already
    // exists. The controller owns it, and graphicView hands out a plain pointer that is good for
    // as long as the controller lives.
    ShownController() { shown->setFrame(platform::makeRect(0, 0, 400, 400)); }
    GraphicView* graphicView() const override { return shown.get(); }
    Ref<ShownFakeView> shown = platform::make<ShownFakeView>();
};

// Corner shapes and style stay at the class's defaults here; only the centre line and the
// thickness are set.
Ref<VLDWallLine> straightWall(Point from, Point to, double thickness) {
    const Ref<VLDWallLine> w = platform::make<VLDWallLine>();
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo(from);
    centre->lineTo(to);
    w->setBezPath(centre);
    Settings s = w->wallSpec()->settings();
    s.wallThickness = thickness;
    w->wallSpec()->setSettings(s);
    return w;
}

TEST(SmoothWall, ReliefRefinementMeetsTheTrueEdgeNearestTheFocusOrResets) {
    // A U from (100, 100) round to (100, 160), its outer (left) edge out to x = 150 and back by y = 95 and
    // y = 165; the straight wall's left edge runs along x = 115 (x = 315 when moved away, still in view)
    // and crosses it twice.
    const std::vector<Curve> u{{{100, 160}, {160, 100}, {160, 160}}};
    struct Case {
        const char* name;
        double straightX;
        bool inView;
        Point focus;
        double crossingY; // NaN: no crossing, both reliefs reset
    };
    // NaN serves as the mark for "no crossing" because it can't be mistaken for a real y. It is
    // not equal even to itself, so it has to be tested with std::isnan.
    const double none = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{"nearest the start", 120, true, {100, 100}, 95},
                          {"nearest the end", 120, true, {100, 170}, 165},
                          {"edges apart", 320, true, {100, 100}, none},
                          {"no view", 120, false, {100, 100}, none}};
    // A point far from both walls, so a match point that still holds it was certainly not written.
    const Point sentinel{-1000, -1000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownController controller;
        const Ref<VLDSmoothWall> curved = smoothWall({100, 100}, u, 10, false, kWallCornerJoinedRelief);
        // The wall runs from y = 300 to y = -100, so its left side faces -x: half a thickness from
        // x = 120 gives the edge at x = 115.
        const Ref<VLDWallLine> straight = straightWall({c.straightX, 300}, {c.straightX, -100}, 10);
        if (c.inView)
            curved->copyControllerTriad(&controller, nullptr);
        // Both left match points of both walls start as the sentinel, so the checks below can tell
        // the corners that were written from those left alone. The cast gives the two list entries
        // one common pointer type.
        for (VLDWallLine* w : {static_cast<VLDWallLine*>(curved.get()), straight.get()}) {
            w->setRefinedReliefMatePoint(sentinel, kWallFocusStartLeft);
            w->setRefinedReliefMatePoint(sentinel, kWallFocusEndLeft);
        }
        // The straight wall has nothing to refine and leaves the pair to the curved one.
        EXPECT_FALSE(
            straight->refineReliefMateWithWall(*curved, c.focus, kWallFocusEndLeft, kWallFocusStartLeft));
        EXPECT_EQ(straight->wallSpec()->settings().endLeftWallMatchPoint, sentinel);

        // True means that the pair was dealt with, not that a crossing was found: the two rows
        // that reset the reliefs return true as well.
        EXPECT_TRUE(
            curved->refineReliefMateWithWall(*straight, c.focus, kWallFocusStartLeft, kWallFocusEndLeft));
        const Point mine = curved->wallSpec()->settings().startLeftWallMatchPoint;
        const Point theirs = straight->wallSpec()->settings().endLeftWallMatchPoint;
        if (std::isnan(c.crossingY)) {
            EXPECT_EQ(mine, curved->rawStartLeftWallPathPoint());
            EXPECT_EQ(theirs, straight->rawEndLeftWallPathPoint());
        } else {
            EXPECT_EQ(mine, theirs);
            EXPECT_NEAR(mine.x, 115, 0.02);
            // The edge has already bent a little by x = 115, so y is only near 95 or 165. The
            // tolerance of 5 is still far too small to confuse the two crossings.
            EXPECT_NEAR(mine.y, c.crossingY, 5);
            // Half a thickness from the centre line shows that the point lies on the curved wall's
            // real edge, and not on a straight line continued from its end.
            EXPECT_NEAR(distanceToCentre(*curved->bezPath(), mine), 5, 0.02);
        }
        // Only the focus corners move.
        EXPECT_EQ(curved->wallSpec()->settings().endLeftWallMatchPoint, sentinel);
        EXPECT_EQ(straight->wallSpec()->settings().startLeftWallMatchPoint, sentinel);
    }
}

TEST(SmoothWall, MatePathsReadTheEdgesWithOpenCornersAndPutTheShapesBack) {
    const Ref<VLDSmoothWall> w = smoothWall({10, 50}, kSCurve, 4, false, kWallCornerJoinedRelief);
    // The wall is drawn first with its joined corners, so the later check on the cached path shows
    // that loading the edges leaves no outline marked as valid.
    w->bezPathForDrawing();
    const Ref<BezierPath> left = BezierPath::path();
    const Ref<BezierPath> right = BezierPath::path();
    // The corner named chooses the side, not the starting point: the end's left corner loads the
    // left edge, which begins at the wall's start, and the start's right corner loads the right
    // edge, which runs back from the wall's end.
    w->loadReliefMatePath(*left, kWallFocusEndLeft);
    w->loadReliefMatePath(*right, kWallFocusStartRight);
    EXPECT_FALSE(w->cachedWallStrokePathValid());
    const Settings& s = w->wallSpec()->settings();
    for (std::int32_t code : {s.startLeftWallCornerShape, s.endLeftWallCornerShape, s.endRightWallCornerShape,
                              s.startRightWallCornerShape})
        EXPECT_EQ(code, kWallCornerJoinedRelief);
    // Open corners put the left edge's start, and the right edge's start at the wall's end, on the raw
    // points.
    ASSERT_GT(left->elementCount(), 1);
    ASSERT_GT(right->elementCount(), 1);
    Point first[3];
    left->elementAt(0, first);
    EXPECT_EQ(first[0], w->rawStartLeftWallPathPoint());
    right->elementAt(0, first);
    EXPECT_EQ(first[0], w->rawEndRightWallPathPoint());
    // Every point of both lies half a thickness from the centre.
    for (const Ref<BezierPath>& edge : {left, right}) {
        for (int i = 0; i < edge->elementCount(); ++i) {
            Point q[3];
            const platform::PathElement kind = edge->elementAt(i, q);
            // Takes the point that lies on the edge itself: the end of a curve, or the single
            // point of another element. Control points lie off the edge and would fail the
            // distance check.
            const Point on = kind == platform::PathElement::curveTo ? q[2] : q[0];
            EXPECT_NEAR(distanceToCentre(*w->bezPath(), on), 2, 0.01);
        }
    }
    // A code naming no corner loads nothing.
    const Ref<BezierPath> nothing = BezierPath::path();
    w->loadReliefMatePath(*nothing, 0);
    EXPECT_TRUE(nothing->isEmpty());
}

TEST(SmoothWall, OthersSnapToItsNodesOnly) {
    const Ref<VLDSmoothWall> w = smoothWall({10, 50}, kSCurve, 4, false);
    ASSERT_EQ(w->nSnappingPoints(), 3u);
    EXPECT_EQ(w->snappingPointAtIndex(1), (Point{100, 50}));
}

} // namespace
