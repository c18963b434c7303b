#pragma once

#include "exchange/dxf/model/DXFEntity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DXFBlocksSection;
class DXFDimAssocObject;
class DXFDimStyleRecord;
class DXFDimStyleTable;
class DXFDimension;
class DXFInsertEntity;
class DXFStyleTable;
class DXFSymbolTable;
class VLDArrowShape;

// A DIMENSION record. A linear (rotated, horizontal, vertical) or aligned dimension with all four of
// its points becomes a live program dimension in its style; every other kind, and a linear one whose
// points give no dimension, becomes the graphics of its anonymous block, placed as the file draws it; so
// does every dimension in a plane tilted away from the drawing's, as seen from above.
// A DIMASSOC object glues the live dimension to the graphics it measures.
class DXFDimensionEntity : public DXFEntity {
public:
    DXFDimensionEntity* dimensionEntity() override { return this; }
    // The dimension kinds, from the low three bits of group 70.
    enum DimensionType : std::int32_t {
        kRotated = 2180,
        kAligned = 2181,
        kAngular = 2182,
        kDiameter = 2183,
        kRadius = 2184,
        kAngularThreePoint = 2185,
        kOrdinate = 2186,
        kNoType = 2187,
    };

    DXFDimensionEntity(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFDimensionEntity() override;

    bool hasPosition() const override { return true; }
    std::optional<std::string> entityType() const override { return std::string("DIMENSION"); }
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    platform::Rect dxfBounds() const override;
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;

    // Links the dimension to its block (none when no block has its name).
    void crosslinkInsertWithBlocks(const DXFBlocksSection* blocks);
    // After the base cross-link: the style (with this dimension's overrides on a copy of its own) and the
    // program dimension built from the points.
    void crosslinkDimension(const DXFHeaderSection& header, const DXFDimStyleTable* dimStyles,
                            const DXFSymbolTable* symbols, const DXFStyleTable* styles,
                            const std::vector<platform::Ref<const VLDArrowShape>>& namedShapes);
    // Takes the targets of the last association naming this dimension; false when none does.
    bool hasAssociation(const std::vector<platform::Ref<DXFDimAssocObject>>& associations);
    // Glues the dimension to its targets' graphics, each target once.
    void establishAssociationsWithEntities(const std::vector<platform::Ref<DXFEntity>>& entities);

    std::int32_t dxfDimensionType() const { return type; }
    const std::string& insertBlockName() const { return blockName; }
    const std::optional<std::string>& dimensionStyleName() const { return styleName; }
    const DXFLinePairList& overrideDimStyleDataLinePairs() const { return overrides; }
    DXFDimension* dxfDimension() const { return builder.get(); }

private:
    struct DefinitionPoint {
        double x = 0;
        double y = 0;
        bool defined = false;
        platform::Point vld;
    };
    void initializeDimensionType();
    // How far along its extrusion the dimension's plane lies; 0 without one.
    double planeElevation();
    void readPoint(DefinitionPoint* point, std::int64_t xCode, bool required);
    void loadOverrideData(std::int64_t index);
    void snapWithEntities(const std::vector<platform::Ref<DXFEntity>>& entities, std::uint64_t handle);
    void applyUserText();

    std::string blockName;
    std::optional<std::string> styleName;
    std::int32_t type = kNoType;
    std::optional<std::string> userText;
    bool positionDefined = false;
    DefinitionPoint text;
    DefinitionPoint left;
    DefinitionPoint right;
    DefinitionPoint onCircle;
    DefinitionPoint onArc;
    DXFLinePairList overrides;
    // The style this dimension was built in: its own copy when it overrides variables.
    platform::Ref<DXFDimStyleRecord> dimStyle;
    platform::Ref<DXFDimension> builder;
    // The block placed as an insert at the drawing's origin, which keeps the inserts' guards against
    // blocks that insert themselves.
    platform::Ref<DXFInsertEntity> placement;
    std::optional<std::uint64_t> targetA;
    std::optional<std::uint64_t> targetB;
};
