/*
 * Checks how drawings, bundles and imported pictures are opened, from splitting layer file names
 * to the order in which layers appear. In the DocumentOpeningTest cases, open reads a file and
 * returns a document whose layers are built as queued operations and put in place by timed checks;
 * a Paper layer stands in until then. Tests move that time by hand with advance, or finish the
 * load with loadFully, and look at docLoadPhase and layerSummary, where a star marks a layer known
 * but not built. Failures show in the error slot, docLoadError and the fixture's alerts.
 */
#include "document/DocumentOpeningFixtures.h"

#include "document/DocumentReading.h"
#include "document/VLDDocDataPacket.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDLayer.h"
#include "foundation/VLDErrorCatalogue.h"
#include "images/VLDImage.h"
#include "model/VLDGraphic.h"

#include "platform/ArchiveStream.h"
#include "platform/FileWrapper.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Stretches.h"

#include <functional>

using platform::PlistValue;
using platform::Ref;

namespace {

// Answers -1 when no error was set, so a missing error fails the comparison instead of
// dereferencing null.
std::int64_t errorCode(const Ref<const platform::ErrorInfo>& error) {
    return error ? error->code() : -1;
}

// Counts what the layers hold right now, so the total matches the file only once all its layers
// are built.
std::size_t graphicCount(const VLDDocument& document) {
    std::size_t count = 0;
    for (const Ref<VLDLayer>& layer : document.layers())
        count += layer->layerGraphics().size();
    return count;
}

} // namespace

TEST(VLDDocumentReading, ParsesLayerFileNames) {
    struct Case {
        const char* name;
        std::optional<std::string> layer;
        std::uint64_t index;
        bool visible;
    };
    // A name is split from its right end: the flag after the last underscore, the index before it,
    // and all the rest is the layer name, so “Walls_Floor 2_3_v” keeps its own underscore. An
    // index part without digits reads as 0 (“Plan_x_n”), but an empty one refuses the name
    // (“Plan__v”), as do an empty layer name, a single underscore and another extension.
    const Case cases[] = {
        {"Walls_Floor 2_3_v.vmdlayer", "Walls_Floor 2", 3, true},
        {"Base_0_v.vmdlayer", "Base", 0, true},
        {"Notes_1_n.vmdlayer", "Notes", 1, false},
        // Only "n" hides; the index is its leading digits.
        {"Plan_12x_N.vmdlayer", "Plan", 12, true},
        {"Plan_x_n.vmdlayer", "Plan", 0, false},
        // A name that would be a path stays a name: it is never used to open anything.
        {".._4_v.vmdlayer", "..", 4, true},
        // The flag runs up to the last extension.
        {"Notes_1_n.vmdlayer.vmdlayer", "Notes", 1, true},
        {"Plan__v.vmdlayer", std::nullopt, 0, true},
        {"Plan_v.vmdlayer", std::nullopt, 0, true},
        {"Planv.vmdlayer", std::nullopt, 0, true},
        {"_1_v.vmdlayer", std::nullopt, 0, true},
        {"a_1.vmdlayer", std::nullopt, 0, true},
        {"Plan_1_v.vmdraw", std::nullopt, 0, true},
        {"", std::nullopt, 0, true},
    };
    for (const Case& c : cases) {
        // Both start at values the parser must overwrite: 99 is no index in the table, and the
        // flag is the opposite of the expected one.
        std::uint64_t index = 99;
        bool visible = !c.visible;
        const std::optional<std::string> layer = parseLayerFileName(c.name, &index, &visible);
        EXPECT_EQ(layer, c.layer) << c.name;
        if (layer && c.layer) {
            EXPECT_EQ(index, c.index) << c.name;
            EXPECT_EQ(visible, c.visible) << c.name;
        }
    }
}

TEST(VLDDocumentReading, PaperLayerDictionaryWrapsImportedGraphics) {
    const PlistValue graphic = PlistValue::dictionary({{"Class", PlistValue::string("VLDImage")}});
    const PlistValue paper = paperLayerDictionary({graphic});
    EXPECT_EQ(paper["LayerName"].stringValue(), "Paper");
    EXPECT_EQ(paper["LayerState"].stringValue(), "Active");
    for (const char* flag :
         {"OutlineLayer", "HideDimensions", "CloakLayerVertices", "CloakLayerGuidelines", "LayerLock"})
        EXPECT_EQ(paper[flag].stringValue(), "NO") << flag;
    ASSERT_EQ(paper["GraphicsList"].count(), 1u);
    // Name, state, graphics list and the five flags make 8, so a key added to the dictionary fails
    // here.
    EXPECT_EQ(paper.count(), 8u);
}

TEST(VLDDocumentReading, NativeTypesAreTheThreeDrawingFormats) {
    EXPECT_FALSE(VLDDocument::isNativeType("com.example.unknown"));
    // Runs over the consecutive type numbers, so a type added between the two ends is expected not
    // to be native. A number without a type name is asked about as an empty name.
    for (std::int32_t type = kDocumentTypeGraphic; type <= kDocumentTypeLibraryText; ++type)
        EXPECT_EQ(VLDDocument::isNativeType(typeNameForDocumentType(type).value_or("")),
                  type == kDocumentTypeGraphic || type == kDocumentTypeBinary || type == kDocumentTypeBundle)
            << type;
}

