/*
 * Checks a library's button view, from its layout arithmetic up to clicks and drags, without a
 * real window. The fixture builds a library and its palette; the tests add elements to the
 * collection, switch the palette to buttons and then drive the matrix directly. Elements usually
 * come first, because the switch lays out the matrix from the count at that moment; a test that
 * changes the collection directly afterwards has to rebuild or resize the matrix before it reads
 * cells. The graphic to place is static state of VLDLibGraphicPlacement, shared between palettes,
 * so the fixture empties it after a test.
 */
#include "library/VLDLibIconView.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDTransfer.h"
#include "library/LibraryArrangeHooks.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibGraphicPlacement.h"
#include "library/VLDLibIconMatrix.h"
#include "library/VLDLibPalette.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Clock.h"
#include "platform/DragStartFake.h"
#include "platform/DraggingSession.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/ViewPort.h"

#include <gtest/gtest.h>

#include <limits>

using platform::PlistValue;
using platform::Ref;
using Kind = VLDLibIconMatrix::CellKind;

namespace {

// Builds a 40 by 20 rectangle as a library element. With interaction 0 the graphic keeps the
// transfer it was made with; another value gives it one that starts from the defaults, which is
// how the click test gets its frozen door. The settings are edited in a local copy, so setSettings
// has to run for the change to reach the transfer.
Ref<VLDLibGraphicElement> doorNamed(const std::string& name, std::int32_t interaction = 0) {
    Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 40, 20)));
    if (interaction != 0) {
        const Ref<VLDTransfer> transfer = VLDTransfer::defaultGraphicTransfer();
        VLDTransfer::Settings settings = transfer->settings();
        settings.interactionTransfer = interaction;
        transfer->setSettings(settings);
        graphic->setVLDTransfer(transfer);
    }
    return VLDLibGraphicElement::withGraphic(graphic, name, nullptr);
}

// A library shown as buttons in a palette 150 wide and 617 high.
class LibraryButtons : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }

    // The height of 617 is 600 for the buttons and 17 for the title bar, and the window frame
    // expected after a switch has the same 17 on top of the view's height. The library starts in
    // the list presentation, so switchToButtons is a real change and there is a list to return to.
    LibraryButtons() {
        palette->setWindowFrame(platform::makeRect(300, 100, 150, 617));
        library->setPresentationLib(VLDLib::kPresentationName);
    }
    // The static dictionary outlives the fixture; without this a door picked in one test would
    // still be the graphic to place in the next.
    ~LibraryButtons() override { VLDLibGraphicPlacement::setCreatingLibGraphic({}); }

    void addDoors(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            elements.addLibElement(doorNamed("Door " + std::to_string(i)));
    }

    // Order matters from here down: the palette is built from the library, and the three
    // references are taken from objects made on earlier lines. The references own nothing.
    Ref<VLDLib> library = platform::make<VLDLib>();
    Ref<VLDLibPalette> palette = platform::make<VLDLibPalette>(library);
    VLDLibIconView& view = palette->libIconView();
    VLDLibIconMatrix& matrix = view.iconButtonMatrix();
    VLDLibCollectionElement& elements = library->libCollectionElement();
};

} // namespace

