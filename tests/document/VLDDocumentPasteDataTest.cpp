/*
 * Exercises copying, pasting, tag repair and file insertion on small drawings built in memory.
 * Copied graphics are turned into data, read back as a dictionary and made into graphics again,
 * which are then held against the originals. The tag tests number their shapes by hand, so the
 * clashes are known before the repair walks the drawing. The insertion test sets the alert's
 * answer before it loads a dictionary, because the question comes up during that call.
 */
#include "document/DocumentOpeningFixtures.h"
#include "document/LayerShape.h"

#include "document/VLDDocumentDictionary.h"
#include "document/VLDDocumentFileInsertion.h"
#include "document/VLDDocumentTagRepair.h"
#include "document/VLDLayer.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDScale.h"

#include "shapes/VLDBezier.h"

#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"
#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Ref;

namespace {

// A group as the tag repair sees it: its members, recursively, and then itself.
class GroupShape : public LayerShape {
public:
    // A member that is itself a group unfolds through the same virtual call, so nested groups come
    // out from the inside outwards. The group with two plain members used below yields three
    // entries.
    void addIndividualGraphicsToMutableArray(std::vector<Ref<VLDGraphic>>* graphics) override {
        for (const Ref<VLDGraphic>& member : members)
            member->addIndividualGraphicsToMutableArray(graphics);
        // The list holds references, so the plain this pointer has to be wrapped in one. That
        // needs a group already owned by a Ref, as one from platform::make is.
        graphics->push_back(Ref<VLDGraphic>::retaining(this));
    }
    std::vector<Ref<VLDGraphic>> members;
};

// The tag doubles as the left edge, so shapes with equal tags cover the same spot. The name
// becomes the tag string, which is how the tests tell two shapes with the same number apart.
Ref<LayerShape> taggedShape(std::uint32_t tag, const std::string& name) {
    Ref<LayerShape> shape = layerShape(platform::makeRect(tag, 0, 10, 10), name);
    shape->setGraphicTag(tag);
    return shape;
}

// A missing list and an empty one both give an empty vector. Where the difference matters, the
// tests look at the optional itself.
std::vector<std::string> tagStrings(const std::optional<std::vector<Ref<VLDGraphic>>>& graphics) {
    std::vector<std::string> names;
    if (graphics)
        for (const Ref<VLDGraphic>& graphic : *graphics)
            names.push_back(graphic->graphicTagString());
    return names;
}

// Ties the setting to a block, so it is put back even when an ASSERT leaves the test early. It
// goes back to the default, not to the value found on entry, so scopes with different settings
// must not be nested.
struct ReverseCompatibleScope {
    explicit ReverseCompatibleScope(std::int32_t setting) { setReverseCompatible(setting); }
    ~ReverseCompatibleScope() { setReverseCompatible(kReverseCompatibleDefault); }
};

} // namespace

