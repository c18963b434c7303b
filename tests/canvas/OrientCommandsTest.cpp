// Turning the selection to angles and placing it along a path: flips where a flip does the turn, rotated
// copies otherwise, the tolerance of 0.001 radian, the application's order and orientation settings, and
// one undo step for each command.

#include "canvas/commands/OrientCommands.h"
#include "canvas/CanvasFakes.h"

#include "attributes/BitmapFixtures.h"
#include "document/GraphicClasses.h"
#include "foundation/PlaneGeometry.h"
#include "images/VLDImage.h"
#include "preferences/AppHooksFakes.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <array>

#include <random>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr double kHalfTurn = std::numbers::pi;

Ref<VLDGraphic> orientCommandsLine(Point from, Point to) {
    const Ref<platform::BezierPath> outline = platform::make<platform::BezierPath>();
    outline->moveTo(from);
    outline->lineTo(to);
    const Ref<VLDPath> made = platform::make<VLDPath>();
    made->setBezPath(outline);
    made->invalidateBounds();
    return made;
}

// A line from the origin in direction radians, moved by offset.
Ref<VLDGraphic> lineAt(double radians, Point offset = {}) {
    return orientCommandsLine(offset,
                              Point{offset.x + 100 * std::cos(radians), offset.y + 100 * std::sin(radians)});
}

Ref<VLDGraphic> orientCommandsRectangle(const Rect& box) {
    const Ref<VLDRectangle> made = platform::make<VLDRectangle>();
    made->setBezPath(platform::BezierPath::pathWithRect(box));
    made->invalidateBounds();
    return made;
}

Point firstPoint(const VLDGraphic& graphic) {
    return graphic.bezPath()->elementEndPoint(0);
}
Point lastPoint(const VLDGraphic& graphic) {
    return graphic.bezPath()->elementEndPoint(graphic.bezPath()->elementCount() - 1);
}
Point centre(const VLDGraphic& graphic) {
    const Rect r = graphic.hiddenBounds();
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

void orientCommandsExpectPoint(Point actual, Point expected, const std::string& where,
                               double tolerance = 1e-6) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << where;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << where;
}

struct OrientFixture : CanvasFixture {
    explicit OrientFixture(const std::vector<Ref<VLDGraphic>>& graphics)
        : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {})}) {
        // A line mirrors or quarter-turns into a copy of the path class, which must be known.
        registerGraphicClasses();
        for (std::size_t i = 0; i < graphics.size(); ++i)
            document->insertGraphic(graphics[i], i);
        edit();
        for (const Ref<VLDGraphic>& graphic : graphics)
            view->selectGraphic(graphic);
    }
    void run(const std::function<void()>& command) {
        platform::UndoManager& undo = *document->undoManager();
        undo.beginUndoGrouping();
        command();
        undo.endUndoGrouping();
    }
    // The graphic now at index of the layer.
    Ref<VLDGraphic> at(std::size_t index) const {
        return document->layerGraphics().graphicsForActiveLayer()[index];
    }
    platform::UndoManager& undo() { return *document->undoManager(); }
};

} // namespace

// ---- Orient

