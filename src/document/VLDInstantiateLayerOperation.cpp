/*
 * Builds a layer from its inputs while other threads may still ask for its dictionary. The mutex
 * guards the handover: the inputs are moved out and the flag set in one step, after which a reader
 * waits for the built layer instead of finding emptied inputs.
 */
#include "document/VLDInstantiateLayerOperation.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"

namespace {

std::optional<std::string> layerNameOf(const platform::PlistValue& layerDictionary) {
    const std::string* name = layerDictionary["LayerName"].asString();
    return name ? std::optional<std::string>(*name) : std::nullopt;
}

} // namespace

// The class declares name before dictionary, so the name is read before the move empties the
// argument; reordering those members would lose it.
VLDInstantiateLayerOperation::VLDInstantiateLayerOperation(platform::PlistValue layerDictionary,
                                                           VLDDocument* owner,
                                                           platform::Ref<VLDLayer> madeLayer,
                                                           bool remakeMadeGraphics)
    : name(layerNameOf(layerDictionary)), dictionary(std::move(layerDictionary)), made(std::move(madeLayer)),
      remakesMade(remakeMadeGraphics), document(owner) {}

VLDInstantiateLayerOperation::~VLDInstantiateLayerOperation() = default;

bool VLDInstantiateLayerOperation::hasLayerWithName(std::string_view wanted) const {
    return name && *name == wanted;
}

platform::PlistValue VLDInstantiateLayerOperation::layerDictionary() {
    {
        const std::lock_guard lock(taking);
        if (!taken)
            return made ? made->propertyListRepresentationWithSettings(dictionary) : dictionary;
    }
    // Must not be reached from within main, which would then wait for itself.
    waitUntilFinished();
    return built ? built->propertyListRepresentation() : platform::PlistValue();
}

void VLDInstantiateLayerOperation::main() {
    platform::PlistValue spent;
    platform::Ref<VLDLayer> madeLayer;
    {
        const std::lock_guard lock(taking);
        spent = std::move(dictionary);
        madeLayer = std::move(made);
        taken = true;
    }
    // A value that is not a dictionary matches no branch below, leaving a newly made layer as the
    // result rather than null.
    platform::Ref<VLDLayer> layer = platform::make<VLDLayer>();
    if (spent.isDictionary() && madeLayer && !remakesMade)
        layer->loadLayerTakingGraphics(std::move(spent), *madeLayer, document);
    else if (spent.isDictionary() && madeLayer)
        layer->loadLayerRemakingGraphics(std::move(spent), *madeLayer, document);
    else if (spent.isDictionary())
        layer->loadLayerSpendingPropertyList(std::move(spent), document);
    // Stored without the lock, so layer() may be read only after the operation has finished.
    built = std::move(layer);
}
