#pragma once

#include "exchange/dxf/model/DXFBlock.h"
#include "exchange/dxf/model/DXFEntity.h"

class DXFBlocksSection;

// An INSERT record: a block placed at its position, scaled by 41 and 42 and rotated by 50, the block's
// base point at the insertion point; with columns and rows (70, 71) an array of such placements spaced
// by 44 and 45. Its graphics are the block's, each placement a copy.
class DXFInsertEntity : public DXFEntity {
public:
    DXFInsertEntity* insertEntity() override { return this; }
    // Columns and rows of an array are 16-bit numbers in DXF.
    static constexpr std::uint64_t kMaxArrayCount = 32767;

    DXFInsertEntity(const DXFLinePairList& pairs, std::size_t* mark);

    bool hasPosition() const override { return true; }
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    // The block's extent placed; inserts nested deeper than the import's depth limit add nothing.
    platform::Rect dxfBounds() const override;
    // The whole block, placed.
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;
    // The part of the block on the layer, placed.
    platform::Ref<VLDGraphic> vldGraphicWithZone(const std::string& layer);

    // Links the insert to its block (none when no block has its name).
    void crosslinkInsertWithBlocks(const DXFBlocksSection* blocks);
    const std::string& insertBlockName() const { return blockName; }
    DXFBlock* insertBlock() const { return block; }
    // The rotation in radians mirrored into the drawing's downward y; 0 for 0.01 degrees or less.
    double rotationAngleInsert() const { return rotationAngle; }
    double xScaleInsert() const { return xScale; }
    double yScaleInsert() const { return yScale; }
    // The layer names the block's entities use, the insert's own for those on layer 0.
    void dxfLayers(std::vector<std::string>* names) const;
    // Set by the block holding an insert on layer 0: the insert's block then lies on that placement's
    // layer as the insert does.
    void setEnclosingPlacement(const DXFPlacementLayer& placement) { enclosing = placement; }

private:
    platform::Ref<VLDGraphic> placedGraphic(const std::optional<std::string>& layer);
    platform::Ref<VLDGraphic> placedCell(const std::optional<std::string>& layer, std::uint64_t column,
                                         std::uint64_t row);
    // The insert's map of DXF points of one cell: block coordinates to the drawing's.
    platform::Point dxfPlaced(platform::Point blockPoint, std::uint64_t column, std::uint64_t row) const;
    // The colour number handed to BYBLOCK entities, as the file numbers colours.
    std::int64_t blockColorNumber() const;

    std::string blockName;
    // Blocks belong to the drawing's BLOCKS section, which outlives every insert; a block inserting
    // itself would otherwise own itself.
    DXFBlock* block = nullptr;
    double rotation = 0;
    double rotationAngle = 0;
    double xScale = 1;
    double yScale = 1;
    std::uint64_t columns = 1;
    std::uint64_t rows = 1;
    double columnSpacing = 0;
    double rowSpacing = 0;
    const DXFHeaderSection* header = nullptr;
    // The insert's own layer as the block's layer-0 entities take it, and the one its own block holder
    // hands down when the insert lies on layer 0.
    DXFPlacementLayer placement;
    std::optional<DXFPlacementLayer> enclosing;
};
