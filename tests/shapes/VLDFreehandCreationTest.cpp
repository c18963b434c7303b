/*
 * Draws pencil, brush and silhouette strokes from scripted mouse events and checks the paths that
 * come out. The fixture connects the view to a scripted event source and installs fake hooks;
 * draw() queues the drags and the release, then hands the press to createWithEvent, which works
 * through them. Fits requested on the way go through the hooks to a queue that finishes each one
 * before answering, so results do not depend on thread timing. The hooks must be installed before
 * a stroke and are removed with the fixture. Separate tests cover the zoom rule for the control
 * limit and the squares that show a recorded trail.
 */
#include "shapes/VLDFreehandCreation.h"
#include "shapes/HandleCatcher.h"
#include "shapes/PathElementText.h"
#include "shapes/VLDBrushBez.h"
#include "shapes/VLDPencilBez.h"
#include "shapes/VLDSilhouette.h"

#include "attributes/VLDGraphicStyle.h"
#include "geometry/VLDBrushTrail.h"
#include "geometry/VLDBrushTrailFitOperation.h"
#include "model/GraphicFakes.h"

#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/OperationQueue.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using platform::Event;
using platform::EventType;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// Fits on a real queue but waits for each fit before answering, so every fit has finished by the next
// accepted point and a drag runs the same way each time.
class FinishingFitQueue : public FreehandFitQueue {
public:
    Ref<platform::Operation> queueFit(const Ref<VLDBrushTrail>& trail) override {
        // Noted before the fit runs, so the list is in the order of the requests.
        fitted.push_back(trail.get());
        const Ref<platform::Operation> operation = platform::make<VLDBrushTrailFitOperation>(trail);
        queue->addOperation(operation);
        // Without this wait the number of fits and the choice of trail would depend on how fast
        // the worker thread is.
        operation->waitUntilFinished();
        return operation;
    }

    // Addresses kept only for comparing which trail was fitted; they own nothing and must not be
    // followed once the stroke is done.
    std::vector<const VLDBrushTrail*> fitted;
    Ref<platform::OperationQueue> queue = platform::make<platform::OperationQueue>();
};

// Fits on the finishing queue with the factory settings; counts the holds and answers the combines as
// a test sets them.
class FakeFreehandHooks final : public FreehandHooks {
public:
    FreehandFitQueue* fitQueue(GraphicDocument*) override { return &fits; }
    FreehandSettings settings(GraphicDocument*) override { return {}; }
    bool combine(VLDBezier& graphic, GraphicView& view, bool silhouette) override {
        // An empty std::function throws when called, so a test that sets no answer gets false,
        // meaning not combined.
        return combineWith ? combineWith(graphic, view, silhouette) : false;
    }
    void holdTool() override { ++holds; }

    FinishingFitQueue fits;
    std::function<bool(VLDBezier&, GraphicView&, bool)> combineWith;
    int holds = 0;
};

class FreehandCreationTest : public ::testing::Test {
protected:
    FreehandCreationTest() {
        loop.setClock(clock);
        doc.controller.view.events = &source;
        // The hooks are installed by plain pointer to a member of this fixture, so the destructor
        // takes them back; its body runs before the members are destroyed.
        installFreehandHooks(&hooks);
    }
    ~FreehandCreationTest() override { installFreehandHooks(nullptr); }

    // Drags graphic through points after a press at the first one and releases at the last.
    bool draw(VLDBezier& graphic, const std::vector<Point>& points) {
        // Everything is queued before createWithEvent is called, since nothing can post events
        // while it runs. For three points A, B, C the press is at A at time 0, a drag at B at 0.01
        // and the release at C at 0.02. At least two points are needed: a single one would queue
        // no release.
        double at = 0;
        for (std::size_t i = 1; i < points.size(); ++i) {
            at += 0.01;
            const EventType type =
                i + 1 == points.size() ? EventType::leftMouseUp : EventType::leftMouseDragged;
            source.post(Event::mouseEvent(type, points[i], 0, at, 1, 1));
        }
        return graphic.createWithEvent(Event::mouseEvent(EventType::leftMouseDown, points[0], 0, 0),
                                       doc.controller.view);
    }

    void setFill(VLDBezier& graphic, bool fill) {
        // Styles are replaced, not edited in place: a mutable copy is changed and an immutable one
        // set, so the other attributes stay as they were.
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*graphic.graphicStyle());
        style->setDrawsFill(fill);
        graphic.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    }

    platform::RunLoop loop;
    Ref<platform::TestClock> clock = platform::make<platform::TestClock>(0);
    // Takes the address of loop and so is declared after it; members are destroyed in reverse
    // order, which keeps the loop alive longer than the source.
    platform::ScriptedEventSource source{&loop};
    FakeDocument doc;
    FakeFreehandHooks hooks;
    FinishingFitQueue& fits = hooks.fits;
};

