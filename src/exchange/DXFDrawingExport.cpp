// The export half of DXFDrawing: a release template filled with a document's layers, line types and
// entities, then written into one buffer whose size is known before anything is written.
#include "exchange/DXFDrawing.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFEntities.h"
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFLTypeTable.h"
#include "exchange/dxf/model/DXFLayerTable.h"
#include "exchange/dxf/model/DXFLinePairList.h"
#include "exchange/dxf/model/DXFObjectSection.h"
#include "exchange/dxf/model/DXFRevisions.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "exchange/dxf/model/DXFStyleTable.h"
#include "exchange/dxf/model/DXFTablesSection.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <set>

using platform::Ref;

namespace {

// Scale factors closer than this are one scale: the layers share text styles and line types.
constexpr double kSameScaleFactor = 0.00001;

// Two layers match when their units are equal and their scale factors differ by less than the
// tolerance: 1.0 and 1.000005 are one scale, 1.0 and 1.00002 are two. Both layers must have a
// scale with units, since neither is tested for null.
bool sameScale(const VLDLayer& layer, const VLDLayer& master) {
    const VLDScale& a = *layer.vldScale();
    const VLDScale& b = *master.vldScale();
    return a.units()->units() == b.units()->units() &&
           std::fabs(a.scaleScale() - b.scaleScale()) < kSameScaleFactor;
}

// True only for a stroke that will show its dashes: the graphic takes dashes and a style, its
// pattern has a dash, and its style draws the line. A dashed graphic whose line is not drawn
// therefore asks for no line type.
bool dashedStroke(const VLDGraphic& graphic) {
    if (!graphic.acceptsDashes() || !graphic.acceptsStyle())
        return false;
    const Ref<const VLDDashPattern> dashes = graphic.dashPattern();
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    return dashes && dashes->dash() && style && style->drawsLine();
}

// The dashed strokes among graphic and, for a group, its members at any depth: each member is written
// with its own dashes, so each needs its line type. Walked without recursion.
void gatherDashedStrokes(const Ref<VLDGraphic>& graphic, std::vector<Ref<VLDGraphic>>* gathered) {
    // The stack holds pointers to references that live in the groups' member arrays, not copies,
    // so no group may change while the walk runs.
    std::vector<const Ref<VLDGraphic>*> pending{&graphic};
    while (!pending.empty()) {
        const Ref<VLDGraphic>& next = *pending.back();
        pending.pop_back();
        if (const auto* group = dynamic_cast<const VLDGroup*>(next.get())) {
            const std::vector<Ref<VLDGraphic>>& members = group->groupArray();
            // Pushed in reverse because the stack hands back the last one first: members A, B, C
            // go on as C, B, A and are visited as A, B, C. The group itself is never gathered, and
            // an empty one adds nothing.
            for (auto member = members.rbegin(); member != members.rend(); ++member)
                pending.push_back(&*member);
        } else if (dashedStroke(*next)) {
            gathered->push_back(next);
        }
    }
}

// The $ACADVER text for a revision. Any revision without a case of its own is written as AC1024,
// so a newly supported one needs a case here.
const char* releaseName(std::int32_t revision) {
    switch (revision) {
    case kDXFRevisionR12:
        return "AC1009";
    case kDXFRevision2000:
        return "AC1015";
    case kDXFRevision2004:
        return "AC1018";
    case kDXFRevision2007:
        return "AC1021";
    case kDXFRevision2013:
        return "AC1027";
    case kDXFRevision2018:
        return "AC1032";
    default:
        return "AC1024";
    }
}

// Drops from pairs[from] on what R12 readers do not know: subclass markers, owners, reactor groups, line
// weights, plot styles, materials and true colours.
void stripNewerCodes(DXFLinePairList& pairs, std::size_t from) {
    static const std::set<std::int64_t> newer{100, 330, 360, 370, 390, 347, 348, 290, 420, 430, 440};
    // Pairs before the start index are kept untouched. The index is clamped to the list's size, so
    // one past the end keeps the whole list and the loop below does not run.
    DXFLinePairList kept(pairs.begin(),
                         pairs.begin() + static_cast<std::ptrdiff_t>(std::min(from, pairs.size())));
    // Set between a 102 pair whose text starts with "{" and the next 102 pair that does not. It
    // starts out false, so the start index must not lie inside such a group.
    bool inGroup = false;
    for (std::size_t i = from; i < pairs.size(); ++i) {
        const std::int64_t code = pairs[i]->codeLinePair();
        if (code == 102) {
            // Both 102 pairs go, with everything between them, even codes that are not in the set.
            // Of 102 "{ACAD_REACTORS", 330 "1F", 102 "}", 8 "0" only the 8 pair stays.
            inGroup = pairs[i]->stringLinePair().rfind('{', 0) == 0;
            continue;
        }
        if (!inGroup && !newer.count(code))
            kept.push_back(pairs[i]);
    }
    pairs.swap(kept);
}

DXFLinePairList pointValues(platform::Point point) {
    return {platform::make<DXFFloatLinePair>(10, point.x), platform::make<DXFFloatLinePair>(20, point.y),
            platform::make<DXFFloatLinePair>(30, 0.0)};
}

} // namespace

