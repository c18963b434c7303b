/*
 * Reads, draws and writes hatches. Reading collects boundary paths and then pattern lines or
 * gradient values from one list of pairs. crosslinkWithLineTypes builds the hatch or gradient from
 * them, and has to run before vldGraphicWithZone turns the boundaries into a filled graphic.
 * establishAssociationsOfEntities follows last, because it moves fills onto graphics the entities
 * have already made. For writing, one constructor takes a solid fill and another a pattern,
 * addBoundary supplies the paths, and loadEntityLinePairs lays out the pairs in file order.
 */
#include "exchange/dxf/model/DXFHatchEntity.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchPath.h"
#include "attributes/VLDPattern.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFEdgeBoundaryPath.h"
#include "exchange/dxf/model/DXFEntityHandleIndex.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFGradient.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFHatch.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFLType.h"
#include "exchange/dxf/model/DXFLayer.h"
#include "exchange/dxf/model/DXFPatternDefinitionLine.h"
#include "exchange/dxf/model/DXFPolylineBoundaryPath.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "foundation/PlaneGeometry.h"
#include "model/GraphicTagGenerator.h"
#include "model/VLDJoin.h"
#include "shapes/VLDBezier.h"

#include "platform/AffineTransform.h"
#include "platform/Color.h"

#include <algorithm>
#include <charconv>
#include <numbers>
#include <unordered_map>

using platform::Ref;

namespace {

enum : unsigned { kNonZeroRule = 0, kEvenOddRule = 1 };
// Hatch styles (75) beside odd parity (0).
enum : std::int64_t { kOutermostAreaStyle = 1, kEntireAreaStyle = 2 };

// The pixel size written with fills, as DXF writers give it.
constexpr double kPixelSize = 0.0312328385957655;
// The colour number of drawing by layer.
constexpr std::int64_t kByLayer = 256;

// Answers the number of pairs when the code is not found, so callers compare the result with
// size() before using it. A search that starts at the end simply finds nothing.
std::size_t indexOfCode(const DXFLinePairList& pairs, std::size_t from, std::int64_t code) {
    while (from < pairs.size() && pairs[from]->codeLinePair() != code)
        ++from;
    return from;
}

// The families a pattern fill writes: a double hatch draws each once more a quarter turn on, and a
// file's definition lines are all its readers draw, so the turned ones are written as lines too.
VLDHatch::Families writtenFamilies(const VLDHatch& hatch) {
    VLDHatch::Families families = hatch.pathsHatch();
    if (!hatch.doubleHatch())
        return families;
    // Seed and offset turn together with the angle, or the crossing lines would keep the spacing
    // direction of the first ones: an offset of (0, 2) becomes (-2, 0).
    const platform::AffineTransform quarter = platform::AffineTransform::rotationByRadians(kPi / 2);
    // The loop runs over the hatch's own list, not over families, which grows inside it. Two
    // families of a double hatch give four.
    for (const Ref<const VLDHatchPath>& family : hatch.pathsHatch()) {
        const Ref<VLDMutableHatchPath> turned = VLDMutableHatchPath::withHatchPath(*family);
        turned->setAngleHatchPath(normalizedAngle(family->angleHatchPath() + kPi / 2));
        turned->setSeedVectorHatchPath(quarter.transformPoint(family->seedVectorHatchPath()));
        turned->setOffsetVectorHatchPath(quarter.transformPoint(family->offsetVectorHatchPath()));
        families.push_back(VLDHatchPath::withHatchPath(*turned));
    }
    return families;
}

// Gives both kinds of path the same return type, so that readBoundaries can choose between them by
// the type bits.
template <typename Kind> Ref<DXFBoundaryPath> readPath(const DXFLinePairList& pairs, std::size_t* mark) {
    return platform::make<Kind>(pairs, mark);
}

} // namespace

