#include "document/DocumentOpeningFixtures.h"

#include "annotations/VLDAngleDimension.h"
#include "annotations/VLDExternalDimension.h"
#include "document/DocumentReading.h"
#include "document/GraphicClasses.h"
#include "document/LayerFakes.h"
#include "document/LayerShape.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDLayer.h"
#include "effects/VLDBrush.h"
#include "foundation/StoredRepairs.h"
#include "images/VLDImage.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDBezier.h"
#include "text/VLDLabelText.h"
#include "text/VLDTextBubble.h"

#include "platform/PropertyListSerialization.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

// What a drawing holds survives opening and saving in every own format: layer names of any text, layers
// that share a name, and stored entries of features this version does not know.

namespace fs = std::filesystem;
using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

struct OwnFormat {
    std::int32_t type;
    const char* extension;
};
constexpr OwnFormat kOwnFormats[] = {
    {kDocumentTypeGraphic, "vmdraw"}, {kDocumentTypeBinary, "vmddata"}, {kDocumentTypeBundle, "vmdbundle"}};

// Each layer's name with where its graphics begin (tags are numbered anew on opening): "A[0 20] Paper[]".
std::string layersWithGraphics(const VLDDocument& document) {
    std::string summary;
    for (const Ref<VLDLayer>& layer : document.layers()) {
        summary += (summary.empty() ? "" : " ") + layer->layerName().value_or("?") + "[";
        std::string tags;
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            tags += (tags.empty() ? "" : " ") +
                    std::to_string(static_cast<int>(std::lround(graphic->hiddenBounds().origin.x)));
        summary += tags + "]";
    }
    return summary;
}

std::string describe(const Ref<const platform::ErrorInfo>& error) {
    return error ? error->description() + " " + error->failureReason() : std::string();
}

// The document dictionary a saved file holds, its layers' dictionaries in place for a package.
PlistValue savedDictionary(const fs::path& path, std::int32_t type) {
    PlistValue dictionary;
    if (type == kDocumentTypeBundle) {
        ReadBundle bundle;
        EXPECT_TRUE(readDocumentBundle(path, &bundle, nullptr));
        return documentDictionaryFromBundle(bundle);
    }
    std::ifstream in(path, std::ios::binary);
    const platform::PlistData bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(documentDictionaryFromData(bytes, type, &dictionary, nullptr));
    return dictionary;
}

// The stored dictionary of the first graphic of the class, in any layer.
PlistValue graphicDictionary(const PlistValue& document, std::string_view className) {
    if (const PlistArray* layers = document[kDocDictLayersListKey].asArray())
        for (const PlistValue& layer : *layers)
            if (const PlistArray* graphics = layer["GraphicsList"].asArray())
                for (const PlistValue& graphic : *graphics)
                    if (graphic["Class"].stringValue() == className)
                        return graphic;
    return {};
}

class KeepingTest : public DocumentOpeningTest {
protected:
    KeepingTest() { LayerShape::registerClass(); }

    // Saves the drawing in the format and opens the file again as a window does; null when either fails.
    Ref<VLDDocument> savedAndReopened(VLDDocument& document, const OwnFormat& format,
                                      const std::string& stem) {
        const fs::path path = scratch / (stem + "." + format.extension);
        Ref<const platform::ErrorInfo> error;
        EXPECT_TRUE(document.saveToURL(path.string(), typeName(format.type), &error))
            << format.extension << ": " << describe(error);
        if (error)
            return nullptr;
        Ref<VLDDocument> read = open(path, format.type, &error);
        EXPECT_TRUE(read) << format.extension << ": " << describe(error);
        if (read)
            loadFully(*read);
        return read;
    }
};

