/*
 * Exports small documents as DXF and checks the result both as text and by reading it back. The
 * fixture supplies installed templates, a document of two layers and an export record; a test puts
 * graphics on the layers, sets release or layer scope on the record and calls exported(), which
 * gives the file's text or an empty string. The text checks rest on the DXF form of one line with
 * a group code followed by one line with its value, so a text must be walked from a code line on
 * to keep the two in step. The read-back checks give the same text to DXFDrawing and look at raw
 * entities, or, after crosslinking, at the layers and groups built from them. One test needs no
 * export: it asks DXFDrawing directly which graphics its tables would be made from.
 */
#include "exchange/export/VLDExportWriter.h"

#include "annotations/VLDSideDimensions.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/DocumentFakes.h"
#include "document/DocumentTypes.h"
#include "document/OutputFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/DXFDrawing.h"
#include "exchange/dxf/model/DXFEntities.h"
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFImportedDrawing.h"
#include "exchange/dxf/model/DXFLineEntity.h"
#include "exchange/dxf/model/DXFTextEntity.h"
#include "exchange/dxf/output/DXFExportChecks.h"
#include "exchange/export/ExportResourceHooks.h"
#include "exchange/export/VLDExport.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDOval.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaBoxChanges.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/ErrorInfo.h"
#include "platform/ExternalProgram.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/TextAttributes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

using platform::Ref;

namespace {

using dxfexport::headerValue;
using dxfexport::kTemplates;

// Squares with the same lengths get their patterns through separate calls, so a line type shared
// between them in the output rests on equal lengths and not on a test passing one pattern around.
Ref<const VLDDashPattern> dashes(std::vector<double> lengths) {
    const Ref<VLDMutableDashPattern> pattern = platform::make<VLDMutableDashPattern>();
    pattern->setDash(true);
    pattern->setPatternDash(std::move(lengths));
    return VLDDashPattern::withDashPattern(*pattern);
}

// Makes a 10 by 10 square with both line and fill turned on, so one square is written as two
// entities, an outline and a fill. The counts in the tests build on this: three squares give three
// LWPOLYLINE and three HATCH. A null dash leaves the outline undashed.
Ref<VLDBezier> squarePath(double x, double y, Ref<const VLDDashPattern> dash = nullptr) {
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->appendRect(platform::makeRect(x, y, 10, 10));
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsLine(true);
    style->setDrawsFill(true);
    style->setFillColor(platform::Color::calibratedRGB(0, 0.5, 0));
    const Ref<VLDBezier> graphic =
        platform::make<VLDBezier>(VLDGraphicStyle::withGraphicStyle(*style), dash, nullptr);
    graphic->setBezPath(path);
    // Drawings give every graphic a tag; line types are named after them.
    static std::uint32_t nextTag = 0x100;
    // The number and its string must name the same tag. The counter is raised before use, so the
    // first square gets 0x101 and "00000101". It is static and runs on through all tests of the
    // process, so no test may expect a particular tag.
    graphic->setGraphicTag(++nextTag);
    graphic->setGraphicTagString(fmt::format("{:08X}", nextTag));
    return graphic;
}

// The values of every pair of code in the text.
std::vector<std::string> valuesOfCode(const std::string& text, const std::string& code) {
    // The text has to begin on a code line. Both lines of a pair are read in the loop condition,
    // so a value that happens to look like the code is not taken for one, and a last line without
    // a partner is dropped.
    std::vector<std::string> values;
    std::istringstream lines(text);
    std::string codeLine;
    std::string value;
    while (std::getline(lines, codeLine) && std::getline(lines, value))
        if (codeLine == code)
            values.push_back(value);
    return values;
}

// Reads the text back and counts its entities by type, with "?" for an entity that has none. A
// text that cannot be read is reported as a failure here and gives an empty map, on which a
// caller's at() then throws.
std::map<std::string, int> entityCounts(const std::string& text) {
    const platform::PlistData bytes(text.begin(), text.end());
    Ref<const platform::ErrorInfo> error;
    const Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(bytes, 0, &error, 98371);
    std::map<std::string, int> counts;
    EXPECT_TRUE(drawing) << (error ? error->failureReason() : "");
    // EXPECT_TRUE does not leave the function, so a null drawing has to be caught here before it
    // is used.
    if (!drawing || !drawing->dxfEntities())
        return counts;
    for (const Ref<DXFEntity>& entity : drawing->dxfEntities()->dxfEntities())
        ++counts[entity->entityType().value_or("?")];
    return counts;
}

// The second layer is off, yet tests count its graphics too: with the record's initial settings
// layers are exported whatever their state. The document is null until SetUp has run.
class DXFDrawingWriterTest : public ::testing::Test {
protected:
    // Installs the regular templates for every test, which matters because a test may leave
    // another folder installed, as FailuresSayWhy does.
    void SetUp() override {
        dxfexport::installTemplatesFrom(kTemplates);
        document = documentWithLayers({namedLayer("Walls", VLDLayer::kLayerStateActive),
                                       namedLayer("Notes", VLDLayer::kLayerStateOff)});
        record->setExportFileType(kDocumentTypeDXF);
    }
    void TearDown() override { installExportResourceHooks(nullptr); }

