/*
 * Runs the MorphCommands calls on selections in a live document view and checks both the geometry
 * and the undo history they leave. A test typically adds graphics, selects them, empties the undo
 * history, runs a command and compares shapes, line widths or angles before and after undo and
 * redo. That order matters: adding and selecting can record steps of their own, so the clearing
 * comes after them and before the command. Refused input shows as unchanged values together with
 * an undo manager that has nothing to undo.
 */
#include "canvas/MouseFixture.h"
#include "canvas/commands/MorphCommands.h"
#include "document/LayerShape.h"

#include "annotations/VLDFullDimension.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDTransMorphMethod.h"
#include "foundation/VLDAffineTrans.h"
#include "shapes/VLDRotatedRect.h"

#include <cmath>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using platform::AffineTransform;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so a test starts with its own document
// and undo history. Inside a test's loop they carry over, which is why the loops here take their
// graphics out again.
class MorphSelectionTest : public MouseFixture {};

// Wraps a plain matrix in the type the morph commands take, by assigning through the reference
// that affineTransform() returns.
VLDAffineTrans transformOf(const AffineTransform& matrix) {
    VLDAffineTrans transform;
    transform.affineTransform() = matrix;
    return transform;
}

TEST_F(MorphSelectionTest, AMorphChangesEachSelectedGraphicAsOneUndoStep) {
    struct Case {
        const char* name;
        AffineTransform matrix;
        // About this pivot, else about each graphic's own centre.
        std::optional<Point> pivot;
        Rect first;
        Rect second;
    };
    // The shapes start 10 by 10, at x 10 and x 100. Doubling the first about its own centre (15,
    // 15) gives a 20 by 20 square from (5, 5). Doubling about (60, 10) puts the left edges at 60 +
    // 2 * (10 - 60) = -40 and 60 + 2 * (100 - 60) = 140, while the edge at y 10 stays.
    const std::vector<Case> cases = {
        {"x2 about each centre", AffineTransform::scaling(2, 2), std::nullopt,
         platform::makeRect(5, 5, 20, 20), platform::makeRect(95, 5, 20, 20)},
        // About a pivot between them, doubling moves them apart.
        {"x2 about a pivot", AffineTransform::scaling(2, 2), Point{60, 10},
         platform::makeRect(-40, 10, 20, 20), platform::makeRect(140, 10, 20, 20)},
        {"a translation moves both alike", AffineTransform::translation(5, -3), std::nullopt,
         platform::makeRect(15, 7, 10, 10), platform::makeRect(105, 7, 10, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<LayerShape> a = addShape(platform::makeRect(10, 10, 10, 10), "a");
        const Ref<LayerShape> b = addShape(platform::makeRect(100, 10, 10, 10), "b");
        view->selectGraphic(a);
        view->selectGraphic(b);
        // With the steps of adding and selecting left in, the count of 1 below would not speak for
        // the morph alone.
        undo().removeAllActions();

        undo().beginUndoGrouping();
        // The overload with a point uses that one pivot for both shapes; the other works from each
        // graphic's own centre.
        if (c.pivot)
            MorphCommands(*view).morphSelectedGraphicsWithTransform(transformOf(c.matrix), *c.pivot, false);
        else
            MorphCommands(*view).morphSelectedGraphicsWithTransform(transformOf(c.matrix), false);
        undo().endUndoGrouping();
        EXPECT_EQ(a->shape, c.first);
        EXPECT_EQ(b->shape, c.second);
        EXPECT_EQ(undo().undoActionName(), "Transform");
        // Two shapes changed in one step, so the single undo() below has to bring both back.
        EXPECT_EQ(undo().undoCount(), 1u);
        undo().undo();
        EXPECT_EQ(a->shape, platform::makeRect(10, 10, 10, 10));
        EXPECT_EQ(b->shape, platform::makeRect(100, 10, 10, 10));
        undo().redo();
        EXPECT_EQ(a->shape, c.first);
        // Deselected before they leave the document, so the next case starts with an empty
        // selection.
        view->clearSelection();
        document->removeGraphic(a);
        document->removeGraphic(b);
    }
}

// A transform of other proportions, or a skew, scales a dimension's lengths by its mean stretch, which the
// inverse does not take back: undo gives them back exactly, and redo the transformed ones.
TEST_F(MorphSelectionTest, ADimensionsLengthsComeBackOnUndo) {
    AffineTransform skew;
    skew.setTransformStruct({1, 0, 0.8, 1, 0, 0});
    for (const AffineTransform& matrix : {AffineTransform::scaling(3, 0.5), skew}) {
        const Ref<VLDFullDimension> dimension = platform::make<VLDFullDimension>();
        const Ref<platform::BezierPath> line = platform::BezierPath::path();
        line->appendPoints({{100, 100}, {200, 160}});
        dimension->setBezPath(line);
        dimension->setDimensionSize(30);
        document->addGraphic(dimension);
        dimension->rebuildDimensionText();
        // The dimension goes straight to the document instead of through addShape, so the view has
        // to be told of it here.
        view->queueUpdateOnScreenGraphics();
        view->clearSelection();
        view->selectGraphic(dimension);
        // Reads the dimension anew at each call, so the same helper serves before the morph, after
        // it, and after undo and redo.
        const auto lengths = [&dimension] {
            return std::vector<double>{dimension->dimensionSize(), dimension->dimensionStandoff(),
                                       dimension->dimensionOverhang()};
        };
        const std::vector<double> before = lengths();
        // The history is not emptied in this test; the group makes the undo() below take back the
        // morph and nothing older.
        undo().beginUndoGrouping();
        MorphCommands(*view).morphSelectedGraphicsWithTransform(transformOf(matrix), false);
        undo().endUndoGrouping();
        const std::vector<double> after = lengths();
        // If the morph changed nothing, the undo and redo checks would hold without proving
        // anything, so the test stops here in that case.
        ASSERT_NE(after, before);
        undo().undo();
        // Vectors compare element by element with ==, without tolerance, so lengths that come back
        // with a rounding error fail.
        EXPECT_EQ(lengths(), before);
        undo().redo();
        EXPECT_EQ(lengths(), after);
        view->clearSelection();
        document->removeGraphic(dimension);
    }
}

TEST_F(MorphSelectionTest, TextsFollowOnlyWhenAskedAndASingularTransformIsRefused) {
    const Ref<LayerShape> box = addShape(platform::makeRect(10, 10, 10, 10), "box");
    const Ref<EditableTextArea> text = platform::make<EditableTextArea>();
    text->setFrame(platform::makeRect(50, 50, 10, 10));
    // setFrame leaves shape alone, and the checks below read shape, so the two are made equal by
    // hand.
    text->shape = text->frame;
    document->addGraphic(text);
    view->selectGraphic(box);
    view->selectGraphic(text);
    undo().removeAllActions();

    // The last argument decides about texts. This call moves the box from 10 to 15 and leaves the
    // text at 50; the next one, with true, takes the box on to 20 and the text to 55.
    MorphCommands(*view).morphSelectedGraphicsWithTransform(transformOf(AffineTransform::translation(5, 0)),
                                                            false);
    EXPECT_EQ(box->shape, platform::makeRect(15, 10, 10, 10));
    EXPECT_EQ(text->shape, platform::makeRect(50, 50, 10, 10));
    MorphCommands(*view).morphSelectedGraphicsWithTransform(transformOf(AffineTransform::translation(5, 0)),
                                                            true);
    EXPECT_EQ(box->shape, platform::makeRect(20, 10, 10, 10));
    EXPECT_EQ(text->shape, platform::makeRect(55, 50, 10, 10));

    // Zero scale: undo could not give the shapes back, so nothing happens at all.
    undo().removeAllActions();
    // Both overloads are tried, one with two zero scales and one with a single zero. The
    // determinant is 0 either way (0 * 0 and 0 * 1), so neither matrix has an inverse.
    MorphCommands(*view).morphSelectedGraphicsWithTransform(transformOf(AffineTransform::scaling(0, 0)),
                                                            true);
    MorphCommands(*view).morphSelectedGraphicsWithTransform(transformOf(AffineTransform::scaling(0, 1)),
                                                            Point{0, 0}, true);
    EXPECT_EQ(box->shape, platform::makeRect(20, 10, 10, 10));
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(MorphSelectionTest, ScalingLineWidthsIsOneStepUndoneByTheInverseAndAZeroFactorIsRefused) {
    const Ref<LayerShape> box = addShape(platform::makeRect(10, 10, 10, 10), "box");
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withImmutablePropertyList(
        VLDGraphicStyle::sharedDefaultDefault()->propertyListRepresentation());
    style->setLineWidth(3);
    box->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    view->selectGraphic(box);
    undo().removeAllActions();

    VLDTransMorphMethod method;
    method.setScaleLineWidthMorphMethod(true);
    // A width of 3 becomes 3 * 2 = 6, and the inverse factor 1/2 leads back to 3.
    method.setScaleFactorMorphMethod({2, 2});
    undo().beginUndoGrouping();
    EXPECT_TRUE(MorphCommands(*view).applyMorphMethod(method));
    undo().endUndoGrouping();
    EXPECT_DOUBLE_EQ(box->graphicStyle()->lineWidth(), 6);
    EXPECT_EQ(undo().undoActionName(), "Scale Attributes");
    undo().undo();
    EXPECT_DOUBLE_EQ(box->graphicStyle()->lineWidth(), 3);

    undo().removeAllActions();
    // The same method object still has line width scaling on, so the factor is the one difference
    // from the accepted call. A single zero is enough for a refusal, as it has no reciprocal.
    method.setScaleFactorMorphMethod({0, 2});
    EXPECT_FALSE(MorphCommands(*view).applyMorphMethod(method));
    EXPECT_DOUBLE_EQ(box->graphicStyle()->lineWidth(), 3);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(MorphSelectionTest, TheAngleEntryRebuildsARotatedRectAndRefusesOtherGraphicsAndBadAngles) {
    const Ref<VLDRotatedRect> rect = platform::make<VLDRotatedRect>();
    rect->setCenterRotatedRect({100, 100});
    rect->setWidthRotatedRect(80);
    rect->setHeightRotatedRect(40);
    // Builds the path from the centre and sizes, so it follows the setters and precedes the first
    // reading of the corner.
    rect->bezCreate();
    document->addGraphic(rect);
    const Ref<LayerShape> box = addShape(platform::makeRect(10, 10, 10, 10), "box");
    // Asks the rectangle for its path at each call, since a change of angle rebuilds it.
    const auto firstCorner = [&] { return rect->bezPath()->elementEndPoint(0); };
    const Point flat = firstCorner();

    view->selectGraphic(rect);
    undo().removeAllActions();
    undo().beginUndoGrouping();
    MorphCommands(*view).rotRectAngleTextFieldAction(0.5);
    undo().endUndoGrouping();
    EXPECT_DOUBLE_EQ(rect->rotationRadians(), 0.5);
    // Shows that the path was rebuilt, not just the angle stored. A corner of an 80 by 40
    // rectangle lies about 44.7 from the centre, so half a radian about that centre moves it about
    // 22, far above the limit of 1.
    EXPECT_GT(std::hypot(firstCorner().x - flat.x, firstCorner().y - flat.y), 1);
    EXPECT_EQ(undo().undoActionName(), "Change Angle");
    undo().undo();
    EXPECT_DOUBLE_EQ(rect->rotationRadians(), 0);
    EXPECT_NEAR(firstCorner().x, flat.x, 1e-9);
    // Undo went back through the entry, so redo can come forward again.
    undo().redo();
    EXPECT_DOUBLE_EQ(rect->rotationRadians(), 0.5);

    // A rectangle not first in the selection, or a non-number, changes nothing and leaves no step.
    view->clearSelection();
    // The selection order is the point here: the box goes in first, so the rectangle comes second.
    view->selectGraphic(box);
    view->selectGraphic(rect);
    undo().removeAllActions();
    MorphCommands(*view).rotRectAngleTextFieldAction(1);
    MorphCommands(*view).rotatePivotToRadians(1);
    MorphCommands(*view).rotateTextAreaToRadians(1);
    EXPECT_FALSE(undo().canUndo());
    view->clearSelection();
    view->selectGraphic(rect);
    undo().removeAllActions();
    // The rectangle is now selected alone, which leaves the angle as the reason to refuse. NaN
    // equals nothing, so the check against 0.5 would fail had it been stored.
    MorphCommands(*view).rotRectAngleTextFieldAction(std::nan(""));
    EXPECT_DOUBLE_EQ(rect->rotationRadians(), 0.5);
    EXPECT_FALSE(undo().canUndo());
}

} // namespace
