/*
 * Runs one background read and turns its result into layers: a read is handed to a queue, builds
 * are made from the layer dictionaries it yields, and finished layers are swapped into the
 * document's list. The getters block until a queued read ends, while the build methods look at
 * what is there and return. Each build takes over its layer's graphics from the read, so the
 * read's dictionary grows lighter as builds are added. Two free functions at the end mend the
 * layer names and the errors of imports.
 */
#include "document/VLDDocDataPacket.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDLayer.h"
#include "exchange/VLDImportReport.h"

#include <algorithm>
#include <cctype>

using platform::OperationQueuePriority;
using platform::PlistValue;
using platform::Ref;

Ref<VLDDocDataPacket> VLDDocDataPacket::packetWithType(std::int32_t fileType, platform::PlistData contents,
                                                       OperationQueuePriority priority,
                                                       platform::OperationQueue* queue) {
    if (fileType != kDocumentTypeGraphic && fileType != kDocumentTypeBinary)
        return nullptr;
    Ref<VLDDocDictOperation> read = platform::make<VLDDocDictOperation>(fileType, std::move(contents));
    // The priority is set before the hand-over, because the queue takes it as the operation
    // arrives.
    read->setQueuePriority(priority);
    Ref<VLDDocDataPacket> packet = platform::make<VLDDocDataPacket>(std::move(read));
    packet->readPacketWithOperationQueue(queue);
    return packet;
}

VLDDocDataPacket::VLDDocDataPacket(Ref<VLDDocDictOperation> readOperation) : read(std::move(readOperation)) {}

VLDDocDataPacket::~VLDDocDataPacket() {
    cancelInstantiation();
}

// A null value means either a read not yet queued or one that gave no dictionary;
// documentReadError may tell more. Layers that already have a build are listed here with their
// settings but without their graphics.
PlistValue VLDDocDataPacket::documentDictionary() const {
    // A read never handed to a queue would never finish: it has no dictionary yet.
    if (!read || !queued)
        return {};
    read->waitUntilFinished();
    return read->docDict();
}

Ref<const platform::ErrorInfo> VLDDocDataPacket::documentReadError() const {
    if (!read || !queued)
        return nullptr;
    read->waitUntilFinished();
    return read->docDictionaryError();
}

std::vector<std::string> VLDDocDataPacket::renamedLayers() const {
    if (!read || !queued)
        return {};
    read->waitUntilFinished();
    return read->renamedLayers();
}

Ref<const VLDImportReport> VLDDocDataPacket::importReport() const {
    if (!read || !queued)
        return nullptr;
    read->waitUntilFinished();
    return read->importReport();
}

double VLDDocDataPacket::readShare() const {
    // Having no read gives the same negative answer as a reader that has told nothing yet.
    return read ? read->progress() : -1;
}

void VLDDocDataPacket::cancelRead() {
    if (read)
        read->cancel();
}

void VLDDocDataPacket::addBuild(const PlistValue& dictionary, VLDDocument* document,
                                OperationQueuePriority priority) {
    // takeMadeLayer finds the layer by the identity of its dictionary, not by name, so it has to
    // run before letGoOfLayerGraphics puts another dictionary in that entry. It also moves the
    // layer out: a second build of the same entry would get null.
    Ref<VLDInstantiateLayerOperation> build = platform::make<VLDInstantiateLayerOperation>(
        dictionary, document, read ? read->takeMadeLayer(dictionary) : nullptr,
        !read || read->remakesMadeGraphics());
    build->setQueuePriority(priority);
    builds.push_back(std::move(build));
    // The build alone holds the graphics from now on (dictionary may be the tree's own entry).
    if (read)
        read->letGoOfLayerGraphics(dictionary);
}

void VLDDocDataPacket::instantiateLayers(const platform::PlistArray& layers, VLDDocument* document,
                                         platform::OperationQueue* queue,
                                         const platform::PlistArray& visibleLayers) {
    // An empty list leaves earlier builds and hasBuildList as they were.
    if (layers.empty())
        return;
    builds.clear();
    hasBuildList = true;
    if (!visibleLayers.empty()) {
        const std::size_t half = visibleLayers.size() / 2;
        for (auto visible = visibleLayers.rbegin(); visible != visibleLayers.rend(); ++visible) {
            const std::string* name = (*visible)["LayerName"].asString();
            if (name == nullptr)
                continue;
            for (std::size_t p = 0; p < layers.size(); ++p) {
                if (layers[p]["LayerName"].stringValue() != *name)
                    continue;
                // p is the place in the whole document, while half comes from the visible count.
                // With five visible layers half is 2: place 0 is very high, places 1 and 2 are
                // normal, and 3 onwards are high.
                const OperationQueuePriority priority = p == 0     ? OperationQueuePriority::veryHigh
                                                        : p > half ? OperationQueuePriority::high
                                                                   : OperationQueuePriority::normal;
                addBuild(layers[p], document, priority);
                break;
            }
        }
    } else {
        for (const PlistValue& layer : layers)
            addBuild(layer, document, OperationQueuePriority::normal);
    }
    if (queue != nullptr)
        for (const Ref<VLDInstantiateLayerOperation>& build : builds)
            queue->addOperation(build);
}

