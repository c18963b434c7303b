/*
 * Turns a list of DXF pairs into entity records and writes them out again. Reading walks the list
 * from name pair to name pair: a table sorted by name picks the reader, the reader moves the
 * shared mark past its record, and the result is kept, or dropped and noted in the import report.
 * Writing has two modes, switched by one flag: until clearEntities is called the base section
 * writes its own pairs, afterwards the kept records, the pieces already written and the end pair
 * go out in that order. The length, the content and the piecewise export must agree on that mode.
 */
#include "exchange/dxf/model/DXFEntities.h"

#include "exchange/VLDImportReport.h"
#include "exchange/dxf/model/DXFArcEntity.h"
#include "exchange/dxf/model/DXFAttribEntity.h"
#include "exchange/dxf/model/DXFCircleEntity.h"
#include "exchange/dxf/model/DXFDimensionEntity.h"
#include "exchange/dxf/model/DXFEllipseEntity.h"
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHatchEntity.h"
#include "exchange/dxf/model/DXFInsertEntity.h"
#include "exchange/dxf/model/DXFLWPolyLineEntity.h"
#include "exchange/dxf/model/DXFLeaderEntity.h"
#include "exchange/dxf/model/DXFLineEntity.h"
#include "exchange/dxf/model/DXFLinePairList.h"
#include "exchange/dxf/model/DXFMTextEntity.h"
#include "exchange/dxf/model/DXFMultilineAttribEntity.h"
#include "exchange/dxf/model/DXFPointEntity.h"
#include "exchange/dxf/model/DXFPolyLineEntity.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"
#include "exchange/dxf/model/DXFShapeEntity.h"
#include "exchange/dxf/model/DXFSplineEntity.h"
#include "exchange/dxf/model/DXFTextEntity.h"
#include "exchange/dxf/model/DXFTraceEntity.h"

#include <algorithm>
#include <cctype>
#include <strings.h>
#include <typeinfo>

using platform::Ref;

