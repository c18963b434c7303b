/*
 * Drives the full style panel through the calls its controls make and checks the styles that reach
 * the graphics, the name and number of undo steps, and the state the panel shows. The fixture ties
 * one panel to a fake document: select() hands it graphics and syncs it, and act() wraps a call in
 * one undo group. Style values are immutable objects, so many checks compare addresses to tell a
 * restored or shared style from an equal copy. A second fixture adds a saved list with a pattern
 * tile for the pattern tests.
 */
#include "panels/VLDStylePanel.h"
#include "panels/PanelGraphicFakes.h"

#include "../attributes/ColorFolderScope.h"
#include "PanelFakes.h"
#include "attributes/BitmapFixtures.h"
#include "attributes/VLDColorList.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "attributes/VLDPattern.h"
#include "model/VLDGroup.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/Menu.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <functional>

using platform::Color;
using platform::Ref;

namespace {

// The panel's own undo manager is the drawing's, as when it inspects the drawing in front.
class StylePanel : public FakeSelectionPanel<VLDStylePanel> {
public:
    // Borrowed from the document and null until the fixture's initializer sets it.
    platform::UndoManager* drawingUndo = nullptr;
    platform::UndoManager* undoManager() const override { return drawingUndo; }
};

// Copies the factory default into a mutable style, lets the caller change it, and returns a
// separate immutable copy. Two calls with the same change give equal styles at different
// addresses, which the sharing test relies on.
Ref<const VLDGraphicStyle> styleWith(const std::function<void(VLDMutableGraphicStyle&)>& change) {
    Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    change(*style);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

Ref<const VLDGraphicStyle> widthStyle(double width) {
    return styleWith([width](VLDMutableGraphicStyle& s) { s.setLineWidth(width); });
}

Ref<const VLDGraphicStyle> fillStyle(double red, double green, double blue) {
    // Capturing by reference is fine here because styleWith runs the change before it returns.
    return styleWith([&](VLDMutableGraphicStyle& s) {
        // A new square's style has its fill off, so a fill colour alone would not be drawn.
        s.setDrawsFill(true);
        s.setFillColor(Color::calibratedRGB(red, green, blue));
    });
}

class VLDStylePanelTest : public ::testing::Test {
protected:
    // Some tests change the default style, which lives outside the panel, so it is reset on both
    // sides of each test.
    void SetUp() override { panel->restoreFactoryDefaults(); }
    void TearDown() override { panel->restoreFactoryDefaults(); }

    // The sync belongs with the selection: it refreshes panelState and the lead's style before a
    // test acts or reads. A test that changes graphics afterwards must sync again before it reads
    // panelState.
    void select(VLDGraphicPanel::Graphics graphics) {
        panel->selection = std::move(graphics);
        panel->syncPanel();
    }
    // One user action: one undo step.
    void act(const std::function<void()>& action) {
        doc.undo->beginUndoGrouping();
        action();
        doc.undo->endUndoGrouping();
    }

    FakeDocument doc;
    // The undo manager is set while the member is being initialized, which needs doc to be built
    // already, so doc has to stay declared above panel.
    Ref<StylePanel> panel = [this] {
        Ref<StylePanel> made = platform::make<StylePanel>();
        made->drawingUndo = doc.undo.get();
        return made;
    }();
};

TEST_F(VLDStylePanelTest, SharedStylesStaySharedAndOneUndoTakesEveryChangeBack) {
    const Ref<const VLDGraphicStyle> shared = widthStyle(2);
    // Equal in value to the first style but a different object, so the test can tell sharing from
    // mere equality.
    const Ref<const VLDGraphicStyle> equalButOwn = widthStyle(2);
    const Ref<VLDBezier> first = squareIn(doc);
    const Ref<VLDBezier> second = squareIn(doc);
    const Ref<VLDBezier> third = squareIn(doc);
    first->setGraphicStyle(shared);
    second->setGraphicStyle(shared);
    third->setGraphicStyle(equalButOwn);
    select({first, second, third});

    act([&] { panel->setLineWidthWithNumber(5); });
    EXPECT_DOUBLE_EQ(first->graphicStyle()->lineWidth(), 5);
    // Graphics that shared one style before the change share one new style after it, while the
    // third gets its own, although all three now have the same width.
    EXPECT_EQ(first->graphicStyle().get(), second->graphicStyle().get());
    EXPECT_NE(third->graphicStyle().get(), first->graphicStyle().get());
    EXPECT_DOUBLE_EQ(third->graphicStyle()->lineWidth(), 5);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Line Width");

    // A single undo must bring back the very objects the three graphics held, not styles that
    // merely equal them.
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(first->graphicStyle().get(), shared.get());
    EXPECT_EQ(second->graphicStyle().get(), shared.get());
    EXPECT_EQ(third->graphicStyle().get(), equalButOwn.get());
}

TEST_F(VLDStylePanelTest, AGroupChangesTheStylesOfItsMembersAtEveryDepth) {
    const Ref<VLDBezier> outer = squareIn(doc);
    const Ref<VLDBezier> inner = squareIn(doc);
    const Ref<VLDGroup> nested = platform::make<VLDGroup>();
    nested->groupAddGraphics({inner});
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    // One member lies directly in the selected group and the other a level deeper, so a change
    // that stopped at the first level would miss the inner square.
    group->groupAddGraphics({outer, nested});
    group->setGraphicDocument(&doc);
    select({group});

    act([&] { panel->capStyleTouchBarAction(kLineCapRound); });
    EXPECT_EQ(outer->graphicStyle()->lineCapStyle(), kLineCapRound);
    EXPECT_EQ(inner->graphicStyle()->lineCapStyle(), kLineCapRound);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Cap Style");
}

TEST_F(VLDStylePanelTest, WithNothingSelectedTheDefaultChangesWithUndoAndNothingIsStored) {
    select({});
    const Ref<const VLDGraphicStyle> before = defaultGraphicStyle();
    // The field's action takes a number in the panel's units, so 7 is converted first and the
    // stored width is 7 whatever those units are.
    act([&] { panel->lineWidthTextFieldAction(panel->scaleToTargetUnits(7)); });
    EXPECT_DOUBLE_EQ(defaultGraphicStyle()->lineWidth(), 7);
    // The new default is held in memory: no entry for it appears in the user defaults.
    EXPECT_TRUE(
        platform::UserDefaults::standardUserDefaults().objectForKey(kGraphicStyleDefaultsKey).isNull());

    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(defaultGraphicStyle().get(), before.get());
    ASSERT_TRUE(doc.undo->redo());
    EXPECT_DOUBLE_EQ(defaultGraphicStyle()->lineWidth(), 7);
}

TEST_F(VLDStylePanelTest, TypedNumbersAreReadAsTheControlsRuleThem) {
    // Pairs an edit with the value to read back from the graphic's style.
    struct Case {
        const char* name;
        std::function<void(VLDStylePanel&)> edit;
        std::function<double(const VLDGraphicStyle&)> read;
        double expected;
    };
    const auto miter = [](const VLDGraphicStyle& s) { return s.miterLimit(); };
    const auto width = [](const VLDGraphicStyle& s) { return s.lineWidth(); };
    // The miter limit stays within 1 to 30 and loses its fraction, so 0.4 becomes 1, 45.9 becomes
    // 30 and 7.8 becomes 7 rather than 8. A negative width loses its sign, so -3 is stored as 3.
    const Case cases[] = {
        {"miter below 1", [](VLDStylePanel& p) { p.miterLimitTextFieldAction(0.4); }, miter, 1},
        {"miter above 30", [](VLDStylePanel& p) { p.miterLimitTextFieldAction(45.9); }, miter, 30},
        {"miter rounded down", [](VLDStylePanel& p) { p.miterLimitTextFieldAction(7.8); }, miter, 7},
        {"negative width", [](VLDStylePanel& p) { p.lineWidthTextFieldAction(-3); }, width, 3},
    };
    for (const Case& c : cases) {
        // Each case gets its own square, so no result can be left over from the case before.
        const Ref<VLDBezier> graphic = squareIn(doc);
        select({graphic});
        c.edit(*panel);
        EXPECT_DOUBLE_EQ(c.read(*graphic->graphicStyle()), c.expected) << c.name;
    }
}

TEST_F(VLDStylePanelTest, FatterAndThinnerGiveEveryGraphicTheLeadsWidthScaled) {
    const Ref<VLDBezier> lead = squareIn(doc);
    const Ref<VLDBezier> other = squareIn(doc);
    lead->setGraphicStyle(widthStyle(2));
    other->setGraphicStyle(widthStyle(10));
    select({lead, other});
    act([&] { panel->fatterStroke(); });
    // Fatter multiplies the width by 1.3, but starts from the first selected graphic for all of
    // them: 2 becomes 2.6 on both, where scaling the other's own width would have given 13.
    EXPECT_DOUBLE_EQ(lead->graphicStyle()->lineWidth(), 2.6);
    EXPECT_DOUBLE_EQ(other->graphicStyle()->lineWidth(), 2.6);
    EXPECT_EQ(doc.undo->undoActionName(), "Fatter Line");
    act([&] { panel->thinnerStroke(); });
    // Thinner multiplies by 0.7, so the two do not cancel out: 2 goes to 2.6 and then to 1.82.
    EXPECT_DOUBLE_EQ(other->graphicStyle()->lineWidth(), 2.6 * 0.7);

    // Without a lead nothing changes and no step is made.
    select({});
    const std::size_t steps = doc.undo->undoCount();
    const Ref<const VLDGraphicStyle> before = defaultGraphicStyle();
    // Called outside act(), so the undo count reflects what the panel does and not a group opened
    // by the test.
    panel->fatterStroke();
    EXPECT_EQ(defaultGraphicStyle().get(), before.get());
    EXPECT_EQ(doc.undo->undoCount(), steps);
}

TEST_F(VLDStylePanelTest, AWellChangeOfOneComponentKeepsEachGraphicsOtherComponents) {
    const Ref<VLDBezier> red = squareIn(doc);
    const Ref<VLDBezier> green = squareIn(doc);
    red->setGraphicStyle(fillStyle(1, 0, 0));
    green->setGraphicStyle(fillStyle(0, 1, 0));
    select({red, green});

    // Only the opacity of the lead's colour changes: each keeps its own colour.
    act([&] { panel->fillColorWellAction(Color::calibratedRGB(1, 0, 0, 0.5), 0); });
    // The well's new colour is compared with the lead's. From (1, 0, 0, 1) to (1, 0, 0, 0.5) just
    // the opacity differs, so the green square stays (0, 1, 0) and takes the 0.5.
    EXPECT_DOUBLE_EQ(green->graphicStyle()->fillColor()->greenComponent(), 1);
    EXPECT_NEAR(green->graphicStyle()->fillColor()->alphaComponent(), 0.5, 1e-6);
    EXPECT_NEAR(red->graphicStyle()->fillColor()->alphaComponent(), 0.5, 1e-6);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Fill Color");

    // With Command held the whole colour goes to both.
    act([&] { panel->fillColorWellAction(Color::calibratedRGB(1, 0, 0, 0.25), platform::kCommandKeyFlag); });
    // The second argument carries the modifier keys. With Command the comparison is skipped and
    // the green square becomes red as well.
    EXPECT_DOUBLE_EQ(green->graphicStyle()->fillColor()->redComponent(), 1);
    EXPECT_DOUBLE_EQ(green->graphicStyle()->fillColor()->greenComponent(), 0);

    // While the panel writes its own controls the well is not the user's.
    panel->setHoldoffSync(true);
    // Command is passed so that the call, if it were not ignored, would turn both squares blue and
    // show up in the check.
    panel->fillColorWellAction(Color::calibratedRGB(0, 0, 1), platform::kCommandKeyFlag);
    panel->setHoldoffSync(false);
    EXPECT_DOUBLE_EQ(green->graphicStyle()->fillColor()->blueComponent(), 0);
}

TEST_F(VLDStylePanelTest, SettingAFillColourSwitchesTheFillOnInTheSameStep) {
    const Ref<VLDBezier> graphic = squareIn(doc);
    const Ref<const VLDGraphicStyle> before = graphic->graphicStyle();
    // The test means nothing unless the fill starts off.
    ASSERT_FALSE(before->drawsFill());
    select({graphic});
    act([&] { panel->setFillColor(Color::calibratedRGB(0, 0, 1)); });
    EXPECT_TRUE(graphic->graphicStyle()->drawsFill());
    EXPECT_DOUBLE_EQ(graphic->graphicStyle()->fillColor()->blueComponent(), 1);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Fill Color");
    // Switching the fill on and setting its colour are two changes, yet one undo has to bring back
    // the original style object.
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(graphic->graphicStyle().get(), before.get());
}

TEST_F(VLDStylePanelTest, WhichControlsAreEnabled) {
    const Ref<VLDBezier> gradient = squareIn(doc);
    // The gradient is built by taking a mutable copy of the default with a vertical type and
    // freezing it into an immutable fill.
    gradient->setGradientFill(VLDGradientFill::withGradientFill(*VLDMutableGradientFill::withGradientFill(
        *VLDGradientFill::sharedDefaultDefault(), kGradientVertical)));
    select({gradient});
    // A gradient fills instead of the colour: the fill switch is off and locked, the winding rule counts.
    EXPECT_FALSE(panel->panelState().fillEnabled);
    EXPECT_FALSE(panel->panelState().fill);
    EXPECT_TRUE(panel->panelState().windingEnabled);

    const Ref<VLDBezier> round = squareIn(doc);
    round->setGraphicStyle(styleWith([](VLDMutableGraphicStyle& s) { s.setLineJoinStyle(kLineJoinRound); }));
    select({round});
    // The miter limit matters to mitred joins, so a round join disables it while the other line
    // controls stay on. Winding is off as well, because this square has neither a fill nor a
    // gradient.
    EXPECT_FALSE(panel->panelState().miterLimitEnabled);
    EXPECT_TRUE(panel->panelState().lineStylesEnabled);
    EXPECT_FALSE(panel->panelState().windingEnabled);
}

TEST_F(VLDStylePanelTest, AColourListMenuItemGivesItsColourToTheFillOrLine) {
    // Made before the menu, so the scope is already in place when the panel gathers the colour
    // lists.
    ColorFolderScope folder;
    const Ref<VLDBezier> graphic = squareIn(doc);
    select({graphic});
    // The flag picks what the items change: false for the line, true for the fill.
    const Ref<platform::Menu> menu = panel->colorListMenu(false);
    platform::MenuItem* windows = nullptr;
    for (const Ref<platform::MenuItem>& item : menu->items())
        if (item->title() == VLDColorList::windows16ColorList()->name())
            windows = item.get();
    // Fatal, since the pointer is used next. The raw item pointers stay good because menu holds
    // the items until the test ends.
    ASSERT_NE(windows, nullptr);
    ASSERT_TRUE(windows->submenu());
    platform::MenuItem* red = nullptr;
    for (const Ref<platform::MenuItem>& item : windows->submenu()->items())
        if (item->title() == "Red")
            red = item.get();
    ASSERT_NE(red, nullptr);
    ASSERT_TRUE(red->image());

    // Runs the item's action as choosing it would, so the menu's own wiring is tested too.
    act([&] { red->performAction(); });
    EXPECT_DOUBLE_EQ(graphic->graphicStyle()->lineColor()->redComponent(), 1);
    EXPECT_DOUBLE_EQ(graphic->graphicStyle()->lineColor()->greenComponent(), 0);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Line Color");
}

TEST_F(VLDStylePanelTest, TheColoursInUseAreSavedAsAUserListThatTheMenusThenOffer) {
    ColorFolderScope folder;
    const Ref<VLDBezier> red = squareIn(doc);
    const Ref<VLDBezier> alsoRed = squareIn(doc);
    red->setGraphicStyle(fillStyle(1, 0, 0));
    alsoRed->setGraphicStyle(fillStyle(1, 0, 0));
    select({red, alsoRed});

    // An empty name is refused with false. The file list and the alert check further down show
    // that it leaves no file and raises no alert.
    EXPECT_FALSE(panel->saveColorsAsUserList(""));
    ASSERT_TRUE(panel->saveColorsAsUserList("Mine"));
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"Mine.clr"});
    const Ref<platform::ColorList> saved = userColorListNamed("Mine");
    ASSERT_TRUE(saved);
    // The red fill once, and the black line.
    EXPECT_EQ(saved->count(), 2u);

