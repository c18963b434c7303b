/*
 * Reads small DXF texts into line pairs, cuts them into sections, tables, objects and records, and
 * checks both what the model holds and what it writes back. dxfPairs turns text into pairs, then
 * sectionsWithLinePairs or a constructor with a running mark takes its share of the list, and
 * writtenChecked sends a section out again. kTables and kObjects feed several tests, the
 * truncation test among them, so a change to either reaches beyond the test next to it. Tests that
 * make records for export start a handle registry first, because the new records draw their
 * handles from it.
 */
#include "exchange/DXFDrawing.h"
#include "exchange/dxf/model/DXFDictionaryObject.h"
#include "exchange/dxf/model/DXFDimAssocObject.h"
#include "exchange/dxf/model/DXFGroupObject.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFLTypeTable.h"
#include "exchange/dxf/model/DXFLayerTable.h"
#include "exchange/dxf/model/DXFLinePairBase.h"
#include "exchange/dxf/model/DXFObjectSection.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"
#include "exchange/dxf/model/DXFTablesSection.h"

#include "exchange/dxf/model/DXFTestPairs.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// Checks that a section tells in advance the bytes it writes; answers what it wrote.
std::string writtenChecked(const DXFSection& section) {
    // The buffer starts at the promised length, and offset tells how much of it was really filled.
    // Only that many bytes are returned, so a section that writes less than it promised does not
    // pass off the unused tail as text.
    DXFBytes buffer(section.exportLength());
    std::size_t offset = 0;
    section.exportAtOffset(buffer, &offset);
    // The ASSERT_ macros return void and so cannot stand in a function with a result. EXPECT_
    // notes the mismatch and lets the caller go on to compare the text.
    EXPECT_EQ(offset, section.exportLength()) << section.nameSection();
    return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The LAYER table carries two group-5 pairs before its first record, 2 and then 3, and the records
// in both tables have group-5 pairs of their own. A reader that took the last one it met would
// answer a wrong table handle.
const char* const kTables =
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nLTYPE\n5\n1F\n70\n1\n0\nLTYPE\n5\n14\n2\nDASHED\n70\n0\n0\nENDTAB\n"
    "0\nTABLE\n2\nLAYER\n5\n2\n5\n3\n70\n1\n0\nLAYER\n5\n10\n2\nWalls\n62\n1\n0\nENDTAB\n"
    "0\nENDSEC\n";

TEST(DXFSection, ASectionOfAnotherNameIsWrittenBackByteForByte) {
    const std::string text = "0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n3\n310\nABC\n0\nENDSEC\n";
    const DXFLinePairList pairs = dxfPairs(text + "0\nEOF\n");
    const std::vector<Ref<DXFSection>> sections = DXFDrawing::sectionsWithLinePairs(pairs);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0]->nameSection(), "THUMBNAILIMAGE");
    // The text gives six pairs. The SECTION pair and the name pair are held apart and EOF belongs
    // to no section, which leaves 90, 310 and ENDSEC.
    EXPECT_EQ(sections[0]->linePairsSection().size(), 3u) << "its own pairs, through its ENDSEC";
    EXPECT_EQ(writtenChecked(*sections[0]), text);
}

TEST(DXFSection, ASectionWithoutEndsecTakesTheRemainingPairs) {
    const DXFLinePairList pairs = dxfPairs("0\nSECTION\n2\nFOO\n1\na\n1\nb\n");
    std::size_t mark = 0;
    const Ref<DXFSection> section = platform::make<DXFSection>(pairs, &mark);
    // mark is an index into pairs that the constructor moves past what it took. All four pairs are
    // used up here, and the two after the name are the section's own.
    EXPECT_EQ(mark, pairs.size());
    EXPECT_EQ(section->linePairsSection().size(), 2u);
}

TEST(DXFTablesSection, DividesIntoTablesOfTheClassTheirNamePicks) {
    const std::vector<Ref<DXFSection>> sections = DXFDrawing::sectionsWithLinePairs(dxfPairs(kTables));
    ASSERT_EQ(sections.size(), 1u);
    const auto* tables = dynamic_cast<const DXFTablesSection*>(sections[0].get());
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->tables().size(), 2u);
    EXPECT_TRUE(dynamic_cast<const DXFLTypeTable*>(tables->tables()[0].get()));
    EXPECT_TRUE(dynamic_cast<const DXFLayerTable*>(tables->tables()[1].get()));
    // The getter answers the very object in the list, not a copy, and null for a kind of table the
    // section does not hold.
    EXPECT_EQ(tables->dxfLineTypeTable(), tables->tables()[0].get());
    EXPECT_EQ(tables->dxfStyleTable(), nullptr);
    EXPECT_EQ(tables->dxfSymbolTable(), nullptr);
    // Handles are read as hexadecimal: 1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(tables->tables()[0]->tableRecordHandle(), 31u) << "the first group-5 pair, 1F";
    EXPECT_EQ(tables->tables()[1]->tableRecordHandle(), 2u);
    EXPECT_EQ(tables->tables()[1]->tableName(), "LAYER");
    EXPECT_EQ(writtenChecked(*tables), kTables) << "tables, each with its ENDTAB, then ENDSEC";
}