TEST_F(KeepingTest, LayerNamesTheUserMayChooseSaveAndReopenInEveryOwnFormat) {
    const std::string names[] = {"Floor 1/2", "../../outside", std::string("nul\0inside", 10), "two\nlines",
                                 std::string(300, 'x'),
                                 // Cut within a character when cut by bytes.
                                 [] {
                                     std::string wide = "w";
                                     for (int i = 0; i < 120; ++i)
                                         wide += "é";
                                     return wide;
                                 }(),
                                 "100% back\\slash", "Floor_2_v"};
    std::vector<Ref<VLDLayer>> layers;
    std::string expected;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // One hidden layer: its file is read only when it is needed.
        const std::int32_t state = i == 0   ? VLDLayer::kLayerStateActive
                                   : i == 3 ? VLDLayer::kLayerStateOff
                                            : VLDLayer::kLayerStateOn;
        const int x = static_cast<int>(i) * 20;
        layers.push_back(namedLayer(names[i], state));
        layers.back()->addGraphic(layerShape(platform::makeRect(x, 0, 10, 10)));
        expected += names[i] + "[" + std::to_string(x) + "] ";
    }
    expected += "Paper[]";
    const Ref<VLDDocument> drawing = documentWithLayers(std::move(layers));
    for (const OwnFormat& format : kOwnFormats) {
        const Ref<VLDDocument> read = savedAndReopened(*drawing, format, "names");
        ASSERT_TRUE(read) << format.extension;
        EXPECT_EQ(layersWithGraphics(*read), expected) << format.extension;
        EXPECT_TRUE(read->skippedLayerNames().empty()) << format.extension;
    }
    // Every file stays inside the package, directly or in its preview folder.
    const fs::path bundle = scratch / "names.vmdbundle";
    std::size_t layerFiles = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(bundle)) {
        EXPECT_TRUE(entry.path().parent_path() == bundle ||
                    entry.path().parent_path() == bundle / "QuickLook")
            << entry.path();
        layerFiles += entry.path().extension() == ".vmdlayer" ? 1 : 0;
    }
    EXPECT_EQ(layerFiles, std::size(names) + 1);
    std::set<std::string> saved;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch))
        saved.insert(entry.path().filename().string());
    EXPECT_EQ(saved, (std::set<std::string>{"names.vmdraw", "names.vmddata", "names.vmdbundle"}));
}

TEST_F(KeepingTest, LayerFileNamesStandForAnyNameWithinThePackage) {
    const struct Case {
        std::string name;
        std::string fileName;
    } cases[] = {
        {"Walls_Floor 2", "Walls_Floor 2_3_v.vmdlayer"},
        {"Floor 1/2", "Floor 1%2F2_3_v.vmdlayer"},
        {"../up", "..%2Fup_3_v.vmdlayer"},
        {std::string("a\0b\n\x7f", 5), "a%00b%0A%7F_3_v.vmdlayer"},
        {"50% \\", "50%25 %5C_3_v.vmdlayer"},
        {std::string(300, 'x'), std::string(160, 'x') + "_3_v.vmdlayer"},
        // Cut before an escape or a character that would not fit whole.
        {std::string(158, 'x') + "/", std::string(158, 'x') + "_3_v.vmdlayer"},
        {std::string(159, 'x') + "é", std::string(159, 'x') + "_3_v.vmdlayer"},
    };
    for (const Case& c : cases) {
        const std::string fileName = bundleLayerFileName(c.name, 3, true);
        EXPECT_EQ(fileName, c.fileName) << c.name;
        std::uint64_t index = 0;
        EXPECT_TRUE(parseLayerFileName(fileName, &index, nullptr)) << c.name;
        EXPECT_EQ(index, 3u) << c.name;
    }
}

