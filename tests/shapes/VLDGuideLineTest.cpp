/*
 * Checks guide lines: how they span the view, move, snap to ruler ticks, get picked and are drawn.
 * A guide learns about its surroundings through its document, so the fixture gives it one whose
 * controller shows a view of 800 by 600 and which names the active layer. vertical() makes a guide
 * and attaches it to that document and, if asked, to a layer. Drawing goes into a context that
 * keeps copies of the stroked and filled paths, whose geometry and line width are then compared.
 */
#include "shapes/VLDGuideLine.h"
#include "shapes/PathCreationScript.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDLock.h"
#include "foundation/VLDColorModification.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A controller whose drawing view is a platform view of bounds (0, 0, 800, 600).
class GuideController : public FakeController {
public:
    GraphicView* graphicView() const override { return shown.get(); }
    Ref<ShownFakeView> shown = platform::make<ShownFakeView>();
};

class GuideDocument : public FakeDocument {
public:
    GuideDocument() {
        // The controller gets its way back to the document here; until then it could not lead a
        // caller to it.
        guideController.doc = this;
        guideController.shown->setFrame(platform::makeRect(0, 0, 800, 600));
    }
    GraphicController* graphicController() const override {
        // The interface hands out a changeable controller from a const method, so the constness
        // that this method adds to the member is cast away again.
        return const_cast<GuideController*>(&guideController);
    }
    GraphicLayer* activeGraphicLayer() const override { return active; }

    GuideController guideController;
    // Not owned. A test points it at one of the fixture's layers, and comparing it with the
    // guide's own layer decides how the guide can be picked.
    GraphicLayer* active = nullptr;
};

// Records what is stroked and filled.
class RecordingContext : public platform::RecordingGraphicsContext {
public:
    void strokePath(const platform::BezierPath& path, const platform::Color&) override {
        // Copied, because the caller may change or release its path after the call. The copy keeps
        // the line width as well, which the tests read later; the colour is not recorded.
        strokes.push_back(path.copy());
    }
    void fillPath(const platform::BezierPath& path, const platform::Color&) override {
        fills.push_back(path.copy());
    }
    std::vector<Ref<platform::BezierPath>> strokes;
    std::vector<Ref<platform::BezierPath>> fills;
};

class GuideTest : public ::testing::Test {
protected:
    // A vertical guide at x whose points lie anywhere along it, shown in the document's view on layer.
    Ref<VLDVerticalGuide> vertical(double x, GraphicLayer* on = nullptr) {
        // The ends at 37 and 41 differ from the view's edges at 0 and 600, so a result that spans
        // the view cannot have come from the points themselves.
        const Ref<VLDVerticalGuide> guide = VLDVerticalGuide::defaultLine({x, 37}, {x, 41});
        guide->setGraphicDocument(&doc);
        guide->setGraphicLayer(on);
        return guide;
    }

    GuideDocument doc;
    FakeLayer guidesLayer;
    FakeLayer otherLayer;
};

} // namespace

TEST_F(GuideTest, AGuideSpansTheViewWhateverItsPoints) {
    const Ref<VLDVerticalGuide> guide = vertical(120);
    EXPECT_EQ(elementText(*guide->bezPathForDrawing()), "M 120,0 L 120,600");
    // A vertical guide has bounds of no width, so code that treats a rectangle without area as
    // empty would lose it.
    EXPECT_EQ(guide->hiddenBounds(), platform::makeRect(120, 0, 0, 600));

    const Ref<VLDHorizontalGuide> across = VLDHorizontalGuide::defaultLine({5, 33}, {9, 33});
    across->setGraphicDocument(&doc);
    EXPECT_EQ(elementText(*across->bezPathForDrawing()), "M 0,33 L 800,33");
    EXPECT_EQ(across->hiddenBounds(), platform::makeRect(0, 33, 800, 0));

    across->setPosition(70);
    // By now the stored path spans the view too, not just the one made for drawing.
    EXPECT_EQ(elementText(*across->bezPath()), "M 0,70 L 800,70");
    // A plain guide line takes no position.
    const Ref<VLDGuideLine> plain = VLDGuideLine::defaultLine({1, 2}, {3, 4});
    plain->setPosition(70);
    EXPECT_EQ(elementText(*plain->bezPath()), "M 1,2 L 3,4");
    Point vector{5, 5};
    // A plain guide line has no direction to snap across, so it answers the zero point and leaves
    // the vector alone.
    EXPECT_EQ(plain->snapVectorPointer(&vector, {24.9, 0}, {}, 10), Point{});
    EXPECT_EQ(vector, (Point{5, 5}));
}