TEST(VLDDocumentReading, CollectsTheLayersEachModeShows) {
    const auto layer = [](const char* name, const char* state) {
        PlistValue dictionary = PlistValue::dictionary({{"LayerName", PlistValue::string(name)}});
        if (state)
            dictionary.set("LayerState", PlistValue::string(state));
        return dictionary;
    };
    // Top to bottom: A On, B Off, C Active, D On, E without a state.
    const platform::PlistArray layers = {layer("A", "On"), layer("B", "Off"), layer("C", "Active"),
                                         layer("D", "On"), layer("E", nullptr)};
    const platform::PlistArray noActive = {layer("A", "On"), layer("B", "Off"), layer("D", "On")};
    struct Case {
        std::int32_t mode;
        const platform::PlistArray* list;
        std::string collected;
    };
    // Modes 0 and 1 take the active layer alone; 2 and 4 add the On ones; 3 adds Off ones too.
    // Modes 6 and 7 walk from the top and stop at the active layer, giving A and C; in mode 6 with
    // no active layer the walk reaches the bottom and gives A and D. Mode 10 walks the same way
    // but keeps B, which is Off. Modes 8, 12 and 13 start at the active layer, so mode 8 finds
    // nothing without one. E, having no state, is collected by none of them.
    const Case cases[] = {
        {1, &layers, "C"},    {0, &layers, "C"},   {2, &layers, "ACD"}, {4, &layers, "ACD"},
        {3, &layers, "ABCD"}, {6, &layers, "AC"},  {7, &layers, "AC"},  {8, &layers, "CD"},
        {10, &layers, "ABC"}, {12, &layers, "CD"}, {13, &layers, "CD"}, {14, &layers, ""},
        {6, &noActive, "AD"}, {8, &noActive, ""},  {1, &noActive, ""},
    };
    for (const Case& c : cases) {
        platform::PlistArray collected;
        collectVisibleLayerDictionaries(*c.list, &collected, c.mode);
        std::string names;
        for (const PlistValue& each : collected)
            names += each["LayerName"].stringValue();
        // The names are joined in the order collected, so a wrong order fails as well as a wrong
        // choice.
        EXPECT_EQ(names, c.collected) << "mode " << c.mode;
    }
}

TEST_F(DocumentOpeningTest, OpensAnXMLDrawing) {
    const Ref<VLDDocument> document = open(fixture("three-layers.vmdraw"), kDocumentTypeGraphic);
    ASSERT_TRUE(document);
    loadFully(*document);
    EXPECT_EQ(layerSummary(*document), "Base Notes Walls_Floor 2 Paper");
    EXPECT_EQ(graphicCount(*document), 6u);
    EXPECT_EQ(document->activeLayer()->layerName(), "Base");
    EXPECT_EQ(document->fileURL(), fixture("three-layers.vmdraw").string());
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_TRUE(document->skippedLayerNames().empty());
    // The packet that holds the layer builds during the load is gone once the load has ended.
    EXPECT_FALSE(document->primaryDataPacket());
}

// A drawing large enough for its XML text to be read in stretches side by side, and so spent as it is
// read, with one form only the full reader takes after all its layers: its text is read a second time.
TEST_F(DocumentOpeningTest, AnXMLDrawingThatLeavesThePlainFormLateIsReadAgain) {
    PlistValue dictionary;
    ASSERT_TRUE(platform::PropertyListSerialization::readFile(fixture("three-layers.vmdraw").string(),
                                                              &dictionary, nullptr, nullptr));
    constexpr std::size_t kCopies = 400;
    std::size_t graphics = 0;
    PlistValue* layers = dictionary.mutableDictionary()->find(kDocDictLayersListKey);
    ASSERT_TRUE(layers && layers->isArray());
    for (PlistValue& layer : *layers->mutableArray()) {
        PlistValue* list = layer.isDictionary() ? layer.mutableDictionary()->find("GraphicsList") : nullptr;
        if (!list || list->count() == 0)
            continue;
        // Copied before the loop, since appending to the list while walking it would invalidate
        // the walk. The copies start at 1 because the original counts as the first: a layer of 2
        // graphics ends with 2 + 399 × 2 = 800.
        const platform::PlistArray once = *list->asArray();
        for (std::size_t copy = 1; copy < kCopies; ++copy)
            for (const PlistValue& graphic : once)
                list->append(graphic);
        graphics += list->count();
    }
    platform::PlistData data;
    ASSERT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
        dictionary, platform::PropertyListFormat::xml, &data, nullptr));
    std::string text(data.begin(), data.end());
    // The last closing tag belongs to the root dictionary, so the comment put before it comes
    // after all the layers in the text.
    const std::size_t last = text.rfind("</dict>");
    ASSERT_NE(last, std::string::npos);
    text.insert(last, "<!-- read by the full reader -->");
    // A shorter text might not be read in stretches, and the second reading would then go
    // untested.
    ASSERT_GT(text.size(), 4 * platform::kStretchedRunBytes);
    const std::filesystem::path path = scratch / "large.vmdraw";
    writeFile(path, text);

    const Ref<VLDDocument> document = open(path, kDocumentTypeGraphic);
    ASSERT_TRUE(document);
    loadFully(*document);
    EXPECT_EQ(layerSummary(*document), "Base Notes Walls_Floor 2 Paper");
    // Graphics kept from the abandoned first reading would make this too large, and layers spent
    // by it and not read again would make it too small.
    EXPECT_EQ(graphicCount(*document), graphics);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(DocumentOpeningTest, OpensATypedArchiveDrawing) {
    const Ref<VLDDocument> document = open(fixture("three-layers.vmddata"), kDocumentTypeBinary);
    ASSERT_TRUE(document);
    loadFully(*document);
    EXPECT_EQ(layerSummary(*document), "Base Notes Walls_Floor 2 Paper");
    EXPECT_EQ(graphicCount(*document), 6u);
    EXPECT_FALSE(document->isDocumentEdited());
}

