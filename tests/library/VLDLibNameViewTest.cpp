/*
 * Exercises the library's list view: its rows, the pane that previews the selected element, and
 * the icon button in that pane. The fixture ties a palette to a document and starts with A, B and
 * C in the list and A selected. Row edits and drops go through the data source, selection and
 * removal through the view, and both work on one collection, so many tests read the result back as
 * an ordered list of names. The document's edited state tells which actions count as changes to
 * the library. After the collection is changed directly, numberOfLibElementsChanged has to run
 * before the selection is used.
 */
#include "library/VLDLibNameView.h"

#include "TempFolder.h"
#include "preferences/AppHooksFakes.h"

#include "attributes/VLDTransfer.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibDocument.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibNameDataSource.h"
#include "library/VLDLibNameGraphicView.h"
#include "library/VLDLibNameIconButton.h"
#include "library/VLDLibPalette.h"
#include "shapes/VLDBezier.h"

#include "platform/Alert.h"
#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/DragStartFake.h"
#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/Pasteboard.h"
#include "platform/RunLoop.h"
#include "platform/SavePanel.h"
#include "platform/ScriptedEventSource.h"
#include "platform/ViewPort.h"

#include <gtest/gtest.h>

#include <fstream>

using platform::PlistArray;
using platform::PlistData;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;
using IndexSet = VLDLibPresentationView::IndexSet;

namespace {

// The graphic carries a name of its own besides the element's, so a test can tell by nameGraphic
// which of several graphics became an icon.
Ref<VLDBezier> nameSquare(const std::string& name) {
    Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 10, 10)));
    graphic->setNameGraphic(name);
    return graphic;
}

Ref<VLDLibElement> nameSquareElement(const std::string& name) {
    return VLDLibGraphicElement::withGraphic(nameSquare(name), name, nullptr);
}

// Makes an element that has no graphic, to show that row drags leave such elements out. The name
// is set afterwards because the dictionary holds just the tool tag.
Ref<VLDLibElement> nameArrangeElement(const std::string& name) {
    Ref<VLDLibElement> element = VLDLibArrangeToolElement::initWithArrangeToolDictionary(
        PlistValue::dictionary({{"ToolTag", PlistValue::integer(3)}}));
    element->setNameElement(name);
    return element;
}

// A value that does not decode fails the test, but the function still returns whatever value
// holds. EXPECT is used because ASSERT cannot return from a function with a result.
PlistValue namesUnarchived(const platform::Pasteboard::Data& data) {
    PlistValue value;
    EXPECT_TRUE(platform::unarchiveValue(data, &value, nullptr));
    return value;
}

// Drops are read as archived values, so hand-made dictionaries pass through here first. A test
// that wants the decoding itself to fail puts raw bytes on the pasteboard instead.
platform::Pasteboard::Data namesArchived(const PlistValue& value) {
    PlistData data;
    EXPECT_TRUE(platform::archivedDataWithValue(value, &data, nullptr));
    return data;
}

// A 4 by 3 picture as PNG bytes.
std::vector<unsigned char> namePngBytes() {
    // Width and height differ so that a swapped size would show when the icon's bounds are
    // compared with 4 by 3.
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(4, 3, 8, 4, true, false, "NSDeviceRGBColorSpace");
    return bitmap->representationUsingType(platform::BitmapFileType::png);
}

struct NamePanePort : platform::ViewPort {
    NamePanePort() : source(&loop) {}
    Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 1000, 1000); }
    void scrollRootTo(platform::Point) override {}
    void setNeedsDisplayInWindowRect(const Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return &source; }
    // Has to stay declared above source, which takes its address: members are built in declaration
    // order and destroyed in reverse.
    platform::RunLoop loop;
    platform::ScriptedEventSource source;
};

