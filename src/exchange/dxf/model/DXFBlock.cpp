/*
 * Cuts one block out of the drawing's pair list, then turns its entities into graphics for each
 * insert that places it. The constructor splits the pairs into header and entity pairs, the
 * cross-link records what each entity inherits before resolving its references, and the conversion
 * reads those records by entity index. It has to run in that order: without the cross-link nothing
 * is inherited. The placements share one set of entities and rewrite their colour, line type and
 * enclosing placement each time, so what an entity inherits must come from the records and not
 * from its present state.
 */
#include "exchange/dxf/model/DXFBlock.h"

#include "exchange/VLDImportReport.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFEntities.h"
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFInsertBudget.h"
#include "exchange/dxf/model/DXFInsertEntity.h"
#include "exchange/dxf/model/DXFLType.h"
#include "exchange/dxf/model/DXFLayerIndex.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"
#include "exchange/dxf/model/VLDLayerDXF.h"
#include "foundation/PlaneGeometry.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <charconv>
#include <strings.h>

using platform::Ref;

namespace {

double realOf(const DXFLinePair& pair) {
    if (const auto* real = dynamic_cast<const DXFFloatLinePair*>(&pair))
        return real->floatLinePair();
    return DXFFloatLinePair::doubleValue(pair.stringLinePair());
}

bool isByBlock(const DXFEntity& entity) {
    const DXFColor* color = entity.dxfColor();
    return color && color->dxfIndexColorPresent() && color->dxfColorIndex() == DXFColor::kColorByBlock &&
           !color->dxfRGBColorPresent();
}

// An entity with no colour at all counts as BYLAYER, while an RGB value overrules whatever index
// stands beside it.
bool isByLayer(const DXFEntity& entity) {
    const DXFColor* color = entity.dxfColor();
    return !color || (!color->dxfRGBColorPresent() &&
                      (!color->dxfIndexColorPresent() || color->dxfColorIndex() == DXFColor::kColorByLayer));
}

bool hasLineTypeByLayer(const DXFEntity& entity) {
    const std::optional<std::string>& name = entity.lineTypeStr();
    return !name || strcasecmp(name->c_str(), "BYLAYER") == 0;
}

// A colour number of the file's reading in the program's, as the cross-link leaves colours.
Ref<DXFColor> nativeColor(std::uint64_t fileNumber) {
    // The number is marked as the file's before the swap, which converts from the state the colour
    // is in.
    const Ref<DXFColor> color = DXFColor::withColorIndex(fileNumber);
    color->setDXFColorState(DXFColorStateDXF);
    color->swapBlackWhiteToColorState(DXFColorStateNative);
    return color;
}

} // namespace

DXFBlock::DXFBlock(const DXFLinePairList& pairs, std::size_t* mark) {
    std::size_t at = *mark + 1;
    // The header ends at the first code 0 pair, which opens the first entity and so stays out of
    // headerPairs.
    for (; at < pairs.size() && pairs[at]->codeLinePair() != 0; ++at) {
        const DXFLinePair& pair = *pairs[at];
        headerPairs.push_back(pairs[at]);
        switch (pair.codeLinePair()) {
        // Codes 2 and 3 both set the name, so the later one in the file wins.
        case 2:
        case 3:
            name = pair.stringLinePair();
            break;
        case 8:
            layer = pair.stringLinePair();
            break;
        case 5:
            handle = pair.stringLinePair();
            break;
        case 10:
            base.x = realOf(pair);
            break;
        case 20:
            base.y = realOf(pair);
            break;
        case 50:
            rotation = realOf(pair);
            break;
        case 70: {
            const std::string& text = pair.stringLinePair();
            // Text that does not start with a digit leaves flags as they were, 0 unless an earlier
            // 70 set them.
            std::from_chars(text.data(), text.data() + text.size(), flags);
            break;
        }
        default:
            break;
        }
    }
    // The stop is told by the pair's type, not by code 0, because every entity in the block starts
    // with a code 0 pair too.
    for (; at < pairs.size() && !dynamic_cast<const DXFBlockLinePair*>(pairs[at].get()); ++at)
        entityPairs.push_back(pairs[at]);
    *mark = at;
    // A base point no drawing can use would move every placement off into the distance: the block
    // shows nothing.
    const bool usable = std::all_of(headerPairs.begin(), headerPairs.end(), [](const Ref<DXFLinePair>& pair) {
        return DXFFloatLinePair::usableInRecord(*pair);
    });
    // The name, layer and other header values are kept even then; only entities stays null, so
    // blockEntities gives an empty list.
    if (!usable)
        VLDImportReport::leaveOutInCurrent(dxfUnusableNumberKind("BLOCK"));
    else if (!entityPairs.empty())
        entities = platform::make<DXFEntities>(entityPairs);
}

