/*
 * Tests the panel that chooses which point of a graphic meets the grid, through named positions,
 * typed percentages and clicks in its picker. The fixture's select fills the fake selection and
 * syncs the panel. The picker's layout is then computed from that state, so it has to be asked for
 * again after the selection changes. With nothing selected the panel edits a shared default
 * reference, which is why the fixture restores the defaults before and after a test.
 */
#include "panels/VLDGridRefPanel.h"
#include "panels/PanelGraphicFakes.h"

#include "PanelFakes.h"
#include "shapes/VLDRectangle.h"

#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

using GridRefPanel = FakeSelectionPanel<VLDGridRefPanel>;

// The changes are made on a mutable copy of the default, which is then turned into the constant
// kind that graphics hold.
Ref<const VLDGridRef> gridRefAt(std::int32_t position, Point point = {}) {
    Ref<VLDMutableGridRef> ref = VLDMutableGridRef::withGridRef(*VLDGridRef::sharedDefaultDefault());
    ref->setGridRefPosition(position);
    ref->setGridRefPoint(point);
    return VLDGridRef::withGridRef(*ref);
}

std::string positionName(std::int32_t code) {
    return VLDGridRef::nameFromGridRefPosition(code, true).value();
}

class VLDGridRefPanelTest : public ::testing::Test {
protected:
    void SetUp() override { panel->restoreFactoryDefaults(); }
    void TearDown() override { panel->restoreFactoryDefaults(); }

    void select(VLDGraphicPanel::Graphics graphics) {
        panel->selection = std::move(graphics);
        panel->syncPanel();
    }
    // A selected square whose reference is at position.
    Ref<VLDBezier> selectSquare(std::int32_t position, Point point = {}) {
        const Ref<VLDBezier> square = squareIn(doc);
        // The reference is set before selecting, since select is what syncs the panel with it.
        square->setGridRef(gridRefAt(position, point));
        select({square});
        return square;
    }

    FakeDocument doc;
    Ref<GridRefPanel> panel = platform::make<GridRefPanel>();
};

} // namespace

TEST_F(VLDGridRefPanelTest, OnlyTheUserDefinedPositionEnablesThePoint) {
    const Ref<VLDBezier> square = selectSquare(kGridRefTopLeft);
    // Relies on the position codes running without gaps from top left to user defined, the last
    // one.
    for (std::int32_t code = kGridRefTopLeft; code <= kGridRefUserDefined; ++code) {
        panel->gridRefPositionAction(positionName(code));
        panel->syncPanel();
        EXPECT_EQ(square->gridRef()->gridRefPosition(), code);
        EXPECT_EQ(panel->panelState().pointEnabled, code == kGridRefUserDefined) << code;
        EXPECT_EQ(panel->panelState().positionName, positionName(code));
    }
    EXPECT_EQ(doc.undo->undoActionName(), "Change Grid Reference");
}

TEST_F(VLDGridRefPanelTest, TypedPercentagesSetTheFractionAndNearValuesChangeNothing) {
    const Ref<VLDBezier> square = selectSquare(kGridRefUserDefined, {0.5, 0.5});
    const Ref<const VLDGridRef> before = square->gridRef();
    // 50.04 is too near the current 50 % to count as a change, and NaN and infinity are refused,
    // so the same reference object stays in place and no undo step appears.
    panel->xGridRefPercentAction(50.04);
    panel->yGridRefPercentAction(std::numeric_limits<double>::quiet_NaN());
    panel->xGridRefPercentAction(std::numeric_limits<double>::infinity());
    EXPECT_EQ(square->gridRef().get(), before.get());
    EXPECT_FALSE(doc.undo->canUndo());

    panel->xGridRefPercentAction(25);
    EXPECT_DOUBLE_EQ(square->gridRef()->gridRefPoint().x, 0.25);
    EXPECT_DOUBLE_EQ(square->gridRef()->gridRefPoint().y, 0.5);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Align to Grid - Across");
    panel->yGridRefPercentAction(1e9);
    EXPECT_DOUBLE_EQ(square->gridRef()->gridRefPoint().y, 1) << "kept within the graphic";
    EXPECT_EQ(doc.undo->undoActionName(), "Change Align to Grid - Down");

    // One undo for each of the two accepted edits. The comparison by address shows that the first
    // reference object itself comes back, not an equal copy.
    ASSERT_TRUE(doc.undo->undo());
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(square->gridRef().get(), before.get());
}

