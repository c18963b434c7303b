/*
 * Tests the CSV export by building small drawings, exporting them to text and checking lines and
 * columns. The fixture gives a test a document with one active layer and an export record, and its
 * helper runs the export and returns the bytes as a string. Expected coordinates come from the
 * display texts of that same layer, so the tests hold whatever units and decimals the layer has.
 * Two small parsers take the text apart again: one splits it into lines, the other splits a line
 * into fields and undoes the quoting.
 */
#include "exchange/export/VLDExportWriter.h"

#include "document/DocumentTypes.h"
#include "document/OutputFakes.h"
#include "exchange/export/VLDExport.h"

#include "model/VLDGroup.h"
#include "panels/VLDExportDisplayTexts.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"

#include "platform/BezierPath.h"
#include "platform/ErrorInfo.h"
#include "platform/WorkProgress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// A path through the points, closed when asked.
Ref<VLDBezier> pathThrough(const std::vector<Point>& points, bool closed) {
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path->lineTo(points[i]);
    if (closed)
        path->closePath();
    Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(path);
    return graphic;
}

// A path that counts as a dimension, as dimension graphics do.
class DimensionPath : public VLDBezier {
public:
    bool isDimension() const override { return true; }
};

// The fields of one CSV line as RFC 4180 reads them.
std::vector<std::string> csvFields(const std::string& line) {
    // Starting with one empty field means an empty line gives one field, and a line that ends in a
    // comma gives an empty last field: "a,b," reads as three.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes, two quotes in a row stand for one. The increment skips the second, so
            // it is not taken for the closing quote.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else if (c == '"')
                quoted = false;
            else
                fields.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Splits at each line feed, quoted or not, so it suits only exports whose layer name holds no line
// feed.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> found;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        found.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // After the loop, start is just past the last line feed. Empty text passes too, with 0 equal
    // to 0 and no lines found.
    EXPECT_EQ(start, text.size()) << "every line ends in a line feed";
    return found;
}

class CsvExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { VLDExportDisplayTexts::installForExports(); }

    void SetUp() override {
        // A new document replaces the old one, so calling SetUp again within a test starts from an
        // empty layer. The export record is not renewed.
        document = documentWithLayers({namedLayer("Layer", VLDLayer::kLayerStateActive)});
        setPagesOfDocument(*document, 200, 100, 1, 1, 10);
    }
    // An export without data and one with empty data both come back as "", so a test that must
    // tell them apart passes error and looks at it.
    std::string exported(Ref<const platform::ErrorInfo>* error = nullptr) {
        record->setExportFileType(kDocumentTypeCSV);
        Ref<const platform::ErrorInfo> failure;
        const std::optional<platform::PlistData> data =
            VLDExportData(*document, *record).exportDataWithType(kDocumentTypeCSV, error ? error : &failure);
        return data ? std::string(data->begin(), data->end()) : std::string();
    }
    // The coordinate texts of the display details for the active layer.
    std::string across(double x) const {
        // A missing text becomes "?", which fails the comparison with a readable message instead
        // of throwing.
        return VLDExportDisplayTexts().across(x, document->activeLayer()).value_or("?");
    }
    std::string down(double y) const {
        return VLDExportDisplayTexts().down(y, document->activeLayer()).value_or("?");
    }

    OutputAppHooks services;
    Ref<VLDDocument> document;
    Ref<VLDExport> record = VLDExport::make();
};

} // namespace

