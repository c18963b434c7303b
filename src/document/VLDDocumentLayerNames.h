#pragma once

#include <optional>
#include <string>
#include <vector>

class SheetWindow;
class VLDDocument;
class VLDLayer;

// The names of a drawing's layers: which names a layer may take, and why others are refused; layers
// renamed so that no two share a name, and the user told of renamings. Made for one call; holds nothing
// of its own. Main thread only.
class VLDDocumentLayerNames {
public:
    explicit VLDDocumentLayerNames(const VLDDocument& document) : document(document) {}

    // Whether a layer may take the name; on refusal, a sheet on postWindow (when given) tells why.
    bool isAcceptableLayerName(const std::optional<std::string>& name, SheetWindow* postWindow) const;
    // Renames the layer ("Detail" to "Detail--1", "Detail--1" to "Detail--2") until no layer of the
    // list has its name.
    void insureDistinctNameForLayer(VLDLayer& layer) const;
    static void informInvalidName(const std::optional<std::string>& name, const std::string& reason,
                                  SheetWindow* postWindow);
    // Tells the user once that reading gave the named layers new names, as they shared theirs with an
    // earlier layer.
    static void informRenamedLayers(const std::vector<std::string>& names);

private:
    const VLDDocument& document;
};