TEST_F(VLDGridRefPanelTest, PickerClicksPickPositionsAndSnapFractions) {
    const Rect b = platform::makeRect(21, 21, 104, 64);
    struct Case {
        const char* name;
        Point click;
        // While the buttons are enabled, a click on a box picks its named position. While they are
        // disabled, the same click at (22, 22) gives a point, and its 1 % across and 1.7 % down
        // both snap to 0. Clicks outside the frame pick an edge or corner position in either
        // state.
        bool buttonsEnabled;
        std::int32_t position;
        std::optional<Point> point;
    };
    // Fractions are measured over the size less 4, so w is 100 and h is 60. 49.5 % across is x =
    // 70.5, which snaps to 0.5; 30 % down is y = 39 and stays 0.3. The far corner gives 103.9 /
    // 100 and 63.9 / 60, both held to 1.
    const double w = b.size.width - 4, h = b.size.height - 4;
    const Case cases[] = {
        {"49.5 % snaps to a half",
         {21 + 0.495 * w, 21 + 0.3 * h},
         true,
         kGridRefUserDefined,
         Point{0.5, 0.3}},
        {"1 % snaps to 0", {21 + 0.01 * w, 21 + 0.7 * h}, true, kGridRefUserDefined, Point{0, 0.7}},
        {"the far corner is 1", {124.9, 84.9}, false, kGridRefUserDefined, Point{1, 1}},
        {"top-left box", {22, 22}, true, kGridRefTopLeft, std::nullopt},
        {"centre box", {73, 53}, true, kGridRefCenter, std::nullopt},
        {"bottom-right box", {124, 84}, true, kGridRefBottomRight, std::nullopt},
        {"corner box while disabled", {22, 22}, false, kGridRefUserDefined, Point{0, 0}},
        {"above the left quarter", {30, 20}, true, kGridRefTopLeft, std::nullopt},
        {"right of the middle", {200, 50}, false, kGridRefRightCenter, std::nullopt},
        {"below the centre", {73, 300}, true, kGridRefBottomCenter, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<VLDGridRefView::Pick> pick =
            VLDGridRefView::pickAtPoint(c.click, b, c.buttonsEnabled);
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick->position, c.position);
        ASSERT_EQ(pick->point.has_value(), c.point.has_value());
        if (c.point) {
            EXPECT_NEAR(pick->point->x, c.point->x, 1e-12);
            EXPECT_NEAR(pick->point->y, c.point->y, 1e-12);
        }
    }
    // A size of 4 less 4 leaves 0 to divide by, so the answer is empty.
    EXPECT_FALSE(VLDGridRefView::pickAtPoint({2, 2}, platform::makeRect(0, 0, 4, 4), false))
        << "a frame too small to divide picks no point";
}

TEST_F(VLDGridRefPanelTest, APickerClickChangesTheSelectedReference) {
    // The first-point position leaves the picker's buttons disabled, so a click in the corner sets
    // a free point. For the second square, at centre, the same click hits the top-left button.
    const Ref<VLDBezier> square = selectSquare(kGridRefFirstPoint);
    VLDGridRefView& picker = panel->gridRefView();
    const VLDGridRefView::Layout& layout = picker.layoutWithButtonSize({10, 10});
    EXPECT_FALSE(layout.buttonsEnabled);
    const Rect b = layout.buttonFrame;
    picker.mouseDown({b.origin.x + 1, b.origin.y + 1});
    EXPECT_EQ(square->gridRef()->gridRefPosition(), kGridRefUserDefined) << "a corner click gives a point";

    const Ref<VLDBezier> other = selectSquare(kGridRefCenter);
    picker.layoutWithButtonSize({10, 10});
    picker.mouseDown({b.origin.x + 1, b.origin.y + 1});
    EXPECT_EQ(other->gridRef()->gridRefPosition(), kGridRefTopLeft);
}

