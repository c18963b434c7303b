/*
 * Runs editing sessions on user tool sets through the editor, its inspector and its grid, and
 * checks the edited set, the window and the files that come out. A session starts with a new or
 * stored set, works on a copy that shown() returns, and ends by saving, cancelling, closing the
 * window or quitting; the tests end one before they start the next. Alert answers installed by a
 * test capture its local variables, so the test takes them out again before it ends. The last test
 * needs no session and drives a grid view of its own.
 */
#include "UserToolPalettesFixture.h"

#include "library/VLDInspectUserToolView.h"
#include "library/VLDToolChoiceMenus.h"
#include "library/VLDUserToolsWindowController.h"
#include "tools/VLDToolPanel.h"

#include "platform/AffineTransform.h"
#include "platform/Alert.h"
#include "platform/BitmapImageRep.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"
#include "platform/Menu.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace user_tool_palettes_fixture;

class UserToolsEditorTest : public UserToolPalettesTest {
protected:
    VLDUserToolsWindowController& editor() { return userTools->userToolsEditor(); }
    // Usable only during a session, since it dereferences the editor's target. Another session can
    // show a different object, so the tests call it anew instead of keeping the reference.
    VLDUserTools& shown() { return *editor().targetUserTools(); }
    Rect editorFrame() { return editor().window()->frame(); }
    void writeFile(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Builds a drag that carries PNG bytes on the pasteboard, with no file behind it. The point
    // has to be in window coordinates, as locationInWindow is; what the picture shows does not
    // matter here.
    platform::DraggingInfo imageDrag(platform::Point at) {
        platform::DraggingInfo info;
        info.pasteboard = platform::make<platform::MemoryPasteboard>("image drag");
        const std::vector<unsigned char> png =
            platform::BitmapImageRep::create(8, 8, 8, 4, true, false, "NSDeviceRGBColorSpace")
                ->representationUsingType(platform::BitmapFileType::png);
        info.pasteboard->setData(platform::PlistData(png.begin(), png.end()), platform::kPasteboardTypePNG);
        info.locationInWindow = at;
        return info;
    }
    // Converts the centre of the rectangle from the inspector's coordinates to the window's, where
    // a null view stands for the window. Just the press is sent, without a release, so the buttons
    // must act on mouse down.
    void click(VLDInspectUserToolView& inspector, const Rect& rect) {
        const platform::Point at =
            inspector.convertPointToView({platform::midX(rect), platform::midY(rect)}, nullptr);
        inspector.mouseDown(platform::Event::mouseEvent(platform::EventType::leftMouseDown, at, 0, 0));
    }
};

// The column and row steppers wrap past either end, staying in their row or column; counts below 1 beep,
// and any larger count is taken, the grid building no more cells than a palette would.
TEST_F(UserToolsEditorTest, SteppersWrapAndCountsHaveNoUpperBound) {
    userTools->newUserToolsAction();
    VLDUserTools& set = shown();
    // A slot is row * across + column. With the new set's 2 across and 5 down, slot 3 is row 1,
    // column 1.
    setSelectedUserToolSlot(3, set);
    struct Step {
        bool column;
        std::int64_t value;
        std::int64_t slot;
    };
    // The value is the column or row asked for, not a distance. From slot 3, column 2 is past the
    // end and becomes 0, slot 2; column -1 becomes 1, slot 3; row 5 becomes 0, slot 1; row -1
    // becomes 4, slot 9.
    const Step steps[] = {{true, 2, 2},   {true, -1, 3}, {false, 5, 1},
                          {false, -1, 9}, {true, 0, 8},  {false, 2, 4}};
    for (const Step& step : steps) {
        step.column ? editor().acrossInspectorUserToolAction(step.value)
                    : editor().downInspectorUserToolAction(step.value);
        EXPECT_EQ(selectedUserToolSlot(set), step.slot) << step.column << " " << step.value;
    }
    EXPECT_EQ(editor().selectedColumn(), 0);
    EXPECT_EQ(editor().selectedRow(), 2);

    const int beeps = platform::Sound::beepCount();
    EXPECT_FALSE(editor().nAcrossUserToolsAction(0));
    EXPECT_FALSE(editor().nDownUserToolsAction(0));
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 2);
    EXPECT_EQ(set.nAcrossUserTools(), 2u);
    EXPECT_TRUE(editor().nAcrossUserToolsAction(5000));
    EXPECT_EQ(set.nAcrossUserTools(), 5000u);
    // 5000 x 5 is 25000 cells, above the palette's 4096, so the set keeps the count while the
    // matrix shrinks to its bare 4 points.
    EXPECT_EQ(editor().constructUserToolsView().sizeMatrixRectConstructUserToolsView(),
              (platform::Size{4, 4}))
        << "beyond a palette's limit no cell is built";
    EXPECT_TRUE(editor().nAcrossUserToolsAction(3));
    // A cell takes 48 points plus a gap of 4, with 4 more at the end: 3 columns give 3 * 52 + 4 =
    // 160, 5 rows give 264, and no cells give the 4 seen above.
    EXPECT_EQ(editor().constructUserToolsView().sizeMatrixRectConstructUserToolsView(),
              (platform::Size{3 * 48 + 16, 5 * 48 + 24}));
    editor().cancelUserToolsAction();
}

