/*
 * Covers requests to print files, both those that start the program and those that come later. A
 * request made before the launch ends is kept and answered with a later reply; the end of the
 * launch then prints the files, counts the failures and quits. Once the launch is complete, a
 * request prints at once and the program goes on. While a request is kept, the launch load check
 * lets the document reader take just its files, and the hooks class here carries that question
 * from the reader to the delegate.
 */
#include "DrawingFixtures.h"
#include "ShellFixture.h"
#include "ShellHooksFake.h"

#include "app/VLDAppDocController.h"
#include "document/DocumentHooks.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"

#include <gtest/gtest.h>

using platform::PlistValue;

namespace {

const std::string kDrawing = kDrawingFixture.string();
const std::string kBinaryDrawing = kBinaryDrawingFixture.string();

// The application's answers to the drawing reader during the launch, as the program gives them.
class PrintLaunchAppHooks : public DocumentAppHooks {
public:
    explicit PrintLaunchAppHooks(VLDAppDelegate& delegate) : delegate(delegate) {}
    NewDocumentSettings newDocumentSettings() override { return {}; }
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument&) override { return nullptr; }
    platform::Ref<DocumentGridPair> makeGridPair(VLDDocument&) override { return nullptr; }
    platform::Ref<DocumentCursorTape> makeCursorTape(VLDDocument&) override { return nullptr; }
    VLDDeferredSyncTarget* gridPanel() override { return nullptr; }
    void hangDeallocatingDocument(const platform::Ref<DocumentWindow>&) override {}
    PlistValue panelStatesLayout() override { return {}; }
    void restorePanelStatesLayout(const PlistValue&) override {}
    // Answers at once with false, so a caller that waits for the completion is not left hanging.
    void duplicateDocument(VLDDocument&, std::function<void(bool)> completion) override { completion(false); }
    void restoreMainWindowAfterDuplicate(const PlistValue&) override {}
    std::string buildGraphicTagStringSettingTag(std::uint32_t* tag) override {
        if (tag)
            *tag = 1;
        return "1";
    }
    // This answer and the next two tie the document reader to the delegate. Without them the
    // reader could not know that a launch is under way or which files were kept for printing.
    bool launchInProgress() override { return VLDAppDelegate::launchLoadCheckActive(); }
    bool printCheckNeeded() override { return delegate.printCheckNeeded(); }
    bool launchLoadCheck(const std::string& path) override { return delegate.launchLoadCheck(path); }

private:
    VLDAppDelegate& delegate;
};

class VLDAppPrintRequestsTest : public ShellFixture {
protected:
    // The order matters: the global pointer to the hooks is cleared before the object behind it is
    // destroyed, and both go before the base class takes down its own state, since the hooks refer
    // to the delegate.
    void TearDown() override {
        installDocumentAppHooks(nullptr);
        services.reset();
        ShellFixture::TearDown();
    }

    // A delegate whose document controller prints by counting, the program's launch services installed.
    VLDAppDelegate& prepare() {
        // The first launch phase runs here, so a test calls just applicationDidFinishLaunching,
        // and may hand in its print request between the two.
        VLDAppDelegate& app = makeDelegate();
        app.applicationWillFinishLaunching();
        app.appDocController()->setFacelessPrinter(
            [this](VLDDocument& document, const platform::PlistDictionary& settings) {
                printed.push_back(document.fileURL());
                printSettings.push_back(settings);
                return true;
            });
        quitHooks.terminateStep = [this] { ++quits; };
        app.hooks().windows = &quitHooks;
        services = std::make_unique<PrintLaunchAppHooks>(app);
        installDocumentAppHooks(services.get());
        return app;
    }

    std::unique_ptr<PrintLaunchAppHooks> services;
    std::vector<std::string> printed;
    std::vector<platform::PlistDictionary> printSettings;
    int quits = 0;
    // The delegate keeps a plain pointer to this object, so it is a member of the fixture and not
    // a local of prepare().
    ShellHooksFake quitHooks;
};

TEST_F(VLDAppPrintRequestsTest, ALaunchForPrintingPrintsEachFileAndQuitsAfterTheLast) {
    VLDAppDelegate& app = prepare();
    const PlistValue settings = PlistValue::dictionary({{"Copies", PlistValue::string("2")}});
    EXPECT_EQ(app.applicationPrintFiles({kDrawing, kBinaryDrawing, kDrawing}, settings, true),
              VLDAppDelegate::kPrintReplyLater);
    EXPECT_TRUE(printed.empty()) << "nothing prints before the launch ends";
    app.applicationDidFinishLaunching();
    EXPECT_EQ(printed, (std::vector<std::string>{kDrawing, kBinaryDrawing, kDrawing}));
    ASSERT_EQ(printSettings.size(), 3u);
    EXPECT_EQ(PlistValue::dictionary(printSettings.front()), settings);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(app.launchComplete()) << "the rest of the launch does not run";
    EXPECT_TRUE(app.appDocController()->documents().empty()) << "printed drawings open no window";
}

