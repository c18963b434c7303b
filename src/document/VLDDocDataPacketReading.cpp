/*
 * Chooses the read operation for a file type, wraps it in a packet and queues it, then answers
 * questions about single layers by name. A layer can be known from three places: a build, the name
 * given to a package's layer file, or the dictionary of a finished read. Builds are asked first,
 * because a build takes the graphics out of the read's dictionary. The queued flag set here
 * decides whether the getters of the packet may wait for the read.
 */
#include "document/VLDDocDataPacket.h"

#include "document/DocumentHooks.h"
#include "document/DocumentTypes.h"
#include "document/VLDDocBitmapImageOperation.h"
#include "document/VLDDocExchangeImportOperations.h"
#include "document/VLDDocVectorImportOperations.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDLibOperation.h"
#include "exchange/dxf/analysis/VLDBoundsAnalysis.h"
#include "exchange/dxf/model/DXFArrowHooks.h"

#include "platform/FileWrapper.h"

using platform::OperationQueuePriority;
using platform::PlistValue;
using platform::Ref;

namespace {

// Every setting goes into the operation before it is returned, since the caller queues it next and
// it may then start on another thread. Without application hooks the operation keeps its own
// defaults.
Ref<VLDDocDictOperation> readOperationForType(std::int32_t fileType,
                                              const Ref<platform::FileWrapper>& wrapper,
                                              const std::string& fileURL) {
    switch (fileType) {
    case kDocumentTypeGraphic:
    case kDocumentTypeBinary:
        return platform::make<VLDDocDictOperation>(fileType, wrapper, fileURL);
    case kDocumentTypeTIFF:
    case kDocumentTypeJPEG:
    case kDocumentTypePNG:
    case kDocumentTypeGIF:
    case kDocumentTypeBMP:
        return platform::make<VLDDocBitmapImageOperation>(fileType, wrapper, fileURL);
    case kDocumentTypePDF:
        return platform::make<VLDDocPDFOperation>(fileType, wrapper, fileURL);
    case kDocumentTypeEPS:
        return platform::make<VLDDocEPSImageOperation>(fileType, wrapper, fileURL);
    case kDocumentTypeSVG:
    case kDocumentTypeSVGZ: {
        const Ref<VLDDocSVGOperation> read = platform::make<VLDDocSVGOperation>(fileType, wrapper, fileURL);
        // Taken now, on the main thread: the read keeps the setting it started with.
        if (DocumentAppHooks* services = documentAppHooks()) {
            read->setSVGPixelSizeSetting(services->svgPixelSizeSetting());
            read->setSVGFontSettings(services->svgPreferEmbeddedGlyphs(),
                                     services->svgRecordFontConversions());
        }
        return read;
    }
    case kDocumentTypeDXF: {
        const Ref<VLDDocDXFOperation> read = platform::make<VLDDocDXFOperation>(fileType, wrapper, fileURL);
        // Taken now, on the main thread: the read keeps the encoding it started with.
        if (DocumentAppHooks* services = documentAppHooks()) {
            read->setDXFImportStringEncoding(services->dxfImportStringEncoding());
            // Recorded on the same condition as an SVG import's: while the font-map panel shows.
            read->setRecordFontConversions(services->svgRecordFontConversions());
        }
        // The arrow shapes come from a hook of their own, so they can be present or absent
        // independently of the encoding.
        if (DXFArrowHooks* arrows = dxfArrowHooks())
            read->setNamedArrowShapes(arrows->currentArrowShapes());
        return read;
    }
    case kDocumentTypeLibraryBinary:
    case kDocumentTypeLibraryText:
        return platform::make<VLDLibOperation>(fileType, wrapper, fileURL);
    // The null travels up: packetWithType then makes no packet. A new file type needs a case above
    // to be readable.
    default:
        return nullptr;
    }
}

// The result points into dictionary's own list, so it lasts only until that list is freed or the
// entry replaced, as addBuild may do. The first of several namesakes is found, and an entry whose
// name is not a string never matches.
const PlistValue* namedLayerDictionary(const PlistValue& dictionary, const std::string& name) {
    if (const platform::PlistArray* layers = dictionary[kDocDictLayersListKey].asArray())
        for (const PlistValue& layer : *layers)
            if (const std::string* layerName = layer["LayerName"].asString(); layerName && *layerName == name)
                return &layer;
    return nullptr;
}

} // namespace

Ref<VLDDocDataPacket> VLDDocDataPacket::packetWithType(std::int32_t fileType,
                                                       const Ref<platform::FileWrapper>& fileWrapper,
                                                       const std::string& fileURL,
                                                       OperationQueuePriority priority,
                                                       platform::OperationQueue* queue) {
    if (!fileWrapper)
        return nullptr;
    Ref<VLDDocDictOperation> read = readOperationForType(fileType, fileWrapper, fileURL);
    if (!read)
        return nullptr;
    read->setQueuePriority(priority);
    Ref<VLDDocDataPacket> packet = platform::make<VLDDocDataPacket>(std::move(read));
    packet->readPacketWithOperationQueue(queue);
    return packet;
}