// The window is sized as a table of the grid and the inspector, at the corner last recorded; a corner off
// every screen goes beside the main window, then to the last resort.
TEST_F(UserToolsEditorTest, WindowIsLaidOutAroundTheGridAndTheInspector) {
    // The recorded point is the top left corner while a frame's origin is its lower left, so the
    // frame expected below starts at y 344 with height 456 to reach 800.
    app.recordAppState(PlistValue::string("{100, 800}"), VLDUserToolsWindowController::kTopLeftStateKey);
    userTools->newUserToolsAction();
    VLDConstructUserToolsView& grid = editor().constructUserToolsView();
    // 2 across, 5 down: a grid of 132 x 288, no wider than tall, with the inspector to its right.
    EXPECT_EQ(editorFrame(), makeRect(100, 344, 372, 456));
    EXPECT_EQ(grid.frame().size, (platform::Size{132, 288}));
    EXPECT_EQ(editor().gridOrigin(), (platform::Point{14, 48}));
    // 14 + 132 puts the grid's right edge at 146, and the inspector follows after a gap of 12.
    EXPECT_EQ(editor().inspectorOrigin(), (platform::Point{158, 214}));

    // 8 across, 1 down: wider than tall, the inspector below.
    editor().nAcrossUserToolsAction(8);
    editor().nDownUserToolsAction(1);
    // Making the window taller moves the origin down and keeps the top at 320 + 480 = 800, so the
    // window does not jump when the counts change.
    EXPECT_EQ(editorFrame(), makeRect(100, 320, 474, 480));
    EXPECT_EQ(editor().gridOrigin(), (platform::Point{14, 170}));
    EXPECT_EQ(editor().inspectorOrigin(), (platform::Point{32, 48}));

    editor().windowDidMove();
    EXPECT_EQ(platform::pointFromString(
                  app.appStateObjectForKey(VLDUserToolsWindowController::kTopLeftStateKey).stringValue()),
              (platform::Point{100, 800}));

    app.recordAppState(PlistValue::string("{5000, 5000}"), VLDUserToolsWindowController::kTopLeftStateKey);
    mainWindow = makeRect(200, 100, 800, 600);
    editor().layoutUserToolsWindow();
    // 8 points in from the main window's top left corner: 200 + 8 across, and 100 + 600 - 8 = 692
    // as the top, which is 212 + 480.
    EXPECT_EQ(editorFrame(), makeRect(208, 212, 474, 480));
    mainWindow.reset();
    editor().layoutUserToolsWindow();
    // Without a main window the top left corner falls back to {30, 1140}, since 660 + 480 is 1140.
    EXPECT_EQ(editorFrame(), makeRect(30, 660, 474, 480));
    editor().cancelUserToolsAction();
}

