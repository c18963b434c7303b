#include "document/DocumentOpeningFixtures.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/DocumentTypes.h"
#include "document/VLDLayer.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/StoredFileLimit.h"

#include <fstream>
#include <iterator>

using platform::Ref;

namespace {

// A drawing of count rectangles on two layers, made the way a user's would be, so that saving knows
// which layers are shown.
Ref<VLDDocument> rectanglesDrawing(int count) {
    registerShapeGraphicClasses();
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    std::vector<Ref<VLDLayer>> layers;
    for (int l = 0; l < 2; ++l) {
        Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName("Layer " + std::to_string(l));
        layer->setLayerState(l == 0 ? VLDLayer::kLayerStateActive : VLDLayer::kLayerStateOn);
        layer->setLayerLoaded(true);
        layers.push_back(std::move(layer));
    }
    for (int i = 0; i < count; ++i) {
        Ref<VLDBezier> graphic = platform::make<VLDBezier>(nullptr, nullptr, nullptr);
        graphic->setBezPath(
            platform::BezierPath::pathWithRect(platform::makeRect(i % 50 * 12, i / 50 * 12, 10, 8)));
        graphic->setGraphicTag(static_cast<std::uint32_t>(i + 1));
        layers[static_cast<std::size_t>(i % 2)]->addGraphic(graphic);
    }
    document->setLayers(std::move(layers));
    document->makeWindowControllers();
    return document;
}

std::size_t drawnGraphics(const VLDDocument& document) {
    std::size_t count = 0;
    for (const Ref<VLDLayer>& layer : document.layers())
        count += layer->layerGraphics().size();
    return count;
}

std::string bytesOf(const std::filesystem::path& path) {
    if (std::filesystem::is_directory(path)) {
        std::string all;
        for (const auto& member : std::filesystem::directory_iterator(path))
            all += member.path().filename().string() + ":" + bytesOf(member.path());
        return all;
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The largest file a read of the drawing takes: the file, or a package's largest layer or drawing file
// (its previews, in a folder of their own, are never read back).
std::uintmax_t largestFileBytes(const std::filesystem::path& path) {
    if (!std::filesystem::is_directory(path))
        return std::filesystem::file_size(path);
    std::uintmax_t largest = 0;
    for (const auto& member : std::filesystem::directory_iterator(path))
        if (member.is_regular_file())
            largest = std::max(largest, member.file_size());
    return largest;
}

} // namespace

// Readers and writers share one limit: a drawing the writer makes opens again whole, and one the reader
// would refuse is refused by the writer with an error before anything is written. The limit is lowered
// so that a drawing of a few hundred graphics stands for the largest one.
TEST_F(DocumentOpeningTest, EveryDrawingWrittenReadsBackAndOneTooLargeIsRefusedBeforeWriting) {
    constexpr int kGraphics = 400;
    const Ref<VLDDocument> drawing = rectanglesDrawing(kGraphics);
    for (const std::int32_t type : {kDocumentTypeGraphic, kDocumentTypeBinary, kDocumentTypeBundle}) {
        SCOPED_TRACE(typeName(type));
        const std::filesystem::path path = scratch / ("drawing." + *extensionForDocumentType(type));
        Ref<const platform::ErrorInfo> error;
        ASSERT_TRUE(drawing->saveToURL(path.string(), typeName(type), &error));
        const std::uintmax_t written = largestFileBytes(path);
        {
            // Exactly at the limit: it reads back whole.
            const platform::StoredFileLimitScope limit(written);
            const Ref<VLDDocument> reopened = open(path, type);
            ASSERT_TRUE(reopened);
            loadFully(*reopened);
            EXPECT_FALSE(reopened->docLoadError());
            EXPECT_EQ(drawnGraphics(*reopened), static_cast<std::size_t>(kGraphics));
        }
        const platform::StoredFileLimitScope limit(written - 1);
        // Saving it again is refused with an error, and the file on disk stays as it was.
        const std::string before = bytesOf(path);
        error = nullptr;
        EXPECT_FALSE(drawing->saveToURL(path.string(), typeName(type), &error));
        ASSERT_TRUE(error);
        EXPECT_FALSE(error->localizedDescription().empty());
        EXPECT_EQ(bytesOf(path), before);
        // A file past the limit (written by hand, say) is refused with the reason, and the load ends: the
        // drawing closes, or (a package's hidden layer file) opens without it and lets go of its file.
        alerts.clear();
        const Ref<VLDDocument> refused = open(path, type);
        ASSERT_TRUE(refused);
        loadFully(*refused);
        advance(*refused, 0);
        ASSERT_TRUE(refused->docLoadError());
        EXPECT_NE(refused->docLoadError()->failureReason().find("larger than any file"), std::string::npos)
            << refused->docLoadError()->failureReason();
        EXPECT_TRUE(refused->isClosed() || refused->fileURL().empty());
        EXPECT_EQ(alerts.size(), 1u);
    }
}

// A read that fails ends the load with its error at whatever phase it fails, never leaving it waiting
// for layers: when no window asked for the drawing's settings first; and a revert that finds the file
// no longer readable leaves the drawing loaded as it was.
TEST_F(DocumentOpeningTest, AFailedReadEndsTheLoadAtAnyPhase) {
    const std::filesystem::path broken = scratch / "broken.vmdraw";
    writeFile(broken, R"(<?xml version="1.0"?><plist version="1.0"><dict><key>)");
    {
        const Ref<VLDDocument> document = platform::make<VLDDocument>();
        document->setFileURL(broken.string());
        ASSERT_TRUE(document->readFromURL(broken.string(), typeName(kDocumentTypeGraphic), nullptr));
        document->prepareLayers();
        loadFully(*document);
        EXPECT_TRUE(document->docLoadError());
        EXPECT_EQ(alerts.size(), 1u);
    }
    {
        alerts.clear();
        const std::filesystem::path path = scratch / "reverted.vmddata";
        std::filesystem::copy_file(fixture("three-layers.vmddata"), path);
        const Ref<VLDDocument> document = open(path, kDocumentTypeBinary);
        ASSERT_TRUE(document);
        loadFully(*document);
        ASSERT_FALSE(document->docLoadError());
        writeFile(path, "VLAR\x01\x00\x09garbage");
        Ref<const platform::ErrorInfo> error;
        EXPECT_FALSE(document->revertToContentsOfURL(path.string(), typeName(kDocumentTypeBinary), &error));
        EXPECT_TRUE(error);
        EXPECT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseLoaded);
        EXPECT_FALSE(document->docLoadError());
    }
}

// A package whose drawing file, shown layer's file or hidden layer's file does not read: the load ends
// with the reading error whichever phase it has come to, the user is told once, and nothing waits.
TEST_F(DocumentOpeningTest, APackageMemberThatDoesNotReadEndsTheLoad) {
    const Ref<VLDDocument> drawing = rectanglesDrawing(40);
    const std::filesystem::path saved = scratch / "saved.vmdbundle";
    ASSERT_TRUE(drawing->saveToURL(saved.string(), typeName(kDocumentTypeBundle), nullptr));
    const struct {
        const char* member;
        bool drawingCloses;
    } cases[] = {
        {"DrawingInfo.vmddata", true},
        {"Layer 0_0_v.vmdlayer", true},
        {"Layer 1_1_n.vmdlayer", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        const std::filesystem::path path = scratch / (std::string("broken-") + c.member + ".vmdbundle");
        std::filesystem::copy(saved, path);
        ASSERT_TRUE(std::filesystem::exists(path / c.member));
        writeFile(path / c.member, "VLAR\x01\x00\x09garbage");
        alerts.clear();
        const Ref<VLDDocument> document = open(path, kDocumentTypeBundle);
        ASSERT_TRUE(document);
        loadFully(*document);
        advance(*document, 0);
        EXPECT_TRUE(document->docLoadError());
        EXPECT_EQ(alerts.size(), 1u);
        if (c.drawingCloses)
            EXPECT_TRUE(document->isClosed());
        else
            EXPECT_TRUE(document->fileURL().empty());
    }
}