    // An empty string stands for a failed export, so tests assert that the text is not empty
    // before they cut or search it. The reason goes to the caller's error, or to a local one when
    // none was passed. Document and record are used as they stand at the call, so a test can
    // change the record and export again.
    std::string exported(Ref<const platform::ErrorInfo>* error = nullptr) {
        Ref<const platform::ErrorInfo> failure;
        const std::optional<platform::PlistData> data =
            VLDExportData(*document, *record).exportDataWithType(kDocumentTypeDXF, error ? error : &failure);
        return data ? std::string(data->begin(), data->end()) : std::string();
    }
    VLDLayer& layer(std::size_t index) { return *document->layers()[index]; }

    // Members are destroyed in reverse order of declaration, so the hooks declared first outlive
    // the document and the record.
    OutputAppHooks services;
    Ref<VLDDocument> document;
    Ref<VLDExport> record = VLDExport::make();
};

} // namespace

TEST_F(DXFDrawingWriterTest, FillsTheTemplateOfTheRelease) {
    layer(1).setLayerName(std::string("Notes: A/B"));
    // Of the three squares two are dashed alike and one is plain, and they are spread over both
    // layers. That is why three outlines and three fills but a single Dash_ line type are expected
    // below.
    layer(0).addGraphic(squarePath(0, 0, dashes({4, 2})));
    layer(1).addGraphic(squarePath(40, 0, dashes({4, 2})));
    layer(1).addGraphic(squarePath(80, 0));
    std::ifstream in(kTemplates / "AutoCAD_2010.dxf");
    const std::string templateText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string text = exported();
    ASSERT_FALSE(text.empty());
    // The comparison with the template stops at $EXTMIN, since the extents depend on the graphics
    // drawn and cannot equal the template's.
    const std::size_t headerEnd = templateText.find("$EXTMIN");
    EXPECT_EQ(text.substr(0, headerEnd), templateText.substr(0, headerEnd)) << "the template's header";
    EXPECT_EQ(text.substr(text.size() - 6), "0\nEOF\n");
    EXPECT_EQ(text.find('\r'), std::string::npos);

    // Every handle is unique and below the seed the header names.
    std::set<std::string> seen;
    std::uint64_t largest = 0;
    // The walk starts after the first ENDSEC, behind the header, because $HANDSEED also carries
    // code 5 and would be taken for a handle. The added 1 steps over the leading newline, so that
    // the first line read is the code 0.
    for (const std::string& handle : valuesOfCode(text.substr(text.find("\n0\nENDSEC\n") + 1), "5")) {
        EXPECT_TRUE(seen.insert(handle).second) << "handle " << handle << " written twice";
        // Handles are hexadecimal, so "1F" counts as 31. They are compared as numbers because as
        // text "9" would sort after "1F".
        largest = std::max<std::uint64_t>(largest, std::stoull(handle, nullptr, 16));
    }
    // The seed is the next handle free for use, so it has to be strictly greater than the largest
    // one written.
    EXPECT_GT(std::stoull(headerValue(text, "$HANDSEED"), nullptr, 16), largest);

    const std::map<std::string, int> counts = entityCounts(text);
    EXPECT_EQ(counts.at("LWPOLYLINE"), 3);
    EXPECT_EQ(counts.at("HATCH"), 3);
    // Two graphics of one dash pattern share one line type.
    std::set<std::string> lineTypes;
    // Code 6 names a line type, also ones that are not made from dashes. Searching backwards from
    // position 0 can match only at the very start, which makes this a test for the prefix.
    for (const std::string& name : valuesOfCode(text, "6"))
        if (name.rfind("Dash_", 0) == 0)
            lineTypes.insert(name);
    EXPECT_EQ(lineTypes.size(), 1u);
    // Characters DXF reserves in names are replaced, in the table and on the entities alike.
    for (const char* name : {"Walls", "Notes_ A_B"}) {
        // "Notes: A/B" becomes "Notes_ A_B": the colon and the slash each turn into an underscore
        // and the space stays. Code 2 carries the name in the table and code 8 refers to it from
        // an entity, so both spellings have to agree.
        EXPECT_NE(text.find("2\n" + std::string(name) + "\n"), std::string::npos) << name << " is a layer";
        EXPECT_NE(text.find("8\n" + std::string(name) + "\n"), std::string::npos)
            << name << " holds entities";
    }
}

TEST_F(DXFDrawingWriterTest, DimensionsAreWrittenAsLinesInTheirDashes) {
    const Ref<VLDGraphic> dimension = dimensionFromPointToPoint<VLDBottomDimension>({300, 100}, {100, 100});
    dimension->setDashPattern(dashes({4, 2}));
    dimension->setGraphicTagString("0000D1D1");
    dimension->setGraphicTag(0xD1D1);
    layer(0).addGraphic(dimension);
    const std::string text = exported();
    ASSERT_FALSE(text.empty());
    const platform::PlistData bytes(text.begin(), text.end());
    const Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(bytes, 0, nullptr, 98371);
    ASSERT_TRUE(drawing && drawing->dxfEntities());
    int lines = 0;
    int texts = 0;
    for (const Ref<DXFEntity>& entity : drawing->dxfEntities()->dxfEntities()) {
        EXPECT_NE(entity->entityType(), std::optional<std::string>("DIMENSION"));
        // Within this block text means the entity and hides the exported string of the same name.
        if (const auto* text = dynamic_cast<const DXFTextEntity*>(entity.get())) {
            ++texts;
            // Without a height other readers draw the measurement at their own default, often huge.
            const double points =
                document->layers().front()->nativeLengthFromDocLength(text->heightTextEntity());
            // The height is stored in the document's units and was turned back into points above.
            // Font size is height times kHeightToFontSize, so the expected height is the default
            // size divided by that factor.
            EXPECT_NEAR(points, platform::Font::kDefaultPointSize / DXFTextEntity::kHeightToFontSize, 1e-6)
                << "the measurement carries the height (40) of its text's size";
        }
        if (!dynamic_cast<const DXFLineEntity*>(entity.get()))
            continue;
        ++lines;
        // An entity without a line type is compared as an empty string, which does not start with
        // the prefix, so it fails the check instead of being passed over.
        EXPECT_EQ(entity->lineTypeStr().value_or("").rfind("Dash_", 0), 0u) << "every line is dashed";
    }
    // A lower bound, so that further lines of the dimension do not break the test. Each of them
    // still has to be dashed.
    EXPECT_GE(lines, 3) << "the dimension line and both witness lines";
    EXPECT_EQ(texts, 1) << "the measurement";
}

