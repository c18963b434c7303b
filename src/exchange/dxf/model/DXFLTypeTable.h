#pragma once

#include "exchange/dxf/model/DXFTable.h"

#include <vector>

class DXFHandleRegistry;
class DXFLType;
class VLDDashPattern;
class VLDGraphic;
class VLDLayer;

// The table of line types (LTYPE), read into its records; an export adds one line type per distinct dash
// pattern of its graphics.
class DXFLTypeTable : public DXFTable {
public:
    DXFLTypeTable(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFLTypeTable() override;

    const std::vector<platform::Ref<DXFLType>>& dxfLineTypes() const { return lineTypes; }
    // The first line type, in table order, that stands for the same dashes; null when none does.
    DXFLType* lineTypeWithVLDDash(const VLDDashPattern& pattern) const;
    // The line type of the name (exactly, as DXF compares line type names); null when there is none.
    DXFLType* lineTypeNamed(const std::string& name) const;

    // Makes a line type for every distinct dash pattern of the graphics, named "Dash_" and the tag of the
    // first graphic that uses it, made unique against the table's names. The template's own dashed line
    // types are set aside so that no graphic takes one.
    void loadForExportWithGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                                   const VLDLayer& masterLayer, DXFHandleRegistry& registry);
    // Appends the pairs of every line type made for the export to the table's own.
    void exportDXFLineTypes();

private:
    std::vector<platform::Ref<DXFLType>> lineTypes;
};