TEST_F(KeepingTest, LayersSharingANameKeepEveryGraphicAndTheUserIsToldOnce) {
    const struct Case {
        const char* fixture;
        std::int32_t type;
        const char* layers;
    } cases[] = {
        // The third layer holds the name a renaming would try first.
        {"duplicate-layer-names.vmdraw", kDocumentTypeGraphic, "A[0] A--2[20] A--1[40] A--3[60] Paper[]"},
        // A package of the old file naming: its two layer files both say "A".
        {"duplicate-layer-names.vmdbundle", kDocumentTypeBundle, "A[0] A--1[20] Paper[]"},
    };
    for (const Case& c : cases) {
        alerts.clear();
        const Ref<VLDDocument> document = open(fixture(c.fixture), c.type);
        ASSERT_TRUE(document) << c.fixture;
        loadFully(*document);
        EXPECT_EQ(layersWithGraphics(*document), c.layers) << c.fixture;
        EXPECT_EQ(alerts, std::vector<std::string>{"Layers Renamed"}) << c.fixture;
        for (const OwnFormat& format : kOwnFormats) {
            const Ref<VLDDocument> read = savedAndReopened(*document, format, "namesakes");
            ASSERT_TRUE(read) << c.fixture << " as " << format.extension;
            EXPECT_EQ(layersWithGraphics(*read), c.layers) << c.fixture << " as " << format.extension;
        }
        EXPECT_EQ(alerts.size(), 1u) << c.fixture << ": saved drawings have names of their own";
    }
}

// Stored bounds that are no number, infinite or far too large open as the nearest legal bounds, so the
// shape shows (and writes no infinite coordinate); the user is told once which graphics were repaired,
// and what is saved keeps the repair.
TEST_F(KeepingTest, DamagedStoredBoundsAreRepairedAndTheUserIsToldOnce) {
    // Shapes, not placeholders of an unknown class that would keep the damage as it was stored.
    registerGraphicClasses();
    const auto boundsOf = [](const VLDDocument& document) {
        std::vector<platform::Rect> bounds;
        for (const Ref<VLDGraphic>& graphic : document.layers().front()->layerGraphics())
            bounds.push_back(graphic->hiddenBounds());
        return bounds;
    };
    const std::vector<platform::Rect> repaired = {platform::makeRect(0, 0, 10, 8),
                                                  platform::makeRect(100, 100, 72, 1e9),
                                                  platform::makeRect(0, 0, 1e9, 1)};
    const Ref<VLDDocument> document = open(fixture("damaged-stored-bounds.vmdraw"), kDocumentTypeGraphic);
    ASSERT_TRUE(document);
    loadFully(*document);
    EXPECT_EQ(boundsOf(*document), repaired);
    EXPECT_EQ(alerts, std::vector<std::string>{"Graphics Repaired"});
    for (const OwnFormat& format : kOwnFormats) {
        const Ref<VLDDocument> read = savedAndReopened(*document, format, "repaired");
        ASSERT_TRUE(read) << format.extension;
        EXPECT_EQ(boundsOf(*read), repaired) << format.extension;
    }
    EXPECT_EQ(alerts.size(), 1u) << "saved drawings hold nothing to repair";
}

// The drawing of one of the drawing fuzzer's seeds, written to path without the byte that picks the
// seed's format; empty when the seed cannot be read.
fs::path drawingOfDrawingFileSeed(const std::string& seed, const fs::path& path) {
    std::ifstream in(fs::path(VELONMAR_FIXTURES_DIR) / "../../fuzz/corpus/drawing_file" / seed,
                     std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() <= 1)
        return {};
    std::ofstream(path, std::ios::binary)
        .write(bytes.data() + 1, static_cast<std::streamsize>(bytes.size() - 1));
    return path;
}

