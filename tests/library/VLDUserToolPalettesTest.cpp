/*
 * Exercises user tool palettes from the set files on disk through to the open windows and back.
 * Most tests write a set with the fixture's writeSet, have userTools load it, open its palette and
 * then act on the matrix, the window or the editor as a user would. The results are read from the
 * live objects and, where saving matters, from the property list file read again. The fixture's
 * palettes, app states, drawing and main window are shared by the objects under test, so a changed
 * input counts only once the matching reload, prepare or notification call has run.
 */
#include "library/VLDUserToolPalettes.h"
#include "UserToolPalettesFixture.h"

#include "library/VLDConstructUserToolsView.h"
#include "library/VLDQuickKeyController.h"
#include "library/VLDQuickKeyStore.h"
#include "library/VLDQuickKeyView.h"
#include "library/VLDQuickKeysView.h"
#include "library/VLDUserToolsWindowController.h"

#include "preferences/VLDUserInterfaceTheme.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"

#include "TestTempPath.h"
#include "preferences/AppHooksFakes.h"

#include "platform/Alert.h"
#include "platform/DraggingSession.h"
#include "platform/ErrorInfo.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Screen.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace user_tool_palettes_fixture;
using platform::makeRect;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

// A class lookup goes to the main palette when it shows and falls to an open user palette while it
// is hidden. The same query is made before and after showWindow, so only the main palette's
// visibility differs.
TEST_F(UserToolPalettesTest, HiddenMainPaletteLeavesTheOvalToAnOpenUserPalette) {
    // Slots fill the grid row by row. With two columns, slot 3 is row 3 / 2 = 1 and column 3 % 2 =
    // 1, the position expected below.
    writeSet("Shapes", {{3, tool("Class", "VLDOval")}});
    userTools->loadUserTools();
    VLDUserToolsPanelWindowController& palette = open("Shapes");
    // Neither -1 is a valid position, so a lookup that found the palette but left row and column
    // unwritten would fail.
    std::int64_t row = -1, column = -1;
    EXPECT_EQ(palettes.toolPanel().toolControllerForClass("VLDOval", {}, &row, &column), &palette);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    // Its oval picked, the main palette answers the oval as the class to create.
    palette.toolMatrix()->selectCellAtRow(1, 1);
    EXPECT_EQ(palettes.toolPanel().currentGraphicClass(), "VLDOval");
    palettes.toolPanel().showWindow(&palettes.toolPanel());
    EXPECT_EQ(palettes.toolPanel().toolControllerForClass("VLDOval", {}, &row, &column),
              &palettes.toolPanel());
}

// The highest filled slot decides the rows: slot 5 in two columns lies in row 5 / 2 = 2, so three
// rows are needed although only two tools are stored.
TEST_F(UserToolPalettesTest, GridAndWindowFollowTheSet) {
    writeSet("Small", {{0, tool("Class", "VLDOval")}, {5, tool("Class", "VLDRectangle")}},
             VLDUserTools::kSizeSmall);
    userTools->loadUserTools();
    VLDUserToolsPanelWindowController& palette = open("Small");
    const VLDToolMatrix& grid = *palette.toolMatrix();
    EXPECT_EQ(grid.numberOfRows(), 3);
    EXPECT_EQ(grid.numberOfColumns(), 2);
    EXPECT_EQ(grid.cellSize(), (platform::Size{34, 34}));
    const double border = app.theme->toolPaletteBorder();
    const Rect frame = palette.window()->frame();
    // The border is counted on both sides in each direction, while the extra 22 points go to the
    // height alone.
    EXPECT_EQ(frame.size, (platform::Size{grid.frame().size.width + 2 * border,
                                          grid.frame().size.height + 22 + 2 * border}));
    // The remembered top-left corner.
    EXPECT_EQ(frame.origin, (platform::Point{600, 700 - frame.size.height}));
    EXPECT_TRUE(grid.cellAtRow(0, 0)->userImageDraw());
    // Both tools here are shape classes, whose buttons do not depend on the drawing. The zoom and
    // align actions of the "Acts" set below give the opposite answer.
    EXPECT_FALSE(palette.notificationsNeeded());
}