// The table section stays owned by the section list. It can be changed through the result although
// the method is const, which the const exportLoad methods rely on to prepare their tables.
DXFTablesSection* DXFDrawing::dxfTables() const {
    for (const Ref<DXFSection>& section : sectionList)
        if (auto* tables = dynamic_cast<DXFTablesSection*>(section.get()))
            return tables;
    return nullptr;
}

void DXFDrawing::exportLayers(const std::vector<Ref<VLDLayer>>& programLayers, DXFHandleRegistry& registry) {
    for (const Ref<DXFSection>& section : sectionList)
        if (auto* tables = dynamic_cast<DXFTablesSection*>(section.get()))
            for (const Ref<DXFTable>& table : tables->tables())
                if (auto* layerTable = dynamic_cast<DXFLayerTable*>(table.get())) {
                    // Measured before the layers are added, so that for R12 only pairs from this
                    // index on are stripped: with 40 pairs here, pairs 0 to 39 stay as the
                    // template has them.
                    const std::size_t before = layerTable->linePairsTable().size();
                    layerTable->exportLayers(programLayers, registry);
                    if (exportRevision == kDXFRevisionR12)
                        stripNewerCodes(layerTable->linePairsTable(), before);
                }
}

void DXFDrawing::clearEntities() {
    if (DXFEntities* entities = dxfEntities())
        entities->clearEntities();
}

DXFDrawing::TableGraphics DXFDrawing::styleGraphics(const std::vector<Ref<VLDLayer>>& layers,
                                                    VLDLayer* master) {
    TableGraphics gathered;
    for (const Ref<VLDLayer>& layer : layers) {
        // With 9,999 graphics gathered another layer is still taken; if it holds 5,000, the list
        // ends at 14,999 and the next layer stops the loop.
        if (gathered.graphics.size() >= kStyleGraphicsLimit)
            break;
        if (master && !sameScale(*layer, *master))
            continue;
        // Only the layer's top-level graphics are taken: a group goes in as one graphic, where
        // lineTypeGraphics walks into its members.
        const std::vector<Ref<VLDGraphic>>& graphics = layer->layerGraphics();
        gathered.graphics.insert(gathered.graphics.end(), graphics.begin(), graphics.end());
    }
    // Without a master no layer was skipped for its scale, and the first layer becomes the master
    // even if it holds no graphics. No layers and no master give null.
    gathered.masterLayer = master ? master : layers.empty() ? nullptr : layers.front().get();
    return gathered;
}

DXFDrawing::TableGraphics DXFDrawing::lineTypeGraphics(const std::vector<Ref<VLDLayer>>& layers,
                                                       VLDLayer* master) {
    TableGraphics gathered;
    gathered.masterLayer = master;
    for (const Ref<VLDLayer>& layer : layers) {
        if (gathered.graphics.size() >= kLineTypeGraphicsLimit)
            break;
        // Tests the caller's master, not the one chosen below, so without a caller's master layers
        // of every scale are gathered.
        if (master && !sameScale(*layer, *master))
            continue;
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            gatherDashedStrokes(graphic, &gathered.graphics);
        // Checked after each layer, so the layer that put the first dashed stroke in the list is
        // the one chosen. Without any dashed stroke the master stays null.
        if (!gathered.masterLayer && !gathered.graphics.empty())
            gathered.masterLayer = layer.get();
    }
    return gathered;
}

DXFStyleTable* DXFDrawing::exportLoadStyleTable(const std::vector<Ref<VLDLayer>>& layers,
                                                VLDLayer* master) const {
    const DXFTablesSection* tables = dxfTables();
    if (layers.empty() || !tables)
        return nullptr;
    DXFStyleTable* styles = tables->dxfStyleTable();
    if (!styles)
        return nullptr;
    const TableGraphics gathered = styleGraphics(layers, master);
    styles->setStandardForExportWithGraphics(gathered.graphics, gathered.masterLayer);
    return styles;
}

DXFLTypeTable* DXFDrawing::exportLoadLineTypeTable(const std::vector<Ref<VLDLayer>>& layers, VLDLayer* master,
                                                   DXFHandleRegistry& registry) const {
    const DXFTablesSection* tables = dxfTables();
    if (layers.empty() || !tables)
        return nullptr;
    DXFLTypeTable* lineTypes = tables->dxfLineTypeTable();
    if (!lineTypes)
        return nullptr;
    const TableGraphics gathered = lineTypeGraphics(layers, master);
    // Without dashed strokes the table is returned as it stands, so a null result means no layers
    // or no table, not that no dashes were found.
    if (!gathered.graphics.empty() && gathered.masterLayer)
        lineTypes->loadForExportWithGraphics(gathered.graphics, *gathered.masterLayer, registry);
    return lineTypes;
}