TEST_F(DocumentOpeningTest, OpensABundleWithItsHiddenLayersOnDemand) {
    const Ref<VLDDocument> document = open(fixture("three-layers.vmdbundle"), kDocumentTypeBundle);
    ASSERT_TRUE(document);
    // The drawing file, one visible layer file read at once, two hidden ones not read; the preview
    // folder is passed over.
    ASSERT_TRUE(document->primaryDataPacket());
    ASSERT_EQ(document->visibleDataPackets().size(), 1u);
    EXPECT_EQ(document->visibleDataPackets()[0]->layerName(), "Base");
    // Queued by the open itself, while the two hidden packets below wait until a layer is asked
    // for.
    EXPECT_TRUE(document->visibleDataPackets()[0]->readQueued());
    ASSERT_EQ(document->otherDataPackets().size(), 2u);
    EXPECT_EQ(document->otherDataPackets()[0]->layerName(), "Notes");
    EXPECT_EQ(document->otherDataPackets()[0]->layerIndex(), 1u);
    EXPECT_FALSE(document->otherDataPackets()[0]->readQueued());
    EXPECT_EQ(document->otherDataPackets()[1]->layerName(), "Walls_Floor 2");

    // The first check has run by 0.125 seconds after the open; it puts Base in place and lists the
    // hidden layers with a star.
    advance(*document, 0.125);
    EXPECT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseHiddenLayersPending);
    EXPECT_EQ(layerSummary(*document), "Base Notes* Walls_Floor 2* Paper");
    // The dictionary of a hidden layer can be had without building it (a save needs it).
    const PlistValue* notes = document->layerDictionaryWithLayerName("Notes");
    ASSERT_TRUE(notes);
    EXPECT_EQ((*notes)["LayerName"].stringValue(), "Notes");
    EXPECT_FALSE((*notes)["GraphicsList"].isNull());
    EXPECT_TRUE(document->layerDataWithLayerName("Notes"));

    // The view needs a hidden layer: its file is read and built now.
    document->checkNeedLayer(document->layerWithName(std::string("Notes")));
    EXPECT_EQ(layerSummary(*document), "Base Notes Walls_Floor 2* Paper");
    // A packet leaves the list once its layer is built, so two become one and the phase stays
    // pending.
    EXPECT_EQ(document->otherDataPackets().size(), 1u);
    EXPECT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseHiddenLayersPending);
    document->checkNeedLayer(document->layerWithName(std::string("Walls_Floor 2")));
    EXPECT_EQ(layerSummary(*document), "Base Notes Walls_Floor 2 Paper");
    // With the last hidden layer built there is nothing left to wait for, and the phase moves on
    // at once without any time passing.
    EXPECT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseLoaded);
    EXPECT_EQ(graphicCount(*document), 6u);
    EXPECT_TRUE(document->skippedLayerNames().empty());
}

TEST_F(DocumentOpeningTest, APNGOpensAsAnUntitledChangedDrawingNamedAfterIt) {
    const Ref<VLDDocument> document = open(fixture("Photo.png"), kDocumentTypePNG);
    ASSERT_TRUE(document);
    // The drawing is not bound to the picture's path although its type is already the native one,
    // so it has no file of its own until it is saved.
    EXPECT_EQ(document->fileURL(), "");
    EXPECT_EQ(document->fileType(), "com.tobrenn.velonmar.graphic");
    EXPECT_EQ(document->displayName(), "Photo");
    loadFully(*document);
    EXPECT_EQ(layerSummary(*document), "Paper");
    ASSERT_EQ(document->layers()[0]->layerGraphics().size(), 1u);
    const Ref<VLDGraphic>& image = document->layers()[0]->layerGraphics()[0];
    EXPECT_EQ(image->propertyListRepresentation()["Class"].stringValue(), "VLDImage");
    EXPECT_TRUE(document->isDocumentEdited());
}

TEST_F(DocumentOpeningTest, APNGOpensAsAnImageGraphicShowingThePicture) {
    // Has to come before the open: the cast below needs the reader to make a real VLDImage.
    registerImageGraphicClasses();
    const Ref<VLDDocument> document = open(fixture("Photo.png"), kDocumentTypePNG);
    ASSERT_TRUE(document);
    loadFully(*document);
    ASSERT_EQ(document->layers()[0]->layerGraphics().size(), 1u);
    const auto* image = dynamic_cast<const VLDImage*>(document->layers()[0]->layerGraphics()[0].get());
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->image());
    EXPECT_EQ(image->hiddenBounds(), platform::makeRect(0, 0, 16, 12));
    ASSERT_TRUE(image->imageData()) << "the file's bytes are kept for saving";
    EXPECT_EQ(document->displayName(), "Photo");
    EXPECT_TRUE(document->isDocumentEdited());
}