// Apart from the empty section, the cases each have one whole LTYPE table followed by something
// broken. In the second case a complete STYLE table comes after the stray LAYER pair, and the
// count still stays at 1: dividing does not pick up again after a break.
TEST(DXFTablesSection, StopsDividingAtABrokenTableAndKeepsTheTablesBefore) {
    struct Case {
        const char* name;
        const char* text;
        std::size_t tables;
    };
    const Case cases[] = {
        {"a table without ENDTAB",
         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nENDTAB\n"
         "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nA\n0\nENDSEC\n",
         1},
        {"a pair that starts no table",
         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nENDTAB\n"
         "0\nLAYER\n0\nTABLE\n2\nSTYLE\n0\nENDTAB\n0\nENDSEC\n",
         1},
        {"no ENDSEC either", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nENDTAB\n0\nTABLE\n2\nLAYER\n", 1},
        {"a TABLE pair last", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nENDTAB\n0\nTABLE\n0\nENDSEC\n",
         1},
        {"empty", "0\nSECTION\n2\nTABLES\n0\nENDSEC\n", 0},
    };
    for (const Case& c : cases) {
        const std::vector<Ref<DXFSection>> sections = DXFDrawing::sectionsWithLinePairs(dxfPairs(c.text));
        ASSERT_EQ(sections.size(), 1u) << c.name;
        const auto* tables = dynamic_cast<const DXFTablesSection*>(sections[0].get());
        ASSERT_TRUE(tables) << c.name;
        EXPECT_EQ(tables->tables().size(), c.tables) << c.name;
        // The returned text is not compared. The call is made for the check inside it, that length
        // and bytes agree even when dividing stopped halfway.
        writtenChecked(*tables);
    }
}

// XRECORD and GROUP stand before DIMASSOC, so writing in file order and writing by kind give
// different texts. The ACAD_GROUP entry of the first dictionary names handle D, which is the
// second dictionary.
const char* const kObjects = "0\nSECTION\n2\nOBJECTS\n"
                             "0\nDICTIONARY\n5\nC\n3\nACAD_GROUP\n350\nD\n"
                             "0\nDICTIONARY\n5\nD\n330\nC\n"
                             "0\nXRECORD\n5\n40\n"
                             "0\nGROUP\n5\n41\n340\n2A\n"
                             "0\nDIMASSOC\n5\n42\n"
                             "0\nENDSEC\n";

TEST(DXFObjectSection, SortsItsRecordsByKindAndWritesThemInThatOrder) {
    const std::vector<Ref<DXFSection>> sections = DXFDrawing::sectionsWithLinePairs(dxfPairs(kObjects));
    ASSERT_EQ(sections.size(), 1u);
    auto* objects = dynamic_cast<DXFObjectSection*>(sections[0].get());
    ASSERT_TRUE(objects);
    EXPECT_EQ(objects->dictionaries().size(), 2u);
    EXPECT_EQ(objects->dxfGroups().size(), 1u);
    EXPECT_EQ(objects->dimensionAssociations().size(), 1u);
    EXPECT_EQ(objects->objects().size(), 1u);
    ASSERT_TRUE(objects->returnDXFGroupsDXFDictionary());
    EXPECT_EQ(objects->returnDXFGroupsDXFDictionary(), objects->dictionaries()[1].get());
    // The order out is dictionaries, dimension associations, groups and then the remaining
    // objects, so XRECORD moves from third place to last.
    EXPECT_EQ(writtenChecked(*objects), "0\nSECTION\n2\nOBJECTS\n"
                                        "0\nDICTIONARY\n5\nC\n3\nACAD_GROUP\n350\nD\n"
                                        "0\nDICTIONARY\n5\nD\n330\nC\n"
                                        "0\nDIMASSOC\n5\n42\n"
                                        "0\nGROUP\n5\n41\n340\n2A\n"
                                        "0\nXRECORD\n5\n40\n"
                                        "0\nENDSEC\n");
}

TEST(DXFObjectSection, ItsLengthStillMatchesWhatItWritesAfterItsGroupsAreRebuilt) {
    const std::vector<Ref<DXFSection>> sections = DXFDrawing::sectionsWithLinePairs(dxfPairs(kObjects));
    auto* objects = dynamic_cast<DXFObjectSection*>(sections.at(0).get());
    ASSERT_TRUE(objects);
    DXFHandleRegistry registry;
    registry.startHandleRegistry();
    // The groups an export makes, and the dictionary entries that point at them.
    objects->dxfGroups().clear();
    // The text of the 300 pair holds a line feed, which would break the two-lines-per-pair form if
    // written raw. It goes out as ^J, two bytes for one, so a length counted from the stored
    // string would fall one byte short.
    const DXFLinePairList made{platform::make<DXFFileSeparatorLinePair>(0, "GROUP"),
                               platform::make<DXFHandleLinePair>(5, registry),
                               platform::make<DXFStringLinePair>(300, "a name\nwith a line end"),
                               platform::make<DXFStringLinePair>(340, "2A")};
    std::size_t mark = 0;
    objects->dxfGroups().push_back(platform::make<DXFGroupObject>(made, &mark));
    // The reference reaches into the dictionary itself, so the two pairs added below become part
    // of what the section measures and writes. 60000 is the handle the new group drew as the first
    // one of the registry.
    DXFLinePairList& entries = objects->returnDXFGroupsDXFDictionary()->linePairsObject();
    entries.push_back(platform::make<DXFStringLinePair>(3, "*A1"));
    entries.push_back(platform::make<DXFStringLinePair>(350, "60000"));
    const std::string written = writtenChecked(*objects);
    EXPECT_NE(written.find("0\nGROUP\n5\n60000\n300\na name^Jwith a line end\n340\n2A\n"), std::string::npos);
}

TEST(DXFLinePairBase, TakesItsNameAndTheLastHandleOfItsPairs) {
    const DXFLinePairList pairs = dxfPairs("0\nLINE\n5\n1A\n8\nWalls\n105\n2B\n10\n1.5\n0\nCIRCLE\n");
    std::size_t mark = 0;
    const Ref<DXFLinePairBase> record = platform::make<DXFLinePairBase>(pairs, &mark);
    EXPECT_EQ(record->name(), "LINE");
    EXPECT_EQ(mark, 5u) << "up to the next group-0 pair";
    // The group-0 pair becomes the name and is not kept among the record's own pairs.
    EXPECT_EQ(record->linePairsBase().size(), 4u);
    ASSERT_TRUE(record->handleEntity());
    // Both 5 and 105 carry a handle. 105 comes later in the record, so 2B replaces 1A.
    EXPECT_EQ(record->handleEntity()->handleHandleLinePair(), 0x2Bu);
    EXPECT_TRUE(record->informationFound());
    EXPECT_EQ(record->releaseNumber(), 10);

    // Index 4 is the pair of code 10 with the real 1.5, so the constructor is started in the
    // middle of a record. It must leave the mark where it was.
    std::size_t notARecord = 4;
    const Ref<DXFLinePairBase> empty = platform::make<DXFLinePairBase>(pairs, &notARecord);
    EXPECT_EQ(notARecord, 4u) << "a real names no record: nothing is taken";
    EXPECT_TRUE(empty->linePairsBase().empty());
}

TEST(DXFLinePairBase, LoadsValuesOfTheKindTheFirstPairOfTheCodeHolds) {
    const DXFLinePairList pairs =
        dxfPairs("0\nLAYER\n8\nWalls\n70\n5\n40\n2.5\n8\nOther\n1001\nACAD\n1000\nDSTYLE\n1070\n3\n"
                 "1001\nOTHER\n1000\nDSTYLE\n62\n-4\n62\n7\n");
    std::size_t mark = 0;
    DXFLinePairBase record(pairs, &mark);
    std::string text;
    EXPECT_TRUE(record.loadString(&text, 8, true));
    EXPECT_EQ(text, "Walls");
    double value = 0;
    EXPECT_FALSE(record.loadValue(&value, 8, false)) << "a text pair holds no real";
    EXPECT_TRUE(record.informationFound()) << "not required";
    EXPECT_TRUE(record.loadValue(&value, 40, true));
    EXPECT_EQ(value, 2.5);
    // loadFlag takes a bit index, not a mask. 70 holds 5, binary 101, so bit 2 is set and bit 1 is
    // clear. Starting at -1 makes sure that a call which wrote nothing could not pass.
    signed char flag = -1;
    EXPECT_TRUE(record.loadFlag(&flag, 2, 70, true));
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(record.loadFlag(&flag, 1, 70, true));
    EXPECT_EQ(flag, 0);
    EXPECT_FALSE(record.loadFlag(&flag, 64, 70, false)) << "no 65th bit";
    std::int64_t signedValue = 0;
    // The record has two pairs of code 62, -4 and 7. A single load takes the first, loadArray
    // takes both in file order.
    EXPECT_TRUE(record.loadSignedInteger(&signedValue, 62, true));
    EXPECT_EQ(signedValue, -4);
    platform::PlistArray all;
    EXPECT_TRUE(record.loadArray(&all, 62, true));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].integerValue(), 7);
    // The index counts from the pair after the record's name, so Walls is 0 and the 1070 pair is
    // 6. Asking for dstyle finds DSTYLE, so case does not matter.
    EXPECT_EQ(record.checkForData(1001, "dstyle", true), 6) << "the index of the 1070 pair";
    EXPECT_EQ(record.checkForData(1001, "OTHER", false), DXFLinePairBase::kNotFound);
    EXPECT_TRUE(record.informationFound());
    // This check stands last because it clears informationFound, which the checks above expect to
    // be still set.
    EXPECT_FALSE(record.loadString(&text, 3, true));
    EXPECT_FALSE(record.informationFound()) << "a required value that is missing clears the flag";
}

