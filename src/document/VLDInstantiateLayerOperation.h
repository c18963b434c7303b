#pragma once

#include "platform/Operation.h"
#include "platform/PlistValue.h"

#include <string_view>

class VLDDocument;
class VLDLayer;

// Builds one layer from its dictionary off the main thread. The layer belongs to the operation until the
// main thread takes it after the operation has finished.
class VLDInstantiateLayerOperation : public platform::Operation {
public:
    VLDInstantiateLayerOperation(platform::PlistValue layerDictionary, VLDDocument* document);
    ~VLDInstantiateLayerOperation() override;

    const platform::PlistValue& layerDict() const { return dictionary; }
    // Null until the operation has run.
    const platform::Ref<VLDLayer>& layer() const { return built; }
    bool hasLayerWithName(std::string_view name) const;

protected:
    void main() override;

private:
    platform::PlistValue dictionary;
    platform::Ref<VLDLayer> built;
    VLDDocument* document;
};