// Export writes an XML property list that imports back equal. An imported name already taken leaves a new
// set its own name and gives a stored set the next default one; files that hold no set beep and change
// nothing, and damaged ones build no grid beyond a palette's.
TEST_F(UserToolsEditorTest, SetsAreExportedAndImported) {
    writeSet("Shapes", {{0, tool("Class", "VLDOval")}, {4, tool("Class", "VLDLine")}});
    writeSet("Lines", {{1, tool("Class", "VLDLine")}});
    userTools->loadUserTools();
    userTools->editUserToolAction("Shapes");
    const std::filesystem::path file = root / "shapes.txt";
    ASSERT_TRUE(editor().exportUserToolsToPath(file));
    std::ifstream in(file);
    std::string head;
    std::getline(in, head);
    EXPECT_EQ(head.rfind("<?xml", 0), 0u);
    const Ref<VLDUserTools> exported = shown().copy();
    editor().cancelUserToolsAction();

    userTools->newUserToolsAction();
    const std::optional<std::string> newName = shown().nameUserTools();
    setSelectedUserToolSlot(3, shown());
    ASSERT_TRUE(editor().importUserToolsFromPath(file));
    EXPECT_EQ(shown().nameUserTools(), newName) << "Shapes is taken";
    EXPECT_EQ(selectedUserToolSlot(shown()), 0);
    // The import left the name alone, so it is set by hand to let the comparison cover everything
    // else.
    shown().setNameUserTools("Shapes");
    EXPECT_TRUE(shown().targetMatches(exported.get()));

    const std::filesystem::path lines = root / "lines.txt";
    editor().cancelUserToolsAction();
    userTools->editUserToolAction("Lines");
    ASSERT_TRUE(editor().exportUserToolsToPath(lines));
    ASSERT_TRUE(editor().importUserToolsFromPath(lines));
    EXPECT_EQ(shown().nameUserTools(), "Lines") << "its own name is no clash";
    editor().cancelUserToolsAction();
    userTools->editUserToolAction("Shapes");
    ASSERT_TRUE(editor().importUserToolsFromPath(lines));
    // The edited set is Shapes and the file says Lines, which another stored set holds. The tools
    // still come in, as the next check shows, under a default name.
    EXPECT_EQ(shown().nameUserTools(), userTools->nextDefaultUserToolSetName());
    EXPECT_STREQ(slotClass(shown(), 1), "VLDLine");

    const Ref<VLDUserTools> before = shown().copy();
    const std::string array = "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>";
    // The last one parses as a property list but its root is an array, so parsing alone is not
    // enough to accept a file.
    const char* contents[] = {"abcd", "abcde", "not a property list at all", array.c_str()};
    for (const char* bytes : contents) {
        writeFile(root / "bad.txt", bytes);
        const int beeps = platform::Sound::beepCount();
        EXPECT_FALSE(editor().importUserToolsFromPath(root / "bad.txt")) << bytes;
        EXPECT_EQ(platform::Sound::beepCount(), beeps + 1) << bytes;
        EXPECT_TRUE(shown().targetMatches(before.get())) << bytes;
    }
    EXPECT_FALSE(editor().importUserToolsFromPath(root / "missing.txt"));

    PlistDictionary damaged;
    // This is 2^63, too large for a signed 64-bit integer, and it comes with 100000 slots, so
    // neither number may decide how many cells are built.
    damaged.set("NAcrossUserTools", PlistValue::string("9223372036854775808"));
    damaged.set("NDownUserTools", PlistValue::integer(3));
    std::vector<PlistValue> slots(100000, PlistValue::string("None"));
    PlistDictionary shortImages;
    shortImages.set("Class", PlistValue::string("VLDOval"));
    shortImages.set("Image", PlistValue::data(platform::PlistData{1, 2, 3, 4}));
    shortImages.set("UserImage", PlistValue::data(platform::PlistData{1, 2, 3, 4}));
    slots.front() = PlistValue::dictionary(shortImages);
    damaged.set("UserToolsArray", PlistValue::array(std::move(slots)));
    ASSERT_TRUE(platform::PropertyListSerialization::writeFile((root / "damaged.txt").string(),
                                                               PlistValue::dictionary(damaged),
                                                               platform::PropertyListFormat::xml, nullptr));
    editor().importUserToolsFromPath(root / "damaged.txt");
    const platform::Size matrix = editor().constructUserToolsView().sizeMatrixRectConstructUserToolsView();
    // At most 4096 cells, each 48 points plus its 4-point gap, bound the area; a refused size
    // comes out as 4 x 4.
    EXPECT_LE(matrix.width * matrix.height, 4096.0 * 52 * 52);
    ASSERT_FALSE(shown().userTools().empty());
    ASSERT_TRUE(shown().userTools().front());
    EXPECT_FALSE(shown().userTools().front()->userImageUserTool()) << "four bytes hold no picture";
    editor().cancelUserToolsAction();

    userTools->editUserToolAction("Shapes");
    std::vector<std::string> alerts;
    answerAlertsWith([&](const platform::Alert& alert) {
        alerts.push_back(alert.messageText());
        return platform::kAlertFirstButtonReturn;
    });
    // The parent folder does not exist, so opening the file for writing fails; export creates no
    // directories.
    EXPECT_FALSE(editor().exportUserToolsToPath(root / "no such folder" / "x.txt"));
    EXPECT_EQ(alerts.size(), 1u) << "the write failure is shown";
    // The handler refers to the local alerts vector, so it has to go before the test returns.
    answerAlertsWith(nullptr);
    editor().cancelUserToolsAction();
}

