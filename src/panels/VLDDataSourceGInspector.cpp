/*
 * Answers an outline's questions by passing them to the records below one root, and carries rows
 * through a drag as lists of tags instead of pointers. writeItems turns rows into tag trees and
 * archives them; at the drop, draggedTrees decodes them and treeNamesRows looks each one up among
 * the current records. validateDrop then decides whether the place is allowed, while acceptDrop
 * hands the trees to the document, which does the moving. The root pointer is the one piece of
 * shared state, and the methods here only read it.
 */
#include "panels/VLDDataSourceGInspector.h"

#include "document/VLDDocument.h"
#include "document/VLDDocumentInspectorDrops.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"
#include "panels/VLDGRecord.h"

#include "platform/ArchiveStream.h"

#include <algorithm>

using platform::PlistArray;
using platform::PlistData;
using platform::PlistValue;

namespace {

// A layer row's tree: the document's tag and the layer's.
constexpr std::size_t kLayerTreeLength = 2;

} // namespace

// A null item stands for the root, as in the three queries that follow. Until a root is set they
// answer with no value, zero children, not expandable and a null child.
std::optional<std::string> VLDDataSourceGInspector::objectValue(VLDGRecord* item,
                                                                std::string_view column) const {
    VLDGRecord* record = item ? item : root;
    return record ? record->gPropertyForKey(column) : std::nullopt;
}

std::size_t VLDDataSourceGInspector::numberOfChildren(VLDGRecord* item) const {
    VLDGRecord* record = item ? item : root;
    return record ? record->childRecordCount() : 0;
}

bool VLDDataSourceGInspector::isItemExpandable(VLDGRecord* item) const {
    VLDGRecord* record = item ? item : root;
    return record && record->gPropertyIsExpandable();
}

VLDGRecord* VLDDataSourceGInspector::child(std::size_t index, VLDGRecord* item) const {
    VLDGRecord* record = item ? item : root;
    return record ? record->gPropertyChildAtIndex(index) : nullptr;
}

// Climbs from item through its parents, inserting each tag at the front so that the result reads
// from the top down. The climb stops short of the root, whose tag is added once afterwards; a null
// item and the root itself therefore both give just the root's tag. A record without a tag adds no
// entry.
VLDDataSourceGInspector::TagTree VLDDataSourceGInspector::tagTreeForItem(VLDGRecord* item) const {
    TagTree tree;
    for (VLDGRecord* row = item; row && row != root; row = row->parentRecord())
        if (std::optional<std::string> tag = row->gPropertyForKey(VLDGraphic::kGPropertyTag))
            tree.insert(tree.begin(), std::move(*tag));
    if (root)
        if (std::optional<std::string> tag = root->gPropertyForKey(VLDGraphic::kGPropertyTag))
            tree.insert(tree.begin(), std::move(*tag));
    return tree;
}

PlistData VLDDataSourceGInspector::writeItems(const std::vector<VLDGRecord*>& items) const {
    PlistArray trees;
    for (VLDGRecord* item : items) {
        PlistArray tree;
        for (const std::string& tag : tagTreeForItem(item))
            tree.push_back(PlistValue::string(tag));
        trees.push_back(PlistValue::array(std::move(tree)));
    }
    PlistData data;
    platform::archivedDataWithValue(PlistValue::array(std::move(trees)), &data, nullptr);
    return data;
}

// All or nothing: one malformed entry rejects the whole drag, so callers do not have to deal with
// a partial list.
std::optional<std::vector<VLDDataSourceGInspector::TagTree>>
VLDDataSourceGInspector::draggedTrees(const PlistData& data) {
    PlistValue value;
    if (data.empty() || !platform::unarchiveValue(data, &value, nullptr) || !value.isArray())
        return std::nullopt;
    std::vector<TagTree> trees;
    for (const PlistValue& entry : *value.asArray()) {
        if (!entry.isArray())
            return std::nullopt;
        // A tree names one row from the document down; an empty one names nothing.
        if (entry.asArray()->empty())
            return std::nullopt;
        TagTree tree;
        for (const PlistValue& tag : *entry.asArray()) {
            if (!tag.isString())
                return std::nullopt;
            tree.emplace_back(tag.stringValue());
        }
        trees.push_back(std::move(tree));
    }
    if (trees.empty())
        return std::nullopt;
    return trees;
}

