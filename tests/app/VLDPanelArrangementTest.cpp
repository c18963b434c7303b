/*
 * Checks how the state of live panels is captured into a record and how a record is applied to
 * panels again, at launch or from a layout. Capturing takes the panels and a front-to-back window
 * list; applying shows, places, rolls and closes panels and returns the windows to be stacked.
 * Several tests pass the record through a property list in between, as a saved file would. A
 * second, fresh set of fake panels is used where leftovers from the first could hide a mistake.
 */
#include "ArrangedPanelFakes.h"

#include "platform/PlistValue.h"

#include <gtest/gtest.h>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using Record = VLDPanelStates;
using Windows = VLDPanelArrangement::Windows;

namespace {

struct ArrangementFixture : ::testing::Test {
    FakeArrangedPanels panels;
    VLDPanelArrangement arrangement{panels};

    // The windows of the shown panels, front to back in the given order.
    Windows windowsOf(std::initializer_list<Record::Panel> order) {
        Windows windows;
        // The place in the list becomes the captured window order, so the first panel named gets
        // 0.
        for (Record::Panel which : order)
            windows.push_back(panels.live(which).orderedWindow());
        return windows;
    }
    // Builds one dictionary from key and value pairs, such as the entry of a single panel.
    static PlistValue sub(std::initializer_list<std::pair<const char*, PlistValue>> entries) {
        PlistDictionary list;
        for (const auto& [key, value] : entries)
            list.set(key, value);
        return PlistValue::dictionary(std::move(list));
    }
    // The same construction one level up: panel names mapped to their entries.
    static PlistValue layout(std::initializer_list<std::pair<const char*, PlistValue>> panels) {
        return sub(panels);
    }
    // Reads the list into a new record first, as loading a file does, so the panels are set from
    // the record and not from the list itself. Returns the windows to stack, front first.
    Windows applyLayout(const PlistValue& list) {
        platform::Ref<Record> record = platform::make<Record>();
        record->loadPropertyListPalettesLayout(list);
        return arrangement.setPalettesLayout(*record);
    }
    // Captures, writes the layout and reads it into a fresh record, as saving and loading a file does.
    platform::Ref<Record> roundTrip(const Windows& order) {
        platform::Ref<Record> captured = platform::make<Record>();
        arrangement.grabPanelStatesWithPanelOrderArray(*captured, order);
        // A separate record is read into, so a state that the property list does not carry cannot
        // slip through from the captured one.
        platform::Ref<Record> loaded = platform::make<Record>();
        loaded->loadPropertyListPalettesLayout(captured->propertyListPalettesLayout());
        return loaded;
    }
};

const PlistValue kYes = PlistValue::string("YES");
const PlistValue kNo = PlistValue::string("NO");

} // namespace

TEST_F(ArrangementFixture, CapturingPanelsNeverLoadedKeepsTheirOriginsButReadsTheToolPalette) {
    platform::Ref<Record> record = platform::make<Record>();
    const Point storedOrigin = record->panelState(Record::kGridPanel).topLeft;
    // The record claims that the grid is visible in place 4, though the panel was not shown.
    // Capturing must correct both values and still leave the stored origin alone.
    record->panelState(Record::kGridPanel).visible = true;
    record->panelState(Record::kGridPanel).windowOrder = 4;
    record->panelState(Record::kChartPanel).topLeft = {33, 44};
    panels.live(Record::kToolPanel).setPanelOrigin({12, 34});
    panels.live(Record::kToolPanel).showWindow();

    // The tool palette is the sole window in the list, so its order becomes 0.
    arrangement.grabPanelStatesWithPanelOrderArray(*record, windowsOf({Record::kToolPanel}));
    for (int i = 0; i < Record::kPanelCount; ++i) {
        const auto which = static_cast<Record::Panel>(i);
        if (which == Record::kToolPanel)
            continue;
        EXPECT_FALSE(record->panelState(which).visible) << i;
        // The spelling panel's order is left out of this check, though its visibility is not.
        if (which != Record::kSpellingPanel) {
            EXPECT_EQ(record->panelState(which).windowOrder, -1) << i;
        }
    }
    EXPECT_EQ(record->panelState(Record::kGridPanel).topLeft, storedOrigin);
    // A hidden palette of the tool group keeps the origin it had.
    EXPECT_EQ(record->panelState(Record::kChartPanel).topLeft, (Point{33, 44}));
    const Record::PanelState& tools = record->panelState(Record::kToolPanel);
    EXPECT_TRUE(tools.visible);
    EXPECT_EQ(tools.windowOrder, 0);
    EXPECT_EQ(tools.topLeft, (Point{12, 34}));
}

