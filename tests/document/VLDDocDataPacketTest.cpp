/*
 * Checks how a packet reads a drawing or a single layer file through an operation queue and turns
 * the layer dictionaries it finds into layers, one build operation per layer. Most of the checks
 * depend on suspending the queue: work is handed over while nothing can run, the waiting state is
 * examined, and then the queue is released and waited for. The packet owns its builds, shares the
 * read tree with them and later puts the built layers in place of placeholders. Two helpers for
 * imports, distinct layer names and line numbers in errors, are tested on plain values without a
 * packet.
 */
#include "document/VLDDocDataPacket.h"

#include "document/DocumentFakes.h"
#include "document/DocumentTypes.h"
#include "document/LayerShape.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDLayer.h"

#include "platform/FileWrapper.h"
#include "platform/OperationQueue.h"

#include <gtest/gtest.h>

using platform::OperationQueuePriority;
using platform::PlistArray;
using platform::PlistData;
using platform::PlistValue;
using platform::Ref;

namespace {

// The dictionary is written by a real layer, so it has the keys and the shape that loading a layer
// expects.
PlistValue layerDictionary(const std::string& name) {
    Ref<VLDLayer> layer = namedLayer(name);
    return layer->propertyListRepresentation();
}

// A read drawing of five layers L0 … L4, as a binary-archive file.
PlistData fiveLayerFile() {
    // The position in the array is the order of the layers in the drawing, and the names carry
    // that position so that a test can tell which layer a build is for.
    PlistValue dictionary = PlistValue::dictionary();
    PlistArray layers;
    for (int i = 0; i < 5; ++i)
        layers.push_back(layerDictionary("L" + std::to_string(i)));
    dictionary.set(std::string(kDocDictLayersListKey), PlistValue::array(std::move(layers)));
    PlistData data;
    documentDataWithDictionary(dictionary, kDocumentTypeBinary, &data, nullptr);
    return data;
}

// A build without a name gives an empty string, so a missing name shows up as a failed comparison
// and does not throw.
std::string nameOf(const Ref<VLDInstantiateLayerOperation>& build) {
    return build->layerName().value_or("");
}

// The tags of the graphics a layer dictionary holds, in order, as a layer built from it has them.
std::vector<std::string> tagsIn(const PlistValue& layerDictionary) {
    // Loading a layer, instead of looking through the dictionary, also proves that the dictionary
    // is complete enough to build from.
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    layer->loadLayerPropertyListRepresentation(layerDictionary, nullptr);
    return graphicTags(layer->layerGraphics());
}

} // namespace

