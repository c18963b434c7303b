/*
 * Checks how dimension styles and their arrowheads are read from DXF. Helpers build symbol tables
 * from text pairs, and styleOf takes one style from such a table and cross-links it with a header
 * and the arrow blocks, since a style names its arrowheads by block handle. The arrow test then
 * goes through names and sizes directly, and the variables test goes from a style's pairs to the
 * derived settings. The last test covers lookup by name and overrides made on a copy.
 */
#include "exchange/dxf/model/DXFDimStyleTable.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "exchange/dxf/model/DXFArrow.h"
#include "exchange/dxf/model/DXFDimStyleRecord.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFSymbolTable.h"

#include "platform/BezierPath.h"

#include "DXFTestPairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

using platform::Ref;

namespace {

// Builds the pairs of one table and constructs Table from them, with mark as the pair index to
// start at, here the TABLE pair. The records are whole pairs ending in a newline, or an empty
// string, because ENDTAB follows directly.
template <typename Table> Ref<Table> dimTestTable(const std::string& name, const std::string& records) {
    const DXFLinePairList pairs = dxfPairs(
        "0\nTABLE\n2\n" + name + "\n5\nA\n330\n0\n100\nAcDbSymbolTable\n70\n1\n" + records + "0\nENDTAB\n");
    std::size_t mark = 0;
    return platform::make<Table>(pairs, &mark);
}

// Block records 1A "_Open", 1B "_dot", 1C "_Oblique", 1D "Tick".
Ref<DXFSymbolTable> arrowBlocks() {
    // A style refers to these blocks by handle: variable 342 with the value 1A means the head
    // "_Open".
    std::string records;
    for (const auto& [handle, name] :
         {std::pair{"1A", "_Open"}, {"1B", "_dot"}, {"1C", "_Oblique"}, {"1D", "Tick"}})
        records +=
            std::string("0\nBLOCK_RECORD\n5\n") + handle + "\n100\nAcDbSymbolTableRecord\n2\n" + name + "\n";
    return dimTestTable<DXFSymbolTable>("BLOCK_RECORD", records);
}

// The record of one style made of variables, cross-linked with a header in inches (72 points a unit).
Ref<DXFDimStyleRecord> styleOf(const std::string& variables) {
    const Ref<DXFDimStyleTable> table =
        dimTestTable<DXFDimStyleTable>("DIMSTYLE", "0\nDIMSTYLE\n2\nS\n" + variables);
    EXPECT_EQ(table->dimStyleRecords().size(), 1u);
    // The expectation above has already recorded the failure; returning null keeps front() from
    // being called on an empty list, and the caller skips its checks.
    if (table->dimStyleRecords().empty())
        return nullptr;
    const Ref<DXFDimStyleRecord> record = table->dimStyleRecords().front();
    const Ref<DXFHeaderSection> header = platform::make<DXFHeaderSection>();
    // The table made by arrowBlocks() is a temporary that lives to the end of this statement, so
    // it is there while the call resolves the handles.
    record->crosslinkWithHeader(*header, arrowBlocks().get(), nullptr, {});
    return record;
}

TEST(DXFArrow, NamesResolveToFormsSizesAndEnds) {
    const Ref<platform::BezierPath> slash = platform::BezierPath::path();
    slash->moveTo({0, 0});
    slash->lineTo({4, 4});
    // The shape carries the block name "Tick". A name with no built-in head can be found among the
    // shapes handed to DXFArrow, which is what the "Tick" rows check.
    const Ref<const VLDArrowShape> tick = VLDArrowShape::withBezierPath(*slash, "Tick", false);
    // One row holds the names of both heads, the size from the file, and what the arrow has to
    // show. A missing name is not the same as "_None": without a second name the first head stands
    // at both ends, while "_None" leaves its end bare.
    struct Case {
        std::optional<std::string> first, second;
        double size;
        int form;
        bool front, back;
        double arrowSize, pitch, lineWidth, offset;
        bool endShapeOn;
    };
    // Marks a column that the row does not check; -1 serves the same purpose for the form.
    const double keep = -1;
    const int anyForm = -1;
    // Taken from the default arrow and not written as a number, so the rows with unusable sizes,
    // 0.05 and 1e300, follow the default if it changes.
    const double defaultSize = [] {
        const Ref<const VLDArrow> arrow = defaultArrow();
        return arrow->arrowSize();
    }();
    // Names match whatever their case, as "_oPEN30" shows. The offset of an open box is half its
    // size: 5 for 10, and 6 for its own 12 when the file gives 0. An arrow has one form, so when
    // the heads differ, as with "_Open" and "_Oblique", the first sets the form and the second
    // appears as an end shape. An unknown second name still leaves both ends on.
    const Case cases[] = {
        // The file's size (DIMASZ) stands over a head's own; without one the head's own size stands.
        {"_oPEN30", std::nullopt, 3, kArrowFormLine, true, true, 3, 150, 0.8, keep, false},
        {"_oPEN30", std::nullopt, 0, kArrowFormLine, true, true, 12, 150, 0.8, keep, false},
        {"_BoxFilled", "_BoxFilled", 10, kArrowFormBox, true, true, 10, keep, 0.6, 5, false},
        {"_BoxBlank", std::nullopt, 10, kArrowFormOpenBox, true, true, 10, keep, 0.6, 5, false},
        {"_BoxBlank", std::nullopt, 0, kArrowFormOpenBox, true, true, 12, keep, 0.6, 6, false},
        {"_Open", "_Open", 3, kArrowFormLine, true, true, 3, 170, 0.8, keep, false},
        {"_Open", "_None", 3, kArrowFormLine, true, false, 3, keep, keep, keep, false},
        {"_None", "_dot", 3, kArrowFormDot, false, true, 3, keep, 0.6, keep, false},
        {"_None", "_None", 3, anyForm, false, false, 3, keep, keep, keep, false},
        {"_Open", "NoSuchBlock", 3, kArrowFormLine, true, true, 3, keep, keep, keep, false},
        {"_Open", "_Oblique", 3, kArrowFormLine, true, true, 3, 170, keep, keep, true},
        {"Tick", "Tick", 3, anyForm, true, true, 3, keep, keep, keep, true},
        {std::nullopt, std::nullopt, 0.05, anyForm, true, true, defaultSize, keep, keep, keep, false},
        {std::nullopt, std::nullopt, 1e300, anyForm, true, true, defaultSize, keep, keep, keep, false},
    };
    for (const Case& c : cases) {
        const std::string row = c.first.value_or("-") + "/" + c.second.value_or("-");
        const Ref<const VLDArrow> arrow = DXFArrow(c.first, c.second, c.size, {tick}).vldArrow();
        if (c.form != anyForm) {
            EXPECT_EQ(arrow->arrowForm(), c.form) << row;
        }
        EXPECT_EQ(arrow->arrowAtFrontEnd(), c.front) << row;
        EXPECT_EQ(arrow->arrowAtBackEnd(), c.back) << row;
        EXPECT_FALSE(arrow->arrowForEachSegment()) << row;
        EXPECT_DOUBLE_EQ(arrow->arrowSize(), c.arrowSize) << row;
        if (c.pitch != keep) {
            EXPECT_DOUBLE_EQ(arrow->arrowPitchInDegrees(), c.pitch) << row;
        }
        if (c.lineWidth != keep) {
            EXPECT_DOUBLE_EQ(arrow->arrowGraphicStyle()->lineWidth(), c.lineWidth) << row;
        }
        if (c.offset != keep) {
            EXPECT_DOUBLE_EQ(arrow->arrowOffset(), c.offset) << row;
        }
        // A missing end shape counts as one that is switched off, so rows without it need no case
        // of their own.
        EXPECT_EQ(arrow->endArrowShape() && arrow->endArrowShape()->onArrowShape(), c.endShapeOn) << row;
    }
    // The custom name's shape stands at both ends; the slash head is drawn, not the form.
    const Ref<const VLDArrow> custom = DXFArrow("Tick", "Tick", 3, {tick}).vldArrow();
    ASSERT_TRUE(custom->startArrowShape());
    EXPECT_TRUE(custom->startArrowShape()->onArrowShape());
    EXPECT_EQ(custom->startArrowShape()->arrowShapeName(), std::optional<std::string>("Tick"));
    // No shapes are handed over here, so the slash of "_Oblique" must come from the program
    // itself. More than one path element means that there is something to draw.
    const Ref<const VLDArrow> oblique = DXFArrow("_Open", "_Oblique", 3, {}).vldArrow();
    EXPECT_GT(oblique->endArrowShape()->arrowShapePath()->elementCount(), 1);
}

TEST(DXFDimStyle, VariablesDeriveTheDimensionSettings) {
    struct Case {
        const char* variables;
        std::function<void(const DXFDimStyleRecord&)> check;
    };
    // Each row gives the variables of a style as code and value lines. The fit rows list 174 and
    // 289 in both orders, because the result 4 must not depend on which is read first; 289 alone
    // gives its own value 2. Either 73 or 74 set to 0 is enough to put the text along the
    // dimension.
    const Case cases[] = {
        {"342\n1A\n",
         [](const DXFDimStyleRecord& s) {
             // A single handle in 342 serves both ends.
             EXPECT_TRUE(s.dxfArrow()->vldArrow()->arrowAtFrontEnd());
             EXPECT_TRUE(s.dxfArrow()->vldArrow()->arrowAtBackEnd());
             EXPECT_EQ(s.dxfArrow()->vldArrow()->arrowForm(), kArrowFormLine);
         }},
        // DIMBLK1 names the second head, DIMBLK2 the first: "_dot" at the back after "_None"… here the
        // first is "_Open" and the second blended in from "_dot".
        {"343\n1B\n344\n1A\n",
         [](const DXFDimStyleRecord& s) {
             EXPECT_EQ(s.dxfArrow()->vldArrow()->arrowForm(), kArrowFormLine);
             // The dot differs from the first head, so it can't be the form and has to show as the
             // end shape.
             EXPECT_TRUE(s.dxfArrow()->vldArrow()->endArrowShape()->onArrowShape());
         }},
        {"174\n1\n289\n2\n", [](const DXFDimStyleRecord& s) { EXPECT_EQ(s.dxfFitOption(), 4); }},
        {"289\n2\n174\n1\n", [](const DXFDimStyleRecord& s) { EXPECT_EQ(s.dxfFitOption(), 4); }},
        {"289\n2\n", [](const DXFDimStyleRecord& s) { EXPECT_EQ(s.dxfFitOption(), 2); }},
        {"73\n0\n", [](const DXFDimStyleRecord& s) { EXPECT_TRUE(s.wantsAlongDimension()); }},
        {"74\n0\n", [](const DXFDimStyleRecord& s) { EXPECT_TRUE(s.wantsAlongDimension()); }},
        {"271\n9\n",
         [](const DXFDimStyleRecord& s) {
             // Nine places are held to six. The row after this one gives -1, which counts as no
             // precision at all and is not raised to 0.
             EXPECT_TRUE(s.hasPrecision());
             EXPECT_EQ(s.nDecimalPoints(), 6);
         }},
        {"271\n-1\n", [](const DXFDimStyleRecord& s) { EXPECT_FALSE(s.hasPrecision()); }},
        {"277\n4\n",
         [](const DXFDimStyleRecord& s) {
             EXPECT_EQ(s.vldDimensionForm(), 856);
             EXPECT_EQ(s.vldDimensionUnits(), 435);
         }},
        {"277\n2\n",
         [](const DXFDimStyleRecord& s) {
             EXPECT_EQ(s.vldDimensionForm(), 853);
             EXPECT_EQ(s.vldDimensionUnits(), 432);
         }},
        {"277\n6\n",
         [](const DXFDimStyleRecord& s) {
             // Unit kind 6 gives the same form and units as kind 2 above.
             EXPECT_EQ(s.vldDimensionForm(), 853);
             EXPECT_EQ(s.vldDimensionUnits(), 432);
         }},
        {"372\n50\n",
         [](const DXFDimStyleRecord& s) {
             EXPECT_TRUE(s.lineThicknessSet());
             // Group 372 counts hundredths of a millimetre: 50 is 0.5 mm, and 0.5 / 25.4 * 72 =
             // 1.417 points.
             EXPECT_NEAR(s.lineThicknessVLD(), 1.417, 0.001);
         }},
        {"",
         [](const DXFDimStyleRecord& s) {
             EXPECT_FALSE(s.lineThicknessSet());
             // Either no end shape or one that is switched off will do, since a style without
             // variables just must not show one.
             EXPECT_FALSE(s.dxfArrow()->vldArrow()->endArrowShape() &&
                          s.dxfArrow()->vldArrow()->endArrowShape()->onArrowShape());
         }},
        {"140\n-2.5\n",
         [](const DXFDimStyleRecord& s) {
             // The sign of the height is dropped: -2.5 has to give the same point size as 2.5,
             // which is built here as a second style for comparison.
             EXPECT_DOUBLE_EQ(s.vldPointSize(), styleOf("140\n2.5\n")->vldPointSize());
             EXPECT_GT(s.vldPointSize(), 0);
         }},
        {"3\n<> mm\n",
         [](const DXFDimStyleRecord& s) {
             // The marker "<>" stands for the measured value. What comes before it is the prefix,
             // here empty but present, and what follows is the suffix with its space kept.
             EXPECT_EQ(s.vldPrefixText(), std::optional<std::string>(""));
             EXPECT_EQ(s.vldSuffixText(), std::optional<std::string>(" mm"));
         }},
        {"3\n\xc3\x98<>\n",
         [](const DXFDimStyleRecord& s) {
             EXPECT_EQ(s.vldPrefixText(), std::optional<std::string>("\xc3\x98"));
             // With nothing after the marker the suffix is absent, not empty, unlike the prefix in
             // the row above. The two prefix bytes are one UTF-8 character and have to stay
             // together.
             EXPECT_EQ(s.vldSuffixText(), std::nullopt);
         }},
        {"3\nm\n",
         [](const DXFDimStyleRecord& s) {
             // Text without the marker becomes the suffix as a whole, and the prefix is absent.
             EXPECT_EQ(s.vldPrefixText(), std::nullopt);
             EXPECT_EQ(s.vldSuffixText(), std::optional<std::string>("m"));
         }},
        {"3\n<\n",
         [](const DXFDimStyleRecord& s) {
             // Half a marker must not end up as text on the dimension: the prefix is empty and
             // there is no suffix.
             EXPECT_EQ(s.vldPrefixText(), std::optional<std::string>(""));
             EXPECT_EQ(s.vldSuffixText(), std::nullopt);
         }},
        // Hostile values: a handle naming nothing keeps the default arrow, a huge arrow size its size.
        {"342\nFFFF\n341\nZZ\n41\n1e300\n",
         [](const DXFDimStyleRecord& s) {
             EXPECT_EQ(s.dxfArrow()->vldArrow()->arrowSize(), defaultArrow()->arrowSize());
             EXPECT_EQ(s.dxfArrow()->vldArrow()->arrowForm(), defaultArrow()->arrowForm());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variables);
        // A null style was already reported by styleOf, so its checks are skipped instead of
        // reading through null.
        if (const Ref<DXFDimStyleRecord> style = styleOf(c.variables))
            c.check(*style);
    }
}

TEST(DXFDimStyle, TablesFindRecordsByExactNameAndOverridesStayOnACopy) {
    EXPECT_TRUE(dimTestTable<DXFDimStyleTable>("DIMSTYLE", "")->dimStyleRecords().empty());
    // This table has neither a handle nor records. The start index is a temporary that lives until
    // the statement ends, long enough for the constructor.
    const Ref<DXFDimStyleTable> empty = platform::make<DXFDimStyleTable>(
        dxfPairs("0\nTABLE\n2\nDIMSTYLE\n0\nENDTAB\n"), std::make_unique<std::size_t>(0).get());
    EXPECT_EQ(empty->dimStyleRecordWithName("Standard"), nullptr);
    const Ref<DXFDimStyleTable> table = dimTestTable<DXFDimStyleTable>(
        "DIMSTYLE", "0\nDIMSTYLE\n2\nISO\n271\n2\n0\nDIMSTYLE\n2\niso\n271\n4\n");
    ASSERT_NE(table->dimStyleRecordWithName("ISO"), nullptr);
    // "ISO" and "iso" are two separate records, and "Iso" matches neither: unlike the arrow names,
    // style names are compared with their case.
    EXPECT_NE(table->dimStyleRecordWithName("ISO"), table->dimStyleRecordWithName("iso"));
    EXPECT_EQ(table->dimStyleRecordWithName("Iso"), nullptr);
    DXFDimStyleRecord& shared = *table->dimStyleRecordWithName("ISO");
    // The override goes to a copy because the record in the table is shared by name. Its pairs
    // come in twos, a variable code and then its value, both under group 1070: 271 followed by 5
    // sets the decimal places to 5, while 140 has no value after it.
    const Ref<DXFDimStyleRecord> own = shared.copyDimStyle();
    // An odd list's last pair has no value and is dropped.
    own->overrideDimStyleWithLinePairs(dxfPairs("1070\n271\n1070\n5\n1070\n140\n"));
    const Ref<DXFHeaderSection> header = platform::make<DXFHeaderSection>();
    // Both records are cross-linked after the override and before the settings are read. The block
    // table is null here, which works because neither style names an arrow.
    own->crosslinkWithHeader(*header, nullptr, nullptr, {});
    shared.crosslinkWithHeader(*header, nullptr, nullptr, {});
    EXPECT_EQ(own->nDecimalPoints(), 5);
    // Shows that the lone 140 was dropped and not read as a text height.
    EXPECT_FALSE(own->hasTextHeight());
    EXPECT_EQ(shared.nDecimalPoints(), 2);
}

} // namespace
