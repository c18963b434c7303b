#include "exchange/dxf/model/DXFEntity.h"

#include "annotations/VLDAnnotation.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFLType.h"
#include "exchange/dxf/model/DXFLaidFlat.h"
#include "exchange/dxf/model/DXFLayer.h"
#include "exchange/dxf/model/DXFLinePairList.h"
#include "exchange/dxf/model/DXFPlaneTilt.h"
#include "exchange/dxf/model/DXFReactors.h"
#include "exchange/dxf/model/DXFRevisions.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "model/VLDGraphic.h"

#include "platform/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numbers>
#include <strings.h>

using platform::Ref;

namespace {

enum : std::int64_t {
    kLineTypeCode = 6,
    kLayerCode = 8,
    kLineTypeScaleCode = 48,
    kXCode = 10,
    kYCode = 20,
    kZCode = 30,
    kColorNumberCode = 62,
    kSubclassCode = 100,
    kExtrusionXCode = 210,
    kExtrusionYCode = 220,
    kExtrusionZCode = 230,
    kLineWeightCode = 370,
    kTrueColorCode = 420,
};

constexpr double kDefaultLineWidth = 1.0;
constexpr double kMillimetresPerPoint = 25.4 / 72;
// The line weights DXF allows, in hundredths of a millimetre.
constexpr std::int64_t kStandardLineWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                                 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

const Ref<DXFLinePair>& sharedEntitySubclassPair() {
    static const Ref<DXFLinePair> pair = [] {
        Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(kSubclassCode, "AcDbEntity");
        made->keepForProgramLife();
        return made;
    }();
    return pair;
}

// The layer pair of an entity written for a graphic. A layer's graphics are written one after another and a
// pair never changes once made: each thread hands out its last pair again while the name is the same, rather
// than one pair for every entity of a large export.
Ref<DXFLinePair> exportLayerPair(const std::string& name) {
    thread_local Ref<DXFLinePair> last;
    if (!last || last->stringLinePair() != name)
        last = platform::make<DXFStringLinePair>(kLayerCode, name);
    return last;
}

// The standard line weight nearest to a width in points; the larger of two as near.
std::int64_t nearestLineWeight(double points) {
    const double hundredths = points * kMillimetresPerPoint * 100;
    std::int64_t best = kStandardLineWeights[0];
    for (std::int64_t weight : kStandardLineWeights)
        if (std::fabs(static_cast<double>(weight) - hundredths) <=
            std::fabs(static_cast<double>(best) - hundredths))
            best = weight;
    return best;
}

} // namespace

DXFEntity::DXFEntity(const DXFLinePairList& pairs, std::size_t* mark) : DXFEntity(pairs, mark, false) {}

DXFEntity::DXFEntity(const DXFLinePairList& pairs, std::size_t* mark, bool withPosition)
    : DXFLinePairBase(pairs, mark), exportRevision(kDXFRevisionDefault) {
    readCommonCodes(withPosition);
}

void DXFEntity::readCommonCodes(bool withPosition) {
    // The scan starts at the pair right after the name, so that a colour written first is read too.
    color = DXFColor::withLinePairs(linePairsBase(), 0, DXFColor::kNoEndIndex, kColorNumberCode,
                                    kTrueColorCode, kNotFound, nullptr);
    loadValue(&x, kXCode, withPosition);
    loadValue(&y, kYCode, withPosition);
    loadValue(&z, kZCode, false);
    std::string text;
    if (loadString(&text, kLineTypeCode, false))
        lineTypeName = text;
    if (loadString(&text, kLayerCode, false))
        layerName = text;
    hasLineThickness = loadSignedInteger(&lineThickness, kLineWeightCode, false);
    double scale = 1;
    if (loadValue(&scale, kLineTypeScaleCode, false) && std::isfinite(scale) && scale > 0)
        lineTypeScale = scale;
}

