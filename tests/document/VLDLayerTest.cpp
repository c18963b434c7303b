/*
 * Checks a layer as an ordered list of graphics together with its name, state, flags and stored
 * form. Each graphic keeps a link to its layer and its index there, and after every kind of
 * insertion, removal or replacement these must match the list again. A shape and its text are two
 * entries that normally sit next to each other, which the list operations have to respect. The
 * stored form comes as a skeleton, without the graphics, and as a full dictionary that includes
 * them. The remaining tests cover the cached graphics count, loading, and the colours prepared for
 * outline drawing. Fakes stand in for the document and the application services.
 */
#include "document/VLDLayer.h"

#include "document/LayerFakes.h"
#include "document/LayerShape.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDScale.h"

#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/LocalizedStrings.h"
#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using platform::Color;
using platform::makeRect;
using platform::PlistValue;
using platform::Ref;

namespace {

// The back references of every graphic match its place in the layer.
void expectConsistent(const VLDLayer& layer, const std::string& where) {
    const auto& graphics = layer.layerGraphics();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        EXPECT_EQ(graphics[i]->graphicLayerIndex(), i) << where << " at " << i;
        EXPECT_EQ(graphics[i]->graphicLayer(), &layer) << where << " at " << i;
    }
}

// A layer holding n plain shapes, shape i at x = 10 i.
std::vector<Ref<LayerShape>> fill(VLDLayer& layer, int n) {
    // The caller gets its own references, so shapes taken out of the layer stay alive and can
    // still be examined.
    std::vector<Ref<LayerShape>> shapes;
    for (int i = 0; i < n; ++i) {
        shapes.push_back(layerShape(makeRect(10 * i, 0, 5, 5)));
        layer.addGraphic(shapes.back());
    }
    return shapes;
}

// The argument must be a dictionary, as the result of asDictionary is dereferenced directly. A set
// makes the comparison independent of key order.
std::set<std::string> keysOf(const PlistValue& list) {
    std::set<std::string> keys;
    for (const auto& [key, value] : *list.asDictionary())
        keys.insert(key);
    return keys;
}

} // namespace

TEST(VLDLayer, StartsEmptyAndOnWithSpecialLayersByExactName) {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    // A new layer has no name at all, which is different from an empty one.
    EXPECT_FALSE(layer->layerName());
    EXPECT_EQ(layer->layerState(), VLDLayer::kLayerStateOn);
    EXPECT_FALSE(layer->layerColorMod().onColorMod());
    EXPECT_TRUE(layer->layerGraphics().empty());
    EXPECT_FALSE(layer->layerLock() || layer->hideDimensions() || layer->outlineLayer() ||
                 layer->verticesLayerCloak() || layer->guidelinesLayerCloak() || layer->layerLoaded());
    // The count is worked out on demand, so a new layer has none ready.
    EXPECT_FALSE(layer->displayGraphicsCountValid());
    ASSERT_TRUE(layer->vldScale());

    EXPECT_EQ(VLDLayer::paperLayer()->layerName(), "Paper");
    EXPECT_TRUE(VLDLayer::nuGuidesLayer()->isGuidesLayer());
    // Lower case is enough to stop a layer from being the guides layer, as the names are compared
    // exactly.
    layer->setLayerName("guides");
    EXPECT_FALSE(layer->isGuidesLayer());
    EXPECT_FALSE(layer->isAppIconsetLayer());
    layer->setLayerName("iconset");
    EXPECT_TRUE(layer->isAppIconsetLayer());
}

