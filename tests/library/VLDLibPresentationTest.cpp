/*
 * Exercises both directions of a library presentation: pasteboard or drag data is ranked by type,
 * decoded, wrapped in elements, given a free name and inserted, and a selection is written back
 * out as graphics, an action tool or attribute values. The tests share the fixture's view and its
 * element collection, and reading the names back shows the order that results. Tests that change
 * the collection directly tell the view or grid before relying on its count or size. The arrange
 * hooks and the graphic tag generator are installed from outside the view and taken out within the
 * test that uses them.
 */
#include "library/VLDLibElementView.h"

#include "LibraryPresentationFixture.h"

#include "annotations/VLDAnnotation.h"
#include "annotations/VLDAutoConnector.h"
#include "annotations/VLDConnector.h"
#include "annotations/VLDDimension.h"
#include "attributes/VLDColorList.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTransfer.h"
#include "effects/VLDBrush.h"
#include "effects/VLDCrossOver.h"
#include "images/VLDImage.h"
#include "library/LibraryArrangeHooks.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibElementGraphicView.h"
#include "library/VLDLibPalette.h"
#include "model/GraphicTagFake.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"
#include "text/VLDTextBubble.h"

#include "platform/ArchiveStream.h"
#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

using IndexSet = VLDLibPresentationView::IndexSet;

// Every graphic of one paste is inserted at the same index, so each pushes the earlier ones down:
// A at 2, then B at 2, then C at 2 gives C, B, A. The selection stays on that index and so shows
// the graphic pasted last. An index of kNotFound means the end of the list.
TEST_F(LibraryPresentation, PastedGraphicsGoToOneIndexInReverseAndTheLastIsSelected) {
    addNamed({"one", "two"});
    const PlistArray lists = {squareNamed("A")->propertyListRepresentation(),
                              squareNamed("B")->propertyListRepresentation(),
                              squareNamed("C")->propertyListRepresentation()};
    view.pasteGraphicsWithArrayOfPropertyLists(lists, {}, VLDLibPresentationView::kNotFound, nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"one", "two", "C", "B", "A"}));
    EXPECT_EQ(view.selectedCollectionIndices(), IndexSet{2});
    EXPECT_TRUE(library->changeTimeStamp().has_value());

    // A clashing name is numbered; a graphic without a name takes its kind's.
    Ref<VLDBezier> unnamed = squareNamed("x");
    // Without a name of its own the graphic falls back to its kind's menu name. Both are inserted
    // at 0, so this one, the second, ends up in front of A_01.
    unnamed->setNameGraphic(std::nullopt);
    view.pasteGraphicsWithArrayOfPropertyLists(
        {squareNamed("A")->propertyListRepresentation(), unnamed->propertyListRepresentation()}, {}, 0,
        nullptr);
    EXPECT_EQ(names()[0], unnamed->graphicTypeNameForMenu());
    EXPECT_EQ(names()[1], "A_01");
}

// The moved elements stay together in their old relative order, and the returned pair is their new
// first index and their count.
TEST_F(LibraryPresentation, MovedElementsKeepTheirOrderWhereTheTargetPointed) {
    struct Case {
        IndexSet moved;
        std::size_t target;
        std::vector<std::string> order;
        std::pair<std::size_t, std::size_t> range;
    };
    // In the first case taking out e1 and e3 leaves three elements, and the pair follows them at
    // index 3, hence {3, 2}. A target of 99 lands at the end, and an empty set returns {0, 0}
    // whatever the target.
    const Case cases[] = {
        {{1, 3}, 4, {"e0", "e2", "e4", "e1", "e3"}, {3, 2}},
        {{1, 3}, 0, {"e1", "e3", "e0", "e2", "e4"}, {0, 2}},
        {{4}, 99, {"e0", "e1", "e2", "e3", "e4"}, {4, 1}},
        {{}, 2, {"e0", "e1", "e2", "e3", "e4"}, {0, 0}},
    };
    for (const Case& c : cases) {
        // A move reorders the collection, so each case rebuilds it before starting.
        elements.removeAll();
        addNamed({"e0", "e1", "e2", "e3", "e4"});
        EXPECT_EQ(view.moveElementsWithSet(c.moved, c.target), c.range) << "target " << c.target;
        EXPECT_EQ(names(), c.order) << "target " << c.target;
    }
}

// The dictionary has two forms that exclude each other: a list of graphics, or a single action
// tool. Nothing to carry gives null and not an empty list.
TEST_F(LibraryPresentation, SelectedElementsTravelAsGraphicsOrAsOneActionTool) {
    EXPECT_TRUE(view.dictionaryWithIndexSet({0}).isNull());
    addNamed({"Door", "Window"});
    // Index 7 lies past the two elements and is skipped, so a stale selection does not spoil the
    // rest.
    const PlistValue graphics = view.dictionaryWithIndexSet({0, 1, 7});
    ASSERT_EQ(graphics["GraphicsList"].count(), 2u);
    EXPECT_EQ(graphics["GraphicsList"].at(1)["Class"].stringValue(), "VLDBezier");
    EXPECT_TRUE(graphics["VLDActionTool"].isNull());

    // A renamed element gives its graphic its new name.
    elements.libElementAtIndex(0)->setNameElement("Front Door");
    // The graphic was made under the name Door, so rebuilding it from the list shows that the
    // element's name is written over the graphic's own.
    EXPECT_EQ(*VLDGraphic::graphicWithPropertyListRepresentation(
                   view.dictionaryWithIndexSet({0})["GraphicsList"].at(0), nullptr)
                   ->nameGraphic(),
              "Front Door");

    Ref<VLDLibArrangeToolElement> arrange = platform::make<VLDLibArrangeToolElement>();
    arrange->setArrangeButtonTag(1005);
    elements.addLibElement(arrange);
    // Index 0 is still the door and index 2 the arrange tool. One tool in the selection is enough
    // to drop the graphics from the result.
    const PlistValue action = view.dictionaryWithIndexSet({0, 2});
    EXPECT_TRUE(action["GraphicsList"].isNull());
    EXPECT_EQ(action["VLDActionTool"]["ButtonTag"].stringValue(), "1005");
}

