/*
 * Drives the tool matrix with scripted mouse events and checks what it clicks, drags or draws.
 * SetUp loads the palette's window, attaches a view port with a scripted event source and
 * redirects drag starts into a list; pressMoveRelease then plays one gesture, and the tests read
 * the selection or decode the recorded drag's property list. The drawing tests take another route:
 * they render cells and the backdrop into a zeroed memory bitmap and read single pixels back, so
 * alpha 0 there means nothing was painted.
 */
#include "ToolsFixture.h"
#include "attributes/BitmapFixtures.h"
#include "tools/VLDLibToolPalette.h"
#include "tools/VLDUserToolsHooks.h"

#include "tools/VLDToolButton.h"
#include "tools/VLDToolPaletteBackdropView.h"
#include "tools/VLDToolPanel.h"

#include "preferences/VLDUserInterfaceTheme.h"

#include "platform/BinaryPropertyList.h"
#include "platform/DragStartFake.h"
#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/ViewPort.h"

#include <algorithm>
#include <set>

using platform::Event;
using platform::EventType;
using platform::Point;

namespace {

// Only the event source and the visible rectangle do any work. Scrolling, redisplay and cursor
// changes are dropped, since the tests look at selections and recorded drags instead.
struct Port : platform::ViewPort {
    explicit Port(platform::RunLoop* loop) : source(loop) {}
    platform::Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 1000, 1000); }
    void scrollRootTo(Point) override {}
    void setNeedsDisplayInWindowRect(const platform::Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return &source; }
    platform::ScriptedEventSource source;
};

// One drag as the matrix asked for it. The operations allowed inside and outside the program are
// kept apart so that a test can check each.
struct Drag {
    std::vector<platform::DraggingItem::TypedData> data;
    platform::Rect frame;
    platform::DragOperation inside;
    platform::DragOperation outside;
};

class ToolMatrixTest : public ToolsFixture {
protected:
    // The base fixture goes first because the palettes and the clock come from it. The panel is
    // stored before the window is asserted to load, since TearDown uses the pointer even after a
    // failed SetUp.
    void SetUp() override {
        ToolsFixture::SetUp();
        loop.setClock(clock);
        // Recording takes the place of starting a drag, so an empty list after a gesture proves
        // that the matrix asked for none.
        startDragsWith([this](platform::View&, const platform::DraggingItem& item, const Event&,
                              platform::DragOperation inside, platform::DragOperation outside) {
            drags.push_back({item.data, item.frame, inside, outside});
        });
        panel = &palettes->toolPanel();
        ASSERT_TRUE(panel->loadWindow());
        panel->contentView()->setViewPort(&port);
    }
    // Undoes SetUp in reverse. The port and the drag list belong to this derived class and are
    // destroyed before the base fixture's members, so neither the view nor the drag callback may
    // keep pointing at them.
    void TearDown() override {
        panel->contentView()->setViewPort(nullptr);
        startDragsWith(nullptr);
        ToolsFixture::TearDown();
    }

    // Presses at the centre of a tool's cell, moves by offset and releases there.
    void pressMoveRelease(std::int32_t tool, Point offset) {
        const platform::Rect cell = panel->toolMatrix()->cellFrameAtRow(VLDToolPanel::rowOfTool(tool),
                                                                        VLDToolPanel::columnOfTool(tool));
        // Events come in window coordinates; the matrix sits on the palette's backdrop.
        const Point down =
            panel->toolMatrix()->convertPointToView({platform::midX(cell), platform::midY(cell)}, nullptr);
        // Both events are queued before the press is delivered, because mouseDown handles the
        // whole gesture and the tests read the outcome as soon as it returns. The times, 0.1 and
        // 0.2 s after the press, keep them in order.
        port.source.post(Event::mouseEvent(EventType::leftMouseDragged, down + offset, 0, loop.now() + 0.1));
        port.source.post(Event::mouseEvent(EventType::leftMouseUp, down + offset, 0, loop.now() + 0.2));
        panel->toolMatrix()->mouseDown(Event::mouseEvent(EventType::leftMouseDown, down, 0, loop.now()));
    }

