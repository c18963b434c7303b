/*
 * Exercises the lists of panels built through a lookup function, and the exchange of control rows,
 * divider slots and fine scales between those panels and a VLDPanelStates record. Panels here
 * carry a settable name and family tag, and their windows come from a fake maker, so a test
 * decides which panels are loaded and which are on screen. Capture replaces what the record held
 * according to the panels present, and restoring scales then reads that same record.
 */
#include "app/VLDPanelLists.h"
#include "PaletteWindowFake.h"
#include "foundation/VLDFineScale.h"
#include "panels/VLDPanel.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolPalettes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using platform::PlistDictionary;
using platform::PlistValue;
using Record = VLDPanelStates;

namespace {

// Keeps frame and visibility in plain fields, so a test can hide a window by clearing a flag. It
// starts out shown, which means that loading a panel is enough to put it on screen.
class ListedWindow : public VLDPaletteWindow {
public:
    platform::Rect frame() const override { return rect; }
    void setFrame(const platform::Rect& frame, bool) override { rect = frame; }
    bool isVisible() const override { return shown; }
    bool isKeyWindow() const override { return false; }
    void orderFront() override {}
    platform::Rect rect = platform::makeRect(100, 300, 200, 400);
    bool shown = true;
};

// Name and family tag are data here instead of being fixed by a class, which lets one type play a
// panel, its compact form or a panel without a name.
class ListedPanel : public VLDPanel {
public:
    static platform::Ref<ListedPanel> make(std::string name, std::int32_t family = kNoPanelPaletteTag) {
        platform::Ref<ListedPanel> panel = platform::Ref<ListedPanel>::adopt(new ListedPanel());
        panel->name = std::move(name);
        panel->family = family;
        return panel;
    }
    std::string panelName() const override { return name; }
    std::int32_t panelPaletteTag() const override { return family; }
    std::string name;
    std::int32_t family = kNoPanelPaletteTag;
};

// Values go in as strings, numbers included, so a slot is the text 2 and not an integer.
PlistValue dictionary(std::initializer_list<std::pair<const char*, const char*>> entries) {
    PlistDictionary made;
    for (const auto& [key, value] : entries)
        made.set(key, PlistValue::string(value));
    return PlistValue::dictionary(std::move(made));
}

struct PanelListsFixture : ::testing::Test {
    PanelListsFixture() {
        // Every controller that loads its window gets a new ListedWindow, which is why a test may
        // cast window() to that type.
        PaletteWindowFake::on(palettes).maker = [](VLDWindowController&) {
            return std::make_unique<ListedWindow>();
        };
    }
    // The map is captured by reference. It has to outlive the lists, and an entry changed later is
    // seen by the next lookup; an id that is not in the map answers null.
    VLDPanelLists listsOf(std::map<Record::Panel, VLDPanel*>& panels) {
        return VLDPanelLists([&panels](Record::Panel which) -> VLDPanel* {
            const auto found = panels.find(which);
            return found == panels.end() ? nullptr : found->second;
        });
    }
    VLDToolPalettes palettes;
};

} // namespace

TEST_F(PanelListsFixture, DragTargetsOnScreenComeInListOrderAndTheListsAreKeptForTheRun) {
    const auto inspector = ListedPanel::make("Groups");
    const auto arrows = ListedPanel::make("Arrows");
    const auto hatch = ListedPanel::make("Hatch");
    const auto grids = ListedPanel::make("Grids");
    const auto pages = ListedPanel::make("Page Layout");
    std::map<Record::Panel, VLDPanel*> panels{{Record::kArrowsPanel, arrows.get()},
                                              {Record::kGInspectorPanel, inspector.get()},
                                              {Record::kHatchPanel, hatch.get()},
                                              {Record::kGridPanel, grids.get()},
                                              {Record::kPagesPanel, pages.get()}};
    VLDPanelLists lists = listsOf(panels);
    // Before any window is loaded the answer is no list at all, not an empty one.
    EXPECT_FALSE(lists.onScreenPanelsWithDragTarget());

    ASSERT_TRUE(arrows->loadWindow());
    ASSERT_TRUE(inspector->loadWindow());
    ASSERT_TRUE(hatch->loadWindow());
    // Hatch stays loaded but is hidden, which drops it from the on-screen list below. It still
    // belongs to the list of parameter panels, as do pages and grids, whose windows were not
    // loaded.
    static_cast<ListedWindow*>(hatch->window())->shown = false;
    EXPECT_EQ(lists.onScreenPanelsWithDragTarget(), (std::vector<VLDPanel*>{inspector.get(), arrows.get()}));
    EXPECT_EQ(lists.allParameterPanels(),
              (std::vector<VLDPanel*>{pages.get(), grids.get(), inspector.get(), hatch.get(), arrows.get()}));

    // The arrows panel switched to its other form: the lists made already keep the first.
    const auto mini = ListedPanel::make("Arrows");
    // A fresh lookup would now find the mini panel. The lists still end with the first arrows
    // panel because they were built by the calls above and are not rebuilt.
    panels[Record::kArrowsPanel] = mini.get();
    EXPECT_EQ(lists.allPanelsWithDragTarget().back(), arrows.get());
    EXPECT_EQ(lists.allParameterPanels().back(), arrows.get());
}