TEST_F(CsvExportTest, TheLengthPrecisionIsTheDecimalsOfTheCoordinateTexts) {
    const std::string text = across(12.345678);
    // Finds the decimal separator as the first character that is neither a digit nor a minus sign,
    // so a comma works as well as a point. For "4.36" it is at 1, and 4 - 1 - 1 gives 2 decimals.
    const std::size_t point = text.find_first_not_of("-0123456789");
    const std::optional<std::int32_t> precision =
        VLDExportDisplayTexts().lengthPrecision(document->activeLayer());
    ASSERT_TRUE(precision.has_value());
    EXPECT_EQ(static_cast<std::size_t>(*precision), point == std::string::npos ? 0 : text.size() - point - 1)
        << text;
    // Without a layer the result is empty rather than 0, since 0 is a real precision: whole
    // numbers.
    EXPECT_FALSE(VLDExportDisplayTexts().lengthPrecision(nullptr).has_value());
}

TEST_F(CsvExportTest, APathIsOneLineOfRecords) {
    document->activeLayer()->addGraphic(pathThrough({{20, 30}, {80, 30}, {80, 60}, {20, 60}}, true));
    // The line opens with the layer name and the graphic's index. A record with a point then takes
    // seven columns: its letter, four empty ones, x and y. The closing X has no coordinates.
    const std::string expected = "Layer,0,M,,,,," + across(20) + "," + down(30) + ",L,,,,," + across(80) +
                                 "," + down(30) + ",L,,,,," + across(80) + "," + down(60) + ",L,,,,," +
                                 across(20) + "," + down(60) + ",X,,,,,,\n";
    EXPECT_EQ(exported(), expected);
    // The coordinates are those users read: numbers, in the layer's units, not canvas points.
    EXPECT_NE(across(20), "20");
    EXPECT_NE(across(20).find_first_of("0123456789"), std::string::npos);
}

TEST_F(CsvExportTest, GroupsOpenAndOnlyPathsWrite) {
    Ref<VLDBezier> first = pathThrough({{10, 10}, {20, 10}}, false);
    Ref<VLDBezier> second = pathThrough({{30, 30}, {40, 40}, {50, 30}}, false);
    Ref<VLDGroup> group = platform::make<VLDGroup>();
    // The two members go in through the group, so the layer holds four graphics: the path at 0,
    // the group at 1, the dimension at 2 and the text at 3. Three lines are expected, because the
    // last two write none.
    group->groupAddGraphics({first, second});
    document->activeLayer()->addGraphic(pathThrough({{0, 0}, {1, 1}}, false));
    document->activeLayer()->addGraphic(group);
    Ref<DimensionPath> dimension = platform::make<DimensionPath>();
    dimension->setBezPath(pathThrough({{0, 0}, {5, 5}}, false)->bezPath());
    document->activeLayer()->addGraphic(dimension);
    document->activeLayer()->addGraphic(platform::make<VLDTextArea>());
    const std::vector<std::string> written = lines(exported());
    ASSERT_EQ(written.size(), 3u);
    // Member order: the first x of each line; members are at their group's index on the layer.
    EXPECT_EQ(csvFields(written[1]).at(7), across(10));
    EXPECT_EQ(csvFields(written[2]).at(7), across(30));
    // Name and index, three records of seven columns, and the empty field after the trailing
    // comma: 24.
    EXPECT_EQ(csvFields(written[2]).size(), 2u + 3 * 7 + 1);
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(csvFields(written[i]).at(0), "Layer") << i;
        EXPECT_EQ(csvFields(written[i]).at(1), i == 0 ? "0" : "1") << i;
    }

    // Text alone gives nothing to write.
    document->activeLayer()->removeGraphic(*document->activeLayer()->layerGraphics().front());
    document->activeLayer()->removeGraphic(*group);
    document->activeLayer()->removeGraphic(*dimension);
    ASSERT_EQ(document->activeLayer()->layerGraphics().size(), 1u);
    EXPECT_EQ(exported(), "");
}