TEST_F(LibraryPresentation, ElementNamesAreCleanedAndMadeUnique) {
    struct Case {
        std::string typed;
        std::string cleaned;
    };
    // Leading spaces, line breaks and control characters are dropped, a trailing space is kept,
    // and a name with nothing left becomes Graphic.
    const Case cases[] = {{"  Door", "Door"}, {" ", "Graphic"},        {"Do\nor", "Door"},
                          {"\nDoor", "Door"}, {"\x01\x02", "Graphic"}, {"Door ", "Door "}};
    for (const Case& c : cases)
        EXPECT_EQ(VLDLib::acceptableLibraryElementName(c.typed), c.cleaned) << c.typed;

    std::vector<std::string> reasons;
    palette->setInvalidNameHandler([&reasons](const std::string& reason) { reasons.push_back(reason); });
    addNamed({"Door", "Graphic"});
    // A clash is settled by a number without telling anybody. The empty name below takes both
    // steps: it becomes Graphic, which is taken, so it ends as Graphic_01, and the handler hears
    // the reason.
    EXPECT_EQ(library->acceptableElementNameWithinNameStr("Door"), "Door_01");
    EXPECT_TRUE(reasons.empty());
    EXPECT_EQ(library->acceptableElementNameWithinNameStr(""), "Graphic_01");
    EXPECT_EQ(reasons, std::vector<std::string>{"no name was entered."});
}

TEST_F(LibraryPresentation, TheGridFitsCellsOfAtLeast64PointsWithARowToSpare) {
    VLDLibElementGraphicView& grid = view.elementGraphicView();
    struct Case {
        double width;
        std::uint64_t across;
        double side;
    };
    // The count is the width divided by 64, rounded down but at least 1, and the cells then share
    // the whole width: 300 / 64 gives 4 cells of 75. A view of 50 still gets one cell, which is
    // then narrower than 64.
    const Case cases[] = {{300, 4, 75}, {200, 3, 200.0 / 3}, {50, 1, 50}, {64, 1, 64}};
    for (const Case& c : cases) {
        EXPECT_EQ(grid.nAcrossWithViewWidth(c.width), c.across) << c.width;
        // The side belongs to the width last asked about, so it is read after the call above.
        EXPECT_NEAR(grid.widthElement(), c.side, 1e-9) << c.width;
    }
    addNamed({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    grid.setAvailableWidth(300);
    // Nine elements at four across need three rows, and the spare row makes four rows of 75.
    EXPECT_NEAR(grid.frame().size.height, 4 * 75, 1e-9);
    elements.removeAll();
    // The collection was emptied behind the grid's back, so the grid has to be told to measure
    // again. The spare row alone remains, which leaves an empty library some room.
    grid.sizeElementGraphicView();
    EXPECT_NEAR(grid.frame().size.height, 75, 1e-9);
}

TEST_F(LibraryPresentation, ClicksSelectOneElementAShiftRangeOrACommandToggle) {
    addNamed({"e0", "e1", "e2", "e3", "e4", "e5", "e6"});
    VLDLibElementGraphicView& grid = view.elementGraphicView();
    grid.setAvailableWidth(640); // ten cells of 64 across: element k's middle is at x = 64k + 32
    const auto click = [&grid](std::size_t element, platform::ModifierFlags flags) {
        grid.mouseDown(platform::Event::mouseEvent(platform::EventType::leftMouseUp,
                                                   {64.0 * static_cast<double>(element) + 32, 32}, flags, 0));
    };
    // The selection before the click matters for Shift, which fills everything between the click
    // and the far end of the selection, and for Command, which flips the clicked element alone. A
    // plain click replaces the selection.
    struct Case {
        IndexSet before;
        std::size_t clicked;
        platform::ModifierFlags flags;
        IndexSet after;
    };
    const Case cases[] = {
        {{2}, 5, platform::kShiftKeyFlag, {2, 3, 4, 5}},
        {{2, 5}, 1, platform::kShiftKeyFlag, {1, 2, 3, 4, 5}},
        {{1, 2, 3, 4, 5}, 5, platform::kCommandKeyFlag, {1, 2, 3, 4}},
        {{1, 2}, 6, platform::kCommandKeyFlag, {1, 2, 6}},
        {{1, 2, 3}, 4, 0, {4}},
        {{3}, 9, 0, {6}}, // beside the last element: the last element
    };
    for (const Case& c : cases) {
        // Setting the selection first keeps the outcome of one case from leaking into the next.
        view.setSelectedCollectionIndexSet(c.before);
        click(c.clicked, c.flags);
        EXPECT_EQ(view.selectedCollectionIndices(), c.after) << "click on " << c.clicked;
    }
}

// An attribute value cannot stand in a library by itself, so it is wrapped in a holder graphic and
// pasted like any other. The flag checked here tells such a holder from a graphic that is to be
// placed as it is, like the chair.
TEST_F(LibraryPresentation, AttributeValuesBecomeElementsThatOnlyHandThemOver) {
    Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowOn(true);
    const PlistValue shadowGraphics =
        VLDLibGraphicElement::shadowGraphicsListDictWithShadow(*VLDShadow::withShadow(*shadow));
    const PlistValue dashGraphics =
        VLDLibGraphicElement::dashGraphicsListDictWithDashPattern(*platform::make<VLDDashPattern>());
    addNamed({"Chair"});
    // Each wrapped value is pasted in a call of its own at the end, so the reversal seen within
    // one paste does not show and Shadow stays before Dash.
    for (const PlistValue& wrapped : {shadowGraphics, dashGraphics})
        view.pasteGraphicsWithArrayOfPropertyLists(*wrapped["GraphicsList"].asArray(), {},
                                                   VLDLibPresentationView::kNotFound, nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"Chair", "Shadow", "Dash"}));
    EXPECT_FALSE(elements.libElementAtIndex(0)->propertiesOnlyTransfer());
    for (const std::size_t index : {1u, 2u}) {
        const auto* element = dynamic_cast<const VLDLibGraphicElement*>(elements.libElementAtIndex(index));
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(element->propertiesOnlyTransfer()) << index;
    }
    const auto* holder = dynamic_cast<const VLDLibGraphicElement*>(elements.libElementAtIndex(1));
    EXPECT_TRUE(holder->graphicElement()->graphicShadow()->shadowOn());
    // The selected element is the dash: the palette's use needs graphics to hand it to.
    view.selectLibElement(2);
    EXPECT_TRUE(view.propertiesOnlyTransfer());
}