TEST_F(ArrangementFixture, HeightsTabsAndOrdersComeFromTheShownPanels) {
    FakeArrangedPanel& grid = panels.live(Record::kGridPanel);
    FakeArrangedPanel& ruler = panels.live(Record::kRulerPanel);
    grid.showWindow();
    ruler.showWindow();
    // Rolling the ruler to 120 makes its height worth recording. The grid stays at full height,
    // which is recorded as 0 and replaces the 77 set below.
    ruler.rollupWithHeight(120);
    grid.setPanelTabSelection(2);
    platform::Ref<Record> record = platform::make<Record>();
    record->panelState(Record::kGridPanel).height = 77;
    // The ruler comes first in this list, so it gets order 0 and the grid 1, although the grid was
    // shown first.
    arrangement.grabPanelStatesWithPanelOrderArray(*record,
                                                   windowsOf({Record::kRulerPanel, Record::kGridPanel}));
    EXPECT_EQ(record->panelState(Record::kGridPanel).height, 0);
    EXPECT_EQ(record->panelState(Record::kRulerPanel).height, 120);
    EXPECT_EQ(record->panelState(Record::kGridPanel).tab, 2);
    EXPECT_EQ(record->panelState(Record::kRulerPanel).windowOrder, 0);
    EXPECT_EQ(record->panelState(Record::kGridPanel).windowOrder, 1);
}

TEST_F(ArrangementFixture, TheToolPaletteShowsAtLaunchDuringTheFirstTwentyLaunches) {
    struct Case {
        std::uint64_t launches;
        bool shown;
    };
    // The two cases sit on either side of the limit: at 19 launches the palette shows although the
    // record hides it, at 20 the record decides. Its window is loaded in both cases.
    for (const Case& c : {Case{19, true}, Case{20, false}}) {
        // New panels for each case, since the palette shown by the first would still be open in
        // the second.
        FakeArrangedPanels fresh;
        VLDPanelArrangement launch(fresh);
        platform::Ref<Record> record = platform::make<Record>();
        record->panelState(Record::kToolPanel).visible = false;
        launch.setPanelStates(*record, c.launches);
        EXPECT_EQ(fresh.live(Record::kToolPanel).isVisible(), c.shown) << c.launches;
        EXPECT_TRUE(fresh.live(Record::kToolPanel).windowHasLoaded()) << c.launches;
    }
}

TEST_F(ArrangementFixture, TheLaunchGivesFormsPlacesAndTabsButNeverOpensTheInspector) {
    platform::Ref<Record> record = platform::make<Record>();
    record->panelState(Record::kGInspectorPanel).visible = true;
    record->panelState(Record::kGInspectorPanel).windowOrder = 0;
    record->panelState(Record::kGInspectorPanel).topLeft = {5, 6};
    record->panelState(Record::kArrowsPanel).form = VLDPanel::kPanelFormMini;
    record->panelState(Record::kArrowsPanel).visible = true;
    record->panelState(Record::kShadowPanel).form = VLDPanel::kPanelFormMini;
    record->panelState(Record::kShadowPanel).tab = 3;
    // A count of 100 is far past the first twenty launches, so the tool palette is not forced
    // open.
    const Windows windows = arrangement.setPanelStates(*record, 100);
    EXPECT_FALSE(panels.live(Record::kGInspectorPanel).isVisible());
    // The inspector stays closed, but its stored place is handed over for when it is opened.
    EXPECT_EQ(panels.live(Record::kGInspectorPanel).remembered, (Point{5, 6}));
    // The arrows panel is shown but has no window order, and the inspector has order 0 but is not
    // shown. Neither belongs in the returned stacking.
    EXPECT_TRUE(windows.empty());
    EXPECT_TRUE(panels.miniPanel(Record::kArrowsPanel).isVisible());
    // Just the form that is shown gets its window loaded.
    EXPECT_FALSE(panels.fullPanel(Record::kArrowsPanel).windowHasLoaded());
    // The shadow's tab goes to the full panel whatever the form.
    EXPECT_EQ(panels.fullPanel(Record::kShadowPanel).tab, 3);
    EXPECT_EQ(panels.miniPanel(Record::kShadowPanel).tab, 0);
}

