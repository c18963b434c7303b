/*
 * Works a dimension panel's controls and checks the dimensions on the selected paths, the state
 * the panel shows for them and the undo steps. measuredPath() gives a path with a fresh dimension
 * and a layer whose scale the test controls; select() makes it the selection and syncs the panel,
 * then an action is called and the dimension is read again. Typed lengths go through
 * scaleToTargetUnits, because the panel's units need not be those the dimension keeps. With
 * nothing selected, edits go to a shared default dimension, which the fixture saves and restores.
 */
#include "panels/VLDDimensionPanel.h"
#include "panels/PanelGraphicFakes.h"

#include "PanelFakes.h"
#include "annotations/VLDDimension.h"
#include "annotations/VLDFullDimension.h"
#include "annotations/VLDReportDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using platform::Ref;

namespace {

using DimensionPanel = FakeSelectionPanel<VLDDimensionPanel>;

// A path that takes a dimension, as the dimension graphics do.
class DimensionPath : public VLDBezier {
public:
    bool acceptsDimension() const override { return true; }
};

// A layer whose drawing scale is in the units the test gives.
class ScaledLayer : public FakeLayer {
public:
    // The panel finds the drawing units through the path's layer, so setting the units of scale
    // changes which forms it offers.
    const VLDScale* layerScale() const override { return scale.get(); }
    Ref<VLDScale> scale = platform::make<VLDScale>();
};

// The cast is unchecked: the path must have an annotation, and that must be a dimension, as on
// paths from measuredPath(). Tests call this again after an edit, so they look at the annotation
// the path has now.
VLDDimension& dimensionOf(const VLDBezier& path) {
    return static_cast<VLDDimension&>(*path.annotation());
}

std::string formName(std::int32_t form) {
    return *VLDDimension::dimensionFormName(form, true);
}

// A missing item is recorded as a failure besides returning false, so a case that expects a
// disabled form cannot pass because the form is absent.
bool formEnabled(const VLDDimensionPanelState& state, std::int32_t form) {
    for (const VLDDimensionPanelState::Item& item : state.formItems)
        if (item.title == formName(form))
            return item.enabled;
    ADD_FAILURE() << "no item " << formName(form);
    return false;
}

class VLDDimensionPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are copied out because the default is one shared object; a second reference
        // to it would change along with it. copyDimensionSettings takes the destination first.
        kept = VLDDimension::initDefaultDefault();
        copyDimensionSettings(*kept, *defaultDimension());
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(VLDDimensionPanel::kUserDefaultKey);
    }
    void TearDown() override {
        copyDimensionSettings(*defaultDimension(), *kept);
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(VLDDimensionPanel::kUserDefaultKey);
    }

    // variables sets the kind of dimension, which decides the witness lengths it has. The layer is
    // passed as a plain pointer to a fixture member.
    Ref<DimensionPath> measuredPath(std::int32_t variables = VLDDimension::kVariablesFull) {
        const Ref<DimensionPath> path = squareIn<DimensionPath>(doc);
        const Ref<VLDDimension> dimension = VLDDimension::initDefaultDefault();
        dimension->setDimensionVariablesInUse(variables);
        path->setAnnotation(dimension);
        path->setGraphicLayer(&layer);
        return path;
    }
    void select(VLDGraphicPanel::Graphics graphics) {
        panel->selection = std::move(graphics);
        panel->syncPanel();
    }

    FakeDocument doc;
    ScaledLayer layer;
    // Declared after doc and layer, so the panel and its selection are released before the
    // document and the layer those graphics point to.
    Ref<DimensionPanel> panel = platform::make<DimensionPanel>();
    Ref<VLDDimension> kept;
};

