/*
 * Tests a palette of arrange tools (align, distribute, flip, painting order) against a live
 * document view. A first fixture loads the palette over a document and offers helpers that add
 * shapes, set the selection and sync a tab, so most tests change the selection, sync and read the
 * resulting state. A second fixture builds on it to feed scripted mouse events to the button
 * matrix and record the drags that start. The tools are known by tags 1000 to 1021, and the same
 * tags link buttons, identifiers, menu titles, drag data and drops. The last tests pass that data
 * through a pasteboard into the canvas drop code.
 */
#include "panels/VLDArrangePalette.h"
#include "panels/MainWindowDocumentFake.h"

#include "PaletteWindowFake.h"
#include "annotations/VLDConnector.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/DropCommands.h"
#include "canvas/commands/MenuValidation.h"
#include "canvas/pasteboard/CanvasPasteboardHooks.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "panels/VLDArrangeToolMatrix.h"
#include "panels/VLDPanelStates.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRoundedRectangle.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolPalettes.h"
#include "window/WindowFixture.h"

#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"
#include "platform/BinaryPropertyList.h"
#include "platform/DragStartFake.h"
#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/Menu.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/ScriptedEventSource.h"
#include "platform/UndoManager.h"
#include "platform/ViewPort.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Ref;

namespace {

class ShownWindow : public VLDPaletteWindow {
public:
    platform::Rect frame() const override { return platform::makeRect(100, 300, 240, 120); }
    void setFrame(const platform::Rect&, bool) override {}
    bool isVisible() const override { return true; }
    bool isKeyWindow() const override { return false; }
    void orderFront() override {}
};

// A view port without a screen: scrolling, redraw and cursor requests are dropped, while the
// visible rectangle and the event source are real. Events posted to source are what a view
// attached to this port reads, and source runs on the main run loop, so its times must come from
// that loop's clock.
struct Port : platform::ViewPort {
    explicit Port(platform::Rect shown = platform::makeRect(0, 0, 300, 40))
        : source(&platform::RunLoop::main()), shown(shown) {}
    platform::Rect visibleRectInWindow() const override { return shown; }
    void scrollRootTo(Point) override {}
    void setNeedsDisplayInWindowRect(const platform::Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return &source; }
    platform::ScriptedEventSource source;
    platform::Rect shown;
};

// A palette of its own, its window showing, over a drawing whose window is the main one.
class ArrangePaletteTest : public WindowFixture {
    MainWindowDocumentFake frontDocument{document};

protected:
    // The order matters. The base fixture must run before the controller and document are used,
    // and the window maker must be in place before loadWindow, so that the palette gets a
    // ShownWindow. The document is handed over once the palette has loaded.
    void SetUp() override {
        registerGraphicClasses();
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 600));
        installMainWindowDocumentHooks(&frontDocument);
        PaletteWindowFake::on(palettes).maker = [](VLDWindowController&) {
            return std::make_unique<ShownWindow>();
        };
        ASSERT_TRUE(palette->loadWindow());
        palette->setInspectingDocument(document.get());
        // The drawing shows its top-left part, where the shapes are hit.
        drawingRoot().setViewPort(&drawingPort);
    }
    // Detaches what points into this fixture before the base class takes the window down.
    // drawingRoot() still needs the controller's view, so the port goes first; the hooks hold the
    // address of frontDocument, a member that dies with the fixture. The main menu is process-wide
    // and is cleared for the one test that sets it.
    void TearDown() override {
        drawingRoot().setViewPort(nullptr);
        palette->setInspectingDocument(nullptr);
        installMainWindowDocumentHooks(nullptr);
        platform::Menu::setMainMenu(nullptr);
        WindowFixture::TearDown();
    }

    VLDDocumentView& view() const { return *controller->documentView(); }
    // Climbs from the document view to the topmost view, which is the one that takes the view
    // port. A view without a superview is its own root.
    platform::View& drawingRoot() const {
        platform::View* root = &view();
        while (root->superview())
            root = root->superview();
        return *root;
    }
    // Adds a 40 by 30 shape with its origin at (x, y), so shape(10, 10) covers x 10 to 50 and y 10
    // to 40. The drop tests choose their points from these numbers. Shapes added later get a
    // higher layer index, which the painting order tests rely on.
    template <typename Shape = VLDRectangle> Ref<Shape> shape(double x, double y) {
        const Ref<Shape> made = platform::make<Shape>();
        made->bezCreateWithRect(platform::makeRect(x, y, 40, 30));
        document->addGraphic(made);
        view().queueUpdateOnScreenGraphics();
        return made;
    }
    // Builds a connector from a two-point path, 40 across and 10 down. It serves as a graphic that
    // does not accept a path reversal.
    Ref<VLDConnector> connector(double x, double y) {
        const Ref<VLDConnector> made = platform::make<VLDConnector>();
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->appendPoints({{x, y}, {x + 40, y + 10}});
        made->setBezPath(path);
        document->addGraphic(made);
        return made;
    }
    // Clears first, so the selection ends up as exactly the given graphics; an empty list leaves
    // nothing selected.
    void select(const VLDDocumentView::Graphics& graphics) {
        view().clearSelection();
        view().selectGraphics(graphics);
    }
    // Chooses the tab before syncing, so that the sync works for that tab. The result is a
    // reference, not a copy: read what you need from it before syncing another tab.
    const VLDArrangePaletteState& syncTab(std::uint64_t tab) {
        palette->setPanelTabSelection(tab);
        palette->syncPanel();
        return palette->panelState();
    }

    VLDToolPalettes palettes;
    Port drawingPort{platform::makeRect(0, 0, 900, 600)};
    Ref<VLDArrangePalette> palette = platform::make<VLDArrangePalette>();
};

} // namespace

