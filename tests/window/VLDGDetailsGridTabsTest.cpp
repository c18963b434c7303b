// The details drawer's grid rectangle, hexagon grid and pattern ticker tabs: what they show, and how
// intervals, phases, patterns, offsets and the grid switches change the graphic as one undo step, while
// unusable values change nothing.

#include "window/WindowFixture.h"

#include "attributes/VLDTickPattern.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDLayer.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "shapes/chart/VLDGridRect.h"
#include "shapes/chart/VLDHexGrid.h"
#include "shapes/chart/VLDPatternTicker.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsGridTabs.h"
#include "window/VLDGDetailsShapeTabs.h"
#include "window/VLDGDetailsTickerTab.h"

#include "platform/BezierPath.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace detailsgrids {

using platform::Ref;
namespace tab = gdetails_tab;

// Drives the details drawer's grid and ticker tabs through the fixture's window controller and
// compares the graphic, the text shown and the undo manager after each action. A test first adds
// one graphic, which selects it, syncs the drawer and empties the undo history. It then calls a
// tab action inside step(), which wraps the action in one undo group, so canUndo() still being
// false means that the action registered nothing. Expected texts come from the document's own
// display details, so they follow the drawing's number format. A test that changes a graphic
// directly has to sync the drawer before it reads a field.
class GDetailsGridTabsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        // Grouping by event is off so that step() alone decides where an undo group begins and
        // ends. Two steps run in one test stay two undos, which the tests that call undo() twice
        // depend on.
        document->undoManager()->setGroupsByEvent(false);
        VLDLayer& layer = *document->activeLayer();
        // The scale is copied, changed and set back as a whole, so the scale object the layer
        // started with stays as it was. Points make a typed number equal the stored one: typing
        // 12.5 gives an interval of 12.5 with no conversion.
        const Ref<VLDScale> scale = layer.layerScale()->copy();
        scale->setUnits(VLDUnits::unitsFromIndex(VLDUnits::kPoints));
        layer.setVLDScale(scale);
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    }

    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    VLDGDetailsGridTabs& grids() { return drawer().shapeTabs().grids(); }
    VLDGDetailsTickerTab& ticker() { return drawer().shapeTabs().ticker(); }
    VLDDocumentView& view() { return *controller->documentView(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    void step(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }
    // The order matters here. The selection is cleared first so that the new graphic is the one
    // thing selected, the drawer is synced after that, and the undo history is emptied last, so
    // that a test starts with canUndo() false.
    template <typename T> Ref<T> add(const Ref<T>& graphic) {
        document->addGraphic(graphic);
        view().clearSelection();
        view().selectGraphic(graphic);
        drawer().syncGDetailsDrawer();
        undo().removeAllActions();
        return graphic;
    }
    // The two intervals differ, 10 and 20, so a value that lands in the wrong direction is
    // noticed. The rectangle spans 10 to 110 across and 10 to 90 down, and the phases keep their
    // defaults, which the tests expect to be 0.
    Ref<VLDGridRect> gridRect() {
        const Ref<VLDGridRect> grid = platform::make<VLDGridRect>();
        grid->setHIntervalGrid(10);
        grid->setVIntervalGrid(20);
        grid->bezCreateWithRect(platform::makeRect(10, 10, 100, 80));
        return add(grid);
    }
    // Ten plus a width of 20 puts the right edge at 30, the number the corner test looks for. The
    // height of 40 is different, so a mix-up of the two sides would show.
    Ref<VLDHexGrid> hexGrid() {
        const Ref<VLDHexGrid> grid = platform::make<VLDHexGrid>();
        grid->setRadiusHexGrid(5);
        grid->bezCreateWithRect(platform::makeRect(10, 10, 20, 40));
        return add(grid);
    }
    // The base line is level and runs from x 10 to x 110, so its length is 100. The path is set
    // directly, and the bounds are invalidated after it so that none worked out earlier are kept.
    Ref<VLDPatternTicker> patternTicker() {
        const Ref<VLDPatternTicker> line = platform::make<VLDPatternTicker>();
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({10, 10});
        path->lineTo({110, 10});
        line->setBezPath(path);
        line->invalidateBounds();
        line->setIntervalTicker(10);
        line->setTickHeight(8);
        return add(line);
    }
    std::string length(double value) {
        return *document->displayDetails()->length(value, document->activeLayer());
    }
    // Formats a position across the drawing, where length() formats a plain size. A test has to
    // use the one that matches its field, since the two texts need not agree.
    std::string across(double value) {
        return *document->displayDetails()->across(value, document->activeLayer());
    }
    static VLDFieldEntry typed(const char* text) { return VLDFieldEntry::typed(text); }
};

// ---- Hexagon grids

TEST_F(GDetailsGridTabsTest, AHexagonGridShowsItsLowerRightCorner) {
    hexGrid();
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kHexGrid);
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kShapeTab);
    EXPECT_EQ(grids().hexGridBounds().xLowerRight->stringValue(), across(30));
    // The line before compares two texts from the same formatter, which would agree even in a
    // wrong unit. This one pins the number itself to 30, and so proves that the points scale took
    // hold.
    EXPECT_EQ(across(30).substr(0, 2), "30");
    EXPECT_EQ(grids().hexGridRadiusTextField().stringValue(), length(5));
}

