/*
 * Tests the hatch panel's actions on selected graphics, on the default hatch used when nothing is
 * selected, and on the stored defaults. A test assigns `selection` directly and calls syncPanel,
 * which brings the panel's state in line with it; actions then change the graphics, and the state
 * is synced again where needed. Hatches are replaced and not edited in place, so comparing
 * pointers tells whether one was changed or put back. The default hatch outlives a single test, so
 * the fixture restores the factory defaults before and after each.
 */
#include "panels/VLDHatchPanel.h"
#include "panels/PanelGraphicFakes.h"

#include "NamedListFixtures.h"
#include "PanelFakes.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchPath.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "model/VLDGroup.h"

#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Ref;

namespace {

// The panel with the test's selection and, for the default's own steps, an undo manager of its own.
class HatchPanel : public FakeSelectionPanel<VLDHatchPanel> {
public:
    // Decides at each call from the current selection, so assigning `selection` also switches the
    // undo manager that the next action records in. The pointer from ownUndo is not owned by the
    // caller and stays valid while this panel holds its reference.
    platform::UndoManager* undoManager() const override {
        return selection.empty() ? ownUndo.get() : FakeSelectionPanel<VLDHatchPanel>::undoManager();
    }
    // The lambda runs while the panel is constructed, so grouping by event is already off when the
    // manager is first handed out.
    Ref<platform::UndoManager> ownUndo = [] {
        Ref<platform::UndoManager> made = platform::make<platform::UndoManager>();
        made->setGroupsByEvent(false);
        return made;
    }();
};

// Copies the factory hatch, lets `change` edit the mutable copy and returns an immutable hatch
// made from it. Settings that `change` leaves alone keep their factory values, so a test names
// only what it is about. `change` must hold a callable, since an empty std::function throws when
// called.
Ref<const VLDHatch> hatchWith(const std::function<void(VLDMutableHatch&)>& change) {
    Ref<VLDMutableHatch> hatch = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
    change(*hatch);
    return VLDHatch::withHatch(*hatch);
}

// A family whose lines lie closer than they are wide: it cannot be walked, turned or not.
Ref<const VLDHatchPath> crowdedFamily() {
    Ref<VLDMutableHatchPath> made = VLDMutableHatchPath::withHatchPath(*VLDHatchPath::sharedDefaultDefault());
    made->setLinewidthHatchPath(1);
    // The offset is about 0.71 long, so neighbouring lines are at most that far apart whichever
    // way they run, which is less than their width of 1.
    made->setOffsetVectorHatchPath({0.5, 0.5});
    return VLDHatchPath::withHatchPath(*made);
}

class HatchPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel->restoreFactoryDefaults();
        // With grouping by event off, the groups on this manager are the ones that act opens and
        // closes.
        doc.undo->setGroupsByEvent(false);
    }
    // Also restored afterwards, so that a default changed here does not reach tests outside this
    // fixture.
    void TearDown() override { panel->restoreFactoryDefaults(); }
    Ref<VLDBezier> hatched(const Ref<const VLDHatch>& hatch) {
        Ref<VLDBezier> graphic = squareIn(doc);
        graphic->setGraphicHatch(hatch);
        return graphic;
    }
    // One user action, one undo step.
    void act(const std::function<void()>& action) {
        doc.undo->beginUndoGrouping();
        action();
        doc.undo->endUndoGrouping();
    }

    // Declared before the panel, so it is destroyed after the panel's reference is dropped. The
    // selected graphics point to this document without owning it.
    FakeDocument doc;
    Ref<HatchPanel> panel = platform::make<HatchPanel>();
};

TEST_F(HatchPanelTest, TypedScalesAreHeldAndTheSliderShowsPercent) {
    struct Case {
        double typed;
        double stored;
    };
    // Input is in percent and stored as a factor: 150 becomes 1.5. 0 is raised to the minimum, and
    // 500000, a factor of 5000, is lowered to the maximum.
    const Case cases[] = {{0, VLDHatchPanel::kMinScale}, {500000, VLDHatchPanel::kMaxScale}, {150, 1.5}};
    for (const Case& c : cases) {
        // A new graphic for each case, so that each starts from the factory hatch and not from the
        // scale stored by the case before.
        const Ref<VLDBezier> graphic = hatched(VLDHatch::sharedDefaultDefault());
        panel->selection = {graphic};
        panel->syncPanel();
        act([&] { panel->scaleHatchAction(c.typed); });
        EXPECT_DOUBLE_EQ(graphic->graphicHatch()->scaleHatch(), c.stored) << c.typed;
        EXPECT_EQ(doc.undo->undoActionName(), "Scale Hatch Change");
        panel->syncPanel();
        EXPECT_DOUBLE_EQ(panel->panelState().scaleSlider, c.stored * 100);
    }
    EXPECT_EQ(VLDHatchPanel::kScaleSliderMin, 25);
    EXPECT_EQ(VLDHatchPanel::kScaleSliderMax, 250);
}

