/*
 * Drives a blend panel through a fake selection: a test builds a blend from small outlines,
 * selects it, calls an action as a control would, then reads the panel state, the blend itself and
 * the name of the newest undo step. The panel takes its state from the blend when it is synced, so
 * a test that changes the blend directly syncs again before it looks at that state. The default
 * blend settings live outside the fixture, in the user defaults and in a shared slot, and are
 * reset before and after a test.
 */
#include "panels/VLDBlendPanel.h"

#include "PanelFakes.h"
#include "attributes/VLDGraphicStyle.h"
#include "effects/VLDBlend.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

using BlendPanel = FakeSelectionPanel<VLDBlendPanel>;

// Popup actions take the displayed title, not the code. The result is dereferenced unchecked, so
// the code must be one that has a name.
std::string spacingName(std::int32_t code) {
    return *VLDBlendSpecRec::nameFromBlendSpacing(code, true);
}

class VLDBlendPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stored entry and the slot in memory are separate, so both are put back. Otherwise
        // settings that one test makes the default would turn up in the blends of the next.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kBlendDefaultsKey);
        defaultBlendSpecSlot().set(VLDBlendSpec::initDefaultDefault());
    }
    void TearDown() override { SetUp(); }

    // A member of the given outline, line colour and width (fill only when asked).
    Ref<VLDBezier> member(const Ref<platform::BezierPath>& outline, double width = 1, bool fillOnly = false) {
        const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
        graphic->setBezPath(outline);
        const Ref<VLDMutableGraphicStyle> style = platform::make<VLDMutableGraphicStyle>();
        // Exactly one of line and fill is drawn, which decides where the panel reads and writes
        // this member's colour.
        style->setDrawsLine(!fillOnly);
        style->setDrawsFill(fillOnly);
        // Both colours are set whichever is drawn: red for the line, blue for the fill. One colour
        // component is then enough to tell which of the two the panel shows or has changed.
        style->setLineColor(platform::Color::deviceRGB(1, 0, 0));
        style->setFillColor(platform::Color::deviceRGB(0, 0, 1));
        style->setLineWidth(width);
        graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        return graphic;
    }
    // An open zigzag with the number of segments asked for. line(30, 3) runs through (0, 30), (10,
    // 31), (20, 30) and (30, 31).
    static Ref<platform::BezierPath> line(double y, int segments = 1) {
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({0, y});
        for (int i = 1; i <= segments; ++i)
            path->lineTo({10.0 * i, y + (i % 2)});
        return path;
    }
    // A closed outline with four corners, for the tests that move the start point.
    static Ref<platform::BezierPath> square(double x) {
        return platform::BezierPath::pathWithRect(platform::makeRect(x, 0, 10, 10));
    }
    // A blend in painting order, scope "Individual", one record per member.
    Ref<VLDBlend> blendOf(std::vector<Ref<VLDGraphic>> members, std::uint64_t current = 1) {
        const Ref<VLDBlend> blend = platform::make<VLDBlend>();
        blend->blendSpec()->setBlendOrder(kBlendOrderPainting);
        blend->blendSpec()->setBlendScope(kBlendScopeIndividual);
        for (const Ref<VLDGraphic>& each : members)
            blend->groupAddGraphic(each);
        blend->setGraphicDocument(&doc);
        // The index counts from zero and is set once the members are in. The default of 1 is the
        // middle of three members, which has an interval on either side, and the last of two.
        blend->setLastTickledMember(current);
        return blend;
    }
    // Replaces the selection and syncs at once, so the state can be read straight after the call.
    void select(VLDGraphicPanel::Graphics graphics) {
        panel->selection = std::move(graphics);
        panel->syncPanel();
    }
    const VLDBlendPanelState& shown() const { return panel->panelState(); }

    // Declared before the panel, so it is destroyed after it and outlives whatever the panel still
    // refers to.
    FakeDocument doc;
    Ref<BlendPanel> panel = platform::make<BlendPanel>();
};

} // namespace