// Both selected elements were the last in the list, so the old indices point past the end. The
// selection falls back to index 1, the last element left, and the focus follows it.
TEST_F(LibraryPresentation, RemovingKeepsTheSelectionOnAnElement) {
    addNamed({"e0", "e1", "e2", "e3"});
    view.setSelectedCollectionIndexSet({2, 3});
    view.removeSeletedLibraryElements();
    EXPECT_EQ(names(), (std::vector<std::string>{"e0", "e1"}));
    EXPECT_EQ(view.selectedCollectionIndices(), IndexSet{1});
    EXPECT_EQ(view.focusElement(), elements.libElementAtIndex(1));
}

TEST_F(LibraryPresentation, TypedNamesAreCommittedCheckedOnReturnAndAsTypedOnAClick) {
    addNamed({"Door", "Window"});
    std::string field;
    // A string stands in for the text field: the view reads the typed text through the first
    // function and shows names through the second.
    view.setNameField([&field] { return field; }, [&field](const std::string& shown) { field = shown; });
    view.selectLibElement(1);
    view.syncElementName();
    EXPECT_EQ(field, "Window");

    field = "Door";
    // The view is told of the typing before the name is committed, as a real field would do.
    view.controlTextDidChange();
    view.elementNameTextFieldAction(field);
    EXPECT_EQ(*elements.libElementAtIndex(1)->nameElement(), "Door_01");

    field = "Door";
    view.controlTextDidChange();
    // This path stores the text as it stands, so the library now has two elements named Door.
    // Names are therefore not certain to be unique, and code must not look elements up on that
    // assumption.
    view.checkNameEditing();
    EXPECT_EQ(*elements.libElementAtIndex(1)->nameElement(), "Door");
}

TEST_F(LibraryPresentation, CellsShowTheElementsPictures) {
    addNamed({"black"});
    VLDLibElementGraphicView& grid = view.elementGraphicView();
    grid.setAvailableWidth(64);
    // A width of 64 gives one column with a side of 64, and one row plus the spare row makes the
    // height of 128.
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(64, 128, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    grid.drawRect(*context, grid.bounds());
    context->flushGraphics();
    // The sum of red, green and blue runs from 0 for black to 3 for white.
    const auto brightness = [&bitmap](int x, int y) {
        double rgba[4];
        bitmap->getRGBA(x, y, rgba);
        return rgba[0] + rgba[1] + rgba[2];
    };
    // The square's picture fills the cell inside its frame: its outline runs near the cell's top edge,
    // the middle is the square's white fill, and the spare row below is the grid's light background.
    double darkest = 3;
    // The outline may be blurred over neighbouring pixels, so a short stretch of the middle column
    // is searched for its darkest point instead of testing one fixed row.
    for (int y = 5; y < 14; ++y)
        darkest = std::min(darkest, brightness(32, y));
    EXPECT_LT(darkest, 1.0);
    // Row 96 is halfway down the spare row, which covers 64 to 128.
    EXPECT_GT(brightness(32, 96), 2.5);
}

} // namespace