TEST_F(HatchPanelTest, AParameterChangeKeepsEachGraphicsOwnHatch) {
    const Ref<const VLDHatch> shared = hatchWith([](VLDMutableHatch& h) { h.setScaleHatch(2); });
    const Ref<const VLDHatch> other = hatchWith([](VLDMutableHatch& h) { h.setScaleHatch(3); });
    // `first` and `second` start with the very same hatch object, which makes the check for
    // separate new hatches below meaningful.
    const Ref<VLDBezier> first = hatched(shared), second = hatched(shared), third = hatched(other);
    // A group's hatched members change too.
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    const Ref<VLDBezier> member = hatched(other);
    group->setGraphicDocument(&doc);
    group->groupAddGraphics({member});
    // `member` is not selected itself; the change can reach it only through its group.
    panel->selection = {first, second, third, group};
    panel->syncPanel();
    act([&] { panel->onHatchCheckboxAction(true); });
    for (const Ref<VLDBezier>& graphic : {first, second, third, member})
        EXPECT_TRUE(graphic->graphicHatch()->onHatch());
    EXPECT_NE(first->graphicHatch().get(), second->graphicHatch().get()) << "each its own new hatch";
    EXPECT_DOUBLE_EQ(first->graphicHatch()->scaleHatch(), 2);
    EXPECT_DOUBLE_EQ(third->graphicHatch()->scaleHatch(), 3) << "other settings stay different";
    EXPECT_EQ(doc.undo->undoActionName(), "On Hatch Change");
    // The whole change is one undo step, and it puts back the original hatch objects, not equal
    // copies.
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(first->graphicHatch().get(), shared.get());
    EXPECT_EQ(member->graphicHatch().get(), other.get());
}

TEST_F(HatchPanelTest, ThePageSeedNeedsMoreThanOnePage) {
    // Uses a real document instead of the fixture's fake one, because the page layout is set
    // through it.
    const Ref<VLDDocument> drawing = platform::make<VLDDocument>();
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 10, 10)));
    graphic->setGraphicDocument(drawing.get());
    panel->selection = {graphic};
    panel->syncPanel();
    EXPECT_TRUE(panel->panelState().pageSeedEnabled) << "a drawing without a page layout";
    drawing->setPagesSpec(platform::make<VLDPagesSpec>());
    // One across and one down make a single page, which turns the page seed off. Two across and
    // one down make two pages and turn it on again.
    drawing->pagesSpec()->setPagesAcross(1);
    drawing->pagesSpec()->setPagesDown(1);
    panel->syncPanel();
    EXPECT_FALSE(panel->panelState().pageSeedEnabled);
    drawing->pagesSpec()->setPagesAcross(2);
    panel->syncPanel();
    EXPECT_TRUE(panel->panelState().pageSeedEnabled);
    // The panel's selection keeps the graphic alive after `drawing` goes out of scope, so the
    // graphic's pointer to the document has to be cleared first.
    graphic->setGraphicDocument(nullptr);
}

TEST_F(HatchPanelTest, WithNothingSelectedTheDefaultChangesWithThePanelsOwnUndo) {
    panel->syncPanel();
    // Not wrapped in act, which groups on the document's undo manager; with an empty selection the
    // panel records in ownUndo. The typed 40 percent becomes the factor 0.4.
    panel->scaleHatchAction(40);
    EXPECT_DOUBLE_EQ(defaultHatch()->scaleHatch(), 0.4);
    ASSERT_TRUE(panel->ownUndo->undo());
    EXPECT_DOUBLE_EQ(defaultHatch()->scaleHatch(), 1) << "the previous scale returns";
}

