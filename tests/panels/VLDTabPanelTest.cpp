/*
 * Tests the tab panel, which edits a set of tab stops taken either from the selected text or, with
 * nothing selected, from the default for new text. Most tests load a prepared set with show(),
 * call the panel's actions as its table and pop-ups would, and read the stops back from the
 * panel's target or, after a sync, from panelState. One test works on a real text area to check
 * that edits rewrite its paragraphs and can be undone. The two menus are built by static
 * functions, so their tests need no fixture and examine titles, tags and pixels directly.
 */
#include "panels/VLDTabPanel.h"
#include "panels/PanelGraphicFakes.h"

#include "PanelFakes.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDDashFunctions.h"
#include "panels/VLDDashesPanel.h"
#include "preferences/AppHooksFakes.h"
#include "text/VLDTextArea.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ParagraphStyle.h"
#include "platform/Sound.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using platform::Ref;

namespace {

using TabPanel = FakeSelectionPanel<VLDTabPanel>;

// Reduces the stops to their positions, in the order they are held, so a whole layout can be
// compared in one check.
std::vector<double> positions(const VLDTabs& tabs) {
    std::vector<double> found;
    for (const Ref<VLDTabStop>& stop : tabs.stopsTab())
        found.push_back(stop->positionTabStop());
    return found;
}

// Builds a new set with one new stop for each position, in the order given and without sorting.
// The selected numbers are rows, counted from 0 in that same order.
Ref<VLDTabs> tabsAt(std::vector<double> at, std::set<std::size_t> selected = {}) {
    const Ref<VLDTabs> tabs = VLDTabs::initDefaultDefault();
    std::vector<Ref<VLDTabStop>> stops;
    for (const double position : at) {
        stops.push_back(VLDTabStop::initDefaultDefault());
        stops.back()->setPositionTabStop(position);
    }
    tabs->setStopsTab(std::move(stops));
    tabs->setSelectedTabIndices(std::move(selected));
    return tabs;
}

class VLDTabPanelTest : public ::testing::Test {
protected:
    // Positions are stored in points, so showing points with no decimals makes the table's text
    // match the stored numbers. The formatters are synced last, once units and precision are both
    // set.
    void SetUp() override {
        restoreFactory();
        panel->fineScale()->setUnitsFineScale(VLDUnits::points());
        panel->fineScale()->setPrecisionFineScale(0);
        panel->fineScale()->syncFormatters();
    }
    void TearDown() override { restoreFactory(); }
    // Uses a throwaway panel, so what it resets is state kept outside any one panel object.
    static void restoreFactory() { platform::make<VLDTabPanel>()->restoreFactoryDefaults(); }

    // Shows tabs as the default for new text, nothing selected.
    void show(const Ref<VLDTabs>& tabs) {
        panel->loadDefaultPanelTarget(tabs);
        panel->syncPanel();
    }
    // Reads the stops themselves rather than the table's text, so rounding for display cannot hide
    // a wrong position.
    std::vector<double> shownPositions() const { return positions(*panel->tabsPanelTarget()); }

