/*
 * Reads a DIMENSION entity and turns it into an editable program dimension or, where that is not
 * possible, into the graphic of the block that draws it. The constructor gathers type, texts,
 * points and style overrides and prepares an insert that places the block. crosslinkWithLineTypes
 * must run before crosslinkDimension, which builds from the converted points, and the block must
 * be linked before bounds or graphic are asked for. Gluing comes last: hasAssociation notes the
 * target handles, and establishAssociationsWithEntities needs the graphics of both the dimension
 * and its targets.
 */
#include "exchange/dxf/model/DXFDimensionEntity.h"

#include "annotations/VLDDimension.h"
#include "annotations/VLDFullDimension.h"
#include "exchange/dxf/model/DXFAlignedDimension.h"
#include "exchange/dxf/model/DXFDimAssocObject.h"
#include "exchange/dxf/model/DXFDimStyleRecord.h"
#include "exchange/dxf/model/DXFDimStyleTable.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFInsertEntity.h"
#include "exchange/dxf/model/DXFLinearDimension.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "model/GraphicTagGenerator.h"
#include "model/VLDGraphic.h"

#include "platform/AttributedString.h"
#include "platform/MutableAttributedString.h"

#include <array>
#include <cmath>
#include <optional>

using platform::Ref;

namespace {

enum : std::int64_t {
    kUserTextCode = 1,
    kBlockNameCode = 2,
    kDimensionStyleNameCode = 3,
    kTypeCode = 70,
    kExtendedDataCode = 1001,
    kControlCode = 1002,
};
// The lowest three bits hold the kind of dimension and the higher ones are separate flags: 161 & 7
// = 1, the same kind as a plain 1.
constexpr std::uint64_t kTypeBits = 0x7;

// The codes of the dimension that its block's placement takes over: line type, layer, colour, weight and
// the plane (extrusion) the block's coordinates lie in.
constexpr std::int64_t kPlacementCodes[] = {6, 8, 62, 370, 420, 210, 220, 230};

bool isPlacementCode(std::int64_t code) {
    for (std::int64_t kept : kPlacementCodes)
        if (code == kept)
            return true;
    return false;
}

// A graphic that has a tag keeps it, so one that is the target of several dimensions does not lose
// its earlier connections. The call that makes the string also fills in the number, so it has to
// come first.
void giveTag(VLDGraphic& graphic) {
    if (!graphic.graphicTagString().empty())
        return;
    std::uint32_t tag = 0;
    graphic.setGraphicTagString(buildGraphicTagStringSettingTag(&tag));
    graphic.setGraphicTag(tag);
}

} // namespace

DXFDimensionEntity::DXFDimensionEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFEntity(pairs, mark, true) {
    initializeDimensionType();
    loadString(&blockName, kBlockNameCode, true);
    std::string read;
    if (loadString(&read, kUserTextCode, false))
        userText = read;
    if (loadString(&read, kDimensionStyleNameCode, true))
        styleName = read;
    double coordinate = 0;
    // Only the presence of both coordinates matters here; the values read are dropped.
    positionDefined = loadValue(&coordinate, 10, false) && loadValue(&coordinate, 20, false);
    // Points a type does not use stay undefined. Reading them for a type does not mean a dimension
    // is built: crosslinkDimension does that for rotated and aligned ones, and the rest rely on
    // their block.
    switch (type) {
    case kRotated:
    case kAligned:
    case kOrdinate:
        readPoint(&text, 11, true);
        readPoint(&left, 13, true);
        readPoint(&right, 14, true);
        break;
    case kAngular:
    case kAngularThreePoint:
        readPoint(&left, 13, true);
        readPoint(&right, 14, true);
        readPoint(&onCircle, 15, true);
        readPoint(&onArc, 16, true);
        break;
    case kDiameter:
    case kRadius:
        readPoint(&text, 11, true);
        readPoint(&onCircle, 15, true);
        break;
    default:
        break;
    }
    // The definition points are the world's, but the text's middle lies in the dimension's plane: seen
    // from below, x runs the other way.
    if (text.defined && facesDown())
        text.x = -text.x;
    const std::int64_t overrideStart = checkForData(kExtendedDataCode, "DSTYLE", false);
    if (overrideStart != kNotFound)
        loadOverrideData(overrideStart);
    // The block is placed as an insert at the origin: its geometry stands where the file draws it.
    DXFLinePairList placementPairs{platform::make<DXFFileSeparatorLinePair>(0, "INSERT")};
    for (const Ref<DXFLinePair>& pair : linePairsBase())
        if (isPlacementCode(pair->codeLinePair()))
            placementPairs.push_back(pair);
    placementPairs.push_back(platform::make<DXFStringLinePair>(kBlockNameCode, blockName));
    placementPairs.push_back(platform::make<DXFFloatLinePair>(10, 0.0));
    placementPairs.push_back(platform::make<DXFFloatLinePair>(20, 0.0));
    placementPairs.push_back(platform::make<DXFFloatLinePair>(30, planeElevation()));
    std::size_t start = 0;
    placement = platform::make<DXFInsertEntity>(placementPairs, &start);
}