// The base class takes the common pairs first. After that, position travels through the
// constructor: past the boundary count, past the boundaries, then on to the gradient or pattern
// data. Each search thus starts behind what was already read and does not mistake a code inside
// the boundaries for its own.
DXFHatchEntity::DXFHatchEntity(const DXFLinePairList& pairs, std::size_t* mark) : DXFEntity(pairs, mark) {
    loadString(&patternName, 2, true);
    signed char flag = 1;
    loadFlag(&flag, 0, 70, true);
    solid = flag != 0;
    flag = 0;
    loadFlag(&flag, 0, 71, true);
    isAssociated = flag != 0;
    loadSignedInteger(&style, 75, true);
    loadSignedInteger(&patternType, 76, true);
    if (solid) {
        std::int64_t gradientFlag = 0;
        loadSignedInteger(&gradientFlag, 450, true);
        isGradient = gradientFlag != 0;
    } else {
        loadValue(&patternAngle, 52, true);
        loadValue(&patternScale, 41, true);
        loadSignedInteger(&patternDouble, 77, true);
    }
    const DXFLinePairList& own = linePairsBase();
    // Without a 91 pair, position stays at the end of the list. No source handle and no boundaries
    // are read then, and readPatternLines falls back to searching from the front.
    std::size_t position = indexOfCode(own, 0, 91);
    bool countFound = false;
    if (position < own.size()) {
        if (const auto* count = dynamic_cast<const DXFIntegerLinePair*>(own[position].get())) {
            boundaryCount = count->integerLinePair();
            countFound = true;
        }
        ++position;
    }
    // The first source handle after the count is the one an associative hatch follows.
    const std::size_t source = indexOfCode(own, position, 330);
    if (source < own.size())
        sourceHandles.push_back(own[source]->stringLinePair());
    if (countFound && boundaryCount > 0) {
        // Only the colour ahead of the boundary data is the entity's.
        setDXFColor(DXFColor::withLinePairs(own, 0, position, 62, 420, kNotFound, nullptr));
        readBoundaries(&position);
    }
    // Boundaries in a plane seen from below run the other way in x, and a gradient's direction and a
    // pattern's lines with them.
    const bool mirrored = facesDown();
    if (mirrored)
        for (const Ref<DXFBoundaryPath>& path : boundaryPaths)
            path->mirrorAcrossYAxis();
    readPlaneTilt(positionZ());
    if (solid) {
        if (isGradient)
            initGradientWithStartingIndex(position);
        // A gradient has a direction, and mirroring x turns the direction a into pi - a: 0,
        // pointing right, becomes pi, pointing left.
        if (isGradient && mirrored)
            gradientAngle = std::numbers::pi - gradientAngle;
        return;
    }
    readPatternLines(position);
    if (!mirrored)
        return;
    for (const Ref<DXFPatternDefinitionLine>& line : lines)
        line->mirrorAcrossYAxis();
    // This angle is in degrees and describes undirected lines, so changing the sign is enough: 30
    // becomes -30, the same line as 150, which is the mirror image of 30.
    patternAngle = -patternAngle;
}

DXFHatchEntity::~DXFHatchEntity() = default;

void DXFHatchEntity::readBoundaries(std::size_t* position) {
    const DXFLinePairList& own = linePairsBase();
    // The count bounds the loop only: paths are made as their pairs are found.
    for (std::int64_t read = 0; read < boundaryCount && *position < own.size(); ++read) {
        const DXFIntegerLinePair* type = nullptr;
        // Looks for the next path type. A 92 that is not an integer pair is passed over, and
        // position ends just behind the accepted one, where the path's own pairs begin.
        while (*position < own.size() && !type) {
            if (own[*position]->codeLinePair() == 92)
                type = dynamic_cast<const DXFIntegerLinePair*>(own[*position].get());
            ++*position;
        }
        if (!type)
            return;
        const std::int64_t bits = type->integerLinePair();
        Ref<DXFBoundaryPath> path;
        // The polyline bit is tested first because it can stand beside the external or outermost
        // bit; such a path is still laid out as a polyline.
        if (bits & DXFBoundaryPath::kPolylinePath)
            path = readPath<DXFPolylineBoundaryPath>(own, position);
        // Islands come as outermost paths without the external bit: they are edge paths too.
        else if (bits == 0 ||
                 (bits & (DXFBoundaryPath::kExternalPath | DXFBoundaryPath::kOutermostPath)) != 0)
            path = readPath<DXFEdgeBoundaryPath>(own, position);
        // A type with none of the bits above makes no path and ends the reading. The paths found
        // until then are kept.
        if (!path)
            return;
        // The bits are stored on the path because boundariesToFill later picks the paths to draw
        // by them.
        path->setBoundaryPathTypeRead(static_cast<std::uint64_t>(bits));
        boundaryPaths.push_back(std::move(path));
    }
}