    // The menu is built after the save, so it can pick up the new list.
    const Ref<platform::Menu> menu = panel->colorListMenu(true);
    EXPECT_TRUE(std::any_of(menu->items().begin(), menu->items().end(),
                            [](const Ref<platform::MenuItem>& item) { return item->title() == "Mine"; }));
    EXPECT_TRUE(folder.alerts.empty());
}

class VLDStylePanelPatternTest : public VLDStylePanelTest {
protected:
    // A user pattern list "Tiles" with a 4 × 2 red tile under "Red", and a colour without a tile.
    void SetUp() override {
        // The base fixture resets the defaults first; overriding SetUp without this call would
        // skip that.
        VLDStylePanelTest::SetUp();
        Ref<VLDColorList> list = platform::make<VLDColorList>("Tiles");
        // Three samples for each of 4 × 2 pixels makes 24 bytes, all zero, so the tile is black
        // even though its key says "Red".
        list->setColorForKey(Color::patternWithImage(rgbImage(4, 2, std::vector<std::uint8_t>(4 * 2 * 3, 0))),
                             "Red");
        list->setColorForKey(Color::calibratedRGB(0, 0, 1), "Plain");
        ASSERT_TRUE(saveColorListToUserFolder(*list));
    }

    // As a member it exists before SetUp runs, so the list saved there goes into this scope.
    ColorFolderScope folder;
};