TEST_F(PanelListsFixture, CaptureKeepsAnUnloadedCompactFormsRowsAndFineScalesGoBackByName) {
    // The tag ties the panel to the rows stored under ArrowsPalette, which lets capture recognise
    // them before the panel's window exists.
    constexpr std::int32_t kArrowsFamily = 400000;
    const auto arrowsMini = ListedPanel::make("Arrows", kArrowsFamily);
    const auto grids = ListedPanel::make("Grids");
    const auto nameless = ListedPanel::make("");
    std::map<Record::Panel, VLDPanel*> panels{{Record::kArrowsPanel, arrowsMini.get()},
                                              {Record::kGridPanel, grids.get()},
                                              {Record::kScalePanel, nameless.get()}};
    VLDPanelLists lists = listsOf(panels);
    const PlistValue arrowsRow = dictionary({{"PalettName", "ArrowsPalette"}, {"PanelSlot", "2"}});
    const PlistValue dashesRow = dictionary({{"PalettName", "DashesPalette"}, {"PanelSlot", "1"}});
    const PlistValue arrowsSlots =
        dictionary({{"PaletteIndentifier", "ArrowsPalette"}, {"FurlDividerSlot", "1"}});
    const platform::Ref<Record> record = platform::make<Record>();
    // The record starts with rows for two families, though just one has a panel, and with a scale
    // for a name that no panel bears. Capture must tell what to keep from what to drop.
    record->allPanelControlSets() = {arrowsRow, dashesRow};
    record->panelDividerSlotDicts() = {arrowsSlots, dictionary({{"PaletteIndentifier", "DashesPalette"}})};
    record->panelFineScales().set("Gone", dictionary({{"Precision", "5"}}));
    grids->fineScale()->setPrecisionFineScale(4);

    lists.grabAllControlSets(*record);
    // The mini arrows panel has not made its rows: what was stored for them stays; no dashes panel is
    // there to answer for the dashes rows.
    EXPECT_EQ(record->allPanelControlSets(), platform::PlistArray{arrowsRow});
    EXPECT_EQ(record->panelDividerSlotDicts(), platform::PlistArray{arrowsSlots});
    EXPECT_EQ(record->panelFineScales().find("Gone"), nullptr);
    // A panel without a name has no scale stored that another could take.
    EXPECT_EQ(record->panelFineScales().find(""), nullptr);
    // Scales are captured from the panels whether or not their windows are loaded: neither Arrows
    // nor Grids has one yet.
    ASSERT_NE(record->panelFineScales().find("Arrows"), nullptr);
    ASSERT_NE(record->panelFineScales().find("Grids"), nullptr);

    // Loaded, the panel answers for its family itself.
    ASSERT_TRUE(arrowsMini->loadWindow());
    lists.grabAllControlSets(*record);
    // The loaded panel has no control rows of its own, so the stored row goes. A divider entry for
    // its palette is written all the same.
    EXPECT_TRUE(record->allPanelControlSets().empty());
    ASSERT_EQ(record->panelDividerSlotDicts().size(), 1u);
    EXPECT_EQ(record->panelDividerSlotDicts()[0]["PaletteIndentifier"].stringValue(), "ArrowsPalette");

    // Back by name; a panel the record has no scale for keeps its own.
    grids->fineScale()->setPrecisionFineScale(1);
    // These values are set after the capture so that a restore can be told from no restore. Grids
    // was captured at 4 and now holds 1, so it must return to 4. Arrows holds 3 and its entry is
    // removed next, so it must stay at 3.
    arrowsMini->fineScale()->setPrecisionFineScale(3);
    record->panelFineScales().remove("Arrows");
    // Gives the record a scale of precision 4 that the nameless panel could pick up by mistake;
    // its own 0 must survive the restore.
    record->panelFineScales().set("", *record->panelFineScales().find("Grids"));
    nameless->fineScale()->setPrecisionFineScale(0);
    lists.initFineScales(*record, true);
    EXPECT_EQ(nameless->fineScale()->precisionFineScale(), 0);
    EXPECT_EQ(grids->fineScale()->precisionFineScale(), 4);
    EXPECT_EQ(arrowsMini->fineScale()->precisionFineScale(), 3);
}
