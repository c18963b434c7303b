// A text inside a shape, written with its layer and read back: it flows inside the shape again and moves
// with it; a stored container that the layer does not hold is forgotten.

#include "document/VLDLayer.h"

#include "document/LayerFakes.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"

#include <gtest/gtest.h>

using platform::makeRect;
using platform::PlistValue;
using platform::Ref;

// Each pass stores the same source layer anew and loads it into an empty layer, once whole and
// once with the shape's entry taken out, so the missing container is the one difference between
// the two outcomes.
TEST(VLDLayerTextContainer, AContainedTextIsContainedAgainAfterReadingAndMovesWithItsShape) {
    registerShapeGraphicClasses();
    registerTextGraphicClasses();
    FakeLayerDocument document;
    const Ref<VLDLayer> source = platform::make<VLDLayer>();
    const Ref<VLDRectangle> shape = VLDRectangle::genericRectangle();
    shape->bezCreateWithRect(makeRect(50, 60, 120, 80));
    shape->setGraphicTagString("shape-1");
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setVLDContents(platform::make<platform::AttributedString>(std::string_view("inside")));
    // These bounds differ from the shape's, so a text that reads back as 50, 60, 120, 80 has taken
    // its rectangle from the shape and not from its own stored one.
    text->setHiddenBounds(makeRect(0, 0, 10, 10));
    // The tie is recorded from both ends, on the text towards the shape and on the shape towards
    // the text.
    text->registerConnectionToGraphic(*shape);
    shape->registerConnectionFromGraphic(*text);
    source->addGraphic(shape);
    source->addGraphic(text);

    for (bool keepShape : {true, false}) {
        SCOPED_TRACE(keepShape ? "with its shape" : "without its shape");
        PlistValue list = source->propertyListRepresentation();
        if (!keepShape) {
            // The shape's entry is dropped from the stored list.
            PlistValue* graphics = list.mutableDictionary()->find("GraphicsList");
            platform::PlistArray kept;
            for (std::size_t i = 0; i < graphics->count(); ++i)
                if (graphics->at(i)["Class"].stringValue() != "VLDRectangle")
                    kept.push_back(graphics->at(i));
            *graphics = PlistValue::array(std::move(kept));
        }
        const Ref<VLDLayer> loaded = platform::make<VLDLayer>();
        loaded->loadLayerPropertyListRepresentation(list, &document);
        VLDTextArea* back = nullptr;
        VLDGraphic* container = nullptr;
        // The source holds one text and one shape, so whatever is not a text area must be the
        // container. Without the shape's entry, container stays null.
        for (const Ref<VLDGraphic>& graphic : loaded->layerGraphics()) {
            if (auto* area = dynamic_cast<VLDTextArea*>(graphic.get()))
                back = area;
            else
                container = graphic.get();
        }
        ASSERT_NE(back, nullptr);
        if (!keepShape) {
            // With no holder found, pointer and tag are both cleared and the text counts as a
            // master graphic. The continue skips the checks that need a container.
            EXPECT_FALSE(back->containingGraphic());
            EXPECT_TRUE(back->containingGraphicTagString().empty());
            EXPECT_TRUE(back->isMasterGraphic());
            continue;
        }
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(back->containingGraphic(), container);
        EXPECT_EQ(back->hiddenBounds(), makeRect(50, 60, 120, 80));
        // The shape moves, is told of the move, and the text's bounds are invalidated before they
        // are read: 50 + 10 = 60 and 60 + 5 = 65, with the size unchanged.
        container->moveBy({10, 5});
        container->didMoveWithVector({10, 5});
        back->invalidateBounds();
        EXPECT_EQ(back->hiddenBounds(), makeRect(60, 65, 120, 80));
    }
}

TEST(VLDLayerTextContainer, AShapeBringsItsTextIntoTheLayerAndAGroupHoldingBothBringsNeitherTwice) {
    registerShapeGraphicClasses();
    registerTextGraphicClasses();
    // Ties a shape and a text to each other but adds them to no layer or group, so what the layer
    // holds afterwards comes from the single addGraphic call in each block.
    const auto pair = [] {
        const Ref<VLDRectangle> shape = VLDRectangle::genericRectangle();
        shape->bezCreateWithRect(makeRect(50, 60, 120, 80));
        shape->setGraphicTagString("shape-1");
        const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
        text->setGraphicTagString("text-1");
        text->setContainingGraphicO(shape.get());
        shape->registerConnectionFromGraphic(*text);
        return std::pair{shape, text};
    };
    {
        const auto [shape, text] = pair();
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->addGraphic(shape);
        // Only the shape was added; its connected text comes in with it, directly after it in the
        // list.
        ASSERT_EQ(layer->layerGraphics().size(), 2u);
        EXPECT_EQ(layer->layerGraphics()[0].get(), shape.get());
        EXPECT_EQ(layer->layerGraphics()[1].get(), text.get());
    }
    {
        const auto [shape, text] = pair();
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        group->setGroupArray({shape, text});
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->addGraphic(group);
        // The group already holds the text, so the shape's connection must not pull it into the
        // layer as a second, separate entry.
        ASSERT_EQ(layer->layerGraphics().size(), 1u);
        EXPECT_EQ(layer->layerGraphics()[0].get(), group.get());
    }
}
