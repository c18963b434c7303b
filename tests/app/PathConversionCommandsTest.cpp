// Smooth, Shape and Round Path, Unjoin, Convert to Filled Shape, Convert To Vector Graphic(s) and Fillet:
// the selected graphics give way to what the graphics answer, in place and in one undo step. These need the
// real shape classes, which the canvas tests replace by their own stand-ins, so they run with the
// application's tests.

#include "canvas/CanvasFakes.h"
#include "canvas/CanvasRepeat.h"

#include "attributes/VLDFillet.h"
#include "attributes/VLDGraphicStyle.h"
#include "geometry/VLDBezClosure.h"
#include "images/VLDImage.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDPathPath.h"
#include "shapes/VLDRectangle.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include "canvas/commands/ConvertCommands.h"
#include "canvas/commands/MenuValidation.h"
#include "canvas/commands/PathCommands.h"
#include "canvas/commands/SelectCommands.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// Makes each piece a subpath of its own: a move to its first point, then a line to each later one.
// A piece must hold at least one point, since front() of an empty vector is undefined. Nothing
// closes the subpaths, so the ends stay open; kZigzag gives one move and four lines.
Ref<platform::BezierPath> polyline(std::vector<std::vector<Point>> pieces) {
    Ref<platform::BezierPath> outline = platform::BezierPath::path();
    for (const std::vector<Point>& piece : pieces) {
        outline->moveTo(piece.front());
        for (std::size_t i = 1; i < piece.size(); ++i)
            outline->lineTo(piece[i]);
    }
    return outline;
}

// The class is a template argument so that the same points can be tried as a bezier, a path or a
// wall. Only the outline is set; the style is what a newly made graphic has.
template <class Graphic> Ref<Graphic> pathGraphic(std::vector<std::vector<Point>> pieces) {
    Ref<Graphic> graphic = platform::make<Graphic>();
    graphic->setBezPath(polyline(std::move(pieces)));
    return graphic;
}

// Builds the setting in the mutable class and hands it out as the constant one that performFillet
// takes. Callers dereference the result within the call itself, and the temporary Ref lives until
// that full expression ends.
Ref<const VLDFillet> filletSetting(int type, double radius, bool circles) {
    const Ref<VLDMutableFillet> fillet = platform::make<VLDMutableFillet>();
    fillet->setFilletType(type);
    fillet->setRadiusFillet(radius);
    fillet->setAddCircles(circles);
    return VLDFillet::withFillet(*fillet);
}

// A layer of plain shapes "a" and "c" with the graphics under test put between them.
struct ConversionFixture : CanvasFixture {
    // Ends with a layer of "a", the graphics of middle in their order, then "c", so a result that
    // lands in the wrong place shows up against a neighbour. An empty middle leaves just the two
    // plain shapes.
    explicit ConversionFixture(const Graphics& middle)
        : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "c"})}) {
        registerShapeGraphicClasses();
        // Index 1 + i keeps "a" at 0 and pushes "c" up each time: two graphics give a, first,
        // second, c.
        for (std::size_t i = 0; i < middle.size(); ++i)
            document->insertGraphic(middle[i], 1 + i);
        edit();
        // Taken last, so that the graphics under test belong to the state an undo must bring back.
        before = layerGraphics();
    }
    // The live list, not a copy: an element reference taken from it should not be used after a
    // further command or undo has changed the layer.
    const Graphics& layerGraphics() const { return document->activeLayer()->layerGraphics(); }
    // Runs the command as one undo group on an emptied undo stack. Without the emptying, the
    // insertions of the constructor or an earlier run could be what canUndo, undo and
    // undoActionName answer for.
    template <class Command> void run(Command command) {
        platform::UndoManager& undo = *document->undoManager();
        undo.removeAllActions();
        undo.beginUndoGrouping();
        command(*view);
        undo.endUndoGrouping();
    }
    // The named step is undone back to the layer as it was.
    void expectUndoneAs(const char* name) {
        // The name is read first, because undoing takes the step off the stack.
        EXPECT_EQ(document->undoManager()->undoActionName(), name);
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(document->undoManager()->undo());
        // Compares whole lists, so the number of graphics and their stacking order must be back as
        // well.
        EXPECT_EQ(layerGraphics(), before);
    }
    // A copy holding references, so graphics that a command takes out of the layer are still there
    // to compare with after the undo.
    Graphics before;
};

