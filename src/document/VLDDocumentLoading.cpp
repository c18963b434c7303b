#include "document/VLDDocument.h"

#include "document/DocumentHooks.h"
#include "document/DocumentReading.h"
#include "document/DocumentTypes.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDocDataPacket.h"
#include "document/VLDDocumentDXF.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDDocumentImportReport.h"
#include "document/VLDDocumentTagRepair.h"
#include "document/VLDDocumentVersionStrings.h"
#include "document/VLDLayer.h"

#include "foundation/StoredRepairs.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"

#include "platform/Alert.h"
#include "platform/DrawingHeap.h"
#include "platform/OperationQueue.h"
#include "platform/RunLoop.h"

#include <algorithm>

using platform::OperationQueuePriority;
using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

// Everything a view can show, for a redraw of all of it.
constexpr platform::Rect kLoadRedrawEverywhere{{-1.0e9, -1.0e9}, {2.0e9, 2.0e9}};

// The first check after the window has loaded, and the checks after it while the shown layers are being
// built: each only looks whether a build has finished, so they come often, and a layer shows within a
// frame or two of being built rather than up to a second later.
constexpr double kFirstLayerCheckDelay = 0.125;
constexpr double kLayerCheckInterval = 0.02;
// The clean-up waits until the window has settled with its layers.
constexpr double kCleanupDelay = 2.0;
// The pages of the freed read trees go back to the system this long after the load: work begun right
// after an open (a save, an export) reuses them first instead of faulting in fresh ones.
constexpr double kFreedMemoryReturnDelay = 5.0;
// Hidden layers of a single file: the first look, then the looks after it.
constexpr double kFirstHiddenLayerCheckDelay = 0.8;
constexpr double kHiddenLayerCheckInterval = 4.0;

bool inRange(std::int32_t mode, std::int32_t low, std::int32_t high) {
    return mode >= low && mode <= high;
}

// Tells the user which graphics of the drawing had stored values that were repaired as they were read;
// each is told once.
void tellRepairedGraphics(const VLDDocument& document, const LayerDocument* reading) {
    const std::vector<std::string> names = vld_stored::takeRepairedGraphics(reading);
    if (names.empty())
        return;
    // A drawing damaged throughout would make a notice taller than the screen.
    constexpr std::size_t kNamesListed = 10;
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < kNamesListed; ++i)
        list += (list.empty() ? "" : ", ") + names[i];
    if (names.size() > kNamesListed)
        list += formatWithObjects(localizedAppString(" and %@ more"),
                                  {std::to_string(names.size() - kNamesListed)});
    // Layers are installed while the view may be drawing: the notice waits for the event loop.
    platform::RunLoop::main().performLater(
        &document, "informRepairedGraphics",
        [list = std::move(list)] {
            const Ref<platform::Alert> alert = platform::make<platform::Alert>();
            alert->setAlertStyle(platform::AlertStyle::informational);
            alert->setMessageText(localizedAppString("Graphics Repaired"));
            alert->setInformativeText(formatWithObjects(
                localizedAppString("Stored sizes or positions of graphics in this drawing could not be used. "
                                   "Each was replaced by the nearest usable value, so that the graphic shows "
                                   "and can be edited; saving keeps the repair: %@"),
                {list}));
            alert->addButtonWithTitle(localizedAppString("OK"));
            alert->runModal();
        },
        0);
}

} // namespace

void addSkeletonLayersFromDictionaries(std::vector<Ref<VLDLayer>>* layers, const PlistArray& dictionaries) {
    for (const PlistValue& dictionary : dictionaries) {
        if (!dictionary.isDictionary())
            continue;
        Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->loadSkeletonPropertyListRepresentation(dictionary);
        layer->setLayerLoaded(false);
        layers->push_back(std::move(layer));
    }
}

