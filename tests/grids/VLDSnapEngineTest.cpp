#include "canvas/grids/VLDSnapEngine.h"

#include "attributes/VLDLock.h"
#include "canvas/grids/VLDGridPair.h"
#include "canvas/grids/VLDSnapDrawing.h"
#include "canvas/grids/VLDSnapGuide.h"
#include "canvas/grids/VLDSnapList.h"
#include "canvas/grids/VLDSnapOrient.h"
#include "canvas/grids/VLDSnapVertex.h"
#include "geometry/VLDBezSegment.h"
#include "model/GraphicFakes.h"
#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/Sound.h"
#include "platform/SoundPlayerHooks.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDGuideLine.h"
#include "shapes/VLDLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// A path through points; a text-like one answers as a text sitting in containing.
class ScenePath : public VLDBezier {
public:
    bool isTextArea() const override { return textIn != nullptr; }
    VLDGraphic* containingGraphic() const override { return textIn; }
    bool acceptsExtendOrTrim() const override { return extends; }
    bool acceptsTangentSnapRefine() const override { return refines; }
    // The straight segment from the fixed end through the dragged one, lengthened by reach.
    bool loadExtendCheckSegment(VLDBezSegment* segment, Point* vector, Point start,
                                double reach) const override {
        const double length = platform::length(*vector);
        if (!extends || length == 0)
            return false;
        const Point end = start + *vector * ((length + reach) / length);
        segment->loadFromSegment(*VLDBezSegment::bezSegmentForStart(
            start, platform::lerp(start, end, 1.0 / 3), platform::lerp(start, end, 2.0 / 3), end));
        return true;
    }

    // A guide test as graphics make them: the guide point nearer along the axis than the best so far
    // becomes the find.
    void hGuideTest(GuideSearch& guide) const override {
        guideTest(guide, std::abs(guidePoint.x - guide.reference.x));
    }
    void vGuideTest(GuideSearch& guide) const override {
        guideTest(guide, std::abs(guidePoint.y - guide.reference.y));
    }
    // The orientation guide: the foot of the test point on the line through orientA and orientB.
    void oGuideTest(OrientSearch& orient) const override {
        if (orientA == orientB)
            return;
        const Point along = (orientB - orientA) * (1 / platform::length(orientB - orientA));
        const Point relative = orient.reference - orientA;
        const Point foot = orientA + along * (relative.x * along.x + relative.y * along.y);
        const double distance = platform::length(foot - orient.reference);
        if (distance < orient.delta) {
            orient.delta = distance;
            orient.snapKind = kSnapKindParallel;
            orient.snapPoint = foot;
            orient.aGraphicOrientPoint = orientA;
            orient.bGraphicOrientPoint = orientB;
        }
    }
    void guideTest(GuideSearch& guide, double distance) const {
        if (distance < guide.delta) {
            guide.delta = distance;
            guide.snapKind = kSnapKindVertex;
            guide.snapPoint = guidePoint;
        }
    }

    VLDGraphic* textIn = nullptr;
    bool extends = false;
    bool refines = false;
    Point guidePoint;
    Point orientA, orientB;
};