// Five points make four legs, each 50 long (40 across, 30 up or down), and three inner corners.
// The two ends are open and count as no corner, which is why the fillet test below expects three
// circles.
const std::vector<Point> kZigzag{{0, 0}, {40, 30}, {80, 0}, {120, 30}, {160, 0}};

} // namespace

// The three commands differ in how they shape the curve but share one undo name and one way of
// replacing, so a single body checks them through member pointers.
TEST(PathConversionCommands, SmoothingsReplaceThePathWithACurveNamedSmoothGraphic) {
    for (void (PathCommands::*command)() :
         {&PathCommands::smoothPathMenuAction, &PathCommands::shapePathMenuAction,
          &PathCommands::roundPathMenuAction}) {
        const Ref<VLDBezier> path = pathGraphic<VLDBezier>({kZigzag});
        ConversionFixture f({path});
        // "a" is selected too, to show that one fitting graphic is enough to enable the command
        // and that the others are left as they are.
        f.view->selectGraphics({f.ref("a"), path});
        EXPECT_TRUE(PathCommands::anySelectedAcceptsSmoothPath(*f.view));
        f.run([command](VLDDocumentView& view) { (PathCommands(view).*command)(); });

        // One for one: "a", the new curve, "c". The assertion also guards the indexing that
        // follows.
        ASSERT_EQ(f.layerGraphics().size(), 3u);
        auto* shaped = dynamic_cast<VLDBezier*>(f.layerGraphics()[1].get());
        ASSERT_NE(shaped, nullptr);
        EXPECT_NE(shaped, path.get());
        // Element 0 is the opening move, so element 1 is the first leg, which was a line in the
        // zigzag.
        EXPECT_EQ(shaped->bezPath()->elementAt(1), platform::PathElement::curveTo) << "corners become curves";
        // "a" was selected before the command and is no longer: the result alone makes up the
        // selection.
        EXPECT_EQ(f.view->selectedGraphics(), (Graphics{f.layerGraphics()[1]}));
        f.expectUndoneAs("Smooth Graphic");
    }
}

TEST(PathConversionCommands, UnjoinPutsEachPieceInThePathsPlace) {
    const Ref<VLDBezier> twoPieces =
        pathGraphic<VLDBezier>({{{0, 0}, {40, 0}, {40, 40}}, {{100, 0}, {140, 0}, {140, 40}}});
    const Ref<VLDBezier> onePiece = pathGraphic<VLDBezier>({kZigzag});
    ConversionFixture f({twoPieces, onePiece});
    f.view->selectGraphics({onePiece});
    EXPECT_FALSE(PathCommands::anySelectedCanUnjoin(*f.view))
        << "a path of one piece has nothing to split off";
    f.view->selectGraphics({twoPieces, onePiece});
    EXPECT_TRUE(PathCommands::anySelectedCanUnjoin(*f.view));
    f.run([](VLDDocumentView& view) { PathCommands(view).convertToUnjoined(); });

    // "a", two pieces, the whole path, "c": the path of two pieces gave way to two graphics, and
    // the path of one piece stayed.
    ASSERT_EQ(f.layerGraphics().size(), 5u);
    EXPECT_EQ(f.layerGraphics()[0], f.before[0]);
    EXPECT_EQ(f.layerGraphics()[3], Ref<VLDGraphic>(onePiece)) << "the whole path stays above the pieces";
    // The left edges tell the pieces apart: the first starts at x 0 and the second at x 100, so
    // they keep the order they had in the path.
    EXPECT_EQ(f.layerGraphics()[1]->hiddenBounds().origin.x, 0);
    EXPECT_EQ(f.layerGraphics()[2]->hiddenBounds().origin.x, 100);
    EXPECT_EQ(f.view->selectedGraphics().size(), 2u) << "only the pieces are selected";
    f.expectUndoneAs("Convert");
}