    // Decodes the first data entry of a recorded drag. A missing drag or entry makes at() throw,
    // so callers assert the number of drags first. The parse is checked with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    platform::PlistValue dragRecord(std::size_t index) const {
        platform::PlistValue record;
        const std::vector<std::uint8_t>& bytes = drags.at(index).data.at(0).data;
        EXPECT_TRUE(
            platform::PropertyListSerialization::propertyListFromData(bytes, &record, nullptr, nullptr));
        return record;
    }

    // The record must hold a dictionary, as the result of asDictionary is dereferenced directly.
    // Returning a set lets tests compare the exact keys without regard to their order.
    static std::set<std::string> keysOf(const platform::PlistValue& record) {
        std::set<std::string> keys;
        for (const auto& [key, value] : *record.asDictionary())
            keys.insert(key);
        return keys;
    }

    // Declared before the port, whose event source is built with a pointer to it.
    platform::RunLoop loop;
    Port port{&loop};
    VLDToolPanel* panel = nullptr;
    std::vector<Drag> drags;
};

// Brackets the drag distance: 4 points still click and 6 points drag. The selection is cleared in
// between, otherwise the oval picked by the first gesture would hide whether the drag had clicked
// anything.
TEST_F(ToolMatrixTest, AShortMoveClicksAndALongerOneDrags) {
    pressMoveRelease(12, {4, 0});
    EXPECT_TRUE(drags.empty());
    EXPECT_EQ(panel->currentGraphicClass(), "VLDOval") << "a 4 point move clicks the tool";

    panel->clearAllToolSelections();
    pressMoveRelease(11, {6, 0});
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(panel->toolMatrix()->selectedRow(), -1) << "a drag clicks nothing";
}

// Tool 12 is the oval at row 5, column 1. Comparing the full key set also proves that a creation
// tool's record has no Name or ToolAction.
TEST_F(ToolMatrixTest, ADraggedCreationToolCarriesItsClassOnly) {
    pressMoveRelease(12, {0, 8});
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].data[0].type, "com.tobrenn.tool");
    const platform::PlistValue record = dragRecord(0);
    EXPECT_EQ(*record["ToolClass"].asString(), "VLDOval");
    EXPECT_EQ(keysOf(record), (std::set<std::string>{"ToolClass", "ToolIcon", "ToolTip"}));
    EXPECT_EQ(*record["ToolTip"].asString(), "Oval - Ellipse");
    // The 16-point icon hangs under the pointer at a quarter of its width and 0.65 of its height.
    const platform::Rect cell = panel->toolMatrix()->cellFrameAtRow(5, 1);
    // The offsets are 16 * 0.25 = 4 and 16 * 0.65 = 10.4, measured from the press at the cell's
    // centre. The 8 point move does not enter, so the icon is placed by where the drag began.
    EXPECT_DOUBLE_EQ(drags[0].frame.origin.x, platform::midX(cell) - 4);
    EXPECT_DOUBLE_EQ(drags[0].frame.origin.y, platform::midY(cell) - 10.4);
}

// The hand sits at row 1, so a selected row of 0 means the arrow is still picked: a move too long
// for a click does not turn into one when the drag is refused.
TEST_F(ToolMatrixTest, AnActionToolDragsOnlyWhileAnEditorOfToolsIsOpen) {
    pressMoveRelease(VLDToolPanel::kHandTool, {10, 10});
    EXPECT_TRUE(drags.empty());
    EXPECT_EQ(panel->toolMatrix()->selectedRow(), 0) << "the refused drag clicks nothing either";

    quickKeysWindowShown = true;
    pressMoveRelease(VLDToolPanel::kHandTool, {10, 10});
    ASSERT_EQ(drags.size(), 1u);
    const platform::PlistValue record = dragRecord(0);
    EXPECT_EQ(keysOf(record), (std::set<std::string>{"Name", "ToolAction", "ToolIcon", "ToolTip"}));
    EXPECT_EQ(*record["ToolAction"].asString(), "HandActionTool");
    EXPECT_EQ(*record["Name"].asString(), "Hand");
}

// The library and user tools' part, with the user-tools window and the quick-keys panel open.
class FakeUserTools : public VLDUserToolsHooks {
public:
    // Empty palette lists keep the lookups on the main palette, so the window answers below are
    // what decides whether an action tool may be dragged.
    std::vector<VLDLibToolPalette*> libraryPalettes() const override { return {}; }
    std::vector<VLDUserToolPalette*> userToolPalettes() const override { return {}; }
    bool userToolsWindowOpen() const override { return true; }
    bool quickKeysWindowOpen() const override { return false; }
    bool quickKeysPanelVisible() const override { return true; }
    void setQuickKeysHoldButtonOnUse(bool hold) override { holds.push_back(hold); }
    void reloadUserToolEnables() override {}
    // Each hold change passed on by the palettes, in order, so a test can check both the value and
    // how often it was sent.
    std::vector<bool> holds;
};

