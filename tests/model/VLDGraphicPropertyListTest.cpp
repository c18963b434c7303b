/*
 * Builds graphics, writes them as property lists and reads them back, checking which keys appear
 * and what the reader does with absent, odd or unknown input. Data runs from setters through
 * propertyListRepresentation to a PlistValue, then through graphicWithPropertyListRepresentation,
 * which looks the class up in the registry, to a new graphic. Hand-made lists enter at the middle
 * of that path, to try forms the writer does not produce here. Where an archive store takes part,
 * the lists hold references to shared values, so the store has to be written after the graphics
 * and loaded before they are read. The class registry outlives a single test, so classes are
 * registered through local statics.
 */
#include "model/ShapeGraphic.h"
#include "model/VLDGraphic.h"
#include "model/VLDUnknownGraphic.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDGridRef.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDLock.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTransfer.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDStoredFields.h"
#include "model/VLDFontConversionRecord.h"

#include "platform/PropertyListSerialization.h"

#include "GraphicFakes.h"
#include "attributes/StoredFormScope.h"

#include <gtest/gtest.h>

#include <string>

using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

// Flags, rectangles and tags are strings in the stored form, so test entries of those kinds all go
// through this wrapper.
PlistValue text(const char* value) {
    return PlistValue::string(value);
}

// A graphic dictionary of class name with the given extra entries.
PlistValue graphicList(const char* className,
                       std::initializer_list<std::pair<const char*, PlistValue>> entries) {
    PlistValue list = PlistValue::dictionary();
    // A null name leaves the Class key out altogether, which is how a test gets a list that names
    // no class.
    if (className)
        list.set("Class", text(className));
    for (const auto& [key, value] : entries)
        list.set(key, value);
    return list;
}

// With no store given, attribute values have to stand in the list itself, since a reference has
// nothing to be looked up in.
Ref<VLDGraphic> read(const PlistValue& list, VLDArchiveStore* store = nullptr) {
    return VLDGraphic::graphicWithPropertyListRepresentation(list, store);
}

