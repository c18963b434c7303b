#pragma once

#include "exchange/dxf/model/DXFEntity.h"

#include <cstdint>
#include <string>
#include <vector>

class DXFBoundaryPath;
class DXFGradient;
class DXFHatch;
class DXFPatternDefinitionLine;
class VLDMutableGraphicStyle;

// A HATCH record: a region bounded by boundary paths (91, then each path after its 92) filled solid,
// with a gradient (450 and the 46x codes) or with a pattern of line families (52, 41, 77, 78 and the
// definition lines). It becomes one filled graphic, or a join of them for several boundaries; an
// associative hatch of one boundary hands its fill to the entity that boundary came from.
class DXFHatchEntity : public DXFEntity {
public:
    DXFHatchEntity(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFHatchEntity() override;

    std::optional<std::string> entityType() const override { return "HATCH"; }
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    platform::Rect dxfBounds() const override;
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;
    // Run once the layers hold their graphics: gives the fill to the source boundary's graphic and takes
    // this hatch's own graphic out of its layer.
    void establishAssociationsWithEntities(const std::vector<platform::Ref<DXFEntity>>& entities);

    const std::string& hatchPatternName() const { return patternName; }
    bool solidFill() const { return solid; }
    bool associated() const { return isAssociated; }
    std::int64_t hatchStyle() const { return style; }
    const std::vector<platform::Ref<DXFBoundaryPath>>& boundaries() const { return boundaryPaths; }
    const std::vector<platform::Ref<DXFPatternDefinitionLine>>& patternDefinitionLines() const {
        return lines;
    }
    const std::vector<std::string>& referenceSourceBoundaryObjects() const { return sourceHandles; }
    DXFGradient* dxfGradient() const { return gradient.get(); }
    DXFHatch* dxfHatch() const { return hatch.get(); }
    bool dxfGradientFillHatch() const { return isGradient; }
    std::int32_t nColorsHatchGradient() const { return colorCount; }
    std::int32_t shapeHatchGradient() const { return shape; }
    DXFColor* aHatchGradientDXFColor() const { return firstColor.get(); }
    DXFColor* bHatchGradientDXFColor() const { return secondColor.get(); }

    // 0, odd parity, fills even-odd; the outermost and entire area styles fill non-zero.
    unsigned windingRule() const;

private:
    void readBoundaries(std::size_t* position);
    void readPatternLines(std::size_t position);
    void initGradientWithStartingIndex(std::size_t start);
    // The solid, gradient or pattern fill on graphic, whose style is being rebuilt in style.
    void applyFill(VLDGraphic& graphic, VLDMutableGraphicStyle& style, bool askAcceptsHatch) const;
    void applySolidFill(VLDGraphic& graphic, VLDMutableGraphicStyle& style) const;
    void styleGroup(VLDGraphic& join) const;
    void stylePath(VLDGraphic& path) const;

    std::string patternName;
    bool solid = true;
    bool isAssociated = false;
    std::int64_t boundaryCount = 0;
    double patternAngle = 0;
    double patternScale = 0;
    std::int64_t patternDouble = 0;
    std::int64_t lineCount = 0;
    std::int64_t style = 0;
    std::int64_t patternType = 0;
    std::vector<std::string> sourceHandles;
    std::vector<platform::Ref<DXFBoundaryPath>> boundaryPaths;
    std::vector<platform::Ref<DXFPatternDefinitionLine>> lines;
    platform::Ref<DXFGradient> gradient;
    platform::Ref<DXFHatch> hatch;
    platform::Ref<DXFColor> firstColor;
    platform::Ref<DXFColor> secondColor;
    bool isGradient = false;
    std::int32_t colorCount = 0;
    std::int32_t shape = 0;
    double gradientAngle = 0;
    double gradientShift = 0;
    double gradientTint = 0;
    platform::Rect extent;
};