// Selections of zero, one, two and three graphics step across both limits: two graphics enable
// align but not distribute, three enable both. Every tag on a tab is checked, so one tool with a
// different limit would show up by its number.
TEST_F(ArrangePaletteTest, AlignNeedsTwoDistributeThreeAndTheOrderTabShowsTheFirstGraphicsIndex) {
    const Ref<VLDRectangle> a = shape(10, 10), b = shape(100, 40), c = shape(200, 80);
    struct Case {
        VLDDocumentView::Graphics selection;
        bool align, distribute;
    };
    const Case cases[] = {
        {{}, false, false}, {{b}, false, false}, {{a, b}, true, false}, {{a, b, c}, true, true}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.selection.size());
        select(row.selection);
        for (const std::int64_t tag : VLDArrangePalette::toolTagsOfTab(VLDArrangePalette::kAlignTab))
            EXPECT_EQ(syncTab(VLDArrangePalette::kAlignTab).enabledWithTag(tag), row.align) << tag;
        // The distribute tab is synced last, so the button read below reflects this tab and the
        // current row.
        for (const std::int64_t tag : VLDArrangePalette::toolTagsOfTab(VLDArrangePalette::kDistributeTab))
            EXPECT_EQ(syncTab(VLDArrangePalette::kDistributeTab).enabledWithTag(tag), row.distribute) << tag;
        // The cells follow the state and none stays on.
        const VLDToolButton* first =
            palette->toolButtonsOfTab(VLDArrangePalette::kDistributeTab)->cellAtRow(0, 0);
        EXPECT_EQ(first->isEnabled(), row.distribute);
        EXPECT_FALSE(first->state());
    }

    // With no selection there is no index to show, so the text is a placeholder and the tab's
    // tools are all off.
    select({});
    EXPECT_EQ(syncTab(VLDArrangePalette::kPaintingOrderTab).paintingOrder, "---");
    for (const std::int64_t tag : VLDArrangePalette::toolTagsOfTab(VLDArrangePalette::kPaintingOrderTab))
        EXPECT_FALSE(palette->panelState().enabledWithTag(tag)) << tag;
    // b was added second of three, so it has one graphic above it and one below. That is why both
    // 1018 (to the front) and 1019 (to the back) must be on.
    select({b});
    const VLDArrangePaletteState& order = syncTab(VLDArrangePalette::kPaintingOrderTab);
    // Compared with the graphic's own index instead of a fixed number, so the test does not depend
    // on where the numbering starts.
    EXPECT_EQ(order.paintingOrder, std::to_string(b->graphicLayerIndex()));
    EXPECT_TRUE(order.enabledWithTag(1018)) << "the middle one can go to the front";
    EXPECT_TRUE(order.enabledWithTag(1019));
}