TEST_F(HatchPanelTest, TheDefaultButtonsWriteAndRemoveTheStoredHatchOnlyWithCommand) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const Ref<const VLDHatch> chosen = hatchWith([](VLDMutableHatch& h) {
        h.setOnHatch(true);
        h.setScaleHatch(2.5);
    });
    panel->selection = {hatched(chosen)};
    panel->useCurrentForNewItemsButtonAction(platform::ModifierFlags{0});
    // The same pointer shows that the selected hatch itself became the default, not a copy of it.
    EXPECT_EQ(defaultHatch().get(), chosen.get());
    EXPECT_TRUE(defaults.objectForKey(kHatchDefaultsKey).isNull()) << "a plain click keeps it in memory";
    // The Command key adds the write to the stored defaults. The check below parses the stored
    // property list back into a hatch to show that the scale survives.
    panel->useCurrentForNewItemsButtonAction(platform::kCommandKeyFlag);
    ASSERT_FALSE(defaults.objectForKey(kHatchDefaultsKey).isNull());
    EXPECT_DOUBLE_EQ(
        VLDHatch::withImmutablePropertyList(defaults.objectForKey(kHatchDefaultsKey))->scaleHatch(), 2.5);
    panel->useDefaultForNewItemsButtonAction(platform::kCommandKeyFlag);
    EXPECT_TRUE(defaults.objectForKey(kHatchDefaultsKey).isNull());
    EXPECT_TRUE(defaultHatch()->matchesHatch(*VLDHatch::sharedDefaultDefault())) << "the factory hatch";

    // A stored hatch that does not parse reads as the factory hatch.
    defaults.setObject(platform::PlistValue::string("not a hatch"), kHatchDefaultsKey);
    panel->useDefaultForNewItemsButtonAction(platform::ModifierFlags{0});
    EXPECT_TRUE(defaultHatch()->matchesHatch(*VLDHatch::sharedDefaultDefault()));
    // The standard defaults are shared by the whole process, so the string must not stay behind
    // for other tests.
    defaults.removeObjectForKey(kHatchDefaultsKey);
}

TEST_F(HatchPanelTest, DoubleNeedsAWalkableTurnAndSnapCodesOutOfRangeAreIgnored) {
    const Ref<const VLDHatch> crowded =
        hatchWith([](VLDMutableHatch& h) { h.setPathsHatch({crowdedFamily()}); });
    // The checks below mean something only if this hatch really cannot be doubled, so the test
    // stops here otherwise.
    ASSERT_FALSE(crowded->allowDouble());
    const Ref<VLDBezier> graphic = hatched(crowded);
    panel->selection = {graphic};
    panel->syncPanel();
    EXPECT_FALSE(panel->panelState().doubleEnabled);
    // The same crowded family, but already doubled: the control stays enabled, so doubling can
    // still be switched off.
    graphic->setGraphicHatch(hatchWith([](VLDMutableHatch& h) {
        h.setPathsHatch({crowdedFamily()});
        h.setDoubleHatch(true);
    }));
    panel->syncPanel();
    EXPECT_TRUE(panel->panelState().doubleEnabled) << "already double";
    EXPECT_TRUE(panel->panelState().doubled);

    // Holds a reference to the old hatch and not just its address. The object cannot be freed
    // meanwhile, so a new hatch cannot turn up at the same address and pass the comparison.
    const Ref<const VLDHatch> before = graphic->graphicHatch();
    panel->snapAngleHatchAction(8);
    panel->snapAngleHatchAction(-1);
    EXPECT_EQ(graphic->graphicHatch().get(), before.get());
    panel->snapAngleHatchAction(2);
    EXPECT_EQ(graphic->graphicHatch()->snapAngleHatch(), 2);
}

TEST_F(HatchPanelTest, WindingChangesTheStyleAndNormalizeMovesTheScaleIntoTheFamilies) {
    const Ref<VLDBezier> graphic = hatched(hatchWith([](VLDMutableHatch& h) { h.setScaleHatch(2); }));
    panel->selection = {graphic};
    panel->syncPanel();
    EXPECT_TRUE(panel->panelState().windingEnabled);
    // The popup action takes the rule's displayed name, so the name is looked up from rule 1 and
    // not spelled out here.
    const std::string evenOdd = *VLDGraphicStyle::windingRuleName(1, true);
    act([&] { panel->windingHatchPopupAction(evenOdd); });
    // The winding rule belongs to the graphic's style, so this panel action leads to a change
    // outside the hatch.
    EXPECT_EQ(graphic->graphicStyle()->vldWindingRule(), 1u);
    EXPECT_EQ(doc.undo->undoActionName(), "Winding Rule Hatch Change");

    // Copied as a number before the action, because normalizing gives the graphic another hatch.
    const double offset = graphic->graphicHatch()->pathsHatch()[0]->offsetVectorHatchPath().x;
    act([&] { panel->normalizeHatchAction(); });
    EXPECT_DOUBLE_EQ(graphic->graphicHatch()->scaleHatch(), 1);
    // A scale of 2 with offset d becomes a scale of 1 with offset 2d, so the product of the two
    // stays the same.
    EXPECT_DOUBLE_EQ(graphic->graphicHatch()->pathsHatch()[0]->offsetVectorHatchPath().x, 2 * offset);
    EXPECT_EQ(doc.undo->undoActionName(), "Normalize Hatch");
}

