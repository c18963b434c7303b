/*
 * Checks the export settings record and the controller that uses it: how settings become a
 * property list and come back, which graphics an export takes, and what ends up on disk. The tests
 * build a small drawing through fake application hooks, which make its window while the document
 * is created, and ChosenFile answers the save panel in place of a user. An export leaves traces in
 * shared state, namely the application's settings record and any recording hooks installed. Tests
 * that touch that state put a fresh record and null hooks back, so that the next test starts from
 * defaults.
 */
#include "exchange/export/VLDExport.h"

#include "TestTempPath.h"
#include "document/DocumentFakes.h"
#include "document/DocumentTypes.h"
#include "document/VLDDocumentDictionary.h"
#include "exchange/export/ExportSettingsRecordHooks.h"
#include "exchange/export/VLDExportContent.h"
#include "exchange/export/VLDExportController.h"
#include "exchange/export/VLDIconImageSet.h"
#include "exchange/svg/writer/VLDSVGWriter.h"
#include "model/VLDGraphicRef.h"

#include "platform/FileWrapper.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/SavePanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// A drawing window whose export panel is the one under test, as the program's windows hand theirs over.
class ExportingWindow : public FakeDocumentWindow {
public:
    DocumentExportController* exportController() const override { return exporter; }
    // Not owned: it points either at ownExporter or at a controller that a test keeps on its
    // stack. Null is the state of a window without an export panel.
    VLDExportController* exporter = nullptr;
    std::unique_ptr<VLDExportController> ownExporter;
};

// Windows with an export panel of their own when withExporter is on, as the program's windows have.
class ExportingServices : public FakeDocumentAppHooks {
public:
    Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        // Each call replaces window, so once a second document has made its window the services
        // point at the newer one.
        window = platform::make<ExportingWindow>();
        window->controller.doc = &document;
        if (withExporter) {
            window->ownExporter = std::make_unique<VLDExportController>(document);
            window->exporter = window->ownExporter.get();
        }
        return window;
    }
    Ref<ExportingWindow> window;
    bool withExporter = false;
};

// Layers A (active) with three shapes, B (on) with one and C (off) with one; the drawing shows its active
// layer only.
struct ExportDrawing {
    // Declaration order matters: the hooks have to exist before documentWithLayers runs, as
    // creating the document already makes the window that tests then find in services.window. On
    // the way out the document is destroyed before the hooks it was made with.
    FakeLayerAppHooks layerAppHooks;
    ExportingServices services;
    Ref<VLDDocument> document =
        documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive, {"a0", "a1", "a2"}),
                            namedLayer("B", VLDLayer::kLayerStateOn, {"b0"}),
                            namedLayer("C", VLDLayer::kLayerStateOff, {"c0"})});
};

// Gives an empty string when the writer reports failure, so a failed export shows up as text that
// is not found.
std::string svgText(const VLDDocument& document, const VLDExport& settings) {
    platform::PlistData data;
    if (!svgDataForDocumentWithExport(document, settings, &data))
        return {};
    return std::string(data.begin(), data.end());
}

// Opened in binary mode because the same helper reads the compressed file, whose bytes must arrive
// unchanged. A file that cannot be opened gives an empty string.
std::string exportedText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file panel answers with path, or is cancelled without one; the panels it was shown are kept.
struct ChosenFile {
    explicit ChosenFile(std::optional<std::filesystem::path> path) {
        // The installed answer holds a pointer to this object, so the object has to stay where it
        // is for as long as the answer is installed. The path is captured by value and does not
        // depend on the caller.
        answerSavePanelsWith([this, path](const platform::SavePanel& panel) {
            allowed.push_back(panel.allowedFileTypes());
            suggested = panel.nameFieldStringValue();
            return path ? std::optional<std::vector<std::filesystem::path>>({*path}) : std::nullopt;
        });
    }
    // Takes the answer away before the object it points to is gone. The tests put a ChosenFile in
    // a block of its own, so each export gets its own answer and its own record of panels.
    ~ChosenFile() { answerSavePanelsWith(nullptr); }
    std::vector<std::vector<std::string>> allowed;
    std::string suggested;
};

} // namespace