DXFBlock::~DXFBlock() = default;

const std::vector<Ref<DXFEntity>>& DXFBlock::blockEntities() const {
    // Static, so that the reference returned for a block without entities stays valid.
    static const std::vector<Ref<DXFEntity>> none;
    return entities ? entities->dxfEntities() : none;
}

void DXFBlock::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>& lineTypes,
                                      const DXFHeaderSection& header,
                                      const std::vector<Ref<DXFLayer>>& layers) {
    inherited.clear();
    const DXFLayerIndex index(layers);
    for (const Ref<DXFEntity>& entity : blockEntities()) {
        // Read before the cross-link resolves BYLAYER against the entity's own layer.
        inherited.push_back({isByBlock(*entity), dxfEntityLayerName(*entity) == kDXFDefaultLayerName,
                             isByLayer(*entity), hasLineTypeByLayer(*entity)});
        entity->crosslinkWithLineTypes(lineTypes, header, index.layersFor(*entity));
    }
}

bool DXFBlock::isAttributeDefinition(const DXFEntity& entity) {
    return strcasecmp(entity.name().c_str(), "ATTDEF") == 0;
}

platform::Rect DXFBlock::dxfBounds() const {
    if (bounds)
        return *bounds;
    // Reached when an entity's extent leads back to this block. The empty rectangle is returned
    // without being stored, so the outer call still caches the full union.
    if (measuring)
        return platform::Rect();
    measuring = true;
    platform::Rect all;
    for (const Ref<DXFEntity>& entity : blockEntities())
        if (!isAttributeDefinition(*entity))
            all = unionRectAllowingEmpty(all, entity->extentSeenFromAbove());
    measuring = false;
    bounds = all;
    return all;
}

std::vector<Ref<VLDGraphic>> DXFBlock::entityGraphics(const std::optional<std::string>& onLayer,
                                                      std::int64_t colorNumber,
                                                      const DXFPlacementLayer& placement) {
    std::vector<Ref<VLDGraphic>> graphics;
    const std::vector<Ref<DXFEntity>>& list = blockEntities();
    for (std::size_t i = 0; i < list.size(); ++i) {
        DXFEntity& entity = *list[i];
        // Before the cross-link has run there is no record, and the entity keeps its own colour,
        // layer and line type.
        const Inherited from = i < inherited.size() ? inherited[i] : Inherited{};
        if (isAttributeDefinition(entity))
            continue;
        // With onLayer "A" and an insert on "A", an entity on layer 0 passes, since it counts as
        // lying on "A", and one on "B" is skipped.
        if (onLayer && (from.onLayerZero ? placement.name : dxfEntityLayerName(entity)) != *onLayer)
            continue;
        // Each placement shows its own insert's colour and, on layer 0, its insert's layer.
        if (from.byBlock)
            entity.setDXFColor(nativeColor(static_cast<std::uint64_t>(colorNumber)));
        else if (from.onLayerZero && from.colorByLayer)
            entity.setDXFColor(nativeColor(placement.colorNumber));
        if (from.onLayerZero && from.lineTypeByLayer)
            entity.setNameAndLineType(Ref<DXFLType>::retaining(placement.lineType));
        // A nested insert on layer 0 hands this placement on, so that layer 0 entities further
        // down can take the outermost insert's layer.
        if (auto* insert = entity.insertEntity(); insert && from.onLayerZero)
            insert->setEnclosingPlacement(placement);
        // Spent before the conversion, so an entity that yields no graphic still costs one. When
        // the budget runs out, the graphics made so far are kept.
        if (!DXFInsertBudget::current().spendGraphic())
            break;
        if (Ref<VLDGraphic> graphic = entity.seenFromAbove(entity.vldGraphicWithZone()))
            graphics.push_back(std::move(graphic));
    }
    return graphics;
}

Ref<VLDGraphic> DXFBlock::graphicForInsert(const std::optional<std::string>& onLayer,
                                           std::int64_t colorNumber, const DXFPlacementLayer& placement) {
    // The block is already being converted further up the call chain, so going on would recurse
    // without end.
    if (inConversion)
        return nullptr;
    inConversion = true;
    std::vector<Ref<VLDGraphic>> graphics = entityGraphics(onLayer, colorNumber, placement);
    inConversion = false;
    // A block of one record (its ENDBLK) has nothing to show; every other block shows as a group.
    if (blockEntities().size() <= 1)
        return graphics.empty() ? nullptr : graphics.front();
    // Only a request for one layer gives null here; a whole conversion that made no graphics still
    // returns an empty group.
    if (graphics.empty() && onLayer)
        return nullptr;
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    // Members told apart by a set as they go in, not by a search of the group's list for each.
    group->groupAddGraphics(graphics);
    group->makeBoundsValid();
    return group;
}
