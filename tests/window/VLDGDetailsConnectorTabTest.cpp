// The details drawer's connector tab: what free, glued and bent connectors show, and how typed connection
// points, graphic indices, resolutions, lengths and directions change them with one undo step each.

#include "window/GDetailsTabFixture.h"

#include "annotations/VLDConnectionTarget.h"
#include "annotations/VLDConnector.h"
#include "attributes/VLDConnectorSpec.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "shapes/VLDRectangle.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsConnectorTab.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/BezierPath.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

using platform::Point;
using platform::Ref;
namespace tab = gdetails_tab;

// In these tests spot 0 is a connector's start and spot 1 its end. The helpers build and glue
// connectors directly in the model, then show puts one in the drawer with an empty undo stack, so
// whatever can be undone later comes from the step under test.
class GDetailsConnectorTabTest : public GDetailsTabFixture {
protected:
    VLDGDetailsConnectorTab& tab() { return drawer().connectorTab(); }
    VLDConnectorTabFields& fields() { return tab().fields(); }

    // Shapes take their layer index from the order in which they are added, so the order of rect
    // and connector calls in a test matters. Corners count from 0: the tests use corner 1 for
    // (100, 0) and corner 2 for (100, 50) on a shape at the origin.
    Ref<VLDRectangle> rect(double x, double y) {
        const Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
        shape->bezCreateWithRect(platform::makeRect(x, y, 100, 50));
        document->addGraphic(shape);
        return shape;
    }
    // A connector through points, with the integral resolution (a rectangle offers its four corners).
    Ref<VLDConnector> connector(std::vector<Point> points) {
        // At least one point is needed, since the first is read unchecked. Each point becomes one
        // path element, so element 0 is the start and, with two points, element 1 is the end.
        const Ref<VLDConnector> made = platform::make<VLDConnector>();
        const Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
        spec->setConnectorResolution(kConnectorResolutionIntegral);
        spec->setConnectCenter(false);
        made->connectionTargetRecord().setConnectorSpec(spec);
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            path->lineTo(points[i]);
        made->setBezPath(path);
        document->addGraphic(made);
        return made;
    }
    // Works on a copy of the whole record, so the other end keeps its target: gluing spot 1 and
    // then spot 0 leaves both glued.
    void glue(VLDConnector& line, int spot, VLDGraphic& target, std::int64_t index) {
        const Ref<VLDConnectionTarget> given = line.connectionTargetRecord().copy();
        given->loadTargetGraphic(&target, spot);
        given->setTargetIndex(index, spot);
        line.setConnectionTargetWithUndo(given, false);
    }
    // Call this again after glue so that the fields show the new ends. The undo stack is emptied
    // last, so that nothing done while building or selecting counts as a change.
    void show(VLDGraphic& graphic) {
        controller->documentView()->clearSelection();
        controller->documentView()->selectGraphic(Ref<VLDGraphic>::retaining(&graphic));
        drawer().reloadTab();
        undo().removeAllActions();
    }
    // An element can hold up to three points, hence the array. Connectors here consist of a move
    // and lines, which use only the first.
    static Point point(const VLDConnector& line, int index) {
        Point points[3];
        line.bezPath()->elementAt(index, points);
        return points[0];
    }
    const VLDConnectionTarget& ends(const VLDConnector& line) { return line.connectionTargetRecord(); }
};

// Compares with a tolerance because moved ends are computed from lengths and angles, not copied.
void expectNear(Point actual, Point expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
}

} // namespace