// The layout has to leave room for the return button, so it works on one cell more than there are
// elements: 10 elements at the default of 4 per line are 11 cells and take 3 lines. A set store
// means the stored count was replaced.
TEST(LibraryButtonLayout, LinesFollowTheStoredCountWithinItsFallbacks) {
    // Doubling this value wraps to 0 in 64 bits, so a limit check that multiplied the stored count
    // before comparing it could let it through.
    constexpr std::uint64_t kHuge = std::uint64_t{1} << 63;
    struct Case {
        std::size_t elements;
        std::uint64_t stored;
        std::uint64_t perLine;
        std::uint64_t lines;
        std::optional<std::uint64_t> store;
        std::optional<platform::Size> view;
    };
    // Ten elements show both limits. A stored 1024 is cut to the 11 cells needed and nothing is
    // stored back, while 1025 is replaced by 2 and comes with a view size. Those sizes give square
    // cells: 96 by 288 over 2 by 6 is 48 a side, 238 by 986 over 7 by 29 is 34. With 100 elements
    // a stored 4 would take 26 lines, and 10 replaces it without a new view size.
    const Case cases[] = {
        {10, 0, 4, 3, std::nullopt, std::nullopt},
        {100, 4, 10, 11, 10, std::nullopt},
        {45, 2000, 5, 10, 5, platform::Size{240, 480}},
        {10, 1025, 2, 6, 2, platform::Size{96, 288}},
        {10, kHuge, 2, 6, 2, platform::Size{96, 288}},
        {200, kHuge, 7, 29, 7, platform::Size{238, 986}},
        // A line is never longer than the buttons it holds.
        {10, 1024, 11, 1, std::nullopt, std::nullopt},
        {0, 0, 1, 1, std::nullopt, std::nullopt},
        {100000, 4, 316, 317, 316, std::nullopt},
    };
    for (const Case& c : cases) {
        const VLDLibIconView::ButtonLayout layout = VLDLibIconView::buttonLayout(c.elements, c.stored);
        const std::string what = std::to_string(c.elements) + " at " + std::to_string(c.stored);
        EXPECT_EQ(layout.perLine, c.perLine) << what;
        EXPECT_EQ(layout.lines, c.lines) << what;
        EXPECT_EQ(layout.store, c.store) << what;
        EXPECT_EQ(layout.viewSize.has_value(), c.view.has_value()) << what;
        // The presence of a size is compared above; this guard keeps an empty optional from being
        // dereferenced after a mismatch.
        if (layout.viewSize && c.view) {
            EXPECT_EQ(*layout.viewSize, *c.view) << what;
        }
        // Every button and the return button has a cell, and not many more are made.
        EXPECT_GE(layout.perLine * layout.lines, c.elements + 1) << what;
        // The spare cells stay within one line: 100 elements get 10 by 11, so 110 cells against a
        // limit of 101 + 10.
        EXPECT_LE(layout.perLine * layout.lines, c.elements + 1 + layout.perLine) << what;
    }
    // The stepper's bound; a stored 0 counts as 4.
    EXPECT_EQ(VLDLibIconView::stepperUpperBound(10, 4), 5u);
    EXPECT_EQ(VLDLibIconView::stepperUpperBound(10, 0), 5u);
    EXPECT_EQ(VLDLibIconView::stepperUpperBound(10, 2), 5u);
    EXPECT_EQ(VLDLibIconView::stepperUpperBound(1000, 1), 12u);
}

TEST_F(LibraryButtons, SwitchingLaysOutTheMatrixAndTheStepperKeepsItsBounds) {
    addDoors(45);
    library->setNByLibButtons(2000);
    palette->switchToButtons();
    EXPECT_TRUE(palette->showsButtons());
    EXPECT_EQ(&palette->currentPresentationLibView(), &view);
    EXPECT_EQ(library->nByLibButtons(), 5u);
    EXPECT_TRUE(library->verticalLibButtons());
    EXPECT_EQ(view.viewFrame().size, (platform::Size{240, 480}));
    EXPECT_EQ(matrix.numberOfColumns(), 5);
    EXPECT_EQ(matrix.numberOfRows(), 10);
    // The window takes the buttons' last size (a new library's 150 by 600), keeps its top edge and puts
    // the title bar over the buttons.
    const std::optional<platform::Rect> window = view.takeRequestedWindowFrame();
    ASSERT_TRUE(window);
    // The origin is the bottom edge, so keeping the top at 100 + 617 = 717 moves it up to 220 when
    // the height falls to 497, which is 480 of buttons and 17 of title bar.
    EXPECT_EQ(*window, platform::makeRect(300, 100 + 617 - 497, 240, 497));
    EXPECT_TRUE(view.matrixConfigIsShowing());
    EXPECT_EQ(view.matrixConfigText(), "5 x");

    elements.removeAll();
    addDoors(10);
    library->setNByLibButtons(4);
    // The bound for 10 elements at 4 per line is 5, and the bound itself is refused, as is 0; a
    // refused value leaves the stored count alone. The accepted 3 is stored and rebuilds the
    // matrix at once: 11 cells in 3 columns make 4 rows.
    EXPECT_FALSE(view.columnsMatrixConfig(5));
    EXPECT_EQ(library->nByLibButtons(), 4u);
    EXPECT_FALSE(view.columnsMatrixConfig(0));
    EXPECT_TRUE(view.columnsMatrixConfig(3));
    EXPECT_EQ(library->nByLibButtons(), 3u);
    EXPECT_EQ(matrix.numberOfColumns(), 3);
    EXPECT_EQ(matrix.numberOfRows(), 4);

    palette->returnToLibraryMode();
    EXPECT_FALSE(palette->showsButtons());
    EXPECT_EQ(library->presentationLib(), VLDLib::kPresentationName);
}