TEST(VLDLayer, StateNamesAndTheirFallback) {
    struct Case {
        const char* name;
        std::int32_t state;
    };
    // The last three rows fall back to On: a name in the wrong case, an empty one and an unknown
    // one all give 1.
    const Case cases[] = {{"On", 1}, {"Off", 2}, {"Active", 3}, {"active", 1}, {"", 1}, {"Hidden", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(VLDLayer::layerStateFromName(c.name, false), c.state) << c.name;
    // 0 and 4 lie just outside the states 1 to 3, and both give no name instead of a fallback.
    EXPECT_FALSE(VLDLayer::nameForLayerState(0, false));
    EXPECT_FALSE(VLDLayer::nameForLayerState(4, true));
    // The names come in an order of their own, not by number, where On is 1, Off is 2 and Active
    // is 3.
    EXPECT_EQ(VLDLayer::allLayerStateNames(), (std::vector<std::string>{"Active", "On", "Off"}));
}

TEST(VLDLayer, InsertingAShapeWithTextPutsTheTextAboveItAndRenumbers) {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    const std::vector<Ref<LayerShape>> before = fill(*layer, 5);
    const ShapeWithText pair = shapeWithText(makeRect(0, 0, 20, 20));
    // Just the shape is passed, yet the list grows from 5 to 7 because its text is inserted with
    // it.
    layer->insertGraphic(pair.shape, 2);

    ASSERT_EQ(layer->layerGraphics().size(), 7u);
    EXPECT_EQ(layer->layerGraphics()[2].get(), pair.shape.get());
    EXPECT_EQ(layer->layerGraphics()[3].get(), pair.text.get());
    // The shapes from slot 2 upward move by two places, one for the shape and one for its text.
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(layer->layerGraphics()[i + 2].get(), before[i].get()) << "former " << i;
    expectConsistent(*layer, "after insertion");

    // Past the end appends.
    const Ref<LayerShape> last = layerShape(makeRect(0, 0, 1, 1));
    layer->insertGraphic(last, 100);
    EXPECT_EQ(layer->layerGraphics().back().get(), last.get());
    expectConsistent(*layer, "after appending");
}

TEST(VLDLayer, RemovalTakesTheTextAlongOnlyFromItsUsualSlot) {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    fill(*layer, 3);
    const ShapeWithText pair = shapeWithText(makeRect(0, 0, 20, 20));
    // The layer now holds shape 0, the pair at slots 1 and 2, then the other two shapes.
    layer->insertGraphic(pair.shape, 1);

    layer->removeGraphic(*pair.shape);
    EXPECT_EQ(layer->layerGraphics().size(), 3u);
    EXPECT_EQ(pair.text->graphicLayer(), nullptr);
    // A removed graphic must give up its index as well as its layer, or a later removal could
    // start from a slot that is no longer its own.
    EXPECT_EQ(pair.text->graphicLayerIndex(), platform::kNotFound);
    EXPECT_EQ(pair.shape->graphicLayerIndex(), platform::kNotFound);
    expectConsistent(*layer, "after removing the pair");

    // The text sent to the front: removing the shape leaves it.
    layer->insertGraphic(pair.shape, 0);
    // Inserting at 0 put the text in slot 1. It is taken out from there and added at the end, so
    // it no longer stands directly above its shape.
    layer->removeGraphicAtIndex(1);
    layer->addGraphic(pair.text);
    layer->removeGraphic(*pair.shape);
    // The link between shape and text still exists, but the text is no longer in the next slot and
    // so stays in the layer.
    EXPECT_EQ(layer->layerGraphics().back().get(), pair.text.get());
    expectConsistent(*layer, "after moving the text");

    // Removing a text leaves its shape.
    const ShapeWithText other = shapeWithText(makeRect(0, 0, 5, 5));
    layer->insertGraphic(other.shape, 0);
    // The pairing works one way: the shape takes its text along, not the other way round.
    layer->removeGraphic(*other.text);
    EXPECT_EQ(layer->layerGraphics()[0].get(), other.shape.get());
    expectConsistent(*layer, "after removing a text");
}

TEST(VLDLayer, RemovalNeverTakesOutAGraphicItDoesNotMean) {
    // The shape's text sits at index 3 of another layer; the shape at 2 of this one. Removing the shape
    // must not take out the graphic that moves into slot 2 here.
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    const Ref<VLDLayer> otherLayer = platform::make<VLDLayer>();
    const std::vector<Ref<LayerShape>> shapes = fill(*layer, 4);
    fill(*otherLayer, 3);
    const ShapeWithText pair = shapeWithText(makeRect(0, 0, 20, 20));
    // The prepared insertion puts in just the graphic it is given, which is how the two halves of
    // a pair can end up in different layers.
    otherLayer->preparedInsertGraphic(pair.text, 3);
    layer->preparedInsertGraphic(pair.shape, 2);
    layer->removeGraphicAtIndex(2);
    ASSERT_EQ(layer->layerGraphics().size(), 4u);
    // Once the pair's shape is gone, the former shape 2 slides back into slot 2 and must stay
    // there.
    EXPECT_EQ(layer->layerGraphics()[2].get(), shapes[2].get());
    EXPECT_EQ(pair.text->graphicLayer(), otherLayer.get());

    // A stale layer index finds the graphic itself; one that is not in the layer removes nothing.
    shapes[3]->setGraphicLayerIndex(0);
    layer->removeGraphic(*shapes[3]);
    EXPECT_EQ(layer->layerGraphics().size(), 3u);
    EXPECT_EQ(layer->layerGraphics()[0].get(), shapes[0].get());
    const Ref<LayerShape> stranger = layerShape(makeRect(0, 0, 1, 1));
    // The stranger claims slot 1, which belongs to another graphic, so the removal has to compare
    // identity and not just the index.
    stranger->setGraphicLayerIndex(1);
    layer->removeGraphic(*stranger);
    layer->removeGraphicAtIndex(platform::kNotFound);
    // With three graphics left, 3 is one past the last index; it is ignored just like kNotFound.
    layer->removeGraphicAtIndex(3);
    EXPECT_EQ(layer->layerGraphics().size(), 3u);
    expectConsistent(*layer, "after refused removals");
}

TEST(VLDLayer, ReplacingRunsRewritesTheListOnceAndItsAnswerPutsItBack) {
    // Six shapes "0" to "5". Each run names the indices of the shapes it takes out (-1: a shape of no
    // layer) and how many new shapes, lettered from "a" across the runs, go in.
    struct Run {
        std::vector<int> out;
        int in = 1;
    };
    struct Case {
        const char* name;
        std::vector<Run> runs;
        const char* after;
        // How many runs were really carried out, which is also the number of entries in the
        // answer. A refused run leaves none.
        std::size_t made;
        int staleIndexOf = -1;
    };
    // In the first row, 1 gives way to a, and 3 to b and c. Letters follow the order in which the
    // runs are given, so in the second row 4 becomes a although it stands above 0, which becomes
    // b. Runs are refused when their graphics are not adjacent, not in the layer, already taken by
    // a lower run, or have nothing to replace them.
    const Case cases[] = {
        {"scattered, lowest first", {{{1}}, {{3}, 2}}, "0 a 2 b c 4 5", 2},
        {"given in no order", {{{4}}, {{0}}}, "b 1 2 3 a 5", 2},
        {"a run of two by one", {{{2, 3}}}, "0 1 a 4 5", 1},
        {"at the top", {{{5}, 3}}, "0 1 2 3 4 a b c", 1},
        {"a stale index is searched for", {{{2}}}, "0 1 a 3 4 5", 1, 2},
        {"graphics not adjacent", {{{1, 3}}}, "0 1 2 3 4 5", 0},
        {"overlapping the run below", {{{1, 2}}, {{2}}}, "0 a 3 4 5", 1},
        {"nothing to put in", {{{1}, 0}}, "0 1 2 3 4 5", 0},
        {"not in the layer", {{{-1}}}, "0 1 2 3 4 5", 0},
    };
    for (const Case& c : cases) {
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        const std::vector<Ref<LayerShape>> shapes = fill(*layer, 6);
        // Names are kept by address, so the listing shows which objects are in the layer and not
        // merely what they look like.
        std::map<const VLDGraphic*, std::string> names;
        for (std::size_t i = 0; i < shapes.size(); ++i)
            names[shapes[i].get()] = std::to_string(i);
        std::vector<GraphicReplacement> replacements;
        // Declared outside the loop over the runs, so the letters carry on from one run to the
        // next.
        char letter = 'a';
        for (const Run& run : c.runs) {
            GraphicReplacement& replacement = replacements.emplace_back();
            for (int i : run.out)
                replacement.out.push_back(i < 0 ? layerShape(makeRect(0, 0, 1, 1))
                                                : shapes[static_cast<std::size_t>(i)]);
            for (int i = 0; i < run.in; ++i) {
                replacement.in.push_back(layerShape(makeRect(100, 0, 5, 5)));
                names[replacement.in.back().get()] = std::string(1, letter++);
            }
        }
        if (c.staleIndexOf >= 0)
            shapes[c.staleIndexOf]->setGraphicLayerIndex(0);
        // Holds references to the layer and the names, so each call lists the current contents:
        // first after the replacement, then after it is put back.
        const auto listed = [&names, &layer] {
            std::string text;
            for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
                text += (text.empty() ? "" : " ") + names[graphic.get()];
            return text;
        };

        const std::vector<GraphicReplacement> back = layer->preparedReplaceGraphics(replacements);
        EXPECT_EQ(listed(), c.after) << c.name;
        EXPECT_EQ(back.size(), c.made) << c.name;
        expectConsistent(*layer, c.name);
        // The answer is the replacement turned round: its in side holds the graphics just taken
        // out, and these must have lost their layer and index.
        for (const GraphicReplacement& replacement : back)
            for (const Ref<VLDGraphic>& gone : replacement.in) {
                EXPECT_EQ(gone->graphicLayer(), nullptr) << c.name;
                EXPECT_EQ(gone->graphicLayerIndex(), platform::kNotFound) << c.name;
            }
        // Passing the answer back undoes the replacement. Where every run was refused the answer
        // is empty, and the untouched list must stay as it is.
        layer->preparedReplaceGraphics(back);
        EXPECT_EQ(listed(), "0 1 2 3 4 5") << c.name << ", put back";
        expectConsistent(*layer, std::string(c.name) + ", put back");
    }
}

TEST(VLDLayer, RunsPutBackFindTheirGraphicsWhereTheyWereLeftOrWhereTheyMovedTo) {
    // The record of a replacement keeps where each run it puts back stands; a graphic put in below since
    // moves them all up, and the places kept no longer name them.
    for (const bool movedUp : {false, true}) {
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        const std::vector<Ref<LayerShape>> shapes = fill(*layer, 6);
        std::map<const VLDGraphic*, std::string> names;
        for (std::size_t i = 0; i < shapes.size(); ++i)
            names[shapes[i].get()] = std::to_string(i);
        const auto made = [&names](const char* name) {
            // Records the name before handing the shape over, so that the listing at the end can
            // name every graphic it may meet.
            Ref<VLDGraphic> shape = layerShape(makeRect(100, 0, 5, 5));
            names[shape.get()] = name;
            return shape;
        };
        const std::vector<GraphicReplacement> replacements = {{{shapes[1]}, {made("a")}},
                                                              {{shapes[3]}, {made("b"), made("c")}}};
        // This form of the record keeps, besides the graphics, a place for each run.
        GraphicReplacementRuns back =
            layer->preparedReplaceGraphics(GraphicReplacementRuns::of(replacements));
        ASSERT_EQ(back.lengths.size(), 2u);
        // The layer now reads 0 a 2 b c 4 5, so the first run stands at 1 and the second at 3.
        EXPECT_EQ(back.lengths[0].place, 1u);
        EXPECT_EQ(back.lengths[1].place, 3u);
        // With x in front, a moves to 2 and b to 4. The kept places 1 and 3 now hold other
        // graphics, so the put back has to look for its own.
        if (movedUp)
            layer->insertGraphic(made("x"), 0);
        // The record is moved in, so it must not be read afterwards.
        layer->preparedReplaceGraphics(std::move(back));
        std::string listed;
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            listed += (listed.empty() ? "" : " ") + names[graphic.get()];
        EXPECT_EQ(listed, movedUp ? "x 0 1 2 3 4 5" : "0 1 2 3 4 5") << movedUp;
        expectConsistent(*layer, movedUp ? "moved up" : "as left");
    }
}

TEST(VLDLayer, RemovingAllGraphicsDropsTheirLinks) {
    FakeLayerDocument document;
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    const std::vector<Ref<LayerShape>> shapes = fill(*layer, 2);
    layer->setDocumentForAllGraphic(&document);
    // Graphics are given the document's graphic side, not the layer document that was passed in.
    EXPECT_EQ(shapes[1]->graphicDocument(), document.graphicDocument());
    layer->removeAllGraphics();
    EXPECT_TRUE(layer->layerGraphics().empty());
    // The vector still owns the shapes, so their links can be checked after the layer has let go
    // of them.
    for (const Ref<LayerShape>& shape : shapes) {
        EXPECT_EQ(shape->graphicLayerIndex(), platform::kNotFound);
        EXPECT_EQ(shape->graphicDocument(), nullptr);
    }
}

TEST(VLDLayer, DisplayCountSumsGraphicCountsAndIsInvalidatedByChanges) {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    const std::vector<Ref<LayerShape>> shapes = fill(*layer, 3);
    shapes[1]->count = 4; // a group of four
    // 1 + 4 + 1: the group counts with the graphics it contains.
    EXPECT_EQ(layer->displayGraphicsCount(), 6u);
    EXPECT_TRUE(layer->displayGraphicsCountValid());
    layer->removeGraphicAtIndex(0);
    // A removal marks the count as out of date instead of adjusting it; the next request adds it
    // up again.
    EXPECT_FALSE(layer->displayGraphicsCountValid());
    EXPECT_EQ(layer->displayGraphicsCount(), 5u);

    struct Case {
        const char* name;
        PlistValue stored;
        bool valid;
        std::uint64_t count;
    };
    // The rows share one layer and run in order. The first finds a valid count of 5 and must drop
    // it, the second takes 17 although the layer holds graphics for 5, and the third must drop
    // that 17 and count afresh, since a negative count is refused.
    const Case cases[] = {
        {"missing", PlistValue(), false, 5},
        {"stored", PlistValue::string("17"), true, 17},
        {"negative", PlistValue::string("-3"), false, 5},
    };
    for (const Case& c : cases) {
        PlistValue list = PlistValue::dictionary();
        if (!c.stored.isNull())
            list.set("LayerGraphicsCount", c.stored);
        layer->loadSkeletonPropertyListRepresentation(list);
        EXPECT_EQ(layer->displayGraphicsCountValid(), c.valid) << c.name;
        EXPECT_EQ(layer->displayGraphicsCount(), c.count) << c.name;
    }
}

TEST(VLDLayer, HiddenDimensionsAndVisibleGraphics) {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    const std::vector<Ref<LayerShape>> shapes = fill(*layer, 3);
    shapes[1]->dimension = true;
    EXPECT_EQ(layer->layerGraphicsRespectingHideDimensions().size(), 3u);
    layer->setHideDimensions(true);
    const std::vector<Ref<VLDGraphic>> shown = layer->layerGraphicsRespectingHideDimensions();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].get(), shapes[2].get());

    std::vector<Ref<VLDGraphic>> found;
    // The area spans x from 12 to 22. It touches shape 1 at 10 to 15 and shape 2 at 20 to 25, but
    // not shape 0 at 0 to 5. Shape 1 is found although it is a dimension and dimensions are
    // hidden, so this search does not filter them.
    layer->loadVisibleGraphics(&found, makeRect(12, 0, 10, 10));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].get(), shapes[1].get());
    EXPECT_FALSE(layer->possibleIconSetLayer());
}

