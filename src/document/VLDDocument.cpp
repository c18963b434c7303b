#include "document/VLDDocument.h"

#include "attributes/VLDAttributePlists.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocDataPacket.h"
#include "document/VLDLayer.h"
#include "document/VLDLayersConfiguration.h"
#include "document/VLDNumerate.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "document/VLDProperties.h"
#include "document/VLDRenderingView.h"
#include "foundation/HookSlot.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDTimeFormat.h"
#include "images/VLDSharedData.h"
#include "model/VLDGraphic.h"
#include "shapes/CrossOverHooks.h"

#include "platform/Color.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/OperationQueue.h"
#include "platform/PrefetchAhead.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"
#include "platform/UndoManager.h"

#include <cmath>

using platform::PlistValue;
using platform::Ref;

namespace {

HookSlot<DocumentAppHooks> installedDocumentServices;

// Keys of the record the version browser keeps.
constexpr std::string_view kPanelStatesForRevertKey = "PanelStatesForRevert";
constexpr std::string_view kConfigDictForRevertKey = "ConfigDictForRevert";
constexpr std::string_view kAttributesBarWasVisibleKey = "VLDAttributesBarWasVisible";
constexpr std::string_view kToolbarWasVisibleKey = "ToolbarWasVisibleRestore";
// The window's frame in a configuration held for a duplicate.
constexpr std::string_view kWindowLocationKey = "WindowLocation";

// The graphics a path's crossover may jump over, from the document's layers.
class DocumentCrossOverHooks final : public CrossOverHooks {
public:
    std::vector<Ref<VLDGraphic>> crossOverGraphicsThroughLayerInRect(GraphicDocument* document,
                                                                     GraphicLayer* layer, bool otherLayers,
                                                                     const platform::Rect& box,
                                                                     const VLDGraphic& path) const override {
        const auto* own = dynamic_cast<const VLDLayer*>(layer);
        if (!own)
            return {};
        const auto* drawing = dynamic_cast<const VLDDocument*>(document);
        if (!otherLayers || !drawing || drawing->layerSelect() == kLayerSelectActiveOnly)
            return own->layerGraphicsMeetingRect(box, &path);
        std::vector<Ref<VLDGraphic>> found;
        for (const VLDLayer* each : drawing->layerGraphics().layersIncludingAndBelowLayer(own)) {
            std::vector<Ref<VLDGraphic>> meeting = each->layerGraphicsMeetingRect(box, &path);
            found.insert(found.end(), std::make_move_iterator(meeting.begin()),
                         std::make_move_iterator(meeting.end()));
        }
        return found;
    }
};

const DocumentCrossOverHooks documentCrossOverHooks;

} // namespace

void installDocumentAppHooks(DocumentAppHooks* services) {
    installedDocumentServices.install(services);
}

DocumentAppHooks* documentAppHooks() {
    return installedDocumentServices.installed();
}

// Creation and destruction

VLDDocument::VLDDocument() : operationQueue(platform::make<platform::OperationQueue>()) {
    installCrossOverHooks(&documentCrossOverHooks);
    installPaperLayer();
    layerList.front()->setLayerLoaded(true);
    DocumentAppHooks* services = documentAppHooks();
    const NewDocumentSettings settings = services ? services->newDocumentSettings() : NewDocumentSettings{};
    if (services) {
        grids = services->makeGridPair(*this);
        tape = services->makeCursorTape(*this);
    }
    created = changed = platform::Date::now();
    takeNewDocumentSettings(settings);
    numerate = settings.numerate ? settings.numerate->copy() : platform::make<VLDNumerate>();
    groupEditMode = settings.groupEdit;
    platform::Color::setIgnoresAlpha(false);
}

void VLDDocument::checkDisplayDetailsSettings() {
    if (const VLDUnits* units = active ? active->layerUnits() : nullptr)
        displayDetails()->makeConsistentWithUnits(*units);
}

void VLDDocument::installPaperLayer() {
    const Ref<VLDLayer> paper = VLDLayer::paperLayer();
    paper->setLayerDoc(this);
    paper->setLayerState(VLDLayer::kLayerStateActive);
    layerList = {paper};
    layerPositions.invalidate();
    active = paper.get();
}

