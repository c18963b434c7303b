/*
 * Drives the arrow panel through the methods its controls call, then reads back the selected
 * line's arrow, the undo name, the shown panel state or the stored defaults. A typical test builds
 * a line with lineIn, gives it an arrow with arrowWith, passes it to select so the panel syncs,
 * and runs one action inside step. Arrows and styles are changed by making a mutable copy, editing
 * it and setting an immutable one back, so tests read the line's arrow again after an action. The
 * default arrow lives outside the panel, which is why the fixture restores factory defaults around
 * each test. The last test checks the compact form against the full one.
 */
#include "panels/VLDArrowPanel.h"
#include "panels/PanelGraphicFakes.h"

#include "PanelFakes.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "panels/VLDArrowMini.h"
#include "panels/VLDControlSet.h"
#include "panels/VLDTransferPanels.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using platform::Ref;

namespace {

using ArrowPanel = FakeSelectionPanel<VLDArrowPanel>;

// Starts from a newly made arrow, so a test names just the settings it cares about and the rest
// keep their defaults. Some expectations lean on those defaults, such as size 8 and line width
// fraction 0.25 where a NaN is typed.
Ref<const VLDArrow> arrowWith(const std::function<void(VLDMutableArrow&)>& change) {
    Ref<VLDMutableArrow> arrow = platform::make<VLDMutableArrow>();
    change(*arrow);
    return VLDArrow::withArrow(*arrow);
}

// Makes a custom arrow shape that is switched on, from a rectangle running from x 0 to the given
// width and from y -2 to 2. The width serves to tell shapes apart: 3 and 5 give paths that do not
// match each other.
Ref<const VLDArrowShape> shapeOn(double width) {
    Ref<VLDMutableArrowShape> shape = VLDMutableArrowShape::withArrowShape(*VLDArrowShape::withBezierPath(
        platform::BezierPath::pathWithRect(platform::makeRect(0, -2, width, 4))));
    // The on flag goes in as a property list boolean, not as a plain bool.
    shape->setOnArrowShapeParameter(platform::PlistValue::boolean(true));
    return VLDArrowShape::withArrowShape(*shape);
}

// A straight line in the document with a style of its own.
Ref<VLDBezier> lineIn(FakeDocument& doc, double width = 1, unsigned cap = kLineCapButt) {
    Ref<VLDBezier> line = squareIn(doc);
    Ref<platform::BezierPath> path = platform::make<platform::BezierPath>();
    path->moveTo({0, 0});
    path->lineTo({100, 0});
    line->setBezPath(path);
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*line->graphicStyle());
    style->setLineWidth(width);
    style->setLineCapStyle(cap);
    line->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    return line;
}

// The document and panel are new for each test, but the default arrow and the user defaults are
// shared by the whole process. Restoring them before the test guards against what ran earlier, and
// restoring them afterwards keeps this test's changes from later ones.
class VLDArrowPanelTest : public ::testing::Test {
protected:
    void SetUp() override { panel->restoreFactoryDefaults(); }
    void TearDown() override { panel->restoreFactoryDefaults(); }

    // Setting the selection is not enough: the sync makes the panel take up the arrows of the new
    // graphics. Tests that put another arrow straight on a line call this again before the next
    // action. An empty list makes the panel work on the default arrow.
    void select(VLDGraphicPanel::Graphics graphics) {
        panel->selection = std::move(graphics);
        panel->syncPanel();
    }
    // One user step: the action inside its own undo group.
    void step(const std::function<void()>& action) {
        // The group is closed before the test goes on, so a later undo() takes back this action
        // alone and undoActionName() gives the name this action left.
        doc.undo->beginUndoGrouping();
        action();
        doc.undo->endUndoGrouping();
    }

    FakeDocument doc;
    Ref<ArrowPanel> panel = platform::make<ArrowPanel>();
};

