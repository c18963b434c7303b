#pragma once

#include <cstdint>

// The DXF group codes the record classes look for by number.
enum : std::int64_t {
    kDXFSeparatorCode = 0, // record type, section and table markers
    kDXFNameCode = 2,      // section, table and record names
    kDXFHandleCode = 5,    // a record's handle
    kDXFVariableCode = 9,  // a header variable's name
    kDXFShortIntegerCode = 70,
    kDXFApplicationNameCode = 1000, // the application name after an "ACAD" data marker
};