// An arc's radius damaged in each way a file can damage it (below zero, past any double, far beyond any
// drawing, no number, of the wrong type) is repaired as the drawing opens: a radius that shows, or the
// largest whose bounds a drawing holds. The user is told once, and what is saved keeps the repair.
TEST_F(KeepingTest, DamagedArcRadiiAreRepairedAndTheUserIsToldOnce) {
    // Arcs, not placeholders of an unknown class that would keep the damage as it was stored.
    registerGraphicClasses();
    // The fuzzer's seed of the same damage.
    const fs::path path = drawingOfDrawingFileSeed("xml-arc-bad-radii", scratch / "arcs.vmdraw");
    ASSERT_FALSE(path.empty());
    const auto radiiOf = [](const VLDDocument& document) {
        std::vector<double> radii;
        for (const Ref<VLDGraphic>& graphic : document.layers().front()->layerGraphics())
            if (const auto* arc = dynamic_cast<const VLDArc*>(graphic.get()))
                radii.push_back(arc->radiusArc());
        return radii;
    };
    // -50, 1e999, 1e300, 1e308, nan, -inf and an array, in that order.
    const double shown = vld_stored::kRepairedSide / 2;
    // The largest radius is the one whose circle's bounds a drawing still stores.
    const double largest = vld_stored::kMaxStoredCoordinate / 2;
    const std::vector<double> repaired = {shown, largest, largest, largest, shown, shown, shown};
    const Ref<VLDDocument> document = open(path, kDocumentTypeGraphic);
    ASSERT_TRUE(document);
    loadFully(*document);
    EXPECT_EQ(radiiOf(*document), repaired);
    EXPECT_EQ(alerts, std::vector<std::string>{"Graphics Repaired"});
    for (const OwnFormat& format : kOwnFormats) {
        const Ref<VLDDocument> read = savedAndReopened(*document, format, "repaired-arcs");
        ASSERT_TRUE(read) << format.extension;
        EXPECT_EQ(radiiOf(*read), repaired) << format.extension;
    }
    EXPECT_EQ(alerts.size(), 1u) << "saved drawings hold nothing to repair";
}

// Paths with points past any drawing, a rotated rectangle with damaged parameters, a group whose members are
// stored as text and a free transform that places nothing open repaired, each with bounds a drawing
// holds; the user is told once, and what is saved keeps the repair.
TEST_F(KeepingTest, DamagedPathsAndGroupsAreRepairedAndTheUserIsToldOnce) {
    registerGraphicClasses();
    const fs::path seed = fixture("../../../fuzz/corpus/drawing_file/xml-damaged-paths-and-groups");
    std::ifstream in(seed, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 1u) << seed;
    const fs::path path = scratch / "damaged.vmdraw";
    std::ofstream(path, std::ios::binary)
        .write(bytes.data() + 1, static_cast<std::streamsize>(bytes.size() - 1));
    const auto boundsOf = [](const VLDDocument& document) {
        std::vector<platform::Rect> bounds;
        for (const Ref<VLDGraphic>& graphic : document.layers().front()->layerGraphics())
            bounds.push_back(graphic->hiddenBounds());
        return bounds;
    };
    const Ref<VLDDocument> document = open(path, kDocumentTypeGraphic);
    ASSERT_TRUE(document);
    loadFully(*document);
    const std::vector<platform::Rect> repaired = boundsOf(*document);
    ASSERT_EQ(repaired.size(), 5u);
    for (const platform::Rect& bounds : repaired)
        EXPECT_TRUE(std::isfinite(bounds.origin.x + bounds.origin.y + bounds.size.width + bounds.size.height))
            << platform::stringFromRect(bounds);
    EXPECT_EQ(alerts, std::vector<std::string>{"Graphics Repaired"});
    for (const OwnFormat& format : kOwnFormats) {
        const Ref<VLDDocument> read = savedAndReopened(*document, format, "repaired-paths");
        ASSERT_TRUE(read) << format.extension;
        EXPECT_EQ(boundsOf(*read), repaired) << format.extension;
    }
    EXPECT_EQ(alerts, std::vector<std::string>{"Graphics Repaired"}) << "saved drawings hold nothing to repair";
}

