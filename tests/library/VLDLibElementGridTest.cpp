// The element grid's drags, drops, cell looks and context menu.
#include "library/VLDLibElementGraphicView.h"

#include "LibraryPresentationFixture.h"

#include "attributes/VLDShadow.h"
#include "effects/VLDBrush.h"
#include "shapes/PathBrush.h"

#include "platform/ArchiveStream.h"
#include "platform/BitmapImageRep.h"
#include "platform/DragStartFake.h"
#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/ViewPort.h"

#include <gtest/gtest.h>

#include <optional>

#include <array>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;
using IndexSet = VLDLibPresentationView::IndexSet;

namespace {

// Stands in for the window around the grid. Its visible rectangle is larger than the grids tested,
// so nothing is clipped by scrolling, and its event source hands out only what a test has posted.
struct GridPort : platform::ViewPort {
    GridPort() : source(&loop) {}
    Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 1000, 1000); }
    void scrollRootTo(Point) override {}
    void setNeedsDisplayInWindowRect(const Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return &source; }
    // Declared before source, which keeps a pointer to it: members are destroyed in reverse order,
    // so the loop outlives its user.
    platform::RunLoop loop;
    platform::ScriptedEventSource source;
};

// Seven squares in a grid of cells 64 points wide, ten across: element k's middle is at (64k + 32, 32).
class ElementGrid : public LibraryPresentation {
protected:
    // This hides the base class's function of the same name, so the base setup has to be called by
    // hand.
    static void SetUpTestSuite() {
        LibraryPresentation::SetUpTestSuite();
        installPathBrushes();
    }
    // 640 points give ten cells of 64, so the seven elements fill one row from x = 0 to 448 and
    // leave three cells empty. The recorder writes each drag the grid starts into started.
    ElementGrid() {
        addNamed({"e0", "e1", "e2", "e3", "e4", "e5", "e6"});
        grid.setAvailableWidth(640);
        grid.setViewPort(&port);
        drags.emplace(&started);
    }
    // The recorder points at started and has to go before that vector does. The grid belongs to
    // the base class's view, which outlives port, so the port is detached here to leave no
    // dangling pointer.
    ~ElementGrid() override {
        drags.reset();
        grid.setViewPort(nullptr);
    }
    // Optional so that it can begin in the constructor's body, when started already exists, and
    // end in the destructor's body, before started is gone.
    std::optional<DragStartRecorder> drags;

    static Point middleOf(std::size_t element) { return {64.0 * static_cast<double>(element) + 32, 32}; }
    // A press on down, one drag event by dx, and the release there.
    void press(Point down, double dx, platform::ModifierFlags flags = 0) {
        // The drag and the release are queued before mouseDown is called, because the grid follows
        // the mouse inside that call and takes the later events from the port's source. With dx =
        // 0 the drag event covers no distance and the press counts as a click.
        const Point moved{down.x + dx, down.y};
        port.source.post(
            platform::Event::mouseEvent(platform::EventType::leftMouseDragged, moved, flags, 0.1));
        port.source.post(platform::Event::mouseEvent(platform::EventType::leftMouseUp, moved, flags, 0.2));
        grid.mouseDown(platform::Event::mouseEvent(platform::EventType::leftMouseDown, down, flags, 0));
    }
    // The pasteboard starts empty. Drops from elsewhere need data put on it by the test, while a
    // drop from the grid itself is known by fromSameWindow and by the cell where the press began.
    platform::DraggingInfo dropAt(Point at, bool fromGrid) {
        platform::DraggingInfo info;
        info.pasteboard = platform::make<platform::MemoryPasteboard>("drop");
        info.locationInWindow = at;
        info.fromSameWindow = fromGrid;
        return info;
    }

    VLDLibElementGraphicView& grid = view.elementGraphicView();
    GridPort port;
    std::vector<platform::DraggingItem> started;
};

TEST_F(ElementGrid, APressMovedMoreThanFivePointsDragsTheClickedElement) {
    press(middleOf(3), 4);
    EXPECT_TRUE(started.empty()) << "4 points is a click";
    EXPECT_EQ(view.selectedCollectionIndices(), IndexSet{3});
    press(middleOf(5), 6);
    ASSERT_EQ(started.size(), 1u) << "6 points starts a drag";
    // The press selects the element under it before the drag begins, so the drag carries element 5
    // and not the earlier selection, 3.
    EXPECT_EQ(view.selectedCollectionIndices(), IndexSet{5});
    const platform::DraggingItem& item = started.front();
    ASSERT_EQ(item.data.size(), 1u);
    EXPECT_EQ(item.data.front().type, "com.tobrenn.velonmar.copy");
    PlistValue carried;
    // The dragged data is an archive, read with unarchiveValue, unlike the plain property lists
    // that the drop tests put on the pasteboard.
    ASSERT_TRUE(platform::unarchiveValue(item.data.front().data, &carried, nullptr));
    ASSERT_EQ(carried["GraphicsList"].count(), 1u);
    ASSERT_TRUE(carried["GraphicsList"].at(0).isDictionary());
    ASSERT_TRUE(item.image);
    EXPECT_EQ(item.image->size(), (platform::Size{48, 48}));
    // The picture is centred on the cell, not on the pointer: element 5 has its middle at (352,
    // 32), so the 48-point frame starts at (328, 8).
    EXPECT_EQ(item.frame, platform::makeRect(middleOf(5).x - 24, middleOf(5).y - 24, 48, 48));
    // The launch rectangle is the whole cell, 5 * 64 = 320 from the left; a later drop is compared
    // with it to tell whether the element has left its place.
    EXPECT_EQ(grid.draggingLaunchRectangle(), platform::makeRect(320, 0, 64, 64));
}