void collectVisibleLayerDictionaries(const PlistArray& dictionaries, PlistArray* collected,
                                     std::int32_t layerSelect) {
    std::vector<std::int32_t> states;
    std::vector<const PlistValue*> stated;
    for (const PlistValue& dictionary : dictionaries) {
        if (const std::string* state = dictionary["LayerState"].asString()) {
            states.push_back(VLDLayer::layerStateFromName(*state, false));
            stated.push_back(&dictionary);
        }
    }
    // Without an Active layer its place lies beyond the end of the list.
    std::size_t active = stated.size();
    for (std::size_t i = 0; i < stated.size(); ++i)
        if (states[i] == VLDLayer::kLayerStateActive) {
            active = i;
            break;
        }
    for (std::size_t i = 0; i < stated.size(); ++i) {
        const bool isActive = states[i] == VLDLayer::kLayerStateActive;
        const bool shown = isActive || states[i] == VLDLayer::kLayerStateOn;
        bool take = false;
        if (layerSelect == 0 || layerSelect == kLayerSelectActiveOnly) {
            if (isActive) {
                collected->push_back(*stated[i]);
                return;
            }
        } else if (layerSelect == kLayerSelectShowOthers || layerSelect == kLayerSelectSelectOthers) {
            take = shown;
        } else if (layerSelect == kLayerSelectShowAll || layerSelect == kLayerSelectSelectAll) {
            take = true;
        } else if (inRange(layerSelect, kLayerSelectShowAbove, kLayerSelectSelectAbove)) {
            take = i == active || (i < active && shown);
        } else if (inRange(layerSelect, kLayerSelectShowBelow, kLayerSelectSelectBelow)) {
            take = i == active || (i > active && shown);
        } else if (inRange(layerSelect, kLayerSelectShowAllAbove, kLayerSelectSelectAllAbove)) {
            take = i <= active;
        } else if (inRange(layerSelect, kLayerSelectShowAllBelow, kLayerSelectSelectAllBelow)) {
            take = i >= active;
        }
        if (take)
            collected->push_back(*stated[i]);
    }
}

// The stages

void VLDDocument::scheduleLoadStep(std::string_view name, double delay, void (VLDDocument::*step)()) {
    platform::RunLoop::main().performLater(
        this, name, [this, step] { (this->*step)(); }, delay);
}

void VLDDocument::instantiateGraphics() {
    skeletons.clear();
    if (!primaryPacket) {
        VLDDocumentTagRepair(*this).makeIDSUnique();
        VLDDocumentTagRepair(*this).establishLinks();
        loadPhase = kDocLoadPhaseLoaded;
        return;
    }
    const std::int32_t mode = layerSelect();
    const PlistValue dictionary = primaryPacket->documentDictionary();
    if (!dictionary.isNull()) {
        const PlistValue skeletonList = dictionary[kDocDictSkeletonLayersListKey];
        const PlistValue layerList = dictionary[kDocDictLayersListKey];
        const PlistArray noLayers;
        const PlistArray& skeletonDictionaries = skeletonList.isArray() ? *skeletonList.asArray() : noLayers;
        const PlistArray& layerDictionaries = layerList.isArray() ? *layerList.asArray() : noLayers;
        addSkeletonLayersFromDictionaries(&skeletons, skeletonDictionaries.empty() ? layerDictionaries
                                                                                   : skeletonDictionaries);
        if (visiblePackets.empty() && otherPackets.empty()) {
            PlistArray visible;
            collectVisibleLayerDictionaries(skeletonDictionaries, &visible, mode);
            if (!layerDictionaries.empty())
                primaryPacket->instantiateLayers(layerDictionaries, this, operationQueue.get(), visible);
        }
    }
    for (const Ref<VLDDocDataPacket>& packet : visiblePackets) {
        const PlistValue layer = packet->documentDictionary();
        if (!layer.isNull())
            packet->instantiateLayer(layer, this, operationQueue.get(), OperationQueuePriority::normal);
    }
    loadPhase = kDocLoadPhaseInstantiationQueued;
}

void VLDDocument::prepareLayers() {
    if (loadPhase == kDocLoadPhaseLoaded)
        return;
    loadPhase = kDocLoadPhaseWaitingForLayers;
    scheduleLoadStep("timerCheckLayersReady", kFirstLayerCheckDelay, &VLDDocument::timerCheckLayersReady);
}

void VLDDocument::timerCheckLayersReady() {
    checkLayersReady();
    if (loadPhase == kDocLoadPhaseCleanupPending)
        scheduleLoadStep("cleanupAfterLoad", kCleanupDelay, &VLDDocument::cleanupAfterLoad);
    else if (loadPhase == kDocLoadPhaseWaitingForLayers || loadPhase == kDocLoadPhaseSkeletonInstalled)
        // A package whose visible layers are still being built is checked on as well, so its load ends
        // even while no view asks for its layers.
        scheduleLoadStep("timerCheckLayersReady", kLayerCheckInterval, &VLDDocument::timerCheckLayersReady);
}

