#include "exchange/export/VLDExportWriter.h"

#include "attributes/VLDDashPattern.h"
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
#include "exchange/export/ExportResourceHooks.h"
#include "exchange/export/VLDExport.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDOval.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/ErrorInfo.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

using platform::Ref;

namespace {

const std::filesystem::path kTemplates =
    std::filesystem::path(VELONMAR_FIXTURES_DIR) / ".." / ".." / "resources" / "shared" / "DXF";

// The templates are read from folder, whatever folder of the resources the writer names.
void installTemplatesFrom(const std::filesystem::path& folder) {
    struct TemplateFolder final : ExportResourceHooks {
        std::optional<std::filesystem::path> resourcePath(std::string_view,
                                                          std::string_view name) const override {
            return folder / std::string(name);
        }
        std::filesystem::path folder;
    };
    static TemplateFolder templates;
    templates.folder = folder;
    installExportResourceHooks(&templates);
}

Ref<const VLDDashPattern> dashes(std::vector<double> lengths) {
    const Ref<VLDMutableDashPattern> pattern = platform::make<VLDMutableDashPattern>();
    pattern->setDash(true);
    pattern->setPatternDash(std::move(lengths));
    return VLDDashPattern::withDashPattern(*pattern);
}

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
    graphic->setGraphicTag(++nextTag);
    graphic->setGraphicTagString(fmt::format("{:08X}", nextTag));
    return graphic;
}

// The values of every pair of code in the text.
std::vector<std::string> valuesOfCode(const std::string& text, const std::string& code) {
    std::vector<std::string> values;
    std::istringstream lines(text);
    std::string codeLine;
    std::string value;
    while (std::getline(lines, codeLine) && std::getline(lines, value))
        if (codeLine == code)
            values.push_back(value);
    return values;
}

std::string headerValue(const std::string& text, const std::string& variable) {
    const std::size_t at = text.find("9\n" + variable + "\n");
    if (at == std::string::npos)
        return {};
    std::istringstream rest(text.substr(at));
    std::string line;
    std::getline(rest, line);
    std::getline(rest, line);
    std::getline(rest, line);
    std::getline(rest, line);
    return line;
}

std::map<std::string, int> entityCounts(const std::string& text) {
    const platform::PlistData bytes(text.begin(), text.end());
    Ref<const platform::ErrorInfo> error;
    const Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(bytes, 0, &error, 98371);
    std::map<std::string, int> counts;
    EXPECT_TRUE(drawing) << (error ? error->failureReason() : "");
    if (!drawing || !drawing->dxfEntities())
        return counts;
    for (const Ref<DXFEntity>& entity : drawing->dxfEntities()->dxfEntities())
        ++counts[entity->entityType().value_or("?")];
    return counts;
}

class DXFDrawingWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        installTemplatesFrom(kTemplates);
        document = documentWithLayers({namedLayer("Walls", VLDLayer::kLayerStateActive),
                                       namedLayer("Notes", VLDLayer::kLayerStateOff)});
        record->setExportFileType(kDocumentTypeDXF);
    }
    void TearDown() override { installExportResourceHooks(nullptr); }

    std::string exported(Ref<const platform::ErrorInfo>* error = nullptr) {
        Ref<const platform::ErrorInfo> failure;
        const std::optional<platform::PlistData> data =
            VLDExportData(*document, *record).exportDataWithType(kDocumentTypeDXF, error ? error : &failure);
        return data ? std::string(data->begin(), data->end()) : std::string();
    }
    VLDLayer& layer(std::size_t index) { return *document->layers()[index]; }

    OutputAppHooks services;
    Ref<VLDDocument> document;
    Ref<VLDExport> record = VLDExport::make();
};

} // namespace