// A library of three squares shown by name in a palette of a library document.
class LibraryNames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }

    // The elements go straight into the collection, so the view is told of the new count before
    // row 0 is selected. That selection makes A the focus element, which the icon tests rely on.
    // The palette gets a bare pointer to the document.
    LibraryNames() {
        library->setPresentationLib(VLDLib::kPresentationName);
        palette->setVLDLibDocument(document.get());
        for (const char* name : {"A", "B", "C"})
            elements.addLibElement(nameSquareElement(name));
        view.numberOfLibElementsChanged();
        view.selectLibElement(0);
    }
    // Detaches the palette from the document while both still exist; the members are destroyed
    // after this body has run.
    ~LibraryNames() override { palette->setVLDLibDocument(nullptr); }

    // Reads the names from the collection and not from the rows, so a move or paste is judged by
    // what the library holds, in its order.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        elements.loadElementNames(&found);
        return found;
    }
    bool marked() const { return document->isDocumentEdited(); }

    // Declared first, so it exists before the document, library and palette are made and is
    // destroyed after them.
    FakeAppHooks hooks;
    Ref<VLDLibDocument> document = platform::make<VLDLibDocument>();
    Ref<VLDLib> library = platform::make<VLDLib>();
    Ref<VLDLibPalette> palette = platform::make<VLDLibPalette>(library);
    VLDLibNameView& view = palette->libNameView();
    VLDLibNameDataSource& rows = library->dataSourceNameLib();
    VLDLibCollectionElement& elements = library->libCollectionElement();
};

} // namespace

TEST_F(LibraryNames, RowsShowNamesAndWithoutAPaletteEmpty) {
    EXPECT_EQ(rows.numberOfRows(), 3u);
    EXPECT_EQ(rows.objectValueForRow(1), "B");
    // Row 3 is one past the end and reads as a placeholder instead of failing. The library made
    // below has no palette, and there even rows that exist read the same way.
    EXPECT_EQ(rows.objectValueForRow(3), "Empty");
    const Ref<VLDLib> alone = platform::make<VLDLib>();
    alone->libCollectionElement().addLibElement(nameSquareElement("X"));
    alone->libCollectionElement().addLibElement(nameSquareElement("Y"));
    for (std::size_t row = 0; row < 2; ++row)
        EXPECT_EQ(alone->dataSourceNameLib().objectValueForRow(row), "Empty");
}

TEST_F(LibraryNames, DraggedRowsCarryOnlyElementsWithGraphicsAndTheLibrarysIdentity) {
    elements.addLibElement(nameArrangeElement("Arrange"));
    const Ref<platform::MemoryPasteboard> pasteboard = platform::make<platform::MemoryPasteboard>("rows");
    // The marker shows that a refused drag leaves the pasteboard as it was: row 3 is the arrange
    // tool, which has nothing to drag. A write that succeeds replaces the marker.
    pasteboard->setData({9}, "untouched");
    EXPECT_FALSE(rows.writeRowsWithIndexes({3}, *pasteboard));
    EXPECT_EQ(pasteboard->types(), std::vector<std::string>{"untouched"});

    // Rows 0, 2 and 3 are asked for, but the arrange tool drops out, so both lists hold two
    // entries and the one at index 1 is C.
    ASSERT_TRUE(rows.writeRowsWithIndexes({0, 2, 3}, *pasteboard));
    EXPECT_EQ(pasteboard->types(),
              (std::vector<std::string>{"com.tobrenn.velonmar.library", "com.tobrenn.velonmar.copy"}));
    const PlistValue dragged = namesUnarchived(*pasteboard->dataForType("com.tobrenn.velonmar.library"));
    const PlistValue graphics = namesUnarchived(*pasteboard->dataForType("com.tobrenn.velonmar.copy"));
    ASSERT_TRUE(dragged["Library Elements"].isArray());
    ASSERT_TRUE(graphics["GraphicsList"].isArray());
    EXPECT_EQ(dragged["Library Elements"].count(), 2u);
    EXPECT_EQ(graphics["GraphicsList"].count(), 2u);
    EXPECT_EQ((*dragged["Library Elements"].asArray())[1]["NameElement"].stringValue(), "C");
    // Neither file nor title: the rows say nothing of where they come from.
    EXPECT_TRUE(dragged["Library Path"].isNull());
    // With a title and still no file, the title serves as the path. A later drop compares it with
    // its own library's to choose between a move and a paste.
    library->setTitleLib("Doors");
    ASSERT_TRUE(rows.writeRowsWithIndexes({0}, *pasteboard));
    EXPECT_EQ(namesUnarchived(*pasteboard->dataForType("com.tobrenn.velonmar.library"))["Library Path"]
                  .stringValue(),
              "Doors");
}