TEST_F(ArrangementFixture, WindowsAddedWithEqualNumbersKeepTheirOrder) {
    FakeOrderedWindow w3("3", VLDOrderedWindow::Kind::palette, 1, {});
    FakeOrderedWindow w1("1a", VLDOrderedWindow::Kind::palette, 2, {});
    FakeOrderedWindow w2("2", VLDOrderedWindow::Kind::palette, 3, {});
    FakeOrderedWindow w1b("1b", VLDOrderedWindow::Kind::palette, 4, {});
    Windows windows;
    std::vector<std::int32_t> numbers;
    // The numbers list runs parallel to the windows and keeps them sorted. Step by step it holds
    // 3, then 1 3, is unchanged by the null window, then 1 2 3, and last 1 1 2 3, where the new 1
    // goes behind the one already there.
    VLDPanelArrangement::addWindow(&w3, windows, 3, numbers);
    VLDPanelArrangement::addWindow(&w1, windows, 1, numbers);
    VLDPanelArrangement::addWindow(nullptr, windows, 0, numbers);
    VLDPanelArrangement::addWindow(&w2, windows, 2, numbers);
    VLDPanelArrangement::addWindow(&w1b, windows, 1, numbers);
    EXPECT_EQ(windows, (Windows{&w1, &w1b, &w2, &w3}));
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 1, 2, 3}));
}

TEST_F(ArrangementFixture, AVisibleFontPanelWithoutAnOrderShowsOutsideTheLaunchStacking) {
    platform::Ref<Record> record = platform::make<Record>();
    // The font panel is made visible without an order, while the colour panel below gets order 2.
    // Both are shown, but the returned windows hold the colour panel alone.
    record->panelState(Record::kFontPanel).visible = true;
    record->panelState(Record::kFontPanel).topLeft = {600, 40};
    record->panelState(Record::kColorPanel).visible = true;
    record->panelState(Record::kColorPanel).windowOrder = 2;
    const Windows windows = arrangement.setPanelStates(*record, 100);
    EXPECT_TRUE(panels.live(Record::kFontPanel).isVisible());
    EXPECT_EQ(panels.live(Record::kFontPanel).frameOrigin(), (Point{600, 40}));
    // Showing the font panel must run its setup once.
    EXPECT_EQ(panels.fontSetups, 1);
    EXPECT_EQ(windows, Windows{panels.live(Record::kColorPanel).orderedWindow()});
    // A layout stacks a shown font panel without an order first.
    const Windows layoutWindows = applyLayout(layout({{"Font", sub({{"Visible", kYes}})}}));
    EXPECT_EQ(layoutWindows.front(), panels.live(Record::kFontPanel).orderedWindow());
}

TEST_F(ArrangementFixture, HidingEveryPaletteClosesThemAllAndBringsBackTheFullForms) {
    panels.live(Record::kToolPanel).showWindow();
    panels.live(Record::kGInspectorPanel).showWindow();
    panels.live(Record::kTransMorphPanel).showWindow();
    // The dashes panel starts in its mini form, so applying the hidden layout has to change the
    // form as well as close the panel.
    panels.setForm(Record::kDashesPanel, VLDPanel::kPanelFormMini);
    panels.miniPanel(Record::kDashesPanel).showWindow();
    // The panel switches to its other form when told.
    panels.miniPanel(Record::kDashesPanel).onChangeForm = [this] {
        panels.miniPanel(Record::kDashesPanel).close();
    };
    // The hidden layout has no entry for the inspector, which must close all the same.
    applyLayout(Record::dictionaryWithPalettesHidden());
    for (int i = 0; i < Record::kPanelCount; ++i) {
        const auto which = static_cast<Record::Panel>(i);
        EXPECT_FALSE(panels.live(which).isVisible()) << i;
    }
    EXPECT_EQ(panels.form(Record::kDashesPanel), VLDPanel::kPanelFormFull);
    // The mini panel is told once, not again for the closing.
    EXPECT_EQ(panels.miniPanel(Record::kDashesPanel).formChanges, 1);
}