TEST(VLDLayer, TagStringComesFromTheApplicationOnce) {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    // Without application services there is nobody to make a tag. The answer is empty and nothing
    // is stored, which leaves the layer free to ask again later.
    EXPECT_EQ(layer->getLayerTagString(), "");
    EXPECT_FALSE(layer->layerTagString());
    // Constructing the fake installs it, so the same layer can now get its tag.
    FakeLayerAppHooks services;
    EXPECT_EQ(layer->getLayerTagString(), "TAG1");
    EXPECT_EQ(layer->getLayerTagString(), "TAG1");
    // The second request was answered from the tag the layer had kept; a new one each time would
    // change the layer's identity.
    EXPECT_EQ(services.tagsMade, 1);
}

TEST(VLDLayer, GuidelinesAreCloakedOnEveryLayerButTheGuidesWhenSnappingToGuidesOnly) {
    FakeLayerDocument document;
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    const Ref<VLDLayer> guides = VLDLayer::nuGuidesLayer();
    layer->setLayerDoc(&document);
    guides->setLayerDoc(&document);
    // As long as the document does not snap to guides alone, each layer follows its own flag.
    guides->setGuidelinesLayerCloak(true);
    EXPECT_FALSE(layer->guidelinesLayerCloakIsOn());
    EXPECT_TRUE(guides->guidelinesLayerCloakIsOn());
    document.guidesOnly = true;
    // The document setting overrides both flags: the layer is cloaked with its flag off, and the
    // guides are not cloaked with theirs on.
    EXPECT_TRUE(layer->guidelinesLayerCloakIsOn());
    EXPECT_FALSE(guides->guidelinesLayerCloakIsOn());
}