// A wave of count points, 4 apart in x.
std::vector<Point> wave(int count) {
    // Starts at exactly (0, 0), which the long stroke test relies on. With 60 points it runs to x
    // = 236 and through 8.85 radians, about 1.4 periods, enough bends to need curves.
    std::vector<Point> points;
    for (int i = 0; i < count; ++i)
        points.push_back({4.0 * i, 40 * std::sin(i * 0.15)});
    return points;
}

int countElements(const platform::BezierPath& path, PathElement kind) {
    int count = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i) == kind ? 1 : 0;
    return count;
}

} // namespace

TEST_F(FreehandCreationTest, AStrokeOfFewerThanSixPointsStaysAPolyline) {
    const Ref<VLDPencilBez> pencil = platform::make<VLDPencilBez>();
    // Fill is off because a filled stroke is closed, and the extra element would upset the count
    // of five below.
    setFill(*pencil, false);
    const std::vector<Point> points = {{0, 0}, {10, 5}, {20, 0}, {30, 8}, {40, 0}};
    EXPECT_TRUE(draw(*pencil, points));
    EXPECT_TRUE(fits.fitted.empty());
    const platform::BezierPath& path = *pencil->bezPath();
    ASSERT_EQ(path.elementCount(), 5) << elementText(path);
    // Every element ends at the next trail point and runs straight to it.
    for (int i = 1; i < 5; ++i) {
        // A curve element fills all three points, two control points and then the end; a move or
        // line fills only the first. The end point is therefore picked by kind.
        Point element[3];
        const PathElement kind = path.elementAt(i, element);
        const Point end = kind == PathElement::curveTo ? element[2] : element[0];
        EXPECT_EQ(pointText(end), pointText(points[static_cast<std::size_t>(i)])) << i;
        if (kind == PathElement::curveTo) {
            const Point chord = points[static_cast<std::size_t>(i)] - points[static_cast<std::size_t>(i) - 1];
            const Point off = element[0] - points[static_cast<std::size_t>(i) - 1];
            // The cross product of the chord and the first control point's offset is zero when the
            // control point lies on the chord: for a chord (10, 5) and an offset (2, 1) it is 10 *
            // 1 - 5 * 2 = 0. A curve element may thus stand in for a straight line.
            EXPECT_NEAR(chord.x * off.y - chord.y * off.x, 0, 1e-9) << i;
        }
    }
}

TEST_F(FreehandCreationTest, ALongStrokeIsFittedOnTheQueueWithTrailsTakingTurns) {
    const Ref<VLDPencilBez> pencil = platform::make<VLDPencilBez>();
    setFill(*pencil, false);
    const std::vector<Point> points = wave(60);
    EXPECT_TRUE(draw(*pencil, points));
    // Fewer than two fits would leave the comparison of neighbours below with nothing to check.
    ASSERT_GE(fits.fitted.size(), 2u);
    // The fitting trail is never the one collecting: consecutive fits alternate between the two.
    for (std::size_t i = 1; i < fits.fitted.size(); ++i)
        EXPECT_NE(fits.fitted[i], fits.fitted[i - 1]) << i;
    const platform::BezierPath& path = *pencil->bezPath();
    EXPECT_GT(countElements(path, PathElement::curveTo), 0) << elementText(path);
    // Left as a polyline, the 60 points would give 60 elements; staying under 30 shows that the
    // fit really simplifies.
    EXPECT_LT(path.elementCount(), 30) << elementText(path);
    EXPECT_EQ(countElements(path, PathElement::closePath), 0);
    Point first[3];
    path.elementAt(0, first);
    EXPECT_EQ(pointText(first[0]), "0,0");
}

TEST_F(FreehandCreationTest, AFilledStrokeIsClosedAndAClickIsDropped) {
    // The same wave is drawn both ways, so the fill setting alone decides whether the path gets
    // its closing element.
    for (const bool fill : {false, true}) {
        const Ref<VLDBrushBez> brush = platform::make<VLDBrushBez>();
        setFill(*brush, fill);
        EXPECT_TRUE(draw(*brush, wave(30))) << fill;
        EXPECT_EQ(countElements(*brush->bezPath(), PathElement::closePath), fill ? 1 : 0) << fill;
    }
    const Ref<VLDPencilBez> click = platform::make<VLDPencilBez>();
    setFill(*click, false);
    // Press and release at one spot give no stroke; false tells the caller to discard the graphic.
    EXPECT_FALSE(draw(*click, {{5, 5}, {5, 5}})) << elementText(*click->bezPath());
}