// Looks for the line count behind the boundaries first, so that a 78 further forward is used only
// when none follows them. Without any 78 the entity has no pattern lines.
void DXFHatchEntity::readPatternLines(std::size_t position) {
    const DXFLinePairList& own = linePairsBase();
    std::size_t at = indexOfCode(own, position, 78);
    if (at >= own.size())
        at = indexOfCode(own, 0, 78);
    if (at >= own.size())
        return;
    if (const auto* count = dynamic_cast<const DXFIntegerLinePair*>(own[at].get()))
        lineCount = count->integerLinePair();
    ++at;
    // Both limits matter: the count stops the loop before pairs that follow the pattern, and the
    // list's size stops it when the count promises more lines than there are.
    for (std::int64_t read = 0; read < lineCount && at < own.size(); ++read) {
        const std::size_t before = at;
        Ref<DXFPatternDefinitionLine> line = platform::make<DXFPatternDefinitionLine>(own, &at);
        // A line that takes no pair (surplus dash items) ends the list rather than repeating forever.
        if (at == before)
            return;
        lines.push_back(std::move(line));
    }
}

// Reads the gradient's values by code, but its two colours by position, since both use the same
// codes. start is the index behind the boundaries.
void DXFHatchEntity::initGradientWithStartingIndex(std::size_t start) {
    loadValue(&gradientAngle, 460, true);
    loadValue(&gradientShift, 461, true);
    loadValue(&gradientTint, 462, true);
    std::int64_t oneColor = 0;
    loadSignedInteger(&oneColor, 452, true);
    colorCount = oneColor == 0 ? kDXFGradientTwoColors : kDXFGradientOneColor;
    std::string name;
    // A gradient without a shape name is drawn as a linear one.
    shape = loadString(&name, 470, true) ? dxfGradientShapeForName(name) : kDXFGradientLinear;
    const DXFLinePairList& own = linePairsBase();
    const std::size_t first = indexOfCode(own, start, 463);
    if (first >= own.size()) {
        double unused = 0;
        loadValue(&unused, 463, true);
        return;
    }
    // The colours stand in the order they are written: the first after the first 463.
    std::size_t end = first + 1;
    firstColor = DXFColor::withLinePairs(own, first + 1, DXFColor::kNoEndIndex, 63, 421, 463, &end);
    // Searching from first + 1 finds the next 463 instead of the same one again. If there is none,
    // secondColor stays null and is handed to DXFGradient that way.
    const std::size_t second = indexOfCode(own, first + 1, 463);
    if (second < own.size())
        secondColor = DXFColor::withLinePairs(own, second + 1, DXFColor::kNoEndIndex, 63, 421, 463, nullptr);
}

// Even-odd lets inner boundaries cut holes: a point inside both the outer boundary and an island
// is enclosed twice, an even number, and stays unfilled. Which boundaries take part is settled
// beforehand by boundariesToFill.
unsigned DXFHatchEntity::windingRule() const {
    return kEvenOddRule;
}