TEST_F(GuideTest, MovesAreConstrainedAcrossTheGuide) {
    const Ref<VLDVerticalGuide> guide = vertical(120);
    // Only the x part counts for a vertical guide: 120 + 15 = 135, while the ends stay at 37 and
    // 41.
    guide->moveBy({15, 40});
    EXPECT_EQ(elementText(*guide->bezPath()), "M 135,37 L 135,41");

    Point vector{15, 40};
    guide->movePointAtIndex(0, &vector, 0);
    EXPECT_EQ(vector, (Point{15, 0})) << "the caller sees the constrained vector";
    // Moving one end takes the whole guide along, from 135 to 135 + 15 = 150, so it cannot become
    // slanted.
    EXPECT_DOUBLE_EQ(guide->position(), 150);

    // This overload takes a target point, not a vector: x becomes 33, and the 999 is ignored in
    // favour of the old 37.
    guide->movePointAtIndex(0, Point{33, 999});
    EXPECT_EQ(pointAtBezierIndex(*guide->bezPath(), 0), (Point{33, 37}));

    const Ref<VLDHorizontalGuide> across = VLDHorizontalGuide::defaultLine({5, 33}, {9, 33});
    Point drag{15, 40};
    across->bezMovePointAtIndex(1, &drag, 0);
    EXPECT_EQ(drag, (Point{0, 40}));
}

TEST_F(GuideTest, DroppedGuidesLandOnTheRulerTicks) {
    struct Case {
        double dropped;
        double spacing;
        double landed;
    };
    // Rounds to the nearest tick with halves going away from zero: 25 at spacing 10 is 2.5 steps
    // and lands on 30, and -25 lands on -30. A spacing as tiny as 0.0005 leaves the guide where it
    // was dropped.
    const Case cases[] = {
        {24.9, 10, 20}, {25, 10, 30}, {-25, 10, -30}, {-24.9, 10, -20}, {3.3, 0.0005, 3.3}, {0, 10, 0},
    };
    for (const Case& c : cases) {
        const Ref<VLDVerticalGuide> guide = vertical(0);
        Point vector{c.dropped, 7};
        // Starting from (0, 0) makes the vector equal to the point it leads to, which is why the
        // two can be compared directly below.
        const Point snapped = guide->snapVectorPointer(&vector, {0, 0}, {0, 0}, c.spacing);
        EXPECT_DOUBLE_EQ(snapped.x, c.landed) << c.dropped << " at spacing " << c.spacing;
        EXPECT_DOUBLE_EQ(snapped.y, 7) << "the other coordinate is left";
        EXPECT_EQ(vector, snapped) << "the vector reaches the snapped point";
    }
    // The spacing: the major ticks with Shift, else the minor grid's share of them.
    EXPECT_DOUBLE_EQ(guideSnapSpacing(72, 0.25, platform::kShiftKeyFlag), 72);
    EXPECT_DOUBLE_EQ(guideSnapSpacing(72, 0.25, 0), 18);
    // About another origin, for the horizontal guide.
    const Ref<VLDHorizontalGuide> across = VLDHorizontalGuide::defaultLine({0, 0}, {1, 0});
    Point vector{3, 16};
    // Ticks are counted from the ruler's origin at 5: 16 - 5 = 11 is 1.1 steps, rounded to 1, so
    // the guide lands on 5 + 10 = 15. Counting from 0 would have given 20.
    EXPECT_EQ(across->snapVectorPointer(&vector, {0, 0}, {0, 5}, 10), (Point{3, 15}));
}

TEST_F(GuideTest, OnAnInactiveLayerOnlyTheMarkerPicksAGuideUp) {
    // Half handle 2 and hit distance 4: the marker region is (116, 0, 8, 16).
    const Ref<VLDVerticalGuide> guide = vertical(120, &guidesLayer);
    // The guide's layer and the active layer now differ, which limits picking to the marker region
    // from x = 116 to 124 and y = 0 to 16.
    doc.active = &otherLayer;
    EXPECT_EQ(guide->selectionBounds(), platform::makeRect(116, 0, 8, 16));
    EXPECT_TRUE(guide->graphicIsUnderPoint({121, 10}));
    EXPECT_FALSE(guide->graphicIsUnderPoint({120, 300})) << "on the line, away from the marker";

    doc.active = &guidesLayer;
    EXPECT_TRUE(guide->graphicIsUnderPoint({120, 300})) << "on its own active layer, anywhere along it";
}