void VLDDocument::checkLayersReady() {
    // A drawing whose file did not read has no layers to wait for: the load ends with its error, whichever
    // phase it had come to.
    if (loadPhase != kDocLoadPhaseLoaded && primaryPacket && primaryPacket->readFinished() &&
        primaryReadFailed()) {
        refuseUnreadFile(primaryPacket->documentReadError());
        return;
    }
    // A package whose layers are all hidden has layer packets too: it loads as a package.
    if (visiblePackets.empty() && otherPackets.empty())
        checkLayersReadySingleFile();
    else
        checkLayersReadyBundle();
    checkStoredEntryExpansion();
}

void VLDDocument::checkStoredEntryExpansion() {
    Ref<const platform::ErrorInfo> error = loadingStore ? loadingStore->expansionError() : nullptr;
    if (!error || unreadLayerTold)
        return;
    // Graphics past the bound were built empty: the drawing must not be saved back over its file. The
    // view may be asking while it draws, so the error is shown from the event loop.
    platform::RunLoop::main().performLater(
        this, "letGoOfFileAfterUnreadLayer", [this, error] { letGoOfFileAfterUnreadLayer(error); }, 0);
}

void VLDDocument::installOverlaidLayers(std::vector<Ref<VLDLayer>> layers) {
    if (layers.empty())
        return;
    setLayers(std::move(layers));
    const std::size_t before = layerList.size();
    checkPaperLayer();
    // A paper layer added here has nothing to build.
    if (layerList.size() > before) {
        layerList.back()->setLayerDoc(this);
        layerList.back()->setLayerLoaded(true);
    }
    // Layers that arrive after the window has drawn its placeholders (a slow import) must show.
    const DocumentWindow* window = documentWindow();
    GraphicController* controller = window ? window->graphicController() : nullptr;
    if (GraphicView* view = controller ? controller->graphicView() : nullptr) {
        view->queueUpdateOnScreenGraphics();
        view->setNeedsDisplayInRect(kLoadRedrawEverywhere);
    }
    tellRepairedGraphics(*this, this);
}

void VLDDocument::markUnbuildableLayersLoaded(const std::vector<VLDDocDataPacket*>& packets) {
    for (const Ref<VLDLayer>& layer : layerList) {
        if (layer->layerLoaded())
            continue;
        const bool held = std::any_of(packets.begin(), packets.end(), [&](const VLDDocDataPacket* packet) {
            return packet->hasLayerWithName(layer->layerName());
        });
        if (!held)
            layer->setLayerLoaded(true);
    }
}

void VLDDocument::checkLayersReadyBundle() {
    bool installedNow = false;
    if (loadPhase == kDocLoadPhaseWaitingForLayers && primaryPacket && primaryPacket->readFinished() &&
        !primaryPacket->documentDictionary().isNull()) {
        loadPhase = kDocLoadPhaseSkeletonInstalled;
        installOverlaidLayers(std::move(skeletons));
        skeletons.clear();
        installedNow = true;
    }
    if (loadPhase >= kDocLoadPhaseSkeletonInstalled) {
        std::vector<Ref<VLDLayer>> overlaid = layerList;
        bool anyLoaded = false;
        bool allDone = true;
        for (const Ref<VLDDocDataPacket>& packet : visiblePackets) {
            // A layer file that could not be read has nothing to build: it counts as done.
            bool done = true;
            packet->overlayLayers(&overlaid, &done, &anyLoaded);
            if (!done) {
                allDone = false;
                break;
            }
        }
        if (anyLoaded)
            installOverlaidLayers(std::move(overlaid));
        if (allDone && loadPhase < kDocLoadPhaseHiddenLayersPending) {
            dropHiddenPacketsOfLoadedLayers();
            loadPhase = otherPackets.empty() ? kDocLoadPhaseCleanupPending : kDocLoadPhaseHiddenLayersPending;
            // Hidden layer files are read now, while the user looks at the drawing, so that a layer
            // shown later is built without waiting for its file; each is built only when needed.
            std::vector<VLDDocDataPacket*> packets;
            for (const Ref<VLDDocDataPacket>& packet : otherPackets) {
                packet->readPacketWithOperationQueue(operationQueue.get(), OperationQueuePriority::low);
                packets.push_back(packet.get());
            }
            markUnbuildableLayersLoaded(packets);
            if (!packets.empty())
                scheduleLoadStep("checkHiddenLayerFiles", kFirstHiddenLayerCheckDelay,
                                 &VLDDocument::checkHiddenLayerFiles);
            // A visible layer file that gave no layer stands empty; hidden ones wait to be needed.
            for (const Ref<VLDLayer>& layer : std::vector<Ref<VLDLayer>>(layerList)) {
                const bool hidden =
                    std::any_of(packets.begin(), packets.end(), [&](VLDDocDataPacket* packet) {
                        return packet->hasLayerWithName(layer->layerName());
                    });
                if (!layer->layerLoaded() && !hidden)
                    skipUnloadedLayer(*layer);
            }
        }
    }
    if (installedNow)
        queueLayersDrawerSync();
}

