// Mirroring and quarter-turning the selection: paths, image graphics and the tiles of image patterns.

#include "canvas/commands/FlipCommands.h"
#include "canvas/CanvasFakes.h"
#include "canvas/WallFixtures.h"
#include "canvas/commands/DuplicateCommands.h"
#include "canvas/commands/MorphCommands.h"
#include "canvas/commands/ViewCommand.h"

#include "attributes/BitmapFixtures.h"
#include "attributes/VLDImageExt.h"
#include "attributes/VLDPattern.h"
#include "document/GraphicClasses.h"
#include "foundation/VLDAffineTrans.h"
#include "images/VLDImage.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Image.h"
#include "platform/UndoManager.h"
#include "platform/WorkProgressRecording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

using platform::Point;
using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

void flipCommandsRunCommand(CanvasFixture& f, const std::function<void()>& command) {
    platform::UndoManager& undo = *f.document->undoManager();
    undo.beginUndoGrouping();
    command();
    undo.endUndoGrouping();
}

// A right triangle with its right angle at the top left of the box (0, 0)-(40, 20).
Ref<VLDBezier> corner() {
    Ref<platform::BezierPath> path = platform::make<platform::BezierPath>();
    path->moveTo({0, 0});
    path->lineTo({40, 0});
    path->lineTo({0, 20});
    path->closePath();
    Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(path);
    return graphic;
}

Point flipCommandsFirstPoint(const VLDGraphic& graphic) {
    return graphic.bezPath()->elementEndPoint(0);
}

// The red (255) or other value of the tile's top-left pixel.
unsigned topLeftRed(const VLDGraphic& graphic) {
    const Ref<platform::BitmapImageRep> bitmap =
        bestBitmapImageRep(*graphic.graphicPattern()->imagePattern());
    unsigned samples[4] = {};
    bitmap->getPixel(0, 0, samples);
    return samples[0];
}

} // namespace

TEST(FlipCommands, EachCommandTurnsThePathAboutItsCentreAndUndoTurnsItBack) {
    struct Case {
        const char* undoName;
        std::function<void(VLDDocumentView&)> command;
        Point corner;
    };
    // The box's centre is (20, 10); the right angle goes to the corner each flip gives.
    const Case cases[] = {
        {"Flip Horizontal", viewCommand(&FlipCommands::flipHorizontalMenuAction), {40, 0}},
        {"Flip Vertical", viewCommand(&FlipCommands::flipVerticalMenuAction), {0, 20}},
        {"Flip Mirror", viewCommand(&FlipCommands::flipMirrorMenuAction), {40, 20}},
        // A quarter turn clockwise on the page takes the top left to the top right of the turned box.
        {"Flip 90 CW", viewCommand(&FlipCommands::flipPlus90MenuAction), {30, -10}},
        {"Flip 90 CCW", viewCommand(&FlipCommands::flipMinus90MenuAction), {10, 30}},
    };
    for (const Case& c : cases) {
        CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
        const Ref<VLDBezier> path = corner();
        f.document->insertGraphic(path, 0);
        f.edit();
        f.view->selectGraphics({path});

        // A path answers a flip with a flipped copy that takes its place.
        const auto shown = [&f] {
            return flipCommandsFirstPoint(*f.document->layerGraphics().graphicsForActiveLayer().front());
        };
        flipCommandsRunCommand(f, [&] { c.command(*f.view.get()); });
        EXPECT_NEAR(shown().x, c.corner.x, 1e-9) << c.undoName;
        EXPECT_NEAR(shown().y, c.corner.y, 1e-9) << c.undoName;
        EXPECT_EQ(f.document->undoManager()->undoActionName(), c.undoName);
        ASSERT_EQ(f.view->selectedGraphics().size(), 1u) << c.undoName;
        EXPECT_EQ(f.view->selectedGraphics().front().get(),
                  f.document->layerGraphics().graphicsForActiveLayer().front().get());

        ASSERT_TRUE(f.document->undoManager()->undo());
        EXPECT_EQ(f.document->layerGraphics().graphicsForActiveLayer().front().get(), path.get())
            << c.undoName;
        EXPECT_NEAR(shown().x, 0, 1e-9) << c.undoName;
        EXPECT_NEAR(shown().y, 0, 1e-9) << c.undoName;
        ASSERT_TRUE(f.document->undoManager()->redo());
        EXPECT_NEAR(shown().x, c.corner.x, 1e-9) << c.undoName;
    }
}

