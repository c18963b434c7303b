/*
 * Checks that a recorded set of layer settings can be put back onto a document, compared with
 * another record and stored as a property list. A configuration is built from a fake document, the
 * document is then altered or refilled, and applyToDocument has to bring back order, select mode
 * and the settings of each layer. Layers are found again by name, so a refilled document with new
 * layer objects still matches. The helpers before the tests build layers by name and read the
 * names back, which lets an order be compared as a plain list.
 */
#include "document/VLDLayersConfiguration.h"

#include "document/LayerFakes.h"
#include "document/LayerSelectModes.h"
#include "foundation/VLDColorModification.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Ref;

namespace {

Ref<VLDLayer> configuredLayer(const char* name) {
    Ref<VLDLayer> layer = platform::make<VLDLayer>();
    layer->setLayerName(std::string(name));
    return layer;
}

// A layer without a name shows up as "?", so it fails the comparison with the expected list
// instead of being dropped from it.
std::vector<std::string> namesOf(const std::vector<Ref<VLDLayer>>& layers) {
    std::vector<std::string> names;
    for (const Ref<VLDLayer>& layer : layers)
        names.push_back(layer->layerName().value_or("?"));
    return names;
}

// A document whose layers are named by names, top first.
void setLayers(FakeLayerDocument& document, std::initializer_list<const char*> names) {
    // The old layer objects go and new ones are made even for names that were there before, so a
    // record taken earlier can match only by name.
    document.layerList.clear();
    for (const char* name : names)
        document.layerList.push_back(configuredLayer(name));
}

// Gives the first layer with this name, or null if there is none. Callers use the result
// unchecked, so they must ask for a name they have just set.
Ref<VLDLayer> layerNamed(const FakeLayerDocument& document, const char* name) {
    for (const Ref<VLDLayer>& layer : document.layerList) {
        if (layer->layerName() == name)
            return layer;
    }
    return nullptr;
}

} // namespace

// Layers found in the record share out the places they hold at present, in recorded order, while
// the others stay put. With A, B, C, D and the record X, C, Y, A, the matched places are the first
// and third: C takes the first, A the third, and B and D do not move.
TEST(VLDLayersConfiguration, MatchedLayersTakeTheMatchedPlacesInRecordedOrder) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> recorded;
        std::vector<std::string> expected;
    };
    // In the last case D counts once, at its first mention: D and A hold the fourth and first
    // places, D goes first and A fourth, which gives D, B, C, A.
    const Case cases[] = {
        // C and B were recorded in that order; A and D came later and keep their places.
        {"partial record", {"C", "B"}, {"A", "C", "B", "D"}},
        {"every layer", {"D", "B", "A", "C"}, {"D", "B", "A", "C"}},
        {"vanished layers are skipped", {"X", "C", "Y", "A"}, {"C", "B", "A", "D"}},
        // Only a hand-made file names a layer twice; every layer still appears once.
        {"a name twice", {"D", "A", "D"}, {"D", "B", "C", "A"}},
    };
    for (const Case& c : cases) {
        FakeLayerDocument document;
        setLayers(document, c.recorded);
        document.selectMode = kLayerSelectShowAll;
        const Ref<VLDLayersConfiguration> configuration =
            platform::make<VLDLayersConfiguration>(std::string("Plan"), document);
        setLayers(document, {"A", "B", "C", "D"});
        // The mode now differs from the recorded one, so finding Show All afterwards proves that
        // applying wrote it.
        document.selectMode = kLayerSelectActiveOnly;
        configuration->applyToDocument(document);
        EXPECT_EQ(namesOf(document.layerList), c.expected) << c.name;
        EXPECT_EQ(document.selectMode, kLayerSelectShowAll) << c.name;
    }

    FakeLayerDocument empty;
    const Ref<VLDLayersConfiguration> configuration = platform::make<VLDLayersConfiguration>();
    // Only the select mode is present in this dictionary. Applying it to a document without layers
    // must still set the mode, yet must not hand over a layer list.
    configuration->loadPropertyListRepresentation(
        PlistValue::dictionary({{"LayerSelect", PlistValue::string("Select Above")}}));
    configuration->applyToDocument(empty);
    EXPECT_EQ(empty.setLayersCalls, 0);
    EXPECT_EQ(empty.selectMode, kLayerSelectSelectAbove);
}

