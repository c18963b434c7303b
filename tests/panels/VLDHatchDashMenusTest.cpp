/*
 * Drives the hatch panel's dash menus and checks which entries they list, which are enabled, and
 * which family a pick, a save, a removal or a drop reaches. Each test selects a graphic whose
 * hatch is built from small family helpers, runs panel actions and reads back the panel's state,
 * the graphic's hatch or the named dash list. Panel calls count families from zero, while menu
 * titles count them from one. The named dash list is shared with the dashes panel, so tests that
 * depend on its contents load it first.
 */
#include "HatchPanelFixture.h"
#include "NamedListFixtures.h"
#include "panels/VLDDashesPanel.h"

using platform::PlistValue;
using platform::Ref;

namespace {

using HatchKind = VLDHatchMenuItem::Kind;

class HatchDashMenusTest : public HatchPanelFixture {
protected:
    // The named list holds only "Long" (16 on 16 off), so no family below matches a named pattern.
    void onlyLong() {
        Ref<VLDMutableDashPattern> pattern = VLDMutableDashPattern::withDashPattern(*dashOf({16, 16}));
        pattern->setNameDash(std::string("Long"));
        // The file must be in place before loadNamedDashPatterns runs, because the load is what
        // brings "Long" into the named list.
        folder.writeSupportList(
            kNamedDashesFileName,
            PlistValue::array({VLDDashPattern::withDashPattern(*pattern)->immutablePropertyList()}));
        loadNamedDashPatterns();
    }
    NamedListFolder folder;
    ModelWindows windows;
};

TEST_F(HatchDashMenusTest, AHatchThatIsOffOrHasNoFamiliesHasNoDashTarget) {
    Ref<VLDMutableHatch> off = VLDMutableHatch::withHatch(*onHatch({dashedFamily({4, 4})}));
    // The family keeps its dash, so only the off switch can account for the missing target. The
    // loop's second hatch covers the other reason: it is on but has no family.
    off->setOnHatch(false);
    for (const Ref<const VLDHatch>& hatch : {VLDHatch::withHatch(*off), onHatch({})}) {
        const Ref<VLDBezier> graphic = select(hatch);
        EXPECT_EQ(panel->dashPanelTarget(), nullptr);
        EXPECT_FALSE(shown().dashEnabled || shown().dashMenu.enabled);
        panel->dashLengthAction(30);
        panel->noneDashHatchAction();
        panel->pasteDashesDict(dashOf({8, 8})->immutablePropertyList());
        // Compares pointers, not values: an edit gives the graphic a new hatch object, so the same
        // pointer shows that none of the three actions changed it.
        EXPECT_EQ(graphic->graphicHatch().get(), hatch.get());
    }
}

TEST_F(HatchDashMenusTest, FamiliesWithTheSameDashShareOneEntry) {
    onlyLong();
    select(onHatch({dashedFamily({16, 4}), dashedFamily({16, 4}), dashedFamily({4, 4})}));
    panel->pathHatchPopupAction(1);
    const VLDHatchMenu& menu = shown().dashMenu;
    // The two 16, 4 families share "Dash:1 (1, 2)". The 4, 4 family is titled Dash:3 and not
    // Dash:2, so the number is that of a family and not the entry's place.
    EXPECT_EQ(titles(menu), (std::vector<std::string>{"None", "-", "Dash:1 (1, 2)", "Dash:3 (3)", "-", "Long",
                                                      "-", "Save", "Remove"}));
    // Separators count as items: "None" is 0, "-" is 1, and the shared entry is 2.
    EXPECT_EQ(menu.selected, 2) << "family 2 is in the first entry";
    // Items 7 and 8 are Save and Remove. The dash 16, 4 has no name in this list, so it can be
    // saved and there is nothing to remove.
    EXPECT_TRUE(menu.items[7].enabled);
    EXPECT_FALSE(menu.items[8].enabled);
}

TEST_F(HatchDashMenusTest, ANamedDashMatchesWithoutPhase) {
    // The factory list holds "Short Space", 16 on 4 off.
    loadNamedDashPatterns();
    // Family 2 holds the named pattern itself, moved to phase 0.5.
    Ref<VLDMutableDashPattern> named = VLDMutableDashPattern::withDashPattern(*dashOf({16, 4}, 0.5));
    named->setNameDash(std::string("Short Space"));
    const Ref<const VLDHatchPath> namedFamily = familyWith(
        [&](VLDMutableHatchPath& f) { f.setDashPatternHatchPath(VLDDashPattern::withDashPattern(*named)); });
    const Ref<VLDBezier> graphic = select(onHatch({dashedFamily({8, 2}), namedFamily}));
    panel->pathHatchPopupAction(1);
    const VLDHatchMenu& menu = shown().dashMenu;
    ASSERT_NE(itemTitled(menu, "Short Space"), nullptr);
    // Phase 0.5 does not prevent the match. The dash counts as already named, so Save is off and
    // Remove is on.
    EXPECT_FALSE(itemTitled(menu, "Short Space")->enabled);
    EXPECT_FALSE(menu.items[static_cast<std::size_t>(indexOf(menu, HatchKind::saveDash))].enabled);
    EXPECT_TRUE(menu.items[static_cast<std::size_t>(indexOf(menu, HatchKind::removeDash))].enabled);
    // The path tab names the family by the named pattern, with its phase.
    EXPECT_NE(itemTitled(shown().pathDashMenu, "Short Space:2 ( [0.5] 16.00, 4.00 ) "), nullptr)
        << ::testing::PrintToString(titles(shown().pathDashMenu));
    EXPECT_NE(itemTitled(shown().pathDashMenu, "Dash:1 (  8.00, 2.00 ) "), nullptr);

    // Picking a named pattern keeps the family's phase.
    const VLDHatchMenuItem* longItem = itemTitled(menu, "Long");
    ASSERT_NE(longItem, nullptr);
    act([&] { panel->namedDashHatchAction(longItem->tag); });
    // Read from the graphic after the action, since the pick replaces the hatch. The reference
    // leads into that hatch, so use it before the next action.
    const VLDDashPattern& picked = *graphic->graphicHatch()->pathsHatch()[1]->dashPatternHatchPath();
    EXPECT_EQ(picked.patternDash(), (std::vector<double>{16, 16}));
    EXPECT_DOUBLE_EQ(picked.phaseDash(), 0.5);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Dash");
    EXPECT_EQ(shown().inspectedFamily, 1u);
    // And an in-hatch entry the same way.
    panel->syncPanel();
    // Entry 0 is family 1's dash 8, 2. Family 2 takes those lengths and still keeps its own phase.
    act([&] { panel->inHatchDashHatchAction(0); });
    EXPECT_EQ(graphic->graphicHatch()->pathsHatch()[1]->dashPatternHatchPath()->patternDash(),
              (std::vector<double>{8, 2}));
    EXPECT_DOUBLE_EQ(graphic->graphicHatch()->pathsHatch()[1]->dashPatternHatchPath()->phaseDash(), 0.5);
}

TEST_F(HatchDashMenusTest, RemovingANamedDashHereRemovesItEverywhere) {
    loadNamedDashPatterns();
    VLDDashesPanel& dashes = VLDDashesPanel::sharedPanelController();
    // Fills the other panel's names while "Short Space" is still listed. Without this, the zero
    // count below could simply mean that the names were never built.
    dashes.buildNamedDashes();
    select(onHatch({dashedFamily({16, 4})}));
    panel->pathHatchPopupAction(0);
    // The inspected family's dash 16, 4 is what selects "Short Space" for removal; no name is
    // passed.
    panel->removeDashHatchAction();
    EXPECT_EQ(std::count(namedDashNames().begin(), namedDashNames().end(), "Short Space"), 0);
    const std::vector<std::string>& menuNames = dashes.panelState().names;
    EXPECT_EQ(std::count(menuNames.begin(), menuNames.end(), "Short Space"), 0);
    const PlistValue stored = folder.supportList(kNamedDashesFileName);
    ASSERT_TRUE(stored.isArray());
    EXPECT_EQ(stored.asArray()->size(), factoryNamedDashPatterns().size() - 1);
    // The family still has its 16, 4 dash, but no name matches it any more.
    EXPECT_EQ(panel->matchingInspectingDashNameIndex(), platform::kNotFound);
}

TEST_F(HatchDashMenusTest, ASolidFamilysDashIsNotSavedAndADropGoesToTheInspectedFamily) {
    loadNamedDashPatterns();
    const Ref<VLDBezier> graphic =
        select(onHatch({dashedFamily({4, 4}), familyWith([](VLDMutableHatchPath& f) {
                            f.setDashPatternHatchPath(VLDDashPattern::sharedDefaultDefault());
                        })}));
    panel->pathHatchPopupAction(1);
    const std::size_t before = namedDashNames().size();
    panel->saveDashHatchAction();
    // Calls the naming step directly as well, so the refusal is checked without going through the
    // name sheet.
    panel->addCurrentDashWithName("Solid");
    EXPECT_EQ(namedDashNames().size(), before);
    EXPECT_NE(itemTitled(shown().pathDashMenu, "None"), nullptr);

    act([&] { panel->pasteDashesDict(dashOf({6, 3})->immutablePropertyList()); });
    EXPECT_EQ(graphic->graphicHatch()->pathsHatch()[1]->dashPatternHatchPath()->patternDash(),
              (std::vector<double>{6, 3}));
    EXPECT_EQ(doc.undo->undoActionName(), "Drop Hatch Dash");
    // A string is no dash property list, so family 2 must keep the 6, 3 from the drop before.
    act([&] { panel->pasteDashesDict(PlistValue::string("not a pattern")); });
    EXPECT_EQ(graphic->graphicHatch()->pathsHatch()[1]->dashPatternHatchPath()->patternDash(),
              (std::vector<double>{6, 3}))
        << "a refused drop changes nothing";
}

} // namespace