TEST_F(LibraryNames, OwnRowsMoveByNameAndOthersArePastedBetweenRowsOnly) {
    library->setTitleLib("Doors");
    const Ref<platform::MemoryPasteboard> own = platform::make<platform::MemoryPasteboard>("own");
    ASSERT_TRUE(rows.writeRowsWithIndexes({2}, *own));
    // The last argument says whether the drop is onto a row or between rows. These rows name this
    // library, so C is moved to index 0 rather than copied, and the list stays at three.
    EXPECT_TRUE(rows.acceptDrop(*own, 0, true));
    EXPECT_EQ(names(), (std::vector<std::string>{"C", "A", "B"}));
    // A was selected at index 0 before the drop; the same index now means C, so the selection has
    // gone to the moved row.
    EXPECT_EQ(view.selectedCollectionIndices(), IndexSet{0});
    EXPECT_TRUE(marked());

    const Ref<VLDLib> other = platform::make<VLDLib>();
    other->setTitleLib("Windows");
    const Ref<VLDLibPalette> otherPalette = platform::make<VLDLibPalette>(other);
    other->libCollectionElement().addLibElement(nameSquareElement("W"));
    const Ref<platform::MemoryPasteboard> foreign = platform::make<platform::MemoryPasteboard>("foreign");
    ASSERT_TRUE(other->dataSourceNameLib().writeRowsWithIndexes({0}, *foreign));
    // Rows from another library are refused onto a row and leave the list alone. Between rows they
    // are inserted at the given index, so W at 1 lands between C and A.
    EXPECT_FALSE(rows.acceptDrop(*foreign, 1, true));
    EXPECT_EQ(names().size(), 3u);
    EXPECT_TRUE(rows.acceptDrop(*foreign, 1, false));
    EXPECT_EQ(names(), (std::vector<std::string>{"C", "W", "A", "B"}));

    // Rows of a library without identity come back as copies between rows, and not onto a row.
    library->setTitleLib(std::nullopt);
    const Ref<platform::MemoryPasteboard> anonymous = platform::make<platform::MemoryPasteboard>("anon");
    ASSERT_TRUE(rows.writeRowsWithIndexes({0}, *anonymous));
    EXPECT_FALSE(rows.acceptDrop(*anonymous, 2, true));
    // Index 4 is the end of the list of four. The copy of C arrives beside the original, and the
    // name check makes it C_01.
    EXPECT_TRUE(rows.acceptDrop(*anonymous, 4, false));
    EXPECT_EQ(names(), (std::vector<std::string>{"C", "W", "A", "B", "C_01"}));
}

TEST_F(LibraryNames, BadRowDataFallsThroughToAPasteOrARefusal) {
    // Gives this library the identity that two of the cases below claim, so that those cases count
    // as its own rows.
    library->setTitleLib("Doors");
    const PlistValue element = nameSquareElement("Z")->propertyListRepresentation();
    // In turn: no dictionary at all, own rows without an array, good rows from elsewhere, a path
    // and an element of the wrong types, and own rows with nothing in them.
    const PlistValue cases[] = {
        PlistValue::string("not a dictionary"),
        PlistValue::dictionary({{"Library Path", PlistValue::string("Doors")},
                                {"Library Elements", PlistValue::string("not an array")}}),
        PlistValue::dictionary({{"Library Path", PlistValue::string("Elsewhere")},
                                {"Library Elements", PlistValue::array({element})}}),
        PlistValue::dictionary({{"Library Path", PlistValue::integer(7)},
                                {"Library Elements", PlistValue::array({PlistValue::integer(1)})}}),
        PlistValue::dictionary(
            {{"Library Path", PlistValue::string("Doors")}, {"Library Elements", PlistValue::array({})}}),
    };
    for (const PlistValue& bad : cases) {
        const Ref<platform::MemoryPasteboard> pasteboard = platform::make<platform::MemoryPasteboard>("bad");
        pasteboard->setData(namesArchived(bad), VLDLibPresentationView::kLibraryRowsPasteboardType);
        const std::vector<std::string> before = names();
        EXPECT_FALSE(rows.acceptDrop(*pasteboard, 0, true));
        EXPECT_EQ(names(), before);
        // Between rows the drop is accepted even when it yields no element, so a true answer does
        // not mean that something was added.
        EXPECT_TRUE(rows.acceptDrop(*pasteboard, 0, false));
    }
    // Only the rows naming another library held an element to paste.
    EXPECT_EQ(names(), (std::vector<std::string>{"Z", "A", "B", "C"}));
    const Ref<platform::MemoryPasteboard> garbage = platform::make<platform::MemoryPasteboard>("garbage");
    // These bytes do not unarchive at all, unlike the cases above, which decode and then have the
    // wrong content. The drop is still accepted and adds nothing.
    garbage->setData({0xff, 0x00, 0x13}, VLDLibPresentationView::kLibraryRowsPasteboardType);
    EXPECT_TRUE(rows.acceptDrop(*garbage, 0, false));
    EXPECT_EQ(names().size(), 4u);
}

