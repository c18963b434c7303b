/*
 * Feeds small DXF texts, assembled as strings, to the drawing reader and checks the line pairs,
 * error text, revision, layers and groups that come out. The string helpers each return whole code
 * and value lines ending in a newline, so their results can be joined in any number without
 * shifting the pairs. Reading alone yields line pairs and sections; the tests that look at layers
 * or groups call crosslinkDXFInformation on the drawing first and then find layers by position.
 * Positions are dependable because the layer order is itself tested: reversed from the file, with
 * Paper placed by its own rules.
 */
#include "exchange/DXFDrawing.h"

#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFSection.h"
#include "exchange/dxf/model/DXFTextDecoder.h"
#include "model/VLDGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Ref;

namespace {

// The outcome of one read: on success drawing is set, while on failure the tests expect it null
// and look in error for the place where reading stopped.
struct Read {
    Ref<DXFDrawing> drawing;
    std::string error;
};

// Reads text as raw bytes, so values may hold bytes that are not valid UTF-8. The encoding is a
// starting point which the header tests show being overridden by the file's own variables. The
// result is not crosslinked yet; a caller that wants layers or groups must do that itself.
Read readDrawing(const std::string& text, std::uint64_t encoding = DXFTextDecoder::kEncodingASCII,
                 std::int32_t revision = DXFDrawing::kExportRevision) {
    Ref<const platform::ErrorInfo> error;
    Read read;
    read.drawing = DXFDrawing::drawingWithData(platform::PlistData(text.begin(), text.end()), 0, &error,
                                               revision, encoding);
    // The error reference stays null when nothing was reported, so it is tested before use and the
    // string is left empty.
    if (error)
        read.error = error->recoverySuggestion();
    return read;
}

// Wraps records in their sections. An empty tables or objects argument leaves that whole section
// out, and no HEADER section is written in any case, which the revision test relies on. The
// arguments must be complete pairs with a closing newline, or the ENDTAB and ENDSEC that follow
// would be read as values.
std::string withEntities(const std::string& tables, const std::string& entities,
                         const std::string& objects = "") {
    std::string text;
    if (!tables.empty())
        text += "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n" + tables + "0\nENDTAB\n0\nENDSEC\n";
    text += "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n";
    if (!objects.empty())
        text += "0\nSECTION\n2\nOBJECTS\n" + objects + "0\nENDSEC\n";
    return text + "0\nEOF\n";
}

std::string layerRecord(const std::string& name) {
    return "0\nLAYER\n2\n" + name + "\n70\n0\n62\n7\n";
}

// A line from (0, 0) to (1, 1). The handle, code 5, is what a group's member list refers to;
// without one the pair is omitted entirely instead of being written with an empty value.
std::string line(const std::string& layer, const std::string& handle = "") {
    return "0\nLINE\n" + (handle.empty() ? "" : "5\n" + handle + "\n") + "8\n" + layer +
           "\n10\n0\n20\n0\n11\n1\n21\n1\n";
}

// Layer names in the drawing's order. A layer without a name appears as "(none)", so it shows up
// in a failed comparison rather than being dropped.
std::vector<std::string> layerNames(const DXFDrawing& drawing) {
    std::vector<std::string> names;
    for (const Ref<VLDLayer>& layer : drawing.vldLayers())
        names.push_back(layer->layerName().value_or("(none)"));
    return names;
}

TEST(DXFDrawingReader, EmptyDataAndLineEnds) {
    // Empty data is accepted and gives a drawing with nothing in it, although a text that has
    // content but lacks its EOF is refused in the next test.
    const Read empty = readDrawing("");
    ASSERT_TRUE(empty.drawing) << empty.error;
    EXPECT_TRUE(empty.drawing->linePairs().empty());
    EXPECT_TRUE(empty.drawing->sections().empty());

    const std::string lf = withEntities(layerRecord("A"), line("A"));
    std::string crlf;
    for (const char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string blanks;
    // Indents the code lines and leaves the values alone, since blanks in a value are part of it.
    // Counting from 0, codes are the even lines and values the odd ones. The text must end in a
    // newline: otherwise find would return npos, end + 1 would wrap to 0 and the loop would start
    // over without end.
    for (std::size_t at = 0, lineNumber = 0; at < lf.size(); ++lineNumber) {
        const std::size_t end = lf.find('\n', at);
        blanks += (lineNumber % 2 == 0 ? "  " : "") + lf.substr(at, end + 1 - at);
        at = end + 1;
    }
    const Read plain = readDrawing(lf);
    ASSERT_TRUE(plain.drawing);
    for (const std::string& other : {crlf, blanks}) {
        const Read read = readDrawing(other);
        ASSERT_TRUE(read.drawing) << read.error;
        // Fatal on a mismatch, because the loop below indexes both lists by the plain drawing's
        // count.
        ASSERT_EQ(read.drawing->linePairs().size(), plain.drawing->linePairs().size());
        for (std::size_t i = 0; i < plain.drawing->linePairs().size(); ++i) {
            EXPECT_EQ(read.drawing->linePairs()[i]->codeLinePair(),
                      plain.drawing->linePairs()[i]->codeLinePair());
            EXPECT_EQ(read.drawing->linePairs()[i]->stringLinePair(),
                      plain.drawing->linePairs()[i]->stringLinePair());
        }
    }
}

TEST(DXFDrawingReader, BrokenFilesNameTheirLine) {
    const std::string whole = withEntities(layerRecord("A"), line("A"));
    const struct Case {
        const char* what;
        std::string text;
        std::string location;
    } cases[] = {
        {"a code line of 254 bytes", "0\nSECTION\n" + std::string(254, '7') + "\nX\n0\nEOF\n",
         "line 3 too long"},
        {"a value line of 4094 bytes", "0\nSECTION\n1\n" + std::string(4094, 'v') + "\n0\nEOF\n",
         "line 4 too long"},
        // 2,500 bytes of é in Windows Latin 1, 5,000 in UTF-8: longer than a value line holds.
        {"a value growing past a value line as it is decoded",
         "0\nSECTION\n2\nHEADER\n9\n$DWGCODEPAGE\n3\nANSI_1252\n9\n$PROJECTNAME\n1\n" +
             std::string(2500, '\xe9') + "\n0\nENDSEC\n0\nEOF\n",
         "line 12 too long"},
        {"a file cut inside its entities", whole.substr(0, whole.find("11\n1\n")),
         "the file ends before its EOF"},
        {"a file without EOF", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n",
         "line 6: the file ends before its EOF"},
    };
    for (const Case& row : cases) {
        const Read read = readDrawing(row.text);
        EXPECT_FALSE(read.drawing) << row.what;
        // The location needs to be just a part of the message, so wording around it can change
        // without breaking the rows.
        EXPECT_NE(read.error.find(row.location), std::string::npos) << row.what << ": " << read.error;
    }
    // The accepting side of the limits: each line is one byte shorter than the rejected rows
    // above, 253 against 254 and 4093 against 4094. Leading blanks bring the code line to its
    // length while its number stays 999, the DXF code for a comment.
    const Read longest =
        readDrawing("0\nSECTION\n" + std::string(250, ' ') + "999\n" + std::string(4093, 'v') + "\n0\nEOF\n");
    EXPECT_TRUE(longest.drawing) << "a 253-byte code and a 4093-byte value read: " << longest.error;
}

TEST(DXFDrawingReader, CodePagesReleasesAndFallbacks) {
    const std::string shiftJIS = "\x93\xfa\x96\x7b"; // 日本
    const std::string latin1Only = "caf\xe9";        // no Shift JIS text: é needs a second byte there
    const std::string utf8 = "caf\xc3\xa9";          // café in UTF-8
    // Closes each text with the same two pairs, ENDSEC and EOF, so the value under test can be
    // found by counting back from the end.
    const auto header = [](const std::string& variables) {
        return "0\nSECTION\n2\nHEADER\n" + variables + "0\nENDSEC\n0\nEOF\n";
    };
    const struct Case {
        const char* what;
        std::string text;
        std::uint64_t encoding;
        std::string expected;
    } cases[] = {
        {"ANSI_932 reads later values as Shift JIS",
         header("9\n$DWGCODEPAGE\n3\nANSI_932\n9\n$PROJECTNAME\n1\n" + shiftJIS + "\n"),
         DXFTextDecoder::kEncodingASCII, "日本"},
        {"a value no Shift JIS reads falls back to Windows Latin 1",
         header("9\n$DWGCODEPAGE\n3\nANSI_932\n9\n$PROJECTNAME\n1\n" + latin1Only + "\n"),
         DXFTextDecoder::kEncodingASCII, "café"},
        {"ASCII falls back to Windows Latin 1", header("9\n$PROJECTNAME\n1\n" + latin1Only + "\n"),
         DXFTextDecoder::kEncodingASCII, "café"},
        {"a 2007 file is UTF-8", header("9\n$ACADVER\n1\nAC1021\n9\n$PROJECTNAME\n1\n" + utf8 + "\n"),
         DXFTextDecoder::kEncodingASCII, "café"},
        {"a 2007 file stays UTF-8 beside its code page",
         header("9\n$ACADVER\n1\nAC1032\n9\n$DWGCODEPAGE\n3\nANSI_1252\n9\n$PROJECTNAME\n1\n" + utf8 + "\n"),
         DXFTextDecoder::kEncodingASCII, "café"},
        {"the user's encoding", header("9\n$PROJECTNAME\n1\n" + shiftJIS + "\n"),
         DXFTextDecoder::kEncodingShiftJIS, "日本"},
    };
    for (const Case& row : cases) {
        const Read read = readDrawing(row.text, row.encoding);
        ASSERT_TRUE(read.drawing) << row.what << ": " << read.error;
        const DXFLinePairList& pairs = read.drawing->linePairs();
        // Guards the subtraction below, which is unsigned and would wrap on a short list. From the
        // end come EOF, ENDSEC and then the project name, hence size - 3.
        ASSERT_GE(pairs.size(), 4u);
        const DXFLinePair& value = *pairs[pairs.size() - 3];
        EXPECT_EQ(value.stringLinePair(), row.expected) << row.what;
        // Decoding can lengthen a value: the é of café is one byte in Windows Latin 1 and two in
        // UTF-8, so four bytes in the file become five in memory. The stored length has to cover
        // the longer form.
        EXPECT_GE(value.lengthLinePair(),
                  DXFLinePair::writtenLength(value.codeLinePair(), value.stringLinePair()))
            << row.what << ": a decoded value that grew still fits the length the writer sizes from";
    }
}

TEST(DXFDrawingReader, TheHeaderReleaseSetsTheRevision) {
    const std::string header = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nEOF\n";
    // Both calls ask for 98372. Here the file's $ACADVER wins and gives 98368.
    EXPECT_EQ(readDrawing(header, 1, 98372).drawing->dxfExportRevision(), 98368);
    EXPECT_EQ(readDrawing(withEntities("", line("0")), 1, 98372).drawing->dxfExportRevision(), 98372)
        << "without a header the revision asked for stays";
}

TEST(DXFDrawingReader, LayersComeInReverseWithPaper) {
    // The table's A, B come out as B, A, with Paper added last unless the table already has one. Z
    // is met after the table, so reversing puts it first. A sole layer is not joined by a Paper
    // but turns into it, which is why Walls disappears in the first row.
    const struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> layers;
    } cases[] = {
        {"one layer becomes Paper", withEntities(layerRecord("Walls"), line("Walls")), {"Paper"}},
        {"two layers, then a new Paper",
         withEntities(layerRecord("A") + layerRecord("B"), line("A")),
         {"B", "A", "Paper"}},
        {"a layer of Paper is kept",
         withEntities(layerRecord("Paper") + layerRecord("B"), line("B")),
         {"B", "Paper"}},
        {"a layer only an entity names comes after the table's",
         withEntities(layerRecord("A") + layerRecord("B"), line("Z")),
         {"Z", "B", "A", "Paper"}},
        {"an entity without a layer lies on 0",
         withEntities(layerRecord("A"), "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n"),
         {"0", "A", "Paper"}},
        {"a name in another case is another layer",
         withEntities(layerRecord("Walls"), line("WALLS")),
         {"WALLS", "Walls", "Paper"}},
    };
    for (const Case& row : cases) {
        const Read read = readDrawing(row.text);
        ASSERT_TRUE(read.drawing) << row.what << ": " << read.error;
        read.drawing->crosslinkDXFInformation();
        EXPECT_EQ(layerNames(*read.drawing), row.layers) << row.what;
    }
    const Read single = readDrawing(withEntities(layerRecord("Walls"), line("Walls")));
    single.drawing->crosslinkDXFInformation();
    EXPECT_EQ(single.drawing->vldLayers()[0]->layerState(), VLDLayer::kLayerStateActive);
    EXPECT_EQ(single.drawing->vldLayers()[0]->layerGraphics().size(), 1u);

    // The order is WALLS, Walls, Paper, so index 1 is the table's layer, left empty, and index 0
    // the one made for the entity.
    const Read cased = readDrawing(withEntities(layerRecord("Walls"), line("WALLS")));
    cased.drawing->crosslinkDXFInformation();
    EXPECT_EQ(cased.drawing->vldLayers()[1]->layerGraphics().size(), 0u)
        << "Walls does not take WALLS's line";
    EXPECT_EQ(cased.drawing->vldLayers()[0]->layerGraphics().size(), 1u);
}

// A GROUP object whose 340 pairs list its members by handle, in the order given. They must be
// spelled like the handles passed to line.
std::string group(const std::string& handle, const std::vector<std::string>& members) {
    std::string text = "0\nGROUP\n5\n" + handle + "\n330\nD\n100\nAcDbGroup\n70\n1\n71\n1\n";
    for (const std::string& member : members)
        text += "340\n" + member + "\n";
    return text;
}

// Returns the number of groups directly in graphics and adds those at any greater depth to nested,
// which the caller must set to 0 first. For an outer group holding one smaller group it returns 1
// and adds 1.
std::size_t groupsIn(const std::vector<Ref<VLDGraphic>>& graphics, std::size_t* nested) {
    std::size_t count = 0;
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (const auto* held = dynamic_cast<const VLDGroup*>(graphic.get())) {
            ++count;
            std::size_t inner = 0;
            *nested += groupsIn(held->groupArray(), &inner);
            *nested += inner;
        }
    return count;
}

TEST(DXFDrawingReader, GroupsBuildOnTheLayerHoldingAllTheirEntities) {
    const std::string lines = line("A", "20") + line("A", "21") + line("A", "22") + line("B", "23");
    // Layer A has three lines and B one. With the subset, all three of A's lines end up under a
    // single outer group, so A shows 1 graphic; disjoint groups leave 2. The group over 22 and 23
    // has members on both layers, so A keeps its 3 loose lines.
    const struct Case {
        const char* what;
        std::string objects;
        std::size_t groupsOnA, nestedOnA, graphicsOnA;
    } cases[] = {
        {"a subset nests", group("30", {"20", "21", "22"}) + group("31", {"21", "22"}), 1, 1, 1},
        {"disjoint groups stay two", group("30", {"20"}) + group("31", {"21", "22"}), 2, 0, 2},
        {"a group spanning layers is built nowhere", group("30", {"22", "23"}), 0, 0, 3},
    };
    for (const Case& row : cases) {
        const Read read = readDrawing(withEntities(layerRecord("A") + layerRecord("B"), lines, row.objects));
        ASSERT_TRUE(read.drawing) << row.what << ": " << read.error;
        read.drawing->crosslinkDXFInformation();
        // Fixes the positions used below: index 1 is A and index 0 is B, whose single line stays
        // ungrouped in each row.
        ASSERT_EQ(layerNames(*read.drawing), (std::vector<std::string>{"B", "A", "Paper"}));
        const VLDLayer& a = *read.drawing->vldLayers()[1];
        std::size_t nested = 0;
        EXPECT_EQ(groupsIn(a.layerGraphics(), &nested), row.groupsOnA) << row.what;
        EXPECT_EQ(nested, row.nestedOnA) << row.what;
        EXPECT_EQ(a.layerGraphics().size(), row.graphicsOnA) << row.what;
        EXPECT_EQ(read.drawing->vldLayers()[0]->layerGraphics().size(), 1u) << row.what;
    }
}

// Each graphic of a layer as a letter: a group "G" (with the number of its members), anything else "-".
std::string layerShape(const std::vector<Ref<VLDGraphic>>& graphics) {
    std::string shape;
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        // Each graphic also stores its own position, which must still agree with the list after
        // groups have replaced their members. Groups inside groups are not entered.
        EXPECT_EQ(graphics[i]->graphicLayerIndex(), i);
        const auto* held = dynamic_cast<const VLDGroup*>(graphics[i].get());
        shape += held ? "G" + std::to_string(held->groupArray().size()) : std::string("-");
    }
    return shape;
}