TEST_F(DXFDrawingWriterTest, FillsTheTemplateOfTheRelease) {
    layer(1).setLayerName(std::string("Notes: A/B"));
    layer(0).addGraphic(squarePath(0, 0, dashes({4, 2})));
    layer(1).addGraphic(squarePath(40, 0, dashes({4, 2})));
    layer(1).addGraphic(squarePath(80, 0));
    std::ifstream in(kTemplates / "AutoCAD_2010.dxf");
    const std::string templateText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string text = exported();
    ASSERT_FALSE(text.empty());
    const std::size_t headerEnd = templateText.find("$EXTMIN");
    EXPECT_EQ(text.substr(0, headerEnd), templateText.substr(0, headerEnd)) << "the template's header";
    EXPECT_EQ(text.substr(text.size() - 6), "0\nEOF\n");
    EXPECT_EQ(text.find('\r'), std::string::npos);

    // Every handle is unique and below the seed the header names.
    std::set<std::string> seen;
    std::uint64_t largest = 0;
    for (const std::string& handle : valuesOfCode(text.substr(text.find("\n0\nENDSEC\n") + 1), "5")) {
        EXPECT_TRUE(seen.insert(handle).second) << "handle " << handle << " written twice";
        largest = std::max<std::uint64_t>(largest, std::stoull(handle, nullptr, 16));
    }
    EXPECT_GT(std::stoull(headerValue(text, "$HANDSEED"), nullptr, 16), largest);

    const std::map<std::string, int> counts = entityCounts(text);
    EXPECT_EQ(counts.at("LWPOLYLINE"), 3);
    EXPECT_EQ(counts.at("HATCH"), 3);
    // Two graphics of one dash pattern share one line type.
    std::set<std::string> lineTypes;
    for (const std::string& name : valuesOfCode(text, "6"))
        if (name.rfind("Dash_", 0) == 0)
            lineTypes.insert(name);
    EXPECT_EQ(lineTypes.size(), 1u);
    // Characters DXF reserves in names are replaced, in the table and on the entities alike.
    for (const char* name : {"Walls", "Notes_ A_B"}) {
        EXPECT_NE(text.find("2\n" + std::string(name) + "\n"), std::string::npos) << name << " is a layer";
        EXPECT_NE(text.find("8\n" + std::string(name) + "\n"), std::string::npos)
            << name << " holds entities";
    }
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
    const Ref<VLDBezier> curve = squarePath(0, 80);
    const Ref<platform::BezierPath> bowed = platform::BezierPath::path();
    bowed->moveTo({0, 80});
    bowed->curveTo({40, 80}, {10, 100}, {30, 100});
    curve->setBezPath(bowed);
    layer(1).addGraphic(curve);
    const struct Case {
        std::int32_t revision;
        const char* release;
    } cases[] = {{98367, "AC1009"}, {98368, "AC1015"}, {98369, "AC1018"},
                 {98370, "AC1021"}, {98371, "AC1024"}, {98372, "AC1027"}};
    for (const Case& c : cases) {
        record->setDXFExportRevision(c.revision);
        const std::string text = exported();
        ASSERT_FALSE(text.empty()) << c.release;
        EXPECT_EQ(headerValue(text, "$ACADVER"), c.release);
        const std::map<std::string, int> counts = entityCounts(text);
        EXPECT_EQ(counts.count("CIRCLE") ? counts.at("CIRCLE") : 0, 1) << c.release;
        const bool r12 = c.revision == VLDExport::kDXFReleaseR12;
        EXPECT_EQ(counts.count("HATCH") ? counts.at("HATCH") : 0, r12 ? 0 : 3) << c.release;
        EXPECT_EQ(counts.count("ELLIPSE") ? counts.at("ELLIPSE") : 0, r12 ? 0 : 1) << c.release;
        EXPECT_EQ(counts.count("SPLINE") ? counts.at("SPLINE") : 0, r12 ? 0 : 1) << c.release;
        if (r12) {
            // Only what R12 knows: the polylines as POLYLINE with their vertices, which read back whole.
            for (const char* kind : {"LWPOLYLINE", "ELLIPSE", "SPLINE", "HATCH"})
                EXPECT_EQ(text.find(std::string("\n0\n") + kind + "\n"), std::string::npos) << kind;
            // The reader keeps POLYLINE records as records of no written kind.
            EXPECT_EQ(counts.count("?") ? counts.at("?") : 0, 4) << "four polylines read back";
        }
    }
}

TEST_F(DXFDrawingWriterTest, HeaderStatesUnitsAndExtent) {
    const Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    scale->setOrigin({0, 0});
    scale->setScaleScale(1);
    scale->setUnits(platform::make<VLDUnits>(VLDUnits::kMillimeters));
    for (const Ref<VLDLayer>& each : document->layers())
        each->setWithoutUndoVLDScale(scale);
    layer(0).addGraphic(squarePath(0, 0));
    const std::string text = exported();
    EXPECT_EQ(headerValue(text, "$INSUNITS"), "4");
    const double mm = 25.4 / 72;
    EXPECT_NEAR(std::stod(headerValue(text, "$EXTMAX")), 10 * mm, 1e-6) << "ten points in millimetres";
}

TEST_F(DXFDrawingWriterTest, FailuresSayWhy) {
    layer(0).addGraphic(squarePath(0, 0));
    const std::filesystem::path broken =
        std::filesystem::temp_directory_path() / "velonmar-dxf-broken-templates";
    std::filesystem::create_directories(broken);
    std::ofstream(broken / "AutoCAD_2010.dxf") << "0\nSECTION\n2\nHEADER\n0\nENDSEC\n";
    std::ofstream(broken / "AutoCAD_2013.dxf") << "0\nSECTION\n2\nTABLES\n0\nENDSEC\n0\nEOF\n";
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
        installTemplatesFrom(c.templates);
        record->setDXFExportLayers(c.layers);
        record->setDXFExportRevision(c.revision);
        Ref<const platform::ErrorInfo> error;
        EXPECT_TRUE(exported(&error).empty()) << c.what;
        ASSERT_TRUE(error) << c.what;
        EXPECT_FALSE(error->failureReason().empty()) << c.what;
        layer(0).setLayerState(VLDLayer::kLayerStateActive);
    }
    std::filesystem::remove_all(broken);
}

TEST(DXFDrawingTables, ScalesAndLimitsChooseTheGraphicsOfTheTables) {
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
    EXPECT_EQ(DXFDrawing::styleGraphics(layers, nullptr).graphics.size(), 7u);
    EXPECT_EQ(DXFDrawing::lineTypeGraphics(layers, nullptr).masterLayer, metric.get());
    EXPECT_EQ(DXFDrawing::lineTypeGraphics(layers, nullptr).graphics.size(), 4u);
    // With one, only layers of its scale count.
    EXPECT_EQ(DXFDrawing::styleGraphics(layers, plainFirst.get()).graphics.size(), 5u);
    EXPECT_EQ(DXFDrawing::lineTypeGraphics(layers, plainFirst.get()).graphics.size(), 3u);

    // The limit is looked at before each layer: one layer past it is still taken whole.
    const Ref<VLDLayer> crowded = layerOf(VLDUnits::kInches, 25000, 0);
    EXPECT_EQ(DXFDrawing::lineTypeGraphics({crowded, dashedInches}, nullptr).graphics.size(), 25000u);
}