void DXFDrawing::exportEntities(std::vector<Ref<DXFEntity>> entities) {
    DXFEntities* section = dxfEntities();
    if (!section)
        return;
    // Every entity is complete (geometry, colour, line type, reactors) before any of its pairs is made.
    // Each is written as soon as its pairs are made and then let go: half a million entities' pair
    // objects at once would take gigabytes.
    for (Ref<DXFEntity>& entity : entities) {
        // The revision has to be in place before the entity builds its pairs on the next line.
        entity->setDXFExportRevision(exportRevision);
        entity->loadEntityLinePairs();
        // Stripping must come before the append, which writes the pairs out. It starts at 0
        // because the whole list belongs to this one entity.
        if (exportRevision == kDXFRevisionR12)
            stripNewerCodes(entity->linePairsBase(), 0);
        section->appendExportedEntity(*entity);
        // Drops this list's reference at once rather than when the method returns; the list was
        // taken by value, so a caller that moved it in keeps none.
        entity = nullptr;
    }
}

void DXFDrawing::exportDXFLineTypes() {
    if (DXFTablesSection* tables = dxfTables())
        if (DXFLTypeTable* lineTypes = tables->dxfLineTypeTable()) {
            // As for the layers, the R12 stripping covers only what the export adds behind the
            // template's own pairs.
            const std::size_t before = lineTypes->linePairsTable().size();
            lineTypes->exportDXFLineTypes();
            if (exportRevision == kDXFRevisionR12)
                stripNewerCodes(lineTypes->linePairsTable(), before);
        }
}

void DXFDrawing::exportDXFStyles() {
    if (DXFTablesSection* tables = dxfTables())
        if (DXFStyleTable* styles = tables->dxfStyleTable()) {
            styles->exportDXFStylesWithdxfExportRevision(exportRevision);
            // Stripped from the first pair, unlike the layer and line type tables, because this
            // table is rewritten as a whole.
            if (exportRevision == kDXFRevisionR12)
                stripNewerCodes(styles->linePairsTable(), 0);
        }
}

void DXFDrawing::exportGroups(std::vector<Ref<DXFGroupObject>> groups) {
    for (const Ref<DXFSection>& section : sectionList)
        if (auto* objects = dynamic_cast<DXFObjectSection*>(section.get())) {
            // The list is moved into the first OBJECTS section, so the loop must end here: a
            // second section would receive a list already given away. Without such a section the
            // groups are dropped.
            objects->exportGroups(std::move(groups));
            return;
        }
}

void DXFDrawing::exportHeaderValues(const DXFHandleRegistry& registry, std::int64_t insunits,
                                    const std::optional<platform::Rect>& extent) {
    // Searched for in the section list rather than through dxfHeader(), which gives an empty
    // header when the file has none; values set there would not be among the sections written.
    DXFHeaderSection* fileHeader = nullptr;
    for (const Ref<DXFSection>& section : sectionList)
        if ((fileHeader = dynamic_cast<DXFHeaderSection*>(section.get())))
            break;
    if (!fileHeader)
        return;
    fileHeader->replaceVariableValues("$ACADVER",
                                      {platform::make<DXFStringLinePair>(1, releaseName(exportRevision))});
    // Programs that add records to the file take new handles from here; it must lie above all in use.
    const std::uint64_t seed = registry.handleRuns().empty() ? 1 : registry.handleRuns().back().last + 1;
    // The seed is one past the end of the last handle run, or 1 when there are none, written in
    // hexadecimal: a last handle of 2F gives 30. This relies on the runs being in ascending order
    // and on every handle being registered before this call.
    fileHeader->replaceVariableValues(
        "$HANDSEED", {platform::make<DXFStringLinePair>(5, DXFIntegerLinePair::hexString(seed))});
    fileHeader->replaceVariableValues("$INSUNITS", {platform::make<DXFIntegerLinePair>(70, insunits)});
    // An extent with origin (10, 20), 30 wide and 5 high gives $EXTMIN 10, 20, 0 and $EXTMAX 40,
    // 25, 0. Without one both variables keep the template's values.
    if (extent) {
        fileHeader->replaceVariableValues("$EXTMIN", pointValues(extent->origin));
        fileHeader->replaceVariableValues("$EXTMAX",
                                          pointValues({platform::maxX(*extent), platform::maxY(*extent)}));
    }
    // The drawing's revision is the one chosen, whatever the header said.
}

// The sections hand over their content, so this comes last, after the tables, entities, groups and
// header values are filled in. Pieces follow the order of the section list, and a drawing without
// sections still yields the "EOF" piece.
std::vector<DXFBytes> DXFDrawing::takeExportPieces() {
    std::vector<DXFBytes> pieces;
    for (const Ref<DXFSection>& section : sectionList)
        section->takeExportPieces(&pieces);
    pieces.push_back(writtenLinePairs({platform::make<DXFEndOfFileLinePair>()}));
    return pieces;
}