// Here the quick-keys flag of the fixture stays untouched; the open user-tools window alone has to
// permit the hand's drag. A single entry in holds shows that the panel's hold setting is forwarded
// exactly once.
TEST_F(ToolMatrixTest, TheInstalledUserToolsAnswerThePalettes) {
    FakeUserTools userTools;
    palettes->installUserTools(&userTools);
    pressMoveRelease(VLDToolPanel::kHandTool, {10, 10});
    EXPECT_EQ(drags.size(), 1u) << "the user-tools window is open";
    panel->setHoldButtonOnUse(true);
    EXPECT_EQ(userTools.holds, std::vector<bool>{true});

    // The hooks object is a local of this test, so the palettes must drop its pointer before it
    // goes out of scope. The count staying at 1 shows the next drag was refused.
    palettes->installUserTools(nullptr);
    EXPECT_EQ(palettes->userToolsHooks(), nullptr);
    pressMoveRelease(VLDToolPanel::kHandTool, {10, 10});
    EXPECT_EQ(drags.size(), 1u) << "no editor of tools is open any more";
}

// The same drag offers copy inside and none outside, so dropping a tool on another program yields
// nothing.
TEST_F(ToolMatrixTest, DraggedToolsAreOfferedToThisProgramOnly) {
    pressMoveRelease(12, {0, 8});
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].inside, platform::DragOperation::copy);
    EXPECT_EQ(drags[0].outside, platform::DragOperation::none);
}

TEST_F(ToolMatrixTest, HitPointsNameCellsByPitch) {
    std::int64_t row = 0, column = 0;
    panel->toolMatrix()->loadWithHitPoint({40, 85}, &row, &column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 1);
    // The point lies within the first 2 by 10 cell, yet no cell is named. Both outputs are
    // overwritten with -1, so the row 2 and column 1 left by the call above cannot pass for a hit.
    VLDToolMatrix tiny(2, 2, {2, 10});
    tiny.loadWithHitPoint({1, 1}, &row, &column);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(column, -1);
}

// Empty arguments leave their keys out of the record instead of storing empty strings, and the
// result is still a valid, empty dictionary. An unknown identifier gives no name at all.
TEST_F(ToolMatrixTest, RecordsWithoutContentStillSerialise) {
    const std::optional<platform::PlistData> empty = VLDToolMatrix::toolDataWithClass("", nullptr, "");
    ASSERT_TRUE(empty);
    platform::PlistValue record;
    ASSERT_TRUE(platform::PropertyListSerialization::propertyListFromData(*empty, &record, nullptr, nullptr));
    EXPECT_TRUE(keysOf(record).empty());
    EXPECT_FALSE(VLDToolMatrix::toolNameWithIdentifier("NoSuchTool"));
    const std::optional<platform::PlistData> weld = VLDToolMatrix::weldUserToolDictionaryData();
    ASSERT_TRUE(weld);
    ASSERT_TRUE(platform::PropertyListSerialization::propertyListFromData(*weld, &record, nullptr, nullptr));
    EXPECT_EQ(*record["ToolAction"].asString(), "Weld");
    EXPECT_EQ(*record["ToolTip"].asString(), "Weld two Beziers.");
}

// Cells drawn into a bitmap through the Cairo context.
class ToolButtonDrawingTest : public ToolsFixture {
protected:
    // A square buffer of four bytes a pixel with rows of side * 4 bytes. The context draws
    // straight into the vector's storage, so the vector must not be resized or moved afterwards,
    // and it is declared first so that it outlives the context.
    struct Canvas {
        explicit Canvas(int side) : side(side), pixels(static_cast<std::size_t>(side * side * 4)) {
            context =
                platform::GraphicsContext::contextForImageBuffer(pixels.data(), side, side, side * 4, 1);
        }
        // B, G, R, A at a pixel.
        std::array<std::uint8_t, 4> at(int x, int y) const {
            // At (6, 19) on a side of 38 this gives (19 * 38 + 6) * 4 = 2912. Coordinates are not
            // range-checked, so they must lie within 0 to side - 1.
            const std::size_t i = static_cast<std::size_t>((y * side + x) * 4);
            return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
        }
        // Red is the third byte. The margins accept slight colour differences from drawing while
        // still rejecting blank or grey pixels.
        bool isRed(int x, int y) const {
            const auto p = at(x, y);
            return p[2] > 200 && p[1] < 40 && p[0] < 40;
        }
        int side;
        std::vector<std::uint8_t> pixels;
        platform::Ref<platform::GraphicsContext> context;
    };