// The flip tools are checked twice: against the answer of the menu validation, so palette and menu
// agree, and then against fixed values for two tags.
TEST_F(ArrangePaletteTest, FlipToolsFollowTheirFlipSpecsAndManyGraphicsKeepReversePathOn) {
    select({shape<VLDRoundedRectangle>(10, 10)});
    struct Case {
        std::int64_t tag;
        std::int32_t flipSpec;
    };
    // The specs do not run in step with the tags: 1014 maps to 4, while 1015 and 1016 map to 2 and
    // 3. Computing the spec as tag minus 1012 would be right for the first two only.
    const Case cases[] = {{1012, 0}, {1013, 1}, {1014, 4}, {1015, 2}, {1016, 3}};
    const VLDArrangePaletteState& flips = syncTab(VLDArrangePalette::kFlipTab);
    for (const Case& row : cases)
        EXPECT_EQ(flips.enabledWithTag(row.tag),
                  MenuValidation::allGraphicsAcceptFlipSpec(view(), row.flipSpec))
            << row.tag;
    // A rounded rectangle turns by quarter turns but does not mirror on one axis.
    EXPECT_TRUE(flips.enabledWithTag(1015));
    // Together with the check above, this proves that the comparison loop saw both an enabled and
    // a disabled tool, so it cannot pass merely because both sides give one constant answer.
    EXPECT_FALSE(flips.enabledWithTag(1012));

    // Plain rectangles have no path to reverse, unless there are too many to ask.
    VLDDocumentView::Graphics many;
    // The selection is made of connectors, set 2 apart. Three of them are few enough to be asked
    // one by one, and since they refuse a reversal, tool 1017 is off.
    for (int i = 0; i < 3; ++i)
        many.push_back(connector(i * 2.0, 300));
    select(many);
    ASSERT_FALSE(many.front()->acceptsReversePath());
    EXPECT_FALSE(syncTab(VLDArrangePalette::kFlipTab).enabledWithTag(1017));
    // Continues from 3, so the vector grows to 250 in total. The graphics are of the same kind as
    // before and only the count has changed, so the count alone turns tool 1017 on. The exact
    // limit is not fixed here, only that it lies above 3 and that 250 is past it.
    for (int i = 3; i < 250; ++i)
        many.push_back(connector(i * 2.0, 300));
    select(many);
    EXPECT_TRUE(syncTab(VLDArrangePalette::kFlipTab).enabledWithTag(1017));
    // An empty selection must not count as accepting everything: the tools go off again, 1017
    // included.
    select({});
    for (const std::int64_t tag : VLDArrangePalette::toolTagsOfTab(VLDArrangePalette::kFlipTab))
        EXPECT_FALSE(syncTab(VLDArrangePalette::kFlipTab).enabledWithTag(tag)) << tag;
}

