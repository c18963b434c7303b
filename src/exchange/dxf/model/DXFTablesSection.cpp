/*
 * Divides the TABLES section into tables, builds each in the class its name picks, and writes them
 * back in the order read. The constructor calls tableWithLinePairs repeatedly, each call moving
 * the index past one ENDTAB. Tables are later found by their class, and the pointers handed out
 * stay owned by the section.
 */
#include "exchange/dxf/model/DXFTablesSection.h"

#include "exchange/dxf/model/DXFDimStyleTable.h"
#include "exchange/dxf/model/DXFDwgMgrTable.h"
#include "exchange/dxf/model/DXFLTypeTable.h"
#include "exchange/dxf/model/DXFLayerTable.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"
#include "exchange/dxf/model/DXFStyleTable.h"
#include "exchange/dxf/model/DXFSymbolTable.h"
#include "exchange/dxf/model/DXFUCSTable.h"
#include "exchange/dxf/model/DXFVPortTable.h"
#include "exchange/dxf/model/DXFViewTable.h"

#include <strings.h>

using platform::Ref;

namespace {

// A table division needs its "TABLE" pair, its name pair and at least its "ENDTAB".
constexpr std::size_t kPairsOfUndividedTablesSection = 3;

// Gives the constructors one common signature, so that the list of readers can hold them as plain
// function pointers.
template <typename Kind> Ref<DXFTable> readTable(const DXFLinePairList& pairs, std::size_t* mark) {
    return platform::make<Kind>(pairs, mark);
}

using TableReader = Ref<DXFTable> (*)(const DXFLinePairList&, std::size_t*);

// A name not listed gets the base class, which keeps the table's pairs and so still exports them.
TableReader tableReaderForName(const std::string& name) {
    static const struct {
        const char* name;
        TableReader reader;
    } readers[] = {
        {"LTYPE", readTable<DXFLTypeTable>},         {"LAYER", readTable<DXFLayerTable>},
        {"STYLE", readTable<DXFStyleTable>},         {"DIMSTYLE", readTable<DXFDimStyleTable>},
        {"VIEW", readTable<DXFViewTable>},           {"UCS", readTable<DXFUCSTable>},
        {"VPORT", readTable<DXFVPortTable>},         {"DWGMGR", readTable<DXFDwgMgrTable>},
        {"BLOCK_RECORD", readTable<DXFSymbolTable>},
    };
    for (const auto& entry : readers)
        if (strcasecmp(entry.name, name.c_str()) == 0)
            return entry.reader;
    return readTable<DXFTable>;
}

} // namespace

// The name is peeked at one pair ahead, without moving mark, because the class must be chosen
// before its constructor reads the table. With no ENDTAB the result is null, although mark has by
// then run to the end of the pairs.
Ref<DXFTable> DXFTablesSection::tableWithLinePairs(const DXFLinePairList& pairs, std::size_t* mark) {
    const std::string name = *mark + 1 < pairs.size() ? pairs[*mark + 1]->stringLinePair() : std::string();
    Ref<DXFTable> table = tableReaderForName(name)(pairs, mark);
    return table->complete() ? table : nullptr;
}

DXFTablesSection::DXFTablesSection(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFSection(pairs, mark) {
    setNameSection("TablesSection");
    const DXFLinePairList& own = linePairsSection();
    if (own.size() <= kPairsOfUndividedTablesSection)
        return;
    // Index 0 must already be a "TABLE" pair, or the division ends at once with no tables.
    std::size_t local = 0;
    // At least three pairs must remain: with 10 pairs, a table can start at index 7 at the latest.
    while (local + 2 < own.size()) {
        if (!dynamic_cast<const DXFTableLinePair*>(own[local].get()))
            break;
        Ref<DXFTable> table = tableWithLinePairs(own, &local);
        if (!table)
            break;
        tableList.push_back(std::move(table));
    }
}

DXFLinePairList DXFTablesSection::exportPrefixLinePairs() const {
    static const DXFLinePairList prefix = [] {
        Ref<DXFLinePair> name = platform::make<DXFTablesLinePair>();
        name->keepForProgramLife();
        return DXFLinePairList{sharedSectionPair(), name};
    }();
    return prefix;
}

// Goes through the same tables and closing pair as exportContent; a change to one needs the same
// change in the other, or length and output differ.
void DXFTablesSection::computeExportContentLength(std::uint64_t* length) const {
    for (const Ref<DXFTable>& table : tableList)
        table->computeExportContentLength(length);
    *length += sharedEndOfSectionPair()->lengthLinePair();
}

void DXFTablesSection::exportContent(DXFBytes& buffer, std::size_t* offset) const {
    for (const Ref<DXFTable>& table : tableList)
        table->exportContent(buffer, offset);
    sharedEndOfSectionPair()->exportAtOffset(buffer, offset);
}

// Tests the class, not the stored name, so a table read as plain DXFTable is never returned for a
// special kind.
template <typename Kind> Kind* DXFTablesSection::firstTable() const {
    for (const Ref<DXFTable>& table : tableList)
        if (auto* kind = dynamic_cast<Kind*>(table.get()))
            return kind;
    return nullptr;
}

DXFDimStyleTable* DXFTablesSection::dxfDimStyleTable() const {
    return firstTable<DXFDimStyleTable>();
}
DXFSymbolTable* DXFTablesSection::dxfSymbolTable() const {
    return firstTable<DXFSymbolTable>();
}
DXFStyleTable* DXFTablesSection::dxfStyleTable() const {
    return firstTable<DXFStyleTable>();
}
DXFLTypeTable* DXFTablesSection::dxfLineTypeTable() const {
    return firstTable<DXFLTypeTable>();
}
