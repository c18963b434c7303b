/*
 * Checks that a drawing library survives being written to a property list and read back, and that
 * its elements are named, moved, sorted, copied and drawn as the callers expect. The helpers build
 * libraries and collections in memory; the tests write them with propertyListRepresentation, load
 * the result into a new object and compare fields, element classes or a second writing. Drawing
 * tests use a recording context, a button path or a rendered pixel. The writer's form is
 * process-wide state, so it is changed only inside a scope object, and the shape classes must be
 * registered before graphics are read back.
 */
#include "library/VLDLib.h"

#include "CommaDecimalLocale.h"
#include "HeldRangeCases.h"

#include "attributes/VLDGraphicStyle.h"
#include "document/DocumentTypes.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "images/VLDImage.h"
#include "library/VLDLibCollectionElement.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRadiusRectangle.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <clocale>

using platform::PlistValue;
using platform::Ref;

namespace {

// Switches the process-wide writer form for one block. The destructor also runs when a failed
// ASSERT returns early, so later tests still start from the default form. It sets the default and
// not the value found on entry, so an inner scope would end an outer one's setting too.
class WriterFormScope {
public:
    explicit WriterFormScope(std::int32_t setting) { setReverseCompatible(setting); }
    ~WriterFormScope() { setReverseCompatible(kReverseCompatibleDefault); }
};

// A filled square named by its tag string, its style shared by every square of a colour.
Ref<VLDBezier> square(double x, const std::string& tag) {
    Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(x, 0, 10, 10)));
    graphic->setGraphicTagString(tag);
    // The style is changed on a mutable copy and then turned back into a VLDGraphicStyle, so the
    // style the graphic came with is not edited. Every square gets the same fill, which gives a
    // library of several squares equal styles to share.
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
    style->setDrawsFill(true);
    style->setFillColor(platform::Color::calibratedRGB(0.25, 0.5, 0.75));
    graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    return graphic;
}

// The one name serves both as the element's name and as the graphic's tag string, so a test can
// check either after reading and knows what to expect.
Ref<VLDLibElement> graphicElement(const std::string& name, double x) {
    Ref<VLDLibGraphicElement> element = platform::make<VLDLibGraphicElement>();
    element->setNameElement(name);
    element->setGraphicElement(square(x, name));
    return element;
}

// A library of every element kind: two graphics sharing a style, a creation tool, an arrange button and a
// nested collection holding one more graphic.
Ref<VLDLib> furnitureLibrary() {
    Ref<VLDLib> library = platform::make<VLDLib>();
    // Tests address these members by position: 0 and 1 are the graphics, 2 the creation tool, 3
    // the arrange button and 4 the nested collection. Adding a member anywhere but at the end
    // breaks those lookups.
    VLDLibCollectionElement& root = library->libCollectionElement();
    root.addLibElement(graphicElement("Chair", 0));
    root.addLibElement(graphicElement("Table", 20));
    Ref<VLDLibCreateToolElement> tool = platform::make<VLDLibCreateToolElement>();
    tool->setNameElement("Oval");
    tool->setClassStringLibCreateToolElement("VLDOval");
    root.addLibElement(tool);
    Ref<VLDLibArrangeToolElement> arrange = platform::make<VLDLibArrangeToolElement>();
    arrange->setNameElement("Align Left");
    arrange->setArrangeButtonTag(1005);
    root.addLibElement(arrange);
    Ref<VLDLibCollectionElement> nested = platform::make<VLDLibCollectionElement>();
    nested->setNameElement("Kitchen");
    nested->addLibElement(graphicElement("Sink", 40));
    root.addLibElement(nested);
    return library;
}

// The names come out as one flat list in member order, with a nested collection's members at the
// collection's own place, so "Sink" follows "Align Left".
std::vector<std::string> elementNames(const VLDLib& library) {
    std::vector<std::string> names;
    library.libCollectionElement().loadElementNames(&names);
    return names;
}

// The stored elements of two libraries are the same, the nested collection's members included (a
// collection's own name is written but not read back).
void expectSameElements(const PlistValue& a, const PlistValue& b) {
    // Only the elements are compared, not the frame, time stamps or other library fields. The
    // count is asserted first because at(i) below is used on both arrays; a failed ASSERT here
    // leaves this helper but not the test that called it.
    const PlistValue first = a["LibCollection"]["LibElements"];
    const PlistValue second = b["LibCollection"]["LibElements"];
    ASSERT_EQ(first.count(), second.count());
    for (std::size_t i = 0; i < first.count(); ++i) {
        // A nested collection loses its name on reading, so comparing its whole dictionary would
        // fail for "Kitchen". Only its LibElements are compared, which allows for one level: a
        // named collection inside a nested one would still be reported as different.
        if (first.at(i)["ClassElement"].stringValue() == VLDLibCollectionElement::kClassName)
            EXPECT_EQ(first.at(i)["LibElements"], second.at(i)["LibElements"]) << "element " << i;
        else
            EXPECT_EQ(first.at(i), second.at(i)) << "element " << i;
    }
}