DXFEntity::DXFEntity(VLDGraphic& source, double xPosition, double yPosition, DXFHandleRegistry& registry)
    : DXFLinePairBase(source.graphicTagString().empty()
                          ? std::nullopt
                          : std::optional<std::string>(source.graphicTagString()),
                      registry),
      x(xPosition), y(yPosition), lineTypeName(std::nullopt), graphic(Ref<VLDGraphic>::retaining(&source)),
      exportRevision(kDXFRevisionDefault) {
    if (const auto* layer = dynamic_cast<const VLDLayer*>(source.graphicLayer()))
        layerName = DXFLayer::exportName(layer->layerName());
    layerPair = exportLayerPair(layerName.value_or("0"));
    const Ref<const VLDGraphicStyle> style = source.graphicStyle();
    if (style && style->drawsLine()) {
        // Whole millimetres would write 2 points as 0 and 72 points as 2500, outside DXF's set.
        hasLineThickness = true;
        lineThickness = nearestLineWeight(style->lineWidth());
    }
}

struct DXFEntity::Tilt {
    DXFPlaneTilt plane;
    std::optional<platform::AffineTransformStruct> inDrawing;
    bool shownByItself = false;
};

DXFEntity::~DXFEntity() = default;

std::optional<std::array<double, 3>> DXFEntity::readExtrusion() {
    std::array<double, 3> normal{0, 0, 1};
    if (!loadValue(&normal[2], kExtrusionZCode, false))
        return std::nullopt;
    loadValue(&normal[0], kExtrusionXCode, false);
    loadValue(&normal[1], kExtrusionYCode, false);
    return normal;
}

void DXFEntity::readPlaneTilt(double elevation) {
    const std::optional<std::array<double, 3>> normal = readExtrusion();
    if (!normal)
        return;
    if (std::optional<DXFPlaneTilt> plane =
            DXFPlaneTilt::ofNormal((*normal)[0], (*normal)[1], (*normal)[2], elevation))
        notePlaneTilt(*plane);
}

void DXFEntity::notePlaneTilt(const DXFPlaneTilt& plane) {
    tilt = std::make_unique<Tilt>(Tilt{plane, std::nullopt, false});
}

std::optional<DXFPlaneTilt> DXFEntity::standFaceUpOutOfUprightPlane() {
    if (!tilt || !tilt->plane.seenEdgeOn())
        return std::nullopt;
    const DXFPlaneTilt plane = tilt->plane;
    tilt.reset();
    const platform::Point seen = plane.planPoint(x, y);
    x = seen.x;
    y = seen.y;
    return plane;
}

std::optional<platform::AffineTransform> DXFEntity::showTiltedPlaneItself() {
    if (!tilt || !tilt->inDrawing || tilt->plane.seenEdgeOn())
        return std::nullopt;
    tilt->shownByItself = true;
    return platform::AffineTransform(*tilt->inDrawing);
}

platform::Rect DXFEntity::extentSeenFromAbove() const {
    return tilt ? tilt->plane.planBounds(dxfBounds()) : dxfBounds();
}

Ref<VLDGraphic> DXFEntity::seenFromAbove(Ref<VLDGraphic> made) {
    if (!tilt || !tilt->inDrawing || !made || tilt->shownByItself)
        return made;
    made->makeBoundsValid();
    const platform::AffineTransform view(*tilt->inDrawing);
    Ref<VLDGraphic> shown;
    if (tilt->plane.seenEdgeOn()) {
        shown = dxfLaidFlat(*made, view);
        if (!shown)
            return made;
    } else {
        shown = dxfOutlineSeenFromAbove(*made, view);
        if (!shown)
            shown = dxfShownThrough(made, view);
    }
    shown->makeBoundsValid();
    shown->didChange();
    setVLDGraphic(shown);
    return shown;
}