// Descends one level per tag, taking the first child whose tag matches and not trying later ones.
// For {D, L, G} the root must carry D, one of its children L, and one of that child's children G.
// A tree of one tag skips the loop and names the root. A record without a tag matches nothing,
// since an empty optional differs from every string.
bool VLDDataSourceGInspector::treeNamesRows(const TagTree& tree) const {
    if (!root || tree.empty() || root->gPropertyForKey(VLDGraphic::kGPropertyTag) != tree.front())
        return false;
    VLDGRecord* row = root;
    for (std::size_t level = 1; level < tree.size(); ++level) {
        VLDGRecord* found = nullptr;
        for (std::size_t i = 0; i < row->childRecordCount() && !found; ++i)
            if (VLDGRecord* child = row->gPropertyChildAtIndex(i);
                child && child->gPropertyForKey(VLDGraphic::kGPropertyTag) == tree[level])
                found = child;
        if (!found)
            return false;
        row = found;
    }
    return true;
}

bool VLDDataSourceGInspector::validateDrop(const PlistData& data, VLDGRecord* item,
                                           std::int64_t childIndex) const {
    if (!item || !root)
        return false;
    // A layer qualifies whether or not it is expandable; a graphic has to be expandable as well.
    const bool container = item->targetLayer() || (item->targetGraphic() && item->gPropertyIsExpandable());
    if (!container)
        return false;
    const TagTree target = tagTreeForItem(item);
    const std::optional<std::vector<TagTree>> trees = draggedTrees(data);
    if (!trees)
        return false;
    // The drop is judged as a whole: a single unsuitable row refuses it for all the rows dragged
    // with it.
    for (const TagTree& dragged : *trees) {
        if (!treeNamesRows(dragged))
            return false;
        // A layer row never drops onto a row: its tree would have to be the document's alone.
        if (dragged.size() == kLayerTreeLength) {
            if (target.size() > 1)
                return false;
            continue;
        }
        // The last tag is the dragged row's own. The target tree holds the item and everything
        // above it, so one search covers both cases: with target {D, L, G1, G2}, dragging G2 is a
        // drop onto itself and dragging G1 a drop into its own descendant.
        const std::string& own = dragged.back();
        if (std::find(target.begin(), target.end(), own) != target.end())
            return false;
        // A negative childIndex means onto the item, where there are no neighbouring places to
        // compare.
        if (childIndex < 0)
            continue;
        // Just before or just after its own place the row would not move.
        for (const std::int64_t place : {childIndex, childIndex - 1}) {
            // A row at index 2 is refused at childIndex 2, just before it, and at 3, just after
            // it. At childIndex 0 the second place is -1, which must be skipped before the cast
            // makes it a huge unsigned index.
            if (place < 0)
                continue;
            VLDGRecord* neighbour = item->gPropertyChildAtIndex(static_cast<std::size_t>(place));
            if (neighbour && neighbour->gPropertyForKey(VLDGraphic::kGPropertyTag) == own)
                return false;
        }
    }
    return true;
}

bool VLDDataSourceGInspector::acceptDrop(const PlistData& data, VLDGRecord* item,
                                         std::int64_t childIndex) const {
    VLDDocument* document = root ? root->targetDocument() : nullptr;
    if (!document || !item)
        return false;
    // Every tree is checked before the first move, so data with one unknown row leaves the
    // document untouched.
    const std::optional<std::vector<TagTree>> trees = draggedTrees(data);
    if (!trees || !std::all_of(trees->begin(), trees->end(),
                               [this](const TagTree& tree) { return treeNamesRows(tree); }))
        return false;
    const TagTree target = tagTreeForItem(item);
    bool all = true;
    // All the moves get the same target and childIndex, which is why the order is reversed: with A
    // and B dropped at 2, B goes in first and A then lands before it, keeping A, B. The call
    // stands to the left of &&, so a failed move lowers the result without stopping the remaining
    // ones.
    for (auto tree = trees->rbegin(); tree != trees->rend(); ++tree)
        all = VLDDocumentInspectorDrops(*document).performDropTagTree(*tree, target, childIndex) && all;
    return all;
}
