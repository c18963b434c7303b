#pragma once

#include "FuzzTarget.h"

#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "library/VLDLibGraphicPlacement.h"

#include "platform/Alert.h"
#include "platform/AlertPresenterHooks.h"
#include "platform/Clock.h"
#include "platform/FileWrapper.h"
#include "platform/OperationQueue.h"
#include "platform/RunLoop.h"

#include <string>
#include <vector>

// Opening a drawing from fuzzed bytes the way the application does: the read, the window's creation,
// then the staged load driven to its end on a clock moved by hand, every hidden layer asked for as a view
// would. A load must end, with a drawing or with an error shown.
namespace fuzz {

// Load steps after which a load that has not ended counts as hung.
inline constexpr int kMaxLoadSteps = 40;

// Once per program, before any read of graphics: every graphic class registered as the application
// registers them, and alerts of failed reads answered at once.
inline void prepareGraphicReads() {
    static const bool prepared = [] {
        registerGraphicClasses();
        registerLibraryGraphicClasses();
        struct FirstButton : platform::AlertPresenterHooks {
            int presentAlert(const platform::Alert&) override { return platform::kAlertFirstButtonReturn; }
        };
        static FirstButton firstButton;
        platform::installAlertPresenterHooks(&firstButton);
        return true;
    }();
    (void)prepared;
}

inline void openDrawing(const platform::Ref<platform::FileWrapper>& wrapper, const std::string& typeName,
                        const std::string& fileName) {
    prepareGraphicReads();
    static const bool clockSet = [] {
        platform::RunLoop::main().setClock(platform::make<platform::TestClock>());
        return true;
    }();
    (void)clockSet;
    const platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
    document->setFileURL("/nonexistent/" + fileName);
    if (!document->readFromFileWrapper(wrapper, typeName, nullptr))
        return;
    document->makeWindowControllers();
    if (document->isClosed())
        return;
    document->prepareLayers();
    for (int step = 0; step < kMaxLoadSteps && document->docLoadPhase() != VLDDocument::kDocLoadPhaseLoaded;
         ++step) {
        document->docOperationQueue().waitUntilAllOperationsAreFinished();
        platform::RunLoop::main().advance(1.0);
        if (document->docLoadPhase() == VLDDocument::kDocLoadPhaseHiddenLayersPending)
            for (const platform::Ref<VLDLayer>& layer : std::vector(document->layers()))
                document->checkNeedLayer(layer.get());
    }
    check(document->docLoadPhase() == VLDDocument::kDocLoadPhaseLoaded, "an opened drawing finishes loading");
    check(!document->layers().empty(), "a drawing keeps a layer");
    for (const platform::Ref<VLDLayer>& layer : document->layers())
        check(layer->layerLoaded(), "every layer of a loaded drawing is loaded");
}

} // namespace fuzz