TEST_F(DXFDrawingWriterTest, EachReleaseNamesItselfAndReadsBack) {
    layer(0).addGraphic(squarePath(0, 0));
    const Ref<VLDCircle> circle = platform::make<VLDCircle>();
    circle->bezCreateWithRect(platform::makeRect(30, 30, 20, 20));
    layer(0).addGraphic(circle);
    layer(1).addGraphic(squarePath(50, 50, dashes({3, 1})));
    const Ref<VLDOval> oval = platform::make<VLDOval>();
    oval->bezCreateWithRect(platform::makeRect(60, 30, 40, 20));
    layer(1).addGraphic(oval);
    // The square serves only for its style and tag; its path is replaced by a curve, which is
    // expected as a SPLINE and, being filled, as the third HATCH beside those of the two squares.
    const Ref<VLDBezier> curve = squarePath(0, 80);
    const Ref<platform::BezierPath> bowed = platform::BezierPath::path();
    bowed->moveTo({0, 80});
    bowed->curveTo({40, 80}, {10, 100}, {30, 100});
    curve->setBezPath(bowed);
    layer(1).addGraphic(curve);
    const struct Case {
        std::int32_t revision;
        const char* release;
    } cases[] = {{98367, "AC1009"}, {98368, "AC1015"}, {98369, "AC1018"}, {98370, "AC1021"},
                 {98371, "AC1024"}, {98372, "AC1027"}, {98373, "AC1032"}};
    // One document is exported for every release and only the record changes, so a later round
    // also depends on the earlier exports having left the graphics as they were.
    for (const Case& c : cases) {
        record->setDXFExportRevision(c.revision);
        const std::string text = exported();
        ASSERT_FALSE(text.empty()) << c.release;
        EXPECT_EQ(headerValue(text, "$ACADVER"), c.release);
        const std::map<std::string, int> counts = entityCounts(text);
        // The map is const and at() throws for a missing key, so a kind that does not occur is
        // turned into 0 first.
        EXPECT_EQ(counts.count("CIRCLE") ? counts.at("CIRCLE") : 0, 1) << c.release;
        const bool r12 = c.revision == VLDExport::kDXFReleaseR12;
        EXPECT_EQ(counts.count("HATCH") ? counts.at("HATCH") : 0, r12 ? 0 : 3) << c.release;
        EXPECT_EQ(counts.count("ELLIPSE") ? counts.at("ELLIPSE") : 0, r12 ? 0 : 1) << c.release;
        EXPECT_EQ(counts.count("SPLINE") ? counts.at("SPLINE") : 0, r12 ? 0 : 1) << c.release;
        if (r12) {
            // Only what R12 knows: the polylines as POLYLINE with their vertices, which read back whole.
            for (const char* kind : {"LWPOLYLINE", "ELLIPSE", "SPLINE", "HATCH"})
                EXPECT_EQ(text.find(std::string("\n0\n") + kind + "\n"), std::string::npos) << kind;
            // Only the part from ENTITIES on is counted, which keeps records in the sections
            // before it out of the numbers.
            const std::string entities = text.substr(text.find("\nENTITIES\n"));
            // The search goes on one character after a match, not behind it, because the newline
            // ending one match may be the one that begins the next.
            const auto records = [&entities](const char* kind) {
                std::size_t found = 0;
                for (std::size_t at = entities.find(kind); at != std::string::npos;
                     at = entities.find(kind, at + 1))
                    ++found;
                return found;
            };
            // The two squares, the oval and the curve make four. The circle is not among them, as
            // it stays a CIRCLE in this release too.
            EXPECT_EQ(records("\n0\nPOLYLINE\n"), 4u) << "four polylines";
            // The fills as SOLID pieces in place of HATCHes: one for each filled square, more for curves.
            EXPECT_GE(records("\n0\nSOLID\n"), 3u);
        }
    }
}