// The readers of imported pictures and DXF files tell the share of the file read, which the opening's
// dialog shows.
TEST_F(DocumentOpeningTest, ImportsTellTheShareOfTheirFileRead) {
    registerImageGraphicClasses();
    const struct {
        const char* file;
        std::int32_t type;
    } cases[] = {{"Photo.png", kDocumentTypePNG}, {"dxf-shapes-insert-group.dxf", kDocumentTypeDXF}};
    for (const auto& c : cases) {
        // Reset for each file, so a reader that reports nothing cannot pass on the share left by
        // the one before.
        services.lastShareRead = -1;
        const Ref<VLDDocument> document = open(fixture(c.file), c.type);
        ASSERT_TRUE(document) << c.file;
        // The value looked at is the one left when the open returns, so the reader has to have
        // told of more than half the file by then.
        EXPECT_GT(services.lastShareRead, 0.5) << c.file;
        EXPECT_LE(services.lastShareRead, 1) << c.file;
        loadFully(*document);
        EXPECT_FALSE(document->layers().empty()) << c.file;
    }
}

TEST_F(DocumentOpeningTest, AllVisibleSingleFileLoadsInPhases4Then8Then9) {
    // The fixture saved without its skeleton list: every layer is built at once.
    PlistValue dictionary;
    platform::PlistData data;
    {
        std::ifstream in(fixture("three-layers.vmdraw"), std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_TRUE(documentDictionaryFromData(data, kDocumentTypeGraphic, &dictionary, nullptr));
    dictionary.mutableDictionary()->remove(kDocDictSkeletonLayersListKey);
    ASSERT_TRUE(documentDataWithDictionary(dictionary, kDocumentTypeGraphic, &data, nullptr));
    writeFile(scratch / "all.vmdraw",
              std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));

    const Ref<VLDDocument> document = open(scratch / "all.vmdraw", kDocumentTypeGraphic);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseWaitingForLayers);
    // One build for each layer of the file; Paper is not among them, as the document has it before
    // any build is in place.
    ASSERT_EQ(document->primaryDataPacket()->instantiateLayerOps().size(), 3u);
    // The steps 0.1 + 0.025 add up to the 0.125 seconds by which the first check runs, so the
    // layers are still missing here even if their builds are done.
    advance(*document, 0.1);
    EXPECT_EQ(layerSummary(*document), "Paper") << "the paper layer stands in until the first check";
    advance(*document, 0.025);
    EXPECT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseCleanupPending);
    EXPECT_EQ(layerSummary(*document), "Base Notes Walls_Floor 2 Paper");
    // The cleanup comes about 2 seconds after the first check: 1.99 is just short of it, 1.99 +
    // 0.02 = 2.01 just past.
    advance(*document, 1.99);
    EXPECT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseCleanupPending);
    advance(*document, 0.02);
    EXPECT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseLoaded);
    EXPECT_FALSE(document->isDocumentEdited());
}

// The application waits for each read with its windows answering: a read the user stops closes the
// drawing without a word, one waited for to its end opens as ever.
TEST_F(DocumentOpeningTest, AReadTheUserStopsClosesTheDrawingWithoutAWord) {
    // Makes the fake application stop the wait; open still returns a document, closed and with the
    // abort error in docLoadError.
    services.stopsReads = true;
    const Ref<VLDDocument> stopped = open(fixture("three-layers.vmdraw"), kDocumentTypeGraphic);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(services.readWaits, 1);
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(stopped->isClosed());
    EXPECT_FALSE(stopped->hasWindowController());
    ASSERT_TRUE(stopped->docLoadError());
    EXPECT_EQ(stopped->docLoadError()->code(), static_cast<std::int64_t>(VLDErrorCode::drawingReadAborted));
    EXPECT_EQ(stopped->docLoadPhase(), VLDDocument::kDocLoadPhaseLoaded) << "nothing waits for its layers";

    // The same services serve both opens, so the flag is cleared by hand and readWaits goes on
    // from 1 to 2.
    services.stopsReads = false;
    const Ref<VLDDocument> waited = open(fixture("three-layers.vmdraw"), kDocumentTypeGraphic);
    ASSERT_TRUE(waited);
    EXPECT_EQ(services.readWaits, 2);
    loadFully(*waited);
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(waited->isClosed());
    EXPECT_GE(waited->layers().size(), 3u);
}

TEST_F(DocumentOpeningTest, ALayerBuiltAfterTheFirstCheckIsInstalledAFrameOrTwoLater) {
    // Built step by step instead of through open, because the queue has to be suspended between
    // the read and prepareLayers, before a build can run.
    const Ref<VLDDocument> document = platform::make<VLDDocument>();
    const std::string path = fixture("three-layers.vmdraw").string();
    document->setFileURL(path);
    ASSERT_TRUE(document->readFromURL(path, typeName(kDocumentTypeGraphic), nullptr));
    ASSERT_FALSE(document->documentDictionary().isNull());
    // The builds wait, as a large drawing's do, until the first check has looked.
    document->docOperationQueue().setSuspended(true);
    document->makeWindowControllers();
    document->prepareLayers();
    // The first check runs and finds no finished build, so only Paper stands.
    platform::RunLoop::main().advance(0.125);
    EXPECT_EQ(layerSummary(*document), "Paper");
    document->docOperationQueue().setSuspended(false);
    // Ends the build but does not install the layer: that happens on the main run loop, which
    // moves only with the advance after it.
    document->docOperationQueue().waitUntilAllOperationsAreFinished();
    platform::RunLoop::main().advance(0.03);
    EXPECT_EQ(layerSummary(*document), "Base Notes* Walls_Floor 2* Paper");
}

