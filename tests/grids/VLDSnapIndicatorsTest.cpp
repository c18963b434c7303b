/*
 * Drives four snap indicators (vertex, guide, drawing and orientation) against a fake document and
 * checks what they paint and which view areas they ask to have redrawn. A test sets the snap kind
 * and points on an indicator, calls drawSnap with a capturing context, then reads back the
 * recorded fills and strokes with their paths and colours. Redraw requests take a second route:
 * snapSnap reports them to the fake view, which keeps them in a list. Both records grow until
 * cleared, so the expected counts depend on the order of calls within a test. Expected sizes are
 * multiples of the half handle width that the fixture sets.
 */
#include "canvas/grids/VLDSnapDrawing.h"
#include "canvas/grids/VLDSnapGuide.h"
#include "canvas/grids/VLDSnapOrient.h"
#include "canvas/grids/VLDSnapVertex.h"

#include "attributes/PathCapturingContext.h"
#include "model/GraphicFakes.h"
#include "preferences/VLDAppHooks.h"

#include <gtest/gtest.h>

using Kind = PathCapturingContext::Kind;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Whether a holds b; a line (a rect of no height or width) counts.
bool covers(const Rect& a, const Rect& b) {
    // Edges may touch and there is no tolerance, so a mark that sticks out by a rounding error
    // already fails.
    return a.origin.x <= b.origin.x && a.origin.y <= b.origin.y &&
           b.origin.x + b.size.width <= a.origin.x + a.size.width &&
           b.origin.y + b.size.height <= a.origin.y + a.size.height;
}

// The tolerance absorbs rounding in bounds built from factors such as 0.9 or 1.4, which binary
// floating point cannot hold exactly.
void expectRectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.origin.x, b.origin.x, 1e-9);
    EXPECT_NEAR(a.origin.y, b.origin.y, 1e-9);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-9);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-9);
}

class VLDSnapIndicators : public ::testing::Test {
protected:
    // The bare factor 2 in the expected sizes below is this width: the vertex dot's radius is 0.9
    // * 2 = 1.8. Changing it here means changing those numbers too.
    VLDSnapIndicators() { document.controller.halfHandleWidth = 2; }
    template <typename T> Ref<T> make() {
        return platform::make<T>(&document.controller, &document, &document.controller.view);
    }
    static Ref<const platform::Color> role(int index) {
        return appUserInterfaceTheme()->uiColor(index, true);
    }
    // A reference to the view's live list. No test clears it, so sizes count the requests since
    // the fixture was built.
    std::vector<Rect>& redrawn() { return document.controller.view.redisplayed; }

    FakeDocument document;
    Ref<PathCapturingContext> context = PathCapturingContext::context();
};

TEST_F(VLDSnapIndicators, ShowingRedrawsOnce) {
    Ref<VLDSnapVertex> vertex = make<VLDSnapVertex>();
    vertex->setSnapPoint({50, 60});
    vertex->snapSnap(true);
    // Showing an indicator that is already shown must not ask for a second redraw; hiding it below
    // does, which brings the total to 2.
    vertex->snapSnap(true);
    ASSERT_EQ(redrawn().size(), 1u);
    // What is redrawn holds the dot.
    EXPECT_TRUE(covers(redrawn()[0], rectAroundPoint({50, 60}, 0.9 * 2)));
    vertex->snapSnap(false);
    EXPECT_EQ(redrawn().size(), 2u);

    Ref<VLDSnapOrient> orient = make<VLDSnapOrient>();
    // The first point, not {3, 4}, becomes the snap reference, and the call distance starts at
    // 1000000.
    orient->prepareForSnapCheckWithTestPoint({1, 2}, 7, nullptr, {3, 4}, platform::makeRect(0, 0, 9, 9));
    EXPECT_EQ(orient->snapDelta(), 7);
    EXPECT_EQ(orient->callDistance(), 1000000);
    EXPECT_EQ(orient->snapReference(), (Point{1, 2}));
}

