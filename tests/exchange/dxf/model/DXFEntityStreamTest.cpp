// An open reads the entity records piece by piece while the file is read; whatever the records are and
// wherever a piece ends, the drawing must be the one a reading of the whole section makes.
#include "exchange/DXFDrawing.h"

#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFEntities.h"
#include "exchange/dxf/model/DXFEntityStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Ref;

namespace {

std::string repeated(const std::string& records, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += records;
    return text;
}

// Gives a LINE record of six pairs, so kManyLines of them come to 18/7 of kPiecePairs, a little
// over two and a half pieces.
std::string line(const char* layer, const char* x = "1") {
    return std::string("0\nLINE\n8\n") + layer + "\n10\n" + x + "\n20\n2\n11\n3\n21\n4\n";
}

// Eighteen pairs over five records that make one closed polyline: 66 says vertices follow, 70 with
// 1 closes it, and SEQEND ends it. A piece may thus end inside the sequence as well as between two
// drawn entities.
const std::string kPolyline = "0\nPOLYLINE\n8\nB\n66\n1\n70\n1\n"
                              "0\nVERTEX\n8\nB\n10\n0\n20\n0\n0\nVERTEX\n8\nB\n10\n5\n20\n0\n"
                              "0\nVERTEX\n8\nB\n10\n5\n20\n5\n0\nSEQEND\n8\nB\n";
const std::string kText = "0\nTEXT\n8\nA\n10\n1\n20\n1\n40\n2.5\n1\nWord\n";

// Pairs enough for several pieces.
const std::size_t kManyLines = 3 * DXFEntityStream::kPiecePairs / 7;

// Puts the entities straight after the section's name pair, so a text that starts with a stray
// pair puts it before the first record. Since sectionEnd is free text, it can be empty to leave
// the section open up to EOF, or can close it and add a second section. Layers A and B are
// declared first, with different colours.
std::string drawingText(const std::string& entities, const std::string& sectionEnd = "0\nENDSEC\n") {
    return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n0\nLAYER\n2\nA\n70\n0\n62\n1\n"
           "0\nLAYER\n2\nB\n70\n0\n62\n5\n0\nENDTAB\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n" +
           entities + sectionEnd + "0\nEOF\n";
}

// What the two readings are compared by. The defaults stand for a text that gave no drawing or no
// entity section.
struct Made {
    std::vector<platform::PlistValue> layers;
    std::string report;
    std::size_t records = 0;
    std::string sectionName;
};

// Reads the text with drawingToConvert when streamed, otherwise with drawingWithData. A text that
// gives no drawing returns the empty Made; the error itself is not compared.
Made made(const std::string& text, bool streamed) {
    Ref<const platform::ErrorInfo> error;
    const platform::PlistData data(text.begin(), text.end());
    const Ref<DXFDrawing> drawing =
        streamed ? DXFDrawing::drawingToConvert(data, &error)
                 : DXFDrawing::drawingWithData(data, 0, &error, DXFDrawing::kExportRevision);
    Made result;
    if (!drawing)
        return result;
    // Taken before the cross-link, so the count and name show what reading alone gave; the layers
    // and the report are taken after it.
    if (const DXFEntities* entities = drawing->dxfEntities()) {
        result.records = entities->dxfEntities().size();
        result.sectionName = entities->nameSection();
    }
    drawing->crosslinkDXFInformation();
    for (const Ref<VLDLayer>& layer : drawing->vldLayers())
        result.layers.push_back(layer->propertyListRepresentation());
    result.report = drawing->importReport()->summaryText();
    return result;
}

TEST(DXFEntityStream, MakesTheDrawingOfTheWholeSection) {
    // The centre's x is not a number, so this circle tests that both ways treat an unusable record
    // alike, down to the report text.
    const std::string unusable = "0\nCIRCLE\n8\nA\n10\nnan\n20\n0\n40\n1\n";
    const std::string unknown = "0\nWIPEOUT\n8\nA\n10\n0\n20\n0\n";
    struct Case {
        const char* name;
        std::string text;
    };
    // The long cases are sized by kManyLines so that their records run over piece ends. Keep that
    // when adding one, since a short text would fit into a single piece.
    const Case cases[] = {
        {"lines, polylines, texts, unknown kinds and unusable numbers over many pieces",
         drawingText(
             repeated(line("A") + kPolyline + kText + unknown + unusable + line("B"), kManyLines / 4))},
        {"sequence ends and records without pairs of their own at every place",
         drawingText(repeated(line("A") +
                                  "0\nPOLYLINE\n8\nB\n66\n1\n0\nVERTEX\n10\n1\n20\n1\n"
                                  "0\nVERTEX\n10\n2\n20\n1\n0\nSEQEND\n0\nPOINT\n" +
                                  line("B", "7"),
                              kManyLines / 2))},
        {"a polyline never ended takes every record after it",
         drawingText(repeated(line("A"), kManyLines) + "0\nPOLYLINE\n8\nB\n66\n1\n" +
                     repeated("0\nVERTEX\n8\nB\n10\n3\n20\n4\n" + line("A"), kManyLines))},
        {"an end of block among the entities ends their reading",
         drawingText(repeated(line("A"), kManyLines) + "0\nENDBLK\n5\n1F\n" +
                     repeated(line("B"), kManyLines))},
        {"a stray pair before the first record leaves every record unread",
         drawingText("5\nAB\n" + repeated(line("A"), kManyLines))},
        {"a section without its end runs to the end of the file",
         drawingText(repeated(line("B") + kText, kManyLines), "")},
        {"no text at all", ""},
        {"no entity section", "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nEOF\n"},
        {"a second entity section is read as before",
         drawingText(repeated(line("A"), kManyLines),
                     "0\nENDSEC\n0\nSECTION\n2\nentities\n" + repeated(line("B"), 3) + "0\nENDSEC\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Made whole = made(c.text, false);
        const Made streamed = made(c.text, true);
        EXPECT_EQ(streamed.records, whole.records);
        EXPECT_EQ(streamed.sectionName, whole.sectionName);
        EXPECT_EQ(streamed.report, whole.report);
        // The loop below indexes both lists by the whole reading's size, so unequal sizes must
        // stop the test here; the remaining cases are then not run.
        ASSERT_EQ(streamed.layers.size(), whole.layers.size());
        for (std::size_t i = 0; i < whole.layers.size(); ++i)
            EXPECT_TRUE(streamed.layers[i] == whole.layers[i]) << "layer " << i;
    }
}

} // namespace
