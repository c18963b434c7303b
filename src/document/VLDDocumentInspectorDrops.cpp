/*
 * Carries out drag-and-drop moves from an outline of layers, groups and graphics on the document
 * behind it. A drag arrives as paths of tag strings, starting at the document's own tag, plus an
 * outline row. The path lengths pick one handler, which looks the tags up again as live objects,
 * turns the row into a list index and makes the edit through the document or the group. Edits the
 * document applies to its active layer go through a helper that switches layers for their duration
 * and then restores the recorded states.
 */
#include "document/VLDDocumentInspectorDrops.h"

#include "document/VLDDocument.h"

#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <algorithm>

using platform::kNotFound;
using platform::Ref;

namespace {

// An outline row among n graphics, listed from the topmost down, as a painting index; -1 counts as 0.
std::size_t paintingIndexForRow(std::size_t count, std::int64_t row) {
    // The clamp comes before the cast: -1 cast directly would become a huge unsigned number and
    // land at index 0, the bottom, instead of the top.
    const auto r = static_cast<std::size_t>(std::max<std::int64_t>(row, 0));
    // With 5 graphics, row 0 gives 5 (after the last painted, so on top), row 2 gives 3 and row 5
    // gives 0. Larger rows also give 0, which keeps the unsigned subtraction from wrapping.
    return r >= count ? 0 : count - r;
}

std::size_t indexWithTagString(const std::vector<Ref<VLDGraphic>>& list, const std::string& tagString) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->graphicTagString() == tagString)
            return i;
    return kNotFound;
}

std::size_t graphicIndexWithTagString(const VLDLayer& layer, const std::string& tagString) {
    return indexWithTagString(layer.layerGraphics(), tagString);
}

// The first group a top-level graphic of the layer answers for the tag string (groups inside groups
// included); null when none is a group.
VLDGroup* groupWithTagString(const VLDLayer* layer, const std::string& tagString) {
    // Accepting null lets callers pass the result of layerWithTagString straight in and test just
    // the group.
    if (!layer)
        return nullptr;
    for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
        if (VLDGraphic* found = graphic->graphicWithTagString(tagString))
            if (auto* group = dynamic_cast<VLDGroup*>(found))
                return group;
    return nullptr;
}

std::size_t memberIndexWithTagString(const VLDGroup& group, const std::string& tagString) {
    return indexWithTagString(group.groupArray(), tagString);
}

} // namespace

// Layers that have no tag string are skipped. The pointer is borrowed from the layer list, and is
// null when no tag matches.
VLDLayer* VLDDocumentInspectorDrops::layerWithTagString(const std::string& tagString) const {
    for (const Ref<VLDLayer>& layer : document.layerList)
        if (layer->layerTagString() && *layer->layerTagString() == tagString)
            return layer.get();
    return nullptr;
}

// A path reads root, layer, top-level graphic, then members of nested groups, so its length tells
// how deep the dragged item lies. Both paths must start with this document's tag.
bool VLDDocumentInspectorDrops::performDropTagTree(const std::vector<std::string>& item,
                                                   const std::vector<std::string>& target, std::int64_t row) {
    const std::optional<std::string>& root = document.docTagString;
    if (!root || item.empty() || target.empty() || item[0] != *root || target[0] != *root)
        return false;
    // The target's length counts the row that follows the container's path.
    const std::size_t a = item.size();
    // For example, dropping into a layer gives the target {root, layer}, so b is 3, the same
    // length as the path of a graphic lying directly in a layer.
    const std::size_t b = target.size() + 1;
    if (a == 2 && b == 2)
        return performLayerDropWithValidatedDropTagTree(item, row);
    if (a == 3 && b == 3)
        return performGraphicDropWithValidatedDropTagTree(item, target, row);
    // Equal lengths make target[a - 2] the last target tag, so this asks whether the item's parent
    // group is also the container dropped on: a reorder within one group.
    if (a > 3 && b == a && item[a - 2] == target[a - 2])
        return performGroupSendWithValidatedDropTagTree(item, target, row);
    if (a > 3 && b == 3)
        return performGroupRemoveWithValidatedDropTagTree(item, target, row);
    if (a == 3 && b > 3)
        return performGroupAddWithValidatedDropTagTree(item, target, row);
    // Combinations that fit no case, such as a layer dropped on a layer, also end here and are
    // turned down by the size check there.
    return performGroupToGroupWithValidatedDropTagTree(item, target, row);
}

