/*
 * Checks line types in both directions: LTYPE records read into dash patterns, and dash patterns
 * of graphics turned into LTYPE records. On import a record is parsed first and then cross-linked
 * with a scale, after which its pattern can be asked for. On export loadForExportWithGraphics adds
 * line types behind those the table was read with, and exportDXFLineTypes then appends their
 * records to the table's line pairs. The export tests thus start from a parsed table that serves
 * as the template.
 */
#include "exchange/dxf/model/DXFLTypeTable.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFLType.h"
#include "exchange/dxf/model/DXFTestPairs.h"
#include "shapes/VLDBezier.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// The records go between a fixed table head and ENDTAB, and an empty string gives a table without
// line types. The head's handle 5 matters for export, where new records name it as their owner in
// group 330.
Ref<DXFLTypeTable> lineTypeTable(const std::string& records) {
    const DXFLinePairList pairs =
        dxfPairs("0\nTABLE\n2\nLTYPE\n5\n5\n330\n0\n100\nAcDbSymbolTable\n70\n1\n" + records + "0\nENDTAB\n");
    std::size_t mark = 0;
    return platform::make<DXFLTypeTable>(pairs, &mark);
}

// The first line type of a table of one record, cross-linked at scale.
Ref<DXFLType> lineType(const std::string& pairs, double scale) {
    // The given pairs continue a record already opened with the name T, so they must not start
    // with a group 0 of their own.
    const Ref<DXFLTypeTable> table = lineTypeTable("0\nLTYPE\n2\nT\n" + pairs);
    EXPECT_EQ(table->dxfLineTypes().size(), 1u) << pairs;
    // The expectation above does not stop the function, so the empty case returns null before the
    // index is used. Callers assert on the result or use only pairs that give a record.
    if (table->dxfLineTypes().empty())
        return nullptr;
    Ref<DXFLType> type = table->dxfLineTypes()[0];
    type->crosslinkLineTypeWithScale(scale);
    return type;
}

TEST(DXFLType, ImportedLengthsBecomeProgramPatterns) {
    constexpr double s = 72;
    // Lengths alternate dash and gap, and the phase is a fraction of the whole pattern. A record
    // starting with a gap is turned to start with its dash: -0.25, 0.5 becomes 36, 18, and as the
    // gap begins 36 into 54 the phase is 2/3. A zero length becomes 1.0 whatever the scale. The
    // row claiming 1000000000 elements yields just the three lengths present.
    const struct {
        const char* pairs;
        std::vector<double> lengths;
        double phase;
    } rows[] = {
        {"40\n0.75\n73\n2\n49\n0.5\n49\n-0.25\n", {0.5 * s, 0.25 * s}, 0},
        {"40\n0.5\n73\n2\n49\n0.5\n49\n0\n", {0.5 * s, 1.0}, 0},
        {"40\n0.75\n73\n2\n49\n-0.25\n49\n0.5\n", {0.5 * s, 0.25 * s}, 2.0 / 3},
        {"40\n0.75\n73\n3\n49\n-0.25\n49\n0.5\n49\n0.1\n", {0.5 * s, 0.25 * s}, 2.0 / 3},
        {"40\n2\n73\n1000000000\n49\n0.5\n49\n-0.25\n49\n0.5\n", {0.5 * s, 0.25 * s, 0.5 * s}, 0},
    };
    for (const auto& row : rows) {
        const Ref<DXFLType> type = lineType(row.pairs, s);
        ASSERT_TRUE(type);
        const Ref<const VLDDashPattern> pattern = type->rtnDashPatternLType();
        EXPECT_TRUE(pattern->dash()) << row.pairs;
        ASSERT_EQ(pattern->patternDash().size(), row.lengths.size()) << row.pairs;
        for (std::size_t i = 0; i < row.lengths.size(); ++i)
            EXPECT_DOUBLE_EQ(pattern->patternDash()[i], row.lengths[i]) << row.pairs << " " << i;
        EXPECT_NEAR(pattern->phaseDash(), row.phase, 1e-12) << row.pairs;
        EXPECT_EQ(pattern->nameDash(), "T");
        EXPECT_EQ(type->nDashesLineType(), type->dashLengthsLineType().size())
            << "the count read, after cross-link";
    }
}