TEST_F(VLDDimensionPanelTest, ThePrecisionIndexIsKeptAcrossForms) {
    const Ref<DimensionPath> path = measuredPath();
    select({path});
    panel->dimFormPopupAction(formName(VLDDimension::kFormFractions));
    panel->dimPrecisionPopupAction("1/16");
    // Runs the deferred panel sync now, so that the panel state read below is up to date.
    flushDeferredPanelSync();
    // The stored precision is an index into the current form's list. Whole units are 0, followed
    // by 1/2, 1/4, 1/8 and 1/16, which makes 1/16 index 4; in the decimal form the same index
    // stands for four places.
    EXPECT_EQ(dimensionOf(*path).dimensionPrecision(), 4);
    EXPECT_EQ(panel->dimensionPanelState().precision, "1/16");
    EXPECT_EQ(panel->dimensionPanelState().precisionItems.size(), 7u) << "whole units and six fractions";

    panel->dimFormPopupAction(formName(VLDDimension::kFormDecimal));
    flushDeferredPanelSync();
    EXPECT_EQ(dimensionOf(*path).dimensionPrecision(), 4);
    EXPECT_EQ(panel->dimensionPanelState().precision, ".0000");
    EXPECT_EQ(doc.undo->undoActionName(), "Change Dimension Form");

    const std::size_t steps = doc.undo->undoCount();
    panel->dimPrecisionPopupAction("no such precision");
    EXPECT_EQ(dimensionOf(*path).dimensionPrecision(), 4) << "an unknown title is refused";
    EXPECT_EQ(doc.undo->undoCount(), steps);
}

TEST_F(VLDDimensionPanelTest, TheDrawingUnitsDecideTheFeetAndYardsForms) {
    struct Case {
        const char* name;
        Ref<VLDUnits> units;
        bool feetInches, fractionFeetInches, yardsFeet;
    };
    // Both feet-and-inches forms need a drawing in feet or inches, and the yards form one in feet,
    // yards or miles, so feet is the one unit here that enables all three.
    const Case cases[] = {
        {"feet", VLDUnits::feet(), true, true, true},
        {"inches", VLDUnits::inches(), true, true, false},
        {"yards", VLDUnits::yards(), false, false, true},
        {"miles", VLDUnits::miles(), false, false, true},
        {"rods", VLDUnits::rods(), false, false, false},
        {"centimetres", VLDUnits::cm(), false, false, false},
    };
    const Ref<DimensionPath> path = measuredPath();
    for (const Case& c : cases) {
        // The units are set before select(), whose sync works out which forms are enabled.
        layer.scale->setUnits(c.units);
        select({path});
        const VLDDimensionPanelState& state = panel->dimensionPanelState();
        EXPECT_EQ(formEnabled(state, VLDDimension::kFormFeetInches), c.feetInches) << c.name;
        EXPECT_EQ(formEnabled(state, VLDDimension::kFormFractionFeetInches), c.fractionFeetInches) << c.name;
        EXPECT_EQ(formEnabled(state, VLDDimension::kFormYardsFeet), c.yardsFeet) << c.name;
        EXPECT_TRUE(formEnabled(state, VLDDimension::kFormDecimal)) << c.name;
    }
}

TEST_F(VLDDimensionPanelTest, TheWitnessTabShowsOnlyTheVariablesTheKindOfDimensionHas) {
    panel->setPanelTabSelection(VLDDimensionPanel::kWitnessTab);
    const Ref<DimensionPath> report = measuredPath(VLDDimension::kVariablesReport);
    select({report});
    const auto itemEnabled = [this](std::int32_t variable) {
        for (const VLDDimensionPanelState::Item& item : panel->dimensionPanelState().witnessLabelItems)
            if (item.title == VLDDimensionPanel::witnessLineVariableText(variable))
                return item.enabled;
        return false;
    };
    EXPECT_TRUE(itemEnabled(VLDDimensionPanel::kWitnessStandoff));
    EXPECT_TRUE(itemEnabled(VLDDimensionPanel::kWitnessExtension));
    EXPECT_FALSE(itemEnabled(VLDDimensionPanel::kWitnessLength));
    EXPECT_FALSE(itemEnabled(VLDDimensionPanel::kWitnessGap));

    // A variable the dimension lacks can still be chosen: the panel remembers the choice, but
    // shows "NA", disables the field and ignores a typed value.
    panel->labelWitnessLinePopupAction(
        VLDDimensionPanel::witnessLineVariableText(VLDDimensionPanel::kWitnessLength));
    EXPECT_EQ(panel->inspectingReport(), VLDDimensionPanel::kWitnessLength);
    EXPECT_EQ(panel->dimensionPanelState().witnessValue.text, "NA");
    EXPECT_FALSE(panel->dimensionPanelState().witnessValue.enabled);
    const std::size_t steps = doc.undo->undoCount();
    panel->valueWitnessLineAction(panel->scaleToTargetUnits(77));
    EXPECT_EQ(doc.undo->undoCount(), steps) << "Length is no variable of a report dimension";

    panel->labelWitnessLinePopupAction(
        VLDDimensionPanel::witnessLineVariableText(VLDDimensionPanel::kWitnessStandoff));
    EXPECT_TRUE(panel->dimensionPanelState().witnessValue.enabled);
    // 6 is converted to the panel's units here and back again by the action, so it has to arrive
    // as 6 within rounding.
    panel->valueWitnessLineAction(panel->scaleToTargetUnits(6));
    EXPECT_NEAR(dimensionOf(*report).reportStandoff(), 6, 1e-9);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Witness Line");

    const Ref<DimensionPath> full = measuredPath(VLDDimension::kVariablesFull);
    select({full});
    panel->labelWitnessLinePopupAction(
        VLDDimensionPanel::witnessLineVariableText(VLDDimensionPanel::kWitnessLength));
    panel->valueWitnessLineAction(panel->scaleToTargetUnits(60));
    EXPECT_NEAR(dimensionOf(*full).dimensionSize(), 60, 1e-9);
    EXPECT_EQ(panel->inspectingReport(), VLDDimensionPanel::kWitnessStandoff) << "each kind keeps its own";
}