// The inspector's wells stand at equal gaps above the button strip; an image dropped on the picture well
// becomes the slot's tool's picture (a tool of its own on an empty slot), anywhere else it is refused, and
// a file that holds no image beeps. The minus button empties the slot even drawn disabled, and a tool
// from the plus menu takes the slot, which stays selected.
TEST_F(UserToolsEditorTest, InspectorTakesPicturesAndTools) {
    writeSet("Shapes", {{0, tool("Class", "VLDOval")}});
    userTools->loadUserTools();
    userTools->editUserToolAction("Shapes");
    VLDInspectUserToolView& inspector = editor().inspectUserToolView();
    // 200 is the inspector's width and 48 a well's side, so the three gaps are 104 / 3, about
    // 34.67, and the second well starts near 117.33.
    const double gap = (200 - 2 * 48) / 3.0;
    EXPECT_EQ(inspector.toolImageRect(), makeRect(gap, 46, 48, 48));
    EXPECT_EQ(inspector.userImageRect(), makeRect(48 + 2 * gap, 46, 48, 48));
    // Compares addresses: the inspector shows the slot's own tool and not a copy, so it has to be
    // refreshed whenever the slot gets another object.
    EXPECT_EQ(inspector.inspectingUserTool(), shown().userTools()[0].get());

    const auto centre = [&](const Rect& rect) {
        return inspector.convertPointToView({platform::midX(rect), platform::midY(rect)}, nullptr);
    };
    const platform::DraggingInfo outside = imageDrag(centre(inspector.toolImageRect()));
    EXPECT_EQ(inspector.draggingUpdated(outside), platform::DragOperation::none);
    const platform::DraggingInfo onWell = imageDrag(centre(inspector.userImageRect()));
    EXPECT_EQ(inspector.draggingUpdated(onWell), platform::DragOperation::copy);
    EXPECT_TRUE(inspector.userImageRectActive());
    inspector.concludeDragOperation(onWell);
    EXPECT_FALSE(inspector.userImageRectActive());
    // Read from the slot after the drop, because a dropped picture can put a new tool object
    // there; the inspector must then show that object.
    const VLDUserTool& pictured = *shown().userTools()[0];
    EXPECT_TRUE(pictured.userImageUserTool());
    EXPECT_STREQ(slotClass(shown(), 0), "VLDOval") << "the tool stays the oval";
    EXPECT_EQ(inspector.inspectingUserTool(), &pictured);

    editor().acrossInspectorUserToolAction(1);
    EXPECT_FALSE(inspector.minusButtonEnabled());
    inspector.concludeDragOperation(onWell);
    // The tool list can be shorter than the grid, so a drop on slot 1 has to lengthen it before
    // the tool is stored.
    ASSERT_GT(shown().userTools().size(), 1u);
    ASSERT_TRUE(shown().userTools()[1]);
    EXPECT_TRUE(shown().userTools()[1]->userImageUserTool());
    EXPECT_FALSE(shown().userTools()[1]->classStringUserTool());

    writeFile(root / "note.txt", "no picture here");
    platform::DraggingInfo text;
    text.pasteboard = platform::make<platform::MemoryPasteboard>("file drag");
    text.pasteboard->setString("file://" + (root / "note.txt").string(), platform::kPasteboardTypeFileURL);
    text.locationInWindow = onWell.locationInWindow;
    int beeps = platform::Sound::beepCount();
    inspector.concludeDragOperation(text);
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 1);

    click(inspector, inspector.minusButtonRect());
    EXPECT_FALSE(editor().selectedSlotHoldsTool());
    EXPECT_FALSE(inspector.minusButtonEnabled());
    click(inspector, inspector.minusButtonRect());
    EXPECT_FALSE(editor().selectedSlotHoldsTool()) << "an empty slot stays empty";

    const Ref<platform::Menu> menu = inspector.plusButtonMenu();
    ASSERT_GE(menu->numberOfItems(), 1);
    platform::MenuItem* other = menu->itemAtIndex(menu->numberOfItems() - 1);
    ASSERT_TRUE(other->submenu());
    ASSERT_EQ(other->submenu()->numberOfItems(), 13);
    EXPECT_EQ(other->submenu()->itemAtIndex(9)->tag(), 3594) << "Unjoin before Join";
    other->submenu()->itemAtIndex(3)->performAction();
    ASSERT_TRUE(editor().selectedSlotHoldsTool());
    EXPECT_EQ(shown().userTools()[1]->actionUserTool(), "Union");
    EXPECT_EQ(selectedUserToolSlot(shown()), 1);
    inspector.addUserToolAction(3600);
    EXPECT_EQ(shown().userTools()[1]->actionUserTool(), "Union") << "a reserved tag gives no tool";

    // Tag 0 may have no tool, in which case this part is skipped.
    if (const std::optional<platform::PlistData> first = toolForMenuTag(0)) {
        inspector.addUserToolAction(0);
        EXPECT_NE(shown().userTools()[1]->actionUserTool(), "Union");
        EXPECT_EQ(selectedUserToolSlot(shown()), 1);
    }
    editor().setNameFieldText("");
    editor().toolTipUserToolsAction("My tip");
    EXPECT_EQ(editor().selectedToolTip(), "My tip");
    EXPECT_EQ(inspector.inspectingUserTool(), shown().userTools()[1].get());
    editor().cancelUserToolsAction();
}