namespace {

// The size of the pieces an export's written records are kept in.
constexpr std::size_t kExportPieceBytes = std::size_t(1) << 20;

// A list needs more than the section's end pair and one more.
constexpr std::size_t kPairsOfEmptyList = 2;

// Gives each class's constructor the same plain function signature, so that the table below can
// hold it as a pointer.
template <typename Kind> Ref<DXFEntity> readEntity(const DXFLinePairList& pairs, std::size_t* mark) {
    return platform::make<Kind>(pairs, mark);
}

// An attribute whose value is a multiline text reads as that text; its record is passed over whole.
Ref<DXFEntity> readAttribute(const DXFLinePairList& pairs, std::size_t* mark) {
    std::optional<DXFLinePairList> embedded = DXFMultilineAttribEntity::embeddedTextPairs(pairs, *mark);
    if (!embedded)
        return platform::make<DXFAttribEntity>(pairs, mark);
    // The name pair is itself a separator, so the mark has to step off it first or the loop would
    // stop at once.
    ++*mark;
    while (*mark < pairs.size() && !pairs[*mark]->isFileSeparator())
        ++*mark;
    // The embedded pairs are a list of their own, read from its start; the caller's mark already
    // stands at the next record.
    std::size_t start = 0;
    return platform::make<DXFMultilineAttribEntity>(*embedded, &start);
}

using EntityReader = Ref<DXFEntity> (*)(const DXFLinePairList&, std::size_t*);

struct NamedReader {
    const char* name;
    EntityReader reader;
};

// In strcasecmp's order, so that a record's name is found in a few comparisons rather than against every
// kind in turn. Kinds whose classes are not built yet read as plain records, which make no graphic.
constexpr NamedReader kEntityReaders[] = {
    {"3DFACE", readEntity<DXFTraceEntity>},
    {"3DLINE", readEntity<DXFLineEntity>},
    {"ARC", readEntity<DXFArcEntity>},
    {"ATTDEF", readAttribute},
    {"ATTRIB", readAttribute},
    {"CIRCLE", readEntity<DXFCircleEntity>},
    {"DIMENSION", readEntity<DXFDimensionEntity>},
    {"ELLIPSE", readEntity<DXFEllipseEntity>},
    {"HATCH", readEntity<DXFHatchEntity>},
    {"INSERT", readEntity<DXFInsertEntity>},
    {"LEADER", readEntity<DXFLeaderEntity>},
    {"LINE", readEntity<DXFLineEntity>},
    {"LWPOLYLINE", readEntity<DXFLWPolyLineEntity>},
    {"MTEXT", readEntity<DXFMTextEntity>},
    {"POINT", readEntity<DXFPointEntity>},
    {"POLYLINE", readEntity<DXFPolyLineEntity>},
    {"SHAPE", readEntity<DXFShapeEntity>},
    {"SOLID", readEntity<DXFTraceEntity>},
    {"SPLINE", readEntity<DXFSplineEntity>},
    {"TEXT", readEntity<DXFTextEntity>},
    {"TRACE", readEntity<DXFTraceEntity>},
};

// The search gives the first entry not below the name, which need not be equal to it: "LINETYPE"
// lands on "LWPOLYLINE", fails the second comparison and reads as a plain record, while "line"
// finds "LINE". An entry added out of order could make the search miss names.
EntityReader entityReaderForName(const std::string& name) {
    const auto found = std::lower_bound(std::begin(kEntityReaders), std::end(kEntityReaders), name,
                                        [](const NamedReader& entry, const std::string& wanted) {
                                            return strcasecmp(entry.name, wanted.c_str()) < 0;
                                        });
    if (found != std::end(kEntityReaders) && strcasecmp(found->name, name.c_str()) == 0)
        return found->reader;
    return readEntity<DXFEntity>;
}

// Names compare without regard to case: the report counts "line" and "LINE" as one kind.
std::string upperCased(std::string name) {
    // The character goes in as unsigned because toupper is undefined for negative values other
    // than EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

// A sequence end outside its polyline closes nothing and shows nothing: there is nothing to miss.
bool isEndOfSequence(const std::string& name) {
    return strcasecmp(name.c_str(), "SEQEND") == 0;
}

} // namespace

// The mark must stand on a name pair inside the list; the reader receives it still there and
// advances it itself.
Ref<DXFEntity> DXFEntities::entityWithLinePairs(const DXFLinePairList& pairs, std::size_t* mark) {
    return entityReaderForName(pairs[*mark]->stringLinePair())(pairs, mark);
}

DXFEntities::DXFEntities(const DXFLinePairList& pairs, std::size_t* mark) : DXFSection(pairs, mark) {
    setNameSection("EntitiesSection");
    readEntityList(linePairsSection());
}

// No section is read here, so the records come straight from the caller's pairs. The name is set
// first because reading an ENDBLK replaces it.
DXFEntities::DXFEntities(const DXFLinePairList& blockPairs) {
    setNameSection("EntitiesSection");
    readEntityList(blockPairs);
}

// The header only declares DXFEntity; the records are released here, where the class is complete.
DXFEntities::~DXFEntities() = default;

// Call this before appending: it drops pieces appended earlier, and appendExportedEntity does not
// itself switch the section to writing records.
void DXFEntities::clearEntities() {
    entities.clear();
    exportedPieces.clear();
    exportedLength = 0;
    writesRecords = true;
}

void DXFEntities::appendExportedEntity(const DXFEntity& made) {
    std::uint64_t length = 0;
    made.computeExportContentLength(&length);
    // A record is never split between pieces. With 576 bytes left in a piece, a record of 600
    // starts a new one, and a record longer than a whole piece gets one reserved at its own
    // length, so the resize below never has to move bytes already written.
    if (exportedPieces.empty() || exportedPieces.back().capacity() - exportedPieces.back().size() < length) {
        exportedPieces.emplace_back();
        exportedPieces.back().reserve(
            std::max<std::size_t>(kExportPieceBytes, static_cast<std::size_t>(length)));
    }
    DXFBytes& piece = exportedPieces.back();
    const std::size_t start = piece.size();
    std::size_t offset = start;
    piece.resize(start + static_cast<std::size_t>(length));
    made.exportContent(piece, &offset);
    // A read pair's length is at least what it writes; the rest is cut off again.
    piece.resize(offset);
    exportedLength += offset - start;
}

// Adds to the caller's count rather than setting it. The result is an upper bound, since a record
// may write less than its length, and it has to cover the same parts as exportContent.
void DXFEntities::computeExportContentLength(std::uint64_t* length) const {
    if (!writesRecords) {
        DXFSection::computeExportContentLength(length);
        return;
    }
    for (const Ref<DXFEntity>& entity : entities)
        entity->computeExportContentLength(length);
    *length += exportedLength;
    *length += sharedEndOfSectionPair()->lengthLinePair();
}

void DXFEntities::exportContent(DXFBytes& buffer, std::size_t* offset) const {
    if (!writesRecords) {
        DXFSection::exportContent(buffer, offset);
        return;
    }
    for (const Ref<DXFEntity>& entity : entities)
        entity->exportContent(buffer, offset);
    for (const DXFBytes& piece : exportedPieces) {
        // The copy does not grow the buffer: the caller must have sized it from the computed
        // length.
        std::copy(piece.begin(), piece.end(), buffer.begin() + static_cast<std::ptrdiff_t>(*offset));
        *offset += piece.size();
    }
    sharedEndOfSectionPair()->exportAtOffset(buffer, offset);
}

// Hands the appended pieces over by moving them, so they can be taken only once. The first piece
// holds the prefix and any kept records, the last the end pair and the suffix.
void DXFEntities::takeExportPieces(std::vector<DXFBytes>* pieces) {
    if (!writesRecords) {
        DXFSection::takeExportPieces(pieces);
        return;
    }
    DXFLinePairList head = exportPrefixLinePairs();
    std::uint64_t length = 0;
    addLinePairLengths(head, &length);
    for (const Ref<DXFEntity>& entity : entities)
        entity->computeExportContentLength(&length);
    DXFBytes first(static_cast<std::size_t>(length));
    std::size_t offset = 0;
    exportLinePairs(head, first, &offset);
    for (const Ref<DXFEntity>& entity : entities)
        entity->exportContent(first, &offset);
    // The buffer was sized by the upper bound, so the unused end is cut off before it reaches the
    // file.
    first.resize(offset);
    pieces->push_back(std::move(first));
    for (DXFBytes& piece : exportedPieces)
        pieces->push_back(std::move(piece));
    exportedPieces.clear();
    exportedLength = 0;
    DXFLinePairList tail = {sharedEndOfSectionPair()};
    const DXFLinePairList suffix = exportSuffixLinePairs();
    tail.insert(tail.end(), suffix.begin(), suffix.end());
    pieces->push_back(writtenLinePairs(tail));
}

void DXFEntities::readEntityList(const DXFLinePairList& pairs) {
    if (pairs.size() <= kPairsOfEmptyList)
        return;
    readEntityRecords(pairs, pairs.size());
}

// A record starts only with at least two pairs after its name: in a list of 10, index 7 is the
// last possible start. The stop should fall on a record's start, because a record running across
// it leaves the position beyond and the answer is false.
bool DXFEntities::readEntityRecords(const DXFLinePairList& pairs, std::size_t stop) {
    std::size_t at = 0;
    while (at < stop && at + 2 < pairs.size() && pairs[at]->isFileSeparator()) {
        // Checked before reading, which moves the position off the name. The ENDBLK record is kept
        // without the number check or a report entry.
        const bool endOfBlock = strcasecmp(pairs[at]->stringLinePair().c_str(), "ENDBLK") == 0;
        const std::size_t start = at;
        Ref<DXFEntity> entity = entityWithLinePairs(pairs, &at);
        if (endOfBlock) {
            entities.push_back(std::move(entity));
            setNameSection("BlockEntities");
            return false;
        }
        // A name followed by the next name is no record; the entities after it are still read.
        if (entity->linePairsBase().empty())
            continue;
        // Its own pairs and those of the records it took (a polyline's vertices).
        const auto first = pairs.begin() + static_cast<std::ptrdiff_t>(start);
        const auto last = pairs.begin() + static_cast<std::ptrdiff_t>(std::min(at, pairs.size()));
        // One unusable number drops the whole range, so a polyline goes with its vertices.
        if (!std::all_of(first, last, [](const Ref<DXFLinePair>& pair) {
                return DXFFloatLinePair::usableInRecord(*pair);
            })) {
            VLDImportReport::leaveOutInCurrent(dxfUnusableNumberKind(entity->name()));
            continue;
        }
        const DXFEntity& record = *entity;
        // Exactly the base class means that the table had no entry for the name. Such a record is
        // reported but still kept in the list.
        if (typeid(record) == typeid(DXFEntity) && !isEndOfSequence(record.name()))
            VLDImportReport::leaveOutInCurrent(dxfEntityKind(entity->name()));
        entities.push_back(std::move(entity));
    }
    return at == stop;
}

std::string dxfEntityKind(const std::string& name) {
    return upperCased(name) + " entities";
}

// Worded apart from dxfEntityKind, so "circle" gives "CIRCLE entities with a number too large or
// not a number" and the report can tell bad numbers from unsupported kinds.
std::string dxfUnusableNumberKind(const std::string& name) {
    return upperCased(name) + " entities with a number too large or not a number";
}