void DXFEntity::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>& lineTypes,
                                       const DXFHeaderSection& header,
                                       const std::vector<Ref<DXFLayer>>& layers) {
    if (tilt)
        tilt->inDrawing = tilt->plane.drawingTransform(header);
    const DXFLayer* layer = nullptr;
    for (const Ref<DXFLayer>& record : layers) {
        if (!record->nameDXFLayer())
            continue;
        if (!layerName || strcasecmp(record->nameDXFLayer()->c_str(), layerName->c_str()) == 0) {
            layer = record.get();
            break;
        }
    }
    // BYLAYER written out, as some programs write it on every entity, is the layer's colour like none.
    if (!color->dxfIndexColorPresent() ||
        (color->dxfColorIndex() == DXFColor::kColorByLayer && color->dxfColorState() == DXFColorStateDXF)) {
        color->setDXFColorIndex(layer ? layer->entityColorNumber() : 0);
        color->setDXFColorState(DXFColorStateDXF);
    }
    // BYBLOCK outside a block has no block to take a colour from: it shows in the foreground colour, as
    // white would otherwise fill a hatch. A block's entities take their insert's colour when converted.
    if (color->dxfColorIndex() == DXFColor::kColorByBlock && color->dxfColorState() == DXFColorStateDXF)
        color->setDXFColorIndex(DXFColor::kColorForeground);
    std::optional<std::string> name = lineTypeName;
    if (name && strcasecmp(name->c_str(), "BYLAYER") == 0)
        name = layer ? std::optional<std::string>(layer->lineTypeNameDXFLayer()) : std::nullopt;
    else if (name && strcasecmp(name->c_str(), "BYBLOCK") == 0)
        name = std::nullopt;
    color->swapBlackWhiteToColorState(DXFColorStateNative);
    Ref<DXFLType> found;
    if (name)
        for (const Ref<DXFLType>& lineType : lineTypes)
            if (lineType->nameLineTypeStr() == name) {
                found = lineType;
                break;
            }
    setNameAndLineType(std::move(found));
    dashScale = header.lineTypeScale() * lineTypeScale;
    position = header.vldPointWithDXFX(x, y);
}

platform::Rect DXFEntity::dxfBounds() const {
    return platform::makeRect(x, y, 0, 0);
}

Ref<VLDGraphic> DXFEntity::vldGraphicWithZone() {
    return nullptr;
}

void DXFEntity::loadStandardStyle(VLDGraphic& target) const {
    if (auto* annotation = dynamic_cast<VLDAnnotation*>(target.graphicAnnotation()))
        annotation->setAnnotationShow(0);
    if (const Ref<const VLDGraphicStyle> current = target.graphicStyle())
        target.setGraphicStyle(sharedStandardStyle(current));
    if (const Ref<const VLDArrow> current = target.arrow())
        target.setArrow(sharedArrowOff(current));
    target.setDashPattern(rtnDashPattern());
}

namespace {

// Graphics that draw the same way share one style and one arrow, as immutable values are shared: a file's
// many entities mostly draw in a few colours and widths, and a style and an arrow of their own each would
// hold the same values over and over. Each thread keeps the last few it made; each is held, so that a
// style met again at the same address is the same style.
constexpr std::size_t kSharedStyleCount = 8;

struct MadeStyle {
    Ref<const VLDGraphicStyle> from;
    bool hasWidth = false;
    std::int64_t width = 0;
    // Dashed lines end in butt caps, so the dashes are part of what a style is made from.
    bool dashed = false;
    Ref<const platform::Color> lineColor;
    Ref<const VLDGraphicStyle> made;
};

struct MadeArrow {
    Ref<const VLDArrow> from;
    Ref<const VLDArrow> made;
};

template <typename Made> struct RecentlyMade {
    Made kept[kSharedStyleCount];
    std::size_t next = 0;

    template <typename Same> const Made* find(Same same) const {
        for (const Made& made : kept)
            if (made.made && same(made))
                return &made;
        return nullptr;
    }
    void keep(Made made) {
        kept[next] = std::move(made);
        next = (next + 1) % kSharedStyleCount;
    }
};

} // namespace

