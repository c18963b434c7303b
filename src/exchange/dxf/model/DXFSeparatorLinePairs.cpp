/*
 * Gives each marker class its default constructor, which fixes the group code and text of a pair
 * the program makes itself.
 */
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"

#include "exchange/dxf/model/DXFGroupCodes.h"
DXFEndOfFileLinePair::DXFEndOfFileLinePair() : DXFFileSeparatorLinePair(kDXFSeparatorCode, "EOF") {}
DXFEndOfSectionLinePair::DXFEndOfSectionLinePair() : DXFFileSeparatorLinePair(kDXFSeparatorCode, "ENDSEC") {}
DXFSectionLinePair::DXFSectionLinePair() : DXFFileSeparatorLinePair(kDXFSeparatorCode, "SECTION") {}
DXFTableLinePair::DXFTableLinePair() : DXFFileSeparatorLinePair(kDXFSeparatorCode, "TABLE") {}
DXFEndOfTableLinePair::DXFEndOfTableLinePair() : DXFFileSeparatorLinePair(kDXFSeparatorCode, "ENDTAB") {}
// The section names from here on carry the name code instead of the separator code, yet they still
// answer true to isFileSeparator, so a caller that needs group 0 must test the code as well.
DXFTablesLinePair::DXFTablesLinePair() : DXFFileSeparatorLinePair(kDXFNameCode, "TABLES") {}
DXFBlocksLinePair::DXFBlocksLinePair() : DXFFileSeparatorLinePair(kDXFNameCode, "BLOCKS") {}
DXFHeaderLinePair::DXFHeaderLinePair() : DXFFileSeparatorLinePair(kDXFNameCode, "HEADER") {}
DXFClassesLinePair::DXFClassesLinePair() : DXFFileSeparatorLinePair(kDXFNameCode, "CLASSES") {}
DXFEntitiesLinePair::DXFEntitiesLinePair() : DXFFileSeparatorLinePair(kDXFNameCode, "ENTITIES") {}
DXFObjectsLinePair::DXFObjectsLinePair() : DXFFileSeparatorLinePair(kDXFNameCode, "OBJECTS") {}
