#include "document/DocumentOpeningFixtures.h"
#include "document/PrinterFakes.h"
#include "model/VLDGraphicRef.h"

#include "document/VLDLayer.h"

#include "platform/PropertyListSerialization.h"

#include <regex>

using platform::PlistValue;
using platform::Ref;

namespace {

std::size_t pdfPageCount(const std::vector<std::uint8_t>& pdf) {
    const std::string text(pdf.begin(), pdf.end());
    const std::regex page(R"(/Type /Page\b[^s])");
    return static_cast<std::size_t>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), page), std::sregex_iterator()));
}

bool startsAsPdf(const std::vector<std::uint8_t>& pdf) {
    return pdf.size() > 4 && std::string(pdf.begin(), pdf.begin() + 4) == "%PDF";
}

} // namespace

// Launch printing: the drawing is read without a window and its pages go to the printer as one PDF job.
class FacelessPrintTest : public DocumentOpeningTest {
protected:
    void SetUp() override { platform::installPrintingSystem(&system); }
    void TearDown() override { platform::installPrintingSystem(nullptr); }

    void addPrinters() {
        system.printerList.push_back({"Lab", false, {kLetterPaper}});
        system.printerList.push_back({"Office", true, {kA4Paper}});
    }

    // The XML fixture laid out on two pages side by side, written into the scratch folder.
    std::filesystem::path twoPageDrawing() {
        PlistValue drawing;
        platform::PropertyListFormat format{};
        EXPECT_TRUE(platform::PropertyListSerialization::readFile(fixture("three-layers.vmdraw").string(),
                                                                  &drawing, &format, nullptr));
        drawing.set("VLDPagesSpec", PlistValue::dictionary({{"PagesAcross", PlistValue::string("2")},
                                                            {"PagesDown", PlistValue::string("1")}}));
        const std::filesystem::path path = scratch / "two-pages.vmdraw";
        EXPECT_TRUE(platform::PropertyListSerialization::writeFile(path.string(), drawing, format, nullptr));
        return path;
    }

    // A document that has read path, as the launch reads it: no window, no load steps.
    Ref<VLDDocument> readOnly(const std::filesystem::path& path, std::int32_t type) {
        Ref<VLDDocument> document = platform::make<VLDDocument>();
        document->setFileURL(path.string());
        document->readFromURL(path.string(), typeName(type), nullptr);
        return document;
    }

    FakePrintingSystem system;
};

TEST_F(FacelessPrintTest, PrintsEveryPageAsOnePdfJobOnTheChosenPrinter) {
    addPrinters();
    struct Case {
        const char* printerSetting;
        std::string printer;
    };
    // No printer named goes to the default one; an empty name counts as none.
    const Case cases[] = {{nullptr, "Office"}, {"Lab", "Lab"}, {"", "Office"}};
    for (const Case& c : cases) {
        system.jobs.clear();
        platform::PlistDictionary settings;
        if (c.printerSetting)
            settings.set("NSPrinter", PlistValue::string(c.printerSetting));
        const Ref<VLDDocument> document = readOnly(twoPageDrawing(), kDocumentTypeGraphic);
        Ref<const platform::ErrorInfo> error;
        ASSERT_TRUE(document->facelessPrint(settings, &error)) << (error ? error->description() : "");
        ASSERT_EQ(system.jobs.size(), 1u);
        const FakePrintingSystem::Job& job = system.jobs.front();
        EXPECT_TRUE(startsAsPdf(job.pdf));
        EXPECT_EQ(pdfPageCount(job.pdf), 2u);
        EXPECT_EQ(job.printer, c.printer);
        EXPECT_EQ(job.title, "two-pages");
        // The shown layer was built before drawing (hidden ones follow only when asked for); the
        // controller was made but no window kept.
        EXPECT_EQ(layerSummary(*document), "Base Notes* Walls_Floor 2* Paper");
        EXPECT_FALSE(document->printGraphicsForVisibleLayers().empty());
        EXPECT_FALSE(document->hasWindowController());
    }
}

TEST_F(FacelessPrintTest, APackageWaitsForItsLayerFiles) {
    addPrinters();
    const Ref<VLDDocument> document = readOnly(fixture("three-layers.vmdbundle"), kDocumentTypeBundle);
    ASSERT_TRUE(document->facelessPrint({}));
    ASSERT_EQ(system.jobs.size(), 1u);
    EXPECT_TRUE(startsAsPdf(system.jobs.front().pdf));
    EXPECT_EQ(pdfPageCount(system.jobs.front().pdf), 1u);
    EXPECT_GE(document->docLoadPhase(), VLDDocument::kDocLoadPhaseHiddenLayersPending);
}

TEST_F(FacelessPrintTest, FailuresAnswerFalseWithTheReason) {
    const std::filesystem::path garbage = scratch / "garbage.vmdraw";
    writeFile(garbage, "<plist><dict><key>");
    struct Case {
        const char* what;
        bool printers;
        bool jobsFail;
        bool unreadable;
    };
    const Case cases[] = {
        {"no printer", false, false, false},
        {"job refused", true, true, false},
        {"unreadable drawing", true, false, true},
    };
    for (const Case& c : cases) {
        system.printerList.clear();
        system.jobs.clear();
        if (c.printers)
            addPrinters();
        system.jobsFail = c.jobsFail;
        const Ref<VLDDocument> document = c.unreadable ? readOnly(garbage, kDocumentTypeGraphic)
                                                       : readOnly(twoPageDrawing(), kDocumentTypeGraphic);
        Ref<const platform::ErrorInfo> error;
        EXPECT_FALSE(document->facelessPrint({}, &error)) << c.what;
        EXPECT_TRUE(error) << c.what;
        EXPECT_TRUE(system.jobs.empty()) << c.what;
    }
    // Nothing is shown on failure: a launch print has no one to answer.
    EXPECT_TRUE(alerts.empty());
}
