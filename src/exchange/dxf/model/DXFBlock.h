#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DXFEntities;
class DXFEntity;
class DXFHeaderSection;
class DXFLType;
class DXFLayer;
class VLDGraphic;

// One block of the BLOCKS section: its header values (name, layer, handle, base point, flags, rotation)
// and its own entity list. Inserts place it; it is read-only here, written back as read.
class DXFBlock : public platform::Object {
public:
    // Reads the block whose BLOCK pair is at mark, up to the next BLOCK pair, where mark is left.
    DXFBlock(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFBlock() override;

    const std::string& nameBlock() const { return name; }
    const std::optional<std::string>& layerBlock() const { return layer; }
    const std::string& handleBlock() const { return handle; }
    platform::Point basePoint() const { return base; }
    std::uint64_t flagsBlock() const { return flags; }
    double rotationBlock() const { return rotation; }
    const std::vector<platform::Ref<DXFEntity>>& blockEntities() const;

    // Resolves the references of the block's entities once, noting those that take an insert's colour.
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers);
    // The union of the entities' extents in DXF units, relative to the block's origin; computed once. A
    // block met again while its extent is being computed (it inserts itself) adds nothing.
    platform::Rect dxfBounds() const;
    // The graphics of the entities, or only of those on layer, with BYBLOCK colours taken from
    // colorNumber: one graphic, a group of several, or null. Nested inserts convert whole.
    platform::Ref<VLDGraphic> graphicForInsert(const std::optional<std::string>& onLayer,
                                               std::int64_t colorNumber);
    // An attribute definition (ATTDEF) is what the inserts' attributes fill in: a block neither shows it
    // nor counts it in its extent.
    static bool isAttributeDefinition(const DXFEntity& entity);
    // Whether the block is being converted: an insert of it met then closes a cycle.
    bool converting() const { return inConversion; }

private:
    std::vector<platform::Ref<VLDGraphic>> entityGraphics(const std::optional<std::string>& onLayer,
                                                          std::int64_t colorNumber);

    DXFLinePairList headerPairs;
    DXFLinePairList entityPairs;
    platform::Ref<DXFEntities> entities;
    std::string name;
    std::optional<std::string> layer;
    std::string handle;
    platform::Point base;
    std::uint64_t flags = 0;
    double rotation = 0;
    // Per entity: whether its colour is BYBLOCK, as read.
    std::vector<bool> byBlock;
    bool inConversion = false;
    mutable std::optional<platform::Rect> bounds;
    mutable bool measuring = false;
};