TEST(VLDExport, PropertyListCarriesTheSettingsByName) {
    const Ref<VLDExport> fresh = VLDExport::make();
    const PlistDictionary list = fresh->propertyListRepresentation();
    for (const char* key :
         {"SVGProfile", "SVGFont", "SVGGlyphs", "SVGDOMIds", "SVGTidyFormatting", "SVGCompress",
          "SVGEmbedImages", "SVGOverwriteImages", "ExportContent", "ExportFileExtension", "HideExtension"})
        EXPECT_TRUE(list.contains(key)) << key;
    // A fresh record has no folder yet, so the key is left out rather than written with an empty
    // value; the changed record below has one and carries it through the list.
    EXPECT_FALSE(list.contains("ExportPath"));
    EXPECT_EQ(list.value("SVGProfile").stringValue(), "SVG 1.1");
    EXPECT_EQ(list.value("ExportContent").stringValue(), "Just Graphics");
    EXPECT_EQ(list.value("ExportFileExtension").stringValue(), "pdf");

    const Ref<VLDExport> changed = VLDExport::make();
    changed->setExportFileType(kDocumentTypeSVG);
    changed->setSVGProfile(8878);
    changed->setSVGCompress(true);
    changed->setTidyFormatting(false);
    changed->setExportContents(VLDExport::kExportSelectedGraphics);
    changed->setSVGGlyphs(77324);
    changed->setExportPath("/tmp/exports");
    // Loading into a fresh record shows that the values travelled through the list: it starts at
    // "SVG 1.1" and pdf, not at 8878 and SVG.
    const Ref<VLDExport> read = VLDExport::make();
    read->loadPropertyListRepresentation(changed->propertyListRepresentation());
    EXPECT_EQ(read->exportFileType(), kDocumentTypeSVG);
    EXPECT_EQ(read->svgProfile(), 8878);
    EXPECT_TRUE(read->svgCompress());
    EXPECT_FALSE(read->tidyFormatting());
    EXPECT_EQ(read->exportContents(), VLDExport::kExportSelectedGraphics);
    EXPECT_EQ(read->svgGlyphs(), 77324);
    EXPECT_EQ(read->exportPath(), "/tmp/exports");

    // Unknown names take the tables' fallbacks; only exactly "YES" is yes; missing keys change nothing.
    PlistDictionary odd;
    // The record still holds the values of the round trip, 8878 and compression on. Ending at 8874
    // and off therefore means that unknown names were replaced by the fallbacks and not skipped,
    // while the glyph setting, absent from this list, stays 77324.
    odd.set("SVGProfile", PlistValue::string("SVG 9"));
    odd.set("ExportContent", PlistValue::string("Everything"));
    odd.set("SVGCompress", PlistValue::string("yes"));
    read->loadPropertyListRepresentation(odd);
    EXPECT_EQ(read->svgProfile(), 8874);
    EXPECT_EQ(read->exportContents(), VLDExport::kExportJustGraphics);
    EXPECT_FALSE(read->svgCompress());
    EXPECT_EQ(read->svgGlyphs(), 77324);

    const Ref<VLDExport> copied = changed->copy();
    // The list holds names and not codes: 8878 is written as "SVG Tiny 1.2" and looked up again on
    // reading.
    EXPECT_EQ(copied->propertyListRepresentation().value("SVGProfile").stringValue(), "SVG Tiny 1.2");
    EXPECT_EQ(copied->exportPath(), "/tmp/exports");
}

