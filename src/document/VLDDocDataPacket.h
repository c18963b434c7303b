#pragma once

#include "document/VLDDocDictOperation.h"
#include "document/VLDInstantiateLayerOperation.h"

#include "platform/Object.h"
#include "platform/OperationQueue.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDImportReport;
class VLDLayer;
namespace platform {
class FileWrapper;
}

// One background read of a drawing file with the operations that build its layers, visible layers
// first. Made, asked and released on the main thread only; a built layer is taken only after its
// operation has finished.
class VLDDocDataPacket : public platform::Object {
public:
    // Null when the type has no read operation. The read is added to queue at once when one is given.
    static platform::Ref<VLDDocDataPacket> packetWithType(std::int32_t fileType, platform::PlistData contents,
                                                          platform::OperationQueuePriority priority,
                                                          platform::OperationQueue* queue);
    explicit VLDDocDataPacket(platform::Ref<VLDDocDictOperation> read);
    // Queued builds that have not started are cancelled: the document they build for is going.
    ~VLDDocDataPacket() override;

    // The read's dictionary or error, waiting for a read handed to a queue.
    platform::PlistValue documentDictionary() const;
    platform::Ref<const platform::ErrorInfo> documentReadError() const;
    // The names the read gave layers that shared a name with an earlier one (waiting like the above).
    std::vector<std::string> renamedLayers() const;
    // What an import left out of its file; null when nothing was (waiting like the above).
    platform::Ref<const VLDImportReport> importReport() const;
    // The share of the file read so far, 0 to 1; negative while its reader has told none.
    double readShare() const;
    // Asks the read to stop; it ends soon after with an error instead of a dictionary.
    void cancelRead();

    // Makes one build per layer. With visible layers (their dictionaries), the visible ones are walked
    // from the last to the first: the document's first layer at very high priority, those past half the
    // visible count at high, the rest normal. Without, every layer at normal priority in order.
    void instantiateLayers(const platform::PlistArray& layers, VLDDocument* document,
                           platform::OperationQueue* queue, const platform::PlistArray& visibleLayers);
    // A build at priority for every layer of the read dictionary that has none yet.
    void instantiateRemainingLayers(VLDDocument* document, platform::OperationQueue* queue,
                                    platform::OperationQueuePriority priority);
    // Swaps finished layers into layers in place of their unloaded placeholders of the same name; the new
    // layer takes the placeholder's settings, changed while it loaded.
    void overlayLayers(std::vector<platform::Ref<VLDLayer>>* layers, bool* allDone, bool* anyLoaded) const;
    bool layerLoadAndInstantiateComplete() const;
    // Takes back every build still waiting in the queue.
    void cancelInstantiation();

    const std::vector<platform::Ref<VLDInstantiateLayerOperation>>& instantiateLayerOps() const {
        return builds;
    }

    // Reading drawings and their packages

    // The packet of a file read by the document: the read operation the type has (the dictionary read
    // for the drawing formats, the bitmap import for the bitmap formats, the library read for libraries);
    // null for a type without one. The read is added to queue at once when one is given.
    static platform::Ref<VLDDocDataPacket>
    packetWithType(std::int32_t fileType, const platform::Ref<platform::FileWrapper>& fileWrapper,
                   const std::string& fileURL, platform::OperationQueuePriority priority,
                   platform::OperationQueue* queue);
    // The packet of one layer file of a package, named by the file's name.
    static platform::Ref<VLDDocDataPacket>
    layerPacketWithType(std::int32_t fileType, const platform::Ref<platform::FileWrapper>& fileWrapper,
                        platform::OperationQueuePriority priority, platform::OperationQueue* queue,
                        std::optional<std::string> layerName, std::uint64_t layerIndex, bool layerVisible);

    // Hands the read to queue (nothing for none, or a read handed over before).
    void readPacketWithOperationQueue(platform::OperationQueue* queue);
    // The same at priority, for a read that has neither started nor finished nor been handed over.
    void readPacketWithOperationQueue(platform::OperationQueue* queue,
                                      platform::OperationQueuePriority priority);
    // Whether the read was handed to a queue; only such a read is ever waited for.
    bool readQueued() const { return queued; }
    bool readFinished() const { return read && read->isFinished(); }
    VLDDocDictOperation* readOperation() const { return read.get(); }

    // The read's type code (unknown without a read) and location.
    std::int32_t vldFileType() const;
    std::string opFileURL() const;
    const std::optional<std::string>& layerName() const { return packetLayerName; }
    std::uint64_t layerIndex() const { return packetLayerIndex; }
    bool layerVisible() const { return packetLayerVisible; }

    // A build of one layer dictionary, unless the packet has builds already.
    void instantiateLayer(const platform::PlistValue& layer, VLDDocument* document,
                          platform::OperationQueue* queue, platform::OperationQueuePriority priority);
    // A build of the named layer of the read dictionary, unless it has one.
    void instantiateLayerWithName(const std::string& name, VLDDocument* document,
                                  platform::OperationQueue* queue, platform::OperationQueuePriority priority);
    // Whether a build, the package layer file or the read dictionary (when read already) has the name.
    bool hasLayerWithName(const std::optional<std::string>& name) const;
    // The named layer's dictionary: from its build, from the read dictionary once read, or, for a layer
    // file not read yet, read now on the calling thread. Null when none.
    platform::PlistValue layerDictionaryLayerWithName(const std::optional<std::string>& name) const;

private:
    void addBuild(const platform::PlistValue& dictionary, VLDDocument* document,
                  platform::OperationQueuePriority priority);

    platform::Ref<VLDDocDictOperation> read;
    std::vector<platform::Ref<VLDInstantiateLayerOperation>> builds;
    bool hasBuildList = false;
    bool queued = false;
    std::optional<std::string> packetLayerName;
    std::uint64_t packetLayerIndex = 0;
    bool packetLayerVisible = false;
};

// Gives imported layers of the same name distinct names: a later namesake becomes "<name>--<counter>",
// and after each rename the whole list is examined again with the next counter.
void uniqueLayerNames(platform::PlistArray* layers, std::int64_t counter);

// An import error with the parser's line number in its suggestion: "<reason> (at line number: <line>)"
// when the reason does not already mention a line number, "Problem at line number: <line>" when there
// is no reason; otherwise the error as it was.
platform::Ref<const platform::ErrorInfo>
importErrorWithLineNumber(const platform::Ref<const platform::ErrorInfo>& error, std::int64_t line);
