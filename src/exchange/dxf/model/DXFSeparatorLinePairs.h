#pragma once

#include "exchange/dxf/model/DXFStringLinePair.h"

// Every group-0 pair read from a file is a separator: it ends the record before it. The fixed markers
// below it each carry their one code and value when made by the program (sections keep one shared
// instance of each); the reader makes them with the text and length found in the file.
class DXFFileSeparatorLinePair : public DXFStringLinePair {
public:
    using DXFStringLinePair::DXFStringLinePair;
    bool isFileSeparator() const override { return true; }
};

#define VELONMAR_DXF_MARKER_PAIR(Class)                                                                      \
    class Class : public DXFFileSeparatorLinePair {                                                          \
    public:                                                                                                  \
        using DXFFileSeparatorLinePair::DXFFileSeparatorLinePair;                                            \
        Class();                                                                                             \
    };

VELONMAR_DXF_MARKER_PAIR(DXFEndOfFileLinePair)    // (0, "EOF")
VELONMAR_DXF_MARKER_PAIR(DXFEndOfSectionLinePair) // (0, "ENDSEC")
VELONMAR_DXF_MARKER_PAIR(DXFSectionLinePair)      // (0, "SECTION")
VELONMAR_DXF_MARKER_PAIR(DXFTableLinePair)        // (0, "TABLE")
VELONMAR_DXF_MARKER_PAIR(DXFEndOfTableLinePair)   // (0, "ENDTAB")
VELONMAR_DXF_MARKER_PAIR(DXFTablesLinePair)       // (2, "TABLES")
VELONMAR_DXF_MARKER_PAIR(DXFBlocksLinePair)       // (2, "BLOCKS")
VELONMAR_DXF_MARKER_PAIR(DXFHeaderLinePair)       // (2, "HEADER")
VELONMAR_DXF_MARKER_PAIR(DXFClassesLinePair)      // (2, "CLASSES")
VELONMAR_DXF_MARKER_PAIR(DXFEntitiesLinePair)     // (2, "ENTITIES")
VELONMAR_DXF_MARKER_PAIR(DXFObjectsLinePair)      // (2, "OBJECTS")

#undef VELONMAR_DXF_MARKER_PAIR

// Made only by the reader, with the code, value and length of the file's group-0 "BLOCK" pair.
class DXFBlockLinePair : public DXFFileSeparatorLinePair {
public:
    using DXFFileSeparatorLinePair::DXFFileSeparatorLinePair;
};

// Made only by the reader, for a group-0 "ENDBLK" pair.
class DXFEndBlockLinePair : public DXFFileSeparatorLinePair {
public:
    using DXFFileSeparatorLinePair::DXFFileSeparatorLinePair;
};