// Picks the boundaries the hatch style draws: external and outermost ones for style 1, external
// ones for style 2, and all of them for any other style. The pointers are borrowed from
// boundaryPaths and hold only while that list keeps the paths.
std::vector<DXFBoundaryPath*> DXFHatchEntity::boundariesToFill() const {
    std::uint64_t filled = ~std::uint64_t{0};
    if (style == kOutermostAreaStyle)
        filled = DXFBoundaryPath::kExternalPath | DXFBoundaryPath::kOutermostPath;
    else if (style == kEntireAreaStyle)
        filled = DXFBoundaryPath::kExternalPath;
    std::vector<DXFBoundaryPath*> chosen;
    // All bits set stands for no filter and is compared separately, because a path whose type is 0
    // would fail the mask test even against a full mask.
    for (const Ref<DXFBoundaryPath>& path : boundaryPaths)
        if (filled == ~std::uint64_t{0} || (path->boundaryPathTypeRead() & filled) != 0)
            chosen.push_back(path.get());
    // When the style matches no boundary, all are drawn: a hatch of style 2 without any external
    // path still shows its area.
    if (chosen.empty())
        for (const Ref<DXFBoundaryPath>& path : boundaryPaths)
            chosen.push_back(path.get());
    return chosen;
}

// The order counts here. Paths are crosslinked before the extent is taken from them, and lines
// before DXFHatch reads them; DXFHatch also needs the extent to place the pattern.
void DXFHatchEntity::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>& lineTypes,
                                            const DXFHeaderSection& header,
                                            const std::vector<Ref<DXFLayer>>& layers) {
    // Cleared first, so that a repeated call which builds no hatch does not leave the earlier one
    // in place.
    hatch = nullptr;
    DXFEntity::crosslinkWithLineTypes(lineTypes, header, layers);
    for (const Ref<DXFBoundaryPath>& path : boundaryPaths)
        path->crosslinkWithLineTypes(lineTypes, header, layers);
    extent = dxfBounds();
    for (const Ref<DXFPatternDefinitionLine>& line : lines)
        line->crosslinkWithHeader(header);
    if (!solid && !lines.empty()) {
        hatch = platform::make<DXFHatch>(patternName, reflectedAngle(degreesToRadians(patternAngle)),
                                         patternScale, patternDouble, lines,
                                         dxfColor() ? dxfColor()->nscolorAllowWhite(false) : nullptr, extent);
    } else if (isGradient) {
        // gradientAngle is passed on without a conversion because it is held in radians, unlike
        // patternAngle above, which is in degrees.
        gradient = platform::make<DXFGradient>(colorCount, shape,
                                               firstColor ? firstColor->nscolorAllowWhite(true) : nullptr,
                                               secondColor ? secondColor->nscolorAllowWhite(true) : nullptr,
                                               reflectedAngle(gradientAngle), gradientShift, gradientTint);
    }
}

platform::Rect DXFHatchEntity::dxfBounds() const {
    if (boundaryPaths.empty())
        return platform::makeRect(0, 0, 0, 0);
    // The union starts from the first path's bounds; starting from an empty rectangle at (0, 0)
    // would stretch the extent to the origin.
    platform::Rect bounds = boundaryPaths.front()->dxfBounds();
    for (const Ref<DXFBoundaryPath>& path : boundaryPaths)
        bounds = unionRectAllowingEmpty(bounds, path->dxfBounds());
    return bounds;
}

// Sets a gradient on the graphic itself, but records plain fill changes in fillStyle only, so the
// caller has to put that style on the graphic afterwards. A gradient that yielded no fill is
// replaced by the entity colour, or black without one.
void DXFHatchEntity::applySolidFill(VLDGraphic& graphic, VLDMutableGraphicStyle& fillStyle) const {
    if (isGradient && gradient && gradient->vldGradientFill()) {
        graphic.setGraphicPattern(VLDPattern::sharedDefaultDefault());
        fillStyle.setDrawsFill(false);
        graphic.setGradientFill(gradient->vldGradientFill());
        return;
    }
    fillStyle.setDrawsFill(true);
    fillStyle.setFillColor(dxfColor() ? dxfColor()->nscolorAllowWhite(true)
                                      : platform::Color::calibratedRGB(0, 0, 0));
}