TEST_F(VLDStylePanelPatternTest, APatternFromAListFillsTheGraphicWithItsTile) {
    const Ref<VLDBezier> graphic = squareIn(doc);
    const Ref<const VLDPattern> before = graphic->graphicPattern();
    select({graphic});

    // The return value is checked inside the action, so the call still runs as one undo step.
    act([&] { EXPECT_TRUE(panel->applyPatternFromList("Tiles", "Red")); });
    const Ref<const VLDPattern> pattern = graphic->graphicPattern();
    ASSERT_TRUE(pattern);
    EXPECT_TRUE(pattern->patternFill());
    EXPECT_FALSE(pattern->patternOverlay());
    EXPECT_EQ(pattern->patternColorList(), "Tiles");
    EXPECT_EQ(pattern->patternColorName(), "Red");
    EXPECT_EQ(pattern->imageSizePattern().width, 4);
    // The pattern was applied after select(), so the panel has to be synced before its state is
    // read.
    panel->syncPanel();
    // An opaque pattern fills instead of the colour.
    EXPECT_FALSE(panel->panelState().fillEnabled);
    EXPECT_TRUE(panel->panelState().patternOn);
    EXPECT_EQ(panel->panelState().patternKey, "Red");

    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(graphic->graphicPattern().get(), before.get());

    // A key without a tile, or a list that is not there, changes nothing.
    const std::size_t steps = doc.undo->undoCount();
    // Three separate ways to fail: the key holds a plain colour, the key is not in the list, and
    // the list itself does not exist. Each returns false and leaves both the pattern and the undo
    // count alone.
    EXPECT_FALSE(panel->applyPatternFromList("Tiles", "Plain"));
    EXPECT_FALSE(panel->applyPatternFromList("Tiles", "Missing"));
    EXPECT_FALSE(panel->applyPatternFromList("Nowhere", "Red"));
    EXPECT_EQ(graphic->graphicPattern().get(), before.get());
    EXPECT_EQ(doc.undo->undoCount(), steps);
}

