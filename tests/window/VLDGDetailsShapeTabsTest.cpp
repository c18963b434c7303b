// The details drawer's tabs of circles, polygons and stars, arcs, pies and spirals: what each shows of
// its shape, and how typed values, counts, reports and parameters change it with one undo step each.

#include "window/WindowFixture.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDLock.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDLayer.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "preferences/AppHooksFakes.h"
#include "preferences/VLDArcReport.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDEquilateralPolygon.h"
#include "shapes/VLDPie.h"
#include "shapes/VLDSpiral.h"
#include "shapes/VLDSquare.h"
#include "shapes/parametric/VLDCogCircle.h"
#include "shapes/parametric/VLDCrossStar.h"
#include "shapes/parametric/VLDDoubleFlatCircle.h"
#include "shapes/parametric/VLDFlatCircle.h"
#include "shapes/parametric/VLDKeyCircle.h"
#include "shapes/parametric/VLDFreeStar.h"
#include "shapes/parametric/VLDGearStellate.h"
#include "shapes/parametric/VLDStraightGearStellate.h"
#include "shapes/parametric/VLDStar.h"
#include "window/VLDGDetailsArcTabs.h"
#include "window/VLDGDetailsCircleTab.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsModifiedCircleTabs.h"
#include "window/VLDGDetailsPolygonTabs.h"
#include "window/VLDGDetailsShapeTabs.h"

#include "platform/UndoManager.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

using platform::Ref;
namespace tab = gdetails_tab;
constexpr double kPi = std::numbers::pi;

// A drawing in points (so typed lengths are native), the details drawer open; each action one undo step.
class GDetailsShapeTabsTest : public WindowFixture {
protected:
    // The layer's units become points before the drawer opens, so that a typed 40 is 40 native
    // units and expected sizes can be written as plain numbers. With event grouping off, undo
    // steps are the groups that step() opens and closes.
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        document->undoManager()->setGroupsByEvent(false);
        VLDLayer& layer = *document->activeLayer();
        const Ref<VLDScale> scale = layer.layerScale()->copy();
        scale->setUnits(VLDUnits::unitsFromIndex(VLDUnits::kPoints));
        layer.setVLDScale(scale);
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    }

    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    VLDGDetailsCircleTab& circles() { return drawer().shapeTabs().circle(); }
    VLDGDetailsPolygonTabs& polygons() { return drawer().shapeTabs().polygons(); }
    VLDGDetailsArcTabs& arcs() { return drawer().shapeTabs().arcs(); }
    VLDDocumentView& view() { return *controller->documentView(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    // Everything the action registers becomes one undo step. Some tests call an action without
    // this wrapper where it is expected to register nothing, and then compare the undo count.
    void step(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }
    // The drawer is loaded after the selection changes, so its tab and fields belong to the new
    // shape. The undo stack is left as it is, which is why tests that expect no change compare
    // undoCount() with a count taken shortly before.
    template <typename T> Ref<T> add(const Ref<T>& graphic) {
        document->addGraphic(graphic);
        view().clearSelection();
        view().selectGraphic(graphic);
        drawer().syncGDetailsDrawer();
        return graphic;
    }
    Ref<VLDCircle> circle(const platform::Rect& rect) {
        const Ref<VLDCircle> shape = platform::make<VLDCircle>();
        shape->bezCreateWithRect(rect);
        return add(shape);
    }
    // A stellate centred at (50, 50) with outer radius 50 and inner radius 20. The path is built
    // once the values are set, so it is made from the requested count.
    template <typename T> Ref<T> stellate(std::int64_t sides) {
        const Ref<T> shape = platform::make<T>();
        shape->setCenterStellate({50, 50});
        shape->setRadiusStellate(50);
        shape->setInsideRadiusStellate(20);
        shape->setSidesStellate(sides);
        shape->bezCreate();
        return add(shape);
    }
    // Angles are in radians. The radius of 50 matters to the tests below: no chord of this arc's
    // circle can be longer than 100.
    template <typename T = VLDArc> Ref<T> arc(double start, double end, bool clockwise) {
        const Ref<T> shape = platform::make<T>();
        shape->setCenterArc({100, 100});
        shape->setRadiusArc(50);
        shape->setStartAngleArc(start);
        shape->setEndAngleArc(end);
        shape->setClockwiseArc(clockwise);
        shape->bezCreate();
        return add(shape);
    }
    std::string angle(double radians) { return *document->displayDetails()->angle(radians, document->activeLayer()); }
    std::string length(double value) { return *document->displayDetails()->length(value, document->activeLayer()); }
    static VLDFieldEntry typed(const char* text) { return VLDFieldEntry::typed(text); }
    // Builds a mutable lock from the graphic's own, or from the shared default when there is none,
    // and gives the graphic a new lock made from it. Tests here call this after add() and without
    // another sync, so a typed size must go by the lock the graphic has when the action runs.
    static void setLock(VLDGraphic& graphic, const std::function<void(VLDMutableLock&)>& change) {
        const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(
            graphic.vldLock() ? *graphic.vldLock() : *VLDLock::sharedDefaultDefault());
        change(*lock);
        graphic.setVLDLock(VLDLock::withLock(*lock));
    }

    // Stands in for the application's settings. GoogleTest makes a new fixture for each test, so a
    // report code set in one test doesn't reach the next. Tests both set the code here and read
    // back what the arc tab stores.
    FakeAppHooks app;
};

// ---- Circles

TEST_F(GDetailsShapeTabsTest, ACircleShowsItsCircumferenceDiameterAndRadius) {
    // A 2 by 2 box gives radius 1, diameter 2 and circumference 2 pi, about 6.283, so the three
    // fields hold three different values and a mix-up would show.
    circle(platform::makeRect(10, 10, 2, 2));
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kCircle);
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kShapeTab);
    EXPECT_EQ(circles().circumferenceField().stringValue(), length(2 * kPi));
    EXPECT_EQ(circles().diameterField().stringValue(), length(2));
    EXPECT_EQ(circles().radiusField().stringValue(), length(1));
}