TEST_F(DXFDrawingWriterTest, HeaderStatesUnitsAndExtent) {
    const Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    scale->setOrigin({0, 0});
    scale->setScaleScale(1);
    scale->setUnits(platform::make<VLDUnits>(VLDUnits::kMillimeters));
    // Both layers get the scale, also the one without graphics, so the document has no second unit
    // that the header could name.
    for (const Ref<VLDLayer>& each : document->layers())
        each->setWithoutUndoVLDScale(scale);
    layer(0).addGraphic(squarePath(0, 0));
    const std::string text = exported();
    // In DXF the unit number 4 means millimetres.
    EXPECT_EQ(headerValue(text, "$INSUNITS"), "4");
    // An inch has 72 points and 25.4 millimetres, so the square's far edge at 10 points lies at 10
    // * 25.4 / 72, about 3.528 mm.
    const double mm = 25.4 / 72;
    EXPECT_NEAR(std::stod(headerValue(text, "$EXTMAX")), 10 * mm, 1e-6) << "ten points in millimetres";
}

// A two-colour gradient and a text come back from our own reader as they were written: the gradient's
// colours in their order, the text with its characters.
TEST_F(DXFDrawingWriterTest, GradientsAndTextsReadBackAsWritten) {
    const Ref<VLDBezier> filled = squarePath(0, 0);
    const Ref<VLDMutableGradientFill> gradient = VLDMutableGradientFill::withGradientFill(
        *VLDGradientFill::sharedDefaultDefault(), kGradientHorizontal);
    gradient->setStartGradientColor(platform::Color::calibratedRGB(1, 0, 0));
    gradient->setEndGradientColor(platform::Color::calibratedRGB(0, 0, 1));
    filled->setGradientFill(VLDGradientFill::withGradientFill(*gradient));
    layer(0).addGraphic(filled);
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    VLDTextAreaBoxChanges(*text).setBoundsTextArea(platform::makeRect(0, 40, 120, 30));
    // Braces and the backslash are control characters in MTEXT. They come back unchanged only if
    // the writer escapes them and the reader undoes it.
    text->setVLDContents(platform::make<platform::AttributedString>(std::u16string(u"Room {101} \\ A")));
    text->setGraphicTagString("00000777");
    layer(0).addGraphic(text);
    const std::string written = exported();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(entityCounts(written).at("MTEXT"), 1);

    const Ref<DXFDrawing> read = crosslinkedDXFDrawing(written);
    ASSERT_TRUE(read);
    // These pointers own nothing; the graphics found belong to the drawing in read, which has to
    // stay in scope until the last check.
    const VLDGradientFill* found = nullptr;
    const VLDTextArea* foundText = nullptr;
    for (const Ref<VLDLayer>& each : read->vldLayers())
        for (const Ref<VLDGraphic>& graphic : each->layerGraphics()) {
            if (graphic->gradientFillIsOn())
                found = graphic->gradientFill().get();
            if (const auto* area = dynamic_cast<const VLDTextArea*>(graphic.get()))
                foundText = area;
        }
    ASSERT_TRUE(found);
    const platform::Color& start = *found->startGradientColor();
    const platform::Color& end = *found->endGradientColor();
    // The bounds leave room for rounding on the way through the file, yet a swapped pair would
    // fail all four checks: the start would then have no red and full blue.
    EXPECT_GT(start.redComponent(), 0.9) << "red first";
    EXPECT_LT(start.blueComponent(), 0.1);
    EXPECT_GT(end.blueComponent(), 0.9) << "then blue";
    EXPECT_LT(end.redComponent(), 0.1);
    ASSERT_TRUE(foundText);
    EXPECT_EQ(foundText->vldContents()->string(), u"Room {101} \\ A");
}

TEST_F(DXFDrawingWriterTest, FailuresSayWhy) {
    layer(0).addGraphic(squarePath(0, 0));
    const std::filesystem::path broken =
        std::filesystem::temp_directory_path() / "velonmar-dxf-broken-templates";
    std::filesystem::create_directories(broken);
    // The first file stops after the header section, without EOF; the second is closed properly
    // but its TABLES section is empty. Both streams are temporaries that close at the end of their
    // statement, so the files are complete before the first export reads them.
    std::ofstream(broken / "AutoCAD_2010.dxf") << "0\nSECTION\n2\nHEADER\n0\nENDSEC\n";
    std::ofstream(broken / "AutoCAD_2013.dxf") << "0\nSECTION\n2\nTABLES\n0\nENDSEC\n0\nEOF\n";
    // Each case spoils one thing. The first two use the regular templates, so only the choice of
    // layers can fail; the others ask for all layers, so only the template can. Revision 98371
    // takes AutoCAD_2010.dxf and 98372 takes AutoCAD_2013.dxf, which selects one or the other
    // broken file.
    const struct Case {
        const char* what;
        std::int32_t layers;
        std::int32_t revision;
        std::filesystem::path templates;
    } cases[] = {
        {"a layer code of no scope", 9999, 98371, kTemplates},
        {"no layer chosen", VLDExport::kDXFLayersOn, 98371, kTemplates},
        {"a missing template", VLDExport::kDXFLayersAll, 98371, broken / "none"},
        {"a damaged template", VLDExport::kDXFLayersAll, 98371, broken},
        {"a template without line types", VLDExport::kDXFLayersAll, 98372, broken},
    };
    for (const Case& c : cases) {
        if (c.layers == VLDExport::kDXFLayersOn)
            for (const Ref<VLDLayer>& each : document->layers())
                each->setLayerState(VLDLayer::kLayerStateOff);
        dxfexport::installTemplatesFrom(c.templates);
        record->setDXFExportLayers(c.layers);
        record->setDXFExportRevision(c.revision);
        // Declared anew in each round, so that an error left from the previous case cannot satisfy
        // the checks.
        Ref<const platform::ErrorInfo> error;
        EXPECT_TRUE(exported(&error).empty()) << c.what;
        ASSERT_TRUE(error) << c.what;
        EXPECT_FALSE(error->failureReason().empty()) << c.what;
        // The case without a chosen layer switched every layer off; one is made active again so
        // the cases after it have something to export and fail for their own reason.
        layer(0).setLayerState(VLDLayer::kLayerStateActive);
    }
    std::filesystem::remove_all(broken);
}