TEST_F(DocumentOpeningTest, HiddenLayersOfASingleFileFollowInTheBackground) {
    // Saved in mode 1 ("Active Only") with Base active: only Base is built first.
    const Ref<VLDDocument> document = open(fixture("three-layers.vmdraw"), kDocumentTypeGraphic);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->layerSelect(), 1);
    // The other two layers are not queued yet; their builds have joined this list once the first
    // check has run, which is why it holds three further down.
    ASSERT_EQ(document->primaryDataPacket()->instantiateLayerOps().size(), 1u);
    EXPECT_EQ(document->primaryDataPacket()->instantiateLayerOps()[0]->queuePriority(),
              platform::OperationQueuePriority::veryHigh);
    advance(*document, 0.125);
    EXPECT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseHiddenLayersPending);
    EXPECT_EQ(layerSummary(*document), "Base Notes* Walls_Floor 2* Paper");
    EXPECT_EQ(document->primaryDataPacket()->instantiateLayerOps().size(), 3u);
    // The hidden layers follow about 0.8 seconds after the first check: at 0.79 nothing has
    // changed, at 0.81 both are in place and the load is over.
    advance(*document, 0.79);
    EXPECT_EQ(layerSummary(*document), "Base Notes* Walls_Floor 2* Paper");
    advance(*document, 0.02);
    EXPECT_EQ(layerSummary(*document), "Base Notes Walls_Floor 2 Paper");
    EXPECT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseLoaded);
}

TEST_F(DocumentOpeningTest, ARevertReadsTheFileAgainSoonerThanAnOpen) {
    const std::filesystem::path path = fixture("three-layers.vmddata");
    const Ref<VLDDocument> document = open(path, kDocumentTypeBinary);
    ASSERT_TRUE(document);
    loadFully(*document);
    ASSERT_TRUE(document->revertToContentsOfURL(path.string(), typeName(kDocumentTypeBinary), nullptr));
    EXPECT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseWaitingForLayers);
    // The old layers are already gone when the revert returns, and Paper stands in as it does
    // after an open.
    EXPECT_EQ(layerSummary(*document), "Paper");
    // A revert has had its first check by 0.075 seconds, a point at which an open would still be
    // waiting.
    advance(*document, 0.075);
    EXPECT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseHiddenLayersPending);
    loadFully(*document);
    EXPECT_EQ(layerSummary(*document), "Base Notes Walls_Floor 2 Paper");
    EXPECT_EQ(document->fileURL(), path.string());
    EXPECT_EQ(document->fileType(), typeName(kDocumentTypeBinary));
    EXPECT_FALSE(document->isDocumentEdited());
}

