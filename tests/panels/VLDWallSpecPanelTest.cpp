/*
 * Checks the wall panel from typed entry to stored wall settings and back to the state the panel
 * shows. The tests put walls in the panel's selection, sync it, call an action and then read the
 * wall's spec, the shared default spec or the undo manager. With walls selected an action edits
 * them; with none selected it edits the default. Most tests use a stub wall that only records mate
 * checks, while the last two use real wall lines, because they measure outlines and reshaped
 * corners.
 */
#include "panels/VLDWallSpecPanel.h"

#include "PanelFakes.h"
#include "canvas/CanvasFakes.h"
#include "panels/VLDControlSet.h"
#include "panels/VLDWallMini.h"
#include "shapes/VLDWallLine.h"
#include "shapes/VLDWallPath.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Point;
using platform::Ref;
using WallSettings = VLDWallSpec::Settings;

namespace {

// A straight wall from (0, 0) to (100, 0) that takes end joins, and records the checks of its mates.
class CheckedWall : public VLDWallPath {
public:
    // Joints, free mates and thickness changes are no part of what this wall is used for.
    bool jointWallEnds(const std::vector<platform::Ref<VLDWallPath>>&, const platform::Point*) override {
        return false;
    }
    bool freeMateWallEnds(VLDWallPath&, const platform::Point*) override { return false; }
    void setAndCheckWallThickness(double, std::vector<VLDWallPath*>&,
                                  const std::vector<platform::Ref<VLDWallPath>>&) override {}
    CheckedWall() {
        Ref<platform::BezierPath> line = platform::make<platform::BezierPath>();
        line->moveTo({0, 0});
        line->lineTo({100, 0});
        setBezPath(line);
    }
    bool acceptsEndsWallJoinStyle() const override { return true; }
    // Only the key point is kept. No corner is reshaped, so a test can tell which end the panel
    // asked about.
    void checkMateWallEndsWithKeyPoint(Point keyPoint) override { checks.push_back(keyPoint); }
    // Each end is measured against the opposite end of the line, so the start refers to (100, 0)
    // and the end to (0, 0).
    Point startWallAngleReferencePoint() const override { return {100, 0}; }
    Point endWallAngleReferencePoint() const override { return {0, 0}; }
    Ref<platform::BezierPath> wallFillPath() const override { return platform::make<platform::BezierPath>(); }
    bool freeMateStartToEnd(VLDWallPath&, Point, Point, Point, Point, bool) override { return false; }
    std::vector<Point> checks;
};

using WallPanel = FakeSelectionPanel<VLDWallSpecPanel>;

class VLDWallSpecPanelTest : public ::testing::Test {
protected:
    // The default spec sits in a slot outside the fixture and some tests edit it. It is replaced
    // before each test so that none starts from another's edits, and after each so that nothing is
    // left for other tests.
    void SetUp() override { defaultWallSpecSlot().set(VLDWallSpec::initDefaultDefault()); }
    void TearDown() override { defaultWallSpecSlot().set(VLDWallSpec::initDefaultDefault()); }

    Ref<CheckedWall> wallIn(bool startMated = false, bool endMated = false) {
        Ref<CheckedWall> wall = platform::make<CheckedWall>();
        // The settings are copied out, changed and set again as a whole, so the fields not named
        // here keep their values.
        WallSettings s = wall->wallSpec()->settings();
        s.startMated = startMated;
        s.endMated = endMated;
        wall->wallSpec()->setSettings(s);
        wall->setGraphicDocument(&doc);
        wall->setGraphicLayer(&layer);
        return wall;
    }
    // The panel learns of a new selection only through the sync, so changing the selection alone
    // would leave its state on the walls before.
    void select(VLDGraphicPanel::Graphics graphics) {
        panel->selection = std::move(graphics);
        panel->syncPanel();
    }