// Graphics hold const styles, so a changed one is made by copying the shared default into a
// mutable style, setting the width and converting back. The shared default must not be changed
// itself, as other graphics point to it.
Ref<const VLDGraphicStyle> styleWithLineWidth(double width) {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setLineWidth(width);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

// The gradient type is fixed when the mutable copy is made, so unlike the helpers around it this
// one calls no setter.
Ref<const VLDGradientFill> verticalGradient() {
    return VLDGradientFill::withGradientFill(*VLDMutableGradientFill::withGradientFill(
        *VLDGradientFill::sharedDefaultDefault(), kGradientVertical));
}

// The on flag matters to the writer: a hatch that is off gets no key, so a round trip with the
// plain default would show nothing.
Ref<const VLDHatch> hatchOn() {
    const Ref<VLDMutableHatch> hatch = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
    hatch->setOnHatch(true);
    return VLDHatch::withHatch(*hatch);
}

Ref<const VLDPattern> patternOn() {
    const Ref<VLDMutablePattern> pattern =
        VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    pattern->setPatternFill(true);
    // A value besides the flags, so that a round trip shows the whole pattern coming back and not
    // just its being on.
    pattern->setXPhaseStart(3);
    return VLDPattern::withPattern(*pattern);
}

Ref<const VLDGridRef> gridRefAt(std::int32_t position) {
    const Ref<VLDMutableGridRef> gridRef =
        VLDMutableGridRef::withGridRef(*VLDGridRef::sharedDefaultDefault());
    gridRef->setGridRefPosition(position);
    return VLDGridRef::withGridRef(*gridRef);
}

// Registers the fake shape class under its stored name, once.
void registerShapeGraphic() {
    // The initialiser of a local static runs on the first call only, so a second call does not
    // register the class again. The cast to void stops the warning about a variable that is not
    // read.
    static const bool registered = VLDArchiveClassRegistry::registerGraphicClass(
        ShapeGraphic::kClassName, [] { return platform::make<ShapeGraphic>(); });
    (void)registered;
}

// Counts calls of bezCreate, so a test can see that reading a list has the new object build its
// path, and how often. It has a stored name of its own because the registry finds the maker by
// that name.
class BuiltShape : public ShapeGraphic {
public:
    static constexpr std::string_view kClassName = "TestBuiltShape";
    std::string_view className() const override { return kClassName; }
    void bezCreate() override { ++builds; }
    int builds = 0;
};

// In the default form a false flag is written as "NO" and an unset grid reference as a dictionary.
// In the mobile friendly form values that say nothing are left out, and a key returns as soon as
// its value differs.
TEST(VLDGraphicPropertyList, FlagsAndGridReferenceFollowTheStoredFormSetting) {
    const Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
    // The position is set outright, so that the absence of GridRef further down depends on
    // kGridRefNone and not on what a new graphic happens to hold.
    graphic->setGridRef(gridRefAt(kGridRefNone));
    {
        // The block ends the lifetime of this setting before the next one is made, so the two do
        // not overlap.
        StoredFormScope normal(kReverseCompatibleDefault);
        const PlistValue list = graphic->propertyListRepresentation();
        for (const char* key : {"MarkCenter", "CloakVertices", "CloakGuidelines"})
            EXPECT_EQ(list[key].stringValue(), "NO") << key;
        EXPECT_TRUE(list["GridRef"].isDictionary());
    }
    StoredFormScope older(kReverseCompatibleMobileFriendly);
    PlistValue list = graphic->propertyListRepresentation();
    for (const char* key : {"MarkCenter", "CloakVertices", "CloakGuidelines", "GridRef"})
        EXPECT_TRUE(list[key].isNull()) << key;

    // Changes two of the four values. MarkCenter stays false and must still be missing, which
    // shows that each key is decided by itself.
    graphic->setCloakVertices(true);
    graphic->setGridRef(gridRefAt(kGridRefTopLeft));
    list = graphic->propertyListRepresentation();
    EXPECT_EQ(list["CloakVertices"].stringValue(), "YES");
    EXPECT_TRUE(list["MarkCenter"].isNull());
    EXPECT_TRUE(list["GridRef"].isDictionary());
}

TEST(VLDGraphicPropertyList, AWrittenGraphicReadsBackWhole) {
    const Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
    // 1.5 and 40.25 are exact in binary, so the rectangle can be compared for equality after its
    // trip through text.
    graphic->setHiddenBounds(platform::makeRect(1.5, 2, 30, 40.25));
    // A graphic read from a list without Bounds reports its bounds as not valid, so the flag is
    // part of what the reading has to bring back.
    graphic->setHiddenBoundsValid(true);
    graphic->setNameGraphic("Door");
    graphic->setGraphicTagString("DCBA0000");
    // The stored digits run from the least significant up: D, C, B, A stands for hexadecimal ABCD,
    // which is 13 + 12 * 16 + 11 * 256 + 10 * 4096 = 43981. Text and number are set separately
    // here and have to agree, because the reader works the number out from the text.
    graphic->setGraphicTag(43981);
    graphic->setMarkCenter(true);
    graphic->setCloakGuidelines(true);
    VLDAffineTrans moved;
    // The first four numbers are the identity matrix, the last two the shift, so this moves by 10
    // across and 20 along the other axis.
    moved.setTransformStruct({1, 0, 0, 1, 10, 20});
    graphic->setGraphicTransform(moved);
    graphic->setHoldGraphicTransform(moved);
    graphic->setTravelingScaleDictionary(PlistValue::dictionary({{"ScaleName", text("1:50")}}));
    graphic->setVLDTransfer(platform::make<VLDTransfer>());
    graphic->setGraphicStyle(styleWithLineWidth(3));
    graphic->setGradientFill(verticalGradient());
    graphic->setGraphicHatch(hatchOn());
    graphic->setGraphicPattern(patternOn());
    graphic->setFontConversionRecord(platform::make<VLDFontConversionRecord>("Foo", "Bar", 3, std::nullopt));

    const PlistValue list = graphic->propertyListRepresentation();
    EXPECT_EQ(list["Class"].stringValue(), "VLDGraphic");
    EXPECT_EQ(list["Bounds"].stringValue(), "{{1.5, 2}, {30, 40.25}}");
    EXPECT_EQ(list["GraphicID"].stringValue(), "DCBA0000");
    // ImbededScale is the stored key, spelled just so. The shadow was not touched and is off, so
    // it gets no key although the graphic has a shadow object.
    EXPECT_TRUE(list["ImbededScale"].isDictionary());
    EXPECT_TRUE(list["GraphicShadow"].isNull());

    const Ref<VLDGraphic> back = read(list);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className(), "VLDGraphic");
    EXPECT_TRUE(back->hiddenBoundsValid());
    EXPECT_EQ(back->hiddenBounds(), graphic->hiddenBounds());
    EXPECT_EQ(back->nameGraphic(), "Door");
    EXPECT_EQ(back->graphicTag(), 43981u);
    EXPECT_TRUE(back->markCenter());
    EXPECT_TRUE(back->cloakGuidelines());
    // The one flag left alone; a reader that mixed up the keys of the three flags would show here.
    EXPECT_FALSE(back->cloakVertices());
    // Both are optionals, and the next line looks into one of them, so an empty one has to stop
    // the test here.
    ASSERT_TRUE(back->graphicTransform() && back->holdGraphicTransform());
    EXPECT_EQ(back->holdGraphicTransform()->transformStruct().tY, 20);
    EXPECT_EQ(back->travelingScaleDictionary(), graphic->travelingScaleDictionary());
    ASSERT_TRUE(back->vldTransfer());
    EXPECT_EQ(back->graphicStyle()->lineWidth(), 3);
    EXPECT_EQ(back->gradientFill()->gradientFillType(), kGradientVertical);
    EXPECT_TRUE(back->graphicHatch()->onHatch());
    EXPECT_TRUE(back->graphicPattern()->patternFill());
    EXPECT_EQ(back->graphicPattern()->xPhaseStart(), 3u);
    ASSERT_TRUE(back->fontConversionRecord());
    EXPECT_EQ(back->fontConversionRecord()->externalFontFamilyName(), "Foo");
    // Writing the graphic that was read gives the same text again, so repeated saving does not
    // make the bounds drift.
    EXPECT_EQ(back->propertyListRepresentation()["Bounds"], list["Bounds"]);
}

