#include "exchange/DXFDrawing.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDLayer.h"
#include "exchange/ExchangeText.h"
#include "exchange/dxf/model/DXFClassesSection.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFLType.h"
#include "exchange/dxf/model/DXFLTypeTable.h"
#include "exchange/dxf/model/DXFLayer.h"
#include "exchange/dxf/model/DXFLayerTable.h"
#include "exchange/dxf/model/DXFLinePairBase.h"
#include "exchange/dxf/model/DXFLinePairReader.h"
#include "exchange/dxf/model/DXFObjectSection.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"
#include "exchange/dxf/model/DXFTablesSection.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDUnits.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <strings.h>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// The line weight groups are hundredths of a millimetre.
constexpr double kPointsPerHundredthMillimetre = 72.0 / 2540.0;
// A graphic without a line weight of its own.
constexpr double kDefaultLineWidth = 1;
// The colour number of an entity that takes its layer's.
constexpr std::int32_t kColorByLayer = 256;
// Coordinates beyond this are no drawing: they are taken as an error, not drawn off into infinity.
constexpr double kMaxCoordinate = 1.0e9;
// Polyline flag: the last vertex joins the first.
constexpr std::int64_t kClosedFlag = 1;
// The groups of an entity's colour number and true colour.
constexpr std::int64_t kColorNumberCode = 62;
constexpr std::int64_t kTrueColorCode = 420;
// The geometry is one drawing unit to a point, so dash lengths are taken at the same scale.
constexpr double kPointsPerDrawingUnit = 1;

struct Group {
    std::int64_t code = 0;
    std::string_view value;
};

// The arc of a polyline segment whose bulge is the tangent of a quarter of its angle, positive turning
// counter-clockwise (in DXF's y-up sense).
void appendBulge(BezierPath& path, Point from, Point to, double bulge) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double chord = std::hypot(dx, dy);
    if (std::fabs(bulge) < 1e-9 || chord < 1e-12) {
        path.lineTo(to);
        return;
    }
    const double angle = 4 * std::atan(bulge);
    const double radius = chord / (2 * std::sin(std::fabs(angle) / 2));
    // From the chord's middle to the centre, on the left of the chord for a counter-clockwise arc.
    const double toCenter = radius * std::cos(std::fabs(angle) / 2) * (bulge > 0 ? 1 : -1);
    const Point middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    const Point center{middle.x - dy / chord * toCenter, middle.y + dx / chord * toCenter};
    const double start = std::atan2(from.y - center.y, from.x - center.x) * 180 / std::numbers::pi;
    const double end = std::atan2(to.y - center.y, to.x - center.x) * 180 / std::numbers::pi;
    path.appendArc(center, radius, start, end, bulge < 0);
}

struct Vertex {
    Point point;
    double bulge = 0;
};

Ref<BezierPath> polylinePath(const std::vector<Vertex>& vertices, bool closed) {
    if (vertices.size() < 2)
        return nullptr;
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo(vertices.front().point);
    for (std::size_t i = 1; i < vertices.size(); ++i)
        appendBulge(*path, vertices[i - 1].point, vertices[i].point, vertices[i - 1].bulge);
    if (closed) {
        appendBulge(*path, vertices.back().point, vertices.front().point, vertices.back().bulge);
        path->closePath();
    }
    return path;
}

} // namespace

struct DXFDrawing::Entity {
    std::string layer = "0";
    // The number as the file has it (BYLAYER when it has none) and any true colour.
    Ref<DXFColor> color;
    // Group 6; empty when the entity takes its layer's.
    std::string lineType;
    double lineWeight = -1;
    Ref<BezierPath> path;
};

// Reads the entities of the ENTITIES section's pairs into the drawing, record by record.
struct DXFReader {
    Ref<const platform::ErrorInfo> error;
    Ref<DXFDrawing> drawing;
    // The 1-based line of the value of the pair being read.
    std::size_t line = 0;
    // The section's pairs, and where the entity being read starts among them.
    const DXFLinePairList* sectionPairs = nullptr;
    std::size_t entityStart = 0;