TEST(PathConversionCommands, ConvertToFilledShapeTurnsAStrokeIntoAFill) {
    const Ref<VLDLine> line = VLDLine::defaultLine({10, 10}, {110, 10});
    ConversionFixture f({line});
    f.view->selectGraphics({f.ref("a")});
    // "a" alone is refused, so the acceptance that follows must come from the line.
    EXPECT_FALSE(PathCommands::anySelectedAcceptsConvertToFilledShape(*f.view));
    f.view->selectGraphics({f.ref("a"), line});
    EXPECT_TRUE(PathCommands::anySelectedAcceptsConvertToFilledShape(*f.view));
    f.run([](VLDDocumentView& view) { PathCommands(view).convertToFilledShape(); });

    ASSERT_EQ(f.layerGraphics().size(), 3u);
    const Ref<VLDGraphic>& shape = f.layerGraphics()[1];
    EXPECT_NE(shape, Ref<VLDGraphic>(line));
    // The outline of the stroke is now the shape itself, so it is filled and has no line of its
    // own.
    EXPECT_TRUE(shape->graphicStyle()->drawsFill());
    EXPECT_FALSE(shape->graphicStyle()->drawsLine());
    EXPECT_EQ(f.view->selectedGraphics(), (Graphics{shape}));
    f.expectUndoneAs("Convert");
}

TEST(PathConversionCommands, AnImageOfARectangleConvertsBackWhereTheImageWasMoved) {
    // The fixture's constructor makes this same call, but here the images are built before the
    // fixture exists.
    registerShapeGraphicClasses();
    const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    rectangle->bezCreateWithRect(platform::makeRect(0, 0, 40, 20));
    const Ref<VLDImage> image = VLDImage::imageWithGraphic(*rectangle);
    const Ref<VLDImage> sourceless = VLDImage::imageWithGraphic(*rectangle);
    // Leaves an image that has no graphic to convert back to.
    sourceless->setSourceGraphic(nullptr);
    // Moves the image after it was made, so its place and that of its source differ by (10, 20).
    image->moveBy({10, 20});
    ConversionFixture f({image, sourceless});
    f.view->selectGraphics({image, sourceless});
    // Every selected graphic must qualify: the first image could be converted, yet the one without
    // a source refuses the whole selection.
    EXPECT_FALSE(MenuValidation::allSelectedCanConvertToVectorGraphic(*f.view))
        << "an image made from nothing has nothing";
    // Clearing first makes sure that the image without a source cannot be what refuses the next
    // selection.
    SelectCommands(*f.view).deselectAll();
    f.view->selectGraphics({f.ref("a"), image});
    EXPECT_FALSE(MenuValidation::allSelectedCanConvertToVectorGraphic(*f.view)) << "a shape is no image";
    SelectCommands(*f.view).deselectAll();
    f.view->selectGraphics({image});
    ASSERT_TRUE(MenuValidation::allSelectedCanConvertToVectorGraphic(*f.view));

    // Converting, undoing and converting again places the same rectangle: the source is never moved.
    for (int round = 0; round < 2; ++round) {
        SelectCommands(*f.view).deselectAll();
        f.view->selectGraphics({image});
        f.run([](VLDDocumentView& view) { ConvertCommands(view).convertToVectorGraphic(); });
        // "a", the rectangle, the image without a source, "c".
        ASSERT_EQ(f.layerGraphics().size(), 4u) << round;
        const Ref<VLDGraphic>& back = f.layerGraphics()[1];
        EXPECT_EQ(back->className(), VLDRectangle::kClassName) << round;
        // The source at (0, 0) plus the image's move gives (10, 20), with the size unchanged. Had
        // the first round shifted the source itself, the second would give (20, 40).
        EXPECT_EQ(back->bezPath()->bounds(), platform::makeRect(10, 20, 40, 20)) << round;
        EXPECT_EQ(f.view->selectedGraphics(), (Graphics{back})) << round;
        f.expectUndoneAs("Convert To Vector Graphic(s)");
    }
}

TEST(PathConversionCommands, FilletRoundsEveryCornerOfAnOpenPath) {
    const Ref<VLDPath> path = pathGraphic<VLDPath>({kZigzag});
    ConversionFixture f({path});
    f.view->selectGraphics({f.ref("a")});
    EXPECT_FALSE(PathCommands::canFillet(*f.view));
    f.view->selectGraphics({f.ref("a"), path});
    EXPECT_TRUE(PathCommands::canFillet(*f.view));
    f.run([](VLDDocumentView& view) {
        PathCommands(view).performFillet(*filletSetting(kFilletTypeFillet, 5, true));
    });

    // Three marker circles, then the rounded path.
    ASSERT_EQ(f.layerGraphics().size(), 6u);
    // "a" is at 0 and the circles at 1 to 3, which puts the path at 4, just under "c".
    auto* rounded = dynamic_cast<VLDBezier*>(f.layerGraphics()[4].get());
    ASSERT_NE(rounded, nullptr);
    EXPECT_GT(rounded->bezPath()->elementCount(), path->bezPath()->elementCount());
    // As many as were made: three circles and the path. Joining two lines, tested further down,
    // selects the path without its circle.
    EXPECT_EQ(f.view->selectedGraphics().size(), 4u);
    std::vector<bool> answers;
    PathCommands::filletRepeatMenuActionEnabled(*f.view, &answers);
    EXPECT_EQ(answers, std::vector<bool>{true});
    f.expectUndoneAs("Fillet");
}