TEST(OrientCommands, TurnsTheOtherGraphicsUnlessAlreadyWithinTheLimit) {
    struct Case {
        const char* name;
        bool relative;
        double degrees;
        Ref<VLDGraphic> (*reference)();
        Ref<VLDGraphic> (*other)();
        bool turned;
        Point first;
        Point last;
    };
    const Case cases[] = {
        {"parallel leaves a line at 0.0005 alone",
         true,
         0,
         [] {
             return lineAt(0, {0, 200});
         },
         [] { return lineAt(0.0005); },
         false,
         {0, 0},
         {100 * std::cos(0.0005), 100 * std::sin(0.0005)}},
        {"parallel turns a line at 0.002 about its centre",
         true,
         0,
         [] {
             return lineAt(0, {0, 200});
         },
         [] {
             return orientCommandsLine({0, 0}, {100 * std::cos(0.002), 100 * std::sin(0.002)});
         },
         true,
         {50 * std::cos(0.002) - 50, 50 * std::sin(0.002)},
         {50 * std::cos(0.002) + 50, 50 * std::sin(0.002)}},
        // A horizontal line takes the half turn as a horizontal flip.
        {"anti-parallel mirrors a horizontal line",
         true,
         180,
         [] {
             return lineAt(0, {0, 200});
         },
         [] { return lineAt(0); },
         true,
         {100, 0},
         {0, 0}},
        {"anti-parallel rotates a line at 45 degrees by a half turn",
         true,
         180,
         [] {
             return orientCommandsLine({200, 0}, {210, 10});
         },
         [] {
             return orientCommandsLine({0, 0}, {10, 10});
         },
         true,
         {10, 10},
         {0, 0}},
        // 30 degrees counter-clockwise on the screen from the reference's 0.
        {"relative 30",
         true,
         330,
         [] {
             return lineAt(0, {0, 200});
         },
         [] {
             return orientCommandsLine({0, 0}, {100, 0});
         },
         true,
         {50 - 50 * std::cos(kHalfTurn / 6), 50 * std::sin(kHalfTurn / 6)},
         {50 + 50 * std::cos(kHalfTurn / 6), -50 * std::sin(kHalfTurn / 6)}},
        // Vertical up points to the top of the screen, the quarter turn done as a flip.
        {"vertical up",
         false,
         270,
         [] {
             return lineAt(kHalfTurn / 2, {300, 300});
         },
         [] {
             return orientCommandsLine({0, 0}, {100, 0});
         },
         true,
         {50, 50},
         {50, -50}},
    };
    for (const Case& c : cases) {
        const Ref<VLDGraphic> reference = c.reference();
        const Ref<VLDGraphic> other = c.other();
        OrientFixture f({reference, other});
        f.run([&] {
            if (c.relative)
                OrientCommands(*f.view).orientRelativeDegrees(c.degrees);
            else
                OrientCommands(*f.view).orientAbsoluteDegrees(c.degrees);
        });
        const Ref<VLDGraphic> now = f.at(1);
        EXPECT_EQ(now.get() != other.get(), c.turned) << c.name;
        orientCommandsExpectPoint(firstPoint(*now), c.first, std::string(c.name) + ": first point", 1e-6);
        orientCommandsExpectPoint(lastPoint(*now), c.last, std::string(c.name) + ": last point", 1e-6);
        EXPECT_EQ(f.view->selectedGraphics().size(), c.turned ? 2u : 1u) << c.name;
        if (c.turned) {
            EXPECT_EQ(f.undo().undoActionName(), "Orient") << c.name;
        }
    }
}

TEST(OrientCommands, ARelativeValidatorStaysOnWhenTheOffsetWrapsPast360) {
    // Reference at 60 degrees, the other at 30: 30 counter-clockwise changes nothing, yet the item is on.
    const Ref<VLDGraphic> reference = lineAt(kHalfTurn / 3, {0, 200});
    const Ref<VLDGraphic> other = lineAt(kHalfTurn / 6);
    OrientFixture f({reference, other});
    EXPECT_TRUE(OrientCommands::canEnableOrientRelativeDegrees(*f.view, 330));
    f.run([&] { OrientCommands(*f.view).orientRelativeDegrees(330); });
    EXPECT_EQ(f.at(1).get(), other.get()) << "nothing was turned";

    // The absolute form compares the angle itself; one graphic is enough, and none can be.
    EXPECT_TRUE(OrientCommands::canEnableOrientAbsoluteDegrees(*f.view, 0));
    f.view->clearSelection();
    EXPECT_FALSE(OrientCommands::canEnableOrientAbsoluteDegrees(*f.view, 0));
    EXPECT_FALSE(OrientCommands::canEnableOrientRelativeDegrees(*f.view, 90));
    f.view->selectGraphic(reference);
    EXPECT_FALSE(OrientCommands::canEnableOrientAbsoluteDegrees(*f.view, 60)) << "already there";
    EXPECT_FALSE(OrientCommands::canEnableOrientRelativeDegrees(*f.view, 90))
        << "one graphic has nothing to orient to";
}

