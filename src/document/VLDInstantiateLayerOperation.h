#pragma once

#include "platform/Object.h"
#include "platform/Operation.h"
#include "platform/PlistValue.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class VLDDocument;
class VLDLayer;

// Builds one layer from its dictionary off the main thread. The layer belongs to the operation until the
// main thread takes it after the operation has finished. The build spends the dictionary: once the read
// tree has let go of the layer's graphics too (VLDDocDictOperation::letGoOfLayerGraphics), a large
// drawing's tree is freed layer by layer as its graphics are made rather than held whole beside them. An
// import's layer comes with the layer its reader made (its dictionary then holds the settings alone): the
// build remakes the made graphics one by one through their stored forms, so no tree is made at all, or,
// for a reader whose graphics are made as a saved drawing would read them, takes them as they are.
class VLDInstantiateLayerOperation : public platform::Operation {
public:
    VLDInstantiateLayerOperation(platform::PlistValue layerDictionary, VLDDocument* document,
                                 platform::Ref<VLDLayer> madeLayer = nullptr, bool remakeMadeGraphics = true);
    ~VLDInstantiateLayerOperation() override;

    // The layer's dictionary: as read while the build has not begun; once begun, after it has finished,
    // as the built layer writes it.
    platform::PlistValue layerDictionary();
    // Null until the operation has run.
    const platform::Ref<VLDLayer>& layer() const { return built; }
    const std::optional<std::string>& layerName() const { return name; }
    bool hasLayerWithName(std::string_view name) const;

protected:
    void main() override;

private:
    const std::optional<std::string> name;
    // Until the build takes it.
    platform::PlistValue dictionary;
    platform::Ref<VLDLayer> made;
    const bool remakesMade;
    bool taken = false;
    std::mutex taking;
    platform::Ref<VLDLayer> built;
    VLDDocument* document;
};