TEST_F(GDetailsGridTabsTest, TheHexagonAngleShownAgainReloadsAndANewOneUndoes) {
    const Ref<VLDHexGrid> grid = hexGrid();
    const std::string shown = grids().hexGridAngleTextField().stringValue();
    // The field is overwritten first, so finding the old text in it afterwards proves that the
    // action reloaded it. Without this the check would pass even if the action did nothing.
    grids().hexGridAngleTextField().setStringValue("typed over");
    step([&] { grids().hexGridAngleTextFieldAction(VLDFieldEntry::typed(shown)); });
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(grids().hexGridAngleTextField().stringValue(), shown);
    const double before = grid->angleHexGrid();
    step([&] { grids().hexGridAngleTextFieldAction(typed("45")); });
    // Asks for a change of more than 0.1 and not for an exact angle, so the test does not depend
    // on how the angle format maps a typed 45 to the stored value.
    EXPECT_GT(std::fabs(grid->angleHexGrid() - before), 0.1);
    EXPECT_EQ(undo().undoActionName(), "Change Hex Grid Angle");
    undo().undo();
    EXPECT_NEAR(grid->angleHexGrid(), before, 1e-9);
}

TEST_F(GDetailsGridTabsTest, RadiiAndIntervalsMustBePositiveAndFinite) {
    const Ref<VLDHexGrid> hex = hexGrid();
    // The beep count belongs to the platform class and not to this test, so it is set to zero
    // before the loop to make the total below exact.
    platform::Sound::resetBeepCount();
    for (const char* bad : {"0", "-3", "nan", "inf", "1e999"}) {
        grids().hexGridRadiusTextField().setStringValue("typed over");
        step([&] { grids().hexGridRadiusTextFieldAction(typed(bad)); });
        EXPECT_NEAR(hex->radiusHexGrid(), 5, 1e-12) << bad;
        EXPECT_EQ(grids().hexGridRadiusTextField().stringValue(), length(5)) << "shown again: " << bad;
    }
    // Of the five entries, 0 and -3 are real numbers that leave no grid, and they beep once each.
    // The entries nan, inf and 1e999 are not finite and are refused in silence, which gives 2
    // beeps.
    EXPECT_EQ(platform::Sound::beepCount(), 2) << "the numbers that would leave no grid beep";
    EXPECT_FALSE(undo().canUndo());
    step([&] { grids().hexGridRadiusTextFieldAction(typed("8")); });
    EXPECT_NEAR(hex->radiusHexGrid(), 8, 1e-12);
    EXPECT_EQ(undo().undoActionName(), "Change Grid Radius/Side");

    // Adding the second graphic also moves the selection to it and drops the radius step from the
    // undo history, so the interval actions below reach the grid rectangle.
    const Ref<VLDGridRect> lines = gridRect();
    for (const char* bad : {"0", "-3", "nan"}) {
        step([&] { grids().gridRectVerticalIntervalTextFieldAction(typed(bad)); });
        EXPECT_NEAR(lines->vIntervalGrid(), 20, 1e-12) << bad;
    }
    // A tiny positive interval stands, and the grid draws a bounded number of lines.
    step([&] { grids().gridRectHorizontalIntervalTextFieldAction(typed("0.01")); });
    EXPECT_NEAR(lines->hIntervalGrid(), 0.01, 1e-12);
    // Without a limit, even the shorter side of 80 cut every 0.01 would call for 8000 lines. The
    // bound leaves room for two path elements a line in two directions, and 16 elements to spare.
    EXPECT_LT(lines->bezPathForDrawing()->elementCount(), 4 * (VLDGridRect::kMaxLinesPerDirection + 4));
}