bool VLDDocumentInspectorDrops::performGroupSendWithValidatedDropTagTree(
    const std::vector<std::string>& item, const std::vector<std::string>& target, std::int64_t row) {
    const std::size_t a = item.size();
    VLDGroup* group = groupWithTagString(layerWithTagString(item[1]), target[a - 2]);
    const std::size_t e = group ? memberIndexWithTagString(*group, item[a - 1]) : kNotFound;
    if (e == kNotFound)
        return true;
    std::size_t index = paintingIndexForRow(group->groupArray().size(), row);
    // The member leaves a place below the drop position.
    if (e < index)
        index -= 1;
    // In a group of 4, moving member 1 to row 0 gives index 4, lowered to 3, the last place once
    // the member has been taken out.
    group->sendGroupGraphic(group->groupArray()[e], index);
    return true;
}

bool VLDDocumentInspectorDrops::performGroupRemoveWithValidatedDropTagTree(
    const std::vector<std::string>& item, const std::vector<std::string>& target, std::int64_t row) {
    const std::size_t a = item.size();
    VLDLayer* source = layerWithTagString(item[1]);
    VLDLayer* destination = layerWithTagString(target[1]);
    VLDGroup* group = groupWithTagString(source, item[a - 2]);
    const std::size_t g = group ? memberIndexWithTagString(*group, item[a - 1]) : kNotFound;
    // Both ends are resolved before anything changes, so a failed lookup leaves the document as it
    // was.
    if (!destination || g == kNotFound)
        return false;
    // This reference holds the member while it belongs to neither the group nor the destination
    // layer.
    const Ref<VLDGraphic> member = group->groupArray()[g];
    // Read before the removal changes the count. The group itself goes last, so it still counts
    // among the destination's rows when the index is worked out for a drop in its own layer.
    const bool emptied = group->groupArray().size() == 1;
    group->groupRemoveGraphicAtIndex(g);
    document.placeGraphic(
        member, destination,
        static_cast<std::int64_t>(paintingIndexForRow(destination->layerGraphics().size(), row)), source);
    // A group left without members has no place in the drawing.
    if (emptied)
        document.removeGraphic(Ref<VLDGraphic>::retaining(group));
    return true;
}

bool VLDDocumentInspectorDrops::performGroupAddWithValidatedDropTagTree(
    const std::vector<std::string>& item, const std::vector<std::string>& target, std::int64_t row) {
    VLDLayer* source = layerWithTagString(item[1]);
    const std::size_t d = source ? graphicIndexWithTagString(*source, item[2]) : kNotFound;
    VLDGroup* group = groupWithTagString(layerWithTagString(target[1]), target.back());
    if (d == kNotFound || !group)
        return false;
    const Ref<VLDGraphic> graphic = source->layerGraphics()[d];
    // A graphic cannot go into itself or into one of its own members.
    if (graphic->graphicWithTagString(group->graphicTagString()))
        return false;
    document.removeGraphic(graphic);
    group->groupInsertGraphic(graphic, paintingIndexForRow(group->groupArray().size(), row));
    return true;
}

bool VLDDocumentInspectorDrops::performGroupToGroupWithValidatedDropTagTree(
    const std::vector<std::string>& item, const std::vector<std::string>& target, std::int64_t row) {
    const std::size_t a = item.size();
    // Moving between groups needs a member path of at least root, layer, group and member, and a
    // target that reaches a group.
    if (a < 4 || target.size() < 3)
        return false;
    VLDGroup* from = groupWithTagString(layerWithTagString(item[1]), item[a - 2]);
    VLDGroup* to = groupWithTagString(layerWithTagString(target[1]), target.back());
    const std::size_t o = from ? memberIndexWithTagString(*from, item[a - 1]) : kNotFound;
    if (!to || o == kNotFound)
        return false;
    const Ref<VLDGraphic> member = from->groupArray()[o];
    // Dropping a group into a group nested within it would make it contain itself.
    if (member->graphicWithTagString(to->graphicTagString()))
        return false;
    const bool emptied = from->groupArray().size() == 1;
    from->groupRemoveGraphicAtIndex(o);
    to->groupInsertGraphic(member, paintingIndexForRow(to->groupArray().size(), row));
    if (emptied)
        document.removeGraphic(Ref<VLDGraphic>::retaining(from));
    return true;
}