void VLDDocument::checkLayersReadySingleFile() {
    if (!primaryPacket || primaryPacket->documentDictionary().isNull())
        return;
    if (loadPhase >= kDocLoadPhaseHiddenLayersPending)
        return;
    bool allDone = true;
    bool anyLoaded = false;
    primaryPacket->overlayLayers(&skeletons, &allDone, &anyLoaded);
    if (!allDone)
        return;
    installOverlaidLayers(std::move(skeletons));
    skeletons.clear();
    const bool hiddenRemain = std::any_of(layerList.begin(), layerList.end(),
                                          [](const Ref<VLDLayer>& layer) { return !layer->layerLoaded(); });
    if (hiddenRemain) {
        loadPhase = kDocLoadPhaseHiddenLayersPending;
        primaryPacket->instantiateRemainingLayers(this, operationQueue.get(), OperationQueuePriority::normal);
        markUnbuildableLayersLoaded({primaryPacket.get()});
        scheduleLoadStep("checkReadNonVisibleLayers", kFirstHiddenLayerCheckDelay,
                         &VLDDocument::checkReadNonVisibleLayers);
    } else {
        loadPhase = kDocLoadPhaseCleanupPending;
        // An import's reader made graphics that the builds remade and freed (all of an SVG's, a DXF's
        // dimensions and groups), on threads of their own: their pages go back now, not a moment later,
        // so that the drawing shown and exported next is not held beside them.
        if (const VLDDocDictOperation* read = primaryPacket->readOperation(); read && read->madeItsLayers())
            platform::returnFreedHeapMemory();
    }
    queueLayersDrawerSync();
}

void VLDDocument::checkReadNonVisibleLayers() {
    if (!primaryPacket) {
        finishLoad();
        return;
    }
    std::vector<Ref<VLDLayer>> overlaid = layerList;
    bool allDone = true;
    bool anyLoaded = false;
    primaryPacket->overlayLayers(&overlaid, &allDone, &anyLoaded);
    if (anyLoaded)
        installOverlaidLayers(std::move(overlaid));
    if (!allDone) {
        scheduleLoadStep("checkReadNonVisibleLayers", kHiddenLayerCheckInterval,
                         &VLDDocument::checkReadNonVisibleLayers);
        return;
    }
    if (!primaryPacket->documentReadError()) {
        letGoOfReadPackets();
        VLDDocumentTagRepair(*this).makeIDSUnique();
        VLDDocumentTagRepair(*this).establishLinks();
    }
    checkStoredEntryExpansion();
    setDocLoadingArchiveStore(nullptr);
    finishLoad();
}

void VLDDocument::cleanupAfterLoad() {
    if (primaryPacket && !primaryPacket->documentReadError()) {
        const std::int32_t type = primaryPacket->vldFileType();
        // An imported file asks to be saved in our own format.
        if (type != kDocumentTypeGraphic && type != kDocumentTypeBinary)
            updateChangeCount(platform::DocumentChange::done);
        if (!showDXFAnalysisAfterLoad(*this, *primaryPacket))
            tellImportLeftOutAfterLoad(*this, *primaryPacket);
        letGoOfReadPackets();
        VLDDocumentTagRepair(*this).makeIDSUnique();
        VLDDocumentTagRepair(*this).establishLinks();
        // The drawing's version texts, kept among its stored entries, go back into their graphics.
        readVersionKeysWithArray(*this, storedExtraKeys().keptEntries()[kDocDictVersionStringsKey]);
        checkStoredEntryExpansion();
        setDocLoadingArchiveStore(nullptr);
    }
    finishLoad();
}

