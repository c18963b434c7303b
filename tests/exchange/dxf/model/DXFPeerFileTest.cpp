// A drawing written by ezdxf, an independent DXF library: its sections, tables and header read as the
// program expects, and what the sections write reads back to the same pairs.
#include "exchange/DXFDrawing.h"
#include "exchange/dxf/model/DXFClassesSection.h"
#include "exchange/dxf/model/DXFDimStyleTable.h"
#include "exchange/dxf/model/DXFGroupObject.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFLTypeTable.h"
#include "exchange/dxf/model/DXFLayerTable.h"
#include "exchange/dxf/model/DXFObjectSection.h"
#include "exchange/dxf/model/DXFRevisions.h"
#include "exchange/dxf/model/DXFStyleTable.h"
#include "exchange/dxf/model/DXFSymbolTable.h"
#include "exchange/dxf/model/DXFTablesSection.h"
#include "exchange/dxf/model/DXFUCSTable.h"
#include "exchange/dxf/model/DXFVPortTable.h"
#include "exchange/dxf/model/DXFViewTable.h"
#include "foundation/VLDUnits.h"

#include "exchange/dxf/model/DXFTestPairs.h"

#include <fstream>
#include <iterator>
#include <typeinfo>

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// Binary mode keeps the bytes as stored, so the padding of the codes and the line ends reach the
// pair reader unchanged. A file that cannot be opened gives an empty string rather than an error,
// which is why the first test checks for that before parsing.
std::string peerFile() {
    std::ifstream in(std::string(VELONMAR_FIXTURES_DIR) +
                         "/exchange/dxf/ezdxf-r2010-millimetres-padded-codes.dxf",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DXFPeerFile, ReadsIntoSectionsTablesAndHeader) {
    const std::string text = peerFile();
    ASSERT_FALSE(text.empty());
    const DXFLinePairList pairs = dxfPairs(text);
    // A pair is two lines, a group code and its value, so 3122 lines must give 1561 pairs. A
    // reader that stopped early or dropped a pair would miss this count.
    ASSERT_EQ(pairs.size() * 2, 3122u) << "every line read";
    const std::vector<Ref<DXFSection>> sections = DXFDrawing::sectionsWithLinePairs(pairs);
    ASSERT_EQ(sections.size(), 6u);
    const auto* header = dynamic_cast<const DXFHeaderSection*>(sections[0].get());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->autoCADVersion(), 17);
    EXPECT_EQ(header->dxfRevision(), kDXFRevision2010);
    ASSERT_TRUE(header->vldUnits());
    EXPECT_EQ(header->vldUnits()->units(), VLDUnits::kMillimeters);
    EXPECT_TRUE(dynamic_cast<const DXFClassesSection*>(sections[1].get()));
    const auto* tables = dynamic_cast<const DXFTablesSection*>(sections[2].get());
    ASSERT_TRUE(tables);
    // The classes stand in the order of the tables in the file. typeid compares the exact runtime
    // class, so a derived table does not pass for its base as it would with dynamic_cast; the
    // plain DXFTable entry therefore matches only an object of that very class.
    const std::vector<const std::type_info*> kinds = {
        &typeid(DXFVPortTable), &typeid(DXFLTypeTable),    &typeid(DXFLayerTable),
        &typeid(DXFStyleTable), &typeid(DXFViewTable),     &typeid(DXFUCSTable),
        &typeid(DXFTable),      &typeid(DXFDimStyleTable), &typeid(DXFSymbolTable)};
    ASSERT_EQ(tables->tables().size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const auto& table = *tables->tables()[i];
        EXPECT_EQ(typeid(table), *kinds[i]) << table.tableName();
    }
    EXPECT_EQ(tables->tables()[4]->tableName(), "VIEW");
    EXPECT_EQ(sections[3]->nameSection(), "BLOCKS");
    EXPECT_EQ(sections[4]->nameSection(), "ENTITIES");
    const auto* objects = dynamic_cast<const DXFObjectSection*>(sections[5].get());
    ASSERT_TRUE(objects);
    EXPECT_EQ(objects->dxfGroups().size(), 1u);
}

TEST(DXFPeerFile, SectionsWriteUnpaddedCodesThatReadBackToTheSamePairs) {
    const DXFLinePairList pairs = dxfPairs(peerFile());
    for (const Ref<DXFSection>& section : DXFDrawing::sectionsWithLinePairs(pairs)) {
        // A section read from padded codes reports an export length above what it writes. Once its
        // own output is read back the two must be equal, so the length is compared twice: strictly
        // greater here, exact on the reread section.
        const std::string written = dxfWritten(*section);
        EXPECT_LT(written.size(), section->exportLength()) << "padded codes take more than they write";
        // A right-aligned code 0 would leave a blank before the digit, which is what this search
        // would find.
        EXPECT_EQ(written.find(" 0\n"), std::string::npos) << section->nameSection();
        const DXFLinePairList reread = dxfPairs(written);
        // The written text holds one section by itself, with no end-of-file pair, so splitting it
        // must give exactly one section.
        const std::vector<Ref<DXFSection>> again = DXFDrawing::sectionsWithLinePairs(reread);
        ASSERT_EQ(again.size(), 1u) << section->nameSection();
        EXPECT_EQ(again[0]->exportLength(), written.size()) << section->nameSection();
        // Writing must be stable after one pass: the first output may differ from the file in
        // padding, but a second output may not differ from the first.
        EXPECT_EQ(dxfWritten(*again[0]), written) << section->nameSection();
    }
}

} // namespace
