#pragma once

#include "document/VLDDocDictOperation.h"
#include "document/VLDInstantiateLayerOperation.h"

#include "platform/Object.h"
#include "platform/OperationQueue.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDLayer;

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

private:
    void addBuild(const platform::PlistValue& dictionary, VLDDocument* document,
                  platform::OperationQueuePriority priority);

    platform::Ref<VLDDocDictOperation> read;
    std::vector<platform::Ref<VLDInstantiateLayerOperation>> builds;
    bool hasBuildList = false;
};

// Gives imported layers of the same name distinct names: a later namesake becomes "<name>--<counter>",
// and after each rename the whole list is examined again with the next counter.
void uniqueLayerNames(platform::PlistArray* layers, std::int64_t counter);

// An import error with the parser's line number in its suggestion: "<reason> (at line number: <line>)"
// when the reason does not already mention a line number, "Problem at line number: <line>" when there
// is no reason; otherwise the error as it was.
platform::Ref<const platform::ErrorInfo>
importErrorWithLineNumber(const platform::Ref<const platform::ErrorInfo>& error, std::int64_t line);