// The paths meet at (100, 0), and the fillet turns that shared end into a rounded corner of a
// single path.
TEST(PathConversionCommands, FilletJoinsTwoOpenPathsAndRepeats) {
    const Ref<VLDBezier> across = pathGraphic<VLDBezier>({{{0, 0}, {100, 0}}});
    const Ref<VLDBezier> down = pathGraphic<VLDBezier>({{{100, 0}, {100, 100}}});
    ConversionFixture f({across, down});
    f.view->selectGraphics({across, down});
    EXPECT_TRUE(PathCommands::canFillet(*f.view)) << "two open paths of one layer";
    f.run([](VLDDocumentView& view) {
        PathCommands(view).performFillet(*filletSetting(kFilletTypeFillet, 10, false));
    });

    ASSERT_EQ(f.layerGraphics().size(), 3u);
    const Ref<VLDGraphic> joined = f.layerGraphics()[1];
    EXPECT_EQ(f.view->selectedGraphics(), (Graphics{joined}));
    // Rounding touches only the corner at (100, 0). The far ends (0, 0) and (100, 100) stay, so
    // the bounds are still 100 by 100.
    EXPECT_NEAR(joined->hiddenBounds().size.width, 100, 0.01);
    EXPECT_NEAR(joined->hiddenBounds().size.height, 100, 0.01);
    f.expectUndoneAs("Fillet");

    // Repeat performs the same setting on what is selected now.
    f.view->selectGraphics({across, down});
    // Takes no setting: it relies on the performFillet above having run first. The undo in between
    // has put both paths back in the layer, ready to be joined again.
    f.run([](VLDDocumentView& view) { PathCommands(view).repeatFillet(); });
    EXPECT_EQ(f.layerGraphics().size(), 3u);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Fillet");
}

TEST(PathConversionCommands, FilletOfASelectionThatTakesNoneChangesNothing) {
    ConversionFixture f({});
    f.view->selectGraphics({f.ref("a")});
    f.run([](VLDDocumentView& view) {
        PathCommands(view).performFillet(*filletSetting(kFilletTypeFillet, 5, false));
    });
    EXPECT_EQ(f.layerGraphics(), f.before);
    EXPECT_EQ(f.view->selectedGraphics(), (Graphics{f.ref("a")}));
    // Holds because run emptied the stack beforehand: the command registered no step, not even an
    // empty one.
    EXPECT_FALSE(f.document->undoManager()->canUndo());
}

TEST(PathConversionCommands, FilletTitlesNameTheTypeTheRadiusAndTheCircles) {
    // At 72 points to the inch, 5 points are 0.176 cm, 2.5 are 0.088 and 18 are 0.635, each shown
    // to two decimals.
    ConversionFixture f({});
    // The radius is written in the layer's units, centimetres here.
    EXPECT_EQ(PathCommands::filletDisplayString(*f.view, *filletSetting(kFilletTypeFillet, 5, false)),
              "Fillet 0.18 cm");
    EXPECT_EQ(PathCommands::filletDisplayString(*f.view, *filletSetting(kFilletTypeChamfer, 2.5, false)),
              "Chamfer 0.09 cm");
    EXPECT_EQ(PathCommands::filletDisplayString(*f.view, *filletSetting(kFilletTypeFillet, 18, true)),
              "Fillet 0.64 cm, + Circle");
}

TEST(PathConversionCommands, AFilletStartsFromTheLastOfItsTypeThenTheHistory) {
    const std::vector<Ref<const VLDFillet>> history{filletSetting(kFilletTypeFillet, 7, false),
                                                    filletSetting(kFilletTypeChamfer, 3, false)};
    const Ref<const VLDFillet> chamfer = PathCommands::startingFillet(kFilletTypeChamfer, {});
    EXPECT_EQ(chamfer->filletType(), kFilletTypeChamfer);
    EXPECT_EQ(chamfer->radiusFillet(), 18.0f) << "the factory setting";
    // The choice goes by type, not by position: the fillet of 7 comes first in the history, but
    // the chamfer of 3 is taken.
    EXPECT_EQ(PathCommands::startingFillet(kFilletTypeChamfer, history)->radiusFillet(), 3.0f);
}