// Graphics read back are built as their own classes, not kept as unknown ones.
class VLDLibTest : public ::testing::Test {
protected:
    // Runs once, before the first test of this fixture. The dynamic_cast checks for VLDBezier
    // depend on it, so a test that reads graphics back belongs in TEST_F and not in a plain TEST.
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
};

} // namespace

// Every field is set to a value of its own, written, and read into a new library. The stored texts
// are checked separately, because a writer and reader that agreed on a wrong format would still
// pass the round trip.
TEST_F(VLDLibTest, WritesAndReadsBackEveryFieldAndElement) {
    Ref<VLDLib> library = furnitureLibrary();
    library->setPaletteFrameLib(platform::makeRect(300, 500, 150, 612.5));
    library->setPresentationLib(VLDLib::kPresentationButton);
    library->setNonButtonPresentationLib(VLDLib::kPresentationElement);
    library->setNonButtonPaletteSize({180, 420});
    library->setButtonPaletteSize({96, 240});
    library->setNByLibButtons(3);
    library->setVerticalLibButtons(false);
    library->setNameGraphicViewHeightLib(88.25);
    // Counted in seconds from 1970 in UTC: 1,700,000,000 is 2023-11-14 22:13:20, the text expected
    // below. The save stamp is 321 seconds later, so the two cannot be swapped unnoticed.
    library->setCreateTimeStamp(platform::Date{1'700'000'000});
    library->setSaveTimeStamp(platform::Date{1'700'000'321});
    library->setPathLib("/home/u/Libraries");
    library->setTitleLib("Furniture");
    library->setFileTypeLib(kDocumentTypeLibraryText);

    const PlistValue written = library->propertyListRepresentation();
    // Stored texts: the origin with six decimals, sizes trimmed, names unlocalised.
    EXPECT_EQ(written["xFrame"].stringValue(), "300.000000");
    EXPECT_EQ(written["widthFrame"].stringValue(), "150");
    EXPECT_EQ(written["heightFrame"].stringValue(), "612.5");
    EXPECT_EQ(written["DisplayMode"].stringValue(), "Button");
    EXPECT_EQ(written["NonButtonPresentationLib"].stringValue(), "Element");
    EXPECT_EQ(written["VerticalLibButtons"].stringValue(), "NO");
    // The path is put together from the folder, the title and an extension chosen by the file
    // type: "/home/u/Libraries", "Furniture" and ".vmdrawlib" for a text library.
    EXPECT_EQ(written["FilePath"].stringValue(), "/home/u/Libraries/Furniture.vmdrawlib");
    EXPECT_EQ(written["VLDCreateTimeStamp"].stringValue(), "2023-11-14 22:13:20 +0000");
    // The change stamp was never set, so its key is left out, and the library read back has no
    // change stamp either.
    EXPECT_TRUE(written["VLDChangeTimeStamp"].isNull());
    EXPECT_EQ(written["LibCollection"]["LibElements"].at(3)["ButtonTag"].stringValue(), "1005");

    Ref<VLDLib> read = platform::make<VLDLib>();
    read->loadPropertyListRepresentation(written);
    EXPECT_EQ(read->paletteFrameLib(), library->paletteFrameLib());
    EXPECT_EQ(read->presentationLib(), VLDLib::kPresentationButton);
    EXPECT_EQ(read->nonButtonPresentationLib(), VLDLib::kPresentationElement);
    EXPECT_EQ(read->nonButtonPaletteSize(), (platform::Size{180, 420}));
    EXPECT_EQ(read->buttonPaletteSize(), (platform::Size{96, 240}));
    EXPECT_EQ(read->nByLibButtons(), 3u);
    EXPECT_FALSE(read->verticalLibButtons());
    // 88.25, like the 612.5 of the frame, is exact in binary and short in decimal, so it passes
    // through text unchanged and can be compared without a tolerance.
    EXPECT_EQ(read->nameGraphicViewHeightLib(), 88.25);
    EXPECT_EQ(read->createTimeStamp(), library->createTimeStamp());
    EXPECT_EQ(read->saveTimeStamp(), library->saveTimeStamp());
    EXPECT_FALSE(read->changeTimeStamp());
    // "Kitchen" is missing on purpose: the nested collection comes back without a name, while its
    // member "Sink" is still listed.
    EXPECT_EQ(elementNames(*read),
              (std::vector<std::string>{"Chair", "Table", "Oval", "Align Left", "Sink"}));

    const VLDLibCollectionElement& root = read->libCollectionElement();
    // The nested collection counts as one member, so the root has five although it leads to three
    // graphics, a tool and an arrange button. The assertion guards the fixed indexes used below.
    ASSERT_EQ(root.count(), 5u);
    const auto* chair = dynamic_cast<const VLDLibGraphicElement*>(root.libElementAtIndex(0));
    ASSERT_TRUE(chair && chair->graphicElement());
    EXPECT_TRUE(dynamic_cast<const VLDBezier*>(chair->graphicElement())) << "built as its own class";
    EXPECT_EQ(chair->graphicElement()->graphicTagString(), "Chair");
    const auto* tool = dynamic_cast<const VLDLibCreateToolElement*>(root.libElementAtIndex(2));
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->classStringLibCreateToolElement(), "VLDOval");
    const auto* arrange = dynamic_cast<const VLDLibArrangeToolElement*>(root.libElementAtIndex(3));
    ASSERT_TRUE(arrange);
    EXPECT_EQ(arrange->arrangeButtonTag(), 1005);
    // A nested collection keeps its members, not its own name.
    const auto* nested = dynamic_cast<const VLDLibCollectionElement*>(root.libElementAtIndex(4));
    ASSERT_TRUE(nested);
    EXPECT_FALSE(nested->nameElement());
    EXPECT_EQ(nested->count(), 1u);
    // Read back, the library writes the same dictionary again.
    expectSameElements(read->propertyListRepresentation(), written);
}

// Writes one library in both forms and shows that the compact one differs in layout but not in
// content. The equal styles of the squares are what gives the store something to hold.
TEST_F(VLDLibTest, SharedValuesGoIntoTheStoreOnlyInTheReverseCompatibleForm) {
    const Ref<VLDLib> library = furnitureLibrary();
    const PlistValue full = library->propertyListRepresentation();
    EXPECT_TRUE(full["ArchiveMatchStore"].isNull());
    PlistValue compact;
    {
        // The scope covers this one writing only. The libraries read below are written again in
        // the default form, which is why both can be compared with the full dictionary.
        const WriterFormScope form(kReverseCompatibleMobileFriendly);
        compact = library->propertyListRepresentation();
    }
    ASSERT_TRUE(compact["ArchiveMatchStore"].isDictionary());
    EXPECT_NE(compact["LibCollection"], full["LibCollection"]);
    // Both read back alike: the compact graphics resolve their references through the store.
    Ref<VLDLib> fromFull = platform::make<VLDLib>();
    fromFull->loadPropertyListRepresentation(full);
    Ref<VLDLib> fromCompact = platform::make<VLDLib>();
    fromCompact->loadPropertyListRepresentation(compact);
    expectSameElements(fromCompact->propertyListRepresentation(), full);
    expectSameElements(fromFull->propertyListRepresentation(), full);
}

// Each case loads one dictionary into a library that already holds values, to tell a missing key,
// which leaves the value alone, from a key with an unusable value, which replaces or clears it.
// For example, "Icons" gives the name presentation, and a height of 900 without a width leaves the
// size at 150 x 600.
TEST_F(VLDLibTest, ReadingKeepsWhatIsMissingAndRefusesWhatIsWrong) {
    struct Case {
        const char* name;
        PlistValue library;
        std::int32_t presentation;
        bool vertical;
        platform::Size nonButtonSize;
        // The member count expected after loading. It is used only if the case's dictionary has a
        // LibCollection; otherwise the count must stay what it was before, whatever stands here.
        std::size_t elements;
        bool created;
    };
    const PlistValue goodStamp = PlistValue::string("2023-11-14 22:13:20 +0000");
    const auto dictionary = [](std::initializer_list<platform::PlistDictionary::Entry> entries) {
        return PlistValue::dictionary(platform::PlistDictionary(entries));
    };
    // Of the three entries only the first makes an element: the second names a class that is no
    // library element and the third is a string, not a dictionary. The expected count is therefore
    // 1, and the bad entries do not stop the reading.
    const PlistValue oneElement = dictionary(
        {{"ClassElement", PlistValue::string("VLDLibCollectionElement")},
         {"LibElements", PlistValue::array({dictionary({{"ClassElement", PlistValue::string("VLDLibElement")},
                                                        {"NameElement", PlistValue::string("Kept")}}),
                                            dictionary({{"ClassElement", PlistValue::string("NSObject")}}),
                                            PlistValue::string("not an element")})}});
    const Case cases[] = {
        {"an empty dictionary keeps the new library's values",
         dictionary({}),
         VLDLib::kPresentationName,
         true,
         {150, 600},
         0,
         true},
        {"presentation names read exactly, lower-case yes is no",
         dictionary({{"DisplayMode", PlistValue::string("Element")},
                     {"VerticalLibButtons", PlistValue::string("yes")}}),
         VLDLib::kPresentationElement,
         false,
         {150, 600},
         0,
         true},
        {"an unknown presentation is the name presentation",
         dictionary({{"DisplayMode", PlistValue::string("Icons")}}),
         VLDLib::kPresentationName,
         true,
         {150, 600},
         0,
         true},
        {"a size needs both its keys",
         dictionary({{"NonButtonPaletteHeight", PlistValue::string("900")}}),
         VLDLib::kPresentationName,
         true,
         {150, 600},
         0,
         true},
        {"entries making no element are skipped",
         dictionary({{"LibCollection", oneElement}}),
         VLDLib::kPresentationName,
         true,
         {150, 600},
         1,
         true},
        {"a root that is no collection leaves an empty one",
         dictionary({{"LibCollection", dictionary({{"ClassElement", PlistValue::string("VLDLibElement")}})}}),
         VLDLib::kPresentationName,
         true,
         {150, 600},
         0,
         true},
        {"an unreadable time stamp clears it",
         dictionary({{"VLDCreateTimeStamp", PlistValue::string("yesterday")}}),
         VLDLib::kPresentationName,
         true,
         {150, 600},
         0,
         false},
    };
    for (const Case& c : cases) {
        Ref<VLDLib> library = platform::make<VLDLib>();
        // A known stamp is set beforehand, so a missing key shows as a stamp still present and the
        // text "yesterday" as one that has been cleared.
        library->setCreateTimeStamp(platform::Date{1'000});
        // One member is in place before loading, so keeping the old collection (count 1) can be
        // told from replacing it with an empty one (count 0), as happens when the stored root is
        // no collection.
        library->libCollectionElement().addLibElement(platform::make<VLDLibElement>());
        const std::size_t before = library->libCollectionElement().count();
        library->loadPropertyListRepresentation(c.library);
        EXPECT_EQ(library->presentationLib(), c.presentation) << c.name;
        EXPECT_EQ(library->verticalLibButtons(), c.vertical) << c.name;
        EXPECT_EQ(library->nonButtonPaletteSize(), c.nonButtonSize) << c.name;
        // The presence of the key decides, not whether its value was usable: a LibCollection of
        // the wrong class still replaces the members.
        const bool replaced = !c.library["LibCollection"].isNull();
        EXPECT_EQ(library->libCollectionElement().count(), replaced ? c.elements : before) << c.name;
        EXPECT_EQ(library->createTimeStamp().has_value(), c.created) << c.name;
    }
}

TEST_F(VLDLibTest, TheFrameOriginIsWrittenWithAPointUnderACommaLocale) {
    // Lives to the end of the test, so both the writing and the reading back take place under the
    // decimal comma.
    const CommaDecimalLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma could be set";
    // Confirms that the C library really uses the comma now. Without this the checks below would
    // also pass under a point locale and prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    Ref<VLDLib> library = platform::make<VLDLib>();
    // The origin needs a fraction and a negative number here: formatting that followed the locale
    // would give "300,250000", and reading that followed it could stop at the point and lose the
    // .25.
    library->setPaletteFrameLib(platform::makeRect(300.25, -12.5, 150, 600));
    const PlistValue written = library->propertyListRepresentation();
    EXPECT_EQ(written["xFrame"].stringValue(), "300.250000");
    EXPECT_EQ(written["yFrame"].stringValue(), "-12.500000");
    EXPECT_EQ(written["widthFrame"].stringValue(), "150");
    Ref<VLDLib> read = platform::make<VLDLib>();
    read->loadPropertyListRepresentation(written);
    EXPECT_EQ(read->paletteFrameLib(), library->paletteFrameLib());
}

// Goes through the identity step by step: none without a title, the title alone while there is no
// path, and the full file path once folder and type are set. The order of the setters matters,
// because each check sees only what has been set so far.
TEST_F(VLDLibTest, IdentifiesItselfByItsFileOrItsTitle) {
    Ref<VLDLib> library = platform::make<VLDLib>();
    EXPECT_FALSE(library->libIDString());
    library->setTitleLib("Doors");
    EXPECT_EQ(library->libIDString(), "Doors");
    library->setPathLib("/libs");
    library->setFileTypeLib(kDocumentTypeLibraryBinary);
    EXPECT_EQ(library->libIDString(), "/libs/Doors.vmdrawlibb");
    // The configuration dictionary must lead back to the same path as libIDString, and an empty
    // dictionary must give no path rather than an empty text.
    EXPECT_EQ(VLDLib::returnLibPathWithConfigDict(library->returnConfigDict()), "/libs/Doors.vmdrawlibb");
    EXPECT_FALSE(VLDLib::returnLibPathWithConfigDict(PlistValue::dictionary()));
    EXPECT_EQ(VLDLib::presentationLibStrings().size(), 3u);
    library->setMenuTagLibrary(4711);
    EXPECT_EQ(library->menuTagLibrary(), 4711);
}

namespace {

Ref<VLDLibElement> named(const char* name) {
    Ref<VLDLibElement> element = platform::make<VLDLibElement>();
    // A null name leaves the element unnamed, which is not the same as an empty name. The test
    // also keeps std::string from being built from a null pointer, which is undefined.
    if (name)
        element->setNameElement(std::string(name));
    return element;
}

Ref<VLDLibCollectionElement> collectionOf(std::initializer_list<const char*> names) {
    Ref<VLDLibCollectionElement> collection = platform::make<VLDLibCollectionElement>();
    for (const char* name : names)
        collection->addLibElement(named(name));
    return collection;
}

// An unnamed member is shown as "-", so it keeps its place in the list. A member really named "-"
// could not be told from it.
std::vector<std::string> namesOf(const VLDLibCollectionElement& collection) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < collection.count(); ++i)
        names.push_back(collection.libElementAtIndex(i)->nameElement().value_or("-"));
    return names;
}

} // namespace

TEST_F(VLDLibTest, MembersAreFoundAndMovedByName) {
    const Ref<VLDLibCollectionElement> empty = collectionOf({});
    EXPECT_EQ(empty->indexOfElementWithName("Door"), VLDLibElement::kNotFound);
    const Ref<VLDLibCollectionElement> doors = collectionOf({"Window", "Door", "Door"});
    // Two members are called "Door", at 1 and 2; the lookup returns the first. Names are compared
    // with case, so "door" is not found.
    EXPECT_EQ(doors->indexOfElementWithName("Door"), 1u);
    EXPECT_EQ(doors->indexOfElementWithName("door"), VLDLibElement::kNotFound);

    using Set = std::set<std::size_t>;
    // The result is an optional set, and a miss has two forms: no names, or a single unknown name,
    // gives no set at all, while several unknown names give an empty set. A duplicate name adds
    // only its first position, so "Door" gives {1} and not {1, 2}.
    EXPECT_FALSE(doors->indexSetForNames({}));
    EXPECT_FALSE(doors->indexSetForNames({"Gate"}));
    EXPECT_EQ(doors->indexSetForNames({"Door"}), Set{1});
    EXPECT_EQ(doors->indexSetForNames({"Gate", "Fence"}), Set{});
    EXPECT_EQ(doors->indexSetForNames({"Door", "Gate", "Window"}), (Set{0, 1}));

    struct Case {
        std::vector<std::string> names;
        std::size_t target;
        std::vector<std::string> expected;
    };
    // The target is a position in the order before anything is removed. Moving c and a to 2 in a b
    // c d leaves b and d; only b stood before position 2, so the pair goes in after b: b c a d.
    // The moved members take the order of the names given. Unknown names are skipped, a repeated
    // name moves its member once, and a target past the end, such as 99, means the end.
    const Case cases[] = {
        {{"b", "c"}, 4, {"a", "d", "b", "c"}}, {{"b", "c"}, 0, {"b", "c", "a", "d"}},
        {{"c", "a"}, 2, {"b", "c", "a", "d"}}, {{"d", "x", "a"}, 1, {"d", "a", "b", "c"}},
        {{"b"}, 1, {"a", "b", "c", "d"}},      {{"a", "a"}, 99, {"b", "c", "d", "a"}},
        {{}, 2, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        const Ref<VLDLibCollectionElement> collection = collectionOf({"a", "b", "c", "d"});
        collection->moveElementsWithNames(c.names, c.target);
        EXPECT_EQ(namesOf(*collection), c.expected) << "target " << c.target;
    }
}

TEST_F(VLDLibTest, SortingPutsUnnamedMembersFirstAndKeepsEqualNamesInOrder) {
    // The two members named "b" start at 0 and 5 with others between them, so an unstable sort
    // could swap them. "B" is expected before "a" because capitals sort ahead of small letters,
    // not beside them.
    const Ref<VLDLibCollectionElement> collection = collectionOf({"b", nullptr, "B", "a", nullptr, "b"});
    // The elements are remembered by address, since their equal names could not show which one
    // came first after sorting. The collection keeps the objects alive while they change places.
    VLDLibElement* firstB = collection->libElementAtIndex(0);
    VLDLibElement* secondB = collection->libElementAtIndex(5);
    collection->sortLibElements();
    EXPECT_EQ(namesOf(*collection), (std::vector<std::string>{"-", "-", "B", "a", "b", "b"}));
    EXPECT_EQ(collection->libElementAtIndex(4), firstB);
    EXPECT_EQ(collection->libElementAtIndex(5), secondB);
}

TEST_F(VLDLibTest, CopiesShareCollectionMembersButNotGraphics) {
    const Ref<VLDLibCollectionElement> collection = collectionOf({"Chair"});
    collection->addLibElement(graphicElement("Table", 0));
    const Ref<VLDLibElement> copied = collection->copy();
    auto* copy = dynamic_cast<VLDLibCollectionElement*>(copied.get());
    ASSERT_TRUE(copy);
    // The new name is set through the copy and read through the original: both collections hold
    // the same element objects, so a change to a member shows in both.
    copy->libElementAtIndex(0)->setNameElement("Stool");
    EXPECT_EQ(collection->libElementAtIndex(0)->nameElement(), "Stool");

    const auto* table = dynamic_cast<VLDLibGraphicElement*>(collection->libElementAtIndex(1));
    const Ref<VLDLibElement> tableCopy = table->copy();
    const auto* copiedTable = dynamic_cast<VLDLibGraphicElement*>(tableCopy.get());
    ASSERT_TRUE(copiedTable && copiedTable->graphicElement());
    // A graphic element copies its graphic, so the addresses must differ, while the name and the
    // graphic's own class carry over.
    EXPECT_NE(copiedTable->graphicElement(), table->graphicElement());
    EXPECT_EQ(copiedTable->nameElement(), "Table");
    EXPECT_TRUE(dynamic_cast<const VLDBezier*>(copiedTable->graphicElement()));

    Ref<VLDLibArrangeToolElement> arrange = platform::make<VLDLibArrangeToolElement>();
    arrange->setArrangeButtonTag(1005);
    const Ref<VLDLibElement> arrangeCopy = arrange->copy();
    // The cast is to a reference, so a copy of the wrong class throws std::bad_cast and fails the
    // test instead of giving a null pointer to follow.
    EXPECT_EQ(dynamic_cast<VLDLibArrangeToolElement&>(*arrangeCopy).arrangeButtonTag(), 1005);
}

// Stores the same picture with and without the mark and reads each in a fresh element. Without the
// mark the element itself is still read; only its icon image stays null.
TEST_F(VLDLibTest, APictureIsReadOnlyWhenItCarriesTheImageVersionMark) {
    const PlistValue picture = square(0, "pic")->propertyListRepresentation();
    PlistValue marked = picture;
    marked.set("PostSnowLeopardChangesImage", PlistValue::string("YES"));
    struct Case {
        const char* name;
        PlistValue stored;
        bool read;
    };
    const Case cases[] = {{"with the mark", marked, true}, {"without the mark", picture, false}};
    for (const Case& c : cases) {
        PlistValue element = graphicElement("Chair", 0)->propertyListRepresentation();
        element.set("GraphicIconImage", c.stored);
        const Ref<VLDLibElement> read =
            VLDLibElement::elementLibWithPropertyListRepresentation(element, nullptr);
        const auto* graphic = dynamic_cast<const VLDLibGraphicElement*>(read.get());
        ASSERT_TRUE(graphic) << c.name;
        EXPECT_EQ(graphic->graphicIconImage() != nullptr, c.read) << c.name;
    }
    // An arrange tool without its tag reads 0.
    const Ref<VLDLibElement> arrange = VLDLibElement::elementLibWithPropertyListRepresentation(
        PlistValue::dictionary({{"ClassElement", PlistValue::string("VLDLibArrangeToolElement")}}), nullptr);
    EXPECT_EQ(dynamic_cast<VLDLibArrangeToolElement&>(*arrange).arrangeButtonTag(), 0);
}

namespace {

// A 20 x 20 pixel picture as a tool's icon graphic.
Ref<VLDGraphic> toolIcon() {
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(20, 20, 8, 4, true, false, "NSDeviceRGBColorSpace");
    const Ref<VLDImage> icon = platform::make<VLDImage>();
    icon->setImagePoint({0, 0});
    icon->setImage(platform::Image::imageWithBitmapImageRep(bitmap));
    return icon;
}

// The library's palette frame with one of its four numbers (x, y, width, height) replaced.
platform::Rect frameWith(const VLDLib& lib, int part, double value) {
    // Works on a copy of the frame, so the other three numbers go back through the setter as they
    // were. The part must be 0 to 3, in the order of the pointer array below; it is not checked.
    platform::Rect frame = lib.paletteFrameLib();
    double* parts[] = {&frame.origin.x, &frame.origin.y, &frame.size.width, &frame.size.height};
    *parts[part] = value;
    return frame;
}

// Each entry gives a stored key, a setter, a getter and the lowest value the field may hold.
// Positions may be negative, down to kMinStoredReal, while widths and heights stop at 0. No
// graphic is read here, so the test does without the fixture.
TEST(VLDLib, SettersHoldTheStoredRanges) {
    using L = VLDLib;
    const HeldRange<L> fields[] = {
        {"xFrame", [](L& l, double v) { l.setPaletteFrameLib(frameWith(l, 0, v)); },
         [](const L& l) { return l.paletteFrameLib().origin.x; }, vld_stored::kMinStoredReal},
        {"yFrame", [](L& l, double v) { l.setPaletteFrameLib(frameWith(l, 1, v)); },
         [](const L& l) { return l.paletteFrameLib().origin.y; }, vld_stored::kMinStoredReal},
        {"widthFrame", [](L& l, double v) { l.setPaletteFrameLib(frameWith(l, 2, v)); },
         [](const L& l) { return l.paletteFrameLib().size.width; }, 0},
        {"heightFrame", [](L& l, double v) { l.setPaletteFrameLib(frameWith(l, 3, v)); },
         [](const L& l) { return l.paletteFrameLib().size.height; }, 0},
        {"NonButtonPaletteWidth",
         [](L& l, double v) {
             // A size is set as a whole, so the side not under test is read from the library and
             // handed back unchanged.
             l.setNonButtonPaletteSize({v, l.nonButtonPaletteSize().height});
         },
         [](const L& l) { return l.nonButtonPaletteSize().width; }, 0},
        {"ButtonPaletteHeight",
         [](L& l, double v) {
             l.setButtonPaletteSize({l.buttonPaletteSize().width, v});
         },
         [](const L& l) { return l.buttonPaletteSize().height; }, 0},
        {"NameGraphicViewHeightLib", [](L& l, double v) { l.setNameGraphicViewHeightLib(v); },
         [](const L& l) { return l.nameGraphicViewHeightLib(); }, 0},
    };
    expectHeldRanges<L>(fields, [] { return platform::make<L>(); });
}

} // namespace

TEST_F(VLDLibTest, ElementsThatHandOverAttributesArePicturedOnADashedPlate) {
    // A wide, low bar: fitted, it leaves the upper part of a square picture clear.
    const auto bar = [] {
        Ref<VLDBezier> graphic = square(100, "bar");
        // Replaces the 10 x 10 path of the square with one of 10 x 2, keeping its fill. Scaled
        // evenly to a width of 40 it is at most 8 high.
        graphic->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(100, 0, 10, 2)));
        return graphic;
    };
    Ref<VLDLibArrangeToolElement> arrange = platform::make<VLDLibArrangeToolElement>();
    arrange->setIconLibElement(bar());
    const platform::Rect cell = platform::makeRect(0, 0, 40, 40);
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    arrange->drawTransferIconInRect(*context, cell);
    // The plate comes first in the log, its fill before its outline, so that the stroke lies on
    // top. The size is asserted because entries 0 and 1 are read next.
    ASSERT_GE(context->log().size(), 2u);
    EXPECT_NE(context->log()[0].find("fill"), std::string::npos) << context->log()[0];
    EXPECT_NE(context->log()[1].find("stroke"), std::string::npos);
    EXPECT_NE(context->log()[1].find("width 1.5"), std::string::npos) << context->log()[1];
    // The plate is the cell drawn in by 1.5 on each side: 40 - 2 x 1.5 = 37.
    EXPECT_EQ(arrange->buttonPath().bounds(), platform::makeRect(1.5, 1.5, 37, 37));
    EXPECT_EQ(arrange->buttonPath().lineWidth(), 1.5) << "kept for the buttons drawn later";

    // The plate's colour shows near the top edge of the arrange picture; the plain picture of a
    // creation tool leaves it clear.
    const auto topEdgePixel = [](const Ref<platform::Image>& image) {
        EXPECT_TRUE(image);
        unsigned samples[4] = {};
        // The point lies inside the plate, whose edge is at 1.5, but clear of the bar. It
        // therefore shows the plate's colour or, where no plate is drawn, an alpha of 0 in the
        // fourth sample.
        image->representations().front()->getPixel(20, 8, samples);
        return std::vector<unsigned>(samples, samples + 4);
    };
    EXPECT_EQ(topEdgePixel(arrange->iconImageWithRect(cell)), (std::vector<unsigned>{224, 230, 177, 255}));
    Ref<VLDLibCreateToolElement> create = platform::make<VLDLibCreateToolElement>();
    create->setIconLibElement(bar());
    EXPECT_EQ(topEdgePixel(create->iconImageWithRect(cell))[3], 0u);
    // A rectangle only 2 wide gives no picture at all, so callers must allow for a null image.
    EXPECT_FALSE(create->graphicIconImageWithRect(platform::makeRect(0, 0, 2, 10)));
}

TEST_F(VLDLibTest, AnIconIsFittedIntoItsRectangleOnlyOnce) {
    Ref<VLDLibGraphicElement> element = platform::make<VLDLibGraphicElement>();
    // The square starts at x = 100, well outside the 24 x 24 cell, so the first draw has to move
    // and scale it for the checks on its centre and size to hold.
    element->setIconLibElement(square(100, "icon"));
    const platform::Rect cell = platform::makeRect(0, 0, 24, 24);
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    element->drawIconInRect(*context, cell);
    const platform::Rect fitted = element->iconLibElement()->visibleBounds();
    EXPECT_NEAR(fitted.origin.x + fitted.size.width / 2, 12, 0.5);
    EXPECT_NEAR(fitted.origin.y + fitted.size.height / 2, 12, 0.5);
    EXPECT_NEAR(std::max(fitted.size.width, fitted.size.height), 24, 0.3);
    // Drawing changes the icon graphic itself, not just what is painted. Its stored form is taken
    // after the first draw and must be the same after the second; otherwise repeated redraws would
    // let the icon drift or change size.
    const PlistValue once = element->iconLibElement()->propertyListRepresentation();
    element->drawIconInRect(*context, cell);
    EXPECT_EQ(element->iconLibElement()->propertyListRepresentation(), once)
        << "the second draw moves nothing";
}

TEST_F(VLDLibTest, AToolPictureSitsOnAButtonGrownAroundIt) {
    Ref<VLDLibCreateToolElement> tool = platform::make<VLDLibCreateToolElement>();
    tool->setIconLibElement(toolIcon());
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    // The picture keeps its size in the larger cell: (48 - 20) / 2 = 14 is its corner, and the
    // button reaches 2 further on each side, from 12 with a side of 20 + 4 = 24.
    tool->drawInRect(*context, platform::makeRect(0, 0, 48, 48));
    // The 20 x 20 picture centred at (14, 14), the button 2 points round it with corners of 3.
    EXPECT_EQ(tool->buttonPath().bounds(), platform::makeRect(12, 12, 24, 24));
    platform::BezierPath expected;
    loadRoundedRectPath(expected, platform::makeRect(12, 12, 24, 24), 3, 3, 3, 3);
    // The line width is taken from the tool's own path, so the comparison turns on the outline:
    // corners of 0.15 x 20 = 3. The width gets its own check afterwards.
    expected.setLineWidth(tool->buttonPath().lineWidth());
    EXPECT_TRUE(tool->buttonPath() == expected) << "corner radius 0.15 of the picture's width";
    EXPECT_EQ(tool->buttonPath().lineWidth(), 1) << "a new element strokes its button at one point";
}

TEST_F(VLDLibTest, DeeplyNestedCollectionsAreReadOnlyToAFewLevels) {
    PlistValue nested =
        PlistValue::dictionary({{"ClassElement", PlistValue::string("VLDLibCollectionElement")},
                                {"LibElements", PlistValue::array({})}});
    // Each pass makes the value so far the only member of a new collection, starting from an empty
    // one, which gives 10,001 levels in all.
    for (int level = 0; level < 10'000; ++level)
        nested = PlistValue::dictionary({{"ClassElement", PlistValue::string("VLDLibCollectionElement")},
                                         {"LibElements", PlistValue::array({std::move(nested)})}});
    Ref<VLDLib> library = platform::make<VLDLib>();
    library->loadPropertyListRepresentation(PlistValue::dictionary({{"LibCollection", std::move(nested)}}));
    std::size_t depth = 0;
    // Follows the first member downwards and counts the collections that have one. It ends at an
    // empty collection or at a member that is no collection, where the cast gives null.
    for (const VLDLibCollectionElement* level = &library->libCollectionElement(); level && level->count() > 0;
         level = dynamic_cast<const VLDLibCollectionElement*>(level->libElementAtIndex(0)))
        ++depth;
    // The bounds leave the exact limit open: more than 8 levels must survive, so ordinary nesting
    // is kept, and fewer than 1,000 of the 10,000 may be read.
    EXPECT_GT(depth, 8u);
    EXPECT_LT(depth, 1'000u);
    // What was read is written and read back.
    Ref<VLDLib> again = platform::make<VLDLib>();
    again->loadPropertyListRepresentation(library->propertyListRepresentation());
    // The root's single member shows that the shortened tree is itself a valid library that can be
    // stored and loaded again.
    EXPECT_EQ(again->libCollectionElement().count(), 1u);
}
