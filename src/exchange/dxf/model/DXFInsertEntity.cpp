#include "exchange/dxf/model/DXFInsertEntity.h"

#include "exchange/dxf/model/DXFBlock.h"
#include "exchange/dxf/model/DXFBlocksSection.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFInsertBudget.h"
#include "exchange/dxf/model/DXFLType.h"
#include "exchange/dxf/model/DXFLayer.h"
#include "exchange/dxf/model/VLDLayerDXF.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <strings.h>

using platform::Point;
using platform::Ref;

namespace {

// Rotations this small (degrees) count as none.
constexpr double kNoRotation = 0.01;
// Scales this close to 1 leave a graphic as it is.
constexpr double kInsertUnitScale = 1e-9;
// Scale factors this small would collapse the block; they read as 1.
constexpr double kInsertSmallestScale = 1e-9;

// How deep the extent being measured has followed inserts; per thread, as each reading runs on its own
// operation.
thread_local std::size_t measuringDepth = 0;

double factor(double read) {
    return std::isfinite(read) && std::fabs(read) >= kInsertSmallestScale ? read : 1;
}

} // namespace

DXFInsertEntity::DXFInsertEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFEntity(pairs, mark, true) {
    loadString(&blockName, 2, true);
    loadValue(&rotation, 50, false);
    double read = 1;
    if (loadValue(&read, 41, false))
        xScale = factor(read);
    read = 1;
    if (loadValue(&read, 42, false))
        yScale = factor(read);
    // An array (MINSERT) of columns (70) and rows (71), spaced by 44 and 45.
    std::uint64_t count = 1;
    if (loadInteger(&count, 70, false) && count > 1)
        columns = std::min<std::uint64_t>(count, kMaxArrayCount);
    count = 1;
    if (loadInteger(&count, 71, false) && count > 1)
        rows = std::min<std::uint64_t>(count, kMaxArrayCount);
    loadValue(&columnSpacing, 44, false);
    loadValue(&rowSpacing, 45, false);
    if (!std::isfinite(columnSpacing))
        columnSpacing = 0;
    if (!std::isfinite(rowSpacing))
        rowSpacing = 0;
    // A block placed in a plane seen from below is the block mirrored across the y axis: its point and
    // columns run the other way in x, and it turns the other way.
    if (facesDown()) {
        mirrorPositionAcrossYAxis();
        rotation = -rotation;
        xScale = -xScale;
        columnSpacing = -columnSpacing;
    }
    readPlaneTilt(positionZ());
    if (std::fabs(rotation) > kNoRotation) {
        // Mirrored into the drawing's downward y: 2π minus the angle, 2π itself giving 0.
        const double radians = std::fmod(rotation, 360.0) * std::numbers::pi / 180;
        const double mirrored =
            2 * std::numbers::pi - (radians < 0 ? radians + 2 * std::numbers::pi : radians);
        rotationAngle = mirrored >= 2 * std::numbers::pi ? 0 : mirrored;
    }
}

void DXFInsertEntity::crosslinkInsertWithBlocks(const DXFBlocksSection* blocks) {
    block = blocks ? blocks->blockWithName(blockName) : nullptr;
}

void DXFInsertEntity::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>& lineTypes,
                                             const DXFHeaderSection& drawingHeader,
                                             const std::vector<Ref<DXFLayer>>& layers) {
    DXFEntity::crosslinkWithLineTypes(lineTypes, drawingHeader, layers);
    header = &drawingHeader;
    placement = DXFPlacementLayer{};
    placement.name = dxfEntityLayerName(*this);
    const DXFLayer* layer = nullptr;
    for (const Ref<DXFLayer>& record : layers)
        if (record->nameDXFLayer() &&
            strcasecmp(record->nameDXFLayer()->c_str(), placement.name.c_str()) == 0) {
            layer = record.get();
            break;
        }
    if (!layer)
        return;
    // BYBLOCK on a layer has no block to take a colour from and shows as the foreground, as the entities'
    // own cross-link reads it.
    const std::uint64_t number = layer->entityColorNumber();
    placement.colorNumber = number == DXFColor::kColorByBlock ? DXFColor::kColorForeground : number;
    for (const Ref<DXFLType>& lineType : lineTypes)
        if (lineType->nameLineTypeStr() == layer->lineTypeNameDXFLayer()) {
            placement.lineType = lineType.get();
            break;
        }
}