TEST_F(FreehandCreationTest, ASilhouetteHoldsItsToolIsClosedAndOfferedForCombining) {
    int offered = 0;
    const int& holds = hooks.holds;
    bool combines = false;
    // The lambda holds the locals by reference, so changing combines between strokes changes the
    // hook's next answer. It also checks the order of steps: the path must already be closed when
    // it is offered, although fill is off.
    hooks.combineWith = [&](VLDBezier& graphic, GraphicView&, bool silhouette) {
        ++offered;
        EXPECT_TRUE(silhouette);
        EXPECT_EQ(countElements(*graphic.bezPath(), PathElement::closePath), 1);
        return combines;
    };
    for (const bool combined : {false, true}) {
        combines = combined;
        const Ref<VLDSilhouette> silhouette = platform::make<VLDSilhouette>();
        setFill(*silhouette, false);
        // A combined silhouette has gone into another graphic, so creation answers false and no
        // second one is kept; when it is not combined, the new graphic stays.
        EXPECT_EQ(draw(*silhouette, wave(20)), !combined) << combined;
    }
    EXPECT_EQ(offered, 2);
    // One hold for each silhouette stroke, whether or not it was combined.
    EXPECT_EQ(holds, 2);

    // The pencil leaves the tool as it is.
    const Ref<VLDPencilBez> pencil = platform::make<VLDPencilBez>();
    setFill(*pencil, false);
    EXPECT_TRUE(draw(*pencil, wave(20)));
    EXPECT_EQ(holds, 2);
}

TEST(FreehandControlLimit, FollowsTheZoomOnlyWhenAskedAndAboveOnePercent) {
    struct Case {
        double fit;
        bool follows;
        double zoom;
        double expected;
    };
    // When followed, the limit is fit * 100 / zoom: 7 at 200 percent gives 3.5, and 6 at 50
    // percent gives 12. At one percent or below the fit value is returned as it is, where dividing
    // by 0.5 percent would have given 1200.
    const Case cases[] = {
        {7, false, 200, 7}, {7, true, 200, 3.5}, {6, true, 50, 12}, {6, true, 1, 6}, {6, true, 0.5, 6},
    };
    for (const Case& test : cases)
        EXPECT_DOUBLE_EQ(freehandControlLimit(test.fit, test.follows, test.zoom), test.expected)
            << test.fit << ' ' << test.follows << ' ' << test.zoom;
}

TEST_F(FreehandCreationTest, ShiftShowsTheRecordedTrailAsSquaresInTheColourOfTheClass) {
    // The keys held are those of the last event taken.
    const auto holdKeys = [&](platform::ModifierFlags flags) {
        source.post(Event::otherEvent(EventType::flagsChanged, {}, flags, 0));
        // Posting is not enough; the event has to be taken from the source before its flags count
        // as held.
        source.nextEvent(platform::kFlagsChangedMask);
    };
    struct Case {
        const char* name;
        Ref<VLDBezier> graphic;
        const char* color;
    };
    const Case cases[] = {
        {"pencil", platform::make<VLDPencilBez>(), "0,1,0"},
        {"brush", platform::make<VLDBrushBez>(), "1,0,0"},
        {"silhouette", platform::make<VLDSilhouette>(), "0,1,0"},
    };
    for (const Case& test : cases) {
        test.graphic->setGraphicDocument(&doc);
        // The path runs along y = 0 and the trail does not, so squares at 1,1 and 5,7 can only
        // come from the trail.
        test.graphic->setBezPath(pathFromText("M 0,0 L 20,0"));
        const Ref<VLDBrushTrail> trail = platform::make<VLDBrushTrail>(Point{1, 1}, 1);
        trail->addTrailPoint({5, 7});
        test.graphic->setRecordedTrail(trail);
        const auto squares = [&] {
            // A new catcher for each call keeps earlier steps out of the result. Only the fill
            // steps are collected, so other handle drawing does not matter here.
            HandleCatcher context;
            test.graphic->drawHandlesInView(context);
            std::vector<std::string> fills;
            for (const std::string& step : context.steps) {
                if (step.rfind("fill", 0) == 0)
                    fills.push_back(step);
            }
            return fills;
        };
        // Needed in each round, because Shift is still held from the previous graphic.
        holdKeys(0);
        EXPECT_TRUE(squares().empty()) << test.name << ": a display aid only while Shift is held";
        holdKeys(platform::kShiftKeyFlag);
        const std::string color = test.color;
        EXPECT_EQ(squares(), (std::vector<std::string>{"fill 1,1 " + color, "fill 5,7 " + color}))
            << test.name;
        // Shift stays down here, so the empty result is due to the missing trail and not to the
        // keys.
        test.graphic->setRecordedTrail(nullptr);
        EXPECT_TRUE(squares().empty()) << test.name << ": nothing without a recorded trail";
    }
}