// A revert whose file no longer reads leaves the drawing as it was, still bound to its file: saving it
// then writes the drawing over the file, never an empty one.
TEST_F(DocumentOpeningTest, AFailedRevertKeepsTheDrawing) {
    // Works on a copy, since the cases below spoil and remove the file.
    const std::filesystem::path path = scratch / "reverted.vmddata";
    std::filesystem::copy_file(fixture("three-layers.vmddata"), path);
    const Ref<VLDDocument> document = open(path, kDocumentTypeBinary);
    ASSERT_TRUE(document);
    loadFully(*document);
    const auto graphicCount = [](const VLDDocument& drawing) {
        std::size_t count = 0;
        for (const Ref<VLDLayer>& layer : drawing.layers())
            count += layer->layerGraphics().size();
        return count;
    };
    const std::string layers = layerSummary(*document);
    const std::size_t graphics = graphicCount(*document);
    // Guards the comparisons below: with no graphics to begin with, an emptied drawing would look
    // unchanged.
    ASSERT_GT(graphics, 0u);
    const std::string kept = (scratch / "kept.vmddata").string();
    // A second copy, out of reach of the cases, from which the file is put back after each one.
    std::filesystem::copy_file(path, kept);

    const struct Case {
        const char* name;
        // Run just before the revert, after the drawing has loaded, so the damage reaches the file
        // and not the document in memory.
        std::function<void()> spoil;
    } cases[] = {
        {"contents that do not read", [&] { writeFile(path, "VLAR\x01\x00\x09garbage"); }},
        {"no file", [&] { std::filesystem::remove(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        Ref<const platform::ErrorInfo> error;
        EXPECT_FALSE(document->revertToContentsOfURL(path.string(), typeName(kDocumentTypeBinary), &error));
        EXPECT_TRUE(error);
        // The failed read must not leave the document in a loading phase, waiting for layers.
        EXPECT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseLoaded);
        EXPECT_EQ(layerSummary(*document), layers);
        EXPECT_EQ(graphicCount(*document), graphics);
        EXPECT_EQ(document->fileURL(), path.string());
        // Overwriting covers both cases: after the first the spoiled file is there, after the
        // second there is none.
        std::filesystem::copy_file(kept, path, std::filesystem::copy_options::overwrite_existing);
    }

    Ref<const platform::ErrorInfo> error;
    // Saving to the same path still works after two failed reverts, and the file written reads
    // back with the same layers and graphics.
    ASSERT_TRUE(document->saveToURL(path.string(), typeName(kDocumentTypeBinary), &error));
    const Ref<VLDDocument> reopened = open(path, kDocumentTypeBinary);
    ASSERT_TRUE(reopened);
    loadFully(*reopened);
    EXPECT_EQ(layerSummary(*reopened), layers);
    EXPECT_EQ(graphicCount(*reopened), graphics);
}

TEST_F(DocumentOpeningTest, RefusedReadsAnswerTheCatalogueErrors) {
    // Reopened at launch with Shift held: the abort error for the file.
    {
        // Passed to nothing, this object takes effect by being alive, so the block it stands in
        // ends the launch state before the next reads.
        struct LaunchingServices : FakeDocumentAppHooks {
            bool launchInProgress() override { return true; }
            bool shiftKeyDown() override { return true; }
        } launching;
        Ref<const platform::ErrorInfo> error;
        EXPECT_FALSE(open(fixture("three-layers.vmdraw"), kDocumentTypeGraphic, &error));
        EXPECT_EQ(errorCode(error), 45);
    }
    // A document still reading refuses a second read; the slot's first error stays.
    {
        Ref<const platform::ErrorInfo> error;
        const Ref<VLDDocument> document = platform::make<VLDDocument>();
        const Ref<platform::FileWrapper> wrapper =
            platform::FileWrapper::wrapperForPath(fixture("three-layers.vmdraw"), nullptr);
        // The first read succeeds and leaves the document in the middle of its load, which is what
        // makes the second one fail with 19.
        ASSERT_TRUE(document->readFromFileWrapper(wrapper, typeName(kDocumentTypeGraphic), &error));
        EXPECT_FALSE(document->readFromFileWrapper(wrapper, typeName(kDocumentTypeGraphic), &error));
        EXPECT_EQ(errorCode(error), 19);
        // On a fresh document an unknown type answers 48, as the table below shows; here the slot
        // already holds 19 and keeps it.
        EXPECT_FALSE(document->readFromFileWrapper(wrapper, "com.example.unknown", &error));
        EXPECT_EQ(errorCode(error), 19);
    }
    // Types without a read, and a package without its drawing file.
    std::filesystem::create_directories(scratch / "empty.vmdbundle");
    // A sound layer file with no drawing file beside it, so the package fails for the missing
    // drawing alone.
    std::filesystem::copy_file(fixture("three-layers.vmdbundle") / "Base_0_v.vmdlayer",
                               scratch / "empty.vmdbundle" / "Base_0_v.vmdlayer");
    writeFile(scratch / "file.xyz", "text");
    const std::pair<std::filesystem::path, std::string> unsupported[] = {
        {fixture("Photo.png"), typeName(kDocumentTypeICO)},
        {fixture("Photo.png"), typeName(kDocumentTypeCSV)},
        {scratch / "file.xyz", "com.example.unknown"},
        {scratch / "empty.vmdbundle", typeName(kDocumentTypeBundle)},
        {fixture("three-layers.vmdraw"), typeName(kDocumentTypeBundle)},
    };
    for (const auto& [path, type] : unsupported) {
        Ref<const platform::ErrorInfo> error;
        // A new document for each row, since one already in a read would refuse with 19 instead of
        // 48.
        const Ref<VLDDocument> document = platform::make<VLDDocument>();
        document->setFileURL(path.string());
        EXPECT_FALSE(document->readFromURL(path.string(), type, &error)) << path << " " << type;
        EXPECT_EQ(errorCode(error), 48) << path << " " << type;
    }
}

TEST_F(DocumentOpeningTest, BadFilesGiveAnErrorOrAPartialDrawingNeverACrash) {
    PlistValue unknownClass;
    platform::PlistData data;
    {
        std::ifstream in(fixture("three-layers.vmdraw"), std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string xml(data.begin(), data.end());
    // The same drawing as a typed archive, cut off in its layers.
    PlistValue tree;
    ASSERT_TRUE(documentDictionaryFromData(data, kDocumentTypeGraphic, &tree, nullptr));
    platform::PlistData archived;
    ASSERT_TRUE(documentDataWithDictionary(tree, kDocumentTypeBinary, &archived, nullptr));
    const std::string archive(archived.begin(), archived.end());
    // Five thousand arrays opened and none closed: a reader that recursed without a limit could
    // run out of stack before it noticed the missing ends.
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<array>";
    // Puts the wrong kinds of value where the reader expects layers, names, lists and a skeleton
    // list. The file is still expected to open, so bad items have to be passed over without
    // failing the whole read.
    std::string wrongTypes =
        R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>VLDLayersList</key>)"
        R"(<array><string>x</string><integer>3</integer><dict><key>LayerName</key><array/><key>GraphicsList</key>)"
        R"(<dict/></dict><dict><key>LayerName</key><string>L</string><key>LayerState</key><string>Active</string>)"
        R"(<key>GraphicsList</key><array><dict><key>Class</key><string>NoSuchGraphicClass</string></dict>)"
        R"(<string>not a graphic</string></array></dict></array>)"
        R"(<key>VLDSkeletonLayersList</key><integer>7</integer><key>ArchiveMatchStore</key><string>s</string>)"
        R"(</dict></plist>)";
    // An archive whose array claims far more items than the bytes can hold.
    std::string hugeCount = "VLAR";
    hugeCount += std::string("\x01\x00", 2);
    hugeCount += "\x08\xff\xff\xff\xff\xff\xff\xff\x7f";
    struct Case {
        const char* name;
        std::int32_t type;
        std::string bytes;
        // Whether the file reads into a (partial) drawing rather than an error.
        bool opens;
        // The start of the error's failure reason: the file named, with what is wrong with it.
        std::string says;
    };
    // An expected reason ending in a space leaves the reader's own words after it open, as only
    // the start is compared; an empty one accepts any reason. The XML is cut at half its length
    // and the archive at two thirds, so both begin correctly and break off later.
    const Case cases[] = {
        {"empty.vmdraw", kDocumentTypeGraphic, "", false, "“empty.vmdraw” is empty."},
        {"empty.vmddata", kDocumentTypeBinary, "", false, "“empty.vmddata” is empty."},
        {"truncated.vmdraw", kDocumentTypeGraphic, xml.substr(0, xml.size() / 2), false,
         "“truncated.vmdraw” could not be read. "},
        {"truncated.vmddata", kDocumentTypeBinary, archive.substr(0, archive.size() * 2 / 3), false,
         "“truncated.vmddata” could not be read. "},
        {"garbage.vmddata", kDocumentTypeBinary, "VLAR\x01\x00\x09garbage", false,
         "“garbage.vmddata” could not be read. "},
        {"xml-as-archive.vmddata", kDocumentTypeBinary, xml, false,
         "“xml-as-archive.vmddata” could not be read. The data is not an archive."},
        {"root-array.vmdraw", kDocumentTypeGraphic,
         R"(<?xml version="1.0"?><plist version="1.0"><array/></plist>)", false, "“root-array.vmdraw” "},
        {"deep.vmdraw", kDocumentTypeGraphic, R"(<?xml version="1.0"?><plist version="1.0">)" + deep, false,
         "“deep.vmdraw” could not be read. "},
        {"huge-count.vmddata", kDocumentTypeBinary, hugeCount, false, "“huge-count.vmddata” could not be read. "},
        // A failure of our own that says more than that the file did not read stands as it is.
        {"later-version.vmdraw", kDocumentTypeGraphic,
         R"(<?xml version="1.0"?><plist version="1.0"><dict><key>AAAA_VLDDocumentVersion</key>)"
         R"(<string>8.0.0 : ?V?</string></dict></plist>)",
         false, "File Format Not Understood."},
        {"wrong-types.vmdraw", kDocumentTypeGraphic, wrongTypes, true, ""},
        {"no-layers.vmdraw", kDocumentTypeGraphic,
         R"(<?xml version="1.0"?><plist version="1.0"><dict/></plist>)", true, ""},
        // An image that does not decode has no error of its own: the document reports the read as failed;
        // an import is no drawing file of the user's to name.
        {"not-an-image.png", kDocumentTypePNG, "\x89PNG\r\n\x1a\n broken", false, ""},
    };
    for (const Case& c : cases) {
        writeFile(scratch / c.name, c.bytes);
        alerts.clear();
        Ref<const platform::ErrorInfo> error;
        const Ref<VLDDocument> document = open(scratch / c.name, c.type, &error);
        // A file that does not read still gives a document here; the failure shows in docLoadError
        // and the alert, not as a null result.
        ASSERT_TRUE(document) << c.name;
        SCOPED_TRACE(c.name);
        if (c.opens) {
            loadFully(*document);
            EXPECT_TRUE(alerts.empty()) << c.name;
            EXPECT_GE(document->layers().size(), 1u) << c.name;
        } else {
            // The read error (the catalogue's, or the property-list reader's own) is shown and the
            // document closes without a window.
            EXPECT_TRUE(document->documentDictionary().isNull()) << c.name;
            EXPECT_EQ(alerts.size(), 1u) << c.name;
            EXPECT_TRUE(document->isClosed()) << c.name;
            EXPECT_FALSE(document->hasWindowController()) << c.name;
            // The load ends with the error: nothing waits for layers that will not come.
            loadFully(*document);
            ASSERT_TRUE(document->docLoadError()) << c.name;
            EXPECT_TRUE(document->docLoadError()->failureReason().starts_with(c.says))
                << document->docLoadError()->failureReason();
        }
    }
}

// A file that cannot be opened at all is named, with what is wrong with it; the drawing the user chose
// opens through a link to it.
TEST_F(DocumentOpeningTest, FilesThatCannotBeOpenedAreNamedAndLinksToDrawingsOpen) {
    // A folder with a drawing's extension, so the name alone cannot tell it from a file.
    std::filesystem::create_directories(scratch / "folder.vmddata");
    writeFile(scratch / "locked.vmdraw", "<plist/>");
    std::filesystem::permissions(scratch / "locked.vmdraw", std::filesystem::perms::none);
    struct Case {
        const char* name;
        std::int32_t type;
        std::string says;
    };
    std::vector<Case> cases = {
        {"missing.vmdraw", kDocumentTypeGraphic, "The file “missing.vmdraw” was not found."},
        {"folder.vmddata", kDocumentTypeBinary, "“folder.vmddata” is a folder, not a drawing."},
    };
    // Permissions do not bind the superuser.
    if (::geteuid() != 0)
        cases.push_back({"locked.vmdraw", kDocumentTypeGraphic, "You have no permission to read “locked.vmdraw”."});
    for (const Case& c : cases) {
        alerts.clear();
        Ref<const platform::ErrorInfo> error;
        Ref<VLDDocument> document = open(scratch / c.name, c.type, &error);
        // The failure can come in two ways: no document and the error in the slot, or a document
        // whose load ends with docLoadError. Both are brought into one variable so the checks
        // below hold for either.
        if (document) {
            loadFully(*document);
            error = document->docLoadError();
        }
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->description(), "File Read Error") << c.name;
        EXPECT_EQ(error->failureReason(), c.says) << c.name;
    }

    for (const char* linked : {"three-layers.vmddata", "three-layers.vmdbundle"}) {
        std::filesystem::create_symlink(fixture(linked), scratch / (std::string("link-") + linked));
        const std::int32_t type =
            std::string_view(linked).ends_with("bundle") ? kDocumentTypeBundle : kDocumentTypeBinary;
        Ref<const platform::ErrorInfo> error;
        const Ref<VLDDocument> document = open(scratch / (std::string("link-") + linked), type, &error);
        ASSERT_TRUE(document) << linked << ": " << (error ? error->failureReason() : "");
        loadFully(*document);
        EXPECT_FALSE(document->docLoadError()) << linked;
        const Ref<VLDDocument> direct = open(fixture(linked), type);
        ASSERT_TRUE(direct) << linked;
        loadFully(*direct);
        EXPECT_EQ(layerSummary(*document), layerSummary(*direct)) << linked;
        // Two drawings that both failed to load their layers could have equal summaries with Paper
        // alone; this rules that out.
        EXPECT_GT(document->layers().size(), 1u) << linked;
    }
}

TEST_F(DocumentOpeningTest, PackagesOpenNothingOutsideThemselvesAndSkipWhatIsBroken) {
    const std::filesystem::path bundle = scratch / "hostile.vmdbundle";
    std::filesystem::copy(fixture("three-layers.vmdbundle"), bundle,
                          std::filesystem::copy_options::recursive);
    // A visible layer file replaced by a link to a valid layer file outside the package, a hidden one
    // replaced by garbage, a member named like a parent folder, and a layer listed without a file.
    std::filesystem::copy_file(bundle / "Base_0_v.vmdlayer", scratch / "Outside_5_v.vmdlayer");
    // The link's name reads as a visible layer called Outside with index 5, so by name alone it
    // would pass for a layer file of the package.
    std::filesystem::create_symlink(scratch / "Outside_5_v.vmdlayer", bundle / "Outside_5_v.vmdlayer");
    // The order matters: the file is copied out first, then removed, because a link cannot be made
    // under a name still in use.
    std::filesystem::remove(bundle / "Base_0_v.vmdlayer");
    std::filesystem::create_symlink(scratch / "Outside_5_v.vmdlayer", bundle / "Base_0_v.vmdlayer");
    writeFile(bundle / "Notes_1_n.vmdlayer", "bplist00 garbage");
    // Splits into the layer name “..” and index 3; the name must be taken as text and not as a way
    // out of the package.
    std::filesystem::copy_file(bundle / "Walls_Floor 2_2_n.vmdlayer", bundle / ".._3_v.vmdlayer");

    const Ref<VLDDocument> document = open(bundle, kDocumentTypeBundle);
    ASSERT_TRUE(document);
    for (const Ref<VLDDocDataPacket>& packet : document->visibleDataPackets())
        EXPECT_NE(packet->layerName(), "Outside") << "a link is never followed";
    loadFully(*document);
    // A damaged hidden layer is listed by name while the rest of the drawing still opens.
    const std::vector<std::string> skipped = document->skippedLayerNames();
    EXPECT_NE(std::find(skipped.begin(), skipped.end(), "Notes"), skipped.end());
    EXPECT_EQ(document->layerWithName(std::string("Outside")), nullptr);
    // Base's file was a link: the layer stands empty instead of taking the outside file's graphics.
    ASSERT_TRUE(document->layerWithName(std::string("Base")));
    EXPECT_TRUE(document->layerWithName(std::string("Base"))->layerGraphics().empty());
    EXPECT_EQ(document->layerWithName(std::string("Walls_Floor 2"))->layerGraphics().size(), 2u);
}

// Two hidden layer files that stand for one layer, the damaged one met first: the other still builds it,
// the load ends, and the drawing lets go of its file, which it could not read whole.
TEST_F(DocumentOpeningTest, ADamagedNamesakeLayerFileNeitherHoldsUpTheLoadNorHidesTheLayer) {
    const std::filesystem::path bundle = scratch / "namesakes.vmdbundle";
    std::filesystem::copy(fixture("three-layers.vmdbundle"), bundle,
                          std::filesystem::copy_options::recursive);
    // The damaged file shares the index 2 with this one; if the fixture numbered its layer
    // otherwise, the two would no longer stand for one layer.
    ASSERT_TRUE(std::filesystem::exists(bundle / "Walls_Floor 2_2_n.vmdlayer"));
    writeFile(bundle / "Damaged_2_n.vmdlayer", "bplist00 garbage");

    const Ref<VLDDocument> document = open(bundle, kDocumentTypeBundle);
    ASSERT_TRUE(document);
    loadFully(*document);
    // Gives a further second after the load, so work left pending has time to show up in the
    // checks.
    advance(*document, 1.0);
    EXPECT_EQ(layerSummary(*document), "Base Notes Walls_Floor 2 Paper");
    EXPECT_EQ(document->layerWithName(std::string("Walls_Floor 2"))->layerGraphics().size(), 2u);
    EXPECT_EQ(graphicCount(*document), 6u);
    // The one unreadable file costs the document its URL and raises one alert, though all six
    // graphics are there; without a URL the drawing is no longer bound to the package it could not
    // read whole.
    EXPECT_EQ(document->fileURL(), "");
    EXPECT_EQ(alerts.size(), 1u);
}
