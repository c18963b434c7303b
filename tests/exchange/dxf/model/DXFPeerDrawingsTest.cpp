// Drawings written by ezdxf, an independent DXF library (tests/fixtures/exchange/dxf/make-fixtures.py
// made them): each opens into the layers, graphics and places its maker put there.
#include "exchange/DXFDrawing.h"

#include "document/VLDLayer.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// The drawings are in metres, ezdxf's default units.
constexpr double kPointsPerMetre = 72 / 0.0254;
// Arcs are drawn as cubics, whose extent passes the true circle by a few hundredths of a millimetre.
constexpr double kTolerance = 1e-3;

struct Placed {
    std::size_t layer;
    std::size_t graphic;
    const char* className;
    double x, y, width, height; // metres, the program's y running down from the drawing's top
};

struct PeerDrawing {
    const char* file;
    std::vector<std::string> layers;
    std::vector<std::size_t> counts;
    std::vector<Placed> placed;
};

const std::vector<PeerDrawing> kPeerDrawings = {
    // The half circle of bulge 1 drops 1 below its chord; bulge 0.5 bows a 2-long side out by 0.5.
    {"ezdxf-bulged-polylines.dxf",
     {"Outlines", "Defpoints", "0", "Paper"},
     {2, 0, 1, 0},
     {{0, 0, "VLDBezier", 0, 0, 2, 3}, {0, 1, "VLDBezier", 10, 0, 4.5, 2}, {2, 0, "VLDBezier", 20, 0, 2, 3}}},
    // The block's line sits on its own layer whatever layer inserts it; its base point (2, 3) is
    // subtracted, scale 2 doubles it and the turned insert is wrapped in a free transform.
    {"ezdxf-inserts-scaled-rotated.dxf",
     {"Marks", "Parts", "Defpoints", "0", "Paper"},
     {1, 3, 0, 0, 0},
     {{0, 0, "VLDLine", 0, 5, 1, 1},
      {1, 0, "VLDGroup", 10, 1, 1, 0},
      {1, 1, "VLDGroup", 20, 1, 2, 0},
      {1, 2, "VLDFreeTransformInteractive", 30, 0, 0, 1}}},
    {"ezdxf-codepage-ansi1252.dxf",
     {"Fenêtres", "Defpoints", "0", "Paper"},
     {1, 0, 0, 0},
     {{0, 0, "VLDLine", 0, 0, 4, 0}}},
    {"ezdxf-codepage-ansi932.dxf",
     {"窓", "Defpoints", "0", "Paper"},
     {1, 0, 0, 0},
     {{0, 0, "VLDLine", 0, 0, 4, 0}}},
    {"ezdxf-r2018-utf8.dxf",
     {"Tür ✓", "Defpoints", "0", "Paper"},
     {1, 0, 0, 0},
     {{0, 0, "VLDRectangle", 0, 0, 4, 2}}},
};

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(VELONMAR_FIXTURES_DIR) + "/exchange/dxf/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DXFPeerDrawings, OpenOnTheirLayersWithTheirGraphicsInPlace) {
    for (const PeerDrawing& peer : kPeerDrawings) {
        SCOPED_TRACE(peer.file);
        const std::string text = fixture(peer.file);
        ASSERT_FALSE(text.empty());
        Ref<const platform::ErrorInfo> error;
        const Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(
            platform::PlistData(text.begin(), text.end()), 0, &error, DXFDrawing::kExportRevision);
        ASSERT_TRUE(drawing) << (error ? error->recoverySuggestion() : "");
        drawing->crosslinkDXFInformation();
        const auto& layers = drawing->vldLayers();
        ASSERT_EQ(layers.size(), peer.layers.size());
        for (std::size_t i = 0; i < layers.size(); ++i) {
            EXPECT_EQ(layers[i]->layerName(), peer.layers[i]);
            EXPECT_EQ(layers[i]->layerGraphics().size(), peer.counts[i]) << peer.layers[i];
        }
        for (const Placed& placed : peer.placed) {
            ASSERT_LT(placed.graphic, layers[placed.layer]->layerGraphics().size());
            const VLDGraphic& graphic = *layers[placed.layer]->layerGraphics()[placed.graphic];
            EXPECT_EQ(graphic.className(), placed.className);
            const platform::Rect bounds = graphic.hiddenBounds();
            EXPECT_NEAR(bounds.origin.x / kPointsPerMetre, placed.x, kTolerance) << placed.className;
            EXPECT_NEAR(bounds.origin.y / kPointsPerMetre, placed.y, kTolerance) << placed.className;
            EXPECT_NEAR(bounds.size.width / kPointsPerMetre, placed.width, kTolerance) << placed.className;
            EXPECT_NEAR(bounds.size.height / kPointsPerMetre, placed.height, kTolerance) << placed.className;
        }
    }
}

