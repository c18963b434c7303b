// The table directory and 'cmap' header of any bytes read as a TrueType font file.
#include "FuzzTarget.h"

#include "images/pdf/VLDPDFTrueTypeFontFile.h"

VELONMAR_FUZZ_TARGET(truetype_tables) {
    const VLDPDFTrueTypeFontFile file(std::vector<std::uint8_t>(data.begin(), data.end()));
    fuzz::check(file.isValid() || file.fontFileTables().empty(), "an invalid file kept table records");
    fuzz::check(file.fontFileTables().size() <= file.numTables(),
                "more records than the directory announces");
    fuzz::check(!file.description().empty(), "no description");
}