TEST(VLDExport, ExportFolderFollowsTheUsersHome) {
    const std::filesystem::path home = uniqueTempPath("export-home");
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "Documents" / "Exports");
    const Ref<VLDExport> record = VLDExport::make();
    EXPECT_FALSE(record->resolvedExportURL(home));
    record->setExportPath((home / "Documents").string());
    EXPECT_EQ(record->resolvedExportURL(home), home / "Documents");
    // The stored folder moved with the home: the shortest matching tail is tried first.
    record->setExportPath("/Users/old/Documents/Exports");
    // Exports is not found directly in the home, so the next longer tail, Documents/Exports, is
    // tried and exists.
    EXPECT_EQ(record->resolvedExportURL(home), home / "Documents" / "Exports");
    record->setExportPath("/Users/old/Nowhere/Else");
    // Neither Else nor Nowhere/Else exists under the home, so the result is empty.
    EXPECT_FALSE(record->resolvedExportURL(home));
    std::filesystem::remove_all(home);
}

TEST(VLDExport, ContentCodesChooseTheGraphics) {
    ExportDrawing drawing;
    struct Case {
        std::int32_t code;
        // Nullopt means that the code is refused, which differs from accepting it and finding no
        // graphics.
        std::optional<std::size_t> count;
    };
    // The drawing has no view, so "Selected Graphics" falls back to the visible layer's graphics.
    const Case cases[] = {{0, 3}, {1, 3}, {2, 3}, {3, std::nullopt}, {-1, std::nullopt}};
    for (const Case& c : cases) {
        const auto graphics = graphicsForExportContent(c.code, *drawing.document);
        // Has to stop the test on a mismatch: the next lines read c.count whenever graphics has a
        // value.
        ASSERT_EQ(graphics.has_value(), c.count.has_value()) << c.code;
        if (graphics) {
            EXPECT_EQ(graphics->size(), *c.count) << c.code;
        }
    }
}

TEST(VLDExport, SVGDeclaresTheProfileOfTheSettings) {
    ExportDrawing drawing;
    struct Case {
        std::int32_t profile;
        const char* declared;
    };
    // For 8873 and 8874 the expected text runs from the version straight into xmlns:dc, which
    // proves that no baseProfile stands between them.
    const Case cases[] = {
        {8873, R"(version="1.0" xmlns:dc=)"},          {8874, R"(version="1.1" xmlns:dc=)"},
        {8875, R"(version="1.1" baseProfile="tiny")"}, {8877, R"(version="1.1" baseProfile="basic")"},
        {8878, R"(version="1.2" baseProfile="tiny")"},
    };
    const Ref<VLDExport> settings = VLDExport::make();
    for (const Case& c : cases) {
        settings->setSVGProfile(c.profile);
        std::string text = svgText(*drawing.document, *settings);
        // The writer puts one attribute per line; join them to compare.
        std::erase(text, '\n');
        // Drops one space of a pair until no pair is left, so an indentation of three spaces takes
        // two passes to become one.
        while (text.find("  ") != std::string::npos)
            text.erase(text.find("  "), 1);
        EXPECT_NE(text.find(c.declared), std::string::npos) << c.profile << "\n" << text.substr(0, 300);
    }
    settings->setSVGProfile(1234);
    const std::string text = svgText(*drawing.document, *settings);
    // The search starts at the svg element because the XML declaration before it has a version of
    // its own, which would look like a declared profile.
    const std::string none = text.substr(text.find("<svg"));
    EXPECT_EQ(none.find("version=\"1."), std::string::npos);
    EXPECT_EQ(none.find("baseProfile"), std::string::npos);
    // Layers the drawing does not show stay out.
    EXPECT_NE(none.find("id=\"layer_A\""), std::string::npos);
    EXPECT_EQ(none.find("id=\"layer_B\""), std::string::npos);
    EXPECT_EQ(none.find("id=\"layer_C\""), std::string::npos);
}