TEST(PathConversionCommands, FilletJoiningTwoLinesMarksTheCentreWithARedCircle) {
    const Ref<VLDLine> across = VLDLine::defaultLine({0, 0}, {100, 0});
    const Ref<VLDLine> down = VLDLine::defaultLine({100, 0}, {100, 100});
    ConversionFixture f({across, down});
    f.view->selectGraphics({across, down});
    f.run([](VLDDocumentView& view) {
        PathCommands(view).performFillet(*filletSetting(kFilletTypeFillet, 5, true));
    });

    // "a", the circle under the joined path, the path, "c".
    ASSERT_EQ(f.layerGraphics().size(), 4u);
    const Ref<VLDGraphic>& circle = f.layerGraphics()[1];
    // The marker circle is left out of the selection.
    EXPECT_EQ(f.view->selectedGraphics(), (Graphics{f.layerGraphics()[2]}));
    EXPECT_EQ(circle->className(), "VLDCircle");
    const platform::Rect bounds = circle->bezPath()->bounds();
    // A radius of 5 gives a circle 10 wide. To touch both y = 0 and x = 100 inside the corner, its
    // centre must be 5 from each, at (95, 5).
    EXPECT_NEAR(bounds.size.width, 10, 0.01);
    EXPECT_NEAR(bounds.origin.x + 5, 95, 0.01) << "centred on the arc's centre";
    EXPECT_NEAR(bounds.origin.y + 5, 5, 0.01);
    EXPECT_EQ(circle->graphicStyle()->lineWidth(), 0.5);
    EXPECT_FALSE(circle->graphicStyle()->drawsFill());
    f.expectUndoneAs("Fillet");
}

TEST(PathConversionCommands, FourLinesChainIntoOneClosedPathWithTheClosingCornerFilleted) {
    // A rough square, drawn out of order; its last end meets the first start within a handle width.
    const Graphics sides{VLDLine::defaultLine({0, 0}, {100, 0}), VLDLine::defaultLine({100, 100}, {0, 100}),
                         VLDLine::defaultLine({100, 0}, {100, 100}),
                         VLDLine::defaultLine({0, 100}, {0, 0.5})};
    // The order given is bottom, top, right, left, while the chain has to run bottom, right, top,
    // left. The left side stops at (0, 0.5), half a point short of the start.
    ConversionFixture f(sides);
    f.view->selectGraphics(sides);
    EXPECT_TRUE(PathCommands::canFillet(*f.view));
    f.run([](VLDDocumentView& view) {
        PathCommands(view).performFillet(*filletSetting(kFilletTypeChamfer, 10, false));
    });

    ASSERT_EQ(f.layerGraphics().size(), 3u) << "one path for the four";
    const Ref<VLDGraphic> chained = f.layerGraphics()[1];
    EXPECT_EQ(f.view->selectedGraphics(), (Graphics{chained}));
    // With an allowed distance of 0, the half-point gap must really have been closed, not just
    // tolerated.
    EXPECT_TRUE(pathIsClosedWithAllowedDistance(*chained->bezPath(), 0)) << "the closing corner too";
    // A cut of 10 at the origin runs from about (10, 0) to (0, 10). The point (1, 1) lies on the
    // corner's side of it, so it is inside only if the corner was left square.
    EXPECT_FALSE(chained->bezPath()->containsPoint({1, 1})) << "every corner is cut, the closing one too";
    EXPECT_FALSE(chained->bezPath()->containsPoint({99, 99}));
    EXPECT_TRUE(chained->bezPath()->containsPoint({50, 50}));
    f.expectUndoneAs("Chamfer");
}