void VLDDocument::finishLoad() {
    sharedRecords.buildSharedPDFImages(layerList, graphicView());
    for (const Ref<VLDLayer>& layer : std::vector<Ref<VLDLayer>>(layerList))
        if (!layer->layerLoaded())
            skipUnloadedLayer(*layer);
    loadPhase = kDocLoadPhaseLoaded;
}

// The trees read from a large drawing take tens of milliseconds to free: a worker frees them while the
// user goes on with the drawing.
void VLDDocument::letGoOfReadPackets() {
    std::vector<Ref<VLDDocDataPacket>> packets = std::move(visiblePackets);
    visiblePackets.clear();
    if (primaryPacket)
        packets.push_back(std::move(primaryPacket));
    primaryPacket = nullptr;
    freeOnWorker(std::move(packets));
    platform::RunLoop::main().performLater(
        this, "returnFreedHeapMemory", [] { platform::returnFreedHeapMemory(); }, kFreedMemoryReturnDelay);
}

void VLDDocument::freeOnWorker(std::vector<Ref<VLDDocDataPacket>> packets) {
    if (!packets.empty())
        operationQueue->addOperation([packets = std::move(packets)]() mutable { packets.clear(); },
                                     OperationQueuePriority::low);
}

void VLDDocument::dropHiddenPacketsOfLoadedLayers() {
    // A layer file whose layer another file has built already would wait for a request that never comes.
    const auto built = std::stable_partition(
        otherPackets.begin(), otherPackets.end(), [this](const Ref<VLDDocDataPacket>& packet) {
            return std::any_of(layerList.begin(), layerList.end(), [&](const Ref<VLDLayer>& layer) {
                return !layer->layerLoaded() && packet->hasLayerWithName(layer->layerName());
            });
        });
    std::vector<Ref<VLDDocDataPacket>> dropped(std::make_move_iterator(built),
                                               std::make_move_iterator(otherPackets.end()));
    otherPackets.erase(built, otherPackets.end());
    freeOnWorker(std::move(dropped));
}

void VLDDocument::skipUnloadedLayer(VLDLayer& layer) {
    layer.setLayerLoaded(true);
    skippedLayers.push_back(layer.layerName().value_or(""));
}

// Layers needed now

void VLDDocument::waitForBuildsAndOverlay(VLDDocDataPacket& packet) {
    for (const Ref<VLDInstantiateLayerOperation>& build : packet.instantiateLayerOps())
        build->waitUntilFinished();
    std::vector<Ref<VLDLayer>> overlaid = layerList;
    bool allDone = true;
    bool anyLoaded = false;
    packet.overlayLayers(&overlaid, &allDone, &anyLoaded);
    if (anyLoaded)
        installOverlaidLayers(std::move(overlaid));
}

bool VLDDocument::loadNeedsLayerFromBundle(VLDLayer* layer) {
    const Ref<VLDLayer> needed = Ref<VLDLayer>::retaining(layer);
    auto holding = [&] {
        return std::find_if(otherPackets.begin(), otherPackets.end(),
                            [&](const Ref<VLDDocDataPacket>& packet) {
                                return packet->hasLayerWithName(needed->layerName());
                            });
    };
    auto found = holding();
    if (found == otherPackets.end())
        return false;
    // A damaged package may hold several files that stand for one layer: each is tried in turn until one
    // builds it. A file left waiting for a layer that another stood in for would keep the load from
    // ending.
    for (; found != otherPackets.end(); found = holding()) {
        Ref<VLDDocDataPacket> packet = *found;
        buildLayerFromHiddenPacket(*packet);
        // The layer's tree has just gone; the next hidden layer's graphics are built by other threads, on
        // heaps of their own, which would take fresh pages beside its freed ones.
        platform::returnFreedHeapMemory();
        otherPackets.erase(std::find(otherPackets.begin(), otherPackets.end(), packet));
        // Its tree is freed while the user looks at the layer.
        freeOnWorker({std::move(packet)});
        if (indexForLayer(needed.get()) == platform::kNotFound || needed->layerLoaded())
            break;
    }
    dropHiddenPacketsOfLoadedLayers();
    if (otherPackets.empty()) {
        VLDDocumentTagRepair(*this).makeIDSUnique();
        VLDDocumentTagRepair(*this).establishLinks();
        finishLoad();
    }
    return true;
}