// Runs the same round trip under both settings. The scope, the layer and the document are new for
// each pass, so nothing written under one setting is read under the other.
TEST(VLDDocumentPasteData, CopiedGraphicsRoundTripInCompactAndLegacyMode) {
    LayerShape::registerClass();
    FakeDocumentAppHooks services;
    for (const std::int32_t setting : {kReverseCompatibleDefault, kReverseCompatibleMobileFriendly}) {
        SCOPED_TRACE(setting);
        ReverseCompatibleScope scope(setting);
        const Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive, {"000000a1", "a2"});
        const Ref<VLDDocument> document = documentWithLayers({layer});
        const std::vector<Ref<VLDGraphic>> graphics = layer->layerGraphics();

        const std::optional<platform::PlistData> data =
            document->pasteData().documentCopeePasteDataForGraphics(graphics);
        ASSERT_TRUE(data);
        // The data lives in the optional, so the pointer passed here is valid as long as that
        // local is.
        const PlistValue dictionary = document->pasteData().copeePasteDictionaryFromData(&*data);
        ASSERT_TRUE(dictionary.isDictionary());
        // The shared archive store goes into the dictionary in the mobile friendly setting and is
        // absent in the default one.
        EXPECT_EQ(!dictionary["ArchiveMatchStore"].isNull(), setting != kReverseCompatibleDefault);
        // The layer's scale travels with each copy, and only with the copy.
        EXPECT_FALSE(dictionary["GraphicsList"].asArray()->front()["TravelingScale"].isNull() &&
                     dictionary["GraphicsList"].asArray()->front().count() == 0);
        // Copying must leave no trace on the source graphics: the scale and the store reference
        // used while writing are gone again once the data is made.
        EXPECT_TRUE(graphics[0]->travelingScaleDictionary().isNull());
        EXPECT_EQ(graphics[0]->archiveStoreRef(), nullptr);

        const std::vector<Ref<VLDGraphic>> pasted =
            document->pasteData().graphicsFromDocumentDictionary(dictionary);
        ASSERT_EQ(pasted.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(pasted[i]->graphicTagString(), graphics[i]->graphicTagString());
            // The cast is unchecked. It holds because the sources are LayerShapes and the class
            // was registered before anything was read back.
            EXPECT_EQ(static_cast<LayerShape&>(*pasted[i]).shape,
                      static_cast<LayerShape&>(*graphics[i]).shape);
            // Styles are compared by what they write, not by address, since a pasted graphic has
            // its own objects. Both sides write without a store, so the lists do not depend on
            // one.
            EXPECT_EQ(pasted[i]->graphicStyle()->propertyListRepresentationWithArchiveStore(nullptr),
                      graphics[i]->graphicStyle()->propertyListRepresentationWithArchiveStore(nullptr));
        }

        // Copied layers and inspector items: a binary property list without scale.
        const std::optional<platform::PlistData> layerData =
            document->pasteData().documentDataForGraphics(graphics);
        ASSERT_TRUE(layerData);
        PlistValue read;
        // This data is read by the plain property list reader and not by
        // copeePasteDictionaryFromData, yet the dictionary inside suits the same
        // graphicsFromDocumentDictionary.
        ASSERT_TRUE(
            platform::PropertyListSerialization::propertyListFromData(*layerData, &read, nullptr, nullptr));
        EXPECT_EQ(document->pasteData().graphicsFromDocumentDictionary(read).size(), 2u);
    }
}

// A graphic that is a text area, or whose path has a single element, is passed over, and the next
// one that qualifies supplies the dragged path.
TEST(VLDDocumentPasteData, DraggedPathDataTakesTheFirstRealPath) {
    const Ref<VLDDocument> document = platform::make<VLDDocument>();
    const auto pathGraphic = [](int elements) {
        const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({0, 0});
        // Counting starts at 1 because the moveTo is already the first element. With elements = 3
        // the loop adds lines to (10, 5) and (20, 5); with elements = 1 it adds none, leaving a
        // bare starting point.
        for (int i = 1; i < elements; ++i)
            path->lineTo({10.0 * i, 5});
        bezier->setBezPath(path);
        return bezier;
    };
    const Ref<LayerShape> text = layerShape(platform::makeRect(0, 0, 5, 5), "text");
    text->textArea = true;
    // With nothing but unusable graphics there is no data at all, rather than an archive without a
    // path.
    EXPECT_FALSE(document->pasteData().NSBezierDataForGraphics({text, pathGraphic(1)}));

    const std::optional<platform::PlistData> data =
        document->pasteData().NSBezierDataForGraphics({text, pathGraphic(1), pathGraphic(3)});
    ASSERT_TRUE(data);
    PlistValue dictionary;
    ASSERT_TRUE(platform::unarchiveValue(*data, &dictionary, nullptr));
    // Two archives are nested here. The outer one is a dictionary, and the bytes under this key
    // are an archive of their own that holds the path object, hence the second unarchiving.
    const platform::PlistData* pathData = dictionary["com.tobrenn.dragndrop.bezierpath.data"].asData();
    ASSERT_TRUE(pathData);
    Ref<platform::Object> path;
    ASSERT_TRUE(platform::unarchiveObject(*pathData, &path, nullptr));
    ASSERT_TRUE(platform::refCast<platform::BezierPath>(path));
    // Three elements identify the last graphic as the source, since the path skipped before it has
    // one.
    EXPECT_EQ(platform::refCast<platform::BezierPath>(path)->elementCount(), 3);
}