void VLDDocDataPacket::instantiateRemainingLayers(VLDDocument* document, platform::OperationQueue* queue,
                                                  OperationQueuePriority priority) {
    // This does not wait: before the first builds are asked for, or while the read is running, the
    // call does nothing and has to be made again later.
    if (!hasBuildList || !read || !read->isFinished())
        return;
    const platform::PlistArray* layers = read->docDict()[kDocDictLayersListKey].asArray();
    if (layers == nullptr)
        return;
    for (const PlistValue& layer : *layers) {
        const std::string* name = layer["LayerName"].asString();
        if (name == nullptr)
            continue;
        // Builds added by this loop count too, so a second layer with the same name would be
        // passed over. Names have to be distinct by now.
        bool built = false;
        for (const Ref<VLDInstantiateLayerOperation>& build : builds)
            built = built || build->hasLayerWithName(*name);
        if (built)
            continue;
        // addBuild may replace this entry in the read's list, so name must not be used after it.
        addBuild(layer, document, priority);
        if (queue != nullptr)
            queue->addOperation(builds.back());
    }
}

void VLDDocDataPacket::overlayLayers(std::vector<Ref<VLDLayer>>* layers, bool* allDone,
                                     bool* anyLoaded) const {
    // On this return allDone and anyLoaded are not written, and anyLoaded is otherwise only ever
    // set to true. The caller gives both their starting values.
    if (!hasBuildList || layers == nullptr)
        return;
    bool done = true;
    for (const Ref<VLDInstantiateLayerOperation>& build : builds) {
        if (!build->isFinished()) {
            done = false;
            continue;
        }
        // A build that finished without a layer still counts as done; its placeholder simply stays
        // unloaded.
        const Ref<VLDLayer>& loaded = build->layer();
        if (!loaded)
            continue;
        for (Ref<VLDLayer>& placeholder : *layers) {
            if (placeholder->layerName() != loaded->layerName())
                continue;
            // A layer swapped in earlier is marked as loaded, so repeated calls leave it alone.
            if (!placeholder->layerLoaded() && placeholder != loaded) {
                loaded->setLayerLoaded(true);
                loaded->setLayerState(placeholder->layerState());
                loaded->setLayerLock(placeholder->layerLock());
                loaded->setHideDimensions(placeholder->hideDimensions());
                loaded->setLayerDoc(placeholder->layerDoc());
                loaded->setGuidelinesLayerCloak(placeholder->guidelinesLayerCloak());
                loaded->setVerticesLayerCloak(placeholder->verticesLayerCloak());
                loaded->setOutlineLayer(placeholder->outlineLayer());
                // The swap comes after the settings are copied, since from here on placeholder is
                // the new layer itself.
                placeholder = loaded;
                if (anyLoaded != nullptr)
                    *anyLoaded = true;
            }
            break;
        }
    }
    if (allDone != nullptr)
        *allDone = done;
}

// With no builds this is true, even if the read has not finished or no build was ever asked for.
bool VLDDocDataPacket::layerLoadAndInstantiateComplete() const {
    for (const Ref<VLDInstantiateLayerOperation>& build : builds)
        if (!build->isFinished())
            return false;
    return true;
}

// Cancelled builds stay in the list, so instantiateRemainingLayers still takes their layers as
// built.
void VLDDocDataPacket::cancelInstantiation() {
    for (const Ref<VLDInstantiateLayerOperation>& build : builds)
        build->cancel();
}

// Starting at counter 1, the names A, A, A become A, A--1, A--2. A new name may itself clash,
// which is why the list is walked again: A, A, A--1 becomes A, A--1, A--1--2. An entry without a
// name is never renamed.
void uniqueLayerNames(platform::PlistArray* layers, std::int64_t counter) {
    if (layers == nullptr || layers->size() < 2)
        return;
    for (std::size_t i = 0; i < layers->size(); ++i) {
        for (std::size_t j = i + 1; j < layers->size(); ++j) {
            const std::string name((*layers)[j]["LayerName"].stringValue());
            if ((*layers)[j]["LayerName"].isNull() || name != (*layers)[i]["LayerName"].stringValue())
                continue;
            (*layers)[j].set("LayerName", PlistValue::string(name + "--" + std::to_string(counter)));
            uniqueLayerNames(layers, counter + 1);
        }
    }
}

platform::Ref<const platform::ErrorInfo>
importErrorWithLineNumber(const platform::Ref<const platform::ErrorInfo>& error, std::int64_t line) {
    if (!error)
        return error;
    const std::string& reason = error->failureReason();
    std::string lowered(reason);
    // tolower is defined only for unsigned char values and EOF, hence the parameter type: a byte
    // of UTF-8 text could be negative as a plain char.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string suggestion;
    if (reason.empty())
        suggestion = "Problem at line number: " + std::to_string(line);
    else if (lowered.find("line numb") == std::string::npos)
        suggestion = reason + " (at line number: " + std::to_string(line) + ")";
    else
        return error;
    return platform::ErrorInfo::make(error->domain(), error->code(), error->description(), reason,
                                     suggestion);
}
