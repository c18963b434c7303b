// Paths with their crossovers on, in a drawing: which paths jump over which, the gap drawn on a page,
// and the redrawing that follows a crossed path when it moves.

#include "canvas/CanvasFakes.h"

#include "attributes/VLDGraphicStyle.h"
#include "document/GraphicClasses.h"
#include "document/LayerSelectModes.h"
#include "effects/VLDCrossOver.h"
#include "foundation/VLDColorModification.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDBezierCrossOver.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/DrawingTestSupport.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Keeps every path stroked, in drawing coordinates.
class StrokeCatcher : public platform::RecordingGraphicsContext {
public:
    void strokePath(const BezierPath& path, const platform::Color& color) override {
        stroked.push_back(path.copy());
        RecordingGraphicsContext::strokePath(path, color);
    }
    std::vector<Ref<BezierPath>> stroked;
};

Ref<VLDBezier> line(Point a, Point b, const std::string& tag, bool crossOverOn) {
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    bezier->loadNullProperties();
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo(a);
    path->lineTo(b);
    bezier->setBezPath(path);
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*bezier->graphicStyle());
    style->setDrawsLine(true);
    style->setDrawsFill(false);
    style->setLineWidth(2);
    style->setLineColor(platform::Color::calibratedRGB(0, 0, 0));
    bezier->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    bezier->setGraphicTagString(tag);
    Ref<VLDCrossOver> crossOver = VLDCrossOver::initDefaultDefault();
    crossOver->setActiveCrossOver(crossOverOn);
    crossOver->setPositionCrossOver(kCrossOverPositionAutomatic);
    crossOver->setSizeCrossOver({10, 8});
    bezier->setCrossOver(crossOver);
    return bezier;
}

// How many jumps the path's stroke makes: the style is "Jumper", one curve per gap.
int jumps(const BezierPath& path) {
    int count = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i) == platform::PathElement::curveTo ? 1 : 0;
    return count;
}

Ref<BezierPath> strokeOf(const VLDBezier& bezier) {
    StrokeCatcher context;
    bezier.drawWithRect(context, platform::makeRect(0, 0, 400, 300), VLDColorModification::noColorMod());
    return context.stroked.empty() ? BezierPath::path() : context.stroked.front();
}

// A horizontal path under a vertical one, both with automatic crossovers, on one layer.
struct CrossingFixture {
    Ref<VLDBezier> under = line({20, 50}, {180, 50}, "under", true);
    Ref<VLDBezier> over = line({100, 10}, {100, 90}, "over", true);
    Ref<VLDLayer> layer = [this] {
        Ref<VLDLayer> made = namedLayer("A", VLDLayer::kLayerStateActive);
        made->addGraphic(under);
        made->addGraphic(over);
        return made;
    }();
    CanvasFixture f{{layer}};
};

} // namespace

// Only the path painted later jumps; the lowest path of its layer finds nothing and draws plainly. The
// jump sits on the crossing: the vertical stroke stops 5 above y = 50 and starts again 5 below it.
TEST(CrossOverCanvas, OnlyThePathPaintedLaterJumps) {
    CrossingFixture c;
    EXPECT_EQ(jumps(*strokeOf(*c.under)), 0);
    const Ref<BezierPath> over = strokeOf(*c.over);
    ASSERT_EQ(over->elementCount(), 4) << "line, jumper and line";
    Point points[3];
    over->elementAt(1, points);
    EXPECT_NEAR(points[0].y, 45, 1e-6);
    over->elementAt(2, points);
    EXPECT_NEAR(points[2].y, 55, 1e-6);
    // Going down the page the right of the path is -x: the arc rises to the left of the gap.
    EXPECT_NEAR(points[0].x, 92, 1e-6);
    // The jump widens what the path paints.
    EXPECT_LE(c.over->visibleBounds().origin.x, 93);

    // A path that is not crossed any more draws plainly again.
    c.under->setBezPath([] {
        Ref<BezierPath> moved = BezierPath::path();
        moved->moveTo({20, 150});
        moved->lineTo({180, 150});
        return moved;
    }());
    EXPECT_EQ(jumps(*strokeOf(*c.over)), 0);
}

