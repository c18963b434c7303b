// The command buttons of a user tool palette: which drawing-view command each sends, to which drawing,
// what becomes of the palette's selection, and when the flip and stacking buttons are enabled.
#include "UserToolPalettesFixture.h"

#include "canvas/CanvasFakes.h"
#include "panels/TransferTargetHooks.h"
#include "shapes/VLDRectangle.h"
#include "tools/VLDPaletteDrawing.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolMatrix.h"

#include "platform/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace user_tool_palettes_fixture;

// Every command identifier with the command it sends, as the menus name it, and whether it goes to the
// first drawing window rather than the main window's drawing.
struct CommandCase {
    // Becomes the button's "Action" value, so it has to match, letter for letter, the identifier
    // the palette looks up.
    const char* identifier;
    const char* action;
    // Decides two expectations: the target passed to the host, and whether the button stays
    // selected after the click.
    bool firstDrawing;
};

// The index of an entry is also its row in the test palette, so a new command needs just one line
// here. Four entries go to the first drawing: AlignTop, DistributeTops, DistributeBottoms and
// FlipMirror.
constexpr CommandCase kCommandCases[] = {
    {"Numerate", "numerateAction:", false},
    {"Union", "combineUnion:", false},
    {"Difference", "combineDifference:", false},
    {"Intersection", "combineIntersection:", false},
    {"Fillet", "combineFillet:", false},
    {"Chamfer", "combineChamfer:", false},
    {"Weld", "convertToBezierWeld:", false},
    {"Join", "convertToBezierJoin:", false},
    {"Unjoin", "convertToUnjoined:", false},
    {"Filled Shape", "convertToFilledShape:", false},
    {"Bezier", "convertToBezierPath:", false},
    {"AlignLeft", "alignLeftEdges:", false},
    {"AlignHorizontalCenter", "alignHorizontalCenters:", false},
    {"AlignRight", "alignRightEdges:", false},
    {"AlignTop", "alignTopEdges:", true},
    {"AlignVertical", "alignVerticalCenters:", false},
    {"AlignBottom", "alignBottomEdges:", false},
    {"DistributCentersAcross", "distributeCentersAcross:", false},
    {"DistributLeftEdges", "distributeLeftEdges:", false},
    {"DistributRightEdges", "distributeRightEdges:", false},
    {"DistributeTops", "distributeTops:", true},
    {"DistributeCentersDown", "distributeCentersDown:", false},
    {"DistributeBottoms", "distributeBottoms:", true},
    {"FlipHorizontal", "flipHorizontalMenuAction:", false},
    {"FlipVertical", "flipVerticalMenuAction:", false},
    {"FlipMirror", "flipMirrorMenuAction:", true},
    {"Flip90Clockwise", "flipPlus90MenuAction:", false},
    {"Flip90CounterClockwise", "flipMinus90MenuAction:", false},
    {"FlipReversePath", "reversePathMenuAction:", false},
    {"SendFront", "sendToFront:", false},
    {"SendBack", "sendToBack:", false},
    {"SendForward", "sendForward:", false},
    {"SendBackward", "sendBackward:", false},
};

// A palette of one column holding every command button, one per row, with a host that records the
// commands it is sent.
struct RecordingPalette {
    struct Sent {
        bool firstDrawing;
        std::string action;
    };
    // Answers from the palette's flags and records into its list.
    class Recorder final : public VLDUserToolPaletteHooks {
    public:
        // Keeps a reference back to the RecordingPalette that owns it through the palette, so that
        // object must stay where it was built; a copy would leave the recorder writing to the old
        // one.
        explicit Recorder(RecordingPalette& recording) : recording(recording) {}
        void saveUserToolSet(const VLDUserTools&) override {}
        void userToolPaletteDidClose(VLDUserToolsPanelWindowController&) override {}
        // Answers for each target separately, so a test can take away the main drawing, the first
        // drawing or both.
        bool drawingExists(VLDUserToolCommandTarget target) const override {
            return target == VLDUserToolCommandTarget::firstDrawing ? recording.firstDrawingExists
                                                                    : recording.mainDrawingExists;
        }
        void performDrawingCommand(VLDUserToolCommandTarget target, std::string_view action) override {
            // The action is copied into a string because a string_view need not outlive the call.
            recording.sent.push_back({target == VLDUserToolCommandTarget::firstDrawing, std::string(action)});
        }

