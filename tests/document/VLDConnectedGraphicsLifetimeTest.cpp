#include "attributes/VLDConnectorSpec.h"
#include "document/VLDDocument.h"
#include "model/ConnectorHooks.h"

#include "document/DocumentFakes.h"
#include "document/LayerShape.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using platform::Ref;

namespace {

// A connector whose two ends name the graphics they are glued to by plain pointer, as connectors do, and
// which counts itself among the living until it is destroyed.
class GluedConnector : public LayerShape, public GraphicConnectionTarget {
public:
    explicit GluedConnector(std::shared_ptr<int> living) : living(std::move(living)) { ++*this->living; }
    ~GluedConnector() override { --*living; }

    bool isConnector() const override { return true; }
    GraphicConnectionTarget* connectionTarget() const override { return const_cast<GluedConnector*>(this); }
    VLDTargetInfo targetInfoForSpot(int spot) const override {
        return spot == 0 || spot == 1 ? ends[static_cast<std::size_t>(spot)] : VLDTargetInfo();
    }
    void setTargetGraphicO(VLDGraphic* graphic, int spot) override {
        ends[static_cast<std::size_t>(spot)].graphicO = graphic;
    }
    const VLDConnectorSpec& connectorSpec() const override { return *spec; }
    platform::PlistValue propertyListRepresentation() const override {
        return LayerShape::propertyListRepresentation();
    }
    void loadPropertyListRepresentation(const platform::PlistValue&) override {}

    void glue(VLDGraphic& graphic, int spot) {
        VLDTargetInfo& end = ends[static_cast<std::size_t>(spot)];
        end.graphicO = &graphic;
        end.graphicTagString = graphic.graphicTagString();
        end.index = 0;
        graphic.registerConnectionFromGraphic(*this);
    }

private:
    std::shared_ptr<int> living;
    std::array<VLDTargetInfo, 2> ends;
    Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
};

Ref<GluedConnector> connector(const std::shared_ptr<int>& living, std::string tag) {
    Ref<GluedConnector> made = platform::make<GluedConnector>(living);
    made->setGraphicTagString(std::move(tag));
    return made;
}

} // namespace

// Connected graphics name each other without owning each other: a drawing whose connectors are glued to
// shapes, to each other and to a shape holding text is freed whole once it is deleted and closed.
TEST(VLDConnectedGraphicsLifetime, DeletedAndClosedDrawingFreesConnectedGraphics) {
    const auto living = std::make_shared<int>(0);
    {
        FakeDocumentAppHooks services;
        Ref<VLDDocument> document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
        const Ref<LayerShape> a = layerShape(platform::makeRect(0, 0, 10, 10), "a");
        const Ref<LayerShape> b = layerShape(platform::makeRect(50, 0, 10, 10), "b");
        const Ref<GluedConnector> ab = connector(living, "ab");
        const Ref<GluedConnector> loop = connector(living, "loop");
        ab->glue(*a, 0);
        ab->glue(*b, 1);
        // Glued to each other: each lists the other.
        loop->glue(*ab, 0);
        ab->glue(*loop, 1);
        for (const Ref<VLDGraphic>& graphic : std::vector<Ref<VLDGraphic>>{a, b, ab, loop})
            document->insertGraphic(graphic, 1000);
        ASSERT_EQ(a->connectedGraphics().size(), 1u);
        ASSERT_EQ(ab->connectedGraphics().size(), 1u);

        for (const Ref<VLDGraphic>& graphic : std::vector<Ref<VLDGraphic>>{loop, ab, b, a})
            document->removeGraphic(graphic);
        document->close();
        document->undoManager()->removeAllActions();
    }
    EXPECT_EQ(*living, 0) << "connectors kept alive by the graphics they are glued to";
}

// A graphic that goes clears the ends glued to it, and a connector that goes leaves the lists of the
// graphics it was glued to; neither keeps a pointer to freed memory.
TEST(VLDConnectedGraphicsLifetime, ConnectionToADestroyedGraphicDoesNotDangle) {
    const auto living = std::make_shared<int>(0);
    Ref<LayerShape> a = layerShape(platform::makeRect(0, 0, 10, 10), "a");
    const Ref<LayerShape> b = layerShape(platform::makeRect(50, 0, 10, 10), "b");
    Ref<GluedConnector> ab = connector(living, "ab");
    ab->glue(*a, 0);
    ab->glue(*b, 1);
    const Ref<VLDGraphic> copyOfB = b->copyIncludingConnections();
    ASSERT_EQ(copyOfB->connectedGraphics().size(), 1u);

    a.reset();
    EXPECT_EQ(ab->targetInfoForSpot(0).graphicO, nullptr);
    EXPECT_EQ(ab->targetInfoForSpot(1).graphicO, b.get());
    ab->notifyConnectedGraphicsOfChange();

    ab.reset();
    EXPECT_EQ(*living, 0) << "the connector is not owned by the graphic it is glued to";
    EXPECT_TRUE(b->connectedGraphics().empty());
    EXPECT_TRUE(b->connectedGraphicTagStrings().empty());
    EXPECT_TRUE(copyOfB->connectedGraphics().empty());
    b->notifyConnectedGraphicsOfChange();
    b->removeConnections();
    b->establishConnections();
}

// A text area lets go of its container when the container goes, and leaves its container's list when
// it goes itself.
TEST(VLDConnectedGraphicsLifetime, ContainedTextAndItsContainerOutliveEachOther) {
    Ref<LayerShape> host = layerShape(platform::makeRect(0, 0, 10, 10), "host");
    Ref<LayerShape> text = layerShape(platform::makeRect(0, 0, 5, 5), "text");
    text->textArea = true;
    host->registerConnectionFromGraphic(*text);
    ASSERT_EQ(host->textContained(), text.get());
    text.reset();
    EXPECT_EQ(host->textContained(), nullptr);
    EXPECT_TRUE(host->connectedGraphicTagStrings().empty());
}