TEST(VLDGraphicPropertyList, AttributesAreWrittenOnlyWhileTheyAreOn) {
    const Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(0, 0, 5, 5));
    PlistValue list = graphic->propertyListRepresentation();
    // These are the stored keys letter for letter, GradinetFill included. A missing key reads as
    // null, so a corrected spelling in this list would pass without checking anything.
    for (const char* key : {"GradinetFill", "GraphicShadow", "GraphicHatch", "GraphicPattern", "GraphicID",
                            "NameGraphic", "VLDTransfer", "GraphicTransform", "FontConversionInfo"})
        EXPECT_TRUE(list[key].isNull()) << key;
    // A hatch that is on is written whether or not the class takes hatches.
    EXPECT_FALSE(graphic->acceptsHatch());
    graphic->setGraphicHatch(hatchOn());
    // Only the on flag of the hatch decides; a graphic can therefore carry a hatch through a file
    // even though its class answers false to acceptsHatch.
    EXPECT_TRUE(graphic->propertyListRepresentation()["GraphicHatch"].isDictionary());
}

TEST(VLDGraphicPropertyList, MissingKeysGiveTheDefaultsTheirRulesName) {
    const Ref<VLDGraphic> graphic = read(graphicList("VLDGraphic", {}));
    ASSERT_TRUE(graphic);
    // Style of a new graphic; shadow, hatch, grid reference, gradient and pattern of their factories.
    EXPECT_EQ(graphic->graphicStyle().get(), defaultGraphicStyle().get());
    // Comparing get() compares addresses: the reader has to hand out the shared object itself, and
    // an equal copy would fail.
    EXPECT_EQ(graphic->graphicShadow().get(), VLDShadow::sharedDefaultDefault().get());
    EXPECT_EQ(graphic->graphicHatch().get(), VLDHatch::sharedDefaultDefault().get());
    EXPECT_EQ(graphic->gridRef().get(), VLDGridRef::sharedDefaultDefault().get());
    EXPECT_EQ(graphic->gradientFill().get(), VLDGradientFill::sharedDefaultDefault().get());
    EXPECT_EQ(graphic->graphicPattern().get(), VLDPattern::sharedDefaultDefault().get());
    // Transfer settings and transforms have no shared default. Their absence is a state of its
    // own, an empty value, and so is that of the tag string.
    EXPECT_FALSE(graphic->vldTransfer());
    EXPECT_FALSE(graphic->graphicTransform());
    EXPECT_TRUE(graphic->graphicTagString().empty());
    // Without a Bounds key the bounds stay marked as not yet worked out.
    EXPECT_FALSE(graphic->hiddenBoundsValid());
}

