#include "exchange/dxf/model/DXFEntityStream.h"

#include "exchange/VLDImportReport.h"
#include "exchange/dxf/model/DXFEntities.h"
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"

#include <strings.h>
#include <typeinfo>

using platform::Ref;

namespace {

// The records before a cut look this many pairs past it: a polyline reads its vertices while three pairs
// follow them, the entity list a record while two do.
constexpr std::size_t kPairsAheadOfCut = 4;

bool named(const DXFLinePair& pair, const char* name) {
    return strcasecmp(pair.stringLinePair().c_str(), name) == 0;
}

} // namespace

DXFEntityStream::DXFEntityStream() : report(platform::make<VLDImportReport>()) {}
DXFEntityStream::~DXFEntityStream() = default;

bool DXFEntityStream::takePair(Ref<DXFLinePair>& pair) {
    switch (state) {
    case State::outside:
        if (dynamic_cast<const DXFSectionLinePair*>(pair.get()))
            state = State::sectionName;
        return false;
    case State::sectionName:
        if (named(*pair, "ENTITIES")) {
            entities = platform::make<DXFEntities>(DXFLinePairList());
            state = State::entitySection;
        } else {
            state = State::otherSection;
        }
        sectionName = pair->stringLinePair();
        return false;
    case State::otherSection:
        if (dynamic_cast<const DXFEndOfSectionLinePair*>(pair.get()))
            state = State::outside;
        return false;
    case State::entitySection:
        break;
    case State::done:
        return false;
    }
    // A section without its end takes the pairs up to the end of the file, that pair included.
    // The marker classes have no subclasses: their type tells them apart without a cast's walk of the
    // class tree, which took a tenth of the pairs' handing over.
    const DXFLinePair& read = *pair;
    if (read.isFileSeparator() &&
        (typeid(read) == typeid(DXFEndOfSectionLinePair) || typeid(read) == typeid(DXFEndOfFileLinePair))) {
        piece.push_back(pair);
        if (!recordsEnded)
            readPiece(piece.size());
        DXFLinePairList().swap(piece);
        // The section read whole takes the file's name for it last, over the one an "ENDBLK" gives.
        entities->setNameSection(sectionName);
        state = State::done;
        return false;
    }
    if (recordsEnded)
        return true;
    notePairOfSection(*pair);
    piece.push_back(std::move(pair));
    if (cut != 0 && piece.size() >= cut + kPairsAheadOfCut) {
        readPiece(cut);
        piece.erase(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(cut));
        cut = 0;
    }
    return true;
}

void DXFEntityStream::notePairOfSection(const DXFLinePair& pair) {
    if (!pair.isFileSeparator())
        return;
    if (cut == 0 && !insidePolyline && piece.size() >= kPiecePairs)
        cut = piece.size();
    if (named(pair, "POLYLINE"))
        insidePolyline = true;
    else if (named(pair, "SEQEND"))
        insidePolyline = false;
}

void DXFEntityStream::readPiece(std::size_t stop) {
    const VLDImportReport::Scope reporting(*report);
    if (!entities->readEntityRecords(piece, stop))
        recordsEnded = true;
    const std::vector<Ref<DXFEntity>>& records = entities->dxfEntities();
    for (; recordsReleased < records.size(); ++recordsReleased)
        if (records[recordsReleased]->readsAllPairsWhenMade())
            records[recordsReleased]->releaseLinePairs();
}