// A pattern without a built hatch, or one the graphic does not accept, leaves graphic and style
// untouched. askAcceptsHatch is false when the fill goes onto the outline of an associative hatch,
// which is then not asked.
void DXFHatchEntity::applyFill(VLDGraphic& graphic, VLDMutableGraphicStyle& fillStyle,
                               bool askAcceptsHatch) const {
    if (solid) {
        applySolidFill(graphic, fillStyle);
        return;
    }
    if (!hatch || (askAcceptsHatch && !graphic.acceptsHatch()))
        return;
    fillStyle.setDrawsFill(false);
    graphic.setGraphicHatch(hatch->vldHatch());
}

// Styles are held as constant objects, so each one is copied, changed and set anew. The fill goes
// to the join and to each of its members, but the winding rule is set on the join alone.
void DXFHatchEntity::styleGroup(VLDGraphic& join) const {
    const auto restyle = [this](VLDGraphic& graphic, bool setRule) {
        // A join none of whose boundaries made a graphic has no lead, so no style to fill.
        const Ref<const VLDGraphicStyle> current = graphic.graphicStyle();
        if (!current)
            return;
        const Ref<VLDMutableGraphicStyle> fillStyle = VLDMutableGraphicStyle::withGraphicStyle(*current);
        fillStyle->setDrawsLine(false);
        if (setRule)
            fillStyle->setVLDWindingRule(windingRule());
        applyFill(graphic, *fillStyle, true);
        graphic.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*fillStyle));
    };
    restyle(join, true);
    if (auto* group = dynamic_cast<VLDGroup*>(&join))
        for (const Ref<VLDGraphic>& member : group->groupArray())
            restyle(*member, false);
}

// The standard style comes first because the steps after it override parts of it: dashes and the
// outline are switched off, so that only the filled area shows.
void DXFHatchEntity::stylePath(VLDGraphic& path) const {
    loadStandardStyle(path);
    const Ref<VLDMutableDashPattern> dashes = VLDMutableDashPattern::withDashPattern(*path.dashPattern());
    dashes->setDash(false);
    path.setDashPattern(VLDDashPattern::withDashPattern(*dashes));
    const Ref<VLDMutableGraphicStyle> fillStyle =
        VLDMutableGraphicStyle::withGraphicStyle(*path.graphicStyle());
    fillStyle->setDrawsLine(false);
    fillStyle->setVLDWindingRule(windingRule());
    // A pattern that could not be built is drawn as a solid fill of the entity colour.
    if (!solid && hatch)
        applyFill(path, *fillStyle, true);
    else
        applySolidFill(path, *fillStyle);
    path.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*fillStyle));
}

// A single boundary becomes the graphic itself. Several are gathered in a join so that they are
// filled as one shape: an outline with two holes makes a join of three members. A boundary that
// yields no graphic is left out of the join.
Ref<VLDGraphic> DXFHatchEntity::vldGraphicWithZone() {
    Ref<VLDGraphic> made;
    const std::vector<DXFBoundaryPath*> filled = boundariesToFill();
    if (filled.size() == 1) {
        made = filled.front()->vldGraphicWithZone();
        if (made)
            stylePath(*made);
    } else if (!filled.empty()) {
        const Ref<VLDJoin> join = platform::make<VLDJoin>();
        for (DXFBoundaryPath* path : filled) {
            const Ref<VLDGraphic> member = path->vldGraphicWithZone();
            if (!member)
                continue;
            std::uint32_t tag = 0;
            member->setGraphicTagString(buildGraphicTagStringSettingTag(&tag));
            member->setGraphicTag(tag);
            join->groupAddGraphic(member);
        }
        styleGroup(*join);
        made = join;
    }
    // The result is stored even when it is null. The association step later reads it back through
    // vldGraphic.
    setVLDGraphic(made);
    return made;
}