TEST_F(ArrangePaletteTest, IdentifiersStayAsStoredAndTipsAreTheMenuItemsTitles) {
    // Position in this list is tag minus 1000, so 1009 is "DistributeTops". The spelling is part
    // of the stored value: three entries begin with "Distribut" and three with "Distribute". They
    // are compared exactly, and a drag carries the identifier as its ToolAction, so do not tidy
    // them.
    const char* const identifiers[] = {"AlignLeft",
                                       "AlignHorizontalCenter",
                                       "AlignRight",
                                       "AlignTop",
                                       "AlignVertical",
                                       "AlignBottom",
                                       "DistributLeftEdges",
                                       "DistributCentersAcross",
                                       "DistributRightEdges",
                                       "DistributeTops",
                                       "DistributeCentersDown",
                                       "DistributeBottoms",
                                       "FlipHorizontal",
                                       "FlipVertical",
                                       "FlipMirror",
                                       "Flip90Clockwise",
                                       "Flip90CounterClockwise",
                                       "FlipReversePath",
                                       "SendFront",
                                       "SendBack",
                                       "SendForward",
                                       "SendBackward"};
    for (std::int64_t tag = 1000; tag <= 1021; ++tag)
        EXPECT_EQ(VLDArrangePalette::identifierActionToolWithButtonTag(tag), identifiers[tag - 1000]) << tag;
    // The tags on either side of the range give no identifier at all, rather than the nearest one.
    EXPECT_FALSE(VLDArrangePalette::identifierActionToolWithButtonTag(999));
    EXPECT_FALSE(VLDArrangePalette::identifierActionToolWithButtonTag(1022));

    // A menu bar with the items the tips are read from.
    const auto submenu = [](platform::Menu& into, std::int64_t tag, const char* title) -> platform::Menu& {
        // The new submenu is owned by its item, and the item by the menu it was added to. The
        // returned reference is therefore good for as long as the bar built below is kept.
        const Ref<platform::MenuItem> item = platform::make<platform::MenuItem>(title);
        item->setTag(tag);
        item->setSubmenu(platform::make<platform::Menu>(title));
        into.addItem(item);
        return *item->submenu();
    };
    const auto leaf = [](platform::Menu& into, std::int64_t tag, const char* title) {
        const Ref<platform::MenuItem> item = platform::make<platform::MenuItem>(title);
        item->setTag(tag);
        into.addItem(item);
    };
    // Only three of the tools get an item, at different depths: 506002 directly under Arrange,
    // 506016 one level further down, and 613003 under a different top-level menu. The lookups
    // below thus cover both top-level menus and a nested submenu.
    const Ref<platform::Menu> bar = platform::make<platform::Menu>("Main");
    platform::Menu& arrange = submenu(submenu(*bar, 500000, "Format"), 506000, "Arrange");
    leaf(arrange, 506002, "Align Left");
    leaf(submenu(arrange, 506011, "Distribute"), 506016, "Tops");
    leaf(submenu(submenu(*bar, 600000, "Tools"), 613000, "Arrange"), 613003, "Send Forward");
    platform::Menu::setMainMenu(bar);
    EXPECT_EQ(VLDArrangePalette::arrageToolNameWithTag(1000), "Align Left");
    EXPECT_EQ(VLDArrangePalette::arrageToolNameWithTag(1009), "Tops");
    EXPECT_EQ(VLDArrangePalette::arrageToolNameWithTag(1020), "Send Forward");
    EXPECT_EQ(VLDArrangePalette::arrageToolNameWithTag(1012), "") << "no such item in this menu";

    // The tips are given when the window loads.
    const Ref<VLDArrangePalette> fresh = platform::make<VLDArrangePalette>();
    ASSERT_TRUE(fresh->loadWindow());
    EXPECT_EQ(fresh->toolButtonsOfTab(VLDArrangePalette::kAlignTab)->cellAtRow(0, 0)->toolTip(),
              "Align Left");
    EXPECT_EQ(fresh->toolButtonsOfTab(VLDArrangePalette::kDistributeTab)->cellAtRow(0, 3)->toolTip(), "Tops");
}