// A path inside a group below is jumped over; a group that holds the path itself stops the search there.
TEST(CrossOverCanvas, GroupsBelowAreSearchedUpToThePathItself) {
    CrossingFixture c;
    c.layer->removeGraphic(*c.under);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->setGroupArray({c.under});
    c.layer->insertGraphic(group, 0);
    c.f.document->setLayers({c.layer});
    c.layer->setDocumentForAllGraphic(c.f.document.get());
    EXPECT_EQ(jumps(*strokeOf(*c.over)), 1) << "a level path in a group is found though its bounds are flat";
    group->setGroupArray({c.under, c.over});
    EXPECT_EQ(jumps(*strokeOf(*c.over)), 1) << "the group holds the path after what it jumps";
    group->setGroupArray({c.over, c.under});
    EXPECT_EQ(jumps(*strokeOf(*c.over)), 0) << "the group holds the path before what it would jump";
}

// The paths below are found through the layer's index of their bounds: it follows paths that move, arrive,
// leave or change places, and one far larger than the others.
TEST(CrossOverCanvas, TheSearchFollowsMovesArrivalsAndDepartures) {
    CrossingFixture c;
    EXPECT_EQ(jumps(*strokeOf(*c.over)), 1);
    const auto move = [&c](Point by) {
        c.under->moveBy(by);
        c.under->didMoveWithVector(by);
    };
    move({0, 100});
    EXPECT_EQ(jumps(*strokeOf(*c.over)), 0) << "moved away";
    move({0, -100});
    EXPECT_EQ(jumps(*strokeOf(*c.over)), 1) << "moved back";

    const Ref<VLDBezier> across = line({-5000, 70}, {5000, 70}, "across", false);
    c.layer->insertGraphic(across, 0);
    across->setGraphicDocument(c.f.document.get());
    EXPECT_EQ(jumps(*strokeOf(*c.over)), 2) << "a long path arrives below";
    c.layer->removeGraphic(*across);
    EXPECT_EQ(jumps(*strokeOf(*c.over)), 1) << "and leaves";
    c.layer->reorderGraphics({c.over, c.under});
    EXPECT_EQ(jumps(*strokeOf(*c.over)), 0) << "the crossed path is now above";
}

// Without a document an automatic crossover shows its style once, at the middle, and keeps its settings;
// a path with points that are not numbers is stroked as it is.
TEST(CrossOverCanvas, OutsideADrawingAndWithBadPoints) {
    const Ref<VLDBezier> alone = line({0, 0}, {100, 0}, "alone", true);
    const Ref<BezierPath> stroke = strokeOf(*alone);
    EXPECT_EQ(jumps(*stroke), 1);
    EXPECT_NEAR(stroke->elementEndPoint(1).x, 45, 1e-6);
    EXPECT_EQ(alone->crossOver()->positionCrossOver(), kCrossOverPositionAutomatic);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Ref<VLDBezier> bad = line({0, 0}, {nan, 10}, "bad", true);
    EXPECT_EQ(strokeOf(*bad)->elementCount(), 2);
}