// A close by the close box asks only after a change; the name typed without Return is taken then, and
// "Yes, save changes" gives the set that name. Quitting in the middle of an edit acts as Cancel.
TEST_F(UserToolsEditorTest, ACloseByOtherMeansAsksAndTakesTheTypedName) {
    writeSet("Shapes", {{0, tool("Class", "VLDOval")}});
    userTools->loadUserTools();
    std::vector<std::string> alerts;
    answerAlertsWith([&](const platform::Alert& alert) {
        alerts.push_back(alert.messageText());
        return platform::kAlertFirstButtonReturn;
    });
    userTools->editUserToolAction("Shapes");
    editor().windowWillClose();
    EXPECT_TRUE(alerts.empty()) << "nothing changed";
    EXPECT_FALSE(userTools->userToolsEdit().edited);

    userTools->editUserToolAction("Shapes");
    const int beeps = platform::Sound::beepCount();
    // Naming the set what it is already called is refused with a beep, just like an empty name,
    // and neither marks the set as changed.
    EXPECT_FALSE(editor().nameUserToolsAction("Shapes")) << "unchanged";
    EXPECT_FALSE(editor().nameUserToolsAction(""));
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 2);
    EXPECT_FALSE(editor().userToolsChanged());
    // Fills the field without running its action, as typing without Return does. The close has to
    // take the name before it decides whether to ask, because the name is the sole change here.
    editor().setNameFieldText("Walls");
    editor().windowWillClose();
    EXPECT_EQ(alerts, (std::vector<std::string>{"User Tools Editor: Changes Were Not Saved"}));
    EXPECT_TRUE(std::filesystem::exists(root / "UserTools" / "Walls.plist"));
    EXPECT_FALSE(std::filesystem::exists(root / "UserTools" / "Shapes.plist"));

    userTools->editUserToolAction("Walls");
    ASSERT_TRUE(editor().targetUserTools());
    // Empties the selected slot, slot 0, to leave an unsaved change for quitting to meet.
    editor().removeUserTool();
    userTools->userToolsSignalTerminate();
    EXPECT_EQ(alerts.size(), 1u) << "quitting does not ask";
    EXPECT_FALSE(userTools->userToolsWindowOpen());
    // The oval is still in the stored set, so the removal touched the copy being edited and
    // quitting threw it away.
    EXPECT_STREQ(slotClass(*userTools->userToolSets().front(), 0), "VLDOval");
    answerAlertsWith(nullptr);
}