TEST_F(VLDBlendPanelTest, WithNothingSelectedOnlyScopeAndOrderServeAndChangesAreDropped) {
    select({});
    EXPECT_FALSE(shown().positionEnabled || shown().colorEnabled || shown().widthEnabled ||
                 shown().startEnabled);
    EXPECT_FALSE(shown().before.stepsEnabled || shown().before.spacingEnabled || shown().after.colorEnabled);
    // The expected text goes through the panel's own formatter, so the check holds whatever unit
    // or number format the panel uses.
    EXPECT_EQ(shown().widthText, panel->panelTargetFormatter().stringFromNumber(1));
    EXPECT_EQ(shown().scope, *VLDBlendSpec::nameFromBlendScope(kBlendScopeAll, true))
        << "the factory default";

    panel->scopePopupAction(*VLDBlendSpec::nameFromBlendScope(kBlendScopeIndividual, true));
    panel->syncPanel();
    // The sync comes first so that the popup has been rebuilt. The choice must have reached
    // neither the default settings nor the display.
    EXPECT_EQ(defaultBlendSpec()->blendScope(), kBlendScopeAll);
    EXPECT_EQ(shown().scope, *VLDBlendSpec::nameFromBlendScope(kBlendScopeAll, true));
}

// Typed counts and percents are held to what the panel takes; a typed count makes the interval manual.
TEST_F(VLDBlendPanelTest, TypedStepsAndPercentsAreBoundedAndNamedAsOneUndoStep) {
    // With two members the current one is the last, so the "before" controls act on record 0.
    const Ref<VLDBlend> blend = blendOf({member(line(0)), member(line(50))});
    select({blend});
    struct Case {
        bool space;
        double typed;
        double fraction;
        std::int64_t steps;
        const char* undo;
    };
    // Percents are stored as fractions from 0.1 to 500, so 150 gives 1.5, 5 is raised to 10
    // percent and 60000 is cut to 50000. Counts run from 1 to 2000. The value that is not typed
    // must keep its default, 1.1 for the fraction and 10 for the steps.
    const Case cases[] = {
        {true, 150, 1.5, 10, "Change Before Blend Percent"},
        {true, 5, 0.1, 10, "Change Before Blend Percent"},
        {true, 60000, 500, 10, "Change Before Blend Percent"},
        {false, 0, 1.1, 1, "Change Before Steps"},
        {false, -3, 1.1, 1, "Change Before Steps"},
        {false, 5000, 1.1, 2000, "Change Before Steps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh spec in each round keeps the result of one case out of the next. It needs two
        // records, one per member, because the scope is "Individual".
        const Ref<VLDBlendSpec> reset = VLDBlendSpec::initDefaultDefault();
        reset->setBlendScope(kBlendScopeIndividual);
        reset->setBlendOrder(kBlendOrderPainting);
        reset->setBlendSpecRecs({platform::make<VLDBlendSpecRec>(), platform::make<VLDBlendSpecRec>()});
        // The count cases start from automatic spacing so that the change to manual can be seen.
        reset->blendSpecRecs()[0]->setBlendSpacing(c.space ? kBlendSpacingSpace : kBlendSpacingAuto);
        blend->setBlendSpec(reset);
        // The sync must come before the typing: the same field is a percent or a count depending
        // on the spacing just set.
        panel->syncPanel();
        EXPECT_EQ(shown().before.label, c.space ? "Overlap" : "Steps");
        panel->beforeStepsAction(c.typed);
        const VLDBlendSpecRec& rec = *blend->blendSpec()->blendSpecRecs()[0];
        EXPECT_NEAR(rec.blendFillFraction(), c.fraction, 1e-12);
        EXPECT_EQ(rec.blendSteps(), c.steps);
        EXPECT_EQ(rec.blendSpacing(), c.space ? kBlendSpacingSpace : kBlendSpacingManual);
        EXPECT_EQ(doc.undo->undoActionName(), c.undo);
    }
    // The settings come back whole with undo.
    ASSERT_TRUE(doc.undo->undo());
    // The last case typed a count over automatic spacing. A single undo has to bring the spacing
    // back too, not just the number.
    EXPECT_EQ(blend->blendSpec()->blendSpecRecs()[0]->blendSpacing(), kBlendSpacingAuto);

    panel->syncPanel();
    panel->afterBlendSpacingPopupAction(spacingName(kBlendSpacingSpace));
    EXPECT_EQ(doc.undo->undoActionName(), "Change After Spacing");
    panel->orderPopupAction(*VLDBlendSpec::nameFromBlendOrder(kBlendOrderTops, true));
    EXPECT_EQ(doc.undo->undoActionName(), "Change Blend Order");
    EXPECT_EQ(blend->blendSpec()->blendOrder(), kBlendOrderTops);
}

TEST_F(VLDBlendPanelTest, PositionsOutsideTheMembersSelectTheFirstWithUndo) {
    const Ref<VLDBlend> blend = blendOf({member(line(0)), member(line(20)), member(line(40))}, 2);
    select({blend});
    for (const std::int64_t typed : {std::int64_t{-1}, std::int64_t{3}}) {
        // Starts each round away from member 0. Without this the second round would pass even if
        // the action did nothing.
        blend->setLastTickledMember(2);
        panel->positionAction(typed);
        // A position past the end is not clamped to the last member: with members 0 to 2, both -1
        // and 3 lead to 0.
        EXPECT_EQ(blend->lastTickledMember(), 0u) << typed;
        EXPECT_EQ(doc.undo->undoActionName(), "Change Blend Position");
    }
    panel->positionAction(1);
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(blend->lastTickledMember(), 0u);
}

TEST_F(VLDBlendPanelTest, StartsWrapAroundClosedMembersOnly) {
    const Ref<VLDBlend> blend = blendOf({member(square(0)), member(line(30, 3)), member(square(60))}, 0);
    select({blend});
    EXPECT_TRUE(shown().startEnabled);
    // The upper limit shown is higher than the last start, so values past 3 can be typed and have
    // to wrap.
    EXPECT_EQ(shown().startHigh, 5);
    struct Case {
        std::int64_t typed;
        std::int64_t start;
    };
    // Starts on a square run from 0 to 3, so -1 becomes 3, 4 becomes 0 and 2 stays. The cases
    // build on each other, since the start is not reset between them.
    for (const Case& c : {Case{-1, 3}, Case{4, 0}, Case{2, 2}}) {
        panel->positionStartAction(c.typed);
        EXPECT_EQ(blend->blendSpec()->blendSpecRecs()[0]->blendStart(), c.start) << c.typed;
    }
    EXPECT_EQ(doc.undo->undoActionName(), "Change Blend Start");
    ASSERT_TRUE(doc.undo->undo());
    // The undo takes back the last case alone, from 2 to the 0 that the case before it left.
    EXPECT_EQ(blend->blendSpec()->blendSpecRecs()[0]->blendStart(), 0);

    blend->setLastTickledMember(1);
    panel->syncPanel();
    EXPECT_FALSE(shown().startEnabled) << "an open path";
    EXPECT_EQ(shown().start, 0);

    // The last member's start is its record's, the one the drawing uses.
    blend->blendSpec()->blendSpecRecs()[2]->setBlendStart(3);
    blend->setLastTickledMember(2);
    panel->syncPanel();
    EXPECT_EQ(shown().start, 3);
    panel->positionStartAction(1);
    EXPECT_EQ(blend->blendSpec()->blendSpecRecs()[2]->blendStart(), 1);
}

TEST_F(VLDBlendPanelTest, MatchNeedsEqualSegmentCountsAndAllServesTheFirstInterval) {
    // Three segments meet four before the current member, and four meet four after it, so one
    // interval refuses matching and the other allows it.
    const Ref<VLDBlend> blend = blendOf({member(line(0, 3)), member(line(20, 4)), member(line(40, 4))}, 1);
    blend->blendSpec()->blendSpecRecs()[0]->setBlendMatch(kBlendMatchVertex);
    select({blend});
    EXPECT_FALSE(shown().before.matchEnabled);
    EXPECT_EQ(shown().before.match, *VLDBlendSpecRec::nameFromBlendMatch(kBlendMatchAlong, true));
    // The sync writes to the blend as well as to the display: the vertex match set above on
    // unequal outlines is turned back to "along" in the record itself.
    EXPECT_EQ(blend->blendSpec()->blendSpecRecs()[0]->blendMatch(), kBlendMatchAlong);
    EXPECT_TRUE(shown().after.matchEnabled);

    blend->blendSpec()->setBlendScope(kBlendScopeAll);
    panel->syncPanel();
    EXPECT_FALSE(shown().after.spacingEnabled) << "only the first member speaks for all intervals";
    blend->setLastTickledMember(0);
    panel->syncPanel();
    EXPECT_TRUE(shown().after.spacingEnabled);
    EXPECT_TRUE(shown().after.stepsEnabled);
    // Under this scope the master record stands for the intervals, so the spacing is changed there
    // and not in a member's record.
    blend->blendSpec()->masterBlendSpecRec()->setBlendSpacing(kBlendSpacingAuto);
    panel->syncPanel();
    EXPECT_FALSE(shown().after.stepsEnabled) << "an automatic count is not typed";
}

TEST_F(VLDBlendPanelTest, WidthSliderAndColoursFollowTheMembersWithTheirOwnUndo) {
    Ref<VLDBezier> wide = member(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 100, 60)), 6);
    const Ref<VLDBezier> filled = member(square(200), 1, true);
    const Ref<VLDBlend> blend = blendOf({member(line(0), 2), wide, filled}, 0);
    select({blend});
    // The slider's upper end depends on the current member: 5 for the short line, 20 for the 100 ×
    // 60 rectangle. Both are converted to the units the panel displays.
    EXPECT_NEAR(shown().widthHigh, panel->scaleToTargetUnits(5), 1e-9);
    blend->setLastTickledMember(1);
    panel->syncPanel();
    EXPECT_NEAR(shown().widthHigh, panel->scaleToTargetUnits(20), 1e-9);
    // The fill-only neighbour shows its fill, and a colour given to it goes there.
    ASSERT_TRUE(shown().after.color);
    EXPECT_EQ(shown().after.color->blueComponent(), 1);
    panel->afterColorAction(platform::Color::deviceRGB(0, 1, 0));
    EXPECT_EQ(filled->graphicStyle()->fillColor()->greenComponent(), 1);
    EXPECT_EQ(filled->graphicStyle()->lineColor()->redComponent(), 1) << "the line keeps its colour";
    EXPECT_EQ(doc.undo->undoActionName(), "Change After Color");
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(filled->graphicStyle()->fillColor()->blueComponent(), 1);

    // The action takes display units and the style keeps its own, so 3 is converted on the way in
    // and compared unconverted.
    panel->positionLineWidthAction(panel->scaleToTargetUnits(3));
    EXPECT_NEAR(wide->graphicStyle()->lineWidth(), 3, 1e-9);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Position Line Width");
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_NEAR(wide->graphicStyle()->lineWidth(), 6, 1e-9);
    panel->positionColorAction(platform::Color::deviceRGB(0, 0, 0));
    // This member draws its line, so black goes to the line colour and its red component falls
    // from 1 to 0.
    EXPECT_EQ(wide->graphicStyle()->lineColor()->redComponent(), 0);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Position Color");
}