// Records two layers with opposite settings, changes them, and expects the recorded values back on
// the same layer objects.
TEST(VLDLayersConfiguration, RecordsRestoreStateFlagsAndColourModification) {
    FakeLayerDocument document;
    setLayers(document, {"Dimmed", "Plain"});
    const Ref<VLDLayer> dimmed = layerNamed(document, "Dimmed");
    const Ref<VLDLayer> plain = layerNamed(document, "Plain");
    dimmed->layerColorMod().setOnColorMod(true);
    dimmed->layerColorMod().setOpacityColorMod(0.3);
    dimmed->layerColorMod().setTintFractionColorMod(0.7);
    dimmed->setLayerState(VLDLayer::kLayerStateOff);
    plain->setLayerLock(true);
    plain->setHideDimensions(true);
    // The record must hold values of its own from here on; if it looked at the live layers, the
    // changes below would alter it too.
    const Ref<VLDLayersConfiguration> configuration =
        platform::make<VLDLayersConfiguration>(std::nullopt, document);

    dimmed->layerColorMod().setOpacityColorMod(0.9);
    dimmed->layerColorMod().setTintFractionColorMod(0.1);
    dimmed->setLayerState(VLDLayer::kLayerStateOn);
    // This layer was recorded with its colour modification off, so applying has to switch it off
    // again and not merely skip it.
    plain->layerColorMod().setOnColorMod(true);
    plain->setLayerLock(false);
    plain->setHideDimensions(false);
    configuration->applyToDocument(document);
    EXPECT_TRUE(dimmed->layerColorMod().onColorMod());
    EXPECT_DOUBLE_EQ(dimmed->layerColorMod().opacityColorMod(), 0.3);
    EXPECT_DOUBLE_EQ(dimmed->layerColorMod().tintFractionColorMod(), 0.7);
    EXPECT_EQ(dimmed->layerState(), VLDLayer::kLayerStateOff);
    EXPECT_FALSE(plain->layerColorMod().onColorMod());
    EXPECT_TRUE(plain->layerLock());
    EXPECT_TRUE(plain->hideDimensions());
}

TEST(VLDLayersConfiguration, MatchingIgnoresTheConfigurationNames) {
    FakeLayerDocument document;
    setLayers(document, {"A", "B"});
    const auto first = platform::make<VLDLayersConfiguration>(std::string("One"), document);
    const auto second = platform::make<VLDLayersConfiguration>(std::string("Two"), document);
    EXPECT_TRUE(first->targetMatches(*second));

    struct Case {
        const char* name;
        void (*change)(FakeLayerDocument&);
    };
    // Each change touches one aspect of a fresh A, B document that otherwise equals the recorded
    // one, so a failing row names the aspect the comparison overlooks.
    const Case cases[] = {
        {"mode", [](FakeLayerDocument& d) { d.selectMode = kLayerSelectSelectAll; }},
        {"order", [](FakeLayerDocument& d) { std::swap(d.layerList[0], d.layerList[1]); }},
        {"state", [](FakeLayerDocument& d) { d.layerList[1]->setLayerState(VLDLayer::kLayerStateOff); }},
        {"lock", [](FakeLayerDocument& d) { d.layerList[0]->setLayerLock(true); }},
        {"colour modification",
         [](FakeLayerDocument& d) { d.layerList[0]->layerColorMod().setOnColorMod(true); }},
        {"another layer", [](FakeLayerDocument& d) { d.layerList.push_back(configuredLayer("C")); }},
    };
    for (const Case& c : cases) {
        FakeLayerDocument changed;
        setLayers(changed, {"A", "B"});
        c.change(changed);
        // The record under test has no name; since names do not count in matching, the mismatch
        // must come from the change.
        EXPECT_FALSE(first->targetMatches(*platform::make<VLDLayersConfiguration>(std::nullopt, changed)))
            << c.name;
    }
}

TEST(VLDLayersConfiguration, StoredFormRoundTripsAndFlagsDefaultOff) {
    FakeLayerDocument document;
    setLayers(document, {"A", "B"});
    document.selectMode = kLayerSelectShowBelow;
    document.layerList[0]->setLayerLock(true);
    document.layerList[0]->layerColorMod().setOnColorMod(true);
    document.layerList[1]->setLayerState(VLDLayer::kLayerStateActive);
    const auto recorded = platform::make<VLDLayersConfiguration>(std::string("Plan"), document);
    const PlistValue list = recorded->propertyListRepresentation();
    EXPECT_EQ(list["NameLayersConfig"].stringValue(), "Plan");
    EXPECT_EQ(list["LayerSelect"].stringValue(), "Show Below");
    const PlistValue a = list["LayerConfigurations"].at(0);
    const PlistValue b = list["LayerConfigurations"].at(1);
    EXPECT_EQ(a["LayerLock"].stringValue(), "YES");
    // A flag that is off is left out of the stored form, and so is a colour modification that is
    // off; a flag that is on is written as "YES".
    EXPECT_TRUE(a["HideDimensions"].isNull());
    EXPECT_TRUE(a["LayerColorMod"].isDictionary());
    EXPECT_TRUE(b["LayerColorMod"].isNull());
    EXPECT_EQ(b["LayerState"].stringValue(), "Active");

    const auto loaded = platform::make<VLDLayersConfiguration>();
    loaded->loadPropertyListRepresentation(list);
    EXPECT_EQ(loaded->nameLayersConfiguration(), "Plan");
    // Matching leaves out the configuration's name, which is why the name has its own check before
    // this one.
    EXPECT_TRUE(loaded->targetMatches(*recorded));

    const auto record = platform::make<VLDLayerConfiguration>();
    // "Actif" is no known state name, so the state falls back to On. The keys that are absent
    // leave both flags off and the colour modification null.
    record->loadPropertyListRepresentation(PlistValue::dictionary(
        {{"LayerName", PlistValue::string("A")}, {"LayerState", PlistValue::string("Actif")}}));
    EXPECT_EQ(record->layerState(), VLDLayer::kLayerStateOn);
    EXPECT_FALSE(record->hideDimensions());
    EXPECT_FALSE(record->layerLock());
    EXPECT_TRUE(record->layerColorModDict().isNull());
}