TEST_F(LibraryNames, ARenameGoesThroughTheNameCheckAndTheSameNameChangesNothing) {
    // Writing back the name a row already has is what an edit ended without typing amounts to, so
    // it must neither mark the document nor stamp the library.
    rows.setObjectValueForRow("A", 0);
    EXPECT_FALSE(marked());
    EXPECT_FALSE(library->changeTimeStamp());
    // B is taken by row 1, so the name check gives row 0 the name B_01 and leaves the other row as
    // it is.
    rows.setObjectValueForRow("B", 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"B_01", "B", "C"}));
    EXPECT_TRUE(marked());
    EXPECT_TRUE(library->changeTimeStamp());
    // Row 7 does not exist, and the rename is ignored.
    rows.setObjectValueForRow("D", 7);
    EXPECT_EQ(names().size(), 3u);
}

TEST_F(LibraryNames, TheDividerKeepsBothPartsAndIsSavedOnlyAfterTheInitialLoad) {
    library->setNameGraphicViewHeightLib(70);
    // The arguments are the full height and the divider's thickness. The stored 70 is below the
    // preview's minimum and is raised to 100, which leaves 400 - 1 - 100 = 299 for the table.
    const VLDLibNameView::SplitHeights first = view.initialSizePresentationLibView(400, 1);
    EXPECT_DOUBLE_EQ(first.preview, 100);
    EXPECT_DOUBLE_EQ(first.table, 299);
    struct Case {
        VLDLibNameView::SplitHeights shown;
        VLDLibNameView::SplitHeights kept;
    };
    // The two parts add up to 399 before and after. A preview of 80 is raised to 100 at the
    // table's cost, a table of 39 is raised to 60 at the preview's cost, and 200 with 199 is
    // within both limits and stays.
    const Case cases[] = {{{80, 319}, {100, 299}}, {{360, 39}, {339, 60}}, {{200, 199}, {200, 199}}};
    for (const Case& c : cases) {
        const VLDLibNameView::SplitHeights kept = view.splitViewDidResizeSubviews(c.shown);
        EXPECT_DOUBLE_EQ(kept.preview, c.kept.preview) << c.shown.preview;
        EXPECT_DOUBLE_EQ(kept.table, c.kept.table) << c.shown.preview;
    }
    // Still loading: nothing stored.
    EXPECT_DOUBLE_EQ(library->nameGraphicViewHeightLib(), 70);
    // From here on a resize is stored, and what is stored is the corrected height: 90 is saved as
    // 100. While loading, the calls above corrected the heights without touching the stored 70.
    palette->setInitialLoadInProcess(false);
    view.splitViewDidResizeSubviews({90, 309});
    EXPECT_DOUBLE_EQ(library->nameGraphicViewHeightLib(), 100);
    view.splitViewDidResizeSubviews({250, 149});
    EXPECT_DOUBLE_EQ(library->nameGraphicViewHeightLib(), 250);
}

TEST_F(LibraryNames, RemovingWithNothingSelectedStillPostsTheSelectionNotice) {
    int posts = 0;
    // Only notices from this palette are counted. The handler writes to a local, so the observer
    // is removed before the test returns.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, VLDLibPalette::kLibraryViewSelectionDidChangeNotification, palette.get(),
        [&posts](const platform::Notification&) { ++posts; });
    view.tableViewSelectionDidChange({});
    // Clearing the selection may post a notice itself, so the count starts again here and covers
    // the removal alone.
    posts = 0;
    view.removeSeletedLibraryElements();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(names().size(), 3u);
    // Removing rows 1 and 2 leaves A, and the selection falls back to row 0 instead of keeping
    // indices that no longer exist.
    view.tableViewSelectionDidChange({1, 2});
    view.removeSeletedLibraryElements();
    EXPECT_EQ(names(), std::vector<std::string>{"A"});
    EXPECT_EQ(view.selectedCollectionIndices(), IndexSet{0});
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(LibraryNames, TheIconButtonIsAQuarterOfThePaneWithinItsLimits) {
    struct Case {
        platform::Size pane;
        Rect button;
    };
    // The shorter side decides the size: 150 by 300 gives 36. It stays between 24, as for the 50
    // by 60 pane, and 48, as for 400 by 400. The button keeps 3 free at the far edges: 349 + 48 +
    // 3 = 400.
    const Case cases[] = {
        {{100, 100}, platform::makeRect(73, 73, 24, 24)},
        {{400, 400}, platform::makeRect(349, 349, 48, 48)},
        {{150, 300}, platform::makeRect(111, 261, 36, 36)},
        {{50, 60}, platform::makeRect(23, 33, 24, 24)},
    };
    VLDLibNameGraphicView& pane = view.nameGraphicView();
    for (const Case& c : cases) {
        pane.setFrame(platform::makeRect(0, 0, c.pane.width, c.pane.height));
        EXPECT_EQ(pane.iconButtonLibNameGraphicView().frame(), c.button)
            << c.pane.width << " x " << c.pane.height;
    }
}