TEST_F(VLDAppPrintRequestsTest, ALaunchForPrintingCountsTheFilesThatPrintedNothing) {
    VLDAppDelegate& app = prepare();
    // The printer reads this variable through a reference, so changing it later in the test turns
    // the same printer into one that refuses.
    bool printerTakes = true;
    app.appDocController()->setFacelessPrinter(
        [&printerTakes](VLDDocument&, const platform::PlistDictionary&) { return printerTakes; });
    app.applicationPrintFiles({kDrawing, "/nonexistent.vmdraw"}, PlistValue(), false);
    app.applicationDidFinishLaunching();
    EXPECT_EQ(quits, 1) << "the program still quits after the last";
    EXPECT_EQ(app.printOnLaunchFailures(), 1u) << "the file that does not read";

    printerTakes = false;
    // Prints the kept list a second time. Now the refused drawing and the unreadable file both
    // fail, which makes 2; a count carried over from the first run would give 1 + 2 = 3.
    app.printOnLaunch();
    EXPECT_EQ(app.printOnLaunchFailures(), 2u) << "and the one no printer took";
}

TEST_F(VLDAppPrintRequestsTest, PrintRequestsAfterTheLaunchPrintAndTheProgramGoesOn) {
    VLDAppDelegate& app = prepare();
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(app.launchComplete());
    // The reply is success although the second file cannot be read, and the drawing before it is
    // printed.
    EXPECT_EQ(app.applicationPrintFiles({kDrawing, "/nonexistent.vmdraw"}, PlistValue(), true),
              VLDAppDelegate::kPrintReplySuccess);
    EXPECT_TRUE(app.applicationPrintFile(kBinaryDrawing));
    EXPECT_EQ(printed, (std::vector<std::string>{kDrawing, kBinaryDrawing}));
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(app.printCheckNeeded());
    EXPECT_FALSE(app.applicationOpenFileWithoutUI(kDrawing));
}

TEST_F(VLDAppPrintRequestsTest, TheLaunchReadsOnlyTheDrawingsToPrint) {
    VLDAppDelegate& app = prepare();
    EXPECT_TRUE(app.launchLoadCheck(kDrawing)) << "nothing kept: every drawing may be read";
    EXPECT_FALSE(app.printCheckNeeded());
    // An empty request is still a request, which differs from having none: without one the check
    // lets drawings through, with an empty one it lets none through.
    app.applicationPrintFiles({}, PlistValue(), false);
    EXPECT_TRUE(app.printCheckNeeded());
    EXPECT_FALSE(app.launchLoadCheck(kDrawing)) << "an empty list lets nothing be read";
    // A later request replaces the kept one.
    EXPECT_TRUE(app.applicationPrintFile(kDrawing));
    EXPECT_TRUE(app.launchLoadCheck(kDrawing));
    EXPECT_FALSE(app.launchLoadCheck(kBinaryDrawing));

    // The drawing the system would reopen meanwhile is not read.
    bool read = true;
    // The variable starts as true, so the check below holds only if the callback has run and was
    // given no document. The second opening works the other way round, from false to true.
    app.appDocController()->openDocumentWithContentsOfURL(
        kBinaryDrawing, true, [&read](VLDDocument* document, const auto&) { read = document != nullptr; });
    EXPECT_FALSE(read);
    app.appDocController()->openDocumentWithContentsOfURL(
        kDrawing, false, [&read](VLDDocument* document, const auto&) { read = document != nullptr; });
    EXPECT_TRUE(read);
}

TEST_F(VLDAppPrintRequestsTest, ANormalLaunchReadsDrawingsAgainOnceTheLaunchLoadWindowHasPassed) {
    VLDAppDelegate& app = prepare();
    app.applicationDidFinishLaunching();
    // Ends the load check directly in place of advancing the clock through the window. No print
    // request was kept, so the drawing can be read.
    VLDAppDelegate::setLaunchLoadCheckActive(false);
    bool read = false;
    app.appDocController()->openDocumentWithContentsOfURL(
        kBinaryDrawing, false, [&read](VLDDocument* document, const auto&) { read = document != nullptr; });
    EXPECT_TRUE(read);
}

} // namespace
