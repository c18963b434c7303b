/*
 * Checks how the hatch panel shows, steps through and edits the families of a hatch, and how the
 * scope decides whether an edit reaches one family or all of them. Seed x values serve as labels:
 * familyAt(2) has seed x 2, so a test can tell which families remain and in what order. The
 * inspected index is kept by the panel and can carry over to the next selected hatch, so tests set
 * it before relying on it. Edits replace the graphic's hatch, so results are read from the graphic
 * after the action.
 */
#include "HatchPanelFixture.h"
#include "attributes/VLDHatchDrawing.h"

#include "platform/Color.h"

using platform::Ref;

namespace {

using HatchFamiliesTest = HatchPanelFixture;

TEST_F(HatchFamiliesTest, TheFamilyMenuAndStepperShowTheInspectedFamily) {
    const Ref<VLDBezier> graphic = select(onHatch({familyAt(1), familyAt(2), familyAt(3)}));
    panel->pathHatchPopupAction(1);
    EXPECT_EQ(titles(shown().familyMenu),
              (std::vector<std::string>{"Path 1 Of 3", "Path 2 Of 3", "Path 3 Of 3"}));
    EXPECT_EQ(shown().familyMenu.items[1].tag, 1);
    EXPECT_EQ(shown().familyMenu.selected, 1);
    EXPECT_TRUE(shown().familyMenu.enabled && shown().familyStepperEnabled);
    // Index 1 is familyAt(2), so a seed x of 2 shows that the fields follow the inspected family
    // and not the first.
    EXPECT_DOUBLE_EQ(shown().seedX, 2);
    // The stepper wraps at both ends.
    panel->pathStepperHatchAction(3);
    EXPECT_EQ(shown().inspectedFamily, 0u);
    panel->pathStepperHatchAction(-1);
    EXPECT_EQ(shown().inspectedFamily, 2u);
    // Another value of the same families is a new hatch: it shows the index found last.
    select(onHatch({familyAt(1), familyAt(2), familyAt(3)}));
    EXPECT_EQ(shown().inspectedFamily, 2u);

    select(onHatch({}));
    EXPECT_EQ(titles(shown().familyMenu), std::vector<std::string>{"Not Applicable"});
    EXPECT_FALSE(shown().familyMenu.enabled || shown().familyFieldsEnabled || shown().lineEnabled);
    EXPECT_FALSE(shown().removeFamilyEnabled || shown().addFamilyEnabled);
    EXPECT_EQ(shown().notApplicable, "Not Applicable");
    EXPECT_FALSE(shown().dashEnabled);
    // Both actions are called although their controls are off. They have to refuse by themselves,
    // or the empty hatch would gain a family here.
    panel->addPathHatchAction();
    panel->xSeedPathAction(5);
    EXPECT_EQ(panel->selection[0]->graphicHatch()->pathsHatch().size(), 0u) << "no family to change";
    (void)graphic;
}

TEST_F(HatchFamiliesTest, AddDuplicateAndRemoveKeepTheRightFamilyInspected) {
    // `seeds` lists the seed x expected for each family after the action, in order. A 0 there
    // stands for the seed x of the factory family, which Add appends. Both indexes count from
    // zero.
    struct Case {
        const char* what;
        std::size_t families;
        std::int64_t inspected;
        // Holds a pointer to a member function; std::function calls it on the panel passed as its
        // argument.
        std::function<void(VLDHatchPanel&)> action;
        std::vector<double> seeds;
        std::size_t inspectedAfter;
        const char* undoName;
    };
    // Removing index 2 of three leaves seeds 1 and 2 and moves the inspection back to 1. Removing
    // index 0 leaves 2 and 3, and index 0 now means the former second family. Duplicate and Add
    // both end on the new family, and Add puts it last even though the first was inspected.
    const Case cases[] = {
        {"remove the last", 3, 2, &VLDHatchPanel::removePathHatchAction, {1, 2}, 1, "Remove Path Hatch"},
        {"remove the first", 3, 0, &VLDHatchPanel::removePathHatchAction, {2, 3}, 0, "Remove Path Hatch"},
        {"duplicate", 1, 0, &VLDHatchPanel::duplicatePathHatchAction, {1, 1}, 1, "Duplicate Path Hatch"},
        {"add", 2, 0, &VLDHatchPanel::addPathHatchAction, {1, 2, 0}, 2, "Add Path Hatch"},
    };
    for (const Case& c : cases) {
        VLDHatch::Families families;
        // Seeds start at 1, which leaves 0 free as the marker for a factory family.
        for (std::size_t i = 0; i < c.families; ++i)
            families.push_back(familyAt(static_cast<double>(i + 1)));
        const Ref<VLDBezier> graphic = select(onHatch(families));
        panel->pathHatchPopupAction(c.inspected);
        act([&] { c.action(*panel); });
        const VLDHatch::Families& after = graphic->graphicHatch()->pathsHatch();
        // Must stop the test on a mismatch, because the loop below indexes c.seeds by the size of
        // `after`.
        ASSERT_EQ(after.size(), c.seeds.size()) << c.what;
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_DOUBLE_EQ(after[i]->seedVectorHatchPath().x,
                             c.seeds[i] == 0 ? VLDHatchPath::sharedDefaultDefault()->seedVectorHatchPath().x
                                             : c.seeds[i])
                << c.what;
        EXPECT_EQ(shown().inspectedFamily, c.inspectedAfter) << c.what;
        EXPECT_EQ(doc.undo->undoActionName(), c.undoName);
        ASSERT_TRUE(doc.undo->undo());
        // Asks the graphic again, since `after` was taken from the hatch that the undo has just
        // replaced.
        EXPECT_EQ(graphic->graphicHatch()->pathsHatch().size(), c.families) << c.what;
    }
    EXPECT_EQ(cases[2].seeds.size(), 2u);
}

TEST_F(HatchFamiliesTest, OneFamilyCannotBeRemoved) {
    const Ref<const VLDHatch> hatch = onHatch({familyAt(1)});
    const Ref<VLDBezier> graphic = select(hatch);
    EXPECT_FALSE(shown().removeFamilyEnabled);
    // The action is called with its button off, and the unchanged pointer below shows that it
    // refuses without setting even an equal hatch.
    panel->removePathHatchAction();
    EXPECT_EQ(graphic->graphicHatch().get(), hatch.get());
    select(onHatch({familyAt(1), familyAt(2)}));
    EXPECT_TRUE(shown().removeFamilyEnabled);
}

TEST_F(HatchFamiliesTest, TheScopeSendsColourWidthAndCapToOneOrEveryFamily) {
    const Ref<const platform::Color> red = platform::Color::calibratedRGB(1, 0, 0);
    // The order matters: the loop leaves the Hatch scope stored, and the single-family part after
    // it expects to find that scope.
    for (const std::int32_t scope : {VLDHatchPanel::kScopeLine, VLDHatchPanel::kScopeHatch}) {
        const Ref<VLDBezier> graphic = select(onHatch({familyAt(1), familyAt(2), familyAt(3)}));
        panel->applyHatchScopePopupAction(VLDHatchPanel::applyHatchScopeName(scope, true));
        panel->syncPanel();
        EXPECT_EQ(shown().scopeName, VLDHatchPanel::applyHatchScopeName(scope, true));
        EXPECT_TRUE(shown().scopeEnabled);
        panel->pathHatchPopupAction(1);
        act([&] { panel->lineHatchColorWellAction(red); });
        EXPECT_EQ(doc.undo->undoActionName(), "Color Hatch Path Change");
        act([&] { panel->lineWidthHatchAction(-2); });
        EXPECT_EQ(doc.undo->undoActionName(), "Linewidth Hatch Change");
        const VLDHatch::Families& after = graphic->graphicHatch()->pathsHatch();
        for (std::size_t i = 0; i < after.size(); ++i) {
            // Under Line only index 1, the inspected family, is reached; under Hatch all three
            // are. A family that is not reached keeps width 1.
            const bool reached = scope == VLDHatchPanel::kScopeHatch || i == 1;
            const platform::Color* color = after[i]->colorHatchPath().get();
            // A family may have no colour object, which counts as not red.
            EXPECT_EQ(color && color->isEqual(*red), reached) << scope << " family " << i;
            EXPECT_DOUBLE_EQ(after[i]->linewidthHatchPath(), reached ? 2 : 1) << "a width of -2 is 2";
        }
        panel->syncPanel();
        EXPECT_EQ(shown().inspectedFamily, 1u) << "the same family stays shown";
    }
    // One family: the scope shows Line and cannot be changed, yet the stored scope still applies.
    const Ref<VLDBezier> single = select(onHatch({familyAt(1)}));
    EXPECT_EQ(shown().scopeName, "Line");
    EXPECT_FALSE(shown().scopeEnabled);
    EXPECT_EQ(panel->applyHatchScope(), VLDHatchPanel::kScopeHatch);
    act([&] { panel->lineHatchColorWellAction(red); });
    EXPECT_TRUE(single->graphicHatch()->pathsHatch()[0]->colorHatchPath()->isEqual(*red));
}

TEST_F(HatchFamiliesTest, CapsAreForDashedLinesOnly) {
    const Ref<const VLDHatchPath> solid = familyWith(
        [](VLDMutableHatchPath& f) { f.setDashPatternHatchPath(VLDDashPattern::sharedDefaultDefault()); });
    const Ref<const VLDHatchPath> dashed = dashedFamily({4, 4});
    struct Case {
        std::int32_t scope;
        VLDHatch::Families families;
        bool enabled;
    };
    // Family 0 is inspected in each case. Under Line it alone decides, so {solid, dashed} is off
    // and {dashed, solid} is on. Under Hatch one dashed family is enough, so {solid, dashed} is on
    // and {solid, solid} is off.
    const Case cases[] = {{VLDHatchPanel::kScopeLine, {solid, dashed}, false},
                          {VLDHatchPanel::kScopeLine, {dashed, solid}, true},
                          {VLDHatchPanel::kScopeHatch, {solid, dashed}, true},
                          {VLDHatchPanel::kScopeHatch, {solid, solid}, false}};
    for (const Case& c : cases) {
        panel->applyHatchScopePopupAction(VLDHatchPanel::applyHatchScopeName(c.scope, true));
        select(onHatch(c.families));
        // Picks the first family explicitly, since the inspected index may carry over from the
        // hatch shown before.
        panel->pathHatchPopupAction(0);
        EXPECT_EQ(shown().capEnabled, c.enabled) << c.scope;
    }
    // The last case left the Hatch scope stored, so the cap chosen here reaches both families.
    const Ref<VLDBezier> graphic = select(onHatch({dashed, dashed}));
    act([&] { panel->lineCapHatchPopupAction("Round"); });
    EXPECT_EQ(doc.undo->undoActionName(), "Line Cap Hatch Change");
    for (const Ref<const VLDHatchPath>& family : graphic->graphicHatch()->pathsHatch())
        EXPECT_EQ(family->lineCapStyleHatchPath(), 1u);
}

TEST_F(HatchFamiliesTest, PathFieldsCarryTheirUndoNamesAndShowAFailedWalk) {
    const Ref<VLDBezier> graphic = select(onHatch({familyAt(1), familyAt(2)}));
    panel->pathHatchPopupAction(1);
    struct Case {
        std::function<void()> action;
        const char* undoName;
    };
    // The actions run in this order on the same family and add up. Their values are checked
    // together after the loop, so an action that lost an earlier change would be caught.
    const Case cases[] = {{[&] { panel->xSeedPathAction(7); }, "X Seed Hatch Change"},
                          {[&] { panel->ySeedPathAction(8); }, "Y Seed Hatch Change"},
                          {[&] { panel->xOffsetPathAction(9); }, "X Offset Hatch Change"},
                          {[&] { panel->yOffsetPathAction(10); }, "Y Offset Hatch Change"},
                          {[&] { panel->anglePathHatchAction(30); }, "Angle Path Hatch Change"},
                          {[&] { panel->noneHatchAction(); }, "Hatch Dash Off"}};
    for (const Case& c : cases) {
        act(c.action);
        EXPECT_EQ(doc.undo->undoActionName(), c.undoName);
    }
    const VLDHatchPath& family = *graphic->graphicHatch()->pathsHatch()[1];
    EXPECT_DOUBLE_EQ(family.seedVectorHatchPath().x, 7);
    EXPECT_DOUBLE_EQ(family.seedVectorHatchPath().y, 8);
    EXPECT_DOUBLE_EQ(family.offsetVectorHatchPath().x, 9);
    EXPECT_DOUBLE_EQ(family.offsetVectorHatchPath().y, 10);
    // The angle is typed in degrees and stored in radians: 30 becomes pi / 6, about 0.5236.
    EXPECT_NEAR(family.angleHatchPath(), std::numbers::pi / 6, 1e-9);
    EXPECT_FALSE(family.dashPatternHatchPath()->dash());
    EXPECT_DOUBLE_EQ(graphic->graphicHatch()->pathsHatch()[0]->seedVectorHatchPath().x, 1) << "untouched";

    panel->syncPanel();
    EXPECT_FALSE(shown().walkFailed);
    // The failure is recorded outside the panel for this hatch, so the panel has to be synced
    // before its state is read. The same call with false withdraws the record.
    recordHatchWalkFailure(1, *graphic->graphicHatch(), true);
    panel->syncPanel();
    EXPECT_TRUE(shown().walkFailed);
    recordHatchWalkFailure(1, *graphic->graphicHatch(), false);
    panel->syncPanel();
    EXPECT_FALSE(shown().walkFailed);
    // The records do not belong to this test's panel or document, so they are cleared here to keep
    // them from reaching later tests.
    clearHatchWalkFailures();
}

} // namespace
