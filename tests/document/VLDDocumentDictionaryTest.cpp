/*
 * Checks that a drawing survives being stored and read back as a dictionary, as single-file bytes
 * and as a package folder. fourLayerDrawing supplies the drawing, documentDictionaryForDocument or
 * writeDocumentBundle puts it into stored form, and the reading side yields a dictionary that
 * expectReopenedDrawing loads into a fresh document and compares. Other tests pin down the
 * accepted versions, the names of layer files and the package members that may be read. Where
 * graphics are stored, registerShapeGraphicClasses runs first and a StoredFormScope sets the
 * reverse compatibility for one loop pass.
 */
#include "document/VLDDocumentDictionary.h"

#include "attributes/StoredFormScope.h"
#include "shapes/VLDBezier.h"

#include "attributes/VLDTablet.h"
#include "document/DocumentFakes.h"
#include "document/DocumentTypes.h"
#include "document/LayerSelectModes.h"
#include "document/PrinterFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "document/VLDProperties.h"
#include "foundation/VLDErrorCatalogue.h"

#include "platform/BezierPath.h"
#include "platform/FileWrapper.h"
#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

using platform::PlistData;
using platform::PlistValue;
using platform::Ref;

namespace fs = std::filesystem;

namespace {

// A drawing of four layers, the last named Plan_A, every layer shown, with settings away from the
// defaults.
Ref<VLDDocument> fourLayerDrawing(std::int32_t selectMode = kLayerSelectShowAll) {
    // Middle is off, yet it counts as shown under kLayerSelectShowAll: the package test expects
    // its file to be marked v.
    Ref<VLDDocument> document = documentWithLayers({namedLayer("Top", VLDLayer::kLayerStateActive),
                                                    namedLayer("Middle", VLDLayer::kLayerStateOff),
                                                    namedLayer("Low_Part"), namedLayer("Plan_A")});
    document->setLayerSelect(selectMode);
    document->setMasterLayerName("Middle");
    document->setIndependentLayerScales(true);
    document->setGroupEdit(kGroupEditRigid);
    document->setHideExtension(false);
    document->setNColorsToListInContextMenu(7);
    return document;
}

std::vector<std::string> layerNames(const VLDDocument& document) {
    std::vector<std::string> names;
    for (const Ref<VLDLayer>& layer : document.layers())
        names.push_back(layer->layerName().value_or(""));
    return names;
}

// Loads a dictionary into a fresh document as the reader does and checks it matches fourLayerDrawing.
void expectReopenedDrawing(const PlistValue& dictionary) {
    // The document starts with a single layer named Only, so the name check below also proves that
    // loading replaces the layers already there instead of adding to them.
    const Ref<VLDDocument> reopened = documentWithLayers({namedLayer("Only", VLDLayer::kLayerStateActive)});
    loadPrimaryProperties(*reopened, dictionary);
    ASSERT_TRUE(loadLayersFromDocumentDictionary(*reopened, dictionary));
    EXPECT_EQ(layerNames(*reopened), (std::vector<std::string>{"Top", "Middle", "Low_Part", "Plan_A"}));
    EXPECT_EQ(reopened->layers()[1]->layerState(), VLDLayer::kLayerStateOff);
    EXPECT_EQ(reopened->activeLayer(), reopened->layers()[0].get());
    EXPECT_EQ(reopened->masterLayerName(), "Middle");
    EXPECT_TRUE(reopened->independentLayerScales());
    EXPECT_EQ(reopened->groupEdit(), kGroupEditRigid);
    EXPECT_FALSE(reopened->hideExtension());
    EXPECT_EQ(reopened->nColorsToListInContextMenu(), 7u);
    EXPECT_EQ(reopened->layerSelect(), kLayerSelectShowAll);
}

// The default argument is evaluated at each call, so a call without one takes whatever
// reverseCompatible() returns at that moment. The window configuration says Show All whatever mode
// the document is in.
DocumentSaveSettings saveSettings(std::int32_t reverseCompatibility = reverseCompatible()) {
    DocumentSaveSettings settings;
    settings.reverseCompatibility = reverseCompatibility;
    settings.windowConfiguration = PlistValue::dictionary();
    settings.windowConfiguration.set("LayerSelect", PlistValue::string("Show All"));
    return settings;
}

// The process id in the path keeps test processes that run at the same time apart. Within one
// process every instance has the same path, so two must not be alive together: the second
// constructor would delete the first one's files.
struct TemporaryFolder {
    fs::path path = fs::temp_directory_path() / ("vmd-dictionary-" + std::to_string(::getpid()));
    TemporaryFolder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TemporaryFolder() { fs::remove_all(path); }
};

void writeText(const fs::path& path, std::string_view text) {
    std::ofstream(path) << text;
}

} // namespace