TEST(DXFDrawingTables, ScalesAndLimitsChooseTheGraphicsOfTheTables) {
    // Builds a layer with a scale in the given units, holding first the plain squares and then the
    // dashed ones.
    const auto layerOf = [](std::int32_t units, std::size_t dashed, std::size_t plain) {
        const Ref<VLDLayer> made = platform::make<VLDLayer>();
        const Ref<VLDScale> scale = VLDScale::initDefaultDefault();
        scale->setUnits(platform::make<VLDUnits>(units));
        made->setWithoutUndoVLDScale(scale);
        for (std::size_t i = 0; i < plain; ++i)
            made->addGraphic(squarePath(0, 0));
        for (std::size_t i = 0; i < dashed; ++i)
            made->addGraphic(squarePath(0, 0, dashes({2, 2})));
        return made;
    };
    const Ref<VLDLayer> plainFirst = layerOf(VLDUnits::kInches, 0, 2);
    const Ref<VLDLayer> metric = layerOf(VLDUnits::kMillimeters, 1, 1);
    const Ref<VLDLayer> dashedInches = layerOf(VLDUnits::kInches, 3, 0);
    const std::vector<Ref<VLDLayer>> layers{plainFirst, metric, dashedInches};

    // Without a master the first layer masters the styles, the first with dashes the line types.
    EXPECT_EQ(DXFDrawing::styleGraphics(layers, nullptr).masterLayer, plainFirst.get());
    // All graphics of the three layers count here, 2 + 2 + 3, whatever their units.
    EXPECT_EQ(DXFDrawing::styleGraphics(layers, nullptr).graphics.size(), 7u);
    EXPECT_EQ(DXFDrawing::lineTypeGraphics(layers, nullptr).masterLayer, metric.get());
    // Only dashed graphics count for line types: none of the first layer, 1 of the metric one and
    // 3 of the last.
    EXPECT_EQ(DXFDrawing::lineTypeGraphics(layers, nullptr).graphics.size(), 4u);
    // With one, only layers of its scale count.
    EXPECT_EQ(DXFDrawing::styleGraphics(layers, plainFirst.get()).graphics.size(), 5u);
    // The master is in inches, so the metric layer drops out: 2 + 3 graphics remain for the styles
    // above and 0 + 3 dashed ones here.
    EXPECT_EQ(DXFDrawing::lineTypeGraphics(layers, plainFirst.get()).graphics.size(), 3u);

    // The limit is looked at before each layer: one layer past it is still taken whole.
    const Ref<VLDLayer> crowded = layerOf(VLDUnits::kInches, 25000, 0);
    // With the second layer included the size would be 25003. It is left out because the first one
    // alone has already reached the limit.
    EXPECT_EQ(DXFDrawing::lineTypeGraphics({crowded, dashedInches}, nullptr).graphics.size(), 25000u);
}

namespace {

// A text in the family, 16 points.
Ref<VLDTextArea> textIn(const char* family, const platform::Rect& box) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::FontManager::fontWithFamily(family, 0, 5, 16));
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->setVLDContents(platform::make<platform::AttributedString>("Plan", attributes));
    area->setHiddenBounds(box);
    area->makeBoundsValid();
    return area;
}

// Adds the members in the order given. An empty list makes an empty group, from which the deep
// nesting test starts. Without a name the group stays unnamed, and the writer then lists it under
// "*_" and its handle.
Ref<VLDGroup> groupOfGraphics(const std::vector<Ref<VLDGraphic>>& members, const char* name = nullptr) {
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    static std::uint32_t nextTag = 0x900;
    group->setGraphicTag(++nextTag);
    group->setGraphicTagString(fmt::format("{:08X}", nextTag));
    if (name)
        group->setNameGraphic(std::string(name));
    for (const Ref<VLDGraphic>& member : members)
        group->groupAddGraphic(member);
    return group;
}

// The record of kind whose pair of code (5, the handle, unless told) holds value, as the text of its
// pairs up to the next group-0 pair; empty when there is none.
std::string recordWith(const std::string& text, const std::string& kind, const std::string& value,
                       const std::string& code = "5") {
    // Pairs are gathered from each code 0 on, and the gathering starts over at the next one unless
    // a pair has matched. Once set, matched stays true to the end of the record, so the pairs
    // after the match are returned too. The first matching record wins.
    std::istringstream lines(text);
    std::string codeLine;
    std::string valueLine;
    std::string record;
    bool ofKind = false;
    bool matched = false;
    while (std::getline(lines, codeLine) && std::getline(lines, valueLine)) {
        if (codeLine == "0") {
            if (matched)
                return record;
            ofKind = valueLine == kind;
            record.clear();
        }
        matched = matched || (ofKind && codeLine == code && valueLine == value);
        record += codeLine + "\n" + valueLine + "\n";
    }
    // The last record has no code 0 after it to return it from within the loop, so it is handed
    // out here.
    return matched ? record : std::string();
}

} // namespace