TEST(DXFLType, SolidAndShortRecordsGiveTheSharedDefault) {
    // A pattern needs at least two lengths: a count of 2 with one length, or of 5 with none, ends
    // in the same default as a solid line.
    for (const char* pairs : {"40\n0\n73\n0\n", "70\n0\n", "40\n0.5\n73\n2\n49\n0.5\n", "40\n0.5\n73\n5\n"}) {
        const Ref<DXFLType> type = lineType(pairs, 1);
        ASSERT_TRUE(type);
        EXPECT_EQ(type->rtnDashPatternLType(), VLDDashPattern::sharedDefaultDefault()) << pairs;
    }
    EXPECT_FALSE(lineType("40\n0.5\n", 1)->informationFound()) << "a total without its count";
}

TEST(DXFLType, TheFirstComplexElementIsRead) {
    const Ref<DXFLType> shape = lineType("74\n5\n75\n132\n50\n30\n44\n1.5\n45\n-2\n3\nDesc\n", 1);
    EXPECT_EQ(shape->embeddedLineType(), DXFEmbeddedShape);
    EXPECT_EQ(shape->shapeNumberLineType(), 132u);
    EXPECT_TRUE(shape->relativeEmbeddedRotation());
    EXPECT_EQ(shape->rotationLineType(), 30);
    EXPECT_EQ(shape->xOffsetLineType(), 1.5);
    EXPECT_EQ(shape->yOffsetLineType(), -2);
    EXPECT_EQ(shape->descriptionLineTypeStr(), "Desc");
    // The first group 74 decides the kind: 2 makes this an embedded text, and the 4 that follows
    // does not change it.
    const Ref<DXFLType> text = lineType("74\n2\n9\nGAS\n74\n4\n", 1);
    EXPECT_EQ(text->embeddedLineType(), DXFEmbeddedText);
    EXPECT_EQ(text->textLineTypeStr(), "GAS");
}

// Lengths are given as positive dash and gap values in turn, unlike the records, where a gap is
// negative. Without a name, the exported description is put together from the lengths.
Ref<const VLDDashPattern> dashes(std::vector<double> lengths, double phase = 0,
                                 std::optional<std::string> name = std::nullopt) {
    const Ref<VLDMutableDashPattern> pattern = platform::make<VLDMutableDashPattern>();
    pattern->setDash(true);
    pattern->setPatternDash(std::move(lengths));
    pattern->setPhaseDash(phase);
    pattern->setNameDash(std::move(name));
    return VLDDashPattern::withDashPattern(*pattern);
}

// The tag matters because the name of an exported line type is built from it, as 1A gives Dash_1A.
Ref<VLDGraphic> dashedGraphic(const std::string& tag, const Ref<const VLDDashPattern>& pattern) {
    Ref<VLDBezier> graphic = platform::make<VLDBezier>(nullptr, pattern, nullptr);
    graphic->setGraphicTagString(tag);
    return graphic;
}

struct ExportFixture {
    // The registry is started before a test exports, since the new records take their handles from
    // it.
    ExportFixture() { registry.startHandleRegistry(); }
    DXFHandleRegistry registry;
    Ref<VLDLayer> master = platform::make<VLDLayer>();
};

TEST(DXFLTypeTable, GraphicsWithMatchingPatternsShareOneLineTypeNamedAfterTheFirst) {
    ExportFixture fixture;
    const Ref<DXFLTypeTable> table = lineTypeTable("0\nLTYPE\n2\nCONTINUOUS\n70\n0\n73\n0\n40\n0\n");
    table->loadForExportWithGraphics(
        {dashedGraphic("1A", dashes({6, 3})), dashedGraphic("1B", dashes({6.005, 3})),
         dashedGraphic("1C", dashes({6, 3}, 0.5)), dashedGraphic("1D", dashes({6, 3}, 0.0005))},
        *fixture.master, fixture.registry);
    // One line type comes from the template and two from the four graphics. 1B joins 1A because
    // 6.005 is close enough to 6, and 1D joins it because a phase of 0.0005 counts as 0, while 0.5
    // does not.
    ASSERT_EQ(table->dxfLineTypes().size(), 3u);
    EXPECT_EQ(table->dxfLineTypes()[1]->nameLineTypeStr(), "Dash_1A");
    EXPECT_EQ(table->dxfLineTypes()[2]->nameLineTypeStr(), "Dash_1C") << "another phase is another line type";
    EXPECT_EQ(table->lineTypeWithVLDDash(*dashes({6.005, 3})), table->dxfLineTypes()[1].get());
}

