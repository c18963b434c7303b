/*
 * Checks that layers survive a trip through pasteboard data: they are written out, parsed as a
 * property list and rebuilt into a fake document. The trip is made under two stored-form settings,
 * which differ in whether each style is written in full or as an index into a shared store. That
 * setting is reached through free functions, so a scope object puts the earlier value back after
 * each pass. Further tests cover empty and malformed input and the order in which graphics are
 * gathered from several layers.
 */
#include "document/VLDLayersPasteboard.h"

#include "document/LayerFakes.h"
#include "document/LayerShape.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDScale.h"

#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

using platform::makeRect;
using platform::PlistValue;
using platform::Ref;

namespace {

// Sets the stored-form setting for its lifetime.
class StoredForm {
public:
    // The old value is read in the initialiser list, before the body overwrites it; the other
    // order would save the new setting.
    explicit StoredForm(std::int32_t setting) : previous(reverseCompatible()) {
        setReverseCompatible(setting);
    }
    // Runs on every way out of the scope, also when a failed ASSERT returns from the middle of a
    // test, so the setting does not carry over into the next one.
    ~StoredForm() { setReverseCompatible(previous); }

private:
    std::int32_t previous;
};

// The checks here do not stop the test: on unreadable data the caller gets the value as the parser
// left it. The data must also be in the binary format.
PlistValue parse(const platform::PlistData& data) {
    PlistValue value;
    platform::PropertyListFormat format{};
    EXPECT_TRUE(platform::PropertyListSerialization::propertyListFromData(data, &value, &format, nullptr));
    EXPECT_EQ(format, platform::PropertyListFormat::binary);
    return value;
}

// Two layers with settings of their own; every graphic shares one style.
std::vector<Ref<VLDLayer>> copiedLayers() {
    // The settings of this layer are chosen to differ from those of a plain one, so a setting lost
    // on the way shows up; the second layer has only a name and a graphic.
    const Ref<VLDLayer> walls = platform::make<VLDLayer>();
    walls->setLayerName("Walls");
    walls->setLayerState(VLDLayer::kLayerStateOff);
    walls->setLayerLock(true);
    walls->setOutlineLayer(true);
    walls->setLayerTagString("0000CAFE");
    walls->layerColorMod().setOnColorMod(true);
    walls->layerColorMod().setOpacityColorMod(0.25);
    walls->vldScale()->setScaleScale(50);
    walls->addGraphic(layerShape(makeRect(0, 0, 10, 10)));
    walls->addGraphic(layerShape(makeRect(20, 0, 10, 10)));
    const Ref<VLDLayer> notes = platform::make<VLDLayer>();
    notes->setLayerName("Notes");
    notes->addGraphic(layerShape(makeRect(5, 5, 1, 1)));
    return {walls, notes};
}

} // namespace

