/*
 * Drives the connector panel through a fake whose selection the tests set by hand. An edit enters
 * through an action method, and its effect is read from the connectors' specs, the panel state,
 * the fake document's undo manager or the default spec. With connectors selected the edits go to
 * them as undoable steps; with none they go to the default spec that new connectors take. That
 * default is shared by the whole process, so the fixture resets it around each test. Where a test
 * reads the panel state after an action, it calls syncPanel first.
 */
#include "panels/VLDConnectorPanel.h"

#include "PanelFakes.h"
#include "annotations/VLDConnector.h"
#include "annotations/VLDOrthConnector.h"
#include "annotations/VLDOrthogonalPath.h"
#include "foundation/HelpBookFake.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDFineScalePalette.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

using ConnectorPanel = FakeSelectionPanel<VLDConnectorPanel>;

// Popup actions and the panel state carry names, not codes, so the tests translate. The result is
// dereferenced unchecked: pass a code that has a name.
std::string joinName(std::int32_t code) {
    return *VLDConnectorSpec::nameFromOrthogonalJoin(code, true);
}

class VLDConnectorPanelTest : public ::testing::Test {
protected:
    // Clears both the stored preference and the spec held in memory. Removing the key alone would
    // leave a default edited by an earlier test in force.
    void SetUp() override {
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kConnectorSpecDefaultsKey);
        defaultConnectorSpecSlot().set(VLDConnectorSpec::initDefaultDefault());
    }
    // Repeats the reset so that an edited default does not reach other suites in the same process.
    void TearDown() override { SetUp(); }

    // The path is an L with its one corner at (40, 0), which gives the join and radius something
    // to shape. The document must be set because the tests read undo steps from it.
    template <typename Kind> Ref<Kind> connectorIn() {
        Ref<Kind> connector = platform::make<Kind>();
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->appendPoints({{0, 0}, {40, 0}, {40, 40}});
        connector->setBezPath(path);
        connector->setGraphicDocument(&doc);
        return connector;
    }
    // Syncs at once, so the panel state can be read straight after the call.
    void select(VLDGraphicPanel::Graphics graphics) {
        panel->selection = std::move(graphics);
        panel->syncPanel();
    }

    // Declared before the panel and so destroyed after it: the selected graphics the panel holds
    // keep a pointer to this document.
    FakeDocument doc;
    Ref<ConnectorPanel> panel = platform::make<ConnectorPanel>();
};

} // namespace

TEST_F(VLDConnectorPanelTest, CornerControlsServeOrthogonalGraphicsAndNewConnectorsOnly) {
    const Ref<VLDOrthConnector> orthogonal = connectorIn<VLDOrthConnector>();
    // Miter and 7 both differ from the defaults, square and 3, so matching values must have come
    // from the graphic.
    orthogonal->connectionTargetRecord().connectorSpecRef()->setOrthogonalJoin(kOrthogonalJoinMiter);
    orthogonal->connectionTargetRecord().connectorSpecRef()->setOrthogonalJoinRadius(7);
    select({orthogonal});
    EXPECT_TRUE(panel->panelState().joinEnabled);
    EXPECT_EQ(panel->panelState().orthogonalJoin, joinName(kOrthogonalJoinMiter));
    // The spec holds the radius in its own units while the panel shows target units, hence the
    // conversion.
    EXPECT_EQ(panel->panelState().joinRadius.value, panel->scaleToTargetUnits(7));

    // A straight connector greys them and leaves what they showed.
    select({connectorIn<VLDConnector>()});
    EXPECT_FALSE(panel->panelState().joinEnabled);
    EXPECT_FALSE(panel->panelState().joinRadius.enabled);
    EXPECT_EQ(panel->panelState().orthogonalJoin, joinName(kOrthogonalJoinMiter));

    // An empty selection shows the default spec, which replaces the miter left over from before.
    select({});
    EXPECT_TRUE(panel->panelState().joinEnabled);
    EXPECT_EQ(panel->panelState().orthogonalJoin, joinName(kOrthogonalJoinSquare));
    EXPECT_EQ(panel->panelState().joinRadius.value, panel->scaleToTargetUnits(3));
}