// A knob drag names the length it changes; the panel shows that length for that kind of dimension only,
// and once the panel is gone nobody is told.
TEST_F(VLDDimensionPanelTest, AKnobDragTellsThePanelWhichLengthItChanges) {
    const Ref<VLDFullDimension> full = platform::make<VLDFullDimension>();
    // Nothing is selected or synced here: the setter itself reports which length it changes, and
    // the panel picks that up.
    full->checkAndSetDimensionSize(150);
    EXPECT_EQ(panel->inspectingFull(), VLDDimensionPanel::kWitnessLength);
    full->checkAndSetDimensionOverhang(5);
    EXPECT_EQ(panel->inspectingFull(), VLDDimensionPanel::kWitnessExtension);

    noteDimensionInspecting(DimensionInspecting::report, kInspectReportArm);
    noteDimensionInspecting(DimensionInspecting::centerMark, kInspectFaintLine);
    // The arm of a report appears as Extension and the faint line of a centre mark as Gap, since
    // the panel has one set of names for the lengths of the different kinds.
    EXPECT_EQ(panel->inspectingReport(), VLDDimensionPanel::kWitnessExtension);
    EXPECT_EQ(panel->inspectingCenterMark(), VLDDimensionPanel::kWitnessGap);
    EXPECT_EQ(panel->inspectingFull(), VLDDimensionPanel::kWitnessExtension) << "each kind keeps its own";

    // Drops the fixture's reference to the panel. The two calls after it have no result to
    // compare; they pass by not reaching a destroyed panel.
    panel = nullptr;
    noteDimensionInspecting(DimensionInspecting::report, kInspectReportStandoff);
    full->checkAndSetDimensionStandoff(2);
}

TEST_F(VLDDimensionPanelTest, EditingThePrefixKeepsTheMeasuredPart) {
    const Ref<DimensionPath> path = measuredPath();
    // The rebuild puts the measured value into the text. It comes before select(), so the panel
    // loads the finished text.
    dimensionOf(*path).rebuildAnnotationForPath(*path, VLDColorModification::noColorMod());
    select({path});
    const std::u16string before = dimensionOf(*path).annotateText()->string();
    const platform::Range measured = dimensionOf(*path).dimensionRange();
    ASSERT_GT(measured.length, 0u);
    VLDAnnoTextView& view = panel->annotateTextView();
    // An empty range at 0 is a caret before the first character, so the insertion replaces
    // nothing.
    view.setSelectedRange(platform::makeRange(0, 0));
    view.insertText("L=");

    const VLDDimension& changed = dimensionOf(*path);
    // "L=" is two characters long, so the measured range has to start two further on; left where
    // it was, it would cover part of the prefix.
    EXPECT_EQ(changed.dimensionRange().location, measured.location + 2);
    EXPECT_EQ(changed.annotateText()->string().substr(0, 2), u"L=");
    EXPECT_EQ(changed.annotateText()->string().substr(2), before);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Dimension Text");
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(dimensionOf(*path).annotateText()->string(), before);
}