// ---- Grid rectangles

TEST_F(GDetailsGridTabsTest, VerticalLinesOnlyDisableTheHorizontalFields) {
    const Ref<VLDGridRect> grid = gridRect();
    // These setters act on the graphic and not through the tab, so the sync below is what brings
    // the buttons and fields up to date.
    grid->setHasHorizontalGrid(false);
    grid->setHasVerticalGrid(true);
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kGridRect);
    EXPECT_FALSE(grids().gridRectHasHorizontalGridButton().on);
    EXPECT_TRUE(grids().gridRectHasVerticalGridButton().on);
    EXPECT_FALSE(grids().gridRectHorizontalIntervalTextField().isEnabled());
    EXPECT_FALSE(grids().gridRectHorizontalPhaseTextField().isEnabled());
    EXPECT_TRUE(grids().gridRectVerticalIntervalTextField().isEnabled());
    EXPECT_TRUE(grids().gridRectVerticalPhaseTextField().isEnabled());
}

TEST_F(GDetailsGridTabsTest, UndoingTheVerticalBoxRestoresOnlyTheVerticalLines) {
    const Ref<VLDGridRect> grid = gridRect();
    // Both directions are switched on explicitly, so that passing true below is no change and
    // passing false is a real one, whatever the defaults are.
    grid->setHasHorizontalGrid(true);
    grid->setHasVerticalGrid(true);
    step([&] { grids().gridRectHasHorizontalGridButtonAction(true); });
    EXPECT_FALSE(undo().canUndo()) << "the state it has";
    step([&] { grids().gridRectHasHorizontalGridButtonAction(false); });
    step([&] { grids().gridRectHasVerticalGridButtonAction(false); });
    EXPECT_EQ(undo().undoActionName(), "Change Has Vertical Grid");
    // One undo takes back the vertical step and leaves the horizontal one in force. An undo that
    // restored both flags together would turn the horizontal lines on again and fail here.
    undo().undo();
    EXPECT_TRUE(grid->hasVerticalGrid());
    EXPECT_FALSE(grid->hasHorizontalGrid());
}

TEST_F(GDetailsGridTabsTest, IntervalsAndPhasesIgnoreTinyChangesAndUndoInShownForm) {
    const Ref<VLDGridRect> grid = gridRect();
    const platform::Rect bounds = grid->hiddenBounds();
    // The entry is 0.0005 away from the stored 10, which counts as no change: nothing is
    // registered and the interval stays exactly 10.
    step([&] { grids().gridRectHorizontalIntervalTextFieldAction(typed("10.0005")); });
    EXPECT_FALSE(undo().canUndo());
    EXPECT_NEAR(grid->hIntervalGrid(), 10, 1e-12);
    step([&] { grids().gridRectHorizontalIntervalTextFieldAction(typed("12.5")); });
    EXPECT_NEAR(grid->hIntervalGrid(), 12.5, 1e-12);
    EXPECT_EQ(undo().undoActionName(), "Change Grid Interval");
    const std::string phase = grids().gridRectVerticalPhaseTextField().stringValue();
    step([&] { grids().gridRectVerticalPhaseTextFieldAction(typed("25")); });
    EXPECT_NEAR(grid->vPhaseGrid(), 0.25, 1e-9) << "percent";
    EXPECT_EQ(undo().undoActionName(), "Change Grid Start");
    // Undo runs backwards, so the phase goes first and the interval second. The bounds are
    // compared at the end because a new interval rebuilds the grid, which must not shift or resize
    // it.
    undo().undo();
    EXPECT_NEAR(grid->vPhaseGrid(), 0, 1e-12);
    EXPECT_EQ(grids().gridRectVerticalPhaseTextField().stringValue(), phase);
    undo().undo();
    EXPECT_NEAR(grid->hIntervalGrid(), 10, 1e-12);
    EXPECT_EQ(grid->hiddenBounds(), bounds) << "rebuilt in its bounds";
}