// Many groups take their places in one rewrite of the layer: each where its first member stood, as when
// they were added in turn, also where a group lists its members in another order than the file.
TEST(DXFDrawingReader, GroupsComeWhereTheirFirstMembersStood) {
    std::string lines;
    // Seven lines, handles 20 to 26 in hexadecimal, in file order.
    for (int handle = 0x20; handle < 0x27; ++handle)
        lines += line("A", DXFIntegerLinePair::hexString(static_cast<std::uint64_t>(handle)));
    const struct Case {
        const char* what;
        std::string objects;
        std::string shape;
    } cases[] = {
        {"groups among lines", group("40", {"21", "22"}) + group("41", {"24"}) + group("42", {"26", "25"}),
         "-G2-G1G2"},
        {"apart members", group("40", {"20", "23", "26"}) + group("41", {"21", "25"}), "G3G2--"},
        {"a group listing its members out of the file's order", group("40", {"22", "21"}), "-G2----"},
    };
    for (const Case& row : cases) {
        const Read read = readDrawing(withEntities(layerRecord("A"), lines, row.objects));
        ASSERT_TRUE(read.drawing) << row.what << ": " << read.error;
        read.drawing->crosslinkDXFInformation();
        // The table's one layer has become Paper, so everything lies at index 0.
        ASSERT_EQ(read.drawing->vldLayers().size(), 1u) << row.what;
        EXPECT_EQ(layerShape(read.drawing->vldLayers()[0]->layerGraphics()), row.shape) << row.what;
    }
}

} // namespace