TEST_F(VLDDimensionPanelTest, TheBoxLineWidthIsShownAndTakenInThePanelsUnits) {
    const Ref<DimensionPath> path = measuredPath();
    select({path});
    panel->dimLineCheckboxAction(true);
    panel->dimLineWidthAction(panel->scaleToTargetUnits(3));
    EXPECT_NEAR(dimensionOf(*path).dimensionBoxStyle()->lineWidth(), 3, 1e-9);
    EXPECT_NEAR(panel->dimensionPanelState().lineWidth.value, panel->scaleToTargetUnits(3), 1e-9);

    const std::size_t steps = doc.undo->undoCount();
    // NaN and infinity are refused without an undo step. A finite value out of range is used after
    // correction: -1e300 loses its sign and is then cut to the limit.
    panel->dimLineWidthAction(std::nan(""));
    panel->dimVoidAction(std::numeric_limits<double>::infinity());
    EXPECT_EQ(doc.undo->undoCount(), steps);
    panel->dimVoidAction(-1e300);
    EXPECT_DOUBLE_EQ(dimensionOf(*path).dimensionVoid(), VLDPanel::kTypedLengthLimit)
        << "made positive, held";
}

TEST_F(VLDDimensionPanelTest, EachControlNamesItsOwnUndoStep) {
    struct Case {
        const char* name;
        std::function<void(VLDDimensionPanel&)> act;
        const char* undoName;
    };
    const Case cases[] = {
        {"line box", [](VLDDimensionPanel& p) { p.dimLineCheckboxAction(true); }, "Change Dimension Line"},
        {"fill box", [](VLDDimensionPanel& p) { p.dimFillCheckboxAction(true); }, "Change Dimension Fill"},
        {"arrow at start", [](VLDDimensionPanel& p) { p.arrowAtStartCheckboxAction(true); },
         "Change Dimension Arrow at Start"},
        {"arrow at end", [](VLDDimensionPanel& p) { p.arrowAtEndCheckboxAction(false); },
         "Change Dimension Arrow at End"},
        {"units",
         [](VLDDimensionPanel& p) { p.dimUnitsPopupAction(*VLDDimension::dimensionUnitsName(434, true)); },
         "Change Dimension Units"},
        {"leading zero", [](VLDDimensionPanel& p) { p.dimLeadingZeroCheckboxAction(false); },
         "Change Leading Zero"},
        {"witness line", [](VLDDimensionPanel& p) { p.valueWitnessLineAction(p.scaleToTargetUnits(5)); },
         "Change Witness Line"},
    };
    panel->setPanelTabSelection(VLDDimensionPanel::kWitnessTab);
    for (const Case& c : cases) {
        // A fresh path keeps one case's change out of the next. The undo manager is shared, but
        // the seven names differ, so a case that registered nothing would still show the previous
        // name and fail.
        const Ref<DimensionPath> path = measuredPath();
        select({path});
        c.act(*panel);
        EXPECT_EQ(doc.undo->undoActionName(), c.undoName) << c.name;
    }
}

TEST_F(VLDDimensionPanelTest, ChangingSeveralDimensionsChangesOnlyTheOneSetting) {
    const Ref<DimensionPath> first = measuredPath();
    const Ref<DimensionPath> second = measuredPath();
    // The forms are made to differ so that copying the lead's whole dimension onto the other path,
    // instead of the one setting, would show up below.
    dimensionOf(*second).setDimensionForm(VLDDimension::kFormFractions);
    select({first, second});
    doc.undo->beginUndoGrouping();
    panel->dimUnitsPopupAction(*VLDDimension::dimensionUnitsName(VLDDimension::kUnitsFull, true));
    panel->dimFillColorAction(platform::Color::calibratedRGB(1, 0, 0));
    doc.undo->endUndoGrouping();
    for (const Ref<DimensionPath>& path : {first, second}) {
        EXPECT_EQ(dimensionOf(*path).dimensionUnits(), VLDDimension::kUnitsFull);
        EXPECT_DOUBLE_EQ(dimensionOf(*path).dimensionBoxStyle()->fillColor()->redComponent(), 1);
    }
    EXPECT_EQ(dimensionOf(*second).dimensionForm(), VLDDimension::kFormFractions);
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(dimensionOf(*first).dimensionUnits(), VLDDimension::kUnitsNothing);
}