    private:
        RecordingPalette& recording;
    };
    Ref<VLDUserToolsPanelWindowController> palette;
    std::vector<Sent> sent;
    bool mainDrawingExists = true;
    bool firstDrawingExists = true;

    RecordingPalette() {
        Ref<VLDUserTools> set = platform::make<VLDUserTools>();
        set->setNameUserTools(std::string("Commands"));
        // With one column, a tool's index in the set equals its row, which lets the tests click by
        // table index.
        set->setNAcrossUserTools(1);
        set->setNDownUserTools(std::size(kCommandCases));
        set->setTopLeftCornerUserTools({600, 900});
        for (std::size_t row = 0; row < std::size(kCommandCases); ++row)
            set->loadUserTool(tool("Action", kCommandCases[row].identifier), row);
        // The palette takes ownership of the recorder; the recording keeps the palette alive for
        // as long as the test needs it.
        palette = VLDUserToolsPanelWindowController::make(set, std::make_unique<Recorder>(*this));
        palette->showWindow(palette.get());
    }
    VLDToolMatrix& grid() const { return *palette->toolMatrix(); }
};

TEST_F(UserToolPalettesTest, EveryCommandButtonSendsItsCommandToItsDrawing) {
    RecordingPalette recording;
    ASSERT_EQ(recording.grid().numberOfRows(), static_cast<std::int64_t>(std::size(kCommandCases)));
    for (std::size_t row = 0; row < std::size(kCommandCases); ++row) {
        const CommandCase& c = kCommandCases[row];
        SCOPED_TRACE(c.identifier);
        // Emptied for each button, so the count of one below belongs to this click alone.
        recording.sent.clear();
        // Flip and stacking buttons are enabled according to a drawing's selection, which this
        // palette lacks. Forcing the cell on tests what the click sends, apart from when it is
        // allowed.
        recording.grid().cellAtRow(static_cast<std::int64_t>(row), 0)->setEnabled(true);
        recording.grid().performClick(static_cast<std::int64_t>(row), 0);
        // Stops the test here if nothing was sent, since the next lines read the first entry.
        ASSERT_EQ(recording.sent.size(), 1u);
        EXPECT_EQ(recording.sent[0].action, c.action);
        EXPECT_EQ(recording.sent[0].firstDrawing, c.firstDrawing);
        // Buttons acting on the first drawing keep their selection; the others give it up.
        EXPECT_EQ(recording.grid().selectedCell() != nullptr, c.firstDrawing);
    }
}

TEST_F(UserToolPalettesTest, CommandButtonsWithoutTheirDrawingSendNothing) {
    RecordingPalette recording;
    recording.mainDrawingExists = false;
    recording.firstDrawingExists = false;
    for (std::size_t row = 0; row < std::size(kCommandCases); ++row) {
        SCOPED_TRACE(kCommandCases[row].identifier);
        // The button is enabled by force, so it is the missing drawing, not a disabled cell, that
        // keeps the command back.
        recording.grid().cellAtRow(static_cast<std::int64_t>(row), 0)->setEnabled(true);
        recording.grid().performClick(static_cast<std::int64_t>(row), 0);
        // The selection rule depends on the command's target and holds even when nothing is sent.
        EXPECT_EQ(recording.grid().selectedCell() != nullptr, kCommandCases[row].firstDrawing);
        // A first-drawing button has stayed selected; clearing it keeps the next row's check from
        // seeing a leftover selection.
        recording.grid().deselectAllCells();
    }
    // The list is never cleared in this loop, so being empty here covers every button.
    EXPECT_TRUE(recording.sent.empty());
}

// The menus' router as the main drawing's commands reach it.
class RecordingRouter : public platform::MenuActionRouter {
public:
    // Accepts every item, so a command missing from the list was held back before it reached the
    // router.
    bool validateAction(const platform::MenuItem&) override { return true; }
    void performAction(platform::MenuItem& item) override { performed.push_back(item.actionName()); }
    bool respondsToAction(const std::string&) const override { return true; }
    std::vector<std::string> performed;
};