TEST_F(VLDArrowPanelTest, TheAttributeBarCommandsChangeTheLeadsArrowUnderTheirNames) {
    struct Case {
        const char* undoName;
        // All these commands take no argument and return nothing, so one pointer type covers the
        // whole table.
        void (VLDArrowPanel::*command)();
        std::function<void(const VLDArrow&)> expect;
    };
    // Each row starts from pitch 150 and size 10. Fatter lowers the pitch by 18 degrees to 132,
    // while Thinner raises it by just 9 to 159, so one does not undo the other. The sizes do
    // mirror each other: 10 * 1.35 = 13.5 and 10 / 1.35 is about 7.41. The commands for both ends
    // and for neither end share the undo name "Arrow At End".
    const Case cases[] = {
        {"Fatter", &VLDArrowPanel::setArrowFatter,
         [](const VLDArrow& a) { EXPECT_NEAR(a.arrowPitchInDegrees(), 132, 1e-9); }},
        {"Thinner", &VLDArrowPanel::setArrowThinner,
         [](const VLDArrow& a) { EXPECT_NEAR(a.arrowPitchInDegrees(), 159, 1e-9); }},
        {"Bigger", &VLDArrowPanel::setArrowBigger,
         [](const VLDArrow& a) { EXPECT_NEAR(a.arrowSize(), 13.5, 1e-9); }},
        {"Smaller", &VLDArrowPanel::setArrowSmaller,
         [](const VLDArrow& a) { EXPECT_NEAR(a.arrowSize(), 10 / 1.35, 1e-9); }},
        {"Arrow At Start", &VLDArrowPanel::arrowOnStartAction,
         [](const VLDArrow& a) { EXPECT_TRUE(a.arrowAtFrontEnd() && !a.arrowAtBackEnd()); }},
        {"Arrow At End", &VLDArrowPanel::arrowOnEndAction,
         [](const VLDArrow& a) { EXPECT_TRUE(!a.arrowAtFrontEnd() && a.arrowAtBackEnd()); }},
        {"Arrow At End", &VLDArrowPanel::arrowOnBothAction,
         [](const VLDArrow& a) { EXPECT_TRUE(a.arrowAtFrontEnd() && a.arrowAtBackEnd()); }},
        {"Arrow At End", &VLDArrowPanel::arrowOffBothAction,
         [](const VLDArrow& a) { EXPECT_TRUE(!a.arrowAtFrontEnd() && !a.arrowAtBackEnd()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undoName);
        const Ref<VLDBezier> line = lineIn(doc);
        // With the back end already on, Arrow At Start has to switch that end off as well as
        // switch the front on.
        line->setArrow(arrowWith([](VLDMutableArrow& a) {
            a.setArrowPitchInDegrees(150);
            a.setArrowSize(10);
            a.setArrowAtBackEnd(true);
        }));
        select({line});
        // The outer parentheses are required, because a function call binds tighter than the .*
        // operator.
        step([&] { ((*panel).*c.command)(); });
        c.expect(*line->arrow());
        EXPECT_EQ(doc.undo->undoActionName(), c.undoName);
    }
}

TEST_F(VLDArrowPanelTest, OnlyArrowsThatAreNotReliefAreMovedOutForARoundCap) {
    // A line 4 wide with a round cap moves an offset arrow's tip out by 0.51 of its width.
    struct Case {
        std::int32_t reference;
        unsigned cap;
        bool tweak;
        double offset;
    };
    // The first row meets all three conditions, an offset reference, a round cap and a request for
    // the adjustment, and gets 4 * 0.51 = 2.04. The next two rows each drop one condition. The
    // relief rows ask for the adjustment with a round and a square cap and still get 0.
    const Case cases[] = {
        {kReferenceArrowOffset, kLineCapRound, true, 2.04}, {kReferenceArrowOffset, kLineCapRound, false, 0},
        {kReferenceArrowOffset, kLineCapButt, true, 0},     {kReferenceArrowRelief, kLineCapRound, true, 0},
        {kReferenceArrowRelief, kLineCapSquare, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reference << " cap " << c.cap << " tweak " << c.tweak);
        const Ref<VLDBezier> line = lineIn(doc, 4, c.cap);
        select({line});
        // The new arrow carries no offset of its own, so whatever is read back afterwards was
        // added by applyArrow.
        panel->applyArrow(arrowWith([&c](VLDMutableArrow& a) {
                              a.setReferenceArrow(c.reference);
                              a.setArrowAtBackEnd(true);
                          }),
                          c.tweak);
        EXPECT_NEAR(line->arrow()->arrowOffset(), c.offset, 1e-9);
    }
    // The start check box asks for the adjustment.
    const Ref<VLDBezier> line = lineIn(doc, 4, kLineCapRound);
    // This arrow has no end switched on, so the check box has to turn on the front end and work
    // out the offset in the same action.
    line->setArrow(arrowWith([](VLDMutableArrow& a) { a.setReferenceArrow(kReferenceArrowOffset); }));
    select({line});
    step([&] { panel->arrowAtStartCheckboxAction(true); });
    EXPECT_TRUE(line->arrow()->arrowAtFrontEnd());
    EXPECT_NEAR(line->arrow()->arrowOffset(), 2.04, 1e-9);
}

TEST_F(VLDArrowPanelTest, WithSeveralGraphicsAFormChangesOnlyArrowsThatShowWhileStartPutsHeadsOnAll) {
    // The two arrows differ in size as well as in heads. The sizes 12 and 5 later show that an
    // action edits each graphic's own arrow and does not copy one arrow onto both.
    const Ref<VLDBezier> withArrows = lineIn(doc);
    const Ref<VLDBezier> plain = lineIn(doc);
    withArrows->setArrow(arrowWith([](VLDMutableArrow& a) {
        a.setArrowAtBackEnd(true);
        a.setArrowSize(12);
    }));
    plain->setArrow(arrowWith([](VLDMutableArrow& a) { a.setArrowSize(5); }));
    select({withArrows, plain});

    const std::string dot = *VLDArrow::arrowFormName(kArrowFormDot, true);
    // The popup passes the item's title, which the panel turns back into a form. The line without
    // heads keeps the solid form here, although a lone selected arrow without heads would be given
    // one on the back end.
    step([&] { panel->arrowFormPopupAction(dot); });
    EXPECT_EQ(withArrows->arrow()->arrowForm(), kArrowFormDot);
    EXPECT_EQ(plain->arrow()->arrowForm(), kArrowFormSolid);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Arrow Style");

    step([&] { panel->arrowAtStartCheckboxAction(true); });
    EXPECT_TRUE(withArrows->arrow()->arrowAtFrontEnd());
    EXPECT_TRUE(plain->arrow()->arrowAtFrontEnd());
    // Each keeps its own other settings.
    EXPECT_DOUBLE_EQ(withArrows->arrow()->arrowSize(), 12);
    EXPECT_DOUBLE_EQ(plain->arrow()->arrowSize(), 5);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Arrow At Start");

    // The form change and the check box were separate steps, so this single undo takes back the
    // front ends.
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_FALSE(plain->arrow()->arrowAtFrontEnd());
}

TEST_F(VLDArrowPanelTest, CustomChangesNothingAndNoneOrAFormSetTheEnds) {
    const Ref<VLDBezier> line = lineIn(doc);
    const Ref<const VLDArrow> before = arrowWith([](VLDMutableArrow& a) { a.setArrowSize(9); });
    line->setArrow(before);
    select({line});
    // The field works in the panel's target units, so the 11 is converted before it is passed in.
    // The step also leaves a known undo name, against which the next action is checked.
    step([&] { panel->arrowSizeTextFieldAction(panel->scaleToTargetUnits(11)); });
    const Ref<const VLDArrow> sized = line->arrow();
    panel->arrowFormPopupAction("Custom");
    // Comparing pointers is stricter than comparing settings: "Custom" must not even replace the
    // arrow with an equal copy. The undo name is still the one from the size change, so nothing
    // new was registered.
    EXPECT_EQ(line->arrow().get(), sized.get());
    EXPECT_EQ(doc.undo->undoActionName(), "Change Arrow Style");

    // A form for an arrow with no end on puts a head on the back end.
    step([&] { panel->arrowFormPopupAction(*VLDArrow::arrowFormName(kArrowFormOpen, true)); });
    EXPECT_EQ(line->arrow()->arrowForm(), kArrowFormOpen);
    EXPECT_TRUE(line->arrow()->arrowAtBackEnd());
    EXPECT_FALSE(line->arrow()->arrowAtFrontEnd());

    step([&] { panel->arrowFormPopupAction("None"); });
    EXPECT_FALSE(line->arrow()->arrowAtBackEnd());
    EXPECT_FALSE(line->arrow()->arrowIsOn());

    // setArrowToForm applies whole, under its own name.
    select({line});
    // The step before left both ends off, so this also has to switch the back end on. Its undo
    // name, "Change Arrow", differs from the popup's "Change Arrow Style".
    step([&] { panel->setArrowToForm(kArrowFormBar); });
    EXPECT_EQ(line->arrow()->arrowForm(), kArrowFormBar);
    EXPECT_TRUE(line->arrow()->arrowAtBackEnd());
    EXPECT_EQ(doc.undo->undoActionName(), "Change Arrow");
}

// Covers how the popup treats custom shapes. A custom shape on one end alone stays in use and the
// form goes to the standard end. With custom shapes on both ends no standard end is left to show
// the form, so both give way and are saved in the history first.
TEST_F(VLDArrowPanelTest, AFormKeepsACustomStartBesideAStandardEndAndRecordsTwoCustomEnds) {
    const Ref<VLDBezier> line = lineIn(doc);
    const Ref<const VLDArrowShape> start = shapeOn(3);
    const Ref<const VLDArrowShape> end = shapeOn(5);
    // Both ends are on but just the start has a custom shape, so the back end is drawn with the
    // standard form.
    line->setArrow(arrowWith([&](VLDMutableArrow& a) {
        a.setArrowAtFrontEnd(true);
        a.setArrowAtBackEnd(true);
        a.setStartArrowShape(start);
    }));
    select({line});
    step([&] { panel->arrowFormPopupAction(*VLDArrow::arrowFormName(kArrowFormDiode, true)); });
    ASSERT_TRUE(line->arrow()->startArrowShape());
    EXPECT_TRUE(line->arrow()->startArrowShape()->onArrowShape());
    EXPECT_EQ(line->arrow()->arrowForm(), kArrowFormDiode);
    // The custom start is still in use, so there is nothing to save.
    EXPECT_TRUE(panel->historyCustomShapes().empty());

    line->setArrow(arrowWith([&](VLDMutableArrow& a) {
        a.setArrowAtFrontEnd(true);
        a.setArrowAtBackEnd(true);
        a.setStartArrowShape(start);
        a.setEndArrowShape(end);
    }));
    select({line});
    step([&] { panel->arrowFormPopupAction(*VLDArrow::arrowFormName(kArrowFormDot, true)); });
    const Ref<const VLDArrow> changed = line->arrow();
    // The two ends are not treated alike: the start shape is removed altogether, while the end
    // shape stays on the arrow with its flag switched off.
    EXPECT_FALSE(changed->startArrowShape());
    ASSERT_TRUE(changed->endArrowShape());
    EXPECT_FALSE(changed->endArrowShape()->onArrowShape());
    EXPECT_EQ(changed->arrowForm(), kArrowFormDot);
    // The start shape is recorded before the end shape, so the shape 3 wide comes first and the
    // one 5 wide comes second, in the newest place.
    ASSERT_EQ(panel->historyCustomShapes().size(), 2U);
    EXPECT_TRUE(panel->historyCustomShapes()[0]->matchesArrowShapePath(start->arrowShapePath().get()));
    EXPECT_TRUE(panel->historyCustomShapes()[1]->matchesArrowShapePath(end->arrowShapePath().get()));
}

TEST_F(VLDArrowPanelTest, TypedValuesAreBoundedAndBadNumbersChangeNothing) {
    struct Case {
        const char* name;
        // The width cases run with the arrow using the curve's colors. The miter cases run with
        // that off and read the limit from the arrow's own graphic style.
        bool pathColors;
        std::function<void(VLDArrowPanel&)> edit;
        std::function<double(const VLDArrow&)> read;
        double expected;
    };
    const auto fraction = [](const VLDArrow& a) { return a.arrowLineWidthFraction(); };
    const auto miter = [](const VLDArrow& a) { return a.arrowGraphicStyle()->miterLimit(); };
    const auto size = [](const VLDArrow& a) { return a.arrowSize(); };
    // A NaN compares false with every bound, so plain minimum and maximum checks let it through.
    // It needs its own row for each field.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Width is typed in percent and stored as a fraction held between 0.05 and 50: 6000 % would be
    // 60 and becomes 50, and 30 % becomes 0.3. The miter limit is held between 1 and 30 and loses
    // its decimals without rounding, so 7.9 becomes 7. Size is held between 0 and 10000. A NaN row
    // expects the value the arrow had before: 0.25, 10 or 8.
    const Case cases[] = {
        {"width -5 %", true, [](VLDArrowPanel& p) { p.arrowStrokeWidthTextFieldAction(-5); }, fraction, 0.05},
        {"width 6000 %", true, [](VLDArrowPanel& p) { p.arrowStrokeWidthTextFieldAction(6000); }, fraction,
         50},
        {"width 30 %", true, [](VLDArrowPanel& p) { p.arrowStrokeWidthTextFieldAction(30); }, fraction, 0.3},
        {"width NaN", true, [nan](VLDArrowPanel& p) { p.arrowStrokeWidthTextFieldAction(nan); }, fraction,
         0.25},
        {"miter 0.5", false, [](VLDArrowPanel& p) { p.miterLimitTextFieldAction(0.5); }, miter, 1},
        {"miter 45.7", false, [](VLDArrowPanel& p) { p.miterLimitTextFieldAction(45.7); }, miter, 30},
        {"miter 7.9", false, [](VLDArrowPanel& p) { p.miterLimitTextFieldAction(7.9); }, miter, 7},
        {"miter NaN", false, [nan](VLDArrowPanel& p) { p.miterLimitTextFieldAction(nan); }, miter, 10},
        {"size NaN", true, [nan](VLDArrowPanel& p) { p.arrowSizeTextFieldAction(nan); }, size, 8},
        {"size huge", true, [](VLDArrowPanel& p) { p.arrowSizeTextFieldAction(1e300); }, size, 10000},
        {"size negative", true, [](VLDArrowPanel& p) { p.arrowSizeTextFieldAction(-4); }, size, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDBezier> line = lineIn(doc);
        line->setArrow(arrowWith([&c](VLDMutableArrow& a) {
            a.setArrowAtBackEnd(true);
            a.setUseCurveFillAndStrokeColor(c.pathColors);
            Ref<VLDMutableGraphicStyle> style =
                VLDMutableGraphicStyle::withGraphicStyle(*a.arrowGraphicStyle());
            // Gives the miter a known starting value, which the NaN row must find unchanged.
            style->setMiterLimit(10);
            a.setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        }));
        select({line});
        step([&] { c.edit(*panel); });
        EXPECT_NEAR(c.read(*line->arrow()), c.expected, 1e-9);
    }
}

// Checks what the panel shows after a sync, with no action called.
TEST_F(VLDArrowPanelTest, TheRefreshShowsWidthAsPercentAndDisablesTheMiterForRoundAndBevelJoins) {
    for (const unsigned join : {kLineJoinMiter, kLineJoinRound, kLineJoinBevel}) {
        SCOPED_TRACE(join);
        const Ref<VLDBezier> line = lineIn(doc);
        line->setArrow(arrowWith([join](VLDMutableArrow& a) {
            a.setArrowAtBackEnd(true);
            a.setArrowLineWidthFraction(0.3);
            Ref<VLDMutableGraphicStyle> style =
                VLDMutableGraphicStyle::withGraphicStyle(*a.arrowGraphicStyle());
            style->setLineJoinStyle(join);
            a.setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        }));
        select({line});
        // This is a reference to the panel's own state, so it is taken after select has refreshed
        // it.
        const VLDArrowPanelState& shown = panel->panelState();
        EXPECT_EQ(shown.miter.enabled, join == kLineJoinMiter);
        // For round and bevel joins the miter row shows "NA" and its control rests at 5.5,
        // whatever limit the style holds.
        if (join != kLineJoinMiter) {
            EXPECT_EQ(shown.miter.text, "NA");
            EXPECT_DOUBLE_EQ(shown.miter.value, 5.5);
        }
        EXPECT_EQ(shown.widthLabel, "Percent:");
        // The fraction 0.3 is shown as 30. The control runs from 5 to 75, a narrower range than
        // typing allows, since a typed width may reach a fraction of 50, or 5000 %.
        EXPECT_DOUBLE_EQ(shown.width.value, 30);
        EXPECT_DOUBLE_EQ(shown.width.min, 5);
        EXPECT_DOUBLE_EQ(shown.width.max, 75);
        EXPECT_TRUE(shown.size.enabled);
    }
    // Nothing on: the rows that need an arrowhead are off, the wells white.
    const Ref<VLDBezier> bare = lineIn(doc);
    // Sets an arrow explicitly, so the result does not depend on what the fake document's graphic
    // came with.
    bare->setArrow(arrowWith([](VLDMutableArrow&) {}));
    select({bare});
    EXPECT_FALSE(panel->panelState().size.enabled);
    EXPECT_FALSE(panel->panelState().angle.enabled);
    EXPECT_FALSE(panel->panelState().eachSegmentEnabled);
    // Start must stay enabled here, since it is one of the ways to put a first head on the arrow.
    EXPECT_TRUE(panel->panelState().startEnabled);
    EXPECT_EQ(panel->panelState().form, "None");
}

TEST_F(VLDArrowPanelTest, TheFormListIsBuiltOnlyWhenFirstNeededAndTabsAboveTwoStoreTheFirst) {
    // A new panel has not built the list yet, and neither has the call to restoreFactoryDefaults
    // in SetUp.
    EXPECT_FALSE(panel->arrowMenusBuilt());
    select({});
    // The default arrow has no heads: the short list stays.
    EXPECT_FALSE(panel->arrowMenusBuilt());
    EXPECT_EQ(panel->panelState().formItems, (std::vector<std::string>{"None", "Custom"}));

    const Ref<VLDBezier> line = lineIn(doc);
    // One end switched on is enough to need the full list, because the popup must now show the
    // name of the arrow's form.
    line->setArrow(arrowWith([](VLDMutableArrow& a) {
        a.setArrowAtFrontEnd(true);
        a.setArrowForm(kArrowFormBox);
    }));
    select({line});
    EXPECT_TRUE(panel->arrowMenusBuilt());
    const VLDArrowPanelState& shown = panel->panelState();
    // The full list is the form names plus four more items. "None" at the front and "Custom" at
    // the back are two of them.
    EXPECT_EQ(shown.formItems.size(), VLDArrow::arrowFormNameStrings().size() + 4);
    EXPECT_EQ(shown.formItems.front(), "None");
    EXPECT_EQ(shown.formItems.back(), "Custom");
    EXPECT_EQ(shown.form, *VLDArrow::arrowFormName(kArrowFormBox, true));

    // The user shows the style tab; an index above 2 is stored as the first tab and shows nothing else.
    panel->tabViewDidSelectPanelTab(VLDArrowPanel::kStyleTab);
    EXPECT_EQ(panel->storedPanelTabIndex(), VLDArrowPanel::kStyleTab);
    panel->setPanelTabSelection(3);
    EXPECT_EQ(panel->storedPanelTabIndex(), 0U);
    // The stored index and the shown tab may differ: 0 is stored while the style tab stays in
    // view.
    EXPECT_EQ(panel->panelTabSelection(), VLDArrowPanel::kStyleTab);
}

// With nothing selected the actions edit the default arrow. They run outside step because no undo
// should be registered, and the count of 0 confirms it.
TEST_F(VLDArrowPanelTest, WithoutSelectionTheDefaultChangesWithoutUndoAndCommandClickStoresIt) {
    select({});
    panel->arrowAtEndCheckboxAction(true);
    panel->setArrowBigger();
    EXPECT_TRUE(defaultArrow()->arrowAtBackEnd());
    // The default size of 8 grows by the same factor as a selected arrow's, to 10.8.
    EXPECT_NEAR(defaultArrow()->arrowSize(), 8 * 1.35, 1e-9);
    EXPECT_EQ(doc.undo->undoCount(), 0U);

    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Without the command key the click leaves the user defaults untouched; with it the default
    // arrow is written as a dictionary. The arrow is then rebuilt from that dictionary, which
    // shows that the stored form can be read back.
    panel->useCurrentForNewItemsButtonAction(platform::ModifierFlags{0});
    EXPECT_TRUE(defaults.objectForKey(kArrowDefaultsKey).isNull());
    panel->useCurrentForNewItemsButtonAction(platform::kCommandKeyFlag);
    const platform::PlistValue stored = defaults.objectForKey(kArrowDefaultsKey);
    ASSERT_TRUE(stored.isDictionary());
    EXPECT_TRUE(VLDArrow::withImmutablePropertyList(stored)->arrowAtBackEnd());

    // With the command key this does two things: it removes the stored entry and puts the default
    // arrow itself back, so the back end is off again.
    panel->useDefaultForNewItemsButtonAction(platform::kCommandKeyFlag);
    EXPECT_TRUE(defaults.objectForKey(kArrowDefaultsKey).isNull());
    EXPECT_FALSE(defaultArrow()->arrowAtBackEnd());
}

// The hand-over object and the defaultArrow() function reach the same default arrow. Setting it
// this way lasts no longer than the process, as nothing goes into the user defaults.
TEST_F(VLDArrowPanelTest, TheHandOverDefaultIsWhatNewGraphicsGetAndIsNotStored) {
    VLDTransferPanels handOver;
    const Ref<const VLDArrow> both = arrowWith([](VLDMutableArrow& a) {
        a.setArrowAtFrontEnd(true);
        a.setArrowAtBackEnd(true);
        a.setArrowForm(1);
    });
    handOver.setDefaultArrow(both);
    EXPECT_EQ(defaultArrow(), both);
    EXPECT_EQ(handOver.defaultArrow(), both);
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().objectForKey(kArrowDefaultsKey).isNull());
}

// The compact form: its sixteen rows, and the full form's state and actions.
TEST(VLDArrowMiniTest, SixteenRowsOfTheFullFormsControlsTheFirstSixShown) {
    using Mini = VLDArrowMini;
    struct Expected {
        std::int32_t tag;
        VLDMiniRow::Kind kind;
    };
    using K = VLDMiniRow::Kind;
    // The order of this table matters: a row's index is also its slot in the palette, and the tags
    // rise by one from 400001.
    const Expected expected[] = {
        {400001, K::checkbox},      {400002, K::checkbox}, {400003, K::slider},   {400004, K::popup},
        {400005, K::slider},        {400006, K::slider},   {400007, K::checkbox}, {400008, K::colorCheckbox},
        {400009, K::colorCheckbox}, {400010, K::slider},   {400011, K::popup},    {400012, K::checkbox},
        {400013, K::text},          {400014, K::text},     {400015, K::text},     {400016, K::text},
    };
    Ref<FakeSelectionPanel<Mini>> mini = platform::make<FakeSelectionPanel<Mini>>();
    // The control sets are not there until this call builds them, so it has to come before
    // controlSetArray is read.
    mini->initControlSetArray();
    const auto& sets = *mini->controlSetArray();
    ASSERT_EQ(sets.size(), 16U);
    for (std::size_t i = 0; i < Mini::kRowCount; ++i) {
        SCOPED_TRACE(i);
        // The array holds a general control set type. The cast confirms that each row is a single
        // control set before its tag and control are read.
        const auto* set = dynamic_cast<const VLDSingleControlSet*>(sets[i].get());
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->paletteTag(), Mini::kPanelPaletteTag);
        EXPECT_EQ(set->controlSetTag(), expected[i].tag);
        EXPECT_EQ(Mini::rowTable()[i].kind, expected[i].kind);
        EXPECT_EQ(set->control(), mini->miniRows().control(i));
        EXPECT_EQ(set->panelSlotControlSet(), static_cast<std::int64_t>(i));
        // Rows 0 to 5 are shown at first, and the other ten exist but are left out.
        EXPECT_EQ(set->includeControlSet(), i < 6);
        EXPECT_EQ(mini->miniRows().label(i)->representedControlSet(), set);
        // Just the two color rows, tags 400008 and 400009, carry a nested color well. It must be
        // the same object the mini rows hand out, and the other rows must have none.
        if (expected[i].kind == K::colorCheckbox) {
            EXPECT_NE(dynamic_cast<const VLDColorCheckboxControlSet*>(set)->colorWellControlSet(), nullptr);
            EXPECT_EQ(dynamic_cast<const VLDColorCheckboxControlSet*>(set)->colorWellControlSet(),
                      mini->miniRows().colorWell(i));
        } else {
            EXPECT_EQ(mini->miniRows().colorWell(i), nullptr);
        }
    }
    EXPECT_EQ(mini->furlDividerSlot(), 2U);
    EXPECT_EQ(mini->rollupDividerSlot(), 3U);
    EXPECT_EQ(mini->shortenDividerSlot(), 4U);
    EXPECT_EQ(mini->panelForm(), VLDPanel::kPanelFormMini);
    // The compact form points to the shared full panel and uses the very same fine scale object,
    // not one of its own.
    EXPECT_EQ(mini->otherController(), &VLDArrowPanel::sharedPanelController());
    EXPECT_EQ(mini->fineScale().get(), VLDArrowPanel::sharedPanelController().fineScale().get());

    FakeDocument doc;
    const Ref<VLDBezier> line = lineIn(doc);
    // No end is on yet, so the check box action below puts on the first head. Fatter then gives
    // 132 from 150, as it does in the full form.
    line->setArrow(arrowWith([](VLDMutableArrow& a) { a.setArrowPitchInDegrees(150); }));
    mini->selection = {line};
    mini->syncPanel();
    mini->arrowAtEndCheckboxAction(true);
    mini->setArrowFatter();
    EXPECT_TRUE(line->arrow()->arrowAtBackEnd());
    EXPECT_NEAR(line->arrow()->arrowPitchInDegrees(), 132, 1e-9);
    // Syncs again so that the state read next comes from the changed arrow.
    mini->syncPanel();
    EXPECT_TRUE(mini->panelState().end);
    EXPECT_TRUE(mini->panelState().size.enabled);
}

} // namespace