TEST_F(VLDSnapIndicators, VertexMarks) {
    struct Case {
        std::int32_t kind;
        int fillRole;
        bool referenceLine;
    };
    const Case cases[] = {{kSnapKindVertex, kSnapRoleGeneric, false},
                          {kSnapKindExtension, kSnapRoleOnPath, false},
                          {kSnapKindTangent, kSnapRoleOnPath, true},
                          {kSnapKindNormal, kSnapRoleOnPath, true},
                          {kSnapKindIntersection, kSnapRoleIntersection, false}};
    for (const Case& c : cases) {
        Ref<VLDSnapVertex> vertex = make<VLDSnapVertex>();
        vertex->setSnapFound(c.kind);
        vertex->setSnapPoint({10, 10});
        vertex->setSnapReference({30, 10});
        // Without this the fills of earlier cases would still be counted and the size check would
        // fail from the second case on.
        context->clear();
        vertex->drawSnap(*context);
        const auto fills = context->drawn(Kind::fill);
        ASSERT_EQ(fills.size(), 1u) << c.kind;
        EXPECT_TRUE(fills[0].color->isEqual(*role(c.fillRole))) << c.kind;
        expectRectNear(fills[0].path->bounds(), rectAroundPoint({10, 10}, 1.8));
        const auto strokes = context->drawn(Kind::stroke);
        // Tangent and normal snaps add one red line ending at the reference point (30, 10); the
        // other kinds must stroke nothing. The assertion also guards the strokes[0] reads below.
        ASSERT_EQ(strokes.size(), c.referenceLine ? 1u : 0u) << c.kind;
        if (c.referenceLine) {
            EXPECT_TRUE(strokes[0].color->isEqual(*platform::Color::calibratedRGB(1, 0, 0)));
            EXPECT_NEAR(strokes[0].path->lineWidth(), 0.72, 1e-12);
            EXPECT_EQ(strokes[0].path->elementEndPoint(1), (Point{30, 10}));
        }
    }
}

TEST_F(VLDSnapIndicators, GuideMarks) {
    Ref<VLDSnapGuide> guide = make<VLDSnapGuide>();
    guide->setSnapPoint({100, 50});
    guide->setSnapReference({20, 50});
    guide->drawSnap(*context);
    const auto strokes = context->drawn(Kind::stroke);
    // Kind 0: the reference circle, the line from S to P, a circle at S.
    ASSERT_EQ(strokes.size(), 3u);
    // 1.4 half handles, here 2.8, is the circles' radius, so the one around (20, 50) spans x from
    // 17.2 to 22.8.
    const double t = 1.4 * 2;
    expectRectNear(strokes[0].path->bounds(), rectAroundPoint({20, 50}, t));
    EXPECT_TRUE(strokes[0].color->isEqual(*role(kSnapRoleGuideReference)));
    EXPECT_EQ(strokes[1].path->elementEndPoint(0), (Point{100, 50}));
    EXPECT_EQ(strokes[1].path->elementEndPoint(1), (Point{20, 50}));
    EXPECT_TRUE(strokes[1].color->isEqual(*role(kSnapRoleGuideline)));
    expectRectNear(strokes[2].path->bounds(), rectAroundPoint({100, 50}, t));

    // Each kind's sign lies inside what the indicator redraws.
    for (std::int32_t kind = 1; kind <= kSnapKindIntersection; ++kind) {
        guide->setSnapFound(kind);
        context->clear();
        guide->drawSnap(*context);
        for (const PathCapturingContext::Drawn& drawn : context->drawn())
            EXPECT_TRUE(covers(guide->snapBounds(), drawn.path->bounds())) << kind;
    }
    // For this kind the third item drawn is a corner mark instead of the circle at S. Its middle
    // point is (97.2, 47.2), as y grows downwards.
    guide->setSnapFound(kSnapKindTopLeft);
    context->clear();
    guide->drawSnap(*context);
    ASSERT_EQ(context->drawn().size(), 3u);
    // The corner mark's corner lies t above and left of S.
    EXPECT_EQ(context->drawn()[2].path->elementEndPoint(1), (Point{100 - t, 50 - t}));
    EXPECT_TRUE(context->drawn()[2].color->isEqual(*role(kSnapRoleBounds)));
}