TEST_F(UserToolPalettesTest, OpeningTwiceClosesAndTheOpenOnesReopenInOrder) {
    writeSet("A", {{0, tool("Action", "ArrowActionTool")}});
    writeSet("B", {{0, tool("Action", "TapeActionTool")}});
    userTools->loadUserTools();
    open("B");
    open("A");
    EXPECT_EQ(openNames(), (std::vector<std::string>{"B", "A"}));
    // The open call is a toggle: on a palette already showing it closes the window. The controller
    // outlives the close, since the next line still finds it by name.
    userTools->openUserToolsPanelWithName("A", nullptr);
    EXPECT_FALSE(userTools->paletteWithName("A")->isWindowVisible());
    EXPECT_EQ(openNames(), (std::vector<std::string>{"B"}));
    // A reopened palette joins at the end of the list, so the order is B, A again, because B
    // stayed open throughout.
    open("A");

    // Quitting leaves both listed; the next launch reopens them in their order.
    userTools->userToolsSignalTerminate();
    // The terminate signal has to come before the windows close. After it, a closing window keeps
    // its name in the open list, unlike the close by toggle above, which took A out.
    userTools->paletteWithName("B")->windowWillClose();
    EXPECT_EQ(openNames(), (std::vector<std::string>{"B", "A"}));
    // The palettes are handed a bare pointer, so it is cleared before userTools is reassigned and
    // the old object let go. The fixture's app states stay, and they carry the open list into the
    // new object.
    palettes.installUserTools(nullptr);
    userTools = makeUserTools();
    palettes.installUserTools(userTools.get());
    userTools->loadUserTools();
    // Nothing has called open on the new object, so whatever is listed here was reopened by
    // loadUserTools itself.
    const std::vector<VLDUserToolPalette*> reopened = userTools->userToolPalettes();
    ASSERT_EQ(reopened.size(), 2u);
    EXPECT_EQ(reopened[0], userTools->paletteWithName("B"));
    EXPECT_EQ(reopened[1], userTools->paletteWithName("A"));

    // Closing the last open palette removes the list altogether.
    userTools->openUserToolsPanelWithName("A", nullptr);
    // Both palettes are showing after the relaunch, so these toggling calls close them.
    userTools->openUserToolsPanelWithName("B", nullptr);
    EXPECT_FALSE(app.states.contains(VLDUserToolPalettes::kOpenUserToolPalettesKey));
    EXPECT_TRUE(userTools->userToolPalettes().empty());
}

// The arrow or tape can be held by a user palette instead of the main one. The four slots make a 2
// by 2 grid: arrow at (0, 0), tape at (0, 1), the oval at (1, 0) and the unknown class at (1, 1).
TEST_F(UserToolPalettesTest, ArrowAndTapeButtonsHoldTheCurrentTool) {
    writeSet("Tools", {{0, tool("Action", "ArrowActionTool")},
                       {1, tool("Action", "TapeActionTool")},
                       {2, tool("Class", "VLDOval")},
                       {3, tool("Class", "VLDNoSuchShape")}});
    userTools->loadUserTools();
    VLDUserToolsPanelWindowController& palette = open("Tools");
    VLDToolMatrix& grid = *palette.toolMatrix();
    grid.performClick(0, 1);
    EXPECT_EQ(palettes.arrowOrTapeHolder(), &palette);
    EXPECT_EQ(palette.checkForArrowAndTape(), VLDToolPanel::kTapeTool);
    // The main panel reports the tape although the click landed on the user palette, so callers
    // may ask either one for the tool in force.
    EXPECT_EQ(palettes.toolPanel().checkForArrowAndTape(), VLDToolPanel::kTapeTool);
    palette.resetToArrowTool("ArrowActionTool");
    EXPECT_EQ(palette.checkForArrowAndTape(), VLDToolPanel::kArrowTool);
    // With the oval selected the palette answers with a value of its own that is neither tool, so
    // callers must not treat "not the tape" as "the arrow".
    grid.selectCellAtRow(1, 0);
    EXPECT_EQ(palette.checkForArrowAndTape(), VLDUserToolPalette::kNeitherArrowNorTape);
    // A class the program does not have creates nothing.
    grid.selectCellAtRow(1, 1);
    // The string starts filled so that the empty result proves the call cleared it. The call still
    // returns true: the palette has answered, and the answer is that there is no class to create.
    std::string graphicClass = "unchanged";
    EXPECT_TRUE(palette.checkGraphicClass(&graphicClass, nullptr));
    EXPECT_EQ(graphicClass, "");
    // Closing the palette that holds the tool gives it back to the main palette's arrow.
    userTools->openUserToolsPanelWithName("Tools", nullptr);
    EXPECT_EQ(palettes.arrowOrTapeHolder(), nullptr);
    EXPECT_EQ(palettes.toolPanel().checkForArrowAndTape(), VLDToolPanel::kArrowTool);
}