Ref<const VLDGraphicStyle> DXFEntity::sharedStandardStyle(const Ref<const VLDGraphicStyle>& current) const {
    thread_local RecentlyMade<MadeStyle> recent;
    const Ref<const platform::Color> line =
        color ? color->nscolorAllowWhite(false) : platform::Color::calibratedRGB(0, 0, 0);
    const bool dashed = rtnDashPattern()->dash();
    // A mutable style may change after it is compared: it is never taken as a key.
    const MadeStyle* found = current->isMutableTwin() ? nullptr : recent.find([&](const MadeStyle& made) {
        return made.from == current && made.hasWidth == hasLineThickness && made.width == lineThickness &&
               made.dashed == dashed &&
               (made.lineColor == line || (made.lineColor && line && made.lineColor->isEqual(*line)));
    });
    if (found)
        return found->made;
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*current);
    loadGraphicStyle(*style);
    Ref<const VLDGraphicStyle> made = VLDGraphicStyle::withGraphicStyle(*style);
    if (!current->isMutableTwin())
        recent.keep({current, hasLineThickness, lineThickness, dashed, line, made});
    return made;
}

Ref<const VLDArrow> DXFEntity::sharedArrowOff(const Ref<const VLDArrow>& current) const {
    thread_local RecentlyMade<MadeArrow> recent;
    const bool key = !current->isMutableTwin();
    if (const MadeArrow* found =
            key ? recent.find([&](const MadeArrow& made) { return made.from == current; }) : nullptr)
        return found->made;
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*current);
    loadArrow(*arrow);
    Ref<const VLDArrow> made = VLDArrow::withArrow(*arrow);
    if (key)
        recent.keep({current, made});
    return made;
}

void DXFEntity::loadGraphicStyle(VLDMutableGraphicStyle& style) const {
    if (!hasLineThickness)
        style.setLineWidth(kDefaultLineWidth);
    else if (lineThickness > 0)
        style.setLineWidth(static_cast<double>(lineThickness) * kPointsPerHundredthMillimetre);
    // Square caps would reach over the gaps of a dash pattern; dashes end where the pattern ends them.
    if (rtnDashPattern()->dash())
        style.setLineCapStyle(kLineCapButt);
    style.setDrawsFill(false);
    style.setDrawsLine(true);
    style.setLineColor(color ? color->nscolorAllowWhite(false) : platform::Color::calibratedRGB(0, 0, 0));
}

void DXFEntity::loadArrow(VLDMutableArrow& arrow) const {
    arrow.setArrowAtFrontEnd(false);
    arrow.setArrowAtBackEnd(false);
    arrow.setArrowForEachSegment(false);
}

Ref<const VLDDashPattern> DXFEntity::rtnDashPattern() const {
    return type ? type->rtnDashPatternLType(dashScale) : VLDDashPattern::sharedDefaultDefault();
}

void DXFEntity::appendPair(Ref<DXFLinePair> pair) {
    linePairsBase().push_back(std::move(pair));
}

void DXFEntity::loadEntityLinePairs() {
    appendPair(platform::make<DXFStringLinePair>(kDXFSeparatorCode, entityType().value_or(std::string())));
    if (DXFHandleLinePair* handle = handleEntity())
        appendPair(Ref<DXFLinePair>::retaining(handle));
    // Reactors stand after the handle and before the subclass markers, as DXF orders a record's groups.
    if (!reactors.empty()) {
        const Ref<DXFReactors> group = platform::make<DXFReactors>(reactors);
        for (const Ref<DXFLinePair>& pair : group->linePairsReactor())
            appendPair(pair);
    }
    appendPair(sharedEntitySubclassPair());
    if (layerPair)
        appendPair(layerPair);
    // One line type pair only: a reader keeping the last of two would lose the dashes.
    if (lineTypeName)
        appendPair(platform::make<DXFStringLinePair>(kLineTypeCode, *lineTypeName));
    // R12 knows colour numbers only: a true colour becomes the nearest number.
    if (const Ref<DXFColor> written =
            color && exportRevision == kDXFRevisionR12 ? color->numberOnly() : color)
        written->loadEntityLinePairs(linePairsBase(), kColorNumberCode,
                                     exportRevision == kDXFRevisionR12 ? std::int64_t(0)
                                                                       : std::int64_t(kTrueColorCode));
    if (exportRevision != kDXFRevisionR12)
        appendPair(platform::make<DXFIntegerLinePair>(kLineWeightCode, lineThickness));
}