TEST_F(VLDSnapIndicators, DrawingEdges) {
    Ref<VLDSnapDrawing> drawing = make<VLDSnapDrawing>();
    const Rect page = platform::makeRect(0, 0, 200, 100);
    drawing->setDrawingReferenceRect(page, page);
    drawing->addSnapFound(kDrawingSnapMinX);
    drawing->addSnapFound(kDrawingSnapMinY);
    // addSnapFound gathers flags, so one mark can hold an x and a y edge together, whereas
    // setSnapFound further down replaces them.
    EXPECT_EQ(drawing->snapFound(), 0xC0000);
    // The line width basis is 6 here, which puts the lines at 3 from the left and top edges.
    const double w = 3 * 2;
    // On the drawing's own edge the line lies w/2 inside.
    EXPECT_EQ(drawing->xDrawingSnap(), w / 2);
    EXPECT_EQ(drawing->yDrawingSnap(), w / 2);
    drawing->drawSnap(*context);
    const auto strokes = context->drawn(Kind::stroke);
    // The vertical line comes first, as strokes 0 and 1, then the horizontal one as 2 and 3. The
    // odd indexes are therefore the coloured strokes.
    ASSERT_EQ(strokes.size(), 4u) << "white then colour, for each line";
    EXPECT_EQ(strokes[1].path->bounds(), platform::makeRect(w / 2, 0, 0, 100));
    EXPECT_EQ(strokes[3].path->bounds(), platform::makeRect(0, w / 2, 200, 0));
    EXPECT_TRUE(strokes[1].color->isEqual(*role(kSnapRoleDrawing)));
    EXPECT_NEAR(strokes[0].path->lineWidth(), 0.8 * 0.9 * 2, 1e-12);

    // A page inside the drawing keeps its own edges; centres and maxima too.
    drawing->setDrawingReferenceRect(platform::makeRect(50, 20, 100, 60), page);
    EXPECT_EQ(drawing->xDrawingSnap(), 50);
    // With the page at (50, 20) sized 100 by 60, the right edge is 50 + 100 = 150 and the vertical
    // centre 20 + 30 = 50. Neither is moved inwards.
    drawing->setSnapFound(kDrawingSnapMaxX | kDrawingSnapCenterY);
    EXPECT_EQ(drawing->xDrawingSnap(), 150);
    EXPECT_EQ(drawing->yDrawingSnap(), 50);
    drawing->setDrawingReferenceRect(page, page);
    // The inward shift at the right edge is a subtraction: 200 - 3 = 197.
    EXPECT_EQ(drawing->xDrawingSnap(), 200 - w / 2);

    drawing->snapSnap(true);
    // One request per line, the vertical one first. It must cover at least 1 on either side of x =
    // 197.
    ASSERT_EQ(redrawn().size(), 2u);
    EXPECT_TRUE(covers(redrawn()[0], platform::makeRect(200 - w / 2 - 1, 0, 2, 100)));
}

TEST_F(VLDSnapIndicators, OrientationPathRebuiltAfterPreparing) {
    Ref<VLDSnapOrient> orient = make<VLDSnapOrient>();
    orient->setSnapFound(kSnapKindParallel);
    orient->setAGraphicOrientPoint({0, 0});
    orient->setBGraphicOrientPoint({10, 10});
    orient->setAReferenceOrientPoint({20, 0});
    orient->setBReferenceOrientPoint({30, 10});
    orient->drawSnap(*context);
    ASSERT_EQ(context->drawn().size(), 1u);
    EXPECT_TRUE(context->drawn()[0].color->isEqual(*role(kSnapRoleOrient)));
    const Rect first = context->drawn()[0].path->bounds();

    // Moving an end point does not discard the path built by the first drawSnap, so the old shape
    // is drawn again until prepareForSnapCheckWithTestPoint is called.
    orient->setBReferenceOrientPoint({60, 40});
    context->clear();
    orient->drawSnap(*context);
    EXPECT_EQ(context->drawn()[0].path->bounds(), first) << "kept until the next preparation";
    orient->prepareForSnapCheckWithTestPoint({}, 1, nullptr, {}, {});
    // The kind is set again after preparing, so the drawing does not rely on preparation keeping
    // it. The orientation points set earlier do survive and shape the new path.
    orient->setSnapFound(kSnapKindParallel);
    context->clear();
    orient->drawSnap(*context);
    EXPECT_NE(context->drawn()[0].path->bounds(), first);
    EXPECT_TRUE(covers(orient->snapBounds(), context->drawn()[0].path->bounds()));

    // Perpendicular edges meeting at (10, 0): a right-angle sign in that corner.
    orient->setSnapFound(kSnapKindPerpendicular);
    orient->setAGraphicOrientPoint({10, 0});
    orient->setBGraphicOrientPoint({10, 40});
    orient->setAReferenceOrientPoint({0, 0});
    orient->setBReferenceOrientPoint({50, 0});
    // Needed before drawing, since the parallel sign's path would otherwise still be kept.
    orient->prepareForSnapCheckWithTestPoint({}, 1, nullptr, {}, {});
    orient->setSnapFound(kSnapKindPerpendicular);
    context->clear();
    orient->drawSnap(*context);
    // The sign's side is 8.4. It spans x from 10 to 18.4 and y from 0 to 8.4, on the side where
    // the edges run on to (50, 0) and (10, 40), not towards (0, 0).
    const double u = 2 * 2.1 * 2;
    expectRectNear(context->drawn()[0].path->bounds(), platform::makeRect(10, 0, u, u));
}

} // namespace