namespace {

// Graphics and library rows travel as archives, while tools and most attribute values use the bare
// property lists made by listData. Errors are not reported here, so a failure would surface in the
// test that uses the data.
platform::PlistData archived(const PlistValue& value) {
    platform::PlistData data;
    platform::archivedDataWithValue(value, &data, nullptr);
    return data;
}

platform::PlistData listData(const PlistValue& value, platform::PropertyListFormat format) {
    platform::PlistData data;
    platform::PropertyListSerialization::dataFromPropertyList(value, format, &data, nullptr);
    return data;
}

// A row of another library: a graphic element as that library writes it.
PlistValue row(const std::string& name) {
    return VLDLibGraphicElement::withGraphic(squareNamed(name), name, nullptr)->propertyListRepresentation();
}

// An empty list of names is allowed and gives a dictionary whose graphics list is present but
// empty, which the drag test relies on.
PlistValue graphicsOf(std::initializer_list<const char*> names) {
    PlistArray lists;
    for (const char* name : names)
        lists.push_back(squareNamed(name)->propertyListRepresentation());
    return PlistValue::dictionary({{"GraphicsList", PlistValue::array(std::move(lists))}});
}

} // namespace

TEST_F(LibraryPresentation, ThePasteboardsBestTypeWins) {
    const PlistValue rows = PlistValue::dictionary({{"Library Elements", PlistValue::array({row("Row")})}});
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, platform::PlistData>> offered;
        std::vector<std::string> expected;
    };
    // In the first two cases the type that must lose is put on the pasteboard first, so the result
    // cannot come from taking whatever was offered first. The last two show that unreadable data
    // is treated differently by type: an annotation falls back to a default one, graphics are left
    // out.
    const Case cases[] = {
        {"rows beat graphics",
         {{"com.tobrenn.velonmar.copy", archived(graphicsOf({"Graphic"}))},
          {"com.tobrenn.velonmar.library", archived(rows)}},
         {"Row"}},
        {"graphics beat a colour",
         {{"com.apple.cocoa.pasteboard.color", {1, 2, 3}},
          {"com.tobrenn.velonmar.copy", archived(graphicsOf({"Graphic"}))}},
         {"Graphic"}},
        {"a value whose data does not read gives the default value",
         {{"com.tobrenn.dragndrop.annotation", {7, 7, 7}}},
         {"Annotation"}},
        {"graphics data that does not unarchive adds nothing",
         {{"com.tobrenn.velonmar.copy", {9, 9, 9}}},
         {}},
    };
    for (const Case& c : cases) {
        elements.removeAll();
        // A new pasteboard for each case keeps the types of the case before it from taking part in
        // the choice.
        platform::MemoryPasteboard pasteboard("test");
        for (const auto& [type, data] : c.offered)
            pasteboard.setData(data, type);
        view.pasteGraphicsWithPasteboard(pasteboard, VLDLibPresentationView::kNotFound);
        EXPECT_EQ(names(), c.expected) << c.name;
    }
    EXPECT_EQ(VLDLibPresentationView::dragTypesAllowedLibPresentationView().size(), 16u);
}

TEST_F(LibraryPresentation, PastedRowsKeepTheirOrderAndLeaveTheLibraryUnmarked) {
    addNamed({"Door", "Window"});
    const PlistValue rows = PlistValue::dictionary(
        {{"Library Elements", PlistValue::array({row("r1"), row("Door"), row("r3")})}});
    // Rows go in as a block, so r1, Door and r3 keep their order at the front, unlike pasted
    // graphics. The second Door is still numbered because the library already has one.
    view.pasteGraphicsWithLibData(archived(rows), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"r1", "Door_01", "r3", "Door", "Window"}));
    // Unlike a paste of graphics, this leaves the time stamp unset, so a caller cannot tell from
    // the stamp that rows were added.
    EXPECT_FALSE(library->changeTimeStamp());
    // Rows without any, or data that is no dictionary, change nothing.
    view.pasteGraphicsWithLibData(
        archived(PlistValue::dictionary({{"Library Elements", PlistValue::array({})}})), 0);
    view.pasteGraphicsWithLibData(archived(PlistValue::string("rows")), 0);
    EXPECT_EQ(elements.count(), 5u);
}

TEST_F(LibraryPresentation, DraggedToolsBecomeToolElements) {
    struct ArrangeNames : LibraryArrangeHooks {
        std::optional<std::string> arrageToolNameWithTag(std::int64_t tag) const override {
            return tag == 1005 ? std::optional<std::string>("Align Left") : std::nullopt;
        }
    };
    const auto tool = [](std::initializer_list<platform::PlistDictionary::Entry> entries) {
        return listData(PlistValue::dictionary(platform::PlistDictionary(entries)),
                        platform::PropertyListFormat::binary);
    };
    // Unusable data still yields an element under the plain name Tool. The unknown class comes
    // first and, with 99 past the end, is appended; the unreadable bytes follow at index 0 and
    // find the name taken, hence Tool_01 at the front.
    view.pasteToolWithData(tool({{"ToolClass", PlistValue::string("VLDBezier")}}),
                           VLDLibPresentationView::kNotFound);
    view.pasteToolWithData(tool({{"ToolClass", PlistValue::string("NoSuchClass")}}), 99);
    view.pasteToolWithData({1, 2, 3}, 0);
    // Here the tag is text and no hooks are installed yet, and the element gets the plain name
    // Arrange. With the hooks in place the integer 1005 below is given the name they return.
    view.pasteArrangeToolWithData(tool({{"ToolTag", PlistValue::string("1005")}}),
                                  VLDLibPresentationView::kNotFound);
    const ArrangeNames arrangeNames;
    installLibraryArrangeHooks(&arrangeNames);
    view.pasteArrangeToolWithData(tool({{"ToolTag", PlistValue::integer(1005)}}),
                                  VLDLibPresentationView::kNotFound);
    // The hooks are a local of this test, so the pointer is withdrawn as soon as the paste is
    // done.
    installLibraryArrangeHooks(nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"Tool_01", squareNamed("x")->graphicTypeNameForMenu(),
                                                 "Tool", "Arrange", "Align Left"}));
    const auto* created = dynamic_cast<const VLDLibCreateToolElement*>(elements.libElementAtIndex(1));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->classStringLibCreateToolElement(), "VLDBezier");
    const auto* arranged = dynamic_cast<const VLDLibArrangeToolElement*>(elements.libElementAtIndex(4));
    ASSERT_TRUE(arranged);
    EXPECT_EQ(arranged->arrangeButtonTag(), 1005);
    EXPECT_EQ(view.selectedCollectionIndices(), IndexSet{4});
    EXPECT_TRUE(library->changeTimeStamp());
}