TEST(VLDExport, ExportWritesTheChosenFileAndRemembersTheSettings) {
    ExportDrawing drawing;
    drawing.document->setFileURL("/plans/Plan.vmdraw");
    const std::filesystem::path folder = uniqueTempPath("export-out");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    VLDExportController controller(*drawing.document);
    // The services made this window without a panel, as withExporter is off, so it borrows the
    // test's controller.
    drawing.services.window->exporter = &controller;
    struct CountedRecords : ExportSettingsRecordHooks {
        int recorded = 0;
        void recordExportSettings(const PlistValue&) override { ++recorded; }
    } records;
    const int& recorded = records.recorded;
    installExportSettingsRecordHooks(&records);
    {
        ChosenFile chosen(folder / "Plan.svg");
        controller.runExportDocumentWithFileType(kDocumentTypeSVG);
        EXPECT_EQ(chosen.suggested, "Plan");
        EXPECT_EQ(chosen.allowed.front(), std::vector<std::string>{"svg"});
    }
    const std::string plain = exportedText(folder / "Plan.svg");
    // A search limited to position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(plain.rfind("<?xml", 0), 0u) << plain.substr(0, 40);
    EXPECT_NE(plain.find("<svg"), std::string::npos);
    EXPECT_EQ(recorded, 1);
    // After an export the application's record is the controller's own object, not a copy. That is
    // why the test puts a fresh record in its place before it ends: the compression switched on
    // below would otherwise reach the next test.
    EXPECT_EQ(VLDExport::applicationExport().get(), &controller.vldExport());
    EXPECT_EQ(controller.vldExport().exportPath(), folder.string());
    EXPECT_TRUE(controller.vldExport().attributeUsed());
    // The drawing keeps its own file.
    EXPECT_EQ(drawing.document->fileURL(), "/plans/Plan.vmdraw");

    // Compression makes the command for SVG write the compressed type.
    controller.vldExport().setSVGCompress(true);
    {
        ChosenFile chosen(folder / "Plan.svgz");
        controller.runExportDocumentWithFileType(kDocumentTypeSVG);
        EXPECT_EQ(chosen.allowed.front(), std::vector<std::string>{"svgz"});
    }
    const std::string packed = exportedText(folder / "Plan.svgz");
    ASSERT_GE(packed.size(), 2u);
    // 0x1f 0x8b are the first two bytes of a gzip stream. They are compared as unsigned because a
    // plain char may hold 0x8b as a negative number.
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8b);

    // A cancelled panel writes nothing.
    {
        ChosenFile chosen(std::nullopt);
        controller.runExportDocumentWithFileType(kDocumentTypeSVG);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "Cancelled.svg"));
    // The two finished exports are counted and the cancelled one adds nothing.
    EXPECT_EQ(recorded, 2);
    installExportSettingsRecordHooks(nullptr);
    VLDExport::setApplicationExport(VLDExport::make());
    std::filesystem::remove_all(folder);
}