TEST_F(VLDConnectorPanelTest, CornerEditsReachEverySelectedConnectorAsOneUndoStep) {
    const Ref<VLDOrthConnector> connector = connectorIn<VLDOrthConnector>();
    // An orthogonal path is also an orthogonal connector, so the loops below can treat both
    // through the base type.
    const Ref<VLDOrthogonalPath> path = connectorIn<VLDOrthogonalPath>();
    select({connector, path});
    panel->orthogonalJoinPopupAction(joinName(kOrthogonalJoinRadius));
    EXPECT_EQ(doc.undo->undoActionName(), "Change Connector Corner Shape");
    // The action takes the radius in the panel's units. It is converted back on the way to the
    // spec, so the 10 is compared with a tolerance.
    panel->joinRadiusAction(panel->scaleToTargetUnits(10));
    EXPECT_EQ(doc.undo->undoActionName(), "Change Connector Corner Radius");
    for (const Ref<VLDOrthConnector>& each : {connector, Ref<VLDOrthConnector>(path)}) {
        EXPECT_EQ(each->connectorSpec().orthogonalJoin(), kOrthogonalJoinRadius);
        EXPECT_NEAR(each->connectorSpec().orthogonalJoinRadius(), 10, 1e-9);
        // The corner is drawn rounded now.
        EXPECT_EQ(each->bezPathForDrawing()->elementAt(2), platform::PathElement::curveTo);
    }
    // What a radius may not be is refused or held.
    panel->joinRadiusAction(std::numeric_limits<double>::quiet_NaN());
    EXPECT_NEAR(connector->connectorSpec().orthogonalJoinRadius(), 10, 1e-9);
    // A negative radius is held at 0 and still recorded as an edit, whereas the NaN before it
    // records nothing.
    panel->joinRadiusAction(-4);
    EXPECT_EQ(connector->connectorSpec().orthogonalJoinRadius(), 0);

    // The stack holds join, radius 10 and radius 0. The first undo brings back 10, the second the
    // initial 3, and the third the square join. A step recorded for the NaN would put this count
    // out.
    ASSERT_TRUE(doc.undo->undo());
    ASSERT_TRUE(doc.undo->undo());
    for (const Ref<VLDOrthConnector>& each : {connector, Ref<VLDOrthConnector>(path)})
        EXPECT_NEAR(each->connectorSpec().orthogonalJoinRadius(), 3, 1e-9);
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(connector->connectorSpec().orthogonalJoin(), kOrthogonalJoinSquare);
    EXPECT_EQ(path->connectorSpec().orthogonalJoin(), kOrthogonalJoinSquare);
    EXPECT_FALSE(doc.undo->canUndo()) << "one step for both graphics per edit";
    // With graphics selected, the default for new connectors must stay as it was.
    EXPECT_EQ(defaultConnectorSpec()->orthogonalJoin(), kOrthogonalJoinSquare);
}

TEST_F(VLDConnectorPanelTest, WithNothingSelectedEditsChangeTheDefaultForNewConnectorsOnly) {
    select({});
    panel->orthogonalJoinPopupAction(joinName(kOrthogonalJoinSmooth));
    panel->connectorResolutionPopupAction(
        *VLDConnectorSpec::nameFromConnectorResolution(kConnectorResolutionCenter, true));
    panel->syncPanel();
    EXPECT_EQ(defaultConnectorSpec()->orthogonalJoin(), kOrthogonalJoinSmooth);
    // A connector made after the edit starts from the changed default.
    EXPECT_EQ(platform::make<VLDOrthConnector>()->connectorSpec().orthogonalJoin(), kOrthogonalJoinSmooth);
    // The edit changes the default in memory and writes nothing to the user defaults.
    EXPECT_TRUE(
        platform::UserDefaults::standardUserDefaults().objectForKey(kConnectorSpecDefaultsKey).isNull());
    // Ends that catch the centre alone show it on, greyed.
    EXPECT_FALSE(panel->panelState().connectCenterEnabled);
    EXPECT_TRUE(panel->panelState().connectCenter);

    panel->dynamicTargetAction(true);
    panel->syncPanel();
    EXPECT_EQ(panel->panelState().range.text, "5.0");
}

TEST_F(VLDConnectorPanelTest, TheDynamicSwitchSetsItsOwnRangeInWhateverUnitsThePanelShows) {
    // One connector serves both rounds. Each round ends with the dynamic switch off, so the next
    // starts from the native range.
    const Ref<VLDConnector> connector = connectorIn<VLDConnector>();
    struct Case {
        const char* name;
        std::int32_t units;
    };
    const Case cases[] = {{"points", VLDUnits::kPoints}, {"millimetres", VLDUnits::kMillimeters}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Units change before the selection, because select syncs the panel and so shows the range
        // in the new units.
        panel->fineScale()->changeUnitsFineScale(VLDUnits::unitsFromIndex(c.units));
        select({connector});
        panel->dynamicTargetAction(true);
        panel->syncPanel();
        EXPECT_TRUE(connector->connectorSpec().dynamicSnapDistance());
        EXPECT_DOUBLE_EQ(connector->connectorSpec().snapDistance(),
                         VLDConnectorSpec::defaultDynamicTargetRange());
        // Handle sizes, not lengths: the same text in every unit.
        EXPECT_EQ(panel->panelState().range.text, "5.0");
        EXPECT_DOUBLE_EQ(panel->panelState().range.low, VLDConnectorPanel::kDynamicRangeLow);

        panel->dynamicTargetAction(false);
        panel->syncPanel();
        EXPECT_FALSE(connector->connectorSpec().dynamicSnapDistance());
        // Switching off sets the native default instead of keeping the 5 of the dynamic range.
        EXPECT_DOUBLE_EQ(connector->connectorSpec().snapDistance(),
                         VLDConnectorSpec::defaultNativeTargetRange());
        // A native range is a length, so the 20 is shown converted and reads differently in
        // millimetres than in points.
        EXPECT_NEAR(panel->panelState().range.value, panel->scaleToTargetUnits(20), 1e-9);
        EXPECT_NEAR(panel->panelState().range.low, panel->scaleToTargetUnits(VLDConnectorPanel::kNativeLow),
                    1e-9);
    }
}