// Tabs 0 to 3 are valid. The selection is 3 before 4 is tried, so reading 0 afterwards shows that
// the first tab was really stored and that the old one was not simply kept.
TEST_F(ArrangePaletteTest, TheSelectedTabIsKeptAndAnIndexPastTheLastStoresTheFirst) {
    palette->setPanelTabSelection(2);
    EXPECT_EQ(palette->panelTabSelection(), 2u);
    palette->tabViewDidSelectTabViewItem(3);
    EXPECT_EQ(palette->panelTabSelection(), 3u);
    palette->setPanelTabSelection(4);
    EXPECT_EQ(palette->panelTabSelection(), 0u);
    palette->setPanelTabSelection(VLDWindowController::kNotFound);
    EXPECT_EQ(palette->panelTabSelection(), 0u);

    // Through the panel states, as a relaunch restores it.
    const Ref<VLDPanelStates> record = platform::make<VLDPanelStates>();
    // Writes tab 3 to a property list and reads it into a second object. The palette stands at 0
    // at this point, so the final 3 can only come from the restored record.
    record->panelState(VLDPanelStates::kArrangePalette).tab = 3;
    const Ref<VLDPanelStates> read = platform::make<VLDPanelStates>();
    read->loadPropertyListRepresentation(record->propertyListRepresentation());
    palette->setPanelTabSelection(
        static_cast<std::uint64_t>(read->panelState(VLDPanelStates::kArrangePalette).tab));
    EXPECT_EQ(palette->panelTabSelection(), 3u);
}

namespace {

// What one started drag was given: its typed data and the operations allowed inside and outside
// the application.
struct Drag {
    std::vector<platform::DraggingItem::TypedData> data;
    platform::DragOperation inside, outside;
};

// Adds mouse input and drag recording to the palette fixture, using the matrix of the align tab.
class ArrangeMatrixTest : public ArrangePaletteTest {
protected:
    // The base SetUp comes first because matrix() is looked up in the loaded palette. The
    // installed callback takes the place of a real drag session and notes its arguments.
    void SetUp() override {
        ArrangePaletteTest::SetUp();
        startDragsWith([this](platform::View&, const platform::DraggingItem& item, const Event&,
                              platform::DragOperation inside, platform::DragOperation outside) {
            drags.push_back({item.data, inside, outside});
        });
        matrix().setViewPort(&port);
    }
    // The callback captures this fixture and the matrix points at its port, so both links are cut
    // before the base class and then the members go away.
    void TearDown() override {
        matrix().setViewPort(nullptr);
        startDragsWith(nullptr);
        ArrangePaletteTest::TearDown();
    }
    VLDArrangeToolMatrix& matrix() const { return *palette->toolButtonsOfTab(VLDArrangePalette::kAlignTab); }
    // Presses the first cell (align left), moves by dx and releases there.
    void pressMoveRelease(double dx) {
        // The drag and the release are queued before mouseDown is called, because tracking the
        // press reads its following events from the port's source and would find none otherwise.
        // The times increase from the run loop's present time, in the order in which the events
        // would happen.
        const Point down{14, 14};
        const double now = platform::RunLoop::main().now();
        port.source.post(Event::mouseEvent(EventType::leftMouseDragged, {down.x + dx, down.y}, 0, now + 0.1));
        port.source.post(Event::mouseEvent(EventType::leftMouseUp, {down.x + dx, down.y}, 0, now + 0.2));
        matrix().mouseDown(Event::mouseEvent(EventType::leftMouseDown, down, 0, now));
    }

    Port port;
    std::vector<Drag> drags;
};

} // namespace