TEST_F(ArrangementFixture, ALayoutListingOnlyTheToolPaletteClosesEveryOtherPanel) {
    panels.live(Record::kGridPanel).showWindow();
    panels.live(Record::kChartPanel).showWindow();
    // The grid and chart panels have no entry in this layout, and a panel without one is closed
    // instead of being left as it is.
    applyLayout(layout({{"ToolsMain", sub({{"Visible", kYes}})}}));
    EXPECT_TRUE(panels.live(Record::kToolPanel).isVisible());
    EXPECT_FALSE(panels.live(Record::kGridPanel).isVisible());
    EXPECT_FALSE(panels.live(Record::kChartPanel).isVisible());
}

TEST_F(ArrangementFixture, TheFreeTransformEntrySwitchesTheFreeTransformPanelAlone) {
    // The form of the free transform panel is stored under the key stylePanelForm within its own
    // entry. The style panel must not pick it up and stays in its full form.
    applyLayout(layout(
        {{"FreeTransform", sub({{"Visible", kYes}, {"stylePanelForm", PlistValue::string("Mini")}})}}));
    EXPECT_EQ(panels.form(Record::kFreeTransformPanel), VLDPanel::kPanelFormMini);
    EXPECT_EQ(panels.form(Record::kStylePanel), VLDPanel::kPanelFormFull);
    EXPECT_TRUE(panels.miniPanel(Record::kFreeTransformPanel).isVisible());
}

TEST_F(ArrangementFixture, AStoredHeightRollsTheShownPanelAndNoneLeavesItFull) {
    struct Case {
        const char* name;
        // An empty optional means that the Height key is not written at all, unlike a stored zero.
        std::optional<PlistValue> height;
        double shown;
    };
    // Of these, 80 alone rolls the panel. Zero, negative, huge and not-a-number heights count as
    // none and leave it at kFullHeight.
    const Case cases[] = {
        {"absent", std::nullopt, FakeArrangedPanel::kFullHeight},
        {"zero", PlistValue::string("0.000000"), FakeArrangedPanel::kFullHeight},
        {"rolled", PlistValue::string("80.000000"), 80},
        {"negative", PlistValue::string("-5"), FakeArrangedPanel::kFullHeight},
        {"huge", PlistValue::string("1e300"), FakeArrangedPanel::kFullHeight},
        {"not a number", PlistValue::string("nan"), FakeArrangedPanel::kFullHeight},
    };
    for (const Case& c : cases) {
        // Each case gets its own panels, so a height rolled by one cannot affect the next.
        FakeArrangedPanels fresh;
        VLDPanelArrangement apply(fresh);
        PlistDictionary grid;
        grid.set("Visible", kYes);
        if (c.height)
            grid.set("Height", *c.height);
        platform::Ref<Record> record = platform::make<Record>();
        record->loadPropertyListPalettesLayout(layout({{"Grid", PlistValue::dictionary(grid)}}));
        apply.setPalettesLayout(*record);
        EXPECT_EQ(fresh.live(Record::kGridPanel).window.windowFrame.size.height, c.shown) << c.name;
    }
}

TEST_F(ArrangementFixture, SavingAndLoadingALayoutBringsBackFormsPlacesHeightsTabsAndStacking) {
    // The form is set before the live panel is fetched, so that the mini form of the arrows panel
    // is the one shown and moved.
    panels.setForm(Record::kArrowsPanel, VLDPanel::kPanelFormMini);
    FakeArrangedPanel& arrows = panels.live(Record::kArrowsPanel);
    FakeArrangedPanel& grid = panels.live(Record::kGridPanel);
    FakeArrangedPanel& zoom = panels.live(Record::kZoomPanel);
    for (FakeArrangedPanel* panel : {&arrows, &grid, &zoom})
        panel->showWindow();
    arrows.moveFrameOrigin({10, 20});
    grid.moveFrameOrigin({300, 400});
    grid.rollupWithHeight(90);
    grid.setPanelTabSelection(2);
    zoom.moveFrameOrigin({700, 10});
    // This order differs from the order of showing, which was arrows, grid, zoom, so the stacking
    // checked at the end has to come from the saved window orders.
    const Windows order = windowsOf({Record::kGridPanel, Record::kZoomPanel, Record::kArrowsPanel});
    platform::Ref<Record> loaded = roundTrip(order);

    // The panels of this set have not been touched, so each place, height, tab and form found on
    // them was carried by the loaded record.
    FakeArrangedPanels fresh;
    VLDPanelArrangement apply(fresh);
    const Windows stacked = apply.setPalettesLayout(*loaded);
    EXPECT_EQ(fresh.form(Record::kArrowsPanel), VLDPanel::kPanelFormMini);
    EXPECT_EQ(fresh.live(Record::kArrowsPanel).frameOrigin(), (Point{10, 20}));
    EXPECT_EQ(fresh.live(Record::kGridPanel).frameOrigin(), (Point{300, 400}));
    EXPECT_EQ(fresh.live(Record::kGridPanel).window.windowFrame.size.height, 90);
    EXPECT_EQ(fresh.live(Record::kGridPanel).tab, 2);
    // Windows are compared by address, so the expected list is built from the new set of panels.
    EXPECT_EQ(stacked, (Windows{fresh.live(Record::kGridPanel).orderedWindow(),
                                fresh.live(Record::kZoomPanel).orderedWindow(),
                                fresh.live(Record::kArrowsPanel).orderedWindow()}));
}