TEST(VLDGraphicPropertyList, OlderAndOddFormsAreRead) {
    // Both scale keys: the later spelling wins.
    Ref<VLDGraphic> graphic =
        read(graphicList("VLDGraphic", {{"ImbededScale", PlistValue::dictionary({{"N", text("1")}})},
                                        {"EmbeddedScale", PlistValue::dictionary({{"N", text("2")}})}}));
    EXPECT_EQ(graphic->travelingScaleDictionary()["N"].stringValue(), "2");

    // A held transform as matrix text.
    graphic = read(graphicList("VLDGraphic", {{"HoldGraphicTransform", text("matrix 1 0 0 1 10 20")}}));
    ASSERT_TRUE(graphic->holdGraphicTransform());
    // The text holds the matrix first and the shift last: x = 1 * 1 + 0 * 1 + 10 = 11 and y = 0 *
    // 1 + 1 * 1 + 20 = 21.
    EXPECT_EQ(graphic->holdGraphicTransform()->transformPoint({1, 1}), platform::makePoint(11, 21));

    // The single lock flag of older files.
    struct LockCase {
        const char* locked;
        bool on;
    };
    // The comparison is exact: "yes" in small letters counts as off, just like "NO".
    for (const LockCase& c : {LockCase{"YES", true}, LockCase{"NO", false}, LockCase{"yes", false}}) {
        graphic = read(graphicList("VLDGraphic", {{"Locked", text(c.locked)}}));
        // The graphic holds the lock, so this reference is good until the next pass puts another
        // graphic in the variable.
        const VLDLock& lock = *graphic->vldLock();
        // The old flag stands for moving and deleting together. The four other locks must stay
        // off, even when it says "YES".
        EXPECT_EQ(lock.moveLock(), c.on) << c.locked;
        EXPECT_EQ(lock.deleteLock(), c.on) << c.locked;
        EXPECT_FALSE(lock.angleLock() || lock.lengthLock() || lock.groupLock() || lock.styleLock())
            << c.locked;
    }

    // A malformed tag string is kept, with tag 0; "YES" is the only true flag.
    graphic = read(graphicList("VLDGraphic", {{"GraphicID", text("DCBA00")}, {"MarkCenter", text("true")}}));
    // Six digits where a full tag has eight. The text survives, so saving again loses nothing,
    // while the number falls back to 0.
    EXPECT_EQ(graphic->graphicTagString(), "DCBA00");
    EXPECT_EQ(graphic->graphicTag(), 0u);
    EXPECT_FALSE(graphic->markCenter());
    // This call takes the tag from the list without building a graphic. It looks neither at the
    // class, here "X", nor at the length of the text.
    EXPECT_EQ(VLDGraphic::graphicTagStringFromPropertyListRepresentation(
                  graphicList("X", {{"GraphicID", text("A")}})),
              "A");
    // No GraphicID gives an empty optional, which a caller can tell apart from a tag that is
    // present.
    EXPECT_FALSE(VLDGraphic::graphicTagStringFromPropertyListRepresentation(graphicList("X", {})));

    // Unreadable attribute values leave the value; a gradient that is not a dictionary leaves none.
    graphic = read(graphicList("VLDGraphic", {{"GraphicStyle", text("3")},
                                              {"GraphicShadow", PlistValue::integer(4)},
                                              {"GradinetFill", text("7")},
                                              {"Bounds", text("not a rect")}}));
    // A string is the form a reference into the store takes. No store was given here, so "3"
    // cannot be looked up and the style the new graphic started with remains.
    EXPECT_EQ(graphic->graphicStyle().get(), defaultGraphicStyle().get());
    // Differs from a missing key, for which the tests expect the factory's shadow: an unreadable
    // value leaves the shadow a new graphic is given.
    EXPECT_EQ(graphic->graphicShadow().get(), defaultShadow().get());
    // Here the graphic ends up with no gradient object at all, so code that asks whether the
    // gradient is on has to cope with null, as the next check shows.
    EXPECT_FALSE(graphic->gradientFill());
    EXPECT_FALSE(graphic->gradientFillIsOn());
    // Bounds that are no numbers are repaired to a size that shows, rather than an invisible empty one.
    EXPECT_EQ(graphic->hiddenBounds(), (Rect{{0, 0}, {72, 72}}));
}