// Moving by 4 counts as a click and by 6 as a drag, so the distance that starts a drag lies
// between them. The click must act on the document and start no drag.
TEST_F(ArrangeMatrixTest, AShortPressIsAClickThatRunsTheToolAndALongerOneDragsBothRecords) {
    const Ref<VLDRectangle> a = shape(10, 10), b = shape(100, 40);
    select({a, b});
    // The selection was changed directly in the view, so the buttons are brought up to date with
    // its two graphics before one is pressed.
    palette->syncPanel();
    pressMoveRelease(4);
    EXPECT_TRUE(drags.empty());
    EXPECT_DOUBLE_EQ(b->hiddenBounds().origin.x, a->hiddenBounds().origin.x) << "aligned left";
    EXPECT_EQ(matrix().selectedColumn(), -1) << "no button stays pressed";

    pressMoveRelease(6);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].inside, platform::DragOperation::copy);
    EXPECT_EQ(drags[0].outside, platform::DragOperation::none);
    // A drag carries two records in a fixed order: first the one for arrange tools, which holds
    // the tag, then the general tool one, which holds the identifier and icon. The size is
    // asserted first because the lines below index both.
    ASSERT_EQ(drags[0].data.size(), 2u);
    EXPECT_EQ(drags[0].data[0].type, "com.tobrenn.tools.arrange");
    EXPECT_EQ(drags[0].data[1].type, "com.tobrenn.tool");
    // Reads the data back through the same function a receiver uses, then looks at the raw
    // property list to pin the stored form as well.
    const std::optional<VLDArrangeToolMatrix::ArrangeTool> arrange =
        VLDArrangeToolMatrix::arrangeToolWithData(drags[0].data[0].data);
    ASSERT_TRUE(arrange);
    EXPECT_EQ(arrange->tag, 1000);
    platform::PlistValue record, tool;
    ASSERT_TRUE(platform::PropertyListSerialization::propertyListFromData(drags[0].data[0].data, &record,
                                                                          nullptr, nullptr));
    EXPECT_EQ(record["ToolTag"].stringValue(), "1000") << "the tag as its decimal text";
    ASSERT_TRUE(platform::PropertyListSerialization::propertyListFromData(drags[0].data[1].data, &tool,
                                                                          nullptr, nullptr));
    EXPECT_EQ(tool["ToolAction"].stringValue(), "AlignLeft");
    EXPECT_FALSE(tool["ToolIcon"].isNull());
}

TEST_F(ArrangeMatrixTest, ArrangeDataThatIsNotAToolIsRefused) {
    const Ref<platform::Image> icon = matrix().cellAtRow(0, 0)->image();
    // Makes arrange data with any tag value and, if asked, a properly archived icon, so that a
    // case can spoil one part and keep the rest valid.
    const auto withTag = [&](const platform::PlistValue& tag, bool withIcon) {
        platform::PlistValue record = platform::PlistValue::dictionary({{"ToolTag", tag}});
        if (withIcon) {
            platform::PlistData archived;
            EXPECT_TRUE(platform::archivedDataWithObject(icon.get(), &archived, nullptr));
            record.set("ToolIcon", platform::PlistValue::data(std::move(archived)));
        }
        platform::PlistData data;
        EXPECT_TRUE(platform::writeBinaryPropertyList(record, &data, nullptr));
        return data;
    };
    // Starts from an acceptable record and pads it with zeros to one byte over the limit.
    platform::PlistData huge = withTag(platform::PlistValue::string("1000"), true);
    huge.resize(VLDArrangeToolMatrix::kMaxArrangeDataBytes + 1, 0);
    struct Case {
        const char* name;
        platform::PlistData data;
        bool taken;
    };
    // Both accepted rows matter: a tag may be stored as text or as a number. Among the refused
    // ones, 1022 is the first number past the last tool, and "1000x" shows that the text must be a
    // number as a whole, not just start with one.
    const Case cases[] = {
        {"a palette's record", withTag(platform::PlistValue::string("1017"), true), true},
        {"a library's numeric tag", withTag(platform::PlistValue::integer(1003), true), true},
        {"an unknown tag", withTag(platform::PlistValue::string("1022"), true), false},
        {"a tag with trailing text", withTag(platform::PlistValue::string("1000x"), true), false},
        {"no icon", withTag(platform::PlistValue::string("1000"), false), false},
        {"an icon that is no archive",
         [&] {
             // Built by hand because withTag stores either a real archive or no icon. The tag is
             // valid here, so the icon's bytes are the reason for the refusal.
             platform::PlistValue record = platform::PlistValue::dictionary(
                 {{"ToolTag", platform::PlistValue::string("1000")},
                  {"ToolIcon", platform::PlistValue::data(std::string_view("not an image"))}});
             platform::PlistData data;
             platform::writeBinaryPropertyList(record, &data, nullptr);
             return data;
         }(),
         false},
        {"oversized", huge, false},
        {"not a property list", platform::PlistData{'x', 'y'}, false},
        {"empty", {}, false},
    };
    for (const Case& row : cases)
        EXPECT_EQ(VLDArrangeToolMatrix::arrangeToolWithData(row.data).has_value(), row.taken) << row.name;

    // A refused drop runs nothing, even over graphics.
    VLDArrangePalette::installArrangeToolHooks();
    // The drop point (10, 25) is on this rectangle's left edge. The next test drops a valid tool
    // at the same place and is accepted, so here the tag 1022 is what makes the operation none and
    // leaves the selection empty.
    const Ref<VLDRectangle> a = shape(10, 10);
    const Ref<platform::MemoryPasteboard> drag = platform::make<platform::MemoryPasteboard>("drag");
    drag->clearContents();
    drag->setData(withTag(platform::PlistValue::string("1022"), true), kArrangeToolPasteboardType);
    EXPECT_EQ(DropCommands::vldDragOperation(view(), *drag, {10, 25}, false, true),
              platform::DragOperation::none);
    DropCommands(view()).concludeDrop(*drag, {10, 25}, {10, 25}, {});
    EXPECT_TRUE(view().selectedGraphics().empty());
    // The hooks are global and the fixture's TearDown does not clear them, so the test removes
    // them itself.
    installCanvasArrangeTools(nullptr);
}