VLDDocument::~VLDDocument() {
    goingAway = true;
    // Builds still running use this document; the load's timers must not reach it.
    operationQueue->cancelAllOperations();
    operationQueue->waitUntilAllOperationsAreFinished();
    platform::RunLoop::main().cancelPerformRequests(this);
    // Repairs no one was told of go with the drawing.
    vld_stored::takeRepairedGraphics(static_cast<LayerDocument*>(this));
    // The pending empty-text check must not reach a document that is gone.
    if (checkEmptyTextTimer)
        checkEmptyTextTimer->invalidate();
    if (DocumentAppHooks* services = documentAppHooks(); services && controller)
        services->hangDeallocatingDocument(controller);
    if (controller && controller->isWindowLoaded())
        controller->removeToolbar();
    undoManager()->removeAllActions();
    if (platform::UndoManager* viewUndo = controller ? controller->viewUndoManager() : nullptr)
        viewUndo->removeAllActions();
    // Observers hear of it while every layer and graphic is still in place.
    platform::NotificationCenter::defaultCenter().postNotificationName(kVLDDocDeallocNotification, this);
    // Connector ends hold the graphics they are glued to; a chain of connectors glued round to its start
    // would keep itself alive.
    for (const Ref<VLDLayer>& layer : layerList)
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            graphic->deleteConnections();
    removeAllGraphics();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    cleanLayers();
    layerList.clear();
    layerPositions.invalidate();
    active = nullptr;
    if (controller) {
        controller->cleanControllerTriad();
        controller->documentDeallocating();
        controller = nullptr;
    }
}

// Window

void VLDDocument::makeWindowControllers() {
    DocumentAppHooks* services = documentAppHooks();
    controller = services ? services->makeWindowController(*this) : nullptr;
    if (loadPhase != kDocLoadPhaseLoaded) {
        // A file that could not be read (reported) or whose read was stopped: closed, no window.
        if (!loadReadDocumentProperties())
            return;
        instantiateGraphics();
        // A package's visible layer file that did not read would be saved back empty over the one on
        // disk: the drawing is refused as a whole, as an unreadable file is.
        if (Ref<const platform::ErrorInfo> layerError = visibleLayerReadError()) {
            refuseUnreadFile(layerError);
            return;
        }
    }
    addWindowController();
}

void VLDDocument::addWindowController() {
    controllerAdded = static_cast<bool>(controller);
}

bool VLDDocument::facelessPrint(const platform::PlistDictionary& printSettings,
                                Ref<const platform::ErrorInfo>* error) {
    DocumentAppHooks* services = documentAppHooks();
    controller = services ? services->makeWindowController(*this) : nullptr;
    if (loadPhase != kDocLoadPhaseLoaded) {
        // Only a drawing read from a file is printed at launch; one that read none has nothing to print.
        const platform::PlistValue dictionary = primaryPacket ? documentDictionary() : platform::PlistValue();
        if (dictionary.isNull()) {
            Ref<const platform::ErrorInfo> readError = primaryPacket ? documentReadError() : nullptr;
            if (!readError)
                fileReadError(&readError);
            return platform::setError(error, readError);
        }
        loadDocumentProperties(dictionary);
        instantiateGraphics();
        // A drawing with a visible layer missing is not printed as if it were whole.
        if (Ref<const platform::ErrorInfo> layerError = visibleLayerReadError())
            return platform::setError(error, layerError);
        // No window asks for the layers: they are waited for here, each check after the builds queued so
        // far have ended. A check that moves nothing on with the queue idle would wait for ever.
        if (loadPhase == kDocLoadPhaseInstantiationQueued)
            loadPhase = kDocLoadPhaseWaitingForLayers;
        while (loadPhase <= kDocLoadPhaseSkeletonInstalled) {
            operationQueue->waitUntilAllOperationsAreFinished();
            const std::int32_t before = loadPhase;
            checkLayersReady();
            if (loadPhase == before)
                return platform::setError(error, printOperationFailedError());
        }
        if (loadError)
            return platform::setError(error, loadError);
    }
    const std::optional<platform::PlistData> job = printOperationWithSettings(printSettings, error);
    return job && submitPrintJob(printSettings, *job, error);
}

GraphicView* VLDDocument::graphicView() const {
    GraphicController* graphics = graphicController();
    return graphics ? graphics->graphicView() : nullptr;
}

GraphicController* VLDDocument::graphicController() const {
    return controller ? controller->graphicController() : nullptr;
}

LayerWindow* VLDDocument::layerWindow() const {
    return controller ? controller->layerWindow() : nullptr;
}

bool VLDDocument::highlightersOn() const {
    return controller && controller->highlightersOn();
}

GraphicLayer* VLDDocument::activeGraphicLayer() const {
    return active;
}

void VLDDocument::refreshView() const {
    if (controller)
        controller->refreshViewMenuAction();
}

// Platform document

void VLDDocument::close() {
    if (controller)
        controller->providePasteboardPendingData();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    platform::Document::close();
}