// One drawing window open, front first.
class OneDrawingWindow : public TransferTargetHooks {
public:
    explicit OneDrawingWindow(VLDDocument* shown) : document(shown) {}
    std::vector<VLDLibPalette*> openLibraryPalettes() const override { return {}; }
    std::string libraryWindowTitle(const VLDLibPalette&) const override { return {}; }
    // A null document gives an empty list, the state of having no drawing window open.
    std::vector<DrawingEntry> drawingsOrderArray() const override {
        if (!document)
            return {};
        return {DrawingEntry{document, "Drawing"}};
    }
    void orderFrontDrawing(VLDDocument&) override {}
    // Not owned: the test's CanvasFixture keeps the document alive while these hooks are
    // installed.
    VLDDocument* document;
};

Ref<VLDRectangle> rectangleAt(const Rect& box) {
    const Ref<VLDRectangle> made = platform::make<VLDRectangle>();
    made->setBezPath(platform::BezierPath::pathWithRect(box));
    // The path was replaced from outside, so the bounds are marked stale before anything measures
    // the rectangle.
    made->invalidateBounds();
    return made;
}

// Through the program's own paths: the main drawing's commands go to the menus' router by name, and
// Align Top aligns the selection of the first drawing window.
TEST_F(UserToolPalettesTest, CommandsReachTheMainDrawingAndTheFirstDrawingWindow) {
    // The two tools land side by side in the first row, Union at column 0 and AlignTop at column
    // 1.
    writeSet("Acts", {{0, tool("Action", "Union")}, {1, tool("Action", "AlignTop")}});
    userTools->loadUserTools();
    VLDUserToolsPanelWindowController& palette = open("Acts");
    RecordingRouter router;
    // The router is shared by all menus. The old one is kept to be put back at the end, since the
    // pointer set below refers to a local object.
    platform::MenuActionRouter* previousRouter = platform::Menu::actionRouter();
    platform::Menu::setActionRouter(&router);
    palette.toolMatrix()->performClick(0, 0);
    // The second click comes with no main drawing. The router's list still holds one entry
    // afterwards, so that click sent nothing.
    hasDrawing = false;
    palette.toolMatrix()->performClick(0, 0);
    EXPECT_EQ(router.performed, (std::vector<std::string>{"combineUnion:"}));

    CanvasFixture drawingWindow({namedLayer("A", VLDLayer::kLayerStateActive, {})});
    const Ref<VLDRectangle> high = rectangleAt(makeRect(10, 10, 40, 40));
    // The drawing's y grows downwards, so "low" at y = 60 lies below "high" at y = 10. Aligning
    // the tops must bring it up to 10.
    const Ref<VLDRectangle> low = rectangleAt(makeRect(100, 60, 40, 40));
    for (const Ref<VLDGraphic>& graphic : {Ref<VLDGraphic>(high), Ref<VLDGraphic>(low)}) {
        // Inserting at the current count puts each graphic at the end of the active layer; it is
        // selected once it belongs to the document.
        drawingWindow.document->insertGraphic(
            graphic, drawingWindow.document->layerGraphics().graphicsForActiveLayer().size());
        drawingWindow.view->selectGraphic(graphic);
    }
    OneDrawingWindow windows(drawingWindow.document.get());
    installTransferTargetHooks(&windows);
    drawing.selected = 2;
    hasDrawing = true;
    // Button states are computed when asked for, not on each click, so the new selection has to be
    // announced before the button is used.
    userTools->reloadUserToolEnables();
    ASSERT_TRUE(palette.toolMatrix()->cellAtRow(0, 1)->isEnabled());
    palette.toolMatrix()->performClick(0, 1);
    // Equal y values prove that the command reached the real view and moved the lower rectangle.
    EXPECT_DOUBLE_EQ(low->hiddenBounds().origin.y, high->hiddenBounds().origin.y);
    EXPECT_EQ(palette.toolMatrix()->selectedCell(), palette.toolMatrix()->cellAtRow(0, 1));
    // The hooks object is local to this test, so the shared pointer to it must be cleared before
    // it goes out of scope.
    installTransferTargetHooks(nullptr);
    platform::Menu::setActionRouter(previousRouter);
}