// The text names its shape by tag. When both are in one paste they are replaced by a group holding
// the two, so the library gets one element that keeps them together.
TEST_F(LibraryPresentation, ATextLaidOutInAPastedShapeJoinsItInOneGroup) {
    std::uint32_t next = 0x100;
    // Held in an optional so that the fake can be ended, and a second one with a fixed tag
    // installed, in the middle of the test.
    std::optional<GraphicTagFake> tags;
    // The counter rises after the string is built, so number and text agree: the first call gives
    // 256 and GROUP256. The caller may pass a null pointer when it wants the text alone.
    tags.emplace([&next](std::uint32_t* tag) {
        if (tag)
            *tag = next;
        return "GROUP" + std::to_string(next++);
    });
    Ref<VLDBezier> shape = squareNamed("Shape", 40);
    shape->setGraphicTagString("SHAPE");
    // A plain square plays the part of the text, since the entry naming the container is what
    // joins the two.
    PlistValue text = squareNamed("Text", 10)->propertyListRepresentation();
    text.set("Containing VLDGraphic", PlistValue::string("SHAPE"));
    const PlistArray lists = {squareNamed("Before")->propertyListRepresentation(), text,
                              shape->propertyListRepresentation()};
    view.pasteGraphicsWithArrayOfPropertyLists(lists, {}, VLDLibPresentationView::kNotFound, nullptr);
    tags.reset();
    // In reverse at the end: the group (where the text stood) first.
    ASSERT_EQ(elements.count(), 2u);
    const auto* joined = dynamic_cast<const VLDLibGraphicElement*>(elements.libElementAtIndex(0));
    ASSERT_TRUE(joined);
    const auto* group = dynamic_cast<const VLDGroup*>(joined->graphicElement());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->groupArray().size(), 2u);
    EXPECT_EQ(group->groupArray()[0]->graphicTagString(), "SHAPE") << "the shape behind, the text in front";

    // The group's picture joins the pictures, under the group's tag, for a group that needs one.
    PlistArray pair = lists;
    PlistArray pictures;
    tags.emplace([](std::uint32_t* tag) {
        if (tag)
            *tag = 7;
        return std::string("GROUP7");
    });
    // Both arrays are changed in place: the text and its shape shrink to one entry in the first,
    // and the group's picture is added to the second under the same tag, which is how the lookup
    // below finds it.
    VLDLibPresentationView::checkAndRebuildDictsAndCombineContainText(&pair, &pictures);
    tags.reset();
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[1]["GraphicID"].stringValue(), "GROUP7");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]["VLDImageIconImageKey"].stringValue(), "GROUP7");
    EXPECT_TRUE(VLDLibPresentationView::iconImageWithArrayOfIconImages(pictures, "GROUP7"));

    // A text whose shape is not among the pasted graphics stays alone.
    PlistArray alone = {text, squareNamed("Other")->propertyListRepresentation()};
    PlistArray icons;
    VLDLibPresentationView::checkAndRebuildDictsAndCombineContainText(&alone, &icons);
    EXPECT_EQ(alone.size(), 2u);
    EXPECT_TRUE(icons.empty());
}

// Several refusals are independent of each other: the drag began in this very view, the source
// permits no copy, the type is not taken by dragging, or the graphics list is empty.
TEST_F(LibraryPresentation, ADragIsTakenOnlyWhenTheLibraryCanUseIt) {
    struct Case {
        const char* name;
        std::string type;
        platform::PlistData data;
        bool fromItself;
        bool allowsCopy;
        platform::DragOperation expected;
    };
    const platform::PlistData graphics = archived(graphicsOf({"A"}));
    // Graphics data is opened before the answer is given, which is why the empty list is refused.
    // For a tool, a hatch or an annotation the type alone decides, since the single byte offered
    // is no readable property list.
    const Case cases[] = {
        {"graphics", "com.tobrenn.velonmar.copy", graphics, false, true, platform::DragOperation::copy},
        {"graphics from this presentation", "com.tobrenn.velonmar.copy", graphics, true, true,
         platform::DragOperation::none},
        {"a source that allows no copy", "com.tobrenn.velonmar.copy", graphics, false, false,
         platform::DragOperation::none},
        {"no graphics in the list", "com.tobrenn.velonmar.copy", archived(graphicsOf({})), false, true,
         platform::DragOperation::none},
        {"library rows", "com.tobrenn.velonmar.library", graphics, false, true,
         platform::DragOperation::none},
        {"a tool", "com.tobrenn.tool", {1}, false, true, platform::DragOperation::copy},
        {"a hatch", "com.tobrenn.dragndrop.hatch", {1}, false, true, platform::DragOperation::copy},
        {"an annotation",
         "com.tobrenn.dragndrop.annotation",
         {1},
         false,
         true,
         platform::DragOperation::copy},
        {"a type the library does not read", "public.png", {1}, false, true, platform::DragOperation::none},
    };
    for (const Case& c : cases) {
        platform::DraggingInfo info;
        info.pasteboard = platform::make<platform::MemoryPasteboard>("drag");
        info.pasteboard->setData(c.data, c.type);
        info.sourceAllowsCopy = c.allowsCopy;
        EXPECT_EQ(view.vldDragOperationForDraggingInfo(info, c.fromItself ? &view : nullptr), c.expected)
            << c.name;
    }
}