TEST_F(ElementGrid, DragPicturesAreOneCellOrRowsOfTiles) {
    struct Case {
        IndexSet set;
        platform::Size size;
    };
    // Ten cells across: ten tiles of 32 points a row.
    const Case cases[] = {{{2}, {48, 48}}, {{1, 2}, {320, 32}}, {{0, 1, 2, 3, 4, 5, 6}, {320, 32}}};
    // One element gets its own picture of 48 by 48. From two on, the width is that of a full row,
    // 10 * 32 = 320, however few tiles are in it.
    for (const Case& c : cases) {
        const Ref<platform::Image> image = grid.dragImageWithElements(c.set);
        ASSERT_TRUE(image) << c.set.size();
        EXPECT_EQ(image->size(), c.size) << c.set.size();
    }
    grid.setAvailableWidth(100); // one cell across: at least two tiles a row
    // 100 points hold one cell of 64, but a row takes two tiles, so it is 64 wide; three elements
    // then need two rows, 2 * 32 = 64 high.
    EXPECT_EQ(grid.dragImageWithElements({0, 1, 2})->size(), (platform::Size{64, 64}));
    // An empty set gives no image at all, so callers have to check for null.
    EXPECT_FALSE(grid.dragImageWithElements({}));
}

TEST_F(ElementGrid, ItsOwnElementIsRefusedOnItsCellAndMovedElsewhere) {
    press(middleOf(1), 0); // a click: the launch cell is element 1's
    const platform::DraggingInfo own = dropAt(middleOf(1), true);
    EXPECT_EQ(grid.draggingUpdated(own), platform::DragOperation::none);
    const platform::DraggingInfo other = dropAt(middleOf(4), true);
    // The answer is copy even for the grid's own element, although the drop then moves it and
    // leaves no second one behind.
    ASSERT_EQ(grid.draggingUpdated(other), platform::DragOperation::copy);
    grid.concludeDragOperation(other);
    // The target index counts in the list without the moved element: taking out e1 leaves e0, e2,
    // e3, e4, e5, e6, and putting it back at 4 lands it between e4 and e5.
    EXPECT_EQ(names(), (std::vector<std::string>{"e0", "e2", "e3", "e4", "e1", "e5", "e6"}));
    EXPECT_EQ(view.selectedCollectionIndices(), IndexSet{4});
    EXPECT_EQ(view.focusElement()->nameElement(), "e1");
}

TEST_F(ElementGrid, DropsFromElsewhereGoToTheCellUnderThePointerOrAfterTheEnd) {
    const Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowOn(true);
    platform::PlistData shadowData;
    ASSERT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
        VLDShadow::withShadow(*shadow)->immutablePropertyList(), platform::PropertyListFormat::binary,
        &shadowData, nullptr));
    platform::DraggingInfo at2 = dropAt(middleOf(2), false);
    at2.pasteboard->setData(shadowData, "com.tobrenn.dragndrop.shadow");
    ASSERT_EQ(grid.draggingUpdated(at2), platform::DragOperation::copy);
    grid.concludeDragOperation(at2);
    // The new element takes the index of the cell it was dropped on and pushes e2 and those after
    // it one place on.
    EXPECT_EQ(names()[2], "Shadow");
    EXPECT_EQ(view.selectedCollectionIndices(), IndexSet{2});
    // The point (586, 100) lies in column 9 of the second row, past the eight elements there are
    // now, so the drop is added at the end.
    platform::DraggingInfo past = dropAt({64 * 9 + 10, 100}, false); // the spare row
    past.pasteboard->setData(shadowData, "com.tobrenn.dragndrop.shadow");
    grid.concludeDragOperation(past);
    ASSERT_EQ(elements.count(), 9u);
    // The name Shadow is taken by the first drop, so the second gets a number added.
    EXPECT_EQ(names().back(), "Shadow_01");
}