TEST_F(VLDBlendPanelTest, APermanentUseCurrentStoresTheSettingsThatLaterBlendsStartFrom) {
    const Ref<VLDBlend> blend = blendOf({member(line(0)), member(line(20))});
    // Any count other than the default of 10 would do; it marks these settings so they can be
    // recognised in the later blend.
    blend->blendSpec()->blendSpecRecs()[0]->setBlendSteps(33);
    select({blend});
    panel->useCurrentForNewItemsButtonAction(platform::ModifierFlags{0});
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().objectForKey(kBlendDefaultsKey).isNull())
        << "a plain click keeps the choice in memory";
    panel->useCurrentForNewItemsButtonAction(VLDPanel::kPermanentDefaultFlag);
    const platform::PlistValue stored =
        platform::UserDefaults::standardUserDefaults().objectForKey(kBlendDefaultsKey);
    EXPECT_EQ(stored, blend->blendSpec()->propertyListRepresentation());
    // Made after the permanent click, so its two records and the count of 33 can only come from
    // the defaults.
    const Ref<VLDBlend> later = platform::make<VLDBlend>();
    ASSERT_EQ(later->blendSpec()->blendSpecRecs().size(), 2u);
    EXPECT_EQ(later->blendSpec()->blendSpecRecs()[0]->blendSteps(), 33);
}
