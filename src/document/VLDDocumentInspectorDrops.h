#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class VLDDocument;
class VLDGraphic;
class VLDLayer;

// Drops on the inspector's outline of a drawing: layers reordered, graphics moved within or between
// layers, group members moved within, out of, into or between groups, and graphics from outside the
// drawing dropped into a layer or a group, each with undo. An item path holds tag strings from the
// document down to the item; a drop target is the path of a container with the outline row dropped on
// (-1 counts as 0). Rows list layers in list order and graphics from the topmost down. Made for one
// call; holds nothing of its own. Main thread only.
class VLDDocumentInspectorDrops {
public:
    explicit VLDDocumentInspectorDrops(VLDDocument& document) : document(document) {}

    // Reorders layers or moves a graphic within or between layers, with undo; false for paths of another
    // document or drops that cannot be carried out.
    bool performDropTagTree(const std::vector<std::string>& item, const std::vector<std::string>& target,
                            std::int64_t row);
    // A graphic from outside the drawing dropped into a layer or a group.
    bool performDropGraphic(const platform::Ref<VLDGraphic>& graphic, const std::vector<std::string>& target,
                            std::int64_t row);

private:
    bool performLayerDropWithValidatedDropTagTree(const std::vector<std::string>& item, std::int64_t row);
    bool performGraphicDropWithValidatedDropTagTree(const std::vector<std::string>& item,
                                                    const std::vector<std::string>& target, std::int64_t row);
    // Members moved within a group, out of it into a layer, into it from a layer, or between groups; a
    // group whose last member leaves is removed from the drawing.
    bool performGroupSendWithValidatedDropTagTree(const std::vector<std::string>& item,
                                                  const std::vector<std::string>& target, std::int64_t row);
    bool performGroupRemoveWithValidatedDropTagTree(const std::vector<std::string>& item,
                                                    const std::vector<std::string>& target, std::int64_t row);
    bool performGroupAddWithValidatedDropTagTree(const std::vector<std::string>& item,
                                                 const std::vector<std::string>& target, std::int64_t row);
    bool performGroupToGroupWithValidatedDropTagTree(const std::vector<std::string>& item,
                                                     const std::vector<std::string>& target,
                                                     std::int64_t row);
    VLDLayer* layerWithTagString(const std::string& tagString) const;
    // Runs edit with layer active, restoring the layer states after it and again on undo.
    void inLayerAsActive(VLDLayer* layer, const std::function<void()>& edit);

    VLDDocument& document;
};