TEST(VLDDocumentDictionary, VersionTest) {
    struct Case {
        std::optional<std::string> version;
        bool accepted;
    };
    const Case cases[] = {
        {std::nullopt, true},
        {"6.7.0 : Mobile Friendly", true},
        {"8.0 : 2001 v0", true},
        {"x 2001 v0 y", true},
        {"3", true},
        {"7.9", true},
        {"8.0.0 : Mobile", false},
        {"2.0", false},
        {"", false},
    };
    for (const Case& c : cases) {
        PlistValue dictionary = PlistValue::dictionary();
        if (c.version)
            dictionary.set(std::string(kDocDictDocumentVersionKey), PlistValue::string(*c.version));
        EXPECT_EQ(documentVersionAccepted(dictionary), c.accepted) << c.version.value_or("(none)");
    }
    EXPECT_EQ(documentVersionText(kReverseCompatibility2001), "6.7.0 : 2001 v0");
    EXPECT_EQ(documentVersionText(kReverseCompatibilityMobile), "6.7.0 : Mobile Friendly");
    // A setting outside the known ones still yields a text, with ?V? in place of the name.
    EXPECT_EQ(documentVersionText(9), "6.7.0 : ?V?");

    // A refused file gives no dictionary and the new-version error.
    PlistValue later = PlistValue::dictionary();
    later.set(std::string(kDocDictDocumentVersionKey), PlistValue::string("8.1 : Next"));
    PlistData data;
    // Writing does not refuse the version: storing the 8.1 dictionary succeeds, and the refusal
    // comes when it is read.
    ASSERT_TRUE(documentDataWithDictionary(later, kDocumentTypeGraphic, &data, nullptr));
    PlistValue read;
    Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(documentDictionaryFromData(data, kDocumentTypeGraphic, &read, &error));
    EXPECT_TRUE(read.isNull());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 44);
    EXPECT_EQ(error->description(), "New Version Format.");
}

// A skeleton list needs both several layers and a mode that does not show them all: one layer
// under kLayerSelectActiveOnly gets none, three under kLayerSelectShowAll get none, three under
// kLayerSelectActiveOnly get one. The full layer list is counted in every case, so the skeletons
// come in addition to it.
TEST(VLDDocumentDictionary, SkeletonListAndArchiveStoreConditions) {
    struct Case {
        std::vector<std::string> layers;
        std::int32_t selectMode;
        bool skeleton;
    };
    const Case cases[] = {
        {{"One"}, kLayerSelectActiveOnly, false},
        {{"A", "B", "C"}, kLayerSelectShowAll, false},
        {{"A", "B", "C"}, kLayerSelectActiveOnly, true},
    };
    for (const Case& c : cases) {
        std::vector<Ref<VLDLayer>> layers;
        for (const std::string& name : c.layers)
            layers.push_back(
                namedLayer(name, layers.empty() ? VLDLayer::kLayerStateActive : VLDLayer::kLayerStateOn));
        const Ref<VLDDocument> document = documentWithLayers(std::move(layers));
        document->setLayerSelect(c.selectMode);
        const PlistValue dictionary = documentDictionaryForDocument(*document, true, saveSettings());
        EXPECT_EQ(!dictionary[kDocDictSkeletonLayersListKey].isNull(), c.skeleton) << c.layers.size();
        EXPECT_EQ(dictionary[kDocDictLayersListKey].count(), c.layers.size());
    }
    const Ref<VLDDocument> document = fourLayerDrawing();
    const PlistValue setting0 =
        documentDictionaryForDocument(*document, true, saveSettings(kReverseCompatibility2001));
    EXPECT_TRUE(setting0[kDocDictArchiveMatchStoreKey].isNull());
    EXPECT_EQ(setting0[kDocDictDocumentVersionKey].stringValue(), "6.7.0 : 2001 v0");
    // Without layers: skeleton dictionaries, never a store or a skeleton list.
    const PlistValue info = documentDictionaryForDocument(*document, false, saveSettings());
    EXPECT_TRUE(info[kDocDictArchiveMatchStoreKey].isNull());
    EXPECT_TRUE(info[kDocDictSkeletonLayersListKey].isNull());
    EXPECT_EQ(info[kDocDictLayersListKey].count(), 4u);
    // The save stamps the document; absent flags stay absent.
    EXPECT_TRUE(document->saveTimeStamp().has_value());
    // fourLayerDrawing turns this flag on, so it is turned off here to see that a false value
    // leaves its key out instead of being stored as false.
    document->setIndependentLayerScales(false);
    EXPECT_TRUE(documentDictionaryForDocument(*document, true, saveSettings())["IndependentLayers"].isNull());
}

