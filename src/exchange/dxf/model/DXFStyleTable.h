#pragma once

#include "exchange/dxf/model/DXFTable.h"

#include "platform/TextAttributes.h"

#include <optional>
#include <string>
#include <vector>

class DXFFontStyleRecord;
class DXFHandleRegistry;
class DXFStyleRecord;
class VLDGraphic;
class VLDLayer;

// The table of text styles (STYLE), read into font style records ("Annotative" into its own class).
// On export "Standard" and "Annotative" take the fonts most used by the drawing's texts and
// annotations, every other font of exported text gets a style of its own, and the table is rewritten
// from its records.
class DXFStyleTable : public DXFTable {
public:
    // Names of the styles made on export: this prefix and a number from a counter of the whole run.
    static constexpr const char* kExportStylePrefix = "Velonmar_Style_";

    DXFStyleTable(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFStyleTable() override;

    const std::vector<platform::Ref<DXFStyleRecord>>& styleRecords() const { return records; }
    // The first record of that name in any case; null for no name.
    DXFStyleRecord* styleRecordWithName(const std::optional<std::string>& name) const;
    DXFStyleRecord* styleRecordWithHandle(std::uint64_t handle) const;

    // The style of a run of exported text: the first record whose font matches the run's, else a new
    // record named from the counter and added to the table. With an active registry a new record takes a
    // handle from it (R12 styles go without one).
    DXFFontStyleRecord* dxfStyleRecordWithNSAttributes(const platform::TextAttributes& attributes,
                                                       DXFHandleRegistry* registry = nullptr,
                                                       std::int32_t dxfRevision = 0);
    // Sets the fonts of the records named exactly "Standard" and "Annotative" from the graphics' texts
    // and annotations.
    void setStandardForExportWithGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                                          const VLDLayer* masterLayer);
    // Rebuilds the table's pairs from its records.
    void exportDXFStylesWithdxfExportRevision(std::int32_t dxfRevision);

private:
    std::vector<platform::Ref<DXFStyleRecord>> records;
};

// The name of the nth style made on export: four digits up to 9998, then as many as it takes.
std::string dxfExportStyleName(long number);