TEST_F(CsvExportTest, LayerNamesKeepTheirColumnAndTheirEncoding) {
    struct Case {
        // A layer without a name is expected to write a single space, which keeps the first column
        // filled.
        std::optional<std::string> layer;
        std::uint64_t encoding;
        // An empty value marks the case where the export must fail.
        std::string firstField;
    };
    // É is two bytes in UTF-8, the one byte C9 in Windows Latin 1, and does not exist in ASCII.
    // The escape in "\xC9tage" ends before the t, which is no hex digit.
    const Case cases[] = {
        {std::nullopt, VLDExport::kEncodingUTF8, " "},
        {std::string("Plan, \"north\"\nwing"), VLDExport::kEncodingUTF8, "Plan, \"north\"\nwing"},
        {std::string("Étage"), VLDExport::kEncodingUTF8, "Étage"},
        {std::string("Étage"), VLDExport::kEncodingWindowsLatin1, "\xC9tage"},
        {std::string("Étage"), VLDExport::kEncodingASCII, ""},
    };
    for (const Case& c : cases) {
        // Drops the graphics of the case before; otherwise they would pile up on one layer and
        // shift the indices.
        SetUp();
        document->activeLayer()->setLayerName(c.layer);
        document->activeLayer()->addGraphic(pathThrough({{10, 10}, {20, 10}}, false));
        document->activeLayer()->addGraphic(pathThrough({{30, 10}, {20, 40}}, false));
        record->setCSVStringEncoding(c.encoding);
        Ref<const platform::ErrorInfo> error;
        const std::string text = exported(&error);
        if (c.firstField.empty()) {
            EXPECT_EQ(text, "") << "a name the encoding cannot hold writes nothing";
            EXPECT_TRUE(error);
            continue;
        }
        // Lines end in a comma and a line feed; a line feed inside a quoted name belongs to the field.
        const std::size_t firstEnd = text.find(",\n");
        ASSERT_NE(firstEnd, std::string::npos);
        ASSERT_EQ(text.substr(text.size() - 2), ",\n");
        const std::string first = text.substr(0, firstEnd + 1);
        // Skips the comma and line feed after the first line and drops the final line feed. With
        // 20 characters and firstEnd at 8, it takes 20 - 8 - 3 = 9 characters from 10 on, leaving
        // out the one at 19.
        const std::string second = text.substr(firstEnd + 2, text.size() - firstEnd - 3);
        const std::vector<std::string> one = csvFields(first);
        const std::vector<std::string> two = csvFields(second);
        EXPECT_EQ(one.at(0), c.firstField);
        EXPECT_EQ(two.at(0), c.firstField);
        EXPECT_EQ(two.at(1), "1");
        EXPECT_EQ(one.size(), two.size()) << "every line has the same columns";
        EXPECT_EQ(one.size(), 2u + 2 * 7 + 1);
    }
}

// A long export tells how far it is, one graphic after another.
TEST_F(CsvExportTest, TheExportTellsHowFarItIs) {
    struct Recording : platform::WorkProgressHooks {
        void workStarted(const std::string&) override {}
        void workProgressed(double share) override { shares.push_back(share); }
        void workEnded() override {}
        std::vector<double> shares;
    } hooks;
    for (int i = 0; i < 4; ++i)
        document->activeLayer()->addGraphic(pathThrough({{10.0 * i, 10}, {10.0 * i + 5, 20}}, false));
    platform::installWorkProgressHooks(&hooks);
    // With no wait between looks, each step is reported however fast the export runs. The setting
    // is static, so it is put back below for later tests.
    platform::WorkProgress::setLookInterval(std::chrono::milliseconds(0));
    {
        const platform::WorkProgress work("Exporting");
        EXPECT_EQ(lines(exported()).size(), 4u);
    }
    // The hooks are a local object, so they must be uninstalled before the test returns.
    platform::installWorkProgressHooks(nullptr);
    platform::WorkProgress::setLookInterval(platform::WorkProgress::kLookInterval);
    // Each share is the graphic's index over the count, i / 4, so the last one told is 0.75 and
    // not 1.
    EXPECT_EQ(hooks.shares, (std::vector<double>{0, 0.25, 0.5, 0.75}));
}