TEST(PathConversionCommands, AMultiSegmentWallIsOfferedToFilletAndChamferAndBecomesItsRoundedOrCutForm) {
    // A fillet rounds the node into a bezier wall; a chamfer cuts it into a new multi-segment wall.
    struct Case {
        int type;
        const char* madeClass;
        const char* undoName;
    };
    // Class and undo name both follow from the type of fillet.
    const Case cases[] = {{kFilletTypeFillet, "VLDBezWall", "Fillet"},
                          {kFilletTypeChamfer, "VLDPathPath", "Chamfer"}};
    for (const Case& c : cases) {
        // Names the case in any failure message, since both run through the same lines.
        SCOPED_TRACE(c.undoName);
        const Ref<VLDPathPath> wall = pathGraphic<VLDPathPath>({{{0, 0}, {100, 0}, {100, 100}}});
        ConversionFixture f({wall});
        f.view->selectGraphics({wall});
        EXPECT_TRUE(PathCommands::canFillet(*f.view));
        f.run([&c](VLDDocumentView& view) {
            PathCommands(view).performFillet(*filletSetting(c.type, 20, false));
        });

        ASSERT_EQ(f.layerGraphics().size(), 3u);
        const Ref<VLDGraphic> made = f.layerGraphics()[1];
        EXPECT_EQ(made->className(), c.madeClass);
        EXPECT_EQ(f.view->selectedGraphics(), (Graphics{made}));
        // The node at (100, 0) is gone from the centre line: the corner starts 20 before it.
        EXPECT_FALSE(made->bezPath()->containsPoint({99, 1}));
        // The wall has three elements, a move and two lines. Replacing its node by two points with
        // a segment between them adds at least one. For the chamfer this matters most, as the made
        // class is the same as the wall's.
        EXPECT_GT(made->bezPath()->elementCount(), wall->bezPath()->elementCount());
        f.expectUndoneAs(c.undoName);
    }
}

// Two rules meet here. If every selected graphic can be welded, the number does not matter;
// otherwise only the first twenty are asked for corners of their own. The rectangle at index 20
// has corners but comes too late to be asked, while the open path there keeps the whole selection
// weldable.
TEST(PathConversionCommands, OnlyTheFirstTwentyAreAskedForCornerFilletsUnlessAllWeld) {
    // 25 graphics of which only the 21st fillets its own corners.
    for (const bool twentyFirstWelds : {false, true}) {
        Graphics graphics;
        for (int i = 0; i < 25; ++i) {
            if (i == 20 && twentyFirstWelds)
                graphics.push_back(
                    pathGraphic<VLDPath>({{{i * 10.0, 0}, {i * 10.0 + 5, 5}, {i * 10.0, 10}}}));
            else if (i == 20)
                graphics.push_back(
                    VLDRectangle::defaultGraphicWithBounds(platform::makeRect(i * 10.0, 0, 5, 5)));
            else
                graphics.push_back(VLDLine::defaultLine({i * 10.0, 0}, {i * 10.0, 10}));
        }
        ConversionFixture f(graphics);
        f.view->selectGraphics(graphics);
        // The loop's flag is also the expected answer.
        EXPECT_EQ(PathCommands::canFillet(*f.view), twentyFirstWelds);
    }
}

TEST(PathConversionCommands, ARectangleIsReplacedByItsFilletedFormAndRepeatIsNamedInLayerUnits) {
    // Stands in for the repeat log and keeps just the menu name.
    struct Recorder : CanvasRepeat {
        void logRepeatWithViewAction(std::string_view, std::string_view, std::string_view menuName) override {
            names.emplace_back(menuName);
        }
        // Holds strings rather than views, so the names can be read after the logging call has
        // returned.
        std::vector<std::string> names;
    } repeat;
    installCanvasRepeat(&repeat);
    const Ref<VLDGraphic> rectangle =
        VLDRectangle::defaultGraphicWithBounds(platform::makeRect(0, 0, 100, 60));
    ConversionFixture f({rectangle});
    f.view->selectGraphics({rectangle});
    f.run([](VLDDocumentView& view) {
        PathCommands(view).performFillet(*filletSetting(kFilletTypeChamfer, 5, false));
    });
    // Removed before the assertions, because a failing ASSERT returns at once and would leave a
    // pointer to this local recorder installed for later tests.
    installCanvasRepeat(nullptr);

    ASSERT_EQ(f.layerGraphics().size(), 3u);
    EXPECT_NE(f.layerGraphics()[1], rectangle);
    // A cut of 5 at the origin runs from (5, 0) to (0, 5), which leaves (0.5, 0.5) outside.
    EXPECT_FALSE(f.layerGraphics()[1]->bezPath()->containsPoint({0.5, 0.5})) << "the corner is cut";
    // Comparing the whole list also shows that the command was logged exactly once.
    EXPECT_EQ(repeat.names, std::vector<std::string>{"Chamfer 0.18 cm"});
    f.expectUndoneAs("Chamfer");
}