TEST(VLDDocumentDictionary, SingleFileFormsReopenTheDrawing) {
    for (const std::int32_t type : {kDocumentTypeGraphic, kDocumentTypeBinary}) {
        const Ref<VLDDocument> document = fourLayerDrawing();
        const PlistValue dictionary = documentDictionaryForDocument(*document, true, saveSettings());
        PlistData data;
        ASSERT_TRUE(documentDataWithDictionary(dictionary, type, &data, nullptr)) << type;
        if (type == kDocumentTypeGraphic) {
            EXPECT_EQ(std::string(data.begin(), data.begin() + 5), "<?xml");
        }
        PlistValue read;
        ASSERT_TRUE(documentDictionaryFromData(data, type, &read, nullptr)) << type;
        // Equality with the dictionary shows that the bytes lose nothing; expectReopenedDrawing
        // then shows that loading gives the drawing back, so a failure tells which half broke.
        EXPECT_EQ(read, dictionary) << type;
        expectReopenedDrawing(read);
    }
    // Undecodable contents give the file-read error.
    const PlistData junk = {1, 2, 3};
    PlistValue read;
    Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(documentDictionaryFromData(junk, kDocumentTypeBinary, &read, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->description(), "File Read Error");
}

// A name is taken apart from the right: the last part is the mark v or n, the part before it is
// the index, and what remains is the layer name, underscores included. Thus a_b_c_12_n gives
// a_b_c, 12 and hidden.
TEST(VLDDocumentDictionary, LayerFileNames) {
    EXPECT_EQ(bundleLayerFileName("Plan_A", 3, true), "Plan_A_3_v.vmdlayer");
    const std::optional<BundleLayerFile> planA = bundleLayerFileFromName("Plan_A_3_v.vmdlayer");
    ASSERT_TRUE(planA);
    EXPECT_EQ(planA->layerName, "Plan_A");
    EXPECT_EQ(planA->layerIndex, 3u);
    EXPECT_TRUE(planA->visible);
    const std::optional<BundleLayerFile> hidden = bundleLayerFileFromName("a_b_c_12_n.vmdlayer");
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->layerName, "a_b_c");
    EXPECT_EQ(hidden->layerIndex, 12u);
    EXPECT_FALSE(hidden->visible);
    for (const char* name : {"x.vmdlayer", "Plan.vmdlayer", "Plan_A_3_v.vmdlayerx", "Plan_3_v.txt"})
        EXPECT_FALSE(bundleLayerFileFromName(name)) << name;
}

TEST(VLDDocumentDictionary, PackageHoldsItsFilesAndReopensTheDrawing) {
    TemporaryFolder temporary;
    const fs::path package = temporary.path / "Drawing.vmdbundle";
    const Ref<VLDDocument> document = fourLayerDrawing();
    BundlePreviews previews;
    previews.preview = {'%', 'P', 'D', 'F'};
    previews.previewExtension = "pdf";
    previews.thumbnail = {0x89, 'P', 'N', 'G'};
    ASSERT_TRUE(writeDocumentBundle(*document, package, saveSettings(), previews, nullptr));
    for (const char* file :
         {"DrawingInfo.vmddata", "Top_0_v.vmdlayer", "Middle_1_v.vmdlayer", "Low_Part_2_v.vmdlayer",
          "Plan_A_3_v.vmdlayer", "QuickLook/Preview.pdf", "QuickLook/Thumbnail.png"})
        EXPECT_TRUE(fs::is_regular_file(package / file)) << file;

    // DrawingInfo.vmddata can be read as a property list by itself. Its entry 3, for Plan_A, has
    // no GraphicsList, since the layers have files of their own.
    PlistValue info;
    ASSERT_TRUE(platform::PropertyListSerialization::readFile((package / "DrawingInfo.vmddata").string(),
                                                              &info, nullptr, nullptr));
    EXPECT_TRUE(info[kDocDictArchiveMatchStoreKey].isNull());
    EXPECT_TRUE(info["AAA_VLDQuicklookData"].isNull());
    EXPECT_TRUE(info[kDocDictLayersListKey].at(3)["GraphicsList"].isNull());

    ReadBundle bundle;
    ASSERT_TRUE(readDocumentBundle(package, &bundle, nullptr));
    ASSERT_EQ(bundle.layerFiles.size(), 4u);
    // Layer files come back in index order, not in name order: by name Top would be last, but
    // entry 3 is Plan_A.
    EXPECT_EQ(bundle.layerFiles[3].layerName, "Plan_A");
    EXPECT_EQ(bundle.layerFiles[3].layerIndex, 3u);
    expectReopenedDrawing(documentDictionaryFromBundle(bundle));

    // Hidden layers are marked "n" under a mode that does not show them.
    const fs::path activeOnly = temporary.path / "ActiveOnly.vmdbundle";
    ASSERT_TRUE(writeDocumentBundle(*fourLayerDrawing(kLayerSelectActiveOnly), activeOnly, saveSettings(), {},
                                    nullptr));
    EXPECT_TRUE(fs::is_regular_file(activeOnly / "Top_0_v.vmdlayer"));
    EXPECT_TRUE(fs::is_regular_file(activeOnly / "Plan_A_3_n.vmdlayer"));
    // With no previews given, the QuickLook folder is not made at all, rather than left empty.
    EXPECT_FALSE(fs::exists(activeOnly / "QuickLook"));
}