TEST_F(GDetailsShapeTabsTest, CircumferenceAndDiameterKeepTheCentreAndUndoExactly) {
    const Ref<VLDCircle> shape = circle(platform::makeRect(40, 40, 20, 20));
    step([&] { circles().circleCircumferenceTextFieldAction(typed("31.4159")); });
    // The quotient is written out because 31.4159 / pi falls about 0.0000084 short of 10, which is
    // more than the tolerance: comparing with 10 would fail.
    EXPECT_NEAR(shape->hiddenBounds().size.width, 31.4159 / kPi, 1e-6);
    EXPECT_NEAR(shape->nativeCenterGraphic().x, 50, 1e-6);
    EXPECT_NEAR(shape->nativeCenterGraphic().y, 50, 1e-6);
    step([&] { circles().circleDiameterTextFieldAction(typed("40")); });
    // Still centred on (50, 50) after two edits: 50 - 40 / 2 = 30 on both axes.
    expectRect(shape->hiddenBounds(), 30, 30, 40, 40);
    // Two undos, one for each typed value, must land on the first bounds, without any drift from
    // going through pi.
    undo().undo();
    undo().undo();
    expectRect(shape->hiddenBounds(), 40, 40, 20, 20);
}

TEST_F(GDetailsShapeTabsTest, ARadiusKeepsThePinOrTheCentre) {
    struct Case {
        std::int32_t pin;
        bool centreLock;
        // The corner expected once the radius goes from 10 to 20 and the box from 20 to 40 wide.
        // The top left pin keeps (0, 0); the bottom right pin keeps (20, 20), so 20 - 40 = -20;
        // the lock keeps the centre (10, 10), so 10 - 20 = -10, although the pin is at the top
        // left.
        double x, y;
    };
    for (const Case& c : {Case{kGridRefTopLeft, false, 0, 0}, Case{kGridRefBottomRight, false, -20, -20},
                          Case{kGridRefTopLeft, true, -10, -10}}) {
        const Ref<VLDCircle> shape = circle(platform::makeRect(0, 0, 20, 20));
        setLock(*shape, [&](VLDMutableLock& lock) {
            lock.setNumericPin(c.pin);
            lock.setCenterLock(c.centreLock);
        });
        step([&] { circles().circleRadiusTextFieldAction(typed("20")); });
        expectRect(shape->hiddenBounds(), c.x, c.y, 40, 40);
    }
    const Ref<VLDCircle> shape = circle(platform::makeRect(0, 0, 20, 20));
    // A radius of 0 would leave a circle without size, so half a half handle is used instead. The
    // expected width is twice that, as the limit holds for the radius and not for the diameter.
    step([&] { circles().circleRadiusTextFieldAction(typed("0")); });
    EXPECT_NEAR(shape->hiddenBounds().size.width, controller->graphicHalfHandleWidth() / 2 * 2, 1e-6);
}