// Moving the path that is jumped over redraws the path that jumps, jumps included. While graphics come
// and go the on-screen lists are out of date: the crossed place waits for their next rebuild, which
// redraws the jumping path then, rather than rebuilding them at every graphic.
TEST(CrossOverCanvas, MovingTheCrossedPathRedrawsTheJumpingOne) {
    for (const bool listsOutOfDate : {false, true}) {
        CrossingFixture c;
        strokeOf(*c.over);
        c.f.view->onScreen().updateOnScreenCrossOverGraphics();
        ASSERT_EQ(c.f.view->onScreen().onScreenCrossOverGraphics().size(), 2u);
        c.f.view->clearNeedsDisplay();
        const Rect jumping = c.over->visibleBounds();
        const auto covered = [&] {
            bool found = false;
            for (const Rect& dirty : c.f.view->invalidRects())
                found = found || platform::containsRect(dirty, jumping);
            return found;
        };
        if (listsOutOfDate)
            c.f.view->onScreen().invalidateOnScreenGraphics();
        c.f.view->invalidateGraphic(*c.under);
        if (listsOutOfDate) {
            EXPECT_FALSE(c.f.view->onScreen().onScreenGraphicsValid()) << "the lists are not rebuilt here";
            EXPECT_FALSE(covered());
            c.f.view->onScreen().updateOnScreenGraphics();
        }
        EXPECT_TRUE(covered()) << (listsOutOfDate ? "out-of-date lists" : "lists up to date");
    }
}

// On a page: the crossing itself stays clear in the upper path's colour where the gap is, the arc is
// inked beside it.
TEST(CrossOverCanvas, TheGapAndTheArcShowOnAPage) {
    CrossingFixture c;
    c.under->setGraphicStyle([&] {
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*c.under->graphicStyle());
        style->setDrawsLine(false);
        return VLDGraphicStyle::withGraphicStyle(*style);
    }());
    TestCanvas picture(200, 100);
    for (const Ref<VLDGraphic>& graphic : c.layer->layerGraphics())
        graphic->drawWithRect(*picture.context, platform::makeRect(0, 0, 200, 100),
                              VLDColorModification::noColorMod());
    picture.keep("crossover-gap");
    EXPECT_GT(picture.alpha(100, 30), 200) << "the line above the gap";
    EXPECT_EQ(picture.alpha(100, 50), 0) << "the gap";
    EXPECT_GT(picture.alpha(93, 50), 100) << "the arc beside it";
}