// Text areas, images, labels and dimensions with numbers that are no number, infinite, far beyond any
// drawing or of the wrong type open repaired, every one of them; the user is told once, and the saved
// drawing holds nothing to repair again.
TEST_F(KeepingTest, DamagedTextImageAndDimensionNumbersAreRepairedAndTheUserIsToldOnce) {
    registerGraphicClasses();
    // The fuzzer's seed of the same damage.
    const fs::path path =
        drawingOfDrawingFileSeed("xml-text-image-dimension-bad-values", scratch / "damaged-numbers.vmdraw");
    ASSERT_FALSE(path.empty());
    // One number of each graphic, in the seed's order: the text's rotation, the image's opacity, the
    // label's interval, the angle dimension's arc fraction and the external dimension's leader.
    const auto numbersOf = [](const VLDDocument& document) {
        std::vector<double> numbers;
        for (const Ref<VLDGraphic>& graphic : document.layers().front()->layerGraphics()) {
            if (const auto* label = dynamic_cast<const VLDLabelText*>(graphic.get()))
                numbers.push_back(label->intervalTicker());
            else if (const auto* text = dynamic_cast<const VLDTextArea*>(graphic.get()))
                numbers.push_back(text->rotationRadians());
            else if (const auto* image = dynamic_cast<const VLDImage*>(graphic.get()))
                numbers.push_back(image->imageFraction());
            else if (const auto* angle = dynamic_cast<const VLDAngleDimension*>(graphic.get()))
                numbers.push_back(angle->arcRadiusFraction());
            else if (const auto* external = dynamic_cast<const VLDExternalDimension*>(graphic.get()))
                numbers.push_back(external->arrowLengthExternalDimension());
        }
        return numbers;
    };
    const std::vector<double> repaired = {0, 0, VLDLabelText::kDefaultInterval, 1000,
                                          VLDExternalDimension::kDefaultArrowLength};
    const Ref<VLDDocument> document = open(path, kDocumentTypeGraphic);
    ASSERT_TRUE(document);
    loadFully(*document);
    EXPECT_EQ(numbersOf(*document), repaired);
    EXPECT_EQ(alerts, std::vector<std::string>{"Graphics Repaired"});
    for (const OwnFormat& format : kOwnFormats) {
        const Ref<VLDDocument> read = savedAndReopened(*document, format, "repaired-numbers");
        ASSERT_TRUE(read) << format.extension;
        EXPECT_EQ(numbersOf(*read), repaired) << format.extension;
    }
    EXPECT_EQ(alerts.size(), 1u) << "saved drawings hold nothing to repair";
}

// Brushes of every type with unusable settings and a text bubble with an unusable tip open repaired, the
// brushes laying their artwork again; the user is told once, and the saved drawing holds nothing to repair.
TEST_F(KeepingTest, DamagedBrushesAndBubbleTipsAreRepairedAndTheUserIsToldOnce) {
    registerGraphicClasses();
    const fs::path path =
        drawingOfDrawingFileSeed("xml-brushes-and-bubble-bad-values", scratch / "damaged-brushes.vmdraw");
    ASSERT_FALSE(path.empty());
    // The interval brush's interval, the sequence's count, the cycle's across scale and the bubble's tip
    // length, in the seed's order.
    const auto numbersOf = [](const VLDDocument& document) {
        std::vector<double> numbers;
        for (const Ref<VLDGraphic>& graphic : document.layers().front()->layerGraphics()) {
            if (const auto* bubble = dynamic_cast<const VLDTextBubble*>(graphic.get())) {
                numbers.push_back(bubble->lengthFractTip());
                continue;
            }
            const auto* path = dynamic_cast<const VLDBezier*>(graphic.get());
            const auto* brush = path ? dynamic_cast<const VLDBrush*>(path->brush().get()) : nullptr;
            if (!brush)
                continue;
            if (brush->brushType() == kBrushTypeCycle)
                numbers.push_back(brush->yScaleCycle());
            else if (brush->brushType() == kBrushTypeInterval)
                numbers.push_back(brush->intervalSequenceBrush());
            else if (brush->brushType() == kBrushTypeSequence)
                numbers.push_back(brush->countSequenceBrush());
        }
        return numbers;
    };
    const std::vector<double> repaired = {36, 1e6, 1, 0.25};
    const Ref<VLDDocument> document = open(path, kDocumentTypeGraphic);
    ASSERT_TRUE(document);
    loadFully(*document);
    EXPECT_EQ(numbersOf(*document), repaired);
    EXPECT_EQ(alerts, std::vector<std::string>{"Graphics Repaired"});
    for (const OwnFormat& format : kOwnFormats) {
        const Ref<VLDDocument> read = savedAndReopened(*document, format, "repaired-brushes");
        ASSERT_TRUE(read) << format.extension;
        EXPECT_EQ(numbersOf(*read), repaired) << format.extension;
    }
    EXPECT_EQ(alerts.size(), 1u) << "saved drawings hold nothing to repair";
}