TEST_F(UserToolPalettesTest, ButtonsNeedingADrawingOrASelection) {
    writeSet("Acts", {{0, tool("Action", "Zoom100ActionTool")},
                      {1, tool("Action", "ZoomInActionTool")},
                      {2, tool("Action", "AlignLeft")},
                      {3, tool("Action", "DistributeTops")},
                      {4, tool("Action", "ZoomSelectActionTool")}});
    userTools->loadUserTools();
    VLDUserToolsPanelWindowController& palette = open("Acts");
    // These buttons depend on the zoom and the selection, so this palette asks to be told when
    // they change.
    EXPECT_TRUE(palette.notificationsNeeded());
    const VLDToolMatrix& grid = *palette.toolMatrix();
    struct Case {
        bool drawing;
        double zoom;
        std::size_t selected;
        bool zoom100, zoomIn, align, distribute, zoomSelection;
    };
    // The rows sit around the limits. Actual size is off at 100 and still off at 100.5, but on at
    // 101.5, so small differences from 100 do not count. Align is on with two selected, distribute
    // needs the third, and with no drawing all five are off, even at 200.
    const Case cases[] = {
        {true, 100.5, 0, false, true, false, false, false},
        {true, 101.5, 2, true, true, true, false, true},
        {true, 100, 3, false, true, true, true, true},
        {false, 200, 0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        hasDrawing = c.drawing;
        drawing.zoom = c.zoom;
        drawing.selected = c.selected;
        // Button states are worked out by this call, not when a button is read, so it must follow
        // the three assignments above.
        userTools->reloadUserToolEnables();
        EXPECT_EQ(grid.cellAtRow(0, 0)->isEnabled(), c.zoom100);
        EXPECT_EQ(grid.cellAtRow(0, 1)->isEnabled(), c.zoomIn);
        EXPECT_EQ(grid.cellAtRow(1, 0)->isEnabled(), c.align);
        EXPECT_EQ(grid.cellAtRow(1, 1)->isEnabled(), c.distribute);
        EXPECT_EQ(grid.cellAtRow(2, 0)->isEnabled(), c.zoomSelection);
    }
}

// A moved palette stores its new corner at once, with no separate save call.
TEST_F(UserToolPalettesTest, MovingRewritesTheSetFile) {
    writeSet("Moved", {{0, tool("Class", "VLDOval")}});
    userTools->loadUserTools();
    VLDUserToolsPanelWindowController& palette = open("Moved");
    Rect frame = palette.window()->frame();
    frame.origin = {200, 300};
    palette.window()->setFrame(frame, false);
    // The test reports the move itself, after the frame is set, because the corner is taken from
    // the window's frame as it then stands.
    palette.windowDidMove();
    PlistValue stored;
    ASSERT_TRUE(platform::PropertyListSerialization::readFile((root / "UserTools" / "Moved.plist").string(),
                                                              &stored, nullptr, nullptr));
    // The file keeps the top-left corner, while a frame's origin is its bottom-left, so y is 300
    // plus the height. The cast drops the decimals that std::to_string would print for a double,
    // so the comparison relies on a whole-number height.
    EXPECT_EQ(stored["TopLeftCorner"].stringValue(),
              "{200, " + std::to_string(static_cast<int>(platform::maxY(frame))) + "}");
}

// Placement tries the remembered corner, then a spot beside the main window, then a fixed last
// resort.
TEST_F(UserToolPalettesTest, PlacementAwayFromTheMainWindow) {
    Ref<VLDUserTools> set = platform::make<VLDUserTools>();
    set->setTopLeftCornerUserTools({-500, 700});
    Ref<VLDUserToolsPanelWindowController> palette = VLDUserToolsPanelWindowController::make(set, {});
    // The height of 200 links corner and origin: a corner at y 700 gives an origin at y 500.
    const Rect size = makeRect(0, 0, 100, 200);
    struct Case {
        const char* name;
        platform::Point corner;
        std::optional<Rect> main;
        platform::Point origin;
    };
    // In the second case the main window's right edge is -100 + 600 = 500 and the panel goes 8
    // points beyond it, at 508, keeping the remembered top of 700. In the third, 180 - 200 = -20
    // would fall below the screen, so y is raised to 0.
    const Case cases[] = {
        {"remembered corner on a screen", {300, 700}, makeRect(0, 0, 800, 800), {300, 500}},
        {"off screen over the main window", {-50, 700}, makeRect(-100, 300, 600, 500), {508, 500}},
        // Kept wholly on the screen: a bottom edge just below it, the last resort far off it.
        {"bottom edge just below the screen", {300, 180}, makeRect(0, 0, 800, 800), {300, 0}},
        {"nowhere to go", {-50, 2000}, makeRect(-100, 1500, 600, 500), {0, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The controller is built once and shares this set, so a new corner takes effect at the
        // next placement without making another palette.
        set->setTopLeftCornerUserTools(c.corner);
        mainWindow = c.main;
        EXPECT_EQ(palette->positionPanelWithFrame(size).origin, c.origin);
    }
}

// A set's name becomes its file name, so a name that would lead out of the folder, into a
// subfolder or to a hidden file makes the save return false.
TEST_F(UserToolPalettesTest, SetNamesStayInsideTheFolder) {
    for (const char* name : {"../outside", "a/b", ".hidden"}) {
        SCOPED_TRACE(name);
        Ref<VLDUserTools> set = platform::make<VLDUserTools>();
        set->setNameUserTools(std::string(name));
        EXPECT_FALSE(userTools->saveUserToolSet(*set));
    }
    // Sets are written to root / "UserTools", so "../outside" would have ended up exactly here had
    // it been joined to the path.
    EXPECT_FALSE(std::filesystem::exists(root / "outside.plist"));
    // The catalogue's error is shown once a run.
    EXPECT_LE(errors.size(), 1u);
}

// Preparing a menu replaces its items rather than adding to them, which is why one menu object can
// be prepared three times here. With no sets, the separator, Remove and Edit are left out.
TEST_F(UserToolPalettesTest, MenuListsTheSetFiles) {
    const auto titles = [](const platform::Menu& menu) {
        std::vector<std::string> list;
        for (const auto& item : menu.items())
            list.push_back(item->isSeparatorItem() ? "-" : item->title());
        return list;
    };
    platform::Menu menu;
    userTools->prepareUserToolsMenu(menu);
    EXPECT_EQ(titles(menu), (std::vector<std::string>{"New..."}));
    writeSet("Shapes", {{0, tool("Class", "VLDOval")}});
    userTools->loadUserTools();
    userTools->prepareUserToolsMenu(menu);
    EXPECT_EQ(titles(menu), (std::vector<std::string>{"Shapes", "-", "New...", "Remove", "Edit"}));
    menu.itemAtIndex(0)->performAction();
    EXPECT_TRUE(userTools->paletteWithName("Shapes")->isWindowVisible());
    // The check mark is set while the menu is prepared, so the menu has to be prepared again after
    // the palette opens.
    userTools->prepareUserToolsMenu(menu);
    EXPECT_EQ(menu.itemAtIndex(0)->state(), platform::ControlState::on);
}

// A grid of 2 across and 3 down at 48 points: 108 x 160 with its gaps, in a view 24 points larger. The
// view is not flipped, so down index 0, the top row, lies at the largest y.
TEST_F(UserToolPalettesTest, ConstructionGridHitsCellsNotGaps) {
    Ref<VLDUserTools> set = platform::make<VLDUserTools>();
    set->setNameUserTools("Grid");
    // Only the count down is set; the two across come from the set's default.
    set->setNDownUserTools(3);
    VLDConstructUserToolsView grid;
    grid.setTargetUserTools(set.get());
    grid.layoutConstructUserToolsView();
    EXPECT_EQ(grid.frame().size, (platform::Size{132, 184}));
    EXPECT_EQ(grid.matrixRect(), makeRect(12, 12, 108, 160));
    struct Case {
        platform::Point point;
        bool hit;
        std::int64_t across, down;
    };
    // Cells are 48 points with gaps of 4 between and around them: 2 * 52 + 4 = 108 and 3 * 52 + 4
    // = 160. From the margin of 12, the columns span x 16 to 64 and 68 to 116, so x 66 falls
    // between them. Point (118, 170) is inside the matrix but in its outer gap, and (130, 100) is
    // in the view's margin.
    const Case cases[] = {
        {{40, 144}, true, 0, 0}, {{92, 40}, true, 1, 2}, {{40, 92}, true, 0, 1},    {{66, 144}, false, 0, 0},
        {{40, 66}, false, 0, 0}, {{5, 5}, false, 0, 0},  {{118, 170}, false, 0, 0}, {{130, 100}, false, 0, 0},
    };
    for (const Case& c : cases) {
        std::int64_t across = -1, down = -1;
        Rect cell;
        EXPECT_EQ(grid.checkWithPoint(c.point, &cell, &across, &down), c.hit)
            << c.point.x << ", " << c.point.y;
        // After a miss the cell, across and down values are not looked at, so callers should use
        // them only when the check returns true.
        if (!c.hit)
            continue;
        EXPECT_EQ(across, c.across) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(down, c.down) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(cell, grid.cellRect(c.across, c.down));
    }
}

// A tool dropped on a cell becomes that slot's tool, replacing what was there and extending the slots;
// drags without a tool, begun in the editor itself, or over a gap are refused and change nothing.
TEST_F(UserToolPalettesTest, ToolsDroppedOnTheGridFillItsSlots) {
    Ref<VLDUserTools> set = platform::make<VLDUserTools>();
    set->setNameUserTools("Drops");
    set->setNDownUserTools(3);
    // Only slot 0 is filled, so the later size of 6 shows that the drop itself extended the slots.
    set->loadUserTool(tool("Class", "VLDRectangle"), 0);
    VLDConstructUserToolsView grid;
    grid.setTargetUserTools(set.get());
    grid.layoutConstructUserToolsView();

    // cellRect takes across first, then down, the reverse of the palette matrix's row and column.
    // Here (1, 2) is slot 2 * 2 + 1 = 5.
    platform::DraggingInfo oval = toolDrag("VLDOval", windowPoint(grid, grid.cellRect(1, 2)));
    EXPECT_EQ(grid.draggingUpdated(oval), platform::DragOperation::copy);
    EXPECT_TRUE(grid.hooverRectActive());
    EXPECT_EQ(grid.hooverRect(), grid.cellRect(1, 2));
    grid.draggingExited();
    EXPECT_FALSE(grid.hooverRectActive()) << "a drag that left takes its highlight along";
    // The drag comes back over the cell first, so the check after the drop shows that concluding
    // it removes a highlight that was really there.
    grid.draggingUpdated(oval);
    grid.concludeDragOperation(oval);
    EXPECT_FALSE(grid.hooverRectActive());
    ASSERT_EQ(set->userTools().size(), 6u);
    EXPECT_STREQ(slotClass(*set, 5), "VLDOval");
    EXPECT_EQ(selectedUserToolSlot(*set), 5);

    // No draggingUpdated comes before this drop, so the conclusion must find the cell from the
    // drag's own location and not from the last highlight.
    grid.concludeDragOperation(toolDrag("VLDPolygon", windowPoint(grid, grid.cellRect(0, 0))));
    EXPECT_STREQ(slotClass(*set, 0), "VLDPolygon") << "the rectangle is replaced";

    // This 4 point square fills the gap between the columns, x 64 to 68, at the height of the top
    // row.
    const Rect gapAt = platform::makeRect(64, 140, 4, 4);
    platform::DraggingInfo gap = toolDrag("VLDOval", windowPoint(grid, gapAt));
    platform::DraggingInfo own = toolDrag("VLDOval", windowPoint(grid, grid.cellRect(0, 1)));
    own.fromSameWindow = true;
    platform::DraggingInfo other;
    other.pasteboard = platform::make<platform::MemoryPasteboard>("graphics drag");
    other.pasteboard->setData(platform::PlistData{1, 2, 3}, "com.tobrenn.velonmar.copy");
    other.locationInWindow = windowPoint(grid, grid.cellRect(0, 1));
    for (platform::DraggingInfo* refused : {&gap, &own, &other}) {
        EXPECT_EQ(grid.draggingUpdated(*refused), platform::DragOperation::none);
        EXPECT_FALSE(grid.hooverRectActive());
    }
    // The drop is concluded even though the update refused it, so concludeDragOperation has to
    // make the same checks itself.
    grid.concludeDragOperation(gap);
    grid.concludeDragOperation(other);
    // Cell (0, 1) is slot 1 * 2 + 0 = 2, the one the foreign drag pointed at.
    EXPECT_STREQ(slotClass(*set, 2), "");
    EXPECT_EQ(set->userTools().size(), 6u);
}

// A tool dropped on a palette's button takes that slot and is written to the set's file at once; an action
// tool it replaces no longer answers the button. Drags of the palette's own tools, of other things and off
// the grid are refused.
TEST_F(UserToolPalettesTest, AToolDroppedOnAPaletteButtonTakesItsSlotAndIsSaved) {
    writeSet("Dropped", {{0, tool("Class", "VLDOval")}, {3, tool("Action", "ArrowActionTool")}});
    userTools->loadUserTools();
    VLDUserToolsPanelWindowController& palette = open("Dropped");
    VLDToolMatrix& grid = *palette.toolMatrix();
    // Drag locations are in window coordinates, and converting to a null view gives those. The
    // arguments are row, then column.
    const auto over = [&grid](std::int64_t row, std::int64_t column) {
        const Rect cell = grid.cellFrameAtRow(row, column);
        return grid.convertPointToView({platform::midX(cell), platform::midY(cell)}, nullptr);
    };

    platform::DraggingInfo own = toolDrag("VLDRectangle", over(0, 1));
    own.fromSameWindow = true;
    platform::DraggingInfo off = toolDrag("VLDRectangle", grid.convertPointToView({-40, -40}, nullptr));
    platform::DraggingInfo other;
    other.pasteboard = platform::make<platform::MemoryPasteboard>("graphics drag");
    other.pasteboard->setData(platform::PlistData{1, 2, 3}, "com.tobrenn.velonmar.copy");
    other.locationInWindow = over(0, 1);
    for (platform::DraggingInfo* refused : {&own, &off, &other}) {
        EXPECT_EQ(grid.draggingUpdated(*refused), platform::DragOperation::none);
        // Each refused drag is also dropped, so slot 1, at row 0 and column 1, stays empty only if
        // the drop refuses as well.
        grid.concludeDragOperation(*refused);
    }
    EXPECT_STREQ(slotClass(*palette.userTools(), 1), "");

    // Row 1, column 1 is slot 3, which holds the arrow action until this drop.
    const platform::DraggingInfo rectangle = toolDrag("VLDRectangle", over(1, 1));
    EXPECT_EQ(grid.draggingUpdated(rectangle), platform::DragOperation::copy);
    grid.concludeDragOperation(rectangle);
    EXPECT_STREQ(slotClass(*palette.userTools(), 3), "VLDRectangle");
    EXPECT_EQ(palette.checkForArrowAndTape(), 28) << "nothing selected holds the arrow";
    // The click shows that the button's old action went with the old tool: it now yields a class
    // to create instead of switching to the arrow.
    grid.performClick(1, 1);
    EXPECT_EQ(palette.checkForArrowAndTape(), 28) << "the arrow tool is gone from the button";
    std::string graphicClass;
    EXPECT_TRUE(palette.checkGraphicClass(&graphicClass, nullptr));
    EXPECT_EQ(graphicClass, "VLDRectangle");

    PlistValue stored;
    ASSERT_TRUE(platform::PropertyListSerialization::readFile((root / "UserTools" / "Dropped.plist").string(),
                                                              &stored, nullptr, nullptr));
    // Reading the file into a fresh set proves that the drop reached the disk, and slot 0 shows
    // that the rest of the set was written with it.
    const Ref<VLDUserTools> reread = platform::make<VLDUserTools>();
    reread->loadPropertyListRepresentation(stored);
    EXPECT_STREQ(slotClass(*reread, 3), "VLDRectangle");
    EXPECT_STREQ(slotClass(*reread, 0), "VLDOval");
}

// "New..." opens the editor on a set of the next default name; the tool dropped there is written with
// it by Save, and the menu then lists it. A new set cancelled leaves nothing behind.
TEST_F(UserToolPalettesTest, NewSetBuiltInTheEditorIsSaved) {
    writeSet("User Tools 1", {{0, tool("Class", "VLDOval")}});
    userTools->loadUserTools();
    // "User Tools 1" is taken, so the next free number is 2.
    EXPECT_EQ(userTools->nextDefaultUserToolSetName(), "User Tools 2");
    platform::Menu menu;
    userTools->prepareUserToolsMenu(menu);
    platform::MenuItem* newItem = menu.itemWithTag(9729010);
    ASSERT_TRUE(newItem && newItem->isEnabled());
    newItem->performAction();
    // The same editor object serves one edit after another, so this reference is still good for
    // the second new set at the end.
    VLDUserToolsWindowController& editor = userTools->userToolsEditor();
    ASSERT_TRUE(userTools->userToolsWindowOpen());
    ASSERT_TRUE(editor.targetUserTools());
    EXPECT_EQ(editor.targetUserTools()->nameUserTools(), "User Tools 2");
    EXPECT_TRUE(editor.userToolsChanged()) << "a new set counts as changed";
    userTools->prepareUserToolsMenu(menu);
    EXPECT_FALSE(menu.itemWithTag(9729010)->isEnabled()) << "one edit at a time";

    // The beep count runs on across the whole program, so only the difference from this starting
    // value means anything.
    const int beeps = platform::Sound::beepCount();
    EXPECT_FALSE(editor.nAcrossUserToolsAction(0));
    EXPECT_FALSE(editor.nDownUserToolsAction(-3));
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 2);
    // The slot number depends on the count across: with three, cell (2, 0) is slot 2, where the
    // reread set is checked. The two refused counts, 0 and -3, each beeped and returned false.
    EXPECT_TRUE(editor.nAcrossUserToolsAction(3));
    VLDConstructUserToolsView& grid = editor.constructUserToolsView();
    grid.concludeDragOperation(toolDrag("VLDOval", windowPoint(grid, grid.cellRect(2, 0))));
    EXPECT_TRUE(editor.selectedSlotHoldsTool());
    editor.saveUserToolsAction();
    EXPECT_FALSE(userTools->userToolsWindowOpen());

    PlistValue stored;
    ASSERT_TRUE(platform::PropertyListSerialization::readFile(
        (root / "UserTools" / "User Tools 2.plist").string(), &stored, nullptr, nullptr));
    Ref<VLDUserTools> read = platform::make<VLDUserTools>();
    read->loadPropertyListRepresentation(stored);
    EXPECT_EQ(read->nAcrossUserTools(), 3u);
    EXPECT_STREQ(slotClass(*read, 2), "VLDOval");
    userTools->prepareUserToolsMenu(menu);
    EXPECT_TRUE(menu.itemWithTag(9729010)->isEnabled());
    userTools->openUserToolsPanelWithName("User Tools 2", nullptr);
    ASSERT_TRUE(userTools->paletteWithName("User Tools 2"));

    // The new set would be named "User Tools 3", as 1 and 2 are in use. Cancelling must leave both
    // the list of sets and the folder as they were.
    const std::size_t count = userTools->userToolSets().size();
    userTools->newUserToolsAction();
    editor.cancelUserToolsAction();
    EXPECT_EQ(userTools->userToolSets().size(), count);
    EXPECT_FALSE(std::filesystem::exists(root / "UserTools" / "User Tools 3.plist"));
}

// Editing a set closes its open palette; Cancel, or a close by the close box answered "Do not save
// changes", puts the set back and reopens the palette; "Yes, save changes" writes the change.
TEST_F(UserToolPalettesTest, EditingASetIsCancelledOrKept) {
    writeSet("Shapes", {{0, tool("Class", "VLDOval")}});
    userTools->loadUserTools();
    open("Shapes");
    std::vector<std::string> asked;
    int answer = platform::kAlertSecondButtonReturn;
    // The handler captures answer by reference, so assigning to it later changes the reply to the
    // next alert without installing a new handler.
    answerAlertsWith([&](const platform::Alert& alert) {
        asked.push_back(alert.messageText());
        return answer;
    });
    VLDUserToolsWindowController& editor = userTools->userToolsEditor();
    // An ASSERT inside this lambda returns from the lambda only, so the test itself would carry on
    // after such a failure.
    const auto editAndDrop = [&] {
        userTools->editUserToolAction("Shapes");
        // While its set is being edited, the palette may be gone altogether or merely hidden; both
        // are accepted.
        EXPECT_FALSE(userTools->paletteWithName("Shapes") &&
                     userTools->paletteWithName("Shapes")->isWindowVisible());
        ASSERT_TRUE(editor.targetUserTools());
        EXPECT_FALSE(editor.userToolsChanged());
        VLDConstructUserToolsView& grid = editor.constructUserToolsView();
        grid.concludeDragOperation(toolDrag("VLDPolygon", windowPoint(grid, grid.cellRect(0, 0))));
        EXPECT_TRUE(editor.userToolsChanged());
    };
    editAndDrop();
    editor.cancelUserToolsAction();
    EXPECT_TRUE(asked.empty()) << "Cancel does not ask";
    ASSERT_TRUE(userTools->paletteWithName("Shapes"));
    EXPECT_TRUE(userTools->paletteWithName("Shapes")->isWindowVisible()) << "reopened after the edit";
    EXPECT_STREQ(slotClass(*userTools->userToolSets().front(), 0), "VLDOval");

    editAndDrop();
    editor.windowWillClose();
    // The list holds exactly one message: this close asked once, and the earlier Cancel added
    // nothing.
    EXPECT_EQ(asked, (std::vector<std::string>{"User Tools Editor: Changes Were Not Saved"}));
    EXPECT_STREQ(slotClass(*userTools->userToolSets().front(), 0), "VLDOval");

    answer = platform::kAlertFirstButtonReturn;
    editAndDrop();
    editor.windowWillClose();
    EXPECT_STREQ(slotClass(*userTools->userToolSets().front(), 0), "VLDPolygon");
    // A new object has only the files to load from, so finding the polygon below cannot be due to
    // the edited set still being in memory.
    palettes.installUserTools(nullptr);
    userTools = makeUserTools();
    palettes.installUserTools(userTools.get());
    userTools->loadUserTools();
    EXPECT_STREQ(slotClass(*userTools->userToolSets().front(), 0), "VLDPolygon") << "written to its file";
    // The handler refers to locals of this test, so it is removed before they go out of scope.
    answerAlertsWith(nullptr);
}

// A name typed in the editor is taken up at Save when a set may take it: the set's old file goes and it
// is written under the new name. Names already taken, hidden or holding a folder separator are refused.
// Removing a set moves its file away and closes its palette.
TEST_F(UserToolPalettesTest, SetsAreRenamedAndRemoved) {
    writeSet("Shapes", {{0, tool("Class", "VLDOval")}});
    writeSet("Lines", {{0, tool("Class", "VLDLine")}});
    userTools->loadUserTools();
    for (const char* refused : {"", "Lines", ".hidden", "../Escape", "a/b"})
        EXPECT_FALSE(userTools->isUsableUserToolSetName(refused)) << refused;
    // The check tries the name by writing a file and must delete it again, or a mere question
    // would leave an empty set's file in the folder.
    EXPECT_TRUE(userTools->isUsableUserToolSetName("Walls"));
    EXPECT_FALSE(std::filesystem::exists(root / "UserTools" / "Walls.plist")) << "the probe is gone";

    VLDUserToolsWindowController& editor = userTools->userToolsEditor();
    userTools->editUserToolAction("Shapes");
    const int beeps = platform::Sound::beepCount();
    // A refused name returns false, beeps once and puts the set's current name back in the field.
    EXPECT_FALSE(editor.nameUserToolsAction("Lines"));
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 1);
    EXPECT_EQ(editor.nameFieldText(), "Shapes");
    // Setting the field's text does not rename anything; Save reads the field and does the
    // renaming, so the old file is there until then.
    editor.setNameFieldText("Walls");
    editor.saveUserToolsAction();
    EXPECT_FALSE(std::filesystem::exists(root / "UserTools" / "Shapes.plist"));
    ASSERT_TRUE(std::filesystem::exists(root / "UserTools" / "Walls.plist"));
    const auto named = [this](const char* name) {
        // The begin and end iterators come from separate calls, so userToolSets has to return the
        // same container each time and not a copy.
        return std::count_if(userTools->userToolSets().begin(), userTools->userToolSets().end(),
                             [name](const Ref<VLDUserTools>& set) { return set->nameUserTools() == name; });
    };
    EXPECT_EQ(named("Walls"), 1);
    EXPECT_EQ(named("Shapes"), 0);

    // The palette is opened so that removing the set has a window to close, which the last checks
    // look for.
    open("Walls");
    platform::Menu menu;
    userTools->prepareUserToolsMenu(menu);
    platform::MenuItem* remove = menu.itemWithTag(9729020);
    ASSERT_TRUE(remove && remove->isEnabled() && remove->submenu());
    // The action runs while the loop is still walking the submenu, so removing a set must not
    // rebuild these items on the spot.
    for (const auto& item : remove->submenu()->items())
        if (item->title() == "Walls")
            item->performAction();
    EXPECT_FALSE(std::filesystem::exists(root / "UserTools" / "Walls.plist"));
    EXPECT_EQ(userTools->userToolSets().size(), 1u);
    EXPECT_FALSE(userTools->paletteWithName("Walls"));
    EXPECT_TRUE(userTools->userToolPalettes().empty());
    EXPECT_TRUE(errors.empty());
}

} // namespace

