// DXF files opened and exported again, then opened once more: what the second file holds is what the
// first held, and the second opening draws as the first did.
#include "exchange/export/VLDExportWriter.h"

#include "document/DocumentFakes.h"
#include "document/DocumentTypes.h"
#include "document/OutputFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/DXFDrawing.h"
#include "exchange/SVGRenderChecks.h"
#include "exchange/dxf/model/DXFImportedDrawing.h"
#include "exchange/dxf/output/DXFExportChecks.h"
#include "exchange/export/ExportResourceHooks.h"
#include "exchange/export/VLDExport.h"
#include "foundation/VLDColorModification.h"
#include "model/VLDGraphic.h"

#include "platform/AffineTransform.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/ExternalProgram.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using platform::Ref;

namespace {

using svgrender::kHigh;
using svgrender::kWide;

// Two drawings of one file differ by no more than the rounding of their antialiased edges.
constexpr double kMostDrawnDifference = 0.01;
// Coordinates written with twelve digits come back within this.
constexpr double kCoordinateSlack = 1e-6;

// One DXF record: its type and its pairs in order.
struct Record {
    std::string type;
    std::vector<std::pair<std::string, std::string>> pairs;

    std::vector<double> values(const std::string& code) const {
        std::vector<double> found;
        for (const auto& [each, value] : pairs)
            if (each == code)
                found.push_back(std::stod(value));
        return found;
    }
    std::optional<std::string> text(const std::string& code) const {
        for (const auto& [each, value] : pairs)
            if (each == code)
                return value;
        return std::nullopt;
    }
};

// The records of the ENTITIES section.
std::vector<Record> entitiesOf(const std::string& text) {
    std::vector<Record> records;
    std::istringstream lines(text);
    std::string code;
    std::string value;
    bool inside = false;
    while (std::getline(lines, code) && std::getline(lines, value)) {
        code.erase(0, code.find_first_not_of(' '));
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        if (code == "2" && value == "ENTITIES" && records.empty() && !inside) {
            inside = true;
            continue;
        }
        if (!inside)
            continue;
        if (code == "0") {
            if (value == "ENDSEC")
                break;
            records.push_back({value, {}});
        } else if (!records.empty()) {
            records.back().pairs.emplace_back(code, value);
        }
    }
    return records;
}

std::vector<Record> recordsOfType(const std::vector<Record>& records, const std::string& type) {
    std::vector<Record> found;
    for (const Record& record : records)
        if (record.type == type)
            found.push_back(record);
    return found;
}

// The file opened as the program opens it: its layers in a document.
Ref<VLDDocument> opened(const std::string& text) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(text);
    std::vector<Ref<VLDLayer>> layers = drawing ? drawing->vldLayers() : std::vector<Ref<VLDLayer>>{};
    return documentWithLayers(std::move(layers));
}

std::string exported(VLDDocument& document, std::int32_t revision = VLDExport::kDXFRelease2010) {
    const Ref<VLDExport> record = VLDExport::make();
    record->setExportFileType(kDocumentTypeDXF);
    record->setDXFExportRevision(revision);
    Ref<const platform::ErrorInfo> failure;
    const std::optional<platform::PlistData> data =
        VLDExportData(document, *record).exportDataWithType(kDocumentTypeDXF, &failure);
    EXPECT_TRUE(data) << (failure ? failure->failureReason() : "");
    return data ? std::string(data->begin(), data->end()) : std::string();
}

// Where the file's origin lies on the canvas: each opening places the drawing by the file's extent.
platform::Point fileOrigin(VLDDocument& document) {
    const std::vector<Ref<VLDLayer>>& layers = document.layers();
    return layers.empty() ? platform::Point{} : layers.front()->vldScale()->origin();
}

// The extent of the graphics, measured from the file's origin.
platform::Rect drawnBounds(VLDDocument& document) {
    std::optional<platform::Rect> all;
    for (const Ref<VLDLayer>& layer : document.layers())
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            all = all ? platform::unionRect(*all, graphic->hiddenBounds()) : graphic->hiddenBounds();
    platform::Rect extent = all.value_or(platform::Rect{});
    extent.origin = extent.origin - fileOrigin(document);
    return extent;
}

// The document's graphics drawn with the program's own drawing, the area (from the file's origin) fitted to
// the picture.
Ref<platform::BitmapImageRep> drawn(VLDDocument& document, const platform::Rect& area) {
    Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        kWide, kHigh, 8, 4, true, false, platform::kCalibratedRGBColorSpace, 4 * kWide);
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    context->fillRect({{0, 0}, {kWide, kHigh}}, *platform::Color::calibratedWhite(1, 1));
    const double scale = std::min(kWide / area.size.width, kHigh / area.size.height) * 0.9;
    const platform::Point origin = fileOrigin(document);
    platform::AffineTransform fit =
        platform::AffineTransform::translation(-origin.x - area.origin.x, -origin.y - area.origin.y);
    fit.appendTransform(platform::AffineTransform::scaling(scale, scale));
    fit.appendTransform(platform::AffineTransform::translation(kWide * 0.05, kHigh * 0.05));
    context->saveGraphicsState();
    context->concatenate(fit);
    for (const Ref<VLDLayer>& layer : document.layers())
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            graphic->drawWithRect(*context, graphic->hiddenBounds(), VLDColorModification::noColorMod(),
                                  true);
    context->restoreGraphicsState();
    context->flushGraphics();
    return bitmap;
}

class DXFRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override { dxfexport::installTemplatesFrom(dxfexport::kTemplates); }
    void TearDown() override { installExportResourceHooks(nullptr); }

    OutputAppHooks services;
};

} // namespace

TEST_F(DXFRoundTripTest, OpenedAndExportedAgainAFileKeepsWhatItHeld) {
    // What each file's entities must hold after every export: (type, code) -> values in order.
    struct Held {
        const char* type;
        const char* code;
        std::vector<double> values;
    };
    const struct Case {
        const char* fixture;
        const char* units;
        std::vector<Held> held;
        // Gradient names the file's HATCHes carry, in order.
        std::vector<std::string> gradients;
    } cases[] = {
        {"ezdxf-round-trip-line-text-arc.dxf",
         "4",
         {{"LINE", "10", {100}},
          {"LINE", "20", {50}},
          {"LINE", "11", {110}},
          {"LINE", "21", {50}},
          {"MTEXT", "40", {4}},
          // Its capitals' top, a text height above the TEXT's baseline, and the same when read back.
          {"MTEXT", "10", {100}},
          {"MTEXT", "20", {64}},
          {"ELLIPSE", "10", {130}},
          {"ELLIPSE", "20", {50}},
          // The quarter from 0 to 90 degrees: its axis along x, its parameters 0 to a quarter turn.
          {"ELLIPSE", "11", {10}},
          {"ELLIPSE", "21", {0}},
          {"ELLIPSE", "41", {0}},
          {"ELLIPSE", "42", {std::numbers::pi / 2}}},
         {}},
        {"ezdxf-round-trip-hole-gradient.dxf",
         "1",
         {// One HATCH of two paths, the hole's among them, then the gradient's of one.
          {"HATCH", "91", {2, 1}},
          {"HATCH", "10", {0, 200, 240, 240, 200, 210, 230, 230, 210, 0, 0, 260, 300, 300, 260, 0}}},
         {"LINEAR", "SPHERICAL"}},
        {"ezdxf-round-trip-bulge.dxf",
         "6",
         {{"LWPOLYLINE", "10", {50, 60, 65, 60, 50}},
          {"LWPOLYLINE", "20", {20, 20, 25, 30, 30}},
          // The half circle as two quarters, each a bulge of tan(pi/8), turning as the file's.
          {"LWPOLYLINE", "42", {std::tan(std::numbers::pi / 8), std::tan(std::numbers::pi / 8)}}},
         {}},
    };
    const std::optional<std::string> python = dxfexport::ezdxfPython();
    const platform::TemporaryFolder folder;
    for (const Case& c : cases) {
        const Ref<VLDDocument> first = opened(dxfFixtureText(c.fixture));
        const std::string once = exported(*first);
        const Ref<VLDDocument> second = opened(once);
        const std::string twice = exported(*second);
        for (const auto& [round, text] :
             {std::pair{"first export", &once}, std::pair{"second export", &twice}}) {
            const std::vector<Record> records = entitiesOf(*text);
            EXPECT_TRUE(recordsOfType(records, "SPLINE").empty()) << c.fixture << ", " << round;
            EXPECT_EQ(dxfexport::headerValue(*text, "$INSUNITS"), c.units) << c.fixture << ", " << round;
            for (const Held& held : c.held) {
                std::vector<double> found;
                for (const Record& record : recordsOfType(records, held.type)) {
                    const std::vector<double> values = record.values(held.code);
                    found.insert(found.end(), values.begin(), values.end());
                }
                ASSERT_EQ(found.size(), held.values.size())
                    << c.fixture << ", " << round << ": " << held.type << " code " << held.code;
                for (std::size_t i = 0; i < found.size(); ++i)
                    EXPECT_NEAR(found[i], held.values[i], kCoordinateSlack)
                        << c.fixture << ", " << round << ": " << held.type << " code " << held.code << " #"
                        << i;
            }
            std::vector<std::string> gradients;
            for (const Record& hatch : recordsOfType(records, "HATCH"))
                if (const std::optional<std::string> name = hatch.text("470"))
                    gradients.push_back(*name);
            if (!c.gradients.empty()) {
                EXPECT_EQ(gradients, c.gradients) << c.fixture << ", " << round;
            }
        }
        // The second opening draws as the first, its texts included.
        const platform::Rect area = drawnBounds(*first);
        ASSERT_GT(area.size.width, 0) << c.fixture;
        EXPECT_LT(svgrender::compare(*drawn(*first, area), *drawn(*second, area)).rmse, kMostDrawnDifference)
            << c.fixture;
        // And an independent reader finds nothing wrong with what was written.
        if (!python)
            continue;
        const std::string file = folder.path() + "/" + c.fixture;
        std::ofstream(file, std::ios::binary) << once;
        const std::string report = file + ".txt";
        const std::string original = (dxfexport::kTemplates / "AutoCAD_2010.dxf").string();
        std::string reason;
        const bool sound =
            platform::runExternalProgram({*python, "-c", dxfexport::kAuditScript, file, report, original},
                                         std::chrono::minutes(2), &reason);
        std::ifstream in(report);
        EXPECT_TRUE(sound) << c.fixture << ": " << reason << "\n"
                           << std::string(std::istreambuf_iterator<char>(in), {});
    }
}