    // The hold is set on the palette and the state on the cell, because the outline depends on
    // both. Callers compare two returned colours, so no theme colour is written into the test.
    std::array<std::uint8_t, 4> stickyPixel(bool hold, bool on) {
        FakeCreationPalette& palette = addCreationPalette(VLDToolPalettes::technical);
        palette.setHoldButtonOnUse(hold);
        VLDToolButton cell;
        cell.setVLDToolController(&palette);
        cell.setState(on);
        Canvas canvas(38);
        cell.drawWithFrame(*canvas.context, platform::makeRect(0, 0, 38, 38));
        // On the middle of the left side of the inner outline.
        return canvas.at(6, 19);
    }
};

TEST_F(ToolButtonDrawingTest, TheStickyOutlineShowsOnlyWhileHeldAndSelected) {
    const auto heldOn = stickyPixel(true, true);
    const auto plainOn = stickyPixel(false, true);
    EXPECT_NE(heldOn, plainOn);
    EXPECT_EQ(stickyPixel(true, false), stickyPixel(false, false)) << "a held palette's other cells";
}

// Draws a 20 by 20 red image at two cell sizes and probes it from both sides of its edge: opposite
// corners must be red, and a pixel just beyond each side must not.
TEST_F(ToolButtonDrawingTest, AUserImageIsCentredOrScaledIntoTheCell) {
    std::vector<std::uint8_t> red;
    for (int i = 0; i < 20 * 20; ++i)
        red.insert(red.end(), {255, 0, 0});
    VLDToolButton cell;
    cell.setImage(rgbImage(20, 20, red));
    cell.setUserImageDraw(true);

    struct Case {
        int side;
        std::vector<Point> red;   // the image's corners as drawn
        std::vector<Point> clear; // just outside them
    };
    // In the 38 cell the margin is (38 - 20) / 2 = 9, so the image covers pixels 9 to 28. In the
    // 24 cell, 12 pixels from x = 4 and y = 6 end at 15 and 17.
    const Case cases[] = {
        {38, {{9, 9}, {28, 28}}, {{8, 19}, {29, 19}, {19, 8}, {19, 29}}}, // own size, centred
        {24, {{4, 6}, {15, 17}}, {{3, 10}, {16, 10}, {10, 5}, {10, 18}}}, // scaled into (4, 6, 12, 12)
    };
    for (const Case& c : cases) {
        // One cell object serves both cases, so a size worked out for the previous frame must not
        // carry over.
        cell.invalidateSize();
        Canvas canvas(c.side);
        cell.drawWithFrame(*canvas.context, platform::makeRect(0, 0, c.side, c.side));
        for (Point p : c.red)
            EXPECT_TRUE(canvas.isRed(static_cast<int>(p.x), static_cast<int>(p.y)))
                << c.side << ": " << p.x << ", " << p.y;
        for (Point p : c.clear)
            EXPECT_FALSE(canvas.isRed(static_cast<int>(p.x), static_cast<int>(p.y)))
                << c.side << ": " << p.x << ", " << p.y;
    }
}

} // namespace

namespace {

TEST_F(ToolButtonDrawingTest, TheBackdropFillsWithTheThemesPaletteColourInTheFlatLookOnly) {
    VLDToolPaletteBackdropView backdrop(platform::makeRect(0, 0, 10, 10));
    Canvas canvas(10);
    backdrop.drawRect(*canvas.context, backdrop.bounds());
    EXPECT_EQ(canvas.at(5, 5)[3], 255) << "filled";
    EXPECT_TRUE(backdrop.isOpaque());

    // The same view is drawn again after the switch, so the look has to be read at drawing time
    // and not kept from construction. A fresh canvas is needed because the first one is already
    // filled.
    app.look = kPaletteThemeApple;
    Canvas empty(10);
    backdrop.drawRect(*empty.context, backdrop.bounds());
    EXPECT_EQ(empty.at(5, 5)[3], 0) << "the standard look draws no backdrop";
    EXPECT_FALSE(backdrop.isOpaque());
}

} // namespace