// Every saved drawing records the version and build of the program that saved it.
TEST_F(KeepingTest, SavedDrawingsRecordTheProgramsVersionAndBuild) {
    installApplicationVersionTexts("8.0", "8.0.1234");
    const Ref<VLDDocument> drawing = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
    for (const OwnFormat& format : kOwnFormats) {
        const fs::path path = scratch / (std::string("versioned.") + format.extension);
        ASSERT_TRUE(drawing->saveToURL(path.string(), typeName(format.type), nullptr)) << format.extension;
        const PlistValue saved = savedDictionary(path, format.type);
        EXPECT_EQ(saved["AAAA_VelonmarVersion"].stringValue(), "8.0") << format.extension;
        EXPECT_EQ(saved["AAAB_Build"].stringValue(), "8.0.1234") << format.extension;
    }
    installApplicationVersionTexts(std::nullopt, std::nullopt);
}

TEST_F(KeepingTest, KeysOfFeaturesNotBuiltSurviveOpeningAndSavingInEveryOwnFormat) {
    PlistValue original;
    {
        std::ifstream in(fixture("unknown-keys.vmdraw"), std::ios::binary);
        const platform::PlistData bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_TRUE(documentDictionaryFromData(bytes, kDocumentTypeGraphic, &original, nullptr));
    }
    const PlistValue& originalLayer = original[kDocDictLayersListKey].at(0);
    ASSERT_FALSE(original["FutureDrawingKey"].isNull());
    ASSERT_FALSE(originalLayer["FutureLayerKey"].isNull());
    ASSERT_FALSE(graphicDictionary(original, "VLDBezier")["FutureGraphicKey"].isNull());
    ASSERT_FALSE(graphicDictionary(original, "VLDImage")["AlphaMask"].isNull());

    // Each format reads the one before it: the keys pass through all three, twice.
    Ref<VLDDocument> document = open(fixture("unknown-keys.vmdraw"), kDocumentTypeGraphic);
    ASSERT_TRUE(document);
    loadFully(*document);
    for (int round = 0; round < 2; ++round)
        for (const OwnFormat& format : kOwnFormats) {
            const std::string stem = "kept" + std::to_string(round);
            const Ref<VLDDocument> read = savedAndReopened(*document, format, stem);
            ASSERT_TRUE(read) << format.extension;
            const PlistValue saved = savedDictionary(scratch / (stem + "." + format.extension), format.type);
            EXPECT_EQ(saved["FutureDrawingKey"], original["FutureDrawingKey"]) << format.extension;
            EXPECT_EQ(saved[kDocDictLayersListKey].at(0)["FutureLayerKey"], originalLayer["FutureLayerKey"])
                << format.extension;
            EXPECT_EQ(graphicDictionary(saved, "VLDBezier")["FutureGraphicKey"],
                      graphicDictionary(original, "VLDBezier")["FutureGraphicKey"])
                << format.extension;
            const PlistValue image = graphicDictionary(saved, "VLDImage");
            // The image reads its mask now: a stored form it does not know gives an empty active mask,
            // written back in its own form.
            EXPECT_TRUE(image["AlphaMask"].isDictionary()) << format.extension;
            EXPECT_TRUE(image["AlphaMask"]["RowMasks"].isNull()) << format.extension;
            // The picture is stored once, in the form the image writes.
            EXPECT_EQ(image["DataImage"], graphicDictionary(original, "VLDImage")["DataImage"])
                << format.extension;
            EXPECT_EQ(layersWithGraphics(*read), "Base[0 20] Paper[]") << format.extension;
            document = read;
        }
}

} // namespace