    // The entity whose groups follow.
    std::string entityType;
    DXFDrawing::Entity entity;
    std::vector<Vertex> vertices;
    std::int64_t flags = 0;
    // Start and end points, radius, start and end angles, and a vertex's bulge.
    double values[8] = {};
    // A POLYLINE collects the VERTEX entities that follow it up to its SEQEND.
    bool inPolyline = false;
    DXFDrawing::Entity polyline;
    std::int64_t polylineFlags = 0;
    std::vector<Vertex> polylineVertices;

    void readEntities(const DXFLinePairList& pairs, std::size_t firstIndex);
    void startEntity(std::string_view type);
    void finishEntity();
    void readEntityGroup(const Group& group);
    void readEntityNumber(const Group& group);

    bool fail() {
        if (!error)
            error = dxfParseError("line " + std::to_string(line));
        return false;
    }

    bool number(const Group& group, double* value) {
        double read = 0;
        const auto [end, status] =
            std::from_chars(group.value.data(), group.value.data() + group.value.size(), read);
        if (status != std::errc() || !std::isfinite(read) || std::fabs(read) > kMaxCoordinate)
            return fail();
        *value = read;
        return true;
    }
    bool integer(const Group& group, std::int64_t* value) {
        std::int64_t read = 0;
        const auto [end, status] =
            std::from_chars(group.value.data(), group.value.data() + group.value.size(), read);
        if (status != std::errc())
            return fail();
        *value = read;
        return true;
    }
};

DXFDrawing::DXFDrawing() : units(VLDUnits::kInches) {}
DXFDrawing::~DXFDrawing() = default;

// firstIndex is where the section's own pairs start among the file's, for the line numbers of errors.
void DXFReader::readEntities(const DXFLinePairList& pairs, std::size_t firstIndex) {
    sectionPairs = &pairs;
    for (std::size_t i = 0; i < pairs.size() && !error; ++i) {
        line = 2 * (firstIndex + i) + 2;
        const Group group{pairs[i]->codeLinePair(), exchangeTrimmed(pairs[i]->stringLinePair())};
        if (group.code == 0) {
            finishEntity();
            entityStart = i;
            if (group.value != "ENDSEC")
                startEntity(group.value);
        } else if (!entityType.empty()) {
            readEntityGroup(group);
        }
    }
    if (!error)
        finishEntity();
}

void DXFReader::startEntity(std::string_view type) {
    entityType = std::string(type);
    entity = DXFDrawing::Entity();
    vertices.clear();
    flags = 0;
    std::fill(std::begin(values), std::end(values), 0.0);
}

// Ends the entity read so far: its path joins the drawing.
void DXFReader::finishEntity() {
    if (!entityType.empty()) {
        // The colour pairs of the entity, up to the group-0 pair of the next.
        entity.color = DXFColor::withLinePairs(*sectionPairs, entityStart + 1, DXFColor::kNoEndIndex,
                                               kColorNumberCode, kTrueColorCode, 0, nullptr);
        if (!entity.color->dxfIndexColorPresent())
            entity.color->setDXFColorIndex(kColorByLayer);
    }
    Ref<BezierPath> path;
    if (entityType == "LINE") {
        path = BezierPath::path();
        path->moveTo({values[0], values[1]});
        path->lineTo({values[2], values[3]});
    } else if (entityType == "CIRCLE" && values[4] > 0) {
        path = BezierPath::pathWithOvalInRect(
            platform::makeRect(values[0] - values[4], values[1] - values[4], 2 * values[4], 2 * values[4]));
    } else if (entityType == "ARC" && values[4] > 0) {
        path = BezierPath::path();
        path->appendArc({values[0], values[1]}, values[4], values[5], values[6], false);
    } else if (entityType == "LWPOLYLINE") {
        path = polylinePath(vertices, (flags & kClosedFlag) != 0);
    } else if (entityType == "VERTEX" && inPolyline) {
        polylineVertices.push_back({{values[0], values[1]}, values[7]});
    } else if (entityType == "SEQEND" && inPolyline) {
        polyline.path = polylinePath(polylineVertices, (polylineFlags & kClosedFlag) != 0);
        if (polyline.path)
            drawing->entities.push_back(polyline);
        inPolyline = false;
    } else if (entityType == "POLYLINE") {
        inPolyline = true;
        polyline = entity;
        polylineFlags = flags;
        polylineVertices.clear();
    }
    if (path) {
        entity.path = path;
        drawing->entities.push_back(entity);
    }
    entityType.clear();
}

