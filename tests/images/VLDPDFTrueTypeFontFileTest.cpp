/*
 * Builds small TrueType files in memory and checks how the parser treats their header, table
 * directory and cmap table. fontFile writes a big-endian header and 16-byte directory records, and
 * the tests then overwrite single bytes or words to bring in one deviation at a time. Table bodies
 * stay zero unless a test writes them.
 */
#include "images/pdf/VLDPDFTrueTypeFontFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Big-endian, as TrueType stores its numbers: 0x1234 becomes 12 34, and bits above the low 16 are
// dropped. The caller keeps at + 1 inside bytes, as operator[] does not check.
void put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value);
}

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    put16(bytes, at, value >> 16);
    put16(bytes, at + 2, value & 0xFFFF);
}

// tag needs at least four characters, because fontFile copies exactly four.
struct Record {
    const char* tag;
    std::uint32_t offset;
    std::uint32_t length;
};

// A font file of size bytes whose directory announces tables records (filled from records, the rest
// zero-length 'zero' tables at offset 0).
std::vector<std::uint8_t> fontFile(std::size_t size, std::uint16_t tables,
                                   const std::vector<Record>& records) {
    std::vector<std::uint8_t> bytes(size, 0);
    put32(bytes, 0, 0x00010000);
    put16(bytes, 4, tables);
    // Stops at the last record that fits whole: 200 bytes hold (200 - 12) / 16 = 11 records even
    // when the header announces 60.
    for (std::size_t i = 0; i < tables && 12 + 16 * i + 16 <= size; ++i) {
        const std::size_t at = 12 + 16 * i;
        const Record record = i < records.size() ? records[i] : Record{"zero", 0, 0};
        for (int c = 0; c < 4; ++c)
            bytes[at + c] = static_cast<std::uint8_t>(record.tag[c]);
        put32(bytes, at + 8, record.offset);
        put32(bytes, at + 12, record.length);
    }
    return bytes;
}

} // namespace

TEST(VLDPDFTrueTypeFontFile, headerNeedsEnoughDataAKnownTagAndNineTables) {
    // Nine records end at 12 + 9 * 16 = 156, so 153 bytes cut the last one short.
    EXPECT_FALSE(VLDPDFTrueTypeFontFile(fontFile(153, 9, {})).isValid());
    EXPECT_FALSE(VLDPDFTrueTypeFontFile(fontFile(400, 8, {})).isValid());
    std::vector<std::uint8_t> foreign = fontFile(400, 9, {});
    foreign[0] = 'O';
    const VLDPDFTrueTypeFontFile rejected(foreign);
    EXPECT_FALSE(rejected.isValid());
    EXPECT_EQ(rejected.trueTypeTableType(), kTrueTypeNotAccepted);
    EXPECT_TRUE(rejected.fontFileTables().empty());

    const VLDPDFTrueTypeFontFile versionOne(fontFile(400, 9, {}));
    EXPECT_TRUE(versionOne.isValid());
    EXPECT_EQ(versionOne.trueTypeTableType(), kTrueTypeVersionOne);
    std::vector<std::uint8_t> tagged = fontFile(400, 9, {});
    tagged[0] = 't', tagged[1] = 'r', tagged[2] = 'u', tagged[3] = 'e';
    EXPECT_EQ(VLDPDFTrueTypeFontFile(tagged).trueTypeTableType(), kTrueTypeTagTrue);
}

TEST(VLDPDFTrueTypeFontFile, recordsOutsideTheDataAreDropped) {
    // 'glyf' would end at 150 + 60 = 210, past the 200 bytes, while 'head' ends at exactly 200 and
    // must stay.
    const VLDPDFTrueTypeFontFile file(
        fontFile(200, 9, {{"glyf", 150, 60}, {"head", 140, 60}, {"loca", 0, 140}}));
    ASSERT_TRUE(file.isValid());
    // The 'zero' records fill the rest of the nine; only 'glyf' falls outside.
    ASSERT_EQ(file.fontFileTables().size(), 8u);
    EXPECT_EQ(file.fontFileTables()[0]->tableIndentifier(), "head");
    EXPECT_EQ(file.fontFileTables()[1]->tableIndentifier(), "loca");
    EXPECT_NE(file.description().find("actual valid tables: 8"), std::string::npos);
}

TEST(VLDPDFTrueTypeFontFile, directoryLongerThanTheDataIsNotReadPastItsEnd) {
    // 60 tables announced in 200 bytes: most records would lie beyond the data.
    const VLDPDFTrueTypeFontFile file(fontFile(200, 60, {}));
    EXPECT_TRUE(file.isValid());
    EXPECT_LE(file.fontFileTables().size(), 11u);
}

TEST(VLDPDFTrueTypeFontFile, cmapReadsOnlyALoneFormatSixSubtable) {
    constexpr std::uint32_t cmapAt = 200;
    // 'cmap' is the first record, so front() finds it. Offset 8 holds the subtable's position from
    // the table's start (12); from there the format 6 fields are the first code at 6, the entry
    // count at 8 and the first glyph at 10.
    auto withCmap = [](std::uint16_t subtables, std::uint16_t format, std::uint16_t entries) {
        std::vector<std::uint8_t> bytes = fontFile(300, 9, {{"cmap", cmapAt, 60}});
        put16(bytes, cmapAt + 2, subtables);
        put32(bytes, cmapAt + 8, 12);
        put16(bytes, cmapAt + 12, format);
        put16(bytes, cmapAt + 12 + 6, 0x20);
        put16(bytes, cmapAt + 12 + 8, entries);
        put16(bytes, cmapAt + 12 + 10, 7);
        return bytes;
    };
    const VLDPDFTrueTypeFontFile two(withCmap(2, 6, 1));
    ASSERT_EQ(two.fontFileTables().front()->tableIndentifier(), "cmap");
    // A cmap that cannot be read is still listed among the file's tables; only its own isValid
    // tells.
    EXPECT_FALSE(two.fontFileTables().front()->isValid());
    EXPECT_FALSE(VLDPDFTrueTypeFontFile(withCmap(1, 4, 1)).fontFileTables().front()->isValid());

    const VLDPDFTrueTypeFontFile six(withCmap(1, 6, 1));
    const auto* cmap = dynamic_cast<const VLDPDFCMAPTrueTypeFontTable*>(six.fontFileTables().front().get());
    ASSERT_NE(cmap, nullptr);
    EXPECT_TRUE(cmap->isValid());
    EXPECT_EQ(cmap->firstCodeCMAP(), 0x20u);
    ASSERT_EQ(cmap->logLines().size(), 3u);
    EXPECT_NE(cmap->logLines()[2].find("value:  7"), std::string::npos);

    // An entry count far past the table's end stops at the table's end.
    const VLDPDFTrueTypeFontFile lying(withCmap(1, 6, 0xFFFF));
    const auto* cut = dynamic_cast<const VLDPDFCMAPTrueTypeFontTable*>(lying.fontFileTables().front().get());
    ASSERT_NE(cut, nullptr);
    // Glyph entries start at 12 + 10 = 22 in a table of 60 bytes, so 19 two-byte entries fit, well
    // below the limit of 30 lines.
    EXPECT_LT(cut->logLines().size(), 30u);
}
