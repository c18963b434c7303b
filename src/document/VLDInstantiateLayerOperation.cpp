#include "document/VLDInstantiateLayerOperation.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"

VLDInstantiateLayerOperation::VLDInstantiateLayerOperation(platform::PlistValue layerDictionary,
                                                           VLDDocument* owner)
    : dictionary(std::move(layerDictionary)), document(owner) {}

VLDInstantiateLayerOperation::~VLDInstantiateLayerOperation() = default;

bool VLDInstantiateLayerOperation::hasLayerWithName(std::string_view name) const {
    const std::string* layerName = dictionary["LayerName"].asString();
    return layerName != nullptr && *layerName == name;
}

void VLDInstantiateLayerOperation::main() {
    platform::Ref<VLDLayer> layer = platform::make<VLDLayer>();
    if (dictionary.isDictionary())
        layer->loadLayerPropertyListRepresentation(dictionary, document);
    built = std::move(layer);
}