std::int64_t DXFInsertEntity::blockColorNumber() const {
    // The colour is in the program's reading; BYBLOCK entities take the file's. An insert inside a
    // block has by now taken its own insert's colour when it is BYBLOCK itself.
    const DXFColor* color = dxfColor();
    if (!color || !color->dxfIndexColorPresent())
        return static_cast<std::int64_t>(DXFColor::kColorForeground);
    const Ref<DXFColor> file = DXFColor::withColorIndex(color->dxfColorIndex());
    file->setDXFColorState(DXFColorStateNative);
    file->swapBlackWhiteToColorState(DXFColorStateDXF);
    return static_cast<std::int64_t>(file->dxfColorIndex());
}

Point DXFInsertEntity::dxfPlaced(Point b, std::uint64_t column, std::uint64_t row) const {
    const Point base = block ? block->basePoint() : Point{0, 0};
    // The cells of an array are spaced in the insert's own axes, turned with it but not scaled.
    const double x = (b.x - base.x) * xScale + static_cast<double>(column) * columnSpacing;
    const double y = (b.y - base.y) * yScale + static_cast<double>(row) * rowSpacing;
    const double radians = std::fabs(rotation) > kNoRotation ? rotation * std::numbers::pi / 180 : 0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {xPosition() + c * x - s * y, yPosition() + s * x + c * y};
}

platform::Rect DXFInsertEntity::dxfBounds() const {
    if (!block || measuringDepth >= DXFInsertBudget::kMaxInsertDepth)
        return platform::makeRect(xPosition(), yPosition(), 0, 0);
    ++measuringDepth;
    const platform::Rect inner = block->dxfBounds();
    --measuringDepth;
    const Point corners[] = {inner.origin,
                             {inner.origin.x + inner.size.width, inner.origin.y},
                             {inner.origin.x, inner.origin.y + inner.size.height},
                             {inner.origin.x + inner.size.width, inner.origin.y + inner.size.height}};
    // The placement is affine, so the corner cells' corners hold every cell.
    platform::Rect placed;
    for (const std::uint64_t column : {std::uint64_t(0), columns - 1})
        for (const std::uint64_t row : {std::uint64_t(0), rows - 1})
            for (const Point& corner : corners) {
                const Point p = dxfPlaced(corner, column, row);
                placed = unionRectAllowingEmpty(placed, platform::makeRect(p.x, p.y, 0, 0));
            }
    return placed;
}

Ref<VLDGraphic> DXFInsertEntity::vldGraphicWithZone() {
    Ref<VLDGraphic> made = placedGraphic(std::nullopt);
    setVLDGraphic(made);
    return made;
}

Ref<VLDGraphic> DXFInsertEntity::vldGraphicWithZone(const std::string& layer) {
    Ref<VLDGraphic> made = placedGraphic(layer);
    setVLDGraphic(made);
    return made;
}

Ref<VLDGraphic> DXFInsertEntity::placedGraphic(const std::optional<std::string>& layer) {
    if (!block || !header || block->converting())
        return nullptr;
    if (columns == 1 && rows == 1)
        return placedCell(layer, 0, 0);
    // An array of the block: every cell a copy, together one group, made within the file's budget.
    const Ref<VLDGroup> cells = platform::make<VLDGroup>();
    {
        // Cells told apart by a set as they go in, not by a search of the group's list for each.
        const VLDGroup::AddingMembers adding(*cells);
        for (std::uint64_t cell = 0; cell < rows * columns && !DXFInsertBudget::current().spent(); ++cell)
            if (Ref<VLDGraphic> placed = placedCell(layer, cell % columns, cell / columns))
                cells->groupAddGraphic(placed);
    }
    if (cells->groupArray().empty())
        return nullptr;
    cells->makeBoundsValid();
    return cells;
}