namespace {

// While the quick-keys panel shows, the palettes let action tools be dragged to it, and a tool set to stay
// selected after use shows held on its key.
TEST_F(UserToolPalettesTest, TheQuickKeysPanelCountsAsOpenWhileItShows) {
    EXPECT_FALSE(userTools->quickKeysWindowOpen());
    PlistDictionary oval;
    oval.set("Class", PlistValue::string("VLDOval"));
    oval.set("QuickKey", PlistValue::string("o"));
    // The key is assigned before the panel is first fetched and shown, so the panel has a tool for
    // the letter o.
    setApplicationQuickKeys({VLDUserTool::withImmutablePropertyList(oval)});
    VLDQuickKeyController& panel = VLDQuickKeyController::sharedPanelController();
    panel.showWindow(&panel);
    EXPECT_TRUE(userTools->quickKeysWindowOpen());
    EXPECT_TRUE(userTools->quickKeysPanelVisible());
    ASSERT_TRUE(palettes.toolPanel().loadWindow());
    std::int64_t row = 0, column = 0;
    ASSERT_EQ(palettes.toolPanel().toolControllerForClass("VLDOval", {}, &row, &column),
              &palettes.toolPanel());
    // The click uses the row and column the lookup wrote, so the test does not depend on where the
    // main palette keeps its oval.
    palettes.toolPanel().toolMatrix()->performClick(row, column);
    palettes.toolPanel().setHoldButtonOnUse(true);
    // The test makes no refresh call: the selection and the hold setting made on the main palette
    // have to reach the key by themselves. The key belongs to the panel's view, so the reference
    // must not be used after the release below.
    const VLDQuickKeyView& key = *panel.quickKeysView().keyForLetter(u'o');
    EXPECT_TRUE(key.activeQuickKey());
    EXPECT_TRUE(key.holdOnUseQuickKey());
    panel.closeWindow();
    EXPECT_FALSE(userTools->quickKeysWindowOpen());
    // The shared controller and the application's quick keys are not tied to this test's scope, so
    // both are cleared here to keep them from reaching later tests.
    VLDQuickKeyController::releaseSharedPanelController();
    setApplicationQuickKeys({});
}

} // namespace