bool VLDDocumentInspectorDrops::performLayerDropWithValidatedDropTagTree(const std::vector<std::string>& item,
                                                                         std::int64_t row) {
    const std::size_t n = document.layerList.size();
    // Row n is allowed and means after the last layer; -1 is treated as row 0.
    if (n < 2 || item.size() < 2 || row < -1 || row > static_cast<std::int64_t>(n))
        return false;
    VLDLayer* dragged = layerWithTagString(item[1]);
    if (!dragged)
        return false;
    const auto r = static_cast<std::size_t>(std::max<std::int64_t>(row, 0));
    // Rows fall between the old positions: the dragged layer goes in at row r, the others keep their order.
    std::vector<Ref<VLDLayer>> reordered;
    // Layer rows follow the list order directly, unlike graphics. The loop runs one past the end
    // so that row n can append. With A, B, C, dragging A to row 2 gives B, A, C, and to row 3
    // gives B, C, A.
    for (std::size_t i = 0; i <= n; ++i) {
        if (i == r)
            reordered.push_back(Ref<VLDLayer>::retaining(dragged));
        if (i < n && document.layerList[i].get() != dragged)
            reordered.push_back(document.layerList[i]);
    }
    document.swapWithUndoNewLayers(std::move(reordered), document.layerList);
    return true;
}

bool VLDDocumentInspectorDrops::performGraphicDropWithValidatedDropTagTree(
    const std::vector<std::string>& item, const std::vector<std::string>& target, std::int64_t row) {
    if (item.size() < 3 || target.size() < 2)
        return false;
    VLDLayer* source = layerWithTagString(item[1]);
    VLDLayer* destination = layerWithTagString(target[1]);
    if (!source || !destination)
        return false;
    const std::size_t d = graphicIndexWithTagString(*source, item[2]);
    if (d == kNotFound)
        return false;
    const Ref<VLDGraphic> graphic = source->layerGraphics()[d];
    // Between layers the index needs no correction, since the graphic takes up no place in the
    // destination.
    if (source != destination) {
        document.moveGraphic(
            graphic, destination,
            static_cast<std::int64_t>(paintingIndexForRow(destination->layerGraphics().size(), row)));
        return true;
    }
    // With 4 graphics, row 3 gives index 1: graphic 0 moves to 0 after the correction, while
    // graphic 3 moves to 1 unchanged.
    std::size_t index = paintingIndexForRow(source->layerGraphics().size(), row);
    // The graphic leaves a place below the drop position.
    if (d < index)
        index -= 1;
    inLayerAsActive(source, [&] { document.sendGraphic(graphic, index); });
    return true;
}

bool VLDDocumentInspectorDrops::performDropGraphic(const Ref<VLDGraphic>& graphic,
                                                   const std::vector<std::string>& target, std::int64_t row) {
    const std::optional<std::string>& root = document.docTagString;
    if (!graphic || !root || target.size() < 2 || target[0] != *root)
        return false;
    VLDLayer* layer = layerWithTagString(target[1]);
    if (!layer)
        return false;
    // A target longer than root and layer ends in a group, which takes the new graphic directly
    // instead of the layer.
    if (target.size() > 2) {
        VLDGroup* group = groupWithTagString(layer, target.back());
        if (!group)
            return false;
        document.createTagForGraphic(*graphic);
        group->groupInsertGraphic(graphic, paintingIndexForRow(group->groupArray().size(), row));
        return true;
    }
    const std::size_t index = paintingIndexForRow(layer->layerGraphics().size(), row);
    inLayerAsActive(layer, [&] { document.insertGraphic(graphic, index); });
    return true;
}

void VLDDocumentInspectorDrops::inLayerAsActive(VLDLayer* layer, const std::function<void()>& edit) {
    if (layer == document.active) {
        edit();
        return;
    }
    // The edits act on the active layer: it changes for their time, and undo brings the states back.
    const platform::PlistArray record = VLDDocument::recordLayerStates(document.layerList);
    VLDDocument* owner = &document;
    // Registered ahead of the edit, so that undoing in reverse order takes back the edit first and
    // the layer states after it. The record is captured by value because the callback outlives
    // this call.
    document.undoManager()->registerUndo(
        owner, [owner, record] { owner->setValuesForLayersWithRecordArray(record); });
    document.setActiveLayer(layer);
    edit();
    // The same record ends the temporary switch, so the user's active layer does not change with
    // the drop.
    document.setValuesForLayersWithRecordArray(record);
}