TEST_F(ElementGrid, DroppedBrushesEachBecomeAnElementAtTheDropIndex) {
    // Two levels share the key BrushPaths: the outer one holds the name and the inner list, and
    // the inner one holds the path strings themselves.
    const auto brush = [](const char* name) {
        return PlistValue::dictionary(
            {{"BrushType", PlistValue::string("Stretch")},
             {"BrushPaths",
              PlistValue::dictionary(
                  {{"NameBrushPath", PlistValue::string(name)},
                   {"BrushPaths", PlistValue::array({PlistValue::dictionary(
                                      {{"SBrushPath", PlistValue::string("M0 0 L10 0 L10 5 Z")}})})}})}});
    };
    const auto brushes = [](PlistValue list) {
        platform::PlistData data;
        platform::PropertyListSerialization::dataFromPropertyList(list, platform::PropertyListFormat::binary,
                                                                  &data, nullptr);
        return data;
    };
    const PlistValue two = PlistValue::array({brush("One"), brush("Two")});
    platform::DraggingInfo first = dropAt(middleOf(0), false);
    first.pasteboard->setData(brushes(two), "com.tobrenn.dragndrop.brush");
    // Both brushes go in at index 0 in turn, so the second pushes the first along: One, e0 becomes
    // Two, One, e0.
    grid.concludeDragOperation(first);
    const std::vector<std::string> dropped = names();
    ASSERT_EQ(dropped.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(dropped.begin(), dropped.begin() + 3),
              (std::vector<std::string>{"Two", "One", "e0"}));
    elements.removeAll();
    // kNotFound as the index means the end of the collection, where adding in turn does not
    // reverse the order.
    view.pasteBrushWithData(brushes(two), VLDLibPresentationView::kNotFound);
    EXPECT_EQ(names(), (std::vector<std::string>{"One", "Two"})) << "at the end they keep their order";
    view.pasteBrushWithData(brushes(PlistValue::array({})), VLDLibPresentationView::kNotFound);
    EXPECT_EQ(elements.count(), 2u) << "an empty brush array gives nothing";
}

TEST_F(ElementGrid, PropertyOnlyCellsAreTintedWithADashedFrame) {
    const Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    const PlistValue wrapped =
        VLDLibGraphicElement::shadowGraphicsListDictWithShadow(*VLDShadow::withShadow(*shadow));
    elements.removeAll();
    // Pasted at index 0 into an empty collection, the shadow takes the left cell, and the element
    // added next takes the right one.
    view.pasteGraphicsWithArrayOfPropertyLists(*wrapped["GraphicsList"].asArray(), {}, 0, nullptr);
    addNamed({"plain"});
    // The selection is cleared so that the colours read below are those of unselected cells.
    view.setSelectedCollectionIndexSet({});
    // 128 points make two cells side by side, the second starting at x = 64, and the bitmap is
    // just as wide.
    grid.setAvailableWidth(128);
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(128, 128, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    grid.drawRect(*context, grid.bounds());
    // Drawing has to be flushed before the bitmap's pixels are read directly.
    context->flushGraphics();
    const auto pixel = [&bitmap](int x, int y) {
        // Components come as 0 to 1 and are scaled to 0 to 255; the tolerance of 1.5 below leaves
        // room for rounding.
        double rgba[4];
        bitmap->getRGBA(x, y, rgba);
        return std::array<double, 3>{rgba[0] * 255, rgba[1] * 255, rgba[2] * 255};
    };
    const auto expectColour = [&pixel](int x, int y, std::array<double, 3> expected) {
        const std::array<double, 3> found = pixel(x, y);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(found[i], expected[i], 1.5) << x << ", " << y << " component " << i;
    };
    // Just inside the frame, before the picture's inset: the tint; the plain cell shows the background.
    expectColour(4, 32, {224, 230, 177});
    expectColour(64 + 4, 32, {235, 235, 225});
    // The dashed frame along the tinted cell's top edge: ink and gaps alternate, 4 on and 3 off.
    int inked = 0;
    // Of these 56 pixels a pattern of 4 on and 3 off inks about 32. The limits 20 and 45 allow for
    // soft dash edges, yet still rule out a solid frame and a missing one. A red value under 180
    // counts as ink, well below both backgrounds.
    for (int x = 4; x < 60; ++x)
        inked += pixel(x, 1)[0] < 180 ? 1 : 0;
    EXPECT_GT(inked, 20);
    EXPECT_LT(inked, 45);
    int solid = 0;
    for (int x = 64 + 4; x < 124; ++x)
        solid += pixel(x, 1)[0] < 180 ? 1 : 0;
    // A solid line would ink all 56 pixels, so only two may fall short, far more than the dashes
    // reach.
    EXPECT_GE(solid, 54) << "a graphic cell's frame is solid";
}

TEST_F(ElementGrid, TheContextMenuHoldsThePalettesCopyAndPasteItems) {
    const Ref<platform::Menu> menu = grid.menuForEvent(
        platform::Event::mouseEvent(platform::EventType::rightMouseDown, middleOf(0), 0, 0));
    ASSERT_TRUE(menu);
    // Items are looked up by tag, so a changed title does not matter here, but the submenu is
    // expected at index 2.
    EXPECT_TRUE(menu->itemWithTag(216));
    EXPECT_TRUE(menu->itemWithTag(217));
    const platform::MenuItem* special = menu->itemAtIndex(2);
    ASSERT_TRUE(special && special->submenu());
    EXPECT_TRUE(special->submenu()->itemWithTag(218));
    EXPECT_TRUE(special->submenu()->itemWithTag(230));
}

} // namespace