TEST(VLDDocDataPacket, VisibleLayersAreBuiltFirstFromTheLast) {
    platform::OperationQueue queue;
    Ref<VLDDocDataPacket> packet = VLDDocDataPacket::packetWithType(kDocumentTypeBinary, fiveLayerFile(),
                                                                    OperationQueuePriority::veryHigh, &queue);
    ASSERT_TRUE(packet);
    // The dictionary is fetched while the queue still runs. It is suspended afterwards so that the
    // builds wait, and their order and priorities can be examined before any of them has started.
    const PlistValue dictionary = packet->documentDictionary();
    const PlistArray& layers = *dictionary[kDocDictLayersListKey].asArray();
    ASSERT_EQ(layers.size(), 5u);

    // The builds link the document they build for, off the main thread.
    const Ref<VLDDocument> document = documentWithLayers({namedLayer("Paper", VLDLayer::kLayerStateActive)});
    queue.setSuspended(true);
    // Visible layers are named by their dictionaries, taken from the same array. They are queued
    // from the last to the first, so L0, L2 and L4 become L4, L2, L0, and the final one gets the
    // higher priority.
    packet->instantiateLayers(layers, document.get(), &queue, {layers[0], layers[2], layers[4]});
    // This is a reference to the packet's own list, so the two builds added by
    // instantiateRemainingLayers appear in it without asking again.
    const auto& builds = packet->instantiateLayerOps();
    ASSERT_EQ(builds.size(), 3u);
    const std::pair<std::string, OperationQueuePriority> expected[] = {
        {"L4", OperationQueuePriority::high},
        {"L2", OperationQueuePriority::high},
        {"L0", OperationQueuePriority::veryHigh},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(nameOf(builds[i]), expected[i].first);
        EXPECT_EQ(builds[i]->queuePriority(), expected[i].second);
    }
    // The layers left over, L1 and L3, follow in file order and at the priority given here.
    packet->instantiateRemainingLayers(document.get(), &queue, OperationQueuePriority::normal);
    ASSERT_EQ(builds.size(), 5u);
    EXPECT_EQ(nameOf(builds[3]), "L1");
    EXPECT_EQ(nameOf(builds[4]), "L3");
    EXPECT_EQ(builds[4]->queuePriority(), OperationQueuePriority::normal);

    // Placeholders changed while loading keep those changes.
    std::vector<Ref<VLDLayer>> placeholders;
    // Placeholders stand in file order while the builds stand as L4, L2, L0, L1, L3, so the
    // overlay cannot pair the two by position.
    for (const PlistValue& layer : layers) {
        Ref<VLDLayer> placeholder = platform::make<VLDLayer>();
        placeholder->loadSkeletonPropertyListRepresentation(layer);
        placeholders.push_back(placeholder);
    }
    placeholders[2]->setLayerState(VLDLayer::kLayerStateOff);
    placeholders[2]->setLayerLock(true);
    // Both flags start as the opposite of what is expected, so the call has to write them even
    // when there is nothing to overlay yet.
    bool allDone = true, anyLoaded = false;
    packet->overlayLayers(&placeholders, &allDone, &anyLoaded);
    EXPECT_FALSE(allDone);
    EXPECT_FALSE(anyLoaded);

    queue.setSuspended(false);
    queue.waitUntilAllOperationsAreFinished();
    // Holding the old placeholder keeps its memory from being reused, so a different pointer below
    // really means a different layer.
    const Ref<VLDLayer> oldPlaceholder = placeholders[2];
    packet->overlayLayers(&placeholders, &allDone, &anyLoaded);
    EXPECT_TRUE(allDone);
    EXPECT_TRUE(anyLoaded);
    EXPECT_TRUE(packet->layerLoadAndInstantiateComplete());
    EXPECT_NE(placeholders[2], oldPlaceholder);
    EXPECT_TRUE(placeholders[2]->layerLoaded());
    EXPECT_EQ(placeholders[2]->layerState(), VLDLayer::kLayerStateOff);
    EXPECT_TRUE(placeholders[2]->layerLock());
    EXPECT_EQ(placeholders[0]->layerDoc(), nullptr); // the placeholder's document, none here
    EXPECT_EQ(builds[0]->layer()->layerName(), "L4");
}

// With no visible layers named, the builds keep the order of the array and share the normal
// priority. No queue is given either, so they are created and can be examined without being run.
// The K names differ from the L names in the file, which shows that the builds follow the array
// passed in.
TEST(VLDDocDataPacket, WithoutVisibleLayersEveryLayerIsNormalInOrder) {
    Ref<VLDDocDataPacket> packet = VLDDocDataPacket::packetWithType(
        kDocumentTypeBinary, fiveLayerFile(), OperationQueuePriority::veryHigh, nullptr);
    ASSERT_TRUE(packet);
    PlistArray layers;
    for (int i = 0; i < 3; ++i)
        layers.push_back(layerDictionary("K" + std::to_string(i)));
    packet->instantiateLayers(layers, nullptr, nullptr, {});
    ASSERT_EQ(packet->instantiateLayerOps().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(nameOf(packet->instantiateLayerOps()[i]), "K" + std::to_string(i));
        EXPECT_EQ(packet->instantiateLayerOps()[i]->queuePriority(), OperationQueuePriority::normal);
    }
    // A format that packets do not read gives no packet at all, so callers have to check the
    // result before using it.
    EXPECT_FALSE(
        VLDDocDataPacket::packetWithType(kDocumentTypeCSV, {}, OperationQueuePriority::normal, nullptr));
}

// Builds must not go on for a drawing that nobody wants any longer, so letting go of the packet
// cancels those still waiting.
TEST(VLDDocDataPacket, ReleasingThePacketCancelsQueuedBuilds) {
    platform::OperationQueue queue;
    Ref<VLDDocDataPacket> packet = VLDDocDataPacket::packetWithType(kDocumentTypeBinary, fiveLayerFile(),
                                                                    OperationQueuePriority::veryHigh, &queue);
    const PlistValue dictionary = packet->documentDictionary();
    // Suspended before the builds are queued; otherwise the first could finish before the packet
    // is released and there would be nothing left to cancel.
    queue.setSuspended(true);
    packet->instantiateLayers(*dictionary[kDocDictLayersListKey].asArray(), nullptr, &queue, {});
    // This reference keeps the operation alive after the packet is gone, so its state can still be
    // examined.
    const Ref<VLDInstantiateLayerOperation> first = packet->instantiateLayerOps().front();
    packet = nullptr;
    EXPECT_TRUE(first->isCancelled());
    queue.setSuspended(false);
    // A cancelled operation still has to leave the queue. Waiting for that shows that it ended
    // without building a layer, not merely that it had not started.
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_FALSE(first->layer());
}