TEST_F(LibraryNames, APropertiesOnlyFocusTintsThePaneAndDashesItsFrame) {
    // Draws the pane as it is at the moment of the call, so the same lambda gives the picture
    // before and after the focus element changes. The context is flushed before the bitmap is
    // read.
    const auto render = [&] {
        VLDLibNameGraphicView& pane = view.nameGraphicView();
        pane.setFrame(platform::makeRect(0, 0, 200, 150));
        const Ref<platform::BitmapImageRep> bitmap =
            platform::BitmapImageRep::create(200, 150, 8, 4, true, false, "NSDeviceRGBColorSpace");
        const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        pane.drawRect(*context, pane.bounds());
        context->flushGraphics();
        return bitmap;
    };
    // Rounds the colour parts to whole steps from 0 to 255, so that exact comparison does not
    // depend on floating-point noise.
    const auto rgb = [](const Ref<platform::BitmapImageRep>& bitmap, int x, int y) {
        const std::vector<double> parts = bitmap->colorAt(x, y)->components();
        return std::vector<int>{static_cast<int>(std::lround(parts[0] * 255)),
                                static_cast<int>(std::lround(parts[1] * 255)),
                                static_cast<int>(std::lround(parts[2] * 255))};
    };
    const Ref<platform::BitmapImageRep> plain = render();
    EXPECT_EQ(rgb(plain, 6, 6), (std::vector<int>{235, 235, 225}));
    // The frame runs solid along the top edge.
    EXPECT_NE(rgb(plain, 11, 1), (std::vector<int>{235, 235, 225}));

    // The new element goes to index 0, ahead of A, and is selected further down after its transfer
    // is set, so the pane is drawn with it as the focus.
    elements.insertLibElement(VLDLibGraphicElement::withGraphic(nameSquare("style"), "Style only", nullptr),
                              0);
    auto* holder = dynamic_cast<VLDLibGraphicElement*>(elements.libElementAtIndex(0));
    ASSERT_TRUE(holder);
    const Ref<VLDTransfer> transfer = platform::make<VLDTransfer>();
    VLDTransfer::Settings settings = transfer->settings();
    // Instructions on and graphic scope off together make this a style that applies properties
    // without placing a graphic. The ASSERT below confirms that the view sees it so before any
    // colour is compared.
    settings.useInstructionsTransfer = true;
    settings.graphicScopeTransfer = false;
    transfer->setSettings(settings);
    holder->graphicElement()->setVLDTransfer(transfer);
    view.numberOfLibElementsChanged();
    view.selectLibElement(0);
    ASSERT_TRUE(view.propertiesOnlyTransfer());
    const Ref<platform::BitmapImageRep> tinted = render();
    EXPECT_EQ(rgb(tinted, 6, 6), (std::vector<int>{224, 230, 177}));
    // Dashed 8 on, 6 off from the corner: on over 1 to 9, off over 9 to 15.
    EXPECT_NE(rgb(tinted, 4, 1), (std::vector<int>{224, 230, 177}));
    EXPECT_EQ(rgb(tinted, 11, 1), (std::vector<int>{224, 230, 177}));
}