TEST(VLDLayersPasteboard, RoundTripsInEitherStoredForm) {
    // Registering the class lets the reader create the graphic from its stored class name.
    LayerShape::registerClass();
    for (const std::int32_t setting : {kReverseCompatibleDefault, kReverseCompatibleMobileFriendly}) {
        const std::string row = "setting " + std::to_string(setting);
        const StoredForm form(setting);
        const std::vector<Ref<VLDLayer>> layers = copiedLayers();
        const std::optional<platform::PlistData> data = layersPasteboardData(layers);
        ASSERT_TRUE(data) << row;
        const PlistValue dictionary = parse(*data);
        EXPECT_EQ(dictionary["VLDLayersList"].count(), 2u) << row;
        // The match store is written only under the setting that is not the default, because only
        // there do styles refer to it by index.
        EXPECT_EQ(dictionary["ArchiveMatchStore"].isNull(), setting == kReverseCompatibleDefault) << row;
        // Setting 0 writes each style in full; the other the index of the one stored style.
        const PlistValue style = dictionary["VLDLayersList"].at(0)["GraphicsList"].at(1)["TestStyle"];
        EXPECT_EQ(style.isDictionary(), setting == kReverseCompatibleDefault) << row;

        FakeLayerDocument document;
        const std::vector<Ref<VLDLayer>> pasted = layersFromDocumentDictionary(dictionary, document);
        ASSERT_EQ(pasted.size(), 2u) << row;
        const VLDLayer& walls = *pasted[0];
        EXPECT_EQ(walls.layerName(), "Walls") << row;
        EXPECT_EQ(walls.layerState(), VLDLayer::kLayerStateOff) << row;
        EXPECT_TRUE(walls.layerLock() && walls.outlineLayer()) << row;
        EXPECT_EQ(walls.layerTagString(), "0000CAFE") << row;
        EXPECT_TRUE(walls.layerColorMod().onColorMod()) << row;
        EXPECT_DOUBLE_EQ(walls.layerColorMod().opacityColorMod(), 0.25) << row;
        EXPECT_DOUBLE_EQ(walls.vldScale()->scaleScale(), 50) << row;
        EXPECT_TRUE(walls.layerLoaded()) << row;
        // Once reading is over the document no longer holds the store, and the pasted graphics
        // checked below hold no reference to it either.
        EXPECT_EQ(document.loadingStore, nullptr) << row;
        ASSERT_EQ(walls.layerGraphics().size(), 2u) << row;
        const VLDGraphic& graphic = *walls.layerGraphics()[1];
        // The cast is unchecked; it holds because copiedLayers puts nothing but LayerShape objects
        // into its layers.
        EXPECT_EQ(static_cast<const LayerShape&>(graphic).shape, makeRect(20, 0, 10, 10)) << row;
        EXPECT_EQ(graphic.graphicDocument(), document.graphicDocument()) << row;
        EXPECT_EQ(graphic.archiveStoreRef(), nullptr) << row;
        // The style is compared with the source by value, since a pasted graphic need not share
        // the style object of the graphic it was copied from.
        EXPECT_TRUE(graphic.graphicStyle()->targetMatches(*layers[0]->layerGraphics()[1]->graphicStyle()))
            << row;
        if (setting != kReverseCompatibleDefault) { // read through the store: one shared value
            EXPECT_EQ(graphic.graphicStyle().get(), pasted[1]->layerGraphics()[0]->graphicStyle().get())
                << row;
        }
        EXPECT_EQ(pasted[1]->layerName(), "Notes") << row;
    }
}

TEST(VLDLayersPasteboard, NothingToCopyAndNothingToRead) {
    EXPECT_FALSE(layersPasteboardData({}));
    FakeLayerDocument document;
    // The list is present but its entries are a string and a number where layer dictionaries
    // belong; both are passed over and no layer is made.
    const PlistValue junk = PlistValue::dictionary(
        {{"VLDLayersList", PlistValue::array({PlistValue::string("x"), PlistValue::integer(3)})}});
    EXPECT_TRUE(layersFromDocumentDictionary(junk, document).empty());
    // A root that is not a dictionary also gives an empty result.
    EXPECT_TRUE(layersFromDocumentDictionary(PlistValue::string("x"), document).empty());
}

TEST(VLDLayersPasteboard, GraphicsOfLayersInLayerThenPaintingOrder) {
    const Ref<VLDLayer> a = platform::make<VLDLayer>();
    const Ref<VLDLayer> b = platform::make<VLDLayer>();
    const Ref<LayerShape> a1 = layerShape(makeRect(0, 0, 1, 1));
    const Ref<LayerShape> a2 = layerShape(makeRect(1, 0, 1, 1));
    const Ref<LayerShape> b1 = layerShape(makeRect(2, 0, 1, 1));
    a->addGraphic(a1);
    a->addGraphic(a2);
    b->addGraphic(b1);
    // Layer order comes first, then the order within each layer: both graphics of a precede the
    // one of b.
    const std::vector<Ref<VLDGraphic>> graphics = graphicsOfLayers({a, b});
    ASSERT_EQ(graphics.size(), 3u);
    EXPECT_EQ(graphics[0].get(), a1.get());
    EXPECT_EQ(graphics[1].get(), a2.get());
    EXPECT_EQ(graphics[2].get(), b1.get());
}