// Paths of the layers below count only when the crossover includes other layers and the drawing shows
// more than the active layer.
TEST(CrossOverCanvas, LayersBelowCountWhenIncludedAndShown) {
    struct Case {
        const char* name;
        bool includeOtherLayers;
        std::int32_t layerSelect;
        int jumps;
    };
    const Case cases[] = {
        {"included and shown", true, kLayerSelectShowAll, 1},
        {"not included", false, kLayerSelectShowAll, 0},
        {"the active layer only", true, kLayerSelectActiveOnly, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDBezier> under = line({20, 50}, {180, 50}, "under", false);
        const Ref<VLDBezier> over = line({100, 10}, {100, 90}, "over", true);
        over->crossOver()->setIncludeOtherLayers(c.includeOtherLayers);
        const Ref<VLDLayer> top = namedLayer("Top", VLDLayer::kLayerStateActive);
        const Ref<VLDLayer> bottom = namedLayer("Bottom", VLDLayer::kLayerStateOn);
        top->addGraphic(over);
        bottom->addGraphic(under);
        CanvasFixture f{{top, bottom}};
        f.document->setLayerSelect(c.layerSelect);
        EXPECT_EQ(jumps(*strokeOf(*over)), c.jumps);
    }
}

// The fixed positions: where a vertical or horizontal line crosses the path, nothing where it misses.
TEST(CrossOverCanvas, FixedLinesPlaceTheJump) {
    struct Case {
        const char* name;
        bool verticalPath;
        std::int32_t position;
        double value;
        int jumps;
        Point gapStart;
    };
    const Case cases[] = {
        {"across at 60", false, kCrossOverPositionAcross, 60, 1, {55, 50}},
        {"across beside the path", false, kCrossOverPositionAcross, 300, 0, {}},
        {"down at 30", true, kCrossOverPositionDown, 30, 1, {100, 25}},
        {"percent at a quarter", false, kCrossOverPositionPercent, 0.25, 1, {55, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrossingFixture fixture;
        const Ref<VLDBezier> path = c.verticalPath ? fixture.over : fixture.under;
        VLDCrossOver& crossOver = *path->crossOver();
        crossOver.setPositionCrossOver(c.position);
        crossOver.setAcrossCrossOver(c.value);
        crossOver.setDownCrossOver(c.value);
        crossOver.setAlongCrossOver(c.value);
        const Ref<BezierPath> stroke = strokeOf(*path);
        EXPECT_EQ(jumps(*stroke), c.jumps);
        if (c.jumps > 0) {
            EXPECT_NEAR(stroke->elementEndPoint(1).x, c.gapStart.x, 1e-6);
            EXPECT_NEAR(stroke->elementEndPoint(1).y, c.gapStart.y, 1e-6);
        }
    }
}

// A copy rendered for the pasteboard, in a drawing but in no layer, jumps over the copies before it in
// its first rendering only; the list is taken from the graphics up to the path itself.
TEST(CrossOverCanvas, CopiesRenderedOutsideALayerUseTheirListOnce) {
    CanvasFixture f{{namedLayer("A", VLDLayer::kLayerStateActive)}};
    const Ref<VLDBezier> under = line({20, 50}, {180, 50}, "under", false);
    const Ref<VLDBezier> over = line({100, 10}, {100, 90}, "over", true);
    const Ref<VLDBezier> later = line({140, 10}, {140, 90}, "later", false);
    for (const Ref<VLDBezier>& copy : {under, over, later})
        copy->setGraphicDocument(f.document.get());
    loadOnCopeeGraphicsToCheck(*over, {under, over, later});
    ASSERT_EQ(over->crossOver()->onCopeeGraphicsToCheck().size(), 1u);
    EXPECT_EQ(jumps(*strokeOf(*over)), 1);
    EXPECT_EQ(jumps(*strokeOf(*over)), 0);
    loadOnCopeeGraphicsToCheck(*over, {over, under});
    EXPECT_TRUE(over->crossOver()->onCopeeGraphicsToCheck().empty());
}

// A path is not painted before itself: where it crosses itself it draws no jump.
TEST(CrossOverCanvas, APathDoesNotJumpOverItself) {
    const Ref<VLDBezier> loop = line({20, 20}, {120, 80}, "loop", true);
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo({20, 20});
    path->lineTo({120, 80});
    path->lineTo({120, 20});
    path->lineTo({20, 80});
    loop->setBezPath(path);
    const Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive);
    layer->addGraphic(loop);
    CanvasFixture f{{layer}};
    EXPECT_EQ(jumps(*strokeOf(*loop)), 0);
}

// Jumps that reach beyond what the path painted before ask the view to redraw their area once; the
// drawings after that find them inside the path's bounds and ask nothing.
TEST(CrossOverCanvas, JumpsBeyondThePathsBoundsAreRedrawnOnce) {
    CrossingFixture c;
    c.f.view->clearNeedsDisplay();
    strokeOf(*c.over);
    const Rect jump = c.over->crossOver()->crossOverVisibleBounds();
    ASSERT_EQ(c.f.view->invalidRects().size(), 1u);
    EXPECT_EQ(c.f.view->invalidRects().front(), jump);
    c.f.view->clearNeedsDisplay();
    strokeOf(*c.over);
    strokeOf(*c.over);
    EXPECT_TRUE(c.f.view->invalidRects().empty());
    EXPECT_TRUE(platform::containsRect(c.over->visibleBounds(), jump));
}

// The percent position: the ends act as 0.0005 and 0.9995 of the length, and a segment of 0.5 or less
// that reaches the place takes its split at its middle.
TEST(CrossOverCanvas, PercentPositionsKeepOffTheEndsAndSplitShortSegmentsInTheMiddle) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        double along;
        std::size_t segment;
        double fraction;
    };
    const Case cases[] = {
        {"0 acts as 0.0005", {{0, 0}, {100, 0}}, 0, 0, 0.0005},
        {"1 acts as 0.9995", {{0, 0}, {100, 0}}, 1, 0, 0.9995},
        {"a short segment is split at its middle", {{0, 0}, {0.4, 0}, {100, 0}}, 0.001, 0, 0.5},
        {"a segment too short for a jump is passed over", {{0, 0}, {0.005, 0}, {100, 0}}, 0.00001, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDBezier> bezier = line({0, 0}, {1, 0}, "percent", true);
        const Ref<BezierPath> path = BezierPath::path();
        for (const Point p : c.points) {
            if (path->isEmpty())
                path->moveTo(p);
            else
                path->lineTo(p);
        }
        bezier->setBezPath(path);
        bezier->crossOver()->setPositionCrossOver(kCrossOverPositionPercent);
        bezier->crossOver()->setAlongCrossOver(c.along);
        const Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive);
        layer->addGraphic(bezier);
        CanvasFixture f{{layer}};
        strokeOf(*bezier);
        const SegmentList& segments = bezier->crossOver()->crossOverBezSegs();
        ASSERT_GT(segments.size(), c.segment);
        const std::vector<double>& splits = segments[c.segment]->splitFractionsAlong();
        ASSERT_EQ(splits.size(), 1u);
        if (c.fraction > 0) {
            EXPECT_NEAR(splits.front(), c.fraction, 1e-9);
        }
        EXPECT_EQ(bezier->crossOver()->alongCrossOver(), c.along) << "the setting itself is left as it was";
    }
}