    FakeDocument doc;
    Ref<TabPanel> panel = platform::make<TabPanel>();
};

TEST_F(VLDTabPanelTest, TableEditsMoveTheStopsAfterThemAndKeepTheLeastSpacing) {
    struct Case {
        const char* name;
        std::vector<double> start;
        std::set<std::size_t> selected;
        std::function<void(VLDTabPanel&)> edit;
        std::vector<double> result;
        // Beeps expected from the edit: one when the typed number is held to a limit, none
        // otherwise, even when the edit changes nothing.
        int beeps;
    };
    // A moved stop carries the later ones along by the same amount. Row 0 going from 36 to 50
    // shifts 72 to 86. Typing 3 is held at 10, a shift of -26, so 72 becomes 46. A width is the
    // distance from the stop before, so width 20 on row 1 gives 36 + 20 = 56, and width 2 is held
    // at 5 and gives 41. For row 0 the distance is measured from zero, so 40 is also its position.
    const Case cases[] = {
        {"width of row 1", {36, 72}, {}, [](VLDTabPanel& p) { p.updateWidth(20, 1); }, {36, 56}, 0},
        {"position of row 0 moves the rest",
         {36, 72},
         {},
         [](VLDTabPanel& p) { p.updatePosition(50, 0); },
         {50, 86},
         0},
        {"first stop no nearer than 10",
         {36, 72},
         {},
         [](VLDTabPanel& p) { p.updatePosition(3, 0); },
         {10, 46},
         1},
        {"width below 5 becomes 5", {36, 72}, {}, [](VLDTabPanel& p) { p.updateWidth(2, 1); }, {36, 41}, 1},
        {"width of row 0 is its position",
         {36, 72},
         {},
         [](VLDTabPanel& p) { p.updateWidth(40, 0); },
         {40, 76},
         0},
        {"a row past the stops changes nothing",
         {36},
         {},
         [](VLDTabPanel& p) { p.updatePosition(90, 3); },
         {36},
         0},
        {"add after the last selected row",
         {36, 72, 108},
         {0, 1},
         [](VLDTabPanel& p) { p.addTab(); },
         {36, 72, 108, 144},
         0},
        {"add with nothing selected appends",
         {36, 72},
         {},
         [](VLDTabPanel& p) { p.addTab(); },
         {36, 72, 108},
         0},
        {"add to no stops", {}, {}, [](VLDTabPanel& p) { p.addTab(); }, {36}, 0},
        {"remove the selected", {36, 72, 108}, {1}, [](VLDTabPanel& p) { p.removeTab(); }, {36, 108}, 0},
        {"every stop selected keeps them",
         {36, 72},
         {0, 1},
         [](VLDTabPanel& p) { p.removeTab(); },
         {36, 72},
         0},
    };
    for (const Case& c : cases) {
        show(tabsAt(c.start, c.selected));
        // The counter runs on from case to case, so the difference before and after the edit is
        // what counts.
        const int beeps = platform::Sound::beepCount();
        c.edit(*panel);
        EXPECT_EQ(shownPositions(), c.result) << c.name;
        EXPECT_EQ(platform::Sound::beepCount() - beeps, c.beeps) << c.name;
    }

    // Adding after row 1 of three inserts at row 1 + the interval and pushes the third stop out by it.
    show(tabsAt({36, 72, 200}, {0, 1}));
    panel->addTab();
    EXPECT_EQ(shownPositions(), (std::vector<double>{36, 72, 108, 236}));
    panel->syncPanel();
    // Rows 0 and 1 were selected before. Once the stop goes in at row 2, the selection moves to it
    // alone.
    EXPECT_EQ(panel->panelState().selectedRows, (std::set<std::size_t>{2}))
        << "the new stop is the only selected";
    // The first argument is the column and the second the row. The last gap is 236 - 108 = 128.
    EXPECT_EQ(panel->tabsTableDataSource().objectValue(1, 3), "128") << "widths are the gaps";
    EXPECT_EQ(panel->tabsTableDataSource().objectValue(0, 9), "???");

    show(tabsAt({36}, {0}));
    EXPECT_FALSE(panel->panelState().removeEnabled) << "a text always keeps one stop";
}

TEST_F(VLDTabPanelTest, LeaderEditsOfTheSelectedStops) {
    show(tabsAt({36, 72}, {1}));
    const std::vector<std::string>& names = namedDashPatternNames();
    ASSERT_FALSE(names.empty());
    // The arguments are the menu index, the item's tag and its title. Named patterns all carry tag
    // 0, so the title tells them apart; index 5 is the first of them, after the five fixed
    // entries.
    panel->leaderTabStopPopupAction(5, 0, names.front());
    panel->syncPanel();
    const Ref<VLDTabLeader> leader = panel->tabsPanelTarget()->stopsTab()[1]->leaderTabStop();
    ASSERT_TRUE(leader) << "a stop without a leader gets one";
    EXPECT_TRUE(leader->onLeader());
    ASSERT_TRUE(leader->dashPatternLeader());
    EXPECT_EQ(leader->dashPatternLeader()->nameDash(), names.front());
    EXPECT_FALSE(panel->tabsPanelTarget()->stopsTab()[0]->leaderTabStop()) << "only selected stops change";
    EXPECT_EQ(panel->panelState().leader, VLDTabPanelState::LeaderChoice::named);
    EXPECT_EQ(panel->panelState().leaderName, names.front());

    // Weight and shift are typed as percentages and stored as fractions, so -30 becomes -0.3.
    panel->weightLeaderTabAction(1);
    panel->shiftLeaderTabAction(-30);
    // Fetched again from the target, so the check holds whether an edit alters the leader in place
    // or puts a new one there.
    const Ref<VLDTabLeader> edited = panel->tabsPanelTarget()->stopsTab()[1]->leaderTabStop();
    EXPECT_DOUBLE_EQ(edited->weightLeader(), 0.2) << "a weight below 2 % is taken as 20 %";
    EXPECT_DOUBLE_EQ(edited->shiftLeader(), -0.3) << "no clamp beyond the slider";

    panel->endArrowsAction();
    panel->syncPanel();
    EXPECT_EQ(panel->panelState().arrowTag, VLDTabPanel::kEndArrowTag);
    // Choosing a form changes the shape of the head and keeps the end picked just before, as the
    // last check on this arrow shows.
    panel->namedArrowsAction("Dot");
    const Ref<const VLDArrow> arrow = panel->tabsPanelTarget()->stopsTab()[1]->leaderTabStop()->arrowLeader();
    EXPECT_EQ(arrow->arrowForm(), VLDArrow::arrowFormFromString("Dot", true));
    EXPECT_TRUE(arrow->arrowAtBackEnd());

    // Dots draw no arrowheads: the arrow pop-up shows None and is off.
    panel->leaderTabStopPopupAction(3, kTabLeaderDots, "Dots");
    panel->syncPanel();
    EXPECT_EQ(panel->panelState().leader, VLDTabPanelState::LeaderChoice::dots);
    EXPECT_EQ(panel->panelState().arrowTag, VLDTabPanel::kNoArrowTag);
    EXPECT_FALSE(panel->panelState().arrowEnabled);

    // Choosing None switches the leader off but leaves its object on the stop, which is why it can
    // still be read below.
    panel->leaderTabStopPopupAction(VLDTabPanel::kNoneLeaderMenuIndex, 0, "None");
    panel->syncPanel();
    EXPECT_FALSE(panel->tabsPanelTarget()->stopsTab()[1]->leaderTabStop()->onLeader());
    EXPECT_FALSE(panel->panelState().leaderActive);
}

TEST_F(VLDTabPanelTest, EditsRewriteTheSelectedTextsStopsWithUndo) {
    const Ref<VLDTextArea> text = textAreaIn(doc, "Price\t42\nSecond");
    panel->selection = {text};
    panel->syncPanel();
    ASSERT_TRUE(panel->tabsPanelTarget());
    panel->changedSelection({0});
    panel->syncPanel();
    EXPECT_EQ(panel->panelState().selectedRows, (std::set<std::size_t>{0})) << "the text keeps the selection";

    doc.undo->beginUndoGrouping();
    panel->updatePosition(120, 0);
    panel->leaderTabStopPopupAction(3, kTabLeaderDots, "Dots");
    doc.undo->endUndoGrouping();
    // Character 10 is the "e" of "Second": "Price", the tab, "42" and the line break fill 0 to 8,
    // and the second paragraph starts at 9. It contains no tab, yet its style must get the new
    // stop too.
    const Ref<const platform::ParagraphStyle> style =
        text->vldContents()->attributeAtIndex(platform::kParagraphStyleAttributeName, 10)->paragraphStyle();
    ASSERT_FALSE(style->tabStops().empty());
    EXPECT_DOUBLE_EQ(style->tabStops().front().location(), 120) << "the second paragraph too";
    // One set of tabs serves the whole text, not one for each paragraph.
    ASSERT_EQ(text->tabs().size(), 1u);
    EXPECT_TRUE(text->anyTabLeaders());
    // The group holds two edits and takes the name of the later one.
    EXPECT_EQ(doc.undo->undoActionName(), "Change Tab Leader");

    // Both edits were made in one group, so one undo removes the leader and the new position
    // together.
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_FALSE(text->anyTabLeaders());
    panel->syncPanel();
    EXPECT_NE(shownPositions().front(), 120) << "the text's own stops come back";
}

TEST_F(VLDTabPanelTest, TabsOnScreenAreTheApplicationsSettingWhenNoTextIsSelected) {
    {
        // The fake application lasts as long as this block, which leaves the rest of the test
        // without one.
        FakeAppHooks app;
        panel->tabsOnScreenAction(true);
        EXPECT_TRUE(app.tabs);
        EXPECT_EQ(app.states.value(VLDTabPanel::kTabsOnScreenStateKey).stringValue(), "YES");
        panel->syncPanel();
        EXPECT_TRUE(panel->panelState().onScreen);

        // A selected text takes the choice itself; the application's setting stays, the choice is stored.
        const Ref<VLDTextArea> text = textAreaIn(doc, "Price\t42");
        // Switched on first, so that the panel's "off" is a visible change on the text.
        text->setTabsOnScreen(true);
        panel->selection = {text};
        panel->tabsOnScreenAction(false);
        EXPECT_FALSE(text->tabsOnScreen());
        // The two records part here: the application's live setting keeps its earlier true, while
        // the stored state takes the latest choice, "NO".
        EXPECT_TRUE(app.tabs);
        EXPECT_EQ(app.states.value(VLDTabPanel::kTabsOnScreenStateKey).stringValue(), "NO");
    }
    // With no application installed nothing is stored, and new text's setting reads as off.
    panel->selection = {};
    // The action has to get through without an application, and its "on" must leave no trace in
    // the panel's state.
    panel->tabsOnScreenAction(true);
    panel->syncPanel();
    EXPECT_FALSE(panel->panelState().onScreen);
}

TEST_F(VLDTabPanelTest, MarkersSnapToTheUnitsStep) {
    struct Case {
        Ref<VLDUnits> units;
        double position;
        double snapped;
    };
    // With points the step is 10 and a half goes up: 14.9 becomes 10 and 15 becomes 20. For
    // millimetres, 20 points is about 7.06 mm, which snaps to 5 mm, or 5 × 72 / 25.4 = 14.173
    // points. With metres the position goes to the nearest whole point.
    const Case cases[] = {
        {VLDUnits::points(), 14.9, 10},           {VLDUnits::points(), 15, 20}, {VLDUnits::inches(), 30, 36},
        {VLDUnits::mm(), 20, 14.173228346456693}, {VLDUnits::meters(), 7.4, 7},
    };
    for (const Case& c : cases) {
        panel->fineScale()->setUnitsFineScale(c.units);
        EXPECT_DOUBLE_EQ(panel->snapTabPosition(c.position), c.snapped) << c.units->units();
    }
}

// How many pixels of an image are drawn (not clear), in its columns from x0 up to x1.
int inkIn(const platform::Image& image, int x0, int x1) {
    const Ref<platform::BitmapImageRep>& bitmap = image.representations().front();
    int ink = 0;
    for (int x = x0; x < x1; ++x)
        for (int y = 0; y < bitmap->pixelsHigh(); ++y) {
            // The fourth sample is the alpha value, so the bitmap must have an alpha channel. A
            // faintly covered pixel counts as much as a solid one.
            unsigned samples[4] = {};
            bitmap->getPixel(x, y, samples);
            ink += samples[3] > 0 ? 1 : 0;
        }
    return ink;
}

TEST(VLDTabPanelMenus, TheLeaderMenuListsTheNamedPatternsWithPicturesScaledToTheLongest) {
    const std::vector<VLDTabMenuItem> items = VLDTabPanel::constructNamedLeaderMenu();
    const std::vector<Ref<const VLDDashPattern>>& named = namedDashPatterns();
    // None, a separator, Solid, Dots and another separator come first, so named pattern i sits at
    // index 5 + i.
    ASSERT_EQ(items.size(), 5 + named.size());
    EXPECT_EQ(items[VLDTabPanel::kNoneLeaderMenuIndex].title, "None");
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[2].tag, kTabLeaderSolid);
    EXPECT_EQ(items[3].tag, kTabLeaderDots);
    EXPECT_TRUE(items[4].separator);
    double longest = 0;
    for (const Ref<const VLDDashPattern>& pattern : named)
        longest = std::max(longest, pattern->totalDashLength());
    std::size_t shorter = 0;
    for (std::size_t i = 0; i < named.size(); ++i) {
        const VLDTabMenuItem& item = items[5 + i];
        EXPECT_EQ(item.tag, 0) << item.title;
        ASSERT_TRUE(item.image) << item.title;
        EXPECT_EQ(item.image->size().width, 40) << item.title;
        EXPECT_EQ(item.image->size().height, 8) << item.title;
        // Drawn at the scale of the longest pattern, not at its own.
        EXPECT_EQ(item.image->TIFFRepresentation(),
                  VLDDashesPanel::menuImageWithDash(*named[i], longest)->TIFFRepresentation())
            << item.title;
        shorter += named[i]->totalDashLength() < longest ? 1 : 0;
    }
    // Without a shorter pattern the picture comparison would prove nothing, since drawing at its
    // own scale and at the longest one's would give the same image.
    EXPECT_GT(shorter, 0u) << "the factory list has patterns shorter than its longest";
}