Ref<ScenePath> pathThrough(std::vector<Point> points) {
    Ref<BezierPath> path = BezierPath::path();
    path->moveTo(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
        path->lineTo(points[i]);
    Ref<ScenePath> graphic = platform::make<ScenePath>();
    graphic->setBezPath(path);
    return graphic;
}

class CountingSound : public platform::Sound {
public:
    CountingSound(std::string name, int* plays) : Sound(std::move(name)), plays(plays) {}
    bool play() override {
        ++*plays;
        return true;
    }
    bool isPlaying() const override { return false; }

private:
    int* plays;
};

class VLDSnapEngineTest : public ::testing::Test, platform::SoundPlayerHooks {
protected:
    Ref<platform::Sound> soundNamed(const std::string& name) override {
        return platform::make<CountingSound>(name, &plays);
    }
    void SetUp() override {
        platform::installSoundPlayerHooks(this);
        VLDGridPair::resetSnapSoundTime();
        document.controller.halfHandleWidth = 1;
        pair->setGraphicDocument(&document);
        pair->setSnapRadiusGrid(4);
        pair->setSnapSound("Ping");
        pair->loadSnapSound();
        pair->setSnapEnds(true);
    }
    void TearDown() override {
        platform::installSoundPlayerHooks(nullptr);
        VLDGridPair::resetSnapSoundTime();
    }
    VLDSnapEngine engine() {
        VLDSnapScene scene;
        scene.vertexGraphics = &onScreen;
        scene.vertexIndicator = vertex.get();
        scene.clearSnaps = [this] {
            vertex->snapSnap(false);
            hGuide->snapSnap(false);
            vGuide->snapSnap(false);
            oGuide->snapSnap(false);
        };
        scene.guidelineGraphics = &guidelines;
        scene.visibleRect = platform::makeRect(0, 0, 200, 200);
        scene.hGuide = hGuide.get();
        scene.vGuide = vGuide.get();
        scene.oGuide = oGuide.get();
        scene.displayRulers = displayRulers;
        scene.majorRulerSpacing = 72;
        scene.minorRulerFraction = 0.25;
        scene.drawingBounds = platform::makeRect(0, 0, 600, 800);
        scene.pageBounds = pages;
        scene.drawingIndicator = drawingMark.get();
        return VLDSnapEngine(*pair, std::move(scene));
    }
    // The snapped point of a drag from start to point.
    Point drag(Point start, Point point, VLDGraphic& graphic, std::uint64_t flags = 0) {
        Point vector = point - start;
        const Point result = engine().snapVectorPointer(&vector, start, graphic, flags);
        EXPECT_EQ(result, start + vector);
        return result;
    }

    FakeDocument document;
    Ref<VLDGridPair> pair = VLDGridPair::initDefaultDefault();
    Ref<VLDSnapVertex> vertex =
        platform::make<VLDSnapVertex>(&document.controller, &document, &document.controller.view);
    std::vector<Ref<VLDGraphic>> onScreen;
    std::vector<Ref<VLDGraphic>> guidelines;
    Ref<VLDSnapGuide> hGuide = platform::make<VLDSnapGuide>(nullptr, nullptr, nullptr);
    Ref<VLDSnapGuide> vGuide = platform::make<VLDSnapGuide>(nullptr, nullptr, nullptr);
    Ref<VLDSnapOrient> oGuide = platform::make<VLDSnapOrient>(nullptr, nullptr, nullptr);
    Ref<VLDSnapDrawing> drawingMark = platform::make<VLDSnapDrawing>(nullptr, nullptr, nullptr);
    bool displayRulers = true;
    std::vector<platform::Rect> pages = {platform::makeRect(0, 0, 600, 800)};
    int plays = 0;
};

TEST_F(VLDSnapEngineTest, SnapsByScene) {
    // The snap radius is 4; lines are laid out so that their midpoints stay out of reach.
    const Ref<ScenePath> end = pathThrough({{10, 10}, {30, 10}});
    const Ref<ScenePath> far = pathThrough({{4, 0}, {0, 40}});
    const Ref<ScenePath> right = pathThrough({{12, 10}, {12, 40}});
    const Ref<ScenePath> left = pathThrough({{8, 10}, {8, 40}});
    const Ref<ScenePath> rising = pathThrough({{40, 40}, {70, 70}});
    const Ref<ScenePath> falling = pathThrough({{40, 60}, {70, 30}});
    const Ref<ScenePath> wall = pathThrough({{60, 30}, {60, 90}});
    const Ref<ScenePath> shape = pathThrough({{100, 100}, {140, 100}, {140, 140}});
    const Ref<ScenePath> text = pathThrough({{101, 101}, {131, 101}});
    text->textIn = shape.get();
    const Ref<ScenePath> dragged = pathThrough({{0, 0}, {1, 1}});
    dragged->extends = true;
    const Ref<ScenePath> still = pathThrough({{0, 0}, {1, 1}});

    struct Case {
        const char* name;
        std::vector<Ref<VLDGraphic>> scene;
        VLDGraphic* graphic;
        Point start;
        Point point;
        std::uint64_t flags;
        Point snapped;
        std::int32_t indicator; // 0: hidden
        int sounds;
    };
    const Case cases[] = {
        {"vertex", {end}, dragged.get(), {0, 50}, {11, 11}, 0, {10, 10}, kSnapKindVertex, 1},
        {"distance exactly R", {far}, dragged.get(), {0, 50}, {0, 0}, 0, {0, 0}, 0, 0},
        {"just inside R", {far}, dragged.get(), {0, 50}, {0.01, 0}, 0, {4, 0}, kSnapKindVertex, 1},
        {"tie: earlier graphic",
         {right, left},
         dragged.get(),
         {10, 50},
         {10, 10},
         0,
         {12, 10},
         kSnapKindVertex,
         1},
        {"tie: earlier graphic, reversed",
         {left, right},
         dragged.get(),
         {10, 50},
         {10, 10},
         0,
         {8, 10},
         kSnapKindVertex,
         1},
        {"crossing",
         {rising, falling},
         dragged.get(),
         {51, 0},
         {51, 50},
         0,
         {50, 50},
         kSnapKindIntersection,
         1},
        {"crossing under Command extends instead",
         {rising, falling},
         dragged.get(),
         {51, 0},
         {51, 50},
         platform::kCommandKeyFlag,
         {51, 51},
         kSnapKindExtension,
         1},
        {"Command and Control",
         {rising, falling},
         dragged.get(),
         {51, 0},
         {51, 50},
         platform::kCommandKeyFlag | platform::kControlKeyFlag,
         {51, 50},
         0,
         0},
        {"single check graphic never crosses", {rising}, still.get(), {51, 0}, {51, 50}, 0, {51, 50}, 0, 0},
        {"extension", {wall}, dragged.get(), {0, 50}, {58.5, 50}, 0, {60, 50}, kSnapKindExtension, 1},
        {"extension under Control",
         {wall},
         dragged.get(),
         {0, 50},
         {58.5, 50},
         platform::kControlKeyFlag,
         {58.5, 50},
         0,
         0},
        {"text to its shape", {shape}, text.get(), {0, 0}, {101, 100}, 0, {101, 100}, 0, 0},
        {"shape to its text", {text}, shape.get(), {0, 0}, {102, 101}, 0, {102, 101}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onScreen = c.scene;
        plays = 0;
        pair->doSnapSound(false);
        vertex->snapSnap(false);
        vertex->setSnapFound(0);
        c.graphic->snapTarget().setSnapRequest(2);
        const Point result = drag(c.start, c.point, *c.graphic, c.flags);
        EXPECT_NEAR(result.x, c.snapped.x, 0.005);
        EXPECT_NEAR(result.y, c.snapped.y, 0.005);
        EXPECT_EQ(vertex->showSnap(), c.indicator != 0);
        if (c.indicator != 0) {
            EXPECT_EQ(vertex->snapFound(), c.indicator);
            EXPECT_NEAR(vertex->snapPoint().x, c.snapped.x, 0.005);
            EXPECT_NEAR(vertex->snapPoint().y, c.snapped.y, 0.005);
        }
        EXPECT_EQ(plays, c.sounds);
        EXPECT_EQ(c.graphic->snapTarget().snapRequest(), 0);
    }
}

TEST_F(VLDSnapEngineTest, GridSnapExcludesTheRest) {
    onScreen = {pathThrough({{10, 10}, {30, 10}})};
    const Ref<ScenePath> dragged = pathThrough({{0, 0}, {1, 1}});
    pair->minorGrid()->setGridSpacing({5, 5});
    pair->minorGrid()->setSnapsToGrid(true);
    pair->setSoftSnap(false);
    // The nearest minor node, though a vertex is nearer and ends are on; nothing shown or heard.
    EXPECT_EQ(drag({0, 0}, {11.5, 11.5}, *dragged), (Point{10, 10}));
    EXPECT_EQ(drag({0, 0}, {13, 13}, *dragged), (Point{15, 15}));
    EXPECT_FALSE(vertex->showSnap());
    EXPECT_EQ(plays, 0);
    // A graphic asking not to be grid-snapped keeps its vector; the request is used up.
    dragged->snapTarget().setSnapRequest(kSnapRequestNoGrid);
    Point vector{13, 13};
    EXPECT_EQ(engine().snapVectorPointer(&vector, {0, 0}, *dragged, 0), (Point{13, 13}));
    EXPECT_EQ(vector, (Point{13, 13}));
    EXPECT_EQ(dragged->snapTarget().snapRequest(), 0);
}

// Crossings on fixture paths against the ones solved from the curves' own formulas: an arch with a
// level line, with a slanted line and with a copy of itself moved 10 to the right. The arch runs from (0, 0)
// to (40, 0) through the controls (10, 30) and (30, 30): x(t) = 30 u² t + 90 u t² + 40 t³, y(t) = 90 t u.
TEST_F(VLDSnapEngineTest, CrossingsMatchTheCurve) {
    const auto archAt = [](double t) {
        const double u = 1 - t;
        return Point{30 * u * u * t + 90 * u * t * t + 40 * t * t * t, 90 * t * u};
    };
    // The root of f between a and b, where f changes sign, halved down to the doubles' resolution.
    const auto root = [](auto f, double a, double b) {
        for (int step = 0; step < 200; ++step) {
            const double m = (a + b) / 2;
            ((f(a) < 0) == (f(m) < 0) ? a : b) = m;
        }
        return a;
    };
    const auto curvePath = [](Point start, Point c1, Point c2, Point end) {
        Ref<BezierPath> path = BezierPath::path();
        path->moveTo(start);
        path->curveTo(end, c1, c2);
        const Ref<ScenePath> graphic = platform::make<ScenePath>();
        graphic->setBezPath(path);
        return graphic;
    };
    const Ref<ScenePath> arch = curvePath({0, 0}, {10, 30}, {30, 30}, {40, 0});
    const Ref<ScenePath> shifted = curvePath({10, 0}, {20, 30}, {40, 30}, {50, 0});
    const Ref<ScenePath> level = pathThrough({{-20, 10}, {80, 10}});
    const Ref<ScenePath> slanted = pathThrough({{-10, 0}, {50, 30}});
    // y = 10: 90 t (1 − t) = 10. The slanted line: y = 5 + x / 2. The copy's point at t is the arch's
    // at 1 − t where their heights agree, 90 t (1 − t), and x(1 − t) − x(t) = 10.
    const auto aboveLevel = [&](double t) { return archAt(t).y - 10; };
    const auto aboveSlanted = [&](double t) { return archAt(t).y - 5 - archAt(t).x / 2; };
    const auto shiftedApart = [&](double t) { return archAt(1 - t).x - archAt(t).x - 10; };
    struct Case {
        const char* name;
        Ref<ScenePath> other;
        Point exact;
    };
    const Case cases[] = {
        {"level, first", level, archAt(root(aboveLevel, 0, 0.5))},
        {"level, second", level, archAt(root(aboveLevel, 0.5, 1))},
        {"slanted, first", slanted, archAt(root(aboveSlanted, 0, 0.5))},
        {"slanted, second", slanted, archAt(root(aboveSlanted, 0.5, 1))},
        {"moved copy", shifted, archAt(1 - root(shiftedApart, 0, 0.5))},
    };
    const Ref<ScenePath> dragged = pathThrough({{0, 0}, {1, 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onScreen = {arch, c.other};
        vertex->setSnapFound(0);
        const Point result = drag({0, 50}, c.exact + Point{0.6, -1.2}, *dragged);
        EXPECT_NEAR(result.x, c.exact.x, kSnapIntersectionPrecision);
        EXPECT_NEAR(result.y, c.exact.y, kSnapIntersectionPrecision);
        EXPECT_EQ(vertex->snapFound(), kSnapKindIntersection);
    }
}

// Guides pull the point onto the axes that a guideline graphic lines up with, as far as the snap
// request lets them; an angle lock, or a point the window does not show, gets none.
TEST_F(VLDSnapEngineTest, GuidelinesSnapAlongTheAxesAllowed) {
    pair->setSnapEnds(false);
    pair->setSnapGuidelines(true);
    const Ref<ScenePath> source = pathThrough({{20, 30}, {20, 31}});
    source->guidePoint = {20, 30};
    guidelines = {source};
    const Ref<ScenePath> dragged = pathThrough({{0, 0}, {1, 1}});
    const Ref<ScenePath> locked = pathThrough({{0, 0}, {1, 1}});
    const Ref<VLDMutableLock> lock = platform::make<VLDMutableLock>();
    lock->setAngleLock(true);
    locked->setVLDLock(VLDLock::withLock(*lock));

    struct Case {
        const char* name;
        VLDGraphic* graphic;
        std::int64_t request;
        Point point;
        Point snapped;
        bool horizontal;
        bool vertical;
    };
    const Case cases[] = {
        {"both axes", dragged.get(), kSnapRequestBoth, {21, 33}, {20, 30}, true, true},
        {"only y", dragged.get(), kSnapRequestOnlyY, {21, 33}, {21, 30}, false, true},
        {"only x", dragged.get(), kSnapRequestOnlyX, {21, 33}, {20, 33}, true, false},
        {"y out of reach", dragged.get(), kSnapRequestBoth, {21, 50}, {20, 50}, true, false},
        {"angle locked", locked.get(), kSnapRequestBoth, {21, 33}, {21, 33}, false, false},
        {"outside the visible rect", dragged.get(), kSnapRequestBoth, {21, -1}, {21, -1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plays = 0;
        pair->doSnapSound(false);
        c.graphic->snapTarget().setSnapRequest(c.request);
        EXPECT_EQ(drag({0, 100}, c.point, *c.graphic), c.snapped);
        EXPECT_EQ(hGuide->showSnap(), c.horizontal);
        EXPECT_EQ(vGuide->showSnap(), c.vertical);
        if (c.horizontal || c.vertical) {
            EXPECT_EQ(hGuide->showSnap() ? hGuide->snapReference() : vGuide->snapReference(), c.snapped);
        }
        EXPECT_EQ(plays, c.horizontal || c.vertical ? 1 : 0);
        EXPECT_EQ(c.graphic->snapTarget().snapRequest(), 0);
    }
}

// With the orientation asked for, a found orientation guide decides; when one axis guide holds as
// well, the point goes where the orientation line meets that guide.
TEST_F(VLDSnapEngineTest, OrientationGuideMeetsTheAxisGuide) {
    pair->setSnapEnds(false);
    pair->setSnapGuidelines(true);
    const Ref<ScenePath> source = pathThrough({{20, 30}, {20, 31}});
    source->guidePoint = {20, 30};
    // Its orientation line: y = x + 30.
    const Ref<ScenePath> orienter = pathThrough({{100, 150}, {101, 151}});
    orienter->orientA = {0, 30};
    orienter->orientB = {40, 70};
    guidelines = {source, orienter};
    const Ref<ScenePath> dragged = pathThrough({{0, 0}, {1, 1}});
    struct Case {
        const char* name;
        Point point;
        Point snapped;
        bool horizontal;
    };
    const Case cases[] = {
        {"orientation alone: its own point", {30, 58}, {29, 59}, false},
        {"with the x guide: where they meet", {21, 50}, {20, 50}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dragged->snapTarget().setSnapRequest(kSnapRequestOrient);
        const Point result = drag({0, 100}, c.point, *dragged);
        EXPECT_NEAR(result.x, c.snapped.x, 1e-9);
        EXPECT_NEAR(result.y, c.snapped.y, 1e-9);
        EXPECT_TRUE(oGuide->showSnap());
        EXPECT_EQ(hGuide->showSnap(), c.horizontal);
        EXPECT_FALSE(vGuide->showSnap());
        if (c.horizontal) {
            EXPECT_EQ(hGuide->snapReference(), result);
            EXPECT_EQ(oGuide->aGraphicOrientPoint(), result);
        }
    }
}

// A dragged guide line steps by the rulers' minor ticks (18 here), by major ones (72) with Shift, and
// not at all under Command or while the rulers are hidden.
TEST_F(VLDSnapEngineTest, GuideLineMovesByRulerSteps) {
    const Ref<VLDVerticalGuide> guide = VLDVerticalGuide::defaultLine({100, 0}, {100, 500});
    struct Case {
        const char* name;
        bool rulers;
        std::uint64_t flags;
        Point vector;
    };
    const Case cases[] = {
        {"minor steps", true, 0, {26, 7}},
        {"major steps with Shift", true, platform::kShiftKeyFlag, {44, 7}},
        {"Command", true, platform::kCommandKeyFlag, {30, 7}},
        {"rulers hidden", false, platform::kShiftKeyFlag, {30, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        displayRulers = c.rulers;
        guide->snapTarget().setSnapRequest(kSnapRequestOnlyX);
        Point vector{30, 7};
        EXPECT_TRUE(engine().snapGuideLineMove(&vector, {100, 50}, *guide, c.flags));
        EXPECT_EQ(vector, c.vector);
        EXPECT_EQ(guide->snapTarget().snapRequest(), kSnapRequestOnlyX);
    }
    // Anything else is left to the other snaps.
    const Ref<ScenePath> path = pathThrough({{0, 0}, {1, 1}});
    Point vector{30, 7};
    EXPECT_FALSE(engine().snapGuideLineMove(&vector, {100, 50}, *path, 0));
    EXPECT_EQ(vector, (Point{30, 7}));
}

// The drawing snap tries the drawing's bounds, and the pages the key graphic overlaps only when there
// are several: the centre of the second of two pages catches the key, a single page does not.
TEST_F(VLDSnapEngineTest, DrawingSnapTriesPagesOnlyWhenThereAreSeveral) {
    const Ref<ScenePath> inSecondPage = pathThrough({{430, 180}, {470, 220}});
    const Ref<ScenePath> nearLeftEdge = pathThrough({{10, 180}, {50, 220}});
    const platform::Rect drawing = platform::makeRect(0, 0, 600, 800);
    const std::vector<platform::Rect> twoPages = {platform::makeRect(0, 0, 300, 800),
                                                  platform::makeRect(300, 0, 300, 800)};
    const double leftEdge = nearLeftEdge->hiddenBounds().origin.x;
    struct Case {
        const char* name;
        std::vector<platform::Rect> pages;
        VLDGraphic* key;
        Point vector;
        Point snapped;
        std::int32_t found;
    };
    const Case cases[] = {
        {"page centre, two pages", twoPages, inSecondPage.get(), {1, 0}, {0, 0}, 0x10000},
        {"page centre, one page", {drawing}, inSecondPage.get(), {1, 0}, {1, 0}, 0},
        {"drawing edge, one page",
         {drawing},
         nearLeftEdge.get(),
         {1.5 - leftEdge, 0},
         {-leftEdge, 0},
         0x40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pages = c.pages;
        VLDSnapList list(nullptr, nullptr, nullptr);
        list.recordStartingBounds(c.key);
        drawingMark->setSnapFound(0x80000);
        Point vector = c.vector;
        bool snapped = false;
        EXPECT_EQ(engine().snapDrawingWithVector(&vector, {0, 0}, &snapped, list), c.snapped);
        EXPECT_EQ(vector, c.snapped);
        EXPECT_EQ(snapped, c.found != 0);
        EXPECT_EQ(drawingMark->snapFound(), c.found);
        EXPECT_EQ(drawingMark->showSnap(), c.found != 0);
        // The line stands on the centre of the page that caught the key.
        if (c.found == 0x10000) {
            EXPECT_DOUBLE_EQ(drawingMark->xDrawingSnap(), 450);
        }
        drawingMark->snapSnap(false);
    }
}

class VLDTangentSnapTest : public VLDSnapEngineTest {
protected:
    void SetUp() override {
        VLDSnapEngineTest::SetUp();
        pair->setSnapEnds(false);
        // Small enough that the circle's top vertex stays out of reach of the dragged ends.
        pair->setSnapRadiusGrid(3);
        Ref<ScenePath> circle = platform::make<ScenePath>();
        circle->setBezPath(BezierPath::pathWithOvalInRect(platform::makeRect(40, -10, 20, 20)));
        onScreen = {circle};
    }
};

// The upper touching point of the circle of radius 10 about (50, 0) seen from the origin.
constexpr Point kTouching{48, 9.797958971};

TEST_F(VLDTangentSnapTest, TurnsOntoTheTangentKeepingTheLength) {
    struct Case {
        const char* name;
        int mode;
        Point dragged;
        Point expected;
        std::int32_t kind;
    };
    const Case cases[] = {
        {"tangent", 1, {47.5, 12}, kTouching, kSnapKindTangent},
        {"perpendicular", 2, {40, 1}, {40.0125, 0}, kSnapKindNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pair->setTangentFound(false);
        pair->setLookForTangent(c.mode);
        const Ref<VLDLine> line = VLDLine::defaultLine({0, 0}, c.dragged);
        const Point result = drag(c.dragged, c.dragged, *line);
        EXPECT_NEAR(result.x, c.expected.x, 0.01);
        EXPECT_NEAR(result.y, c.expected.y, 0.01);
        EXPECT_NEAR(platform::length(result), platform::length(c.dragged), 1e-6);
        EXPECT_TRUE(pair->tangentFound());
        EXPECT_EQ(vertex->snapFound(), c.kind);
        EXPECT_TRUE(vertex->showSnap());
    }
    // The touching point lies where x = (d² − r²) / d.
    EXPECT_NEAR(pair->tangentSnapPoint().x, 40.0, 0.01) << "the last search was the perpendicular one";
}

TEST_F(VLDTangentSnapTest, HeldTangentSlidesAlongItsLine) {
    pair->setLookForTangent(1);
    const Ref<VLDLine> line = VLDLine::defaultLine({0, 0}, {47.5, 12});
    drag({47.5, 12}, {47.5, 12}, *line);
    ASSERT_TRUE(pair->tangentFound());
    const Point direction{std::cos(pair->cAngle()), std::sin(pair->cAngle())};
    const Point touching = pair->tangentSnapPoint();
    EXPECT_NEAR(platform::length(touching - kTouching), 0, 0.02);
    const Point across{-direction.y, direction.x};
    // Across the line: only the part along it moves the end.
    const Point start{20, 20};
    const Point slid = drag(start, start + direction * 5 + across * 7, *line);
    EXPECT_NEAR(platform::length(slid - (start + direction * 5)), 0, 1e-9);
    EXPECT_EQ(vertex->snapFound(), kSnapKindTangent);
    // Along the line to within the radius of the touching point: onto it.
    const Point near = touching - direction * 2.5;
    EXPECT_EQ(drag(near - direction * 10, near, *line), touching);
    EXPECT_EQ(vertex->snapFound(), kSnapKindVertex);
    // The view switching the mode off at the end of the drag lets the tangent go.
    pair->setLookForTangent(0);
    EXPECT_FALSE(pair->tangentFound());
}

TEST_F(VLDTangentSnapTest, WhatNeverTouches) {
    pair->setLookForTangent(1);
    const Ref<VLDLine> locked = VLDLine::defaultLine({0, 0}, {47.5, 12});
    const Ref<VLDMutableLock> lock = platform::make<VLDMutableLock>();
    lock->setAngleLock(true);
    locked->setVLDLock(VLDLock::withLock(*lock));
    // Refuses refinement.
    EXPECT_EQ(drag({47.5, 12}, {47.5, 12}, *locked), (Point{47.5, 12}));
    // Answers no segment at the dragged point: the point is no line vertex.
    const Ref<ScenePath> curve = platform::make<ScenePath>();
    Ref<BezierPath> arc = BezierPath::path();
    arc->moveTo({0, 0});
    arc->curveTo({47.5, 12}, {10, 20}, {30, 20});
    curve->setBezPath(arc);
    curve->refines = true;
    EXPECT_EQ(drag({47.5, 12}, {47.5, 12}, *curve), (Point{47.5, 12}));
    // Straight segments only nearby.
    onScreen = {pathThrough({{40, -10}, {60, -10}, {60, 10}, {40, 10}, {40, -10}})};
    const Ref<VLDLine> line = VLDLine::defaultLine({0, 0}, {47.5, 12});
    EXPECT_EQ(drag({47.5, 12}, {47.5, 12}, *line), (Point{47.5, 12}));
    EXPECT_FALSE(pair->tangentFound());
}

TEST_F(VLDTangentSnapTest, InteriorVertexTriesBothSegments) {
    pair->setLookForTangent(1);
    // The first segment at the dragged vertex comes from straight above and touches nothing; the second,
    // from the origin, touches the circle.
    const Ref<ScenePath> path = pathThrough({{47.5, 100}, {47.5, 12}, {0, 0}});
    path->refines = true;
    const Point result = drag({47.5, 12}, {47.5, 12}, *path);
    EXPECT_NEAR(result.x, kTouching.x, 0.01);
    EXPECT_NEAR(result.y, kTouching.y, 0.01);
    EXPECT_TRUE(pair->tangentFound());
}

} // namespace