TEST(OrientCommands, OneUndoRestoresEveryGraphicFlippedInPlaceOrReplaced) {
    const Ref<VLDImage> image = platform::make<VLDImage>();
    image->setImage(rgbImage(4, 2, std::vector<std::uint8_t>(4 * 2 * 3, 90)));
    const Ref<VLDGraphic> slanted = orientCommandsLine({0, 0}, {10, 10});
    OrientFixture f({image, slanted});
    const auto placeOf = [&image](Point p) {
        return image->graphicTransform()->affineTransform().transformPoint(p);
    };
    const Point imageCorner = placeOf(image->imagePoint());
    // Horizontal left: the image (at 0) mirrors in place, the slanted line is replaced by a turned copy.
    f.run([&] { OrientCommands(*f.view).orientAbsoluteDegrees(180); });
    EXPECT_EQ(f.at(0).get(), image.get());
    EXPECT_GT(std::fabs(placeOf(image->imagePoint()).x - imageCorner.x), 1);
    EXPECT_NE(f.at(1).get(), slanted.get());
    ASSERT_TRUE(f.undo().undo());
    orientCommandsExpectPoint(placeOf(image->imagePoint()), imageCorner, "the image mirrored back");
    EXPECT_EQ(f.at(1).get(), slanted.get());
    orientCommandsExpectPoint(firstPoint(*slanted), {0, 0}, "the line is the original");
}

// Many slanted lines among lines already horizontal, a rectangle among them, turned by one command: each
// turned copy takes its line's place in the layer's one pass, the others stay; undo and redo bring back the
// same lists.
TEST(OrientCommands, ManyTurnedCopiesTakeTheirGraphicsPlacesAndUndoAndRedoKeepTheLists) {
    std::vector<Ref<VLDGraphic>> graphics;
    for (int i = 0; i < 9; ++i)
        graphics.push_back(i % 3 == 1 ? lineAt(0, {0, 20.0 * i}) : lineAt(0.3 + 0.1 * i, {0, 20.0 * i}));
    graphics.insert(graphics.begin() + 4, orientCommandsRectangle(platform::makeRect(0, 300, 40, 20)));
    OrientFixture f(graphics);
    f.run([&] { OrientCommands(*f.view).orientAbsoluteDegrees(0); });
    const std::vector<Ref<VLDGraphic>> after = f.document->layerGraphics().graphicsForActiveLayer();
    ASSERT_EQ(after.size(), graphics.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE("place " + std::to_string(i));
        EXPECT_EQ(after[i]->graphicLayerIndex(), i);
        const bool stays = graphics[i]->orientationGraphic() < OrientCommands::radianLimit() ||
                           graphics[i]->className() == std::string_view("VLDRectangle");
        EXPECT_EQ(after[i] == graphics[i], stays);
        if (!stays) {
            EXPECT_NEAR(firstPoint(*after[i]).y, lastPoint(*after[i]).y, 1e-6) << "turned level";
            EXPECT_TRUE(after[i]->selected());
        }
    }
    ASSERT_TRUE(f.undo().undo());
    EXPECT_EQ(f.document->layerGraphics().graphicsForActiveLayer(), graphics);
    ASSERT_TRUE(f.undo().redo());
    EXPECT_EQ(f.document->layerGraphics().graphicsForActiveLayer(), after);
}

// ---- Distribute along a path