TEST(VLDTabPanelMenus, TheArrowMenuCarriesTheEndsWithPicturesThenTheFormsAndSteps) {
    const std::vector<VLDTabMenuItem> items = VLDTabPanel::constructArrowLeaderMenu();
    // In menu order, so the loop below can match tags by index.
    const std::int32_t ends[] = {VLDTabPanel::kNoArrowTag, VLDTabPanel::kStartArrowTag,
                                 VLDTabPanel::kEndArrowTag, VLDTabPanel::kBothArrowTag};
    const std::size_t forms = VLDTabPanel::leaderArrowNames().size();
    ASSERT_EQ(forms, 14u);
    // Four ends, a separator, 14 forms, a separator and four closing items make 24 entries.
    ASSERT_EQ(items.size(), 4 + 1 + forms + 1 + 4);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i].tag, ends[i]);
        ASSERT_TRUE(items[i].image);
        EXPECT_EQ(items[i].image->size().width, 23);
        EXPECT_EQ(items[i].image->size().height, 11);
    }
    // A filled head adds ink at its end of the line: start at the left, end at the right.
    const int bareLeft = inkIn(*items[0].image, 0, 5);
    // The first item is a line with no heads, so its ink in each range of columns is the baseline
    // for the others.
    const int bareRight = inkIn(*items[0].image, 10, 15);
    EXPECT_GT(inkIn(*items[1].image, 0, 5), bareLeft);
    // Equality here shows that the start head leaves the other end of the line as it was.
    EXPECT_EQ(inkIn(*items[1].image, 10, 15), bareRight);
    EXPECT_GT(inkIn(*items[2].image, 10, 15), bareRight);
    EXPECT_GT(inkIn(*items[3].image, 0, 5), bareLeft);
    EXPECT_GT(inkIn(*items[3].image, 10, 15), bareRight);
    for (std::size_t i = 0; i < forms; ++i) {
        const VLDTabMenuItem& form = items[5 + i];
        EXPECT_EQ(form.title, VLDTabPanel::leaderArrowNames()[i]);
        ASSERT_TRUE(form.image) << form.title;
        EXPECT_GT(inkIn(*form.image, 12, 16), 0) << form.title << ": the head sits at the right";
        EXPECT_TRUE(form.choose) << form.title;
    }
    EXPECT_TRUE(items[4].separator);
    // The forms begin at index 5, so the second separator comes right after the last of them, at 5
    // + 14 = 19.
    EXPECT_TRUE(items[5 + forms].separator);
    EXPECT_EQ(items.back().title, "Thinner");
    EXPECT_FALSE(VLDTabPanel::menuImageWithArrowPath(platform::BezierPath())) << "no elements, no picture";
}