void DXFEntity::loadEntityPositionLinePairs() {
    appendPair(platform::make<DXFFloatLinePair>(kXCode, x));
    appendPair(platform::make<DXFFloatLinePair>(kYCode, y));
    appendPair(platform::make<DXFFloatLinePair>(kZCode, 0.0));
}

void DXFEntity::computeExportContentLength(std::uint64_t* length) const {
    addLinePairLengths(linePairsBase(), length);
}

void DXFEntity::exportContent(DXFBytes& buffer, std::size_t* offset) const {
    exportLinePairs(linePairsBase(), buffer, offset);
}

void DXFEntity::setVLDGraphic(Ref<VLDGraphic> newGraphic) {
    graphic = std::move(newGraphic);
}

std::optional<std::uint64_t> DXFEntity::entityHandle() const {
    const DXFHandleLinePair* handle = handleEntity();
    if (!handle || !handle->handleValid())
        return std::nullopt;
    return handle->handleHandleLinePair();
}

DXFEntity* DXFEntity::entityWithHandle(std::uint32_t wanted) {
    if (!quickHandle) {
        DXFHandleLinePair* handle = handleEntity();
        if (!handle)
            return nullptr;
        if (!handle->handleValid())
            return handle->matchesTargetHandle(wanted) ? this : nullptr;
        quickHandle = static_cast<std::uint32_t>(handle->handleHandleLinePair());
    }
    return *quickHandle == wanted ? this : nullptr;
}

void DXFEntity::setDXFColor(Ref<DXFColor> newColor) {
    color = std::move(newColor);
}

void DXFEntity::setNameAndLineType(Ref<DXFLType> lineType) {
    type = std::move(lineType);
    lineTypeName = type ? type->nameLineTypeStr() : std::nullopt;
}

void DXFEntity::setColorEntityFromBlockColor(std::int64_t blockColor) {
    if (color && color->dxfIndexColorPresent() && color->dxfColorIndex() == 0)
        color->setDXFColorIndex(static_cast<std::uint64_t>(blockColor));
}

void DXFEntity::addReactor(Ref<DXFHandleLinePair> reactor) {
    if (reactor)
        reactors.push_back(std::move(reactor));
}

double DXFEntity::reflectedAngle(double radians) {
    const double reflected = 2 * std::numbers::pi - radians;
    return reflected == 2 * std::numbers::pi ? 0 : reflected;
}

bool DXFEntity::facesDown() {
    // Within this of the axis counts as along it, as DXF's own plane rule takes a normal near the z axis.
    constexpr double kAlongAxis = 1.0 / 64;
    double normalZ = 1;
    if (!loadValue(&normalZ, kExtrusionZCode, false) || !(normalZ < 0))
        return false;
    double normalX = 0;
    double normalY = 0;
    loadValue(&normalX, kExtrusionXCode, false);
    loadValue(&normalY, kExtrusionYCode, false);
    return std::fabs(normalX) < kAlongAxis * -normalZ && std::fabs(normalY) < kAlongAxis * -normalZ;
}

double DXFEntity::reflectedRadians(double degrees) {
    return reflectedAngle(degrees * std::numbers::pi / 180);
}