TEST(VLDLayer, SkeletonAndFullDictionariesCarryTheirKeys) {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    const PlistValue fresh = layer->propertyListRepresentation();
    // A fresh layer writes no name, tag, graphics count or graphics list, because it has none of
    // them yet. The flags are written even when off.
    EXPECT_EQ(keysOf(fresh), (std::set<std::string>{"LayerState", "LayerColorMod", "FullLayerScale",
                                                    "OutlineLayer", "HideDimensions", "CloakLayerVertices",
                                                    "CloakLayerGuidelines", "LayerLock"}));
    EXPECT_EQ(fresh["LayerState"].stringValue(), "On");
    for (const char* flag :
         {"OutlineLayer", "HideDimensions", "CloakLayerVertices", "CloakLayerGuidelines", "LayerLock"})
        EXPECT_EQ(fresh[flag].stringValue(), "NO") << flag;

    layer->setLayerName("Walls");
    layer->setLayerTagString("00A1B2C3");
    layer->setLayerState(VLDLayer::kLayerStateActive);
    layer->setLayerLock(true);
    layer->setVerticesLayerCloak(true);
    fill(*layer, 12);
    // The count is stored just when it is valid, and adding the shapes left it out of date.
    EXPECT_FALSE(layer->skeletonPropertyListRepresentation()["LayerGraphicsCount"].isString());
    // Called for its effect: it makes the count valid, so the next skeleton includes it.
    layer->displayGraphicsCount();
    const PlistValue skeleton = layer->skeletonPropertyListRepresentation();
    EXPECT_EQ(skeleton["LayerName"].stringValue(), "Walls");
    EXPECT_EQ(skeleton["LayerTag"].stringValue(), "00A1B2C3");
    EXPECT_EQ(skeleton["LayerState"].stringValue(), "Active");
    EXPECT_EQ(skeleton["LayerGraphicsCount"].stringValue(), "12");
    EXPECT_TRUE(skeleton["GraphicsList"].isNull());
    const PlistValue full = layer->propertyListRepresentation();
    EXPECT_EQ(full["GraphicsList"].count(), 12u);

    const Ref<VLDLayer> loaded = platform::make<VLDLayer>();
    loaded->loadSkeletonPropertyListRepresentation(skeleton);
    EXPECT_EQ(loaded->layerName(), "Walls");
    EXPECT_EQ(loaded->layerTagString(), "00A1B2C3");
    EXPECT_EQ(loaded->layerState(), VLDLayer::kLayerStateActive);
    EXPECT_TRUE(loaded->layerLock());
    EXPECT_TRUE(loaded->verticesLayerCloak());
    EXPECT_FALSE(loaded->guidelinesLayerCloak());
    // The loaded layer holds no graphics, yet it can report 12, because the stored count is taken
    // as it stands.
    EXPECT_EQ(loaded->displayGraphicsCount(), 12u);
    EXPECT_TRUE(loaded->layerGraphics().empty());
}