TEST_F(LibraryPresentation, CopyPutsTheSelectionAndTheFocusGraphicsValues) {
    // Empties the library, adds the one graphic if there is any, copies it and returns the types
    // in the order they were put. A null graphic stands for copying with nothing selected.
    const auto typesAfterCopy = [this](const Ref<VLDGraphic>& graphic) {
        elements.removeAll();
        if (graphic)
            elements.addLibElement(VLDLibGraphicElement::withGraphic(graphic, "G", nullptr));
        // The collection was changed directly, so the view learns of the new count before an
        // element is selected in it.
        view.numberOfLibElementsChanged();
        if (graphic)
            view.selectLibElement(0);
        const Ref<platform::MemoryPasteboard> pasteboard = platform::make<platform::MemoryPasteboard>("copy");
        view.copyVLDLibAction(*pasteboard);
        return std::make_pair(pasteboard->types(), pasteboard);
    };
    // Only the shadow scope of a transfer in force.
    Ref<VLDBezier> shadowed = squareNamed("Shadowed");
    Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowOn(true);
    shadowed->setGraphicShadow(VLDShadow::withShadow(*shadow));
    Ref<VLDTransfer> transfer = VLDTransfer::shadowTransfer();
    // The settings are edited in a copy and take effect when they are set back on the transfer.
    VLDTransfer::Settings scopes = transfer->settings();
    scopes.useInstructionsTransfer = true;
    scopes.graphicScopeTransfer = true;
    transfer->setSettings(scopes);
    shadowed->setVLDTransfer(transfer);
    auto [shadowTypes, shadowBoard] = typesAfterCopy(shadowed);
    // The transfer narrows the copied values to the shadow, so no style or path type appears,
    // while the graphics themselves are put on the pasteboard regardless.
    EXPECT_EQ(shadowTypes,
              (std::vector<std::string>{"com.tobrenn.velonmar.copy", "com.tobrenn.dragndrop.shadow"}));
    const std::optional<platform::PlistData> shadowData =
        shadowBoard->dataForType("com.tobrenn.dragndrop.shadow");
    ASSERT_TRUE(shadowData);
    // These are the first six bytes of a binary property list. The graphic style further down is
    // written as XML instead, so a reader of both types has to accept either format.
    EXPECT_EQ(std::string(shadowData->begin(), shadowData->begin() + 6), "bplist");

    // No transfer: a path's style as XML, and its drawn path.
    auto [plainTypes, plainBoard] = typesAfterCopy(squareNamed("Plain"));
    EXPECT_EQ(plainTypes,
              (std::vector<std::string>{"com.tobrenn.velonmar.copy", "com.tobrenn.dragndrop.graphicstyle",
                                        "com.tobrenn.dragndrop.bezierpath"}));
    const std::optional<platform::PlistData> style =
        plainBoard->dataForType("com.tobrenn.dragndrop.graphicstyle");
    ASSERT_TRUE(style);
    EXPECT_EQ(std::string(style->begin(), style->begin() + 5), "<?xml");
    // The copied selection pastes back as the same graphic.
    const std::optional<platform::PlistData> copied = plainBoard->dataForType("com.tobrenn.velonmar.copy");
    ASSERT_TRUE(copied);
    EXPECT_EQ(VLDLibPresentationView::canDropWithGraphicsData(*copied), platform::DragOperation::copy);

    auto [emptyTypes, emptyBoard] = typesAfterCopy(nullptr);
    // Even an empty selection puts the graphics type on the pasteboard, so its presence does not
    // prove that there is something to paste. Pasting it back is harmless and adds nothing.
    EXPECT_EQ(emptyTypes, (std::vector<std::string>{"com.tobrenn.velonmar.copy"}));
    view.pasteGraphicsWithPasteboard(*emptyBoard, 0);
    EXPECT_EQ(elements.count(), 0u);
}