TEST_F(DXFDrawingWriterTest, TheStandardTextStyleTakesTheFontTheTextsUse) {
    layer(0).addGraphic(textIn("DejaVu Serif", platform::makeRect(0, 0, 100, 30)));
    layer(1).addGraphic(textIn("DejaVu Serif", platform::makeRect(0, 40, 100, 30)));
    const std::string text = exported();
    // Styles are looked up by name, which a STYLE record keeps under code 2, instead of by handle.
    // Code 3 of the same record holds the font.
    const std::string record = recordWith(text, "STYLE", "Standard", "2");
    ASSERT_FALSE(record.empty());
    EXPECT_NE(record.find("\n3\nDejaVu Serif\n"), std::string::npos) << "not the template's txt: " << record;
    EXPECT_EQ(record.find("\n3\ntxt\n"), std::string::npos);
}

TEST_F(DXFDrawingWriterTest, NestedGroupsAreListedInTheGroupDictionaryAndReadBackNested) {
    // The dashed square is no group's first member: its dashes still need their line type.
    const Ref<VLDGroup> inner =
        groupOfGraphics({squarePath(20, 0), squarePath(40, 0, dashes({5, 1}))}, "Door");
    const Ref<VLDGroup> outer = groupOfGraphics({squarePath(0, 0), inner});
    layer(0).addGraphic(outer);
    // Another group of the name in another case, written first as its layer stands on top.
    layer(1).addGraphic(groupOfGraphics({squarePath(60, 0)}, "door"));
    const std::string text = exported();
    ASSERT_FALSE(text.empty());
    const std::vector<std::string> groupHandles = [&] {
        std::vector<std::string> handles;
        // The searched text is 11 characters long, so the handle begins at at + 11 and runs to the
        // next newline. The handles are collected in file order: the group "door" of the second
        // layer, then the outer group, then the inner one.
        for (std::size_t at = text.find("\n0\nGROUP\n5\n"); at != std::string::npos;
             at = text.find("\n0\nGROUP\n5\n", at + 1))
            handles.push_back(text.substr(at + 11, text.find('\n', at + 11) - at - 11));
        return handles;
    }();
    ASSERT_EQ(groupHandles.size(), 3u);
    // The templates' root dictionary names the group dictionary; the groups are listed there and owned
    // by it, the outer group before the inner, each under a name of its own.
    const std::string dictionary = recordWith(text, "DICTIONARY", "C");
    // Code 3 gives an entry's name and code 350 its group. "door" comes first and keeps its name;
    // "Door" differs only in case, so its handle is appended, as in "Door_2F" for handle 2F. The
    // outer group has no name and gets "*_" with its handle.
    EXPECT_NE(dictionary.find("3\ndoor\n350\n" + groupHandles[0] + "\n3\n*_" + groupHandles[1] + "\n350\n" +
                              groupHandles[1] + "\n3\nDoor_" + groupHandles[2] + "\n350\n" + groupHandles[2] +
                              "\n"),
              std::string::npos)
        << dictionary;
    const std::string layouts = recordWith(text, "DICTIONARY", "D");
    EXPECT_EQ(layouts.find("GROUP"), std::string::npos) << "the layout dictionary is left alone";
    for (const std::string& handle : groupHandles) {
        const std::string group = recordWith(text, "GROUP", handle);
        EXPECT_NE(group.find("102\n{ACAD_REACTORS\n330\nC\n102\n}\n330\nC\n"), std::string::npos) << group;
    }
    // The outer group also lists what its nested group holds: three squares with an outline and a
    // fill each make 6 handles. The inner group has two squares and so 4.
    EXPECT_EQ(valuesOfCode(recordWith(text, "GROUP", groupHandles[1]), "340").size(), 6u)
        << "three outlines and three HATCHes";
    EXPECT_EQ(valuesOfCode(recordWith(text, "GROUP", groupHandles[2]), "340").size(), 4u);

    // The cut begins with a newline, so the first pair read is an empty code with the value
    // ENTITIES, and all pairs after it are in step. Leaving out the sections before it means that
    // only line types used by entities are counted.
    const std::vector<std::string> lineTypes = valuesOfCode(text.substr(text.find("\nENTITIES\n")), "6");
    EXPECT_EQ(std::count_if(lineTypes.begin(), lineTypes.end(),
                            [](const std::string& name) { return name.rfind("Dash_", 0) == 0; }),
              1)
        << "the dashed member's outline";

    const platform::PlistData bytes(text.begin(), text.end());
    const Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(bytes, 0, nullptr, 98371);
    ASSERT_TRUE(drawing);
    // The layers are read only after this step. The raw entities, which entityCounts looks at, do
    // not need it.
    drawing->crosslinkDXFInformation();
    std::vector<VLDGroup*> read;
    for (const Ref<VLDLayer>& each : drawing->vldLayers())
        for (const Ref<VLDGraphic>& graphic : each->layerGraphics())
            if (auto* group = dynamic_cast<VLDGroup*>(graphic.get()))
                read.push_back(group);
    ASSERT_EQ(read.size(), 2u);
    // The outer group has three members, the outline and the fill of its square and the inner
    // group, while the "door" group has only two. The count tells them apart without relying on
    // the order of the layers.
    VLDGroup* readOuter = read[0]->groupArray().size() == 3 ? read[0] : read[1];
    // Each square reads back as its outline and its fill.
    std::size_t nestedGroups = 0;
    for (const Ref<VLDGraphic>& member : readOuter->groupArray())
        if (auto* nested = dynamic_cast<VLDGroup*>(member.get())) {
            ++nestedGroups;
            EXPECT_EQ(nested->groupArray().size(), 4u) << "the two squares of the inner group";
        }
    EXPECT_EQ(nestedGroups, 1u);
    EXPECT_EQ(readOuter->groupArray().size(), 3u) << "the outer square and the inner group";
}