// Texts held by their shapes, selected with them, turn as a few do however many: each gives way to a
// turned copy that keeps the tag of the text it replaces, the shapes stay as they are, and no two graphics
// share a tag (past a few, one count of the drawing's tags answers for them all).
TEST(OrientCommands, TextsHeldByShapesTurnIntoCopiesKeepingTheirTagsHoweverMany) {
    for (const std::size_t pairs : {std::size_t{2}, std::size_t{24}}) {
        SCOPED_TRACE(pairs);
        CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
        f.edit();
        std::vector<Ref<VLDGraphic>> shapes;
        std::vector<Ref<VLDGraphic>> selection;
        std::vector<std::uint32_t> textTags;
        for (std::size_t i = 0; i < pairs; ++i) {
            const Ref<VLDGraphic> shape = orientCommandsRectangle(platform::makeRect(60.0 * i, 0, 40, 20));
            const Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("in", 10);
            f.view->linkIDSForGraphic(*shape, *text);
            f.document->insertConnectedGraphicPair({shape, text}, 2 * i);
            shapes.push_back(shape);
            selection.insert(selection.end(), {shape, text});
            textTags.push_back(text->graphicTag());
        }
        f.view->selectGraphics(selection);
        f.document->undoManager()->beginUndoGrouping();
        OrientCommands(*f.view).orientAbsoluteDegrees(45);
        f.document->undoManager()->endUndoGrouping();
        const std::vector<Ref<VLDGraphic>>& after = f.document->activeLayer()->layerGraphics();
        ASSERT_EQ(after.size(), 2 * pairs);
        std::set<std::uint32_t> tags;
        for (std::size_t i = 0; i < pairs; ++i) {
            EXPECT_EQ(after[2 * i], shapes[i]);
            EXPECT_NE(after[2 * i + 1], selection[2 * i + 1]) << "a turned copy";
            EXPECT_EQ(after[2 * i + 1]->graphicTag(), textTags[i]);
        }
        for (const Ref<VLDGraphic>& graphic : after)
            EXPECT_TRUE(tags.insert(graphic->graphicTag()).second) << graphic->className();
    }
}