void VLDDocument::buildLayerFromHiddenPacket(VLDDocDataPacket& packet) {
    packet.readPacketWithOperationQueue(operationQueue.get(), OperationQueuePriority::high);
    if (const PlistValue dictionary = packet.documentDictionary(); !dictionary.isNull()) {
        packet.instantiateLayer(dictionary, this, operationQueue.get(), OperationQueuePriority::high);
        waitForBuildsAndOverlay(packet);
        return;
    }
    Ref<const platform::ErrorInfo> readError = packet.documentReadError();
    if (!readError)
        fileReadError(&readError);
    // Known at once, as the load may end before the event loop shows it.
    if (!loadError)
        loadError = readError;
    // The view asks while it draws: the error is shown from the event loop.
    platform::RunLoop::main().performLater(
        this, "letGoOfFileAfterUnreadLayer", [this, readError] { letGoOfFileAfterUnreadLayer(readError); },
        0);
}

void VLDDocument::checkHiddenLayerFiles() {
    const bool allRead =
        std::all_of(otherPackets.begin(), otherPackets.end(),
                    [](const Ref<VLDDocDataPacket>& packet) { return packet->readFinished(); });
    if (!allRead) {
        scheduleLoadStep("checkHiddenLayerFiles", kHiddenLayerCheckInterval,
                         &VLDDocument::checkHiddenLayerFiles);
        return;
    }
    for (const Ref<VLDDocDataPacket>& packet : otherPackets)
        if (packet->documentDictionary().isNull()) {
            letGoOfFileAfterUnreadLayer(packet->documentReadError());
            return;
        }
}

void VLDDocument::letGoOfFileAfterUnreadLayer(Ref<const platform::ErrorInfo> error) {
    if (unreadLayerTold || isClosed())
        return;
    unreadLayerTold = true;
    if (!error)
        fileReadError(&error);
    if (!loadError)
        loadError = error;
    setFileURL({});
    updateChangeCount(platform::DocumentChange::done);
    if (DocumentAppHooks* services = documentAppHooks())
        services->documentLostItsFile(*this);
    platform::Alert::alertWithError(*error)->runModal();
}

void VLDDocument::checkNeedLayer(VLDLayer* layer) {
    if (layer == nullptr || layer->layerLoaded())
        return;
    if (loadPhase < kDocLoadPhaseHiddenLayersPending) {
        checkLayersReady();
        return;
    }
    const Ref<VLDLayer> needed = Ref<VLDLayer>::retaining(layer);
    if (!loadNeedsLayerFromBundle(layer) && primaryPacket &&
        primaryPacket->hasLayerWithName(layer->layerName()) && layer->layerName()) {
        primaryPacket->instantiateLayerWithName(*layer->layerName(), this, operationQueue.get(),
                                                OperationQueuePriority::high);
        waitForBuildsAndOverlay(*primaryPacket);
    }
    // Nothing could build it (an unreadable layer file, a namesake already taken): it stands empty, so
    // the view that asked does not ask again.
    if (indexForLayer(needed.get()) != platform::kNotFound && !needed->layerLoaded())
        skipUnloadedLayer(*needed);
}

// The dictionaries of layers not built yet

PlistValue VLDDocument::readLayerDictionaryWithLayerName(const std::optional<std::string>& name) const {
    for (const std::vector<Ref<VLDDocDataPacket>>* packets : {&otherPackets, &visiblePackets})
        for (const Ref<VLDDocDataPacket>& packet : *packets)
            if (PlistValue dictionary = packet->layerDictionaryLayerWithName(name); !dictionary.isNull())
                return dictionary;
    return primaryPacket ? primaryPacket->layerDictionaryLayerWithName(name) : PlistValue();
}
