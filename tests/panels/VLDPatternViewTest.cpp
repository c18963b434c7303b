/*
 * Drives a VLDPatternView inside a fake selection panel and checks what it draws, paints, accepts
 * as a drop and offers as a drag. Most tests call show() to give a fresh square a pattern tile,
 * choose a tool, then send a click, drag or drop and read the result back from the square's
 * current pattern. Mouse gestures need the scripted port: click() queues the later events on its
 * event source and only then calls mouseDown. The shared default pattern slot and the view's port
 * pointer outlast single steps, so the fixture sets them in SetUp and puts them back in TearDown.
 */
#include "panels/VLDPatternView.h"
#include "panels/PanelGraphicFakes.h"

#include "PaletteWindowFake.h"
#include "PanelFakes.h"
#include "attributes/BitmapFixtures.h"
#include "attributes/VLDImageExt.h"
#include "attributes/VLDPattern.h"
#include "panels/VLDPatternPanel.h"
#include "tools/VLDToolArtwork.h"
#include "tools/VLDToolPalettes.h"

#include "platform/ArchiveStream.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/Event.h"
#include "platform/Pasteboard.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"
#include "platform/ViewPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using platform::Color;
using platform::Point;
using platform::Ref;

namespace {

using PatternPanel = FakeSelectionPanel<VLDPatternPanel>;

// Stands in for a window: it reports a visible area of 400 × 400 points, the largest view side
// used below, and ignores scroll, redraw and cursor notices. Its real job is to hand the view the
// event source that holds the queued drag and mouse-up events.
class PatternViewScriptedPort : public platform::ViewPort {
public:
    platform::Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 400, 400); }
    void scrollRootTo(Point) override {}
    void setNeedsDisplayInWindowRect(const platform::Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return source; }
    // Not owned. The fixture points it at its own events member before the port is attached to the
    // view.
    platform::EventSource* source = nullptr;
};

// wide × high opaque pixels, all of one grey level but those listed as (x, y, level).
Ref<platform::Image> tileOf(int wide, int high, std::uint8_t level,
                            const std::vector<std::array<int, 3>>& others = {}) {
    // Three samples per pixel, row after row. All three get the same value, so a test can judge a
    // pixel by its first sample alone.
    PixelBytes bytes(static_cast<std::size_t>(wide * high * 3), level);
    for (const auto& [x, y, v] : others)
        for (int s = 0; s < 3; ++s)
            bytes[static_cast<std::size_t>((y * wide + x) * 3 + s)] = static_cast<std::uint8_t>(v);
    return rgbImage(wide, high, bytes);
}

// Both conditions must hold on the same log line: it begins with prefix and has part somewhere in
// it.
std::size_t countContaining(const std::vector<std::string>& log, std::string_view prefix, std::string_view part) {
    return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.starts_with(prefix) && line.find(part) != std::string::npos;
    }));
}

class VLDPatternViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop.setClock(clock);
        port.source = &events;
        view().setViewPort(&port);
        platform::Sound::resetBeepCount();
        // The slot is shared by the whole process, so it is set to the factory pattern both before
        // and after each test; otherwise one test's default could leak into the next.
        defaultPatternSlot().set(VLDPattern::sharedDefaultDefault());
    }
    void TearDown() override {
        // The port is declared last in the fixture and so is destroyed first, while the panel and
        // its view still exist. Detaching it here keeps the view from holding a pointer to a dead
        // port.
        view().setViewPort(nullptr);
        defaultPatternSlot().set(VLDPattern::sharedDefaultDefault());
    }
    VLDPatternView& view() { return panel->patternView(); }
    // A selected square with a fill pattern of tile, the view side points wide and high.
    void show(const Ref<platform::Image>& tile, double side = 160) {
        // The tile is set on a mutable twin, and the square then gets a new VLDPattern made from
        // it. Each call therefore installs a different pattern object even for the same tile,
        // which the redraw test relies on.
        const Ref<VLDMutablePattern> twin = VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
        twin->setImagePattern(tile);
        twin->setPatternFill(true);
        square = squareIn(doc);
        square->setGraphicPattern(VLDPattern::withPattern(*twin));
        panel->selection = {square};
        view().setFrame(platform::makeRect(0, 0, side, side));
        panel->syncPanel();
    }
    // Draws the whole view into a recording context and returns its log, so that tests can count
    // drawing calls as lines of text.
    std::vector<std::string> draw() {
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        view().drawRect(*context, view().bounds());
        return context->log();
    }
    // The centre of the cell at column, row of a tile of n × n pixels.
    Point cell(double column, double row, double n = 8) const {
        // Rows count down from the top while the view's y grows upwards, hence the subtraction
        // from the height. In a view of 160 points with n = 8 a cell is 20 points, so cell(5, 6)
        // is x = 5.5 × 20 = 110 and y = 160 − 6.5 × 20 = 30.
        const double side = panel->patternView().bounds().size.width / n;
        return {(column + 0.5) * side, panel->patternView().bounds().size.height - (row + 0.5) * side};
    }
    // Plays a whole gesture: down at at, a drag to each point of through, and up at the last of
    // them, or at at itself when through is empty. Times rise by 0.01 per queued event, so two
    // drag points give drags at 0.01 and 0.02 after the press and the release at 0.03.
    void click(Point at, platform::ModifierFlags flags = 0, const std::vector<Point>& through = {}) {
        double t = clock->now();
        for (Point p : through)
            events.post(platform::Event::mouseEvent(platform::EventType::leftMouseDragged, inWindow(p), flags, t += 0.01));
        events.post(platform::Event::mouseEvent(platform::EventType::leftMouseUp,
                                                inWindow(through.empty() ? at : through.back()), flags, t += 0.01));
        // The press goes last because the view handles it by direct call; the drags and the
        // release must already be waiting in the source when it looks for them.
        view().mouseDown(
            platform::Event::mouseEvent(platform::EventType::leftMouseDown, inWindow(at), flags, clock->now()));
    }
    // Events and drags carry window coordinates, and a null target view means the window, so
    // points given in view coordinates pass through here first.
    Point inWindow(Point p) { return view().convertPointToView(p, nullptr); }
    void choose(VLDPatternPanel::Tool tool) { panel->buttonsPatternAction(tool); }
    // The grey level of a pixel of the lead square's tile.
    int level(int x, int y) const {
        // Reads through the square's current pattern, not the tile passed to show(), because
        // painting can give the square another pattern.
        unsigned samples[4] = {};
        bitmapImageRep(*square->graphicPattern()->imagePattern())->getPixel(x, y, samples);
        return static_cast<int>(samples[0]);
    }
    // The focus pixel is looked up by pattern object, so this too asks for the one the square
    // holds now.
    std::pair<std::uint64_t, std::uint64_t> focus() const {
        std::uint64_t x = 0, y = 0;
        focusPixelForPattern(square->graphicPattern().get(), &x, &y);
        return {x, y};
    }
    // at is in view coordinates; left out, the drop lands at the view's origin, the bottom left
    // corner. The data sits on a private in-memory pasteboard under the single given type.
    platform::DraggingInfo dropOf(const std::string& type, std::vector<std::uint8_t> data, Point at = {}) {
        const Ref<platform::MemoryPasteboard> board = platform::make<platform::MemoryPasteboard>("drop");
        board->setData(data, type);
        return platform::DraggingInfo{board, inWindow(at), {}, {}, false, true};
    }

    FakeDocument doc;
    Ref<PatternPanel> panel = platform::make<PatternPanel>();
    Ref<VLDBezier> square;
    // Declared before events, which keeps a pointer to it and so must be destroyed earlier.
    platform::RunLoop loop;
    Ref<platform::TestClock> clock = platform::make<platform::TestClock>(0);
    platform::ScriptedEventSource events{&loop};
    PatternViewScriptedPort port;
};

} // namespace

