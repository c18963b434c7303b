/*
 * Checks that the mini form of the style panel edits a drawing just as the full form does, and
 * that it can swap places with the full form, reorder its rows by drag and offer its style for
 * dragging. The fixture puts one panel of each form on the same fake document, so both write to
 * one undo manager. A table of expected rows drives the main comparison: each row's action runs
 * once through each form on its own graphic, and the results are compared. The form switch is
 * tested on the shared controllers instead, which the fixture does not own.
 */
#include "panels/VLDStyleMiniPanel.h"
#include "PaletteWindowFake.h"
#include "panels/PanelGraphicFakes.h"
#include "platform/ScreenFakes.h"

#include "PanelFrameworkFixtures.h"
#include "attributes/VLDGraphicStyle.h"
#include "panels/VLDControlSet.h"
#include "preferences/AppHooksFakes.h"

#include "platform/Image.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>

using platform::Ref;

namespace {

// The panel's undo manager is the drawing's, as when it inspects the drawing in front.
template <typename Panel> class DrawingPanel : public FakeSelectionPanel<Panel> {
public:
    // Not owned, and null until someone sets it: the fixture does so for its two panels, but a
    // panel made inside a test has no undo manager.
    platform::UndoManager* drawingUndo = nullptr;
    platform::UndoManager* undoManager() const override { return drawingUndo; }
};

class VLDStyleMiniPanelTest : public ::testing::Test {
protected:
    VLDStyleMiniPanelTest() {
        // The window height depends on the controller's own type, 260 for the mini form and 420
        // for the full one. The difference matters to the form switch test: with equal heights,
        // keeping the bottom edge would also keep the top edge and the check would prove little.
        PaletteWindowFake::on(palettes).maker =
            [](VLDWindowController& controller) -> std::unique_ptr<VLDPaletteWindow> {
            const double height = dynamic_cast<VLDStyleMiniPanel*>(&controller) ? 260 : 420;
            return std::make_unique<FrameworkWindow>(platform::makeRect(100, 300, 250, height));
        };
        installFakeVisibleFrames(std::vector{platform::makeRect(0, 0, 1440, 900)});
        full->restoreFactoryDefaults();
        full->drawingUndo = doc.undo.get();
        mini->drawingUndo = doc.undo.get();
    }
    // Runs while the document and the application hooks still exist, so the panels stop observing
    // before what they observe goes away.
    ~VLDStyleMiniPanelTest() override {
        full->restoreFactoryDefaults();
        platform::installVisibleFramesHooks(nullptr);
        full->removeObservers();
        mini->removeObservers();
    }
    // One user action: one undo step.
    void act(const std::function<void()>& action) {
        doc.undo->beginUndoGrouping();
        action();
        doc.undo->endUndoGrouping();
    }