namespace {

// A drawing read as the document reads its graphics: the first layer's list of a stored drawing.
std::vector<Ref<VLDGraphic>> fixtureGraphics(const std::string& name) {
    registerGraphicClasses();
    PlistValue drawing;
    EXPECT_TRUE(platform::PropertyListSerialization::readFile(std::string(VELONMAR_FIXTURES_DIR) + "/" + name,
                                                              &drawing, nullptr, nullptr));
    std::vector<Ref<VLDGraphic>> graphics;
    if (const platform::PlistArray* stored = drawing["VLDLayersList"].at(0)["GraphicsList"].asArray())
        for (const PlistValue& list : *stored)
            graphics.push_back(VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr));
    return graphics;
}

// The gaps a stroke leaves: every subpath after the first starts beyond one.
int subpathsAfterTheFirst(const BezierPath& path) {
    int count = 0;
    for (int i = 1; i < path.elementCount(); ++i)
        count += path.elementAt(i) == platform::PathElement::moveTo ? 1 : 0;
    return count;
}

} // namespace

// The stored drawing of three level paths under four upright ones, each with an automatic crossover:
// the upright paths jump the three level ones in their styles, the level ones draw plainly, and what is
// written reads back with the same crossovers.
TEST(CrossOverCanvas, TheStoredCrossingDrawingJumpsOnTheUprightPathsAndKeepsItsCrossovers) {
    const std::vector<Ref<VLDGraphic>> graphics = fixtureGraphics("canvas/crossing-paths.vmdraw");
    ASSERT_EQ(graphics.size(), 7u);
    const Ref<VLDLayer> layer = namedLayer("Base", VLDLayer::kLayerStateActive);
    for (const Ref<VLDGraphic>& graphic : graphics)
        layer->addGraphic(graphic);
    CanvasFixture f{{layer}, platform::makeRect(0, 0, 520, 360)};
    const auto bezier = [&](const char* tag) -> VLDBezier& {
        return dynamic_cast<VLDBezier&>(f.graphic(tag));
    };
    for (const char* level : {"level 1", "level 2", "level 3"}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(strokeOf(bezier(level))->elementCount(), 2);
    }
    EXPECT_EQ(jumps(*strokeOf(bezier("upright jumper"))), 3);
    EXPECT_EQ(subpathsAfterTheFirst(*strokeOf(bezier("upright bridge"))), 3);
    EXPECT_EQ(subpathsAfterTheFirst(*strokeOf(bezier("upright z break"))), 3);
    // The dots are filled over a whole stroke.
    EXPECT_EQ(strokeOf(bezier("upright dot"))->elementCount(), 2);
    EXPECT_FALSE(bezier("upright dot").crossOver()->crossOverBoundsClear());

    for (const Ref<VLDGraphic>& graphic : graphics) {
        const auto& written = dynamic_cast<const VLDBezier&>(*graphic);
        SCOPED_TRACE(written.graphicTagString());
        const Ref<VLDGraphic> read =
            VLDGraphic::graphicWithPropertyListRepresentation(written.propertyListRepresentation(), nullptr);
        const auto* again = dynamic_cast<const VLDBezier*>(read.get());
        ASSERT_TRUE(again && again->crossOver());
        EXPECT_TRUE(again->crossOver()->activeCrossOver());
        EXPECT_TRUE(again->crossOver()->targetMatches(*written.crossOver()));
    }
}