TEST_F(VLDPatternViewTest, CellsGridFocusFrameAndTipsFollowTheTileAndTheViewSize) {
    struct Case {
        int side;
        double viewSide;
        bool cellByCell;
        std::size_t tips;
    };
    // The cells come out 20, 5 and 10 points wide: at 20 and 10 each pixel is its own filled
    // rectangle, at 5 the tile is drawn as one image. Tool tips depend on the pixel count instead:
    // 64 and 1024 pixels get one each, 1600 pixels share a single one.
    const Case cases[] = {{8, 160, true, 64}, {32, 160, false, 1024}, {40, 400, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        show(tileOf(c.side, c.side, 90), c.viewSide);
        const std::vector<std::string> log = draw();
        const double cellSide = c.viewSide / c.side;
        // Matches the size at the end of a logged rectangle, such as "{20, 20}}". The casts lose
        // nothing because all three quotients are whole numbers.
        const std::string cellSize = "{" + std::to_string(static_cast<int>(cellSide)) + ", " +
                                     std::to_string(static_cast<int>(cellSide)) + "}}";
        EXPECT_EQ(countContaining(log, "fill rect", cellSize), c.cellByCell ? std::size_t(c.side * c.side) : 0u);
        EXPECT_EQ(countContaining(log, "image ", ""), c.cellByCell ? 0u : 1u);
        EXPECT_EQ(view().toolTips().size(), c.tips);
    }
    show(tileOf(8, 8, 90));
    const std::vector<std::string> log = draw();
    // Eight cells need nine lines in each direction, 18 in all, and each is stroked twice, wide
    // and then counted again as thin below. The space after the number keeps "width 3 " from also
    // matching "width 3.5 ".
    EXPECT_EQ(countContaining(log, "stroke", "width 3 "), 18u) << "nine lines each way, wide";
    EXPECT_EQ(countContaining(log, "stroke", "width 1 "), 18u + 2u) << "thin lines, the outer frame, the focus rim";
    EXPECT_EQ(countContaining(log, "stroke", "width 3.5 "), 1u) << "the focus frame";
    EXPECT_NE(view().toolTipAtPoint(cell(2, 3)).find("Image: "), std::string::npos);
}

TEST_F(VLDPatternViewTest, CMYKCellsCarryTheCornerMarkAndRedrawsFollowThePatternObject) {
    // Four pixels of four samples make the 16 bytes.
    const Ref<platform::Image> cmyk = imageOf(2, 2, 4, false, kDeviceCMYK, PixelBytes(16, 40));
    show(cmyk);
    const std::vector<std::string> log = draw();
    EXPECT_EQ(countContaining(log, "fill non-zero path of 5 elements", "rgba(0.235294, 0.235294, 0.235294, 1)"), 4u) << "one triangle per cell";
    // Drawing has recorded this pattern object, so asking about it again calls for no redraw. The
    // second show() brings equal pixels in a new object, and that alone is enough: the comparison
    // is by object, not by content.
    EXPECT_FALSE(view().needsDisplayWithPattern(square->graphicPattern().get()));
    show(cmyk);
    EXPECT_TRUE(view().needsDisplayWithPattern(square->graphicPattern().get())) << "another pattern object";
}

TEST_F(VLDPatternViewTest, PencilPaintsAtOnceAndTheRectangleOnlyWhileDragging) {
    show(tileOf(8, 8, 200));
    panel->paintColorWellAction(Color::calibratedRGB(0, 0, 0));
    choose(VLDPatternPanel::Tool::pencil);
    click(cell(5, 6));
    EXPECT_EQ(level(5, 6), 0);
    EXPECT_EQ(doc.undo->undoActionName(), "Pencil Pixel Color");
    EXPECT_EQ(focus(), std::make_pair(std::uint64_t(5), std::uint64_t(6)));
    // The tool falls back to the arrow after one use, which is why the steps below choose a tool
    // again before each gesture.
    EXPECT_EQ(panel->patternTool(), VLDPatternPanel::Tool::arrow) << "not sticky: back to the arrow";

    const std::size_t steps = doc.undo->undoCount();
    choose(VLDPatternPanel::Tool::rectangle);
    click(cell(1, 1));
    EXPECT_EQ(doc.undo->undoCount(), steps) << "a click without a drag paints nothing";

    choose(VLDPatternPanel::Tool::rectangle);
    // The pointer goes out to (3, 3) and back to (2, 2) before the release, yet the block painted
    // is columns and rows 1 to 3: cells reached during the drag stay painted when the rectangle
    // shrinks.
    click(cell(1, 1), 0, {cell(3, 3), cell(2, 2)});
    // Checks all 64 pixels, so a stray one would show. Black are the nine of the block and (5, 6),
    // left from the pencil; the condition covers the whole || expression before the ?: picks 0 or
    // 200.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(level(x, y), (x >= 1 && x <= 3 && y >= 1 && y <= 3) || (x == 5 && y == 6) ? 0 : 200)
                << x << "," << y;
    EXPECT_EQ(doc.undo->undoActionName(), "Rectangle Pixel Color");
    EXPECT_EQ(focus(), std::make_pair(std::uint64_t(0), std::uint64_t(0)));
    // −1 means that no rectangle drag is under way; the anchor must be cleared once the gesture
    // ends.
    EXPECT_EQ(view().acrossAnchor(), -1);

    // A named colour and a pattern colour cannot be painted into pixels: the drag answers with
    // exactly one beep.
    for (const Ref<const Color>& refused :
         {Color::named("Crayons", "Red", Color::deviceRGB(1, 0, 0)), Color::patternWithImage(tileOf(2, 2, 0))}) {
        panel->paintColorWellAction(refused);
        choose(VLDPatternPanel::Tool::rectangle);
        // Taken after the colour and tool are set, so only a beep from the drag itself is counted.
        const int beeps = platform::Sound::beepCount();
        click(cell(6, 6), 0, {cell(7, 7)});
        EXPECT_EQ(platform::Sound::beepCount(), beeps + 1);
    }
}

TEST_F(VLDPatternViewTest, FillTakesDiagonalNeighboursAndAllColoursTakesEveryMatch) {
    // 100 at (0,0), (1,1) diagonal to it, and (5,5) apart from both.
    const Ref<platform::Image> tile = tileOf(8, 8, 200, {{0, 0, 100}, {1, 1, 100}, {5, 5, 100}});
    show(tile);
    panel->paintColorWellAction(Color::calibratedRGB(0, 0, 0));
    choose(VLDPatternPanel::Tool::pencil);
    // With Option held the pencil fills the connected area of like pixels. (1, 1) meets (0, 0)
    // only at a corner and is still taken, while (5, 5) has no link to it and keeps 100.
    click(cell(0, 0), platform::kOptionKeyFlag);
    EXPECT_EQ(level(1, 1), 0);
    EXPECT_EQ(level(5, 5), 100);
    EXPECT_EQ(doc.undo->undoActionName(), "Focus Pattern Pixel");

    // Starts over from the same image, which works only because the fill above did not write into
    // tile itself. The black paint colour stays set on the panel.
    show(tile);
    // Moves the focus away from the corner, so that (0, 0) at the end cannot be a leftover.
    setFocusPixelForPattern(4, 4, square->graphicPattern());
    choose(VLDPatternPanel::Tool::rectangle);
    // With Command held a plain click is enough for the rectangle tool, and every matching pixel
    // changes, connected or not.
    click(cell(0, 0), platform::kCommandKeyFlag);
    EXPECT_EQ(level(1, 1), 0);
    EXPECT_EQ(level(5, 5), 0);
    EXPECT_EQ(focus(), std::make_pair(std::uint64_t(0), std::uint64_t(0)));
}

TEST_F(VLDPatternViewTest, TheHandRollsWithWrapAndEdgeClicksStayInside) {
    show(tileOf(8, 8, 200, {{7, 2, 10}}));
    choose(VLDPatternPanel::Tool::hand);
    // One cell to the right moves every pixel by one column, modulo 8: the marked pixel goes from
    // column 7 to (7 + 1) mod 8 = 0 and stays in row 2.
    click(cell(3, 3), 0, {cell(4, 3)});
    EXPECT_EQ(level(0, 2), 10) << "the last column comes round to column 0";
    EXPECT_EQ(level(7, 2), 200);
    EXPECT_EQ(doc.undo->undoActionName(), "Drop Pattern Image ");

    // A click on the right and the top edge: the last column, the first row from the top.
    click({view().bounds().size.width, view().bounds().size.height});
    EXPECT_EQ(focus(), std::make_pair(std::uint64_t(7), std::uint64_t(0)));
    // x = 160 divided by the cell side of 20 gives column 8, and y = 0 gives row 8 from the top.
    // Both are one past the end and must be held to 7.
    click({view().bounds().size.width, 0});
    EXPECT_EQ(focus(), std::make_pair(std::uint64_t(7), std::uint64_t(7)));
}

TEST_F(VLDPatternViewTest, DropsOfColoursImagesFilesAndURLs) {
    show(tileOf(8, 8, 200));
    platform::PlistData colorData;
    ASSERT_TRUE(platform::archivedDataWithObject(Color::calibratedRGB(0, 0, 0).get(), &colorData, nullptr));
    const platform::DraggingInfo colorDrop = dropOf(std::string(kColorPasteboardType), colorData, cell(0, 7));
    EXPECT_EQ(view().draggingUpdated(colorDrop), platform::DragOperation::copy);
    // The colour goes to the pixel under the drop point, here the bottom left cell, and the focus
    // moves there with it.
    view().concludeDragOperation(colorDrop);
    EXPECT_EQ(level(0, 7), 0);
    EXPECT_EQ(focus(), std::make_pair(std::uint64_t(0), std::uint64_t(7)));
    EXPECT_EQ(doc.undo->undoActionName(), "Drop Pixel Color");

    // The same pixels again: nothing changes, no step.
    const std::size_t steps = doc.undo->undoCount();
    // Holding the reference keeps this pattern alive, so the comparisons below test whether the
    // square still has the very same one.
    const Ref<const VLDPattern> kept = square->graphicPattern();
    view().concludeDragOperation(
        dropOf(std::string(platform::kPasteboardTypeTIFF), kept->imagePattern()->TIFFRepresentation()));
    EXPECT_EQ(doc.undo->undoCount(), steps);

    // Files and URLs that hold no image, or are not local, leave the pattern.
    const std::string junk = testing::TempDir() + "pattern-drop-junk.png";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the drop reads the file.
    std::ofstream(junk) << "not an image";
    for (const auto& [type, text] : std::vector<std::pair<std::string_view, std::string>>{
             {platform::kPasteboardTypeFileURL, "file://" + junk},
             {platform::kPasteboardTypeURL, "https://example.com/tile.png"},
             {platform::kPasteboardTypeURL, "/no/such/file.png"},
             {platform::kPasteboardTypeTIFF, "garbage"}}) {
        view().concludeDragOperation(dropOf(std::string(type), std::vector<std::uint8_t>(text.begin(), text.end())));
        EXPECT_EQ(square->graphicPattern(), kept) << text;
    }
    std::remove(junk.c_str());

    // A readable local file becomes the tile, the focus back at 0, 0.
    const std::string png = testing::TempDir() + "pattern-drop.png";
    {
        // A tile of 3 × 2 pixels, so that the width tells it apart from the 8 × 8 tile shown
        // before.
        const std::vector<unsigned char> bytes = bitmapImageRep(*tileOf(3, 2, 50))->representationUsingType(
            platform::BitmapFileType::png, {});
        std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
    }
    const std::string url = "file://" + png;
    view().concludeDragOperation(
        dropOf(std::string(platform::kPasteboardTypeFileURL), std::vector<std::uint8_t>(url.begin(), url.end())));
    EXPECT_EQ(square->graphicPattern()->imageSizePattern().width, 3);
    EXPECT_EQ(focus(), std::make_pair(std::uint64_t(0), std::uint64_t(0)));
    std::remove(png.c_str());
}

TEST_F(VLDPatternViewTest, TheDragOutCarriesTIFFTheListAndAPatternColour) {
    show(tileOf(4, 4, 120));
    const platform::DraggingItem item = view().draggingItemForPattern();
    std::vector<std::string> types;
    for (const auto& data : item.data)
        types.push_back(data.type);
    // Comparing whole vectors fixes the order of the types as well as their presence.
    EXPECT_EQ(types, (std::vector<std::string>{std::string(platform::kPasteboardTypeTIFF),
                                               std::string(VLDPatternPanel::kPropertyDragType),
                                               std::string(kColorPasteboardType)}));
}

TEST_F(VLDPatternViewTest, TheCursorFollowsTheToolAndTheModifierKeys) {
    // The fake belongs to the shared palettes object, not to this test, so the artwork hook is
    // taken out again at the end. It supplies the tool pictures by name.
    PaletteWindowFake::on(VLDToolPalettes::current()).artwork = [](std::string_view name) {
        return toolArtworkNamed(name);
    };
    show(tileOf(4, 4, 120));
    const auto event = [](platform::EventType type, platform::ModifierFlags flags) {
        return platform::Event::mouseEvent(type, {1, 1}, flags, 0);
    };
    choose(VLDPatternPanel::Tool::pencil);
    view().mouseEntered(event(platform::EventType::mouseEntered, 0));
    // Without this check two null cursors would compare equal on the next line and the test would
    // prove nothing.
    ASSERT_TRUE(view().pencilPatternCursor());
    EXPECT_EQ(view().patternViewCursor(), view().pencilPatternCursor());
    view().flagsChanged(event(platform::EventType::flagsChanged, platform::kOptionKeyFlag));
    EXPECT_NE(view().patternViewCursor(), view().pencilPatternCursor()) << "the bucket with a modifier";
    choose(VLDPatternPanel::Tool::rectangle);
    // The flags now carry no modifier, so the bucket gives way to the cursor of the tool just
    // chosen.
    view().flagsChanged(event(platform::EventType::flagsChanged, 0));
    EXPECT_EQ(view().patternViewCursor(), view().rectanglePatternCursor());
    view().mouseExited(event(platform::EventType::mouseExited, 0));
    panel->resetPatternTools();
    EXPECT_EQ(view().patternViewCursor(), platform::Cursor::arrowCursor());
    PaletteWindowFake::on(VLDToolPalettes::current()).artwork = nullptr;
}