TEST_F(DXFDrawingWriterTest, AGroupNestedTenThousandDeepIsWritten) {
    Ref<VLDGroup> outer = groupOfGraphics({});
    VLDGroup* innermost = outer.get();
    // Together with the outer group the 9999 rounds make 10000. Each new group is kept alive by
    // its parent once next goes out of scope, so the plain pointer to the innermost stays valid.
    for (int depth = 1; depth < 10000; ++depth) {
        const Ref<VLDGroup> next = groupOfGraphics({});
        innermost->groupAddGraphic(next);
        innermost = next.get();
    }
    innermost->groupAddGraphic(squarePath(0, 0));
    layer(0).addGraphic(outer);
    const std::string text = exported();
    EXPECT_EQ(entityCounts(text)["LWPOLYLINE"], 1);
    std::size_t groups = 0;
    for (std::size_t at = text.find("\n0\nGROUP\n"); at != std::string::npos;
         at = text.find("\n0\nGROUP\n", at + 1))
        ++groups;
    EXPECT_EQ(groups, 10000u);
    // The file opens again, the square in groups as deep as the reader nests them.
    const platform::PlistData bytes(text.begin(), text.end());
    const Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(bytes, 0, nullptr, 98371);
    ASSERT_TRUE(drawing);
    drawing->crosslinkDXFInformation();
    std::size_t topGroups = 0;
    std::size_t loose = 0;
    for (const Ref<VLDLayer>& each : drawing->vldLayers())
        for (const Ref<VLDGraphic>& graphic : each->layerGraphics())
            (dynamic_cast<VLDGroup*>(graphic.get()) ? topGroups : loose) += 1;
    EXPECT_GE(topGroups, 1u);
    EXPECT_EQ(loose, 0u);
    // Taken apart from the top, so that releasing the chain does not recurse either.
    layer(0).removeGraphic(*outer);
    // The member is retained before it is removed from its parent, or it could be released
    // together with everything below it. Assigning it to outer then releases a parent that is
    // already empty, so one group goes per round. The loop ends at the innermost group, whose
    // first member is the square and no group.
    while (!outer->groupArray().empty()) {
        const Ref<VLDGroup> member =
            Ref<VLDGroup>::retaining(dynamic_cast<VLDGroup*>(outer->groupArray().front().get()));
        if (!member)
            break;
        outer->groupRemoveGraphicAtIndex(0);
        outer = member;
    }
}

