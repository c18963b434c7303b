#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct PDFCodeTable;

// The code-to-character tables of composite fonts that bring no ToUnicode map: the font's character
// collection (Adobe-Japan1, -GB1, -CNS1, -Korea1) gives each CID its character, and a predefined CMap
// of that collection (the font's encoding, such as 90ms-RKSJ-H) gives each code its CID. Read from the
// CMaps the system installs for PDF readers, once per process.
class VLDPDFCharacterCollections {
public:
    // Where the CMaps and CID tables lie: cMap/<collection>/<CMap> and cidToUnicode/<collection>.
    static std::filesystem::path dataFolder();

    // The table for text shown under encoding with a font of the collection registry-ordering; null when
    // the collection or the CMap is unknown or not installed. Identity encodings take two-byte CIDs.
    static std::shared_ptr<const PDFCodeTable>
    codeTable(const std::string& encoding, const std::string& registry, const std::string& ordering);
};