TEST_F(HatchPanelTest, TheDashTabEditsTheInspectedFamilysDash) {
    const Ref<VLDBezier> graphic = hatched(hatchWith([](VLDMutableHatch& h) {
        h.setOnHatch(true);
        h.setPathsHatch({VLDHatchPath::sharedDefaultDefault(), VLDHatchPath::sharedDefaultDefault()});
    }));
    panel->selection = {graphic};
    panel->setPanelTabSelection(VLDHatchPanel::kDashTab);
    panel->syncPanel();
    panel->pathStepperHatchAction(1);
    ASSERT_EQ(panel->inspectedFamily(), 1u);
    ASSERT_TRUE(panel->panelState().dashEnabled);
    // The argument counts pairs of on and off lengths: 2 turns the 4, 4 of the inspected family
    // into 4, 4, 4, 4. countDash below counts single lengths, so the untouched family's one pair
    // gives 2.
    act([&] { panel->dashDashesAction(2); });
    const VLDHatch& changed = *graphic->graphicHatch();
    EXPECT_EQ(changed.pathsHatch()[1]->dashPatternHatchPath()->patternDash(),
              (std::vector<double>{4, 4, 4, 4}));
    EXPECT_EQ(changed.pathsHatch()[0]->dashPatternHatchPath()->countDash(), 2)
        << "the other family keeps its";
    EXPECT_EQ(doc.undo->undoActionName(), "Change Number Dashes");
    EXPECT_EQ(panel->panelState().pairs, 2);
    // The stepper wraps.
    panel->pathStepperHatchAction(2);
    EXPECT_EQ(panel->inspectedFamily(), 0u);
    panel->pathStepperHatchAction(-1);
    EXPECT_EQ(panel->inspectedFamily(), 1u);
    // 9 is no tab of this panel. The selection falls back to the Hatch tab and does not stay on
    // the Dash tab chosen above.
    panel->setPanelTabSelection(9);
    EXPECT_EQ(panel->panelTabSelection(), VLDHatchPanel::kHatchTab);
}

TEST_F(HatchPanelTest, TheNameSheetSavesTheFamilysDashAmongTheNamedPatterns) {
    NamedListFolder folder;
    ModelWindows windows;
    loadNamedDashPatterns();
    const Ref<VLDBezier> graphic = hatched(hatchWith([](VLDMutableHatch& h) { h.setOnHatch(true); }));
    panel->selection = {graphic};
    panel->syncPanel();
    // Saves nothing yet: it opens the name sheet and notes in saveCallHatch that a dash is being
    // named. That kind is what links the sheet's answer to the dash list.
    panel->saveDashHatchAction();
    VLDDashSaveNamed* sheet = panel->saveNamedAttributePanel();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->isRunning());
    EXPECT_EQ(sheet->titleText(), "Dash Name:");
    EXPECT_EQ(panel->saveCallHatch(), VLDHatchPanel::kSaveCallDash);
    sheet->controlTextDidChange("Short");
    EXPECT_FALSE(sheet->saveEnabled()) << "the dash names are the ones refused";
    // A name not yet in the list. Confirming it appends the inspected family's dash, here the
    // factory 4, 4, at the end of the named patterns.
    sheet->controlTextDidChange("Hatch Short");
    sheet->nameSaveNamedDashAction();
    EXPECT_EQ(namedDashNames().back(), "Hatch Short");
    EXPECT_EQ(namedDashPatterns().back()->patternDash(), (std::vector<double>{4, 4}));
    // The pending kind is cleared once the sheet has saved, and without a kind currentDashNames
    // has no list to give.
    EXPECT_EQ(panel->saveCallHatch(), VLDHatchPanel::kSaveCallNone);
    EXPECT_TRUE(panel->currentDashNames().empty()) << "no kind asked for";
}

TEST_F(HatchPanelTest, TheDraggedHatchIsAnOnHatchOnly) {
    panel->selection = {hatched(VLDHatch::sharedDefaultDefault())};
    panel->syncPanel();
    // The drag data is optional and is empty for a hatch that is off, so it must be tested before
    // it is dereferenced, as the ASSERT below does.
    EXPECT_FALSE(panel->propertyDragData());
    panel->selection = {hatched(hatchWith([](VLDMutableHatch& h) { h.setOnHatch(true); }))};
    panel->syncPanel();
    ASSERT_TRUE(panel->propertyDragData());
    EXPECT_TRUE(VLDHatch::withImmutablePropertyList(*panel->propertyDragData())->onHatch());
}

} // namespace