Ref<VLDGraphic> DXFInsertEntity::placedCell(const std::optional<std::string>& layer, std::uint64_t column,
                                            std::uint64_t row) {
    DXFInsertBudget& budget = DXFInsertBudget::current();
    if (!budget.enterInsert())
        return nullptr;
    Ref<VLDGraphic> graphic =
        block->graphicForInsert(layer, blockColorNumber(), enclosing ? *enclosing : placement);
    budget.leaveInsert();
    if (!graphic)
        return nullptr;
    // The block's entities were converted as if the block's origin were the drawing's; the map of the
    // insert, carried into drawing points, places them.
    const double scale = header->autocadUnitScale();
    if (!(scale > 0))
        return graphic;
    const auto toDXF = [&](Point g) {
        const platform::Rect& extent = header->drawingBounds();
        return Point{g.x / scale + extent.origin.x, extent.size.height - g.y / scale + extent.origin.y};
    };
    const auto map = [&](Point g) {
        const Point p = dxfPlaced(toDXF(g), column, row);
        return header->vldPointWithDXFX(p.x, p.y);
    };
    const Point origin = map({0, 0});
    const Point xAxis = map({1, 0});
    const Point yAxis = map({0, 1});
    platform::AffineTransformStruct m;
    m.m11 = xAxis.x - origin.x;
    m.m12 = xAxis.y - origin.y;
    m.m21 = yAxis.x - origin.x;
    m.m22 = yAxis.y - origin.y;
    m.tX = origin.x;
    m.tY = origin.y;
    graphic->makeBoundsValid();
    if (std::fabs(m.m11 - 1) < kInsertUnitScale && std::fabs(m.m22 - 1) < kInsertUnitScale &&
        std::fabs(m.m12) < kInsertUnitScale && std::fabs(m.m21) < kInsertUnitScale) {
        const Point vector{m.tX, m.tY};
        graphic->moveBy(vector);
        graphic->didMoveWithVector(vector);
        graphic->didChange();
        return graphic;
    }
    VLDAffineTrans transform{platform::AffineTransform(m)};
    // A block's texts stretch with it, as a CAD program draws them; by default a text scaled keeps its
    // place and only resizes its box, which would leave it where the block's origin lay.
    transform.setTextMorphMethod(kTextMorphStretch);
    const bool upright =
        std::fabs(m.m12) < kInsertUnitScale && std::fabs(m.m21) < kInsertUnitScale && m.m11 > 0 && m.m22 > 0;
    if (upright) {
        graphic->transformGraphicAndGradientFill(transform);
        graphic->didChange();
        return graphic;
    }
    // Rotated or mirrored: the members keep their shapes inside a free-transform group that shows them
    // turned, as a rectangle turned by itself would lose its turn when rebuilt from its rect.
    const Ref<VLDFreeTransformInteractive> turned = platform::make<VLDFreeTransformInteractive>();
    turned->groupAddGraphic(graphic);
    turned->transformGraphicAndGradientFill(transform);
    turned->makeBoundsValid();
    turned->didChange();
    return turned;
}

void DXFInsertEntity::dxfLayers(std::vector<std::string>* names) const {
    if (!block)
        return;
    for (const Ref<DXFEntity>& entity : block->blockEntities()) {
        if (strcasecmp(entity->name().c_str(), "ENDBLK") == 0 || DXFBlock::isAttributeDefinition(*entity))
            continue;
        std::string name = dxfEntityLayerName(*entity);
        if (name == kDXFDefaultLayerName)
            name = dxfEntityLayerName(*this);
        if (std::find(names->begin(), names->end(), name) == names->end())
            names->push_back(std::move(name));
    }
}