TEST(VLDGraphicPropertyList, OnlyRegisteredGraphicClassesAreBuilt) {
    registerShapeGraphic();
    static const bool registered = VLDArchiveClassRegistry::registerGraphicClass(
        BuiltShape::kClassName, [] { return platform::make<BuiltShape>(); });
    (void)registered;

    const Ref<VLDGraphic> shape = read(graphicList("TestShapeGraphic", {}));
    // A dynamic_cast of a null pointer gives null, so this fails both when nothing was built and
    // when the wrong class was.
    EXPECT_TRUE(dynamic_cast<ShapeGraphic*>(shape.get()));
    const Ref<VLDGraphic> built = read(graphicList("TestBuiltShape", {}));
    // The static_cast on the next line is valid only for this class, so a wrong type must end the
    // test first.
    ASSERT_TRUE(dynamic_cast<BuiltShape*>(built.get()));
    // Reading calls bezCreate once per graphic. Zero would leave the shape without its path, two
    // would mean the work is done again for nothing.
    EXPECT_EQ(static_cast<BuiltShape&>(*built).builds, 1);

    // A registered value class, a class of another program and no class at all keep their data in a
    // placeholder; anything but a dictionary builds nothing.
    for (const char* name : {"VLDShadow", "VLDGraphicLater", "VLDUnknownGraphic", ""}) {
        // Being in the registry is not enough: VLDShadow is known there, but as a value and not as
        // a graphic, so it leads to a placeholder too.
        const Ref<VLDGraphic> placeholder = read(graphicList(name, {}));
        EXPECT_TRUE(dynamic_cast<VLDUnknownGraphic*>(placeholder.get())) << name;
    }
    EXPECT_TRUE(dynamic_cast<VLDUnknownGraphic*>(read(graphicList(nullptr, {})).get()));
    // The text is the name of a good class and still builds nothing, because only a dictionary can
    // carry a graphic. Callers have to expect a null result.
    EXPECT_FALSE(read(text("VLDGraphic")));
    EXPECT_FALSE(read(PlistValue()));
}

TEST(VLDGraphicPropertyList, APlaceholderWritesBackWhatItRead) {
    // Mixes keys that any graphic has with SpiralTurns, which no reader here knows. The whole
    // dictionary has to come back, the unknown key included.
    const PlistValue stored = graphicList("VLDSpiralGraphic", {{"Bounds", text("{{10, 20}, {50, 30}}")},
                                                               {"GraphicID", text("10000000")},
                                                               {"SpiralTurns", text("7")},
                                                               {"GraphicStyle", PlistValue::dictionary()}});
    // The trailing underscore keeps the helper read visible, which is called again further down.
    // This reference also keeps the object alive for the raw pointer taken from it.
    const Ref<VLDGraphic> read_ = read(stored);
    auto* placeholder = dynamic_cast<VLDUnknownGraphic*>(read_.get());
    ASSERT_TRUE(placeholder);
    // It takes the common keys, so it can be shown where the graphic was.
    EXPECT_EQ(placeholder->hiddenBounds(), platform::makeRect(10, 20, 50, 30));
    // Least significant digit first, so "10000000" is 1 + 0 * 16 and so on, which is 1.
    EXPECT_EQ(placeholder->graphicTag(), 1u);
    // Looks for a part of the notice, since more text stands around it.
    EXPECT_NE(placeholder->unknownDescription().find("VLDSpiralGraphic is present in this file"),
              std::string::npos);

    // Moved and restyled, it still writes the dictionary it came from; so does a copy.
    placeholder->setHiddenBounds(platform::makeRect(0, 0, 1, 1));
    placeholder->setGraphicStyle(styleWithLineWidth(9));
    EXPECT_EQ(placeholder->propertyListRepresentation(), stored);
    EXPECT_EQ(placeholder->copy()->propertyListRepresentation(), stored);
    // One more pass through reading and writing: a file that is opened and saved repeatedly keeps
    // the data of the unknown graphic.
    EXPECT_EQ(read(placeholder->propertyListRepresentation())->propertyListRepresentation(), stored);

    // This class name has a notice of its own. The text is worked out from the dictionary alone,
    // with no graphic built.
    EXPECT_EQ(VLDUnknownGraphic::unknownDescriptionWithDictionary(graphicList("Pict", {})),
              "PICT graphic format no longer supported. Check the Velonmar web site for a legacy version of "
              "Velonmar.");
    // Searching backwards from position 0 can match at the very start only, so this asks whether
    // the notice begins with the text. What follows "The file" is left open.
    EXPECT_EQ(VLDUnknownGraphic::unknownDescriptionWithDictionary(graphicList(nullptr, {}))
                  .rfind("Unknown MacDraw Graphic Type. is present in this file, but is not understood by "
                         "this version of "
                         "Velonmar.  The file",
                         0),
              0u);
}