TEST_F(VLDTabPanelTest, TypedNumbersThatAreNoneAreRefusedAndHugeOnesHeld) {
    show(tabsAt({36, 72}, {1}));
    // Gives the selected stop a leader, so the shift and weight edits below have something to act
    // on.
    panel->leaderTabStopPopupAction(2, kTabLeaderSolid, "Solid");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN fails ordinary range comparisons, and an infinity could be clamped to a limit as if it
    // had been typed, so both kinds are tried on each of the four edits. All of them must leave
    // the stored values as they were.
    for (const double typed : {nan, inf, -inf}) {
        panel->updatePosition(typed, 0);
        panel->updateWidth(typed, 1);
        panel->defaultLengthTabAction(typed);
        panel->shiftLeaderTabAction(typed);
    }
    EXPECT_EQ(shownPositions(), (std::vector<double>{36, 72})) << "nothing stored";
    EXPECT_DOUBLE_EQ(panel->tabsPanelTarget()->defaultLengthTab(), 36);
    const Ref<VLDTabLeader> leader = panel->tabsPanelTarget()->stopsTab()[1]->leaderTabStop();
    EXPECT_DOUBLE_EQ(leader->shiftLeader(), 0);

    // A weight that is no number is the same slip as one below 2 %: 20 %.
    panel->weightLeaderTabAction(nan);
    EXPECT_DOUBLE_EQ(panel->tabsPanelTarget()->stopsTab()[1]->leaderTabStop()->weightLeader(), 0.2);
    // Unlike infinity, 1e300 is a finite number, so it is accepted and held to the typed length
    // limit, counted from the stop before at 36.
    panel->updateWidth(1e300, 1);
    EXPECT_DOUBLE_EQ(shownPositions()[1], 36 + VLDPanel::kTypedLengthLimit) << "held, not stored huge";
    // A huge negative position ends at the same least value, 10, as a small one such as 3 does.
    panel->updatePosition(-1e300, 0);
    EXPECT_DOUBLE_EQ(shownPositions()[0], 10) << "the first stop's least position";
}

} // namespace