TEST_F(GDetailsShapeTabsTest, ModifiedCirclesShowTheirKindAndHoldTheirSecondRadius) {
    // Takes the base class so that the four kinds go through the same set-up: main radius 40 and
    // second radius 30. The two differ on purpose, so a field that shows the wrong one is noticed.
    const auto modified = [&](Ref<VLDModifiedCircle> shape) {
        shape->setCenterModifiedCircle({100, 100});
        shape->setMainRadiusModifiedCircle(40);
        shape->setSecondRadiusModifiedCircle(30);
        shape->bezCreate();
        return add(shape);
    };
    VLDGDetailsModifiedCircleTabs& tabs = drawer().shapeTabs().modifiedCircles();
    const Ref<VLDModifiedCircle> cog = modified(platform::make<VLDCogCircle>());
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kCog);
    EXPECT_EQ(tabs.cogTitle().stringValue(), "Cog");
    // 55 is more than the main radius of 40, so the second radius is held to 40: the entry is cut
    // down, not refused, and the old 30 doesn't stay.
    step([&] { tabs.modifiedCircleSecondRadiusTextFieldAction(typed("55")); });
    EXPECT_NEAR(cog->secondRadiusModifiedCircle(), 40, 1e-9);
    // Both kinds use one tab, and the title is what tells them apart, so it has to be set again
    // with each selection.
    modified(platform::make<VLDKeyCircle>());
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kCog);
    EXPECT_EQ(tabs.cogTitle().stringValue(), "Key");

    modified(platform::make<VLDFlatCircle>());
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kFlatCircle);
    // With a single flat the second side can't be edited and shows the main radius, 40, not the
    // stored second radius of 30.
    EXPECT_EQ(tabs.flatSide2().stringValue(), length(40));
    EXPECT_FALSE(tabs.flatSide2().isEnabled());
    EXPECT_TRUE(tabs.flatMajorArc().enabled);
    // Two flats reverse both states: the second side can be edited, and the choice of the major
    // arc goes away. The fields are shared by the two kinds, so each selection must set both
    // states.
    modified(platform::make<VLDDoubleFlatCircle>());
    EXPECT_TRUE(tabs.flatSide2().isEnabled());
    EXPECT_FALSE(tabs.flatMajorArc().enabled);
}

TEST_F(GDetailsShapeTabsTest, ASquareSideKeepsThePin) {
    const Ref<VLDSquare> square = platform::make<VLDSquare>();
    square->bezCreateWithRect(platform::makeRect(0, 0, 20, 20));
    add(square);
    // The fixed corner is (20, 20), so a side of 40 puts the top left corner at 20 - 40 = -20 on
    // both axes. The lock is changed after the square was added, and the typed side must still
    // follow it.
    setLock(*square, [](VLDMutableLock& lock) { lock.setNumericPin(kGridRefBottomRight); });
    step([&] { circles().squareSideTextFieldAction(typed("40")); });
    expectRect(square->hiddenBounds(), -20, -20, 40, 40);
    EXPECT_EQ(undo().undoActionName(), "Change Square Size");
}

// ---- Polygons and stars

TEST_F(GDetailsShapeTabsTest, StepperRangesFollowTheCount) {
    stellate<VLDEquilateralPolygon>(5);
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kEqPly);
    // The upper end is one more than the present count, so the stepper has room for one step up: a
    // count of 5 gives 6. The lower end depends on the kind, 2 for a polygon and 3 for a star.
    const VLDDetailsStepper& sides = polygons().fields(tab::kEqPly).stepper;
    EXPECT_EQ(sides.minimum, 2);
    EXPECT_EQ(sides.maximum, 6);
    EXPECT_EQ(sides.value, 5);
    stellate<VLDStar>(5);
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kStar);
    const VLDDetailsStepper& points = polygons().fields(tab::kStar).stepper;
    EXPECT_EQ(points.minimum, 3);
    EXPECT_EQ(points.maximum, 6);
    // The range must move along with the count. Had the maximum stayed at 6, the stepper would be
    // stuck after this step. The reference taken above sees the new value because the tab updates
    // its fields in place.
    step([&] { polygons().starNPointsStepperAction(6); });
    EXPECT_EQ(points.maximum, 7);
}