TEST_F(LibraryButtons, AWindowMadeWiderThanHighTurnsThePaletteAndTheBarWaitsForThePause) {
    // The bar's delay runs on the main run loop, so the test gives that loop its own clock and
    // steps the time with advance instead of waiting.
    const Ref<platform::TestClock> clock = platform::make<platform::TestClock>(100);
    platform::RunLoop::main().setClock(clock);
    addDoors(10);
    palette->switchToButtons();
    // Switching shows the bar by itself. It is dismissed first so that the later checks can tell
    // whether the resize brought it back.
    view.okMatrixConfig();
    ASSERT_FALSE(view.matrixConfigIsShowing());
    ASSERT_TRUE(library->verticalLibButtons());
    const std::int64_t columns = matrix.numberOfColumns();
    const std::int64_t rows = matrix.numberOfRows();

    view.resizePresentationLibView({400, 217});
    EXPECT_FALSE(library->verticalLibButtons());
    EXPECT_EQ(matrix.numberOfColumns(), rows);
    EXPECT_EQ(matrix.numberOfRows(), columns);
    // Resizing again before the pause postpones the bar; it shows once, half a second after the last.
    platform::RunLoop::main().advance(0.3);
    view.resizePresentationLibView({410, 217});
    // This is 0.6 seconds after the first resize but 0.3 after the second, so a delay that was not
    // restarted would have shown the bar by now.
    platform::RunLoop::main().advance(0.3);
    EXPECT_FALSE(view.matrixConfigIsShowing());
    platform::RunLoop::main().advance(0.3);
    EXPECT_TRUE(view.matrixConfigIsShowing());
    view.okMatrixConfig();
    EXPECT_FALSE(view.matrixConfigIsShowing());
    platform::RunLoop::main().advance(2);
    EXPECT_FALSE(view.matrixConfigIsShowing());
    // The main run loop is shared by the whole process, so it gets a fresh clock in place of the
    // one advanced here.
    platform::RunLoop::main().setClock(platform::make<platform::TestClock>());
}

TEST_F(LibraryButtons, CellsShowTheElementsThenEmptyCellsThenTheReturnButton) {
    addDoors(5);
    palette->switchToButtons();
    // Four columns and two rows of cells 30 wide and 48 high, filled row by row. The five doors
    // take cells 0 to 4, the return button takes the last one, and 5 and 6 are left empty between
    // them.
    matrix.sizeLibIconMatrix(platform::makeRect(0, 0, 120, 96), 4, 2);
    ASSERT_EQ(matrix.numberOfCells(), 8u);
    const Kind kinds[] = {Kind::element, Kind::element, Kind::element, Kind::element,
                          Kind::element, Kind::empty,   Kind::empty,   Kind::returnButton};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(matrix.cellAtIndex(i).kind, kinds[i]) << i;
        EXPECT_EQ(matrix.cellAtIndex(i).tag, i);
    }
    EXPECT_EQ(matrix.cellAtIndex(0).toolTip, "Door 0");
    // The window's tips follow the pointer: an element's name, nothing over empty cells or the return.
    EXPECT_EQ(matrix.toolTipAtWindowPoint({45, 24}), "Door 1");
    EXPECT_EQ(matrix.toolTipAtWindowPoint({75, 72}), "");
    EXPECT_EQ(matrix.toolTipAtWindowPoint({105, 72}), "");
    EXPECT_EQ(matrix.toolTipAtWindowPoint({130, 24}), "");
    EXPECT_TRUE(matrix.cellAtIndex(0).image);
    EXPECT_TRUE(matrix.isThereAnEmptyCell());
    EXPECT_FALSE(matrix.activeLibraryButton(7));
    EXPECT_FALSE(matrix.activeLibraryButton(5));
    EXPECT_TRUE(matrix.activeLibraryButton(4));
    // Empty cells and the return button do not drag; a graphic button carries its graphics.
    EXPECT_FALSE(matrix.dragDataAtIndex(5));
    EXPECT_FALSE(matrix.dragDataAtIndex(7));
    const auto graphics = matrix.dragDataAtIndex(0);
    ASSERT_TRUE(graphics);
    EXPECT_EQ(graphics->first, "com.tobrenn.velonmar.copy");
}