TEST(DistributeAlong, PlacesGoAlongThePathAndGraphicsByTheOrderSetting) {
    struct Case {
        const char* name;
        std::int32_t order;
        Ref<VLDGraphic> (*path)();
        std::vector<Point> centres;  // of the graphics placed, in selection order
        std::vector<Point> expected; // their centres afterwards
    };
    const Case cases[] = {
        {"open path: its start and its end",
         kDistributeAlongNearest,
         [] {
             return orientCommandsLine({0, 0}, {100, 0});
         },
         {{10, 50}, {90, 50}},
         {{0, 0}, {100, 0}}},
        // The rectangle's outline runs from its origin corner; two graphics halve it.
        {"closed path: the start and halfway round",
         kDistributeAlongNearest,
         [] { return orientCommandsRectangle(platform::makeRect(0, 0, 100, 100)); },
         {{10, 150}, {120, 120}},
         {{0, 0}, {100, 100}}},
        {"left-right: the left-most goes to the start",
         kDistributeAlongLeftRight,
         [] {
             return orientCommandsLine({0, 0}, {100, 0});
         },
         {{50, 80}, {10, 80}, {90, 80}},
         {{50, 0}, {0, 0}, {100, 0}}},
        {"right-left",
         kDistributeAlongRightLeft,
         [] {
             return orientCommandsLine({0, 0}, {100, 0});
         },
         {{50, 80}, {10, 80}, {90, 80}},
         {{50, 0}, {100, 0}, {0, 0}}},
        {"up-down: the top-most goes to the start",
         kDistributeAlongUpDown,
         [] {
             return orientCommandsLine({0, 0}, {100, 0});
         },
         {{300, 50}, {300, 10}},
         {{100, 0}, {0, 0}}},
        // Both as near the start: the earlier-selected takes it.
        {"nearest, ties to the earlier-selected",
         kDistributeAlongNearest,
         [] {
             return orientCommandsLine({0, 0}, {100, 0});
         },
         {{0, 20}, {20, 0}},
         {{0, 0}, {100, 0}}},
        {"nearest takes the closest for each place in path order",
         kDistributeAlongNearest,
         [] {
             return orientCommandsLine({0, 0}, {100, 0});
         },
         {{95, 5}, {45, 5}, {5, 5}},
         {{100, 0}, {50, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        FakeAppHooks hooks;
        hooks.alongOrder = c.order;
        const Ref<VLDGraphic> path = c.path();
        std::vector<Ref<VLDGraphic>> graphics{path};
        for (const Point& p : c.centres)
            graphics.push_back(orientCommandsRectangle(platform::makeRect(p.x - 5, p.y - 5, 10, 10)));
        OrientFixture f(graphics);
        const Rect pathBounds = path->hiddenBounds();
        f.run(
            [&] { OrientCommands(*f.view).distributeAlongCommand(OrientCommands::kDistributeAlongCenters); });
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            orientCommandsExpectPoint(centre(*graphics[i + 1]), c.expected[i],
                                      std::string(c.name) + " #" + std::to_string(i));
        EXPECT_EQ(path->hiddenBounds(), pathBounds) << c.name << ": the path graphic never moves";
        EXPECT_EQ(f.undo().undoActionName(), "Distribute Alon") << c.name;
        ASSERT_TRUE(f.undo().undo());
        for (std::size_t i = 0; i < c.centres.size(); ++i)
            orientCommandsExpectPoint(centre(*graphics[i + 1]), c.centres[i],
                                      std::string(c.name) + " undone #" + std::to_string(i));
    }
}

TEST(DistributeAlong, TurningLeavesAGraphicAlreadyWithinTheLimit) {
    FakeAppHooks hooks;
    hooks.alongOrder = kDistributeAlongLeftRight;
    hooks.alongOrient = kDistributeAlongPerpendicularCW;
    const Ref<VLDGraphic> path = orientCommandsLine({0, 0}, {200, 0});
    // Perpendicular clockwise to a path running right is straight down the screen.
    const Ref<VLDGraphic> down = orientCommandsLine({0, 100}, {0, 120});
    const Ref<VLDGraphic> across = orientCommandsLine({50, 100}, {70, 100});
    OrientFixture f({path, down, across});
    f.run([&] { OrientCommands(*f.view).distributeAlongCommand(OrientCommands::kDistributeAlongTopLeft); });
    EXPECT_EQ(f.at(1).get(), down.get()) << "within the limit: not turned";
    orientCommandsExpectPoint(firstPoint(*down), {0, 0}, "moved to the start");
    const Ref<VLDGraphic> turned = f.at(2);
    EXPECT_NE(turned.get(), across.get());
    EXPECT_NEAR(std::fabs(lastPoint(*turned).y - firstPoint(*turned).y), 20, 1e-6) << "now runs down";
    ASSERT_TRUE(f.undo().undo());
    EXPECT_EQ(f.at(2).get(), across.get());
    orientCommandsExpectPoint(firstPoint(*down), {0, 100}, "undone");
}

// The sources taken for many places at once are those taken one by one: scattered, clustered far from the
// places, on a line, on a lattice where many lie equally near (the first listed wins), on a lattice above
// places along a line (and one with copies among its sources, the places going there and back), and off
// the range the grid files.
TEST(DistributeAlong, TheOrderOfManySourcesIsThatOfTakingThemOneByOne) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(-500, 500);
    const auto scattered = [&](std::size_t n, double scale, Point shift) {
        std::vector<Point> points(n);
        for (Point& p : points)
            p = {shift.x + scale * spread(random), shift.y + scale * spread(random)};
        return points;
    };
    // Each place in the middle of four sources.
    std::vector<Point> lattice;
    std::vector<Point> middles;
    for (int i = 0; i < 400; ++i) {
        lattice.push_back({10.0 * (i % 20), 10.0 * (i / 20)});
        middles.push_back({10.0 * (i % 19) + 5, 10.0 * ((i / 19) % 19) + 5});
    }
    std::vector<Point> line;
    for (int i = 0; i < 300; ++i)
        line.push_back({3.0 * ((i * 37) % 300), 5});
    // Places along a line below a lattice, in turn: the region taken grows round them.
    std::vector<Point> rows;
    std::vector<Point> below;
    for (int i = 0; i < 600; ++i) {
        rows.push_back({12.0 * ((i * 7) % 30), 12.0 * (((i * 7) % 600) / 30)});
        below.push_back({0.6 * i, -40});
    }
    // Many more of those, every ninth a copy of one before it, the places along the line and back: the
    // search goes on from where the last one stopped, as the places move on and as they turn.
    std::vector<Point> manyRows;
    std::vector<Point> there;
    for (int i = 0; i < 3000; ++i) {
        manyRows.push_back(i % 9 == 8 ? manyRows[static_cast<std::size_t>(i / 3)]
                                      : Point{12.0 * ((i * 7) % 40), 12.0 * (((i * 7) % 3000) / 40)});
        there.push_back({i < 2000 ? 0.24 * i : 0.24 * (4000 - i), -40});
    }
    std::vector<Point> huge = scattered(50, 1, {0, 0});
    huge[7] = {3e12, 0};
    // Copies piled in three places, listed in turn, among others: the first listed of a pile goes first.
    std::vector<Point> piled = scattered(60, 1, {0, 0});
    for (int i = 0; i < 600; ++i)
        piled.push_back(std::array<Point, 3>{Point{-100, 40}, Point{250, 250}, Point{0, -300}}[i % 3]);
    struct Case {
        const char* name;
        std::vector<Point> sources;
        std::vector<Point> places;
    };
    const Case cases[] = {
        {"scattered", scattered(800, 1, {0, 0}), scattered(800, 1, {0, 0})},
        {"far from the places", scattered(500, 0.01, {4000, -3000}), scattered(500, 1, {0, 0})},
        {"on a line", line, scattered(300, 1, {0, 0})},
        {"equally near", lattice, middles},
        {"below them, in turn", rows, below},
        {"below many with copies, there and back", manyRows, there},
        {"beyond the grid's range", huge, scattered(50, 1, {0, 0})},
        {"piled", piled, scattered(650, 1, {0, 0})},
    };
    for (const Case& c : cases)
        for (const std::int32_t order :
             {kDistributeAlongNearest, kDistributeAlongLeftRight, kDistributeAlongRightLeft,
              kDistributeAlongUpDown, kDistributeAlongDownUp}) {
            std::vector<Point> working = c.sources;
            std::vector<std::size_t> oneByOne;
            for (const Point place : c.places) {
                Point chosen;
                oneByOne.push_back(OrientCommands::nextToDistribute(order, place, &working, &chosen));
            }
            EXPECT_EQ(OrientCommands::distributionOrder(order, c.places, c.sources), oneByOne)
                << c.name << ", order " << order;
        }
}

TEST(DistributeAlong, EachPickMarksItsSourceUsed) {
    struct Case {
        std::int32_t order;
        std::vector<std::size_t> picks;
    };
    // Sources in selection order; places at the origin, then (10, 0), then (0, 10).
    const std::vector<Point> sources{{5, 9}, {1, 1}, {9, 1}};
    const Point places[] = {{0, 0}, {10, 0}, {0, 10}};
    const Case cases[] = {
        {kDistributeAlongNearest, {1, 2, 0}},   {kDistributeAlongLeftRight, {1, 0, 2}},
        {kDistributeAlongRightLeft, {2, 0, 1}}, {kDistributeAlongUpDown, {1, 2, 0}},
        {kDistributeAlongDownUp, {0, 1, 2}},    {0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<Point> working = sources;
        for (std::size_t k = 0; k < 3; ++k) {
            Point chosen;
            const std::size_t index = OrientCommands::nextToDistribute(c.order, places[k], &working, &chosen);
            EXPECT_EQ(index, c.picks[k]) << "order " << c.order << " place " << k;
            orientCommandsExpectPoint(chosen, sources[index], "order " + std::to_string(c.order));
        }
    }
}