TEST_F(LibraryPresentation, APatternThatDoesNotFillIsSwitchedOnInItsHolder) {
    Ref<VLDMutablePattern> pattern = platform::make<VLDMutablePattern>();
    pattern->setPatternFill(false);
    const platform::PlistData data =
        listData(pattern->immutablePropertyList(), platform::PropertyListFormat::binary);
    // A pattern that does not fill would leave nothing to see in its holder, so the paste turns
    // filling on there. The pattern travelled as data, which leaves the object it was written from
    // unchanged.
    view.pastePatternWithData(data, VLDLibPresentationView::kNotFound);
    ASSERT_EQ(elements.count(), 1u);
    const auto* holder = dynamic_cast<const VLDLibGraphicElement*>(elements.libElementAtIndex(0));
    ASSERT_TRUE(holder && holder->graphicElement() && holder->graphicElement()->graphicPattern());
    EXPECT_TRUE(holder->graphicElement()->graphicPattern()->patternFill());
    EXPECT_FALSE(pattern->patternFill()) << "the pasted value itself is left alone";
    EXPECT_TRUE(holder->propertiesOnlyTransfer());

    // A crossover rides on a line holder under its own name.
    view.pasteCrossOverWithData(
        listData(VLDCrossOver::init()->propertyListRepresentation(), platform::PropertyListFormat::binary),
        0);
    // The crossover was inserted at 0, so it now stands before the pattern's holder.
    ASSERT_EQ(elements.count(), 2u);
    EXPECT_EQ(elements.libElementAtIndex(0)->nameElement(), "Cross Over");
    EXPECT_TRUE(elements.libElementAtIndex(0)->propertiesOnlyTransfer());
}

TEST_F(LibraryPresentation, TheGridTakesDropsOfWhatTheLibraryCanUse) {
    VLDLibElementGraphicView& grid = view.elementGraphicView();
    platform::DraggingInfo info;
    info.pasteboard = platform::make<platform::MemoryPasteboard>("drop");
    info.pasteboard->setData(archived(graphicsOf({"Dropped"})), "com.tobrenn.velonmar.copy");
    // The update comes before the conclusion, as in a real drag. It answers whether the data can
    // be used, and the element is added when the drag is concluded.
    ASSERT_EQ(grid.draggingUpdated(info), platform::DragOperation::copy);
    grid.concludeDragOperation(info);
    EXPECT_EQ(names(), (std::vector<std::string>{"Dropped"}));
}

namespace {

// Brush data as a drawing copies it: an array whose first entry is the brush.
platform::PlistData brushData(const char* style, const char* name) {
    // The entry is nested: the brush's BrushPaths is a dictionary, and that dictionary holds an
    // array under the same key. The artwork's name belongs to the inner dictionary and is left out
    // when null, so that the fallback name can be tested.
    PlistValue paths = PlistValue::dictionary(
        {{"BrushPaths", PlistValue::array({PlistValue::dictionary(
                            {{"SBrushPath", PlistValue::string("M0 0 L10 0 L10 5 Z")}})})}});
    if (name)
        paths.set("NameBrushPath", PlistValue::string(name));
    const PlistValue brush = PlistValue::dictionary({{"BrushType", PlistValue::string("Stretch")},
                                                     {"BrushStyle", PlistValue::string(style)},
                                                     {"BrushPaths", paths}});
    return listData(PlistValue::array({brush}), platform::PropertyListFormat::binary);
}

// Adds a way to paste one value and look at the holder it ends up on, and registers the further
// classes that those holders need.
class LibraryValuePaste : public LibraryPresentation {
protected:
    // A static function of this name hides the one in the base class, so the base setup has to be
    // called here.
    static void SetUpTestSuite() {
        LibraryPresentation::SetUpTestSuite();
        registerAnnotationGraphicClasses();
        registerAutoDimensionGraphicClasses();
        installPathBrushes();
    }

    // Returns null when the paste added nothing or more than one element, or when the element's
    // graphic is no path. The pointer leads into the collection, which the next call empties, so a
    // result is to be used before calling again.
    const VLDBezier* pastedHolder(std::string_view type, const platform::PlistData& data) {
        elements.removeAll();
        const Ref<platform::MemoryPasteboard> board = platform::make<platform::MemoryPasteboard>("values");
        board->setData(data, type);
        view.pasteGraphicsWithPasteboard(*board, VLDLibPresentationView::kNotFound);
        if (elements.count() != 1)
            return nullptr;
        const auto* element = dynamic_cast<const VLDLibGraphicElement*>(elements.libElementAtIndex(0));
        // A wrong element is reported here without stopping, so the null case still has to be
        // handled in the return below.
        EXPECT_TRUE(element && element->propertiesOnlyTransfer()) << type;
        return element ? dynamic_cast<const VLDBezier*>(element->graphicElement()) : nullptr;
    }
};

} // namespace

