#include "library/VLDLibElementView.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTransfer.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibElementGraphicView.h"
#include "library/VLDLibPalette.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

using IndexSet = VLDLibPresentationView::IndexSet;

Ref<VLDBezier> squareNamed(const std::string& name, double size = 10) {
    Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, size, size)));
    graphic->setNameGraphic(name);
    return graphic;
}

// A library shown in a palette, its presentation the element grid.
class LibraryPresentation : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }

    Ref<VLDLib> library = platform::make<VLDLib>();
    Ref<VLDLibPalette> palette = platform::make<VLDLibPalette>(library);
    VLDLibElementView& view = palette->libElementView();
    VLDLibCollectionElement& elements = library->libCollectionElement();

    void addNamed(std::initializer_list<const char*> names) {
        for (const char* name : names)
            elements.addLibElement(VLDLibGraphicElement::withGraphic(squareNamed(name), name, nullptr));
        view.numberOfLibElementsChanged();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        elements.loadElementNames(&found);
        return found;
    }
};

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
    unnamed->setNameGraphic(std::nullopt);
    view.pasteGraphicsWithArrayOfPropertyLists(
        {squareNamed("A")->propertyListRepresentation(), unnamed->propertyListRepresentation()}, {}, 0,
        nullptr);
    EXPECT_EQ(names()[0], unnamed->graphicTypeNameForMenu());
    EXPECT_EQ(names()[1], "A_01");
}

TEST_F(LibraryPresentation, MovedElementsKeepTheirOrderWhereTheTargetPointed) {
    struct Case {
        IndexSet moved;
        std::size_t target;
        std::vector<std::string> order;
        std::pair<std::size_t, std::size_t> range;
    };
    const Case cases[] = {
        {{1, 3}, 4, {"e0", "e2", "e4", "e1", "e3"}, {3, 2}},
        {{1, 3}, 0, {"e1", "e3", "e0", "e2", "e4"}, {0, 2}},
        {{4}, 99, {"e0", "e1", "e2", "e3", "e4"}, {4, 1}},
        {{}, 2, {"e0", "e1", "e2", "e3", "e4"}, {0, 0}},
    };
    for (const Case& c : cases) {
        elements.removeAll();
        addNamed({"e0", "e1", "e2", "e3", "e4"});
        EXPECT_EQ(view.moveElementsWithSet(c.moved, c.target), c.range) << "target " << c.target;
        EXPECT_EQ(names(), c.order) << "target " << c.target;
    }
}

TEST_F(LibraryPresentation, SelectedElementsTravelAsGraphicsOrAsOneActionTool) {
    EXPECT_TRUE(view.dictionaryWithIndexSet({0}).isNull());
    addNamed({"Door", "Window"});
    const PlistValue graphics = view.dictionaryWithIndexSet({0, 1, 7});
    ASSERT_EQ(graphics["GraphicsList"].count(), 2u);
    EXPECT_EQ(graphics["GraphicsList"].at(1)["Class"].stringValue(), "VLDBezier");
    EXPECT_TRUE(graphics["VLDActionTool"].isNull());

    // A renamed element gives its graphic its new name.
    elements.libElementAtIndex(0)->setNameElement("Front Door");
    EXPECT_EQ(*VLDGraphic::graphicWithPropertyListRepresentation(
                   view.dictionaryWithIndexSet({0})["GraphicsList"].at(0), nullptr)
                   ->nameGraphic(),
              "Front Door");

    Ref<VLDLibArrangeToolElement> arrange = platform::make<VLDLibArrangeToolElement>();
    arrange->setArrangeButtonTag(1005);
    elements.addLibElement(arrange);
    const PlistValue action = view.dictionaryWithIndexSet({0, 2});
    EXPECT_TRUE(action["GraphicsList"].isNull());
    EXPECT_EQ(action["VLDActionTool"]["ButtonTag"].stringValue(), "1005");
}

TEST_F(LibraryPresentation, ElementNamesAreCleanedAndMadeUnique) {
    struct Case {
        std::string typed;
        std::string cleaned;
    };
    const Case cases[] = {{"  Door", "Door"}, {" ", "Graphic"},        {"Do\nor", "Door"},
                          {"\nDoor", "Door"}, {"\x01\x02", "Graphic"}, {"Door ", "Door "}};
    for (const Case& c : cases)
        EXPECT_EQ(VLDLib::acceptableLibraryElementName(c.typed), c.cleaned) << c.typed;

    std::vector<std::string> reasons;
    palette->setInvalidNameHandler([&reasons](const std::string& reason) { reasons.push_back(reason); });
    addNamed({"Door", "Graphic"});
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
    const Case cases[] = {{300, 4, 75}, {200, 3, 200.0 / 3}, {50, 1, 50}, {64, 1, 64}};
    for (const Case& c : cases) {
        EXPECT_EQ(grid.nAcrossWithViewWidth(c.width), c.across) << c.width;
        EXPECT_NEAR(grid.widthElement(), c.side, 1e-9) << c.width;
    }
    addNamed({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    grid.setAvailableWidth(300);
    EXPECT_NEAR(grid.frame().size.height, 4 * 75, 1e-9);
    elements.removeAll();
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
        view.setSelectedCollectionIndexSet(c.before);
        click(c.clicked, c.flags);
        EXPECT_EQ(view.selectedCollectionIndices(), c.after) << "click on " << c.clicked;
    }
}

TEST_F(LibraryPresentation, AttributeValuesBecomeElementsThatOnlyHandThemOver) {
    Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowOn(true);
    const PlistValue shadowGraphics =
        VLDLibGraphicElement::shadowGraphicsListDictWithShadow(*VLDShadow::withShadow(*shadow));
    const PlistValue dashGraphics =
        VLDLibGraphicElement::dashGraphicsListDictWithDashPattern(*platform::make<VLDDashPattern>());
    addNamed({"Chair"});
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
    view.setNameField([&field] { return field; }, [&field](const std::string& shown) { field = shown; });
    view.selectLibElement(1);
    view.syncElementName();
    EXPECT_EQ(field, "Window");

    field = "Door";
    view.controlTextDidChange();
    view.elementNameTextFieldAction(field);
    EXPECT_EQ(*elements.libElementAtIndex(1)->nameElement(), "Door_01");

    field = "Door";
    view.controlTextDidChange();
    view.checkNameEditing();
    EXPECT_EQ(*elements.libElementAtIndex(1)->nameElement(), "Door");
}

TEST_F(LibraryPresentation, CellsShowTheElementsPictures) {
    addNamed({"black"});
    VLDLibElementGraphicView& grid = view.elementGraphicView();
    grid.setAvailableWidth(64);
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(64, 128, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    grid.drawRect(*context, grid.bounds());
    context->flushGraphics();
    const auto brightness = [&bitmap](int x, int y) {
        double rgba[4];
        bitmap->getRGBA(x, y, rgba);
        return rgba[0] + rgba[1] + rgba[2];
    };
    // The square's picture fills the cell inside its frame: its outline runs near the cell's top edge,
    // the middle is the square's white fill, and the spare row below is the grid's light background.
    double darkest = 3;
    for (int y = 5; y < 14; ++y)
        darkest = std::min(darkest, brightness(32, y));
    EXPECT_LT(darkest, 1.0);
    EXPECT_GT(brightness(32, 96), 2.5);
}

} // namespace