TEST_F(DXFDrawingWriterTest, EveryReleasePassesTheAuditOfAnIndependentReader) {
    // The independent reader is optional: without it the test is skipped, not failed.
    const std::optional<std::string> python = dxfexport::ezdxfPython();
    if (!python)
        GTEST_SKIP() << "ezdxf is not installed (python3-ezdxf)";
    const Ref<VLDCircle> circle = platform::make<VLDCircle>();
    circle->bezCreateWithRect(platform::makeRect(30, 30, 20, 20));
    const Ref<VLDOval> oval = platform::make<VLDOval>();
    oval->bezCreateWithRect(platform::makeRect(60, 30, 40, 20));
    layer(0).addGraphic(groupOfGraphics(
        {squarePath(0, 0, dashes({4, 2})), groupOfGraphics({circle, squarePath(20, 0)}, "Door")}));
    layer(0).addGraphic(textIn("DejaVu Serif", platform::makeRect(0, 60, 100, 30)));
    layer(1).addGraphic(oval);
    layer(1).addGraphic(squarePath(80, 80, dashes({3, 1})));
    // A second group of the same name.
    layer(1).addGraphic(groupOfGraphics({squarePath(120, 0), squarePath(140, 0)}, "Door"));
    const platform::TemporaryFolder folder;
    const struct Case {
        std::int32_t revision;
        const char* templateName;
    } cases[] = {{98367, "AutoCAD_R12"},  {98368, "AutoCAD_2000"}, {98369, "AutoCAD_2004"},
                 {98370, "AutoCAD_2007"}, {98371, "AutoCAD_2010"}, {98372, "AutoCAD_2013"},
                 {98373, "AutoCAD_2018"}};
    for (const auto& [revision, templateName] : cases) {
        record->setDXFExportRevision(revision);
        const std::string text = exported();
        ASSERT_FALSE(text.empty()) << revision;
        const std::string file = folder.path() + "/" + std::to_string(revision) + ".dxf";
        const std::string report = folder.path() + "/" + std::to_string(revision) + ".txt";
        // The temporary stream is closed at the end of the statement, so the whole text is on disk
        // before the program opens it. Binary mode keeps the newlines as they were written.
        std::ofstream(file, std::ios::binary) << text;
        std::string reason;
        const std::string original = (kTemplates / (std::string(templateName) + ".dxf")).string();
        // The script gets the exported file, a path for its report and the template of the same
        // release. Whether it succeeded decides the check; the report is read afterwards only to
        // show what was found. A run may take two minutes at most.
        const bool sound =
            platform::runExternalProgram({*python, "-c", dxfexport::kAuditScript, file, report, original},
                                         std::chrono::minutes(2), &reason);
        std::ifstream in(report);
        const std::string found((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(sound) << revision << ": " << reason << "\n" << found;
    }
}

// R12 has no true colours, MTEXT or HATCH: colours go as their nearest numbers, texts as TEXT lines and
// solid fills as SOLID pieces, a hole left open; black is the foreground colour, never BYBLOCK.
TEST_F(DXFDrawingWriterTest, R12WritesColourNumbersTextsAndSolidFills) {
    const Ref<VLDBezier> holed = squarePath(0, 0);
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->appendRect(platform::makeRect(0, 0, 30, 30));
    outline->appendRect(platform::makeRect(10, 10, 10, 10));
    holed->setBezPath(outline);
    // Starts from the square's own style, so line and fill stay turned on and only the colours and
    // the winding rule change.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*holed->graphicStyle());
    style->setLineColor(platform::Color::calibratedRGB(0, 0, 0));
    style->setFillColor(platform::Color::calibratedRGB(1, 0, 0));
    // Both rectangles are appended in the same way, so it takes the even-odd rule to make the
    // inner one a hole: a point in it lies inside two outlines, an even number, and is left
    // unfilled.
    style->setVLDWindingRule(static_cast<unsigned>(platform::WindingRule::evenOdd));
    holed->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    layer(0).addGraphic(holed);
    const Ref<VLDTextArea> text = textIn("DejaVu Serif", platform::makeRect(0, 60, 200, 60));
    // The new contents take over the attributes of the first character, so the text keeps the font
    // that textIn gave it.
    text->setVLDContents(platform::make<platform::AttributedString>(
        "Plan\nSection", text->vldContents()->attributesAtIndex(0)));
    layer(0).addGraphic(text);
    record->setDXFExportRevision(VLDExport::kDXFReleaseR12);
    const std::string written = exported();
    ASSERT_FALSE(written.empty());
    const std::string entities = written.substr(written.find("\nENTITIES\n"));
    EXPECT_EQ(entities.find("\n420\n"), std::string::npos) << "no true colours";
    EXPECT_EQ(entities.find("\n0\nMTEXT\n"), std::string::npos);
    EXPECT_EQ(entities.find("\n0\nHATCH\n"), std::string::npos);
    EXPECT_EQ(entities.find("\n62\n0\n"), std::string::npos) << "nothing BYBLOCK";
    EXPECT_NE(entities.find("\n0\nPOLYLINE\n"), std::string::npos);
    std::vector<std::string> lines;
    double solidArea = 0;
    std::istringstream pairs(entities);
    std::string code;
    std::string value;
    std::string kind;
    std::vector<double> xs;
    std::vector<double> ys;
    // Adds the area of the record just ended if it was a SOLID with four corners, and empties the
    // corner lists in any case, so nothing is carried into the next record.
    const auto closeRecord = [&] {
        if (kind == "SOLID" && xs.size() == 4 && ys.size() == 4) {
            // Corners 1, 2, 4, 3 run around the piece.
            const double x[] = {xs[0], xs[1], xs[3], xs[2]};
            const double y[] = {ys[0], ys[1], ys[3], ys[2]};
            // Twice the area by the cross products of neighbouring corners. A 10 by 10 square
            // stored as (0,0), (10,0), (0,10), (10,10) is walked as (0,0), (10,0), (10,10),
            // (0,10), which sums to 200 and so gives 100. The absolute value makes the direction
            // of the walk irrelevant.
            double twice = 0;
            for (int i = 0; i < 4; ++i)
                twice += x[i] * y[(i + 1) % 4] - x[(i + 1) % 4] * y[i];
            solidArea += std::fabs(twice) / 2;
        }
        xs.clear();
        ys.clear();
    };
    std::vector<std::string> solidColours;
    while (std::getline(pairs, code) && std::getline(pairs, value)) {
        if (code == "0") {
            // Called before kind is replaced, since it judges the record that ends here. The
            // section's closing record ends the last entity in the same way, so no call is needed
            // after the loop.
            closeRecord();
            kind = value;
        } else if (kind == "SOLID" && code >= "10" && code <= "13") {
            // Codes 10 to 13 hold the x values of the four corners and 20 to 23 the y values, each
            // in the order of the corners.
            xs.push_back(std::stod(value));
        } else if (kind == "SOLID" && code >= "20" && code <= "23") {
            ys.push_back(std::stod(value));
        } else if (kind == "SOLID" && code == "62") {
            solidColours.push_back(value);
        } else if (kind == "TEXT" && code == "1") {
            lines.push_back(value);
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Plan", "Section"})) << "a TEXT a line";
    // The points in one document unit. An area grows with the square of the length, hence the
    // factor twice: 900 less the hole's 100 leaves 800, while a filled hole would give 900.
    const double points = layer(0).nativeLengthFromDocLength(1);
    EXPECT_NEAR(solidArea * points * points, 30 * 30 - 10 * 10, 1e-6) << "the square less its hole";
    // front() needs at least one element, so an empty list has to stop the test here.
    ASSERT_FALSE(solidColours.empty());
    EXPECT_EQ(solidColours.front(), "1") << "red is number 1";
}