// Moves the fill onto the outline the hatch follows and answers the hatch's own graphic, which the
// caller then removes, or the area would be drawn twice. It is done only for one boundary with one
// source handle, where it is clear which outline carries the fill.
VLDGraphic* DXFHatchEntity::establishAssociationsWithEntities(const DXFEntityHandleIndex& entities) {
    if (!isAssociated || boundaryPaths.size() != 1 || sourceHandles.size() != 1)
        return nullptr;
    std::uint32_t handle = 0;
    const std::string& text = sourceHandles.front();
    // The whole text has to be hexadecimal: "2F" gives 47, while "2G" stops at the G and is
    // refused.
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), handle, 16);
    if (status != std::errc() || end != text.data() + text.size() || text.empty())
        return nullptr;
    DXFEntity* source = entities.entityWithHandle(handle);
    auto* outline = source ? dynamic_cast<VLDBezier*>(source->vldGraphic()) : nullptr;
    if (!outline)
        return nullptr;
    // Unlike in stylePath, drawing the line is not switched off here: the outline is a drawn
    // entity of its own and only gains a fill.
    const Ref<VLDMutableGraphicStyle> fillStyle =
        VLDMutableGraphicStyle::withGraphicStyle(*outline->graphicStyle());
    fillStyle->setStrokePosition(kStrokePositionBack);
    fillStyle->setVLDWindingRule(windingRule());
    applyFill(*outline, *fillStyle, false);
    outline->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*fillStyle));
    VLDGraphic* own = vldGraphic();
    // A graphic that is not directly on a VLDLayer is not answered. The caller relies on this when
    // it casts the layer without checking.
    return own && dynamic_cast<VLDLayer*>(own->graphicLayer()) ? own : nullptr;
}

// Needs the entities' graphics to exist already, since a fill is moved onto the source's graphic.
// The handle index is built once for all hatches, and only when at least one is associative.
void DXFHatchEntity::establishAssociationsOfEntities(const std::vector<Ref<DXFEntity>>& records) {
    std::vector<DXFHatchEntity*> linked;
    for (const Ref<DXFEntity>& entity : records)
        if (auto* hatch = entity->hatchEntity(); hatch && hatch->associated())
            linked.push_back(hatch);
    if (linked.empty())
        return;
    const DXFEntityHandleIndex index(records);
    // Removals are gathered by layer so that each layer is changed in one call after all fills
    // have moved. The references keep the graphics alive until then.
    std::unordered_map<VLDLayer*, std::vector<Ref<VLDGraphic>>> leaving;
    for (DXFHatchEntity* hatch : linked)
        if (VLDGraphic* own = hatch->establishAssociationsWithEntities(index))
            leaving[static_cast<VLDLayer*>(own->graphicLayer())].push_back(Ref<VLDGraphic>::retaining(own));
    // Only graphics the layer's list holds leave it.
    for (const auto& [layer, graphics] : leaving)
        layer->preparedRemoveGraphics(graphics);
}

// A solid fill is written under the pattern name SOLID. The winding rule becomes the hatch style:
// even-odd gives 0, any other rule gives 2.
DXFHatchEntity::DXFHatchEntity(VLDGraphic& graphic, Ref<const platform::Color> color, unsigned rule,
                               DXFHandleRegistry& registry)
    : DXFEntity(graphic, 0, 0, registry), patternName("SOLID"), solid(true),
      style(rule == kEvenOddRule ? 0 : 2), patternType(1) {
    if (color)
        setDXFColor(DXFColor::withNSColor(*color));
}