// ---- Pattern tickers

TEST_F(GDetailsGridTabsTest, TheOffsetIsStoredNegativeAndShownAsItsMagnitude) {
    const Ref<VLDPatternTicker> line = patternTicker();
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kGridTicker);
    step([&] { ticker().gridTickerOffsetTextFieldAction(typed("5")); });
    EXPECT_NEAR(line->tickOffset(), -5, 1e-12);
    EXPECT_EQ(ticker().gridTickerOffsetextField().stringValue(), length(5));
    EXPECT_EQ(undo().undoActionName(), "Change Tick Offset");
    // A typed 5 is stored as -5, but a typed -5 is not read as a magnitude: it ends at 0. It still
    // counts as a change from -5, so it takes an undo of its own.
    step([&] { ticker().gridTickerOffsetTextFieldAction(typed("-5")); });
    EXPECT_NEAR(line->tickOffset(), 0, 1e-12);
    undo().undo();
    EXPECT_NEAR(line->tickOffset(), -5, 1e-12);
    undo().undo();
    EXPECT_NEAR(line->tickOffset(), 0, 1e-12);
}

// Our paths always start with a move, so the case left is a second element that is no straight line.
TEST_F(GDetailsGridTabsTest, TheBaseLineEndIsShownOnlyForAStraightSecondElement) {
    const Ref<VLDPatternTicker> line = patternTicker();
    EXPECT_EQ(ticker().gridTickerXEndTextField().stringValue(), across(110));
    EXPECT_EQ(ticker().gridTickerLengthTextField().stringValue(), length(100));
    const Ref<platform::BezierPath> curve = platform::BezierPath::path();
    curve->moveTo({20, 20});
    curve->curveTo({30, 40}, {40, 40}, {20, 0});
    // The same ticker gets a curve after its straight line was shown, so the fields still hold 110
    // and 100 from before. Finding them empty after the sync proves that they were cleared and not
    // just left unset.
    line->setBezPath(curve);
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(ticker().gridTickerXStartTextField().stringValue(), across(20));
    for (const platform::TextField* field :
         {&ticker().gridTickerXEndTextField(), &ticker().gridTickerYEndTextField(),
          &ticker().gridTickerLengthTextField(), &ticker().gridTickerAngleTextField()})
        EXPECT_EQ(field->stringValue(), "") << "no other ticker's line";
    EXPECT_EQ(ticker().gridTickerIntervalTextField().stringValue(), length(10));
}

TEST_F(GDetailsGridTabsTest, ThePatternUndoesByName) {
    const Ref<VLDPatternTicker> line = patternTicker();
    const int old = line->tickPatternTicker().tickPatternStyle();
    const std::string oldName = *VLDTickPattern::tickPatternName(old, true);
    EXPECT_EQ(ticker().gridTickerPatternPopUpButton().titleOfSelectedItem(), oldName);
    // Picks an entry sure to differ from the current style: index 2, or index 3 when the style is
    // already 2. The checks below compare names, so they do not rest on the index alone.
    const std::string other = VLDTickPattern::tickPatternNameStrings().at(old == 2 ? 3 : 2);
    step([&] { ticker().gridTickerPatternPopupAction(oldName); });
    EXPECT_FALSE(undo().canUndo());
    step([&] { ticker().gridTickerPatternPopupAction(other); });
    EXPECT_EQ(*VLDTickPattern::tickPatternName(line->tickPatternTicker().tickPatternStyle(), true), other);
    EXPECT_EQ(ticker().gridTickerPatternPopUpButton().titleOfSelectedItem(), other);
    EXPECT_EQ(undo().undoActionName(), "Change Tick Pattern");
    undo().undo();
    EXPECT_EQ(line->tickPatternTicker().tickPatternStyle(), old);
    // Neither entry may alter the interval: 10.0005 is too close to 10 to count, and 0 would leave
    // no spacing between ticks.
    step([&] { ticker().gridTickerIntervalTextFieldAction(typed("10.0005")); });
    step([&] { ticker().gridTickerIntervalTextFieldAction(typed("0")); });
    EXPECT_NEAR(line->intervalTicker(), 10, 1e-12);
}

} // namespace detailsgrids
