// The details drawer's wall tabs: what a wall, window, bay window and door show, and how typed starts,
// lengths, directions, thicknesses, references, shares, angles and hinges change them with one undo step
// each, while entries that would draw a broken outline beep and change nothing.

#include "window/WindowFixture.h"

#include "attributes/VLDWallSpec.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDLayer.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "shapes/VLDWallLine.h"
#include "shapes/VLDWallOpenings.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsPathEdits.h"
#include "window/VLDGDetailsTabRules.h"
#include "window/VLDGDetailsWallTabs.h"

#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using platform::Point;
using platform::Ref;
namespace tab = gdetails_tab;

// Gives the tests a loaded window with the drawer open, and helpers that place one selected
// graphic and run an edit as one undo step.
class GDetailsWallTabsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        // Grouping by event is turned off because the tests open and close their undo groups by
        // hand in step().
        document->undoManager()->setGroupsByEvent(false);
        VLDLayer& layer = *document->activeLayer();
        const Ref<VLDScale> scale = layer.layerScale()->copy();
        // With the layer in points, a typed 10 means 10 in path coordinates, so the expected
        // positions can be written as plain numbers.
        scale->setUnits(VLDUnits::unitsFromIndex(VLDUnits::kPoints));
        layer.setVLDScale(scale);
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    }

    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    VLDGDetailsWallTabs& tabs() { return drawer().wallTabs(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    // Wraps an edit in one undo group, so a single undo() takes it back. Tests also read canUndo()
    // afterwards to learn whether anything was recorded, which relies on an empty group leaving
    // nothing to undo.
    void step(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }
    // Adds a graphic with a straight path from p0 to p1 and makes it the whole selection. A test
    // may call it repeatedly; earlier graphics stay in the document but are deselected.
    template <typename T> Ref<T> place(Point p0, Point p1) {
        const Ref<T> graphic = platform::make<T>();
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo(p0);
        path->lineTo(p1);
        graphic->setBezPath(path);
        document->addGraphic(graphic);
        controller->documentView()->clearSelection();
        controller->documentView()->selectGraphic(graphic);
        // Reloads after the selection is set, so that the tab and its fields describe the new
        // graphic.
        drawer().reloadTab();
        // Drops what placing the graphic may have recorded, so canUndo() and the action name speak
        // for the test's own steps.
        undo().removeAllActions();
        return graphic;
    }
    // Index 0 is the wall's start and 1 its far end. A path without that vertex gives the zero
    // point.
    static Point end(const VLDBezier& graphic, int index) {
        return VLDGDetailsPathEdits::vertexOf(*graphic.bezPath(), index).value_or(Point{});
    }
    static VLDFieldEntry typed(const char* text) { return VLDFieldEntry::typed(text); }
    // Turns a ratio into the number a percent field holds, so tests can state shares as ratios
    // whatever the format's scaling is.
    double percent(double ratio) { return document->displayDetails()->percentFormat().valueWithRatio(ratio); }
};

// Turned and scaled ends come from floating-point arithmetic, so they are compared within 1e-9 and
// not exactly.
void expectWallPoint(Point actual, double x, double y) {
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
}

TEST_F(GDetailsWallTabsTest, DirectionsShowAndTurnTheWallKeepingItsLength) {
    const auto wall = place<VLDWallLine>({0, 0}, {100, 0});
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kWallTab);
    EXPECT_EQ(tabs().fields(tab::kWall).direction->titleOfSelectedItem(), "H+");
    step([&] {
        tabs().changeWallDirectionWithNumber(
            VLDGDetailsWallTabs::wallDirectionFromName("V+", false));
    });
    // The end moves from (100, 0) to (0, -100): the length stays 100, and plus on the vertical
    // means towards smaller y.
    expectWallPoint(end(*wall, 1), 0, -100);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Wall Direction"));
    undo().undo();
    expectWallPoint(end(*wall, 1), 100, 0);
    // A diagonal counts as upright.
    EXPECT_EQ(VLDGDetailsWallTabs::wallDirectionOf(10, -10), VLDGDetailsWallTabs::kVerticalPlus);
    // The same slope the other way round, with y growing, gives minus; this agrees with V+ ending
    // at y -100 above.
    EXPECT_EQ(VLDGDetailsWallTabs::wallDirectionOf(-10, 10), VLDGDetailsWallTabs::kVerticalMinus);
}