TEST_F(GDetailsShapeTabsTest, CrossStarCountsFollowTheMethod) {
    const Ref<VLDCrossStar> star = stellate<VLDCrossStar>(7);
    star->setMethodCrossStar(VLDCrossStar::kMethodAcross);
    ASSERT_EQ(drawer().detailsTabIdentifier(), tab::kCrossStar);
    // Puts the star back to the given count before the action, so each check starts from 7 and
    // doesn't depend on the one before it. Returns the count the action led to.
    const auto count = [&](const std::function<void()>& action, std::int64_t start) {
        star->setSidesStellate(start);
        step(action);
        return star->sidesStellate();
    };
    // The stepper proposes 7 + 1 = 8, but with this method the count stays odd. The proposal is
    // therefore read as a direction: up leads to 9, and 6 leads down to 5.
    EXPECT_EQ(count([&] { polygons().crossStarNPointsStepperAction(8); }, 7), 9);
    EXPECT_EQ(count([&] { polygons().crossStarNPointsStepperAction(6); }, 7), 5);
    // A typed even number also ends on an odd one: 6 gives 5 and 10 gives 11. A typed 3 is odd,
    // yet it is raised to 5.
    EXPECT_EQ(count([&] { polygons().crossStarNPointsTextFieldAction(6); }, 7), 5);
    EXPECT_EQ(count([&] { polygons().crossStarNPointsTextFieldAction(10); }, 7), 11);
    EXPECT_EQ(count([&] { polygons().crossStarNPointsTextFieldAction(3); }, 7), 5);
    // Other methods step as the class says; a method switch makes the count valid for the new method,
    // and its undo brings back the method with the count kept.
    star->setMethodCrossStar(VLDCrossStar::kMethodThirds);
    star->setSidesStellate(7);
    // Asked of the class while the count is 7, the same count from which the action below starts,
    // so the test doesn't repeat the rule for this method.
    const std::int64_t next = star->stepNSidesStellate(1);
    EXPECT_EQ(count([&] { polygons().crossStarNPointsStepperAction(8); }, 7), next);
    // The method is chosen by its displayed name, as the popup would pass it on.
    step([&] {
        polygons().setCrossStarMethodFromString(*VLDCrossStar::methodCrossStarName(VLDCrossStar::kMethodAcross, true));
    });
    // Read after the switch, since the count may have been changed to suit the new method. It must
    // be odd, and the undo below must not touch it.
    const std::int64_t across = star->sidesStellate();
    EXPECT_EQ(across % 2, 1);
    undo().undo();
    EXPECT_EQ(star->methodCrossStar(), VLDCrossStar::kMethodThirds);
    EXPECT_EQ(star->sidesStellate(), across);
}

TEST_F(GDetailsShapeTabsTest, SidesTypedAsTheSideLengthSetTheRadius) {
    const Ref<VLDEquilateralPolygon> hexagon = stellate<VLDEquilateralPolygon>(6);
    step([&] { polygons().epSideTextFieldAction(typed("10")); });
    // A regular polygon with n sides of length s has the radius s / (2 sin(pi / n)). For n = 6 the
    // sine is 0.5, so side and radius are both 10; for n = 4 it is about 0.7071, which gives
    // 7.0711.
    EXPECT_NEAR(hexagon->radiusStellate(), 10, 1e-6);
    const Ref<VLDEquilateralPolygon> square = stellate<VLDEquilateralPolygon>(4);
    step([&] { polygons().epSideTextFieldAction(typed("10")); });
    EXPECT_NEAR(square->radiusStellate(), 7.0711, 1e-4);
    // An equal count adds nothing; a nonsense count is held to the smallest polygon.
    const std::size_t steps = undo().undoCount();
    // Called without step(), as the count is already 4 and nothing should be registered.
    polygons().epNSidesTextFieldAction(4);
    EXPECT_EQ(undo().undoCount(), steps);
    step([&] { polygons().epNSidesTextFieldAction(-3); });
    EXPECT_GE(square->sidesStellate(), 2);
    // Typed one more than the count steps by the class's rule, any other goes through its allowed counts.
    step([&] { polygons().epNSidesTextFieldAction(7); });
    // The hexagon is still in the document but no longer selected, so entries meant for the square
    // must leave its 6 sides alone.
    EXPECT_EQ(hexagon->sidesStellate(), 6);
    EXPECT_EQ(square->sidesStellate(), square->allowedNSidesForRequestedNSides(7));
}