TEST_F(LibraryButtons, ClicksPickPlacementToolsAndADoubleClickHoldsTheButton) {
    elements.addLibElement(doorNamed("Door"));
    elements.addLibElement(doorNamed("Frozen door", kTransferInteractionFrozen));
    const Ref<VLDLibCreateToolElement> tool = platform::make<VLDLibCreateToolElement>();
    tool->setClassStringLibCreateToolElement("VLDBezier");
    elements.addLibElement(tool);
    const Ref<VLDLibArrangeToolElement> arrange = platform::make<VLDLibArrangeToolElement>();
    arrange->setArrangeButtonTag(1005);
    elements.addLibElement(arrange);
    palette->switchToButtons();

    EXPECT_EQ(view.currentGraphicClass(), "");
    // A create-tool button drags as a tool the user tool palettes take.
    const auto toolDrag = matrix.dragDataAtIndex(2);
    ASSERT_TRUE(toolDrag);
    EXPECT_EQ(toolDrag->first, "com.tobrenn.tool");
    matrix.performClick(0);
    EXPECT_EQ(view.currentGraphicClass(), "VLDLibCreateGraphic");
    EXPECT_EQ(VLDLibGraphicPlacement::creatingLibGraphic()["NameGraphic"].stringValue(), "Door");
    matrix.performClick(1);
    // Both doors have the same shape; the frozen interaction is what turns the second into the
    // uniform placement tool.
    EXPECT_EQ(view.currentGraphicClass(), "VLDLibCreateUniformGraphic");
    matrix.performClick(2);
    EXPECT_EQ(view.currentGraphicClass(), "VLDBezier");
    // An arrange button is off while the front drawing has no selection; its action works at once (there is
    // no front drawing here) and leaves nothing picked.
    EXPECT_FALSE(matrix.cellAtIndex(3).enabled);
    // The click respects the disabled state, so the earlier pick stays. Calling
    // elementButtonAction directly gets past that state and runs the action.
    matrix.performClick(3);
    EXPECT_EQ(view.currentGraphicClass(), "VLDBezier");
    view.elementButtonAction(3);
    EXPECT_EQ(view.currentGraphicClass(), "");
    EXPECT_FALSE(matrix.selectedIndex());

    // Held: the drawing's clearing keeps the button, until a single click on a graphic button.
    matrix.performClick(0);
    view.doubleClickToolAction();
    EXPECT_TRUE(view.holdButtonOnUse());
    EXPECT_TRUE(matrix.cellAtIndex(0).showsHeld);
    view.clearToolSelection();
    EXPECT_EQ(view.currentGraphicClass(), "VLDLibCreateGraphic");
    // One click on the same cell ends the hold, so the clearing that follows empties the class
    // where the one before left it alone.
    matrix.performClick(0);
    EXPECT_FALSE(view.holdButtonOnUse());
    EXPECT_FALSE(matrix.cellAtIndex(0).showsHeld);
    view.clearToolSelection();
    EXPECT_EQ(view.currentGraphicClass(), "");

    // Picking a button in another library palette releases this one.
    const Ref<VLDLib> otherLibrary = platform::make<VLDLib>();
    otherLibrary->libCollectionElement().addLibElement(doorNamed("Window"));
    const Ref<VLDLibPalette> other = platform::make<VLDLibPalette>(otherLibrary);
    other->switchToButtons();
    other->libIconView().iconButtonMatrix().performClick(0);
    EXPECT_EQ(other->libIconView().currentGraphicClass(), "VLDLibCreateGraphic");
    // The placed graphic is a single shared value, so the last click wins: it named the window a
    // moment ago and names the door again now.
    matrix.performClick(0);
    EXPECT_EQ(other->libIconView().currentGraphicClass(), "");
    EXPECT_EQ(VLDLibGraphicPlacement::creatingLibGraphic()["NameGraphic"].stringValue(), "Door");

    // The return button goes back to the list.
    matrix.performClick(matrix.numberOfCells() - 1);
    EXPECT_FALSE(palette->showsButtons());
}