TEST_F(GDetailsConnectorTabTest, FreeGluedAndBentConnectorsShowWhatTheyHave) {
    const auto shape = rect(0, 0);
    // The end already lies on the rectangle's corner at (100, 0), yet the fields below must show
    // it as free: touching a shape doesn't glue an end to it.
    const auto line = connector({{300, 25}, {100, 0}});
    show(*line);
    ASSERT_EQ(drawer().detailsTabIdentifier(), tab::kConnector);
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kConnectorTab);
    for (int spot : {0, 1}) {
        EXPECT_EQ(fields().ends[spot].graphicIndex->stringValue(), localizedNoneString()) << spot;
        EXPECT_EQ(fields().ends[spot].attachIndex->stringValue(), notAvailableString()) << spot;
        EXPECT_FALSE(fields().ends[spot].attachIndex->isEnabled()) << spot;
        EXPECT_FALSE(fields().ends[spot].attachStepper.enabled) << spot;
        EXPECT_EQ(fields().ends[spot].graphicStepper.value, 1) << spot;
    }
    EXPECT_TRUE(fields().length->isEnabled());
    EXPECT_TRUE(fields().angle->isEnabled());
    EXPECT_EQ(fields().precision->titleOfSelectedItem(),
              VLDConnectorSpec::nameFromConnectorResolution(kConnectorResolutionIntegral, true).value_or(""));

    glue(*line, 1, *shape, 1);
    show(*line);
    EXPECT_EQ(fields().ends[1].graphicIndex->stringValue(), std::to_string(shape->graphicLayerIndex()));
    EXPECT_EQ(fields().ends[1].attachIndex->stringValue(), "1");
    // The rectangle's points are 0 to 3, and the stepper reaches beyond them on both sides so that
    // a step off either end can wrap round.
    EXPECT_EQ(fields().ends[1].attachStepper.minimum, -1);
    EXPECT_EQ(fields().ends[1].attachStepper.maximum, 5) << "four points and one past them";
    EXPECT_TRUE(fields().length->isEnabled()) << "the start is still free";
    // With both ends held by shapes no end is left to move, so neither a length nor a direction
    // can be typed.
    glue(*line, 0, *shape, 3);
    show(*line);
    for (const platform::TextField* field : {fields().length.get(), fields().angle.get()}) {
        EXPECT_FALSE(field->isEnabled());
        EXPECT_GT(field->textColor()->redComponent(), 0.5) << "red while both ends are glued";
    }

    // Three points make two segments at a right angle, which have no single length or direction to
    // show.
    const auto bent = connector({{0, 200}, {50, 200}, {50, 300}});
    show(*bent);
    EXPECT_EQ(fields().length->stringValue(), notAvailableString());
    EXPECT_EQ(fields().angle->stringValue(), notAvailableString());
    EXPECT_FALSE(fields().length->isEnabled()) << "several segments, even with free ends";
}