TEST(VLDDocumentDictionary, PackageReadingRefusesMembersThatLeaveIt) {
    TemporaryFolder temporary;
    const fs::path package = temporary.path / "Drawing.vmdbundle";
    ASSERT_TRUE(writeDocumentBundle(*fourLayerDrawing(), package, saveSettings(), {}, nullptr));
    // The file outside really exists, so the refusal further down comes from where the link leads
    // and not from a dangling link.
    writeText(temporary.path / "outside.vmdlayer", "<plist/>");
    fs::create_symlink(package / "Top_0_v.vmdlayer", package / "Inner_4_v.vmdlayer");

    // What counts is where a name ends up: Inner_4_v.vmdlayer is a link, but to a file in the
    // package, so it is accepted, while sub/../../x climbs out and is refused. The empty name, "."
    // and a name with a backslash are refused as well.
    EXPECT_TRUE(bundleMemberInside(package, "Top_0_v.vmdlayer"));
    EXPECT_TRUE(bundleMemberInside(package, "Inner_4_v.vmdlayer"));
    for (const char* member : {"../x", "..", ".", "", "/etc/passwd", "sub/../../x", "a\\b"})
        EXPECT_FALSE(bundleMemberInside(package, member)) << member;

    ReadBundle bundle;
    ASSERT_TRUE(readDocumentBundle(package, &bundle, nullptr)); // a link inside the package is fine
    // The same package was read successfully just before, so this one link is what makes the whole
    // read fail; the reader does not skip it and return the other layers.
    fs::create_symlink(temporary.path / "outside.vmdlayer", package / "Evil_5_v.vmdlayer");
    EXPECT_FALSE(bundleMemberInside(package, "Evil_5_v.vmdlayer"));
    Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(readDocumentBundle(package, &bundle, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->description(), "File Read Error");

    // A layer whose name holds a separator is written inside the package, its name escaped.
    const Ref<VLDDocument> document =
        documentWithLayers({namedLayer("../Escape", VLDLayer::kLayerStateActive)});
    // The slash in "../Escape" becomes %2F, which leaves one plain file name. Unescaped, the path
    // would climb out of Odd.vmdbundle to Escape_0_v.vmdlayer in the temporary folder, the place
    // checked next.
    ASSERT_TRUE(
        writeDocumentBundle(*document, temporary.path / "Odd.vmdbundle", saveSettings(), {}, nullptr));
    EXPECT_FALSE(fs::exists(temporary.path / "Escape_0_v.vmdlayer"));
    EXPECT_TRUE(fs::is_regular_file(temporary.path / "Odd.vmdbundle" / "..%2FEscape_0_v.vmdlayer"));
}

// A single-file drawing's layers are written with their graphics made as they are laid out: the file holds
// the layer list the drawing's dictionary holds, long lists past the batches they are made in included. An
// XML drawing with a string holding a NUL character is written in the binary form, every graphic in it.
TEST(VLDDocumentDictionary, SingleFileFormsHoldEveryLayerWhole) {
    registerShapeGraphicClasses();
    // Each curve starts 0.5 further right than the one before, so the last of 150 starts at 74.5,
    // and a graphic lost, repeated or out of place changes the layer list. The name is copied into
    // a string, so a temporary may be passed.
    const auto lines = [](std::string_view name, int count, const std::string& lastTag) {
        Ref<VLDLayer> layer = namedLayer(std::string(name), VLDLayer::kLayerStateActive);
        for (int i = 0; i < count; ++i) {
            const Ref<platform::BezierPath> path = platform::BezierPath::path();
            path->moveTo({0.5 * i, 0});
            path->curveTo({0.5 * i + 5, 20}, {1, 2}, {3, 4.25});
            const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
            bezier->setBezPath(path);
            // The tag goes on the last graphic alone, so with 150 graphics the need for the binary
            // form turns up at the far end of the layer.
            if (i == count - 1 && !lastTag.empty())
                bezier->setGraphicTagString(lastTag);
            layer->addGraphic(bezier);
        }
        return layer;
    };
    struct Case {
        const char* name;
        std::int32_t type;
        // Held as a std::string because a text with a NUL in it needs its length: "G\0H" built
        // from the pointer alone would stop after the G.
        std::string lastTag;
        // The start of the bytes written.
        std::string_view head;
        // Layers of one graphic after the others: enough that the layer list is written in stretches.
        int moreLayers = 0;
    };
    const Case cases[] = {
        {"typed archive", kDocumentTypeBinary, "", "VLAR"},
        {"XML", kDocumentTypeGraphic, "", "<?xml"},
        {"XML with a NUL character", kDocumentTypeGraphic, std::string("G\0H", 3), "bplist"},
        {"typed archive of many layers", kDocumentTypeBinary, "", "VLAR", 300},
        {"XML of many layers", kDocumentTypeGraphic, "", "<?xml", 300},
    };
    for (const Case& c : cases)
        for (const std::int32_t setting : {kReverseCompatibility2001, kReverseCompatibilityMobile}) {
            // The scope object lasts to the end of the loop body, so the file and the dictionary
            // it is compared with are made under the same setting.
            StoredFormScope form(setting);
            // The empty layer sits between two that hold graphics, so a list that skips it would
            // no longer match. With 300 more layers the list has 303.
            std::vector<Ref<VLDLayer>> layers{lines("Long", 150, c.lastTag), namedLayer("Empty"),
                                              lines("One", 1, "")};
            for (int more = 0; more < c.moreLayers; ++more)
                layers.push_back(lines("More " + std::to_string(more), 1, ""));
            const Ref<VLDDocument> document = documentWithLayers(std::move(layers));
            DocumentSaveSettings settings = saveSettings(setting);
            settings.includePreview = false;
            std::vector<PlistData> pieces;
            ASSERT_TRUE(documentDataForDocument(*document, c.type, settings, &pieces, nullptr))
                << c.name << " " << setting;
            const PlistData data =
                platform::FileWrapper::regularFileOfPieces(std::move(pieces))->regularFileContents();
            // The length is cut to the size of the data, so a short or empty result fails the
            // comparison instead of being read past its end.
            EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(data.data()),
                                       std::min(data.size(), c.head.size())),
                      c.head)
                << c.name << " " << setting;
            PlistValue read;
            // The case with the NUL is read with the XML type although its bytes begin with
            // bplist, so the reader has to accept the binary form under that type too.
            ASSERT_TRUE(documentDictionaryFromData(data, c.type, &read, nullptr)) << c.name << " " << setting;
            const PlistValue made = documentDictionaryForDocument(*document, true, settings);
            EXPECT_EQ(read[kDocDictLayersListKey], made[kDocDictLayersListKey]) << c.name << " " << setting;
            // Equality alone would also hold if both sides dropped the same graphics, so the 150
            // of the first layer are counted outright.
            EXPECT_EQ(read[kDocDictLayersListKey].at(0)[VLDLayer::kGraphicsListKey].count(), 150u)
                << c.name << " " << setting;
        }
}