TEST_F(LibraryButtons, ButtonsThatActOnTheSelectionWaitForOne) {
    // Says yes for tag 1005 and no for 1006, so a 1005 button that stays off cannot be put down to
    // this answer.
    struct ArrangeAnswers : LibraryArrangeHooks {
        std::optional<std::string> arrageToolNameWithTag(std::int64_t) const override { return "Arrange"; }
        bool arrageToolEnableWithTagInFrontDrawing(std::int64_t tag) const override { return tag == 1005; }
    } answers;
    elements.addLibElement(doorNamed("Door"));
    const PlistValue dash =
        VLDLibGraphicElement::dashGraphicsListDictWithDashPattern(*platform::make<VLDDashPattern>());
    palette->switchToButtons();
    // The dash pattern becomes cell 1, after the door. It is off without a selection and on with
    // one, whereas the door can be placed at any time.
    view.pasteGraphicsWithArrayOfPropertyLists(*dash["GraphicsList"].asArray(), {},
                                               VLDLibPresentationView::kNotFound, nullptr);
    for (const std::int64_t tag : {1005, 1006}) {
        const Ref<VLDLibArrangeToolElement> arrange = platform::make<VLDLibArrangeToolElement>();
        arrange->setArrangeButtonTag(tag);
        elements.addLibElement(arrange);
    }
    // The arrange elements went straight into the collection, so the matrix is rebuilt before
    // cells 2 and 3 are read.
    view.forceMatrixRebuildWithNewNColumns(4);
    matrix.syncPresentationView(false);
    const bool withoutSelection[] = {true, false, false, false};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(matrix.cellAtIndex(i).enabled, withoutSelection[i]) << i;
    installLibraryArrangeHooks(&answers);
    // With a selection but no front drawing the arrange buttons stay off.
    matrix.syncPresentationView(true);
    EXPECT_TRUE(matrix.cellAtIndex(1).enabled);
    EXPECT_FALSE(matrix.cellAtIndex(2).enabled);
    // The hooks object is a local, so the installed pointer is cleared before it goes out of
    // scope.
    installLibraryArrangeHooks(nullptr);
    // A create-tool button drags as a tool, an arrange button as an arrange button.
    const auto arrangeDrag = matrix.dragDataAtIndex(2);
    ASSERT_TRUE(arrangeDrag);
    EXPECT_EQ(arrangeDrag->first, "com.tobrenn.tools.arrange");
    PlistValue record;
    ASSERT_TRUE(platform::PropertyListSerialization::propertyListFromData(arrangeDrag->second, &record,
                                                                          nullptr, nullptr));
    EXPECT_EQ(record["ToolTag"].integerValue(), 1005);
}