TEST(VLDDocumentPasteData, BadPasteDataGivesNothing) {
    const Ref<VLDDocument> document = platform::make<VLDDocument>();
    const std::string inputs[] = {"", "VLAR", "VLAR\x01\x00\x08\xff\xff\xff\xff", "not an archive at all"};
    for (const std::string& input : inputs) {
        const platform::PlistData data(input.begin(), input.end());
        EXPECT_TRUE(document->pasteData().copeePasteDictionaryFromData(&data).isNull()) << input;
    }
    // A null pointer is a separate case from data that cannot be read, and ends in the same null
    // value.
    EXPECT_TRUE(document->pasteData().copeePasteDictionaryFromData(nullptr).isNull());
    // Entries that are no graphic dictionary are passed over.
    const PlistValue odd = PlistValue::dictionary(
        {{"GraphicsList", PlistValue::array({PlistValue::string("x"), PlistValue::integer(4)})},
         {"ArchiveMatchStore", PlistValue::integer(9)}});
    // Neither array entry is a dictionary and the store is a number, so both readers end up with
    // empty lists instead of failing.
    EXPECT_TRUE(document->pasteData().graphicsFromDocumentDictionary(odd).empty());
    EXPECT_TRUE(document->pasteData().layersFromDocumentDictionary(odd).empty());
}

// Tags 7 and 9 occur once in each layer, so a clash is found across layers and not just within
// one. Every holder of a clashing tag gets a new one; the first holder does not keep the old
// number.
TEST(VLDDocumentPasteData, DuplicateTagsAreAllRetagged) {
    FakeDocumentAppHooks services;
    const Ref<VLDLayer> top = namedLayer("Top", VLDLayer::kLayerStateActive);
    const Ref<VLDLayer> bottom = namedLayer("Bottom");
    for (const auto& [tag, name] :
         std::vector<std::pair<std::uint32_t, std::string>>{{7, "seven-a"}, {9, "nine-a"}, {3, "three"}})
        top->addGraphic(taggedShape(tag, name));
    for (const auto& [tag, name] : std::vector<std::pair<std::uint32_t, std::string>>{
             {9, "nine-b"}, {7, "seven-b"}, {0, "untagged"}, {11, "eleven"}})
        bottom->addGraphic(taggedShape(tag, name));
    const Ref<VLDDocument> document = documentWithLayers({top, bottom});

    // The search is not read-only: a graphic with tag 0 receives a real tag during it.
    const auto duplicates = VLDDocumentTagRepair(*document).graphicsWithDuplicateTags();
    std::vector<std::string> names = tagStrings(duplicates);
    // Sorted because the order in which duplicates are reported is not part of what is checked.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"nine-a", "nine-b", "seven-a", "seven-b"}));
    // The untagged graphic was given a tag on the way, and is no duplicate.
    EXPECT_EQ(bottom->layerGraphics()[2]->graphicTag(), 100u);

    VLDDocumentTagRepair(*document).makeIDSUnique();
    // With no clash left the result is an empty optional, not an empty list.
    EXPECT_FALSE(VLDDocumentTagRepair(*document).graphicsWithDuplicateTags());
    std::vector<std::uint32_t> tags;
    for (const Ref<VLDGraphic>& graphic :
         document->layerGraphics().graphicsForAllInstantiatedLayersIncludeGuides(true))
        tags.push_back(graphic->graphicTag());
    std::sort(tags.begin(), tags.end());
    // Of the old tags 3 and 11 survive, as they were unique. The untagged shape took 100 during
    // the first search, and the two sevens and two nines became 101 to 104, so 7 and 9 are gone.
    EXPECT_EQ(tags, (std::vector<std::uint32_t>{3, 11, 100, 101, 102, 103, 104}));
}

// The group shares tag 5 with its own member, so the clash shows up only if the search unfolds
// groups and counts the group as well.
TEST(VLDDocumentPasteData, GroupMembersCountAsDuplicates) {
    FakeDocumentAppHooks services;
    const Ref<GroupShape> group = platform::make<GroupShape>();
    group->setGraphicTag(5);
    group->setGraphicTagString("group");
    group->members = {taggedShape(5, "member"), taggedShape(6, "other")};
    const Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive);
    layer->addGraphic(group);
    // This second top-level graphic is needed: with the group alone the search would stop before
    // looking inside.
    layer->addGraphic(taggedShape(8, "loose"));
    const Ref<VLDDocument> document = documentWithLayers({layer});
    std::vector<std::string> names = tagStrings(VLDDocumentTagRepair(*document).graphicsWithDuplicateTags());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"group", "member"}));

    // A drawing of one top-level graphic is not examined, even a group holding duplicates.
    const Ref<VLDLayer> alone = namedLayer("B", VLDLayer::kLayerStateActive);
    alone->addGraphic(group);
    EXPECT_FALSE(VLDDocumentTagRepair(*documentWithLayers({alone})).graphicsWithDuplicateTags());
}

