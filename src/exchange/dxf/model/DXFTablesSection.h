#pragma once

#include "exchange/dxf/model/DXFSection.h"

#include <vector>

class DXFDimStyleTable;
class DXFLTypeTable;
class DXFStyleTable;
class DXFSymbolTable;
class DXFTable;

// The TABLES section, divided into its tables; it writes its tables, not the pairs it was read from.
class DXFTablesSection : public DXFSection {
public:
    // Reads the section, then its tables in order. The division stops at a pair that starts no table and
    // at a table without "ENDTAB"; the tables read before it are kept.
    DXFTablesSection(const DXFLinePairList& pairs, std::size_t* mark);

    DXFLinePairList exportPrefixLinePairs() const override;
    // Every table, then an "ENDSEC".
    void computeExportContentLength(std::uint64_t* length) const override;
    void exportContent(DXFBytes& buffer, std::size_t* offset) const override;

    const std::vector<platform::Ref<DXFTable>>& tables() const { return tableList; }
    // The first table of each kind; null when there is none.
    DXFDimStyleTable* dxfDimStyleTable() const;
    DXFSymbolTable* dxfSymbolTable() const;
    DXFStyleTable* dxfStyleTable() const;
    DXFLTypeTable* dxfLineTypeTable() const;

    // The table of the class its name picks (any case); null for a table without "ENDTAB".
    static platform::Ref<DXFTable> tableWithLinePairs(const DXFLinePairList& pairs, std::size_t* mark);

private:
    template <typename Kind> Kind* firstTable() const;

    std::vector<platform::Ref<DXFTable>> tableList;
};