bool VLDDocument::revertToContentsOfURL(const std::string& fileURL, const std::string& fileType,
                                        Ref<const platform::ErrorInfo>* error) {
    // The drawing goes only once the file is known to read (clearDrawingForRevert). Until then a
    // failing read keeps it whole, with what its own load still holds, so that a later save writes it
    // rather than an empty drawing over the file.
    const std::int32_t phase = loadPhase;
    const Ref<const platform::ErrorInfo> previousError = loadError;
    Ref<VLDDocDataPacket> packet = primaryPacket;
    std::vector<Ref<VLDDocDataPacket>> visible = visiblePackets;
    std::vector<Ref<VLDDocDataPacket>> other = otherPackets;
    std::vector<std::string> skipped = skippedLayers;
    auto unloaded = std::move(unloadedLayerDictionaries);
    unloadedLayerDictionaries.clear();
    drawingClearedForRevert = false;
    loadPhase = kDocLoadPhaseRevert;
    const bool read = platform::Document::revertToContentsOfURL(fileURL, fileType, error);
    if (!read && !drawingClearedForRevert) {
        loadPhase = phase;
        loadError = previousError;
        primaryPacket = std::move(packet);
        visiblePackets = std::move(visible);
        otherPackets = std::move(other);
        skippedLayers = std::move(skipped);
        unloadedLayerDictionaries = std::move(unloaded);
    } else if (!read) {
        // Too late to keep the drawing: what is left must not be saved over the file it no longer shows.
        setFileURL({});
        loadPhase = kDocLoadPhaseLoaded;
    }
    refreshView();
    return read;
}

void VLDDocument::clearDrawingForRevert() {
    removeAllGraphics();
    cleanLayers();
    installPaperLayer();
    drawingClearedForRevert = true;
}

bool VLDDocument::validateMenuItem(const platform::MenuItem& item) {
    const bool enabled = platform::Document::validateMenuItem(item);
    if (controller && controller->creatingGraphic())
        return false;
    if (item.title() == localizedAppString("Save"))
        return isDocumentEdited();
    return enabled;
}

void VLDDocument::updateChangeCount(platform::DocumentChange change) {
    platform::Document::updateChangeCount(change);
    setChangeTimeStamp(platform::Date::now());
}

// Version browser

void VLDDocument::willEnterVersionBrowser() {
    revertRestore = PlistValue::dictionary();
    if (DocumentAppHooks* services = documentAppHooks())
        revertRestore.set(platform::PlistKey::constant(kPanelStatesForRevertKey),
                          services->panelStatesLayout());
    if (!controller)
        return;
    revertRestore.set(platform::PlistKey::constant(kConfigDictForRevertKey),
                      controller->docWindowConfiguratonDictionary());
    revertRestore.set(platform::PlistKey::constant(kAttributesBarWasVisibleKey),
                      yesNoPropertyValue(controller->displayAttributesBar()));
    revertRestore.set(platform::PlistKey::constant(kToolbarWasVisibleKey),
                      yesNoPropertyValue(controller->isToolbarVisible()));
    controller->setDisplayAttributesBar(false);
    controller->setAttributesBarOn();
    controller->setToolbarVisible(false);
}

void VLDDocument::didExitVersionBrowser() {
    if (!revertRestore.isDictionary() || !controller)
        return;
    const PlistValue panelStates = revertRestore[kPanelStatesForRevertKey];
    const PlistValue configuration = revertRestore[kConfigDictForRevertKey];
    if (!panelStates.isNull() && !configuration.isNull()) {
        if (DocumentAppHooks* services = documentAppHooks())
            services->restorePanelStatesLayout(panelStates);
        controller->restoreZoomAndCenter(configuration);
    }
    if (const PlistValue barWasVisible = revertRestore[kAttributesBarWasVisibleKey]; !barWasVisible.isNull())
        controller->setDisplayAttributesBar(barWasVisible.stringValue() == "YES");
    if (const PlistValue toolbarWasVisible = revertRestore[kToolbarWasVisibleKey];
        !toolbarWasVisible.isNull()) {
        controller->setToolbarVisible(toolbarWasVisible.stringValue() == "YES");
        controller->setAttributesBarOn();
    }
    controller->setRulerOn();
    controller->setAttributesBarOn();
}

// Duplication

void VLDDocument::duplicateDocument() {
    heldDuplicateConfig = {};
    DocumentAppHooks* services = documentAppHooks();
    if (!services || !controller)
        return;
    heldDuplicateConfig = controller->docWindowConfiguratonDictionary();
    if (!heldDuplicateConfig.isDictionary())
        heldDuplicateConfig = PlistValue::dictionary();
    heldDuplicateConfig.set(platform::PlistKey::constant(kWindowLocationKey),
                            PlistValue::string(platform::stringFromRect(controller->windowFrame())));
    // The document stays alive until the platform has answered.
    const Ref<VLDDocument> self = Ref<VLDDocument>::retaining(this);
    services->duplicateDocument(*this, [self, context = heldDuplicateConfig](bool didDuplicate) {
        self->documentDidDuplicate(didDuplicate, context);
    });
}

