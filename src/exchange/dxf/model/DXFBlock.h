#pragma once

#include "exchange/dxf/model/DXFLinePair.h"
#include "exchange/dxf/model/VLDLayerDXF.h"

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

// What a block's entities on layer 0 take from the insert placing them, as CAD programs draw them: they
// lie on the insert's layer and, drawn BYLAYER, take that layer's colour and line type.
struct DXFPlacementLayer {
    std::string name = kDXFDefaultLayerName;
    // The layer's colour number as the file numbers colours; the foreground colour without a record.
    std::uint64_t colorNumber = 7;
    // Owned by the drawing's tables, which outlive every conversion; null for none.
    DXFLType* lineType = nullptr;
};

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
    // colorNumber and the entities of layer 0 on placement's layer: one graphic, a group of several, or
    // null. Nested inserts convert whole.
    platform::Ref<VLDGraphic> graphicForInsert(const std::optional<std::string>& onLayer,
                                               std::int64_t colorNumber, const DXFPlacementLayer& placement);
    // An attribute definition (ATTDEF) is what the inserts' attributes fill in: a block neither shows it
    // nor counts it in its extent.
    static bool isAttributeDefinition(const DXFEntity& entity);
    // Whether the block is being converted: an insert of it met then closes a cycle.
    bool converting() const { return inConversion; }

private:
    // What an entity takes from its insert, as read.
    struct Inherited {
        bool byBlock = false;
        bool onLayerZero = false;
        bool colorByLayer = false;
        bool lineTypeByLayer = false;
    };

    std::vector<platform::Ref<VLDGraphic>> entityGraphics(const std::optional<std::string>& onLayer,
                                                          std::int64_t colorNumber,
                                                          const DXFPlacementLayer& placement);

    DXFLinePairList headerPairs;
    DXFLinePairList entityPairs;
    platform::Ref<DXFEntities> entities;
    std::string name;
    std::optional<std::string> layer;
    std::string handle;
    platform::Point base;
    std::uint64_t flags = 0;
    double rotation = 0;
    // Per entity, what it takes from its insert.
    std::vector<Inherited> inherited;
    bool inConversion = false;
    mutable std::optional<platform::Rect> bounds;
    mutable bool measuring = false;
};