void DXFReader::readEntityGroup(const Group& group) {
    std::int64_t whole = 0;
    switch (group.code) {
    case 8:
        entity.layer = std::string(group.value);
        break;
    case kColorNumberCode:
        // Read with the true colour when the entity ends; a number that is no number is an error here.
        integer(group, &whole);
        break;
    case 6:
        entity.lineType = std::string(group.value);
        break;
    case 370:
        if (integer(group, &whole) && whole >= 0)
            entity.lineWeight =
                static_cast<double>(std::min<std::int64_t>(whole, 1000)) * kPointsPerHundredthMillimetre;
        break;
    case 70:
        integer(group, &flags);
        break;
    default:
        readEntityNumber(group);
        break;
    }
}

// The coordinate, radius, angle and bulge groups; an LWPOLYLINE's points and bulges are its vertices'.
void DXFReader::readEntityNumber(const Group& group) {
    double value = 0;
    switch (group.code) {
    case 10:
    case 20:
        if (number(group, &value)) {
            if (entityType == "LWPOLYLINE") {
                if (group.code == 10)
                    vertices.push_back({{value, 0}, 0});
                else if (!vertices.empty())
                    vertices.back().point.y = value;
            } else {
                values[group.code == 10 ? 0 : 1] = value;
            }
        }
        break;
    case 11:
    case 21:
        if (number(group, &value))
            values[group.code == 11 ? 2 : 3] = value;
        break;
    case 40:
        if (number(group, &value))
            values[4] = value;
        break;
    case 50:
    case 51:
        if (number(group, &value))
            values[group.code == 50 ? 5 : 6] = value;
        break;
    case 42:
        if (number(group, &value)) {
            if (entityType == "LWPOLYLINE" && !vertices.empty())
                vertices.back().bulge = value;
            else
                values[7] = value;
        }
        break;
    default:
        break;
    }
}