TEST(VLDGraphicPropertyList, SharedValuesGoThroughTheArchiveStore) {
    // One style object goes to both graphics, whereas the gradient is made by a separate call for
    // each. The lists must still hold equal references for both kinds, so the store has to treat
    // equal gradients as one value.
    const Ref<const VLDGraphicStyle> style = styleWithLineWidth(4);
    const Ref<VLDGraphic> first = platform::make<VLDGraphic>();
    const Ref<VLDGraphic> second = platform::make<VLDGraphic>();
    for (const Ref<VLDGraphic>& graphic : {first, second}) {
        graphic->setGraphicStyle(style);
        graphic->setGradientFill(verticalGradient());
    }

    VLDArchiveStore writing;
    std::vector<PlistValue> lists;
    for (const Ref<VLDGraphic>& graphic : {first, second}) {
        // While the graphic has a store, its shared values are put there and the list receives
        // references in their place.
        graphic->setArchiveStoreRef(&writing);
        lists.push_back(graphic->propertyListRepresentation());
        // The graphics are declared before the store and so outlive it. Clearing the link keeps
        // them from holding the address of a store that is gone.
        graphic->setArchiveStoreRef(nullptr);
    }
    // A style without a store is a dictionary; a string here shows that a reference was written
    // instead.
    ASSERT_TRUE(lists[0]["GraphicStyle"].isString());
    EXPECT_EQ(lists[0]["GraphicStyle"], lists[1]["GraphicStyle"]);
    EXPECT_EQ(lists[0]["GradinetFill"], lists[1]["GradinetFill"]);

    VLDArchiveStore reading;
    // The references in the lists are looked up while a graphic is read, so the store has to be
    // filled first.
    reading.loadPropertyListRepresentation(writing.propertyListRepresentation());
    const Ref<VLDGraphic> firstBack = read(lists[0], &reading);
    const Ref<VLDGraphic> secondBack = read(lists[1], &reading);
    EXPECT_EQ(firstBack->graphicStyle()->lineWidth(), 4);
    // Same address, not just same width: two graphics that shared a style before saving share one
    // object again after loading.
    EXPECT_EQ(firstBack->graphicStyle().get(), secondBack->graphicStyle().get());
    EXPECT_EQ(firstBack->gradientFill().get(), secondBack->gradientFill().get());
    EXPECT_EQ(firstBack->gradientFill()->gradientFillType(), kGradientVertical);
    // The store serves the reading only and is not left behind in the graphic.
    EXPECT_FALSE(firstBack->archiveStoreRef());

    // Older files refer to a gradient by a dictionary holding its index and its class.
    const PlistValue older = graphicList(
        "VLDGraphic",
        {{"GradinetFill", PlistValue::dictionary({{"GradientStoreIndex", lists[0]["GradinetFill"]},
                                                  {"Class", text("VLDGradientFill")}})}});
    EXPECT_EQ(read(older, &reading)->gradientFill().get(), firstBack->gradientFill().get());

    // A placeholder read with the store keeps the values its references named, not the references,
    // which would name other values (or none) in the store of the next save.
    PlistValue unknown = lists[0];
    // Only the class is changed, so the list keeps its references while the reader can no longer
    // build its graphic and makes a placeholder.
    unknown.set("Class", text("VLDGraphicLater"));
    const PlistValue kept = read(unknown, &reading)->propertyListRepresentation();
    EXPECT_TRUE(kept["GraphicStyle"].isDictionary());
    EXPECT_TRUE(kept["GradinetFill"].isDictionary());
    EXPECT_EQ(kept["Class"].stringValue(), "VLDGraphicLater");
    // Read without a store on purpose: the style and gradient can come back only if the kept
    // dictionary contains them in full.
    const Ref<VLDGraphic> again = read(kept);
    EXPECT_EQ(again->graphicStyle()->lineWidth(), 4);
    EXPECT_EQ(again->gradientFill()->gradientFillType(), kGradientVertical);
}