TEST_F(LibraryButtons, DropsFromElsewhereFillAnEmptyCellOrRebuildTheFullMatrix) {
    addDoors(2);
    palette->switchToButtons();
    matrix.sizeLibIconMatrix(platform::makeRect(0, 0, 96, 96), 2, 2);
    ASSERT_EQ(matrix.numberOfCells(), 4u);
    // Drops a copy of the first door's own drag data. fromSameWindow is not set, so the drop adds
    // an element instead of moving one. In cells of 48 by 48 the point (70, 70) is in column 1 of
    // row 1, over the return button. The new element is looked up as the last one and renamed.
    const auto dropRow = [&](const std::string& name) {
        platform::DraggingInfo info;
        info.pasteboard = platform::make<platform::MemoryPasteboard>("drop");
        const auto data = matrix.dragDataAtIndex(0);
        ASSERT_TRUE(data);
        info.pasteboard->setData(data->second, data->first);
        info.locationInWindow = {70, 70};
        matrix.concludeDragOperation(info);
        elements.libElementAtIndex(elements.count() - 1)->setNameElement(name);
    };
    dropRow("Dropped");
    EXPECT_EQ(elements.count(), 3u);
    EXPECT_EQ(matrix.numberOfCells(), 4u) << "the empty cell took it";
    // Now full: the palette re-sizes and the matrix gets the lines it needs, with the same columns.
    dropRow("Dropped again");
    EXPECT_EQ(elements.count(), 4u);
    EXPECT_EQ(matrix.numberOfColumns(), 2);
    // Four elements and the return button are 5 cells, so two columns need at least 3 rows.
    EXPECT_GE(matrix.numberOfCells(), 5u);
    EXPECT_EQ(matrix.cellAtIndex(matrix.numberOfCells() - 1).kind, Kind::returnButton);
}

namespace {

// Gives the matrix a large visible area and a scripted event source, so that mouseDown can track a
// drag without a window.
struct ScriptPort : platform::ViewPort {
    explicit ScriptPort(platform::RunLoop* loop) : source(loop) {}
    platform::Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 1000, 1000); }
    void scrollRootTo(platform::Point) override {}
    void setNeedsDisplayInWindowRect(const platform::Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return &source; }
    platform::ScriptedEventSource source;
};

} // namespace

TEST_F(LibraryButtons, AButtonDraggedOntoItsOwnCellStaysAndOntoTheEndMovesThere) {
    platform::RunLoop loop;
    loop.setClock(platform::make<platform::TestClock>(0));
    ScriptPort port(&loop);
    std::vector<platform::DraggingItem> started;
    const DragStartRecorder drags(&started);
    addDoors(5);
    palette->switchToButtons();
    matrix.setViewPort(&port);
    matrix.sizeLibIconMatrix(platform::makeRect(0, 0, 160, 80), 4, 2);
    const auto centre = [&](std::size_t index) {
        const platform::Rect cell = matrix.cellRectAtIndex(index);
        return platform::Point{platform::midX(cell), platform::midY(cell)};
    };
    // A press that moves away drags the button out; one that stays is a click.
    port.source.post(platform::Event::mouseEvent(platform::EventType::leftMouseDragged,
                                                 centre(1) + platform::Point{12, 0}, 0, 0.1));
    matrix.mouseDown(platform::Event::mouseEvent(platform::EventType::leftMouseDown, centre(1), 0, 0));
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(started[0].data.size(), 1u);
    EXPECT_EQ(started[0].data[0].type, "com.tobrenn.velonmar.copy");

    platform::DraggingInfo info;
    info.pasteboard = platform::make<platform::MemoryPasteboard>("drag");
    info.pasteboard->setData(started[0].data[0].data, started[0].data[0].type);
    info.fromSameWindow = true;
    // Dropping a button on its own cell would move nothing, so the answer is none. Over cell 7 the
    // answer is copy, although the drop then moves the element.
    info.locationInWindow = centre(1);
    EXPECT_EQ(matrix.draggingUpdated(info), platform::DragOperation::none);
    info.locationInWindow = centre(7);
    EXPECT_EQ(matrix.draggingUpdated(info), platform::DragOperation::copy);
    // Dropped on the return button: the element goes to the end, and nothing is added.
    matrix.concludeDragOperation(info);
    ASSERT_EQ(elements.count(), 5u);
    EXPECT_EQ(elements.libElementAtIndex(4)->nameElement(), "Door 1");
    EXPECT_EQ(matrix.cellAtIndex(4).toolTip, "Door 1");
    // The port is a local of this test and the matrix outlives it, so the pointer is taken back
    // first.
    matrix.setViewPort(nullptr);
}