TEST_F(UserToolsEditorTest, ANewSetOpensItsPaletteOnceSavedAndAgainAtTheNextStart) {
    userTools->newUserToolsAction();
    const std::string name = *shown().nameUserTools();
    editor().saveUserToolsAction();
    VLDUserToolsPanelWindowController* palette = userTools->paletteWithName(name);
    ASSERT_TRUE(palette);
    EXPECT_TRUE(palette->isWindowVisible());
    EXPECT_EQ(openNames(), std::vector<std::string>{name});
    // A new set given up unsaved opens nothing.
    userTools->newUserToolsAction();
    const std::string dropped = *shown().nameUserTools();
    editor().cancelUserToolsAction();
    EXPECT_FALSE(userTools->paletteWithName(dropped));
    EXPECT_EQ(openNames(), std::vector<std::string>{name});
}

// A picture of side pixels, red above its middle row and blue below, or all of one of them.
Ref<platform::Image> picture(int side, bool redTop, bool blueBottom) {
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(side, side, 8, 4, true, false, "NSDeviceRGBColorSpace");
    unsigned char* pixels = bitmap->bitmapData();
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            unsigned char* pixel = pixels + (row * side + column) * 4;
            // Rows above the middle follow redTop and the others !blueBottom, so (true, true) is
            // two-tone, (true, false) all red and (false, true) all blue. Row 0 is the top.
            const bool red = row < side / 2 ? redTop : !blueBottom;
            pixel[0] = red ? 255 : 0;
            pixel[2] = red ? 0 : 255;
            pixel[3] = 255;
        }
    return platform::Image::imageWithBitmapImageRep(bitmap);
}

// The grid as a window shows it, its y running upward; the colour at a point of the grid: 'r', 'b' or '-'.
std::function<char(platform::Point)> drawnGrid(VLDConstructUserToolsView& grid) {
    const platform::Size size = grid.frame().size;
    const Ref<platform::BitmapImageRep> drawn =
        platform::BitmapImageRep::create(static_cast<int>(size.width), static_cast<int>(size.height), 8, 4,
                                         true, false, "NSDeviceRGBColorSpace");
    {
        const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(drawn);
        // Together these map y to height - y, so a view whose y runs upward lands in a bitmap
        // whose rows run downward.
        context->concatenate(platform::AffineTransform::translation(0, size.height));
        context->concatenate(platform::AffineTransform::scaling(1, -1));
        grid.drawRect(*context, grid.bounds());
        context->flushGraphics();
    }
    // Both captures are by value: the Ref keeps the bitmap alive after the function returns, and
    // later redraws of the grid do not change it.
    return [drawn, size](platform::Point at) {
        // Flips back to bitmap rows: in a grid 288 high, a point at y 38 is read from row 250.
        const std::vector<double> parts =
            drawn->colorAt(static_cast<int>(at.x), static_cast<int>(size.height - at.y))->components();
        return parts[0] > 0.8 && parts[2] < 0.2 ? 'r' : parts[2] > 0.8 && parts[0] < 0.2 ? 'b' : '-';
    };
}