// Paths scattered over two layers among graphics that flip themselves give way to their flipped copies in
// their own places, each layer rewritten once; undo and redo bring back the same lists.
TEST(FlipCommands, ScatteredPathsGiveWayToTheirCopiesInTheirPlacesOnEachLayer) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateOn, {"a", "b", "c"}),
                     namedLayer("B", VLDLayer::kLayerStateActive, {"x", "y"})});
    VLDLayer& lower = *f.document->layers()[0];
    VLDLayer& upper = *f.document->layers()[1];
    const Graphics paths = {corner(), corner(), corner()};
    lower.preparedInsertGraphic(paths[0], 1);
    lower.preparedInsertGraphic(paths[1], 3);
    upper.preparedInsertGraphic(paths[2], 1);
    for (const Ref<VLDGraphic>& path : paths)
        path->setGraphicDocument(f.document.get());
    f.edit();
    const auto layers = [&] { return std::vector<Graphics>{lower.layerGraphics(), upper.layerGraphics()}; };
    const std::vector<Graphics> before = layers();
    f.view->selectGraphics({paths[0], f.ref("b"), paths[1], paths[2], f.ref("y")});
    flipCommandsRunCommand(f, [&] { FlipCommands(*f.view).flipHorizontalMenuAction(); });

    const std::vector<Graphics> after = layers();
    ASSERT_EQ(after[0].size(), before[0].size());
    ASSERT_EQ(after[1].size(), before[1].size());
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = 0; j < after[i].size(); ++j) {
            const bool path = std::find(paths.begin(), paths.end(), before[i][j]) != paths.end();
            EXPECT_EQ(after[i][j] == before[i][j], !path) << "layer " << i << ", place " << j;
            EXPECT_EQ(after[i][j]->graphicLayerIndex(), j);
            if (path) {
                EXPECT_NEAR(flipCommandsFirstPoint(*after[i][j]).x, 40, 1e-9);
                EXPECT_TRUE(after[i][j]->selected());
            }
        }
    EXPECT_EQ(f.view->selectedGraphics().size(), 5u);

    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(layers(), before);
    EXPECT_NEAR(flipCommandsFirstPoint(*paths[0]).x, 0, 1e-9);
    ASSERT_TRUE(f.document->undoManager()->redo());
    EXPECT_EQ(layers(), after);
}

// Two like plans of rooms of mated walls, each with paths among the walls (which give way to flipped
// copies): one flipped all at once, its walls looking for mates in one index between the copies taking
// their places, the other graphic by graphic. Every wall ends as its twin does.
TEST(FlipCommands, WallsFlippedTogetherMateAsWhenFlippedOneByOne) {
    registerGraphicClasses();
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
    constexpr double kApart = 8192;
    std::vector<Graphics> plans(2);
    std::vector<std::vector<Ref<VLDWallLine>>> walls(2);
    for (std::size_t plan = 0; plan < 2; ++plan) {
        const double left = kApart * static_cast<double>(plan);
        for (int room = 0; room < 5; ++room) {
            const double x = left + 50.0 * room;
            const std::pair<Point, Point> sides[] = {{{x, 0}, {x, 40}},
                                                     {{x, 0}, {x + 50, 0}},
                                                     {{x, 40}, {x + 50, 40}},
                                                     {{x + 50, 0}, {x + 50, 40}}};
            for (const auto& [a, b] : sides) {
                const Ref<VLDWallLine> wall = straightWall(a, b);
                f.document->addGraphic(wall);
                walls[plan].push_back(wall);
                plans[plan].push_back(wall);
            }
            const Ref<VLDBezier> path = corner();
            path->moveBy({x + 5, 10});
            f.document->addGraphic(path);
            plans[plan].push_back(path);
        }
    }
    for (const std::vector<Ref<VLDWallLine>>& plan : walls)
        for (const Ref<VLDWallLine>& wall : plan)
            wall->establishConnections();
    f.edit();
    f.view->selectGraphics(plans[0]);
    flipCommandsRunCommand(f, [&] { FlipCommands(*f.view).flipHorizontalMenuAction(); });
    for (const Ref<VLDGraphic>& graphic : plans[1]) {
        f.view->clearSelection();
        f.view->selectGraphic(graphic);
        flipCommandsRunCommand(f, [&] { FlipCommands(*f.view).flipHorizontalMenuAction(); });
    }
    std::size_t mated = 0;
    for (std::size_t i = 0; i < walls[0].size(); ++i) {
        SCOPED_TRACE(i);
        VLDWallSpec::Settings together = walls[0][i]->wallSpec()->settings();
        VLDWallSpec::Settings alone = walls[1][i]->wallSpec()->settings();
        for (Point VLDWallSpec::Settings::*point :
             {&VLDWallSpec::Settings::startLeftWallMatchPoint, &VLDWallSpec::Settings::endLeftWallMatchPoint,
              &VLDWallSpec::Settings::endRightWallMatchPoint,
              &VLDWallSpec::Settings::startRightWallMatchPoint}) {
            if (together.*point != Point{} || alone.*point != Point{}) {
                EXPECT_NEAR((together.*point).x, (alone.*point).x - kApart, 1e-6);
                EXPECT_NEAR((together.*point).y, (alone.*point).y, 1e-6);
            }
            together.*point = alone.*point = {};
        }
        EXPECT_TRUE(together == alone);
        mated += together.startMated + together.endMated;
    }
    EXPECT_GT(mated, walls[0].size()) << "the flipped walls mate again";
}