TEST(VLDDocumentDictionary, GraphicsReopenInEitherStoredForm) {
    registerShapeGraphicClasses();
    for (const std::int32_t setting : {kReverseCompatibility2001, kReverseCompatibilityMobile}) {
        StoredFormScope form(setting);
        Ref<VLDLayer> layer = namedLayer("Lines", VLDLayer::kLayerStateActive);
        // The lines are given different geometry and nothing else: the third, with i = 2, runs
        // from (20, 0) to (25, 20). Their attributes stay alike, which gives the store something
        // to share.
        for (int i = 0; i < 3; ++i) {
            const Ref<platform::BezierPath> path = platform::BezierPath::path();
            path->moveTo({10.0 * i, 0});
            path->lineTo({10.0 * i + 5, 20});
            const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
            bezier->setBezPath(path);
            layer->addGraphic(bezier);
        }
        const Ref<VLDDocument> document = documentWithLayers({layer, namedLayer("Empty")});
        // Default-made settings are used in place of saveSettings(), so nothing here names the
        // stored form; the next check expects it to follow the scope's setting, with no store
        // under kReverseCompatibility2001.
        const PlistValue dictionary = documentDictionaryForDocument(*document, true, DocumentSaveSettings{});
        // Three graphics sharing their attributes: the store holds them once.
        EXPECT_EQ(dictionary[kDocDictArchiveMatchStoreKey].isNull(), setting == kReverseCompatibility2001);
        PlistData data;
        ASSERT_TRUE(documentDataWithDictionary(dictionary, kDocumentTypeBinary, &data, nullptr));
        PlistValue read;
        ASSERT_TRUE(documentDictionaryFromData(data, kDocumentTypeBinary, &read, nullptr));
        const Ref<VLDDocument> reopened =
            documentWithLayers({namedLayer("Only", VLDLayer::kLayerStateActive)});
        ASSERT_TRUE(loadLayersFromDocumentDictionary(*reopened, read));
        // The layer named Empty counts too, so a layer without graphics must survive the trip.
        ASSERT_EQ(reopened->layers().size(), 2u);
        const std::vector<Ref<VLDGraphic>>& graphics = reopened->layers()[0]->layerGraphics();
        ASSERT_EQ(graphics.size(), 3u) << setting;
        // Written again, the drawing gives the same layer list.
        EXPECT_EQ(
            documentDictionaryForDocument(*reopened, true, DocumentSaveSettings{})[kDocDictLayersListKey],
            dictionary[kDocDictLayersListKey])
            << setting;
    }
}