TEST_F(GDetailsShapeTabsTest, AStellateParameterStaysChosenWhileTheNextShapeHasIt) {
    const Ref<VLDGearStellate> gear = stellate<VLDGearStellate>(8);
    ASSERT_EQ(drawer().detailsTabIdentifier(), tab::kStellate);
    // This reference is used through several selections, so the checks below see the tab's live
    // fields and not a snapshot.
    VLDStellateTabFields& fields = polygons().fields(tab::kStellate);
    polygons().stellateParameterPopupAction(VLDStellate::riseParameterName());
    EXPECT_EQ(fields.popup->titleOfSelectedItem(), VLDStellate::riseParameterName());
    EXPECT_TRUE(fields.popupEnabled);
    // Equal within the limit: no undo step.
    const std::size_t steps = undo().undoCount();
    const double rise = gear->valueWithParameter(VLDStellate::riseParameterName());
    // 0.0004 is within the limit for equal values, so the entry counts as the present rise and
    // registers nothing, even without a group around it.
    polygons().stellateParameterTextAction(VLDFieldEntry::recorded(rise + 0.0004));
    EXPECT_EQ(undo().undoCount(), steps);

    // Another class that also has the rise parameter: the choice is kept, so a user can go from
    // shape to shape with the same parameter.
    stellate<VLDStraightGearStellate>(8);
    EXPECT_EQ(fields.popup->titleOfSelectedItem(), VLDStellate::riseParameterName());
    // This class doesn't offer the parameter, so the popup falls back to its first item instead of
    // keeping a name that the shape can't answer.
    stellate<VLDFreeStar>(8);
    EXPECT_EQ(fields.popup->indexOfSelectedItem(), 0U);
}

// ---- Arcs and pies

TEST_F(GDetailsShapeTabsTest, TheIncludedAngleMovesOnlyTheEnd) {
    // Set before the arc is added, because adding loads the tab, and the report field is filled
    // for the code in force at that moment.
    app.arcReportCode = VLDArcReport::kAngle;
    const Ref<VLDArc> ccw = arc(0, kPi / 4, false);
    EXPECT_EQ(arcs().fields(tab::kArc).report->stringValue(), angle(kPi / 4));
    // The action takes its meaning from the current report: with the angle report, 90 is an
    // included angle and not a radius.
    step([&] { arcs().arcRadiusTextFieldAction(typed("90")); });
    EXPECT_NEAR(ccw->startAngleArc(), 0, 1e-9);
    // The typed 90 is converted with the drawer's own angle format and the layer's scale, so the
    // expected text uses the same angle units as the field.
    const double ninety = drawer().angleFormat().angleWithValue(90, *document->activeLayer()->layerScale());
    EXPECT_EQ(arcs().fields(tab::kArc).report->stringValue(), angle(ninety));
    const double movedCcw = ccw->endAngleArc();

    const Ref<VLDArc> cw = arc(0, kPi / 4, true);
    const double before = cw->endAngleArc();
    step([&] { arcs().arcRadiusTextFieldAction(typed("90")); });
    EXPECT_NEAR(cw->startAngleArc(), 0, 1e-9);
    EXPECT_GT(std::fabs(cw->endAngleArc() - before), 1e-3);
    // From the same start, a clockwise sweep of the same size ends elsewhere than a
    // counterclockwise one. Comparing whole thousandths means that a rounding difference doesn't
    // pass for a different end.
    EXPECT_NE(std::lround(cw->endAngleArc() * 1000), std::lround(movedCcw * 1000));

    // A pie shows the same value in its own field for every report.
    for (std::int32_t code = VLDArcReport::kRadius; code <= VLDArcReport::kChord; ++code) {
        app.arcReportCode = code;
        arc(0, kPi / 3, false);
        const std::string shown = arcs().fields(tab::kArc).report->stringValue();
        arc<VLDPie>(0, kPi / 3, false);
        EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kPie);
        EXPECT_EQ(arcs().fields(tab::kPie).report->stringValue(), shown) << code;
    }
}

