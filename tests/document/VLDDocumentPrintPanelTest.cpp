/*
 * Runs printing from the print panel to the finished job without a real panel or printer. The
 * fixture installs a fake printing system and a panel hook; the hook notes what the panel offers,
 * applies the choices given by the test, and accepts or cancels. Jobs then land in the fake
 * system, where their options and PDF pages can be read. The last test uses shapes that log their
 * drawing to check the order of pages and layers.
 */
#include "document/LayerShape.h"
#include "document/OutputFakes.h"
#include "document/PrinterFakes.h"

#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"
#include "document/VLDPrintInfo.h"

#include "foundation/VLDColorModification.h"
#include "foundation/VLDErrorCatalogue.h"

#include "platform/PanelPresenterFakes.h"
#include "platform/PrintPanel.h"
#include "platform/PrintPanelHooks.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>

using platform::PrintPanel;
using platform::Ref;

namespace {

// A drawing of three pages side by side, each of its own width so a job's pages tell which they are,
// printed on two office printers through a print panel the test answers.
class PrintPanelTest : public ::testing::Test {
protected:
    // The printing system is installed before the drawing is made, so no print settings are set up
    // without it.
    void SetUp() override {
        platform::installPrintingSystem(&system);
        system.printerList.push_back({"Lab", false, {kLetterPaper}});
        system.printerList.push_back({"Office", true, {kA4Paper}});
        document = documentWithLayers({namedLayer("Paper", VLDLayer::kLayerStateActive, {"a"})});
        setPagesOfDocument(*document, 300, 200, 3, 1, 10);
    }
    // Both hooks are pointers to members of this fixture, so they are withdrawn before those
    // members go; otherwise the next test would start with dangling pointers.
    void TearDown() override {
        platform::installPrintPanelHooks(nullptr);
        platform::installPrintingSystem(nullptr);
    }

    // The panel answers with the choices made by choose; panels records what it was shown.
    void answerPanel(std::function<void(platform::PrintInfo&)> choose, bool print = true) {
        // There is a single answer object, so a later call replaces the earlier choices, and an
        // answer stays in force for every panel until then.
        answer.fixture = this;
        answer.choose = std::move(choose);
        answer.print = print;
        platform::installPrintPanelHooks(&answer);
    }
    // Answers the panel with its choices, recording what the panel was shown.
    struct Answer : platform::PrintPanelHooks {
        // The snapshot is taken before the choices are applied, so it shows what the user would be
        // offered. The mirror flag has to be read here because it is on just while the panel runs.
        bool presentPrintPanel(PrintPanel& panel) override {
            fixture->shown.push_back({panel.printerNames(), panel.pageCount(), panel.accessory().get(),
                                      fixture->document->honorPrintMirror()});
            // The choices are written even when the panel is then cancelled, which lets a test
            // check that cancelling discards them.
            choose(panel.printInfo());
            return print;
        }
        PrintPanelTest* fixture = nullptr;
        std::function<void(platform::PrintInfo&)> choose;
        bool print = true;
    } answer;

    // Filled by position in presentPrintPanel, so the order of the fields must match the list
    // there. The accessory is a bare pointer for comparing identity and keeps nothing alive.
    struct Shown {
        std::vector<std::string> printers;
        std::int64_t pages;
        platform::Object* accessory;
        bool mirroring;
    };