TEST(VLDGraphicPropertyList, NullAttributesAndPasteboardData) {
    platform::PlistDictionary list;
    // Fills the dictionary with the smallest entry that switches each attribute off, not with
    // complete values. The gradient is switched off by naming the plain class without a type.
    VLDGraphic::fillNullAttributePropertyLists(&list);
    EXPECT_EQ(list.value("GraphicStyle"),
              PlistValue::dictionary({{"DrawsFill", text("NO")}, {"DrawsLine", text("NO")}}));
    EXPECT_EQ(list.value("GradinetFill"),
              PlistValue::dictionary({{"GradientFillClass", text("VLDGradientFill")}}));
    EXPECT_EQ(list.value("GraphicShadow"), PlistValue::dictionary({{"ShadowOn", text("NO")}}));
    EXPECT_EQ(list.value("GraphicPattern"),
              PlistValue::dictionary({{"PatternFill", text("NO")}, {"PatternOverlay", text("NO")}}));
    EXPECT_EQ(list.value("GraphicHatch"), PlistValue::dictionary({{"OnHatch", text("NO")}}));

    // A graphic read from the null set draws nothing.
    PlistValue nulled = PlistValue::dictionary(list);
    nulled.set("Class", text("VLDGraphic"));
    const Ref<VLDGraphic> graphic = read(nulled);
    EXPECT_FALSE(graphic->graphicIsOpaque());
    EXPECT_FALSE(graphic->graphicStyle()->drawsLine());

    // Both are switched on first, since otherwise loadNullProperties could do nothing and the
    // checks after it would still pass.
    graphic->setGradientFill(verticalGradient());
    graphic->setGraphicHatch(hatchOn());
    graphic->loadNullProperties();
    EXPECT_FALSE(graphic->gradientFillIsOn());
    EXPECT_FALSE(graphic->graphicHatch()->onHatch());
    // The style is set to the shared factory object itself. That differs from reading the null set
    // above, where the style comes from the two "NO" entries.
    EXPECT_EQ(graphic->graphicStyle().get(), VLDGraphicStyle::sharedDefaultDefault().get());

    const std::optional<platform::PlistData> data =
        VLDGraphic::dataFromPersistentAttribute(*styleWithLineWidth(2));
    ASSERT_TRUE(data);
    // The next line takes eight bytes from the start, which would run past the end of shorter
    // data.
    ASSERT_GE(data->size(), 8u);
    // Binary property lists begin with these eight characters, so this tells the format before the
    // data is parsed.
    EXPECT_EQ(std::string(data->begin(), data->begin() + 8), "bplist00");
    PlistValue parsed;
    platform::PropertyListFormat format{};
    ASSERT_TRUE(platform::PropertyListSerialization::propertyListFromData(*data, &parsed, &format, nullptr));
    EXPECT_EQ(format, platform::PropertyListFormat::binary);
    // The two styles come from separate calls, so they are compared by their lists and not by
    // address.
    EXPECT_EQ(parsed, styleWithLineWidth(2)->propertyListRepresentation());
    // Transfer settings are a class unlike the styles and still go through the same call, which
    // must give data and not an empty optional.
    EXPECT_TRUE(VLDGraphic::dataFromPersistentAttribute(*platform::make<VLDTransfer>()));
}

} // namespace