// With the preview on a tool with a picture shows it and one without its icon; a picture smaller than its
// cell less 6 points is drawn at its size in the middle, a larger one fills the inset cell, top row on top.
TEST_F(UserToolsEditorTest, PreviewDrawsPicturesUprightAndAtTheirSize) {
    userTools->newUserToolsAction();
    // Slot 0 holds a large two-tone picture, slot 1 a small red picture over a small blue icon, slot 2
    // the blue icon alone.
    const Ref<platform::Image> blue = picture(10, false, true);
    const std::optional<platform::PlistData> data =
        VLDToolMatrix::toolDataWithClass("VLDOval", blue.get(), "");
    PlistValue list;
    ASSERT_TRUE(data &&
                platform::PropertyListSerialization::propertyListFromData(*data, &list, nullptr, nullptr));
    const Ref<const VLDUserTool> blueIcon = VLDUserTool::withCreateToolDictionary(*list.asDictionary());
    ASSERT_TRUE(blueIcon->imageUserTool());
    shown().loadUserTool(VLDUserTool::withUserImage(*platform::make<VLDUserTool>(), picture(48, true, true)),
                         0);
    shown().loadUserTool(VLDUserTool::withUserImage(*blueIcon, picture(10, true, false)), 1);
    shown().loadUserTool(blueIcon, 2);
    editor().previewUserTools(true);
    VLDConstructUserToolsView& grid = editor().constructUserToolsView();
    const std::function<char(platform::Point)> at = drawnGrid(grid);
    const Rect cell = grid.cellRect(0, 0);
    // The inset square runs from 3 to 45 in a 48-point cell with its middle at 24, so 38 lies in
    // the upper half and 8 in the lower.
    EXPECT_EQ(at({platform::midX(cell), cell.origin.y + 38}), 'r') << "the top half is red";
    EXPECT_EQ(at({platform::midX(cell), cell.origin.y + 8}), 'b') << "the bottom half is blue";
    // cellRect takes column then row, so with 2 across these are slots 1 and 2.
    const Rect pictured = grid.cellRect(1, 0), iconed = grid.cellRect(0, 1);
    EXPECT_EQ(at({platform::midX(pictured), platform::midY(pictured)}), 'r');
    // A 10-point picture centred in 48 spans 19 to 29, so 8 lies outside it; stretched to the
    // inset it would cover 8 and read red.
    EXPECT_EQ(at({pictured.origin.x + 8, platform::midY(pictured)}), '-') << "drawn at its own size";
    EXPECT_EQ(at({platform::midX(iconed), platform::midY(iconed)}), 'b');
    editor().previewUserTools(false);
    // Drawn afresh, because the earlier function still reads the bitmap made with the preview on.
    EXPECT_EQ(drawnGrid(grid)({platform::midX(pictured), platform::midY(pictured)}), 'b')
        << "the icon without preview";
    editor().cancelUserToolsAction();
}

// A drag that stays in one cell redraws nothing; one that moves to another cell redraws the cell it left
// and the one it entered.
TEST_F(UserToolsEditorTest, DragsRedrawOnlyTheCellsTheyLeaveAndEnter) {
    // Declared before the grid, so it outlives the view that is given its bare pointer.
    Ref<VLDUserTools> set = platform::make<VLDUserTools>();
    set->setNDownUserTools(3);
    VLDConstructUserToolsView grid;
    grid.setTargetUserTools(set.get());
    grid.layoutConstructUserToolsView();
    const Rect first = grid.cellRect(0, 0), second = grid.cellRect(1, 2);
    grid.draggingUpdated(toolDrag("VLDOval", windowPoint(grid, first)));
    // Discards what the first drag marked, so that anything marked afterwards comes from the moves
    // below.
    grid.clearNeedsDisplay();
    platform::DraggingInfo within = toolDrag("VLDOval", windowPoint(grid, first));
    within.locationInWindow.x += 5;
    EXPECT_EQ(grid.draggingUpdated(within), platform::DragOperation::copy);
    EXPECT_FALSE(grid.needsDisplay());
    grid.draggingUpdated(toolDrag("VLDOval", windowPoint(grid, second)));
    const std::vector<Rect>& redrawn = grid.invalidRects();
    // The cell left has to be redrawn too, or its highlight would stay behind.
    EXPECT_NE(std::find(redrawn.begin(), redrawn.end(), first), redrawn.end());
    EXPECT_NE(std::find(redrawn.begin(), redrawn.end(), second), redrawn.end());
    EXPECT_EQ(grid.hooverRect(), second);
}

} // namespace