TEST_F(VLDGridRefPanelTest, MouseDownShowsNoMarkerAndTicksMeetAQuarterIn) {
    selectSquare(kGridRefMouseDown);
    const VLDGridRefView::Layout& layout = panel->gridRefView().layoutWithButtonSize({10, 10});
    EXPECT_FALSE(layout.marker);
    const Rect inner = platform::insetRect(layout.frame, 6, 6);
    // The snap point lies a quarter of the way into the frame inset by 6: an inner width of 80
    // would put it 20 from the inner left edge.
    const Point quarter{inner.origin.x + inner.size.width / 4, inner.origin.y + inner.size.height / 4};
    EXPECT_DOUBLE_EQ(layout.snapPosition.x, quarter.x);
    EXPECT_DOUBLE_EQ(layout.snapPosition.y, quarter.y);
    // Some tick falls on the point.
    const double dx = (quarter.x - layout.firstTick.x) / VLDGridRefView::kTickSpace;
    const double dy = (quarter.y - layout.firstTick.y) / VLDGridRefView::kTickSpace;
    EXPECT_DOUBLE_EQ(dx, std::round(dx));
    EXPECT_DOUBLE_EQ(dy, std::round(dy));
    // The current position has no box of its own here, so none of the nine is left out.
    EXPECT_EQ(layout.buttonCenters.size(), 9u);
}

TEST_F(VLDGridRefPanelTest, RectanglesAndLongPathsShowNoOutline) {
    const Ref<VLDBezier> square = selectSquare(kGridRefTopLeft);
    EXPECT_TRUE(panel->gridRefView().layoutWithButtonSize({10, 10}).outline);
    EXPECT_TRUE(panel->panelState().pathPositionsEnabled);
    EXPECT_EQ(panel->gridRefView().layout().buttonCenters.size(), 8u) << "not the current position's";

    const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    rectangle->bezCreateWithRect(platform::makeRect(0, 0, 50, 30));
    rectangle->setGraphicDocument(&doc);
    select({rectangle});
    EXPECT_FALSE(panel->gridRefView().layoutWithButtonSize({10, 10}).outline);
    EXPECT_FALSE(panel->panelState().pathPositionsEnabled);

    const Ref<VLDBezier> zigzag = squareIn(doc);
    Ref<platform::BezierPath> path = platform::make<platform::BezierPath>();
    path->moveTo({0, 0});
    // The move and the lines together make exactly kMostOutlineElements elements, so a path at
    // that count already has no outline. The path positions stay enabled, as the limit concerns
    // the outline alone.
    for (int i = 1; i < VLDGridRefView::kMostOutlineElements; ++i)
        path->lineTo({i * 5.0, (i % 2) * 10.0});
    zigzag->setBezPath(path);
    select({zigzag});
    EXPECT_FALSE(panel->gridRefView().layoutWithButtonSize({10, 10}).outline);
    EXPECT_TRUE(panel->panelState().pathPositionsEnabled);
}

TEST_F(VLDGridRefPanelTest, WithNothingSelectedOnlyTheDefaultChanges) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    select({});
    // With an empty selection the change goes to the shared default in memory; the stored setting
    // stays null until the button is used with the permanent flag.
    panel->setGridRefPosition(kGridRefCenter);
    EXPECT_EQ(defaultGridRef()->gridRefPosition(), kGridRefCenter);
    EXPECT_FALSE(doc.undo->canUndo());
    EXPECT_TRUE(defaults.objectForKey(kGridRefDefaultsKey).isNull());

    panel->useCurrentForNewItemsButtonAction(platform::ModifierFlags{0});
    EXPECT_TRUE(defaults.objectForKey(kGridRefDefaultsKey).isNull()) << "a plain click keeps it for the run";
    panel->useCurrentForNewItemsButtonAction(VLDPanel::kPermanentDefaultFlag);
    EXPECT_TRUE(defaults.objectForKey(kGridRefDefaultsKey).isDictionary());
}