TEST_F(LibraryNames, APressIsAClickUntilItMovesFiveOrLeavesThePane) {
    NamePanePort port;
    VLDLibNameGraphicView& pane = view.nameGraphicView();
    pane.setFrame(platform::makeRect(0, 0, 200, 200));
    pane.setViewPort(&port);
    std::vector<platform::DraggingItem> started;
    const DragStartRecorder drags(&started);
    // The move and the release are queued before mouseDown, because the tracking inside it takes
    // its events from the port.
    const auto press = [&](platform::Point down, platform::Point moved) {
        port.source.post(platform::Event::mouseEvent(platform::EventType::leftMouseDragged, moved, 0, 0.1));
        port.source.post(platform::Event::mouseEvent(platform::EventType::leftMouseUp, moved, 0, 0.2));
        pane.mouseDown(platform::Event::mouseEvent(platform::EventType::leftMouseDown, down, 0, 0));
    };
    // Four points is still a click. The second press moves just 3 but ends at x 201, outside the
    // 200 wide pane, and so starts a drag; the last moves 6 and starts one by distance.
    press({100, 100}, {104, 100});
    EXPECT_TRUE(started.empty());
    press({198, 100}, {201, 100});
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(started[0].data.size(), 1u);
    EXPECT_EQ(started[0].data[0].type, "com.tobrenn.velonmar.copy");
    EXPECT_EQ(namesUnarchived(started[0].data[0].data)["GraphicsList"].count(), 1u);
    ASSERT_TRUE(started[0].image);
    EXPECT_EQ(started[0].image->size(), (platform::Size{48, 48}));
    press({100, 100}, {106, 100});
    EXPECT_EQ(started.size(), 2u);
    // The port is a local and the pane lives on in the fixture, so the pointer is taken back
    // before the port goes.
    pane.setViewPort(nullptr);
}