TEST_F(GDetailsWallTabsTest, TypedStartsMoveTheWholeWall) {
    const struct {
        Point p0, p1;
        // Both ends shift by the same amount. Typing 10 for a start at x 0 adds 10 to each x, so
        // the slanted wall goes from (60, 80) to (70, 80) and keeps its offset of 60 and 80.
        Point movedStart, movedEnd;
    } cases[] = {
        {{0, 0}, {100, 0}, {10, 0}, {110, 0}},
        {{0, 0}, {0, 80}, {10, 0}, {10, 80}},
        // A slanted wall keeps its length and direction.
        {{0, 0}, {60, 80}, {10, 0}, {70, 80}},
    };
    for (const auto& c : cases) {
        const auto wall = place<VLDWallLine>(c.p0, c.p1);
        step([&] { tabs().wallSpecXStartTextFieldAction(typed("10")); });
        expectWallPoint(end(*wall, 0), c.movedStart.x, c.movedStart.y);
        expectWallPoint(end(*wall, 1), c.movedEnd.x, c.movedEnd.y);
        EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Wall Start X"));
        undo().undo();
        // One undo has to bring the far end back as well, as both ends moved in the same step.
        expectWallPoint(end(*wall, 1), c.p1.x, c.p1.y);
    }
}

TEST_F(GDetailsWallTabsTest, LengthsMoveTheEndAlongTheWall) {
    const auto wall = place<VLDWallLine>({0, 0}, {60, 80});
    step([&] { tabs().wallSpecLengthTextFieldAction(typed("50")); });
    // The wall is 100 long, from sides of 60 and 80. Halving it to 50 keeps the direction and puts
    // the end at (30, 40).
    expectWallPoint(end(*wall, 1), 30, 40);
    // A length of zero does not collapse the wall, which would leave it without a direction. It
    // gets a small length that depends on the handle size.
    step([&] { tabs().wallSpecLengthTextFieldAction(typed("0")); });
    // Half of the half handle width is a quarter of the handle.
    const double quarter = drawer().fieldContext(nullptr).graphicHalfHandleWidth / 2;
    EXPECT_NEAR(platform::length(end(*wall, 1) - end(*wall, 0)), quarter, 1e-9);

    // A path that does not start with a move-to and a line-to ignores the centre-line fields.
    const Ref<platform::BezierPath> curved = platform::BezierPath::path();
    curved->moveTo({0, 0});
    curved->curveTo({50, 50}, {10, 0}, {50, 40});
    wall->setBezPath(curved);
    // The two length edits above are still on the undo stack and would make the canUndo() check
    // below meaningless.
    undo().removeAllActions();
    // Three edits share one group, so a single check afterwards proves that none of them recorded
    // anything.
    step([&] {
        tabs().wallSpecXStartTextFieldAction(typed("30"));
        tabs().wallSpecLengthTextFieldAction(typed("30"));
        tabs().changeWallDirectionWithNumber(VLDGDetailsWallTabs::kHorizontalMinus);
    });
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(GDetailsWallTabsTest, TheDimensionReferenceAndTheHingeChangeOnlyWhenDifferent) {
    const auto wall = place<VLDWallLine>({0, 0}, {100, 0});
    const std::string centre = *VLDWallSpec::wallDimensionName(kWallDimensionCenter, true);
    const std::string outside = *VLDWallSpec::wallDimensionName(kWallDimensionOutside, true);
    // A new wall already measures from its centre, so choosing the centre again must not record an
    // undo step.
    step([&] { tabs().setWallSpecWallDimensionWithString(centre); });
    EXPECT_FALSE(undo().canUndo());
    step([&] { tabs().wallSpecWallDimensionPopupAction(outside); });
    EXPECT_EQ(wall->wallSpec()->settings().wallDimension, kWallDimensionOutside);
    undo().undo();
    EXPECT_EQ(wall->wallSpec()->settings().wallDimension, kWallDimensionCenter);

    // The door becomes the selection in place of the wall, and the drawer's tab follows it.
    const auto door = place<VLDFreeDoor>({0, 0}, {100, 0});
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kDoor);
    step([&] { tabs().doorHingeRightButtonAction(); });
    EXPECT_TRUE(door->wallSpec()->settings().doorHingeRight);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Set Door Hinge Right"));
    // Cleared so that the second press is judged alone; otherwise the first press would keep
    // canUndo() true.
    undo().removeAllActions();
    step([&] { tabs().doorHingeRightButtonAction(); });
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(GDetailsWallTabsTest, SharesShowAsPercentsAndAnglesThroughTheAngleFormat) {
    const auto door = place<VLDFreeDoor>({0, 0}, {100, 0});
    const VLDWallTabFields& fields = tabs().fields(tab::kDoor);
    const VLDScale& scale = *document->activeLayer()->layerScale();
    EXPECT_NEAR(fields.approach->doubleValue(), percent(door->wallSpec()->settings().windowApproachFraction), 1e-9);
    // A new door stands open at 45 degrees, which is pi / 4. The format takes radians, while the
    // settings store degrees.
    EXPECT_NEAR(fields.doorAngle->doubleValue(),
                drawer().angleFormat().valueWithAngle(std::numbers::pi / 4, scale), 1e-9);
    const double sixty = drawer().angleFormat().valueWithAngle(std::numbers::pi / 3, scale);
    // The entry carries a number in the field's own format. Turning it back must give 60 degrees
    // from pi / 3.
    step([&] { tabs().doorAngleTextFieldAction(VLDFieldEntry::recorded(sixty)); });
    EXPECT_NEAR(door->wallSpec()->settings().doorAngleDegrees, 60, 1e-9);
    undo().undo();
    EXPECT_NEAR(door->wallSpec()->settings().doorAngleDegrees, 45, 1e-9);
    step([&] { tabs().windowApproachFractionTextFieldAction(VLDFieldEntry::recorded(percent(0.25))); });
    EXPECT_NEAR(door->wallSpec()->settings().windowApproachFraction, 0.25, 1e-9);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Wall Approach"));
}

TEST_F(GDetailsWallTabsTest, EntriesThatWouldBreakTheOutlineBeepAndChangeNothing) {
    const auto bay = place<VLDFreeBayWindow>({0, 0}, {100, 0});
    // A copy by value, so a change made to the settings in place would still show in the
    // comparison.
    const VLDWallSpec::Settings before = bay->wallSpec()->settings();
    // The refused ranges: a thickness must be above zero, an approach of 0.6 goes past the middle
    // at 0.5, an extension may not be negative, and a middle share of 0.7 is too wide even though
    // it is below 1.
    const struct {
        const char* name;
        std::function<void()> action;
    } cases[] = {
        {"no thickness", [&] { tabs().wallSpecThicknessTextFieldAction(typed("0")); }},
        {"negative thickness", [&] { tabs().wallSpecThicknessTextFieldAction(typed("-3")); }},
        {"approach past the middle",
         [&] { tabs().windowApproachFractionTextFieldAction(VLDFieldEntry::recorded(percent(0.6))); }},
        {"negative extension", [&] { tabs().bayWindowExtendTextFieldAction(VLDFieldEntry::recorded(percent(-1))); }},
        {"middle past the width",
         [&] { tabs().bayWindowMiddleTextFieldAction(VLDFieldEntry::recorded(percent(0.7))); }},
    };
    for (const auto& c : cases) {
        // The count runs on across cases, so it is read anew and each refusal must add exactly one
        // beep.
        const int beeps = platform::Sound::beepCount();
        step(c.action);
        EXPECT_EQ(platform::Sound::beepCount(), beeps + 1) << c.name;
        EXPECT_TRUE(bay->wallSpec()->settings() == before) << c.name;
        EXPECT_FALSE(undo().canUndo()) << c.name;
    }
    // Entries that are no finite number change nothing.
    step([&] {
        tabs().wallSpecThicknessTextFieldAction(VLDFieldEntry::recorded(INFINITY));
        // Comparisons with NaN are false, so a plain test such as "below zero" would let it
        // through; it needs a check for finite values.
        tabs().bayWindowMiddleTextFieldAction(VLDFieldEntry::recorded(NAN));
        // This text is too large for a double, so typed entries can overflow as well as recorded
        // ones.
        tabs().wallSpecXStartTextFieldAction(typed("1e999"));
    });
    EXPECT_TRUE(bay->wallSpec()->settings() == before);
    EXPECT_FALSE(undo().canUndo());
    // A good value is still accepted afterwards, which shows that the refusals above came from the
    // values and not from a field that ignores input.
    step([&] { tabs().wallSpecThicknessTextFieldAction(typed("6")); });
    EXPECT_EQ(bay->wallSpec()->settings().wallThickness, 6);
}

} // namespace