// One crossing in each of four styles, drawn through the view into an image, matches its stored picture.
// VELONMAR_WRITE_REFERENCE_PICTURES set writes the pictures anew.
TEST(CrossOverCanvas, OneCrossingInEachStyleMatchesItsReferencePicture) {
    struct Case {
        const char* picture;
        std::int32_t style;
    };
    const Case cases[] = {{"crossover-jumper", kCrossOverStyleJumper},
                          {"crossover-bridge", kCrossOverStyleBridge},
                          {"crossover-z-break", kCrossOverStyleZBreak},
                          {"crossover-dot", kCrossOverStyleDot}};
    constexpr int kSide = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const Ref<VLDBezier> under = line({5, 30}, {55, 30}, "under", false);
        const Ref<VLDBezier> over = line({30, 5}, {30, 55}, "over", true);
        over->crossOver()->setStyleCrossOver(c.style);
        const Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive);
        layer->addGraphic(under);
        layer->addGraphic(over);
        CanvasFixture f{{layer}, platform::makeRect(0, 0, kSide, kSide)};
        TestCanvas picture(kSide, kSide);
        picture.context->setTarget(platform::DrawingTarget::screen);
        f.view->drawRect(*picture.context, f.view->bounds());
        // The first drawing asks for the jump's area once; the picture is the drawing after it.
        f.view->drawRect(*picture.context, f.view->bounds());
        picture.keep(c.picture);
        const std::string stored = std::string(VELONMAR_FIXTURES_DIR) + "/canvas/" + c.picture + ".png";
        if (std::getenv("VELONMAR_WRITE_REFERENCE_PICTURES")) {
            auto rep = platform::BitmapImageRep::create(kSide, kSide, 8, 4, true, false,
                                                        platform::kDeviceRGBColorSpace);
            picture.context->flushGraphics();
            rep->setFromPremultipliedARGB32(reinterpret_cast<const unsigned char*>(picture.pixels.data()),
                                            kSide * 4);
            const std::vector<unsigned char> png =
                rep->representationUsingType(platform::BitmapFileType::png);
            std::ofstream(stored, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            continue;
        }
        std::ifstream in(stored, std::ios::binary);
        ASSERT_TRUE(in);
        const std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
        const Ref<platform::BitmapImageRep> reference =
            platform::BitmapImageRep::imageRepWithData(png.data(), png.size());
        ASSERT_TRUE(reference);
        ASSERT_EQ(reference->pixelsWide(), kSide);
        int differing = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                unsigned samples[4] = {0, 0, 0, 0};
                reference->getPixel(x, y, samples);
                // Antialiased edges may differ by a step or two between Cairo builds.
                if (std::abs(picture.alpha(x, y) - int(samples[3])) > 3 ||
                    std::abs(picture.red(x, y) - int(samples[0])) > 3)
                    ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}