TEST_F(VLDStylePanelPatternTest, TheTileIsMadeTransparentAndResizedWithUndo) {
    const Ref<VLDBezier> graphic = squareIn(doc);
    select({graphic});
    act([&] { panel->applyPatternFromList("Tiles", "Red"); });

    // The page's background is white; the tile is black, so nothing turns see-through but alpha is added.
    act([&] { panel->patternTransparencyAction(true); });
    EXPECT_EQ(doc.undo->undoActionName(), "Change Pattern Transparency");
    panel->syncPanel();
    EXPECT_TRUE(panel->panelState().patternTransparent);

    // Zero is raised to the least width of one pixel. The height stays 2, so the two sizes are not
    // tied to each other.
    act([&] { panel->patternPixelsWideAction(0); });
    EXPECT_EQ(doc.undo->undoActionName(), "Pattern Width");
    panel->syncPanel();
    EXPECT_EQ(panel->panelState().patternWidth, 1);
    EXPECT_EQ(panel->panelState().patternHeight, 2);
    act([&] { panel->patternPixelsHighAction(6); });
    panel->syncPanel();
    EXPECT_EQ(panel->panelState().patternHeight, 6);

    // Two undos take back the height and then the width, which returns the tile to 4 × 2; the
    // transparency change is an earlier step and is not undone here.
    ASSERT_TRUE(doc.undo->undo());
    ASSERT_TRUE(doc.undo->undo());
    panel->syncPanel();
    EXPECT_EQ(panel->panelState().patternWidth, 4);
    EXPECT_EQ(panel->panelState().patternHeight, 2);
}

} // namespace