TEST(DXFLTypeTable, ProposedNamesAreMadeUniqueAgainstTheTemplate) {
    ExportFixture fixture;
    const Ref<DXFLTypeTable> table = lineTypeTable("0\nLTYPE\n2\nDash_1A\n73\n2\n40\n1\n49\n0.5\n49\n-0.5\n"
                                                   "0\nLTYPE\n2\nDash_7\n73\n0\n40\n0\n");
    table->loadForExportWithGraphics({dashedGraphic("1A", dashes({0.5, 0.5})),
                                      dashedGraphic("7", dashes({2, 1})), dashedGraphic("", dashes({4, 1}))},
                                     *fixture.master, fixture.registry);
    // Two template records plus one for each graphic. Dash_1A ends in a letter and gets the suffix
    // _01 when taken, whereas Dash_7 ends in a number, which is raised to give Dash_08.
    ASSERT_EQ(table->dxfLineTypes().size(), 5u);
    EXPECT_EQ(table->dxfLineTypes()[2]->nameLineTypeStr(), "Dash_1A_01")
        << "the template's own dashes are never taken for a graphic's";
    EXPECT_EQ(table->dxfLineTypes()[3]->nameLineTypeStr(), "Dash_08");
    EXPECT_FALSE(table->dxfLineTypes()[4]->nameLineTypeStr()) << "a graphic without a tag names nothing";
}

TEST(DXFLTypeTable, ExportedLineTypesWriteTheirRecords) {
    ExportFixture fixture;
    const Ref<DXFLTypeTable> table = lineTypeTable("");
    // Dividing by this factor cancels the layer's conversion to document lengths, so the records
    // show round values such as 0.5 and 0.25 whatever the layer's scale.
    const double unit = fixture.master->docLengthFromNativeLength(1);
    table->loadForExportWithGraphics({dashedGraphic("2A", dashes({0.5 / unit, 0.25 / unit})),
                                      dashedGraphic("2B", dashes({1 / unit, 0.5 / unit, 2 / unit}, 0, "Odd")),
                                      dashedGraphic("", dashes({3, 3}))},
                                     *fixture.master, fixture.registry);
    // The table already holds the pairs it was read with. Remembering their count limits the
    // comparison to what the export appends.
    const std::size_t before = table->linePairsTable().size();
    table->exportDXFLineTypes();
    const std::string text = dxfWrittenPairs(table->linePairsTable(), before);
    // Handles are hexadecimal and run downwards, from 60000 to 5ffff. Gaps are written negative,
    // and group 40 is the sum of the lengths written: 0.5 + 0.25 = 0.75. The three lengths of 2B
    // are written as their first two, with a total of 1.5. The graphic without a tag has an
    // unnamed line type, which gets no record.
    EXPECT_EQ(
        text,
        "0\nLTYPE\n5\n60000\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n"
        "2\nDash_2A\n70\n0\n3\nDash_0.50_0.25\n72\n65\n73\n2\n40\n0.75\n49\n0.5\n74\n0\n49\n-0.25\n74\n0\n"
        "0\nLTYPE\n5\n5ffff\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n"
        "2\nDash_2B\n70\n0\n3\nOdd\n72\n65\n73\n2\n40\n1.5\n49\n1\n74\n0\n49\n-0.5\n74\n0\n");
}

TEST(DXFLTypeTable, RecordsStartAtTheFirstLineTypeAndEndAtAnythingElse) {
    const Ref<DXFLTypeTable> table =
        lineTypeTable("0\nLTYPE\n2\nA\n0\nLTYPE\n2\nB\n0\nLINE\n8\n0\n0\nLTYPE\n2\nC\n");
    // The LINE record ends the reading, so C is not picked up although it is a line type in the
    // same table.
    ASSERT_EQ(table->dxfLineTypes().size(), 2u);
    EXPECT_EQ(table->lineTypeNamed("B"), table->dxfLineTypes()[1].get());
    EXPECT_FALSE(table->lineTypeNamed("b")) << "line type names compare exactly";
    EXPECT_TRUE(lineTypeTable("")->dxfLineTypes().empty());
}

} // namespace