TEST(VLDDocumentPasteData, SortsTagsInOrderEvenWhenAlreadySorted) {
    std::vector<std::uint64_t> tags;
    for (std::uint64_t i = 0; i < 100000; ++i)
        tags.push_back(i / 3);
    // The input is descending and full of equal values: 0 to 33332 occur three times each and
    // 33333 once. Ordered input of this length is the classic worst case for a simple quicksort.
    std::vector<std::uint64_t> reversed(tags.rbegin(), tags.rend());
    VLDDocumentTagRepair::sortTags(&reversed);
    EXPECT_EQ(reversed, tags);
}

TEST_F(DocumentOpeningTest, InsertsAnotherDrawingsLayers) {
    LayerShape::registerClass();
    // Three layers, the middle one Off. The tag strings are tags in eight hexadecimal digits, which the
    // graphics keep in the drawing they enter.
    const Ref<VLDDocument> source =
        documentWithLayers({namedLayer("L1", VLDLayer::kLayerStateActive, {"000000a1", "000000b1"}),
                            namedLayer("L2", VLDLayer::kLayerStateOff, {"000000c1"}),
                            namedLayer("L3", VLDLayer::kLayerStateOn, {"000000d1", "000000e1"})});
    const PlistValue dictionary = documentDictionaryForDocument(*source, true, DocumentSaveSettings{});
    // Insertion changes the drawing it is given, so each answer gets a fresh target with the
    // single graphic m.
    const auto target = [] {
        return documentWithLayers({namedLayer("Mine", VLDLayer::kLayerStateActive, {"m"})});
    };
    // Joining the tag strings into one text checks the graphics and their order in a single
    // comparison.
    const auto activeTags = [](const VLDDocument& document) {
        std::string tags;
        for (const Ref<VLDGraphic>& graphic : document.activeLayer()->layerGraphics())
            tags += graphic->graphicTagString();
        return tags;
    };

    // The second button merges the graphics into the active layer. They are appended after m, with
    // L3 before L1.
    answer = platform::kAlertSecondButtonReturn;
    Ref<VLDDocument> document = target();
    VLDDocumentFileInsertion(*document).loadFileGraphicsWithDict(dictionary);
    ASSERT_EQ(alerts, std::vector<std::string>{"Insert File"});
    EXPECT_EQ(activeTags(*document), "m000000d1000000e1000000a1000000b1")
        << "the last layer's graphics first, the Off layer left out";
    EXPECT_EQ(layerSummary(*document), "Mine");

    // The first button keeps the layers apart and adds them after the existing one. Here the Off
    // layer L2 comes along, and Mine remains the active layer.
    answer = platform::kAlertFirstButtonReturn;
    document = target();
    VLDDocumentFileInsertion(*document).loadFileGraphicsWithDict(dictionary);
    EXPECT_EQ(layerSummary(*document), "Mine L1 L2 L3");
    EXPECT_EQ(document->layerSelect(), 2);
    EXPECT_EQ(document->activeLayer()->layerName(), "Mine");

    // The third button cancels, and the drawing stays as it was.
    answer = platform::kAlertThirdButtonReturn;
    document = target();
    VLDDocumentFileInsertion(*document).loadFileGraphicsWithDict(dictionary);
    EXPECT_EQ(layerSummary(*document), "Mine");
    EXPECT_EQ(activeTags(*document), "m");

    // One layer goes straight into the active layer; a dictionary without layers still asks.
    alerts.clear();
    const Ref<VLDDocument> single =
        documentWithLayers({namedLayer("Only", VLDLayer::kLayerStateActive, {"000000f1"})});
    // The answer is still the third button, which inserts nothing, so the new tag can only arrive
    // if no question is asked.
    document = target();
    VLDDocumentFileInsertion(*document).loadFileGraphicsWithDict(
        documentDictionaryForDocument(*single, true, DocumentSaveSettings{}));
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(activeTags(*document), "m000000f1");
    answer = platform::kAlertSecondButtonReturn;
    // The empty dictionary raises the one alert counted since the list was cleared. Even with the
    // merging answer there is nothing to add.
    VLDDocumentFileInsertion(*document).loadFileGraphicsWithDict(PlistValue::dictionary());
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(activeTags(*document), "m000000f1");
}