TEST_F(VLDDimensionPanelTest, AConnectorsSnappingIsChangedWithUndoAndBadRangesAreRefused) {
    const Ref<VLDFullDimension> connector = platform::make<VLDFullDimension>();
    connector->setGraphicDocument(&doc);
    select({connector});
    EXPECT_TRUE(panel->dimensionPanelState().connectorEnabled);
    const std::size_t before = doc.undo->undoCount();
    // A copy, so that the edits below cannot alter what the end of the test compares with.
    const Ref<VLDConnectorSpec> original = connector->connectorSpec().copy();
    // Dynamic snapping is switched off first if it is on, so that turning it on below is a real
    // change with its own undo step.
    if (original->dynamicSnapDistance())
        panel->dynamicTargetAction(false);

    flushDeferredPanelSync();
    panel->dynamicTargetAction(true);
    EXPECT_TRUE(connector->connectorSpec().dynamicSnapDistance());
    EXPECT_DOUBLE_EQ(connector->connectorSpec().snapDistance(),
                     VLDConnectorSpec::defaultDynamicTargetRange());
    EXPECT_EQ(doc.undo->undoActionName(), "Change Dynamic Target");
    flushDeferredPanelSync();
    panel->connectorRangeAction(2.5);
    EXPECT_DOUBLE_EQ(connector->connectorSpec().snapDistance(), 2.5) << "a dynamic range is taken as it is";

    const std::size_t steps = doc.undo->undoCount();
    panel->connectorRangeAction(std::nan(""));
    EXPECT_EQ(doc.undo->undoCount(), steps);
    // Finite but far too large, so it is held at the maximum, unlike the NaN before it, which is
    // refused.
    panel->connectorRangeAction(1e300);
    EXPECT_DOUBLE_EQ(connector->connectorSpec().snapDistance(), VLDConnectorSpec::kMaxSnapDistance);

    // The number of steps depends on whether dynamic snapping had to be switched off first, so the
    // loop goes by the starting count. The ASSERT leaves the test if an undo fails; otherwise the
    // count might not fall and the loop would not end.
    while (doc.undo->undoCount() > before)
        ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(connector->connectorSpec().dynamicSnapDistance(), original->dynamicSnapDistance());
    EXPECT_DOUBLE_EQ(connector->connectorSpec().snapDistance(), original->snapDistance());
}

TEST_F(VLDDimensionPanelTest, WithNothingSelectedChangesGoToTheDefaultForNewDimensionsOnly) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    select({});
    panel->dimFillColorAction(platform::Color::calibratedRGB(0, 0, 1));
    panel->dimFormPopupAction(formName(VLDDimension::kFormFractions));
    EXPECT_DOUBLE_EQ(defaultDimension()->dimensionBoxStyle()->fillColor()->blueComponent(), 1);
    EXPECT_EQ(defaultDimension()->dimensionForm(), VLDDimension::kFormFractions);
    // The panel's target is the default object itself, not a copy, so the edits above took effect
    // without an extra step to apply them.
    EXPECT_EQ(panel->dimensionPanelTarget(), defaultDimension().get());
    EXPECT_EQ(doc.undo->undoCount(), 0u);
    EXPECT_TRUE(defaults.objectForKey(VLDDimensionPanel::kUserDefaultKey).isNull());

    // Up to here the changed default lived in memory alone; with this flag the settings are also
    // stored, as a dictionary.
    panel->useCurrentForNewItemsButtonAction(VLDPanel::kPermanentDefaultFlag);
    EXPECT_TRUE(defaults.objectForKey(VLDDimensionPanel::kUserDefaultKey).isDictionary());

    // With the flag the stored settings are dropped too, and the form goes from fractions back to
    // decimal.
    panel->useDefaultForNewItemsButtonAction(VLDPanel::kPermanentDefaultFlag);
    EXPECT_EQ(defaultDimension()->dimensionForm(), VLDDimension::kFormDecimal) << "the factory dimension";
    EXPECT_TRUE(defaults.objectForKey(VLDDimensionPanel::kUserDefaultKey).isNull());
}

} // namespace