TEST_F(ArrangePaletteTest, ADroppedToolActsOnTheSelectionOrTheGraphicsUnderTheDrop) {
    VLDArrangePalette::installArrangeToolHooks();
    const Ref<VLDRectangle> low = shape(10, 10), high = shape(200, 200);
    // Confirms the starting order, without which the later checks on the order would prove
    // nothing.
    ASSERT_LT(low->graphicLayerIndex(), high->graphicLayerIndex());
    const std::optional<platform::PlistData> sendFront = VLDArrangeToolMatrix::toolDataWithButtonTag(
        1018,
        palette->toolButtonsOfTab(VLDArrangePalette::kPaintingOrderTab)->cellAtRow(0, 0)->image().get());
    ASSERT_TRUE(sendFront);
    const Ref<platform::MemoryPasteboard> drag = platform::make<platform::MemoryPasteboard>("drag");
    drag->clearContents();
    drag->setData(*sendFront, kArrangeToolPasteboardType);

    // Empty canvas and nothing selected: nothing happens.
    select({});
    // Counted after the shapes were added, so any difference afterwards comes from the drop. The
    // point (500, 20) misses both shapes, which end at x 50 and x 240.
    const std::size_t steps = document->undoManager()->undoCount();
    EXPECT_EQ(DropCommands::vldDragOperation(view(), *drag, {500, 20}, false, true),
              platform::DragOperation::none);
    DropCommands(view()).concludeDrop(*drag, {500, 20}, {500, 20}, {});
    EXPECT_TRUE(view().selectedGraphics().empty());
    EXPECT_EQ(document->undoManager()->undoCount(), steps);

    // Onto the lower graphic: it is selected and sent to the front.
    EXPECT_EQ(DropCommands::vldDragOperation(view(), *drag, {10, 25}, false, true),
              platform::DragOperation::copy);
    // Nothing is selected at this moment, so the tool falls back to the graphic under the point.
    // That graphic becomes the selection, and its layer index passes that of the other one.
    DropCommands(view()).concludeDrop(*drag, {10, 25}, {10, 25}, {});
    ASSERT_EQ(view().selectedGraphics().size(), 1u);
    EXPECT_EQ(view().selectedGraphics().front().get(), low.get());
    EXPECT_GT(low->graphicLayerIndex(), high->graphicLayerIndex());

    // A pasted element runs on the selection as it stands.
    select({high});
    // Calls the installed tool hook directly, with no drop point involved, so only the selection
    // can decide what moves. The order is now the reverse of the one the drop left.
    ASSERT_NE(canvasArrangeTools(), nullptr);
    canvasArrangeTools()->arrageToolActionWithTag(1018, view());
    EXPECT_GT(high->graphicLayerIndex(), low->graphicLayerIndex());
    installCanvasArrangeTools(nullptr);
}
