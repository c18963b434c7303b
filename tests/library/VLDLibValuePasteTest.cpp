// Single attribute values pasted into a library, by Paste and by the paste-special items.
#include "library/VLDLibPaletteMenu.h"

#include "LibraryPresentationFixture.h"
#include "preferences/AppHooksFakes.h"

#include "annotations/VLDAnnotation.h"
#include "annotations/VLDAutoConnector.h"
#include "annotations/VLDConnector.h"
#include "annotations/VLDDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDColorList.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "effects/VLDBrush.h"
#include "effects/VLDCrossOver.h"
#include "library/VLDLibDocument.h"
#include "shapes/PathBrush.h"
#include "shapes/VLDLine.h"

#include "platform/ArchiveStream.h"
#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

using platform::PlistData;
using platform::PlistValue;
using platform::Ref;

namespace {

// The error argument is null, so a list that fails to serialise is not reported here and would
// only show up later, as a failed expectation in the test that pastes the data.
PlistData binaryList(const PlistValue& list) {
    PlistData data;
    platform::PropertyListSerialization::dataFromPropertyList(list, platform::PropertyListFormat::binary,
                                                              &data, nullptr);
    return data;
}

// The key BrushPaths occurs at two levels: the outer one holds a dictionary with the brush's name,
// and the inner one an array of path dictionaries. The single path is a closed triangle 10 wide
// and 5 high. This is one brush only; the brush pasteboard type carries an array, so callers wrap
// the result.
PlistValue brushList(const char* name) {
    return PlistValue::dictionary(
        {{"BrushType", PlistValue::string("Stretch")},
         {"BrushPaths",
          PlistValue::dictionary(
              {{"NameBrushPath", PlistValue::string(name)},
               {"BrushPaths", PlistValue::array({PlistValue::dictionary(
                                  {{"SBrushPath", PlistValue::string("M0 0 L10 0 L10 5 Z")}})})}})}});
}

// A colour travels as an archived object, not as a property list like the other values, so
// binaryList cannot be used for it.
PlistData redColorData() {
    PlistData data;
    platform::archivedDataWithObject(platform::Color::calibratedRGB(1, 0, 0).get(), &data, nullptr);
    return data;
}

// A style filling blue with a 3-point line.
PlistData blueStyleData() {
    // The null property list gives a default style, and the lines below change just what the tests
    // look at.
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withImmutablePropertyList(PlistValue());
    style->setFillColor(platform::Color::calibratedRGB(0, 0, 1));
    style->setDrawsFill(true);
    style->setLineWidth(3);
    // The mutable style is first turned into a VLDGraphicStyle, because the list that gets written
    // is that of the immutable form.
    return binaryList(VLDGraphicStyle::withGraphicStyle(*style)->immutablePropertyList());
}

// Adds a document to the palette, elements and view inherited from LibraryPresentation, so that a
// test can also see whether a paste marks the document as edited.
class LibraryValues : public LibraryPresentation {
protected:
    // This static function hides the base's one, and GoogleTest calls only this one for the suite,
    // so the base setup has to be called explicitly. The registrations run once, before the first
    // test.
    static void SetUpTestSuite() {
        LibraryPresentation::SetUpTestSuite();
        registerAnnotationGraphicClasses();
        registerAutoDimensionGraphicClasses();
        installPathBrushes();
    }
    LibraryValues() { palette->setVLDLibDocument(document.get()); }
    // The palette was given a plain pointer. The destructor body runs before the members are
    // destroyed, so the palette lets go of the document while it still exists.
    ~LibraryValues() override { palette->setVLDLibDocument(nullptr); }

    // The pasteboard holding data of each type given.
    static Ref<platform::MemoryPasteboard>
    board(std::initializer_list<std::pair<std::string_view, PlistData>> data) {
        // An empty list gives a pasteboard without any type, which the tests use for the case
        // where nothing can be pasted. Note that setData takes the bytes first and the type
        // second, the reverse of the pairs.
        const Ref<platform::MemoryPasteboard> made = platform::make<platform::MemoryPasteboard>("values");
        for (const auto& [type, bytes] : data)
            made->setData(bytes, type);
        return made;
    }
    // Null means either that the count is not 1 or that the element is of another class, so one
    // check against null covers both. The pointer is borrowed from elements and should not be used
    // after removeAll.
    const VLDLibGraphicElement* onlyElement() const {
        return elements.count() == 1
                   ? dynamic_cast<const VLDLibGraphicElement*>(elements.libElementAtIndex(0))
                   : nullptr;
    }