TEST_F(GuideTest, TheMarkerIsFilledOrOutlinedWhenMoveLocked) {
    const Ref<VLDVerticalGuide> guide = vertical(120);
    const Ref<RecordingContext> context = platform::make<RecordingContext>();
    guide->drawHandlesInView(*context);
    ASSERT_EQ(context->fills.size(), 1u);
    EXPECT_TRUE(context->strokes.empty());
    // A hexagon centred on (120, 16), 4 wide and 8 high. The last M is the move that follows the
    // closing element in the path, not a second shape.
    EXPECT_EQ(elementText(*context->fills.front()),
              "M 120,12 L 122,14 L 122,18 L 120,20 L 118,18 L 118,14 Z M 120,12");

    const Ref<VLDMutableLock> lock = platform::make<VLDMutableLock>();
    lock->setMoveLock(true);
    guide->setVLDLock(VLDLock::withLock(*lock));
    // A second context is needed because the first keeps its recorded fill, which would spoil the
    // check for an empty list.
    const Ref<RecordingContext> locked = platform::make<RecordingContext>();
    guide->drawHandlesInView(*locked);
    EXPECT_TRUE(locked->fills.empty());
    ASSERT_EQ(locked->strokes.size(), 1u);
    EXPECT_DOUBLE_EQ(locked->strokes.front()->lineWidth(), 0.3);
}

TEST_F(GuideTest, GuidesDrawThinInTheGuideColour) {
    const Ref<VLDVerticalGuide> guide = vertical(120);
    EXPECT_DOUBLE_EQ(guide->graphicStyle()->lineWidth(), 0.5);
    EXPECT_FALSE(guide->graphicStyle()->drawsFill());
    EXPECT_EQ(guide->graphicStyle()->lineCapStyle(), kLineCapButt);
    EXPECT_TRUE(guide->graphicStyle()->lineColor()->isEqual(*handleThemeColor(kUIColorGuides, true)));

    const Ref<RecordingContext> context = platform::make<RecordingContext>();
    guide->drawWithRect(*context, platform::makeRect(0, 0, 800, 600), VLDColorModification());
    ASSERT_EQ(context->strokes.size(), 1u);
    EXPECT_DOUBLE_EQ(context->strokes.front()->lineWidth(), 0.5) << "a quarter of a half handle of 2";
    EXPECT_EQ(elementText(*context->strokes.front()), "M 120,0 L 120,600");

    // The stroke takes the larger of the two widths: 2 / 4 = 0.5 from the half handle against 0.8
    // from the window.
    doc.guideController.minimumLineWidth = 0.8;
    const Ref<RecordingContext> thin = platform::make<RecordingContext>();
    guide->drawWithRect(*thin, platform::makeRect(0, 0, 800, 600), VLDColorModification());
    ASSERT_EQ(thin->strokes.size(), 1u);
    EXPECT_DOUBLE_EQ(thin->strokes.front()->lineWidth(), 0.8) << "never thinner than the window's thinnest";
}

TEST(GuideCapabilities, AGuideCarriesNothingButItsLine) {
    // No document is attached, so these answers must not depend on a view or a layer.
    const Ref<VLDGuideLine> guide = VLDGuideLine::defaultLine({0, 0}, {0, 10});
    EXPECT_TRUE(guide->isGuideLine());
    EXPECT_FALSE(guide->acceptsArrow());
    EXPECT_FALSE(guide->acceptsShadow());
    EXPECT_FALSE(guide->acceptsCenterLock());
    EXPECT_FALSE(guide->acceptsRubberbandSelect());
    // Selecting everything includes guides, although dragging a rubber band over them does not.
    EXPECT_TRUE(guide->acceptsSelectAllSelect());
    EXPECT_EQ(guide->primaryContentMetric(), kContentMetricNone);
    // A guide runs straight across or straight down the view, so for rotation it has to become an
    // ordinary line.
    EXPECT_EQ(guide->conversionClassForRotation(), VLDLine::kClassName);
}
