/*
 * Builds documents and layers for tests in a state that can be used at once: layers are marked
 * loaded, and undo groups are left for the test to open and close. Tags go in through the shapes
 * of a layer and come back out in order, so a test can compare drawings as lists of strings.
 */
#include "document/DocumentFakes.h"

#include "document/LayerShape.h"
#include "model/VLDGraphic.h"

#include "platform/UndoManager.h"

FakeDocumentWindow::FakeDocumentWindow() : viewUndo(platform::make<platform::UndoManager>()) {}

FakeDocumentWindow::~FakeDocumentWindow() = default;

platform::Ref<VLDDocument> documentWithLayers(std::vector<platform::Ref<VLDLayer>> layers) {
    platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
    // Comes before the layers are set, so the document already has its window when they arrive.
    document->makeWindowControllers();
    document->setLayers(std::move(layers));
    document->undoManager()->setGroupsByEvent(false);
    return document;
}

void groupUndoByCall(VLDDocument& document) {
    document.undoManager()->setGroupsByEvent(false);
}

platform::Ref<VLDLayer> namedLayer(std::string name, std::int32_t state,
                                   const std::vector<std::string>& shapes) {
    platform::Ref<VLDLayer> layer = platform::make<VLDLayer>();
    layer->setLayerName(std::move(name));
    layer->setLayerState(state);
    layer->setLayerLoaded(true);
    // The shapes share one rectangle, so only their tags tell them apart.
    for (const std::string& tag : shapes)
        layer->addGraphic(layerShape(platform::makeRect(0, 0, 10, 10), tag));
    return layer;
}

std::vector<std::string> graphicTags(const std::vector<platform::Ref<VLDGraphic>>& graphics) {
    std::vector<std::string> tags;
    for (const platform::Ref<VLDGraphic>& graphic : graphics)
        tags.push_back(graphic->graphicTagString());
    return tags;
}