DXFHatchEntity::DXFHatchEntity(VLDGraphic& graphic, const VLDHatch& source, unsigned rule,
                               platform::Point referencePoint, DXFHandleRegistry& registry)
    : DXFEntity(graphic, 0, 0, registry), solid(false), patternScale(1), style(rule == kEvenOddRule ? 0 : 2),
      writesPattern(true) {
    // Scaling and normalizing change this copy and not the program's hatch. The families are
    // replaced by those scaled for drawing, which is why patternScale is written as 1.
    const Ref<VLDMutableHatch> drawn = VLDMutableHatch::withHatch(source);
    drawn->setPathsHatch(drawn->scaleHatchToDraw());
    drawn->normalizeAngleForExport();
    patternName = drawn->nameHatch().value_or(std::string());
    // The flag is written beside the turned families. Reading the file back does not double them
    // again, because DXFHatch ignores the flag when there are lines.
    patternDouble = drawn->doubleHatch() ? 1 : 0;
    // The definition lines need a layer to be made from. A graphic that is not directly on a
    // VLDLayer gets a fresh one, held here until the loop is done.
    const auto* layer = dynamic_cast<const VLDLayer*>(graphic.graphicLayer());
    const Ref<VLDLayer> unscaled = layer ? nullptr : platform::make<VLDLayer>();
    for (const Ref<const VLDHatchPath>& family : writtenFamilies(*drawn))
        lines.push_back(
            platform::make<DXFPatternDefinitionLine>(*family, layer ? *layer : *unscaled, referencePoint));
    lineCount = static_cast<std::int64_t>(lines.size());
    // The entity has a single colour, so the first family's stands for the whole pattern. Without
    // one, the colour is left as the base class set it.
    if (!drawn->pathsHatch().empty())
        if (const Ref<const platform::Color>& first = drawn->pathsHatch().front()->colorHatchPath())
            setDXFColor(DXFColor::withNSColor(*first));
}

void DXFHatchEntity::addBoundary(Ref<DXFBoundaryPath> path) {
    if (path)
        boundaryPaths.push_back(std::move(path));
}

void DXFHatchEntity::setaHatchGradientDXFColor(Ref<DXFColor> color) {
    firstColor = std::move(color);
}

void DXFHatchEntity::setbHatchGradientDXFColor(Ref<DXFColor> color) {
    secondColor = std::move(color);
}

// Readers take these pairs by position as well as by code, so their order is part of the format:
// the boundary count stands ahead of the paths, and the fill data behind them.
void DXFHatchEntity::loadEntityLinePairs() {
    DXFEntity::loadEntityLinePairs();
    // One marker pair is shared by all hatches. It is made on the first call and kept for the
    // program's life, since many pair lists refer to it.
    static const Ref<DXFLinePair> marker = [] {
        Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(100, "AcDbHatch");
        made->keepForProgramLife();
        return made;
    }();
    appendPair(marker);
    loadEntityPositionLinePairs();
    appendPair(platform::make<DXFFloatLinePair>(210, 0.0));
    appendPair(platform::make<DXFFloatLinePair>(220, 0.0));
    appendPair(platform::make<DXFFloatLinePair>(230, 1.0));
    appendPair(platform::make<DXFStringLinePair>(2, patternName));
    appendPair(platform::make<DXFIntegerLinePair>(70, solid ? 1 : 0));
    // Associative only when the outline it follows is written too: a reference to a record the file
    // does not hold would be a broken link.
    appendPair(platform::make<DXFIntegerLinePair>(71, associatedTag ? 1 : 0));
    // One count for all the paths: a hatch with holes has several.
    appendPair(platform::make<DXFIntegerLinePair>(91, static_cast<std::int64_t>(boundaryPaths.size())));
    bool lastDoes47 = true;
    // The paths append their pairs straight to this entity's list. Only the last path's answer
    // about group 47 counts, and without paths it stays true.
    for (const Ref<DXFBoundaryPath>& path : boundaryPaths) {
        path->loadBoundaryLinePairs(linePairsBase());
        lastDoes47 = path->shouldDo47();
    }
    // This count has to agree with the handles that follow it: 1 with a single 330, or 0 with
    // none.
    appendPair(platform::make<DXFIntegerLinePair>(97, associatedTag ? 1 : 0));
    if (associatedTag)
        appendPair(platform::make<DXFStringLinePair>(330, *associatedTag));
    appendPair(platform::make<DXFIntegerLinePair>(75, style));
    appendPair(platform::make<DXFIntegerLinePair>(76, patternType));
    loadFillLinePairs(lastDoes47);
}

