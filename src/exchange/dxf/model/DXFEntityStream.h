#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

#include <cstddef>
#include <string>

class DXFEntities;
class VLDImportReport;

// Reads the records of a file's first ENTITIES section while the file's pairs are being read, a piece of
// a few thousand pairs at a time, and lets each record's pairs go once it has read all its values: a
// drawing read for one conversion then never holds the pairs of its largest section at once. The pairs
// of every other section, and the section's own "SECTION", name and end pairs, stay with the caller.
// The records, and what the reading leaves out, are those the section read whole would make.
class DXFEntityStream {
public:
    // The pairs a piece holds before it is read: small enough to stay in the caches, large enough that
    // the records ahead that a piece looks at cost nothing.
    static constexpr std::size_t kPiecePairs = 4096;

    DXFEntityStream();
    ~DXFEntityStream();
    DXFEntityStream(const DXFEntityStream&) = delete;
    DXFEntityStream& operator=(const DXFEntityStream&) = delete;

    // Offered every pair in file order; answers true for a pair of the section, which it keeps.
    bool takePair(platform::Ref<DXFLinePair>& pair);

    // The section read, named as the file names it; null when the file had no ENTITIES section. What it
    // left out is noted in report, which the caller hands over where the section stands in the file.
    const platform::Ref<DXFEntities>& section() const { return entities; }
    const VLDImportReport& leftOut() const { return *report; }

private:
    enum class State { outside, sectionName, otherSection, entitySection, done };

    void startPiece();
    void readPiece(std::size_t stop);
    void notePairOfSection(const DXFLinePair& pair);

    State state = State::outside;
    platform::Ref<DXFEntities> entities;
    std::string sectionName;
    platform::Ref<VLDImportReport> report;
    DXFLinePairList piece;
    // Where the piece may be cut: the start of a record once the piece is full; 0 while there is none.
    std::size_t cut = 0;
    // A polyline takes every record up to its sequence end, so the piece is never cut inside one.
    bool insidePolyline = false;
    // A stray pair or an "ENDBLK" ends the reading of the records, as it ends the whole section's.
    bool recordsEnded = false;
    std::size_t recordsReleased = 0;
};