TEST(VLDLayer, StoredStateNamesAreNeverTranslated) {
    // The table applies to the whole process, hence the reset at the end of the test.
    platform::LocalizedStrings::install({{"Active", "Actif"}, {"Off", "Masque"}}, true);
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    layer->setLayerState(VLDLayer::kLayerStateOff);
    EXPECT_EQ(layer->skeletonPropertyListRepresentation()["LayerState"].stringValue(), "Off");
    EXPECT_EQ(layer->layerStateNameLocalize(true), "Masque");
    // Stored lists are read without translation, so the French word is an unknown name. The layer
    // was Off before, so On can only come from the fallback.
    const PlistValue translated = PlistValue::dictionary({{"LayerState", PlistValue::string("Actif")}});
    layer->loadSkeletonPropertyListRepresentation(translated);
    EXPECT_EQ(layer->layerState(), VLDLayer::kLayerStateOn);
    // With the second argument true the same word is looked up in translation and gives Active.
    layer->setLayerStateByName("Actif", true);
    EXPECT_EQ(layer->layerState(), VLDLayer::kLayerStateActive);
    platform::LocalizedStrings::reset();
}

TEST(VLDLayer, GraphicsAreWrittenAtTheScalesPrecision) {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    // 4 has to differ from the default precision, or the two checks below could not tell the
    // layer's setting from the usual one.
    layer->vldScale()->setArchivePrecision(4);
    const Ref<LayerShape> shape = layerShape(makeRect(0, 0, 1, 1));
    layer->addGraphic(shape);
    layer->propertyListRepresentation();
    EXPECT_EQ(shape->precisionSeen, 4);
    // The precision of number strings is shared, so it must be back at its default once the layer
    // has been written.
    EXPECT_EQ(numberStringPrecision(), kDefaultNumberStringPrecision);
}