DXFDimensionEntity::~DXFDimensionEntity() = default;

// Projects the definition point on the normal. The division by the length allows normals that are
// not of length 1: (0, 0, 2) with a point at z = 3 gives 6 / 2 = 3, and (0, 0, -1) gives -3. A
// normal of all zeros divides zero by zero, and the finiteness test turns that into 0.
double DXFDimensionEntity::planeElevation() {
    // The block's coordinates are the plane's at no height: the plane lies as far along its normal as
    // the definition point (10, 20, 30, the world's) does.
    const std::optional<std::array<double, 3>> normal = readExtrusion();
    if (!normal)
        return 0;
    const double length = std::hypot((*normal)[0], (*normal)[1], (*normal)[2]);
    double x = 0, y = 0, z = 0;
    loadValue(&x, 10, false);
    loadValue(&y, 20, false);
    loadValue(&z, 30, false);
    const double elevation = (x * (*normal)[0] + y * (*normal)[1] + z * (*normal)[2]) / length;
    return std::isfinite(elevation) ? elevation : 0;
}

void DXFDimensionEntity::initializeDimensionType() {
    std::uint64_t flags = 0;
    type = kNoType;
    if (!loadInteger(&flags, kTypeCode, true))
        return;
    // The sum requires the type constants to follow kRotated in the file's own numbering.
    type = static_cast<std::int32_t>(kRotated + (flags & kTypeBits));
}

// The y coordinate's code is ten above that of x, as with 13 and 23. A point with only one of them
// counts as undefined.
void DXFDimensionEntity::readPoint(DefinitionPoint* point, std::int64_t xCode, bool required) {
    const bool hasX = loadValue(&point->x, xCode, required);
    const bool hasY = loadValue(&point->y, xCode + 10, required);
    point->defined = hasX && hasY;
}

// Keeps the pairs between the first opening brace after index and the next closing one, without
// the braces. Pairs before the opening brace, such as the application's name, are skipped; a list
// that is never closed runs to the last pair.
void DXFDimensionEntity::loadOverrideData(std::int64_t index) {
    const DXFLinePairList& pairs = linePairsBase();
    bool collecting = false;
    for (auto i = static_cast<std::size_t>(index); i < pairs.size(); ++i) {
        const DXFLinePair& pair = *pairs[i];
        if (pair.codeLinePair() == kControlCode && pair.stringLinePair() == "{") {
            collecting = true;
            continue;
        }
        if (pair.codeLinePair() == kControlCode && pair.stringLinePair() == "}")
            break;
        if (collecting)
            overrides.push_back(pairs[i]);
    }
}

void DXFDimensionEntity::crosslinkInsertWithBlocks(const DXFBlocksSection* blocks) {
    placement->crosslinkInsertWithBlocks(blocks);
}

void DXFDimensionEntity::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>& lineTypes,
                                                const DXFHeaderSection& header,
                                                const std::vector<Ref<DXFLayer>>& layers) {
    DXFEntity::crosslinkWithLineTypes(lineTypes, header, layers);
    placement->crosslinkWithLineTypes(lineTypes, header, layers);
    // The converted point is stored beside the file's own coordinates, which dxfBounds still
    // needs.
    for (DefinitionPoint* point : {&text, &left, &right, &onCircle, &onArc})
        if (point->defined)
            point->vld = header.vldPointWithDXFX(point->x, point->y);
}

void DXFDimensionEntity::crosslinkDimension(const DXFHeaderSection& header, const DXFDimStyleTable* dimStyles,
                                            const DXFSymbolTable* symbols, const DXFStyleTable* styles,
                                            const std::vector<Ref<const VLDArrowShape>>& namedShapes) {
    // The builder holds a plain pointer to the style record, so it is let go before the record.
    // Clearing both also keeps nothing from an earlier call when no style or no suitable type is
    // found.
    builder = nullptr;
    dimStyle = nullptr;
    if (DXFDimStyleRecord* shared =
            dimStyles && styleName ? dimStyles->dimStyleRecordWithName(*styleName) : nullptr) {
        // Overrides are this dimension's own: the shared record stays as read for the others.
        dimStyle = overrides.empty() ? Ref<DXFDimStyleRecord>::retaining(shared) : shared->copyDimStyle();
        if (!overrides.empty())
            dimStyle->overrideDimStyleWithLinePairs(overrides);
        // Linking follows the overrides so that it works with the overridden values.
        dimStyle->crosslinkWithHeader(header, symbols, styles, namedShapes);
    }
    // In a tilted plane the dimension shows foreshortened, no dimension of the drawing's plane: its block
    // shows it as seen from above.
    const bool pointsDefined =
        positionDefined && text.defined && left.defined && right.defined && !placement->liesInTiltedPlane();
    // The builder gets a plain pointer to the record, which the dimStyle member keeps alive. For
    // other types, or when a point is missing, the builder stays null and vldGraphicWithZone turns
    // to the block.
    if (type == kRotated && pointsDefined)
        builder = platform::make<DXFLinearDimension>(left.vld, right.vld, positionPt(), text.vld,
                                                     dimStyle.get(), &header);
    else if (type == kAligned && pointsDefined)
        builder = platform::make<DXFAlignedDimension>(left.vld, right.vld, positionPt(), text.vld,
                                                      dimStyle.get(), &header);
}