    FakeAppHooks hooks;
    Ref<VLDLibDocument> document = platform::make<VLDLibDocument>();
};

// Runs tags 218 to 230 through the menu, first with an empty pasteboard and then with matching
// data. Tags 219 and 220 read the same style type, so the type alone does not identify the item.
TEST_F(LibraryValues, EachPasteSpecialItemMakesOneAttributeElementOfItsType) {
    const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
    annotation->setTextContents(platform::make<platform::AttributedString>(std::string_view("Label")),
                                *VLDLine::propertyHolderLine());
    struct Case {
        std::int64_t tag;
        std::string_view type;
        PlistData data;
    };
    const Case cases[] = {
        {218, "com.apple.cocoa.pasteboard.color", redColorData()},
        {219, "com.tobrenn.dragndrop.graphicstyle", blueStyleData()},
        {220, "com.tobrenn.dragndrop.graphicstyle", blueStyleData()},
        {221, "com.tobrenn.dragndrop.gradientfill",
         binaryList(VLDGradientFill::withImmutablePropertyList(PlistValue())->immutablePropertyList())},
        {222, "com.tobrenn.dragndrop.pattern",
         binaryList(VLDPattern::withImmutablePropertyList(PlistValue())->immutablePropertyList())},
        {223, "com.tobrenn.dragndrop.hatch",
         binaryList(VLDHatch::withImmutablePropertyList(PlistValue())->immutablePropertyList())},
        {224, "com.tobrenn.dragndrop.arrow",
         binaryList(VLDArrow::withImmutablePropertyList(PlistValue())->immutablePropertyList())},
        {225, "com.tobrenn.dragndrop.brush", binaryList(PlistValue::array({brushList("Leaf")}))},
        {226, "com.tobrenn.dragndrop.dashes",
         binaryList(VLDDashPattern::withImmutablePropertyList(PlistValue())->immutablePropertyList())},
        {227, "com.tobrenn.dragndrop.crossover",
         binaryList(VLDCrossOver::init()->propertyListRepresentation())},
        {228, "com.tobrenn.dragndrop.shadow",
         binaryList(VLDShadow::withImmutablePropertyList(PlistValue())->immutablePropertyList())},
        {229, "com.tobrenn.dragndrop.annotation", binaryList(annotation->propertyListRepresentation())},
        {230, "com.tobrenn.dragndrop.dimension",
         binaryList(VLDDimension::initDefaultDefault()->propertyListRepresentation())},
    };
    for (const Case& c : cases) {
        // The previous case leaves two elements and an edited document, so both are reset;
        // otherwise the checks for no change would fail from the second case on.
        elements.removeAll();
        document->updateChangeCount(platform::DocumentChange::cleared);
        const Ref<platform::MemoryPasteboard> empty = board({});
        EXPECT_FALSE(VLDLibPaletteMenu::validateMenuItemTag(c.tag, *empty)) << c.tag;
        // The item is performed although validation has just refused it: performing must itself
        // cope with absent data and not rely on the menu being disabled.
        VLDLibPaletteMenu::performMenuItemTag(*palette, c.tag, *empty);
        EXPECT_EQ(elements.count(), 0u) << c.tag << ": a pasteboard without the type changes nothing";
        EXPECT_FALSE(document->isDocumentEdited()) << c.tag << ": and marks nothing";

        const Ref<platform::MemoryPasteboard> offered = board({{c.type, c.data}});
        EXPECT_TRUE(VLDLibPaletteMenu::validateMenuItemTag(c.tag, *offered)) << c.tag;
        VLDLibPaletteMenu::performMenuItemTag(*palette, c.tag, *offered);
        const VLDLibGraphicElement* element = onlyElement();
        // This has to be an ASSERT, as the next line dereferences the pointer. A failure ends the
        // whole test, so later tags are not tried.
        ASSERT_NE(element, nullptr) << c.tag;
        EXPECT_TRUE(element->propertiesOnlyTransfer()) << c.tag;
        EXPECT_TRUE(document->isDocumentEdited()) << c.tag;
        // The list was emptied, so the new element sits at index 0, and pasting must also select
        // it.
        EXPECT_EQ(view.selectedCollectionIndices(), VLDLibPresentationView::IndexSet{0}) << c.tag;
        // A plain Paste of the same pasteboard makes an element too.
        VLDLibPaletteMenu::performMenuItemTag(*palette, VLDLibPaletteMenu::kPasteTag, *offered);
        // The first element is still selected here, so a count of 2 also shows that Paste adds an
        // element and does not replace the selected one.
        EXPECT_EQ(elements.count(), 2u) << c.tag;
    }
}

TEST_F(LibraryValues, AColourIsPastedAsAColourAndAStyleAsWhatTheItemAsks) {
    // A plain colour: Paste and Fill Color both give an element named from the colour list.
    for (const std::int64_t tag : {VLDLibPaletteMenu::kPasteTag, VLDLibPaletteMenu::kFillColorTag}) {
        elements.removeAll();
        VLDLibPaletteMenu::performMenuItemTag(*palette, tag,
                                              *board({{"com.apple.cocoa.pasteboard.color", redColorData()}}));
        ASSERT_NE(onlyElement(), nullptr) << tag;
        // The expected name comes from the same colour list lookup, with "Color" as the fallback,
        // so the test does not depend on what the list calls red.
        EXPECT_EQ(
            onlyElement()->nameElement(),
            VLDColorList::colorNameWithColor(*platform::Color::calibratedRGB(1, 0, 0)).value_or("Color"))
            << tag;
        EXPECT_TRUE(onlyElement()->graphicElement()->graphicStyle()->fillColor()->isEqual(
            *platform::Color::calibratedRGB(1, 0, 0)))
            << tag;
    }
    // A colour no list can hold (a grey) is a "Color".
    elements.removeAll();
    PlistData grey;
    platform::archivedDataWithObject(platform::Color::calibratedWhite(0.5).get(), &grey, nullptr);
    // Pasted through the view directly, with kNotFound given in place of an index.
    view.pasteGraphicsWithPasteboard(*board({{"com.apple.cocoa.pasteboard.color", grey}}),
                                     VLDLibPresentationView::kNotFound);
    ASSERT_NE(onlyElement(), nullptr);
    EXPECT_EQ(onlyElement()->nameElement(), "Color");

    // A colour beside a style: Paste and Fill Color take the colour, Line Style and Style the style.
    struct Case {
        std::int64_t tag;
        bool colour;
    };
    // Red in the colour data and blue in the style make the source visible: a red fill can only
    // come from the colour, and the line width of 3 was set only in the style.
    for (const Case& c :
         {Case{VLDLibPaletteMenu::kPasteTag, true}, Case{VLDLibPaletteMenu::kFillColorTag, true},
          Case{VLDLibPaletteMenu::kLineStyleTag, false}, Case{220, false}}) {
        elements.removeAll();
        VLDLibPaletteMenu::performMenuItemTag(
            *palette, c.tag,
            *board({{"com.apple.cocoa.pasteboard.color", redColorData()},
                    {"com.tobrenn.dragndrop.graphicstyle", blueStyleData()}}));
        ASSERT_NE(onlyElement(), nullptr) << c.tag;
        const VLDGraphicStyle& style = *onlyElement()->graphicElement()->graphicStyle();
        if (c.colour) {
            EXPECT_TRUE(style.fillColor()->isEqual(*platform::Color::calibratedRGB(1, 0, 0))) << c.tag;
        } else {
            EXPECT_NEAR(style.lineWidth(), 3, 1e-9) << c.tag;
        }
    }
    // Fill Color of a style alone: its fill colour, as a colour element.
    elements.removeAll();
    VLDLibPaletteMenu::performMenuItemTag(*palette, VLDLibPaletteMenu::kFillColorTag,
                                          *board({{"com.tobrenn.dragndrop.graphicstyle", blueStyleData()}}));
    ASSERT_NE(onlyElement(), nullptr);
    // The style fills with blue, so the name must be the one looked up for blue, not red.
    EXPECT_EQ(onlyElement()->nameElement(),
              VLDColorList::colorNameWithColor(*platform::Color::calibratedRGB(0, 0, 1)).value_or("Color"));
}

TEST_F(LibraryValues, DataThatIsNoPropertyListGivesTheValueClassesDefault) {
    // Three bytes that are neither a property list nor an archived colour.
    const PlistData junk{1, 2, 3};
    struct Case {
        std::string_view type;
        // How many elements the paste must leave: 1 where the value class falls back to its
        // default, 0 where the data is refused.
        std::size_t made;
    };
    const Case cases[] = {
        {"com.tobrenn.dragndrop.shadow", 1},
        {"com.tobrenn.dragndrop.dashes", 1},
        {"com.tobrenn.dragndrop.gradientfill", 1},
        {"com.tobrenn.dragndrop.crossover", 1},
        {"com.tobrenn.dragndrop.dimension", 1},
        // A brush needs an array of brushes, and a colour a colour.
        {"com.tobrenn.dragndrop.brush", 0},
        {"com.apple.cocoa.pasteboard.color", 0},
    };
    for (const Case& c : cases) {
        elements.removeAll();
        // Calling the view skips the menu's validation, so the outcome depends on how the paste
        // itself reads the bytes.
        view.pasteGraphicsWithPasteboard(*board({{c.type, junk}}), VLDLibPresentationView::kNotFound);
        EXPECT_EQ(elements.count(), c.made) << c.type;
    }
}

} // namespace