// A graphic that takes one flip only.
class FlipsOneWay : public VLDGraphic {
public:
    explicit FlipsOneWay(std::int32_t spec) : spec(spec) {}
    // Accepts exactly one spec. A graphic made with -1 takes neither of the flips tested here, 0
    // for horizontal and 4 for mirror.
    bool acceptsFlipWithFlipSpec(std::int32_t flipSpec) const override { return flipSpec == spec; }
    std::int32_t spec;
};

TEST_F(UserToolPalettesTest, FlipButtonsAskTheFirstTenSelectedAndSendButtonsTheView) {
    // The set is two columns wide: tools 0 and 1 fill the first row, 2 and 3 the second.
    writeSet("Flips", {{0, tool("Action", "FlipHorizontal")},
                       {1, tool("Action", "FlipMirror")},
                       {2, tool("Action", "SendFront")},
                       {3, tool("Action", "SendBackward")}});
    userTools->loadUserTools();
    VLDUserToolsPanelWindowController& palette = open("Flips");
    const VLDToolMatrix& grid = *palette.toolMatrix();
    std::vector<Ref<VLDGraphic>> graphics;
    for (int i = 0; i < 12; ++i)
        graphics.push_back(platform::make<FlipsOneWay>(-1));
    // Hands the drawing plain pointers, so the vector of references must keep the graphics alive.
    // The list has to be rebuilt after each replacement, or the drawing would still point at the
    // graphic that was replaced.
    const auto select = [&] {
        drawing.graphics.clear();
        for (const Ref<VLDGraphic>& graphic : graphics)
            drawing.graphics.push_back(graphic.get());
        userTools->reloadUserToolEnables();
    };
    // Index 10 is the eleventh graphic, just past the ten that are asked, so its consent must not
    // count.
    graphics[10] = platform::make<FlipsOneWay>(0);
    select();
    EXPECT_FALSE(grid.cellAtRow(0, 0)->isEnabled()) << "only the eleventh takes the flip";
    // Index 9 is the tenth and last one asked. Its consent alone enables the button although the
    // nine before it refuse.
    graphics[9] = platform::make<FlipsOneWay>(0);
    select();
    EXPECT_TRUE(grid.cellAtRow(0, 0)->isEnabled());
    EXPECT_FALSE(grid.cellAtRow(0, 1)->isEnabled()) << "the mirror flip is spec 4";
    graphics[0] = platform::make<FlipsOneWay>(4);
    select();
    EXPECT_TRUE(grid.cellAtRow(0, 1)->isEnabled());

    // The stacking buttons depend on the view's answer, not on the graphics: each is enabled for
    // its own direction and stays off for the other.
    drawing.sendable = VLDPaletteDrawing::Stacking::front;
    select();
    EXPECT_TRUE(grid.cellAtRow(1, 0)->isEnabled());
    EXPECT_FALSE(grid.cellAtRow(1, 1)->isEnabled());
    drawing.sendable = VLDPaletteDrawing::Stacking::backward;
    select();
    EXPECT_FALSE(grid.cellAtRow(1, 0)->isEnabled());
    EXPECT_TRUE(grid.cellAtRow(1, 1)->isEnabled());
    // Without a selection nothing is sent, whatever the view would say.
    graphics.clear();
    // The view still answers "backward" from the step above, so it is the empty selection that
    // turns the button off.
    select();
    EXPECT_FALSE(grid.cellAtRow(1, 1)->isEnabled());
    EXPECT_FALSE(grid.cellAtRow(0, 0)->isEnabled());
}

TEST_F(UserToolPalettesTest, CreationAndPathButtonsFollowNoWindowOrSelection) {
    writeSet("Quiet",
             {{0, tool("Class", "VLDOval")}, {1, tool("Action", "Union")}, {2, tool("Action", "Bezier")}});
    // Both sets hold the same creation tool; the stacking button is what makes this one follow
    // windows and selections.
    writeSet("Follows", {{0, tool("Class", "VLDOval")}, {1, tool("Action", "SendBack")}});
    userTools->loadUserTools();
    // A set made only of creation and path tools has no state that a selection could change, so
    // its palette asks for no notifications.
    EXPECT_FALSE(open("Quiet").notificationsNeeded());
    EXPECT_TRUE(open("Follows").notificationsNeeded());
}

} // namespace