// Writes either the pattern or the solid and gradient data; the early return keeps the two apart.
// Pattern lines and their count are written only when there is a boundary to fill.
void DXFHatchEntity::loadFillLinePairs(bool lastDoes47) {
    if (writesPattern) {
        appendPair(platform::make<DXFFloatLinePair>(52, patternAngle));
        appendPair(platform::make<DXFFloatLinePair>(41, patternScale));
        appendPair(platform::make<DXFIntegerLinePair>(77, patternDouble));
        if (!boundaryPaths.empty()) {
            appendPair(platform::make<DXFIntegerLinePair>(78, static_cast<std::int64_t>(lines.size())));
            for (const Ref<DXFPatternDefinitionLine>& line : lines)
                line->loadPatternLineLinePairs(linePairsBase());
        }
        appendPair(platform::make<DXFFloatLinePair>(47, kPixelSize));
        appendPair(platform::make<DXFIntegerLinePair>(98, 1));
        appendPair(platform::make<DXFFloatLinePair>(10, xPosition()));
        appendPair(platform::make<DXFFloatLinePair>(20, yPosition()));
        return;
    }
    if (lastDoes47)
        appendPair(platform::make<DXFFloatLinePair>(47, kPixelSize));
    appendPair(platform::make<DXFIntegerLinePair>(98, 1));
    appendPair(platform::make<DXFFloatLinePair>(10, 0.0));
    appendPair(platform::make<DXFFloatLinePair>(20, 0.0));
    // A plain solid fill writes the gradient groups as well, with 0 here and a single colour
    // further down.
    appendPair(platform::make<DXFIntegerLinePair>(450, isGradient ? 1 : 0));
    appendPair(platform::make<DXFIntegerLinePair>(451, 0));
    appendPair(platform::make<DXFFloatLinePair>(460, gradientAngle));
    appendPair(platform::make<DXFFloatLinePair>(461, gradientShift));
    appendPair(platform::make<DXFIntegerLinePair>(452, 0));
    appendPair(platform::make<DXFFloatLinePair>(462, 1.0));
    if (isGradient) {
        // The count announces the colour stops that follow, here at 0.0 and 1.0. Their order
        // matters: initGradientWithStartingIndex takes the colour after the first 463 as the first
        // one.
        appendPair(platform::make<DXFIntegerLinePair>(453, 2));
        appendPair(platform::make<DXFFloatLinePair>(463, 0.0));
        loadFillColorLinePairs(firstColor.get());
        appendPair(platform::make<DXFFloatLinePair>(463, 1.0));
        loadFillColorLinePairs(secondColor.get());
    } else {
        appendPair(platform::make<DXFIntegerLinePair>(453, 1));
        appendPair(platform::make<DXFFloatLinePair>(463, 0.0));
        loadFillColorLinePairs(dxfColor());
    }
    appendPair(platform::make<DXFStringLinePair>(470, dxfGradientNameForShape(shape)));
}

// Writes at least one colour pair for each stop. A null colour, or one with neither an index nor
// an RGB value, is written as drawn by layer; a colour with both gets the index under 63 and then
// the RGB value under 421.
void DXFHatchEntity::loadFillColorLinePairs(const DXFColor* color) {
    if (!color || (!color->dxfIndexColorPresent() && !color->dxfRGBColorPresent())) {
        appendPair(platform::make<DXFIntegerLinePair>(63, kByLayer));
        return;
    }
    if (color->dxfIndexColorPresent() || !color->dxfRGBColorPresent())
        appendPair(platform::make<DXFIntegerLinePair>(63, static_cast<std::int64_t>(color->dxfColorIndex())));
    if (color->dxfRGBColorPresent())
        appendPair(platform::make<DXFIntegerLinePair>(421, static_cast<std::int64_t>(color->dxfColorRGB())));
}