Ref<VLDDocDataPacket> VLDDocDataPacket::layerPacketWithType(std::int32_t fileType,
                                                            const Ref<platform::FileWrapper>& fileWrapper,
                                                            OperationQueuePriority priority,
                                                            platform::OperationQueue* queue,
                                                            std::optional<std::string> layerName,
                                                            std::uint64_t layerIndex, bool layerVisible) {
    if (!fileWrapper || (fileType != kDocumentTypeGraphic && fileType != kDocumentTypeBinary))
        return nullptr;
    Ref<VLDDocDictOperation> read = platform::make<VLDDocDictOperation>(fileType, fileWrapper);
    read->setQueuePriority(priority);
    // The read puts this name into its result as "LayerName", whatever the file says. It is copied
    // here before the packet takes the string by move below; the other way round the read would
    // get a moved-from name.
    read->setLayerName(layerName);
    Ref<VLDDocDataPacket> packet = platform::make<VLDDocDataPacket>(std::move(read));
    packet->packetLayerName = std::move(layerName);
    packet->packetLayerIndex = layerIndex;
    packet->packetLayerVisible = layerVisible;
    // Queued last, when the read has its priority and name, because it may start at once.
    packet->readPacketWithOperationQueue(queue);
    return packet;
}

void VLDDocDataPacket::readPacketWithOperationQueue(platform::OperationQueue* queue) {
    if (queue == nullptr || !read || queued)
        return;
    // If the queue answers false, queued stays false: the getters then return empty instead of
    // waiting for a read that would not come, and a later call can try again.
    queued = queue->addOperation(read);
}

void VLDDocDataPacket::readPacketWithOperationQueue(platform::OperationQueue* queue,
                                                    OperationQueuePriority priority) {
    // A read waiting in a queue keeps its place: the queue takes priorities as operations arrive.
    if (queue == nullptr || !read || read->isFinished() || read->isExecuting() || queued)
        return;
    // Reached only by a read that no queue has accepted, so the new priority still counts when it
    // arrives in the queue.
    read->setQueuePriority(priority);
    readPacketWithOperationQueue(queue);
}

std::int32_t VLDDocDataPacket::vldFileType() const {
    return read ? read->opFileType() : kDocumentTypeUnknown;
}

std::string VLDDocDataPacket::opFileURL() const {
    return read ? read->opFileURL() : std::string();
}

void VLDDocDataPacket::instantiateLayer(const PlistValue& layer, VLDDocument* document,
                                        platform::OperationQueue* queue, OperationQueuePriority priority) {
    // The packet takes one build this way; a second call does nothing, even for another layer.
    if (!builds.empty())
        return;
    hasBuildList = true;
    // When the read's dictionary is the layer itself, as for a package's layer file, addBuild
    // leaves only the settings in it.
    addBuild(layer, document, priority);
    if (queue != nullptr)
        queue->addOperation(builds.back());
}

void VLDDocDataPacket::instantiateLayerWithName(const std::string& name, VLDDocument* document,
                                                platform::OperationQueue* queue,
                                                OperationQueuePriority priority) {
    // An unfinished read is not waited for, so the caller has to ask again once it is done.
    if (!readFinished())
        return;
    const PlistValue* layer = namedLayerDictionary(read->docDict(), name);
    if (layer == nullptr)
        return;
    for (const Ref<VLDInstantiateLayerOperation>& build : builds)
        if (build->hasLayerWithName(name))
            return;
    hasBuildList = true;
    // The read's own entry is passed on, since addBuild finds the made layer and the graphics to
    // let go by the identity of that dictionary. layer is not used afterwards, as the entry may be
    // replaced.
    addBuild(*layer, document, priority);
    if (queue != nullptr)
        queue->addOperation(builds.back());
}

bool VLDDocDataPacket::hasLayerWithName(const std::optional<std::string>& name) const {
    if (!name)
        return false;
    // Once there are builds, they alone decide. If the read gave A and B but only A has a build,
    // the answer for B is false.
    if (!builds.empty()) {
        for (const Ref<VLDInstantiateLayerOperation>& build : builds)
            if (build->hasLayerWithName(*name))
                return true;
        return false;
    }
    if (packetLayerName)
        return *packetLayerName == *name;
    // While the read is still running this is false, even for a layer the file does hold.
    return readFinished() && namedLayerDictionary(read->docDict(), *name) != nullptr;
}

PlistValue VLDDocDataPacket::layerDictionaryLayerWithName(const std::optional<std::string>& name) const {
    if (!name)
        return {};
    // The build has to be asked before the read, whose entry for a built layer has lost its
    // graphics. Unlike hasLayerWithName, a miss here goes on to the read: in the case of A and B
    // above, B is still found.
    for (const Ref<VLDInstantiateLayerOperation>& build : builds)
        if (build->hasLayerWithName(*name))
            return build->layerDictionary();
    if (!read)
        return {};
    // In a package's layer file the whole dictionary is the layer, so no list is searched. The
    // direct read blocks the caller, stores nothing in the operation and drops its error, so a
    // failure shows only as a null value.
    if (packetLayerName && *packetLayerName == *name) {
        if (readFinished())
            return read->docDict();
        // Not read yet, or still reading: a read of its own here leaves the queued one alone.
        return read->readDocDictNow(nullptr);
    }
    if (!readFinished())
        return {};
    const PlistValue* layer = namedLayerDictionary(read->docDict(), *name);
    // If the read made this layer's graphics itself and still holds them, they are written back
    // into a property list with the entry's settings; otherwise the entry is returned as it is.
    return layer ? read->layerDictionaryWithMadeGraphics(*layer) : PlistValue();
}