    FakePrintingSystem system;
    OutputAppHooks services;
    Ref<VLDDocument> document;
    std::vector<Shown> shown;
};

TEST_F(PrintPanelTest, PrintsThePagesCopiesAndPrinterChosen) {
    struct Case {
        const char* name;
        bool allPages;
        std::int64_t first;
        std::int64_t last;
        bool reverse;
        std::size_t pages;
    };
    // Page numbers start at 1 and a last page of -1 means up to the end. With three pages, 2 to -1
    // gives pages 2 and 3, and 3 to 9 is cut to page 3 alone. For the reversed row the number of
    // pages is checked, not their order.
    const Case cases[] = {
        {"all pages", true, 1, -1, false, 3},
        {"pages 2 to 3", false, 2, 3, false, 2},
        {"page 2 to the end", false, 2, -1, false, 2},
        {"all pages reversed", true, 1, -1, true, 3},
        {"a range past the end ends on the last page", false, 3, 9, false, 1},
    };
    for (const Case& c : cases) {
        system.jobs.clear();
        // Capturing the row by reference works because the panel is answered inside the print call
        // of the same pass.
        answerPanel([&c](platform::PrintInfo& info) {
            info.printer = "Lab";
            info.copies = 3;
            info.mustCollate = false;
            info.allPages = c.allPages;
            info.firstPage = c.first;
            info.lastPage = c.last;
            info.reversePageOrder = c.reverse;
        });
        Ref<const platform::ErrorInfo> error;
        ASSERT_TRUE(document->printShowingPrintPanel(&error)) << c.name;
        // Three copies still make one job. The number travels in the job's options, and the PDF
        // holds its pages once.
        ASSERT_EQ(system.jobs.size(), 1u) << c.name;
        const FakePrintingSystem::Job& job = system.jobs.front();
        EXPECT_EQ(job.printer, "Lab") << c.name;
        EXPECT_EQ(job.options.copies, 3) << c.name;
        EXPECT_FALSE(job.options.collate) << c.name;
        EXPECT_EQ(pdfMediaBoxes(job.pdf).size(), c.pages) << c.name;
    }
    const Shown& last = shown.back();
    EXPECT_EQ(last.printers, (std::vector<std::string>{"Lab", "Office"}));
    // The panel is told the length of the whole drawing, not of the range chosen in it.
    EXPECT_EQ(last.pages, 3);
    EXPECT_EQ(last.accessory, document.get()) << "the mirroring page belongs to the drawing";
    EXPECT_TRUE(last.mirroring) << "the printout honours the mirror flags while the panel runs";
    EXPECT_FALSE(document->honorPrintMirror()) << "and only then";
    EXPECT_FALSE(document->printIsRunning());
}

// Goes through cancel, refusal and success with the same choice of 4 copies, so the stored
// settings show which outcome took it over.
TEST_F(PrintPanelTest, TheSettingsTakeTheChoicesOnlyWhenTheJobWasQueued) {
    answerPanel([](platform::PrintInfo& info) { info.copies = 4; }, false);
    // Cancelling returns true, so success alone does not mean that something was printed; the
    // empty job list shows it was not.
    EXPECT_TRUE(document->printShowingPrintPanel(nullptr)) << "cancelling is no failure";
    EXPECT_TRUE(system.jobs.empty());
    EXPECT_EQ(document->vldPrintInfo()->copies(), 1);

    system.jobsFail = true;
    answerPanel([](platform::PrintInfo& info) { info.copies = 4; });
    Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(document->printShowingPrintPanel(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(document->vldPrintInfo()->copies(), 1) << "a job the printer refused changes nothing";

    system.jobsFail = false;
    // The accepting answer from the refused attempt is still installed, and the printer's reply is
    // all that changed.
    EXPECT_TRUE(document->printShowingPrintPanel(nullptr));
    EXPECT_EQ(document->vldPrintInfo()->copies(), 4);
    EXPECT_EQ(document->vldPrintInfo()->printerName(), "Electronic Prepress") << "a virtual printer stays";
}

TEST_F(PrintPanelTest, FailuresAreToldInAnAlertOnTheWindow) {
    system.printerList.clear();
    answerPanel([](platform::PrintInfo&) {});
    Ref<const platform::ErrorInfo> error;
    // Without printers the panel is still shown, with an empty list, and the failure comes after
    // it.
    EXPECT_FALSE(document->printShowingPrintPanel(&error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(shown.back().printers.empty());

    OutputWindow* window = services.window.get();
    window->alerts.clear();
    // This entry point hands no error back to its caller, so the window's alert is where the
    // failure shows. Its text is compared with the error of the direct call above.
    document->printDocument();
    ASSERT_EQ(window->alerts.size(), 1u);
    EXPECT_EQ(window->alerts.front()->messageText(), error->localizedDescription());
}

TEST_F(PrintPanelTest, PrintingWarnsAboutHighlightedWordsFirst) {
    class HighlightedShape : public LayerShape {
    public:
        // The shape reports highlights permanently, even after the window was told to clear them,
        // so the warning comes up again for every row.
        bool anySpellingHighlights() const override { return true; }
    };
    document->addGraphic(platform::make<HighlightedShape>());
    OutputWindow* window = services.window.get();
    struct Case {
        int answer;
        int clears;
        std::size_t jobs;
    };
    // The first button clears and prints, the second prints without clearing, and the third does
    // neither.
    const Case cases[] = {{platform::kAlertFirstButtonReturn, 1, 1},
                          {platform::kAlertSecondButtonReturn, 0, 1},
                          {platform::kAlertThirdButtonReturn, 0, 0}};
    // The panel accepts every time, so whether a job appears depends on the answer to the warning
    // alone.
    answerPanel([](platform::PrintInfo&) {});
    for (const Case& c : cases) {
        std::vector<std::string> buttons;
        answerAlertsWith([&](const platform::Alert& alert) {
            buttons = alert.buttons();
            return c.answer;
        });
        system.jobs.clear();
        window->highlightClears = 0;
        document->printDocument();
        EXPECT_EQ(buttons, (std::vector<std::string>{"Clear Then Print", "Print With Highlights", "Cancel"}));
        EXPECT_EQ(window->highlightClears, c.clears) << c.answer;
        EXPECT_EQ(system.jobs.size(), c.jobs) << c.answer;
        EXPECT_TRUE(window->exporter.exportPanels.empty()) << "nothing is exported";
    }
    // The handler refers to locals of the loop, so it is removed before the test ends.
    answerAlertsWith(nullptr);
}

// A shape that writes its tag into a shared log each time a page draws it.
class LoggedShape : public LayerShape {
public:
    // Draws nothing and just notes the call. The method is const, but the log lies behind a
    // pointer and can still grow. The pointer must be set before any page is drawn.
    void drawWithRect(platform::GraphicsContext&, const platform::Rect&, const VLDColorModification&,
                      bool) const override {
        log->push_back(graphicTagString());
    }
    std::vector<std::string>* log = nullptr;
};

// Two layers over a 2 x 2 layout, each with one shape in the middle of every page, tagged layer:column,row.
TEST_F(PrintPanelTest, PrintedPagesFollowTheLayoutNumberingAndLayersAsPagesRepeatItPerLayer) {
    std::vector<std::string> log;
    Ref<VLDLayer> plan = namedLayer("Plan", VLDLayer::kLayerStateActive);
    Ref<VLDLayer> notes = namedLayer("Notes", VLDLayer::kLayerStateOn);
    for (const auto& [layer, name] : {std::pair{plan, "Plan"}, std::pair{notes, "Notes"}})
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column) {
                const Ref<LoggedShape> shape = platform::make<LoggedShape>();
                // The 10 x 10 square lies in the middle of a 100 x 50 page: column 1, row 1 gives
                // (145, 70). It touches no neighbouring page, so a page draws one shape from each
                // layer.
                shape->shape = platform::makeRect(column * 100 + 45, row * 50 + 20, 10, 10);
                shape->setGraphicTagString(fmt::format("{}:{},{}", name, column, row));
                shape->log = &log;
                layer->addGraphic(shape);
            }
    // The first layer in the list is the top one, so Notes lies below Plan and is drawn before it.
    document->setLayers({plan, notes});
    document->setLayerSelect(kLayerSelectShowAll);

    // The geometric pages as column,row in the numbering order.
    const std::vector<std::string> acrossFirst{"0,0", "1,0", "0,1", "1,1"};
    const std::vector<std::string> downFirst{"0,0", "0,1", "1,0", "1,1"};
    struct Case {
        const char* name;
        bool acrossFirst;
        // A reference to one of the two lists above, which therefore have to be declared before
        // the table and outlive it.
        const std::vector<std::string>& order;
    };
    const Case cases[] = {{"across first", true, acrossFirst}, {"down first", false, downFirst}};
    for (const Case& c : cases) {
        setPagesOfDocument(*document, 100, 50, 2, 2, 0, c.acrossFirst);

        // Printing draws every visible layer on each page of the layout, the bottom layer first.
        std::vector<std::string> printed;
        // Across first this begins Notes:0,0, Plan:0,0, Notes:1,0, Plan:1,0. The layers alternate
        // within a page, giving eight entries for four pages.
        for (const std::string& page : c.order) {
            printed.push_back("Notes:" + page);
            printed.push_back("Plan:" + page);
        }
        log.clear();
        system.jobs.clear();
        answerPanel([](platform::PrintInfo& info) { info.printer = "Office"; });
        ASSERT_TRUE(document->printShowingPrintPanel(nullptr)) << c.name;
        EXPECT_EQ(shown.back().pages, 4) << c.name;
        ASSERT_EQ(system.jobs.size(), 1u) << c.name;
        EXPECT_EQ(pdfMediaBoxes(system.jobs.front().pdf).size(), 4u) << c.name;
        // Equality also rules out extra drawing: a page drawn twice for one job would show up as
        // repeated entries.
        EXPECT_EQ(log, printed) << c.name;

        // Layers as pages: the layout's pages once for each layer, the bottom layer's first.
        std::vector<std::string> layered;
        // Now the layer is the outer loop: four pages of Notes, then four of Plan. The log again
        // has eight entries, but in another order and spread over eight PDF pages instead of four.
        for (const char* layer : {"Notes:", "Plan:"})
            for (const std::string& page : c.order)
                layered.push_back(layer + page);
        log.clear();
        Ref<const platform::ErrorInfo> error;
        const std::optional<platform::PlistData> pdf =
            document->pdfDataMultiPagination(VLDDocument::kPdfLayersAsPages, &error);
        ASSERT_TRUE(pdf) << c.name;
        EXPECT_EQ(pdfMediaBoxes(*pdf).size(), 8u) << c.name;
        EXPECT_EQ(log, layered) << c.name;
    }
}

} // namespace
