// The details drawer's smooth-curve, polygon-side and orthogonal-path tabs: the smoothness error and
// the control angle, arm lengths, the closing curve of a closed smooth curve, polygon sides that keep the
// polygon closed, and orthogonal vertices, radii and joins, each typed value one undo step.

#include "window/GDetailsCurveFixture.h"

#include "annotations/VLDOrthogonalPath.h"
#include "attributes/VLDConnectorSpec.h"
#include "foundation/PlaneGeometry.h"
#include "shapes/VLDContinuousBezier.h"
#include "shapes/VLDPolygon.h"
#include "shapes/VLDSmoothWall.h"
#include "window/VLDGDetailsContinuousBezierTab.h"
#include "window/VLDGDetailsOrthPathTab.h"
#include "window/VLDGDetailsPathEdits.h"
#include "window/VLDGDetailsPathTab.h"
#include "window/VLDGDetailsPolygonSideTab.h"

#include <cmath>

namespace {

using namespace curve_fixture;

// Each test places one graphic with a chosen vertex, calls a tab's action as a control would, then
// checks the graphic's path, the tab's fields and the undo name. The expected numbers rest on the
// shapes built here, so a change to a helper shape changes the figures in several tests.
class GDetailsCurveTabsTest : public GDetailsCurveFixture {
protected:
    VLDGDetailsContinuousBezierTab& smooth() { return tabs().continuousBezierTab(); }
    VLDGDetailsPolygonSideTab& sides() { return tabs().polygonSideTab(); }
    VLDGDetailsOrthPathTab& orth() { return tabs().orthPathTab(); }
    // For a curve element, slots 0 and 1 are its two controls and slot 2 its end. A point's
    // trailing arm is therefore slot 1 of its own element, and its leading arm is slot 0 of the
    // next element.
    static Point pointOf(const VLDBezier& graphic, int element, int slot) {
        return elementsOf(*graphic.bezPath())[static_cast<std::size_t>(element)]
            .points[static_cast<std::size_t>(slot)];
    }
    // A missing vertex comes back as a far-off point, so a position check on it fails instead of
    // reading an empty optional.
    static Point vertex(const VLDBezier& graphic, int index) {
        return VLDGDetailsPathEdits::vertexOf(*graphic.bezPath(), index).value_or(Point{-1e9, -1e9});
    }
    // Read from the drawer's own field context, so the expected minimum follows the handle size in
    // use instead of a fixed number.
    double minimumLength() { return drawer().fieldContext(nullptr).graphicHalfHandleWidth / 2; }
};

// Point 2 (element 1) is a corner 4 units off the line through its controls.
std::vector<Step> cornerCurve() {
    // The controls around (50, 0) are (40, -20) and (70, 20). The line between them runs (30, 40),
    // 50 long, and the point is off by (10, 20), which gives |30*20 - 40*10| / 50 = 4.
    return {moveTo(0, 0), curveTo({10, -20}, {40, -20}, {50, 0}), curveTo({70, 20}, {90, 20}, {100, 0})};
}

TEST_F(GDetailsCurveTabsTest, AnErrorOfZeroMakesACornerSmoothAndTheAngleThenTurnsBothArms) {
    // The second argument picks vertex 1. The tab counts points from 1, hence the "2" expected in
    // its number field.
    const auto curve = place<VLDContinuousBezier>(cornerCurve(), 1);
    EXPECT_EQ(drawer().detailsTabIdentifier(), "continuousBezier");
    const VLDContinuousBezierTabFields& f = smooth().fields();
    EXPECT_EQ(f.number->stringValue(), "2");
    EXPECT_EQ(f.count->stringValue(), "3");
    EXPECT_NEAR(f.error->doubleValue(), 4, 1e-9);
    EXPECT_TRUE(f.error->isEnabled());

    step([&] { smooth().cbErrorTextFieldAction(typed("0")); });
    EXPECT_EQ(undoName(), localizedAppString("Change Smooth Bezier Segment"));
    const Point p{50, 0};
    // Smoothing is proved by geometry: the point must lie on the line through its two controls.
    // The next check shows that the point itself stayed at (50, 0), so the controls are what
    // moved.
    EXPECT_NEAR(distanceFromPointToLine(p, pointOf(*curve, 1, 1), pointOf(*curve, 2, 0)), 0, 1e-9);
    expectPoint(pointOf(*curve, 1, 2), 50, 0);
    EXPECT_NEAR(f.error->doubleValue(), 0, 1e-9);

    // The arms are measured after the smoothing, because that step may have changed their lengths.
    // The turn is then compared with these values, not with those of the starting curve.
    const double trailing = platform::length(pointOf(*curve, 1, 1) - p);
    const double leading = platform::length(pointOf(*curve, 2, 0) - p);
    step([&] { smooth().cbControlAngleTextFieldAction(typed("0")); });
    EXPECT_EQ(undoName(), localizedAppString("Change Control Angle"));
    // Both arms keep their lengths and lie exactly opposite along the typed direction.
    expectPoint(pointOf(*curve, 2, 0), 50 + leading, 0);
    expectPoint(pointOf(*curve, 1, 1), 50 - trailing, 0);
    // There are two undos for two typed values. The path must then equal a freshly built corner
    // curve, which also gives the next part its starting shape.
    undo().undo();
    undo().undo();
    EXPECT_TRUE(samePath(*curve->bezPath(), *pathOf(cornerCurve())));

    // On a corner only the leading control turns, about the trailing one.
    const Point before = pointOf(*curve, 1, 1);
    // The reach is control to control, (40, -20) to (70, 20), so 50. After the turn the leading
    // control must still be 50 away and share x = 40 with the trailing one.
    const double reach = platform::length(pointOf(*curve, 2, 0) - before);
    step([&] { smooth().cbControlAngleTextFieldAction(typed("90")); });
    expectPoint(pointOf(*curve, 1, 1), before.x, before.y);
    EXPECT_NEAR(platform::length(pointOf(*curve, 2, 0) - before), reach, 1e-9);
    EXPECT_NEAR(pointOf(*curve, 2, 0).x, before.x, 1e-9);
}

TEST_F(GDetailsCurveTabsTest, ArmLengthsAreTakenByMagnitudeAndAMissingArmChangesNothing) {
    const auto curve = place<VLDContinuousBezier>(cornerCurve(), 1);
    const Point p{50, 0};
    // The arm starts at about 22.4 long, from (40, -20) to (50, 0). The typed -30 must give 30 on
    // the same side of the point, since a sign that was kept would flip the arm.
    step([&] { smooth().cbTrailingControlLengthTextFieldAction(typed("-30")); });
    EXPECT_EQ(undoName(), localizedAppString("Change Trailing Control Length"));
    EXPECT_NEAR(platform::length(pointOf(*curve, 1, 1) - p), 30, 1e-9);
    // The arm keeps its direction.
    EXPECT_NEAR(angleFromPointToPoint(pointOf(*curve, 1, 1), p), angleFromPointToPoint({40, -20}, p), 1e-9);
    // A zero length is accepted and puts the control exactly on its point.
    step([&] { smooth().cbLeadingControlLengthTextFieldAction(typed("0")); });
    EXPECT_EQ(undoName(), localizedAppString("Change Lead Control Length"));
    expectPoint(pointOf(*curve, 2, 0), 50, 0);

    // The first point of an open curve has no trailing arm.
    step([&] { smooth().cbPointNumberTextFieldAction(1); });
    EXPECT_EQ(smooth().fields().trailing->stringValue(), notAvailableString());
    undo().removeAllActions();
    const Ref<BezierPath> before = curve->bezPath()->copy();
    // "12" is a good number that finds no arm to change, while "nan" is not a usable number. Both
    // must leave the path alone and register nothing, for the length and for the error alike.
    for (const char* entry : {"12", "nan"}) {
        step([&] { smooth().cbTrailingControlLengthTextFieldAction(typed(entry)); });
        step([&] { smooth().cbErrorTextFieldAction(typed(entry)); });
    }
    EXPECT_FALSE(undo().canUndo());
    EXPECT_TRUE(samePath(*curve->bezPath(), *before));
}

TEST_F(GDetailsCurveTabsTest, TheFirstPointOfAClosedCurveEditsTheClosingCurveAndTheFieldClamps) {
    const auto curve = place<VLDContinuousBezier>({moveTo(0, 0), curveTo({20, -20}, {80, -20}, {100, 0}),
                                                   curveTo({120, 20}, {-20, 20}, {0, 0}), closePath()});
    const VLDContinuousBezierTabFields& f = smooth().fields();
    // The closing curve ends at (0, 0) with its second control at (-20, 20), so the first point's
    // trailing arm is sqrt(400 + 400) long.
    EXPECT_NEAR(f.trailing->doubleValue(), std::sqrt(800.0), 1e-9);
    EXPECT_TRUE(f.error->isEnabled());
    step([&] { smooth().cbTrailingControlLengthTextFieldAction(typed("10")); });
    // The edit must land in element 2, the curve that comes back to the start. Scaled to 10 along
    // the same diagonal, its control has x = -10 / sqrt(2), about -7.07.
    EXPECT_NEAR(platform::length(pointOf(*curve, 2, 1)), 10, 1e-9);
    EXPECT_NEAR(pointOf(*curve, 2, 1).x, -10 / std::sqrt(2.0), 1e-9);

    const std::int64_t count = curve->bezPath()->elementCount();
    EXPECT_EQ(smooth().fields().stepperMaximum, count);
    // Out-of-range numbers stop at the ends here: 99 gives the last vertex and 0 the first. The
    // orthogonal tab wraps instead.
    step([&] { smooth().cbPointNumberTextFieldAction(99); });
    EXPECT_EQ(curve->lastTickledVertex(), count - 1);
    step([&] { smooth().cbPointNumberTextFieldAction(0); });
    EXPECT_EQ(curve->lastTickledVertex(), 0);
    // The last point before the close leads into the first curve.
    pick(*curve, 2);
    // Vertex 2 lies on the start point, so its leading arm is the first curve's control (20, -20),
    // again sqrt(800) long.
    EXPECT_NEAR(smooth().fields().leading->doubleValue(), std::sqrt(800.0), 1e-9);
}

TEST_F(GDetailsCurveTabsTest, ASmoothWallShowsItsPointsReadOnly) {
    const auto wall = place<VLDSmoothWall>(cornerCurve(), 1);
    EXPECT_EQ(drawer().detailsTabIdentifier(), "continuousBezier");
    const VLDContinuousBezierTabFields& f = smooth().fields();
    // The error is worked out as for an editable curve, 4 for this corner, although the field that
    // shows it is disabled.
    EXPECT_NEAR(f.error->doubleValue(), 4, 1e-9);
    for (const auto* field :
         {f.x.get(), f.y.get(), f.trailing.get(), f.leading.get(), f.angle.get(), f.error.get()})
        EXPECT_FALSE(field->isEnabled());
    // The point number still works on a wall, so a user can step through its points: number 3
    // picks vertex 2.
    step([&] { smooth().cbPointNumberTextFieldAction(3); });
    EXPECT_EQ(wall->lastTickledVertex(), 2);
}

// A square, and one whose last line comes back onto vertex 0 before the close.
std::vector<Step> square(bool lastLineHome) {
    // Without the extra line, the side from (0, 100) to (0, 0) is drawn by the close alone. With
    // it, a further vertex lies on vertex 0 and has to move together with it.
    std::vector<Step> steps = {moveTo(0, 0), lineTo(100, 0), lineTo(100, 100), lineTo(0, 100)};
    if (lastLineHome)
        steps.push_back(lineTo(0, 0));
    steps.push_back(closePath());
    return steps;
}

TEST_F(GDetailsCurveTabsTest, PolygonSidesClampAndTheLastSideKeepsThePolygonClosed) {
    for (bool home : {false, true}) {
        const auto polygon = place<VLDPolygon>(square(home));
        EXPECT_EQ(drawer().detailsTabIdentifier(), "Polygon");
        const std::int64_t count = polygon->bezPath()->elementCount();
        // The path holds one element after the close. For the plain square the count is 6, so
        // vertex count - 3 is vertex 3 at (0, 100), and last is 4, the close itself. The highest
        // side that can be picked starts at vertex last - 1 = 3.
        const std::int64_t last = count - 2;
        // Side 1 is already the picked one, so choosing it again must not leave an undo step.
        step([&] { sides().polygonSideNumTextFieldAction(1); });
        EXPECT_FALSE(undo().canUndo());
        step([&] { sides().polygonSideNumTextFieldAction(99); });
        EXPECT_EQ(polygon->lastTickledVertex(), last - 1);
        EXPECT_EQ(undoName(), localizedAppString("Change Selected Side"));
        step([&] { sides().polygonSideNumTextFieldAction(0); });
        EXPECT_EQ(polygon->lastTickledVertex(), 0);

        // The clamping check above left the first side picked, so the last one is picked again
        // before its end is edited.
        pick(*polygon, last - 1);
        step([&] { sides().polygonSideXEndTextFieldAction(typed("10")); });
        EXPECT_EQ(undoName(), localizedAppString("Change Side X End"));
        // The end of the last side is also the polygon's start, so vertex 0 and the vertex after
        // the close must both move to (10, 0). If one stayed behind, the outline would no longer
        // meet itself.
        expectPoint(vertex(*polygon, 0), 10, 0);
        expectPoint(vertex(*polygon, static_cast<int>(count - 1)), 10, 0);
        // With the extra line home, vertex count - 3 is the doubled start and moves too. Without
        // it, that vertex is the corner (0, 100), which is the side's other end and must stay.
        if (home)
            expectPoint(vertex(*polygon, static_cast<int>(count - 3)), 10, 0);
        else
            expectPoint(vertex(*polygon, static_cast<int>(count - 3)), 0, 100);
        undo().undo();
        expectPoint(vertex(*polygon, 0), 0, 0);
        expectPoint(vertex(*polygon, static_cast<int>(count - 1)), 0, 0);
    }
}

TEST_F(GDetailsCurveTabsTest, APolygonSideIsAtLeastTheMinimumLongAndTheShownLengthRegistersNothing) {
    const auto polygon = place<VLDPolygon>(square(false));
    // The picked side runs from (0, 0) to (100, 0), so 100 is the length already shown.
    step([&] { sides().polygonSideLengthTextFieldAction(typed("100")); });
    EXPECT_FALSE(undo().canUndo());
    // Zero would drop vertex 1 onto vertex 0 and leave the side without a direction, so the
    // minimum length is used instead.
    step([&] { sides().polygonSideLengthTextFieldAction(typed("0")); });
    EXPECT_EQ(undoName(), localizedAppString("Change Side Length"));
    EXPECT_NEAR(platform::length(vertex(*polygon, 1) - vertex(*polygon, 0)), minimumLength(), 1e-9);
    undo().undo();
    expectPoint(vertex(*polygon, 1), 100, 0);
    step([&] { sides().polygonSideAngleTextFieldAction(typed("abc")); });
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(GDetailsCurveTabsTest, OrthogonalVerticesWrapAndALockedPathShowsRed) {
    const auto path =
        place<VLDOrthogonalPath>({moveTo(0, 0), lineTo(100, 0), lineTo(100, 50), lineTo(200, 50)});
    EXPECT_EQ(drawer().detailsTabIdentifier(), "OrthogonalPath");
    // This action takes a vertex index counted from 0, unlike the point and side numbers. With
    // four vertices, -1 wraps to 3 and 4 wraps to 0.
    step([&] { orth().orthPathCornerAction(-1); });
    EXPECT_EQ(path->lastTickledVertex(), 3);
    EXPECT_EQ(undoName(), localizedAppString("Change Orthogonal Path Segment"));
    step([&] { orth().orthPathCornerAction(4); });
    EXPECT_EQ(path->lastTickledVertex(), 0);

    setMoveLock(*path);
    // The lock is set on the graphic and not through the tab, so the tab is reloaded before its
    // colours are read.
    drawer().reloadTab();
    const Ref<const platform::Color> red = pathTabValueColor(true);
    EXPECT_TRUE(orth().fields().x->textColor()->isEqual(*red));
    EXPECT_TRUE(orth().fields().y->textColor()->isEqual(*red));
}

TEST_F(GDetailsCurveTabsTest, OrthogonalJoinsRadiiAndTypedPositions) {
    const auto path =
        place<VLDOrthogonalPath>({moveTo(0, 0), lineTo(100, 0), lineTo(100, 50), lineTo(200, 50)}, 1);
    ASSERT_EQ(path->connectorSpec().orthogonalJoin(), kOrthogonalJoinSquare);
    // A square join has no rounding, so the radius shows 0 and cannot be edited until the join
    // changes.
    EXPECT_FALSE(orth().fields().radius->isEnabled());
    EXPECT_EQ(orth().fields().radius->doubleValue(), 0);
    const std::string square =
        VLDConnectorSpec::nameFromOrthogonalJoin(kOrthogonalJoinSquare, true).value_or("");
    // The popup action takes the title of a join. Choosing the one already in force must register
    // nothing.
    step([&] { orth().orthPathShapeAction(square); });
    EXPECT_FALSE(undo().canUndo());
    const std::string radius =
        VLDConnectorSpec::nameFromOrthogonalJoin(kOrthogonalJoinRadius, true).value_or("");
    step([&] { orth().orthPathShapeAction(radius); });
    EXPECT_EQ(path->connectorSpec().orthogonalJoin(), kOrthogonalJoinRadius);
    EXPECT_EQ(undoName(), localizedAppString("Change Orthogonal Path Shape"));
    EXPECT_TRUE(orth().fields().radius->isEnabled());

    // A negative radius becomes 0. It is not taken by magnitude as the arm lengths are, where -30
    // gives 30.
    step([&] { orth().orthPathRadiusTextFieldAction(typed("-5")); });
    EXPECT_EQ(path->radiusForPoint(1), 0);
    step([&] { orth().orthPathRadiusTextFieldAction(typed("7")); });
    EXPECT_EQ(path->radiusForPoint(1), 7);
    EXPECT_EQ(undoName(), localizedAppString("Change Orthogonal Path Radius"));
    // The earlier steps are dropped so that the next canUndo check speaks for the X field alone.
    undo().removeAllActions();

    // Vertex 1 already has x = 100, so the first entry changes nothing. The second is not a usable
    // number.
    step([&] { orth().orthPathXTextFieldAction(typed("100")); });
    step([&] { orth().orthPathXTextFieldAction(typed("nan")); });
    EXPECT_FALSE(undo().canUndo());
    step([&] { orth().orthPathXTextFieldAction(typed("130.25")); });
    EXPECT_EQ(undoName(), localizedAppString("Change Orthogonal Path X"));
    // The fraction shows that the typed value is stored as it is, without rounding to a whole
    // unit.
    expectPoint(vertex(*path, 1), 130.25, 0);
    // The leg stays upright: the next vertex follows.
    EXPECT_NEAR(vertex(*path, 2).x, 130.25, 1e-9);
    // One undo must bring back both vertices that moved, 1 and 2.
    undo().undo();
    EXPECT_TRUE(samePath(*path->bezPath(),
                         *pathOf({moveTo(0, 0), lineTo(100, 0), lineTo(100, 50), lineTo(200, 50)})));
}

} // namespace