// Whichever of the two codes comes later in the record decides. 50 before 11 counts as not found,
// 11 before 50 gives 30. A 50 whose text is no number still counts as found and reads as 0.
TEST(DXFLinePairBase, DefersAValueToAnEarlierPairOfTheDeferCode) {
    struct Case {
        const char* text;
        bool found;
        double value;
    };
    const Case cases[] = {
        {"0\nTEXT\n50\n30\n11\n1\n", false, 0}, {"0\nTEXT\n11\n1\n50\n30\n", true, 30},
        {"0\nTEXT\n50\n30\n", true, 30},        {"0\nTEXT\n11\n1\n", false, 0},
        {"0\nTEXT\n50\nabc\n", true, 0},
    };
    for (const Case& c : cases) {
        const DXFLinePairList pairs = dxfPairs(c.text);
        std::size_t mark = 0;
        DXFLinePairBase record(pairs, &mark);
        double value = -1;
        EXPECT_EQ(record.loadValueDeferCode(&value, 50, 11), c.found) << c.text;
        EXPECT_EQ(record.informationFound(), c.found) << c.text;
        // A failed load promises nothing about value, so it is compared only on success. For abc
        // the start value of -1 shows that the 0 was really written.
        if (c.found) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(DXFLinePairBase, ARecordMadeForExportTakesANewOrAGivenHandle) {
    DXFHandleRegistry registry;
    registry.startHandleRegistry();
    const Ref<DXFLinePairBase> fresh = platform::make<DXFLinePairBase>(std::nullopt, registry);
    ASSERT_TRUE(fresh->handleEntity());
    EXPECT_EQ(fresh->handleEntity()->stringLinePair(), "60000");
    const Ref<DXFLinePairBase> given = platform::make<DXFLinePairBase>(std::string("5FFFF"), registry);
    EXPECT_EQ(given->handleEntity()->handleHandleLinePair(), 0x5FFFFu);
    // New handles count down from 60000. 5FFFF would have been next, but the record above was
    // given it, so the registry steps over it to 5FFFE.
    EXPECT_EQ(registry.allocateHandle(), 0x5FFFEu) << "the given handle was registered";
}

// Every cut of a file with a header, tables and objects reads without a crash, and every section still
// tells in advance how much it writes.
TEST(DXFSections, EveryTruncationOfAFileCutsIntoSectionsThatWriteWhatTheyTell) {
    const std::string whole =
        std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1018\n9\n$INSUNITS\n70\n4\n"
                    "0\nENDSEC\n") +
        kTables + kObjects + "0\nEOF\n";
    // The loop includes both the empty text and the whole file. Cuts fall between a code and its
    // value, inside a number and inside a name, so the reader meets each kind of half-finished
    // pair.
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        const DXFLinePairList pairs = dxfPairs(std::string_view(whole).substr(0, length));
        for (const Ref<DXFSection>& section : DXFDrawing::sectionsWithLinePairs(pairs)) {
            DXFBytes buffer(section->exportLength());
            std::size_t offset = 0;
            section->exportAtOffset(buffer, &offset);
            ASSERT_LE(offset, section->exportLength()) << "cut at " << length;
            // exportAtOffset enlarges a buffer that is too small, as dxfWritten relies on. An
            // unchanged size therefore shows that the section wrote nothing beyond the length it
            // told.
            ASSERT_EQ(buffer.size(), section->exportLength()) << "cut at " << length;
        }
    }
}

} // namespace
