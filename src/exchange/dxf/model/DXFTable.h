#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One table of the TABLES section: its "TABLE" pair, its name pair (group 2) and its records, up to its
// "ENDTAB". The kinds of table the program reads further are subclasses, picked by the name.
class DXFTable : public platform::Object {
public:
    // Reads the table whose "TABLE" pair is at mark and moves mark past its "ENDTAB". A table whose pairs
    // end before an "ENDTAB" reads as incomplete.
    DXFTable(const DXFLinePairList& pairs, std::size_t* mark);

    // Its pairs, then an "ENDTAB".
    void computeExportContentLength(std::uint64_t* length) const;
    void exportContent(DXFBytes& buffer, std::size_t* offset) const;

    const DXFLinePairList& linePairsTable() const { return linePairs; }
    // Records made for an export are appended here, after the template's own.
    DXFLinePairList& linePairsTable() { return linePairs; }
    const std::string& tableName() const { return name; }
    // The handle of the table's first group-5 pair; 0 when it has none that parses.
    std::uint64_t tableRecordHandle() const { return handle; }
    bool complete() const { return endFound; }

private:
    DXFLinePairList linePairs;
    std::string name;
    std::uint64_t handle = 0;
    bool endFound = false;
};