TEST(VLDLayer, LoadingSkipsWhatBuildsNoVerifiedGraphic) {
    // The graphics are built from list entries, so LayerShape has to be registered before anything
    // is loaded.
    LayerShape::registerClass();
    FakeLayerDocument document;
    const Ref<VLDLayer> source = platform::make<VLDLayer>();
    source->setLayerName("Source");
    const std::vector<Ref<LayerShape>> shapes = fill(*source, 3);
    // The shape is still written to the list; it is the load that turns it down.
    shapes[1]->verified = false;
    PlistValue list = source->propertyListRepresentation();
    PlistValue* graphicsList = list.mutableDictionary()->find("GraphicsList");
    // Not a dictionary, so no graphic can be built from it. Of four entries, two remain.
    graphicsList->append(PlistValue::string("not a graphic"));

    const Ref<VLDLayer> loaded = platform::make<VLDLayer>();
    loaded->loadLayerPropertyListRepresentation(list, &document);
    EXPECT_EQ(loaded->layerDoc(), &document);
    ASSERT_EQ(loaded->layerGraphics().size(), 2u);
    const auto& first = static_cast<const LayerShape&>(*loaded->layerGraphics()[0]);
    const auto& second = static_cast<const LayerShape&>(*loaded->layerGraphics()[1]);
    // The survivors are the shapes 0 and 2, in their stored order, with no gap where shape 1 was.
    EXPECT_EQ(first.shape, shapes[0]->shape);
    EXPECT_EQ(second.shape, shapes[2]->shape);
    EXPECT_EQ(second.graphicDocument(), document.graphicDocument());
    EXPECT_EQ(second.layerWhenJoining, loaded.get()) << "a graphic joins the document knowing its layer";
    expectConsistent(*loaded, "after loading");

    std::optional<platform::PlistData> data = source->propertyListData();
    ASSERT_TRUE(data);
    PlistValue readBack;
    // Writing the layer as data and parsing it again must give an equal list, so nothing may be
    // lost in the serialized form.
    ASSERT_TRUE(
        platform::PropertyListSerialization::propertyListFromData(*data, &readBack, nullptr, nullptr));
    EXPECT_EQ(readBack, source->propertyListRepresentation());
}