TEST_F(VLDConnectorPanelTest, ResolutionCenterForcesTheCentreSwitchOnAndAnotherShowsTheStoredFlag) {
    const Ref<VLDConnector> connector = connectorIn<VLDConnector>();
    // With the stored flag off, a switch shown as on can come from the resolution alone.
    connector->connectionTargetRecord().connectorSpecRef()->setConnectCenter(false);
    select({connector});
    const auto resolution = [](std::int32_t code) {
        return *VLDConnectorSpec::nameFromConnectorResolution(code, true);
    };
    panel->connectorResolutionPopupAction(resolution(kConnectorResolutionCenter));
    panel->syncPanel();
    EXPECT_TRUE(panel->panelState().connectCenter);
    EXPECT_FALSE(panel->panelState().connectCenterEnabled);

    panel->connectorResolutionPopupAction(resolution(kConnectorResolutionThirds));
    panel->syncPanel();
    EXPECT_FALSE(panel->panelState().connectCenter) << "the stored flag again";
    EXPECT_TRUE(panel->panelState().connectCenterEnabled);
    // Once the switch is enabled again, an edit reaches the stored flag as well as the display.
    panel->connectCenterAction(true);
    panel->syncPanel();
    EXPECT_TRUE(panel->panelState().connectCenter);
    EXPECT_TRUE(connector->connectorSpec().connectCenter());
}

TEST_F(VLDConnectorPanelTest, ChangingTheResolutionOfTwoConnectorsIsOneUndoStep) {
    const Ref<VLDConnector> first = connectorIn<VLDConnector>();
    const Ref<VLDOrthConnector> second = connectorIn<VLDOrthConnector>();
    select({first, second});
    panel->connectorResolutionPopupAction(
        *VLDConnectorSpec::nameFromConnectorResolution(kConnectorResolutionQuarters, true));
    EXPECT_EQ(doc.undo->undoActionName(), "Change Connector Resolution");
    EXPECT_EQ(first->connectorSpec().connectorResolution(), kConnectorResolutionQuarters);
    EXPECT_EQ(second->connectorSpec().connectorResolution(), kConnectorResolutionQuarters);
    // A single undo must take both connectors, though of different types, back to halves, and
    // leave nothing more to undo.
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(first->connectorSpec().connectorResolution(), kConnectorResolutionHalves);
    EXPECT_EQ(second->connectorSpec().connectorResolution(), kConnectorResolutionHalves);
    EXPECT_FALSE(doc.undo->canUndo());
}

TEST_F(VLDConnectorPanelTest, HelpOpensThePanelsPageAndTheFineScalePaletteServesThePanel) {
    {
        // The inner scope limits the fake help book to this one call.
        HelpBookFake help;
        panel->connectorHelpAction();
        EXPECT_EQ(help.anchors, std::vector<std::string>{"connectorPanelVelonmarA"});
    }

    VLDConnectorPanel& shared = VLDConnectorPanel::sharedPanelController();
    // The shared controller outlives this test, so its own scale is kept here and put back at the
    // end.
    const Ref<VLDFineScale> kept = shared.fineScale();
    const std::vector<VLDPanel*> served = VLDFineScalePalette::servedPanels();
    ASSERT_NE(std::find(served.begin(), served.end(), &shared), served.end());
    // A bulk apply gives the panel a copy of the palette's units.
    const Ref<VLDFineScale> source = platform::make<VLDFineScale>();
    // Millimetres are set on the source alone. The panel must then show the same units through a
    // different object, so that later changes to one scale do not alter the other.
    source->changeUnitsFineScale(VLDUnits::unitsFromIndex(VLDUnits::kMillimeters));
    VLDFineScalePalette::applyFineScale(*source, {&shared});
    EXPECT_EQ(shared.fineScale()->unitsFineScale()->units(), VLDUnits::kMillimeters);
    EXPECT_NE(shared.fineScale().get(), source.get());
    shared.setFineScale(kept);
}