    FakeDocument doc;
    FakeLayer layer;
    Ref<WallPanel> panel = platform::make<WallPanel>();
};

TEST_F(VLDWallSpecPanelTest, TypedMiterLimitsAreWholeNumbersFromOneToThirty) {
    const Ref<CheckedWall> wall = wallIn();
    select({wall});
    EXPECT_EQ(panel->panelState().miterSliderMin, 1);
    // The slider stops at 25, but a typed limit may go up to 30.
    EXPECT_EQ(panel->panelState().miterSliderMax, 25);
    struct Case {
        double entry;
        double stored;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // All entries go to one wall in turn, so the order matters: NaN and both infinities are
    // ignored and leave the 12 that 12.9 was cut to. Finite values lose their fraction and are
    // held to 1..30, so 31.7 becomes 30 and 0.4 becomes 1.
    const Case cases[] = {{0.4, 1},  {31.7, 30}, {12.9, 12}, {nan, 12},
                          {inf, 12}, {-inf, 12}, {-5, 1},    {7, 7}};
    for (const Case& c : cases) {
        panel->miterLimitAction(c.entry);
        EXPECT_EQ(wall->wallSpec()->settings().miterLimit, c.stored) << c.entry;
    }
    EXPECT_EQ(doc.undo->undoActionName(), "Change Wall Miter Limit");
    EXPECT_EQ(defaultWallSpec()->settings().miterLimit, 4) << "the default stays while a wall is selected";
}

TEST_F(VLDWallSpecPanelTest, TypedThicknessesArePositiveNativeLengthsThroughTheLayerScale) {
    // One unit of the layer is two native units, so a typed 3 is stored as 6 and shown as 3.
    layer.unitLength = 2;
    const Ref<CheckedWall> wall = wallIn();
    select({wall});
    struct Case {
        const char* entry;
        double stored;
        bool refused = false;
    };
    // The sign is dropped, so -6 becomes 6 * 2 = 12. Refused entries keep the 6 stored by the
    // entry before them, so they must stay behind "3". A huge number is cut to the maximum, and a
    // sum is worked out first: 2+1 gives 3, stored as 6.
    const Case cases[] = {
        {"-6", 12},
        {"3", 6},
        {"", 6, true},
        {"   ", 6, true},
        {"abc", 6, true},
        {"cm", 6, true},
        {"1e9", VLDWallSpec::kMaxWallThickness},
        {"2+1", 6},
    };
    for (const Case& c : cases) {
        panel->wallThicknessAction(c.entry);
        EXPECT_DOUBLE_EQ(wall->wallSpec()->settings().wallThickness, c.stored) << '"' << c.entry << '"';
        // No sync is called here, so the action itself has to put the old thickness, 6 / 2 = 3,
        // back into the panel's state.
        if (c.refused) {
            EXPECT_DOUBLE_EQ(panel->panelState().wallThickness, c.stored / 2)
                << '"' << c.entry << "\" shows the thickness kept again";
        }
    }
    panel->wallThicknessAction(std::numeric_limits<double>::quiet_NaN());
    // This is where the 9 comes from: 4.5 without its sign, times the unit length of 2.
    panel->wallThicknessAction(-4.5);
    EXPECT_DOUBLE_EQ(wall->wallSpec()->settings().wallThickness, 9);
    panel->syncPanel();
    EXPECT_DOUBLE_EQ(panel->panelState().wallThickness, 4.5) << "shown in the layer's units";
    EXPECT_EQ(doc.undo->undoActionName(), "Change Wall Thickness");
}

TEST_F(VLDWallSpecPanelTest, MatedEndsTakeJoinsAndFreeEndsTakeCornersNothingSelectedEditsTheDefault) {
    struct Case {
        const char* name;
        bool select;
        bool startMated, endMated;
        bool startMatch, endMatch, startCorners, endCorners;
    };
    // The expected flags are start match, end match, start corners, end corners. An end offers
    // either joins or corners, depending on whether it is mated; the default has no real ends, so
    // everything can be edited.
    const Case cases[] = {
        {"mated start", true, true, false, true, false, false, true},
        {"mated end", true, false, true, false, true, true, false},
        {"free wall", true, false, false, false, false, true, true},
        {"nothing selected", false, false, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        const Ref<CheckedWall> wall = wallIn(c.startMated, c.endMated);
        select(c.select ? VLDGraphicPanel::Graphics{wall} : VLDGraphicPanel::Graphics{});
        const VLDWallSpecPanelState& s = panel->panelState();
        EXPECT_EQ(s.startMatchEnabled, c.startMatch) << c.name;
        EXPECT_EQ(s.endMatchEnabled, c.endMatch) << c.name;
        EXPECT_EQ(s.startCornersEnabled, c.startCorners) << c.name;
        EXPECT_EQ(s.endCornersEnabled, c.endCorners) << c.name;
        EXPECT_EQ(s.matedStartText, c.startMated ? "Joined Start" : "Free Start") << c.name;
    }
    // Nothing selected: the edit goes to the default, and undo on the panel's undo manager is none here.
    const Ref<CheckedWall> untouched = wallIn();
    // The action takes the shape's name, as a menu would pass it, and has to turn it back into the
    // shape that is stored.
    panel->startLeftWallMateAction(*VLDWallSpec::WallCornerShapeName(kWallCornerRound, true));
    EXPECT_EQ(defaultWallSpec()->settings().startLeftWallCornerShape, kWallCornerRound);
    EXPECT_EQ(untouched->wallSpec()->settings().startLeftWallCornerShape, kWallCornerHalfForward);
    panel->syncPanel();
    EXPECT_EQ(panel->panelState().startLeftCorner, "Round");
}

// A joined corner makes sense only at an end with a mate. New walls start without one, so the
// default takes the thickness of 9 but drops both mated flags and gets a plain corner in place of
// the joined relief. The selected wall itself must stay unchanged.
TEST_F(VLDWallSpecPanelTest, UseCurrentKeepsTheWallMatedAndGivesTheDefaultNoMates) {
    const Ref<CheckedWall> wall = wallIn(true, true);
    WallSettings s = wall->wallSpec()->settings();
    s.startLeftWallCornerShape = kWallCornerJoinedRelief;
    s.wallThickness = 9;
    wall->wallSpec()->setSettings(s);
    select({wall});
    panel->useCurrentForNewItemsButtonAction(platform::ModifierFlags{0});
    EXPECT_TRUE(wall->wallSpec()->settings().startMated);
    EXPECT_EQ(wall->wallSpec()->settings().startLeftWallCornerShape, kWallCornerJoinedRelief);
    const WallSettings& fresh = defaultWallSpec()->settings();
    EXPECT_FALSE(fresh.startMated);
    EXPECT_FALSE(fresh.endMated);
    EXPECT_EQ(fresh.startLeftWallCornerShape, kWallCornerHalfBack);
    EXPECT_EQ(fresh.wallThickness, 9);
}

TEST_F(VLDWallSpecPanelTest, AJoinChangeReachesEveryWallThroughItsMateCheckAsOneUndoStep) {
    const Ref<CheckedWall> mated = wallIn(true, false);
    const Ref<CheckedWall> free = wallIn(false, false);
    select({mated, free});
    // Holding the old spec keeps it alive, so the comparison of addresses below cannot be fooled
    // by a new object at the same place.
    const Ref<VLDWallSpec> before = mated->wallSpec();
    panel->startWallMatchAction(*VLDWallSpec::wallMatchStyleName(kWallJoinRound, true));
    for (const Ref<CheckedWall>& wall : {mated, free})
        EXPECT_EQ(wall->wallSpec()->settings().startWallJoinStyle, kWallJoinRound);
    EXPECT_NE(mated->wallSpec().get(), before.get()) << "the wall takes a changed copy";
    // Only an end with a mate has a corner to work out again, so the free wall takes the new style
    // without a check.
    ASSERT_EQ(mated->checks.size(), 1u);
    EXPECT_EQ(mated->checks[0], (Point{0, 0})) << "checked from its mated start";
    EXPECT_TRUE(free->checks.empty());
    EXPECT_EQ(doc.undo->undoActionName(), "Change Start Wall Geometry");

    ASSERT_TRUE(doc.undo->undo());
    for (const Ref<CheckedWall>& wall : {mated, free})
        EXPECT_EQ(wall->wallSpec()->settings().startWallJoinStyle, kWallJoinBevel);
    // A single undo has restored both walls and left nothing behind it, so their changes must have
    // shared one group.
    EXPECT_FALSE(doc.undo->canUndo()) << "one step for both walls";
    ASSERT_TRUE(doc.undo->redo());
    EXPECT_EQ(free->wallSpec()->settings().startWallJoinStyle, kWallJoinRound);
}

// A real canvas is used here, because the flag that must not stay set belongs to the drawing view
// as well as to the panel.
TEST(VLDWallSpecPanelHoldOff, ARefreshLeavesTheDrawingViewFreeToColourTheSelection) {
    CanvasFixture f({platform::make<VLDLayer>()});
    Ref<VLDWallSpecPanel> panel = platform::make<VLDWallSpecPanel>();
    panel->setInspectingDocument(f.document.get());
    panel->syncPanel();
    EXPECT_FALSE(f.view->holdOffColorSync());
    EXPECT_FALSE(panel->holdoffSync());
    // The panel was given a plain pointer to the fixture's document, so it is detached before the
    // fixture goes.
    panel->setInspectingDocument(nullptr);
}

TEST(VLDWallMini, RowsStartInTheirSlotsWithTheMiterSliderHidden) {
    Ref<VLDWallMini> mini = platform::make<VLDWallMini>();
    // The rows are built by this call, so it has to come before the array is read.
    mini->initControlSetArray();
    const auto& sets = *mini->controlSetArray();
    ASSERT_EQ(sets.size(), 12u);
    const auto& first = static_cast<const VLDControlSet&>(*sets[0]);
    EXPECT_EQ(first.controlSetTag(), VLDWallMini::kThicknessRow);
    EXPECT_EQ(first.panelSlotControlSet(), 1);
    const auto& last = static_cast<const VLDControlSet&>(*sets[11]);
    EXPECT_EQ(last.controlSetTag(), VLDWallMini::kMiterSliderRow);
    EXPECT_FALSE(last.includeControlSet());
    EXPECT_EQ(*VLDControlSet::nameWithControlSetTag(last.controlSetTag()), "WallMiterLimitSliderGRFPalette");
    EXPECT_EQ(mini->shortenDividerSlot(), 11u);
    EXPECT_EQ(mini->otherController(), &VLDWallSpecPanel::sharedPanelController());
}

// A drawn wall: a new thickness from the panel shows in its outline at once, and Undo brings the old
// outline back.
TEST_F(VLDWallSpecPanelTest, ASelectedWallTakesTheTypedThicknessOnScreen) {
    // CheckedWall has an empty fill path and so nothing to measure; this wall builds a real
    // outline.
    const Ref<VLDWallLine> wall = platform::make<VLDWallLine>();
    Ref<platform::BezierPath> line = platform::make<platform::BezierPath>();
    line->moveTo({0, 0});
    line->lineTo({100, 0});
    wall->setBezPath(line);
    wall->setGraphicDocument(&doc);
    wall->setGraphicLayer(&layer);
    WallSettings s = wall->wallSpec()->settings();
    s.wallThickness = 10;
    // The wall runs flat along y = 0, so the height of its outline is its thickness.
    s.startLeftWallCornerShape = s.endLeftWallCornerShape = s.endRightWallCornerShape =
        s.startRightWallCornerShape = kWallCornerOpen;
    wall->wallSpec()->setSettings(s);
    // The settings were written straight into the spec and not through the wall, so bounds worked
    // out earlier have to be dropped before measuring.
    wall->invalidateBounds();
    const platform::Rect before = wall->bezPathForDrawing()->bounds();
    EXPECT_DOUBLE_EQ(before.size.height, 10);
    select({wall});
    // Setting up the wall may already have asked for redraws; clearing the list leaves only those
    // caused by the edit.
    doc.controller.view.invalidated.clear();

    panel->wallThicknessAction("24");
    EXPECT_DOUBLE_EQ(wall->bezPathForDrawing()->bounds().size.height, 24) << "the outline follows";
    EXPECT_DOUBLE_EQ(wall->hiddenBounds().size.height, 24);
    EXPECT_FALSE(doc.controller.view.invalidated.empty()) << "the view redraws the wall";

    ASSERT_TRUE(doc.undo->canUndo());
    doc.undo->undo();
    EXPECT_DOUBLE_EQ(wall->wallThickness(), 10);
    EXPECT_DOUBLE_EQ(wall->bezPathForDrawing()->bounds().size.height, 10);
}

// Two drawn walls mated at a right angle: a new start join from the panel re-mates the corner in that join
// on both walls, and one Undo gives both their mitred corner back.
TEST_F(VLDWallSpecPanelTest, ANewJoinReshapesTheCornerOfTwoDrawnWalls) {
    const FakeSelectableGraphicsScope selectableGraphics;
    const auto drawn = [this](Point end) {
        const Ref<VLDWallLine> wall = platform::make<VLDWallLine>();
        Ref<platform::BezierPath> line = platform::make<platform::BezierPath>();
        line->moveTo({0, 0});
        line->lineTo(end);
        wall->setBezPath(line);
        WallSettings s = wall->wallSpec()->settings();
        s.wallThickness = 10;
        s.startWallJoinStyle = kWallJoinMiter;
        wall->wallSpec()->setSettings(s);
        wall->setGraphicDocument(&doc);
        wall->setGraphicLayer(&layer);
        // The walls are never handed to each other, so the document's list is what brings them
        // together for mating.
        doc.graphics.push_back(wall);
        return wall;
    };
    // Both walls start at (0, 0) and leave it at a right angle, so their start ends are the ones
    // that mate.
    const Ref<VLDWallLine> a = drawn({100, 0});
    const Ref<VLDWallLine> b = drawn({0, 100});
    a->checkMateWallEnds();
    ASSERT_EQ(a->startLeftWallCornerShape(), kWallCornerJoinedMiter);
    // Undoing everything also takes back what the first check registered, so the walls are mated
    // again before the panel's edit.
    while (doc.undo->canUndo())
        doc.undo->undo();
    a->checkMateWallEnds();
    select({a});

    panel->startWallMatchAction(*VLDWallSpec::wallMatchStyleName(kWallJoinBevel, true));
    EXPECT_EQ(a->startLeftWallCornerShape(), kWallCornerJoinedBevel);
    // The walls leave the same point, so the left side of one meets the right side of the other.
    // Only the first is selected, yet its mate must take both the new corner and the new join
    // style, or the two outlines would no longer fit.
    EXPECT_EQ(b->startRightWallCornerShape(), kWallCornerJoinedBevel);
    EXPECT_EQ(b->wallSpec()->settings().startWallJoinStyle, kWallJoinBevel);

    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(a->startLeftWallCornerShape(), kWallCornerJoinedMiter);
    EXPECT_EQ(b->startRightWallCornerShape(), kWallCornerJoinedMiter);
}

} // namespace