platform::Rect DXFDimensionEntity::dxfBounds() const {
    if (placement->insertBlock())
        return placement->extentSeenFromAbove();
    platform::Rect bounds = DXFEntity::dxfBounds();
    // Without a block the points stand in for the drawing. Each is a rectangle of no size, so the
    // union has to be one that counts empty rectangles.
    for (const DefinitionPoint* point : {&text, &left, &right, &onCircle, &onArc})
        if (point->defined)
            bounds = unionRectAllowingEmpty(bounds, platform::makeRect(point->x, point->y, 0, 0));
    return bounds;
}

// The caller must have made sure that the builder has a dimension. An absent or empty text, a
// single space and "<>" leave the annotation as measured. Otherwise the form is emptied and
// rebuilt first, so that the typed text goes in front of what remains and not of the old
// measurement. The range then starts behind the typed text: "TYP" with nothing remaining gives
// start 3, length 0.
void DXFDimensionEntity::applyUserText() {
    VLDFullDimension* dimension = builder->vldDimension();
    VLDDimension* annotation = dimension->dimension();
    if (!userText || userText->empty() || *userText == " " || *userText == "<>" || !annotation)
        return;
    annotation->setDimensionForm(VLDDimension::kFormNothing);
    annotation->rebuildAnnotationForPath(*dimension, VLDColorModification::noColorMod());
    const Ref<const platform::AttributedString> rebuilt = annotation->annotateText();
    const Ref<platform::MutableAttributedString> edited =
        rebuilt ? rebuilt->mutableCopy() : platform::make<platform::MutableAttributedString>();
    const platform::TextAttributes attributes =
        edited->length() ? edited->attributesAtIndex(0) : platform::TextAttributes();
    const platform::AttributedString typed(*userText, attributes);
    const std::size_t rest = edited->length();
    edited->insertAttributedString(typed, 0);
    annotation->setAnnotateText(edited);
    annotation->setDimensionRange(platform::makeRange(typed.length(), rest));
    annotation->rebuildAnnotationForPath(*dimension, VLDColorModification::noColorMod());
}

Ref<VLDGraphic> DXFDimensionEntity::vldGraphicWithZone() {
    Ref<VLDGraphic> made;
    // An editable dimension goes before the block's graphic. With neither, null is stored and
    // returned.
    if (builder && builder->vldDimension()) {
        applyUserText();
        made = Ref<VLDGraphic>::retaining(builder->vldDimension());
    } else if (placement->insertBlock()) {
        made = placement->seenFromAbove(placement->vldGraphicWithZone());
    }
    setVLDGraphic(made);
    return made;
}

// The search does not stop at the first match, so the last association for this dimension sets the
// targets. A second target is taken only along with a first, and an entity without a handle has no
// associations.
bool DXFDimensionEntity::hasAssociation(const std::vector<Ref<DXFDimAssocObject>>& associations) {
    const std::optional<std::uint64_t> own = entityHandle();
    if (!own)
        return false;
    bool found = false;
    for (const Ref<DXFDimAssocObject>& association : associations) {
        const DXFHandleLinePair* handle = association->handleForDXFObject();
        if (!handle || !handle->handleValid() || association->handleDim() != own)
            continue;
        targetA = association->handleAssociatedTargetA();
        targetB = targetA ? association->handleAssociatedTargetB() : std::nullopt;
        found = true;
    }
    return found;
}

void DXFDimensionEntity::snapWithEntities(const std::vector<Ref<DXFEntity>>& entities, std::uint64_t handle) {
    // The search takes 32-bit handles. A larger one would be cut down by the cast and could match
    // a different entity: 0x100000005 would become 5.
    if (handle > UINT32_MAX)
        return;
    for (const Ref<DXFEntity>& entity : entities)
        if (DXFEntity* found = entity->entityWithHandle(static_cast<std::uint32_t>(handle))) {
            if (VLDGraphic* graphic = found->vldGraphic()) {
                // A connection is kept by the tags of both ends: without them it is lost once the drawing
                // is opened.
                giveTag(*graphic);
                giveTag(*builder->vldDimension());
                builder->snapToGraphic(*graphic);
            }
            // The first entity that holds the handle ends the search, even if it has no graphic to
            // glue to.
            return;
        }
}

void DXFDimensionEntity::establishAssociationsWithEntities(const std::vector<Ref<DXFEntity>>& entities) {
    if (!builder || !builder->vldDimension() || (!targetA && !targetB))
        return;
    if (targetA)
        snapWithEntities(entities, *targetA);
    // When both ends name the same target, one snap is enough, as it is the whole dimension that
    // is snapped to the graphic.
    if (targetB && targetB != targetA)
        snapWithEntities(entities, *targetB);
}