TEST_F(GDetailsShapeTabsTest, LengthsAndChordsOutsideTheArcAreRefused) {
    const Ref<VLDArc> shape = arc(0, kPi / 2, false);
    // A plain circular arc has no turned axes to edit, so the field is disabled and shows an angle
    // of 0.
    EXPECT_FALSE(arcs().fields(tab::kArc).axes->isEnabled());
    EXPECT_EQ(arcs().fields(tab::kArc).axes->stringValue(), angle(0));
    app.arcReportCode = VLDArcReport::kChord;
    const std::size_t steps = undo().undoCount();
    // With radius 50 the longest chord is the diameter, 100, so 101 can't be reached; 0 would
    // leave no arc, nan isn't a number, and 1e999 is too large for a double. None of them may
    // register a step or reach the end angle.
    for (const char* entry : {"0", "101", "nan", "1e999"})
        arcs().arcRadiusTextFieldAction(typed(entry));
    EXPECT_EQ(undo().undoCount(), steps);
    EXPECT_TRUE(std::isfinite(shape->endAngleArc()));
    // The arc was added before the code was switched, so the chord appears here only if a refused
    // entry reloads the field too.
    EXPECT_EQ(arcs().fields(tab::kArc).report->stringValue(), length(shape->chord()));

    app.arcReportCode = VLDArcReport::kLength;
    // A radius of half a half handle makes the whole circle just pi half handles long. A length of
    // 30 must then be turned down, which the count taken at the top of the test confirms.
    shape->setRadiusArc(controller->graphicHalfHandleWidth() / 2);
    shape->bezCreate();
    arcs().arcRadiusTextFieldAction(typed("30"));
    EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(GDetailsShapeTabsTest, RatiosBackToCircularKeepTheEndsInOneStep) {
    const Ref<VLDArc> shape = arc(0, kPi / 2, false);
    // The second axis is half the first and the ellipse is turned by 30 degrees, so going back to
    // circular has to deal with both the ratio and the turn.
    shape->setAxesArc({1, 0.5});
    shape->setOrientationArc(kPi / 6);
    shape->bezCreate();
    drawer().syncGDetailsDrawer();
    EXPECT_TRUE(arcs().fields(tab::kArc).axes->isEnabled());
    // Taken from the turned ellipse before the edit, as the directions the new ends are measured
    // against.
    const platform::Point start = shape->startPointArc();
    const platform::Point end = shape->endPointArc();
    // The ratio is typed as a percentage: 100 means 1, where the axis stood at 0.5.
    step([&] { arcs().arcYElipticalTextFieldAction(typed("100")); });
    // Back to circular; the end points stay where an unturned arc of the old ends would have them.
    EXPECT_NEAR(shape->axesArc().y, 1, 1e-9);
    EXPECT_NEAR(shape->orientationArc(), 0, 1e-9);
    const double r = shape->radiusArc();
    EXPECT_NEAR(std::hypot(shape->startPointArc().x - 100, shape->startPointArc().y - 100), r, 1e-6);
    // Directions from the centre (100, 100) are compared, not points, because distances change
    // when the shorter axis grows back to full length. With the orientation at 0, the start angle
    // itself must now carry the 30 degree turn.
    EXPECT_NEAR(std::atan2(shape->startPointArc().y - 100, shape->startPointArc().x - 100),
                std::atan2(start.y - 100, start.x - 100), 1e-6);
    EXPECT_NEAR(std::atan2(shape->endPointArc().y - 100, shape->endPointArc().x - 100),
                std::atan2(end.y - 100, end.x - 100), 1e-6);
    EXPECT_EQ(undo().undoActionName(), "Change Arc Minor Eliptical");
    // One undo has to restore ratio, orientation and angles together. If the start angle were left
    // out, the returning orientation would be added to an angle that already holds the turn.
    undo().undo();
    EXPECT_NEAR(shape->axesArc().y, 0.5, 1e-9);
    EXPECT_NEAR(shape->orientationArc(), kPi / 6, 1e-9);
    EXPECT_NEAR(shape->startAngleArc(), 0, 1e-9);
}

TEST_F(GDetailsShapeTabsTest, AnotherReportIsRememberedAndUndone) {
    arc(0, kPi / 2, false);
    // The popup works with the displayed name, while the stored state checked below is the plain
    // word "Chord".
    const std::string chord = *VLDArcReport::name(VLDArcReport::kChord, true);
    step([&] { arcs().arcReportPopupAction(chord); });
    EXPECT_EQ(app.arcReportCode, VLDArcReport::kChord);
    EXPECT_EQ(app.appStateObjectForKey("ArcReport").stringValue(), "Chord");
    EXPECT_EQ(arcs().fields(tab::kArc).popup->titleOfSelectedItem(), chord);
    EXPECT_EQ(undo().undoActionName(), "Change Arc Report");
    const std::size_t steps = undo().undoCount();
    // Choosing the report that is already in force must register nothing, so it is called without
    // a group.
    arcs().arcReportPopupAction(chord);
    EXPECT_EQ(undo().undoCount(), steps);
    undo().undo();
    // The report code belongs to the application's settings and not to the arc, yet the document's
    // undo must bring it back as well, here to the radius report that was in force at the start.
    EXPECT_EQ(app.arcReportCode, VLDArcReport::kRadius);
}

// ---- Spirals

TEST_F(GDetailsShapeTabsTest, SpiralTurnsStopAndParameters) {
    const Ref<VLDSpiral> spiral =
        add(platform::refCast<VLDSpiral>(VLDSpiral::defaultGraphicWithBounds(platform::makeRect(0, 0, 200, 200))));
    ASSERT_EQ(drawer().detailsTabIdentifier(), tab::kSpiral);
    spiral->setStopTurn(1);
    // The turns must exceed the stop turn by at least 0.875. With the stop turn at 1, a typed 1.5
    // is raised to 1.875; the 2000 typed next is cut to the upper limit of 5.
    step([&] { arcs().spiralTurnsTextFieldAction(typed("1.5")); });
    EXPECT_NEAR(spiral->turns(), 1.875, 1e-9);
    step([&] { arcs().spiralTurnsTextFieldAction(typed("2000")); });
    EXPECT_NEAR(spiral->turns(), 5, 1e-9);
    spiral->setTurns(3);
    // The same distance holds from the other side: with 3 turns, a stop turn of 10 is cut to 3 -
    // 0.875 = 2.125, and the number of turns isn't raised to make room for it.
    step([&] { arcs().spiralStopTurnTextFieldAction(typed("10")); });
    EXPECT_NEAR(spiral->stopTurn(), 2.125, 1e-9);

    VLDArcTabFields& fields = arcs().fields(tab::kSpiral);
    // Chooses a parameter as the popup would and checks that the popup shows it. The name is
    // returned because the spiral's value functions use that same name as their key.
    const auto select = [&](std::int32_t code) {
        const std::string name = VLDSpiralControl::spiralControlSelectionName(code, true);
        arcs().spiralParameterPopupAction(name);
        EXPECT_EQ(fields.popup->titleOfSelectedItem(), name);
        return name;
    };
    spiral->setFlattenAxisDegreesSpiral(45);
    select(VLDSpiralControl::kFlattenAxis);
    // 45 degrees set on the spiral are shown as the angle pi / 4. Choosing the parameter was
    // enough to load the field, so no sync is needed here.
    EXPECT_EQ(fields.report->stringValue(), angle(kPi / 4));
    const std::string turns = select(VLDSpiralControl::kInsideTurns);
    spiral->setValueForParameter(2.5, turns);
    drawer().syncGDetailsDrawer();
    // A number of turns has no unit, so it is shown as a plain number with three decimals. The
    // value was set behind the tab's back, hence the sync before the check.
    EXPECT_EQ(fields.report->stringValue(), "2.500");

    const std::string inside = select(VLDSpiralControl::kInsideRadius);
    spiral->setValueForParameter(0.5, inside);
    // This parameter is typed as a percentage and stored as a fraction, so 60 becomes 0.6. The
    // starting 0.5 is set directly, to give the undo a known value to return to.
    step([&] { arcs().spiralParameterTextAction(typed("60")); });
    EXPECT_NEAR(spiral->valueWithParameter(inside), 0.6, 1e-6);
    undo().undo();
    EXPECT_NEAR(spiral->valueWithParameter(inside), 0.5, 1e-6);
}

} // namespace