TEST(VLDExport, DrawingsKeepTheSettingsOfTheirLastExport) {
    ExportDrawing drawing;
    // Switched on after the drawing's own document was made, so it affects the window of the
    // second document below and that of the reopened one.
    drawing.services.withExporter = true;
    const Ref<VLDDocument> document =
        documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive, {"a0"})});
    // Taken now, because opening the document again later puts another window into
    // services.window.
    VLDExportController& controller = *drawing.services.window->exporter;
    const DocumentSaveSettings save;
    // Settings not yet used stay out of the drawing.
    EXPECT_TRUE(documentDictionaryForDocument(*document, true, save)[kDocDictExportSettingsKey].isNull());

    const std::filesystem::path folder = uniqueTempPath("export-kept");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    struct LastRecord : ExportSettingsRecordHooks {
        PlistValue recorded;
        void recordExportSettings(const PlistValue& list) override { recorded = list; }
    } last;
    const PlistValue& recorded = last.recorded;
    installExportSettingsRecordHooks(&last);
    // Values for PDF and DXF are set although the export below writes SVG: the record is kept
    // whole, not just the part for the exported type.
    controller.vldExport().setPDFPagination(VLDExport::kPDFLayersAsPages);
    controller.vldExport().setDXFExportRevision(98368);
    controller.vldExport().iconImageSet()->loadStandardICO_IconSet(VLDIconImageSet::kWindowsCE);
    controller.vldExport().iconImageSet()->setAttributeUsed(true);
    {
        ChosenFile chosen(folder / "Plan.svg");
        controller.runExportDocumentWithFileType(kDocumentTypeSVG);
    }
    installExportSettingsRecordHooks(nullptr);
    // The application's record is stored whole.
    const PlistDictionary whole = controller.vldExport().propertyListRepresentation();
    EXPECT_EQ(recorded, PlistValue::dictionary(whole));
    EXPECT_TRUE(whole.contains("IconImageSpecifications"));

    std::vector<platform::PlistData> pieces;
    Ref<const platform::ErrorInfo> error;
    ASSERT_TRUE(documentDataForDocument(*document, kDocumentTypeGraphic, save, &pieces, &error));
    const Ref<VLDDocument> reopened = platform::make<VLDDocument>();
    ASSERT_TRUE(reopened->readFromFileWrapper(platform::FileWrapper::regularFileOfPieces(std::move(pieces)),
                                              *typeNameForDocumentType(kDocumentTypeGraphic), &error));
    // The window made for the drawing starts from the application's record, then from the drawing's.
    VLDExport::setApplicationExport(VLDExport::make());
    // The application's record was just reset, so the pagination, revision, folder and icon set
    // found afterwards can come only from the drawing's file.
    reopened->makeWindowControllers();
    const VLDExport& kept = drawing.services.window->exporter->vldExport();
    EXPECT_NE(&kept, &controller.vldExport());
    EXPECT_EQ(kept.pdfPagination(), VLDExport::kPDFLayersAsPages);
    EXPECT_EQ(kept.dxfExportRevision(), 98368);
    EXPECT_EQ(kept.exportPath(), folder.string());
    EXPECT_EQ(kept.iconImageSet()->checkForStandardIconSet(), VLDIconImageSet::kWindowsCE);
    EXPECT_TRUE(kept.attributeUsed());
    // Saved again, the drawing still carries them.
    EXPECT_EQ(documentDictionaryForDocument(*reopened, true, save)[kDocDictExportSettingsKey]["PDFPagination"]
                  .stringValue(),
              "Layers as Pages");
    VLDExport::setApplicationExport(VLDExport::make());
    std::filesystem::remove_all(folder);
}

TEST(VLDExport, NewWindowsCopyTheApplicationsSettings) {
    ExportDrawing drawing;
    const Ref<VLDExport> application = VLDExport::make();
    application->setPDFPagination(VLDExport::kPDFMultiplePages);
    application->iconImageSet()->setAttributeUsed(true);
    VLDExport::setApplicationExport(application);
    VLDExportController controller(*drawing.document);
    // A copy of its own, whose icon images wait for an export of this window before they are written.
    EXPECT_NE(&controller.vldExport(), application.get());
    EXPECT_EQ(controller.vldExport().pdfPagination(), VLDExport::kPDFMultiplePages);
    // The flag is cleared in the copy and left on in the application's record, so a window that
    // has exported nothing does not write icon images into its drawing.
    EXPECT_FALSE(controller.vldExport().iconImageSet()->attributeUsed());
    EXPECT_FALSE(controller.vldExport().propertyListRepresentation().contains("IconImageSpecifications"));
    EXPECT_TRUE(application->iconImageSet()->attributeUsed());
    // The drawing is given nothing to store until this window has exported.
    EXPECT_TRUE(controller.exportSettingsForDrawing().isNull());
    VLDExport::setApplicationExport(VLDExport::make());
}