// The decoded names came from bytes of the drawing's own code page, not from UTF-8 read as it stands.
TEST(DXFPeerDrawings, CodePageFixturesHoldTheirNamesInThatCodePage) {
    EXPECT_NE(fixture("ezdxf-codepage-ansi1252.dxf").find("Fen\xEAtres"), std::string::npos);
    EXPECT_NE(fixture("ezdxf-codepage-ansi932.dxf").find("\x91\x8B"), std::string::npos);
    EXPECT_NE(fixture("ezdxf-r2018-utf8.dxf").find("T\xC3\xBCr"), std::string::npos);
}

// The layers a drawing makes, as stored, and what its import leaves out; nothing when it does not read.
std::vector<platform::PlistValue> storedLayers(const std::string& text) {
    Ref<const platform::ErrorInfo> error;
    const Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(platform::PlistData(text.begin(), text.end()),
                                                                0, &error, DXFDrawing::kExportRevision);
    std::vector<platform::PlistValue> layers;
    if (!drawing)
        return layers;
    drawing->crosslinkDXFInformation();
    for (const Ref<VLDLayer>& layer : drawing->vldLayers())
        layers.push_back(layer->propertyListRepresentation());
    layers.push_back(platform::PlistValue::string(drawing->importReport()->summaryText()));
    return layers;
}

// Binary files ezdxf saved beside their text (make-ezdxf-binary.py) make the same layers, graphic for
// graphic: codes of two bytes and UTF-8 (release 2010), and of one byte and Windows Latin 1 (release 12).
TEST(DXFPeerDrawings, BinaryFilesOpenAsTheirTextTwins) {
    for (const std::string name : {"ezdxf-binary-entities", "ezdxf-binary-r12"}) {
        SCOPED_TRACE(name);
        const std::string binary = fixture(name + ".dxf");
        ASSERT_EQ(binary.rfind("AutoCAD Binary DXF", 0), 0u);
        const std::vector<platform::PlistValue> twin = storedLayers(fixture(name + "-text.dxf"));
        const std::vector<platform::PlistValue> read = storedLayers(binary);
        ASSERT_GT(twin.size(), 1u);
        ASSERT_EQ(read.size(), twin.size());
        for (std::size_t i = 0; i < twin.size(); ++i)
            EXPECT_TRUE(read[i] == twin[i]) << "layer " << i;
    }
}

// An open reads the entities while the file is read and keeps no pairs; letting them go after the
// reading does as much. Every fixture must make the same layers, graphic for graphic, and leave out the
// same, as a drawing that kept them.
TEST(DXFPeerDrawings, LettingThePairsGoMakesTheSameLayers) {
    const std::filesystem::path folder = std::filesystem::path(VELONMAR_FIXTURES_DIR) / "exchange" / "dxf";
    std::size_t files = 0;
    enum class Reading { kept, released, streamed };
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".dxf")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        const std::string text = fixture(entry.path().filename().string());
        const auto layersOf = [&text](Reading reading) {
            Ref<const platform::ErrorInfo> error;
            const platform::PlistData data(text.begin(), text.end());
            const Ref<DXFDrawing> drawing =
                reading == Reading::streamed
                    ? DXFDrawing::drawingToConvert(data, &error)
                    : DXFDrawing::drawingWithData(data, 0, &error, DXFDrawing::kExportRevision);
            std::vector<platform::PlistValue> layers;
            if (!drawing)
                return layers;
            if (reading == Reading::released)
                drawing->releaseReadLinePairs();
            drawing->crosslinkDXFInformation();
            for (const Ref<VLDLayer>& layer : drawing->vldLayers())
                layers.push_back(layer->propertyListRepresentation());
            layers.push_back(platform::PlistValue::string(drawing->importReport()->summaryText()));
            return layers;
        };
        const std::vector<platform::PlistValue> kept = layersOf(Reading::kept);
        for (const Reading reading : {Reading::released, Reading::streamed}) {
            SCOPED_TRACE(reading == Reading::released ? "released" : "streamed");
            const std::vector<platform::PlistValue> without = layersOf(reading);
            ASSERT_EQ(without.size(), kept.size());
            for (std::size_t i = 0; i < kept.size(); ++i)
                EXPECT_TRUE(without[i] == kept[i]) << "layer " << i;
        }
    }
    EXPECT_GT(files, 0u);
}

} // namespace