// A build holds its layer's graphics alone: the read tree lets go of them, and the build lets go of each
// graphic's dictionary once built. Asked for the layer's dictionary meanwhile, the build answers with the
// dictionary as read before it begins and with what the built layer writes once it has.
TEST(VLDDocDataPacket, BuildsTakeTheLayersGraphicsFromTheTree) {
    // The graphics come back from their dictionaries as LayerShape objects, so the class has to be
    // registered before any layer is loaded.
    LayerShape::registerClass();
    const std::vector<std::string> tags = {"A", "B", "C"};
    PlistValue file = PlistValue::dictionary();
    file.set(
        std::string(kDocDictLayersListKey),
        PlistValue::array({namedLayer("Walls", VLDLayer::kLayerStateOn, tags)->propertyListRepresentation(),
                           layerDictionary("Doors")}));
    PlistData data;
    ASSERT_TRUE(documentDataWithDictionary(file, kDocumentTypeBinary, &data, nullptr));
    platform::OperationQueue queue;
    const Ref<VLDDocDataPacket> packet =
        VLDDocDataPacket::packetWithType(kDocumentTypeBinary, data, OperationQueuePriority::veryHigh, &queue);
    ASSERT_TRUE(packet);
    // Held here as well: what others hold is never changed by a build.
    const PlistValue held = packet->documentDictionary()[kDocDictLayersListKey].at(0);
    const PlistValue heldCopy = held;
    queue.setSuspended(true);
    packet->instantiateLayers(*packet->documentDictionary()[kDocDictLayersListKey].asArray(), nullptr, &queue,
                              {});
    // The queue is still suspended, so the graphics leave the tree when the builds are created,
    // not when they run. The rest of the layer's entry, such as its name, stays.
    const PlistValue walls = packet->documentDictionary()[kDocDictLayersListKey].at(0);
    EXPECT_EQ(walls["LayerName"].stringValue(), "Walls");
    EXPECT_TRUE(walls[VLDLayer::kGraphicsListKey].isNull());
    // The tree no longer has the graphics, so this answer has to come from the waiting build.
    EXPECT_EQ(tagsIn(packet->layerDictionaryLayerWithName("Walls")), tags);

    queue.setSuspended(false);
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(graphicTags(packet->instantiateLayerOps().front()->layer()->layerGraphics()), tags);
    EXPECT_EQ(tagsIn(packet->layerDictionaryLayerWithName("Walls")), tags);
    // The value held from before must still equal its copy and still load with all three tags. The
    // second check looks at the content itself, so it would notice a change even if the two shared
    // their storage.
    EXPECT_EQ(held, heldCopy);
    EXPECT_EQ(tagsIn(held), tags);
}

TEST(VLDDocDataPacket, ImportedNamesakeLayersGetDistinctNames) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> expected;
    };
    // The first layer of a name keeps it and later ones get a suffix. The number runs on across
    // all names instead of starting over for each: after "A--1" the second B becomes "B--2".
    const Case cases[] = {
        {{"0", "0", "Walls"}, {"0", "0--1", "Walls"}},
        {{"A", "A", "A"}, {"A", "A--1", "A--2"}},
        {{"A", "B", "A", "B"}, {"A", "B", "A--1", "B--2"}},
        {{"A"}, {"A"}},
    };
    for (const Case& c : cases) {
        PlistArray layers;
        for (const std::string& name : c.names) {
            PlistValue layer = PlistValue::dictionary();
            layer.set("LayerName", PlistValue::string(name));
            layers.push_back(layer);
        }
        uniqueLayerNames(&layers, 1);
        std::vector<std::string> names;
        for (const PlistValue& layer : layers)
            names.emplace_back(layer["LayerName"].stringValue());
        EXPECT_EQ(names, c.expected);
    }
}