    // Members are destroyed in reverse order, so the fixture lets go of both panels before doc,
    // whose undo manager they point to. Keep doc declared above them.
    FakeAppHooks app;
    VLDToolPalettes palettes;
    FakeDocument doc;
    Ref<DrawingPanel<VLDStylePanel>> full = platform::make<DrawingPanel<VLDStylePanel>>();
    Ref<DrawingPanel<VLDStyleMiniPanel>> mini = platform::make<DrawingPanel<VLDStyleMiniPanel>>();
};

using Mini = VLDStyleMiniPanel;
using RowAction = std::function<void(VLDStylePanel&)>;

// One expected row, with the facts to check and an action to run. The action takes the base
// VLDStylePanel, which lets the same call go to both forms.
struct MiniRow {
    std::int32_t tag;
    const char* name;
    // Order counts, since the list is compared as a whole with what rowViewsOf returns: the
    // checkbox comes before the colour well.
    std::vector<Mini::Control> controls;
    bool shownAtFirst;
    // What the row's control does, the same call on either form.
    RowAction action;
    const char* undoName;
};

// The position in this table is itself an expectation: entry i must be the panel's control set i
// and start in slot i. An action added here must leave a new square with a style other than the
// factory default, or the test's inequality check fails.
const std::vector<MiniRow>& miniRows() {
    static const std::vector<MiniRow> table = {
        {Mini::kFillRow,
         "FillColorAndStylePalette",
         {Mini::kFillCheckbox, Mini::kFillColorWell},
         true,
         [](VLDStylePanel& p) { p.setFill(true); },
         "Change Draw Fill"},
        {Mini::kLineRow,
         "LineColorAndStylePalette",
         {Mini::kLineCheckbox, Mini::kLineColorWell},
         true,
         [](VLDStylePanel& p) { p.setLine(false); },
         "Change Draw Line"},
        {Mini::kWidthSliderRow,
         "WidthSliderColorAndStylePalette",
         {Mini::kLineWidthSlider},
         true,
         [](VLDStylePanel& p) { p.lineWidthTextFieldAction(7.5); },
         "Change Line Width"},
        {Mini::kWindingRow,
         "WindingColorAndStylePalette",
         {Mini::kWindingRulePopUp},
         true,
         [](VLDStylePanel& p) { p.windingRulePopupAction(VLDGraphicStyle::windingRuleNameStrings()[1]); },
         "Change Winding Rule"},
        {Mini::kJoinRow,
         "JoinColorAndStylePalette",
         {Mini::kJoinStylePopUp},
         true,
         [](VLDStylePanel& p) { p.joinStylePopupAction(VLDGraphicStyle::lineJoinNameStrings()[2]); },
         "Change Join Style"},
        {Mini::kCapRow,
         "CapColorAndStylePalette",
         {Mini::kCapStylePopUp},
         true,
         [](VLDStylePanel& p) { p.capStylePopupAction(VLDGraphicStyle::lineCapNameStrings()[1]); },
         "Change Cap Style"},
        {Mini::kPositionRow,
         "PositionColorAndStylePalette",
         {Mini::kStrokePositionPopUp},
         true,
         [](VLDStylePanel& p) {
             p.strokePositionPopupAction(VLDGraphicStyle::strokePositionNameStrings()[1]);
         },
         "Change Stroke Position"},
        {Mini::kWidthTextRow,
         "WidthTextColorAndStylePalette",
         {Mini::kLineWidthTextField},
         false,
         [](VLDStylePanel& p) { p.lineWidthTextFieldAction(-3); },
         "Change Line Width"},
        {Mini::kMiterLimitSliderRow,
         "MiterLimitSliderColorAndStylePalette",
         {Mini::kMiterLimitSlider},
         false,
         [](VLDStylePanel& p) { p.miterLimitTextFieldAction(12.7); },
         "Change Miter Limit"},
        {Mini::kMiterLimitTextRow,
         "MiterLimitTextColorAndStylePalette",
         {Mini::kMiterLimitTextField},
         false,
         [](VLDStylePanel& p) { p.miterLimitTextFieldAction(45.9); },
         "Change Miter Limit"},
    };
    return table;
}

// The views a row lays out besides its label.
std::vector<platform::View*> rowViewsOf(const VLDControlSet& set) {
    // The fill and line rows nest two control sets, which are themselves the views to compare;
    // other rows hold their control directly.
    if (const auto* both = dynamic_cast<const VLDColorCheckboxControlSet*>(&set))
        return {both->buttonCheckboxControlSet(), both->colorWellControlSet()};
    if (const auto* single = dynamic_cast<const VLDSingleControlSet*>(&set))
        return {single->control()};
    // A set of neither kind gives an empty list, which cannot match, as each table row names at
    // least one control.
    return {};
}

// Each row: its place, tags and controls, and its action, done through the mini form, changes the graphic
// and names the undo step exactly as the full form's does.
TEST_F(VLDStyleMiniPanelTest, EachRowAppliesTheFullFormsAction) {
    mini->initControlSetArray();
    const auto& sets = *mini->controlSetArray();
    // Fatal on purpose: the loop indexes the panel's array by the table's size and would read past
    // the end of a shorter one.
    ASSERT_EQ(sets.size(), miniRows().size());
    for (std::size_t i = 0; i < miniRows().size(); ++i) {
        const MiniRow& row = miniRows()[i];
        SCOPED_TRACE(row.name);
        // Casting to a reference throws if the entry is no VLDControlSet, so a wrong type ends the
        // test instead of yielding a null.
        const auto& set = dynamic_cast<const VLDControlSet&>(*sets[i]);
        EXPECT_EQ(set.paletteTag(), Mini::kPanelPaletteTag);
        EXPECT_EQ(set.controlSetTag(), row.tag);
        EXPECT_EQ(VLDControlSet::nameWithControlSetTag(row.tag), row.name);
        EXPECT_EQ(set.panelSlotControlSet(), static_cast<std::int64_t>(i));
        EXPECT_EQ(set.includeControlSet(), row.shownAtFirst);
        EXPECT_EQ(set.labelControlSet()->representedControlSet(), &set);
        std::vector<platform::View*> expected;
        for (Mini::Control control : row.controls)
            expected.push_back(mini->control(control));
        EXPECT_EQ(rowViewsOf(set), expected);

        // New squares on each pass keep one row's change out of the next row's comparison, and one
        // square per form keeps the forms apart.
        const Ref<VLDBezier> viaMini = squareIn(doc);
        const Ref<VLDBezier> viaFull = squareIn(doc);
        mini->selection = {viaMini};
        full->selection = {viaFull};
        act([&] { row.action(*mini); });
        EXPECT_EQ(doc.undo->undoActionName(), row.undoName);
        act([&] { row.action(*full); });
        EXPECT_EQ(doc.undo->undoActionName(), row.undoName);
        // Guards the comparison below, which two actions that both did nothing would also pass.
        EXPECT_NE(viaMini->graphicStyle(), VLDGraphicStyle::sharedDefaultDefault());
        EXPECT_EQ(viaMini->graphicStyle()->propertyListRepresentation(),
                  viaFull->graphicStyle()->propertyListRepresentation());
    }
    EXPECT_EQ(mini->furlDividerSlot(), Mini::kFurlSlot);
    EXPECT_EQ(mini->rollupDividerSlot(), Mini::kRollupSlot);
    EXPECT_EQ(mini->shortenDividerSlot(), Mini::kShortenSlot);
}

// The width is set through the full form and then read through the mini one, so the state has to
// travel by way of the graphic. Both panels are synced after the edit, before their states are
// compared.
TEST_F(VLDStyleMiniPanelTest, BothFormsShowTheSameTargetAndStateInTheSameUnits) {
    const Ref<VLDBezier> graphic = squareIn(doc);
    mini->selection = {graphic};
    full->selection = {graphic};
    act([&] { full->lineWidthTextFieldAction(4); });
    mini->syncPanel();
    full->syncPanel();
    EXPECT_EQ(mini->stylePanelTarget(), full->stylePanelTarget());
    EXPECT_EQ(mini->panelState().lineWidth, full->panelState().lineWidth);
    EXPECT_EQ(mini->panelState().join, full->panelState().join);
    EXPECT_EQ(VLDStyleMiniPanel::sharedPanelController().fineScale(),
              VLDStylePanel::sharedPanelController().fineScale());
}

TEST_F(VLDStyleMiniPanelTest, TheFormSwitchKeepsTheTopLeftCornerAndIsRecorded) {
    // The shared forms switch into each other.
    VLDStylePanel& shared = VLDStylePanel::sharedPanelController();
    VLDStyleMiniPanel& sharedMini = VLDStyleMiniPanel::sharedPanelController();
    EXPECT_EQ(shared.otherController(), &sharedMini);
    EXPECT_EQ(sharedMini.otherController(), &shared);
    ASSERT_TRUE(shared.loadWindow());
    shared.showVLDPanel();
    // A copy, so it still holds the starting frame when both switches are checked against it.
    const platform::Rect before = shared.window()->frame();

    shared.changeForm();
    ASSERT_TRUE(sharedMini.windowHasLoaded());
    EXPECT_TRUE(sharedMini.isWindowVisible());
    EXPECT_FALSE(shared.isWindowVisible());
    const platform::Rect after = sharedMini.window()->frame();
    // The y axis points up, so the top edge is maxY and the origin has to move when the height
    // changes. With the heights the fixture gives, a full window at y 300 has its top at 720, and
    // a mini window 260 high must sit at y 460 to match.
    EXPECT_EQ(after.origin.x, before.origin.x);
    EXPECT_EQ(platform::maxY(after), platform::maxY(before));
    ASSERT_FALSE(app.panelStateEntries.empty());
    EXPECT_EQ(app.panelStateEntries.back().first, "stylePanelForm");
    EXPECT_EQ(app.panelStateEntries.back().second.stringValue(), "Mini");
    // The recorded form decides which form the menu shows.
    app.panelStates =
        platform::PlistValue::dictionary({{"stylePanelForm", platform::PlistValue::string("Mini")}});
    // The test fills in panelStates by hand, so reading the recorded form is checked apart from
    // the recording done by changeForm.
    EXPECT_EQ(&VLDStylePanel::formController(), &sharedMini);

    sharedMini.changeForm();
    EXPECT_EQ(app.panelStateEntries.back().second.stringValue(), "Normal");
    EXPECT_EQ(platform::maxY(shared.window()->frame()), platform::maxY(before));
    app.panelStates = platform::PlistValue();
    // With nothing recorded the full form is the one chosen.
    EXPECT_EQ(&VLDStylePanel::formController(), &shared);
    // The fixture's destructor detaches just its own two panels, so the shared ones are closed and
    // detached here.
    shared.closePanelWindow();
    shared.removeObservers();
    sharedMini.removeObservers();
}

TEST_F(VLDStyleMiniPanelTest, ARowDroppedHigherMovesUpAndTheOthersMakeRoom) {
    ASSERT_TRUE(mini->loadWindow());
    mini->repositionControlSet();
    const auto& sets = *mini->controlSetArray();
    // The drop changes slot numbers, not the order of this array, so index 4 stays the join row
    // and index 0 the fill row throughout.
    const auto& join = dynamic_cast<const VLDControlSet&>(*sets[4]);
    const std::optional<std::vector<std::uint8_t>> data = VLDPanel::controlSetDragData(join);
    ASSERT_TRUE(data);
    // A drop just under the top margin lands in slot 0.
    const double top = mini->window()->frame().size.height - VLDPanel::kTopMarginControlSet - 1;
    ASSERT_TRUE(mini->acceptedDragWithInfo(data, top));
    // The drop concludes by laying the column out again.
    mini->repositionControlSet();
    // Join goes from slot 4 to slot 0, the rows in slots 0 to 3 each move down by one, and slot 5
    // and beyond lie outside the move. So the fill row lands in 1 and the row before join in 4.
    EXPECT_EQ(join.panelSlotControlSet(), 0);
    EXPECT_EQ(sets[0]->panelSlotControlSet(), 1);
    EXPECT_EQ(sets[3]->panelSlotControlSet(), 4);
    EXPECT_EQ(sets[5]->panelSlotControlSet(), 5);
    // The join row's label now sits above the fill row's.
    EXPECT_GT(join.labelControlSet()->frame().origin.y,
              dynamic_cast<const VLDControlSet&>(*sets[0]).labelControlSet()->frame().origin.y);
    // A drag from another program, or data no row writes, moves nothing.
    EXPECT_FALSE(mini->acceptedDragWithInfo(std::nullopt, top));
    EXPECT_FALSE(mini->acceptedDragWithInfo(std::vector<std::uint8_t>{1, 2, 3}, top));
    EXPECT_EQ(join.panelSlotControlSet(), 0);
}

TEST_F(VLDStyleMiniPanelTest, ThePropertyDragOffersTheStyleAndAPictureOnlyWhileAStyleShows) {
    // A panel that was never synced has no target style yet, so it offers neither data nor
    // picture, though it still answers with its drag type.
    Ref<DrawingPanel<VLDStyleMiniPanel>> fresh = platform::make<DrawingPanel<VLDStyleMiniPanel>>();
    EXPECT_FALSE(fresh->propertyDragData());
    EXPECT_FALSE(fresh->propertyDraggingImage());
    EXPECT_EQ(fresh->propertyDragType(), "com.tobrenn.dragndrop.graphicstyle");

    // Nothing is selected, so the sync shows the default style, and that is enough to drag.
    mini->syncPanel();
    const std::optional<platform::PlistValue> data = mini->propertyDragData();
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, mini->stylePanelTarget()->propertyListRepresentation());
    const Ref<platform::Image> picture = mini->propertyDraggingImage();
    ASSERT_TRUE(picture);
    EXPECT_GE(picture->size().width, 60);
    EXPECT_GE(picture->size().height, 36);
}

} // namespace