// A long list is built in stretches side by side; the layer still takes its graphics in the stored order
// and skips the same ones.
TEST(VLDLayer, LoadingALongListKeepsItsOrder) {
    LayerShape::registerClass();
    FakeLayerDocument document;
    const Ref<VLDLayer> source = platform::make<VLDLayer>();
    const std::vector<Ref<LayerShape>> shapes = fill(*source, 1500);
    std::vector<Ref<LayerShape>> kept;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Refuses the shapes 3, 10, 17 and so on, 214 of the 1500, so the rejected entries are
        // spread over the whole list and 1286 remain.
        shapes[i]->verified = i % 7 != 3;
        if (shapes[i]->verified)
            kept.push_back(shapes[i]);
    }
    PlistValue list = source->propertyListRepresentation();
    list.mutableDictionary()->find("GraphicsList")->append(PlistValue::string("not a graphic"));

    const Ref<VLDLayer> loaded = platform::make<VLDLayer>();
    loaded->loadLayerPropertyListRepresentation(list, &document);
    // Has to stop the test on a mismatch, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(loaded->layerGraphics().size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(static_cast<const LayerShape&>(*loaded->layerGraphics()[i]).shape, kept[i]->shape) << i;
    expectConsistent(*loaded, "after loading");
}

TEST(VLDLayer, PreparesOutlineSettingsFromThePage) {
    struct Case {
        const char* name;
        bool documentOutlines, layerOutlines;
        Ref<const Color> page;
        bool outline;
        // 1 stands for a white contrast colour on a dark page and 0 for a black one on a light
        // page.
        double contrastWhite; // -1: no contrast
    };
    // Either the document or the layer can switch outlines on. The grey rows fix the border: 0.5
    // still counts as dark and gets white, 0.6 counts as light and gets black. A CMYK page with
    // half black also counts as dark. A pattern has no single colour to judge, so it gets no
    // contrast.
    const Case cases[] = {
        {"outlines off", false, false, nullptr, false, -1},
        {"no page background is white", true, false, nullptr, true, 0},
        {"dark RGB page", false, true, Color::deviceRGB(0.2, 0.2, 0.2), true, 1},
        {"mid-grey RGB page", true, false, Color::deviceRGB(0.5, 0.5, 0.5), true, 1},
        {"light RGB page", true, false, Color::deviceRGB(0.6, 0.6, 0.6), true, 0},
        {"light gray page", true, true, Color::deviceWhite(0.6), true, 0},
        {"dark CMYK page", true, false, Color::deviceCMYK(0, 0, 0, 0.7), true, 1},
        {"CMYK page at half black", true, false, Color::deviceCMYK(0, 0, 0, 0.5), true, 1},
        {"pattern page", true, false, Color::patternWithImage(platform::make<platform::Image>()), true, -1},
    };
    for (const Case& c : cases) {
        FakeLayerDocument document;
        document.graphics.controller.halfHandleWidth = 4;
        document.outlines = c.documentOutlines;
        document.page = c.page;
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerDoc(&document);
        // The outline flag and a red contrast colour are set beforehand, so preparing has to clear
        // what does not apply: the flag when outlines are off, the red when the page is a pattern.
        layer->layerColorMod().setOutlineColorMod(true);
        layer->layerColorMod().setContrastColorColorMod(Color::deviceRGB(1, 0, 0));
        layer->setOutlineLayer(c.layerOutlines);
        const VLDColorModification& mod = layer->layerColorModForDrawing();
        EXPECT_EQ(mod.outlineColorMod(), c.outline) << c.name;
        if (!c.outline)
            continue;
        EXPECT_DOUBLE_EQ(mod.outlineLineWidth(), 4 * 0.5 * 0.2) << c.name;
        if (c.contrastWhite < 0) {
            EXPECT_FALSE(mod.contrastColorColorMod()) << c.name;
            EXPECT_FALSE(mod.backgroundColorColorMod()) << c.name;
        } else {
            // Stops the test if the colour is missing, because the next line reads from it.
            ASSERT_TRUE(mod.contrastColorColorMod()) << c.name;
            EXPECT_EQ(mod.contrastColorColorMod()->whiteComponent(), c.contrastWhite) << c.name;
            EXPECT_TRUE(mod.backgroundColorColorMod()) << c.name;
        }
    }
}
