#pragma once

#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDGRecord;

// Feeds the inspector's outline from its records and carries rows dragged within it. A dragged row
// travels as its tag tree: the tag strings from the document down to the row (document, layer, then the
// groups down to the graphic). Items are records; a null item is the root record. Main thread only.
class VLDDataSourceGInspector {
public:
    // The drag type of outline rows; only this outline reads it back.
    static constexpr std::string_view kGTagPasteboardType = "Velonmar_Dot_Com_GTag_Pasteboard_Type";
    using TagTree = std::vector<std::string>;

    void setRootGRecord(VLDGRecord* record) { root = record; }
    VLDGRecord* rootGRecord() const { return root; }

    std::optional<std::string> objectValue(VLDGRecord* item, std::string_view column) const;
    std::size_t numberOfChildren(VLDGRecord* item) const;
    bool isItemExpandable(VLDGRecord* item) const;
    VLDGRecord* child(std::size_t index, VLDGRecord* item) const;

    // The root's tag, then the tags from the top-level row down to item.
    TagTree tagTreeForItem(VLDGRecord* item) const;
    // The drag data of the rows, in the order given.
    platform::PlistData writeItems(const std::vector<VLDGRecord*>& items) const;
    // The dragged trees; none for data that is not a non-empty list of non-empty tag lists.
    static std::optional<std::vector<TagTree>> draggedTrees(const platform::PlistData& data);
    // Whether dragged rows may drop onto item (childIndex -1) or between its children: only onto or into
    // layers and groups, never a layer row, never into the row itself or one of its own descendants, and
    // not just before or after the row's own place.
    bool validateDrop(const platform::PlistData& data, VLDGRecord* item, std::int64_t childIndex) const;
    // Has the document move the dragged rows, the last dragged first; whether every move was made. Data
    // naming a row this outline does not show moves nothing.
    bool acceptDrop(const platform::PlistData& data, VLDGRecord* item, std::int64_t childIndex) const;

private:
    // Whether tree names a row of this outline: the root's tag, then a shown child's at every level.
    bool treeNamesRows(const TagTree& tree) const;

    VLDGRecord* root = nullptr;
};