// The line number goes into the recovery suggestion, while the code and the failure reason are
// passed on unchanged.
TEST(VLDDocDataPacket, ImportErrorsCarryTheLineNumber) {
    struct Case {
        const char* reason;
        const char* expected;
    };
    // An empty reason gets a sentence of its own. A reason that already mentions a line number, in
    // whatever case, leaves the existing suggestion "keep" untouched, so the number is not given
    // twice.
    const Case cases[] = {
        {"Unexpected tag.", "Unexpected tag. (at line number: 12)"},
        {"", "Problem at line number: 12"},
        {"Bad value at LINE NUMBER 3.", "keep"},
    };
    for (const Case& c : cases) {
        const auto error =
            platform::ErrorInfo::make("Velonmar_Error", 25, "SVG Parse Error", c.reason, "keep");
        const auto marked = importErrorWithLineNumber(error, 12);
        EXPECT_EQ(marked->recoverySuggestion(), c.expected) << c.reason;
        EXPECT_EQ(marked->code(), 25);
        EXPECT_EQ(marked->failureReason(), c.reason);
    }
    // No error in gives no error out, so a caller can pass on a result without testing it first.
    EXPECT_FALSE(importErrorWithLineNumber(nullptr, 3));
}

TEST(VLDDocDataPacket, NamedLayersAreFoundInWholeFilesAndInPackageLayerFiles) {
    // A whole file knows its layers' names once it is read.
    platform::OperationQueue queue;
    // Suspended before the packet is made, so its read cannot have run when the first questions
    // are asked.
    queue.setSuspended(true);
    const Ref<VLDDocDataPacket> whole = VLDDocDataPacket::packetWithType(
        kDocumentTypeBinary, fiveLayerFile(), OperationQueuePriority::veryHigh, &queue);
    EXPECT_FALSE(whole->hasLayerWithName("L2")) << "nothing is known before the read";
    EXPECT_TRUE(whole->layerDictionaryLayerWithName("L2").isNull());
    queue.setSuspended(false);
    // Called for its effect, not its result: after it returns the file has been read and the names
    // are known.
    whole->documentDictionary();
    EXPECT_TRUE(whole->hasLayerWithName("L2"));
    EXPECT_EQ(whole->layerDictionaryLayerWithName("L2")["LayerName"].stringValue(), "L2");
    // A name that is not in the file and no name at all get the same answers, false and a null
    // value.
    for (const std::optional<std::string>& missing :
         {std::optional<std::string>("L9"), std::optional<std::string>()}) {
        EXPECT_FALSE(whole->hasLayerWithName(missing));
        EXPECT_TRUE(whole->layerDictionaryLayerWithName(missing).isNull());
    }

    // A layer file of a package is named by its file; asked before its queued read has run, it is read
    // on the asking thread and the queued read is left alone.
    PlistData layerFile;
    ASSERT_TRUE(
        documentDataWithDictionary(layerDictionary("Walls"), kDocumentTypeGraphic, &layerFile, nullptr));
    platform::OperationQueue layerQueue;
    layerQueue.setSuspended(true);
    // The name, index and visibility are given by the caller, so the packet can report them before
    // the file has been read.
    const Ref<VLDDocDataPacket> layer = VLDDocDataPacket::layerPacketWithType(
        kDocumentTypeGraphic, platform::FileWrapper::regularFile(layerFile), OperationQueuePriority::normal,
        &layerQueue, "Walls", 3, false);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->layerIndex(), 3u);
    EXPECT_FALSE(layer->layerVisible());
    EXPECT_TRUE(layer->hasLayerWithName("Walls"));
    EXPECT_FALSE(layer->hasLayerWithName("L0"));
    EXPECT_EQ(layer->layerDictionaryLayerWithName("Walls")["LayerName"].stringValue(), "Walls");
    // The dictionary has been delivered, but readFinished speaks for the queued read, which is
    // still waiting. It turns true once the queue has run.
    EXPECT_FALSE(layer->readFinished());
    layerQueue.setSuspended(false);
    layerQueue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(layer->readFinished());
    // Only the drawing formats have layer files.
    EXPECT_FALSE(
        VLDDocDataPacket::layerPacketWithType(kDocumentTypePNG, platform::FileWrapper::regularFile(layerFile),
                                              OperationQueuePriority::normal, nullptr, "Walls", 0, true));
}