TEST_F(GDetailsConnectorTabTest, AttachIndicesWrapRoundTheConnectionPoints) {
    const auto shape = rect(0, 0);
    const auto line = connector({{300, 25}, {100, 0}});
    glue(*line, 1, *shape, 1);
    show(*line);
    // With four points, -1 wraps to 3, the last, and 4 wraps to 0, the first, while 2 is in range
    // and stays. Starting from 1, each entry changes the index, so three undos lead back to 1.
    const struct Case {
        const char* entry;
        std::int64_t index;
    } cases[] = {{"-1", 3}, {"4", 0}, {"2", 2}};
    for (const Case& c : cases) {
        step([&] { tab().connectorEndAttachIndexTextFieldAction(typed(c.entry)); });
        EXPECT_EQ(ends(*line).targetIndexForSpot(1), c.index) << c.entry;
        EXPECT_EQ(fields().ends[1].attachIndex->stringValue(), std::to_string(c.index)) << c.entry;
    }
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Connector Attach Index"));
    undo().undo();
    undo().undo();
    undo().undo();
    EXPECT_EQ(ends(*line).targetIndexForSpot(1), 1);
    // A free end has no point to pick.
    step([&] { tab().connectorStartAttachIndexTextFieldAction(typed("2")); });
    // The entry is ignored altogether, leaving neither an index nor an undo step behind.
    EXPECT_EQ(ends(*line).targetIndexForSpot(0), kNoConnectionIndex);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(GDetailsConnectorTabTest, GraphicIndicesStepOverTheConnectorItself) {
    const auto first = rect(0, 0);
    const auto line = connector({{300, 25}, {100, 0}});
    const auto second = rect(400, 0);
    // The order is first at 0, the connector at 1 and second above it. Asking for 1 therefore
    // always hits the connector itself, which can't be its own target.
    ASSERT_EQ(line->graphicLayerIndex(), 1u);
    glue(*line, 0, *first, 0);
    show(*line);
    // From below the connector's own index the step goes on up, from above it goes on down.
    step([&] { tab().connectorStartGraphicIndexTextFieldAction(typed("1")); });
    // The start was on index 0, so asking for 1 moves upwards and continues to the second
    // rectangle.
    EXPECT_EQ(ends(*line).targetGraphicOForSpot(0), second.get());
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Connector Attach Graphic"));
    // The arguments are the wanted index and the spot. Now the start is on the upper rectangle, so
    // the same index 1 is reached going down and the step ends at 0.
    step([&] { tab().connectorAttachGraphicIndexActionForSender(1, 0); });
    EXPECT_EQ(ends(*line).targetGraphicOForSpot(0), first.get());
    // A free end looks in the active layer and steps down past the connector.
    step([&] { tab().connectorAttachGraphicIndexActionForSender(1, 1); });
    EXPECT_EQ(ends(*line).targetGraphicOForSpot(1), first.get());
    EXPECT_EQ(ends(*line).targetIndexForSpot(1), 3) << "a free end takes the last point";
    // The first undo frees the end again. The other two take back the start's moves, from first to
    // second and then to first.
    undo().undo();
    EXPECT_EQ(ends(*line).targetGraphicOForSpot(1), nullptr);
    undo().undo();
    undo().undo();
    EXPECT_EQ(ends(*line).targetGraphicOForSpot(0), first.get());
}

TEST_F(GDetailsConnectorTabTest, ALayerHoldingOnlyTheConnectorChangesNothing) {
    const auto line = connector({{300, 25}, {100, 0}});
    show(*line);
    // The connector is alone in its layer, so the values below, at and above its own index 0 all
    // find no other graphic.
    for (std::int64_t value : {-1, 0, 1}) {
        step([&] { tab().connectorAttachGraphicIndexActionForSender(value, 0); });
        EXPECT_EQ(ends(*line).targetGraphicOForSpot(0), nullptr) << value;
    }
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(GDetailsConnectorTabTest, AGraphicThatWouldChaseTheConnectorTakesNoEnd) {
    const auto line = connector({{300, 25}, {100, 0}});
    const auto other = connector({{0, 300}, {300, 25}});
    // The other connector's end now follows this one. Gluing this connector's start to the other
    // would make each depend on the position of the other.
    glue(*other, 1, *line, 0);
    show(*line);
    // The beep counter runs on across tests, so only its increase is compared.
    const int beeps = platform::Sound::beepCount();
    // Index 1 is the other connector, added second. The request is refused with one beep and
    // registers no undo.
    step([&] { tab().connectorAttachGraphicIndexActionForSender(1, 0); });
    EXPECT_EQ(ends(*line).targetGraphicOForSpot(0), nullptr);
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 1);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(GDetailsConnectorTabTest, LengthsAndAnglesMoveTheFreeEnd) {
    const auto shape = rect(0, 0);
    const auto line = connector({{300, 0}, {100, 0}});
    glue(*line, 1, *shape, 1);
    show(*line);
    // Read after gluing, since the shape's corner decides where the end is.
    const Point end = point(*line, 1);
    // The start lies 200 to the right of the glued end. A length of 50 brings it to 50 from that
    // end, on the same side.
    step([&] { tab().connectorLengthAction(typed("50")); });
    expectNear(point(*line, 1), end, "the glued end stays");
    expectNear(point(*line, 0), end + Point{50, 0}, "the start moves along the connector");
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Connector Length"));
    step([&] { tab().connectorLengthAction(typed("0")); });
    // A length of 0 is raised to half of graphicHalfHandleWidth. The ends then never coincide and
    // the direction survives, which the next step relies on when it lengthens the connector to 100
    // the same way.
    const double shortest = drawer().fieldContext(nullptr).graphicHalfHandleWidth / 2;
    expectNear(point(*line, 0), end + Point{shortest, 0}, "the shortest, same way");

    // Within a tenth of a degree of the present direction is no change.
    step([&] { tab().connectorLengthAction(typed("100")); });
    undo().removeAllActions();
    // Angles run from start to end, so this connector, with its start on the right, points at 180
    // degrees. The entry differs by only 0.05.
    step([&] { tab().connectorAngleAction(typed("180.05")); });
    EXPECT_FALSE(undo().canUndo());
    // Up the screen from the start: the start goes below the end.
    step([&] { tab().connectorAngleAction(typed("90")); });
    // Y grows down the screen, so a start below the end has the larger y: 100 more, the length set
    // before.
    expectNear(point(*line, 0), end + Point{0, 100}, "turned");
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Connector Angle"));
    undo().undo();
    expectNear(point(*line, 0), end + Point{100, 0}, "the earlier direction");

    // A free end is what moves while the end is free.
    const auto loose = connector({{0, 400}, {100, 400}});
    show(*loose);
    // Nothing is glued here, so the end gives way and the start stays: 100 shrinks to 30 and the
    // end goes from x 100 to x 30.
    step([&] { tab().connectorLengthAction(typed("30")); });
    expectNear(point(*loose, 0), {0, 400}, "the start stays");
    expectNear(point(*loose, 1), {30, 400}, "the end moves");
}

TEST_F(GDetailsConnectorTabTest, AResolutionChangeResnapsBothEndsInOneStep) {
    const auto left = rect(0, 0);
    const auto right = rect(400, 0);
    const auto line = connector({{100, 50}, {400, 50}});
    // The facing lower corners are used, corner 2 at (100, 50) and corner 3 at (400, 50), so
    // neither index is 0, which doubling would leave unchanged.
    glue(*line, 0, *left, 2);
    glue(*line, 1, *right, 3);
    show(*line);
    // Both places are noted before the change, because the indices will differ afterwards while
    // the points must not.
    const Point start = point(*line, 0), end = point(*line, 1);
    step([&] {
        // The popup action takes the title of the resolution, not its number, so the test looks
        // the title up in the same way as the tab's own check above.
        tab().connectorPrecisionPopupAction(
            VLDConnectorSpec::nameFromConnectorResolution(kConnectorResolutionHalves, true).value_or(""));
    });
    EXPECT_EQ(line->connectorSpec().connectorResolution(), kConnectorResolutionHalves);
    // Halves add the middles of the sides between the corners: each corner's number doubles.
    EXPECT_EQ(ends(*line).targetIndexForSpot(0), 4);
    // Corner 2 becomes 4 and corner 3 becomes 6. Had the old numbers been kept, both ends would
    // have jumped to other places on their shapes.
    EXPECT_EQ(ends(*line).targetIndexForSpot(1), 6);
    expectNear(point(*line, 0), start, "on the same corner");
    expectNear(point(*line, 1), end, "on the same corner");
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Connector Resolution"));
    // A single undo has to bring back the resolution and both indices together. A resolution
    // restored without its indices would leave 4 and 6 pointing past the four corners.
    undo().undo();
    EXPECT_EQ(line->connectorSpec().connectorResolution(), kConnectorResolutionIntegral);
    EXPECT_EQ(ends(*line).targetIndexForSpot(0), 2);
    EXPECT_EQ(ends(*line).targetIndexForSpot(1), 3);
    EXPECT_FALSE(undo().canUndo()) << "one step";
}