TEST_F(LibraryNames, DroppedPicturesBecomeTheIconWithoutMarkingTheLibrary) {
    TempFolder folder("lib-icons");
    const std::filesystem::path png = folder.path() / "icon.png";
    {
        const std::vector<unsigned char> bytes = namePngBytes();
        // The stream is a temporary and closes at the end of this statement, so the whole picture
        // is on disk before its URL is dropped.
        std::ofstream(png, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const std::filesystem::path garbage = folder.path() / "broken.png";
    std::ofstream(garbage) << "not a picture";
    VLDLibNameIconButton& button = view.nameGraphicView().iconButtonLibNameGraphicView();
    // Refers to an element owned by the collection, which this test leaves unchanged, so the
    // reference holds to the end.
    VLDLibElement& focus = *view.focusElement();
    // Follows a dragging session: the drop is concluded when the update answered copy, and that
    // answer is returned for checking.
    const auto drop = [&](std::string_view type, const platform::Pasteboard::Data& data) {
        platform::DraggingInfo info;
        info.pasteboard = platform::make<platform::MemoryPasteboard>("drop");
        info.pasteboard->setData(data, type);
        const platform::DragOperation answer = button.draggingUpdated(info);
        if (answer == platform::DragOperation::copy)
            button.concludeDragOperation(info);
        return answer;
    };
    const auto text = [](const std::string& s) { return platform::Pasteboard::Data(s.begin(), s.end()); };

    // The URL text ends in a line break, which must not become part of the path.
    EXPECT_EQ(drop(platform::kPasteboardTypeFileURL, text("file://" + png.string() + "\n")),
              platform::DragOperation::copy);
    ASSERT_TRUE(focus.iconLibElement());
    EXPECT_EQ(focus.iconLibElement()->className(), "VLDImage");
    EXPECT_EQ(focus.iconLibElement()->hiddenBounds().size, (platform::Size{4, 3}));
    // Emptied between drops, so that the next check sees an icon made by its own drop and not one
    // left from before.
    focus.setIconLibElement(nullptr);
    // A TIFF picture, and a local file's URL.
    const Ref<platform::Image> image =
        platform::Image::imageWithData(namePngBytes().data(), namePngBytes().size());
    EXPECT_EQ(drop(platform::kPasteboardTypeTIFF, image->TIFFRepresentation()),
              platform::DragOperation::copy);
    EXPECT_TRUE(focus.iconLibElement());
    focus.setIconLibElement(nullptr);
    EXPECT_EQ(drop(platform::kPasteboardTypeURL, text("file://" + png.string())),
              platform::DragOperation::copy);
    EXPECT_TRUE(focus.iconLibElement());
    EXPECT_FALSE(marked());
    EXPECT_FALSE(library->changeTimeStamp());

    // Nothing is fetched from elsewhere, and a file that does not read leaves the icon as it was.
    VLDGraphic* kept = focus.iconLibElement();
    EXPECT_EQ(drop(platform::kPasteboardTypeURL, text("https://example.com/icon.png")),
              platform::DragOperation::none);
    // The answer is copy because a local file is offered; that it holds no picture comes out when
    // the drop is concluded, and the icon is then left alone.
    EXPECT_EQ(drop(platform::kPasteboardTypeFileURL, text("file://" + garbage.string())),
              platform::DragOperation::copy);
    EXPECT_EQ(focus.iconLibElement(), kept);

    // Of several graphics the first is the icon.
    const PlistValue graphics = PlistValue::dictionary(
        {{"GraphicsList", PlistValue::array({nameSquare("first")->propertyListRepresentation(),
                                             nameSquare("second")->propertyListRepresentation()})}});
    EXPECT_EQ(drop(kCopyPasteboardType, namesArchived(graphics)), platform::DragOperation::copy);
    ASSERT_TRUE(focus.iconLibElement());
    EXPECT_EQ(focus.iconLibElement()->nameGraphic(), "first");
    // A list without graphics is refused during the update already, so the drop is not concluded.
    EXPECT_EQ(drop(kCopyPasteboardType,
                   namesArchived(PlistValue::dictionary({{"GraphicsList", PlistValue::array({})}}))),
              platform::DragOperation::none);
    EXPECT_FALSE(marked());
}

TEST_F(LibraryNames, LoadIconAsksForAFileMarksTheLibraryAndRemembersItsFolder) {
    TempFolder folder("lib-load-icon");
    const std::filesystem::path png = folder.path() / "door.png";
    {
        const std::vector<unsigned char> bytes = namePngBytes();
        std::ofstream(png, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::filesystem::path> answers;
    std::string message;
    // Answers the file panel without showing it. Both captured locals are used by reference, so
    // assigning to answers changes what the next panel returns, and the handler is removed before
    // they go away.
    answerSavePanelsWith([&](platform::SavePanel& panel) {
        message = panel.message();
        return std::optional<std::vector<std::filesystem::path>>(answers);
    });
    VLDLibNameIconButton& button = view.nameGraphicView().iconButtonLibNameGraphicView();

    // The file lies directly in the root folder and does not exist, which covers both refusals in
    // one step: no folder is stored and the document stays unmarked.
    answers = {"/missing-icon.png"};
    button.iconButtonLibNameViewAction();
    EXPECT_EQ(message, "Select a graphic file to use as the button icon for library element: A.");
    // The root folder is not remembered, and a file that does not read changes nothing.
    EXPECT_FALSE(hooks.iconPath);
    EXPECT_FALSE(marked());

    // Unlike a dropped picture, a loaded one marks the document. The folder is stored through the
    // hooks, along with a panel entry under its own key.
    answers = {png};
    button.iconButtonLibNameViewAction();
    EXPECT_TRUE(view.focusElement()->iconLibElement());
    EXPECT_TRUE(marked());
    EXPECT_EQ(hooks.iconPath, folder.path().string());
    ASSERT_FALSE(hooks.panelStateEntries.empty());
    EXPECT_EQ(hooks.panelStateEntries.back().first, "LibButtonsIconPath");
    answerSavePanelsWith(nullptr);

    // "Remove Icon" only with an icon to remove; removing marks the library.
    document->updateChangeCount(platform::DocumentChange::cleared);
    Ref<platform::Menu> menu = button.iconMenu();
    ASSERT_EQ(menu->items().size(), 2u);
    EXPECT_TRUE(menu->items()[1]->isEnabled());
    menu->items()[1]->performAction();
    EXPECT_FALSE(view.focusElement()->iconLibElement());
    EXPECT_TRUE(marked());
    // Asks for the menu anew, because the one above was made while there was still an icon.
    EXPECT_FALSE(button.iconMenu()->items()[1]->isEnabled());

    // Without a focus element the error alert shows.
    std::string alert;
    answerAlertsWith([&alert](const platform::Alert& shown) {
        alert = shown.messageText();
        return 0;
    });
    // Empties the library and tells the view, which leaves no focus element. The action must then
    // end in the alert, which the handler answers with 0.
    elements.removeAll();
    view.numberOfLibElementsChanged();
    button.iconButtonLibNameViewAction();
    EXPECT_EQ(alert, "User Library Error: Cannot add icon.");
    // The handler writes to the local alert text, so it is taken out before the test ends.
    answerAlertsWith(nullptr);
}