// Flipping, transforming and duplicating a large selection is long work (walls looking for mates again),
// each under its own title, telling how far it is: a duplicate makes its copies in its first half and
// moves them in the rest; the bar never goes back, and stands while the results are selected.
TEST(FlipCommands, FlipTransformAndDuplicateTellHowFarTheyAre) {
    struct Case {
        std::string title;
        std::function<void(VLDDocumentView&)> command;
        std::vector<double> shares;
    };
    const Case cases[] = {
        {"Flipping the graphics…",
         [](VLDDocumentView& view) { FlipCommands(view).flipHorizontalMenuAction(); },
         {0, 0.25, 0.5, 0.75, 0.75, 0.75, 0.75, 0.75}},
        {"Transforming the graphics…",
         [](VLDDocumentView& view) {
             const VLDAffineTrans twice(platform::AffineTransform::scaling(2, 2));
             MorphCommands(view).morphSelectedGraphicsWithTransform(twice, {0, 0}, true);
         },
         {0, 0.25, 0.5, 0.75}},
        {"Duplicating the graphics…",
         [](VLDDocumentView& view) { DuplicateCommands(view).duplicateWithOffset(); },
         {0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 0.875, 0.875, 0.875, 0.875}},
    };
    for (const Case& c : cases) {
        CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
        Graphics paths;
        for (int i = 0; i < 4; ++i) {
            paths.push_back(corner());
            paths.back()->moveBy({50.0 * i, 0});
            f.document->addGraphic(paths.back());
        }
        f.edit();
        f.view->selectGraphics(paths);
        const WorkProgressRecording progress;
        flipCommandsRunCommand(f, [&] { c.command(*f.view); });
        EXPECT_EQ(progress.log, (std::vector<std::string>{c.title, "ended"}));
        EXPECT_EQ(progress.shares, c.shares) << c.title;
    }
}

TEST(FlipCommands, AnImageTurnsWholeAndKeepsItsPlace) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
    const Ref<VLDImage> image = platform::make<VLDImage>();
    image->setImage(rgbImage(4, 2, std::vector<std::uint8_t>(4 * 2 * 3, 90)));
    f.document->insertGraphic(image, 0);
    f.edit();
    const platform::Rect before = image->hiddenBounds();
    const auto placeOf = [&image](Point p) {
        return image->graphicTransform()->affineTransform().transformPoint(p);
    };
    const Point topLeft = placeOf(image->imagePoint());

    f.view->selectGraphics({image});
    flipCommandsRunCommand(f, [&] { FlipCommands(*f.view).flipHorizontalMenuAction(); });
    // The image's own top left now lies at the top right of the same box.
    EXPECT_NEAR(placeOf(image->imagePoint()).x, topLeft.x + before.size.width, 1e-9);
    EXPECT_NEAR(image->hiddenBounds().origin.x, before.origin.x, 1e-9);
    EXPECT_NEAR(image->hiddenBounds().size.width, before.size.width, 1e-9);

    flipCommandsRunCommand(f, [&] { FlipCommands(*f.view).flipPlus90MenuAction(); });
    // A quarter turn about the centre swaps the box's sides.
    EXPECT_NEAR(image->hiddenBounds().size.width, before.size.height, 1e-9);
    EXPECT_NEAR(image->hiddenBounds().size.height, before.size.width, 1e-9);

    ASSERT_TRUE(f.document->undoManager()->undo());
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_NEAR(placeOf(image->imagePoint()).x, topLeft.x, 1e-9);
    EXPECT_NEAR(placeOf(image->imagePoint()).y, topLeft.y, 1e-9);
}

TEST(FlipCommands, ThePatternTileFlipsWithItsGraphic) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
    const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    rectangle->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 40, 20)));
    // A 2 × 1 tile: red on the left, black on the right.
    const Ref<VLDMutablePattern> pattern =
        VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    pattern->setImagePattern(rgbImage(2, 1, {255, 0, 0, 0, 0, 0}));
    pattern->setPatternFill(true);
    rectangle->setGraphicPattern(VLDPattern::withPattern(*pattern));
    f.document->insertGraphic(rectangle, 0);
    f.edit();
    f.view->selectGraphics({rectangle});

    flipCommandsRunCommand(f, [&] { FlipCommands(*f.view).flipHorizontalMenuAction(); });
    const Ref<VLDGraphic> flipped = f.view->selectedGraphics().front();
    EXPECT_EQ(topLeftRed(*flipped), 0u);
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(topLeftRed(*f.document->layerGraphics().graphicsForActiveLayer().front()), 255u);
}