namespace {

Ref<const platform::ErrorInfo> readError(const DXFLinePairReader::Result& read) {
    std::string location = "line " + std::to_string(std::max<std::size_t>(read.line, 1));
    if (read.failure == DXFLinePairReader::Failure::tooLong)
        location += " too long";
    else if (read.failure == DXFLinePairReader::Failure::tooManyLines)
        location += ": too many lines";
    return dxfParseError(location);
}

bool sectionNamed(const DXFSection& section, const char* name) {
    return strcasecmp(section.nameSection().c_str(), name) == 0;
}

Ref<DXFSection> sectionForName(const std::string& name, const DXFLinePairList& pairs, std::size_t* mark) {
    if (strcasecmp(name.c_str(), "HEADER") == 0)
        return platform::make<DXFHeaderSection>(pairs, mark);
    if (strcasecmp(name.c_str(), "CLASSES") == 0)
        return platform::make<DXFClassesSection>(pairs, mark);
    if (strcasecmp(name.c_str(), "TABLES") == 0)
        return platform::make<DXFTablesSection>(pairs, mark);
    if (strcasecmp(name.c_str(), "OBJECTS") == 0)
        return platform::make<DXFObjectSection>(pairs, mark);
    Ref<DXFSection> section = platform::make<DXFSection>(pairs, mark);
    section->setNameSection(name);
    return section;
}

// Cuts pairs into sections; starts receives where each section's own pairs begin.
std::vector<Ref<DXFSection>> cutIntoSections(const DXFLinePairList& pairs, std::vector<std::size_t>* starts) {
    std::vector<Ref<DXFSection>> sections;
    std::size_t mark = 0;
    // A section pair and its name are a section even with nothing after them, so that such a section,
    // written and read again, is still there.
    while (mark + 1 < pairs.size()) {
        while (mark + 1 < pairs.size() && !dynamic_cast<const DXFSectionLinePair*>(pairs[mark].get()))
            ++mark;
        if (mark + 1 >= pairs.size())
            break;
        starts->push_back(mark + 2);
        sections.push_back(sectionForName(pairs[mark + 1]->stringLinePair(), pairs, &mark));
    }
    return sections;
}

// The named records of the LAYER tables: each one's name, colour number (negative when it is off) and line
// type.
std::vector<DXFDrawing::LayerEntry> layerEntries(const DXFTablesSection& tables) {
    std::vector<DXFDrawing::LayerEntry> entries;
    for (const Ref<DXFTable>& table : tables.tables()) {
        const auto* layerTable = dynamic_cast<const DXFLayerTable*>(table.get());
        if (!layerTable)
            continue;
        for (const Ref<DXFLayer>& layer : layerTable->dxfLayers()) {
            if (!layer->nameDXFLayer())
                continue;
            DXFDrawing::LayerEntry entry;
            entry.name = std::string(exchangeTrimmed(*layer->nameDXFLayer()));
            entry.color =
                static_cast<std::int32_t>(std::clamp<std::int64_t>(layer->colorNumberDXFLayer(), -256, 256));
            entry.off = layer->offDXFLayer();
            entry.lineType = layer->lineTypeNameDXFLayer();
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

// The colour an entity shows: its true colour, else its number (its layer's for BYLAYER) in the program's
// reading, where the file's foreground 7 and BYBLOCK 0 both show black.
Ref<const platform::Color> shownColor(const DXFColor& read, const DXFDrawing::LayerEntry& layer) {
    if (read.dxfRGBColorPresent()) {
        const Ref<DXFColor> trueColor = DXFColor::withColorTrueColorNumber(read.dxfColorRGB());
        trueColor->setByteFormatDXFColor(read.byteFormatDXFColor());
        return trueColor->nscolorAllowWhite(false);
    }
    std::uint64_t number = read.dxfColorIndex();
    if (number == kColorByLayer)
        number = static_cast<std::uint64_t>(std::abs(layer.color));
    const Ref<DXFColor> shown = DXFColor::withColorIndex(number);
    shown->swapBlackWhiteToColorState(DXFColorStateNative);
    return shown->nscolorAllowWhite(false);
}

// The line type an entity draws with: its own, or its layer's for none and for BYLAYER (any case).
const std::string& entityLineType(const std::string& own, const DXFDrawing::LayerEntry& layer) {
    return own.empty() || strcasecmp(own.c_str(), "BYLAYER") == 0 ? layer.lineType : own;
}

} // namespace

std::vector<Ref<DXFSection>> DXFDrawing::sectionsWithLinePairs(const DXFLinePairList& pairs) {
    std::vector<std::size_t> starts;
    return cutIntoSections(pairs, &starts);
}

Ref<DXFHeaderSection> DXFDrawing::dxfHeader() const {
    for (const Ref<DXFSection>& section : sectionList)
        if (auto* header = dynamic_cast<DXFHeaderSection*>(section.get()))
            return Ref<DXFHeaderSection>::retaining(header);
    return platform::make<DXFHeaderSection>();
}

void DXFDrawing::cutSections() {
    sectionList = cutIntoSections(pairs, &sectionStarts);
    for (const Ref<DXFSection>& section : sectionList)
        if (const auto* header = dynamic_cast<const DXFHeaderSection*>(section.get())) {
            exportRevision = header->dxfRevision();
            break;
        }
}

Ref<DXFDrawing> DXFDrawing::drawingWithData(const platform::PlistData& data, std::size_t offset,
                                            Ref<const platform::ErrorInfo>* error,
                                            std::int32_t dxfExportRevision) {
    const std::span<const std::uint8_t> bytes = std::span(data).subspan(std::min(offset, data.size()));
    DXFLinePairReader::Result read = DXFLinePairReader::read(bytes, nullptr);
    const auto refuse = [error](Ref<const platform::ErrorInfo> failure) -> Ref<DXFDrawing> {
        if (error)
            *error = std::move(failure);
        return nullptr;
    };
    if (read.failure != DXFLinePairReader::Failure::none || read.endedInsidePair || read.pairs.empty())
        return refuse(readError(read));
    const Ref<DXFDrawing> drawing = platform::make<DXFDrawing>();
    drawing->pairs = std::move(read.pairs);
    drawing->exportRevision = dxfExportRevision;
    drawing->cutSections();
    DXFReader reader;
    reader.drawing = drawing;
    for (std::size_t i = 0; i < drawing->sectionList.size(); ++i) {
        const DXFSection& section = *drawing->sectionList[i];
        if (const auto* header = dynamic_cast<const DXFHeaderSection*>(&section)) {
            const Ref<VLDUnits> units = header->vldUnits();
            drawing->units = units ? units->units() : VLDUnits::kInches;
        } else if (const auto* tables = dynamic_cast<const DXFTablesSection*>(&section)) {
            std::vector<LayerEntry> entries = layerEntries(*tables);
            drawing->table.insert(drawing->table.end(), entries.begin(), entries.end());
        } else if (sectionNamed(section, "ENTITIES")) {
            reader.readEntities(section.linePairsSection(), drawing->sectionStarts[i]);
            if (reader.error)
                return refuse(reader.error);
        }
    }
    return drawing;
}

void DXFDrawing::crosslinkDXFInformation() {
    layers.clear();
    DXFLTypeTable* lineTypes = nullptr;
    for (const Ref<DXFSection>& section : sectionList)
        if (const auto* tables = dynamic_cast<const DXFTablesSection*>(section.get()); tables && !lineTypes)
            lineTypes = tables->dxfLineTypeTable();
    std::vector<const LayerEntry*> entries;
    std::vector<LayerEntry> added;
    added.reserve(entities.size());
    const auto entryNamed = [&](const std::string& name) -> std::size_t {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i]->name == name)
                return i;
        return entries.size();
    };
    for (const LayerEntry& entry : table)
        entries.push_back(&entry);
    for (const Entity& entity : entities) {
        if (entryNamed(entity.layer) == entries.size()) {
            added.push_back({entity.layer, 7, false});
            entries.push_back(&added.back());
        }
    }
    for (const LayerEntry* entry : entries) {
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName(entry->name);
        layer->setLayerState(entry->off ? VLDLayer::kLayerStateOff : VLDLayer::kLayerStateOn);
        layers.push_back(layer);
    }
    if (!layers.empty() && !entries.front()->off)
        layers.front()->setLayerState(VLDLayer::kLayerStateActive);

    // Upright on the canvas: y turned over, the drawing's top-left corner at the origin.
    platform::Rect all;
    bool any = false;
    for (const Entity& entity : entities) {
        entity.path->transformUsing(platform::AffineTransform::scaling(1, -1));
        all = any ? platform::unionRect(all, entity.path->bounds()) : entity.path->bounds();
        any = true;
    }
    const platform::AffineTransform shift =
        platform::AffineTransform::translation(-all.origin.x, -all.origin.y);
    for (const Entity& entity : entities) {
        entity.path->transformUsing(shift);
        const std::size_t index = entryNamed(entity.layer);
        const LayerEntry& entry = *entries[index];
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
        style->setDrawsFill(false);
        style->setDrawsLine(true);
        style->setLineColor(shownColor(*entity.color, entry));
        style->setLineWidth(entity.lineWeight > 0 ? entity.lineWeight : kDefaultLineWidth);
        Ref<const VLDDashPattern> dashes;
        if (DXFLType* lineType =
                lineTypes ? lineTypes->lineTypeNamed(entityLineType(entity.lineType, entry)) : nullptr) {
            lineType->crosslinkLineTypeWithScale(kPointsPerDrawingUnit);
            Ref<const VLDDashPattern> pattern = lineType->rtnDashPatternLType();
            if (pattern->dash())
                dashes = std::move(pattern);
        }
        const Ref<VLDBezier> graphic =
            platform::make<VLDBezier>(VLDGraphicStyle::withGraphicStyle(*style), dashes, nullptr);
        graphic->setBezPath(entity.path);
        layers[index]->addGraphic(graphic);
    }
}