void VLDDocument::documentDidDuplicate(bool didDuplicate, const PlistValue& context) {
    // A later duplicate request has replaced the held configuration: its own completion restores it.
    if (didDuplicate && !heldDuplicateConfig.isNull() && context == heldDuplicateConfig) {
        if (DocumentAppHooks* services = documentAppHooks())
            services->restoreMainWindowAfterDuplicate(heldDuplicateConfig);
    }
    heldDuplicateConfig = {};
}

// Time stamps

void VLDDocument::setChangeTimeStamp(platform::Date date) {
    // Stamps show whole seconds at most: one changed in the second it shows already draws the same text.
    // Each change of a long command would otherwise go over the whole drawing for its stamps.
    const bool sameSecond = std::floor(changed.secondsSince1970) == std::floor(date.secondsSince1970);
    changed = date;
    if (!sameSecond)
        invalidateGraphicsOfClass(&VLDGraphic::isChangeTimeStamp);
}

void VLDDocument::setSaveTimeStamp(platform::Date date) {
    saved = date;
    invalidateGraphicsOfClass(&VLDGraphic::isSaveTimeStamp);
}

void VLDDocument::invalidateGraphicsOfClass(bool (VLDGraphic::*isOfClass)() const) {
    GraphicView* view = graphicView();
    if (!view)
        return;
    // The layers' lists are read in place, bottom up, and only the few graphics found are held: a copy of
    // a large drawing's lists would go over every graphic twice more, once a second of a long command.
    std::vector<Ref<VLDGraphic>> found;
    // Each graphic starts loading a few ahead, as a large drawing's lie anywhere in memory: only the line
    // where the part answering the question keeps its class, which is all the question reads.
    for (std::size_t i = layerList.size(); i-- > 0;) {
        const std::vector<Ref<VLDGraphic>>& graphics = layerList[i]->layerGraphics();
        for (std::size_t at = 0; at < graphics.size(); ++at) {
            if (const std::size_t ahead = at + platform::kObjectsFetchedAhead; ahead < graphics.size())
                platform::prefetchObject(static_cast<const VLDGraphicCapabilities*>(graphics[ahead].get()),
                                         platform::kCacheLineBytes);
            if (((*graphics[at]).*isOfClass)())
                found.push_back(graphics[at]);
        }
    }
    for (const Ref<VLDGraphic>& graphic : found)
        view->invalidateGraphic(*graphic);
}

// Settings

void VLDDocument::setPagesSpec(Ref<VLDPagesSpec> value) {
    pages = std::move(value);
}

void VLDDocument::setVLDPrintInfo(Ref<VLDPrintInfo> value) {
    printSettings = std::move(value);
}

void VLDDocument::setDocProperties(Ref<VLDProperties> value) {
    properties = std::move(value);
}

void VLDDocument::setVLDNumerate(Ref<VLDNumerate> value) {
    numerate = std::move(value);
}

void VLDDocument::setLayersConfigurations(std::vector<Ref<VLDLayersConfiguration>> value) {
    configurations = std::move(value);
}

void VLDDocument::setDocLoadingArchiveStore(VLDArchiveStore* store) {
    loadingStore = Ref<VLDArchiveStore>::retaining(store);
}

// What graphics and layers ask of their document

std::size_t VLDDocument::indexOfLayer(const GraphicLayer* layer) const {
    return layerPositions.positionOf(layer, layerList);
}

bool VLDDocument::snappingGuidesLayer() const {
    return grids && grids->snappingGuidesLayer();
}

// Clearing

void VLDDocument::removeAllGraphics() {
    for (const Ref<VLDLayer>& layer : layerList) {
        // From the last: a text sits above its shape, so it has left before the shape goes.
        while (!layer->layerGraphics().empty()) {
            const std::size_t last = layer->layerGraphics().size() - 1;
            const Ref<VLDGraphic> graphic = layer->layerGraphics()[last];
            layer->removeGraphicAtIndex(last);
            graphic->cleanControllerTriad();
        }
    }
}

void VLDDocument::cleanLayers() {
    for (const Ref<VLDLayer>& layer : layerList) {
        layer->cleanControllerTriad();
        layer->setLayerDoc(nullptr);
    }
}

void VLDDocument::fitTextBox() {
    for (const Ref<VLDLayer>& layer : layerList)
        layer->fitTextBox();
}