TEST_F(LibraryValuePaste, ColoursBrushesAnnotationsAndDimensionsRideOnTheirHolders) {
    // The holder depends on the kind of value: a rounded rectangle shows a colour as its fill, an
    // annotation sits on a line, and a dimension on a line of its own class.
    const Ref<const platform::Color> red = platform::Color::calibratedRGB(1, 0, 0);
    platform::PlistData colorData;
    ASSERT_TRUE(platform::archivedDataWithObject(red.get(), &colorData, nullptr));
    const VLDBezier* color = pastedHolder("com.apple.cocoa.pasteboard.color", colorData);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->className(), "VLDRadiusRectangle");
    EXPECT_TRUE(color->graphicStyle()->drawsFill());
    EXPECT_TRUE(color->graphicStyle()->fillColor()->isEqual(*red));
    // The holder is named after the colour when the colour list knows a name for it, and Color
    // otherwise.
    EXPECT_EQ(elements.libElementAtIndex(0)->nameElement(),
              VLDColorList::colorNameWithColor(*red).value_or("Color"));

    // A copied annotation holds its text; one without text would not be stored with its holder.
    const Ref<VLDAnnotation> text = VLDAnnotation::initDefaultDefault();
    text->setTextContents(platform::make<platform::AttributedString>(std::string_view("Label")),
                          *VLDLine::propertyHolderLine());
    const VLDBezier* annotation =
        pastedHolder("com.tobrenn.dragndrop.annotation",
                     listData(text->propertyListRepresentation(), platform::PropertyListFormat::binary));
    ASSERT_NE(annotation, nullptr);
    EXPECT_EQ(annotation->className(), "VLDLine");
    EXPECT_EQ(elements.libElementAtIndex(0)->nameElement(), "Annotation");
    ASSERT_TRUE(annotation->annotation());

    const Ref<VLDDimension> measure = VLDDimension::initDefaultDefault();
    const VLDBezier* dimension =
        pastedHolder("com.tobrenn.dragndrop.dimension",
                     listData(measure->propertyListRepresentation(), platform::PropertyListFormat::binary));
    ASSERT_NE(dimension, nullptr);
    EXPECT_EQ(dimension->className(), "VLDAutoLine");
    EXPECT_EQ(elements.libElementAtIndex(0)->nameElement(), "Dimension");
    // A dimension is kept in the same place as an annotation, so the class of the holder and this
    // flag are what tell the two apart.
    const auto* carried = dynamic_cast<const VLDAnnotation*>(dimension->annotation().get());
    ASSERT_TRUE(carried);
    EXPECT_TRUE(carried->isDimensionAnnotation());

    // A brush painted with the host's style gets a dark grey holder that fills as its artwork does; one
    // painted with its own style keeps the holder's look. The name is the artwork's, else "Brush".
    const Ref<const VLDGraphicStyle> plain = VLDLine::propertyHolderLine()->graphicStyle();
    struct Case {
        const char* style;
        const char* name;
        const char* element;
        bool darkGrey;
    };
    // The first case has a named artwork and takes the holder's style, so both the name Leaf and
    // the grey fill are expected. The second has neither and falls back to Brush and the plain
    // look.
    for (const Case& c :
         {Case{"From Path", "Leaf", "Leaf", true}, Case{"From Brush", nullptr, "Brush", false}}) {
        const VLDBezier* brush = pastedHolder("com.tobrenn.dragndrop.brush", brushData(c.style, c.name));
        ASSERT_NE(brush, nullptr) << c.style;
        ASSERT_TRUE(brush->brush() && brush->brush()->brushIsOn()) << c.style;
        EXPECT_EQ(elements.libElementAtIndex(0)->nameElement(), c.element) << c.style;
        const VLDGraphicStyle& style = *brush->graphicStyle();
        if (c.darkGrey) {
            EXPECT_TRUE(style.drawsFill());
            // Dark grey, as near as the stored style keeps it (a line that is not drawn keeps no colour).
            EXPECT_NEAR(style.fillColor()->whiteComponent(), 1.0 / 3, 1e-6);
        } else {
            EXPECT_EQ(style.drawsFill(), plain->drawsFill());
        }
    }

    // Data that is no colour or brush array adds nothing.
    for (const char* type : {"com.apple.cocoa.pasteboard.color", "com.tobrenn.dragndrop.brush"})
        EXPECT_EQ(pastedHolder(type, platform::PlistData{1, 2, 3}), nullptr) << type;
}

// This test stands outside the fixture, so it registers the classes it needs itself. With no class
// set, or one that is not registered, the tool gives null, so callers have to check the result.
TEST(LibraryCreateTool, MakesANewDefaultGraphicOfItsClassAtEveryCall) {
    registerShapeGraphicClasses();
    registerTextBubbleClasses();
    const Ref<VLDLibCreateToolElement> tool = platform::make<VLDLibCreateToolElement>();
    EXPECT_FALSE(tool->graphicElement());
    tool->setClassStringLibCreateToolElement("NoSuchGraphic");
    EXPECT_FALSE(tool->graphicElement());

    tool->setClassStringLibCreateToolElement("VLDRadiusRectangle");
    const Ref<VLDGraphic> first = tool->graphicElement();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->className(), "VLDRadiusRectangle");
    // The first graphic is still held while the second is made, so differing addresses do prove
    // two objects; a placed graphic can be changed without affecting the next one.
    EXPECT_NE(first.get(), tool->graphicElement().get());
    ASSERT_TRUE(first->vldTransfer());
    EXPECT_EQ(first->vldTransfer()->settings(), VLDTransfer::defaultGraphicTransfer()->settings());

    // A bubble also takes the look of the drawing it is placed in.
    tool->setClassStringLibCreateToolElement("VLDRectangleTextBubble");
    const Ref<VLDGraphic> bubble = tool->graphicElement();
    ASSERT_TRUE(bubble && bubble->vldTransfer());
    // The reference points into the bubble's transfer, which the bubble keeps alive to the end of
    // the test. The brush is the one scope checked here that stays off.
    const VLDTransfer::Settings& scopes = bubble->vldTransfer()->settings();
    EXPECT_TRUE(scopes.fillColorScopeTransfer && scopes.lineStyleScopeTransfer &&
                scopes.colorAndStyleScopeTransfer && scopes.gradientScopeTransfer &&
                scopes.patternScopeTransfer && scopes.dashesScopeTransfer);
    EXPECT_FALSE(scopes.brushScopeTransfer);
}
