// DXF files opened and exported again, then opened once more: what the second file holds is what the
// first held, and the second opening draws as the first did.
#include "exchange/export/VLDExportWriter.h"

#include "document/DocumentFakes.h"
#include "document/DocumentTypes.h"
#include "document/OutputFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/DXFDrawing.h"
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
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// The picture size both openings are drawn at.
constexpr int kWide = 200;
constexpr int kHigh = 150;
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

platform::Rect drawnBounds(VLDDocument& document) {
    std::optional<platform::Rect> all;
    for (const Ref<VLDLayer>& layer : document.layers())
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            all = all ? platform::unionRect(*all, graphic->hiddenBounds()) : graphic->hiddenBounds();
    return all.value_or(platform::Rect{});
}

// The document's graphics drawn with the program's own drawing, the canvas area fitted to the picture.
Ref<platform::BitmapImageRep> drawn(VLDDocument& document, const platform::Rect& area) {
    Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        kWide, kHigh, 8, 4, true, false, platform::kCalibratedRGBColorSpace, 4 * kWide);
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    context->fillRect({{0, 0}, {kWide, kHigh}}, *platform::Color::calibratedWhite(1, 1));
    const double scale = std::min(kWide / area.size.width, kHigh / area.size.height) * 0.9;
    platform::AffineTransform fit = platform::AffineTransform::translation(-area.origin.x, -area.origin.y);
    fit.appendTransform(platform::AffineTransform::scaling(scale, scale));
    fit.appendTransform(platform::AffineTransform::translation(kWide * 0.05, kHigh * 0.05));
    context->saveGraphicsState();
    context->concatenate(fit);
    for (const Ref<VLDLayer>& layer : document.layers())
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            graphic->drawWithRect(*context, area, VLDColorModification::noColorMod(), true);
    context->restoreGraphicsState();
    context->flushGraphics();
    return bitmap;
}

double rmse(const platform::BitmapImageRep& a, const platform::BitmapImageRep& b) {
    double sum = 0;
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            unsigned pa[5] = {};
            unsigned pb[5] = {};
            a.getPixel(x, y, pa);
            b.getPixel(x, y, pb);
            for (int c = 0; c < 3; ++c) {
                const double delta = (static_cast<double>(pa[c]) - static_cast<double>(pb[c])) / 255.0;
                sum += delta * delta;
            }
        }
    return std::sqrt(sum / (3.0 * kWide * kHigh));
}

class DXFRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override { dxfexport::installTemplatesFrom(dxfexport::kTemplates); }
    void TearDown() override { installExportResourceHooks(nullptr); }

    OutputAppHooks services;
};

} // namespace

TEST_F(DXFRoundTripTest, Explore) {
    for (const char* name : {"ezdxf-round-trip-line-text-arc.dxf", "ezdxf-round-trip-hole-gradient.dxf",
                             "ezdxf-round-trip-bulge.dxf"}) {
        const std::string original = dxfFixtureText(name);
        const Ref<VLDDocument> first = opened(original);
        const std::string again = exported(*first);
        std::ofstream("/tmp/dxfexp-" + std::string(name)) << again;
        for (const Record& record : entitiesOf(again)) {
            std::string line = record.type;
            for (const auto& [code, value] : record.pairs)
                if (code == "10" || code == "20" || code == "11" || code == "21" || code == "40" ||
                    code == "41" || code == "42" || code == "50" || code == "51" || code == "1" ||
                    code == "91" || code == "92" || code == "93" || code == "470")
                    line += " " + code + "=" + value;
            std::printf("%s %s\n", name, line.c_str());
        }
        std::printf("units %s\n", dxfexport::headerValue(again, "$INSUNITS").c_str());
    }
}
TEST_F(DXFRoundTripTest, ExploreDraw) {
    const Ref<VLDDocument> first = opened(dxfFixtureText("ezdxf-round-trip-hole-gradient.dxf"));
    const Ref<VLDDocument> second = opened(exported(*first));
    const platform::Rect area = drawnBounds(*first);
    std::printf("rmse %g types %zu\n", rmse(*drawn(*first, area), *drawn(*second, area)),
                recordsOfType({}, "X").size());
}
#include "text/VLDTextArea.h"
#include "platform/AttributedString.h"
#include "platform/Font.h"
TEST_F(DXFRoundTripTest, ExploreText) {
    Ref<VLDDocument> doc = opened(dxfFixtureText("ezdxf-round-trip-line-text-arc.dxf"));
    for (int round = 0; round < 3; ++round) {
        for (const Ref<VLDLayer>& layer : doc->layers())
            for (const Ref<VLDGraphic>& g : layer->layerGraphics())
                if (auto* t = dynamic_cast<VLDTextArea*>(g.get())) {
                    auto f = t->vldContents()->attributesAtIndex(0).font();
                    std::printf("round %d size %g family %s\n", round, f->pointSize(), f->familyName().c_str());
                }
        const std::string text = exported(*doc);
        for (const Record& r : recordsOfType(entitiesOf(text), "MTEXT"))
            std::printf("  40=%s\n", r.text("40").value_or("-").c_str());
        doc = opened(text);
    }
}