TEST(VLDGraphicPropertyList, APlaceholderShowsItsWholeNoticeAtLeast200Wide) {
    struct Case {
        const char* name;
        const char* bounds;
        double width;
    };
    // A stored width of 50 is below the minimum and is raised to it; 400 is above and stays. The
    // stored height of 8 is too low for the notice in both cases.
    const Case cases[] = {
        {"narrow bounds widen", "{{10, 20}, {50, 8}}", VLDUnknownGraphic::kNoticeMinWidth},
        {"wide bounds stay", "{{10, 20}, {400, 8}}", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDGraphic> placeholder =
            read(graphicList("VLDSpiralGraphic", {{"Bounds", text(c.bounds)}}));
        // Asking for the visible bounds is what fits the box to the notice, so this must come
        // before hiddenBounds is read. The other way round, the box would still have its stored
        // size.
        const Rect shown = placeholder->visibleBounds();
        const Rect box = placeholder->hiddenBounds();
        EXPECT_EQ(box.origin, (platform::Point{10, 20})) << "the origin never moves";
        EXPECT_DOUBLE_EQ(box.size.width, c.width);
        // The 11-point notice runs over at least three lines at these widths.
        EXPECT_GT(box.size.height, 3 * 11);
        // What is drawn must cover the fitted box, or part of the notice would be left out when
        // the area is redrawn.
        EXPECT_TRUE(platform::containsRect(shown, box));
        // Fitted once: a box the user shrinks stays shrunk.
        placeholder->setHiddenBounds(platform::makeRect(0, 0, 30, 30));
        // Throws away the cached bounds, so the next call really computes them anew. Without it
        // the old result could be returned and a second fitting would go unnoticed.
        placeholder->invalidateBounds();
        // Called for its effect on the box; the result is not needed.
        placeholder->visibleBounds();
        EXPECT_EQ(placeholder->hiddenBounds().size.width, 30);
    }
}

namespace {

// The smallest owner of a graphic: one counted reference, empty until the reader fills it.
struct GraphicHolder {
    Ref<VLDGraphic> held;
};

// The table ties the key "Held" to the member, and the writer and the reader share it, so the two
// cannot disagree about the key.
constexpr VLDStoredField<GraphicHolder> kHolderFields[] = {
    VLDStoredField<GraphicHolder>::graphicReference<&GraphicHolder::held>("Held"),
};

} // namespace

// A graphic held by another value is stored as its own graphic list, its shared values in the store of the
// writing, and read back through the class registry; a key that holds no graphic leaves the held one.
TEST(VLDGraphicPropertyList, HeldGraphicsAreStoredAsTheirOwnListsThroughTheStore) {
    GraphicHolder written;
    written.held = platform::make<VLDGraphic>();
    written.held->setHiddenBounds(platform::makeRect(10, 20, 30, 40));
    written.held->setNameGraphic(std::string("held"));
    const Ref<VLDArchiveStore> writing = platform::make<VLDArchiveStore>();
    VLDStoredContext context{writing.get()};
    platform::PlistDictionary list;
    writeStoredFields(std::span<const VLDStoredField<GraphicHolder>>(kHolderFields), written, list, &context);
    // The next line follows the returned pointer, which is null for a key that is not there.
    ASSERT_TRUE(list.find("Held"));
    EXPECT_EQ((*list.find("Held"))["Class"].stringValue(), "VLDGraphic");

    const Ref<VLDArchiveStore> reading = platform::make<VLDArchiveStore>();
    reading->loadPropertyListRepresentation(writing->propertyListRepresentation());
    VLDStoredContext readContext{reading.get()};
    // Starts out empty, so a graphic found in it later can only come from the list. From here on
    // the name hides the helper read.
    GraphicHolder read;
    readStoredFields(std::span<const VLDStoredField<GraphicHolder>>(kHolderFields),
                     PlistValue::dictionary(std::move(list)), read, &readContext);
    ASSERT_TRUE(read.held);
    EXPECT_EQ(read.held->hiddenBounds(), platform::makeRect(10, 20, 30, 40));
    EXPECT_EQ(read.held->nameGraphic(), std::optional<std::string>("held"));

    // A second reference keeps the first graphic alive. Were it released, a new graphic could be
    // given the same address and the comparison at the end would prove nothing.
    const Ref<VLDGraphic> kept = read.held;
    platform::PlistDictionary notAGraphic;
    // The key is present, but its value is text. Reading must leave the member alone and not clear
    // it.
    notAGraphic.set("Held", PlistValue::string("no graphic"));
    readStoredFields(std::span<const VLDStoredField<GraphicHolder>>(kHolderFields),
                     PlistValue::dictionary(std::move(notAGraphic)), read, &readContext);
    EXPECT_EQ(read.held, kept);
}