TEST_F(ArrangementFixture, HidingTwiceRestoresExactlyWhatWasShown) {
    FakeArrangedPanel& grid = panels.live(Record::kGridPanel);
    FakeArrangedPanel& chart = panels.live(Record::kChartPanel);
    grid.showWindow();
    chart.showWindow();
    grid.moveFrameOrigin({50, 60});
    chart.moveFrameOrigin({500, 600});
    const Windows order = windowsOf({Record::kChartPanel, Record::kGridPanel});
    platform::Ref<Record> kept = platform::make<Record>();
    arrangement.grabPanelStatesWithPanelOrderArray(*kept, order);
    // The layout is taken before anything is hidden, since afterwards the panels could no longer
    // tell what was shown.
    const PlistValue hiddenLayout = kept->propertyListPalettesLayout();
    applyLayout(Record::dictionaryWithPalettesHidden());
    EXPECT_FALSE(grid.isVisible());
    EXPECT_FALSE(chart.isVisible());
    const Windows restored = applyLayout(hiddenLayout);
    EXPECT_TRUE(grid.isVisible());
    EXPECT_TRUE(chart.isVisible());
    // The tool palette is visible by default in a new record, so it stays closed here because the
    // captured layout says that it was hidden.
    EXPECT_FALSE(panels.live(Record::kToolPanel).isVisible());
    EXPECT_EQ(grid.frameOrigin(), (Point{50, 60}));
    EXPECT_EQ(chart.frameOrigin(), (Point{500, 600}));
    // The same panels are used throughout, so the restored windows can be compared directly with
    // the original list.
    EXPECT_EQ(restored, order);
}

TEST_F(ArrangementFixture, TheSpellingPanelIsCapturedOnceMadeAndReopenedWithoutItsStoredOrigin) {
    platform::Ref<Record> record = platform::make<Record>();
    record->panelState(Record::kSpellingPanel).topLeft = {7, 8};
    // The spelling panel does not exist yet, so its stored origin of 7, 8 must survive the
    // capture.
    arrangement.grabPanelStatesWithPanelOrderArray(*record, {});
    EXPECT_EQ(record->panelState(Record::kSpellingPanel).topLeft, (Point{7, 8}));

    FakeArrangedPanel& spelling = panels.live(Record::kSpellingPanel);
    spelling.showWindow();
    spelling.moveFrameOrigin({40, 50});
    // The window list is empty, yet the panel is captured as visible and at 40, 50: both come from
    // the panel itself, not from the list.
    arrangement.grabPanelStatesWithPanelOrderArray(*record, {});
    EXPECT_TRUE(record->panelState(Record::kSpellingPanel).visible);
    EXPECT_EQ(record->panelState(Record::kSpellingPanel).topLeft, (Point{40, 50}));

    FakeArrangedPanels fresh;
    VLDPanelArrangement launch(fresh);
    const Windows windows = launch.setPanelStates(*record, 100);
    EXPECT_TRUE(fresh.live(Record::kSpellingPanel).isVisible());
    // The record holds 40, 50, but the panel is given no origin and its remembered point keeps the
    // default value.
    EXPECT_EQ(fresh.live(Record::kSpellingPanel).remembered, Point());
    // The spelling panel is shown without joining the windows to be stacked.
    EXPECT_TRUE(windows.empty());
}