using VLDDocumentDictionaryPages = PrintingTest;

TEST_F(VLDDocumentDictionaryPages, PageLayoutPrintSettingsAndPropertiesReopen) {
    const Ref<VLDDocument> document = fourLayerDrawing();
    EXPECT_TRUE(documentDictionaryForDocument(*document, true, saveSettings())["VLDPagesSpec"].isNull());
    // The page layout, print info and properties have to be given to the document before they can
    // be changed, whereas the tablet settings are reached without a set call.
    document->setPagesSpec(platform::make<VLDPagesSpec>());
    document->pagesSpec()->setPagesAcross(3);
    document->setVLDPrintInfo(platform::make<VLDPrintInfo>());
    document->vldPrintInfo()->setPaperSize({500, 700});
    document->setDocProperties(platform::make<VLDProperties>());
    document->docProperties()->setTitleProperty("Ground floor");
    document->vldTabletSettings()->setPenAction(kPenActionMaxPressure);
    document->vldTabletSettings()->setPenMax(12);
    // These properties are stored whether or not the layers go with them, so both kinds of
    // dictionary must bring them back.
    for (const bool withLayers : {true, false}) {
        const PlistValue dictionary = documentDictionaryForDocument(*document, withLayers, saveSettings());
        PlistData data;
        ASSERT_TRUE(documentDataWithDictionary(dictionary, kDocumentTypeGraphic, &data, nullptr));
        PlistValue read;
        ASSERT_TRUE(documentDictionaryFromData(data, kDocumentTypeGraphic, &read, nullptr));
        const Ref<VLDDocument> reopened =
            documentWithLayers({namedLayer("Only", VLDLayer::kLayerStateActive)});
        // The layers are not loaded here, so the checks below rest on loadControllerProperties
        // alone.
        loadControllerProperties(*reopened, read);
        // All three objects are dereferenced below, so the test stops here if one was not
        // restored, instead of following a null reference.
        ASSERT_TRUE(reopened->pagesSpec() && reopened->vldPrintInfo() && reopened->docProperties());
        EXPECT_EQ(reopened->pagesSpec()->pagesAcross(), 3);
        EXPECT_DOUBLE_EQ(reopened->vldPrintInfo()->paperSize().width, 500);
        EXPECT_DOUBLE_EQ(reopened->vldPrintInfo()->paperSize().height, 700);
        EXPECT_EQ(reopened->docProperties()->titleProperty(), "Ground floor");
        EXPECT_EQ(reopened->vldTabletSettings()->penAction(), kPenActionMaxPressure);
        EXPECT_EQ(reopened->vldTabletSettings()->penMax(), 12);
    }
}
