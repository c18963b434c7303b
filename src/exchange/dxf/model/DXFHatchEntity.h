#pragma once

#include "exchange/dxf/model/DXFEntity.h"

#include <cstdint>
#include <string>
#include <vector>

class DXFBoundaryPath;
class DXFEntityHandleIndex;
class DXFGradient;
class DXFHatch;
class DXFPatternDefinitionLine;
class VLDHatch;
class VLDMutableGraphicStyle;
namespace platform {
class Color;
}

// A HATCH record: a region bounded by boundary paths (91, then each path after its 92) filled solid,
// with a gradient (450 and the 46x codes) or with a pattern of line families (52, 41, 77, 78 and the
// definition lines). It becomes one filled graphic, or a join of them for several boundaries; an
// associative hatch of one boundary hands its fill to the entity that boundary came from.
class DXFHatchEntity : public DXFEntity {
public:
    DXFHatchEntity* hatchEntity() override { return this; }
    DXFHatchEntity(const DXFLinePairList& pairs, std::size_t* mark);
    // The record an export makes for a solid fill of color (by layer when null) on graphic; the caller
    // adds the boundary paths. windingRule 1 (even-odd) writes style 0, non-zero style 2.
    DXFHatchEntity(VLDGraphic& graphic, platform::Ref<const platform::Color> color, unsigned windingRule,
                   DXFHandleRegistry& registry);
    // The record for a pattern fill: one definition line per family of hatch, placed from referencePoint
    // (canvas) on the graphic's layer.
    DXFHatchEntity(VLDGraphic& graphic, const VLDHatch& hatch, unsigned windingRule,
                   platform::Point referencePoint, DXFHandleRegistry& registry);
    ~DXFHatchEntity() override;

    void loadEntityLinePairs() override;
    void addBoundary(platform::Ref<DXFBoundaryPath> path);
    // The handle of the outline entity written beside the hatch; only then is the hatch associative.
    void setAssociatedTagString(std::string handle) { associatedTag = std::move(handle); }
    const std::optional<std::string>& associatedTagString() const { return associatedTag; }
    // What a gradient export sets.
    void setHatchPatternName(std::string name) { patternName = std::move(name); }
    void setDXFGradientFillHatch(bool flag) { isGradient = flag; }
    void setRadiansHatchGradient(double radians) { gradientAngle = radians; }
    void setCenteredValueHatchGradient(double value) { gradientShift = value; }
    void setShadeTintValueHatchGradient(double value) { gradientTint = value; }
    void setaHatchGradientDXFColor(platform::Ref<DXFColor> color);
    void setbHatchGradientDXFColor(platform::Ref<DXFColor> color);
    void setShapeHatchGradient(std::int32_t value) { shape = value; }

    std::optional<std::string> entityType() const override { return "HATCH"; }
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    platform::Rect dxfBounds() const override;
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;
    // Run once the layers hold their graphics: gives the fill to the source boundary's graphic, found in
    // entities by its handle; answers this hatch's own graphic when it is to leave its layer, else null.
    VLDGraphic* establishAssociationsWithEntities(const DXFEntityHandleIndex& entities);
    // The associations of every hatch of records, the handles indexed once and the graphics that leave a
    // layer taken out together, so that the step stays linear in the number of records.
    static void establishAssociationsOfEntities(const std::vector<platform::Ref<DXFEntity>>& records);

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

    // Even-odd for every style: each style picks the boundaries it fills (boundariesToFill), and inside
    // those every island is left, whichever way round its outline runs.
    unsigned windingRule() const;
    // The boundaries the hatch style fills: odd parity (0) every one; outermost area (1) the external
    // and outermost ones; entire area (2) the external ones. A style that would leave none takes all.
    std::vector<DXFBoundaryPath*> boundariesToFill() const;

private:
    void readBoundaries(std::size_t* position);
    void readPatternLines(std::size_t position);
    void initGradientWithStartingIndex(std::size_t start);
    // The solid, gradient or pattern fill on graphic, whose style is being rebuilt in style.
    void applyFill(VLDGraphic& graphic, VLDMutableGraphicStyle& style, bool askAcceptsHatch) const;
    void applySolidFill(VLDGraphic& graphic, VLDMutableGraphicStyle& style) const;
    void styleGroup(VLDGraphic& join) const;
    void stylePath(VLDGraphic& path) const;
    void loadFillLinePairs(bool lastDoes47);
    // A gradient or fill colour's 63 and 421; by layer (256) for none, never BYBLOCK black.
    void loadFillColorLinePairs(const DXFColor* color);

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
    std::optional<std::string> associatedTag;
    // A pattern fill is to be written.
    bool writesPattern = false;
};
