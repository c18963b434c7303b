#include "document/DocumentFakes.h"

#include "platform/UndoManager.h"

FakeDocumentWindow::FakeDocumentWindow() : viewUndo(platform::make<platform::UndoManager>()) {}

FakeDocumentWindow::~FakeDocumentWindow() = default;

platform::Ref<VLDDocument> documentWithLayers(std::vector<platform::Ref<VLDLayer>> layers) {
    platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
    document->makeWindowControllers();
    document->setLayers(std::move(layers));
    document->undoManager()->setGroupsByEvent(false);
    return document;
}

void groupUndoByCall(VLDDocument& document) { document.undoManager()->setGroupsByEvent(false); }
